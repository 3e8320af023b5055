#pragma once
// The upgrade window (in-game window 7). What the item handlers need of it
// so far: an evolution result (result, item serial) ends its wait
// ("OnEvolutionResult", skipped while the root value is unbound); the window
// keeps the results in order.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "UI/InGameWindow_cl.h"

class UpgradeDialog_cl : public InGameWindow_cl<UpgradeDialog_cl, 7> {
public:
    static constexpr const char* kClassName = "UpgradeDialog_cl";
    // The movie's load call binds its root clip under the catalogue row's name.
    static std::span<const UICallbackEntry> CallbackTable() {
        static constexpr UICallbackEntry kTable[] = {UILoadCallback("onLoadUpgrade")};
        return kTable;
    }

    void OnEvolutionResult(std::uint32_t result, std::uint64_t serial);
    const std::vector<std::pair<std::uint32_t, std::uint64_t>>& GetEvolutionResults() const { return m_Results; }

private:
    std::vector<std::pair<std::uint32_t, std::uint64_t>> m_Results;
};
