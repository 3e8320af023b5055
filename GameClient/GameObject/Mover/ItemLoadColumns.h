#pragma once
// The table columns an item load reads: how a worn item attaches, its
// sub-items, and its model's attach flag and texts.
#include <cstdint>
#include <string>

#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_MODEL.h"

namespace ItemLoadColumns {

// tb_item_model: model path, animation path, the attach bone ("0": the
// kind's own), the sub-model name and the attach flag (1: a bone accessory).
inline const std::wstring& ModelPath(const TB_ITEM_MODEL& r) { return r.f2; }
inline const std::wstring& AnimPath(const TB_ITEM_MODEL& r) { return r.f3; }
inline const std::wstring& AttachBone(const TB_ITEM_MODEL& r) { return r.f4; }
inline const std::wstring& SubModelName(const TB_ITEM_MODEL& r) { return r.f9; }
inline bool AttachFlag(const TB_ITEM_MODEL& r) { return r.f5 == 1; }

}  // namespace ItemLoadColumns
