// Movers moved together with another: carried in front of a charging pusher,
// held at a monster's bone, thrown toward a destination the server sends and
// released again. Links between movers are object IDs: either side may be
// gone by the next frame.
#include <algorithm>
#include <cmath>

#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Network/CPacketParser.h"
#include "Physics/VisPhysicsRaycast.h"
#include "Physics/vHavokCharacterController.h"

namespace CarryRules {

// Ray filter of the carry's wall test and the height it is cast at.
constexpr unsigned kCarryRayMask = 0xFFFFFF61u;
constexpr float kCarryRayHeight = 10.0f;
// Motions of the carry and the throw.
constexpr int kMotionFlyingCarried = 19;
constexpr int kMotionThrown = 19;
// The fall state a thrown mover is in.
constexpr int kFallStateThrown = 6;
// A thrown mover this near its destination (each ground axis) has arrived.
constexpr float kThrowArrival = 3.0f;
// The longest chain of holders released together.
constexpr int kMaxReleaseChain = 16;

CMoverEx* Find(std::uint32_t id) { return id != 0 && g_pObjectMng ? g_pObjectMng->GetMoverObject(id) : nullptr; }

// Locks (lock) or releases the local player's input for the hold; the owner
// keeps the hold's lock apart from others.
void LockHeldInput(CMoverEx& mover, bool lock, const void* owner) {
    if (!mover.IsMyPlayer()) return;
    if (auto* me = dynamic_cast<CMyPlayer*>(&mover)) me->SetUIInputLock(!lock, owner);
}

void SetControllerUpdatesOwner(CMoverEx& mover, bool on) {
    if (vHavokCharacterController* controller = mover.GetPhysicsControl()) controller->SetUpdateOwner(on);
}

}  // namespace CarryRules

// ---- Frame hooks ----

void CMoverEx::UpdateLinkedMover(float dt) {
    (void)dt;
    if (IsCarried()) FollowPusher();
    UpdateHold();
}

void CMoverEx::UpdatePushState(float dt) {
    (void)dt;
    if (IsChargeActive()) CheckChargeBlock();
}

// ---- Charges and carried movers ----

void CMoverEx::SetChargeParams(int active, float a, float b, float c, float offsetX, float offsetY, float offsetZ,
                               int blockRank) {
    m_bChargeActive = active;
    m_fChargeParam[0] = a;
    if ((active & 0xFF) == 0) return;
    m_fChargeParam[1] = b;
    m_fChargeParam[2] = c;
    m_vChargeCarryOffset.set(offsetX, offsetY, offsetZ);
    m_nChargeBlockRank = blockRank;
}

bool CMoverEx::CheckChargeBlock() {
    if (!g_pObjectMng) return false;
    std::vector<CMoverEx*> others;
    for (CMoverEx* monster : g_pObjectMng->GetMonsters()) others.push_back(monster);
    for (CMoverEx* player : g_pObjectMng->GetPlayers()) others.push_back(player);
    for (CMoverEx* other : others) {
        if (!other || other == this) continue;
        const CMoverEx* pusher = other->GetCarryingPusher();
        if (pusher && !pusher->IsStatus(ST_DEAD)) continue;
        if (other->IsStatus(ST_DEAD) || other->IsHitDown()) continue;
        if (IsCollision(other, 10.0f) == 0.0f) continue;
        if (CheckReactionTarget(3, other, true) != 1) continue;
        if (other->GetWeightRank() < m_nChargeBlockRank && !other->IsFixedMoveType()) continue;
        SetMotionDeltaEnabled(false);
        ResetMotionDelta();
        OnChargeBlocked();
        return true;
    }
    return false;
}

CMoverEx* CMoverEx::GetCarryingPusher() const { return IsCarried() ? CarryRules::Find(m_dwCarrier) : nullptr; }

void CMoverEx::AttachToMover(CMoverEx* pusher, const hkvVec3& direction, float gap) {
    using namespace CarryRules;
    if (!pusher || pusher == this) {
        SetAttachedTo(kNoCarrier, hkvVec3(0, 0, 0));  // collision back unless dead
        m_vCarryDirection.setZero();
        m_fCarryGap = 0.0f;
        SendMoverMsg(0, 1.0f);
        SetMotionDeltaEnabled(true);
        return;
    }
    SetAttachedTo(pusher->GetID(), direction);
    hkvVec3 carry = direction;
    if (carry.isZero()) carry = GetPosition() - pusher->GetPosition();
    m_fCarryGap = gap != 0.0f ? gap : carry.getLength();
    const float length = carry.getLength();
    m_vCarryDirection = length > 0.0f ? carry * (1.0f / length) : hkvVec3(0, 0, 0);
    SendMoverMsg(1, 0.0f);
    StopMoving();
    ReleaseExtraMoving();
    ResetMotionDelta();
    SetMotionDeltaEnabled(false);
    SetCollisionEnable(false);
    if (!IsFlying())
        SetMotion(MOTION_STAND, true, 1);
    else if (GetCurMotion() != 20 && GetCurMotion() != 21)
        SetMotion(kMotionFlyingCarried, true, 1);
}

void CMoverEx::FollowPusher() {
    using namespace CarryRules;
    CMoverEx* pusher = GetCarryingPusher();
    if (!pusher) {
        // A pusher that is gone ends the carry: collision and the motion
        // delta come back rather than staying off.
        AttachToMover(nullptr, hkvVec3(0, 0, 0), 0.0f);
        return;
    }
    const hkvVec3 base = pusher->GetPosition();
    hkvVec3 target =
        base + m_vCarryDirection * (pusher->GetCollisionRadius() + GetCollisionRadius() + m_fCarryGap);
    const hkvVec3& offset = pusher->GetChargeCarryOffset();
    if (!offset.isZero()) {
        const float r = hkvMath::Deg2Rad(pusher->GetTargetYaw());
        const float c = std::cos(r), s = std::sin(r);
        target = base + hkvVec3(offset.x * c - offset.y * s, offset.x * s + offset.y * c, offset.z);
    }
    VisPhysicsRaycastAllResults_cl cast;
    cast.Reset();
    cast.vRayStart = GetPosition() + hkvVec3(0, 0, kCarryRayHeight);
    cast.vRayEnd = target + hkvVec3(0, 0, kCarryRayHeight);
    cast.iCollisionBitmask = kCarryRayMask;
    VisPhysicsRaycastWorld::Global().PerformRaycast(&cast);
    if (cast.iNumHits >= 1 && cast.iNumHits <= VisPhysicsRaycastAllResults_cl::kMaxHits) {
        AttachToMover(nullptr, hkvVec3(0, 0, 0), 0.0f);
        const hkvVec3 at = GetPosition();
        CPacketParser::GetInstance().GetSocket().SendPositionCorrection(GetID(), at.x, at.y, at.z);
        return;
    }
    SetPosition_ForLua(target);
}

// ---- Held and thrown movers ----

bool CMoverEx::StartHold(CMoverEx* monster, const void* judgment, const GrabBlock* grab) {
    using namespace CarryRules;
    if (m_nHoldState != HOLD_FREE || !monster || monster == this || !grab || GetSkeleton().GetBoneCount() == 0)
        return false;
    m_strHoldBone = grab->bone;
    m_nHoldState = HOLD_AT_BONE;
    m_vHoldOffset = grab->offset;
    m_qHoldRotation = ConvertEulerToQuaternion_Rad(hkvMath::Deg2Rad(grab->eulerDegrees.x),
                                                   hkvMath::Deg2Rad(grab->eulerDegrees.y),
                                                   hkvMath::Deg2Rad(grab->eulerDegrees.z));
    m_dwHolderId = monster->GetID();
    monster->m_nHoldState = HOLD_AT_BONE;
    monster->m_dwHeldPassengerId = GetID();
    m_mSavedRotation = GetRotationMatrix();
    m_pGrabTrigger = judgment;
    SetControllerUpdatesOwner(*this, false);
    StopMoving();
    if (!m_vHoldDestination.isZero()) SetHoldDestination(m_vHoldDestination);
    LockHeldInput(*this, true, &m_nHoldState);
    FadeOutSummons(true);
    return true;
}

void CMoverEx::SetHoldDestination(const hkvVec3& destination) {
    m_vHoldDestination = destination;
    const hkvVec3 position = GetPosition();
    m_vThrowStartOffset[0] = position.x - destination.x;
    m_vThrowStartOffset[1] = position.y - destination.y;
    // A grab that has not yet put the mover at the bone does so once now.
    if (m_pGrabTrigger) {
        m_pGrabTrigger = nullptr;
        FollowHolderBone();
    }
}

void CMoverEx::UpdateHold() {
    if (m_nHoldState != HOLD_FREE && IsStatus(ST_DEAD)) {
        DetachRide();
        return;
    }
    if (m_nHoldState == HOLD_AT_BONE)
        FollowHolderBone();
    else if (m_nHoldState == HOLD_THROWN)
        UpdateThrow(FrameTime());
}

void CMoverEx::FollowHolderBone() {
    if (m_nHoldState != HOLD_AT_BONE || m_dwHolderId == 0 || m_strHoldBone.empty()) return;
    CMoverEx* holder = CarryRules::Find(m_dwHolderId);
    if (!holder) {
        // A holder that is gone lets go; the mover would stay pinned (and a
        // local player locked) otherwise.
        DetachRide();
        return;
    }
    hkvVec3 bonePosition;
    hkvMat3 boneRotation;
    if (!holder->GetBoneWorldSpaceTransformation2(m_strHoldBone.c_str(), bonePosition, boneRotation, false)) return;
    const Quat bone = MatrixToQuat(boneRotation);
    SetPosition_ForLua(bonePosition + QuatRotate(bone, m_vHoldOffset));
    SetRotationMatrix(TransformToMatrix(QuatMultiply(bone, m_qHoldRotation)));
}

bool CMoverEx::StartThrow(const void* followUp, float seconds) {
    using namespace CarryRules;
    CMoverEx* holder = Find(m_dwHolderId);
    if (!holder || !(seconds > 0.0f) || !std::isfinite(seconds)) return false;
    m_pThrowTrigger = followUp;
    const hkvVec3 position = GetPosition();
    m_vThrowSpeed.set(std::fabs(m_vHoldDestination.x - position.x) / seconds,
                      std::fabs(m_vHoldDestination.y - position.y) / seconds,
                      std::fabs(m_vHoldDestination.z - position.z) / seconds);
    SetVerticalValue(0.0f);
    m_nHoldState = HOLD_THROWN;
    holder->m_nHoldState = HOLD_THROWN;
    if (!IsFixedMoveType()) SetControllerUpdatesOwner(*this, true);
    m_fJumpHeightDelta = 1.0f;
    SetRotationMatrix(m_mSavedRotation);
    m_nFallState = kFallStateThrown;
    SetMotion(kMotionThrown, true, 1);
    return true;
}

void CMoverEx::UpdateThrow(float dt) {
    using namespace CarryRules;
    if (m_nHoldState != HOLD_THROWN || m_vHoldDestination.isZero() || !(dt > 0.0f)) return;
    const hkvVec3 position = GetPosition();
    const float dx = position.x - m_vHoldDestination.x;
    const float dy = position.y - m_vHoldDestination.y;
    const bool near = std::fabs(dx) < kThrowArrival && std::fabs(dy) < kThrowArrival;
    const bool passed = dx * m_vThrowStartOffset[0] <= 0.0f && dy * m_vThrowStartOffset[1] <= 0.0f;
    if (near || passed) {
        StopMoving();
        return;
    }
    const hkvVec3 remaining = m_vHoldDestination - position;
    const float length = remaining.getLength();
    if (!(length > 0.0f)) return;
    const hkvVec3 unit = remaining * (1.0f / length);
    auto cut = [](float value, float limit) { return std::clamp(value, -std::fabs(limit), std::fabs(limit)); };
    const hkvVec3 step(cut(unit.x * m_vThrowSpeed.x * dt, remaining.x), cut(unit.y * m_vThrowSpeed.y * dt, remaining.y),
                       cut(unit.z * m_vThrowSpeed.z * dt, remaining.z));
    IncMotionDeltaWorldSpace(step);
}

void MoverExBase::DetachRide() {
    using namespace CarryRules;
    // A mover neither held nor holding has nothing to let go of.
    if (m_nHoldState == HOLD_FREE && m_dwHolderId == 0 && m_dwHeldPassengerId == 0) return;
    CMoverEx* mover = &Self();
    for (int link = 0; mover && link < kMaxReleaseChain; ++link) {
        CMoverEx& m = *mover;
        const std::uint32_t passengerId = m.m_dwHeldPassengerId;
        m.m_vHoldDestination.setZero();
        m.m_vThrowSpeed.setZero();
        m.m_vThrowStartOffset[0] = m.m_vThrowStartOffset[1] = 0.0f;
        m.m_pThrowTrigger = nullptr;
        m.m_fJumpHeightDelta = -0.1f;
        m.m_nHoldState = HOLD_FREE;
        m.m_strHoldBone.clear();
        if (!m.m_mSavedRotation.isZero(0.00001f)) m.SetRotationMatrix(m.m_mSavedRotation);
        LockHeldInput(m, false, &m.m_nHoldState);
        m.SetTargetPitch(0.0f);
        m.SetOrientation(m.GetOrientation().x, 0.0f, 0.0f);
        if (!m.IsFixedMoveType()) SetControllerUpdatesOwner(m, true);
        if (CMoverEx* holder = Find(m.m_dwHolderId)) {
            if (holder->m_dwHeldPassengerId == m.GetID()) {
                holder->m_nHoldState = HOLD_FREE;
                holder->m_dwHeldPassengerId = 0;
            }
        }
        m.m_dwHolderId = 0;
        m.m_dwHeldPassengerId = 0;
        // The passenger this mover held goes with it.
        CMoverEx* passenger = passengerId != m.GetID() ? Find(passengerId) : nullptr;
        if (passenger) {
            passenger->m_dwHolderId = 0;  // its holder is the mover just released
            passenger->SetMotion(MOTION_STAND, true, 1);
        }
        mover = passenger;
    }
}

// ---- Quaternions (x, y, z, w) ----

CMoverEx::Quat CMoverEx::QuatMultiply(const Quat& p, const Quat& q) {
    Quat r;
    r.x = p.w * q.x + q.w * p.x + (p.y * q.z - p.z * q.y);
    r.y = p.w * q.y + q.w * p.y + (p.z * q.x - p.x * q.z);
    r.z = p.w * q.z + q.w * p.z + (p.x * q.y - p.y * q.x);
    r.w = p.w * q.w - (p.x * q.x + p.y * q.y + p.z * q.z);
    return r;
}

hkvVec3 CMoverEx::QuatRotate(const Quat& q, const hkvVec3& v) {
    const float dot = q.x * v.x + q.y * v.y + q.z * v.z;
    const float w2 = q.w * q.w - 0.5f;
    const hkvVec3 cross(q.y * v.z - q.z * v.y, q.z * v.x - q.x * v.z, q.x * v.y - q.y * v.x);
    return hkvVec3(2.0f * (w2 * v.x + dot * q.x + q.w * cross.x), 2.0f * (w2 * v.y + dot * q.y + q.w * cross.y),
                   2.0f * (w2 * v.z + dot * q.z + q.w * cross.z));
}

hkvMat3 CMoverEx::TransformToMatrix(const Quat& q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    return hkvMat3(1 - 2 * y * y - 2 * z * z, 2 * x * y + 2 * w * z, 2 * x * z - 2 * w * y,   //
                   2 * x * y - 2 * w * z, 1 - 2 * x * x - 2 * z * z, 2 * y * z + 2 * w * x,   //
                   2 * x * z + 2 * w * y, 2 * y * z - 2 * w * x, 1 - 2 * x * x - 2 * y * y);
}

CMoverEx::Quat CMoverEx::MatrixToQuat(const hkvMat3& m) {
    // The inverse of TransformToMatrix (its rows as laid out there).
    auto e = [&m](int r, int c) { return m.getElement(r, c); };
    const float trace = e(0, 0) + e(1, 1) + e(2, 2);
    Quat q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;  // 4w
        q.w = 0.25f * s;
        q.x = (e(1, 2) - e(2, 1)) / s;
        q.y = (e(2, 0) - e(0, 2)) / s;
        q.z = (e(0, 1) - e(1, 0)) / s;
    } else if (e(0, 0) > e(1, 1) && e(0, 0) > e(2, 2)) {
        const float s = std::sqrt(1.0f + e(0, 0) - e(1, 1) - e(2, 2)) * 2.0f;  // 4x
        q.w = (e(1, 2) - e(2, 1)) / s;
        q.x = 0.25f * s;
        q.y = (e(0, 1) + e(1, 0)) / s;
        q.z = (e(0, 2) + e(2, 0)) / s;
    } else if (e(1, 1) > e(2, 2)) {
        const float s = std::sqrt(1.0f + e(1, 1) - e(0, 0) - e(2, 2)) * 2.0f;  // 4y
        q.w = (e(2, 0) - e(0, 2)) / s;
        q.x = (e(0, 1) + e(1, 0)) / s;
        q.y = 0.25f * s;
        q.z = (e(1, 2) + e(2, 1)) / s;
    } else {
        const float s = std::sqrt(1.0f + e(2, 2) - e(0, 0) - e(1, 1)) * 2.0f;  // 4z
        q.w = (e(0, 1) - e(1, 0)) / s;
        q.x = (e(0, 2) + e(2, 0)) / s;
        q.y = (e(1, 2) + e(2, 1)) / s;
        q.z = 0.25f * s;
    }
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) return Quat{};
    return q;
}

CMoverEx::Quat CMoverEx::ConvertEulerToQuaternion_Rad(float x, float y, float z) {
    // About x first, then y, then z.
    const Quat qx{std::sin(x * 0.5f), 0.0f, 0.0f, std::cos(x * 0.5f)};
    const Quat qy{0.0f, std::sin(y * 0.5f), 0.0f, std::cos(y * 0.5f)};
    const Quat qz{0.0f, 0.0f, std::sin(z * 0.5f), std::cos(z * 0.5f)};
    return QuatMultiply(qz, QuatMultiply(qy, qx));
}
