#include "Combat/SkillDamage.h"

void ShowSkillDamage(CMoverEx*, CMoverEx*, const AttackJudgmentTrigger*, const hkvVec3&, float, float, int,
                     std::uint32_t, std::uint32_t, std::uint8_t, bool) {
    // Filled in with the hit records and pushes.
}
