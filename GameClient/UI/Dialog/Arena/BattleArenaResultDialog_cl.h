#pragma once
// The battle operation's result window (in-game window 92), least form: the
// operation opens it once the result has come and box 29111 is gone; it
// reads the operation's result byte and entries.
#include <span>

#include "UI/InGameWindow_cl.h"

class BattleArenaResultDialog_cl : public InGameWindow_cl<BattleArenaResultDialog_cl, 92> {
public:
    static constexpr const char* kClassName = "BattleArenaResultDialog_cl";
    static constexpr const char* kValueName = "BattleArenaResultDialog";
    static std::span<const UICallbackEntry> CallbackTable();
};
