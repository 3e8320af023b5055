// The row rules of the title, event, mission, transport and presentation
// tables, as one table of cases.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "Engine/TextConvert.h"
#include "Table/Rows/RowRules.h"

namespace {

// Class c gets title 100 + c, so a result names the class it was read for: 101 for class 1, 109
// for class 9. The key of 500 lies outside that range, so returning it in place of a title cannot
// pass for a right answer.
TB_TITLE_REWARD Reward() {
    TB_TITLE_REWARD r;
    r.key = 500;
    for (int c = 1; c <= 9; ++c) r.classTitleId[c - 1] = 100 + static_cast<std::uint32_t>(c);
    return r;
}

// The event number is the key's thousands: 1001 and 1999 give 1, while 2000 already gives 2. The
// percent plays no part in that.
TB_WORLD_EVENT_REWARD EventReward(std::uint32_t key, std::uint16_t percent) {
    TB_WORLD_EVENT_REWARD r;
    r.key = key;
    r.progressPercent = percent;
    return r;
}

// The cases hold the day count to 1 to 7: a stored 10 reads as 7 and a stored 0 as 1.
TB_WEEK_GROUP Group(std::uint8_t days) {
    TB_WEEK_GROUP g;
    g.dayCount = days;
    return g;
}

TB_WEEK_DAY Day(std::uint16_t id, std::uint8_t group) {
    TB_WEEK_DAY d;
    d.key = id;
    d.weekGroupId = group;
    return d;
}

TB_VFX_BATTLEMATERIAL HitEffects() {
    TB_VFX_BATTLEMATERIAL r;
    // The name carries index + 1, so the number in a result is the size class that was really
    // used. Class 9 held to 7 reads index 6 and gives "hit7".
    for (int i = 0; i < 7; ++i) r.effectFile[i] = L"hit" + std::to_wstring(i + 1);
    return r;
}

TB_VFX_GROUNDMATERIAL GroundEffects() {
    TB_VFX_GROUNDMATERIAL r;
    for (int i = 0; i < 9; ++i) r.effectFile[i] = L"ground" + std::to_wstring(i + 1);
    return r;
}

// The path is compared as text and not as a number: "0" means no path, but "00" is a name and
// becomes "00.xml".
TB_TRANSPORT_INFO Ride(const wchar_t* path) {
    TB_TRANSPORT_INFO r;
    r.pathName = path;
    return r;
}

TB_WIN_POSE Pose(const wchar_t* preview) {
    TB_WIN_POSE r;
    r.previewMovie = preview;
    return r;
}

// Joins all six fields into one padded text, so a single comparison covers the whole date and a
// failure prints it readably. A day written as 4 comes out as 04.
std::wstring Text(const QmEventDate& d) {
    wchar_t buf[64];
    std::swprintf(buf, 64, L"%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
    return buf;
}

// Numbers and truth values become text, so they fit the same two columns as file names and dates.
// The null check of a group without days thus reads as "1".
std::wstring N(long long v) { return std::to_wstring(v); }

// The two days of group 2, 10 and 12, have a day of group 1 between them, so the lookup has to go
// by group and not by position. No day belongs to group 4, which gives the null case.
const std::vector<TB_WEEK_DAY> kDays = {Day(10, 2), Day(11, 1), Day(12, 2), Day(20, 3)};

// Returns a pointer into kDays, or null for a group without days. The cases for groups 1 and 2
// read the key straight from it, so both groups must keep at least one day in kDays.
const TB_WEEK_DAY* First(std::uint8_t group) { return QmFirstDayOfWeekGroup(kDays, group); }

struct RuleCase {
    const char* rule;
    std::wstring got;
    std::wstring expected;
};

TEST(TableRowRules, Cases) {
    // The rules run while this array is being built, before the first comparison. In the date
    // cases one field out of range resets the whole date to the start of 2000, while a missing or
    // unreadable rest keeps what was read: "2023/05/06" stops after the year and gives 2023-01-01.
    // The current day of a week group is the start id plus the whole days passed, held to the
    // group: 86399 seconds add 0, and 30 days in a group of 3 from day 10 give 10 + 3 - 1 = 12.
    const RuleCase cases[] = {
        // Titles by class.
        {"title of class 1", N(QmTitleForClass(Reward(), 1)), L"101"},
        {"title of class 9", N(QmTitleForClass(Reward(), 9)), L"109"},
        {"class 10 uses class 1", N(QmTitleForClass(Reward(), 10)), L"101"},
        {"class 0 uses class 1, not the key", N(QmTitleForClass(Reward(), 0)), L"101"},
        {"a negative class uses class 1", N(QmTitleForClass(Reward(), -3)), L"101"},
        // World event rewards and progress.
        {"reward 1001 belongs to event 1", N(QmWorldEventOfReward(EventReward(1001, 0))), L"1"},
        {"reward 1999 belongs to event 1", N(QmWorldEventOfReward(1999)), L"1"},
        {"reward 2000 belongs to event 2", N(QmWorldEventOfReward(2000)), L"2"},
        // (The world event's progress in percent and its reward states are
        // the window's: EventMessagesTest.)
        // Event dates: read as far as the fields go, from the defaults.
        {"a date", Text(QmParseEventDate(L"2023-11-4 21:05:09")), L"2023-11-04 21:05:09"},
        {"blanks before numbers", Text(QmParseEventDate(L" 2023- 1- 2  3: 4: 5")), L"2023-01-02 03:04:05"},
        {"the upper limits", Text(QmParseEventDate(L"2040-12-31 24:60:60")), L"2040-12-31 24:60:60"},
        {"year 1999", Text(QmParseEventDate(L"1999-12-31 23:59:59")), L"2000-01-01 00:00:00"},
        {"year 2041", Text(QmParseEventDate(L"2041-01-01 00:00:00")), L"2000-01-01 00:00:00"},
        {"month 13", Text(QmParseEventDate(L"2023-13-01 00:00:00")), L"2000-01-01 00:00:00"},
        {"day 0", Text(QmParseEventDate(L"2023-01-00 00:00:00")), L"2000-01-01 00:00:00"},
        {"minute 61", Text(QmParseEventDate(L"2023-01-01 00:61:00")), L"2000-01-01 00:00:00"},
        {"minute 61 after a missing second", Text(QmParseEventDate(L"2030-02-03 04:61")), L"2000-01-01 00:00:00"},
        {"the second missing keeps its default", Text(QmParseEventDate(L"2023-05-06 07:08")), L"2023-05-06 07:08:00"},
        {"the time missing keeps its default", Text(QmParseEventDate(L"2030-02-03")), L"2030-02-03 00:00:00"},
        {"another separator ends the reading", Text(QmParseEventDate(L"2023/05/06 07:08:09")), L"2023-01-01 00:00:00"},
        {"a word ends the reading", Text(QmParseEventDate(L"2024-07-x")), L"2024-07-01 00:00:00"},
        {"an empty text", Text(QmParseEventDate(L"")), L"2000-01-01 00:00:00"},
        {"a word", Text(QmParseEventDate(L"garbage")), L"2000-01-01 00:00:00"},
        {"a number too long", Text(QmParseEventDate(L"20230000000-1-1 0:0:0")), L"2000-01-01 00:00:00"},
        // Week groups.
        {"a group of 3 days", N(QmWeekGroupDayCount(Group(3))), L"3"},
        {"10 days count as 7", N(QmWeekGroupDayCount(Group(10))), L"7"},
        {"0 days give one day", N(QmWeekGroupDayCount(Group(0))), L"1"},
        {"1 day gives one day", N(QmWeekGroupDayCount(Group(1))), L"1"},
        {"the first day of group 2 is the smaller id", N(First(2)->key), L"10"},
        {"the first day of group 1", N(First(1)->key), L"11"},
        {"a group without days", N(First(4) == nullptr), L"1"},
        {"the start day", N(QmWeekGroupCurrentDay(10, 7, 1000, 1000)), L"10"},
        {"one whole day later", N(QmWeekGroupCurrentDay(10, 7, 1000, 1000 + 86400)), L"11"},
        {"a day less a second later", N(QmWeekGroupCurrentDay(10, 7, 1000, 1000 + 86399)), L"10"},
        {"past the last day", N(QmWeekGroupCurrentDay(10, 3, 0, 30 * 86400)), L"12"},
        {"before the start", N(QmWeekGroupCurrentDay(10, 3, 86400, 0)), L"10"},
        // Presentation.
        {"size class 9 shows class 7", QmHitEffectFile(HitEffects(), 9), L"hit7"},
        {"size class 0 shows class 1", QmHitEffectFile(HitEffects(), 0), L"hit1"},
        {"size class 4", QmHitEffectFile(HitEffects(), 4), L"hit4"},
        {"ground material 12 shows 9", QmGroundEffectFile(GroundEffects(), 12), L"ground9"},
        {"ground material -1 shows 1", QmGroundEffectFile(GroundEffects(), -1), L"ground1"},
        {"ground material 5", QmGroundEffectFile(GroundEffects(), 5), L"ground5"},
        {"the text 0 is no path", QmTransportPathFile(Ride(L"0")), L""},
        {"a path name plays its file", QmTransportPathFile(Ride(L"Path_01")), L"Path_01.xml"},
        {"the text 00 is a name", QmTransportPathFile(Ride(L"00")), L"00.xml"},
        {"preview 0 plays no movie", QmWinPosePreviewMovie(Pose(L"0")), L""},
        {"a preview plays the text plus .avi", QmWinPosePreviewMovie(Pose(L"Win_01")), L"Win_01.avi"},
        {"an empty preview plays no movie", QmWinPosePreviewMovie(Pose(L"")), L""},
    };
    // A failed case does not stop the loop, and its rule text tells which one it was.
    for (const RuleCase& c : cases) EXPECT_EQ(c.got, c.expected) << c.rule;
}

// Builds the expected time with the C library in the machine's own time zone, so the expectations
// hold wherever the test runs.
std::int64_t Local(int y, int mo, int d, int h, int mi, int s) {
    std::tm t{};
    // A tm counts years from 1900 and months from 0: February 2030 is stored as 130 and 1.
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    // A negative value lets mktime work out whether summer time applies. A fixed 0 would move a
    // date such as 2020-5-1 by an hour in zones that have summer time then.
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t));
}

// The local time the play scene's world-event request and the quick menu's
// world-event button compare with the server's time.
TEST(TableRowRules, AnEventDateIsItsLocalTimeAndABadOneTheStartOf2000) {
    // The start of 2000 in local time, computed because its value in seconds differs between time
    // zones.
    const std::int64_t origin = Local(2000, 1, 1, 0, 0, 0);
    struct DateCase {
        const wchar_t* text;
        std::int64_t expected;
    };
    // A bad field gives the origin even when the fields before it are good, as with minute 61. A
    // missing time is no error and means midnight of that day.
    const DateCase cases[] = {
        {L"1999-12-31 23:59:59", origin},
        {L"", origin},
        {L"garbage", origin},
        {L"2041-01-01 00:00:00", origin},
        {L"2020-13-1 0:0:0", origin},
        {L"2030-02-03 04:61:06", origin},
        {L"2030-02-03", Local(2030, 2, 3, 0, 0, 0)},
        {L"2030-02-03 04:05:06", Local(2030, 2, 3, 4, 5, 6)},
        {L"2020-5-1 12:0:0", Local(2020, 5, 1, 12, 0, 0)},
    };
    for (const DateCase& c : cases) EXPECT_EQ(QmEventDateLocalTime(c.text), c.expected) << TextConvert::WideToUtf8(c.text);
}

}  // namespace
