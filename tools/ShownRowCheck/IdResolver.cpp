#include "IdResolver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <set>
#include <tuple>

namespace shownrows {

namespace {

constexpr int kMaxDepth = 14;
constexpr std::size_t kMaxAlternatives = 4096;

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

void Append(Values& to, const Values& from) {
    if (to.size() >= kMaxAlternatives) return;
    to.insert(to.end(), from.begin(), from.end());
}

// Types whose values come from the tables or the server.
bool IsDataType(const std::string& type) {
    if (type.rfind("TB_", 0) == 0) return true;
    if (type.size() > 2 && type[0] == 'S' && type[1] == 'T' && std::isupper(static_cast<unsigned char>(type[2])))
        return true;
    return false;
}

// Parameter types that never carry a box or text id.
bool IsNonIdType(const std::string& type) {
    static const std::set<std::string> types = {"wchar_t", "char", "wstring", "string", "wstring_view", "string_view",
                                                "float", "double", "bool", "hkvVec3", "hkvVec2", "hkvVec4",
                                                "VString", "Value", "VScaleformValue", "hkvMat3", "hkvMat4"};
    return types.count(type) != 0;
}

bool IsCastWord(const std::string& w) {
    static const std::set<std::string> words = {"int", "unsigned", "short", "long", "uint8_t", "uint16_t",
                                                "uint32_t", "uint64_t", "int8_t", "int16_t", "int32_t", "int64_t",
                                                "size_t", "DWORD", "WORD", "BYTE", "UINT", "INT"};
    return words.count(w) != 0;
}

bool ParseNumber(const std::string& text, long long& out) {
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

}  // namespace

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

    explicit Impl(const SourceIndex& i) : index(i), structsOfFile(i.files.size()) {
        for (const Function& fn : index.functions)
            if (fn.nameToken >= 0) definitions.insert({fn.file, fn.nameToken});
        for (int s = 0; s < static_cast<int>(index.structs.size()); ++s) structsOfFile[index.structs[s].file].push_back(s);
    }

    struct Ctx {
        int file;
        int pos;
        int depth;
    };

    const SourceFile& F(const Ctx& c) const { return index.files[c.file]; }
    const std::string& T(const Ctx& c, int i) const { return F(c).tokens[i].text; }
    bool Is(const Ctx& c, int i, const char* text) const {
        return i >= 0 && i < static_cast<int>(F(c).tokens.size()) && F(c).tokens[i].text == text;
    }
    bool Ident(const Ctx& c, int i) const {
        return i >= 0 && i < static_cast<int>(F(c).tokens.size()) && F(c).tokens[i].kind == TokenKind::Identifier;
    }
    int Match(const Ctx& c, int i) const { return F(c).match[i]; }
    Ctx Deeper(const Ctx& c, int file, int pos) const { return Ctx{file, pos, c.depth + 1}; }

    std::string Spell(const Ctx& c, int b, int e) const {
        std::string s;
        for (int i = b; i < e && i < static_cast<int>(F(c).tokens.size()); ++i) {
            if (!s.empty() && (Ident(c, i) || F(c).tokens[i].kind == TokenKind::Number) &&
                (Ident(c, i - 1) || F(c).tokens[i - 1].kind == TokenKind::Number))
                s += ' ';
            s += T(c, i);
        }
        return s;
    }

    // The last top-level token of a set in [b, e), groups passed over; for
    // '+' and '-' only where an operand ends before them.
    int FindTop(const Ctx& c, int b, int e, std::initializer_list<const char*> ops, bool last, bool binary) const {
        int found = -1;
        for (int i = b; i < e; ++i) {
            const std::string& t = T(c, i);
            if ((t == "(" || t == "[" || t == "{") && Match(c, i) > i && Match(c, i) < e) {
                i = Match(c, i);
                continue;
            }
            for (const char* op : ops) {
                if (t != op) continue;
                if (binary) {
                    if (i == b) break;
                    const Token& prev = F(c).tokens[i - 1];
                    const bool operand = prev.kind == TokenKind::Identifier || prev.kind == TokenKind::Number ||
                                         prev.text == ")" || prev.text == "]";
                    if (!operand || prev.text == "return") break;
                }
                found = i;
                if (!last) return found;
            }
        }
        return found;
    }

    Values Eval(const Ctx& c, int b, int e) {
        if (c.depth > kMaxDepth) return {Value::Unknown("followed too deep")};
        while (b < e && T(c, b) == "(" && Match(c, b) == e - 1) {
            ++b;
            --e;
        }
        if (b >= e) return {};
        if (const int q = FindTop(c, b, e, {"?"}, false, false); q >= 0) {
            int depth = 0;
            for (int i = q + 1; i < e; ++i) {
                const std::string& t = T(c, i);
                if ((t == "(" || t == "[" || t == "{") && Match(c, i) > i) {
                    i = Match(c, i);
                    continue;
                }
                if (t == "?") ++depth;
                if (t == ":" && depth-- == 0) {
                    Values out = Eval(c, q + 1, i);
                    Append(out, Eval(c, i + 1, e));
                    return out;
                }
            }
            return {Value::Unknown("an unreadable choice")};
        }
        if (FindTop(c, b, e, {"||", "&&", "==", "!=", "<=", ">=", "<=>", "="}, false, false) >= 0)
            return {Value::Unknown("a test, not an id")};
        for (auto ops : {std::initializer_list<const char*>{"|"}, std::initializer_list<const char*>{"+", "-"},
                         std::initializer_list<const char*>{"*", "/", "%"}}) {
            const int at = FindTop(c, b, e, ops, true, true);
            if (at >= 0) return Combine(Eval(c, b, at), Eval(c, at + 1, e), T(c, at));
        }
        const std::string& first = T(c, b);
        if (first == "-" && F(c).tokens[b].kind == TokenKind::Punct) {
            Values inner = Eval(c, b + 1, e);
            for (Value& v : inner) {
                if (v.kind == Value::Kind::Int) v.number = -v.number;
                else if (v.kind == Value::Kind::Param) v = Value::Unknown("a negated value");
            }
            return inner;
        }
        if (first == "+" || first == "*" || first == "&") return Eval(c, b + 1, e);
        if (first == "!" || first == "~") return {Value::Unknown("a test, not an id")};
        if (first == "new" || first == "sizeof") return {Value::Unknown("not an id")};
        // A C cast: "(std::uint32_t)x".
        if (first == "(" && Match(c, b) > b && Match(c, b) < e - 1) {
            bool typeOnly = true;
            for (int i = b + 1; i < Match(c, b); ++i)
                if (!(Ident(c, i) || T(c, i) == "::" || T(c, i) == "*")) typeOnly = false;
            if (typeOnly && Ident(c, Match(c, b) - 1) && IsCastWord(T(c, Match(c, b) - 1)))
                return Eval(c, Match(c, b) + 1, e);
        }
        return Postfix(c, b, e);
    }

    Values Combine(const Values& left, const Values& right, const std::string& op) {
        Values out;
        for (const Value& l : left)
            for (const Value& r : right) {
                if (out.size() >= kMaxAlternatives) return out;
                if (l.kind == Value::Kind::Int && r.kind == Value::Kind::Int) {
                    long long n = 0;
                    if (op == "|") n = l.number | r.number;
                    else if (op == "+") n = l.number + r.number;
                    else if (op == "-") n = l.number - r.number;
                    else if (op == "*") n = l.number * r.number;
                    else if (op == "/") n = r.number ? l.number / r.number : 0;
                    else n = r.number ? l.number % r.number : 0;
                    out.push_back(Value::Int(n));
                } else if ((op == "+" || op == "-") && l.kind == Value::Kind::Param && r.kind == Value::Kind::Int &&
                           l.param.fields.empty()) {
                    Value v = l;
                    v.param.offset += op == "+" ? r.number : -r.number;
                    out.push_back(v);
                } else if (op == "+" && l.kind == Value::Kind::Int && r.kind == Value::Kind::Param &&
                           r.param.fields.empty()) {
                    Value v = r;
                    v.param.offset += l.number;
                    out.push_back(v);
                } else if (l.kind == Value::Kind::Unknown && l.data) {
                    out.push_back(l);
                } else if (r.kind == Value::Kind::Unknown && r.data) {
                    out.push_back(r);
                } else {
                    out.push_back(Value::Unknown("a sum of values that are not all named"));
                }
            }
        return out;
    }

    Values Braced(const Ctx& c, int open, const std::string& type) {
        Value list;
        list.kind = Value::Kind::List;
        list.type = type;
        for (auto [b, e] : SplitTopLevel(F(c), open + 1, Match(c, open))) {
            if (b >= e) continue;
            if (e - b >= 3 && T(c, b) == "." && Ident(c, b + 1) && T(c, b + 2) == "=") {
                list.names.push_back(T(c, b + 1));
                list.items.push_back(Eval(c, b + 3, e));
            } else {
                list.names.emplace_back();
                list.items.push_back(Eval(c, b, e));
            }
        }
        return {list};
    }

    Values Postfix(const Ctx& c, int b, int e) {
        Values cur;
        int i = b;
        const Token& tok = F(c).tokens[b];
        if (tok.kind == TokenKind::Number) {
            long long n = 0;
            if (!ParseNumber(tok.text, n)) return {Value::Unknown("not a whole number")};
            cur = {Value::Int(n)};
            ++i;
        } else if (tok.kind == TokenKind::String) {
            return {Value::Unknown("a text, not an id")};
        } else if (tok.text == "{" && Match(c, b) > b) {
            cur = Braced(c, b, "");
            i = Match(c, b) + 1;
        } else if (tok.text == "(" && Match(c, b) > b) {
            cur = Eval(c, b + 1, Match(c, b));
            i = Match(c, b) + 1;
        } else if (tok.text == "[") {
            return {Value::Unknown("a lambda")};
        } else if (tok.kind == TokenKind::Identifier) {
            if (tok.text == "static_cast" || tok.text == "reinterpret_cast" || tok.text == "const_cast" ||
                tok.text == "dynamic_cast") {
                int k = i + 1, depth = 0;
                for (; k < e; ++k) {
                    if (T(c, k) == "<") ++depth;
                    else if (T(c, k) == ">" && --depth == 0) break;
                    else if (T(c, k) == ">>" && (depth -= 2) <= 0) break;
                }
                ++k;
                if (k >= e || T(c, k) != "(" || Match(c, k) < k) return {Value::Unknown("an unreadable cast")};
                cur = Eval(c, k + 1, Match(c, k));
                i = Match(c, k) + 1;
            } else {
                if (tok.text == "this" && Is(c, i + 1, "->")) i += 2;
                std::vector<std::string> path;
                if (Is(c, i, "::")) ++i;
                while (i < e && Ident(c, i)) {
                    path.push_back(T(c, i));
                    ++i;
                    if (Is(c, i, "<")) {
                        // Template arguments of a call or a qualifier.
                        int k = i, depth = 0;
                        for (; k < e; ++k) {
                            if (T(c, k) == "<") ++depth;
                            else if (T(c, k) == ">" && --depth == 0) break;
                            else if (T(c, k) == ">>" && (depth -= 2) <= 0) break;
                            else if (T(c, k) == ";" || T(c, k) == "{") break;
                        }
                        if (k < e && (Is(c, k + 1, "(") || Is(c, k + 1, "::") || Is(c, k + 1, "{"))) i = k + 1;
                    }
                    if (Is(c, i, "::") && Ident(c, i + 1)) {
                        ++i;
                        continue;
                    }
                    break;
                }
                if (path.empty()) return {Value::Unknown("could not read")};
                if (path.size() == 1 && (path[0] == "nullptr" || path[0] == "NULL" || path[0] == "true" ||
                                         path[0] == "false"))
                    return {};
                if (i < e && T(c, i) == "(" && Match(c, i) > i) {
                    const auto args = SplitTopLevel(F(c), i + 1, Match(c, i));
                    cur = Call(c, path, args, false);
                    i = Match(c, i) + 1;
                } else if (i < e && T(c, i) == "{" && Match(c, i) > i) {
                    cur = Braced(c, i, path.back());
                    i = Match(c, i) + 1;
                } else {
                    cur = Name(c, path, b);
                }
            }
        } else {
            return {Value::Unknown("could not read")};
        }
        while (i < e) {
            const std::string& t = T(c, i);
            if (t == "[" && Match(c, i) > i) {
                cur = Index(cur);
                i = Match(c, i) + 1;
            } else if ((t == "." || t == "->") && Ident(c, i + 1)) {
                const std::string name = T(c, i + 1);
                if (Is(c, i + 2, "(") && Match(c, i + 2) > i + 2) {
                    const auto args = SplitTopLevel(F(c), i + 3, Match(c, i + 2));
                    cur = Method(c, cur, name, args);
                    i = Match(c, i + 2) + 1;
                } else {
                    cur = FieldOf(c, cur, name);
                    i += 2;
                }
            } else if (t == "++" || t == "--") {
                ++i;
            } else {
                return {Value::Unknown("could not read")};
            }
        }
        return cur;
    }

    static Values ElementsOf(const Values& values) {
        Values out;
        for (const Value& v : values) {
            if (v.kind == Value::Kind::List) {
                for (const Values& item : v.items) Append(out, item);
            } else {
                out.push_back(v);
            }
        }
        return out;
    }

    static Values Index(const Values& values) {
        Values out;
        for (const Value& v : values) {
            if (v.kind == Value::Kind::List && v.map) {
                for (const Values& item : v.items)
                    for (const Value& pair : item)
                        if (pair.kind == Value::Kind::List && pair.items.size() == 2) Append(out, pair.items[1]);
            } else if (v.kind == Value::Kind::List) {
                for (const Values& item : v.items) Append(out, item);
            } else {
                out.push_back(v);
            }
        }
        return out;
    }

    Values Method(const Ctx& c, const Values& receiver, const std::string& name,
                  const std::vector<std::pair<int, int>>& args) {
        static const std::set<std::string> access = {"find", "at", "begin", "front", "back", "data", "value",
                                                     "value_or", "lower_bound", "upper_bound", "cbegin", "rbegin",
                                                     "get", "operator[]"};
        static const std::set<std::string> notIds = {"size", "empty", "c_str", "length", "count", "str", "end",
                                                     "GetPtr", "IsVisible", "contains"};
        if (notIds.count(name)) return {Value::Unknown("not an id")};
        if (access.count(name)) {
            bool known = false;
            for (const Value& v : receiver) known = known || v.kind != Value::Kind::Unknown;
            if (known) {
                if (name == "at") return Index(receiver);
                Values out = ElementsOf(receiver);
                if (name == "value_or" && !args.empty()) Append(out, Eval(c, args[0].first, args[0].second));
                return out;
            }
        }
        // Another method: followed only on an object of a written type.
        std::set<std::string> types;
        for (const Value& v : receiver)
            if (!v.type.empty()) types.insert(v.type);
        if (types.empty()) return {Value::Unknown("a method of an object of no known type")};
        Values out;
        for (const std::string& type : types) {
            if (IsDataType(type)) {
                out.push_back(Value::Unknown("a row's or the server's value", true));
                continue;
            }
            Append(out, Call(c, {type, name}, args, true));
        }
        return out;
    }

    // A field of each value: a struct's item by its place or name, a pair's
    // first or second, a parameter's field at its calls, a table's field
    // where its struct is seen.
    Values FieldOf(const Ctx& c, const Values& values, const std::string& name) {
        Values out;
        for (const Value& v : values) {
            if (out.size() >= kMaxAlternatives) break;
            switch (v.kind) {
            case Value::Kind::List: {
                if (IsDataType(FieldType(v.type, name))) {
                    out.push_back(Value::Unknown("a row's or the server's value", true));
                    break;
                }
                if (v.array || v.map) {
                    for (const Values& item : v.items) Append(out, FieldOf(c, item, name));
                    break;
                }
                bool found = false;
                for (std::size_t k = 0; k < v.names.size(); ++k)
                    if (v.names[k] == name) {
                        Append(out, v.items[k]);
                        found = true;
                    }
                if (found) break;
                if ((name == "first" || name == "second") && v.items.size() == 2) {
                    Append(out, v.items[name == "first" ? 0 : 1]);
                    break;
                }
                const int place = FieldPlace(v.type, name);
                if (place >= 0 && place < static_cast<int>(v.items.size()) && v.names[place].empty())
                    Append(out, v.items[place]);
                else if (place >= 0)
                    Append(out, FieldFallback(c, v.type, name));  // left to its default or set later
                else
                    out.push_back(Value::Unknown("no field " + name));
                break;
            }
            case Value::Kind::Param: {
                // Through the parameter's written type: a field it lacks or one
                // that holds a row ends the road.
                if (!v.type.empty() && index.structsByName.count(v.type)) {
                    if (FieldPlace(v.type, name) < 0) {
                        out.push_back(Value::Unknown("no field " + name + " of " + v.type));
                        break;
                    }
                    if (IsDataType(FieldType(v.type, name))) {
                        out.push_back(Value::Unknown("a row's or the server's value", true));
                        break;
                    }
                }
                Value p = v;
                p.param.fields.push_back(name);
                p.type = v.type.empty() ? "" : FieldType(v.type, name);
                out.push_back(p);
                break;
            }
            case Value::Kind::Unknown:
                // Only a value of a written struct type is followed into the
                // struct's tables and assignments.
                if (v.data || IsDataType(v.type)) {
                    out.push_back(Value::Unknown("a row's or the server's value", true));
                } else if (!v.type.empty() && index.structsByName.count(v.type)) {
                    Append(out, FieldFallback(c, v.type, name));
                } else {
                    out.push_back(Value::Unknown(v.note.empty() ? "no field " + name : v.note));
                }
                break;
            case Value::Kind::Int: out.push_back(Value::Unknown("a field of a number")); break;
            }
        }
        return out;
    }

    // The declared type of a field of a struct ("" when unknown).
    std::string FieldType(const std::string& type, const std::string& name) const {
        auto [from, to] = index.structsByName.equal_range(type);
        for (auto it = from; it != to; ++it)
            for (const Field& f : index.structs[it->second].fields)
                if (f.name == name) return f.type;
        return "";
    }

    int FieldPlace(const std::string& type, const std::string& name) const {
        if (type.empty()) return -1;
        auto [from, to] = index.structsByName.equal_range(type);
        for (auto it = from; it != to; ++it) {
            const auto& fields = index.structs[it->second].fields;
            for (std::size_t k = 0; k < fields.size(); ++k)
                if (fields[k].name == name) return static_cast<int>(k);
        }
        return -1;
    }

    // Every value a field of a struct takes: the tables of the struct, its
    // designated initializers and the assignments to the field, where the
    // struct is seen. Without a type: every struct with the field the file
    // sees.
    Values FieldFallback(const Ctx& c, const std::string& type, const std::string& name) {
        std::vector<int> structs;
        if (!type.empty()) {
            auto [from, to] = index.structsByName.equal_range(type);
            for (auto it = from; it != to; ++it)
                if (FieldPlace(type, name) >= 0) structs.push_back(it->second);
            if (structs.empty()) {
                if (index.structsByName.count(type)) return {Value::Unknown("no field " + name + " of " + type)};
            }
        }
        if (structs.empty()) {
            for (int f : index.Visible(c.file))
                for (int s : structsOfFile[f])
                    if (!IsDataType(index.structs[s].name)) {
                        for (const Field& field : index.structs[s].fields)
                            if (field.name == name) {
                                structs.push_back(s);
                                break;
                            }
                    }
        }
        if (structs.empty()) return {Value::Unknown("no struct with a field " + name + " in sight")};
        // A field that holds a row or a record: data.
        bool allData = true;
        for (int s : structs) allData = allData && IsDataType(FieldType(index.structs[s].name, name));
        if (allData) return {Value::Unknown("a row's or the server's value", true)};
        std::string key;
        for (int s : structs) key += std::to_string(s) + ",";
        const auto cacheKey = std::make_pair(key, name);
        if (auto it = fieldCache.find(cacheKey); it != fieldCache.end()) return it->second;
        if (!fieldBusy.insert(cacheKey).second) return {};
        Values out;
        for (int s : structs) {
            const Struct& st = index.structs[s];
            // Tables and single values of the struct.
            for (int bid = 0; bid < static_cast<int>(index.bindings.size()); ++bid) {
                const Binding& b = index.bindings[bid];
                if (b.field || b.type != st.name) continue;
                Values v = BindingValues(bid, c.depth);
                Append(out, FieldOf(c, v, name));
            }
            // Designated initializers, assignments and default values of the
            // field: those of the struct, and those of no known struct in the
            // struct's own file or a file that includes it.
            auto [from, to] = index.fieldBindingsByName.equal_range(name);
            for (auto it = from; it != to; ++it) {
                const Binding& b = index.bindings[it->second];
                if (!b.owner.empty()) {
                    if (!DerivesFrom(b.owner, st.name)) continue;
                } else {
                    const auto& direct = index.includedFiles[b.file];
                    if (b.file != st.file && std::find(direct.begin(), direct.end(), st.file) == direct.end()) continue;
                }
                Append(out, BindingValues(it->second, c.depth));
            }
        }
        fieldBusy.erase(cacheKey);
        fieldCache[cacheKey] = out;
        return out;
    }

    Values BindingValues(int id, int depth) {
        if (auto it = bindingValues.find(id); it != bindingValues.end()) return it->second;
        if (!bindingBusy.insert(id).second) return {};
        const Binding& b = index.bindings[id];
        Values out;
        if (b.implicitEnum) {
            out.push_back(Value::Int(b.enumValue));
        } else if (IsDataType(b.type)) {
            out.push_back(Value::Unknown("a row's or the server's value", true));
        } else if (b.begin >= 0 && b.end > b.begin) {
            const Ctx c{b.file, b.begin, depth + 1};
            out = Eval(c, b.begin, b.end);
            for (Value& v : out) {
                if (v.kind != Value::Kind::List) continue;
                if (b.array || b.map) {
                    // "std::array<T, N> x{{...}}": one list around the elements.
                    if (v.items.size() == 1 && v.items[0].size() == 1 && v.items[0][0].kind == Value::Kind::List &&
                        v.items[0][0].type.empty() && FieldPlace(b.type, "") < 0 && b.array &&
                        !v.items[0][0].items.empty() && v.items[0][0].items[0].size() == 1 &&
                        v.items[0][0].items[0][0].kind == Value::Kind::List) {
                        Value inner = v.items[0][0];
                        v = inner;
                    }
                    v.array = !b.map;
                    v.map = b.map;
                    for (Values& item : v.items)
                        for (Value& element : item)
                            if (element.kind == Value::Kind::List && element.type.empty() && !b.map)
                                element.type = b.type;
                } else if (v.type.empty()) {
                    v.type = b.type;
                }
            }
            if (!b.type.empty() && b.type != "auto") {
                bool known = false;
                for (const Value& v : out) known = known || v.kind != Value::Kind::Unknown;
                if (!known) out.push_back(Value::Unknown("a " + b.type, IsDataType(b.type), b.type));
            }
        } else if (!b.type.empty()) {
            out.push_back(Value::Unknown("a " + b.type, IsDataType(b.type), b.type));
        }
        bindingBusy.erase(id);
        bindingValues[id] = out;
        return out;
    }

    // The scope of the outermost function around a token (lambdas inside it).
    int OuterFunctionScope(const Ctx& c, int pos) const {
        int found = -1;
        for (int s = F(c).scopeOf[pos]; s > 0; s = F(c).scopes[s].parent)
            if (F(c).scopes[s].kind == ScopeKind::Function) found = s;
        return found;
    }

    bool Inside(const Ctx& c, int pos, int scope) const {
        const Scope& s = F(c).scopes[scope];
        return pos > s.open && pos < s.close;
    }

    Values Name(const Ctx& c, std::vector<std::string> path, int pos) {
        const SourceFile& file = F(c);
        const std::string name = path.back();
        path.pop_back();
        if (!path.empty()) {
            std::string q = path.back();
            if (auto a = file.aliases.find(q); a != file.aliases.end()) q = a->second;
            Values out = Constants(c, name, q);
            if (!out.empty()) return out;
            return Constants(c, name, "");
        }
        // A range loop's element.
        const RangeLoop* loop = nullptr;
        for (const RangeLoop& l : file.loops)
            if (l.name == name && l.end < pos && pos <= l.bodyEnd && (!loop || l.begin > loop->begin)) loop = &l;
        if (loop) {
            if (IsDataType(loop->type)) return {Value::Unknown("a row's or the server's value", true)};
            Values range = Eval(c, loop->begin, loop->end);
            Values out = ElementsOf(range);
            for (Value& v : out)
                if (v.kind == Value::Kind::Unknown && v.type.empty() && loop->type != "auto") v.type = loop->type;
            return out;
        }
        Values out;
        // The parameters of the functions and lambdas around the use.
        for (int s = file.scopeOf[pos]; s > 0; s = file.scopes[s].parent) {
            const Scope& scope = file.scopes[s];
            if (scope.kind != ScopeKind::Function && scope.kind != ScopeKind::Lambda) continue;
            if (scope.function < 0) continue;
            const Function& fn = index.functions[scope.function];
            bool isParam = false;
            for (int k = 0; k < static_cast<int>(fn.params.size()); ++k) {
                if (fn.params[k].name != name) continue;
                isParam = true;
                if (IsDataType(fn.params[k].type)) {
                    out.push_back(Value::Unknown("a row's or the server's value", true));
                } else if (fn.lambda && fn.name.empty()) {
                    out.push_back(Value::Unknown("a parameter of a lambda passed on"));
                } else {
                    ParamRef ref;
                    ref.function = scope.function;
                    ref.index = k;
                    Value v = Value::Param(ref);
                    v.type = fn.params[k].type;
                    out.push_back(v);
                }
            }
            if (isParam || scope.kind == ScopeKind::Function) break;
        }
        // Locals, by their initializers and assignments in the function.
        const int outer = OuterFunctionScope(c, pos);
        if (outer >= 0) {
            auto [from, to] = index.bindingsByName.equal_range(name);
            for (auto it = from; it != to; ++it) {
                const Binding& b = index.bindings[it->second];
                if (b.file != c.file || b.begin < 0 || !Inside(c, b.begin, outer)) continue;
                Append(out, BindingValues(it->second, c.depth));
            }
        }
        if (!out.empty()) return out;
        // Members of the class in use.
        const std::string cls = index.EnclosingClass(c.file, file.scopeOf[pos]);
        if (!cls.empty() && (name.rfind("m_", 0) == 0 || FieldPlace(cls, name) >= 0)) {
            Values members;
            auto [from, to] = index.fieldBindingsByName.equal_range(name);
            for (auto it = from; it != to; ++it) {
                const Binding& b = index.bindings[it->second];
                if (!(b.owner.empty() ? index.EnclosingClass(b.file, b.scope) == cls : DerivesFrom(cls, b.owner)))
                    continue;
                Append(members, BindingValues(it->second, c.depth));
            }
            if (!members.empty()) return members;
            if (name.rfind("m_", 0) == 0) return {Value::Unknown("a member set from elsewhere")};
        }
        out = Constants(c, name, "");
        if (out.empty()) out.push_back(Value::Unknown("no value named " + name + " found"));
        return out;
    }

    static bool PathHas(const std::string& path, const std::string& part) {
        if (part.empty()) return true;
        std::size_t at = 0;
        while ((at = path.find(part, at)) != std::string::npos) {
            const bool startOk = at == 0 || path[at - 1] == ':';
            const bool endOk = at + part.size() == path.size() || path[at + part.size()] == ':';
            if (startOk && endOk) return true;
            ++at;
        }
        return false;
    }

    // Named constants: in the same file, then in the class or namespace in
    // use, then in the files it includes, then anywhere.
    Values Constants(const Ctx& c, const std::string& name, const std::string& qualifier) {
        std::vector<int> all;
        auto [from, to] = index.bindingsByName.equal_range(name);
        for (auto it = from; it != to; ++it) {
            const Binding& b = index.bindings[it->second];
            if (b.field) continue;
            if (index.EnclosingFunctionScope(b.file, b.scope) >= 0) continue;
            if (!qualifier.empty() && !PathHas(b.scopePath, qualifier)) continue;
            all.push_back(it->second);
        }
        if (all.empty()) return {};
        const std::string cls = index.EnclosingClass(c.file, F(c).scopeOf[c.pos]);
        const std::string here = index.ScopePath(c.file, F(c).scopeOf[c.pos]);
        const auto& visible = index.Visible(c.file);
        std::vector<std::vector<int>> tiers(4);
        for (int id : all) {
            const Binding& b = index.bindings[id];
            if (b.file == c.file) tiers[0].push_back(id);
            if ((!cls.empty() && PathHas(b.scopePath, cls)) || (!b.scopePath.empty() && PathHas(here, b.scopePath)))
                tiers[1].push_back(id);
            if (std::find(visible.begin(), visible.end(), b.file) != visible.end()) tiers[2].push_back(id);
            tiers[3].push_back(id);
        }
        for (const auto& tier : tiers) {
            if (tier.empty()) continue;
            Values out;
            for (int id : tier) Append(out, BindingValues(id, c.depth));
            return out;
        }
        return {};
    }

    // The functions a call by name can reach: a named lambda of the same
    // function, then the same file, the class in use or the qualifier, the
    // included files, anywhere.
    std::vector<int> Callees(const Ctx& c, const std::vector<std::string>& path, bool method) {
        const std::string& name = path.back();
        const std::string qualifier = path.size() > 1 ? path[path.size() - 2] : "";
        std::vector<int> all;
        auto [from, to] = index.functionsByName.equal_range(name);
        for (auto it = from; it != to; ++it) {
            const Function& fn = index.functions[it->second];
            if (fn.lambda) {
                if (fn.file != c.file || fn.callScope < 0 || !Inside(c, c.pos, fn.callScope) || method) continue;
            } else if (fn.fileLocal && fn.file != c.file) {
                continue;
            }
            all.push_back(it->second);
        }
        const std::string cls = index.EnclosingClass(c.file, F(c).scopeOf[c.pos]);
        const auto& visible = index.Visible(c.file);
        std::vector<std::vector<int>> tiers(4);
        for (int id : all) {
            const Function& fn = index.functions[id];
            if (fn.file == c.file) tiers[0].push_back(id);
            const bool inQualifier =
                !qualifier.empty() &&
                (fn.owner == qualifier ||
                 PathHas(index.ScopePath(fn.file, index.files[fn.file].scopes[fn.scope].parent), qualifier));
            if (inQualifier || (!cls.empty() && fn.owner == cls)) tiers[1].push_back(id);
            if (std::find(visible.begin(), visible.end(), fn.file) != visible.end()) tiers[2].push_back(id);
            if (all.size() <= 3) tiers[3].push_back(id);
        }
        for (auto& tier : tiers)
            if (!tier.empty()) return tier;
        return {};
    }

    Values Returns(int fnId) {
        if (auto it = returnValues.find(fnId); it != returnValues.end()) return it->second;
        if (!returnBusy.insert(fnId).second) return {};
        const Function& fn = index.functions[fnId];
        const SourceFile& file = index.files[fn.file];
        const Scope& scope = file.scopes[fn.scope];
        Values out;
        for (int i = scope.open + 1; i < scope.close; ++i) {
            if (file.tokens[i].text != "return") continue;
            if (index.EnclosingFunctionScope(fn.file, file.scopeOf[i]) != fn.scope) continue;
            int k = i + 1;
            while (k < scope.close && file.tokens[k].text != ";") {
                const std::string& t = file.tokens[k].text;
                if ((t == "(" || t == "[" || t == "{") && file.match[k] > k) k = file.match[k];
                ++k;
            }
            const Ctx c{fn.file, i + 1, 1};
            Append(out, Eval(c, i + 1, k));
            i = k;
        }
        returnBusy.erase(fnId);
        returnValues[fnId] = out;
        return out;
    }

    // Applies a parameter's offset and fields to the argument's values.
    Values Apply(const Ctx& c, Values values, const ParamRef& ref) {
        for (const std::string& field : ref.fields) values = FieldOf(c, values, field);
        for (Value& v : values) {
            if (v.kind == Value::Kind::Int) v.number += ref.offset;
            else if (v.kind == Value::Kind::Param) v.param.offset += ref.offset;
        }
        return values;
    }

    Values Call(const Ctx& c, const std::vector<std::string>& path, const std::vector<std::pair<int, int>>& args,
                bool method) {
        const std::string& name = path.back();
        const bool isStd = path.size() > 1 && path[path.size() - 2] == "std";
        if (!args.empty() && (IsCastWord(name) || ((name == "min" || name == "max" || name == "clamp" ||
                                                     name == "move" || name == "forward") &&
                                                    (isStd || !method))))
            return Eval(c, args[0].first, args[0].second);
        if (isStd) return {Value::Unknown("a library call")};
        Values out;
        std::vector<int> callees = Callees(c, path, method);
        if (method) {
            // A method of the receiver's class or of a class related to it.
            const std::string& owner = path[path.size() - 2];
            callees.erase(std::remove_if(callees.begin(), callees.end(),
                                         [&](int id) { return !Related(index.functions[id].owner, owner); }),
                          callees.end());
        }
        if (callees.empty()) return {Value::Unknown("calls " + name + ", whose body is not in sight")};
        for (int id : callees) {
            const std::string& returnType = index.functions[id].returnType;
            if (IsDataType(returnType)) {
                out.push_back(Value::Unknown("a row's or the server's value", true));
                continue;
            }
            bool known = false;
            for (const Value& v : Returns(id)) {
                known = known || v.kind != Value::Kind::Unknown;
                if (out.size() >= kMaxAlternatives) break;
                if (v.kind == Value::Kind::Param && v.param.function == id) {
                    if (v.param.index < static_cast<int>(args.size())) {
                        const auto [b, e] = args[v.param.index];
                        Append(out, Apply(c, Eval(Deeper(c, c.file, b), b, e), v.param));
                    } else {
                        out.push_back(Value::Unknown("a default argument"));
                    }
                } else if (v.kind == Value::Kind::List && v.type.empty() && !returnType.empty()) {
                    Value typed = v;  // "return {a, b};"
                    typed.type = returnType;
                    out.push_back(typed);
                } else {
                    out.push_back(v);
                }
            }
            if (!known && !returnType.empty() && returnType != "auto")
                out.push_back(Value::Unknown("what " + name + " returns", false, returnType));
        }
        return out;
    }

    // --- The calls of the look-ups and of the helpers that pass ids on.

    // Whether a call at `at` (the name's token) can reach the function.
    // Why a call at `at` (the name's token) cannot reach the function, or
    // null when it can.
    const char* Reaches(const Ctx& c, int at, const Function& fn, int argCount) const {
        const SourceFile& file = F(c);
        if (definitions.count({c.file, at})) return "its definition";
        const ScopeKind where = file.scopes[file.scopeOf[at]].kind;
        if (where == ScopeKind::File || where == ScopeKind::Namespace || where == ScopeKind::Class ||
            where == ScopeKind::Enum)
            return "a declaration";
        if (fn.fileLocal && fn.file != c.file) return "another file's own function";
        if (fn.lambda && (fn.file != c.file || fn.callScope < 0 || !Inside(c, at, fn.callScope))) return "another lambda";
        bool variadic = false;
        for (const Parameter& p : fn.params) variadic = variadic || p.type == "...";
        if (argCount < fn.requiredArgs || (!variadic && argCount > static_cast<int>(fn.params.size()))) return "another argument count";
        const bool member = Is(c, at - 1, ".") || Is(c, at - 1, "->");
        if (fn.lambda) return member ? "a member call" : nullptr;
        if (member && fn.owner.empty()) return "a member call of a free function";
        if (Is(c, at - 1, "::") && Ident(c, at - 2)) {
            std::string q = T(c, at - 2);
            if (auto a = file.aliases.find(q); a != file.aliases.end()) q = a->second;
            const std::string path = index.ScopePath(fn.file, index.files[fn.file].scopes[fn.scope].parent);
            if (fn.owner != q && !PathHas(path, q) && !Related(q, fn.owner)) return "another qualifier";
        } else if (member) {
            const std::string type = TypeEndingAt(c, at - 2);
            if (!type.empty() && index.structsByName.count(type)) {
                if (!Related(type, fn.owner)) return "an object of another class";
            } else if (!OneFamily(fn.name)) {
                return "an object of unknown type, and several classes have the method";
            }
        } else if (!fn.owner.empty()) {
            const std::string cls = index.EnclosingClass(c.file, file.scopeOf[at]);
            if (!Related(cls, fn.owner)) return "outside the class";
        }
        return nullptr;
    }

    bool DerivesFrom(const std::string& type, const std::string& base, int depth = 0) const {
        if (type == base) return true;
        if (depth > 12) return false;
        auto [from, to] = index.structsByName.equal_range(type);
        for (auto it = from; it != to; ++it)
            for (const std::string& b : index.structs[it->second].bases)
                if (DerivesFrom(b, base, depth + 1)) return true;
        return false;
    }
    bool Related(const std::string& a, const std::string& b) const {
        return !a.empty() && !b.empty() && (DerivesFrom(a, b) || DerivesFrom(b, a));
    }

    // The written return type of the functions of a name, when they agree.
    std::string ReturnTypeOf(const std::string& name) const {
        std::string type;
        auto [from, to] = index.functionsByName.equal_range(name);
        for (auto it = from; it != to; ++it) {
            const std::string& t = index.functions[it->second].returnType;
            if (t.empty() || t == "auto" || (!type.empty() && t != type)) return "";
            type = t;
        }
        return type;
    }

    // The type of the value a token range ending at `last` gives: a name
    // (a parameter, a local, a field of the class in use), "this", or a
    // call's return type; "" when unknown.
    std::string TypeEndingAt(const Ctx& c, int last, int depth = 0) const {
        if (depth > 4) return "";
        const SourceFile& file = F(c);
        if (Is(c, last, ")") && Match(c, last) > 0 && Ident(c, Match(c, last) - 1))
            return ReturnTypeOf(T(c, Match(c, last) - 1));
        if (!Ident(c, last)) return "";
        if (T(c, last) == "this") return index.EnclosingClass(c.file, file.scopeOf[last]);
        if (Is(c, last - 1, ".") || Is(c, last - 1, "->")) {
            // "a.b": b's field type in a's type.
            const std::string outer = TypeEndingAt(c, last - 2, depth + 1);
            return outer.empty() ? "" : FieldType(outer, T(c, last));
        }
        const std::string& name = T(c, last);
        for (int s = file.scopeOf[last]; s > 0; s = file.scopes[s].parent) {
            const Scope& scope = file.scopes[s];
            if ((scope.kind == ScopeKind::Function || scope.kind == ScopeKind::Lambda) && scope.function >= 0)
                for (const Parameter& p : index.functions[scope.function].params)
                    if (p.name == name) return p.type == "auto" ? "" : p.type;
        }
        const int outer = OuterFunctionScope(c, last);
        auto [from, to] = index.bindingsByName.equal_range(name);
        for (auto it = from; it != to; ++it) {
            const Binding& b = index.bindings[it->second];
            if (b.file != c.file || b.field || b.begin < 0) continue;
            if (outer >= 0 && !Inside(c, b.begin, outer) && index.EnclosingFunctionScope(b.file, b.scope) >= 0) continue;
            if (!b.type.empty() && b.type != "auto") return b.type;
            // "auto& x = F(...)": F's return type.
            int end = b.end;
            while (end > b.begin && Is(c, end - 1, ";")) --end;
            if (end > b.begin) return TypeEndingAt(Ctx{c.file, end - 1, c.depth}, end - 1, depth + 1);
        }
        const std::string cls = index.EnclosingClass(c.file, file.scopeOf[last]);
        for (int guard = 0; !cls.empty() && guard < 1; ++guard) {
            const std::string t = FieldType(cls, name);
            if (!t.empty()) return t;
        }
        return "";
    }

    // Whether every function of a name with a body belongs to one family of
    // classes (or none does): then a call on an object of unknown type can
    // only reach them.
    bool OneFamily(const std::string& name) const {
        std::vector<std::string> owners;
        auto [from, to] = index.functionsByName.equal_range(name);
        for (auto it = from; it != to; ++it) {
            const Function& fn = index.functions[it->second];
            if (fn.lambda || fn.owner.empty()) continue;
            owners.push_back(fn.owner);
        }
        for (const std::string& a : owners)
            for (const std::string& b : owners)
                if (!Related(a, b)) {
                    // Two classes of one shared base count as one family.
                    bool shared = false;
                    auto [af, at] = index.structsByName.equal_range(a);
                    for (auto it = af; it != at && !shared; ++it)
                        for (const std::string& base : index.structs[it->second].bases) shared = shared || DerivesFrom(b, base);
                    if (!shared) return false;
                }
        return true;
    }

    void AddSink(int function, int index, long long offset, std::vector<std::string> fields, IdKind kind) {
        // A helper reached again through itself with more fields or another
        // offset adds nothing new to follow.
        if (fields.size() > 3 || offset > 100000 || offset < -100000) return;
        auto key = std::make_tuple(function, index, offset, std::move(fields), kind);
        if (sinks.insert(key).second) work.push_back(key);
    }
};

IdResolver::IdResolver(const SourceIndex& index) : m_index(index), m_impl(new Impl(index)) {}
IdResolver::~IdResolver() { delete m_impl; }

void IdResolver::Run() {
    Impl& impl = *m_impl;
    auto record = [&](IdKind kind, long long id, const Site& site) {
        if (id <= 0) return;  // 0 and -1 name no box or text
        auto& ids = kind == IdKind::Box ? m_boxes : m_texts;
        auto it = ids.find(id);
        if (it == ids.end() || site < it->second) ids[id] = site;
    };
    auto followCall = [&](int file, int at, int argIndex, long long offset, const std::vector<std::string>& fields,
                          IdKind kind) {
        const SourceFile& f = m_index.files[file];
        const int open = at + 1;
        if (f.match[open] < open) return;
        const auto args = SplitTopLevel(f, open + 1, f.match[open]);
        if (argIndex >= static_cast<int>(args.size())) return;
        const auto [b, e] = args[argIndex];
        const Impl::Ctx c{file, b, 0};
        ParamRef ref;
        ref.offset = offset;
        ref.fields = fields;
        Values values = impl.Apply(c, impl.Eval(c, b, e), ref);
        const Site site{f.path, f.tokens[at].line};
        std::vector<Value> pending(values.begin(), values.end());
        std::set<std::string> reasons;
        while (!pending.empty()) {
            Value v = std::move(pending.back());
            pending.pop_back();
            switch (v.kind) {
            case Value::Kind::Int: record(kind, v.number, site); break;
            case Value::Kind::List:
                for (const Values& item : v.items) pending.insert(pending.end(), item.begin(), item.end());
                break;
            case Value::Kind::Param:
                if (IsNonIdType(v.type)) {
                    reasons.insert("a " + v.type + " parameter, not an id");
                    break;
                }
                if (std::getenv("QM_SHOWN_ROW_TRACE"))
                    std::fprintf(stderr, "  from %s:%d %s -> %s %d\n", site.file.c_str(), site.line,
                                 impl.Spell(c, b, e).c_str(), m_index.functions[v.param.function].name.c_str(),
                                 v.param.index);
                impl.AddSink(v.param.function, v.param.index, v.param.offset, v.param.fields, kind);
                break;
            case Value::Kind::Unknown: reasons.insert(v.data ? "data" : v.note); break;
            }
        }
        for (const std::string& reason : reasons)
            m_unresolved.push_back({site, kind, impl.Spell(c, b, e), reason});
    };
    // The two look-ups.
    for (const auto& [name, kind] : {std::make_pair(std::string("FindUIPopUp"), IdKind::Box),
                                     std::make_pair(std::string("FindUIString"), IdKind::Text)}) {
        auto [from, to] = m_index.calls.equal_range(name);
        for (auto it = from; it != to; ++it) {
            const auto [file, at] = it->second;
            const SourceFile& f = m_index.files[file];
            const ScopeKind where = f.scopes[f.scopeOf[at]].kind;
            if (where == ScopeKind::Class || where == ScopeKind::Namespace || where == ScopeKind::File) continue;
            followCall(file, at, 0, 0, {}, kind);
        }
    }
    // The helpers found on the way, until no new one turns up.
    while (!impl.work.empty()) {
        const auto [function, argIndex, offset, fields, kind] = impl.work.front();
        impl.work.pop_front();
        const Function& fn = m_index.functions[function];
        const char* trace = std::getenv("QM_SHOWN_ROW_TRACE");
        if (trace)
            std::fprintf(stderr, "sink %s::%s %d +%lld f%zu (%zu left)\n", fn.owner.c_str(), fn.name.c_str(), argIndex,
                         offset, fields.size(), impl.work.size());
        auto [from, to] = m_index.calls.equal_range(fn.name);
        for (auto it = from; it != to; ++it) {
            const auto [file, at] = it->second;
            const SourceFile& f = m_index.files[file];
            const int open = at + 1;
            if (f.match[open] < open) continue;
            const int count = static_cast<int>(SplitTopLevel(f, open + 1, f.match[open]).size());
            const Impl::Ctx c{file, at, 0};
            if (const char* why = impl.Reaches(c, at, fn, count)) {
                if (trace && std::strcmp(trace, "2") == 0)
                    std::fprintf(stderr, "  not %s:%d: %s\n", f.path.c_str(), f.tokens[at].line, why);
                continue;
            }
            followCall(file, at, argIndex, offset, fields, kind);
        }
    }
}

std::vector<std::string> IdResolver::Helpers() const {
    std::vector<std::string> out;
    for (const auto& [function, argIndex, offset, fields, kind] : m_impl->sinks) {
        const Function& fn = m_index.functions[function];
        std::string line = m_index.files[fn.file].path + ": " + (fn.owner.empty() ? "" : fn.owner + "::") + fn.name +
                           " parameter " + std::to_string(argIndex + 1) + (kind == IdKind::Box ? " (box)" : " (text)");
        if (offset) line += " + " + std::to_string(offset);
        for (const std::string& f : fields) line += " ." + f;
        out.push_back(line);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace shownrows
