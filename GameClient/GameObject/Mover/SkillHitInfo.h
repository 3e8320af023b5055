#pragma once
// The hit record a damage frame hands to the hit mover's damage operations
// (CMoverEx::StartHitReaction, CMoverEx::ProcessDamageInfo): packed, fields
// in the record's own order.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SkillHitInfo {
    std::uint32_t attackerId = 0;
    std::uint8_t reactionKind = 0;
    std::uint8_t damageClass = 0;
    std::uint8_t value97 = 0;      // low byte of the judgment's value 97
    std::uint8_t damageFlags = 0;  // bit 3: resolved by this client; bits 5..7: attribute kind
    std::int32_t damage = 0;
    std::int32_t attributeDamage = 0;
    float yaw = 0.0f;
    float push[3] = {};
    std::int32_t hitEffectId = 0;  // judgment value 64
    float hitHeight = 0.0f;
    std::uint32_t value62 = 0;
    float value63 = 0.0f;
    float flySpeed = 0.0f;
    std::uint8_t reserved1 = 0;  // not set by the damage frame
    std::uint32_t frameValue = 0;
    std::uint32_t skillId = 0;
    std::uint8_t defenceType = 0;
    double superArmourGauge = 0.0;
    std::uint8_t value100 = 0;
    std::uint8_t value103 = 0;
    std::uint8_t value102 = 0;
    std::uint8_t value101 = 0;
    std::uint8_t reserved2 = 0;
    float value104 = 0.0f;
    float value105 = 0.0f;
    std::uint8_t callerByte = 0;
    std::uint8_t value133 = 0;
    float damageFactor = 0.0f;  // judgment value 70; the hit reaction tests it for > 0
    std::uint8_t hitPart = 0;
};
#pragma pack(pop)

static_assert(offsetof(SkillHitInfo, reactionKind) == 4 && offsetof(SkillHitInfo, damageClass) == 5 &&
              offsetof(SkillHitInfo, value97) == 6 && offsetof(SkillHitInfo, damageFlags) == 7 &&
              offsetof(SkillHitInfo, damage) == 8 && offsetof(SkillHitInfo, attributeDamage) == 12 &&
              offsetof(SkillHitInfo, yaw) == 16 && offsetof(SkillHitInfo, push) == 20 &&
              offsetof(SkillHitInfo, hitEffectId) == 32 && offsetof(SkillHitInfo, hitHeight) == 36 &&
              offsetof(SkillHitInfo, value62) == 40 && offsetof(SkillHitInfo, value63) == 44 &&
              offsetof(SkillHitInfo, flySpeed) == 48 && offsetof(SkillHitInfo, reserved1) == 52 &&
              offsetof(SkillHitInfo, frameValue) == 53 && offsetof(SkillHitInfo, skillId) == 57 &&
              offsetof(SkillHitInfo, defenceType) == 61 && offsetof(SkillHitInfo, superArmourGauge) == 62 &&
              offsetof(SkillHitInfo, value100) == 70 && offsetof(SkillHitInfo, value103) == 71 &&
              offsetof(SkillHitInfo, value102) == 72 && offsetof(SkillHitInfo, value101) == 73 &&
              offsetof(SkillHitInfo, reserved2) == 74 && offsetof(SkillHitInfo, value104) == 75 &&
              offsetof(SkillHitInfo, value105) == 79 && offsetof(SkillHitInfo, callerByte) == 83 &&
              offsetof(SkillHitInfo, value133) == 84 && offsetof(SkillHitInfo, damageFactor) == 85 &&
              offsetof(SkillHitInfo, hitPart) == 89);
static_assert(sizeof(SkillHitInfo) == 90);
