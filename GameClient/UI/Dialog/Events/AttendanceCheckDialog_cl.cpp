#include "UI/Dialog/Events/AttendanceCheckDialog_cl.h"

#include "Manager/CAttendanceCheckManager.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(AttendanceCheckDialog_cl);

std::span<const UICallbackEntry> AttendanceCheckDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadAttendanceCheck"),
    };
    return kTable;
}

void AttendanceCheckDialog_cl::RefreshPlayTime() {
    const std::int64_t remain = CAttendanceCheckManager::GetInstance().m_nRemainSeconds;
    const std::int64_t shown = remain > 0 ? remain : 0;
    InvokeRoot("RefreshPlayTime", {static_cast<double>(shown / 60), static_cast<double>(shown % 60)});
}

void AttendanceCheckDialog_cl::OnAttendanceReward() {
    const CAttendanceCheckManager& attendance = CAttendanceCheckManager::GetInstance();
    InvokeRoot("RefreshAttendance",
               {static_cast<double>(attendance.m_nAttendedDays), static_cast<double>(attendance.m_nDayCount)});
}

void AttendanceCheckDialog_cl::OnPlayTimeReward() {
    InvokeRoot("RefreshPlayTimeReward",
               {static_cast<double>(CAttendanceCheckManager::GetInstance().m_nPlayTimeStep)});
}

void AttendanceCheckDialog_cl::Close() {
    InGameWindow_cl::Close();
    CAttendanceCheckManager::GetInstance().m_bAutoOpened = false;
}
