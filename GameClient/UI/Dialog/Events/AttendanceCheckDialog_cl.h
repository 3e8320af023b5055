#pragma once
// The attendance window (in-game window 59): the reward of each day of the
// attendance event with the current day, the three play-time rewards with
// the time left to the next one, and the three successive-attendance
// rewards. It only shows the attendance manager's state; the attendance
// handlers and the manager's per-frame countdown redraw it while it is
// open. Opened by the quick menu or by the manager after an attendance
// reward (the automatic opening, which Esc may close); closing clears the
// manager's auto-open flag.
#include <cstdint>
#include <span>

#include "UI/Framework/InGameWindow_cl.h"

class AttendanceCheckDialog_cl : public InGameWindow_cl<AttendanceCheckDialog_cl, 59> {
public:
    static constexpr const char* kClassName = "AttendanceCheckDialog_cl";
    static constexpr const char* kValueName = "AttendanceCheckDialog";
    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void UnregisterCallbacks() override;
    void Open(void* openData) override;
    void Close() override;
    bool OnEscKey() override;
    // Option 0 only: off closes an open window and disables it.
    void SetEnableContents(int option, bool enable) override;

    void SetTexts();
    void OnAttendanceReward();
    void OnPlayTimeReward();
    void RefreshPlayTime();
    void SetAccessRewardItem();
    void SetSuccessiveRewardItem();
    void SetDayRewardMainItem(int index, std::uint32_t itemId, std::uint32_t count);
    // The time-left text: "H:MM:SS" from one hour on, "MM:SS" below.
    static std::wstring PlayTimeText(std::int64_t seconds);

    ScaleformListenerResult_t* onOverAttendanceRewardItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutAttendanceRewardItem(VOnExternalInterfaceCall* call);

private:
    // The month the title shows (0: no title sent yet).
    int m_iTitleMonth = 0;
};
