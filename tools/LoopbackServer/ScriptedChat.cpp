/*
 * Plays the other side of a chat scene: a second player enters, and after a delay one batch with a
 * frame of each chat kind follows. Start sends the entry at once and leaves the batch to a thread,
 * which the destructor joins. OnRequest meanwhile answers the client's own chat lines, whispers
 * and emoticons, so sends and journal lines can come from two threads; m_Lock guards the journal.
 * The frame builders only read the script and can be called without sending.
 */
#include "ScriptedChat.h"

#include <chrono>
#include <cstring>
#include <memory>

#include "Engine/TextConvert.h"
#include "Network/Records/CharacterRecordLayouts.h"
#include "Network/Records/ChatRecordLayouts.h"
#include "Network/Records/GestureRecordLayouts.h"
#include "Network/Records/PartyRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"

namespace qmloop {

namespace {

Bytes ChatPacketFrame(const XPacket& packet) {
    const std::uint8_t* body = packet.GetBody();
    // The command pair is read back from the packet's first two body bytes, so the frame cannot
    // carry another command than the packet was made with.
    return MakeFrame(body[0], body[1], Bytes(body + 2, body + packet.GetBodyLength()));
}

template <class R>
Bytes ChatRecordFrame(std::uint8_t mainCmd, std::uint8_t subCmd, const R& record) {
    auto packet = std::make_unique<XPacket>(mainCmd, subCmd);
    Wire::WriteRecord(*packet, record);
    return ChatPacketFrame(*packet);
}

void ChatAppend(Bytes& batch, const Bytes& frame) { batch.insert(batch.end(), frame.begin(), frame.end()); }

STChatLinkReceived ChatLink(std::uint64_t serial, const wchar_t* text) {
    STChatLinkReceived link;
    link.start = 1;
    link.linkId = serial;
    link.linkText = text;
    return link;
}

}  // namespace

ScriptedChat::ScriptedChat(LoopbackServer& server) : ScriptedChat(server, Script{}) {}

ScriptedChat::ScriptedChat(LoopbackServer& server, Script script) : m_Server(server), m_Script(std::move(script)) {}

ScriptedChat::~ScriptedChat() {
    // The thread uses this object, and destroying a std::thread that is still joinable ends the
    // program. Destruction therefore waits for what remains of the delay and for the send.
    if (m_Later.joinable()) m_Later.join();
}

Bytes ScriptedChat::SpeakerEnterFrame() const {
    const Script& s = m_Script;
    STCharInfoEx info;
    info.objectId = s.speakerId;
    info.base.name = s.speakerName;
    info.base.charClass = s.charClass;
    info.level = 10;
    // The header field is signed and 16 bits wide: 10001 fits, but a world id above 32767 would
    // come out negative.
    info.header.mapId = static_cast<std::int16_t>(s.worldId);
    info.header.x = s.position[0];
    info.header.y = s.position[1];
    info.header.z = s.position[2];
    return ChatRecordFrame(4, 17, info);
}

Bytes ScriptedChat::ChatFrames() const {
    const Script& s = m_Script;
    Bytes batch;
    {
        // Kind 1 with three links, the count byte saying five.
        STChatNormalNotice normal{s.speakerId, 1, L"Fair winds, harbour!",
                                  {ChatLink(11, L"Sword"), ChatLink(12, L"Shield"), ChatLink(13, L"Helm")}};
        if (s.linkedItemId != 0) {
            normal.links[0].item.itemId = s.linkedItemId;
            // The same number as the first link's linkId, so the link and its item agree.
            normal.links[0].item.serial = 11;
            normal.links[0].item.count = 1;
        }
        XPacket packet(7, 1);
        Wire::WriteRecord(packet, normal);
        // The count stands behind the two ids and the text (a 16-bit byte
        // count and two bytes a unit).
        Bytes fields(packet.GetBody() + 2, packet.GetBody() + packet.GetBodyLength());
        // The text has 20 characters, so the offset is 4 + 4 + 2 + 40 = 50. A change in the order
        // or width of the leading fields has to be followed here.
        const std::size_t fieldAt = 4 + 4 + 2 + 2 * normal.text.size();
        // Only the count byte changes; three link bodies still follow it, so the frame keeps its
        // length. The test keeps the write inside the buffer.
        if (fieldAt < fields.size()) fields[fieldAt] = 5;
        ChatAppend(batch, MakeFrame(7, 1, fields));
    }
    ChatAppend(batch, ChatRecordFrame(7, 1, STChatNormalNotice{s.speakerId, 3, L"Anyone for the crypt?", {}}));
    ChatAppend(batch, ChatRecordFrame(7, 1, STChatNormalNotice{0x00D0FFFF, 4, L"Guild meeting at dusk", {}}));
    {
        STChatWhisperNotice whisper;
        // The names stand as sender, then receiver. The same notice is refilled for the three
        // cases: received, sent, and failed with an error id in the fourth place.
        whisper.whisper = {s.speakerName, s.ownName, L"Meet me at the pier", 0, s.speakerId};
        ChatAppend(batch, ChatRecordFrame(7, 2, whisper));
        whisper.whisper = {s.ownName, s.speakerName, L"On my way", 0, s.ownId};
        ChatAppend(batch, ChatRecordFrame(7, 2, whisper));
        whisper.whisper = {s.ownName, s.missingName, L"Are you there?", static_cast<std::uint32_t>(s.whisperError),
                           s.ownId};
        ChatAppend(batch, ChatRecordFrame(7, 2, whisper));
    }
    ChatAppend(batch, ChatRecordFrame(7, 3, STChatTradeNotice{{L"Merchant", L"Selling lantern oil"}, {}}));
    {
        STChatColourNoticeInfo notice;
        notice.noticeKind = 1;
        notice.text = L"The ferry leaves at noon";
        notice.colour = L"00FF00";
        notice.noticeValue = 0;
        ChatAppend(batch, ChatRecordFrame(7, 4, notice));
        // The second notice repeats kind, text and colour; only this value differs from the first.
        notice.noticeValue = s.noticeTextId;
        ChatAppend(batch, ChatRecordFrame(7, 4, notice));
    }
    // The text id fills the upper 32 bits and the kind the lower ones: id 5 with kind 2 gives
    // 0x0000000500000002. The id is widened to 64 bits first, because shifting a 32-bit value by
    // 32 is undefined.
    for (std::uint32_t kind = 0; kind < 3; ++kind)
        ChatAppend(batch, ChatRecordFrame(7, 5,
                                      STValueBody<std::uint64_t>{std::uint64_t{s.systemTextIds[kind]} << 32 | kind}));
    {
        STChatMegaphoneNotice shout;
        shout.megaphone.megaphoneId = s.speakerId;
        shout.megaphone.speakerName = s.speakerName;
        shout.megaphone.text = L"Fresh fish at the market!";
        ChatAppend(batch, ChatRecordFrame(7, 6, shout));
    }
    {
        STChatDebugInfo figures;
        figures.memorySize = 256.5f;
        figures.resourceMemory = 64.25f;
        // Each counter holds its own index (0, 1, 2 and so on), so a displaced counter can be told
        // by its value.
        for (int i = 0; i < 2 * STObjectCountReport::kPairs; ++i) figures.objects.counts[i] = static_cast<std::uint32_t>(i);
        ChatAppend(batch, ChatRecordFrame(7, 7, figures));
    }
    {
        STChatNoticeExInfo kill;
        kill.noticeKind = 1;
        kill.noticeValues[0] = s.speakerId;
        kill.noticeValues[1] = s.killedMonster;
        kill.text = s.speakerName;
        ChatAppend(batch, ChatRecordFrame(7, 8, kill));
    }
    return batch;
}

bool ScriptedChat::Start() {
    // The speaker has to enter before its chat lines arrive. If this send fails, no thread is
    // started and a later call can try again.
    if (!m_Server.Send(SpeakerEnterFrame())) return false;
    Note("(4, 17) speaker enters");
    // A finished thread stays joinable until it is joined, so a second call sends the entry again
    // but not the chat. Assigning a new thread over a joinable one would end the program.
    if (m_Later.joinable()) return true;
    m_Later = std::thread([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(m_Script.delayMs));
        Note(m_Server.Send(ChatFrames()) ? "(7, *) chat sent" : "(7, *) chat not sent");
    });
    // Says that the entry was sent and the chat is scheduled; whether the chat went out is told by
    // the journal alone.
    return true;
}

bool ScriptedChat::OnRequest(const ReceivedFrame& request) {
    if (request.Main() == 18 && request.Sub() == 1) {
        // A party invitation from a chat name's menu: noted, not answered.
        XPacket invitePacket = request.View();
        STPartyInviteInfo info;
        if (!Wire::ReadRecord(invitePacket, info)) {
            Note("client (18, 1) unreadable");
            return true;
        }
        Note("client (18, 1) invite " + std::to_string(info.inviterId) + " \"" + TextConvert::WideToUtf8(info.nameA) +
             "\"");
        return true;
    }
    if (request.Main() == 35 && request.Sub() == 16) {
        // An emoticon or voice ring: shown back as the own character's.
        XPacket showPacket = request.View();
        STEmoticonShowInfo show;
        if (!Wire::ReadRecord(showPacket, show)) {
            Note("client (35, 16) unreadable");
            return true;
        }
        Note("client (35, 16) channel " + std::to_string(show.showByte) + " kind " + std::to_string(show.type) +
             " id " + std::to_string(show.emoticonId));
        // Only the object id and the name are replaced; the channel, kind and emoticon id go back
        // as the client sent them.
        show.objectId = m_Script.ownId;
        show.name = m_Script.ownName;
        Note(m_Server.Send(ChatRecordFrame(35, 16, show)) ? "(35, 16) shown" : "(35, 16) not sent");
        return true;
    }
    // Of group 7 only a normal line and a whisper are taken from the client; other commands are
    // left to the caller.
    if (request.Main() != 7 || (request.Sub() != 1 && request.Sub() != 2)) return false;
    XPacket packet = request.View();
    if (request.Sub() == 1) {
        STChatNormalRequest line;
        if (!Wire::ReadRecord(packet, line)) {
            Note("client (7, 1) unreadable");
            return true;
        }
        Note("client (7, 1) channel " + std::to_string(line.line.value) + " \"" + TextConvert::WideToUtf8(line.line.text) +
             "\" links " + std::to_string(line.links.size()));
        STChatNormalNotice echo{m_Script.ownId, line.line.value, line.line.text, {}};
        for (const STChatLinkInfo& link : line.links) {
            STChatLinkReceived received;
            // Copies just the part that both link types share. The fields that only the received
            // form has keep their defaults, since the client's request does not supply them.
            static_cast<STChatLinkInfo&>(received) = link;
            echo.links.push_back(received);
        }
        Note(m_Server.Send(ChatRecordFrame(7, 1, echo)) ? "(7, 1) echoed" : "(7, 1) echo not sent");
        return true;
    }
    STChatWhisperRequest whisper;
    if (!Wire::ReadRecord(packet, whisper)) {
        Note("client (7, 2) unreadable");
        return true;
    }
    Note("client (7, 2) to \"" + TextConvert::WideToUtf8(whisper.whisper.targetName) + "\" \"" +
         TextConvert::WideToUtf8(whisper.whisper.text) + "\"");
    STChatWhisperNotice sent;
    // Built like the sent whisper of the scripted batch: the own character is the sender and the
    // result is 0, so any target name counts as reached.
    sent.whisper = {m_Script.ownName, whisper.whisper.targetName, whisper.whisper.text, 0, m_Script.ownId};
    Note(m_Server.Send(ChatRecordFrame(7, 2, sent)) ? "(7, 2) sent notice" : "(7, 2) notice not sent");
    return true;
}

void ScriptedChat::Note(const std::string& line) {
    // Taken by the delayed thread as well as by the request handler. The send has already finished
    // when a caller gets here, so the lock is not held while sending.
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Journal.push_back(line);
}

std::vector<std::string> ScriptedChat::GetJournal() const {
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Journal;
}

}  // namespace qmloop
