#pragma once
// The guild window (in-game window 55, movie "leaguewindow"): the own
// league's information page, the member list, the board, the raid and
// attendance pages and the master popup (the second movie value
// "LeagueMasterPopup"). It keeps no league data: every refresh reads
// CLeagueManager and the tables, and the league answers call the public
// refresh operations while the window is open. The panel always creates it
// as LeagueInfoDialogEx_cl.
//
// Positions: 100 the master, 0-7 below him (a higher number outranks a lower
// one), 1-3 custom positions named in the league record. Authority bits are
// tested through CLeagueManager::HasAuthority.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/PadFocusWindow.h"

struct LeagueMemberInfo;

class LeagueInfoDialog_cl : public InGameWindow_cl<LeagueInfoDialog_cl, 55>, public IPadFocusWindow {
public:
    static constexpr const char* kClassName = "LeagueInfoDialog_cl";
    static constexpr const char* kValueName = "LeagueInfoDialog";
    static constexpr const char* kMasterPopupValue = "LeagueMasterPopup";
    static constexpr int kPositionSlots = 9;
    static constexpr int kAttendanceTab = 3;
    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void OnLoadMovieValue(const char* name) override;
    // The window's names leave the callback registry (another object's entry
    // under one of them stays).
    void OnUnload() override;
    void Open(void* openData) override;
    void Close() override;
    // Called when the master popup opens; the extension adds its pages.
    virtual void RefreshMasterPopupPages() {}

    // --- Refresh operations (each sends nothing outside a league).
    void RefreshLeagueInfo();
    void RefreshNotice();
    void RefreshRecruitNotice();
    void ClearSkillSlots();
    void RefreshMemberList();
    void FillMemberList();
    void CompleteStaffList();
    void RefreshBoard();
    void RefreshApplicantMark();
    // The attendance page: the week's list, today's own reward, today's
    // guild reward.
    void RefreshAttendance();

    // --- Member menu and position panel.
    // Menu entries by command, in menu order.
    enum EMemberCommand {
        eMemberCommand_Information = 0,
        eMemberCommand_Friend,
        eMemberCommand_Whisper,
        eMemberCommand_Party,
        eMemberCommand_Force,
        eMemberCommand_Block,
        eMemberCommand_PersonalRoom,
        eMemberCommand_Position,
        eMemberCommand_Kick,
        eMemberCommand_Count
    };
    static constexpr int kKickRefusedBox = 21034;
    static constexpr int kKickInMazeBox = 38118;
    static constexpr int kKickConfirmBox = 21032;
    static constexpr int kPositionFullBox = 21040;
    static constexpr int kDismissConfirmBox = 21014;
    static constexpr int kNoKickMazeKind = 18;
    // The menu of a clicked member (nothing without the record or the
    // "IconManager" value); the member becomes the selected one.
    void OpenMemberMenu(std::uint32_t characterId);
    // Carries out a menu entry on the selected member (commands 0-8).
    void OnMemberMenuCommand(int command);
    // The radio index of a position, -1 for 0, 6 and 100.
    static int PositionRadioIndex(int position);

    // --- Notices, board and membership actions.
    static constexpr std::size_t kNoticeUnits = 801;
    static constexpr std::size_t kRecruitUnits = 50;
    static constexpr std::size_t kBoardUnits = 61;
    // Position names: the request's field holds 11 units.
    static constexpr std::size_t kPositionNameUnits = 11;
    static constexpr std::int64_t kNoticeWaitSeconds = 1800;
    static constexpr int kNoticeWaitBox = 21016;
    static constexpr int kNoticeConfirmBox = 21017;
    static constexpr int kRecruitWaitBox = 21043;
    static constexpr int kRecruitConfirmBox = 21044;
    static constexpr int kBoardWaitBox = 21019;
    static constexpr int kLeaveConfirmBox = 21030;
    static constexpr int kHandOverRefusedBox = 21011;
    static constexpr int kPublicRefusedBox = 57015;
    static constexpr int kAuthorityConfirmBox = 21015;
    static constexpr int kApplicantWindowIndex = 58;
    static constexpr int kManagementWindowIndex = 37;
    static constexpr int kEntrustWindowIndex = 77;
    // The applicant (16), notice (16), recruitment (256), popup (64) and
    // withdrawal (128) authorities.
    static constexpr std::uint32_t kApplicantAuthority = 1;
    static constexpr std::uint32_t kNoticeAuthority = 16;
    static constexpr std::uint32_t kRecruitAuthority = 256;
    static constexpr std::uint32_t kPopupAuthority = 64;
    static constexpr std::uint32_t kWithdrawalAuthority = 128;

    // --- Master popup (the "LeagueMasterPopup" value).
    void RefreshPublicSetting();
    // The custom names 3, 2, 1 into the edit copies and the popup.
    void LoadPositionNames();
    // The nine masks and values into the edit copies, position 7 edited,
    // the dropdown and that position's settings shown.
    void LoadAuthoritySettings();
    // Sends five texts: a, b, c, c, c.
    void SetLeagueMasterPopupTitleName(const std::wstring& a, const std::wstring& b, const std::wstring& c);
    // The positions 7, 5, 4, 0, then the named custom positions 3, 2, 1; the
    // rows the dropdown shows are kept for mapping a row back.
    void SetLeagueMasterPopupPermissionDropdownMenu();
    // Six bools: bits 16, 1, 2, 32, 4, 8 of the edited mask of the position.
    void SetLeagueMasterCheckBtn(int position);
    void SetLeagueMasterWithdrawal(int value);
    // Adds the mask when set and no bit of it is in the word; removes it when
    // clear and a bit of it is in the word.
    static void SetAuthorityBit(std::uint32_t& word, std::uint32_t mask, bool set);
    std::int32_t GetEditWithdrawal(int positionIndex) const;
    int GetEditPosition() const { return m_iEditPosition; }
    // Custom position 1, 2 or 3; empty for any other number.
    const std::wstring& GetEditPositionName(int position) const;
    const std::vector<int>& GetDropdownPositions() const { return m_DropdownPositions; }

    // --- Display functions with state of their own.
    // Stores the shown flag (only while the root is bound) and shows it.
    void SetGetTitleVisible(bool shown);
    // Stores the flag and plays the window sound on a change (only while the
    // popup value is bound).
    void SetLeagueMasterPopupVisible(bool shown);
    void SetVisibleLeagueRaidList(bool shown);
    void SetVisibleLeagueRaidRanking(bool shown);
    void ResetLeagueBoardInputTextAndButton();

    // --- Formatting.
    // The percent of the level's experience goal: 100 at level 10, 0 without
    // a row or with a goal of 0.
    static int GetLevelExpPercent(int level, std::int64_t experience);
    // The district's or else the maze's name; empty when neither has a row.
    static void GetLocationName(int zoneId, std::wstring& out);
    // How long ago a server time was ("{0} days/hours/minutes"); returns the
    // number shown, 0 and an empty text without a known server time.
    static int FormatElapsedTime(std::int64_t serverTime, std::wstring& out);
    bool HasEditedAuthority(int positionIndex, std::uint32_t bit) const;

    // --- Raid and attendance pages.
    void RefreshRaidInfo();
    void RefreshRaidList();
    void RefreshRaidRanking();
    // Today's attendance check is still open for the own member: false
    // outside a league or without the own record; true while the day's
    // start time is 0 or less or the last check-in lies before it.
    bool NeedsAttendanceCheck() const;
    // "SetAttendanceCheckList": the week's own rewards, one entry per
    // tb_League_Attendance row whose item has a row, by day, today's marked.
    void SetAttendanceCheckList();
    // "SetTodayAttendanceCheck" with today's own reward and whether today's
    // check-in is done.
    void SetTodayAttendanceCheck();
    // "SetTodayLeagueAttendanceCheck" with today's league reward.
    void SetTodayLeagueAttendanceCheck();
    // 1 (Sunday) to 7 (Saturday) of a server time in local time; 0 when it
    // cannot be converted.
    static int AttendanceWeekday(std::int64_t serverTime);
    // A server time in local time: year, month 1-12, day, hour, minute and
    // weekday (1 = Sunday); false when it does not convert.
    struct LocalTimeParts {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, weekday = 0;
    };
    static bool LocalTimeOf(std::int64_t serverTime, LocalTimeParts& out);

    // --- State.
    bool IsMasterPopupOpen() const { return m_bMasterPopupOpen; }
    bool IsPositionPanelOpen() const { return m_bPositionPanelOpen; }
    // The master pop-up, else the position panel, takes the pad focus while
    // it shows.
    const char* GetPadSubFocusName() const override {
        if (m_bMasterPopupOpen) return "LeagueMasterMenu";
        return m_bPositionPanelOpen ? "LeagueSetupPost" : nullptr;
    }
    int GetCurrentTab() const { return m_iCurrentTab; }
    void SetCurrentTab(int tab) { m_iCurrentTab = tab; }
    std::uint32_t GetSelectedMemberId() const { return m_dwSelectedMemberId; }
    int GetSelectedPositionIndex() const { return m_iSelectedPositionIndex; }
    std::uint32_t GetRefreshBits() const { return m_dwRefreshBits; }
    void RaiseRefreshBits(std::uint32_t bits) { m_dwRefreshBits |= bits; }
    void ClearRefreshBits(std::uint32_t bits) { m_dwRefreshBits &= ~bits; }
    bool IsSkillLearnReady() const { return m_bSkillLearnReady; }
    void SetSkillLearnReady(bool ready) { m_bSkillLearnReady = ready; }
    std::uint32_t GetEditAuthority(int positionIndex) const;

    void InitWindowTexts();
    void InitMasterPopupTexts();
    void InitAttendanceTexts();

protected:
    // Movie callbacks.
    ScaleformListenerResult_t* onClickLeagueWindowLeavingBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickLeagueWindowApplistBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickLeagueWindowMasterBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickLeagueWindowBoardInputBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickLeagueWindowNoticeApplyBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickLeagueWindowRecruitApplyBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onLeagueWindowChangeTab(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onNoEffect(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickLeagueWindowGetTitleBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeLeagueWindowGetTitleRadioBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickLeagueStaffList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onLeagueMasterPopupPermissionDropdownMenuChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickLeagueMasterTitleBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onLeagueMasterSelectPublicToggle(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickLeagueMasterPermissionBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onLeagueMasterCheckToggle(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onLeagueMasterClose(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickLeagueMasterChangeBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickLeagueDeleteBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickLeagueRaidPopup(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickLeagueRankingPopup(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickActivateLeagueRaid(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickEnterLeagueRaid(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverLeagueRaidReward(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutLeagueRaidReward(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickLeagueAttendanceCheck(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onLeagueSetupPostClose(VOnExternalInterfaceCall* call);

protected:
    static std::uint32_t _MyId();

private:
    // The party leader's raid entry: false (with its box) when a member
    // holds a raid score or is offline, elsewhere or on another channel.
    bool _AllPartyMembersReady(int zone);
    void _OpenPositionPanel(const LeagueMemberInfo& target);
    void _AskKick(const LeagueMemberInfo& target);
    void _SetStaffList(const LeagueMemberInfo& member, std::uint32_t myId);
    // The banned-word filter of the chat window on the text (in place);
    // false without the chat window.
    static bool _HasBannedWord(std::wstring& text);
    void _ApplyNotice(const std::wstring& text);
    void _ApplyRecruitNotice(const std::wstring& text);
    void _PostBoardLine(const std::wstring& text);
    void _RenamePositions(const std::wstring& name3, const std::wstring& name2, const std::wstring& name1);
    void _ApplyAuthorities(int withdrawal);

    bool m_bMasterPopupOpen = false;
    bool m_bPositionPanelOpen = false;
    int m_iCurrentTab = 0;
    std::uint32_t m_EditAuthority[kPositionSlots] = {};
    std::int32_t m_EditWithdrawal[kPositionSlots] = {};
    int m_iEditPosition = 0;
    std::wstring m_sEditPositionName1;
    std::wstring m_sEditPositionName2;
    std::wstring m_sEditPositionName3;
    std::uint32_t m_dwSelectedMemberId = 0;
    int m_iSelectedPositionIndex = -1;
    std::uint32_t m_dwRefreshBits = 0;
    float m_fLastRankingRequestTime = 0.0f;
    bool m_bRankingRequested = false;
    bool m_bSkillLearnReady = true;
    std::vector<int> m_DropdownPositions;
};

// The open guild window (window 55 of the in-game panel), or null; every
// league answer that redraws the window goes through it.
LeagueInfoDialog_cl* FindOpenLeagueWindow();
