// The registry's frame cost: one CObjectMng::Update and 20 GetMoverObject
// calls per registered object, with 1,000 objects (players, monsters, NPCs,
// interactive objects). The counter "budget%" is the share of a 120 Hz frame
// (8.33 ms) one such frame takes.
//
// Budgets (scripts/bench.sh checks them):
// budget: RegistryFrame cpu_us < 166.7 us (2 % of the frame)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Engine/VisGame.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "System/LoadTimeObjects.h"

namespace {

constexpr int kObjects = 1000;
constexpr int kLookupsPerObject = 20;
constexpr double kFrameBudgetSeconds = 1.0 / 120.0;

void RegistryFrame(benchmark::State& state) {
    RunLoadTimeList();
    CDebugLog::SetEcho(false);
    auto registry = std::make_unique<CObjectMng>();
    g_pObjectMng = registry.get();
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < kObjects; ++i) {
        // Server IDs are spread over the whole 32-bit range.
        const auto id = static_cast<std::uint32_t>(2654435761u * static_cast<std::uint32_t>(i + 1));
        const char* kind = i % 4 == 0 ? "CPlayer" : i % 4 == 3 ? "CNpc" : i % 20 == 1 ? "CInteractiveObject" : "CMonster";
        auto* object = static_cast<CMover*>(VisGame_cl::CreateEntity(kind, hkvVec3(float(i), 0, 0)));
        object->SetID(id);
        if (auto* player = dynamic_cast<CPlayer*>(object)) player->m_nCreateStep = CPlayer::kCreatedStep;
        registry->AppendEntity(id, object);
        ids.push_back(id);
    }
    std::size_t found = 0;
    for (auto _ : state) {
        registry->Update(1.0f / 120.0f);
        for (int round = 0; round < kLookupsPerObject; ++round)
            for (std::uint32_t id : ids) found += registry->GetMoverObject(id) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                                   benchmark::Counter::kInvert);
    state.counters["lookups/frame"] = kObjects * kLookupsPerObject;
    g_pObjectMng = nullptr;
    registry.reset();
    VisGame_cl::RemoveAllEntities();
}
BENCHMARK(RegistryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
