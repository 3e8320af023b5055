// One frame of world objects: the think of 200 NPCs, each with a quest mark
// that follows it and a waypoint route, and of 100 drops in their eased drop
// flight. "budget%" is the share of a 120 Hz frame (8.33 ms); "allocs" the
// heap allocations of one frame (none expected once running).
//
// Budgets (scripts/bench.sh checks them):
// budget: BM_NpcAndDropFrame cpu_us < 166.7 us (2 % of the frame)
// budget: BM_NpcAndDropFrame allocs <= 0
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchClock.h"
#include "Engine/IVTimer.h"
#include "Engine/VisFile.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/Vision.h"
#include "GameObject/Objects/CDropObject.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/DropDirecting.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"

namespace {

constexpr int kNpcs = 200;
constexpr int kDrops = 100;
// Simulated time advances by this fixed step, however long a frame really takes, so a slow run
// still asks for the same movement per frame.
constexpr float kFrame = 1.0f / 120.0f;
constexpr double kFrameBudgetSeconds = 1.0 / 120.0;
// Links the quest episode row to the quest mark of every NPC; both places must use the same key.
constexpr std::uint32_t kEpisode = 70;

using qmbench::BenchClock;

// Creates missing parent directories first, since opening an output stream does not. The temporary
// stream closes at the end of the statement, so the file is complete on return.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

struct World {
    World() {
        CDebugLog::SetEcho(false);
        // The process id keeps two runs at the same time from sharing, and then deleting, one
        // directory.
        root = std::filesystem::temp_directory_path() / ("qm_bench_npc_" + std::to_string(::getpid()));
        WriteFile(root / "FXs/Common/EF_UI_QuestIcon_Main_02.vpfx", "fx");
        VisFile_cl::AddDataDirectory(root.c_str());
        // The row's key must match the FindNpc(9001) lookup below, and the rows must be loaded
        // before the NPC loop asks for them.
        TB_NPC npcRow{};
        npcRow.key = 9001;
        npcRow.showDefault = 1;
        npcRow.headHeight = 180;
        (void)QmLoadTableRows<TB_NPC>(root, {npcRow});
        TB_QUEST_EPISODE episode{};
        episode.key = kEpisode;
        (void)QmLoadTableRows<TB_QUEST_EPISODE>(root, {episode});
        clock = new BenchClock();
        Vision::SetTimer(clock);
        registry = std::make_unique<CObjectMng>(CObjectMng::DetachedTag{});
        for (int i = 0; i < kNpcs; ++i) {
            // A grid of 20 columns, 300 units apart: NPC 45 stands at column 5, row 2, so at
            // (1500, 600).
            const hkvVec3 at(float(i % 20) * 300.0f, float(i / 20) * 300.0f, 0.0f);
            VWayPoint::Links links;
            // Each NPC gets its own pair of waypoints, linked only to each other in both
            // directions, so the route has no end. NPC 0 owns ids 1 and 2, NPC 199 owns 399 and
            // 400; no id is used twice.
            links.prevId = 2 * i + 2, links.nextId = 2 * i + 2;
            VGamePlugInSceneManager::GetInstance().AddEventObject(std::make_unique<VWayPoint>(2 * i + 1, at, links));
            links.prevId = 2 * i + 1, links.nextId = 2 * i + 1;
            VGamePlugInSceneManager::GetInstance().AddEventObject(
                std::make_unique<VWayPoint>(2 * i + 2, at + hkvVec3(150, 0, 0), links));
            auto* npc = new CNpc();
            // This reference belongs to the world and is given back by Release in the destructor.
            npc->AddRef();
            npc->SetID(5000 + i);
            npc->SetPosition(at);
            npc->SetSpawnPosition(at);
            npc->SetNpcRow(CTableManager::FindNpc(9001));
            npc->SetQuestMark(3, kEpisode);
            npc->GetWaypointWalker().SetWaypoint(2 * i + 1);
            npcs.push_back(npc);
        }
        for (int i = 0; i < kDrops; ++i) {
            auto* drop = new CDropObject();
            drop->AddRef();
            // Odd indices become gold and even ones ether, 50 of each.
            drop->SetID(i % 2 ? CDropObject::kItemGold : CDropObject::kItemEther);
            drop->SetPosition(float(i) * 50.0f, 0.0f, 0.0f);
            drop->InitFunction();
            drop->SetItemRow(nullptr);
            auto* mesh = new VDirectingOfDropMeshComponent();
            mesh->SetTimes(1.0e6f, 0.5f);  // in flight for the whole run
            drop->AddComponent(mesh);
            drop->LoadLoopEffect("FXs/Common/EF_UI_QuestIcon_Main_02.vpfx");
            drop->SetLandingPosition(drop->GetPosition() + hkvVec3(100, 0, 0));
            drop->SetCreation();
            drops.push_back(drop);
        }
        Frame();  // the idle waits end: every drop starts its flight
    }
    // Objects go first, while the registry, clock and tables they were set up with still exist.
    // The data directory is unregistered before its files are deleted.
    ~World() {
        for (CNpc* npc : npcs) npc->Release();
        for (CDropObject* drop : drops) {
            // Must come before Release, which may destroy the drop.
            drop->ReleaseDirecting();
            drop->Release();
        }
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        registry.reset();
        // The clock is not deleted here, because the engine frees it when the timer is replaced.
        Vision::SetTimer(nullptr);
        g_TableManager.Release();
        ResetLoadableResourceManagers();
        VisFile_cl::RemoveDataDirectory(root.c_str());
        std::filesystem::remove_all(root);
    }
    // Moves the clock before any object thinks, so all of them see the same new time and step.
    void Frame() {
        clock->SetTime(clock->GetTime() + kFrame);
        clock->SetTimeDifference(kFrame);
        for (CNpc* npc : npcs) npc->ThinkFunction();
        for (CDropObject* drop : drops) drop->ThinkFunction();
    }
    std::filesystem::path root;
    BenchClock* clock = nullptr;
    std::unique_ptr<CObjectMng> registry;
    std::vector<CNpc*> npcs;
    std::vector<CDropObject*> drops;
};

void BM_NpcAndDropFrame(benchmark::State& state) {
    World world;
    for (int i = 0; i < 240; ++i) world.Frame();  // two seconds: routes under way
    // Read after the set-up and the warm-up frames, so their allocations stay out of the result.
    const std::size_t before = AllocationCounter::Count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        world.Frame();
        ++frames;
    }
    // Taken before the counters are filled in, as adding their names can itself allocate.
    const std::size_t allocations = AllocationCounter::Count() - before;
    state.counters["budget%"] = benchmark::Counter(100.0 / kFrameBudgetSeconds * state.iterations(),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // An average over the run: 5 allocations in 1000 frames give 0.005, which already exceeds a
    // budget of zero.
    state.counters["allocs"] = frames ? double(allocations) / double(frames) : 0.0;
}
BENCHMARK(BM_NpcAndDropFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
