#pragma once
// The record codec's element codecs: numbers, arrays and whole records walked
// field by field, with the wire sizes they imply. Part of the record codec;
// include Network/Records/RecordCodec.h, which describes it.
#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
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

// The most wire bytes a field can take: its size when fixed, what the
// fields that are bounded say (MaxWire: a text of at most N bytes, a record
// of such fields), else kUnbounded (lists, wide texts). A run of entries
// whose room for that many bytes each was tested once is read without a
// test per field.
inline constexpr std::size_t kUnbounded = static_cast<std::size_t>(-1);
template <class D>
constexpr std::size_t MaxWireField() {
    if constexpr (D::kFixed) return D::kMin;
    else if constexpr (requires { D::MaxWire(); }) return D::MaxWire();
    else return kUnbounded;
}
constexpr std::size_t SumBounded(std::initializer_list<std::size_t> sizes) {
    std::size_t total = 0;
    for (std::size_t size : sizes) {
        if (size == kUnbounded || total > kUnbounded - size) return kUnbounded;
        total += size;
    }
    return total;
}

template <class List>
struct FieldsInfo;
template <class... F>
struct FieldsInfo<FieldList<F...>> {
    static constexpr std::size_t kMin = (std::size_t{0} + ... + F::kMin);
    static constexpr bool kFixed = (true && ... && F::kFixed);
    static constexpr bool IsFast() { return (true && ... && IsFastField<F>()); }
    static constexpr std::size_t MaxWire() { return SumBounded({std::size_t{0}, MaxWireField<F>()...}); }
};

template <Record T>
struct Elem<T> {
    using Info = FieldsInfo<std::remove_cvref_t<decltype(RecordLayout<T>::kFields)>>;
    static constexpr std::size_t kMin = Info::kMin;
    static constexpr bool kFixed = Info::kFixed;
    static constexpr bool IsFast() { return Info::IsFast(); }
    static constexpr std::size_t MaxWire() { return Info::MaxWire(); }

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
    // Unchecked (kChecked false), the caller has tested for MaxWire() bytes
    // and the runs are not tested again (a text's count is still refused
    // outside its limits).
    template <bool kChecked = true>
    static bool ReadFast(SpanIn& in, T& v)
        requires(IsFast() && (kChecked || MaxWire() != kUnbounded))
    {
        return ReadFastFrom<0, kChecked>(in, v);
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
    template <std::size_t I, bool kChecked>
    static bool ReadFastFrom(SpanIn& in, T& v) {
        if constexpr (I < kCount) {
            constexpr std::size_t end = RunEnd<I>();
            constexpr std::size_t bytes = RunBytes<I, end>() + HeadAt<end>();
            if constexpr (bytes > 0 && kChecked) {
                if (!in.Has(bytes)) return false;
            }
            if constexpr (end > I) {
                RawIn raw{in.at};
                ReadRun<I, end>(raw, v);
                in.at = raw.at;
            }
            if constexpr (end < kCount) {
                if (!FieldGet<end>(RecordLayout<T>::kFields).template ReadFast<kChecked>(in, v)) return false;
                return ReadFastFrom<end + 1, kChecked>(in, v);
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

}  // namespace Wire
