#pragma once
// The table columns the item-side data managers read: the market's category
// tree, the broach set codes and options, the socket gems and the broach-set
// buffs.
#include <cstdint>

#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"

namespace ItemDataColumns {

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
