#pragma once
// The minimap of the head-up display (in-game UI 107), least form: the
// daily-mission notice beside it (the notice, its talk box and its text) and
// the weekly-mission alarm of each group.
// Each setter keeps its value and makes one call on the "HelpAlarm" value of
// the movie (skipped while that value is not bound).
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "UI/InGameWindow_cl.h"

class MiniMapControl_cl : public InGameWindow_cl<MiniMapControl_cl, 107, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "MiniMapControl_cl";
    static constexpr const char* kHelpAlarmValue = "HelpAlarm";
    // The talk box's second argument.
    static constexpr int kTalkBoxNumber = 10;
    static std::span<const UICallbackEntry> CallbackTable();

    // "DailyMissioinAlarmVisible"(visible).
    void SetDailyMissionAlarmVisible(bool visible);
    // "DailyMissioinTalkBoxVisible"(visible, 10).
    void SetDailyMissionTalkBoxVisible(bool visible);
    // "SetDailyMissionAlarmText"(text).
    void SetDailyMissionAlarmText(const std::wstring& text);

    bool IsDailyMissionAlarmVisible() const { return m_bDailyMissionAlarm; }
    bool IsDailyMissionTalkBoxVisible() const { return m_bDailyMissionTalkBox; }
    const std::wstring& GetDailyMissionAlarmText() const { return m_strDailyMissionText; }

    // ---- Weekly-mission alarms, one per group
    // "SetVisibleWeeklyMissionAlarm"(visible, group id, name).
    void SetVisibleWeeklyMissionAlarm(bool visible, std::uint8_t groupId, const std::wstring& name);
    // "SetVisibleWeeklyMissionAlarmText"(group id, visible).
    void SetVisibleWeeklyMissionAlarmText(std::uint8_t groupId, bool visible);
    bool IsWeeklyMissionAlarmVisible(std::uint8_t groupId) const;
    bool IsWeeklyMissionAlarmTextVisible(std::uint8_t groupId) const;

private:
    std::map<std::uint8_t, bool> m_mapWeeklyAlarm;
    std::map<std::uint8_t, bool> m_mapWeeklyAlarmText;
    bool m_bDailyMissionAlarm = false;
    bool m_bDailyMissionTalkBox = false;
    std::wstring m_strDailyMissionText;

    // ---- The help alarm (the help manager's triggered entries)
public:
    // "HelpAlarmVisible"(shown) and "HelpTalkBoxVisible"(shown); shown with
    // a count: "HelpAlarmCount"(count), the newest id queued for the talk box.
    void SetHelpAlarm(bool shown, int count, std::uint32_t newestId);
    // "HelpAlarmCount"(count).
    void SetHelpAlarmCount(int count);
    // The alarm's state and queue cleared (no movie call).
    void ClearHelpAlarm();
    bool IsHelpAlarmShown() const { return m_bHelpAlarm; }
    int GetHelpAlarmCount() const { return m_iHelpAlarmCount; }
    const std::vector<std::uint32_t>& GetHelpAlarmQueue() const { return m_vecHelpAlarmQueue; }

private:
    bool m_bHelpAlarm = false;
    int m_iHelpAlarmCount = 0;
    std::vector<std::uint32_t> m_vecHelpAlarmQueue;

    // ---- The raid alarm (the raid opening times)
public:
    // "SetVisibleRaidAlarm"(visible), "SetVisibleRaidAlarmText"(visible),
    // "SetRaidAlarmText"(text).
    void SetVisibleRaidAlarm(bool visible);
    void SetVisibleRaidAlarmText(bool visible);
    void SetRaidAlarmText(const std::wstring& text);
    bool IsRaidAlarmVisible() const { return m_bRaidAlarm; }
    const std::wstring& GetRaidAlarmText() const { return m_strRaidAlarmText; }

private:
    bool m_bRaidAlarm = false;
    bool m_bRaidAlarmText = false;
    std::wstring m_strRaidAlarmText;

    // ---- Daily event marker and the weekly alarm's texts and count
public:
    // "DailyMissionEventVisible"(visible).
    void SetDailyMissionEventVisible(bool visible);
    bool IsDailyMissionEventVisible() const { return m_bDailyMissionEvent; }
    // "SetWeeklyMissionAlarmText"(group id, text).
    void SetWeeklyMissionAlarmText(std::uint8_t groupId, const std::wstring& text);
    // "SetWeeklyMissionAlarmBtnText"(group id, text).
    void SetWeeklyMissionAlarmBtnText(std::uint8_t groupId, const std::wstring& text);
    // "SetWeeklyMissionAlarmCount"(group id, count).
    void SetWeeklyMissionAlarmCount(std::uint8_t groupId, int count);

private:
    bool m_bDailyMissionEvent = false;
};
