/*
 * Drives a mover's capsule, animation, steering and presentation state, largely by recording
 * values that per-frame calls then use. SetupPhysicsAndBound fixes the radius that IsCollision
 * later measures with. The key-based ChangeSequence starts a sequence and arms its timeline;
 * CheckAnimationEnd then advances it and fires the judgments it passes. Extra moves enter through
 * SetExtraMoving, which checks and times them, and ProcessExtraMoving turns them into motion
 * deltas until ReleaseExtraMoving zeroes the state. Move targets and waypoints are separate state,
 * and StopMoving clears just the target.
 */
#include "GamePlugin/CMover.h"

#include "Engine/EngineClock.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/ActionTimeline.h"

#include <cmath>
#include <cstdio>

#include "Engine/IVTimer.h"
#include "GamePlugin/AppearanceJournal.h"
#include "Engine/Vision.h"
#include "Physics/vHavokCharacterController.h"

V_IMPLEMENT_DYNCREATE(CMover, VisBaseEntity_cl, &GetEngineModule())

// Above the range the server hands out, below the scripts' counter.
std::uint32_t CMover::m_sCreateMonsterID = 4200000000u;
hkvMat3 CMover::m_matRotLeft;
hkvMat3 CMover::m_matRotRight;
hkvVec3 CMover::m_vMyPlayerPos;
hkvVec3 CMover::m_vGateOrPortalPos;

CMover::CMover() = default;
CMover::~CMover() = default;

void CMover::SetVisibleEquipItem(bool visible) {
    // Base parts count from 1 up to and including kBaseParts, while the player slots below count
    // from 0.
    for (int part = 1; part <= CEquipItem::kBaseParts; ++part)
        if (CItem* base = m_equip.GetBaseEquipItem(part)) base->ShowEntity(visible, 1);
    for (int slot = 0; slot < CEquipItem::kPlayerSlots; ++slot)
        if (CItem* item = m_equip.GetEquipItem(slot)) item->ShowEntity(visible, 1);
}

// The scaled sizes are stored first because the controller and the trace box are both built from
// them. Radius 30, height 180 and scale 1.5 give a capsule of 45 by 270 and a box from (-45, -45,
// 0) to (45, 45, 270), so the mover's origin lies at its feet.
void CMover::SetupPhysicsAndBound(float radius, float height, float scale) {
    if (GetPhysicsControl()) RemoveComponent(m_spPhysicsControl.GetPtr());
    m_fCollisionRadius = radius * scale;
    m_fCollisionHeight = height * scale;
    m_spPhysicsControl = new vHavokCharacterController(m_fCollisionRadius, m_fCollisionHeight);
    AddComponent(m_spPhysicsControl.GetPtr());
    // The bound: the capsule's box, which traces against the mover hit.
    SetCustomTraceBBox(hkvAlignedBBox(hkvVec3(-m_fCollisionRadius, -m_fCollisionRadius, 0.0f),
                                      hkvVec3(m_fCollisionRadius, m_fCollisionRadius, m_fCollisionHeight)));
}

vHavokCharacterController* CMover::GetPhysicsControl() const {
    vHavokCharacterController* controller = m_spPhysicsControl.GetPtr();
    if (!controller) return nullptr;
    // The entity's motion controller sits in its first lines, which every
    // frame reads anyway; only the controller's own attaching sets it, to
    // itself, and its detaching clears it, so a match means attached. A
    // mismatch (another controller attached later, or none) asks the
    // controller's owner, a line of the controller a frame needs not read.
    if (GetMotionController() == controller) return controller;
    // The pointer can outlive the attachment, so a controller that now belongs to another entity,
    // or to none, is answered with null.
    return controller->GetOwner() == this ? controller : nullptr;
}

void CMover::OnComponentsChanged() {
    m_pTriggerDetector = static_cast<AnimationTriggerDetectorComponent*>(
        GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)));
}

// Decided from the controller's own state; the mover's m_bOnGround flag is not consulted.
bool CMover::IsPhysicsControlStanding() const {
    const vHavokCharacterController* controller = GetPhysicsControl();
    return controller && controller->IsEnabled() && !controller->IsFlyState();
}

void CMover::ShowHitCollision(bool show) {
    m_bShowHitCollision = show;
    AppearanceJournal::Add("ShowHitCollision %u %d", static_cast<unsigned>(GetID()), show ? 1 : 0);
}

void CMover::ShowCapsuleRadius(bool show) {
    m_bShowCapsuleRadius = show;
    AppearanceJournal::Add("ShowCapsuleRadius %u %d", static_cast<unsigned>(GetID()), show ? 1 : 0);
}

// Height plays no part. Radii 40 and 30 with margin 10 at distance 65 overlap by 15; at distance
// 80 the result is 0.
float CMover::IsCollision(const CMover* other, float margin) const {
    if (!other) return 0.0f;
    const float overlap = m_fCollisionRadius + other->m_fCollisionRadius + margin -
                          GetPosition().getDistanceToXY(other->GetPosition());
    return overlap > 0.0f ? overlap : 0.0f;
}

void CMover::SetHitCylinder(float radius, float height) {
    m_bHitCylinder = true;
    m_fHitCylinderRadius = radius;
    m_fHitCylinderHeight = height;
}

// Volumes are appended without a duplicate check, so a bone may carry several, and their order is
// the order of registration.
void CMover::RegisterHitCollision(const char* boneName, float radius, int hitPart, const hkvVec3& offset) {
    m_HitCollisions.push_back({boneName ? boneName : "", radius, hitPart, offset});
}

void CMover::InitialObjectInfo(std::uint32_t id, std::uint32_t tableId, const char* name) {
    SetID(id);
    m_state.objectIndex = tableId;
    std::snprintf(m_state.tableIdText, sizeof(m_state.tableIdText), "%u", tableId);
    SetName(name);
}

void CMover::MoveingClientStop() {
    SetMoving(false);
    ClearMoveTarget();
}

// A point with no ground offset gives no direction, so the present facing stays. Otherwise the
// virtual two-float overload does the turn, which lets a derived mover's version take part.
void CMover::SetDirectionTo(const hkvVec3& point) {
    const hkvVec3 to = point - GetPosition();
    if (!to.isValid() || (to.x == 0.0f && to.y == 0.0f)) return;
    SetDirectionTo(point.x, point.y);
}

void CMover::ChangeSequence(int currentKey, int animKey, bool blend, bool restart) {
    (void)currentKey, (void)blend;
    const int before = m_AnimEntity.GetSequenceKey();
    m_AnimEntity.PlaySequence(animKey, restart);
    // The key is read back after PlaySequence: if it is not the requested one, nothing started and
    // the recorded name must stay. Asking for the key already playing without restart also ends
    // here, so its timeline is not armed twice.
    if (m_AnimEntity.GetSequenceKey() != animKey || (before == animKey && !restart)) return;
    // A sequence that starts: its name is the one that plays, and the
    // animation-trigger component arms its action's timeline.
    m_state.sequence = m_AnimEntity.GetAnimName(animKey);
    if (auto* triggers = static_cast<AnimationTriggerDetectorComponent*>(
            GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent))))
        triggers->ArmSequence(*this, m_state.sequence.c_str());
}

// The rate is handed over on each call, so a changed m_fAnimSpeed takes effect with the next
// advance.
bool CMover::CheckAnimationEnd(float frameTime) {
    m_AnimEntity.SetRate(m_fAnimSpeed);
    const int key = m_AnimEntity.GetSequenceKey();
    const float before = m_AnimEntity.GetSequenceTime();
    const bool ended = m_AnimEntity.Advance(frameTime);
    if (key >= 0 && key == m_AnimEntity.GetSequenceKey()) {
        // Judgments fire for the stretch of time just played. When the sequence wraps, the stretch
        // is split: with length 2.0, a step from 1.9 to 0.2 covers 1.9 to 2.0 here and 0 to 0.2 in
        // the next call.
        FireTimelineJudgments(*this, before, ended ? m_AnimEntity.GetSequenceLength() : m_AnimEntity.GetSequenceTime());
        if (ended) FireTimelineJudgments(*this, 0.0f, m_AnimEntity.GetSequenceTime());
    }
    return ended;
}

// Unlike ChangeSequence, this leaves the playing sequence and its recorded name alone. A missing
// trigger component, a negative key or an unknown key queues nothing and returns 0.
int CMover::ChangeActionTrigger(int animKey) {
    auto* triggers = static_cast<AnimationTriggerDetectorComponent*>(
        GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)));
    if (!triggers || animKey < 0 || !m_AnimEntity.HasSequence(animKey)) return 0;
    return triggers->ArmSequence(*this, m_AnimEntity.GetAnimName(animKey).c_str());
}

// A new blend replaces the one before it: the mixer is cleared, then input 0 takes the key at full
// weight. The remaining time starts at the whole length.
void CMover::BlendInUpperBodyAnimation(float length, int key, int flags, float speed, float blendTime) {
    (void)flags, (void)speed;
    m_iUpperBodyBlendKey = key;
    m_fUpperBodyBlendLength = length;
    m_fUpperBodyBlendTime = blendTime;
    m_fUpperBodyRemaining = length;
    m_fLastUpperBodyBlendStart = EngineClock::Now();
    m_AnimEntity.GetUpperMixer().Clear();
    m_AnimEntity.GetUpperMixer().SetInput(0, key, 1.0f);
}

// Negative times count as 0. The playback rate is written just when slow time ends; a positive
// time leaves it as it is, so the slowed rate has to be set separately.
void CMover::SetSlowTime(float time, float restoreRate) {
    m_fSlowTime = time > 0.0f ? time : 0.0f;
    if (m_fSlowTime == 0.0f) m_fAnimSpeed = restoreRate;
}

// The vector keeps the side the mover started from. From (100, 50) to (300, 50) it is (-200, 0);
// at x = 310 the current offset is 10, and the product -2000 shows the target was passed.
void CMover::SetMovePosition(float x, float y) {
    const hkvVec3 position = GetPosition();
    m_vMoveTarget.set(x, y);
    m_vMoveVector.set(position.x - x, position.y - y);
    m_vExpectedPos = position;
}

// A full list drops the point silently. Popped places are not reused one by one; room returns once
// the list has been walked to its end.
void CMover::AddWaypoint(float x, float y) {
    if (m_iWaypointNext == m_iWaypointCount) m_iWaypointNext = m_iWaypointCount = 0;
    if (m_iWaypointCount >= MAX_WAYPOINTS) return;
    m_Waypoints[m_iWaypointCount++].set(x, y);
}

// On false, `out` is left untouched. Taking the last point rewinds both indexes to 0.
bool CMover::PopWaypoint(hkvVec2& out) {
    if (!HasWaypoints()) return false;
    out = m_Waypoints[m_iWaypointNext++];
    if (m_iWaypointNext == m_iWaypointCount) m_iWaypointNext = m_iWaypointCount = 0;
    return true;
}

// Waypoints survive this call; MoveingValueClear drops them too, but leaves the moving flag as it
// is.
void CMover::StopMoving() {
    m_bMoving = false;
    ClearMoveTarget();
}

void CMover::MoveingValueClear() {
    ClearMoveTarget();
    ClearWaypoints();
}

// The controller is placed along with the entity so that the two positions agree.
void CMover::SetPosition_ForLua(const hkvVec3& position) {
    SetPosition(position);
    if (vHavokCharacterController* controller = GetPhysicsControl()) controller->SetPosition(position);
}

namespace {
// The speed of an extra move is given per millisecond.
constexpr float kExtraSpeedPerSecond = 1000.0f;
}  // namespace

void CMover::SetExtraMoving(float x, float y, float speed, std::uint8_t kind) {
    // Bad input does not just get refused: it also ends an extra move already under way.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(speed) || !(speed > 0.0f)) {
        ReleaseExtraMoving();
        return;
    }
    m_state.extraMoving.set(x, y, speed);
    m_state.extraKind = kind;
    const hkvVec3 position = GetPosition();
    // The time limit is the straight way at full speed: 500 units at speed 2 is 500 / 2000 = 0.25
    // seconds.
    m_state.extraTime = std::hypot(x - position.x, y - position.y) / (speed * kExtraSpeedPerSecond);
}

// Passing the sum through SetExtraMoving recomputes the time limit from the current position. A
// negative `speed` that brings the total to 0 or below ends the move.
void CMover::AddExtraMoving(float x, float y, float speed) {
    const hkvVec3 sum = m_state.extraMoving + hkvVec3(x, y, speed);
    SetExtraMoving(sum.x, sum.y, sum.z, m_state.extraKind);
}

void CMover::ProcessExtraMoving() {
    const float speed = m_state.extraMoving.z;
    if (!(speed > 0.0f)) return;
    const IVTimer* timer = Vision::GetTimer();
    const float dt = timer ? timer->GetTimeDifference() : 0.0f;
    // A frame without elapsed time changes nothing, so the time limit does not run down either.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    const hkvVec3 position = GetPosition();
    const float dx = m_state.extraMoving.x - position.x, dy = m_state.extraMoving.y - position.y;
    const float left = std::hypot(dx, dy);
    const float step = speed * kExtraSpeedPerSecond * dt;
    m_state.extraTime -= dt;
    if (left > 0.0f && std::isfinite(left)) {
        // The last step is shortened to land on the point. Speed 2 over 0.016 seconds is 32 units:
        // with 100 left the share is 0.32, with 20 left it is 1.
        const float share = step < left ? step / left : 1.0f;
        IncMotionDeltaWorldSpace(hkvVec3(dx * share, dy * share, 0.0f));
    }
    // Arrived, out of time (held back on the way), or nowhere to go.
    if (step >= left || m_state.extraTime <= 0.0f || !std::isfinite(left)) ReleaseExtraMoving();
}

// Records the name and loop value only; the animation entity is not touched and no timeline is
// armed.
void CMover::ChangeSequence(const char* name, int loop) {
    m_state.sequence = name ? name : "";
    m_state.sequenceLoop = loop;
}

// Negating y makes -y the zero direction: (1, 0) gives 90, (0, 1) gives 180 and (-1, 0) gives -90.
// A zero vector gives 0.
float CMover::GetYawFromVector(float x, float y) {
    if (x == 0.0f && y == 0.0f) return 0.0f;
    return hkvMath::Rad2Deg(std::atan2(x, -y));
}

void CMover::SetDirectionTo(float x, float y) {
    const hkvVec3 position = GetPosition();
    const hkvVec3& o = GetOrientation();
    // Only the yaw is replaced; the other two angles are passed back unchanged.
    SetOrientation(GetYawFromVector(x - position.x, y - position.y), o.y, o.z);
}

// --- Particle visibility and frame skip ----------------------------------------------

bool CMover::SetParticleVisible(int visible, int a, int b, int c) {
    // Must be worked out before the stored flags are overwritten. Non-zero values count as the
    // same state, so going from 1 to 2 stores the new value without a journal line.
    const bool changed = (m_Presentation.particles[0] != 0) != (visible != 0);
    m_Presentation.particles = {visible, a, b, c};
    ++m_Presentation.particleCalls;
    if (changed) AppearanceJournal::Add("SetParticleVisible %u %d %d %d %d", GetID(), visible, a, b, c);
    return changed;
}

void CMover::ForcedComponentParticleVisible(bool visible) {
    m_Presentation.forcedParticles = visible;
    AppearanceJournal::Add("ForcedComponentParticleVisible %u %d", GetID(), visible ? 1 : 0);
}

void CMover::SetFrameSkip(float skip) {
    // Counted before the early return, so repeated values raise the call count though they are not
    // journalled.
    ++m_Presentation.frameSkipCalls;
    if (m_Presentation.frameSkip == skip) return;
    m_Presentation.frameSkip = skip;
    AppearanceJournal::Add("SetFrameSkip %u %.2f", GetID(), static_cast<double>(skip));
}
