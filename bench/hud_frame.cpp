// The head-up display's own per-frame work in play: the engine's per-frame
// callback reaching HeadUpDisplay_cl while the play scene is current and
// activated, with the local player's HP, class gauge and experience
// unchanged since the last frame, and 20 buffs and 10 debuffs on the
// own-state panel counting their time down (long enough that no cool-down
// re-send falls inside the run). Nothing changed, so nothing may reach the
// movie and no argument list may be built: the frame compares and counts
// down only. The movies are not bound, as in the other benchmarks.
// "budget%" is the share of a 120 Hz frame (8.33 ms) one frame takes;
// "allocs/frame" counts heap allocations inside the frames; "buffs" and
// "debuffs" are the icons listed.
//
// Budgets (scripts/bench.sh checks them):
// budget: HudFrame cpu_us < 16.7 us (0.2 % of the frame)
// budget: HudFrame allocs/frame <= 0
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
#include "Engine/VCallback.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Scene/AbstractScene.h"
#include "Scene/SceneManager.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_BUFF_SCRIPT.h"
#include "Table/Rows/TB_LEVELUP_POINT.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

constexpr int kBuffs = 20, kDebuffs = 10;
constexpr int kWarmUpFrames = 8;
constexpr float kFrame = 1.0f / 120.0f;

class HudBenchPlayScene : public AbstractScene {
public:
    HudBenchPlayScene() : AbstractScene("PlayScene") {}
};

struct HudPlay {
    HudPlay() {
        RunLoadTimeList();
        CDebugLog::SetEcho(false);
        root = std::filesystem::temp_directory_path() / ("qm_bench_hud_" + std::to_string(::getpid()));
        // Buffs 1-20 and debuffs 21-30, each with its icon; their time is
        // far longer than any run (the run's frame count is fixed below).
        std::vector<TB_BUFF> buffs;
        std::vector<TB_BUFF_SCRIPT> scripts;
        for (int id = 1; id <= kBuffs + kDebuffs; ++id) {
            TB_BUFF buff{};
            buff.key = static_cast<std::uint16_t>(id);
            buff.displayKind = static_cast<std::uint8_t>(id > kBuffs ? 1 : 0);
            buff.effectValueMs = 36000000u;  // ten hours
            buff.scriptId = static_cast<std::uint16_t>(id);
            buffs.push_back(buff);
            TB_BUFF_SCRIPT script{};
            script.key = static_cast<std::uint16_t>(id);
            script.iconName = L"Icon/Buff/Ward";
            scripts.push_back(script);
        }
        (void)QmLoadTableRows<TB_BUFF>(root, buffs);
        (void)QmLoadTableRows<TB_BUFF_SCRIPT>(root, scripts);
        TB_LEVELUP_POINT level{};
        level.key = 30, level.requiredExp = 500000;
        (void)QmLoadTableRows<TB_LEVELUP_POINT>(root, {level});

        world = std::make_unique<qmbench::MoverGrid>(1);
        world->me->SetMaxHP(20000);
        world->me->SetHP(15000);
        world->me->SetClass(4);
        world->me->SetLevel(30);
        world->me->SetExp(123456);
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        if (InGamePanel_cl* panel = GetInGamePanel())
            hud = panel->GetDialogAs<HeadUpDisplay_cl>(HeadUpDisplay_cl::kWindowIndex);
        if (hud)
            for (const TB_BUFF& buff : buffs) hud->AddBuffIcon(buff);

        SceneManager& scenes = SceneManager::GetInstance();
        scenes.Init();
        scenes.AddScene("PlayScene", new HudBenchPlayScene());
        (void)scenes.ChangeSceneEx("PlayScene", 0, 0.0f);
        scenes.Update(0.0f);
    }
    ~HudPlay() {
        SceneManager::GetInstance().DeInit();
        UIManager::GetInstance().Shutdown();
        world.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    HudPlay(const HudPlay&) = delete;
    HudPlay& operator=(const HudPlay&) = delete;

    void Frame() {
        now += kFrame;
        world->clock->SetTime(now);
        world->clock->SetTimeDifference(kFrame);
        IVisCallbackDataObject_cl data(&Vision::Callbacks().OnUpdateSceneBegin);
        hud->OnHandleCallback(&data);
    }

    std::filesystem::path root;
    std::unique_ptr<qmbench::MoverGrid> world;
    HeadUpDisplay_cl* hud = nullptr;
    float now = 0.0f;
};

void HudFrame(benchmark::State& state) {
    HudPlay play;
    if (!play.hud) {
        state.SkipWithError("the in-game panel has no head-up display");
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) play.Frame();
    // The frame counted down: the play scene let the callback through.
    const float remaining = play.hud->GetBuffIconList(false).empty() ? 0.0f : play.hud->GetBuffIconList(false)[0].remaining;
    if (remaining >= play.hud->GetBuffIconList(false)[0].total) {
        state.SkipWithError("the head-up display's frame did not run");
        return;
    }
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) play.Frame();
    const std::size_t allocations = AllocationCounter::Count() - before;
    qmbench::SetFrameBudgetCounter(state);
    state.counters["allocs/frame"] = state.iterations() ? double(allocations) / double(state.iterations()) : 0.0;
    state.counters["buffs"] = double(play.hud->GetBuffIconList(false).size());
    state.counters["debuffs"] = double(play.hud->GetBuffIconList(true).size());
}
// 2,000,000 frames are 4.6 hours of game time, well within the buffs' ten
// hours: every frame measured counts icons down, none expires one.
BENCHMARK(HudFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000000);

}  // namespace

BENCHMARK_MAIN();
