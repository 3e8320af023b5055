#pragma once
// A script module's compiled-in description (class records, module
// functions, variables and constants) and its opening into a Lua state.
#include <cstddef>

struct lua_State;
struct VScriptTypeInfo;
struct VScriptModuleInfo;
using lua_CFunction = int (*)(lua_State*);

struct ScriptMethodRow {
    const char* name;
    lua_CFunction function;
};

struct ScriptAttributeRow {
    const char* name;
    lua_CFunction get;
    lua_CFunction set;  // null: read-only
};

struct ScriptClass {
    static constexpr int kMaxBases = 4;

    const char* name;         // as scripts see it
    VScriptTypeInfo** type;   // the module's slot of its type record
    lua_CFunction constructor;  // null: scripts cannot create one
    void (*destructor)(void*);  // runs on an owned object at collection; null: none
    const ScriptMethodRow* methods;
    std::size_t methodCount;
    const ScriptAttributeRow* attributes;
    std::size_t attributeCount;
    const char* const* baseNames;  // display names, such as "CMover *"
    std::size_t baseCount;
    // Resolved at the opening from the base names.
    ScriptClass* bases[kMaxBases] = {};
};

struct ScriptVariableRow {
    const char* name;
    lua_CFunction get;
    lua_CFunction set;
};

struct ScriptConstantRow {
    const char* name;
    int value;
};

struct ScriptModuleDef {
    const char* name;
    VScriptModuleInfo* types;
    ScriptClass* const* classes;  // in the order of the type list
    std::size_t classCount;
    const ScriptMethodRow* functions;
    std::size_t functionCount;
    const ScriptVariableRow* variables;
    std::size_t variableCount;
    const ScriptConstantRow* constants;
    std::size_t constantCount;
};

// Opens the module in its nine steps; raises Lua errors (lack of memory):
// call in protected mode. Leaves the stack as it was.
void OpenScriptModule(lua_State* L, const ScriptModuleDef& module);
// The same in protected mode: false (logged) when it failed.
bool OpenScriptModuleProtected(lua_State* L, const ScriptModuleDef& module);

// The setter of every module variable: raises "This variable is immutable".
int ScriptImmutableVariable(lua_State* L);
