// Requests of the personal-room group (main 38).
#include "GamePlugin/CDebugLog.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandIds.h"
#include "Network/XPacket.h"

// Two 32-bit words: the flag first, then the character whose room to enter.
void CQMSocket::send_eSUB_CMD_MYROOM_ENTER_REQ(std::uint32_t objectId, std::uint32_t flag) {
    XPacket packet(GetMainCmd(eSUB_CMD_MYROOM_ENTER_REQ), GetSubCmd(eSUB_CMD_MYROOM_ENTER_REQ));
    packet.Write<std::uint32_t>(flag);
    packet.Write<std::uint32_t>(objectId);
    SendPacket(packet);
    CDebugLog::ShowLog(2, "send_eSUB_CMD_MYROOM_ENTER_REQ");
}

void CQMSocket::send_eSUB_CMD_MYROOM_CREATE_REQ(std::uint32_t value) {
    XPacket packet(GetMainCmd(eSUB_CMD_MYROOM_CREATE_REQ), GetSubCmd(eSUB_CMD_MYROOM_CREATE_REQ));
    packet.Write<std::uint32_t>(value);
    SendPacket(packet);
    CDebugLog::ShowLog(2, "send_eSUB_CMD_MYROOM_CREATE_REQ");
}
