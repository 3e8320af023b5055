/*
 * Plays the server for three client requests, the transport take, the warp and the district
 * transport, and moves a carrier NPC in and out of view. OnRequest picks a branch by group and
 * sub, reads the fields if the branch needs them, notes the request, sends the answer and notes
 * that as well. It returns true even for unreadable fields or a failed send, so the result tells
 * whose request it was, not whether it was answered. Only the journal grows between calls, behind
 * m_Lock, so earlier requests do not change later answers.
 */
#include "ScriptedTransport.h"

#include <memory>

#include "Network/Records/NpcRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/RemoteMoveRecordLayouts.h"
#include "Network/Records/RemoteMoveRecords.h"
#include "Network/XPacket.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kMoveGroup = 5, kTransportTakeSub = 22;
constexpr std::uint8_t kWorldGroup = 4, kDistrictTransportSub = 64, kWarpReqSub = 7, kWarpResSub = 8;

// The warp answer: the object id, then result 0, x, y, z, yaw and the portal.
Bytes WarpFields(std::uint32_t objectId, std::uint32_t portal) {
    XPacket packet(kWorldGroup, kWarpResSub);
    packet.Write<std::uint32_t>(objectId);
    packet.Write<std::uint8_t>(0);
    for (float v : {ScriptedTransport::kWarpX, ScriptedTransport::kWarpY, ScriptedTransport::kWarpZ,
                    ScriptedTransport::kWarpYaw})
        packet.Write<float>(v);
    packet.Write<std::uint32_t>(portal);
    const std::uint8_t* body = packet.GetBody();
    // Skips the two leading body bytes, the group and sub the packet was built with: MakeFrame
    // gets them separately, and they would otherwise go out twice.
    return Bytes(body + 2, body + packet.GetBodyLength());
}

Bytes BoardingFields(const STTransportBoardNotice& notice) {
    auto packet = std::make_unique<XPacket>(kMoveGroup, kTransportTakeSub);
    Wire::WriteRecord(*packet, notice);
    const std::uint8_t* body = packet->GetBody();
    return Bytes(body + 2, body + packet->GetBodyLength());
}

}  // namespace

ScriptedTransport::ScriptedTransport(LoopbackServer& server, std::uint16_t worldId, std::uint32_t ownId)
    : m_Server(server), m_wWorldId(worldId), m_dwOwnId(ownId) {}

bool ScriptedTransport::BringCarrier() {
    // Noted before the send, so the line appears even when the send fails; only the return value
    // tells.
    _Note("(4, 19) carrier " + std::to_string(kCarrierRow));
    return m_Server.Send(ScriptedLogin::NpcInSightFrame(kCarrierId, kCarrierRow, m_wWorldId, 180.0f, 80.0f, 0.0f));
}

bool ScriptedTransport::SendCarrierAway() {
    _Note("(4, 20) carrier leaves");
    return m_Server.Send(ScriptedLogin::RecordFrame(kWorldGroup, 20, STObjectIdList{{kCarrierId}}));
}

bool ScriptedTransport::OnRequest(const ReceivedFrame& request) {
    if (request.Main() == kMoveGroup && request.Sub() == kTransportTakeSub) {
        XPacket view = request.View();
        const std::uint32_t rider = view.Read<std::uint32_t>();
        const std::uint16_t transport = view.Read<std::uint16_t>();
        const std::uint32_t npc = view.Read<std::uint32_t>();
        if (view.HasError()) {
            _Note("(5, 22) transport take: unreadable");
            return true;
        }
        _Note("(5, 22) take " + std::to_string(transport) + " by " + std::to_string(rider) + " at npc " +
              std::to_string(npc));
        // The rider comes back as the request named it, whereas the warp answer below uses
        // m_dwOwnId.
        const bool sent = m_Server.Send(
            MakeFrame(kMoveGroup, kTransportTakeSub, BoardingFields(STTransportBoardNotice{rider, transport, 0})));
        _Note("(5, 22) boarding " + std::to_string(transport) + (sent ? "" : " (not sent)"));
        return true;
    }
    if (request.Main() == kWorldGroup && request.Sub() == kWarpReqSub) {
        XPacket view = request.View();
        const std::uint32_t world = view.Read<std::uint32_t>();
        const std::uint32_t portal = view.Read<std::uint32_t>();
        const std::uint32_t box = view.Read<std::uint32_t>();
        if (view.HasError()) {
            _Note("(4, 7) warp: unreadable");
            return true;
        }
        _Note("(4, 7) warp in world " + std::to_string(world) + " to portal " + std::to_string(portal) + " from box " +
              std::to_string(box));
        // World and box only reach the journal. Whatever the portal, the target is the same fixed
        // point, and portal 7 is echoed as 7. The id defaults to 0, so the constructor needs the
        // client's own id for the warp to name its character.
        const bool sent = m_Server.Send(MakeFrame(kWorldGroup, kWarpResSub, WarpFields(m_dwOwnId, portal)));
        _Note(std::string("(4, 8) warp to the far west") + (sent ? "" : " (not sent)"));
        return true;
    }
    if (request.Main() == kWorldGroup && request.Sub() == kDistrictTransportSub) {
        _Note("(4, 64) district transport");
        const bool sent = m_Server.Send(ScriptedLogin::ErrorReply(kWorldGroup, kDistrictTransportSub, kRefusalCode));
        _Note(std::string("(4, 64) refused ") + std::to_string(kRefusalCode) + (sent ? "" : " (not sent)"));
        return true;
    }
    return false;
}

std::vector<std::string> ScriptedTransport::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

void ScriptedTransport::_Note(const std::string& line) {
    // Takes the non-recursive m_Lock itself, so a caller must not already hold it.
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back("transport: " + line);
}

}  // namespace qmloop
