#pragma once
// Shared scaffolding of the benchmarks that run over a world of movers: the
// engine clock that moves only when set, a registry holding a local player
// among monsters on an 80-unit grid (25 a row) and other players on a
// 150-unit grid (10 a row), and a crowd added to the client's own registry
// around a point (players, monsters of a table row with their AI, drops).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BenchClock.h"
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

// A crowd in the registry g_pObjectMng, around `centre`: players of a class
// on rings (IDs from kFirstPlayerId), monsters of a table row built with
// their AI on rings closer in (IDs from kFirstMonsterId), and drops of an
// item on a grid (serials from 1). Every object is the registry's; the
// registry's clears remove them.
struct Crowd {
    static constexpr std::uint32_t kFirstPlayerId = 200000;
    static constexpr std::uint32_t kFirstMonsterId = 300000;

    struct Counts {
        int players = 0;
        int monsters = 0;
        int drops = 0;
    };
    struct Kinds {
        std::uint8_t playerClass = 1;
        std::uint32_t monsterRow = 0;
        std::uint32_t dropItem = 0;
    };

    hkvVec3 centre;
    std::vector<std::uint32_t> players;  // IDs, in creation order
    std::vector<hkvVec3> playerHomes;
    std::vector<std::uint32_t> monsters;
    int drops = 0;

    // A point on ring `i` of `perRing` points, each ring `step` further out.
    static hkvVec3 RingPoint(const hkvVec3& centre, int i, int perRing, float first, float step) {
        const float angle = 6.2831853f * float(i % perRing) / float(perRing);
        const float radius = first + step * float(i / perRing);
        return hkvVec3(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), centre.z);
    }

    Crowd(const hkvVec3& at, const Counts& counts, const Kinds& kinds) : centre(at) {
        if (!g_pObjectMng) return;
        CObjectMng& registry = *g_pObjectMng;
        for (int i = 0; i < counts.players; ++i) {
            const auto id = kFirstPlayerId + static_cast<std::uint32_t>(i);
            const hkvVec3 home = RingPoint(at, i, 25, 250.0f, 60.0f);
            const std::string name = "Crowd" + std::to_string(i);
            if (registry.CreatePlayer(home, name.c_str(), kinds.playerClass, id, 0, 0, 0, false)) {
                players.push_back(id);
                playerHomes.push_back(home);
            }
        }
        for (int i = 0; i < counts.monsters; ++i) {
            const auto id = kFirstMonsterId + static_cast<std::uint32_t>(i);
            if (registry.CreateMonster(RingPoint(at, i, 50, 150.0f, 60.0f), id, kinds.monsterRow, nullptr, nullptr))
                monsters.push_back(id);
        }
        registry.EnableAllMonsterAi();
        for (int i = 0; i < counts.drops; ++i) {
            CObjectMng::DropObjectInfo info;
            info.itemId = kinds.dropItem;
            info.amount = 1;
            info.serial = static_cast<std::uint64_t>(i + 1);
            info.position = hkvVec3(at.x + float(i % 20 - 10) * 40.0f, at.y + float(i / 20 - 5) * 40.0f, at.z);
            if (registry.CreateDropObject(info)) ++drops;
        }
    }
};

}  // namespace qmbench
