/*
 * Each typed line passes through ExecuteCommand, which records it, splits it with Tokenize, turns
 * the first word into a command id with FindCommand and calls the member function that kDispatch
 * lists for that id. A row marked Own settles the result alone, while a Handled row that answers
 * false, or an id without a row, falls through to the game-master send. Gestures need a second
 * lookup, because one command id maps to a different tb_Gesture row for each class. The line
 * history is the only state kept from one call to the next.
 */
#include "Manager/CChatCommandManager.h"

#include <cwctype>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/Player/PlayerTables.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHATTINGCOMMAND.h"
#include "Table/Rows/TB_GESTURE.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// The word that stops a gesture when no row claims it, and its Korean form.
constexpr std::wstring_view kStopWord = L"/stop";
constexpr std::wstring_view kStopWordKorean = L"/\uBA48\uCDA4";
// FindCommand skips slots holding this text; without that, typing "/-" would match the first
// unused slot.
constexpr std::wstring_view kEmptyWord = L"-";

// Converts unit by unit, so the length never changes. FindCommand relies on this when it compares
// sizes before lowering a table word.
std::wstring Lowered(std::wstring_view word) {
    std::wstring out(word);
    for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return out;
}

}  // namespace

// The commands by id: the words a row needs (the command word included), how
// its answer is taken, and its action.
const CChatCommandManager::DispatchRow CChatCommandManager::kDispatch[] = {
    {kChannelNormal, kChannelNormal, 0, Answer::Own, &CChatCommandManager::RunChannel},
    {kChannelParty, kChannelLeague, 0, Answer::Own, &CChatCommandManager::RunChannel},
    {kWhisper, kWhisper, 2, Answer::Own, &CChatCommandManager::RunWhisper},
    {kMegaphone, kMegaphone, 2, Answer::Handled, &CChatCommandManager::RunMegaphone},
    {kGmCanonical, kGmCanonical, 0, Answer::Handled, &CChatCommandManager::RunGmCanonical},
    {kReply, kReply, 0, Answer::Own, &CChatCommandManager::RunReply},
    {kPartyInvite, kPartyInvite, 2, Answer::Handled, &CChatCommandManager::RunPartyInvite},
    {kPartyLeave, kPartyLeave, 0, Answer::Handled, &CChatCommandManager::RunPartyLeave},
    {kFriendInvite, kFriendInvite, 2, Answer::Handled, &CChatCommandManager::RunFriendInvite},
    {kBlockAdd, kBlockAdd, 2, Answer::Handled, &CChatCommandManager::RunBlockAdd},
    {kBlockRemove, kBlockRemove, 2, Answer::Handled, &CChatCommandManager::RunBlockRemove},
    {kProfileNotice, kProfileChoice, 2, Answer::Handled, &CChatCommandManager::RunProfile},
    {kLeagueInvite, kLeagueInvite, 2, Answer::Handled, &CChatCommandManager::RunLeagueInvite},
    {kShowInterface, kShowInterface, 2, Answer::Own, &CChatCommandManager::RunShowInterface},
    {kHelp, kHelp, 0, Answer::Handled, &CChatCommandManager::RunHelp},
    {kHpText, kHpText, 2, Answer::Handled, &CChatCommandManager::RunHpText},
    {kTargetScreenShot, kTargetScreenShot, 0, Answer::Handled, &CChatCommandManager::RunTargetScreenShot},
    {kGmCanonicalFirst, kGmCanonicalLast, 0, Answer::Handled, &CChatCommandManager::RunGmCanonical},
    {kServerTime, kServerTime, 0, Answer::Handled, &CChatCommandManager::RunServerTime},
    {kFreeCamera, kFreeCamera, 2, Answer::Own, &CChatCommandManager::RunFreeCamera},
    {kGmBatchFile, kGmBatchFile, 0, Answer::Handled, &CChatCommandManager::RunGmBatchFile},
    {kAsyncPacketSwitch, kAsyncPacketSwitch, 2, Answer::Own, &CChatCommandManager::RunAsyncPacketSwitch},
    {kFriendRemove, kFriendRemove, 2, Answer::Handled, &CChatCommandManager::RunFriendRemove},
    {kEmoticonFirst, kEmoticonLast, 0, Answer::Own, &CChatCommandManager::RunEmoticon},
    {kGestureFirst, kGestureStop, 0, Answer::Handled, &CChatCommandManager::RunGesture},
};

// The first row whose inclusive range holds the id wins, so ranges must not overlap. Id 1234 lies
// in 1000 to 1999 and reaches RunGesture; kNotFound (0) lies in no row and gives null.
const CChatCommandManager::DispatchRow* CChatCommandManager::FindDispatchRow(int id) {
    for (const DispatchRow& row : kDispatch)
        if (id >= row.first && id <= row.last) return &row;
    return nullptr;
}

CChatCommandManager& CChatCommandManager::GetInstance() {
    static CChatCommandManager instance;
    return instance;
}

// The tokens are copies and stay valid after the viewed text is gone. The break set is given its
// length of 3 because its last character is a null, which would otherwise end the literal early.
std::vector<std::wstring> CChatCommandManager::Tokenize(std::wstring_view text) {
    if (text.size() > kBufferUnits - 1) text = text.substr(0, kBufferUnits - 1);
    // A terminator in the text ends it, like the first line break does.
    const std::size_t end = text.find_first_of(std::wstring_view(L"\r\n\0", 3));
    if (end != std::wstring_view::npos) text = text.substr(0, end);
    std::vector<std::wstring> tokens;
    std::size_t pos = 0;
    // Each round skips blanks, then takes one word. "/w  Bob " gives "/w" and "Bob"; the last
    // round starts on the trailing blank and reaches the end with nothing to add.
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == L' ') ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] != L' ') ++pos;
        if (pos > start) tokens.emplace_back(text.substr(start, pos - start));
    }
    return tokens;
}

// The word must arrive lower-cased, since only the table's side is lowered here. wordIndex is
// written on a table match alone, so the built-in stop words leave the caller's value in place.
int CChatCommandManager::FindCommand(std::wstring_view word, int& wordIndex) {
    if (word.empty()) return kNotFound;
    for (const TB_CHATTINGCOMMAND& row : CTableManager::GetTable<TB_CHATTINGCOMMAND>()) {
        for (int i = 0; i < static_cast<int>(std::size(row.commands)); ++i) {
            const std::wstring& candidate = row.commands[static_cast<std::size_t>(i)];
            if (candidate == kEmptyWord) continue;
            // The extra unit is the slash, which the table words lack. Testing length and slash
            // first avoids building a lowered copy for nearly every row.
            if (word.size() != candidate.size() + 1 || word[0] != L'/') continue;
            if (Lowered(candidate) != word.substr(1)) continue;
            wordIndex = i;
            return static_cast<int>(row.key);
        }
    }
    if (word == kStopWord || word == kStopWordKorean) return kGestureStop;
    return kNotFound;
}

bool CChatCommandManager::ExecuteCommand(const std::wstring& typed, std::uint8_t linkCount, const void* links) {
    // Whatever the caller's own limit, the line is the working buffer's:
    // the same cut for the tokens and for the texts sent on.
    const std::wstring text = typed.substr(0, kBufferUnits - 1);
    // Dropping the oldest line before adding keeps the history at 16 entries at most. Empty and
    // unknown lines are recorded too.
    if (m_History.size() == kHistorySize) m_History.pop_front();
    m_History.push_back(text);
    if (text.empty()) return true;

    const std::vector<std::wstring> tokens = Tokenize(text);
    // A line of blanks alone counts as consumed, so the caller does not send it as chat.
    if (tokens.empty()) return true;
    int wordIndex = -1;
    const int id = FindCommand(Lowered(tokens[0]), wordIndex);
    const TB_CHATTINGCOMMAND* command = id != kNotFound ? CTableManager::FindChattingCommand(id) : nullptr;
    // Line refers to the local text and tokens, so an action must not keep it beyond its call.
    const Line line{text, tokens, id, wordIndex, command, linkCount, links};

    bool handled = false;
    if (const DispatchRow* row = FindDispatchRow(id)) {
        // Too few words: the line is consumed and nothing happens.
        if (tokens.size() < row->tokens) return true;
        const bool answer = (this->*row->action)(line);
        // An Own answer of false returns here, so the line goes back to the caller as chat and
        // skips the game-master send even for a player with rights.
        if (row->answer == Answer::Own) return answer;
        handled = answer;
    }

    // Whatever no command consumed goes to the server as a game-master
    // command, unchanged, when the player has the rights.
    if (!handled) {
        const CMyPlayer* player = GetMyPlayer();
        if (player && player->GetCharInfo().adminLevel > 0) {
            CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHAT_GM_COMMAND(text.c_str());
            handled = true;
        }
    }
    return handled;
}

int CChatCommandManager::FindGestureForCommand(int commandId) {
    CMyPlayer* player = GetMyPlayer();
    if (!player || commandId <= 0) return -1;
    for (const TB_GESTURE& row : CTableManager::GetTable<TB_GESTURE>()) {
        if (row.chatCommand != static_cast<std::uint32_t>(commandId)) continue;
        if (row.classNumber != player->GetClass()) continue;
        if (!player->CanUseGesture(&row)) continue;
        // A key too large for int ends the search with -1; later rows are not tried.
        return row.key <= 0x7FFFFFFFu ? static_cast<int>(row.key) : -1;
    }
    return -1;
}

// A gesture word, outside a maze or in a personal-room maze (kind 6) while
// no furniture is in use: "/stop" ends the running gesture, another plays the
// command's gesture of the player's class. Otherwise the default handling.
bool CChatCommandManager::RunGesture(const Line& line) {
    CMyPlayer* player = GetMyPlayer();
    if (!player) return false;
    constexpr int kRoomMazeKind = 6;
    if (CInteractiveObject::IsInMaze()) {
        if (g_pWorldResourceHandler->GetCurrentMazeKind() != kRoomMazeKind || player->GetFurnitureObjectID() != -1)
            return false;
    }
    // Stop is handled before the gesture lookup, so it needs no tb_Gesture row.
    if (line.id == kGestureStop) {
        player->ResetGestureState();
        return true;
    }
    const int gesture = FindGestureForCommand(line.id);
    // Returning false leaves the line to the game-master send, or to the caller as chat.
    if (gesture <= 0) return false;
    player->SendGestureRequest(static_cast<std::uint32_t>(gesture));
    if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) chat->RecordGestureCommand(line.text);
    return true;
}

