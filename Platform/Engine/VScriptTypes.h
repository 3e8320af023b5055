#pragma once
// The binding runtime that every script module of a Lua state shares (the
// engine's own module and the game's): type records, the shared type list,
// and the object records that stand for program objects in Lua.
//
// A wrapped value is a full userdata holding an object record: its type
// record, an owned flag and the object's address. Values owned by Lua are
// either held inside the userdata (values returned by value) or freed by the
// record's release function when Lua collects them. A value Lua does not own
// also keeps the liveness token of its object and is resolved on every use:
// when the object has gone, it no longer resolves.
#include <cstddef>
#include <cstdint>

struct lua_State;

using VScriptConverter = void* (*)(void*);

struct VScriptTypeInfo;

struct VScriptCastInfo {
    VScriptTypeInfo* type = nullptr;  // the value's type
    VScriptConverter converter = nullptr;  // moves the address to the expected part; null keeps it
};

struct VScriptTypeInfo {
    static constexpr int kMaxCasts = 16;

    const char* name = nullptr;     // internal name, for example "_p_CGameObject"
    const char* display = nullptr;  // "CGameObject *"; plain data types list spellings separated by '|'
    // The liveness token of a live object of this type at the address, or 0.
    // Null: no object of this type is known live (owned values still are).
    std::uint64_t (*liveToken)(const void* address) = nullptr;
    const void* clientdata = nullptr;  // the module's class record, when the type has methods
    const char* className = nullptr;   // the class whose metatable its wrapped values get

    VScriptCastInfo casts[kMaxCasts] = {};  // types accepted as this one, most recently used first
    int castCount = 0;

    // Adds `from` as accepted (once); false when the list is full.
    bool AddCast(VScriptTypeInfo* from, VScriptConverter converter);
    // The entry for `from`, moved to the front; null when `from` is not accepted.
    const VScriptCastInfo* FindCast(const VScriptTypeInfo* from);

    // The live token depends on nothing but VLiveObjects: a check that passed
    // holds while VLiveObjects::Generation stays the same.
    bool liveByRegistry = false;
};

// A module's part of the shared type list.
struct VScriptModuleInfo {
    struct Conversion {
        int to;    // index into types: the expected type
        int from;  // index into types: the value's type
        VScriptConverter converter;
    };
    const char* name = nullptr;
    VScriptTypeInfo** types = nullptr;  // replaced by the registered record on merging
    int typeCount = 0;
    const Conversion* conversions = nullptr;
    int conversionCount = 0;
    // Ring of linked modules (process-wide, made at the first linking).
    VScriptModuleInfo* next = nullptr;
    bool linked = false;
};

struct VScriptObjectRecord {
    static constexpr std::uint32_t kMagic = 0x51534F52u;
    enum : std::uint32_t { kOwned = 1, kInline = 2, kReleased = 4 };

    std::uint32_t magic = kMagic;
    std::uint32_t flags = 0;
    VScriptTypeInfo* type = nullptr;
    void* address = nullptr;
    std::uint64_t token = 0;
    void (*release)(void*) = nullptr;  // frees an owned object (or destroys an inline one)
    // A part of another wrapped object (a member): lives as long as it, and
    // the parent's userdata is kept alive by this one.
    const VScriptObjectRecord* parent = nullptr;
    // The VLiveObjects generation of the last liveness check that passed.
    mutable std::uint64_t checkedGeneration = 0;

    bool IsOwned() const { return (flags & kOwned) != 0; }
};

namespace VScript {

// Registry keys of the shared type list and of the class metatables.
inline constexpr char kTypeListKey[] = "qm.script.types";
inline constexpr char kMetatablesKey[] = "qm.script.metatables";

// Links the module into the process's type ring (merging types of the same
// internal name into the record already there) at its first linking, and
// records the ring in the state's registry. Raises Lua errors only for lack
// of memory: call in protected mode.
void LinkModule(lua_State* L, VScriptModuleInfo* module);
bool HasTypeList(lua_State* L);
// A registered type by exact internal name, else by one of the '|'-separated
// spellings of a display name (blanks ignored); null when none.
VScriptTypeInfo* FindType(const char* name);

// Wraps an object: nil for a null address. The class metatable of the type
// is attached when there is one. Returns the record (null for nil).
VScriptObjectRecord* PushObject(lua_State* L, VScriptTypeInfo* type, void* address, bool owned,
                                void (*release)(void*) = nullptr);
// A new owned value held inside the userdata: `size` bytes of storage, which
// the caller constructs; `destroy` (may be null for trivial types) runs at
// collection. The record's address is the storage.
VScriptObjectRecord* PushInlineValue(lua_State* L, VScriptTypeInfo* type, std::size_t size,
                                     void (*destroy)(void*));

// An owned object record whose object the caller builds next: set `address`
// (and `release`) once it exists. Allocating first means nothing is left
// half-built when Lua runs out of memory.
VScriptObjectRecord* PushOwned(lua_State* L, VScriptTypeInfo* type);
// Wraps a member of the wrapped object at `parentIndex` (not owned): valid
// while the parent is, and keeps the parent alive.
VScriptObjectRecord* PushMember(lua_State* L, int parentIndex, VScriptTypeInfo* type, void* address);

// The object record at the stack index, or null for anything else.
VScriptObjectRecord* ToRecord(lua_State* L, int index);
// The object's address when it is still there; null when it has gone.
void* Resolve(const VScriptObjectRecord* record);
// Frees an owned object once (later uses no longer resolve).
void ReleaseRecord(VScriptObjectRecord* record);

// What "swig_type" answers for the value at the index.
const char* TypeName(lua_State* L, int index);

enum class ConvertResult { Ok, Null, NotUserdata, NoMatch, Gone };
// Converts the value at the index to a pointer of the expected type (null:
// any type, address unchanged). nil gives Null with a null pointer.
ConvertResult ConvertPtr(lua_State* L, int index, VScriptTypeInfo* expected, void** out);

}  // namespace VScript
