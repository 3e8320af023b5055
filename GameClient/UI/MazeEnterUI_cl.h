#pragma once
// The maze entrance of the head-up display (in-game UI 118). What is built
// so far: opening and closing it (SetOpenUI), with the player's input held
// while it is open, the mode it was opened in (1 a portal's mazes, 2 a
// district's portals; 0 none) and CloseUI, which the handlers use to close
// it. In district mode the movie is told "DistrictOnOff"(open).
#include <cstdint>
#include <span>

#include "UI/InGameWindow_cl.h"

class CNpc;

class MazeEnterUI_cl : public InGameWindow_cl<MazeEnterUI_cl, 118, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "MazeEnterUI_cl";
    static std::span<const UICallbackEntry> CallbackTable() { return {}; }
    // The owner of the input hold while the entrance is open.
    static constexpr char kInputLockOwner = 0;

    void SetOpenUI(bool open);
    // Showing or hiding the entrance opens or closes it.
    void SetVisible(bool visible) override {
        if (visible != m_bOpen) SetOpenUI(visible);
    }
    bool IsOpenUI() const { return m_bOpen; }
    void CloseUI();
    void SetOpenMode(int mode) { m_iMode = mode; }
    int GetOpenMode() const { return m_iMode; }

    // ---- The NPC conversation's maze entrance button
    // The portal rows for an NPC at the current map value; what is kept so
    // far: the map value and the NPC's object id (0 for none).
    void BuildPortalList(int mapValue, const CNpc* npc);
    int GetPortalMapValue() const { return m_iPortalMapValue; }
    std::uint32_t GetPortalNpcId() const { return m_dwPortalNpcId; }
    // Back to the lobby: forgets the NPC and map value the list was built for.
    void OnGoBackLobby() {
        m_iPortalMapValue = 0;
        m_dwPortalNpcId = 0;
    }
    // A toggle reserved before the movie loaded opens the entrance.
    void ProcessToggleReservation() override;

    // "MazeKeyDisable"(disable) on the entrance's root.
    void SetMazeKeyDisable(bool disable) { InvokeRoot("MazeKeyDisable", {disable}); }
    // Set after the entrance asked for a party matching; the matching
    // pop-up clears it when it closes.
    void SetMatchingRequested(bool on) { m_bMatchingRequested = on; }
    bool IsMatchingRequested() const { return m_bMatchingRequested; }

private:
    bool m_bMatchingRequested = false;
    bool m_bOpen = false;
    int m_iMode = 0;
    int m_iPortalMapValue = 0;
    std::uint32_t m_dwPortalNpcId = 0;
};
