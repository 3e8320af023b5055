// The item actions of the cursor modes: a click on an item icon under a
// repair, disassembly, seal, restore or buildup cursor acts on the item
// instead of picking it up, through a confirmation box whose answer sends
// the request; the cursor switch over the inventory's slots; leaving the
// modes. An answer finds its item again by serial and sends the position
// the item holds then: an item gone by then sends nothing.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Manager/CBoosterEffectManager.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ItemRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_REPAIR.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/Cards/AkashicRecordDialog_cl.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Items/RepairDiscount.h"
#include "UI/Dialog/Shop/PackageRandomBoxDialog_cl.h"
#include "UI/Dialog/Shop/ShopDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/InGame/InGamePanel_cl.h"

namespace {


constexpr int kRepairBox = 459;
constexpr std::uint32_t kAskDisassembleTwice = 18023, kAskDisassemble = 883;
constexpr std::uint32_t kAskSeal = 18059, kAskRestore = 18060, kAskBuildup = 18058;
constexpr std::uint32_t kLeagueRepairSkill = 6;
constexpr int kRepairBoosterType = 3;
constexpr std::size_t kNameUnits = 80;
constexpr int kSellFullText = 18078, kDisassembleFullText = 18019;

CQMSocket& ActionSocket() { return CPacketParser::GetInstance().GetSocket(); }

// The category group of the repair factors: 1, 2, 3, or 0 for none.
int RepairGroup(int category) {
    if (category == 1) return 1;
    if (category == 2) return 2;
    if (category == 151 || category == 161 || category == 171 || category == 181) return 3;
    // Any other part code has no repair factors, which makes the base cost 0.
    return 0;
}

// One factor of a tb_Item_Repair row: group 1 to 3, NPC or tool triple, 0 to 2.
float RepairFactor(const TB_ITEM_REPAIR& r, int group, bool tool, int n) {
    // Groups count from 1 but the lookup counts from 0. Group 0 would become -1, so callers must
    // rule it out first, as GetRepairBaseCost does.
    return QmRepairFactorOf(r, group - 1, tool, static_cast<QmRepairFactor>(n));
}

// The item's name as the boxes show it.
std::wstring ItemName(const VUserInterfaceItem& item) {
    const TB_ITEM_SCRIPT* script = item.GetScriptRow();
    return script ? script->markedText : std::wstring();
}

// The request key of the item that now holds the serial in the window it
// was clicked in (the inventory unless named: the repair cursor also takes
// the equipment's and the bank's items); false when it is gone.
bool CurrentItemKey(std::int64_t serial, std::uint32_t& key, int uiIndex = 0) {
    // Called when a box is answered, possibly long after the click. The item may have moved or its
    // window may be gone, so the serial is searched again and the key is built from the place
    // found now. On false the key is left as it was.
    InGamePanel_cl* panel = GetInGamePanel();
    auto* window = panel ? panel->GetDialogAs<QuillmarchDialogBase_cl>(uiIndex) : nullptr;
    VUserInterfaceItem* item = window ? window->FindSlotItemBySerial(serial) : nullptr;
    if (!item) return false;
    key = ItemSlotKey::Of(item->GetContainerKind(), item->GetOwnerIndex());
    return true;
}

MessageBoxDialog_cl* Boxes() { return UIManager::GetInstance().GetMessageBox(); }

}  // namespace

namespace CursorActions {

// The costume package: an inventory costume is picked for the open package
// window's list (marked selected), or a selected one given back.
void CostumePackageClick(InGamePanel_cl& panel, int slot) {
    VUserInterfaceItem* item = panel.GetSlotItem(0, slot, true);
    auto* box = panel.GetDialogAs<PackageRandomBoxDialog_cl>(PackageRandomBoxDialog_cl::kWindowIndex);
    if (!item || !box || !box->IsOpen()) return;
    // The locked flag is the selection mark here. It changes only after the package window has
    // accepted or given back the item, which keeps the marks and the window's list in step.
    if (item->GetItemFlags() & VUserInterfaceItem::kItemLocked) {
        if (box->RemoveSlotItem(*item)) item->SetItemFlag(VUserInterfaceItem::kItemLocked, false);
    } else if (box->GetMissingCostumes() > 0 && box->SetSlotItem(*item)) {
        item->SetItemFlag(VUserInterfaceItem::kItemLocked, true);
    }
    // Reached also when the window refused the item; the slot is then redrawn with its flag
    // unchanged.
    item->UpdateSlotState(panel.GetItemActionMode(), 0, panel.GetRepackageId());
}

}  // namespace CursorActions

int InGamePanel_cl::GetRepairBaseCost(const VUserInterfaceItem& item, bool selfRepair) {
    const TB_ITEM* row = item.GetItemRow();
    const TB_ITEM_CLASSIFY* classify = item.GetClassifyRow();
    if (!row || !classify || item.GetItemData().durability == row->maxDurability) return 0;
    const int group = RepairGroup(classify->equipSlot);  // by the equip part code
    // One table is read three times under different keys: the item level, the current durability
    // and the grade. Each row supplies only its own factor, numbered 0, 1 and 2 below.
    const TB_ITEM_REPAIR* a = CTableManager::FindItemRepair(row->itemLevel);
    const TB_ITEM_REPAIR* b = CTableManager::FindItemRepair(item.GetItemData().durability);
    const TB_ITEM_REPAIR* c = CTableManager::FindItemRepair(row->grade);
    if (group == 0 || !a || !b || !c) return 0;
    return static_cast<int>(RepairFactor(*a, group, selfRepair, 0) * RepairFactor(*b, group, selfRepair, 1) *
                            RepairFactor(*c, group, selfRepair, 2));
}

// The discounts are added up before they are applied once. With an npcRate of 0.05, a league skill
// value of 10 and a booster of 0.2, the rate is 0.05 + 0.10 + 0.2 = 0.35.
int InGamePanel_cl::GetRepairCost(const VUserInterfaceItem& item, bool selfRepair, float npcRate) {
    int cost = GetRepairBaseCost(item, selfRepair);
    if (cost == 0) return 0;
    // Self-repair drops the NPC's rate, but the league skill and the booster still count.
    float rate = selfRepair ? 0.0f : npcRate;
    rate += static_cast<float>(CLeagueManager::GetInstance().GetLeagueSkillValue(kLeagueRepairSkill)) * 0.01f;
    float booster = 0.0f;
    if (CBoosterEffectManager::GetInstance().GetEffectValue(kRepairBoosterType, &booster)) rate += booster;
    // Limited while still in 64 bits, so that the cast to int cannot overflow.
    return static_cast<int>(std::min<std::int64_t>(RepairDiscount::Apply(cost, rate), INT32_MAX));
}

// Cursors come in pairs, the odd one plain and the even one shown over a usable slot (see
// SwitchCursorOnSlot); both act alike on a click. Cursors 13 and 14 have no click action here.
void InGamePanel_cl::_CursorModeClick(int uiIndex, int slot, int cursor) {
    if (cursor == 3 || cursor == 4) {
        _RepairClick(uiIndex, slot);
    } else if (cursor == 1 || cursor == 2) {
        _DisassembleClick(uiIndex, slot);
    } else if (cursor == 5 || cursor == 6) {
        _SellClick(uiIndex, slot);
    } else if (cursor >= 7 && cursor <= 12) {
        _ToolUseClick(uiIndex, slot, cursor);
    } else if (cursor == 15 || cursor == 16) {
        if (uiIndex == 0) CursorActions::CostumePackageClick(*this, slot);
    }
}

void InGamePanel_cl::_ToggleShopSelection(VUserInterfaceItem& item, ShopDialog_cl& shop, int limit, int fullText,
                                          const char* sound) {
    // Played before the limit is checked, so a refused click is heard too.
    CUISoundManager::PlayButtonSound(sound, 1);
    int count = shop.GetSelectCount();
    // The mark is tested before the limit, so that an item can still be taken out of a full
    // selection. With a limit of 10 and 10 marked, a marked item brings the count to 9, while an
    // unmarked one only brings up the message.
    if (item.GetItemFlags() & VUserInterfaceItem::kItemLocked) {
        item.SetItemFlag(VUserInterfaceItem::kItemLocked, false);
        item.UpdateSlotState(GetItemActionMode(), 0, 0);
        count = count > 0 ? count - 1 : 0;
    } else if (count >= limit) {
        const std::wstring limitText = std::to_wstring(limit);
        if (MessageBoxDialog_cl* boxes = Boxes()) boxes->ShowMessageBox(fullText, fullText, nullptr, limitText.c_str());
    } else {
        item.SetItemFlag(VUserInterfaceItem::kItemLocked, true);
        item.UpdateSlotState(GetItemActionMode(), 0, 0);
        ++count;
    }
    shop.SetSelectCount(count);
    shop.SetSelectItemNum(count, limit);
}

// Selling takes inventory items only, and only while the shop window is open; the click marks the
// item and sends nothing.
void InGamePanel_cl::_SellClick(int uiIndex, int slot) {
    if (uiIndex != 0) return;
    VUserInterfaceItem* item = GetSlotItem(0, slot, true);
    auto* shop = GetDialogAs<ShopDialog_cl>(5);
    if (!item || !shop || !shop->IsOpen()) return;
    // Part of the stack is placed in another window.
    if (item->GetUseCount() > 0) return;
    _ToggleShopSelection(*item, *shop, ShopDialog_cl::kSellSelectLimit, kSellFullText, "Button_Sell");
}

// Shows the cost and asks; the request goes out only from the box's answer. Unlike selling and
// disassembly it accepts any window's slot, so uiIndex is captured along with the serial to find
// the item again.
void InGamePanel_cl::_RepairClick(int uiIndex, int slot) {
    VUserInterfaceItem* item = GetSlotItem(uiIndex, slot, true);
    const TB_UI_POPUP* popup = CTableManager::FindUIPopUp(kRepairBox);
    MessageBoxDialog_cl* boxes = Boxes();
    if (!item || !item->GetItemRow() || !popup || !boxes) return;
    auto* inventory = GetDialogAs<InventoryDialog_cl>(0);
    // This choice sets only the cost shown. The answer reads the mode again.
    const bool selfRepair = inventory && inventory->IsSelfRepair();
    // At the NPC its customer-grade benefit comes off too.
    auto* shop = GetDialogAs<ShopDialog_cl>(5);
    const float npcRate = !selfRepair && shop ? shop->GetCustomerRepairRate() : 0.0f;
    const int cost = GetRepairCost(*item, selfRepair, npcRate);
    const std::wstring name = ItemName(*item);
    const std::wstring costText = std::to_wstring(cost);
    MessageBoxRequest request;
    request.m_iBoxId = kRepairBox;
    request.m_sBody = FormatUITextW(popup->bodyTextId, {name.c_str(), costText.c_str()});
    request.m_sButton[0] = L"OK";
    request.m_sButton[1] = L"CANCEL";
    // The serial is kept instead of the item pointer, since the item may be gone by the time the
    // player answers.
    const std::int64_t serial = item->GetItemData().serial;
    request.m_Callback = [serial, uiIndex](int button) {
        InGamePanel_cl* panel = GetInGamePanel();
        std::uint32_t key = 0;
        // Button 0 is the OK set above; any other answer sends nothing.
        if (button != 0 || !panel || !CurrentItemKey(serial, key, uiIndex)) return;
        auto* inventory = panel->GetDialogAs<InventoryDialog_cl>(0);
        // The mode at the time of the answer decides the request: the repair tool's position in
        // self-repair, otherwise the NPC's object id, or 0 when there is no shop window.
        if (inventory && inventory->IsSelfRepair()) {
            (void)ActionSocket().send_eSUB_CMD_ITEM_REPAIR(panel->GetRepairToolPos(), key);
        } else {
            auto* shop = panel->GetDialogAs<ShopDialog_cl>(5);
            (void)ActionSocket().send_eSUB_CMD_ITEM_REPAIR_NPC(shop ? shop->GetNpcObjectId() : 0, key);
        }
    };
    (void)boxes->OpenMessageBox(std::move(request));
}

void InGamePanel_cl::_DisassembleClick(int uiIndex, int slot) {
    if (uiIndex != 0) return;
    VUserInterfaceItem* item = GetSlotItem(0, slot, true);
    // At a shop in its disassembly selection the click marks the item.
    if (auto* shop = GetDialogAs<ShopDialog_cl>(5); shop && shop->IsOpen() && shop->GetSelectMode() == 2) {
        if (item)
            _ToggleShopSelection(*item, *shop, ShopDialog_cl::kDisassembleSelectLimit, kDisassembleFullText,
                                 "Button_Decomposition");
        return;
    }
    MessageBoxDialog_cl* boxes = Boxes();
    if (!item || !item->GetItemRow() || !boxes) return;
    std::wstring name = ItemName(*item);
    // An item upgraded to 3 is shown with \" +3\" after its name; the whole is then cut to 80
    // characters.
    if (item->GetItemData().upgrade > 0) name += L" +" + std::to_wstring(item->GetItemData().upgrade);
    if (name.size() > kNameUnits) name.resize(kNameUnits);
    const std::int64_t serial = item->GetItemData().serial;
    // Shared by both ways of asking below. It holds only the serial, so it can be copied into the
    // second box.
    const auto send = [serial](int button) {
        InGamePanel_cl* panel = GetInGamePanel();
        std::uint32_t key = 0;
        if (button == 0 && panel && CurrentItemKey(serial, key))
            (void)ActionSocket().send_eSUB_CMD_ITEM_DISASSEMBLE(panel->GetDisassembleToolPos(), key);
    };
    // Grade 3 and above, or any upgrade, is asked about twice. A grade 2 item at +0 gets one
    // question; the same item at +1 gets two.
    if (item->GetItemRow()->grade >= 3 || item->GetItemData().upgrade > 0) {
        boxes->ShowMessageBox(kAskDisassembleTwice, kAskDisassembleTwice, [name, send](int button) {
            // The first yes sends nothing. It reserves the second question, whose answer runs
            // send, and looks the message box up again since time has passed.
            if (button != 0) return;
            MessageBoxParam again;
            again.m_iMessageId = kAskDisassemble;
            again.m_sText[0] = name;
            again.m_Callback = send;
            if (MessageBoxDialog_cl* later = Boxes()) later->ReserveMessageBoxRecord(again);
        });
        return;
    }
    boxes->ShowMessageBox(kAskDisassemble, kAskDisassemble, send, name.c_str());
}

// Uses the tool held by the cursor on an inventory item. The cursor is 7 to 12 here, as
// _CursorModeClick ensures, and each pair stands for one kind of tool with its own condition and
// question.
void InGamePanel_cl::_ToolUseClick(int uiIndex, int slot, int cursor) {
    auto* inventory = GetDialogAs<InventoryDialog_cl>(0);
    if (uiIndex != 0 || !inventory) return;
    VUserInterfaceItem* item = GetSlotItem(0, slot, true);
    // The position packs the tool's bag type and slot into one number; it is unpacked for the
    // lookup and sent whole in the request.
    const unsigned toolPos = m_uCursorToolPos;
    VUserInterfaceItem* tool =
        inventory->GetBagSlotItem(CursorToolType(toolPos), CursorToolSlot(toolPos));
    // A click on a slot without an item ends the mode just as a vanished tool does.
    if (!item || !tool) {
        CancelCursorAction();
        return;
    }
    const STItemInfo& record = item->GetItemData();
    const TB_ITEM* row = item->GetItemRow();
    bool qualifies = false;
    std::uint32_t message = 0;
    if (cursor <= 8) {
        // Sealing needs a remaining flagF count and an item row whose upgradeLimit is not 255. The
        // other two kinds test only their own count.
        qualifies = record.flagF > 0 && row && row->upgradeLimit != 255;
        message = kAskSeal;
    } else if (cursor <= 10) {
        qualifies = record.flagE > 0;
        message = kAskRestore;
    } else {
        qualifies = record.flagC > 0;
        message = kAskBuildup;
    }
    // An item that does not qualify is passed over without a message, and the cursor stays in its
    // mode for another try.
    if (!qualifies || !row || !item->GetScriptRow() || !tool->GetItemRow() || !tool->GetScriptRow()) return;
    MessageBoxDialog_cl* boxes = Boxes();
    if (!boxes) return;
    const std::wstring name = ItemName(*item), toolName = ItemName(*tool);
    const std::wstring toolValue = std::to_wstring(tool->GetItemRow()->effectValue);
    // Copied out because record refers into the item, which may not outlive the box.
    const std::int64_t serial = record.serial;
    const int toolStack = tool->GetItemData().count;  // captured: the tool's stack at the click
    boxes->ShowMessageBox(static_cast<int>(message), static_cast<int>(message),
                          [serial, toolPos, toolStack](int button) {
                              InGamePanel_cl* panel = GetInGamePanel();
                              std::uint32_t key = 0;
                              if (button != 0 || !panel || !CurrentItemKey(serial, key)) return;
                              (void)ActionSocket().send_eSUB_CMD_ITEM_USE_EFFECT(toolPos, key);
                              // With a stack of 1 at the click the tool is used up, so the mode
                              // ends as soon as the request is sent; with 2 or more the cursor
                              // stays for the next item.
                              if (toolStack < 2) panel->CancelCursorAction();
                          },
                          name.c_str(), toolValue.c_str(), toolName.c_str());
}

// Moves between the two cursors of a pair. Over a filled inventory slot 3 becomes 4, and leaving
// the slot turns 4 back into 3. Entering twice or leaving twice changes nothing, because the
// parity is tested first.
void InGamePanel_cl::SwitchCursorOnSlot(int uiIndex, int slot, bool entering) {
    VUserInterfaceHandler& input = UIManager::GetInstance().GetInputHandler();
    const int cursor = input.GetCurrentCursor();
    // Cursors outside the item modes have no pair and must not be shifted.
    if (cursor < 1 || cursor > 16) return;
    const bool allowed = cursor % 2 == 0;
    if (entering) {
        // Other windows' slots give no item here, so the cursor keeps its plain form over them.
        VUserInterfaceItem* item = uiIndex == 0 ? GetSlotItem(0, slot, true) : nullptr;
        if (!allowed && item && !item->IsSlotEmpty()) (void)input.SetMouseCursorType(cursor + 1, false);
    } else if (allowed) {
        (void)input.SetMouseCursorType(cursor - 1, false);
    }
}

// Resets the cursor first, then the windows that show marks for its mode. Each window is looked up
// and skipped when missing, so this can be called at any time, even with no mode active.
void InGamePanel_cl::CancelCursorAction() {
    UIManager::GetInstance().GetInputHandler().SetMouseCursorType(0, true);
    // A shop selecting items to sell or to take apart leaves that mode, with
    // its marks; otherwise the inventory is redrawn and leaves self-repair.
    auto* shop = GetDialogAs<ShopDialog_cl>(ShopDialog_cl::kWindowIndex);
    // Select modes 1 and 2 are the shop's selling and disassembly selections.
    if (shop && shop->IsOpen() && (shop->GetSelectMode() == 1 || shop->GetSelectMode() == 2)) {
        shop->ResetSelectMode();
    } else if (auto* inventory = GetDialogAs<InventoryDialog_cl>(0)) {
        inventory->RequestSlotRefresh(0);
        inventory->SetSelfRepair(false);
    }
    // The bank, the equipment and an open card window are refreshed whichever branch was taken
    // above.
    if (auto* bank = GetDialogAs<BankDialog_cl>(2)) bank->RequestSlotRefresh(0);
    if (auto* equipment = GetDialogAs<EquipmentDialog_cl>(1)) equipment->RefreshSlotModes();
    if (auto* cards = GetDialogAs<AkashicRecordDialog_cl>(AkashicRecordDialog_cl::kWindowIndex); cards && cards->IsOpen())
        cards->ResetCurrentPage();
}
