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
//
// Files: RecordCodecElements.h (element codecs), RecordCodecLists.h (counted
// lists and maps), RecordCodecFields.h (field descriptors) and this file
// (whole records, QM_RECORD and its companions).
#include <cstddef>
#include <type_traits>
#include <utility>

#include "Network/Records/RecordCodecFields.h"

namespace Wire {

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
