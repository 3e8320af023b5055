#pragma once
// The attendance window (in-game window 59), least form: its play-time text
// ("RefreshPlayTime"(minutes, seconds) of the remaining time), the day list
// after an attendance reward ("RefreshAttendance"(attended days, day count))
// and the play-time reward display ("RefreshPlayTimeReward"(step)); each one
// call on the root value (skipped while it is unbound). Closing it clears
// the manager's auto-opened flag.
#include <span>

#include "UI/InGameWindow_cl.h"

class AttendanceCheckDialog_cl : public InGameWindow_cl<AttendanceCheckDialog_cl, 59> {
public:
    static constexpr const char* kClassName = "AttendanceCheckDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    void RefreshPlayTime();
    void OnAttendanceReward();
    void OnPlayTimeReward();
    void Close() override;
};
