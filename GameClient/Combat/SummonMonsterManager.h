#pragma once
// Monsters other movers summon through their action timeline, pooled per
// summon kind (the summoner's class, 0..9) and summon key: 50 slots a pool.
// A full pool recycles its least recently used summon (moved and handed to
// the new summoner) instead of creating another monster, and refuses while
// even its oldest summon is younger than one second. The local player's
// summons bypass the pools. Slots hold object IDs, looked up when used; a
// summon that is gone frees its slot.
#include <array>
#include <cstdint>
#include <map>

#include "Engine/hkvMath.h"

class CMover;
class CMoverEx;

class SummonMonsterManager {
public:
    static SummonMonsterManager& GetInstance() {
        static SummonMonsterManager instance;
        return instance;
    }
    virtual ~SummonMonsterManager();

    static constexpr int kKindCount = 10;
    static constexpr int kSlotCount = 50;
    static constexpr float kReuseGuard = 1.0f;
    static constexpr const char* kRefusedLog = "Cant Create Monster!!! (%d/%d)";

    struct SummonSlot {
        std::uint32_t summonerId = 0;  // 0 with monsterId 0: free
        std::uint32_t monsterId = 0;
        bool hasSummoner = false;
        bool hasMonster = false;
        int key = 0;
        float time = 0.0f;
    };
    using SlotArray = std::array<SummonSlot, kSlotCount>;

    // The monster created or recycled, or null (refused, bad kind, creation
    // failed).
    CMover* SummonMonster(int key, int kind, std::uint32_t monsterTableId, const hkvVec3& position,
                          CMoverEx* summoner);
    void ChangeSummoner(int key, int kind, CMover* monster, CMoverEx* newSummoner);
    void ReleaseMover(int kind, CMover* mover);
    void Clear();
    // Shutdown's name for Clear.
    void Release() { Clear(); }

    // The slots of a kind and key, or null.
    const SlotArray* FindSlots(int kind, int key) const;

private:
    SummonMonsterManager() = default;
    std::map<int, SlotArray> m_Pools[kKindCount];
};
