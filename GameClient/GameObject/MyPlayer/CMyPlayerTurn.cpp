// The local player's turn of one frame: while a skill runs it faces the way
// the skill wants (the camera's look or its own direction), otherwise it
// turns towards its wanted yaw at the mover's turn rate; then the pitch
// follows its target at a limited rate.
#include <cmath>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerLocal.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "Manager/COptionManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"

namespace {

using MyPlayerLocal::Control;

// The body's pitch moves at most this far a second.
constexpr float kPitchRate = 270.0f;
// The pitch blend is the target pitch over this many degrees.
constexpr float kPitchBlendRange = 40.0f;
// Skill facing sets the body this much short of the facing yaw.
constexpr float kSkillFacingOffset = 1.5f;
// Status bits that stop the facing (besides death).
constexpr std::uint32_t kNoFacingStatus = 0xF000000u;
constexpr std::uint32_t kStatusTurnOnlyPitch = 0x400u;
constexpr int kCameraFlagNoTurn = 0x10;
// The upper-body blend's inputs count from this index.
constexpr int kUpperInputBase = 100;

bool SameAngle(float a, float b) { return std::fabs(CMoverEx::WrapAngle(a - b)) < 0.001f; }

// Set by a frame's plain turn: the body levels out whatever pitch the player
// aims at (the pitch target itself still goes out with the movement).
bool s_bLevelBody = false;

}  // namespace

void MyPlayerCombat::UpdateTurn(float dt) {
    ExpireEventWindow();
    if (MyPlayerWorld().IsCutSceneUserLock()) return;
    s_bLevelBody = false;
    // The mover's own turn request towards its target object.
    TurnToTarget(dt);
    const TB_SKILL* row = CTableManager::FindSkill(static_cast<std::uint32_t>(GetCurSkillRow()));
    const int motion = GetCurMotion();
    if ((row && (GetSkillCameraFlags(row) & kCameraFlagNoTurn)) || IsStatus(kStatusTurnOnlyPitch) ||
        (motion >= 35 && motion <= 37)) {
        _UpdatePitch(dt);
        return;
    }
    const bool facing = !m_bSkillPrefabActive && !IsStatus(kNoFacingStatus) && !IsStatus(ST_DEAD) && !IsKnockDown();
    if (facing) {
        const CControlOption& control = Control();
        const bool cameraTurn = control.cameraMode != 0 && control.cameraLookAtToAttack == 0;
        const int facingByte = row ? row->cameraFacing : 0;
        const bool skillFacing =
            facingByte != 2 && ((!cameraTurn && IsStatus(ST_ACTION)) || (cameraTurn && facingByte == 1));
        if (skillFacing) {
            m_bActionUsedThisFrame = true;
            UpdateSkillFacing(0, nullptr, false);
            const float yaw = GetTargetYaw();
            if (!SameAngle(m_fDirectYaw, yaw)) {
                m_fDirectYaw = yaw;
                SetYaw(WrapAngle(yaw - kSkillFacingOffset));
                TurnSummonsWithOwner();
            }
        } else {
            if (m_bForcedMoveDir && g_spMainCamera) {
                if (auto* follow = dynamic_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(1)))
                    if (!follow->IsAligningYaw()) follow->StartYawAlignment();
            }
            // A yaw set by someone else this frame (a move, an immediate
            // turn) is where the turn continues from: never back.
            if (!SameAngle(m_fDirectYaw, GetYaw())) m_fDirectYaw = GetYaw();
            const float wanted = GetTargetYaw();
            if (!SameAngle(m_fDirectYaw, wanted)) {
                const float step = dt * GetTurnSpeed();
                m_fDirectYaw = RotateAngleTowards(m_fDirectYaw, wanted, step > 0.0f ? step : 0.0f);
                SetYaw(m_fDirectYaw);
            }
            s_bLevelBody = true;
        }
    }
    _UpdatePitch(dt);
    UpdateDominantParticleTrigger();
}

void MyPlayerCombat::UpdateDominantParticleTrigger() {
    if (!IsStatus(ST_ACTION)) {
        m_iDominantAnimIndex = 0;
        return;
    }
    const VAnimationEntity_cl& anim = GetAnimEntity();
    if (!anim.GetAnimationSet()) return;
    // The full body's blend while no upper-body animation plays, else the
    // upper body's.
    const bool upper = GetUpperBodyBlendKey() >= 0;
    const IVisAnimMixerNode_cl& mixer = upper ? anim.GetUpperMixer() : anim.GetLowerMixer();
    int best = 0;
    for (int i = 1; i < mixer.GetInputCount(); ++i)
        if (mixer.GetCurrentEaseValue(i) > mixer.GetCurrentEaseValue(best)) best = i;
    const int index = upper ? best + kUpperInputBase : best;
    if (index == m_iDominantAnimIndex && index != kUpperInputBase) return;
    m_iDominantAnimIndex = index;
    const std::string& baseName = anim.GetAnimName(anim.GetSequenceKey());
    const std::string& name = index == 0 ? baseName : anim.GetAnimName(mixer.GetInputAnimKey(best));
    if (!name.empty()) ChangeParticleTrigger(name.c_str(), baseName.c_str());
}

void MyPlayerCombat::_UpdatePitch(float dt) {
    // The body's pitch goal: the target pitch while the pitch switch is on
    // and the body is not levelling out, else level.
    const float goal = m_bPitchEnabled && !s_bLevelBody && std::isfinite(m_fTargetPitch) ? m_fTargetPitch : 0.0f;
    if (m_fCurrentPitch == goal) return;
    const float step = dt > 0.0f ? dt * kPitchRate : 0.0f;
    const float d = goal - m_fCurrentPitch;
    m_fCurrentPitch = std::fabs(d) <= step ? goal : m_fCurrentPitch + (d > 0.0f ? step : -step);
    SetPitch(m_fCurrentPitch);
    UpdatePitchBlendWeight(goal / kPitchBlendRange);
}
