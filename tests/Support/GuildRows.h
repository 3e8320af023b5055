#pragma once
// The local player's own guild "Oakhall" at level 2 (at most 30 members),
// with the given master and member count; the level row is loaded too.
#include <cstdint>

#include "Manager/CLeagueManager.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_LEAGUE_INFO.h"

namespace qmtest {

inline void JoinLevelTwoGuild(std::uint32_t masterId, std::uint16_t members) {
    TB_LEAGUE_INFO level{};
    level.key = 1;
    level.level = 2;
    level.memberLimit = 30;
    LoadTableRows<TB_LEAGUE_INFO>({level});
    STLeagueInfo info;
    info.leagueName = L"Oakhall";
    info.leagueLevel = 2;
    info.memberCount = members;
    info.masterId = masterId;
    CLeagueManager::GetInstance().SetMyLeagueInfo(info);
}

}  // namespace qmtest
