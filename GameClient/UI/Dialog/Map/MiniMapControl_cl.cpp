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

// ---- Weekly-mission alarms ------------------------------------------------------

void MiniMapControl_cl::SetVisibleWeeklyMissionAlarm(bool visible, std::uint8_t groupId, const std::wstring& name) {
    m_mapWeeklyAlarm[groupId] = visible;
    InvokeMovieValue(kHelpAlarmValue, "SetVisibleWeeklyMissionAlarm", {visible, static_cast<double>(groupId), name});
}

void MiniMapControl_cl::SetVisibleWeeklyMissionAlarmText(std::uint8_t groupId, bool visible) {
    m_mapWeeklyAlarmText[groupId] = visible;
    InvokeMovieValue(kHelpAlarmValue, "SetVisibleWeeklyMissionAlarmText", {static_cast<double>(groupId), visible});
}

bool MiniMapControl_cl::IsWeeklyMissionAlarmVisible(std::uint8_t groupId) const {
    const auto it = m_mapWeeklyAlarm.find(groupId);
    return it != m_mapWeeklyAlarm.end() && it->second;
}

bool MiniMapControl_cl::IsWeeklyMissionAlarmTextVisible(std::uint8_t groupId) const {
    const auto it = m_mapWeeklyAlarmText.find(groupId);
    return it != m_mapWeeklyAlarmText.end() && it->second;
}

// ---- The help alarm -----------------------------------------------------------

void MiniMapControl_cl::SetHelpAlarm(bool shown, int count, std::uint32_t newestId) {
    m_bHelpAlarm = shown;
    m_iHelpAlarmCount = shown ? count : 0;
    InvokeMovieValue(kHelpAlarmValue, "HelpAlarmVisible", {shown});
    InvokeMovieValue(kHelpAlarmValue, "HelpTalkBoxVisible", {shown});
    if (!shown || count == 0) return;
    InvokeMovieValue(kHelpAlarmValue, "HelpAlarmCount", {static_cast<double>(count)});
    if (newestId != 0) m_vecHelpAlarmQueue.push_back(newestId);
}

void MiniMapControl_cl::SetHelpAlarmCount(int count) {
    m_iHelpAlarmCount = count;
    InvokeMovieValue(kHelpAlarmValue, "HelpAlarmCount", {static_cast<double>(count)});
}

void MiniMapControl_cl::ClearHelpAlarm() {
    m_bHelpAlarm = false;
    m_iHelpAlarmCount = 0;
    m_vecHelpAlarmQueue.clear();
}

// ---- The raid alarm

void MiniMapControl_cl::SetVisibleRaidAlarm(bool visible) {
    m_bRaidAlarm = visible;
    InvokeMovieValue(kHelpAlarmValue, "SetVisibleRaidAlarm", {visible});
}

void MiniMapControl_cl::SetVisibleRaidAlarmText(bool visible) {
    m_bRaidAlarmText = visible;
    InvokeMovieValue(kHelpAlarmValue, "SetVisibleRaidAlarmText", {visible});
}

void MiniMapControl_cl::SetRaidAlarmText(const std::wstring& text) {
    m_strRaidAlarmText = text;
    InvokeMovieValue(kHelpAlarmValue, "SetRaidAlarmText", {text});
}

// ---- Daily event marker and the weekly alarm's texts and count -------------------

void MiniMapControl_cl::SetDailyMissionEventVisible(bool visible) {
    m_bDailyMissionEvent = visible;
    InvokeMovieValue(kHelpAlarmValue, "DailyMissionEventVisible", {visible});
}

void MiniMapControl_cl::SetWeeklyMissionAlarmText(std::uint8_t groupId, const std::wstring& text) {
    InvokeMovieValue(kHelpAlarmValue, "SetWeeklyMissionAlarmText", {static_cast<double>(groupId), text});
}

void MiniMapControl_cl::SetWeeklyMissionAlarmBtnText(std::uint8_t groupId, const std::wstring& text) {
    InvokeMovieValue(kHelpAlarmValue, "SetWeeklyMissionAlarmBtnText", {static_cast<double>(groupId), text});
}

void MiniMapControl_cl::SetWeeklyMissionAlarmCount(std::uint8_t groupId, int count) {
    InvokeMovieValue(kHelpAlarmValue, "SetWeeklyMissionAlarmCount",
                     {static_cast<double>(groupId), static_cast<double>(count)});
}
