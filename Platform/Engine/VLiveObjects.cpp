#include "Engine/VLiveObjects.h"

#include <unordered_map>

namespace {
struct LiveState {
    struct Entry {
        std::uint64_t serial;
        VLiveObjects::Kind kind;
    };
    std::unordered_map<const void*, Entry> serials;
    std::uint64_t next = 0;
    std::uint64_t generation = 1;
};
LiveState& TheLiveState() {
    static LiveState s;
    return s;
}
}  // namespace

void VLiveObjects::Add(const void* address, Kind kind) {
    if (!address) return;
    TheLiveState().serials[address] = {++TheLiveState().next, kind};
    ++TheLiveState().generation;
}

void VLiveObjects::Remove(const void* address) {
    if (TheLiveState().serials.erase(address)) ++TheLiveState().generation;
}

std::uint64_t VLiveObjects::Token(const void* address, Kind kind) {
    const auto& serials = TheLiveState().serials;
    auto it = serials.find(address);
    return it == serials.end() || it->second.kind != kind ? 0 : it->second.serial;
}

std::size_t VLiveObjects::Count() { return TheLiveState().serials.size(); }

std::uint64_t VLiveObjects::Generation() { return TheLiveState().generation; }
