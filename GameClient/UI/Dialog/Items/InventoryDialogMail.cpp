// The inventory's part of mailing: the room check of a mail's attachments.
#include <array>

#include "UI/Dialog/Items/InventoryDialog_cl.h"

namespace InventoryMailStep {

constexpr std::array<int, 3> kBags = {2, 4, 13};

}  // namespace InventoryMailStep

// Returns 1 when everything fits, otherwise the number of the first short bag in the order 2, 4,
// 13. Stacks are not merged: each item takes a slot, so three items for bag 4 with two free slots
// give 4.
int InventoryDialog_cl::CheckItemsFit(std::span<const STItemInfo> items, int) const {
    std::array<int, InventoryMailStep::kBags.size()> needed{};
    for (const STItemInfo& item : items) {
        if (item.itemId <= 0) continue;
        const int bag = GetBagOfItem(static_cast<std::uint32_t>(item.itemId));
        for (std::size_t i = 0; i < InventoryMailStep::kBags.size(); ++i)
            if (InventoryMailStep::kBags[i] == bag) ++needed[i];
    }
    for (std::size_t i = 0; i < InventoryMailStep::kBags.size(); ++i)
        if (needed[i] > 0 && FindEmptySlot(InventoryMailStep::kBags[i], needed[i]) < 0)
            return InventoryMailStep::kBags[i];
    return 1;
}
