/*
 * Builds Lua 5.1 states whose memory and instruction use can be capped, and runs C functions in
 * them under protection. A StateInfo travels as the allocator's user pointer, so InfoOf can find
 * it again from the lua_State. NewState opens the libraries while the ceiling is still 0, then
 * makes the reusable call entry, then sets the ceiling. ProtectedCall refills the budget that
 * CountHook drains. When Lua refuses the custom allocator there is no StateInfo, and the limit
 * functions do nothing.
 */
#include "Engine/VLuaState.h"

#include <lua.hpp>

#include <cstdlib>
#include <cstring>
#include <new>

#include "GamePlugin/CDebugLog.h"

namespace {

struct StateInfo {
    std::size_t used = 0;
    std::size_t limit = 0;
    long instructionLimit = 0;
    long instructionsLeft = 0;
    // The registry slot of ProtectedEntry, made once per state: a protected
    // call through it allocates nothing, where lua_cpcall makes a new C
    // closure (garbage to collect) on every call.
    int entryRef = LUA_NOREF;
};

// What a protected call runs: f with ud as its only argument.
struct ProtectedBody {
    int (*f)(lua_State*);
    void* ud;
};

// Slot 1 arrives holding the ProtectedBody and is overwritten with ud, so f sees the same stack as
// under lua_cpcall. The body lives in ProtectedCall's frame, which outlasts this call, so it can
// still be read after the replace.
int ProtectedEntry(lua_State* L) {
    const auto* body = static_cast<const ProtectedBody*>(lua_touserdata(L, 1));
    lua_pushlightuserdata(L, body->ud);
    lua_replace(L, 1);
    return body->f(L);
}

int MakeProtectedEntry(lua_State* L) {
    auto* info = static_cast<StateInfo*>(lua_touserdata(L, 1));
    lua_pushcfunction(L, ProtectedEntry);
    info->entryRef = luaL_ref(L, LUA_REGISTRYINDEX);
    return 0;
}

constexpr int kHookEvery = 1000;

// Lua's realloc-style hook: a new size of 0 frees, and a null return means failure with the old
// block untouched. The used count changes only when the block did, so it stays the sum of the live
// block sizes.
void* Allocate(void* ud, void* ptr, std::size_t oldSize, std::size_t newSize) {
    auto* info = static_cast<StateInfo*>(ud);
    if (newSize == 0) {
        std::free(ptr);
        info->used -= oldSize;
        return nullptr;
    }
    // The ceiling does not apply to shrinking, which Lua relies on to succeed. With used 900 and
    // limit 1000, growing a block from 50 to 200 would give 1050 and is turned down.
    if (newSize > oldSize && info->limit != 0 && (info->used - oldSize + newSize > info->limit)) return nullptr;
    void* p = std::realloc(ptr, newSize);
    if (p) info->used = info->used - oldSize + newSize;
    return p;
}

// The comparison with Allocate proves that ud is a StateInfo; a state from luaL_newstate has
// another allocator and gives null.
StateInfo* InfoOf(lua_State* L) {
    void* ud = nullptr;
    lua_Alloc f = lua_getallocf(L, &ud);
    return f == Allocate ? static_cast<StateInfo*>(ud) : nullptr;
}

// Lua 5.1 ends the process once a panic handler returns, so this log line is the last trace of the
// error.
int Panic(lua_State* L) {
    const char* msg = lua_isstring(L, -1) ? lua_tostring(L, -1) : "(no message)";
    CDebugLog::ShowLog(4, "Lua>> unprotected error: %s", msg);
    return 0;
}

void CountHook(lua_State* L, lua_Debug*) {
    StateInfo* info = InfoOf(L);
    if (!info || info->instructionLimit <= 0) return;
    // The hook fires once per 1000 instructions, so the limit is coarse: a budget of 2500 goes
    // 1500, 500, -500 and fails at about 3000.
    info->instructionsLeft -= kHookEvery;
    if (info->instructionsLeft < 0) {
        info->instructionsLeft = kHookEvery;  // room for the error handling
        luaL_error(L, "instruction limit reached");
    }
}

// Base-library functions a script may not reach: file access and chunk
// loading that would bypass the text-only check.
constexpr const char* kRemovedBase[] = {"dofile", "loadfile", "load", "loadstring", "module", "require"};
constexpr const char* kKeptOs[] = {"clock", "time", "date", "difftime"};

// loadstring(text [, name]) for scripts: text chunks only.
int SafeLoadString(lua_State* L) {
    std::size_t len = 0;
    const char* s = luaL_checklstring(L, 1, &len);
    const char* name = luaL_optstring(L, 2, s);
    if (VLua::LoadText(L, s, len, name) == 0) return 1;
    // Failure follows Lua's convention: nil goes under the message that LoadText left, giving nil,
    // message.
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

// print(...) for scripts: one debug-log line.
int LogPrint(lua_State* L) {
    const int n = lua_gettop(L);
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    for (int i = 1; i <= n; ++i) {
        lua_getglobal(L, "tostring");
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        const char* s = lua_tostring(L, -1);
        if (!s) return luaL_error(L, "'tostring' must return a string to 'print'");
        if (i > 1) luaL_addchar(&b, '\t');
        luaL_addvalue(&b);
    }
    luaL_pushresult(&b);
    CDebugLog::ShowLog(1, "Lua>> %s", lua_tostring(L, -1));
    return 0;
}

int OpenLibraries(lua_State* L) {
    const lua_CFunction openers[] = {luaopen_base, luaopen_table, luaopen_string, luaopen_math, luaopen_os};
    for (lua_CFunction open : openers) {
        lua_pushcfunction(L, open);
        lua_call(L, 0, 0);
    }
    // The names are cleared before the checked loadstring is installed, since the list includes
    // loadstring too.
    for (const char* name : kRemovedBase) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    lua_pushcfunction(L, SafeLoadString);
    lua_setglobal(L, "loadstring");
    lua_pushcfunction(L, LogPrint);
    lua_setglobal(L, "print");
    // os: the clocks only.
    lua_getglobal(L, "os");
    // A new table replaces os, so a function that is not listed is left out. In the loop -2 is the
    // old table for the read and, once the value is pushed, the new one for the write.
    lua_newtable(L);
    for (const char* name : kKeptOs) {
        lua_getfield(L, -2, name);
        lua_setfield(L, -2, name);
    }
    lua_setglobal(L, "os");
    lua_pop(L, 1);
    // string.dump makes binary chunks, which nothing here loads.
    lua_getglobal(L, "string");
    lua_pushnil(L);
    lua_setfield(L, -2, "dump");
    lua_pop(L, 1);
    return 0;
}

}  // namespace

namespace VLua {

lua_State* NewState(std::size_t memoryLimit) {
    auto* info = new (std::nothrow) StateInfo;
    if (!info) return nullptr;
    lua_State* L = lua_newstate(Allocate, info);
    if (!L) {
        // A Lua whose 64-bit build refuses custom allocators: no memory ceiling.
        delete info;
        info = nullptr;
        L = luaL_newstate();
        if (!L) return nullptr;
    }
    lua_atpanic(L, Panic);
    // The entry is not made yet, so this call goes through lua_cpcall; an error while opening
    // comes back as a code instead of reaching Panic.
    if (ProtectedCall(L, OpenLibraries, nullptr) != 0) {
        CDebugLog::ShowLog(4, "Lua>> the script libraries could not be opened");
        CloseState(L);
        return nullptr;
    }
    if (info) {
        // Without the entry (no memory for it) protected calls take lua_cpcall.
        (void)ProtectedCall(L, MakeProtectedEntry, info);
        info->limit = memoryLimit;
    }
    return L;
}

void CloseState(lua_State* L) {
    if (!L) return;
    // The info is fetched while the state still exists and deleted after lua_close, because
    // closing frees its blocks through Allocate.
    StateInfo* info = InfoOf(L);
    lua_close(L);
    delete info;
}

std::size_t GetMemoryUsed(lua_State* L) {
    StateInfo* info = InfoOf(L);
    return info ? info->used : static_cast<std::size_t>(lua_gc(L, LUA_GCCOUNT, 0)) * 1024u;
}

void SetMemoryLimit(lua_State* L, std::size_t limit) {
    if (StateInfo* info = InfoOf(L)) info->limit = limit;
}

void SetInstructionLimit(lua_State* L, long limit) {
    StateInfo* info = InfoOf(L);
    if (!info) return;
    info->instructionLimit = limit > 0 ? limit : 0;
    info->instructionsLeft = info->instructionLimit;
    if (info->instructionLimit > 0)
        lua_sethook(L, CountHook, LUA_MASKCOUNT, kHookEvery);
    else
        lua_sethook(L, nullptr, 0, 0);
}

void ResetInstructionBudget(lua_State* L) {
    if (StateInfo* info = InfoOf(L)) info->instructionsLeft = info->instructionLimit;
}

int LoadText(lua_State* L, const char* data, std::size_t size, const char* chunkName) {
    // Binary chunks start with the signature's first byte, the escape character, so one byte
    // decides. An empty text skips the test and compiles to a function that does nothing.
    if (size > 0 && data[0] == LUA_SIGNATURE[0]) {
        lua_pushfstring(L, "%s: precompiled chunks are not loaded", chunkName ? chunkName : "?");
        return LUA_ERRSYNTAX;
    }
    return luaL_loadbuffer(L, data, size, chunkName ? chunkName : "?");
}

int ProtectedCall(lua_State* L, int (*f)(lua_State*), void* ud, char* error, std::size_t errorSize) {
    const int top = lua_gettop(L);
    StateInfo* info = InfoOf(L);
    if (info) info->instructionsLeft = info->instructionLimit;
    int rc;
    if (info && info->entryRef != LUA_NOREF && lua_checkstack(L, 2)) {
        ProtectedBody body{f, ud};
        lua_rawgeti(L, LUA_REGISTRYINDEX, info->entryRef);
        lua_pushlightuserdata(L, &body);
        rc = lua_pcall(L, 1, 0, 0);
    } else {
        rc = lua_cpcall(L, f, ud);
    }
    if (rc != 0) {
        if (error && errorSize > 0) {
            // The message may point into a Lua string on the stack, so it is copied before
            // lua_settop drops that string.
            const char* msg = lua_isstring(L, -1) ? lua_tostring(L, -1) : "(error object is not a string)";
            if (rc == LUA_ERRMEM) msg = "not enough memory";
            std::strncpy(error, msg, errorSize - 1);
            error[errorSize - 1] = '\0';
        }
    }
    lua_settop(L, top);
    return rc;
}

}  // namespace VLua
