// The soak of the offline maze in the Release build: the soak test's own
// run (tests/Soak/OfflineMazeSoakRun.h), 30,000 frames of the sample maze on
// a clock that moves 1/120 s a frame, without and with the in-game panel's
// windows in (every window open, chat lines arriving, the quest alarm
// popping a quest's updates, the player walking). The figures are what the
// resident memory (its anonymous part) and the live heap (the C library's
// count) grew by from the end of the first 1,000 frames to the end, in KB;
// the budget is the soak test's: under 1 MB. OfflineMazeSoak/windows:1/crowd:4
// runs it with the windows in and four times the whole-frame benchmark's
// base crowd around the player (400 other players, 1,200 monsters under
// their AI, 800 drops; made as soon as the player is in play, before the
// first reading).
//
// Each run is a new process (this program, started with "--soak-once"), as
// the client starts: a second run in one process would find the heap the
// first one left and grow less.
//
// Budgets (scripts/bench.sh checks them):
// budget: OfflineMazeSoak/windows:0/crowd:0 resident_growth_kb < 1024 KB
// budget: OfflineMazeSoak/windows:0/crowd:0 heap_growth_kb < 1024 KB
// budget: OfflineMazeSoak/windows:1/crowd:0 resident_growth_kb < 1024 KB
// budget: OfflineMazeSoak/windows:1/crowd:0 heap_growth_kb < 1024 KB
// budget: OfflineMazeSoak/windows:1/crowd:4 resident_growth_kb < 1024 KB
// budget: OfflineMazeSoak/windows:1/crowd:4 heap_growth_kb < 1024 KB
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Soak/OfflineMazeSoakRun.h"

namespace {

constexpr int kSoakFrames = 30000;
constexpr int kSoakSettle = 1000;

std::string g_selfPath;

// The new process's part: one soak, its figures on one line ("ok resident
// heap windows"), or "failed <why>".
int SoakOnce(bool windows, int crowd) {
    const soakrun::Result r =
        soakrun::RunOfflineMazeSoak(QM_BENCH_BUILT_SAMPLE_ROOT, windows, kSoakFrames, kSoakSettle, crowd);
    std::string why = r.error;
    if (why.empty() && (!r.ran || !r.stillPlaying)) why = "the client left the maze before the last frame";
    if (why.empty() && windows && (r.windowsOpened == 0 || !r.lastChatLineShown || !r.questTracked))
        why = "the windows were not open and updating (windows opened " + std::to_string(r.windowsOpened) +
              ", last chat line shown " + std::to_string(r.lastChatLineShown) + ", quest alarm " +
              std::to_string(r.questTracked) + ")";
    if (why.empty() && crowd > 0 &&
        (r.crowdMadeAt == 0 || r.crowdMadeAt >= kSoakSettle || r.crowdMonsters != 300 * crowd))
        why = "the crowd did not stand before the first reading (made at frame " + std::to_string(r.crowdMadeAt) +
              ", monsters " + std::to_string(r.crowdMonsters) + ")";
    std::fprintf(stderr, "%s\n", soakrun::Describe(r, kSoakSettle, kSoakFrames).c_str());
    if (!why.empty()) {
        std::printf("failed %s\n", why.c_str());
        return 1;
    }
    std::printf("ok %lld %lld %d %d\n", static_cast<long long>(r.atEnd.resident - r.atSettle.resident),
                static_cast<long long>(r.atEnd.heap - r.atSettle.heap), r.windowsOpened, r.crowdMonsters);
    return 0;
}

void OfflineMazeSoak(benchmark::State& state) {
    long long resident = 0, heap = 0;
    int windowsOpen = 0, monsters = 0;
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string flag = "--soak-once", which = state.range(0) != 0 ? "1" : "0";
        std::string crowd = std::to_string(state.range(1));
        char* argv[] = {g_selfPath.data(), flag.data(), which.data(), crowd.data(), nullptr};
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, g_selfPath.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        char text[512] = {};
        std::size_t got = 0;
        for (ssize_t n; spawned == 0 && got < sizeof(text) - 1 && (n = read(out[0], text + got, sizeof(text) - 1 - got)) > 0;)
            got += static_cast<std::size_t>(n);
        close(out[0]);
        int status = 0;
        if (spawned == 0) waitpid(pid, &status, 0);
        if (std::sscanf(text, "ok %lld %lld %d %d", &resident, &heap, &windowsOpen, &monsters) != 4) {
            const std::string why = got > 0 ? std::string(text) : std::string("the soak's process gave no figures");
            state.SkipWithError(why.c_str());
            return;
        }
    }
    state.counters["resident_growth_kb"] = static_cast<double>(resident) / 1024.0;
    state.counters["heap_growth_kb"] = static_cast<double>(heap) / 1024.0;
    state.counters["windows_open"] = windowsOpen;
    state.counters["crowd_monsters"] = monsters;
}
BENCHMARK(OfflineMazeSoak)
    ->ArgNames({"windows", "crowd"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 4})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--soak-once") == 0)
        return SoakOnce(std::strcmp(argv[2], "1") == 0, std::atoi(argv[3]));
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length > 0) g_selfPath.assign(self, static_cast<std::size_t>(length));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
