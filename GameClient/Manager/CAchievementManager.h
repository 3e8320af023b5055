#pragma once
// The local character's achievements between the server's achievement
// messages and the achievement window (in-game window 38): what is in
// progress with its count, what reached its goal and waits for its reward,
// what is finished (reward taken), what changed since the window last showed
// it, and the completions still to be announced. It also keeps the
// character's statistics (dates and counters the character window lists) and
// answers the emblem grade of a category.
//
// Achievements belong to seven categories (0..6); a table row of category 7
// or more is left out everywhere (logged once at Init).
//
// Other names of the same operations: Load = OnAchieveSelect,
// RefreshLevelAchievements = AddStartableAchievements.
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "Manager/IntToPtrMap.h"

struct TB_ACHIEVEMENT;

// One tracked achievement, owned by the in-progress or completed map that
// holds it.
struct AchievementEntry {
    std::int32_t id = 0;
    std::int32_t count = 0;
    std::int32_t goal = 0;
    std::int32_t state = 1;  // 1 in progress, 0 reached its goal during play
    std::int32_t category = 7;
};

struct AchievementStatistic {
    std::uint8_t type = 0;
    std::uint32_t a = 0;
    std::int64_t value = 0;
    std::uint64_t rest = 0;  // stored unchanged
};

// A (id, count) pair of the achievement messages.
struct AchievementCount {
    std::uint32_t id = 0;
    std::int64_t count = 0;
};

class CAchievementManager {
public:
    static constexpr int kCategoryCount = 7;
    static constexpr std::size_t kFinishedBytes = 128;
    static constexpr std::uint16_t kEmblemKeyBase = 4000;
    using EntryMap = IntToPtrMap<AchievementEntry>;

    static CAchievementManager& GetInstance() {
        static CAchievementManager instance;
        return instance;
    }
    // Frees what is left without touching the windows (they are gone by
    // the time static objects go).
    ~CAchievementManager() { FreeEntries(); }

    // Once at start-up, after the tables: the bit map and the totals.
    void Init();
    void Release();
    // The enter-game-server answer: every tracked entry freed, the window's
    // list emptied.
    void Clear();

    // The full state: 128 bytes of finished bits and the progress records.
    void OnAchieveSelect(const std::uint8_t (&finishedBits)[kFinishedBytes], const std::vector<AchievementCount>& progress);
    void OnAchieveUpdate(const std::vector<AchievementCount>& updates);
    void OnAchieveReward(std::uint32_t id);
    // Every id of the row's group in the row's category leaves the three
    // containers.
    void ResetGroup(const TB_ACHIEVEMENT& row);
    // Offers the start achievements the local player's level allows.
    void AddStartableAchievements();
    void ClearRecentChanges();
    // The open window refills its changes now, a closed one when shown.
    void RefreshWindow();

    void SetStatistics(const std::vector<AchievementStatistic>& records);
    void ClearStatistics() { m_mapStatistics.clear(); }
    const AchievementStatistic* FindStatistic(std::uint8_t type) const;
    // The display text of a statistic; "0" without one, unchanged for type
    // 0 or above 15.
    void FormatStatistic(std::uint8_t type, std::wstring& out) const;

    // -1 or 0..4; -1 also for a category outside 0..6 or without rows.
    int GetCategoryEmblemGrade(int category) const;
    // The category's done achievements: the finished and the completed
    // ones; 0 outside 0..6.
    int CountCategoryDone(int category) const;
    int GetEmblemGrade(int category, int count) const;
    bool IsAchievementRewarded(std::int32_t id) const;
    // The quick menu's achievement count: the completed entries plus the
    // share-point rewards that can be claimed.
    int GetQuickMenuCount() const;
    int CountCompleted() const;

    // ---- What the windows read
    bool IsInitialised() const { return m_bInit; }
    int GetTotal(int category) const { return ValidCategory(category) ? m_nTotal[category] : 0; }
    const std::list<std::int32_t>* GetFinished(int category) const {
        return ValidCategory(category) ? &m_listFinished[category] : nullptr;
    }
    const EntryMap* GetInProgress(int category) const {
        return ValidCategory(category) ? &m_mapInProgress[category] : nullptr;
    }
    const EntryMap* GetCompleted(int category) const {
        return ValidCategory(category) ? &m_mapCompleted[category] : nullptr;
    }
    const std::map<std::int32_t, AchievementEntry*>& GetUpdated() const { return m_mapUpdated; }
    const std::list<AchievementEntry*>& GetNewEntries() const { return m_listNewEntries; }
    const std::list<std::int32_t>& GetRewardedRecent() const { return m_listRewardedRecent; }
    // The rewarded ids of one category since the last clear (empty outside
    // 0..6).
    const std::list<std::int32_t>& GetRewardedRecent(int category) const {
        static const std::list<std::int32_t> kNone;
        return ValidCategory(category) ? m_listRewardedRecentByCategory[static_cast<std::size_t>(category)] : kNone;
    }
    std::list<std::int32_t>& GetNewlyCompleted() { return m_listNewlyCompleted; }
    const std::map<std::uint16_t, std::int32_t>& GetBitToId() const { return m_mapBitToId; }

    static bool ValidCategory(int category) { return category >= 0 && category < kCategoryCount; }

private:
    // The row of the id when its category is 0..6, else null.
    static const TB_ACHIEVEMENT* FindRow(std::uint32_t id);
    void FreeEntries();
    // Deletes an entry no map holds any more, and every change list's
    // reference to it.
    void DropEntry(AchievementEntry* entry);
    // Stores the entry under its id, dropping one already there.
    void Store(EntryMap& map, AchievementEntry* entry);
    static AchievementEntry* MakeEntry(const TB_ACHIEVEMENT& row, std::int32_t count, std::int32_t state);
    bool IsTracked(std::int32_t id) const;
    int EmblemGrade(int category, float ratio) const;

    bool m_bInit = false;
    std::map<std::uint16_t, std::int32_t> m_mapBitToId;
    std::array<std::list<std::int32_t>, kCategoryCount> m_listFinished;
    std::array<std::int32_t, kCategoryCount> m_nTotal{};
    std::array<EntryMap, kCategoryCount> m_mapInProgress;
    std::array<EntryMap, kCategoryCount> m_mapCompleted;
    std::map<std::int32_t, AchievementEntry*> m_mapUpdated;
    std::list<AchievementEntry*> m_listNewEntries;
    std::list<std::int32_t> m_listRewardedRecent;
    std::array<std::list<std::int32_t>, kCategoryCount> m_listRewardedRecentByCategory;
    std::list<std::int32_t> m_listNewlyCompleted;
    std::map<std::uint8_t, AchievementStatistic> m_mapStatistics;
};
