// Runs the shown-row check's reader over the index: the calls of the two
// look-ups first, then of every helper found to pass an id on.
#include "IdResolver.h"

#include <algorithm>
#include <cstdio>

#include "IdResolverImpl.h"

namespace shownrows {

using namespace resolving;

// Both the resolver and its Impl keep a reference to the index, so the index must outlive this
// object.
IdResolver::IdResolver(const SourceIndex& index) : m_index(index), m_impl(new Impl(index)) {}
// The raw pointer has this class as its one owner; copying is deleted in the header, since a copy
// would delete the same Impl twice.
IdResolver::~IdResolver() { delete m_impl; }

// Works as a queue: following a look-up's argument may end at a parameter of the enclosing
// function, which becomes a sink, and the second loop then follows that function's own calls the
// same way.
void IdResolver::Run(bool trace) {
    Impl& impl = *m_impl;
    auto record = [&](IdKind kind, long long id, const Site& site) {
        if (id <= 0) return;  // 0 and -1 name no box or text
        auto& ids = kind == IdKind::Box ? m_boxes : m_texts;
        auto it = ids.find(id);
        // Keeps the smallest site by path, then line, so the place reported for an id does not
        // depend on the order in which calls are visited.
        if (it == ids.end() || site < it->second) ids[id] = site;
    };
    auto followCall = [&](int file, int at, int argIndex, long long offset, const std::vector<std::string>& fields,
                          IdKind kind) {
        const SourceFile& f = m_index.files[file];
        const int open = at + 1;
        // The name is not followed by a bracket that closes after it, so there is no argument list
        // to split.
        if (f.match[open] < open) return;
        const auto args = SplitTopLevel(f, open + 1, f.match[open]);
        // The call gives fewer arguments than the parameter's place, as when a default fills it;
        // nothing is noted for it.
        if (argIndex >= static_cast<int>(args.size())) return;
        const auto [b, e] = args[argIndex];
        const Impl::Ctx c{file, b, 0};
        ParamRef ref;
        ref.offset = offset;
        ref.fields = fields;
        // With offset 1, a call that passes 500 stands for id 501.
        Values values = impl.Apply(c, impl.Eval(c, b, e), ref);
        const Site site{f.path, f.tokens[at].line};
        // Lists can nest, so their items go back on this stack until single values remain.
        std::vector<Value> pending(values.begin(), values.end());
        // A set, so a call with many alternatives reports each distinct reason once.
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
                if (trace)
                    std::fprintf(stderr, "  from %s:%d %s -> %s %d\n", site.file.c_str(), site.line,
                                 impl.Spell(c, b, e).c_str(), m_index.functions[v.param.function].name.c_str(),
                                 v.param.index);
                // The id comes from the caller, so no number is recorded here; the parameter is
                // handed on with its offset and fields.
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
            // A name directly in one of these scopes is taken for a declaration or definition, not
            // a call.
            if (where == ScopeKind::Class || where == ScopeKind::Namespace || where == ScopeKind::File) continue;
            followCall(file, at, 0, 0, {}, kind);
        }
    }
    // The helpers found on the way, until no new one turns up.
    while (!impl.work.empty()) {
        // Copies the entry, because pop_front destroys the original and followCall can add to the
        // queue.
        const auto [function, argIndex, offset, fields, kind] = impl.work.front();
        impl.work.pop_front();
        const Function& fn = m_index.functions[function];
        if (trace)
            std::fprintf(stderr, "helper %s::%s %d +%lld f%zu (%zu left)\n", fn.owner.c_str(), fn.name.c_str(), argIndex,
                         offset, fields.size(), impl.work.size());
        // Calls are found by bare name, so same-named functions of other classes turn up too;
        // Reaches sorts them out.
        auto [from, to] = m_index.calls.equal_range(fn.name);
        for (auto it = from; it != to; ++it) {
            const auto [file, at] = it->second;
            const SourceFile& f = m_index.files[file];
            const int open = at + 1;
            if (f.match[open] < open) continue;
            const int count = static_cast<int>(SplitTopLevel(f, open + 1, f.match[open]).size());
            const Impl::Ctx c{file, at, 0};
            if (const char* why = impl.Reaches(c, at, fn, count)) {
                if (trace)
                    std::fprintf(stderr, "  not %s:%d: %s\n", f.path.c_str(), f.tokens[at].line, why);
                continue;
            }
            followCall(file, at, argIndex, offset, fields, kind);
        }
    }
}

std::vector<std::string> IdResolver::Helpers() const {
    std::vector<std::string> out;
    // Reads the sinks Run gathered; a function has one line for each differing parameter, offset,
    // field path or kind.
    for (const auto& [function, argIndex, offset, fields, kind] : m_impl->sinks) {
        const Function& fn = m_index.functions[function];
        std::string line = m_index.files[fn.file].path + ": " + (fn.owner.empty() ? "" : fn.owner + "::") + fn.name +
                           " parameter " + std::to_string(argIndex + 1) + (kind == IdKind::Box ? " (box)" : " (text)");
        if (offset) line += " + " + std::to_string(offset);
        for (const std::string& f : fields) line += " ." + f;
        out.push_back(line);
    }
    // Sinks are ordered by function number; sorting the text groups the lines by file path
    // instead.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace shownrows
