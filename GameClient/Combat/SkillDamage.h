#pragma once
// The damage frame of a skill judgment: for each attack-target entry the
// attacker's ApplySkillDamageFrame calls ShowSkillDamage, which writes the
// combat-log line, completes the hit values (pushes, fly speed, defence type
// and super-armour gauge) and hands the hit record to the target.
#include <cstdint>
#include <string>

#include "Engine/hkvMath.h"

class AttackJudgmentTrigger;
class CMoverEx;

// One target entry of a damage frame. `ignored` is accepted for the callers'
// sake and not used. An entry index outside the blackboard does nothing.
void ShowSkillDamage(CMoverEx* attacker, CMoverEx* target, const AttackJudgmentTrigger* trigger,
                     const hkvVec3& attackOrigin, float yaw, float ignored, int entryIndex,
                     std::uint32_t frameValue, std::uint32_t skillId, std::uint8_t byteValue, bool forced);

// The push a hit gives the target (zero unless the judgment pushes) and the
// reaction yaw (in/out: the judgment's yaw offset added, or the attacker's
// direction for a monster's all-round judgment).
void ComputeHitPush(hkvVec3& push, CMoverEx* attacker, CMoverEx* target, const AttackJudgmentTrigger* trigger,
                    const hkvVec3& attackOrigin, float& yaw);

// Test client: the hit values of blackboard entry `index` worked out here
// (push, fly speed, guard roll, defence type, super-armour gauge) and written
// into the entry.
void ComputeAttackTargetResult(hkvVec3& push, CMoverEx* attacker, CMoverEx* target,
                               const AttackJudgmentTrigger* trigger, const hkvVec3& attackOrigin, float& yaw,
                               int index, float& flySpeed, bool& guard, std::uint32_t skillId,
                               std::uint8_t damageClass);

// Server mode: the yaw of the target's hit reaction (the judgment's yaw
// offset added, or the direction from a monster attacker with an all-round
// judgment).
float GetDamageReactionYaw(CMoverEx* attacker, CMoverEx* target, const AttackJudgmentTrigger* trigger, float yaw);

// The combat-log text of a hit: the damage, and the attribute damage in the
// attribute's text ("{0}" = "+" and the number) in brackets. Empty for no
// damage.
std::wstring CombatLogText(std::int32_t damage, std::int32_t attributeDamage, std::uint8_t damageFlags);
