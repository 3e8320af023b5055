// A player's share of relayed movement: stance, special movement states,
// dash end, looped motions and public transports.
#include "GameObject/Player/CPlayer.h"

#include "GameObject/MyPlayer/MyPlayerNeighbours.h"

namespace {
constexpr int kMotionStanceEnter = 28, kMotionStanceLeave = 27;
constexpr int kMotionMoveStateB = 38, kMotionMoveStateSecond = 46;
constexpr std::uint32_t kBattleStance = 1;
}  // namespace

// The snap is dropped, not postponed, when the world test fails; otherwise the base class carries
// it out.
void CPlayer::SnapToPosition(const hkvVec3& point) {
    if (MyPlayerWorld().IsWorldEnteredNotType6()) CMoverEx::SnapToPosition(point);
}

// Stores the stance and reduces it to 1 for battle or 0 for the rest. Motions play only when
// battle stance is entered or left: 0 to 1 enters, 1 to 2 leaves, and 0 to 2 changes the value
// without a motion.
void CPlayer::SetStance(std::uint32_t stance, bool playMotion) {
    // Both tests need the previous stance, so they must come before m_dwRemoteStance is
    // overwritten.
    const bool entering = stance == kBattleStance && m_dwRemoteStance != kBattleStance;
    const bool leaving = stance != kBattleStance && m_dwRemoteStance == kBattleStance;
    m_dwRemoteStance = stance;
    SetStanceState(stance == kBattleStance ? 1 : 0);
    if (!playMotion) return;
    if (entering) {
        SetMotion(kMotionStanceEnter, false);
        StopMoving();
    } else if (leaving) {
        SetMotion(kMotionStanceLeave, false);
    }
}

void CPlayer::EnterMoveState(int index, bool secondVariant) {
    m_iMoveStateIndex = index;
    SetStatus(ST_STATUS_1024);
    SetMotion(secondVariant ? kMotionMoveStateSecond : MOTION_EVADE, false);
}

void CPlayer::EnterMoveStateB(int index) {
    m_iMoveStateIndex = index;
    SetStatus(ST_STATUS_1024);
    SetMotion(kMotionMoveStateB, false);
}

void CPlayer::EndDash(int motion) {
    ClearStatus(ST_DASH | ST_TURN_LOCK);
    SetDashing(false);
    SetMotion(motion, false);
}

void CPlayer::StartLoopMotion(const int (&keys)[4]) { PlayLoopMotionByIndex(keys[0], keys[1], keys[2], keys[3]); }

// Keeps the id and raw value even if TakeTransport returns early; LeaveTransport zeroes both. A
// value of 2500 starts the ride 2.5 seconds into the path.
void CPlayer::BoardTransport(std::uint16_t transportId, std::uint32_t value) {
    m_wBoardedTransport = transportId;
    m_dwBoardedValue = value;
    // The server's value is the time already travelled, in milliseconds.
    TakeTransport(transportId, static_cast<float>(value) / 1000.0f);
}
