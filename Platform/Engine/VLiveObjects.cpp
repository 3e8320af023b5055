#include "Engine/VLiveObjects.h"

#include <cstdint>
#include <vector>

namespace {
// The live addresses with their serials: an open-addressing table (a power
// of two at most half full, linear probing, deletion by shifting back the
// entries behind), so adding and removing an object allocate nothing once
// the table has grown. An empty slot has no address.
struct LiveState {
    // 16 bytes: the kind rides in the top byte of the serial word (serials
    // count additions and stay far below 2^56), so four entries share a
    // cache line and a table of thousands of objects stays small.
    struct Entry {
        const void* address = nullptr;
        std::uint64_t word = 0;  // kind << kKindShift | serial
        std::uint64_t Serial() const { return word & kSerialMask; }
        VLiveObjects::Kind GetKind() const { return static_cast<VLiveObjects::Kind>(word >> kKindShift); }
    };
    static constexpr int kKindShift = 56;
    static constexpr std::uint64_t kSerialMask = (std::uint64_t{1} << kKindShift) - 1;
    static Entry Make(const void* address, std::uint64_t serial, VLiveObjects::Kind kind) {
        return {address, (static_cast<std::uint64_t>(kind) << kKindShift) | (serial & kSerialMask)};
    }
    std::vector<Entry> slots;
    std::size_t mask = 0;
    std::size_t count = 0;
    // Additions of an open batch, not in the table yet; any question or
    // removal puts them in first.
    std::vector<Entry> pending;
    int batchDepth = 0;
    std::uint64_t next = 0;
    std::uint64_t generation = 1;

    std::size_t Home(const void* address) const {
        auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address));
        bits ^= bits >> 33;
        bits *= 0xFF51AFD7ED558CCDull;
        bits ^= bits >> 33;
        return static_cast<std::size_t>(bits) & mask;
    }
    Entry* Find(const void* address) {
        if (count == 0) return nullptr;
        for (std::size_t i = Home(address);; i = (i + 1) & mask) {
            if (!slots[i].address) return nullptr;
            if (slots[i].address == address) return &slots[i];
        }
    }
    void Put(const Entry& entry) {
        std::size_t i = Home(entry.address);
        while (slots[i].address) i = (i + 1) & mask;
        slots[i] = entry;
        ++count;
    }
    void Grow() {
        std::vector<Entry> old;
        old.swap(slots);
        const std::size_t size = old.empty() ? 1024 : old.size() * 2;
        slots.assign(size, Entry{});
        mask = size - 1;
        count = 0;
        for (const Entry& entry : old)
            if (entry.address) Put(entry);
    }
    // One probe: the address's entry is renewed, or the first empty slot
    // on its way takes it.
    void Set(const void* address, std::uint64_t serial, VLiveObjects::Kind kind) {
        if ((count + 1) * 2 > slots.size()) Grow();
        for (std::size_t i = Home(address);; i = (i + 1) & mask) {
            if (slots[i].address == address) {
                slots[i] = Make(address, serial, kind);
                return;
            }
            if (!slots[i].address) {
                slots[i] = Make(address, serial, kind);
                ++count;
                return;
            }
        }
    }
    // Puts the pending additions in the table: it grows once for all of
    // them, and the slots a few additions on are loaded meanwhile.
    void PutPending() {
        while ((count + pending.size()) * 2 > slots.size()) Grow();
        constexpr std::size_t kAhead = 8;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            if (i + kAhead < pending.size()) __builtin_prefetch(&slots[Home(pending[i + kAhead].address)]);
            const Entry& entry = pending[i];
            Set(entry.address, entry.Serial(), entry.GetKind());
        }
        pending.clear();
    }
    bool Erase(const void* address) {
        Entry* found = Find(address);
        if (!found) return false;
        std::size_t hole = static_cast<std::size_t>(found - slots.data());
        for (std::size_t i = (hole + 1) & mask; slots[i].address; i = (i + 1) & mask) {
            const std::size_t home = Home(slots[i].address);
            if (((i - home) & mask) >= ((i - hole) & mask)) {
                slots[hole] = slots[i];
                hole = i;
            }
        }
        slots[hole] = Entry{};
        --count;
        return true;
    }
};
// Never destroyed: objects that end at exit, after every other static, still
// remove themselves.
LiveState& TheLiveState() {
    static LiveState* s = new LiveState;
    return *s;
}

// The table as it answers questions: with the pending additions put in.
LiveState& TheSettledState() {
    LiveState& state = TheLiveState();
    if (!state.pending.empty()) state.PutPending();
    return state;
}
}  // namespace

void VLiveObjects::Add(const void* address, Kind kind) {
    if (!address) return;
    LiveState& state = TheLiveState();
    ++state.generation;
    if (state.batchDepth > 0) {
        state.pending.push_back(LiveState::Make(address, ++state.next, kind));
        return;
    }
    state.Set(address, ++state.next, kind);
}

void VLiveObjects::Remove(const void* address) {
    if (!address) return;
    LiveState& state = TheSettledState();
    if (state.Erase(address)) ++state.generation;
}

std::uint64_t VLiveObjects::Token(const void* address, Kind kind) {
    const LiveState::Entry* entry = address ? TheSettledState().Find(address) : nullptr;
    return !entry || entry->GetKind() != kind ? 0 : entry->Serial();
}

void VLiveObjects::Prefetch(const void* address) {
    const LiveState& state = TheSettledState();
    if (address && !state.slots.empty()) __builtin_prefetch(&state.slots[state.Home(address)]);
}

std::size_t VLiveObjects::Count() { return TheSettledState().count; }

std::uint64_t VLiveObjects::Generation() { return TheLiveState().generation; }

VLiveObjects::AddBatch::AddBatch() { ++TheLiveState().batchDepth; }

VLiveObjects::AddBatch::~AddBatch() {
    LiveState& state = TheLiveState();
    if (--state.batchDepth == 0 && !state.pending.empty()) state.PutPending();
}
