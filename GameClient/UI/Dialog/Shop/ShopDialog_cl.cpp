// The NPC shop window's life cycle, its tab model built from tb_Shop, the
// fixed texts, the selection modes, the mileage refresh and the pad layout.
#include "UI/Dialog/Shop/ShopDialog_cl.h"

#include <algorithm>
#include <string>

#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CHelperManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "System/CGameServerTimeManager.h"
#include "System/General.h"
#include "System/ShopDateText.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SHOP_STRING.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include <cstdint>
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_COSTUMESET.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_SHOP.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UiMovie/VScaleformManager.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/VScaleformValue.h"

// Drives an NPC merchant's window from opening to closing, and turns the shop table into the tabs,
// sub-tabs and slots that the Scaleform movie shows. Open copies the NPC's id, row key and
// function parameters into members first, because the tab build, the repair buttons and the later
// sell and dismantle requests read them from there. BuildTabs then filters the table rows through
// an ordered rule list and places the repurchase tab after the item tabs. Movie callbacks change
// the current tab, filter or selection mode, and hand bag work to the inventory dialog. Close
// undoes what Open set on the NPC, the panel and the cursor.
QM_REGISTER_INGAME_UI(ShopDialog_cl);

namespace ShopWindow {

using Scaleform::GFx::Value;

constexpr std::size_t kTabNameUnits = 79;
// Rows under this sub-tab are left out for players younger than kAdultAge: at age 14 they are
// skipped, at 15 they are kept.
constexpr std::uint16_t kAdultSubTab = 5104;
constexpr int kAdultAge = 15;
// Positions passed to the in-game panel to fetch the bag, equipment and bank dialogs. GetDialogAs
// is given the matching dialog type each time, so index and type have to change together.
constexpr int kInventoryIndex = 0, kEquipmentIndex = 1, kBankIndex = 2;
constexpr int kShopHelp = 13;
constexpr int kFunction16ItemMode = 10;
// Cursor numbers for the bag modes. Cursor 0 is what leaving a mode sets. Close checks for both
// repair values, so a further repair cursor would have to be added to that test as well.
constexpr int kSellEachCursor = 5, kDismantleCursor = 1, kRepairCursor = 3, kSecondRepairCursor = 4;
constexpr int kSellEachLimit = ShopDialog_cl::kSellSelectLimit;
constexpr int kDismantleLimit = ShopDialog_cl::kDisassembleSelectLimit;

// The fixed texts of "SetShopText", in order; the third is 192 in a
// function-16 shop.
constexpr std::uint32_t kShopTexts[22] = {421, 137, 54,    316,   318,   1,     2,     36006, 23,    25,    47012,
                                          47011, 149, 150,   151,   152,   61106, 21204, 21205, 21201, 21202, 21203};
constexpr std::uint32_t kFunction16Text = 192;

// The shop row tests of the tab build, in order: the first that holds
// leaves the row out.
using BuildContext = ShopDialog_cl::ShopBuildContext;
// One reason to leave a shop row out; skip returns true to reject the row. The item pointer may be
// null until NoItem has run, so a rule that reads the item has to stand after it.
struct SkipRule {
    const char* name;
    bool (*skip)(const TB_SHOP& row, const TB_ITEM* item, const BuildContext& c);
};
bool NoItem(const TB_SHOP&, const TB_ITEM* item, const BuildContext&) { return item == nullptr; }
bool ClosedClass(const TB_SHOP&, const TB_ITEM* item, const BuildContext&) {
    // Only classes 1 to 10 are checked against the open character classes. Any other value, such
    // as 0, passes without a lookup.
    const int itemClass = item->itemClass;
    return itemClass >= 1 && itemClass <= 10 && !CGeneral::GetInstance().IsCharacterClassOpen(itemClass);
}
bool NotShown(const TB_SHOP& row, const TB_ITEM*, const BuildContext&) { return row.shown == 0; }
bool OtherShop(const TB_SHOP& row, const TB_ITEM*, const BuildContext& c) { return row.shopId != c.shopId; }
bool NotOwnCurrency(const TB_SHOP& row, const TB_ITEM*, const BuildContext& c) {
    // A function-16 shop keeps only rows with currency 6; in other shops this rule rejects
    // nothing.
    return c.function16 && row.currency != 6;
}
bool NotMileage(const TB_SHOP& row, const TB_ITEM*, const BuildContext& c) {
    const int kind = row.currency;
    // A function-20 shop keeps only currencies 8, 9 and 10, so a row with 7 or 11 is left out.
    // Other shops are unaffected.
    return c.function20 && (kind < 8 || kind > 10);
}
bool TooYoung(const TB_SHOP& row, const TB_ITEM*, const BuildContext& c) {
    return row.subTabId == kAdultSubTab && c.age < kAdultAge;
}
bool OutsideSale(const TB_SHOP& row, const TB_ITEM*, const BuildContext& c) {
    // Rows without a limited sale pass here, so their date texts are neither parsed nor logged.
    if (row.limitedSale == 0) return false;
    const std::int64_t start = ParseShopDateText(row.saleStart);
    // A result of 0 counts as an unreadable date and is logged, but the test goes on with the 0. A
    // bad start therefore no longer holds the row back, while a bad end leaves it out, since a
    // server time of 0 or more is never below 0.
    if (start == 0)
        CDebugLog::ShowLog(2, "Shop Item Limit Start Date(%s) error. Correct type => YYYY-MM-DD hh:mm:ss",
                           NarrowShopDateText(row.saleStart).c_str());
    const std::int64_t end = ParseShopDateText(row.saleEnd);
    if (end == 0)
        CDebugLog::ShowLog(2, "Shop Item Limit End Date(%s) error. Correct type => YYYY-MM-DD hh:mm:ss",
                           NarrowShopDateText(row.saleEnd).c_str());
    // The sale includes its start and excludes its end. With start 100 and end 200, times 100 and
    // 199 keep the row, while 99 and 200 leave it out.
    return !(start <= c.now && c.now < end);
}
// Order matters: NoItem must come first because ClosedClass reads the item without a null test.
// OutsideSale comes last, so dates are parsed and date errors logged only for rows that passed
// everything else.
constexpr SkipRule kSkipRules[] = {{"item", NoItem},           {"class", ClosedClass},    {"shown", NotShown},
                                   {"shop", OtherShop},        {"currency", NotOwnCurrency}, {"mileage", NotMileage},
                                   {"age", TooYoung},          {"sale", OutsideSale}};

// Pad rectangles of the window (movie pixels).
struct PadRect {
    float x, y, width, height;
};
constexpr PadRect kPadTab = {731, 237, 77, 46};
// Distance between the left edges of neighbouring tabs. Tab 2 starts at 731 + 2 * 80 = 891, and
// with a width of 77 there are 3 pixels between tabs.
constexpr float kPadTabStep = 80;
constexpr PadRect kPadSubTab = {733, 288, 80, 25};
// Sub-tabs are spaced the same way: sub-tab 1 starts at 733 + 84 = 817, 4 pixels after the first
// one ends at 813.
constexpr float kPadSubTabStep = 84;
constexpr PadRect kPadCheck = {734, 800, 16, 16};
constexpr PadRect kPadRepairs[3] = {{734, 827, 32, 32}, {769, 827, 32, 32}, {804, 827, 32, 32}};

std::wstring ShopText(int id, std::size_t units) {
    // A negative id is stopped before the cast, which would turn it into a huge unsigned key. It
    // gives an empty text, as does an id without a row.
    const TB_SHOP_STRING* row = id >= 0 ? CTableManager::FindShopString(static_cast<std::uint32_t>(id)) : nullptr;
    std::wstring text = row ? row->text : std::wstring();
    // Cuts by wchar_t units, not by visible characters; shorter texts stay as they are.
    if (text.size() > units) text.resize(units);
    return text;
}

float EngineNow() {
    const IVTimer* timer = Vision::GetTimer();
    // Without an engine timer the time is 0, which the mileage limiter also uses to mean that no
    // request has been made.
    return timer ? timer->GetTime() : 0.0f;
}

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

}  // namespace ShopWindow

std::span<const UICallbackEntry> ShopDialog_cl::CallbackTable() {
    using S = ShopDialog_cl;
    // Static storage keeps the returned span valid after the call. Each entry ties a callback name
    // to its handler, so a renamed handler can keep its string, while a changed string changes the
    // name being registered.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadShop"),
        UICallback<&S::onClickShopListBuy>("onClickShopListBuy", "n"),
        UICallback<&S::onChangeShopTab>("onChangeShopTab", "n"),
        UICallback<&S::onChangeShopSubTab>("onChangeShopSubTab", "n"),
        UICallback<&S::onClickShopPossible>("onClickShopPossible", "?"),
        UICallback<&S::onRepairAll>("onRepairAll", "*"),
        UICallback<&S::onRepairWear>("onRepairWear", "*"),
        UICallback<&S::onRepairEach>("onRepairEach", "*"),
        UICallback<&S::onSellEach>("onSellEach", "*"),
        UICallback<&S::onOutShopList>("onOutShopList", "*"),
        UICallback<&S::onOverShopList>("onOverShopList", "n"),
        UICallback<&S::onClickShopDisMode>("onClickShopDisMode", "*"),
        UICallback<&S::onClickShopConfirm>("onClickShopConfirm", "*"),
        UICallback<&S::onClickShopCancle>("onClickShopCancle", "*"),
        UICallback<&S::onClickAutoSelect>("onClickAutoSelect", "*"),
        UICallback<&S::onClickRefreshMileage>("onClickRefreshMileage", "*"),
        UICallback<&S::onOverShopMoneyIcon>("onOverShopMoneyIcon", "*"),
        UICallback<&S::onOutShopMoneyIcon>("onOutShopMoneyIcon", "*"),
    };
    return kTable;
}

// ---- Life cycle ---------------------------------------------------------------------

void ShopDialog_cl::Create() {
    InGameWindow_cl::Create();
    m_iCurrentTab = m_iCurrentSubTab = 0;
    for (ShopTab& tab : m_Tabs) tab = ShopTab{};
    m_Repurchase.clear();
    // Bit 2 makes Open ask the server for the repurchase list. Bit 1 is separate and is raised
    // only while BuildTabs fills the window.
    m_uShopFlags = 2;
}

void ShopDialog_cl::Destroy() {
    InGameWindow_cl::Destroy();
    m_uNpcRowKey = 0;
    for (ShopTab& tab : m_Tabs) tab = ShopTab{};
    m_iTabCount = 0;
    m_uShopFlags = 0;
    ClearRepurchaseList();
}

CNpc* ShopDialog_cl::FindNpc() const {
    // The window keeps the NPC's object id rather than a pointer and looks it up on each use. The
    // result can be null, so callers test it, as Close does.
    return CNpc::Find(m_uNpcObjectId);
}

const TB_NPC* ShopDialog_cl::_NpcRow() const {
    // Key 0 means that no NPC row is known, either because the NPC had none or because the window
    // was destroyed. Callers must handle null.
    return m_uNpcRowKey != 0 ? CTableManager::FindNpc(m_uNpcRowKey) : nullptr;
}

std::uint16_t ShopDialog_cl::_CustomerGroup() const {
    const TB_NPC* row = _NpcRow();
    // The group is the row's nameTextId, or 0 when there is no NPC row.
    return row ? row->nameTextId : 0;
}

InventoryDialog_cl* ShopDialog_cl::_Inventory() const {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<InventoryDialog_cl>(ShopWindow::kInventoryIndex) : nullptr;
}

void ShopDialog_cl::Open(void* openData) {
    namespace W = ShopWindow;
    QuillmarchDialogBase_cl::Open(openData);
    InGamePanel_cl* panel = GetInGamePanel();
    // The tooltip is fetched once; later openings skip this while the initialized bit is set.
    if (!(m_dwState & eDialogState_Initialized)) {
        if (panel) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
        m_dwState |= eDialogState_Initialized;
    }
    m_fLastMileageRequest = 0.0f;
    auto* npc = static_cast<CNpc*>(openData);
    if (!npc) return;  // nothing to sell without a merchant
    m_uNpcObjectId = npc->GetID();
    // An NPC without a table row is stored as key 0, which makes _NpcRow return null and so hides
    // the repair function.
    m_uNpcRowKey = npc->GetNpcRow() ? npc->GetNpcRow()->key : 0;
    npc->SetActiveFunction(kWindowIndex);
    m_iFunctionKind = npc->GetFunctionParam2();
    m_wShopId = npc->GetFunctionParam1();
    // These flags must be set before BuildTabs, which copies two of them into the filter context,
    // and before SetShopText, which picks a text by the first. They are assigned on every opening,
    // so a previous shop's kind does not linger.
    m_bFunction16 = m_iFunctionKind == 16;
    m_bFunction20 = m_iFunctionKind == 20;
    m_bFunction22 = m_iFunctionKind == 22;
    m_CurrencyShown[kCurrencyFlagOwnCurrency] = m_bFunction16;
    if (m_bFunction20) {
        // Stamping the time here makes the opening request count for the limiter, so a refresh
        // click right after opening is held back too.
        m_fLastMileageRequest = W::EngineNow();
        (void)W::Socket().send_eSUB_CMD_CHARACTER_CASH_MILEAGE();
    }
    InventoryDialog_cl* inventory = _Inventory();
    // The first flag is off in special shops, the second in function-20 and function-22 shops.
    InvokeRoot("SetModeBtnVisible", {!_IsSpecialShop(), !m_bFunction20 && !m_bFunction22});
    if ((m_uShopFlags & 2) && !_IsSpecialShop()) (void)W::Socket().send_eSUB_CMD_SHOP_REPURCHASER_LIST(m_uNpcObjectId);
    // InitSubTab has to follow BuildTabs, because it reads the current tab and the sub-tab ids
    // that BuildTabs has just reset and filled.
    BuildTabs();
    InitSubTab();
    SetRepair();
    if (inventory && panel) {
        // Toggle is called only on a closed bag, so a bag the player already has open is left
        // open.
        if (!inventory->IsOpen()) (void)panel->Toggle(W::kInventoryIndex, nullptr);
        inventory->ChangeTab(0);
    }
    if (m_bFunction16 && panel) panel->SetItemActionMode(W::kFunction16ItemMode);
    (void)CHelperManager::GetInstance().SetHelperDone(W::kShopHelp);
    // Starts every opening without a selection: normal cursor, mode 0, count 0 and no marks left
    // in the bag.
    ResetSelectMode();
    if (panel && panel->IsPadNavigationOn()) (void)BuildGamepadLayout(true);
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void ShopDialog_cl::Close() {
    namespace W = ShopWindow;
    QuillmarchDialogBase_cl::Close();
    m_fLastMileageRequest = 0.0f;
    InGamePanel_cl* panel = GetInGamePanel();
    _CloseBox();
    // Reverses the item action mode that Open set for a function-16 shop, then has the bag redraw
    // its slots without it.
    if (m_bFunction16 && panel) {
        panel->SetItemActionMode(0);
        if (InventoryDialog_cl* inventory = _Inventory()) inventory->RequestSlotRefresh(true);
    }
    // Only the sell and dismantle modes are recorded in m_iSelectMode. Repairing single items is
    // known by its cursor alone and is ended by the cursor test further down.
    if (m_iSelectMode == 1 || m_iSelectMode == 2) ResetSelectMode();
    // Pairs with SetActiveFunction in Open. The NPC may no longer be found by now, hence the test.
    if (CNpc* npc = FindNpc()) npc->ClearActiveFunction(kWindowIndex);
    RemoveShownTooltip();
    m_CurrencyShown.fill(false);
    VUserInterfaceHandler& input = UIManager::GetInstance().GetInputHandler();
    const int cursor = input.GetCurrentCursor();
    // A repair cursor the shop gave ends with the panel's whole cursor
    // action (the slots of the bag, bank, equipment and card book redrawn).
    if (cursor == W::kRepairCursor || cursor == W::kSecondRepairCursor) {
        if (panel) panel->CancelCursorAction();
        else (void)input.SetMouseCursorType(0, true);
    }
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

// ---- Tabs ---------------------------------------------------------------------------

void ShopDialog_cl::BuildTabs() {
    namespace W = ShopWindow;
    // Empties the tabs but keeps the array itself. An unused or repurchase tab has id -1, which
    // ShopText turns into an empty text.
    for (ShopTab& tab : m_Tabs) {
        tab.rows.clear();
        tab.tabId = -1;
        tab.subTabIds.clear();
    }
    m_iTabCount = 0;
    // Shop, flags, age and server time are captured once, so all rows of this build are judged
    // against the same moment and the same player.
    const ShopBuildContext context{m_wShopId, m_bFunction16, m_bFunction20, CGeneral::GetInstance().m_iAge,
                                  CGameServerTimeManager::GetInstance().GetServerTime()};
    VUserInterfaceShopSlot::Viewer viewer;
    if (LocalPlayer::Exists()) viewer = {LocalPlayer::GetLevel(), LocalPlayer::GetClass()};
    // Walks the whole shop table; rows of other shops drop out in the rules. Tabs and sub-tabs
    // appear in the order in which their first kept row is met.
    for (const TB_SHOP& row : CTableManager::GetTable<TB_SHOP>()) _AddShopRow(row, context, viewer);
    // The repurchase tab takes the index after the last item tab. Kept rows with tab ids 10, 11,
    // 10 give item tabs 0 and 1, repurchase tab 2 and a count of 3. With no kept row it is tab 0.
    // The array therefore needs one place more than kMaxItemTabs.
    m_iRepurchaseTab = m_iTabCount;
    m_Tabs[static_cast<std::size_t>(m_iRepurchaseTab)].rows.resize(kMaxRepurchaseEntries);
    ++m_iTabCount;

    m_uShopFlags |= 1;
    // The old selection may point past the rebuilt tabs, so it returns to the first tab and
    // sub-tab.
    m_iCurrentTab = 0;
    m_iCurrentSubTab = 0;
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) {
        VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
        for (int i = 0; i < m_iRepurchaseTab; ++i) {
            const TB_SHOP_STRING* name =
                CTableManager::FindShopString(static_cast<std::uint32_t>(m_Tabs[static_cast<std::size_t>(i)].tabId));
            // Arguments are positional, so a tab without a name still adds an undefined value to
            // keep the later ones in place. With three item tabs, arguments 0 to 2 are names and 3
            // is the repurchase flag.
            if (name) args->Add(W::ShopText(m_Tabs[static_cast<std::size_t>(i)].tabId, W::kTabNameUnits));
            else args->AddUndefined();
        }
        args->Add(Scaleform::GFx::Value(!_IsSpecialShop()));
        root->Invoke("InitTab", args.GetPtr());
    }
    SetShopText();
    // Bit 1 is dropped before RefreshList runs, so the list is refreshed with the build marked as
    // finished.
    m_uShopFlags &= ~1u;
    RefreshList();
}

void ShopDialog_cl::_AddShopRow(const TB_SHOP& row, const ShopBuildContext& context,
                                const VUserInterfaceShopSlot::Viewer& viewer) {
    namespace W = ShopWindow;
    const TB_ITEM* item = CTableManager::FindItem(row.itemId);
    for (const W::SkipRule& rule : W::kSkipRules)
        if (rule.skip(row, item, context)) return;
    // Searches only the tabs in use. When nothing matches, the iterator stands on the first free
    // entry, which becomes the new tab once the limit test has passed.
    auto tab = std::find_if(m_Tabs.begin(), m_Tabs.begin() + m_iTabCount,
                            [&](const ShopTab& t) { return t.tabId == row.tabId; });
    if (tab == m_Tabs.begin() + m_iTabCount) {
        // Stops at kMaxItemTabs so that the entry behind them stays free for the repurchase tab.
        // Rows of tabs already made are still accepted; only rows needing a further tab are logged
        // and dropped.
        if (m_iTabCount >= kMaxItemTabs) {
            CDebugLog::ShowLog(1, "ShopDialog_cl::BuildTabs>> shop %u: tab %u past %d tabs left out",
                               static_cast<unsigned>(m_wShopId), static_cast<unsigned>(row.tabId),
                               kMaxItemTabs);
            return;
        }
        tab->tabId = row.tabId;
        ++m_iTabCount;
    }
    const int subTab = row.subTabId;
    // A row with a known sub-tab is added even when the tab already holds kMaxSubTabs of them;
    // only a new id beyond the limit drops its row.
    if (std::find(tab->subTabIds.begin(), tab->subTabIds.end(), subTab) == tab->subTabIds.end()) {
        if (static_cast<int>(tab->subTabIds.size()) >= kMaxSubTabs) {
            CDebugLog::ShowLog(1, "ShopDialog_cl::BuildTabs>> shop %u: sub-tab %d past %d sub-tabs left out",
                               static_cast<unsigned>(m_wShopId), subTab, kMaxSubTabs);
            return;
        }
        tab->subTabIds.push_back(subTab);
    }
    // Grows in steps of at least 12 slots instead of leaving growth to push_back: the first row
    // reserves room for 12, and a full 12 grows to at least 24.
    if (tab->rows.size() == tab->rows.capacity()) tab->rows.reserve(tab->rows.size() + 12);
    VUserInterfaceShopSlot slot;
    (void)slot.Init(static_cast<int>(tab->rows.size()), row, viewer);
    // The slot was initialised with the row count before this append, so its index equals its
    // position in the tab, starting at 0.
    tab->rows.push_back(slot);
}

void ShopDialog_cl::InitSubTab() {
    namespace W = ShopWindow;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    // Outside an item tab the movie is still called, with an empty argument list instead of
    // sub-tab names.
    if (_OnItemTab() && m_iCurrentTab >= 0 && m_iCurrentTab < m_iTabCount) {
        const ShopTab& tab = m_Tabs[static_cast<std::size_t>(m_iCurrentTab)];
        for (int id : tab.subTabIds) args->Add(W::ShopText(id, W::kTabNameUnits));
        // The names are followed by one true per sub-tab, so three sub-tabs give six arguments:
        // three names, then three flags.
        for (std::size_t i = 0; i < tab.subTabIds.size(); ++i) args->Add(Scaleform::GFx::Value(true));
    }
    root->Invoke("InitSubTab", args.GetPtr());
}

void ShopDialog_cl::SetShopText() {
    namespace W = ShopWindow;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (std::size_t i = 0; i < std::size(W::kShopTexts); ++i)
        args->Add(GetUITextW(i == 2 && m_bFunction16 ? W::kFunction16Text : W::kShopTexts[i]));
    root->Invoke("SetShopText", args.GetPtr());
}

void ShopDialog_cl::SetRepair() {
    const TB_NPC* row = _NpcRow();
    // Without an NPC row the first flag is false. The pad layout uses the same test for its repair
    // rectangles, so both have to change together.
    InvokeRoot("SetRepair", {row && QmNpcRepairs(*row), false, true, true});
}

ScaleformListenerResult_t* ShopDialog_cl::onChangeShopTab(VOnExternalInterfaceCall* call) {
    int tab = UIArgInt(call, 0);
    // The movie sends a fixed number for the repurchase button, while the tab's real index depends
    // on how many item tabs were built. In a special shop this mapping is skipped and the number
    // is checked like any other tab.
    if (tab == kRepurchaseTabButton && !_IsSpecialShop()) tab = m_iRepurchaseTab;
    else if (tab < 0 || tab >= m_iRepurchaseTab) {
        CDebugLog::ShowLog(1, "ShopDialog_cl::onChangeShopTab>> tab %d names no tab", tab);
        return nullptr;
    }
    m_iCurrentTab = tab;
    _CloseBox();
    InitSubTab();
    RefreshList();
    return nullptr;
}

ScaleformListenerResult_t* ShopDialog_cl::onChangeShopSubTab(VOnExternalInterfaceCall* call) {
    // The bound is the current tab's own sub-tab count. It is 0 for the repurchase tab, which
    // never receives sub-tab ids, and for a current tab out of range.
    const int count =
        m_iCurrentTab >= 0 && m_iCurrentTab < m_iTabCount
            ? static_cast<int>(m_Tabs[static_cast<std::size_t>(m_iCurrentTab)].subTabIds.size())
            : 0;
    int subTab = 0;
    if (!UIArgIndex(call, 0, count, subTab)) return nullptr;
    m_iCurrentSubTab = subTab;
    RefreshList();
    return nullptr;
}

ScaleformListenerResult_t* ShopDialog_cl::onClickShopPossible(VOnExternalInterfaceCall* call) {
    // The argument may arrive as a boolean or as a number, so true or any non-zero number turns
    // the filter on.
    m_bUsableOnly = UIArgBool(call, 0) || UIArgInt(call, 0) != 0;
    RefreshList();
    return nullptr;
}

// ---- Selection modes ----------------------------------------------------------------

void ShopDialog_cl::SetSelectItemNum(int count, int limit) {
    // Both numbers are cut to 8 bits before being sent, so they must stay within 0 to 255; 256
    // would arrive as 0.
    InvokeRoot("SetSelectItemNum", {static_cast<double>(static_cast<std::uint8_t>(count)),
                                    static_cast<double>(static_cast<std::uint8_t>(limit))});
}

void ShopDialog_cl::_EnterSelectMode(int cursor, int limit, int mode) {
    InGamePanel_cl* panel = GetInGamePanel();
    // An item still being dragged is dropped first, because the drag and the selection cursor
    // would otherwise compete for the mouse.
    if (panel && panel->IsDragging(true)) panel->ClearDragIcon(true);
    (void)UIManager::GetInstance().GetInputHandler().SetMouseCursorType(cursor, true);
    m_iSelectCount = 0;
    SetSelectItemNum(0, limit);
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory || !panel) return;
    if (!inventory->IsOpen()) (void)panel->Toggle(ShopWindow::kInventoryIndex, nullptr);
    inventory->RequestSlotRefresh(true);
    // Set last, after the bag is known to exist. Mode 1 sells and 2 dismantles; confirm and Close
    // read these same numbers.
    m_iSelectMode = mode;
}

ScaleformListenerResult_t* ShopDialog_cl::onSellEach(VOnExternalInterfaceCall*) {
    _EnterSelectMode(ShopWindow::kSellEachCursor, ShopWindow::kSellEachLimit, 1);
    return nullptr;
}

ScaleformListenerResult_t* ShopDialog_cl::onClickShopDisMode(VOnExternalInterfaceCall*) {
    _EnterSelectMode(ShopWindow::kDismantleCursor, ShopWindow::kDismantleLimit, 2);
    return nullptr;
}

ScaleformListenerResult_t* ShopDialog_cl::onRepairEach(VOnExternalInterfaceCall*) {
    (void)UIManager::GetInstance().GetInputHandler().SetMouseCursorType(ShopWindow::kRepairCursor, true);
    InventoryDialog_cl* inventory = _Inventory();
    InGamePanel_cl* panel = GetInGamePanel();
    if (!inventory || !panel) return nullptr;
    // The bag, bank and equipment slots are refreshed after the cursor change, since the repair
    // cursor concerns all three. m_iSelectMode is left alone here.
    inventory->RequestSlotRefresh(true);
    auto* bank = panel->GetDialogAs<BankDialog_cl>(ShopWindow::kBankIndex);
    if (!bank) return nullptr;
    bank->RequestSlotRefresh(1);
    if (auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(ShopWindow::kEquipmentIndex))
        equipment->RefreshSlotModes();
    return nullptr;
}

ScaleformListenerResult_t* ShopDialog_cl::onClickShopConfirm(VOnExternalInterfaceCall*) {
    InventoryDialog_cl* inventory = _Inventory();
    // Confirming hands the marked items to the bag together with the NPC's id and does not end the
    // mode here. Without a mode or without a bag, confirm acts like cancel.
    if (m_iSelectMode == 1 && inventory)
        inventory->SellSelectedItems(m_uNpcObjectId, m_bFunction16 ? 1 : 0);
    else if (m_iSelectMode == 2 && inventory)
        inventory->DisassembleSelectedItems(m_uNpcObjectId);
    else
        ResetSelectMode();
    return nullptr;
}

ScaleformListenerResult_t* ShopDialog_cl::onClickShopCancle(VOnExternalInterfaceCall*) {
    ResetSelectMode();
    return nullptr;
}

ScaleformListenerResult_t* ShopDialog_cl::onClickAutoSelect(VOnExternalInterfaceCall* call) {
    // Acts only on exactly four arguments: a number cut to 8 bits, then three flags that are
    // passed on in the same order.
    if (!call || call->m_iArgCount != 4) return nullptr;
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory) return nullptr;
    inventory->SelectItemsForShop(static_cast<std::uint8_t>(UIArgInt(call, 0)), UIArgBool(call, 1), UIArgBool(call, 2),
                                  UIArgBool(call, 3));
    return nullptr;
}

void ShopDialog_cl::ResetSelectMode() {
    (void)UIManager::GetInstance().GetInputHandler().SetMouseCursorType(0, true);
    // Mode and count are cleared before the bag is looked up, so they are reset even when no bag
    // dialog exists.
    m_iSelectMode = 0;
    m_iSelectCount = 0;
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory) return;
    inventory->ClearSelectionMarks();
    inventory->RequestSlotRefresh(true);
    InGamePanel_cl* panel = GetInGamePanel();
    if (auto* equipment = panel ? panel->GetDialogAs<EquipmentDialog_cl>(ShopWindow::kEquipmentIndex) : nullptr) {
        equipment->RefreshSlotModes();
        InvokeRoot("SetButtonToggle", {false});
    }
}

// ---- Mileage -----------------------------------------------------------------------

ScaleformListenerResult_t* ShopDialog_cl::onClickRefreshMileage(VOnExternalInterfaceCall*) {
    const float now = ShopWindow::EngineNow();
    // A stored time of 0 means no request since opening, so the first click passes. Afterwards a
    // click is ignored until kMileageInterval has gone by; exactly at the interval it passes.
    if (m_fLastMileageRequest > 0.0f && now - m_fLastMileageRequest < kMileageInterval) return nullptr;
    m_fLastMileageRequest = now;
    (void)ShopWindow::Socket().send_eSUB_CMD_CHARACTER_CASH_MILEAGE();
    return nullptr;
}

// ---- Pad layout ---------------------------------------------------------------------

bool ShopDialog_cl::BuildGamepadLayout(bool withButtons) {
    namespace W = ShopWindow;
    VScaleformGamePadManager& pad = VScaleformGamePadManager::GetInstance();
    // Each group is emptied before it is filled, so a repeated call replaces the rectangles
    // instead of adding them twice. Group 1 holds tabs, 2 the current tab's sub-tabs, 5 the check
    // box and repair buttons.
    pad.RemoveButtons("Shop", 1);
    for (int i = 0; i < m_iTabCount; ++i)
        pad.AddButton("Shop", 1, 0, W::kPadTab.x + W::kPadTabStep * static_cast<float>(i), W::kPadTab.y,
                      W::kPadTab.width, W::kPadTab.height);
    pad.RemoveButtons("Shop", 2);
    if (m_iCurrentTab >= 0 && m_iCurrentTab < m_iTabCount) {
        const ShopTab& tab = m_Tabs[static_cast<std::size_t>(m_iCurrentTab)];
        for (std::size_t j = 0; j < tab.subTabIds.size(); ++j)
            pad.AddButton("Shop", 2, 0, W::kPadSubTab.x + W::kPadSubTabStep * static_cast<float>(j), W::kPadSubTab.y,
                          W::kPadSubTab.width, W::kPadSubTab.height);
    }
    // With false, group 5 keeps whatever an earlier call put there; only the tab and sub-tab
    // groups are rebuilt.
    if (withButtons) {
        pad.RemoveButtons("Shop", 5);
        pad.AddButton("Shop", 5, 0, W::kPadCheck.x, W::kPadCheck.y, W::kPadCheck.width, W::kPadCheck.height);
        if (const TB_NPC* row = _NpcRow(); row && QmNpcRepairs(*row))
            for (const W::PadRect& r : W::kPadRepairs) pad.AddButton("Shop", 5, 0, r.x, r.y, r.width, r.height);
    }
    return true;
}
