#include "Combat/SummonMonsterManager.h"

SummonMonsterManager::~SummonMonsterManager() = default;
CMover* SummonMonsterManager::SummonMonster(int, int, std::uint32_t, const hkvVec3&, CMoverEx*) { return nullptr; }
void SummonMonsterManager::ChangeSummoner(int, int, CMover*, CMoverEx*) {}
void SummonMonsterManager::ReleaseMover(int, CMover*) {}
void SummonMonsterManager::Clear() {
    for (auto& pool : m_Pools) pool.clear();
}
const SummonMonsterManager::SlotArray* SummonMonsterManager::FindSlots(int kind, int key) const {
    if (kind < 0 || kind >= kKindCount) return nullptr;
    auto it = m_Pools[kind].find(key);
    return it == m_Pools[kind].end() ? nullptr : &it->second;
}
