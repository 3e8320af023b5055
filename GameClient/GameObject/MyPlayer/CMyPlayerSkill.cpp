// The local player's skill start, end and cancel: the camera flags, the aim
// skills that take the mouse, the follow-up roll, and the hold-to-charge
// normal attack.
#include <cmath>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraEffectModifiers.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Camera/MaxCameraAnimationModifier.h"
#include "Combat/VDamageVisualizer.h"
#include "Engine/VAnimationEntity.h"
#include "GamePlugin/ActionTrigger.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerLocal.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "System/CKeyboardBuffer.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"
#include "Win32/CrtRandom.h"
#include "Win32/Window.h"

namespace {

using MyPlayerLocal::Keys;
using MyPlayerLocal::Control;

// Splits StartSkill into two paths: these types save and take over the camera orientation and
// mouse speed, the others only apply the camera flags of their row.
bool IsAimSkillType(int type) { return type == 4 || type == 11; }
// How long a skill's camera offset takes to reach, and the aim skills' offset.
constexpr float kSkillCameraBlend = 0.2f;
constexpr float kAimCameraOffset = 160.0f;
// The view-distance restore of a skill's end: back to the default distance.
constexpr int kSkillEndViewDistance = 3;

// The follow camera (modifier 1) of the main camera, when there is one.
constexpr int kFollowCameraModifier = 1;
// Null means either no main camera or a modifier 1 of another class, so callers must test the
// result.
CameraLookAtInputModifier* FollowCamera() {
    CLogicCamera_cl* camera = g_spMainCamera.GetPtr();
    return camera ? dynamic_cast<CameraLookAtInputModifier*>(camera->GetModifier(kFollowCameraModifier)) : nullptr;
}
// An aim skill turns the camera to look at the player's face from below.
constexpr float kAimCameraYawTurn = 180.0f;
constexpr float kAimCameraPitch = -10.0f;

// Windows takes this speed as the pointer argument's own value, not as an address, hence the cast.
// The setting holds for the whole desktop and not just the game, which is why it has to be given
// back. The last 0 keeps it out of the user's profile.
void SetSystemMouseSpeed(int speed) {
    SystemParametersInfoA(SPI_SETMOUSESPEED, 0, reinterpret_cast<void*>(static_cast<std::intptr_t>(speed)), 0);
}

// What each camera flag of a skill does at its start and at its end.
struct CameraFlagRule {
    // A single bit. A skill's flags are tested against each rule, so 5 applies the rules of 1 and
    // 4.
    int flag;
    void (*start)(CLogicCamera_cl&);
    void (*end)(CLogicCamera_cl&);
};
// Rules run in table order. Flag 2 has an empty end because its zoom is not undone here; EndSkill
// and CancelSkill restore the view distance themselves. Flags 4 and 8 share the same end, which
// enables both rotation arguments again.
constexpr CameraFlagRule kCameraFlagRules[] = {
    {1, [](CLogicCamera_cl& c) { c.SetEnableInput(false); }, [](CLogicCamera_cl& c) { c.SetEnableInput(true); }},
    {2, [](CLogicCamera_cl& c) { c.StartZoom(-135.0f, 0.0f, kSkillCameraBlend); }, [](CLogicCamera_cl&) {}},
    {4, [](CLogicCamera_cl& c) { c.SetEnableRotation(true, false); },
     [](CLogicCamera_cl& c) { c.SetEnableRotation(true, true); }},
    {8, [](CLogicCamera_cl& c) { c.SetEnableRotation(false, true); },
     [](CLogicCamera_cl& c) { c.SetEnableRotation(true, true); }},
    {16, [](CLogicCamera_cl&) {}, [](CLogicCamera_cl&) {}},  // no automatic turn: nothing to undo
};

// The camera modifiers a skill's end stops: the animation camera and the shake.
constexpr int kAnimationCameraModifier = 3;
constexpr int kShakeCameraModifier = 7;
constexpr std::uint8_t kCameraShakingTrigger = 0;

// A skill one of whose four phase animations shakes the camera stops the
// shake when it ends.
void StopSkillCameraShake(const MyPlayerCombat& player) {
    CMoverEx::SkillRowView row;
    // Works from the current skill row, so EndSkill and CancelSkill call it ahead of
    // CPlayer::EndSkill.
    if (!g_spMainCamera || player.GetCurSkillRow() == 0 || !player.LookupSkillRow(player.GetCurSkillRow(), row)) return;
    for (int phase = 0; phase < 4; ++phase) {
        const std::string name = player.FindSkillAnimationName(row, phase);
        // A name shorter than two characters counts as no animation, and that phase is skipped.
        const VAnimationInfo* action = name.size() < 2 ? nullptr : player.GetActionDesc(name.c_str());
        if (!action) continue;
        for (const ActionTrigger* trigger : action->triggers) {
            // A null entry closes the trigger list of this phase; the search goes on with the next
            // phase.
            if (!trigger) break;
            if (trigger->m_byKind != kCameraShakingTrigger) continue;
            if (auto* shake = dynamic_cast<CameraShake*>(g_spMainCamera->GetModifier(kShakeCameraModifier)))
                shake->StopShake();
            // One camera-shaking trigger is enough, as there is only one shake modifier to stop.
            return;
        }
    }
}

}  // namespace

// ===== Camera and mouse =====================================================

void MyPlayerCombat::_ApplyCameraFlags(int flags, bool start) {
    CLogicCamera_cl* camera = g_spMainCamera.GetPtr();
    if (!camera) return;
    for (const CameraFlagRule& rule : kCameraFlagRules)
        if (flags & rule.flag) (start ? rule.start : rule.end)(*camera);
}

void MyPlayerCombat::_RestoreMouseSpeed() {
    // The flag makes repeated calls harmless: the system setting is written once for each time an
    // aim skill lowered it, and a speed the user changes afterwards is not overwritten.
    if (s_bMouseSpeedRestored) return;
    SetSystemMouseSpeed(m_nSavedMouseSpeed);
    s_bMouseSpeedRestored = true;
}

// The camera and mouse as they were before the skill: its camera flags
// undone, an aim skill's camera orientation, input and mouse speed back.
void MyPlayerCombat::_UndoSkillCamera() {
    // Can be called with nothing to undo: the flags are then 0 and no rule matches. They are
    // zeroed below so that a second call does not run the end rules again.
    _ApplyCameraFlags(m_nSkillCameraFlags, false);
    if (m_bSkillCameraAnimation && g_spMainCamera)
        if (auto* animation =
                dynamic_cast<MaxCameraAnimationModifier*>(g_spMainCamera->GetModifier(kAnimationCameraModifier)))
            animation->Stop();
    m_bSkillCameraAnimation = false;
    m_nSkillCameraFlags = 0;
    // Everything below belongs to aim skills alone, whose saved orientation and distance would
    // otherwise be written over the camera the player has since moved.
    if (!m_bAimSkillActive) return;
    if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) {
        camera->SetOrientation(m_vSavedCameraOrientation);
        camera->SetEnableInput(true);
    }
    if (CameraLookAtInputModifier* follow = FollowCamera()) follow->SetCurrentDistance(m_fSavedCameraDistance);
    _RestoreMouseSpeed();
    // The floating combat texts show again (a scene of the aim skill that
    // was cut short hid them).
    g_DamageVisualizer.m_bHidden = false;
    m_bAimSkillActive = false;
}

// Gives the mouse speed back if the player goes away in the middle of an aim skill, since the
// system setting would outlast the object. The owner's fields must still be readable when the
// guard is destroyed.
MyPlayerCombat::MouseSpeedGuard::~MouseSpeedGuard() {
    if (owner && owner->m_bAimSkillActive) owner->_RestoreMouseSpeed();
}

// ===== Start, end, cancel ===================================================

void MyPlayerCombat::StartSkill(int skillId, int arg) {
    Record("StartSkill", skillId, arg);
    // Buffered input is dropped before any check, so it is gone even when the start is refused
    // below.
    if (g_pKeyboardBuffer) {
        g_pKeyboardBuffer->ClearPendingSkillInput();
        g_pKeyboardBuffer->ClearPendingActionInput();
    }
    // A victory motion plays to its end: no skill starts over it.
    if (IsWinMotion(GetCurMotion())) return;
    const TB_SKILL* row = CTableManager::FindSkill(static_cast<std::uint32_t>(skillId));
    if (!row) return;
    // A skill replacing a running one gives its camera and the mouse back first.
    _UndoSkillCamera();
    // Must run before CPlayer::StartSkill, while the current row is still the replaced skill.
    // Restarting the same skill keeps the earlier last id: going from 100 to 200 stores 100, and
    // starting 200 again leaves it at 100.
    if (GetCurSkillRow() != 0 && GetCurSkillRow() != skillId) m_dwLastSkillId = static_cast<std::uint32_t>(GetCurSkillRow());
    m_bHoldKey = false;
    UpdateMoveDirType(nullptr);
    // Sampled ahead of the base start, so it tells whether the player was dashing when the skill
    // began.
    m_bDashAtSkillStart = IsDashing();
    CPlayer::StartSkill(skillId, arg);
    m_bNoMotionSkill = _SkillPlaysNoMotion(skillId);
    _ShowSkillDisplays(*row);
    const CameraLookAtInputModifier* follow = FollowCamera();
    // Read after _UndoSkillCamera, so when one aim skill replaces another, the distance saved is
    // the restored one and not that of the aim view.
    m_fSavedCameraDistance = follow ? follow->GetCurrentDistance() : std::nanf("");
    m_vSkillStartPos = GetPosition();
    RecordSkillStartPosition();
    const int type = GetSkillType(row);
    if (IsAimSkillType(type)) {
        if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) {
            // Has to be saved before SetOrientation below replaces it. The middle component is
            // carried over unchanged; only yaw and pitch are set for the aim view.
            m_vSavedCameraOrientation = camera->GetOrientation();
            camera->SetEnableInput(false);
            camera->StartZoom(kAimCameraOffset, 0.0f, kSkillCameraBlend);
            // A follow camera turning its own yaw (aligning or swinging)
            // keeps it.
            if (!follow || !follow->KeepsOwnYaw())
                camera->SetOrientation(
                    hkvVec3(GetYaw() + kAimCameraYawTurn, m_vSavedCameraOrientation.y, kAimCameraPitch));
        }
        // A quarter of the player's own speed, at least 1.
        const int lowered = m_nSavedMouseSpeed / 4;
        // A saved speed of 10 becomes 2; a saved speed of 3 gives 0 in the division and is raised
        // to 1, the lowest value Windows accepts.
        SetSystemMouseSpeed(lowered < 1 ? 1 : lowered);
        // Arms _RestoreMouseSpeed, which does nothing while this flag is true.
        s_bMouseSpeedRestored = false;
        m_bAimSkillActive = true;
    } else {
        // Kept in the member because the undo needs the same flags later, when another skill may
        // be starting. On the aim path it stays 0, as _UndoSkillCamera left it.
        m_nSkillCameraFlags = GetSkillCameraFlags(row);
        _ApplyCameraFlags(m_nSkillCameraFlags, true);
    }
}

// Judges the first phase alone. A skill without a row answers false, but one with a row whose
// animation is missing or has a negative motion answers true.
bool MyPlayerCombat::_SkillPlaysNoMotion(int skillId) const {
    SkillRowView row;
    if (!LookupSkillRow(skillId, row)) return false;
    const std::string name = FindSkillAnimationName(row, 0);
    const VAnimationInfo* action = name.size() < 2 ? nullptr : GetActionDesc(name.c_str());
    return !action || action->motion < 0;
}

void MyPlayerCombat::EndSkill() {
    // Fetched first, since the marked targets and the follow-up still need the row after the base
    // class has ended the skill. It may be null, which skips the follow-up.
    const TB_SKILL* row = CTableManager::FindSkill(static_cast<std::uint32_t>(GetCurSkillRow()));
    Record("EndSkill", GetCurSkillRow());
    // Must precede _UndoSkillCamera, which clears m_bAimSkillActive.
    _ResetSkillDisplays(m_bAimSkillActive);
    _UndoSkillCamera();
    StopSkillCameraShake(*this);
    if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) camera->RestoreViewDistance(kSkillEndViewDistance);
    const hkvVec3 p = GetPosition();
    const float dx = p.x - m_vSkillStartPos.x, dy = p.y - m_vSkillStartPos.y, dz = p.z - m_vSkillStartPos.z;
    // Compares squared lengths, so 100 stands for 10 units. A shift of (3, 4, 0) gives 25 and
    // sends nothing; (8, 8, 0) gives 128 and requests a move packet.
    if (dx * dx + dy * dy + dz * dz > 100.0f) CheckSendMovePacket(true);
    CPlayer::EndSkill();
    _EndMarkedTargets(row);
    m_bSkillPrefabActive = false;
    if (g_pKeyboardBuffer) g_pKeyboardBuffer->ClearPendingActionInput();
    if (row && row->followUpSkillId != 0) {
        const int chance = row->followUpChance;
        // The roll runs from 0 to 99. With a chance of 30 the values 0 to 29 pass, with 100 all of
        // them do, and with 0 none.
        if (QmRand() % 100 <= chance - 1) {
            // The follow-up is only queued here, not started. With a remembered target, that
            // target is selected and the id itself is queued; without one, the current target
            // stays and the next id is used. For a followUpSkillId of 500 that means 500 or 501.
            if (m_dwFollowUpTarget != kNoObject) {
                SetTargetID(m_dwFollowUpTarget);
                m_nQueuedFollowUp = static_cast<int>(row->followUpSkillId);
            } else {
                m_nQueuedFollowUp = static_cast<int>(row->followUpSkillId) + 1;
            }
            m_nQueuedFollowUpArg = static_cast<int>(row->key);
        }
        // Cleared whether or not the roll passed, so the target serves one skill end and cannot
        // leak into a later one.
        m_dwFollowUpTarget = kNoObject;
    }
    m_bHoldKey = false;
    m_bDashAtSkillStart = false;
}

// Shares the clean-up of EndSkill, in the same order, but sends no move packet and rolls no
// follow-up. Beyond that it forces the phase and motion and drops the sub-combo.
void MyPlayerCombat::CancelSkill() {
    const TB_SKILL* row = CTableManager::FindSkill(static_cast<std::uint32_t>(GetCurSkillRow()));
    Record("CancelSkill", GetCurSkillRow());
    _ResetSkillDisplays(m_bAimSkillActive);
    _UndoSkillCamera();
    StopSkillCameraShake(*this);
    if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) camera->RestoreViewDistance(kSkillEndViewDistance);
    CPlayer::EndSkill();
    _EndMarkedTargets(row);
    m_bSkillPrefabActive = false;
    if (g_pKeyboardBuffer) g_pKeyboardBuffer->ClearPendingActionInput();
    // A cancelled skill forfeits its follow-up, so the remembered target goes without a roll.
    if (row && row->followUpSkillId != 0) m_dwFollowUpTarget = kNoObject;
    SetSkillPhase(3);
    m_bSkillStarted = 1;
    // A player who is flying while in ST_ACTION is given motion 10; in other cases the motion is
    // simply cleared.
    if (IsStatus(ST_ACTION) && IsFlying()) SetMotion(10, true, 1);
    else ClearMotion();
    // A prepared sub-combo chain ends with the skill, keep time included.
    if (IsSubComboActive()) {
        m_fSkillKeepTime = 0.0f;
        DropSubCombo();
        m_fPendingInputClearTime = 0.0f;
    }
    FadeOutSummons(true);
    m_bHoldKey = false;
    m_bDashAtSkillStart = false;
}

// ===== Facing and duration ==================================================

void MyPlayerCombat::ChooseSkillFacing(const TB_SKILL* row, int facing) {
    // The tests below are ranked and the first match decides. keyFacing 1 beats every camera
    // setting, then come camera look-at attacks, then the held keys, and last the plain facing
    // update.
    if (!row) return;
    const CControlOption& control = Control();
    if (row->keyFacing == 1) return FaceHeldMoveKeys();
    // Either the player's option, in a camera mode other than 0, or the row itself can ask for
    // this. It is the only branch that uses the facing argument.
    if ((control.cameraMode != 0 && control.cameraLookAtToAttack) || row->cameraFacing == 1) {
        m_bFaceCamera = true;
        UpdateSkillFacing(0, row, facing != 0);
        // The target yaw is read only after UpdateSkillFacing has run, so the order of these two
        // calls matters.
        ApplyYaw(GetTargetYaw(), 1);
        return;
    }
    if (control.cameraMode != 0) return FaceHeldMoveKeys();
    // Reached only in camera mode 0, where the row can still ask for the held keys.
    if (row->cameraFacing == 2) return FaceHeldMoveKeys();
    UpdateSkillFacing(0, row, false);
}

// Adds up the first three phases; the fourth is not counted. An unknown skill gives 0.
float MyPlayerCombat::GetSkillDuration(int skillId) const {
    const TB_SKILL* table = CTableManager::FindSkill(static_cast<std::uint32_t>(skillId));
    SkillRowView row;
    if (!table || !LookupSkillRow(skillId, row)) return 0.0f;
    const VAnimationSet* set = GetAnimEntity().GetAnimationSet();
    auto length = [&](int phase) {
        // A key of -1 covers a missing animation set too, so the next line never follows a null
        // set. A phase without an animation counts as 0 seconds.
        const int key = set ? set->GetAnimIndex(row.phaseAnim[phase]) : -1;
        const VAnimationInfo* info = key >= 0 ? set->GetInfo(key) : nullptr;
        return info ? info->length : 0.0f;
    };
    const std::uint32_t middleMs = table->fixedMiddleTimeMs;
    // A fixed middle time from the table replaces the length of the middle animation. With phases
    // of 0.4 and 0.3 seconds and 1500 ms in the table, the result is 2.2 seconds.
    const float middle = middleMs != 0 ? static_cast<float>(middleMs) * 0.001f : length(1);
    return length(0) + middle + length(2);
}

// ===== The hold-to-charge attack ============================================

int MyPlayerCombat::ChooseChargeLevel(float held, const ChargeDefinition& d) {
    // The higher stage is tested first, or a long hold would stop at the lower one. With t1 0.5,
    // l1 1, t2 1.2 and l2 2, a hold of 0.3 gives 0, 0.8 gives 1 and 1.5 gives 2. A stage whose
    // time or level is 0 is switched off. The negated test also turns away NaN.
    if (!(held > 0.0f)) return 0;
    if (d.t2 > 0.0f && held >= d.t2 && d.l2 > 0) return d.l2;
    if (d.t1 > 0.0f && held >= d.t1 && d.l1 > 0) return d.l1;
    return 0;
}

// Opens a charge window that UpdateChargeAttack then works through. The keyMode must be above 0 or
// the updates ignore it. A duration of 0 or less puts the deadline at the present time, so the
// next update already decides.
void MyPlayerCombat::ArmChargeAttack(int keyMode, const ChargeDefinition& definition, float duration) {
    m_Charge.definition = definition;
    m_Charge.keyMode = keyMode;
    m_Charge.pressTime = 0.0f;
    m_Charge.pressed = false;
    m_Charge.windowStart = Now();
    m_Charge.releaseDeadline = Now() + (duration > 0.0f ? duration : 0.0f);
    m_Charge.level[0] = m_Charge.level[1] = 0;
}

// Drops a charge in progress without firing an attack.
void MyPlayerCombat::ClearChargeAttack() { m_Charge = ChargeAttack{}; }

void MyPlayerCombat::UpdateChargeAttack() {
    if (m_Charge.keyMode <= 0) return;
    const float now = Now();
    // Key mode 5 watches the special attack key and uses level slot 1; each other positive mode
    // watches the default attack key and uses slot 0.
    const int index = m_Charge.keyMode == 5 ? 1 : 0;
    const int action = index == 1 ? CKeyOption::SpecialAttack : CKeyOption::DefaultAttack;
    // Once a level is chosen the key is no longer read, so the choice stands until the deadline.
    if (m_Charge.level[index] == 0) {
        const int key = Keys().GetKey(action);
        const bool held = g_pKeyboardBuffer && key != CKeyOption::kNoKey && g_pKeyboardBuffer->IsKeyHeld(key);
        float d = 0.0f;
        if (held) {
            // Time counts from the first update that sees the key down, not from the arming of the
            // window.
            if (!m_Charge.pressed) m_Charge.pressTime = now, m_Charge.pressed = true;
            // A key still down is measured only from the deadline on. Pressed at 10.2 with a
            // deadline of 11.0 and still held then, it counts as 0.8 seconds.
            if (now >= m_Charge.releaseDeadline) d = now - m_Charge.pressTime;
        } else if (m_Charge.pressed) {
            d = now - m_Charge.pressTime;
        }
        if (d > 0.0f) m_Charge.level[index] = ChooseChargeLevel(d, m_Charge.definition);
    }
    // A level chosen early waits here; the attack is not fired before the window closes.
    if (now < m_Charge.releaseDeadline) return;
    const bool chosen = m_Charge.level[0] > 0 || m_Charge.level[1] > 0;
    if (chosen) {
        if (m_Charge.level[0] > 0) m_Charge.attackLevel = m_Charge.level[0];
        ActionAttack(Keys().GetKey(CKeyOption::DefaultAttack), 1, 1);
    }
    // Reached with or without an attack. A keyMode of 0 makes later updates return at once until
    // ArmChargeAttack is called again. The attackLevel keeps its value here, while
    // ClearChargeAttack replaces the whole record.
    m_Charge.level[0] = m_Charge.level[1] = 0;
    m_Charge.keyMode = 0;
    m_Charge.pressTime = 0.0f;
    m_Charge.pressed = false;
    m_Charge.releaseDeadline = 0.0f;
    m_Charge.definition = ChargeDefinition{};
}
