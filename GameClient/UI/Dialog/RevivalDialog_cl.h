#pragma once
// The revival window (in-game window 17). What the UI framework needs of it
// so far: its construction and its load call; the UI manager keeps it
// updating while the game window is minimised.
#include <cstdint>
#include <span>

#include "UI/InGameWindow_cl.h"

class RevivalDialog_cl : public InGameWindow_cl<RevivalDialog_cl, 17> {
public:
    static constexpr const char* kClassName = "RevivalDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    // The party revival values the server sent (kept for the window's
    // revival choices).
    void RecvRevivalParty(std::uint32_t first, std::uint32_t second) {
        m_PartyRevival[0] = first;
        m_PartyRevival[1] = second;
        ++m_iPartyRevivals;
    }
    std::uint32_t GetPartyRevivalValue(int index) const { return index >= 0 && index < 2 ? m_PartyRevival[index] : 0; }
    int GetPartyRevivalCount() const { return m_iPartyRevivals; }

    // The maze's revival value (the server's byte for the maze's revivals).
    void SetMazeRevivalValue(std::uint8_t value) { m_byMazeRevival = value; }
    std::uint8_t GetMazeRevivalValue() const { return m_byMazeRevival; }

private:
    std::uint32_t m_PartyRevival[2] = {};
    int m_iPartyRevivals = 0;
    std::uint8_t m_byMazeRevival = 0;
};
