// Requests of the world group (main 4).
#include "Network/Requests/DefineRequests.h"

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Network/NetworkServices.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "Network/Requests/WorldChange.h"

namespace {

// The maze the world manager stored when the current maze finished loading.
std::uint32_t CurrentMazeId() {
    // Without a registered state service the maze id reads as 0.
    IContentRequestState* state = NetworkServices::ContentRequestState();
    return state ? state->GetCurrentMazeId() : 0;
}

// The world-entry record as the entry requests start it: zero, the position
// record's map index -1, the list empty.
STWorldEnterRequest WorldEnter(std::uint16_t destination, std::uint32_t flag, std::uint32_t target) {
    STWorldEnterRequest request;
    // The destination is a world, a district or a maze id, depending on which request calls this;
    // the command tells them apart.
    request.value16a = destination;
    request.value4 = flag;
    request.value5 = target;
    return request;
}

}  // namespace

#include "Network/Requests/WorldRequests.inc"

bool CQMSocket::SendWorldEnterRequest(std::uint16_t worldId, std::uint32_t flag, std::uint32_t portalObjectId) {
    // Only the result is kept here; movement reports stop below whether or not the send succeeded.
    // The zone-change flag is left alone, unlike in the district and maze requests.
    const bool sent = SendRecord(eSUB_CMD_WORLD_ENTER_REQ, WorldEnter(worldId, flag, portalObjectId));
    WorldChange::StopMoveSync();
    return sent;
}

bool CQMSocket::send_eSUB_CMD_WORLD_DISTRICT_TRANSPORT_REQ(std::uint16_t district, std::uint32_t destinationValue,
                                                           std::uint16_t routeIndex, std::uint32_t npcObjectId) {
    // The initialiser follows the record's order, not the parameters': the NPC's object id comes
    // before the route index. destinationValue goes into the entry record's value5, and the entry
    // flag is 0.
    const STDistrictTransportRequest request{WorldEnter(district, 0, destinationValue), npcObjectId, routeIndex, 0};
    const bool sent = SendRecord(eSUB_CMD_WORLD_DISTRICT_TRANSPORT_REQ, request,
                                 MakeRequestLog(2, "eSUB_CMD_WORLD_DISTRICT_TRANSPORT_REQ"));
    WorldChange::StopMoveSync();
    // Raised even when the send returned false; nothing in this method lowers it again.
    WorldChange::SetZoneChange(true);
    return sent;
}

bool CQMSocket::send_eSUB_CMD_MAZE_CREATE_REQ(std::uint16_t mazeId, std::uint32_t secondValue, std::int64_t entryKey,
                                              const std::vector<std::uint16_t>& partyEntries) {
    // Only this request fills value64 and the list; the other two leave them as WorldEnter made
    // them.
    STWorldEnterRequest request = WorldEnter(mazeId, 0, secondValue);
    request.value64 = entryKey;
    // A list over the record's limit makes SendRecord return false with no frame sent, yet the two
    // state changes below still take place.
    request.list = partyEntries;
    const bool sent = SendRecord(eSUB_CMD_MAZE_CREATE_REQ, request,
                                 MakeRequestLog(2, "send_eSUB_CMD_MAZE_CREATE_REQ : %d, %d", mazeId, secondValue));
    WorldChange::StopMoveSync();
    WorldChange::SetZoneChange(true);
    return sent;
}
