#pragma once
// Where a Feralogue row keeps the values that more than one reader takes:
// one accessor per value, so a column moves in one place.
#include <cstdint>
#include <string>

#include "Table/Rows/TB_FERALOGUE.h"

namespace FeralogueColumns {
// The entry's name (a tb_feralogue_string key).
inline std::uint16_t NameString(const TB_FERALOGUE& r) { return r.nameString; }
// The icon base name of object k (0 to 4).
inline const std::wstring& ObjectIcon(const TB_FERALOGUE& r, int k) { return r.objectIcons[k]; }
}  // namespace FeralogueColumns
