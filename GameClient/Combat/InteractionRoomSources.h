#pragma once
// What the interaction manager's bag-room question reads from elsewhere: the
// episode objectives the quest manager holds and the inventory window's empty
// slots. The quest and inventory areas install an implementation; without one
// no objective is held and every interaction has room.
#include <cstdint>
#include <vector>

// One held episode entry with its objective record.
struct HeldEpisodeObjective {
    int state = 0;  // 7: the entry no longer counts
    std::uint8_t type = 0;
    std::uint8_t subType = 0;
    std::uint32_t targetId = 0;
    std::uint32_t rewardItems[2] = {};
    std::uint32_t consumedItems[2] = {};
};

class IInteractionRoomSources {
public:
    virtual ~IInteractionRoomSources() = default;
    virtual void GetHeldEpisodeObjectives(std::vector<HeldEpisodeObjective>& out) = 0;
    // The n-th empty slot of the bag, or -1 when there is none.
    virtual int FindEmptySlot(int bag, int n) = 0;
};

inline IInteractionRoomSources* g_pInteractionRoomSources = nullptr;
