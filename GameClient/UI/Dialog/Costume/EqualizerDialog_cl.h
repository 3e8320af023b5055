#pragma once
// The equalizer window (in-game window 100), least form: its list of the
// local player's equalizers redrawn ("Refresh"(); counted).
#include <span>

#include "UI/InGameWindow_cl.h"

class EqualizerDialog_cl : public InGameWindow_cl<EqualizerDialog_cl, 100> {
public:
    static constexpr const char* kClassName = "EqualizerDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    void Refresh();
    int GetRefreshCount() const { return m_iRefreshes; }

private:
    int m_iRefreshes = 0;
};
