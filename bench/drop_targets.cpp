// The HUD's monster target bars and the drop handler's pass in one frame,
// while the local player walks a circle of radius 150 through a field of
// landed drops.
//
// The HUD holds 100 target bars (100 monsters of a table row with a height,
// the in-game movie's root and its target layer bound, one bar clip each in
// the layer); the drop handler holds 200 landed drops of a plain item (not
// collected by itself) on a 40-unit grid around the player's circle, so one
// of them always lies within the marker's reach of 200.
//
// One frame (BM_DropTargetsFrame): the player's step on the circle, then
// HeadUpDisplay_cl::UpdateMonsterTargets (every bar moved and faded with the
// player's distance; no HP changes, so no HP is sent) followed by one
// DropObjectHandler pass: the engine clock's frame time is set past the
// handler's 0.1 s interval, so every Update runs the whole pass (the landed
// check of the pending list, the removal queue, the 200 drops' distances and
// the pick-up marker moved over the nearest one). In play about one frame
// in twelve runs the pass; this is that frame. The movie stand-in keeps no
// journal, as in the other benchmarks: the movie's own cost is not the
// client's; its member look-ups by name (a linear search, through the
// layer's 100 bars for each bar) are still part of the figure. "budget%" is
// the share of a 120 Hz frame (8.33 ms) one frame takes; "allocs" the heap allocations of one frame once running,
// "hud_allocs" and "drop_allocs" its two parts.
//
// Budgets (scripts/bench.sh checks them):
// budget: BM_DropTargetsFrame cpu_us < 41.7 us (0.5 % of the frame)
// budget: BM_DropTargetsFrame allocs <= 0
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchWorld.h"
#include "Engine/VisFile.h"
#include "Engine/VisGame.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/Vision.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Objects/CDropObject.h"
#include "GameObject/Objects/DropObjectHandler.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/DropDirecting.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace {

constexpr int kTargets = 100;
constexpr int kDrops = 200;
constexpr float kFrame = 1.0f / 120.0f;
constexpr float kPassFrameTime = 0.11f;  // past the handler's 0.1 s: every Update is a pass
constexpr float kWalkRadius = 150.0f;
constexpr float kWalkStep = 0.01f;  // radians a frame: 1.5 units at the circle
constexpr std::uint32_t kMonsterRow = 7100;
constexpr std::uint32_t kStone = 100300u;
constexpr std::uint32_t kClassify = 9;
const hkvVec3 kCentre(1000.0f, 1000.0f, 0.0f);

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

struct Field {
    Field() {
        RunLoadTimeList();
        CDebugLog::SetEcho(false);
        UiMovie::ResetAll();
        UiMovie::SetJournalCapacity(0);
        root = std::filesystem::temp_directory_path() / ("qm_bench_drop_targets_" + std::to_string(::getpid()));
        WriteFile(root / "Item/DropCommon/DropItem_Test.model", "x");
        VisFile_cl::AddDataDirectory(root.c_str());
        TB_MONSTER monsterRow{};
        monsterRow.key = kMonsterRow;
        monsterRow.height = 85;
        (void)QmLoadTableRows<TB_MONSTER>(root, {monsterRow});
        TB_UI_STRING name{};
        name.key = 8200;
        name.text = L"Lv.{0} {1}";
        (void)QmLoadTableRows<TB_UI_STRING>(root, {name});
        TB_ITEM_CLASSIFY classify{};
        classify.key = kClassify;
        classify.subKindNameText = 40;
        (void)QmLoadTableRows<TB_ITEM_CLASSIFY>(root, {classify});
        TB_ITEM stone{};
        stone.key = kStone;
        stone.classifyId = kClassify;
        stone.tradeKind = 7;
        (void)QmLoadTableRows<TB_ITEM>(root, {stone});

        world = std::make_unique<qmbench::MoverGrid>(kTargets + 1);
        world->me->SetPosition(kCentre + hkvVec3(kWalkRadius, 0.0f, 0.0f));
        VisRenderContext_cl::GetMainRenderContext()->SetCameraPosition(hkvVec3(1000.0f, -1000.0f, 300.0f));
        savedWidth = Vision::Video::GetXRes();
        savedHeight = Vision::Video::GetYRes();
        startedEngine = !Vision::Video::IsInitialized();
        if (startedEngine) Vision::NoteEngineStarted("Quillmarch");
        Vision::Video::SetVideoMode(1920, 1080);

        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        hud = FindInGameDialog<HeadUpDisplay_cl>();
        handler.Init();
        if (!hud || !GetInGamePanel()) return;
        // The in-game movie's root and its target layer, bound as the
        // movie's load binds them, with one bar clip per monster.
        VScaleformMovieInstance* movie = UiMovie::CreateMovie("GUI\\GameContainer.gfx");
        if (!movie) return;
        const Scaleform::GFx::Value container = UiMovie::Root(movie);
        ScaleformListener_cl::BindMovieValue(GetInGamePanel(), "InGamePanel", container);
        layer = UiMovie::AddClip(container, "m_mcMonsterTargetDisplayLayer");
        hud->OnLoad();
        for (CMonster* monster : world->monsters) {
            const std::uint32_t id = monster->GetID();
            UiMovie::AddClip(layer, ("monterTarget_" + std::to_string(id)).c_str());
            monster->InitialObjectInfo(id, kMonsterRow, "Wolf");
            monster->SetupFromMonsterTable();
            monster->SetNameW(L"Wolf");
            monster->SetLevel(12);
            monster->SetMaxHP(1000);
            monster->SetHP(700);
            hud->CreateMonsterTarget(id, 0, 0);
        }

        // The drops: made, started and landed, then taken into the active
        // list by a first pass.
        for (int i = 0; i < kDrops; ++i) {
            DropFollowUpRecord record{};
            record.itemId = static_cast<std::int32_t>(kStone);
            record.amount = 1;
            record.serialLow = static_cast<std::uint32_t>(i + 1);
            record.position[0] = kCentre.x + float(i % 20 - 10) * 40.0f;
            record.position[1] = kCentre.y + float(i / 20 - 5) * 40.0f;
            record.position[2] = kCentre.z;
            const CDropObject::FollowUps group = {record, DropFollowUpRecord{}, DropFollowUpRecord{}};
            handler.CreateDropObjects(&group, 1, false);
            CDropObject* drop = world->registry->GetDropObject(record.serialLow);
            if (!drop) continue;
            handler.StartCreation(record.serialLow, 0);
            drop->SetAutoPickup(false);
            VisGame_cl::SendMsg(drop, VDirectingOfDropMeshComponent::MSG_LANDED, 0, 0);
            drop->SetVisibleBitmask(0xFFFFFFFFu);
            drop->SetPosition(hkvVec3(record.position[0], record.position[1], record.position[2]));
        }
        Frame();
    }
    ~Field() {
        handler.DeInit();
        hud = nullptr;
        layer = Scaleform::GFx::Value();
        UIManager::GetInstance().Shutdown();
        world.reset();
        VisRenderContext_cl::GetMainRenderContext()->SetCameraPosition(hkvVec3());
        Vision::Video::SetVideoMode(savedWidth, savedHeight);
        if (startedEngine) Vision::NoteEngineEnded();
        UiMovie::ResetAll();
        g_TableManager.Release();
        ResetLoadableResourceManagers();
        VisFile_cl::RemoveDataDirectory(root.c_str());
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    void Step() {
        ++frames;
        now += kFrame;
        world->clock->SetTime(now);
        world->clock->SetTimeDifference(kPassFrameTime);
        const float angle = kWalkStep * float(frames % 628);
        world->me->SetPosition(kCentre + hkvVec3(kWalkRadius * std::cos(angle), kWalkRadius * std::sin(angle), 0.0f));
    }
    void Frame() {
        Step();
        hud->UpdateMonsterTargets();
        handler.Update();
    }

    std::filesystem::path root;
    std::unique_ptr<qmbench::MoverGrid> world;
    HeadUpDisplay_cl* hud = nullptr;
    Scaleform::GFx::Value layer;
    DropObjectHandler handler;
    int savedWidth = 0, savedHeight = 0;
    bool startedEngine = false;
    std::int64_t frames = 0;
    float now = 10.0f;
};

void BM_DropTargetsFrame(benchmark::State& state) {
    Field field;
    if (!field.hud) {
        state.SkipWithError("the in-game panel has no head-up display");
        return;
    }
    if (field.hud->GetMonsterTargets().size() != std::size_t(kTargets) ||
        field.handler.GetActiveCount() != kDrops || field.handler.GetMarkerId() == -1) {
        state.SkipWithError("the bars, the active drops or the marker are not all in place");
        return;
    }
    for (int i = 0; i < 120; ++i) field.Frame();  // one second of walking
    std::size_t hudAllocs = 0, dropAllocs = 0;
    for (auto _ : state) {
        field.Step();
        const std::size_t before = AllocationCounter::Count();
        field.hud->UpdateMonsterTargets();
        const std::size_t between = AllocationCounter::Count();
        field.handler.Update();
        const std::size_t after = AllocationCounter::Count();
        hudAllocs += between - before;
        dropAllocs += after - between;
    }
    qmbench::SetFrameBudgetCounter(state);
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(hudAllocs + dropAllocs), benchmark::Counter::kAvgIterations);
    state.counters["hud_allocs"] = benchmark::Counter(static_cast<double>(hudAllocs), benchmark::Counter::kAvgIterations);
    state.counters["drop_allocs"] =
        benchmark::Counter(static_cast<double>(dropAllocs), benchmark::Counter::kAvgIterations);
    state.counters["bars"] = static_cast<double>(field.hud->GetMonsterTargets().size());
    state.counters["drops"] = static_cast<double>(field.handler.GetActiveCount());
}
BENCHMARK(BM_DropTargetsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
