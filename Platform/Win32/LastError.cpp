/*
 * Keeps the last error per thread, starting at 0.
 */
#include "Win32/WinTypes.h"

namespace {
thread_local DWORD t_lastError = 0;
}

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD error) { t_lastError = error; }
