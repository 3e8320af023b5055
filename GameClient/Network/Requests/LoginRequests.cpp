// Requests of the login group (main 2).
#include "Network/Requests/DefineRequests.h"

#include "Network/Records/ConnectionRecords.h"
#include "Network/Records/OptionRecords.h"

#include "Network/Requests/LoginRequests.inc"

void CQMSocket::send_eSUB_CMD_SERVER_LIST_REQ() {
    SendRecord(eSUB_CMD_SERVER_LIST_REQ, STServerListRequest{GetAccountNumber()},
               MakeRequestLog(2, "send_eSUB_CMD_SERVER_LIST_REQ"));
    std::lock_guard<std::mutex> lock(m_SessionLock);
    m_iServerListFlag = 1;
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
