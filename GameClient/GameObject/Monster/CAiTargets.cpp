// The monster AI's targets (search, drop, help calls) and the states that
// are neither movement nor skill use: Wait (1), common actions (19..28),
// Return (29), death action (30), Request help (31), Support (32) and
// Runaway (33); and the table of built-in state functions.
#include <algorithm>
#include <vector>

#include "GameObject/Monster/CAi.h"
#include "GameObject/Monster/CAiInternal.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CDebugLog.h"

using namespace AiWorld;

// The target is held as an id and looked up anew on each call, so no pointer outlives its mover.
// Callers have to handle null, which also stands for "no target".
CMoverEx* CAi::GetTarget() const {
    if (!m_pMonster || !g_pObjectMng) return nullptr;
    const std::uint32_t id = m_pMonster->GetTargetID();
    return id == kNoId ? nullptr : g_pObjectMng->GetMoverObject(id);
}

// The order decides: a kind-9 monster asked with the flag answers the local player before the
// gimmick test is reached. A gimmick without a host gives null and does not fall back to its own
// target.
CMoverEx* CAi::GetReference(bool kind9UsesLocalPlayer) const {
    if (!m_pMonster) return nullptr;
    if (kind9UsesLocalPlayer && m_pMonster->IsMonsterKind9() && g_pObjectMng) return g_pObjectMng->GetMyPlayer();
    if (m_pMonster->IsGimmickKind()) {
        if (m_pMonster->m_dwHostID == kNoId || !g_pObjectMng) return nullptr;
        return g_pObjectMng->GetMoverObject(m_pMonster->m_dwHostID);
    }
    return GetTarget();
}

void CAi::ClearTarget() {
    // ChangeTarget also releases the slot held around the old target, so it is not called when
    // there is no target to drop.
    if (m_pMonster && m_pMonster->GetTargetID() != kNoId) m_pMonster->ChangeTarget(kNoId);
}

void CAi::UpdateFindEnemy(float dt) {
    m_fFindEnemyElapsed += dt;
    if (m_fFindEnemyElapsed <= m_fFindEnemyInterval || !m_pMonster) return;
    // Time beyond the interval is dropped, not carried over. With an interval of 0.5 and steps of
    // 0.2 the sum reads 0.2, 0.4, 0.6, and the third call searches and starts again from 0.
    m_fFindEnemyElapsed = 0.0f;
    if (m_pMonster->GetMotionClass() != 0) FindEnemy();
    // This also runs when motion class 0 skipped the search: a target set earlier, such as the
    // local player WaitEnter gives a kind-9 monster, is enough to enter state 3.
    if (m_pMonster->GetTargetID() != kNoId) ChangeAiState(3);
}

void CAi::FindEnemy() {
    if (!m_pMonster || !g_pObjectMng) return;
    CMonster& me = *m_pMonster;
    // The search range is the first value to beat, so one comparison checks both range and
    // nearest. An enemy exactly at the range is not taken.
    float best = m_fFindEnemyRange;
    std::uint32_t id = kNoId;
    auto consider = [&](const CMoverEx* other) {
        if (!other || !me.IsEnemyOf(other)) return;
        // Distance is measured to the other's collision edge, so a large enemy counts as nearer:
        // 600 away with radius 150 gives 450 and beats one 500 away with radius 20, which gives
        // 480.
        const float d = me.GetPosition().getDistanceTo(other->GetPosition()) - other->GetCollisionRadius();
        // Both assignments hang on the condition through the comma. The strict comparison keeps
        // the first of equal distances, in the order players, monsters, local player.
        if (best > d) best = d, id = other->GetID();
    };
    for (CPlayer* p : g_pObjectMng->GetPlayers()) consider(p);
    g_pObjectMng->ForEachMonster([&](CMonster* m) {
        if (m->GetMonsterSubType() != 4 && m->GetMonsterSubType() != 5) consider(m);
    });
    consider(g_pObjectMng->GetMyPlayer());
    // Finding nobody leaves the present target alone, and finding the same enemy again does not
    // call ChangeTarget, which would release the monster's slot around it.
    if (id != kNoId && id != me.GetTargetID()) me.ChangeTarget(id);
}

namespace AiStates {
// Declared here for the function table below, which needs their addresses.
void StopMovingExit(CAi* ai);
void PatrolEnter(CAi* ai);
void PatrolUpdate(CAi* ai, float dt);
void SelectActEnter(CAi* ai);
void SelectActUpdate(CAi* ai, float dt);
void BattleMoveEnter(CAi* ai);
void BattleMoveUpdate(CAi* ai, float dt);
void GazeEnter(CAi* ai);
void GazeUpdate(CAi* ai, float dt);
void GazeExit(CAi* ai);
void MoveEnter(CAi* ai);
void MoveUpdate(CAi* ai, float dt);

void Nothing(CAi*) {}
void NothingUpdate(CAi*, float) {}

void WaitEnter(CAi* ai) {
    CMonster* m = ai->GetOwner();
    if (!m) return;
    ai->ClearTarget();
    // Starting from zero makes a full search interval pass before a first attacker looks for
    // enemies.
    ai->m_fFindEnemyElapsed = 0.0f;
    ai->m_fSinceSkill = -1.0f;
    if (m->IsBattleMode()) m->SetBattleStance(0, 1);
    // A kind-9 monster (driven here) takes the local player as its target.
    if (m->IsMonsterKind9() && g_pObjectMng && g_pObjectMng->GetMyPlayer())
        m->SetTargetID(g_pObjectMng->GetMyPlayerID());
}

void WaitUpdate(CAi* ai, float dt) {
    // Without the first-attacker flag a waiting monster does not search, and something outside
    // this function has to move it on.
    if (ai->m_bFirstAttacker) ai->UpdateFindEnemy(dt);
}

template <int I>
void CommonActionEnter(CAi* ai) {
    CMonster* m = ai->GetOwner();
    const std::string& name = ai->m_astrCommonAction[I];
    if (!m || name.empty() || !m->IsCanMove()) return;
    ai->StopMoving();
    ai->m_nActionAnim = -1;
    m->ChangeMotion(name.c_str(), true);
    // The key of the animation that now plays is kept, because CommonActionUpdate recognises the
    // end of the action by comparing against it.
    ai->m_nActionAnim = m->GetCurAnimKey();
}

void CommonActionUpdate(CAi* ai, float) {
    CMonster* m = ai->GetOwner();
    if (!m || ai->m_nActionAnim == -1) return;
    // Any other animation counts as the end, whether the action ran out or was interrupted. If the
    // AI may not act at this moment the change is refused, but the keys still differ, so the next
    // update asks again.
    if (m->GetCurAnimKey() != ai->m_nActionAnim) m->ChangeAiStateIfAllowed(m->IsBattleMode() ? 3 : 1);
}

void ReturnUpdate(CAi* ai, float);
void ReturnEnter(CAi* ai) {
    CMonster* m = ai->GetOwner();
    if (!m) return;
    ai->ClearTarget();
    if (m->IsCanMove()) m->SetBattleStance(1, 0);
    m->ClearMoveTarget();
    // Invincible before the first step: a monster already home leaves the
    // state inside that step, and its exit must find the flag to clear.
    m->SetInvincibleActor(1);
    // Runs the first step at once instead of a frame later. A time step of 0 adds nothing to the
    // state timer.
    ReturnUpdate(ai, 0.0f);
}

// A monster that finds no way home, or is not home after this long, gives
// up: where it stands becomes its spawn point (so it is not sent home again
// at once) and it waits there, no longer invincible, its HP as it is.
void ReturnGiveUp(CAi* ai, CMonster& m, const char* why) {
    CDebugLog::ShowLog(1, "CAi>> monster %u gives up going home (%s), stays at (%.1f,%.1f)", m.GetID(), why,
                       m.GetPosition().x, m.GetPosition().y);
    // Moved before the state change, so that whatever state 1 leads to already measures from the
    // new point.
    m.SetCreatePos(m.GetPosition());
    ai->ChangeAiState(1);
}

void ReturnUpdate(CAi* ai, float dt) {
    CMonster* m = ai->GetOwner();
    if (!m) return;
    ai->m_fStateTimer += dt;
    if (ai->m_fStateTimer > CAi::kReturnHomeSeconds) {
        ReturnGiveUp(ai, *m, "too long on the way");
        return;
    }
    // While the monster walks, just the timeout above is checked. Arrival is tested and a path
    // searched when it stands still, so a stop short of home leads to a new search from there.
    if (!IsStopped(m)) return;
    // Height is ignored and the body's size allowed for: with radius 40 the monster is home when
    // less than 90 units away.
    if (m->GetPosition().getDistanceToXY(m->GetCreatePos()) < m->GetCollisionRadius() + 50.0f) {
        // HP is refilled on real arrival; ReturnGiveUp reaches the same state 1 without it.
        m->SetHP(m->GetMaxHp());
        ai->ChangeAiState(1);
        return;
    }
    const int moved = ai->MoveToPoint(m->GetPosition(), m->GetCreatePos(), true, false);
    // 2 means a move has started. Each new leg drops a target gained since the last one, so the
    // monster does not walk home with an enemy selected.
    if (moved == 2) ai->ClearTarget();
    // The path search is deterministic: from where the monster stands it
    // fails again every frame.
    else ReturnGiveUp(ai, *m, moved == 1 ? "no path" : "cannot move");
}

// Counterpart of the flag set in ReturnEnter. Clearing it here covers arrival and giving up alike,
// since both leave through a state change.
void ReturnExit(CAi* ai) {
    if (CMonster* m = ai->GetOwner()) m->SetInvincibleActor(0);
}

void DeathActionEnter(CAi* ai) {
    CMonster* m = ai->GetOwner();
    // Status 4 marks a monster already dying, which must not die a second time.
    if (!m || m->IsStatus(4)) return;
    // Motion 12 stays in force when no death action is named, when the animation is unknown, or
    // when no motion plays it.
    int motion = 12;
    if (!ai->m_strDeathAction.empty()) {
        // The animation's key, turned into the motion that plays it.
        const int key = m->GetAnimEntity().GetAnimIndex(ai->m_strDeathAction);
        const int named = key >= 0 ? m->GetAnimEntity().AnimKeyToMotion(key) : -1;
        if (named >= 0) motion = named;
    }
    m->Die(motion, false);
}

void RequestHelpEnter(CAi* ai) {
    CMonster* me = ai->GetOwner();
    // m_nHelpCount is the number of requests left. Each entry that passes this test uses one up,
    // even if nobody answers.
    if (!me || ai->m_nHelpCount < 1 || !g_pObjectMng) return;
    --ai->m_nHelpCount;
    struct Candidate {
        CMonster* m;
        float d;
    };
    std::vector<Candidate> candidates;
    g_pObjectMng->ForEachMonster([&](CMonster* m) {
        if (m == me) return;
        // Group 0 lets every monster through; otherwise a monster with a row must have the group's
        // number as its table id.
        if (ai->m_nHelpGroup != 0 && m->GetMonsterRow() && static_cast<int>(m->GetObjectIndex()) != ai->m_nHelpGroup)
            return;
        const float d = m->GetPosition().getDistanceTo(me->GetPosition()) - m->GetCollisionRadius();
        // Monsters that already have a target are left to their own fight.
        if (d < ai->m_fHelpRange && m->GetTargetID() == kNoId) candidates.push_back({m, d});
    });
    // Nearest first; equal distances keep the registry order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.d < b.d; });
    int called = 0;
    for (const Candidate& c : candidates) {
        if (!(c.d < 100000.0f)) break;
        // The target has to be set before state 32 is asked for, because SupportEnter reads it and
        // starts no move without one.
        c.m->ChangeTarget(me->GetTargetID());
        c.m->ChangeAiStateIfAllowed(32);
        // Counted before the comparison, so the nearest candidate is called even with a maximum of
        // 0. With a maximum of 2 and candidates at 100, 250 and 400, the first two are called.
        if (++called >= ai->m_nHelpMax) break;
    }
    // Nobody in reach ends all further requests, as RequestHelpEnter returns at once on a count of
    // 0.
    if (called == 0) ai->m_nHelpCount = 0;
}

void SupportEnter(CAi* ai) {
    CMonster* m = ai->GetOwner();
    CMoverEx* target = ai->GetTarget();
    if (!m || !target) return;
    // A helper loses its own requests, so one call for help does not spread from monster to
    // monster.
    ai->m_nHelpCount = 0;
    m->SetBattleStance(1, 0);
    const float* p = ai->m_afStateParam;
    if (ai->MoveAroundTargetChained(target, p[2], p[3], static_cast<int>(p[4]), static_cast<int>(p[5]), true, 1) ==
        1) {
        // No way to the target: drop it and go back.
        ai->ClearTarget();
        ai->ChangeAiState(AiStateMachine::kBackToPrevious);
    }
}

void SupportUpdate(CAi* ai, float) {
    CMonster* m = ai->GetOwner();
    if (!m || !IsStopped(m)) return;
    // Also reached when SupportEnter found no target and started no move: the monster then stands
    // still, leaves its battle stance and waits.
    if (ai->GetTarget()) {
        ai->ChangeAiState(3);
        return;
    }
    m->SetBattleStance(0, 0);
    ai->ChangeAiState(1);
}

// Tries the configured span first, then its mirror at the far end of 180. With p[4] = 0 and p[5] =
// 60 that is 0 to 60, then 120 to 180. False means neither try started a move.
bool RunawayMove(CAi* ai, CMoverEx* target) {
    const float* p = ai->m_afStateParam;
    if (ai->MoveAroundTargetChained(target, p[2], p[3], static_cast<int>(p[4]), static_cast<int>(p[5]), true, 1) == 2)
        return true;
    return ai->MoveAroundTargetChained(target, p[2], p[3], 180 - static_cast<int>(p[5]), 180, true, 1) == 2;
}

void RunawayEnter(CAi* ai) {
    CMonster* m = ai->GetOwner();
    // The timer also carries the outcome: 1.0 is past the 0.5 limit, so a failed start is retried
    // on the first update, while 0 marks a move just begun.
    ai->m_fRunawayTimer = 1.0f;
    CMoverEx* target = ai->GetTarget();
    if (m && m->IsCanMove() && target && RunawayMove(ai, target)) ai->m_fRunawayTimer = 0.0f;
}

void RunawayUpdate(CAi* ai, float dt) {
    CMonster* m = ai->GetOwner();
    CMoverEx* target = ai->GetTarget();
    if (!m || !target) {
        ai->ChangeAiState(3);
        return;
    }
    ai->m_fRunawayTimer += dt;
    // After a successful move and steps of 0.2, the updates at 0.2 and 0.4 watch for a stop, and
    // the one at 0.6 measures progress and may plan a new move.
    if (ai->m_fRunawayTimer > 0.5f) {
        if (!m->IsCanMove()) return;
        const float progress = ai->AccumulateMovedDistance();
        if (progress >= ai->m_afStateParam[1]) {
            ai->ChangeAiState(5);
            return;
        }
        // Far enough from the target, no new move is planned, but the timer keeps running, so the
        // distance is tested again on each update.
        if (m->GetPosition().getDistanceToXY(target->GetPosition()) >= ai->m_afStateParam[2]) return;
        if (RunawayMove(ai, target)) ai->m_fRunawayTimer = 0.0f;
        return;
    }
    if (!IsStopped(m)) return;
    AiStateMachine* sm = ai->GetStateMachine();
    // State 5 is used if this monster has it registered, otherwise state 3 takes over.
    ai->ChangeAiState(sm && sm->IsRegistered(5) ? 5 : 3);
}

void AttackEnter(CAi* ai) { ai->OnAttackEnter(); }
// The table holds plain function pointers with no room for an argument, so the skill index is
// built into each instance.
template <int G>
void SkillEnter(CAi* ai) {
    ai->OnSkillEnter(G);
}
void SkillUpdate(CAi* ai, float dt) { ai->OnSkillUpdate(dt); }
void SkillExit(CAi* ai) { ai->OnSkillExit(); }

}  // namespace AiStates

namespace {
using namespace AiStates;
// G = 3 gives state 12, whose enter function calls OnSkillEnter(3).
#define QM_SKILL_ROW(G) {9 + G, &SkillEnter<G>, &SkillUpdate, &SkillExit}
#define QM_ACTION_ROW(I) {19 + I, &CommonActionEnter<I>, &CommonActionUpdate, nullptr}
// The built-in functions of each state: enter, update, exit.
const AiStateFunctionRow kStateFunctions[] = {
    {1, &WaitEnter, &WaitUpdate, nullptr},
    {2, &PatrolEnter, &PatrolUpdate, &StopMovingExit},
    {3, &SelectActEnter, &SelectActUpdate, nullptr},
    {4, &Nothing, &NothingUpdate, nullptr},
    {5, &BattleMoveEnter, &BattleMoveUpdate, &StopMovingExit},
    {6, &GazeEnter, &GazeUpdate, &GazeExit},
    {7, &MoveEnter, &MoveUpdate, &StopMovingExit},
    {8, &AttackEnter, nullptr, nullptr},
    QM_SKILL_ROW(0), QM_SKILL_ROW(1), QM_SKILL_ROW(2), QM_SKILL_ROW(3), QM_SKILL_ROW(4),
    QM_SKILL_ROW(5), QM_SKILL_ROW(6), QM_SKILL_ROW(7), QM_SKILL_ROW(8), QM_SKILL_ROW(9),
    QM_ACTION_ROW(0), QM_ACTION_ROW(1), QM_ACTION_ROW(2), QM_ACTION_ROW(3), QM_ACTION_ROW(4),
    QM_ACTION_ROW(5), QM_ACTION_ROW(6), QM_ACTION_ROW(7), QM_ACTION_ROW(8), QM_ACTION_ROW(9),
    {29, &ReturnEnter, &ReturnUpdate, &ReturnExit},
    {30, &DeathActionEnter, nullptr, nullptr},
    {31, &RequestHelpEnter, nullptr, nullptr},
    {32, &SupportEnter, &SupportUpdate, nullptr},
    {33, &RunawayEnter, &RunawayUpdate, nullptr},
    {35, &Nothing, &NothingUpdate, nullptr},
    {36, &Nothing, &NothingUpdate, nullptr},
};
#undef QM_SKILL_ROW
#undef QM_ACTION_ROW
}  // namespace

// Null means the state has no built-in functions, as with 34. Within a row found, single entries
// can be null too and must be checked before a call. The row is static, so the pointer stays
// valid.
const AiStateFunctionRow* FindAiStateFunctions(int state) {
    for (const AiStateFunctionRow& row : kStateFunctions)
        if (row.state == state) return &row;
    return nullptr;
}
