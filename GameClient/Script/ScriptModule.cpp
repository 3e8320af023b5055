/*
 * Builds a Lua module from static tables of classes, functions, variables and constants, and
 * answers member access, collection and concatenation for wrapped objects. The opening steps
 * depend on each other: types are linked, bases are then found by name, and only then does each
 * class get a metatable with its bases' members copied in. Two registry tables outlive the
 * opening: class metatables by name, and the extra fields scripts add to wrappers. The error
 * helpers at the end leave a text on the Lua stack and return -1, so that the caller raises it.
 */
#include "Script/ScriptModule.h"

#include <cstdio>
#include <cstring>

#include "Engine/VLuaState.h"
#include "GamePlugin/CDebugLog.h"
#include "Script/ScriptBinding.h"

namespace {

constexpr char kExtraFieldsKey[] = "qm.script.extra";

// ---- module read and write ----

int ModuleGet(lua_State* L) {
    // Lua comes here only for names the module table itself lacks, so functions and constants are
    // normally found without this call. A variable's getter runs on each read, without arguments;
    // an unknown name gives nil.
    if (!lua_getmetatable(L, 1)) return 0;
    lua_getfield(L, -1, ".get");
    if (lua_istable(L, -1)) {
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        if (lua_isfunction(L, -1)) {
            lua_call(L, 0, 1);
            return 1;
        }
    }
    lua_pushnil(L);
    return 1;
}

// A variable's write goes to its setter with the new value alone. Any other name becomes a plain
// entry of the module table.
int ModuleSet(lua_State* L) {
    lua_settop(L, 3);
    if (lua_getmetatable(L, 1)) {
        lua_getfield(L, -1, ".set");
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, 2);
            lua_rawget(L, -2);
            if (lua_isfunction(L, -1)) {
                lua_pushvalue(L, 3);
                lua_call(L, 1, 0);
                return 0;
            }
        }
    }
    if (lua_istable(L, 1)) {
        // Drops what the failed lookup left, so that key and value are on top again. The raw write
        // is needed because an ordinary one would call this handler again.
        lua_settop(L, 3);
        lua_rawset(L, 1);
    }
    return 0;
}

// ---- member read and write, collection ----

// Pushes the extra-field table of the userdata at index 1 (creating it when
// `create`); returns false (nothing pushed) when there is none.
bool PushExtraFields(lua_State* L, bool create) {
    lua_getfield(L, LUA_REGISTRYINDEX, kExtraFieldsKey);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    lua_pushvalue(L, 1);
    lua_rawget(L, -2);
    if (lua_istable(L, -1)) {
        // Removes the outer table from below the result, so the caller finds exactly one new value
        // on the stack.
        lua_remove(L, -2);
        return true;
    }
    lua_pop(L, 1);
    if (!create) {
        lua_pop(L, 1);
        return false;
    }
    lua_newtable(L);
    lua_pushvalue(L, 1);
    lua_pushvalue(L, -2);
    // From the top down the stack holds the new table, the userdata, the new table again and the
    // outer table, hence -4. The lower copy of the new table stays as the result.
    lua_rawset(L, -4);
    lua_remove(L, -2);
    return true;
}

// Looks `key` (index 2) up in the metatable's sub-table `part`; leaves the
// value on the stack.
void GetFromPart(lua_State* L, int metatable, const char* part) {
    lua_getfield(L, metatable, part);
    if (lua_istable(L, -1)) {
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        lua_remove(L, -2);
    } else {
        // A missing part yields nil, so callers can test and pop one value in every case.
        lua_pop(L, 1);
        lua_pushnil(L);
    }
}

// The full member read, in fixed order: attribute, method, "__getitem", extra field. An extra
// field named like a method is therefore stored but not seen, since the method is found first.
// With no extra fields at all nothing is returned, which Lua reads as nil.
int ClassGet(lua_State* L) {
    lua_settop(L, 2);
    if (!lua_isuserdata(L, 1) || !lua_getmetatable(L, 1)) return 0;
    const int mt = lua_gettop(L);
    GetFromPart(L, mt, ".get");
    if (lua_isfunction(L, -1)) {
        lua_pushvalue(L, 1);
        lua_call(L, 1, 1);
        return 1;
    }
    lua_pop(L, 1);
    GetFromPart(L, mt, ".fn");
    if (lua_isfunction(L, -1)) return 1;
    lua_pop(L, 1);
    lua_getfield(L, mt, "__getitem");
    if (lua_isfunction(L, -1)) {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 2);
        lua_call(L, 2, 1);
        return 1;
    }
    lua_pop(L, 1);
    if (!PushExtraFields(L, false)) return 0;
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    return 1;
}

// ClassGet of one class's metatable, with its ".get" and ".fn" tables and
// the metatable itself as upvalues 1 to 3: a method costs two raw lookups.
// Anything else (another metatable, no method of the name) takes ClassGet.
int ClassGetFast(lua_State* L) {
    lua_settop(L, 2);
    if (!lua_isuserdata(L, 1) || !lua_getmetatable(L, 1)) return 0;
    // The upvalue tables belong to one class, so they may be used only when the object has exactly
    // that metatable.
    const bool same = lua_rawequal(L, -1, lua_upvalueindex(3)) != 0;
    lua_pop(L, 1);
    if (!same) return ClassGet(L);
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (lua_isfunction(L, -1)) {
        lua_pushvalue(L, 1);
        lua_call(L, 1, 1);
        return 1;
    }
    lua_pop(L, 1);
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(2));
    if (lua_isfunction(L, -1)) return 1;
    lua_pop(L, 1);
    // The stack is back to object and key here, as ClassGet expects. It repeats the two lookups,
    // then goes on to "__getitem" and the extra fields.
    return ClassGet(L);
}

// Writes try the attribute setter, then "__setitem", and last the extra fields of this one
// wrapper. Setters receive object and value; "__setitem" receives the key as well.
int ClassSet(lua_State* L) {
    lua_settop(L, 3);
    if (!lua_isuserdata(L, 1) || !lua_getmetatable(L, 1)) return 0;
    const int mt = lua_gettop(L);
    GetFromPart(L, mt, ".set");
    if (lua_isfunction(L, -1)) {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 3);
        lua_call(L, 2, 0);
        return 0;
    }
    lua_pop(L, 1);
    lua_getfield(L, mt, "__setitem");
    if (lua_isfunction(L, -1)) {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 2);
        lua_pushvalue(L, 3);
        lua_call(L, 3, 0);
        return 0;
    }
    lua_pop(L, 1);
    // A nil key is dropped here because a raw write with it would raise an error. A nil value is
    // allowed and clears the field.
    if (lua_isnil(L, 2) || !PushExtraFields(L, true)) return 0;
    lua_pushvalue(L, 2);
    lua_pushvalue(L, 3);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    // A wrapper with extra fields reads them through the full member read.
    lua_getfield(L, mt, ".slow");
    // Only classes whose "__index" is the method table have ".slow"; for the others ClassGetFast
    // already falls back to the extra fields. The copy has no ".slow" entry of its own, so the
    // next new field on this wrapper finds nil and leaves the metatable as it is.
    if (lua_istable(L, -1))
        lua_setmetatable(L, 1);
    else
        lua_pop(L, 1);
    return 0;
}

int ClassGc(lua_State* L) {
    VScriptObjectRecord* rec = VScript::ToRecord(L, 1);
    // Only a wrapper that owns its object, and has not released it yet, goes further. A borrowed
    // object is left alone.
    if (!rec || !rec->IsOwned() || (rec->flags & VScriptObjectRecord::kReleased)) return 0;
    // A record with its own release function goes that way and does not reach the class
    // destructor.
    if (rec->release) {
        VScript::ReleaseRecord(rec);
        return 0;
    }
    const auto* cls = static_cast<const ScriptClass*>(rec->type->clientdata);
    // The flag is set before the destructor runs, so a second pass over the same record returns
    // early instead of destroying the object twice.
    rec->flags |= VScriptObjectRecord::kReleased;
    if (cls && cls->destructor && rec->address) cls->destructor(rec->address);
    return 0;
}

// Concatenation of a wrapped value with anything: both sides as text.
int ClassConcat(lua_State* L) {
    lua_settop(L, 2);
    for (int i = 1; i <= 2; ++i) {
        if (lua_isstring(L, i)) {
            lua_pushvalue(L, i);
        } else if (luaL_callmeta(L, i, "__tostring")) {
            // A "__tostring" that returns something other than text or a number would make
            // lua_concat fail, so the type name takes its place.
            if (!lua_isstring(L, -1)) {
                lua_pop(L, 1);
                lua_pushstring(L, VScript::TypeName(L, i));
            }
        } else {
            lua_pushstring(L, VScript::TypeName(L, i));
        }
    }
    // Each pass of the loop pushed exactly one text, left operand first, so the top two values are
    // already in order.
    lua_concat(L, 2);
    return 1;
}

// ---- global functions ----

int SwigType(lua_State* L) {
    lua_settop(L, 1);
    lua_pushstring(L, VScript::TypeName(L, 1));
    return 1;
}

// Two wrappers of one object are different userdata, so the object's address is compared. A
// userdata without a record counts by its own pointer.
const void* AddressOf(lua_State* L, int index) {
    if (const VScriptObjectRecord* rec = VScript::ToRecord(L, index)) return rec->address;
    return lua_touserdata(L, index);
}

int SwigEquals(lua_State* L) {
    // Returns no value, not false, when either argument is no userdata; a script's condition
    // treats both alike.
    if (!lua_isuserdata(L, 1) || !lua_isuserdata(L, 2)) return 0;
    lua_pushboolean(L, AddressOf(L, 1) == AddressOf(L, 2));
    return 1;
}

// ---- opening ----

void AddMembers(lua_State* L, int metatable, const ScriptClass* cls, int depth) {
    // Ends the recursion if the bases form a cycle or a very deep chain: the class itself is depth
    // 0, and levels 1 to 8 are still copied.
    if (depth > 8) return;
    // Bases go first so that the class's own rows, written afterwards under the same names,
    // replace theirs. Among several bases the later one wins. A base that was not found is null
    // and is skipped.
    for (const ScriptClass* base : cls->bases)
        if (base) AddMembers(L, metatable, base, depth + 1);
    for (std::size_t i = 0; i < cls->attributeCount; ++i) {
        const ScriptAttributeRow& a = cls->attributes[i];
        lua_getfield(L, metatable, ".get");
        lua_pushcfunction(L, a.get);
        lua_setfield(L, -2, a.name);
        lua_pop(L, 1);
        if (a.set) {
            lua_getfield(L, metatable, ".set");
            lua_pushcfunction(L, a.set);
            lua_setfield(L, -2, a.name);
            lua_pop(L, 1);
        }
    }
    for (std::size_t i = 0; i < cls->methodCount; ++i) {
        const ScriptMethodRow& m = cls->methods[i];
        lua_getfield(L, metatable, ".fn");
        lua_pushcfunction(L, m.function);
        lua_setfield(L, -2, m.name);
        lua_pop(L, 1);
        // Lua looks for events such as "__tostring" in the metatable itself, not in ".fn". As this
        // also runs for bases, a class inherits their events unless it has its own.
        if (std::strncmp(m.name, "__", 2) == 0) {
            lua_pushcfunction(L, m.function);
            lua_setfield(L, metatable, m.name);
        }
    }
}

bool IsEmptyTable(lua_State* L, int index) {
    if (!lua_istable(L, index)) return true;
    // The nil pushed here is the start key for lua_next and shifts relative positions, so the
    // index must be absolute; callers pass lua_gettop.
    lua_pushnil(L);
    if (lua_next(L, index) == 0) return true;
    lua_pop(L, 2);
    return false;
}

// No attribute and no "__getitem": a member read is a method or an extra
// field.
bool ReadsOnlyMethods(lua_State* L, int metatable) {
    lua_getfield(L, metatable, ".get");
    bool only = IsEmptyTable(L, lua_gettop(L));
    lua_pop(L, 1);
    lua_getfield(L, metatable, ".set");
    only = only && IsEmptyTable(L, lua_gettop(L));
    lua_pop(L, 1);
    lua_getfield(L, metatable, "__getitem");
    only = only && lua_isnil(L, -1);
    lua_pop(L, 1);
    return only;
}

void MakeClassMetatable(lua_State* L, const ScriptClass* cls) {
    lua_newtable(L);
    const int mt = lua_gettop(L);
    lua_pushstring(L, cls->name);
    lua_setfield(L, mt, ".type");
    for (const char* part : {".get", ".set", ".fn"}) {
        lua_newtable(L);
        lua_setfield(L, mt, part);
    }
    lua_pushcfunction(L, ClassSet);
    lua_setfield(L, mt, "__newindex");
    lua_pushcfunction(L, ClassGc);
    lua_setfield(L, mt, "__gc");
    lua_pushcfunction(L, ClassConcat);
    lua_setfield(L, mt, "__concat");
    // Comes after the default handlers, so a class row named "__concat" replaces ClassConcat, and
    // before the test below, which needs the finished tables.
    AddMembers(L, mt, cls, 0);
    if (ReadsOnlyMethods(L, mt)) {
        // The method table itself answers member reads, with no C call. A
        // wrapper that is given an extra field moves to ".slow", a copy of
        // this metatable with the full member read.
        lua_newtable(L);
        lua_pushnil(L);
        while (lua_next(L, mt) != 0) {
            // lua_next needs the key again for its next step, so the key is copied and the copy
            // goes below the value: key, key, value. The raw write uses up the upper two and
            // leaves one key.
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, -4);
        }
        lua_pushcfunction(L, ClassGet);
        lua_setfield(L, -2, "__index");
        lua_setfield(L, mt, ".slow");
        lua_getfield(L, mt, ".fn");
        lua_setfield(L, mt, "__index");
    } else {
        // The push order fixes the upvalue numbers that ClassGetFast reads: 1 is ".get", 2 is
        // ".fn" and 3 is the metatable.
        lua_getfield(L, mt, ".get");
        lua_getfield(L, mt, ".fn");
        lua_pushvalue(L, mt);
        lua_pushcclosure(L, ClassGetFast, 3);
        lua_setfield(L, mt, "__index");
    }
    // registry[metatables][name] = mt
    lua_getfield(L, LUA_REGISTRYINDEX, VScript::kMetatablesKey);
    lua_pushvalue(L, mt);
    lua_setfield(L, -2, cls->name);
    lua_pop(L, 2);
}

// Creates only what is missing, so opening a second module keeps the metatables and extra fields
// of the first.
void EnsureRegistryTables(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, VScript::kMetatablesKey);
    if (!lua_istable(L, -1)) {
        lua_newtable(L);
        lua_setfield(L, LUA_REGISTRYINDEX, VScript::kMetatablesKey);
    }
    lua_pop(L, 1);
    lua_getfield(L, LUA_REGISTRYINDEX, kExtraFieldsKey);
    if (!lua_istable(L, -1)) {
        // Keys are the userdata: a field goes with its wrapper.
        lua_newtable(L);
        lua_newtable(L);
        lua_pushstring(L, "k");
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
        lua_setfield(L, LUA_REGISTRYINDEX, kExtraFieldsKey);
    }
    lua_pop(L, 1);
}

// Carries the module reference through the protected call, which passes a single pointer. The
// struct lives in the caller's frame, so clearing the Lua stack in Run does not touch it.
struct OpenBody {
    const ScriptModuleDef* module;
    static int Run(lua_State* L) {
        auto* self = static_cast<OpenBody*>(lua_touserdata(L, 1));
        lua_settop(L, 0);
        OpenScriptModule(L, *self->module);
        return 0;
    }
};

}  // namespace

void OpenScriptModule(lua_State* L, const ScriptModuleDef& module) {
    const int top = lua_gettop(L);
    // 1. The globals table.
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    const int globals = lua_gettop(L);
    EnsureRegistryTables(L);
    // 2. Type records into the shared type list.
    for (std::size_t i = 0; i < module.classCount; ++i) {
        ScriptClass* cls = module.classes[i];
        VScriptTypeInfo* type = *cls->type;
        // The first class to claim a type record keeps it, so opening the module again does not
        // change the link.
        if (!type->clientdata) {
            type->clientdata = cls;
            type->className = cls->name;
        }
    }
    VScript::LinkModule(L, module.types);
    // 3. The global functions.
    lua_pushcfunction(L, SwigType);
    lua_setfield(L, globals, "swig_type");
    lua_pushcfunction(L, SwigEquals);
    lua_setfield(L, globals, "swig_equals");
    // 4. The module table and its metatable.
    lua_newtable(L);
    const int moduleTable = lua_gettop(L);
    lua_newtable(L);
    lua_pushcfunction(L, ModuleGet);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, ModuleSet);
    lua_setfield(L, -2, "__newindex");
    lua_newtable(L);
    lua_setfield(L, -2, ".get");
    lua_newtable(L);
    lua_setfield(L, -2, ".set");
    const int moduleMeta = lua_gettop(L);
    lua_pushvalue(L, moduleTable);
    lua_setfield(L, globals, module.name);
    // 5. Module functions, then the variables.
    for (std::size_t i = 0; i < module.functionCount; ++i) {
        lua_pushcfunction(L, module.functions[i].function);
        lua_setfield(L, moduleTable, module.functions[i].name);
    }
    for (std::size_t i = 0; i < module.variableCount; ++i) {
        const ScriptVariableRow& v = module.variables[i];
        lua_getfield(L, moduleMeta, ".get");
        lua_pushcfunction(L, v.get);
        lua_setfield(L, -2, v.name);
        lua_pop(L, 1);
        lua_getfield(L, moduleMeta, ".set");
        // A variable without a setter gets one that raises an error. Left empty, ModuleSet would
        // store the value as a plain entry that hides the getter from then on.
        lua_pushcfunction(L, v.set ? v.set : ScriptImmutableVariable);
        lua_setfield(L, -2, v.name);
        lua_pop(L, 1);
    }
    // 6. Bases by name.
    for (std::size_t i = 0; i < module.classCount; ++i) {
        ScriptClass* cls = module.classes[i];
        for (std::size_t b = 0; b < cls->baseCount && b < ScriptClass::kMaxBases; ++b) {
            // All bases of all classes are resolved before the first metatable is built, since
            // AddMembers copies through these pointers; the order of the classes in the module
            // therefore does not matter. A base found in an earlier opening is kept.
            if (cls->bases[b]) continue;
            const VScriptTypeInfo* t = VScript::FindType(cls->baseNames[b]);
            if (t && t->clientdata) cls->bases[b] = const_cast<ScriptClass*>(static_cast<const ScriptClass*>(t->clientdata));
        }
    }
    // 7. Constructors and class metatables.
    for (std::size_t i = 0; i < module.classCount; ++i) {
        const ScriptClass* cls = module.classes[i];
        if (cls->constructor) {
            lua_pushcfunction(L, cls->constructor);
            lua_setfield(L, moduleTable, cls->name);
        }
        MakeClassMetatable(L, cls);
    }
    // 8. Constants.
    for (std::size_t i = 0; i < module.constantCount; ++i) {
        lua_pushinteger(L, module.constants[i].value);
        lua_setfield(L, moduleTable, module.constants[i].name);
    }
    // The metatable goes on the module table last, so that the steps above
    // write into the table itself.
    lua_pushvalue(L, moduleMeta);
    lua_setmetatable(L, moduleTable);
    // 9. Pop the module table and the globals.
    lua_settop(L, top);
}

bool OpenScriptModuleProtected(lua_State* L, const ScriptModuleDef& module) {
    OpenBody body{&module};
    char error[256] = "";
    // Lua errors raised while opening end here: the text is logged and false is returned, instead
    // of the error reaching the caller.
    if (VLua::ProtectedCall(L, &OpenBody::Run, &body, error, sizeof(error)) != 0) {
        CDebugLog::ShowLog(3, kTextModuleOpenFailed, error);
        return false;
    }
    return true;
}

int ScriptImmutableVariable(lua_State* L) { return luaL_error(L, "%s", kTextImmutable); }

// ---- the convention's error helpers ----

namespace ScriptBind {

int PushError(lua_State* L, const char* text) {
    // Lua keeps its own copy of the text, so the helpers below may pass local buffers.
    lua_pushstring(L, text);
    return -1;
}

int FailCount(lua_State* L, const char* bareName, int minArgs, int maxArgs, int given) {
    char buf[256];
    std::snprintf(buf, sizeof(buf), kTextArgCount, bareName, minArgs, maxArgs, given);
    return PushError(L, buf);
}

int FailType(lua_State* L, const char* bareName, int position, const char* declared) {
    char buf[384];
    std::snprintf(buf, sizeof(buf), kTextArgType, bareName, position, declared, VScript::TypeName(L, position));
    return PushError(L, buf);
}

// Like FailType, but the expected type comes from its type record; without a display name it is
// shown as "void*".
int FailConvert(lua_State* L, const char* fullName, int position, VScriptTypeInfo* expected) {
    char buf[384];
    std::snprintf(buf, sizeof(buf), kTextArgType, fullName, position,
                  expected && expected->display ? expected->display : "void*", VScript::TypeName(L, position));
    return PushError(L, buf);
}

int FailConversionResult(lua_State* L, VScript::ConvertResult result, const char* fullName, int position,
                         VScriptTypeInfo* expected) {
    char buf[256];
    // A nil object and one that no longer exists have texts of their own; every other result is
    // reported as a wrong type.
    switch (result) {
        case VScript::ConvertResult::Null:
            std::snprintf(buf, sizeof(buf), kTextNilObject, fullName, position);
            return PushError(L, buf);
        case VScript::ConvertResult::Gone:
            std::snprintf(buf, sizeof(buf), kTextGoneObject, fullName, position);
            return PushError(L, buf);
        default: return FailConvert(L, fullName, position, expected);
    }
}

int FailNotNegative(lua_State* L) { return PushError(L, kTextNotNegative); }

int FailRange(lua_State* L, const char* fullName, int position, const char* declared) {
    char buf[256];
    std::snprintf(buf, sizeof(buf), kTextNumberRange, fullName, position, declared);
    return PushError(L, buf);
}

int FailOverload(lua_State* L, const char* fullName, const char* const* prototypes, int count) {
    luaL_Buffer b;
    char head[192];
    std::snprintf(head, sizeof(head), kTextOverload, fullName);
    luaL_buffinit(L, &b);
    luaL_addstring(&b, head);
    luaL_addstring(&b, kTextOverloadIntro);
    for (int i = 0; i < count; ++i) {
        luaL_addstring(&b, "    ");
        luaL_addstring(&b, prototypes[i]);
        luaL_addchar(&b, '\n');
    }
    // The buffer may keep pieces on the Lua stack while it grows, so nothing else is pushed until
    // this call joins them into one message.
    luaL_pushresult(&b);
    return -1;
}

// An absent argument is neither nil nor userdata to Lua, so it is refused; nil has to be passed
// explicitly.
bool IsUserdataOrNil(lua_State* L, int index) { return lua_isnil(L, index) || lua_isuserdata(L, index); }

bool CheckCount(lua_State* L, const char* bareName, int minArgs, int maxArgs) {
    const int n = lua_gettop(L);
    if (n >= minArgs && n <= maxArgs) return true;
    // The text stays on the stack and only false is returned, so the caller has to report the
    // failure itself.
    FailCount(L, bareName, minArgs, maxArgs, n);
    return false;
}

}  // namespace ScriptBind
