/*
 * Turns filled records into the bare field bytes that a guild answer is sent with, and holds the
 * command numbers those answers go out under. A handler fills a record, LeagueScriptFields encodes
 * it, and the sender gets the group and sub command separately. The functions are inline and keep
 * no state between calls.
 */
#pragma once
// The guild answer set's wire: the command numbers and record helpers that
// ScriptedLeague.cpp (the league, its members, the guild list) and
// ScriptedLeagueWindows.cpp (officers, inventory, skills, invitation) share.
#include <cstdint>
#include <memory>
#include <string>

#include "LoopbackServer.h"
#include "Network/Records/LeagueRecordLayouts.h"
#include "Network/XPacket.h"

namespace qmloop::league_wire {

constexpr std::uint8_t kLeagueGroup = 34;
constexpr std::uint8_t kLeagueInfoSub = 7, kLeagueKickSub = 15, kLeagueKickResSub = 40, kLeaguePositionSub = 57,
                       kLeagueAttendanceSub = 94;
constexpr std::uint8_t kLeagueChannelMain = 241, kLeagueChannelSub = 1;
constexpr std::uint8_t kLeagueInventoryMoveSub = 84, kLeagueInventoryInfoSub = 86, kLeagueInventoryCastSub = 87;
constexpr std::uint8_t kLeagueCreateSub = 1, kLeagueDeleteSub = 2, kLeagueListSub = 3, kLeagueApplySub = 5,
                       kLeagueDelegateSub = 10, kLeagueSearchSub = 32, kLeagueNameCheckSub = 33,
                       kLeagueApplyResSub = 35, kLeagueDelegateResSub = 73;
constexpr std::uint32_t kFoundedLeagueId = 61;
constexpr std::uint8_t kLeagueBoardSub = 8, kLeagueWithdrawSub = 9, kLeagueJoinSub = 23, kLeagueAcceptSub = 24,
                       kLeagueRejectSub = 25, kLeagueApplicantAddSub = 36, kLeagueRejectResSub = 37,
                       kLeagueApplicantDeleteSub = 38, kLeagueWithdrawResSub = 39, kLeagueNoticeSub = 41,
                       kLeagueAuthSub = 50, kLeaguePositionNameSub = 51, kLeaguePositionNameResSub = 52,
                       kLeagueAuthResSub = 53, kLeagueOpenSub = 70, kLeagueRecruitSub = 71;
constexpr std::uint16_t kLeagueAcceptErrorCode = 21027;
constexpr std::uint8_t kLeagueInviteSub = 19, kLeagueInviteAcceptSub = 20, kLeagueMarkSub = 68;

// Journal lines are plain ASCII: each wide character from 0x80 up becomes one question mark, so
// the length in characters stays the same.
inline std::string LeagueScriptNarrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

// The one id serves as both id and characterId, and the class is always 1. The name must not be
// null, since it is assigned as a string.
inline LeagueMemberInfo LeagueScriptMember(std::uint32_t id, const wchar_t* name, std::uint8_t position, bool online,
                                    std::uint16_t level) {
    LeagueMemberInfo m;
    m.id = id;
    m.characterId = id;
    m.position = position;
    m.online = online ? 1 : 0;
    m.name = name;
    m.level = level;
    m.characterClass = 1;
    return m;
}

// A record's fields as the client's writer lays them out.
template <class R>
inline Bytes LeagueScriptFields(std::uint8_t mainCmd, std::uint8_t subCmd, const R& record) {
    auto packet = std::make_unique<XPacket>(mainCmd, subCmd);  // a large buffer: kept off the stack
    Wire::WriteRecord(*packet, record);
    const std::uint8_t* body = packet->GetBody();
    // The body starts with the two command bytes. They are skipped here because the sender adds
    // them again; a record without fields gives an empty result.
    return Bytes(body + 2, body + packet->GetBodyLength());
}

}  // namespace qmloop::league_wire
