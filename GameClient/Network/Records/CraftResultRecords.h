#pragma once
// The answers of the crafting and enhancement requests (main 24) that have no
// record of the request families: the upgrade result, the serial-and-result
// pair of the restore and unseal answers, and the bare item record of the
// option transfer; the socket and brooch loads and updates with their
// trailers, and the card disassembly and compose answers.
// Wire layouts: CraftResultRecordLayouts.h.
#include <cstdint>
#include <vector>

#include "Network/Records/ItemRecords.h"
#include "Network/Records/StateRecords.h"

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

// The socket records of the own items (16-bit count), then the clear flag.
struct STItemSocketLoad {
    std::vector<STItemSocketInfo> sockets;
    std::uint8_t clearFlag = 0;

    bool operator==(const STItemSocketLoad&) const = default;
};

// The brooch records of the own items (16-bit count), then the clear flag.
struct STItemBroachLoad {
    std::vector<STItemBroachInfo> broaches;
    std::uint8_t clearFlag = 0;

    bool operator==(const STItemBroachLoad&) const = default;
};

// Changed brooch records (16-bit count), then the serials of the removed
// brooches (a count byte).
struct STItemBroachUpdate {
    std::vector<STItemBroachInfo> broaches;
    std::vector<std::int64_t> removed;

    bool operator==(const STItemBroachUpdate&) const = default;
};

// The cards taken apart: the show flag, then (item id, card id, value)
// entries (32-bit count).
struct STAkashicDisassembleResult {
    std::uint8_t showFlag = 0;
    std::vector<STThreeU32> entries;

    bool operator==(const STAkashicDisassembleResult&) const = default;
};

// A card composed: its serial, its new progress and a value byte.
struct STAkashicComposeResult {
    std::int64_t serial = 0;
    std::uint32_t progress = 0;
    std::uint8_t value = 0;

    bool operator==(const STAkashicComposeResult&) const = default;
};
