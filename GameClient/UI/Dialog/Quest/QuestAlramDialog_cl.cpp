/*
 * Keeps the quest alarm panel in step with the quest and daily mission managers and drives its
 * movie. Pinned entries are raw pointers in a map keyed by episode id, and one further temporary
 * entry stands outside that map for an episode whose alarm is not registered; the dialog owns both
 * kinds. A throttled scene callback fills the panel once the player's world is known, then
 * refreshes distances and arrows. Clicks on the add and close buttons only send requests to the
 * server, so entries change when the Add, Update, Remove or Refresh methods are called. Entries
 * share the dialog's navigator, whose graph is built on load.
 */
#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"

#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/CDailyMissionMgr.h"
#include "Manager/CQuestMgr.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/SceneInterface.h"
#include "Scene/SceneManager.h"
#include "Scene/SectorHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DAILY_MISSION.h"
#include "Table/Rows/TB_EVENT_CONDITION.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"
#include "Table/Rows/TB_QUEST_SCRIPT.h"
#include "UI/Dialog/Map/CMapDataManager.h"
#include "UI/Dialog/Quest/QuestAlram.h"
#include "UI/Dialog/Quest/QuestDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformManager.h"

QM_REGISTER_INGAME_UI(QuestAlramDialog_cl);

namespace {

// These match the values of QuestAlram::CurrentWorldType; any other value leaves the panel
// unfilled.
constexpr int kQuestAlramDistrict = 0;
constexpr int kQuestAlramMaze = 1;
// The level gap from which a sub quest counts as outdated.
constexpr int kQuestAlramOutdatedLevels = 7;

// Without an engine timer the time reads as 0.
float QuestAlramNow() { return Vision::GetTimer() ? Vision::GetTimer()->GetTime() : 0.0f; }

bool QuestAlramInActivePlayScene() {
    const SceneManager& scenes = SceneManager::GetInstance();
    const SceneInterface* current = scenes.GetCurrentScene();
    return current && current->IsActivated() && scenes.IsCurrentScene("PlayScene");
}

CQMSocket& QuestAlramSocket() { return CPacketParser::GetInstance().GetSocket(); }

// The first condition of the episode (in its order) that is not done.
const QuestConditionState* QuestAlramFirstOpen(const QuestEpisodeState& episode) {
    // The count is capped at the array's size, so a larger conditionCount cannot index past the
    // conditions.
    const std::uint32_t count = std::min<std::uint32_t>(episode.conditionCount, QuestEpisodeState::kMaxConditions);
    for (std::uint32_t i = 0; i < count; ++i) {
        // An empty slot is skipped rather than taken as open, so null is returned both when every
        // condition is done and when there are none.
        const QuestConditionState* condition = episode.conditions[i].get();
        if (condition && condition->state != QuestConditionState::kDone) return condition;
    }
    return nullptr;
}

}  // namespace

std::span<const UICallbackEntry> QuestAlramDialog_cl::CallbackTable() {
    using D = QuestAlramDialog_cl;
    // The table has static storage, so the returned span stays valid after the call.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadQuestAlarm"),
        UICallback<&D::onClickQuestCloseAlarmBtn>("onClickQuestCloseAlarmBtn", "n"),
        UICallback<&D::onClickQuestAddAlramBtn>("onClickQuestAddAlramBtn", "nn"),
        UICallback<&D::onReleaseTempAlram>("onReleaseTempAlram", "*"),
        UICallback<&D::onClickQuestAlram>("onClickQuestAlram", "n"),
        UICallback<&D::onClickMissionCloseAlarmBtn>("onClickMissionCloseAlarmBtn", "n"),
        UICallback<&D::onMouseOverQuestAlramItemIcon>("onMouseOverQuestAlramItemIcon", "*"),
        UICallback<&D::onMouseOutQuestAlramItemIcon>("onMouseOutQuestAlramItemIcon", "*"),
    };
    return kTable;
}

QuestAlramDialog_cl::QuestAlramDialog_cl() = default;

QuestAlramDialog_cl::~QuestAlramDialog_cl() {
    // The callbacks go first, so the engine no longer holds a pointer to this object once its
    // entries are deleted. Destroy does the same work, and repeating it is harmless to the entries
    // because _DeleteAll leaves an empty map and a null pointer.
    Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(this);
    Vision::Callbacks().OnAfterSceneLoaded.DeregisterCallback(this);
    _DeleteAll();
}

// ---- Life cycle -----------------------------------------------------------------------

void QuestAlramDialog_cl::OnLoadMovieValue(const char*) {
    // The tooltip belongs to the in-game panel. If there is no panel yet, none is set here, which
    // is why the icon hover handler tests for null.
    if (InGamePanel_cl* panel = GetInGamePanel()) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
}

void QuestAlramDialog_cl::Create() {
    InGameWindow_cl::Create();
    VisCallbackManager_cl& callbacks = Vision::Callbacks();
    // The IsRegistered tests keep a second Create from registering the same handler twice.
    if (!callbacks.OnUpdateSceneBegin.IsRegistered(this)) callbacks.OnUpdateSceneBegin.RegisterCallback(this);
    if (!callbacks.OnAfterSceneLoaded.IsRegistered(this)) callbacks.OnAfterSceneLoaded.RegisterCallback(this);
}

void QuestAlramDialog_cl::Destroy() {
    InGameWindow_cl::Destroy();
    Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(this);
    Vision::Callbacks().OnAfterSceneLoaded.DeregisterCallback(this);
    _DeleteAll();
}

void QuestAlramDialog_cl::OnLoad() {
    InGameWindow_cl::OnLoad();
    // Routes are searched in this graph, so it has to be built before entries ask for one.
    m_Navigator.BuildGraph();
}

void QuestAlramDialog_cl::OnUnload() {
    UnregisterCallbacks();
    InGameWindow_cl::OnUnload();
    // Entries hold a smart pointer to the movie's root value, so they are dropped along with the
    // movie.
    _DeleteAll();
}

void QuestAlramDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // The fixed captions are sent once; the flag in m_dwState makes later openings skip them.
    if (m_dwState & eDialogState_Initialized) return;
    InvokeRoot("SetString", {GetUITextW(kSetStringTexts[0]), GetUITextW(kSetStringTexts[1]),
                             GetUITextW(kSetStringTexts[2])});
    m_dwState |= eDialogState_Initialized;
}

void QuestAlramDialog_cl::_DeleteAll() {
    // The map stores plain pointers and RemoveAll frees only its own records, so the entries are
    // deleted first. Nothing may look an entry up between these two steps.
    m_Alrams.ForEach([](std::uint32_t, QuestAlram* entry) { delete entry; });
    m_Alrams.RemoveAll();
    delete m_pTempAlram;
    m_pTempAlram = nullptr;
}

QuestAlram* QuestAlramDialog_cl::_NewAlram(const QuestEpisodeState& episode) {
    // The caller owns the result. The entry keeps the root value as it is now and a pointer to
    // m_Navigator, so it must not outlive this dialog.
    return new QuestAlram(episode, GetRootValue(), &m_Navigator);
}

// ---- The per-frame pass ---------------------------------------------------------------

void QuestAlramDialog_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    const float now = QuestAlramNow();
    // A clock that went back (a new engine timer) starts the wait again
    // rather than stalling the panel until it passes the old time.
    if (now < m_fLastTickTime) {
        // For example, with a last tick at 120 s and a clock that restarts at 3 s, 3 is stored and
        // the next pass runs kTickSeconds later, not after 120 s.
        m_fLastTickTime = now;
        return;
    }
    if (now - m_fLastTickTime < kTickSeconds) return;
    // The time is stored before the scene and sender tests, so a pass rejected by them also waits
    // a full interval before the next try.
    m_fLastTickTime = now;
    if (!QuestAlramInActivePlayScene()) return;
    if (!data || data->m_pSender != &Vision::Callbacks().OnUpdateSceneBegin) return;

    // Filling waits for a known position because routes start from where the player stands. In a
    // maze that includes the sector, and -1 means it is not known yet; the panel is then only
    // arranged, and the next pass tries again.
    if (!m_bFilled) {
        const int type = QuestAlram::CurrentWorldType();
        if (type == kQuestAlramDistrict) {
            _Fill();
        } else if (type == kQuestAlramMaze) {
            if (g_pSectorHandler && g_pSectorHandler->GetCurrentSectorId() != -1) _Fill();
            else InvokeRoot("ArrangeQuestAlram");
        }
    }
    m_Alrams.ForEach([](std::uint32_t, QuestAlram* entry) { entry->UpdateDistanceAndArrow(); });
    if (m_pTempAlram) m_pTempAlram->UpdateDistanceAndArrow();
}

void QuestAlramDialog_cl::_Fill() {
    // This must be set before the refresh below, because RefreshQuestAlrams returns at once while
    // it is false.
    m_bFilled = true;
    if (m_iMissionAlramCount == 0) RefreshMissionAlrams();
    // Entries that already exist keep their condition and only get new routes; an empty map is
    // rebuilt from the quest manager.
    if (m_Alrams.IsEmpty()) RefreshQuestAlrams();
    else UpdateRoutes();
    InvokeRoot("ArrangeQuestAlram");
}

// ---- Quest entries --------------------------------------------------------------------

bool QuestAlramDialog_cl::AddQuestAlarm(const QuestEpisodeState& episode) {
    // Both the movie root and the episode's table row are needed. Callers take false as a sign
    // that the movie has no line for this episode and stop before setting a condition.
    if (!GetRootValue() || !episode.row) return false;
    const TB_QUEST_EPISODE& row = *episode.row;
    const TB_QUEST_SCRIPT* script = CTableManager::FindQuestScript(row.scriptTextId);
    // A missing script row gives an empty title, and the line is still added.
    const std::wstring title = script ? script->markedText : std::wstring();
    const int kind = row.kind;
    const int level = row.minLevel;
    const bool me = LocalPlayer::Exists();
    // Only kind 1 can be outdated. With a minimum level of 10 the flag is set from player level 17
    // on, and not yet at 16. Exists is tested first, so the level is read only when there is a
    // local player.
    const bool outdated = kind == 1 && me && LocalPlayer::GetLevel() >= level + kQuestAlramOutdatedLevels;
    // The fourth argument is true for an episode whose alarm is not registered, which lets the
    // movie tell a temporary line from a pinned one.
    return InvokeRoot("AddQuestAlarm", {row.key, kind, title, !episode.alarmRegistered, level, outdated});
}

void QuestAlramDialog_cl::ShowTempAlram(const QuestEpisodeState& episode) {
    // An episode with a registered alarm is shown by a pinned entry, so it never takes the
    // temporary place.
    if (episode.alarmRegistered) return;
    // There is one temporary place: another episode replaces the entry in it, while the same
    // episode reuses it and keeps its state.
    if (!m_pTempAlram || m_pTempAlram->GetEpisodeId() != episode.episodeId) {
        delete m_pTempAlram;
        m_pTempAlram = _NewAlram(episode);
        m_pTempAlram->SetEpisode(episode);
    }
    // The line has to exist in the movie before a condition is set, since the entry's own calls
    // are keyed by the episode id.
    if (!AddQuestAlarm(episode)) return;
    if (episode.state == QuestEpisodeState::kReady) m_pTempAlram->SetCondition(nullptr, true, false);
    if (const QuestConditionState* open = QuestAlramFirstOpen(episode)) m_pTempAlram->SetCondition(open, true, false);
}

void QuestAlramDialog_cl::AddAlram(const QuestEpisodeState& episode) {
    // This does nothing for a registered episode. For an unregistered one the temporary line
    // appears even if the limit below then refuses a pinned entry.
    ShowTempAlram(episode);
    if (m_Alrams.GetCount() >= kMaxAlrams || m_Alrams.Contains(episode.episodeId)) return;
    QuestAlram* entry = _NewAlram(episode);
    // The entry enters the map only after the movie accepted its line, so a failure leaves nothing
    // behind but the object deleted here.
    if (!AddQuestAlarm(episode)) {
        delete entry;
        return;
    }
    m_Alrams.SetAt(episode.episodeId, entry);
    // A ready episode has no condition to show, so null stands for the report to the quest giver.
    // A condition that is still open is set afterwards and takes precedence.
    if (episode.state == QuestEpisodeState::kReady) entry->SetCondition(nullptr, true, true);
    if (const QuestConditionState* open = QuestAlramFirstOpen(episode)) entry->SetCondition(open, false, true);
    InvokeRoot("ArrangeQuestAlram");
}

void QuestAlramDialog_cl::UpdateAlram(std::uint32_t conditionId, bool episodeComplete) {
    const CQuestMgr::ConditionMap conditions = CQuestMgr::GetInstance().GetConditionMap();
    const QuestConditionState* condition = conditions.Lookup(conditionId);
    // A condition that is no longer in the map, or has no episode, is ignored.
    if (!condition || !condition->episode) return;
    const QuestEpisodeState& episode = *condition->episode;
    // Progress on an unregistered episode brings up its temporary line, replacing that of another
    // episode. For a registered one the temporary entry is left as it was, so its id is compared
    // before it is updated.
    ShowTempAlram(episode);
    if (m_pTempAlram && m_pTempAlram->GetEpisodeId() == episode.episodeId)
        m_pTempAlram->SetCondition(condition, episodeComplete, false);
    if (QuestAlram* entry = m_Alrams.Lookup(episode.episodeId)) {
        entry->SetCondition(condition, episodeComplete, false);
        InvokeRoot("ArrangeQuestAlram");
    }
}

void QuestAlramDialog_cl::RemoveAlram(std::uint32_t episodeId, int reason) {
    // An episode may have a temporary and a pinned entry at once, so both places are checked and
    // each one found sends its own removal to the movie.
    if (m_pTempAlram && m_pTempAlram->GetEpisodeId() == episodeId) {
        InvokeRoot("RemoveAlram", {episodeId, reason});
        delete m_pTempAlram;
        m_pTempAlram = nullptr;
    }
    if (QuestAlram* entry = m_Alrams.Lookup(episodeId)) {
        InvokeRoot("RemoveAlram", {episodeId, reason});
        // The key is removed before the delete, so the map never holds a pointer to a freed entry.
        m_Alrams.RemoveKey(episodeId);
        delete entry;
    }
}

void QuestAlramDialog_cl::ClearAllAlram() {
    // Unlike _DeleteAll, this also tells the movie to drop its lines. Mission lines have their own
    // clear.
    m_Alrams.ForEach([](std::uint32_t, QuestAlram* entry) { delete entry; });
    m_Alrams.RemoveAll();
    InvokeRoot("ClearAllAlram");
    delete m_pTempAlram;
    m_pTempAlram = nullptr;
}

void QuestAlramDialog_cl::RefreshQuestAlrams() {
    // Calls that arrive before the first fill can be dropped, because _Fill reads the quest
    // manager's state afresh.
    if (!m_bFilled) return;
    ClearAllAlram();
    CMapDataManager::GetInstance().ClearMapIconCategory(MapIconCategory::kQuestNavigation);
    CQuestMgr& quests = CQuestMgr::GetInstance();
    // Only registered alarms are restored, and AddAlram refuses those beyond kMaxAlrams, so the
    // order of the keys decides which are shown. The temporary entry cleared above is not brought
    // back.
    for (const std::uint32_t id : quests.GetAcceptedEpisodes().Keys())
        if (const QuestEpisodeState* episode = quests.FindCompleteEpisode(id); episode && episode->alarmRegistered)
            AddAlram(*episode);
    if (!GetRootValue()) return;
    const HiddenQuestGuide hidden = quests.GetHiddenQuestGuide();
    // An eventConditionId of 0 means there is no hidden quest to show.
    if (hidden.eventConditionId != 0) {
        ShowHiddenQuestAlram(hidden);
        UpdateHideHiddenQuestAlram(&hidden);
    }
    InvokeRoot("ArrangeAlramBtn");
}

void QuestAlramDialog_cl::UpdateRoutes() {
    m_Alrams.ForEach([](std::uint32_t, QuestAlram* entry) { entry->UpdateRoute(); });
    // The temporary entry is not in m_Alrams, so each call meant for all entries has to be made on
    // it separately.
    if (m_pTempAlram) m_pTempAlram->UpdateRoute();
}

void QuestAlramDialog_cl::ClearRoutes() {
    m_Alrams.ForEach([](std::uint32_t, QuestAlram* entry) { entry->ClearRoute(); });
    if (m_pTempAlram) m_pTempAlram->ClearRoute();
}

void QuestAlramDialog_cl::OnMazeWarp(std::uint32_t portalId) {
    // The id goes to every entry, and each one decides by its own route whether this portal moves
    // it to the next step.
    m_Alrams.ForEach([portalId](std::uint32_t, QuestAlram* entry) { entry->OnMazeWarp(portalId); });
    if (m_pTempAlram) m_pTempAlram->OnMazeWarp(portalId);
}

void QuestAlramDialog_cl::OnSectorPortal(std::uint32_t portalId) {
    m_Alrams.ForEach([portalId](std::uint32_t, QuestAlram* entry) { entry->OnSectorPortal(portalId); });
    if (m_pTempAlram) m_pTempAlram->OnSectorPortal(portalId);
}

void QuestAlramDialog_cl::OnWarp(std::uint32_t portalId) {
    m_Alrams.ForEach([portalId](std::uint32_t, QuestAlram* entry) { entry->OnWarp(portalId); });
    if (m_pTempAlram) m_pTempAlram->OnWarp(portalId);
}

void QuestAlramDialog_cl::ShowAlram(bool shown) { InvokeRoot("ShowAlram", {shown}); }

std::set<std::uint32_t> QuestAlramDialog_cl::GetShownEpisodes() const {
    std::set<std::uint32_t> ids;
    // Only pinned episodes are collected; the temporary one is left out.
    m_Alrams.ForEach([&ids](std::uint32_t id, QuestAlram*) { ids.insert(id); });
    return ids;
}

// ---- Daily missions -------------------------------------------------------------------

int QuestAlramDialog_cl::MissionOutcomeOf(int state) {
    // The movie gets 2 for cleared, 1 for complete and 0 for any other state.
    if (state == DailyMission::kStateCleared) return 2;
    if (state == DailyMission::kStateComplete) return 1;
    return 0;
}

void QuestAlramDialog_cl::RefreshMissionAlrams() {
    // Clearing first resets the count and the id set, so the loop below builds both up from
    // nothing.
    ClearAllMissionAlram();
    for (const DailyMission& mission : CDailyMissionMgr::GetInstance().GetMissions())
        if (mission.alarm) AddMissionAlram(mission);
    if (GetRootValue()) InvokeRoot("ArrangeAlramBtn");
}

void QuestAlramDialog_cl::AddMissionAlram(const DailyMission& mission) {
    if (!GetRootValue()) return;
    // A mission without a table row still gets a line, with kind 0, empty texts and a target of 0.
    const int kind = mission.row ? mission.row->kind : 0;
    const TB_QUEST_SCRIPT* script = mission.row ? CTableManager::FindQuestScript(mission.row->scriptId) : nullptr;
    const std::wstring first = script ? script->markedText : std::wstring();
    const std::wstring second = script ? script->text2 : std::wstring();
    InvokeRoot("AddMissionAlram", {mission.missionId, kind, first, second});
    // The bar is sent after the line it belongs to, with the mission's stored count.
    SetMissionProgressBar(mission);
    ++m_iMissionAlramCount;
    m_ShownMissions.insert(mission.missionId);
}

void QuestAlramDialog_cl::SetMissionProgressBar(const DailyMission& mission) {
    const int target = mission.row ? mission.row->targetCount : 0;
    InvokeRoot("SetMissionProgressBar", {mission.missionId, mission.count, target});
}

void QuestAlramDialog_cl::AddMissionAlram(std::uint32_t missionId) {
    if (const DailyMission* mission = CDailyMissionMgr::GetInstance().FindMission(missionId)) AddMissionAlram(*mission);
}

void QuestAlramDialog_cl::SetMissionProgressBar(std::uint32_t missionId, int count) {
    const DailyMission* mission = CDailyMissionMgr::GetInstance().FindMission(missionId);
    if (!mission) return;
    // The count shown is the caller's, not the one stored in the mission; only the target comes
    // from the table.
    const int target = mission->row ? mission->row->targetCount : 0;
    InvokeRoot("SetMissionProgressBar", {missionId, count, target});
}

void QuestAlramDialog_cl::RemoveMissionAlram(std::uint32_t missionId, int state) {
    if (!GetRootValue()) return;
    InvokeRoot("RemoveMissionAlram", {missionId, MissionOutcomeOf(state)});
    --m_iMissionAlramCount;
    m_ShownMissions.erase(missionId);
}

void QuestAlramDialog_cl::ClearAllMissionAlram() {
    InvokeRoot("ClearAllMissionAlram");
    // _Fill refreshes the missions only while this count is 0.
    m_iMissionAlramCount = 0;
    m_ShownMissions.clear();
}

// ---- Hidden quest ---------------------------------------------------------------------

void QuestAlramDialog_cl::ShowHiddenQuestAlram(const HiddenQuestGuide& guide) {
    ShowHiddenQuestAlram(GetUITextW(kTextHiddenQuestTitle), guide.text);
}

void QuestAlramDialog_cl::ShowHiddenQuestAlram(const std::wstring& title, const std::wstring& text) {
    InvokeRoot("ShowHiddenQuestAlram", {title, text});
}

void QuestAlramDialog_cl::UpdateHideHiddenQuestAlram(const HiddenQuestGuide* guide) {
    if (!guide) {
        // Without a guide the progress is shown as 0 of 0.
        UpdateHideHiddenQuestAlram(0, 0);
        return;
    }
    const int target = guide->row ? static_cast<int>(guide->row->count) : 0;
    UpdateHideHiddenQuestAlram(static_cast<int>(guide->progress), target);
}

void QuestAlramDialog_cl::UpdateHideHiddenQuestAlram(int current, int target) {
    InvokeRoot("UpdateHideHiddenQuestAlram", {current, target});
}

void QuestAlramDialog_cl::HideHiddenQuestAlram(bool flag) { InvokeRoot("HideHiddenQuestAlram", {flag}); }

// ---- Navigation compass ---------------------------------------------------------------

VEventObject* QuestAlramDialog_cl::GetNavigationTarget(std::uint32_t episodeId) {
    // The target is worked out afresh from the quest manager and does not use an entry's stored
    // route, so it also works for an episode that has no alarm.
    const QuestEpisodeState* episode = CQuestMgr::GetInstance().FindProgressEpisode(episodeId);
    if (!episode) return nullptr;
    // A ready episode leads to its report place, so no condition is passed; otherwise the first
    // open one decides the destination.
    const QuestConditionState* condition =
        episode->state == QuestEpisodeState::kReady ? nullptr : QuestAlramFirstOpen(*episode);
    QuestPlace destination;
    // Without a place to go there is no route (an empty destination would
    // match any district).
    if (!QuestAlram::DestinationOf(*episode, condition, false, destination)) return nullptr;
    const std::vector<QuestRouteStep> route = m_Navigator.FindRoute(QuestAlram::CurrentPlace(), destination);
    if (route.empty()) return nullptr;
    // A route of one step means the player is already at the destination's place, so the box is
    // the objective itself. With three steps, the box is the portal of the first one, the next to
    // be used.
    const std::uint32_t id =
        route.size() == 1 ? QuestAlram::DestinationTargetOf(*episode, condition) : route.front().portalId;
    VEventObject* box = QuestAlram::FindEventBox(id);
    if (!box) CDebugLog::ShowLog(2, "QuestNavi>> Not exist portal ID : %d", static_cast<int>(id));
    return box;
}

VEventObject* QuestAlramDialog_cl::FindNavigationTarget(const QuestEpisodeState& episode) {
    // Only the id is used; the episode is looked up again in the quest manager.
    return GetNavigationTarget(episode.episodeId);
}

// ---- Movie events ---------------------------------------------------------------------

ScaleformListenerResult_t* QuestAlramDialog_cl::onClickQuestCloseAlarmBtn(VOnExternalInterfaceCall* call) {
    const auto id = static_cast<std::uint32_t>(UIArgInt(call, 0));
    // The entry stays on the panel after the request and goes when RemoveAlram or a clear is
    // called.
    if (m_Alrams.Contains(id)) QuestAlramSocket().send_eSUB_CMD_QUEST_HELPER(id, 0);
    return nullptr;
}

ScaleformListenerResult_t* QuestAlramDialog_cl::onClickQuestAddAlramBtn(VOnExternalInterfaceCall* call) {
    const auto added = static_cast<std::uint32_t>(UIArgInt(call, 0));
    const auto replaced = static_cast<std::uint32_t>(UIArgInt(call, 1));
    CQMSocket& socket = QuestAlramSocket();
    // When one alarm takes another's place, the removal is sent before the addition, so the old
    // one is given up first. A replaced id of 0, or one that is not pinned, sends the addition
    // alone.
    if (replaced != 0 && m_Alrams.Contains(replaced)) socket.send_eSUB_CMD_QUEST_HELPER(replaced, 0);
    socket.send_eSUB_CMD_QUEST_HELPER(added, 1);
    return nullptr;
}

ScaleformListenerResult_t* QuestAlramDialog_cl::onReleaseTempAlram(VOnExternalInterfaceCall*) {
    // The movie raised this event itself, so it gets no removal call back.
    delete m_pTempAlram;
    m_pTempAlram = nullptr;
    return nullptr;
}

ScaleformListenerResult_t* QuestAlramDialog_cl::onClickQuestAlram(VOnExternalInterfaceCall* call) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || !panel->IsUIMode()) return nullptr;
    auto* journal = panel->GetDialogAs<QuestDialog_cl>(QuestDialog_cl::kWindowIndex);
    if (!journal) return nullptr;
    // Toggle would close a journal that is already open, so it is called only for a closed one.
    if (!journal->IsOpen()) panel->Toggle(QuestDialog_cl::kWindowIndex, g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr);
    CQuestMgr::GetInstance().SetRequestedQuestTab(kJournalQuestTab);
    // The quest tab is selected before the list entry, so that the episode is looked for in the
    // right tab.
    journal->SelectTab(kJournalQuestTab);
    journal->SelectQuestList(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    return nullptr;
}

ScaleformListenerResult_t* QuestAlramDialog_cl::onClickMissionCloseAlarmBtn(VOnExternalInterfaceCall* call) {
    QuestAlramSocket().send_eSUB_CMD_DAILY_MISSION_HELPER(static_cast<std::uint32_t>(UIArgInt(call, 0)), 0);
    return nullptr;
}

ScaleformListenerResult_t* QuestAlramDialog_cl::onMouseOverQuestAlramItemIcon(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount < 1) return nullptr;
    const TB_ITEM* row = CTableManager::FindItem(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    if (!row) return nullptr;
    // The hover flag is set for any known item, while the tooltip flag is set only when a tooltip
    // was really shown.
    m_dwState |= eDialogState_SlotHover;
    if (ToolTip_cl* tooltip = GetToolTip()) {
        tooltip->ShowItemTooltipByData(*row);
        m_dwState |= eDialogState_ToolTipShown;
    }
    return nullptr;
}

ScaleformListenerResult_t* QuestAlramDialog_cl::onMouseOutQuestAlramItemIcon(VOnExternalInterfaceCall*) {
    m_dwState &= ~eDialogState_SlotHover;
    RemoveShownTooltip();
    return nullptr;
}
