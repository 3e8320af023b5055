// The item-side data managers as the item messages leave them: cool-downs
// counted down by the server clock, item-use records and the hours until the
// daily reset, and the production limits with their texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CGameItemUseInfoManager.h"
#include "Manager/CItemCoolTimeManager.h"
#include "Manager/CItemExchangeManager.h"
#include "Manager/CMyBroachManager.h"
#include "Manager/CMyRePackageCostumeItemManager.h"
#include "Manager/CMySocketManager.h"
#include "Manager/CProductionLimitManager.h"
#include "Network/Records/CraftResultRecordLayouts.h"
#include "Network/Records/ExchangeRecordLayouts.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Support/BroachSetRows.h"
#include "Support/DistinctRows.h"
#include "System/General.h"
#include "PlayMessagesFixture.h"
#include "Network/STWorldDate.h"
#include "System/CGameServerTimeManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_MAKE.h"

namespace item_data_managers_test {

namespace itemdatatest {

using playmsgtest::PlayMessagesTest;

// Drives the item-side manager singletons and checks what they store, mostly by building wire
// messages with Message and handing them to Deliver, and otherwise by calling the managers
// directly. The managers, table rows, open-class mask and server clock are shared by the whole
// process, so the fixture resets them around a test. Time passes only when a test moves the clock:
// SetClock and Tick write its fields, and Tick then runs the cool-down update. Table rows have to
// be loaded before the lookups that read them, and a ScopedZone has to exist before LocalSeconds
// turns a calendar time into seconds.
template <class Record>
XPacket Message(std::uint8_t main, std::uint8_t sub, const Record& record) {
    XPacket m(main, sub);
    // A non-fatal check is needed here because the fatal ASSERT form compiles only in functions
    // that return void.
    EXPECT_TRUE(Wire::WriteRecord(m, record));
    return m;
}

// The record as the server sends it, back through the message's decoder.
template <class Record, class Decoder>
Record Received(const Record& sent, Decoder decode) {
    // The decoder is called directly further down, so the ids 43 and 1 select nothing here and the
    // same header serves whatever record type is passed.
    XPacket built(43, 1);
    EXPECT_TRUE(Wire::WriteRecord(built, sent));
    // The bytes stay in a named local because the packet below is built from a span over them; a
    // temporary would be gone before decode runs.
    const nettest::Bytes frame = nettest::Serialized(built);
    XPacket view{std::span<const std::uint8_t>(frame)};
    Record out;
    EXPECT_TRUE(decode(view, out));
    return out;
}

// The local zone fixed for one test; the earlier zone comes back after.
class ScopedZone {
public:
    // Replaces TZ for the lifetime of the object. The old value is copied into a string first,
    // since the pointer from getenv may stop being valid once setenv changes the variable.
    explicit ScopedZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) m_Old = old, m_bHad = true;
        setenv("TZ", zone, 1);
        // The C library takes up a changed TZ through tzset, so it follows the change here and
        // again in the destructor.
        tzset();
    }
    ~ScopedZone() {
        if (m_bHad)
            setenv("TZ", m_Old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // A copy would restore the zone a second time, possibly while another test zone is in force,
    // so copying is ruled out.
    ScopedZone(const ScopedZone&) = delete;
    ScopedZone& operator=(const ScopedZone&) = delete;

private:
    std::string m_Old;
    // Tells a TZ that was set to an empty text from one that was not set at all; the destructor
    // restores the first and unsets the second.
    bool m_bHad = false;
};

// Seconds of a local calendar time in the current zone.
std::int64_t LocalSeconds(int year, int month, int day, int hour, int minute, int second) {
    // std::tm counts years from 1900 and months from 0, so 15 July 2026 goes in as 126, 6 and 15.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value lets mktime work out from the zone's rules whether daylight saving applies.
    // A fixed 0 would move the summer times in the CET tests by an hour.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

// Fixture that starts a test with empty managers, no open class and an unknown server clock. The
// managers are reached through GetInstance, so without the resets one test's entries would show up
// in the counts of the next.
class ItemDataManagers : public PlayMessagesTest {
protected:
    // The base fixture is set up first, then the managers are emptied. The clock ends up invalid
    // at 0, so a test that needs time to pass has to call SetClock(true, ...) itself.
    void SetUp() override {
        PlayMessagesTest::SetUp();
        CItemCoolTimeManager::GetInstance().Clear();
        CGameItemUseInfoManager::GetInstance().Clear();
        CProductionLimitManager::GetInstance().Clear();
        CItemExchangeManager::GetInstance().Release();
        CMyBroachManager::GetInstance().Clear();
        CMySocketManager::GetInstance().ClearAll();
        CMyRePackageCostumeItemManager::GetInstance().Clear();
        CGeneral::GetInstance().m_dwOpenClassMask = 0;
        SetClock(false, 0);
    }
    // Repeats the clearing of SetUp and also empties the item, classify and broach set tables that
    // tests fill. The base fixture is torn down last, after everything built on it has been reset.
    void TearDown() override {
        CItemCoolTimeManager::GetInstance().Clear();
        CGameItemUseInfoManager::GetInstance().Clear();
        CProductionLimitManager::GetInstance().Clear();
        CItemExchangeManager::GetInstance().Release();
        CMyBroachManager::GetInstance().Clear();
        CMySocketManager::GetInstance().ClearAll();
        CMyRePackageCostumeItemManager::GetInstance().Clear();
        CGeneral::GetInstance().m_dwOpenClassMask = 0;
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadBroachSetBuffs({});
        CGameServerTimeManager::GetInstance().Reset();
        PlayMessagesTest::TearDown();
    }
    // Writes the clock's fields directly and runs no cool-down update, so a test can place the
    // clock at a moment and then choose when UpdateByServerTime sees it.
    static void SetClock(bool valid, std::int64_t seconds) {
        CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
        clock.m_bValid = valid;
        clock.m_i64ServerTime = seconds;
    }
    // The server clock's one-second step as the window timer drives it.
    static void Tick(std::int64_t seconds = 1) {
        // The time moves even while the clock is marked invalid, which lets a test check that the
        // validity flag, and not the changed number, decides whether cool-downs run.
        CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
        clock.m_i64ServerTime += seconds;
        CItemCoolTimeManager::GetInstance().UpdateByServerTime();
    }
    // The cool-down list message: group, remaining, total per entry.
    void DeliverCoolTimes(std::vector<STItemCoolTime> entries) {
        Deliver(Message(8, 102, STItemCoolTimeList{std::move(entries)}));
    }
};

// ---- cool-downs ---------------------------------------------------------------------------

TEST_F(ItemDataManagers, ACoolDownWithoutTimeLeftOrWithoutTotalChangesNothing) {
    // The clock is valid but stands still throughout this test, so a remaining time other than 7
    // could only come from the second message.
    SetClock(true, 1'700'000'000);
    CItemCoolTimeManager& coolTimes = CItemCoolTimeManager::GetInstance();
    struct Case {
        const char* name;
        std::int64_t remain;
        std::int64_t total;
    };
    const Case cases[] = {{"remaining 0", 0, 8000}, {"total 0", 5, 0}, {"both negative", -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        coolTimes.Clear();
        DeliverCoolTimes({{4, 7, 9000}});
        // Group 4 is already stored and group 5 is not, so one message tries both overwriting an
        // entry and creating one.
        DeliverCoolTimes({{4, c.remain, c.total}, {5, c.remain, c.total}});
        EXPECT_EQ(coolTimes.GetCoolTimeRemain(4), 7) << "the stored entry stays";
        EXPECT_EQ(coolTimes.GetCoolTimeTotal(4), 9000);
        EXPECT_EQ(coolTimes.FindCoolTime(5), nullptr) << "no entry made";
    }
}

// Two entries of different length run side by side: group 3 goes from 2 to 1 and is then removed,
// while group 6 goes from 10 to 7 in three steps. The remaining time moves in seconds; the totals
// are a thousand times that and stay as delivered until the entry goes.
TEST_F(ItemDataManagers, OneSecondStepsCountAnEntryDownAndTheSecondRemovesTwoSeconds) {
    SetClock(true, 1'700'000'000);
    CItemCoolTimeManager& coolTimes = CItemCoolTimeManager::GetInstance();
    DeliverCoolTimes({{3, 2, 2000}, {6, 10, 10000}});
    ASSERT_EQ(coolTimes.GetCoolTimeRemain(3), 2);
    Tick();
    EXPECT_EQ(coolTimes.GetCoolTimeRemain(3), 1);
    EXPECT_EQ(coolTimes.GetCoolTimeTotal(3), 2000);
    Tick();
    EXPECT_EQ(coolTimes.FindCoolTime(3), nullptr) << "the second step ends it";
    // For a removed group the total reads as 0, the same as for one that was never delivered;
    // FindCoolTime returning null is what shows that the entry is gone.
    EXPECT_EQ(coolTimes.GetCoolTimeTotal(3), 0);
    Tick();
    EXPECT_EQ(coolTimes.FindCoolTime(3), nullptr) << "the third finds nothing";
    EXPECT_EQ(coolTimes.GetCoolTimeRemain(6), 7) << "the other entry counted down all along";
    EXPECT_EQ(coolTimes.GetCount(), 1u);
}

// An entry made without a valid clock carries stamp 0. The first update with a valid clock only
// sets the stamp; taking the difference from 0 would remove 1,700,000,000 seconds at once and end
// the cool-down immediately.
TEST_F(ItemDataManagers, ACoolDownSetWhileTheClockIsUnknownCountsFromTheFirstKnownSecond) {
    CItemCoolTimeManager& coolTimes = CItemCoolTimeManager::GetInstance();
    DeliverCoolTimes({{9, 3, 3000}});
    ASSERT_NE(coolTimes.FindCoolTime(9), nullptr);
    EXPECT_EQ(coolTimes.FindCoolTime(9)->stamp, 0);
    Tick();  // the clock still unknown: nothing moves
    EXPECT_EQ(coolTimes.GetCoolTimeRemain(9), 3);
    SetClock(true, 1'700'000'000);
    coolTimes.UpdateByServerTime();  // the first known second
    EXPECT_EQ(coolTimes.GetCoolTimeRemain(9), 3) << "no time elapses before the first known second";
    EXPECT_EQ(coolTimes.FindCoolTime(9)->stamp, 1'700'000'000);
    Tick();
    EXPECT_EQ(coolTimes.GetCoolTimeRemain(9), 2);
    // One update covers two seconds here, so the amount taken off follows the time elapsed since
    // the stamp and not the number of calls: 2 - 2 = 0 removes the entry.
    Tick(2);
    EXPECT_EQ(coolTimes.FindCoolTime(9), nullptr);
}

// Runs the real timer path in place of the fixture's Tick. The test does not call
// UpdateByServerTime itself, so the count can only drop if OnTimer passes the new second on to the
// cool-down manager.
TEST_F(ItemDataManagers, TheServerClocksSecondCountsTheCoolDownsDown) {
    CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    clock.Reset();
    // Gives the clock a timer reading to measure from. The later reading of 12500 is 2500
    // milliseconds on, which makes two whole seconds, and the remaining 5 becomes 3.
    clock.OnTimer(10000);
    STWorldDate date;
    // The seconds and the date fields describe the same day, 14 November 2023 in UTC.
    date.time = 1'700'000'010;
    date.year = 2023;
    date.month = 11;
    date.day = 14;
    clock.SetServerTime(&date);
    DeliverCoolTimes({{2, 5, 5000}});
    clock.OnTimer(12500);  // two whole seconds
    EXPECT_EQ(CItemCoolTimeManager::GetInstance().GetCoolTimeRemain(2), 3);
}

// ---- item-use records and the daily reset ---------------------------------------------------

TEST_F(ItemDataManagers, UseRecordsAreCopiedWholeAndALaterRecordOverwritesCountAndValues) {
    CGameItemUseInfoManager& infos = CGameItemUseInfoManager::GetInstance();
    // A null record is ignored and leaves the manager empty.
    infos.SetUseInfo(nullptr);
    EXPECT_EQ(infos.GetCount(), 0u);
    XPacket load(8, 72);
    load.Write<std::uint64_t>(0x1234);  // leading value, unused
    // The 64-bit value is split into two 32-bit halves on storing: 0x0000000200000001 gives 1 from
    // the low half and 2 from the high half, in that order.
    ASSERT_TRUE(Wire::WriteRecord(load, STItemSerialPairList{{{12, 3, 0x0000000200000001ll}}}));
    Deliver(load);
    ASSERT_NE(infos.FindUseInfo(12), nullptr);
    EXPECT_EQ(*infos.FindUseInfo(12), (STItemUseCountRecord{12, 3, {}, 1, 2}));
    // This message has no leading value before its list, unlike the load above. Its count of 1
    // replaces the stored 3, so counts are neither added up nor kept at the highest, and the
    // halves become 4 and 5.
    Deliver(Message(8, 73, STItemSerialPairList{{{12, 1, 0x0000000500000004ll}}}));
    EXPECT_EQ(*infos.FindUseInfo(12), (STItemUseCountRecord{12, 1, {}, 4, 5}));
    EXPECT_EQ(infos.FindUseInfo(13), nullptr);
}

// Expected are whole hours with the rest dropped, but 1 when less than an hour is left: 23:59 is 9
// h 1 min before the reset and gives 9, while 8:30 and 8:59:59 give 1. At 9:00 exactly the next
// reset is a full day away, so the answer is 24 and not 0.
TEST_F(ItemDataManagers, HoursUntilTheNineOClockResetInAZoneWithAndWithoutDaylightSaving) {
    struct Clock {
        int hour, minute, second;
        std::int64_t hours;
    };
    const Clock clocks[] = {{8, 30, 0, 1}, {9, 0, 0, 24}, {23, 59, 0, 9}, {0, 0, 0, 9}, {8, 59, 59, 1}};
    // One zone without daylight saving; one with, on a summer day.
    const char* zones[] = {"JST-9", "CET-1CEST,M3.5.0,M10.5.0/3"};
    for (const char* zone : zones) {
        // The zone has to be in force before LocalSeconds below, because mktime reads the calendar
        // time in the current zone. It is restored at the end of the pass, before the next zone is
        // set.
        ScopedZone fixed(zone);
        for (const Clock& c : clocks) {
            SCOPED_TRACE(std::string(zone) + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute));
            SetClock(true, LocalSeconds(2026, 7, 15, c.hour, c.minute, c.second));
            EXPECT_EQ(CGameItemUseInfoManager::GetHoursUntilReset(), c.hours);
        }
    }
}

// On the days the clocks change the count follows the real hours: the
// spring night is an hour shorter, the autumn night an hour longer.
TEST_F(ItemDataManagers, HoursUntilTheResetOnTheDaysTheClocksChange) {
    struct Clock {
        int month, day, hour, minute;
        std::int64_t hours;
    };
    // Plain subtraction of wall-clock times would give 9 for both midnight rows. Counted in real
    // seconds, the night of 29 March loses an hour and gives 8, and the night of 25 October gains
    // one and gives 10.
    const Clock clocks[] = {
        {3, 28, 23, 59, 8},  // the evening before the spring change: 8 h 1 min
        {3, 29, 0, 0, 8},    // 00:00 winter time to 09:00 summer time
        {3, 29, 8, 30, 1},   // after the change, as on any day
        {3, 29, 10, 0, 23},  // to the next morning, no change between
        {10, 24, 23, 59, 10},  // the evening before the autumn change: 10 h 1 min
        {10, 25, 0, 0, 10},  // 00:00 summer time to 09:00 winter time
        {10, 25, 9, 0, 24},
    };
    // The rule places the changes on the last Sunday of March and the last Sunday of October,
    // which in 2026 are the 29th and the 25th. The dates in the table depend on that year.
    ScopedZone fixed("CET-1CEST,M3.5.0,M10.5.0/3");
    for (const Clock& c : clocks) {
        SCOPED_TRACE(std::to_string(c.month) + "-" + std::to_string(c.day) + " " + std::to_string(c.hour) + ":" +
                     std::to_string(c.minute));
        SetClock(true, LocalSeconds(2026, c.month, c.day, c.hour, c.minute, 0));
        EXPECT_EQ(CGameItemUseInfoManager::GetHoursUntilReset(), c.hours);
    }
}

TEST_F(ItemDataManagers, TheResetTextNamesTheHoursOrOneAtZeroAndNothingWhileTheClockIsUnknown) {
    // The two texts differ in wording, so the result shows which row was chosen as well as which
    // number was filled in.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(49603, L"Resets in {0} h"),
                                         uitest::TextRow(49602, L"Resets in under {0} h")});
    // In this notation the sign runs against the usual one: JST-9 is nine hours ahead of UTC.
    ScopedZone fixed("JST-9");
    wchar_t buffer[CGameItemUseInfoManager::kResetTextUnits];
    // The filler makes a write visible: after the refused call the first character must still be
    // the mark, so a caller's buffer keeps its old contents on failure.
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    EXPECT_FALSE(CGameItemUseInfoManager::FormatResetTimeText(buffer)) << "clock unknown";
    EXPECT_EQ(buffer[0], L'#');
    // With an unknown clock the hours read 0, a result that none of the valid times tested here
    // produce.
    EXPECT_EQ(CGameItemUseInfoManager::GetHoursUntilReset(), 0);
    SetClock(true, LocalSeconds(2026, 7, 15, 23, 59, 0));
    ASSERT_TRUE(CGameItemUseInfoManager::FormatResetTimeText(buffer));
    EXPECT_EQ(std::wstring(buffer), L"Resets in 9 h");
    SetClock(true, LocalSeconds(2026, 7, 16, 8, 30, 0));
    ASSERT_TRUE(CGameItemUseInfoManager::FormatResetTimeText(buffer));
    EXPECT_EQ(std::wstring(buffer), L"Resets in 1 h");
    // No whole hour left: the other text, with "1".
    EXPECT_EQ(CGameItemUseInfoManager::ResetTextOfHours(0), L"Resets in under 1 h");
    EXPECT_EQ(CGameItemUseInfoManager::ResetTextOfHours(24), L"Resets in 24 h");
    // The clock is valid at this point, so the refusal comes from the null buffer alone.
    EXPECT_FALSE(CGameItemUseInfoManager::FormatResetTimeText(nullptr));
    wchar_t tiny[5];
    // Cutting the text still counts as success. Five units hold four characters and the
    // terminator, so "Resets in 1 h" becomes "Rese"; the return value does not tell the caller
    // that the text was shortened.
    ASSERT_TRUE(CGameItemUseInfoManager::FormatResetTimeText(tiny, 5));
    EXPECT_EQ(std::wstring(tiny), L"Rese") << "cut to the buffer, terminated";
}

// ---- production limits ------------------------------------------------------------------------

TEST_F(ItemDataManagers, ALimitListWithFlagZeroAndNoRecordsEmptiesTheManager) {
    CProductionLimitManager& limits = CProductionLimitManager::GetInstance();
    // The number after the records is the flag. With 1 the records join those already stored, and
    // since the manager starts empty the count is exactly 2.
    Deliver(Message(8, 104, STProductionList{{{5, 2, 1, 9}, {6, 3, 0, 0}}, 1}));
    ASSERT_EQ(limits.GetCount(), 2u);
    EXPECT_EQ(*limits.FindLimit(5), (ProductionLimit{5, 2, 1, 9}));
    Deliver(Message(8, 104, STProductionList{{}, 1}));
    EXPECT_EQ(limits.GetCount(), 2u) << "flag 1 keeps the stored records";
    // Only the flag differs from the message before. An empty list is therefore still acted on:
    // flag 0 clears first and then there is nothing to add.
    Deliver(Message(8, 104, STProductionList{{}, 0}));
    EXPECT_EQ(limits.GetCount(), 0u);
    EXPECT_EQ(limits.FindLimit(5), nullptr);
}

// Kind 1 selects text 21106 and the other non-zero kinds tried, 2 and 7, select 21107. The period
// picks its text by number, 1 giving 21109 and 3 giving 21111. Kind 0 suppresses both texts, which
// is why recipe 3 shows nothing although its period is 3.
TEST_F(ItemDataManagers, TheLimitTextsComeFromTheRecipesKindAndPeriod) {
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(21106, L"Per character"),
                                         uitest::TextRow(21107, L"Per account"),
                                         uitest::TextRow(21109, L"Daily"), uitest::TextRow(21111, L"Monthly")});
    const auto make = [](std::uint32_t id, std::uint8_t kind, std::uint8_t period) {
        TB_MAKE row{};
        row.key = id;
        row.limitType = kind;
        row.limitPeriodText = period;
        return row;
    };
    qmtest::LoadTableRows<TB_MAKE>({make(1, 1, 3), make(2, 2, 1), make(3, 0, 3), make(4, 1, 0), make(5, 7, 9)});
    struct Case {
        std::uint32_t recipe;
        const wchar_t* kind;
        const wchar_t* period;
    };
    const Case cases[] = {
        {1, L"Per character", L"Monthly"},  // kind 1, period 3: 21111
        {2, L"Per account", L"Daily"},      // kind 2: 21107
        {3, L"", L""},                      // kind 0: no limit, no texts
        {4, L"Per character", L""},         // no period
        {5, L"Per account", L""},           // a missing period text stays empty
        {99, L"", L""},                     // no recipe row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        // The outputs start with old text to show that they are overwritten with empty strings as
        // well, even when the recipe has no row; a caller that reuses its strings sees no
        // leftovers.
        std::wstring text1 = L"old", text2 = L"old";
        CProductionLimitManager::GetLimitTexts(c.recipe, text1, text2);
        EXPECT_EQ(text1, c.kind);
        EXPECT_EQ(text2, c.period);
    }
    // The fixture's TearDown does not empty the recipe table, so the test that filled it does so
    // here.
    qmtest::LoadTableRows<TB_MAKE>({});
}

// ---- market data -------------------------------------------------------------------------------

TB_ITEM_CLASSIFY Classify(std::uint32_t key, std::uint8_t type, std::uint16_t typeText, std::uint8_t kind,
                          std::uint16_t kindText, std::uint8_t thirdClass = 0) {
    // The parameter names differ from the columns they fill: type goes to itemKind, kind to
    // subKind and thirdClass to category. The remaining columns are zero.
    TB_ITEM_CLASSIFY row{};
    row.key = key;
    row.itemKind = type;
    row.itemKindNameText = typeText;
    row.subKind = kind;
    row.subKindNameText = kindText;
    row.category = thirdClass;
    return row;
}
// An item row with a value of its own in every column, no fixed options,
// and the grade and class given.
TB_ITEM ItemRow(std::uint32_t id, std::uint8_t grade = 0, std::uint8_t characterClass = 0) {
    TB_ITEM row = qmtest::DistinctRow<TB_ITEM>(id);
    // The distinct row would otherwise leave values in the option kinds, and CollectOptions takes
    // an option only if its kind is set. Tests switch on just the options they want.
    for (std::uint8_t& kind : row.optionKind) kind = 0;
    row.grade = grade;
    row.itemClass = characterClass;
    return row;
}
// Builds an own market entry whose item, socket and package share one serial, so a comparison of
// the whole record also covers the nested parts. State 2 is the one that CountActiveRegistrations
// counts.
STExchangeMyItem Registration(std::uint32_t exchangeId, std::int64_t serial, std::uint16_t count, std::uint8_t state) {
    STExchangeMyItem r;
    r.saleId = exchangeId;
    r.saleFlag = state;
    r.item.itemId = 5001;
    r.item.serial = serial;
    r.item.count = count;
    r.sockets = {STItemSocketInfo{serial, 9, 1, {}}};
    r.package.serial = serial;
    return r;
}
STExchangeItem Listing(std::uint32_t exchangeId, std::int32_t itemId) {
    STExchangeItem r;
    r.saleId = exchangeId;
    r.item.itemId = itemId;
    // Derived from the sale id so that listings differ in serial too; sale 13 gets serial 113.
    r.item.serial = 100 + exchangeId;
    r.sellerName = L"Seller";
    return r;
}

TEST_F(ItemDataManagers, TheCategoryTreeKeepsTheFirstRowOfAKindAndListsOnlyTheMarketsKinds) {
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(700, L"Weapons"), uitest::TextRow(701, L"Swords"),
                                         uitest::TextRow(702, L"Blades"), uitest::TextRow(703, L"Class"),
                                         uitest::TextRow(704, L"Fifth"), uitest::TextRow(705, L"Other")});
    // Rows 1 and 2 share type 14 and kind 2 to show which one is kept. Row 3 depends on class 5,
    // rows 4 and 6 are kinds that are not listed, and row 5 shows that type 20 is still listed for
    // kind 2.
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({Classify(1, 14, 700, 2, 701), Classify(2, 14, 799, 2, 702),
                                             Classify(3, 12, 703, 4, 704), Classify(4, 20, 700, 3, 705),
                                             Classify(5, 20, 700, 2, 705), Classify(6, 13, 700, 1, 705)});
    CItemExchangeManager& market = CItemExchangeManager::GetInstance();
    // Bit n of the mask stands for class n, so this opens class 1 only.
    CGeneral::GetInstance().m_dwOpenClassMask = 1u << 1;  // class 5 closed
    market.Init();
    ASSERT_NE(market.FindKind(14, 2), nullptr);
    EXPECT_EQ(market.FindKind(14, 2)->name, L"Swords") << "the first row of the kind wins";
    EXPECT_EQ(market.FindCategory(14)->name, L"Weapons");
    EXPECT_EQ(market.FindCategory(12), nullptr) << "type 12 kind 4 needs class 5 open";
    EXPECT_EQ(market.FindKind(20, 3), nullptr);
    EXPECT_NE(market.FindKind(20, 2), nullptr);
    EXPECT_EQ(market.FindCategory(13), nullptr);
    market.Release();
    EXPECT_TRUE(market.GetCategories().empty());
    // The tree is built again with class 5 open as well, and the row for type 12, kind 4 that was
    // left out before now makes both a category and a kind.
    CGeneral::GetInstance().m_dwOpenClassMask = (1u << 1) | (1u << 5);
    market.Init();
    ASSERT_NE(market.FindKind(12, 4), nullptr);
    EXPECT_EQ(market.FindKind(12, 4)->name, L"Fifth");
    market.AddCategory(15, 1, nullptr);
    EXPECT_EQ(market.FindCategory(15), nullptr) << "a null row adds nothing";
}

// IsListedCategory is checked without a tree or table rows. The mask matters for type 12, where
// kind and class numbers do not match: kind 4 depends on class 5.
TEST_F(ItemDataManagers, TheListedCategoriesFollowTheMarketsTable) {
    CGeneral::GetInstance().m_dwOpenClassMask = 1u << 4;  // class 4 open, class 5 closed
    struct Case {
        int type, kind;
        bool listed;
    };
    // 12/4 is refused although class 4 is open, because class 5 is closed, while 12/5 is listed.
    // Types 20, 24 and 28 are listed for some kinds and refused for others, so the type alone does
    // not decide.
    const Case cases[] = {{12, 4, false}, {12, 5, true},  {12, 1, false}, {14, 0, true},  {15, 9, true},
                          {16, 1, true},  {17, 2, true},  {22, 3, true},  {31, 7, true},  {20, 1, false},
                          {20, 3, false}, {20, 2, true},  {24, 5, false}, {24, 4, true},  {28, 3, false},
                          {28, 2, true},  {13, 1, false}, {0, 0, false},  {255, 1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(CItemExchangeManager::IsListedCategory(c.type, c.kind), c.listed) << c.type << "/" << c.kind;
}

// The serial identifies a registration. A count of 0 removes an entry whose serial is stored, but
// for an unknown serial the record is added like any other, so the same count has two outcomes
// depending on what is already there.
TEST_F(ItemDataManagers, RegistrationsAreAddedOverwrittenAndRemovedBySerialFromTheMyListMessage) {
    CItemExchangeManager& market = CItemExchangeManager::GetInstance();
    const STExchangeMyList received =
        Received(STExchangeMyList{{Registration(1, 0x501, 2, 2), Registration(2, 0x502, 0, 1),
                                   Registration(3, 0x503, 4, 2)},
                                  0},
                 ReadExchangeMyList);
    for (const STExchangeMyItem& record : received.items) market.UpdateRegistration(&record);
    ASSERT_EQ(market.GetRegistrationCount(), 3u) << "count 0 for an unknown serial is added";
    EXPECT_EQ(*market.FindRegistration(0x501), Registration(1, 0x501, 2, 2)) << "copied whole";
    // The entries with sale ids 1 and 3 have state 2; the one with id 2 has state 1 and is not
    // counted.
    EXPECT_EQ(market.CountActiveRegistrations(), 2);
    // Three entries have indexes 0 to 2, so 3 is the first one past the end. Indexes outside the
    // range give null.
    EXPECT_EQ(market.GetRegistration(3), nullptr);
    EXPECT_EQ(market.GetRegistration(-1), nullptr);
    ASSERT_NE(market.GetRegistration(2), nullptr);
    EXPECT_EQ(market.GetRegistration(2)->saleId, 3u);
    EXPECT_EQ(market.FindRegistrationById(2)->item.serial, 0x502);

    // Sale id 9 does not match the stored id 1, yet the entry is removed, which shows that the
    // serial 0x501 is what is matched.
    const STExchangeMyList update =
        Received(STExchangeMyList{{Registration(9, 0x501, 0, 2), Registration(3, 0x503, 7, 1)}, 0}, ReadExchangeMyList);
    for (const STExchangeMyItem& record : update.items) market.UpdateRegistration(&record);
    EXPECT_EQ(market.FindRegistration(0x501), nullptr) << "count 0 removes a stored one";
    EXPECT_EQ(market.FindRegistration(0x503)->item.count, 7u);
    // 0x503 was overwritten with state 1 and 0x502 had state 1 from the start, so two entries
    // remain and neither is active.
    EXPECT_EQ(market.CountActiveRegistrations(), 0);
    market.UpdateRegistration(nullptr);
    market.RemoveRegistration(0x502);
    EXPECT_EQ(market.GetRegistrationCount(), 1u);
    market.ClearRegistrations();
    EXPECT_EQ(market.CountActiveRegistrations(), 0);
}

// The class column decides, with 0 meaning every class. Of five listings only item 5002, made for
// the closed class 5, is dropped; an item without a table row cannot be judged and is kept.
TEST_F(ItemDataManagers, ASearchRecordOfAClosedClassIsNotStored) {
    // 5004: grade 5, the number of a closed class, for every class.
    qmtest::LoadTableRows<TB_ITEM>({ItemRow(5001), ItemRow(5002, 0, 5), ItemRow(5003, 0, 1), ItemRow(5004, 5, 0)});
    CGeneral::GetInstance().m_dwOpenClassMask = 1u << 1;  // class 1 open, class 5 closed
    CItemExchangeManager& market = CItemExchangeManager::GetInstance();
    const STExchangeSearchResult result =
        Received(STExchangeSearchResult{1, 3,
                                        {Listing(11, 5001), Listing(12, 5002), Listing(13, 5003), Listing(14, 9999),
                                         Listing(15, 5004)}},
                 ReadExchangeSearchResult);
    market.ClearSearchResults();
    for (const STExchangeItem& record : result.items) market.AddSearchResult(&record);
    EXPECT_EQ(market.FindExchange(12), nullptr) << "class 5 is closed";
    ASSERT_NE(market.FindExchange(13), nullptr);
    EXPECT_EQ(market.FindExchange(13)->sellerName, L"Seller");
    EXPECT_NE(market.FindExchange(14), nullptr) << "an item missing from the table is kept";
    EXPECT_NE(market.FindExchange(15), nullptr) << "the grade is no class: grade 5 of an item for every class";
    // Removal goes by sale id. With 11 and 15 taken out and 12 not stored in the first place, 13
    // and 14 are left in the order they arrived.
    market.RemoveSearchResult(11);
    market.RemoveSearchResult(15);
    ASSERT_EQ(market.GetSearchResults().size(), 2u);
    EXPECT_EQ(market.GetSearchResults()[0].saleId, 13u) << "the order stays";

    // The interest list holds an id as often as it was added, so it takes as many removals as
    // additions before IsInterest turns false.
    market.AddInterest(5);
    market.AddInterest(5);
    market.RemoveInterest(5);
    EXPECT_TRUE(market.IsInterest(5)) << "duplicates allowed; one removal takes one";
    market.RemoveInterest(5);
    EXPECT_FALSE(market.IsInterest(5));
    const STExchangePriceEntry price{1, 2, 3, 4, L"Buyer"};
    market.AddPriceHistory(&price);
    market.AddPriceHistory(nullptr);
    ASSERT_EQ(market.GetPriceHistory().size(), 1u);
    EXPECT_EQ(market.GetPriceHistory()[0], price);
}

// ---- broaches, sockets, repackaged items ------------------------------------------------------

STItemBroachInfo BroachRecord(std::int64_t serial, std::vector<std::uint32_t> slots) {
    STItemBroachInfo r;
    r.serial = serial;
    // The fifteen slots lie in three rows of five, so slot 7 is values[1][2]. Slots that the
    // caller does not give keep the record's default value, and values beyond the fifteenth are
    // ignored.
    for (std::size_t i = 0; i < slots.size() && i < 15; ++i) r.values[i / 5][i % 5] = slots[i];
    return r;
}
// Makes an item that counts as a broach part: the use kind marks it as one, and the use value
// carries the number of its set, passed here as group.
TB_ITEM BroachPart(std::uint32_t id, std::uint32_t group, std::uint8_t grade) {
    TB_ITEM row = ItemRow(id, grade);
    row.useKind = ItemRules::kUseKindSetBrooch;
    row.useValue = group;
    return row;
}
// The index is stored in socketCount, which the socket manager reads as the position of the
// socket. The option's value repeats the gem number, so a test can tell whose options were kept.
STItemSocketInfo SocketInfo(std::int64_t serial, std::uint32_t gem, std::uint8_t index) {
    STItemSocketInfo s;
    s.serial = serial;
    s.socketValue = gem;
    s.socketCount = index;
    s.options[0] = {7, gem};
    return s;
}

TEST_F(ItemDataManagers, ABroachRecordOfEmptySlotsIsNotStoredAndDoesNotReplaceAStoredOne) {
    CMyBroachManager& broaches = CMyBroachManager::GetInstance();
    Deliver(Message(8, 86, STItemBroachLoad{{BroachRecord(41, {900})}, 1}));
    ASSERT_NE(broaches.FindBroach(41), nullptr);
    // The flag must be 0 here. A non-zero flag clears the manager first, and the test could then
    // not show that an all-empty record leaves the stored one alone.
    Deliver(Message(8, 86, STItemBroachLoad{{STItemBroachInfo{41}, STItemBroachInfo{42}}, 0}));
    ASSERT_NE(broaches.FindBroach(41), nullptr);
    EXPECT_EQ(CMyBroachManager::GetSlot(*broaches.FindBroach(41), 0), 900u) << "the stored record stays";
    EXPECT_EQ(broaches.FindBroach(42), nullptr);
    Deliver(Message(8, 86, STItemBroachLoad{{BroachRecord(-1, {900})}, 0}));
    EXPECT_EQ(broaches.FindBroach(-1), nullptr) << "the empty serial is never stored";
    broaches.AddBroach(nullptr);
    EXPECT_EQ(broaches.GetAllBroaches().size(), 1u);
}

TEST_F(ItemDataManagers, TheSetCodeOfAGroupNamesSetGroupAndGrades) {
    // Identical in make to the other parts except for its use kind, so that column alone keeps it
    // out of a set code.
    TB_ITEM notAPart = BroachPart(8005, 12, 1);
    notAPart.useKind = 5;
    qmtest::LoadTableRows<TB_ITEM>({BroachPart(8001, 12, 3), BroachPart(8002, 12, 4), BroachPart(8003, 12, 5),
                                    BroachPart(8004, 13, 4), notAPart});
    CMyBroachManager& broaches = CMyBroachManager::GetInstance();
    const std::uint32_t e = CMyBroachManager::kEmptySlot;
    // Read in threes: slots 0 to 2 are empty, 3 to 5 form a full set, 6 to 8 mix sets 12 and 13, 9
    // to 11 contain an item without a row, and 12 to 14 contain an item that is no broach part.
    const STItemBroachInfo record =
        BroachRecord(51, {e, e, e, 8001, 8002, 8003, 8001, 8004, 8003, 8001, 9999, 8003, 8001, 8005, 8003});
    broaches.AddBroach(&record);
    struct Case {
        const char* name;
        int firstSlot;
        std::uint32_t code;
    };
    // A code needs a first slot that starts a group of three and lies within the fifteen. -3 is a
    // multiple of three, so the range has to be checked as well as the alignment. Slot 3 starts
    // the second group, which gives the 2 in the code.
    const Case cases[] = {
        // 12 x 10000 + 2 x 1000 + 3 x 100 + 4 x 10 + 5
        {"group 2 of set 12, grades 3 4 5", 3, 122345},
        {"a slot inside a group", 4, 0},
        {"a negative slot", -3, 0},
        {"past the fifteen slots", 15, 0},
        {"empty slots", 0, 0},
        {"parts of two sets", 6, 0},
        {"a part missing from the table", 9, 0},
        {"not a broach part", 12, 0},
    };
    for (const Case& c : cases) {
        // One code for the equipment window and, by record, the other player's window and the tooltip.
        EXPECT_EQ(broaches.GetSetCode(51, c.firstSlot), c.code) << c.name;
        EXPECT_EQ(CMyBroachManager::GetBroochSetKey(record, c.firstSlot), c.code) << c.name;
    }
    EXPECT_EQ(broaches.GetSetCode(52, 3), 0u) << "unknown broach";
}

TEST_F(ItemDataManagers, CollectOptionsGathersThePartsOptionsInSlotOrder) {
    TB_ITEM a = BroachPart(8001, 12, 3);
    a.optionKind[0] = 1, a.optionId[0] = 101, a.optionValue[0] = 2;
    // The id and value are filled in although the kind is 0, so option 102 would appear in the
    // result if the kind were not checked.
    a.optionKind[1] = 0, a.optionId[1] = 102, a.optionValue[1] = 50;  // flag not set
    TB_ITEM b = BroachPart(8002, 12, 4);
    b.optionKind[0] = 1, b.optionId[0] = 101, b.optionValue[0] = 3;
    b.optionKind[4] = 1, b.optionId[4] = 103, b.optionValue[4] = -4;
    qmtest::LoadTableRows<TB_ITEM>({a, b});
    CMyBroachManager& broaches = CMyBroachManager::GetInstance();
    // Slot 0 holds 8002 and slot 2 holds 8001, so option 101 collects 3 before 2, against the
    // order of the item ids. The values are listed one by one and not summed, and the item without
    // a row in slot 1 is skipped.
    const STItemBroachInfo record = BroachRecord(61, {8002, 9999, 8001});
    broaches.AddBroach(&record);
    // Starts with an unrelated entry to show that CollectOptions replaces the contents and does
    // not add to them.
    CMyBroachManager::OptionLists options{{1, {1.0f}}};
    ASSERT_TRUE(broaches.CollectOptions(61, options));
    EXPECT_EQ(options, (CMyBroachManager::OptionLists{{101, {3.0f, 2.0f}}, {103, {-4.0f}}}));
    EXPECT_FALSE(broaches.CollectOptions(62, options));
    EXPECT_TRUE(options.empty()) << "emptied even for an unknown broach";
}

TEST_F(ItemDataManagers, AnEmptyBroochSlotIsNoItemToLookUp) {
    qmtest::LoadTableRows<TB_ITEM>({BroachPart(8001, 12, 3)});
    // The history is searched at the end of the test, so lines from earlier work have to be gone
    // before the first lookup.
    CDebugLog::ClearAll();
    const std::uint32_t e = CMyBroachManager::kEmptySlot;
    const STItemBroachInfo record = BroachRecord(71, {8001, e, e, e, e, e, e, e, e, e, e, e, e, e, e});
    CMyBroachManager& broaches = CMyBroachManager::GetInstance();
    broaches.AddBroach(&record);
    EXPECT_EQ(CMyBroachManager::FindSlotItem(record, 0), CTableManager::FindItem(8001));
    EXPECT_EQ(CMyBroachManager::FindSlotItem(record, 1), nullptr);
    EXPECT_EQ(CMyBroachManager::FindSlotItem(record, 15), nullptr) << "past the fifteen slots";
    // The first group has one part and two empty slots; a code needs all three.
    EXPECT_EQ(broaches.GetSetCode(71, 0), 0u);
    CMyBroachManager::OptionLists options;
    // The call succeeds although the only part has no option set: true means that the broach is
    // known, not that options were found.
    EXPECT_TRUE(broaches.CollectOptions(71, options));
    // The empty mark is no item id: no lookup names it as a missing row.
    for (const std::string& line : CDebugLog::GetHistory())
        EXPECT_EQ(line.find("MissingRow>> tb_Item"), std::string::npos) << line;
}

// Two conditions must hold: the id lies from 27000 to 29999 and it has a row in the set table.
// 27001 fails for want of a row, while 26999 and 30000 have rows but lie just outside the range.
TEST_F(ItemDataManagers, OnlyBroachSetBuffsInTheirRangeAreBroachBuffs) {
    qmtest::LoadBroachSetBuffs({26999, 27000, 29999, 30000});
    struct Case {
        int id;
        bool broach;
    };
    const Case cases[] = {{26999, false}, {27000, true}, {27001, false}, {29999, true}, {30000, false}};
    for (const Case& c : cases) EXPECT_EQ(CMyBroachManager::IsBroachBuff(c.id), c.broach) << c.id;
    // The first entry is outside the range and the second ends in 0, so both are passed over and
    // 29999 is found.
    const std::vector<STBuffInfo> buffs = {{26999, 1.0f, 0, 0, 1}, {27000, 1.0f, 0, 0, 0}, {29999, 1.0f, 0, 0, 2}};
    EXPECT_EQ(CMyBroachManager::FindBroachBuff(buffs), 29999) << "the first broach buff whose record ends in non-zero";
    // Without a matching buff the result is 0, which is no id in the broach range.
    EXPECT_EQ(CMyBroachManager::FindBroachBuff(std::vector<STBuffInfo>{{0, 1.0f, 0, 0, 1}}), 0);
}

TEST_F(ItemDataManagers, SocketListsKeepOnlyIndexesZeroToThreeAndAGemTestThatCanBeLimited) {
    // Category 2 marks a gem and 4 does not. The gem test goes from the socket's item to its
    // classify row, so both tables have to be loaded.
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({Classify(30, 40, 0, 1, 0, 2), Classify(31, 40, 0, 2, 0, 4)});
    TB_ITEM grade5 = ItemRow(9105, 5);
    grade5.classifyId = 30;
    TB_ITEM grade4 = ItemRow(9104, 4);
    grade4.classifyId = 30;
    TB_ITEM notAGem = ItemRow(9106, 1);
    notAGem.classifyId = 31;
    qmtest::LoadTableRows<TB_ITEM>({grade4, grade5, notAGem});
    CMySocketManager& sockets = CMySocketManager::GetInstance();
    Deliver(Message(8, 85, STItemSocketLoad{{SocketInfo(71, 9105, 0), SocketInfo(71, 9106, 1),
                                             SocketInfo(71, 9104, 4), SocketInfo(71, 9104, 255),
                                             SocketInfo(-1, 9104, 2)},
                                            1}));
    const CMySocketManager::ItemSockets* list = sockets.FindItemSockets(71);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), 2u) << "indexes 4 and 255 are not sockets";
    EXPECT_EQ(sockets.FindItemSockets(-1), nullptr);
    ASSERT_NE(CMySocketManager::FindSocket(list, 1), nullptr);
    EXPECT_EQ(CMySocketManager::FindSocket(list, 1)->gem, 9106u);
    EXPECT_EQ(CMySocketManager::FindSocket(list, 1)->options[0], (STItemOption{7, 9106}));
    // Item 71 holds 9105, a gem of grade 5, and 9106, which is no gem. With true a grade-5 gem
    // does not count, so nothing is left; with false 9105 is enough.
    EXPECT_FALSE(sockets.HasSocketGem(71, true)) << "only a grade-5 gem";
    EXPECT_TRUE(sockets.HasSocketGem(71, false));
    // This message carries no clearing flag. It fills index 3, the highest allowed, and the
    // sockets stored before remain beside it.
    Deliver(Message(8, 97, STItemSocketList{{SocketInfo(71, 9104, 3)}}));
    EXPECT_TRUE(sockets.HasSocketGem(71, true)) << "another gem of grade 4";
    EXPECT_FALSE(sockets.HasSocketGem(72, false));
    // The static functions work on a list that the caller owns, apart from the manager's own
    // store. A null record adds nothing to it.
    CMySocketManager::ItemSockets own;
    const STItemSocketInfo record = SocketInfo(5, 9104, 2);
    CMySocketManager::SetSocket(&own, &record);
    CMySocketManager::SetSocket(&own, nullptr);
    EXPECT_EQ(own.size(), 1u);
    CMySocketManager::ClearSockets(&own);
    EXPECT_TRUE(own.empty());
}

TEST_F(ItemDataManagers, TheResealInfoAddsOnANonZeroByteWhileTheLoadsClearOnOne) {
    CMyRePackageCostumeItemManager& packages = CMyRePackageCostumeItemManager::GetInstance();
    // The byte stands in front of the list and is not part of the record, so it is written by hand
    // before WriteRecord; the order of the two writes is the order on the wire.
    const auto reseal = [](std::uint8_t append, std::vector<STTradeItemInfo> entries) {
        XPacket m(8, 114);
        m.Write<std::uint8_t>(append);
        EXPECT_TRUE(Wire::WriteRecord(m, STTradeItemInfoList{std::move(entries)}));
        return m;
    };
    Deliver(reseal(0, {{0x61, {{0, 21, 210}, {0, 22, 220}}}}));
    Deliver(reseal(1, {{0x62, {{0, 21, 211}}}}));
    EXPECT_EQ(packages.GetCount(), 2u) << "a non-zero byte adds";
    EXPECT_EQ(packages.GetPackageValue(0x61, 22), 220u);
    EXPECT_EQ(packages.GetPackageValue(0x62, 21), 211u);
    // A package without that entry and a package that is not stored both read as 0, so the value
    // alone does not show whether the package exists.
    EXPECT_EQ(packages.GetPackageValue(0x62, 22), 0u);
    EXPECT_EQ(packages.GetPackageValue(0x63, 21), 0u);
    // The package has no entries of its own and still counts as one, while 0x61 and 0x62 are gone.
    Deliver(reseal(0, {{0x63, {}}}));
    EXPECT_EQ(packages.GetCount(), 1u) << "byte 0 clears first";

    CMySocketManager& sockets = CMySocketManager::GetInstance();
    CMyBroachManager& broaches = CMyBroachManager::GetInstance();
    // Sockets and broaches read their byte the opposite way from the reseal info: 0 adds and
    // non-zero clears. One shared rule for the three messages would lose stored data in one case
    // and keep stale data in the other.
    Deliver(Message(8, 85, STItemSocketLoad{{SocketInfo(81, 1, 0)}, 0}));
    Deliver(Message(8, 86, STItemBroachLoad{{BroachRecord(91, {900})}, 0}));
    Deliver(Message(8, 85, STItemSocketLoad{{SocketInfo(82, 1, 0)}, 0}));
    Deliver(Message(8, 86, STItemBroachLoad{{BroachRecord(92, {900})}, 0}));
    EXPECT_EQ(sockets.GetAll().size(), 2u) << "byte 0 adds";
    EXPECT_EQ(broaches.GetAllBroaches().size(), 2u);
    // The lists held items 81 and 82, and 91 and 92; after the clearing load only 83 and 93
    // remain.
    Deliver(Message(8, 85, STItemSocketLoad{{SocketInfo(83, 1, 0)}, 1}));
    Deliver(Message(8, 86, STItemBroachLoad{{BroachRecord(93, {900})}, 1}));
    EXPECT_EQ(sockets.GetAll().size(), 1u) << "a non-zero byte clears first";
    EXPECT_NE(sockets.FindItemSockets(83), nullptr);
    EXPECT_EQ(broaches.GetAllBroaches().size(), 1u);
    EXPECT_NE(broaches.FindBroach(93), nullptr);
}

}  // namespace itemdatatest

}  // namespace item_data_managers_test
