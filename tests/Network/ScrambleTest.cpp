// Body scrambling and the scramble key setting of the client root.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Network/XPacket.h"
#include "Network/XScrambleKey.h"
#include "NetworkTestUtil.h"
#include "Support/TestSupport.h"
#include "Support/TestPaths.h"

namespace {

using nettest::Bytes;

// Checks that a frame's body is XORed with a three-byte row of the key table while its five header
// bytes stay as they are, and that a key file is either loaded whole or refused. The low byte of
// the frame's first word selects the row. A row takes four bytes in the table, of which three are
// used, so body byte i meets key[row * 4 + i % 3]. XOR is its own inverse, so one operation serves
// both directions. The table is shared by the whole process, so the built-in one is restored
// before and after each test.
class ScrambleTest : public ::testing::Test {
protected:
    void SetUp() override {
        CDebugLog::ClearAll();
        XScrambleKey::UseBuiltIn();
    }
    void TearDown() override { XScrambleKey::UseBuiltIn(); }

    // A valid key file whose row r is (r, r + 1, r + 2), with some rows replaced.
    static std::string KeyFile(const std::string& rowOverride = "", int overriddenRow = -1) {
        std::string text = "[ScrambleKey]\n";
        char line[64];
        for (int r = 0; r < 256; ++r) {
            // With the default of -1 no row matches and the file is complete. An overridden row
            // with an empty value is left out altogether, which is how a missing row is produced.
            if (r == overriddenRow) {
                if (!rowOverride.empty()) text += "Row" + std::to_string(r) + "=" + rowOverride + "\n";
                continue;
            }
            // The mask makes the last rows wrap around: row 254 is FE FF 00 and row 255 is FF 00
            // 01.
            std::snprintf(line, sizeof(line), "Row%d=%02X %02X %02X\n", r, r & 0xFF, (r + 1) & 0xFF, (r + 2) & 0xFF);
            text += line;
        }
        return text;
    }
};

// Returns the unscrambled frame of a 20 / 03 packet. Its size is fieldBytes + 7: five header
// bytes, main, sub and the fields, which start 01 08 0F.
Bytes BuiltFrame(std::size_t fieldBytes) {
    auto packet = std::make_unique<XPacket>(0x20, 0x03);
    for (std::size_t i = 0; i < fieldBytes; ++i) packet->Write<std::uint8_t>(static_cast<std::uint8_t>(i * 7 + 1));
    return nettest::Serialized(*packet);
}

TEST_F(ScrambleTest, ScrambleBodyXorsEachBodyByteWithItsRowAndColumnAndSparesTheHeader) {
    auto packet = std::make_unique<XPacket>(0x20, 0x03);
    // With main and sub the body has 122 bytes, which is two full 48-byte periods and a tail of
    // 26.
    for (int i = 0; i < 120; ++i) packet->Write<std::uint8_t>(static_cast<std::uint8_t>(i * 7 + 1));
    const Bytes clear = nettest::Serialized(*packet);
    Bytes sent(clear.size());
    std::size_t length = 0;
    ASSERT_TRUE(packet->ScrambleBody(sent.data(), sent.size(), length));
    ASSERT_EQ(length, clear.size());
    const std::uint8_t* key = XScrambleKey::GetTable();
    EXPECT_TRUE(std::equal(sent.begin(), sent.begin() + 5, clear.begin()));
    for (std::size_t i = 5; i < clear.size(); ++i) {
        // The column is counted from the start of the body, not of the frame: frame bytes 5, 6 and
        // 7 use key[8], key[9] and key[10], and byte 8 uses key[8] again.
        ASSERT_EQ(sent[i], clear[i] ^ key[2 * 4 + (i - 5) % 3]) << "body byte " << i - 5;
    }
    EXPECT_EQ(nettest::Serialized(*packet), clear);  // the packet itself stays in clear

    // The receive side restores the body with the row its selector names.
    ASSERT_TRUE(XPacket::UnscrambleFrame(sent.data(), sent.size()));
    EXPECT_EQ(sent, clear);
}

// Every body length through several 48-byte periods, copied and in place:
// each byte is XORed once with its row's column, none is skipped or done twice.
TEST_F(ScrambleTest, EveryBodyLengthXorsEachByteOnceWithItsColumnCopiedOrInPlace) {
    const std::uint8_t* key = XScrambleKey::GetTable();
    for (const std::uint8_t row : {std::uint8_t{0}, std::uint8_t{2}, std::uint8_t{0x7F}, std::uint8_t{0xFF}}) {
        // Starts at the empty body and goes up to 150, past three periods (144), so each possible
        // tail length of 0 to 47 occurs.
        for (std::size_t length = 0; length <= 150; ++length) {
            Bytes clear(length), expected(length);
            for (std::size_t i = 0; i < length; ++i) {
                clear[i] = static_cast<std::uint8_t>(i * 31 + 7);
                expected[i] = static_cast<std::uint8_t>(clear[i] ^ key[row * 4 + i % 3]);
            }
            Bytes copied(length + 1, 0xAA);  // one guard byte past the end
            XPacket::ScrambleCopy(copied.data(), clear.data(), length, row);
            ASSERT_TRUE(std::equal(expected.begin(), expected.end(), copied.begin())) << "row " << int(row) << " length " << length;
            // The extra byte keeps its 0xAA only if the copy stops at length. A routine that
            // writes whole blocks over a short tail would change it.
            ASSERT_EQ(copied[length], 0xAA) << "length " << length;
            Bytes inPlace = clear;
            XPacket::ScrambleBytes(inPlace.data(), length, row);
            ASSERT_EQ(inPlace, expected) << "row " << int(row) << " length " << length;
        }
    }
}

// fieldBytes leaves out main and sub, so the scrambled body is two bytes longer: 94 gives 96,
// exactly two 48-byte periods, and 100 gives 102, two periods and a tail of 6.
struct RoundTripCase {
    const char* name;
    std::size_t fieldBytes;
    std::uint16_t selector;
};

class ScrambleRoundTripTest : public ScrambleTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(ScrambleRoundTripTest, TwiceRestoresTheBytes) {
    const RoundTripCase& c = GetParam();
    Bytes frame = BuiltFrame(c.fieldBytes);
    // The selector is stored low byte first. The selector 0x0107 gives 07 01 and so row 7, while
    // 0xFF00 gives row 0 although its high byte is set.
    frame[0] = static_cast<std::uint8_t>(c.selector & 0xFF);
    frame[1] = static_cast<std::uint8_t>(c.selector >> 8);
    const Bytes original = frame;
    // The frame is still in clear, so this first call in fact scrambles it. The second call brings
    // the bytes back.
    ASSERT_TRUE(XPacket::UnscrambleFrame(frame.data(), frame.size()));
    EXPECT_TRUE(std::equal(frame.begin(), frame.begin() + 5, original.begin()));
    if (c.fieldBytes > 0) {
        EXPECT_NE(frame, original);
    }
    // Only the selector's low byte picks the row.
    const std::uint8_t* key = XScrambleKey::GetTable();
    // This byte is main, which is there even when the packet has no fields, so the check also
    // holds for the NoFields case.
    EXPECT_EQ(frame[5], original[5] ^ key[(c.selector & 0xFF) * 4]);
    ASSERT_TRUE(XPacket::UnscrambleFrame(frame.data(), frame.size()));
    EXPECT_EQ(frame, original);
}

INSTANTIATE_TEST_SUITE_P(Wire, ScrambleRoundTripTest,
                         ::testing::Values(RoundTripCase{"NoFields", 0, 2}, RoundTripCase{"Short", 5, 2},
                                           RoundTripCase{"BlockAndTail", 100, 0x0107},
                                           RoundTripCase{"ExactBlocks", 94, 0xFF00},
                                           RoundTripCase{"LastRow", 3000, 0x00FF}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrambleTest, UnscrambleRefusesWhatIsNotOneWholeFrame) {
    // The frame is 11 bytes long, and its length word counts the header too. One byte less no
    // longer matches that word, and 4 bytes cannot even hold the header.
    Bytes frame = BuiltFrame(4);
    const Bytes original = frame;
    EXPECT_FALSE(XPacket::UnscrambleFrame(frame.data(), frame.size() - 1));  // length word says more
    EXPECT_FALSE(XPacket::UnscrambleFrame(frame.data(), 4));
    frame[2] = 4;  // a length word below the header
    frame[3] = 0;
    EXPECT_FALSE(XPacket::UnscrambleFrame(frame.data(), frame.size()));
    // Only the low byte needs restoring, since the high byte of 11 was already 0. The comparison
    // then shows that none of the refused calls touched the frame.
    frame[2] = original[2];
    EXPECT_EQ(frame, original);
}

// ---- the key setting ----------------------------------------------------------------

TEST_F(ScrambleTest, TheShippedSettingIsTheBuiltInTable) {
    const std::string path = std::string(QM_SOURCE_DIR) + "/sample/root/" + XScrambleKey::kFileName;
    // Load has to succeed for the comparison to mean anything: SetUp has already chosen the
    // built-in table, so a load that did nothing would compare equal as well.
    ASSERT_TRUE(XScrambleKey::Load(path.c_str()));
    EXPECT_EQ(std::memcmp(XScrambleKey::GetTable(), XScrambleKey::GetBuiltInTable(), XScrambleKey::kTableSize), 0);
}

TEST_F(ScrambleTest, ADeployedTableReplacesTheBuiltInOne) {
    qmtest::TempDir dir;
    qmtest::WriteFile(dir / "ScrambleKey.ini", KeyFile());
    ASSERT_TRUE(XScrambleKey::Load((dir / "ScrambleKey.ini").c_str()));
    const std::uint8_t* key = XScrambleKey::GetTable();
    // Row 7 of the generated file is 07 08 09, so columns 0 and 2 hold 7 and 9.
    EXPECT_EQ(key[7 * 4 + 0], 7);
    EXPECT_EQ(key[7 * 4 + 2], 9);
    EXPECT_EQ(key[255 * 4 + 1], 0);  // (255 + 1) & 0xFF

    Bytes frame = BuiltFrame(3);  // body 20 03 01 08 0F
    ASSERT_TRUE(XPacket::UnscrambleFrame(frame.data(), frame.size()));
    // Worked through: 20^02=22, 03^03=00, 01^04=05, then the row starts again with 08^02=0A and
    // 0F^03=0C.
    EXPECT_EQ(nettest::ToHex(std::span(frame).subspan(5)), "22 00 05 0A 0C");  // row 2 = 02 03 04
}

struct BadKeyFileCase {
    const char* name;
    const char* value;  // Row9's value; empty: the row is missing
};

class BadKeyFileTest : public ScrambleTest, public ::testing::WithParamInterface<BadKeyFileCase> {};

TEST_P(BadKeyFileTest, IsRefusedWholeAndLogged) {
    qmtest::TempDir dir;
    qmtest::WriteFile(dir / "ScrambleKey.ini", KeyFile(GetParam().value, 9));
    EXPECT_FALSE(XScrambleKey::Load((dir / "ScrambleKey.ini").c_str()));
    // The other 255 rows of the file are valid, yet none may be used. A loader that stored rows
    // while reading would already have replaced rows 0 to 8 here.
    EXPECT_EQ(std::memcmp(XScrambleKey::GetTable(), XScrambleKey::GetBuiltInTable(), XScrambleKey::kTableSize), 0);
    EXPECT_TRUE(nettest::LogContains("Row9 is missing or malformed"));
}

INSTANTIATE_TEST_SUITE_P(Wire, BadKeyFileTest,
                         ::testing::Values(BadKeyFileCase{"Missing", ""}, BadKeyFileCase{"TwoBytes", "01 02"},
                                           BadKeyFileCase{"FourBytes", "01 02 03 04"},
                                           BadKeyFileCase{"NotHex", "01 0G 03"},
                                           BadKeyFileCase{"OddDigits", "010 203"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrambleTest, AMissingSettingKeepsTheBuiltInTable) {
    qmtest::TempDir dir;
    EXPECT_FALSE(XScrambleKey::Load((dir / "ScrambleKey.ini").c_str()));
    EXPECT_EQ(std::memcmp(XScrambleKey::GetTable(), XScrambleKey::GetBuiltInTable(), XScrambleKey::kTableSize), 0);
    EXPECT_TRUE(nettest::LogContains("not found"));
}

TEST_F(ScrambleTest, RowValues) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Letter case and the blanks around bytes do not matter, and the blanks may be missing. The
    // two digits of a byte must stand together, and exactly three bytes are allowed with nothing
    // after them.
    const Case cases[] = {{"CD 71 0C", true}, {"cd710c", true}, {"  CD\t71 0C  ", true}, {"CD 71", false},
                          {"CD 71 0C 00", false}, {"", false}, {"C D 71 0C", false}, {"CD 71 0C;", false}};
    for (const Case& c : cases) {
        // The 1s show whether a refused value was written: "CD 71" has two good bytes before it
        // fails, and row[0] must still be 1.
        std::uint8_t row[3] = {1, 1, 1};
        EXPECT_EQ(XScrambleKey::ParseRow(c.text, row), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(row[0], 0xCD);
            EXPECT_EQ(row[2], 0x0C);
        } else {
            EXPECT_EQ(row[0], 1) << "a refused value changes nothing: " << c.text;
        }
    }
}

}  // namespace
