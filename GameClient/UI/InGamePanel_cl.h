#pragma once
// The in-game root panel: its movie is the game container, and every in-game
// window (indexes 0-105) and HUD element (106-132) is a child of it, kept
// under its fixed index from start-up to shutdown. It loads a window's movie
// parts into the container on demand, toggles windows, keeps the cursor mode
// and runs the deferred movie calls before its windows every frame.
#include <memory>
#include <span>

#include "UI/QuillmarchPanelBase_cl.h"

class QuillmarchDialogBase_cl;
class VUserInterfaceUpdater;

// The global cursor mode: 0 UI cursor, 1 game (hidden, centred cursor).
inline int g_iCursorMode = 0;

class InGamePanel_cl : public QuillmarchPanelBase_cl {
public:
    static constexpr const char* kClassName = "InGamePanel_cl";
    static constexpr const char* kMovieBaseName = "GameContainer";
    static constexpr int kDialogCount = 106;
    static constexpr int kHudCount = 27;
    static constexpr int kUICount = kDialogCount + kHudCount;
    static constexpr int kHeadUpDisplayIndex = 106;
    static constexpr int kViewScaleMode = 1;

    explicit InGamePanel_cl(const char* movieFileName);
    ~InGamePanel_cl() override;

    const char* GetClassName() const override { return kClassName; }
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }
    void Create() override;
    void Destroy() override;
    // Deferred movie calls first, then every window and HUD element.
    void UpdatePanel() override;

    // Puts a window (0-105, a dialog) or HUD element (106-132) under its
    // index and adds it as a child, in place of the one there before; false
    // for a bad index or a window index given something that is no dialog.
    bool SetInGameUI(int index, QuillmarchUIBase_cl* ui);
    // The UI object of an index, or null (windows read as null while the
    // panel is being torn down).
    QuillmarchUIBase_cl* GetUI(int index) const;
    QuillmarchDialogBase_cl* SearchDialog(int index) const;

    // Opens or closes the window of an index. A window whose movie is not
    // loaded yet is loaded when it loads on demand, and the toggle waits for
    // the load; otherwise it is refused.
    bool Toggle(int index, void* argument);
    void LoadDialogMovieParts(QuillmarchUIBase_cl* ui);
    void UnloadDialogUI(QuillmarchUIBase_cl* ui);
    // Shutdown: closes every open window.
    void CloseAllWindows();
    bool HasOpenDialogWithFlags(unsigned dialogFlags) const;

    // UI cursor mode (true) or game mode (false).
    void SetCursorMode(bool uiMode);
    bool IsUIMode() const { return m_bUIMode; }
    bool IsGameMode() const { return !m_bUIMode; }
    // The game window lost the focus.
    void SetFocusOut();

    // Keys offered to the visible HUD elements, then the visible windows;
    // true at the first that takes it. Enter not taken activates the chat
    // window's input line.
    bool ProcessEnterKey();
    bool ProcessSpaceKey();
    bool ProcessTabKey();
    // Shift and left Ctrl as the movie's slots read them.
    void SetSlotShiftDown(bool down);
    void SetLeftCtrlDown(bool down);

    VUserInterfaceUpdater* GetUpdater() const { return m_pUpdater.get(); }

private:
    QuillmarchDialogBase_cl* m_apDialog[kDialogCount] = {};
    QuillmarchUIBase_cl* m_apHUD[kHudCount] = {};
    // Offers a key through `take` to the visible HUD elements, then the
    // visible windows.
    bool _OfferKey(bool (QuillmarchUIBase_cl::*take)());

    bool m_bDialogsSuppressed = false;
    bool m_bUIMode = true;
    std::unique_ptr<VUserInterfaceUpdater> m_pUpdater;
};
