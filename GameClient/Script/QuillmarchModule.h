#pragma once
// The script module "Quillmarch": every class, function, variable and
// constant the game's scripts reach.
#include <cstddef>

struct lua_State;
struct ScriptModuleDef;
struct ScriptConstantRow;

// Opens the module into the state (protected: false when it failed, logged);
// the stack is left as it was. Returns 1 like a Lua module opener.
extern "C" int luaopen_Quillmarch(lua_State* L);

const ScriptModuleDef& QuillmarchModuleDef();

extern const ScriptConstantRow kQuillmarchConstants[];
extern const std::size_t kQuillmarchConstantCount;
