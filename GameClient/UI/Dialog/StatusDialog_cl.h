#pragma once
// The status window (in-game window 16). What the character messages need of
// it so far: it refills its stat list and its secondary-stat list, and shows
// the own character's summary. Each refill is one call on the movie value
// "onLoadStatus", the name its load call binds the movie root under (skipped
// while the value is unbound); the window counts them.
#include <span>

#include "UI/InGameWindow_cl.h"

class StatusDialog_cl : public InGameWindow_cl<StatusDialog_cl, 16> {
public:
    static constexpr const char* kClassName = "StatusDialog_cl";
    static constexpr const char* kValueName = "onLoadStatus";
    static std::span<const UICallbackEntry> CallbackTable();

    // Refills the stat list from the local player ("SetStatus").
    void SetStatus();
    // Refills the secondary stats of a page ("SetSubStatus"(page)).
    void SetSubStatus(int page);
    // The own character's summary: class, level and name ("SetMyCharacter").
    void SetMyCharacter();

    int GetStatusRefreshCount() const { return m_iStatusRefreshes; }
    int GetSubStatusRefreshCount() const { return m_iSubStatusRefreshes; }
    int GetMyCharacterRefreshCount() const { return m_iMyCharacterRefreshes; }

private:
    int m_iStatusRefreshes = 0;
    int m_iSubStatusRefreshes = 0;
    int m_iMyCharacterRefreshes = 0;
};
