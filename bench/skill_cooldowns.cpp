// The quick-slot bar's frame cost: the per-frame display switch over a full
// bar (6 groups of 4 skills, each group's first skill cooling down so the
// switch looks further) and 30 remaining-time queries, with 200 cool-downs
// running. "budget%" is the share of a 120 Hz frame (8.33 ms) one such frame
// takes; "allocs/frame" counts heap allocations inside the frames.
//
// Budgets (scripts/bench.sh checks them):
// budget: QuickSlotFrame cpu_us < 41.7 us (0.5 % of the frame)
// budget: QuickSlotFrame allocs/frame <= 0
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "Combat/CMySkillList.h"
#include "Engine/IVTimer.h"
#include "Engine/VisGame.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_SKILL.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"

namespace {

constexpr int kRunningCoolDowns = 200;
constexpr int kQueriesPerFrame = 30;
constexpr double kFrameBudgetSeconds = 1.0 / 120.0;

using qmbench::BenchClock;

// Skills 1..200, each its own cool-down group, 500 ms global time.
bool LoadSkillRows() {
    CTableWriter writer;
    for (std::uint32_t id = 1; id <= kRunningCoolDowns; ++id) {
        TB_SKILL row{};
        row.key = id;
        row.coolTimeMs = 5000;
        row.coolGroup = id;
        row.globalCoolTimeMs = 500;
        if (!writer.WriteRow(row)) return false;
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qm_bench_skill_cooldowns";
    const bool loaded = writer.SaveAndLoad(dir, "tb_Skill");
    std::filesystem::remove_all(dir);
    return loaded;
}

void QuickSlotFrame(benchmark::State& state) {
    RunLoadTimeList();
    CDebugLog::SetEcho(false);
    if (!LoadSkillRows()) {
        state.SkipWithError("the skill rows did not load");
        return;
    }
    auto* clock = new BenchClock();
    Vision::SetTimer(clock);
    auto registry = std::make_unique<CObjectMng>();
    g_pObjectMng = registry.get();
    auto* me = qmbench::AddLocalPlayer(*registry, hkvVec3(0, 0, 0));
    me->SetStanceState(1);
    me->SetLevel(50);

    CMySkillList& list = CMySkillList::GetInstance();
    list.CreateSkillSets();
    VSmartPtr<InGamePanel_cl> panel(new InGamePanel_cl("GUI\\GameContainer.gfx"));
    panel->SetInGameUI(QuickSlotDialog_cl::kWindowIndex, new QuickSlotDialog_cl);
    list.SetInGamePanel(panel.GetPtr());
    // A full bar: skill g + 6p + 1 at group g, position p.
    for (int g = 0; g < CMySkillList::kGroups; ++g)
        for (int p = 0; p < CMySkillList::kGroupSize; ++p) list.m_ActiveGroups[g][p] = g + 6 * p + 1;
    // 200 running cool-downs, long enough to run through the whole benchmark:
    // every skill except the bar's positions 1-3.
    clock->SetTime(1.0f);
    for (std::uint32_t id = 1; id <= kRunningCoolDowns; ++id)
        if (id <= 6 || id > 24) list.StartCoolTimeMs(CTableManager::FindSkill(id), 100000000u);
    for (std::uint32_t id = 7; id <= 24; ++id) list.StartGroupCoolTimeMs(1000 + id, 100000000.0f);

    float now = 10.0f;
    clock->SetTime(now);
    list.UpdateQuickSlotDisplay();  // each group shows its second skill once
    std::size_t allocations = 0, frames = 0;
    for (auto _ : state) {
        now += 1.0f / 120.0f;
        clock->SetTime(now);
        const std::size_t before = AllocationCounter::Count();
        list.UpdateQuickSlotDisplay();
        float sum = 0.0f;
        for (int i = 0; i < kQueriesPerFrame; ++i)
            sum += list.GetRemainCoolTime(i < 24 ? 0 : 3, static_cast<std::uint32_t>(i < 24 ? i + 1 : 1000 + i), 500);
        benchmark::DoNotOptimize(sum);
        allocations += AllocationCounter::Count() - before;
        ++frames;
    }
    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                                   benchmark::Counter::kInvert);
    state.counters["allocs/frame"] = frames > 1 ? double(allocations) / double(frames) : 0.0;
    list.Clear();
    panel = nullptr;
    g_pObjectMng = nullptr;
    registry.reset();
    VisGame_cl::RemoveAllEntities();
    Vision::SetTimer(nullptr);
}
BENCHMARK(QuickSlotFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
