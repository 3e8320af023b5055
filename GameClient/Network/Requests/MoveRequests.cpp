// Requests of the movement group (main 5).
#include "Network/Requests/DefineRequests.h"

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Network/Records/MovementRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Script/VGameHelper.h"

#include "Network/Requests/MoveRequests.inc"

namespace {

// The local player reports nothing while its movement-sync flag is clear.
bool HeldBack(const CMoverEx& mover) {
    // For a mover that is not the local player the cast gives null, so it is never held back.
    const auto* me = dynamic_cast<const CMyPlayer*>(&mover);
    return me && !me->IsMoveSync();
}

// The mover's speed query, kept in the mover as its move speed.
float ReportedSpeed(CMoverEx& mover) {
    // Reporting has a side effect: the calculated speed replaces the stored one, which
    // PushLocalMoveMessage later reads for its own record.
    const float speed = mover.CalcMoveSpeed();
    mover.SetStoredMoveSpeed(speed);
    return speed;
}

// Taking the array by reference fixes its size at three, so a two-element destination or landing
// field does not compile here.
void PutPosition(float (&out)[3], const hkvVec3& p) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

}  // namespace

bool CQMSocket::SendMove(CMoverEx& mover, float destX, float destY, std::uint8_t moveByte, std::uint8_t flagA,
                         std::uint8_t flagB) {
    // The start is the mover's position at the time of the call; the sync check is left to
    // SendMoveFrom.
    const hkvVec3 p = mover.GetPosition();
    return SendMoveFrom(mover, p.x, p.y, p.z, destX, destY, moveByte, flagA, flagB);
}

bool CQMSocket::SendMoveFrom(CMoverEx& mover, float startX, float startY, float startZ, float destX, float destY,
                             std::uint8_t moveByte, std::uint8_t flagA, std::uint8_t flagB) {
    // Checked before anything is filled in, so a held-back move also leaves the mover's stored
    // speed untouched.
    if (HeldBack(mover)) return false;
    STMoveInfo info;
    info.objectId = mover.GetID();
    CopyEntrySession(info.entrySession);
    // The start comes from the caller and may differ from where the mover stands now, while yaw,
    // pitch and speed are still read from the mover.
    PutPosition(info.position, hkvVec3(startX, startY, startZ));
    info.yaw = mover.GetYaw();
    info.destination[0] = destX;
    info.destination[1] = destY;
    info.moveKind = moveByte;
    info.pitch = mover.GetTargetPitch();
    info.moveSpeed = ReportedSpeed(mover);
    info.firstFlag = flagA;
    info.secondFlag = flagB;
    return SendRecord(eSUB_CMD_MOVE, info, MakeRequestLog(2, "SendMove %.1f %.1f", destX, destY));
}

bool CQMSocket::send_eSUB_CMD_MOVE_STOP(CMoverEx& mover, std::uint8_t stopKind) {
    // A stop is held back under the same rule as a move, so a clear sync flag suppresses both.
    if (HeldBack(mover)) return false;
    STMoveStopInfo info;
    info.objectId = mover.GetID();
    CopyEntrySession(info.entrySession);
    PutPosition(info.position, mover.GetPosition());
    info.yaw = mover.GetYaw();
    info.pitch = mover.GetTargetPitch();
    info.stopKind = stopKind;
    return SendRecord(eSUB_CMD_MOVE_STOP, info, MakeRequestLog(2, "send_eSUB_CMD_MOVE_STOP"));
}

bool CQMSocket::SendMyPositionSync(CMoverEx& mover) {
    // The two silent cases answer differently: a clear sync flag returns false, but a screen fade
    // returns true although nothing is sent. A true result is thus no proof that a position went
    // out. Other movers are not affected by the fade.
    if (HeldBack(mover)) return false;
    // While the screen fades the local player's place is not reported (the
    // fade usually hides a move the server makes itself).
    if (dynamic_cast<const CMyPlayer*>(&mover) && VGameHelper::GetInstance().IsScreenFadeEnabled()) return true;
    STPositionSyncInfo info;
    info.objectId = mover.GetID();
    CopyEntrySession(info.entrySession);
    PutPosition(info.position, mover.GetPosition());
    info.yaw = mover.GetYaw();
    info.pitch = mover.GetTargetPitch();
    return SendRecord(eSUB_CMD_MOVE_MY_POSITION_SYNC, info);
}

bool CQMSocket::SendMoveIgnoreMotionDelta(CMoverEx& mover) {
    if (HeldBack(mover)) return false;
    // Unlike the move, stop and position-sync records, this one is filled without the entry
    // session.
    STMoveIgnoreMotionDeltaInfo info;
    info.objectId = mover.GetID();
    PutPosition(info.position, mover.GetPosition());
    info.yaw = mover.GetYaw();
    info.pitch = mover.GetTargetPitch();
    return SendRecord(eSUB_CMD_MOVE_IGNORE_MOTION_DELTA, info, MakeRequestLog(2, "SendMoveIgnoreMotionDelta"));
}

bool CQMSocket::SendJump(CMoverEx& mover, std::uint8_t movingInFlight, std::uint8_t fall, std::uint8_t airJump) {
    if (HeldBack(mover)) return false;
    STJumpInfo info;
    info.objectId = mover.GetID();
    CopyEntrySession(info.entrySession);
    const hkvVec3 p = mover.GetPosition();
    PutPosition(info.position, p);
    info.yaw = mover.GetYaw();
    hkvVec3 landing = p;
    // A jump on the spot keeps the present position as its landing. Otherwise the yaw direction
    // times the jump speed is added: from x 10, y 20 a product of (300, 0, 0) lands at 310, 20.
    // The qualified call selects CMover's own GetJumpSpeed, even if a derived class overrides it.
    if (movingInFlight) landing += mover.TransformDirectionByYaw() * mover.CMover::GetJumpSpeed();
    // Only x and y of the landing are sent; the start position carries all three coordinates.
    info.landing[0] = landing.x;
    info.landing[1] = landing.y;
    info.jumpFlags[0] = movingInFlight;
    info.jumpFlags[1] = fall;
    info.jumpFlags[2] = airJump;
    return SendRecord(eSUB_CMD_MOVE_JUMP_REQ, info, MakeRequestLog(2, "SendJump"));
}

bool CQMSocket::SendStanceChange(CMoverEx& mover, std::uint32_t stance, std::uint32_t motionPlayed) {
    if (HeldBack(mover)) return false;
    STStanceInfo info;
    info.objectId = mover.GetID();
    PutPosition(info.position, mover.GetPosition());
    // The target yaw is reported here, where the other records of this group take the current yaw.
    info.yaw = mover.GetTargetYaw();
    info.stance = stance;
    info.motionPlayed = motionPlayed;
    return SendRecord(eSUB_CMD_MOVE_STANCE_REQ, info, MakeRequestLog(2, "SendStanceChange %u", stance));
}

// Carries only the id, the flag as 1 or 0 and the ground height, with no position or session, and
// passes no log entry.
bool CQMSocket::SendGroundState(CMoverEx& mover, bool onGround, float groundHeight) {
    if (HeldBack(mover)) return false;
    STGroundStateInfo info;
    info.objectId = mover.GetID();
    info.onGround = onGround ? 1 : 0;
    info.groundHeight = groundHeight;
    return SendRecord(eSUB_CMD_MOVE_GROUND_STATE, info);
}
