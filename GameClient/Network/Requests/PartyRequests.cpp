// Requests of the party group (main 18).
#include "Network/Requests/DefineRequests.h"

#include <cwchar>

#include "Network/Records/PartyRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Requests/RequestBodies.h"

#include "Network/Requests/PartyRequests.inc"

int CQMSocket::send_eSUB_CMD_PARTY_INVITE(std::uint32_t targetId, const wchar_t* name, std::uint8_t option) {
    return SendGroupInvite(eSUB_CMD_PARTY_INVITE, targetId, name, option, "eSUB_CMD_PARTY_INVITE");
}

// The party and force invitations: a name of more than 20 characters sends
// nothing (and logs nothing); the name's length is returned either way.
int CQMSocket::SendGroupInvite(eSUB_CMD command, std::uint32_t targetId, const wchar_t* name, std::uint8_t option,
                               const char* logText) {
    constexpr std::size_t kInviteNameChars = 20;
    const std::size_t length = name ? std::wcslen(name) : 0;
    if (length > kInviteNameChars) return static_cast<int>(length);
    STPartyInviteInfo invite;
    invite.nameA = TextOf(name);
    invite.inviterId = targetId;
    SendRecord(command, STSeq<STPartyInviteInfo, std::uint8_t>{invite, option}, MakeRequestLog(2, "%s", logText));
    return static_cast<int>(length);
}
