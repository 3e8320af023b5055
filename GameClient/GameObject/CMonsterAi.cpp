// What the client AI asks of its monster: target changes, the skill start,
// the aggro record, battle stance, facing, relations and death.
#include <cmath>

#include "GameObject/CMonster.h"

#include "GameObject/CAi.h"
#include "GameObject/CObjectMng.h"
#include "GameObject/CPlayer.h"
#include "Network/CPacketParser.h"

void CMonster::UpdateAi(float dt) {
    // Runs only when the monster may use AI and has one.
    if (IsCanAI() && m_pAi) m_pAi->Update(dt);
}

void CMonster::ThinkFunction() {
    CMoverEx::ThinkFunction();
    UpdateAi(FrameTime());
}

void CMonster::ChangeTarget(std::uint32_t id) {
    const std::uint32_t old = GetTargetID();
    if (old != 0xFFFFFFFFu && GetTargetDestPos() != kNoTargetPos && g_pObjectMng) {
        // The place held around the old target is released first, while its id and position are
        // still stored; otherwise that place would stay marked as taken.
        if (CMoverEx* target = g_pObjectMng->GetMoverObject(old)) target->ClearTargetPosFlag(GetTargetDestPos());
    }
    SetTargetDestPos(kNoTargetPos);
    SetTargetID(id);
}

void CMonster::ActionAttack() {
    CPacketParser::GetInstance().GetSocket().SendMonsterSkillUse(*this, static_cast<std::uint32_t>(GetCurSkillTableIdx()), GetTargetID());
    // The skill runs until its motion ends (status 1).
    SetStatus(ST_ACTION);
}

void CMonster::AddAggro(std::uint32_t attacker, std::int64_t damage) {
    AggroEntry& e = m_mapAggro[attacker];
    e.damage += damage;
    e.lastTime = Now();
}

void CMonster::SelectTargetByAggro() {
    std::uint32_t best = 0xFFFFFFFFu;
    // Starting at -1 lets an entry with 0 damage win. Equal damage keeps the entry met first, and
    // an empty record leaves the target unchanged.
    std::int64_t most = -1;
    for (const auto& [id, entry] : m_mapAggro)
        if (entry.damage > most) most = entry.damage, best = id;
    if (best != 0xFFFFFFFFu && best != GetTargetID()) ChangeTarget(best);
}

void CMonster::CheckTargetLost(float range, float resetTime) {
    auto it = m_mapAggro.find(GetTargetID());
    if (it != m_mapAggro.end()) {
        // The target's entry is dropped after resetTime without new damage, or when it is gone or
        // out of range. A limit of zero or less switches that test off.
        bool drop = resetTime > 0.0f && Now() - it->second.lastTime > resetTime;
        if (!drop && range > 0.0f && g_pObjectMng) {
            const CMoverEx* target = g_pObjectMng->GetMoverObject(it->first);
            drop = !target || target->GetPosition().getDistanceToSquared(GetPosition()) > range * range;
        }
        if (drop) m_mapAggro.erase(it);
    }
    SelectTargetByAggro();
}

void CMonster::SetBattleStance(int on, int /*animate*/) { m_bBattleMode = on != 0; }

// Mode 3 sets only the target yaw, 2 sets both, 1 turns to the stored target yaw and ignores the
// argument, and others set only the current yaw.
void CMonster::SetFacingYaw(float yaw, int mode) {
    if (mode == 3) {
        SetTargetYaw(yaw);
        return;
    }
    if (mode == 2) SetTargetYaw(yaw);
    // A turn-locked monster keeps its yaw.
    if (!IsStatus(ST_TURN_LOCK)) SetYaw(mode == 1 ? GetTargetYaw() : yaw);
}

float CMonster::GetTimeSinceSpawn() const { return Now() - m_fSpawnTime; }

// Monsters summoned by an ally stand on the players' side. Null, the monster itself and other
// movers are neither enemy nor ally.
bool CMonster::IsEnemyOf(const CMoverEx* other) const {
    if (!other || other == this) return false;
    if (dynamic_cast<const CPlayer*>(other)) return !m_bSummonedByAlly;
    if (const auto* m = dynamic_cast<const CMonster*>(other)) return m->m_bSummonedByAlly != m_bSummonedByAlly;
    return false;
}

bool CMonster::IsAllyOf(const CMoverEx* other) const {
    if (!other || other == this) return false;
    if (const auto* m = dynamic_cast<const CMonster*>(other)) return m->m_bSummonedByAlly == m_bSummonedByAlly;
    return dynamic_cast<const CPlayer*>(other) && m_bSummonedByAlly;
}

void CMonster::Die(int motion, bool forced) {
    // The status set below makes a second call return here, so the death motion starts once.
    // Gimmick kinds die only when forced.
    if (IsStatus(ST_NO_HP)) return;
    if (IsGimmickKind() && !forced) return;
    SetStatus(ST_NO_HP);
    SetMotion(motion, true);
}
