#pragma once
// Operations on rows of any table through their layout (QmRowSchema): field
// access, keys, ordering, comparing. They serve the loader, the writer, the
// text form of the table sources and the tests.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Table/TableRow.h"

class CTableFile;

// The member of a slot's i-th element inside a row.
template <class T>
T& QmFieldAt(void* row, const QmFieldSlot& slot, int i = 0) {
    return reinterpret_cast<T*>(static_cast<char*>(row) + slot.offset)[i];
}
template <class T>
const T& QmFieldAt(const void* row, const QmFieldSlot& slot, int i = 0) {
    return reinterpret_cast<const T*>(static_cast<const char*>(row) + slot.offset)[i];
}

// A number field's value widened to 64 bits (floats truncated).
std::int64_t QmNumberAt(const void* row, const QmFieldSlot& slot, int i);
// The key (field 1) of a row, widened to 64 bits: orders keys of every kind.
std::int64_t QmRowKey(const void* row, const QmRowSchema& schema);

// Puts `count` rows at `rows` (stride schema.rowSize) in ascending key order,
// keeping of rows with equal keys the one that came last; returns how many
// are kept, at the front (the others are left behind them).
std::size_t QmSortRowsLastWins(void* rows, std::size_t count, const QmRowSchema& schema);
// How many rows to make room for: the row count, but no more than the rest
// of the file can hold.
std::size_t QmRowCapacity(const CTableFile& file, const QmRowSchema& schema);

// Fails a table whose rows could not be given memory.
bool QmRefuseRows(CTableFile& file, std::size_t capacity, const QmRowSchema& schema);

void QmSwapRows(void* a, void* b, const QmRowSchema& schema);
// 0 when the rows are equal, else the number of the first field that differs
// (floats compared bit for bit).
int QmFirstDifference(const void* a, const void* b, const QmRowSchema& schema);
// The slot that holds field `number`, or null; *index receives the element.
const QmFieldSlot* QmFindSlot(const QmRowSchema& schema, int number, int* index);
