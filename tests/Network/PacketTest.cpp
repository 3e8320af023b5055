// The packet object: header and body layout, field primitives, string count
// rules, bounds, copies and views.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <new>

#include "Network/XPacket.h"
#include "NetworkTestUtil.h"

namespace {

using nettest::Bytes;
using nettest::Hex;
using nettest::Serialized;
using Span = std::span<const std::uint8_t>;

// Pins down the packet's bytes and its behaviour at the edges. Built packets are serialised and
// compared with handwritten frames, and received frames are read through views laid over a byte
// vector. A frame is a five-byte header, then main and sub, then the fields, so body offsets are
// five less than frame offsets and the first field stands at body offset 2. Failures show in three
// places: the return value or a zero, the error bits and sometimes the log. The frame vector must
// outlive its view, since the view reads from it in place.
class PacketTest : public ::testing::Test {
protected:
    // Some tests search the log, and a line left by an earlier test would satisfy them.
    void SetUp() override { CDebugLog::ClearAll(); }
};

// ---- fixed-width fields ----------------------------------------------------------

TEST_F(PacketTest, FixedWidthFieldsAreLittleEndianAndPacked) {
    // The fields add up to 45 bytes; with two command bytes and five header bytes that makes 52,
    // the 34 00 in the length field.
    auto packet = std::make_unique<XPacket>(5, 1);
    packet->Write<std::uint8_t>(0x12);
    packet->Write<std::int8_t>(-1);
    packet->Write<std::uint16_t>(0x3456);
    packet->Write<std::int16_t>(-2);
    packet->Write<std::uint32_t>(0x789ABCDE);
    packet->Write<std::int32_t>(-3);
    packet->Write<std::uint64_t>(0x0102030405060708ULL);
    packet->Write<std::int64_t>(-4);
    packet->Write<float>(1.0f);
    packet->Write<double>(-2.0);
    // A block goes out raw, without a count in front, so the reader has to know its size.
    packet->WriteBlock("\xAA\xBB\xCC", 3);
    const Bytes expected = Hex(
        "02 00 34 00 02"             // selector 2, total length 52, flag 2 (built)
        "05 01"                      // main, sub
        "12 FF 56 34 FE FF"          // uint8, int8, uint16, int16
        "DE BC 9A 78 FD FF FF FF"    // uint32, int32
        "08 07 06 05 04 03 02 01"    // uint64
        "FC FF FF FF FF FF FF FF"    // int64
        "00 00 80 3F"                // float 1.0
        "00 00 00 00 00 00 00 C0"    // double -2.0
        "AA BB CC");                 // block
    EXPECT_EQ(nettest::ToHex(Serialized(*packet)), nettest::ToHex(expected));
    EXPECT_EQ(packet->GetError(), 0u);

    // Read back the same fields from the received frame.
    const Bytes frame = Serialized(*packet);
    XPacket view{Span(frame)};
    EXPECT_EQ(view.Read<std::uint8_t>(), 0x12);
    EXPECT_EQ(view.Read<std::int8_t>(), -1);
    EXPECT_EQ(view.Read<std::uint16_t>(), 0x3456);
    EXPECT_EQ(view.Read<std::int16_t>(), -2);
    EXPECT_EQ(view.Read<std::uint32_t>(), 0x789ABCDEu);
    EXPECT_EQ(view.Read<std::int32_t>(), -3);
    EXPECT_EQ(view.Read<std::uint64_t>(), 0x0102030405060708ULL);
    EXPECT_EQ(view.Read<std::int64_t>(), -4);
    EXPECT_EQ(view.Read<float>(), 1.0f);
    EXPECT_EQ(view.Read<double>(), -2.0);
    // The three-byte block is read in two pieces, one byte and then two, to show that the
    // boundaries between writes leave no trace in the body.
    EXPECT_EQ(view.ReadPacketByte(), 0xAA);
    std::uint8_t block[2];
    EXPECT_TRUE(view.ReadBlock(block, 2));
    EXPECT_EQ(block[1], 0xCC);
    EXPECT_EQ(view.GetRemaining(), 0u);
    EXPECT_EQ(view.GetError(), 0u);
}

TEST_F(PacketTest, BuiltAndReceivedConstruction) {
    auto built = std::make_unique<XPacket>(1, 8);
    EXPECT_EQ(built->GetHeader().wKeySelector, 2);
    EXPECT_EQ(built->GetHeader().byFlag, 2);
    // A new packet starts at 2, as main and sub already occupy the first two body bytes.
    EXPECT_EQ(built->GetCursor(), 2);
    EXPECT_EQ(built->GetCapacity(), 0xFFFF);
    EXPECT_EQ(built->GetMainCmd(), 1);
    EXPECT_EQ(built->GetSubCmd(), 8);
    EXPECT_FALSE(built->IsView());

    // A frame with selector 0x0107, total length 9, flag 1, main 4, sub 33, fields AB CD.
    const Bytes frame = Hex("07 01 09 00 01 04 21 AB CD");
    XPacket view{Span(frame)};
    EXPECT_TRUE(view.IsView());
    // The selector has its low byte first too: 07 01 is 0x0107.
    EXPECT_EQ(view.GetHeader().wKeySelector, 0x0107);
    EXPECT_EQ(view.GetHeader().wTotalLength, 9);
    EXPECT_EQ(view.GetHeader().byFlag, 1);
    EXPECT_EQ(view.GetMainCmd(), 4);
    EXPECT_EQ(view.GetSubCmd(), 33);
    EXPECT_EQ(view.GetCursor(), 2);
    // The same address as in the frame, five bytes in, shows that the view points at the caller's
    // bytes.
    EXPECT_EQ(view.GetBody(), frame.data() + 5);  // no copy
    EXPECT_EQ(view.Read<std::uint16_t>(), 0xCDAB);

    // Header and body given apart; the body is bounded by the header's length.
    XPacketHeader header;
    std::memcpy(&header, frame.data(), 5);
    // Four body bytes are handed over, but a total length of 8 leaves only 8 - 5 = 3 of them
    // inside the packet.
    header.wTotalLength = 8;
    XPacket bounded(&header, frame.data() + 5, frame.size() - 5);
    EXPECT_EQ(bounded.GetBodyLength(), 3u);
    EXPECT_EQ(bounded.GetCursor(), 2);

    // No header: the cursor starts at the main command.
    XPacket bare(nullptr, frame.data() + 5, 4);
    EXPECT_EQ(bare.GetCursor(), 0);
    EXPECT_EQ(bare.ReadPacketByte(), 4);
}

// Main and sub are the first two body bytes wherever the cursor stands, and
// the fields are read and written at the cursor, from the same body.
TEST_F(PacketTest, MainAndSubStayAtTheBodyStartWhereverTheCursorStands) {
    const Bytes frame = Hex("02 00 0D 00 01 05 01 11 22 33 44 55 66");
    XPacket view{Span(frame)};
    EXPECT_EQ(view.Read<std::uint32_t>(), 0x44332211u);
    EXPECT_EQ(view.GetMainCmd(), 5);
    EXPECT_EQ(view.GetSubCmd(), 1);
    // Cursor positions are body offsets, so 0 is the main command and not the first field.
    ASSERT_TRUE(view.SetCursor(0));
    EXPECT_EQ(view.ReadPacketByte(), 5);
    EXPECT_EQ(view.GetSubCmd(), 1);
    // The body is 05 01 11 22 33 44 55 66, which puts 0x55 at offset 6.
    ASSERT_TRUE(view.SetCursor(6));
    EXPECT_EQ(view.ReadPacketByte(), 0x55);
    EXPECT_EQ(view.GetMainCmd(), 5);

    auto built = std::make_unique<XPacket>(5, 1);
    built->Write<std::uint16_t>(0xBEEF);
    ASSERT_TRUE(built->SetCursor(0));
    built->Write<std::uint8_t>(7);  // main rewritten in place
    EXPECT_EQ(built->GetMainCmd(), 7);
    EXPECT_EQ(built->GetSubCmd(), 1);
    // The cursor stands at 1 after the rewrite, yet both field bytes are sent: the length follows
    // the furthest byte written, not the cursor. That gives 5 + 2 + 2 = 9.
    EXPECT_EQ(nettest::Serialized(*built), Hex("02 00 09 00 02 07 01 EF BE"));
    EXPECT_EQ(built->GetCapacity(), 0xFFFF);
}

// ---- bounds ------------------------------------------------------------------------

TEST_F(PacketTest, ReadsPastTheEndYieldZeroSetTheFlagAndNeverWrap) {
    const Bytes frame = Hex("02 00 0A 00 01 05 02 11 22 33");  // three field bytes
    XPacket view{Span(frame)};
    EXPECT_EQ(view.Read<std::uint16_t>(), 0x2211);
    // A read that does not fit takes nothing. The cursor stays at 4 instead of moving to the end,
    // and the single byte there is not returned as part of a number.
    EXPECT_EQ(view.Read<std::uint32_t>(), 0u);  // only one byte left
    EXPECT_TRUE(view.GetError() & XPacket::kErrorOverrun);
    EXPECT_EQ(view.GetCursor(), 4);
    std::uint8_t block[8];
    // The fill makes it visible that a refused block read zeroes the caller's buffer rather than
    // leaving old bytes in it.
    std::memset(block, 0x5A, sizeof(block));
    EXPECT_FALSE(view.ReadBlock(block, sizeof(block)));
    EXPECT_EQ(block[0], 0);
    // If each failed read advanced by eight, the cursor would move 800000 bytes and a 16-bit value
    // would wrap round several times, landing inside the body again.
    for (int i = 0; i < 100000; ++i) view.Read<std::uint64_t>();
    EXPECT_EQ(view.GetCursor(), 4);
    EXPECT_EQ(view.ReadPacketByte(), 0x33);  // what is there can still be read
    // Past the last byte the result is zero as well, so a zero alone does not tell a value from a
    // failure; the error bits do.
    EXPECT_EQ(view.ReadPacketByte(), 0);
    EXPECT_EQ(view.GetCursor(), 5);
    EXPECT_TRUE(nettest::LogContains("XPacket::Read>>"));
}

TEST_F(PacketTest, CursorOfALargestBodyStaysInside) {
    // Bytes 2 and 3 are set to FF FF, the largest length the field can hold, which leaves 65535 -
    // 5 = 65530 bytes of body.
    Bytes frame(XPacket::kMaxFrameSize, 0x01);
    frame[0] = 2;
    frame[1] = 0;
    frame[2] = 0xFF;
    frame[3] = 0xFF;
    XPacket view{Span(frame)};
    EXPECT_EQ(view.GetBodyLength(), XPacket::kMaxBodySize);
    // One byte before the end a single byte still fits. After it the cursor equals the body
    // length, which is a valid position, while one further is refused.
    ASSERT_TRUE(view.SetCursor(XPacket::kMaxBodySize - 1));
    EXPECT_EQ(view.ReadPacketByte(), 0x01);
    EXPECT_EQ(view.Read<std::uint16_t>(), 0);
    EXPECT_EQ(view.GetCursor(), XPacket::kMaxBodySize);
    EXPECT_FALSE(view.SetCursor(XPacket::kMaxBodySize + 1));
}

// Describes one packet by the size of its block; the test adds one more byte after it. With a
// block of kMaxBodySize - 3, that byte and the two commands fill the body exactly.
struct CapacityCase {
    const char* name;
    std::size_t fieldBytes;
    bool sendable;
};

// Takes its log clearing from PacketTest and its case from the parameter interface.
class PacketCapacityTest : public PacketTest, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(PacketCapacityTest, WritesAreBoundedByTheSixteenBitLength) {
    const CapacityCase& c = GetParam();
    auto packet = std::make_unique<XPacket>(9, 9);
    Bytes fields(c.fieldBytes, 0x77);
    packet->WriteBlock(fields.data(), fields.size());
    // Written separately so that it is this byte that tips the body over the limit in the middle
    // case: 2 + (kMaxBodySize - 2) + 1 is one too many.
    packet->Write<std::uint8_t>(0x42);  // the last byte
    // Larger than the largest frame, so a refusal can only come from the packet and not from the
    // room in the buffer.
    Bytes out(XPacket::kMaxFrameSize + 16);
    // Neither a possible result nor zero, so a refusal has to reset it itself to pass.
    std::size_t length = 12345;
    EXPECT_EQ(packet->Serialize(out.data(), out.size(), length), c.sendable);
    EXPECT_EQ(packet->ScrambleBody(out.data(), out.size(), length), c.sendable);
    if (c.sendable) {
        EXPECT_EQ(length, 7 + c.fieldBytes + 1);
        // The buffer holds the output of ScrambleBody by now, the later of the two calls, so this
        // also shows that the length in the header stays readable there.
        EXPECT_EQ(out[2] | (out[3] << 8), static_cast<int>(length));
    } else {
        EXPECT_EQ(length, 0u);
        EXPECT_TRUE(packet->GetError() & XPacket::kErrorUnsendable);
        EXPECT_TRUE(nettest::LogContains("not sendable"));
        // Even after a refused write the body length stays within bounds; the packet is marked
        // unsendable instead of growing.
        EXPECT_LE(packet->GetBodyLength(), XPacket::kMaxBodySize);
    }
}

INSTANTIATE_TEST_SUITE_P(Packet, PacketCapacityTest,
                         ::testing::Values(CapacityCase{"LargestFrame", XPacket::kMaxBodySize - 3, true},
                                           CapacityCase{"OneByteTooMany", XPacket::kMaxBodySize - 2, false},
                                           CapacityCase{"BlockTooLarge", XPacket::kCapacity, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PacketTest, SerializeRefusesASmallBuffer) {
    auto packet = std::make_unique<XPacket>(1, 8);
    packet->Write<std::uint32_t>(7);
    // One byte short: the frame takes 5 + 2 + 4 = 11.
    std::uint8_t out[10];
    std::size_t length = 99;
    EXPECT_FALSE(packet->Serialize(out, sizeof(out), length));
    EXPECT_EQ(length, 0u);
    std::uint8_t enough[11];
    // The refusal is not remembered by the packet, so the same packet can be serialised again with
    // enough room.
    EXPECT_TRUE(packet->Serialize(enough, sizeof(enough), length));
    EXPECT_EQ(length, 11u);
}

TEST_F(PacketTest, AReceivedPacketIsReadOnly) {
    Bytes frame = Hex("02 00 09 00 01 05 02 11 22");
    XPacket view{Span(frame)};
    view.Write<std::uint16_t>(0xFFFF);
    // Frame offset 7 is the first field, where the write would have landed. The view leaves the
    // received bytes alone and records the attempt in its error bits.
    EXPECT_EQ(frame[7], 0x11);
    EXPECT_TRUE(view.GetError() & XPacket::kErrorUnsendable);
}

// Bytes a builder does not set go out as zero, whatever the memory held.
TEST_F(PacketTest, GapsAreZeroOnTheWire) {
    // Raw storage filled with 0xCC stands in for memory that was used before; a body that is not
    // cleared would send those bytes out.
    alignas(XPacket) static unsigned char storage[sizeof(XPacket)];
    std::memset(storage, 0xCC, sizeof(storage));
    XPacket* packet = new (storage) XPacket(3, 4);
    packet->Write<std::uint8_t>(0x11);
    packet->WriteZeros(3);
    // The cursor stands at 2 + 1 + 3 = 6, so moving to 10 leaves offsets 6 to 9 without any write.
    ASSERT_TRUE(packet->SetCursor(10));  // skips 4 bytes
    packet->Write<std::uint8_t>(0x22);
    // Going back and patching does not cut off what follows: the body still ends behind the 0x22,
    // at 11 bytes, and the frame is 16 long.
    ASSERT_TRUE(packet->SetCursor(2));  // back to patch the first field
    packet->Write<std::uint8_t>(0x33);
    EXPECT_EQ(nettest::ToHex(Serialized(*packet)), "02 00 10 00 02 03 04 33 00 00 00 00 00 00 00 22");
    // The object was placed into static storage, so nothing else would call its destructor.
    packet->~XPacket();
}

// ---- strings -------------------------------------------------------------------------

struct WriteStringCase {
    const char* name;
    bool wide;
    std::size_t length;  // characters (all in the basic plane) or bytes
    std::uint16_t count;
    std::size_t textBytes;
    bool error;
};

class PacketWriteStringTest : public PacketTest, public ::testing::WithParamInterface<WriteStringCase> {};

// A text refused for its length still writes its count, but no characters behind it, and sets the
// error. The frame then ends right after the count, which is why the size is checked first.
TEST_P(PacketWriteStringTest, CountRules) {
    const WriteStringCase& c = GetParam();
    auto packet = std::make_unique<XPacket>(1, 1);
    if (c.wide) {
        // This character is a single UTF-16 unit, E9 00 on the wire, and its non-ASCII value would
        // show a conversion to another encoding.
        packet->WritePacketWString(std::wstring(c.length, L'\u00e9'));
    } else {
        packet->WritePacketString(std::string(c.length, 'x'));
    }
    const Bytes frame = Serialized(*packet);
    ASSERT_EQ(frame.size(), 7 + 2 + c.textBytes);
    // The count is in bytes also for wide texts. It follows the five header and two command bytes,
    // so it stands at offset 7.
    EXPECT_EQ(frame[7] | (frame[8] << 8), c.count);
    EXPECT_EQ(packet->GetError() != 0, c.error);
    if (c.textBytes >= 2 && c.wide) {
        EXPECT_EQ(frame[9], 0xE9);
        EXPECT_EQ(frame[10], 0x00);
    }
}

// The limit is 32767 bytes, the largest positive signed 16-bit count: 16383 wide characters take
// 32766 and pass, 16384 take 32768 and fail. 40000 characters would need 80000 bytes, so the count
// stops at 0xFFFF. An empty narrow text is an error, an empty wide one is not.
INSTANTIATE_TEST_SUITE_P(
    Packet, PacketWriteStringTest,
    ::testing::Values(WriteStringCase{"WideEmpty", true, 0, 0, 0, false},
                      WriteStringCase{"WideOne", true, 1, 2, 2, false},
                      WriteStringCase{"WideLongest", true, 16383, 32766, 32766, false},
                      WriteStringCase{"WideTooLong", true, 16384, 32768, 0, true},
                      WriteStringCase{"WideFarTooLong", true, 40000, 0xFFFF, 0, true},
                      WriteStringCase{"NarrowEmpty", false, 0, 0, 0, true},
                      WriteStringCase{"NarrowOne", false, 1, 1, 1, false},
                      WriteStringCase{"NarrowLongest", false, 32767, 32767, 32767, false},
                      WriteStringCase{"NarrowTooLong", false, 32768, 32768, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PacketTest, NullTextsWriteNothingAndSupplementaryCharactersCountTwoUnits) {
    auto packet = std::make_unique<XPacket>(1, 1);
    packet->WritePacketString(static_cast<const char*>(nullptr));
    packet->WritePacketWString(static_cast<const wchar_t*>(nullptr));
    // Not even a count is written for a null text, unlike for an empty one, so the cursor has not
    // moved.
    EXPECT_EQ(packet->GetCursor(), 2);
    // The second character lies outside the basic plane and becomes the pair D83D DE00. With the A
    // that is three units, hence a count of 6.
    packet->WritePacketWString(L"A\U0001F600");
    EXPECT_EQ(nettest::ToHex(nettest::Fields(*packet)), "06 00 41 00 3D D8 00 DE");
    EXPECT_EQ(packet->GetError(), 0u);
}

struct ReadStringCase {
    const char* name;
    bool wide;
    std::size_t limit;  // units (wide) or bytes (narrow)
    std::int16_t count;
    bool accepted;
    bool error;
    std::uint16_t cursorAfter;  // body offset
};

class PacketReadStringTest : public PacketTest, public ::testing::WithParamInterface<ReadStringCase> {};

TEST_P(PacketReadStringTest, CountRules) {
    const ReadStringCase& c = GetParam();
    // The count is split into its low and high byte by hand, so that a negative one such as -2
    // goes out as FE FF.
    Bytes fields{static_cast<std::uint8_t>(c.count & 0xFF), static_cast<std::uint8_t>((c.count >> 8) & 0xFF)};
    // There are always 64 text bytes, for wide cases as 32 units of 'a' with a zero high byte.
    // Counts of 66 and 65 therefore pass the limit of their case but run beyond the body.
    for (int i = 0; i < 64; ++i) fields.push_back(c.wide && (i % 2) ? 0 : 'a');
    const Bytes frame = nettest::FrameWithFields(fields);
    XPacket view{Span(frame)};
    std::int16_t count = 0;
    bool accepted = false;
    if (c.wide) {
        std::wstring text = L"old";
        accepted = view.ReadPacketWString(text, c.limit, &count);
        const std::size_t units = c.count > 0 ? static_cast<std::size_t>(c.count) / 2 : 0;
        // A refused wide read empties the target, whereas a refused narrow read below leaves the
        // old text in place. Callers that ignore the result see different things.
        EXPECT_EQ(text, accepted ? std::wstring(units, L'a') : std::wstring());
    } else {
        std::string text = "old";
        accepted = view.ReadPacketString(text, c.limit, &count);
        EXPECT_EQ(text, accepted ? std::string(static_cast<std::size_t>(c.count), 'a') : std::string("old"));
    }
    EXPECT_EQ(accepted, c.accepted);
    // The count is reported also when the text is refused, so a caller can still tell why.
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(view.GetError() != 0, c.error);
    // The position after the count is 2 + 2 = 4. An accepted text moves on by its bytes, such as 4
    // + 30 = 34, and a refused one stays at 4, so whatever is read next starts inside the text.
    EXPECT_EQ(view.GetCursor(), c.cursorAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Packet, PacketReadStringTest,
    ::testing::Values(
        // A buffer of 16 units holds 15 and the terminator: 30 bytes pass, 32 do not.
        ReadStringCase{"WideFits", true, 15, 30, true, false, 34},
        ReadStringCase{"WideOneUnitTooMany", true, 15, 32, false, true, 4},
        ReadStringCase{"WideEmpty", true, 15, 0, true, false, 4},
        ReadStringCase{"WideNegative", true, 15, -2, false, true, 4},
        ReadStringCase{"WidePastTheEnd", true, 40, 66, false, true, 4},
        // A buffer of 64 bytes holds 63 and the terminator.
        ReadStringCase{"NarrowFits", false, 63, 63, true, false, 67},
        ReadStringCase{"NarrowOneTooMany", false, 63, 64, false, true, 4},
        ReadStringCase{"NarrowEmpty", false, 63, 0, false, true, 4},
        ReadStringCase{"NarrowNegative", false, 63, -1, false, true, 4},
        ReadStringCase{"NarrowPastTheEnd", false, 100, 65, false, true, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PacketTest, ReadTextsEndAtTheirFirstNul) {
    // The wide text is six bytes, A, zero and B; the narrow one is three bytes, a, zero and b.
    const Bytes frame = nettest::FrameWithFields(Hex("06 00 41 00 00 00 42 00  03 00 61 00 62"));
    XPacket view{Span(frame)};
    std::wstring wide;
    std::string narrow;
    EXPECT_TRUE(view.ReadPacketWString(wide, 20));
    EXPECT_TRUE(view.ReadPacketString(narrow, 20));
    EXPECT_EQ(wide, L"A");
    EXPECT_EQ(narrow, "a");
    // The text is cut at the zero but the cursor passes all the counted bytes. Otherwise the
    // narrow text would be read from the middle of the wide one.
    EXPECT_EQ(view.GetRemaining(), 0u);
}

// ---- copies ---------------------------------------------------------------------------

TEST_F(PacketTest, ACopyOfABuiltPacketOwnsItsBody) {
    auto source = std::make_unique<XPacket>(6, 7);
    source->Write<std::uint32_t>(0xA1B2C3D4);
    auto copy = std::make_unique<XPacket>(*source);
    source->~XPacket();
    // Overwriting the old object would show up in the copy if its body pointer still led into the
    // source.
    std::memset(static_cast<void*>(source.get()), 0xEE, sizeof(XPacket));
    // A fresh packet is built in the same place because the unique_ptr will destroy whatever
    // stands there at the end of the test.
    new (source.get()) XPacket(0, 0);
    EXPECT_EQ(copy->GetMainCmd(), 6);
    EXPECT_EQ(copy->GetCursor(), 6);
    EXPECT_EQ(nettest::ToHex(Serialized(*copy)), "02 00 0B 00 02 06 07 D4 C3 B2 A1");
}

TEST_F(PacketTest, ACopiedViewReadsTheSameBytesUntilGivenItsOwn) {
    Bytes frame = Hex("02 00 0B 00 01 08 02 01 00 00 00");
    XPacket view{Span(frame)};
    auto copy = std::make_unique<XPacket>(view);
    // Copying a view copies the pointer and not the bytes, so the copy depends on the receive
    // buffer until RebindBody.
    EXPECT_EQ(copy->GetBody(), view.GetBody());
    EXPECT_EQ(copy->GetCursor(), 2);
    // Only the body is kept, without the five header bytes, since that is what the packet's body
    // pointer stands for.
    Bytes owned(frame.begin() + 5, frame.end());
    copy->RebindBody(owned.data(), owned.size());
    std::fill(frame.begin(), frame.end(), 0xFF);  // the receive buffer is reused
    EXPECT_EQ(copy->GetMainCmd(), 8);
    // The cursor survives the rebinding: the read starts at offset 2 of the new body, without a
    // call to SetCursor.
    EXPECT_EQ(copy->Read<std::uint32_t>(), 1u);
    EXPECT_EQ(copy->GetError(), 0u);
}

}  // namespace
