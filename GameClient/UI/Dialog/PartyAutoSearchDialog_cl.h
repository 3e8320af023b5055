#pragma once
// The party auto-matching pop-up (in-game window 47). What is built so far:
// the window at its index, opened and closed through the in-game panel, and
// the reopen mark the maze entrances set after they asked for a matching
// (the matching-enter answer then opens the pop-up).
#include <span>

#include "UI/InGameWindow_cl.h"

class PartyAutoSearchDialog_cl : public InGameWindow_cl<PartyAutoSearchDialog_cl, 47> {
public:
    static constexpr const char* kClassName = "PartyAutoSearchDialog_cl";
    static constexpr const char* kValueName = "onLoadPartyautomatching";
    static std::span<const UICallbackEntry> CallbackTable();

    void Open(void* openData) override;
    void SetReopenPending(bool pending) { m_bReopenPending = pending; }
    bool IsReopenPending() const { return m_bReopenPending; }

private:
    bool m_bReopenPending = false;
};
