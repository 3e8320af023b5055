#pragma once
// A script manager with the game's handler registered, and a runner of Lua
// snippets in its main state that reports "ok:<results>" or "error:<text>".
#include <lua.hpp>

#include <deque>
#include <string>

#include "Engine/VScriptManager.h"
#include "Engine/VScriptTypes.h"
#include "Engine/VString.h"
#include "Script/GameScriptManager.h"
#include "Script/QuillmarchTypes.h"

namespace qmtest {

// Runs a chunk in the main state; results joined by ",", each as tostring
// gives it.
inline std::string RunLua(const std::string& code) {
    lua_State* s = VScriptResourceManager::GetInstance()->GetMasterState();
    const int top = lua_gettop(s);
    std::string out;
    if (luaL_loadbuffer(s, code.data(), code.size(), "snippet") != 0 || lua_pcall(s, 0, LUA_MULTRET, 0) != 0) {
        out = std::string("error:") + (lua_tostring(s, -1) ? lua_tostring(s, -1) : "?");
    } else {
        out = "ok:";
        for (int i = top + 1; i <= lua_gettop(s); ++i) {
            lua_getglobal(s, "tostring");
            lua_pushvalue(s, i);
            lua_call(s, 1, 1);
            if (i > top + 1) out += ",";
            out += lua_tostring(s, -1) ? lua_tostring(s, -1) : "?";
            lua_pop(s, 1);
        }
    }
    lua_settop(s, top);
    return out;
}

// Values scripts cannot make in the module but operations take: a "DWORD &"
// and an "int &" cell and a VString, each owned by Lua, set as a global.
inline void SetDwordCell(lua_State* L, const char* global, std::uint32_t value) {
    VScriptObjectRecord* rec = VScript::PushInlineValue(L, QuillmarchType(QmType::UnsignedLong), sizeof value, nullptr);
    *static_cast<std::uint32_t*>(rec->address) = value;
    lua_setglobal(L, global);
}
inline void SetIntCell(lua_State* L, const char* global, int value) {
    VScriptObjectRecord* rec = VScript::PushInlineValue(L, QuillmarchType(QmType::Int), sizeof value, nullptr);
    *static_cast<int*>(rec->address) = value;
    lua_setglobal(L, global);
}
// (The texts are kept for the whole run: a value of a type without class
// is never collected through a metatable.)
inline void SetVString(lua_State* L, const char* global, const char* text) {
    static std::deque<VString> texts;
    VScriptObjectRecord* rec = VScript::PushOwned(L, QuillmarchType(QmType::VString));
    rec->address = &texts.emplace_back(text);
    lua_setglobal(L, global);
}
// The value of a cell global.
inline double CellValue(lua_State* L, const char* global, bool isInt) {
    lua_getglobal(L, global);
    const VScriptObjectRecord* rec = VScript::ToRecord(L, -1);
    lua_pop(L, 1);
    if (!rec) return -1;
    return isInt ? *static_cast<const int*>(rec->address) : *static_cast<const std::uint32_t*>(rec->address);
}

class ScriptEnvironment {
public:
    ScriptEnvironment() {
        VScriptResourceManager::SetScriptingEnabled(true);
        VScriptResourceManager::InitScripting();
        GameScriptManager::GetInstance().RegisterCallbacks();
        VScriptResourceManager::GetInstance()->RaiseRegisterScriptFunctions();
    }
    ~ScriptEnvironment() {
        GameScriptManager::GetInstance().Release();
        VScriptResourceManager::DeInitScripting();
    }
    lua_State* L() const { return VScriptResourceManager::GetInstance()->GetMasterState(); }

    std::string Run(const std::string& code) const { return RunLua(code); }
};

}  // namespace qmtest
