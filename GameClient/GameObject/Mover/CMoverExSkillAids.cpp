// Skill-linked queries and aids of the mover that the local player's skills
// read: cross-hair type and camera flags of a row, the aimed skill type, the
// position sync of skill moves and the skill camera zoom.
#include <cmath>
#include <cstring>
#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Engine/VAnimationEntity.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GameObject/Mover/CMoverEx.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"

namespace {

constexpr int kAimedSkillType = 4;
// SyncSkillMoveIfFar sends nothing up to and including this distance from the recorded start.
constexpr float kSkillMoveSyncDistance = 100.0f;
constexpr int kFollowCameraModifier = 1;

// Gives null without a main camera, and also when the modifier in this slot is of another class,
// so a caller must test the result before using it.
CameraLookAtInputModifier* FollowCamera() {
    if (!g_spMainCamera) return nullptr;
    return dynamic_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(kFollowCameraModifier));
}

}  // namespace

// A transformation of override kind 2 replaces the skill type and the
// cross-hair type, one of kind 3 the camera flags.
int CMoverEx::GetSkillCrossHairType(const TB_SKILL* row) const {
    if (!row) return 0;
    // The row is tested first, so a missing row gives 0 even while a transformation is active.
    if (m_bTransform && m_Transform.overrideKind == 2) return m_Transform.overrideValue;
    return row->facingTolerance;
}

int CMoverEx::GetSkillCameraFlags(const TB_SKILL* row) const {
    if (!row) return 0;
    // StartSkill reads the same override kind for the bit that lets the mover turn freely during a
    // skill, so one override value serves both places.
    if (m_bTransform && m_Transform.overrideKind == 3) return m_Transform.overrideValue;
    return row->turnMode;
}

int CMoverEx::IsSkillType4Active() const {
    const int skillId = GetCurSkillTableIdx();
    // EndSkill writes index 0, which is how an ended skill reads as not aimed here.
    if (skillId == 0) return 0;
    return GetSkillType(CTableManager::FindSkill(static_cast<std::uint32_t>(skillId))) == kAimedSkillType ? 1 : 0;
}

void MoverExBase::RecordSkillStartPosition() {
    // When a condition fails the earlier position stays in place, and SyncSkillMoveIfFar goes on
    // measuring from it.
    if (!IsMyPlayer() || !IsStatus(ST_ACTION) || GetSkillPhase() != 1) return;
    m_vSkillStartPosition = GetPosition();
}

bool MoverExBase::SyncSkillMoveIfFar(int phase) {
    if (!IsMyPlayer() || phase != 1) return false;
    const hkvVec3 offset = GetPosition() - m_vSkillStartPosition;
    // From a start at (0, 0, 0), a mover at (60, 80, 0) is exactly 100 away and sends nothing,
    // while one at (60, 90, 0) is about 108 away and sends. The start is not moved here, so a
    // later call measures from the same point.
    if (offset.getLength() <= kSkillMoveSyncDistance) return false;
    return CPacketParser::GetInstance().GetSocket().SendMyPositionSync(Self());
}

// A non-zero amount starts a zoom and zero ends it; the result tells whether the request was
// taken, and a refused one changes nothing.
bool CMoverEx::SetCameraZoom(float amount, float seconds) {
    CameraLookAtInputModifier* follow = FollowCamera();
    if (!follow) return false;
    if (amount != 0.0f) {
        // Refusing while a change runs or a zoom is active keeps zooms from stacking. The target
        // is relative to the base view: base 60 with amount -10 aims at 50.
        if (follow->IsFovChanging() || m_bZoomActive) return false;
        m_bZoomActive = true;
        follow->StartFovChange(follow->GetBaseFov() + amount, seconds);
        return true;
    }
    // The end of a zoom is refused too while the view is still changing. The zoom then stays
    // marked active, so the caller has to ask again later.
    if (follow->IsFovChanging() || !m_bZoomActive) return false;
    m_bZoomActive = false;
    follow->RestoreFov();
    return true;
}

// ---- Timeline queries and the ExtraInput windows ----------------------------

namespace {

constexpr int kExtraInputKind = 2;
constexpr int kAttackJudgmentKind = 3;

const AnimationTriggerDetectorComponent* TriggerDetectorOf(const MoverExBase& mover) {
    return static_cast<const AnimationTriggerDetectorComponent*>(
        mover.GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)));
}

const VAnimationInfo* ActionOf(const MoverExBase& mover, const char* name) {
    // Null, empty and one-character names give no action; "0", which StartSkill reads as an absent
    // phase action, falls under this.
    return name && std::strlen(name) > 1 ? mover.GetActionDesc(name) : nullptr;
}

// Walks the unfiltered ExtraInput windows of the action that hold t;
// `pastPoint` also asks for the window's earliest input time.
bool ExtraInputAt(const MoverExBase& mover, const char* name, float t, bool pastPoint) {
    const VAnimationInfo* action = ActionOf(mover, name);
    const AnimationTriggerDetectorComponent* triggers = TriggerDetectorOf(mover);
    // A NaN time would fail both comparisons in the loop and so count as inside the first window,
    // hence the finite test.
    if (!action || !triggers || !std::isfinite(t)) return false;
    for (int i = 0;; ++i) {
        const ActionTrigger* trigger = triggers->GetFilteredEvent(kExtraInputKind, i, action);
        if (!trigger) return false;
        // Both ends belong to the window: one from 0.4 to 0.9 holds 0.4 and 0.9 themselves.
        if (t < trigger->m_fStartTime || t > trigger->m_fEndTime) continue;
        if (!pastPoint) return true;
        const auto* window = TriggerAs<ExtraInputTrigger>(trigger);
        // The input time is on the same scale as t, not counted from the window's start. With a
        // window from 0.4 to 0.9 and value1 0.6, t = 0.5 is turned down and 0.6 accepted. After a
        // refusal the walk goes on, as a later window may overlap.
        if (!window || t >= window->value1) return true;
    }
}

// The running animation's name (empty without one).
std::string RunningActionName(const MoverExBase& mover) {
    const VAnimationSet* set = mover.GetAnimEntity().GetAnimationSet();
    const VAnimationInfo* playing = set && mover.GetCurAnimKey() >= 0 ? set->GetInfo(mover.GetCurAnimKey()) : nullptr;
    return playing ? playing->name : std::string();
}

}  // namespace

ActionTrigger* MoverExBase::GetActionTrigger(int kind, const char* actionName, int index) const {
    // Works from the action alone and needs no detector component on the mover, unlike
    // GetFirstExtraInputTrigger.
    return AnimationTriggerDetectorComponent::RetrieveEvent(kind, index, ActionOf(*this, actionName));
}

AttackJudgmentTrigger* MoverExBase::GetAttackJudgmentTrigger(const char* actionName, int index) const {
    return TriggerAs<AttackJudgmentTrigger>(GetActionTrigger(kAttackJudgmentKind, actionName, index));
}

ActionTrigger* MoverExBase::GetFirstExtraInputTrigger(const char* actionName) const {
    const VAnimationInfo* action = ActionOf(*this, actionName);
    const AnimationTriggerDetectorComponent* triggers = TriggerDetectorOf(*this);
    // StartSkill takes this trigger's value2 as the time at which a repeated animation resumes.
    return action && triggers ? triggers->GetFilteredEvent(kExtraInputKind, 0, action) : nullptr;
}

bool MoverExBase::IsInputWindowOpen(const char* actionName, float t) const {
    return ExtraInputAt(*this, actionName, t, false);
}

bool MoverExBase::IsDelayedInputWindowOpen(const char* actionName, float t) const {
    return ExtraInputAt(*this, actionName, t, true);
}

bool MoverExBase::HasDelayedInput(const char* actionName) const {
    const VAnimationInfo* action = ActionOf(*this, actionName);
    if (!action) return false;
    for (int i = 0;; ++i) {
        // Asks about the action as a whole, at no particular time, and reads the events without
        // the detector's filtering that ExtraInputAt uses.
        const auto* window = TriggerAs<ExtraInputTrigger>(
            AnimationTriggerDetectorComponent::RetrieveEvent(kExtraInputKind, i, action));
        if (!window) return false;
        if (window->value1 > 0.0f) return true;
    }
}

// The name is a temporary string that lives until the call returns, so its pointer must not be
// kept beyond it.
bool MoverExBase::IsInExtraInputWindow(float t) const { return IsInputWindowOpen(RunningActionName(*this).c_str(), t); }

bool MoverExBase::IsPastExtraInputPoint(float t) const {
    return IsDelayedInputWindowOpen(RunningActionName(*this).c_str(), t);
}
