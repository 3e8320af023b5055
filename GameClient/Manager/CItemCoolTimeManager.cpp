/*
 * Counts item cool-downs down against the game server's clock, with one entry for each group.
 * SetCoolTime stores an entry with a time stamp, UpdateByServerTime takes off the seconds passed
 * since that stamp, and the getters read what is left. The remaining time therefore stands still
 * between two updates.
 */
#include "Manager/CItemCoolTimeManager.h"

#include <vector>

#include "System/CGameServerTimeManager.h"
#include "Network/ServerNumbers.h"

namespace {
std::int64_t CoolTimeServerNow() {
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    return clock.IsValid() ? clock.GetServerTime() : 0;
}
}  // namespace

void CItemCoolTimeManager::SetCoolTime(std::int32_t group, std::int64_t total, std::int64_t remain) {
    if (total <= 0 || remain <= 0) return;
    Entry& entry = m_Entries[group];
    entry.group = group;
    entry.total = total;
    entry.remain = remain;
    entry.stamp = CoolTimeServerNow();
}

void CItemCoolTimeManager::UpdateByServerTime() {
    ++m_iSecondSteps;
    const std::int64_t now = CoolTimeServerNow();
    if (m_Entries.empty() || now <= 0) return;
    std::vector<std::int32_t> finished;
    for (auto& [group, entry] : m_Entries) {
        // Set while the clock was unknown: no time has passed for it yet.
        if (entry.stamp <= 0) {
            entry.stamp = now;
            continue;
        }
        const std::int64_t elapsed = ServerNumbers::SaturatingSub(now, entry.stamp);
        if (elapsed <= 0) continue;
        // With 10 seconds left, stamp 100 and now 103, 7 seconds stay and the stamp becomes 103,
        // so the same seconds are not taken off twice.
        entry.remain = ServerNumbers::SaturatingSub(entry.remain, elapsed);
        entry.stamp = now;
        if (entry.remain <= 0) finished.push_back(group);
    }
    // Erasing inside the loop above would invalidate the iterator it stands on.
    for (const std::int32_t group : finished) Remove(group);
}

const CItemCoolTimeManager::Entry* CItemCoolTimeManager::FindCoolTime(std::int32_t group) const {
    const auto found = m_Entries.find(group);
    return found == m_Entries.end() ? nullptr : &found->second;
}

std::int64_t CItemCoolTimeManager::GetCoolTimeRemain(std::int32_t group) const {
    const Entry* entry = FindCoolTime(group);
    return entry ? entry->remain : 0;
}

std::int64_t CItemCoolTimeManager::GetCoolTimeTotal(std::int32_t group) const {
    const Entry* entry = FindCoolTime(group);
    return entry ? entry->total : 0;
}
