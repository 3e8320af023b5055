#include "UI/Dialog/Map/MiniMapControl_cl.h"

#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(MiniMapControl_cl);

std::span<const UICallbackEntry> MiniMapControl_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadHelpAlarm", kHelpAlarmValue),
    };
    return kTable;
}

void MiniMapControl_cl::SetDailyMissionAlarmVisible(bool visible) {
    m_bDailyMissionAlarm = visible;
    InvokeMovieValue(kHelpAlarmValue, "DailyMissioinAlarmVisible", {visible});
}

void MiniMapControl_cl::SetDailyMissionTalkBoxVisible(bool visible) {
    m_bDailyMissionTalkBox = visible;
    InvokeMovieValue(kHelpAlarmValue, "DailyMissioinTalkBoxVisible", {visible, kTalkBoxNumber});
}

void MiniMapControl_cl::SetDailyMissionAlarmText(const std::wstring& text) {
    m_strDailyMissionText = text;
    InvokeMovieValue(kHelpAlarmValue, "SetDailyMissionAlarmText", {text});
}
