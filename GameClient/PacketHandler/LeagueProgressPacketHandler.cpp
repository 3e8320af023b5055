// The play scene's league answers of the league's progression and
// activities (main 34): the card (emblem), experience, level-up, the guild
// skills and their reset, the raid information, opening and ranking, and the
// attendance. Each reads its body whole or applies nothing (one log line);
// the state is CLeagueManager's, which raises the guild window's refresh
// bits; the window (55) redraws on its next open frame.
#include <algorithm>
#include <cstdint>

#include "Engine/EngineClock.h"
#include <string>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CLeagueManager.h"
#include "Network/Records/LeagueManagementRecordLayouts.h"
#include "Network/Records/LeagueRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "UI/InGame/InGameWindows.h"
#include "Scene/PlayScene.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Guild/LeagueInfoDialogEx_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/NameChangeDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"

namespace LeagueProgressAnswers {

// The names ending in Line are text ids for the chat, those ending in Box are message box ids, and
// those ending in Window are the ids by which the in-game dialogs are looked up.
constexpr int kLeagueWindow = 55;
constexpr std::uint32_t kCardChangedLine = 28238;
constexpr std::uint32_t kCardChangeDoneLine = 28237;
constexpr int kAttendanceDoneBox = 28715;
// Doubles as a result code: the rename answer carries this same number in lastValue, so changing
// it breaks that comparison as well as the box. kBoardWaitBox is used both ways too, by the board
// answer.
constexpr int kNameTakenBox = 57001;
constexpr int kRaidRewardBox = 58603;
constexpr int kBoardWaitBox = 57022;
constexpr int kNameChangeWindow = 62;
constexpr int kLeagueChatType = 4;
constexpr int kLeagueChatChannel = 2;

// Hands back the dialog whether it is open or closed, and callers must allow for null. Used where
// a closed window also has to hear of the change.
LeagueInfoDialogEx_cl* Window() { return InGameWindows::Dialog<LeagueInfoDialogEx_cl>(kLeagueWindow); }
// Null for a closed window as well as for none, so callers skip the redraw in both cases. That
// loses nothing, as they store the new state in CLeagueManager first.
LeagueInfoDialogEx_cl* OpenWindow() {
    LeagueInfoDialogEx_cl* window = Window();
    return window && window->IsOpen() ? window : nullptr;
}

// Uses a result code directly as the box id. It does not filter zero, which means success in these
// answers, so callers with a code from the packet test for it first.
void ResultBox(std::uint32_t code) {
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    // The box takes a signed id, so a code above the int range is clamped instead of turning
    // negative: 0x80000000 becomes 0x7FFFFFFF.
    const int id = static_cast<int>(code > 0x7FFFFFFFu ? 0x7FFFFFFFu : code);
    box->ShowMessageBox(id, id, nullptr);
}

}  // namespace LeagueProgressAnswers

void PlayScene::receive_eSUB_CMD_LEAGUE_CARD_CHANGE(XPacket& packet) {
    namespace A = LeagueProgressAnswers;
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_CARD_CHANGE";
    CDebugLog::ShowLog(2, kName);
    STLeagueCardChange change;
    if (!HandlerBody::Read(packet, change, kName)) return;
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    // Stored under the league id from the packet before the own-league test below, so other
    // leagues' cards are recorded too.
    leagues.SetLeagueCard(change.firstValue, change.leagueMark);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_LEAGUE_CARD_CHANGE CardValue %d, %d", static_cast<int>(change.firstValue),
                       static_cast<int>(change.leagueMark));
    // Another league's card does not change the own plate.
    CMyPlayer* me = leagues.GetMyLeagueInfo() && leagues.GetLeagueId() == change.firstValue ? GetMyPlayer() : nullptr;
    // Null when the player has no league, when the card belongs to another league or when there is
    // no player object; in each case the name plate stays as it is.
    if (me) {
        int id = 0;
        std::wstring name, mark, background;
        // SetLeagueInfo takes all four values at once, so the present id and name are fetched here
        // to be passed back unchanged. The fetched mark and background are dropped in favour of
        // the new paths.
        me->GetLeagueInfo(id, name, mark, background);
        // One number packs both icons: the low 16 bits select the mark, the high 16 the
        // background. With 0x00020005 the mark is 5 and the background 2.
        me->SetLeagueInfo(id, name, CLeagueManager::GetMarkIconPath(change.leagueMark & 0xFFFF),
                          CLeagueManager::GetMarkIconPath(change.leagueMark >> 16));
        me->UpdateNamePlate();
    }
    if (LeagueInfoDialogEx_cl* window = A::Window()) window->OnLeagueCardChanged();
    // The chat line depends on its text being in the table; without the entry nothing is written.
    if (CTableManager::FindUIString(A::kCardChangedLine))
        if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>())
            chat->AddMessage(GetUITextW(A::kCardChangedLine), 0, nullptr, A::kLeagueChatType, A::kLeagueChatChannel,
                             nullptr, L"", 0, L"");
}

// Answers the player's own request and reports only the outcome. The new card itself is applied by
// receive_eSUB_CMD_LEAGUE_CARD_CHANGE, so no league state is touched here.
void PlayScene::receive_eSUB_CMD_LEAGUE_CARD_CHANGE_RES(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_CARD_CHANGE_RES";
    CDebugLog::ShowLog(2, kName);
    STValueBody<std::uint32_t> result;
    if (!HandlerBody::Read(packet, result, kName)) return;
    if (result.value != 0) {
        LeagueProgressAnswers::ResultBox(result.value);
        return;
    }
    if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>())
        chat->AddSystemMessage(LeagueProgressAnswers::kCardChangeDoneLine);
}

void PlayScene::receive_eSUB_CMD_LEAGUE_EXP(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_EXP";
    CDebugLog::ShowLog(2, kName);
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    // Tested before the body is read, so without a league the packet is left unread. The log call
    // further down dereferences GetMyLeagueInfo() and relies on this test.
    if (!leagues.GetMyLeagueInfo()) return;
    STValueBody<std::uint8_t> gained;
    if (!HandlerBody::Read(packet, gained, kName)) return;
    // The byte is a gain to add, not the new total, so one packet adds at most 255 and handling
    // the same packet twice would count it twice.
    leagues.AddExperience(gained.value);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_LEAGUE_EXP getExp(%d) curExp(%d)", static_cast<int>(gained.value),
                       static_cast<int>(leagues.GetMyLeagueInfo()->experience));
    if (LeagueInfoDialogEx_cl* window = LeagueProgressAnswers::OpenWindow())
        window->RaiseRefreshBits(LeagueInfoDialogEx_cl::kRefreshExp);
}

void PlayScene::receive_eSUB_CMD_LEAGUE_LEVLEUP(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_LEVLEUP";
    CDebugLog::ShowLog(2, kName);
    // Never used, but it must be read: the four parts lie one after another in the packet, and
    // skipping this one would shift the level, points and skills.
    STValueBody<std::uint32_t> unused;
    STValueBody<std::uint8_t> level, points;
    STLeagueLevelUp skills;
    // The reads run left to right and stop at the first failure. Nothing is stored until all four
    // have succeeded, so a short packet cannot leave a new level with old skills.
    if (!HandlerBody::Read(packet, unused, kName) || !HandlerBody::Read(packet, level, kName) ||
        !HandlerBody::Read(packet, points, kName) || !HandlerBody::Read(packet, skills, kName))
        return;
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    if (!leagues.GetMyLeagueInfo()) return;
    leagues.SetLevelAndPoints(level.value, points.value, skills.values);
    // Slots count from 1 while the array counts from 0, so slot 1 takes values[0] and slot
    // kLeagueSkills the last one used. A zero entry is skipped and teaches nothing.
    for (std::uint32_t slot = 1; slot <= kLeagueSkills; ++slot)
        if (skills.values[slot - 1] != 0) leagues.LearnLeagueSkill(slot, skills.values[slot - 1]);
    if (LeagueInfoDialogEx_cl* window = LeagueProgressAnswers::Window()) window->OnLeagueLevelUp();
}

void PlayScene::receive_eSUB_CMD_LEAGUE_SKILL_LEARN(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_SKILL_LEARN";
    CDebugLog::ShowLog(2, kName);
    STLeagueSkillLearn learned;
    if (!HandlerBody::Read(packet, learned, kName)) return;
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    if (!leagues.GetMyLeagueInfo()) return;
    // bytes[0] names the skill learned and bytes[3] holds the skill points. Points and fund are
    // set as given, not subtracted from the old amounts, so they replace whatever the client held.
    leagues.LearnLeagueSkillById(learned.bytes[0]);
    leagues.SetFund(static_cast<std::int64_t>(learned.value64));
    leagues.SetSkillPoints(learned.bytes[3]);
    // Raised on a closed window too, unlike the experience answer, which does so only while the
    // window is open.
    if (LeagueInfoDialogEx_cl* window = LeagueProgressAnswers::Window())
        window->RaiseRefreshBits(LeagueInfoDialogEx_cl::kRefreshInfo);
}

void PlayScene::receive_eSUB_CMD_LEAGUE_SKILL_RESET(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_SKILL_RESET";
    CDebugLog::ShowLog(2, kName);
    STLeagueSkillReset reset;
    if (!HandlerBody::Read(packet, reset, kName)) return;
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    // values[0] is the result and values[1] the league id. The result is tested first, so a
    // refusal is shown even to a player who has no league by now.
    if (reset.values[0] != 0) {
        LeagueProgressAnswers::ResultBox(reset.values[0]);
        return;
    }
    // A reset for a league other than the player's present one is dropped silently, so it cannot
    // overwrite the skills of the league they are in.
    if (!leagues.GetMyLeagueInfo() || leagues.GetLeagueId() != reset.values[1]) return;
    leagues.ResetLeagueSkills(reset.slotValues, static_cast<std::int64_t>(reset.values64[1]), reset.valueByte);
}

void PlayScene::receive_eSUB_CMD_LEAGUE_RAID_INFO(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_RAID_INFO";
    CDebugLog::ShowLog(2, kName);
    STLeagueRaidInfo raid;
    if (!HandlerBody::Read(packet, raid, kName)) return;
    // Must come before the refresh calls: they are given no data, and the record is kept even when
    // the window is closed.
    CLeagueManager::GetInstance().SetRaidInfo(raid);
    if (LeagueInfoDialogEx_cl* window = LeagueProgressAnswers::OpenWindow()) {
        window->RefreshRaidInfo();
        window->RefreshRaidList();
    }
}

void PlayScene::receive_eSUB_CMD_LEAGUE_RAID_OPEN(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_RAID_OPEN";
    CDebugLog::ShowLog(2, kName);
    STLeagueRaidOpen open;
    if (!HandlerBody::Read(packet, open, kName)) return;
    // Only a refusal shows anything; on success this handler changes no state and leaves the
    // window alone.
    if (open.values[0] != 0) LeagueProgressAnswers::ResultBox(open.values[0]);
}

void PlayScene::receive_eSUB_CMD_LEAGUE_RAID_RANKING(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_RAID_RANKING";
    CDebugLog::ShowLog(2, kName);
    STLeagueRaidRanking ranking;
    if (!HandlerBody::Read(packet, ranking, kName)) return;
    CLeagueManager::GetInstance().SetRaidRanking(ranking);
    if (LeagueInfoDialogEx_cl* window = LeagueProgressAnswers::OpenWindow()) window->RefreshRaidRanking();
}

void PlayScene::receive_eSUB_CMD_LEAGUE_ATTENDANCE_INFO(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_ATTENDANCE_INFO";
    CDebugLog::ShowLog(2, kName);
    STLeagueAttendanceInfo info;
    if (!HandlerBody::Read(packet, info, kName)) return;
    CLeagueManager::GetInstance().SetAttendanceInfo(info);
    if (LeagueInfoDialogEx_cl* window = LeagueProgressAnswers::OpenWindow()) window->RefreshAttendance();
}

void PlayScene::receive_eSUB_CMD_LEAGUE_ATTENDANCE_CHECK(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_ATTENDANCE_CHECK";
    CDebugLog::ShowLog(2, kName);
    STLeagueAttendanceCheck check;
    if (!HandlerBody::Read(packet, check, kName)) return;
    // values[1] is the result, and values[0] the attendance value stored below once the result is
    // zero.
    if (check.values[1] != 0) {
        LeagueProgressAnswers::ResultBox(check.values[1]);
        return;
    }
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    leagues.SetAttendanceValue(static_cast<std::int32_t>(check.values[0]));
    // For a member not in the list the handler ends here: the attendance value is already stored,
    // but there is no member update, redraw or box.
    if (!leagues.FindMember(check.value)) return;
    leagues.SetMemberAttendance(check.value, check.value64);
    if (LeagueInfoDialogEx_cl* window = LeagueProgressAnswers::OpenWindow()) window->RefreshAttendance();
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(LeagueProgressAnswers::kAttendanceDoneBox, LeagueProgressAnswers::kAttendanceDoneBox, nullptr);
}

// ---- The league's name, the raid's week and reward, the history and the own
// board post's answer

void PlayScene::receive_eSUB_CMD_LEAGUE_NAME_CHANGE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_NAME_CHANGE";
    CDebugLog::ShowLog(2, kName);
    STLeagueNameResult answer;
    if (!HandlerBody::Read(packet, answer, kName)) return;
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    // A failed result is ignored without a box, since the requester hears of it through
    // receive_eSUB_CMD_LEAGUE_NAME_CHANGE_RES. The id test keeps another league's name off the own
    // league.
    if (answer.lastValue != 0 || !leagues.GetMyLeagueInfo() || leagues.GetLeagueId() != answer.value) return;
    leagues.SetLeagueName(answer.leagueName);
    if (LeagueInfoDialogEx_cl* window = LeagueProgressAnswers::OpenWindow())
        window->RaiseRefreshBits(LeagueInfoDialogEx_cl::kRefreshExp);
}

void PlayScene::receive_eSUB_CMD_LEAGUE_NAME_CHANGE_RES(XPacket& packet) {
    namespace A = LeagueProgressAnswers;
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_NAME_CHANGE_RES";
    CDebugLog::ShowLog(2, kName);
    STLeagueNameResult answer;
    if (!HandlerBody::Read(packet, answer, kName)) return;
    // Has to precede the general non-zero test, which would also catch this code but show the box
    // without the rejected name in its text.
    if (answer.lastValue == A::kNameTakenBox) {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(A::kNameTakenBox, A::kNameTakenBox, nullptr, answer.leagueName.c_str());
        return;
    }
    if (answer.lastValue != 0) {
        A::ResultBox(answer.lastValue);
        return;
    }
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    // Stores the same name as receive_eSUB_CMD_LEAGUE_NAME_CHANGE does, so either packet is enough
    // and their order does not matter.
    if (leagues.GetMyLeagueInfo() && leagues.GetLeagueId() == answer.value) {
        leagues.SetLeagueName(answer.leagueName);
        if (LeagueInfoDialogEx_cl* window = A::OpenWindow()) window->RaiseRefreshBits(LeagueInfoDialogEx_cl::kRefreshExp);
    }
    auto* rename = InGameWindows::Dialog<NameChangeDialog_cl>(A::kNameChangeWindow);
    // Toggle flips the window, so calling it on a closed rename dialog would open it; hence the
    // IsOpen test. This runs on any success, even when the league test above did not match.
    if (rename && rename->IsOpen())
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(A::kNameChangeWindow, nullptr);
}

void PlayScene::receive_eSUB_CMD_LEAGUE_RAID_RESET_WEEK(XPacket& packet) {
    (void)packet;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_LEAGUE_RAID_RESET_WEEK");
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    // The packet carries nothing that is read; its arrival alone empties both the raid information
    // and the ranking. They are cleared before the redraw so that the window does not show last
    // week's entries.
    leagues.ClearRaidInfo();
    leagues.ClearRaidRanking();
    if (LeagueInfoDialogEx_cl* window = LeagueProgressAnswers::OpenWindow()) {
        window->RefreshRaidList();
        window->RefreshRaidRanking();
    }
}

void PlayScene::receive_eSUB_CMD_LEAGUE_RAID_REWARD(XPacket& packet) {
    (void)packet;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_LEAGUE_RAID_REWARD");
    // A plain notice: the box id is fixed, the body is not read and no league state changes.
    LeagueProgressAnswers::ResultBox(LeagueProgressAnswers::kRaidRewardBox);
}

void PlayScene::receive_eSUB_CMD_LEAGUE_RECORD_UPDATE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_RECORD_UPDATE";
    CDebugLog::ShowLog(2, kName);
    STLeagueHistory record;
    if (!HandlerBody::Read(packet, record, kName)) return;
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    leagues.AddHistory(record);
    const float before = EngineClock::Now();
    // The new record is added first and the list sorted afterwards, so it ends up in its proper
    // place. The clock is read around the sort alone, and the logged time leaves out the adding.
    leagues.SortHistory();
    CDebugLog::ShowLog(0, "Add LeagueHistory current_count(%d) sort_time(%.3f)",
                       static_cast<int>(leagues.GetHistory().size()), static_cast<double>(EngineClock::Now() - before));
}

void PlayScene::receive_eSUB_CMD_LEAGUE_BOARD_RES(XPacket& packet) {
    namespace A = LeagueProgressAnswers;
    constexpr const char* kName = "receive_eSUB_CMD_LEAGUE_BOARD_RES";
    CDebugLog::ShowLog(2, kName);
    STLeagueBoardPost post;
    STValueBody<std::int64_t> remaining;
    // The post and the remaining wait are both read before the result is looked at, so the body
    // must hold both even on success, where the wait goes unused.
    if (!HandlerBody::Read(packet, post, kName) || !HandlerBody::Read(packet, remaining, kName)) return;
    if (post.value == A::kBoardWaitBox) {
        // With no time left there is nothing to wait for, so the answer is dropped without a box.
        if (remaining.value <= 0) return;
        // Seconds become whole minutes, rounded down but never below 1: 150 gives 2, and 45 gives
        // 0, which is raised to 1.
        const std::wstring minutes = std::to_wstring(std::max<std::int64_t>(1, remaining.value / 60));
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(A::kBoardWaitBox, A::kBoardWaitBox, nullptr, minutes.c_str());
        return;
    }
    if (post.value != 0) {
        A::ResultBox(post.value);
        return;
    }
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    if (!leagues.GetMyLeagueInfo()) return;
    leagues.UpdateBoardPost(post);
    if (LeagueInfoDialogEx_cl* window = A::OpenWindow()) window->RefreshBoard();
    // The wait restarts only after an accepted post, and from the post's own value64, not from the
    // remaining time read above. It does not depend on the window being open.
    leagues.RestartBoardWait(static_cast<std::int64_t>(post.value64));
}
