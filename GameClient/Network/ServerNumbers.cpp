/*
 * Holds the log line for refused floats, which keeps CDebugLog.h out of the header with the
 * conversion templates.
 */
#include "Network/ServerNumbers.h"

#include "GamePlugin/CDebugLog.h"

void ServerNumbers::LogRefusedFloat(const char* handler, const char* what, double value) {
    // Null names are printed as empty text, since "%s" must not be given a null pointer.
    CDebugLog::ShowLog(1, "%s : %s %g is no whole number the client can hold; the message is refused",
                       handler ? handler : "", what ? what : "", value);
}
