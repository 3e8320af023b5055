#pragma once
// Share points: the account's district and maze progress states, loaded at
// the character's entry, and the maze limit counts the server keeps current:
// the entry counts of single mazes, of maze groups and of maze rewards.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "Network/Records/MazeLimitRecords.h"
#include "Network/Records/StateRecords.h"

class CSharePointManager {
public:
    static CSharePointManager& GetInstance() {
        static CSharePointManager instance;
        return instance;
    }
    void Init() { ClearLimitCounts(); }
    void Release() {
        Reset();
        ClearLimitCounts();
    }
    // Loaded flag cleared, district and maze lists emptied.
    void Reset() {
        m_bLoaded = false;
        m_Districts.clear();
        m_Mazes.clear();
        m_iIncomplete = 0;
    }

    void ClearDistricts() { m_Districts.clear(); }
    void AddDistrict(const STDistrictShareState& state) { m_Districts.push_back(state); }
    void AddMaze(const STMazeShareState& state) { m_Mazes.push_back(state); }
    // Counts the entries not finished yet (state byte 0): districts with a
    // key of 1 or more, mazes of a type of 1 or more.
    int CountIncomplete() {
        int count = 0;
        for (const STDistrictShareState& d : m_Districts)
            if (d.districtKey >= 1 && d.districtByte == 0) ++count;
        for (const STMazeShareState& m : m_Mazes)
            if (static_cast<std::int32_t>(m.stateType) >= 1 && m.stateByte == 0) ++count;
        m_iIncomplete = count;
        return count;
    }
    int GetIncompleteCount() const { return m_iIncomplete; }
    void SetLoaded(bool loaded) { m_bLoaded = loaded; }
    bool IsLoaded() const { return m_bLoaded; }
    const std::vector<STDistrictShareState>& GetDistricts() const { return m_Districts; }
    const std::vector<STMazeShareState>& GetMazes() const { return m_Mazes; }

    // Single-maze entry counts: the list loaded at entry, kept current by
    // the updates (one entry per maze id).
    void ClearMazeLimits() { m_MazeLimits.clear(); }
    void AddMazeLimit(const STMazeLimitEntry& entry) { m_MazeLimits.push_back(entry); }
    const std::vector<STMazeLimitEntry>& GetMazeLimits() const { return m_MazeLimits; }
    void UpdateMazeEntryCount(const STMazeLimitEntry& entry);
    // Every single-maze count back to 0 (the mazes stay listed).
    void ResetAllMazeEntryCounts();
    const STMazeLimitEntry* FindMazeEntryCount(std::uint16_t mazeId) const;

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
        m_MazeLimits.clear();
        m_Groups.clear();
        m_Rewards.clear();
    }

private:
    // The listed counts of the key back to 0; an unknown key changes nothing.
    static void ResetCount(Counts& counts, std::int16_t key);

    bool m_bLoaded = false;
    int m_iIncomplete = 0;
    std::vector<STDistrictShareState> m_Districts;
    std::vector<STMazeShareState> m_Mazes;
    std::vector<STMazeLimitEntry> m_MazeLimits;
    Counts m_Groups;
    Counts m_Rewards;
};
