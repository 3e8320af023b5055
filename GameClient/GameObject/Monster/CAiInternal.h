#pragma once
// Helpers the monster AI's sources share (not for other code).
#include <cstdint>

#include "Engine/hkvMath.h"
#include "GameObject/Monster/CAi.h"
#include "GameObject/Monster/CMonster.h"

class CMoverEx;

// The evaluators of the condition kinds every AI shares.
const CAi::ConditionTable& AiConditionTable();

namespace AiWorld {
constexpr std::uint32_t kNoId = 0xFFFFFFFFu;
// The engine time (0 without a clock).
float Now();
// HP x 100 / max HP in 64 bits (0 with no max).
int HpPercent(const CMoverEx* m);
// The yaw of a plane vector (degrees, the mover convention).
float YawOf(const hkvVec3& v);
// a - b brought into [-180, 180] once.
float WrapAngle(float a);
// The plane vector of a length at a yaw.
hkvVec3 FromYaw(float yaw, float length);
// Stopped: the planar move vector is zero (within 0.001).
bool IsStopped(const CMonster* m);
}  // namespace AiWorld
