// The combat presentation's frame cost: 100 damage texts of seven glyphs on
// screen with 10 new ones shown each frame (the oldest reused), the overlay
// pass that draws them, 500 movers' sound-effect updates (one kept event
// each) and 500 mesh attachments following their owners.
// "budget%" is the share of a 120 Hz frame (8.33 ms) one such frame takes;
// "allocs/draw" counts heap allocations inside the overlay pass.
//
// Budgets (scripts/bench.sh checks them):
// budget: CombatPresentationFrame cpu_us < 250 us (3 % of the frame)
// budget: CombatPresentationFrame allocs/draw <= 0
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "Combat/CMoverEffectHandler_cl.h"
#include "Combat/MeshAttachmentManager.h"
#include "Combat/VDamageVisualizer.h"
#include "Engine/VisFile.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisParticleEffect.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/SystemOption.h"
#include "Manager/COptionManager.h"
#include "System/GameSoundSystem.h"
#include "System/LoadTimeObjects.h"

namespace {

constexpr int kMovers = 500;
constexpr int kTexts = 100;
constexpr int kNewPerFrame = 10;
constexpr std::int64_t kSevenDigits = 1234567;
constexpr double kFrameBudgetSeconds = 1.0 / 120.0;

// Fills the screen with texts, sounds and attachments once, then times whole frames over them.
// Engine objects and managers used here are global, so the end of the function undoes the setup.
void CombatPresentationFrame(benchmark::State& state) {
    RunLoadTimeList();
    CDebugLog::SetEcho(false);
    VisFile_cl::AddDataDirectory(QM_BENCH_SAMPLE_ROOT);
    COptionManager::GetInstance().m_Sound.soundVolume = 100;
    SystemOption::GetInstance().SetParticleVisibility(2);  // 100 texts
    VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    context->SetRenderFlags(0xFFFFFFFFu);
    context->SetCameraPosition(hkvVec3(500.0f, -2000.0f, 300.0f));
    g_DamageVisualizer.Init();

    auto world = std::make_unique<qmbench::MoverGrid>(kMovers + 1);
    qmbench::MoverGrid& w = *world;
    // Holds a reference to each attached mesh, so the entities live at least until the vector is
    // cleared at the end.
    std::vector<VSmartPtr<VisBaseEntity_cl>> meshes;
    int sounds = 0;
    for (CMonster* monster : w.monsters) {
        // The sequence starts before the sound is requested, because the sound is kept only while
        // "Idle" plays.
        monster->ChangeSequence("Idle");
        if (CMoverEffectHandler_cl* handler = monster->GetEffectHandler()) {
            MoverSoundRecord request;
            request.soundProject = GameSoundSystem::kMainProject;
            request.eventName = "Common/PC_HP_Exhaustion";
            request.animNames[0] = "Idle";  // kind 0: kept while "Idle" plays
            handler->PlayMoverSound(request);
            // Sums the records the handlers really hold. The "sounds" counter should read 500;
            // less means some sounds were not kept and the frame did less work.
            sounds += handler->GetRecordCount();
        }
        meshes.emplace_back(new VisBaseEntity_cl);
        MeshAttachmentManager::GetInstance().AttachMesh(monster, 1, hkvVec3(0, 0, 100), hkvVec3(0, 0, 90), "",
                                                        meshes.back().GetPtr());
    }
    for (int i = 0; i < kTexts; ++i) {
        // Ten columns by ten rows: text 37 stands at x = 350, z = 60.
        hkvVec3 at(float(i % 10) * 50.0f, 0.0f, float(i / 10) * 20.0f);
        g_DamageVisualizer.ShowDamageNumber(DS_NORMAL_NORMAL, DTS_White, at, kSevenDigits, false, false, false);
    }

    float now = 0.0f;
    std::size_t drawAllocations = 0;
    for (auto _ : state) {
        // The engine clock advances one 120 Hz step per iteration, ahead of the new texts, so they
        // start at the current frame's time.
        now += 1.0f / 120.0f;
        w.clock->SetTime(now);
        // The screen already holds its 100 texts, so ten new ones take over the ten oldest, and
        // after ten frames none of the first hundred is left.
        for (int i = 0; i < kNewPerFrame; ++i) {
            hkvVec3 at(float(i) * 40.0f, 0.0f, 50.0f);
            g_DamageVisualizer.ShowDamageNumber(DS_NORMAL_NORMAL, DTS_White, at, kSevenDigits, false, true, false);
        }
        // Emptied each frame so that the record of drawn quads cannot grow with the iterations,
        // and before the count below, to keep its cost out of "allocs/draw".
        VisRenderLoopHelper_cl::ClearQuadJournal();
        // Only the overlay hook lies between the two readings; allocations made by showing texts,
        // sounds or attachments are not counted.
        const std::size_t before = AllocationCounter::Count();
        VisRenderLoopHelper_cl::TriggerRenderHook(kRenderHookOverlayEntry);
        drawAllocations += AllocationCounter::Count() - before;
        for (CMonster* monster : w.monsters)
            if (CMoverEffectHandler_cl* handler = monster->GetEffectHandler()) handler->Update(1.0f / 120.0f);
        MeshAttachmentManager::GetInstance().UpdateAttachments();
    }
    // The flags turn this into 100 * time per iteration / frame time. An iteration of 250 us gives
    // 100 * 0.00025 / 0.00833 = 3, which is 3 % of the frame.
    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                                   benchmark::Counter::kInvert);
    state.counters["allocs/draw"] = state.iterations() ? double(drawAllocations) / double(state.iterations()) : 0.0;
    state.counters["texts"] = g_DamageVisualizer.GetActiveDamageTextCount();
    state.counters["sounds"] = sounds;
    // Attachments are cleared first, while the meshes and the monsters they link are still alive;
    // then the meshes go, then the world.
    MeshAttachmentManager::GetInstance().Clear();
    meshes.clear();
    world.reset();
    g_DamageVisualizer.DeInit();
    VisFile_cl::RemoveDataDirectory(QM_BENCH_SAMPLE_ROOT);
}
BENCHMARK(CombatPresentationFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
