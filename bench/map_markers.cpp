// The map views' markers on live movers. A minimap redraw with 300 NPCs:
// 200 inside the view (their NPC icons) and 100 outside it, marked, so that
// each takes the edge search and an arrow; and a world-map frame with 150
// NPCs whose quest marks are made anew every frame. Each against an empty
// redraw or frame of the same run; "allocs/frame" counts heap allocations of
// one minimap redraw once its pools are warm.
//
// Budgets (scripts/bench.sh checks them), 3 % of a 120 Hz frame (8.33 ms):
// budget: MinimapRedrawMovers cpu_us - MinimapRedrawNoMovers cpu_us < 250 us (3 % of the frame)
// budget: MinimapRedrawMovers allocs/frame <= 0
// budget: WorldMapFrameNpcs cpu_us - WorldMapFrameNoNpcs cpu_us < 250 us (3 % of the frame)
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "Engine/VisGame.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/Map/MinimapAdapters.h"
#include "UI/Dialog/Map/WorldMapDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Map/CMapDataManager.h"
#include "UI/Framework/ScaleformListener.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

constexpr std::uint32_t kMarkerEpisode = 1;

// The NPCs of one run on a plain area (world = map space, 0..1000).
struct MarkerWorld {
    explicit MarkerWorld(int npcs) {
        RunLoadTimeList();
        CDebugLog::SetEcho(false);
        UiMovie::SetJournalCapacity(0);
        registry = std::make_unique<CObjectMng>();
        g_pObjectMng = registry.get();
        me = qmbench::AddLocalPlayer(*registry, hkvVec3(500, 500, 0));
        area.bottom = hkvVec3(1000, 1000, 0);
        area.bottom2D = hkvVec2(1000, 1000);
        CMapDataManager::GetInstance().SetCurrentMiniMap(&area);
        CMapDataManager::GetInstance().SetCurrentWorldMap(&area);
        for (int i = 0; i < npcs; ++i) {
            auto* npc = new CNpc();
            npc->SetID(static_cast<std::uint32_t>(5000 + i));
            registry->AppendEntity(static_cast<std::uint32_t>(5000 + i), npc);
            this->npcs.push_back(npc);
        }
        panel = new InGamePanel_cl("GUI\\GameContainer.gfx");
    }
    ~MarkerWorld() {
        CMapDataManager::GetInstance().SetCurrentMiniMap(nullptr);
        CMapDataManager::GetInstance().SetCurrentWorldMap(nullptr);
        panel = nullptr;
        registry->DestroyAllNpc();
        g_pObjectMng = nullptr;
        registry.reset();
        VisGame_cl::RemoveAllEntities();
        UiMovie::ResetAll();
    }
    // The movie root with the clips a view binds.
    static Scaleform::GFx::Value Root(const char* file, std::initializer_list<const char*> children) {
        const Scaleform::GFx::Value root = UiMovie::Root(UiMovie::CreateMovie(file));
        for (const char* child : children) UiMovie::AddClip(root, child);
        return root;
    }

    std::unique_ptr<CObjectMng> registry;
    CMyPlayer* me = nullptr;
    MapDataRecord area;
    std::vector<CNpc*> npcs;
    VSmartPtr<InGamePanel_cl> panel;
};

void MinimapRedraw(benchmark::State& state, int movers) {
    MarkerWorld world(movers);
    auto* minimap = new MiniMapControl_cl;
    world.panel->SetInGameUI(MiniMapControl_cl::kWindowIndex, minimap);
    minimap->Create();
    const Scaleform::GFx::Value root =
        MarkerWorld::Root("GUI\\minimap.gfx", {"player", "camera_direction", "map", "compass", "icons_NPC_layer",
                                               "icons_arrow_layer", "icons_questLink_layer"});
    ScaleformListener_cl::BindMovieValue(minimap, MiniMapControl_cl::kRootValue, root);
    minimap->OnLoadMovieValue(MiniMapControl_cl::kRootValue);
    // Two thirds inside the view of 100 around the player, one third on a
    // ring 150 to 400 out in every direction.
    for (int i = 0; i < movers; ++i) {
        CNpc* npc = world.npcs[static_cast<std::size_t>(i)];
        const int id = static_cast<int>(npc->GetID());
        if (i % 3 != 2) {
            npc->SetPosition(hkvVec3(500.0f + float(i % 15) * 12.0f - 84.0f, 500.0f + float(i / 15 % 15) * 12.0f - 84.0f, 0));
            MiniMapControl_cl::GetCategoryList(5)->Add(new MinimapAdapters::HUDEntityAdapter(id));
        } else {
            const float angle = float(i) * 0.37f;
            const float distance = 150.0f + float(i % 50) * 5.0f;
            npc->SetPosition(hkvVec3(500.0f + distance * std::cos(angle), 500.0f + distance * std::sin(angle), 0));
            MiniMapControl_cl::GetCategoryList(14)->Add(new MinimapAdapters::HUDFlagAdapter(id));
        }
    }
    bool east = false;
    for (int warm = 0; warm < 3; ++warm) {
        world.me->SetPosition(hkvVec3(east ? 501.0f : 500.0f, 500.0f, 0.0f));
        east = !east;
        minimap->UpdateMapView();
    }
    std::size_t allocations = 0, frames = 0;
    for (auto _ : state) {
        world.me->SetPosition(hkvVec3(east ? 501.0f : 500.0f, 500.0f, 0.0f));
        east = !east;
        const std::size_t before = AllocationCounter::Count();
        minimap->UpdateMapView();
        allocations += AllocationCounter::Count() - before;
        ++frames;
    }
    state.counters["arrows"] = minimap->GetFrameList(10)->GetCount();
    state.counters["allocs/frame"] = frames > 0 ? double(allocations) / double(frames) : 0.0;
    minimap->ClearAllCategories();
}

// The episode row every NPC's mark names.
struct EpisodeTable {
    EpisodeTable() {
        dir = std::filesystem::temp_directory_path() / ("qm_bench_map_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        TB_QUEST_EPISODE row{};
        row.key = kMarkerEpisode;
        (void)QmLoadTableRows(dir, std::vector<TB_QUEST_EPISODE>{row});
    }
    ~EpisodeTable() {
        g_TableManager.Release();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

void WorldMapFrame(benchmark::State& state, int npcs) {
    CDebugLog::SetEcho(false);
    EpisodeTable table;
    MarkerWorld world(npcs);
    auto* window = new WorldMapDialog_cl;
    world.panel->SetInGameUI(WorldMapDialog_cl::kWindowIndex, window);
    window->Create();
    const Scaleform::GFx::Value root = MarkerWorld::Root(
        "GUI\\totalmap.gfx", {"player", "camera_direction", "icons_NPC_layer", "icons_questMain_layer"});
    ScaleformListener_cl::BindMovieValue(window, WorldMapDialog_cl::kMapValue, root);
    window->OnLoadMovieValue(WorldMapDialog_cl::kMapValue);
    window->Open(nullptr);
    for (int i = 0; i < npcs; ++i) {
        CNpc* npc = world.npcs[static_cast<std::size_t>(i)];
        npc->SetPosition(hkvVec3(float(i % 15) * 60.0f + 50.0f, float(i / 15) * 60.0f + 50.0f, 0));
        npc->SetQuestMark(3, kMarkerEpisode);
        WorldMapDialog_cl::GetCategoryList(5)->Add(new MinimapAdapters::HUDEntityAdapter(static_cast<int>(npc->GetID())));
    }
    for (int warm = 0; warm < 2; ++warm) window->Update(0.016f);
    for (auto _ : state) window->Update(0.016f);
    state.counters["marks"] = window->GetFrameList(11)->GetCount();
    WorldMapDialog_cl::ClearAllCategories();
}

void MinimapRedrawNoMovers(benchmark::State& state) { MinimapRedraw(state, 0); }
void MinimapRedrawMovers(benchmark::State& state) { MinimapRedraw(state, 300); }
void WorldMapFrameNoNpcs(benchmark::State& state) { WorldMapFrame(state, 0); }
void WorldMapFrameNpcs(benchmark::State& state) { WorldMapFrame(state, 150); }
BENCHMARK(MinimapRedrawNoMovers)->Unit(benchmark::kMicrosecond);
BENCHMARK(MinimapRedrawMovers)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorldMapFrameNoNpcs)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorldMapFrameNpcs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
