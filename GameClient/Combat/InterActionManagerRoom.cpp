// The interaction manager's bag-room question.
#include <vector>

#include "Combat/InterActionManager.h"
#include "Combat/InteractionRoomSources.h"
#include "Table/CTableManager.h"

namespace {
constexpr int kObjectiveTypeInteraction = 2;
constexpr int kObjectiveSubTypeObject = 4;
constexpr int kEntryStateDone = 7;
constexpr int kRewardBag = 2;

// Counts the ids that have an item script, so an id the item table does not know takes no slot.
// The same id in both places counts twice.
int CountKnownItems(const std::uint32_t (&items)[2]) {
    int count = 0;
    for (std::uint32_t item : items)
        if (CTableManager::FindItemScript(item)) ++count;
    return count;
}
}  // namespace

bool InterActionManager::HasInventoryRoomFor(std::uint32_t objectId) const {
    if (!g_pInteractionRoomSources) return true;
    std::vector<HeldEpisodeObjective> entries;
    g_pInteractionRoomSources->GetHeldEpisodeObjectives(entries);
    for (const HeldEpisodeObjective& entry : entries) {
        if (entry.state == kEntryStateDone || entry.type != kObjectiveTypeInteraction ||
            entry.subType != kObjectiveSubTypeObject || entry.targetId != objectId)
            continue;
        // Two known rewards against one known consumed item give 1. Asking for the needed-th empty
        // slot tests for that many slots in one call; a result of 0 or less skips the bag lookup.
        const int needed = CountKnownItems(entry.rewardItems) - CountKnownItems(entry.consumedItems);
        if (needed > 0 && g_pInteractionRoomSources->FindEmptySlot(kRewardBag, needed) == -1) return false;
    }
    return true;
}
