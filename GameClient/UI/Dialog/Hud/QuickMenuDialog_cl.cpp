/*
 * Feeds the quick-menu movie with captions, key names, counters and button visibility, and answers
 * those of its calls that are not menu or web clicks. Loading the movie leads through
 * OnLoadMovieValue to SetUpContents, which the Initialized state bit keeps from running twice;
 * MarkForRefresh makes Update clear that bit and run it again. Each frame Update first deals with
 * a web page opened by the click code, sharing the button number, the wait time and the shown flag
 * with it. Only after that does it poll the managers and send the counts that changed.
 */
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"

#include <cwchar>
#include <limits>

#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CAchievementManager.h"
#include "Manager/CBattlePassManager.h"
#include "Manager/CFeralogueMgr.h"
#include "Manager/COptionManager.h"
#include "Manager/CRouletteEventManager.h"
#include "Manager/CServerOptionManager.h"
#include "Manager/CUISoundManager.h"
#include "Manager/CWorldEventManager.h"
#include "System/CGameServerTimeManager.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/RowRules.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "Table/Rows/TB_WORLD_EVENT.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"
#include "Win32/Window.h"

QM_REGISTER_INGAME_UI(QuickMenuDialog_cl);

namespace {

// Member order of the counters.
constexpr int kCounterTypes[QuickMenuDialog_cl::kCounterCount] = {0, 3, 8, 23, 38, 34, 28, 59, 95};
// Types whose counts Create and Destroy reset; 28, 59 and 95 survive.
constexpr int kMovieResetTypes[] = {0, 3, 8, 23, 38, 34};

constexpr int kToolTipIndex = 108;
constexpr int kPartyAutoSearchIndex = 47;
constexpr int kKeyInfoIndex = 69;
// Added to a button's number to find its tooltip row: button 8 uses row 20008.
constexpr int kTooltipStringBase = 20000;
constexpr std::uint32_t kInventoryAlarmText = 20009;
constexpr std::uint32_t kMouseModeOffText = 49497;
constexpr std::uint32_t kMouseModeOnText = 49498;
constexpr int kWorldEventFeature = 6;

// The order is the argument order of the movie's SetQuickMenuText, not numeric order, so the ids
// must not be sorted.
constexpr std::uint32_t kMenuTexts[18] = {49400, 49401, 49402, 49403, 49404, 49408, 49409, 49405, 49406,
                                          29000, 3117,  49407, 31071, 16806, 60104, 47000, 49625, 22690};
constexpr std::uint32_t kWebButtonTexts[QuickMenuDialog_cl::kWebButtonCount] = {49450, 49452, 49454, 49456, 49458};
// "SetText": 0 stands for the fixed captions and the empty place.
struct QuickMenuCaption {
    // A non-null pointer wins over textId, even when it points to an empty string; nullptr selects
    // the text id.
    const wchar_t* fixed;
    std::uint32_t textId;
};
constexpr QuickMenuCaption kCaptions[13] = {{L"Alt", 0},   {nullptr, 49499}, {L"V", 0},         {nullptr, 45000},
                                            {nullptr, 49411}, {nullptr, 37546}, {nullptr, 2201},  {nullptr, 10014},
                                            {nullptr, 60600}, {nullptr, 61009}, {nullptr, 62010}, {L"", 0},
                                            {nullptr, 70014}};
// The key action shown at each of the 19 positions; -1 shows nothing.
constexpr int kKeyActions[QuickMenuDialog_cl::kKeyTextCount] = {44, 46, -1, 47, 48, 50, 55, 49, 51, 52,
                                                                 53, 58, 54, 56, 62, -1, 59, 60, 61};

// The server options the menu listens to.
constexpr int kListenedOptions[] = {0, 3, 4, 11, 13};

// All texts go out as the arguments of a single call, so their order carries the meaning. Without
// a movie root nothing is sent and nothing is remembered for later.
void InvokeTexts(const QuillmarchUIBase_cl& ui, const char* function, const std::wstring* texts, std::size_t count) {
    VSmartPtr<VScaleformValue> root = ui.GetRootValue();
    if (!root) return;
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (std::size_t i = 0; i < count; ++i) args->Add(texts[i].c_str());
    root->Invoke(function, args.GetPtr());
}

// Sets the "enabled" property of a member of the root, when it is an object.
void SetMemberEnabled(const QuillmarchUIBase_cl& ui, const char* member, bool enabled) {
    VSmartPtr<VScaleformValue> root = ui.GetRootValue();
    if (!root || !root->HasMember(member)) return;
    VSmartPtr<VScaleformValue> value = root->GetMemberValue(member);
    if (!value || !value->IsObject()) return;
    value->SetMember("enabled", enabled);
}

}  // namespace

std::span<const UICallbackEntry> QuickMenuDialog_cl::CallbackTable() {
    // The table is static because the returned span only refers to it and would dangle if it were
    // a local array.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadQuickMenu"),
        UICallback<&QuickMenuDialog_cl::onClickQuickMenu>("onClickQuickMenu", "n*"),
        UICallback<&QuickMenuDialog_cl::onClickWabBtn>("onClickWabBtn", "n*"),
        UICallback<&QuickMenuDialog_cl::onToggleUIQuickMenu>("ToggleUIQuickMenu", "*"),
        UICallback<&QuickMenuDialog_cl::onClickQuickMenuCashshop>("onClickQuickMenuCashshop", "*"),
        UICallback<&QuickMenuDialog_cl::onClickKeyInfoBtn>("onClickKeyInfoBtn", "*"),
        UICallback<&QuickMenuDialog_cl::onOverQuickMenu>("onOverQuickMenu", "n*"),
        UICallback<&QuickMenuDialog_cl::onOutQuickMenu>("onOutQuickMenu", "*"),
        UICallback<&QuickMenuDialog_cl::onClickEventBtn>("onClickEventBtn", "*"),
        UICallback<&QuickMenuDialog_cl::onEndBattleArenaAlarm>("onEndBattleArenaAlarm", "*"),
    };
    return kTable;
}

QuickMenuDialog_cl::QuickMenuDialog_cl() {
    // The quick menu starts from no attribute bits but its five conditions.
    m_dwAttribute = 0x10 | kToggleUIFlags;
    // Publishes this menu through the shared neighbours record; the destructor takes the pointer
    // out again.
    GetOptionNeighbours().quickMenu = this;
}

QuickMenuDialog_cl::~QuickMenuDialog_cl() {
    // Cleared only while it still points here, so that destroying an old menu does not wipe the
    // entry of a newer one.
    if (GetOptionNeighbours().quickMenu == this) GetOptionNeighbours().quickMenu = nullptr;
}

// ---- Life cycle

void QuickMenuDialog_cl::ResetMovieCounters() {
    // The counters are set to zero directly and the movie is not told, since this runs around its
    // creation and destruction. SetAlarmCount would call into it.
    for (int type : kMovieResetTypes)
        if (int* counter = CounterOf(type)) *counter = 0;
    m_strBattleArenaAlarm.clear();
}

void QuickMenuDialog_cl::Create() {
    InGameWindow_cl::Create();
    ResetMovieCounters();
}

void QuickMenuDialog_cl::Destroy() {
    InGameWindow_cl::Destroy();
    ResetMovieCounters();
}

void QuickMenuDialog_cl::OnLoad() {
    InGameWindow_cl::OnLoad();
    // These are the five options SetEnableContents has a case for. A new option needs an entry in
    // both places.
    for (int option : kListenedOptions) CServerOptionManager::GetInstance().AddDialogWatcher(option, kWindowIndex);
}

void QuickMenuDialog_cl::UnregisterCallbacks() {
    InGameWindow_cl::UnregisterCallbacks();
    // Clearing the Initialized bit makes the next movie load run SetUpContents again; otherwise
    // the new movie would stay without texts.
    m_uFlags |= UI_FLAG_UNLOADED;
    m_dwState &= ~eDialogState_Initialized;
}

void QuickMenuDialog_cl::ResetContents() {
    // -1 stands for no button. Zeroing the wait below also stops UpdateWebPageWait from later
    // reporting a page that belongs to the time before the reset.
    m_iWebButtonIndex = -1;
    m_bWebPageShown = false;
    m_fWebPageWait = 0.0f;
    CDebugLog::ShowLog(2, "QuickMenuDialog_cl::ResetContents>> no web button, no page shown");
}

void QuickMenuDialog_cl::OnLoadMovieValue(const char* name) {
    InGameWindow_cl::OnLoadMovieValue(name);
    InGamePanel_cl* panel = GetInGamePanel();
    // The tooltip pointer is fetched before the Initialized test, so it is renewed on each call
    // even when the contents are already set up. It stays null when the panel or the dialog is
    // missing.
    m_pToolTip = panel ? dynamic_cast<ToolTip_cl*>(panel->GetDialog(kToolTipIndex)) : nullptr;
    if (m_dwState & eDialogState_Initialized) return;
    SetUpContents();
}

void QuickMenuDialog_cl::SetUpContents() {
    SetQuickMenuTexts();
    CServerOptionManager& options = CServerOptionManager::GetInstance();
    // Only options that are 0 are sent; for the others the movie's own state is left as it is.
    for (int option : {0, 3, 4})
        if (options.GetOption(option) == 0) SetEnableContents(option, false);
    const CGeneral& general = CGeneral::GetInstance();
    SetHideButton(13, options.GetOption(11) != 0);
    SetHideButton(10, general.IsFeatureEnabled(0));
    SetHideButton(9, general.IsFeatureEnabled(1));
    SetHideButton(15, general.IsFeatureEnabled(2));
    SetOutMenuVisible(98, false);
    // Has to run before the Initialized bit is set: while the bit is clear SetMouseType ignores
    // its cache and sends the hint in any case.
    SetMouseType();
    m_dwState |= eDialogState_Initialized;
}

// ---- Texts

void QuickMenuDialog_cl::SetQuickMenuTexts() {
    InGamePanel_cl* panel = GetInGamePanel();
    // While the cursor mode is locked none of the texts are sent, the key names included.
    if (panel && panel->IsCursorModeLocked()) return;
    std::wstring texts[18];
    for (std::size_t i = 0; i < std::size(kMenuTexts); ++i) texts[i] = GetUITextW(kMenuTexts[i]);
    InvokeTexts(*this, "SetQuickMenuText", texts, std::size(kMenuTexts));
    SetQuickMenuKey();
    std::wstring web[kWebButtonCount];
    for (std::size_t i = 0; i < std::size(kWebButtonTexts); ++i) web[i] = GetUITextW(kWebButtonTexts[i]);
    InvokeTexts(*this, "SetWabBtnText", web, std::size(kWebButtonTexts));
    std::wstring captions[13];
    // Picks the fixed caption or looks up the text id, place by place; the empty entry is sent
    // too, so the captions after it keep their positions.
    for (std::size_t i = 0; i < std::size(kCaptions); ++i)
        captions[i] = kCaptions[i].fixed ? std::wstring(kCaptions[i].fixed) : GetUITextW(kCaptions[i].textId);
    InvokeTexts(*this, "SetText", captions, std::size(kCaptions));
}

void QuickMenuDialog_cl::SetQuickMenuKey() {
    std::wstring keys[kKeyTextCount];
    const COptionManager& options = COptionManager::GetInstance();
    // Positions with action -1 keep an empty string and are still sent. Leaving them out would
    // shift the later keys: place 2 is empty and place 3 shows action 47.
    for (int i = 0; i < kKeyTextCount; ++i)
        if (kKeyActions[i] >= 0) keys[i] = options.GetKeyText(kKeyActions[i]);
    InvokeTexts(*this, "SetQuickMenuKey", keys, kKeyTextCount);
}

void QuickMenuDialog_cl::SetMouseType() {
    InGamePanel_cl* panel = GetInGamePanel();
    // The cursor mode: true while the game (not the UI) has the cursor.
    const bool mode = panel ? panel->IsGameMode() : false;
    // Update calls this every frame, so after the set-up the movie is called only when the mode
    // has changed.
    if ((m_dwState & eDialogState_Initialized) && mode == m_bMouseModeCache) return;
    m_bMouseModeCache = mode;
    const std::wstring text = GetUITextW(mode ? kMouseModeOnText : kMouseModeOffText);
    // The movie receives the opposite of the mode: in game mode it gets false together with text
    // 49498.
    InvokeRoot("SetMouseType", {!mode, text.c_str()});
}

// Option numbers and button numbers are separate: option 3 controls button 14, option 11 button
// 13, and option 13 button 90. An option without a case is only logged.
void QuickMenuDialog_cl::SetEnableContents(int option, bool enable) {
    switch (option) {
    case 0: SetMemberEnabled(*this, "checkBtn", enable); break;
    case 3: SetHideButton(14, enable); break;
    case 4: SetMemberEnabled(*this, "CashShopBtn", enable); break;
    case 11: SetHideButton(13, enable); break;
    case 13: SetOutMenuVisible(90, enable); break;
    default: CDebugLog::ShowLog(2, "QuickMenuDialog_cl::SetEnableContents invalid index(%d)", option); break;
    }
}

void QuickMenuDialog_cl::SetOutMenuVisible(int button, bool visible) {
    InvokeRoot("SetOutMenuVisible", {static_cast<double>(button), visible});
}

// The flag means show, despite the method's name: true calls PopHideBtnIndex and false calls
// PushHideBtnIndex. SetUpContents can therefore pass a feature's enabled state directly.
void QuickMenuDialog_cl::SetHideButton(int button, bool show) {
    InvokeRoot(show ? "PopHideBtnIndex" : "PushHideBtnIndex", {static_cast<double>(button)});
}

// ---- Counters

int* QuickMenuDialog_cl::CounterOf(int type) {
    // The place of the type in kCounterTypes is also the place of its count: type 23 is at place 3
    // and yields m_aAlarmCount[3]. An unknown type yields null, which callers have to test.
    for (int i = 0; i < kCounterCount; ++i)
        if (kCounterTypes[i] == type) return &m_aAlarmCount[i];
    return nullptr;
}

const int* QuickMenuDialog_cl::CounterOf(int type) const {
    // Shares the search with the non-const version; that only reads, and the result is const again
    // for the caller.
    return const_cast<QuickMenuDialog_cl*>(this)->CounterOf(type);
}

int QuickMenuDialog_cl::GetAlarmCount(int type) const {
    const int* counter = CounterOf(type);
    return counter ? *counter : 0;
}

void QuickMenuDialog_cl::SetAlarmCount(int type, int count) {
    int* counter = CounterOf(type);
    // Types without a counter are ignored, and the movie is not called for them either.
    if (!counter) return;
    *counter = count;
    // Sent even when the count is unchanged, which is why the per-frame callers compare with
    // GetAlarmCount first.
    InvokeRoot("SetQuickMenuCount", {static_cast<double>(type), static_cast<double>(count)});
}

void QuickMenuDialog_cl::AddAlarmCount(int type) {
    int* counter = CounterOf(type);
    if (!counter) return;
    SetAlarmCount(type, *counter + 1);
}

void QuickMenuDialog_cl::ClearAlarmCount(int type) {
    if (CounterOf(type)) SetAlarmCount(type, 0);
}

void QuickMenuDialog_cl::SetInventoryAlarm(bool show) {
    std::wstring text;
    // The pending flag is used up here, so the text appears once per request. A call with false,
    // or without a pending request, sends an empty text; false leaves the request waiting.
    if (show && m_bInventoryAlarmPending) {
        text = GetUITextW(kInventoryAlarmText);
        m_bInventoryAlarmPending = false;
    }
    InvokeRoot("SetInventoryAlarm", {text.c_str()});
}

void QuickMenuDialog_cl::RefreshInventoryButton() {
    InGamePanel_cl* panel = GetInGamePanel();
    auto* inventory = panel ? dynamic_cast<InventoryDialog_cl*>(panel->GetDialog(InventoryDialog_cl::kWindowIndex)) : nullptr;
    // Only records that an alarm is due and does not call the movie. The text goes out with the
    // next SetInventoryAlarm(true), and finding no such item does not withdraw an earlier request.
    if (inventory && inventory->HasUsableKind114Item()) m_bInventoryAlarmPending = true;
}

void QuickMenuDialog_cl::SetBattleArenaAlarm(const wchar_t* text) {
    // The old text is dropped before the null test, so null serves to forget it without a movie
    // call. The argument must not point into this member, because it would be emptied before being
    // copied.
    m_strBattleArenaAlarm.clear();
    if (!text) return;
    m_strBattleArenaAlarm = text;
    InvokeRoot("SetBattleArenaAlarm", {m_strBattleArenaAlarm.c_str()});
}

// ---- Expanding and the toggle-UI switch

void QuickMenuDialog_cl::ExpandQuickMenu(bool expand) {
    // Without a movie neither the flag nor the cursor changes, so m_bExpanded does not run ahead
    // of what is shown.
    if (!GetRootValue()) return;
    InGamePanel_cl* panel = GetInGamePanel();
    if (expand && panel) {
        auto* search = dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(kPartyAutoSearchIndex));
        // Expanding is refused while window 47 is open; collapsing is still possible.
        if (search && search->IsOpen()) return;
    }
    // The movie call and the sound happen only on a change. The cursor handling below runs in any
    // case, so a repeated call can still correct the cursor mode.
    if (expand != m_bExpanded) {
        m_bExpanded = expand;
        InvokeRoot("ExpandQuickMenu", {expand});
        CUISoundManager::PlayButtonSound("Window_Normal", expand ? 2 : 3);
    }
    if (!panel) return;
    // An expanded menu needs the cursor, so game mode is left. A collapsed one gives it back, but
    // only when no flagged dialog is visible that still needs it.
    if (m_bExpanded && panel->IsGameMode())
        panel->ToggleCursorMode(false);
    else if (!m_bExpanded && panel->IsUIMode() && !panel->IsAnyFlaggedDialogVisible())
        panel->ToggleCursorMode(false);
}

void QuickMenuDialog_cl::CollapseInGameMode() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel && panel->IsGameMode()) ExpandQuickMenu(false);
}

void QuickMenuDialog_cl::SetQuickMenuToggleUI(bool on) {
    // The movie call and the attribute bits change only when the state does; other attribute bits
    // are kept.
    if (on == m_bToggleUIState) return;
    m_bToggleUIState = on;
    InvokeRoot("SetQuickMenuToggleUI", {on});
    if (on)
        m_dwAttribute |= kToggleUIFlags;
    else
        m_dwAttribute &= ~kToggleUIFlags;
}

// ---- The world-event button

void QuickMenuDialog_cl::RefreshWorldEventButton() {
    bool visible = false;
    if (const TB_WORLD_EVENT* row = CTableManager::FindWorldEvent(CWorldEventManager::GetInstance().GetCurrentEventId())) {
        const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
        // Without a valid server clock the time is 0. That is not later than a start of 0 or more,
        // so the button stays hidden.
        const std::int64_t now = clock.IsValid() ? clock.GetServerTime() : 0;
        const std::int64_t start = QmEventDateLocalTime(row->startDate);
        const std::int64_t end = QmEventDateLocalTime(row->endDate);
        // Both ends are excluded: with start 1000 and end 2000 the button shows from 1001 to 1999,
        // provided the feature is on.
        visible = CGeneral::GetInstance().IsFeatureEnabled(kWorldEventFeature) && start < now && now < end;
    }
    SetOutMenuVisible(94, visible);
}

// ---- Play

void QuickMenuDialog_cl::UpdateRouletteButton() {
    const CRouletteEventManager& roulette = CRouletteEventManager::GetInstance();
    const bool open = roulette.IsFirstEventOpen() || roulette.IsSecondEventOpen() || roulette.IsThirdEventOpen();
    // Called every frame, so the movie is only told when the state differs from the one last sent.
    if (open == m_bRouletteVisible) return;
    SetOutMenuVisible(95, open);
    m_bRouletteVisible = open;
}

void QuickMenuDialog_cl::UpdateRouletteCount() {
    const CRouletteEventManager& roulette = CRouletteEventManager::GetInstance();
    // The roulette counts only within its period, as the other two events'
    // own tests do.
    const bool roulettePlay = roulette.IsFirstEventOpen() && roulette.CanPlayRoulette();
    // The count is a yes or no: it is 1 whether one event or all three can be played.
    const int play = roulettePlay || roulette.CanPlaySecondEvent() || roulette.CanPlayThirdEvent() ? 1 : 0;
    if (play != GetAlarmCount(95)) SetAlarmCount(95, play);
}

void QuickMenuDialog_cl::InitialiseForPlay() {
    // Starting from the collapsed state, the pair sends the movie both transitions and leaves the
    // menu collapsed.
    ExpandQuickMenu(true);
    ExpandQuickMenu(false);
    const CServerOptionManager& options = CServerOptionManager::GetInstance();
    SetOutMenuVisible(90, options.GetOption(13) != 0 || options.GetOption(14) != 0);
    // Hidden at the start of play; RefreshWorldEventButton shows it when an event is running.
    SetOutMenuVisible(94, false);
    UpdateRouletteButton();
    CRouletteEventManager::GetInstance().UpdateDialog(0);
    UpdateRouletteCount();
    SetOutMenuVisible(104, CBattlePassManager::GetInstance().IsActive());
    SetInventoryAlarm(true);
}

// Only sets a flag, so several requests before the next Update cost one refresh, and a request
// made without a movie waits until there is one.
void QuickMenuDialog_cl::MarkForRefresh() { m_bRefreshPending = true; }

void QuickMenuDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    // A refresh asked for sets the texts, the buttons and the mouse hint
    // up again once the movie is there.
    if (m_bRefreshPending && GetRootValue()) {
        m_bRefreshPending = false;
        // The bit is cleared first so that SetMouseType, called within SetUpContents, sends the
        // hint again even though the mode has not changed.
        m_dwState &= ~eDialogState_Initialized;
        SetUpContents();
    }
    SetMouseType();
    // The frame the browser's window appeared (or the wait ran out) ends here.
    if (UpdateWebPageWait(seconds)) return;
    if (m_bWebPageShown) {
        HWND window = Vision::Video::GetWindow();
        // As long as the game window is minimised after button 0, each frame looks for the page
        // again and keeps the flag when it finds it. Once the page is gone the game window is
        // restored. If the player restored it already, only the flag is dropped.
        if (m_iWebButtonIndex == 0 && window && IsIconic(window)) {
            if (ActivateWebPage(kWebPageLocation)) return;
            ShowWindow(window, SW_SHOWNORMAL);
        }
        m_bWebPageShown = false;
        return;
    }
    // Counts are polled rather than pushed, so a change shows up on the next frame that gets this
    // far; the early returns above only postpone it.
    const int achievements = CAchievementManager::GetInstance().GetQuickMenuCount();
    if (achievements != GetAlarmCount(38)) SetAlarmCount(38, achievements);
    const int feralogue = CFeralogueMgr::GetInstance().CountCompletable();
    if (feralogue != GetAlarmCount(34)) SetAlarmCount(34, feralogue);
    // The flag is dropped after the call, so one request plays the effect once.
    if (m_bNetCafeEffectPending) {
        InvokeRoot("SetNetCafeBtnEffect");
        m_bNetCafeEffectPending = false;
    }
    UpdateRouletteButton();
    UpdateRouletteCount();
}

// ---- Movie calls without a click

ScaleformListenerResult_t* QuickMenuDialog_cl::onToggleUIQuickMenu(VOnExternalInterfaceCall*) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel && panel->IsCursorModeLocked()) return nullptr;
    ToggleExpand();
    return nullptr;
}

ScaleformListenerResult_t* QuickMenuDialog_cl::onClickKeyInfoBtn(VOnExternalInterfaceCall*) {
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kKeyInfoIndex, nullptr);
    return nullptr;
}

ScaleformListenerResult_t* QuickMenuDialog_cl::onOverQuickMenu(VOnExternalInterfaceCall* call) {
    if (!m_pToolTip) return nullptr;
    // The button's number picks its tooltip text above the base (a number
    // past the texts finds none).
    int n = 0;
    // The limits keep the sum with the base from overflowing or going negative before the unsigned
    // cast: -20000 gives 0, and 2147463647 gives 2147483647.
    if (!UIArgInRange(call, 0, -kTooltipStringBase, std::numeric_limits<int>::max() - kTooltipStringBase, n))
        return nullptr;
    if (const TB_TOOLTIP_STRING* row = CTableManager::FindTooltipString(static_cast<std::uint32_t>(n + kTooltipStringBase))) {
        m_pToolTip->ShowTextTooltipRecord(*row);
        // Set only when a text was really shown, so a button without a tooltip row leaves the
        // state untouched.
        m_dwState |= eDialogState_ToolTipShown;
    }
    return nullptr;
}

ScaleformListenerResult_t* QuickMenuDialog_cl::onOutQuickMenu(VOnExternalInterfaceCall*) {
    RemoveShownTooltip();
    return nullptr;
}

ScaleformListenerResult_t* QuickMenuDialog_cl::onClickEventBtn(VOnExternalInterfaceCall*) { return nullptr; }

ScaleformListenerResult_t* QuickMenuDialog_cl::onEndBattleArenaAlarm(VOnExternalInterfaceCall*) {
    // Null clears the stored text without calling the movie, which has just reported the end of
    // the alarm itself.
    SetBattleArenaAlarm(nullptr);
    return nullptr;
}
