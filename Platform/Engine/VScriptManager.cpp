/*
 * Runs Lua scripts for the engine in one master state, giving each script instance its own
 * environment table. The manager caches script texts as resources; a resource runs its text in a
 * new environment, and the instance keeps a registry reference to that table. Calls from C++ match
 * a format string against an argument array, run ScriptCallBody under a protected call, then write
 * the results to the caller's slots or leave them on the Lua stack. Objects enter Lua as proxies,
 * which handlers may supply in place of the engine's own. Instances must be disposed before the
 * master state closes.
 */
#include "Engine/VScriptManager.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Engine/VLiveObjects.h"
#include "Engine/VLuaState.h"
#include "Engine/VScriptTypes.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisFile.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"

VCallback IVScriptManager::OnRegisterScriptFunctions;
VCallback IVScriptManager::OnScriptProxyCreation;

namespace {

// The engine's log lines.
constexpr char kLogCallFailed[] = "Lua>> %s failed: %s";
constexpr char kLogFormatMismatch[] = "Lua>> %s: the arguments do not match the format \"%s\"";
constexpr char kLogScriptFailed[] = "Lua>> script %s failed: %s";
constexpr char kLogScriptUnreadable[] = "Lua>> script %s cannot be read";
constexpr char kLogNoState[] = "Lua>> the main Lua state could not be created";

// Checked after the file has been loaded; a larger script is treated like one that cannot be read.
constexpr std::size_t kMaxScriptBytes = 8u * 1024u * 1024u;
// An instance or static call whose format names more results is refused. A static call that
// returns more values than this loses those after the eighth.
constexpr int kMaxResults = 8;
// Registry slot that carries a static call's results out of the protected call. It is set to nil
// once they are moved, so the registry does not keep them alive.
constexpr char kResultsKey[] = "qm.script.results";

// ---- the engine's own script module: the types of its default proxies ----

std::uint64_t LiveEngineObject(const void* address) { return VLiveObjects::Token(address, VLiveObjects::TypedObject); }

// The object types share one liveness lookup, which asks VLiveObjects for the address's token as a
// typed object. The plain address type has none.
VScriptTypeInfo g_typeTypedObject{"_p_VTypedObject", "VTypedObject *", LiveEngineObject};
VScriptTypeInfo g_typeEngineObject{"_p_VisTypedEngineObject_cl", "VisTypedEngineObject_cl *", LiveEngineObject};
VScriptTypeInfo g_typeObject3D{"_p_VisObject3D_cl", "VisObject3D_cl *", LiveEngineObject};
VScriptTypeInfo g_typeBaseEntity{"_p_VisBaseEntity_cl", "VisBaseEntity_cl *", LiveEngineObject};
// Plain addresses handed to scripts ('v'): never dereferenced, only cast.
VScriptTypeInfo g_typePlainAddress{"_p_unsigned_long", "unsigned long *", nullptr};

VScriptTypeInfo* g_engineTypes[] = {&g_typeTypedObject, &g_typeEngineObject, &g_typeObject3D, &g_typeBaseEntity,
                                    &g_typePlainAddress};
// Indexes into g_engineTypes: the conversion table and the proxy pushes use them, so the array and
// this enum must keep the same order.
enum { kTypedObject, kEngineObject, kObject3D, kBaseEntity, kPlainAddress };
const VScriptModuleInfo::Conversion g_engineConversions[] = {
    {kTypedObject, kEngineObject, nullptr}, {kTypedObject, kObject3D, nullptr},  {kTypedObject, kBaseEntity, nullptr},
    {kEngineObject, kObject3D, nullptr},    {kEngineObject, kBaseEntity, nullptr}, {kObject3D, kBaseEntity, nullptr},
};
VScriptModuleInfo g_engineModule{"VisionEngine", g_engineTypes, static_cast<int>(std::size(g_engineTypes)),
                                 g_engineConversions, static_cast<int>(std::size(g_engineConversions))};

// Shaped as a Lua C function so that the constructor can run the linking under ProtectedCall and
// see a Lua error as a return code.
int LinkEngineModule(lua_State* L) {
    VScript::LinkModule(L, &g_engineModule);
    return 0;
}

// The engine's own proxy: the object as the most specific engine class it is.
void PushDefaultProxy(lua_State* L, VTypedObject* object) {
    // The most derived class is tested first, since an entity also passes the wider tests and
    // would end up with a less specific proxy. The casts pass the address that belongs to the
    // chosen type.
    if (object->IsOfType(V_RUNTIME_CLASS(VisBaseEntity_cl))) {
        VScript::PushObject(L, g_engineModule.types[kBaseEntity], static_cast<VisBaseEntity_cl*>(object), false);
    } else if (object->IsOfType(V_RUNTIME_CLASS(VisTypedEngineObject_cl))) {
        VScript::PushObject(L, g_engineModule.types[kEngineObject], static_cast<VisTypedEngineObject_cl*>(object),
                            false);
    } else {
        VScript::PushObject(L, g_engineModule.types[kTypedObject], object, false);
    }
}

// Set while proxy handlers run, so that LUA_PushObjectProxy called from a handler goes straight to
// the default proxy instead of raising the notice again.
bool g_inProxyCreation = false;

// ---- argument formats ----

// Checks the arguments against the format; counts the results.
// Static calls leave their results on the stack: `resultSlots` false means
// the arguments hold no result slots.
bool MatchFormat(const char* format, const VScriptArg* args, std::size_t count, int* resultCount,
                 bool resultSlots = true) {
    // Index of the next argument slot. For "is>i" an instance call needs three slots, Int, Text
    // and IntOut; a static call with that format needs only the first two.
    std::size_t a = 0;
    int results = 0;
    bool afterArrow = false;
    for (const char* f = format ? format : ""; *f; ++f) {
        if (*f == '>') {
            if (afterArrow) return false;
            afterArrow = true;
            continue;
        }
        // A star before the arrow uses up no argument; after the arrow it is refused for instance
        // calls.
        if (*f == '*' && !afterArrow) continue;
        // Static calls only count the letters after the arrow, without checking which letters they
        // are.
        if (afterArrow && !resultSlots) {
            ++results;
            continue;
        }
        if (a >= count) return false;
        const VScriptArg::Kind k = args[a++].kind;
        if (!afterArrow) {
            switch (*f) {
                case 'i':
                case 'b': if (k != VScriptArg::Int && k != VScriptArg::UInt) return false; break;
                case 's': if (k != VScriptArg::Text) return false; break;
                case 'o':
                // A null plain pointer also passes as an object, so a literal null can be handed
                // over; it is pushed as nil.
                case 'E': if (k != VScriptArg::Object && !(k == VScriptArg::Pointer && !args[a - 1].p)) return false; break;
                case 'v': if (k != VScriptArg::Pointer && k != VScriptArg::Object) return false; break;
                case 'T':
                    if (k != VScriptArg::Pointer && k != VScriptArg::Object) return false;
                    // Jumps to the closing semicolon, and the loop's increment then steps past it.
                    // Without the semicolon the format is refused, which lets PushArguments and
                    // ReadResults search for it without a check.
                    f = std::strchr(f, ';');
                    if (!f) return false;
                    break;
                default: return false;
            }
        } else {
            ++results;
            switch (*f) {
                case 'i':
                // The target pointer has to be non-null, because ReadResults writes through it
                // unchecked.
                case 'b': if (k != VScriptArg::IntOut || !args[a - 1].pi) return false; break;
                case 's': if (k != VScriptArg::TextOut || !args[a - 1].ps) return false; break;
                case 'v':
                case 'o':
                case 'E': if (k != VScriptArg::PointerOut || !args[a - 1].pp) return false; break;
                default: return false;
            }
        }
    }
    *resultCount = results;
    // Surplus arguments fail as well: each slot must be matched by a letter of the format.
    return a == count && results <= kMaxResults;
}

// Pushes the arguments (the format has been matched); returns their number.
int PushArguments(lua_State* L, const char* format, const VScriptArg* args) {
    int pushed = 0;
    std::size_t a = 0;
    for (const char* f = format ? format : ""; *f && *f != '>'; ++f) {
        if (*f == '*') continue;
        const VScriptArg& arg = args[a++];
        switch (*f) {
            case 'i':
                // Unsigned values go in as lua_Number and so do not pass through the signed
                // lua_Integer.
                if (arg.kind == VScriptArg::UInt)
                    lua_pushnumber(L, static_cast<lua_Number>(arg.u));
                else
                    lua_pushinteger(L, arg.i);
                break;
            case 'b': lua_pushboolean(L, arg.kind == VScriptArg::UInt ? arg.u != 0 : arg.i != 0); break;
            case 's':
                // A null text becomes nil in the script, not an empty string.
                if (arg.s) lua_pushstring(L, arg.s); else lua_pushnil(L);
                break;
            case 'o':
            // Only the Object kind carries an object. The null pointer that MatchFormat lets
            // through becomes null here and nil in Lua.
            case 'E': LUA_PushObjectProxy(L, const_cast<VTypedObject*>(arg.kind == VScriptArg::Object ? arg.o : nullptr)); break;
            case 'v':
                VScript::PushObject(L, g_engineModule.types[kPlainAddress], const_cast<void*>(arg.p), false);
                break;
            case 'T': {
                // "TModule:Class;": the class's pointer type "_p_Class".
                const char* end = std::strchr(f, ';');
                const char* colon = std::find(f + 1, end, ':');
                // "TGame:Hero;" yields "_p_Hero". With no colon, as in "THero;", find returns end
                // and the class starts right after the T, giving the same name.
                const char* cls = colon < end ? colon + 1 : f + 1;
                char name[128];
                // The class part is capped at 100 characters, so with the "_p_" prefix and the
                // terminator it fits the buffer.
                std::snprintf(name, sizeof(name), "_p_%.*s", static_cast<int>(std::min<std::ptrdiff_t>(end - cls, 100)), cls);
                VScriptTypeInfo* type = VScript::FindType(name);
                VScript::PushObject(L, type, const_cast<void*>(arg.p), false);
                f = end;
                break;
            }
            default: lua_pushnil(L); break;
        }
        ++pushed;
    }
    return pushed;
}

// Booleans give 1 or 0, and fractions are cut toward zero: 3.9 gives 3, -3.9 gives -3. Values that
// are not numeric or do not fit an int give 0; NaN does too, because the negated range test
// catches it.
int ToResultInt(lua_State* L, int index) {
    if (lua_isboolean(L, index)) return lua_toboolean(L, index) ? 1 : 0;
    if (!lua_isnumber(L, index)) return 0;
    const double d = std::trunc(lua_tonumber(L, index));
    if (!(d >= -2147483648.0 && d <= 2147483647.0)) return 0;
    return static_cast<int>(d);
}

// Returns what follows the arrow, "s" for "i>s", or an empty string when there is no arrow or no
// format, so callers can loop over it without a null check.
const char* ResultsPart(const char* format) {
    const char* arrow = format ? std::strchr(format, '>') : nullptr;
    return arrow ? arrow + 1 : "";
}

// Non-owning list that each instance enters in its constructor and leaves in its destructor. The
// manager uses it to reach instances that others still hold when the state closes.
struct LiveInstances {
    std::vector<IVScriptInstance*> list;
    bool useUniqueIDMap = false;
};
LiveInstances& Instances() {
    static LiveInstances s;
    return s;
}

}  // namespace

// ---- calls ----

struct ScriptCallBody {
    // In: the function is found either in an instance environment or as a
    // module function.
    IVScriptInstance* instance = nullptr;
    // Used only when instance is null: the static route looks up a global module table and a
    // function inside it.
    const char* moduleName = nullptr;
    const char* className = nullptr;
    const char* functionName = nullptr;
    const char* format = nullptr;
    const VScriptArg* args = nullptr;
    // Counted by MatchFormat. An instance call asks Lua for exactly this many results, while a
    // static call accepts whatever comes back.
    int resultCount = 0;
    // Out.
    bool missing = false;
    int staticResults = 0;

    // Body of the protected call for both routes. A Lua error inside it ends up as the return code
    // of ProtectedCall, so what the caller needs is stored in the struct rather than returned.
    static int Run(lua_State* L) {
        auto* self = static_cast<ScriptCallBody*>(lua_touserdata(L, 1));
        // Once self is fetched the stack is emptied, which makes the stack top after a static call
        // equal to the number of results.
        lua_settop(L, 0);
        lua_checkstack(L, 32 + kMaxResults);
        if (self->instance) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, self->instance->m_iEnvironmentRef);
            // A missing table or function is no Lua error: it sets the flag, and the caller
            // reports failure without a log line.
            if (!lua_istable(L, -1)) { self->missing = true; return 0; }
            lua_getfield(L, -1, self->functionName);  // the environment's own, or a global
            lua_remove(L, -2);
        } else {
            lua_getglobal(L, self->moduleName);
            if (!lua_istable(L, -1)) { self->missing = true; return 0; }
            // Static functions are stored under joined names: class "Hero" and function "Spawn"
            // are looked up as "Hero_Spawn" in the module table.
            lua_pushfstring(L, "%s_%s", self->className, self->functionName);
            lua_gettable(L, -2);
            lua_remove(L, -2);
        }
        if (!lua_isfunction(L, -1)) {
            self->missing = true;
            return 0;
        }
        const int nargs = PushArguments(L, self->format, self->args);
        // With a fixed count Lua pads missing results with nil and drops extra ones, so
        // ReadResults finds one stack slot for each result letter.
        const int nres = self->instance ? self->resultCount : LUA_MULTRET;
        lua_call(L, nargs, nres);
        if (self->instance) {
            ReadResults(L, self);
        } else {
            // Keep the results in the registry; the caller moves them onto its stack.
            const int n = std::min(lua_gettop(L), kMaxResults);
            // Cuts the results to the limit before they are copied, which keeps the table and the
            // later pushes within the reserved stack.
            lua_settop(L, n);
            lua_createtable(L, n, 0);
            for (int i = 1; i <= n; ++i) {
                lua_pushvalue(L, i);
                lua_rawseti(L, -2, i);
            }
            lua_setfield(L, LUA_REGISTRYINDEX, kResultsKey);
            self->staticResults = n;
        }
        return 0;
    }

    // Writes the results into the caller's slots. It walks the format twice, first to skip the
    // argument slots, then to pair each result letter with a stack index and an output slot.
    static void ReadResults(lua_State* L, ScriptCallBody* self) {
        // Stack index of the first result: with two results on top of a stack of height 2 this is
        // 1.
        const int first = lua_gettop(L) - self->resultCount + 1;
        // The result slots follow the argument slots in args.
        std::size_t a = 0;
        for (const char* f = self->format ? self->format : ""; *f && *f != '>'; ++f) {
            if (*f == '*') continue;
            // Skips the module and class name, whose letters would otherwise be counted as
            // arguments of their own.
            if (*f == 'T') f = std::strchr(f, ';');
            ++a;
        }
        int index = first;
        for (const char* f = ResultsPart(self->format); *f; ++f, ++index, ++a) {
            const VScriptArg& out = self->args[a];
            switch (*f) {
                case 'i':
                case 'b': *out.pi = ToResultInt(L, index); break;
                case 's':
                    // Lua also reports numbers as strings here, so a numeric result arrives as its
                    // text. Other types, nil included, give a null pointer.
                    if (lua_isstring(L, index)) {
                        std::size_t len = 0;
                        const char* s = lua_tolstring(L, index, &len);
                        // Copied into the instance because Lua may free its own string once the
                        // value has left the stack.
                        self->instance->m_sTextResult.assign(s, len);
                        *out.ps = self->instance->m_sTextResult.c_str();
                    } else {
                        *out.ps = nullptr;
                    }
                    break;
                default: {
                    void* address = nullptr;
                    VScript::ConvertPtr(L, index, nullptr, &address);
                    *out.pp = address;
                    break;
                }
            }
        }
    }
};

// ---- instances ----

IVScriptInstance::IVScriptInstance(lua_State* state, int environmentRef, const char* fileName)
    : m_pState(state), m_iEnvironmentRef(environmentRef), m_sFileName(fileName ? fileName : "") {
    Instances().list.push_back(this);
}

IVScriptInstance::~IVScriptInstance() {
    DisposeObject();
    std::erase(Instances().list, this);
}

// Gives the environment back to the registry and marks the instance as dead by clearing the state.
// A second call does nothing, so the manager can dispose an instance whose destructor runs later.
void IVScriptInstance::DisposeObject() {
    if (!m_pState) return;
    luaL_unref(m_pState, LUA_REGISTRYINDEX, m_iEnvironmentRef);
    m_pState = nullptr;
    m_iEnvironmentRef = LUA_NOREF;
}

// Returns false for a disposed instance, an empty name, a format mismatch, a Lua error or a
// missing function. Mismatches and errors are logged; the other cases are silent.
bool IVScriptInstance::CallFunctionArgs(const char* name, const char* format, const VScriptArg* args,
                                        std::size_t count) {
    if (!m_pState || !name || !*name) return false;
    ScriptCallBody body;
    if (!MatchFormat(format, args, count, &body.resultCount)) {
        CDebugLog::ShowLog(3, kLogFormatMismatch, name, format ? format : "");
        return false;
    }
    body.instance = this;
    body.functionName = name;
    body.format = format;
    body.args = args;
    // A script may replace the slot that holds this instance.
    VSmartPtr<IVScriptInstance> keep;
    // Taken only when someone already holds a reference. On an instance with a count of zero,
    // releasing this temporary reference would bring the count back to zero and delete the object.
    if (GetRefCount() > 0) keep = this;
    char error[512];  // written only when the call fails
    error[0] = '\0';
    const int rc = VLua::ProtectedCall(m_pState, &ScriptCallBody::Run, &body, error, sizeof(error));
    if (rc != 0) {
        CDebugLog::ShowLog(3, kLogCallFailed, name, error);
        return false;
    }
    return !body.missing;
}

namespace {
// Looks the name up without metamethods, so only functions the script defined itself are found. A
// call also reaches the state's globals, so it can succeed where this test says no.
struct HasFunctionBody {
    int envRef;
    const char* name;
    bool found = false;
    static int Run(lua_State* L) {
        auto* self = static_cast<HasFunctionBody*>(lua_touserdata(L, 1));
        lua_rawgeti(L, LUA_REGISTRYINDEX, self->envRef);
        if (lua_istable(L, -1)) {
            lua_pushstring(L, self->name);
            lua_rawget(L, -2);
            self->found = lua_isfunction(L, -1);
        }
        return 0;
    }
};
}  // namespace

bool IVScriptInstance::HasFunction(const char* name) const {
    if (!m_pState || !name || !*name) return false;
    HasFunctionBody body{m_iEnvironmentRef, name};
    return VLua::ProtectedCall(m_pState, &HasFunctionBody::Run, &body) == 0 && body.found;
}

// Finds nothing while the map is switched off. Otherwise it searches the live list and skips
// disposed instances.
IVScriptInstance* IVScriptInstance::FindByUniqueID(std::uint64_t id) {
    if (!Instances().useUniqueIDMap) return nullptr;
    for (IVScriptInstance* i : Instances().list)
        if (i->m_iUniqueID == id && !i->IsDisposed()) return i;
    return nullptr;
}

void IVScriptInstance::SetUseUniqueIDMap(bool on) { Instances().useUniqueIDMap = on; }
bool IVScriptInstance::GetUseUniqueIDMap() { return Instances().useUniqueIDMap; }

// ---- resources ----

namespace {
bool ReadScript(const char* fileName, std::string& text) {
    if (!VisFile_cl::LoadFile(fileName, text) || text.size() > kMaxScriptBytes) {
        text.clear();
        return false;
    }
    return true;
}

// Builds an environment and runs the script's top level in it under protection. envRef is set at
// the very end, so a script that fails to compile or run leaves it at LUA_NOREF.
struct CreateInstanceBody {
    const std::string* text;
    const char* fileName;
    int envRef = LUA_NOREF;
    static int Run(lua_State* L) {
        auto* self = static_cast<CreateInstanceBody*>(lua_touserdata(L, 1));
        // The environment: the script's own globals, reading through to the
        // state's globals.
        lua_newtable(L);
        // Metatable whose __index is the globals table. Reads of unknown names fall through to the
        // globals, while the script's own global assignments stay in its environment.
        lua_newtable(L);
        lua_pushvalue(L, LUA_GLOBALSINDEX);
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, -2);
        char chunkName[256];
        // The leading @ tells Lua that the chunk name is a file name, which is how it then appears
        // in error messages.
        std::snprintf(chunkName, sizeof(chunkName), "@%s", self->fileName);
        // A failed load leaves its message on top of the stack, and lua_error raises that value.
        if (VLua::LoadText(L, self->text->data(), self->text->size(), chunkName) != 0) lua_error(L);
        // The environment has to be set before the chunk runs, or its global definitions would
        // land in the shared globals.
        lua_pushvalue(L, -2);
        lua_setfenv(L, -2);
        lua_call(L, 0, 0);
        // After the call the environment is on top again; luaL_ref pops it and keeps it alive
        // under the returned number.
        self->envRef = luaL_ref(L, LUA_REGISTRYINDEX);
        return 0;
    }
};
}  // namespace

// The old text is kept when the file cannot be read. Existing instances keep running what they
// have already loaded; only instances created later use the new text.
bool VScriptResource::Reload() {
    std::string text;
    if (!ReadScript(m_sFileName.c_str(), text)) return false;
    m_sText = std::move(text);
    return true;
}

// Each call runs the stored text afresh, so instances of one script do not share their own
// globals. Returns null without a manager or a master state, and logs when the script itself
// fails.
IVScriptInstance* VScriptResource::CreateScriptInstance() {
    VScriptResourceManager* manager = VScriptResourceManager::GetInstance();
    lua_State* L = manager ? manager->GetMasterState() : nullptr;
    if (!L) return nullptr;
    CreateInstanceBody body{&m_sText, m_sFileName.c_str()};
    char error[512] = "";
    if (VLua::ProtectedCall(L, &CreateInstanceBody::Run, &body, error, sizeof(error)) != 0 || body.envRef == LUA_NOREF) {
        CDebugLog::ShowLog(3, kLogScriptFailed, m_sFileName.c_str(), error);
        return nullptr;
    }
    return new IVScriptInstance(L, body.envRef, m_sFileName.c_str());
}

// ---- the manager ----

namespace {
struct ManagerState {
    VScriptResourceManager* instance = nullptr;
    bool enabled = true;
};
ManagerState& Manager() {
    static ManagerState s;
    return s;
}
}  // namespace

// If the state cannot be created or the engine types cannot be linked, the manager still exists
// but with a null state, and creating instances then returns null.
VScriptResourceManager::VScriptResourceManager() : IVScriptManager("Scripts") {
    m_pMasterState = VLua::NewState();
    if (!m_pMasterState) {
        CDebugLog::ShowLog(4, kLogNoState);
    } else if (VLua::ProtectedCall(m_pMasterState, LinkEngineModule, nullptr) != 0) {
        VLua::CloseState(m_pMasterState);
        m_pMasterState = nullptr;
        CDebugLog::ShowLog(4, kLogNoState);
    }
    // Both events lead to OnHandleCallback, which raises the registration notice for script
    // functions.
    Vision::Callbacks().OnEngineInit.RegisterCallback(this);
    Vision::Callbacks().OnAfterSceneLoaded.RegisterCallback(this);
}

// The order matters: callbacks are withdrawn first, then scripts and resources are released, then
// remaining instances are disposed, and the state closes last because luaL_unref needs it open.
VScriptResourceManager::~VScriptResourceManager() {
    Vision::Callbacks().OnEngineInit.DeregisterCallback(this);
    Vision::Callbacks().OnAfterSceneLoaded.DeregisterCallback(this);
    SetGameScript(nullptr);
    SetSceneScript(nullptr);
    m_resources.clear();
    // Instances still held elsewhere lose their state with it.
    for (IVScriptInstance* i : Instances().list)
        if (i->GetLuaState() == m_pMasterState) i->DisposeObject();
    VLua::CloseState(m_pMasterState);
}

VScriptResourceManager* VScriptResourceManager::GetInstance() { return Manager().instance; }

void VScriptResourceManager::InitScripting() {
    // Does nothing when a manager already exists, so repeated calls keep the first one and its
    // state.
    if (Manager().instance || !Manager().enabled) return;
    Manager().instance = new VScriptResourceManager();
}

void VScriptResourceManager::DeInitScripting() {
    delete Manager().instance;
    Manager().instance = nullptr;
}

// Read only by InitScripting; switching it off does not stop a manager that is already running.
void VScriptResourceManager::SetScriptingEnabled(bool on) { Manager().enabled = on; }
bool VScriptResourceManager::IsScriptingEnabled() { return Manager().enabled; }

IVScriptInstance* VScriptResourceManager::CreateScriptInstanceFromFile(const char* fileName) {
    if (!fileName || !*fileName) return nullptr;
    VScriptResource* res = GetResourceByName(fileName);
    // The file is read only when no resource has this name yet, so later instances use the cached
    // text even if the file has changed.
    if (!res) res = LoadScriptFile(fileName);
    return res ? res->CreateScriptInstance() : nullptr;
}

VScriptResource* VScriptResourceManager::GetResourceByName(const char* fileName) const {
    if (!fileName) return nullptr;
    for (const auto& r : m_resources)
        if (r->GetFileName() == fileName) return r.GetPtr();
    return nullptr;
}

// Always reads the file again, unlike CreateScriptInstanceFromFile, which tries the cache first.
VScriptResource* VScriptResourceManager::LoadScriptFile(const char* fileName) {
    if (!fileName || !*fileName) return nullptr;
    std::string text;
    // Read before the cached resource is touched, so a failed read leaves the earlier one in
    // place.
    if (!ReadScript(fileName, text)) {
        CDebugLog::ShowLog(3, kLogScriptUnreadable, fileName);
        return nullptr;
    }
    // Keeps at most one resource per file name in the list, which makes the lookup by name
    // unambiguous. A replaced resource lives on while others still reference it.
    std::erase_if(m_resources, [&](const VSmartPtr<VScriptResource>& r) { return r->GetFileName() == fileName; });
    m_resources.emplace_back(new VScriptResource(fileName, std::move(text)));
    return m_resources.back().GetPtr();
}

int VScriptResourceManager::PurgeUnusedResources() {
    const std::size_t before = m_resources.size();
    // A count of 1 means that only this list holds the resource. Instances keep the file name and
    // not the resource, so a script with running instances can be purged too.
    std::erase_if(m_resources, [](const VSmartPtr<VScriptResource>& r) { return r->GetRefCount() == 1; });
    return static_cast<int>(before - m_resources.size());
}

// Runs again for each of the two events, so handlers have to cope with registering the same
// functions more than once.
void VScriptResourceManager::RaiseRegisterScriptFunctions() {
    IVisCallbackDataObject_cl data(&OnRegisterScriptFunctions);
    OnRegisterScriptFunctions.TriggerCallbacks(&data);
}

void VScriptResourceManager::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (data->m_pSender == &Vision::Callbacks().OnEngineInit ||
        data->m_pSender == &Vision::Callbacks().OnAfterSceneLoaded)
        RaiseRegisterScriptFunctions();
}

namespace Vision {
IVScriptManager* GetScriptManager() { return VScriptResourceManager::GetInstance(); }
}  // namespace Vision

// ---- static calls and proxies ----

int LUA_CallStaticFunctionArgs(lua_State* L, const char* moduleName, const char* className, const char* functionName,
                               const char* format, const VScriptArg* args, std::size_t count) {
    if (!L || !moduleName || !className || !functionName) return 0;
    ScriptCallBody body;
    // The last argument says that args holds no result slots: with "i>ii" one argument is expected
    // and the two results are only counted.
    if (!MatchFormat(format, args, count, &body.resultCount, false)) {
        CDebugLog::ShowLog(3, kLogFormatMismatch, functionName, format ? format : "");
        return 0;
    }
    // Results of a static call stay on the stack; result slots are not used.
    body.moduleName = moduleName;
    body.className = className;
    body.functionName = functionName;
    body.format = format;
    body.args = args;
    char error[512] = "";
    const int rc = VLua::ProtectedCall(L, &ScriptCallBody::Run, &body, error, sizeof(error));
    if (rc != 0) {
        CDebugLog::ShowLog(3, kLogCallFailed, functionName, error);
        return 0;
    }
    // Nothing has been pushed in these cases, so the returned 0 agrees with the stack.
    if (body.missing || body.staticResults == 0) return 0;
    // Move the kept results onto the stack (no allocation: the key is a
    // registry key, the stack was grown inside the protected call).
    lua_getfield(L, LUA_REGISTRYINDEX, kResultsKey);
    // The table sinks one place with every push, so -i keeps pointing at it: at -1 for the first
    // value, at -2 for the second.
    for (int i = 1; i <= body.staticResults; ++i) lua_rawgeti(L, -i, i);
    lua_pushnil(L);
    lua_setfield(L, LUA_REGISTRYINDEX, kResultsKey);  // existing key: no allocation
    // Takes the table out from below the results, leaving just the values the returned count
    // announces.
    lua_remove(L, -body.staticResults - 1);
    return body.staticResults;
}

// Pushes exactly one value: nil for null, otherwise a handler's proxy or the engine's default one.
void LUA_PushObjectProxy(lua_State* L, VTypedObject* object) {
    if (!object) {
        lua_pushnil(L);
        return;
    }
    if (!g_inProxyCreation) {
        // A handler that pushes the proxy itself sets the processed flag; a
        // push inside a handler gets the engine's own proxy.
        g_inProxyCreation = true;
        const int top = lua_gettop(L);
        VScriptProxyCreationData data(&IVScriptManager::OnScriptProxyCreation, object, L);
        IVScriptManager::OnScriptProxyCreation.TriggerCallbacks(&data);
        g_inProxyCreation = false;
        // Both conditions are needed: a handler that sets the flag without pushing anything would
        // leave the caller without a value.
        if (data.m_bProcessed && lua_gettop(L) > top) {
            if (lua_gettop(L) > top + 1) {
                // Keeps only the topmost value. With top at 3 and a handler leaving 6 entries,
                // entry 6 moves to slot 4 and the rest are dropped.
                lua_replace(L, top + 1);
                lua_settop(L, top + 1);
            }
            return;
        }
        // Drops whatever unprocessed handlers left behind, so that the default proxy lands
        // directly above the caller's stack.
        lua_settop(L, top);
    }
    PushDefaultProxy(L, object);
}
