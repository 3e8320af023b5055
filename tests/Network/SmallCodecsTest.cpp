// The shared small codecs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/SmallCodecs.h"
#include "NetworkTestUtil.h"

namespace {

using nettest::Bytes;
using nettest::Hex;
using Span = std::span<const std::uint8_t>;

// Runs the shared readers and writers on packets held in memory, with no connection. Read tests
// build a frame from hex, lay a packet view over it and check the result, the decoded value and
// often the cursor, which also counts the two command bytes ahead of the fields. Write tests
// compare the field bytes produced, and the round trip joins both directions. A span does not own
// its bytes, so each frame is a named local that outlives its view.
class SmallCodecsTest : public ::testing::Test {
protected:
    void SetUp() override { CDebugLog::ClearAll(); }
};

TEST_F(SmallCodecsTest, PairListAppendsInWireOrder) {
    // A count of 2, then five bytes an entry: 0A 00 00 00 01 is id 10 with byte 1. The EE behind
    // them must still be unread afterwards, which shows that the reader stops at the count.
    const Bytes frame = nettest::FrameWithFields(Hex("02 00  0A 00 00 00 01  0B 00 00 00 02  EE"));
    XPacket view{Span(frame)};
    // The list starts with an entry so that a reader which clears or overwrites it would be
    // noticed.
    std::vector<STIdBytePair> list{{1, 1}};
    ASSERT_TRUE(ReadPacketU16CountedList(view, list));
    EXPECT_EQ(list, (std::vector<STIdBytePair>{{1, 1}, {10, 1}, {11, 2}}));
    EXPECT_EQ(view.ReadPacketByte(), 0xEE);
}

TEST_F(SmallCodecsTest, PairListCountsOfZeroOrLessConsumeOnlyTheCount) {
    // The count is a signed 16-bit number, so FF FF is -1 and 00 80 is -32768. A whole entry
    // follows each count, to tempt a reader that ignores the sign.
    for (const char* count : {"00 00", "FF FF", "00 80"}) {
        const Bytes frame = nettest::FrameWithFields(Hex(std::string(count) + " 0A 00 00 00 01"));
        XPacket view{Span(frame)};
        std::vector<STIdBytePair> list;
        ASSERT_TRUE(ReadPacketU16CountedList(view, list)) << count;
        EXPECT_TRUE(list.empty());
        // Two command bytes and two count bytes.
        EXPECT_EQ(view.GetCursor(), 4) << count;
    }
}

TEST_F(SmallCodecsTest, PairListLongerThanTheBodyIsRefused) {
    // Three entries need 15 bytes and only 10 follow. The two that would fit are not delivered
    // either: the list stays empty.
    const Bytes frame = nettest::FrameWithFields(Hex("03 00  0A 00 00 00 01  0B 00 00 00 02"));
    XPacket view{Span(frame)};
    std::vector<STIdBytePair> list;
    EXPECT_FALSE(ReadPacketU16CountedList(view, list));
    EXPECT_TRUE(list.empty());
}

// The reader's record type differs from row to row, so each lambda both reads and compares, which
// lets all of them share one signature.
struct FixedReadCase {
    const char* name;
    std::function<bool(XPacket&)> read;
    std::uint16_t consumed;  // bytes of fields
};

// All rows decode the same run of bytes from its start. The first four give 0x04030201 and the
// next four 0x08070605, and since no two bytes are equal, a swapped field or a wrong byte order
// changes the value.
const FixedReadCase kFixedReads[] = {
    {"Flag",
     [](XPacket& p) {
         std::uint8_t flag = 0;
         return ReadPacketFlag(p, flag) && flag == 0x01;
     },
     1},
    {"TwoU32AndU16",
     [](XPacket& p) {
         STTwoU32AndU16 v;
         return ReadPacketTwoU32AndU16(p, v) && v == STTwoU32AndU16{0x04030201, 0x08070605, 0x0A09};
     },
     10},
    {"TwoIdsAndByte",
     [](XPacket& p) {
         STTwoIdsAndByte v;
         return ReadPacketTwoIdsAndByte(p, v) && v == STTwoIdsAndByte{0x04030201, 0x08070605, 0x09};
     },
     9},
    {"IdTwoBytes",
     [](XPacket& p) {
         STIdTwoBytes v;
         return ReadPacketIdTwoBytes(p, v) && v == STIdTwoBytes{0x04030201, 0x05, 0x06};
     },
     6},
};

class SmallFixedReadTest : public ::testing::TestWithParam<FixedReadCase> {};

TEST_P(SmallFixedReadTest, ConsumesItsFieldsAndNoMore) {
    const FixedReadCase& c = GetParam();
    // Twelve bytes are more than the longest record here, which takes 10, so reading too far shows
    // in the cursor instead of failing for lack of data.
    const Bytes fields = Hex("01 02 03 04 05 06 07 08 09 0A 0B 0C");
    {
        const Bytes frame = nettest::FrameWithFields(fields);
        XPacket view{Span(frame)};
        EXPECT_TRUE(c.read(view));
        EXPECT_EQ(view.GetCursor(), 2 + c.consumed);
    }
    {
        // One byte short: refused.
        const Bytes frame = nettest::FrameWithFields(Bytes(fields.begin(), fields.begin() + c.consumed - 1));
        // For the Flag row this leaves no field bytes at all; for the ten-byte record it leaves
        // nine.
        XPacket view{Span(frame)};
        EXPECT_FALSE(c.read(view));
    }
}

INSTANTIATE_TEST_SUITE_P(Wire, SmallFixedReadTest, ::testing::ValuesIn(kFixedReads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallCodecsTest, IdAndName) {
    struct Case {
        const char* fields;
        bool ok;
        std::wstring name;
    };
    // The length counts bytes, not characters: 06 00 stands for three UTF-16 units, and 2A 00 is
    // 42 bytes. FE FF is -2 as a signed 16-bit number.
    const Case cases[] = {
        {"07 00 00 00  06 00 41 00 42 00 43 00", true, L"ABC"},
        {"07 00 00 00  00 00", true, L""},                    // the empty name is no error
        {"07 00 00 00  2A 00", false, L""},                   // 21 units: over the limit
        {"07 00 00 00  FE FF", false, L""},                   // negative
    };
    for (const Case& c : cases) {
        const Bytes frame = nettest::FrameWithFields(Hex(c.fields));
        XPacket view{Span(frame)};
        // The old contents show that a refused read changes nothing. Even the id stays 1, although
        // a valid id 7 precedes the bad length.
        STIdName value{1, L"old"};
        EXPECT_EQ(ReadPacketIdName(view, value), c.ok) << c.fields;
        const STIdName expected = c.ok ? STIdName{7, c.name} : STIdName{1, L"old"};
        EXPECT_EQ(value, expected) << c.fields;
    }
}

TEST_F(SmallCodecsTest, NameAndCouponWrites) {
    struct Case {
        const char* name;
        std::function<bool(XPacket&)> write;
        const char* fields;
        bool error;
    };
    // Null writes nothing, not even a length, and still succeeds. An empty name and an empty
    // coupon both write a zero length, but only the coupon reports failure, so false does not mean
    // that the packet is untouched. Names take two bytes a unit and coupons one a character: "Bo"
    // has length 4, "AB-12" length 5.
    const Case cases[] = {
        {"NullName", [](XPacket& p) { return WritePacketName(p, nullptr); }, "", false},
        {"EmptyName", [](XPacket& p) { return WritePacketName(p, L""); }, "00 00", false},
        {"Name", [](XPacket& p) { return WritePacketName(p, L"Bo"); }, "04 00 42 00 6F 00", false},
        {"NullCoupon", [](XPacket& p) { return WriteCouponCode(p, nullptr); }, "", false},
        {"EmptyCoupon", [](XPacket& p) { return WriteCouponCode(p, ""); }, "00 00", true},
        {"Coupon", [](XPacket& p) { return WriteCouponCode(p, "AB-12"); }, "05 00 41 42 2D 31 32", false},
    };
    for (const Case& c : cases) {
        // A new packet for each case keeps the fields of one write from mixing with the next.
        auto packet = std::make_unique<XPacket>(25, 1);
        EXPECT_EQ(c.write(*packet), !c.error) << c.name;
        EXPECT_EQ(nettest::ToHex(nettest::Fields(*packet)), nettest::ToHex(Hex(c.fields))) << c.name;
    }
}

// Each record written with the generic encoder (or its own) reads back equal.
TEST_F(SmallCodecsTest, RoundTrips) {
    // All records share one packet, so a codec that writes or reads a byte too many or too few
    // also upsets the records behind it.
    auto packet = std::make_unique<XPacket>(51, 1);
    const STTwoU32 two{0x11111111, 0x22222222};
    // The name has letters outside ASCII, each one UTF-16 unit, so its 10 characters take 20
    // bytes.
    const STIdName idName{0x33, L"Sm\u00f8rrebr\u00f8d"};
    const STTwoU32AndU16 twoAndShort{0x44, 0x55, 0x6666};
    const STTwoIdsAndByte twoAndByte{0x77, 0x88, 0x99};
    const STIdTwoBytes idBytes{0xAA, 0xBB, 0xCC};
    // The last pair has all bits set, to catch a sign extension or a narrowed field.
    const std::vector<STIdBytePair> pairs{{1, 2}, {3, 4}, {0xFFFFFFFF, 0xFF}};
    ASSERT_TRUE(WritePacketTwoU32(*packet, two));
    ASSERT_TRUE(Wire::WriteRecord(*packet, idName));
    ASSERT_TRUE(Wire::WriteRecord(*packet, twoAndShort));
    ASSERT_TRUE(Wire::WriteRecord(*packet, twoAndByte));
    ASSERT_TRUE(Wire::WriteRecord(*packet, idBytes));
    // The template argument sets the width of the count and must match the 16-bit count that
    // ReadPacketU16CountedList expects.
    ASSERT_TRUE(Wire::WriteList<std::int16_t>(*packet, pairs));
    ASSERT_TRUE(WritePacketU8(*packet, 0x5A));
    const Bytes frame = nettest::Serialized(*packet);
    XPacket view{Span(frame)};
    STTwoU32 twoBack;
    STIdName idNameBack;
    STTwoU32AndU16 twoAndShortBack;
    STTwoIdsAndByte twoAndByteBack;
    STIdTwoBytes idBytesBack;
    std::vector<STIdBytePair> pairsBack;
    std::uint8_t flag = 0;
    // Nothing in the bytes names a record's type, so the reads must follow the exact order of the
    // writes.
    ASSERT_TRUE(Wire::ReadRecord(view, twoBack));
    ASSERT_TRUE(ReadPacketIdName(view, idNameBack));
    ASSERT_TRUE(ReadPacketTwoU32AndU16(view, twoAndShortBack));
    ASSERT_TRUE(ReadPacketTwoIdsAndByte(view, twoAndByteBack));
    ASSERT_TRUE(ReadPacketIdTwoBytes(view, idBytesBack));
    ASSERT_TRUE(ReadPacketU16CountedList(view, pairsBack));
    ASSERT_TRUE(ReadPacketFlag(view, flag));
    EXPECT_EQ(twoBack, two);
    EXPECT_EQ(idNameBack, idName);
    EXPECT_EQ(twoAndShortBack, twoAndShort);
    EXPECT_EQ(twoAndByteBack, twoAndByte);
    EXPECT_EQ(idBytesBack, idBytes);
    EXPECT_EQ(pairsBack, pairs);
    // The flag comes back as the raw byte, not reduced to 0 or 1.
    EXPECT_EQ(flag, 0x5A);
    // Nothing left over means that writers and readers agree on the total size, not just on the
    // values.
    EXPECT_EQ(view.GetRemaining(), 0u);
}

}  // namespace
