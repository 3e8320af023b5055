#include "Engine/VisMessage.h"

#include <deque>

namespace {
struct MessageState {
    std::deque<std::string> messages;
    unsigned color = 0xFFFFFFFFu;
    std::deque<VisMessage_cl::Printed> printed;
};
MessageState& TheMessageState() {
    static MessageState s;
    return s;
}

template <class T>
void Keep(std::deque<T>& journal, std::size_t limit, T entry) {
    if (journal.size() >= limit) journal.pop_front();
    journal.push_back(std::move(entry));
}
}  // namespace

void VisMessage_cl::Add(const char* text) {
    Keep(TheMessageState().messages, kMessagesKept, std::string(text ? text : ""));
}

std::vector<std::string> VisMessage_cl::GetMessages() {
    return {TheMessageState().messages.begin(), TheMessageState().messages.end()};
}

void VisMessage_cl::Clear() { TheMessageState().messages.clear(); }

void VisMessage_cl::SetTextColor(unsigned rgba) { TheMessageState().color = rgba; }
unsigned VisMessage_cl::GetTextColor() { return TheMessageState().color; }

void VisMessage_cl::Print(int layer, int x, int y, const char* text) {
    Keep(TheMessageState().printed, kPrintedKept, Printed{x, y, TheMessageState().color, text ? text : "", layer});
}

std::vector<VisMessage_cl::Printed> VisMessage_cl::GetPrinted() {
    return {TheMessageState().printed.begin(), TheMessageState().printed.end()};
}

void VisMessage_cl::ClearPrinted() { TheMessageState().printed.clear(); }
