#include "Engine/VisMessage.h"

#include <deque>

namespace {
struct MessageState {
    std::deque<std::string> messages;
    unsigned color = 0xFFFFFFFFu;
    std::deque<VisMessage_cl::Printed> printed;
};
MessageState& State() {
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
    Keep(State().messages, kMessagesKept, std::string(text ? text : ""));
}

std::vector<std::string> VisMessage_cl::GetMessages() {
    return {State().messages.begin(), State().messages.end()};
}

void VisMessage_cl::Clear() { State().messages.clear(); }

void VisMessage_cl::SetTextColor(unsigned rgba) { State().color = rgba; }
unsigned VisMessage_cl::GetTextColor() { return State().color; }

void VisMessage_cl::Print(int layer, int x, int y, const char* text) {
    Keep(State().printed, kPrintedKept, Printed{x, y, State().color, text ? text : "", layer});
}

std::vector<VisMessage_cl::Printed> VisMessage_cl::GetPrinted() {
    return {State().printed.begin(), State().printed.end()};
}

void VisMessage_cl::ClearPrinted() { State().printed.clear(); }
