/*
 * Sets up and tears down the minimap control, answers the calls its movie makes, and drives the
 * alarms beside the map. The movie loads in three parts, the map, the panel and the help alarm,
 * and OnLoadMovieValue binds each one as it arrives. Clicks and option changes mostly just set
 * members such as the visibility flags, the scale and the compass lock, which the next redraw
 * picks up. Alarm setters pass their values on to the movie, and several also keep them in
 * members. Help texts wait in a queue that a per-frame step shows one after another.
 */
#include "UI/Dialog/Map/MiniMapControl_cl.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CGameOption.h"
#include "Manager/CHelperManager.h"
#include "Manager/COptionBase.h"
#include "Manager/COptionManager.h"
#include "Manager/CQuestMgr.h"
#include "Manager/CWeeklyMissionManager.h"
#include "Scene/CWorldModeManager.h"
#include "Scene/SectorHandler.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Dialog/Events/CardMatchGameDialog_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/OptionDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Map/VUserInterfaceMapIconCache.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"

QM_REGISTER_INGAME_UI(MiniMapControl_cl);

namespace {

constexpr std::uint32_t kTextHelpAlarmSuffix = 49500;
constexpr std::uint32_t kTextDailyMissionButton = 49410;
constexpr std::uint32_t kTextDistrictAlarmWaiting = 60295;
constexpr std::uint32_t kTextDistrictAlarmType1 = 60298;
constexpr std::uint32_t kTextDistrictAlarmType2 = 60299;
constexpr int kQuestWindowIndex = 8;
constexpr int kWorldMapWindowIndex = 20;
constexpr int kWorldBossWindowIndex = 102;
constexpr int kQuestDailyMissionTab = 3;

}  // namespace

// Connects the movie's function names to the methods here. The letters follow the arguments a
// method reads: MinimapCheckClick has "nb" for a number and a flag. The table is static, so the
// returned span stays valid after the call.
std::span<const UICallbackEntry> MiniMapControl_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadMap", kRootValue),
        UILoadCallback("onLoadMinimap", kPanelValue),
        UILoadCallback("onLoadHelpAlarm", kHelpAlarmValue),
        UICallback<&MiniMapControl_cl::registerMiniMapView>("registerMiniMapView", "?n*"),
        UICallback<&MiniMapControl_cl::zoomMiniMapView>("zoomMiniMapView", "n"),
        UICallback<&MiniMapControl_cl::filterIgnored>("filterFlags", "?*"),
        UICallback<&MiniMapControl_cl::filterIgnored>("filterDiamonds", "?*"),
        UICallback<&MiniMapControl_cl::filterIgnored>("filterWaypoints", "?*"),
        UICallback<&MiniMapControl_cl::filterIgnored>("filterBluePlayers", "?*"),
        UICallback<&MiniMapControl_cl::filterIgnored>("filterRedPlayers", "?*"),
        UICallback<&MiniMapControl_cl::lockMiniMapCompass>("lockMiniMapCompass", "b"),
        UICallback<&MiniMapControl_cl::MinimapCheckClick>("MinimapCheckClick", "nb"),
        UICallback<&MiniMapControl_cl::MinimapScroll>("MinimapScroll", "n"),
        UICallback<&MiniMapControl_cl::onChanelMenuChange>("onChanelMenuChange", "n"),
        UICallback<&MiniMapControl_cl::MiniMapTotalMapButtonClick>("MiniMapTotalMapButtonClick", "*"),
        UICallback<&MiniMapControl_cl::onClickAlarm>("onClickAlarm", "*"),
        UICallback<&MiniMapControl_cl::onClickMinimapDailyMissionAlarm>("onClickMinimapDailyMissionAlarm", "*"),
        UICallback<&MiniMapControl_cl::onOverDistrictAlarm>("onOverDistrictAlarm", "*"),
        UICallback<&MiniMapControl_cl::onOutDistrictAlarm>("onOutDistrictAlarm", "*"),
        UICallback<&MiniMapControl_cl::onClickWeeklyMissionAlarm>("onClickWeeklyMissionAlarm", "n"),
        UICallback<&MiniMapControl_cl::onClickDistrictAlarm>("onClickDistrictAlarm", "*"),
        UICallback<&MiniMapControl_cl::onChangeViewOperation>("onChangeViewOperation", "b"),
    };
    return kTable;
}

MiniMapControl_cl::MiniMapControl_cl() { m_CategoryVisible.fill(1); }

// Repeats the clean-up of Destroy for a control that is deleted without it. After Destroy the
// callback flag is false and the option pointer no longer names this control, so nothing is undone
// twice.
MiniMapControl_cl::~MiniMapControl_cl() {
    _DestroyCaches();
    // Cleared only while it still points here, because another control may have registered itself
    // in the meantime.
    if (GetOptionNeighbours().miniMap == this) GetOptionNeighbours().miniMap = nullptr;
    if (m_bSectorCallbackRegistered && g_pSectorHandler) g_pSectorHandler->OnSectorEvent.DeregisterCallback(this);
}

// Brings the control back to its starting state, before any part of the movie is bound.
void MiniMapControl_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kRootValue);
    m_CategoryVisible.fill(1);
    m_iZoomStep = 0;
    m_fMapRect[0] = m_fMapRect[1] = 0.0f;
    m_fMapRect[2] = m_fMapRect[3] = 512.0f;
    m_fViewSize = 128.0f;
    m_MapToClip.SetIdentity();
    m_PlayerPositionMatrix.SetIdentity();
    m_fMapScale = 1.0f;
    m_bZoomed = false;
    // Marks the position as not shown yet, so _ShowPosition sends the first one it works out.
    m_iShownX = m_iShownY = 2147483647;
    m_bRedrawRequested = true;
    // Neither 0 nor 1, so SetChanelEnabled sends its first result whatever it is.
    m_iChanelEnabled = -1;
    m_bOptionsChanged = false;
    // A rotation option of 1 lets the map turn with the camera; any other value locks it.
    m_bCompassLocked = COptionManager::GetInstance().m_Game.miniMapRotation != 1;
    ClearHelpAlarm();
    GetOptionNeighbours().miniMap = this;
    // The flag prevents a second registration if Create runs again without Destroy, and tells
    // Destroy whether there is one to take back.
    if (g_pSectorHandler && !m_bSectorCallbackRegistered) {
        g_pSectorHandler->OnSectorEvent.RegisterCallback(this);
        m_bSectorCallbackRegistered = true;
    }
}

void MiniMapControl_cl::Destroy() {
    InGameWindow_cl::Destroy();
    if (m_bSectorCallbackRegistered && g_pSectorHandler) g_pSectorHandler->OnSectorEvent.DeregisterCallback(this);
    // Reset even when the sector handler is already gone, so that a later Create can register with
    // a new one.
    m_bSectorCallbackRegistered = false;
    if (GetOptionNeighbours().miniMap == this) GetOptionNeighbours().miniMap = nullptr;
}

void MiniMapControl_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    OnSectorEvent(data);
}

void MiniMapControl_cl::OnLoadMovieValue(const char* name) {
    if (!name) return;
    // Wrapped in a string_view so that the comparisons below look at the text and not at pointers.
    const std::string_view value(name);
    if (value == kRootValue)
        _BindMap();
    else if (value == kPanelValue)
        _BindPanel();
    else if (value == kHelpAlarmValue)
        _BindHelpAlarm();
}

// Fills in the filter box names, finds the position text field and sends the current filter state,
// so a reloaded panel shows the flags the control already holds.
void MiniMapControl_cl::_BindPanel() {
    static constexpr std::uint32_t kBoxTexts[] = {851, 852, 853, 855, 856};
    std::wstring texts[5];
    // Each name is cut to its first 79 characters.
    for (int i = 0; i < 5; ++i) texts[i] = GetUITextW(kBoxTexts[i]).substr(0, 79);
    InvokeMovieValue(kPanelValue, "SetCheckBoxName", {texts[0], texts[1], texts[2], texts[3], texts[4]});
    // Emptied first, so that a panel without this field leaves no handle from an earlier load and
    // _ShowPosition takes its other way.
    m_PositionText = Scaleform::GFx::Value();
    if (const Scaleform::GFx::Value* panel = FindMovieValue(kPanelValue)) panel->GetMember("positiontxt", &m_PositionText);
    _SendCheckBoxSelect();
}

// The order matches the box numbers in MinimapCheckClick. The quest box stands for six categories
// but is read from 11 and 12, which is enough after a click because a click sets all six alike.
void MiniMapControl_cl::_SendCheckBoxSelect() {
    const auto on = [this](int c) { return m_CategoryVisible[static_cast<std::size_t>(c)] != 0; };
    InvokeMovieValue(kPanelValue, "SetCheckBoxSelect", {on(1), on(2), on(11) && on(12), on(4), on(5)});
}

// Hides the district alarm and then takes the help alarm from the helpers still pending: with ids
// 7 and 9 waiting, it shows a count of 2 and the text of 7. Helpers that arrived before the movie
// are therefore not lost.
void MiniMapControl_cl::_BindHelpAlarm() {
    SetVisibleDistrictAlarm(false, false);
    InvokeMovieValue(kHelpAlarmValue, "SetDailyMissionBtnText", {GetUITextW(kTextDailyMissionButton)});
    const std::vector<std::uint32_t>& pending = CHelperManager::GetInstance().GetPendingHelpers();
    if (!pending.empty())
        SetHelpAlarm(true, static_cast<int>(pending.size()), pending.front());
    else
        SetHelpAlarm(false, 0, 0);
}

void MiniMapControl_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    // Has to come before the layers are emptied below, because the numbered clips are removed
    // through them.
    _DestroyCaches();
    m_Player = m_CameraDirection = m_Map = m_Compass = m_PositionText = Scaleform::GFx::Value();
    for (auto& layer : m_Layers) layer = Scaleform::GFx::Value();
    ClearAllCategories();
}

// Only the display of the panel changes. Update doesn't look at it, so the map and the timers go
// on while it is hidden.
void MiniMapControl_cl::SetVisible(bool visible) {
    VSmartPtr<VScaleformValue> panel = GetMovieValue(kPanelValue);
    if (panel && panel->IsDisplayObject()) panel->SetDisplayVisible(visible);
}

// While the card match game is open, the world map button and the alarm buttons do nothing; their
// handlers ask here first.
bool MiniMapControl_cl::_IsCardMatchOpen() const {
    const CardMatchGameDialog_cl* game = FindInGameDialog<CardMatchGameDialog_cl>();
    return game && game->IsOpen();
}

// ---- Options

void MiniMapControl_cl::SetRotationMode(bool locked) {
    m_bCompassLocked = locked;
    m_bRedrawRequested = true;
}

void MiniMapControl_cl::SetViewOperation(bool on) { InvokeMovieValue(kPanelValue, "SetViewOperation", {on}); }

// ---- Callbacks

ScaleformListenerResult_t* MiniMapControl_cl::registerMiniMapView(VOnExternalInterfaceCall* call) {
    int size = 0;
    if (!UIArgInRange(call, 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), size)) return nullptr;
    m_fViewSize = static_cast<float>(size) - 15.0f;
    return nullptr;
}

// The argument is a change and not a target: at step 2, a change of -5 gives -3, which is held at
// 0 and turns the zoomed state off. Any step from 1 up counts as zoomed.
ScaleformListenerResult_t* MiniMapControl_cl::zoomMiniMapView(VOnExternalInterfaceCall* call) {
    // Steps in or out, any number of them; the zoom stays within its five
    // steps (the sum is taken wide).
    int change = 0;
    if (!UIArgInRange(call, 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), change)) return nullptr;
    const long long step = static_cast<long long>(m_iZoomStep) + change;
    m_iZoomStep = static_cast<int>(std::clamp(step, 0LL, static_cast<long long>(kLastZoomStep)));
    m_bRedrawRequested = true;
    SetZoomed(m_iZoomStep >= 1);
    return nullptr;
}

// Shared by the five filter calls that have no effect here, so the movie still finds a handler for
// them.
ScaleformListenerResult_t* MiniMapControl_cl::filterIgnored(VOnExternalInterfaceCall* call) {
    (void)call;
    return nullptr;
}

ScaleformListenerResult_t* MiniMapControl_cl::lockMiniMapCompass(VOnExternalInterfaceCall* call) {
    m_bCompassLocked = UIArgBool(call, 0);
    m_bRedrawRequested = true;
    return nullptr;
}

// Box 2 switches the six quest categories together, and the others one category each; an unknown
// box changes nothing. No redraw is requested, since the flags are read when the lists are handed
// over and show with the next redraw.
ScaleformListenerResult_t* MiniMapControl_cl::MinimapCheckClick(VOnExternalInterfaceCall* call) {
    static constexpr int kQuestCategories[] = {11, 12, 17, 21, 22, 23};
    const std::uint8_t on = UIArgBool(call, 1) ? 1 : 0;
    switch (UIArgInt(call, 0)) {
    case 0: m_CategoryVisible[1] = on; break;
    case 1: m_CategoryVisible[2] = on; break;
    case 2:
        for (const int c : kQuestCategories) m_CategoryVisible[static_cast<std::size_t>(c)] = on;
        break;
    case 3: m_CategoryVisible[4] = on; break;
    case 4: m_CategoryVisible[5] = on; break;
    default: break;
    }
    return nullptr;
}

ScaleformListenerResult_t* MiniMapControl_cl::MinimapScroll(VOnExternalInterfaceCall* call) {
    // The scroll position (any whole number) sets the scale, held to 1..3.
    int position = 0;
    if (!UIArgInRange(call, 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), position))
        return nullptr;
    // Dividing by 50.0 keeps the fraction: position 25 gives 1.5 and 50 gives 2. Position 200
    // would give 5 and is held at 3, and a negative one is held at 1.
    m_fMapScale = std::clamp(static_cast<float>(position / 50.0 + 1.0), 1.0f, 3.0f);
    return nullptr;
}

ScaleformListenerResult_t* MiniMapControl_cl::MiniMapTotalMapButtonClick(VOnExternalInterfaceCall* call) {
    (void)call;
    if (_IsCardMatchOpen()) return nullptr;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWorldMapWindowIndex, nullptr);
    return nullptr;
}

// Needs the alarm clip to be loaded, unlike the other alarm buttons.
ScaleformListenerResult_t* MiniMapControl_cl::onClickAlarm(VOnExternalInterfaceCall* call) {
    (void)call;
    if (_IsCardMatchOpen() || !FindMovieValue(kHelpAlarmValue)) return nullptr;
    CHelperManager::GetInstance().OpenHelpContents(0);
    return nullptr;
}

ScaleformListenerResult_t* MiniMapControl_cl::onClickMinimapDailyMissionAlarm(VOnExternalInterfaceCall* call) {
    (void)call;
    if (_IsCardMatchOpen()) return nullptr;
    // The tab is chosen before the window opens, and also takes effect when the window is already
    // open.
    CQuestMgr::GetInstance().SetQuestTab(kQuestDailyMissionTab);
    InGamePanel_cl* panel = GetInGamePanel();
    QuillmarchUIBase_cl* quest = panel ? panel->GetDialog(kQuestWindowIndex) : nullptr;
    // Toggle would close a window that is open, so a second click leaves it as it is. The boss
    // window below is handled the same way.
    if (quest && !quest->IsVisible()) panel->Toggle(kQuestWindowIndex, nullptr);
    return nullptr;
}

ScaleformListenerResult_t* MiniMapControl_cl::onClickWeeklyMissionAlarm(VOnExternalInterfaceCall* call) {
    if (_IsCardMatchOpen()) return nullptr;
    CWeeklyMissionManager::GetInstance().RefreshDialog(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* MiniMapControl_cl::onClickDistrictAlarm(VOnExternalInterfaceCall* call) {
    (void)call;
    if (_IsCardMatchOpen()) return nullptr;
    InGamePanel_cl* panel = GetInGamePanel();
    QuillmarchUIBase_cl* boss = panel ? panel->GetDialog(kWorldBossWindowIndex) : nullptr;
    if (boss && !boss->IsVisible()) panel->Toggle(kWorldBossWindowIndex, nullptr);
    return nullptr;
}

// Replaces the alarm text with the current mode and its remaining time while the pointer is over
// it. The minutes are held at 1 or more, so the last part of a minute doesn't read as 0.
ScaleformListenerResult_t* MiniMapControl_cl::onOverDistrictAlarm(VOnExternalInterfaceCall* call) {
    (void)call;
    const CWorldModeManager& mode = CWorldModeManager::GetInstance();
    const int minutes = std::max(1, mode.GetRemainingMinutes());
    const std::wstring number = std::to_wstring(minutes);
    SetDistrictAlarm(FormatUITextW(static_cast<std::uint32_t>(mode.GetModeStateTextId()), {number.c_str()}));
    return nullptr;
}

// Puts the waiting text back only while the next event still lies ahead; otherwise the text from
// the hover stays.
ScaleformListenerResult_t* MiniMapControl_cl::onOutDistrictAlarm(VOnExternalInterfaceCall* call) {
    (void)call;
    const std::wstring waiting = GetUITextW(kTextDistrictAlarmWaiting);
    if (!waiting.empty() && CWorldModeManager::GetInstance().GetNextEventStart() > CWorldModeManager::Now())
        SetDistrictAlarm(waiting);
    return nullptr;
}

ScaleformListenerResult_t* MiniMapControl_cl::onChangeViewOperation(VOnExternalInterfaceCall* call) {
    const bool b = UIArgBool(call, 0);
    COptionManager& options = COptionManager::GetInstance();
    // The option is stored the other way round from the movie's flag: on is 0 and off is 1.
    options.m_Game.miniMapOperation = b ? 0 : 1;
    // An open option window shows the change in its game menu (and saves it
    // with its own apply); otherwise the option is saved at once.
    if (OptionDialog_cl* optionWindow = GetInGameUI<OptionDialog_cl>(); optionWindow && optionWindow->IsOpen()) {
        optionWindow->SelectedGameSettingDropdownMenu(32, b ? 0 : 1);
        return nullptr;
    }
    options.SaveOptionGroup(eOptionGroup_Game);
    m_bOptionsChanged = true;
    return nullptr;
}

// ---- Help alarm

void MiniMapControl_cl::SetHelpAlarm(bool shown, int count, std::uint32_t helpId) {
    m_bHelpAlarm = shown;
    m_iHelpAlarmCount = shown ? count : 0;
    InvokeMovieValue(kHelpAlarmValue, "HelpAlarmVisible", {shown});
    InvokeMovieValue(kHelpAlarmValue, "HelpTalkBoxVisible", {shown});
    if (!shown || count == 0) return;
    InvokeMovieValue(kHelpAlarmValue, "HelpAlarmCount", {count});
    m_bHelpShowing = true;
    m_fHelpElapsed = 0.0f;
    if (helpId != 0) {
        // Tested before the push, since afterwards the queue is no longer empty. If 7 arrives and
        // then 9, the text stays on 7 and 9 waits its turn.
        if (m_HelpQueue.empty()) SetHelpAlarmText(helpId);
        m_HelpQueue.push_back(helpId);
    } else if (!m_HelpQueue.empty()) {
        SetHelpAlarmText(m_HelpQueue.front());
    }
}

// Changes the number alone; the visibility, the queue and the timer stay as they are.
void MiniMapControl_cl::SetHelpAlarmCount(int count) {
    m_iHelpAlarmCount = count;
    InvokeMovieValue(kHelpAlarmValue, "HelpAlarmCount", {count});
}

void MiniMapControl_cl::SetHelpAlarmText(std::uint32_t helpId) {
    const CHelperManager::HelpEntry* entry = CHelperManager::GetInstance().FindHelper(helpId);
    // An unknown id leaves the previous text in place.
    if (!entry) return;
    const std::wstring text = GetUITextW(entry->titleText) + L" " + GetUITextW(kTextHelpAlarmSuffix);
    InvokeMovieValue(kHelpAlarmValue, "SetHelpAlarmText", {text});
}

// Resets the members without calling the movie, so Create can use it before anything has loaded.
void MiniMapControl_cl::ClearHelpAlarm() {
    m_bHelpAlarm = false;
    m_iHelpAlarmCount = 0;
    m_HelpQueue.clear();
    m_bHelpShowing = m_bHelpShowNext = false;
    m_fHelpElapsed = 0.0f;
    m_fHelpShowTime = kHelpShowSeconds;
}

// Runs each frame and alternates between showing a text and a short gap. With 7 and 9 queued, 7 is
// dropped and the box hidden once the show time is over; after kHelpGapSeconds, 9 is shown and the
// time starts again. When the queue runs empty, the stepping stops until the next SetHelpAlarm.
void MiniMapControl_cl::_StepHelpAlarm(float seconds) {
    if (!m_bHelpShowing) return;
    m_fHelpElapsed += seconds;
    if (m_fHelpElapsed >= m_fHelpShowTime) {
        if (!m_HelpQueue.empty()) m_HelpQueue.pop_front();
        m_bHelpShowNext = !m_HelpQueue.empty();
        if (!m_bHelpShowNext) m_bHelpShowing = false;
        m_fHelpElapsed = 0.0f;
        InvokeMovieValue(kHelpAlarmValue, "HelpTalkBoxVisible", {false});
        // The daily mission box goes away together with the help box, so it can close before its
        // own caller hides it.
        SetDailyMissionTalkBoxVisible(false);
    } else if (m_bHelpShowNext && m_fHelpElapsed >= kHelpGapSeconds) {
        m_bHelpShowNext = false;
        const std::size_t pending = CHelperManager::GetInstance().GetPendingHelpers().size();
        // Id 0 keeps the entry from being queued twice; SetHelpAlarm takes the text from the front
        // of the queue.
        if (pending != 0) SetHelpAlarm(true, static_cast<int>(pending), 0);
    }
}

// ---- Daily and weekly missions, raids

void MiniMapControl_cl::SetDailyMissionAlarmVisible(bool visible) {
    m_bDailyMissionAlarm = visible;
    // The function is called by name in the movie, so this spelling has to match the one used
    // there.
    InvokeMovieValue(kHelpAlarmValue, "DailyMissioinAlarmVisible", {visible});
}

void MiniMapControl_cl::SetDailyMissionTalkBoxVisible(bool visible) {
    m_bDailyMissionTalkBox = visible;
    InvokeMovieValue(kHelpAlarmValue, "DailyMissioinTalkBoxVisible", {visible, kTalkBoxNumber});
}

void MiniMapControl_cl::SetDailyMissionAlarmText(const std::wstring& text) {
    m_strDailyMissionText = text;
    InvokeMovieValue(kHelpAlarmValue, "SetDailyMissionAlarmText", {text});
}

void MiniMapControl_cl::SetDailyMissionEventVisible(bool visible) {
    m_bDailyMissionEvent = visible;
    InvokeMovieValue(kHelpAlarmValue, "DailyMissionEventVisible", {visible});
}

// Remembers the state per group before passing it on, so IsWeeklyMissionAlarmVisible can answer
// without asking the movie. The group id is sent as a double, the movie's number type.
void MiniMapControl_cl::SetVisibleWeeklyMissionAlarm(std::uint8_t groupId, bool visible, const std::wstring& name) {
    m_mapWeeklyAlarm[groupId] = visible;
    InvokeMovieValue(kHelpAlarmValue, "SetVisibleWeeklyMissionAlarm", {static_cast<double>(groupId), visible, name});
}

void MiniMapControl_cl::SetVisibleWeeklyMissionAlarmText(std::uint8_t groupId, bool visible) {
    m_mapWeeklyAlarmText[groupId] = visible;
    InvokeMovieValue(kHelpAlarmValue, "SetVisibleWeeklyMissionAlarmText", {static_cast<double>(groupId), visible});
}

// Texts and counts of the weekly alarm are passed on without being kept; only the two visibility
// flags can be read back.
void MiniMapControl_cl::SetWeeklyMissionAlarmText(std::uint8_t groupId, const std::wstring& text) {
    InvokeMovieValue(kHelpAlarmValue, "SetWeeklyMissionAlarmText", {static_cast<double>(groupId), text});
}

void MiniMapControl_cl::SetWeeklyMissionAlarmBtnText(std::uint8_t groupId, const std::wstring& text) {
    InvokeMovieValue(kHelpAlarmValue, "SetWeeklyMissionAlarmBtnText", {static_cast<double>(groupId), text});
}

void MiniMapControl_cl::SetWeeklyMissionAlarmCount(std::uint8_t groupId, int count) {
    InvokeMovieValue(kHelpAlarmValue, "SetWeeklyMissionAlarmCount",
                     {static_cast<double>(groupId), static_cast<double>(count)});
}

bool MiniMapControl_cl::IsWeeklyMissionAlarmVisible(std::uint8_t groupId) const {
    // Uses find and not the index operator, so a question about an unknown group gives false and
    // adds no entry.
    const auto it = m_mapWeeklyAlarm.find(groupId);
    return it != m_mapWeeklyAlarm.end() && it->second;
}

bool MiniMapControl_cl::IsWeeklyMissionAlarmTextVisible(std::uint8_t groupId) const {
    const auto it = m_mapWeeklyAlarmText.find(groupId);
    return it != m_mapWeeklyAlarmText.end() && it->second;
}

void MiniMapControl_cl::SetVisibleRaidAlarm(bool visible) {
    m_bRaidAlarm = visible;
    InvokeMovieValue(kHelpAlarmValue, "SetVisibleRaidAlarm", {visible});
}

void MiniMapControl_cl::SetVisibleRaidAlarmText(bool visible) {
    m_bRaidAlarmText = visible;
    InvokeMovieValue(kHelpAlarmValue, "SetVisibleRaidAlarmText", {visible});
}

void MiniMapControl_cl::SetRaidAlarmText(const std::wstring& text) {
    m_strRaidAlarmText = text;
    InvokeMovieValue(kHelpAlarmValue, "SetRaidAlarmText", {text});
}

// ---- District alarm and episode line

void MiniMapControl_cl::SetVisibleDistrictAlarm(bool visible, bool worldBoss) {
    m_bDistrictAlarm = visible;
    InvokeMovieValue(kHelpAlarmValue, "SetVisibleDistrictAlarm", {visible});
    InvokeMovieValue(kHelpAlarmValue, "OpenWorldBoss", {worldBoss});
    if (!visible || !worldBoss) return;
    const std::wstring waiting = GetUITextW(kTextDistrictAlarmWaiting);
    if (!waiting.empty()) SetDistrictAlarm(waiting);
}

void MiniMapControl_cl::SetDistrictAlarm(const std::wstring& text) {
    m_strDistrictAlarmText = text;
    InvokeMovieValue(kHelpAlarmValue, "SetDistrictAlarm", {text});
}

// Shows a message with two numbers in the alarm and repeats it in the chat. Types other than 1 and
// 2, and a text that is missing from the table, do nothing.
void MiniMapControl_cl::ShowDistrictAlarmMessage(int type, int a, int b) {
    std::uint32_t textId = 0;
    if (type == 1) textId = kTextDistrictAlarmType1;
    if (type == 2) textId = kTextDistrictAlarmType2;
    if (textId == 0 || GetUITextW(textId).empty()) return;
    // Kept in named strings because the formatter is given pointers into them.
    const std::wstring first = std::to_wstring(a), second = std::to_wstring(b);
    const std::wstring text = FormatUITextW(textId, {first.c_str(), second.c_str()});
    SetDistrictAlarm(text);
    if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>())
        chat->AddMessage(text, 0, nullptr, 7, 4, nullptr, L"", 0, L"");
}

// Builds the episode line for the panel: with label "Episode", id 4 and title "Harbor" it reads
// "Episode 4. Harbor". Kind 7 shows the name alone, without a category.
void MiniMapControl_cl::SetEpisode(const TB_MAZE_INFO* mazeRow) {
    constexpr std::uint32_t kEpisodeLabelText = 31048;
    std::wstring line, category;
    const int kind = g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentMazeKind()
                                             : WorldResourceHandler::kNoMazeKind;
    if (mazeRow && kind == 7) {
        line = GetUITextW(mazeRow->nameTextId);
    } else if (mazeRow && kind != 5 && kind != 11) {
        const std::wstring label = GetUITextW(kEpisodeLabelText);
        const std::wstring title = GetUITextW(mazeRow->nameTextId);
        if (!label.empty() && !title.empty())
            line = label + L" " + std::to_wstring(static_cast<unsigned>(mazeRow->elementId)) + L". " + title;
        category = GetItemCategoryTextW(mazeRow);
    }
    InvokeMovieValue(kPanelValue, "SetEpisode", {line, category});
}
