// The trailer check that ends every table load, and the MD5 text it uses.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "Support/TestSupport.h"
#include "Table/CTableFile.h"
#include "Table/CTableManager.h"
#include "Table/CTableWriter.h"
#include "TableFixtures.h"
#include "Win32/Dialogs.h"

namespace {

TEST(MakeMd5Hex, GivesLowerCaseHexOfTheDigest) {
    EXPECT_EQ(CTableManager::MakeMd5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(CTableManager::MakeMd5Hex("0"), "cfcd208495d565ef66e7dff9f98764da");
    EXPECT_EQ(CTableManager::MakeMd5Hex("-1"), "6bb61e3b7bce0931da574d19d1d82c88");
    EXPECT_EQ(CTableManager::MakeMd5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

std::string Count(int n) {
    const std::int16_t c = static_cast<std::int16_t>(n);
    return std::string(reinterpret_cast<const char*>(&c), 2);
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Rows of the fixture: one int32 field holding the value.
struct TrailerCase {
    const char* name;
    std::int32_t value;  // the one field of the file's one row
    // The trailer bytes for the sum's digest (hex: the right digest).
    std::string (*trailer)(const std::string& hex);
    bool accepted;
};

class TrailerCheck : public ::testing::TestWithParam<TrailerCase> {};

TEST_P(TrailerCheck, AcceptsOnlyTheExactLowerCaseDigest) {
    const TrailerCase& c = GetParam();
    CTableWriter writer;
    writer.WriteS32(c.value);
    const std::string hex = CTableManager::MakeMd5Hex(std::to_string(writer.GetSum()));
    qmtest::TempDir dir;
    const std::int32_t one = 1;
    qmtest::WriteFile(dir / "tb_Test.res",
                      std::string(reinterpret_cast<const char*>(&one), 4) + writer.GetBody() + c.trailer(hex));

    Win32Dialogs::ClearJournal();
    CTableFile file;
    file.Open(dir.path().c_str(), "tb_Test", 0, false);
    file.ReadS32(nullptr);
    EXPECT_EQ(CTableManager::VerifyTableTrailer(file), c.accepted);
    const auto& boxes = Win32Dialogs::Journal();
    if (c.accepted) {
        EXPECT_TRUE(boxes.empty());
    } else {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Failed loading table file.(tb_Test)");
        EXPECT_EQ(boxes[0].caption, "Error");
        EXPECT_EQ(boxes[0].type, MB_OK);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TrailerCheck,
    ::testing::Values(
        TrailerCase{"Correct", 5, [](const std::string& h) { return Count(32) + h; }, true},
        TrailerCase{"NegativeSumCarriesTheMinusSign", -7, [](const std::string& h) { return Count(32) + h; }, true},
        TrailerCase{"BytesAfterTheTrailerAreNotRead", 5, [](const std::string& h) { return Count(32) + h + "junk"; },
                    true},
        TrailerCase{"UpperCaseHex", 5, [](const std::string& h) { return Count(32) + Upper(h); }, false},
        TrailerCase{"BlankInsideTheCount", 5, [](const std::string& h) { return Count(32) + h.substr(0, 31) + " "; },
                    false},
        TrailerCase{"LineEndInsideTheCount", 5, [](const std::string& h) { return Count(33) + h + "\n"; }, false},
        TrailerCase{"ThirtyThreeBytesStartingWithTheDigest", 5,
                    [](const std::string& h) { return Count(33) + h + "0"; }, false},
        TrailerCase{"Shorter", 5, [](const std::string& h) { return Count(31) + h.substr(0, 31); }, false},
        TrailerCase{"EmptyTrailer", 5, [](const std::string&) { return Count(0); }, false},
        TrailerCase{"NegativeCount", 5, [](const std::string& h) { return Count(-32) + h; }, false},
        TrailerCase{"Missing", 5, [](const std::string&) { return std::string(); }, false},
        TrailerCase{"DigestOfTheUnsignedSum", -7,
                    [](const std::string&) { return Count(32) + CTableManager::MakeMd5Hex("4294967289"); }, false},
        TrailerCase{"DigestOfAnotherSum", 5,
                    [](const std::string&) { return Count(32) + CTableManager::MakeMd5Hex("6"); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrailerSum, TheTrailerNeverCountsTowardItsOwnSum) {
    // Two tables with the same field sum carry the same trailer.
    CTableWriter a, b;
    a.WriteU8(3);
    b.WriteU16(1);
    b.WriteU8(2);
    EXPECT_EQ(a.MakeTableFile().substr(5), b.MakeTableFile().substr(7));
}

TEST(TrailerSum, AnEmptyTableCarriesTheDigestOfZero) {
    const std::string empty = qmtable::EmptyTableFile();
    EXPECT_EQ(empty.size(), 38u);
    EXPECT_EQ(empty.substr(6), CTableManager::MakeMd5Hex("0"));
}

}  // namespace
