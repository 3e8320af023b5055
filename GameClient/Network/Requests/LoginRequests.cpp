// Requests of the login group (main 2).
#include "Network/Requests/DefineRequests.h"

#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/Records/ConnectionRecords.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"

#include "Network/Requests/LoginRequests.inc"

// The three texts go out as typed (the password too: the login server needs
// it), converted to wide text; each must fit the 46-unit buffer of the login
// record with its terminator. A longer text refuses the whole login: it is
// never cut. No text is logged.
void CQMSocket::send_eSUB_CMD_LOGIN_REQ(const char* accountId, const char* password, const char* adapterText) {
    STLoginRequest request;
    const struct {
        const char* text;
        std::wstring* field;
        const char* what;
    } texts[] = {{accountId, &request.accountId, "account ID"},
                 {password, &request.password, "password"},
                 {adapterText, &request.adapterText, "adapter text"}};
    for (const auto& t : texts) {
        *t.field = TextConvert::Utf8ToWide(t.text ? t.text : "");
        if (TextConvert::Utf16Length(*t.field) > STLoginRequest::kMaxTextUnits) {
            CDebugLog::ShowLog(1, "send_eSUB_CMD_LOGIN_REQ>> the %s is longer than %zu characters; the login is not sent",
                               t.what, STLoginRequest::kMaxTextUnits);
            return;
        }
    }
    SendRecord(eSUB_CMD_LOGIN_REQ, request, MakeRequestLog(2, "send_eSUB_CMD_LOGIN_REQ"));
}

void CQMSocket::send_eSUB_CMD_SERVER_LIST_REQ() {
    SendRecord(eSUB_CMD_SERVER_LIST_REQ, STServerListRequest{GetAccountNumber()},
               MakeRequestLog(2, "send_eSUB_CMD_SERVER_LIST_REQ"));
    std::lock_guard<std::mutex> lock(m_SessionLock);
    m_iServerListFlag = 1;
}

void CQMSocket::send_eSUB_CMD_SERVER_CONNECT_REQ(std::int32_t server) {
    SetServerNumber(static_cast<std::int16_t>(server));
    SendRecord(eSUB_CMD_SERVER_CONNECT_REQ, STValueBody<std::uint16_t>{static_cast<std::uint16_t>(server)},
               MakeRequestLog(2, "send_eSUB_CMD_SERVER_CONNECT_REQ"));
}

void CQMSocket::send_eSUB_CMD_ENTER_SERVER_REQ(std::uint32_t account, std::int16_t server) {
    STEnterServerRequest request;
    request.accountNumber = account;
    request.serverNumber = server;
    GetLoginSession(request.loginSession[0], request.loginSession[1]);
    request.entryFlag = GetEntryFlag() != 0 ? 1 : 0;
    SendRecord(eSUB_CMD_ENTER_SERVER_REQ, request,
               MakeRequestLog(2, "send_eSUB_CMD_ENTER_SERVER_REQ - [%d]", request.entryFlag));
}

// An empty text would leave the server a body it cannot read: such a login is
// not sent.
void CQMSocket::send_eSUB_CMD_LOGIN_FOR_WM(const STLoginForWmInfo& info) {
    if (info.accountText.empty() || info.tokenText.empty() || info.adapterText.empty()) {
        CDebugLog::ShowLog(1, "send_eSUB_CMD_LOGIN_FOR_WM>> an empty account, token or adapter text; not sent");
        return;
    }
    SendRecord(eSUB_CMD_LOGIN_FOR_WM, info, MakeRequestLog(1, "send_eSUB_CMD_LOGIN_FOR_WM"));
}
