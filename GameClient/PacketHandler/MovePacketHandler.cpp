// The play scene's handlers of other characters' movement. The local player
// moves itself: its own id is ignored. A body that fails to read, or a yaw
// outside -360..360, applies nothing (one log line).
#include <cmath>

#include "Engine/hkvMath.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CAsyncLoadManager.h"
#include "Network/Records/MovementRecords.h"
#include "Network/XPacket.h"
#include "Scene/GameWorldManager.h"
#include "PacketHandler/RemoteMoveRules.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldFlags.h"

namespace {

using namespace RemoteMove;

// One move message as read, before any check. The position, target, pitch and speed may still be
// non-finite and the yaw out of range until the handler has tested them.
struct MoveRecord {
    std::uint32_t id = 0;
    hkvVec3 start;
    float yaw = 0.0f, targetX = 0.0f, targetY = 0.0f;
    std::uint8_t kind = 0;
    float pitch = 0.0f, speed = 0.0f;
    std::uint8_t refresh = 0, snap = 0;
};

// The order of the reads is the wire format, 47 bytes in all; the unused 64-bit value must still
// be read or every later field would shift. Errors are tested once at the end, so after a false
// return the record may be partly filled and must not be used.
bool ReadMove(XPacket& packet, MoveRecord& m) {
    m.id = packet.Read<std::uint32_t>();
    packet.Read<std::uint64_t>();
    m.start.x = packet.Read<float>();
    m.start.y = packet.Read<float>();
    m.start.z = packet.Read<float>();
    m.yaw = packet.Read<float>();
    m.targetX = packet.Read<float>();
    m.targetY = packet.Read<float>();
    m.kind = packet.Read<std::uint8_t>();
    m.pitch = packet.Read<float>();
    m.speed = packet.Read<float>();
    m.refresh = packet.Read<std::uint8_t>();
    m.snap = packet.Read<std::uint8_t>();
    return !packet.HasError();
}

// Move kinds 2 and above of a player: 100 dashes at the speed; others place
// it at the start, face the yaw at once and enter a special movement state.
void EnterRemoteMoveKind(CPlayer& player, const MoveRecord& m) {
    // Tested first, since 100 would otherwise fall into the last branch below as state 80. A
    // repeated dash message only changes the speed, because a running dash is not started again.
    if (m.kind == STMoveInfo::kMoveDash) {
        if (!player.IsDashing()) player.StartDash();
        player.SetDashSpeed(m.speed);
        return;
    }
    player.SnapToPosition(m.start);
    player.ApplyYaw(m.yaw, 1);
    // Each band of kinds is reduced to a state counted from 0: kind 5 enters state 3, kind 12
    // enters state 2 of the B set, and kind 25 enters state 5 with the flag true. Kinds 0 and 1
    // must not get here, as they would give a negative state.
    if (m.kind <= 9) {
        player.EnterMoveState(m.kind - 2, false);
    } else if (m.kind <= 19) {
        player.EnterMoveStateB(m.kind - 10);
    } else {
        player.EnterMoveState(m.kind - 20, true);
    }
}

}  // namespace

// Sorts the angle between travel and facing into four sectors: 0 within 30 degrees either way, 1
// on the positive side, 2 on the negative side, 3 beyond 150. Travel at 90 with a yaw of 0 gives
// 1. The limits themselves fall inward: exactly 30 is 0 and exactly 150 is 1.
int PlayScene::GetMoveDirType(float directionYaw, float yaw) {
    const float diff = WrapDegrees(directionYaw - yaw);
    if (diff < -150.0f || diff > 150.0f) return 3;
    if (diff < -30.0f) return 2;
    if (diff > 30.0f) return 1;
    return 0;
}

void PlayScene::ApplyRemoteMove(CMoverEx& mover, const hkvVec3& start, float targetX, float targetY, float yaw,
                                float speed, bool force) {
    if (IsUserLocked()) return;
    // Only a mover that already has a non-zero location target gets it moved to the new start.
    if (mover.HasLocationTarget() && !mover.GetLocationTarget().isZero(kSnapshotTolerance)) mover.SetLocationPos(start);
    hkvVec3 at = mover.GetPosition();
    const float sx = start.x - at.x, sy = start.y - at.y, sz = start.z - at.z;
    if (sx * sx + sy * sy + sz * sz > kSnapDistanceSq || force) {
        SnapWithGround(mover, start);
        // Read again, because the snap has moved the mover and the remaining distance below is
        // measured from here.
        at = mover.GetPosition();
    }
    // The direction is that of the sent path, start to target, not from where the mover stands. It
    // is zero when both points are equal, which the yaw choice at the end has to know.
    const float dirX = targetX - start.x, dirY = targetY - start.y;
    const bool noDirection = dirX == 0.0f && dirY == 0.0f;
    hkvVec3 direction(dirX, dirY, 0.0f);
    direction.normalizeIfNotZero();
    mover.SetMoveObserver(start, direction);
    if (mover.GetType() == kPlayerType) {
        const float toTarget = CMover::GetYawFromVector(targetX - at.x, targetY - at.y);
        mover.SetMoveDirType(GetMoveDirType(toTarget, yaw));
    }
    const float tx = targetX - at.x, ty = targetY - at.y;
    const float leftSq = tx * tx + ty * ty;
    // Close enough counts as arrived: the move ends, and the mover is put on the target only if it
    // is more than 1 unit off.
    if (leftSq < kArriveDistanceSq) {
        if (mover.IsMoving()) mover.MoveingValueClear();
        if (leftSq > 1.0f) SnapWithGround(mover, hkvVec3(targetX, targetY, at.z));
    } else {
        // Scales the speed by the distance left over the length of the sent path, so the mover
        // takes as long as the full path would at the sent speed. At speed 300 on a path of 400
        // with 200 left, it moves at 150. A path of length 0 keeps the sent speed and avoids a
        // division by zero.
        const float whole = std::sqrt(dirX * dirX + dirY * dirY);
        float newSpeed = speed;
        if (whole > 0.0f) newSpeed = speed * std::sqrt(leftSq) / whole;
        const bool rescales = mover.GetType() == kPlayerType || mover.GetStatValue(kMoveSpeedStat) == 100.0f;
        if (rescales && newSpeed > 0.0f) mover.SetMoveSpeed(newSpeed);
        mover.MoveingValueClear();
        mover.SetMovePosition(targetX, targetY);
    }
    // A path without direction has no heading to compute, so the sent yaw is used, as it is for a
    // mover in the world whose motion class is above 6. Otherwise the mover faces along the path.
    if ((mover.IsWorldEnteredNotType6() && mover.GetMotionClass() > 6) || noDirection) {
        mover.ApplyYaw(yaw, 2);
    } else {
        mover.ApplyYaw(CMover::GetYawFromVector(dirX, dirY), 2);
    }
}

// Without force only the position is corrected; with it the mover also takes the yaw and stops
// moving.
void PlayScene::ApplyRemoteStop(CMoverEx& mover, const hkvVec3& position, float yaw, bool force) {
    if (IsUserLocked()) return;
    const int turnMode = mover.GetType() == kPlayerType ? 2 : 3;
    // No floor under the stop: the mover waits there for placing instead.
    if (!mover.IsFlying() && GameWorldManager::GetInstance().GetLoadState() == GameWorldManager::LOAD_LOADED) {
        // The search works on a copy, so the sent position stays as it was for the steps below.
        // DropToFloor is tried only when no ground was found.
        hkvVec3 ground = position;
        if (!CMoverEx::FindGround(ground, kGroundSearch) && !mover.DropToFloor()) {
            mover.SetLocationPos(position);
            if (force) {
                mover.ApplyYaw(yaw, turnMode);
                mover.StopMoving();
            }
            return;
        }
    }
    if (mover.HasLocationTarget() && !mover.GetLocationTarget().isZero(kSnapshotTolerance)) {
        mover.SetLocationPos(position);
    }
    const hkvVec3 at = mover.GetPosition();
    const float dx = position.x - at.x, dy = position.y - at.y, dz = position.z - at.z;
    // A dashing or distant mover is placed at once. Otherwise an offset of more than 3 units on x
    // or y goes through SetExtraMoving, and a smaller one is placed directly: offsets of 2 and 2
    // are placed, 5 and 0 are not. Height counts only in the distance test.
    if (mover.IsDashing() || dx * dx + dy * dy + dz * dz > kSnapDistanceSq) {
        mover.SnapToPosition(position);
    } else if (std::fabs(dx) > 3.0f || std::fabs(dy) > 3.0f) {
        mover.SetExtraMoving(position.x, position.y, 0.1f, 0);
    } else {
        mover.SnapToPosition(position);
    }
    if (!force) return;
    mover.ApplyYaw(yaw, turnMode);
    mover.StopMoving();
    if (mover.GetType() == kPlayerType && !g_bInMaze && mover.GetMotionClass() == 5) {
        mover.ReturnToDefaultMotion();
    }
}

void PlayScene::receive_eSUB_CMD_MOVE_BT(XPacket& packet) {
    MoveRecord m;
    if (!ReadMove(packet, m)) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_MOVE_BT : unreadable body");
        return;
    }
    if (!YawInRange(m.yaw)) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_MOVE_BT : (%.2f,%.2f) -> (%.2f,%.2f) %.1f", m.start.x, m.start.y,
                           m.targetX, m.targetY, m.yaw);
        return;
    }
    if (RefuseNotFinite("receive_eSUB_CMD_MOVE_BT",
                        AllFinite(m.start.x, m.start.y, m.start.z, m.targetX, m.targetY, m.pitch, m.speed)))
        return;
    if (!g_pObjectMng || IsOwnId(m.id)) return;
    CMoverEx* mover = g_pObjectMng->GetMoverObject(m.id, true);
    if (!mover) {
        // The mover does not exist yet, so only its start position is passed on for a pending
        // player; the rest of the message is dropped.
        g_pObjectMng->UpdatePendingPlayerPosition(m.id, m.start, 0xFFFFFFFFu);
        return;
    }
    if (IsLoadingPlayer(*mover)) {
        // While the player loads, only the target is kept; start, speed and kind are not applied.
        if (g_pAsyncLoadManager) g_pAsyncLoadManager->SetPendingMove(m.id, m.targetX, m.targetY);
        CDebugLog::ShowLog(2, "receive_eSUB_CMD_MOVE_BT : %u parked while loading", m.id);
        return;
    }
    // The stop handler reads this mark to decide whether to use the sent height. It is set before
    // the return for locally controlled monsters, so they carry it too.
    mover->SetRemoteMoved(true);
    if (mover->GetType() == kMonsterType) {
        if (!mover->HasLocationFlag(VLocationSnapshot_cl::FLAG_POSITIONED)) mover->UpdateLocation();
        mover->SetCollisionEnable(false);
        if (mover->IsLocalControl()) return;
    }
    // Comes before the position is read, so the heading below is measured from the new place.
    if (m.snap) mover->SetPosition_ForLua(m.start);
    const hkvVec3 at = mover->GetPosition();
    const float towardsTarget = CMover::GetYawFromVector(m.targetX - at.x, m.targetY - at.y);
    if (mover->GetType() == kNpcType) {
        mover->SetCollisionEnable(false);
        mover->ApplyYaw(towardsTarget, 2);
    }
    if (mover->IsTraceUser()) mover->SetTracePoint(hkvVec3(m.targetX, m.targetY, m.start.z));
    const int motionClass = mover->GetMotionClass();
    // Class 37 is left only when the mover has to turn by more than 1 degree. The reset precedes
    // ApplyRemoteMove, which looks at the motion class to choose the yaw.
    if (motionClass == 11 || motionClass == 6 || motionClass == 34 ||
        (motionClass == 37 && std::fabs(WrapDegrees(mover->GetYaw() - towardsTarget)) > 1.0f)) {
        mover->ReturnToDefaultMotion();
    }
    mover->SetPitch(m.pitch);
    ApplyRemoteMove(*mover, m.start, m.targetX, m.targetY, m.yaw, m.speed, false);
    if (m.kind == 0) mover->ClearStatus(kRunBit);
    if (m.kind == 1) mover->SetStatus(kRunBit);
    // Runs after the ordinary move, so the special kind has the last word on position and yaw. The
    // type test is what makes the cast to CPlayer valid.
    if (m.kind >= 2 && mover->GetType() == kPlayerType) EnterRemoteMoveKind(static_cast<CPlayer&>(*mover), m);
    if (m.refresh) {
        const int directionMotion = mover->CalcMoveDirType();
        // The motion is set only if it differs, so one already playing is not set again.
        if (directionMotion != mover->GetMotionClass()) mover->SetMotion(directionMotion, true);
    }
    mover->StampLastMove(EngineTime());
}

void PlayScene::receive_eSUB_CMD_MOVE_STOP_BT(XPacket& packet) {
    const std::uint32_t id = packet.Read<std::uint32_t>();
    packet.Read<std::uint64_t>();
    hkvVec3 position;
    position.x = packet.Read<float>();
    position.y = packet.Read<float>();
    position.z = packet.Read<float>();
    const float yaw = packet.Read<float>();
    const float pitch = packet.Read<float>();
    packet.Read<std::uint8_t>();
    if (packet.HasError()) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_MOVE_STOP_BT : unreadable body");
        return;
    }
    if (!YawInRange(yaw)) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_MOVE_STOP_BT : (%.2f,%.2f) %.1f", position.x, position.y, yaw);
        return;
    }
    if (RefuseNotFinite("receive_eSUB_CMD_MOVE_STOP_BT", AllFinite(position.x, position.y, position.z, pitch))) return;
    if (!g_pObjectMng || IsOwnId(id)) return;
    CMoverEx* mover = g_pObjectMng->GetMoverObject(id, true);
    if (!mover) return;
    if (IsLoadingPlayer(*mover)) {
        // The stop point is stored as the pending target through the same call the move handler
        // uses.
        if (g_pAsyncLoadManager) g_pAsyncLoadManager->SetPendingMove(id, position.x, position.y);
        return;
    }
    if (mover->GetType() == kMonsterType && mover->IsLocalControl()) return;
    if (mover->IsDamageMove()) return;
    if (mover->IsTraceUser()) mover->SetTracePoint(position);
    mover->SetPitch(pitch);
    // A mover that has had no move message applied keeps its own height; only x and y come from
    // the message.
    if (!mover->IsRemoteMoved()) position.z = mover->GetPosition().z;
    mover->MoveingValueClear();
    if (mover->IsWorldEnteredNotType6()) {
        ApplyRemoteStop(*mover, position, yaw, true);
    } else if (mover->GetType() != kPlayerType || !static_cast<CPlayer&>(*mover).IsHoldingMotion()) {
        // A mover not in the world in that sense skips ApplyRemoteStop. It is placed only when
        // more than 10 units off in the plane, so offsets of 6 and 8 leave it where it is, and it
        // keeps its height. A player holding a motion is neither placed nor turned.
        const hkvVec3 at = mover->GetPosition();
        const float dx = position.x - at.x, dy = position.y - at.y;
        if (dx * dx + dy * dy > 100.0f) mover->SetPosition_ForLua(hkvVec3(position.x, position.y, at.z));
        mover->SetTargetYaw(yaw);
        mover->ApplyYaw(yaw, 1);
    }
    // The dash ends after the placement, because ApplyRemoteStop checks for a dash to decide
    // whether to snap.
    if (mover->IsDashing()) {
        if (mover->GetType() == kPlayerType) {
            static_cast<CPlayer&>(*mover).EndDash(CMoverEx::MOTION_DASH_END);
        } else {
            mover->SetDashing(false);
        }
    }
    mover->StampLastStop(EngineTime());
    // A zero direction tells the observer that the mover now stands at this position.
    mover->SetMoveObserver(position, hkvVec3(0.0f, 0.0f, 0.0f));
}
