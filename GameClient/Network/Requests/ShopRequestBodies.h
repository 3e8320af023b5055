#pragma once
// The cash-shop cart the buy and gift requests carry: a uint32 count, per
// entry the product (uint32) and its option byte, then the cart's flag byte.
#include <cstdint>
#include <vector>

#include "Network/Records/RecordCodec.h"

struct STCashCartEntry {
    std::uint32_t productId = 0;
    std::uint8_t option = 0;

    bool operator==(const STCashCartEntry&) const = default;
};

struct STCashCart {
    // The most entries one request carries; the builders send the first ten
    // of a longer cart.
    static constexpr std::size_t kMaxEntries = 10;
    std::vector<STCashCartEntry> entries;
    std::uint8_t flag = 0;

    bool operator==(const STCashCart&) const = default;
};

QM_RECORD(STCashCartEntry, Field(&R::productId), Field(&R::option));
QM_RECORD(STCashCart, List<std::uint32_t>(&R::entries), Field(&R::flag));
