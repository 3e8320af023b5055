/*
 * Turns the tokens of each source file into an index through which a value can be followed back:
 * scopes, functions, structs, range loops, call places, and bindings, each a name with the token
 * range of its value. AddTree hands every file it finds to AddText, which lexes and stores it and
 * then runs a FileReader over it. The reader works in passes, later ones leaning on what earlier
 * ones stored, and writes straight into the shared SourceIndex. Entries refer to each other by
 * position (token, scope, file, list index), not by pointer. Finish builds the name look-ups for
 * functions and structs and the include links, so it has to run after the last file and before
 * Visible.
 */
#include "SourceIndex.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "SourceReading.h"

namespace shownrows {

using namespace reading;

// Splits the tokens in [begin, end) at the commas that stand outside (), [] and {}; each piece is
// a half-open range. With "a, f(b, c)" at tokens 10 to 17 the comma at 11 splits and the one at 15
// is jumped over with its brackets, which gives {10, 11} and {12, 18}. Angle brackets do not nest
// here, so a comma between template arguments splits too.
std::vector<std::pair<int, int>> SplitTopLevel(const SourceFile& file, int begin, int end) {
    std::vector<std::pair<int, int>> pieces;
    int start = begin;
    for (int i = begin; i < end; ++i) {
        const std::string& t = file.tokens[i].text;
        // A bracket whose partner lies outside the range is treated as an ordinary token, so the
        // jump cannot carry i past end.
        if ((t == "(" || t == "[" || t == "{") && file.match[i] > i && file.match[i] < end) {
            i = file.match[i];
            continue;
        }
        if (t == ",") {
            pieces.push_back({start, i});
            start = i + 1;
        }
    }
    // An empty range gives no piece at all, but a trailing comma gives an empty last one: "A, B,"
    // yields three pieces. Callers have to test for b >= e before they read a piece's first token.
    if (start < end || !pieces.empty()) pieces.push_back({start, end});
    return pieces;
}

namespace {

// Reads one file in several passes. It keeps a reference to the file's entry in the index, so that
// entry has to exist before the reader is made and must stay where it is until Read returns. The
// maps and pending values it holds are keyed by this file's scopes and tokens and mean nothing for
// another file.
class FileReader {
public:
    FileReader(SourceIndex& index, int fileId) : m_index(index), m_fileId(fileId), m_file(index.files[fileId]) {}

    void Read() {
        // Bracket partners come first, because each later pass jumps over bracketed text through
        // match.
        MatchBrackets(m_file);
        // Scope 0 is the file itself. Its open of -1 makes "open + 1" the first token, and its
        // parent of -1 ends the walks up the scope chain.
        m_file.scopes.push_back(Scope{ScopeKind::File, "", -1, static_cast<int>(m_file.tokens.size()), -1, -1});
        m_file.scopeOf.assign(m_file.tokens.size(), 0);
        ClassifyScopes(0, 0, static_cast<int>(m_file.tokens.size()));
        ReadLoops();
        // Scopes are numbered outer before inner, so a class has all its fields recorded before
        // the bodies of its methods are read, and a declaration has noted its type in m_typeAt
        // before the braces of its initializer are read. Reading them in another order would leave
        // TypeOfName and DesignatedOwner without these answers.
        for (int s = 0; s < static_cast<int>(m_file.scopes.size()); ++s) ReadDeclarations(s);
        ReadConditionDeclarations();
        ReadCalls();
    }

private:
    SourceIndex& m_index;
    int m_fileId;
    SourceFile& m_file;

    const std::string& Text(int i) const { return m_file.tokens[i].text; }

    // Classifies every '{' in [begin, end) directly inside scope `parent`
    // and recurses into it.
    void ClassifyScopes(int parent, int begin, int end) {
        for (int i = begin; i < end; ++i) {
            // In "namespace a { void f() { } }" the tokens run from 0 to 9. The braces at 2 and 9
            // make scope 1 with parent 0, those at 7 and 8 make scope 2 with parent 1, and scopeOf
            // ends as 0 0 1 1 1 1 1 2 2 1.
            m_file.scopeOf[i] = parent;
            if (Text(i) != "{" || m_file.tokens[i].kind != TokenKind::Punct || m_file.match[i] < i) continue;
            const int close = m_file.match[i];
            Scope scope;
            scope.open = i;
            scope.close = close;
            scope.parent = parent;
            Classify(parent, i, scope);
            const int id = static_cast<int>(m_file.scopes.size());
            // The scope has to be in the list before AddStruct or AddFunction runs, since both
            // look it up by id, and before the recursion, since Classify asks for the kind of the
            // parent.
            m_file.scopes.push_back(scope);
            if (scope.kind == ScopeKind::Class) AddStruct(id, i);
            if (scope.kind == ScopeKind::Function || scope.kind == ScopeKind::Lambda) AddFunction(id, i);
            // Both braces belong to the scope they enclose, not to the one around it.
            // ReadDeclarations depends on this: it finds a child scope by asking scopeOf for the
            // child's '{'.
            m_file.scopeOf[i] = id;
            m_file.scopeOf[close] = id;
            ClassifyScopes(id, i + 1, close);
            i = close;
        }
    }

    // True where statements run. A Block counts because loops and branches nest inside a body; an
    // Initializer does not, even when it stands in a function.
    bool FunctionLike(int scope) const {
        const ScopeKind k = m_file.scopes[scope].kind;
        return k == ScopeKind::Function || k == ScopeKind::Lambda || k == ScopeKind::Block;
    }

    // The ')' of a function's parameter list before the '{' at `brace`, past
    // specifiers, a trailing return type and a constructor's initializer
    // list; -1 when the brace follows no parameter list.
    int ParameterClose(int brace) const {
        int k = brace - 1;
        // A trailing return type: "-> T".
        for (int m = k; m >= 0 && m > brace - 12; --m) {
            if (Text(m) == "->") {
                bool typeOnly = true;
                for (int n = m + 1; n < brace; ++n)
                    if (!(IsIdent(m_file, n) || Text(n) == "::" || Text(n) == "<" || Text(n) == ">" || Text(n) == "*" ||
                          Text(n) == "&" || Text(n) == ","))
                        typeOnly = false;
                if (typeOnly) k = m - 1;
                break;
            }
            if (Text(m) == ")" || Text(m) == ";" || Text(m) == "{" || Text(m) == "}") break;
        }
        while (k >= 0 && IsSpecifier(Text(k))) --k;
        // In "f() noexcept(x) {" the ')' nearest the brace closes the noexcept condition. Its
        // partner less one is "noexcept", so less two is the last token before it, where the
        // search for the parameter list goes on.
        if (k >= 0 && Text(k) == ")" && m_file.match[k] >= 0 && Is(m_file, m_file.match[k] - 1, "noexcept")) {
            k = m_file.match[k] - 2;
            while (k >= 0 && IsSpecifier(Text(k))) --k;
        }
        // A '}' is let through here because the last item of an initializer list may be written
        // "b{y}"; if no such list is found, the final return turns it into -1.
        if (k < 0 || (Text(k) != ")" && Text(k) != "}")) return -1;
        // A constructor's initializer list: ") : a(x), b{y} {".
        int m = k;
        // Walks back item by item. For "C(int x) : a(x), b{y} {" it starts at the '}' of b, finds
        // a ',' before b and goes to the ')' of a(x), finds a ':' before a, and returns the ')' of
        // "(int x)". When the chain breaks, k itself is the answer if it is a ')', as in "void
        // f(int x) {".
        while (true) {
            if ((Text(m) != ")" && Text(m) != "}") || m_file.match[m] < 0) break;
            int item = m_file.match[m] - 1;
            if (!IsIdent(m_file, item)) break;
            while (Is(m_file, item - 1, "::") && IsIdent(m_file, item - 2)) item -= 2;
            if (Is(m_file, item - 1, ",")) {
                m = item - 2;
                continue;
            }
            if (Is(m_file, item - 1, ":")) {
                int head = item - 2;
                while (head >= 0 && IsSpecifier(Text(head))) --head;
                if (Is(m_file, head, ")")) return head;
            }
            break;
        }
        return Text(k) == ")" ? k : -1;
    }

    // Decides what the brace opens from the tokens before it and the kind of the parent. The tests
    // run from the most telling to the least: a capture list, a parameter list, an enclosing
    // initializer, a word or mark that starts a block, and a class, enum or namespace head. What
    // fits none of them, such as a brace after '=' or ',', is an initializer.
    void Classify(int parent, int brace, Scope& scope) {
        const ScopeKind parentKind = m_file.scopes[parent].kind;
        const int prev = brace - 1;
        if (prev < 0) {
            scope.kind = ScopeKind::Block;
            return;
        }
        const std::string& p = Text(prev);
        // A lambda without a parameter list, "[&] {". One with parameters is recognised further
        // down, by the ']' before its '('.
        if (p == "]") {
            scope.kind = ScopeKind::Lambda;
            return;
        }
        const int paramClose = ParameterClose(brace);
        if (paramClose >= 0 && m_file.match[paramClose] >= 0) {
            const int open = m_file.match[paramClose];
            const int before = open - 1;
            if (Is(m_file, before, "]")) {
                scope.kind = ScopeKind::Lambda;
                return;
            }
            if (IsIdent(m_file, before)) {
                const std::string& word = Text(before);
                // These look like "name(...) {" but open a block. "constexpr" is in the list
                // because it is the word before the '(' in "if constexpr (...) {".
                if (word == "if" || word == "for" || word == "while" || word == "switch" || word == "catch" ||
                    word == "constexpr") {
                    scope.kind = ScopeKind::Block;
                    return;
                }
                // A function body cannot stand directly inside another body or an initializer, so
                // "name(...) {" there falls through to the last case of this branch, a block in a
                // body and an initializer elsewhere.
                if (!FunctionLike(parent) && parentKind != ScopeKind::Initializer && !IsKeyword(word)) {
                    scope.kind = ScopeKind::Function;
                    scope.name = word;
                    return;
                }
            }
            if (Is(m_file, before, ">") || Is(m_file, before, ")")) {
                // operator() or a template operator: a function at namespace or class scope.
                if (!FunctionLike(parent) && parentKind != ScopeKind::Initializer) {
                    scope.kind = ScopeKind::Function;
                    scope.name = "operator";
                    return;
                }
            }
            scope.kind = FunctionLike(parent) ? ScopeKind::Block : ScopeKind::Initializer;
            return;
        }
        // This has to come before the test for '{' and '}' below: in "{ {1, 2}, {3, 4} }" the
        // first inner brace follows a '{' and would otherwise be taken for a block.
        if (parentKind == ScopeKind::Initializer) {
            scope.kind = ScopeKind::Initializer;
            return;
        }
        if (p == "else" || p == "do" || p == "try" || p == ";" || p == "{" || p == "}" || p == ":") {
            scope.kind = FunctionLike(parent) || p != ":" ? ScopeKind::Block : ScopeKind::Initializer;
            if (p == ":" && !FunctionLike(parent)) scope.kind = HeadKind(brace, scope);
            return;
        }
        if (IsIdent(m_file, prev) || p == ">" || p == "::" || p == ")" || p == "final") {
            const ScopeKind head = HeadKind(brace, scope);
            scope.kind = head;
            return;
        }
        scope.kind = ScopeKind::Initializer;
    }

    // A namespace, class or enum head before the brace, or an initializer.
    ScopeKind HeadKind(int brace, Scope& scope) {
        int k = brace - 1;
        int keyword = -1;
        for (; k >= 0; --k) {
            const std::string& t = Text(k);
            // These tokens end the search, as the head of a class or namespace cannot reach back
            // past them. An '=' or "return" found first means that the brace starts a value.
            if (t == ";" || t == "{" || t == "}" || t == "=" || t == "(" || t == "return") break;
            // Steps over a whole bracketed part, such as "alignas(16)", so that its '(' does not
            // end the search as a plain '(' does.
            if (t == ")" || t == "]") {
                if (m_file.match[k] >= 0) k = m_file.match[k];
                continue;
            }
            if (t == ">" || t == ">>") {
                // Template arguments of a base: "public Base<A, 3>".
                const int open = OpenAngle(m_file, k);
                if (open >= 0) k = open;
                continue;
            }
            // The search runs backwards and keeps the first keyword it meets, the one nearest the
            // brace.
            if (keyword < 0 && (t == "class" || t == "struct" || t == "union" || t == "enum" || t == "namespace"))
                keyword = k;
            if (keyword < 0 && t == "extern" && Is(m_file, k + 1, "\"C\"")) keyword = k;
        }
        if (keyword < 0) return ScopeKind::Initializer;
        // For "enum class E {" the search stopped at "class"; stepping back to "enum" keeps a
        // scoped enum from being filed as a class.
        if (Is(m_file, keyword - 1, "enum")) --keyword;
        const std::string& word = Text(keyword);
        if (word == "namespace" || word == "extern") {
            // A nested head keeps its whole name: "namespace a::b {" is one scope called "a::b".
            for (int m = keyword + 1; m < brace; ++m)
                if (IsIdent(m_file, m)) scope.name = scope.name.empty() ? Text(m) : scope.name + "::" + Text(m);
            return ScopeKind::Namespace;
        }
        int m = keyword + 1;
        if (word == "enum" && (Is(m_file, m, "class") || Is(m_file, m, "struct"))) ++m;
        // The name: the last identifier before ':' or the brace (past attributes and "final").
        std::string name;
        int colon = -1;
        // The last identifier wins, so a macro between the keyword and the name does no harm.
        // "struct alignas(16) Vec final : Base" gives Vec: the parentheses are jumped, "alignas"
        // and "final" are left out, and the ':' ends the loop. A '<' ends it too, so "struct
        // X<int>" is named X.
        for (; m < brace; ++m) {
            if (Text(m) == "[" || Text(m) == "(") {
                if (m_file.match[m] > m) m = m_file.match[m];
                continue;
            }
            if (Text(m) == ":") {
                colon = m;
                break;
            }
            if (Text(m) == "<") break;
            if (IsIdent(m_file, m) && Text(m) != "final" && Text(m) != "alignas") name = Text(m);
        }
        scope.name = name;
        // Returns before the bases are read, because what follows the ':' of an enum is its
        // underlying type.
        if (word == "enum") return ScopeKind::Enum;
        if (colon > 0) {
            // The bases, by their last words.
            std::string last;
            int angles = 0;
            // Runs up to and including the brace so that the last base is stored as well. "class A
            // : public n::Base<T, 3>, private C {" gives Base at the comma and C at the brace; the
            // comma inside the angle brackets is passed over while angles is above 0.
            for (int b = colon + 1; b <= brace; ++b) {
                const std::string& t = Text(b);
                if (t == "<") ++angles;
                else if (t == ">") --angles;
                else if (t == ">>") angles -= 2;
                if (angles > 0) continue;
                if ((t == "," || b == brace) && !last.empty()) {
                    m_pendingBases.push_back(last);
                    last.clear();
                } else if (IsIdent(m_file, b) && t != "public" && t != "private" && t != "protected" && t != "virtual") {
                    last = t;
                }
            }
        }
        return ScopeKind::Class;
    }
    // Carries the bases from HeadKind to AddStruct, which takes them for the same brace and
    // empties the list. Nothing may classify another brace between the two, or a class would get
    // the bases of its neighbour.
    std::vector<std::string> m_pendingBases;

    void AddStruct(int scopeId, int) {
        Struct s;
        s.file = m_fileId;
        s.name = m_file.scopes[scopeId].name;
        if (s.name.empty()) {
            // An unnamed struct: named by its place, for the values declared with it.
            s.name = "<struct " + m_file.path + ":" + std::to_string(m_file.tokens[m_file.scopes[scopeId].open].line) + ">";
            m_file.scopes[scopeId].name = s.name;
        }
        s.bases = std::move(m_pendingBases);
        m_pendingBases.clear();
        // The position is noted before the push, when the list's size is still the index the new
        // struct will get.
        m_structOfScope[scopeId] = static_cast<int>(m_index.structs.size());
        // Finish fills structsByName later; until then TypeOfName needs the structs read up to
        // now, and this map serves it.
        m_index.structsByNameSoFar.emplace(s.name, static_cast<int>(m_index.structs.size()));
        m_index.structs.push_back(std::move(s));
    }
    // From a class scope's id to its entry in the index's structs, for AddField.
    std::map<int, int> m_structOfScope;

    bool InUnnamedNamespace(int scope) const {
        for (int s = scope; s >= 0; s = m_file.scopes[s].parent)
            if (m_file.scopes[s].kind == ScopeKind::Namespace && m_file.scopes[s].name.empty()) return true;
        return false;
    }

    void ReadParameters(Function& f, int open, int close) {
        // Covers both a missing list (-1) and an empty "()", where close is open + 1; the function
        // then has no parameters and needs no arguments.
        if (open < 0 || close <= open + 1) return;
        const std::vector<std::pair<int, int>> pieces = SplitDeclarators(m_file, open + 1, close);
        for (auto [b, e] : pieces) {
            int stop = e;
            bool hasDefault = false;
            int angles = 0;
            // Finds where a default value starts, so that names in the default are not taken for
            // the parameter's name or type. An '=' inside template arguments does not count.
            for (int k = b; k < e; ++k) {
                if (Text(k) == "<") ++angles;
                else if (Text(k) == ">") --angles;
                if (Text(k) == "=" && angles == 0) {
                    stop = k;
                    hasDefault = true;
                    break;
                }
                if ((Text(k) == "(" || Text(k) == "[" || Text(k) == "{") && m_file.match[k] > k) k = m_file.match[k];
            }
            std::vector<int> words;
            angles = 0;
            bool pointer = false;
            for (int k = b; k < stop; ++k) {
                const std::string& t = Text(k);
                if (t == "<") ++angles;
                else if (t == ">") --angles;
                else if (t == ">>") angles -= 2;
                else if (t == "*") pointer = pointer || angles == 0;
                if ((t == "(" || t == "[") && m_file.match[k] > k) {
                    // "(&name)[N]" and "(*name)(args)": the name is inside.
                    const int close = m_file.match[k];
                    if (t == "(" && close - k == 3 && (Text(k + 1) == "*" || Text(k + 1) == "&") && IsIdent(m_file, k + 2))
                        words.push_back(k + 2);
                    k = close;
                    continue;
                }
                // A word followed by "::" only qualifies the next one and is left out: "const
                // std::string& path" leaves const, string and path.
                if (angles == 0 && IsIdent(m_file, k) && !Is(m_file, k + 1, "::")) words.push_back(k);
            }
            Parameter param;
            param.pointer = pointer;
            // With two or more words the last is the name, and the type is the nearest word before
            // it that is not a qualifier: path and string in the example above. A single word is a
            // type without a name.
            if (words.size() >= 2 && !IsKeyword(Text(words.back()))) {
                param.name = Text(words.back());
                for (int w = static_cast<int>(words.size()) - 2; w >= 0; --w)
                    if (!IsQualifierWord(Text(words[w]))) {
                        param.type = Text(words[w]);
                        break;
                    }
            } else if (words.size() == 1 && Text(words[0]) == "auto") {
                param.type = "auto";
            }
            if (pieces.size() == 1 && words.size() == 1 && Text(words[0]) == "void") break;
            // Added even when no name was found, so that a parameter's place in the list stays
            // equal to the place of its argument in a call.
            f.params.push_back(param);
            // Counts up to the last parameter without a default: "(int a, int b = 0)" leaves two
            // parameters and one required argument.
            if (!hasDefault) f.requiredArgs = static_cast<int>(f.params.size());
        }
    }

    void AddFunction(int scopeId, int brace) {
        Scope& scope = m_file.scopes[scopeId];
        Function f;
        f.file = m_fileId;
        f.scope = scopeId;
        if (scope.kind == ScopeKind::Lambda) {
            f.lambda = true;
            // A lambda can be called by its name only inside the file that holds it, in a header
            // as well.
            f.fileLocal = true;
            int open = -1, close = -1, bracket = -1;
            if (Is(m_file, brace - 1, "]")) {
                bracket = m_file.match[brace - 1];
            } else {
                close = ParameterClose(brace);
                open = close >= 0 ? m_file.match[close] : -1;
                bracket = open > 0 && Is(m_file, open - 1, "]") ? m_file.match[open - 1] : -1;
            }
            ReadParameters(f, open, close);
            // "auto name = [...]": called by that name in its function.
            if (bracket >= 2 && Is(m_file, bracket - 1, "=") && IsIdent(m_file, bracket - 2)) {
                f.name = Text(bracket - 2);
                f.nameToken = bracket - 2;
                // Climbs out of plain blocks to the function, lambda or other scope around them,
                // or to the file at 0.
                int s = scope.parent;
                while (s > 0 && m_file.scopes[s].kind == ScopeKind::Block) s = m_file.scopes[s].parent;
                f.callScope = s;
            }
        } else {
            const int close = ParameterClose(brace);
            const int open = close >= 0 ? m_file.match[close] : -1;
            f.name = scope.name;
            f.nameToken = open - 1;
            int head = open - 1;
            // For "int Foo::Bar(" the owner is Foo, and head moves back to Foo so that the return
            // type is looked for before it and not between Foo and Bar.
            if (open >= 3 && Is(m_file, open - 2, "::") && IsIdent(m_file, open - 3)) {
                f.owner = Text(open - 3);
                head = open - 3;
            }
            f.returnType = TypeBefore(m_file, head, std::max(0, head - 16), nullptr);
            // An owner written before the name wins; otherwise it is the nearest class around the
            // body. Outside any class it stays empty.
            for (int s = scope.parent; s >= 0 && f.owner.empty(); s = m_file.scopes[s].parent)
                if (m_file.scopes[s].kind == ScopeKind::Class) f.owner = m_file.scopes[s].name;
            ReadParameters(f, open, close);
            // A definition written as "Foo::Bar(...)" does not repeat the default values, which
            // stand at its declaration. The number of required arguments cannot be told from it,
            // so none is demanded.
            if (head != open - 1) f.requiredArgs = 0;
            bool isStatic = false;
            // Looks for "static" among the few tokens before the name and stops at the end of the
            // previous statement, so that a neighbour's "static" is not picked up.
            for (int k = open - 2; k >= 0 && k > open - 12; --k) {
                const std::string& t = Text(k);
                if (t == ";" || t == "{" || t == "}" || t == ")") break;
                if (t == "static") isStatic = true;
            }
            const bool sourceFile = !m_file.header;
            // A static function in a header can be called from each file that includes it, so
            // headers are not marked file-local here.
            f.fileLocal = sourceFile && f.owner.empty() && (isStatic || InUnnamedNamespace(scope.parent));
        }
        // Taken before the push below, so it is the index the function is about to get.
        // EnclosingClass and TypeOfName go from a scope to its function through it.
        scope.function = static_cast<int>(m_index.functions.size());
        m_index.functions.push_back(std::move(f));
    }

    // The last token of the statement that starts at k: a block, an "if"
    // with its "else", a loop with its body, or up to the ';'.
    int StatementEnd(int k, int depth = 0) const {
        const int size = static_cast<int>(m_file.tokens.size());
        // The depth limit bounds the recursion on long chains of nested statements; past it, or
        // past the end of the file, the answer is the last token.
        if (k >= size || depth > 64) return size - 1;
        if (Text(k) == "{" && m_file.match[k] > k) return m_file.match[k];
        const std::string& t = Text(k);
        if ((t == "if" || t == "while" || t == "for" || t == "switch") && m_file.tokens[k].kind == TokenKind::Identifier) {
            int open = k + 1;
            if (Is(m_file, open, "constexpr")) ++open;
            if (!Is(m_file, open, "(") || m_file.match[open] < open) return k;
            int end = StatementEnd(m_file.match[open] + 1, depth + 1);
            // In "if (a) x(); else { y(); }" the tokens run from 0 to 14. The first branch ends at
            // the ';' at 7, token 8 is "else", and so the statement ends at the '}' at 14. Without
            // this step it would end at 7.
            if (t == "if" && Is(m_file, end + 1, "else")) end = StatementEnd(end + 2, depth + 1);
            return end;
        }
        if (t == "do" && m_file.tokens[k].kind == TokenKind::Identifier) {
            int end = StatementEnd(k + 1, depth + 1);
            return StatementEnd(end + 1, depth + 1);  // "while (...);"
        }
        // Brackets are jumped over whole, so a ';' in the body of a lambda passed as an argument
        // does not end the statement.
        while (k < size && Text(k) != ";") {
            if ((Text(k) == "(" || Text(k) == "[" || Text(k) == "{") && m_file.match[k] > k) k = m_file.match[k];
            ++k;
        }
        return std::min(k, size - 1);
    }

    // Records the loops of the form "for (T name : list)", with the tokens of the list. Other
    // loops leave colon negative and are passed over.
    void ReadLoops() {
        for (int i = 0; i + 1 < static_cast<int>(m_file.tokens.size()); ++i) {
            if (Text(i) != "for" || !Is(m_file, i + 1, "(")) continue;
            const int open = i + 1, close = m_file.match[open];
            if (close < 0) continue;
            int colon = -1;
            for (int k = open + 1; k < close; ++k) {
                if ((Text(k) == "(" || Text(k) == "[" || Text(k) == "{") && m_file.match[k] > k) {
                    if (Text(k) == "[") {  // a structured binding: not followed
                        colon = -2;
                        break;
                    }
                    k = m_file.match[k];
                    continue;
                }
                // A ';' before any ':' means that the header starts with a statement of its own,
                // as in a counting loop; ReadConditionDeclarations reads that part.
                if (Text(k) == ";") break;
                if (Text(k) == ":") {
                    colon = k;
                    break;
                }
            }
            if (colon < 0 || !IsIdent(m_file, colon - 1)) continue;
            RangeLoop loop;
            loop.name = Text(colon - 1);
            loop.type = TypeBefore(m_file, colon - 1, open + 1, nullptr);
            loop.begin = colon + 1;
            loop.end = close;
            // The scope is the one that holds the "for", because a body without braces has no
            // scope of its own. bodyEnd says how far the loop's name reaches: for "for (int id :
            // ids) Show(id);" it is the ';'.
            loop.scope = m_file.scopeOf[i];
            loop.bodyEnd = StatementEnd(close + 1);
            m_file.loops.push_back(loop);
        }
    }

    // Each binding passes through here, which fills in its file and the line where its value
    // starts. Fields and plain names go into separate maps, so a search for a local does not meet
    // another class's field of the same name.
    void AddBinding(Binding b) {
        b.file = m_fileId;
        b.line = b.begin >= 0 && b.begin < static_cast<int>(m_file.tokens.size()) ? m_file.tokens[b.begin].line : 0;
        const int id = static_cast<int>(m_index.bindings.size());
        if (b.field) m_index.fieldBindingsByName.emplace(b.name, id);
        else m_index.bindingsByName.emplace(b.name, id);
        m_index.bindings.push_back(std::move(b));
    }

    // The statements of one scope, its child bodies passed over.
    void ReadDeclarations(int scopeId) {
        const Scope& scope = m_file.scopes[scopeId];
        const int begin = scope.open + 1, end = scope.kind == ScopeKind::File ? static_cast<int>(m_file.tokens.size()) : scope.close;
        // The braces of a value hold no statements; only its ".name = value" parts give bindings.
        if (scope.kind == ScopeKind::Initializer) {
            ReadDesignated(scopeId, begin, end);
            return;
        }
        const std::string path = m_index.ScopePath(m_fileId, scopeId);
        if (scope.kind == ScopeKind::Enum) {
            // Starts at -1 so that the first enumerator without a value counts up to 0.
            int value = -1;
            bool known = true;
            for (auto [b, e] : SplitTopLevel(m_file, begin, end)) {
                if (b >= e || !IsIdent(m_file, b)) continue;
                Binding binding;
                binding.name = Text(b);
                binding.scopePath = path.empty() ? scope.name : path;
                binding.scope = scopeId;
                if (Is(m_file, b + 1, "=")) {
                    binding.begin = b + 2;
                    binding.end = e;
                    // Traced for "A, B = 5, C, D = X, E": A is 0, B restarts the count at 5 and C
                    // is 6. D's value is not a number, so known turns false and E is stored with
                    // implicitEnum false, which says that its enumValue is not to be relied on.
                    known = false;
                    // A literal value counts on.
                    if (e == b + 3 && m_file.tokens[b + 2].kind == TokenKind::Number) {
                        try {
                            // Base 0 lets the prefix decide, so 0x10 is read as 16. A number that
                            // does not fit an int throws and leaves known false.
                            value = std::stoi(Text(b + 2), nullptr, 0);
                            known = true;
                        } catch (...) {
                        }
                    }
                } else {
                    ++value;
                    // An enumerator without a value has no value tokens, so the range covers its
                    // own name, which still gives the binding a line.
                    binding.begin = b;
                    binding.end = b + 1;
                    binding.implicitEnum = known;
                    binding.enumValue = value;
                }
                AddBinding(binding);
            }
            return;
        }
        // start is the first token of the statement being gathered and i runs ahead to its end.
        // The paths that finish or discard a statement have to move start on, or its tokens would
        // be read again as part of the next.
        int start = begin;
        for (int i = begin; i < end; ++i) {
            const std::string& t = Text(i);
            if (t == "{" && m_file.match[i] > i) {
                const int child = m_file.scopeOf[i];
                const ScopeKind kind = m_file.scopes[child].kind;
                // The braces of a value or a lambda are part of the statement around them, which
                // goes on to its ';'. Other braces end the statement: what stands before them is
                // its head, and the next one starts after the '}'.
                if (kind == ScopeKind::Initializer || kind == ScopeKind::Lambda) {
                    i = m_file.match[i];
                    continue;
                }
                ReadStatement(scopeId, path, start, i);
                i = m_file.match[i];
                start = i + 1;
                if (kind == ScopeKind::Class || kind == ScopeKind::Enum) {
                    // "struct X {...} name[] = {...};" declares values of the struct.
                    int stop = start;
                    while (stop < end && Text(stop) != ";") {
                        if ((Text(stop) == "(" || Text(stop) == "[" || Text(stop) == "{") && m_file.match[stop] > stop)
                            stop = m_file.match[stop];
                        ++stop;
                    }
                    if (kind == ScopeKind::Class && stop > start && IsIdent(m_file, start)) {
                        // Lends the struct's name to ReadDeclarator as the type, since the text
                        // after the '}' holds none. For "struct { int id; } rows[] = {{5}};" rows
                        // gets the name AddStruct made from the place of the struct. It has to be
                        // cleared afterwards, or the next declarations would take that type as
                        // well.
                        m_declaredType = m_file.scopes[child].name;
                        for (auto [b, e] : SplitDeclarators(m_file, start, stop))
                            ReadDeclarator(scopeId, path, b, e, m_file.scopes[scopeId].kind == ScopeKind::Class, false, b);
                        m_declaredType.clear();
                    }
                    start = stop < end ? stop + 1 : stop;
                    // One less than start, because the loop's own step adds one.
                    i = start - 1;
                }
                continue;
            }
            if ((t == "(" || t == "[") && m_file.match[i] > i) {
                // A macro line without a ';' ("V_DECLARE_DYNAMIC(X)") ends where its line does.
                if (t == "(" && i == start + 1 && IsMacroName(Text(start)) &&
                    m_file.tokens[m_file.match[i]].line < m_file.tokens[std::min(m_file.match[i] + 1, end - 1)].line &&
                    !Is(m_file, m_file.match[i] + 1, ";")) {
                    i = m_file.match[i];
                    start = i + 1;
                    continue;
                }
                // Commas and semicolons inside the brackets do not end the statement, so "for (int
                // i = 0; i < n; ++i)" stays in one piece.
                i = m_file.match[i];
                continue;
            }
            if ((t == "public" || t == "private" || t == "protected") && Is(m_file, i + 1, ":")) {
                start = i + 2;
                ++i;
                continue;
            }
            if (t == ";") {
                ReadStatement(scopeId, path, start, i);
                start = i + 1;
            } else if (t == ":" && i > start &&
                       (Text(start) == "public" || Text(start) == "private" || Text(start) == "protected" ||
                        Text(start) == "case" || Text(start) == "default")) {
                // The label is cut off so that the statement after it is read from its own first
                // token: in "case 5: x = 3;" it starts at x.
                start = i + 1;
            }
        }
    }

    // The type a name has at a token: a parameter's, a local's or a field's.
    std::string TypeOfName(int scopeId, const std::string& name) const {
        // Parameters come first, from the innermost function or lambda outwards, as an inner one
        // hides an outer one.
        for (int s = scopeId; s > 0; s = m_file.scopes[s].parent) {
            const Scope& scope = m_file.scopes[s];
            if ((scope.kind == ScopeKind::Function || scope.kind == ScopeKind::Lambda) && scope.function >= 0)
                for (const Parameter& p : m_index.functions[scope.function].params)
                    if (p.name == name) return p.type;
        }
        auto [from, to] = m_index.bindingsByName.equal_range(name);
        for (auto it = from; it != to; ++it) {
            const Binding& b = m_index.bindings[it->second];
            // "auto" says nothing about the type, so such a binding is passed over in favour of
            // another one or of a field.
            if (b.file == m_fileId && !b.type.empty() && b.type != "auto") return b.type;
        }
        // Last come the fields of the class around the scope, which for a method defined outside
        // its class is the owner written before its name. When nothing matches, the type is empty.
        const std::string cls = m_index.EnclosingClass(m_fileId, scopeId);
        auto [sfrom, sto] = m_index.structsByNameSoFar.equal_range(cls);
        for (auto it = sfrom; it != sto; ++it)
            for (const Field& f : m_index.structs[it->second].fields)
                if (f.name == name) return f.type;
        return "";
    }

    // The struct a designated initializer fills: the type of the value its
    // outermost braces initialize, or the type written before them.
    std::string DesignatedOwner(int scopeId) const {
        int s = scopeId;
        // Climbs to the outermost braces because in "Row rows[] = {{.id = 1}, {.id = 2}}" the type
        // is noted there and not at the inner ones.
        while (m_file.scopes[s].parent > 0 && m_file.scopes[m_file.scopes[s].parent].kind == ScopeKind::Initializer)
            s = m_file.scopes[s].parent;
        const int open = m_file.scopes[s].open;
        // For "Row r = {.id = 5}" the type was stored under the '{' when the declaration was read.
        // "Row{.id = 5}" has no such entry, and the word before the brace gives the type.
        if (auto it = m_typeAt.find(open); it != m_typeAt.end()) return it->second;
        if (IsIdent(m_file, open - 1)) return Text(open - 1);
        return "";
    }

    void ReadDesignated(int scopeId, int begin, int end) {
        for (auto [b, e] : SplitTopLevel(m_file, begin, end)) {
            // The shortest form is four tokens, ".", name, "=" and one token of value, so the
            // value starts at b + 3. Values given by position alone are not recorded here.
            if (e - b >= 4 && Text(b) == "." && IsIdent(m_file, b + 1) && Text(b + 2) == "=") {
                Binding binding;
                binding.name = Text(b + 1);
                binding.field = true;
                binding.owner = DesignatedOwner(scopeId);
                binding.scope = scopeId;
                binding.begin = b + 3;
                binding.end = e;
                AddBinding(binding);
            }
        }
    }

    void ReadStatement(int scopeId, const std::string& path, int begin, int end) {
        if (begin >= end) return;
        const std::string& first = Text(begin);
        if (first == "using" || first == "namespace") {
            // "using A = B;" and "namespace A = B::C;": the alias names B's last word.
            if (end - begin >= 4 && IsIdent(m_file, begin + 1) && Text(begin + 2) == "=") {
                std::string target;
                // Keeps the last identifier before any '<': "using R = a::b::Row<int>;" maps R to
                // Row.
                for (int k = begin + 3; k < end; ++k) {
                    if (Text(k) == "<") break;
                    if (IsIdent(m_file, k)) target = Text(k);
                }
                if (!target.empty()) m_file.aliases[Text(begin + 1)] = target;
            }
            return;
        }
        // Statements that begin with these words are not searched for names. Values declared right
        // after a struct's body do not come this way: ReadDeclarations passes them to
        // ReadDeclarator itself.
        if (first == "typedef" || first == "friend" || first == "return" || first == "static_assert" ||
            first == "template" || first == "case" || first == "goto" || first == "throw" || first == "delete" ||
            first == "struct" || first == "class" || first == "enum" || first == "union")
            return;
        const ScopeKind kind = m_file.scopes[scopeId].kind;
        const bool inClass = kind == ScopeKind::Class;
        bool isStatic = false;
        for (int k = begin; k < end && k < begin + 4; ++k)
            if (Text(k) == "static") isStatic = true;
        // Each declarator also gets the start of the whole statement, since its type may be
        // written before the declarator's own first token.
        for (auto [b, e] : SplitDeclarators(m_file, begin, end)) ReadDeclarator(scopeId, path, b, e, inClass, isStatic, begin);
    }

    // Sorts one declarator in [b, e) by its shape: a field without a value, a local without a
    // value, an assignment to a member, an assignment to a plain name, or a declaration with a
    // value. The first two are told by the absence of both '=' and '{'. What fits no shape, such
    // as a plain call, returns without a trace.
    void ReadDeclarator(int scopeId, const std::string& path, int b, int e, bool inClass, bool isStatic,
                        int statementBegin) {
        if (b >= e) return;
        int eq = -1, brace = -1;
        bool call = false;
        int angles = 0;
        for (int k = b; k < e; ++k) {
            const std::string& t = Text(k);
            // A '<' opens template arguments only after an identifier. Inside them '=', braces and
            // commas are not looked at.
            if (t == "<" && IsIdent(m_file, k - 1)) ++angles;
            else if (t == ">" && angles > 0) --angles;
            else if (t == ">>" && angles > 0) angles = std::max(0, angles - 2);
            if (angles > 0) continue;
            if (t == "=") {
                eq = k;
                break;
            }
            if (t == "{" && m_file.match[k] > k) {
                brace = k;
                break;
            }
            if (t == "(" && m_file.match[k] > k) {
                call = true;
                k = m_file.match[k];
                continue;
            }
            if (t == "[" && m_file.match[k] > k) k = m_file.match[k];
        }
        const int split = eq >= 0 ? eq : brace;
        if (inClass && split < 0 && call && !isStatic) {
            // "T (*name)(args);": a field holding a function.
            for (int k = b; k < e; ++k)
                if (Text(k) == "(" && m_file.match[k] > k) {
                    const int close = m_file.match[k];
                    if (close - k == 3 && (Text(k + 1) == "*" || Text(k + 1) == "&") && IsIdent(m_file, k + 2))
                        AddField(scopeId, k + 2, b);
                    break;
                }
            return;
        }
        if (inClass && split < 0 && !call && !isStatic) {
            // A field without a default value.
            int name = e - 1;
            while (name > b && Text(name) == "]" && m_file.match[name] >= b) name = m_file.match[name] - 1;
            if (IsIdent(m_file, name) && !IsKeyword(Text(name))) AddField(scopeId, name, b);
            return;
        }
        if (split < 0) {
            // "T name;" in a function: a local of a written type, set later.
            if (call || !FunctionLike(scopeId) || e - b < 2 || !IsIdent(m_file, e - 1)) return;
            for (int k = b; k < e; ++k) {
                const std::string& t = Text(k);
                // Any other token, such as an operator or a number, shows that this is an
                // expression and not "T name".
                if (!(IsIdent(m_file, k) || t == "::" || t == "*" || t == "&" || t == "<" || t == ">" || t == ","))
                    return;
            }
            if (IsKeyword(Text(e - 1)) || Text(b) == "return" || Text(b) == "delete") return;
            Binding local;
            local.name = Text(e - 1);
            local.scope = scopeId;
            local.scopePath = path;
            local.type = TypeBefore(m_file, e - 1, statementBegin, nullptr);
            if (local.type.empty() || local.type == "auto") return;
            local.begin = e - 1;  // no initializer: the value is only its type
            local.end = e - 1;
            AddBinding(local);
            return;
        }
        if (call && eq < 0) return;  // "f(x) {": not a declaration
        int name = split - 1;
        bool array = false;
        // Both "int ids[] = {...}" and the element assignment "ids[2] = 7" come here; in either
        // case the name is the word before the '[' and the binding is marked as an array.
        if (Is(m_file, name, "]") && m_file.match[name] >= b) {
            array = true;
            name = m_file.match[name] - 1;
        }
        if (!IsIdent(m_file, name) || IsKeyword(Text(name))) return;
        if (name > b && Is(m_file, name - 1, "operator")) return;
        Binding binding;
        binding.name = Text(name);
        binding.scope = scopeId;
        binding.scopePath = path;
        binding.begin = eq >= 0 ? eq + 1 : brace;
        // With '=' the value runs to the end of the declarator. With braces alone it includes both
        // of them, so that begin is the '{' in "Row r{5}".
        binding.end = eq >= 0 ? e : m_file.match[brace] + 1;
        binding.array = array;
        const bool member = name > b && (Is(m_file, name - 1, ".") || Is(m_file, name - 1, "->"));
        if (member) {
            binding.field = true;
            // "x.name = ..." with x a parameter, a local or a field of a known type; "this->name".
            const int receiver = name - 2;
            if (Is(m_file, receiver, "this")) {
                // The receiver must stand alone to be looked up. For "a.b.name = 5" the word b is
                // itself a member, so the owner stays empty, but the binding is still added.
                binding.owner = m_index.EnclosingClass(m_fileId, scopeId);
            } else if (IsIdent(m_file, receiver) && !Is(m_file, receiver - 1, ".") && !Is(m_file, receiver - 1, "->") &&
                       !Is(m_file, receiver - 1, "::")) {
                binding.owner = TypeOfName(scopeId, Text(receiver));
            }
            AddBinding(binding);
            return;
        }
        // A name that is the declarator's first token has no type before it. The test on
        // m_declaredType excepts the values after a struct's body, which also begin with their
        // name but are declarations.
        if (name == b && m_declaredType.empty()) {
            // "name = value": an assignment (a member's too).
            if (eq < 0) return;
            // A name with the "m_" prefix is stored twice: as a field of the class around the
            // code, and below as a plain name. The look-ups by field and by name both find it.
            if (binding.name.rfind("m_", 0) == 0) {
                Binding asField = binding;
                asField.field = true;
                asField.owner = m_index.EnclosingClass(m_fileId, scopeId);
                AddBinding(asField);
            }
            AddBinding(binding);
            return;
        }
        bool templ = false;
        binding.type = TypeBefore(m_file, name, statementBegin, &templ, &binding.map);
        if (!m_declaredType.empty()) binding.type = m_declaredType;
        binding.array = binding.array || templ;
        // A member with a default value gives two entries, a field of its struct and a binding
        // that holds the value. A static member stays a plain binding and is told apart by its
        // scope path, which contains the class.
        if (inClass && !isStatic) {
            AddField(scopeId, name, b);
            binding.field = true;
            binding.owner = m_file.scopes[scopeId].name;
        }
        // Stored under the first token of the value, which for a braced value is its '{';
        // DesignatedOwner asks for it by that token.
        m_typeAt[binding.begin] = binding.type;
        AddBinding(binding);
    }
    std::map<int, std::string> m_typeAt;  // the declared type of the value an initializer starts
    std::string m_declaredType;           // the struct of "struct {...} name = ..." while reading name

    void AddField(int scopeId, int name, int b) {
        // A scope without a struct entry is not a class, and nothing is added.
        auto it = m_structOfScope.find(scopeId);
        if (it == m_structOfScope.end()) return;
        Field field;
        field.name = Text(name);
        field.type = TypeBefore(m_file, name, b, nullptr);
        m_index.structs[it->second].fields.push_back(field);
    }

    // "if (T* x = f())", "if (auto x = f(); x)", "while (...)", "switch (...)"
    // and a for loop's first part declare names too.
    void ReadConditionDeclarations() {
        // ReadDeclarations jumps over parentheses, so names declared inside these headers are
        // picked up by this pass.
        for (int i = 0; i + 1 < static_cast<int>(m_file.tokens.size()); ++i) {
            const std::string& t = Text(i);
            if ((t != "if" && t != "while" && t != "switch" && t != "for") || m_file.tokens[i].kind != TokenKind::Identifier)
                continue;
            int open = i + 1;
            if (Is(m_file, open, "constexpr")) ++open;
            if (!Is(m_file, open, "(") || m_file.match[open] < open) continue;
            const int close = m_file.match[open];
            const int scopeId = m_file.scopeOf[i];
            if (!FunctionLike(scopeId)) continue;
            const std::string path = m_index.ScopePath(m_fileId, scopeId);
            int start = open + 1;
            // Includes close itself, so that the last piece, which no ';' ends, is looked at as
            // well. "if (auto x = f(); x)" gives two pieces: "auto x = f()" is read, and the lone
            // "x" is too short.
            for (int k = open + 1; k <= close; ++k) {
                if ((Text(k) == "(" || Text(k) == "[" || Text(k) == "{") && m_file.match[k] > k && k < close) {
                    k = m_file.match[k];
                    continue;
                }
                if (Text(k) == ";" || k == close) {
                    // Only a piece that starts like a declaration (a type, then a name and '=').
                    if (k - start >= 3 && IsIdent(m_file, start) && Text(start) != "return")
                        ReadDeclarator(scopeId, path, start, k, false, false, start);
                    start = k + 1;
                    if (t == "for") break;  // its test and step declare nothing
                }
            }
        }
    }

    // Records the token of each name followed by '(', under that name. The head of a function
    // definition has the same shape, so its name is stored too and a reader of calls has to tell
    // the two apart.
    void ReadCalls() {
        for (int i = 0; i + 1 < static_cast<int>(m_file.tokens.size()); ++i) {
            if (!IsIdent(m_file, i) || !Is(m_file, i + 1, "(") || IsKeyword(Text(i))) continue;
            m_index.calls.emplace(Text(i), std::make_pair(m_fileId, i));
        }
    }
};

}  // namespace

// The file is stored before its reader starts, because the reader works on the entry in files and
// writes its index into what it records. A path added twice gets two entries, and fileByPath names
// the later one.
void SourceIndex::AddText(const std::string& path, std::string_view text) {
    SourceFile file;
    file.path = path;
    // A ".inc" file counts as a source file here, so its static functions are marked file-local.
    file.header = path.size() > 2 && path.compare(path.size() - 2, 2, ".h") == 0;
    Lex(text, file);
    files.push_back(std::move(file));
    fileByPath[path] = static_cast<int>(files.size()) - 1;
    FileReader(*this, static_cast<int>(files.size()) - 1).Read();
}

void SourceIndex::AddTree(const std::string& root, const std::string& prefix) {
    namespace fs = std::filesystem;
    std::vector<fs::path> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext == ".h" || ext == ".cpp" || ext == ".inc") paths.push_back(entry.path());
    }
    // The directory iterator gives no fixed order. Sorting makes the file numbers, and with them
    // the order of everything recorded, the same from run to run.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& p : paths) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        // Written with '/' on every platform, since Finish cuts folders at '/' and compares paths
        // as text.
        const std::string relative = fs::relative(p, root).generic_string();
        AddText(prefix + relative, buffer.str());
    }
}

// Call once, after the last file. Includes can be linked only when all paths are known, and
// includedFiles gets its size here, so a file added afterwards would have no entry in it.
void SourceIndex::Finish() {
    for (int i = 0; i < static_cast<int>(functions.size()); ++i)
        if (!functions[i].name.empty()) functionsByName.emplace(functions[i].name, i);
    for (int i = 0; i < static_cast<int>(structs.size()); ++i)
        if (!structs[i].name.empty()) structsByName.emplace(structs[i].name, i);
    includedFiles.assign(files.size(), {});
    for (int f = 0; f < static_cast<int>(files.size()); ++f) {
        const std::string& path = files[f].path;
        // Keeps the trailing '/': "GameClient/UI/Box.cpp" gives "GameClient/UI/". Without a '/'
        // the search returns npos, npos + 1 wraps to 0, and the folder is empty.
        const std::string dir = path.substr(0, path.find_last_of('/') + 1);
        for (const std::string& include : files[f].includes) {
            // Next to the file, then from the client's include folder and the tree's top.
            for (const std::string& candidate : {dir + include, "GameClient/" + include, include}) {
                // Resolves the dots before the look-up: "../Core/A.h" next to
                // "GameClient/UI/Box.cpp" becomes "GameClient/Core/A.h". The first candidate that
                // was read wins; an include that matches none, such as a system header, is left
                // out.
                std::filesystem::path normal = std::filesystem::path(candidate).lexically_normal();
                auto it = fileByPath.find(normal.generic_string());
                if (it != fileByPath.end()) {
                    includedFiles[f].push_back(it->second);
                    break;
                }
            }
        }
    }
}

// Lists the file itself and all it includes, directly or through others, nearest first. If 0
// includes 1 and 2, and 1 includes 2 and 3, the list for 0 is 0, 1, 2, 3. The result is kept, so a
// call before Finish would find no include links to follow.
const std::vector<int>& SourceIndex::Visible(int file) const {
    auto it = m_visible.find(file);
    if (it != m_visible.end()) return it->second;
    std::vector<int> order{file};
    std::set<int> seen{file};
    // The list grows while it is walked, so it is walked by index; an iterator would not survive
    // the push. The set keeps files that include each other from looping for ever.
    for (std::size_t k = 0; k < order.size(); ++k)
        for (int next : includedFiles[order[k]])
            if (seen.insert(next).second) order.push_back(next);
    return m_visible.emplace(file, std::move(order)).first->second;
}

// Joins the names of the namespaces, classes and enums around a scope, outermost first: class C in
// "namespace a::b" gives "a::b::C". Functions, blocks and unnamed scopes add nothing, so a local
// has the path of whatever surrounds its function.
std::string SourceIndex::ScopePath(int file, int scope) const {
    std::string path;
    for (int s = scope; s > 0; s = files[file].scopes[s].parent) {
        const Scope& sc = files[file].scopes[s];
        if ((sc.kind == ScopeKind::Namespace || sc.kind == ScopeKind::Class || sc.kind == ScopeKind::Enum) &&
            !sc.name.empty())
            path = path.empty() ? sc.name : sc.name + "::" + path;
    }
    return path;
}

// The scope itself counts, so a function's own scope returns itself. At file, namespace or class
// level the answer is -1.
int SourceIndex::EnclosingFunctionScope(int file, int scope) const {
    for (int s = scope; s > 0; s = files[file].scopes[s].parent) {
        const ScopeKind k = files[file].scopes[s].kind;
        if (k == ScopeKind::Function || k == ScopeKind::Lambda) return s;
    }
    return -1;
}

// Walks outwards to a class scope or to a function with an owner, whichever comes first, so "void
// Foo::Bar() {...}" at namespace level gives Foo. A lambda is passed through to the method around
// it. Empty outside any class.
std::string SourceIndex::EnclosingClass(int file, int scope) const {
    for (int s = scope; s > 0; s = files[file].scopes[s].parent) {
        const Scope& sc = files[file].scopes[s];
        if (sc.kind == ScopeKind::Class) return sc.name;
        if (sc.kind == ScopeKind::Function && sc.function >= 0 && !functions[sc.function].owner.empty())
            return functions[sc.function].owner;
    }
    return "";
}

}  // namespace shownrows
