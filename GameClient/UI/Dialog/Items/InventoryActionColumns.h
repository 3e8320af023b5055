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

// ---- tb_Item_Classify: the classify type (field 13, the use dispatch key),
// the inventory type (field 14), the equip part (field 12), the link
// confirmation variant (field 16; 0 picks the detailed texts), the
// split-forbidding value (field 10; 27 forbids) and the help entry (field 24).
inline std::uint8_t ClassifyType(const TB_ITEM_CLASSIFY& r) { return r.f13; }
inline std::uint8_t InventoryType(const TB_ITEM_CLASSIFY& r) { return r.f14; }
inline std::uint8_t EquipPart(const TB_ITEM_CLASSIFY& r) { return r.equipSlot; }
inline std::uint8_t LinkConfirmVariant(const TB_ITEM_CLASSIFY& r) { return r.f16; }
inline std::uint8_t SplitForbid(const TB_ITEM_CLASSIFY& r) { return r.f10; }
inline std::int16_t HelpEntry(const TB_ITEM_CLASSIFY& r) { return r.f24; }
constexpr std::uint8_t kSplitForbidden = 27;

// ---- tb_Item: the costume kind (field 3; 3 the second costume list only),
// the stack maximum (field 5), the use class (field 17; 2 exempt from the
// maze rule), the bind type (field 18), the discard-forbidding value (field
// 19; 2, 3, 5 and 7 forbid), the point amount (field 23), the maximum
// durability (field 22), the link kind and id (fields 57 and 58), the
// time-limit flag (field 61), the costume set id (field 20) and the costume
// extraction id (field 67).
inline std::uint8_t CostumeKind(const TB_ITEM& r) { return r.f3; }
inline std::uint16_t MaxStack(const TB_ITEM& r) { return r.f5; }
inline std::uint8_t UseClass(const TB_ITEM& r) { return r.f17; }
inline std::uint8_t BindType(const TB_ITEM& r) { return r.f18; }
inline std::uint8_t DiscardForbid(const TB_ITEM& r) { return r.f19; }
inline std::uint8_t MaxDurability(const TB_ITEM& r) { return r.f22; }
inline std::uint8_t PointAmount(const TB_ITEM& r) { return r.f23; }
inline std::uint16_t LinkKind(const TB_ITEM& r) { return r.f57; }
inline std::uint32_t LinkId(const TB_ITEM& r) { return r.f58; }
inline std::uint8_t TimeLimitFlag(const TB_ITEM& r) { return r.f61; }
// A costume's package item (tb_RepackageCostume row); 0 for none.
inline std::uint32_t RepackageKey(const TB_ITEM& r) { return r.f62; }
inline std::uint32_t CostumeSetId(const TB_ITEM& r) { return r.f20; }
inline std::uint32_t ExtractionId(const TB_ITEM& r) { return r.f67; }
constexpr std::uint8_t kSecondListOnly = 3;
inline bool IsDiscardForbidden(const TB_ITEM& r) {
    const std::uint8_t v = DiscardForbid(r);
    return v == 2 || v == 3 || v == 5 || v == 7;
}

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
