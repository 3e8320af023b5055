// Requests of the character group (main 3) that the connection itself sends.
#include "GamePlugin/CDebugLog.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandIds.h"
#include "Network/XPacket.h"

// The game-server entry record: account number, selected character ID, the
// entry session pair as one 64-bit key (its first value low), the prologue
// entry flag, and the login session pair as one 64-bit value.
void CQMSocket::send_eSUB_CMD_ENTER_GAMESERVER_REQ(std::int32_t prologueEntry) {
    std::int32_t enterA = 0, enterB = 0;
    std::uint32_t entry[2];
    GetServerEnterInfo(enterA, enterB, entry[0], entry[1]);
    std::uint32_t session[2];
    GetLoginSession(session[0], session[1]);
    XPacket packet(GetMainCmd(eSUB_CMD_ENTER_GAMESERVER_REQ), GetSubCmd(eSUB_CMD_ENTER_GAMESERVER_REQ));
    packet.Write<std::uint32_t>(GetAccountNumber());
    packet.Write<std::uint32_t>(GetSelectedCharacterId());
    packet.Write<std::uint32_t>(entry[0]);
    packet.Write<std::uint32_t>(entry[1]);
    packet.Write<std::uint8_t>(static_cast<std::uint8_t>(prologueEntry));
    packet.Write<std::uint32_t>(session[0]);
    packet.Write<std::uint32_t>(session[1]);
    SendPacket(packet);
    CDebugLog::ShowLog(2, "send_eSUB_CMD_ENTER_GAMESERVER_REQ");
}
