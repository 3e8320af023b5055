#pragma once
// The table columns the inventory's item use, drag and drop and context
// menu read beside those the slot model already names. Columns the table
// files leave unnamed are read by position here, in one place.
#include <cstdint>

#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_RANDOM_GET_GROUP.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"

namespace InventoryActionColumns {

// ---- tb_Item_Classify: main type 27 forbids the split.
constexpr std::uint8_t kSplitForbidden = 27;

// ---- tb_Item: service kind 3, a costume for the second costume list only.
constexpr std::uint8_t kSecondListOnly = 3;

// ---- tb_Random_Get_Group: the expiry flag (field 4) and the end date, a
// 16-bit year, a month byte and a day byte (fields 5 to 7).
inline std::uint8_t ExpiryFlag(const TB_RANDOM_GET_GROUP& r) { return r.f4; }
inline int EndYear(const TB_RANDOM_GET_GROUP& r) { return r.f5; }
inline int EndMonth(const TB_RANDOM_GET_GROUP& r) { return r.f6; }
inline int EndDay(const TB_RANDOM_GET_GROUP& r) { return r.f7; }

// ---- tb_Social_Item: the footprint size (field 3) and the distance in
// front of the player at which the item is placed (field 4).
inline std::uint32_t SocialFootprint(const TB_SOCIAL_ITEM& r) { return r.f3; }
inline std::uint32_t SocialPlaceDistance(const TB_SOCIAL_ITEM& r) { return r.f4; }

}  // namespace InventoryActionColumns
