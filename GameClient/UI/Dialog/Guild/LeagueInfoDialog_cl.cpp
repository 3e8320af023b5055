/*
 * Runs the league window: it ties the movie's events to methods, sends the label texts as the
 * movie's parts load, and pushes the league's data to the movie when the window opens. The data
 * stays in CLeagueManager; the window itself keeps only view state such as the current tab, the
 * selected member and the chosen position. A click on a member stores that member's id and builds
 * a menu, and the later command looks the id up again before it sends a request, asks a question
 * or opens the position panel. The position panel then acts on the same stored id and on the
 * stored radio index.
 */
#include "UI/Dialog/Guild/LeagueInfoDialog_cl.h"

#include <cstring>
#include <iterator>
#include <strings.h>
#include <vector>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_DISTRICT.h"
#include "Table/Rows/TB_LEAGUE_INFO.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Scene/WorldResourceHandler.h"
#include "System/General.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/RightMenu.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace LeagueWindowTexts {
// Static label texts, in the order the movie's functions take them. 0 marks
// the argument built from the league's level (text 28222).
constexpr std::uint32_t kExpTooltip = 28222;
constexpr std::uint32_t kRootText[] = {28133, 28223, 28226, 28136, 28138, 28137, 28142, 28146,
                                       28210, 28220, 0,     28226, 28225, 38100, 38101, 38102};
constexpr std::uint32_t kNoticeInfo = 28209;
constexpr std::uint32_t kButtonText[] = {28143, 28144, 2, 28147, 28148, 28141, 28170, 28211, 28144, 2, 28227};
constexpr std::uint32_t kBoardText[] = {28128, 28129, 28130, 28131, 31097, 28197,
                                        31089, 28169, 28128, 31089, 28228};
constexpr std::uint32_t kGetTitleText[] = {28151, 28158, 28155, 28156, 28157, 28151, 28159, 28007};
// The master popup's; 0 marks an empty argument.
constexpr std::uint32_t kPopupText[] = {28150, 28217};
constexpr std::uint32_t kPopupTabText[] = {28146, 28231, 28151, 28154};
constexpr std::uint32_t kPopupTitleText[] = {28198, 28155, 28156, 28157, 28199, 28200, 28201, 38114, 38115, 38116};
// The zeros hold places in the argument list. Removing one would shift the texts after it, so that
// 28168 would no longer arrive as the ninth argument.
constexpr std::uint32_t kPopupPermissionText[] = {28160, 28161, 28162, 28163, 0, 28187, 0, 0, 28168};
constexpr std::uint32_t kAttendanceText[] = {28716, 28716, 28721, 28722};
constexpr std::uint32_t kRecruitEmpty = 28212;
constexpr std::uint32_t kMemberLimit = 49970;
constexpr std::uint32_t kOnline = 2501;
constexpr std::uint32_t kDaysAgo = 28104;
constexpr std::uint32_t kHoursAgo = 28105;
constexpr std::uint32_t kMinutesAgo = 28106;
constexpr int kTopLevel = 10;

// Id 0 is never looked up, which lets the tables above use it as a marker.
std::wstring Text(std::uint32_t id) { return id ? GetUITextW(id) : std::wstring(); }

// One call of `function` on the bound value `valueName` with the texts.
void SendTextList(const LeagueInfoDialog_cl& window, const char* valueName, const char* function,
                  const std::vector<std::wstring>& texts) {
    // A part of the movie that isn't loaded has no value, and the call is then dropped without a
    // trace. This is why the texts are sent from the load handler.
    VSmartPtr<VScaleformValue> value = window.GetMovieValue(valueName);
    if (!value) return;
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (const std::wstring& text : texts) args->Add(text.c_str());
    value->Invoke(function, args.GetPtr());
}
// The same with the texts of `ids` (0 gives the empty text).
template <std::size_t N>
void SendTexts(const LeagueInfoDialog_cl& window, const char* valueName, const char* function,
               const std::uint32_t (&ids)[N]) {
    std::vector<std::wstring> texts;
    // N is deduced from the table, so the table's length alone decides how many arguments the
    // movie function receives.
    texts.reserve(N);
    for (std::uint32_t id : ids) texts.push_back(Text(id));
    SendTextList(window, valueName, function, texts);
}

const TB_LEAGUE_INFO* LevelRow(int level) {
    // Returns null for a level without a row. Callers must handle that, and those here fall back
    // to 0.
    for (const TB_LEAGUE_INFO& row : CTableManager::GetTable<TB_LEAGUE_INFO>())
        if (static_cast<int>(row.level) == level) return &row;
    return nullptr;
}
}  // namespace LeagueWindowTexts

std::span<const UICallbackEntry> LeagueInfoDialog_cl::CallbackTable() {
    using D = LeagueInfoDialog_cl;
    // The names must match the events the movie raises, so renaming a method must not change its
    // string. Events that need no reaction are bound to onNoEffect. The table is static, so the
    // returned span stays valid after the call.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadLeagueWindow"),
        UILoadCallback("onLoadLeagueMasterPopup", kMasterPopupValue),
        UICallback<&D::onClickLeagueWindowLeavingBtn>("onClickLeagueWindowLeavingBtn", ""),
        UICallback<&D::onClickLeagueWindowApplistBtn>("onClickLeagueWindowApplistBtn", ""),
        UICallback<&D::onClickLeagueWindowMasterBtn>("onClickLeagueWindowMasterBtn", ""),
        UICallback<&D::onClickLeagueWindowBoardInputBtn>("onClickLeagueWindowBoardInputBtn", "s"),
        UICallback<&D::onClickLeagueWindowNoticeApplyBtn>("onClickLeagueWindowNoticeApplyBtn", "s"),
        UICallback<&D::onClickLeagueWindowRecruitApplyBtn>("onClickLeagueWindowRecruitApplyBtn", "s"),
        UICallback<&D::onLeagueWindowChangeTab>("onLeagueWindowChangeTab", "n"),
        UICallback<&D::onNoEffect>("LeagueStaffListPadPosition", "*"),
        UICallback<&D::onNoEffect>("onOverLeagueSkillSlot", "*"),
        UICallback<&D::onNoEffect>("onOutLeagueSkillSlot", "*"),
        UICallback<&D::onClickLeagueWindowGetTitleBtn>("onClickLeagueWindowGetTitleBtn", "n"),
        UICallback<&D::onNoEffect>("onClickLeagueWindowSetTitleBtn", "*"),
        UICallback<&D::onChangeLeagueWindowGetTitleRadioBtn>("onChangeLeagueWindowGetTitleRadioBtn", "n"),
        UICallback<&D::onClickLeagueStaffList>("onClickLeagueStaffList", "n"),
        UICallback<&D::onLeagueMasterPopupPermissionDropdownMenuChange>(
            "onLeagueMasterPopupPermissionDropdownMenuChange", "nn"),
        UICallback<&D::onClickLeagueMasterTitleBtn>("onClickLeagueMasterTitleBtn", "sss"),
        UICallback<&D::onLeagueMasterSelectPublicToggle>("onLeagueMasterSelectPublicToggle", "b"),
        UICallback<&D::onClickLeagueMasterPermissionBtn>("onClickLeagueMasterPermissionBtn", "n"),
        UICallback<&D::onLeagueMasterCheckToggle>("onLeagueMasterCheckToggle", "nb"),
        UICallback<&D::onNoEffect>("onLeagueMasterChangeTab", "*"),
        UICallback<&D::onLeagueMasterClose>("onLeagueMasterClose", ""),
        UICallback<&D::onClickLeagueMasterChangeBtn>("onClickLeagueMasterChangeBtn", ""),
        UICallback<&D::onClickLeagueDeleteBtn>("onClickLeagueDeleteBtn", ""),
        UICallback<&D::onClickLeagueRaidPopup>("onClickLeagueRaidPopup", ""),
        UICallback<&D::onClickLeagueRankingPopup>("onClickLeagueRankingPopup", ""),
        UICallback<&D::onClickActivateLeagueRaid>("onClickActivateLeagueRaid", "n"),
        UICallback<&D::onClickEnterLeagueRaid>("onClickEnterLeagueRaid", "n"),
        UICallback<&D::onOverLeagueRaidReward>("onOverLeagueRaidReward", "n"),
        UICallback<&D::onOutLeagueRaidReward>("onOutLeagueRaidReward", ""),
        UICallback<&D::onClickLeagueAttendanceCheck>("onClickLeagueAttendanceCheck", ""),
        UICallback<&D::onLeagueSetupPostClose>("onLeagueSetupPostClose", ""),
    };
    return kTable;
}

std::uint32_t LeagueInfoDialog_cl::_MyId() {
    // Gives 0 while there is no player, so callers can pass the result straight to the manager's
    // lookups.
    const CMyPlayer* me = GetMyPlayer();
    return me ? LocalPlayer::GetID() : 0;
}

void LeagueInfoDialog_cl::Create() {
    InGameWindow_cl::Create();
    // Sets the name under which the window's main movie value is found. The text calls in this
    // code address the window through it.
    SetRootValueName(kValueName);
}

void LeagueInfoDialog_cl::OnLoadMovieValue(const char* name) {
    InGameWindow_cl::OnLoadMovieValue(name);
    // The names are compared without regard to case, and a null name matches neither part. The
    // window and the master popup load separately, so each gets its texts when its own value
    // arrives.
    if (name && strcasecmp(name, kValueName) == 0) InitWindowTexts();
    else if (name && strcasecmp(name, kMasterPopupValue) == 0) InitMasterPopupTexts();
    // Sent on each load, whichever part arrived. If the window's main value isn't there yet, the
    // call does nothing, and a later load sends the texts again.
    InitAttendanceTexts();
}

void LeagueInfoDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    // The base class finishes its own unloading first; then the bindings from CallbackTable are
    // taken down.
    UnregisterCallbacks();
}

void LeagueInfoDialog_cl::InitWindowTexts() {
    namespace T = LeagueWindowTexts;
    const STLeagueInfo* league = CLeagueManager::GetInstance().GetMyLeagueInfo();
    // The tooltip's number belongs to the league's level at load time. Without a league or a row
    // for its level it is 0, so the argument is still filled and the later texts keep their
    // places.
    const TB_LEAGUE_INFO* row = league ? T::LevelRow(league->leagueLevel) : nullptr;
    const std::wstring tooltipValue = std::to_wstring(row ? row->expTooltipValue : 0u);
    std::vector<std::wstring> texts;
    for (std::uint32_t id : T::kRootText)
        texts.push_back(id ? T::Text(id) : FormatUITextW(T::kExpTooltip, {tooltipValue.c_str()}));
    T::SendTextList(*this, GetRootValueName(), "SetText", texts);
    InvokeRoot("SetLeagueNoticeInfoMsg", {T::Text(T::kNoticeInfo)});
    InvokeRoot("SetRecruitNoticeInfoMsg", {T::Text(T::kNoticeInfo)});
    T::SendTexts(*this, GetRootValueName(), "SetButtonText", T::kButtonText);
    T::SendTexts(*this, GetRootValueName(), "SetBoardText", T::kBoardText);
    T::SendTexts(*this, GetRootValueName(), "SetGetTitleText", T::kGetTitleText);
}

void LeagueInfoDialog_cl::InitMasterPopupTexts() {
    namespace T = LeagueWindowTexts;
    // The popup is a movie value of its own, so its texts go to that name and not to the window's
    // main value.
    T::SendTexts(*this, kMasterPopupValue, "SetText", T::kPopupText);
    T::SendTexts(*this, kMasterPopupValue, "SetLeagueMasterPopupTabText", T::kPopupTabText);
    T::SendTexts(*this, kMasterPopupValue, "SetLeagueMasterPopupTitleText", T::kPopupTitleText);
    T::SendTexts(*this, kMasterPopupValue, "SetLeagueMasterPopupPermissionText", T::kPopupPermissionText);
}

void LeagueInfoDialog_cl::InitAttendanceTexts() {
    LeagueWindowTexts::SendTexts(*this, GetRootValueName(), "SetAttendanceCheckText",
                                 LeagueWindowTexts::kAttendanceText);
}

void LeagueInfoDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // The flags and the edited rights are reset at each opening, so that changes begun in an
    // earlier session of the window don't reappear.
    m_bMasterPopupOpen = false;
    m_bPositionPanelOpen = false;
    for (int i = 0; i < kPositionSlots; ++i) {
        m_EditAuthority[i] = 0;
        m_EditWithdrawal[i] = 0;
    }
    // The data calls run only for a player in a league. Each of them also checks this itself, so
    // they can be called alone when one part of the data changes.
    if (CLeagueManager::GetInstance().GetMyLeagueInfo()) {
        RefreshLeagueInfo();
        RefreshNotice();
        RefreshRecruitNotice();
        ClearSkillSlots();
        RefreshMemberList();
        RefreshBoard();
        RefreshAttendance();
        RefreshApplicantMark();
        m_dwRefreshBits |= 0x1;
    }
    ResetLeagueBoardInputTextAndButton();
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    // The tab index isn't reset here, so a window closed on the attendance tab reopens with it
    // current and needs fresh attendance data at once.
    if (m_iCurrentTab == kAttendanceTab) socket.send_eSUB_CMD_LEAGUE_ATTENDANCE_INFO();
    // A due check-in brings the attendance tab to the front whichever tab was used last.
    if (NeedsAttendanceCheck()) {
        socket.send_eSUB_CMD_LEAGUE_ATTENDANCE_INFO();
        InvokeRoot("SelectAttendanceCheckTab");
    }
    m_bSkillLearnReady = true;
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void LeagueInfoDialog_cl::Close() {
    InGameWindow_cl::Close();
    // The popups are hidden through their own methods, not by flags alone, so that the movie and
    // the window's state change together.
    SetLeagueMasterPopupVisible(false);
    SetGetTitleVisible(false);
    SetVisibleLeagueRaidList(false);
    SetVisibleLeagueRaidRanking(false);
    // The applicants' window closes with this one.
    if (InGamePanel_cl* panel = GetInGamePanel()) {
        QuillmarchUIBase_cl* applicants = panel->GetDialog(kApplicantWindowIndex);
        // The visibility test matters because the call switches the state: on a window that is
        // already hidden it would not mean closing.
        if (applicants && applicants->IsVisible()) panel->Toggle(kApplicantWindowIndex, nullptr);
    }
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

// ---- Refresh operations -------------------------------------------------------

void LeagueInfoDialog_cl::RefreshLeagueInfo() {
    namespace T = LeagueWindowTexts;
    CLeagueManager& manager = CLeagueManager::GetInstance();
    const STLeagueInfo* league = manager.GetMyLeagueInfo();
    if (!league) return;
    const std::uint32_t me = _MyId();
    const bool master = manager.IsMaster(me);
    // The master gets no leave button. The other buttons follow single bits of the player's
    // rights: 1 for applicants, 16 for the notice and 256 for the recruit notice. Bits 2 and 64
    // decide on kicking and positions in the member menu.
    InvokeRoot("SetVisibleLeagueLeavingBtn", {!master});
    InvokeRoot("SetVisibleApplicantAndSetupAuthBtn", {manager.HasAuthority(me, 1), master});
    InvokeRoot("SetNoticeEditButtonEnable", {manager.HasAuthority(me, 16)});
    InvokeRoot("SetRecruitEditButtonEnable", {manager.HasAuthority(me, 256)});
    InvokeRoot("SetName", {league->leagueName,
                           static_cast<double>(GetLevelExpPercent(league->leagueLevel,
                                                                  static_cast<std::int64_t>(league->experience)))});
    std::wstring officers;
    manager.GetPositionMemberNames(officers);
    // The count is taken from the member list, while the limit depends on the league's level. Both
    // are kept as named strings because the format call takes only pointers to them.
    const std::wstring count = std::to_wstring(static_cast<int>(manager.GetMembers().size()));
    const std::wstring limit = std::to_wstring(CLeagueManager::GetMaxMemberCount(league->leagueLevel));
    InvokeRoot("SetProperties", {std::to_wstring(league->leagueLevel),
                                 std::to_wstring(static_cast<std::uint32_t>(league->fund)), league->masterName,
                                 officers, FormatUITextW(T::kMemberLimit, {count.c_str(), limit.c_str()})});
}

void LeagueInfoDialog_cl::RefreshNotice() {
    if (const STLeagueInfo* league = CLeagueManager::GetInstance().GetMyLeagueInfo())
        InvokeRoot("SetLeagueNotic", {league->notice});
}

void LeagueInfoDialog_cl::RefreshRecruitNotice() {
    const STLeagueInfo* league = CLeagueManager::GetInstance().GetMyLeagueInfo();
    if (!league) return;
    // An empty recruit notice is replaced by a standard text, while the league notice is shown as
    // it is, even when empty.
    InvokeRoot("SetRecruitNotic", {league->recruitNotice.empty() ? GetUITextW(LeagueWindowTexts::kRecruitEmpty)
                                                                 : league->recruitNotice});
}

void LeagueInfoDialog_cl::ClearSkillSlots() {
    if (CLeagueManager::GetInstance().GetMyLeagueInfo()) InvokeRoot("SetSkillClear");
}

void LeagueInfoDialog_cl::RefreshMemberList() {
    if (!CLeagueManager::GetInstance().GetMyLeagueInfo()) return;
    // FillMemberList only adds rows, so the old ones must be cleared first or the members would
    // appear twice.
    InvokeRoot("SetStaffListClear");
    FillMemberList();
}

void LeagueInfoDialog_cl::FillMemberList() {
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    const std::uint32_t me = _MyId();
    // If the player isn't in the member list, no rows are added. After RefreshMemberList the list
    // then stays empty.
    if (!manager.GetMyLeagueInfo() || !manager.FindMember(me)) return;
    for (const auto& [id, member] : manager.GetMembers()) _SetStaffList(member, me);
    // The closing call comes once, after the last row, and not once per member.
    CompleteStaffList();
}

void LeagueInfoDialog_cl::_SetStaffList(const LeagueMemberInfo& member, std::uint32_t myId) {
    namespace T = LeagueWindowTexts;
    std::wstring className;
    // The character rows are keyed by class times 1000, so class 3 reads row 3000. Without a row
    // the class name stays empty.
    if (const TB_CHARACTER_INFO* row = CTableManager::FindCharacterInfo(member.characterClass * 1000))
        className = GetUITextW(row->classNameTextId);
    std::wstring position;
    CLeagueManager::GetInstance().GetPositionName(member.position, position);
    std::wstring location;
    GetLocationName(member.zoneId, location);
    std::wstring state;
    // An online member shows the online text, and others show the time since logout. A logout time
    // of 0 leaves the state empty, so no false age is worked out from it.
    if (member.online) state = GetUITextW(T::kOnline);
    else if (static_cast<std::int64_t>(member.logoutTime) > 0)
        FormatElapsedTime(static_cast<std::int64_t>(member.logoutTime), state);
    // The member row's portrait: its frame and the image of the photo's
    // slot 7.
    constexpr int kStaffPhotoSlot = 7;
    const int photoId = static_cast<int>(member.photoId);
    // The order of these values is fixed by the movie's function. The flag after the character id
    // is false for the player's own row and true for the others.
    InvokeRoot("SetStaffList",
               {member.name, std::to_wstring(member.level), className, position, location, state, member.online != 0,
                static_cast<double>(member.characterId), member.characterId != myId,
                CPhotoManager::GetPhotoFrameIndex(member.characterClass, member.photoSelector, photoId),
                CPhotoManager::GetPhotoImagePath(photoId, kStaffPhotoSlot),
                static_cast<int>(member.characterClass), static_cast<int>(member.position)});
}

void LeagueInfoDialog_cl::CompleteStaffList() { InvokeRoot("CompleteStaffList"); }

void LeagueInfoDialog_cl::RefreshBoard() {
    CLeagueManager& manager = CLeagueManager::GetInstance();
    if (!manager.GetMyLeagueInfo()) return;
    InvokeRoot("SetBoardListClear");
    // The loop takes the posts by non-const reference because the number shown is written back
    // into each post. That number carries no unit: 3 hours and 3 days both store 3. A post without
    // a time keeps its stored number and shows no age.
    for (auto& [id, post] : manager.GetBoardPosts()) {
        std::wstring elapsed;
        if (static_cast<std::int64_t>(post.value64) > 0)
            post.value = static_cast<std::uint32_t>(FormatElapsedTime(static_cast<std::int64_t>(post.value64), elapsed));
        InvokeRoot("SetBoardList", {post.text, elapsed, post.writerName});
    }
    InvokeRoot("RefreshLeagueBoardCompleat");
}

void LeagueInfoDialog_cl::RefreshApplicantMark() {
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    // Only members who hold right 1 get the mark. For others nothing is sent at all, so the mark
    // keeps the state it had.
    if (!manager.GetMyLeagueInfo() || !manager.HasAuthority(_MyId(), 1)) return;
    InvokeRoot("SetNewImageVisible", {manager.HasNewApplicant()});
}

// ---- Display functions with state -----------------------------------------------

void LeagueInfoDialog_cl::SetGetTitleVisible(bool shown) {
    // Returning before the flag is set keeps m_bPositionPanelOpen in step with the movie: a panel
    // that can't be shown is not recorded as open.
    if (!GetRootValue()) return;
    m_bPositionPanelOpen = shown;
    InvokeRoot("SetGetTitleVisible", {shown});
}

void LeagueInfoDialog_cl::SetLeagueMasterPopupVisible(bool shown) {
    if (!GetMovieValue(kMasterPopupValue)) return;
    // The sound plays only on a real change, so Close can hide a popup that was never open without
    // a second closing sound. The comparison must come before the flag is updated.
    if (shown != m_bMasterPopupOpen) CUISoundManager::PlayButtonSound("Window_Normal", shown ? 2 : 3);
    m_bMasterPopupOpen = shown;
    InvokeMovieValue(kMasterPopupValue, "SetLeagueMasterPopupVisible", {shown});
}

void LeagueInfoDialog_cl::SetVisibleLeagueRaidList(bool shown) { InvokeRoot("SetVisibleLeagueRaidList", {shown}); }

void LeagueInfoDialog_cl::SetVisibleLeagueRaidRanking(bool shown) {
    InvokeRoot("SetVisibleLeagueRaidRanking", {shown});
}

void LeagueInfoDialog_cl::ResetLeagueBoardInputTextAndButton() { InvokeRoot("ResetLeagueBoardInputTextAndButton"); }

// ---- Formatting -------------------------------------------------------------------

int LeagueInfoDialog_cl::GetLevelExpPercent(int level, std::int64_t experience) {
    // The top level always shows a full bar, without reading the table, since there is no next
    // level to count towards.
    if (level == LeagueWindowTexts::kTopLevel) return 100;
    const TB_LEAGUE_INFO* row = LeagueWindowTexts::LevelRow(level);
    // A next-level value of 0 returns here, before it could be used as a divisor.
    if (!row || row->nextLevelExp == 0) return 0;
    // Calculated in floating point and then cut off: 250 of 1000 gives 25, and 999 of 1000 gives
    // 99, so the bar isn't shown full too early.
    return static_cast<int>(static_cast<double>(experience) / static_cast<double>(row->nextLevelExp) * 100.0);
}

void LeagueInfoDialog_cl::GetLocationName(int zoneId, std::wstring& out) {
    out.clear();
    // Districts are tried first and mazes only when no district matches. If neither is found, the
    // output stays empty.
    if (const TB_DISTRICT* district = CTableManager::FindDistrict(static_cast<std::int16_t>(zoneId)))
        out = GetUITextW(district->nameTextId);
    else if (zoneId >= 0 && zoneId <= 0xFFFF)
        if (const TB_MAZE_INFO* maze = CTableManager::FindMazeInfo(static_cast<std::uint16_t>(zoneId)))
            out = GetUITextW(maze->nameTextId);
}

int LeagueInfoDialog_cl::FormatElapsedTime(std::int64_t serverTime, std::wstring& out) {
    namespace T = LeagueWindowTexts;
    out.clear();
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    const std::int64_t now = clock.GetServerTime();
    // Without a usable server clock the text stays empty and the result is 0, which no valid age
    // returns, as the smallest shown number is 1.
    if (!clock.IsValid() || now <= 0) return 0;
    const std::int64_t d = now - serverTime;
    // Only the largest unit is shown and the rest is dropped. 90000 seconds are 1 day and 1 hour
    // and show as 1 day; 7500 seconds are 2 hours and 5 minutes and show as 2 hours.
    const std::int64_t days = d / 86400;
    const std::int64_t hours = (d % 86400) / 3600;
    const std::int64_t minutes = (d % 3600) / 60;
    std::int64_t number = 0;
    std::uint32_t text = 0;
    if (days > 0) {
        number = days;
        text = T::kDaysAgo;
    } else if (hours <= 0) {
        // Less than a minute is shown as 1 minute. A time slightly ahead of the server clock gives
        // a negative difference and ends up here as well.
        number = minutes <= 0 ? 1 : minutes;
        text = T::kMinutesAgo;
    } else {
        number = hours;
        text = T::kHoursAgo;
    }
    const std::wstring digits = std::to_wstring(number);
    out = FormatUITextW(text, {digits.c_str()});
    return static_cast<int>(number);
}

bool LeagueInfoDialog_cl::HasEditedAuthority(int positionIndex, std::uint32_t bit) const {
    return (GetEditAuthority(positionIndex) & bit) != 0;
}

std::uint32_t LeagueInfoDialog_cl::GetEditAuthority(int positionIndex) const {
    // An index outside the slots has no rights, so HasEditedAuthority answers false for it and
    // doesn't read past the array.
    if (positionIndex < 0 || positionIndex >= kPositionSlots) return 0;
    return m_EditAuthority[positionIndex];
}

// ---- Callbacks ----------------------------------------------------------------------

ScaleformListenerResult_t* LeagueInfoDialog_cl::onLeagueWindowChangeTab(VOnExternalInterfaceCall* call) {
    // The tab is kept for the next opening too, where Open uses it to decide whether attendance
    // data is needed.
    m_iCurrentTab = UIArgInt(call, 0);
    if (m_iCurrentTab == kAttendanceTab) CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_LEAGUE_ATTENDANCE_INFO();
    return nullptr;
}

ScaleformListenerResult_t* LeagueInfoDialog_cl::onNoEffect(VOnExternalInterfaceCall*) { return nullptr; }

ScaleformListenerResult_t* LeagueInfoDialog_cl::onChangeLeagueWindowGetTitleRadioBtn(VOnExternalInterfaceCall* call) {
    // Only the choice is stored. Nothing is sent until the panel's button is pressed.
    m_iSelectedPositionIndex = UIArgInt(call, 0);
    return nullptr;
}


ScaleformListenerResult_t* LeagueInfoDialog_cl::onLeagueSetupPostClose(VOnExternalInterfaceCall*) {
    // The movie reports that the panel has closed, so only the flag has to follow and no hide call
    // goes back to it.
    m_bPositionPanelOpen = false;
    return nullptr;
}

// ---- Member menu ------------------------------------------------------------------

namespace LeagueMemberMenu {
// What the rows of the menu decide on, gathered once per click.
struct Facts {
    // A reference to the manager's own entry, so these facts are meant to last only while the menu
    // is being built. The entry for the player may be null and is tested where it is used.
    const LeagueMemberInfo& target;
    const LeagueMemberInfo* mine;
    bool mayManage;
    bool mayKick;
    bool blocked;
    bool isFriend;
    bool partyAllowed;
    bool arenaMatching;
};
using Test = bool (*)(const Facts&);
// The first test decides whether the row appears at all, and the second whether it appears
// enabled. Plain function pointers allow the whole table to be a constant.
struct Row {
    int command;
    std::uint32_t label;
    Test present;
    Test enabled;
};
bool Always(const Facts&) { return true; }
bool Online(const Facts& f) { return f.target.online != 0; }
bool NotBlocked(const Facts& f) { return !f.blocked; }
bool NeitherFriendNorBlocked(const Facts& f) { return !f.isFriend && !f.blocked; }
bool PartyAllowed(const Facts& f) { return f.partyAllowed; }
bool ForcePresent(const Facts& f) { return Online(f) && CForceMgr::GetInstance().IsForceAllowedInDistrict(); }
// Besides the manager's consent, the target must be present as a player object on this client,
// must not be blocked, and no arena matching may be running.
bool ForceEnabled(const Facts& f) {
    return CForceMgr::GetInstance().CanInvite(f.target.characterId) && g_pObjectMng &&
           g_pObjectMng->GetPlayer(f.target.characterId) && !f.blocked && !f.arenaMatching;
}
bool RoomEnabled(const Facts& f) {
    return g_pWorldResourceHandler && g_pWorldResourceHandler->GetWorldType() == 0 &&
           CGeneral::GetInstance().IsFeatureEnabled(1) && !f.blocked;
}
// The player must rank strictly above the target and hold at least one of the two rights. With
// only the kick right, both the position and the kick row appear, but only the kick row is
// enabled. Between equal ranks neither appears.
bool Outranks(const Facts& f) { return f.mine && f.mine->position > f.target.position && (f.mayManage || f.mayKick); }
bool MayManage(const Facts& f) { return f.mayManage; }
bool MayKick(const Facts& f) { return f.mayKick; }

// The menu shows its rows in this order. A new command also needs its case in OnMemberMenuCommand,
// which otherwise ignores it.
constexpr Row kRows[] = {
    {LeagueInfoDialog_cl::eMemberCommand_Information, 640, Always, Always},
    {LeagueInfoDialog_cl::eMemberCommand_Friend, 506, Always, NeitherFriendNorBlocked},
    {LeagueInfoDialog_cl::eMemberCommand_Whisper, 642, Online, NotBlocked},
    {LeagueInfoDialog_cl::eMemberCommand_Party, 645, Online, PartyAllowed},
    {LeagueInfoDialog_cl::eMemberCommand_Force, 60208, ForcePresent, ForceEnabled},
    {LeagueInfoDialog_cl::eMemberCommand_Block, 647, Always, NeitherFriendNorBlocked},
    {LeagueInfoDialog_cl::eMemberCommand_PersonalRoom, 29003, Always, RoomEnabled},
    {LeagueInfoDialog_cl::eMemberCommand_Position, 28151, Outranks, MayManage},
    {LeagueInfoDialog_cl::eMemberCommand_Kick, 28152, Outranks, MayKick},
};

// Radio index -> position and member limit (0: a custom position, given
// only while named).
struct Radio {
    int position;
    int limit;
};
// The index is shared with the movie: the radio buttons, their enabled flags and the custom names
// 3, 2, 1 all follow this order. Index 1, for example, is position 5 with room for 3 members.
constexpr Radio kRadios[] = {{7, 1}, {5, 3}, {4, 10}, {3, 0}, {2, 0}, {1, 0}};

const std::wstring& CustomName(const STLeagueInfo& league, int position) {
    // Meant for positions 1 to 3 only, since any other number falls through to the third name. The
    // result refers into the league's data and is not a copy.
    return position == 1 ? league.positionName1 : position == 2 ? league.positionName2 : league.positionName3;
}
}  // namespace LeagueMemberMenu

int LeagueInfoDialog_cl::PositionRadioIndex(int position) {
    // Position 4 gives index 2. Position 0, a member without a title, has no radio button and
    // gives -1.
    for (int i = 0; i < static_cast<int>(std::size(LeagueMemberMenu::kRadios)); ++i)
        if (LeagueMemberMenu::kRadios[i].position == position) return i;
    return -1;
}

ScaleformListenerResult_t* LeagueInfoDialog_cl::onClickLeagueStaffList(VOnExternalInterfaceCall* call) {
    // Character ids use all 32 bits; anything outside them names no member.
    if (!call || call->m_iArgCount < 1 || !call->m_pArgs[0].IsNumeric()) return nullptr;
    const double id = call->m_pArgs[0].GetNumber();
    // NaN fails both comparisons, so the negated form refuses it together with numbers that are
    // out of range. Only then is the conversion to 32 bits well defined.
    if (!(id >= 0.0 && id <= 4294967295.0)) return nullptr;
    OpenMemberMenu(static_cast<std::uint32_t>(id));
    return nullptr;
}

void LeagueInfoDialog_cl::OpenMemberMenu(std::uint32_t characterId) {
    namespace M = LeagueMemberMenu;
    CLeagueManager& league = CLeagueManager::GetInstance();
    const LeagueMemberInfo* target = league.FindMember(characterId);
    if (!target || !GetIconManagerValue()) return;
    const std::uint32_t me = _MyId();
    const CCommunityManager& community = CCommunityManager::GetInstance();
    const CParty& party = CParty::GetInstance();
    const CForceMgr& force = CForceMgr::GetInstance();
    const bool arena = CBattleArenaManager::GetInstance().GetMatchingState() != 0;
    const bool blocked = community.FindBlock(characterId) != nullptr;
    // Being without a party is enough, as is leading one. The lines below then rule out a target
    // already in the party, a player in a force or matching for one, arena matching and a blocked
    // target.
    bool partyAllowed = !party.IsParty() || party.IsPartyLeader();
    if (partyAllowed) partyAllowed = !party.IsPartyMember(characterId, -1);
    if (force.GetForceId() != 0 || force.GetAutoMatchingState() == 1 || arena || blocked) partyAllowed = false;
    // The values are matched to the fields by position. Two neighbouring flags swapped here would
    // still compile and would silently change the menu.
    const M::Facts facts{*target,
                         league.FindMember(me),
                         league.HasAuthority(me, 64),
                         league.HasAuthority(me, 2),
                         blocked,
                         community.FindFriend(characterId) != nullptr,
                         partyAllowed,
                         arena};
    std::vector<RightMenuEntry> entries;
    for (const M::Row& row : M::kRows)
        if (row.present(facts)) entries.push_back({GetUITextW(row.label), row.command, row.enabled(facts)});
    // The id is stored, not the pointer, because the command comes later and the member may have
    // left the league by then.
    m_dwSelectedMemberId = characterId;
    // The panel is told about an open menu only if one really opened.
    if (OpenRightMenu(kRightMenuLeagueMembers, entries))
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetRightMenuOpened(true);
}

void LeagueInfoDialog_cl::OnMemberMenuCommand(int command) {
    // Looks the member up again by id. If the member has gone in the meantime, the command is
    // dropped.
    const LeagueMemberInfo* target = CLeagueManager::GetInstance().FindMember(m_dwSelectedMemberId);
    if (!target) return;
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    const std::uint32_t id = m_dwSelectedMemberId;
    switch (command) {
    case eMemberCommand_Information: socket.send_eSUB_CMD_OTHER_CHARACTER_INFO(id, 1, 1); break;
    case eMemberCommand_Friend: socket.send_eSUB_CMD_FRIEND_INVITE(target->name.c_str()); break;
    case eMemberCommand_Whisper: {
        InGamePanel_cl* panel = GetInGamePanel();
        ChattingDialog_cl* chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(ChattingDialog_cl::kWindowIndex) : nullptr;
        if (!chat) break;
        // The input line is activated only if it isn't already, before the target's name is put
        // into the dropdown.
        if (!chat->IsInputActive()) chat->ActivateInput();
        chat->SetDropdownSelected(5, target->name);
        break;
    }
    case eMemberCommand_Party: socket.send_eSUB_CMD_PARTY_INVITE(id, target->name.c_str(), 0); break;
    case eMemberCommand_Force: socket.send_eSUB_CMD_FORCE_INVITE(id, target->name.c_str(), 0); break;
    case eMemberCommand_Block: socket.send_eSUB_CMD_FRIEND_BLOCK_ADD(target->name.c_str()); break;
    case eMemberCommand_PersonalRoom: socket.send_eSUB_CMD_MYROOM_ENTER_REQ(id, 0); break;
    case eMemberCommand_Position:
        if (CLeagueManager::GetInstance().GetMyLeagueInfo()) _OpenPositionPanel(*target);
        break;
    case eMemberCommand_Kick: _AskKick(*target); break;
    default: break;
    }
}

void LeagueInfoDialog_cl::_AskKick(const LeagueMemberInfo& target) {
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    const CLeagueManager& league = CLeagueManager::GetInstance();
    // A member who may kick can't be kicked by anyone but the master, even by someone of higher
    // rank. The right tested here is the target's, not the player's.
    if (!league.IsMaster(_MyId()) && league.HasAuthority(target.characterId, 2)) {
        box->ShowMessageBox(kKickRefusedBox, kKickRefusedBox, nullptr);
        return;
    }
    // A negative zone has no maze, and casting it to 16 bits would make it look like some other
    // id. The kick is refused while the target is in a maze of the excluded kind.
    const TB_MAZE_INFO* maze = target.zoneId >= 0 ? CTableManager::FindMazeInfo(static_cast<std::uint16_t>(target.zoneId)) : nullptr;
    if (maze && maze->mazeKind == kNoKickMazeKind) {
        box->ShowMessageBox(kKickInMazeBox, kKickInMazeBox, nullptr);
        return;
    }
    // The id is copied into the answer handler, so the kick hits the member named in the question
    // even if another one is selected before the answer.
    const std::uint32_t kicked = target.characterId;
    box->ShowMessageBox(kKickConfirmBox, kKickConfirmBox,
                        [kicked](int button) {
                            if (button == 0) CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_LEAGUE_KICK(kicked);
                        },
                        target.name.c_str());
}

void LeagueInfoDialog_cl::_OpenPositionPanel(const LeagueMemberInfo& target) {
    const CLeagueManager& league = CLeagueManager::GetInstance();
    const STLeagueInfo* info = league.GetMyLeagueInfo();
    if (!info) return;
    const LeagueMemberInfo* actor = league.FindMember(_MyId());
    InvokeRoot("SetGetTitleType", {0.0});
    // The names go in the order 3, 2, 1 because the custom positions stand in that order among the
    // radio buttons.
    InvokeRoot("SetGetTitleList", {info->positionName3, info->positionName2, info->positionName1});
    // The panel starts with the target's present position selected. The index is also what the
    // button handler reads if the player changes nothing.
    m_iSelectedPositionIndex = PositionRadioIndex(target.position);
    InvokeRoot("SetGetTitleRadioSelected", {static_cast<double>(m_iSelectedPositionIndex)});
    const int mine = actor ? actor->position : -1;
    VSmartPtr<VScaleformValue> rootValue = GetRootValue();
    if (rootValue) {
        VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
        // Only positions strictly below the player's own can be given: at position 5 the buttons
        // for 4, 3, 2 and 1 are enabled and those for 7 and 5 are not. Without an entry for the
        // player all are disabled.
        for (const LeagueMemberMenu::Radio& radio : LeagueMemberMenu::kRadios) args->Add(actor && mine > radio.position);
        // The seventh flag is for removing a title, which makes sense only if the target has one.
        args->Add(target.position != 0);
        rootValue->Invoke("SetGetTitleListEnable", args.GetPtr());
    }
    SetGetTitleVisible(true);
}

ScaleformListenerResult_t* LeagueInfoDialog_cl::onClickLeagueWindowGetTitleBtn(VOnExternalInterfaceCall* call) {
    namespace M = LeagueMemberMenu;
    CLeagueManager& league = CLeagueManager::GetInstance();
    const LeagueMemberInfo* target = league.FindMember(m_dwSelectedMemberId);
    const int mode = UIArgInt(call, 0);
    if (target && mode == 0) {
        const STLeagueInfo* info = league.GetMyLeagueInfo();
        const int index = m_iSelectedPositionIndex;
        // The index may be -1 when the target had no title and nothing was chosen, so it must be
        // checked before the table is read.
        if (info && index >= 0 && index < static_cast<int>(std::size(M::kRadios))) {
            const M::Radio radio = M::kRadios[index];
            const bool custom = radio.limit == 0;
            // Limits apply only to the fixed positions: with 3 members already at position 5, a
            // message appears and nothing is sent. Custom positions have limit 0, which means no
            // limit here; they need a name instead.
            if (!custom && league.GetPositionMemberCount(radio.position) >= radio.limit) {
                if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
                    box->ShowMessageBox(kPositionFullBox, kPositionFullBox, nullptr);
            } else if ((!custom || !M::CustomName(*info, radio.position).empty()) && radio.position != target->position) {
                // The last argument separates the two uses of this request: 0 goes with giving a
                // position, 1 with taking it away, where the position sent is 0.
                CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_LEAGUE_MEMBER_POSITION_CHANGE(
                    m_dwSelectedMemberId, static_cast<std::uint8_t>(radio.position), 0);
            }
        }
    } else if (target && mode == 1) {
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        // A member without a title has nothing to lose, so no question is asked.
        if (target->position != 0 && box) {
            // The answer acts on the member selected when it comes.
            box->ShowMessageBox(kDismissConfirmBox, kDismissConfirmBox,
                                [this](int button) {
                                    if (button == 0)
                                        CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_LEAGUE_MEMBER_POSITION_CHANGE(
                                            m_dwSelectedMemberId, 0, 1);
                                },
                                target->name.c_str());
        }
    }
    // The panel closes on each path, including a full position, an unnamed one or a member who has
    // left. A refused choice means opening the menu again.
    SetGetTitleVisible(false);
    return nullptr;
}

// ---- The open window for the league answers -----------------------------------------

LeagueInfoDialog_cl* FindOpenLeagueWindow() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return nullptr;
    auto* window = panel->GetDialogAs<LeagueInfoDialog_cl>(LeagueInfoDialog_cl::kWindowIndex);
    // A window that exists but is closed counts as not found. Nothing is lost by skipping it,
    // because Open refreshes the league's data anyway.
    return window && window->IsOpen() ? window : nullptr;
}
