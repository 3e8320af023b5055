#pragma once
// The columns of tb_Emoticon that the skill window's emoticon page and the
// chat window's emoticon list read.
#include <cstdint>
#include <string>

#include "Table/Rows/TB_EMOTICON.h"

namespace EmoticonColumns {
// 1: usable without owning it.
inline bool Free(const TB_EMOTICON& r) { return r.free == 1; }
inline std::uint8_t Sort(const TB_EMOTICON& r) { return r.sortValue; }
// The icon's name, without its ".png".
inline const std::wstring& Icon(const TB_EMOTICON& r) { return r.iconName; }
inline std::uint32_t Tooltip(const TB_EMOTICON& r) { return r.tooltipStringId; }
}  // namespace EmoticonColumns
