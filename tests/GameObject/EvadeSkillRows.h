#pragma once
// The local player's evade skills as the tables give them: a class-1 player
// with the evade (kind 4) and the hit evade (kind 5) at level 1, their
// tb_Skill_Action rows (keys 401, 451 flying, 501) and their skill rows.
#include <cstdint>

#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_ACTION.h"

namespace regtest {

struct EvadeSkillIds {
    static constexpr std::uint32_t kEvade = 4001, kFlyingEvade = 4051, kHitEvade = 5001;
};

inline TB_SKILL_ACTION EvadeActionRow(std::uint16_t key, std::uint32_t classOneSkill) {
    TB_SKILL_ACTION row{};
    row.key = key;
    row.classSkillIds[0] = classOneSkill;
    return row;
}

inline TB_SKILL EvadeSkillRow(std::uint32_t id) {
    TB_SKILL row{};
    row.key = id;
    row.coolGroup = id;  // its own cool-down group
    return row;
}

inline void GiveEvadeSkills(CMyPlayer& me) {
    me.SetClass(1);
    CMySkillList& list = CMySkillList::GetInstance();
    list.CreateSkillSets();
    list.SetCurrentSkillSet(0);
    list.GetSkillSet(0)->typeLevel[4] = 1;
    list.GetSkillSet(0)->typeLevel[5] = 1;
    qmtest::LoadTableRows<TB_SKILL_ACTION>({EvadeActionRow(401, EvadeSkillIds::kEvade),
                                            EvadeActionRow(451, EvadeSkillIds::kFlyingEvade),
                                            EvadeActionRow(501, EvadeSkillIds::kHitEvade)});
    qmtest::LoadTableRows<TB_SKILL>({EvadeSkillRow(EvadeSkillIds::kEvade), EvadeSkillRow(EvadeSkillIds::kFlyingEvade),
                                     EvadeSkillRow(EvadeSkillIds::kHitEvade)});
}

// Takes the skill sets and the rows away again.
inline void RemoveEvadeSkills() {
    CMySkillList::GetInstance().Clear();
    qmtest::LoadTableRows<TB_SKILL_ACTION>({});
    qmtest::LoadTableRows<TB_SKILL>({});
}

}  // namespace regtest
