#pragma once
// Shared scaffolding of the benchmarks that run over a world of movers: the
// engine clock that moves only when set, and a registry holding a local
// player among monsters on an 80-unit grid (25 a row).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/IVTimer.h"
#include "Engine/VisGame.h"
#include "Engine/Vision.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"

namespace qmbench {

// The counter "budget%": the share of a 120 Hz frame (8.33 ms) that one
// iteration takes.
inline void SetFrameBudgetCounter(benchmark::State& state) {
    constexpr double kFrameBudgetSeconds = 1.0 / 120.0;
    state.counters["budget%"] = benchmark::Counter(kFrameBudgetSeconds / 100.0,
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

class BenchClock : public IVTimer {
public:
    void Init() override {}
    void Update() override {}
};

struct MoverGrid {
    BenchClock* clock = nullptr;  // owned by the engine
    std::unique_ptr<CObjectMng> registry;
    CMyPlayer* me = nullptr;
    std::vector<CMonster*> monsters;

    // The local player (id 1) at (1000, 1000) and movers - 1 monsters (ids
    // from 101) with a hit cylinder of radius 30 and height 150; the
    // registry becomes g_pObjectMng and the clock the engine's timer.
    explicit MoverGrid(int movers) {
        clock = new BenchClock();
        Vision::SetTimer(clock);
        registry = std::make_unique<CObjectMng>();
        g_pObjectMng = registry.get();
        me = static_cast<CMyPlayer*>(VisGame_cl::CreateEntity("CMyPlayer", hkvVec3(1000, 1000, 0)));
        me->SetID(1);
        registry->SetMyPlayer(me);
        registry->AppendEntity(1, me);
        for (int i = 1; i < movers; ++i) {
            const auto id = static_cast<std::uint32_t>(100 + i);
            auto* monster = static_cast<CMonster*>(
                VisGame_cl::CreateEntity("CMonster", hkvVec3(float(i % 25) * 80.0f, float(i / 25) * 80.0f, 0.0f)));
            monster->SetID(id);
            monster->SetHitCylinder(30.0f, 150.0f);
            registry->AppendEntity(id, monster);
            monsters.push_back(monster);
        }
    }
    ~MoverGrid() {
        g_pObjectMng = nullptr;
        registry.reset();
        VisGame_cl::RemoveAllEntities();
        Vision::SetTimer(nullptr);
    }
    MoverGrid(const MoverGrid&) = delete;
    MoverGrid& operator=(const MoverGrid&) = delete;
};

}  // namespace qmbench
