// The minimap's redraw tick: 200 markers over six categories collected into
// their frame lists and handed through the icon caches, the player moving
// every tick so that every icon moves, against an empty redraw of the same
// run (no markers). "budget%" is the share of a 120 Hz frame (8.33 ms) one
// redraw takes; "allocs/frame" counts heap allocations per redraw once the
// pools are warm.
//
// Budgets (scripts/bench.sh checks them):
// budget: MinimapRedrawMarkers cpu_us - MinimapRedrawEmpty cpu_us < 166.7 us (2 % of the frame)
// budget: MinimapRedrawMarkers allocs/frame <= 0
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "Engine/VisGame.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Scene/WorldFlags.h"
#include "System/LoadTimeObjects.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Map/CMapDataManager.h"
#include "UI/Dialog/Map/VUserInterfaceMapIconCache.h"
#include "UI/Framework/ScaleformListener.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

constexpr double kRedrawFrameBudgetSeconds = 1.0 / 120.0;
constexpr int kRedrawCategories[] = {6, 1, 5, 4, 8, 14};

// A marker at a fixed map position.
class BenchMarker : public VUserInterfaceMapEntity {
public:
    BenchMarker(int id, float x, float y) : VUserInterfaceMapEntity(id), m_At(x, y) {}
    hkvVec2 GetMapPosition(float scale, int) override { return {m_At.x * scale, m_At.y * scale}; }
    float GetMapRotation() override { return 0.0f; }

private:
    hkvVec2 m_At;
};

void RunRedraw(benchmark::State& state, int markers) {
    RunLoadTimeList();
    CDebugLog::SetEcho(false);
    UiMovie::SetJournalCapacity(0);
    auto registry = std::make_unique<CObjectMng>();
    g_pObjectMng = registry.get();
    auto* me = qmbench::AddLocalPlayer(*registry, hkvVec3(500, 500, 0));

    MapDataRecord area;
    area.bottom = hkvVec3(1000, 1000, 0);
    area.bottom2D = hkvVec2(1000, 1000);
    CMapDataManager::GetInstance().SetCurrentMiniMap(&area);

    VSmartPtr<InGamePanel_cl> panel(new InGamePanel_cl("GUI\\GameContainer.gfx"));
    auto* minimap = new MiniMapControl_cl;
    panel->SetInGameUI(MiniMapControl_cl::kWindowIndex, minimap);
    minimap->Create();
    VScaleformMovieInstance* movie = UiMovie::CreateMovie("GUI\\minimap.gfx");
    const Scaleform::GFx::Value root = UiMovie::Root(movie);
    for (const char* child : {"player", "camera_direction", "map", "compass", "icons_monster_layer",
                              "icons_party_layer", "icons_NPC_layer", "icons_potal_layer", "icons_NPCProtect_layer",
                              "icons_questLink_layer"})
        UiMovie::AddClip(root, child);
    ScaleformListener_cl::BindMovieValue(minimap, MiniMapControl_cl::kRootValue, root);
    minimap->OnLoadMovieValue(MiniMapControl_cl::kRootValue);

    for (int i = 0; i < markers; ++i) {
        const int category = kRedrawCategories[i % 6];
        const float x = 500.0f + static_cast<float>(i % 20) * 8.0f - 80.0f;
        const float y = 500.0f + static_cast<float>(i / 20) * 16.0f - 80.0f;
        MiniMapControl_cl::GetCategoryList(category)->Add(new BenchMarker(1000 + i, x, y));
    }
    // Two redraws warm the pools and the frame lists.
    bool east = false;
    for (int warm = 0; warm < 2; ++warm) {
        me->SetPosition(hkvVec3(east ? 501.0f : 500.0f, 500.0f, 0.0f));
        east = !east;
        minimap->UpdateMapView();
    }
    std::size_t allocations = 0, frames = 0;
    for (auto _ : state) {
        me->SetPosition(hkvVec3(east ? 501.0f : 500.0f, 500.0f, 0.0f));
        east = !east;
        const std::size_t before = AllocationCounter::Count();
        minimap->UpdateMapView();
        allocations += AllocationCounter::Count() - before;
        ++frames;
    }
    int shown = 0;
    for (const int category : kRedrawCategories)
        if (VUserInterfaceMapIconCache* cache = minimap->GetCache(category))
            for (const VUserInterfaceMapIcon* icon = cache->GetShown().GetFirst(); icon;
                 icon = cache->GetShown().GetNext(icon))
                ++shown;
    state.counters["icons"] = shown;
    state.counters["budget%"] = benchmark::Counter(kRedrawFrameBudgetSeconds / 100.0,
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    state.counters["allocs/frame"] = frames > 0 ? double(allocations) / double(frames) : 0.0;
    minimap->ClearAllCategories();
    CMapDataManager::GetInstance().SetCurrentMiniMap(nullptr);
    panel = nullptr;
    g_pObjectMng = nullptr;
    registry.reset();
    VisGame_cl::RemoveAllEntities();
    UiMovie::ResetAll();
}

void MinimapRedrawEmpty(benchmark::State& state) { RunRedraw(state, 0); }
void MinimapRedrawMarkers(benchmark::State& state) { RunRedraw(state, 200); }
BENCHMARK(MinimapRedrawEmpty)->Unit(benchmark::kMicrosecond);
BENCHMARK(MinimapRedrawMarkers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
