#pragma once
// The party auto-matching pop-up (in-game window 47). What is built so far:
// the window at its index, opened and closed through the in-game panel, the
// matching's time, cancel button, leader mark and player list, and the reopen
// mark the maze entrances set after they asked for a matching
// (the matching-enter answer then opens the pop-up).
#include <span>

#include "UI/InGameWindow_cl.h"

struct SPartyInfo;

class PartyAutoSearchDialog_cl : public InGameWindow_cl<PartyAutoSearchDialog_cl, 47> {
public:
    static constexpr const char* kClassName = "PartyAutoSearchDialog_cl";
    static constexpr const char* kValueName = "onLoadPartyautomatching";
    static std::span<const UICallbackEntry> CallbackTable();

    void Open(void* openData) override;
    void SetReopenPending(bool pending) { m_bReopenPending = pending; }
    bool IsReopenPending() const { return m_bReopenPending; }

    // The matching's time, the cancel button, the leader mark and the list of
    // matched players; each stores its value and makes one call of the
    // movie's function of the same name.
    void SetTime(int seconds, bool counting);
    int GetTime() const { return m_iTime; }
    void SetCancelEnable(bool enable);
    bool IsCancelEnabled() const { return m_bCancelEnabled; }
    void SetLeader(int index, bool leader);
    int GetLeaderIndex() const { return m_iLeaderIndex; }
    void ClearList();
    // "SetList"(id, name, level, class).
    void SetList(const SPartyInfo& member);
    int GetListCount() const { return m_iListCount; }

private:
    bool m_bReopenPending = false;
    int m_iTime = 0;
    bool m_bCancelEnabled = true;
    int m_iLeaderIndex = -1;
    int m_iListCount = 0;
};
