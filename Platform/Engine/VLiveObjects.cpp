#include "Engine/VLiveObjects.h"

#include <unordered_map>

namespace {
struct LiveState {
    std::unordered_map<const void*, std::uint64_t> serials;
    std::uint64_t next = 0;
};
LiveState& State() {
    static LiveState s;
    return s;
}
}  // namespace

void VLiveObjects::Add(const void* address) {
    if (address) State().serials[address] = ++State().next;
}

void VLiveObjects::Remove(const void* address) { State().serials.erase(address); }

std::uint64_t VLiveObjects::Token(const void* address) {
    const auto& serials = State().serials;
    auto it = serials.find(address);
    return it == serials.end() ? 0 : it->second;
}

std::size_t VLiveObjects::Count() { return State().serials.size(); }
