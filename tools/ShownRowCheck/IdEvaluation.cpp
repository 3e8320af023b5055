// Follows an expression of the client's code to the values it can take:
// literals, sums, choices, casts, braced lists, names (constants, locals,
// members, parameters, range-loop elements), fields, indexes and methods of
// tables. See IdResolver.h for what is followed.
#include "IdResolverImpl.h"

namespace shownrows {

using namespace resolving;

// Evaluates token ranges, written as begin and one past the end, to the list of values an
// expression can take. Eval splits at the loosest operator and hands single operands to Postfix,
// which reads a name, number, list or call and then walks along its indexes, fields and methods.
// Names lead through Name and Constants to BindingValues, which evaluates the initializer with
// Eval again, so the whole is one recursion. Busy sets, caches and the depth in Ctx keep that
// recursion finite. An empty list means that no value is contributed, while an Unknown value says
// why the road ended and may still carry a type to go on from.
bool IdResolver::Impl::Is(const Ctx& c, int i, const char* text) const {
    return i >= 0 && i < static_cast<int>(F(c).tokens.size()) && F(c).tokens[i].text == text;
}

// An index outside the file answers false, as in Is, so callers can look a few tokens back or
// ahead without checking the bounds.
bool IdResolver::Impl::Ident(const Ctx& c, int i) const {
    return i >= 0 && i < static_cast<int>(F(c).tokens.size()) && F(c).tokens[i].kind == TokenKind::Identifier;
}

std::string IdResolver::Impl::Spell(const Ctx& c, int b, int e) const {
    std::string s;
    for (int i = b; i < e && i < static_cast<int>(F(c).tokens.size()); ++i) {
        // A space goes only between two words or numbers, which would otherwise run together:
        // "const int" keeps its space, "a + b" becomes "a+b".
        if (!s.empty() && (Ident(c, i) || F(c).tokens[i].kind == TokenKind::Number) &&
            (Ident(c, i - 1) || F(c).tokens[i - 1].kind == TokenKind::Number))
            s += ' ';
        s += T(c, i);
    }
    return s;
}

// Finds one of the operators outside all brackets: the first, or with "last" the last one. The
// result is -1 if there is none. With "binary" an operator counts only after an operand, so the
// minus in "a * -b" is passed over as a sign.
int IdResolver::Impl::FindTop(const Ctx& c, int b, int e, std::initializer_list<const char*> ops, bool last, bool binary) const {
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

// Tries the operators from the loosest to the tightest, so that each split leaves complete
// operands on both sides. The order of the steps below is therefore the order of precedence.
Values IdResolver::Impl::Eval(const Ctx& c, int b, int e) {
    if (c.depth > kMaxDepth) return {Value::Unknown("followed too deep")};
    // Only a pair that encloses the whole range is stripped. In "(a) + (b)" the first bracket
    // closes before the end, so it stays.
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
            // Counts choices nested in the middle part. In "a ? b ? 1 : 2 : 3" the first ":"
            // belongs to the inner choice and the second one splits, which gives 1, 2 and 3. The
            // condition is not evaluated, since both outcomes are kept.
            if (t == "?") ++depth;
            if (t == ":" && depth-- == 0) {
                Values out = Eval(c, q + 1, i);
                Append(out, Eval(c, i + 1, e));
                return out;
            }
        }
        return {Value::Unknown("an unreadable choice")};
    }
    // A single "<" or ">" is not in this list, because it may also enclose template arguments.
    // Postfix sorts that out.
    if (FindTop(c, b, e, {"||", "&&", "==", "!=", "<=", ">=", "<=>", "="}, false, false) >= 0)
        return {Value::Unknown("a test, not an id")};
    // The last operator of a level is taken, which keeps the grouping from left to right: "10 - 3
    // - 2" splits into "10 - 3" and "2" and gives 5, where a split at the first minus would give
    // 9. As sums come before products, "2 + 3 * 4" gives 14.
    for (auto ops : {std::initializer_list<const char*>{"|"}, std::initializer_list<const char*>{"+", "-"},
                     std::initializer_list<const char*>{"*", "/", "%"}}) {
        const int at = FindTop(c, b, e, ops, true, true);
        if (at >= 0) return Combine(Eval(c, b, at), Eval(c, at + 1, e), T(c, at));
    }
    const std::string& first = T(c, b);
    if (first == "-" && F(c).tokens[b].kind == TokenKind::Punct) {
        Values inner = Eval(c, b + 1, e);
        for (Value& v : inner) {
            // A ParamRef can hold an added number but no change of sign, so a negated parameter
            // cannot be followed further.
            if (v.kind == Value::Kind::Int) v.number = -v.number;
            else if (v.kind == Value::Kind::Param) v = Value::Unknown("a negated value");
        }
        return inner;
    }
    // Taking an address or following a pointer leads to the same object here, so the sign is
    // dropped.
    if (first == "+" || first == "*" || first == "&") return Eval(c, b + 1, e);
    if (first == "!" || first == "~") return {Value::Unknown("a test, not an id")};
    if (first == "new" || first == "sizeof") return {Value::Unknown("not an id")};
    // A C cast: "(std::uint32_t)x".
    if (first == "(" && Match(c, b) > b && Match(c, b) < e - 1) {
        // Brackets count as a cast only if they hold nothing but names, "::" and "*" and end in a
        // cast word. Otherwise the range goes on to Postfix as a bracketed expression.
        bool typeOnly = true;
        for (int i = b + 1; i < Match(c, b); ++i)
            if (!(Ident(c, i) || T(c, i) == "::" || T(c, i) == "*")) typeOnly = false;
        if (typeOnly && Ident(c, Match(c, b) - 1) && IsCastWord(T(c, Match(c, b) - 1)))
            return Eval(c, Match(c, b) + 1, e);
    }
    return Postfix(c, b, e);
}

// Pairs each left value with each right one, so two values on the left and three on the right give
// six, up to kMaxAlternatives. If either side has no values, neither has the result.
Values IdResolver::Impl::Combine(const Values& left, const Values& right, const std::string& op) {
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

// Reads a braced list into one List value. Names and items grow together, so they have the same
// length and FieldOf can use one index for both; an item without a designator has an empty name.
// For "{.a = 3, b}" the names are "a" and "", and each item is itself a list of possible values.
Values IdResolver::Impl::Braced(const Ctx& c, int open, const std::string& type) {
    Value list;
    list.kind = Value::Kind::List;
    list.type = type;
    for (auto [b, e] : SplitTopLevel(F(c), open + 1, Match(c, open))) {
        // An empty piece, such as the one after a trailing comma, adds no item and so does not
        // shift the places.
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

// Reads one operand and then everything attached behind it, from left to right. Each step replaces
// cur by the values it leads to, and the range must be used up to e, or the result is an Unknown.
Values IdResolver::Impl::Postfix(const Ctx& c, int b, int e) {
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
                // A ">>" token closes two levels at once, as in "static_cast<A<B>>(x)". The target
                // type itself is not used, and the cast passes on the values of its operand.
                if (T(c, k) == "<") ++depth;
                else if (T(c, k) == ">" && --depth == 0) break;
                else if (T(c, k) == ">>" && (depth -= 2) <= 0) break;
            }
            ++k;
            if (k >= e || T(c, k) != "(" || Match(c, k) < k) return {Value::Unknown("an unreadable cast")};
            cur = Eval(c, k + 1, Match(c, k));
            i = Match(c, k) + 1;
        } else {
            // "this->x" is read as plain x, which Name also looks up among the members of the
            // enclosing class.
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
                    // The "<" opened template arguments only if a call, a "::" or a brace follows
                    // the closing ">". Otherwise i stays on the "<" and the loop at the end
                    // reports the expression as unreadable.
                    if (k < e && (Is(c, k + 1, "(") || Is(c, k + 1, "::") || Is(c, k + 1, "{"))) i = k + 1;
                }
                if (Is(c, i, "::") && Ident(c, i + 1)) {
                    ++i;
                    continue;
                }
                break;
            }
            if (path.empty()) return {Value::Unknown("could not read")};
            // These words give no values at all, so "found ? id : nullptr" yields just the values
            // of id.
            if (path.size() == 1 && (path[0] == "nullptr" || path[0] == "NULL" || path[0] == "true" ||
                                     path[0] == "false"))
                return {};
            // What follows the name decides: "(" makes a call, "{" a list of the named type, and
            // anything else a plain name.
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
            // The index expression is not evaluated. Whatever the index is, all elements stay
            // possible values.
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
            // The step is ignored, so a counter keeps the values it is known to start from or be
            // assigned.
            ++i;
        } else {
            return {Value::Unknown("could not read")};
        }
    }
    return cur;
}

// Opens lists by one level. Values that are not lists, such as a parameter or an unknown, pass
// through unchanged so that they can still be followed.
Values IdResolver::Impl::ElementsOf(const Values& values) {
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

// Does what ElementsOf does, except for a map, where it goes straight to the mapped values. For
// {{1, 10}, {2, 20}} it gives 10 and 20, while ElementsOf gives the two pairs.
Values IdResolver::Impl::Index(const Values& values) {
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

Values IdResolver::Impl::Method(const Ctx& c, const Values& receiver, const std::string& name, const std::vector<std::pair<int, int>>& args) {
    static const std::set<std::string> access = {"find", "at", "begin", "front", "back", "data", "value",
                                                 "value_or", "lower_bound", "upper_bound", "cbegin", "rbegin",
                                                 "get", "operator[]"};
    static const std::set<std::string> notIds = {"size", "empty", "c_str", "length", "count", "str", "end",
                                                 "GetPtr", "IsVisible", "contains"};
    if (notIds.count(name)) return {Value::Unknown("not an id")};
    // These calls hand out elements or the wrapped value. If all that is known of the receiver is
    // Unknown, the name is tried below as a method of a written type instead.
    if (access.count(name)) {
        bool known = false;
        for (const Value& v : receiver) known = known || v.kind != Value::Kind::Unknown;
        if (known) {
            if (name == "at") return Index(receiver);
            // For a map the elements are whole pairs, so that a later "->second" after find picks
            // the mapped value in FieldOf.
            Values out = ElementsOf(receiver);
            if (name == "value_or" && !args.empty()) Append(out, Eval(c, args[0].first, args[0].second));
            return out;
        }
    }
    // Another method: followed only on an object of a written type.
    std::set<std::string> types;
    // The set keeps a type shared by several values from being called more than once.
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

Values IdResolver::Impl::FieldOf(const Ctx& c, const Values& values, const std::string& name) {
    Values out;
    for (const Value& v : values) {
        if (out.size() >= kMaxAlternatives) break;
        switch (v.kind) {
        case Value::Kind::List: {
            // The data test comes before the items are looked at, so a field of a data type is
            // reported as data even when the list spells out a value for it.
            if (IsDataType(FieldType(v.type, name))) {
                out.push_back(Value::Unknown("a row's or the server's value", true));
                break;
            }
            if (v.array || v.map) {
                // For a table the name belongs to the elements, so it is read from each of them.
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
            // A pair has no struct with named fields, so its two items stand for first and second.
            if ((name == "first" || name == "second") && v.items.size() == 2) {
                Append(out, v.items[name == "first" ? 0 : 1]);
                break;
            }
            // Without designators the order of declaration counts: for a struct with the fields a
            // and b, "{5, 7}" gives 7 for b, whose place is 1. The item found there must have no
            // name, or it would belong to another field.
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
            // The field is noted for later instead of being looked up now: "p.box.id" leaves the
            // fields "box" and "id". Apply reads them in that order from the argument once a call
            // is known.
            p.param.fields.push_back(name);
            p.type = v.type.empty() ? "" : FieldType(v.type, name);
            out.push_back(p);
            break;
        }
        case Value::Kind::Unknown:
            // Only a value of a written struct type is followed into the
            // struct's tables and assignments.
            if (v.data || IsDataType(v.type)) {
                // A field of data is data as well, so the mark is passed down however long the
                // chain is.
                out.push_back(Value::Unknown("a row's or the server's value", true));
            } else if (!v.type.empty() && index.structsByName.count(v.type)) {
                Append(out, FieldFallback(c, v.type, name));
            } else {
                // An earlier reason is kept, so the note names the place where the road ended and
                // not the last field after it.
                out.push_back(Value::Unknown(v.note.empty() ? "no field " + name : v.note));
            }
            break;
        case Value::Kind::Int: out.push_back(Value::Unknown("a field of a number")); break;
        }
    }
    return out;
}

// Structs with the same name are searched one after the other and the first that has the field
// decides. An empty string means that none has it.
std::string IdResolver::Impl::FieldType(const std::string& type, const std::string& name) const {
    auto [from, to] = index.structsByName.equal_range(type);
    for (auto it = from; it != to; ++it)
        for (const Field& f : index.structs[it->second].fields)
            if (f.name == name) return f.type;
    return "";
}

// The place counts from 0 in the order of the struct's field list, which is how FieldOf finds
// items without a name. It is -1 if the type is empty, not indexed or lacks the field.
int IdResolver::Impl::FieldPlace(const std::string& type, const std::string& name) const {
    if (type.empty()) return -1;
    auto [from, to] = index.structsByName.equal_range(type);
    for (auto it = from; it != to; ++it) {
        const auto& fields = index.structs[it->second].fields;
        for (std::size_t k = 0; k < fields.size(); ++k)
            if (fields[k].name == name) return static_cast<int>(k);
    }
    return -1;
}

// Gathers what the code puts into a field, for when the object itself does not show its value. It
// reads the tables and variables of the struct's type and the bindings recorded for the field
// name.
Values IdResolver::Impl::FieldFallback(const Ctx& c, const std::string& type, const std::string& name) {
    std::vector<int> structs;
    if (!type.empty()) {
        auto [from, to] = index.structsByName.equal_range(type);
        for (auto it = from; it != to; ++it)
            if (FieldPlace(type, name) >= 0) structs.push_back(it->second);
        if (structs.empty()) {
            if (index.structsByName.count(type)) return {Value::Unknown("no field " + name + " of " + type)};
        }
    }
    // The type is empty or has no struct in the index, so each struct with such a field in a
    // visible file is taken, apart from data types.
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
    // One struct where the field is not data is enough to go on, since its values may still be
    // readable.
    for (int s : structs) allData = allData && IsDataType(FieldType(index.structs[s].name, name));
    if (allData) return {Value::Unknown("a row's or the server's value", true)};
    // The key joins the struct numbers with the field name: structs 3 and 8 give "3,8,". The comma
    // keeps that apart from struct 38.
    std::string key;
    for (int s : structs) key += std::to_string(s) + ",";
    const auto cacheKey = std::make_pair(key, name);
    if (auto it = fieldCache.find(cacheKey); it != fieldCache.end()) return it->second;
    // Reading a table below calls FieldOf, which may come back here for an item that leaves the
    // field out. The inner request gives nothing and the outer one collects the rest.
    if (!fieldBusy.insert(cacheKey).second) return {};
    Values out;
    for (int s : structs) {
        const Struct& st = index.structs[s];
        // Tables and single values of the struct.
        for (int bid = 0; bid < static_cast<int>(index.bindings.size()); ++bid) {
            const Binding& b = index.bindings[bid];
            // Fields are left to the second loop, and here a whole variable or table must have the
            // struct's own type.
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
                // An assignment through a derived class also sets the field it inherited from this
                // struct.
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

// Evaluates a binding once and caches the result by its number. A variable whose value depends on
// itself, as in "x = x + 1", finds itself in bindingBusy and adds nothing.
Values IdResolver::Impl::BindingValues(int id, int depth) {
    if (auto it = bindingValues.find(id); it != bindingValues.end()) return it->second;
    if (!bindingBusy.insert(id).second) return {};
    const Binding& b = index.bindings[id];
    Values out;
    if (b.implicitEnum) {
        out.push_back(Value::Int(b.enumValue));
    } else if (IsDataType(b.type)) {
        out.push_back(Value::Unknown("a row's or the server's value", true));
    } else if (b.begin >= 0 && b.end > b.begin) {
        // Each step from a name to its initializer adds one to the depth, and Eval gives up beyond
        // kMaxDepth. The initializer is read at its own place, since its names are to be looked up
        // there.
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
                    // The inner list is copied out first because it lies inside v, and assigning
                    // to v would overwrite its own source.
                    Value inner = v.items[0][0];
                    v = inner;
                }
                // The marks are set after the unwrapping, as the inner list brings its own and
                // would replace them. Index and FieldOf depend on them to tell a table from a
                // single struct.
                v.array = !b.map;
                v.map = b.map;
                // The declared type of an array is that of its elements, so each nameless row gets
                // it and its fields can be found by place. The items of a map are pairs and stay
                // without a type.
                for (Values& item : v.items)
                    for (Value& element : item)
                        if (element.kind == Value::Kind::List && element.type.empty() && !b.map)
                            element.type = b.type;
            } else if (v.type.empty()) {
                v.type = b.type;
            }
        }
        if (!b.type.empty() && b.type != "auto") {
            // As in Call, an unknown with the declared type is added when nothing could be told,
            // so that FieldOf can go on to FieldFallback.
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

int IdResolver::Impl::OuterFunctionScope(const Ctx& c, int pos) const {
    int found = -1;
    // There is no break, so the outermost function scope wins. Code in a lambda thereby sees the
    // locals of the function around it. Outside a function the result is -1.
    for (int s = F(c).scopeOf[pos]; s > 0; s = F(c).scopes[s].parent)
        if (F(c).scopes[s].kind == ScopeKind::Function) found = s;
    return found;
}

bool IdResolver::Impl::Inside(const Ctx& c, int pos, int scope) const {
    const Scope& s = F(c).scopes[scope];
    // The braces themselves do not count as inside.
    return pos > s.open && pos < s.close;
}

// Looks a name up from the nearest meaning to the farthest: range loop, parameters together with
// locals, members of the class, constants. The first group that gives values ends the search, and
// an unqualified name with no values at all gets an Unknown.
Values IdResolver::Impl::Name(const Ctx& c, std::vector<std::string> path, int pos) {
    const SourceFile& file = F(c);
    const std::string name = path.back();
    path.pop_back();
    if (!path.empty()) {
        std::string q = path.back();
        if (auto a = file.aliases.find(q); a != file.aliases.end()) q = a->second;
        Values out = Constants(c, name, q);
        if (!out.empty()) return out;
        // The qualifier may be one the scope paths do not show, so the name is tried once more
        // without it.
        return Constants(c, name, "");
    }
    // A range loop's element.
    const RangeLoop* loop = nullptr;
    // The use must come after the range expression, so a name inside that expression is not taken
    // for the element. Of nested loops with the same name the one that begins last, the innermost,
    // is chosen.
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
                // A lambda without a name has no call that could be found by name, so its
                // arguments cannot be traced.
                out.push_back(Value::Unknown("a parameter of a lambda passed on"));
            } else {
                // A parameter is left as a reference to its function and place. Call replaces it
                // with the argument when a caller is evaluated.
                ParamRef ref;
                ref.function = scope.function;
                ref.index = k;
                Value v = Value::Param(ref);
                v.type = fn.params[k].type;
                out.push_back(v);
            }
        }
        // A lambda without such a parameter lets the search go on outwards, but a function ends
        // it.
        if (isParam || scope.kind == ScopeKind::Function) break;
    }
    // Locals, by their initializers and assignments in the function.
    const int outer = OuterFunctionScope(c, pos);
    if (outer >= 0) {
        auto [from, to] = index.bindingsByName.equal_range(name);
        for (auto it = from; it != to; ++it) {
            const Binding& b = index.bindings[it->second];
            if (b.file != c.file || b.begin < 0 || !Inside(c, b.begin, outer)) continue;
            // Assignments are added to the parameter found above and do not replace it: with a
            // parameter id and "id = 7;" both the parameter and 7 remain possible, as the order of
            // the statements is not weighed.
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
            // A binding without an owner must stand in this very class, while one with an owner
            // may also belong to a base of it.
            if (!(b.owner.empty() ? index.EnclosingClass(b.file, b.scope) == cls : DerivesFrom(cls, b.owner)))
                continue;
            Append(members, BindingValues(it->second, c.depth));
        }
        if (!members.empty()) return members;
        // A name with this prefix is taken as a member, so it does not go on to a constant of the
        // same name. Other names do.
        if (name.rfind("m_", 0) == 0) return {Value::Unknown("a member set from elsewhere")};
    }
    out = Constants(c, name, "");
    if (out.empty()) out.push_back(Value::Unknown("no value named " + name + " found"));
    return out;
}

// Matches whole parts of a "::" path only: "Box" is in "ui::Box" but not in "ui::ToolBox". An
// empty part matches every path.
bool IdResolver::Impl::PathHas(const std::string& path, const std::string& part) {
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

// Looks among the bindings outside functions that are not fields, enum values included. An empty
// qualifier accepts all of them.
Values IdResolver::Impl::Constants(const Ctx& c, const std::string& name, const std::string& qualifier) {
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
        // This tier holds the constants of the caller's class and of the namespaces around the
        // use: one in "a" is near to code in "a::b".
        if ((!cls.empty() && PathHas(b.scopePath, cls)) || (!b.scopePath.empty() && PathHas(here, b.scopePath)))
            tiers[1].push_back(id);
        if (std::find(visible.begin(), visible.end(), b.file) != visible.end()) tiers[2].push_back(id);
        tiers[3].push_back(id);
    }
    // Only the first tier with an entry is read, so a constant of this file hides those of the
    // same name elsewhere. Several entries in one tier all count.
    for (const auto& tier : tiers) {
        if (tier.empty()) continue;
        Values out;
        for (int id : tier) Append(out, BindingValues(id, c.depth));
        return out;
    }
    return {};
}

}  // namespace shownrows
