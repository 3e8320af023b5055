// Held movement keys, early attack keys and the movement reports of the
// local player.
#include <cmath>

#include "GameObject/MyPlayer/SyncAngle.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerLocal.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "System/CKeyboardBuffer.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"
#include "Combat/CMySkillList.h"
#include "GamePlugin/ActionBuffer.h"

namespace {

using MyPlayerLocal::Keys;

using MyPlayerLocal::HeldAction;

using MyPlayerLocal::Socket;

using MyPlayerLocal::InRange;

void ClearPendingInputs() {
    if (!g_pKeyboardBuffer) return;
    g_pKeyboardBuffer->ClearPendingSkillInput();
    g_pKeyboardBuffer->ClearPendingActionInput();
}

}  // namespace

// ===== Movement keys ========================================================

bool CMyPlayer::IsWorldEnteredNotType6() const { return MyPlayerWorld().IsWorldEnteredNotType6(); }

void CMyPlayer::MoveKeyCheck() {
    // The hold a conversation's end left on the player lasts until the
    // first movement key (a read without one keeps it).
    if (m_byInputSuppressed && GetMoveKeyFlags() != 0) m_byInputSuppressed = 0;
    // 1. Refusals: no input, the tutorial lock, a kept motion, a social item
    // in use, the cursor-mode lock, an interaction object's motions.
    const int state = GetCurMotion();
    if (!m_bEnableInputProcess || m_bTutorialLock || (IsInLoopMotionBase() && m_nLoopMotionBaseSet == 1) ||
        GetSocialItemID() != 0 || m_byPadFlags[2] == 1 || InRange(state, 40, 42))
        return;
    // 2. Attack keys held during a skill that holds no key: only an evade
    // may start.
    if (IsStatus(ST_ACTION) && GetCurSkillRow() != 0 && !m_bHoldKey &&
        (HeldAction(CKeyOption::DefaultAttack) || HeldAction(CKeyOption::SpecialAttack) || HeldAction(CKeyOption::SubWeaponAttack))) {
        if (HeldAction(CKeyOption::Evade) && GetMoveKeyFlags() != 0 && IsWorldEnteredNotType6()) {
            UpdateMoveDirType(nullptr);
            ActionEvade(GetMoveDirType());
        }
        return;
    }
    // 3. The dash loop ends without keys; the dash end waits for permission.
    if (state == MOTION_DASH_LOOP) {
        if (GetMoveKeyFlags() == 0) {
            OnActionEnd(MOTION_DASH_END);
            return;
        }
    } else if (state == MOTION_DASH_END && !(m_nInputFlags & 2)) {
        return;
    }
    // 4. Flags.
    std::uint8_t flags = 0;
    const bool evadeHeld = HeldAction(CKeyOption::Evade);
    if (IsDashing()) {
        flags = HeldAction(CKeyOption::Up) ? 1 : HeldAction(CKeyOption::Down) ? 2 : 0;
        flags |= HeldAction(CKeyOption::Left) ? 4 : HeldAction(CKeyOption::Right) ? 8 : 0;
        if (flags != 0 && evadeHeld && IsWorldEnteredNotType6()) {
            UpdateMoveDirType(nullptr);
            if (ActionEvade(GetMoveDirType())) {
                m_nBufferedKeyCodes[0] = Keys().GetKey((flags & 1) ? CKeyOption::Up : CKeyOption::Down);
                m_nBufferedKeyCodes[1] = Keys().GetKey((flags & 4) ? CKeyOption::Left : CKeyOption::Right);
            }
        }
    } else {
        flags = static_cast<std::uint8_t>(GetMoveKeyFlags());
        if (flags != 0 && evadeHeld && IsWorldEnteredNotType6()) {
            UpdateMoveDirType(nullptr);
            if (ActionEvade(GetMoveDirType())) return;
        }
    }
    // 5. Auto-run.
    if (m_bAutoRun) {
        if (HeldAction(CKeyOption::Up) || HeldAction(CKeyOption::Down))
            m_bAutoRun = false;
        else
            flags |= 1;
    }
    // 6. The dash jump always goes forward.
    const bool dashJump = IsDashJumpMotion(state);
    if (dashJump) {
        if (flags != 0 && evadeHeld && IsWorldEnteredNotType6()) {
            UpdateMoveDirType(nullptr);
            if (ActionEvade(GetMoveDirType())) return;
        }
        flags = 1;
    }
    // 7. A hit that holds the player in place.
    if (IsCantMoveHit()) return;
    // 8. Moving.
    const bool airborne = InRange(state, 9, 11) || dashJump;
    if (flags != 0 && IsCanMove()) {
        UpdateMoveDirType(nullptr);
        hkvVec3 direction = MyPlayerWorld().GetCameraLookDirection();
        if (m_bForcedMoveDir) direction = m_vForcedMoveDir;
        if (dashJump) direction = TransformDirectionByYaw();
        const float speed = CalcMoveSpeed();
        SetStoredMoveSpeed(speed);
        const float stepSpeed = airborne ? CMover::GetJumpSpeed() : speed;
        hkvVec3 delta;
        if (m_bForcedMoveDir) {
            delta = direction * stepSpeed;
        } else {
            if (flags & 1) delta += direction * stepSpeed;
            if (flags & 2) delta -= direction * stepSpeed;
            if (flags & 4) delta += (CMover::m_matRotLeft * direction) * stepSpeed;
            if (flags & 8) delta += (CMover::m_matRotRight * direction) * stepSpeed;
        }
        if (std::fabs(delta.x) < 0.1f) delta.x = 0.0f;
        if (std::fabs(delta.y) < 0.1f) delta.y = 0.0f;
        if (delta.x != 0.0f || delta.y != 0.0f) {
            CMoverEx* vehicle = _DrivenMover();
            if (vehicle) {
                const hkvVec3 target = vehicle->GetPosition() + delta;
                vehicle->SetMovePosition(target.x, target.y);
                vehicle->SetDirectionTo(target.x, target.y);
            } else {
                const hkvVec3 target = GetPosition() + delta;
                SetMovePosition(target.x, target.y);
                if (flags == 1 && !airborne) m_bActionUsedThisFrame = true;
                SetDirectionTo(target.x, target.y);
            }
            // A held key of a holding skill keeps its pending inputs.
            if (!_IsHoldingSkillKey()) ClearPendingInputs();
            m_bMoveSent = true;
            m_byMoveKeyFlags = flags;
            m_byPadFlags[1] = 0;
            return;
        }
        // Too small a step: the keys are kept, nothing moves.
        return;
    }
    // 9. Moving refused in an air skill: only the direction type follows.
    if (flags != 0 && IsStatus(ST_AIR_SKILL)) UpdateMoveDirType(nullptr);
    // 10. Stopping.
    const std::uint8_t previous = m_byMoveKeyFlags;
    m_byMoveKeyFlags = 0;
    if (previous != 0 && !_IsHoldingSkillKey()) ClearPendingInputs();
    _StopForRelease(previous);
}

bool CMyPlayer::_IsHoldingSkillKey() const {
    if (!m_bHoldKey || GetCurSkillRow() == 0) return false;
    const TB_SKILL* running = CTableManager::FindSkill(static_cast<std::uint32_t>(GetCurSkillRow()));
    return running && running->holdFlag == 1;
}

void CMyPlayer::HaltMovementInput() {
    m_bAutoRun = false;
    MoveKeyCheck();
}

CMoverEx* CMyPlayer::_DrivenMover() const {
    if (CMoverEx* vehicle = GetTransportVehicle()) return vehicle;
    CMonster* form = GetMonsterForm();
    return form && form->IsLocalControl() ? form : nullptr;
}

void CMyPlayer::_StopForRelease(std::uint8_t) {
    const int state = GetCurMotion();
    CMoverEx* vehicle = _DrivenMover();
    if (vehicle) {
        if (vehicle->IsMoving()) {
            vehicle->StopMoving();
            if (!vehicle->IsStatus(ST_ACTION)) vehicle->SetMotion(vehicle->GetNextMotion(), true, 1);
        }
        return;
    }
    const bool airborne = InRange(state, 9, 11) || IsDashJumpMotion(state);
    const bool landing = state == MOTION_JUMP_END || state == MOTION_DASH_JUMP_END;
    if (!(IsMoving() || HasMoveTarget()) || (airborne && !landing) || m_bSteppingAway) return;
    if (landing) {
        StopMoving();
        return;
    }
    // A skill played on the upper body over the walk takes the whole body
    // again where it had got to.
    if (GetUpperBodyBlendKey() >= 0 && GetCurSkillRow() != 0) {
        _ReplaySkillAnimationAtStop();
        return;
    }
    if (IsStatus(ST_ACTION) && GetCurSkillRow() != 0 && m_bHoldKey) {
        StopMoving();
        Socket().send_eSUB_CMD_MOVE_STOP(*this, 1);
        return;
    }
    // The motion ends: the walk stops, the delayed town reports stay.
    if (!_IsBusy()) {
        CPlayer::StopMoving();
        ClearMotion();
    }
}

void CMyPlayer::_ReplaySkillAnimationAtStop() {
    SetStatus(ST_ACTION);
    StopMoving();
    const float length = GetUpperBodyBlendLength();
    const float elapsed = std::fmax(0.0f, Now() - GetLastUpperBodyBlendStart());
    const float fraction = length > 0.0f ? std::fmin(elapsed / length, 1.0f) : 0.0f;
    BlendOutUpperBodyAnimation();
    SkillRowView row;
    VAnimationEntity_cl& anim = GetAnimEntity();
    const int key = LookupSkillRow(GetCurSkillRow(), row) ? anim.GetAnimIndex(FindSkillAnimationName(row, GetSkillPhase()))
                                                          : -1;
    if (key >= 0) {
        SetMotion(anim.AnimKeyToMotion(key), false, 1);
        if (anim.IsPlaying()) anim.SetSequenceTime(fraction * anim.GetSequenceLength());
    }
    // The action's entries whose time has passed meanwhile are dropped.
    CActionBufferQueue& queue = GetActionBuffer();
    queue.AdvanceTime(elapsed);
    while (const tagACTION_BUFFER* head = queue.Front()) {
        if (head->fDelay >= 0.0f) break;
        queue.Pop();
    }
}

// ===== Pre-attack keys =======================================================

void CMyPlayer::CheckPreAttackKey() {
    if (!g_pKeyboardBuffer) return;
    const CKeyOption& keys = Keys();
    const int key = g_pKeyboardBuffer->GetPendingSkillInput().key;
    const float time = GetAnimEntity().GetSequenceTime();
    // 2. No pending key.
    if (key == 0) {
        // Standing: holding DefaultAttack repeats the attack.
        if (GetCurMotion() == MOTION_STAND && GetCurSkillRow() == 0) {
            if (HeldAction(CKeyOption::DefaultAttack))
                InputProcess(keys.GetKey(CKeyOption::DefaultAttack), eKeyState_Press);
            return;
        }
        // In a skill: a held attack key is buffered while the running action
        // takes extra input.
        if (IsStatus(ST_ACTION) && GetCurSkillRow() != 0 && IsInExtraInputWindow(time))
            if (const int held = GetHeldAttackKey()) BufferPreAttackKey(held);
        return;
    }
    const bool attack = keys.IsAttackKey(key);
    // 3. A pending attack key of another kind and air set is dropped.
    if (attack) {
        const std::uint8_t kind = GetAttackKind(key);
        const bool air = IsAirAttackSet(kind);
        if (kind != m_byLastAttackKind && (air ? 1 : 0) != m_bLastAirAttack) {
            g_pKeyboardBuffer->ClearPendingSkillInput();
            return;
        }
    }
    const int slot = keys.GetSkillSlotOfKey(key);
    const bool breakKey = keys.IsBreakSkillKey(key);
    // 4. Busy: only a key that may cancel the running skill waits, and acts
    // once the running action has passed its extra-input point.
    if (_IsBusy()) {
        if (!CanCancelIntoKey(key)) {
            g_pKeyboardBuffer->ClearPendingSkillInput();
            return;
        }
        if (attack) {
            if (!IsPastExtraInputPoint(time)) return;
            ActionAttack(key, 1, 0);
            g_pKeyboardBuffer->ClearPendingSkillInput();
            return;
        }
        if (slot < 0 && !breakKey) return;
        if (!(m_nInputFlags & 8) || !IsPastExtraInputPoint(time)) return;
        CancelSkill();
        if (breakKey) {
            UseBreakSkill();
            g_pKeyboardBuffer->ClearPendingSkillInput();
            return;
        }
    }
    // 5, 6. Free: the key acts now.
    if (attack)
        ActionAttack(key, Now() <= m_fComboInputDeadline ? 1 : 0, 0);
    else if (slot >= 0)
        ActionSkill(slot);
    else if (breakKey)
        UseBreakSkill();
    g_pKeyboardBuffer->ClearPendingSkillInput();
}

void CMyPlayer::BufferPreAttackKey(int key) {
    if (!g_pKeyboardBuffer) return;
    const CKeyOption& keys = Keys();
    const bool attack = keys.IsAttackKey(key);
    // 1. SpecialAttack whose next step is a type-9 skill.
    if (keys.IsKey(CKeyOption::SpecialAttack, key)) {
        std::uint8_t kind = GetAttackKind(key);
        const bool air = IsAirAttackSet(kind);
        std::uint8_t step = m_byComboStep;
        const int skill = GetAttackSkillId(key, step, kind, air);
        const TB_SKILL* row = skill > 0 ? CTableManager::FindSkill(static_cast<std::uint32_t>(skill)) : nullptr;
        if (row && GetSkillType(row) == 9) {
            CMySkillList& list = CMySkillList::GetInstance();
            const TB_SKILL* divergence = list.FindAlternativeSkillRow(static_cast<std::uint32_t>(skill));
            if (list.CheckUseSkill(this, row, divergence, true, true) != 0) return;
            if (row->directActionKind == 1)
                Socket().SendSkillStart(*this, static_cast<std::uint32_t>(skill));
            else if (GetCurSkillRow() == 0 || (m_byLastAttackKind != 12 && !(m_byLastAttackKind == 2 && air)))
                ActionAttack(key, 0, 0);
            return;
        }
    }
    // 2. Inside the running action's extra-input window the key is kept.
    if (IsInExtraInputWindow(GetAnimEntity().GetSequenceTime())) {
        if (attack) {
            const std::uint8_t kind = GetAttackKind(key);
            const bool air = IsAirAttackSet(kind);
            if (kind == m_byLastAttackKind) {
                if ((kind == 2 || kind == 3) && air && m_byComboStep == 0) return;
            } else if (kind >= 4 || (air ? 1 : 0) != m_bLastAirAttack) {
                return;
            }
            g_pKeyboardBuffer->SetPendingSkillInput(key, 1);
        } else if (keys.GetSkillSlotOfKey(key) >= 0 || keys.IsBreakSkillKey(key)) {
            g_pKeyboardBuffer->SetPendingSkillInput(key, 0);
        }
        return;
    }
    // 3. Outside it a default attack goes on at once while the action lets
    // more than pending inputs through.
    if (attack && GetAttackKind(key) == eAttack_Default && m_nInputFlags > 1) {
        ActionAttack(key, 0, 0);
        m_nInputFlags = 0;
    }
}

bool CMyPlayer::CanCancelIntoKey(int key) const {
    // A key may cut into the running skill when the skill it would start
    // ranks at least as high in cancel priority.
    const TB_SKILL* running = CTableManager::FindSkill(static_cast<std::uint32_t>(GetCurSkillRow()));
    if (GetCurSkillRow() == 0 || !running) return false;
    std::uint8_t step = m_byComboStep;
    std::uint8_t kind = GetAttackKind(key);
    const bool air = IsAirAttackSet(kind);
    if (!(Keys().IsAttackKey(key) && kind == m_byLastAttackKind && (air ? 1 : 0) == m_bLastAirAttack)) step = 0;
    const int skill = const_cast<CMyPlayer*>(this)->GetAttackSkillId(key, step, kind, air);
    if (skill == 0) return false;
    const TB_SKILL* row = CTableManager::FindSkill(static_cast<std::uint32_t>(skill));
    return row && row->cancelPriority >= running->cancelPriority;
}

// ===== Movement reports =====================================================

std::uint8_t MyPlayerBase::GetMoveByte() const {
    if (IsDashing()) return 100;
    return IsStatus(ST_RUN) ? 1 : 0;
}

void MyPlayerBase::RequestMoveSync() {
    m_MoveSync.moved = true;
    CheckSendMovePacket(true);
}

void MyPlayerBase::CheckSendMovePacket(bool force) {
    // A form the player drives reports its own movement.
    if (const CMonster* form = GetMonsterForm(); form && form->IsLocalControl()) {
        SendMonsterFormMove(force);
        return;
    }
    // A player a monster holds (or throws) reports nothing.
    if (!IsNotHeld() || m_bOnPublicTransport || m_bSkillPrefabActive || !m_bMoveSent) return;
    if (IsLoopMotion()) return;
    if (IsWorldEnteredNotType6())
        SyncMoveField(force);
    else
        SyncMoveTown();
}

namespace {

// The interval of the position syncs of a carried player.
constexpr float kCarriedSyncSeconds = 0.1f;

// The minimum intervals of one profile: key changes, resends and turns.
struct SyncIntervals {
    float keys = 0.1f;
    float resend = 1.0f;
    float turn = 1.0f;
};

}  // namespace

void MyPlayerBase::SyncMoveField(bool force) {
    const float dt = FrameTime();
    m_fMoveSyncTime += dt;
    const auto yaw = SyncAngle(GetYaw());
    const auto pitch = SyncAngle(GetTargetPitch());
    const int state = GetCurMotion();
    IMyPlayerWorld& world = MyPlayerWorld();
    // 2. A carried player reports where it is carried, ten times a second.
    if (IsCarried()) {
        if (m_fMoveSyncTime > kCarriedSyncSeconds) {
            m_fMoveSyncTime = 0.0f;
            Socket().SendMyPositionSync(*this);
        }
        return;
    }

    // 3, 4. Who watches decides the intervals.
    const int mazeKind = world.GetMazeKind();
    const bool watched = world.IsInPartyOrGroup() || mazeKind == 5 || mazeKind == 10 || mazeKind == 11 ||
                         mazeKind == 12;
    SyncIntervals in;
    if (watched) {
        in.resend = in.turn = state <= 5 ? 0.3f : 0.1f;
        switch (m_nMoveSyncMode) {
            case 0:
                in.resend = in.turn = 0.1f;
                break;
            case 2:
                in.keys = 0.16f;
                if (InRange(state, 9, 11)) in.resend = in.turn = 0.16f;
                if (IsStatus(ST_TURN_LOCK)) in.turn = GetSkill().type == 0 ? 0.16f : 0.1f;
                break;
            case 3:
                in.keys = 0.26f;
                in.resend = in.turn = 0.45f;
                if (state > 5) in.turn = 0.26f;
                break;
            default:
                break;
        }
    }
    // 5.
    const bool timeUp = m_fMoveSyncTime > in.resend;
    const bool turned = m_fMoveSyncTime > in.turn && (yaw != m_sSyncYaw || pitch != m_sSyncPitch) &&
                        state != MOTION_STAND;
    if (!watched) force = false;
    // 6.
    const bool moving = IsMoving() != 0;
    const bool quiet = !timeUp && !force &&
                       (m_fMoveSyncTime <= in.keys ||
                        (m_byMoveKeyFlags == m_MoveSync.lastSentKeyFlags && !turned && (!m_MoveSync.moved || moving)));
    if (!quiet) {
        if (moving) {
            // 7. A destination of (0, 0) is no destination.
            const hkvVec2& dest = GetMoveTarget();
            const bool counts = dest.x != 0.0f || dest.y != 0.0f;
            const hkvVec3 position = GetPosition();
            if (counts && (dest.x != m_MoveSync.lastSentDest[0] || dest.y != m_MoveSync.lastSentDest[1])) {
                m_MoveSync.moved = true;
                m_fMoveSyncTime = 0.0f;
                m_MoveSync.lastSentDest[0] = dest.x;
                m_MoveSync.lastSentDest[1] = dest.y;
                m_MoveSync.lastSentPos = position;
                m_MoveSync.lastSentKeyFlags = m_byMoveKeyFlags;
                Socket().SendMove(*this, dest.x, dest.y, GetMoveByte(), 0, 0);
            } else if (position == m_MoveSync.lastSentPos) {
                // No progress: a move to where the player stands.
                m_MoveSync.moved = true;
                m_fMoveSyncTime = 0.0f;
                m_MoveSync.lastSentDest[0] = dest.x;
                m_MoveSync.lastSentDest[1] = dest.y;
                m_MoveSync.lastSentPos = hkvVec3();
                m_MoveSync.lastSentKeyFlags = m_byMoveKeyFlags;
                Socket().SendMove(*this, position.x, position.y, GetMoveByte(), 1, 0);
            }
        } else if (turned || m_MoveSync.moved) {
            // 8. A stop, unless the player is in a state that reports itself.
            const bool holds = state == MOTION_KNOCK_BACK || IsKnockDown() || state == MOTION_AIR_HIT ||
                               (IsFlying() && !(IsStatus(ST_TURN_LOCK) && GetSkill().type != 0)) ||
                               IsStatus(ST_STATUS_1024);
            if (!holds) {
                m_MoveSync.moved = false;
                m_MoveSync.lastSentKeyFlags = 0;
                m_fMoveSyncTime = 0.0f;
                m_sSyncYaw = yaw;
                m_sSyncPitch = pitch;
                if (m_nMoveSyncMode != 1 && IsStatus(ST_TURN_LOCK) && GetSkill().type != 0)
                    Socket().SendMyPositionSync(*this);
                else
                    Socket().send_eSUB_CMD_MOVE_STOP(*this, 1);
            }
        }
    }
    // 9. A standing player reports its position once a second.
    if (m_fMoveSyncTime > 1.0f && GetCurMotion() == MOTION_STAND) {
        m_fMoveSyncTime = 0.0f;
        Socket().SendMyPositionSync(*this);
    }
}

void MyPlayerBase::SyncMoveTown() {
    const float dt = FrameTime();
    m_fMoveSyncTime += dt;
    const bool looping = IsLoopMotion();
    // 2. A jump goes out 0.7 s after it happened.
    if (m_Town.jumpPending) {
        m_Town.jumpTimer += dt;
        if (m_Town.jumpTimer >= 0.7f) {
            m_Town.jumpPending = false;
            m_Town.jumpTimer = 0.0f;
            Socket().SendJump(*this, m_Town.jumpArg, 0, 0);
        }
    }
    // 3. So does a stop.
    if (m_Town.stopPending) {
        m_Town.stopTimer += dt;
        if (m_Town.stopTimer >= 0.7f && !looping) {
            m_Town.stopPending = false;
            m_Town.startTimer = 0.0f;
            m_Town.stopTimer = 0.0f;
            m_MoveSync.moved = false;
            m_MoveSync.lastSentKeyFlags = 0;
            m_fMoveSyncTime = 0.0f;
            Socket().send_eSUB_CMD_MOVE_STOP(*this, 1);
        }
    }
    // 4. And a start: from where the walk began to where the player is now.
    if (m_Town.startPending) {
        m_Town.startTimer += dt;
        if (m_Town.startTimer >= 0.7f && !looping) {
            m_MoveSync.stopSent = false;
            m_MoveSync.moved = true;
            m_fMoveSyncTime = 0.0f;
            m_Town.startPending = false;
            m_Town.startTimer = 0.0f;
            const hkvVec3 now = GetPosition();
            Socket().SendMoveFrom(*this, m_Town.startPos.x, m_Town.startPos.y, m_Town.startPos.z, now.x, now.y,
                                  m_Town.moveByte, 0, 0);
        }
    }
    // 5. A standing player reports one stop after a second.
    if (GetCurMotion() == MOTION_STAND && m_fMoveSyncTime > 1.0f && !m_MoveSync.stopSent) {
        m_MoveSync.moved = true;
        m_MoveSync.stopSent = true;
    }
    if (!IsMoving()) {
        // 6. A walk whose start report still waits is stopped too, so that
        // the stop goes out 0.7 s after the player stopped.
        if ((m_MoveSync.moved || m_Town.startPending) && !m_Town.stopPending) {
            m_Town.stopPending = true;
            m_Town.stopTimer = 0.0f;
            m_MoveSync.stopSent = true;
        }
        return;
    }
    // 7.
    m_Town.stopTimer = 0.0f;
    const hkvVec2& dest = GetMoveTarget();
    if (dest.x == 0.0f && dest.y == 0.0f) return;
    m_MoveSync.lastSentDest[0] = dest.x;
    m_MoveSync.lastSentDest[1] = dest.y;
    m_MoveSync.lastSentKeyFlags = m_byMoveKeyFlags;
    if (m_Town.startPending || IsDashJumpMotion(GetCurMotion())) return;
    m_Town.startPending = true;
    m_Town.startTimer = 0.0f;
    m_Town.startPos = GetPosition();
    m_Town.moveByte = GetMoveByte();
}

void MyPlayerBase::ClearPendingMoveRecord() { m_Town = TownSync{}; }

// ===== The driven form's movement reports ===================================

namespace {

constexpr float kFormTurnGap = 0.033f;
constexpr float kFormReportWait = 0.1f;
constexpr float kFormStopPause = 0.05f;
constexpr std::uint32_t kStatusDash = 0x800;
constexpr int kStaggerMotionClass = 17;

// What was last reported for a form (one set for the program: the first
// report of a new form compares with the previous form's values).
struct FormReport {
    float target[2] = {0.0f, 0.0f};
    bool moving = false;
    int action = -1;
};
FormReport g_FormReport;

}  // namespace

void MyPlayerBase::SendMonsterFormMove(bool force) {
    CMonster* form = GetMonsterForm();
    if (!form) return;
    m_fFormSyncTime += FrameTime();
    const auto yaw = SyncAngle(form->GetTargetYaw());
    const auto pitch = SyncAngle(form->GetTargetPitch());
    const bool turned = yaw != m_nFormSentYaw || pitch != m_nFormSentPitch;
    const bool changed = turned && form->IsStatus(ST_ACTION) && m_fFormSyncTime > kFormTurnGap;
    const int action = GetCurMotion();
    if (!changed && !force) {
        if (m_fFormSyncTime <= kFormReportWait) return;
        if (g_FormReport.action == action && !turned && !(g_FormReport.moving && !IsMoving())) return;
    }
    if (form->IsMoving()) {
        const hkvVec3 target = form->GetMovePosition();
        if (target.x == g_FormReport.target[0] && target.y == g_FormReport.target[1]) return;
        g_FormReport.moving = true;
        m_fFormSyncTime = 0.0f;
        m_nFormSentYaw = yaw;
        m_nFormSentPitch = pitch;
        g_FormReport.target[0] = target.x;
        g_FormReport.target[1] = target.y;
        g_FormReport.action = action;
        const std::uint8_t speed = IsStatus(kStatusDash) ? 100 : (IsStatus(ST_RUN) ? 1 : 0);
        Socket().SendMove(*form, target.x, target.y, speed, 0, 0);
        return;
    }
    if (!turned && !g_FormReport.moving && !force) return;
    if (form->GetMotionClass() == kStaggerMotionClass || form->IsKnockDown() || form->IsFlying()) return;
    g_FormReport.moving = false;
    g_FormReport.action = 0;
    m_fFormSyncTime = kFormStopPause;
    m_nFormSentYaw = yaw;
    m_nFormSentPitch = pitch;
    Socket().send_eSUB_CMD_MOVE_STOP(*form, 0);
}


