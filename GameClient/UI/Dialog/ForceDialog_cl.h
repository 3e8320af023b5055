#pragma once
// The force window (in-game window 78). Only its context-menu choice is
// here yet: the choice is kept (choice 3 leaves the force) and a choice
// outside 0-9 is refused and logged.
#include <span>

#include "UI/InGameWindow_cl.h"

class ForceDialog_cl : public InGameWindow_cl<ForceDialog_cl, 78> {
public:
    static constexpr const char* kClassName = "ForceDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    static constexpr int kChoiceLeaveForce = 3;
    // False (logged "ForceDialog_cl::OnContextMenuClick invalid value(%d)")
    // for a choice outside 0-9.
    bool OnContextMenuClick(int choice);
    // The last choice taken, -1 before the first.
    int GetLastContextMenuChoice() const { return m_iLastChoice; }
    int GetContextMenuChoiceCount() const { return m_iChoices; }

private:
    int m_iLastChoice = -1;
    int m_iChoices = 0;
};
