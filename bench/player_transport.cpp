// The per-frame cost of players on public transports and of their head tops:
// one frame is 100 riders following their paths (UpdateTransport) and 200
// head-top queries (GetHeadTopPosition, the overhead displays' anchor), next
// to the engine's entity pass over an empty world (the baseline).
// The counter "budget%" is the share of a 120 Hz frame (8.33 ms) one frame
// takes; the target is 0.1 ms (1.2 %).
//
// Budgets (scripts/bench.sh checks them):
// budget: TransportFrameRiders cpu_us - EmptyEntityPass cpu_us < 100 us
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "BenchWorld.h"
#include "Engine/VisFile.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_TRANSPORT_INFO.h"

namespace {

constexpr float kFrame = 1.0f / 120.0f;
constexpr int kRiders = 100;
constexpr int kHeadTopQueries = 200;

// A transport row of a long path (its play time far beyond the run, so the
// riders stay on it) and the path file of eight points.
struct TransportWorld {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qm_bench_transport_" + std::to_string(::getpid()));
    static void Write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    TransportWorld() {
        std::filesystem::create_directories(dir);
        std::string path = "[Path0]\n";
        for (int i = 0; i < 8; ++i)
            path += std::to_string(i * 400) + " " + std::to_string((i % 2) * 300) + " " + std::to_string(i * 10) + "\n";
        Write(dir / "Airship.xml", path);
        VisFile_cl::AddDataDirectory(dir.c_str());
        TB_TRANSPORT_INFO row{};
        row.key = 1;
        row.pathName = L"Airship";
        row.travelTime = 30000;
        (void)QmLoadTableRows(dir, std::vector<TB_TRANSPORT_INFO>{row});
    }
    ~TransportWorld() {
        VisFile_cl::RemoveDataDirectory(dir.c_str());
        g_TableManager.Release();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

void TransportFrame(benchmark::State& state, int riders) {
    RunLoadTimeList();
    CDebugLog::SetEcho(false);
    TransportWorld tables;
    qmbench::MoverGrid world(1);
    std::vector<CPlayer*> players;
    for (int i = 0; i < riders; ++i) {
        const auto id = static_cast<std::uint32_t>(5000 + i);
        auto* player = static_cast<CPlayer*>(VisGame_cl::CreateEntity("CPlayer", hkvVec3(0.0f, 0.0f, 0.0f)));
        player->SetID(id);
        player->m_nCreateStep = CPlayer::kCreatedStep;
        world.registry->AppendEntity(id, player);
        player->TakeTransport(1, 1.0f + static_cast<float>(i));  // joining running trips
        players.push_back(player);
    }
    if (riders > 0 && !players.front()->IsRidingTransport()) state.SkipWithError("the riders did not board");
    hkvVec3 top;
    for (auto _ : state) {
        for (CPlayer* player : players) player->UpdateTransport(kFrame);
        for (int q = 0; q < kHeadTopQueries; ++q)
            benchmark::DoNotOptimize(players[static_cast<std::size_t>(q) % players.size()]->GetHeadTopPosition(top));
    }
    qmbench::SetFrameBudgetCounter(state);
    state.counters["riders"] = riders;
}
void TransportFrameRiders(benchmark::State& state) { TransportFrame(state, kRiders); }

// The baseline: the engine's entity pass over a world of the local player
// only.
void EmptyEntityPass(benchmark::State& state) {
    RunLoadTimeList();
    CDebugLog::SetEcho(false);
    qmbench::MoverGrid world(1);
    for (auto _ : state) VisGame_cl::RunEntityPass(kFrame);
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(EmptyEntityPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(TransportFrameRiders)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
