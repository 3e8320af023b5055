#pragma once
// The quest alarm window (in-game window 19): its load call, the accepted
// episodes it shows (added, removed with a reason, their condition lines
// updated, the whole list rebuilt from the quest manager, everything
// cleared), the daily missions it shows, and the hidden-quest guide. Each
// operation is one call on the window's movie (skipped while the movie is
// not bound); the window keeps the episode and mission ids it shows.
#include <cstdint>
#include <set>
#include <span>
#include <string>

#include "UI/InGameWindow_cl.h"

struct QuestEpisodeState;
class VEventObject;

class QuestAlramDialog_cl : public InGameWindow_cl<QuestAlramDialog_cl, 19> {
public:
    static constexpr const char* kClassName = "QuestAlramDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();
    // The reasons an episode leaves the list.
    enum RemoveReason : int { kRemovedHidden = 0, kRemovedCompleted = 1, kRemovedFailed = 2 };

    // "ClearAllAlram" on the window's movie.
    void ClearAllAlram();
    // "ShowHiddenQuestAlram"(title, guide text).
    void ShowHiddenQuestAlram(const std::wstring& title, const std::wstring& text);
    // "UpdateHideHiddenQuestAlram"(current, target).
    void UpdateHideHiddenQuestAlram(int current, int target);
    // "HideHiddenQuestAlram"(flag).
    void HideHiddenQuestAlram(bool flag);

    // "AddAlram"(episode id).
    void AddAlram(const QuestEpisodeState& episode);
    // "RemoveAlram"(episode id, reason).
    void RemoveAlram(std::uint32_t episodeId, int reason);
    // "UpdateConditionAlram"(condition id, episode done).
    void UpdateConditionAlram(std::uint32_t conditionId, bool episodeDone);
    // "RebuildAlram"(): the list again from the accepted episodes whose
    // alarm flag is set.
    void RebuildAlram();
    const std::set<std::uint32_t>& GetShownEpisodes() const { return m_ShownEpisodes; }

    // Daily missions: "AddMissionAlram"(id), "RemoveMissionAlram"(id,
    // state), "SetMissionProgressBar"(id, count), "ClearAllMissionAlram"().
    void AddMissionAlram(std::uint32_t missionId);
    void RemoveMissionAlram(std::uint32_t missionId, int state);
    void SetMissionProgressBar(std::uint32_t missionId, int count);
    void ClearAllMissionAlram();
    const std::set<std::uint32_t>& GetShownMissions() const { return m_ShownMissions; }

private:
    std::set<std::uint32_t> m_ShownEpisodes;
    std::set<std::uint32_t> m_ShownMissions;

    // ---- The compass's navigation target
public:
    // The event object the episode's route leads to next; none picked yet.
    VEventObject* FindNavigationTarget(const QuestEpisodeState& /*episode*/) const { return nullptr; }
};
