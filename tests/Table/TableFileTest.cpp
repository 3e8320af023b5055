// The table file reader: what each field kind stores and adds to the running
// sum, the string count rules, reads past the end, opening and buffering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Engine/TextConvert.h"
#include "Engine/VisArchive.h"
#include "Engine/VisFile.h"
#include "Support/TestSupport.h"
#include "Table/CTableFile.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Table/CTableWriter.h"
#include "TableFixtures.h"
#include "Win32/Dialogs.h"

namespace {

using namespace std::string_literals;

// Takes ints so that values such as 0xFF can stand in the braces, where a char would be refused as
// narrowing. Zeros are appended like other bytes, so the result may hold them anywhere.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}
// Copies the float as it lies in memory, so the order is the machine's own, while Le16 and Le32
// fix the low byte first whatever the machine.
std::string F32Bytes(float f) {
    std::string s(4, '\0');
    std::memcpy(s.data(), &f, 4);
    return s;
}
// Keeps the low 16 bits only: 0x8000 becomes the bytes 00 80, and -1 would become FF FF.
std::string Le16(int v) { return Bytes({v & 0xFF, (v >> 8) & 0xFF}); }
std::string Le32(std::uint32_t v) { return Bytes({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)}); }

// A table file "t.res" whose row count is 1 followed by the bytes, opened.
class ReaderTest : public ::testing::Test {
protected:
    // The result of Open is not checked here, because it also tells whether there are rows; IsOpen
    // is what these tests depend on. The reader is left on the first byte of the body with a sum
    // of 0.
    void OpenWith(const std::string& body, int rowCount = 1) {
        qmtest::WriteFile(dir / "t.res", Le32(static_cast<std::uint32_t>(rowCount)) + body);
        file.Open(dir.path().c_str(), "t", 0, false);
        ASSERT_TRUE(file.IsOpen());
    }
    // Declared before the reader, so that the reader is destroyed first and its directory outlives
    // it.
    qmtest::TempDir dir;
    CTableFile file;
};

// --- each kind's value and its share of the running sum ---------------------
struct NumberCase {
    const char* name;
    QmFieldKind kind;
    std::string bytes;
    // A double holds every 32-bit integer and every float exactly, so one field serves all the
    // kinds without rounding.
    double stored;
    // What GetSum must give after this one value was read; for the F32 cases it differs from the
    // stored value.
    std::int64_t added;
};

// ReaderTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class NumberKinds : public ReaderTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberKinds, StoreTheValueAndAddByTheKindsRule) {
    const NumberCase& c = GetParam();
    OpenWith(c.bytes);
    double stored = 0;
    // Each read gets a null destination, which the reader accepts; the value is taken from the
    // return value alone.
    switch (c.kind) {
    case QmFieldKind::U8: stored = file.ReadU8(nullptr); break;
    case QmFieldKind::U16: stored = file.ReadU16(nullptr); break;
    case QmFieldKind::U32: stored = file.ReadU32(nullptr); break;
    case QmFieldKind::S8: stored = file.ReadS8(nullptr); break;
    case QmFieldKind::S16: stored = file.ReadS16(nullptr); break;
    case QmFieldKind::S32: stored = file.ReadS32(nullptr); break;
    case QmFieldKind::F32: stored = file.ReadF32(nullptr); break;
    default: FAIL();
    }
    // NaN is unequal to itself, so EXPECT_EQ would fail even when the right value was stored.
    if (std::isnan(c.stored))
        EXPECT_TRUE(std::isnan(stored));
    else
        EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(file.GetSum(), c.added);
    EXPECT_FALSE(file.HasFailed());
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Integers add their own value, signed kinds with their sign: the byte 0x80 adds -128 as S8. A
// float adds its whole part cut toward zero, so 2.9 adds 2 and -2.9 adds -2. NaN adds 0, and a
// value outside the 64-bit range adds the nearest limit. The stored values are written as
// double(2.9f) because the float nearest 2.9 is not the double nearest 2.9. The name becomes part
// of the test's name, so it must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberKinds,
    ::testing::Values(NumberCase{"U8Max", QmFieldKind::U8, Bytes({0xFF}), 255, 255},
                      NumberCase{"U16Max", QmFieldKind::U16, Bytes({0xFF, 0xFF}), 65535, 65535},
                      NumberCase{"U16LittleEndian", QmFieldKind::U16, Bytes({0x34, 0x12}), 0x1234, 0x1234},
                      NumberCase{"U32AllOnes", QmFieldKind::U32, Bytes({0xFF, 0xFF, 0xFF, 0xFF}), 4294967295.0,
                                 4294967295LL},
                      NumberCase{"S8AllOnesIsMinusOne", QmFieldKind::S8, Bytes({0xFF}), -1, -1},
                      NumberCase{"S8Min", QmFieldKind::S8, Bytes({0x80}), -128, -128},
                      NumberCase{"S16AllOnesIsMinusOne", QmFieldKind::S16, Bytes({0xFF, 0xFF}), -1, -1},
                      NumberCase{"S32AllOnesIsMinusOne", QmFieldKind::S32, Bytes({0xFF, 0xFF, 0xFF, 0xFF}), -1, -1},
                      NumberCase{"F32HalfAddsNothing", QmFieldKind::F32, F32Bytes(0.5f), 0.5, 0},
                      NumberCase{"F32MinusOneAndAHalf", QmFieldKind::F32, F32Bytes(-1.5f), -1.5, -1},
                      NumberCase{"F32TruncatesTowardZero", QmFieldKind::F32, F32Bytes(2.9f), double(2.9f), 2},
                      NumberCase{"F32NegativeTruncatesTowardZero", QmFieldKind::F32, F32Bytes(-2.9f), double(-2.9f), -2},
                      NumberCase{"F32TwelvePointSeven", QmFieldKind::F32, F32Bytes(12.7f), double(12.7f), 12},
                      NumberCase{"F32NaNAddsNothing", QmFieldKind::F32, F32Bytes(kNaN), double(kNaN), 0},
                      NumberCase{"F32InfinityAddsTheLimit", QmFieldKind::F32, F32Bytes(kInf), double(kInf),
                                 std::numeric_limits<std::int64_t>::max()},
                      NumberCase{"F32BeyondRangeAddsTheLimit", QmFieldKind::F32, F32Bytes(-1e30f), double(-1e30f),
                                 std::numeric_limits<std::int64_t>::min()}),
    [](const auto& info) { return std::string(info.param.name); });

// One 9e18 still fits below the signed limit of about 9.22e18, so no single value is cut to it;
// the second addition already passes the limit, and the third goes beyond 2 to the 64th as well,
// leaving about 8.55e18.
TEST_F(ReaderTest, SumWrapsLikeASigned64BitNumber) {
    std::string body;
    for (int i = 0; i < 3; ++i) body += F32Bytes(9e18f);  // each adds about 9e18
    OpenWith(body);
    for (int i = 0; i < 3; ++i) file.ReadF32(nullptr);
    // The expected sum is multiplied as unsigned, where wrapping is defined; the same product in
    // signed numbers would be undefined behaviour.
    const std::uint64_t each = static_cast<std::uint64_t>(static_cast<std::int64_t>(9e18f));
    EXPECT_EQ(file.GetSum(), static_cast<std::int64_t>(each * 3));
}

// The count is part of the sum, and bytes from 0x80 up count as negative: 4 + 65 - 128 - 1 + 127 =
// 67. The result is the number of text bytes, without the two of the count.
TEST_F(ReaderTest, NarrowStringBytesAddAsSignedValues) {
    OpenWith(Le16(4) + Bytes({'A', 0x80, 0xFF, 0x7F}));
    std::string text;
    EXPECT_EQ(file.ReadRowString(text, 32), 4);
    EXPECT_EQ(text, std::string("A\x80\xFF\x7F", 4));
    EXPECT_EQ(file.GetSum(), 4 + 65 - 128 - 1 + 127);
}

// The result counts bytes, not units, so one letter gives 2. The sum is 1 for the count, 0x41 for
// the low byte and 0 for the high byte: 66.
TEST_F(ReaderTest, WideStringOfOneLetterAddsCountAndBothBytes) {
    OpenWith(Le16(1) + Bytes({0x41, 0x00}));
    std::wstring text;
    EXPECT_EQ(file.ReadRowWString(text, 511), 2);
    EXPECT_EQ(text, L"A");
    EXPECT_EQ(file.GetSum(), 66);
}

// The units D83D and DE00 join to 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, so three units give
// two characters, which needs a wchar_t of 32 bits. The sum takes the raw bytes before joining
// and, unlike a narrow string, as unsigned values: 0xD8 adds 216, and the total is 568.
TEST_F(ReaderTest, WideStringKeepsSurrogatePairsAsOneCharacter) {
    OpenWith(Le16(3) + Bytes({0x3D, 0xD8, 0x00, 0xDE, 0x42, 0x00}));  // U+1F600, 'B'
    std::wstring text;
    EXPECT_EQ(file.ReadRowWString(text, 511), 6);
    EXPECT_EQ(text, std::wstring({wchar_t(0x1F600), L'B'}));
    EXPECT_EQ(file.GetSum(), 3 + 0x3D + 0xD8 + 0x00 + 0xDE + 0x42);
}

// --- string counts ----------------------------------------------------------
struct CountCase {
    const char* name;
    int count;          // count word written
    int textUnits;      // units of text that follow it (then a marker uint16)
    // The limit the field passes to the reader; a count equal to it is still read.
    int maxUnits;
    // Twice the count when the string is read, since it is in bytes, and 0 when the count is
    // refused.
    int returned;       // ReadRowWString's result
    // Compared only when returned is not 0; a refused count is checked against the old text
    // instead.
    std::size_t stored; // length of the stored text
};

class StringCounts : public ReaderTest, public ::testing::WithParamInterface<CountCase> {};

// After the string the file holds the uint16 0xBEEF: where the reader finds
// it tells how much of the file the string took.
TEST_P(StringCounts, DecideWhatIsReadAndWhatComesNext) {
    const CountCase& c = GetParam();
    std::string body = Le16(c.count & 0xFFFF);
    for (int i = 0; i < c.textUnits; ++i) body += Bytes({'a', 0});
    body += Bytes({0xEF, 0xBE});
    OpenWith(body);
    std::wstring text = L"before";
    EXPECT_EQ(file.ReadRowWString(text, c.maxUnits), c.returned);
    // A refused count takes just its own two bytes from the file and is not added to the sum. A
    // count of zero goes the same way, so it does not clear the destination either.
    if (c.returned == 0) {
        EXPECT_EQ(text, L"before");  // a refused count leaves the destination alone
        EXPECT_EQ(file.GetSum(), 0);
        const std::uint16_t next = file.ReadU16(nullptr);
        // Two text bytes 'a', 0 read as the number 0x0061; with no text behind the count, the
        // marker comes at once.
        EXPECT_EQ(next, c.textUnits > 0 ? 0x0061 : 0xBEEF) << "the text is read as the next fields";
    } else {
        EXPECT_EQ(text.size(), c.stored);
        EXPECT_EQ(file.ReadU16(nullptr), 0xBEEF);
    }
}

// The limit is tried from both sides: 511 units give 1022 bytes, 512 are refused, and likewise 255
// and 256 for a shorter field. As signed 16-bit numbers, 0x8000 is -32768 and 0xFFFF is -1.
INSTANTIATE_TEST_SUITE_P(Table, StringCounts,
                         ::testing::Values(CountCase{"Max511ReadWhole", 511, 511, 511, 1022, 511},
                                           CountCase{"Count512Refused", 512, 512, 511, 0, 0},
                                           CountCase{"Max255ReadWhole", 255, 255, 255, 510, 255},
                                           CountCase{"Count256RefusedByA255Field", 256, 256, 255, 0, 0},
                                           CountCase{"ZeroIsEmpty", 0, 0, 511, 0, 0},
                                           CountCase{"TopBitSetIsNegative", 0x8000, 0, 511, 0, 0},
                                           CountCase{"MinusOneRefused", 0xFFFF, 0, 511, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The text ends at the zero unit, but the reader still moves over all three units and adds their
// bytes: 3 + 97 + 98 = 198.
TEST_F(ReaderTest, ZeroUnitInsideAStringShortensItButEveryUnitCounts) {
    OpenWith(Le16(3) + Bytes({'a', 0, 0, 0, 'b', 0}));
    std::wstring text;
    EXPECT_EQ(file.ReadRowWString(text, 511), 6);
    EXPECT_EQ(text, L"a");
    EXPECT_EQ(file.GetSum(), 3 + 'a' + 'b');
}

// The widening reads several units at a time: at every length up to past the
// longest string, against a reading unit by unit, with a zero unit or a
// surrogate at each place of the blocks it reads (the first, within, the
// last, in the shorter steps after them). Each text ends its own allocation
// and starts at an odd address, so that a read past it or a misaligned access
// shows under the sanitizers.
TEST(WidenUtf16, AgreesWithAUnitByUnitReadingAtEveryLengthAndPlace) {
    // A fixed seed gives the same texts in each run, so a failing length and place can be found
    // again. The generator wraps at 32 bits; the units come from its upper half because the low
    // bits of such a generator repeat after short periods.
    std::uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    enum class Mark { None, Zero, PairedSurrogate, LoneSurrogate };
    int checked = 0;
    for (std::size_t units = 0; units <= 530; ++units) {
        for (Mark mark : {Mark::None, Mark::Zero, Mark::PairedSurrogate, Mark::LoneSurrogate}) {
            // An unmarked text needs one pass. A marked one takes at most 20 places and none at
            // length 0, so the writes at the place below never touch an empty vector.
            const std::size_t places = mark == Mark::None ? 1 : std::min<std::size_t>(units, 20);
            // The first ten passes mark units 0 to 9, later ones count back from the end: pass 10
            // takes the last unit and pass 19 the tenth from the end. With 12 units, passes 10 and
            // 11 take units 11 and 10.
            for (std::size_t k = 0; k < places; ++k) {
                // Places near the start, then near the end (the short steps).
                const std::size_t at = k < 10 ? k : units - (k - 9);
                std::vector<std::uint16_t> text(units);
                for (auto& u : text) {
                    // Units with both bytes high, low and mixed; no zeros or surrogates.
                    u = static_cast<std::uint16_t>(next() >> 16);
                    // The replacement lies between 0xFF01 and 0xFFFF, so it is neither zero nor a
                    // surrogate: 0xD83C becomes 0xFF3D. Otherwise a chance zero or surrogate would
                    // add a mark to the one under test.
                    if (u == 0 || (u & 0xF800u) == 0xD800u) u = static_cast<std::uint16_t>(0xFF00u | (u & 0xFFu) | 1u);
                }
                if (mark == Mark::Zero) text[at] = 0;
                // A low half with no high half before it, since the filler holds no surrogates.
                if (mark == Mark::LoneSurrogate) text[at] = 0xDC05;
                if (mark == Mark::PairedSurrogate) {
                    text[at] = 0xD83D;
                    // On the last unit there is no room for the second half, so that place tests a
                    // high half cut off by the end of the text.
                    if (at + 1 < units) text[at + 1] = 0xDE00;
                }
                // The one extra byte in front puts the 16-bit units at an odd offset from the
                // start of the allocation.
                std::vector<std::uint8_t> bytes(1 + 2 * units);  // the text ends the allocation
                if (units > 0) std::memcpy(bytes.data() + 1, text.data(), 2 * units);
                const std::uint8_t* start = bytes.data() + 1;

                // The function is given the full length but must take at most kMaxStringUnits
                // units; those beyond count neither in the text nor in the sum.
                const std::size_t kept = std::min<std::size_t>(units, CTableFile::kMaxStringUnits);
                // Starting from 1000 instead of 0 shows that the function adds to the caller's sum
                // and does not overwrite it. The number of units taken is added too, as the count
                // word is for a string in a file.
                std::uint64_t expectedSum = 1000 + kept;
                std::size_t length = kept;
                for (std::size_t i = 0; i < kept; ++i) {
                    expectedSum += start[2 * i] + start[2 * i + 1];
                    // Only the first zero sets the length, while the loop goes on adding bytes: a
                    // zero shortens the text but not the sum.
                    if (text[i] == 0 && length == kept) length = i;
                }
                const std::wstring expected = TextConvert::Utf16LeToWide(start, length);

                // The old value is longer than many of the texts, so leftovers from it would show
                // in the comparison.
                std::wstring got = L"an earlier, longer value of the destination string";
                std::uint64_t sum = 1000;
                QmWidenUtf16(start, units, got, sum);
                ASSERT_EQ(got, expected) << units << " units, mark " << static_cast<int>(mark) << " at " << at;
                ASSERT_EQ(sum, expectedSum) << units << " units, mark " << static_cast<int>(mark) << " at " << at;
                ++checked;
            }
        }
    }
    // Guards against loops that quietly check too little. There are 531 unmarked passes and 10410
    // for each of the three marks, 31761 in all.
    EXPECT_GT(checked, 30000);
}

// One unit above the limit is enough: as with wide strings, the result is 0 and the destination
// keeps its text.
TEST_F(ReaderTest, NarrowCountAboveTheMaximumIsRefused) {
    OpenWith(Le16(33) + std::string(33, 'x'));
    std::string text = "kept";
    EXPECT_EQ(file.ReadRowString(text, 32), 0);
    EXPECT_EQ(text, "kept");
}

// --- reads past the end -----------------------------------------------------
TEST_F(ReaderTest, ANumberPastTheEndFailsAndYieldsZero) {
    OpenWith(Bytes({1, 2}));
    std::uint32_t value = 99;
    // Two bytes are left where four are needed. A number's destination is set to zero on failure,
    // unlike a string's, which keeps its old text.
    EXPECT_EQ(file.ReadU32(&value), 0u);
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(file.HasFailed());
    EXPECT_EQ(file.GetSum(), 0);
    // The two bytes that were too few for the U32 would be enough for a U8, yet the failure holds.
    EXPECT_EQ(file.ReadU8(nullptr), 0) << "once failed, every later read fails";
}

TEST_F(ReaderTest, AStringCutShortFailsAndLeavesTheDestination) {
    // The count 10 is within the limit, so it is accepted, but only 4 of its 20 bytes follow. That
    // marks the file as failed, whereas after a refused count reading goes on. The s suffix keeps
    // the zeros in the literal.
    OpenWith(Le16(10) + "a\0b\0"s);
    std::wstring text = L"before";
    EXPECT_EQ(file.ReadRowWString(text, 511), 0);
    EXPECT_EQ(text, L"before");
    EXPECT_TRUE(file.HasFailed());
}

TEST_F(ReaderTest, AFailedFileGivesNothingMore) {
    OpenWith(Bytes({1, 2, 3, 4, 5, 6}));
    const std::uint8_t* p = nullptr;
    // Peek returns how many bytes are at hand, which may be more than the 4 asked for, and does
    // not move the reader.
    ASSERT_EQ(file.Peek(4, p), 6u);
    // Moves two bytes on and adds 3 to the sum: the caller works out the share itself, and it need
    // not match the bytes.
    file.Consume(2, 3);
    EXPECT_EQ(file.GetSum(), 3);
    file.SetReadPastEnd();
    // After the failure both arguments are ignored, so the sum stays 3; the four unread bytes are
    // no longer offered by Peek or counted as left.
    file.Consume(100, 5);
    EXPECT_EQ(file.GetSum(), 3);
    EXPECT_EQ(file.Peek(1, p), 0u);
    EXPECT_EQ(file.ReadU8(nullptr), 0);
    EXPECT_EQ(file.GetBytesLeft(), 0u);
    EXPECT_TRUE(file.HasFailed());
}

TEST_F(ReaderTest, ConsumeNeverMovesPastWhatWasPeeked) {
    OpenWith(Bytes({1, 2}));
    const std::uint8_t* p = nullptr;
    ASSERT_EQ(file.Peek(8, p), 2u);
    // Eight bytes are asked for but two were at hand, so the reader stops at the end of the file.
    // The read after it then fails in the usual way.
    file.Consume(8, 0);
    EXPECT_EQ(file.GetBytesLeft(), 0u);
    EXPECT_EQ(file.ReadU8(nullptr), 0);
    EXPECT_TRUE(file.HasFailed());
}

TEST_F(ReaderTest, RefillsAcrossTheBufferAndReadsLargeFilesWhole) {
    // Larger than the reader's buffer, so rows straddle refills.
    CTableWriter writer;
    std::wstring text;
    // The characters run from 0x4E00 to 0x4FFE: one unit each, no zeros and no surrogates, so
    // lengths in characters and in units agree.
    for (int i = 0; i < 511; ++i) text += static_cast<wchar_t>(0x4E00 + i);
    const int rows = 7000;
    for (int i = 0; i < rows; ++i) {
        writer.WriteU8(static_cast<std::uint8_t>(i));
        // The length goes from 0 to 511 and starts again, so the rows differ in size and refills
        // fall at changing places within them.
        ASSERT_TRUE(writer.WriteWString(text.substr(0, static_cast<std::size_t>(i % 512)), 511));
        writer.WriteU32(static_cast<std::uint32_t>(i));
    }
    qmtest::WriteFile(dir / "big.res", writer.MakeTableFile(rows));
    // Keeps the test honest if the rows are changed: they now take about 3.5 million bytes, and a
    // much smaller body might fit in one buffer.
    ASSERT_GT(writer.GetBody().size(), 3u << 20);
    ASSERT_TRUE(file.Open(dir.path().c_str(), "big", 0, false));
    for (int i = 0; i < rows; ++i) {
        // A new string for each row, because an empty string leaves its destination alone: row 512
        // has length 0 and would otherwise still show the text of row 511.
        std::wstring got;
        ASSERT_EQ(file.ReadU8(nullptr), static_cast<std::uint8_t>(i));
        file.ReadRowWString(got, 511);
        ASSERT_EQ(got, text.substr(0, static_cast<std::size_t>(i % 512)));
        ASSERT_EQ(file.ReadU32(nullptr), static_cast<std::uint32_t>(i));
    }
    EXPECT_FALSE(file.HasFailed());
    EXPECT_EQ(file.GetSum(), writer.GetSum());
    // Comes after the last row, when the reader stands at the trailer and its sum covers all the
    // rows.
    EXPECT_TRUE(CTableManager::CheckTableTrailer(file));
}

// --- opening ----------------------------------------------------------------
struct OpenCase {
    const char* name;
    std::string content;  // nullptr-like: "<missing>" for no file
    // Separate from result: a file without rows is open although Open returns false.
    bool opened;
    bool result;
    int rowCount;
};

class Opening : public ::testing::TestWithParam<OpenCase> {};

TEST_P(Opening, ReadsTheRowCountAndTellsWhetherThereAreRows) {
    const OpenCase& c = GetParam();
    qmtest::TempDir dir;
    if (c.content != "<missing>") qmtest::WriteFile(dir / "t.res", c.content);
    CTableFile file;
    EXPECT_EQ(file.Open(dir.path().c_str(), "t", 0, false), c.result);
    EXPECT_EQ(file.IsOpen(), c.opened);
    EXPECT_EQ(file.GetRowCount(), c.rowCount);
    EXPECT_EQ(file.GetName(), "t");
    EXPECT_EQ(file.GetSum(), 0) << "the row count is not summed";
}

// Only a count above zero makes Open succeed. All ones read as the signed number -1 and are kept
// as such, while a file too short for the count gives 0; both files stay open.
INSTANTIATE_TEST_SUITE_P(Table, Opening,
                         ::testing::Values(OpenCase{"Missing", "<missing>", false, false, 0},
                                           OpenCase{"Rows", Le32(3), true, true, 3},
                                           OpenCase{"NoRows", Le32(0), true, false, 0},
                                           OpenCase{"NegativeCount", Le32(0xFFFFFFFF), true, false, -1},
                                           OpenCase{"ShorterThanACount", Bytes({5, 0}), true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// In this mode the first word is a header word like the other two, and what follows them does not
// matter. None of the words enters the sum.
TEST(TableFileOpen, HeaderOnlyReadsThreeWordsAndLeavesMissingOnesZero) {
    qmtest::TempDir dir;
    qmtest::WriteFile(dir / "Data_c.res", Le32(7) + Le32(8) + Le32(9) + "extra");
    CTableFile file;
    EXPECT_TRUE(file.Open(dir.path().c_str(), "Data_c", 0, true));
    EXPECT_EQ(file.GetHeaderWord(0), 7u);
    EXPECT_EQ(file.GetHeaderWord(1), 8u);
    EXPECT_EQ(file.GetHeaderWord(2), 9u);
    EXPECT_EQ(file.GetSum(), 0);

    // Six bytes hold one whole word and half of the second. The half word reads as 0, not 8, and
    // opening the same object again also clears the 8 and 9 of the first file.
    qmtest::WriteFile(dir / "Data_c.res", Le32(7) + Bytes({8, 0}));
    EXPECT_TRUE(file.Open(dir.path().c_str(), "Data_c", 0, true));
    EXPECT_EQ(file.GetHeaderWord(0), 7u);
    EXPECT_EQ(file.GetHeaderWord(1), 0u);
    EXPECT_EQ(file.GetHeaderWord(2), 0u);
}

TEST(TableFileOpen, APathThatDoesNotFitIsRefused) {
    qmtest::TempDir dir;
    qmtest::WriteFile(dir / "t.res", Le32(1));
    // Repeated slashes still name the same directory, so the length of the path is the only reason
    // for the refusal. The last check shows that the object can be opened normally afterwards.
    const std::string longDir = dir.path() + std::string(1100, '/');
    CTableFile file;
    EXPECT_FALSE(file.Open(longDir.c_str(), "t", 0, false));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(file.Open(dir.path().c_str(), "t", 0, false));
}

TEST(TableFileOpen, BackslashesInTheDirectoryReadAsSlashes) {
    qmtest::TempDir dir;
    qmtest::WriteFile(dir / "Table/t.res", Le32(2));
    CTableFile file;
    EXPECT_TRUE(file.Open((dir.path() + "\\Table").c_str(), "t", 0, false));
    EXPECT_EQ(file.GetRowCount(), 2);
}

struct ModeCase {
    const char* name;
    int mode;
    const char* relativePath;  // where the file lies below the data directory
    bool found;
};

class StorageModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(StorageModes, ReadThroughTheEngineFileSystemIgnoringTheDirectory) {
    const ModeCase& c = GetParam();
    qmtest::TempDir data;
    qmtest::WriteFile(data / (std::string(c.relativePath) + "/t.res"), Le32(4));
    // Makes the game directory exist even in the cases whose table lies under bin.
    qmtest::WriteFile(data / "game/.keep", "");
    // The data directories are global to the process, so they are cleared before the test and
    // again at its end.
    VisFile_cl::RemoveAllDataDirectories();
    VisFile_cl::AddDataDirectory((data.path() + "/game").c_str());
    CTableFile file;
    // The directory given does not hold the table, so finding it proves that the mode alone chose
    // the place.
    EXPECT_EQ(file.Open("/nowhere", "t", c.mode, false), c.found);
    EXPECT_EQ(file.GetRowCount(), c.found ? 4 : 0);
    VisFile_cl::RemoveAllDataDirectories();
}

// Mode 1 finds bin/table beside the registered game directory, mode 2 finds table inside it. Mode
// 3 fails although the file lies where mode 2 would find it.
INSTANTIATE_TEST_SUITE_P(Table, StorageModes,
                         ::testing::Values(ModeCase{"PackedBinTable", 1, "bin/table", true},
                                           ModeCase{"PackedTable", 2, "game/table", true},
                                           ModeCase{"Mode2DoesNotLookInBin", 2, "bin/table", false},
                                           ModeCase{"UnknownMode", 3, "game/table", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ArchiveCase {
    const char* name;
    int mode;
    const char* dataDirectory;  // registered below the archive's folder
    // The full name from the archive's root, also when the registered directory is a folder within
    // the archive.
    const char* entry;          // the table file's name inside the archive
    bool cut;                   // the entry holds the file without its last byte
    bool loads;
};

class ArchivedTables : public ::testing::TestWithParam<ArchiveCase> {};

// Storage modes 1 and 2 read a table stored inside a packed archive through
// the engine's file system, and read no byte past its entry.
TEST_P(ArchivedTables, LoadFromInsideThePackedArchive) {
    const ArchiveCase& c = GetParam();
    qmtest::TempDir data;
    TB_UI_STRING row;
    row.key = 12;
    row.text = L"packed";
    std::string bytes = qmtable::MakeTableFile({&row}, QmSchemaOf<TB_UI_STRING>());
    // The row stays whole, since the lost byte is at the very end of the file, behind the rows.
    if (c.cut) bytes.pop_back();
    // Another entry right behind the table's, which a reader that ran past
    // the entry's end would take as the rest of the file.
    const std::string full = qmtable::MakeTableFile({&row}, QmSchemaOf<TB_UI_STRING>());
    // The second entry is exactly the byte that was cut off, so a reader running on into it would
    // see a complete file and the cut case would load.
    ASSERT_TRUE(VisPackedArchive::Write((data / "Tables.v").c_str(),
                                        {{c.entry, bytes}, {"zz/next.res", full.substr(full.size() - 1)}}, ""));
    VisFile_cl::RemoveAllDataDirectories();
    ASSERT_TRUE(VisFile_cl::AddDataDirectory((data.path() + "/" + c.dataDirectory).c_str()));
    // The dialog journal is shared by the whole process; emptied here, it counts only what this
    // load reports.
    Win32Dialogs::ClearJournal();

    EXPECT_EQ(g_TableManager.LoadTable("/nowhere", "tb_UI_String", c.mode), c.loads);
    const TB_UI_STRING* found = CTableManager::FindUIString(12u);
    // Holds for the cut file too: its row was stored before the end proved short, so a failed load
    // still leaves the row and reports one dialog.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text, L"packed");
    EXPECT_EQ(Win32Dialogs::Journal().size(), c.loads ? 0u : 1u);
    g_TableManager.Release();
    VisFile_cl::RemoveAllDataDirectories();
}

// For mode 1 the registered folder is data inside the archive, and the entry's bin/table lies
// beside it, the same layout as with plain directories.
INSTANTIATE_TEST_SUITE_P(
    Table, ArchivedTables,
    ::testing::Values(ArchiveCase{"Mode2", 2, "Tables.v", "table/tb_UI_String.res", false, true},
                      ArchiveCase{"Mode1FromAFolderOfTheArchive", 1, "Tables.v?data", "bin/table/tb_UI_String.res",
                                  false, true},
                      ArchiveCase{"EntryCutShort", 2, "Tables.v", "table/tb_UI_String.res", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
