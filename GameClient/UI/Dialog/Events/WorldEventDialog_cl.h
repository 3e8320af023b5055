#pragma once
// The world event window (in-game window 94), least form: it shows the
// world event manager's progress, reward states, daily reward and whether
// the register button is enabled, each as its movie call.
#include <span>

#include "UI/InGameWindow_cl.h"

class WorldEventDialog_cl : public InGameWindow_cl<WorldEventDialog_cl, 94> {
public:
    static constexpr const char* kClassName = "WorldEventDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    // The four displays below, in their order.
    void Refresh();
    // "RefreshProgress"(world progress, own amount).
    void RefreshProgress();
    // "ClearRewardStates"(), then "SetRewardState"(reward id, value, state)
    // per entry in list order.
    void RefreshRewardStates();
    // "SetDailyRewardInfo"(received).
    void SetDailyRewardInfo();
    // "SetEnabledWorldEventRegisterBtn"(enabled): while an event runs.
    void SetEnabledWorldEventRegisterBtn();
};
