#pragma once
// The local player's own guild "Oakhall" at level 2 (at most 30 members),
// with the given master and member count; the level row is loaded too.
#include <cstdint>

#include "Manager/CLeagueManager.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_LEAGUE_INFO.h"
#include "Table/Rows/TB_LEAGUE_SKILL.h"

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

// The guild's bonus of one kind as a learned skill gives it: the skill of
// group kind + 1 at level 1 with that effect value, learned through its
// row; 0 leaves the guild with no skill at all.
inline void LearnLeagueSkillOfKind(std::uint32_t kind, std::uint32_t effectValue) {
    CLeagueManager& league = CLeagueManager::GetInstance();
    league.ClearLeagueSkills();
    if (effectValue == 0) {
        LoadTableRows<TB_LEAGUE_SKILL>({});
        return;
    }
    TB_LEAGUE_SKILL skill{};
    skill.key = 9000 + kind;
    skill.kind = 1;
    skill.level = 1;
    skill.slot = kind + 1;
    skill.effectValue = effectValue;
    LoadTableRows<TB_LEAGUE_SKILL>({skill});
    league.LearnLeagueSkillById(skill.key);
}

}  // namespace qmtest
