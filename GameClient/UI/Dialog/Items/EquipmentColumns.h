#pragma once
// The table columns the equipment window reads beside those the item slot,
// the player looks and the item effects already name. Columns the table
// files leave unnamed are read by position here, in one place.
#include <cstdint>
#include <string>

#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"

namespace EquipmentColumns {

constexpr std::uint8_t kSecondListOnlyKind = 3;

// tb_item_script: the five covered part codes (fields 8 to 12, 0 ends).
constexpr int kCoveredParts = 5;
inline int CoveredPart(const TB_ITEM_SCRIPT& r, int k) {
    const std::uint8_t parts[kCoveredParts] = {r.f8, r.f9, r.f10, r.f11, r.f12};
    return k >= 0 && k < kCoveredParts ? parts[k] : 0;
}

}  // namespace EquipmentColumns
