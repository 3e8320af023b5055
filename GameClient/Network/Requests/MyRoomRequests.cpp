// Requests of the personal-room group (main 38).
#include "Network/Requests/DefineRequests.h"

#include "Engine/hkvMath.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Network/NetworkServices.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/MyRoomBoardRecordLayouts.h"
#include "Network/Records/MyRoomRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Requests/RequestBodies.h"
#include "Network/Requests/RequestValues.h"

#include "Network/Requests/MyRoomRequests.inc"

namespace {

void SetRoomExit(bool on) {
    // Without a local player this does nothing, so the requests below need no check of their own.
    if (CMyPlayer* player = GetMyPlayer()) player->SetRoomExit(on);
}

}  // namespace

// a: the character whose room to enter (or 0), b: 0 (or a room value); the
// record holds b first.
bool CQMSocket::send_eSUB_CMD_MYROOM_ENTER_REQ(std::uint32_t a, std::uint32_t b) {
    IContentRequestState* state = NetworkServices::ContentRequestState();
    // The force-match check comes first, so a blocked entry never reaches the call that starts the
    // cool time. Without a state service both checks are skipped and the request goes out.
    if (state && state->IsForceMatchBlocking()) return false;
    if (state && !state->StartRoomEnterCoolTime()) return false;
    SetRoomExit(false);
    const bool sent = SendRecord(eSUB_CMD_MYROOM_ENTER_REQ, STTwoU32{b, a}, MakeRequestLog(2, "send_eSUB_CMD_MYROOM_ENTER_REQ"));
    // The entry is marked even when the send returned false; the caller sees the failure only in
    // the result.
    if (state) state->MarkRoomEntry();
    return sent;
}

bool CQMSocket::send_eSUB_CMD_MYROOM_CREATE_REQ(std::uint32_t value) {
    const bool sent = SendRecord(eSUB_CMD_MYROOM_CREATE_REQ, STOneU32{value}, MakeRequestLog(2, "send_eSUB_CMD_MYROOM_CREATE_REQ"));
    // Clears the exit flag after the send, whatever its result, whereas entering clears it
    // beforehand.
    SetRoomExit(false);
    return sent;
}

bool CQMSocket::send_eSUB_CMD_MYROOM_EXIT_REQ() {
    const bool sent = SendRecord(eSUB_CMD_MYROOM_EXIT_REQ, STNoFields{}, MakeRequestLog(2, "send_eSUB_CMD_MYROOM_EXIT_REQ"));
    // Set regardless of the send's result; the next enter or create request clears it again.
    SetRoomExit(true);
    return sent;
}
