#pragma once
// The table columns and item record fields the socket window reads, by
// position in one place.
#include <cstdint>

#include "Network/Records/ItemRecords.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_SOCKET.h"

namespace SocketColumns {

// ---- tb_Item
inline std::uint8_t Grade(const TB_ITEM& r) { return r.f4; }
inline std::uint16_t ItemLevel(const TB_ITEM& r) { return r.f5; }
inline std::uint32_t ScriptId(const TB_ITEM& r) { return r.f14; }
inline std::uint8_t RowStateFlag(const TB_ITEM& r) { return r.f11; }
inline std::uint32_t SocketTableId(const TB_ITEM& r) { return r.f46; }
constexpr int kItemOptions = 5;
struct ItemOption {
    std::uint8_t displayFlag = 0;
    std::uint32_t id = 0;
    std::int32_t value = 0;
};
inline ItemOption Option(const TB_ITEM& r, int i) {
    const std::uint8_t flags[kItemOptions] = {r.f30, r.f31, r.f32, r.f33, r.f34};
    const std::uint32_t ids[kItemOptions] = {r.f35, r.f36, r.f37, r.f38, r.f39};
    const std::int32_t values[kItemOptions] = {r.f40, r.f41, r.f42, r.f43, r.f44};
    if (i < 0 || i >= kItemOptions) return {};
    const auto k = static_cast<std::size_t>(i);
    return {flags[k], ids[k], values[k]};
}

// ---- tb_Item_Classify
inline std::uint8_t MainKind(const TB_ITEM_CLASSIFY& r) { return r.itemKind; }
inline std::uint8_t StoneClass(const TB_ITEM_CLASSIFY& r) { return r.f4; }
inline std::uint8_t Category(const TB_ITEM_CLASSIFY& r) { return r.f6; }
inline std::uint8_t StoneType(const TB_ITEM_CLASSIFY& r) { return r.f8; }
inline std::uint8_t SpecialItem(const TB_ITEM_CLASSIFY& r) { return r.equipSlot; }
inline std::uint8_t ItemKind(const TB_ITEM_CLASSIFY& r) { return r.f15; }
constexpr std::uint8_t kSoulStoneKind = 51;
inline bool IsSoulStone(const TB_ITEM_CLASSIFY& r) { return ItemKind(r) == kSoulStoneKind; }
// Ordinary stones: main kind 16, class 3; unique stones: class 1, category 2.
inline bool IsOrdinaryStone(const TB_ITEM_CLASSIFY& r) {
    return IsSoulStone(r) && MainKind(r) == 16 && StoneClass(r) == 3;
}
inline bool IsUniqueStone(const TB_ITEM_CLASSIFY& r) { return StoneClass(r) == 1 && Category(r) == 2; }
// Stone types pair as 0-1, 2-3, 4-5.
inline int PartnerType(int type) { return type % 2 == 0 ? type + 1 : type - 1; }

// ---- tb_Socket
inline std::uint8_t SocketCount(const TB_SOCKET& r) { return r.f3; }
inline std::uint32_t OpenMaterial(const TB_SOCKET& r) { return r.f12; }
inline std::uint16_t OpenMaterialCount(const TB_SOCKET& r) { return r.f13; }
inline std::uint32_t DetachMaterial(const TB_SOCKET& r) { return r.f14; }
inline std::uint16_t DetachMaterialCount(const TB_SOCKET& r) { return r.f15; }

// ---- STItemInfo
inline std::uint8_t OpenSockets(const STItemInfo& i) { return i.flagB; }
inline std::uint32_t StoneOptionSelector(const STItemInfo& i) { return i.value32; }
inline bool StateFlag(const STItemInfo& i) { return i.state != 0; }

}  // namespace SocketColumns
