// A monster AI script's set-up of any text: the chunk runs with the global
// "ai", a fresh AI of a monster with a target, under an instruction budget
// and a memory ceiling; the AI then runs five seconds of frames. No call
// order, index or operand may crash it or leave it half set up.
#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Engine/IVTimer.h"
#include "Engine/VLuaState.h"
#include "Engine/VScriptManager.h"
#include "Engine/Vision.h"
#include "GameObject/Monster/CAi.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "LuaChunkRun.h"
#include "Network/CPacketParser.h"
#include "Script/GameScriptManager.h"
#include "Script/QuillmarchTypes.h"

namespace {
class FuzzClock : public IVTimer {
public:
    void Init() override {}
    void Update() override {}
};

lua_State* State() {
    static lua_State* L = [] {
        CDebugLog::SetEcho(false);
        Vision::SetTimer(new FuzzClock);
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

CAi* g_ai = nullptr;

bool Prepare(lua_State* L) {
    VScript::PushObject(L, QuillmarchType(QmType::CAi), g_ai, false);
    lua_setglobal(L, "ai");
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    lua_State* L = State();
    static CObjectMng registry(CObjectMng::DetachedTag{});
    g_pObjectMng = &registry;
    static CMonster* monster = [] {
        auto* m = new CMonster;
        m->SetID(7);
        m->SetMaxHP(100);
        m->m_bAiActive = true;
        return m;
    }();
    monster->SetHP(50);
    monster->SetPosition(hkvVec3(0, 0, 0));
    monster->SetTargetID(7);  // itself: a target that exists in no registry map
    auto ai = std::make_unique<CAi>();
    ai->Initialize(monster);
    g_ai = ai.get();
    qmfuzz::RunLuaChunk(L, data, size, &Prepare);
    ai->RunInitialState();
    ai->Start(1);
    for (int i = 0; i < 50; ++i) ai->Update(0.1f);
    ai.reset();
    g_ai = nullptr;
    CPacketParser::GetInstance().GetPacketBuffer().Clear();
    return 0;
}
