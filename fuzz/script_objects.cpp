// Arbitrary Lua chunks against the script classes of the helper, the game
// objects, the registry, the cutscene player, the party, the windows and the
// quest manager: each input runs in the main state under an instruction
// budget and a memory ceiling with the globals "h" (the helper), "om" (the
// registry), "mesh" (a static mesh of three submeshes), "monster", "npc",
// "player" and "me" (a local-player object of the script's own), "cine" (a
// cutscene player), "party" (the party, one member), "quest" (the quest
// manager), "InGamePanel" (an in-game panel with its windows), the "DWORD &"
// cell "episode", the "int &" cells "width" and "height" and the VString
// "notice". What an input spawned, created or timed is gone before the next.
#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Engine/VLuaState.h"
#include "Engine/VScriptManager.h"
#include "Engine/VisGame.h"
#include "Engine/VisStaticMeshInstance.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Camera/CutSceneManager_cl.h"
#include "Engine/VString.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CParty.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "Script/GameScriptManager.h"
#include "Script/QuillmarchTypes.h"
#include "Script/ScriptHookJournal.h"
#include "LuaChunkRun.h"

namespace {
lua_State* State() {
    static lua_State* L = [] {
        CDebugLog::SetEcho(false);
        g_pObjectMng = new CObjectMng();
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
template <class T>
T& Object() {
    static T* object = new T;
    return *object;
}
CMyPlayer& Me() {
    static auto* me = new CMyPlayer(CMyPlayer::ScriptMade{});
    return *me;
}
VisStaticMeshInstance_cl& Mesh() {
    static auto* mesh = new VisStaticMeshInstance_cl("fuzz", 3);
    return *mesh;
}

CutSceneManager_cl& Cine() {
    static auto* cine = new CutSceneManager_cl;
    return *cine;
}
InGamePanel_cl& Panel() {
    static InGamePanel_cl* panel = [] {
        auto* p = new InGamePanel_cl("GUI\\GameContainer.gfx");
        p->AddRef();
        p->Create();
        return p;
    }();
    return *panel;
}
VString& Notice() {
    static auto* text = new VString("notice");
    return *text;
}
void SetCell(lua_State* L, const char* name, QmType type) {
    VScriptObjectRecord* rec = VScript::PushInlineValue(L, QuillmarchType(type), sizeof(std::uint32_t), nullptr);
    *static_cast<std::uint32_t*>(rec->address) = 0;
    lua_setglobal(L, name);
}

bool Prepare(lua_State* L) {
    if (CParty::GetInstance().GetMemberList().empty()) {
        SPartyInfo member;
        member.dwMemberID = 5;
        CParty::GetInstance().SetMemberList({member});
    }
    VScript::PushObject(L, QuillmarchType(QmType::CutSceneManager_cl), &Cine(), false);
    lua_setglobal(L, "cine");
    VScript::PushObject(L, QuillmarchType(QmType::InGamePanel_cl), &Panel(), false);
    lua_setglobal(L, "InGamePanel");
    VScriptObjectRecord* notice = VScript::PushOwned(L, QuillmarchType(QmType::VString));
    notice->address = &Notice();
    lua_setglobal(L, "notice");
    SetCell(L, "episode", QmType::UnsignedLong);
    SetCell(L, "width", QmType::Int);
    SetCell(L, "height", QmType::Int);
    LUA_PushObjectProxy(L, &Monster());
    lua_setglobal(L, "monster");
    LUA_PushObjectProxy(L, &Object<CNpc>());
    lua_setglobal(L, "npc");
    LUA_PushObjectProxy(L, &Object<CPlayer>());
    lua_setglobal(L, "player");
    LUA_PushObjectProxy(L, &Me());
    lua_setglobal(L, "me");
    VScript::PushObject(L, QuillmarchType(QmType::VisStaticMeshInstance_cl), &Mesh(), false);
    lua_setglobal(L, "mesh");
    return luaL_dostring(L, "h = Quillmarch.GetHelper() om = Quillmarch.ObjectManager() party = PartyHandler "
                            "quest = QuestHandler") == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    qmfuzz::RunLuaChunk(State(), data, size, &Prepare);
    // Nothing of this input is left for the next.
    g_pObjectMng->DeleteAll();
    VisGame_cl::RemoveAllEntities();
    Panel().ClearAllTimers();
    ScriptHookJournal::Clear();
    return 0;
}
