#include "UI/OutGame/ServerSelectPanel_cl.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Engine/VisionApp.h"
#include "Engine/Vision.h"
#include "GamePlugin/SystemOption.h"
#include "Manager/CWMAuthManager.h"
#include "Network/CPacketParser.h"
#include "Network/Records/WorldEntryRecords.h"
#include "Sound/VFmodManager.h"
#include "System/General.h"
#include "UI/OutGame/CharacterSelectPanel_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/OutGame/LoginPanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/UIRegistry.h"

QM_REGISTER_UI_CLASS(ServerSelectPanel_cl);

namespace {

constexpr ServerSelectPanel_cl::StateRow kStateTable[] = {
    {0, 0, 5320, L"<font color='#FF0000'>"},   {1, 25, 5324, L"<font color='#FFFFFF'>"},
    {2, 50, 5323, L"<font color='#00FF00'>"},  {3, 75, 5322, L"<font color='#FF8000'>"},
    {4, 100, 5321, L"<font color='#FF0000'>"},
};

// The nine texts of "SetText", in argument order.
constexpr std::uint32_t kServerSelectTextIds[] = {5300, 5301, 5302, 5303, 5304, 5100, 5101, 5102, 49791};
constexpr int kClosedState = 0;

std::uint16_t ServerId(const ServerSelectPanel_cl::ServerInfo& server) {
    return static_cast<std::uint16_t>(server.server.serverId);
}

// A dotted address as one number: its parts, read as numbers, weighted
// 2^24, 2^16, 2^8 and 1 from the first on.
std::uint32_t DottedAddressNumber(const char* address) {
    std::uint32_t number = 0;
    const char* p = address;
    for (int part = 0; part < 4 && p && *p; ++part) {
        char* end = nullptr;
        const unsigned long value = std::strtoul(p, &end, 10);
        number += static_cast<std::uint32_t>(value) << (8 * (3 - part));
        p = end && *end == '.' ? end + 1 : nullptr;
    }
    return number;
}

}  // namespace

std::span<const ServerSelectPanel_cl::StateRow> ServerSelectPanel_cl::GetStateTable() { return kStateTable; }

const ServerSelectPanel_cl::StateRow* ServerSelectPanel_cl::FindStateRow(std::uint32_t state) {
    for (const StateRow& row : kStateTable)
        if (row.state == state) return &row;
    return nullptr;
}

int ServerSelectPanel_cl::GetEffectiveLoad(const ServerInfo& server) {
    if (server.server.loadLevel == kClosedState) return kClosedServerLoad;
    const StateRow* row = FindStateRow(server.server.loadLevel);
    return row ? row->gauge : 0;
}

ServerSelectPanel_cl::ServerSelectPanel_cl(const char* movieFileName) : QuillmarchPanelBase_cl(movieFileName) {}

ServerSelectPanel_cl::~ServerSelectPanel_cl() = default;

std::span<const UICallbackEntry> ServerSelectPanel_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadServerSelectScene"),
        UILoadCallback("onLoadUISound", "UISound"),
        UICallback<&ServerSelectPanel_cl::Ignore>("onClickIntroBtn", "*"),
        UICallback<&ServerSelectPanel_cl::onClickCreditsBtn>("onClickCreditsBtn", "*"),
        UICallback<&ServerSelectPanel_cl::onClickExitBtn>("onClickExitBtn", "*"),
        UICallback<&ServerSelectPanel_cl::onClickServerSelectBtn>("onClickServerSelectBtn", "n"),
        UICallback<&ServerSelectPanel_cl::UISoundCall>("UISoundCall", "sn"),
        UICallback<&ServerSelectPanel_cl::Ignore>("ServerSelectScenePadPosition", "*"),
        UICallback<&ServerSelectPanel_cl::onClickMobileAuthBtn>("onClickMobileAuthBtn", "*"),
    };
    return kTable;
}

void ServerSelectPanel_cl::Create() {
    QuillmarchPanelBase_cl::Create();
    SetRootValueName(kValueName);
    ClearServerInfo();
}

void ServerSelectPanel_cl::Destroy() {
    QuillmarchPanelBase_cl::Destroy();
    ClearServerInfo();
}

void ServerSelectPanel_cl::Show() {
    QuillmarchPanelBase_cl::Show();
    if (IVisApp_cl* app = Vision::GetApplication())
        if (IVisPhysicsModule_cl* physics = app->GetPhysicsModule()) physics->SetPaused(true);
    m_bConnectRequested = false;
    m_bMobileAuthPending = false;
    std::wstring texts[std::size(kServerSelectTextIds)];
    for (std::size_t i = 0; i < std::size(kServerSelectTextIds); ++i) texts[i] = GetUITextW(kServerSelectTextIds[i]);
    InvokeRoot("SetText", {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7], texts[8]});
    RefreshMobileAuthButton();
    RefreshServerList();
    SystemOption& options = SystemOption::GetInstance();
    options.SetAntiAliasing(options.GetAntiAliasing());
}

void ServerSelectPanel_cl::Hide() {
    QuillmarchPanelBase_cl::Hide();
    ClearServerInfo();
}

void ServerSelectPanel_cl::UpdatePanel() {
    if (!m_bReportSoundError) return;
    m_bReportSoundError = false;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    const std::wstring text =
        L"\nERROR=" + UIManager::MultiByteToWString(VFmodManager::GlobalManager().GetLastErrorString());
    box->ShowMessageBox(kSoundErrorMessageId, kSoundErrorMessageId, {}, text.c_str());
}

// --- The list -------------------------------------------------------------------------------------

void ServerSelectPanel_cl::ClearServerInfo() { m_Servers.clear(); }

void ServerSelectPanel_cl::AddServerInfo(const ServerInfo* server) {
    if (server) m_Servers.push_back(std::make_unique<ServerInfo>(*server));
}

const ServerSelectPanel_cl::ServerInfo* ServerSelectPanel_cl::FindServerInfo(int id) const {
    for (const auto& server : m_Servers)
        if (ServerId(*server) == id) return server.get();
    return nullptr;
}

int ServerSelectPanel_cl::CheckServerSelectable(int id) const {
    const ServerInfo* server = FindServerInfo(id);
    if (!server) return -1;
    return server->server.loadLevel == kClosedState ? -2 : id;
}

int ServerSelectPanel_cl::GetPreselectedServerId() const {
    int chosenId = 0;
    int chosenLoad = 0;
    bool counted = false;
    for (const auto& server : m_Servers) {
        const int load = GetEffectiveLoad(*server);
        if (chosenId == 0 || chosenLoad > load) {
            chosenId = ServerId(*server);
            chosenLoad = load;
        }
        if (server->flag != 0) counted = true;
    }
    const int remembered = CGeneral::GetInstance().m_iSelectServer;
    return remembered >= 0 && counted ? remembered : chosenId;
}

std::wstring ServerSelectPanel_cl::_MakeConnectionDiagnostic() {
    const CGeneral& general = CGeneral::GetInstance();
    const int missing = (CWMAuthManager::GetHID().empty() ? 1 : 0) + (CWMAuthManager::GetToken().empty() ? 2 : 0);
    const int connected = CPacketParser::GetInstance().GetSocket().IsConnected() ? 1 : 0;
    char text[96];
    std::snprintf(text, sizeof(text), "(%d:%d:%d:%02x:%x)", missing, connected, static_cast<int>(general.m_usServerPort),
                  2u, DottedAddressNumber(general.m_szServerAddress));
    return UIManager::MultiByteToWString(text);
}

void ServerSelectPanel_cl::RefreshServerList() {
    InvokeRoot("SeverListClear");
    std::uint32_t responseTextId = kEmptyListTextId;
    for (const auto& server : m_Servers) {
        const std::wstring name = UIManager::MultiByteToWString(server->server.serverName.c_str());
        const StateRow* row = FindStateRow(server->server.loadLevel);
        std::wstring stateText;
        if (row) {
            const std::wstring text = GetUITextW(row->textId);
            if (!text.empty()) stateText = row->colourTag + text + L"</font>";
        }
        responseTextId = 0;
        InvokeRoot("AddSeverList", {name, static_cast<double>(row ? row->gauge : 0), stateText,
                                    static_cast<double>(server->flag), static_cast<double>(ServerId(*server))});
    }
    InvokeRoot("SelectServer", {static_cast<double>(GetPreselectedServerId())});

    std::wstring response = responseTextId != 0 ? GetUITextW(responseTextId) : std::wstring();
    if (responseTextId == kEmptyListTextId) {
        response = response.size() > 3 ? response.substr(3) : std::wstring();
        response += _MakeConnectionDiagnostic();
    }
    InvokeRoot("SetServerResponseMessage", {response});
}

void ServerSelectPanel_cl::RefreshMobileAuthButton() {
    InvokeRoot("SetVisibleMobileAuthBtn", {CGeneral::GetInstance().m_bMobileAuthAccount});
}

void ServerSelectPanel_cl::SetServerSelectButtonEnabled(bool enabled) {
    InvokeRoot("SetServerSelectButtonEnabled", {enabled});
}

void ServerSelectPanel_cl::OpenMobileAuthBox(std::uint32_t low, std::uint32_t high) {
    m_bMobileAuthPending = false;
    InvokeRoot("SetVisibleMobileAuthBtn", {false});
    const auto code = static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
    char digits[32];
    std::snprintf(digits, sizeof(digits), "%" PRId64, code);
    InvokeRoot("OpenMobileAuthBox",
               {GetUITextW(kMobileAuthTextId), UIManager::MultiByteToWString(digits), GetUITextW(1)});
}

// --- Movie callbacks --------------------------------------------------------------------------------

ScaleformListenerResult_t* ServerSelectPanel_cl::onClickServerSelectBtn(VOnExternalInterfaceCall* call) {
    CGeneral& general = CGeneral::GetInstance();
    if (!IsOnlineClient(general)) return nullptr;
    const int id = UIArgInt(call, 0);
    const int selectable = CheckServerSelectable(id);
    if (selectable < 0) {
        const int message = selectable == -2 ? kClosedServerMessageId : kUnknownServerMessageId;
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) {
            box->ShowMessageBox(message, message, [](int button) {
                if (button != 0) return;
                if (ServerSelectPanel_cl* panel = FindUIPanel<ServerSelectPanel_cl>())
                    panel->SetServerSelectButtonEnabled(true);
            });
        }
        return nullptr;
    }
    if (m_bConnectRequested) return nullptr;
    if (CharacterSelectPanel_cl* characters = FindUIPanel<CharacterSelectPanel_cl>()) characters->SetServerId(id);
    general.m_iSelectServer = id;
    general.SaveGeneralIni();
    m_bConnectRequested = true;
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_SERVER_CONNECT_REQ(id);
    return nullptr;
}

ScaleformListenerResult_t* ServerSelectPanel_cl::onClickMobileAuthBtn(VOnExternalInterfaceCall*) {
    if (m_bMobileAuthPending) return nullptr;
    m_bMobileAuthPending = true;
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_MOBILE_AUTH();
    return nullptr;
}

ScaleformListenerResult_t* ServerSelectPanel_cl::onClickCreditsBtn(VOnExternalInterfaceCall*) {
    UIManager::GetInstance().ShowCredit(true);
    return nullptr;
}

ScaleformListenerResult_t* ServerSelectPanel_cl::onClickExitBtn(VOnExternalInterfaceCall*) {
    ShowExitQuestion("ServerSelectPanel_cl::onClickExitBtn() -> g_spApp->Quit()");
    return nullptr;
}

ScaleformListenerResult_t* ServerSelectPanel_cl::UISoundCall(VOnExternalInterfaceCall* call) {
    PlayMovieButtonSound(call);
    return nullptr;
}

ScaleformListenerResult_t* ServerSelectPanel_cl::Ignore(VOnExternalInterfaceCall*) { return nullptr; }
