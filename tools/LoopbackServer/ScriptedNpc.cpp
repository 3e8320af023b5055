/*
 * Plays the quest side of a talk with one NPC. Start sends the opening state, and from then on
 * OnRequest reacts to the client: it reads the leading id of each main-21 request, answers the
 * scripted accepts itself and hands subs 8 and 5 to _OnTalkRoad. The ids in m_Script decide which
 * requests get an answer; others are only kept as lines. The script holds no quest progress, so a
 * repeated request is answered again. The journal is guarded by m_Lock.
 */
#include "ScriptedNpc.h"

#include "Network/Records/NpcRecordLayouts.h"
#include "Network/Records/QuestRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "ScriptedLogin.h"

namespace qmloop {

ScriptedNpc::ScriptedNpc(LoopbackServer& server) : ScriptedNpc(server, Script{}) {}

ScriptedNpc::ScriptedNpc(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {}

Bytes ScriptedNpc::NpcEnterFrame() const {
    return ScriptedLogin::NpcInSightFrame(m_Script.npcId, m_Script.npcTableId, m_Script.worldId, m_Script.position[0],
                                          m_Script.position[1], m_Script.position[2]);
}

Bytes ScriptedNpc::CompletedListFrame() const {
    STQuestCompleteList list;
    // Bit 8 falls into byte 8 / 8 = 1 at position 8 % 8 = 0, so that byte becomes 1. A bit past
    // the end of the list is skipped, which keeps the write inside the array; the list then goes
    // out as constructed.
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

Bytes ScriptedNpc::ConditionDoneFrame(std::uint32_t condition) const {
    STIdBytePairList update;
    update.pairs.push_back({condition, 1});
    return ScriptedLogin::RecordFrame(21, 7, update);
}

Bytes ScriptedNpc::CompleteFrame(std::uint32_t episode) const {
    STQuestEpisodeComplete complete;
    complete.value = episode;
    complete.state.value = episode;
    return ScriptedLogin::RecordFrame(21, 5, complete);
}

void ScriptedNpc::_Keep(std::string line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(std::move(line));
}

bool ScriptedNpc::Start() {
    // One buffer means one result for all three frames. After a failure the three "sent" lines
    // remain and "send failed" follows them, so a reader has to look for that line too.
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
    // The id is taken before the sub command is looked at, because it leads the body in each case.
    // _OnTalkRoad therefore gets a view that already stands behind it, and does the error check
    // for its two subs.
    std::uint32_t id = view.Read<std::uint32_t>();
    if (request.Sub() == 8 || request.Sub() == 5) return _OnTalkRoad(request.Sub(), id, view);
    const bool read = !view.HasError();
    _Keep("client (21, " + std::to_string(request.Sub()) + ") " + (request.Sub() == 3 ? "accept " : "") +
          (read ? std::to_string(id) : std::string("?")));
    // Only a readable accept of a scripted episode is answered. An accept of some other episode
    // leaves its line and nothing else.
    if (read && request.Sub() == 3 && id == m_Script.followerEpisode) {
        _Keep("sent (21, 3) accepted " + std::to_string(id));
        if (!m_Server.Send(AcceptFrame(id))) _Keep("send failed");
    }
    if (read && request.Sub() == 3 && id == m_Script.talkEpisode) {
        _Keep("sent (21, 3) accepted " + std::to_string(id) + " show-help 1");
        if (!m_Server.Send(AcceptFrame(id))) _Keep("send failed");
    }
    return true;
}

// Sub 8 takes the first branch and anything else is read as a completion, so the caller must let
// only 8 and 5 through. The result is true on each path, since the request is already known to be
// a quest request.
bool ScriptedNpc::_OnTalkRoad(std::uint8_t sub, std::uint32_t episode, XPacket& view) {
    if (sub == 8) {
        // Episode, condition, a 64-bit value whose low half is the NPC's
        // table id.
        const std::uint32_t condition = view.Read<std::uint32_t>();
        // The mask drops the upper half: 0x00000001000001F4 becomes 0x1F4, which is 500. The value
        // serves the journal line only and does not decide the answer.
        const auto npc = static_cast<std::uint32_t>(view.Read<std::uint64_t>() & 0xFFFFFFFFu);
        if (view.HasError()) {
            _Keep("client (21, 8) ?");
            return true;
        }
        _Keep("client (21, 8) talk " + std::to_string(episode) + " " + std::to_string(condition) + " " +
              std::to_string(npc));
        if (episode == m_Script.talkEpisode && condition == m_Script.talkCondition) {
            _Keep("sent (21, 7) condition " + std::to_string(condition) + " done");
            if (!m_Server.Send(ConditionDoneFrame(condition))) _Keep("send failed");
        }
        return true;
    }
    // The second id of the completion is written down but not compared; the episode alone decides
    // whether the answer goes out.
    const std::uint32_t chosen = view.Read<std::uint32_t>();
    if (view.HasError()) {
        _Keep("client (21, 5) ?");
        return true;
    }
    _Keep("client (21, 5) complete " + std::to_string(episode) + " " + std::to_string(chosen));
    if (episode == m_Script.talkEpisode) {
        _Keep("sent (21, 5) completed " + std::to_string(episode));
        if (!m_Server.Send(CompleteFrame(episode))) _Keep("send failed");
    }
    return true;
}

std::vector<std::string> ScriptedNpc::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

}  // namespace qmloop
