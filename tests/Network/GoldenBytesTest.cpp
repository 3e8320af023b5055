// Byte layouts of frames and records, as one table of cases: each builds a
// request and names every byte it must put on the wire.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Network/Records/CharacterRecords.h"
#include "Network/Records/MovementRecords.h"
#include "Network/Records/SmallCodecs.h"
#include "Network/XPacket.h"
#include "NetworkTestUtil.h"

namespace {

// One row of the table. The two commands go to the XPacket constructor and come out as the last
// two of the seven header bytes, and build appends the fields behind them.
struct GoldenCase {
    const char* name;
    std::uint8_t mainCmd;
    std::uint8_t subCmd;
    // Receives a packet that already has its commands. A builder that writes nothing leaves the
    // bare header, as in EmptyRequest.
    std::function<void(XPacket&)> build;
    // Spaces only group the digits for the reader. A null pointer makes FrameBytes check the
    // frame's size instead of its bytes.
    const char* frame;  // hex, the whole frame
};

// Neighbouring fields mostly get different values, so two swapped writes change the bytes. The
// object id 0x01020304 also shows the byte order, as 04 03 02 01.
STMoveInfo SampleMove() {
    STMoveInfo m;
    m.objectId = 0x01020304;
    m.entrySession[0] = 0x11111111;
    m.entrySession[1] = 0x22222222;
    m.position[0] = 1.0f;
    m.position[1] = 2.0f;
    m.position[2] = -1.0f;
    m.yaw = 90.0f;
    m.destination[0] = 0.5f;
    m.destination[1] = 4.0f;
    m.moveKind = STMoveInfo::kMoveDash;
    m.pitch = 0.0f;
    m.moveSpeed = 8.0f;
    m.firstFlag = 1;
    m.secondFlag = 2;
    return m;
}

// Commands are decimal in the rows but hex in the frames, so 5, 22 appears as 05 16. The third and
// fourth header bytes hold the total length, low byte first and header included.
const GoldenCase kGoldenCases[] = {
    {"EmptyRequest", 1, 8, [](XPacket&) {}, "02 00 07 00 02 01 08"},
    {"MoveInfo", 5, 1, [](XPacket& p) { WriteMoveInfo(p, SampleMove()); },
     "02 00 36 00 02 05 01"         // header (total 54 = 7 + 47), main 5, sub 1
     "04 03 02 01"                  // 0: object id
     "11 11 11 11 22 22 22 22"      // 4: entry session pair
     "00 00 80 3F 00 00 00 40 00 00 80 BF"  // 12: position 1, 2, -1
     "00 00 B4 42"                  // 24: yaw 90
     "00 00 00 3F 00 00 80 40"      // 28: destination 0.5, 4
     "64"                           // 36: move kind 100 (dash)
     "00 00 00 00"                  // 37: pitch
     "00 00 00 41"                  // 41: speed 8
     "01 02"},                      // 45, 46: the two flags
    {"TransportTakeKeepsTheRouteIndexUnpadded", 5, 22,
     [](XPacket& p) {
         // The fields take 4 + 2 + 4 + 4 = 14 bytes, so the total is 21, or 0x15. The NPC id
         // follows the two-byte route index directly; copying an aligned struct would put two
         // padding bytes between them. The closing zeros come from what is left unset here.
         STTransportTakeInfo t;
         t.objectId = 0x11223344;
         t.routeIndex = 0x5566;
         t.transportNpcId = 0x778899AA;
         WriteTransportTakeInfo(p, t);
     },
     "02 00 15 00 02 05 16  44 33 22 11  66 55  AA 99 88 77  00 00 00 00"},
    {"JumpFlagsAreFullWords", 5, 5,
     [](XPacket& p) {
         STJumpInfo j;
         j.objectId = 7;
         // The middle flag stays 0, so the expected 1, 0, 1 shows three separate four-byte words.
         // Together with the id and 32 zero bytes they make 48.
         j.jumpFlags[0] = 1;
         j.jumpFlags[2] = 1;
         WriteJumpInfo(p, j);
     },
     "02 00 37 00 02 05 05  07 00 00 00"
     "00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00 00 00 00 00  00 00 00 00  00 00 00 00 00 00 00 00"
     "01 00 00 00 00 00 00 00 01 00 00 00"},
    {"PointInfoInterleavesCurrentAndMaximum", 3, 50,
     [](XPacket& p) {
         STCharPointInfo points;
         // Currents run from 1 and maximums from 0x10, so each number tells which array and index
         // it came from. Writing all the currents first would put 02 where the first 10 is
         // expected.
         for (int i = 0; i < STCharPointInfo::kPairs; ++i) {
             points.current[i] = i + 1;
             points.maximum[i] = 0x10 + i;
         }
         // Only the second factor is set; the 1.0 in front of it on the wire is the record's
         // default.
         points.factors[1] = 2.0f;
         WriteCharPointInfo(p, points);
     },
     "02 00 37 00 02 03 32"
     "01 00 00 00 10 00 00 00  02 00 00 00 11 00 00 00  03 00 00 00 12 00 00 00"
     "04 00 00 00 13 00 00 00  05 00 00 00 14 00 00 00"
     "00 00 80 3F 00 00 00 40"},  // factors 1.0 and 2.0
    {"ObjectInfoHeaderDefaults", 4, 17,
     [](XPacket& p) { WriteObjectInfoHeader(p, STObjectInfoHeader{}); },
     "02 00 21 00 02 04 11  FF FF  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    {"CharBaseInfo", 3, 1,
     [](XPacket& p) {
         STCharBaseInfo base;
         // The length in front of the name counts bytes, not characters: two characters of two
         // bytes give 04 00. No terminator follows.
         base.name = L"Ab";
         base.charClass = 3;
         base.classVariant = 1;
         base.profilePhoto = 0x0A0B0C0D;
         base.baseValue = 5;
         // Numbering the parts from 1 makes their order on the wire readable. Nine parts of two
         // bytes are 18 of the 28 bytes behind the name.
         for (int i = 0; i < STCharBaseInfo::kPartCount; ++i) base.parts[i] = static_cast<std::uint16_t>(i + 1);
         WriteCharBaseInfo(p, base);
     },
     "02 00 29 00 02 03 01"  // 2 + 2 x 2 + 28 = 34 bytes of fields
     "04 00 41 00 62 00"     // name
     "03 01"                 // class, variant
     "0D 0C 0B 0A 05 00 00 00"
     "01 00 02 00 03 00 04 00"  // hair style, hair colour, eyes, skin
     "05 00 06 00 07 00 08 00"  // the second set
     "09 00"},                  // face
    {"EmptyCharInfoSize", 3, 1,
     [](XPacket& p) {
         STCharInfo info;
         WriteCharInfo(p, info);
     },
     nullptr},  // size only, see below
    {"IdBytePairs", 21, 7,
     [](XPacket& p) {
         // The template argument fixes the width of each write, whatever the type of the literal:
         // 2 + 4 + 1 = 7 bytes, which with the header gives the total 0x0E.
         p.Write<std::int16_t>(1);
         p.Write<std::uint32_t>(0x10);
         p.Write<std::uint8_t>(3);
     },
     "02 00 0E 00 02 15 07  01 00  10 00 00 00 03"},
    {"SmallFixedCodecs", 32, 25,
     [](XPacket& p) {
         WritePacketU8(p, 0x7F);
         WritePacketU32(p, 0xDEADBEEF);
         WritePacketTwoU32(p, STTwoU32{1, 2});
         // Both texts carry the length 02 00, but the name is one two-byte character and the
         // coupon code is two single-byte ones.
         WritePacketName(p, L"Z");
         WriteCouponCode(p, "Q1");
     },
     "02 00 1C 00 02 20 19  7F  EF BE AD DE  01 00 00 00 02 00 00 00  02 00 5A 00  02 00 51 31"},
};

class GoldenBytesTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenBytesTest, FrameBytes) {
    const GoldenCase& c = GetParam();
    auto packet = std::make_unique<XPacket>(c.mainCmd, c.subCmd);
    c.build(*packet);
    // An EXPECT, so the bytes are still compared and shown when the packet reports an error.
    EXPECT_EQ(packet->GetError(), 0u);
    const nettest::Bytes frame = nettest::Serialized(*packet);
    if (c.frame) {
        // The expected text is parsed and printed again, so its spacing does not matter and a
        // mismatch shows two hex strings in the same form.
        EXPECT_EQ(nettest::ToHex(frame), nettest::ToHex(nettest::Hex(c.frame)));
    } else {
        // An STCharInfo with empty strings and no buffs: 55 bytes up to the
        // equipment, 28 slots of 16, then 104 bytes.
        EXPECT_EQ(frame.size(), 7u + 55u + 448u + 104u);
    }
}

INSTANTIATE_TEST_SUITE_P(Wire, GoldenBytesTest, ::testing::ValuesIn(kGoldenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Encoded sizes of every fixed record.
struct SizeCase {
    const char* name;
    std::function<void(XPacket&)> build;
    // Counts the fields without the seven header bytes: STMoveInfo is 47 here, while its frame
    // above is 54.
    std::size_t bytes;
};

// The braces pass a default-built record to each writer, so these rows check widths only; values
// and order are left to the golden frames.
const SizeCase kSizeCases[] = {
    {"STMoveInfo", [](XPacket& p) { WriteMoveInfo(p, {}); }, 47},
    {"STMoveStopInfo", [](XPacket& p) { WriteMoveStopInfo(p, {}); }, 33},
    {"STPositionSyncInfo", [](XPacket& p) { WritePositionSyncInfo(p, {}); }, 32},
    {"STMoveIgnoreMotionDeltaInfo", [](XPacket& p) { WriteMoveIgnoreMotionDeltaInfo(p, {}); }, 32},
    {"STJumpInfo", [](XPacket& p) { WriteJumpInfo(p, {}); }, 48},
    {"STStanceInfo", [](XPacket& p) { WriteStanceInfo(p, {}); }, 28},
    {"STMotionSyncInfo", [](XPacket& p) { WriteMotionSyncInfo(p, {}); }, 8},
    {"STTransportTakeInfo", [](XPacket& p) { WriteTransportTakeInfo(p, {}); }, 14},
    {"STLoopMotionInfo", [](XPacket& p) { WriteLoopMotionInfo(p, {}); }, 36},
    {"STPositionInfo", [](XPacket& p) { WritePositionInfo(p, {}); }, 16},
    {"STGroundStateInfo", [](XPacket& p) { WriteGroundStateInfo(p, {}); }, 12},
    {"STCharPointInfo", [](XPacket& p) { WriteCharPointInfo(p, {}); }, 48},
    {"STObjectInfoHeader", [](XPacket& p) { WriteObjectInfoHeader(p, {}); }, 26},
    {"STCharBaseInfoName20", [](XPacket& p) {
         // The one row with text: a two-byte length, 20 characters of two bytes and the 28 fixed
         // bytes make 70.
         STCharBaseInfo b;
         b.name = std::wstring(20, L'n');
         WriteCharBaseInfo(p, b);
     }, 2 + 40 + 28},
};

class RecordSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(RecordSizeTest, EncodedSize) {
    // The commands are arbitrary, since only the fields are counted.
    auto packet = std::make_unique<XPacket>(5, 0);
    GetParam().build(*packet);
    EXPECT_EQ(nettest::Fields(*packet).size(), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Wire, RecordSizeTest, ::testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
