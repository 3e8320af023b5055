// One frame of script work on game objects: 500 monsters with ten binding
// calls each from Lua, beside the same number of calls of a bare Lua C
// function; and one pass of 1,000 in-game panel timers. Target: each frame
// under 0.5 ms; a binding call at most 3 times a bare C function.
//
// Budgets (scripts/bench.sh checks them):
// budget: BM_MonsterBindingCallsPerFrame cpu_us < 500 us
// budget: BM_TimerPass1000 cpu_us < 500 us
// budget: BM_MonsterBindingCallsPerFrame cpu_us / BM_BareLuaCFunctionPerFrame cpu_us <= 3 times a bare C function
#include <benchmark/benchmark.h>
#include <lua.hpp>

#include "Engine/VScriptManager.h"
#include "Engine/VisGame.h"
#include "GameObject/Monster/CMonster.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Script/GameScriptManager.h"
#include "System/LoadTimeObjects.h"
#include "UI/InGame/InGameTimerList.h"

namespace {

constexpr int kMonsters = 500;
constexpr int kCallsPerMonster = 10;

int BareFunction(lua_State* L) {
    lua_pushnumber(L, lua_tonumber(L, 1) + 1);
    return 1;
}

struct Fixture {
    lua_State* L = nullptr;
    Fixture() {
        CDebugLog::SetEcho(false);
        RunLoadTimeList();
        RegisterGamePluginTypes();
        VScriptResourceManager::InitScripting();
        GameScriptManager::GetInstance().RegisterCallbacks();
        VScriptResourceManager::GetInstance()->RaiseRegisterScriptFunctions();
        L = VScriptResourceManager::GetInstance()->GetMasterState();
        lua_register(L, "Bare", BareFunction);
        lua_newtable(L);
        for (int i = 1; i <= kMonsters; ++i) {
            auto* monster = static_cast<CMonster*>(VisGame_cl::CreateEntity("CMonster", hkvVec3()));
            monster->SetID(static_cast<std::uint32_t>(i));
            LUA_PushObjectProxy(L, monster);
            lua_rawseti(L, -2, i);
        }
        lua_setglobal(L, "monsters");
        luaL_dostring(L,
                      "function Frame()\n"
                      "  local s = 0\n"
                      "  for i = 1, #monsters do\n"
                      "    local m = monsters[i]\n"
                      "    s = s + m:GetID() + m:GetStatus() + m:IsStatus(1) + m:GetSector() + m:GetLevel()\n"
                      "      + m:IsMoving() + m:GetObjectIndex() + m:GetMoveSpeed() + m:IsFlying() + m:GetHitID()\n"
                      "  end\n"
                      "  return s\n"
                      "end\n"
                      "function BareFrame()\n"
                      "  local s = 0\n"
                      "  for i = 1, #monsters do\n"
                      "    local m = monsters[i]\n"
                      "    s = s + Bare(1) + Bare(2) + Bare(3) + Bare(4) + Bare(5)\n"
                      "      + Bare(6) + Bare(7) + Bare(8) + Bare(9) + Bare(10)\n"
                      "  end\n"
                      "  return s\n"
                      "end\n");
    }
};
Fixture& Get() {
    static Fixture f;
    return f;
}

void RunFrame(benchmark::State& state, const char* function) {
    lua_State* L = Get().L;
    for (auto _ : state) {
        lua_getglobal(L, function);
        lua_call(L, 0, 1);
        benchmark::DoNotOptimize(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    state.SetItemsProcessed(state.iterations() * kMonsters * kCallsPerMonster);
}

void BM_MonsterBindingCallsPerFrame(benchmark::State& state) { RunFrame(state, "Frame"); }
BENCHMARK(BM_MonsterBindingCallsPerFrame)->Unit(benchmark::kMicrosecond);

void BM_BareLuaCFunctionPerFrame(benchmark::State& state) { RunFrame(state, "BareFrame"); }
BENCHMARK(BM_BareLuaCFunctionPerFrame)->Unit(benchmark::kMicrosecond);

// A pass over 1,000 timers of which none expires (the common frame).
void BM_TimerPass1000(benchmark::State& state) {
    InGameTimerList timers;
    for (int i = 0; i < 1000; ++i) timers.AddTimer(i, 1.0e9f);
    for (auto _ : state) timers.UpdateTimers(0.001f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TimerPass1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
