#pragma once
// The engine's Lua 5.1 states: a memory-limited allocator, the libraries a
// game script may use (base without file access, table, string, math, the
// clock functions of os), text-only chunk loading, an optional instruction
// budget per protected entry, and a panic handler that logs.
#include <cstddef>

struct lua_State;

namespace VLua {
inline constexpr std::size_t kDefaultMemoryLimit = 256u * 1024u * 1024u;

// A new state with the game libraries opened; null when the libraries could
// not be opened (logged).
lua_State* NewState(std::size_t memoryLimit = kDefaultMemoryLimit);
void CloseState(lua_State* L);

// Bytes the state holds now, and its ceiling (0: none). A ceiling below the
// current use makes every further allocation fail.
std::size_t GetMemoryUsed(lua_State* L);
void SetMemoryLimit(lua_State* L, std::size_t limit);

// Instructions a protected entry (a script call, a chunk run) may execute
// before it fails with "instruction limit reached"; 0 means no budget.
void SetInstructionLimit(lua_State* L, long limit);
// Starts a new budget; called at each entry from the program.
void ResetInstructionBudget(lua_State* L);

// Compiles a text chunk and leaves the function on the stack (0), or the
// error message (a Lua error code). Precompiled (binary) chunks are refused:
// their loader trusts its input.
int LoadText(lua_State* L, const char* data, std::size_t size, const char* chunkName);

// Runs `f(L, ud)` in protected mode with a fresh instruction budget. On
// failure the error message is stored in `error` (when given, up to
// `errorSize` bytes) and the Lua error code returned; the stack is as before.
int ProtectedCall(lua_State* L, int (*f)(lua_State*), void* ud, char* error = nullptr, std::size_t errorSize = 0);
}  // namespace VLua
