// Requests of the maze and event group (main 17).
#include "Network/Requests/DefineRequests.h"

#include <bit>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Network/NetworkServices.h"
#include "Network/Records/MazeResultRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Requests/RequestBodies.h"
#include "Network/Requests/WorldChange.h"

namespace {

// The local player's object id, or 0xFFFFFFFF (-1) without a local player.
std::uint32_t MyPlayerIdOrNone() {
    const CMyPlayer* player = GetMyPlayer();
    return player ? player->GetID() : 0xFFFFFFFFu;
}

}  // namespace

#include "Network/Requests/MazeRequests.inc"

bool CQMSocket::send_eSUB_CMD_EXIT_MAZE_REQ(std::uint32_t first, std::uint32_t second, std::uint32_t third,
                                            std::uint8_t value) {
    STSeq<STMazeExit, std::uint8_t> body;
    body.a.values[0] = first;
    body.a.values[1] = second;
    body.a.values[2] = third;
    body.b = value;
    // The result is kept rather than returned at once, because the local clean-up below must run
    // whether or not the send succeeded.
    const bool sent = SendRecord(eSUB_CMD_EXIT_MAZE_REQ, body, MakeRequestLog(2, "eSUB_CMD_EXIT_MAZE_REQ"));
    WorldChange::StopMoveSync();
    // The state service may be absent; the exit then goes ahead without clearing the entry status.
    if (IContentRequestState* state = NetworkServices::ContentRequestState()) state->ClearMazeEntryStatus();
    return sent;
}

bool CQMSocket::send_eSUB_CMD_MAZE_ENTER_PARTY_RES(std::uint32_t mazeValue, std::uint8_t answer) {
    // Answer 0 clears the zone-change flag before the reply is sent, and it stays cleared even if
    // the send fails. Any other answer leaves the flag as it was.
    if (answer == 0) WorldChange::SetZoneChange(false);
    return SendRecord(eSUB_CMD_MAZE_ENTER_PARTY_RES, STMazePartyConfirm{mazeValue, answer, {}},
                      MakeRequestLog(2, "send_eSUB_CMD_MAZE_ENTER_PARTY_RES"));
}
