/*
 * Hands out summoned monsters from slots grouped by kind and key, creating a monster for an empty
 * slot and moving a living one when it takes over a slot. SummonMonster picks the slot, and
 * HandOver has to run before Fill because Fill overwrites the summoner ID that HandOver reads.
 * ChangeSummoner and ReleaseMover keep the slots in step when a monster changes hands or a mover
 * goes away.
 */
#include "Combat/SummonMonsterManager.h"

#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/MoverLookup.h"
#include "GamePlugin/CDebugLog.h"

namespace {

float SummonNow() {
    return EngineClock::Now();
}


// A slot filled without a summoner counts as unoccupied even while its monster lives, so the next
// summon that reaches it takes that monster over.
bool IsOccupied(const SummonMonsterManager::SummonSlot& slot) { return slot.hasSummoner && slot.hasMonster; }

// A slot whose summon is gone is free again.
void DropGoneMonster(SummonMonsterManager::SummonSlot& slot) {
    if (slot.hasMonster && !MoverLookup::Find(slot.monsterId)) slot = {};
}

// The previous summoner of a slot forgets its summon under the key when
// another takes it.
void HandOver(const SummonMonsterManager::SummonSlot& slot, int key, const CMoverEx* newSummoner) {
    // A summoner that takes its own slot again keeps its record; a null new summoner makes the
    // previous one forget.
    if (!slot.hasSummoner || (newSummoner && slot.summonerId == newSummoner->GetID())) return;
    if (CMoverEx* previous = MoverLookup::Find(slot.summonerId)) previous->EraseSummon(key);
}

CMover* CreateMonster(const hkvVec3& position, std::uint32_t tableId) {
    if (!g_pObjectMng) return nullptr;
    // The counter advances even when creation then fails, so a failed attempt uses up an ID.
    const std::uint32_t objectId = CMover::m_sCreateMonsterID++;
    return g_pObjectMng->CreateMonster(position, objectId, tableId, nullptr, nullptr);
}

void Fill(SummonMonsterManager::SummonSlot& slot, const CMover* monster, int key, const CMoverEx* summoner, float now) {
    slot.monsterId = monster->GetID();
    slot.hasMonster = true;
    slot.summonerId = summoner ? summoner->GetID() : 0;
    slot.hasSummoner = summoner != nullptr;
    slot.key = key;
    slot.time = now;
}

}  // namespace

SummonMonsterManager::~SummonMonsterManager() = default;

CMover* SummonMonsterManager::SummonMonster(int key, int kind, std::uint32_t monsterTableId, const hkvVec3& position,
                                            CMoverEx* summoner) {
    std::uint32_t tableId = monsterTableId;
    if (const auto* player = dynamic_cast<const CPlayer*>(summoner))
        tableId = static_cast<std::uint32_t>(player->GetEqualizerSummonmobID(static_cast<int>(monsterTableId)));
    if (summoner && summoner->IsMyPlayer()) return CreateMonster(position, tableId);

    const float now = SummonNow();
    if (kind < 0 || kind >= kKindCount) return nullptr;
    auto& pool = m_Pools[kind];
    auto found = pool.find(key);
    if (found == pool.end()) {
        CMover* monster = CreateMonster(position, tableId);
        if (!monster) return nullptr;
        Fill(pool[key][0], monster, key, summoner, now);
        return monster;
    }

    SlotArray& slots = found->second;
    SummonSlot* chosen = nullptr;
    float ageLimit = 0.0f;
    // The scan stops at the first unoccupied slot, so a gone monster in a later slot stays
    // recorded until a scan gets that far.
    for (auto& slot : slots) {
        DropGoneMonster(slot);
        if (!IsOccupied(slot)) {
            chosen = &slot;
            break;
        }
    }
    if (!chosen) {
        chosen = &slots[0];
        for (auto& slot : slots)
            if (slot.time < chosen->time) chosen = &slot;
        ageLimit = chosen->time;
    }
    // In a full pool whose oldest slot was filled at 12.0, a summon at 12.6 is refused because
    // 13.0 > 12.6, while one at 13.0 goes through.
    if (ageLimit + kReuseGuard > now) {
        CDebugLog::ShowLog(2, kRefusedLog, key, static_cast<int>(tableId));
        return nullptr;
    }
    // Reached with a living monster from a full pool, or from a slot that had lost its summoner.
    if (chosen->hasMonster) {
        if (CMoverEx* monster = MoverLookup::Find(chosen->monsterId)) {
            monster->SetPosition_ForLua(position);
            HandOver(*chosen, key, summoner);
            Fill(*chosen, monster, key, summoner, now);
            return monster;
        }
    }
    CMover* monster = CreateMonster(position, tableId);
    if (!monster) return nullptr;
    Fill(*chosen, monster, key, summoner, now);
    return monster;
}

// The slot's time stays as it was, so a change of summoner does not make the summon look more
// recently used.
void SummonMonsterManager::ChangeSummoner(int key, int kind, CMover* monster, CMoverEx* newSummoner) {
    if (kind < 0 || kind >= kKindCount || !monster) return;
    auto found = m_Pools[kind].find(key);
    if (found == m_Pools[kind].end()) return;
    for (auto& slot : found->second) {
        if (!slot.hasMonster || slot.monsterId != monster->GetID()) continue;
        HandOver(slot, key, newSummoner);
        slot.summonerId = newSummoner ? newSummoner->GetID() : 0;
        slot.hasSummoner = newSummoner != nullptr;
        return;
    }
}

// The mover may be a summoner, a summon or both: its own summons of this kind are destroyed first,
// then the slot that holds it as a monster is freed. An out-of-range kind skips only the first
// part.
void SummonMonsterManager::ReleaseMover(int kind, CMover* mover) {
    if (!mover) return;
    const std::uint32_t id = mover->GetID();
    if (kind >= 0 && kind < kKindCount) {
        for (auto& [key, slots] : m_Pools[kind]) {
            for (auto& slot : slots) {
                if (!slot.hasSummoner || slot.summonerId != id) continue;
                if (slot.hasMonster && g_pObjectMng && MoverLookup::Find(slot.monsterId))
                    g_pObjectMng->DestroyMonster(slot.monsterId);
                slot = {};
            }
        }
    }
    for (auto& pool : m_Pools) {
        for (auto& [key, slots] : pool) {
            for (auto& slot : slots) {
                if (slot.hasMonster && slot.monsterId == id) {
                    slot = {};
                    return;
                }
            }
        }
    }
}

// Forgets the slots without destroying the monsters in them.
void SummonMonsterManager::Clear() {
    for (auto& pool : m_Pools) pool.clear();
}

// The pointer leads into the pool itself and is valid until Clear.
const SummonMonsterManager::SlotArray* SummonMonsterManager::FindSlots(int kind, int key) const {
    if (kind < 0 || kind >= kKindCount) return nullptr;
    auto it = m_Pools[kind].find(key);
    return it == m_Pools[kind].end() ? nullptr : &it->second;
}
