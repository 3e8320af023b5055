#pragma once
// Setting a mover down at a place the server names, shared by the warp and
// revival handlers: a player leaves what it used first, the entity and its
// physics controller move, the yaw is applied in the given mode and no move
// is left over.
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "Physics/vHavokCharacterController.h"

namespace MoverPlacement {

inline void PlaceMover(CMoverEx& mover, const hkvVec3& position, float yaw, int yawMode) {
    if (auto* player = dynamic_cast<CPlayer*>(&mover)) player->PrepareWarp();
    mover.SetPosition(position);
    if (vHavokCharacterController* controller = mover.GetPhysicsControl()) controller->SetPosition(position);
    mover.SetLocationPos(position);
    if (auto* me = dynamic_cast<CMyPlayer*>(&mover)) me->SetLastServerPosition(position);
    mover.ApplyYaw(yaw, yawMode);
    mover.MoveingValueClear();
}

}  // namespace MoverPlacement
