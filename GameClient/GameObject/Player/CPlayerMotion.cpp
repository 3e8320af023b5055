// How every player changes motions, moves, jumps, evades and dash-steps,
// with the speeds of its character-info row.
#include "Combat/MeshAttachmentManager.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "GameObject/Player/PlayerTables.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/WorldFlags.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/OutGame/CharacterCreatePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// Drives a player's motions and speeds and decides who is its enemy or friend. Jumps, evades and
// dash-steps set their status bits and values and then go through SetMotion, which also keeps the
// jump speed and the run's start time up to date. GetNextMotion chooses what follows a finished
// motion, using that start time. CalcMoveSpeed works out the speed from the status, the stance and
// the character-info row. While a monster form stands for the player, direction and speed are
// handed to the form.
bool InRange(int value, int low, int high) { return value >= low && value <= high; }

constexpr int kMotionBattleToNormal = 27, kMotionNormalToBattle = 28, kMotionLobbyPose = 43;
// The class model's selection pose: when it ends, the class selection's
// idle flight follows its selection flight.
constexpr int kLobbySelectionPose = 6;
constexpr std::uint32_t kStatusEvading = 0x400, kStatusDashing = 0x800;

}  // namespace

int CPlayer::SetMotion(int motion, bool keep, int unused) {
    const int current = GetCurMotion();
    // Leaving the battle-to-normal motion is the moment when the weapons change their look, so the
    // current motion is read before the base class replaces it.
    if (current == kMotionBattleToNormal) RefreshWeaponVisibility();
    if ((IsJumpMotion(motion) || IsDashJumpMotion(motion)) && m_pCharacterInfoRow) {
        const TB_CHARACTER_INFO& row = *m_pCharacterInfoRow;
        // A dash jump has a fixed travel of 500; other jumps take theirs from the row, by stance.
        const float travel = IsDashJumpMotion(motion) ? 500.0f
                             : IsBattleStance()       ? PlayerColumns::BattleJumpTravel(row)
                                                      : PlayerColumns::JumpTravel(row);
        CMover::SetJumpSpeed(travel);
    }
    // A loop motion with an end animation takes no motion outside it.
    if (IsInLoopMotionBase() && m_bLoopMotion && !IsLoopMotionAnim(motion) && !m_strLoopMotion[2].empty()) return 1;
    const int result = CMoverEx::SetMotion(motion, keep, unused);
    // Asks for the motion that is really playing, since the base class may not have taken the
    // requested one. Setting the run again keeps its first start time; 0 stands for not running.
    if (GetCurMotion() == MOTION_RUN) {
        if (m_fMotion5StartTime == 0.0f) m_fMotion5StartTime = Now();
    } else {
        m_fMotion5StartTime = 0.0f;
    }
    return result;
}

void CPlayer::SetDirectionTo(float x, float y) {
    if (CMonster* form = GetMonsterForm()) {
        form->SetDirectionTo(x, y);
        return;
    }
    const hkvVec3 position = GetPosition();
    SetTargetYaw(GetYawFromVector(x - position.x, y - position.y));
}

void CPlayer::ApplyYaw(float yaw, int mode) {
    // Mode 1 comes before the form check, so it turns the player itself even while a monster form
    // is shown.
    if (mode == 1) {
        SetTargetYaw(yaw);
        SetYaw(yaw);
        return;
    }
    if (CMonster* form = GetMonsterForm()) {
        form->ApplyYaw(yaw, mode);
        return;
    }
    SetTargetYaw(yaw);
    // Mode 3 sets only the target yaw and leaves the current one as it is.
    if (mode != 3) SetYaw(yaw);
}

void CPlayer::ClearMotion() {
    // A gesture's base motion ends without a loop motion running: the
    // gesture is over.
    if (IsInLoopMotionBase() && !m_bLoopMotion) ResetActionState();
    CMoverEx::ClearMotion();
}

int CPlayer::GetNextMotion() {
    const int current = GetCurMotion();
    if (current == kMotionLobbyPose) {
        // One rule per sub-pose: the next sub-pose (with the flag clear, set).
        struct PoseRule {
            int from, clear, set;
        };
        static constexpr PoseRule kPoses[] = {{2, 1, 1}, {3, 5, 4}, {4, 0, 3}, {6, 7, 7}, {9, 8, 8}};
        for (const PoseRule& rule : kPoses) {
            // With the flag set, 3 and 4 alternate: 3 goes to 4 and 4 back to 3. With it clear, 3
            // goes to 5 and 4 to 0; neither has a rule, so the next call returns -1.
            if (rule.from != m_byLobbyPoseIndex) continue;
            m_byLobbyPoseIndex = static_cast<std::uint8_t>(m_byLobbyPoseFlag ? rule.set : rule.clear);
            if (rule.from == kLobbySelectionPose)
                if (CharacterCreatePanel_cl* panel = FindCharacterCreatePanel())
                    (void)panel->PlayClassCamera(CharacterCreatePanel_cl::kCameraIdle, CharacterCreatePanel_cl::kSceneMarker);
            return kMotionLobbyPose;
        }
        return -1;
    }
    int next = CMoverEx::GetNextMotion();
    // A run of more than half a second ends with its own end motion if the stance has an animation
    // for it. A run begun at 10.0 that ends at 10.4 goes straight to standing, one that ends at
    // 10.6 through MOTION_RUN_END.
    if (current == MOTION_RUN && next == MOTION_STAND && Now() > m_fMotion5StartTime + 0.5f &&
        GetAnimEntity().GetAnimIndex(MOTION_RUN_END, 0, IsBattleStance() ? 1 : 0) >= 0)
        next = MOTION_RUN_END;
    return next;
}

int CPlayer::GetMotionAnimIndex(int motion) {
    // The sub-pose picks the animation within the single lobby motion.
    if (motion == kMotionLobbyPose) return GetAnimEntity().GetAnimIndex(motion, m_byLobbyPoseIndex, 1);
    return CMoverEx::GetMotionAnimIndex(motion);
}

void CPlayer::SetLobbyPose(int subPose) {
    // Stored before the motion is set, because GetMotionAnimIndex reads the sub-pose.
    m_byLobbyPoseIndex = static_cast<std::uint8_t>(subPose);
    SetMotion(kMotionLobbyPose, true, 1);
}

float CPlayer::CalcMoveSpeed() const {
    if (!m_pCharacterInfoRow) return CMoverEx::CalcMoveSpeed();
    const TB_CHARACTER_INFO& row = *m_pCharacterInfoRow;
    if (const CMonster* form = GetMonsterForm()) return form->CalcMoveSpeed();
    // Another player moving along the server's positions goes at the
    // server's speed when it gives one.
    const bool serverSpeed = !IsMyPlayer() && IsMoving() && GetForcedSpeed() > 0.0f;
    float speed;
    // The order decides when several states hold: fast beats dashing, dashing beats flying, and
    // flying beats running.
    if (IsStatus(ST_FAST)) {
        speed = 2000.0f;
    } else if (IsDashing()) {
        // The first value available wins: the server's speed, then a dash speed set for this dash,
        // then the row's.
        speed = serverSpeed ? GetForcedSpeed() : m_fDashSpeed > 0.0f ? m_fDashSpeed : PlayerColumns::DashSpeed(row);
    } else if (IsFlying()) {
        // Returns directly, so the rate and the bonus below do not change the speed in flight.
        return CMover::GetJumpSpeed();
    } else if (IsStatus(ST_RUN)) {
        speed = serverSpeed         ? GetForcedSpeed()
                : IsBattleStance() ? PlayerColumns::BattleRunSpeed(row)
                                   : PlayerColumns::RunSpeed(row);
    } else {
        speed = PlayerColumns::WalkSpeed(row);
    }
    if (g_bInMaze && GetMotionClass() == 3 && IsBattleStance()) speed *= row.battleSpeedFactor;
    speed *= GetMoveSpeedRate();
    const float bonus = GetStatValue(g_bInMaze && MyPlayerWorld().GetMapType() != 6 ? 150 : 149);
    // The bonus is in percent: a speed of 400 with a bonus of 20 gives 480.
    return speed * (1.0f + bonus * 0.01f);
}

int CPlayer::ChangeBattlePose(bool battle, bool playMotion) {
    // Returns 0 only when the stance is already the wanted one; a change that is made and one that
    // is put off both return 1.
    if (battle == IsBattleStance()) return 0;
    if (m_bPoseLock) {
        // While the pose is locked only the wish is stored; stance, motion and packet are left
        // out. A later call overwrites an earlier wish.
        m_byPendingBattlePose = battle ? 1 : 0;
        return 1;
    }
    SetStanceState(battle ? 1 : 0);
    if (battle) {
        if (playMotion) {
            SetMotion(kMotionNormalToBattle, true, 1);
            StopMoving();
        }
        // Going into battle refreshes the weapons at once. On the way back with a motion,
        // SetMotion does it when the battle-to-normal motion is left.
        if (!IsStatus(ST_HIDDEN)) RefreshWeaponVisibility();
    } else if (playMotion) {
        SetMotion(kMotionBattleToNormal, true, 1);
        StopMoving();
    }
    // Only the own player reports its stance, so applying another player's change sends nothing.
    if (IsMyPlayer()) {
        CPacketParser::GetInstance().GetSocket().SendStanceChange(*this, battle ? 1 : 0, playMotion ? 1 : 0);
        // The quick-slot bar shows the battle look of the new stance.
        if (InGamePanel_cl* panel = GetInGamePanel())
            if (auto* bar = panel->GetDialogAs<QuickSlotDialog_cl>(QuickSlotDialog_cl::kWindowIndex))
                bar->UpdateBattleMode();
    }
    return 1;
}

void CPlayer::StopMoving() {
    MoveingValueClear();
    CMover::StopMoving();
    // A dash-step that is stopped goes into its end motion. If that motion is already playing,
    // OnActionEnd returns at once and does not start it again.
    const int motion = GetCurMotion();
    if (InRange(motion, MOTION_DASH_START, MOTION_DASH_END) && GetFurnitureObjectID() == -1)
        OnActionEnd(MOTION_DASH_END);
    // Before the world is entered and in towns the meshes an action hung on
    // the player do not outlast its stop.
    if (!MyPlayerWorld().IsWorldEnteredNotType6()) MeshAttachmentManager::GetInstance().DetachByKey(this, true);
}

void CPlayer::RestoreSpeedAfterSlow() {
    // Works only while a slow is running, so the animation speed is left alone otherwise.
    if (GetSlowTime() > 0.0f) SetSlowTime(0.0f, GetNormalAnimationSpeed());
}

void CPlayer::JumpStart(bool movingInFlight, bool airJump) {
    SetVerticalValue(0.0f);
    SetFallValue(0.0f);
    SetMovingJump(movingInFlight);
    // The first case that holds wins: air jump, boost, the player's own height, then 250. A boost
    // of 300 beats an own height of 400.
    float height;
    if (airJump)
        height = m_fAirJumpHeight;
    else if (m_fJumpHeightBoost > 0.0f)
        height = m_fJumpHeightBoost;
    else if (m_fPlayerJumpHeight != 0.0f)
        height = m_fPlayerJumpHeight;
    else
        height = 250.0f;
    // The chosen height is the maximum only while the jump velocity is set; the saved one is put
    // back for later jumps.
    const float savedMax = GetMaxJumpHeight();
    SetMaxJumpHeight(height);
    SetJumpVelocity(height, 1);
    SetMaxJumpHeight(savedMax);
    // Read before the motion changes, since OnActionEnd below clears the dashing status.
    const bool dash = IsDashing() || IsDashJumpMotion(GetCurMotion());
    m_bCustomJumpHeight = airJump || dash || m_fJumpHeightBoost > 0.0f || m_fPlayerJumpHeight > 0.0f;
    m_fFallFactor = 0.1f;
    m_byJumpState[0] = 1;
    float travel;
    if (m_pCharacterInfoRow)
        travel = dash ? 500.0f
                 : IsBattleStance() ? PlayerColumns::BattleJumpTravel(*m_pCharacterInfoRow)
                                    : PlayerColumns::JumpTravel(*m_pCharacterInfoRow);
    else
        travel = dash ? 700.0f : IsBattleStance() ? 400.0f : 300.0f;
    CMover::SetJumpSpeed(travel * 0.5f);
    // A dash has to end through OnActionEnd, which clears its speed and status before it starts
    // the dash jump.
    if (IsDashing())
        OnActionEnd(MOTION_DASH_JUMP_START);
    else
        SetMotion(IsDashJumpMotion(GetCurMotion()) ? MOTION_DASH_JUMP_START : MOTION_JUMP_START, true, 1);
    BlendOutUpperBodyAnimation();
    RestoreSpeedAfterSlow();
    if (airJump) {
        // Air jumps have a counter of their own, and neither counter goes below zero.
        if (m_nAirJumpCount > 0) --m_nAirJumpCount;
    } else if (m_nJumpCount > 0) {
        --m_nJumpCount;
    }
}

void CPlayer::DoubleJump() {
    m_byJumpState[1] = 1;
    // The second jump goes on from at least half a second into the jump's
    // curve, from the height the curve gives there.
    if (!(m_fElapsed >= 0.5f)) m_fElapsed = 0.5f;
    // Needs the adjusted time: a jump 0.2 seconds old is moved to 0.5 first, one 0.8 seconds old
    // keeps its time.
    m_fPrevHeight = GetJumpHeightAt(m_fElapsed);
    m_fFallFactor = 0.0f;
    SetVerticalValue(0.0f);
    m_bLandFxPending = true;
    SetMovingJump(false);
}

// Used for an evade that also leaves the ride, stops the jump velocity and ends extra movement;
// StartGroundEvade does none of these. Both switch collision off, and ClearActionStatus does not
// switch it on again.
void CPlayer::StartEvade(int moveKind, bool special) {
    DetachRide();
    SetJumpVelocity(0.0f, 1);
    SetStatus(kStatusEvading);
    MoveingValueClear();
    ReleaseExtraMoving();
    BlendOutUpperBodyAnimation();
    SetMoveDirType(moveKind);
    SetMotion(special ? MOTION_SPECIAL_EVADE : MOTION_EVADE, true, 1);
    RestoreSpeedAfterSlow();
    SetCollisionEnable(false);
    // The player's summons fade out.
    FadeOutSummons(true);
}

void CPlayer::StartGroundEvade(int moveKind) {
    SetStatus(kStatusEvading);
    SetMoveDirType(moveKind);
    SetMotion(MOTION_ROLL, true, 1);
    BlendOutUpperBodyAnimation();
    SetCollisionEnable(false);
    RestoreSpeedAfterSlow();
}

void CPlayer::StartDashStep() {
    SetStatus(kStatusDashing);
    // Stores the speed as CalcMoveSpeed gives it with the dashing status already set.
    SetStoredMoveSpeed(CalcMoveSpeed());
    SetMotion(MOTION_DASH_START, true, 1);
    OverrideTurnSpeed(0.167f);
    BlendOutUpperBodyAnimation();
    RestoreSpeedAfterSlow();
}

// Leaves the dashing bit alone; OnActionEnd clears that one.
void CPlayer::ClearActionStatus(int) { ClearStatus(kStatusEvading | ST_TURN_LOCK); }

void CPlayer::OnActionEnd(int motion) {
    // If the motion is already playing, nothing is reset, neither the dash speed nor the status.
    if (motion == GetCurMotion()) return;
    m_fDashSpeed = 0.0f;
    ClearStatus(kStatusDashing | ST_TURN_LOCK);
    // With -1 the dash state is cleared and the current motion goes on.
    if (motion != -1) SetMotion(motion, true, 1);
    BlendOutUpperBodyAnimation();
}

// ===== Relations ============================================================

namespace {

// A versus map: type 5 with the versus byte of the world-enter answer set.
bool IsVersus() {
    PlayerNeighbours& n = GetPlayerNeighbours();
    return MyPlayerWorld().GetMapType() == 5 && n.community && n.community->IsVersusMode();
}

// Party and force members are allies; league members are not. Without a community nobody is.
bool IsAlly(const CMoverEx* mover) {
    PlayerNeighbours& n = GetPlayerNeighbours();
    return n.community && (n.community->IsPartyMember(mover->GetID()) || n.community->IsForceMember(mover->GetID()));
}

}  // namespace

bool CPlayer::IsEnemy(const CMoverEx* mover) const {
    if (!mover || mover == this) return false;
    // On a versus map each other player is an enemy unless allied. Elsewhere players are never
    // enemies, while monsters are enemies on every map.
    if (IsVersus() && mover->GetType() == CGameObject::TYPE_PLAYER) return !IsAlly(mover);
    return mover->GetType() == CGameObject::TYPE_MONSTER;
}

// The counterpart of IsEnemy: another player is always exactly one of the two. The player is
// friendly to itself, and an object that is neither player nor monster is neither friend nor
// enemy.
bool CPlayer::IsFriendly(const CMoverEx* mover) const {
    if (!mover) return false;
    if (mover == this) return true;
    if (IsVersus() && mover->GetType() == CGameObject::TYPE_PLAYER) return IsAlly(mover);
    return mover->GetType() == CGameObject::TYPE_PLAYER;
}

bool CPlayer::IsEnemyTarget(const CMoverEx* object) const {
    if (!object) return false;
    const int type = object->GetType();
    return (type == CGameObject::TYPE_PLAYER || type == CGameObject::TYPE_MONSTER) && IsEnemy(object);
}

// The player itself passes as a friendly target, whereas IsEnemyTarget refuses it. Monsters pass
// the type test but are then turned down by IsFriendly.
bool CPlayer::IsFriendlyTarget(const CMoverEx* object) const {
    if (!object) return false;
    const int type = object->GetType();
    return (type == CGameObject::TYPE_PLAYER || type == CGameObject::TYPE_MONSTER) && IsFriendly(object);
}
