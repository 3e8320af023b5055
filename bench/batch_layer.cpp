// The personal room's furniture layer in one frame of edit mode: a
// furnished 20 × 20 × 6 room (880 cells with their three effects each, 60
// placed floor pieces, 6 planted pots) with a 3 × 2 piece in the hand over
// the floor.
//
// BM_BatchLayerFrame/probe:1 is a frame whose placement probe is due (the
// trace of the mouse ray, the walk over every cell of the floor, the cell
// states with the conflict tests against the placed pieces and the heights
// of every placed piece); probe:0 a frame between two probes (the player's
// zone, the doors, the pots and the edit menu's tracking). In play a probe
// runs every 0.05 s, one frame in six at 120 Hz. "budget%" is the share of
// a 120 Hz frame (8.33 ms); "allocs" the heap allocations of one frame once
// the free list and the scratch lists have grown.
//
// BM_RoomWalkFrame is a frame of play in the same room out of edit mode,
// with 50 placed pieces and the local player walking back and forth among
// them: the engine's entity pass runs the player's frame, whose interaction
// check (every 0.1 s of a walk) looks for the nearest piece in the room's
// answers as the play scene gives them, and the head-up display is there to
// show a marker. "allocs" counts the heap allocations of one frame.
//
// Budgets (scripts/bench.sh checks them):
// budget: BM_BatchLayerFrame/probe:1 cpu_us < 250 us (3 % of the frame)
// budget: BM_BatchLayerFrame/probe:0 cpu_us < 41.7 us (0.5 % of the frame)
// budget: BM_BatchLayerFrame/probe:1 allocs <= 0
// budget: BM_BatchLayerFrame/probe:0 allocs <= 0
// budget: BM_RoomWalkFrame allocs <= 0 allocations a frame
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "Engine/VInputManager.h"
#include "Engine/VisCamera.h"
#include "Engine/VisFile.h"
#include "Engine/VisGame.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/Vision.h"
#include "GameObject/CBatchLayer.h"
#include "GameObject/MyPlayer/MyPlayerInteractionNeighbours.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/CMyRoomMgr.h"
#include "Scene/PlaySceneRoomInteraction.h"
#include "Scene/WorldFlags.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_CULTIVATION.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"
#include "Table/Rows/TB_MYROOM_GREED.h"
#include "UI/Framework/UIManager.h"

namespace {

constexpr std::uint32_t kGrid = 1;
constexpr std::uint32_t kPiece = 700;  // 1 × 1 floor piece
constexpr std::uint32_t kHeld = 701;   // 3 × 2 floor piece
constexpr std::uint32_t kSeed = 9100;
constexpr int kPlaced = 60;
constexpr int kPots = 6;
constexpr std::uint32_t kAnchor = 100;

void WriteBenchFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TB_MYROOM_FURNITURE Piece(std::uint32_t item, const wchar_t* model, std::uint32_t w, std::uint32_t d) {
    TB_MYROOM_FURNITURE r{};
    r.key = item + 1000;
    r.modelName = model;
    r.kind = 1;
    r.width = w;
    r.depth = d;
    r.collisionMesh = L"0";
    r.blockerName = L"0";
    return r;
}

struct Room {
    // `placed` floor pieces; `editing`: in edit mode with a piece in the hand.
    explicit Room(int placed = kPlaced, bool editing = true) {
        RunLoadTimeList();
        CDebugLog::SetEcho(false);
        root = std::filesystem::temp_directory_path() / ("qm_bench_batch_layer_" + std::to_string(::getpid()));
        for (const char* file : {"Furniture/Piece.model", "Furniture/Held.model", "FXs/Common/EF_Greed_Nomal.vpfx",
                                 "FXs/Common/EF_Greed_Green.vpfx", "FXs/Common/EF_Greed_Red.vpfx"})
            WriteBenchFile(root / file, "x");
        VisFile_cl::AddDataDirectory(root.c_str());
        (void)QmLoadTableRows<TB_MYROOM_FURNITURE>(
            root, {Piece(kPiece, L"Furniture/Piece", 1, 1), Piece(kHeld, L"Furniture/Held", 3, 2)});
        TB_ITEM piece{}, held{};
        piece.key = kPiece, piece.furnitureId = kPiece + 1000;
        held.key = kHeld, held.furnitureId = kHeld + 1000;
        (void)QmLoadTableRows<TB_ITEM>(root, {piece, held});
        TB_MYROOM_GREED grid{};
        grid.key = kGrid;
        grid.gridX = 20, grid.gridY = 20, grid.gridZ = 6;
        grid.anchorId = kAnchor;
        (void)QmLoadTableRows<TB_MYROOM_GREED>(root, {grid});
        TB_CULTIVATION plant{};
        plant.key = kSeed;
        (void)QmLoadTableRows<TB_CULTIVATION>(root, {plant});

        world = std::make_unique<qmbench::MoverGrid>(1);
        world->me->SetPosition(hkvVec3(2000, 2000, 0));
        startedEngine = !Vision::Video::IsInitialized();
        if (startedEngine) Vision::NoteEngineStarted("Quillmarch");
        savedWidth = Vision::Video::GetXRes();
        savedHeight = Vision::Video::GetYRes();
        Vision::Video::SetVideoMode(800, 600);
        auto box = std::make_unique<VEventBox>(6, static_cast<int>(kAnchor), hkvVec3(), hkvVec3());
        VGamePlugInSceneManager::GetInstance().AddEventObject(std::move(box));
        for (int i = 0; i < kPots; ++i) {
            MyRoomPollenInfo pot;
            pot.pollenIndex = static_cast<std::uint32_t>(i + 1);
            pot.cultivationItemId = kSeed;
            CMyRoomMgr::GetInstance().AddPollenInfo(pot);
        }
        g_bWorldLoaded = 1;

        layer = std::make_unique<CBatchLayer>(nullptr);
        layer->SetRoomCentre(hkvVec3());
        layer->BuildPlacementGrid(kGrid);
        // Every sixth floor cell of the first rows holds a piece.
        for (int i = 0; i < placed; ++i)
            layer->AddOrUpdateObject(0x1000 + i, kPiece, static_cast<std::uint32_t>(i * 6), 0);
        if (!editing) return;
        layer->SetEditFlag(true);
        // The mouse over the floor's middle from a camera above and behind.
        const hkvVec3 camera(0, -800, 600), target(25, 25, 1);
        Vision::Camera().Set(hkvMat3(0, -1, 0, 1, 0, 0, 0, 0, 1), camera);
        const hkvVec3 d = target - camera;
        VInputManagerPC::GetMouse().SetPosition(400.0f + d.x / d.y * 400.0f, 300.0f - d.z / d.y * 400.0f);
        layer->StartPlacement(0x2000, kHeld, 0);
        layer->Update(CBatchLayer::kProbeInterval);  // the scratch lists grown
    }
    ~Room() {
        layer.reset();
        g_bWorldLoaded = 0;
        CMyRoomMgr::GetInstance().ClearAll();
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        Vision::Video::SetVideoMode(savedWidth, savedHeight);
        if (startedEngine) Vision::NoteEngineEnded();
        world.reset();
        g_TableManager.Release();
        ResetLoadableResourceManagers();
        VisFile_cl::RemoveDataDirectory(root.c_str());
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    std::filesystem::path root;
    std::unique_ptr<qmbench::MoverGrid> world;
    std::unique_ptr<CBatchLayer> layer;
    bool startedEngine = false;
    int savedWidth = 0, savedHeight = 0;
};

void BM_BatchLayerFrame(benchmark::State& state) {
    Room room;
    const bool probe = state.range(0) != 0;
    // Between probes the timer stays above 0; a due probe takes the whole
    // interval.
    const float dt = probe ? CBatchLayer::kProbeInterval : 0.0f;
    room.layer->Update(dt);
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) room.layer->Update(dt);
    const std::size_t allocs = AllocationCounter::Count() - before;
    state.counters["allocs"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.counters["cells"] = static_cast<double>(room.layer->GetCells().size());
    state.counters["free"] = static_cast<double>(room.layer->GetFreeList().size());
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(BM_BatchLayerFrame)->ArgName("probe")->Arg(1)->Arg(0);

constexpr int kWalkPieces = 50;
constexpr float kFrameSeconds = 1.0f / 120.0f;

void BM_RoomWalkFrame(benchmark::State& state) {
    // The pieces' model entities, as the game plug-in registers them.
    RegisterGamePluginTypes();
    Room room(kWalkPieces, false);
    // The in-game panel with its head-up display, and the room's answers as
    // the play scene installs them while its room layer stands.
    UIManager::GetInstance().PreInit();
    UIManager::GetInstance().Init();
    CBatchLayer* layer = room.layer.get();
    PlaySceneRoomInteraction answers([layer] { return layer; });
    SetMyPlayerInteraction(&answers);
    const bool wasActive = g_bWorldActive;
    g_bWorldActive = true;
    CMyPlayer* me = room.world->me;
    const hkvVec3 start = layer->GetPlacedObjects().begin()->second->GetPosition();
    float now = 0.0f;
    int frame = 0;
    // A step of 2 units a frame along the first row of pieces, turning back
    // every 300 frames.
    auto step = [&] {
        const float along = static_cast<float>(frame % 600 < 300 ? frame % 300 : 300 - frame % 300) * 2.0f;
        me->SetPosition(hkvVec3(start.x + along, start.y, start.z));
        ++frame;
        now += kFrameSeconds;
        room.world->clock->SetTime(now);
        room.world->clock->SetTimeDifference(kFrameSeconds);
        VisGame_cl::RunEntityPass(kFrameSeconds);
    };
    for (int i = 0; i < 600; ++i) step();  // a whole walk there and back first
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) step();
    const std::size_t allocs = AllocationCounter::Count() - before;
    state.counters["allocs"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.counters["pieces"] = static_cast<double>(answers.GetRoomObjects().size());
    g_bWorldActive = wasActive;
    SetMyPlayerInteraction(nullptr);
    UIManager::GetInstance().Shutdown();
}
BENCHMARK(BM_RoomWalkFrame);

}  // namespace

BENCHMARK_MAIN();
