#pragma once
// Runs deferred presentation calls.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class GameDirector {
public:
    void DeregisterCallbacks() {}
    // Calls queued for the next cutscene start; each runs once, in order.
    void QueueCallable(std::function<void()> callable) { m_Queued.push_back(std::move(callable)); }
    void RunQueuedCallables() {
        std::vector<std::function<void()>> queued = std::move(m_Queued);
        m_Queued.clear();
        for (auto& callable : queued)
            if (callable) callable();
    }
    std::size_t GetQueuedCount() const { return m_Queued.size(); }
    // The directing of a boss's death (by object id). Recorded in order.
    void RaiseMonsterDeath(std::uint32_t id) { m_MonsterDeaths.push_back(id); }
    const std::vector<std::uint32_t>& GetMonsterDeaths() const { return m_MonsterDeaths; }
    // The staging of the local player's death: logged, then the common
    // talk of the death (group 10000) when the talk window exists.
    void StagePlayerDeath();
    int GetPlayerDeathStagings() const { return m_iPlayerDeathStagings; }

private:
    std::vector<std::function<void()>> m_Queued;
    std::vector<std::uint32_t> m_MonsterDeaths;
    int m_iPlayerDeathStagings = 0;
};

// Created by start-up, deleted by shutdown; null outside that time.
inline GameDirector* g_pGameDirector = nullptr;
