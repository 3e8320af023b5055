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
    X(TB_AKASHIC_RECORDS, 0, 4, 1, CardKey)            \
    X(TB_AKASHIC_RECORDS, 160, 4, 26, CardCoolTime)    \
    X(TB_AKASHIC_RECORDS, 164, 4, 27, CardCoolGroup)   \
    X(TB_AKASHIC_RECORDS, 169, 2, 29, CardGlobalCoolTime) \
    X(TB_AKASHIC_RECORDS, 209, 1, 41, CardHasCharges)  \
    X(TB_AKASHIC_RECORDS, 210, 1, 42, CardChargeMode)  \
    X(TB_AKASHIC_RECORDS, 211, 1, 43, CardCharges)     \
    X(TB_AKASHIC_RECORDS, 212, 2, 44, CardChargeInterval) \
    X(TB_ITEM, 0, 4, 1, ItemKey)                       \
    X(TB_ITEM, 184, 2, 54, ItemCoolGroup)              \
    X(TB_ITEM, 186, 4, 55, ItemCoolTime)               \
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
