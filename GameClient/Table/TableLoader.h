#pragma once
// The table template's members, included only where the tables are made
// (TableInstances*.cpp).
#include <memory>
#include <new>

#include "Table/TableRow.h"
#include "Table/TableRowOps.h"

template <class Row>
CTableRows<Row>::~CTableRows() {
    delete[] m_pRows;
}

template <class Row>
bool CTableRows<Row>::ReadRows(CTableFile& file) {
    Clear();
    const std::size_t capacity = QmRowCapacity(file, QmSchemaOf<Row>());
    if (capacity == 0) return QmReadTableRows(file, nullptr, 0, QmSchemaOf<Row>()).complete;
    m_pRows = new (std::nothrow) Row[capacity];  // fresh rows: strings empty
    if (!m_pRows) return QmRefuseRows(file, capacity, QmSchemaOf<Row>());
    const QmReadResult result = QmReadTableRows(file, m_pRows, capacity, QmSchemaOf<Row>());
    m_count = result.kept;
    return result.complete;
}

template <class Row>
void CTableRows<Row>::Clear() {
    delete[] m_pRows;
    m_pRows = nullptr;
    m_count = 0;
}

template <class Row>
QmRowPtr CTableRows<Row>::NewRow() const {
    return QmRowPtr(new Row(), [](void* row) { delete static_cast<Row*>(row); });
}

// Each instance file makes the tables of its share of the table list.
void QmCreateTables1(std::unique_ptr<CTableBase>* slots);
void QmCreateTables2(std::unique_ptr<CTableBase>* slots);

#define QM_INSTANTIATE_TABLE(Type, name, K) template class CTableRows<Type>;
#define QM_CREATE_TABLE(Type, name, K) slots[QmTableInfo<Type>::kIndex].reset(new CTableRows<Type>());
