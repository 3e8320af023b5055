// Item use from the inventory: the double click hands the item to an open
// partner window or dispatches on its classify type, with every
// confirmation. Both stages are tables walked by one function; the menu's
// use entry walks the same dispatch table with its own check column.
#include <algorithm>
#include <ctime>
#include <span>
#include <string>

#include "Combat/CMySkillList.h"
#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CBoosterEffectManager.h"
#include "Manager/CGameItemUseInfoManager.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CSharePointManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/InventoryRecords.h"
#include "Scene/WorldResourceHandler.h"
#include "System/CGameServerTimeManager.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BOOSTER.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_ITEM_INFORMATION.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Dialog/Cards/AkashicRecordDialog_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Craft/BroachComposeDialog_cl.h"
#include "UI/Dialog/Craft/BroachDialog_cl.h"
#include "UI/Dialog/Craft/ExtractionDialog_cl.h"
#include "UI/Dialog/Craft/RandomOptionChangeDlg_cl.h"
#include "UI/Dialog/Craft/SocketDialog_cl.h"
#include "UI/Dialog/Craft/SoulStoneManagementDialog_cl.h"
#include "UI/Dialog/Craft/UpgradeDialog_cl.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/CubeInventoryDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Party/HelperInfoDialog_cl.h"
#include <cstdint>
#include "Network/Records/ItemRecords.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_RANDOM_GET_GROUP.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "UI/Dialog/Guild/LeagueInventoryDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Items/ItemFixingDialog_cl.h"
#include "UI/Dialog/Items/ItemInfoDialog_cl.h"
#include "UI/Dialog/Items/ItemSealingDialog_cl.h"
#include "UI/Dialog/Items/RepairDiscount.h"
#include "UI/Dialog/Shop/GachaDialogs_cl.h"
#include "UI/Dialog/Shop/GachaRules.h"
#include "UI/Dialog/Shop/NameChangeDialog_cl.h"
#include "UI/Dialog/Shop/PackageRandomBoxDialog_cl.h"
#include "UI/Dialog/Shop/PersonalShopDialog_cl.h"
#include "UI/Dialog/Shop/ShopDialog_cl.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/Dialog/Skills/SkillResetDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UI/InGame/InGamePanel_cl.h"

namespace InventoryItemUse {


constexpr int kArenaRefusal = 29117;
constexpr int kMaxPoint = 200;
// Items with this serviceKind are swallowed by an open bank or shop without any request, and an
// open equipment window leaves them to the later partner rows.
constexpr std::uint8_t kCostumeListOnly = 3;
// A classify key and not a type. It is left out only while the equipment window is open; the last
// partner row doesn't test it.
constexpr std::uint32_t kExcludedEquipClassify = 120100;
// tb_Item bind type 1: the item binds when it is equipped; box 891 asks.
constexpr std::uint8_t kBindsOnEquip = 1;
// An item of this equip part code is used like classify type 11 by the
// double click.
constexpr std::uint8_t kUseByPartCode = 200;
constexpr int kBindQuestionBox = 891;

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

// The id is passed twice to ShowMessageBox. Texts left out stay null, and without a message box
// the call does nothing, so the callback never runs.
void Box(int id, MessageBoxCallback callback = nullptr, const wchar_t* t1 = nullptr, const wchar_t* t2 = nullptr,
         const wchar_t* t3 = nullptr, const wchar_t* t4 = nullptr) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(id, id, std::move(callback), t1, t2, t3, t4);
}

// A box of ready texts: title, body and up to two buttons by text id ("Ok"
// and "Cancel" stand in for missing button texts).
void CustomBox(std::uint32_t title, const std::wstring& body, int buttons, MessageBoxCallback callback = nullptr) {
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    MessageBoxRequest request;
    request.m_sTitle = GetUITextW(title);
    request.m_sBody = body;
    // These texts are ready made, so the box carries -1 in place of a box id.
    request.m_iBoxId = -1;
    request.m_Callback = std::move(callback);
    request.m_sButton[0] = GetUITextW(1);
    if (request.m_sButton[0].empty()) request.m_sButton[0] = L"Ok";
    // One button makes a plain notice. With two, the callback has to test for button 0, as the
    // confirmations in this code do.
    if (buttons > 1) {
        request.m_sButton[1] = GetUITextW(2);
        if (request.m_sButton[1].empty()) request.m_sButton[1] = L"Cancel";
    }
    (void)box->OpenMessageBox(std::move(request));
}

// Gives an empty name when the item has no script row, so callers can pass the result on without a
// test.
std::wstring DisplayName(const VUserInterfaceItem& slot) {
    return slot.GetScriptRow() ? slot.GetScriptRow()->markedText : std::wstring();
}

bool ArenaMatching() { return CBattleArenaManager::GetInstance().GetMatchingState() != 0; }

// The windows of the double click, fetched in the fixed order; any missing
// one makes the double click do nothing.
struct UseContext {
    // The references are valid only during the click or menu call that built the context. Message
    // box callbacks therefore take the serial and find the item again instead of keeping the
    // context.
    InventoryDialog_cl& inventory;
    InGamePanel_cl& panel;
    VUserInterfaceItem& slot;
    const TB_ITEM& row;
    const TB_ITEM_CLASSIFY& classify;
    std::uint8_t type = 0;
    BankDialog_cl* bank = nullptr;
    EquipmentDialog_cl* equipment = nullptr;
    ShopDialog_cl* shop = nullptr;
    AkashicRecordDialog_cl* card = nullptr;
    HelperInfoDialog_cl* helper = nullptr;
    ItemFixingDialog_cl* repair = nullptr;
    ItemSealingDialog_cl* seal = nullptr;
    UpgradeDialog_cl* upgrade = nullptr;
    LeagueInventoryDialog_cl* guild = nullptr;
    RandomOptionChangeDlg_cl* option = nullptr;
    BroachComposeDialog_cl* compose = nullptr;
    SoulStoneManagementDialog_cl* soulStone = nullptr;
    SocketDialog_cl* socket = nullptr;
    ExtractionDialog_cl* extraction = nullptr;
    // Set by UseByClassify. It selects the menu's check column and lets some actions skip tests
    // that only the double click makes.
    bool fromMenu = false;

    bool CostumeOnly() const { return row.serviceKind == kCostumeListOnly; }
    // The dialog numbers must match the class asked for in each line. The socket window is fetched
    // but left out of the result, so a missing one doesn't stop the double click and its user
    // tests the pointer.
    bool FetchWindows() {
        bank = panel.GetDialogAs<BankDialog_cl>(2);
        equipment = panel.GetDialogAs<EquipmentDialog_cl>(1);
        shop = panel.GetDialogAs<ShopDialog_cl>(5);
        card = panel.GetDialogAs<AkashicRecordDialog_cl>(50);
        helper = panel.GetDialogAs<HelperInfoDialog_cl>(53);
        repair = panel.GetDialogAs<ItemFixingDialog_cl>(67);
        seal = panel.GetDialogAs<ItemSealingDialog_cl>(65);
        upgrade = panel.GetDialogAs<UpgradeDialog_cl>(7);
        guild = panel.GetDialogAs<LeagueInventoryDialog_cl>(76);
        option = panel.GetDialogAs<RandomOptionChangeDlg_cl>(84);
        compose = panel.GetDialogAs<BroachComposeDialog_cl>(68);
        soulStone = panel.GetDialogAs<SoulStoneManagementDialog_cl>(89);
        socket = panel.GetDialogAs<SocketDialog_cl>(SocketDialog_cl::kWindowIndex);
        extraction = panel.GetDialogAs<ExtractionDialog_cl>(105);
        return bank && equipment && shop && card && helper && repair && seal && upgrade && guild && option &&
               compose && soulStone && extraction;
    }
};

bool IsOpen(const QuillmarchDialogBase_cl* window) { return window && window->IsOpen(); }

// ---- The partner windows: the first row whose test holds decides.
enum class Next { ReturnTrue, ReturnFalse, Dispatch };

// Sends the item to gear container 1 at the index of its equip part. A part without a gear index
// goes on to the classify dispatch; a failed requirement has shown its message and ends the click.
Next EquipByGear(UseContext& c, bool bothRules) {
    const int gear = EquipmentDialog_cl::GetGearIndexByPart(c.classify.equipSlot);
    if (gear == -1) return Next::Dispatch;
    if (!c.inventory.CheckEquipRequirement(c.slot, true)) return Next::ReturnFalse;
    (void)c.inventory.RequestItemMove(c.slot, 1, InventoryDialog_cl::ResolveGearIndex(gear, bothRules));
    // The result of the move request is dropped, so the click counts as handled even if nothing
    // was sent.
    return Next::ReturnTrue;
}

// The lambdas capture nothing, which lets them convert to plain function pointers and the table
// stay constexpr. What they need must come through UseContext.
struct PartnerRow {
    bool (*test)(const UseContext&);
    Next (*action)(UseContext&);
};

// Order is priority. With bank and shop both open the bank gets the item, and later rows aren't
// tested. A row that answers Dispatch has handed the item over and still lets the type's own
// action run.
constexpr PartnerRow kPartners[] = {
    {[](const UseContext& c) { return IsOpen(c.bank); },
     [](UseContext& c) {
         if (!c.CostumeOnly()) (void)c.bank->OnMoveItemIcon(&c.slot, -1);
         return Next::ReturnTrue;
     }},
    {[](const UseContext& c) { return IsOpen(c.shop); },
     [](UseContext& c) {
         if (!c.CostumeOnly()) (void)c.shop->RequestSellItem(&c.slot);
         return Next::ReturnTrue;
     }},
    {[](const UseContext& c) {
         // This row stands before the card, repair and craft windows, so while the equipment
         // window is open an ordinary item is tried as gear first. If it has no gear index, the
         // click goes straight to the dispatch and not to those windows.
         return IsOpen(c.equipment) && c.type != 80 && c.classify.key != kExcludedEquipClassify && !c.CostumeOnly();
     },
     [](UseContext& c) { return EquipByGear(c, false); }},
    {[](const UseContext& c) { return IsOpen(c.card) && c.type == 5; },
     [](UseContext& c) {
         // With a target card already chosen, the double-clicked card becomes material for it;
         // otherwise it is placed in the window itself.
         if (c.card->HasTargetCard())
             (void)c.card->AddMaterialFromInventory(c.slot.GetItemData().serial);
         else
             (void)c.card->OnMoveItemIcon(&c.slot, -1);
         return Next::ReturnTrue;
     }},
    {[](const UseContext& c) { return IsOpen(c.helper); },
     [](UseContext& c) {
         (void)c.helper->EquipFromInventory(&c.slot);
         return Next::Dispatch;
     }},
    {[](const UseContext& c) { return IsOpen(c.repair); },
     [](UseContext& c) {
         (void)c.repair->OnMoveItemIcon(&c.slot, -1);
         return Next::Dispatch;
     }},
    {[](const UseContext& c) { return IsOpen(c.seal); },
     [](UseContext& c) {
         (void)c.seal->OnMoveItemIcon(&c.slot, -1);
         return Next::Dispatch;
     }},
    {[](const UseContext& c) { return IsOpen(c.upgrade); },
     [](UseContext& c) {
         (void)c.upgrade->OnInventoryItemAction(c.slot, 0);
         return Next::Dispatch;
     }},
    {[](const UseContext& c) { return IsOpen(c.option); },
     [](UseContext& c) {
         (void)c.option->OnMoveItemIcon(&c.slot, -1);
         return Next::Dispatch;
     }},
    {[](const UseContext& c) { return IsOpen(c.compose) && c.type == 52; },
     [](UseContext& c) {
         (void)c.compose->AddItemBySerial(c.slot.GetItemData().serial);
         return Next::Dispatch;
     }},
    {[](const UseContext& c) { return IsOpen(c.guild); },
     [](UseContext& c) {
         (void)c.guild->OnMoveItemIcon(&c.slot, -1);
         return Next::Dispatch;
     }},
    {[](const UseContext& c) { return IsOpen(c.soulStone); },
     [](UseContext& c) {
         (void)c.soulStone->OnMoveItemIcon(&c.slot, -1);
         return Next::Dispatch;
     }},
    {[](const UseContext& c) { return IsOpen(c.extraction); },
     [](UseContext& c) {
         // As with the other craft windows, the placing is followed by the dispatch, which may do
         // more for the item's type.
         c.extraction->PlaceByDoubleClick(c.slot);
         return Next::Dispatch;
     }},
    {[](const UseContext& c) { return c.classify.equipSlot != 0 && c.type != 80; },
     [](UseContext& c) { return EquipByGear(c, true); }},
};

// ---- The classify dispatch: type -> check (double click, menu), action.
// An action returns the double click's result.
struct DispatchRow {
    // The span only points at its type list, so the lists must have static storage, as the arrays
    // below do. A temporary list would leave it dangling.
    std::span<const std::uint8_t> types;
    // The two flags say whether RunDispatch calls CheckItemUsable before the action on each route.
    // An action whose flag is false gets the item without that check.
    bool checkOnDoubleClick;
    bool checkOnMenu;
    bool (*action)(UseContext&);
};

// The shared action for types that need no question. The send result is dropped, so the double
// click reports true even if the request failed.
bool Use(UseContext& c) {
    (void)c.inventory.SendItemUse(c.slot);
    return true;
}

// Hands the slot to the window as its opening data, unlike the calls that pass null and give the
// item by serial or id beforehand.
bool Toggle(UseContext& c, int window) {
    c.panel.Toggle(window, &c.slot);
    return true;
}

constexpr std::uint8_t kInfoTypes[] = {78};
constexpr std::uint8_t kRepairToolTypes[] = {58};
constexpr std::uint8_t kApplyToolTypes[] = {57};
constexpr std::uint8_t kRepairKitTypes[] = {118};
constexpr std::uint8_t kPointTypes[] = {12, 13};
constexpr std::uint8_t kRandomBoxTypes[] = {55, 93, 94, 106};
constexpr std::uint8_t kSocialTypes[] = {84};
constexpr std::uint8_t kMazeLimitedTypes[] = {11};
constexpr std::uint8_t kBoosterTypes[] = {83};
constexpr std::uint8_t kSoulStoneTypes[] = {51};
constexpr std::uint8_t kSharePointTypes[] = {97};
constexpr std::uint8_t kEntryRechargeTypes[] = {85};
// The same four ids stand in InventoryItemChecks, where they decide whether type 97 is usable.
// Both lists must change together, or the check and the question would count different points.
constexpr std::uint16_t kSharePoints[] = {21011, 21012, 21013, 21014};
// Several of these types, such as 127 and 136, have an ownership rule in CheckItemUsable. On a
// double click that check has run before the plain send.
constexpr std::uint8_t kPlainUseTypes[] = {116, 111, 81, 6, 125, 127, 128, 135, 136, 137, 138, 129, 130};
constexpr std::uint8_t kQuestTypes[] = {120};
constexpr std::uint8_t kConfirmTypes[] = {126};
constexpr std::uint8_t kPackageTypes[] = {53, 54, 56, 86, 113, 114, 121};
constexpr std::uint8_t kRestoreTypes[] = {67};
constexpr std::uint8_t kUnsealTypes[] = {82};
constexpr std::uint8_t kRadioTypes[] = {71};
constexpr std::uint8_t kNameChangeTypes[] = {65, 66};
constexpr std::uint8_t kCardTypes[] = {5};
constexpr std::uint8_t kCardConfirmTypes[] = {80};
constexpr std::uint8_t kComposeTypes[] = {68};
constexpr std::uint8_t kToolCursorTypes[] = {90, 91, 92};
constexpr std::uint8_t kLinkedTypes[] = {110};
constexpr std::uint8_t kPhotoTypes[] = {115};
constexpr std::uint8_t kShopLicenceTypes[] = {79};
constexpr std::uint8_t kSkillSlotTypes[] = {74};
// The skill-slot item opens lines up to this count; box 891 asks first.
constexpr int kSkillSlotLines = 4;
constexpr int kSkillSlotQuestion = 891;

// Items of classify type 11 are refused in a maze whose row blocks them,
// unless their use class exempts them.
constexpr std::uint32_t kMazeBlockedText = 52616;
constexpr std::uint8_t kMazeExemptUseClass = 2;
// Blocks only when the world type is 1, a maze row exists and its itemUseBlocked is 1. Without the
// world handler or the row, the item isn't blocked.
bool IsBlockedInThisMaze(const TB_ITEM& row) {
    if (!g_pWorldResourceHandler || g_pWorldResourceHandler->GetWorldType() != 1) return false;
    const TB_MAZE_INFO* maze =
        CTableManager::FindMazeInfo(static_cast<std::uint16_t>(g_pWorldResourceHandler->GetCurrentWorldId()));
    return maze && row.restriction != kMazeExemptUseClass && maze->itemUseBlocked == 1;
}

// The personal shop licence: refused while a shop runs, outside a shop zone
// and beside another stand; else asked, and the first button opens the own
// shop with the licence found again by its serial (its slot disabled).
bool UseShopLicence(UseContext& c) {
    // The answer is true on each path, even when the licence is refused or a window is missing, so
    // the double click counts as handled.
    auto* shop = c.panel.GetDialogAs<PersonalShopDialog_cl>(PersonalShopDialog_cl::kWindowIndex);
    const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!shop || !me) return true;
    if (me->GetPersonalShopState() != 0) Box(3071);
    else if (!me->IsInShopZone()) Box(52438);
    else if (g_pObjectMng->FindNearestPersonalShop()) Box(52439);
    else {
        InventoryDialog_cl* inventory = &c.inventory;
        // The serial still names the licence if it has moved to another slot by the time the
        // question is answered.
        const std::int64_t serial = c.slot.GetItemData().serial;
        Box(3063, [inventory, serial](int button) {
            if (button != 0) return;
            InGamePanel_cl* panel = GetInGamePanel();
            auto* window = panel ? panel->GetDialogAs<PersonalShopDialog_cl>(PersonalShopDialog_cl::kWindowIndex) : nullptr;
            const CMyPlayer* owner = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
            VUserInterfaceItem* licence = inventory->FindSlotByServerID(serial);
            // Everything is fetched anew when the answer comes, and the shop opens only if the
            // window, the player and the licence are all still there.
            if (!window || !owner || !licence) return;
            // An open shop window is toggled first, so that OpenWithShopInfo starts from a closed
            // one.
            if (window->IsOpen()) panel->Toggle(PersonalShopDialog_cl::kWindowIndex, nullptr);
            window->SetShopOwnerId(owner->GetID());
            window->OpenWithShopInfo(0, -1, owner->GetNameW(), TextConvert::WideToUtf8(owner->GetPersonalShopTitle()),
                                     licence->GetContainerKind(), licence->GetOwnerIndex(), serial);
            // The licence is marked as taken before the refresh, so the redrawn slot shows it
            // disabled.
            licence->SetDisabled(true);
            inventory->RequestSlotRefresh(false);
        });
    }
    return true;
}

// Remembers the tool's place for the cursor, then changes the cursor if it isn't the wanted one.
// The place is stored even when the cursor stays, so a second tool of the same type replaces the
// first.
void SetTool(UseContext& c, int cursor) {
    VUserInterfaceHandler& input = UIManager::GetInstance().GetInputHandler();
    c.panel.SetCursorToolPos(c.slot.GetContainerKind(), c.slot.GetOwnerIndex());
    if (input.GetCurrentCursor() != cursor) (void)input.SetMouseCursorType(cursor, true);
    c.inventory.RequestSlotRefresh(false);
}

void RefreshForTool(UseContext& c) {
    c.inventory.RequestSlotRefresh(false);
    // The menu route goes on when windows are missing, so the bank pointer can be null here.
    if (c.bank) c.bank->RequestSlotRefresh(false);
}

// RunDispatch finds the row by type, and no type stands in two lists, so row order has no effect.
// A type added to a second list would reach only the earlier row.
const DispatchRow kDispatch[] = {
    {kInfoTypes, true, true,
     [](UseContext& c) {
         c.inventory.ShowInformationItem(c.slot);
         return true;
     }},
    {kRepairToolTypes, true, false,
     [](UseContext& c) {
         VUserInterfaceHandler& input = UIManager::GetInstance().GetInputHandler();
         // With cursor 1 already set there is nothing to change, and the slots aren't refreshed
         // again.
         if (input.GetCurrentCursor() == 1) return true;
         (void)input.SetMouseCursorType(1, true);
         RefreshForTool(c);
         return true;
     }},
    {kApplyToolTypes, true, false,
     [](UseContext& c) {
         VUserInterfaceHandler& input = UIManager::GetInstance().GetInputHandler();
         if (input.GetCurrentCursor() == 3) return true;
         (void)input.SetMouseCursorType(3, true);
         RefreshForTool(c);
         // The equipment slots change their mode along with the inventory's, since this cursor
         // works on both. The pointer is tested because the menu route may lack the window.
         if (c.equipment) c.equipment->RefreshSlotModes();
         c.inventory.SetToolActive(true);
         return true;
     }},
    {kRepairKitTypes, true, false, [](UseContext& c) { return c.inventory.UseRepairKit(c.slot); }},
    {kPhotoTypes, true, false,
     [](UseContext& c) {
         CPhotoManager::GetInstance().ConfirmPhotoItemUse(c.slot.GetContainerKind(), c.slot);
         return false;
     }},
    {kPointTypes, true, false, [](UseContext& c) { return c.inventory.UsePointItem(c.slot); }},
    {kRandomBoxTypes, true, false, [](UseContext& c) { return c.inventory.UseRandomBox(c.slot); }},
    {kSocialTypes, false, false, [](UseContext& c) { return c.inventory.UseSocialItem(c.slot, c.fromMenu); }},
    {kMazeLimitedTypes, true, false,
     [](UseContext& c) {
         // Items brought here by equip part code 200 have another type, so the maze rule doesn't
         // touch them and they are sent like a plain use.
         if (c.type == 11 && IsBlockedInThisMaze(c.row)) {
             if (auto* chat = c.panel.GetDialogAs<ChattingDialog_cl>(9)) chat->AddSystemMessage(kMazeBlockedText);
             return false;
         }
         return Use(c);
     }},
    {kPlainUseTypes, true, false, Use},
    {kBoosterTypes, true, false, [](UseContext& c) { return c.inventory.UseBooster(c.slot); }},
    // The four share points it refills, shown in the question; nothing while
    // none is above 0.
    {kSharePointTypes, true, true,
     [](UseContext& c) {
         const CSharePointManager& points = CSharePointManager::GetInstance();
         std::wstring values[4];
         bool any = false;
         for (std::size_t i = 0; i < 4; ++i) {
             const int value = points.GetEnterCount(kSharePoints[i]);
             any |= value > 0;
             // Counts of 0, 2, 0 and 1 show all four texts, zeros included, because one of them is
             // above 0. With four zeros no box opens.
             values[i] = std::to_wstring(value);
         }
         if (any) c.inventory.ShowUseBox(18081, c.slot, false, {values[0], values[1], values[2], values[3]});
         return false;
     }},
    {kEntryRechargeTypes, true, true, [](UseContext& c) { return c.inventory.UseEntryRecharge(c.slot); }},
    // A soul stone goes to the first free socket of the socket window's item.
    {kSoulStoneTypes, false, false,
     [](UseContext& c) {
         // Needs an open socket window with an item selected in it; otherwise the double click
         // does nothing but still counts as handled.
         if (IsOpen(c.socket) && c.socket->GetSelectedSerial() != 0) (void)c.socket->PlaceSoulStone(&c.slot, 0);
         return true;
     }},
    {kQuestTypes, true, true,
     [](UseContext& c) {
         (void)c.inventory.UseQuestItem(c.slot.GetContainerKind(), c.slot.GetOwnerIndex());
         return true;
     }},
    {kConfirmTypes, true, false,
     [](UseContext& c) {
         c.inventory.ShowUseBox(52087, c.slot, false);
         return true;
     }},
    {kPackageTypes, true, false,
     [](UseContext& c) {
         InventoryDialog_cl::SlotRef ref;
         // The box dialog takes a place and not a slot, so the item's current place is looked up
         // by serial first. If it isn't found, nothing opens.
         if (!c.inventory.FindSlotBySerial(c.slot.GetItemData().serial, ref)) return true;
         (void)PackageRandomBoxDialog_cl::OpenOn(ref);
         return true;
     }},
    // The material is named by its item id too: a toggle reserved until the
    // movie loads keeps no slot.
    {kRestoreTypes, true, false,
     [](UseContext& c) { return c.repair->SetOpeningMaterial(c.slot.GetItemId()), Toggle(c, 67); }},
    {kUnsealTypes, true, false,
     [](UseContext& c) { return c.seal->SetOpeningMaterial(c.slot.GetItemId()), Toggle(c, 65); }},
    {kRadioTypes, true, false, [](UseContext& c) { return Toggle(c, 61); }},
    {kNameChangeTypes, true, false,
     [](UseContext& c) {
         // An open window 62 is left alone, so a second double click doesn't toggle it.
         if (IsOpen(c.panel.GetDialogAs<NameChangeDialog_cl>(62))) return false;
         return Toggle(c, 62);
     }},
    {kCardTypes, false, false,
     [](UseContext& c) {
         // Both check flags of this row are false because a card is tested by the equip
         // requirement instead, which also refuses one already in the book. The menu route skips
         // this test.
         if (!c.fromMenu && !c.inventory.CheckEquipRequirement(c.slot, true)) return false;
         const std::wstring name = DisplayName(c.slot);
         c.inventory.ShowUseBox(6026, c.slot, true, {name});
         return true;
     }},
    {kCardConfirmTypes, true, false,
     [](UseContext& c) {
         const std::wstring name = DisplayName(c.slot);
         c.inventory.ShowUseBox(344, c.slot, false, {name});
         return true;
     }},
    {kComposeTypes, false, false,
     [](UseContext& c) {
         if (c.compose && !c.compose->IsOpen()) {
             // The serial is set before the toggle, which passes no data of its own. An open
             // compose window keeps its target.
             c.compose->SetTargetSerial(c.slot.GetItemData().serial);
             c.panel.Toggle(68, nullptr);
         }
         return false;
     }},
    {kToolCursorTypes, true, false,
     [](UseContext& c) {
         // Type 90 gives cursor 7, type 91 gives 9 and type 92 gives 11.
         SetTool(c, c.type == 90 ? 7 : c.type == 91 ? 9 : 11);
         return false;
     }},
    // The answer finds the item again by its serial and sends its place now.
    {kShopLicenceTypes, true, false, UseShopLicence},
    {kSkillSlotTypes, true, false,
     [](UseContext& c) {
         // With 4 or more extensions there is no line left to open, so the item isn't offered for
         // use and no box appears.
         if (CMySkillList::GetInstance().GetExtensionCount() >= kSkillSlotLines) return true;
         InventoryDialog_cl* inventory = &c.inventory;
         const std::int64_t serial = c.slot.GetItemData().serial;
         Box(kSkillSlotQuestion, [inventory, serial](int button) {
             if (button != 0) return;
             const VUserInterfaceItem* found = inventory->FindSlotByServerID(serial);
             // Only the slot index is sent, read from the item as it lies now. The skill window is
             // marked as waiting only if the request went out.
             if (!found || !Socket().SendSkillWindowValue(static_cast<std::uint16_t>(found->GetOwnerIndex()))) return;
             if (auto* skills = FindInGameDialog<SkillDialog_cl>()) skills->MarkSlotOpeningAsked();
         });
         return true;
     }},
    {kLinkedTypes, true, true,
     [](UseContext& c) {
         c.inventory.ConfirmLinkedItemUse(c.slot);
         return true;
     }},
};

// Returns null for a type in no list; RunDispatch then decides by route what happens.
const DispatchRow* FindDispatch(std::uint8_t type) {
    for (const DispatchRow& row : kDispatch)
        for (std::uint8_t t : row.types)
            if (t == type) return &row;
    return nullptr;
}

// A one-skill reset ticket (item kind 63) opens the reset popup on its
// place; the popup keeps the place itself, since a toggle reserved until
// its movie loads keeps no data.
constexpr std::uint8_t kSkillResetTicketKind = 63;

bool OpenSkillReset(UseContext& c) {
    auto* popup = c.panel.GetDialogAs<SkillResetDialog_cl>(SkillResetDialog_cl::kWindowIndex);
    // The check runs on both routes here, as this path leaves RunDispatch before its check columns
    // are read. The popup is tested first, so a missing one raises no refusal message.
    if (!popup || !c.inventory.CheckItemUsable(c.slot, true)) return false;
    // The place must be set before the toggle, because the toggle is given no slot.
    popup->SetOpeningTicket(STItemPos{static_cast<std::uint8_t>(c.slot.GetContainerKind()),
                                      static_cast<std::uint16_t>(c.slot.GetOwnerIndex())});
    c.panel.Toggle(SkillResetDialog_cl::kWindowIndex, nullptr);
    return true;
}

// The common end of the double click and the menu. It picks the action, makes the usability check
// if the route's column asks for it, and then runs the action.
bool RunDispatch(UseContext& c) {
    // The item kind is tested before the type, so a reset ticket opens its popup whatever its
    // classify type is.
    if (c.classify.subKind == kSkillResetTicketKind) return OpenSkillReset(c);
    const DispatchRow* row = FindDispatch(c.type);
    // Applies only to a type without a row of its own, and only on a double click. Such an item
    // borrows the row of type 11 with its check.
    if (!row && !c.fromMenu && c.classify.equipSlot == kUseByPartCode) row = FindDispatch(kMazeLimitedTypes[0]);
    // A type in no list does nothing on a double click, while the menu sends it as a plain use
    // with no check here.
    if (!row) return c.fromMenu ? Use(c) : false;  // the menu uses every other listed type
    const bool check = c.fromMenu ? row->checkOnMenu : row->checkOnDoubleClick;
    if (check && !c.inventory.CheckItemUsable(c.slot, true)) return false;
    return row->action(c);
}


}  // namespace InventoryItemUse

// Turns a gear index into the free one among slots of the same sort. Without the equipment window
// nothing can be seen of the slots, so the index comes back unchanged.
int InventoryDialog_cl::ResolveGearIndex(int gear, bool secondWeaponRule) {
    InGamePanel_cl* panel = GetInGamePanel();
    auto* equipment = panel ? panel->GetDialogAs<EquipmentDialog_cl>(1) : nullptr;
    if (!equipment) return gear;
    const auto filled = [equipment](int index) { return equipment->GetSlot(1, index) != nullptr; };
    // Gear 4 has a second place at 5. If both are filled, 4 is returned and the item goes to the
    // first place.
    if (gear == 4 && filled(4) && !filled(5)) return 5;
    // With 10 filled and 11 free the result is 11; with 10 and 11 filled it is 12; with all three
    // filled it stays 10. EquipByGear asks for this rule only in its last partner row, so an open
    // equipment window leaves the index at 10.
    if (secondWeaponRule && gear == 10 && filled(10)) {
        if (!filled(11)) return 11;
        if (!filled(12)) return 12;
    }
    return gear;
}

STItemUseInfo InventoryDialog_cl::MakeItemUse(const VUserInterfaceItem& slot, int container) {
    STItemUseInfo use;
    // A negative container means the slot's own. Container and index are read now, so callers
    // build this just before sending and not when they ask the player.
    use.pos.invenType = static_cast<std::uint8_t>(container >= 0 ? container : slot.GetContainerKind());
    use.pos.slotPos = static_cast<std::uint16_t>(slot.GetOwnerIndex());
    use.value = slot.GetItemData().serial;
    use.valueByte = 1;
    return use;
}

// Sends at once, with no usability check and no question; these belong to the callers. The result
// is that of the socket call.
bool InventoryDialog_cl::SendItemUse(const VUserInterfaceItem& slot, int container) {
    return InventoryItemUse::Socket().send_eSUB_CMD_ITEM_USE(MakeItemUse(slot, container));
}

void InventoryDialog_cl::ShowUseBox(int boxId, const VUserInterfaceItem& slot, bool ownContainer,
                                    std::initializer_list<std::wstring> texts) {
    // The item is named by its serial: a tab switch or a grown bag while the
    // box is open does not change which item is used.
    (void)ownContainer;
    const std::int64_t serial = slot.GetItemData().serial;
    const std::wstring* t = texts.begin();
    // The box takes four texts. Positions beyond the given list become null, so the list is never
    // read past its end.
    const auto text = [&](std::size_t i) { return i < texts.size() ? t[i].c_str() : nullptr; };
    InventoryItemUse::Box(
        boxId,
        [this, serial](int button) {
            if (button != 0) return;
            // If the item is gone when the player confirms, nothing is sent and no message
            // appears.
            if (const VUserInterfaceItem* found = FindSlotByServerID(serial)) (void)SendItemUse(*found);
        },
        text(0), text(1), text(2), text(3));
}

// Moves an item to a container and index, asking first where the move would bind it. A true result
// means the request was sent or the question was asked, so it doesn't prove that the item moved.
bool InventoryDialog_cl::RequestItemMove(const VUserInterfaceItem& slot, std::uint8_t targetContainer, int targetIndex) {
    namespace U = InventoryItemUse;
    // A broken item does not move, nor does anything while the brooch
    // window is open.
    if ((slot.GetItemData()).flagA == STItemInfo::kDestroyedState) return false;
    InGamePanel_cl* panel = GetInGamePanel();
    if (const auto* brooch = panel ? panel->GetDialogAs<BroachDialog_cl>(BroachDialog_cl::kWindowIndex) : nullptr;
        brooch && brooch->IsOpen())
        return false;
    STItemMoveInfo move;
    move.from.invenType = static_cast<std::uint8_t>(slot.GetContainerKind());
    // Both ends carry the same item id, since one item changes its place and nothing is swapped at
    // this point.
    move.from.itemId = slot.GetItemId();
    move.from.slotPos = static_cast<std::uint16_t>(slot.GetOwnerIndex());
    move.to.invenType = targetContainer;
    move.to.itemId = slot.GetItemId();
    move.to.slotPos = static_cast<std::uint16_t>(targetIndex);
    // An item that binds when equipped and is not bound yet asks first; the
    // answer sends the request as it was made.
    const std::uint8_t bound = slot.GetItemData().state;
    // States 0 and 2 count as not bound yet. An item with bind type 1 and state 0 opens box 891;
    // with state 1 it is moved without asking.
    if (slot.GetItemRow() && slot.GetItemRow()->tradeKind == U::kBindsOnEquip && (bound == 0 || bound == 2)) {
        // The move is captured by value and holds places, not the slot, so it stays valid after
        // this call has returned.
        U::Box(U::kBindQuestionBox, [move](int button) {
            if (button != 0) return;
            // The window is looked up again: it may be gone by the answer.
            InGamePanel_cl* panel = GetInGamePanel();
            auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(kWindowIndex) : nullptr;
            // With the window still there, SendItemMove also keeps the tooltip in step; without it
            // there is no tooltip to follow and the bare request is enough.
            if (inventory) (void)inventory->SendItemMove(move);
            else (void)U::Socket().send_eSUB_CMD_ITEM_MOVE(move);
        });
        return true;
    }
    return SendItemMove(move);
}

// The tooltip is updated after the send, even if the send failed, and the result tells only about
// the send.
bool InventoryDialog_cl::SendItemMove(const STItemMoveInfo& move) {
    const bool sent = InventoryItemUse::Socket().send_eSUB_CMD_ITEM_MOVE(move);
    // The shown tooltip re-reads the item from where it was.
    FollowMovedItem(static_cast<std::int8_t>(move.from.invenType), static_cast<std::int16_t>(move.from.slotPos));
    return sent;
}

// Takes the click through the shared guards, the partner windows and then the classify dispatch.
// The result comes from whichever of them ends the click, and false doesn't always mean that
// nothing happened, since several actions open a box and return false.
bool InventoryDialog_cl::OnDoubleClick(int slotInPage) {
    namespace U = InventoryItemUse;
    VUserInterfaceItem* slot = GetBagSlotItem(m_iSelectedTab, m_iPage * kSlotsPerPage + slotInPage);
    InGamePanel_cl* panel = GetInGamePanel();
    // A negative slotInPage is refused although the lookup may have found something: on page 1, -1
    // would name the last slot of page 0.
    if (slotInPage < 0 || !slot || !slot->GetItemRow() || !slot->GetClassifyRow() || !panel) return false;
    U::UseContext c{*this, *panel, *slot, *slot->GetItemRow(), *slot->GetClassifyRow()};
    c.type = c.classify.useType;
    if (!c.FetchWindows()) return false;
    // Stands before the partner walk, so during arena matching items of type 1 and 2 can't be
    // equipped, banked or sold by double click.
    if ((c.type == 1 || c.type == 2) && U::ArenaMatching()) {
        U::Box(U::kArenaRefusal);
        return false;
    }
    for (const U::PartnerRow& row : U::kPartners) {
        if (!row.test(c)) continue;
        const U::Next next = row.action(c);
        if (next == U::Next::ReturnTrue) return true;
        if (next == U::Next::ReturnFalse) return false;
        // Only Dispatch gets here. The walk ends without trying later partners, and the type's
        // action follows.
        break;
    }
    return U::RunDispatch(c);
}

// The menu's way in. It leaves out the partner windows and the arena test and goes straight to the
// dispatch, where fromMenu selects the other rules.
bool InventoryDialog_cl::UseByClassify(VUserInterfaceItem& slot) {
    namespace U = InventoryItemUse;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || !slot.GetItemRow() || !slot.GetClassifyRow()) return false;
    U::UseContext c{*this, *panel, slot, *slot.GetItemRow(), *slot.GetClassifyRow()};
    c.type = c.classify.useType;
    c.fromMenu = true;
    (void)c.FetchWindows();
    return U::RunDispatch(c);
}

void InventoryDialog_cl::ShowInformationItem(VUserInterfaceItem& slot) {
    InGamePanel_cl* panel = GetInGamePanel();
    auto* popup = panel ? panel->GetDialogAs<ItemInfoDialog_cl>(39) : nullptr;
    const TB_ITEM_INFORMATION* row = CTableManager::FindItemInformation(slot.GetItemId());
    // Both the table row and the popup are needed before the item is touched, so a failed opening
    // leaves no slot disabled.
    if (!row || !popup) return;
    const std::int64_t serial = slot.GetItemData().serial;
    // The slot is disabled before the refresh so that the redraw shows it, and it is found by
    // serial because that is how the popup is told of the item too.
    if (VUserInterfaceItem* held = FindSlotByServerID(serial)) held->SetDisabled(true);
    RequestSlotRefresh(false);
    const std::wstring name = InventoryItemUse::DisplayName(slot);
    const std::wstring picture = row->pictureName + L".png";
    const std::wstring text = GetUITextW(row->textId);
    popup->SetItem(serial, name.c_str(), picture.c_str(), text.c_str());
    // An open popup just takes the new content; toggling it would not keep it open.
    if (!popup->IsOpen()) panel->Toggle(39, nullptr);
}

int InventoryDialog_cl::DiscountedRepairCost(int cost, float rate) {
    // The comparison is made in 64 bits, so a cost above INT32_MAX is capped there instead of
    // wrapping in the cast to int.
    return static_cast<int>(std::min<std::int64_t>(RepairDiscount::Apply(cost, rate), INT32_MAX));
}

// Asks before repairing with the kit and shows the discounted cost. The result is true on every
// path.
bool InventoryDialog_cl::UseRepairKit(const VUserInterfaceItem& slot) {
    InGamePanel_cl* panel = GetInGamePanel();
    auto* equipment = panel ? panel->GetDialogAs<EquipmentDialog_cl>(1) : nullptr;
    if (!equipment) return true;
    int cost = equipment->ComputeRepairCost(false);
    // Nothing to repair gives box 464, and the kit isn't used.
    if (cost <= 0) {
        InventoryItemUse::Box(464);
        return true;
    }
    float booster = 0.0f;
    (void)CBoosterEffectManager::GetInstance().GetEffectValue(3, &booster);
    // The skill value is a percentage and the booster is already a fraction: a value of 5 and a
    // booster of 0.1 give a rate of 0.15. The booster starts at 0, so it adds nothing when no
    // effect is written.
    const float rate =
        0.0f + static_cast<float>(CLeagueManager::GetInstance().GetLeagueSkillValue(6)) * 0.01f + booster;
    cost = DiscountedRepairCost(cost, rate);
    const std::wstring costText = std::to_wstring(cost);
    // The container goes in the low byte and the slot index in the upper 16 bits: container 3 with
    // index 12 gives 786435. The cost is only shown in the box and isn't sent.
    const std::uint32_t packed =
        static_cast<std::uint32_t>(slot.GetContainerKind() & 0xFF) | (static_cast<std::uint32_t>(slot.GetOwnerIndex()) << 16);
    InventoryItemUse::Box(
        458,
        [packed](int button) {
            if (button == 0) (void)InventoryItemUse::Socket().send_eSUB_CMD_ITEM_REPAIR(packed, 0);
        },
        costText.c_str());
    return true;
}

// Goes through the refusals first, then asks if part of the gain would be lost, and sends directly
// only when neither applies. The order decides which notice is shown when several hold.
bool InventoryDialog_cl::UsePointItem(VUserInterfaceItem& slot) {
    namespace U = InventoryItemUse;
    const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    const TB_ITEM_CLASSIFY* classify = slot.GetClassifyRow();
    if (!me || !classify || !slot.GetItemRow()) return false;
    const std::uint8_t type = classify->useType;
    const int p = me->GetItemPoint();
    const int b = me->GetItemBonusPoint();
    const STItemUseCountRecord* info = CGameItemUseInfoManager::GetInstance().FindUseInfo(type);
    // A missing record means that the type hasn't been counted, so it starts from 0.
    const int k = info ? info->useCount : 0;
    const int a = slot.GetItemRow()->effectValue;
    if (b > 0) {
        U::CustomBox(49600, GetUITextW(21035), 1);
        return false;
    }
    // The limit of three uses applies to type 12 only; type 13 goes on whatever its count is. The
    // notice gives the hours until the count resets.
    if (k >= 3 && type == 12) {
        const std::wstring hours = std::to_wstring(CGameItemUseInfoManager::GetHoursUntilReset());
        U::CustomBox(49600, FormatUITextW(21036, {hours.c_str()}), 1);
        return false;
    }
    if (p >= U::kMaxPoint) {
        U::CustomBox(49600, GetUITextW(21041), 1);
        return true;
    }
    // At 180 points an item worth 30 would reach 210, so the player is asked; one worth 20 reaches
    // exactly 200 and is sent at once.
    if (p + a > U::kMaxPoint) {
        const std::int64_t serial = slot.GetItemData().serial;
        U::CustomBox(49600, GetUITextW(21037), 2, [this, serial](int button) {
            if (button != 0) return;
            if (const VUserInterfaceItem* found = FindSlotByServerID(serial)) (void)SendItemUse(*found);
        });
        return true;
    }
    (void)SendItemUse(slot);
    return true;
}

bool InventoryDialog_cl::UseRandomBox(VUserInterfaceItem& slot) {
    namespace U = InventoryItemUse;
    InGamePanel_cl* panel = GetInGamePanel();
    const TB_ITEM_CLASSIFY* classify = slot.GetClassifyRow();
    if (!panel || !classify || !slot.GetItemRow()) return false;
    // Room is tested before the period, so with both failing the player sees the room message.
    // Either failure ends the click before the gacha window is touched.
    if (!GachaRules::HasRoom(classify->useType, 1)) {
        U::Box(GachaRules::kNoRoomBox);
        return true;
    }
    const auto group = static_cast<std::uint16_t>(slot.GetItemRow()->useValue & 0xFFFF);
    if (GachaRules::IsPeriodOver(CTableManager::FindRandomGetGroup(group))) {
        U::Box(GachaRules::kPeriodOverBox);
        return true;
    }
    auto* gacha = panel->GetDialogAs<GachaUseDialog_cl>(71);
    // The serial must be set before the toggle, which passes no item. While the window is open its
    // item isn't replaced.
    if (gacha && !gacha->IsOpen()) {
        gacha->SetUseItem(slot.GetItemData().serial);
        panel->Toggle(71, nullptr);
    }
    // Nothing has been sent yet; the gacha window holds the serial and takes it from here.
    return false;
}

// Checks the spot in front of the player and then asks the server to place the item there. Each
// failed test ends the call with false, and all tests come before the question about replacing.
bool InventoryDialog_cl::UseSocialItem(const VUserInterfaceItem& slot, bool fromMenu) {
    namespace U = InventoryItemUse;
    constexpr float kGroundSearch = 200.0f;
    CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    const TB_ITEM* item = slot.GetItemRow();
    if (!me || !item) return false;
    // The menu offers the entry only outside a matching and without a
    // running cool-down.
    if (!fromMenu && slot.GetCoolRemain() > 0.0f) return false;
    const auto socialId = static_cast<std::uint16_t>(item->useValue & 0xFFFF);
    const TB_SOCIAL_ITEM* row = CTableManager::FindSocialItem(socialId);
    if (!row) return false;
    const float half = static_cast<float>(row->footprint / 2);
    const float distance = static_cast<float>(row->placeDistance);
    // The spot lies placeDistance ahead along the player's yaw. It is worked out once, so the
    // tests and the request use the same place.
    hkvVec3 target = me->GetPosition() + me->TransformDirectionByYaw() * distance;
    const float yaw = me->GetYaw();
    if (!fromMenu && U::ArenaMatching()) {
        U::Box(1533, [](int) {});
        return false;
    }
    (void)CMoverEx::FindGround(target, kGroundSearch);
    // Tested on the middle point only; the ground test below covers the edges as well.
    if (me->IsInEventBoxType20(target)) {
        U::Box(23003);
        return false;
    }
    // The whole footprint stands on ground, and clear of placed items.
    const hkvVec3 corners[] = {{target.x + half, target.y, target.z},
                               {target.x - half, target.y, target.z},
                               {target.x, target.y + half, target.z},
                               {target.x, target.y - half, target.z}};
    // The four points are the middles of the footprint's sides. For a target at 100, 50 with half
    // 20 they are 120, 50 and 80, 50 and 100, 70 and 100, 30. One without ground refuses the spot.
    for (hkvVec3 probe : corners) {
        if (!CMoverEx::FindGround(probe, kGroundSearch)) {
            U::Box(23002);
            return false;
        }
    }
    if (g_pObjectMng->IsNearSocialItemObject(target, half)) {
        U::Box(23002);
        return false;
    }
    const std::int64_t serial = slot.GetItemData().serial;
    const std::uint32_t itemId = slot.GetItemId();
    // All captures are values, so if the player walks on or turns while box 23006 is open, the
    // item still goes to the tested place with the yaw of the click. Only the inventory slot is
    // looked up again.
    const auto start = [this, serial, itemId, socialId, target, yaw]() {
        const VUserInterfaceItem* found = FindSlotByServerID(serial);
        if (!found) return;
        (void)U::Socket().send_eSUB_CMD_SOCIAL_ITEM_START(MakeItemUse(*found), itemId,
                                                           static_cast<std::int16_t>(socialId), target.x, target.y,
                                                           target.z, yaw);
    };
    // One placed item per player: placing another replaces it, after asking.
    if (g_pObjectMng->GetCurrentSocialItemID() != 0) {
        U::Box(23006, [start](int button) {
            if (button == 0) start();
        });
        return true;
    }
    // Without a placed item there is nothing to replace, so the request goes out directly.
    start();
    return true;
}

// A maze's entries so far and its limit, both with the internet-cafe extra
// while it applies.
struct MazeEntries {
    int used = 0;
    int limit = 0;
};
MazeEntries EntriesOf(const TB_MAZE_INFO& maze) {
    const CSharePointManager& points = CSharePointManager::GetInstance();
    MazeEntries e{points.GetEnterCount(maze.key), static_cast<int>(maze.entryLimit)};
    // Both sides get their extra together, so they stay comparable: 2 of 3 entries with 1 of 2
    // extra ones become 3 of 5.
    if (CGeneral::GetInstance().m_bPCRoom) {
        e.used += points.GetEnterExtraCount(maze.key);
        e.limit += static_cast<int>(maze.netCafeExtraEntries);
    }
    return e;
}

// Sends the item only when the maze's entries are used up. The result is false on every path,
// whether it was sent, explained by a box or had no maze row.
bool InventoryDialog_cl::UseEntryRecharge(const VUserInterfaceItem& slot) {
    const TB_ITEM* item = slot.GetItemRow();
    const TB_MAZE_INFO* maze =
        item ? CTableManager::FindMazeInfo(static_cast<std::uint16_t>(item->useValue & 0xFFFF))
             : nullptr;
    if (!maze) return false;
    const MazeEntries e = EntriesOf(*maze);
    // Entries are left: nothing to recharge yet.
    if (e.used < e.limit) {
        const std::wstring place = GetUITextW(maze->nameTextId), detail = GetUITextW(maze->detailTextId);
        InventoryItemUse::Box(18064, nullptr, place.c_str(), detail.c_str());
    } else {
        (void)SendItemUse(slot);
    }
    return false;
}

bool InventoryDialog_cl::UseBooster(const VUserInterfaceItem& slot) {
    const TB_ITEM* item = slot.GetItemRow();
    const TB_BOOSTER* row =
        item ? CTableManager::FindBooster(static_cast<std::uint16_t>(item->useValue & 0xFFFF))
             : nullptr;
    if (!row) return false;
    const CBoosterEffectManager& boosters = CBoosterEffectManager::GetInstance();
    // The same booster is looked for before its group, so it gets its own question 45215 even if
    // the group test would hold as well. With neither running the item is sent directly.
    if (boosters.FindBooster(row->key))
        ShowUseBox(45215, slot, false);
    else if (boosters.HasBoosterOfGroup(row->group))
        ShowUseBox(45216, slot, false);
    else
        (void)SendItemUse(slot);
    return false;
}

void InventoryDialog_cl::ConfirmLinkedItemUse(VUserInterfaceItem& slot) {
    namespace U = InventoryItemUse;
    const TB_ITEM* row = slot.GetItemRow();
    const TB_ITEM_CLASSIFY* classify = slot.GetClassifyRow();
    if (!row || !classify) return;
    const std::uint16_t kind = row->useKind;
    // Kinds 11, 12 and 23 are the ones with a question below; another kind ends here silently and
    // the item isn't used.
    if (kind != 11 && kind != 12 && kind != 23) return;
    // Variant 0 also names the item in the question; the other values show only the place and, for
    // a maze, the counts.
    const bool detailed = classify->linkConfirmVariant == 0;
    const std::wstring name = U::DisplayName(slot);
    const std::int64_t serial = slot.GetItemData().serial;
    // The use, then the input lock released: no lock is left behind.
    MessageBoxCallback use = [this, serial](int button) {
        if (button != 0) return;
        if (const VUserInterfaceItem* found = FindSlotByServerID(serial)) (void)SendItemUse(*found);
        // SetUIInputLock(true) gives the hold back; false would take one.
        if (CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr) (void)me->SetUIInputLock(true);
    };
    // The same low 16 bits are a maze id for kind 11 and a district id for kind 12, so kind must
    // be settled before they are looked up.
    const auto id = static_cast<std::uint16_t>(row->useValue & 0xFFFF);
    if (kind == 11) {
        const TB_MAZE_INFO* maze = CTableManager::FindMazeInfo(id);
        if (!maze) return;
        const std::wstring place = GetUITextW(maze->detailTextId);
        const MazeEntries e = EntriesOf(*maze);
        // A maze without a positive limit has no count worth showing, so its question leaves out
        // the numbers. With 1 used of 3, the other pair of boxes shows both.
        if (e.limit <= 0) {
            if (detailed)
                U::Box(18304, std::move(use), place.c_str(), name.c_str());
            else
                U::Box(18315, std::move(use), place.c_str());
            return;
        }
        const std::wstring count = std::to_wstring(e.used), limit = std::to_wstring(e.limit);
        if (detailed)
            U::Box(18303, std::move(use), place.c_str(), name.c_str(), count.c_str(), limit.c_str());
        else
            U::Box(18314, std::move(use), place.c_str(), count.c_str(), limit.c_str());
    } else if (kind == 12) {
        const TB_DISTRICT* district = CTableManager::FindDistrict(static_cast<std::int16_t>(id));
        // A place that isn't in the table can't be named, so no question is asked and nothing is
        // sent.
        if (!district) return;
        const std::wstring place = GetUITextW(district->nameTextId);
        if (detailed)
            U::Box(18301, std::move(use), place.c_str(), name.c_str());
        else
            U::Box(18313, std::move(use), place.c_str());
    } else {
        // Kind 23 has no row to look up and no name to show, so its box takes only the callback.
        U::Box(18316, std::move(use));
    }
}
