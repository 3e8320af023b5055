#pragma once
// Declarative packet records. A record is a plain struct plus one field list
// in wire order, declared once with QM_RECORD; one encoder and one decoder
// walk every list:
//
//   struct STBuffInfo { std::uint32_t buffId = 0; float remainingTime = 0.0f; ... };
//   QM_RECORD(STBuffInfo, Field(&R::buffId), Field(&R::remainingTime), ...);
//
// Building blocks (R names the record being declared):
//   Field(&R::m)           a number, a nested record, or an array of either
//   QM_FIELD(m)            as Field(&R::m), with the member's offset: a run of such
//                          fields that lies in memory as on the wire (numbers in wire
//                          order, no gap) is copied as one block; a layout states how
//                          many blocks it expects with static_assert(Elem<T>::kBlocks == n)
//   As<W>(&R::m)           a number carried on the wire as type W
//   WStr<N>(&R::s)         wide string of at most N UTF-16 units; the count 0 is the empty text
//   NStr<N>(&R::s)         narrow string of 1 to N bytes (into a std::string, or into a
//                          char array of N + 1 that it terminates and zero-fills)
//   List<C>(&R::v)         counted list: a count of wire type C, then the entries in order.
//                          A signed C carries 1 to its maximum entries (int8_t: the byte
//                          taken as signed, 1 to 127); zero or less means none. Decoding
//                          appends to the list.
//   ListUpTo<C, N>(&R::v)  as List, but at most N entries are read (a larger count leaves
//                          the rest unread) and at most N are written
//   SplitList<C>(&R::v, fields...)  the count, then the given fields (read whatever the
//                          count says), then the entries
//   Inner(&R::m, fields...)  the fields of member record m, in an order of their own
//   Pairs(&R::a, &R::b)    two arrays interleaved: a[0], b[0], a[1], b[1], ...
//   MapFirst<C>(&R::m)     counted (key, value) entries into a map; a repeated key keeps
//   MapLast<C>(&R::m)      the first entry / is replaced by the last one
//   Base<B>()              the fields of base record B at this place
//   Custom<MinBytes>(write, read)   a hand-written codec for an odd shape
//
// QM_WIRE_IMAGE(Type) after a record's QM_RECORD says that the struct is packed
// to its wire image (members in wire order, no padding, no bool; checked for
// size and alignment): lists of it are then read and written as byte blocks.
//
// Decoding is all or nothing: ReadRecord fills the caller's record only when
// the whole record was read without error; otherwise it logs, leaves the
// record as it was and returns false (the message is then dropped). Counts
// from the wire are checked against the bytes left (count x smallest entry)
// before anything is allocated. A record made of numbers, fixed-size parts
// and lists of such entries is first read in one go (each run of fixed-size
// fields with the count behind it tested once, list entries appended as one
// range); only when that falls short is it read again field by field, which
// sets the error and logs. An encoder refuses a list longer than its
// count can carry and a text longer than its field's limit (logged; the
// packet is then never sent).
#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Network/XPacket.h"

namespace Wire {

// The field descriptors of a layout: a light ordered pack (the standard tuple
// costs the compiler far more per record, and there are hundreds of records).
// FieldGet<I>(list) is descriptor I, FieldList::Apply(fn) calls fn(d0, d1, ...).
template <std::size_t I, class D>
struct FieldSlot {
    D field;
};
template <class Indexes, class... D>
struct FieldListBase;
template <std::size_t... I, class... D>
struct FieldListBase<std::index_sequence<I...>, D...> : FieldSlot<I, D>... {
    constexpr explicit FieldListBase(D... fields) : FieldSlot<I, D>{fields}... {}
    template <class Fn>
    constexpr void Apply(Fn&& fn) const {
        fn(static_cast<const FieldSlot<I, D>&>(*this).field...);
    }
};
template <class... D>
struct FieldList : FieldListBase<std::index_sequence_for<D...>, D...> {
    static constexpr std::size_t kSize = sizeof...(D);
    constexpr explicit FieldList(D... fields) : FieldListBase<std::index_sequence_for<D...>, D...>(fields...) {}
};
template <std::size_t I, class D>
constexpr const D& FieldGet(const FieldSlot<I, D>& slot) {
    return slot.field;
}
template <std::size_t I, class List>
using FieldType = std::remove_cvref_t<decltype(FieldGet<I>(std::declval<const List&>()))>;
template <class... D>
constexpr FieldList<D...> MakeFields(D... fields) {
    return FieldList<D...>(fields...);
}

template <class T>
struct RecordLayout;  // specialised by QM_RECORD

template <class T>
concept Record = requires { RecordLayout<T>::kFields; };

template <class T>
concept Number = std::is_arithmetic_v<T>;

// Plain positions inside a run of body bytes whose room was checked once: the
// fixed-size parts of a record are stored and loaded through these, so the
// compiler keeps the position in a register.
struct RawOut {
    std::uint8_t* at;
};
struct RawIn {
    const std::uint8_t* at;
};
// The body bytes left, for a record read in one go (see ReadRecord): the
// position and the end stay in registers, and a shortfall only fails the
// attempt (the record is then read again field by field, which gives the
// error, the cursor and the log line).
struct SpanIn {
    const std::uint8_t* at;
    const std::uint8_t* end;
    bool Has(std::size_t n) const { return static_cast<std::size_t>(end - at) >= n; }
    std::size_t Left() const { return static_cast<std::size_t>(end - at); }
};

struct Access {
    static bool Reserve(XPacket& p, std::size_t n) { return p.ReserveWrite(n); }
    static bool Check(XPacket& p, std::size_t n) { return p.CheckRead(n); }
    static RawOut BeginWrite(XPacket& p) { return {p.m_Inline + p.m_wCursor}; }
    static void EndWrite(XPacket& p, std::size_t n) { p.AdvanceWrite(n); }
    static RawIn BeginRead(const XPacket& p) { return {p.m_pBody + p.m_wCursor}; }
    static void EndRead(XPacket& p, std::size_t n) { p.m_wCursor = static_cast<std::uint16_t>(p.m_wCursor + n); }
    static SpanIn Rest(const XPacket& p) {
        const std::uint8_t* at = p.m_pBody + p.m_wCursor;
        return {at, p.m_wCursor < p.m_dwEnd ? p.m_pBody + p.m_dwEnd : at};
    }
};

// Out-of-line reports (logged once per event).
void RefuseCount(XPacket& p, std::size_t entries, unsigned long long limit);
// The text fields: false (logged, the packet unsendable) for a text over its limit.
void WriteWideText(XPacket& p, std::wstring_view text, std::size_t maxUnits);
void WriteNarrowText(XPacket& p, std::string_view text, std::size_t maxBytes);
void RefuseWireCount(XPacket& p, long long count, std::size_t entryBytes);
void LogDropped(const XPacket& p, const char* what);

// A member whose bytes in memory are its wire bytes (on a little-endian
// host): a number other than bool, or an array of such numbers.
template <class M>
constexpr bool IsWireBytes() {
    using B = std::remove_all_extents_t<M>;
    return std::is_arithmetic_v<B> && !std::is_same_v<B, bool>;
}

// ---- element codecs: numbers, arrays, records --------------------------------

template <class T>
struct Elem;

template <Number T>
struct Elem<T> {
    static constexpr std::size_t kMin = sizeof(T);
    static constexpr bool kFixed = true;
    template <class Out>
    static void Write(Out& o, const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            Elem<std::uint8_t>::Write(o, static_cast<std::uint8_t>(v ? 1 : 0));
        } else if constexpr (std::is_same_v<Out, RawOut>) {
            std::memcpy(o.at, &v, sizeof(T));
            o.at += sizeof(T);
        } else {
            o.template Write<T>(v);
        }
    }
    template <class In>
    static void Read(In& in, T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            std::uint8_t b = 0;
            Elem<std::uint8_t>::Read(in, b);
            v = b != 0;
        } else if constexpr (std::is_same_v<In, RawIn>) {
            std::memcpy(&v, in.at, sizeof(T));
            in.at += sizeof(T);
        } else {
            v = in.template Read<T>();
        }
    }
};

template <class T, std::size_t N>
struct Elem<T[N]> {
    static constexpr std::size_t kMin = N * Elem<T>::kMin;
    static constexpr bool kFixed = Elem<T>::kFixed;
    template <class Out>
    static void Write(Out& o, const T (&v)[N]) {
        for (const T& e : v) Elem<T>::Write(o, e);
    }
    template <class In>
    static void Read(In& in, T (&v)[N]) {
        for (T& e : v) Elem<T>::Read(in, e);
    }
};

template <class T, std::size_t N>
struct Elem<std::array<T, N>> {
    static constexpr std::size_t kMin = N * Elem<T>::kMin;
    static constexpr bool kFixed = Elem<T>::kFixed;
    template <class Out>
    static void Write(Out& o, const std::array<T, N>& v) {
        for (const T& e : v) Elem<T>::Write(o, e);
    }
    template <class In>
    static void Read(In& in, std::array<T, N>& v) {
        for (T& e : v) Elem<T>::Read(in, e);
    }
};

// Whether a field can be read in one go from a SpanIn: fixed-size fields,
// and the fields that say so (IsFast), such as lists of such entries. Asked
// only when a record is read (by then every layout it needs is declared).
template <class D>
constexpr bool IsFastField() {
    if constexpr (D::kFixed) return true;
    else if constexpr (requires { D::IsFast(); }) return D::IsFast();
    else return false;
}

template <class List>
struct FieldsInfo;
template <class... F>
struct FieldsInfo<FieldList<F...>> {
    static constexpr std::size_t kMin = (std::size_t{0} + ... + F::kMin);
    static constexpr bool kFixed = (true && ... && F::kFixed);
    static constexpr bool IsFast() { return (true && ... && IsFastField<F>()); }
};

template <Record T>
struct Elem<T> {
    using Info = FieldsInfo<std::remove_cvref_t<decltype(RecordLayout<T>::kFields)>>;
    static constexpr std::size_t kMin = Info::kMin;
    static constexpr bool kFixed = Info::kFixed;
    static constexpr bool IsFast() { return Info::IsFast(); }

    template <class Out>
    static void Write(Out& o, const T& v) {
        if constexpr (kFixed && std::is_same_v<Out, XPacket>) {
            // One room check for the whole record, then plain stores.
            if (!Access::Reserve(o, kMin)) return;
            RawOut raw = Access::BeginWrite(o);
            WriteFields(raw, v);
            Access::EndWrite(o, kMin);
        } else {
            WriteFields(o, v);
        }
    }
    // A fixed-size record is read only when all of it is there; otherwise it
    // is left untouched.
    template <class In>
    static void Read(In& in, T& v) {
        if constexpr (kFixed && std::is_same_v<In, XPacket>) {
            if (!Access::Check(in, kMin)) return;
            RawIn raw = Access::BeginRead(in);
            ReadFields(raw, v);
            Access::EndRead(in, kMin);
        } else {
            ReadFields(in, v);
        }
    }

    // Reads the record in one go: each run of fixed-size fields, with the
    // count of a list behind it, gets one room test; false on any shortfall.
    static bool ReadFast(SpanIn& in, T& v)
        requires(IsFast())
    {
        return ReadFastFrom<0>(in, v);
    }

private:
    using Fields = std::remove_cvref_t<decltype(RecordLayout<T>::kFields)>;
    static constexpr std::size_t kCount = Fields::kSize;
    template <std::size_t I>
    using FieldAt = FieldType<I, Fields>;

    // A record with strings or lists: each run of fixed-size fields between
    // them gets one room check and plain stores and loads, the other fields
    // their own codec.
    template <class Out>
    static void WriteFields(Out& o, const T& v) {
        if constexpr (std::is_same_v<Out, XPacket>) {
            WriteFrom<0>(o, v);
        } else if constexpr (std::is_same_v<Out, RawOut> && kBlocks > 0) {
            WriteRun<0, kCount>(o, v);
        } else {
            RecordLayout<T>::kFields.Apply([&](const auto&... f) { (f.Write(o, v), ...); });
        }
    }
    template <class In>
    static void ReadFields(In& in, T& v) {
        if constexpr (std::is_same_v<In, XPacket>) {
            ReadFrom<0>(in, v);
        } else if constexpr (std::is_same_v<In, RawIn> && kBlocks > 0) {
            ReadRun<0, kCount>(in, v);
        } else {
            RecordLayout<T>::kFields.Apply([&](const auto&... f) { (f.Read(in, v), ...); });
        }
    }

    // The bytes at the start of field I that the run before it tests for
    // (a list's count).
    template <std::size_t I>
    static constexpr std::size_t HeadAt() {
        if constexpr (I < kCount) return FieldAt<I>::kHead;
        else return 0;
    }
    template <std::size_t I>
    static bool ReadFastFrom(SpanIn& in, T& v) {
        if constexpr (I < kCount) {
            constexpr std::size_t end = RunEnd<I>();
            constexpr std::size_t bytes = RunBytes<I, end>() + HeadAt<end>();
            if constexpr (bytes > 0) {
                if (!in.Has(bytes)) return false;
            }
            if constexpr (end > I) {
                RawIn raw{in.at};
                ReadRun<I, end>(raw, v);
                in.at = raw.at;
            }
            if constexpr (end < kCount) {
                if (!FieldGet<end>(RecordLayout<T>::kFields).ReadFast(in, v)) return false;
                return ReadFastFrom<end + 1>(in, v);
            }
        }
        return true;
    }

    // The end of the run of fixed-size fields that starts at field I.
    template <std::size_t I>
    static constexpr std::size_t RunEnd() {
        if constexpr (I < kCount) {
            if constexpr (FieldAt<I>::kFixed) return RunEnd<I + 1>();
            else return I;
        } else {
            return I;
        }
    }
    template <std::size_t I, std::size_t E>
    static constexpr std::size_t RunBytes() {
        if constexpr (I < E) return FieldAt<I>::kMin + RunBytes<I + 1, E>();
        else return 0;
    }
    // Fields [I, E) of a run whose room was checked: each block of placed
    // fields (see BlockEnd) as one copy, the other fields one by one.
    template <std::size_t I, std::size_t E>
    static void WriteRun(RawOut& o, const T& v) {
        if constexpr (I < E) {
            constexpr std::size_t end = CopiedBlockEnd<I>();
            static_assert(end <= E, "a block lies within its run");
            if constexpr (end > I + 1) {
                constexpr std::size_t bytes = RunBytes<I, end>();
                std::memcpy(o.at, reinterpret_cast<const unsigned char*>(&v) + FieldAt<I>::kOffset, bytes);
                o.at += bytes;
                WriteRun<end, E>(o, v);
            } else {
                FieldGet<I>(RecordLayout<T>::kFields).Write(o, v);
                WriteRun<I + 1, E>(o, v);
            }
        }
    }
    template <std::size_t I, std::size_t E>
    static void ReadRun(RawIn& in, T& v) {
        if constexpr (I < E) {
            constexpr std::size_t end = CopiedBlockEnd<I>();
            static_assert(end <= E, "a block lies within its run");
            if constexpr (end > I + 1) {
                constexpr std::size_t bytes = RunBytes<I, end>();
                std::memcpy(reinterpret_cast<unsigned char*>(&v) + FieldAt<I>::kOffset, in.at, bytes);
                in.at += bytes;
                ReadRun<end, E>(in, v);
            } else {
                FieldGet<I>(RecordLayout<T>::kFields).Read(in, v);
                ReadRun<I + 1, E>(in, v);
            }
        }
    }

    // Whether field I is placed (QM_FIELD) and its memory is its wire bytes.
    template <std::size_t I>
    static constexpr bool IsPlaced() {
        if constexpr (I < kCount) {
            using D = FieldAt<I>;
            if constexpr (requires { D::kOffset; }) return IsWireBytes<typename D::Member>();
            else return false;
        } else {
            return false;
        }
    }
    // The end of the block that starts at field I: the placed fields from I
    // on, each lying in memory right behind the one before, as on the wire.
    // I + 1 when field I starts no block of two or more.
    template <std::size_t I>
    static constexpr std::size_t BlockEnd() {
        if constexpr (IsPlaced<I>() && IsPlaced<I + 1>()) {
            if constexpr (FieldAt<I + 1>::kOffset == FieldAt<I>::kOffset + FieldAt<I>::kMin) return BlockEnd<I + 1>();
            else return I + 1;
        } else {
            return I + 1;
        }
    }
    // Blocks are copied whole only where memory holds numbers in wire order.
    template <std::size_t I>
    static constexpr std::size_t CopiedBlockEnd() {
        if constexpr (std::endian::native == std::endian::little) return BlockEnd<I>();
        else return I + 1;
    }
    template <std::size_t I>
    static constexpr std::size_t BlocksFrom() {
        if constexpr (I >= kCount) return 0;
        else if constexpr (BlockEnd<I>() > I + 1) return 1 + BlocksFrom<BlockEnd<I>()>();
        else return BlocksFrom<I + 1>();
    }

public:
    // How many blocks of two or more fields the record is copied in (a layout
    // states it in a static_assert, so that a member moved out of wire order
    // fails the build instead of quietly taking the field-by-field path).
    static constexpr std::size_t kBlocks = BlocksFrom<0>();

private:
    template <std::size_t I>
    static void WriteFrom(XPacket& o, const T& v) {
        if constexpr (I < kCount) {
            constexpr std::size_t end = RunEnd<I>();
            if constexpr (end > I + 1) {
                constexpr std::size_t bytes = RunBytes<I, end>();
                if (!Access::Reserve(o, bytes)) return;
                RawOut raw = Access::BeginWrite(o);
                WriteRun<I, end>(raw, v);
                Access::EndWrite(o, bytes);
                WriteFrom<end>(o, v);
            } else {
                FieldGet<I>(RecordLayout<T>::kFields).Write(o, v);
                WriteFrom<I + 1>(o, v);
            }
        }
    }
    // A run that is not all there, or a refused field, stops the record (the
    // packet is then in error and the record is dropped whole): nothing is
    // read from behind a refused field.
    template <std::size_t I>
    static void ReadFrom(XPacket& in, T& v) {
        if constexpr (I < kCount) {
            constexpr std::size_t end = RunEnd<I>();
            if constexpr (end > I + 1) {
                constexpr std::size_t bytes = RunBytes<I, end>();
                if (!Access::Check(in, bytes)) return;
                RawIn raw = Access::BeginRead(in);
                ReadRun<I, end>(raw, v);
                Access::EndRead(in, bytes);
                ReadFrom<end>(in, v);
            } else {
                FieldGet<I>(RecordLayout<T>::kFields).Read(in, v);
                if (in.HasError()) return;
                ReadFrom<I + 1>(in, v);
            }
        }
    }
};

// A record kept in memory as its own wire image: packed (alignment 1), its
// members in wire order, no padding and no bool. Declared with QM_WIRE_IMAGE
// after its QM_RECORD; a list of such entries is then copied in and out as
// one block of bytes instead of entry by entry.
template <class T>
inline constexpr bool kWireImage = false;

template <class T>
inline constexpr std::size_t kMinWireSize = Elem<T>::kMin;
// The wire size of a record without strings or lists.
template <class T>
    requires Elem<T>::kFixed
inline constexpr std::size_t kWireSize = Elem<T>::kMin;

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
        for (std::size_t i = first; i < first + n; ++i) {
            if (!Elem<E>::ReadFast(in, list[i])) return false;
        }
        return true;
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

// ---- field descriptors ----------------------------------------------------------

// A number member read or written by copy, so it may sit at any address.
template <class R, Number M>
inline M LoadMember(const R& r, M R::*member) {
    M value;
    std::memcpy(&value, &(r.*member), sizeof(M));
    return value;
}
template <class R, Number M>
inline void StoreMember(R& r, M R::*member, M value) {
    std::memcpy(&(r.*member), &value, sizeof(M));
}

template <class R, class M>
struct FieldDesc {
    M R::*member;
    static constexpr std::size_t kMin = Elem<M>::kMin;
    static constexpr bool kFixed = Elem<M>::kFixed;
    // Numbers go through a copy: in a record kept as its wire image (packed)
    // the member may sit at any address, where no reference may bind.
    template <class Out>
    void Write(Out& o, const R& r) const {
        if constexpr (Number<M>) {
            Elem<M>::Write(o, LoadMember(r, member));
        } else {
            Elem<M>::Write(o, r.*member);
        }
    }
    template <class In>
    void Read(In& in, R& r) const {
        if constexpr (Number<M>) {
            M value = LoadMember(r, member);
            Elem<M>::Read(in, value);
            StoreMember(r, member, value);
        } else {
            Elem<M>::Read(in, r.*member);
        }
    }
    // A nested record with strings or lists is read in one go with the
    // record around it when it can be itself.
    static constexpr bool IsFast() {
        if constexpr (Record<M> && !Elem<M>::kFixed) return Elem<M>::IsFast();
        else return false;
    }
    static constexpr std::size_t kHead = 0;
    bool ReadFast(SpanIn& in, R& r) const { return Elem<M>::ReadFast(in, r.*member); }
};
template <class R, class M>
constexpr FieldDesc<R, M> Field(M R::*member) {
    return {member};
}

// A field whose place in the record is known (QM_FIELD): consecutive placed
// fields that lie in memory exactly as on the wire are copied as one block.
template <std::size_t Offset, class R, class M>
struct PlacedFieldDesc : FieldDesc<R, M> {
    using Member = M;
    static constexpr std::size_t kOffset = Offset;
};
template <std::size_t Offset, class R, class M>
constexpr PlacedFieldDesc<Offset, R, M> PlacedField(M R::*member) {
    return {{member}};
}

template <class W, class R, class M>
struct AsDesc {
    M R::*member;
    static constexpr std::size_t kMin = sizeof(W);
    static constexpr bool kFixed = true;
    template <class Out>
    void Write(Out& o, const R& r) const {
        Elem<W>::Write(o, static_cast<W>(LoadMember(r, member)));
    }
    template <class In>
    void Read(In& in, R& r) const {
        W w = static_cast<W>(LoadMember(r, member));
        Elem<W>::Read(in, w);
        StoreMember(r, member, static_cast<M>(w));
    }
};
template <Number W, class R, Number M>
constexpr AsDesc<W, R, M> As(M R::*member) {
    return {member};
}

template <std::size_t N, class R>
struct WStrDesc {
    std::wstring R::*member;
    static constexpr std::size_t kMin = 2;
    static constexpr bool kFixed = false;
    void Write(XPacket& p, const R& r) const {
        WriteWideText(p, r.*member, N);
    }
    void Read(XPacket& p, R& r) const {
        p.ReadPacketWString(r.*member, N);
    }
};
template <std::size_t N, class R>
constexpr WStrDesc<N, R> WStr(std::wstring R::*member) {
    return {member};
}

template <std::size_t N, class R>
struct NStrDesc {
    std::string R::*member;
    static constexpr std::size_t kMin = 2;
    static constexpr bool kFixed = false;
    void Write(XPacket& p, const R& r) const {
        WriteNarrowText(p, r.*member, N);
    }
    void Read(XPacket& p, R& r) const {
        p.ReadPacketString(r.*member, N);
    }
};
template <std::size_t N, class R>
constexpr NStrDesc<N, R> NStr(std::string R::*member) {
    return {member};
}

// A narrow text kept in a fixed buffer: the bytes up to the first NUL, the
// rest of the buffer zero, so that records with such buffers compare equal
// exactly when their texts do.
template <std::size_t N, class R>
struct NCharsDesc {
    char (R::*member)[N + 1];
    static constexpr std::size_t kMin = 2;
    static constexpr bool kFixed = false;
    void Write(XPacket& p, const R& r) const {
        const char* text = r.*member;
        WriteNarrowText(p, std::string_view(text, strnlen(text, N + 1)), N);
    }
    void Read(XPacket& p, R& r) const {
        const std::int16_t n = p.Read<std::int16_t>();
        if (n <= 0 || static_cast<std::size_t>(n) > N) {
            p.SetError(XPacket::kErrorField);
            return;
        }
        if (!Access::Check(p, static_cast<std::size_t>(n))) return;
        CopyText(Access::BeginRead(p).at, static_cast<std::size_t>(n), p.GetRemaining(), r.*member);
        Access::EndRead(p, static_cast<std::size_t>(n));
    }
    // In a record read in one go: the count (tested for by the caller), then
    // the bytes. A count outside 1 to N fails the attempt; the field-by-field
    // read then refuses the record with its error.
    static constexpr bool IsFast() { return true; }
    static constexpr std::size_t kHead = 2;
    bool ReadFast(SpanIn& in, R& r) const {
        std::int16_t n = 0;
        std::memcpy(&n, in.at, sizeof n);
        in.at += sizeof n;
        if (n <= 0 || static_cast<std::size_t>(n) > N || !in.Has(static_cast<std::size_t>(n))) return false;
        CopyText(in.at, static_cast<std::size_t>(n), in.Left(), r.*member);
        in.at += n;
        return true;
    }

private:
    // The text of n wire bytes (1 to N) into the buffer: the bytes up to the
    // first NUL among them, the rest of the N + 1 bytes zero. left is how many
    // bytes from in may be read (at least n). A short buffer with 16 bytes
    // readable is done as two words: a text of up to 15 bytes costs a few
    // masks instead of a test and a store per byte.
    static void CopyText(const std::uint8_t* in, std::size_t n, std::size_t left, char* out) {
        if constexpr (N < 16 && std::endian::native == std::endian::little) {
            if (left >= 16) {
                std::uint64_t lo = 0;
                std::uint64_t hi = 0;
                std::memcpy(&lo, in, 8);
                std::memcpy(&hi, in + 8, 8);
                constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
                constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
                // The lowest flagged byte is the first NUL (higher flags may be false).
                const std::uint64_t zeroLo = (lo - kOnes) & ~lo & kHighs;
                const std::uint64_t zeroHi = (hi - kOnes) & ~hi & kHighs;
                std::size_t length = zeroLo != 0   ? static_cast<std::size_t>(std::countr_zero(zeroLo)) / 8
                                     : zeroHi != 0 ? 8 + static_cast<std::size_t>(std::countr_zero(zeroHi)) / 8
                                                   : 16;
                if (length > n) length = n;
                const std::uint64_t keepLo = length >= 8 ? ~0ULL : (1ULL << (8 * length)) - 1;
                const std::uint64_t keepHi = length <= 8 ? 0 : (1ULL << (8 * (length - 8))) - 1;  // length <= 15
                lo &= keepLo;
                hi &= keepHi;
                unsigned char text[16];
                std::memcpy(text, &lo, 8);
                std::memcpy(text + 8, &hi, 8);
                std::memcpy(out, text, N + 1);
                return;
            }
        }
        std::size_t length = 0;
        while (length < n && in[length] != 0) {
            out[length] = static_cast<char>(in[length]);
            ++length;
        }
        for (std::size_t i = length; i <= N; ++i) out[i] = '\0';
    }
};
template <std::size_t N, class R, std::size_t M>
    requires(M == N + 1)
constexpr NCharsDesc<N, R> NStr(char (R::*member)[M]) {
    return {member};
}

template <class C, class R, class L, std::size_t kMax = static_cast<std::size_t>(-1)>
struct ListDesc {
    L R::*member;
    static constexpr std::size_t kMin = sizeof(C);
    static constexpr bool kFixed = false;
    void Write(XPacket& p, const R& r) const {
        WriteCounted<C>(p, r.*member, kMax);
    }
    void Read(XPacket& p, R& r) const {
        ReadCounted<C>(p, r.*member, kMax);
    }
    static constexpr bool IsFast() { return IsFastList<L>(); }
    static constexpr std::size_t kHead = sizeof(C);
    // The count (tested for by the caller), then the entries.
    bool ReadFast(SpanIn& in, R& r) const {
        C raw{};
        std::memcpy(&raw, in.at, sizeof(C));
        in.at += sizeof(C);
        std::size_t n = CountValue<C>(raw);
        if (n > kMax) n = kMax;
        return ReadEntriesFast(in, r.*member, n);
    }
};
template <CountType C, class R, class L>
constexpr ListDesc<C, R, L> List(L R::*member) {
    return {member};
}
template <CountType C, std::size_t kMax, class R, class L>
constexpr ListDesc<C, R, L, kMax> ListUpTo(L R::*member) {
    return {member};
}

// The count, then the fields between it and the entries, then the entries.
template <class C, class R, class L, class... D>
struct SplitListDesc {
    L R::*member;
    FieldList<D...> between;
    static constexpr std::size_t kMin = sizeof(C) + (std::size_t{0} + ... + D::kMin);
    static constexpr bool kFixed = false;
    void Write(XPacket& p, const R& r) const {
        const bool counted = WriteCount<C>(p, (r.*member).size());
        between.Apply([&](const auto&... f) { (f.Write(p, r), ...); });
        if (counted) WriteEntries(p, r.*member);
    }
    void Read(XPacket& p, R& r) const {
        const C raw = p.Read<C>();
        between.Apply([&](const auto&... f) { (f.Read(p, r), ...); });
        const std::size_t n = CountValue<C>(raw);
        if (CheckCount(p, n, Elem<typename L::value_type>::kMin)) ReadEntries(p, r.*member, n);
    }
};
template <CountType C, class R, class L, class... D>
constexpr SplitListDesc<C, R, L, D...> SplitList(L R::*member, D... between) {
    return {member, FieldList<D...>(between...)};
}

template <class R, class A, class B>
struct PairsDesc {
    A R::*first;
    B R::*second;
    using EA = std::remove_extent_t<A>;
    using EB = std::remove_extent_t<B>;
    static constexpr std::size_t kCount = std::extent_v<A>;
    static_assert(std::rank_v<A> == 1 && std::rank_v<B> == 1 && std::extent_v<B> == kCount,
                  "Pairs takes two arrays of one length");
    static constexpr std::size_t kMin = kCount * (Elem<EA>::kMin + Elem<EB>::kMin);
    static constexpr bool kFixed = Elem<EA>::kFixed && Elem<EB>::kFixed;
    template <class Out>
    void Write(Out& o, const R& r) const {
        for (std::size_t i = 0; i < kCount; ++i) {
            Elem<EA>::Write(o, (r.*first)[i]);
            Elem<EB>::Write(o, (r.*second)[i]);
        }
    }
    template <class In>
    void Read(In& in, R& r) const {
        for (std::size_t i = 0; i < kCount; ++i) {
            Elem<EA>::Read(in, (r.*first)[i]);
            Elem<EB>::Read(in, (r.*second)[i]);
        }
    }
};
template <class R, class A, class B>
constexpr PairsDesc<R, A, B> Pairs(A R::*first, B R::*second) {
    return {first, second};
}

template <class C, bool kLastWins, class R, class M>
struct MapDesc {
    M R::*member;
    static constexpr std::size_t kMin = sizeof(C);
    static constexpr bool kFixed = false;
    void Write(XPacket& p, const R& r) const {
        WriteMapped<C>(p, r.*member);
    }
    void Read(XPacket& p, R& r) const {
        ReadMapped<C, kLastWins>(p, r.*member);
    }
};
template <CountType C, class R, class M>
constexpr MapDesc<C, false, R, M> MapFirst(M R::*member) {
    return {member};
}
template <CountType C, class R, class M>
constexpr MapDesc<C, true, R, M> MapLast(M R::*member) {
    return {member};
}

template <class B>
struct BaseDesc {
    static constexpr std::size_t kMin = Elem<B>::kMin;
    static constexpr bool kFixed = Elem<B>::kFixed;
    static constexpr bool IsFast() { return Elem<B>::IsFast(); }
    static constexpr std::size_t kHead = 0;
    template <class R>
    bool ReadFast(SpanIn& in, R& r) const {
        return Elem<B>::ReadFast(in, static_cast<B&>(r));
    }
    template <class Out, class R>
    void Write(Out& o, const R& r) const {
        Elem<B>::Write(o, static_cast<const B&>(r));
    }
    template <class In, class R>
    void Read(In& in, R& r) const {
        Elem<B>::Read(in, static_cast<B&>(r));
    }
};
template <Record B>
constexpr BaseDesc<B> Base() {
    return {};
}

// A member record whose fields travel in an order of their own (descriptors
// over the member's type).
template <class R, class M, class... D>
struct InnerDesc {
    M R::*member;
    FieldList<D...> fields;
    static constexpr std::size_t kMin = (std::size_t{0} + ... + D::kMin);
    static constexpr bool kFixed = (true && ... && D::kFixed);
    template <class Out>
    void Write(Out& o, const R& r) const {
        fields.Apply([&](const auto&... f) { (f.Write(o, r.*member), ...); });
    }
    template <class In>
    void Read(In& in, R& r) const {
        fields.Apply([&](const auto&... f) { (f.Read(in, r.*member), ...); });
    }
};
template <class R, class M, class... D>
constexpr InnerDesc<R, M, D...> Inner(M R::*member, D... fields) {
    return {member, FieldList<D...>(fields...)};
}

template <std::size_t MinBytes, class R>
struct CustomDesc {
    void (*write)(XPacket&, const R&);
    void (*read)(XPacket&, R&);
    static constexpr std::size_t kMin = MinBytes;
    static constexpr bool kFixed = false;
    void Write(XPacket& p, const R& r) const {
        write(p, r);
    }
    void Read(XPacket& p, R& r) const {
        read(p, r);
    }
};
template <std::size_t MinBytes, class R>
constexpr CustomDesc<MinBytes, R> Custom(void (*write)(XPacket&, const R&), void (*read)(XPacket&, R&)) {
    return {write, read};
}

// ---- whole records ----------------------------------------------------------------

// Appends the record; false when the packet is in error afterwards.
template <Record T>
bool WriteRecord(XPacket& p, const T& r) {
    Elem<T>::Write(p, r);
    return !p.HasError();
}

// Reads the record at the cursor; all or nothing (see above).
template <Record T>
[[nodiscard]] bool ReadRecord(XPacket& p, T& r) {
    if (!p.HasError()) {
        if constexpr (Elem<T>::kFixed) {
            Elem<T>::Read(p, r);  // touches r only when all of it is there
            if (!p.HasError()) return true;
        } else {
            if constexpr (Elem<T>::IsFast()) {
                // In one go first; on a shortfall the record is read again
                // below, field by field, for the error and the log line.
                SpanIn in = Access::Rest(p);
                const std::uint8_t* start = in.at;
                // Lists are appended to, so the work starts as the caller's
                // record. The work record is kept per thread and swapped with
                // the caller's: both keep the storage they have grown, so a
                // caller that reuses its record decodes without allocating.
                static thread_local T work;
                work = r;
                if (Elem<T>::ReadFast(in, work)) {
                    Access::EndRead(p, static_cast<std::size_t>(in.at - start));
                    using std::swap;
                    swap(r, work);
                    return true;
                }
            }
            T work(r);  // lists are appended to, so start from the caller's record
            Elem<T>::Read(p, work);
            if (!p.HasError()) {
                r = std::move(work);
                return true;
            }
        }
    }
    LogDropped(p, RecordLayout<T>::kName);
    return false;
}

// A counted list as a message part of its own.
template <CountType C, class L>
bool WriteList(XPacket& p, const L& list) {
    WriteCounted<C>(p, list);
    return !p.HasError();
}

// Appends the entries to list only when all of them were read.
template <CountType C, class L>
[[nodiscard]] bool ReadList(XPacket& p, L& list, const char* what) {
    if (!p.HasError()) {
        L work;
        ReadCounted<C>(p, work);
        if (!p.HasError()) {
            for (auto& e : work) list.push_back(std::move(e));
            return true;
        }
    }
    LogDropped(p, what);
    return false;
}

// A counted map as a message part of its own: the entries are merged into
// map (a repeated key keeps the first or the last entry) only when all of
// them were read.
template <CountType C, bool kLastWins, class M>
[[nodiscard]] bool ReadMap(XPacket& p, M& map, const char* what) {
    if (!p.HasError()) {
        M work(map);
        ReadMapped<C, kLastWins>(p, work);
        if (!p.HasError()) {
            map = std::move(work);
            return true;
        }
    }
    LogDropped(p, what);
    return false;
}

// One number as a message part of its own.
template <Number T>
[[nodiscard]] bool ReadValue(XPacket& p, T& v, const char* what) {
    if (!p.HasError()) {
        const T value = p.Read<T>();
        if (!p.HasError()) {
            v = value;
            return true;
        }
    }
    LogDropped(p, what);
    return false;
}

}  // namespace Wire

// Declares the wire layout of a record: its fields in wire order. Use at
// global scope, after the record's struct.
#define QM_RECORD(Type, ...)                                             \
    template <>                                                          \
    struct Wire::RecordLayout<Type> {                                    \
        using R = Type;                                                  \
        static constexpr const char* kName = #Type;                      \
        static constexpr auto kFields = ::Wire::MakeFields(__VA_ARGS__); \
    }

// Field(&R::member) with the member's offset: use inside QM_RECORD on a
// standard-layout record (see PlacedFieldDesc).
#define QM_FIELD(member) ::Wire::PlacedField<offsetof(R, member)>(&R::member)

// Declares that a record, declared with QM_RECORD before, is kept in memory as
// its wire image (see Wire::kWireImage). Use at global scope.
#define QM_WIRE_IMAGE(Type)                                                                   \
    template <>                                                                               \
    inline constexpr bool Wire::kWireImage<Type> = true;                                      \
    static_assert(std::is_trivially_copyable_v<Type> && alignof(Type) == 1 &&                 \
                      sizeof(Type) == Wire::kWireSize<Type>,                                  \
                  #Type " is not packed to its wire size")

// The body of a message that carries nothing behind main and sub.
struct STNoFields {
    bool operator==(const STNoFields&) const = default;
};
QM_RECORD(STNoFields);
