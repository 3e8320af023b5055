/*
 * Answers two client requests, a maze create and a maze reward, and can bring one NPC into view.
 * OnRequest reads the body, writes a journal line, sends the answer and writes a second line for
 * it. A true result means the request was one of the two, even when its body was unreadable or its
 * answer did not go out. The journal is the state that threads share, and m_Lock guards it in
 * _Note and GetJournal.
 */
#include "ScriptedMazeEntrance.h"

#include "Network/Records/CharacterRecordLayouts.h"
#include "Network/Records/NpcRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "Network/XPacket.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {
constexpr std::uint8_t kEntranceWorld = 4, kEntranceCreate = 65;
constexpr std::uint8_t kEntranceMaze = 17, kEntranceMazeEntry = 68;
constexpr std::uint8_t kEntranceItem = 8, kEntranceReward = 71;
}  // namespace

ScriptedMazeEntrance::ScriptedMazeEntrance(LoopbackServer& server) : m_Server(server) {}

Bytes ScriptedMazeEntrance::MazeEntryFrame() {
    STObjectInfoHeader entry;
    // The record's map id is a signed 16-bit value: 20001 fits, while an id above 32767 would turn
    // negative here.
    entry.mapId = static_cast<std::int16_t>(kSampleMaze);
    entry.x = 0.0f;
    entry.y = 0.0f;
    entry.z = 0.0f;
    entry.direction = 0.0f;
    return ScriptedLogin::RecordFrame(kEntranceMaze, kEntranceMazeEntry, entry);
}

bool ScriptedMazeEntrance::BringNpc(std::uint16_t worldId) {
    // The line is written before the send and stays as it is when the send fails; only the return
    // value tells the caller.
    _Note("(4, 19) npc " + std::to_string(kWardenRow));
    return m_Server.Send(ScriptedLogin::NpcInSightFrame(kWardenId, kWardenRow, worldId, 180.0f, 80.0f, 0.0f));
}

bool ScriptedMazeEntrance::OnRequest(const ReceivedFrame& request) {
    if (request.Main() == kEntranceWorld && request.Sub() == kEntranceCreate) {
        XPacket view = request.View();
        STWorldEnterRequest create;
        if (!Wire::ReadRecord(view, create)) {
            _Note("(4, 65) maze create: unreadable");
            return true;
        }
        _Note("(4, 65) maze " + std::to_string(create.value16a) + " box " + std::to_string(create.value5) +
              " options " + std::to_string(create.list.size()));
        if (create.value16a != kSampleMaze) return true;
        const bool sent = m_Server.Send(MazeEntryFrame());
        _Note(std::string("(17, 68) into the sample maze") + (sent ? "" : " (not sent)"));
        return true;
    }
    if (request.Main() == kEntranceItem && request.Sub() == kEntranceReward) {
        XPacket view = request.View();
        const std::uint8_t choice = view.Read<std::uint8_t>();
        if (view.HasError()) {
            _Note("(8, 71) maze reward: unreadable");
            return true;
        }
        _Note("(8, 71) " + std::to_string(choice));
        // The body is two bytes, the result and the choice echoed back, so choice 3 is answered
        // with 1, 3.
        const bool sent = m_Server.Send(MakeFrame(kEntranceItem, kEntranceReward, Bytes{1, choice}));
        _Note(std::string("(8, 71) result 1") + (sent ? "" : " (not sent)"));
        return true;
    }
    return false;
}

std::vector<std::string> ScriptedMazeEntrance::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

void ScriptedMazeEntrance::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(line);
}

}  // namespace qmloop
