// The play scene's chat messages (main 7): chat lines of the chat window,
// speech bubbles over speaking players, whispers with their reply name and
// sound, trade lines, notices, system texts, the megaphone, the debug figures
// and the kill notice. Every body is read whole or nothing is applied (one
// log line). Lines are added only while the in-game panel is current.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CLeagueManager.h"
#include "Manager/COptionManager.h"
#include "Manager/CParty.h"
#include "Manager/CUISoundManager.h"
#include "Network/Records/ChatRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/SpeechBubbleHeadUpDisplay.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace ChatHandlers {

// Line types and filter channels of the chat lines these messages add.
constexpr int kLineTrade = 2;
// Normal chat lines use their message kind (1, 3, 4 or 6 in the table below) as the line type, so
// these values share one number space with those kinds; a new type here must not reuse one of
// them.
constexpr int kLineWhisper = 5;
constexpr int kLineSystem = 7;
constexpr int kLineSystemText = 9;
// The debug figures borrow this type for their lines as well, so a change to it reaches both
// messages.
constexpr int kLineMegaphone = 13;
constexpr int kChannelGeneral = 0;
constexpr int kChannelParty = 1;
constexpr int kChannelLeague = 2;
constexpr int kChannelWhisper = 3;
constexpr int kChannelSystem = 4;

// Texts.
constexpr std::uint32_t kTextUnknownPartySender = 50002;
// Both whisper texts are formatted with one name: this one with the sender's, the next with the
// target's.
constexpr std::uint32_t kTextWhisperFrom = 546;
constexpr std::uint32_t kTextWhisperTo = 547;
// The own-kill text takes the monster name alone; the other takes the killer first and then the
// monster.
constexpr std::uint32_t kTextOwnKill = 55076;
constexpr std::uint32_t kTextOtherKill = 55077;

// A sender name as a line keeps it: at most 21 characters with the end.
constexpr std::size_t kNameUnits = 21 - 1;
// The chat line buffer: 512 characters with the end.
constexpr std::size_t kLineUnits = 512 - 1;
constexpr float kBubbleHeightAbove = 20.0f;

// How a normal chat kind names its sender, which channel its line takes and
// which bubble style it speaks in.
enum class NameSource { None, Speaker, PartyOrForce, LeagueMember };
struct NormalKindRule {
    std::uint32_t kind;
    NameSource name;
    int channel;
    int bubbleStyle;
};
constexpr NormalKindRule kNormalKinds[] = {
    {1, NameSource::Speaker, kChannelGeneral, 0},
    {3, NameSource::PartyOrForce, kChannelParty, 1},
    {4, NameSource::LeagueMember, kChannelLeague, 3},
    {6, NameSource::None, kChannelGeneral, 2},
};
// A kind missing from the table is still shown: kind 9 gives {9, None, general channel, style 0},
// a line without a sender name that keeps 9 as its line type.
constexpr NormalKindRule RuleOfKind(std::uint32_t kind) {
    for (const NormalKindRule& rule : kNormalKinds)
        if (rule.kind == kind) return rule;
    return {kind, NameSource::None, kChannelGeneral, 0};
}

// Takes the text by value, so the caller's string, often a field of the message body, keeps its
// full length. With kNameUnits a 25-unit name comes back with 20 units.
std::wstring Cut(std::wstring text, std::size_t units) {
    TextConvert::CutToUtf16Units(text, units);
    return text;
}

// The chat window while the in-game panel is current, else null.
ChattingDialog_cl* CurrentChat() {
    // Callers must handle null as a normal case: it stands for a panel that is not current, a
    // missing panel or a missing chat window alike.
    if (!IsInGamePanelCurrent()) return nullptr;
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting) : nullptr;
}

CPlayer* FindPlayer(std::uint32_t id) { return g_pObjectMng ? g_pObjectMng->GetPlayer(id) : nullptr; }

// The links go over as a count and a bare pointer into the caller's vector, null when there are
// none. The pointer holds only while that vector lives, here the body of the running handler.
void AddLine(ChattingDialog_cl& chat, const std::wstring& text, const std::vector<STChatLinkReceived>& links,
             int type, int channel, const std::wstring& sender, std::uint32_t senderId, const std::wstring& extra) {
    chat.AddMessage(text, static_cast<int>(links.size()), links.empty() ? nullptr : links.data(), type, channel,
                    nullptr, sender, senderId, extra);
}

// System lines carry no links, no sender and id 0; the caller picks just the line type, while the
// channel is fixed.
void AddSystemLine(ChattingDialog_cl& chat, const std::wstring& text, int type) {
    chat.AddMessage(text, 0, nullptr, type, kChannelSystem, nullptr, L"", 0, L"");
}

// The party (else force) member's name; text 50002, else "UnknownPlayer".
std::wstring PartySenderName(std::uint32_t id) {
    std::wstring name;
    if (CParty::GetInstance().GetPartyUserName(id, &name)) return name;
    if (CForceMgr::GetInstance().GetMemberName(id, &name)) return name;
    // Assigning here also discards anything a failed lookup may have left in the string.
    name = GetUITextW(kTextUnknownPartySender);
    return name.empty() ? std::wstring(L"UnknownPlayer") : name;
}

// The speaker's bubble: the one shown over it, else a new one at its head
// height + 20; then the line.
void Speak(std::uint32_t speakerId, int style, const std::wstring& text) {
    // Unlike the chat line, the bubble does not ask whether the in-game panel is current. It does
    // need the speaker among the known players, so a party member who is not there gets a line but
    // no bubble.
    CPlayer* speaker = FindPlayer(speakerId);
    InGamePanel_cl* panel = GetInGamePanel();
    HeadUpDisplay_cl* hud = panel ? panel->GetDialogAs<HeadUpDisplay_cl>(InGamePanel_cl::kHeadUpDisplayIndex) : nullptr;
    if (!speaker || !hud) return;
    // Bubbles are keyed by speaker id: a second message while the first bubble still exists is
    // added to it instead of stacking another one over the same head.
    SpeechBubbleHeadUpDisplay* bubble = hud->FindSpeechBubble(speakerId);
    if (!bubble)
        bubble = hud->CreateSpeechBubble(speakerId, speakerId, speaker->GetHeadHeight() + kBubbleHeightAbove);
    if (bubble) bubble->AddSpeech(style, speakerId, text);
}

}  // namespace ChatHandlers

void PlayScene::receive_eSUB_CMD_CHAT_NORMAL(XPacket& packet) {
    namespace C = ChatHandlers;
    constexpr const char* kName = "receive_eSUB_CMD_CHAT_NORMAL";
    CDebugLog::ShowLog(2, "%s", kName);
    STChatNormalNotice body;
    if (!HandlerBody::Read(packet, body, kName)) return;
    // Checked before any name is resolved, so a blocked sender produces neither a line nor a
    // bubble.
    if (CCommunityManager::GetInstance().FindBlock(body.senderId)) return;
    const C::NormalKindRule rule = C::RuleOfKind(body.chatKind);
    std::wstring sender;
    switch (rule.name) {
    case C::NameSource::Speaker: {
        const CPlayer* speaker = C::FindPlayer(body.senderId);
        // Without the player object there is no name to show, so the whole message is dropped,
        // line and bubble.
        if (!speaker) return;
        sender = C::Cut(speaker->GetNameW(), C::kNameUnits);
        const CMyPlayer* me = GetMyPlayer();
        const bool own = me && LocalPlayer::GetID() == body.senderId;
        // A non-empty battle arena score list hides the names of others; the player's own name
        // stays readable. Masking works on the name already cut to 20 units.
        if (!own && !CBattleArenaManager::GetInstance().GetScoreList().empty())
            sender = MaskNameW(sender.c_str(), false);
        break;
    }
    case C::NameSource::PartyOrForce:
        // This case cannot drop the message, because PartySenderName supplies a substitute when
        // neither the party nor the force knows the id.
        sender = C::Cut(C::PartySenderName(body.senderId), C::kNameUnits);
        break;
    case C::NameSource::LeagueMember: {
        const LeagueMemberInfo* member = CLeagueManager::GetInstance().FindMember(body.senderId);
        if (!member) return;
        sender = C::Cut(member->name, C::kNameUnits);
        break;
    }
    case C::NameSource::None:
        break;
    }
    // Cut once and used for both outputs, so the bubble never shows more text than the chat line.
    const std::wstring line = C::Cut(body.text, C::kLineUnits);
    // A missing chat window skips just the line; the bubble below is still attempted.
    if (ChattingDialog_cl* chat = C::CurrentChat())
        C::AddLine(*chat, line, body.links, static_cast<int>(body.chatKind), rule.channel, sender, body.senderId, L"");
    C::Speak(body.senderId, rule.bubbleStyle, line);
}

void PlayScene::receive_eSUB_CMD_CHAT_WHISPER(XPacket& packet) {
    namespace C = ChatHandlers;
    constexpr const char* kName = "receive_eSUB_CMD_CHAT_WHISPER";
    CDebugLog::ShowLog(2, "%s", kName);
    STChatWhisperNotice body;
    if (!HandlerBody::Read(packet, body, kName)) return;
    const STChatWhisperInfo& whisper = body.whisper;
    // Read as signed: 0 and negative values go on as a delivered whisper, so 0xFFFFFFFF becomes -1
    // and passes, while 3 would open message box 3 with the target's name.
    const auto result = static_cast<std::int32_t>(whisper.whisperValue1);
    if (result >= 1) {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(result, result, [](int) {}, whisper.targetName.c_str());
        return;
    }
    const CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    const std::wstring myName = LocalPlayer::GetNameW();
    // The direction is decided by comparing names, so with an empty own name a sender without a
    // name would count as the player.
    if (myName.empty()) return;
    // The same message serves both ends of a whisper: the sender gets it back as an echo,
    // recognised by an exact match of the sender name.
    const bool sent = whisper.senderName == myName;
    // The block list and the whisper option filter incoming whispers only; the player's own echo
    // skips both.
    if (!sent) {
        if (CCommunityManager::GetInstance().FindBlockByName(whisper.senderName)) return;
        if (!COptionManager::GetInstance().AcceptsWhisperFrom(whisper.senderName.c_str())) return;
    }
    const std::wstring extra = sent ? FormatUITextW(C::kTextWhisperTo, {whisper.targetName.c_str()})
                                    : FormatUITextW(C::kTextWhisperFrom, {whisper.senderName.c_str()});
    if (ChattingDialog_cl* chat = C::CurrentChat()) {
        // Only incoming senders become reply names; adding the echo would offer the player's own
        // name.
        if (!sent) chat->AddWhisperTarget(whisper.senderName);
        C::AddLine(*chat, whisper.text, body.links, C::kLineWhisper, C::kChannelWhisper, whisper.senderName,
                   whisper.whisperValue2, extra);
    }
    // Outside the chat check on purpose of order: the sound plays for sent and received whispers
    // even when no chat window took the line, but not for a filtered or failed one.
    CUISoundManager::PlayInSound("Button_Whisper", 0);
}

void PlayScene::receive_eSUB_CMD_CHAT_TRADE(XPacket& packet) {
    namespace C = ChatHandlers;
    constexpr const char* kName = "receive_eSUB_CMD_CHAT_TRADE";
    CDebugLog::ShowLog(2, "%s", kName);
    STChatTradeNotice body;
    if (!HandlerBody::Read(packet, body, kName)) return;
    // The name is part of the text, so it counts against the limit: a 10-unit name and the 3-unit
    // separator leave 498 of the 511 units. The sender argument below stays empty, as the line
    // already names the speaker.
    const std::wstring line = C::Cut(body.line.speakerName + L" : " + body.line.text, C::kLineUnits);
    if (ChattingDialog_cl* chat = C::CurrentChat())
        C::AddLine(*chat, line, body.links, C::kLineTrade, C::kChannelGeneral, L"", 0, L"");
}

void PlayScene::receive_eSUB_CMD_CHAT_NOTICE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_CHAT_NOTICE";
    CDebugLog::ShowLog(2, "%s", kName);
    STChatColourNoticeInfo body;  // the colour stays "FF0000" unless the message names one
    if (!HandlerBody::Read(packet, body, kName)) return;
    if (!IsInGamePanelCurrent()) return;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    // Signed, so 0 and values from 0x80000000 up select the text sent in the message; a positive
    // id selects the text table and the sent text is ignored.
    const auto textId = static_cast<std::int32_t>(body.noticeValue);
    const std::wstring text = textId <= 0 ? body.text : GetUITextW(static_cast<std::uint32_t>(textId));
    panel->ShowServerNotice(body.noticeKind, text, body.colour);  // the colour is the notice's title
}

void PlayScene::receive_eSUB_CMD_CHAT_SYSTEM_TEXT(XPacket& packet) {
    namespace C = ChatHandlers;
    constexpr const char* kName = "receive_eSUB_CMD_CHAT_SYSTEM_TEXT";
    CDebugLog::ShowLog(2, "%s", kName);
    STValueBody<std::uint64_t> body;  // the kind, then the text id
    if (!HandlerBody::Read(packet, body, kName)) return;
    // The cast keeps the low 32 bits and the shift below takes the high ones: 0x0000002A00000001
    // gives kind 1 and text id 42.
    const auto kind = static_cast<std::uint32_t>(body.value);
    const auto textId = static_cast<std::uint32_t>(body.value >> 32);
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || !IsInGamePanelCurrent()) return;
    const std::wstring text = GetUITextW(textId);
    // Kind 1 goes to the panel's quest alarm and leaves no chat line; kinds 0 and 2 become system
    // lines of type 9 and 7, and other kinds are ignored.
    if (kind == 1) {
        panel->SetQuestMainAlram(text);
        return;
    }
    if (kind != 0 && kind != 2) return;
    if (ChattingDialog_cl* chat = C::CurrentChat()) C::AddSystemLine(*chat, text, kind == 0 ? C::kLineSystemText : C::kLineSystem);
}

void PlayScene::receive_eSUB_CMD_CHAT_MEGAPHONE(XPacket& packet) {
    namespace C = ChatHandlers;
    constexpr const char* kName = "receive_eSUB_CMD_CHAT_MEGAPHONE";
    CDebugLog::ShowLog(2, "%s", kName);
    STChatMegaphoneNotice body;
    if (!HandlerBody::Read(packet, body, kName)) return;
    const STChatMegaphoneInfo& megaphone = body.megaphone;
    // The id tested here is the one handed on as the line's sender id, so blocking and the line
    // refer to the same sender.
    if (CCommunityManager::GetInstance().FindBlock(megaphone.megaphoneId)) return;
    const std::wstring line = C::Cut(megaphone.text, C::kLineUnits);
    if (ChattingDialog_cl* chat = C::CurrentChat())
        C::AddLine(*chat, line, body.links, C::kLineMegaphone, C::kChannelGeneral, megaphone.speakerName,
                   megaphone.megaphoneId, L"");
}

void PlayScene::receive_eSUB_CMD_CHAT_DEBUG_INFO(XPacket& packet) {
    namespace C = ChatHandlers;
    constexpr const char* kName = "receive_eSUB_CMD_CHAT_DEBUG_INFO";
    CDebugLog::ShowLog(2, "%s", kName);
    STChatDebugInfo body;
    if (!HandlerBody::Read(packet, body, kName)) return;
    ChattingDialog_cl* chat = C::CurrentChat();
    if (!chat) return;
    // The names are matched to the counts by position alone, so their order must follow the
    // report. Raising kPairs without adding a name leaves a null entry that would reach the %s
    // below.
    static constexpr const char* kPairNames[STObjectCountReport::kPairs] = {
        "Monster", "Npc", "Akashic", "Projectile", "Trap", "Chain", "Interaction", "Vaccum", "Maze", "MyRoom", "Social",
    };
    // One buffer serves every line, since each is converted to a wide string before the next is
    // formatted; snprintf cuts longer output at 127 characters.
    char text[128];
    std::snprintf(text, sizeof text, "MemSize : %.2f  /  ResMgrMem : %.2f", static_cast<double>(body.memorySize),
                  static_cast<double>(body.resourceMemory));
    chat->AddMessage(TextConvert::Utf8ToWide(text), 0, nullptr, C::kLineMegaphone, C::kChannelGeneral, nullptr, L"",
                     0, L"");
    // Each name owns two neighbouring counts: "Trap" is pair 4 and prints counts 8 and 9.
    for (int pair = 0; pair < STObjectCountReport::kPairs; ++pair) {
        std::snprintf(text, sizeof text, "%s : %" PRIu32 " / %" PRIu32, kPairNames[pair],
                      body.objects.counts[2 * pair], body.objects.counts[2 * pair + 1]);
        chat->AddMessage(TextConvert::Utf8ToWide(text), 0, nullptr, C::kLineMegaphone, C::kChannelGeneral, nullptr,
                         L"", 0, L"");
    }
}

void PlayScene::receive_eSUB_CMD_CHAT_NOTICE_EX(XPacket& packet) {
    namespace C = ChatHandlers;
    constexpr const char* kName = "receive_eSUB_CMD_CHAT_NOTICE_EX";
    STChatNoticeExInfo body;
    if (!HandlerBody::Read(packet, body, kName)) return;
    const std::uint32_t characterId = body.noticeValues[0];
    const std::uint32_t monsterId = body.noticeValues[1];
    // Logged after the read, unlike in the other chat handlers, because it prints fields of the
    // body.
    CDebugLog::ShowLog(2, "%s - [%d, %u, %u, %u, %s]", kName, body.noticeKind, characterId, monsterId,
                       body.noticeValues[2], TextConvert::WideToUtf8(body.text).c_str());
    constexpr int kKillNotice = 1;
    ChattingDialog_cl* chat = C::CurrentChat();
    if (!chat || body.noticeKind != kKillNotice) return;
    // The name takes two lookups, the monster row and then its script row; if either is missing no
    // line is added, whoever made the kill.
    const TB_MONSTER* monster = CTableManager::FindMonster(monsterId);
    const TB_MONSTER_SCRIPT* script = monster ? CTableManager::FindMonsterScript(monster->scriptId) : nullptr;
    if (!script) return;
    const std::wstring monsterName = L"[" + std::wstring(script->text) + L"]";
    const CMyPlayer* me = GetMyPlayer();
    std::wstring line;
    // The message text serves as the killer's name only in the other branch, which also runs when
    // there is no own character to compare with.
    if (me && LocalPlayer::GetID() == characterId) {
        line = FormatUITextW(C::kTextOwnKill, {monsterName.c_str()});
    } else {
        const std::wstring killer = L"[" + body.text + L"]";
        line = FormatUITextW(C::kTextOtherKill, {killer.c_str(), monsterName.c_str()});
    }
    C::AddSystemLine(*chat, line, C::kLineSystem);
}
