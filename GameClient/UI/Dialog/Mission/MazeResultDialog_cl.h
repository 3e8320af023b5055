#pragma once
// The maze result window (in-game window 12), least form: the Feralogue id
// whose gain the result shows (0: none), kept until the result shows it.
#include <cstdint>
#include <span>

#include "UI/InGameWindow_cl.h"

class MazeResultDialog_cl : public InGameWindow_cl<MazeResultDialog_cl, 12> {
public:
    static constexpr const char* kClassName = "MazeResultDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    void SetPendingFeralogueId(std::uint32_t id) { m_dwPendingFeralogueId = id; }
    std::uint32_t GetPendingFeralogueId() const { return m_dwPendingFeralogueId; }

    // The server's reward row of the result ("OnRewardItem" with its two
    // bytes, passed through as they came).
    void OnRewardItem(std::uint8_t first, std::uint8_t second);
    int GetRewardItemCount() const { return m_iRewardItems; }

private:
    std::uint32_t m_dwPendingFeralogueId = 0;
    int m_iRewardItems = 0;
};
