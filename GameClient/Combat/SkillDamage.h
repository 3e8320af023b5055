#pragma once
// The damage frame of a skill judgment: for each attack-target entry the
// attacker's ApplySkillDamageFrame calls ShowSkillDamage, which writes the
// combat-log line, completes the hit values (pushes, fly speed, defence type
// and super-armour gauge) and hands the hit record to the target.
#include <cstdint>

#include "Engine/hkvMath.h"

class AttackJudgmentTrigger;
class CMoverEx;

// One target entry of a damage frame. `ignored` is accepted for the callers'
// sake and not used.
void ShowSkillDamage(CMoverEx* attacker, CMoverEx* target, const AttackJudgmentTrigger* trigger,
                     const hkvVec3& attackOrigin, float yaw, float ignored, int entryIndex,
                     std::uint32_t frameValue, std::uint32_t skillId, std::uint8_t byteValue, bool forced);
