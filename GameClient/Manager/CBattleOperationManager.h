#pragma once
// Battle operations.
#include <cstdint>
#include <utility>
#include <vector>

class CBattleOperationManager {
public:
    static CBattleOperationManager& GetInstance() {
        static CBattleOperationManager instance;
        return instance;
    }
    void Release() { m_Kills.clear(); }

    // A player died in the battle arena: the (dead id, killer id) pairs in
    // order, for the arena's score.
    void OnPlayerKilled(std::uint32_t deadId, std::uint32_t killerId) { m_Kills.emplace_back(deadId, killerId); }
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& GetKills() const { return m_Kills; }

private:
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_Kills;
};
