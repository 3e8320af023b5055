#pragma once
// The quest journal (in-game window 8). What the quest manager asks of it
// so far: a tab selected and its contents reset.
#include <span>

#include "UI/InGameWindow_cl.h"

class QuestDialog_cl : public InGameWindow_cl<QuestDialog_cl, 8> {
public:
    static constexpr const char* kClassName = "QuestDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable() {
        static constexpr UICallbackEntry kTable[] = {UILoadCallback("onLoadQuest")};
        return kTable;
    }

    // "SelectTab"(tab) on the window's movie.
    void SelectTab(int tab);
    // The lists are rebuilt from the quest manager when the journal is
    // built; until then the reset is logged. (The window's own reset
    // without arguments stays callable beside it.)
    using InGameWindow_cl<QuestDialog_cl, 8>::ResetContents;
    void ResetContents(bool keepSelection);
    int GetSelectedTab() const { return m_iSelectedTab; }

    // The open-request flag the journal reads when it opens: set to 1 by the
    // quick menu's journal and status buttons before their toggle.
    static void SetOpenRequest(int value) { s_iOpenRequest = value; }
    static int GetOpenRequest() { return s_iOpenRequest; }

private:
    int m_iSelectedTab = 0;
    static inline int s_iOpenRequest = 0;
};
