#pragma once
// The infinite tower's stage display (in-game window 123). What is built so
// far: the six reward values of a cleared stage and its result.
#include <array>
#include <cstdint>
#include <span>

#include "UI/InGameWindow_cl.h"

class InfiniteTowerDialog_cl : public InGameWindow_cl<InfiniteTowerDialog_cl, 123, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "InfiniteTowerDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    void SetRewardValues(const std::array<std::uint32_t, 6>& values) { m_Rewards = values; }
    const std::array<std::uint32_t, 6>& GetRewardValues() const { return m_Rewards; }
    // Shows the stage result; `cleared` 1: the stage was cleared.
    void ShowStageResult(int cleared);
    int GetStageResult() const { return m_iCleared; }
    int GetResultShownCount() const { return m_iResultsShown; }

private:
    std::array<std::uint32_t, 6> m_Rewards{};
    int m_iCleared = 0;
    int m_iResultsShown = 0;
};
