// Loading an action file of 400 actions with 20 triggers each through the
// action resource manager, beside a baseline that reads the same file and
// sums its bytes; and attack-event lookups through a trigger detector. The
// two bytes-per-second figures give the ratio of the load rates.
//
// Budgets (scripts/bench.sh checks them):
// budget: BM_LoadThroughManager bytes_per_second / BM_ReadAndSumBytes bytes_per_second >= 0.2 of the read-and-sum rate
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Combat/VActionResourceManager.h"
#include "Engine/VisFile.h"
#include "Engine/VisResourceSystem.h"
#include "GamePlugin/ActionFileWriter.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/VActionResourceLump.h"

namespace {

std::string g_dir;
std::size_t g_bytes = 0;

// The file's directory goes when the program ends.
struct RemoveDirAtExit {
    ~RemoveDirAtExit() {
        std::error_code ignored;
        if (!g_dir.empty()) std::filesystem::remove_all(g_dir, ignored);
    }
};

void MakeFile() {
    if (!g_dir.empty()) return;
    static RemoveDirAtExit removeAtExit;
    g_dir = "/tmp/qm_bench_action_" + std::to_string(getpid());
    std::filesystem::create_directories(g_dir);
    std::vector<ActionTrigger*> made;
    std::vector<VAnimationInfo> actions(400);
    for (int a = 0; a < 400; ++a) {
        actions[a].name = "Action_" + std::to_string(a);
        for (int t = 0; t < 20; ++t) {
            ActionTrigger* trigger = NewActionTrigger(t % 5 == 0 ? 3 : (t * 7) % 42);
            made.push_back(trigger);
            actions[a].triggers.push_back(trigger);
        }
    }
    const std::string bytes = WriteActionFile(257, {}, actions);
    for (ActionTrigger* t : made) t->Release();
    std::FILE* f = std::fopen((g_dir + "/Bench.adf").c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    g_bytes = bytes.size();
    VisFile_cl::RemoveAllDataDirectories();
    VisFile_cl::AddDataDirectory(g_dir.c_str());
}

void BM_LoadThroughManager(benchmark::State& state) {
    MakeFile();
    VActionResourceManager manager;
    for (auto _ : state) {
        VBaseResourceLump* lump = manager.LoadLump("Bench.adf");
        benchmark::DoNotOptimize(lump);
        manager.UnloadAll();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * g_bytes));
}
BENCHMARK(BM_LoadThroughManager)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadAndSumBytes(benchmark::State& state) {
    MakeFile();
    for (auto _ : state) {
        std::string content;
        if (!VisFile_cl::LoadFile("Bench.adf", content)) state.SkipWithError("no file");
        unsigned long sum = 0;
        for (unsigned char c : content) sum += c;
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * g_bytes));
}
BENCHMARK(BM_ReadAndSumBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GetAttackEvent(benchmark::State& state) {
    MakeFile();
    VActionResourceManager manager;
    VisResourceSystem_cl::RegisterResourceManager(&manager, 0xFF808080u);
    AnimationTriggerDetectorComponent detector("Bench");
    int id = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(detector.GetAttackEvent(id));
        id = id >= 20000 ? 1 : id + 49;
    }
    state.SetItemsProcessed(state.iterations());
    VisResourceSystem_cl::UnregisterResourceManager(&manager);
}
BENCHMARK(BM_GetAttackEvent);

}  // namespace

BENCHMARK_MAIN();
