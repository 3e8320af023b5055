// The mover's scene change, stance rule, hit-effect row, the sound-effect
// handler's life, debug direction lines, screen markers, event-object
// collision, the upper-body timer, the late think timers, pitch reset and
// the position and range queries.
#include <algorithm>
#include <cmath>

#include "Combat/CMoverEffectHandler_cl.h"
#include "Combat/MeshAttachmentManager.h"
#include "Engine/VisCollisionToolkit.h"
#include "Engine/VisGame.h"
#include "Engine/VisMeshBuffer.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "GamePlugin/VScopeVisualizer.h"
#include "Physics/vHavokAiModule.h"
#include "Scene/SceneManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/VScaleformValue.h"

namespace {

constexpr float kLookAtCapsuleShare = 0.7f;
constexpr int kSkillEndMotion = 26;

// Colours of the debug direction lines.
constexpr std::uint32_t kLineMoveTarget = 0xFF00FF00u;
constexpr std::uint32_t kLinePath = 0xFF00FFFFu;
constexpr std::uint32_t kLineSecondTarget = 0xFFFFFF00u;
constexpr std::uint32_t kLineForward = 0xFFFF0000u;
constexpr std::uint32_t kLineRight = 0xFF0000FFu;
constexpr float kDebugLineWidth = 3.0f;
constexpr float kDirectionLineLength = 300.0f;

// True when the segment from a to b touches the box.
bool SegmentHitsBox(const VEventBox& box, const hkvVec3& a, const hkvVec3& b) {
    // The box is centred on its position, so half the size reaches out each way: a size of 200 at
    // x 1000 spans 900 to 1100.
    const hkvVec3 half = box.GetSize() * 0.5f;
    const hkvAlignedBBox bounds(box.GetPos() - half, box.GetPos() + half);
    float t = 0.0f;
    // The hit fraction t is dropped; callers only need to know whether the way from a to b touched
    // the box.
    return VisCollisionToolkit_cl::SegmentEntersBox(a, b - a, bounds, t);
}

}  // namespace

// ===== Scene change and stance ================================================

void CMoverEx::SceneChanged() {
    // A zero vector clears the landing place, so no position from the old scene carries over.
    SetLandedPos(hkvVec3());
    MoveingValueClear();
    SetMovingJump(false);
    // The meshes attached under the mover, keyed and by handle, are
    // forgotten (the old scene took their entities).
    MeshAttachmentManager::GetInstance().DetachByKey(this, false);
    MeshAttachmentManager::GetInstance().DetachAllHandleMeshes(this, false);
    DestroyAllSummons();
    // Only a skill that is still charging is ended here; a current skill without charge time left
    // passes through this step untouched.
    if (GetCurSkillRow() != 0 && GetChargeTime() > 0.0f) EndSkillCharge(true);
    m_fEventObjectTime = 0.0f;
    m_uEventObjectId = 0;
    CMover::SceneChanged();
    ForgetPitchAnimation();
    m_iHitMeshHandle = -1;
    m_iBuffMotion = -1;
}

// Any non-zero argument counts as 1, and a repeated call with the same stance returns before it
// can end a skill.
void MoverExBase::SetStanceState(int battle) {
    const std::uint8_t on = battle ? 1 : 0;
    if (on == m_byBattleStance) return;
    m_byBattleStance = on;
    // A held skill ends when the stance turns the way its phase waits for.
    const int phase = GetSkillPhase();
    // Turning the stance on ends phases 0 and 2, turning it off ends phases 1 and 2. Phase 3
    // survives both.
    if (GetCurSkillRow() != 0 && ((on && (phase == 0 || phase == 2)) || (!on && (phase == 1 || phase == 2))))
        ClearMotion();
}

// Looks the row up on first use and keeps it. A failed lookup leaves the pointer null, so the next
// call searches again.
bool CMoverEx::GetHitVFXRow() {
    if (!m_pHitVFXRow) m_pHitVFXRow = CTableManager::FindHitVFX(GetHitVFXID());
    return m_pHitVFXRow != nullptr;
}

// An id without a row leaves the current one in place. After a switch GetHitVFXRow returns the
// switched row and no longer asks for GetHitVFXID.
void CMoverEx::SwitchHitVFXRow(int id) {
    if (m_pHitVFXRow && m_pHitVFXRow->key == id) return;
    if (const TB_HITVFX* row = CTableManager::FindHitVFX(id)) m_pHitVFXRow = row;
}

// ===== Debug drawing and screen markers ======================================

void CMoverEx::DrawDebugLine(const hkvVec3& from, const hkvVec3& to, std::uint32_t colour) {
    VisGame_cl::DrawDebugLine(from, to, colour, kDebugLineWidth);
}

void CMoverEx::DebugDrawDirections() {
    // The line groups are drawn at different heights, 50, 30, 20 and 10 above the mover, so that
    // they don't cover one another.
    const hkvVec3 position = GetPosition();
    const auto raised = [](hkvVec3 p, float dz) {
        p.z += dz;
        return p;
    };
    const hkvVec2& target = GetMoveTarget();
    if (IsPlanarVectorNonZero(hkvVec3(GetMoveVector().x, GetMoveVector().y, 0.0f)))
        DrawDebugLine(raised(position, 50.0f), hkvVec3(target.x, target.y, position.z + 50.0f), kLineMoveTarget);
    // The path still to walk, point after point.
    hkvVec3 from(target.x, target.y, position.z + 50.0f);
    // The chain begins at the move target, not at the mover, and is drawn even when the move
    // vector is zero.
    for (int i = 0; i < GetWaypointCount(); ++i) {
        const hkvVec2 point = GetWaypoint(i);
        const hkvVec3 to(point.x, point.y, position.z + 50.0f);
        DrawDebugLine(from, to, kLinePath);
        from = to;
    }
    const hkvVec3& second = ExpectedPosition();
    if (!second.isZero()) DrawDebugLine(raised(position, 30.0f), raised(second, 30.0f), kLineSecondTarget);
    const hkvVec3 forward = TransformDirectionByYaw();
    // The forward direction turned by a quarter in the ground plane: (1, 0) becomes (0, 1).
    const hkvVec3 right(-forward.y, forward.x, 0.0f);
    DrawDebugLine(raised(position, 20.0f), raised(position + forward * kDirectionLineLength, 20.0f), kLineForward);
    DrawDebugLine(raised(position, 10.0f), raised(position + right * kDirectionLineLength, 10.0f), kLineRight);
}

bool MoverExBase::ProjectToScreen(const hkvVec3& point, float& x, float& y) const {
    const VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    float depth = 0.0f;
    // Without a main render context the result is false and x and y stay as the caller set them,
    // so they must not be used then.
    return context && context->Project2D(point, x, y, depth);
}

void CMoverEx::CallHudTargetingPosition(const char* function, std::uint32_t id, float x, float y) {
    // The numbers go to the panel as doubles, which hold any 32-bit id exactly. Without a panel
    // the call does nothing.
    if (VSmartPtr<VScaleformValue> panel = GetInGamePanelValue())
        panel->Invoke(function, {Scaleform::GFx::Value(static_cast<double>(id)), Scaleform::GFx::Value(static_cast<double>(x)),
                                 Scaleform::GFx::Value(static_cast<double>(y))});
}

void CMoverEx::UpdateScreenMarkers() {
    if (!m_bTargetingMarker && !m_bAutoTargetingMarker) return;
    hkvVec3 point;
    // Without that bone the marker goes to the middle of the capsule, half its height above the
    // mover's position.
    if (!GetBoneWorldSpaceTransformation2("Fx_Middle", point)) {
        point = GetPosition();
        point.z += GetHavokCapsuleHeight() * 0.5f;
    }
    float x = 0.0f, y = 0.0f;
    if (!ProjectToScreen(point, x, y)) return;
    if (m_bTargetingMarker) CallHudTargetingPosition("SetPosTargeting", GetID(), x, y);
    if (m_bAutoTargetingMarker) CallHudTargetingPosition("SetMonsterAutoTargetingPosition", GetID(), x, y);
}

// ===== Event-object collision ================================================

void CMoverEx::UpdateEventObjectCollision() {
    // Until the mover is positioned neither the boxes nor the last tested position are touched.
    if (!HasLocationFlag(FLAG_POSITIONED)) return;
    const hkvVec3 current = GetPosition();
    // While the scene manager pauses the tests only the position follows.
    if ((VGamePlugInSceneManager::GetInstance().GetState() & VGamePlugInSceneManager::kStateEventTestsPaused) != 0) {
        // Keeping up with the mover here means the first test after the pause starts from its
        // present place, not with one long segment across everything passed meanwhile.
        m_vEventTestPos = current;
        return;
    }
    _ForgetReplacedEventBoxes();
    std::vector<VEventBox*> entered;
    for (VEventBox* box : m_EventBoxes) {
        // Bit 2 takes a box out of the test altogether, and its bit 1 stays as it was. Bit 1
        // records on the box itself that the mover is in it.
        if (!box || (box->GetState() & 2u) != 0) continue;
        // Testing the whole way since the last frame, not just the end point, also catches a thin
        // box that a fast mover crosses within one frame. Its exit is reported on a later frame,
        // once the segment no longer touches it.
        if (SegmentHitsBox(*box, m_vEventTestPos, current)) {
            if ((box->GetState() & 1u) == 0) entered.push_back(box);
        } else if ((box->GetState() & 1u) != 0) {
            box->SetState(box->GetState() & ~1u);
            OnEventObjectCollided(*box, false);
        }
    }
    // Entries wait until the loop is done, so exits come first: going from box A to box B in one
    // frame reports leaving A, then entering B. The bit is set before the call, so the handler
    // sees the new state.
    for (VEventBox* box : entered) {
        box->SetState(box->GetState() | 1u);
        OnEventObjectCollided(*box, true);
    }
    m_vEventTestPos = current;
}

// ===== Upper body, timers and buff texts ======================================

void CMoverEx::UpdateUpperBodyTimer(float dt) {
    // Taken before any blending, so the phase check at the end compares the animation that has
    // just run out. A negative key means there is nothing to time.
    const int key = GetUpperBodyBlendKey();
    if (key < 0) return;
    SetUpperBodyRemaining(GetUpperBodyRemaining() - dt);
    if (GetUpperBodyRemaining() > 0.0f) return;
    SetUpperBodyRemaining(0.0f);
    const int next = GetQueuedUpperBodyAnimation();
    // In phase 3 a queued animation does not follow on; the current one blends out as if nothing
    // were queued.
    if (next >= 0 && GetSkillPhase() != 3) {
        // This reads the step time before it is zeroed below, so the order matters: a step time
        // still above zero suppresses the follow-up call.
        if (IsMyPlayer() && m_Skill.nextStepTime <= 0.0f) OnUpperBodyFollowUp();
        // Emptying the queue before the blend-in makes each queued animation play once.
        SetQueuedUpperBodyAnimation(-1);
        BlendInUpperBodyAnimation(m_Skill.holdTime, next, 1, GetAttackSpeedFactor(), 0.0f);
        m_Skill.nextStepTime = 0.0f;
        return;
    }
    BlendOutUpperBodyAnimation();
    m_Skill.nextStepTime = 0.0f;
    // The phases of the running skill follow one another; anything else ends.
    if (GetCurSkillRow() != 0)
        for (int phase = 0; phase < 4; ++phase)
            if (FindSkillAnimation(phase) == key) return;
    ClearMotion();
}

void CMoverEx::UpdateCoreTimers(float dt) {
    if (GetUpperDamageAnimationTime() > 0.0f) {
        // The timer runs at animation speed: at speed 2, one second is used up in half a second.
        // The outer check keeps the clear from running again on later frames.
        SetUpperDamageAnimationTime(GetUpperDamageAnimationTime() - dt * GetAnimSpeed());
        if (GetUpperDamageAnimationTime() <= 0.0f) UpperDamageAnimationClear();
    }
}

void CMoverEx::StartSummonTimer(int which, float seconds) {
    // An index outside the array is ignored. Starting a running timer replaces its time, and a
    // value of zero or less stops it without OnSummonTimerEnd being called.
    if (which < 0 || which >= static_cast<int>(std::size(m_fSummonTimers))) return;
    m_fSummonTimers[which] = seconds;
}

float CMoverEx::GetSummonTimer(int which) const {
    return which >= 0 && which < static_cast<int>(std::size(m_fSummonTimers)) ? m_fSummonTimers[which] : 0.0f;
}

void CMoverEx::UpdateLateTimers(float dt) {
    if (m_fPlainTimer > 0.0f) m_fPlainTimer = std::max(0.0f, m_fPlainTimer - dt);
    // Both flags share one timer, so they are cleared together and lead to a single motion.
    if (m_bSkillEndFlags[0] || m_bSkillEndFlags[1]) {
        m_fSkillEndTimer -= dt;
        if (m_fSkillEndTimer <= 0.0f) {
            m_fSkillEndTimer = 0.0f;
            m_bSkillEndFlags[0] = m_bSkillEndFlags[1] = false;
            SetMotion(kSkillEndMotion, true, 1);
        }
    }
    for (int which = 0; which < static_cast<int>(std::size(m_fSummonTimers)); ++which) {
        if (m_fSummonTimers[which] <= 0.0f) continue;
        m_fSummonTimers[which] -= dt;
        if (m_fSummonTimers[which] > 0.0f) continue;
        // Set to zero before the call, so a handler that starts the same timer again keeps its new
        // time; it then counts down from the next update.
        m_fSummonTimers[which] = 0.0f;
        OnSummonTimerEnd(which);
    }
}

// ===== Pitch, positions and ranges ===========================================

void CMoverEx::ResetPitchBlend(float) {
    // The argument is ignored. The target weight always goes to zero, but the applied weight is
    // updated only if it isn't zero already.
    m_fPitchWeightTarget = 0.0f;
    if (GetPitchBlendWeightApplied() != 0.0f) UpdatePitchBlendWeight(0.0f);
    RestoreLookatArmRotation(0.0f);
}

// Without a target the result is false and out is left alone. Kind 2 looks at 70 percent of the
// target's capsule height, 126 above its position for a height of 180; other kinds take this
// mover's own height, which keeps the look level.
bool MoverExBase::GetLookAtTargetPosition(hkvVec3& out) const {
    const CMoverEx* target = g_pObjectMng ? g_pObjectMng->GetMoverObject(GetTargetID()) : nullptr;
    if (!target) return false;
    out = target->GetPosition();
    if (m_iLookAtKind == 2)
        out.z += kLookAtCapsuleShare * target->GetHavokCapsuleHeight();
    else
        out.z = GetPosition().z;
    return true;
}

float MoverExBase::GetTopHeight() const { return GetPosition().z + GetCollisionHeight(); }

bool MoverExBase::GetNavMeshHeight(hkvVec3& position, float range) {
    vHavokAiModule* module = vHavokAiModule::GetInstance();
    // Without the navigation module the result is false and position is unchanged.
    return module && module->GetHeight(position, range);
}

bool CMoverEx::IsTargetInSkillRange(const CMoverEx* target) const {
    if (!target || !IsStatus(ST_ACTION) || GetCurSkillRow() == 0) return false;
    const TB_SKILL* row = CTableManager::FindSkill(static_cast<std::uint32_t>(GetCurSkillRow()));
    if (!row) return false;
    // Both limits are read as unsigned 16-bit values, so a stored -1 counts as 65535 and not as a
    // negative distance.
    const int low = static_cast<std::uint16_t>(row->rangeMin);
    const int high = static_cast<std::uint16_t>(row->rangeMax);
    // Two zero limits mean no range at all, and the facing test further down is skipped as well.
    if (low == 0 && high == 0) return true;
    const hkvVec3 offset = target->GetPosition() - GetPosition();
    // The length includes the height difference and loses its fraction: 300.9 becomes 300 and
    // still passes an upper limit of 300.
    const int distance = static_cast<int>(offset.getLength());
    if (distance < low || distance > high) return false;
    const int angle = static_cast<std::uint8_t>(row->facingTolerance);
    // Angles of 0 and of 180 or more switch the facing test off, so distance alone decides.
    if (angle < 1 || angle > 179) return true;
    const int off = static_cast<int>(WrapAngle(GetYawFromVector(offset.x, offset.y) - GetYaw()));
    return std::abs(off) >= angle;
}

void CMoverEx::SyncItemAnimation(CItem* item) const {
    const VAnimationEntity_cl& anim = GetAnimEntity();
    if (!item || !anim.IsPlaying()) return;
    // The item is matched by animation name, not by sequence number, so it plays its own animation
    // of that name. Nothing is sent while the mover plays none.
    const std::string& name = anim.GetAnimName(anim.GetSequenceKey());
    if (name.empty()) return;
    item->PlayAnimation(name.c_str());
}

// ===== The local player's place of last resort ================================

hkvVec3 CMyPlayer::GetLocationFallback() const {
    // A zero vector counts as no server position yet; the player's current position then stands in
    // for it.
    return m_vLastServerPosition.isZero() ? GetPosition() : m_vLastServerPosition;
}
