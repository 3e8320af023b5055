#pragma once
// The reader's inner parts, shared by the files of the shown-row check's
// resolver: the values an expression can take and the resolver's state.
// IdEvaluation.cpp follows expressions to their values, IdCalls.cpp
// follows calls (the functions a call reaches and what they return) and
// IdResolver.cpp runs the whole.
#include <algorithm>
#include <cctype>
#include <deque>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "IdResolver.h"
#include "SourceIndex.h"

namespace shownrows {

namespace resolving {

inline constexpr int kMaxDepth = 14;
inline constexpr std::size_t kMaxAlternatives = 4096;

// A parameter of a function whose argument, at each call, gives the value
// (plus an offset, after following fields).
struct ParamRef {
    int function = -1;
    int index = 0;
    long long offset = 0;
    std::vector<std::string> fields;
    bool operator<(const ParamRef& o) const {
        return std::tie(function, index, offset, fields) < std::tie(o.function, o.index, o.offset, o.fields);
    }
};

struct Value;
using Values = std::vector<Value>;

struct Value {
    enum class Kind { Int, List, Param, Unknown };
    Kind kind = Kind::Unknown;
    long long number = 0;
    std::vector<Values> items;       // List: each item's alternatives
    std::vector<std::string> names;  // List: designated item names ("" when positional)
    std::string type;                // List: the struct it is; Unknown: the declared type, if known
    bool array = false;              // List: a sequence of elements
    bool map = false;                // List: a map of {key, value} elements
    ParamRef param;
    std::string note;                // Unknown: why
    bool data = false;               // Unknown: a table row's or the server's value

    static Value Int(long long n) {
        Value v;
        v.kind = Kind::Int;
        v.number = n;
        return v;
    }
    static Value Unknown(std::string why, bool isData = false, std::string typeName = "") {
        Value v;
        v.note = std::move(why);
        v.data = isData;
        v.type = std::move(typeName);
        return v;
    }
    static Value Param(ParamRef ref) {
        Value v;
        v.kind = Kind::Param;
        v.param = std::move(ref);
        return v;
    }
};

inline void Append(Values& to, const Values& from) {
    if (to.size() >= kMaxAlternatives) return;
    to.insert(to.end(), from.begin(), from.end());
}

// Types whose values come from the tables or the server.
inline bool IsDataType(const std::string& type) {
    if (type.rfind("TB_", 0) == 0) return true;
    if (type.size() > 2 && type[0] == 'S' && type[1] == 'T' && std::isupper(static_cast<unsigned char>(type[2])))
        return true;
    return false;
}

// Parameter types that never carry a box or text id.
inline bool IsNonIdType(const std::string& type) {
    static const std::set<std::string> types = {"wchar_t", "char", "wstring", "string", "wstring_view", "string_view",
                                                "float", "double", "bool", "hkvVec3", "hkvVec2", "hkvVec4",
                                                "VString", "Value", "VScaleformValue", "hkvMat3", "hkvMat4"};
    return types.count(type) != 0;
}

inline bool IsCastWord(const std::string& w) {
    static const std::set<std::string> words = {"int", "unsigned", "short", "long", "uint8_t", "uint16_t",
                                                "uint32_t", "uint64_t", "int8_t", "int16_t", "int32_t", "int64_t",
                                                "size_t", "DWORD", "WORD", "BYTE", "UINT", "INT"};
    return words.count(w) != 0;
}

inline bool ParseNumber(const std::string& text, long long& out) {
    std::string digits;
    for (char c : text)
        if (c != '\'') digits += c;
    if (digits.empty() || digits.find('.') != std::string::npos) return false;
    const bool hex = digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    if (!hex && digits.find_first_of("eE") != std::string::npos) return false;
    while (!digits.empty() && std::string("uUlLzZ").find(digits.back()) != std::string::npos) digits.pop_back();
    try {
        std::size_t used = 0;
        out = std::stoll(digits, &used, 0);
        return used == digits.size();
    } catch (...) {
        return false;
    }
}

}  // namespace resolving

using resolving::ParamRef;
using resolving::Value;
using resolving::Values;

struct IdResolver::Impl {
    const SourceIndex& index;
    std::map<int, Values> bindingValues;
    std::set<int> bindingBusy;
    std::map<std::pair<std::string, std::string>, Values> fieldCache;
    std::set<std::pair<std::string, std::string>> fieldBusy;
    std::map<int, Values> returnValues;
    std::set<int> returnBusy;
    std::set<std::tuple<int, int, long long, std::vector<std::string>, IdKind>> sinks;
    std::deque<std::tuple<int, int, long long, std::vector<std::string>, IdKind>> work;

    // The name tokens of function definitions (not calls), and the structs of each file.
    std::set<std::pair<int, int>> definitions;
    std::vector<std::vector<int>> structsOfFile;
    // The written return types of functions declared without a body in
    // sight ("IChatPort& ChatPort();", defined by a macro elsewhere); a
    // name declared with two types maps to "".
    std::map<std::string, std::string> declaredReturnTypes;

    explicit Impl(const SourceIndex& i) : index(i), structsOfFile(i.files.size()) {
        for (const Function& fn : index.functions)
            if (fn.nameToken >= 0) definitions.insert({fn.file, fn.nameToken});
        for (int s = 0; s < static_cast<int>(index.structs.size()); ++s) structsOfFile[index.structs[s].file].push_back(s);
        ReadDeclarations();
    }

    void ReadDeclarations();

    struct Ctx {
        int file;
        int pos;
        int depth;
    };

    const SourceFile& F(const Ctx& c) const { return index.files[c.file]; }
    const std::string& T(const Ctx& c, int i) const { return F(c).tokens[i].text; }
    bool Is(const Ctx& c, int i, const char* text) const;
    bool Ident(const Ctx& c, int i) const;
    int Match(const Ctx& c, int i) const { return F(c).match[i]; }
    Ctx Deeper(const Ctx& c, int file, int pos) const { return Ctx{file, pos, c.depth + 1}; }

    std::string Spell(const Ctx& c, int b, int e) const;

    // The last top-level token of a set in [b, e), groups passed over; for
    // '+' and '-' only where an operand ends before them.
    int FindTop(const Ctx& c, int b, int e, std::initializer_list<const char*> ops, bool last, bool binary) const;

    Values Eval(const Ctx& c, int b, int e);

    Values Combine(const Values& left, const Values& right, const std::string& op);

    Values Braced(const Ctx& c, int open, const std::string& type);

    Values Postfix(const Ctx& c, int b, int e);

    static Values ElementsOf(const Values& values);

    static Values Index(const Values& values);

    Values Method(const Ctx& c, const Values& receiver, const std::string& name, const std::vector<std::pair<int, int>>& args);

    // A field of each value: a struct's item by its place or name, a pair's
    // first or second, a parameter's field at its calls, a table's field
    // where its struct is seen.
    Values FieldOf(const Ctx& c, const Values& values, const std::string& name);

    // The declared type of a field of a struct ("" when unknown).
    std::string FieldType(const std::string& type, const std::string& name) const;

    int FieldPlace(const std::string& type, const std::string& name) const;

    // Every value a field of a struct takes: the tables of the struct, its
    // designated initializers and the assignments to the field, where the
    // struct is seen. Without a type: every struct with the field the file
    // sees.
    Values FieldFallback(const Ctx& c, const std::string& type, const std::string& name);

    Values BindingValues(int id, int depth);

    // The scope of the outermost function around a token (lambdas inside it).
    int OuterFunctionScope(const Ctx& c, int pos) const;

    bool Inside(const Ctx& c, int pos, int scope) const;

    Values Name(const Ctx& c, std::vector<std::string> path, int pos);

    static bool PathHas(const std::string& path, const std::string& part);

    // Named constants: in the same file, then in the class or namespace in
    // use, then in the files it includes, then anywhere.
    Values Constants(const Ctx& c, const std::string& name, const std::string& qualifier);

    // The functions a call by name can reach: a named lambda of the same
    // function, then the same file, the class in use or the qualifier, the
    // included files, anywhere.
    std::vector<int> Callees(const Ctx& c, const std::vector<std::string>& path, bool method);

    Values Returns(int fnId);

    // Applies a parameter's offset and fields to the argument's values.
    Values Apply(const Ctx& c, Values values, const ParamRef& ref);

    Values Call(const Ctx& c, const std::vector<std::string>& path, const std::vector<std::pair<int, int>>& args, bool method);

    // --- The calls of the look-ups and of the helpers that pass ids on.

    // Whether a call at `at` (the name's token) can reach the function.
    // Why a call at `at` (the name's token) cannot reach the function, or
    // null when it can.
    const char* Reaches(const Ctx& c, int at, const Function& fn, int argCount) const;

    bool DerivesFrom(const std::string& type, const std::string& base, int depth = 0) const;
    bool Related(const std::string& a, const std::string& b) const;

    // The written return type of the functions of a name (with a body or
    // only declared), when they agree.
    std::string ReturnTypeOf(const std::string& name) const;

    // The type a call "Name<Type>(...)" whose '(' is at `open` gives: the
    // function's return type when it names a class, else the class of its
    // template argument ("GetDialogAs<ChattingDialog_cl>(9)" returns a
    // ChattingDialog_cl*); "" when unknown.
    std::string TemplateCallType(const Ctx& c, int open) const;

    // The type of the value a token range ending at `last` gives: a name
    // (a parameter, a local, a field of the class in use), "this", or a
    // call's return type; "" when unknown.
    std::string TypeEndingAt(const Ctx& c, int last, int depth = 0) const;

    // Whether every function of a name with a body belongs to one family of
    // classes (or none does): then a call on an object of unknown type can
    // only reach them.
    bool OneFamily(const std::string& name) const;

    void AddSink(int function, int index, long long offset, std::vector<std::string> fields, IdKind kind);
};

}  // namespace shownrows
