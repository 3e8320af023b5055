// The quest alarm panel's per-frame pass and a route over a large warp map.
//
// QuestAlarmPass: one pass of the panel (the engine's per-frame callback
// 0.25 s after the last, so that each iteration is a full pass and not the
// throttle's early return) in the active play scene of a district, with 7
// tracked entries and the temporary one, each routed to an event box of the
// district, the player standing. The first passes filled the panel and sent
// every distance and arrow; a standing player changes nothing, so nothing
// may reach the movie ("movie_calls" per pass) and nothing may be allocated
// ("allocs" per pass). Budget: under 0.1 % of the 8.33 ms frame of 120 Hz.
// QuestAlarmRoute: one FindRoute over a warp map of 500 places (100
// districts in a ring with cross warps, 100 maze groups of 4 sectors each
// entered from a district), from a district to the last sector of a maze
// group far away. It runs on quest events, not per frame. Budget: under 5 %
// of the frame.
//
// budget: QuestAlarmPass cpu_us < 8.33 us (0.1 % of the frame)
// budget: QuestAlarmPass allocs <= 0
// budget: QuestAlarmPass movie_calls <= 0
// budget: QuestAlarmRoute cpu_us < 416 us (5 % of the frame)
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchMovieRoot.h"
#include "BenchWorld.h"
#include "Camera/CLogicCamera_cl.h"
#include "Engine/VCallback.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/CQuestMgr.h"
#include "Manager/CQuestNavigator.h"
#include "Scene/AbstractScene.h"
#include "Scene/SceneManager.h"
#include "Scene/SectorHandler.h"
#include "Scene/WorldResourceHandler.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_NAVIGATION_WARPMAP.h"
#include "Table/Rows/TB_QUEST_CONDITION.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"
#include "UI/Dialog/Quest/QuestAlram.h"
#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

constexpr std::uint16_t kAlarmDistrict = 10;
constexpr int kTrackedEntries = 7;
constexpr std::uint32_t kFirstEpisode = 1;
constexpr std::uint32_t kTempEpisode = kFirstEpisode + kTrackedEntries;  // accepted, not tracked
constexpr int kFirstTargetBox = 9001;
constexpr float kPassStep = 0.25f;  // beyond the panel's 0.2 s throttle
constexpr int kWarmUpPasses = 4;

class AlarmBenchPlayScene : public AbstractScene {
public:
    AlarmBenchPlayScene() : AbstractScene("PlayScene") { m_bActivated = 1; }
};

// Eight accepted episodes, each with one monster count (kind 3) leading to
// an event box of the district; the first seven tracked.
struct AlarmPlay {
    AlarmPlay() {
        RunLoadTimeList();
        RegisterGamePluginTypes();
        CDebugLog::SetEcho(false);
        root = std::filesystem::temp_directory_path() / ("qm_bench_quest_alarm_" + std::to_string(::getpid()));
        std::vector<TB_QUEST_EPISODE> episodes;
        std::vector<TB_QUEST_CONDITION> conditions;
        for (std::uint32_t i = 0; i <= static_cast<std::uint32_t>(kTrackedEntries); ++i) {
            TB_QUEST_EPISODE episode{};
            episode.key = kFirstEpisode + i;
            episode.bitIndex = 1 + i;    // bit index
            episode.conditions[0] = 100 + i;  // its condition
            episodes.push_back(episode);
            TB_QUEST_CONDITION condition{};
            condition.key = 100 + i;
            condition.kind = 3;  // a monster count
            condition.goalCount = 5;
            condition.destinationKind = 0;  // destination: a district
            condition.destinationDistrict = kAlarmDistrict;
            condition.destinationTargetBox = static_cast<std::uint32_t>(kFirstTargetBox) + i;
            conditions.push_back(condition);
        }
        // The district on the warp map (the navigator routes between its
        // places): a warp to a second district and back.
        std::vector<TB_NAVIGATION_WARPMAP> warps(2);
        warps[0].key = 1, warps[0].portalId = 9101, warps[0].sourceDistrict = kAlarmDistrict, warps[0].targetDistrict = kAlarmDistrict + 1;
        warps[1].key = 2, warps[1].portalId = 9102, warps[1].sourceDistrict = kAlarmDistrict + 1, warps[1].targetDistrict = kAlarmDistrict;
        tablesLoaded = QmLoadTableRows(root, episodes) &&
                       QmLoadTableRows(root, conditions) &&
                       QmLoadTableRows(root, warps);

        world = std::make_unique<qmbench::MoverGrid>(1);
        world->me->SetPosition(hkvVec3(0.0f, 0.0f, 0.0f));
        g_pWorldResourceHandler = &worldResources;
        worldResources.SetWorldType(0);
        worldResources.SetCurrentWorldId(kAlarmDistrict);
        g_pSectorHandler = &sectors;
        camera = new CLogicCamera_cl();
        g_spMainCamera = camera;
        for (int i = 0; i <= kTrackedEntries; ++i)
            VGamePlugInSceneManager::GetInstance().AddEventObject(std::make_unique<VEventBox>(
                5, kFirstTargetBox + i, hkvVec3(1500.0f + 300.0f * float(i), 400.0f * float(i), 0.0f)));

        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        InGamePanel_cl* panel = GetInGamePanel();
        if (panel) {
            UIManager::SetCurrentPanel(panel);
            alarm = panel->GetDialogAs<QuestAlramDialog_cl>(QuestAlramDialog_cl::kWindowIndex);
        }
        if (VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx")) {
            const Scaleform::GFx::Value container = UiMovie::Root(movie);
            UiMovie::FireExternalInterface(movie, "onLoadGameContainer", {container});
            UiMovie::FireExternalInterface(movie, "onLoadQuestAlarm", {UiMovie::AddClip(container, "questalarm")});
        }

        CQuestMgr& quests = CQuestMgr::GetInstance();
        quests.Release();
        quests.Init();
        quests.ClearAll();
        quests.SetClassInfo(1, 0);
        quests.SetPlayerLevel(10);
        for (std::uint32_t id = kFirstEpisode; id <= kTempEpisode; ++id) {
            quests.AcceptEpisode(id);
            if (QuestEpisodeState* episode = quests.FindCompleteEpisode(id))
                episode->alarmRegistered = id != kTempEpisode;
        }

        SceneManager& scenes = SceneManager::GetInstance();
        scenes.Init();
        scenes.AddScene("PlayScene", new AlarmBenchPlayScene());
        (void)scenes.ChangeSceneEx("PlayScene", 0, 0.0f);
        scenes.Update(0.0f);
        if (alarm) alarm->SetFilled(false);
    }
    ~AlarmPlay() {
        if (alarm) {
            alarm->ClearAllAlram();
            alarm->ClearAllMissionAlram();
        }
        CQuestMgr::GetInstance().Release();
        SceneManager::GetInstance().DeInit();
        UIManager::GetInstance().Shutdown();
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        sectors.DeInit();
        g_pSectorHandler = nullptr;
        g_pWorldResourceHandler = nullptr;
        g_spMainCamera = nullptr;
        world.reset();
        g_TableManager.Release();
        UiMovie::ResetAll();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    AlarmPlay(const AlarmPlay&) = delete;
    AlarmPlay& operator=(const AlarmPlay&) = delete;

    void Pass() {
        now += kPassStep;
        world->clock->SetTime(now);
        world->clock->SetTimeDifference(kPassStep);
        IVisCallbackDataObject_cl data(&Vision::Callbacks().OnUpdateSceneBegin);
        alarm->OnHandleCallback(&data);
    }
    int Entries() const { return static_cast<int>(alarm->GetAlrams().GetCount()); }

    std::filesystem::path root;
    bool tablesLoaded = false;
    qmbench::MovieRoot movieRoot;
    std::unique_ptr<qmbench::MoverGrid> world;
    WorldResourceHandler worldResources;
    SectorHandler sectors;
    VSmartPtr<CLogicCamera_cl> camera;
    QuestAlramDialog_cl* alarm = nullptr;
    float now = 1.0f;
};

void QuestAlarmPass(benchmark::State& state) {
    AlarmPlay play;
    if (!play.tablesLoaded || !play.alarm) {
        state.SkipWithError("the quest tables or the alarm panel are missing");
        return;
    }
    // The fill, then the untracked episode shown as the temporary entry,
    // then every distance and arrow sent once.
    play.Pass();
    if (const QuestEpisodeState* temp = CQuestMgr::GetInstance().FindCompleteEpisode(kTempEpisode))
        play.alarm->ShowTempAlram(*temp);
    for (int i = 0; i < kWarmUpPasses; ++i) play.Pass();
    const int entries = play.Entries();
    int targets = play.alarm->GetTempAlram() && play.alarm->GetTempAlram()->GetTargetId() != 0 ? 1 : 0;
    play.alarm->GetAlrams().ForEach([&targets](std::uint32_t, QuestAlram* entry) {
        if (entry->GetTargetId() != 0) ++targets;
    });
    if (!play.alarm->IsFilled() || entries != kTrackedEntries || targets != kTrackedEntries + 1) {
        state.SkipWithError("the panel did not fill with seven entries and the temporary one, each with its target");
        return;
    }
    // Only the count of movie calls is kept while measuring.
    UiMovie::SetJournalCapacity(0);
    const std::uint64_t callsBefore = UiMovie::DroppedEntries();
    const std::size_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state) play.Pass();
    const std::size_t allocations = AllocationCounter::Count() - allocationsBefore;
    const std::uint64_t calls = UiMovie::DroppedEntries() - callsBefore;
    if (play.alarm->GetLastTickTime() != play.now) state.SkipWithError("the passes did not run");
    qmbench::SetFrameBudgetCounter(state);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["movie_calls"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
    state.counters["entries"] = entries + 1;
}
BENCHMARK(QuestAlarmPass)->Unit(benchmark::kMicrosecond);

// ---- The route over 500 places ----------------------------------------------------------

constexpr int kMapDistricts = 100;
constexpr int kMapMazeGroups = 100;
constexpr int kMapSectors = 4;  // 100 + 100 x 4 = 500 places
constexpr int kMapCrossWarps = 300;

QuestPlace MapDistrict(int n) { return {static_cast<std::uint16_t>(1000 + n), 0, 0, 0}; }
QuestPlace MapSector(int group, int sector) {
    return {0, static_cast<std::uint16_t>(1 + group), static_cast<std::uint32_t>(5000 + group),
            static_cast<std::uint16_t>(1 + sector)};
}

bool LoadWarpMap(const std::filesystem::path& dir) {
    std::vector<std::pair<QuestPlace, QuestPlace>> warps;
    for (int d = 0; d < kMapDistricts; ++d) {
        warps.push_back({MapDistrict(d), MapDistrict((d + 1) % kMapDistricts)});
        warps.push_back({MapDistrict((d + 1) % kMapDistricts), MapDistrict(d)});
    }
    for (int g = 0; g < kMapMazeGroups; ++g) {
        const int door = (g * 37) % kMapDistricts;
        warps.push_back({MapDistrict(door), MapSector(g, 0)});
        warps.push_back({MapSector(g, kMapSectors - 1), MapDistrict((door + 11) % kMapDistricts)});
        for (int s = 0; s + 1 < kMapSectors; ++s) {
            warps.push_back({MapSector(g, s), MapSector(g, s + 1)});
            warps.push_back({MapSector(g, s + 1), MapSector(g, s)});
        }
    }
    std::mt19937 random(99);
    std::uniform_int_distribution<int> pick(0, kMapDistricts - 1);
    for (int i = 0; i < kMapCrossWarps; ++i) {
        const int a = pick(random), b = pick(random);
        if (a != b) warps.push_back({MapDistrict(a), MapDistrict(b)});
    }
    std::vector<TB_NAVIGATION_WARPMAP> rows;
    std::uint32_t id = 1;
    for (const auto& [from, to] : warps) {
        TB_NAVIGATION_WARPMAP row{};
        row.key = id;
        row.portalId = static_cast<std::uint16_t>(id);  // its portal
        row.portalKind = from.district == 0 && to.district == 0 ? 1 : 0;
        row.sourceDistrict = from.district;
        row.sourceMazeGroup = from.mazeGroup;
        row.sourceMazeId = from.mazeId;
        row.sourceSector = from.sector;
        row.targetDistrict = to.district;
        row.targetMazeGroup = to.mazeGroup;
        row.targetMazeId = to.mazeId;
        row.targetSector = to.sector;
        rows.push_back(row);
        ++id;
    }
    return QmLoadTableRows(dir, rows);
}

void QuestAlarmRoute(benchmark::State& state) {
    CDebugLog::SetEcho(false);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qm_bench_quest_alarm_map_" + std::to_string(::getpid()));
    const bool loaded = LoadWarpMap(dir);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    if (!loaded) {
        state.SkipWithError("the warp rows did not load");
        return;
    }
    CQuestNavigator navigator;
    navigator.BuildGraph();
    const QuestPlace from = MapDistrict(0);
    const QuestPlace to = MapSector(kMapMazeGroups / 2 + 3, kMapSectors - 1);
    std::size_t steps = 0;
    for (auto _ : state) {
        const std::vector<QuestRouteStep> route = navigator.FindRoute(from, to);
        steps = route.size();
        benchmark::DoNotOptimize(steps);
    }
    if (steps == 0) state.SkipWithError("no route was found");
    state.counters["places"] = static_cast<double>(navigator.GetNodeCount());
    state.counters["steps"] = static_cast<double>(steps);
    g_TableManager.Release();
}
BENCHMARK(QuestAlarmRoute)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
