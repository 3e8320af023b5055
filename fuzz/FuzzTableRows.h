#pragma once
// Rows a fuzz target's tables hold: written as a table file into the
// target's scratch directory and loaded from there, as the client loads its
// own tables.
#include <string>
#include <vector>

#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"

namespace fuzztables {

template <class Row>
void LoadRows(const std::string& directory, const std::vector<Row>& rows) {
    (void)QmLoadTableRows(directory, rows);
}

}  // namespace fuzztables
