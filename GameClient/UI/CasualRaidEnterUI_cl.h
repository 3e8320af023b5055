#pragma once
// The special-maze (casual raid) entrance of the head-up display (in-game
// UI 126). What is built so far: opening and closing it, with its open flag,
// the player's input held while it is open and the NPC it was opened for
// (0 none); CloseUI closes it, as the handlers and the matching pop-ups do.
#include <cstdint>
#include <span>

#include "UI/InGameWindow_cl.h"

class CasualRaidEnterUI_cl : public InGameWindow_cl<CasualRaidEnterUI_cl, 126, QuillmarchUIBase_cl> {
public:
    static constexpr const char* kClassName = "CasualRaidEnterUI_cl";
    static std::span<const UICallbackEntry> CallbackTable() { return {}; }
    static constexpr char kInputLockOwner = 0;

    void SetOpenUI(bool open);
    bool IsOpenUI() const { return m_bOpen; }
    void CloseUI() { SetOpenUI(false); }
    void SetNpcId(std::uint32_t id) { m_dwNpcId = id; }
    std::uint32_t GetNpcId() const { return m_dwNpcId; }
    int GetMode() const { return m_iMode; }
    void SetMode(int mode) { m_iMode = mode; }
    // Set while the entrance's party matching runs; the matching pop-up
    // clears it when it closes.
    void SetMatching(bool on) { m_bMatching = on; }
    bool IsMatching() const { return m_bMatching; }

private:
    bool m_bMatching = false;
    bool m_bOpen = false;
    int m_iMode = -1;
    std::uint32_t m_dwNpcId = 0;
};
