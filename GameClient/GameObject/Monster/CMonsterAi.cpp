// What the client AI asks of its monster beyond combat and the frame: time
// since spawn and the relations between monsters and players.
#include "GameObject/Monster/CMonster.h"

#include "GameObject/Player/CPlayer.h"

float CMonster::GetTimeSinceSpawn() const { return Now() - m_fSpawnTime; }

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

