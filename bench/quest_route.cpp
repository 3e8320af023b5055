// The quest route over a generated warp map of 2 000 rows: 60 districts in a
// ring with random cross warps (1 200 rows), and 40 maze groups of 4 maps x
// 4 sectors entered from a district, with sector-to-sector and map-to-map
// warps and an exit back (800 rows). Each iteration asks for two routes: from
// a district to a maze sector far away, and from there back to a district.
// A route is asked on demand (a quest pick) with a 1 ms budget per call; the
// budget below holds it for both calls together.
//
// Budgets (scripts/bench.sh checks them):
// budget: FindRoute cpu_us < 1000 us
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CQuestNavigator.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_NAVIGATION_WARPMAP.h"

namespace {

constexpr int kRouteDistricts = 60;
constexpr int kRouteMazeGroups = 40;
constexpr int kRouteRows = 2000;

struct RoutePlace {
    std::uint16_t district, mazeGroup;
    std::uint32_t mazeId;
    std::uint16_t sector;
};

RoutePlace District(int n) { return {static_cast<std::uint16_t>(1000 + n), 0, 0, 0}; }
RoutePlace Maze(int group, int map, int sector) {
    return {0, static_cast<std::uint16_t>(1 + group), static_cast<std::uint32_t>(100 * (1 + group) + map),
            static_cast<std::uint16_t>(1 + sector)};
}

bool LoadRouteRows() {
    std::mt19937 random(85);
    std::vector<std::pair<RoutePlace, RoutePlace>> warps;
    for (int d = 0; d < kRouteDistricts; ++d) {
        warps.push_back({District(d), District((d + 1) % kRouteDistricts)});
        warps.push_back({District((d + 1) % kRouteDistricts), District(d)});
    }
    for (int g = 0; g < kRouteMazeGroups; ++g) {
        const int door = g % kRouteDistricts;
        warps.push_back({District(door), Maze(g, 0, 0)});
        warps.push_back({Maze(g, 3, 3), District((door + 7) % kRouteDistricts)});
        for (int map = 0; map < 4; ++map) {
            for (int s = 0; s < 3; ++s) {
                warps.push_back({Maze(g, map, s), Maze(g, map, s + 1)});
                warps.push_back({Maze(g, map, s + 1), Maze(g, map, s)});
            }
            if (map < 3) warps.push_back({Maze(g, map, 3), Maze(g, map + 1, 0)});
        }
    }
    std::uniform_int_distribution<int> pick(0, kRouteDistricts - 1);
    while (static_cast<int>(warps.size()) < kRouteRows) {
        const int a = pick(random), b = pick(random);
        if (a != b) warps.push_back({District(a), District(b)});
    }
    CTableWriter writer;
    std::uint32_t id = 1;
    for (const auto& [from, to] : warps) {
        TB_NAVIGATION_WARPMAP row{};
        row.key = id++;
        row.sourceDistrict = from.district;
        row.sourceMazeGroup = from.mazeGroup;
        row.sourceMazeId = from.mazeId;
        row.sourceSector = from.sector;
        row.targetDistrict = to.district;
        row.targetMazeGroup = to.mazeGroup;
        row.targetMazeId = to.mazeId;
        row.targetSector = to.sector;
        if (!writer.WriteRow(row)) return false;
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qm_bench_quest_route";
    const bool loaded = writer.SaveAndLoad(dir, "tb_Navigation_Warpmap");
    std::filesystem::remove_all(dir);
    return loaded;
}

void FindRoute(benchmark::State& state) {
    CDebugLog::SetEcho(false);
    if (!LoadRouteRows()) {
        state.SkipWithError("the warp rows did not load");
        return;
    }
    CQuestNavigator navigator;
    navigator.Build();
    const RoutePlace from = District(0);
    const RoutePlace to = Maze(kRouteMazeGroups - 1, 3, 2);
    std::size_t steps = 0;
    for (auto _ : state) {
        const CQuestNavigator::Route out = navigator.FindRoute(from.district, from.mazeGroup, from.mazeId, from.sector,
                                                               to.district, to.mazeGroup, to.mazeId, to.sector);
        const CQuestNavigator::Route back = navigator.FindRoute(to.district, to.mazeGroup, to.mazeId, to.sector,
                                                                District(30).district, 0, 0, 0);
        steps = out.size() + back.size();
        benchmark::DoNotOptimize(steps);
    }
    if (steps == 0) state.SkipWithError("no route was found");
    state.counters["route_pairs"] = static_cast<double>(steps);
}
BENCHMARK(FindRoute)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
