#pragma once
// The answers of the crafting and enhancement requests (main 24) that have no
// record of the request families: the upgrade result, the serial-and-result
// pair of the restore and unseal answers, and the bare item record of the
// option transfer. Wire layouts: CraftResultRecordLayouts.h.
#include <cstdint>

#include "Network/Records/ItemRecords.h"

// The upgrade of an item by a character in view: the acting character, the
// result (1 success, 2 failure, 3 destruction, 4 failure) and the item as the
// attempt left it.
struct STItemUpgradeResult {
    std::uint32_t objectId = 0;
    std::uint8_t result = 0;
    STItemInfo item;

    bool operator==(const STItemUpgradeResult&) const = default;
};

// An item named by its serial and the server's result byte.
struct STItemSerialResult {
    std::int64_t serial = 0;
    std::uint8_t result = 0;

    bool operator==(const STItemSerialResult&) const = default;
};

// A body that is one item record.
struct STItemRecordBody {
    STItemInfo item;

    bool operator==(const STItemRecordBody&) const = default;
};
