#include "ScriptedNpc.h"

#include "Network/Records/NpcRecordLayouts.h"
#include "Network/Records/QuestRecordLayouts.h"
#include "ScriptedLogin.h"

namespace qmloop {

ScriptedNpc::ScriptedNpc(LoopbackServer& server) : ScriptedNpc(server, Script{}) {}

ScriptedNpc::ScriptedNpc(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {}

Bytes ScriptedNpc::NpcEnterFrame() const {
    STNpcInfo npc;
    npc.objectId = m_Script.npcId;
    npc.header.mapId = static_cast<std::int16_t>(m_Script.worldId);
    npc.header.x = m_Script.position[0];
    npc.header.y = m_Script.position[1];
    npc.header.z = m_Script.position[2];
    npc.tableId = m_Script.npcTableId;
    return ScriptedLogin::RecordFrame(4, 19, STNpcInList{{npc}});
}

Bytes ScriptedNpc::CompletedListFrame() const {
    STQuestCompleteList list;
    if (m_Script.completedBit < 8 * STQuestCompleteList::kBytes)
        list.bits[m_Script.completedBit / 8] = static_cast<std::uint8_t>(1u << (m_Script.completedBit % 8));
    return ScriptedLogin::RecordFrame(21, 1, list);
}

Bytes ScriptedNpc::QuestListFrame() const { return ScriptedLogin::RecordFrame(21, 2, STQuestList{}); }

Bytes ScriptedNpc::AcceptFrame(std::uint32_t episode) const {
    STQuestAccept accept;
    accept.questId = episode;
    accept.flag = 1;
    accept.state.value = episode;
    return ScriptedLogin::RecordFrame(21, 3, accept);
}

void ScriptedNpc::_Keep(std::string line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(std::move(line));
}

bool ScriptedNpc::Start() {
    Bytes batch;
    for (const Bytes& frame : {NpcEnterFrame(), CompletedListFrame(), QuestListFrame()})
        batch.insert(batch.end(), frame.begin(), frame.end());
    // The lines go first: the client's accept may come back before Send
    // returns.
    _Keep("sent (4, 19) npc " + std::to_string(m_Script.npcTableId));
    _Keep("sent (21, 1) completed " + std::to_string(m_Script.completedBit));
    _Keep("sent (21, 2) empty");
    if (m_Server.Send(batch)) return true;
    _Keep("send failed");
    return false;
}

bool ScriptedNpc::OnRequest(const ReceivedFrame& request) {
    if (request.Main() != 21) return false;
    XPacket view = request.View();
    std::uint32_t id = view.Read<std::uint32_t>();
    const bool read = !view.HasError();
    _Keep("client (21, " + std::to_string(request.Sub()) + ") " + (request.Sub() == 3 ? "accept " : "") +
          (read ? std::to_string(id) : std::string("?")));
    if (read && request.Sub() == 3 && id == m_Script.followerEpisode) {
        _Keep("sent (21, 3) accepted " + std::to_string(id));
        if (!m_Server.Send(AcceptFrame(id))) _Keep("send failed");
    }
    return true;
}

std::vector<std::string> ScriptedNpc::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

}  // namespace qmloop
