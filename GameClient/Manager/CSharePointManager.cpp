#include "Manager/CSharePointManager.h"

void CSharePointManager::UpdateMazeEntryCount(const STMazeLimitEntry& entry) {
    for (STMazeLimitEntry& held : m_MazeLimits) {
        if (held.key == entry.key) {
            held = entry;
            return;
        }
    }
    m_MazeLimits.push_back(entry);
}

void CSharePointManager::ResetAllMazeEntryCounts() {
    for (STMazeLimitEntry& entry : m_MazeLimits) {
        entry.first = 0;
        entry.second = 0;
    }
}

const STMazeLimitEntry* CSharePointManager::FindMazeEntryCount(std::uint16_t mazeId) const {
    for (const STMazeLimitEntry& entry : m_MazeLimits) {
        if (entry.key == mazeId) return &entry;
    }
    return nullptr;
}

void CSharePointManager::ResetCount(Counts& counts, std::int16_t key) {
    const auto it = counts.find(key);
    if (it == counts.end()) return;
    STMazeLimitGroup& group = it->second;
    group.bytes[0] = group.bytes[1] = 0;
    for (STMazeLimitEntry& entry : group.entries) entry.first = entry.second = 0;
}
