// Requests of the login group (main 2) that the connection itself sends.
#include "GamePlugin/CDebugLog.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandIds.h"
#include "Network/XPacket.h"

void CQMSocket::send_eSUB_CMD_SERVER_LIST_REQ() {
    XPacket packet(GetMainCmd(eSUB_CMD_SERVER_LIST_REQ), GetSubCmd(eSUB_CMD_SERVER_LIST_REQ));
    packet.Write<std::uint32_t>(GetAccountNumber());
    SendPacket(packet);
    {
        std::lock_guard<std::mutex> lock(m_SessionLock);
        m_iServerListFlag = 1;
    }
    CDebugLog::ShowLog(2, "send_eSUB_CMD_SERVER_LIST_REQ");
}

void CQMSocket::send_eSUB_CMD_ENTER_SERVER_REQ(std::uint32_t account, std::int16_t server) {
    std::uint32_t session[2];
    GetLoginSession(session[0], session[1]);
    const std::uint8_t entryFlag = GetEntryFlag() != 0 ? 1 : 0;
    XPacket packet(GetMainCmd(eSUB_CMD_ENTER_SERVER_REQ), GetSubCmd(eSUB_CMD_ENTER_SERVER_REQ));
    packet.Write<std::uint32_t>(account);
    packet.Write<std::int16_t>(server);
    packet.Write<std::uint32_t>(session[0]);
    packet.Write<std::uint32_t>(session[1]);
    packet.Write<std::uint8_t>(entryFlag);
    SendPacket(packet);
    CDebugLog::ShowLog(2, "send_eSUB_CMD_ENTER_SERVER_REQ - [%d]", entryFlag);
}
