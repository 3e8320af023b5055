// Arbitrary Lua chunks against the script module: each input is compiled as
// a text chunk and run in the main state (module opened, handler globals
// set) under an instruction budget and a memory ceiling. A monster and an NPC
// are the globals "monster" and "npc" for every input.
#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Engine/VLuaState.h"
#include "Engine/VScriptManager.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Npc/CNpc.h"
#include "GamePlugin/CDebugLog.h"
#include "Script/GameScriptManager.h"
#include "LuaChunkRun.h"

namespace {
lua_State* State() {
    static lua_State* L = [] {
        CDebugLog::SetEcho(false);
        VScriptResourceManager::InitScripting();
        GameScriptManager::GetInstance().RegisterCallbacks();
        VScriptResourceManager::GetInstance()->RaiseRegisterScriptFunctions();
        lua_State* s = VScriptResourceManager::GetInstance()->GetMasterState();
        VLua::SetInstructionLimit(s, 200000);
        VLua::SetMemoryLimit(s, VLua::GetMemoryUsed(s) + 32u * 1024u * 1024u);
        return s;
    }();
    return L;
}

CMonster& Monster() {
    static CMonster* monster = new CMonster;
    return *monster;
}
CNpc& Npc() {
    static CNpc* npc = new CNpc;
    return *npc;
}

// The two entities as each input finds them: no components, no parent, the
// globals set again.
void ResetEntities(lua_State* L) {
    for (VisObject3D_cl* o : {static_cast<VisObject3D_cl*>(&Monster()), static_cast<VisObject3D_cl*>(&Npc())}) {
        o->DetachFromParent();
        o->RemoveAllComponents();
    }
    LUA_PushObjectProxy(L, &Monster());
    lua_setglobal(L, "monster");
    LUA_PushObjectProxy(L, &Npc());
    lua_setglobal(L, "npc");
}

bool Prepare(lua_State* L) {
    ResetEntities(L);
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    qmfuzz::RunLuaChunk(State(), data, size, &Prepare);
    return 0;
}
