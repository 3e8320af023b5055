#pragma once
// The battle pass window (in-game window 104), least form: the pass's level
// and the points inside it as one movie call.
#include <span>

#include "UI/InGameWindow_cl.h"

class BattlePassDialog_cl : public InGameWindow_cl<BattlePassDialog_cl, 104> {
public:
    static constexpr const char* kClassName = "BattlePassDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    // "RefreshPassInfo"(level, points still needed inside the level, points
    // gained inside the level, the pass row's shown byte, expanded); nothing
    // while the pass is not loaded.
    void RefreshPassInfo();
};
