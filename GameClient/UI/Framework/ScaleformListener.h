#pragma once
// The registry of movie call names and the listener that receives every
// ExternalInterface call and fscommand of the movies and dispatches the calls
// through the registry. The UI manager owns the one listener.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Engine/VCallback.h"
#include "UI/Framework/UICallback.h"

// The registry of movie call names: one handler per name.
class CallbackRegistry {
public:
    struct Handler {
        QuillmarchUIBase_cl* owner = nullptr;
        const UICallbackEntry* entry = nullptr;
    };
    // Looked up by the caller's text as it stands: no key string is made
    // for a look-up or an erase.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using Map = std::unordered_map<std::string, Handler, NameHash, std::equal_to<>>;
    using iterator = Map::iterator;

    // The registry of the UI manager's listener; null outside its lifetime.
    static CallbackRegistry* GetActive();

    // Adds the pair unless the name is registered. A name held by another
    // object keeps its handler; the dropped registration is logged. The same
    // object registering its own name again changes nothing.
    bool Insert(const char* name, const Handler& handler);
    iterator Find(const char* name);
    iterator End() { return m_map.end(); }
    void Erase(iterator it);
    // Erases the name only when it is bound to `owner`; another object's
    // handler under the same name stays.
    bool EraseOwned(const char* name, const QuillmarchUIBase_cl* owner);
    // Erases every name bound to `owner` (an object that goes away).
    void EraseAllOwnedBy(const QuillmarchUIBase_cl* owner);
    void Clear() { m_map.clear(); }
    std::size_t Size() const { return m_map.size(); }
    // The handler of a name, or null.
    const Handler* Lookup(const char* name) const;
    const Map& GetMap() const { return m_map; }

private:
    friend class ScaleformListener_cl;
    Map m_map;
};

// Receives every ExternalInterface call and fscommand of the movies and
// dispatches the calls through the registry.
class ScaleformListener_cl : public IVisCallbackHandler_cl {
public:
    ScaleformListener_cl();
    ~ScaleformListener_cl() override;
    ScaleformListener_cl(const ScaleformListener_cl&) = delete;
    ScaleformListener_cl& operator=(const ScaleformListener_cl&) = delete;

    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;
    std::int64_t GetCallbackSortingKey(VCallback*) override { return 0; }

    CallbackRegistry& GetRegistry() { return m_Registry; }

    // Binds `value` under `name` in the owner's value dictionary: replaces the
    // entry of that name (compared without case) or appends one; returns its
    // index.
    static int BindMovieValue(QuillmarchUIBase_cl* owner, const char* name, const Scaleform::GFx::Value& value);

private:
    CallbackRegistry m_Registry;
};
