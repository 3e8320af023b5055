// The upgrade window's upgrade tab (one level per request, with its
// protection item, its confirmation and its automatic mode) and its
// evolution tab.
#include <cmath>
#include <cstdio>
#include <string>

#include "GamePlugin/CDebugLog.h"
#include "Table/Rows/TB_ITEM_EVOLUTION.h"
#include "Table/Rows/TB_ITEM_TITLE_VALUE.h"
#include "Table/Rows/TB_REINFORCE.h"
#include "Table/Rows/TB_REINFORCE_OPTION.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CCustomerGradeMgr.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SIMILARGROUP.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Craft/UpgradeDialog_cl.h"
#include "UI/Dialog/Craft/UpgradeDialogText.h"
#include "UI/Dialog/Hud/UpgradeResultUI_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Map/MapMarkerRules.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UI/InGame/InGameWindows.h"

namespace UpgradeTab {

namespace T = UpgradeText;

// Stands for a group of interchangeable items: the tab offers whichever member
// GetUsableSimilarItem returns, so the id counted and sent can differ from this one.
constexpr std::uint32_t kProtectionItem = 800001001;
// Items of this classify id skip the warning text and the confirmation box, and RefreshUpgradeInfo
// takes protection away from them.
constexpr std::uint32_t kNoWarningClass = 120100;
constexpr int kDiscountKind = 4;
constexpr int kSoundModeOn = 2;
constexpr int kSoundModeOff = 3;
constexpr int kSoundMode = 4;

// Refusal lines and texts.
constexpr std::uint32_t kNoReinforceLine = 959;
constexpr std::uint32_t kMaxLevelLine = 960;
constexpr std::uint32_t kEquippedLine = 992;
// The order must match the three comparisons in CheckCosts, which picks its text by fixed index.
constexpr std::uint32_t kShortageTexts[3] = {3113, 3114, 3115};  // gold, soul points, ether

// Results: sound by result 1 to 4.
constexpr const char* kResultSounds[4] = {"Upgrade_Success", "Upgrade_Failed", "Upgrade_Break", "Item_Shield_Break"};
// After this result ApplyUpgradeResult does not put the item back in the upgrade slot, even if its
// record is still in the bag.
constexpr int kDestroyed = 3;

MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
std::uint32_t Packed(int container, int index) {
    return ItemSlotKey::Of(container, index);
}

// A null row and a zero reinforceId both give null, so callers need to test one pointer to cover
// an empty slot and an item without upgrade data.
const TB_REINFORCE* Reinforce(const TB_ITEM* row) {
    return row && row->reinforceId ? CTableManager::FindReinforce(row->reinforceId) : nullptr;
}

// Compares the three costs in the order gold, soul points, ether; the last
// shortage's text wins.
struct CostCheck {
    // The flags start true and are cleared one by one, because the movie colours each amount by
    // its own flag while Ok() decides on all three.
    bool gold = true, soul = true, ether = true;
    std::uint32_t shortage = 0;
    bool Ok() const { return gold && soul && ether; }
};
// Holding exactly the cost is enough. If gold and ether are both short, both flags turn false and
// shortage ends as 3115, the ether text.
CostCheck CheckCosts(const CMyPlayer& me, std::int64_t gold, std::int64_t soul, std::int64_t ether) {
    CostCheck c;
    if (me.GetMoney() < gold) c.gold = false, c.shortage = kShortageTexts[0];
    if (me.GetSoulPoint() < soul) c.soul = false, c.shortage = kShortageTexts[1];
    if (me.GetEther() < ether) c.ether = false, c.shortage = kShortageTexts[2];
    return c;
}

// The format must take a wide string and then an int, in that order. swprintf returns a negative
// number when the text does not fit in 600 characters, and the result is then an empty string.
std::wstring Printf(const wchar_t* format, const std::wstring& text, int value) {
    wchar_t buffer[600];
    const int n = std::swprintf(buffer, 600, format, text.c_str(), value);
    return n > 0 ? std::wstring(buffer, static_cast<std::size_t>(n)) : std::wstring();
}

}  // namespace UpgradeTab

// ---- Registration -----------------------------------------------------------------

bool UpgradeDialog_cl::SetUpgradeItem(const VUserInterfaceItem& slot) {
    namespace U = UpgradeTab;
    // Registration is refused without a chat line while an effect or the automatic mode runs. The
    // stored position is read again when the effect ends and the request goes out, so the item
    // must not change in between.
    if (m_bEffectPlaying || m_bAutoUpgrade || !_Inventory() || !_HasChat()) return false;
    const TB_ITEM* row = slot.GetItemRow();
    if (!row || row->reinforceId == 0) {
        InGameWindows::AddChatSystemLine(U::kNoReinforceLine);
        return false;
    }
    // Container kinds 0 and 1 are refused with the equipped line; SetEvolutionItem turns away the
    // same two kinds.
    if (slot.GetContainerKind() == 0 || slot.GetContainerKind() == 1) {
        InGameWindows::AddChatSystemLine(U::kEquippedLine);
        return false;
    }
    const TB_REINFORCE* reinforce = U::Reinforce(row);
    // The level must be strictly below the maximum: with maxLevel 10 an item at 9 is accepted and
    // one at 10 is refused.
    if (!reinforce || slot.GetItemData().upgrade >= reinforce->maxLevel) {
        InGameWindows::AddChatSystemLine(U::kMaxLevelLine);
        return false;
    }
    // The widget has to be filled before RefreshUpgradeInfo, which reads the item row and record
    // from m_ItemSlot and not from the slot passed in here.
    _InitWidget(m_ItemSlot, kUpgradeSlot, slot);
    _TakeSlot(0, slot);
    RefreshUpgradeInfo();
    return true;
}

// Both the count on display and the item looked up for the request come through this method, so
// the two follow the same choice. The answer can change as the inventory changes.
std::uint32_t UpgradeDialog_cl::GetOfferedProtectionItem() const {
    return UIManager::GetUsableSimilarItem(UpgradeTab::kProtectionItem, 1);
}

// ---- The tab's display -------------------------------------------------------------

void UpgradeDialog_cl::RefreshUpgradeInfo() {
    namespace U = UpgradeTab;
    // Redraws the whole tab from m_ItemSlot and can be called again after any change. Several
    // steps send SetUpgradeGuideMessage, so their order decides which text is sent last: maximum
    // level, costs, limit, materials, then the ready text.
    InventoryDialog_cl* inventory = _Inventory();
    const TB_ITEM* row = m_ItemSlot.GetItemRow();
    const TB_ITEM_SCRIPT* script = UpgradeText::Script(row);
    const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    const TB_REINFORCE* reinforce = U::Reinforce(row);
    const CMyPlayer* me = GetMyPlayer();
    const STItemInfo& item = m_ItemSlot.GetItemData();
    const int level = item.upgrade;
    // The level indexes the per-level arrays of the reinforce row, so it must lie in 0 to
    // kReinforceLevels - 1. On this return nothing is sent and the previous display stays.
    if (!inventory || !script || !classify || !reinforce || !me || level < 0 || level >= kReinforceLevels) return;
    // The current level picks the price of the next one: an item at level 0 reads entry 0 to reach
    // level 1.
    const auto step = static_cast<std::size_t>(level);
    // 1. The maximum level.
    const bool belowMax = level < reinforce->maxLevel;
    if (!belowMax) InvokeRoot("SetUpgradeGuideMessage", {GetUITextW(52202), false});
    // 2. Costs, gold after the NPC's customer discount.
    int gold = static_cast<int>(reinforce->goldCost[step]);
    // Without an NPC row the table price stands. The discounted amount is used both for the check
    // and for the display, so the number and its flag agree.
    if (m_pNpcRow)
        gold = CCustomerGradeMgr::GetInstance().ApplyDiscount(m_pNpcRow->nameTextId,
                                                             U::kDiscountKind, gold);
    const U::CostCheck costs = U::CheckCosts(*me, gold, reinforce->soulCost[step], reinforce->etherCost[step]);
    // The movie takes ether, gold, soul points, each followed by its flag. That differs from the
    // gold, soul, ether order of CheckCosts, so arguments must not be copied across by position.
    InvokeRoot("SetUpgradeGold", {static_cast<double>(reinforce->etherCost[step]), costs.ether, static_cast<double>(gold),
                                  costs.gold, static_cast<double>(reinforce->soulCost[step]), costs.soul});
    if (!costs.Ok() && costs.shortage) {
        const std::wstring shortage = GetUITextW(costs.shortage);
        InvokeRoot("SetUpgradeGuideMessage", {FormatUITextW(993, {shortage.c_str()}), false});
    }
    // 3. The upgrade limit.
    const int limit = reinforce->upgradeLimit;
    // A limit of 0 means no limit. With a limit of 5, an item whose flagC is 4 may still be
    // upgraded and one at 5 may not.
    const bool withinLimit = limit == 0 || item.flagC < limit;
    if (!withinLimit) InvokeRoot("SetUpgradeGuideMessage", {GetUITextW(18000), false});
    // 4. The name.
    InvokeRoot("SetItemName", {GetItemNameWithUpgradeW(item, -1), static_cast<double>(row->grade)});
    // 5. Materials.
    const std::uint32_t material1 = reinforce->material1ItemId[step];
    const std::uint32_t material2 = reinforce->material2ItemId[step];
    const int material1Count = reinforce->material1Count[step];
    const int material2Count = reinforce->material2Count[step];
    // A material id of 0 counts as none owned, which still passes the later test when the needed
    // count is 0 as well.
    const int owned1 = material1 ? inventory->GetItemCount(material1) : 0;
    const int owned2 = material2 ? inventory->GetItemCount(material2) : 0;
    SetMaterialSlot(1, material1, owned1, material1Count);
    SetMaterialSlot(2, material2, owned2, material2Count);
    // 6. The count of upgrades received.
    InvokeRoot("SetUpText", {static_cast<double>(item.flagC), static_cast<double>(limit),
                             limit == 0 ? GetUITextW(18700) : std::wstring()});
    // 7. The protection item.
    const std::uint32_t protection = GetOfferedProtectionItem();
    // Counts the offered member of the protection group alone; the amounts of the other members
    // appear in the list that SetSimilarItemList sends.
    const int ownedProtection = inventory->GetItemCount(protection);
    SetMaterialSlot(0, protection, ownedProtection, 1);
    SetSimilarItemList(U::kProtectionItem);
    // 8. The warning level.
    const bool warning = reinforce->warningLevel != 0 && level >= reinforce->warningLevel;
    const bool noWarningClass = row->classifyId == U::kNoWarningClass;
    // Protection can be chosen only from the warning level upward and with at least one item in
    // hand. With warningLevel 7, an item at level 6 gets no protection even if the player owns
    // some.
    bool usable = warning && ownedProtection > 0;
    if (noWarningClass) {
        usable = false;
        InvokeRoot("SetSlotdisabled", {false, GetUITextW(18215), false});
    } else {
        InvokeRoot("SetSlotdisabled", {usable, GetUITextW(966), warning});
    }
    // The choice is switched off here but not on, so a player's earlier choice survives a refresh
    // as long as it remains usable and drops out when the last protection item is spent.
    if (!usable) m_bUseShield = false;
    // 9. Materials enough.
    const bool materials = owned1 >= material1Count && owned2 >= material2Count;
    if (!materials) InvokeRoot("SetUpgradeGuideMessage", {GetUITextW(52208), false});
    // 10. Ready.
    const bool ready = costs.Ok() && materials && belowMax && withinLimit;
    // Button state and guide text follow the same condition. When ready, the text is replaced by
    // the warning or by an empty string, so an older refusal text does not linger.
    InvokeRoot("SetUpgeadeButtonEnabled", {ready});
    if (ready)
        InvokeRoot("SetUpgradeGuideMessage",
                   {warning && !noWarningClass ? GetUITextW(994) : std::wstring(), true});
    // 11. The stat preview.
    const bool attack = classify->equipSlot == 1 || classify->equipSlot == 2;
    const std::int64_t stat = attack ? item.valueA : item.valueB;
    double base = static_cast<double>(stat);
    // The title bonus goes into the base before the reinforce percentage, so the percentage also
    // applies to the bonus.
    if (const TB_ITEM_TITLE_VALUE* title = item.valueC ? CTableManager::FindItemTitleValue(item.valueC) : nullptr) {
        const std::uint32_t percentKind = attack ? 77 : 79;
        const std::uint32_t flatKind = attack ? 76 : 78;
        // The first matching option ends the search, whether percent or flat, so at most one is
        // applied. Empty entries are skipped and do not end the list.
        for (int i = 0; i < kItemTitleOptions; ++i) {
            const std::uint32_t kind = title->optionKinds[i];
            if (kind == 0) continue;
            if (kind == percentKind) {
                // The bonus is cut to a whole number before it is added: a base of 200 with an
                // option value of 15 gains 30 and becomes 230.
                base += std::trunc(base * title->optionValues[i] * 0.01);
                break;
            }
            if (kind == flatKind) {
                base += title->optionValues[i];
                break;
            }
        }
    }
    // Next and current value are each truncated before they are subtracted, so the difference
    // matches the numbers shown. With a base of 230, 5 percent now and 10 percent next, current is
    // 241 (from 241.5), next is 253 and the preview reads 253(+12).
    const int next = static_cast<int>(std::trunc(base * (QmReinforcePercentAt(*reinforce, level + 1) / 100.0) + base));
    const int current =
        level > 0 ? static_cast<int>(std::trunc(base * (QmReinforcePercentAt(*reinforce, level) / 100.0) + base))
                  : static_cast<int>(base);
    wchar_t preview[64];
    std::swprintf(preview, 64, L"%d(+%d)", next, next - current);
    // 12. The option bonus of the next level.
    std::wstring optionText = GetUITextW(18193);
    bool found = false;
    if (const TB_REINFORCE_OPTION* options = CTableManager::FindReinforceOption(row->reinforceOptionId)) {
        for (int i = 0; i < kReinforceOptionSteps; ++i) {
            const QmReinforceStep e = QmReinforceStepOf(*options, i);
            // Steps are matched by their level and not by their position, so an item at level 4
            // looks for the step of level 5. The loop runs on after a match, and if two steps
            // share a level the later one is shown.
            if (e.level != level + 1) continue;
            optionText = BuildItemOptionText(e.option, static_cast<std::int32_t>(e.value));
            found = true;
        }
    }
    // 13.
    InvokeRoot("SetUpgradeInfo", {static_cast<double>(level), static_cast<double>(reinforce->maxLevel),
                                  GetUITextW(attack ? 26033 : 26037), static_cast<double>(current),
                                  std::wstring(preview), found, optionText});
}

// Fills one cell of the tab: 0 is the protection item, 1 and 2 are the materials. It also records
// the row in m_pMaterialItemRow, which has to stay in step with what the cell shows.
void UpgradeDialog_cl::SetMaterialSlot(int materialSlot, std::uint32_t itemId, int owned, int needed) {
    const TB_ITEM* row = UpgradeText::Item(itemId);
    // Guards the row array alone; the movie is told about the cell whatever its number.
    const bool entry = materialSlot >= 0 && materialSlot < kMaterialEntries;
    // An unknown item or a needed count below 1 draws an empty cell. Its enough flag is true,
    // because a cell that asks for nothing is not a shortage.
    if (!row || needed < 1) {
        InvokeRoot("SetSlot", {materialSlot, "", L"", L"", 0, 0, true, static_cast<double>(itemId)});
        if (entry) m_pMaterialItemRow[materialSlot] = nullptr;
        return;
    }
    const TB_ITEM_SCRIPT* script = UpgradeText::Script(row);
    if (!script) return;
    const std::string icon = UpgradeText::Icon(*script);
    InvokeRoot("SetSlot", {materialSlot, icon.c_str(), UpgradeText::GradeFrame(*row), script->markedText,
                           owned, needed, owned >= needed, static_cast<double>(itemId)});
    if (entry) m_pMaterialItemRow[materialSlot] = row;
}

// Builds one movie object for each member of the item's group that has a script row. Members the
// player does not own are listed too, with a count of 0. The member names are the keys the movie
// reads, so they must be spelled as it expects.
Scaleform::GFx::Value UpgradeText::SimilarItemList(Scaleform::GFx::Movie& movie, InventoryDialog_cl& inventory,
                                                   std::uint32_t itemId) {
    Scaleform::GFx::Value list;
    movie.CreateArray(&list);
    for (std::uint32_t id : UIManager::GetSimilarItemIds(itemId)) {
        const TB_ITEM* member = Item(id);
        const TB_ITEM_SCRIPT* script = Script(member);
        // This check also has to cover a missing item row, since GradeFrame dereferences member
        // further down.
        if (!script) continue;
        Scaleform::GFx::Value object;
        movie.CreateObject(&object);
        object.SetMember("sIconPath", IconW(*script).c_str());
        object.SetMember("sGradePath", GradeFrame(*member).c_str());
        object.SetMember("sItemName", script->markedText.c_str());
        object.SetMember("nOwnNum", inventory.GetItemCount(id));
        list.PushBack(object);
    }
    return list;
}

void UpgradeDialog_cl::SetSimilarItemList(std::uint32_t itemId) {
    InventoryDialog_cl* inventory = _Inventory();
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    const TB_ITEM* row = UpgradeText::Item(itemId);
    // The list is created through the panel's movie and handed over through the root value, so
    // both must exist before anything is built.
    if (!inventory || !movie || !GetRootValue() || !row) return;
    InvokeRoot("SetSimilarItemList", {UpgradeText::SimilarItemList(*movie, *inventory, itemId)});
}

// Empties the tab and releases the registered item. ApplyUpgradeResult passes false so that the
// protection choice carries over to the next attempt; RefreshUpgradeInfo then drops it if it is no
// longer usable.
void UpgradeDialog_cl::ResetUpgradeTab(bool clearProtection) {
    for (int slot = 0; slot < 3; ++slot) InvokeRoot("SetSlotClear", {slot});
    if (clearProtection) {
        m_bUseShield = false;
        InvokeRoot("SetSlotdisabled", {false, GetUITextW(966), false});
    }
    // Zero amounts are sent with their flags true so that an empty tab does not show shortages.
    InvokeRoot("SetUpgradeGold", {0, true, 0, true, 0, true});
    InvokeRoot("SetUpText", {0, 0, L""});
    InvokeRoot("SetUpgeadeButtonEnabled", {false});
    InvokeRoot("SetUpgradeGuideMessage", {L"", true});
    m_ItemSlot.Clear();
    m_ItemSlot.Show(false, 0, 0);
    // The item's lock is lifted before the inventory is refreshed, so the refresh already meets
    // the released state. A caller that still needs data from m_ItemSlot must read it before this
    // method runs.
    _LockSerial(m_nItemSerial, false);
    _RefreshInventory(false);
}

// ---- Protection, click, effect and request ---------------------------------------------

ScaleformListenerResult_t* UpgradeDialog_cl::onClickUpgradePossible(VOnExternalInterfaceCall* call) {
    // Records the choice without looking for the item. Possession is checked in EndUpgradeEffect,
    // when the request is about to leave.
    m_bUseShield = UIArgInt(call, 0) == 1;
    CUISoundManager::PlayActSound("Item_Shield", m_bUseShield ? UpgradeTab::kSoundModeOn : UpgradeTab::kSoundModeOff);
    InvokeRoot("SetDefenseMovie", {m_bUseShield});
    return nullptr;
}

ScaleformListenerResult_t* UpgradeDialog_cl::onClickUpgradeEvent(VOnExternalInterfaceCall* call) {
    namespace U = UpgradeTab;
    // The movie's argument chooses automatic mode. This handler checks the item and then starts
    // the effect or asks first; the request itself goes out later, from EndUpgradeEffect.
    m_bAutoUpgrade = UIArgBool(call, 0);
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory) return nullptr;
    // The item is looked up at its remembered position first. If that place is now empty, the
    // serial finds it again.
    VUserInterfaceItem* slot = inventory->GetSlot(m_nItemContainer, m_nItemSlotIndex);
    if (!slot || slot->IsSlotEmpty()) {
        slot = m_nItemSerial != -1 ? inventory->FindSlotItemBySerial(m_nItemSerial) : nullptr;
        if (!slot) return nullptr;
        // The position must be updated here because EndUpgradeEffect sends container and index,
        // not the serial.
        m_nItemSlotIndex = slot->GetOwnerIndex();
        m_nItemContainer = slot->GetContainerKind();
    }
    const TB_ITEM* row = slot->GetItemRow();
    const TB_REINFORCE* reinforce = U::Reinforce(row);
    const int level = slot->GetItemData().upgrade;
    // The level is tested again on each click, since the record in the bag may have changed after
    // registration.
    if (!reinforce || level >= reinforce->maxLevel) {
        if (MessageBoxDialog_cl* box = U::Box()) box->ShowMessageBox(960, 960, nullptr);
        return nullptr;
    }
    // Automatic mode starts at once, without the confirmation that a single upgrade needs from the
    // warning level on.
    if (m_bAutoUpgrade) {
        StartUpgradeEffect();
        return nullptr;
    }
    const int warning = reinforce->warningLevel;
    // A warningLevel of 0 switches the question off. With 7, an item at level 6 starts directly
    // and one at level 7 asks first.
    if (warning > 0 && level >= warning && row->classifyId != U::kNoWarningClass) {
        // The question differs depending on whether protection is chosen.
        const int id = m_bUseShield ? 18035 : 980;
        if (MessageBoxDialog_cl* box = U::Box())
            box->ShowMessageBox(id, id, [this](int button) {
                // Button 0 goes ahead and button 1 backs out; any other value leaves the tab as it
                // is.
                if (button == 0) {
                    StartUpgradeEffect();
                    return;
                }
                if (button != 1) return;
                if (m_bUseShield) {
                    // Backing out also takes the protection off. The member and the two movie
                    // displays change together, or the window would show a choice that the next
                    // request does not carry.
                    m_bUseShield = false;
                    InvokeRoot("SetDefenseMovie", {false});
                    InvokeRoot("SetCheckBtnSelect", {false});
                }
                InvokeRoot("ClearAutoSetting");
            });
        return nullptr;
    }
    StartUpgradeEffect();
    return nullptr;
}

void UpgradeDialog_cl::StartUpgradeEffect() {
    // The confirmation can be answered after the window has closed, and the cursor must not be
    // locked then.
    if (!IsOpen()) return;
    InvokeRoot("StartUpgradeEffect");
    // While this flag is set, SetUpgradeItem accepts no other item. Flag and cursor lock belong
    // together and are released by EndUpgradeResultEffect or OnUpgradeRequestRefused.
    m_bEffectPlaying = true;
    _LockCursor(true);
}

ScaleformListenerResult_t* UpgradeDialog_cl::onPlaySoundUpgradeDoing(VOnExternalInterfaceCall*) {
    CUISoundManager::PlayActSound("Upgrade_Doing", UpgradeTab::kSoundMode);
    return nullptr;
}

ScaleformListenerResult_t* UpgradeDialog_cl::EndUpgradeEffect(VOnExternalInterfaceCall*) {
    namespace U = UpgradeTab;
    // The request is sent here, after the effect, so the NPC is checked at this point and not just
    // at the click.
    if (!_NpcServes("upgrade request")) return nullptr;
    std::uint32_t protection = 0;
    if (m_bUseShield) {
        InventoryDialog_cl* inventory = _Inventory();
        STItemPos where;
        // The protection item is searched for again because it may have been moved or used while
        // the effect played; the position found now is the one sent.
        const STItemInfo* held = inventory ? inventory->FindItemById(GetOfferedProtectionItem(), &where) : nullptr;
        if (!held) {
            // The chosen protection left the inventory: nothing goes out
            // rather than an upgrade without the protection asked for.
            OnUpgradeRequestRefused();
            return nullptr;
        }
        protection = U::Packed(where.invenType, where.slotPos);
    }
    // Without protection the flag and the packed position are both 0. The server's answer is
    // handled in ApplyUpgradeResult.
    U::Socket().send_eSUB_CMD_ITEM_UPGRADE(m_dwNpcObjectID, m_bUseShield ? 1 : 0, protection,
                                           U::Packed(m_nItemContainer, m_nItemSlotIndex));
    return nullptr;
}

ScaleformListenerResult_t* UpgradeDialog_cl::EndUpgradeResultEffect(VOnExternalInterfaceCall*) {
    // Undoes what StartUpgradeEffect set, so another item can be registered again.
    m_bEffectPlaying = false;
    _LockCursor(false);
    return nullptr;
}

ScaleformListenerResult_t* UpgradeDialog_cl::EndAutoUpgrade(VOnExternalInterfaceCall*) {
    m_bAutoUpgrade = false;
    return nullptr;
}

// Brings the window back to a usable state when no upgrade takes place. Flags and cursor are
// released before the test for the open tab, so a closed window or another tab does not leave the
// cursor locked.
void UpgradeDialog_cl::OnUpgradeRequestRefused() {
    m_bEffectPlaying = false;
    m_bAutoUpgrade = false;
    _LockCursor(false);
    InvokeRoot("ClearAutoSetting");
    if (!IsOpen() || m_nCurrentTab != kUpgradeTab) return;
    InventoryDialog_cl* inventory = _Inventory();
    // A serial of -1 means no item is registered. The search goes by serial, so the item is found
    // even if it changed places.
    VUserInterfaceItem* slot = inventory && m_nItemSerial != -1 ? inventory->FindSlotItemBySerial(m_nItemSerial) : nullptr;
    if (slot && !slot->IsSlotEmpty()) {
        // Registers the item again and refreshes the tab, so costs and counts reflect the
        // inventory as it is now.
        _InitWidget(m_ItemSlot, kUpgradeSlot, *slot);
        _LockSerial(m_nItemSerial, true);
        _RefreshInventory(false);
        RefreshUpgradeInfo();
    }
}

// ---- The answer --------------------------------------------------------------------

void UpgradeDialog_cl::ApplyUpgradeResult(int result, const STItemInfo& item) {
    namespace U = UpgradeTab;
    // Takes over the server's answer in a fixed order: find the item, empty the tab, write the new
    // values to the bag, register the item again if another level is possible, then play the sound
    // and show the result.
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory) return;
    VUserInterfaceItem* found = inventory->FindSlotItemBySerial(item.serial);
    // An answer for an item neither in the bag nor in the window belongs to
    // nothing shown here: the window and its item stay as they are.
    if (!found && item.serial != m_nItemSerial) {
        CDebugLog::ShowLog(1, "UpgradeDialog_cl::ApplyUpgradeResult>> serial %lld is not in the bag or the window",
                           static_cast<long long>(item.serial));
        return;
    }
    // Read before ResetUpgradeTab, which clears m_ItemSlot. When the item is no longer in the bag,
    // this row is what still supplies the icon for the result.
    const TB_ITEM_SCRIPT* script = m_ItemSlot.GetItemRow() ? m_ItemSlot.GetScriptRow() : nullptr;
    InvokeRoot("SetBackGroundAniReset", {0});
    ResetUpgradeTab(false);
    // Starts from the bag's own record and takes three fields from the answer, so the remaining
    // fields keep their present values.
    STItemInfo record = found ? found->GetItemData() : STItemInfo{};
    if (found) {
        record.upgrade = item.upgrade;
        record.flagA = item.flagA;
        record.flagC = item.flagC;
        const TB_REINFORCE* limitRow = U::Reinforce(found->GetItemRow());
        // The limit comes from the table and not from the answer, and is narrowed to one byte; an
        // item without a reinforce row gets 0.
        record.flagD = limitRow ? static_cast<std::uint8_t>(limitRow->upgradeLimit) : 0;
    }
    // From here on the slot returned by _StoreRecord is used, not the one found earlier. A null
    // result skips registration, but the sound and the result still follow.
    if (VUserInterfaceItem* slot = found ? _StoreRecord(*found, record) : nullptr) {
        const TB_REINFORCE* reinforce = U::Reinforce(slot->GetItemRow());
        inventory->SetNewIcons(2, slot->GetOwnerIndex());
        m_ItemSlot.Clear();
        m_ItemSlot.Show(false, 0, 0);
        // The item returns to the tab only if another attempt makes sense. With maxLevel 10, a
        // rise from 8 to 9 puts it back, while a rise to 10 leaves the tab empty and switches
        // protection off.
        if (IsOpen() && result != U::kDestroyed && reinforce && record.upgrade < reinforce->maxLevel) {
            _InitWidget(m_ItemSlot, kUpgradeSlot, *slot);
            _TakeSlot(0, *slot);
            RefreshUpgradeInfo();
        } else {
            m_bUseShield = false;
            InvokeRoot("SetSlotdisabled", {false, GetUITextW(966), false});
        }
        script = slot->GetScriptRow();
    }
    _RefreshInventory(false);
    // Results count from 1 and the sound table from 0, so result 1 plays entry 0. Values outside 1
    // to 4 stay silent.
    if (result >= 1 && result <= 4) CUISoundManager::PlayActSound(U::kResultSounds[result - 1], U::kSoundMode);
    if (script) InvokeRoot("SetUpgradeResult", {result, UpgradeText::IconW(*script)});
}

// ---- Evolution ----------------------------------------------------------------------

bool UpgradeDialog_cl::SetEvolutionItem(const VUserInterfaceItem& slot) {
    if (!_Inventory() || !_HasChat()) return false;
    const TB_ITEM* row = slot.GetItemRow();
    // Evolution needs at least grade 4 and upgrade level 9, plus an evolution row id. Unlike
    // SetUpgradeItem, a refusal here writes no chat line.
    if (!row || row->grade < 4 || slot.GetItemData().upgrade < 9 ||
        row->evolutionId == 0 || slot.GetContainerKind() == 0 || slot.GetContainerKind() == 1)
        return false;
    _InitWidget(m_ItemSlot, kEvolutionSlot, slot);
    _TakeSlot(0, slot);
    RefreshEvolutionInfo();
    return true;
}

void UpgradeDialog_cl::RefreshEvolutionInfo() {
    namespace U = UpgradeTab;
    InventoryDialog_cl* inventory = _Inventory();
    const TB_ITEM* row = m_ItemSlot.GetItemRow();
    const TB_ITEM_SCRIPT* script = UpgradeText::Script(row);
    const TB_ITEM_EVOLUTION* evolution = row ? CTableManager::FindItemEvolution(row->evolutionId) : nullptr;
    const CMyPlayer* me = GetMyPlayer();
    // The first result alone is previewed; onOverEvolutionItem gives tooltips for the others by
    // index.
    const TB_ITEM* result = evolution ? UpgradeText::Item(evolution->resultItemIds[0]) : nullptr;
    const TB_ITEM_SCRIPT* resultScript = UpgradeText::Script(result);
    const std::uint32_t materialId = evolution ? evolution->materialItemId : 0;
    const TB_ITEM* material = UpgradeText::Item(materialId);
    // An evolution without a material uses script row 0 instead. That row must exist, because the
    // check below ends the refresh when materialScript is null.
    const TB_ITEM_SCRIPT* materialScript =
        material ? UpgradeText::Script(material) : CTableManager::FindItemScript(0);
    if (!inventory || !script || !evolution || !me || !resultScript || !materialScript) return;
    // The table costs are compared as they stand; no customer discount is applied here, unlike the
    // upgrade gold.
    const U::CostCheck costs =
        U::CheckCosts(*me, evolution->goldCost, evolution->soulCost, evolution->etherCost);
    if (!costs.Ok() && costs.shortage) {
        const std::wstring shortage = GetUITextW(costs.shortage);
        InvokeRoot("SetUpgradeGuideMessage", {FormatUITextW(996, {shortage.c_str()}), false});
    }
    InvokeRoot("SetEvolutionGold", {static_cast<double>(evolution->etherCost), costs.ether,
                                    static_cast<double>(evolution->goldCost), costs.gold,
                                    static_cast<double>(evolution->soulCost), costs.soul});
    const int level = m_ItemSlot.GetItemData().upgrade;
    // Adds the level to a name, so level 9 appends " +9" and level 0 leaves the name bare. Both
    // the item and its result are labelled with the registered item's current level.
    const auto named = [&](const TB_ITEM_SCRIPT& s) {
        return level > 0 ? U::Printf(L"%ls +%d", s.markedText, level) : s.markedText;
    };
    InvokeRoot("SetEvolutionItemName", {0, named(*script), static_cast<double>(row->grade)});
    InvokeRoot("SetEvolutionItemName", {1, named(*resultScript), static_cast<double>(result->grade)});
    // The result does not exist yet, so a record with its id, a count of 1 and full durability is
    // made up for the preview slot.
    STItemInfo preview;
    preview.itemId = static_cast<std::int32_t>(result->key);
    preview.count = 1;
    preview.durability = result->maxDurability;
    VUserInterfaceItem previewSlot;
    previewSlot.Init(kWindowIndex, kEvolutionResultSlotNumber, 0, preview, VUserInterfaceItem::kDefaultContainer, true);
    _InitWidget(m_EvolutionResultSlot, kEvolutionResultSlotNumber, previewSlot);
    bool ready = costs.Ok();
    // With a material id of 0 the material cell is not sent and the costs alone decide whether the
    // button is enabled.
    if (materialId != 0) {
        const int owned = inventory->GetItemCount(materialId);
        const int needed = static_cast<int>(evolution->materialCount);
        const bool enough = owned >= needed;
        ready = ready && enough;
        // Entry 4 keeps the evolution material apart from entries 0 to 2, which the upgrade tab
        // fills through SetMaterialSlot.
        m_pMaterialItemRow[4] = material;
        const std::string icon = UpgradeText::Icon(*materialScript);
        InvokeRoot("SetEvolutionSlot",
                   {icon.c_str(), material ? UpgradeText::GradeFrame(*material) : std::wstring(),
                    materialScript->markedText, owned, needed, enough});
    }
    InvokeRoot("SetEvolutionButtonEnabled", {ready});
}

ScaleformListenerResult_t* UpgradeDialog_cl::onClickEvolutionEvent(VOnExternalInterfaceCall*) {
    if (!_NpcServes("evolution request")) return nullptr;
    // The evolution request carries the position together with the whole record held by the
    // window, where the upgrade request sends packed positions alone.
    STItemSlotInfo slot;
    slot.pos.invenType = static_cast<std::uint8_t>(m_nItemContainer);
    slot.pos.slotPos = static_cast<std::uint16_t>(m_nItemSlotIndex);
    slot.item = m_ItemSlot.GetItemData();
    UpgradeTab::Socket().send_eSUB_CMD_ITEM_EVOLUTION(m_dwNpcObjectID, slot);
    return nullptr;
}

ScaleformListenerResult_t* UpgradeDialog_cl::onPlaySoundEvolutionDoing(VOnExternalInterfaceCall*) {
    CUISoundManager::PlayActSound("Evolution_Doing", UpgradeTab::kSoundMode);
    return nullptr;
}

ScaleformListenerResult_t* UpgradeDialog_cl::onOverEvolutionItem(VOnExternalInterfaceCall* call) {
    const int index = UIArgInt(call, 0);
    const TB_ITEM* row = m_ItemSlot.GetItemRow();
    const TB_ITEM_EVOLUTION* evolution =
        row ? CTableManager::FindItemEvolution(row->evolutionId) : nullptr;
    // Two bounds apply: resultCount is how many results this row uses, and kEvolutionResults is
    // the limit for indexing the id array.
    if (!evolution || index < 0 || index >= evolution->resultCount || index >= kEvolutionResults) return nullptr;
    const std::uint32_t id = evolution->resultItemIds[index];
    if (id != 0) _ShowItemTooltipOf(id);
    return nullptr;
}

// Releases the registered item and clears both the item and its preview. As in ResetUpgradeTab,
// the lock is lifted before the inventory is refreshed.
void UpgradeDialog_cl::ResetEvolutionTab() {
    InvokeRoot("SetEvolutionGold", {0, true, 0, true, 0, true});
    InvokeRoot("SetEvolutionButtonEnabled", {false});
    m_ItemSlot.Clear();
    m_ItemSlot.Show(false, 0, 0);
    m_EvolutionResultSlot.Clear();
    m_EvolutionResultSlot.Show(false, 0, 0);
    _LockSerial(m_nItemSerial, false);
    _RefreshInventory(false);
}

void UpgradeDialog_cl::ApplyEvolutionResult(std::uint32_t result, std::uint64_t serial) {
    InvokeRoot("SetBackGroundAniReset", {1});
    int kind = 1;
    const TB_ITEM_SCRIPT* script = nullptr;
    std::int64_t shownSerial = static_cast<std::int64_t>(serial);
    int level = 0;
    int grade = 0;
    std::uint32_t tag = 0;
    // A nonzero result empties the tab and shows the bag item with the serial from the answer,
    // leaving level and tag at 0. Zero keeps the registered item in the tab and shows that one,
    // ignoring the serial received.
    if (result != 0) {
        kind = 0;
        ResetEvolutionTab();
        InventoryDialog_cl* inventory = _Inventory();
        // If the bag has no item with this serial, script stays null and grade 0, and the result
        // window is still called with them.
        if (VUserInterfaceItem* slot = inventory ? inventory->FindSlotItemBySerial(shownSerial) : nullptr) {
            script = slot->GetScriptRow();
            grade = slot->GetItemRow() ? slot->GetItemRow()->grade : 0;
        }
    } else {
        // The values for display are taken from the window's item before RefreshEvolutionInfo
        // redraws the tab with current costs and material counts.
        const STItemInfo& item = m_ItemSlot.GetItemData();
        shownSerial = item.serial;
        level = item.upgrade;
        grade = m_ItemSlot.GetItemRow() ? m_ItemSlot.GetItemRow()->grade : 0;
        script = m_ItemSlot.GetScriptRow();
        tag = item.valueC;
        RefreshEvolutionInfo();
    }
    InGamePanel_cl* panel = GetInGamePanel();
    // Without the panel or its result window the display is skipped; the tab has already been
    // brought up to date by then.
    if (auto* display = panel ? panel->GetDialogAs<UpgradeResultUI_cl>(UpgradeResultUI_cl::kWindowIndex) : nullptr)
        display->ShowItemResult(kind, script, static_cast<std::uint64_t>(shownSerial), static_cast<std::uint8_t>(level),
                                static_cast<std::uint8_t>(grade), tag);
}
