#pragma once
// The system menu (in-game window 36). What is built so far: its confirmation
// boxes that count the seconds down and confirm themselves at zero (the
// return to the lobby's UI pop-up 49004 among them). The box's row of
// "tb_UI_PopUp" gives its title, body, buttons and the seconds; the body's
// "{0}" shows the seconds left. Closing the menu while a count-down runs
// answers the box with button 1.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "UI/InGameWindow_cl.h"

class SystemMenuDialog_cl : public InGameWindow_cl<SystemMenuDialog_cl, 36> {
public:
    static constexpr const char* kClassName = "SystemMenuDialog_cl";
    static constexpr const char* kValueName = "SystemMenuDialog";
    static std::span<const UICallbackEntry> CallbackTable();

    // Opens the confirmation of a pop-up row; false (nothing kept) without
    // the row, its title or body text, a label its buttons need or the box.
    bool ShowCountdownConfirm(std::uint16_t messageId, std::function<void(int)> callback);
    // 0 starts nothing.
    void StartCountdown(float seconds);
    void Update(float seconds) override;
    void Close() override;
    // Before the lobby: the force auto-matching window and the menu close
    // when open, and the panel leaves its window mode.
    void CloseForLobby();

    int GetConfirmBoxId() const { return m_iConfirmBoxId; }
    static bool IsCountdownRunning() { return s_bCountdownRunning; }
    float GetCountdownDuration() const { return m_fDuration; }
    int GetShownSeconds() const { return m_iShownSeconds; }

private:
    void _EndCountdown(int answer);

    static inline bool s_bCountdownRunning = false;  // shared by every confirmation
    int m_iConfirmBoxId = -1;
    std::wstring m_sTemplate;  // the body with its seconds placeholder open
    std::function<void(int)> m_Callback;
    float m_fElapsed = 0.0f;
    float m_fDuration = 0.0f;
    int m_iShownSeconds = 0;
};
