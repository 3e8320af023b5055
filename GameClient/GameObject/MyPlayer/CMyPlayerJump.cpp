// The local player's jump (get-up, double and plain jump), evade and dash
// step: each checks the player's state, starts the move here and sends its
// request.
#include "Camera/CLogicCamera_cl.h"
#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerLocal.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/WorldFlags.h"
#include "System/CKeyboardBuffer.h"
#include "Table/CTableManager.h"

namespace {

using MyPlayerLocal::Socket;
using MyPlayerLocal::Control;

// The bits can be combined, so up and right held together are 1 + 8 = 9.
constexpr int kMoveUp = 1, kMoveDown = 2, kMoveLeft = 4, kMoveRight = 8;
constexpr int kJumpMotionClassLying = 2, kMotionClassGetUp = 5, kMotionClassEvade = 7;
constexpr int kTutorialJump = 15, kTutorialEvade = 4, kTutorialDashStep = 10;
constexpr int kKindEvade = 4, kKindSecondEvade = 5, kKindGroundEvade = 8, kKindDashStep = 10;
constexpr float kEvadeDistance = 800.0f;
constexpr float kEvadeInterval = 1.0f;
constexpr std::uint8_t kDashStepMoveKind = 100;
constexpr int kTownMapType = 6;

// The facing replaced by the camera's look, flat and of unit length.
hkvVec3 FlatLook(const MyPlayerCombat& me) {
    // A zero camera look falls back to the facing vector. A look straight up or down becomes zero
    // once z is cleared, so callers may get a zero vector, which makes AlongMoveKeys return its
    // starting point.
    hkvVec3 direction = MyPlayerWorld().GetCameraLookDirection();
    if (direction.isZero(1e-6f)) direction = me.GetFacingVector();
    direction.z = 0.0f;
    if (!direction.isZero(1e-6f)) direction.normalizeIfNotZero();
    return direction;
}

// Adds `distance` along the direction for each of the move-key bits.
hkvVec3 AlongMoveKeys(hkvVec3 from, const hkvVec3& direction, int flags, float distance) {
    // The contributions are summed without rescaling, so opposite keys cancel: flags 3 add and
    // subtract the same step and give back the starting point.
    if (flags & kMoveUp) from += direction * distance;
    if (flags & kMoveDown) from -= direction * distance;
    if (flags & kMoveLeft) from += (CMover::m_matRotLeft * direction) * distance;
    if (flags & kMoveRight) from += (CMover::m_matRotRight * direction) * distance;
    return from;
}

void JumpClearPendingInputs() {
    if (!g_pKeyboardBuffer) return;
    g_pKeyboardBuffer->ClearPendingSkillInput();
    g_pKeyboardBuffer->ClearPendingActionInput();
}

// False on the town map and also before the world is entered. In both cases the jump and the dash
// step leave their data in the town sync state instead of sending it at once.
bool IsWorldEnteredNotTown() {
    IMyPlayerWorld& world = MyPlayerWorld();
    return world.IsWorldEntered() && world.GetMapType() != kTownMapType;
}

}  // namespace


void MyPlayerCombat::SendKnockStep(int step) {
    Socket().SendMotionState(static_cast<std::int16_t>(GetCurMotion()), static_cast<std::int16_t>(step));
}

void MyPlayerCombat::SendMoveStop() { Socket().send_eSUB_CMD_MOVE_STOP(*this, 1); }

void MyPlayerCombat::ActionJump() {
    Record("ActionJump");
    if (IsSkillRequestPending() || m_bTutorialLock || !IsTutorialActionAllowed(kTutorialJump)) return;
    if (GetActionLockTime() > 0.0f || IsSocialItemInUse() || IsTalkingToNpc()) return;
    if (g_bInMaze && MyPlayerWorld().GetMapType() == kTownMapType) return;
    // Lying down is handled before the other jumps, so getting up does not depend on CanDoubleJump
    // or IsCanJump. The motion class changes before the current motion is restarted, and the
    // server is told the motion read after that restart.
    if (GetMotionClass() == kJumpMotionClassLying) {
        // Get-up jump.
        SetVerticalValue(0.0f);
        SetMotionClass(kMotionClassGetUp);
        SetMotion(GetCurMotion(), true, 1);
        Socket().SendMotionState(static_cast<std::int16_t>(GetCurMotion()), kMotionClassGetUp);
        return;
    }
    // This has to come before the IsCanJump test, which would otherwise decide about a press made
    // in mid-air. The request goes out before DoubleJump changes the player's state.
    if (CanDoubleJump()) {
        Socket().SendFlyJump(*this);
        DoubleJump();
        return;
    }
    if (!IsCanJump()) return;
    UpdateMoveDirType(nullptr);
    const int flags = GetMoveKeyFlags();
    if (flags != 0) {
        const bool dashing = IsDashing();
        const hkvVec3 base = dashing && Control().cameraMode != 0 ? GetFacingVector() : FlatLook(*this);
        // Starting from the origin gives a pure direction, and the move speed only scales it
        // without affecting the yaw. Opposite keys leave a zero vector, for which no yaw can be
        // worked out, so the player keeps the old one.
        const hkvVec3 jump = AlongMoveKeys(hkvVec3(0.0f, 0.0f, 0.0f), base, flags, CalcMoveSpeed());
        if (!dashing && !jump.isZero(1e-6f)) ApplyYaw(CMover::GetYawFromVector(jump.x, jump.y), 3);
    }
    m_byComboStep = 0;
    m_nReloadPressCount = 0;
    ClearChargeAttack();
    // The jump counts as moving by the key flags last sent, not by the live ones used for the turn
    // above. The mask keeps the four direction bits: 0x18 becomes 8 and counts as moving, 0x10
    // becomes 0 and does not.
    const bool moving = (GetMoveKeyFlagsSent() & 0x0F) != 0;
    // Read before JumpStart, so that the request describes the state the jump began from.
    const bool airJump = IsFlying() && GetAirJumpCount() > 0;
    JumpStart(moving, airJump);
    CMySkillList::GetInstance().SetFlightQuickSlots(true);
    // A jump that cannot be sent now is queued, unless one is already waiting; the waiting jump is
    // kept as it is.
    if (IsWorldEnteredNotTown())
        Socket().SendJump(*this, moving ? 1 : 0, 0, airJump ? 1 : 0);
    else if (!GetTownSync().jumpPending)
        QueueTownJump(moving ? 1 : 0);
    JumpClearPendingInputs();
}

// Decides whether a press in flight becomes a double jump. If it refuses, ActionJump goes on to
// the plain jump and its own IsCanJump test.
bool MyPlayerCombat::CanDoubleJump() const {
    if (IsAirActionUsed() || !g_bInMaze || !IsFlying() || IsKnockDown()) return false;
    if (IsStatus(ST_CONTROL_MASK) || IsStatus(ST_NO_HP)) return false;
    if (GetCurSkillRow() != 0 && IsSubComboActive()) return false;
    if (MyPlayerWorld().IsCutSceneUserLock()) return false;
    return (m_nInputFlags & 0x80) != 0;
}

bool MyPlayerCombat::CanEvade() const {
    if (!g_bInMaze || IsSkillRequestPending() || m_bTutorialLock || !IsTutorialActionAllowed(kTutorialEvade))
        return false;
    // A stored time of zero means there is nothing to wait for. With 10.0 stored, a press at 10.6
    // is refused and one at 11.0 passes.
    return !(m_fLastEvadeTime > 0.0f && Now() < m_fLastEvadeTime + kEvadeInterval);
}

bool MyPlayerCombat::ActionEvade(int moveDirType) {
    Record("ActionEvade", moveDirType);
    if (!CanEvade()) return false;
    // The stored time has run out or was already zero, so clearing it means an attempt refused
    // further down leaves no wait behind.
    m_fLastEvadeTime = 0.0f;
    if (!IsBattleStance() || !CanUseEvade()) return false;
    // The direction is added to an offset that tells the server which evade it is: direction 3 is
    // sent as 5 for the plain evade, 13 from the ground and 25 for the second evade.
    const auto base = static_cast<std::uint8_t>(moveDirType);
    std::uint32_t skill = 0;
    int moveKind = 0;
    if (GetMotionClass() == kJumpMotionClassLying) {
        if (GetKindLevel(kKindGroundEvade) == 0) return false;
        skill = static_cast<std::uint32_t>(GetKindSkillId(kKindGroundEvade, 0, 0));
        // Level and usability are checked before the first change or request, so a refusal here
        // leaves no half-started evade.
        if (!IsMoveSkillUsable(skill)) return false;
        UpdateSkillFacing(1, nullptr, 0);
        Socket().SendSkillStart(*this, skill);
        moveKind = base + 10;
        StartGroundEvade(Control().cameraMode != 0 ? 0 : base);
    } else {
        bool second = false;
        // Tested before flight, so a player who is both in the hit-evade state and in the air gets
        // the second evade rather than the air attack.
        if (IsHitEvadeState()) {
            if (GetKindLevel(kKindSecondEvade) == 0) return false;
            skill = static_cast<std::uint32_t>(GetKindSkillId(kKindSecondEvade, 0, 0));
            second = true;
        } else if (IsFlying()) {
            // One evade attack per flight; landing clears the flag.
            if (!m_bEvadeAttackIssued) {
                ActionAttack(COptionManager::GetInstance().m_Key.GetKey(CKeyOption::Evade), 1, 0);
                m_bEvadeAttackIssued = true;
            }
            // The press counts as handled even if this flight's attack was already issued. The
            // skill, cooldown and move steps below are skipped.
            return true;
        } else {
            if (GetKindLevel(kKindEvade) == 0) return false;
            skill = static_cast<std::uint32_t>(GetKindSkillId(kKindEvade, IsFlying() ? 1 : 0, 0));
        }
        if (!IsMoveSkillUsable(skill)) return false;
        UpdateSkillFacing(1, nullptr, 0);
        Socket().SendSkillStart(*this, skill);
        moveKind = second ? base + 22 : base + 2;
        ClearChargeAttack();
        StartEvade(base, second);
    }
    SetCurSkillRow(static_cast<int>(skill));
    m_byComboStep = 0;
    m_vEvadeStartPos = GetPosition();
    CancelInteraction(true);
    // The row exists at this point, because both branches passed IsMoveSkillUsable, which rejects
    // an id without a row.
    CMySkillList::GetInstance().StartCoolTime(CTableManager::FindSkill(skill), 0, false);
    SetMotionClass(kMotionClassEvade);
    SetVerticalValue(0.0f);
    // With up held, a look along (1, 0) and the player at (100, 200), the target is (900, 200).
    // Without move keys it is the player's own position.
    const hkvVec3 target = AlongMoveKeys(GetPosition(), FlatLook(*this), GetMoveKeyFlags(), kEvadeDistance);
    SetDirectionTo(target.x, target.y);
    // Read after SetDirectionTo, so that it holds the new direction; SetYaw then turns the player
    // at once.
    m_fEvadeYaw = GetTargetYaw();
    SetYaw(m_fEvadeYaw);
    Socket().SendMove(*this, target.x, target.y, static_cast<std::uint8_t>(moveKind), 0, 0);
    JumpClearPendingInputs();
    // The evade hands the camera back to the mouse.
    if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr()) camera->SetEnableInput(true);
    m_nReloadPressCount = 0;
    return true;
}

// Keys are compared with the current bindings, so rebinding them carries over. A key that matches
// none leaves the target at the player's own position.
void MyPlayerCombat::GetDashStepTarget(int key, hkvVec3& out) const {
    const CKeyOption& keys = COptionManager::GetInstance().m_Key;
    int flags = 0;
    if (key == keys.GetKey(CKeyOption::Up)) flags = kMoveUp;
    else if (key == keys.GetKey(CKeyOption::Down)) flags = kMoveDown;
    else if (key == keys.GetKey(CKeyOption::Left)) flags = kMoveLeft;
    else if (key == keys.GetKey(CKeyOption::Right)) flags = kMoveRight;
    out = AlongMoveKeys(GetPosition(), FlatLook(*this), flags, kEvadeDistance);
}

void MyPlayerCombat::ActionDashStep(int key, bool ignoreMotionBlock) {
    Record("ActionDashStep", key, ignoreMotionBlock ? 1 : 0);
    if (GetKindLevel(kKindDashStep) == 0 || !IsTutorialActionAllowed(kTutorialDashStep)) return;
    const int motion = GetCurMotion();
    if (motion >= 35 && motion <= 37 && !ignoreMotionBlock) return;
    if (g_bInMaze && MyPlayerWorld().GetMapType() == 1) return;
    if (!CanDashStep()) return;
    const std::uint32_t skill = static_cast<std::uint32_t>(GetKindSkillId(kKindDashStep, 0, 0));
    if (!IsMoveSkillUsable(skill)) return;
    CancelInteraction(true);
    hkvVec3 target;
    GetDashStepTarget(key, target);
    const hkvVec3 d = target - GetPosition();
    // The turn must come before the facing vector is read below, since that vector sets where the
    // step goes. A key without a direction gives a zero difference, and the step follows the
    // present facing.
    if (!d.isZero(1e-6f)) ApplyYaw(CMover::GetYawFromVector(d.x, d.y), 1);
    SetCurSkillRow(static_cast<int>(skill));
    m_byComboStep = 0;
    m_nReloadPressCount = 0;
    m_nDashStepKey = key;
    StartDashStep();
    // The 800-unit target served for the turn alone; the move itself is one CalcMoveSpeed length
    // ahead, measured after StartDashStep has run.
    const hkvVec3 moveTo = GetPosition() + GetFacingVector() * CalcMoveSpeed();
    SetMovePosition(moveTo.x, moveTo.y);
    // Where the move cannot be sent directly, a start that is still pending takes over the dash
    // step's move kind. With no start pending, nothing is recorded here.
    if (IsWorldEnteredNotTown())
        Socket().SendMove(*this, moveTo.x, moveTo.y, kDashStepMoveKind, 0, 0);
    else if (GetTownSync().startPending)
        m_Town.moveByte = kDashStepMoveKind;
    JumpClearPendingInputs();
}

bool MyPlayerCombat::IsMoveSkillUsable(std::uint32_t skillId) {
    const TB_SKILL* row = CTableManager::FindSkill(skillId);
    if (!row) return false;
    // CheckUseSkill answers with a code, and 0 means the skill may be used.
    return CMySkillList::GetInstance().CheckUseSkill(this, row, nullptr, true, true) == 0;
}
