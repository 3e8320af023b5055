#pragma once
// The NPC a function window (upgrade, soul stones, option change, production,
// extraction, helper registration ...) was opened on. The window keeps the
// NPC's object id and looks the NPC up in the registry at each use: the NPC
// can leave view, be removed or go with the world while the window is open.
// Its departure closes every window marked on it (CNpc::CloseWindowsIfFar);
// an action that still finds its NPC gone ends the way the window's close
// does, with a log line, and sends nothing.
#include <cstdint>

class CNpc;

class NpcFunctionLink {
public:
    explicit constexpr NpcFunctionLink(int windowIndex) : m_nWindowIndex(windowIndex) {}

    // Opening: the NPC of the window's open data (an NPC the registry holds;
    // anything else is none) is kept and marked as having this window open.
    // Returns it (null: the window is open on no NPC).
    CNpc* Open(void* openData);
    // Closing: this window's mark comes off the NPC (while it stands) and
    // the NPC is forgotten.
    void Close();

    std::uint32_t GetId() const { return m_dwNpcId; }
    // The NPC now; null when the window is on none or the NPC has gone.
    CNpc* Get() const;
    // The window was opened on an NPC that the registry no longer holds.
    bool HasGone() const { return HasGone(m_dwNpcId); }
    // The same for an NPC id an answer kept (0: no NPC, never gone).
    static bool HasGone(std::uint32_t npcId);
    // Before an action the NPC serves: false when the NPC has gone, after
    // the shown window is closed through its own close (which gives back
    // what the action held) and "<window>>> <action>: NPC <id> has gone" is
    // logged; true otherwise (also for a window open on no NPC).
    bool EndIfGone(const char* window, const char* action);

private:
    int m_nWindowIndex;
    std::uint32_t m_dwNpcId = 0;
};
