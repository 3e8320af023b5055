// CChatCommandManager: the player commands — chat channels, whisper,
// megaphone, reply, party, friends and blocks, the profile texts, league
// invitations and emoticons. Every refusal consumes the line: a message box,
// a system line or nothing.
#include <algorithm>
#include <cwchar>

#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Manager/CChatCommandManager.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CHelperDatacontroller.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CParty.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/SectorHandler.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/Rows/TB_CHATTINGCOMMAND.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Community/CommunityDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Character/StatusDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace {

using ChatLink = ChattingDialog_cl::ChatLink;

// Message boxes and text ids of the refusals.
constexpr int kWhisperBlockedBox = 55116;
constexpr std::uint32_t kPartyInviteBlockedText = 31008;
constexpr int kPartyLeaveBox = 556;
constexpr int kPartyLeaveBossBox = 53029;
constexpr int kPartyLeaveMazeBox = 512;
constexpr int kPartyLeaveMazeConfirmBox = 513;
constexpr int kAlreadyFriendBox = 55101;
constexpr int kAlreadyBlockedBox = 55105;
constexpr std::uint32_t kLeagueNoRightText = 28203;
constexpr int kLeagueFullBox = 21022;
// The league right of invitations.
constexpr std::uint32_t kLeagueRecruitRight = 0x01;
// The chat window's drop-down entry of a whisper; a name's limit.
constexpr int kWhisperDropdown = 5;
constexpr std::size_t kWhisperNameUnits = 20;
// Maze kinds whose party may be left without the second question.
constexpr int kFreeLeaveMazeKinds[] = {5, 6, 11};

ChattingDialog_cl* ChatWindow() { return FindInGameDialog<ChattingDialog_cl>(); }
CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

void ShowBox(int id, const wchar_t* text = nullptr, MessageBoxCallback answer = [](int) {}) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(id, id, std::move(answer), text);
}

// The line's links as the chat window passed them (at most three).
int LinkCount(std::uint8_t count, const void* links) {
    return links ? std::min<int>(count, ChattingDialog_cl::kMaxLinks) : 0;
}

std::vector<STChatLinkInfo> WireLinks(std::uint8_t count, const void* links) {
    std::vector<STChatLinkInfo> wire;
    const auto* records = static_cast<const ChatLink*>(links);
    for (int i = 0; i < LinkCount(count, links); ++i) wire.push_back(records[i].ToWire());
    return wire;
}

int CurrentMazeKind() { return g_pWorldResourceHandler ? g_pWorldResourceHandler->GetCurrentMazeKind() : 22; }

void SendPartyLeave() { (void)Socket().send_eSUB_CMD_PARTY_LEAVE(); }

}  // namespace

std::wstring CChatCommandManager::Line::Rest(std::size_t first) const {
    std::wstring out;
    for (std::size_t i = first; i < tokens.size(); ++i) {
        if (!out.empty()) out += L' ';
        out += tokens[i];
    }
    return out;
}

// "/<channel> [text]": the drop-down switches to the channel; a text goes
// out there, filtered, unless the party or league channel refuses it.
bool CChatCommandManager::RunChannel(const Line& line) {
    ChattingDialog_cl* chat = ChatWindow();
    if (chat) chat->SetDropdownSelected(line.id, L"");
    if (line.tokens.size() < 2 || !chat) return true;
    std::wstring message = line.Rest(1);
    chat->FilterBadWords(message);
    if ((line.id == kChannelParty || line.id == kChannelLeague) && chat->RefusesGroupChannel(line.id)) return true;
    STChatNormalRequest request;
    request.line.value = static_cast<std::uint8_t>(line.id);
    request.line.text = message;
    request.links = WireLinks(line.linkCount, line.links);
    (void)Socket().send_eSUB_CMD_CHAT_NORMAL(request);
    return true;
}

// "/<whisper> name [text]": whisper mode for the name, and the text sent to
// it; a blocked name is refused before either.
bool CChatCommandManager::RunWhisper(const Line& line) {
    std::wstring target = line.tokens[1];
    TextConvert::CutToUtf16Units(target, kWhisperNameUnits);
    if (CCommunityManager::GetInstance().FindBlockByName(target)) {
        ShowBox(kWhisperBlockedBox, target.c_str());
        return true;
    }
    ChattingDialog_cl* chat = ChatWindow();
    if (chat) chat->SetDropdownSelected(kWhisperDropdown, target);
    if (line.tokens.size() < 3 || !chat) return true;
    std::wstring message = line.Rest(2);
    chat->FilterBadWords(message);
    STChatWhisperRequest request;
    request.whisper.targetName = target;
    request.whisper.text = message;
    request.links = WireLinks(line.linkCount, line.links);
    (void)Socket().send_eSUB_CMD_CHAT_WHISPER(request);
    return true;
}

// "/<megaphone> text": from the first usable megaphone of the bags. A banned
// word is allowed only inside a link's name, which then goes out intact.
bool CChatCommandManager::RunMegaphone(const Line& line) {
    ChattingDialog_cl* chat = ChatWindow();
    STItemPos where;
    if (!chat || !chat->FindUsableMegaphone(where)) return true;
    const std::wstring unfiltered = line.Rest(1);
    std::wstring message = unfiltered;
    const int count = LinkCount(line.linkCount, line.links);
    ChatLink located[ChattingDialog_cl::kMaxLinks];
    std::copy_n(static_cast<const ChatLink*>(line.links), count, located);
    if (chat->FilterBadWords(message)) {
        ChattingDialog_cl::LocateLinks(unfiltered, count, located);
        if (count == 0 || chat->HasBadWordsOutsideLinks(unfiltered, count, located)) {
            if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowBannedWordNotice();
            return true;
        }
        ChattingDialog_cl::RestoreLinkTexts(message, count, located);
    }
    if (!message.empty()) chat->SendMegaphone(where, message, count, located);
    return true;
}

// The next recent whisper partner, in turn.
bool CChatCommandManager::RunReply(const Line&) {
    if (ChattingDialog_cl* chat = ChatWindow()) chat->SelectNextWhisperTarget();
    return true;
}

bool CChatCommandManager::RunPartyInvite(const Line& line) {
    const std::wstring& name = line.tokens[1];
    if (CCommunityManager::GetInstance().FindBlockByName(name)) {
        if (ChattingDialog_cl* chat = ChatWindow()) chat->AddSystemMessage(kPartyInviteBlockedText);
        return true;
    }
    (void)Socket().send_eSUB_CMD_PARTY_INVITE(0, name.c_str(), 0);
    return true;
}

// "/<leave>" alone, in a party: asked once outside mazes and in the mazes
// one may leave freely, refused in a boss sector, asked twice elsewhere (a
// maze of kind 0 also lets the party's helpers go).
bool CChatCommandManager::RunPartyLeave(const Line& line) {
    if (line.tokens.size() > 1 || !CParty::GetInstance().IsParty()) return true;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return true;
    auto leaveOnFirst = [](int button) {
        if (button == 0) SendPartyLeave();
    };
    const int kind = CurrentMazeKind();
    if (!g_bInMaze || std::find(std::begin(kFreeLeaveMazeKinds), std::end(kFreeLeaveMazeKinds), kind) !=
                          std::end(kFreeLeaveMazeKinds)) {
        ShowBox(kPartyLeaveBox, nullptr, leaveOnFirst);
    } else if (g_pSectorHandler && g_pSectorHandler->IsCurrentSectorBoss()) {
        ShowBox(kPartyLeaveBossBox);
    } else {
        ShowBox(kPartyLeaveMazeBox, nullptr, [](int button) {
            if (button != 0) return;
            if (MessageBoxDialog_cl* second = UIManager::GetInstance().GetMessageBox())
                second->ReserveMessageBox(kPartyLeaveMazeConfirmBox, [](int answer) {
                    if (answer != 1) return;
                    if (g_bInMaze && CurrentMazeKind() == 0)
                        CCommunityManager::GetInstance().GetHelperDatacontroller().ClearSummonedHelpers();
                    SendPartyLeave();
                }, false, nullptr, 0);
        });
    }
    return true;
}

bool CChatCommandManager::RunFriendInvite(const Line& line) {
    const std::wstring& name = line.tokens[1];
    CCommunityManager& community = CCommunityManager::GetInstance();
    if (community.FindFriendByName(name)) ShowBox(kAlreadyFriendBox);
    else if (community.FindBlockByName(name)) ShowBox(kAlreadyBlockedBox);
    else (void)Socket().send_eSUB_CMD_FRIEND_INVITE(name.c_str());
    return true;
}

// "/<remove> name": a friend of that name is deleted after the community
// window's confirmation.
bool CChatCommandManager::RunFriendRemove(const Line& line) {
    const CommunityFriendInfo* record = CCommunityManager::GetInstance().FindFriendByName(line.tokens[1]);
    InGamePanel_cl* panel = GetInGamePanel();
    auto* window = panel ? panel->GetDialogAs<CommunityDialog_cl>(CommunityDialog_cl::kWindowIndex) : nullptr;
    if (record && window) window->ConfirmDeleteFriend(static_cast<int>(record->characterId));
    return true;
}

bool CChatCommandManager::RunBlockAdd(const Line& line) {
    const std::wstring& name = line.tokens[1];
    if (CCommunityManager::GetInstance().FindBlockByName(name)) ShowBox(kAlreadyBlockedBox);
    else (void)Socket().send_eSUB_CMD_FRIEND_BLOCK_ADD(name.c_str());
    return true;
}

bool CChatCommandManager::RunBlockRemove(const Line& line) {
    (void)Socket().send_eSUB_CMD_FRIEND_BLOCK_DEL(line.tokens[1].c_str());
    return true;
}

// "/<notice> text", "/<memo> text", "/<choice> n": the first word after the
// command becomes the status window's profile field, and the profile goes out.
bool CChatCommandManager::RunProfile(const Line& line) {
    StatusDialog_cl* status = FindInGameDialog<StatusDialog_cl>();
    if (!status) return true;
    const std::wstring& value = line.tokens[1];
    if (line.id == kProfileNotice) status->SetProfileNoticeText(value.c_str());
    else if (line.id == kProfileMemo) status->SetProfileMemoText(value.c_str());
    else status->SelectedProfileDropdownMenu(static_cast<int>(std::wcstol(value.c_str(), nullptr, 10)));
    status->SendProfile();
    return true;
}

// "/<league> name": needs the right of invitations and a place in the league.
bool CChatCommandManager::RunLeagueInvite(const Line& line) {
    const std::wstring& name = line.tokens[1];
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    const STLeagueInfo* league = leagues.GetMyLeagueInfo();
    const bool me = LocalPlayer::Exists();
    if (name.empty() || !league || !me || !UIManager::GetInstance().GetMessageBox()) return true;
    if (!leagues.HasAuthority(LocalPlayer::GetID(), kLeagueRecruitRight)) {
        if (ChattingDialog_cl* chat = ChatWindow())
            chat->AddMessage(GetUITextW(kLeagueNoRightText), 0, nullptr, 4, 2, nullptr, L"", 0, L"");
        return true;
    }
    if (league->memberCount >= CLeagueManager::GetMaxMemberCount(league->leagueLevel)) {
        ShowBox(kLeagueFullBox);
        return true;
    }
    (void)Socket().send_eSUB_CMD_LEAGUE_INVITE(LocalPlayer::GetNameW(), league->leagueName.c_str(), name.c_str(), LocalPlayer::GetID(),
                                               0);
    return true;
}

// An emoticon word: the row's parameter is the emoticon the chat window
// shows on its selected channel, with that window's checks. Consumed either
// way.
bool CChatCommandManager::RunEmoticon(const Line& line) {
    if (!line.row) return true;
    if (ChattingDialog_cl* chat = ChatWindow()) chat->UseEmoticon(static_cast<int>(line.row->f8));  // f8: the param
    return true;
}
