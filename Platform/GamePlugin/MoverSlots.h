#pragma once
// The mover's equipment and buff slots, as the windows and the buff code
// read them without the mover itself.
#include <cstdint>

// One equipment slot: the item shown there (0: none).
struct SEquipSlot {
    static constexpr int SLOT_COUNT = 18;
    static constexpr int BASE_PART_COUNT = 6;
    int itemId = 0;
    int upgrade = 0;
};

// One buff slot (buff id 0: free). A free slot has owner -1, stack count
// and level 1, no effects (-1) and its effects shown.
struct CMoverBuff {
    static constexpr int SLOT_COUNT = 50;
    int buffId = 0;
    float remaining = 0.0f;
    std::uint16_t groupId = 0;
    std::uint32_t ownerId = 0xFFFFFFFFu;
    float tickInterval = 0.0f;
    float tickTimer = 0.0f;
    std::uint8_t tickCount = 0;
    std::uint8_t effectType = 0;
    std::uint8_t statIds[3] = {};
    float statValues[3] = {};
    std::uint8_t stackCount = 1;
    std::uint8_t shownTickCount = 0;
    std::uint8_t level = 1;
    std::uint8_t help = 0;
    int effectHandles[3] = {-1, -1, -1};
    int soundEvent = -1;
    std::int32_t firstValue = 0;
    std::uint8_t effectShow = 1;
    std::uint16_t changeGroup = 0;
    bool IsFree() const { return buffId == 0; }
};
