#pragma once
// The item, classify and related table columns that item use, its
// cool-downs and the costume answers read. Columns the table files leave
// unnamed are read by position here, in one place.
#include <cstdint>
#include <string>

#include "Table/Rows/TB_CREATEOPTION.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_EQUALIZER_INFO.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"

namespace ItemUseColumns {

// tb_Item use kinds: 17 a dyeable worn item, 22 a quest scroll (its use
// value the episode); the quest scroll's classify use kind is 120.
constexpr int kDyeableItemKind = 17;
constexpr std::uint8_t kQuestItemUseKind = 120;
constexpr std::uint16_t kQuestItemUseType = 22;
inline const std::wstring& IconName(const TB_ITEM_SCRIPT& r) { return r.iconName; }

// tb_item_script: the display name (field 13, the name the item windows
// show).
inline const std::wstring& DisplayName(const TB_ITEM_SCRIPT& r) { return r.markedText; }

// tb_Dye: the two icon names (fields 2 and 3, "0" for none), the colour
// bytes red, green and blue (fields 4 to 6) and the material name (field 8).
inline const std::wstring& DyeFirstIcon(const TB_DYE& r) { return r.iconName; }
inline const std::wstring& DyeSecondIcon(const TB_DYE& r) { return r.secondIconName; }
inline std::uint32_t DyeColour(const TB_DYE& r) {
    return (static_cast<std::uint32_t>(r.red) << 16) | (static_cast<std::uint32_t>(r.green) << 8) | r.blue;
}
inline const std::wstring& DyeMaterialName(const TB_DYE& r) { return r.materialName; }


}  // namespace ItemUseColumns
