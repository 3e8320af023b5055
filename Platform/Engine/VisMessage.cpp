#include "Engine/VisMessage.h"

#include <deque>

namespace {
std::vector<std::string>& Messages() {
    static std::vector<std::string> messages;
    return messages;
}
}  // namespace

void VisMessage_cl::Add(const char* text) { Messages().emplace_back(text ? text : ""); }
const std::vector<std::string>& VisMessage_cl::GetMessages() { return Messages(); }
void VisMessage_cl::Clear() { Messages().clear(); }

namespace {
struct PrintState {
    unsigned color = 0xFFFFFFFFu;
    std::deque<VisMessage_cl::Printed> printed;
};
PrintState& Printing() {
    static PrintState s;
    return s;
}
}  // namespace

void VisMessage_cl::SetTextColor(unsigned rgba) { Printing().color = rgba; }
unsigned VisMessage_cl::GetTextColor() { return Printing().color; }

void VisMessage_cl::Print(int, int x, int y, const char* text) {
    auto& p = Printing();
    if (p.printed.size() >= kPrintedKept) p.printed.pop_front();
    p.printed.push_back({x, y, p.color, text ? text : ""});
}

std::vector<VisMessage_cl::Printed> VisMessage_cl::GetPrinted() {
    return {Printing().printed.begin(), Printing().printed.end()};
}
void VisMessage_cl::ClearPrinted() { Printing().printed.clear(); }
