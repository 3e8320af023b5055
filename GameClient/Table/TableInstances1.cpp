// The tables of part 1 of the table list (one unit per quarter, for build speed).
#include "Table/TableList.h"
#include "Table/TableLoader.h"
#include "Table/Rows/AllRows.h"

QM_TABLE_LIST_1(QM_INSTANTIATE_TABLE)

void QmCreateTables1(std::unique_ptr<CTableBase>* slots) { QM_TABLE_LIST_1(QM_CREATE_TABLE) }
