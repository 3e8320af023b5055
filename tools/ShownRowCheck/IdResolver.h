#pragma once
// Follows the ids the client's code passes to the message-box and text
// look-ups back to the numbers they come from.
//
// The two look-ups, CTableManager::FindUIPopUp (a box) and
// CTableManager::FindUIString (a text), are where every box and text is
// read. A function that passes one of its parameters on to a look-up (the
// message box's ShowMessageBox, GetUITextW, FormatUITextW, a window's own
// ShowBox or Text helper, a lambda held by a name) becomes a look-up
// itself for that parameter, so its callers are followed too, through any
// depth of helpers. At each call the id argument is followed through:
//   - literals ("ShowMessageBox(20035, ...)"), casts, "a ? b : c" and sums
//     of constants;
//   - named constants and enumerators ("kNoMoneyBox", "Frame::kTexts",
//     through "using S = ..." and "namespace S = ..." aliases), found in the
//     same file first, then in the class or namespace in use, then in the
//     included headers, then anywhere;
//   - tables of ids: arrays, std::array and braced lists, an element by any
//     index ("kTexts[i]"), every element a range loop walks
//     ("for (id : kTexts)"), a field of a table of structs ("kCurrencies"'s
//     "shortageBox" through "CurrencyOf(kind).shortageBox"), map entries;
//   - locals and members by their initializers and assignments (also
//     designated initializers and assignments of a field anywhere its
//     struct is seen), and the return values of called functions;
//   - lists handed to a helper that reads each element (the lists of text
//     ids a window sends to its movie).
// A call on an object ("ChatPort().AddSystemMessage(id)", "chat->Add...(id)"
// after "auto* chat = panel->GetDialogAs<ChattingDialog_cl>(9)", a
// neighbour's or a presentation's function) reaches the function of the
// object's class, of its bases and every override of it; the class comes
// from the object's declaration, the return type a function is declared
// with (also without a body in sight), the class a template look-up names,
// or the branch of "a ? b : nullptr" that is not null. A call on an object
// whose class the reader cannot tell reaches every function of the name
// that passes the id on; one on a class outside the client's code, none.
// What comes from the tables' rows or the server (a row's text id, a
// result code) is data, not a name the code gives, and is not followed;
// nor are the Quiet look-ups (FindUIStringQuiet, FindUIPopUpQuiet), which
// probe for a row that may rightly be absent.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SourceIndex.h"

namespace shownrows {

enum class IdKind { Box, Text };

struct Site {
    std::string file;
    int line = 0;
    bool operator<(const Site& other) const {
        return file != other.file ? file < other.file : line < other.line;
    }
};

struct Unresolved {
    Site site;
    IdKind kind;
    std::string argument;
    std::string reason;
};

class IdResolver {
public:
    explicit IdResolver(const SourceIndex& index);
    ~IdResolver();
    IdResolver(const IdResolver&) = delete;
    IdResolver& operator=(const IdResolver&) = delete;

    // Follows every call of the two look-ups and of the helpers found to
    // pass an id on; with trace, writes each helper found and the calls
    // left out to the error output.
    void Run(bool trace = false);

    // Each id the code can pass, with the first place that names it.
    const std::map<long long, Site>& Ids(IdKind kind) const { return kind == IdKind::Box ? m_boxes : m_texts; }
    // Id arguments that lead to nothing the code names (data, the server's
    // values) or that the reader could not follow.
    const std::vector<Unresolved>& UnresolvedArguments() const { return m_unresolved; }
    // The helpers found to pass an id on: "file: Name(parameter n)".
    std::vector<std::string> Helpers() const;

private:
    struct Impl;
    const SourceIndex& m_index;
    Impl* m_impl;
    std::map<long long, Site> m_boxes;
    std::map<long long, Site> m_texts;
    std::vector<Unresolved> m_unresolved;
};

}  // namespace shownrows
