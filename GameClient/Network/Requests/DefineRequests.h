// Included once per group source, and again by each group source of a unity
// unit: the macros are set afresh every time (a header between two group
// sources may have taken them back).
// The row macros of RequestList.inc as member definitions. A group's .cpp:
//   #include "Network/Requests/DefineRequests.h"
//   #include "Network/Records/...Records.h"   // the bodies its rows build
//   #include "Network/Requests/<Group>Requests.inc"
//   ... the QM_REQUEST_BY_HAND builders ...
#include "Network/Requests/SendRecord.h"

// The row macros as definitions (see RequestList.inc).
#undef QM_REQUEST_LOG_LINE
#define QM_REQUEST_LOG_LINE(level, ...) CQMSocket::MakeRequestLog(level, __VA_ARGS__)
#undef QM_REQUEST
#define QM_REQUEST(member, command, params, body, coolDown, log) \
    bool CQMSocket::member params { return SendRecord(command, body, QM_REQUEST_LOG_LINE log, coolDown); }
#undef QM_REQUEST_BY_HAND
#define QM_REQUEST_BY_HAND(result, member, command, params)
#undef QM_REQUEST_TYPE
#define QM_REQUEST_TYPE(declaration)
#undef QM_NO_LOG
#define QM_NO_LOG (CQMSocket::RequestLog::kNoLine, "%s", "")
