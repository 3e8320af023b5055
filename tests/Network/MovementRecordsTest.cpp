// Movement records: every record round-trips through its own encoder and
// decoder; a short body is refused whole.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "Network/Records/MovementRecordLayouts.h"
#include "Network/Records/MovementRecords.h"
#include "NetworkTestUtil.h"

namespace {

using nettest::Bytes;
using Span = std::span<const std::uint8_t>;

// Writes a record with its encoder (or the generic one where the client only
// receives it) and reads it back with its decoder (or the generic one where the
// client only sends it); true when the copy equals the original.
template <class T>
bool RoundTrip(const T& sent, std::type_identity_t<bool (*)(XPacket&, const T&)> write,
               std::type_identity_t<bool (*)(XPacket&, T&)> read) {
    // The packet's command pair stands in for whatever command would carry the record; the same
    // pair serves every case, since only the fields behind it are compared.
    auto packet = std::make_unique<XPacket>(5, 1);
    // A null function pointer picks the generic path: MoveRotationInfo passes nullptr as its
    // writer, PositionSyncInfo as its reader.
    const bool written = write ? write(*packet, sent) : Wire::WriteRecord(*packet, sent);
    if (!written) return false;
    const Bytes frame = nettest::Serialized(*packet);
    XPacket view{Span(frame)};
    // Starts value-initialised, so a field that is lost on the way differs from the sent record
    // wherever that holds a non-zero value.
    T received{};
    const bool read_ok = read ? read(view, received) : Wire::ReadRecord(view, received);
    // The check for remaining bytes catches a decoder that stops early, even when the fields it
    // did read compare equal.
    return read_ok && view.GetRemaining() == 0 && received == sent;
}

// One row of the parameterised test. The name becomes part of the test's name, so it must be
// unique and hold only characters GoogleTest accepts there; the record is built only when
// roundTrip is called.
struct MoveCase {
    const char* name;
    std::function<bool()> roundTrip;
};

// Neighbouring numeric fields mostly get different values, so that two fields swapped by one side
// only break the comparison. A new record needs just a row here.
const MoveCase kMoveCases[] = {
    {"MoveInfo",
     [] {
         STMoveInfo m{7, {8, 9}, {1.5f, -2.5f, 3.25f}, 359.0f, {10.0f, 20.0f}, 1, -5.0f, 6.5f, 1, 1};
         return RoundTrip(m, &WriteMoveInfo, &ReadMoveInfo);
     }},
    {"MoveStopInfo",
     [] {
         STMoveStopInfo m{{7, {8, 9}, {1, 2, 3}, 45.0f, 10.0f}, 3};
         return RoundTrip(m, &WriteMoveStopInfo, &ReadMoveStopInfo);
     }},
    {"PositionSyncInfo",
     [] {
         STPositionSyncInfo m{7, {8, 9}, {1, 2, 3}, 45.0f, 10.0f};
         return RoundTrip(m, &WritePositionSyncInfo, nullptr);
     }},
    {"MoveIgnoreMotionDeltaInfo",
     [] {
         STMoveIgnoreMotionDeltaInfo m{7, {1, 2, 3}, 4.0f, 5.0f, {6, 7}};
         return RoundTrip(m, &WriteMoveIgnoreMotionDeltaInfo, &ReadMoveIgnoreMotionDeltaInfo);
     }},
    {"MoveRotationInfo",
     [] {
         STMoveRotationInfo m{7, -90.0f};
         return RoundTrip(m, nullptr, &ReadMoveRotationInfo);
     }},
    {"JumpInfo",
     [] {
         STJumpInfo m{7, {8, 9}, {1, 2, 3}, 4.0f, {5, 6}, {1, 0, 1}};
         return RoundTrip(m, &WriteJumpInfo, &ReadJumpInfo);
     }},
    {"StanceInfo",
     [] {
         STStanceInfo m{7, {1, 2, 3}, 4.0f, 2, 1};
         return RoundTrip(m, &WriteStanceInfo, &ReadStanceInfo);
     }},
    {"MotionSyncInfo",
     [] {
         STMotionSyncInfo m{7, 0xBEEF, 3};
         return RoundTrip(m, &WriteMotionSyncInfo, nullptr);
     }},
    {"TransportTakeInfo",
     [] {
         STTransportTakeInfo m{7, 0x1234, 0x55667788, 1.25f};
         return RoundTrip(m, &WriteTransportTakeInfo, &ReadTransportTakeInfo);
     }},
    {"LoopMotionInfo",
     [] {
         STLoopMotionInfo m{7, {1, 2, 3}, 359.5f, {0.5f, 1.5f, 2.5f, 3.5f}};
         return RoundTrip(m, &WriteLoopMotionInfo, &ReadLoopMotionInfo);
     }},
    {"PositionInfo",
     [] {
         // Large, negative and tiny values must come back exactly equal; 0.001f has no exact
         // binary form, yet still matches because the comparison is between two copies of the same
         // float.
         STPositionInfo m{7, {1e6f, -1e6f, 0.001f}};
         return RoundTrip(m, &WritePositionInfo, nullptr);
     }},
    {"GroundStateInfo",
     [] {
         STGroundStateInfo m{7, 1, -12.75f};
         return RoundTrip(m, &WriteGroundStateInfo, nullptr);
     }},
};

class MovementRoundTripTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MovementRoundTripTest, RoundTrip) { EXPECT_TRUE(GetParam().roundTrip()); }

INSTANTIATE_TEST_SUITE_P(Wire, MovementRoundTripTest, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Cuts the last byte off a valid move record and checks that neither the caller's record nor the
// cursor has changed after the refusal.
TEST(MovementRecordsTest, AShortBodyIsRefusedAndTheRecordKept) {
    CDebugLog::ClearAll();
    auto packet = std::make_unique<XPacket>(5, 2);
    ASSERT_TRUE(WriteMoveInfo(*packet, STMoveInfo{1, {2, 3}, {4, 5, 6}, 7, {8, 9}, 1, 10, 11, 1, 0}));
    Bytes frame = nettest::Serialized(*packet);
    frame.pop_back();  // 46 bytes of fields
    // The length in the header has to agree with the cut frame, so that the record reader is what
    // meets the shortage: 7 + 47 = 54 bytes become 53. Both fit in one byte, so the high byte at
    // index 3 stays zero.
    frame[2] = static_cast<std::uint8_t>(frame.size());
    XPacket view{Span(frame)};
    // The 99 marks the record as untouched; a partial read would replace it with the 1 that was
    // sent.
    STMoveInfo kept{99};
    EXPECT_FALSE(ReadMoveInfo(view, kept));
    EXPECT_EQ(kept, STMoveInfo{99});
    // The cursor counts from the main command byte, so 2 is the first field byte, where the read
    // began.
    EXPECT_EQ(view.GetCursor(), 2);
    EXPECT_TRUE(nettest::LogContains("ReadRecord>> STMoveInfo of (5, 2)"));
}

// Little-endian bytes of the numbers given, appended in order.
template <class... V>
void Append(Bytes& out, V... values) {
    (
        [&] {
            // The width comes from each argument's own type, so a one-byte flag adds one byte and
            // a float four; a plain int literal would add four. The bytes are copied from memory,
            // which gives little-endian output only on a little-endian host.
            std::uint8_t b[sizeof(V)];
            std::memcpy(b, &values, sizeof(V));
            out.insert(out.end(), b, b + sizeof(V));
        }(),
        ...);
}

// The move record is copied in two blocks of its memory: behind 0 to 16
// bytes of other fields it writes the same 47 bytes as field by field, is
// read back the same from a received frame, and a body one byte short is
// refused with the record kept.
TEST(MovementRecordsTest, MoveInfoKeepsItsBytesAtEveryPlaceInTheBody) {
    // Each byte of the three ids is different, so a swapped or shifted byte shows up in the
    // comparison.
    const STMoveInfo move{0x01020304, {0x11121314, 0x21222324}, {1.5f, -2.25f, 3.0f}, 90.0f, {0.5f, 4.0f},
                          STMoveInfo::kMoveDash, -7.5f, 8.0f, 1, 2};
    Bytes expected;
    // Built without the encoder, in wire order: 4 + 8 + 12 + 4 + 8 + 1 + 4 + 4 + 1 + 1 = 47 bytes.
    Append(expected, move.objectId, move.entrySession[0], move.entrySession[1], move.position[0], move.position[1],
           move.position[2], move.yaw, move.destination[0], move.destination[1], move.moveKind, move.pitch,
           move.moveSpeed, move.firstFlag, move.secondFlag);
    ASSERT_EQ(expected.size(), 47u);
    // These offsets cover every alignment modulo 16 for the block copies.
    for (std::size_t before = 0; before <= 16; ++before) {
        SCOPED_TRACE(before);
        auto packet = std::make_unique<XPacket>(5, 1);
        packet->WriteZeros(before);
        ASSERT_TRUE(WriteMoveInfo(*packet, move));
        const Bytes fields = nettest::Fields(*packet);
        ASSERT_EQ(fields.size(), before + 47);
        EXPECT_EQ(Bytes(fields.begin() + static_cast<std::ptrdiff_t>(before), fields.end()), expected);

        const Bytes frame = nettest::Serialized(*packet);
        XPacket view{Span(frame)};
        // Skips main, sub and the zero filler: with 16 bytes before it the record starts at cursor
        // 18 and ends at 65.
        ASSERT_TRUE(view.SetCursor(2 + before));
        STMoveInfo back;
        ASSERT_TRUE(ReadMoveInfo(view, back));
        EXPECT_EQ(back, move);
        EXPECT_EQ(view.GetCursor(), 2 + before + 47);

        Bytes cut = frame;
        cut.pop_back();
        // At most 7 + 16 + 47 - 1 = 69, so the low length byte alone is enough.
        cut[2] = static_cast<std::uint8_t>(cut.size());
        XPacket shortView{Span(cut)};
        ASSERT_TRUE(shortView.SetCursor(2 + before));
        STMoveInfo kept{99};
        EXPECT_FALSE(ReadMoveInfo(shortView, kept));
        EXPECT_EQ(kept, STMoveInfo{99});
        EXPECT_EQ(shortView.GetCursor(), 2 + before);
    }
}

// Reads must follow the order of the writes, because the second starts where the first left the
// cursor; a wrong byte count in the first decoder would spoil turnBack.
TEST(MovementRecordsTest, RecordsFollowEachOtherInOneBody) {
    auto packet = std::make_unique<XPacket>(5, 3);
    const STMoveStopInfo stop{{1, {2, 3}, {4, 5, 6}, 7, 8}, 9};
    const STMoveRotationInfo turn{10, 11.0f};
    ASSERT_TRUE(WriteMoveStopInfo(*packet, stop));
    ASSERT_TRUE(Wire::WriteRecord(*packet, turn));
    const Bytes frame = nettest::Serialized(*packet);
    XPacket view{Span(frame)};
    STMoveStopInfo stopBack;
    STMoveRotationInfo turnBack;
    ASSERT_TRUE(ReadMoveStopInfo(view, stopBack));
    ASSERT_TRUE(ReadMoveRotationInfo(view, turnBack));
    EXPECT_EQ(stopBack, stop);
    EXPECT_EQ(turnBack, turn);
}

}  // namespace
