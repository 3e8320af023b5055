#pragma once
// The world boss schedule window (in-game window 102). What is built so far:
// the window itself, which the schedule handler closes on an empty schedule.
#include <span>

#include "UI/InGameWindow_cl.h"

class WorldBossInfoDialog_cl : public InGameWindow_cl<WorldBossInfoDialog_cl, 102> {
public:
    static constexpr const char* kClassName = "WorldBossInfoDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();
};
