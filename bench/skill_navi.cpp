// The chain navigation's per-frame work: the combat-type marks of a running
// chain's four rows compared with the player's combat-type value, two of
// them flagged and the value up, nothing changing. "budget%" is the share of
// a 120 Hz frame (8.33 ms) one frame takes; "allocs/frame" counts heap
// allocations and "calls/frame" the movie calls inside the frames.
//
// Budgets (scripts/bench.sh checks them):
// budget: SkillNaviMarks cpu_us < 16.7 us (0.2 % of the frame)
// budget: SkillNaviMarks allocs/frame <= 0
// budget: SkillNaviMarks calls/frame <= 0
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "Combat/CMySkillList.h"
#include "Engine/VisGame.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_SKILL.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Dialog/Skills/SkillNaviUI_cl.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

constexpr double kNaviFrameBudgetSeconds = 1.0 / 120.0;

// Skills 1..4; 1 and 3 change the combat type.
bool LoadNaviSkillRows() {
    CTableWriter writer;
    for (std::uint32_t id = 1; id <= 4; ++id) {
        TB_SKILL row{};
        row.key = id;
        row.combatTypeFlag = id % 2;
        if (!writer.WriteRow(row)) return false;
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qm_bench_skill_navi";
    const bool loaded = writer.SaveAndLoad(dir, "tb_Skill");
    std::filesystem::remove_all(dir);
    return loaded;
}

void SkillNaviMarks(benchmark::State& state) {
    RunLoadTimeList();
    CDebugLog::SetEcho(false);
    if (!LoadNaviSkillRows()) {
        state.SkipWithError("the skill rows did not load");
        return;
    }
    auto registry = std::make_unique<CObjectMng>();
    g_pObjectMng = registry.get();
    auto* me = qmbench::AddLocalPlayer(*registry, hkvVec3(0, 0, 0));
    me->SetCombatTypeValue(1.0f);

    CMySkillList& list = CMySkillList::GetInstance();
    list.CreateSkillSets();
    VSmartPtr<InGamePanel_cl> panel(new InGamePanel_cl("GUI\\GameContainer.gfx"));
    auto* navi = new SkillNaviUI_cl;
    panel->SetInGameUI(SkillNaviUI_cl::kWindowIndex, navi);
    VScaleformMovieInstance* movie = UiMovie::CreateMovie("GUI\\skillnavi.gfx");
    ScaleformListener_cl::BindMovieValue(navi, SkillNaviUI_cl::kValueName, UiMovie::Root(movie));
    list.SetInGamePanel(panel.GetPtr());
    for (int p = 0; p < CMySkillList::kGroupSize; ++p) list.m_ActiveGroups[2][p] = p + 1;
    list.SetSkillNaviGroupForTest(2);
    navi->Update(1.0f / 120.0f);  // the two flagged rows are marked once

    const std::size_t callsBefore = UiMovie::Find(UiMovie::EntryKind::Invoke, movie).size();
    std::size_t allocations = 0, frames = 0;
    for (auto _ : state) {
        const std::size_t before = AllocationCounter::Count();
        navi->Update(1.0f / 120.0f);
        allocations += AllocationCounter::Count() - before;
        ++frames;
    }
    const std::size_t calls = UiMovie::Find(UiMovie::EntryKind::Invoke, movie).size() - callsBefore;
    state.counters["budget%"] = benchmark::Counter(kNaviFrameBudgetSeconds / 100.0,
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    state.counters["allocs/frame"] = frames > 1 ? double(allocations) / double(frames) : 0.0;
    state.counters["calls/frame"] = frames > 0 ? double(calls) / double(frames) : 0.0;
    list.Clear();
    panel = nullptr;
    g_pObjectMng = nullptr;
    registry.reset();
    VisGame_cl::RemoveAllEntities();
    UiMovie::ResetAll();
}
BENCHMARK(SkillNaviMarks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
