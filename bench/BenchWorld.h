#pragma once
// Shared scaffolding of the benchmarks that run over a world of movers: the
// engine clock that moves only when set, a registry holding a local player
// among monsters on an 80-unit grid (25 a row) and other players on a
// 150-unit grid (10 a row), and a crowd added to the client's own registry
// around a point (players, monsters of a table row with their AI, drops;
// tests/Support/Crowd.h, which the soak shares).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "Support/Crowd.h"
#include "Engine/VisGame.h"
#include "Engine/Vision.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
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

// The local player (id 1) at `at`, made the registry's own; `listed`: also
// in the registry's entity list.
inline CMyPlayer* AddLocalPlayer(CObjectMng& registry, const hkvVec3& at, bool listed = true) {
    auto* me = static_cast<CMyPlayer*>(VisGame_cl::CreateEntity("CMyPlayer", at));
    me->SetID(1);
    registry.SetMyPlayer(me);
    if (listed) registry.AppendEntity(1, me);
    return me;
}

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
        me = AddLocalPlayer(*registry, hkvVec3(1000, 1000, 0));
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
    // `count` other players, created (ids from `firstId`), 10 a row 150
    // units apart from the origin, in the registry.
    std::vector<CPlayer*> AddPlayers(int count, std::uint32_t firstId = 5000) {
        std::vector<CPlayer*> players;
        for (int i = 0; i < count; ++i) {
            const auto id = firstId + static_cast<std::uint32_t>(i);
            auto* player = static_cast<CPlayer*>(
                VisGame_cl::CreateEntity("CPlayer", hkvVec3(float(i % 10) * 150.0f, float(i / 10) * 150.0f, 0.0f)));
            player->SetID(id);
            player->m_nCreateStep = CPlayer::kCreatedStep;
            registry->AppendEntity(id, player);
            players.push_back(player);
        }
        return players;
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

// The crowd of the benchmarks and the soak (Support/Crowd.h).
using Crowd = qmtest::Crowd;

}  // namespace qmbench
