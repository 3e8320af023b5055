/*
 * Formats printf-style messages, logs them and keeps the warnings and system messages in a fixed
 * ring. Both of these go through RecordVisErrorMessage, which asks TakeVisErrorEntry under the
 * lock whether the text is due, stores it, and logs it after unlocking. FatalError goes straight
 * to the log and ends the process. One mutex guards the ring, the repeat slots and the report
 * status.
 */
#include "Engine/VisError.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "Win32/Time.h"

namespace {

// The last entry of one text: when it was journalled and how often the text
// came since without an entry.
struct RepeatSlot {
    VisError_cl::Message::Kind kind = VisError_cl::Message::Warning;
    std::string text;
    std::uint64_t lastMs = 0;
    std::uint64_t lastUse = 0;
    std::uint32_t pending = 0;
    bool used = false;
};

struct ErrorState {
    std::mutex mutex;
    int reportStatus = 1;
    std::array<VisError_cl::Message, VisError_cl::kJournalSize> journal;
    std::size_t journalNext = 0;
    std::size_t journalCount = 0;
    std::array<RepeatSlot, VisError_cl::kRepeatSlots> repeats;
    std::uint64_t useCounter = 0;
};
// Built on first use, so a message raised while other static objects are being constructed finds
// it ready.
ErrorState& VisErrorState() {
    static ErrorState s;
    return s;
}
__attribute__((format(printf, 1, 0))) std::string FormatVisErrorText(const char* format, va_list args) {
    if (!format) return std::string();
    // Longer text is cut to 2047 characters, and repeats are recognised by the cut text.
    char buf[2048];
    int n = std::vsnprintf(buf, sizeof(buf), format, args);
    return n < 0 ? std::string() : std::string(buf);
}

// Caller holds the lock. Whether the text gets an entry now; `repeats` is
// then how often it came since its previous one.
bool TakeVisErrorEntry(ErrorState& s, VisError_cl::Message::Kind kind, const std::string& text,
                       std::uint32_t& repeats) {
    // Read while the lock is held: a time taken before waiting for it could be older than another
    // thread's lastMs, and the unsigned difference below would wrap.
    const std::uint64_t now = GetTickCount64();
    ++s.useCounter;
    RepeatSlot* slot = nullptr;
    RepeatSlot* oldest = &s.repeats[0];
    for (RepeatSlot& r : s.repeats) {
        if (r.used && r.kind == kind && r.text == text) {
            slot = &r;
            break;
        }
        // A free slot wins over a used one; with none free, the slot least recently used is
        // replaced. Last uses of 7, 3 and 9 give up the 3.
        if (!r.used || (oldest->used && r.lastUse < oldest->lastUse)) oldest = &r;
    }
    if (slot) {
        slot->lastUse = s.useCounter;
        // Measured from the last entry, not the last arrival, so a steady stream still gets an
        // entry each interval. After an entry at 5000 ms, arrivals at 5400 and 5900 are counted,
        // and one at 6000 is entered with repeats 2.
        if (now - slot->lastMs < VisError_cl::kRepeatIntervalMs) {
            if (slot->pending < UINT32_MAX) ++slot->pending;
            return false;
        }
        repeats = slot->pending;
        slot->pending = 0;
        slot->lastMs = now;
        return true;
    }
    oldest->used = true;
    oldest->kind = kind;
    oldest->text = text;
    oldest->lastMs = now;
    oldest->lastUse = s.useCounter;
    oldest->pending = 0;
    repeats = 0;
    return true;
}

// Journals and logs the text unless it came less than a second before.
void RecordVisErrorMessage(VisError_cl::Message::Kind kind, int level, const char* prefix, std::string text) {
    ErrorState& s = VisErrorState();
    std::uint32_t repeats = 0;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!TakeVisErrorEntry(s, kind, text, repeats)) return;
        VisError_cl::Message& entry = s.journal[s.journalNext];
        entry.kind = kind;
        entry.text = text;
        entry.repeats = repeats;
        s.journalNext = (s.journalNext + 1) % s.journal.size();
        if (s.journalCount < s.journal.size()) ++s.journalCount;
    }
    // Logged outside the lock, so a slow log does not hold up other threads.
    if (repeats > 0)
        CDebugLog::ShowLog(level, "%s>> %s (%u more since its last entry)", prefix, text.c_str(), repeats);
    else
        CDebugLog::ShowLog(level, "%s>> %s", prefix, text.c_str());
}

}  // namespace

void VisError_cl::Warning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = FormatVisErrorText(format, args);
    va_end(args);
    RecordVisErrorMessage(Message::Warning, 3, "Engine warning", std::move(text));
}

void VisError_cl::SystemMessage(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = FormatVisErrorText(format, args);
    va_end(args);
    RecordVisErrorMessage(Message::System, 1, "Engine", std::move(text));
}

void VisError_cl::FatalError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = FormatVisErrorText(format, args);
    va_end(args);
    CDebugLog::ShowLog(4, "Engine fatal error>> %s", text.c_str());
    CDebugLog::Flush();
    // _Exit runs no exit handlers and need not flush stdio buffers, so open output streams are
    // flushed here first.
    std::fflush(nullptr);
    std::_Exit(255);
}

void VisError_cl::SetReportStatus(int status) {
    std::lock_guard<std::mutex> lock(VisErrorState().mutex);
    VisErrorState().reportStatus = status;
}
int VisError_cl::GetReportStatus() {
    std::lock_guard<std::mutex> lock(VisErrorState().mutex);
    return VisErrorState().reportStatus;
}

std::vector<VisError_cl::Message> VisError_cl::Journal() {
    ErrorState& s = VisErrorState();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<Message> out;
    out.reserve(s.journalCount);
    // The ring size is added before subtracting so the unsigned value cannot drop below zero. With
    // journalNext 10, a count of 10 starts at 0 and a full ring of 256 starts at 10, its oldest
    // entry.
    const std::size_t first = (s.journalNext + s.journal.size() - s.journalCount) % s.journal.size();
    for (std::size_t i = 0; i < s.journalCount; ++i) out.push_back(s.journal[(first + i) % s.journal.size()]);
    return out;
}

void VisError_cl::ClearJournal() {
    ErrorState& s = VisErrorState();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (Message& m : s.journal) m = Message{};
    s.journalNext = 0;
    s.journalCount = 0;
    for (RepeatSlot& r : s.repeats) r = RepeatSlot{};
    s.useCounter = 0;
}
