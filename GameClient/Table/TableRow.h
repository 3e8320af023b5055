#pragma once
// Row records and the tables that hold them.
//
// Each table's row record is written once, as a list of fields in file order
// (see Table/Rows/*.h):
//   F(number, kind, name)          one field
//   A(first, count, kind, name)    a run of fields of one kind, kept as an array
// QM_TABLE_ROW turns that list into the record (one member per field; the
// first, the key, is always `key`), operator==, access by field number
// (row.Field<83>() is field 83, also inside an array), the loader's field
// walk and the row's layout:
// one slot per list entry with its kind, count, number, name and offset. The
// loader, the writer, the text form and the tests all walk that layout, so a
// row format is written nowhere else.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Table/TableFieldKind.h"

class CTableFile;

struct QmFieldSlot {
    QmFieldKind kind;
    std::uint16_t count;   // 1, or the length of an array
    std::uint16_t number;  // field number of the first element
    std::uint32_t offset;  // of the member in the row record
    const char* name;      // member name
};

struct QmRowSchema {
    const char* record;  // row record type, e.g. "TB_ITEM"
    const QmFieldSlot* slots;
    int slotCount;
    int fieldCount;
    std::size_t rowSize;
    std::size_t minBytes;  // bytes a row takes in the file at least
    std::size_t maxBytes;  // and at most
};

template <class Row>
struct QmRowLayout;
template <class Row>
constexpr const QmRowSchema& QmSchemaOf() {
    return QmRowLayout<Row>::kSchema;
}

// True when the slots number the fields 1, 2, 3... without gaps.
template <std::size_t N>
constexpr bool QmSlotsAreNumbered(const QmFieldSlot (&slots)[N]) {
    int next = 1;
    for (const QmFieldSlot& s : slots) {
        if (s.number != next || s.count < 1) return false;
        next += s.count;
    }
    return true;
}
template <std::size_t N>
constexpr int QmFieldCount(const QmFieldSlot (&slots)[N]) {
    int n = 0;
    for (const QmFieldSlot& s : slots) n += s.count;
    return n;
}
template <std::size_t N>
constexpr std::size_t QmMinRowBytes(const QmFieldSlot (&slots)[N]) {
    std::size_t n = 0;
    for (const QmFieldSlot& s : slots) n += static_cast<std::size_t>(s.count * QmMinFieldBytes(s.kind));
    return n;
}

template <std::size_t N>
constexpr std::size_t QmMaxRowBytes(const QmFieldSlot (&slots)[N]) {
    std::size_t n = 0;
    for (const QmFieldSlot& s : slots)
        n += static_cast<std::size_t>(s.count * (QmMinFieldBytes(s.kind) + 2 * QmMaxUnits(s.kind)));
    return n;
}

template <int N>
int& QmNoSuchField() {
    static_assert(N < 0 && N > 0, "the row has no field of that number");
    static int none = 0;
    return none;
}

#define QM_ROW_MEMBER(n, K, name) QmFieldType<QmFieldKind::K>::type name{};
#define QM_ROW_ARRAY(n, c, K, name) QmFieldType<QmFieldKind::K>::type name[c]{};
#define QM_ROW_SLOT(n, K, name) QmFieldSlot{QmFieldKind::K, 1, n, static_cast<std::uint32_t>(offsetof(Self, name)), #name},
#define QM_ROW_SLOT_ARRAY(n, c, K, name) \
    QmFieldSlot{QmFieldKind::K, c, n, static_cast<std::uint32_t>(offsetof(Self, name)), #name},
#define QM_ROW_READ(n, K, name) v.template Field<QmFieldKind::K>(row.name);
#define QM_ROW_READ_ARRAY(n, c, K, name) \
    for (int i_ = 0; i_ < (c); ++i_) v.template Field<QmFieldKind::K>(row.name[i_]);
#define QM_ROW_BY_NUMBER(n, K, name) \
    if constexpr (N == (n))          \
        return (name);               \
    else
#define QM_ROW_BY_NUMBER_ARRAY(n, c, K, name) \
    if constexpr (N >= (n) && N < (n) + (c))  \
        return (name[N - (n)]);               \
    else

#define QM_TABLE_ROW(Type, FIELDS)                                                                           \
    struct Type {                                                                                            \
        FIELDS(QM_ROW_MEMBER, QM_ROW_ARRAY)                                                                  \
        using Key = decltype(key);                                                                           \
        bool operator==(const Type&) const = default;                                                        \
        /* Hands every field to v.Field<kind>(member), in file order (the loader). */                        \
        template <class V>                                                                                   \
        static void ReadFields(Type& row, V& v) {                                                            \
            FIELDS(QM_ROW_READ, QM_ROW_READ_ARRAY)                                                           \
        }                                                                                                    \
        template <int N>                                                                                     \
        auto& Field() {                                                                                      \
            FIELDS(QM_ROW_BY_NUMBER, QM_ROW_BY_NUMBER_ARRAY) return QmNoSuchField<N>();                      \
        }                                                                                                    \
        template <int N>                                                                                     \
        const auto& Field() const {                                                                          \
            return const_cast<Type&>(*this).template Field<N>();                                             \
        }                                                                                                    \
    };                                                                                                       \
    template <>                                                                                              \
    struct QmRowLayout<Type> {                                                                               \
        using Self = Type;                                                                                   \
        static constexpr QmFieldSlot kSlots[] = {FIELDS(QM_ROW_SLOT, QM_ROW_SLOT_ARRAY)};                    \
        static constexpr QmRowSchema kSchema = {#Type,           kSlots,       sizeof(kSlots) / sizeof(kSlots[0]), \
                                                QmFieldCount(kSlots), sizeof(Type), QmMinRowBytes(kSlots),         \
                                                QmMaxRowBytes(kSlots)};                                            \
    };                                                                                                       \
    static_assert(std::is_standard_layout_v<Type>, #Type ": rows are read through their layout");           \
    static_assert(QmSlotsAreNumbered(QmRowLayout<Type>::kSlots), #Type ": fields must be numbered 1, 2, 3..."); \
    static_assert(QmRowLayout<Type>::kSlots[0].count == 1 && QmRowLayout<Type>::kSlots[0].offset == 0 &&     \
                      !QmIsStringKind(QmRowLayout<Type>::kSlots[0].kind),                                    \
                  #Type ": field 1 is the key")

// A row of any table, made and freed by its table (for tools and tests).
using QmRowPtr = std::unique_ptr<void, void (*)(void*)>;

// One table as loaded: a read-only run of rows in ascending key order, one row
// per key. Filled by the table manager, which retires the rows of a table it
// loads again: pointers to rows stay valid until the table is destroyed.
class CTableBase {
public:
    virtual ~CTableBase() = default;
    virtual const QmRowSchema& GetSchema() const = 0;
    virtual std::size_t GetRowCount() const = 0;
    // The i-th row in key order, or null past the end.
    virtual const void* GetRowAt(std::size_t i) const = 0;
    // Reads the rows of an opened table file (its row count already read)
    // in place of the rows held (which are freed: Retire them first while
    // pointers to them may be held); a key read again replaces the earlier
    // row whole. False when the file ended inside a row: that row is
    // dropped, the rows before it are kept.
    [[nodiscard]] virtual bool ReadRows(CTableFile& file) = 0;
    // Empties the table but keeps its rows until the table is destroyed, so
    // that pointers to them stay valid.
    virtual void Retire() = 0;
    // Empties the table and frees its rows, retired ones included.
    virtual void Clear() = 0;
    // A fresh row of this table: numbers 0, strings empty.
    virtual QmRowPtr NewRow() const = 0;
};

template <class Row>
class CTableRows final : public CTableBase {
public:
    using Key = typename Row::Key;
    using value_type = Row;
    using const_iterator = const Row*;

    CTableRows() = default;
    ~CTableRows() override;
    CTableRows(const CTableRows&) = delete;
    CTableRows& operator=(const CTableRows&) = delete;

    // The row of the key, or null.
    const Row* Find(Key key) const {
        std::size_t lo = 0, hi = m_count;
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (m_pRows[mid].key < key)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo < m_count && m_pRows[lo].key == key ? &m_pRows[lo] : nullptr;
    }
    const Row* begin() const { return m_pRows; }
    const Row* end() const { return m_pRows + m_count; }
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const Row& operator[](std::size_t i) const { return m_pRows[i]; }

    const QmRowSchema& GetSchema() const override { return QmSchemaOf<Row>(); }
    std::size_t GetRowCount() const override { return m_count; }
    const void* GetRowAt(std::size_t i) const override { return i < m_count ? &m_pRows[i] : nullptr; }
    [[nodiscard]] bool ReadRows(CTableFile& file) override;
    void Retire() override;
    void Clear() override;
    QmRowPtr NewRow() const override;

private:
    void FreeRows(Row* rows, std::size_t constructed);

    // Rows in key order; past m_count lie rows dropped while loading.
    Row* m_pRows = nullptr;
    std::size_t m_count = 0;
    std::size_t m_constructed = 0;
    // Earlier loads' rows, with the number constructed in each.
    std::vector<std::pair<Row*, std::size_t>> m_Retired;
};
