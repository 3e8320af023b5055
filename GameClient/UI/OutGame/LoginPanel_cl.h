#pragma once
// The login panel (out-game): the first panel of the login scene. It fills
// the movie's texts and the saved account ID, keeps the save-ID choice,
// shows the caps-lock state, turns a confirmed entry into the login request,
// opens the credits and asks before quitting. The login scene handles the
// answer and only re-enables the login button here. The password goes from
// the movie straight into the request: it is never stored, written or logged.
#include <string>

#include "UI/Framework/QuillmarchPanelBase_cl.h"

class CGeneral;

class LoginPanel_cl : public QuillmarchPanelBase_cl {
public:
    static constexpr const char* kClassName = "LoginPanel_cl";
    static constexpr const char* kValueName = "LoginPanel";
    // Seconds the login button stays disabled after a login request.
    static constexpr float kLoginButtonDelay = 5.0f;
    // The exit question (message id and box id).
    static constexpr int kExitMessageId = 49003;

    explicit LoginPanel_cl(const char* movieFileName) : QuillmarchPanelBase_cl(movieFileName) {}
    const char* GetClassName() const override { return kClassName; }
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }

    void Create() override;
    bool HostsMessageBoxes() const override { return true; }
    // Caps lock and the login button's return, while the panel is current.
    void UpdatePanel() override;
    void Show() override;

    // Enabled now, or disabled until kLoginButtonDelay seconds from now.
    void SetLoginButtonEnabled(bool enabled);
    // Enter: the movie reports its fields through "enterlogin".
    void LoginClick();

    bool IsSaveIdChecked() const { return m_bSaveId; }
    bool GetCapsLockState() const { return m_bCapsLock; }
    // Main-timer time at which the login button comes back; 0: none pending.
    float GetLoginButtonTime() const { return m_fLoginButtonTime; }

private:
    ScaleformListenerResult_t* enterlogin(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onCheckLoginSaveID(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickCreditsBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickExitBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* UISoundCall(VOnExternalInterfaceCall* call);
    // Calls the panel accepts and does nothing with.
    ScaleformListenerResult_t* Ignore(VOnExternalInterfaceCall* call);
    void _SendCapsLockState();

    bool m_bSaveId = false;
    bool m_bCapsLock = false;
    float m_fLoginButtonTime = 0.0f;
};

// The hardware address of the adapter whose first IP address is
// `localAddress`, else of the first adapter, as "XX-XX-XX-XX-XX-XX"; empty
// when the adapters cannot be listed or there is none.
std::string GetMacAddressText(const char* localAddress);

// The client talks to a server: a network mode, and not the test client.
bool IsOnlineClient(const CGeneral& general);

// The movie's "UISoundCall"(name, mode): a button sound, the mode cut to an
// integer toward zero.
void PlayMovieButtonSound(VOnExternalInterfaceCall* call);

// The exit question both login-scene panels ask: message 49003; button 0
// logs `quitLog` and quits the application.
void ShowExitQuestion(const char* quitLog);
