#pragma once
// The card-match game window (in-game window 103). What the UI framework needs
// of it so far: its construction, its load call and the refresh of the
// current card after the game window was activated or dragged.
#include <span>

#include "UI/InGameWindow_cl.h"

class CardMatchGameDialog_cl : public InGameWindow_cl<CardMatchGameDialog_cl, 103> {
public:
    static constexpr const char* kClassName = "CardMatchGameDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    // Sends the matched cards and the remaining time to the movie again.
    virtual void RefreshCurrectCard() {}
};
