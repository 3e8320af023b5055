// Requests of the character group (main 3).
#include "Network/Requests/DefineRequests.h"

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Network/Records/ConnectionRecords.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "Network/Requests/RequestBodies.h"
#include "GamePlugin/CDebugLog.h"

namespace {

STTwoU32 LoginSessionOf(const CQMSocket& socket) {
    STTwoU32 session;
    socket.GetLoginSession(session.first, session.second);
    return session;
}

// Every field zero or empty but the new representative character.
STRepresentativeInfo RepresentativeChange(std::uint32_t characterId) {
    STRepresentativeInfo info;
    info.characterId = characterId;
    return info;
}

}  // namespace

#include "Network/Requests/CharacterRequests.inc"

// The chosen character is kept first: the information request and the
// game-server entry take its ID from that copy.
void CQMSocket::send_eSUB_CMD_SELECT_CHARACTER_REQ(const STCharInfo& character) {
    SetSelectedCharacter(character);
    STCommonRequestInfo request;
    request.firstId = character.objectId;
    request.kind = GetAccountOption();
    SendRecord(eSUB_CMD_SELECT_CHARACTER_REQ, request, MakeRequestLog(2, "send_eSUB_CMD_SELECT_CHARACTER_REQ"));
}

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

// The record's second value becomes the account number. Until the new server
// answers, the local player's movement is not reported.
void CQMSocket::send_eSUB_CMD_CHARATER_CHANGE_SERVER(STTwoIdsAndByte record) {
    record.second = GetAccountNumber();
    SendRecord(eSUB_CMD_CHARATER_CHANGE_SERVER, record, MakeRequestLog(2, "send_eSUB_CMD_CHARATER_CHANGE_SERVER"));
    LocalPlayer::SetMoveSync(false);
}

namespace {

// A protection code: the mode byte, then the code as a narrow text.
using ProtectionCode = STSeq<std::uint8_t, STNarrowText<kNarrowFieldBytes>>;

// The code split at its first byte; false (logged) when nothing follows the
// mode byte: the empty narrow field would be refused.
bool SplitProtectionCode(const char* modeAndCode, const char* request, ProtectionCode& out) {
    if (modeAndCode == nullptr || modeAndCode[0] == '\0' || modeAndCode[1] == '\0') {
        CDebugLog::ShowLog(1, "%s>> no code after the mode byte; not sent", request);
        return false;
    }
    out.a = static_cast<std::uint8_t>(modeAndCode[0]);
    out.b.text = modeAndCode + 1;
    return true;
}

// True for a mode byte with no code after it.
bool IsModeOnly(const char* modeAndCode) {
    return modeAndCode != nullptr && modeAndCode[0] != '\0' && modeAndCode[1] == '\0';
}

}  // namespace

// A mode without a code (the declined and the blocked requests) carries the
// empty text: a zero count, without the narrow field's error.
bool CQMSocket::send_eSUB_CMD_SECOND_PASSWORD(const char* modeAndCode) {
    if (IsModeOnly(modeAndCode)) {
        const STSeq<std::uint8_t, std::uint16_t> empty{static_cast<std::uint8_t>(modeAndCode[0]), 0};
        return SendRecord(eSUB_CMD_SECOND_PASSWORD, empty, MakeRequestLog(2, "send_eSUB_CMD_SECOND_PASSWORD"));
    }
    ProtectionCode code;
    if (!SplitProtectionCode(modeAndCode, "send_eSUB_CMD_SECOND_PASSWORD", code)) return false;
    return SendRecord(eSUB_CMD_SECOND_PASSWORD, code, MakeRequestLog(2, "send_eSUB_CMD_SECOND_PASSWORD"));
}

// The blocked account's request (operation 4) carries the empty text, as
// the second password's does.
bool CQMSocket::send_eSUB_CMD_TRADE_PASSWORD(const char* modeAndCode) {
    if (IsModeOnly(modeAndCode)) {
        const STSeq<std::uint8_t, std::uint16_t> empty{static_cast<std::uint8_t>(modeAndCode[0]), 0};
        return SendRecord(eSUB_CMD_TRADE_PASSWORD, empty, MakeRequestLog(2, "send_eSUB_CMD_TRADE_PASSWORD"));
    }
    ProtectionCode code;
    if (!SplitProtectionCode(modeAndCode, "send_eSUB_CMD_TRADE_PASSWORD", code)) return false;
    return SendRecord(eSUB_CMD_TRADE_PASSWORD, code, MakeRequestLog(2, "send_eSUB_CMD_TRADE_PASSWORD"));
}
