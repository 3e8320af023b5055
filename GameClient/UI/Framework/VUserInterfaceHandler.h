#pragma once
// The UI layer's input hook: the UI event callbacks, global keys, the mouse
// cursors, the input method state and the caption drag. The UI manager owns
// one, initialises it in Init, de-initialises it in Shutdown and hands it
// every window message.
//
// Key releases give the client-wide keys: Enter answers the modal message
// box, else the login or character selection panel, else the in-game panel;
// Space, Esc, 'R', '1' to '3', 'Q' and 'E' go to the popup windows as popup
// key codes (key code + 127); Shift and left Ctrl are passed to the in-game
// panel's movie.
#include <array>
#include <cstdint>

#include "Engine/VCallback.h"

class VWindowsMessageDataObject;
struct CursorStub;

// A window that takes popup key codes (the reward popup, the NPC talk
// window, the infinite-tower entry element); the answer is ignored here.
class IUIPopupKeyTarget {
public:
    virtual ~IUIPopupKeyTarget() = default;
    virtual bool OnPopupKey(int popupKeyCode) = 0;
};

// The cash-shop window's accept flag: while false the window ignores the
// next submit its movie sends (an Enter that only ended an IME composition).
class IUICashShopAccept {
public:
    virtual ~IUICashShopAccept() = default;
    virtual void SetSearchArmed(bool accept) = 0;
};

// What the key rules read of the game: the battle-arena state (2: key
// releases only record the input time), the current map record's type (0
// without one), the login flow's world flag, the local player's
// character-information value and the main camera's mode (1: camera
// animation). Start-up installs the game's answers; the defaults below are
// those of a client outside any world.
class IUIInputGameState {
public:
    virtual ~IUIInputGameState() = default;
    virtual int GetBattleArenaState() const { return 0; }
    virtual int GetCurrentMapType() const { return 0; }
    virtual bool IsWorldEntered() const { return false; }
    virtual int GetLocalPlayerCharacterInfo() const { return 0; }
    virtual int GetMainCameraMode() const { return 0; }
};

class VUserInterfaceHandler : public IVisCallbackHandler_cl {
public:
    // Engine key codes of the keys handled.
    static constexpr int kKeyShift = 2;
    static constexpr int kKeyLeftCtrl = 4;
    static constexpr int kKeyTab = 9;
    static constexpr int kKeyEnter = 13;
    static constexpr int kKeyPadEnter = 95;
    static constexpr int kKeyEscape = 27;
    static constexpr int kKeySpace = 32;
    // A popup key code is the key code plus this.
    static constexpr int kPopupKeyOffset = 127;
    static constexpr int kCursorCount = 17;
    // IME states: no composition, composing, ended, composing under the
    // Traditional Chinese layout.
    enum EIMEState { eIME_None = 0, eIME_Composing = 1, eIME_Ended = 2, eIME_ComposingTraditional = 3 };

    // The cursor files by index: 0 the normal cursor, then the refusing and
    // accepting form of each item action mode.
    static const std::array<const char*, kCursorCount>& GetCursorFiles();

    ~VUserInterfaceHandler() override;

    // Loads the cursors, sets cursor 0 and registers on the UI event and
    // engine input callbacks.
    void Init();
    // Destroys the cursors, deregisters and returns to the state of a new
    // handler (cursor 0, none saved, no composition).
    void DeInit();
    bool IsInitialized() const { return m_bInitialized; }
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;
    void HandleWindowMessage(VWindowsMessageDataObject* message);

    // Sets cursor 0-16 (another index is refused with a log line and false).
    // Another index than the current one first restores the saved cursor,
    // saves the current one, sends the cursor-changed event and, with
    // tellMovie, calls "SetMouseCuserType" on the in-game panel's value.
    bool SetMouseCursorType(int index, bool tellMovie);
    // Puts the saved cursor back; false when none is saved.
    bool RestoreMouseCursor(bool tellMovie);
    int GetCurrentCursor() const { return m_iCurrentCursor; }
    int GetSavedCursor() const { return m_iSavedCursor; }

    // The time of the last key or mouse event, in calendar seconds.
    void CaptureCurrentTime();
    std::int64_t GetLastInputTime() const { return m_iLastInputTime; }
    bool IsInputIdle() const { return false; }

    int GetIMEState() const { return m_iTextInputState; }
    void SetIMEState(int state) { m_iTextInputState = state; }

    // The game's answers for the key rules; null puts the defaults back.
    static void SetGameState(IUIInputGameState* state);
    static IUIInputGameState& GetGameState();

    // The IME state (EIMEState). Other parts read it: non-zero while a
    // composition runs or has just ended.
    int m_iTextInputState = eIME_None;

private:
    void _HandleUIEvent(IVisCallbackDataObject_cl* data);
    void _OnKeyUp(int key);
    void _OnKeyDown(int key);
    void _OnEnter();
    void _OnPopupKey(int key);
    void _SendCursorChanged(int index);
    bool _TellMovieCursor(int index, bool tellMovie);

    int m_iCurrentCursor = 0;
    int m_iSavedCursor = -1;
    CursorStub* m_hSavedCursor = nullptr;
    std::array<CursorStub*, kCursorCount> m_hCursors{};
    std::int64_t m_iLastInputTime = 0;
    bool m_bInitialized = false;
};
