#include "System/CGameServerTimeManager.h"

#include <ctime>

#include "Engine/Vision.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CItemCoolTimeManager.h"
#include "Manager/CRaidOpenTimeManager.h"
#include "Network/STWorldDate.h"
#include "Win32/Time.h"
#include "Network/ServerNumbers.h"

namespace {
int LocalMinute(std::int64_t t) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    if (!localtime_r(&tt, &tm)) return -1;
    return tm.tm_min;
}
}  // namespace

CGameServerTimeManager& CGameServerTimeManager::GetInstance() {
    static CGameServerTimeManager instance;
    return instance;
}

void CGameServerTimeManager::Reset() {
    m_bValid = false;
    m_i64ServerTime = 0;
    m_i64ServerDate = 0;
    m_dwLastTick = 0;
    m_dwBaseTick = 0;
    m_bTickSeen = false;
    KillTimer(Vision::Video::GetWindow(), 0);
}

void CGameServerTimeManager::SetServerTime(const STWorldDate* record) {
    if (!record) return;
    // A date that arrives before the first timer tick counts from now, not
    // from the system clock's zero (which would add the machine's uptime).
    if (m_dwBaseTick == 0) m_dwBaseTick = m_bTickSeen ? m_dwLastTick : timeGetTime();
    m_i64ServerTime = static_cast<std::int64_t>(record->time);
    std::tm tm{};
    tm.tm_year = record->year - 1900;
    tm.tm_mon = record->month - 1;
    tm.tm_mday = record->day;
    tm.tm_hour = record->hour;
    tm.tm_min = record->minute;
    tm.tm_sec = record->second;
    tm.tm_isdst = record->daylightSaving;
    std::time_t date = std::mktime(&tm);
    m_i64ServerDate = date == static_cast<std::time_t>(-1) ? 0 : static_cast<std::int64_t>(date);
    m_bValid = true;
}

void CGameServerTimeManager::OnTimer(DWORD systemTimeMs) {
    m_dwLastTick = systemTimeMs;
    m_bTickSeen = true;
    if (!m_bValid) return;
    // Unsigned difference: correct across the 32-bit wrap of the system tick.
    const DWORD elapsed = systemTimeMs - m_dwBaseTick;
    if (elapsed < 1000) return;
    const std::int64_t seconds = elapsed / 1000;
    const int minuteBefore = LocalMinute(m_i64ServerTime);
    // The server's clock runs on; one it set at the edge of the range stays
    // there rather than wrapping.
    m_i64ServerTime = ServerNumbers::SaturatingAdd(m_i64ServerTime, seconds);
    m_i64ServerDate = ServerNumbers::SaturatingAdd(m_i64ServerDate, seconds);
    if (LocalMinute(m_i64ServerTime) != minuteBefore) CRaidOpenTimeManager::GetInstance().Update(false);
    CBattleArenaManager::GetInstance().OnServerSecond();
    CItemCoolTimeManager::GetInstance().UpdateByServerTime();
    m_dwBaseTick = systemTimeMs - (elapsed % 1000);
}
