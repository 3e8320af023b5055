#pragma once
// The table columns the player's textures, dye and weapon effects read.
#include <cstdint>
#include <string>

#include "Table/Rows/TB_COLOR.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_MODEL.h"
#include "Table/Rows/TB_RESVFX.h"
#include "Table/Rows/TB_SUBWEAPON.h"

namespace PlayerLookColumns {

// tb_item_model: first, second and third texture or model names; the item
// plays its own animation; three effect ids (tb_ResVFX keys, 0 for none).
inline const std::wstring& FirstName(const TB_ITEM_MODEL& r) { return r.f2; }
inline const std::wstring& SecondName(const TB_ITEM_MODEL& r) { return r.f3; }
inline const std::wstring& ThirdName(const TB_ITEM_MODEL& r) { return r.f4; }
inline bool OwnAnimation(const TB_ITEM_MODEL& r) { return r.f5 == 1; }
inline std::uint16_t Effect(const TB_ITEM_MODEL& r, int i) { return i == 0 ? r.f6 : i == 1 ? r.f7 : r.f8; }
// tb_Item_Classify: main type 16, underwear.
constexpr int kUnderwearType = 16;
// tb_Dye: the material name ("0" for none).
inline const std::wstring& DyeMaterial(const TB_DYE& r) { return r.f8; }
// tb_SubWeapon: the sub-weapon's name and its model id.
// tb_ResVFX: the bone an item effect is attached to.
// tb_Color keyed by an item id: its first four bytes are red, green, blue
// and alpha in 255ths.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};
inline Rgba ItemColour(const TB_COLOR& r) { return {r.channels[0] / 255.0f, r.channels[1] / 255.0f, r.channels[2] / 255.0f, r.channels[3] / 255.0f}; }

}  // namespace PlayerLookColumns
