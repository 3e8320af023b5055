// The map views' markers on live movers. A minimap redraw with 300 NPCs:
// 200 inside the view (their NPC icons) and 100 outside it, marked, so that
// each takes the edge search and an arrow; and a world-map frame with 150
// NPCs whose quest marks are made anew every frame. Each against an empty
// redraw or frame of the same run; "allocs/frame" counts heap allocations of
// one minimap redraw once its pools are warm.
//
// WorldMapFrameEveryMarker: the world-map frame with the 150 NPCs marked
// over the six quest kinds (a mark layer each), five party members and ten
// guild members in the same place: 315 markers drawn ("markers"; "catN" the
// markers of category N). Portals, event boxes, social items and bosses
// (which need their own objects and rows) are not among them. Budget: 1 ms,
// an eighth of the frame, for the whole frame.
//
// Budgets (scripts/bench.sh checks them), 3 % of a 120 Hz frame (8.33 ms):
// budget: MinimapRedrawMovers cpu_us - MinimapRedrawNoMovers cpu_us < 250 us (3 % of the frame)
// budget: MinimapRedrawMovers allocs/frame <= 0
// budget: WorldMapFrameNpcs cpu_us - WorldMapFrameNoNpcs cpu_us < 250 us (3 % of the frame)
// budget: WorldMapFrameEveryMarker cpu_us < 1000 us (an eighth of the frame)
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
#include "GamePlugin/GamePlugin.h"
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

// The episode rows the NPCs' marks name: episode kMarkerEpisode + k of
// quest kind k, for the six kinds.
struct EpisodeTable {
    EpisodeTable() {
        dir = std::filesystem::temp_directory_path() / ("qm_bench_map_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::vector<TB_QUEST_EPISODE> rows;
        for (std::uint32_t kind = 0; kind < 6; ++kind) {
            TB_QUEST_EPISODE row{};
            row.key = kMarkerEpisode + kind;
            row.kind = static_cast<std::uint8_t>(kind);
            rows.push_back(row);
        }
        (void)QmLoadTableRows(dir, rows);
    }
    ~EpisodeTable() {
        g_TableManager.Release();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

void WorldMapFrame(benchmark::State& state, int npcs, bool everyMarker = false) {
    CDebugLog::SetEcho(false);
    EpisodeTable table;
    MarkerWorld world(npcs);
    auto* window = new WorldMapDialog_cl;
    world.panel->SetInGameUI(WorldMapDialog_cl::kWindowIndex, window);
    window->Create();
    const Scaleform::GFx::Value root = MarkerWorld::Root(
        "GUI\\totalmap.gfx", {"player", "camera_direction", "icons_NPC_layer", "icons_questMain_layer",
                               "icons_questSub_layer", "icons_questHelper_layer", "icons_questRepeat_layer",
                               "icons_questPromotion_layer", "icons_questEvent_layer", "icons_party_layer",
                               "icons_monster_layer"});
    ScaleformListener_cl::BindMovieValue(window, WorldMapDialog_cl::kMapValue, root);
    window->OnLoadMovieValue(WorldMapDialog_cl::kMapValue);
    window->Open(nullptr);
    for (int i = 0; i < npcs; ++i) {
        CNpc* npc = world.npcs[static_cast<std::size_t>(i)];
        npc->SetPosition(hkvVec3(float(i % 15) * 60.0f + 50.0f, float(i / 15) * 60.0f + 50.0f, 0));
        npc->SetQuestMark(3, kMarkerEpisode + (everyMarker ? static_cast<std::uint32_t>(i % 6) : 0u));
        WorldMapDialog_cl::GetCategoryList(5)->Add(new MinimapAdapters::HUDEntityAdapter(static_cast<int>(npc->GetID())));
    }
    if (everyMarker) {
        RegisterGamePluginTypes();
        // Party members (category 1) and guild members (2), live movers of
        // the registry spread over the map.
        const struct {
            const char* type;
            int category, count;
            std::uint32_t firstId;
        } movers[] = {{"CPlayer", 1, 5, 8000}, {"CPlayer", 2, 10, 8100}};
        for (const auto& kind : movers)
            for (int i = 0; i < kind.count; ++i) {
                const std::uint32_t id = kind.firstId + static_cast<std::uint32_t>(i);
                auto* mover = static_cast<CMover*>(VisGame_cl::CreateEntity(
                    kind.type, hkvVec3(100.0f + float(i) * 80.0f, 100.0f + float(kind.category) * 120.0f, 0.0f)));
                if (!mover) {
                    state.SkipWithError("a mover could not be made");
                    return;
                }
                mover->SetID(id);
                world.registry->AppendEntity(id, mover);
                WorldMapDialog_cl::GetCategoryList(kind.category)
                    ->Add(new MinimapAdapters::HUDEntityAdapter(static_cast<int>(id)));
            }
    }
    for (int warm = 0; warm < 2; ++warm) window->Update(0.016f);
    for (auto _ : state) window->Update(0.016f);
    state.counters["marks"] = window->GetFrameList(11)->GetCount();
    if (everyMarker) {
        int shown = 0;
        for (int category : {1, 2, 5, 11, 12, 17, 21, 22, 23})
            if (const auto* list = window->GetFrameList(category)) {
                shown += static_cast<int>(list->GetCount());
                if (category <= 6) state.counters["cat" + std::to_string(category)] = static_cast<double>(list->GetCount());
            }
        state.counters["markers"] = shown;
    }
    WorldMapDialog_cl::ClearAllCategories();
}

void MinimapRedrawNoMovers(benchmark::State& state) { MinimapRedraw(state, 0); }
void MinimapRedrawMovers(benchmark::State& state) { MinimapRedraw(state, 300); }
void WorldMapFrameNoNpcs(benchmark::State& state) { WorldMapFrame(state, 0); }
void WorldMapFrameNpcs(benchmark::State& state) { WorldMapFrame(state, 150); }
void WorldMapFrameEveryMarker(benchmark::State& state) {
    WorldMapFrame(state, 150, true);
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(MinimapRedrawNoMovers)->Unit(benchmark::kMicrosecond);
BENCHMARK(MinimapRedrawMovers)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorldMapFrameNoNpcs)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorldMapFrameNpcs)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorldMapFrameEveryMarker)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
