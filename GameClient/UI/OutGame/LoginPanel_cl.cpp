#include "UI/OutGame/LoginPanel_cl.h"

#include <cmath>
#include <cstring>

#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/TextConvert.h"
#include "Engine/VisionApp.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "System/GameSoundSystem.h"
#include "System/General.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Adapters.h"
#include "Win32/Window.h"
#include "UI/Framework/UIRegistry.h"

QM_REGISTER_UI_CLASS(LoginPanel_cl);

namespace {

// The eleven texts of "SetText", in argument order.
constexpr std::uint32_t kTextIds[] = {5200, 5201, 5203, 5202, 5204, 5205, 5206, 5100, 5101, 5102, 5207};
// A sound name from the movie holds at most this many characters.
constexpr std::size_t kSoundNameUnits = 255;
// The password is read up to this length; the login request refuses one
// longer than its field, it is never cut.
constexpr std::size_t kPasswordReadUnits = 4096;

float MainTimerTime() {
    return EngineClock::Now();
}

bool IsCapsLockOn() { return (GetKeyState(VK_CAPITAL) & 0x1) != 0; }

}  // namespace

// --- Helpers the login-scene panels share ----------------------------------------------------

std::string GetMacAddressText(const char* localAddress) { return Win32Adapters::MakeAdapterText(localAddress); }

bool IsOnlineClient(const CGeneral& general) { return general.m_iNetworkMode != 0 && general.m_iTestClient == 0; }

void PlayMovieButtonSound(VOnExternalInterfaceCall* call) {
    const std::string name = TextConvert::WideToUtf8(UIArgText(call, 0, kSoundNameUnits));
    CUISoundManager::PlayButtonSound(name.c_str(), UIArgInt(call, 1));
}

void ShowExitQuestion(const char* quitLog) {
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    box->ShowMessageBox(LoginPanel_cl::kExitMessageId, LoginPanel_cl::kExitMessageId, [quitLog](int button) {
        if (button != 0) return;
        CDebugLog::ShowLog(0, "%s", quitLog);
        if (IVisApp_cl* app = Vision::GetApplication()) app->Quit();
    });
}

// --- The panel -----------------------------------------------------------------------------------

std::span<const UICallbackEntry> LoginPanel_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadLoginScene"),
        UILoadCallback("onLoadUISound", "UISound"),
        UICallback<&LoginPanel_cl::enterlogin>("enterlogin", "ss*"),
        UICallback<&LoginPanel_cl::onCheckLoginSaveID>("onCheckLoginSaveID", "b*"),
        UICallback<&LoginPanel_cl::Ignore>("ErrorNullID", "*"),
        UICallback<&LoginPanel_cl::Ignore>("ErrorNullPASSWORD", "*"),
        UICallback<&LoginPanel_cl::Ignore>("onClickIntroBtn", "*"),
        UICallback<&LoginPanel_cl::onClickCreditsBtn>("onClickCreditsBtn", "*"),
        UICallback<&LoginPanel_cl::onClickExitBtn>("onClickExitBtn", "*"),
        UICallback<&LoginPanel_cl::UISoundCall>("UISoundCall", "sn*"),
        UICallback<&LoginPanel_cl::Ignore>("LoginScenePadPosition", "*"),
    };
    return kTable;
}

void LoginPanel_cl::Create() {
    QuillmarchPanelBase_cl::Create();
    m_fLoginButtonTime = 0.0f;
    SetRootValueName(kValueName);
}

void LoginPanel_cl::Show() {
    QuillmarchPanelBase_cl::Show();
    GameSoundSystem::GetInstance().DetachListener();
    if (IVisApp_cl* app = Vision::GetApplication())
        if (IVisPhysicsModule_cl* physics = app->GetPhysicsModule()) physics->SetPaused(true);

    std::wstring texts[std::size(kTextIds)];
    for (std::size_t i = 0; i < std::size(kTextIds); ++i) texts[i] = GetUITextW(kTextIds[i]);
    InvokeRoot("SetText", {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7], texts[8],
                           texts[9], texts[10]});

    CGeneral& general = CGeneral::GetInstance();
    InvokeRoot("SetID", {UIManager::MultiByteToWString(general.m_szAccountID)});
    m_bSaveId = general.m_bSaveAuth;
    InvokeRoot("SetSaveAuthCheck", {m_bSaveId});
    if (InGamePanel_cl* inGame = GetInGamePanel()) inGame->SetVisible(false);
    m_bCapsLock = IsCapsLockOn();
    _SendCapsLockState();
}

void LoginPanel_cl::_SendCapsLockState() { InvokeRoot("SetCapsLockState", {m_bCapsLock}); }

void LoginPanel_cl::UpdatePanel() {
    if (!IsLoginPanelCurrent()) return;
    const bool caps = IsCapsLockOn();
    if (caps != m_bCapsLock) {
        m_bCapsLock = caps;
        _SendCapsLockState();
    }
    if (m_fLoginButtonTime > 0.0f && MainTimerTime() > m_fLoginButtonTime) SetLoginButtonEnabled(true);
}

void LoginPanel_cl::SetLoginButtonEnabled(bool enabled) {
    m_fLoginButtonTime = enabled ? 0.0f : MainTimerTime() + kLoginButtonDelay;
    InvokeRoot("SetLoginButtonEnabled", {enabled});
}

void LoginPanel_cl::LoginClick() { InvokeRoot("LoginClick"); }

ScaleformListenerResult_t* LoginPanel_cl::enterlogin(VOnExternalInterfaceCall* call) {
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (box && QuillmarchDialogBase_cl::GetModalDialog() == box) return nullptr;
    CGeneral& general = CGeneral::GetInstance();
    if (!IsOnlineClient(general)) return nullptr;

    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    if (!socket.IsConnected()) socket.Connect(general.m_szServerAddress, general.m_usServerPort);

    // The account ID: its UTF-8 text, cut at a character boundary to what the
    // configuration field holds.
    std::wstring id = UIArgText(call, 0, CGeneral::kAccountIdLength);
    std::string narrowId = TextConvert::WideToUtf8(id);
    while (narrowId.size() > CGeneral::kAccountIdLength) {
        id.pop_back();
        narrowId = TextConvert::WideToUtf8(id);
    }
    std::memcpy(general.m_szAccountID, narrowId.c_str(), narrowId.size() + 1);
    general.SaveGeneralIni();

    SetLoginButtonEnabled(false);

    char localAddress[16] = "0.0.0.0";
    socket.GetLocalAddress(localAddress, sizeof(localAddress));
    const std::string mac = GetMacAddressText(localAddress);
    const std::string password = TextConvert::WideToUtf8(UIArgText(call, 1, kPasswordReadUnits));
    socket.send_eSUB_CMD_LOGIN_REQ(narrowId.c_str(), password.c_str(), mac.c_str());
    return nullptr;
}

ScaleformListenerResult_t* LoginPanel_cl::onCheckLoginSaveID(VOnExternalInterfaceCall* call) {
    m_bSaveId = UIArgBool(call, 0);
    CGeneral::GetInstance().m_bSaveAuth = m_bSaveId;
    return nullptr;
}

ScaleformListenerResult_t* LoginPanel_cl::onClickCreditsBtn(VOnExternalInterfaceCall*) {
    UIManager::GetInstance().ShowCredit(true);
    return nullptr;
}

ScaleformListenerResult_t* LoginPanel_cl::onClickExitBtn(VOnExternalInterfaceCall*) {
    ShowExitQuestion("LoginPanel_cl::onClickExitBtn() -> g_spApp->Quit()");
    return nullptr;
}

ScaleformListenerResult_t* LoginPanel_cl::UISoundCall(VOnExternalInterfaceCall* call) {
    PlayMovieButtonSound(call);
    return nullptr;
}

ScaleformListenerResult_t* LoginPanel_cl::Ignore(VOnExternalInterfaceCall*) { return nullptr; }
