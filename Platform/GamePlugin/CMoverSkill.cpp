// CMover: what attack judgments keep on the mover (delayed projectiles, shot
// spreads, the trap random index, resistances and the collision filter).
#include <algorithm>

#include "GamePlugin/AttackArea.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CMover.h"

MoverParts::JudgmentState::JudgmentState() = default;
MoverParts::JudgmentState::~JudgmentState() {
    for (SDelayedProjectile* record : delayed) delete record;
}

void CMover::SetDelayedProjectile(SDelayedProjectile* record) {
    if (!record) return;
    auto& list = m_Judgment.delayed;
    // One record per judgment: a newer one of the same attack id replaces it.
    if (SDelayedProjectile* old = GetUsedDelayedProjectile(record->attackId)) DeleteDelayedProjectile(old);
    if (static_cast<int>(list.size()) >= kMaxDelayedProjectiles) {
        CDebugLog::ShowLog(1, "SetDelayedProjectile>> too many delayed projectiles, the oldest is dropped.");
        delete list.front();
        list.erase(list.begin());
    }
    list.push_back(record);
}

SDelayedProjectile* CMover::GetUsedDelayedProjectile(std::uint16_t attackId) const {
    for (SDelayedProjectile* record : m_Judgment.delayed)
        if (record->attackId == attackId) return record;
    return nullptr;
}

void CMover::DeleteDelayedProjectile(SDelayedProjectile* record) {
    auto& list = m_Judgment.delayed;
    auto it = std::find(list.begin(), list.end(), record);
    if (it == list.end()) return;
    delete *it;
    list.erase(it);
}

int CMover::GetResistStatIndexByBuff(int resistKind) const {
    constexpr int kResistStats = 30;
    return resistKind > 0 && resistKind < kResistStats ? resistKind : -1;
}

void CMover::SetFilterData(std::uint32_t skillId, std::uint32_t mask1, std::uint32_t mask2, std::uint32_t mask3) {
    m_Judgment.filterSkill = skillId;
    m_Judgment.filterMasks[0] = mask1;
    m_Judgment.filterMasks[1] = mask2;
    m_Judgment.filterMasks[2] = mask3;
}
