#pragma once
// What the play scene's game pad asks of windows with pad behaviour of their
// own. A window class takes IPadFocusWindow as a second base and answers
// the questions that concern it; the pad code finds it under its in-game
// index. The panel-wide states (pop-up flags of the panel and the room) come
// through IPadFocusPort, which start-up installs (InstallInGamePorts); the
// absent port answers "closed" for all of them.
#include <string>

class IPadFocusWindow {
public:
    virtual ~IPadFocusWindow() = default;
    // Lays its buttons out for the pad itself; true when it did (the
    // navigation's own layout is then not used).
    virtual bool BuildGamepadLayout() { return false; }
    // The maze entry window: the pad's Y confirms the selection; true while
    // that selection is active (the cursor work of the frame then stops).
    virtual bool ConfirmPadSelection() { return false; }
    // The infinite-tower window: in pad mode, and the start of its pad
    // navigation with the stored mode.
    virtual bool IsPadMode() const { return false; }
    virtual void StartPadMode() {}
    // The name of a pop-up the window shows over itself and that takes the
    // pad focus instead of the window ("TradePasswordPopup",
    // "LeagueMasterMenu", "LeagueSetupPost"), or null.
    virtual const char* GetPadSubFocusName() const { return nullptr; }
    // The gamepad helper: shows the button hints of a focus name.
    virtual void ShowForPanel(const std::string& name) { (void)name; }
};

class IPadFocusPort {
public:
    virtual ~IPadFocusPort() = default;
    // The in-game panel's context menu and divide box: open, and where.
    virtual bool IsContextMenuOpen() { return false; }
    virtual bool IsDivideBoxOpen() { return false; }
    virtual void GetContextMenuPosition(int& x, int& y) { x = y = 0; }
    virtual void GetDivideBoxPosition(int& x, int& y) { x = y = 0; }
    // The room's set-up and menu modes.
    virtual bool IsRoomSetupOn() { return false; }
    virtual bool IsRoomMenuOn() { return false; }
};

IPadFocusPort& PadFocusPort();
void SetPadFocusPort(IPadFocusPort* port);
bool IsPadFocusPortInstalled();
