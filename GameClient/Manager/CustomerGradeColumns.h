#pragma once
// The fields of the affinity tables by role: tb_Customer_Grade (one row per
// affinity group and grade) and tb_Customer_Benefit (one benefit of a
// grade). Every reader of these roles goes through here.
#include <array>
#include <cstdint>

#include "Table/Rows/TB_CUSTOMER_BENEFIT.h"
#include "Table/Rows/TB_CUSTOMER_GRADE.h"
#include "Table/Rows/TB_NPC.h"

namespace CustomerGradeColumns {

constexpr int kBenefits = 6;
constexpr int kGradeKeyFactor = 10;

// tb_Customer_Grade: the grade's maximum progress (field 2), the
// requirement byte (3), the gift package item (6) and six benefit ids (8 to
// 13).
inline std::uint16_t MaxProgress(const TB_CUSTOMER_GRADE& r) { return r.maxProgress; }
inline std::uint8_t Requirement(const TB_CUSTOMER_GRADE& r) { return r.requirement; }
inline std::int32_t GiftPackage(const TB_CUSTOMER_GRADE& r) { return static_cast<std::int32_t>(r.giftPackage); }
inline std::array<std::int32_t, kBenefits> Benefits(const TB_CUSTOMER_GRADE& r) {
    return {static_cast<std::int32_t>(r.benefits[0]),  static_cast<std::int32_t>(r.benefits[1]),  static_cast<std::int32_t>(r.benefits[2]),
            static_cast<std::int32_t>(r.benefits[3]), static_cast<std::int32_t>(r.benefits[4]), static_cast<std::int32_t>(r.benefits[5])};
}

// tb_Customer_Benefit: the text id (field 2), the kind (3), the value in
// hundredths of a percent (4) and an item id (6).
inline std::uint16_t TextId(const TB_CUSTOMER_BENEFIT& r) { return r.textId; }
inline std::uint8_t Kind(const TB_CUSTOMER_BENEFIT& r) { return r.kind; }
inline std::uint16_t Value(const TB_CUSTOMER_BENEFIT& r) { return r.value; }
inline std::int32_t ItemId(const TB_CUSTOMER_BENEFIT& r) { return static_cast<std::int32_t>(r.itemIds[0]); }
// A kind-8 benefit unlocks up to three shop items (fields 6 to 8; 0 empty).
inline std::array<std::uint32_t, 3> UnlockedItems(const TB_CUSTOMER_BENEFIT& r) { return {r.itemIds[0], r.itemIds[1], r.itemIds[2]}; }
constexpr std::uint8_t kUnlockKind = 8;

// tb_Customer_Grade's key is group x 10 + grade.
inline std::uint16_t GroupOf(const TB_CUSTOMER_GRADE& r) { return static_cast<std::uint16_t>(r.key / kGradeKeyFactor); }
// tb_NPC: the NPC's name text (field 2).
inline std::uint16_t NpcNameText(const TB_NPC& r) { return r.nameTextId; }

}  // namespace CustomerGradeColumns
