// Requests of the character group (main 3).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/ConnectionRecords.h"

#include "Network/Requests/CharacterRequests.inc"

// The game-server entry: account number, selected character, the entry
// session pair, the prologue-entry flag and the login session pair.
void CQMSocket::send_eSUB_CMD_ENTER_GAMESERVER_REQ(std::int32_t prologueEntry) {
    STGameServerEnter enter;
    std::int32_t enterA = 0, enterB = 0;
    GetServerEnterInfo(enterA, enterB, enter.entrySession[0], enter.entrySession[1]);
    GetLoginSession(enter.loginSession[0], enter.loginSession[1]);
    enter.accountNumber = GetAccountNumber();
    enter.characterId = GetSelectedCharacterId();
    enter.prologueEntry = static_cast<std::uint8_t>(prologueEntry);
    SendRecord(eSUB_CMD_ENTER_GAMESERVER_REQ, enter, MakeRequestLog(2, "send_eSUB_CMD_ENTER_GAMESERVER_REQ"));
}
