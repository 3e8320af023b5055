// Calls across the script boundary, beside a plain C++ call through a
// function pointer: the program calling a Lua function by name, Lua calling
// a bound method, and the round trip (program -> Lua -> one bound method).
// Uses the Lua 5.1 C API only; configure with -DQM_LUAJIT=ON to run it on
// LuaJIT.
//
// Budgets (scripts/bench.sh checks them):
// budget: BM_RoundTrip1000 cpu_us < 833.3 us (10 % of the frame)
#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <cstdio>
#include <string>

#include "Engine/VScriptManager.h"
#include "GamePlugin/CDebugLog.h"
#include "Script/GameScriptManager.h"

namespace {

struct Fixture {
    IVScriptInstance* instance = nullptr;
    Fixture() {
        CDebugLog::SetEcho(false);
        VScriptResourceManager::InitScripting();
        GameScriptManager::GetInstance().RegisterCallbacks();
        VScriptResourceManager::GetInstance()->RaiseRegisterScriptFunctions();
        const char* path = "/tmp/qm_bench_script_calls.lua";
        if (FILE* f = std::fopen(path, "wb")) {
            std::fputs("local v = Quillmarch.hkvVec3(1, 2, 3)\n"
                       "local w = Quillmarch.hkvVec3(4, 5, 6)\n"
                       "function Noop(i) end\n"
                       "function RoundTrip(i) return v:dot(w) end\n"
                       "function MethodLoop(n) local s = 0 for k = 1, n do s = s + v:dot(w) end return s end\n",
                       f);
            std::fclose(f);
        }
        instance = VScriptResourceManager::GetInstance()->CreateScriptInstanceFromFile(path);
        if (instance) instance->AddRef();
    }
};
Fixture& Get() {
    static Fixture f;
    return f;
}

int PlainFunction(int v) { return v + 1; }

void BM_PlainFunctionPointer(benchmark::State& state) {
    int (*volatile fn)(int) = &PlainFunction;
    int v = 0;
    for (auto _ : state) {
        v = fn(v);
        benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainFunctionPointer);

void BM_ProgramCallsLuaByName(benchmark::State& state) {
    IVScriptInstance* s = Get().instance;
    for (auto _ : state) benchmark::DoNotOptimize(s->CallFunction("Noop", "i", 1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProgramCallsLuaByName);

void BM_LuaCallsBoundMethod(benchmark::State& state) {
    IVScriptInstance* s = Get().instance;
    constexpr int kCalls = 1000;
    int result = 0;
    for (auto _ : state) benchmark::DoNotOptimize(s->CallFunction("MethodLoop", "i>i", kCalls, &result));
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_LuaCallsBoundMethod);

// 1,000 round trips: one frame's worth at the target.
void BM_RoundTrip1000(benchmark::State& state) {
    IVScriptInstance* s = Get().instance;
    int result = 0;
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(s->CallFunction("RoundTrip", "i>i", i, &result));
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RoundTrip1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
