// What the local player may do now, and how it reports its state changes.
#include <cmath>

#include "Camera/GameDirector.h"
#include "Combat/CMySkillList.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/MyPlayerLocal.h"
#include "GameObject/MyPlayer/MyPlayerNeighbours.h"
#include "GameObject/MyPlayer/MyPlayerWindows.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DECK_BONUS.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_ACTION.h"
#include "GamePlugin/GamePlugin.h"

namespace {

using MyPlayerLocal::InRange;

constexpr std::uint32_t kStatus20 = 0x20, kStatus200 = 0x200, kStatus400 = 0x400;
// The tb_Skill_Action row of the classes' revival skills.
constexpr std::uint16_t kRevivalSkillRow = 901;
// The map type on which drawing the weapon shows the bar's posture part.
constexpr int kPostureMapType = 7;

using MyPlayerLocal::Socket;

}  // namespace

// ===== State queries ========================================================

bool MyPlayerCombat::IsCanMove() const {
    if (!CMoverEx::IsCanMove()) return false;
    if (const CMonster* form = GetMonsterForm()) {
        if (form->IsStatus(ST_ACTION) && !form->IsUpperBodyAction()) return false;
    } else {
        if (m_nInputFlags & 2) return true;
        if (IsStatus(ST_ACTION) && !IsUpperBodyAction()) return false;
    }
    return !IsStatus(kStatus200);
}

bool MyPlayerCombat::IsCanAttack() const { return IsBattleStance() && CPlayer::IsCanAttack(); }

bool MyPlayerCombat::CanUseSkillStateSimple() const { return CMoverEx::IsCanAttack(); }

// ===== Skill use ============================================================

void MyPlayerCombat::SetDeckBonus(int position, const TB_DECK_BONUS* row) {
    if (position >= 0 && position < 3) m_pDeckBonus[position] = row;
}

const TB_DECK_BONUS* MyPlayerCombat::GetDeckBonus(int position) const {
    return position >= 0 && position < 3 ? m_pDeckBonus[position] : nullptr;
}

const TB_DECK_BONUS* MyPlayerCombat::GetDeckBonusForSkill(std::uint32_t skillId) const {
    const CMySkillList& list = CMySkillList::GetInstance();
    const int group = list.GetSkillNaviGroup();
    if (group < 0 || group >= CMySkillList::kGroups) return nullptr;
    for (int p = 0; p < CMySkillList::kGroupSize; ++p)
        if (list.m_ActiveGroups[group][p] == static_cast<std::int32_t>(skillId))
            return p == 0 ? nullptr : m_pDeckBonus[p - 1];
    return nullptr;
}

bool MyPlayerCombat::IsCanJump() const {
    if (GetMonsterForm() || m_byPadFlags[1]) return false;
    const bool airLeft = GetAirJumpCount() > 0 || GetJumpHeightBoost() > 0.0f;
    if (IsFlying() && !airLeft) return false;
    const int state = GetCurMotion();
    if (IsKnockDown()) return false;
    if ((InRange(state, 9, 10) || InRange(state, 35, 37)) && !airLeft) return false;
    if (IsStatus(ST_CONTROL_MASK) || IsStatus(ST_NO_HP) || IsStatus(kStatus20) || IsStatus(kStatus200)) return false;
    if (Now() < m_fLastJumpTime + 0.5f) return false;
    if (m_nInputFlags & 0x20) return true;
    return (!IsStatus(kStatus400) || m_byBufferedFlags[0]) && !MyPlayerWorld().IsCutSceneUserLock() &&
           (!IsStatus(ST_ACTION) || RunningCancelPriority() < 2) && state != 28;
}

bool MyPlayerCombat::CanUseEvade() const {
    if (GetMonsterForm()) return false;
    if (IsKnockDown() && !IsHitEvadeState()) return false;
    if (IsStatus(ST_DEAD) || GetHP() <= 0) return false;
    if (IsStatus(kStatus400) || IsStatus(ST_CONTROL_MASK) || IsStatus(ST_NO_HP) || IsStatus(kStatus20) ||
        MyPlayerWorld().IsCutSceneUserLock() || IsStatus(kStatus200))
        return false;
    // The evade skill of the state: kind 5 in a hit-evade state, else kind 4
    // (its flying variant in the air); it must exist and pass the use check.
    const bool hitEvade = IsHitEvadeState();
    const int kind = hitEvade ? 5 : 4;
    if (GetKindLevel(kind) == 0) return false;
    const int skill = GetKindSkillId(static_cast<std::uint8_t>(kind), !hitEvade && IsFlying() ? 1 : 0, 0);
    const TB_SKILL* row = skill > 0 ? CTableManager::FindSkill(static_cast<std::uint32_t>(skill)) : nullptr;
    if (!row) return false;
    auto* self = const_cast<MyPlayerCombat*>(this);
    if (CMySkillList::GetInstance().CheckUseSkill(self, row, nullptr, true, true) != 0) return false;
    // A running skill that ranks above the evade is not cut short by it.
    return !IsStatus(ST_ACTION) || GetCurSkillRow() == 0 || row->cancelPriority >= RunningCancelPriority();
}

int MyPlayerCombat::RunningCancelPriority() const {
    const TB_SKILL* running = CTableManager::FindSkill(static_cast<std::uint32_t>(GetCurSkillRow()));
    return GetCurSkillRow() != 0 && running ? running->cancelPriority : 0;
}

bool MyPlayerCombat::IsHitEvadeState() const {
    // While a counter stance is open only a counter hit counts; a player hit
    // down never counts.
    if (IsCounterStance()) return IsCounterAttackHit();
    if (IsHitDown()) return false;
    const int state = GetCurMotion();
    if (state == 22) return false;
    return s_nWideHitEvade == 1 ? InRange(state, 15, 23) : InRange(state, 17, 23);
}

bool MyPlayerCombat::CanDashStep() const {
    return CPlayer::IsCanAttack() && (m_nInputFlags & 0x40) && CMoverEx::IsCanAttack();
}

// ===== State hooks ==========================================================

void MyPlayerCombat::OnChangeGroundState(int state) {
    const int current = IsOnGround() ? 1 : 0;
    const float z = GetPosition().z;
    auto report = [&] {
        Socket().SendGroundState(*this, IsOnGround(), z);
    };
    if (state != current) {
        if (m_nGroundStateCount == 0) {
            m_fGroundStateHeight = z;
            m_nGroundStateCount = 1;
            return;
        }
        if (state != 0) {
            if (std::fabs(z - m_fGroundStateHeight) > 10.0f) {
                m_nGroundStateCount = 0;
                return;
            }
            if (m_nGroundStateCount++ < 5) return;
        }
        m_nGroundStateCount = 0;
        SetOnGround(state != 0);
        report();
        return;
    }
    if (current == 0 && state == 0 && std::fabs(z - m_fGroundStateHeight) >= 10.0f) {
        if (m_nGroundStateCount++ > 4) {
            m_nGroundStateCount = 0;
            m_fGroundStateHeight = z;
            report();
        }
    }
}

int MyPlayerCombat::ChangeBattlePose(bool pose, bool playMotion) {
    if (pose != IsBattleStance() && !g_bInMaze) m_bRepickDropTarget = true;
    // Drawing the weapon on a map of type 7 shows the bar's posture part
    // with the form.
    if (pose && !IsBattleStance() && g_bInMaze && MyPlayerWorld().GetMapType() == kPostureMapType)
        MyPlayerWindows().ShowPosture(GetFormState() == 1);
    return CPlayer::ChangeBattlePose(pose, playMotion);
}

void MyPlayerCombat::ResetStance() {
    if (!IsBattleStance()) return;
    SetStanceState(0);
    MyPlayerWindows().UpdateBattleMode();
}

void MyPlayerCombat::StopMoving() {
    CPlayer::StopMoving();
    m_bSteppingAway = false;
    ClearPendingMoveRecord();
}

bool MyPlayerCombat::IsFreeStanding() const {
    // A conversation the NPC window ended itself holds the player until the
    // next movement-key read.
    if (m_byInputSuppressed) return false;
    const int motion = GetCurMotion();
    if (IsFlying() || motion == 9 || motion == 10 || motion == 35 || motion == 36 || IsStatus(ST_CONTROL_MASK))
        return false;
    return !IsKnockDown();
}

void MyPlayerCombat::OnDeath() {
    IMyPlayerWorld& world = MyPlayerWorld();
    if (!world.HasInGamePanel()) return;
    world.SetCharacterAlive(false);
    if (!g_bInMaze) {
        world.OpenRevivalDialog();
    } else {
        // One effect per maze kind; kinds without a row show the maze text.
        using Effect = void (*)(IMyPlayerWorld&);
        struct KindRule {
            int kind;
            Effect effect;
        };
        static const KindRule kRules[] = {
            {22, [](IMyPlayerWorld&) {}},
            {4, [](IMyPlayerWorld& w) { w.AddDeathTimer(3.0f); }},
            {7, [](IMyPlayerWorld& w) { w.ShowInfiniteTowerResult(0); }},
            {8, [](IMyPlayerWorld& w) { w.OpenRevivalDialog(); }},
            {9, [](IMyPlayerWorld& w) { w.OpenRevivalDialog(); }},
            {10, [](IMyPlayerWorld&) {}},
        };
        const int kind = world.GetMazeKind();
        if (kind == 15) world.AddRoguelikeFlags(2);
        const KindRule* rule = nullptr;
        for (const KindRule& r : kRules)
            if (r.kind == kind) rule = &r;
        if (rule)
            rule->effect(world);
        else if (world.HasMazeInfoRow())
            world.ChatSystemMessage(52617);
    }
    Record("RaiseDeath");
    GameDirector::RaiseDeath(this);
    VGamePlugInSceneManager::GetInstance().ShowCriticalShotedBlur(0, 0);
}

void CMyPlayer::OnRevive(int withSkill) {
    CPlayer::OnRevive();
    SetMotion(MOTION_STAND, true, 1);
    // The class's revival skill starts, whatever its use check says.
    if (withSkill == 1)
        if (const TB_SKILL_ACTION* row = CTableManager::FindSkillAction(kRevivalSkillRow))
            if (const int skill = GetClass() >= 1 && GetClass() <= 9 ? static_cast<int>(row->classSkillIds[GetClass() - 1]) : 0)
                UseSkill(skill, false, -1, false);
    if (IsFlying() && IsAirActionUsed()) return;
    if (MyPlayerWorld().HasInGamePanel()) {
        MyPlayerWindows().CloseRevivalDialog();
        GameDirector::RaiseMyPlayerRevive(this);
        MyPlayerWindows().ResetSuperArmourGauge();
    }
    SetCollisionEnable(true);
    ResetControlStates();
    RequestMoveSync();
}

void MyPlayerCombat::ResetControlStates() {
    SetPullToCasterState(false, 0.0f, 0);
    SetRandomWalkState(false, 0.0f);
    // A frozen player is released as the freeze's own end releases it: the
    // held actions run, the skill ends, the player stands and the hold mark
    // goes (the motion and stop messages are honoured again).
    SetHold(false);
    ClearStatus(ST_CONTROL_MASK);
}

void MyPlayerCombat::SetCameraYawBehind(float yaw) {
    if (!MyPlayerWorld().HasFollowCamera()) return;
    float behind = yaw + 180.0f;
    if (behind > 180.0f) behind -= 360.0f;
    MyPlayerWorld().SetFollowCameraYaw(behind);
    // The player turns with the camera.
    m_bFaceCamera = true;
    UpdateSkillFacing(0, nullptr, false);
}

void MyPlayerCombat::SetHp(std::int64_t hp) {
    SetHP(hp);
    // A maximum of 0 or less shows 0 %.
    const std::int64_t maxHp = GetMaxHP();
    const int percent = maxHp > 0 ? static_cast<int>(static_cast<double>(hp) / static_cast<double>(maxHp) * 100.0) : 0;
    IMyPlayerWorld& world = MyPlayerWorld();
    if (world.HasInGamePanel()) world.SetHpPercent(percent);
}
