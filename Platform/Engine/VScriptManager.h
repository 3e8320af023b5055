#pragma once
// The engine's script services: the script manager (also the script
// resource manager) with its main Lua state, the registration and proxy
// callbacks, the game-script and scene-script slots, script resources loaded
// from files, script instances (each with its own environment) and the calls
// from the program into Lua by function name and argument format.
//
// Argument formats: before '>' one character per argument, after it one per
// result. 'i' int; 'b' a flag (int or bool); 's' text (null gives nil);
// 'o' and 'E' an engine object (VTypedObject*, through the proxy callback);
// 'v' a plain address; "TModule:Class;" a program object wrapped as that
// class of a script module; '*' takes no value and passes nothing. Results:
// 'i' and 'b' write an int (a boolean gives 1 or 0), 's' a text pointer that
// stays valid until the next call, 'v', 'o' and 'E' an address.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VRefCounter.h"
#include "Engine/VisResourceSystem.h"

struct lua_State;
class VTypedObject;

// One argument or result slot of a call into Lua.
struct VScriptArg {
    // UInt: an unsigned value for an "i" slot, pushed exactly (object IDs above 2^31).
    enum Kind : unsigned char { Int, Text, Object, Pointer, IntOut, TextOut, PointerOut, UInt };
    Kind kind;
    union {
        int i;
        unsigned u;
        const char* s;
        const VTypedObject* o;
        const void* p;
        int* pi;
        const char** ps;
        void** pp;
    };
    VScriptArg(int v) : kind(Int), i(v) {}
    VScriptArg(unsigned v) : kind(UInt), u(v) {}
    VScriptArg(bool v) : kind(Int), i(v ? 1 : 0) {}
    VScriptArg(const char* v) : kind(Text), s(v) {}
    VScriptArg(char* v) : kind(Text), s(v) {}
    VScriptArg(const VTypedObject* v) : kind(Object), o(v) {}
    VScriptArg(VTypedObject* v) : kind(Object), o(v) {}
    VScriptArg(std::nullptr_t) : kind(Pointer), p(nullptr) {}
    // Objects of engine classes pass as engine objects (their VTypedObject
    // part), anything else as a plain address.
    template <class T>
    VScriptArg(T* v) {
        if constexpr (std::is_convertible_v<T*, const VTypedObject*>) {
            kind = Object;
            o = v;
        } else {
            kind = Pointer;
            p = static_cast<const void*>(v);
        }
    }
    VScriptArg(int* out) : kind(IntOut), pi(out) {}
    VScriptArg(const char** out) : kind(TextOut), ps(out) {}
    VScriptArg(void** out) : kind(PointerOut), pp(out) {}
};

class IVScriptInstance;
class VScriptResource;

// Data of IVScriptManager::OnScriptProxyCreation.
class VScriptProxyCreationData : public IVisCallbackDataObject_cl {
public:
    VScriptProxyCreationData(VCallback* sender, VTypedObject* object, lua_State* state)
        : IVisCallbackDataObject_cl(sender), m_pInstance(object), m_pLuaState(state) {}
    VTypedObject* m_pInstance;
    lua_State* m_pLuaState;
    bool m_bProcessed = false;  // set by the handler that pushed the proxy itself
};

// A script instance: one run of a script in its own environment, whose
// functions the program calls by name.
class IVScriptInstance : public VRefCounter {
public:
    IVScriptInstance(lua_State* state, int environmentRef, const char* fileName);
    ~IVScriptInstance() override;

    // Calls the script's function `name` (format as above). True on success;
    // a missing function, a script error, a wrong format or a disposed
    // instance answer false (the error is logged once). The Lua stack is left
    // as it was.
    template <class... Args>
    bool CallFunction(const char* name, const char* format, Args... args) {
        const VScriptArg list[] = {VScriptArg(args)..., VScriptArg(0)};
        return CallFunctionArgs(name, format, list, sizeof...(Args));
    }
    bool CallFunction(const char* name) { return CallFunctionArgs(name, nullptr, nullptr, 0); }
    bool CallFunctionArgs(const char* name, const char* format, const VScriptArg* args, std::size_t count);
    // True when the script itself defines a function of that name.
    bool HasFunction(const char* name) const;

    void DisposeObject();
    bool IsDisposed() const { return m_pState == nullptr; }
    const std::string& GetFileName() const { return m_sFileName; }
    lua_State* GetLuaState() const { return m_pState; }

    void SetUniqueID(std::uint64_t id) { m_iUniqueID = id; }
    std::uint64_t GetUniqueID() const { return m_iUniqueID; }
    // The instance with this unique ID, when the unique-ID map is on.
    static IVScriptInstance* FindByUniqueID(std::uint64_t id);
    static void SetUseUniqueIDMap(bool on);
    static bool GetUseUniqueIDMap();

private:
    friend struct ScriptCallBody;
    lua_State* m_pState;
    int m_iEnvironmentRef;
    std::string m_sFileName;
    std::string m_sTextResult;  // backs 's' results until the next call
    std::uint64_t m_iUniqueID = 0;
};

// A script file loaded as a resource: its text, reloadable from the file.
class VScriptResource : public VRefCounter {
public:
    VScriptResource(const char* fileName, std::string text) : m_sFileName(fileName), m_sText(std::move(text)) {}
    const std::string& GetFileName() const { return m_sFileName; }
    const std::string& GetText() const { return m_sText; }
    // Reads the file again; false (text kept) when it cannot be read.
    bool Reload();
    // A new instance running this script in the main state; null when the
    // script does not compile or its main chunk fails (logged).
    IVScriptInstance* CreateScriptInstance();

private:
    std::string m_sFileName;
    std::string m_sText;
};

class IVScriptManager : public VisResourceManager_cl {
public:
    static VCallback OnRegisterScriptFunctions;
    static VCallback OnScriptProxyCreation;

    using VisResourceManager_cl::VisResourceManager_cl;

    virtual lua_State* GetMasterState() = 0;
    void SetGameScript(IVScriptInstance* instance) { m_spGameScript = instance; }
    IVScriptInstance* GetGameScript() const { return m_spGameScript.GetPtr(); }
    void SetSceneScript(IVScriptInstance* instance) { m_spSceneScript = instance; }
    IVScriptInstance* GetSceneScript() const { return m_spSceneScript.GetPtr(); }
    // A new instance straight from a script file (null when it cannot be
    // read or run).
    virtual IVScriptInstance* CreateScriptInstanceFromFile(const char* fileName) = 0;

private:
    VSmartPtr<IVScriptInstance> m_spGameScript;
    VSmartPtr<IVScriptInstance> m_spSceneScript;
};

class VScriptResourceManager : public IVScriptManager, public IVisCallbackHandler_cl {
public:
    VScriptResourceManager();
    ~VScriptResourceManager() override;

    // The engine's script manager (null while scripting is off or the script
    // plug-in is not initialised).
    static VScriptResourceManager* GetInstance();
    // The script plug-in's start and end: builds and destroys the manager
    // (nothing while scripting is switched off).
    static void InitScripting();
    static void DeInitScripting();
    // Switch: with scripting off, no script manager exists.
    static void SetScriptingEnabled(bool on);
    static bool IsScriptingEnabled();

    lua_State* GetMasterState() override { return m_pMasterState; }
    IVScriptInstance* CreateScriptInstanceFromFile(const char* fileName) override;

    VScriptResource* GetResourceByName(const char* fileName) const;
    // Loads a script file as a new resource (replacing a loaded one of that
    // name); null when the file cannot be read.
    VScriptResource* LoadScriptFile(const char* fileName);
    int PurgeUnusedResources() override;

    // Raises OnRegisterScriptFunctions for the main state (the engine does so
    // at engine start and after each world load).
    void RaiseRegisterScriptFunctions();
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

private:
    lua_State* m_pMasterState = nullptr;
    std::vector<VSmartPtr<VScriptResource>> m_resources;
};

namespace Vision {
IVScriptManager* GetScriptManager();
}

// Calls the module function `className_functionName` of the script module
// `moduleName` in the given state and leaves its results on the stack;
// returns how many (0 when the call failed; the failure is logged).
int LUA_CallStaticFunctionArgs(lua_State* L, const char* moduleName, const char* className, const char* functionName,
                               const char* format, const VScriptArg* args, std::size_t count);
template <class... Args>
int LUA_CallStaticFunction(lua_State* L, const char* moduleName, const char* className, const char* functionName,
                           const char* format, Args... args) {
    const VScriptArg list[] = {VScriptArg(args)..., VScriptArg(0)};
    return LUA_CallStaticFunctionArgs(L, moduleName, className, functionName, format, list, sizeof...(Args));
}

// Pushes the script proxy of an engine object: the one a handler of
// OnScriptProxyCreation pushes, else the engine's own proxy (nil for null).
// Raises Lua errors only for lack of memory: call in protected mode.
void LUA_PushObjectProxy(lua_State* L, VTypedObject* object);
