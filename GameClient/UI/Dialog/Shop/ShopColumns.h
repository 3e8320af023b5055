#pragma once
// The table columns the NPC shop reads. Columns the table files leave
// unnamed are read by position here, in one place; where another reader
// already names a column, its name is used.
#include <cstdint>
#include <string>

#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_COSTUMESET.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_SHOP.h"
#include "UI/Framework/ItemSlotColumns.h"

namespace ShopColumns {

// ---- tb_Shop
inline std::uint32_t ShopId(const TB_SHOP& r) { return r.f2; }
inline std::uint16_t TabId(const TB_SHOP& r) { return r.f3; }
inline std::uint16_t SubTabId(const TB_SHOP& r) { return r.f4; }
inline std::uint8_t Shown(const TB_SHOP& r) { return r.f6; }
inline std::uint32_t ItemId(const TB_SHOP& r) { return r.f7; }
inline std::uint8_t RequiredGrade(const TB_SHOP& r) { return r.f8; }
// 0 none, 1 the first count table (with the double flag), 2 the second.
inline std::uint8_t LimitKind(const TB_SHOP& r) { return r.f9; }
// 1, 2, 3: which texts name the period.
inline std::uint8_t LimitPeriod(const TB_SHOP& r) { return r.f10; }
inline std::uint8_t LimitCount(const TB_SHOP& r) { return r.f11; }
inline std::uint8_t LimitedSale(const TB_SHOP& r) { return r.f12; }
inline const std::wstring& SaleStart(const TB_SHOP& r) { return r.f14; }
inline const std::wstring& SaleEnd(const TB_SHOP& r) { return r.f15; }
inline std::uint8_t Currency(const TB_SHOP& r) { return r.f16; }
inline std::uint16_t BundleCount(const TB_SHOP& r) { return r.f17; }
inline std::uint32_t UnitPrice(const TB_SHOP& r) { return r.f18; }

// ---- tb_Item_CostumeSet: the set's piece count, the bag slots a purchase takes.
inline int SetSlotCount(const TB_ITEM_COSTUMESET& r) { return r.f3; }

// ---- tb_NPC: the customer group and the three function bytes (12 repairs).
inline bool Repairs(const TB_NPC& r) { return r.functionTypes[0] == 12 || r.functionTypes[1] == 12 || r.functionTypes[2] == 12; }

}  // namespace ShopColumns
