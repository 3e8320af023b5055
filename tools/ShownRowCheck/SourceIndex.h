#pragma once
// The structure the shown-row check reads out of the client's sources: each
// file as tokens (comments dropped), its braces classified (namespace,
// class, enum, function, lambda, block or initializer), and the
// declarations found in them: functions with their parameters, structs
// with their fields in order, named values with their initializers, range
// loops, assignments to names and fields, includes and aliases. It is a
// reader of well-formed code, not a compiler: what it cannot place it
// leaves out, and the check says so when asked (--unresolved).
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace shownrows {

enum class TokenKind { Identifier, Number, String, Punct };

struct Token {
    TokenKind kind = TokenKind::Punct;
    std::string text;
    int line = 0;
};

enum class ScopeKind { File, Namespace, Class, Enum, Function, Lambda, Block, Initializer };

struct Scope {
    ScopeKind kind = ScopeKind::File;
    std::string name;   // namespace, class or enum name; a function's own name
    int open = -1;      // token index of '{' (-1 for the file)
    int close = -1;     // token index of the matching '}'
    int parent = -1;    // enclosing scope
    int function = -1;  // the function record of a function or lambda scope
};

struct Parameter {
    std::string name;
    std::string type;  // the last type word before the name ("Currency", "uint32_t", "auto")
    bool pointer = false;
};

// A function or a lambda body. A lambda held by a local name is called by
// that name inside its enclosing function only.
struct Function {
    int file = -1;
    std::string name;
    std::string owner;  // the class of a member ("C" of "C::Name" or the class scope)
    std::string returnType;  // the last word of the written return type
    std::vector<Parameter> params;
    int requiredArgs = 0;  // parameters without a default (0 for a definition out of its class, whose defaults are in the header)
    int scope = -1;        // its body scope in the file
    int nameToken = -1;
    bool fileLocal = false;  // static or in an unnamed namespace, in a source file
    bool lambda = false;
    int callScope = -1;  // a named lambda: the scope its calls stand in
};

struct Field {
    std::string name;
    std::string type;
};

struct Struct {
    int file = -1;
    std::string name;
    std::vector<Field> fields;
    std::vector<std::string> bases;
};

// A named value with an initializer (constant, table, enumerator, local or
// default member value), or an assignment to a name or a field.
struct Binding {
    int file = -1;
    std::string name;
    std::string type;       // the declared type word, if any
    std::string scopePath;  // enclosing namespaces and classes, "A::B"
    int scope = -1;         // innermost scope in the file
    int begin = -1;         // initializer tokens [begin, end)
    int end = -1;
    int line = 0;
    bool array = false;
    bool map = false;        // a std::map or unordered_map: its elements are {key, value}
    bool field = false;      // an assignment "x.name = ..." / ".name = ..." / default member value
    std::string owner;       // a field's struct, when the reader can tell it
    int enumValue = 0;       // an enumerator without its own value: previous + 1
    bool implicitEnum = false;
};

// "for (T name : range)": the range's tokens and where the loop's body ends.
struct RangeLoop {
    std::string name;
    std::string type;
    int begin = -1;
    int end = -1;
    int bodyEnd = -1;
    int scope = -1;
};

struct SourceFile {
    std::string path;  // relative to its source root
    std::vector<Token> tokens;
    std::vector<int> match;    // index of the matching bracket, or -1
    std::vector<int> scopeOf;  // innermost scope of each token
    std::vector<Scope> scopes;
    std::vector<std::string> includes;  // as written
    std::map<std::string, std::string> aliases;  // "S" -> "SocketFrame" (last word of the target)
    std::vector<RangeLoop> loops;
    bool header = false;
};

struct SourceIndex {
    std::vector<SourceFile> files;
    std::vector<Function> functions;
    std::vector<Struct> structs;
    std::vector<Binding> bindings;
    std::multimap<std::string, int> bindingsByName;
    std::multimap<std::string, int> fieldBindingsByName;
    std::multimap<std::string, int> functionsByName;
    std::multimap<std::string, int> structsByName;
    std::multimap<std::string, int> structsByNameSoFar;  // while reading
    std::map<std::string, int> fileByPath;
    // Calls by name: (file, token index of the name).
    std::multimap<std::string, std::pair<int, int>> calls;
    // The files each file includes, resolved against the index.
    std::vector<std::vector<int>> includedFiles;

    // Reads every .h, .cpp and .inc below the root (paths recorded relative
    // to the root with the given prefix).
    void AddTree(const std::string& root, const std::string& prefix);
    void AddText(const std::string& path, std::string_view text);
    // Resolves includes and builds the lookups; call once after adding.
    void Finish();

    // The scope path ("A::B") of a scope of a file.
    std::string ScopePath(int file, int scope) const;
    // The innermost function or lambda scope holding a scope (-1: none).
    int EnclosingFunctionScope(int file, int scope) const;
    // The class a scope belongs to: its own class scope or the owner of its
    // enclosing member function.
    std::string EnclosingClass(int file, int scope) const;
    // Every file a file includes, directly or through others, itself first.
    const std::vector<int>& Visible(int file) const;

private:
    mutable std::map<int, std::vector<int>> m_visible;
};

// Splits a token range at its top-level commas.
std::vector<std::pair<int, int>> SplitTopLevel(const SourceFile& file, int begin, int end);

}  // namespace shownrows
