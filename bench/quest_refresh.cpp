// The quest manager's per-frame work and its level step.
//
// BM_QuestRefreshPass: one refresh pass with all four dirty bits over 200
// NPCs, 300 monsters, 64 portals and 100 tracked episodes. Budget: at most
// 0.4 ms, 5% of the 8.33 ms frame of 120 Hz ("budget%" is the share of the
// frame).
// BM_QuestFrameWithoutPass: the per-frame callback between passes; "allocs"
// the heap allocations of one frame (none).
// BM_QuestSetPlayerLevel: a level step over 5000 episode rows. Budget: under
// 3 ms (it runs on level-ups only).
//
// budget: BM_QuestRefreshPass cpu_us < 400 us (5 % of the frame)
// budget: BM_QuestFrameWithoutPass allocs <= 0
// budget: BM_QuestSetPlayerLevel cpu_us < 3000 us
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
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "Manager/CQuestMgr.h"
#include "Scene/AbstractScene.h"
#include "Scene/SceneManager.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_QUEST_CONDITION.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"

namespace {

constexpr int kNpcs = 200;
constexpr int kMonsters = 300;
constexpr int kPortals = 64;
constexpr int kTracked = 100;
constexpr int kLevelRows = 5000;
constexpr float kFrame = 1.0f / 120.0f;
constexpr double kFrameBudgetSeconds = 1.0 / 120.0;

using qmbench::BenchClock;

class BenchPlayScene : public AbstractScene {
public:
    BenchPlayScene() : AbstractScene("PlayScene") {}
};

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

struct TableDir {
    TableDir() {
        CDebugLog::SetEcho(false);
        root = std::filesystem::temp_directory_path() / ("qm_bench_quest_" + std::to_string(::getpid()));
    }
    ~TableDir() {
        g_TableManager.Release();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
};

// 100 episodes: 60 accepted (each a talk with one of the NPCs and a hunt of
// one of the monster rows), 40 offered at the NPCs.
struct RefreshWorld {
    RefreshWorld() {
        // Every mark the statuses and kinds can ask for, as the client ships
        // them (a missing one would be looked for on disk at every pass).
        for (const char* word : {"Main", "Sub", "Repeat", "Hidden", "Plus", "Event"})
            for (const char* number : {"01", "02", "03", "04", "05"})
                WriteFile(tables.root / "FXs/Common" / (std::string("EF_UI_QuestIcon_") + word + "_" + number + ".vpfx"),
                          "fx");
        VisFile_cl::AddDataDirectory(tables.root.c_str());
        std::vector<TB_NPC> npcRows;
        for (int i = 0; i < kNpcs; ++i) {
            TB_NPC row{};
            row.key = 9000 + i;
            row.showDefault = 1;
            row.headHeight = 180;
            npcRows.push_back(row);
        }
        (void)QmLoadTableRows(tables.root, npcRows);
        std::vector<TB_MONSTER> monsterRows(30);
        for (int i = 0; i < 30; ++i) monsterRows[i].key = 700 + i;
        (void)QmLoadTableRows(tables.root, monsterRows);
        std::vector<TB_QUEST_EPISODE> episodes;
        std::vector<TB_QUEST_CONDITION> conditions;
        for (int i = 0; i < kTracked; ++i) {
            TB_QUEST_EPISODE e{};
            e.key = 1 + i;
            e.bitIndex = i;
            e.kind = static_cast<std::uint8_t>(i % 6);
            e.startNpc = 9000 + (i * 2) % kNpcs;
            e.endNpc = 9000 + (i * 2 + 1) % kNpcs;
            e.conditions[0] = 1000 + 2 * i;
            e.conditions[1] = 1001 + 2 * i;
            episodes.push_back(e);
            TB_QUEST_CONDITION talk{};
            talk.key = 1000 + 2 * i;
            talk.kind = 0;
            talk.targetId = 9000 + (i * 3) % kNpcs;
            talk.goalCount = 1;
            TB_QUEST_CONDITION hunt{};
            hunt.key = 1001 + 2 * i;
            hunt.kind = 3;
            hunt.targetType = 1;
            hunt.targetId = 700 + i % 30;
            hunt.goalCount = 5;
            conditions.push_back(talk);
            conditions.push_back(hunt);
        }
        (void)QmLoadTableRows(tables.root, episodes);
        (void)QmLoadTableRows(tables.root, conditions);
        clock = new BenchClock();
        Vision::SetTimer(clock);
        registry = std::make_unique<CObjectMng>();
        g_pObjectMng = registry.get();
        for (int i = 0; i < kNpcs; ++i) {
            auto* npc = new CNpc();
            npc->SetID(5000 + i);
            npc->SetPosition(hkvVec3(float(i % 20) * 300.0f, float(i / 20) * 300.0f, 0.0f));
            npc->SetNpcRow(CTableManager::FindNpc(9000 + i));
            registry->AppendEntity(5000 + i, npc);
        }
        for (int i = 0; i < kMonsters; ++i) {
            auto* monster = new CMonster();
            monster->InitialObjectInfo(20000 + i, 700 + i % 30, "m");
            monster->SetupFromMonsterTable();
            registry->AppendEntity(20000 + i, monster);
        }
        for (int i = 0; i < kPortals; ++i) {
            VPortalBox::Settings settings;
            if (i % 2) settings.openingEpisode = 1 + i % kTracked;
            else settings.completingEpisode = 1 + i % kTracked;
            VGamePlugInSceneManager::GetInstance().AddEventObject(
                std::make_unique<VPortalBox>(100 + i, hkvVec3(float(i) * 100.0f, 0, 0), hkvVec3(), settings));
        }
        quests.Init();
        quests.ClearAll();
        quests.SetClassInfo(1, 0);
        quests.SetPlayerLevel(10);  // all 100 offered
        for (int i = 0; i < 60; ++i) quests.AcceptEpisode(1 + i);
        SceneManager& scenes = SceneManager::GetInstance();
        scenes.Init();
        scenes.AddScene("PlayScene", new BenchPlayScene());
        (void)scenes.ChangeSceneEx("PlayScene", 0, 0.0f);
        scenes.Update(0.0f);
    }
    ~RefreshWorld() {
        quests.Release();
        SceneManager::GetInstance().DeInit();
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        registry->DestroyAllMonster();
        registry->DestroyAllNpc();
        g_pObjectMng = nullptr;
        registry.reset();
        Vision::SetTimer(nullptr);
        ResetLoadableResourceManagers();
        VisFile_cl::RemoveDataDirectory(tables.root.c_str());
    }
    TableDir tables;
    BenchClock* clock = nullptr;
    std::unique_ptr<CObjectMng> registry;
    CQuestMgr& quests = CQuestMgr::GetInstance();
};

void BM_QuestRefreshPass(benchmark::State& state) {
    RefreshWorld world;
    for (auto _ : state) {
        world.quests.SetDirtyFlags(CQuestMgr::kDirtyAll);
        world.quests.RefreshPass();
    }
    // Seconds per iteration over the frame's seconds, in percent.
    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0 * double(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_QuestRefreshPass)->Unit(benchmark::kMicrosecond);

void BM_QuestFrameWithoutPass(benchmark::State& state) {
    RefreshWorld world;
    world.quests.SetDirtyFlags(CQuestMgr::kDirtyAll);
    IVisCallbackDataObject_cl data(&Vision::Callbacks().OnUpdateSceneBegin);
    world.clock->SetTime(1.0f);
    world.quests.OnHandleCallback(&data);  // the pass at 1 s
    world.quests.SetDirtyFlags(CQuestMgr::kDirtyAll);
    const std::size_t before = AllocationCounter::Count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Every frame stays within the half second after the pass.
        world.clock->SetTime(1.0f + kFrame * float(frames % 50));
        world.quests.OnHandleCallback(&data);
        ++frames;
    }
    const std::size_t allocations = AllocationCounter::Count() - before;
    state.counters["allocs"] = frames ? double(allocations) / double(frames) : 0.0;
}
BENCHMARK(BM_QuestFrameWithoutPass);

// 5000 rows in chains of ten (each waiting for the one before), levels 1 to
// 60, a fifth of them for the character's class; the step moves between
// levels 30 and 31.
void BM_QuestSetPlayerLevel(benchmark::State& state) {
    TableDir tables;
    std::vector<TB_QUEST_EPISODE> rows;
    for (int i = 0; i < kLevelRows; ++i) {
        TB_QUEST_EPISODE e{};
        e.key = 1 + i;
        e.bitIndex = i % 2048;
        e.minLevel = static_cast<std::uint8_t>(1 + (i * 7) % 60);
        e.classRequirement = static_cast<std::uint16_t>(i % 5 == 0 ? 0 : 1 + i % 5);
        if (i % 10 != 0) e.prerequisites[0] = i;  // the row before in its chain
        rows.push_back(e);
    }
    (void)QmLoadTableRows(tables.root, rows);
    (void)QmLoadTableRows(tables.root, std::vector<TB_QUEST_CONDITION>{});
    CQuestMgr& quests = CQuestMgr::GetInstance();
    quests.Init();
    quests.ClearAll();
    quests.SetClassInfo(1, 0);
    quests.SetPlayerLevel(30);
    std::uint32_t level = 30;
    for (auto _ : state) {
        level = level == 30 ? 31 : 30;
        quests.SetPlayerLevel(level);
    }
    state.counters["tracked"] = double(quests.GetTrackedEpisodes().GetCount());
    quests.Release();
}
BENCHMARK(BM_QuestSetPlayerLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
