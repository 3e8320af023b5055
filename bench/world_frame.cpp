// The world's per-frame cost and the batch reader's speed.
//
// WorldFrame: one frame of world work with 5,000 event boxes, 100 zones and
// 200 scheduled loader jobs: the plug-in's box tick at a walking player, one
// zone streaming step, the loading scene's zone questions and the loader
// jobs' update (all waiting on their precache). "budget%" is the share of a 120 Hz frame (8.33 ms) one frame takes.
//
// BatchRead reads a 5,000-box batch text; ReadAndSum, its baseline, copies
// the same bytes and adds them up (parsing alone against a copy);
// BatchFileRead and FileReadAndSum do the same from the batch file on disk.
// "MB/s" of each pair give the ratio. BatchReadXml reads the same text
// through the general XML reader, for comparison.
//
// Budgets (scripts/bench.sh checks them):
// budget: WorldFrame cpu_us < 400 us
// budget: BatchFileRead bytes_per_second / FileReadAndSum bytes_per_second >= 0.1 of the read-and-sum rate
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/VResourceSnapshot.h"
#include "Engine/VSceneLoader.h"
#include "Engine/VisFile.h"
#include "Engine/VisZoneResource.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Scene/VLoaderTaskScheduler.h"
#include "Scene/WorldResourceHandler.h"

namespace {

constexpr int kBoxes = 5000;
constexpr int kZones = 100;
constexpr int kJobs = 200;
constexpr double kFrameBudgetSeconds = 1.0 / 120.0;

std::string BatchText() {
    std::string text = "<batch>\n";
    char line[256];
    for (int i = 0; i < kBoxes; ++i) {
        const int type = i % 19;
        std::snprintf(line, sizeof(line),
                      "  <box type=\"%d\" id=\"%d\" pos=\"%d %d 0\" rot=\"%d 0 0\" size=\"200 200 300\" layer=\"%d\"/>\n",
                      type, i + 1, (i % 100) * 250, (i / 100) * 250, i % 360, i % 5 - 1);
        text += line;
    }
    return text + "</batch>\n";
}

std::string SceneText() {
    std::string text = "<vscene>\n";
    char line[256];
    for (int i = 0; i < kZones; ++i) {
        std::snprintf(line, sizeof(line), "  <zone name=\"Z%d\" min=\"%d %d -500\" max=\"%d %d 1500\" margin=\"200\"/>\n",
                      i, (i % 10) * 2500, (i / 10) * 2500, (i % 10) * 2500 + 2500, (i / 10) * 2500 + 2500);
        text += line;
    }
    return text + "  <entity name=\"Camera_Position\" pos=\"100 100 100\"/>\n</vscene>\n";
}

struct World {
    World() {
        CDebugLog::SetEcho(false);
        dir = std::filesystem::temp_directory_path() / ("qm_bench_world_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "World/Table");
        std::filesystem::create_directories(dir / "World/Scenes");
        Write(dir / "World/Table/Bench.bat", BatchText());
        Write(dir / "World/Scenes/Bench.vscene", SceneText());
        VisFile_cl::AddDataDirectory(dir.c_str());
        ok = handler.LoadScene("World/Scenes/Bench.vscene", false) &&
             VGamePlugInSceneManager::GetInstance().LoadBatch("World\\Table\\Bench.bat", 0, 0xFFFFFFFFu);
        std::filesystem::create_directories(dir / "Character");
        for (int i = 0; i < kJobs; ++i) Write(dir / ("Character/Job" + std::to_string(i) + ".model"), "model");
        // The jobs wait on their precache for the whole run (a job idle for
        // 30 s of frame time is released; they are scheduled again then).
        VLoadingTask::SetHoldPrecache(true);
        ScheduleJobs();
        ok = ok && scheduler.GetJobCount() == kJobs;
    }
    void ScheduleJobs() {
        for (int i = 0; i < kJobs; ++i) {
            const std::string name = "Character/Job" + std::to_string(i) + ".model";
            if (IVLoaderJob* job = scheduler.ScheduleLoaderJob(name.c_str(), IVLoaderJob::JOB_ENTITY)) job->Start();
        }
    }
    ~World() {
        scheduler.ShutdownLoaderScheduler();
        VLoadingTask::SetHoldPrecache(false);
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        VSceneLoader::UnloadWorld();
        VisFile_cl::RemoveAllDataDirectories();
        std::filesystem::remove_all(dir);
    }
    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return;
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    void Frame() {
        ++frame;
        // The player walks a line through the box grid.
        const hkvVec3 player{static_cast<float>(frame % 25000), 1000.0f, 0.0f};
        VGamePlugInSceneManager::GetInstance().Tick(1.0f / 120.0f, player);
        VisZoneResourceManager_cl::GlobalManager().TickStreaming();
        benchmark::DoNotOptimize(handler.IsPositionZoneLoaded(player, nullptr));
        benchmark::DoNotOptimize(handler.AreAllZonesLoaded());
        scheduler.UpdateLoaderJobs(1.0f / 120.0f);
        benchmark::DoNotOptimize(scheduler.HasLoaderJobs());
        if (!scheduler.HasLoaderJobs()) ScheduleJobs();
    }
    std::filesystem::path dir;
    WorldResourceHandler handler;
    VLoaderTaskScheduler scheduler;
    long frame = 0;
    bool ok = false;
};

void WorldFrame(benchmark::State& state) {
    World world;
    if (!world.ok) {
        state.SkipWithError("the bench world did not load");
        return;
    }
    for (auto _ : state) world.Frame();
    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0,
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(WorldFrame)->Unit(benchmark::kMicrosecond);

template <bool (*Parse)(const char*, std::size_t, std::vector<std::unique_ptr<VEventObject>>&, std::string&)>
void ReadBatchText(benchmark::State& state) {
    const std::string text = BatchText();
    for (auto _ : state) {
        std::vector<std::unique_ptr<VEventObject>> objects;
        std::string error;
        benchmark::DoNotOptimize(Parse(text.data(), text.size(), objects, error));
        if (objects.size() != static_cast<std::size_t>(kBoxes)) state.SkipWithError("boxes missing");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BatchRead(benchmark::State& state) { ReadBatchText<&VGamePlugInSceneManager::ParseBatch>(state); }
BENCHMARK(BatchRead)->Unit(benchmark::kMillisecond);

void BatchReadXml(benchmark::State& state) { ReadBatchText<&VGamePlugInSceneManager::ParseBatchXml>(state); }
BENCHMARK(BatchReadXml)->Unit(benchmark::kMillisecond);

void ReadAndSum(benchmark::State& state) {
    const std::string text = BatchText();
    for (auto _ : state) {
        // A copy (as a read would make) and a sum over every byte.
        std::string copy(text);
        unsigned sum = 0;
        for (unsigned char c : copy) sum += c;
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ReadAndSum)->Unit(benchmark::kMillisecond);

// The same text as a batch file: LoadBatch reads the file and makes the
// scene's event objects; FileReadAndSum, its baseline, reads the same file
// and adds its bytes up.
struct BatchFile {
    std::filesystem::path dir;
    BatchFile() {
        CDebugLog::SetEcho(false);
        dir = std::filesystem::temp_directory_path() / ("qm_bench_batch_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "World/Table");
        World::Write(dir / "World/Table/Bench.bat", BatchText());
        VisFile_cl::AddDataDirectory(dir.c_str());
    }
    ~BatchFile() {
        VisFile_cl::RemoveAllDataDirectories();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

void BatchFileRead(benchmark::State& state) {
    BatchFile file;
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    for (auto _ : state)
        if (!scene.LoadBatch("World\\Table\\Bench.bat", 0, 0xFFFFFFFFu)) state.SkipWithError("not read");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(BatchText().size()));
    scene.ClearEventObjects();
}
BENCHMARK(BatchFileRead)->Unit(benchmark::kMillisecond);

void FileReadAndSum(benchmark::State& state) {
    BatchFile file;
    for (auto _ : state) {
        std::string content;
        if (!VisFile_cl::LoadFile("World\\Table\\Bench.bat", content, 16 * 1024 * 1024)) state.SkipWithError("not read");
        unsigned sum = 0;
        for (unsigned char c : content) sum += c;
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(BatchText().size()));
}
BENCHMARK(FileReadAndSum)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
