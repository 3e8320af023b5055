// The table writer: turns the readable text form of table rows (see
// Table/TableText.h) into ".res" table files that the client loads, driven by
// the same row layouts as the client's loader.
//
//   TableWriter compile <source dir> <table dir>
//       writes every table: "<name>.res" from "<name>.txt" when the source
//       directory has one, else an empty table; "Data_c.res" from
//       "Data_c.txt" (version 0.0.0 when there is none)
//   TableWriter write <name>.txt <file.res>
//       writes one table; the table is named by the source's file name
//   TableWriter dump <file.res>
//       prints the rows of a table file in the text form
#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Table/CTableFile.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/TableRowOps.h"
#include "Table/TableText.h"

namespace {

// Gives the raw bytes, so binary mode matters. False means the file could not be opened, with out
// untouched, or that a read failed midway, with out holding the part read so far. An empty file is
// a success with empty text.
bool ReadWholeFile(const std::string& path, std::string& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    std::size_t n;
    out.clear();
    while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) out.append(buf, n);
    // fread returns 0 both at the end of the file and on an error, so the stream is asked which it
    // was, and this must come before fclose.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Any failure of stat counts as "no file", and so does a directory with that name. A symbolic link
// to a regular file counts as a file.
bool FileExists(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string BaseName(const std::string& path) {
    // With no slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is kept.
    // "src/Item.old.txt" becomes "Item.old.txt" here and "Item.old" below, as only the last
    // extension goes.
    std::string name = path.substr(path.find_last_of('/') + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The bytes of one table file from its source text (empty text: no rows).
bool CompileTable(CTableManager& tables, int index, const std::string& source, const std::string& sourceName,
                  std::string& bytes) {
    // The parser and the writer both take their layout from the same table of the manager, so
    // index must be valid. The first bad row ends the work, and bytes is set only when every row
    // was written.
    std::vector<QmRowPtr> rows;
    std::string error;
    if (!QmParseTableText(source, tables.GetTableAt(index), rows, error)) {
        std::fprintf(stderr, "%s: %s\n", sourceName.c_str(), error.c_str());
        return false;
    }
    CTableWriter writer;
    const QmRowSchema& schema = tables.GetTableAt(index).GetSchema();
    for (const QmRowPtr& row : rows) {
        if (!writer.WriteRow(row.get(), schema)) {
            std::fprintf(stderr, "%s: a row does not fit its table\n", sourceName.c_str());
            return false;
        }
    }
    bytes = writer.MakeTableFile();
    return true;
}

int Compile(const std::string& sourceDir, const std::string& tableDir) {
    // The result is not checked because the directory may already exist. If it is really unusable,
    // the first write below reports it.
    mkdir(tableDir.c_str(), 0755);
    CTableManager tables;
    int written = 0, filled = 0;
    // A table without a source still goes through CompileTable with empty text, so its file is
    // written with no rows. The first failure ends the run, and the tables written before it stay
    // on disk.
    for (int i = 0; i < CTableManager::kTableCount; ++i) {
        const std::string name = CTableManager::GetTableName(i);
        const std::string sourcePath = sourceDir + "/" + name + ".txt";
        std::string source;
        if (FileExists(sourcePath)) {
            if (!ReadWholeFile(sourcePath, source)) {
                std::fprintf(stderr, "%s: cannot be read\n", sourcePath.c_str());
                return 1;
            }
            ++filled;
        }
        std::string bytes;
        if (!CompileTable(tables, i, source, sourcePath, bytes)) return 1;
        const std::string outPath = tableDir + "/" + name + ".res";
        if (!QmWriteWholeFile(outPath, bytes)) {
            std::fprintf(stderr, "%s: cannot be written\n", outPath.c_str());
            return 1;
        }
        ++written;
    }
    std::uint32_t version[3] = {0, 0, 0};
    const std::string headerSource = sourceDir + "/Data_c.txt";
    if (FileExists(headerSource)) {
        std::string text, error;
        // When the read fails the parser is not run and error stays empty, which is how the
        // message below tells an unreadable file from a badly formed one.
        if (!ReadWholeFile(headerSource, text) || !QmParseHeaderText(text, version, error)) {
            std::fprintf(stderr, "%s: %s\n", headerSource.c_str(), error.empty() ? "cannot be read" : error.c_str());
            return 1;
        }
    }
    // Written after the tables, so a run stopped by a bad table leaves an earlier Data_c.res as it
    // was.
    if (!QmWriteWholeFile(tableDir + "/Data_c.res", CTableWriter::MakeHeaderFile(version[0], version[1], version[2]))) {
        std::fprintf(stderr, "%s/Data_c.res: cannot be written\n", tableDir.c_str());
        return 1;
    }
    // A source that names no table (a misspelt file name) would be lost.
    if (DIR* d = opendir(sourceDir.c_str())) {
        // Strays are counted, not returned on at once, so one run names them all. By now the
        // output is already written; only the exit code turns to failure.
        int strays = 0;
        while (const dirent* entry = readdir(d)) {
            const std::string file = entry->d_name;
            // The size test needs at least one character before ".txt" and keeps size() - 4 from
            // wrapping below zero on short names such as "." and "..".
            if (file.size() < 5 || file.compare(file.size() - 4, 4, ".txt") != 0) continue;
            const std::string name = file.substr(0, file.size() - 4);
            if (name != "Data_c" && CTableManager::FindTableIndex(name) < 0) {
                std::fprintf(stderr, "%s/%s: no table is named %s\n", sourceDir.c_str(), file.c_str(), name.c_str());
                ++strays;
            }
        }
        closedir(d);
        if (strays) return 1;
    }
    // The second count is of source files found, so a source that holds no rows is counted too.
    std::printf("TableWriter: %d tables written to %s (%d from sources), resource version %u.%u.%u\n", written,
                tableDir.c_str(), filled, version[0], version[1], version[2]);
    return 0;
}

// Only the source's name picks the table; the output path may have any name.
int WriteOne(const std::string& sourcePath, const std::string& outPath) {
    const std::string name = BaseName(sourcePath);
    const int index = CTableManager::FindTableIndex(name);
    if (index < 0) {
        std::fprintf(stderr, "%s: no table is named %s\n", sourcePath.c_str(), name.c_str());
        return 1;
    }
    std::string source, bytes;
    if (!ReadWholeFile(sourcePath, source)) {
        std::fprintf(stderr, "%s: cannot be read\n", sourcePath.c_str());
        return 1;
    }
    CTableManager tables;
    if (!CompileTable(tables, index, source, sourcePath, bytes)) return 1;
    if (!QmWriteWholeFile(outPath, bytes)) {
        std::fprintf(stderr, "%s: cannot be written\n", outPath.c_str());
        return 1;
    }
    return 0;
}

int Dump(const std::string& path) {
    const std::string name = BaseName(path);
    const int index = CTableManager::FindTableIndex(name);
    if (index < 0) {
        std::fprintf(stderr, "%s: no table is named %s\n", path.c_str(), name.c_str());
        return 1;
    }
    // The file is opened by directory and table name, not by the path itself: "out/Item.res" gives
    // "out" and "Item", and a bare "Item.res" gives ".".
    const std::string dir = path.find('/') == std::string::npos ? "." : path.substr(0, path.find_last_of('/'));
    CTableManager tables;
    CTableFile file;
    (void)file.Open(dir.c_str(), name.c_str(), CTableFile::kLooseFiles, false);
    CTableBase& table = tables.GetTableAt(index);
    // The trailer is looked at only once all rows were read. After a failed read trailer is false
    // as well, so the one test below covers both cases.
    const bool complete = table.ReadRows(file);
    const bool trailer = complete && CTableManager::CheckTableTrailer(file);
    std::printf("# %s: %zu rows\n", name.c_str(), table.GetRowCount());
    // The rows the table holds are printed even when the read failed, and the complaint follows on
    // stderr, apart from the text form on stdout.
    for (std::size_t i = 0; i < table.GetRowCount(); ++i)
        std::printf("%s\n", QmFormatRowText(table.GetRowAt(i), table.GetSchema()).c_str());
    if (!trailer) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), complete ? "the trailer does not match" : "the file is cut short");
        // Differs from the 1 returned for an unknown table name, so a caller can tell a damaged
        // file from a wrong name.
        return 2;
    }
    return 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: TableWriter compile <source dir> <table dir>\n"
                 "       TableWriter write <name>.txt <file.res>\n"
                 "       TableWriter dump <file.res>\n");
    return 64;
}

}  // namespace

int main(int argc, char** argv) {
    // argc counts the program's own name, so two paths after the command make 4. It is tested
    // first, so argv[1] is there when strcmp reads it.
    if (argc == 4 && std::strcmp(argv[1], "compile") == 0) return Compile(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "write") == 0) return WriteOne(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "dump") == 0) return Dump(argv[2]);
    return Usage();
}
