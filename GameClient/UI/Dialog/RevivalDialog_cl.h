#pragma once
// The revival window (in-game window 17). What the UI framework needs of it
// so far: its construction and its load call; the UI manager keeps it
// updating while the game window is minimised.
#include <span>

#include "UI/InGameWindow_cl.h"

class RevivalDialog_cl : public InGameWindow_cl<RevivalDialog_cl, 17> {
public:
    static constexpr const char* kClassName = "RevivalDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();
};
