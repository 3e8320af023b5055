#pragma once
// The add-friend window (in-game window 24), least form: it shows the
// friend search's results (recorded in the hook journal) and counts them.
#include <span>

#include "UI/InGameWindow_cl.h"

class AddFriendDialog_cl : public InGameWindow_cl<AddFriendDialog_cl, 24> {
public:
    static constexpr const char* kClassName = "AddFriendDialog_cl";
    static constexpr const char* kValueName = "AddFriendDialog";
    static std::span<const UICallbackEntry> CallbackTable();

    void ShowSearchResults();
    int GetShownResults() const { return m_iShownResults; }

private:
    int m_iShownResults = 0;
};
