#include "Manager/CSharePointManager.h"

void CSharePointManager::ResetAllMazeEntryCounts() {
    for (auto& [id, entry] : m_MazeEntries) {
        entry.first = 0;
        entry.second = 0;
    }
}

const STMazeLimitEntry* CSharePointManager::FindMazeEntryCount(std::uint16_t mazeId) const {
    const auto it = m_MazeEntries.find(mazeId);
    return it == m_MazeEntries.end() ? nullptr : &it->second;
}

void CSharePointManager::ResetCount(Counts& counts, std::int16_t key) {
    const auto it = counts.find(key);
    if (it == counts.end()) return;
    STMazeLimitGroup& group = it->second;
    group.bytes[0] = group.bytes[1] = 0;
    for (STMazeLimitEntry& entry : group.entries) entry.first = entry.second = 0;
}
