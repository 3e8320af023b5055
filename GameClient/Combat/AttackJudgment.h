#pragma once
// Free functions of the attack-judgment execution: the attack area a trigger
// describes, the candidates of a target filter, bounded blackboard writes,
// the buff roll and area buffs, and the trap and projectile entity set-up
// shared with the packet handlers.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/hkvMath.h"
#include "GamePlugin/AttackArea.h"

class ActionTrigger;
class AttackJudgmentTrigger;
class CMover;
class CMoverEx;
class FlareHole_cl;
class GameProjectile;
struct SkillInfoPair;
class ChainLightning;
struct TB_SKILL;

// Judgment kinds of trigger value 2; any other value is treated as melee.
enum SkillJudgmentKind : int {
    JUDGE_MELEE = 0, JUDGE_PROJECTILE = 1, JUDGE_TRAP = 2, JUDGE_SUMMON = 3, JUDGE_NONE = 4, JUDGE_CHAIN = 5,
    JUDGE_PROJECTILE_OFFSET = 6, JUDGE_MELEE_IGNORE_DEF3 = 7,
};
// The judgment kind of a trigger, 0 for any value outside 0..7.
int GetJudgmentKind(const AttackJudgmentTrigger& trigger);

// Result of a judgment with no trigger.
constexpr int kNoJudgmentTrigger = 56011;

// True in test-client mode (General.ini "TestClient" nonzero).
bool IsTestClientMode();

// Fills the area from the origin, yaw (degrees) and the trigger's range
// values; an active akashic transformation of effect kind 1 scales or
// widens the radius.
void ComputeSkillDirection(const CMoverEx* caster, const hkvVec3& origin, float yaw, int shape,
                           const AttackJudgmentTrigger& range, tagATTACK_AREA& out);
// The movers a target filter (low byte of trigger value 68) admits, in the
// registry's order. With an area, only those within its reach
// (CMover::IsBeyondAttackReach) and the mover of ID keepId (when not 0): the
// cheap test goes before the side test, so a search pays the full checks
// only for the movers near the area.
void CollectSkillCandidates(CMoverEx* caster, int filter, std::vector<CMoverEx*>& out,
                            const tagATTACK_AREA* within = nullptr, std::uint32_t keepId = 0);

// A handle that keeps a judgment past the call that found it: by the
// caster's action lump, or for a trigger of no lump by a reference of its own
// (null when neither is possible).
ActionTriggerHandle HandleOf(CMoverEx* caster, const ActionTrigger* trigger);

// Writes one blackboard entry at `count` and raises it; a write past 100
// entries or the 8-bit count is dropped and logged (false).
bool PushAttackTarget(std::uint8_t& count, std::uint32_t id, std::uint8_t reaction, std::uint8_t hitPart);

// v turned by yaw degrees about the vertical axis.
hkvVec3 TurnByYaw(const hkvVec3& v, float yawDegrees);
// A 128-byte name of a trigger as text (bounded when it lacks its end).
std::string TriggerText(const char (&field)[128]);
// Whether a mover can be hit by a hit type and skill type: a shown mover
// whose own hit rule (CMoverEx::CanBeHit) takes the hit.
bool MoverCanBeHit(const CMoverEx& mover, int hitType, int skillType);

// A divisor from trigger data clamped to at least 1 (logged when clamped).
int ClampDivisor(int value, const char* what);

// ---- Buffs (BuffRoll.cpp) ----------------------------------------------------
// One buff roll of a target against its resistance (test client only).
void TryApplyBuffAction(CMoverEx* target, std::uint16_t buffId, std::uint32_t casterId);
struct SAuraRecord {
    std::uint8_t filter = 0;
    std::uint32_t radius = 0;
    std::uint16_t buffId = 0;
};
void ApplyAreaBuff(CMoverEx* caster, const SAuraRecord& aura);
// Stat changed by a buff effect kind: index -1 and flag 0 for none.
void MapBuffEffectToStat(int effectKind, int& statIndex, int& percent);

// ---- Entities (SkillTraps.cpp, Projectiles.cpp) ----------------------------------
FlareHole_cl* CreateTrapEntity(const hkvVec3& position, const hkvVec3& direction, CMoverEx* caster,
                               const AttackJudgmentTrigger* trigger);
GameProjectile* CreateProjectileEntity(const hkvVec3& start, const hkvVec3& direction, CMoverEx* caster,
                                       const AttackJudgmentTrigger* trigger);
// A chain of a chain judgment from the start along the chain vector, at its
// first target (null: none).
ChainLightning* CreateChainLightning(const hkvVec3& start, const hkvVec3& chain, CMoverEx* caster,
                                     const AttackJudgmentTrigger* trigger, CMover* firstTarget);
// The distance and angle of a random trap from three shared random numbers
// and the trigger's distance range and maximum angle.
void ComputeRandomTrapPlacement(int r1, int r2, int r3, float minDistance, float maxDistance, float maxAngle, int& d,
                                int& a);
// One trap of a line of traps: the index-th step (the judgment's offset
// turned by the yaw) from the area centre at the origin and yaw.
void PlaceLineTrap(CMoverEx* caster, const AttackJudgmentTrigger* trigger, const SkillInfoPair& skill,
                   const hkvVec3& origin, float yaw, int index);
// Forgets the traps every caster holds (world changes and tests).
void ClearHeldTraps();
// The trap of that caster and session id that is still in the engine, or
// null (looked up each time; nobody keeps a trap pointer).
FlareHole_cl* FindSkillTrap(std::uint32_t casterId, std::uint32_t sessionId);
void ApplySkillFilterData(std::uint32_t skillId, CMoverEx* caster);
// Whether the caster's effects are shown (value 61, the local player, the
// option, or a non-player that is not an allied player's summon).
bool AreSkillEffectsShown(const CMoverEx* caster, const AttackJudgmentTrigger& trigger);
