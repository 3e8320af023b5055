#pragma once
// The table columns the item-side data managers read: the market's category
// tree, the broach set codes and options, the socket gems and the broach-set
// buffs.
#include <cstdint>

#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"

namespace ItemDataColumns {

// Tb_Broach_Set: the set's buff id (its second 16-bit value).
inline std::uint16_t BuffId(const TB_BROACH_SET& r) { return r.f4; }

}  // namespace ItemDataColumns
