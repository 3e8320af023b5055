#pragma once
// A crowd added to the client's own registry (g_pObjectMng) around a point,
// as the whole-frame benchmark and the soak make it: players of a class on
// rings (IDs from kFirstPlayerId), monsters of a table row built with their
// AI on rings closer in (IDs from kFirstMonsterId), and drops of an item on
// a grid (serials from 1). Every object is the registry's; the registry's
// clears remove them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/hkvMath.h"
#include "GameObject/Registry/CObjectMng.h"

namespace qmtest {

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

    Crowd(const hkvVec3& at, const Counts& counts, const Kinds& of) : centre(at), kinds(of) { Grow(counts); }

    // More of the crowd, up to `counts` in all: the new players, monsters and
    // drops take the next places on their rings and grid (further out), so
    // a crowd grown in steps stands as one made at its final size.
    void Grow(const Counts& counts) {
        if (!g_pObjectMng) return;
        CObjectMng& registry = *g_pObjectMng;
        for (int i = made.players; i < counts.players; ++i) {
            const auto id = kFirstPlayerId + static_cast<std::uint32_t>(i);
            const hkvVec3 home = RingPoint(centre, i, 25, 250.0f, 60.0f);
            const std::string name = "Crowd" + std::to_string(i);
            if (registry.CreatePlayer(home, name.c_str(), kinds.playerClass, id, 0, 0, 0, false)) {
                players.push_back(id);
                playerHomes.push_back(home);
            }
        }
        for (int i = made.monsters; i < counts.monsters; ++i) {
            const auto id = kFirstMonsterId + static_cast<std::uint32_t>(i);
            if (registry.CreateMonster(RingPoint(centre, i, 50, 150.0f, 60.0f), id, kinds.monsterRow, nullptr, nullptr))
                monsters.push_back(id);
        }
        registry.EnableAllMonsterAi();
        for (int i = made.drops; i < counts.drops; ++i) {
            CObjectMng::DropObjectInfo info;
            info.itemId = kinds.dropItem;
            info.amount = 1;
            info.serial = static_cast<std::uint64_t>(i + 1);
            info.position = hkvVec3(centre.x + float(i % 20 - 10) * 40.0f, centre.y + float(i / 20 - 5) * 40.0f, centre.z);
            if (registry.CreateDropObject(info)) ++drops;
        }
        made.players = std::max(made.players, counts.players);
        made.monsters = std::max(made.monsters, counts.monsters);
        made.drops = std::max(made.drops, counts.drops);
    }

private:
    Kinds kinds;
    Counts made;  // the places taken so far
};

}  // namespace qmtest
