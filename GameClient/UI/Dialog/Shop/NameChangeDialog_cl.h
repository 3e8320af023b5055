#pragma once
// The character name change window (in-game window 62), least form: it
// opens and closes; the item handlers close it once the server has changed
// the local player's name.
#include <span>

#include "UI/InGameWindow_cl.h"

class NameChangeDialog_cl : public InGameWindow_cl<NameChangeDialog_cl, 62> {
public:
    static constexpr const char* kClassName = "NameChangeDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();
};
