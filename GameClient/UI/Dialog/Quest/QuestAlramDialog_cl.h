#pragma once
// The quest alarm panel (in-game window 19, movie "questalarm", root value
// "QuestAlram"): the always-visible list at the screen edge that follows
// the quests the player tracks (at most 7 entries), one quest shown without
// being tracked (the temporary entry), the daily missions the player
// tracks and the hidden-quest notice. Each quest line is a QuestAlram
// entry, which does the per-quest work (condition, progress, route,
// distance, arrow); the panel owns the entries and the quest navigator
// they route with, receives the movie's clicks and does the per-frame pass
// on the engine's callbacks (at most every 0.2 s, only in the active play
// scene). It keeps no quest data: episodes, conditions, missions and the
// hidden-quest record are read from the managers when used.
//
// Other parts of the client name some operations differently; they are the
// same operations:
//   UpdateConditionAlram = UpdateAlram, RebuildAlram = RefreshQuestAlrams,
//   FindNavigationTarget = GetNavigationTarget.
#include <cstdint>
#include <set>
#include <span>
#include <string>

#include "Engine/VCallback.h"
#include "Manager/CQuestNavigator.h"
#include "Manager/IntToPtrMap.h"
#include "UI/Framework/InGameWindow_cl.h"

struct DailyMission;
struct HiddenQuestGuide;
struct QuestEpisodeState;
class QuestAlram;
class VEventObject;

class QuestAlramDialog_cl : public InGameWindow_cl<QuestAlramDialog_cl, 19>, public IVisCallbackHandler_cl {
public:
    static constexpr const char* kClassName = "QuestAlramDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();
    // The reasons an episode leaves the list.
    enum RemoveReason : int { kRemovedHidden = 0, kRemovedCompleted = 1, kRemovedFailed = 2 };
    static constexpr std::size_t kMaxAlrams = 7;
    static constexpr float kTickSeconds = 0.2f;
    // The journal's quest tab, asked for when an alarm line is clicked.
    static constexpr int kJournalQuestTab = 1;
    static constexpr std::uint32_t kTextHiddenQuestTitle = 49917;
    static constexpr std::uint32_t kSetStringTexts[3] = {49989, 49925, 567};

    using AlramMap = IntToPtrMap<QuestAlram>;

    QuestAlramDialog_cl();
    ~QuestAlramDialog_cl() override;

    // ---- Life cycle ----
    void OnLoadMovieValue(const char* name) override;
    void Create() override;
    void Destroy() override;
    void OnLoad() override;
    void OnUnload() override;
    void Open(void* openData) override;
    // The per-frame pass (engine update) and the scene-loaded callback.
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // ---- Quest entries ----
    // Shows the episode as the temporary entry (untracked) and adds a
    // tracked entry when there is room (7 at most).
    void AddAlram(const QuestEpisodeState& episode);
    void ShowTempAlram(const QuestEpisodeState& episode);
    // "AddQuestAlarm"(id, kind, title, temporary, level, outdated); false
    // while the movie is not bound or the episode has no row.
    bool AddQuestAlarm(const QuestEpisodeState& episode);
    // A condition changed: the temporary and the tracked entry of its
    // episode show it.
    void UpdateAlram(std::uint32_t conditionId, bool episodeComplete);
    void UpdateConditionAlram(std::uint32_t conditionId, bool episodeComplete) {
        UpdateAlram(conditionId, episodeComplete);
    }
    // "RemoveAlram"(id, reason) for the temporary and for the tracked entry
    // of the episode; the entries go.
    void RemoveAlram(std::uint32_t episodeId, int reason);
    void ClearAllAlram();
    // The whole list again from the quest manager's tracked episodes (only
    // while the filled flag is set).
    void RefreshQuestAlrams();
    void RebuildAlram() { RefreshQuestAlrams(); }
    // Every entry, then the temporary one, recomputes its route.
    void UpdateRoutes();
    // Play-scene deactivation: every entry forgets its route and target.
    void ClearRoutes();
    // A portal was used (its event box id): every entry in map order, then
    // the temporary one.
    void OnMazeWarp(std::uint32_t portalId);
    void OnSectorPortal(std::uint32_t portalId);
    void OnWarp(std::uint32_t portalId);
    // "ShowAlram"(shown).
    void ShowAlram(bool shown);

    // ---- Daily missions ----
    void RefreshMissionAlrams();
    // "AddMissionAlram"(id, kind, text 1, text 2), then its progress; the
    // count goes up. Nothing without the movie.
    void AddMissionAlram(const DailyMission& mission);
    // "SetMissionProgressBar"(id, count, target count).
    void SetMissionProgressBar(const DailyMission& mission);
    // The same by mission id (the daily-mission manager's entry; nothing for
    // an id it does not hold). The count form sends the given count.
    void AddMissionAlram(std::uint32_t missionId);
    void SetMissionProgressBar(std::uint32_t missionId, int count);
    // "RemoveMissionAlram"(id, outcome: 2 for state 2, 1 for state 3, else
    // 0); the count goes down. Nothing without the movie.
    void RemoveMissionAlram(std::uint32_t missionId, int state);
    static int MissionOutcomeOf(int state);
    // "ClearAllMissionAlram"; the count becomes 0.
    void ClearAllMissionAlram();
    int GetMissionAlramCount() const { return m_iMissionAlramCount; }
    const std::set<std::uint32_t>& GetShownMissions() const { return m_ShownMissions; }

    // ---- Hidden quest ----
    // "ShowHiddenQuestAlram"(text 49917, the record's text).
    void ShowHiddenQuestAlram(const HiddenQuestGuide& guide);
    void ShowHiddenQuestAlram(const std::wstring& title, const std::wstring& text);
    // "UpdateHideHiddenQuestAlram"(current, target); 0, 0 without a record.
    void UpdateHideHiddenQuestAlram(const HiddenQuestGuide* guide);
    void UpdateHideHiddenQuestAlram(int current, int target);
    void HideHiddenQuestAlram(bool flag);

    // ---- Navigation compass ----
    // The event box the episode's route leads to next (the destination's
    // box with one step, the first portal with more), or null.
    VEventObject* GetNavigationTarget(std::uint32_t episodeId);
    VEventObject* FindNavigationTarget(const QuestEpisodeState& episode);

    // ---- State ----
    const AlramMap& GetAlrams() const { return m_Alrams; }
    QuestAlram* FindAlram(std::uint32_t episodeId) const { return m_Alrams.Lookup(episodeId); }
    QuestAlram* GetTempAlram() const { return m_pTempAlram; }
    std::set<std::uint32_t> GetShownEpisodes() const;
    bool IsFilled() const { return m_bFilled; }
    // Cleared by the play scene's activation: the next pass fills the panel.
    void SetFilled(bool filled) { m_bFilled = filled; }
    float GetLastTickTime() const { return m_fLastTickTime; }
    CQuestNavigator& GetNavigator() { return m_Navigator; }

    // ---- Movie events ----
    ScaleformListenerResult_t* onClickQuestCloseAlarmBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickQuestAddAlramBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onReleaseTempAlram(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickQuestAlram(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickMissionCloseAlarmBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onMouseOverQuestAlramItemIcon(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onMouseOutQuestAlramItemIcon(VOnExternalInterfaceCall* call);

private:
    void _DeleteAll();
    QuestAlram* _NewAlram(const QuestEpisodeState& episode);
    // The first pass after activation: missions and quests filled once.
    void _Fill();

    AlramMap m_Alrams;
    QuestAlram* m_pTempAlram = nullptr;
    int m_iMissionAlramCount = 0;
    bool m_bFilled = true;
    float m_fLastTickTime = 0.0f;
    CQuestNavigator m_Navigator;
    std::set<std::uint32_t> m_ShownMissions;
};
