// The monster AI's skill use: the attack state's group order, the skill
// choice of a group, the approach, the facing test, the start through the
// monster's attack, the after-skill state and the local cool-downs.
#include <cmath>

#include "GameObject/Monster/CAi.h"
#include "GameObject/Monster/CAiInternal.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Physics/vHavokAiModule.h"
#include "System/GeneralHelpers.h"
#include "Win32/CrtRandom.h"

using namespace AiWorld;

// Slots count from 1 here but from 0 in the condition arrays and in PickSkillSlot, so callers add
// 1. An id of 0 is an empty slot.
const AiSkillRow* CAi::GetSlotSkill(int n) const {
    if (!m_pMonster || n < 1 || n > kSkillSlots) return nullptr;
    const std::uint32_t id = m_pMonster->GetSkillID(n);
    return id != 0 ? AiSkillTable::Find(id) : nullptr;
}

// A missing transition or state machine counts as passed, so a skill without conditions is usable.
bool CAi::_TestList(const AiTransition* t) const {
    return !t || !m_pStateMachine || m_pStateMachine->TestConditions(t->m_vecCondition);
}

bool CAi::CheckSkillConditions(int slot, int group) {
    if (group < 0 || group >= kSkillGroups || slot < 0 || slot >= kSkillSlots) return false;
    return _TestList(m_apGroupSlotCondition[group][slot]) && _TestList(m_apSlotCondition[slot]);
}

// Returns 0 when no state is set or its conditions fail; OnSkillUpdate then falls back to state 3.
int CAi::GetAfterSkillState(int slot, int group) {
    if (group < 0 || group >= kSkillGroups || slot < 0 || slot >= kSkillSlots) return 0;
    const AiTransition* t = m_apAfterSkill[group][slot];
    return t && _TestList(t) ? t->m_nTarget : 0;
}

bool CAi::CheckCancelSkill() {
    // Tested first because _TestList passes a null transition, which would cancel each skill that
    // has no cancel rule.
    if (!m_pCancelSkill || m_pCancelSkill->m_vecCondition.empty()) return false;
    return _TestList(m_pCancelSkill);
}

// Returns a slot counted from 0. Without configured groups the group number is itself the slot.
// Mode 1 tries the three entries in random order, mode 2 in rotation, and other modes in their
// stored order.
int CAi::PickSkillSlot(int group) {
    if (!m_bSkillGroupsSet) return group;
    if (group < 0 || group >= kSkillGroups) return 0;
    int order[3] = {0, 1, 2};
    const int mode = m_anSkillGroupMode[group];
    if (mode == 1) {
        const int first = QmRand() % 3;
        // Each row holds the two entries left after the first, falling here and rising in kEven. A
        // first entry of 1 on an odd draw gives the order 1, 2, 0.
        static constexpr int kOdd[3][2] = {{2, 1}, {2, 0}, {1, 0}};
        static constexpr int kEven[3][2] = {{1, 2}, {0, 2}, {0, 1}};
        const bool odd = QmRand() % 2 == 1;
        order[0] = first;
        order[1] = odd ? kOdd[first][0] : kEven[first][0];
        order[2] = odd ? kOdd[first][1] : kEven[first][1];
    } else if (mode == 2) {
        // The double remainder keeps the start within 0 to 2 even for a negative value: -1 becomes
        // 2.
        const int start = ((m_anSkillGroupNext[group] % 3) + 3) % 3;
        order[0] = start, order[1] = (start + 1) % 3, order[2] = (start + 2) % 3;
    }
    for (int entry : order) {
        const int n = m_anSkillGroupSlot[group][entry];
        if (n <= 0 || n > kSkillSlots) continue;
        const AiSkillRow* row = GetSlotSkill(n);
        if (!row || GetCoolDown(static_cast<int>(row->coolDownGroup)) > 0.0f || !CheckSkillConditions(n - 1, group))
            continue;
        // The rotation goes on after the entry really used, not after the one it started from, so
        // skipped entries do not hold it up.
        if (mode == 2) m_anSkillGroupNext[group] = (entry + 1) % 3;
        return n - 1;
    }
    // No usable member: the first skill slot.
    if (mode == 2) m_anSkillGroupNext[group] = 1;
    // This slot is returned without a cool-down or condition test; OnSkillEnter deals with it
    // being empty.
    return 0;
}

// The pointer goes into the vector, so it must not be kept across a push_back.
AiGroupCoolDown* CAi::FindCoolDown(int group) {
    for (AiGroupCoolDown& entry : m_vecSkillCoolDown)
        if (entry.m_nGroup == group) return &entry;
    return nullptr;
}

float CAi::GetCoolDown(int group) {
    const float now = Now();
    const AiGroupCoolDown* entry = FindCoolDown(group);
    // The group's own remainder is returned first, even when the shared lock lasts longer;
    // PickSkillSlot just tests for more than 0.
    if (entry && entry->m_CoolDown.m_fEnd > now) return entry->m_CoolDown.m_fEnd - now;
    if (m_fSkillLockUntil > now) return m_fSkillLockUntil - now;
    // A run-out entry stays (it counts as none): the next cool-down of its
    // group reuses it instead of making a new one.
    return 0.0f;
}

void CAi::RecordCoolDown(const AiSkillRow* row) {
    if (!row || (row->coolDownMs == 0 && row->globalDelayMs == 0)) return;
    const float now = Now();
    // Milliseconds become seconds on the Now() clock: 5000 recorded at 100 ends at 105. A running
    // longer cool-down of the group is not shortened by this one.
    const float end = row->coolDownMs * 0.001f + now;
    const int group = static_cast<int>(row->coolDownGroup);
    AiGroupCoolDown* entry = FindCoolDown(group);
    if (!entry) m_vecSkillCoolDown.push_back({group, {row->coolDownMs, now, end}});
    else if (end > entry->m_CoolDown.m_fEnd || entry->m_CoolDown.m_fEnd <= now)
        entry->m_CoolDown = {row->coolDownMs, now, end};
    const float lock = row->globalDelayMs * 0.001f + now;
    if (lock > m_fSkillLockUntil) m_fSkillLockUntil = lock;
}

// Draws the groups one after another without putting them back, weighted by rate, and hands the
// order to the state machine. With rates 50, 30 and 20, a draw of 60 passes the first group,
// leaves 10, and picks the second.
void CAi::OnAttackEnter() {
    if (!m_bSkillGroupsSet || !m_pStateMachine) return;
    bool drawn[kSkillGroups] = {};
    int order[5] = {};
    int count = 0;
    for (;;) {
        int total = 0;
        for (int g = 0; g < kSkillGroups; ++g)
            if (!drawn[g]) total += m_anSkillGroupRate[g] > 0 ? m_anSkillGroupRate[g] : 0;
        // Ends the loop once no group with a positive rate is left, and keeps the remainder below
        // from dividing by zero.
        if (total <= 0) break;
        int r = QmRand() % total;
        for (int g = 0; g < kSkillGroups; ++g) {
            const int rate = m_anSkillGroupRate[g];
            if (drawn[g] || rate <= 0) continue;
            if (r < rate) {
                drawn[g] = true;
                // Group g is entered as g + 9. The count may go past 5, but storing stops there so
                // the array is not overrun.
                if (count < 5) order[count] = g + 9;
                ++count;
                break;
            }
            r -= rate;
        }
    }
    if (count > 0) m_pStateMachine->PrioritizeTransitions(order);
}

void CAi::OnSkillEnter(int group) {
    const int slot = PickSkillSlot(group);
    if (!m_pMonster || !m_pMonster->GetMonsterRow()) return;
    m_pCurSkill = GetSlotSkill(slot + 1);
    if (!m_pCurSkill) {
        CDebugLog::ShowLog(2, "해당 스킬은 존재하지 않습니다.(%d)", slot);
        ChangeAiState(3);
        return;
    }
    CMoverEx* target = GetTarget();
    if (!target) {
        ChangeAiState(1);
        return;
    }
    if (m_pMonster->GetTargetDestPos() != CMover::kNoTargetPos)
        target->ClearTargetPosFlag(m_pMonster->GetTargetDestPos());
    const int p = target->FindTargetPos(m_pMonster);
    m_pMonster->SetTargetDestPos(p);
    if (p == CMover::kNoTargetPos) {
        CDebugLog::ShowLog(2, "해당 타겟에게 스킬을 사용하는 유저가 너무 많다.(%d)", static_cast<int>(m_pMonster->GetID()));
        ChangeAiState(3);
        return;
    }
    target->SetTargetPosFlag(p);
    const float dist = m_pMonster->GetPosition().getDistanceTo(target->GetPosition());
    const float rmin = m_pCurSkill->rangeMin, rmax = m_pCurSkill->rangeMax;
    const float low = rmin > 100.0f ? rmin : 100.0f;
    float d;
    // Picks how far from the target to stand. With a range of 0 to 400, a monster at 500 draws 100
    // to 400 and one at 250 draws 100 to 250, so it does not back away. Below the minimum it takes
    // the minimum plus 30.
    if (dist < rmin) d = rmin + 30.0f;
    else if (dist > rmax) d = RandomFloatInRange(low, rmax);
    else d = RandomFloatInRange(low, dist);
    const float radii = m_pMonster->GetCollisionRadius() + target->GetCollisionRadius();
    // Standing closer than the two radii together would make the bodies overlap.
    if (d < radii) d = radii;
    m_vSkillMovePos = hkvVec3(0, 0, 0);
    // Stored relative to the target, so OnSkillUpdate can add it to wherever the target is by
    // then.
    m_vSkillStandOffset = target->GetTargetPos(p, d);
    m_bSkillFired = 0;
    m_nCurSkillGroup = group;
    m_nCurSkillSlot = slot;
}

void CAi::OnSkillUpdate(float dt) {
    CMoverEx* target = GetTarget();
    if (!target || !m_pMonster) {
        ChangeAiState(1);
        return;
    }
    CMonster& me = *m_pMonster;
    if (m_bSkillFired) {
        if (me.IsStatus(1)) return;  // the skill still runs
        // Looked up before the slot is cleared and the state changes, as it needs the slot and
        // group saved on entry.
        const int next = GetAfterSkillState(m_nCurSkillSlot, m_nCurSkillGroup);
        ClearSkillSlot();
        ChangeAiState(next != 0 ? next : 3);
        return;
    }
    if (!m_pCurSkill || CheckCancelSkill() || m_fStateElapsed > kSkillTimeLimit) {
        ChangeAiState(3);
        return;
    }
    if (CheckReturnDistance()) return;
    // Restarts the time limit, so time spent on the ground does not count against the skill.
    if (me.IsHitDown()) m_fStateElapsed = 0.0f;  // lying on the ground
    float d = me.GetPosition().getDistanceTo(target->GetPosition());
    const float dz = std::fabs(target->GetPosition().z - me.GetPosition().z);
    // Height differences under 200 are taken off the distance: 300 with a height difference of 50
    // counts as 250.
    if (dz < 200.0f) d -= dz;
    if (me.IsCanAttack() && m_pCurSkill->rangeMin - 30.0f <= d && d <= m_pCurSkill->rangeMax) {
        // Held in a local so that the cool-down goes to the skill that was tried, whatever
        // TryFireSkill does to m_pCurSkill.
        const AiSkillRow* row = m_pCurSkill;
        if (TryFireSkill()) {
            RecordCoolDown(row);
            m_bSkillFired = 1;
        }
        return;
    }
    if (me.GetMovementType() == 2 || me.GetMovementType() == 3) return;
    m_fStateTimer += dt;
    // A moving monster gets a new path no sooner than 0.1 seconds after the last; a standing one
    // need not wait.
    if (me.IsMoving() && m_fStateTimer <= 0.1f) return;
    if (!me.IsCanMove()) return;
    m_fStateTimer = 0.0f;
    if (me.IsMoving()) {
        const float progress = AccumulateMovedDistance();
        if (progress < m_fBestProgress + 1.0f) {
            m_fBestProgress = progress;
            ChangeAiState(3);  // stuck
            return;
        }
        m_fBestProgress = progress;
    }
    if (me.GetTargetDestPos() == CMover::kNoTargetPos) {
        MoveToSidePosition(target, m_pCurSkill->rangeMin, m_pCurSkill->rangeMax, 0.0f, 180.0f);
        return;
    }
    hkvVec3 dest = target->GetPosition() + m_vSkillStandOffset;
    vHavokAiModule::GetInstance()->GetHeight(dest, 200.0f);
    if (me.GetPosition().getDistanceTo(dest) < 30.0f) return;
    m_vSkillAimPos = hkvVec3(0, 0, 0);
    // Also read after this state ends: OnSkillExit may keep it, and SelectActUpdate then walks
    // there.
    m_vSkillMovePos = dest;
    MoveToPoint(me.GetPosition(), dest, true, false);
}

// Returns true when the attempt is finished, which includes a target with status 2 that is dropped
// without an attack. On false the caller tries again in a later update.
bool CAi::TryFireSkill() {
    CMoverEx* target = GetTarget();
    if (!target || !m_pCurSkill || !m_pMonster || !m_pMonster->IsCanAttack()) return false;
    CMonster& me = *m_pMonster;
    if (target->IsStatus(2)) {
        ClearTarget();
        return true;
    }
    const hkvVec3 aim = m_vSkillAimPos.isZero(1e-5f) ? target->GetPosition() : m_vSkillAimPos;
    if (me.GetMovementType() != 2) {
        const hkvVec3 v = aim - me.GetPosition();
        const float e = WrapAngle(me.GetTargetYaw() - YawOf(v));
        const float a = v.getLength();
        // A tolerance of 0 in the row means 10 degrees.
        const float t = m_pCurSkill->facingTolerance == 0 ? 10.0f : m_pCurSkill->facingTolerance;
        if (std::fabs(e) > t) {
            if (m_vSkillAimPos.isZero(1e-5f)) m_vSkillAimPos = aim;
            // Very close to the aim point the facing no longer blocks the skill: with a collision
            // radius of 40, that is within 50.
            if (a > me.GetCollisionRadius() + 5.0f + 5.0f) return false;
        }
        if (m_pCurSkill->turnMode == 1) me.SetFacingYaw(YawOf(v), 2);
        else if (m_pCurSkill->facingTolerance == 0) me.SetFacingYaw(YawOf(v), 3);
    }
    if (!target->CanBeHit(m_pCurSkill->hitType, m_pCurSkill->skillType)) {
        m_vSkillAimPos = target->GetPosition();
        return false;
    }
    if (me.IsMoving()) StopMoving();
    // The skill must be set before ActionAttack, which takes no argument to name it.
    me.SetCurSkillTableIdx(m_pCurSkill->id);
    me.ActionAttack();
    m_nHitCount = 0;
    m_fSinceSkill = 0.0f;
    return true;
}

void CAi::OnSkillExit() {
    CMoverEx* target = GetTarget();
    if (target && m_pMonster) {
        const int slot = m_pMonster->GetTargetDestPos();
        if (slot != CMover::kNoTargetPos) {
            // The walk position survives only with two or more attackers, on half of the draws,
            // and when it is at least 30 away. SelectActUpdate then sends the monster there.
            const bool reset = target->GetAttackerCount() < 2 || QmRand() % 100 >= 50 ||
                               m_pMonster->GetPosition().getDistanceTo(m_vSkillMovePos) < 30.0f;
            if (reset) m_vSkillMovePos = hkvVec3(0, 0, 0);
            target->ClearTargetPosFlag(slot);
        }
        m_pMonster->SetTargetDestPos(CMover::kNoTargetPos);
    }
    m_bSkillFired = 0;
    m_pCurSkill = nullptr;
    m_vSkillAimPos = hkvVec3(0, 0, 0);
}
