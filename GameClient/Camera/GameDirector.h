#pragma once
// Runs deferred presentation calls.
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

private:
    std::vector<std::function<void()>> m_Queued;
};

// Created by start-up, deleted by shutdown; null outside that time.
inline GameDirector* g_pGameDirector = nullptr;
