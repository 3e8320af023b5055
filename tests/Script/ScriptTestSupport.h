#pragma once
// A script manager with the game's handler registered, and a runner of Lua
// snippets in its main state that reports "ok:<results>" or "error:<text>".
#include <lua.hpp>

#include <string>

#include "Engine/VScriptManager.h"
#include "Script/GameScriptManager.h"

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
