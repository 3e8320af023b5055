#pragma once
// The kinds of field a table file holds, with the type each is kept as in a
// row record, its size in the file and how it enters the file's running sum.
#include <cstdint>
#include <string>

enum class QmFieldKind : std::uint8_t {
    U8,    // unsigned 8-bit
    U16,   // unsigned 16-bit
    U32,   // unsigned 32-bit
    S8,    // signed 8-bit
    S16,   // signed 16-bit
    S32,   // signed 32-bit
    F32,   // IEEE single
    W255,  // wide string of at most 255 UTF-16 units
    W511,  // wide string of at most 511 UTF-16 units
};

template <QmFieldKind K>
struct QmFieldType;
template <>
struct QmFieldType<QmFieldKind::U8> {
    using type = std::uint8_t;
};
template <>
struct QmFieldType<QmFieldKind::U16> {
    using type = std::uint16_t;
};
template <>
struct QmFieldType<QmFieldKind::U32> {
    using type = std::uint32_t;
};
template <>
struct QmFieldType<QmFieldKind::S8> {
    using type = std::int8_t;
};
template <>
struct QmFieldType<QmFieldKind::S16> {
    using type = std::int16_t;
};
template <>
struct QmFieldType<QmFieldKind::S32> {
    using type = std::int32_t;
};
template <>
struct QmFieldType<QmFieldKind::F32> {
    using type = float;
};
template <>
struct QmFieldType<QmFieldKind::W255> {
    using type = std::wstring;
};
template <>
struct QmFieldType<QmFieldKind::W511> {
    using type = std::wstring;
};

constexpr bool QmIsStringKind(QmFieldKind k) { return k == QmFieldKind::W255 || k == QmFieldKind::W511; }

// Largest accepted unit count of a wide-string kind (0 for numbers).
constexpr int QmMaxUnits(QmFieldKind k) {
    return k == QmFieldKind::W255 ? 255 : k == QmFieldKind::W511 ? 511 : 0;
}

// Bytes a field takes in the file at least (a string: its count word).
constexpr int QmMinFieldBytes(QmFieldKind k) {
    switch (k) {
    case QmFieldKind::U8:
    case QmFieldKind::S8:
        return 1;
    case QmFieldKind::U16:
    case QmFieldKind::S16:
    case QmFieldKind::W255:
    case QmFieldKind::W511:
        return 2;
    case QmFieldKind::U32:
    case QmFieldKind::S32:
    case QmFieldKind::F32:
        return 4;
    }
    return 1;
}

// What a float field adds to the running sum: its value truncated toward
// zero. A NaN adds 0; values beyond the 64-bit range add the nearest limit.
constexpr std::int64_t QmFloatSumValue(float f) {
    if (!(f == f)) return 0;
    if (f >= 0x1p63f) return INT64_MAX;
    if (f <= -0x1p63f) return INT64_MIN;
    return static_cast<std::int64_t>(f);
}
