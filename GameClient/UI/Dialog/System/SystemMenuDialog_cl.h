#pragma once
// The system menu (in-game window 36, root value "SystemMenuDialog"): the
// actions that suit the place the player is in (town, dungeon, tutorial
// dungeon, personal room). The movie reports its load with "onSystemMenu"
// and the chosen entry with "onClickSystemMenuEvent"(index); the client
// fills it with "SetText"(title, labels...) and "SetMenuIcon"(kinds...).
//
// The actions that end or leave something ask through a confirmation box
// whose body counts the seconds down ("{0}") and which confirms itself at
// zero. The row of "tb_UI_PopUp" gives its title, body, buttons and the
// seconds. The count only runs while the confirmation's own box is current;
// a confirmation box that is gone (replaced, removed) cancels the count
// without an answer. Closing the menu while a count-down runs answers the
// box with button 1.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/PadFocusWindow.h"

class MessageBoxDialog_cl;

// One entry of the menu: its kind (the action) and its label.
struct SystemMenuEntry {
    int kind = 0;
    std::wstring label;
    bool operator==(const SystemMenuEntry&) const = default;
};

class SystemMenuDialog_cl : public InGameWindow_cl<SystemMenuDialog_cl, 36>, public IPadFocusWindow {
public:
    static constexpr const char* kClassName = "SystemMenuDialog_cl";
    static constexpr const char* kValueName = "SystemMenuDialog";
    static std::span<const UICallbackEntry> CallbackTable();

    // Entry kinds.
    enum Kind : int {
        kKindNotices = 0,
        kKindCoupon = 1,
        kKindOptions = 2,
        kKindHelp = 3,
        kKindLobby = 4,
        kKindEscape = 7,
        kKindLeaveMaze = 8,
        kKindLeaveTutorial = 9,
        kKindLeaveRoom = 10,
        kKindQuit = 11,
        kKindClose = 12,
        kKindRestart = 14,
        kKindWebPage = 15,
    };
    static constexpr std::uint16_t kQuitConfirm = 48995;
    static constexpr std::uint16_t kLobbyConfirm = 48998;
    static constexpr int kEscapeRefusedBox = 49009;
    static constexpr float kEscapeInterval = 65.0f;
    static constexpr std::uint32_t kCombatRefusalText = 680;
    static constexpr std::uint32_t kTitleText = 49200;
    static constexpr std::uint32_t kWebAddressText = 49242;
    static constexpr const char* kPadPanel = "SystemMenu";

    void Create() override;
    void Open(void* openData) override;
    void Close() override;
    void Update(float seconds) override;

    // Rebuilds the entry list from the place flags and fills the movie;
    // nothing while the root is not bound.
    void SetMenuIcons();
    // Runs the entry the player chose (what "onClickSystemMenuEvent" does).
    void ChooseEntry(int index);

    // Opens the confirmation of a pop-up row; false (nothing kept, nothing
    // counting) without the row, its title or body text, a label its buttons
    // need, or when the box did not open.
    bool ShowCountdownConfirm(std::uint16_t messageId, std::function<void(int)> callback);
    // 0 starts nothing.
    void StartCountdown(float seconds);
    // The escape request, at most once every 65 seconds.
    void RequestEscape();
    // Hands a web address to the shell; only http and https addresses open.
    void OpenWebPage(const std::wstring& address);
    // The pad's focus rectangles of the entries (panel "SystemMenu").
    void SetupGamePadButtons();
    // The play scene's pad focus on the menu lays the entries out itself.
    bool BuildGamepadLayout() override {
        SetupGamePadButtons();
        return true;
    }
    // The answers of the quit and lobby confirmations (always true).
    static bool ReceiveExit(int button);
    static bool ReceiveGoBackLobby(int button);
    // Before the lobby: the force auto-matching window and the menu close
    // when open, and the panel leaves its window mode.
    void CloseForLobby();

    const std::vector<SystemMenuEntry>& GetEntries() const { return m_Entries; }
    int GetConfirmBoxId() const { return m_iConfirmBoxId; }
    static bool IsCountdownRunning() { return s_bCountdownRunning; }
    float GetCountdownDuration() const { return m_fDuration; }
    int GetShownSeconds() const { return m_iShownSeconds; }
    bool IsInDungeon() const { return m_bInDungeon; }
    bool IsTutorialDungeon() const { return m_bTutorialDungeon; }
    bool IsPersonalRoom() const { return m_bPersonalRoom; }
    bool IsUsingFurniture() const { return m_bUsingFurniture; }
    bool IsRestartAllowed() const { return m_bRestartAllowed; }

private:
    ScaleformListenerResult_t* onClickSystemMenuEvent(VOnExternalInterfaceCall* call);
    void _ComputePlace();
    void _LeaveDungeon();
    void _RefuseForCombat(float combatTime);
    void _CloseMenu();
    void _EndCountdown(int answer);
    void _CancelCountdown();
    MessageBoxDialog_cl* _Box();

    static inline bool s_bCountdownRunning = false;  // shared by every confirmation
    int m_iConfirmBoxId = -1;
    std::wstring m_sTemplate;  // the body with its seconds placeholder open
    std::function<void(int)> m_Callback;
    float m_fElapsed = 0.0f;
    float m_fDuration = 0.0f;
    int m_iShownSeconds = 0;
    MessageBoxDialog_cl* m_pMessageBox = nullptr;
    bool m_bInDungeon = false;
    bool m_bTutorialDungeon = false;
    bool m_bTutorialSkipAllowed = false;
    bool m_bPersonalRoom = false;
    bool m_bUsingFurniture = false;
    bool m_bRestartAllowed = false;
    std::vector<SystemMenuEntry> m_Entries;
};
