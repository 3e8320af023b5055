#pragma once
// The record codec's counted lists and maps: counts and their limits, the
// list entries read and written one by one or as blocks. Part of the record
// codec; include Network/Records/RecordCodec.h, which describes it.
#include "Network/Records/RecordCodecElements.h"

namespace Wire {

// ---- counted lists and maps ---------------------------------------------------

template <class C>
concept CountType = std::is_integral_v<C> && !std::is_same_v<C, bool> && sizeof(C) <= 4;

template <CountType C>
inline constexpr unsigned long long kCountLimit = static_cast<unsigned long long>(std::numeric_limits<C>::max());

// The count of a list to write; false (refused, logged) when the list is
// longer than C can carry or than maxEntries.
template <CountType C>
bool WriteCount(XPacket& p, std::size_t n, unsigned long long maxEntries = kCountLimit<C>) {
    const unsigned long long limit = maxEntries < kCountLimit<C> ? maxEntries : kCountLimit<C>;
    if (n > limit) {
        RefuseCount(p, n, limit);
        p.Write<C>(C{0});
        return false;
    }
    p.Write<C>(static_cast<C>(n));
    return true;
}

// A list whose entries lie side by side in memory and whose room can be
// reserved in one step (std::vector, small vectors with inline room).
template <class L>
concept ContiguousList = requires(L& list, std::size_t n) {
    list.reserve(n);
    { list.data() } -> std::same_as<typename L::value_type*>;
};

// Entries whose memory is their wire image, in a contiguous list.
template <class L>
concept WireImageList = ContiguousList<L> && kWireImage<typename L::value_type>;

// Appends n wire-image entries from checked body bytes as one block: the list
// grows once and the bytes are copied over (the entry type has alignment 1,
// so the bytes can be taken as its array wherever they lie).
template <WireImageList L>
void AppendWireImages(L& list, const std::uint8_t* at, std::size_t n) {
    using E = typename L::value_type;
    const E* first = reinterpret_cast<const E*>(at);
    list.insert(list.end(), first, first + n);
}

template <class L>
void WriteEntries(XPacket& p, const L& list) {
    using E = typename L::value_type;
    if constexpr (WireImageList<L>) {
        const std::size_t bytes = list.size() * sizeof(E);
        if (bytes == 0 || !Access::Reserve(p, bytes)) return;
        std::memcpy(Access::BeginWrite(p).at, list.data(), bytes);
        Access::EndWrite(p, bytes);
    } else {
        for (const E& e : list) Elem<E>::Write(p, e);
    }
}

// Writes the count and the entries; a list longer than C can carry is refused.
template <CountType C, class L>
void WriteCounted(XPacket& p, const L& list, unsigned long long maxEntries = kCountLimit<C>) {
    if (WriteCount<C>(p, list.size(), maxEntries)) WriteEntries(p, list);
}

// The entries a count read from the wire stands for: zero or less is none.
template <CountType C>
std::size_t CountValue(C raw) {
    const long long n = static_cast<long long>(raw);
    return n <= 0 ? 0 : static_cast<std::size_t>(n);
}

// Whether n entries of at least entryMin bytes fit the bytes left; refused
// (logged, error set) when they do not.
inline bool CheckCount(XPacket& p, std::size_t n, std::size_t entryMin) {
    if (p.HasError()) return false;
    if (n == 0 || n <= p.GetRemaining() / entryMin) return true;
    RefuseWireCount(p, static_cast<long long>(n), entryMin);
    return false;
}

// Reads a count; false when the entries that follow cannot be read (after an
// earlier error, or when they would not fit the bytes left).
template <CountType C>
bool ReadCount(XPacket& p, std::size_t entryMin, std::size_t& out) {
    out = 0;
    const C raw = p.Read<C>();
    if (p.HasError()) return false;
    const std::size_t n = CountValue<C>(raw);
    if (!CheckCount(p, n, entryMin)) return false;
    out = n;
    return true;
}

// The fixed-size entries of a checked run of body bytes as a range of values:
// each entry is decoded when it is taken.
template <class E>
struct WireEntries {
    using iterator_category = std::forward_iterator_tag;
    using value_type = E;
    using difference_type = std::ptrdiff_t;
    using pointer = const E*;
    using reference = E;
    const std::uint8_t* at = nullptr;

    E operator*() const {
        E entry;
        RawIn raw{at};
        Elem<E>::Read(raw, entry);
        return entry;
    }
    WireEntries& operator++() {
        at += Elem<E>::kMin;
        return *this;
    }
    WireEntries operator++(int) {
        WireEntries before = *this;
        at += Elem<E>::kMin;
        return before;
    }
    bool operator==(const WireEntries&) const = default;
};

// Appends n entries in wire order. Entries of a fixed size go into a
// contiguous list with one room check for the whole run and plain loads (none
// of them is appended unless all of them are there); others are read one by one.
template <class L>
void ReadEntries(XPacket& p, L& list, std::size_t n) {
    using E = typename L::value_type;
    if (n == 0) return;
    if constexpr (ContiguousList<L> && !std::is_same_v<E, bool> && Elem<E>::kFixed && (Elem<E>::kMin > 0)) {
        constexpr std::size_t kEntry = Elem<E>::kMin;
        if (n > p.GetRemaining() / kEntry) {
            Access::Check(p, p.GetRemaining() + 1);  // sets the overrun error
            return;
        }
        const std::size_t bytes = n * kEntry;
        if (!Access::Check(p, bytes)) return;
        // Appended as one range: one room test for all of them, and each entry
        // built in its place from its wire bytes (not stored with its initial
        // values first, nor tested for room one by one).
        const std::uint8_t* at = Access::BeginRead(p).at;
        if constexpr (WireImageList<L>) AppendWireImages(list, at, n);
        else list.insert(list.end(), WireEntries<E>{at}, WireEntries<E>{at + bytes});
        Access::EndRead(p, bytes);
    } else {
        if constexpr (requires { list.reserve(n); }) list.reserve(list.size() + n);
        for (std::size_t i = 0; i < n; ++i) {
            list.emplace_back();
            Elem<E>::Read(p, list.back());
            if (p.HasError()) return;
        }
    }
}

// Appends the entries in wire order; at most maxEntries of them are read.
template <CountType C, class L>
void ReadCounted(XPacket& p, L& list, std::size_t maxEntries = static_cast<std::size_t>(-1)) {
    using E = typename L::value_type;
    const C raw = p.Read<C>();
    if (p.HasError()) return;
    std::size_t n = CountValue<C>(raw);
    if (n > maxEntries) n = maxEntries;
    if (!CheckCount(p, n, Elem<E>::kMin)) return;
    ReadEntries(p, list, n);
}

// Lists whose entries can be read in one go: fixed-size entries into a
// contiguous list, or records that can be read so themselves.
template <class L>
constexpr bool IsFastList() {
    using E = typename L::value_type;
    if constexpr (std::is_same_v<E, bool> || Elem<E>::kMin == 0) return false;
    else if constexpr (Elem<E>::kFixed) return ContiguousList<L>;
    else if constexpr (Record<E>) return Elem<E>::IsFast() && requires(L& list) { list.emplace_back(); };
    else return false;
}
// Appends n entries in wire order from a SpanIn; false on a shortfall.
template <class L>
bool ReadEntriesFast(SpanIn& in, L& list, std::size_t n) {
    using E = typename L::value_type;
    if (n == 0) return true;
    if (n > in.Left() / Elem<E>::kMin) return false;
    if constexpr (Elem<E>::kFixed) {
        const std::size_t bytes = n * Elem<E>::kMin;
        if constexpr (WireImageList<L>) AppendWireImages(list, in.at, n);
        else list.insert(list.end(), WireEntries<E>{in.at}, WireEntries<E>{in.at + bytes});
        in.at += bytes;
        return true;
    } else if constexpr (std::is_trivially_copyable_v<E> && requires(L& l, const E& e) { l.insert(l.end(), n, e); l[n]; }) {
        // The new entries are copies of one blank entry, filled in one go
        // (the list grows once, and the fill is a tight loop of vector moves,
        // where building each entry anew clears and sets it member by
        // member), then each is read in place. The blank is one object in
        // memory (a temporary is rebuilt on the stack for every copy, with
        // small stores that the copy's wide loads then wait for). On a
        // shortfall the work record (see ReadRecord) is dropped with the
        // entries.
        static const E blank{};
        const std::size_t first = list.size();
        list.insert(list.end(), n, blank);
        // The position is read and advanced in a copy of its own: the
        // caller's may lie anywhere, so each byte stored into an entry
        // would make the compiler store and load it again.
        SpanIn at = in;
        bool read = true;
        // When the bytes left hold n entries of the largest size, the
        // entries are read without a room test each (one test for all).
        bool unchecked = false;
        if constexpr (Elem<E>::MaxWire() != kUnbounded) unchecked = n <= at.Left() / Elem<E>::MaxWire();
        if (unchecked) {
            if constexpr (Elem<E>::MaxWire() != kUnbounded) {
                for (std::size_t i = first; read && i < first + n; ++i) read = Elem<E>::template ReadFast<false>(at, list[i]);
            }
        } else {
            for (std::size_t i = first; read && i < first + n; ++i) read = Elem<E>::ReadFast(at, list[i]);
        }
        in = at;
        return read;
    } else {
        if constexpr (requires { list.reserve(n); }) list.reserve(list.size() + n);
        for (std::size_t i = 0; i < n; ++i) {
            list.emplace_back();
            if (!Elem<E>::ReadFast(in, list.back())) return false;
        }
        return true;
    }
}

template <CountType C, class M>
void WriteMapped(XPacket& p, const M& map) {
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    if (!WriteCount<C>(p, map.size())) return;
    for (const auto& [key, value] : map) {
        Elem<K>::Write(p, key);
        Elem<V>::Write(p, value);
    }
}

template <CountType C, bool kLastWins, class M>
void ReadMapped(XPacket& p, M& map) {
    using K = typename M::key_type;
    using V = typename M::mapped_type;
    std::size_t n = 0;
    if (!ReadCount<C>(p, Elem<K>::kMin + Elem<V>::kMin, n)) return;
    for (std::size_t i = 0; i < n; ++i) {
        K key{};
        V value{};
        Elem<K>::Read(p, key);
        Elem<V>::Read(p, value);
        if (p.HasError()) return;
        if constexpr (kLastWins) {
            map.insert_or_assign(key, std::move(value));
        } else {
            map.try_emplace(key, std::move(value));
        }
    }
}

}  // namespace Wire
