#pragma once
// Shared by the fuzz targets that run an input as a Lua text chunk: the chunk
// runs protected after `prepare` has set its globals, then a protected full
// collection (finalizers the script may have replaced run as every
// collection the client triggers does). A stack left unbalanced aborts.
#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Engine/VLuaState.h"

namespace qmfuzz {

inline void RunLuaChunk(lua_State* L, const std::uint8_t* data, std::size_t size, bool (*prepare)(lua_State*)) {
    struct Body {
        const std::uint8_t* data;
        std::size_t size;
        bool (*prepare)(lua_State*);
        static int Run(lua_State* s) {
            auto* self = static_cast<Body*>(lua_touserdata(s, 1));
            if (!self->prepare(s)) return 0;
            if (VLua::LoadText(s, reinterpret_cast<const char*>(self->data), self->size, "=fuzz") != 0) return 0;
            lua_call(s, 0, 0);
            return 0;
        }
        static int Collect(lua_State* s) {
            lua_gc(s, LUA_GCCOLLECT, 0);
            return 0;
        }
    };
    const int top = lua_gettop(L);
    Body body{data, size, prepare};
    VLua::ProtectedCall(L, &Body::Run, &body);
    if (lua_gettop(L) != top) std::abort();
    VLua::ProtectedCall(L, &Body::Collect, &body);
    if (lua_gettop(L) != top) std::abort();
}

}  // namespace qmfuzz
