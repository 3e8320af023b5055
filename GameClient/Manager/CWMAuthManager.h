#pragma once
// The publisher login: the hardware id and the login token the launcher
// passes on the command line ("HID:", "TOKEN:"; empty when not given), the
// publisher block of the login answer, and the publisher log-in request,
// sent once. The token is a credential: it is never logged or shown.
#include <string>

struct STWmAuthInfo;

class CWMAuthManager {
public:
    static CWMAuthManager& GetInstance();
    static std::string GetHID();
    static std::string GetToken();

    // The login answer's publisher block: its text, the server kind and the
    // site code (both -1 until an answer came).
    void SetLoginAnswer(const STWmAuthInfo& block);
    const std::string& GetLoginText() const { return m_strLoginText; }
    int GetServerKind() const { return m_nServerKind; }
    int GetSiteCode() const { return m_nSiteCode; }
    // Sends the publisher log-in once, and only with both the hardware id
    // and the token: the account text is the hardware id, then the token and
    // the connected adapter's address.
    void SendPublisherLogin();
    bool IsLoginSent() const { return m_bLoginSent; }
    // The address of the publisher's charge page: "https://<host>/charge/<site
    // code>", the host being the deployment's live charge host for server
    // kind 3 and its test charge host otherwise. out is emptied; it stays
    // empty while the server kind or the site code is unset or the host is
    // not configured.
    void BuildChargePageAddress(std::string* out) const;
    // Appends the site code in decimal, unless it is unset.
    void AppendSiteCode(std::wstring* inout) const;
    // Back to the state at start (tests).
    void Reset() { *this = CWMAuthManager(); }

private:
    std::string m_strLoginText;
    int m_nServerKind = -1;
    int m_nSiteCode = -1;
    bool m_bLoginSent = false;
};
