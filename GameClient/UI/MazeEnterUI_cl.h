#pragma once
// The maze entrance of the head-up display (in-game UI 118). What is built
// so far: opening and closing it (SetOpenUI), with the player's input held
// while it is open, the mode it was opened in (1 a portal's mazes, 2 a
// district's portals; 0 none) and CloseUI, which the handlers use to close
// it. In district mode the movie is told "DistrictOnOff"(open).
#include <span>

#include "UI/InGameWindow_cl.h"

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

private:
    bool m_bOpen = false;
    int m_iMode = 0;
};
