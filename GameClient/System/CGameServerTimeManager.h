#pragma once
// The game server's clock: set from the server's current-date message and
// advanced by whole seconds from the one-second window timer.
#include <cstdint>

#include "Win32/WinTypes.h"

struct STWorldDate;

class CGameServerTimeManager {
public:
    static CGameServerTimeManager& GetInstance();
    virtual ~CGameServerTimeManager() = default;

    // Invalidates the clock and removes the one-second window timer.
    void Reset();
    void SetServerTime(const STWorldDate* record);
    void OnTimer(DWORD systemTimeMs);

    bool IsValid() const { return m_bValid; }
    std::int64_t GetServerTime() const { return m_i64ServerTime; }
    std::int64_t GetServerDate() const { return m_i64ServerDate; }
    DWORD GetBaseTick() const { return m_dwBaseTick; }

    bool m_bValid = false;
    std::int64_t m_i64ServerTime = 0;
    std::int64_t m_i64ServerDate = 0;
    DWORD m_dwLastTick = 0;
    DWORD m_dwBaseTick = 0;
    bool m_bTickSeen = false;  // a timer tick arrived since the last reset
};
