#pragma once
// The card-match game window (in-game window 103). What the UI framework needs
// of it so far: its construction, its load call and the refresh of the
// current card after the game window was activated or dragged.
#include <span>

#include "UI/QuillmarchDialogBase_cl.h"

class CardMatchGameDialog_cl : public QuillmarchDialogBase_cl {
public:
    static constexpr const char* kClassName = "CardMatchGameDialog_cl";
    static constexpr int kWindowIndex = 103;

    CardMatchGameDialog_cl();
    const char* GetClassName() const override { return kClassName; }
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }
    void Create() override;

    // Sends the matched cards and the remaining time to the movie again.
    virtual void RefreshCurrectCard() {}
};
