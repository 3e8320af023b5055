#pragma once
// The daily attendance event and the play-time ("access") reward: which
// event runs, its days and which of them were rewarded, and the seconds of
// play left until the next play-time reward. The attendance messages (main
// 42, subs 1-5) write into it; the attendance window (in-game window 59) and
// the quick menu read it; the frame loop's community stage counts the play
// time down once per frame.
#include <cstdint>

#include "Network/Records/EventRecords.h"

struct AttendanceDaySlot {
    std::uint32_t nRewardKey = 0;  // tb_Check_Attendance_Reward key
    bool bRewarded = false;
    bool bValid = false;
};

class CAttendanceCheckManager {
public:
    static constexpr int kMaxDays = 14;
    static constexpr int kDoneStep = 3;
    static constexpr int kAlarmId = 59;
    static constexpr int kWindowIndex = 59;

    static CAttendanceCheckManager& GetInstance() {
        static CAttendanceCheckManager instance;
        return instance;
    }
    CAttendanceCheckManager();
    virtual ~CAttendanceCheckManager() = default;

    // The flags, counts, step, remaining time, last tick and continue reward
    // cleared; the day slots and the record copy stay.
    void Reset();
    // A known event with days: loaded, its day count, then the record.
    void SetAttendanceInfo(const STAttendanceInfo* record);
    // While loaded: the record copied, the attended count (when above 0) and
    // one slot per day of the event (at most 14).
    void ApplyAttendanceRecord(const STAttendanceInfo* record);
    // Only 0 <= index < 14 and a key the reward table has.
    void SetDaySlot(int index, std::uint32_t key, bool rewarded);
    const AttendanceDaySlot* GetDaySlot(int index) const;
    void SetContinueReward(const STAttendanceContinueInfo* record);
    void SetPlayTimeInfo(const STAttendancePlayTimeInfo* record);
    void ApplyPlayTime(const STAttendancePlayTimeInfo* record);
    void RestartPlayTime();
    // Once per frame: whole seconds off the remaining time, the fraction
    // carried; at 0 the quick menu's alarm 59 is raised.
    void UpdatePlayTime();
    // The window opened when an attendance reward asked for it.
    bool OpenPendingWindow();
    // Quick-menu alarm 59: 1 when the remaining time is spent in steps 0-2,
    // else 0.
    void RefreshAlarm() const;
    // A reward arrived in a town-like world: the window is to open by itself.
    void MarkOpenPending() {
        m_bAutoOpened = true;
        m_bOpenPending = true;
    }

    bool m_bAttendanceLoaded = false;
    bool m_bPlayTimeLoaded = false;
    bool m_bOpenPending = false;
    bool m_bAutoOpened = false;
    std::int32_t m_nAttendedDays = 0;
    std::int32_t m_nDayCount = 0;
    std::int32_t m_nPlayTimeStep = 0;
    std::int64_t m_nRemainSeconds = 0;
    float m_fLastTick = 0.0f;
    std::int32_t m_nContinueReward = 0;
    STAttendanceInfo m_Record;
    AttendanceDaySlot m_Days[kMaxDays] = {};
};
