#pragma once
// The table template's members, included only where the tables are made
// (TableInstances*.cpp).
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "Table/CTableFile.h"
#include "Table/TableRow.h"
#include "Table/TableRowOps.h"

// Reads fields straight from the file's buffer: one bounds check per field,
// the running sum kept here until the row is done.
struct QmRowCursor {
    const std::uint8_t* p;
    const std::uint8_t* end;
    std::uint64_t sum = 0;
    bool ok = true;

    template <QmFieldKind K, class T>
    void Field(T& value) {
        if constexpr (QmIsStringKind(K)) {
            if (end - p < 2) return Fail();
            std::int16_t count;
            std::memcpy(&count, p, 2);
            p += 2;
            if (count <= 0 || count > QmMaxUnits(K)) return;  // refused: the text is read as the next fields
            const std::size_t bytes = 2 * static_cast<std::size_t>(count);
            if (static_cast<std::size_t>(end - p) < bytes) return Fail();
            QmWidenUtf16(p, static_cast<std::size_t>(count), value, sum);
            p += bytes;
        } else {
            if (static_cast<std::size_t>(end - p) < sizeof(T)) return Fail();
            std::memcpy(&value, p, sizeof(T));
            p += sizeof(T);
            if constexpr (K == QmFieldKind::F32)
                sum += static_cast<std::uint64_t>(QmFloatSumValue(value));
            else
                sum += static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
        }
    }
    void Fail() {
        ok = false;
        p = end;
    }
};

template <class Row>
CTableRows<Row>::~CTableRows() {
    Clear();
}

template <class Row>
bool CTableRows<Row>::ReadRows(CTableFile& file) {
    FreeRows(m_pRows, m_constructed);
    m_pRows = nullptr;
    m_count = m_constructed = 0;
    const std::size_t capacity = QmRowCapacity(file, QmSchemaOf<Row>());
    if (capacity > 0) {
        m_pRows = static_cast<Row*>(::operator new(capacity * sizeof(Row), std::nothrow));
        if (!m_pRows) return QmRefuseRows(file, capacity, QmSchemaOf<Row>());
    }
    const std::size_t count = file.GetRowCount() > 0 ? static_cast<std::size_t>(file.GetRowCount()) : 0;
    constexpr std::size_t kMaxRowBytes = QmSchemaOf<Row>().maxBytes;
    bool ascending = true;
    std::size_t read = 0;
    // Rows are read from a window of the file's buffer; the window is renewed
    // when it may hold less than the largest row.
    const std::uint8_t* start = nullptr;
    QmRowCursor cursor{start, start};
    while (read < count) {
        if (read == capacity) {
            // Room was made for as many rows as the rest of the file can
            // hold: less than a row is left, so the next row ends past it.
            cursor.Fail();
            break;
        }
        if (static_cast<std::size_t>(cursor.end - cursor.p) < kMaxRowBytes) {
            file.Consume(static_cast<std::size_t>(cursor.p - start), static_cast<std::int64_t>(cursor.sum));
            const std::size_t available = file.Peek(kMaxRowBytes, start);
            cursor = QmRowCursor{start, start + available};
        }
        Row* row = new (m_pRows + read) Row;  // a fresh row: numbers 0, strings empty
        ++m_constructed;
        Row::ReadFields(*row, cursor);
        if (!cursor.ok) break;  // cut short: left behind, dropped
        if (read > 0 && !(m_pRows[read - 1].key < row->key)) ascending = false;
        ++read;
    }
    if (cursor.ok)
        file.Consume(static_cast<std::size_t>(cursor.p - start), static_cast<std::int64_t>(cursor.sum));
    else
        file.SetReadPastEnd();
    m_count = ascending ? read : QmSortRowsLastWins(m_pRows, read, QmSchemaOf<Row>());
    return !file.HasFailed();
}

template <class Row>
void CTableRows<Row>::FreeRows(Row* rows, std::size_t constructed) {
    for (std::size_t i = 0; i < constructed; ++i) rows[i].~Row();
    ::operator delete(rows);
}

template <class Row>
void CTableRows<Row>::Retire() {
    if (m_pRows) m_Retired.emplace_back(m_pRows, m_constructed);
    m_pRows = nullptr;
    m_count = m_constructed = 0;
}

template <class Row>
void CTableRows<Row>::Clear() {
    FreeRows(m_pRows, m_constructed);
    m_pRows = nullptr;
    m_count = m_constructed = 0;
    for (auto& [rows, constructed] : m_Retired) FreeRows(rows, constructed);
    m_Retired.clear();
}

template <class Row>
QmRowPtr CTableRows<Row>::NewRow() const {
    return QmRowPtr(new Row(), [](void* row) { delete static_cast<Row*>(row); });
}

// Each instance file makes the tables of its share of the table list.
void QmCreateTables1(std::unique_ptr<CTableBase>* slots);
void QmCreateTables2(std::unique_ptr<CTableBase>* slots);
void QmCreateTables3(std::unique_ptr<CTableBase>* slots);
void QmCreateTables4(std::unique_ptr<CTableBase>* slots);

#define QM_INSTANTIATE_TABLE(Type, name, K) template class CTableRows<Type>;
#define QM_CREATE_TABLE(Type, name, K) slots[QmTableInfo<Type>::kIndex].reset(new CTableRows<Type>());
