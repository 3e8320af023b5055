#pragma once
// The engine's warning, system-message and fatal-error channels. Every
// message is logged and kept in a journal.
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"  // QM_PRINTF_FORMAT

class VisError_cl {
public:
    static void Warning(const char* format, ...) QM_PRINTF_FORMAT(1, 2);
    static void SystemMessage(const char* format, ...) QM_PRINTF_FORMAT(1, 2);
    // Logs the message and ends the process with exit code -1 (1 is not a
    // valid Windows-style failure here; -1 matches the client's own exits).
    [[noreturn]] static void FatalError(const char* format, ...) QM_PRINTF_FORMAT(1, 2);
    static void SetReportStatus(int status);
    static int GetReportStatus();

    struct Message {
        enum Kind { Warning, System } kind;
        std::string text;
    };
    static const std::vector<Message>& Journal();
    static void ClearJournal();
};
