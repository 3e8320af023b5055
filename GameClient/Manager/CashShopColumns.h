#pragma once
// The table columns the premium shop reads. Columns the table files leave
// unnamed are read by position here, in one place.
#include <array>
#include <cstdint>
#include <string>

#include "Table/Rows/TB_CASHBILLING_INFO.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_CREATE_CLOTH.h"
#include "Table/Rows/TB_CUSTOMIZE_EYES.h"
#include "Table/Rows/TB_CUSTOMIZE_HAIR.h"
#include "Table/Rows/TB_CUSTOMIZE_INFO.h"
#include "Table/Rows/TB_CUSTOMIZE_SKIN.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_PACKAGE.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"

namespace CashShopColumns {

// ---- tb_CashBilling_Info: five options, each four columns apart.
constexpr int kBillingOptions = 5;
inline std::array<std::uint32_t, 4> BillingOption(const TB_CASHBILLING_INFO& r, int i) {
    const std::uint32_t items[kBillingOptions] = {r.f2, r.f3, r.f4, r.f5, r.f6};
    const std::uint32_t amounts[kBillingOptions] = {r.f7, r.f8, r.f9, r.f10, r.f11};
    const std::uint32_t lists[kBillingOptions] = {r.f12, r.f13, r.f14, r.f15, r.f16};
    const std::uint32_t prices[kBillingOptions] = {r.f17, r.f18, r.f19, r.f20, r.f21};
    return {items[i], amounts[i], lists[i], prices[i]};
}

// ---- tb_Item
// One character per equipment position; a position counts unless '0'.
constexpr int kPositions = 14;

// ---- tb_item_script
inline const std::wstring& Name(const TB_ITEM_SCRIPT& r) { return r.markedText; }
inline const std::wstring& IconName(const TB_ITEM_SCRIPT& r) { return r.iconName; }

// ---- tb_Item_Package: 15 item ids.
constexpr int kPackageItems = 15;
inline std::array<std::uint32_t, kPackageItems> PackageItems(const TB_ITEM_PACKAGE& r) {
    std::array<std::uint32_t, kPackageItems> ids{};
    for (int i = 0; i < kPackageItems; ++i) ids[static_cast<std::size_t>(i)] = r.itemIds[i];
    return ids;
}

// ---- preview bodies of other classes
// The six ids in the order of the byte positions 2, 6, 18, 10, 22, 14.
inline std::array<std::uint32_t, 6> DefaultClothes(const TB_CREATE_CLOTH& r) {
    return {r.itemIds[0], r.itemIds[1], r.itemIds[4], r.itemIds[2], r.itemIds[5], r.itemIds[3]};
}

// ---- the preview character's dressing
// tb_Character_Info: the base-part pair (upper, lower), the alternative
// pair (the underwear parts) worn under a costume body with the costume
// view off, and the class's default weapon (a tb_Item id).
inline std::array<std::uint16_t, 2> BaseParts(const TB_CHARACTER_INFO& r) { return {r.upperPart, r.lowerPart}; }
inline std::array<std::uint16_t, 2> AlternativeBaseParts(const TB_CHARACTER_INFO& r) { return {r.underwearUpperPart, r.underwearLowerPart}; }

}  // namespace CashShopColumns
