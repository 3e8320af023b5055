/*
 * Wraps native addresses as typed userdata records for Lua and turns them back into addresses once
 * type and lifetime have been checked. LinkModule enters a module's types into a ring shared by
 * the whole process and folds types of equal name into one, because conversion compares type
 * pointers, not names. The Push functions then build records and attach metatables found in the
 * state's registry. On the way back, ConvertPtr identifies the record, looks up a cast to the
 * expected type and asks Resolve whether the object still exists.
 */
#include "Engine/VScriptTypes.h"

#include "Engine/VLiveObjects.h"

#include <lua.hpp>

#include <cstring>
#include <new>

namespace {

VScriptModuleInfo* g_ring = nullptr;  // any module of the process's ring

VScriptTypeInfo* FindByName(const char* name) {
    // An empty ring ends here, since the do loop reads its first module before testing anything.
    if (!g_ring || !name) return nullptr;
    VScriptModuleInfo* m = g_ring;
    do {
        for (int i = 0; i < m->typeCount; ++i)
            if (m->types[i] && std::strcmp(m->types[i]->name, name) == 0) return m->types[i];
        m = m->next;
    } while (m && m != g_ring);
    return nullptr;
}

// Compares `name` with each '|'-separated spelling of `display`, blanks ignored.
bool DisplayMatches(const char* display, const char* name) {
    if (!display || !name) return false;
    const char* p = display;
    while (true) {
        const char* n = name;
        while (*p && *p != '|') {
            if (*p == ' ') { ++p; continue; }
            while (*n == ' ') ++n;
            // A mismatch abandons only this spelling; the scan then moves past the next '|'. With
            // display "TFoo * | TBar", the name "TFoo*" matches the first spelling and "TBar" the
            // second.
            if (*n != *p) break;
            ++p;
            ++n;
        }
        while (*n == ' ') ++n;
        // Both sides must be used up, so a name that is only a prefix of a spelling does not
        // match.
        if ((*p == '\0' || *p == '|') && *n == '\0') return true;
        while (*p && *p != '|') ++p;
        if (*p == '\0') return false;
        ++p;
    }
}

// Fills gaps in the type already in the ring and never overwrites what it has. The live token
// function and its registry flag move together, because Resolve reads the flag to decide how that
// function's tokens may be cached.
void MergeInto(VScriptTypeInfo* existing, VScriptTypeInfo* mine) {
    if (!existing->clientdata && mine->clientdata) {
        existing->clientdata = mine->clientdata;
        existing->className = mine->className;
    }
    if (!existing->liveToken) {
        existing->liveToken = mine->liveToken;
        existing->liveByRegistry = mine->liveByRegistry;
    }
    for (int i = 0; i < mine->castCount; ++i) existing->AddCast(mine->casts[i].type, mine->casts[i].converter);
}

}  // namespace

// False means the table is full. For a source type already present the first converter stays and
// the new one is ignored.
bool VScriptTypeInfo::AddCast(VScriptTypeInfo* from, VScriptConverter converter) {
    for (int i = 0; i < castCount; ++i)
        if (casts[i].type == from) return true;  // the same entry already there
    if (castCount >= kMaxCasts) return false;
    casts[castCount++] = {from, converter};
    return true;
}

// Moves the hit to the front so that repeated conversions from one type end at the first
// comparison: looking up C in A, B, C leaves C, A, B. A later lookup may reorder the table, so use
// the returned entry before searching again.
const VScriptCastInfo* VScriptTypeInfo::FindCast(const VScriptTypeInfo* from) {
    for (int i = 0; i < castCount; ++i) {
        if (casts[i].type != from) continue;
        if (i > 0) {
            const VScriptCastInfo found = casts[i];
            for (int j = i; j > 0; --j) casts[j] = casts[j - 1];
            casts[0] = found;
        }
        return &casts[0];
    }
    return nullptr;
}

namespace VScript {

void LinkModule(lua_State* L, VScriptModuleInfo* module) {
    // Types are merged and linked once per module, while the registry entry below is written on
    // each call, so further Lua states can share the ring.
    if (!module->linked) {
        module->linked = true;
        for (int i = 0; i < module->typeCount; ++i) {
            VScriptTypeInfo* mine = module->types[i];
            VScriptTypeInfo* existing = FindByName(mine->name);
            if (existing && existing != mine) {
                MergeInto(existing, mine);
                // Redirecting the slot must come before the casts are added: they go through
                // module->types and so land on the shared type.
                module->types[i] = existing;
            }
        }
        // Every type accepts itself; then the module's conversions.
        for (int i = 0; i < module->typeCount; ++i) module->types[i]->AddCast(module->types[i], nullptr);
        for (int i = 0; i < module->conversionCount; ++i) {
            const auto& c = module->conversions[i];
            if (c.to < 0 || c.to >= module->typeCount || c.from < 0 || c.from >= module->typeCount) continue;
            module->types[c.to]->AddCast(module->types[c.from], c.converter);
        }
        if (!g_ring) {
            module->next = module;
            g_ring = module;
        } else {
            // Inserts behind the head, which stays the same: A, B becomes A, C, B when C is
            // linked.
            module->next = g_ring->next;
            g_ring->next = module;
        }
    }
    lua_pushlightuserdata(L, g_ring);
    lua_setfield(L, LUA_REGISTRYINDEX, kTypeListKey);
}

bool HasTypeList(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, kTypeListKey);
    const bool has = lua_islightuserdata(L, -1);
    lua_pop(L, 1);
    return has;
}

// Exact names win over display spellings across the whole ring.
VScriptTypeInfo* FindType(const char* name) {
    if (VScriptTypeInfo* t = FindByName(name)) return t;
    if (!g_ring || !name) return nullptr;
    VScriptModuleInfo* m = g_ring;
    do {
        for (int i = 0; i < m->typeCount; ++i)
            if (DisplayMatches(m->types[i]->display, name)) return m->types[i];
        m = m->next;
    } while (m && m != g_ring);
    return nullptr;
}

namespace {
// Expects the new userdata on top of the stack and leaves it there. Without a class name or a
// registered metatable it stays without one.
void AttachMetatable(lua_State* L, const VScriptTypeInfo* type) {
    if (!type->className) return;
    lua_getfield(L, LUA_REGISTRYINDEX, kMetatablesKey);
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, type->className);
        if (lua_istable(L, -1)) {
            // Below the metatable lie the metatables table and then the userdata, hence -3; the
            // call pops the metatable.
            lua_setmetatable(L, -3);
        } else {
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
}
}  // namespace

namespace {
// A new record of the type in a new userdata of `extra` more bytes.
VScriptObjectRecord* NewRecord(lua_State* L, VScriptTypeInfo* type, void* address, std::size_t extra = 0) {
    void* mem = lua_newuserdata(L, sizeof(VScriptObjectRecord) + extra);
    auto* rec = new (mem) VScriptObjectRecord;
    rec->type = type;
    rec->address = address;
    return rec;
}
}  // namespace

VScriptObjectRecord* PushObject(lua_State* L, VScriptTypeInfo* type, void* address, bool owned,
                                void (*release)(void*)) {
    if (!address || !type) {
        lua_pushnil(L);
        return nullptr;
    }
    VScriptObjectRecord* rec = NewRecord(L, type, address);
    if (owned) {
        rec->flags = VScriptObjectRecord::kOwned;
        rec->release = release;
    } else {
        // The token taken now identifies the object later. A token of 0 makes Resolve treat the
        // record as gone.
        rec->token = type->liveToken ? type->liveToken(address) : 0;
    }
    AttachMetatable(L, type);
    return rec;
}

VScriptObjectRecord* PushInlineValue(lua_State* L, VScriptTypeInfo* type, std::size_t size, void (*destroy)(void*)) {
    // Rounds the header up to a multiple of 16, so the value starts at a 16-byte offset: a 40-byte
    // record would give 48.
    constexpr std::size_t kHeader = (sizeof(VScriptObjectRecord) + 15u) & ~std::size_t{15};
    VScriptObjectRecord* rec = NewRecord(L, type, nullptr, kHeader - sizeof(VScriptObjectRecord) + size);
    rec->address = reinterpret_cast<unsigned char*>(rec) + kHeader;
    // Not owned (nothing to destroy) until the caller has built the value.
    rec->flags = VScriptObjectRecord::kInline | VScriptObjectRecord::kOwned;
    rec->release = nullptr;
    AttachMetatable(L, type);
    rec->release = destroy;
    return rec;
}

// The address starts as null, and Resolve returns null until the caller fills it in.
VScriptObjectRecord* PushOwned(lua_State* L, VScriptTypeInfo* type) {
    VScriptObjectRecord* rec = NewRecord(L, type, nullptr);
    rec->flags = VScriptObjectRecord::kOwned;
    AttachMetatable(L, type);
    return rec;
}

VScriptObjectRecord* PushMember(lua_State* L, int parentIndex, VScriptTypeInfo* type, void* address) {
    // A negative index would shift with the pushes below, so it is made absolute: with five values
    // on the stack, -1 becomes 5.
    parentIndex = parentIndex < 0 ? lua_gettop(L) + parentIndex + 1 : parentIndex;
    const VScriptObjectRecord* parent = ToRecord(L, parentIndex);
    if (!parent || !address || !type) {
        lua_pushnil(L);
        return nullptr;
    }
    VScriptObjectRecord* rec = NewRecord(L, type, address);
    // This is a raw pointer into the parent's userdata, valid only while Lua keeps that userdata
    // alive.
    rec->parent = parent;
    // The parent's userdata stays reachable from the member's environment.
    lua_createtable(L, 1, 0);
    lua_pushvalue(L, parentIndex);
    lua_rawseti(L, -2, 1);
    lua_setfenv(L, -2);
    AttachMetatable(L, type);
    return rec;
}

VScriptObjectRecord* ToRecord(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA) return nullptr;
    // The size is checked before the magic is read, as userdata of another library may be smaller
    // than a record.
    if (lua_objlen(L, index) < sizeof(VScriptObjectRecord)) return nullptr;
    auto* rec = static_cast<VScriptObjectRecord*>(lua_touserdata(L, index));
    return rec && rec->magic == VScriptObjectRecord::kMagic && rec->type ? rec : nullptr;
}

void* Resolve(const VScriptObjectRecord* record) {
    if (!record || (record->flags & VScriptObjectRecord::kReleased)) return nullptr;
    // A member has no token of its own; it lives as long as its whole chain of parents resolves.
    if (record->parent) return Resolve(record->parent) ? record->address : nullptr;
    if (record->IsOwned()) return record->address;
    if (record->token == 0 || !record->type->liveToken) return nullptr;
    // Without the registry flag the token is compared on every call, since no generation count
    // tells when it may have changed.
    if (!record->type->liveByRegistry)
        return record->type->liveToken(record->address) == record->token ? record->address : nullptr;
    // Nothing was added or removed since the last check that passed.
    const std::uint64_t generation = VLiveObjects::Generation();
    if (record->checkedGeneration == generation) return record->address;
    if (record->type->liveToken(record->address) != record->token) return nullptr;
    record->checkedGeneration = generation;
    return record->address;
}

void ReleaseRecord(VScriptObjectRecord* record) {
    if (!record || !record->IsOwned() || (record->flags & VScriptObjectRecord::kReleased)) return;
    // Set before the callback runs, so a nested or repeated call does not release the object
    // twice.
    record->flags |= VScriptObjectRecord::kReleased;
    if (record->release) record->release(record->address);
}

const char* TypeName(lua_State* L, int index) {
    if (const VScriptObjectRecord* rec = ToRecord(L, index)) return rec->type->display ? rec->type->display : "void*";
    if (lua_isuserdata(L, index)) return "userdata (unknown type)";
    return lua_typename(L, lua_type(L, index));
}

// Leaves null in the output on every result but Ok. A null expected type accepts any record and
// returns its address unconverted.
ConvertResult ConvertPtr(lua_State* L, int index, VScriptTypeInfo* expected, void** out) {
    *out = nullptr;
    if (lua_isnil(L, index)) return ConvertResult::Null;
    VScriptObjectRecord* rec = ToRecord(L, index);
    if (!rec) return ConvertResult::NotUserdata;
    const VScriptCastInfo* cast = nullptr;
    if (expected) {
        // The type is checked before the lifetime, so a dead object of the wrong type reports
        // NoMatch, not Gone.
        cast = expected->FindCast(rec->type);
        if (!cast) return ConvertResult::NoMatch;
    }
    void* address = Resolve(rec);
    if (!address) return ConvertResult::Gone;
    *out = cast && cast->converter ? cast->converter(address) : address;
    return ConvertResult::Ok;
}

}  // namespace VScript
