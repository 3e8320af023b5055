/*
 * Answers the two messages of group 241, the channel list and the channel change, and returns
 * false for other groups and subs. A change is answered with a world-entry record that leads back
 * to this same server and carries the asked channel inside the entry key. Requests are noted
 * before the send and answers after it, so the journal keeps them in that order.
 */
#include "ScriptedChannels.h"

#include <memory>
#include <utility>

#include "Network/Records/RecordCodec.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "Network/Records/WorldEntryRecords.h"
#include "Network/XPacket.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kChannelGroup = 241, kChannelInfoSub = 1, kChannelChangeSub = 2;

// Gives the record's bytes without the leading main and sub, which MakeFrame is given separately.
template <class R>
Bytes ChannelFields(std::uint8_t subCmd, const R& record) {
    auto packet = std::make_unique<XPacket>(kChannelGroup, subCmd);
    Wire::WriteRecord(*packet, record);
    const std::uint8_t* body = packet->GetBody();
    return Bytes(body + 2, body + packet->GetBodyLength());
}

}  // namespace

ScriptedChannels::ScriptedChannels(LoopbackServer& server, Script script)
    : m_Server(server), m_Script(std::move(script)) {}

bool ScriptedChannels::OnRequest(const ReceivedFrame& request) {
    if (request.Main() != kChannelGroup) return false;
    if (request.Sub() == kChannelInfoSub) {
        _Note("(241, 1) channels asked");
        STChannelInfo info;
        info.channels = {{1, 0}, {2, 1}, {3, 2}};
        const bool sent = m_Server.Send(MakeFrame(kChannelGroup, kChannelInfoSub, ChannelFields(kChannelInfoSub, info)));
        _Note(std::string("(241, 1) channels 1, 2, 3") + (sent ? "" : " (not sent)"));
        return true;
    }
    if (request.Sub() == kChannelChangeSub) {
        XPacket view = request.View();
        const std::uint16_t channel = view.Read<std::uint16_t>();
        if (view.HasError()) {
            _Note("(241, 2) channel change: unreadable");
            return true;
        }
        _Note("(241, 2) change to channel " + std::to_string(channel));
        STWorldEnterAnswer answer;
        // Clears bits 24 to 31 and puts the channel's low byte there: key 0x11223344 with channel
        // 2 becomes 0x02223344. The mask is 64 bits wide so that the upper half of the key
        // survives.
        const std::uint64_t key = static_cast<std::uint64_t>(m_Script.enterKey) & ~(std::uint64_t{0xFF} << 24);
        answer.head.enterKey = static_cast<std::int64_t>(key | (std::uint64_t{channel} & 0xFF) << 24);
        answer.head.serverAddress = m_Script.address;
        // The field is signed, so a port above 32767 turns negative but keeps its 16 bits: 40000
        // is stored as -25536.
        answer.head.serverPort = static_cast<std::int16_t>(m_Server.GetPort());
        answer.head.position.mapId = static_cast<std::int16_t>(m_Script.worldId);
        answer.mazeFlag = 0;
        answer.result = 0;
        const bool sent =
            m_Server.Send(MakeFrame(kChannelGroup, kChannelChangeSub, ChannelFields(kChannelChangeSub, answer)));
        _Note("(241, 2) on channel " + std::to_string(channel) + " of world " + std::to_string(m_Script.worldId) +
              (sent ? "" : " (not sent)"));
        return true;
    }
    return false;
}

std::vector<std::string> ScriptedChannels::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

// Takes m_Lock itself, so callers must not hold it.
void ScriptedChannels::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back("channel: " + line);
}

}  // namespace qmloop
