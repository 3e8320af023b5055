// The client-side monster AI's per-frame cost: 500 monsters whose AI the
// sample's demo script sets up through Lua (its fuzzy script included), each
// frame their ThinkFunction, which runs CAi::Update; the AI checks are spread
// over the check time (each monster starts at its own point of it).
// "budget%" is the share of a 120 Hz frame (8.33 ms); the baseline is the
// empty entity pass over the same monsters. The check-time-0 variant checks
// every frame; the set-up benchmark times the 500 script set-ups on their own.
//
// Budgets (scripts/bench.sh checks them):
// budget: BM_MonsterAiFrame cpu_us - BM_EmptyEntityPass cpu_us < 2000 us
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchClock.h"
#include "Engine/IVTimer.h"
#include "Engine/VScriptManager.h"
#include "Engine/VisFile.h"
#include "Engine/VisGame.h"
#include "Engine/Vision.h"
#include "GameObject/Monster/CAi.h"
#include "GameObject/Monster/CMonster.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Script/GameScriptManager.h"
#include "System/LoadTimeObjects.h"

namespace {

constexpr int kMonsters = 500;
constexpr float kFrame = 1.0f / 120.0f;
constexpr double kFrameBudgetSeconds = 1.0 / 120.0;
constexpr const char* kAiScript = "Scripts/Ai_Client/DemoMonster.lua";

using qmbench::BenchClock;

// Scripting and the sample data, once for the program. The engine holds the
// clock by reference and frees it when replaced, so it is made with new.
BenchClock* Engine() {
    static BenchClock* clock = [] {
        CDebugLog::SetEcho(false);
        RunLoadTimeList();
        RegisterGamePluginTypes();
        VScriptResourceManager::SetScriptingEnabled(true);
        VScriptResourceManager::InitScripting();
        GameScriptManager::GetInstance().RegisterCallbacks();
        VScriptResourceManager::GetInstance()->RaiseRegisterScriptFunctions();
        VisFile_cl::AddDataDirectory(QM_BENCH_SAMPLE_ROOT);
        auto* c = new BenchClock();
        Vision::SetTimer(c);
        return c;
    }();
    return clock;
}

CMonster* MakeMonster(int i) {
    auto* m = static_cast<CMonster*>(VisGame_cl::CreateEntity("CMonster", hkvVec3()));
    m->SetID(static_cast<std::uint32_t>(1000 + i));
    m->SetPosition(float(i % 25) * 400.0f, float(i / 25) * 400.0f, 0.0f);
    m->SetCreatePos(m->GetPosition());
    m->m_bAiActive = true;
    return m;
}

struct World {
    explicit World(bool checkEveryFrame) {
        clock = Engine();
        for (int i = 0; i < kMonsters; ++i) {
            CMonster* m = MakeMonster(i);
            if (!m->InitAi(kAiScript) || !m->GetAi()) {
                ok = false;
                return;
            }
            if (checkEveryFrame) m->GetAi()->SetAiCheckTime(0.0f);
            // Each AI starts at its own point of the check time.
            else m->GetAi()->Update(float(i % 60) * kFrame);
            monsters.push_back(m);
        }
    }
    ~World() {
        VisGame_cl::RemoveAllEntities();
    }
    void Frame() {
        clock->SetTime(clock->GetTime() + kFrame);
        clock->SetTimeDifference(kFrame);
        for (CMonster* m : monsters) m->ThinkFunction();
    }
    BenchClock* clock = nullptr;
    std::vector<CMonster*> monsters;
    bool ok = true;
};

void Report(benchmark::State& state) {
    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                                   benchmark::Counter::kInvert);
}

void RunFrames(benchmark::State& state, bool checkEveryFrame) {
    World world(checkEveryFrame);
    if (!world.ok) {
        state.SkipWithError("the demo AI script did not set up");
        return;
    }
    for (auto _ : state) world.Frame();
    Report(state);
}

void BM_MonsterAiFrame(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_MonsterAiFrame)->Unit(benchmark::kMicrosecond);

void BM_MonsterAiFrameCheckEveryFrame(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_MonsterAiFrameCheckEveryFrame)->Unit(benchmark::kMicrosecond);

// The same monsters' entity pass without the AI: the baseline.
void BM_EmptyEntityPass(benchmark::State& state) {
    World world(false);
    for (auto _ : state)
        for (CMonster* m : world.monsters) m->PreThinkFunction();
    Report(state);
}
BENCHMARK(BM_EmptyEntityPass)->Unit(benchmark::kMicrosecond);

// 500 AI set-ups through the script on their own.
void BM_AiSetUp500(benchmark::State& state) {
    Engine();
    std::vector<CMonster*> monsters;
    for (int i = 0; i < kMonsters; ++i) monsters.push_back(MakeMonster(i));
    for (auto _ : state)
        for (CMonster* m : monsters)
            if (!m->InitAi(kAiScript)) state.SkipWithError("the demo AI script did not set up");
    VisGame_cl::RemoveAllEntities();
}
BENCHMARK(BM_AiSetUp500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
