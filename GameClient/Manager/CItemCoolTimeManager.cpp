#include "Manager/CItemCoolTimeManager.h"

#include "System/CGameServerTimeManager.h"

void CItemCoolTimeManager::SetCoolTime(std::uint16_t group, std::int64_t total, std::int64_t remain) {
    if (total <= 0 || remain <= 0) return;
    m_Entries[group] = Entry{total, remain, CGameServerTimeManager::GetInstance().GetServerTime()};
}

std::int64_t CItemCoolTimeManager::GetCoolTimeRemain(std::uint16_t group) const {
    const auto found = m_Entries.find(group);
    if (found == m_Entries.end()) return 0;
    const std::int64_t elapsedSeconds = CGameServerTimeManager::GetInstance().GetServerTime() - found->second.serverTime;
    const std::int64_t left = found->second.remain - (elapsedSeconds > 0 ? elapsedSeconds * 1000 : 0);
    return left > 0 ? left : 0;
}

std::int64_t CItemCoolTimeManager::GetCoolTimeTotal(std::uint16_t group) const {
    const auto found = m_Entries.find(group);
    return found == m_Entries.end() ? 0 : found->second.total;
}
