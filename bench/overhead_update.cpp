// The HUD's overhead displays in one frame of play: 200 name plates (gauges
// shown) over movers of the registry, 30 portal names over event boxes of
// the loaded world and 50 speech bubbles, seen from a main camera circling
// through them so that displays keep crossing the 4000-unit limit. The frame
// is the HUD's overhead step (UpdateOverheadDisplays: per display a mover
// lookup by id, one distance test, one option test and the placement of its
// quad and gauge planes) followed by the speech bubbles' count-down. Nothing
// changes the displays' data, so nothing is queued for a redraw and nothing
// may be allocated. "budget%" is the share of a 120 Hz frame (8.33 ms);
// "allocs/frame" the heap allocations inside the frames; "shown" the plates
// and portal names drawn in the last frame.
//
// budget: OverheadUpdate cpu_us < 83.3 us (1 % of the frame)
// budget: OverheadUpdate allocs/frame <= 0
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "Camera/CLogicCamera_cl.h"
#include "Engine/VisMeshBuffer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/COptionManager.h"
#include "System/LoadTimeObjects.h"
#include "UI/InGame/EntityHeadUpDisplay.h"
#include "UI/InGame/EntityHeadUpDisplayMgr.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/HeadUpPlan3DObject.h"
#include "UI/InGame/SpeechBubbleHeadUpDisplay.h"

namespace {

constexpr int kPlates = 200;
constexpr int kBubbles = 50;
constexpr int kPortals = 30;

void OverheadUpdate(benchmark::State& state) {
    RunLoadTimeList();
    CDebugLog::SetEcho(false);
    CDebugLog::SetNormalLogLv(10);
    COptionManager& options = COptionManager::GetInstance();
    options.m_Game.characterNameShow = 0;
    options.m_Game.chattingBubbleShow = 0;
    auto world = std::make_unique<qmbench::MoverGrid>(kPlates + kBubbles + 1);
    g_spMainCamera = new CLogicCamera_cl();
    auto hud = std::make_unique<HeadUpDisplay_cl>();
    hud->RegisterCallbacks();
    for (int i = 0; i < kPlates; ++i) {
        const CMonster* target = world->monsters[static_cast<std::size_t>(i)];
        CharacterHeadUpDisplay* plate = hud->CreateEntityDisplay(target->GetID(), target->GetID(), 180.0f);
        if (!plate) {
            state.SkipWithError("a name plate was not made");
            return;
        }
        plate->SetDisplayInfo(L"", L"", L"Title", L"", L"Crowd", L"League", 1, 0, L"");
        plate->SetGaugeVisible(true);
        plate->SetGaugeRatios(0.5, 0.75);
    }
    for (int i = 0; i < kBubbles; ++i) {
        const CMonster* speaker = world->monsters[static_cast<std::size_t>(kPlates + i)];
        if (SpeechBubbleHeadUpDisplay* bubble = hud->CreateSpeechBubble(speaker->GetID(), speaker->GetID(), 200.0f))
            bubble->AddSpeech(0, speaker->GetID(), L"well met");
    }
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    scene.ClearEventObjects();
    for (int i = 0; i < kPortals; ++i) {
        const float angle = 6.2831853f * float(i) / float(kPortals);
        auto box = std::make_unique<VEventBox>(5, 500 + i, hkvVec3(1000.0f + 3000.0f * std::cos(angle),
                                                                    1000.0f + 3000.0f * std::sin(angle), 0.0f));
        VEventBox* kept = box.get();
        scene.AddEventObject(std::move(box));
        hud->CreatePortalDisplay(L"Harbour", static_cast<std::uint32_t>(500 + i), kept, 160.0f);
    }
    float t = 0.0f;
    auto frame = [&] {
        t += 1.0f / 120.0f;
        g_spMainCamera->SetPosition(hkvVec3(1000.0f + 2500.0f * std::cos(t * 0.5f),
                                            1000.0f + 2500.0f * std::sin(t * 0.5f), 400.0f));
        // The bubbles count down on the engine timer's step, which stands
        // still here: their lines stay for the run.
        hud->UpdateOverheadDisplays();
    };
    frame();
    const std::size_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) frame();
    const std::size_t allocations = AllocationCounter::Count() - allocationsBefore;
    qmbench::SetFrameBudgetCounter(state);
    state.counters["allocs/frame"] =
        state.iterations() > 0 ? double(allocations) / double(state.iterations()) : 0.0;
    int shown = 0;
    for (int i = 0; i < kPlates; ++i)
        if (const CharacterHeadUpDisplay* plate = hud->FindCharacterDisplay(world->monsters[std::size_t(i)]->GetID()))
            shown += plate->GetSceneObject() && plate->GetSceneObject()->GetVisibleBitmask() != 0;
    for (int i = 0; i < kPortals; ++i)
        if (const PortalHeadUpDisplay* portal = hud->FindPortalDisplay(static_cast<std::uint32_t>(500 + i)))
            shown += portal->GetSceneObject() && portal->GetSceneObject()->GetVisibleBitmask() != 0;
    state.counters["shown"] = shown;
    state.counters["bubbles"] = static_cast<double>(hud->GetSpeechBubbleCount());
    hud.reset();
    scene.ClearEventObjects();
    ReleasePlaneMeshCache();
    g_spMainCamera = nullptr;
    world.reset();
}
BENCHMARK(OverheadUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
