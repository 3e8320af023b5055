// The check that every message box and text the client's code can show has
// its row in the sample's tables:
//
//   ShownRowCheck --sources <tree> --tables <sample/tables> [--exempt FILE]
//                 [--list] [--unresolved] [--helpers] [--trace]
//
// It reads every .h, .cpp and .inc of <tree>/GameClient, collects each box
// id the code can pass to the box look-up (CTableManager::FindUIPopUp,
// reached through the message box's ShowMessageBox, ShowMessageBoxEx,
// ReserveMessageBox, GetMessageText and any helper that passes its
// parameter on) and each text id it can pass to the text look-up
// (CTableManager::FindUIString, through GetUITextW, FormatUITextW and the
// other text helpers and any helper around them). How an id is followed
// back to its number is in IdResolver.h: literals at the call, named
// constants and enumerators, tables of ids and of structs, locals, members,
// returned values and the lists a helper reads element by element.
//
// It fails, naming each id and the place in the code that names it, when
// tb_UI_PopUp or tb_UI_String of the tables folder lacks the row; when a
// box row of the sample names a text the text table lacks; when one of the
// two tables gives a key twice (the table keeps only the last); and when an
// entry of the exempt list is not needed any more (the row exists, or the
// code no longer names the id). The exempt list (one entry a line:
// "box|text <id> <reason>") holds the ids the code uses only where a
// server's own text is shown instead.
//
// --list prints every id found with its place, --unresolved the id
// arguments that lead to nothing the code names (a table row's or the
// server's value, or what the reader could not follow), --helpers the
// functions found to pass an id on and --trace each helper as it is found,
// with the call that made it one.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "IdResolver.h"
#include "SourceIndex.h"

namespace {

using shownrows::IdKind;

// The keys of a table source ("key=N ..." lines) and, for the box table,
// the text ids each row shows.
struct TableKeys {
    std::set<long long> keys;
    std::map<long long, int> lineOf;
    std::vector<std::string> duplicates;  // "key K on lines A and B"
    std::map<long long, std::vector<long long>> texts;
    bool read = false;
};

TableKeys ReadTable(const std::string& path, bool boxTexts) {
    TableKeys table;
    std::ifstream in(path);
    if (!in) return table;
    table.read = true;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.rfind("key=", 0) != 0) continue;
        std::istringstream words(line);
        std::string word;
        long long key = 0;
        while (words >> word) {
            const std::size_t eq = word.find('=');
            if (eq == std::string::npos) continue;
            const std::string name = word.substr(0, eq);
            long long value = 0;
            try {
                value = std::stoll(word.substr(eq + 1));
            } catch (...) {
                continue;
            }
            if (name == "key") {
                key = value;
                if (!table.keys.insert(key).second)
                    table.duplicates.push_back("key " + std::to_string(key) + " on lines " +
                                               std::to_string(table.lineOf[key]) + " and " + std::to_string(number));
                table.lineOf[key] = number;
            } else if (boxTexts && value > 0 &&
                       (name == "titleTextId" || name == "bodyTextId" || name.rfind("buttonTextId", 0) == 0)) {
                table.texts[key].push_back(value);
            }
        }
    }
    return table;
}

struct Exempt {
    IdKind kind;
    long long id;
    std::string reason;
    int line;
};

bool ReadExempt(const std::string& path, std::vector<Exempt>& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the exempt list " + path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string kind;
        long long id = 0;
        if (!(words >> kind >> id) || (kind != "box" && kind != "text")) {
            error = path + ":" + std::to_string(number) + ": not \"box|text <id> <reason>\"";
            return false;
        }
        std::string reason;
        std::getline(words, reason);
        if (reason.find_first_not_of(" \t") == std::string::npos) {
            error = path + ":" + std::to_string(number) + ": the exemption of " + kind + " " + std::to_string(id) +
                    " gives no reason";
            return false;
        }
        out.push_back({kind == "box" ? IdKind::Box : IdKind::Text, id, reason, number});
    }
    return true;
}

const char* KindName(IdKind kind) { return kind == IdKind::Box ? "box" : "text"; }
const char* TableOf(IdKind kind) { return kind == IdKind::Box ? "tb_UI_PopUp" : "tb_UI_String"; }

int Usage() {
    std::fprintf(stderr,
                 "usage: ShownRowCheck --sources <tree> --tables <dir> [--exempt FILE] [--list] [--unresolved] "
                 "[--helpers] [--trace]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string sources, tables, exemptPath;
    bool list = false, unresolved = false, helpers = false, trace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--sources" && i + 1 < argc) sources = argv[++i];
        else if (arg == "--tables" && i + 1 < argc) tables = argv[++i];
        else if (arg == "--exempt" && i + 1 < argc) exemptPath = argv[++i];
        else if (arg == "--list") list = true;
        else if (arg == "--unresolved") unresolved = true;
        else if (arg == "--helpers") helpers = true;
        else if (arg == "--trace") trace = true;
        else return Usage();
    }
    if (sources.empty() || tables.empty()) return Usage();
    const std::string clientRoot = sources + "/GameClient";
    if (!std::filesystem::is_directory(clientRoot)) {
        std::fprintf(stderr, "ShownRowCheck: no folder %s\n", clientRoot.c_str());
        return 2;
    }
    const TableKeys boxes = ReadTable(tables + "/tb_UI_PopUp.txt", true);
    const TableKeys texts = ReadTable(tables + "/tb_UI_String.txt", false);
    if (!boxes.read || !texts.read) {
        std::fprintf(stderr, "ShownRowCheck: cannot read tb_UI_PopUp.txt and tb_UI_String.txt in %s\n",
                     tables.c_str());
        return 2;
    }
    std::vector<Exempt> exempt;
    if (!exemptPath.empty()) {
        std::string error;
        if (!ReadExempt(exemptPath, exempt, error)) {
            std::fprintf(stderr, "ShownRowCheck: %s\n", error.c_str());
            return 2;
        }
    }

    shownrows::SourceIndex index;
    index.AddTree(clientRoot, "GameClient/");
    index.Finish();
    shownrows::IdResolver resolver(index);
    resolver.Run(trace);

    if (helpers)
        for (const std::string& line : resolver.Helpers()) std::printf("helper: %s\n", line.c_str());
    if (unresolved)
        for (const shownrows::Unresolved& u : resolver.UnresolvedArguments())
            std::printf("unresolved %s at %s:%d: %s (%s)\n", KindName(u.kind), u.site.file.c_str(), u.site.line,
                        u.argument.c_str(), u.reason.c_str());

    int failures = 0;
    std::set<std::pair<int, long long>> exempted;
    for (const Exempt& e : exempt) exempted.insert({static_cast<int>(e.kind), e.id});
    for (IdKind kind : {IdKind::Box, IdKind::Text}) {
        const TableKeys& table = kind == IdKind::Box ? boxes : texts;
        for (const auto& [id, site] : resolver.Ids(kind)) {
            const bool has = table.keys.count(id) != 0;
            if (list)
                std::printf("%s %lld %s:%d%s\n", KindName(kind), id, site.file.c_str(), site.line,
                            has ? "" : " (no row)");
            if (has || exempted.count({static_cast<int>(kind), id})) continue;
            std::fprintf(stderr, "ShownRowCheck: %s lacks %s %lld, named at %s:%d\n", TableOf(kind), KindName(kind),
                         id, site.file.c_str(), site.line);
            ++failures;
        }
    }
    // A key given twice: the table keeps the last row, the other never shows.
    for (IdKind kind : {IdKind::Box, IdKind::Text})
        for (const std::string& duplicate : (kind == IdKind::Box ? boxes : texts).duplicates) {
            std::fprintf(stderr, "ShownRowCheck: %s gives %s twice\n", TableOf(kind), duplicate.c_str());
            ++failures;
        }
    // The texts of the sample's box rows.
    for (const auto& [box, ids] : boxes.texts)
        for (long long text : ids)
            if (!texts.keys.count(text)) {
                std::fprintf(stderr, "ShownRowCheck: tb_UI_PopUp %lld shows text %lld, which tb_UI_String lacks\n",
                             box, text);
                ++failures;
            }
    // Exemptions that no longer hold.
    for (const Exempt& e : exempt) {
        const TableKeys& table = e.kind == IdKind::Box ? boxes : texts;
        const char* why = nullptr;
        if (table.keys.count(e.id)) why = "the sample has its row";
        else if (!resolver.Ids(e.kind).count(e.id)) why = "the code no longer names it";
        if (!why) continue;
        std::fprintf(stderr, "ShownRowCheck: %s:%d: the exemption of %s %lld is not needed: %s\n",
                     exemptPath.c_str(), e.line, KindName(e.kind), e.id, why);
        ++failures;
    }
    if (failures) {
        std::fprintf(stderr, "ShownRowCheck: %d row(s) missing or exemptions stale\n", failures);
        return 1;
    }
    std::printf("ShownRowCheck: %zu box ids and %zu text ids named by the code (%zu exempt); every one has its row\n",
                resolver.Ids(IdKind::Box).size(), resolver.Ids(IdKind::Text).size(), exempt.size());
    return 0;
}
