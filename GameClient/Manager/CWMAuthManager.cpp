/*
 * Keeps the publisher block of the login answer, sends one publisher log-in over the game socket
 * and builds charge page text from the stored values. BuildChargePageAddress and AppendSiteCode
 * add nothing until SetLoginAnswer has run. SendPublisherLogin does not use that block: it needs
 * the two global login strings.
 */
#include "Manager/CWMAuthManager.h"

#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/Records/LoginRecords.h"
#include "System/CommandLine.h"
#include "System/DeploymentSettings.h"
#include "System/General.h"
#include "Win32/Adapters.h"

namespace {

constexpr std::size_t kHidBytes = 20;
constexpr std::size_t kTokenBytes = 255;
constexpr int kLiveServerKind = 3;

}  // namespace

CWMAuthManager& CWMAuthManager::GetInstance() {
    static CWMAuthManager instance;
    return instance;
}

std::string CWMAuthManager::GetHID() { return g_strHardwareId; }

std::string CWMAuthManager::GetToken() { return g_strLoginToken; }

void CWMAuthManager::SetLoginAnswer(const STWmAuthInfo& block) {
    m_strLoginText = block.authText;
    m_nServerKind = block.authByte1;
    m_nSiteCode = block.authByte2;
}

void CWMAuthManager::SendPublisherLogin() {
    if (m_bLoginSent) return;
    const std::string hid = GetHID();
    const std::string token = GetToken();
    // Leaving before the flag is set lets a later call try again.
    if (hid.empty() || token.empty()) return;
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    // Sixteen bytes hold the longest dotted IPv4 text, 15 characters, and its terminator.
    char localAddress[16] = "0.0.0.0";
    socket.GetLocalAddress(localAddress, sizeof(localAddress));
    STLoginForWmInfo info;
    // substr shortens only what is over the limit: a 25-byte id is cut to 20, a 12-byte one stays
    // whole.
    info.accountText = hid.substr(0, kHidBytes);
    info.tokenText = token.substr(0, kTokenBytes);
    info.adapterText = Win32Adapters::MakeAdapterText(localAddress);
    socket.send_eSUB_CMD_LOGIN_FOR_WM(info);
    m_bLoginSent = true;
}

void CWMAuthManager::BuildChargePageAddress(std::string* out) const {
    if (!out) return;
    // Emptied before the checks, so an early return cannot leave an old address behind.
    out->clear();
    if (m_nServerKind == -1 || m_nSiteCode == -1) return;
    const DeploymentSettings& settings = CGeneral::GetInstance().GetDeploymentSettings();
    const std::string& host = m_nServerKind == kLiveServerKind ? settings.liveChargeHost : settings.testChargeHost;
    if (host.empty()) {
        CDebugLog::ShowLog(2, "BuildChargePageAddress>> no %s charge host is configured",
                           m_nServerKind == kLiveServerKind ? "live" : "test");
        return;
    }
    *out = "https://" + host + "/charge/" + std::to_string(m_nSiteCode);
}

void CWMAuthManager::AppendSiteCode(std::wstring* inout) const {
    if (!inout || m_nSiteCode == -1) return;
    *inout += std::to_wstring(m_nSiteCode);
}
