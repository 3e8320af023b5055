// Fuzzes the table file reader and the loaders of every table: the first two
// bytes choose the table, the rest is its ".res" file. Reading must stay
// within the file, end at once on damaged or huge counts, and leave the
// table's rows in strictly ascending key order.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "Table/CTableFile.h"
#include "Table/CTableManager.h"
#include "Table/Rows/RowRules.h"
#include "Table/TableRow.h"
#include "Table/TableRowOps.h"

namespace {
std::string g_directory;

void Check(bool condition) {
    if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/fuzz-table-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    g_directory = pattern;
    std::atexit([] { rmdir(g_directory.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || g_directory.empty()) return 0;
    static CTableManager manager;
    const int index = (data[0] | data[1] << 8) % CTableManager::kTableCount;
    const char* name = CTableManager::GetTableName(index);
    const std::string path = g_directory + "/" + name + ".res";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data + 2, 1, size - 2, f);
    std::fclose(f);

    CTableBase& table = manager.GetTableAt(index);
    {
        CTableFile file;
        (void)file.Open(g_directory.c_str(), name, CTableFile::kLooseFiles, false);
        const bool complete = table.ReadRows(file);
        const bool accepted = complete && CTableManager::CheckTableTrailer(file);
        Check(complete || file.HasFailed());
        (void)accepted;
        const QmRowSchema& schema = table.GetSchema();
        for (std::size_t i = 1; i < table.GetRowCount(); ++i)
            Check(QmRowKey(table.GetRowAt(i - 1), schema) < QmRowKey(table.GetRowAt(i), schema));
        Check(table.GetRowCount() * schema.minBytes <= size);
        // The dates of event rows are read from their text.
        if (index == QmTableInfo<TB_WORLD_EVENT>::kIndex) {
            for (std::size_t i = 0; i < table.GetRowCount(); ++i) {
                const auto* row = static_cast<const TB_WORLD_EVENT*>(table.GetRowAt(i));
                for (const std::wstring* text : {&row->startDate, &row->endDate}) {
                    const QmEventDate d = QmParseEventDate(*text);
                    Check(d.year >= 2000 && d.year <= 2040 && d.month >= 1 && d.month <= 12 && d.second <= 60);
                }
            }
        }
        table.Clear();
    }
    {
        // The same bytes as the header file.
        CTableFile file;
        Check(file.Open(g_directory.c_str(), name, CTableFile::kLooseFiles, true));
        Check(file.GetSum() == 0);
    }
    std::remove(path.c_str());
    return 0;
}
