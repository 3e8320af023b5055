#include "Engine/VisMessage.h"

namespace {
std::vector<std::string>& Messages() {
    static std::vector<std::string> messages;
    return messages;
}
}  // namespace

void VisMessage_cl::Add(const char* text) { Messages().emplace_back(text ? text : ""); }
const std::vector<std::string>& VisMessage_cl::GetMessages() { return Messages(); }
void VisMessage_cl::Clear() { Messages().clear(); }
