// The declarative record framework: every building block's wire form, round
// trips, count rules and all-or-nothing decoding.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "Network/Records/RecordCodec.h"
#include "NetworkTestUtil.h"

namespace fwtest {

// Takes three bytes on the wire, two for a and one for b, with no padding between or after them.
// Its size in memory may be larger, so wire sizes must not be taken from sizeof.
struct Fixed {
    std::uint16_t a = 0;
    std::int8_t b = 0;
    bool operator==(const Fixed&) const = default;
};

struct Entry {
    std::uint16_t key = 0;
    std::wstring label;  // at most 4 units
    bool operator==(const Entry&) const = default;
};

struct Head {
    std::uint32_t headId = 0;
    bool operator==(const Head&) const = default;
};

// Holds one member for each kind of building block. The defaulted comparison covers the Head base
// as well as every member, so one equality check in a test is enough to notice any field that was
// lost or changed.
struct Everything : Head {
    std::uint8_t u8 = 0;
    std::int64_t i64 = 0;
    double d = 0.0;
    bool flag = false;
    // Only values up to 255 survive a round trip through the one byte. The sample uses 0x7F, which
    // fits.
    std::uint32_t widened = 0;  // one byte on the wire
    std::int16_t arr[3] = {};
    Fixed nested;
    Fixed fixedArr[2];
    std::wstring wide;
    std::string narrow;
    std::vector<std::uint32_t> ids;
    std::vector<Entry> entries;
    std::uint16_t a[2] = {};
    std::uint8_t b[2] = {};
    std::map<std::uint32_t, Fixed> firstWins;
    std::map<std::uint8_t, std::uint16_t> lastWins;
    std::uint16_t custom = 0;  // big-endian on the wire
    bool operator==(const Everything&) const = default;
};

// Writes the high byte first, so 0x1234 goes out as 12 34. It must write exactly the two bytes
// that Custom<2> declares and stay the mirror of ReadCustom.
inline void WriteCustom(XPacket& p, const Everything& r) {
    p.Write<std::uint8_t>(static_cast<std::uint8_t>(r.custom >> 8));
    p.Write<std::uint8_t>(static_cast<std::uint8_t>(r.custom & 0xFF));
}
inline void ReadCustom(XPacket& p, Everything& r) {
    // The high byte is read in a statement of its own because C++ does not fix the order in which
    // the two operands of | are evaluated. With both reads in one expression the bytes could be
    // swapped.
    const std::uint8_t hi = p.Read<std::uint8_t>();
    r.custom = static_cast<std::uint16_t>(hi << 8 | p.Read<std::uint8_t>());
}

// No member uses C. It only makes each count type a distinct record type, so that the same list
// can be declared once with a signed and once with an unsigned count.
template <class C>
struct ByteList {
    std::vector<std::uint8_t> values;
    bool operator==(const ByteList&) const = default;
};
template <class C>
struct IdList {
    std::vector<std::uint32_t> ids;
    // Sits right behind the list on the wire, so it reads back correctly only if the list consumed
    // exactly its own bytes.
    std::uint8_t trailer = 0;
    bool operator==(const IdList&) const = default;
};

struct Maps {
    std::map<std::uint32_t, std::uint8_t> first;
    std::map<std::uint32_t, std::uint8_t> last;
};

// A narrow text of at most 15 bytes kept in a buffer of 16.
struct Tag {
    std::uint8_t before = 0;
    // Fifteen letters and the closing NUL fill the buffer completely. A byte the decoder fails to
    // overwrite or zero therefore shows up as a z.
    char text[16] = "zzzzzzzzzzzzzzz";
};

}  // namespace fwtest

// The order of the arguments is the order on the wire. The order of the members in the struct
// plays no part, so moving an argument changes the message while moving a member does not.
QM_RECORD(fwtest::Fixed, Field(&R::a), Field(&R::b));
QM_RECORD(fwtest::Entry, Field(&R::key), WStr<4>(&R::label));
QM_RECORD(fwtest::Head, Field(&R::headId));
// The type argument of List, MapFirst and MapLast is the type of the count, not of the entries:
// ids has a two-byte count before four-byte values. The number given to WStr and NStr is the
// longest text allowed. Any change here needs the same change in Sample and kSampleBytes.
QM_RECORD(fwtest::Everything,
          Base<fwtest::Head>(), Field(&R::u8), Field(&R::i64), Field(&R::d), Field(&R::flag),
          As<std::uint8_t>(&R::widened), Field(&R::arr), Field(&R::nested), Field(&R::fixedArr), WStr<8>(&R::wide),
          NStr<8>(&R::narrow), List<std::uint16_t>(&R::ids), List<std::int8_t>(&R::entries), Pairs(&R::a, &R::b),
          MapFirst<std::int16_t>(&R::firstWins), MapLast<std::uint8_t>(&R::lastWins),
          Custom<2>(&fwtest::WriteCustom, &fwtest::ReadCustom));
QM_RECORD(fwtest::ByteList<std::int8_t>, List<std::int8_t>(&R::values));
QM_RECORD(fwtest::ByteList<std::uint8_t>, List<std::uint8_t>(&R::values));
QM_RECORD(fwtest::IdList<std::int16_t>, List<std::int16_t>(&R::ids), Field(&R::trailer));
QM_RECORD(fwtest::IdList<std::uint16_t>, List<std::uint16_t>(&R::ids), Field(&R::trailer));
QM_RECORD(fwtest::IdList<std::int32_t>, List<std::int32_t>(&R::ids), Field(&R::trailer));
QM_RECORD(fwtest::IdList<std::uint32_t>, List<std::uint32_t>(&R::ids), Field(&R::trailer));
QM_RECORD(fwtest::Maps, MapFirst<std::int16_t>(&R::first), MapLast<std::int16_t>(&R::last));
// The limit of 15 is one less than the buffer's 16 bytes, which leaves room for a closing NUL
// after the longest text.
QM_RECORD(fwtest::Tag, Field(&R::before), NStr<15>(&R::text));

namespace {

using fwtest::Everything;
using nettest::Bytes;
using nettest::Hex;
using Span = std::span<const std::uint8_t>;

static_assert(Wire::kWireSize<fwtest::Fixed> == 3);
// The smallest entry is a two-byte key followed by the two-byte count of an empty label.
static_assert(Wire::kMinWireSize<fwtest::Entry> == 4);

class RecordFrameworkTest : public ::testing::Test {
protected:
    // The log is shared by all tests, so it is emptied first. Otherwise a LogContains check could
    // be satisfied by a line that an earlier test left behind.
    void SetUp() override { CDebugLog::ClearAll(); }
};

// Must describe the same record as kSampleBytes, value for value, since the tests encode one and
// decode the other. Negative numbers check that signs survive: the nested -3 becomes FD and the
// int64 -2 becomes FE followed by seven FF.
Everything Sample() {
    Everything e;
    e.headId = 0x01020304;
    e.u8 = 0xAB;
    e.i64 = -2;
    e.d = 0.5;
    e.flag = true;
    e.widened = 0x7F;
    e.arr[0] = 1;
    e.arr[1] = -1;
    e.arr[2] = 2;
    e.nested = {0x0102, -3};
    e.fixedArr[0] = {1, 1};
    e.fixedArr[1] = {2, 2};
    e.wide = L"hi";
    e.narrow = "ok";
    e.ids = {5, 6};
    e.entries = {{7, L"x"}};
    e.a[0] = 10;
    e.a[1] = 11;
    e.b[0] = 1;
    e.b[1] = 2;
    e.firstWins[9] = {3, 4};
    e.lastWins[1] = 0x0203;
    e.custom = 0x1234;
    return e;
}

// Numbers are little-endian except in the custom part. Text counts are in bytes, not characters,
// so the two UTF-16 units of "hi" are announced as 04 00. List and map counts are in entries.
const char* const kSampleBytes =
    "04 03 02 01"                 // Base<Head>: head id
    "AB"                          // uint8
    "FE FF FF FF FF FF FF FF"     // int64 -2
    "00 00 00 00 00 00 E0 3F"     // double 0.5
    "01"                          // bool
    "7F"                          // As<uint8_t>: a uint32 carried in one byte
    "01 00 FF FF 02 00"           // int16[3]
    "02 01 FD"                    // nested fixed record
    "01 00 01  02 00 02"          // array of records
    "04 00 68 00 69 00"           // WStr: byte count, UTF-16LE
    "02 00 6F 6B"                 // NStr: byte count, bytes
    "02 00  05 00 00 00 06 00 00 00"  // List<uint16_t> of uint32
    "01  07 00 02 00 78 00"       // List<int8_t> of records
    "0A 00 01  0B 00 02"          // Pairs: a[0], b[0], a[1], b[1]
    "01 00  09 00 00 00  03 00 04"    // MapFirst<int16_t>: count, key, value
    "01  01  03 02"               // MapLast<uint8_t>: count, key, value
    "12 34";                      // Custom

TEST_F(RecordFrameworkTest, EveryBuildingBlockHasItsWireForm) {
    auto packet = std::make_unique<XPacket>(1, 2);
    EXPECT_TRUE(Wire::WriteRecord(*packet, Sample()));
    // Both sides are compared as hex text, so a failure prints readable bytes.
    EXPECT_EQ(nettest::ToHex(nettest::Fields(*packet)), nettest::ToHex(Hex(kSampleBytes)));
}

TEST_F(RecordFrameworkTest, RoundTrip) {
    const Bytes frame = nettest::FrameWithFields(Hex(kSampleBytes));
    XPacket view{Span(frame)};
    Everything decoded;
    ASSERT_TRUE(Wire::ReadRecord(view, decoded));
    EXPECT_EQ(decoded, Sample());
    // Nothing left over shows that the record's declaration accounts for every byte of the sample.
    EXPECT_EQ(view.GetRemaining(), 0u);
}

TEST_F(RecordFrameworkTest, DecodingAppendsToLists) {
    const Bytes frame = nettest::FrameWithFields(Hex(kSampleBytes));
    XPacket view{Span(frame)};
    Everything decoded;
    // The entry already present stays in front of the decoded ones. A caller that wants the list
    // replaced has to pass in an empty one.
    decoded.ids = {1};
    ASSERT_TRUE(Wire::ReadRecord(view, decoded));
    EXPECT_EQ(decoded.ids, (std::vector<std::uint32_t>{1, 5, 6}));
}

// A field refused in the middle: the record is left as it was, the message is
// reported, and nothing after it is trusted.
TEST_F(RecordFrameworkTest, DecodingIsAllOrNothing) {
    Bytes fields = Hex(kSampleBytes);
    // The entry's label count (2 bytes, one unit) becomes 10 bytes, five units: over its limit of 4.
    const Bytes labelCount = Hex("02 00 78 00");
    auto at = std::search(fields.begin(), fields.end(), labelCount.begin(), labelCount.end());
    // The search must succeed before the byte is overwritten, because writing through the end
    // iterator would be undefined. The pattern occurs once in the sample, in the single entry.
    ASSERT_NE(at, fields.end());
    *at = 10;
    const Bytes frame = nettest::FrameWithFields(fields, 4, 33);
    XPacket view{Span(frame)};
    Everything target;
    // Both members come before the bad entry on the wire. A decoder writing straight into the
    // target would leave u8 at 0xAB and ids as 42, 5, 6 by the time it met the fault.
    target.u8 = 99;
    target.ids = {42};
    const Everything before = target;
    EXPECT_FALSE(Wire::ReadRecord(view, target));
    EXPECT_EQ(target, before);
    EXPECT_TRUE(view.GetError() & XPacket::kErrorField);
    EXPECT_TRUE(nettest::LogContains("ReadRecord>> fwtest::Everything of (4, 33)"));

    // The view still has unread bytes at this point, but its error persists, so a later read is
    // refused too and leaves its record alone.
    fwtest::Fixed next{7, 7};
    EXPECT_FALSE(Wire::ReadRecord(view, next));
    EXPECT_EQ(next, (fwtest::Fixed{7, 7}));
}

TEST_F(RecordFrameworkTest, TruncatedFixedRecordIsNotTouched) {
    const Bytes frame = nettest::FrameWithFields(Hex("01 02"));
    XPacket view{Span(frame)};
    fwtest::Fixed f{5, 6};
    EXPECT_FALSE(Wire::ReadRecord(view, f));
    EXPECT_EQ(f, (fwtest::Fixed{5, 6}));
    // The cursor starts at 2, behind the main and sub command bytes, so it has not moved at all.
    // Even the two bytes that would have been enough for a are not consumed when the three-byte
    // record is incomplete.
    EXPECT_EQ(view.GetCursor(), 2);
    EXPECT_TRUE(view.GetError() & XPacket::kErrorOverrun);
}

// ---- counts -------------------------------------------------------------------------

struct ByteCountCase {
    const char* name;
    bool signedCount;
    std::size_t entries;     // list size written, and the count byte read
    bool encodes;            // false: the encoder refuses
    std::size_t decoded;     // entries a decoder reads for that count byte
};

// The first base supplies the log reset in SetUp, and the second adds GetParam without bringing in
// another test fixture.
class ByteCountTest : public RecordFrameworkTest, public ::testing::WithParamInterface<ByteCountCase> {
protected:
    template <class C>
    void Check(const ByteCountCase& c) {
        fwtest::ByteList<C> list;
        list.values.assign(c.entries, 0x5A);
        auto packet = std::make_unique<XPacket>(7, 7);
        EXPECT_EQ(Wire::WriteRecord(*packet, list), c.encodes);
        if (c.encodes) {
            const Bytes frame = nettest::Serialized(*packet);
            // Seven bytes come before the fields, then the count byte and one byte per entry, so
            // 127 entries make a frame of 135 bytes.
            ASSERT_EQ(frame.size(), 7 + 1 + c.entries);
            EXPECT_EQ(frame[7], static_cast<std::uint8_t>(c.entries));
        } else {
            EXPECT_TRUE(nettest::LogContains("WriteList>>"));
            EXPECT_TRUE(packet->GetError() & XPacket::kErrorUnsendable);
            // The largest list would need only 263 bytes, so the buffer is never too small.
            // Serialize can fail here only because the refused list made the packet unsendable.
            std::uint8_t out[600];
            std::size_t length = 0;
            EXPECT_FALSE(packet->Serialize(out, sizeof(out), length));
        }

        // The count byte as a server would send it, with 255 entry bytes behind it.
        Bytes fields{static_cast<std::uint8_t>(c.entries)};
        // Always 255 entry bytes, whatever the count says, so the number decoded depends on how
        // the count is interpreted and not on a shortage of data.
        fields.insert(fields.end(), 255, 0x5A);
        const Bytes frame = nettest::FrameWithFields(fields);
        XPacket view{Span(frame)};
        fwtest::ByteList<C> decoded;
        ASSERT_TRUE(Wire::ReadRecord(view, decoded));
        EXPECT_EQ(decoded.values.size(), c.decoded);
        // The 3 covers main, sub and the count byte. A signed count byte of 0x80 reads as -128 and
        // is taken as an empty list, which leaves the cursor at 3 with all the entry bytes unread.
        EXPECT_EQ(view.GetCursor(), 3 + c.decoded);
    }
};

TEST_P(ByteCountTest, EightBitCounts) {
    const ByteCountCase& c = GetParam();
    if (c.signedCount) {
        Check<std::int8_t>(c);
    } else {
        Check<std::uint8_t>(c);
    }
}

// The signed limit lies between 127 and 128. From 128 on the encoder refuses, since the byte would
// read back as negative, while the decoder accepts such a byte as zero entries. The unsigned form
// goes up to 255.
INSTANTIATE_TEST_SUITE_P(Wire, ByteCountTest,
                         ::testing::Values(ByteCountCase{"Signed0", true, 0, true, 0},
                                           ByteCountCase{"Signed1", true, 1, true, 1},
                                           ByteCountCase{"Signed127", true, 127, true, 127},
                                           ByteCountCase{"Signed128", true, 128, false, 0},
                                           ByteCountCase{"Signed255", true, 255, false, 0},
                                           ByteCountCase{"Unsigned0", false, 0, true, 0},
                                           ByteCountCase{"Unsigned128", false, 128, true, 128},
                                           ByteCountCase{"Unsigned255", false, 255, true, 255}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WideCountCase {
    const char* name;
    int countKind;  // 0 int16, 1 uint16, 2 int32, 3 uint32
    const char* fields;
    bool ok;
    std::size_t decoded;
};

class WideCountTest : public RecordFrameworkTest, public ::testing::WithParamInterface<WideCountCase> {
protected:
    template <class C>
    void Check(const WideCountCase& c) {
        const Bytes frame = nettest::FrameWithFields(Hex(c.fields));
        XPacket view{Span(frame)};
        fwtest::IdList<C> list;
        EXPECT_EQ(Wire::ReadRecord(view, list), c.ok);
        EXPECT_EQ(list.ids.size(), c.decoded);
        if (c.ok) {
            EXPECT_EQ(list.trailer, 0xEE);
        } else {
            // A count of 0x7FFFFFFF would ask for about 8 GB of ids if it were used to reserve
            // space before being checked against the bytes left.
            EXPECT_EQ(list.ids.capacity(), 0u);  // nothing sized by the count
            EXPECT_TRUE(nettest::LogContains("ReadList>>"));
        }
    }
};

TEST_P(WideCountTest, CountsAreSignedByTypeAndCappedByTheBytesLeft) {
    const WideCountCase& c = GetParam();
    // The count type is a template argument and must be known at compile time, so the number in
    // the case has to be turned into a type here.
    switch (c.countKind) {
        case 0: Check<std::int16_t>(c); break;
        case 1: Check<std::uint16_t>(c); break;
        case 2: Check<std::int32_t>(c); break;
        default: Check<std::uint32_t>(c); break;
    }
}

// The same bytes FF FF are -1 as int16, an empty list followed by the trailer, but 65535 as
// uint16, which needs 262140 bytes where five remain and is refused. Int32JustTooMany tests the
// edge: two ids need eight bytes, and the five left include the trailer.
INSTANTIATE_TEST_SUITE_P(
    Wire, WideCountTest,
    ::testing::Values(
        WideCountCase{"Int16Negative", 0, "FF FF  EE", true, 0},
        WideCountCase{"Int16Two", 0, "02 00  01 00 00 00 02 00 00 00  EE", true, 2},
        WideCountCase{"Uint16Large", 1, "FF FF  01 00 00 00  EE", false, 0},
        WideCountCase{"Int32Zero", 2, "00 00 00 00  EE", true, 0},
        WideCountCase{"Int32Negative", 2, "00 00 00 80  EE", true, 0},
        WideCountCase{"Int32Huge", 2, "FF FF FF 7F  01 00 00 00  EE", false, 0},
        WideCountCase{"Int32JustTooMany", 2, "02 00 00 00  01 00 00 00  EE", false, 0},
        WideCountCase{"Uint32Huge", 3, "FF FF FF FF  01 00 00 00  EE", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordFrameworkTest, MapsKeepTheFirstOrTheLastOfARepeatedKey) {
    // Each count is the number of entries on the wire, not of distinct keys. The second map
    // announces three entries and ends up with two keys, because key 1 comes twice with values 10
    // and 20.
    const Bytes frame = nettest::FrameWithFields(Hex("02 00  01 00 00 00 0A  01 00 00 00 14"
                                                     "03 00  01 00 00 00 0A  02 00 00 00 0B  01 00 00 00 14"));
    XPacket view{Span(frame)};
    fwtest::Maps maps;
    ASSERT_TRUE(Wire::ReadRecord(view, maps));
    EXPECT_EQ(maps.first, (std::map<std::uint32_t, std::uint8_t>{{1, 10}}));
    EXPECT_EQ(maps.last, (std::map<std::uint32_t, std::uint8_t>{{1, 20}, {2, 11}}));
    // An entry whose key is already present is still read in full, or the second map would start
    // in the wrong place.
    EXPECT_EQ(view.GetRemaining(), 0u);
}

TEST_F(RecordFrameworkTest, AListAsAMessagePartAppendsOnlyWhenWhole) {
    std::vector<std::uint32_t> ids{9};
    {
        const Bytes frame = nettest::FrameWithFields(Hex("02 00  01 00 00 00 02 00 00 00"));
        XPacket view{Span(frame)};
        ASSERT_TRUE(Wire::ReadList<std::int16_t>(view, ids, "ids"));
    }
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{9, 1, 2}));
    {
        // Three ids need twelve bytes and only eight follow. The two complete ones are not
        // appended either, so the list keeps what the first block left in it.
        const Bytes frame = nettest::FrameWithFields(Hex("03 00  01 00 00 00 02 00 00 00"));
        XPacket view{Span(frame)};
        EXPECT_FALSE(Wire::ReadList<std::int16_t>(view, ids, "ids"));
    }
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{9, 1, 2}));
    // The name passed to ReadList takes the place of a record name in the log line.
    EXPECT_TRUE(nettest::LogContains("ReadRecord>> ids of (1, 2)"));
}

// A text in a fixed buffer keeps the wire bytes up to the first NUL and zeroes
// the rest of the buffer, whether the body ends with the text or more bytes
// follow it.
TEST_F(RecordFrameworkTest, BufferedTextsKeepTheBytesUpToTheFirstNulAndZeroTheRest) {
    struct Case {
        const char* wire;  // the text's bytes
        std::string_view kept;
    } cases[] = {
        {"41", "A"},
        {"41 42 00 43 44", "AB"},
        {"00 58 59", ""},
        {"31 32 33 34 35 36 37 38", "12345678"},
        {"31 32 33 34 35 36 37 38 39", "123456789"},
        {"31 32 33 34 35 36 37 38 00 41", "12345678"},
        {"31 32 33 34 35 36 37 00 41", "1234567"},
        {"31 32 33 34 35 36 37 38 39 30 31 32 33 34 35", "123456789012345"},
        {"31 32 33 34 35 36 37 38 39 30 31 32 33 34 00", "12345678901234"},
    };
    for (const Case& c : cases) {
        // Each text is decoded once at the very end of the body and once with twenty more bytes
        // behind it.
        for (const std::size_t after : {std::size_t{0}, std::size_t{20}}) {
            const Bytes text = Hex(c.wire);
            // The text's count is two bytes, low byte first, and every text here is short enough
            // for the high byte to be zero. "41 42 00 43 44" gives the fields 5A 05 00 41 42 00 43
            // 44.
            Bytes fields{0x5A, static_cast<std::uint8_t>(text.size()), 0};
            fields.insert(fields.end(), text.begin(), text.end());
            fields.insert(fields.end(), after, 0x7A);
            const Bytes frame = nettest::FrameWithFields(fields);
            XPacket view{Span(frame)};
            fwtest::Tag tag;
            ASSERT_TRUE(Wire::ReadRecord(view, tag)) << c.wire << " +" << after;
            EXPECT_EQ(tag.before, 0x5A);
            char expected[16] = {};
            std::memcpy(expected, c.kept.data(), c.kept.size());
            // All sixteen bytes are compared, not just the text up to its NUL, so a leftover z or
            // a wire byte from behind the NUL is caught.
            EXPECT_EQ(std::memcmp(tag.text, expected, sizeof expected), 0) << c.wire << " +" << after;
            // Bytes of the text behind its NUL are dropped from the buffer but still consumed, so
            // the next field starts where the count says.
            EXPECT_EQ(view.GetRemaining(), after) << c.wire;
        }
    }
}

}  // namespace
