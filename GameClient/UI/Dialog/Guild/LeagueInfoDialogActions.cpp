// The guild window's officer actions on its information page: the notice,
// the recruitment notice, the board line, the applicant list, leaving,
// handing over and disbanding. Texts come from the movie as UTF-8 and are cut
// to the length kept for each field, at a character boundary.
#include <cstdint>
#include <string>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Manager/CLeagueManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Guild/LeagueApplicantDialog_cl.h"
#include "UI/Dialog/Guild/LeagueInfoDialog_cl.h"
#include "UI/Dialog/Guild/LeagueManagerDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace LeagueOfficerActions {

constexpr std::uint32_t kRecruitEmptyText = 28212;

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
// Null is possible, so the callers below test the result before showing a box.
MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }

// Whole minutes left of a wait that ends at `end`; 0 in the last minute.
std::wstring MinutesLeft(std::int64_t end, std::int64_t now) { return std::to_wstring((end - now) / 60); }

// The wait after a change at `changed`, when the server time is known and it
// has not run out: its end.
bool WaitRunning(std::int64_t changed, std::int64_t now, std::int64_t& end) {
    // Without a server time there is nothing to measure against, and the wait counts as not
    // running.
    if (now <= 0) return false;
    // Signed overflow is undefined in C++, so a change time near the top of the 64-bit range is
    // caught here and counts as no wait.
    if (__builtin_add_overflow(changed, LeagueInfoDialog_cl::kNoticeWaitSeconds, &end)) return false;
    // A wait that ends exactly now is over. With end 1090 and now 1000 it still runs, and
    // MinutesLeft shows 90 / 60 = 1.
    return end > now;
}

}  // namespace LeagueOfficerActions

// The word filter belongs to the chat window and takes the text by non-const reference, so callers
// pass a copy and keep the original. Without a chat window the answer is false.
bool LeagueInfoDialog_cl::_HasBannedWord(std::wstring& text) {
    InGamePanel_cl* panel = GetInGamePanel();
    ChattingDialog_cl* chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(ChattingDialog_cl::kWindowIndex) : nullptr;
    return chat && chat->FilterBadWords(text);
}

// ---- Notice -----------------------------------------------------------------------

ScaleformListenerResult_t* LeagueInfoDialog_cl::onClickLeagueWindowNoticeApplyBtn(VOnExternalInterfaceCall* call) {
    // The movie's field holds what the player typed; RefreshNotice puts the stored notice back, as
    // it also does after the refusals in _ApplyNotice.
    if (!CLeagueManager::GetInstance().HasAuthority(_MyId(), kNoticeAuthority)) {
        RefreshNotice();
        return nullptr;
    }
    _ApplyNotice(UIArgText(call, 0, kNoticeUnits));
    return nullptr;
}

// The checks run in this order: a guild, a changed text, the waiting time, banned words. What
// passes is sent only after the player confirms.
void LeagueInfoDialog_cl::_ApplyNotice(const std::wstring& text) {
    namespace A = LeagueOfficerActions;
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    const STLeagueInfo* league = manager.GetMyLeagueInfo();
    if (!league) {
        RefreshNotice();
        return;
    }
    MessageBoxDialog_cl* box = A::Box();
    if (text == league->notice || !box) return;
    const std::int64_t now = CLeagueManager::ServerNow();
    std::int64_t end = 0;
    if (A::WaitRunning(manager.GetNoticeChangeTime(), now, end)) {
        const std::wstring minutes = A::MinutesLeft(end, now);
        box->ShowMessageBox(kNoticeWaitBox, kNoticeWaitBox, [this](int button) { if (button == 0) RefreshNotice(); },
                            minutes.c_str());
        return;
    }
    std::wstring copy = text;
    if (_HasBannedWord(copy)) {
        box->ShowBannedWordNotice([this](int) { RefreshNotice(); });
        return;
    }
    // The box answers later, when the league record may have changed or gone, so the lambda holds
    // the id and the text by value. It sends the text as typed, not the copy given to the word
    // filter.
    const std::uint32_t leagueId = league->leagueId;
    box->ShowMessageBox(kNoticeConfirmBox, kNoticeConfirmBox, [this, leagueId, text](int button) {
        // Button 0 confirms; any other answer puts the stored notice back.
        if (button == 0)
            A::Socket().send_eSUB_CMD_LEAGUE_NOTICE_CHANGE(leagueId, text.c_str());
        else
            RefreshNotice();
    });
}

// ---- Recruitment notice ----------------------------------------------------------

ScaleformListenerResult_t* LeagueInfoDialog_cl::onClickLeagueWindowRecruitApplyBtn(VOnExternalInterfaceCall* call) {
    if (!CLeagueManager::GetInstance().HasAuthority(_MyId(), kRecruitAuthority)) {
        RefreshRecruitNotice();
        return nullptr;
    }
    _ApplyRecruitNotice(UIArgText(call, 0, kRecruitUnits));
    return nullptr;
}

// Runs the same steps as _ApplyNotice, with the recruitment notice's own change time, boxes and
// request. WaitRunning applies the same waiting length to both.
void LeagueInfoDialog_cl::_ApplyRecruitNotice(const std::wstring& text) {
    namespace A = LeagueOfficerActions;
    // The page shows text 28212 for an empty notice: sent back unchanged it
    // is not a notice.
    if (CTableManager::FindUIString(A::kRecruitEmptyText) && text == GetUITextW(A::kRecruitEmptyText)) {
        RefreshRecruitNotice();
        return;
    }
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    const STLeagueInfo* league = manager.GetMyLeagueInfo();
    if (!league) {
        RefreshRecruitNotice();
        return;
    }
    MessageBoxDialog_cl* box = A::Box();
    // Unchanged text needs neither a box nor a request, and the field already shows it.
    if (text == league->recruitNotice || !box) return;
    const std::int64_t now = CLeagueManager::ServerNow();
    std::int64_t end = 0;
    if (A::WaitRunning(manager.GetRecruitChangeTime(), now, end)) {
        const std::wstring minutes = A::MinutesLeft(end, now);
        box->ShowMessageBox(kRecruitWaitBox, kRecruitWaitBox,
                            [this](int button) { if (button == 0) RefreshRecruitNotice(); }, minutes.c_str());
        return;
    }
    std::wstring copy = text;
    if (_HasBannedWord(copy)) {
        box->ShowBannedWordNotice([this](int) { RefreshRecruitNotice(); });
        return;
    }
    const std::uint32_t leagueId = league->leagueId;
    box->ShowMessageBox(kRecruitConfirmBox, kRecruitConfirmBox, [this, leagueId, text](int button) {
        if (button == 0)
            A::Socket().send_eSUB_CMD_LEAGUE_RECRUIT_NOTICE(leagueId, text.c_str());
        else
            RefreshRecruitNotice();
    });
}

// ---- Board line --------------------------------------------------------------------

ScaleformListenerResult_t* LeagueInfoDialog_cl::onClickLeagueWindowBoardInputBtn(VOnExternalInterfaceCall* call) {
    _PostBoardLine(UIArgText(call, 0, kBoardUnits));
    return nullptr;
}

// Unlike the two notices, a board line goes out without a confirmation box, and a refusal
// refreshes nothing in the movie.
void LeagueInfoDialog_cl::_PostBoardLine(const std::wstring& text) {
    namespace A = LeagueOfficerActions;
    if (text.empty()) return;
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    const std::int64_t wait = manager.GetBoardWaitTime();
    if (wait > 0) {
        // The manager gives the seconds left. They are shown as whole minutes but at least 1: 150
        // becomes 2, and 45 would be 0 and is shown as 1.
        const std::wstring minutes = std::to_wstring(wait / 60 > 0 ? wait / 60 : 1);
        if (MessageBoxDialog_cl* box = A::Box()) box->ShowMessageBox(kBoardWaitBox, kBoardWaitBox, nullptr, minutes.c_str());
        return;
    }
    const STLeagueInfo* league = manager.GetMyLeagueInfo();
    const bool me = LocalPlayer::Exists();
    if (!league || !me) return;
    // The filter works on a copy, so the line that is sent stays as typed.
    std::wstring copy = text;
    if (_HasBannedWord(copy)) {
        if (MessageBoxDialog_cl* box = A::Box()) box->ShowBannedWordNotice();
        return;
    }
    A::Socket().send_eSUB_CMD_LEAGUE_BOARD(league->leagueId, LocalPlayer::GetNameW(), text.c_str());
}

// ---- Applicant list, leaving, handing over, disbanding --------------------------------

ScaleformListenerResult_t* LeagueInfoDialog_cl::onClickLeagueWindowApplistBtn(VOnExternalInterfaceCall*) {
    CLeagueManager& manager = CLeagueManager::GetInstance();
    if (!manager.HasAuthority(_MyId(), kApplicantAuthority)) return nullptr;
    InGamePanel_cl* panel = GetInGamePanel();
    auto* applicants = panel ? panel->GetDialogAs<LeagueApplicantDialog_cl>(kApplicantWindowIndex) : nullptr;
    // Toggle would close a window that is already open, so an open list is left alone.
    if (!applicants || applicants->IsOpen()) return nullptr;
    panel->Toggle(kApplicantWindowIndex, nullptr);
    // Opening the list counts as having seen the new applicants: the flag is cleared first, then
    // the mark is refreshed.
    manager.SetNewApplicant(false);
    RefreshApplicantMark();
    return nullptr;
}

ScaleformListenerResult_t* LeagueInfoDialog_cl::onClickLeagueWindowLeavingBtn(VOnExternalInterfaceCall*) {
    const bool me = LocalPlayer::Exists();
    if (!me) return nullptr;
    const std::uint32_t id = LocalPlayer::GetID();
    // The master gets no box here; handing over and disbanding have buttons of their own.
    if (CLeagueManager::GetInstance().IsMaster(id)) return nullptr;
    if (MessageBoxDialog_cl* box = LeagueOfficerActions::Box())
        box->ShowMessageBox(kLeaveConfirmBox, kLeaveConfirmBox, [id](int button) {
            // The id was copied when the box opened, so the answer does not depend on the player
            // object still being there.
            if (button == 0) LeagueOfficerActions::Socket().send_eSUB_CMD_LEAGUE_WITHDRAW(id);
        });
    return nullptr;
}

ScaleformListenerResult_t* LeagueInfoDialog_cl::onClickLeagueMasterChangeBtn(VOnExternalInterfaceCall*) {
    const STLeagueInfo* league = CLeagueManager::GetInstance().GetMyLeagueInfo();
    if (!league) return nullptr;
    // Both conditions have to hold: a guild of 1 member at level 5 is refused, and so is one of 10
    // members at level 1.
    if (league->memberCount < 2 || league->leagueLevel < 2) {
        if (MessageBoxDialog_cl* box = LeagueOfficerActions::Box())
            box->ShowMessageBox(kHandOverRefusedBox, kHandOverRefusedBox, nullptr);
        return nullptr;
    }
    // The open data is null because this way into the window does not go through an NPC.
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kEntrustWindowIndex, nullptr);
    return nullptr;
}

ScaleformListenerResult_t* LeagueInfoDialog_cl::onClickLeagueDeleteBtn(VOnExternalInterfaceCall*) {
    InGamePanel_cl* panel = GetInGamePanel();
    auto* management = panel ? panel->GetDialogAs<LeagueManagerDialog_cl>(kManagementWindowIndex) : nullptr;
    if (!management) return nullptr;
    // The mode is set before the Toggle so that the management window opens on the disbanding
    // page.
    management->SetMode(LeagueManagerDialog_cl::eMode_Dissolve);
    panel->Toggle(kManagementWindowIndex, nullptr);
    return nullptr;
}
