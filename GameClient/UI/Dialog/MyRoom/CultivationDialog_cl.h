#pragma once
// The flower-pot cultivation window (in-game window 75). What is built so
// far: its redraw from the room manager's pots ("RefreshAll"), its emptying
// ("ClearAll") and the harvest result ("OnHarvestResult"(item id, count,
// kind)), each one call on the root "Cultivation" (none while unbound).
#include <cstdint>
#include <span>

#include "UI/InGameWindow_cl.h"

class CultivationDialog_cl : public InGameWindow_cl<CultivationDialog_cl, 75> {
public:
    static constexpr const char* kClassName = "CultivationDialog_cl";
    static constexpr const char* kValueName = "Cultivation";
    static std::span<const UICallbackEntry> CallbackTable();

    void RefreshAll();
    void ClearAll();
    void OnHarvestResult(std::uint32_t itemId, std::int16_t count, std::uint8_t kind);
};
