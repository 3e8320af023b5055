#include "Engine/VisError.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {
struct ErrorState {
    int reportStatus = 1;
    std::vector<VisError_cl::Message> journal;
};
ErrorState& State() {
    static ErrorState s;
    return s;
}
__attribute__((format(printf, 1, 0))) std::string Format(const char* format, va_list args) {
    if (!format) return std::string();
    char buf[2048];
    int n = std::vsnprintf(buf, sizeof(buf), format, args);
    return n < 0 ? std::string() : std::string(buf);
}
}  // namespace

void VisError_cl::Warning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    State().journal.push_back({Message::Warning, text});
    CDebugLog::ShowLog(3, "Engine warning>> %s", text.c_str());
}

void VisError_cl::SystemMessage(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    State().journal.push_back({Message::System, text});
    CDebugLog::ShowLog(1, "Engine>> %s", text.c_str());
}

void VisError_cl::FatalError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    CDebugLog::ShowLog(4, "Engine fatal error>> %s", text.c_str());
    std::fflush(nullptr);
    std::_Exit(255);
}

void VisError_cl::SetReportStatus(int status) { State().reportStatus = status; }
int VisError_cl::GetReportStatus() { return State().reportStatus; }
const std::vector<VisError_cl::Message>& VisError_cl::Journal() { return State().journal; }
void VisError_cl::ClearJournal() { State().journal.clear(); }
