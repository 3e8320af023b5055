#pragma once
// Where the skill, skill-divide, buff, divergence and the other rows the
// skill list reads (cards, gestures, items, deck bonuses, versus revisions,
// common values, slot extensions) keep the values the skill code reads. The skill code names a column by its byte offset in the
// packed row record (numbers at their widths, a wide string as a 28-byte
// string object); one table maps each offset to the landed schema's field
// number, and the compiler checks every entry against the packed layout
// computed from that schema.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_AKASHIC_SLOT_EXTEND.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_COMBO_BUFF.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_DECK_BONUS.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_PVP_REVISE.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_DIVIDE.h"
#include "Table/Rows/TB_SKILL_SLOT_EXTEND.h"

namespace SkillColumns {

constexpr std::size_t kPackedStringBytes = 28;

constexpr std::size_t PackedFieldBytes(QmFieldKind kind) {
    switch (kind) {
        case QmFieldKind::U8:
        case QmFieldKind::S8: return 1;
        case QmFieldKind::U16:
        case QmFieldKind::S16: return 2;
        case QmFieldKind::U32:
        case QmFieldKind::S32:
        case QmFieldKind::F32: return 4;
        default: return kPackedStringBytes;
    }
}

// The packed offset of a field number, or SIZE_MAX for none.
template <class Row>
constexpr std::size_t PackedOffset(int field) {
    std::size_t offset = 0;
    for (const QmFieldSlot& slot : QmRowLayout<Row>::kSlots) {
        for (int i = 0; i < slot.count; ++i) {
            if (slot.number + i == field) return offset;
            offset += PackedFieldBytes(slot.kind);
        }
    }
    return static_cast<std::size_t>(-1);
}
template <class Row>
constexpr std::size_t PackedWidth(int field) {
    for (const QmFieldSlot& slot : QmRowLayout<Row>::kSlots)
        if (field >= slot.number && field < slot.number + slot.count) return PackedFieldBytes(slot.kind);
    return 0;
}

// (row, packed offset, width read, field number, accessor name). A read
// narrower than its field takes the field's low bytes (little-endian rows).
// A column the monster AI reads under another meaning has a second row with
// the AI's name (use range, facing tolerance, turn mode).
#define QM_SKILL_COLUMNS(X)                            \
    X(TB_SKILL, 0, 4, 1, SkillId)                      \
    X(TB_SKILL, 4, 2, 2, ScriptId)                     \
    X(TB_SKILL, 6, 4, 3, DivideId)                     \
    X(TB_SKILL, 10, 4, 4, AlternativeId)               \
    X(TB_SKILL, 14, 1, 5, Level)                       \
    X(TB_SKILL, 16, 1, 7, RequiredClass)               \
    X(TB_SKILL, 17, 1, 8, RequiredLevel)               \
    X(TB_SKILL, 18, 1, 9, RequiredPromotion)           \
    X(TB_SKILL, 19, 1, 10, PointCost)                  \
    X(TB_SKILL, 20, 1, 11, MaxLevel)                   \
    X(TB_SKILL, 21, 1, 12, InvestedPoints)             \
    X(TB_SKILL, 22, 4, 13, PrerequisiteDivide)         \
    X(TB_SKILL, 26, 4, 14, NextLevelId)                \
    X(TB_SKILL, 38, 4, 17, ChargeTimeMs)               \
    X(TB_SKILL, 43, 1, 19, Kind)                       \
    X(TB_SKILL, 44, 1, 20, Type)                       \
    X(TB_SKILL, 46, 2, 22, BuffId)                     \
    X(TB_SKILL, 64, 4, 27, SuperArmourDamage)          \
    X(TB_SKILL, 68, 1, 28, MaxTargets)                 \
    X(TB_SKILL, 71, 1, 30, HitTypeByte)                \
    X(TB_SKILL, 72, 1, 31, CancelPriority)             \
    X(TB_SKILL, 73, 1, 32, CostKind)                   \
    X(TB_SKILL, 74, 4, 33, BaseCost)                   \
    X(TB_SKILL, 78, 1, 34, CostUnit)                   \
    X(TB_SKILL, 79, 1, 35, DirectActionKind)           \
    X(TB_SKILL, 80, 1, 36, ExecutionType)              \
    X(TB_SKILL, 81, 1, 37, HitReactionKind)            \
    X(TB_SKILL, 82, 1, 38, HitReactionFlags)           \
    X(TB_SKILL, 83, 4, 39, ChargeLevelTime1)           \
    X(TB_SKILL, 87, 4, 40, ChargeLevelTime2)           \
    X(TB_SKILL, 91, 4, 41, ChargeLevelTime3)           \
    X(TB_SKILL, 95, 4, 42, ChargeLevelTime4)           \
    X(TB_SKILL, 99, 4, 43, ChargeLevelTime5)           \
    X(TB_SKILL, 103, 4, 44, ReloadItemId)              \
    X(TB_SKILL, 107, 4, 45, FollowUpSkill)             \
    X(TB_SKILL, 111, 1, 46, HoldFlag)                  \
    X(TB_SKILL, 112, 2, 47, UseRangeMin)               \
    X(TB_SKILL, 114, 2, 48, ChainRange)                \
    X(TB_SKILL, 114, 2, 48, UseRangeMax)               \
    X(TB_SKILL, 116, 1, 49, CrossHairKind)             \
    X(TB_SKILL, 116, 1, 49, FacingTolerance)           \
    X(TB_SKILL, 117, 1, 50, CameraFlags)               \
    X(TB_SKILL, 117, 1, 50, TurnMode)                  \
    X(TB_SKILL, 118, 1, 51, UsageKind)                 \
    X(TB_SKILL, 119, 1, 52, CameraFacing)              \
    X(TB_SKILL, 120, 1, 53, KeyFacing)                 \
    X(TB_SKILL, 121, 1, 54, TypeOneByte)               \
    X(TB_SKILL, 122, 4, 55, StepValue)                 \
    X(TB_SKILL, 126, 1, 56, FollowUpChance)            \
    X(TB_SKILL, 127, 4, 57, CoolTime)                  \
    X(TB_SKILL, 131, 4, 58, CoolGroup)                 \
    X(TB_SKILL, 135, 1, 59, ChargeLevelCount)          \
    X(TB_SKILL, 136, 2, 60, GlobalCoolTime)            \
    X(TB_SKILL, 168, 4, 63, FormVariantId)             \
    X(TB_SKILL, 172, 1, 64, EntityByte)                \
    X(TB_SKILL, 285, 1, 69, AimFlag)                   \
    X(TB_SKILL, 286, 4, 70, MarkingDurationMs)         \
    X(TB_SKILL, 292, 1, 72, LearningKind)              \
    X(TB_SKILL, 380, 1, 78, TargetPositionKind)        \
    X(TB_SKILL, 438, 1, 82, AimKind)                   \
    X(TB_SKILL, 443, 4, 87, FixedMiddleTimeMs)         \
    X(TB_SKILL, 447, 4, 88, CombatTypeFlag)            \
    X(TB_SKILL_DIVIDE, 0, 4, 1, DivideKey)             \
    X(TB_SKILL_DIVIDE, 4, 4, 2, DivideSkillId)         \
    X(TB_SKILL_DIVIDE, 8, 1, 3, DivideClass)           \
    X(TB_SKILL_DIVIDE, 9, 1, 4, DivideSlot)            \
    X(TB_BUFF, 3, 1, 3, BuffKind)                      \
    X(TB_BUFF, 5, 1, 5, ResistKind)                    \
    X(TB_BUFF, 7, 2, 6, GroupId)                       \
    X(TB_BUFF, 9, 4, 7, SuccessRate)                   \
    X(TB_BUFF, 13, 1, 8, BuffLevel)                    \
    X(TB_BUFF, 18, 4, 10, Duration)                    \
    X(TB_BUFF, 69, 1, 21, StatId1)                     \
    X(TB_BUFF, 70, 4, 22, StatValue1)                  \
    X(TB_BUFF, 74, 1, 23, StatId2)                     \
    X(TB_BUFF, 75, 4, 24, StatValue2)                  \
    X(TB_BUFF, 79, 1, 25, StatId3)                     \
    X(TB_BUFF, 80, 4, 26, StatValue3)                  \
    X(TB_DIVERGENCE, 52, 1, 13, DivergenceKind)        \
    X(TB_DIVERGENCE, 53, 4, 14, DivergenceValue)       \
    X(TB_AKASHIC_RECORDS, 0, 4, 1, CardKey)            \
    X(TB_AKASHIC_RECORDS, 160, 4, 26, CardCoolTime)    \
    X(TB_AKASHIC_RECORDS, 164, 4, 27, CardCoolGroup)   \
    X(TB_AKASHIC_RECORDS, 169, 2, 29, CardGlobalCoolTime) \
    X(TB_AKASHIC_RECORDS, 209, 1, 41, CardHasCharges)  \
    X(TB_AKASHIC_RECORDS, 210, 1, 42, CardChargeMode)  \
    X(TB_AKASHIC_RECORDS, 211, 1, 43, CardCharges)     \
    X(TB_AKASHIC_RECORDS, 212, 2, 44, CardChargeInterval) \
    X(TB_GESTURE, 0, 4, 1, GestureKey)                 \
    X(TB_GESTURE, 11, 2, 6, GestureGlobalCoolTime)     \
    X(TB_ITEM, 0, 4, 1, ItemKey)                       \
    X(TB_ITEM, 184, 2, 54, ItemCoolGroup)              \
    X(TB_ITEM, 186, 4, 55, ItemCoolTime)               \
    X(TB_DECK_BONUS, 3, 1, 3, DeckBonusKind)           \
    X(TB_DECK_BONUS, 7, 4, 6, DeckBonusRate)           \
    X(TB_PVP_REVISE, 6, 2, 4, PvpCoolTimePercent)      \
    X(TB_PVP_REVISE, 12, 2, 7, PvpCostPercent)         \
    X(TB_COMMON, 32, 4, 3, CommonValue)                \
    X(TB_COMBO_BUFF, 0, 2, 1, ComboBuffCount)          \
    X(TB_COMBO_BUFF, 2, 1, 2, ComboBuffGrade)          \
    X(TB_COMBO_BUFF, 3, 1, 3, ComboBuffEffect)         \
    X(TB_SKILL_SLOT_EXTEND, 0, 1, 1, SkillSlotPage)    \
    X(TB_SKILL_SLOT_EXTEND, 1, 4, 2, SkillSlotPrice)   \
    X(TB_AKASHIC_SLOT_EXTEND, 0, 1, 1, CardSlotPage)   \
    X(TB_AKASHIC_SLOT_EXTEND, 1, 4, 2, CardSlotPrice)

// The accessors, typed by the width the skill code reads.
template <int Width>
struct ReadType;
template <>
struct ReadType<1> {
    using type = std::uint8_t;
};
template <>
struct ReadType<2> {
    using type = std::uint16_t;
};
template <>
struct ReadType<4> {
    using type = std::uint32_t;
};

#define QM_SKILL_COLUMN_ACCESSOR(Row, offset, width, field, Name)                   \
    inline auto Name(const Row& r) {                                                \
        using F = std::remove_cvref_t<decltype(r.template Field<field>())>;         \
        if constexpr (sizeof(F) == (width))                                         \
            return r.template Field<field>();                                       \
        else                                                                        \
            return static_cast<ReadType<width>::type>(r.template Field<field>());   \
    }
QM_SKILL_COLUMNS(QM_SKILL_COLUMN_ACCESSOR)
#undef QM_SKILL_COLUMN_ACCESSOR

#define QM_SKILL_COLUMN_CHECK(Row, offset, width, field, Name)                                  \
    static_assert(PackedOffset<Row>(field) == (offset) && PackedWidth<Row>(field) >= (width),   \
                  #Row " column " #Name " does not match the packed layout");
QM_SKILL_COLUMNS(QM_SKILL_COLUMN_CHECK)
#undef QM_SKILL_COLUMN_CHECK

}  // namespace SkillColumns
