// Requests of the force group (main 46).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/PartyRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Requests/RequestBodies.h"

#include "Network/Requests/ForceRequests.inc"

int CQMSocket::send_eSUB_CMD_FORCE_INVITE(std::uint32_t characterId, const wchar_t* name, std::uint8_t value) {
    return SendGroupInvite(eSUB_CMD_FORCE_INVITE, characterId, name, value, "send_eSUB_CMD_FORCE_INVITE");
}
