#pragma once
// The weekly mission window (in-game window 86): one week group at a time,
// its title, banner and end of period, the seven day tabs, the mission list
// of the shown day with each mission's progress and rewards, and the week's
// own reward. The window keeps no mission state: CWeeklyMissionManager holds
// the groups and progress and drives it; the window reads the manager only
// to find a mission's progress entry and to change the shown day. Every
// movie call goes to the root value "WeeklyMissionThis" and is skipped
// while it is unbound.
#include <cstdint>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

struct TB_WEEK_DAY;
class InGamePanel_cl;

class WeeklyMissionDialog_cl : public InGameWindow_cl<WeeklyMissionDialog_cl, 86> {
public:
    static constexpr const char* kClassName = "WeeklyMissionDialog_cl";
    static constexpr const char* kValueName = "WeeklyMissionThis";
    // The server switch of the weekly missions.
    static constexpr int kServerSwitch = 8;
    static constexpr int kTabCount = 7;
    static constexpr int kMissionSlots = 11;
    static constexpr int kRewardSlots = 3;

    // The shown day as the window copies it: day id, week group id, the
    // eleven mission ids and the list header's text id.
    struct DayCopy {
        std::uint16_t dayId = 0;
        std::uint8_t weekGroupId = 0;
        std::uint16_t missionIds[kMissionSlots] = {};
        std::uint16_t headerTextId = 0;
    };
    // The eleven mission ids and the header text id of a tb_Week_Day row.
    static DayCopy CopyOf(const TB_WEEK_DAY& day);

    static std::span<const UICallbackEntry> CallbackTable();

    void OnLoadMovieValue(const char* name) override;
    void Create() override;
    void OnLoad() override;
    void OnUnload() override;
    // A reserved opening opens the window on the current day.
    void ProcessToggleReservation() override;
    // Escape closes the window only after it opened by itself.
    bool OnEscKey() override;
    // Switch 8: off closes an open window; the window is enabled as the
    // switch. Any other index is logged and changes nothing.
    void SetEnableContents(int index, bool enable) override;
    // A dropped item icon is taken and nothing happens.
    bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) override;
    void Open(void* openData) override;
    void Close() override;

    // The week header, the tabs and the week reward; nothing past storing
    // the group id while the server clock has no time.
    void SetWeekInfo(int groupId, int tabCount, int openTabCount, int rewardState, std::int64_t periodEnd);
    // "SetText" with the group's title and the period text (empty: none),
    // then "SetBannerImage".
    void RefreshTitle(const std::wstring* periodText);
    // Selects the tab and rebuilds the mission list of the day.
    void RefreshMissionList(int tab, const TB_WEEK_DAY* day);
    void ClearMissionList();
    void UpdateRewardState(int state);
    void CompleteMission(std::uint32_t missionId);
    void UpdateDayProgress(int tab, int percent);
    void ShowDayNewMark(int tab, bool visible);

    int GetGroupId() const { return m_nGroupId; }
    int GetSelectedTab() const { return m_nSelectedTab; }
    const DayCopy& GetShownDay() const { return m_Day; }

    ScaleformListenerResult_t* onChangeWeeklyMissionTab(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverMissionItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutMissionItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickMissionReward(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickWeeklyMissionReward(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverWeeklyMissionRewardItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutWeeklyMissionRewardItem(VOnExternalInterfaceCall* call);

private:
    void _HideItemToolTip();

    InGamePanel_cl* m_pPanel = nullptr;
    DayCopy m_Day;
    int m_nSelectedTab = 0;
    int m_nGroupId = 0;
};
