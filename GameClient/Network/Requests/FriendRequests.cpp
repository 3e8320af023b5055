// Requests of the friend group (main 25).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/FriendRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Requests/RequestBodies.h"

#include "Network/Requests/FriendRequests.inc"

namespace {

// Friend and block names: at most 21 characters.
using FriendName = STWideText<21>;

bool HasText(const wchar_t* text) { return text != nullptr && *text != L'\0'; }

}  // namespace

bool CQMSocket::send_eSUB_CMD_FRIEND_INVITE(const wchar_t* name) {
    if (!HasText(name)) return false;
    return SendRecord(eSUB_CMD_FRIEND_INVITE, FriendName{name}, MakeRequestLog(2, "send_eSUB_CMD_FRIEND_INVITE"));
}

bool CQMSocket::send_eSUB_CMD_FRIEND_INVITE_ACCEPT(std::uint32_t first, std::uint32_t second, const wchar_t* name,
                                                   std::uint8_t answer) {
    if (!HasText(name)) return false;
    return SendRecord(eSUB_CMD_FRIEND_INVITE_ACCEPT, STFriendInviteAccept{{first, second}, name, answer},
                      MakeRequestLog(2, "send_eSUB_CMD_FRIEND_INVITE_ACCEPT"));
}

bool CQMSocket::send_eSUB_CMD_FRIEND_BLOCK_ADD(const wchar_t* name) {
    if (!HasText(name)) return false;
    return SendRecord(eSUB_CMD_FRIEND_BLOCK_ADD, FriendName{name}, MakeRequestLog(2, "send_eSUB_CMD_FRIEND_BLOCK_ADD"));
}

bool CQMSocket::send_eSUB_CMD_FRIEND_BLOCK_DEL(const wchar_t* name) {
    if (!HasText(name)) return false;
    return SendRecord(eSUB_CMD_FRIEND_BLOCK_DEL, FriendName{name}, MakeRequestLog(2, "send_eSUB_CMD_FRIEND_BLOCK_DEL"));
}
