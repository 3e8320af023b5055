#pragma once
// The engine's warning, system-message and fatal-error channels. Every
// message is logged and kept in a journal, a ring of the last kJournalSize.
// A warning or system message whose text came less than a second before is
// counted instead: the same text is journalled and logged at most once a
// second, and its next entry says how often it came in between.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"  // QM_PRINTF_FORMAT

class VisError_cl {
public:
    static constexpr std::size_t kJournalSize = 256;
    // The shortest time between two entries of one text (milliseconds of
    // the system clock).
    static constexpr std::uint64_t kRepeatIntervalMs = 1000;
    // Texts whose last entry is remembered for the count; a text pushed out
    // by newer ones counts as new again.
    static constexpr std::size_t kRepeatSlots = 32;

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
        // How often the same text came since its previous entry without
        // being journalled or logged.
        std::uint32_t repeats = 0;
    };
    // The kept messages, oldest first.
    static std::vector<Message> Journal();
    // Empties the journal and forgets the repeat counts.
    static void ClearJournal();
};
