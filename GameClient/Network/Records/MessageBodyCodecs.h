#pragma once
// The codec of every body of the message-body list as plain calls: one row
// per body with its record's size and alignment and functions that build,
// destroy, read, write and compare a record of that type through a pointer.
// Code that handles a body chosen at run time (the packet-record fuzz target,
// the tests that walk every body) calls the rows and instantiates nothing per
// body; the rows are built once in the client library
// (MessageBodyCodecRows*.cpp), split by body number so that no file compiles
// every codec.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "Network/Records/MessageBodies.h"

class XPacket;

namespace MessageBodies {

struct BodyCodec {
    std::uint16_t number = 0;
    const STMessageBody* body = nullptr;
    std::size_t size = 0;
    std::size_t alignment = 1;
    std::size_t fields = 0;  // the record's declared fields (0: a body of nothing behind main and sub)
    void (*construct)(void* at) = nullptr;  // a record as built (value-initialised)
    void (*destroy)(void* at) = nullptr;
    bool (*read)(XPacket& packet, void* record) = nullptr;         // Wire::ReadRecord: all or nothing
    bool (*write)(XPacket& packet, const void* record) = nullptr;  // Wire::WriteRecord
    bool (*equal)(const void* a, const void* b) = nullptr;
};

// Every body's row, in the list's order (the row of GetBodies()[i] is
// GetCodecs()[i]).
[[nodiscard]] std::span<const BodyCodec> GetCodecs();
// The row of the body with this number, or null.
[[nodiscard]] const BodyCodec* FindCodec(std::uint16_t number);
// The row of a body of GetBodies().
[[nodiscard]] const BodyCodec& CodecOf(const STMessageBody& body);

// One record of a row's type, as built, owned and destroyed with the row's
// functions.
class BodyRecord {
public:
    explicit BodyRecord(const BodyCodec& codec);
    ~BodyRecord();
    BodyRecord(const BodyRecord&) = delete;
    BodyRecord& operator=(const BodyRecord&) = delete;

    [[nodiscard]] const BodyCodec& GetCodec() const { return *m_pCodec; }
    [[nodiscard]] void* Get() { return m_pRecord; }
    [[nodiscard]] const void* Get() const { return m_pRecord; }

    // Reads the record at the packet's cursor: all or nothing (the record is
    // left as it was on failure).
    [[nodiscard]] bool Read(XPacket& packet);
    // Appends the record; false when the packet is in error afterwards.
    bool Write(XPacket& packet) const;
    // Records of one row that compare equal.
    [[nodiscard]] bool operator==(const BodyRecord& other) const;
    // Equal to a record as built.
    [[nodiscard]] bool IsAsBuilt() const;

private:
    const BodyCodec* m_pCodec;
    void* m_pRecord;
};

// ---- how the rows are split over the client library's files ------------------

// The row files: MessageBodyCodecRows<i>.cpp holds the bodies numbered from
// kCodecSplits[i] up to the next split; every number has exactly one file.
// The splits keep each file's compile near 40 s and 1.5 GB with the
// sanitizers (a body's row costs about 0.3 to 0.45 s): a block that grows
// moves a split or gets a file of its own.
inline constexpr std::uint16_t kCodecSplits[] = {0, 300, 600, 1100, 1600, 2400, 2800};
inline constexpr int kCodecShares = static_cast<int>(std::size(kCodecSplits));

constexpr int CodecShareOf(std::uint16_t number) {
    int share = 0;
    for (int i = 0; i < kCodecShares; ++i) {
        if (number >= kCodecSplits[i]) share = i;
    }
    return share;
}

// Appends the rows of one share, in the list's order (defined in
// MessageBodyCodecRows.h, instantiated once per share by its row file).
template <int kShare>
void AddCodecRows(std::vector<BodyCodec>& rows);
extern template void AddCodecRows<0>(std::vector<BodyCodec>& rows);
extern template void AddCodecRows<1>(std::vector<BodyCodec>& rows);
extern template void AddCodecRows<2>(std::vector<BodyCodec>& rows);
extern template void AddCodecRows<3>(std::vector<BodyCodec>& rows);
extern template void AddCodecRows<4>(std::vector<BodyCodec>& rows);
extern template void AddCodecRows<5>(std::vector<BodyCodec>& rows);
extern template void AddCodecRows<6>(std::vector<BodyCodec>& rows);
static_assert(kCodecShares == 7, "one row file and one extern line per share");

}  // namespace MessageBodies
