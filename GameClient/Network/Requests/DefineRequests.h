#pragma once
// The row macros of RequestList.inc as member definitions. A group's .cpp:
//   #include "Network/Requests/DefineRequests.h"
//   #include "Network/Records/...Records.h"   // the bodies its rows build
//   #include "Network/Requests/<Group>Requests.inc"
//   ... the QM_REQUEST_BY_HAND builders ...
#include "Network/Requests/SendRecord.h"

// The row macros as definitions (see RequestList.inc).
#define QM_REQUEST_LOG_LINE(level, ...) CQMSocket::MakeRequestLog(level, __VA_ARGS__)
#define QM_REQUEST(member, command, params, body, coolDown, log) \
    bool CQMSocket::member params { return SendRecord(command, body, QM_REQUEST_LOG_LINE log, coolDown); }
#define QM_REQUEST_BY_HAND(result, member, command, params)
#define QM_REQUEST_TYPE(declaration)
#define QM_NO_LOG (CQMSocket::RequestLog::kNoLine, "%s", "")
