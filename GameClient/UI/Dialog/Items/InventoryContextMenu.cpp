// The inventory's context menu: which of the 34 entries a right click shows
// for the item and which are enabled (one table in evaluation order), and
// what a chosen entry does (one table by entry number).
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Manager/CBattleArenaManager.h"
#include "Manager/CHelperManager.h"
#include "Manager/CServerOptionManager.h"
#include "Network/CPacketParser.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_REINFORCE.h"
#include "Table/Rows/TB_REPACKAGECOSTUME.h"
#include "Table/Rows/TB_SOCKET.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Craft/BroachDialog_cl.h"
#include "UI/Dialog/Craft/BroachComposeDialog_cl.h"
#include "UI/Dialog/Craft/ProductionDialog_cl.h"
#include "UI/Dialog/Craft/RandomOptionChangeDlg_cl.h"
#include "UI/Dialog/Craft/SocketDialog_cl.h"
#include "UI/Dialog/Craft/SoulStoneManagementDialog_cl.h"
#include "UI/Dialog/Craft/UpgradeDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Party/HelperInfoDialog_cl.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include <cstdint>
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_MAKE.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_RANDOM_GET_GROUP.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Items/ItemFixingDialog_cl.h"
#include "UI/Dialog/Items/ItemSealingDialog_cl.h"
#include "UI/Dialog/Guild/LeagueInventoryDialog_cl.h"
#include "UI/Dialog/Shop/PackageRandomBoxDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Room/CultivationDialog_cl.h"
#include "UI/Dialog/Shop/PersonalTradeDialog_cl.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "UI/Dialog/Shop/ShopDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/RightMenu.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UiMovie/VScaleformValue.h"

// The entries of the inventory's context menu.
enum eInventoryMenu {
    // The numbers are shared by three places: they index the states array filled by
    // ComputeMenuStates, they pick the label through GetMenuText, and they come back as the entry
    // of OnRightMenuClick. The label ids in SetInvenText stand in this same order, so renumbering
    // one entry here means moving its id there too.
    eInventoryMenu_MoveToBank = 0,
    eInventoryMenu_Sell = 1,
    eInventoryMenu_Equip = 2,
    eInventoryMenu_EquipSecondSlot = 3,
    eInventoryMenu_EquipSecondCostume = 4,
    eInventoryMenu_Repackage = 5,
    eInventoryMenu_Cultivation = 6,
    eInventoryMenu_Use = 7,
    eInventoryMenu_Divide = 8,
    eInventoryMenu_ToolCursor = 9,
    eInventoryMenu_Repair = 10,
    eInventoryMenu_Production = 11,
    eInventoryMenu_Upgrade = 12,
    eInventoryMenu_UpgradeMode2 = 13,
    eInventoryMenu_Socket = 14,
    eInventoryMenu_Brooch = 15,
    eInventoryMenu_BroochCompose = 16,
    eInventoryMenu_BroochManage = 17,
    eInventoryMenu_ItemInfo = 18,
    // No rule in kRules names this number, so its state stays 0 and the menu does not list it.
    // OnRightMenuClick sends it to the default case and returns false. It keeps the numbers after
    // it in step with the label list.
    eInventoryMenu_Reserved19 = 19,
    eInventoryMenu_TradeAdd = 20,
    eInventoryMenu_HelperEquip = 21,
    eInventoryMenu_MarketPreview = 22,
    eInventoryMenu_MarketRegister = 23,
    eInventoryMenu_Restore = 24,
    eInventoryMenu_Unseal = 25,
    eInventoryMenu_SoulStoneA = 26,
    eInventoryMenu_SoulStoneB = 27,
    eInventoryMenu_OpenPackage = 28,
    eInventoryMenu_Delete = 29,
    eInventoryMenu_LeagueInventory = 30,
    eInventoryMenu_RandomOption = 31,
    eInventoryMenu_UpgradeMode3 = 32,
    eInventoryMenu_Help = 33,
};

namespace InventoryContextMenu {


constexpr int kArenaRefusal = 29117;
constexpr int kMarketWindow = 64;
constexpr int kDurabilityBox = 3067;
constexpr std::uint16_t kMarketRefusalPopup = 52324;
constexpr std::uint8_t kMenuType = 1;

// Item types whose Use entry depends on nothing but the usable flag. Types 84 and 120 are left out
// on purpose: the Use rule names them itself because they carry extra conditions.
constexpr std::uint8_t kUseList[] = {5,   6,   11,  12,  13,  53,  54,  55,  56,  65,  66,  67,  68,  71,  74,  79,
                                     80,  81,  82,  83,  85,  86,  90,  91,  92,  93,  94,  97,  106, 110, 111, 113,
                                     114, 115, 116, 121, 125, 126, 127, 128, 129, 130, 135, 136, 137, 138};
// Each of these types is also in kUseList. A type 53 item that can't be used now therefore shows
// Use greyed (state 1) and OpenPackage enabled (state 2); once it is usable, OpenPackage
// disappears and Use becomes 2.
constexpr std::uint8_t kPackageList[] = {53, 54, 56, 86, 113, 114, 121};

// The array length is deduced from the argument, so a list can grow without a count to maintain.
// The search is linear and doesn't rely on the list being sorted.
template <std::size_t N>
bool In(const std::uint8_t (&set)[N], std::uint8_t type) {
    return std::find(std::begin(set), std::end(set), type) != std::end(set);
}

// Accepts null and answers false, so the result of a window lookup can be passed in without a
// check of its own.
bool IsOpen(const QuillmarchDialogBase_cl* window) { return window && window->IsOpen(); }
bool Arena() { return CBattleArenaManager::GetInstance().GetMatchingState() != 0; }

// The same id goes in for both leading arguments, and no callback is given: the box just informs.
// Without a message box the call does nothing.
void Box(int id) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowMessageBox(id, id, nullptr);
}

// What the rules read of a slot, fetched once per right click.
struct MenuContext {
    // References into the caller's objects, so a context must not outlive the ComputeMenuStates
    // call that builds it. The row and classify references also require that both pointers were
    // tested for null before construction.
    InventoryDialog_cl& inventory;
    InGamePanel_cl& panel;
    const VUserInterfaceItem& slot;
    const TB_ITEM& row;
    const TB_ITEM_CLASSIFY& classify;
    // These three start at neutral values and are filled in after the aggregate is built. They
    // have to be set before the first rule runs, since the rules read them directly.
    std::uint8_t type = 0;
    bool usable = false;
    // True while the slot's use count is above zero. Rules that would move, split, trade, register
    // or delete the item grey their entry while it holds.
    bool reserved = false;

    template <class T>
    T* Window(int index) const {
        return panel.GetDialogAs<T>(index);
    }
    // The test is on the item's service kind, not on its part or type. It hides the bank, league
    // inventory, sell and brooch entries, and for type 1 items the plain equip entry as well.
    bool CostumeOnly() const { return row.serviceKind == ItemRules::kServiceKindCafe; }
    // Type 2 items pass whatever their service kind is; type 1 items pass only when CostumeOnly is
    // false. Classify key 120100 is shut out for both types.
    bool EquipShown() const {
        return (type == 1 || type == 2) && classify.key != 120100 && !(type == 1 && CostumeOnly());
    }
    // The brooch window has to exist and be closed. A lookup that returns null therefore greys the
    // entry just as an open brooch window does.
    bool EquipEnabled() const {
        auto* brooch = Window<BroachDialog_cl>(66);
        return inventory.CheckEquipRequirement(slot, false) && brooch && !brooch->IsOpen();
    }
};

// Whether the item has brooch sockets of any type.
bool HasBroochSockets(const MenuContext& c) {
    // Socket types are counted from 1 up to and including kTypes. The first type with a socket
    // ends the search.
    for (int type = 1; type <= BroachDialog_cl::kTypes; ++type)
        if (BroachDialog_cl::GetTypeSocketCount(type, &c.slot.GetItemData()) > 0) return true;
    return false;
}

// The upgrade window's tab when it is open, -1 otherwise.
int UpgradeTab(const MenuContext& c) {
    // Folding "closed" into -1 lets the rules compare the tab alone: the Upgrade and transfer
    // rules test for one tab, while the UpgradeMode2 rule accepts any value but -1, meaning any
    // tab of an open window.
    auto* upgrade = c.Window<UpgradeDialog_cl>(7);
    return IsOpen(upgrade) ? upgrade->GetCurrentTab() : -1;
}

// The soul stone window's page when it is open, -1 otherwise.
int SoulStonePage(const MenuContext& c) {
    // Works like UpgradeTab: the two soul stone rules compare with page 0 and page 1, so at most
    // one of the entries is shown and neither appears while the window is closed.
    auto* soul = c.Window<SoulStoneManagementDialog_cl>(89);
    return IsOpen(soul) ? soul->GetPage() : -1;
}

// A town (no maze entered, or a map of type 6), or an operator anywhere.
bool BroochManageAllowed() {
    // Before the object manager or the player exists, me is null and only the map test counts.
    const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    return !IsInMazeNotType6() || (me && me->GetOperatorGrade() > 0);
}

bool BankHasRoom(const MenuContext& c) {
    // Answers whether the whole stack can go to the bank: first by looking for an empty slot, then
    // for a stack of the same item that can take all of it. The stack is not considered for
    // splitting over several slots.
    auto* bank = c.Window<BankDialog_cl>(2);
    const int bag = c.inventory.GetCurrentBag();
    // Maps the inventory bag shown to its bank counterpart: 4 goes to 6, 13 goes to 14, and any
    // other bag goes to 5.
    const int bankBag = bag == 4 ? 6 : bag == 13 ? 14 : 5;
    const ItemBag* store = bank ? bank->GetBag(bankBag) : nullptr;
    if (!store) return false;
    const int maximum = c.row.stackLimit;
    for (int i = 0; i < store->GetSlotCount(); ++i) {
        const STItemInfo* item = store->Find(i);
        if (!item) continue;
        if (ItemBag::IsEmpty(*item)) return true;
    }
    // Reached only when no slot is empty. With a stack limit of 100 and 60 pieces in the bank, 40
    // more fit (60 + 40 = 100), while 41 do not and the search moves on.
    for (int i = 0; i < store->GetSlotCount(); ++i) {
        const STItemInfo* item = store->Find(i);
        if (item && !ItemBag::IsEmpty(*item) && static_cast<std::uint32_t>(item->itemId) == c.slot.GetItemId() &&
            item->count + c.slot.GetCount() <= maximum)
            return true;
    }
    return false;
}

// One entry rule: shown when, enabled when (evaluated only when shown).
struct EntryRule {
    // Plain function pointers, so a rule's lambda can't capture anything. Whatever a rule needs
    // has to be reachable through the MenuContext.
    int entry;
    bool (*shown)(const MenuContext&);
    bool (*enabled)(const MenuContext&);
};

// Used as an enabled rule it means that an entry, once shown, is not greyed; Delete uses it as its
// shown rule instead, so that entry appears for whatever item is clicked.
bool Always(const MenuContext&) { return true; }

// Each entry has one row and writes its own state, so the row order doesn't decide the order on
// screen; OnRClickIcon lists by entry number. A new entry needs a row here, a case in
// OnRightMenuClick and a label. In the Unseal row, an upgradeLimit of 255 skips the comparison
// with flagF.
const EntryRule kRules[] = {
    {eInventoryMenu_MoveToBank, [](const MenuContext& c) { return IsOpen(c.Window<BankDialog_cl>(2)) && !c.CostumeOnly(); },
     [](const MenuContext& c) { return !c.reserved && BankHasRoom(c); }},
    {eInventoryMenu_LeagueInventory,
     [](const MenuContext& c) { return IsOpen(c.Window<LeagueInventoryDialog_cl>(76)) && !c.CostumeOnly(); },
     [](const MenuContext& c) {
         // The window is looked up and tested again because each lambda stands alone: the enabled
         // rule can't see what the shown rule found.
         auto* guild = c.Window<LeagueInventoryDialog_cl>(76);
         return guild && guild->FirstFreeSlot() != -1 && !c.reserved;
     }},
    {eInventoryMenu_Sell, [](const MenuContext& c) { return IsOpen(c.Window<ShopDialog_cl>(5)) && !c.CostumeOnly(); },
     Always},
    {eInventoryMenu_Equip, [](const MenuContext& c) { return c.EquipShown(); },
     [](const MenuContext& c) { return c.EquipEnabled(); }},
    {eInventoryMenu_EquipSecondSlot, [](const MenuContext& c) { return c.EquipShown() && c.classify.equipSlot == 141; },
     [](const MenuContext& c) { return c.inventory.CheckEquipRequirement(c.slot, false); }},
    {eInventoryMenu_EquipSecondCostume,
     [](const MenuContext& c) {
         // CostumeOnly is not asked here, so a type 1 item whose plain Equip entry is hidden for
         // its service kind can still offer this one. Parts 21 and 24 are excluded.
         const int part = c.classify.equipSlot;
         return c.type == 1 && c.classify.key != 120100 && part != 21 && part != 24;
     },
     [](const MenuContext& c) { return c.EquipEnabled(); }},
    {eInventoryMenu_Repackage,
     [](const MenuContext& c) {
         // Key 0 stands for "no repackaging". A key without a row in the table hides the entry
         // too.
         const std::uint32_t key = c.row.repackageKey;
         return c.type == 1 && key > 0 && CTableManager::FindRepackageCostume(key) != nullptr;
     },
     [](const MenuContext& c) { return c.inventory.CheckRepackage(c.slot, false); }},
    {eInventoryMenu_Use,
     [](const MenuContext& c) { return In(kUseList, c.type) || c.type == 84 || c.type == 120; },
     [](const MenuContext& c) {
         // For type 84 a running arena matching state greys the entry even when the item itself is
         // usable.
         if (c.type == 84) return c.usable && !Arena();
         // Type 120 also needs useKind 22 with a positive useValue; otherwise the entry is shown
         // but greyed.
         if (c.type == 120) return c.usable && c.row.useKind == 22 && c.row.useValue > 0;
         return c.usable;
     }},
    {eInventoryMenu_OpenPackage, [](const MenuContext& c) { return In(kPackageList, c.type) && !c.usable; }, Always},
    {eInventoryMenu_Divide, [](const MenuContext& c) { return c.row.stackLimit > 1; },
     [](const MenuContext& c) {
         // A stackable item with a single piece still shows the entry, greyed, because the shown
         // rule looks at the stack limit and not at the count.
         return c.slot.GetCount() >= 2 && c.classify.itemKind != ItemRules::kItemKindNoSplitOrDiscard && !c.reserved;
     }},
    {eInventoryMenu_ToolCursor, [](const MenuContext& c) { return c.type == 58; }, Always},
    {eInventoryMenu_Repair, [](const MenuContext& c) { return c.type == 57 || c.type == 118; }, Always},
    {eInventoryMenu_Production,
     [](const MenuContext& c) {
         // The recipe is read only from an open window. Without a selected recipe the pointer is
         // null and the entry is hidden; with one, the item has to be the recipe's material number
         // 0.
         auto* production = c.Window<ProductionDialog_cl>(ProductionDialog_cl::kWindowIndex);
         const TB_MAKE* recipe = IsOpen(production) ? production->GetSelectedRecipe() : nullptr;
         return recipe && QmMakeMaterialId(*recipe, 0) == c.slot.GetItemId();
     },
     Always},
    {eInventoryMenu_Upgrade,
     [](const MenuContext& c) {
         // A closed window gives tab -1 and is turned away here as well. Both cheap tests come
         // before the table lookup.
         if (UpgradeTab(c) != UpgradeDialog_cl::kUpgradeTab || c.row.reinforceId == 0) return false;
         const TB_REINFORCE* reinforce = CTableManager::FindReinforce(c.row.reinforceId);
         // An item at its maximum is hidden, not greyed: with maxLevel 9, level 8 shows the entry
         // and level 9 doesn't.
         return reinforce && c.slot.GetItemData().upgrade < reinforce->maxLevel;
     },
     Always},
    {eInventoryMenu_UpgradeMode3,
     [](const MenuContext& c) {
         // flagI is compared with the row's transferLimit: with a limit of 3, values 0 to 2 show
         // the entry and 3 hides it.
         return UpgradeTab(c) == UpgradeDialog_cl::kTransferTab && c.row.transferKey != 0 && c.row.transferLimit != 0 &&
                c.slot.GetItemData().flagI < c.row.transferLimit;
     },
     Always},
    {eInventoryMenu_UpgradeMode2, [](const MenuContext& c) { return UpgradeTab(c) != -1 && c.row.evolutionId != 0; },
     Always},
    {eInventoryMenu_Socket,
     [](const MenuContext& c) {
         // Inventory type 2 is left to the Brooch entry, and an item with flagA 2 to the Restore
         // entry, whose rule asks for exactly that value.
         if (c.row.socketId == 0 || c.classify.inventoryType == 2 || c.slot.GetItemData().flagA == 2) return false;
         const TB_SOCKET* socket = CTableManager::FindSocket(c.row.socketId);
         return socket && socket->socketCount > 0;
     },
     Always},
    {eInventoryMenu_Brooch, [](const MenuContext& c) { return c.classify.inventoryType == 2 && !c.CostumeOnly(); },
     [](const MenuContext& c) { return c.Window<BroachDialog_cl>(66) && HasBroochSockets(c); }},
    {eInventoryMenu_BroochCompose,
     [](const MenuContext& c) { return c.type == 52 && IsOpen(c.Window<BroachComposeDialog_cl>(68)); }, Always},
    {eInventoryMenu_BroochManage, [](const MenuContext& c) { return c.type == 52 && BroochManageAllowed(); }, Always},
    {eInventoryMenu_ItemInfo, [](const MenuContext& c) { return c.type == 78; }, Always},
    {eInventoryMenu_SoulStoneA, [](const MenuContext& c) { return SoulStonePage(c) == 0; }, Always},
    {eInventoryMenu_SoulStoneB, [](const MenuContext& c) { return SoulStonePage(c) == 1; }, Always},
    {eInventoryMenu_Delete, Always,
     [](const MenuContext& c) { return !ItemRules::IsDiscardForbidden(c.row) && !c.reserved; }},
    {eInventoryMenu_TradeAdd, [](const MenuContext& c) { return IsOpen(c.Window<PersonalTradeDialog_cl>(31)); },
     [](const MenuContext& c) {
         // Once the player's own side of the trade is checked, nothing more can be added, so the
         // entry greys while the window stays open.
         auto* trade = c.Window<PersonalTradeDialog_cl>(31);
         return trade && !trade->IsMyChecked() && !c.reserved;
     }},
    {eInventoryMenu_HelperEquip,
     [](const MenuContext& c) { return IsOpen(c.Window<HelperInfoDialog_cl>(53)) && c.type == 3; }, Always},
    {eInventoryMenu_MarketRegister,
     [](const MenuContext& c) {
         // State 0 is required here while the Unseal rule requires state 1, so the two entries
         // exclude each other. Whether the market can be reached from this map is not part of the
         // rule; that is tested on the click, which can then explain the refusal.
         const STItemInfo& item = c.slot.GetItemData();
         return item.state == 0 && item.flagA != 2 && CServerOptionManager::GetInstance().GetOption(11) != 0;
     },
     [](const MenuContext& c) { return !c.reserved; }},
    {eInventoryMenu_MarketPreview, [](const MenuContext& c) { return c.row.tradeKind != 2; }, Always},
    {eInventoryMenu_Restore,
     [](const MenuContext& c) { return IsOpen(c.Window<ItemFixingDialog_cl>(67)) && c.slot.GetItemData().flagA == 2; },
     [](const MenuContext& c) { return c.slot.GetItemData().flagE < c.row.thirdUpgradeLimit; }},
    {eInventoryMenu_Unseal,
     [](const MenuContext& c) { return IsOpen(c.Window<ItemSealingDialog_cl>(65)) && c.slot.GetItemData().state == 1; },
     [](const MenuContext& c) { return c.row.upgradeLimit == 255 || c.slot.GetItemData().flagF < c.row.upgradeLimit; }},
    {eInventoryMenu_Cultivation,
     [](const MenuContext& c) { return c.type == 100 && IsOpen(c.Window<CultivationDialog_cl>(75)); }, Always},
    {eInventoryMenu_RandomOption,
     [](const MenuContext& c) {
         // The first option slot decides: an item whose options[0] is empty is not offered, even
         // when its row has a randomOptionId.
         return IsOpen(c.Window<RandomOptionChangeDlg_cl>(84)) && c.row.randomOptionId != 0 &&
                c.slot.GetItemData().options[0].optionId != 0;
     },
     Always},
    {eInventoryMenu_Help, [](const MenuContext& c) { return c.classify.helpEntry > 0; }, Always},
};

// ---- The actions by entry number.
bool EquipEntry(InventoryDialog_cl& inventory, const VUserInterfaceItem& slot, int entry) {
    // Refused moves in the arena return true: the click was dealt with by showing the box. The
    // later returns pass on whether the move was requested.
    if (Arena()) {
        Box(kArenaRefusal);
        return true;
    }
    // The classify row is dereferenced unchecked; OnRightMenuClick has tested it before calling.
    const int part = slot.GetClassifyRow()->equipSlot;
    const int gear = EquipmentDialog_cl::GetGearIndexByPart(part);
    // The second slot exists for gear index 4 alone and is position 5 of container 1. Any other
    // gear returns false without a request.
    if (entry == eInventoryMenu_EquipSecondSlot) {
        return gear == 4 && inventory.RequestItemMove(slot, 1, 5);
    }
    const int costume = EquipmentDialog_cl::GetCostumeIndexByPart(part, false);
    // The second costume goes to container 3, while the plain Equip entry below sends a costume to
    // container 0. An index of -1 means that the part is no costume part.
    if (entry == eInventoryMenu_EquipSecondCostume) return costume != -1 && inventory.RequestItemMove(slot, 3, costume);
    // Gear is tried before costume. ResolveGearIndex turns the part's index into the position
    // actually requested.
    if (gear != -1) return inventory.RequestItemMove(slot, 1, InventoryDialog_cl::ResolveGearIndex(gear, true));
    return costume != -1 && inventory.RequestItemMove(slot, 0, costume);
}

bool MarketAllowed() {
    // The market is reached from a town: no world entered, or a town map.
    return !IsInMazeNotType6();
}

}  // namespace InventoryContextMenu

InventoryDialog_cl::MenuStates InventoryDialog_cl::ComputeMenuStates(const VUserInterfaceItem& slot) {
    namespace M = InventoryContextMenu;
    // Starts with all entries at 0 (hidden), so the early return below yields an empty menu. The
    // other values are 1 for shown but greyed and 2 for enabled.
    MenuStates states{};
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || !slot.GetItemRow() || !slot.GetClassifyRow()) return states;
    M::MenuContext c{*this, *panel, slot, *slot.GetItemRow(), *slot.GetClassifyRow()};
    c.type = c.classify.useType;
    c.usable = CheckItemUsable(slot, false);
    c.reserved = slot.GetUseCount() > 0;
    // The enabled rule runs only after the shown rule has passed. Some enabled rules rely on this:
    // the one for Restore, for instance, compares flagE without asking again whether the window is
    // open.
    for (const M::EntryRule& rule : M::kRules) {
        if (!rule.shown(c)) continue;
        states[static_cast<std::size_t>(rule.entry)] = rule.enabled(c) ? 2 : 1;
    }
    return states;
}

bool InventoryDialog_cl::OnRClickIcon(int slotInPage) {
    // slotInPage counts within the visible page, so the page offset is added for the bag position.
    // The negative test below matters from the second page on: there -1 would address the last
    // slot of the page before.
    VUserInterfaceItem* slot = GetBagSlotItem(m_iSelectedTab, slotInPage + m_iPage * kSlotsPerPage);
    if (slotInPage < 0 || !slot || !slot->GetItemRow() || !slot->GetClassifyRow()) return false;
    const MenuStates states = ComputeMenuStates(*slot);
    // Without the movie's icon manager there is nothing to attach a menu to; the click still
    // counts as handled.
    if (!GetIconManagerValue()) return true;
    std::vector<RightMenuEntry> entries;
    // Walking the numbers upward makes the entry number the order on screen. Hidden entries are
    // left out, so the row in the menu is not the entry number; that travels inside each
    // RightMenuEntry.
    for (int i = 0; i < kMenuEntries; ++i) {
        const std::uint8_t state = states[static_cast<std::size_t>(i)];
        if (state != 0) entries.push_back({GetMenuText(i), i, state == 2});
    }
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetRightMenuOpen(true);
    return OpenRightMenu(InventoryContextMenu::kMenuType, entries);
}

bool InventoryDialog_cl::OnRightMenuClick(int slotInPage, int entry) {
    namespace M = InventoryContextMenu;
    // The slot is resolved again from its position, so the action applies to the item that lies
    // there now. The rule table is not evaluated a second time; the conditions that matter for an
    // action are those tested in its case.
    VUserInterfaceItem* slot = GetBagSlotItem(m_iSelectedTab, slotInPage + m_iPage * kSlotsPerPage);
    InGamePanel_cl* panel = GetInGamePanel();
    if (slotInPage < 0 || !slot || !slot->GetItemRow() || !slot->GetClassifyRow() || !panel) return false;
    const std::uint8_t type = slot->GetClassifyRow()->useType;
    switch (entry) {
        case eInventoryMenu_MoveToBank:
            if (auto* bank = panel->GetDialogAs<BankDialog_cl>(2)) return bank->OnMoveItemIcon(slot, -1);
            return false;
        case eInventoryMenu_Sell:
            if (auto* shop = panel->GetDialogAs<ShopDialog_cl>(5); M::IsOpen(shop)) return shop->RequestSellItem(slot);
            return false;
        case eInventoryMenu_Equip:
        case eInventoryMenu_EquipSecondSlot:
        case eInventoryMenu_EquipSecondCostume: return M::EquipEntry(*this, *slot, entry);
        case eInventoryMenu_Repackage: {
            // The package window is addressed by serial and not by page position. The click counts
            // as handled even when the serial is not found.
            SlotRef ref;
            if (FindSlotBySerial(slot->GetItemData().serial, ref)) (void)PackageRandomBoxDialog_cl::OpenOn(ref);
            return true;
        }
        case eInventoryMenu_Use: return UseByClassify(*slot);
        case eInventoryMenu_Divide:
            // kWindowIndex marks the divide box as the inventory's own; Close compares it with
            // GetDivideKind to decide whether to remove the box.
            panel->OpenDivideBox(kWindowIndex, slotInPage, slot->GetCount(), 0, 0, true);
            return true;
        case eInventoryMenu_ToolCursor: {
            VUserInterfaceHandler& input = UIManager::GetInstance().GetInputHandler();
            if (input.GetCurrentCursor() == 1) return true;
            // The tool's container and position are stored before the cursor changes, so the item
            // is known by the time the cursor is in use. The refreshes afterwards let the
            // inventory and bank slots be evaluated again.
            panel->SetCursorToolPos(slot->GetContainerKind(), slot->GetOwnerIndex());
            (void)input.SetMouseCursorType(1, true);
            RequestSlotRefresh(false);
            if (auto* bank = panel->GetDialogAs<BankDialog_cl>(2)) bank->RequestSlotRefresh(false);
            return true;
        }
        case eInventoryMenu_Repair: {
            // Type 118 is used up front as a kit, while type 57 turns the cursor into tool 3. Both
            // have to pass the usable test first.
            if (!CheckItemUsable(*slot, true)) return false;
            if (type == 118) return UseRepairKit(*slot);
            if (type != 57) return true;
            VUserInterfaceHandler& input = UIManager::GetInstance().GetInputHandler();
            if (input.GetCurrentCursor() == 3) return true;
            panel->SetCursorToolPos(slot->GetContainerKind(), slot->GetOwnerIndex());
            (void)input.SetMouseCursorType(3, true);
            // Marks the tool as active; Close takes the mark back together with the cursor.
            SetToolActive(true);
            RequestSlotRefresh(false);
            if (auto* bank = panel->GetDialogAs<BankDialog_cl>(2)) bank->RequestSlotRefresh(false);
            if (auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(1)) equipment->RefreshSlotModes();
            return true;
        }
        case eInventoryMenu_Production:
            // The item becomes the selected recipe's material.
            if (auto* production = panel->GetDialogAs<ProductionDialog_cl>(ProductionDialog_cl::kWindowIndex))
                return production->RegisterDefaultMaterial(slot);
            return false;
        case eInventoryMenu_BroochCompose:
            if (auto* compose = panel->GetDialogAs<BroachComposeDialog_cl>(68); M::IsOpen(compose))
                return compose->AddItemBySerial(slot->GetItemData().serial);
            return false;
        case eInventoryMenu_Upgrade:
        case eInventoryMenu_UpgradeMode2:
        case eInventoryMenu_UpgradeMode3:
            // The upgrade window decides by its tab (and, for the transfer,
            // the panel's item-select mode) where the item goes.
            if (auto* upgrade = panel->GetDialogAs<UpgradeDialog_cl>(7)) return upgrade->OnInventoryItemAction(*slot, entry);
            return false;
        case eInventoryMenu_Socket:
            if (auto* socket = panel->GetDialogAs<SocketDialog_cl>(27)) return socket->ChooseItem(*slot, true);
            return false;
        case eInventoryMenu_Brooch:
        case eInventoryMenu_BroochManage: {
            auto* brooch = panel->GetDialogAs<BroachDialog_cl>(66);
            if (!brooch) return false;
            // Brooch loads the clicked item even into an open window, while BroochManage is
            // refused when the window is open. The content is chosen first, and Toggle is called
            // only if the window is still closed.
            if (entry == eInventoryMenu_Brooch) {
                brooch->ShowBroachItem(slot->GetItemData().serial);
            } else if (brooch->IsOpen()) {
                return false;
            } else {
                brooch->ShowEquippedBroaches();
            }
            if (!brooch->IsOpen()) panel->Toggle(66, nullptr);
            return true;
        }
        case eInventoryMenu_ItemInfo:
            if (type == 78) ShowInformationItem(*slot);
            return true;
        case eInventoryMenu_Cultivation:
            // The seed or fertiliser goes to the open flowerpot's window.
            if (auto* cultivation = panel->GetDialogAs<CultivationDialog_cl>(75); M::IsOpen(cultivation))
                return cultivation->OnMoveItemIcon(slot, -1);
            return false;
        case eInventoryMenu_TradeAdd:
            if (auto* trade = panel->GetDialogAs<PersonalTradeDialog_cl>(31); M::IsOpen(trade)) {
                trade->RequestAddItem(*slot);
                return true;
            }
            return false;
        case eInventoryMenu_HelperEquip:
            if (auto* helper = panel->GetDialogAs<HelperInfoDialog_cl>(53); M::IsOpen(helper))
                return helper->EquipFromInventory(slot);
            return false;
        case eInventoryMenu_MarketPreview: {
            if (!M::MarketAllowed()) return false;
            auto* market = panel->GetDialogAs<ExchangeDialog_cl>(M::kMarketWindow);
            if (!market) return false;
            // An open market previews the item at once. For a closed one the search item has to be
            // stored before Toggle, so that it is there when the window opens.
            if (market->IsOpen()) {
                market->PreviewItem(slot->GetItemId());
            } else {
                market->SetPendingSearchItem(slot->GetItemId());
                panel->Toggle(M::kMarketWindow, nullptr);
            }
            return true;
        }
        case eInventoryMenu_MarketRegister: {
            if (!M::MarketAllowed()) {
                // Here the refusal is explained in the chat, with the body text of a popup row. A
                // missing row or an empty text leaves the refusal silent.
                const TB_UI_POPUP* popup = CTableManager::FindUIPopUp(M::kMarketRefusalPopup);
                const std::wstring text = popup ? GetUITextW(popup->bodyTextId) : std::wstring();
                if (auto* chat = panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting); chat && !text.empty())
                    chat->AddMessage(text, 0, nullptr, 7, 4, 0, L"", 0, L"");
                return false;
            }
            // Only an item at full durability goes on: 99 of 100 shows the box and stops.
            if (slot->GetItemData().durability < slot->GetItemRow()->maxDurability) {
                M::Box(M::kDurabilityBox);
                return false;
            }
            auto* market = panel->GetDialogAs<ExchangeDialog_cl>(M::kMarketWindow);
            if (!market) return false;
            // Container, position, serial and count are recorded before the password question. The
            // carrying-out step takes no arguments, so the stored record and the context have to
            // be complete by then.
            PendingDiscard pending;
            pending.container = static_cast<std::uint8_t>(slot->GetContainerKind());
            pending.position = static_cast<std::uint16_t>(slot->GetOwnerIndex());
            pending.serial = slot->GetItemData().serial;
            pending.count = slot->GetCount();
            SetPendingDiscard(pending);
            // When the password is not settled yet, the question is started and this click ends
            // here. Otherwise the context is set by hand and the registration is carried out at
            // once.
            if (GetTradePasswordState(true) != kPasswordSettled) {
                (void)CheckTradePassword(eTradePassword_MarketRegister);
                return true;
            }
            m_iPendingContext = eTradePassword_MarketRegister;
            _CarryOutPending();
            return true;
        }
        case eInventoryMenu_Restore:
            if (auto* restore = panel->GetDialogAs<ItemFixingDialog_cl>(67); M::IsOpen(restore))
                return restore->OnMoveItemIcon(slot, -1);
            return false;
        case eInventoryMenu_Unseal:
            if (auto* seal = panel->GetDialogAs<ItemSealingDialog_cl>(65); M::IsOpen(seal)) return seal->OnMoveItemIcon(slot, -1);
            return false;
        case eInventoryMenu_SoulStoneA:
        case eInventoryMenu_SoulStoneB:
            // Both entries make the same call and the entry number is not passed on.
            if (auto* soul = panel->GetDialogAs<SoulStoneManagementDialog_cl>(89)) return soul->OnMoveItemIcon(slot, -1);
            return false;
        case eInventoryMenu_OpenPackage: {
            // The type is tested again because the click carries just a number; a type outside the
            // list is refused.
            if (!M::In(M::kPackageList, type)) return false;
            SlotRef ref;
            if (FindSlotBySerial(slot->GetItemData().serial, ref)) (void)PackageRandomBoxDialog_cl::OpenOn(ref);
            return true;
        }
        case eInventoryMenu_Delete: return OnDeleteIcon(slotInPage, 0);
        case eInventoryMenu_LeagueInventory:
            if (auto* guild = panel->GetDialogAs<LeagueInventoryDialog_cl>(76); M::IsOpen(guild))
                return guild->OnMoveItemIcon(slot, -1);
            return false;
        case eInventoryMenu_RandomOption:
            if (auto* option = panel->GetDialogAs<RandomOptionChangeDlg_cl>(84)) return option->OnMoveItemIcon(slot, -1);
            return false;
        case eInventoryMenu_Help:
            CHelperManager::GetInstance().OpenHelpContents(static_cast<std::uint32_t>(slot->GetClassifyRow()->helpEntry));
            return true;
        default: return false;
    }
}
