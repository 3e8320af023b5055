#pragma once
// The registry's index by object ID: for each ID the object GetMoverObject
// answers with, the kind of map that holds it, whether its entity has left
// the engine and whether it is a player still loading, all in one 16-byte
// slot, so that a lookup reads one slot of a
// small flat table and never the object itself.
//
// Open addressing: a power-of-two table at most half full, the ID's bits
// mixed into a slot number, linear probing, and deletion by shifting the slots
// behind back into place (no tombstones, so a lookup stops at the first empty
// slot).
#include <cstddef>
#include <cstdint>
#include <vector>

class CMoverEx;

class ObjectIdIndex {
public:
    struct Entry {
        CMoverEx* object = nullptr;
        std::uint32_t id = 0;
        std::uint8_t kind = 0;
        bool removed = false;  // the entity has left the engine
        bool used = false;
        bool loading = false;  // a player whose creation steps have not all run
    };

    // The entry of an ID, or null.
    const Entry* Find(std::uint32_t id) const {
        if (m_nCount == 0) return nullptr;
        for (std::size_t i = _Home(id);; i = (i + 1) & m_nMask) {
            const Entry& e = m_Slots[i];
            if (!e.used) return nullptr;
            if (e.id == id) return &e;
        }
    }
    Entry* Find(std::uint32_t id) { return const_cast<Entry*>(static_cast<const ObjectIdIndex*>(this)->Find(id)); }

    // Enters or replaces the entry of an ID.
    void Set(std::uint32_t id, CMoverEx* object, std::uint8_t kind, bool removed, bool loading = false) {
        if (Entry* e = Find(id)) {
            *e = {object, id, kind, removed, true, loading};
            return;
        }
        if ((m_nCount + 1) * 2 > m_Slots.size()) _Grow();
        std::size_t i = _Home(id);
        while (m_Slots[i].used) i = (i + 1) & m_nMask;
        m_Slots[i] = {object, id, kind, removed, true, loading};
        ++m_nCount;
    }

    // Removes the entry of an ID (nothing when there is none).
    void Erase(std::uint32_t id) {
        Entry* e = Find(id);
        if (!e) return;
        std::size_t hole = static_cast<std::size_t>(e - m_Slots.data());
        // Every entry behind the hole up to the next empty slot moves into it
        // when the hole lies on the way from its home slot to where it is.
        for (std::size_t i = (hole + 1) & m_nMask; m_Slots[i].used; i = (i + 1) & m_nMask) {
            const std::size_t home = _Home(m_Slots[i].id);
            if (((i - home) & m_nMask) >= ((i - hole) & m_nMask)) {
                m_Slots[hole] = m_Slots[i];
                hole = i;
            }
        }
        m_Slots[hole] = Entry{};
        --m_nCount;
    }

    // Flags every entry of the object as left the engine; true when one was.
    // The object's own ID is tried first, the whole table only when it is
    // not there (an object registered under another ID).
    bool MarkRemoved(const CMoverEx* object, std::uint32_t ownId) {
        if (Entry* e = Find(ownId); e && e->object == object) {
            e->removed = true;
            return true;
        }
        bool found = false;
        for (Entry& e : m_Slots)
            if (e.used && e.object == object) e.removed = found = true;
        return found;
    }

    // Sets the loading flag of every entry of the object, the way
    // MarkRemoved finds them.
    void MarkLoading(const CMoverEx* object, std::uint32_t ownId, bool loading) {
        if (Entry* e = Find(ownId); e && e->object == object) {
            e->loading = loading;
            return;
        }
        for (Entry& e : m_Slots)
            if (e.used && e.object == object) e.loading = loading;
    }

    std::size_t Size() const { return m_nCount; }
    void Clear() {
        m_Slots.clear();
        m_nMask = 0;
        m_nCount = 0;
    }

private:
    static constexpr std::size_t kFirstSize = 64;

    // The ID's bits mixed (the 32-bit finaliser of MurmurHash3), so that
    // neither counted IDs nor IDs that are themselves multiples of a
    // constant fall into runs of neighbouring slots.
    std::size_t _Home(std::uint32_t id) const {
        std::uint32_t h = id;
        h ^= h >> 16;
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
        h *= 0xC2B2AE35u;
        h ^= h >> 16;
        return static_cast<std::size_t>(h) & m_nMask;
    }
    void _Grow() {
        std::vector<Entry> old;
        old.swap(m_Slots);
        const std::size_t size = old.empty() ? kFirstSize : old.size() * 2;
        m_Slots.assign(size, Entry{});
        m_nMask = size - 1;
        m_nCount = 0;
        for (const Entry& e : old)
            if (e.used) {
                std::size_t i = _Home(e.id);
                while (m_Slots[i].used) i = (i + 1) & m_nMask;
                m_Slots[i] = e;
                ++m_nCount;
            }
    }

    std::vector<Entry> m_Slots;
    std::size_t m_nMask = 0;
    std::size_t m_nCount = 0;
};
