// The tables of the second half of the table list (split for build speed).
#include "Table/TableList.h"
#include "Table/TableLoader.h"
#include "Table/Rows/AllRows.h"

QM_TABLE_LIST_3(QM_INSTANTIATE_TABLE)
QM_TABLE_LIST_4(QM_INSTANTIATE_TABLE)

void QmCreateTables2(std::unique_ptr<CTableBase>* slots) {
    QM_TABLE_LIST_3(QM_CREATE_TABLE)
    QM_TABLE_LIST_4(QM_CREATE_TABLE)
}
