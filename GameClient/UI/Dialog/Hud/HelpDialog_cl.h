#pragma once
// The help window (in-game window 40): the category tree of the help
// entries (tb_Help, kept by the help manager), the description pane and the
// search box. The tree, the search and the scrolling are the movie's; the
// window fills the tree once it is loaded, shows an entry when the player
// picks it, and opens itself on an entry when asked. While its search box
// has the keyboard focus, Enter stays with it (the chat input is not
// activated).
#include <cstdint>
#include <span>
#include <string>

#include "UI/Framework/DynamicGamepadPannel.h"
#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/PadFocusWindow.h"

class HelpDialog_cl : public InGameWindow_cl<HelpDialog_cl, 40>, public IPadFocusWindow {
public:
    static constexpr const char* kClassName = "HelpDialog_cl";
    static constexpr std::uint32_t kTitleText = 49501;
    // The first-use pop-up of the window.
    static constexpr int kFirstPickPopup = 315;
    // The longest description text sent (wide characters, with the end).
    static constexpr std::size_t kDescriptionUnits = 511;
    static std::span<const UICallbackEntry> CallbackTable();

    // Opens the window on an entry (once the movie is loaded, when needed).
    void SelectHelpContents(int id);
    // Lists every help entry in ascending id order.
    void FillHelpContents();
    // The text "SetHelpDescText" gets for an entry's description: in table
    // mode 2 the description names a help file (only a plain file name is
    // taken; anything else is shown as text).
    static std::wstring DescriptionText(const std::wstring& description, int tableMode);

    void Create() override;
    void ProcessToggleReservation() override;
    void Open(void* openData) override;
    void Close() override;
    // The panel's reset pass when the game server is entered.
    void ResetContents() override { m_bSearchFocused = false; }
    bool OnEnterKey() override { return m_bSearchFocused; }

    bool IsSearchFocused() const { return m_bSearchFocused; }
    int GetPendingEntry() const { return m_iPendingEntry; }

    // The pad: the start of its navigation and one step (0 left, 1 up,
    // 2 right, 3 down) handed to the movie as tab-less hints; the default
    // focus is the pad panel "Help" at the window's pad position. The
    // navigation answers false while the movie is not loaded.
    static constexpr const char* kPadPanel = "Help";
    virtual bool PadNavigate();
    virtual bool PadNavigate(int step);
    virtual bool SetPadDefaultFocus();
    // The play scene's pad focus on the window: its own layout is the default
    // focus.
    bool BuildGamepadLayout() override { return SetPadDefaultFocus(); }
    const GamepadDefaultFocusHelper& GetPadDefaultFocus() const { return m_PadDefaultFocus; }

private:
    ScaleformListenerResult_t* onClickHelpContents(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onSearchFocusIn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onSearchFocusOut(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* HelpPadPosition(VOnExternalInterfaceCall* call);

    bool m_bSearchFocused = false;
    int m_iPendingEntry = 0;
    bool m_bTitleSent = false;
    GamepadDefaultFocusHelper m_PadDefaultFocus;
};
