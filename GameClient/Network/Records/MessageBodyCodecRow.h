#pragma once
// The codec row of one record type (see MessageBodyCodecs.h): the record's
// size and alignment and its codec's functions through a pointer. Included
// by the row files and by code that makes a row for a record outside the
// body list.
#include <cstdint>
#include <new>
#include <tuple>
#include <type_traits>

#include "Network/Records/MessageBodyCodecs.h"
#include "Network/Records/RecordCodec.h"

namespace MessageBodies {

namespace CodecRow {

template <class T>
void Construct(void* at) {
    ::new (at) T{};
}
template <class T>
void Destroy(void* at) {
    static_cast<T*>(at)->~T();
}
template <class T>
bool Read(XPacket& packet, void* record) {
    return Wire::ReadRecord(packet, *static_cast<T*>(record));
}
template <class T>
bool Write(XPacket& packet, const void* record) {
    return Wire::WriteRecord(packet, *static_cast<const T*>(record));
}
template <class T>
bool Equal(const void* a, const void* b) {
    return *static_cast<const T*>(a) == *static_cast<const T*>(b);
}

// The row of record T under a body number (0 for a record outside the list).
// kShare only makes a use inside AddCodecRows depend on the share, so that
// the rows of other shares are never instantiated there.
template <class T, int kShare = 0>
BodyCodec Make(std::uint16_t number) {
    BodyCodec row;
    row.number = number;
    row.size = sizeof(T);
    row.alignment = alignof(T);
    row.fields = std::remove_cvref_t<decltype(Wire::RecordLayout<T>::kFields)>::kSize;
    row.construct = &Construct<T>;
    row.destroy = &Destroy<T>;
    row.read = &Read<T>;
    row.write = &Write<T>;
    row.equal = &Equal<T>;
    return row;
}

}  // namespace CodecRow

}  // namespace MessageBodies
