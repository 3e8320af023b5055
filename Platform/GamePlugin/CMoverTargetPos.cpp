// The positions around a mover that attackers hold, its grid cell and the
// buff lookup the monster AI reads.
#include <cmath>

#include "GamePlugin/CMover.h"

int CMover::FindTargetPos(float lo, float hi, int /*flag*/) const {
    for (int slot = 0; slot < kTargetPosSlots; ++slot) {
        const float angle = GetTargetAngle(slot);
        if (angle >= lo && angle <= hi && !IsTargetPosFlag(slot)) return slot;
    }
    return kNoTargetPos;
}

int CMover::FindTargetPos(const CMover* /*attacker*/) const { return FindTargetPos(0.0f, 180.0f, 1); }

hkvVec3 CMover::GetTargetPos(int slot, float distance) const {
    // The slot's angle turns away from the mover's facing (yaw 0 faces -y).
    const float yaw = GetOrientation().x + GetTargetAngle(slot);
    const float r = yaw * 3.14159265f / 180.0f;
    return hkvVec3(std::sin(r) * distance, -std::cos(r) * distance, 0.0f);
}

int CMover::GetAttackerCount() const {
    int count = 0;
    for (int slot = 0; slot < kTargetPosSlots; ++slot) count += IsTargetPosFlag(slot) ? 1 : 0;
    return count;
}

