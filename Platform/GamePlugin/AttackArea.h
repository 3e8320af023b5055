#pragma once
// What an attack judgment hands the movers: the attack area record, tested by
// CMover::IsAttackDecision, and the attack-target blackboard, whose entry i
// describes the i-th target of the judgment being processed (the count of
// valid entries travels with the caller).
#include <cstddef>
#include <cstdint>

#include "Engine/hkvMath.h"
#include "GamePlugin/VActionResourceLump.h"

#pragma pack(push, 1)
struct tagATTACK_AREA {
    std::uint8_t shape;  // 0 sector (radius, half angle), 1 box (width, length)
    float centre[3];
    float facing[2];  // the unit vector (0, -1) turned by the yaw
    float yaw;        // degrees
    float value17;    // passed through from the trigger
    float radius;
    float halfAngle;  // degrees
    float topHeight;
    float bottomHeight;
    float width;
    float length;
    std::uint8_t hitPart;  // written by IsAttackDecision
};
#pragma pack(pop)
static_assert(sizeof(tagATTACK_AREA) == 54);
static_assert(offsetof(tagATTACK_AREA, centre) == 1 && offsetof(tagATTACK_AREA, facing) == 13 &&
              offsetof(tagATTACK_AREA, yaw) == 21 && offsetof(tagATTACK_AREA, value17) == 25 &&
              offsetof(tagATTACK_AREA, radius) == 29 && offsetof(tagATTACK_AREA, halfAngle) == 33 &&
              offsetof(tagATTACK_AREA, topHeight) == 37 && offsetof(tagATTACK_AREA, bottomHeight) == 41 &&
              offsetof(tagATTACK_AREA, width) == 45 && offsetof(tagATTACK_AREA, length) == 49 &&
              offsetof(tagATTACK_AREA, hitPart) == 53);

constexpr int kAttackTargetSlots = 100;
constexpr std::uint8_t kNoHitPart = 255;

extern std::uint32_t g_dwAttackTarget[kAttackTargetSlots];
extern std::uint8_t g_bAttackTargetReactionType[kAttackTargetSlots];
extern std::uint8_t g_byAttackTargetHitPart[kAttackTargetSlots];
extern std::int32_t g_nAttackTargetDamage[kAttackTargetSlots];
extern std::int32_t g_nAttackTargetAttrDamage[kAttackTargetSlots];
extern std::uint8_t g_bAttackTargetDamageFlag[kAttackTargetSlots];  // bit 4: critical hit
extern hkvVec3 g_vAttackTargetExtraMove[kAttackTargetSlots];
extern float g_fAttackTargetFlySpeed[kAttackTargetSlots];
extern std::uint8_t g_byDefenceType[kAttackTargetSlots];
extern double g_dCurSuperArmorGage[kAttackTargetSlots];

// The entry of a blackboard array, or null for an index outside 0..99.
template <class T>
T* AttackTargetSlot(T (&array)[kAttackTargetSlots], int index) {
    return index >= 0 && index < kAttackTargetSlots ? &array[index] : nullptr;
}
// Resets reaction kind, hit part (255), damage and attribute damage of every
// entry; the other arrays keep their values until written.
void ClearAttackTargetBlackboard();

// The attack event the plug-in's hit messages name: the skill and its attack
// judgment (the attack event's byte 8 is the hit part of a skill-object hit).
class AttackJudgmentTrigger;
class CMover;
struct SAttackEvent {
    std::uint32_t skillId = 0;
    AttackJudgmentTrigger* trigger = nullptr;
    std::uint8_t hitPart = 0;
};
// The hit report of engine messages 11 and 20: a mover's attack scope touched
// another mover.
struct SAttackScopeHit {
    float origin[3] = {};
    float direction[3] = {};
    CMover* target = nullptr;
    std::uint32_t scaleSwitch = 0;
    std::uint8_t comboValue = 0;
    std::uint8_t hitPart = 0;
    std::uint8_t followUp = 0;
};
enum : int { VIS_MSG_ATTACK_SCOPE_HIT = 11, VIS_MSG_ATTACK_SCOPE_HIT2 = 20 };

// A projectile judgment recorded while the delayed-projectile flag is set,
// fired later from where and how it was aimed. It names its judgment by the
// action data handle and the attack id, never by a pointer.
struct SDelayedProjectile {
    ActionTriggerHandle trigger;
    std::uint16_t attackId = 0;
    std::uint32_t skillId = 0;
    float elapsed = 0.0f;
    float delay = 0.0f;
    hkvVec3 origin;
    hkvVec3 facing;
    hkvVec3 cameraOrientation;  // Euler degrees
    float yaw = 0.0f;
    float pitch = 0.0f;
    std::uint8_t used = 0;
};
