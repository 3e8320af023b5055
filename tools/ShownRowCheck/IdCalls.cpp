// The calls the shown-row check follows: which functions a call by name
// can reach (the receiver's class, the qualifier, file-local helpers and
// named lambdas), what they return, and the helpers found to pass an id on.
#include "IdResolverImpl.h"
#include "SourceReading.h"

namespace shownrows {

using namespace resolving;

// Resolves a call written by name to the functions it may reach and to the values they return.
// Callees narrows the candidates, Returns evaluates a body's return expressions and caches them,
// and Call joins the two, replacing a callee's own parameters with the caller's arguments through
// Apply. In the other direction Reaches decides whether one call can land on one given function,
// leaning on TypeEndingAt for the receiver's class and on Related for inheritance. TypeEndingAt
// asks ReturnTypeOf, which reads the table ReadDeclarations fills, so that table has to be filled
// before types are asked for.
std::vector<int> IdResolver::Impl::Callees(const Ctx& c, const std::vector<std::string>& path, bool method) {
    const std::string& name = path.back();
    const std::string qualifier = path.size() > 1 ? path[path.size() - 2] : "";
    std::vector<int> all;
    auto [from, to] = index.functionsByName.equal_range(name);
    for (auto it = from; it != to; ++it) {
        const Function& fn = index.functions[it->second];
        if (fn.lambda) {
            // A named lambda counts only where its name can be used: in the same file, within the
            // scope recorded in callScope. It is never the target of a method call.
            if (fn.file != c.file || fn.callScope < 0 || !Inside(c, c.pos, fn.callScope) || method) continue;
        } else if (fn.fileLocal && fn.file != c.file) {
            continue;
        }
        all.push_back(it->second);
    }
    const std::string cls = index.EnclosingClass(c.file, F(c).scopeOf[c.pos]);
    const auto& visible = index.Visible(c.file);
    // Tiers from the closest match to the loosest: same file, then the named qualifier or the
    // caller's own class, then the files visible from here, then everything. One function can
    // stand in several tiers, and the first tier that is not empty is the whole answer.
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
        // A name with at most three candidates is followed even when nothing ties them to the
        // caller. With four or more and no closer match the result is empty, and Call reports the
        // body as not in sight.
        if (all.size() <= 3) tiers[3].push_back(id);
    }
    for (auto& tier : tiers)
        if (!tier.empty()) return tier;
    return {};
}

Values IdResolver::Impl::Returns(int fnId) {
    if (auto it = returnValues.find(fnId); it != returnValues.end()) return it->second;
    // The function is already being evaluated further up the stack, so it is recursive. Its inner
    // call adds no values, and the other return statements supply the result.
    if (!returnBusy.insert(fnId).second) return {};
    const Function& fn = index.functions[fnId];
    const SourceFile& file = index.files[fn.file];
    const Scope& scope = file.scopes[fn.scope];
    Values out;
    for (int i = scope.open + 1; i < scope.close; ++i) {
        if (file.tokens[i].text != "return") continue;
        // The return of a lambda nested in the body belongs to that lambda, not to this function.
        if (index.EnclosingFunctionScope(fn.file, file.scopeOf[i]) != fn.scope) continue;
        int k = i + 1;
        while (k < scope.close && file.tokens[k].text != ";") {
            const std::string& t = file.tokens[k].text;
            // Jumping over bracketed parts keeps a ";" inside a lambda body or a braced list from
            // ending the return expression early.
            if ((t == "(" || t == "[" || t == "{") && file.match[k] > k) k = file.match[k];
            ++k;
        }
        // The depth starts again at 1 instead of continuing the caller's, because the result is
        // cached and shared by callers at different depths.
        const Ctx c{fn.file, i + 1, 1};
        Append(out, Eval(c, i + 1, k));
        i = k;
    }
    returnBusy.erase(fnId);
    returnValues[fnId] = out;
    return out;
}

// Replays on an argument what the callee did to its parameter: first the fields it read, then the
// number it added. For "return id + 100;" the ParamRef holds offset 100, so the argument 7 becomes
// 107. An argument that is itself a parameter of the caller gets the 100 added to its own offset,
// which lets the chain go on one caller further up.
Values IdResolver::Impl::Apply(const Ctx& c, Values values, const ParamRef& ref) {
    for (const std::string& field : ref.fields) values = FieldOf(c, values, field);
    for (Value& v : values) {
        if (v.kind == Value::Kind::Int) v.number += ref.offset;
        else if (v.kind == Value::Kind::Param) v.param.offset += ref.offset;
    }
    return values;
}

Values IdResolver::Impl::Call(const Ctx& c, const std::vector<std::string>& path, const std::vector<std::pair<int, int>>& args, bool method) {
    const std::string& name = path.back();
    const bool isStd = path.size() > 1 && path[path.size() - 2] == "std";
    // Casts and these library helpers are taken as passing their first argument through. The other
    // arguments are not read, so "std::max(id, 100)" yields the values of id alone.
    if (!args.empty() && (IsCastWord(name) || ((name == "min" || name == "max" || name == "clamp" ||
                                                 name == "move" || name == "forward") &&
                                                (isStd || !method))))
        return Eval(c, args[0].first, args[0].second);
    if (isStd) return {Value::Unknown("a library call")};
    Values out;
    std::vector<int> callees = Callees(c, path, method);
    // Method passes the path as {type, name}, so the element before the last is the receiver's
    // type here and the access below is in range.
    if (method) {
        // A method of the receiver's class or of a class related to it.
        const std::string& owner = path[path.size() - 2];
        // Related is false for an empty owner, so free functions of the same name drop out here
        // too.
        callees.erase(std::remove_if(callees.begin(), callees.end(),
                                     [&](int id) { return !Related(index.functions[id].owner, owner); }),
                      callees.end());
    }
    if (callees.empty()) return {Value::Unknown("calls " + name + ", whose body is not in sight")};
    for (int id : callees) {
        const std::string& returnType = index.functions[id].returnType;
        // A function returning a data type is settled by its return type alone, and its body is
        // not evaluated.
        if (IsDataType(returnType)) {
            out.push_back(Value::Unknown("a row's or the server's value", true));
            continue;
        }
        bool known = false;
        for (const Value& v : Returns(id)) {
            known = known || v.kind != Value::Kind::Unknown;
            if (out.size() >= kMaxAlternatives) break;
            // The callee hands back one of its own parameters, so the value is whatever this call
            // passes in that place. The argument is evaluated at the call, in the caller's file.
            // Parameters of other functions are left as they are.
            if (v.kind == Value::Kind::Param && v.param.function == id) {
                if (v.param.index < static_cast<int>(args.size())) {
                    const auto [b, e] = args[v.param.index];
                    Append(out, Apply(c, Eval(Deeper(c, c.file, b), b, e), v.param));
                } else {
                    out.push_back(Value::Unknown("a default argument"));
                }
            } else if (v.kind == Value::Kind::List && v.type.empty() && !returnType.empty()) {
                // A nameless list gets the written return type, because FieldOf needs a type to
                // turn a field name into a place in the list. The cached value of Returns stays
                // untouched, since a copy is changed.
                Value typed = v;  // "return {a, b};"
                typed.type = returnType;
                out.push_back(typed);
            } else {
                out.push_back(v);
            }
        }
        // If nothing returned could be told, one more unknown carries the written return type.
        // With it, FieldOf and Method can still go on from the type.
        if (!known && !returnType.empty() && returnType != "auto")
            out.push_back(Value::Unknown("what " + name + " returns", false, returnType));
    }
    return out;
}

// Tells whether the call whose name stands at token "at" can reach fn. Null means it can;
// otherwise the text names the reason it cannot. The tests on scope, file and argument count come
// first, and only then is the receiver's type worked out.
const char* IdResolver::Impl::Reaches(const Ctx& c, int at, const Function& fn, int argCount) const {
    const SourceFile& file = F(c);
    if (definitions.count({c.file, at})) return "its definition";
    const ScopeKind where = file.scopes[file.scopeOf[at]].kind;
    // A name directly in a file, namespace, class or enum scope declares something, as calls stand
    // inside function bodies.
    if (where == ScopeKind::File || where == ScopeKind::Namespace || where == ScopeKind::Class ||
        where == ScopeKind::Enum)
        return "a declaration";
    if (fn.fileLocal && fn.file != c.file) return "another file's own function";
    if (fn.lambda && (fn.file != c.file || fn.callScope < 0 || !Inside(c, at, fn.callScope))) return "another lambda";
    bool variadic = false;
    for (const Parameter& p : fn.params) variadic = variadic || p.type == "...";
    // Parameters with defaults make a range of counts: with three parameters of which one is
    // required, calls with one, two or three arguments pass. A "..." parameter lifts the upper
    // limit.
    if (argCount < fn.requiredArgs || (!variadic && argCount > static_cast<int>(fn.params.size()))) return "another argument count";
    const bool member = Is(c, at - 1, ".") || Is(c, at - 1, "->");
    if (fn.lambda) return member ? "a member call" : nullptr;
    if (member && fn.owner.empty()) return "a member call of a free function";
    if (Is(c, at - 1, "::") && Ident(c, at - 2)) {
        std::string q = T(c, at - 2);
        // A namespace alias is replaced by its target first, since scope paths are compared with
        // the real names.
        if (auto a = file.aliases.find(q); a != file.aliases.end()) q = a->second;
        const std::string path = index.ScopePath(fn.file, index.files[fn.file].scopes[fn.scope].parent);
        if (fn.owner != q && !PathHas(path, q) && !Related(q, fn.owner)) return "another qualifier";
    } else if (member) {
        // The object's class (a port or neighbour a function returns, the
        // pointer a window look-up returns, a local or member): the call
        // reaches the function of that class, of its bases and every
        // override. An object whose class the reader cannot tell may be any
        // of them: every function of the name that passes the id on is
        // followed.
        const std::string type = TypeEndingAt(c, at - 2);
        // The receiver's type is a class in the index, so the inheritance test decides, in both
        // directions. A call through a base reaches the override, and a call on a derived object
        // reaches the base's function.
        if (!type.empty() && index.structsByName.count(type)) {
            if (!Related(type, fn.owner)) return "an object of another class";
        } else if (!type.empty() && !OneFamily(fn.name)) {
            return "an object of a class outside the client's code";
        }
    } else if (!fn.owner.empty()) {
        // A bare call to a member function needs an enclosing class related to the owner. Outside
        // a class cls is empty, and Related then answers false.
        const std::string cls = index.EnclosingClass(c.file, file.scopeOf[at]);
        if (!Related(cls, fn.owner)) return "outside the class";
    }
    return nullptr;
}

// Climbs the base lists by name. Structs sharing a name are all searched, a type counts as derived
// from itself, and the depth limit also ends a cycle among the names.
bool IdResolver::Impl::DerivesFrom(const std::string& type, const std::string& base, int depth) const {
    if (type == base) return true;
    if (depth > 12) return false;
    auto [from, to] = index.structsByName.equal_range(type);
    for (auto it = from; it != to; ++it)
        for (const std::string& b : index.structs[it->second].bases)
            if (DerivesFrom(b, base, depth + 1)) return true;
    return false;
}

bool IdResolver::Impl::Related(const std::string& a, const std::string& b) const {
    return !a.empty() && !b.empty() && (DerivesFrom(a, b) || DerivesFrom(b, a));
}

// Gives a type only if all functions and declarations of the name agree on it. One "auto", one
// missing type or one disagreement makes the answer empty, because the name alone cannot tell
// which function is meant.
std::string IdResolver::Impl::ReturnTypeOf(const std::string& name) const {
    std::string type;
    auto [from, to] = index.functionsByName.equal_range(name);
    for (auto it = from; it != to; ++it) {
        const std::string& t = index.functions[it->second].returnType;
        if (t.empty() || t == "auto" || (!type.empty() && t != type)) return "";
        type = t;
    }
    if (auto d = declaredReturnTypes.find(name); d != declaredReturnTypes.end()) {
        if (d->second.empty() || (!type.empty() && d->second != type)) return "";
        type = d->second;
    }
    return type;
}

// Collects the return types of functions that are declared outside function bodies, so that a call
// can be typed even when no definition is indexed. ReturnTypeOf is the reader of this table.
void IdResolver::Impl::ReadDeclarations() {
    for (int f = 0; f < static_cast<int>(index.files.size()); ++f) {
        const SourceFile& file = index.files[f];
        const int count = static_cast<int>(file.tokens.size());
        for (int i = 1; i + 1 < count; ++i) {
            if (file.tokens[i].kind != TokenKind::Identifier || file.tokens[i + 1].text != "(") continue;
            const ScopeKind where = file.scopes[file.scopeOf[i]].kind;
            if (where != ScopeKind::File && where != ScopeKind::Namespace && where != ScopeKind::Class) continue;
            const std::string& before = file.tokens[i - 1].text;
            // A declared name follows its return type, so an identifier, "*", "&" or "&&" must
            // stand before it.
            if (before != "&" && before != "*" && before != "&&" && file.tokens[i - 1].kind != TokenKind::Identifier)
                continue;
            const int close = file.match[i + 1];
            if (close <= i + 1) continue;
            // A declaration: the statement ends before any body opens.
            bool declaration = false;
            // The short window leaves room for what may follow the parameters, such as "const =
            // 0;". A "{" means a definition and a second "(" means something else, so both end the
            // search.
            for (int k = close + 1; k < count && k < close + 12; ++k) {
                const std::string& t = file.tokens[k].text;
                if (t == ";") declaration = true;
                if (t == ";" || t == "{" || t == "}" || t == "(") break;
            }
            if (!declaration) continue;
            const std::string type = reading::TypeBefore(file, i, std::max(0, i - 16), nullptr);
            if (type.empty() || type == "auto" || reading::IsKeyword(type)) continue;
            auto [it, added] = declaredReturnTypes.emplace(file.tokens[i].text, type);
            // Two declarations with different types leave an empty entry behind. It stays empty,
            // as each later type differs from it again, and ReturnTypeOf reads it as a conflict.
            if (!added && it->second != type) it->second.clear();
        }
    }
}

// Types a call such as "Find<ns::Box*>(x)", where open is the "(". A return type that is a known
// struct wins; otherwise the last plain name of the first template argument is taken, here Box,
// provided it is a known struct.
std::string IdResolver::Impl::TemplateCallType(const Ctx& c, int open) const {
    if (open < 3 || !(Is(c, open - 1, ">") || Is(c, open - 1, ">>"))) return "";
    const int angle = reading::OpenAngle(F(c), open - 1);
    if (angle < 1 || !Ident(c, angle - 1)) return "";
    const std::string returned = ReturnTypeOf(T(c, angle - 1));
    if (!returned.empty() && index.structsByName.count(returned)) return returned;
    std::string argument;
    for (int m = angle + 1; m < open - 1; ++m) {
        if (Is(c, m, ",") || Is(c, m, "<")) break;
        if (Ident(c, m) && !reading::IsQualifierWord(T(c, m))) argument = T(c, m);
    }
    return index.structsByName.count(argument) ? argument : "";
}

// Works out the type of the expression whose last token is "last", reading backwards. For "a.b" it
// types a first and then looks up b in that type. An empty string means the type is not known, and
// the depth limit ends chains of "auto" that lead back to themselves.
std::string IdResolver::Impl::TypeEndingAt(const Ctx& c, int last, int depth) const {
    if (depth > 4) return "";
    const SourceFile& file = F(c);
    if (Is(c, last, ")") && Match(c, last) > 0) {
        const int open = Match(c, last);
        if (Ident(c, open - 1)) return ReturnTypeOf(T(c, open - 1));
        return TemplateCallType(c, open);
    }
    if (!Ident(c, last)) return "";
    if (T(c, last) == "this") return index.EnclosingClass(c.file, file.scopeOf[last]);
    if (Is(c, last - 1, ".") || Is(c, last - 1, "->")) {
        // "a.b": b's field type in a's type.
        const std::string outer = TypeEndingAt(c, last - 2, depth + 1);
        return outer.empty() ? "" : FieldType(outer, T(c, last));
    }
    const std::string& name = T(c, last);
    // Scopes are climbed from the inside out, so a lambda's parameter hides one of the same name
    // in the function around it. A parameter written "auto" gives no type and ends the search.
    for (int s = file.scopeOf[last]; s > 0; s = file.scopes[s].parent) {
        const Scope& scope = file.scopes[s];
        if ((scope.kind == ScopeKind::Function || scope.kind == ScopeKind::Lambda) && scope.function >= 0)
            for (const Parameter& p : index.functions[scope.function].params)
                if (p.name == name) return p.type == "auto" ? "" : p.type;
    }
    const int outer = OuterFunctionScope(c, last);
    // The local of that name declared last before the use in a scope that
    // holds it (a name used again in the function: "const int box" in one
    // branch, "MessageBoxDialog_cl* box" in the next), else the first other.
    const Binding* chosen = nullptr;
    const Binding* first = nullptr;
    auto [from, to] = index.bindingsByName.equal_range(name);
    for (auto it = from; it != to; ++it) {
        const Binding& b = index.bindings[it->second];
        if (b.file != c.file || b.field || b.begin < 0) continue;
        // Locals of other functions are left out, while a binding outside all functions stays a
        // candidate.
        if (outer >= 0 && !Inside(c, b.begin, outer) && index.EnclosingFunctionScope(b.file, b.scope) >= 0) continue;
        if (!first) first = &b;
        const bool holds = b.scope <= 0 || Inside(c, last, b.scope);
        if (holds && b.begin < last && (!chosen || b.begin > chosen->begin)) chosen = &b;
    }
    if (!chosen) chosen = first;
    if (chosen) {
        const Binding& b = *chosen;
        if (!b.type.empty() && b.type != "auto") return b.type;
        // "auto& x = F(...)": F's return type.
        int end = b.end;
        while (end > b.begin && Is(c, end - 1, ";")) --end;
        // "auto* x = a ? F(...) : nullptr": the branch that is not null.
        if (end - 3 > b.begin && Is(c, end - 1, "nullptr") && Is(c, end - 2, ":")) end -= 2;
        if (end > b.begin) return TypeEndingAt(Ctx{c.file, end - 1, c.depth}, end - 1, depth + 1);
    }
    // Fields of the enclosing class come last, so parameters and locals of the same name hide
    // them.
    const std::string cls = index.EnclosingClass(c.file, file.scopeOf[last]);
    for (int guard = 0; !cls.empty() && guard < 1; ++guard) {
        const std::string t = FieldType(cls, name);
        if (!t.empty()) return t;
    }
    return "";
}

// Compares all owners of the name in pairs. With no owner or just one the answer is true, as a
// class is related to itself.
bool IdResolver::Impl::OneFamily(const std::string& name) const {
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

void IdResolver::Impl::AddSink(int function, int index, long long offset, std::vector<std::string> fields, IdKind kind) {
    // A helper reached again through itself with more fields or another
    // offset adds nothing new to follow.
    if (fields.size() > 3 || offset > 100000 || offset < -100000) return;
    // The set remembers each combination ever added and the work list gets only new ones, so
    // following the helpers comes to an end even when they call each other in a circle.
    auto key = std::make_tuple(function, index, offset, std::move(fields), kind);
    if (sinks.insert(key).second) work.push_back(key);
}

}  // namespace shownrows
