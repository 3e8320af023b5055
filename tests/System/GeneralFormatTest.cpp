// Display helpers: fixed point, grouping, durations with unit texts, seeded
// random draws, bounded formatting, the screen centre and the mouse test.
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/VInputManager.h"
#include "Engine/Vision.h"
#include "Engine/hkvMath.h"
#include "GeneralFixture.h"
#include "Support/TableRows.h"
#include "System/AreaPorts.h"
#include "System/CStringUtil.h"
#include "System/GeneralHelpers.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/CItem.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Win32/CrtRandom.h"

namespace {

using qmtest::GeneralFixture;

// Loads a configuration and then fixes the separators and the grouping rule, so the expected texts
// do not depend on the locale. The fields can be set only after Load, which creates the object.
class Helpers : public GeneralFixture {
protected:
    void SetUp() override {
        GeneralFixture::SetUp();
        Load();
        general->m_wstrDecimalSeparator = L".";
        general->m_wstrThousandSeparator = L",";
        general->m_wstrGrouping = L"3;0";
    }
};

// One call of FormatFixedPoint and its text. The decimals are narrowed to 8 bits at the call, so a
// row must stay within 0 to 255.
struct FixedCase {
    double value;
    int decimals;
    bool alwaysShowFraction;
    bool round;
    const wchar_t* text;
};
// A fraction of zero is dropped unless alwaysShowFraction is set: 1.0 gives "1" or "1.00". A
// fraction that is not zero keeps all its digits, so 0.05 with three decimals is "0.050". Rounding
// works on the scaled magnitude: 1.2551 becomes 125.51, then 126, and the sign is put back for
// "-1.26".
constexpr FixedCase kFixedCases[] = {
    {3.14159, 2, false, true, L"3.14"},
    {2.5, 0, false, true, L"3"},
    {1.0, 2, false, false, L"1"},
    {1.0, 2, true, false, L"1.00"},
    {-0.004, 2, false, true, L"0"},      // shown as zero: no minus
    {-0.004, 2, true, true, L"0.00"},
    {-1.2551, 2, false, true, L"-1.26"},  // half-up on the magnitude
    {-1.259, 2, false, false, L"-1.25"}, // truncated toward zero
    {0.05, 3, false, true, L"0.050"},
    {12.3456, 12, false, false, L"12.345600000"},  // more than 9 decimals count as 9
    {1e300, 2, false, true, L"9200000000000000"},  // saturates, no overflow
};

TEST_F(Helpers, FixedPointTable) {
    for (const FixedCase& c : kFixedCases)
        EXPECT_EQ(general->FormatFixedPoint(c.value, static_cast<std::uint8_t>(c.decimals), c.alwaysShowFraction,
                                            c.round),
                  c.text)
            << c.value << " " << c.decimals;
    // The separator is read at each call, so a change takes effect without loading again.
    general->m_wstrDecimalSeparator = L",";
    EXPECT_EQ(general->FormatFixedPoint(3.14159, 2, false, true), L"3,14");
}

struct GroupCase {
    std::int64_t value;
    const wchar_t* grouping;
    const wchar_t* text;
};
// The sign is kept apart from the digits, so it does not count towards a group of three. INT64_MIN
// is the edge case here, since its magnitude is one more than INT64_MAX and cannot be had by
// negating the value. Of the rules listed, only "3;0" inserts separators.
constexpr GroupCase kGroupCases[] = {
    {999, L"3;0", L"999"},
    {1000, L"3;0", L"1,000"},
    {1234567, L"3;0", L"1,234,567"},
    {0, L"3;0", L"0"},
    {-123, L"3;0", L"-123"},        // never "-,123"
    {-1234, L"3;0", L"-1,234"},
    {-123456, L"3;0", L"-123,456"},
    {INT64_MIN, L"3;0", L"-9,223,372,036,854,775,808"},
    {1234567, L"3;2;0", L"1234567"},  // another rule: plain digits
    {1234567, L"3", L"1234567"},
};

TEST_F(Helpers, GroupingTable) {
    for (const GroupCase& c : kGroupCases) {
        general->m_wstrGrouping = c.grouping;
        // The old content shows that the result replaces the string and is not appended to it.
        std::wstring out = L"old text";
        general->FormatNumberGrouped(out, c.value);
        EXPECT_EQ(out, c.text) << c.value;
    }
    // The last row of the table left the rule "3" behind, which prints plain digits; without this
    // line no separator would appear below.
    general->m_wstrGrouping = L"3;0";
    general->m_wstrThousandSeparator = L".";
    std::wstring out;
    general->FormatNumberGrouped(out, 1234567);
    EXPECT_EQ(out, L"1.234.567");
}

TEST(StringUtil, DecimalTexts) {
    CStringUtil* util = CStringUtil::GetInstance();
    ASSERT_NE(util, nullptr);
    EXPECT_EQ(util->IntToWString(-5), L"-5");
    EXPECT_EQ(util->IntToWString(INT_MIN), L"-2147483648");
    EXPECT_EQ(util->UInt64ToWString(12345678901234ULL), L"12345678901234");
    // All 64 bits set read as -1 in a signed type. Values up to INT64_MAX, like the one above, are
    // not affected.
    EXPECT_EQ(util->UInt64ToWString(UINT64_MAX), L"-1");  // printed signed
}

TEST(Durations, SplitAndFormat) {
    int d, h, m, s;
    // 3723400 ms = 3600000 + 120000 + 3000 + 400, so 1 h, 2 min and 3 s; the remaining 400 ms are
    // dropped.
    SplitMilliseconds(3723400, h, m, s);
    EXPECT_EQ((std::vector<int>{h, m, s}), (std::vector<int>{1, 2, 3}));
    // 90061000 ms is one of each unit: 86400000 + 3600000 + 60000 + 1000.
    SplitMillisecondsDays(90061000, d, h, m, s);
    EXPECT_EQ((std::vector<int>{d, h, m, s}), (std::vector<int>{1, 1, 1, 1}));

    struct Case {
        std::wstring text;
        std::wstring expected;
    };
    // Without show-all, leading parts that are zero are left out, but the seconds stay, so 0 gives
    // "00s ". The last flag of the HMS form appends the tenths: 400 ms give "4". A null unit has
    // different effects: normally the number stays without a text ("02 05s "), HMS with show-all
    // drops the whole part, and DHMS with show-all keeps the number. That last form also ends
    // without a space.
    const Case cases[] = {
        {FormatDurationHMS(3723400, L"h", L"m", L"s", false, true), L"01h 02m 03s 4"},
        {FormatDurationHMS(3723400, L"h", L"m", L"s", false, false), L"01h 02m 03s "},
        {FormatDurationHMS(0, L"h", L"m", L"s", false, false), L"00s "},
        {FormatDurationHMS(125000, L"h", L"m", L"s", false, false), L"02m 05s "},
        {FormatDurationHMS(125000, L"h", nullptr, L"s", false, false), L"02 05s "},
        // Show-all: every part whose unit is given.
        {FormatDurationHMS(3723400, L"h", nullptr, L"s", true, false), L"01h 03s "},
        {FormatDurationDHMS(90061000, L"d", L"h", L"m", L"s", false), L"1d 01h 01m 01s "},
        {FormatDurationDHMS(61000, L"d", L"h", L"m", L"s", false), L"01m 01s "},
        {FormatDurationDHMS(0, L"d", L"h", L"m", L"s", false), L"00s "},
        {FormatDurationDHMS(90061000, L"d", L"h", nullptr, L"s", true), L"1d 01h 01 01s"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(Durations, UnitTextsFromTheTextTable) {
    TB_UI_STRING hour{}, minute{}, second{}, day{};
    day.key = 10;
    day.text = L"Tage";
    hour.key = 11;
    hour.text = L"Std";
    minute.key = 12;
    minute.text = L"Min";
    second.key = 13;
    second.text = L"Sek";
    // Loading replaces the whole table, so the ids 10 to 13 are the only ones that can be found
    // from here on.
    qmtest::LoadTableRows<TB_UI_STRING>({day, hour, minute, second});
    EXPECT_EQ(FormatDurationHMSById(3723400, 11, 12, 13, false, true), L"01Std 02Min 03Sek 4");
    // A missing text is empty, and in show-all counts as given.
    EXPECT_EQ(FormatDurationHMSById(3723400, 11, 99, 13, true, false), L"01Std 02 03Sek ");
    EXPECT_EQ(FormatDurationDHMSById(90061000, 10, 11, 12, 13), L"1Tage 01Std 01Min 01Sek ");
    // The table is shared by the whole program, so it is emptied for the tests that follow.
    qmtest::LoadTableRows<TB_UI_STRING>({});
}

TEST(Random, SeededDraws) {
    // The classic sequence from seed 1.
    QmSrand(1);
    // The elements of a braced list are evaluated from left to right, so the three draws are sure
    // to come in this order. As arguments of an ordinary function call they would not be.
    EXPECT_EQ((std::vector<int>{QmRand(), QmRand(), QmRand()}), (std::vector<int>{41, 18467, 6334}));

    QmSrand(1);
    // An empty or reversed integer range returns its first argument and takes no number from the
    // sequence. The draw from 10 to 20 below still gets 41, the first number after the seed.
    EXPECT_EQ(RandomIntInRange(5, 5), 5);
    EXPECT_EQ(RandomIntInRange(7, 3), 7);
    // The upper bound is exclusive: the remainder runs from 0 to 9, so the results run from 10 to
    // 19.
    EXPECT_EQ(RandomIntInRange(10, 20), 11);       // 10 + 41 % 10
    EXPECT_EQ(RandomFloatInRange(0.5f, 0.5005f), 0.5f);
    QmSrand(1);
    EXPECT_FLOAT_EQ(RandomFloatInRange(-2.0f, 2.0f), -1.959f);  // -2000 + 41 % 4000, in thousandths
    // Wide ranges do not overflow the integer part.
    EXPECT_EQ(RandomIntInRange(INT_MIN, INT_MAX), INT_MIN + 18467);

    QmSrand(7);
    for (int i = 0; i < 2000; ++i) {
        const float v = RandomFloatInRange(-2.0f, 2.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LT(v, 2.0f);
        // Results lie on a grid of thousandths. The tolerance covers only the rounding of the
        // float product.
        ASSERT_NEAR(v * 1000.0f, std::round(v * 1000.0f), 0.01f);
        // Reversed float bounds are put in order, giving 1.0 up to but not including 3.0. The
        // integer version above returns its first argument instead.
        const float w = RandomFloatInRange(3.0f, 1.0f);
        ASSERT_GE(w, 1.0f);
        ASSERT_LT(w, 3.0f);
        // The width of 6e38 is beyond the largest float, about 3.4e38, and would become infinite
        // if it were computed in that type.
        const float x = RandomFloatInRange(-3e38f, 3e38f);
        ASSERT_GE(x, -3e38f);
        ASSERT_LT(x, 3e38f);
    }
    // Too narrow a range gives the lower bound, also when given second.
    EXPECT_EQ(RandomFloatInRange(0.5005f, 0.5f), 0.5f);
    EXPECT_EQ(RandomFloatInRange(20000.5f, 20000.0f), 20000.0f);
}

TEST(BoundedFormat, CutsAndReports) {
    // The history is counted at the end of this test, so lines from earlier tests must go first.
    CDebugLog::ClearAll();
    char path[kPathBufferLength];
    EXPECT_TRUE(FormatPath260(path, "%s/%d", "dir", 7));
    EXPECT_STREQ(path, "dir/7");
    const std::string longName(400, 'x');
    EXPECT_FALSE(FormatPath260(path, "%s", longName.c_str()));
    // A text that is too long is cut, not refused: the buffer is filled up to its last place,
    // which holds the terminator.
    EXPECT_EQ(std::strlen(path), kPathBufferLength - 1);

    wchar_t wide[kWideBufferLength];
    EXPECT_TRUE(FormatWide64(wide, L"%ls %d", L"Lv", 60));
    EXPECT_EQ(std::wstring(wide), L"Lv 60");
    const std::wstring longText(300, L'y');
    EXPECT_FALSE(FormatWide64(wide, L"%ls", longText.c_str()));
    EXPECT_EQ(std::wstring(wide), std::wstring(kWideBufferLength - 1, L'y'));

    int cutLines = 0;
    for (const auto& line : CDebugLog::GetHistory())
        if (line.find("does not fit") != std::string::npos) ++cutLines;
    // Each cut writes one line to the log; the two calls that fitted write none of this kind.
    EXPECT_EQ(cutLines, 2);
}

TEST(ProgramDirectory, HasNoTrailingSeparator) {
    const std::string dir = GetProgramDirectory();
    ASSERT_FALSE(dir.empty());
    // Callers add the separator themselves, as the next check does; one at the end would be
    // doubled.
    EXPECT_NE(dir.back(), '/');
    EXPECT_TRUE(qmtest::FileExists(dir + "/test_System"));
}

TEST(Geometry, NormalizeOnlyValidVectors) {
    struct Case {
        hkvVec3 in;
        int result;
        hkvVec3 out;
    };
    const float nan = std::nanf("");
    // A refused vector returns 0 and keeps its content. The two short ones, 1e-7 and about 1.4e-6
    // long, are refused, while 2e-6 is long enough. NaN and infinite components are refused as
    // well.
    const Case cases[] = {
        {{3, 0, 4}, 1, {0.6f, 0, 0.8f}},
        {{0, 0, 1e-7f}, 0, {0, 0, 1e-7f}},
        {{1e-6f, -1e-6f, 0}, 0, {1e-6f, -1e-6f, 0}},
        {{nan, 1, 1}, 0, {nan, 1, 1}},
        {{INFINITY, 0, 0}, 0, {INFINITY, 0, 0}},
        {{0, -2e-6f, 0}, 1, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        hkvVec3 v = c.in;
        EXPECT_EQ(Vec3NormalizeIfValid(v), c.result);
        // The bytes are compared first because NaN is not equal to itself, and infinity minus
        // infinity is NaN, so those rows could not pass the tolerance check. The tolerance is for
        // the normalised rows.
        EXPECT_EQ(std::memcmp(&v, &c.out, sizeof(v)) == 0 || (std::fabs(v.x - c.out.x) < 1e-6f &&
                                                                std::fabs(v.y - c.out.y) < 1e-6f &&
                                                                std::fabs(v.z - c.out.z) < 1e-6f),
                  true);
    }
}

// Binding goes from the item's id to its row, and from there by classifyId and scriptId to the
// other two tables. The second constructor argument, 5, is the type the item starts with, so a
// change by the binding can be seen.
TEST(ItemTables, BindRowsAndTypeZero) {
    TB_ITEM sword{}, orphan{};
    sword.key = 100;
    sword.classifyId = 7;
    sword.scriptId = 900;
    orphan.key = 101;
    orphan.classifyId = 8;  // no such classification
    TB_ITEM_CLASSIFY kindZero{};
    kindZero.key = 7;
    kindZero.itemKind = 0;
    TB_ITEM_SCRIPT script{};
    script.key = 900;
    qmtest::LoadTableRows<TB_ITEM>({sword, orphan});
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({kindZero});
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});

    CItem item(100, 5);
    CGeneral::BindItemTables(&item);
    // A classification with itemKind 0 overwrites the type 5 with 0. Below, itemKind 3 leaves the
    // 5 in place.
    EXPECT_EQ(item.GetType(), 0);
    ASSERT_NE(item.GetTblItem(), nullptr);
    EXPECT_EQ(item.GetTblItem()->key, 100u);
    ASSERT_NE(item.GetTblScript(), nullptr);
    EXPECT_EQ(item.GetTblScript()->key, 900u);

    // Another classification type keeps the item's type; a missing script row binds none.
    TB_ITEM_CLASSIFY kindThree = kindZero;
    kindThree.itemKind = 3;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({kindThree});
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
    CItem other(100, 5);
    CGeneral::BindItemTables(&other);
    EXPECT_EQ(other.GetType(), 5);
    EXPECT_NE(other.GetTblItem(), nullptr);
    // The script row is optional: the item row is bound without it.
    EXPECT_EQ(other.GetTblScript(), nullptr);

    // Item 101 has a row but its classification 8 is missing, and 555 has no row at all. Both end
    // the same way, with no item row bound and the type unchanged.
    for (std::uint32_t id : {101u, 555u}) {
        CItem missing(id, 5);
        CGeneral::BindItemTables(&missing);
        EXPECT_EQ(missing.GetTblItem(), nullptr);
        EXPECT_EQ(missing.GetType(), 5);
    }
    // A null item is accepted and ignored.
    CGeneral::BindItemTables(nullptr);
    // Only these two tables still hold rows; the script table was emptied above.
    qmtest::LoadTableRows<TB_ITEM>({});
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
}

// Records each message with both parameters in the order of arrival, so the test can compare the
// whole sequence.
class MessageMover : public CMoverEx {
public:
    void MessageFunction(int id, std::intptr_t a, std::intptr_t b) override { messages.push_back({id, a, b}); }
    std::vector<std::tuple<int, std::intptr_t, std::intptr_t>> messages;
};
class MessageEntity : public VisBaseEntity_cl {
public:
    void MessageFunction(int id, std::intptr_t, std::intptr_t) override { ids.push_back(id); }
    std::vector<int> ids;
};

// The function takes any entity and sends message 102 only if it is a mover, with 1 or 0 for the
// flag and 0 as the second parameter. A plain entity gets no message, and null is skipped.
TEST(Entities, IgnoreGravityGoesToMoversOnly) {
    MessageMover mover;
    MessageEntity entity;
    SetMoverIgnoreGravity(&mover, true);
    SetMoverIgnoreGravity(&mover, false);
    SetMoverIgnoreGravity(&entity, true);
    SetMoverIgnoreGravity(nullptr, true);
    using M = std::tuple<int, std::intptr_t, std::intptr_t>;
    EXPECT_EQ(mover.messages, (std::vector<M>{{102, 1, 0}, {102, 0, 0}}));
    EXPECT_TRUE(entity.ids.empty());
}

// Stands in for the camera with an aim offset of 40 pixels, which moves the screen centre up from
// 450 to 410.
class FakeCamera : public ICameraPort {
public:
    bool Exists() override { return true; }
    float GetVerticalAimOffset() override { return 40.0f; }
};

TEST_F(Helpers, ScreenCentreAndMouse) {
    COptionManager::GetInstance().m_Graphic.width = 1600;
    COptionManager::GetInstance().m_Graphic.height = 900;
    float x = 0, y = 0;
    GetScreenCenterPoint(x, y);
    EXPECT_EQ(x, 800.0f);
    EXPECT_EQ(y, 450.0f);
    FakeCamera camera;
    SetCameraPort(&camera);
    GetScreenCenterPoint(x, y);
    EXPECT_EQ(y, 410.0f);
    // The port points at a local object, so it is cleared before that object goes out of scope.
    SetCameraPort(nullptr);

    // The video area is 0x0 while the video is not initialised.
    VInputManagerPC::GetMouse().SetPosition(10.0f, 10.0f);
    EXPECT_FALSE(CGeneral::IsMouseInWindow());
    Vision::Video::SetVideoMode(1280, 720);
    Vision::NoteEngineStarted("Quillmarch");
    struct Case {
        float x, y;
        bool inside;
    };
    // Both edges count as inside: 0,0 and 1280,720 pass, while one pixel beyond the right edge or
    // above the top does not.
    for (const Case& c : {Case{0, 0, true}, Case{1280, 720, true}, Case{1281, 5, false}, Case{5, -1, false}}) {
        VInputManagerPC::GetMouse().SetPosition(c.x, c.y);
        EXPECT_EQ(CGeneral::IsMouseInWindow(), c.inside) << c.x << "," << c.y;
    }
    // The engine state and the mouse position are global and not reset by the fixture, so they are
    // put back here.
    Vision::NoteEngineEnded();
    VInputManagerPC::GetMouse().SetPosition(0, 0);

    COptionManager::GetInstance().m_Game.autoPickUp = 1;
    EXPECT_TRUE(CGeneral::IsAutoPickUp());
}

}  // namespace
