#include "ScriptedRoom.h"

#include <string>

#include "Network/Commands/CommandIds.h"
#include "Network/Records/MyRoomRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {
constexpr std::uint8_t kRoom = 38;
constexpr std::int64_t kRipeBefore = 10;
}  // namespace

ScriptedRoom::ScriptedRoom(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {}

STMyRoomInfo ScriptedRoom::Room() const {
    STMyRoomInfo room;
    room.roomValue = m_Script.accountNumber;
    room.values16[1] = 1;
    room.value = 1;
    room.setupValue = 1;
    room.setupText = L"Nook";
    room.values[0] = 3;
    room.values[1] = 1;
    return room;
}

Bytes ScriptedRoom::IndexFrame() const {
    STMyRoomIndex index;
    index.room = Room();
    STPollenInfo pot;
    pot.values[0] = 1;     // the pot and its plant
    pot.values[1] = 5001;  // the seed
    const auto now = static_cast<std::int64_t>(m_Script.serverTime);
    pot.times[0] = now - 600;
    pot.times[1] = now - kRipeBefore;  // ripe
    pot.times[2] = now + 600;
    pot.times[3] = now + 1200;
    index.pollens = {pot};
    return ScriptedLogin::RecordFrame(kRoom, 18, index);
}

std::vector<Bytes> ScriptedRoom::EnterFrames() const {
    STFurnitureList items;
    items.furniture = {STFurniture{0x101, 401, 0, 0}, STFurniture{0x102, 402, 1, 2}};
    const Bytes enter = ScriptedLogin::RecordFrame(kRoom, 17, Room());
    const Bytes load = ScriptedLogin::RecordFrame(kRoom, 1, items);
    if (m_Script.loadFirst) return {load, enter};
    return {enter, load};
}

bool ScriptedRoom::OnRequest(const ReceivedFrame& request) {
    if (MakeCommand(request.Main(), request.Sub()) == eSUB_CMD_CHANNEL_INFO) {
        bool start = false;
        {
            std::lock_guard<std::mutex> guard(m_Lock);
            start = ++m_iChannelRequests == m_Script.startAtChannelRequest;
        }
        if (!start) return false;
        const bool sent = m_Server.Send(IndexFrame());
        _Note(std::string("sent (38, 18) the own room with a ripe pot") + (sent ? "" : " (not sent)"));
        return true;
    }
    if (request.Main() != kRoom) return false;
    _Note("request (38, " + std::to_string(request.Sub()) + ")");
    if (request.Sub() == 17) {
        const std::vector<Bytes> frames = EnterFrames();
        const char* what[] = {m_Script.loadFirst ? "(38, 1) two items" : "(38, 17) the room of account 70001",
                              m_Script.loadFirst ? "(38, 17) the room of account 70001" : "(38, 1) two items"};
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const bool sent = m_Server.Send(frames[i]);
            _Note(std::string("sent ") + what[i] + (sent ? "" : " (not sent)"));
        }
    }
    return true;
}

void ScriptedRoom::_Note(const std::string& line) {
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Journal.push_back(line);
}

std::vector<std::string> ScriptedRoom::GetJournal() const {
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Journal;
}

}  // namespace qmloop
