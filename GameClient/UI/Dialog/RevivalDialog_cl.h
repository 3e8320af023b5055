#pragma once
// The revival window (in-game window 17). What the UI framework needs of it
// so far: its construction and its load call; the UI manager keeps it
// updating while the game window is minimised.
#include <span>

#include "UI/QuillmarchDialogBase_cl.h"

class RevivalDialog_cl : public QuillmarchDialogBase_cl {
public:
    static constexpr const char* kClassName = "RevivalDialog_cl";
    static constexpr int kWindowIndex = 17;

    RevivalDialog_cl();
    const char* GetClassName() const override { return kClassName; }
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }
};
