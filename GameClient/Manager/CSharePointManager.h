#pragma once
// Share points, and the maze limit counts the server keeps current: the
// entry counts of single mazes, of maze groups and of maze rewards.
#include <cstdint>
#include <map>

#include "Network/Records/MazeLimitRecords.h"

class CSharePointManager {
public:
    static CSharePointManager& GetInstance() {
        static CSharePointManager instance;
        return instance;
    }
    void Init() { ClearLimitCounts(); }
    void Release() { ClearLimitCounts(); }

    // Single mazes, by maze id.
    void UpdateMazeEntryCount(const STMazeLimitEntry& entry) { m_MazeEntries[entry.key] = entry; }
    // Every single-maze count back to 0 (the mazes stay listed).
    void ResetAllMazeEntryCounts();
    const STMazeLimitEntry* FindMazeEntryCount(std::uint16_t mazeId) const;
    const std::map<std::uint16_t, STMazeLimitEntry>& GetMazeEntryCounts() const { return m_MazeEntries; }

    // Maze groups and maze rewards, by their 16-bit key.
    using Counts = std::map<std::int16_t, STMazeLimitGroup>;
    void ClearGroupCounts() { m_Groups.clear(); }
    void UpdateGroupCount(std::int16_t key, const STMazeLimitGroup& group) { m_Groups[key] = group; }
    void ResetGroupCount(std::int16_t key) { ResetCount(m_Groups, key); }
    const Counts& GetGroupCounts() const { return m_Groups; }
    void ClearRewardCounts() { m_Rewards.clear(); }
    void UpdateRewardCount(std::int16_t key, const STMazeLimitGroup& reward) { m_Rewards[key] = reward; }
    void ResetRewardCount(std::int16_t key) { ResetCount(m_Rewards, key); }
    const Counts& GetRewardCounts() const { return m_Rewards; }

    void ClearLimitCounts() {
        m_MazeEntries.clear();
        m_Groups.clear();
        m_Rewards.clear();
    }

private:
    // The listed counts of the key back to 0; an unknown key changes nothing.
    static void ResetCount(Counts& counts, std::int16_t key);

    std::map<std::uint16_t, STMazeLimitEntry> m_MazeEntries;
    Counts m_Groups;
    Counts m_Rewards;
};
