// The tokens of a source file and the small readings the index builds on:
// keywords, bracket pairs, a declared name's type word and the pieces of a
// declaration.
#include <algorithm>
#include <cctype>
#include <set>

#include "SourceReading.h"

namespace shownrows::reading {

// The cast matters: a char above 0x7F may be negative, and handing isalpha a negative value other
// than EOF is undefined behaviour.
bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
namespace {
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Words that are never a declared name, a called function or a type word
// of a parameter's name.
}  // namespace

// The set is built on the first call and then shared, so callers get a reference that stays good
// until the program's static objects are destroyed.
const std::set<std::string>& Keywords() {
    static const std::set<std::string> words = {
        "alignas", "alignof", "auto", "bool", "break", "case", "catch", "char", "class", "co_await", "const",
        "consteval", "constexpr", "constinit", "continue", "decltype", "default", "delete", "do", "double",
        "else", "enum", "explicit", "extern", "false", "final", "float", "for", "friend", "goto", "if", "inline",
        "int", "long", "mutable", "namespace", "new", "noexcept", "nullptr", "operator", "override", "private",
        "protected", "public", "requires", "return", "short", "signed", "sizeof", "static", "static_assert",
        "static_cast", "dynamic_cast", "reinterpret_cast", "const_cast", "struct", "switch", "template", "this",
        "throw", "true", "try", "typedef", "typename", "union", "unsigned", "using", "virtual", "void",
        "volatile", "while", "wchar_t", "char8_t", "char16_t", "char32_t"};
    return words;
}
bool IsKeyword(const std::string& word) { return Keywords().count(word) != 0; }

// Words between a parameter list's ')' and a body's '{'.
bool IsSpecifier(const std::string& word) {
    // The reference qualifiers & and && come from the lexer as Punct tokens, so this tests token
    // text and not only identifiers.
    return word == "const" || word == "noexcept" || word == "override" || word == "final" || word == "mutable" ||
           word == "volatile" || word == "&" || word == "&&";
}

// Skipped before a declared type: they say nothing of the type's name.
bool IsQualifierWord(const std::string& word) {
    return word == "const" || word == "constexpr" || word == "static" || word == "inline" || word == "volatile" ||
           word == "mutable" || word == "extern" || word == "constinit" || word == "typename";
}

// Appends tokens and includes to the file without clearing what it already holds. The order of the
// tests matters: comments and directives go before operators, and literals before identifiers,
// since a prefix such as u8 would otherwise be read as a name. Directives leave no tokens, so the
// code in both arms of an #if is read.
void Lex(std::string_view text, SourceFile& file) {
    std::size_t i = 0;
    int line = 1;
    // True until the line's first token. Blanks and comments leave it set, so a '#' after a block
    // comment still opens a directive.
    bool lineStart = true;
    // The line is taken at the moment of the push, so a literal that spans several lines carries
    // the number of its last one.
    auto push = [&](TokenKind kind, std::string value) { file.tokens.push_back({kind, std::move(value), line}); };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
            lineStart = true;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            // The newline itself is left for the next round, which counts it and sets lineStart
            // again.
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i += 2;
            // Looks at two characters at a time, so an unclosed comment stops at the end of the
            // text; the step of 2 after it then only ends the outer loop.
            while (i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/')) {
                if (text[i] == '\n') ++line;
                ++i;
            }
            i += 2;
            continue;
        }
        if (c == '#' && lineStart) {
            // A directive, with its continued lines; only includes are kept.
            std::string directive;
            while (i < text.size() && text[i] != '\n') {
                if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\n') {
                    // The outer loop doesn't see this newline, so it has to be counted here or
                    // every later token would carry too low a line.
                    ++line;
                    i += 2;
                    continue;
                }
                directive += text[i++];
            }
            // Skips the '#' and any blanks after it, so "#  include" is found as well.
            std::size_t at = directive.find_first_not_of("# \t");
            if (at != std::string::npos && directive.compare(at, 7, "include") == 0) {
                // An include written through a macro has no quote or angle bracket, and nothing is
                // recorded for it. From "a/b.h" the path is kept without its delimiters, so the
                // two forms look the same afterwards.
                const std::size_t open = directive.find_first_of("\"<", at + 7);
                if (open != std::string::npos) {
                    const std::size_t close = directive.find_first_of("\">", open + 1);
                    if (close != std::string::npos) file.includes.push_back(directive.substr(open + 1, close - open - 1));
                }
            }
            continue;
        }
        lineStart = false;
        // String and character literals, with their prefixes.
        std::size_t start = i;
        std::size_t prefix = 0;
        // At most three characters, enough for u8R. This only looks ahead: for a name like Run no
        // quote follows, i has not moved, and the identifier branch below reads the word whole.
        while (start + prefix < text.size() && prefix < 3 &&
               (text[start + prefix] == 'L' || text[start + prefix] == 'u' || text[start + prefix] == 'U' ||
                text[start + prefix] == '8' || text[start + prefix] == 'R'))
            ++prefix;
        // A prefix has to begin like an identifier. In 8'000 the 8 passes as a prefix character
        // and a quote follows, but the text is a number with a digit separator and must reach the
        // number branch.
        if (start + prefix < text.size() && (text[start + prefix] == '"' || text[start + prefix] == '\'') &&
            (prefix == 0 || IsIdentStart(text[start]))) {
            const bool raw = prefix > 0 && text[start + prefix - 1] == 'R';
            const char quote = text[start + prefix];
            i = start + prefix + 1;
            std::string value(text.substr(start, prefix + 1));
            if (raw) {
                // For R"x(abc)x" the closing delimiter is built as )x" and searched from the
                // parenthesis on, so quotes and backslashes inside are plain text. Without a '('
                // or a closing delimiter the literal runs to the end of the text.
                const std::size_t paren = std::min(text.find('(', i), text.size());
                std::string delimiter(1, ')');
                delimiter.append(text.data() + i, paren - i);
                delimiter.push_back('"');
                const std::size_t close = text.find(delimiter, paren);
                const std::size_t stop = close == std::string_view::npos ? text.size() : close + delimiter.size();
                for (std::size_t k = i; k < stop; ++k)
                    if (text[k] == '\n') ++line;
                value += std::string(text.substr(i, stop - i));
                i = stop;
            } else {
                while (i < text.size() && text[i] != quote) {
                    // Copies the backslash here and the escaped character below, so an escaped
                    // quote does not end the literal.
                    if (text[i] == '\\' && i + 1 < text.size()) value += text[i++];
                    if (text[i] == '\n') ++line;
                    value += text[i++];
                }
                ++i;
                value += quote;
            }
            // The text keeps its prefix and quotes, so a string can't be equal to a bare name or
            // bracket. Character literals go in as numbers.
            push(quote == '"' ? TokenKind::String : TokenKind::Number, std::move(value));
            continue;
        }
        if (IsIdentStart(c)) {
            while (i < text.size() && IsIdentChar(text[i])) ++i;
            push(TokenKind::Identifier, std::string(text.substr(start, i - start)));
            continue;
        }
        // A leading '.' counts only before a digit: .5 is a number, while .name starts with a
        // punctuation token.
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            (c == '.' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
            // A sign belongs to the number only after an exponent: 1e-5 is one token. In hex, e is
            // a digit, so 0xE+1 gives the three tokens 0xE, + and 1.
            while (i < text.size() && (IsIdentChar(text[i]) || text[i] == '.' || text[i] == '\'' ||
                                       ((text[i] == '+' || text[i] == '-') && (text[i - 1] == 'e' || text[i - 1] == 'E') &&
                                        !(text[start] == '0' && start + 1 < text.size() && (text[start + 1] == 'x' || text[start + 1] == 'X')))))
                ++i;
            push(TokenKind::Number, std::string(text.substr(start, i - start)));
            continue;
        }
        // The first match wins, so the three-character operators must stand before their
        // two-character beginnings, or <<= would split into << and =. A >> that closes two
        // templates is also one token, which the angle counting below takes as two.
        static const char* const kOperators[] = {"<<=", ">>=", "->*", "...", "<=>", "::", "->", "==", "!=", "<=", ">=",
                                                 "&&",  "||",  "++",  "--",  "+=",  "-=", "*=", "/=", "%=", "&=", "|=",
                                                 "^=",  "<<",  ">>",  ".*"};
        bool matched = false;
        for (const char* op : kOperators) {
            const std::size_t n = std::char_traits<char>::length(op);
            if (text.compare(i, n, op) == 0) {
                push(TokenKind::Punct, op);
                i += n;
                matched = true;
                break;
            }
        }
        if (matched) continue;
        push(TokenKind::Punct, std::string(1, c));
        ++i;
    }
}

// Needs the tokens from Lex. Both ends of a pair point at each other, and a bracket without a
// partner keeps -1. Angle brackets are not paired here, since < may be a comparison; OpenAngle
// looks for those when asked.
void MatchBrackets(SourceFile& file) {
    file.match.assign(file.tokens.size(), -1);
    std::vector<int> stack;
    for (int i = 0; i < static_cast<int>(file.tokens.size()); ++i) {
        const std::string& t = file.tokens[i].text;
        if (file.tokens[i].kind != TokenKind::Punct) continue;
        if (t == "(" || t == "[" || t == "{") {
            stack.push_back(i);
        } else if (t == ")" || t == "]" || t == "}") {
            const char open = t == ")" ? '(' : t == "]" ? '[' : '{';
            // A stray closer (a macro's half) is passed over.
            auto it = std::find_if(stack.rbegin(), stack.rend(),
                                   [&](int at) { return file.tokens[at].text[0] == open; });
            if (it == stack.rend()) continue;
            const int at = *it;
            // Drops the opener together with everything opened after it. In "( [ )" the ')' pairs
            // with the '(' and the '[' leaves the stack unmatched. The base() of the next reverse
            // iterator is the forward iterator to the opener itself.
            stack.erase(std::next(it).base(), stack.end());
            file.match[at] = i;
            file.match[i] = at;
        }
    }
}

// An index out of range gives false, so callers can probe a neighbour such as k - 1 without
// checking bounds first.
bool Is(const SourceFile& file, int i, std::string_view text) {
    return i >= 0 && i < static_cast<int>(file.tokens.size()) && file.tokens[i].text == text;
}
bool IsMacroName(const std::string& word) {
    // A single capital is more likely a template parameter such as T than a macro.
    if (word.size() < 2) return false;
    for (char c : word)
        if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}
bool IsIdent(const SourceFile& file, int i) {
    return i >= 0 && i < static_cast<int>(file.tokens.size()) && file.tokens[i].kind == TokenKind::Identifier;
}

// The '<' matching a '>' at i, looking back (-1 when none).
int OpenAngle(const SourceFile& file, int i) {
    // Starts on the closing token itself, which sets the depth. From the >> of vector<array<int,
    // 4>> it is 2, the '<' after array makes it 1 and the one after vector 0, so the outer '<' is
    // returned.
    int depth = 0;
    for (int k = i; k >= 0; --k) {
        const std::string& t = file.tokens[k].text;
        if (t == ">") ++depth;
        else if (t == ">>") depth += 2;
        else if (t == "<") {
            if (--depth == 0) return k;
        } else if (t == ";" || t == "{" || t == "}") {
            // A template argument list is not expected to cross a statement or brace, so the '>'
            // is taken as having no partner.
            return -1;
        } else if (t == ")" || t == "]") {
            // Jumps to the opening bracket, so a '<' inside parentheses is not counted. This
            // relies on MatchBrackets having run.
            if (file.match[k] >= 0) k = file.match[k];
        }
    }
    return -1;
}

// The type word of a declared name at `name`: the identifier before it,
// past qualifiers and pointers; for a template (std::array<T, N>,
// std::vector<T> ...) its first argument's last word.
std::string TypeBefore(const SourceFile& file, int name, int start, bool* array, bool* map) {
    // Walks back from the name but not before start. In "const Item* const p" it passes const and
    // * and stops on Item. The array and map flags may be null and are only ever set to true, so
    // the caller must clear them first.
    int k = name - 1;
    while (k >= start && (Is(file, k, "*") || Is(file, k, "&") || Is(file, k, "&&") ||
                          (IsIdent(file, k) && IsQualifierWord(file.tokens[k].text))))
        --k;
    if (k < start) return "";
    if (Is(file, k, ">") || Is(file, k, ">>")) {
        const int open = OpenAngle(file, k);
        if (open < start) return "";
        std::string word;
        // Each identifier replaces the one before, so ns::Item gives Item. A nested '<' ends the
        // search: vector<optional<Item>> gives optional.
        for (int m = open + 1; m < k; ++m) {
            if (Is(file, m, ",") || Is(file, m, "<")) break;
            if (IsIdent(file, m) && !IsQualifierWord(file.tokens[m].text)) word = file.tokens[m].text;
        }
        const std::string holder = IsIdent(file, open - 1) ? file.tokens[open - 1].text : "";
        if (array && (holder == "array" || holder == "vector" || holder == "initializer_list" || holder == "span"))
            *array = true;
        if (map && (holder == "map" || holder == "unordered_map" || holder == "flat_map" || holder == "multimap")) {
            *map = true;
            // The mapped type: the second argument's last word.
            word.clear();
            int depth = 0;
            bool second = false;
            // Only a comma at depth 0 starts the second argument: in map<pair<A, B>, Item> the one
            // between A and B is at depth 1. Identifiers in nested brackets still count, so
            // map<int, vector<Item>> gives Item.
            for (int m = open + 1; m < k; ++m) {
                const std::string& t = file.tokens[m].text;
                if (t == "<") ++depth;
                else if (t == ">") --depth;
                else if (t == "," && depth == 0) second = true;
                else if (second && IsIdent(file, m) && !IsQualifierWord(t)) word = t;
            }
        }
        return word;
    }
    return IsIdent(file, k) ? file.tokens[k].text : "";
}

// The statement pieces of a declaration at its top-level commas; a comma
// inside a template's angle brackets before the first '=' or brace does not
// split.
std::vector<std::pair<int, int>> SplitDeclarators(const SourceFile& file, int begin, int end) {
    // "int a = 1, b{2}" gives the pieces "int a = 1" and "b{2}"; only the first carries the type.
    // Ranges are half open and leave out the comma.
    std::vector<std::pair<int, int>> pieces;
    int start = begin;
    int angles = 0;
    bool initializing = false;
    for (int i = begin; i < end; ++i) {
        const std::string& t = file.tokens[i].text;
        // Steps over the whole bracket pair, so commas in arguments and braced lists don't split.
        // An opener without a later partner is treated as an ordinary token.
        if ((t == "(" || t == "[" || t == "{") && file.match[i] > i) {
            if (t == "{") initializing = true;
            i = file.match[i];
            continue;
        }
        // Within an initializer '<' is taken as a comparison: in "x = a < b, y" counting it would
        // hide the comma that separates y.
        if (!initializing) {
            if (t == "<" && IsIdent(file, i - 1)) ++angles;
            else if (t == ">" && angles > 0) --angles;
            else if (t == ">>" && angles > 0) angles = std::max(0, angles - 2);
        }
        if (t == "=") initializing = true;
        if (t == "," && angles == 0) {
            pieces.push_back({start, i});
            start = i + 1;
            // The next declarator has yet to reach its own initializer, so angle brackets count
            // again.
            initializing = false;
        }
    }
    // The last piece has no comma after it. Pushed without a test, it also means that the result
    // has at least one piece, an empty one for an empty range.
    pieces.push_back({start, end});
    return pieces;
}


}  // namespace shownrows::reading
