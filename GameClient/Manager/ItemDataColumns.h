#pragma once
// The table columns the item-side data managers read: the market's category
// tree, the broach set codes and options, the socket gems and the broach-set
// buffs.
#include <cstdint>

#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"

namespace ItemDataColumns {

// tb_Item: grade, the character class it is limited to (0: every class), the
// category value (6: a broach part) and the set id; five options, each a
// present flag, an option id and a value.
inline std::uint8_t Grade(const TB_ITEM& r) { return r.f3; }
inline std::uint8_t CharacterClass(const TB_ITEM& r) { return r.f4; }
inline std::uint16_t CategoryValue(const TB_ITEM& r) { return r.f5; }
inline std::uint32_t SetId(const TB_ITEM& r) { return r.f20; }
// tb_Item: the market kind (the byte field 11; 2: the market cannot trade
// the item).
constexpr std::uint8_t kMarketKindUntradeable = 2;
inline std::uint8_t MarketKind(const TB_ITEM& r) { return r.f11; }
constexpr int kItemOptions = 5;
inline std::uint8_t OptionFlag(const TB_ITEM& r, int i) {
    const std::uint8_t flags[kItemOptions] = {r.f30, r.f31, r.f32, r.f33, r.f34};
    return i >= 0 && i < kItemOptions ? flags[i] : 0;
}
inline std::uint32_t OptionId(const TB_ITEM& r, int i) {
    const std::uint32_t ids[kItemOptions] = {r.f35, r.f36, r.f37, r.f38, r.f39};
    return i >= 0 && i < kItemOptions ? ids[i] : 0;
}
inline std::int32_t OptionValue(const TB_ITEM& r, int i) {
    const std::int32_t values[kItemOptions] = {r.f40, r.f41, r.f42, r.f43, r.f44};
    return i >= 0 && i < kItemOptions ? values[i] : 0;
}

// tb_Item_Classify: type and kind bytes with their name texts, and the third
// class byte (1, 2 and 3 mark socket gems).
inline std::uint8_t Type(const TB_ITEM_CLASSIFY& r) { return r.itemKind; }
inline std::uint16_t TypeNameText(const TB_ITEM_CLASSIFY& r) { return r.f3; }
inline std::uint8_t Kind(const TB_ITEM_CLASSIFY& r) { return r.f4; }
inline std::uint16_t KindNameText(const TB_ITEM_CLASSIFY& r) { return r.f5; }
inline std::uint8_t ThirdClass(const TB_ITEM_CLASSIFY& r) { return r.f6; }

// Tb_Broach_Set: the set's buff id (its second 16-bit value).
inline std::uint16_t BuffId(const TB_BROACH_SET& r) { return r.f4; }

}  // namespace ItemDataColumns
