// The client-side monster AI's per-frame cost: 500 monsters set up by the
// sample's demo AI script (Lua calls included), each frame their
// ThinkFunction with CAi::Update, the AI checks spread over the check time.
// "budget%" is the share of a 120 Hz frame (8.33 ms); the baseline is the
// empty entity pass over the same monsters. The check-time-0 variant checks
// every frame; the set-up benchmark times the 500 AI set-ups on their own.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/IVTimer.h"
#include "Engine/VScriptManager.h"
#include "Engine/Vision.h"
#include "GameObject/CAi.h"
#include "GameObject/CMonster.h"
#include "GameObject/CMyPlayer.h"
#include "GameObject/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Script/GameScriptManager.h"

namespace {

constexpr int kMonsters = 500;
constexpr float kFrame = 1.0f / 120.0f;
constexpr double kFrameBudgetSeconds = 1.0 / 120.0;

class BenchClock : public IVTimer {
public:
    void Init() override {}
    void Update() override {}
};

// The set-up the demo script makes, through the same calls.
void SetUp(CAi& ai, float checkTime) {
    ai.SetAiCheckTime(checkTime);
    ai.SetFindEnemyInfo(1, 1.0f, 800.0f);
    ai.SetReturnDistance(1500.0f);
    ai.RegisterStateFunctions(8);
    ai.RegisterConditions(1, 3, 1, "=", 1);
    ai.RegisterStateVars(3, 0, 1000, 2000);
    ai.RegisterStateVars(3, 4, 8, 60);
    ai.RegisterStateVars(3, 4, 5, 20);
    ai.RegisterStateVars(3, 4, 4, 20);
    ai.RegisterStateVars(5, 3, 150, 250);
    ai.RegisterStateVars(4, 0, 1000, 0);
    const int rates[10] = {10};
    ai.SetSkillGroupRate(rates);
    ai.SetSkillGroupInfo(0, 0, 1, 0, 0);
    ai.RegisterConditions(8, 9, 2, "<", 600);
    ai.RegisterConditions(8, 34, 2, ">", 599);
    ai.RegisterFuzzyConditions(0, 2, 1.0f, 600, 150);
    ai.RegisterFuzzyConditions(1, 2, 1.0f, 150, 600);
    ai.RunInitialState();
}

struct World {
    explicit World(float checkTime) {
        CDebugLog::SetEcho(false);
        clock = new BenchClock();
        Vision::SetTimer(clock);
        registry = std::make_unique<CObjectMng>(CObjectMng::DetachedTag{});
        for (int i = 0; i < kMonsters; ++i) {
            auto* m = new CMonster();
            m->SetID(1000 + i);
            m->SetPosition(float(i % 25) * 400.0f, float(i / 25) * 400.0f, 0.0f);
            m->SetCreatePos(m->GetPosition());
            m->m_bAiActive = true;
            monsters.emplace_back(m);
            auto ai = std::make_unique<CAi>();
            ai->Initialize(m);
            SetUp(*ai, checkTime);
            ai->Start(1);
            ais.push_back(std::move(ai));
        }
    }
    ~World() {
        ais.clear();
        monsters.clear();
        Vision::SetTimer(nullptr);
    }
    void Frame() {
        clock->SetTime(clock->GetTime() + kFrame);
        clock->SetTimeDifference(kFrame);
        for (int i = 0; i < kMonsters; ++i) {
            monsters[i]->ThinkFunction();
            ais[i]->Update(kFrame);
        }
    }
    BenchClock* clock = nullptr;
    std::unique_ptr<CObjectMng> registry;
    std::vector<std::unique_ptr<CMonster>> monsters;
    std::vector<std::unique_ptr<CAi>> ais;
};

void Report(benchmark::State& state) {
    state.counters["budget%"] = benchmark::Counter(100.0 / kFrameBudgetSeconds * state.iterations(),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MonsterAiFrame(benchmark::State& state) {
    World world(1.0f);
    for (auto _ : state) world.Frame();
    Report(state);
}
BENCHMARK(BM_MonsterAiFrame)->Unit(benchmark::kMicrosecond);

void BM_MonsterAiFrameCheckEveryFrame(benchmark::State& state) {
    World world(0.0f);
    for (auto _ : state) world.Frame();
    Report(state);
}
BENCHMARK(BM_MonsterAiFrameCheckEveryFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptyEntityPass(benchmark::State& state) {
    World world(1.0f);
    for (auto _ : state)
        for (auto& m : world.monsters) m->PreThinkFunction();
    Report(state);
}
BENCHMARK(BM_EmptyEntityPass)->Unit(benchmark::kMicrosecond);

void BM_AiSetUp500(benchmark::State& state) {
    BenchClock clock;
    Vision::SetTimer(&clock);
    CMonster monster;
    for (auto _ : state) {
        for (int i = 0; i < kMonsters; ++i) {
            CAi ai;
            ai.Initialize(&monster);
            SetUp(ai, 1.0f);
        }
    }
    Vision::SetTimer(nullptr);
}
BENCHMARK(BM_AiSetUp500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
