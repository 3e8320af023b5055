#pragma once
// The quest journal (in-game window 8). What the quest and mission messages
// ask of it so far: a tab selected, its contents reset, its lists refreshed,
// the episode it has selected, and its daily-mission list cleared or one
// mission line set. Each is one call on the window's movie (skipped while
// the movie is not bound); the window counts its resets and refreshes.
#include <cstdint>
#include <span>

#include "UI/InGameWindow_cl.h"

class QuestDialog_cl : public InGameWindow_cl<QuestDialog_cl, 8> {
public:
    static constexpr const char* kClassName = "QuestDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable() {
        static constexpr UICallbackEntry kTable[] = {UILoadCallback("onLoadQuest")};
        return kTable;
    }

    // "SelectTab"(tab) on the window's movie.
    void SelectTab(int tab);
    // "ResetContents"(keep selection): the lists again from the quest
    // manager. (The window's own reset without arguments stays callable
    // beside it.)
    using InGameWindow_cl<QuestDialog_cl, 8>::ResetContents;
    void ResetContents(bool keepSelection);
    // "RefreshLists"(): the episode and mission lists again.
    void RefreshLists();
    int GetSelectedTab() const { return m_iSelectedTab; }
    int GetResetCount() const { return m_iResets; }
    int GetRefreshCount() const { return m_iRefreshes; }
    // The episode the journal shows in detail (0: none).
    void SetSelectedEpisode(std::uint32_t episodeId) { m_dwSelectedEpisode = episodeId; }
    std::uint32_t GetSelectedEpisode() const { return m_dwSelectedEpisode; }
    // The daily-mission list: "ClearMissionList"(), "SetMissionInfo"(id,
    // state, count).
    void ClearMissionList();
    void SetMissionInfo(std::uint32_t missionId, int state, int count);

    // The open-request flag the journal reads when it opens: set to 1 by the
    // quick menu's journal and status buttons before their toggle.
    static void SetOpenRequest(int value) { s_iOpenRequest = value; }
    static int GetOpenRequest() { return s_iOpenRequest; }

private:
    int m_iSelectedTab = 0;
    int m_iResets = 0;
    int m_iRefreshes = 0;
    std::uint32_t m_dwSelectedEpisode = 0;
    static inline int s_iOpenRequest = 0;

    // ---- The quest alarm panel's selection
public:
    // "SelectQuestList"(episode id): the journal's quest list selects the
    // episode (0: none); the journal remembers it.
    void SelectQuestList(std::uint32_t episodeId);
};
