/*
 * Runs the internet-cafe benefit window, which has a costume page with cart and preview, a card
 * page and a mission reward page. Create() turns the tables into catalogues, and
 * OnLoadMovieValue() sends fixed texts and category names as the parts of the movie arrive.
 * ChangeTab() then redraws a page from the stored category, page number and search text, and the
 * movie handlers change that state before they call the matching refresh. The costume and card
 * pages share one search text. A claimed cart is sent as one request and stays pending until the
 * items arrive or the window closes.
 */
#include "UI/Dialog/Events/NetCafeBenefitDialog_cl.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/IVTimer.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerTables.h"
#include "GamePlugin/GamePlugin.h"
#include "Table/Rows/ItemRules.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CItem.h"
#include "Manager/CNetCafeBenefitManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "System/CGameServerTimeManager.h"
#include "System/CKeyboardBuffer.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_PC_AKASHIC.h"
#include "Table/Rows/TB_PC_COSTUME.h"
#include "Table/Rows/TB_PC_REWARD_SYSTEM.h"
#include "Table/Rows/TB_PC_REWARD_SYSTEM_MONTH.h"
#include "Table/Rows/TB_SHOP_STRING.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/EngineInputCallbacks.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"


namespace {

// tb_Item service kind 3: an internet-cafe item, listed in the catalogue.
constexpr std::uint8_t kCatalogueKind = 3;
using Scaleform::GFx::Value;

// Longest search text kept, in wide characters. It limits both what is read from the movie call
// and what ApplySearchText() stores.
constexpr std::size_t kNetCafeSearchUnits = 255;
// Shortest search text that filters. Shorter input is refused, and an empty stored text means that
// the lists are shown unfiltered.
constexpr std::size_t kNetCafeMinSearch = 2;
// Below this age SelectCard() shows a card's alternative picture, if it has one: 14 gets it, 15
// does not.
constexpr int kNetCafeYoungAge = 15;
// Key of the mission whose reward ids are looked up in the month table before they are used as
// item ids.
constexpr std::uint32_t kMonthlyMission = 3;
// Bag in which RequestReceive() looks for enough free slots before it sends the cart.
constexpr std::uint32_t kNetCafeReceiveBag = 4;

// Null while the panel, its movie instance or the inner movie is absent. The refresh methods need
// it to create the arrays and objects they send, so they test it first.
Scaleform::GFx::Movie* NetCafePanelMovie() {
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}

// An unknown id gives an empty string, so callers need no null check.
std::wstring ShopText(std::uint32_t id) {
    const TB_SHOP_STRING* row = CTableManager::FindShopString(id);
    return row ? row->text : std::wstring();
}

// Null when the item has no script row. Icon path and display name come from that row, so the
// lists leave out items without one.
const TB_ITEM_SCRIPT* ScriptOf(const TB_ITEM& item) { return CTableManager::FindItemScript(item.scriptId); }

// Rounds up and never returns 0, so an empty list still has one page. With 8 per page, 0 and 8
// entries give 1 page, and 17 give 17 / 8 = 2 plus 1 for the remainder, which is 3.
int PagesOf(std::size_t count, std::size_t perPage) {
    if (count <= perPage) return 1;
    return static_cast<int>(count / perPage + (count % perPage ? 1 : 0));
}

// Gives 0 when there is no timer. RequestMissionInfo() reads a stored 0 as "nothing requested
// yet", so its waiting time does not apply then.
float EngineSeconds() {
    const IVTimer* timer = Vision::GetTimer();
    return timer ? timer->GetTime() : 0.0f;
}

// Year, month, day, hour and minute of a time in local time; 0 0 0 -1 -1
// when it cannot be converted.
std::array<int, 5> LocalParts(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return {0, 0, 0, -1, -1};
    // std::tm counts years from 1900 and months from 0, hence the two offsets.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

// Pads to two digits, so 7 becomes "07". Larger numbers keep all their digits: 125 stays "125".
std::wstring TwoDigits(int value) {
    wchar_t text[16] = {};
    std::swprintf(text, std::size(text), L"%02d", value);
    return text;
}

// Hands the date to the text as five separate strings, so the text itself decides their order and
// separators. The strings are named locals because the call takes raw pointers into them.
std::wstring PeriodText(std::uint32_t textId, std::int64_t seconds) {
    const std::array<int, 5> p = LocalParts(seconds);
    const std::wstring year = std::to_wstring(p[0]), month = std::to_wstring(p[1]), day = std::to_wstring(p[2]);
    const std::wstring hour = TwoDigits(p[3]), minute = TwoDigits(p[4]);
    return FormatUITextW(textId, {year.c_str(), month.c_str(), day.c_str(), hour.c_str(), minute.c_str()});
}

// The month (1-12) of the server date in local time; 0 while none is known.
int ServerMonth() {
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    // Without a valid server time the month is 0, and RefreshRewardPage() then leaves the monthly
    // reward ids untranslated.
    if (!clock.IsValid() || clock.GetServerTime() <= 0) return 0;
    return LocalParts(static_cast<std::int64_t>(clock.GetServerTime()))[1];
}

// Takes the handler as a template argument, so that the entry is a constant expression and the
// callback table can be constexpr.
template <auto Method>
constexpr UICallbackEntry NetCafeCall(const char* name, const char* args) {
    return UICallback<Method>(name, args);
}

}  // namespace

QM_REGISTER_INGAME_UI(NetCafeBenefitDialog_cl);

// Connects the names called by the movie to the handlers. The names are matched as text, so their
// spelling must stay as it is on both sides. Handlers entered with "n" read a number, those with
// "s" read a text, and those with "*" ignore their arguments. onOutNetCafeItem() serves two names,
// because leaving a costume and leaving a card need the same cleanup.
std::span<const UICallbackEntry> NetCafeBenefitDialog_cl::CallbackTable() {
    using D = NetCafeBenefitDialog_cl;
    // Static, because the returned span refers to this array after the function has ended.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadNetCafeMenu", kValueName),
        NetCafeCall<&D::onChangeNetCafeMenuTab>("onChangeNetCafeMenuTab", "n"),
        UILoadCallback("onLoadNetCafeCostume", kCostumeValue),
        NetCafeCall<&D::onChangeNetCafeCostumeCategory>("onChangeNetCafeCostumeCategory", "n"),
        NetCafeCall<&D::onOverNetCafeItem>("onOverNetCafeItem", "n"),
        NetCafeCall<&D::onOutNetCafeItem>("onOutNetCafeItem", "*"),
        NetCafeCall<&D::onClickNetCafeCostumeAddCart>("onClickNetCafeCostumeAddCart", "n"),
        NetCafeCall<&D::onClickNetCafePreviewItem>("onClickNetCafePreviewItem", "n"),
        NetCafeCall<&D::onClickNetCafeCostumePage>("onClickNetCafeCostumePage", "n"),
        NetCafeCall<&D::onClickRemoveNetCafeCart>("onClickRemoveNetCafeCart", "n"),
        NetCafeCall<&D::onClickNetCafeCostumeCartClear>("onClickNetCafeCostumeCartClear", "*"),
        NetCafeCall<&D::onSearchNetCafeCostume>("onSearchNetCafeCostume", "s"),
        NetCafeCall<&D::onClickNetCafePrevewReset>("onClickNetCafePrevewReset", "*"),
        NetCafeCall<&D::onClickNetCafeShowCostume>("onClickNetCafeShowCostume", "*"),
        NetCafeCall<&D::onClickNetCafeHideCostume>("onClickNetCafeHideCostume", "*"),
        NetCafeCall<&D::onOverNetCafeCostumePreviewArea>("onOverNetCafeCostumePreviewArea", "*"),
        NetCafeCall<&D::onOutNetCafeCostumePreviewArea>("onOutNetCafeCostumePreviewArea", "*"),
        NetCafeCall<&D::onClickReceiptCostume>("onClickReceiptCostume", "*"),
        UILoadCallback("onLoadNetCafeAkashic", kAkashicValue),
        NetCafeCall<&D::onChangeNetCafeAkashicCategory>("onChangeNetCafeAkashicCategory", "n"),
        NetCafeCall<&D::onOverNetCafeAkashic>("onOverNetCafeAkashic", "n"),
        NetCafeCall<&D::onOutNetCafeItem>("onOutNetCafeAkashic", "*"),
        NetCafeCall<&D::onClickNetCafeAkashic>("onClickNetCafeAkashic", "n"),
        NetCafeCall<&D::onClickNetCafeAkashicPage>("onClickNetCafeAkashicPage", "n"),
        NetCafeCall<&D::onSearchNetCafeAkashic>("onSearchNetCafeAkashic", "s"),
        UILoadCallback("onLoadNetCafeMission", kRewardValue),
        NetCafeCall<&D::onChangeNetCafeMissionCategory>("onChangeNetCafeMissionCategory", "n"),
        NetCafeCall<&D::onRefreshNetCafeMission>("onRefreshNetCafeMission", "*"),
    };
    return kTable;
}

namespace NetCafeWindow {
// The preview turns and lifts with the buttons and zooms with the wheel.
constexpr unsigned kMouseCallbacks = EngineInputCallbacks::kMouseButtons | EngineInputCallbacks::kMouseWheel;
}  // namespace NetCafeWindow

NetCafeBenefitDialog_cl::NetCafeBenefitDialog_cl() = default;

NetCafeBenefitDialog_cl::~NetCafeBenefitDialog_cl() {
    // The callbacks were registered with this object's pointer, so they must not outlive it.
    // Destroy() makes the same call; this one covers a window deleted without Destroy(). Mask and
    // flag must match those used in Create().
    EngineInputCallbacks::Deregister(this, NetCafeWindow::kMouseCallbacks, m_bMouseRegistered);
}

// The catalogues have to be built before the parts of the movie load, because OnLoadMovieValue()
// sends the category names from them.
void NetCafeBenefitDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kValueName);
    BuildCostumeCatalogue();
    BuildAkashicCatalogue();
    BuildRewardCatalogue();
    EngineInputCallbacks::Register(this, NetCafeWindow::kMouseCallbacks, m_bMouseRegistered);
}

// Undoes Create(): the catalogues are emptied, the mouse callbacks are given up and the preview is
// released.
void NetCafeBenefitDialog_cl::Destroy() {
    InGameWindow_cl::Destroy();
    ClearCatalogues();
    EngineInputCallbacks::Deregister(this, NetCafeWindow::kMouseCallbacks, m_bMouseRegistered);
    m_pPreview.reset();
}

// ---- Catalogues ------------------------------------------------------------------

void NetCafeBenefitDialog_cl::BuildCostumeCatalogue() {
    // Two structures are filled together: the categories in table order, and for each item class
    // an array of item lists indexed by the category's position in that order. Both are cleared
    // first, so that a rebuild does not mix old and new positions.
    m_CostumeCategories.clear();
    m_CostumeLists.clear();
    for (const TB_PC_COSTUME& row : CTableManager::GetTable<TB_PC_COSTUME>()) {
        const std::uint32_t category = row.category, itemId = row.itemId;
        // A category needs a shop string because that string is its label.
        // SendCostumeCategoryNames() applies the same test, which keeps label positions and list
        // positions equal.
        if (category == 0 || itemId == 0 || !CTableManager::FindShopString(category)) continue;
        auto at = std::find(m_CostumeCategories.begin(), m_CostumeCategories.end(), category);
        // The category takes its position before the item is checked. A category whose items are
        // all rejected below therefore still appears, with an empty list, and later categories
        // keep their index.
        if (at == m_CostumeCategories.end()) at = m_CostumeCategories.insert(m_CostumeCategories.end(), category);
        const TB_ITEM* item = CTableManager::FindItem(itemId);
        // Items of another service kind stay out of the catalogue even when the costume table
        // names them.
        if (!item || item->serviceKind != kCatalogueKind) continue;
        const std::uint8_t cls = item->itemClass;
        if (cls > kNoClass) continue;
        CostumeLists& lists = m_CostumeLists[cls];
        const auto index = at - m_CostumeCategories.begin();
        if (index >= kCostumeCategorySlots) continue;  // from the ninth on: listed, no items
        std::vector<std::uint32_t>& list = lists[static_cast<std::size_t>(index)];
        // An item that is repeated within the same class and category is listed once, at its first
        // position. The table order is kept.
        if (std::find(list.begin(), list.end(), itemId) == list.end()) list.push_back(itemId);
    }
}

void NetCafeBenefitDialog_cl::BuildAkashicCatalogue() {
    // The vector keeps the categories in order of first appearance, which is the index the movie
    // sends back. The map holds the name and the cards under the category id.
    m_AkashicCategories.clear();
    m_AkashicCatalogue.clear();
    for (const TB_PC_AKASHIC& row : CTableManager::GetTable<TB_PC_AKASHIC>()) {
        const std::uint32_t category = row.category, card = row.cardId;
        const TB_SHOP_STRING* name = category ? CTableManager::FindShopString(category) : nullptr;
        if (!name || card == 0) continue;
        if (std::find(m_AkashicCategories.begin(), m_AkashicCategories.end(), category) == m_AkashicCategories.end())
            m_AkashicCategories.push_back(category);
        // Creates the entry on the category's first row and finds it again on later ones. Id and
        // name are rewritten with the same values while the cards accumulate in table order.
        NetCafeCardCategory& entry = m_AkashicCatalogue[category];
        entry.id = category;
        entry.name = name->text;
        entry.cards.push_back(card);
    }
}

void NetCafeBenefitDialog_cl::BuildRewardCatalogue() {
    // Built like the card catalogue, except that a category holds one mission instead of a list.
    // Rows whose listed field is 0 are left out.
    m_RewardCategories.clear();
    m_RewardCatalogue.clear();
    for (const TB_PC_REWARD_SYSTEM& row : CTableManager::GetTable<TB_PC_REWARD_SYSTEM>()) {
        const std::uint32_t category = row.category;
        const TB_SHOP_STRING* name = category ? CTableManager::FindShopString(category) : nullptr;
        if (!name || row.listed == 0) continue;
        if (std::find(m_RewardCategories.begin(), m_RewardCategories.end(), category) == m_RewardCategories.end())
            m_RewardCategories.push_back(category);
        NetCafeMissionCategory& entry = m_RewardCatalogue[category];
        entry.id = category;
        entry.name = name->text;
        // A later row of the same category replaces the earlier mission: if keys 1 and 2 share a
        // category, the page shows key 2. The row is borrowed from the table manager and not owned
        // here.
        entry.mission = CTableManager::FindPCRewardSystem(row.key);
    }
}

void NetCafeBenefitDialog_cl::ClearCatalogues() {
    m_CostumeCategories.clear();
    m_CostumeLists.clear();
    m_AkashicCategories.clear();
    m_AkashicCatalogue.clear();
    m_RewardCategories.clear();
    m_RewardCatalogue.clear();
}

// Null for an unknown id. The result points into m_RewardCatalogue, so do not keep it across
// ClearCatalogues() or a rebuild.
const NetCafeMissionCategory* NetCafeBenefitDialog_cl::FindRewardCategory(std::uint32_t id) const {
    const auto it = m_RewardCatalogue.find(id);
    return it == m_RewardCatalogue.end() ? nullptr : &it->second;
}

// ---- Frame -----------------------------------------------------------------------

void NetCafeBenefitDialog_cl::OnLoadMovieValue(const char* name) {
    // Called with the name of a movie value that has loaded. The parts of the window load
    // separately, so each branch sends only what its own part needs.
    InGameWindow_cl::OnLoadMovieValue(name);
    if (InGamePanel_cl* panel = GetInGamePanel()) SetToolTip(panel->GetDialogAs<ToolTip_cl>(ToolTip_cl::kWindowIndex));
    // A null name is treated as an empty one, so the comparisons below need no null check.
    const std::string_view bound = name ? name : "";
    // Compares without regard to case. The lengths are compared first, which keeps std::equal from
    // reading past the end of the shorter constant.
    auto is = [&](const char* value) {
        return bound.size() == std::strlen(value) &&
               std::equal(bound.begin(), bound.end(), value, [](char a, char b) { return std::tolower(a) == std::tolower(b); });
    };
    if (is(kValueName)) {
        if (InGamePanel_cl* panel = GetInGamePanel())
            panel->InvokeRoot("RegisterBitmapResToDialog",
                              {static_cast<double>(kWindowIndex), "netcafe_preview", 372.0, 614.0});
        VSmartPtr<VScaleformValueArg> texts = new VScaleformValueArg();
        // The ids stand in the order of SetText's arguments and not in numeric order: 66032 comes
        // last. Sorting them would put texts in the wrong places.
        for (std::uint32_t id : {62000u, 66029u, 66030u, 66033u, 66034u, 66032u}) texts->Add(Value(GetUITextW(id)));
        if (VSmartPtr<VScaleformValue> root = GetRootValue()) root->Invoke("SetText", texts.GetPtr());
        InvokeRoot("SetNetCafeMenuTab", {GetUITextW(62001), ShopText(11010), ShopText(11020)});
    } else if (is(kCostumeValue)) {
        VSmartPtr<VScaleformValueArg> texts = new VScaleformValueArg();
        // Argument order again, with 62007 ahead of 62006.
        for (std::uint32_t id : {62002u, 62003u, 62004u, 62005u, 62007u, 62006u, 62008u}) texts->Add(Value(GetUITextW(id)));
        if (VSmartPtr<VScaleformValue> value = GetMovieValue(kCostumeValue)) value->Invoke("SetNetCafeCostumeText", texts.GetPtr());
        SendCostumeCategoryNames();
    } else if (is(kAkashicValue)) {
        SendAkashicCategoryNames();
    } else if (is(kRewardValue)) {
        SendMissionCategoryNames();
    }
}

void NetCafeBenefitDialog_cl::SendCostumeCategoryNames() {
    // The movie gets a fixed number of names, one for each category slot, and unused slots are
    // empty strings. With 3 categories and 8 slots it receives 3 names and 5 empty strings.
    // Categories beyond the slots are not sent.
    std::array<std::wstring, kCostumeCategorySlots> names;
    std::size_t filled = 0;
    for (std::uint32_t id : m_CostumeCategories) {
        if (filled == names.size()) break;
        if (id == 0 || !CTableManager::FindShopString(id)) continue;
        names[filled++] = ShopText(id);
    }
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (const std::wstring& name : names) args->Add(Value(name));
    if (VSmartPtr<VScaleformValue> value = GetMovieValue(kCostumeValue)) value->Invoke("SetCostumeCategory", args.GetPtr());
}

void NetCafeBenefitDialog_cl::SendAkashicCategoryNames() {
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    // Sent in the order of m_AkashicCategories, since the index the movie returns is used directly
    // on that vector.
    for (std::uint32_t id : m_AkashicCategories)
        if (const auto it = m_AkashicCatalogue.find(id); it != m_AkashicCatalogue.end()) args->Add(Value(it->second.name));
    if (VSmartPtr<VScaleformValue> value = GetMovieValue(kAkashicValue)) value->Invoke("SetAkashicCategory", args.GetPtr());
}

void NetCafeBenefitDialog_cl::SendMissionCategoryNames() {
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    // Same rule as for the cards: the order must be that of m_RewardCategories, because
    // RefreshRewardPage() uses the movie's index on it.
    for (std::uint32_t id : m_RewardCategories)
        if (const NetCafeMissionCategory* entry = FindRewardCategory(id)) args->Add(Value(entry->name));
    if (VSmartPtr<VScaleformValue> value = GetMovieValue(kRewardValue))
        value->Invoke("SetNetCafeMissionCategory", args.GetPtr());
}

// Stores the tab and redraws its page from the remembered category and page number. It does not
// test whether the tab really changed, so Open() and OnReceivedItemsMoved() also use it as a plain
// refresh. An unknown tab number is stored but draws nothing.
void NetCafeBenefitDialog_cl::ChangeTab(int tab) {
    m_iTab = tab;
    ++m_iTabChanges;
    switch (tab) {
    case kCostumeTab:
        // The button is set from m_bShowCostumes on each entry to the page, so it agrees with the
        // state after callers have reset that flag.
        InvokeMovieValue(kCostumeValue, "SetViewCostumeBtn", {m_bShowCostumes});
        RefreshCostumeList(m_iCostumeCategory, m_iCostumePage);
        RefreshCartList();
        break;
    case kAkashicTab: RefreshAkashicList(m_iAkashicCategory, m_iAkashicPage); break;
    case kRewardTab: RefreshRewardPage(m_iRewardCategory); break;
    default: break;
    }
}

void NetCafeBenefitDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // The tooltip is fetched once, on the first opening; the state bit records that this has been
    // done.
    if (!(m_dwState & eDialogState_Initialized)) {
        m_dwState |= eDialogState_Initialized;
        if (InGamePanel_cl* panel = GetInGamePanel()) SetToolTip(panel->GetDialogAs<ToolTip_cl>(ToolTip_cl::kWindowIndex));
    }
    const CMyPlayer* me = GetMyPlayer();
    // Read at each opening. Without a player the class is kNoClass, and RefreshCostumeList() then
    // shows an empty list.
    m_iCharacterClass = me ? me->GetClass() : kNoClass;
    m_sSearchText.clear();
    m_bReceivePending = false;
    m_fLastMissionRequest = 0.0f;
    // -1 means that no tab has been chosen yet, so there is no page to redraw. Otherwise the
    // window returns to the last tab, at its first page where the tab has pages.
    if (m_iTab != -1) {
        if (m_iTab == kCostumeTab) {
            m_iCostumePage = 0;
            m_bShowCostumes = true;
        } else if (m_iTab == kAkashicTab) {
            m_iAkashicPage = 0;
        }
        ChangeTab(m_iTab);
    }
    // The player stands still and the mouse drags turn the preview, not the
    // view, while the window is up.
    if (CMyPlayer* me = GetMyPlayer()) {
        me->SetUIInputLock(false, this);
        me->StopMoving();
    }
    if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) camera->SetEnableInput(false);
    OpenPreview();
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

// Ends what belongs to one showing: cart, tried-on costumes, search text and drag state. The tab
// and the selected categories are kept for the next opening.
void NetCafeBenefitDialog_cl::Close() {
    InGameWindow_cl::Close();
    RemoveShownTooltip();
    m_Cart.clear();
    m_TryOnList.clear();
    m_sSearchText.clear();
    // With the flag down, an answer that arrives after closing is ignored by
    // OnReceivedItemsMoved().
    m_bReceivePending = false;
    // Zero lifts the waiting time, so the first refresh after reopening is sent at once.
    m_fLastMissionRequest = 0.0f;
    m_bPointerOverPreview = false;
    m_bTurning = m_bLifting = false;
    // Gives back the camera input that Open() switched off. The two calls must stay paired, or the
    // player could not turn the view after closing the window.
    if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) camera->SetEnableInput(true);
    ClosePreview();
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

void NetCafeBenefitDialog_cl::ProcessToggleReservation() {
    InGameWindow_cl::ProcessToggleReservation();
    // Fills in the class if no player was available when it was last read. A class already known
    // is kept.
    if (m_iCharacterClass == kNoClass) {
        const CMyPlayer* me = GetMyPlayer();
        m_iCharacterClass = me ? me->GetClass() : kNoClass;
    }
    m_iCostumePage = 0;
    m_iAkashicPage = 0;
    m_bShowCostumes = true;
    // This path leads to the reward page whatever tab was used last. The page numbers reset above
    // take effect when the player changes to another tab.
    ChangeTab(kRewardTab);
}

// Closes through the panel's Toggle() and returns true. A closed window or a missing panel gives
// false and leaves everything as it was.
bool NetCafeBenefitDialog_cl::OnEscKey() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!IsOpen() || !panel) return false;
    panel->Toggle(kWindowIndex, nullptr);
    return true;
}

void NetCafeBenefitDialog_cl::ShowBox(int boxId) {
    // The box is a notice only: its callback is empty, and nothing here waits for the answer.
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowMessageBox(boxId, boxId, [](int) {});
}

// ---- Costume page ----------------------------------------------------------------

void NetCafeBenefitDialog_cl::RefreshCostumeList(int categoryIndex, int page) {
    // Works in two passes. The first collects all matching item ids, because the page count
    // depends on the filtered total; the second builds entries for the requested page alone.
    Scaleform::GFx::Movie* movie = NetCafePanelMovie();
    Value empty;
    if (movie) movie->CreateArray(&empty);
    // The old list is emptied first. A full list is sent later only if something matched, so this
    // call is what clears the page when nothing does.
    InvokeMovieValue(kCostumeValue, "SetCostumeItemList", {empty});
    if (!FindMovieValue(kCostumeValue) || !movie) return;
    m_iCostumePageCount = 1;
    std::vector<std::uint32_t> collected;
    // An unknown class or a category outside the slots leaves the collection empty, which ends as
    // one empty page. The range test also protects the array index below.
    if (m_iCharacterClass != kNoClass && categoryIndex >= 0 && categoryIndex < kCostumeCategorySlots) {
        const bool searching = m_sSearchText.size() >= kNetCafeMinSearch;
        // The player's own class comes first, then the class 0 list, which is added for any class.
        // On the pages the class's own costumes therefore precede the shared ones.
        for (int cls : {m_iCharacterClass, 0}) {
            const auto it = m_CostumeLists.find(static_cast<std::uint8_t>(cls));
            if (it == m_CostumeLists.end()) continue;
            for (std::uint32_t id : it->second[static_cast<std::size_t>(categoryIndex)]) {
                const TB_ITEM* item = CTableManager::FindItem(id);
                const TB_ITEM_SCRIPT* script = item ? ScriptOf(*item) : nullptr;
                if (!script) continue;
                // A plain substring search in the displayed name, so upper and lower case are
                // different letters.
                if (searching && script->markedText.find(m_sSearchText) == std::wstring::npos) continue;
                collected.push_back(id);
            }
        }
    }
    m_iCostumePageCount = PagesOf(collected.size(), kCostumesPerPage);
    // Pages count from 0. A page that no longer exists after filtering becomes the last one: page
    // 4 of a list that has shrunk to 2 pages becomes page 1.
    if (page >= m_iCostumePageCount) page = m_iCostumePageCount - 1;
    if (page < 0) page = 0;
    if (!collected.empty()) {
        Value list;
        movie->CreateArray(&list);
        std::uint32_t shown = 0;
        // Starts at the page's first item: page 2 with 8 per page would start at index 16. The
        // loop ends at the end of the list or when the page is full.
        for (std::size_t i = static_cast<std::size_t>(page) * kCostumesPerPage;
             i < collected.size() && shown < static_cast<std::uint32_t>(kCostumesPerPage); ++i) {
            const TB_ITEM* item = CTableManager::FindItem(collected[i]);
            const TB_ITEM_SCRIPT* script = item ? ScriptOf(*item) : nullptr;
            if (!script) continue;
            Value entry;
            movie->CreateObject(&entry);
            entry.SetMember("nId", Value(static_cast<double>(collected[i])));
            entry.SetMember("sIconPath", Value(script->iconName + L".png"));
            entry.SetMember("sItemName", Value(script->markedText));
            // Marks costumes the preview is wearing. This is separate from bEnabled, which tells
            // whether the costume can be taken.
            const bool selected = std::find(m_TryOnList.begin(), m_TryOnList.end(), collected[i]) != m_TryOnList.end();
            entry.SetMember("bSelected", Value(selected));
            entry.SetMember("bEnabled", Value(IsCostumeAvailable(collected[i])));
            list.SetElement(shown++, entry);
        }
        InvokeMovieValue(kCostumeValue, "SetCostumeItemList", {list});
    }
    InvokeMovieValue(kCostumeValue, "MakeCostumePageList", {m_iCostumePageCount});
    // Stores the corrected page and not the requested one, so the next refresh and the page
    // handler's comparison start from a page that exists.
    m_iCostumePage = page;
    InvokeMovieValue(kCostumeValue, "SetSelectCostumePage", {m_iCostumePage});
}

// Decides whether a costume is shown as enabled. It must have its table rows, the internet-cafe
// flag must be set, and the player must not already have the costume in the cart, on the body or
// in the inventory.
bool NetCafeBenefitDialog_cl::IsCostumeAvailable(std::uint32_t itemId) const {
    if (itemId == 0) return false;
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
    if (!classify || !CGeneral::GetInstance().m_bPCRoom) return false;
    if (std::find(m_Cart.begin(), m_Cart.end(), itemId) != m_Cart.end()) return false;
    if (const CMyPlayer* me = GetMyPlayer()) {
        // The classify row names the equip slot, so a single slot is checked instead of all worn
        // items.
        const CItem* worn = me->FindEquipItem(VGamePlugInSceneManager::GenerateCItemType(classify->equipSlot));
        if (worn && worn->IsValid() && worn->GetID() == itemId) return false;
    }
    InGamePanel_cl* panel = GetInGamePanel();
    const auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
    // Without an inventory dialog the item counts as not owned.
    return !(inventory && inventory->FindItemById(itemId));
}

void NetCafeBenefitDialog_cl::RefreshCartList() {
    // The cart is cleared in the movie before the new list is sent, so removed entries do not stay
    // visible.
    InvokeMovieValue(kCostumeValue, "ClearCostumeCart");
    Scaleform::GFx::Movie* movie = NetCafePanelMovie();
    if (movie) {
        Value list;
        movie->CreateArray(&list);
        std::uint32_t shown = 0;
        for (std::uint32_t id : m_Cart) {
            if (shown == kCartSize) break;
            const TB_ITEM* item = CTableManager::FindItem(id);
            const TB_ITEM_SCRIPT* script = item ? ScriptOf(*item) : nullptr;
            if (!script) continue;
            Value entry;
            movie->CreateObject(&entry);
            entry.SetMember("nId", Value(static_cast<double>(id)));
            entry.SetMember("sIconPath", Value(script->iconName + L".png"));
            list.SetElement(shown++, entry);
        }
        InvokeMovieValue(kCostumeValue, "SetCostumeCartList", {list});
    }
    // Sent even when there is no movie to build the list with. The claim button needs both a
    // filled cart and the internet-cafe flag.
    InvokeMovieValue(kCostumeValue, "SetCostumeReceiptEnabled", {!m_Cart.empty() && CGeneral::GetInstance().m_bPCRoom});
}

// Refuses item 0 and a full cart, and returns false without changing anything.
bool NetCafeBenefitDialog_cl::AddCartItem(std::uint32_t itemId) {
    if (itemId == 0 || m_Cart.size() >= kCartSize) return false;
    m_Cart.push_back(itemId);
    return true;
}

void NetCafeBenefitDialog_cl::RemoveCartItemAt(std::size_t index) {
    // An index past the end is ignored: with 3 items, index 5 changes nothing. The entries behind
    // the removed one move up by one.
    if (index < m_Cart.size()) m_Cart.erase(m_Cart.begin() + static_cast<std::ptrdiff_t>(index));
}

// Sends the whole cart as one request and returns true only if it was sent. While one is pending a
// further click does nothing, so the same cart is not requested twice.
bool NetCafeBenefitDialog_cl::RequestReceive() {
    if (m_bReceivePending || m_Cart.empty()) return false;
    InGamePanel_cl* panel = GetInGamePanel();
    // Asks for as many free slots as the cart has items, where -1 means that there is no room. The
    // check applies when the inventory dialog exists. On failure the cart is kept, so the player
    // can make room and click again.
    if (const auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
        inventory && inventory->FindEmptySlot(kNetCafeReceiveBag, static_cast<int>(m_Cart.size())) == -1) {
        ShowBox(kNoRoomBox);
        return false;
    }
    // The cart is not emptied here. That happens in OnReceivedItemsMoved(), once the items have
    // come.
    m_bReceivePending = true;
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_EVENT_NET_CAFE_ITEM_BUY(m_Cart);
    return true;
}

void NetCafeBenefitDialog_cl::OnReceivedItemsMoved() {
    // Item moves that do not answer a request from this window are ignored.
    if (!m_bReceivePending) return;
    m_bReceivePending = false;
    if (!IsOpen()) return;
    m_Cart.clear();
    // The redraw is needed because the received costumes are now in the inventory, so their
    // entries become disabled and the cart is empty.
    ChangeTab(m_iTab);
}

// Cuts long text to the limit and refuses short text. A refusal leaves the previous search in
// force: typing "a" after a search for "hat" keeps "hat".
bool NetCafeBenefitDialog_cl::ApplySearchText(std::wstring text) {
    if (text.size() > kNetCafeSearchUnits) text.resize(kNetCafeSearchUnits);
    if (text.size() < kNetCafeMinSearch) return false;
    m_sSearchText = std::move(text);
    return true;
}

// ---- Akashic page ----------------------------------------------------------------

void NetCafeBenefitDialog_cl::RefreshAkashicList(int categoryIndex, int page) {
    Scaleform::GFx::Movie* movie = NetCafePanelMovie();
    if (!FindMovieValue(kAkashicValue) || !movie) return;
    // Turns the movie's index into a category id. A negative or too large index gives 0, and the
    // method then returns before it changes the page state.
    const std::uint32_t id = categoryIndex >= 0 && static_cast<std::size_t>(categoryIndex) < m_AkashicCategories.size()
                                 ? m_AkashicCategories[static_cast<std::size_t>(categoryIndex)]
                                 : 0;
    if (id == 0) return;
    m_iAkashicPageCount = 1;
    Value list;
    movie->CreateArray(&list);
    if (const auto it = m_AkashicCatalogue.find(id); it != m_AkashicCatalogue.end()) {
        const std::vector<std::uint32_t>& cards = it->second.cards;
        m_iAkashicPageCount = PagesOf(cards.size(), kCardsPerPage);
        // Same correction as on the costume page, so a page number left over from a longer
        // category ends on the last page of this one.
        if (page >= m_iAkashicPageCount) page = m_iAkashicPageCount - 1;
        if (page < 0) page = 0;
        const bool searching = m_sSearchText.size() >= kNetCafeMinSearch;
        std::uint32_t shown = 0;
        for (std::size_t i = static_cast<std::size_t>(page) * kCardsPerPage;
             i < cards.size() && shown < static_cast<std::uint32_t>(kCardsPerPage); ++i) {
            const TB_AKASHIC_RECORDS* card = CTableManager::FindAkashicRecords(cards[i]);
            const std::wstring name = card ? GetUITextW(card->nameTextId) : std::wstring();
            // The name is empty when the card has no table row, so this test also guarantees that
            // card is not null in the lines below.
            if (name.empty() || (searching && name.find(m_sSearchText) == std::wstring::npos)) continue;
            Value entry;
            movie->CreateObject(&entry);
            entry.SetMember("nId", Value(static_cast<double>(cards[i])));
            entry.SetMember("sIconPath", Value(card->listImageName + L".png"));
            entry.SetMember("sItemName", Value(name));
            // Compared by card id, so the mark returns when the player leaves the page and comes
            // back.
            entry.SetMember("bSelected", Value(cards[i] == m_dwSelectedCard));
            list.SetElement(shown++, entry);
        }
    } else {
        // A category without a catalogue entry is drawn as an empty first page.
        page = 0;
    }
    InvokeMovieValue(kAkashicValue, "SetAkashicList", {list});
    InvokeMovieValue(kAkashicValue, "MakeAkashicPageList", {m_iAkashicPageCount});
    m_iAkashicPage = page;
    InvokeMovieValue(kAkashicValue, "SetSelectAkashicPage", {m_iAkashicPage});
}

// Moves the selection to another card and sends its details to the movie. An unknown card or the
// one already selected returns false and leaves the display as it is.
bool NetCafeBenefitDialog_cl::SelectCard(std::uint32_t cardId) {
    const TB_AKASHIC_RECORDS* card = cardId ? CTableManager::FindAkashicRecords(cardId) : nullptr;
    if (!card || cardId == m_dwSelectedCard) return false;
    // The previous card is unmarked first, because the mark is set for each card separately and
    // two cards would otherwise appear selected.
    if (m_dwSelectedCard != 0) {
        InvokeMovieValue(kAkashicValue, "ClearSelectCardInfo");
        InvokeMovieValue(kAkashicValue, "SetAkashicSelected", {static_cast<double>(m_dwSelectedCard), false});
        m_dwSelectedCard = 0;
    }
    m_dwSelectedCard = cardId;
    InvokeMovieValue(kAkashicValue, "SetAkashicSelected", {static_cast<double>(cardId), true});
    // The alternative picture needs a name longer than one character; an empty or one-character
    // name falls back to the normal picture.
    const bool young = CGeneral::GetInstance().m_iAge < kNetCafeYoungAge && card->youngImageName.size() > 1;
    const std::wstring picture = (young ? card->youngImageName : card->imageName) + L".png";
    InvokeMovieValue(kAkashicValue, "SetSelectAkashicInfo",
                     {picture, GetUITextW(card->nameTextId), static_cast<int>(card->rarity), static_cast<int>(card->rank),
                      card->hidden != 0});
    // The card's group and its effect's two texts (name, then description).
    InvokeMovieValue(kAkashicValue, "SetSelectAkashicOption",
                     {GetAkashicCardTypeGroup(card), UIManager::GetAkashicEffectNameW(card),
                      UIManager::GetAkashicEffectDescriptionW(card)});
    return true;
}

// ---- Reward page -----------------------------------------------------------------

NetCafeBenefitDialog_cl::MissionProgress NetCafeBenefitDialog_cl::GetMissionProgress(const TB_PC_REWARD_SYSTEM& row,
                                                                                     std::int32_t value) {
    // Turns a mission value into a text, the number of milestones reached and a percentage. The
    // percentage covers the step from the last milestone reached to the next one, not the whole
    // mission.
    MissionProgress out;
    // Missions 1 to 3 show their value as minutes and seconds: 3725 gives "62" and "05". Others
    // show the plain number.
    if (row.key >= 1 && row.key <= 3) {
        const std::wstring minutes = TwoDigits(value / 60), seconds = TwoDigits(value % 60);
        out.text = FormatUITextW(66021, {minutes.c_str(), seconds.c_str()});
    } else {
        out.text = std::to_wstring(value);
    }
    const auto& milestones = row.milestones;
    int positive = 0;
    std::size_t stop = std::size(milestones);
    // Stops at the first milestone that is unused or not yet reached, and a value equal to a
    // milestone counts as reached. This relies on ascending milestones with the unused zeros at
    // the end.
    for (std::size_t k = 0; k < std::size(milestones); ++k) {
        if (milestones[k] <= 0 || value < milestones[k]) {
            stop = k;
            break;
        }
        ++out.count;
    }
    for (std::int16_t m : milestones)
        if (m > 0) ++positive;
    // Must be tested before the next case: with no positive milestone, milestones[stop] is also 0
    // and the bar would show 100 percent.
    if (positive == 0) {
        out.percent = 0.0f;
    } else if (stop == std::size(milestones) || milestones[stop] <= 0) {
        // Every positive milestone is reached.
        out.percent = 100.0f;
    } else {
        // With milestones 60, 120 and 180 and a value of 90, the count is 1, low is 60 and high is
        // 120, so the bar stands at 30 / 60 = 50 percent. Before the first milestone the step
        // starts at 0.
        const float low = stop == 0 ? 0.0f : static_cast<float>(milestones[stop - 1]);
        const float high = static_cast<float>(milestones[stop]);
        out.percent = std::clamp((static_cast<float>(value) - low) / (high - low) * 100.0f, 0.0f, 100.0f);
    }
    return out;
}

void NetCafeBenefitDialog_cl::RefreshRewardPage(int index) {
    // Draws one mission in four parts: heading and period, reward list, progress bar and progress
    // text. It returns without touching the page if the movie, the category or the mission is
    // absent.
    Scaleform::GFx::Movie* movie = NetCafePanelMovie();
    if (!FindMovieValue(kRewardValue) || !movie) return;
    const std::uint32_t id = index >= 0 && static_cast<std::size_t>(index) < m_RewardCategories.size()
                                 ? m_RewardCategories[static_cast<std::size_t>(index)]
                                 : 0;
    const NetCafeMissionCategory* entry = id ? FindRewardCategory(id) : nullptr;
    if (!entry || !entry->mission) return;
    const TB_PC_REWARD_SYSTEM& row = *entry->mission;
    // Null while the manager has no record of this mission. The page is still drawn then, without
    // a period and with progress 0.
    const STNetCafeMission* record = CNetCafeBenefitManager::GetInstance().FindMission(row.key);
    const std::wstring heading = GetUITextW(row.key >= 1 && row.key <= 3 ? 66019 : 0);
    std::wstring start, end;
    if (record) {
        const auto startTime = static_cast<std::int64_t>(record->missionValueA);
        const auto endTime = static_cast<std::int64_t>(record->missionValueB);
        // A time of 0 or less counts as not set and leaves its text empty, instead of showing a
        // date from 1970.
        if (startTime > 0) start = PeriodText(66027, startTime);
        if (endTime > 0) end = PeriodText(66028, endTime);
    }
    InvokeMovieValue(kRewardValue, "SetMissionInfo", {heading, start, end, GetUITextW(row.missionText)});
    Value list;
    movie->CreateArray(&list);
    const auto& milestones = row.milestones;
    const auto& rewards = row.rewards;
    const int month = row.key == kMonthlyMission ? ServerMonth() : 0;
    std::uint32_t shown = 0;
    for (std::size_t d = 0; d < std::size(rewards); ++d) {
        // For the monthly mission this number is first tried as a key of the month table, using
        // its low 16 bits. In May, month 5, the item is monthItems[4]. If the month is unknown or
        // the key has no row, the number is used as an item id directly.
        std::uint32_t itemId = rewards[d];
        if (row.key == kMonthlyMission && month >= 1)
            if (const TB_PC_REWARD_SYSTEM_MONTH* months =
                    CTableManager::FindPCRewardSystemMonth(static_cast<std::uint16_t>(itemId & 0xFFFFu)))
                itemId = month <= 12 ? months->monthItems[month - 1] : 0;
        const TB_ITEM* item = itemId ? CTableManager::FindItem(itemId) : nullptr;
        const TB_ITEM_SCRIPT* script = item ? ScriptOf(*item) : nullptr;
        // Rewards and milestones are paired by position, so a reward whose milestone is unused is
        // skipped along with one that has no displayable item.
        if (!script || milestones[d] <= 0) continue;
        Value reward;
        movie->CreateObject(&reward);
        reward.SetMember("nId", Value(static_cast<double>(itemId)));
        reward.SetMember("sIconPath", Value(script->iconName + L".png"));
        reward.SetMember("nGrade", Value(static_cast<int>(item->grade)));
        const std::wstring count = std::to_wstring(milestones[d]);
        reward.SetMember("sCount", Value(FormatUITextW(66025, {count.c_str()})));
        // Entries are numbered by shown and not by d, so skipped positions leave no gaps in the
        // list.
        list.SetElement(shown++, reward);
    }
    InvokeMovieValue(kRewardValue, "SetMissionRewardInfo", {list});
    const MissionProgress progress =
        GetMissionProgress(row, record ? static_cast<std::int32_t>(record->missionValueC) : 0);
    InvokeMovieValue(kRewardValue, "SetMissionProgress",
                     {static_cast<double>(progress.percent), progress.count, progress.text});
}

// Limits how often the mission data can be requested. A refused call does not move the stored
// time, so repeated clicks do not lengthen the wait.
bool NetCafeBenefitDialog_cl::RequestMissionInfo() {
    const float now = EngineSeconds();
    if (m_fLastMissionRequest > 0.0f && now - m_fLastMissionRequest < kMissionRefreshSeconds) return false;
    m_fLastMissionRequest = now;
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_EVENT_NET_CAFE_MISSION_INFO();
    return true;
}

// ---- Movie calls -----------------------------------------------------------------

ScaleformListenerResult_t* NetCafeBenefitDialog_cl::onChangeNetCafeMenuTab(VOnExternalInterfaceCall* call) {
    const int tab = UIArgInt(call, 0);
    // Entering the costume or card page starts it afresh. The search text has to be cleared
    // because both pages filter by it, and a costume search would otherwise hide cards.
    if (tab == kCostumeTab) {
        m_iCostumePage = 0;
        m_bShowCostumes = true;
        m_sSearchText.clear();
    } else if (tab == kAkashicTab) {
        m_iAkashicPage = 0;
        m_sSearchText.clear();
    }
    ChangeTab(tab);
    return nullptr;
}

ScaleformListenerResult_t* NetCafeBenefitDialog_cl::onChangeNetCafeCostumeCategory(VOnExternalInterfaceCall* call) {
    // The handlers of a page ignore calls that arrive while another tab is active.
    if (m_iTab != kCostumeTab) return nullptr;
    m_iCostumeCategory = UIArgInt(call, 0);
    if (m_iCostumeCategory >= 0 && m_iCostumeCategory < kCostumeCategorySlots) {
        m_iCostumePage = 0;
        // A new category starts unfiltered at its first page.
        m_sSearchText.clear();
        RefreshCostumeList(m_iCostumeCategory, 0);
    }
    return nullptr;
}

ScaleformListenerResult_t* NetCafeBenefitDialog_cl::onOverNetCafeItem(VOnExternalInterfaceCall* call) {
    // Serves the costume list and the mission rewards, both of which send item ids.
    if (m_iTab != kCostumeTab && m_iTab != kRewardTab) return nullptr;
    const TB_ITEM* item = CTableManager::FindItem(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    if (!item) return nullptr;
    // Two bits are kept: the pointer is over an entry, and a tooltip was really shown. The second
    // is set only if there was a tooltip window to show it.
    m_dwState |= eDialogState_SlotHover;
    if (ToolTip_cl* tooltip = GetToolTip()) {
        tooltip->ShowItemTooltipByData(*item);
        m_dwState |= eDialogState_ToolTipShown;
    }
    return nullptr;
}

ScaleformListenerResult_t* NetCafeBenefitDialog_cl::onOutNetCafeItem(VOnExternalInterfaceCall*) {
    m_dwState &= ~static_cast<unsigned>(eDialogState_SlotHover);
    // The tooltip is removed only if this window has shown one.
    if (GetToolTip() && (m_dwState & eDialogState_ToolTipShown)) RemoveShownTooltip();
    return nullptr;
}

ScaleformListenerResult_t* NetCafeBenefitDialog_cl::onClickNetCafeCostumeAddCart(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    if (m_iTab != kCostumeTab || id <= 0) return nullptr;
    // Tested here as well as in AddCartItem(), so that the player gets a message instead of a
    // click without effect.
    if (m_Cart.size() >= kCartSize) {
        ShowBox(kCartFullBox);
        return nullptr;
    }
    AddCartItem(static_cast<std::uint32_t>(id));
    RefreshCartList();
    // The costume list is redrawn too, because a costume in the cart is shown as disabled.
    RefreshCostumeList(m_iCostumeCategory, m_iCostumePage);
    return nullptr;
}

ScaleformListenerResult_t* NetCafeBenefitDialog_cl::onClickNetCafePreviewItem(VOnExternalInterfaceCall* call) {
    // Trying on needs a preview character, so the click has no effect while there is none.
    if (m_iTab == kCostumeTab && GetPreviewCharacter()) TryOnItem(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    return nullptr;
}

ScaleformListenerResult_t* NetCafeBenefitDialog_cl::onClickNetCafeCostumePage(VOnExternalInterfaceCall* call) {
    const int page = UIArgInt(call, 0);
    // The upper limit is the page count from the last refresh. Clicking the current page is
    // ignored, which saves a redraw.
    if (m_iTab != kCostumeTab || page == m_iCostumePage || page < 0 || page >= m_iCostumePageCount) return nullptr;
    m_iCostumePage = page;
    RefreshCostumeList(m_iCostumeCategory, m_iCostumePage);
    return nullptr;
}

ScaleformListenerResult_t* NetCafeBenefitDialog_cl::onClickRemoveNetCafeCart(VOnExternalInterfaceCall* call) {
    const int index = UIArgInt(call, 0);
    if (m_iTab != kCostumeTab || index < 0 || index >= static_cast<int>(kCartSize)) return nullptr;
    RemoveCartItemAt(static_cast<std::size_t>(index));
    RefreshCartList();
    // Makes the removed costume selectable again, if nothing else disables it.
    RefreshCostumeList(m_iCostumeCategory, m_iCostumePage);
    return nullptr;
}

ScaleformListenerResult_t* NetCafeBenefitDialog_cl::onClickNetCafeCostumeCartClear(VOnExternalInterfaceCall*) {
    if (m_iTab != kCostumeTab) return nullptr;
    m_Cart.clear();
    RefreshCartList();
    RefreshCostumeList(m_iCostumeCategory, m_iCostumePage);
    return nullptr;
}

ScaleformListenerResult_t* NetCafeBenefitDialog_cl::onSearchNetCafeCostume(VOnExternalInterfaceCall* call) {
    // Text that is too short changes neither the filter nor the page.
    if (m_iTab != kCostumeTab || !ApplySearchText(UIArgText(call, 0, kNetCafeSearchUnits))) return nullptr;
    m_iCostumePage = 0;
    RefreshCostumeList(m_iCostumeCategory, 0);
    return nullptr;
}

ScaleformListenerResult_t* NetCafeBenefitDialog_cl::onClickNetCafePrevewReset(VOnExternalInterfaceCall*) {
    if (m_iTab != kCostumeTab) return nullptr;
    // A reset also brings hidden costumes back, and the button must be told because the player did
    // not press it.
    if (!m_bShowCostumes) {
        m_bShowCostumes = true;
        InvokeMovieValue(kCostumeValue, "SetViewCostumeBtn", {true});
    }
    m_TryOnList.clear();
    RefreshPreviewEquipment();
    // Redrawn to remove the selection marks, which come from the try-on list just cleared.
    RefreshCostumeList(m_iCostumeCategory, m_iCostumePage);
    return nullptr;
}

ScaleformListenerResult_t* NetCafeBenefitDialog_cl::onClickNetCafeShowCostume(VOnExternalInterfaceCall*) {
    // Does nothing if costumes are already visible, which avoids dressing the preview again. The
    // hide handler works the same way.
    if (m_iTab != kCostumeTab || m_bShowCostumes) return nullptr;
    m_bShowCostumes = true;
    RefreshPreviewEquipment();
    return nullptr;
}

ScaleformListenerResult_t* NetCafeBenefitDialog_cl::onClickNetCafeHideCostume(VOnExternalInterfaceCall*) {
    if (m_iTab != kCostumeTab || !m_bShowCostumes) return nullptr;
    m_bShowCostumes = false;
    RefreshPreviewEquipment();
    return nullptr;
}

ScaleformListenerResult_t* NetCafeBenefitDialog_cl::onOverNetCafeCostumePreviewArea(VOnExternalInterfaceCall*) {
    // The flag is raised only while a preview exists, but leaving the area lowers it in any case.
    if (m_pPreview) m_bPointerOverPreview = true;
    return nullptr;
}

ScaleformListenerResult_t* NetCafeBenefitDialog_cl::onOutNetCafeCostumePreviewArea(VOnExternalInterfaceCall*) {
    m_bPointerOverPreview = false;
    return nullptr;
}

ScaleformListenerResult_t* NetCafeBenefitDialog_cl::onClickReceiptCostume(VOnExternalInterfaceCall*) {
    // The result is not needed, since RequestReceive() shows the message about missing room
    // itself.
    if (m_iTab == kCostumeTab) RequestReceive();
    return nullptr;
}

ScaleformListenerResult_t* NetCafeBenefitDialog_cl::onChangeNetCafeAkashicCategory(VOnExternalInterfaceCall* call) {
    if (m_iTab != kAkashicTab) return nullptr;
    m_iAkashicCategory = UIArgInt(call, 0);
    if (m_iAkashicCategory >= 0) {
        m_iAkashicPage = 0;
        m_sSearchText.clear();
        RefreshAkashicList(m_iAkashicCategory, 0);
    }
    return nullptr;
}

ScaleformListenerResult_t* NetCafeBenefitDialog_cl::onOverNetCafeAkashic(VOnExternalInterfaceCall* call) {
    const auto cardId = static_cast<std::uint32_t>(UIArgInt(call, 0));
    if (!CTableManager::FindAkashicRecords(cardId)) return nullptr;
    if (m_iTab != kAkashicTab) {
        // A hover call can arrive after the player has left the card page; a tooltip still shown
        // is then taken down.
        RemoveShownTooltip();
        return nullptr;
    }
    // No card tooltip over a drag in progress.
    if (InGamePanel_cl* panel = GetInGamePanel(); panel && panel->IsDragging(true)) return nullptr;
    m_dwState |= eDialogState_SlotHover;
    if (ToolTip_cl* tooltip = GetToolTip()) {
        // A temporary card that only carries the id, since the tooltip takes a card object and a
        // catalogue entry has none.
        VUserInterfaceCard card;
        card.Init(kWindowIndex, 0, 0, cardId, 0);
        tooltip->ShowAkashicTooltip(card, nullptr, 0, 0);
        m_dwState |= eDialogState_ToolTipShown;
    }
    return nullptr;
}

ScaleformListenerResult_t* NetCafeBenefitDialog_cl::onClickNetCafeAkashic(VOnExternalInterfaceCall* call) {
    if (m_iTab == kAkashicTab) SelectCard(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    return nullptr;
}

ScaleformListenerResult_t* NetCafeBenefitDialog_cl::onClickNetCafeAkashicPage(VOnExternalInterfaceCall* call) {
    const int page = UIArgInt(call, 0);
    // Same rules as on the costume page: the current page and pages outside the last count are
    // ignored.
    if (m_iTab != kAkashicTab || page == m_iAkashicPage || page < 0 || page >= m_iAkashicPageCount) return nullptr;
    m_iAkashicPage = page;
    RefreshAkashicList(m_iAkashicCategory, m_iAkashicPage);
    return nullptr;
}

ScaleformListenerResult_t* NetCafeBenefitDialog_cl::onSearchNetCafeAkashic(VOnExternalInterfaceCall* call) {
    if (m_iTab != kAkashicTab || !ApplySearchText(UIArgText(call, 0, kNetCafeSearchUnits))) return nullptr;
    m_iAkashicPage = 0;
    RefreshAkashicList(m_iAkashicCategory, 0);
    return nullptr;
}

ScaleformListenerResult_t* NetCafeBenefitDialog_cl::onChangeNetCafeMissionCategory(VOnExternalInterfaceCall* call) {
    if (m_iTab != kRewardTab) return nullptr;
    int index = UIArgInt(call, 0);
    // An index past the end is replaced by the current one, which the next test treats as no
    // change. With 3 categories, index 7 therefore redraws nothing.
    if (index >= static_cast<int>(m_RewardCategories.size())) index = m_iRewardCategory;
    if (index >= 0 && index != m_iRewardCategory) {
        m_iRewardCategory = index;
        RefreshRewardPage(index);
    }
    return nullptr;
}

ScaleformListenerResult_t* NetCafeBenefitDialog_cl::onRefreshNetCafeMission(VOnExternalInterfaceCall*) {
    // Only sends the request, and RequestMissionInfo() may refuse it if the last one was too
    // recent. The page is not redrawn here.
    if (m_iTab == kRewardTab) RequestMissionInfo();
    return nullptr;
}
