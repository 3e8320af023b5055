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

// tb_Item: the item-script id (field 14), the 16-bit cool-down group
// (field 54) and the cool-down time in milliseconds (field 55).
inline std::uint32_t ScriptId(const TB_ITEM& r) { return r.f14; }
inline std::uint16_t CoolTimeGroup(const TB_ITEM& r) { return r.f54; }
inline std::uint32_t CoolTimeMs(const TB_ITEM& r) { return r.f55; }
// tb_Item, unnamed columns by position: the 16-bit use-effect id (field 57,
// a tb_ResVFX key), the 16-bit maze id (field 59), the 16-bit item kind
// (field 10; 17 a dyeable worn item) and the dye-enabled byte after it
// (field 11).
inline std::uint16_t UseEffectId(const TB_ITEM& r) { return r.f57; }
inline std::uint16_t MazeId(const TB_ITEM& r) { return r.f59; }
constexpr int kDyeableItemKind = 17;
inline std::uint16_t DyeItemKind(const TB_ITEM& r) { return r.f10; }
inline bool IsDyeEnabled(const TB_ITEM& r) { return r.f11 != 0; }
// tb_Item, the quest scroll's columns: the 16-bit use type (field 15; 22
// starts a quest), the quest episode id (field 24), and the grade (field 3)
// and icon name of the item script (field 2) the popups show.
constexpr std::uint8_t kQuestItemUseKind = 120;
constexpr std::uint16_t kQuestItemUseType = 22;
inline std::uint16_t UseType(const TB_ITEM& r) { return r.f15; }
inline std::uint32_t QuestEpisodeId(const TB_ITEM& r) { return r.f24; }
inline std::uint8_t Grade(const TB_ITEM& r) { return r.f3; }
inline const std::wstring& IconName(const TB_ITEM_SCRIPT& r) { return r.f2; }

// tb_Item_Classify, unnamed columns by position: the use kind (byte field
// 13) and the bag kind (byte field 14: 13 cash, 2 costume, else common).
inline std::uint8_t UseKind(const TB_ITEM_CLASSIFY& r) { return r.f13; }
inline std::uint8_t BagKind(const TB_ITEM_CLASSIFY& r) { return r.f14; }
inline int EquipSlotType(const TB_ITEM_CLASSIFY& r) { return r.equipSlot; }

// tb_item_script: the display name (field 13, the name the item windows
// show).
inline const std::wstring& DisplayName(const TB_ITEM_SCRIPT& r) { return r.markedText; }

// tb_Dye: the two icon names (fields 2 and 3, "0" for none), the colour
// bytes red, green and blue (fields 4 to 6) and the material name (field 8).
inline const std::wstring& DyeFirstIcon(const TB_DYE& r) { return r.f2; }
inline const std::wstring& DyeSecondIcon(const TB_DYE& r) { return r.f3; }
inline std::uint32_t DyeColour(const TB_DYE& r) {
    return (static_cast<std::uint32_t>(r.f4) << 16) | (static_cast<std::uint32_t>(r.f5) << 8) | r.f6;
}
inline const std::wstring& DyeMaterialName(const TB_DYE& r) { return r.f8; }

// tb_Gesture and tb_Equalizer_Info: the name text id (the first 16-bit
// column of each: fields 6 and 2).
inline std::uint16_t EqualizerNameText(const TB_EQUALIZER_INFO& r) { return r.f2; }

}  // namespace ItemUseColumns
