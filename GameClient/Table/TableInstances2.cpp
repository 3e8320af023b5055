// The tables of part 2 of the table list (one unit per quarter, for build speed).
#include "Table/TableList.h"
#include "Table/TableLoader.h"
#include "Table/Rows/AllRows.h"

QM_TABLE_LIST_2(QM_INSTANTIATE_TABLE)

void QmCreateTables2(std::unique_ptr<CTableBase>* slots) { QM_TABLE_LIST_2(QM_CREATE_TABLE) }
