#pragma once
// The registry's index by object ID: for each ID the object GetMoverObject
// answers with, the kind of map that holds it, whether its entity has left
// the engine and whether it is a player still loading, so that a lookup
// reads one 8-byte slot of a small flat table (the ID beside a word of flags
// and the object's place in a dense list) and never the object itself.
//
// Open addressing: a power-of-two table at most half full, the ID's bits
// mixed into a slot number, linear probing, and deletion by shifting the slots
// behind back into place (no tombstones, so a lookup stops at the first empty
// slot).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class CMoverEx;

class ObjectIdIndex {
public:
    struct Entry {
        CMoverEx* object = nullptr;
        std::uint8_t kind = 0;
        bool removed = false;  // the entity has left the engine
        bool loading = false;  // a player whose creation steps have not all run
    };

    // The entry of an ID into out; false when there is none.
    bool Find(std::uint32_t id, Entry& out) const {
        const Slot* slot = _Find(id);
        if (!slot) return false;
        out.object = m_Objects[slot->word & kPlaceMask];
        out.kind = static_cast<std::uint8_t>(slot->word >> kKindShift);
        out.removed = (slot->word & kRemoved) != 0;
        out.loading = (slot->word & kLoading) != 0;
        return true;
    }

    // Enters or replaces the entry of an ID. Refuses (false) only past
    // kMaxObjects objects at once.
    bool Set(std::uint32_t id, CMoverEx* object, std::uint8_t kind, bool removed, bool loading = false) {
        const std::uint32_t flags = kUsed | (removed ? kRemoved : 0u) | (loading ? kLoading : 0u) |
                                    (static_cast<std::uint32_t>(kind) << kKindShift);
        if (Slot* slot = _Find(id)) {
            m_Objects[slot->word & kPlaceMask] = object;
            slot->word = flags | (slot->word & kPlaceMask);
            return true;
        }
        std::uint32_t place;
        if (!m_FreePlaces.empty()) {
            place = m_FreePlaces.back();
            m_FreePlaces.pop_back();
            m_Objects[place] = object;
        } else {
            if (m_Objects.size() >= kMaxObjects) return false;
            place = static_cast<std::uint32_t>(m_Objects.size());
            m_Objects.push_back(object);
        }
        // At most half full: most lookups end at their home slot, and the
        // table of a thousand objects (16 KiB) stays in the first-level cache.
        if ((m_nCount + 1) * 2 > m_Slots.size()) _Grow();
        std::size_t i = _Home(id);
        while (m_Slots[i].word & kUsed) i = (i + 1) & m_nMask;
        m_Slots[i] = {id, flags | place};
        ++m_nCount;
        return true;
    }

    // Removes the entry of an ID (nothing when there is none).
    void Erase(std::uint32_t id) {
        Slot* slot = _Find(id);
        if (!slot) return;
        const std::uint32_t place = slot->word & kPlaceMask;
        m_Objects[place] = nullptr;
        m_FreePlaces.push_back(place);
        std::size_t hole = static_cast<std::size_t>(slot - m_Slots.data());
        // Every entry behind the hole up to the next empty slot moves into it
        // when the hole lies on the way from its home slot to where it is.
        for (std::size_t i = (hole + 1) & m_nMask; m_Slots[i].word & kUsed; i = (i + 1) & m_nMask) {
            const std::size_t home = _Home(m_Slots[i].id);
            if (((i - home) & m_nMask) >= ((i - hole) & m_nMask)) {
                m_Slots[hole] = m_Slots[i];
                hole = i;
            }
        }
        m_Slots[hole] = Slot{};
        --m_nCount;
    }

    // Flags every entry of the object as left the engine; true when one was.
    // The object's own ID is tried first, the whole table only when it is
    // not there (an object registered under another ID).
    bool MarkRemoved(const CMoverEx* object, std::uint32_t ownId) { return _Mark(object, ownId, kRemoved, true); }

    // Sets the loading flag of every entry of the object, the way
    // MarkRemoved finds them.
    void MarkLoading(const CMoverEx* object, std::uint32_t ownId, bool loading) {
        (void)_Mark(object, ownId, kLoading, loading);
    }

    std::size_t Size() const { return m_nCount; }
    void Clear() {
        m_Slots.clear();
        m_Objects.clear();
        m_FreePlaces.clear();
        m_nMask = 0;
        m_nShift = 63;
        m_nCount = 0;
    }

    // The most objects the index holds at once (the place field's range).
    static constexpr std::size_t kMaxObjects = std::size_t{1} << 21;

private:
    struct Slot {
        std::uint32_t id = 0;
        std::uint32_t word = 0;  // the flags below, the kind and the place in m_Objects
    };
    static constexpr std::uint32_t kPlaceMask = (1u << 21) - 1;
    static constexpr int kKindShift = 21;  // 8 bits
    static constexpr std::uint32_t kLoading = 1u << 29;
    static constexpr std::uint32_t kRemoved = 1u << 30;
    static constexpr std::uint32_t kUsed = 1u << 31;
    static constexpr std::size_t kFirstSize = 64;

    const Slot* _Find(std::uint32_t id) const {
        if (m_nCount == 0) return nullptr;
        for (std::size_t i = _Home(id);; i = (i + 1) & m_nMask) {
            const Slot& s = m_Slots[i];
            if (!(s.word & kUsed)) return nullptr;
            if (s.id == id) return &s;
        }
    }
    Slot* _Find(std::uint32_t id) { return const_cast<Slot*>(static_cast<const ObjectIdIndex*>(this)->_Find(id)); }

    bool _Mark(const CMoverEx* object, std::uint32_t ownId, std::uint32_t flag, bool on) {
        const auto mark = [&](Slot& s) { s.word = on ? s.word | flag : s.word & ~flag; };
        if (Slot* s = _Find(ownId); s && m_Objects[s->word & kPlaceMask] == object) {
            mark(*s);
            return true;
        }
        bool found = false;
        for (Slot& s : m_Slots)
            if ((s.word & kUsed) && m_Objects[s.word & kPlaceMask] == object) {
                mark(s);
                found = true;
            }
        return found;
    }

    // The ID's bits mixed by one 64-bit multiply whose top bits pick the
    // slot (Fibonacci hashing), so that neither counted IDs nor IDs that are
    // themselves multiples of a constant fall into runs of neighbouring
    // slots. One multiply keeps the lookup short: it runs thousands of times
    // a frame.
    std::size_t _Home(std::uint32_t id) const {
        return static_cast<std::size_t>((std::uint64_t{id} * 0x9E3779B97F4A7C15ull) >> m_nShift);
    }
    void _Grow() {
        std::vector<Slot> old;
        old.swap(m_Slots);
        const std::size_t size = old.empty() ? kFirstSize : old.size() * 2;
        m_Slots.assign(size, Slot{});
        m_nMask = size - 1;
        m_nShift = 64 - std::countr_zero(size);
        for (const Slot& s : old)
            if (s.word & kUsed) {
                std::size_t i = _Home(s.id);
                while (m_Slots[i].word & kUsed) i = (i + 1) & m_nMask;
                m_Slots[i] = s;
            }
    }

    std::vector<Slot> m_Slots;
    std::vector<CMoverEx*> m_Objects;          // by place; null where free
    std::vector<std::uint32_t> m_FreePlaces;  // places to reuse
    std::size_t m_nMask = 0;
    int m_nShift = 63;  // 64 less the slot number's bits
    std::size_t m_nCount = 0;
};
