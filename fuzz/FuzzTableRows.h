#pragma once
// Rows a fuzz target's tables hold: written as a table file into the
// target's scratch directory and loaded from there, as the client loads its
// own tables.
#include <cstdio>
#include <string>
#include <vector>

#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"

namespace fuzztables {

template <class Row>
void LoadRows(const std::string& directory, const std::vector<Row>& rows) {
    CTableWriter writer;
    for (const Row& row : rows)
        if (!writer.WriteRow(row)) return;
    const char* name = QmTableInfo<Row>::kName;
    const std::string file = writer.MakeTableFile();
    const std::string path = directory + "/" + name + ".res";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(file.data(), 1, file.size(), f);
        std::fclose(f);
    }
    (void)g_TableManager.LoadTable(directory.c_str(), name, 0);
}

}  // namespace fuzztables
