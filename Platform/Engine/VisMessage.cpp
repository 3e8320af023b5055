#include "Engine/VisMessage.h"

#include <cstdarg>
#include <cstdio>
#include <deque>

namespace {
struct MessageState {
    std::deque<std::string> messages;
    std::deque<VisMessage_cl::PrintedText> printed;
};
MessageState& State() {
    static MessageState s;
    return s;
}

template <class T>
void Keep(std::deque<T>& journal, T entry) {
    if (journal.size() >= VisMessage_cl::kJournalSize) journal.pop_front();
    journal.push_back(std::move(entry));
}
}  // namespace

void VisMessage_cl::Add(const char* text) { Keep(State().messages, std::string(text ? text : "")); }

std::vector<std::string> VisMessage_cl::GetMessages() {
    return {State().messages.begin(), State().messages.end()};
}

void VisMessage_cl::Print(int priority, int x, int y, const char* format, ...) {
    char text[1024];
    text[0] = '\0';
    if (format) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof(text), format, args);
        va_end(args);
    }
    Keep(State().printed, PrintedText{priority, x, y, text});
}

std::vector<VisMessage_cl::PrintedText> VisMessage_cl::GetPrinted() {
    return {State().printed.begin(), State().printed.end()};
}

void VisMessage_cl::Clear() {
    State().messages.clear();
    State().printed.clear();
}
