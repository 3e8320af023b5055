// The special-maze entrance with a fixed server clock (TZ is UTC): the day
// entry in force, the free element choice, the entry-count lines, the
// opening times and the actions' checks and requests.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "Manager/CParty.h"
#include "Manager/CRaidOpenTimeManager.h"
#include "Manager/CSharePointManager.h"
#include "Network/CPacketParser.h"
#include "PlayMessagesFixture.h"
#include "Support/ParserSocket.h"
#include "System/CGameServerTimeManager.h"
#include "System/General.h"
#include "Table/Rows/TB_DAILYMAZE_PORTAL.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAZE_ENTER_COUNT_GROUP.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MAZE_OPENCONTROL.h"
#include "UI/Dialog/Maze/CasualRaidEnterUI_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace special_maze_entrance_test {
namespace {

constexpr std::uint16_t kPortal = 200;
// Day entries Monday..Sunday: element d+1, base maze 3000+d, level mazes
// 3100+d, 3200+d, 3300+d.
constexpr std::int64_t kSunday0859 = 1766307540;  // 2025-12-21 08:59 UTC, a Sunday
constexpr std::int64_t kDay = 86400;

// The row keeps its week as 42 flat numbers, six to a day with Monday first, and the pointer grid
// lets the loop write them by day and column. Day d starts at index 6*d, so Sunday's element is
// dayEntries[36]. The pointers aim into the local row and are not used after it is returned.
TB_DAILYMAZE_PORTAL Daily(int kind, std::uint16_t mondayElement = 1) {
    TB_DAILYMAZE_PORTAL r{};
    r.key = kPortal;
    r.kind = static_cast<std::uint8_t>(kind);
    std::uint16_t* fields[7][6] = {
        {&r.dayEntries[0], &r.dayEntries[1], &r.dayEntries[2], &r.dayEntries[3], &r.dayEntries[4], &r.dayEntries[5]},    {&r.dayEntries[6], &r.dayEntries[7], &r.dayEntries[8], &r.dayEntries[9], &r.dayEntries[10], &r.dayEntries[11]},
        {&r.dayEntries[12], &r.dayEntries[13], &r.dayEntries[14], &r.dayEntries[15], &r.dayEntries[16], &r.dayEntries[17]}, {&r.dayEntries[18], &r.dayEntries[19], &r.dayEntries[20], &r.dayEntries[21], &r.dayEntries[22], &r.dayEntries[23]},
        {&r.dayEntries[24], &r.dayEntries[25], &r.dayEntries[26], &r.dayEntries[27], &r.dayEntries[28], &r.dayEntries[29]}, {&r.dayEntries[30], &r.dayEntries[31], &r.dayEntries[32], &r.dayEntries[33], &r.dayEntries[34], &r.dayEntries[35]},
        {&r.dayEntries[36], &r.dayEntries[37], &r.dayEntries[38], &r.dayEntries[39], &r.dayEntries[40], &r.dayEntries[41]},
    };
    // Monday's element comes from the parameter, whose default of 1 matches the d + 1 of the other
    // days. For Saturday, d = 5, the six values are 6, 705, 3005, 3105, 3205 and 3305.
    for (int d = 0; d < 7; ++d) {
        *fields[d][0] = static_cast<std::uint16_t>(d == 0 ? mondayElement : d + 1);
        *fields[d][1] = static_cast<std::uint16_t>(700 + d);
        *fields[d][2] = static_cast<std::uint16_t>(3000 + d);
        *fields[d][3] = static_cast<std::uint16_t>(3100 + d);
        *fields[d][4] = static_cast<std::uint16_t>(3200 + d);
        *fields[d][5] = static_cast<std::uint16_t>(3300 + d);
    }
    r.images[0] = L"a";
    r.images[1] = L"0";
    r.images[2] = L"c";
    r.images[3] = L"d";
    return r;
}

// Element 1 is written to each row whatever its key, so a test that reads the element back from
// the movie sees 1 even for Sunday's maze 3106. Required level 1 and no required points keep these
// two conditions out of the way of the level 30 player.
TB_MAZE_INFO Raid(std::uint16_t key, int limit = 3) {
    TB_MAZE_INFO m{};
    m.key = key;
    m.mazeGroup = 900;  // share group
    m.elementId = 1;    // element
    m.requiredLevel = 1;    // level
    m.requiredPoints = 0;    // points
    m.entryLimit = static_cast<std::uint8_t>(limit);
    m.nameTextId = 801;
    return m;
}

// Tables, clock, café flag and entry limits live in process-wide singletons, so what a test
// changes there outlasts the fixture object. SetUp therefore builds a known state, and TearDown
// empties the tables and managers that the tests fill.
class SpecialMaze : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        // Days and opening hours depend on local time, so the zone is pinned before the clock is
        // used. The last argument overwrites a TZ already in the environment, and tzset makes the
        // C library read the new value.
        setenv("TZ", "UTC", 1);
        tzset();
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(18700, L"No limit"), uitest::TextRow(10119, L"Entries"),
                                             uitest::TextRow(52083, L"Daily"), uitest::TextRow(52084, L"Weekly"),
                                             uitest::TextRow(37019, L"Closed today"),
                                             uitest::TextRow(37016, L"Sun"), uitest::TextRow(37010, L"Mon"),
                                             uitest::TextRow(801, L"Fire Hall"), uitest::TextRow(802, L"Ice Hall"),
                                             uitest::TextRow(2, L"Body"), uitest::TextRow(3, L"Title"),
                                             uitest::TextRow(10, L"Ok")});
        std::vector<TB_UI_POPUP> popups;
        // Every box gets one button, and its title, body and button refer to texts 3, 2 and 10
        // loaded just above. The tests look for 55035 when a ticket is lacking and 55053 when the
        // entry limit is used up.
        for (int id : {55031, 55035, 55053, 20000, 20030}) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 3;
            row.bodyTextId = 2;
            row.buttonTextId[0] = 10;
            row.buttonCount = 1;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // Kind 4 is the portal row that goes with mode 1, the mode most tests open the window in.
        // A test for mode 0 has to load a row of kind 3 instead.
        qmtest::LoadTableRows<TB_DAILYMAZE_PORTAL>({Daily(4)});
        // The two loops give 28 rows: the base maze and three level mazes for each of the seven
        // days, 3000 to 3006 up to 3300 to 3306. Tests that need special fields replace the whole
        // table with their own rows.
        std::vector<TB_MAZE_INFO> mazes;
        for (int d = 0; d < 7; ++d)
            for (std::uint16_t base : {3000, 3100, 3200, 3300}) mazes.push_back(Raid(static_cast<std::uint16_t>(base + d)));
        qmtest::LoadTableRows<TB_MAZE_INFO>(mazes);
        me().SetLevel(30);
        SetClock(kSunday0859 + 60);  // Sunday 09:00
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Connecting may already leave traces, so both the server's frames and the socket's
        // request list start empty. A test can then compare them with exact contents.
        server.ClearFrames();
        Sent().clear();
        panel = GetInGamePanel();
        raid = FindInGameDialog<CasualRaidEnterUI_cl>();
        ASSERT_NE(raid, nullptr);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        // The window is bound to a clip named CasualRaidEnterUI because Args looks for that name
        // in front of the function. The journal is cleared last, so calls made while binding are
        // not counted as a test's own.
        ScaleformListener_cl::BindMovieValue(raid, CasualRaidEnterUI_cl::kMovieKey,
                                             UiMovie::AddClip(UiMovie::Root(movie), "CasualRaidEnterUI"));
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        if (raid->IsOpenUI()) raid->SetOpenUI(false);
        CGeneral::GetInstance().m_bPCRoom = false;
        CGameServerTimeManager::GetInstance().Reset();
        CSharePointManager::GetInstance().ClearEnterLimits();
        CSharePointManager::GetInstance().ClearEnterLimitGroups();
        // The unary plus turns each captureless lambda into a plain function pointer. Without it
        // the six lambdas would have six different types, and the braced list could not be deduced
        // for the loop.
        for (auto clear : {+[] { qmtest::LoadTableRows<TB_MAZE_INFO>({}); },
                           +[] { qmtest::LoadTableRows<TB_DAILYMAZE_PORTAL>({}); },
                           +[] { qmtest::LoadTableRows<TB_MAZE_OPENCONTROL>({}); },
                           +[] { qmtest::LoadTableRows<TB_MAZE_ENTER_COUNT_GROUP>({}); },
                           +[] { qmtest::LoadTableRows<TB_ITEM>({}); },
                           +[] { qmtest::LoadTableRows<TB_ITEM_SCRIPT>({}); }})
            clear();
        // OpeningTimes fills this manager through Init, so it is released here after its table has
        // been emptied, and the next test does not start with those hours.
        CRaidOpenTimeManager::GetInstance().Release();
        qmtest::ResetParserSocket();  // an entry answer may have set a connect purpose
        server.Stop();
        PlayMessagesTest::TearDown();
    }
    // Writes the two fields directly instead of going through a server message. Both are needed:
    // after Reset the clock counts as absent, and the day entry then comes back with base maze 0.
    static void SetClock(std::int64_t t) {
        CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
        clock.m_bValid = true;
        clock.m_i64ServerTime = t;
    }
    // Returns a reference to the socket's own list, so Sent().clear() empties the record itself. A
    // copy taken here would leave old requests to be counted in the next case.
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    // Gives one string per matching call, in journal order, holding the argument list with its
    // brackets: a line ending in CasualRaidEnterUI.SetMazeInfo(1, 2) yields "(1, 2)". The opening
    // bracket in the marker keeps a longer function name with the same beginning from matching,
    // and the minus one in substr keeps that bracket in the result.
    static std::vector<std::string> Args(const char* function) {
        std::vector<std::string> out;
        const std::string marker = std::string("CasualRaidEnterUI.") + function + "(";
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (const std::size_t at = line.find(marker); at != std::string::npos)
                out.push_back(line.substr(at + marker.size() - 1));
        return out;
    }
    void Click(const char* name, std::vector<Scaleform::GFx::Value> args) {
        UiMovie::FireExternalInterface(panel->GetMovieInstance(), name, args);
    }
    // The refresh comes first, so the maze is already chosen when the window opens. The 55 is the
    // box id, which turns up again in the bytes of the matching request.
    void Open(int mode) {
        raid->RefreshMazeInfo(mode, kPortal, 55, 0);
        raid->SetOpenUI(true);
    }
    // The journal's arrays without their "Array#n" marks.
    static std::vector<std::string> WithoutArrayMarks(std::vector<std::string> lines) {
        // A line can hold several arrays, so the inner loop searches again after each erase until
        // no mark is left. "Array#12[L"Sun"]" becomes "[L"Sun"]", which keeps the expected texts
        // independent of how the arrays were numbered.
        for (std::string& line : lines)
            for (std::size_t at; (at = line.find("Array#")) != std::string::npos;) {
                // Six is the length of "Array#", and the digits after it are skipped one at a
                // time. The cast matters because isdigit is undefined for a negative char.
                std::size_t end = at + 6;
                while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
                line.erase(at, end - at);
            }
        return lines;
    }
    static bool BoxOpen(int id) { return UIManager::GetInstance().GetMessageBox()->IsMessageBoxOpen(id); }

    qmloop::LoopbackServer server;
    InGamePanel_cl* panel = nullptr;
    CasualRaidEnterUI_cl* raid = nullptr;
    VScaleformMovieInstance* movie = nullptr;
};

// The maze day starts at 09:00, not at midnight. Sunday 08:59 still gives Saturday's 3005 and one
// minute later Sunday's 3006; on Monday the index wraps from 6 back to 0, so the base maze becomes
// 3000.
TEST_F(SpecialMaze, BeforeNineTheDayBeforeIsInForce) {
    struct Case {
        const char* name;
        std::int64_t at;
        std::uint16_t base;
    } cases[] = {
        {"Sunday 08:59: Saturday's entry", kSunday0859, 3005},
        {"Sunday 09:00: Sunday's entry", kSunday0859 + 60, 3006},
        {"Monday 08:59: Sunday's entry", kSunday0859 + kDay, 3006},
        {"Monday 09:00: Monday's entry", kSunday0859 + kDay + 60, 3000},
    };
    // The window is refreshed once, and after that nothing but the clock changes. GetTodayEntry
    // therefore has to work out the day at each call and may not rely on a day kept from the
    // refresh.
    raid->RefreshMazeInfo(1, kPortal, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetClock(c.at);
        EXPECT_EQ(raid->GetTodayEntry(kPortal).baseMaze, c.base);
    }
    CGameServerTimeManager::GetInstance().Reset();
    EXPECT_EQ(raid->GetTodayEntry(kPortal).baseMaze, 0) << "no clock, no entry";
}

// With a free choice the window does not start at Sunday's 3106 but at 3100, the first level maze
// of Monday's entry with element 1, and tells the movie element 99. Either the day's element 99 or
// the café flag is enough in mode 0; in mode 1 both together change nothing.
TEST_F(SpecialMaze, ElementNinetyNineOrTheCafeGiveTheFreeChoice) {
    struct Case {
        const char* name;
        std::uint16_t sundayElement;
        bool cafe;
        int mode;
        std::int32_t chosen;
        const char* element;
    } cases[] = {
        {"an ordinary day", 7, false, 0, 3106, ", 1, L\"\", L\"\", 0, 0, false, 0)"},
        {"element 99", 99, false, 0, 3100, ", 99, L\"\", L\"\", 0, 0, false, 0)"},
        {"the cafe flag", 7, true, 0, 3100, ", 99, L\"\", L\"\", 0, 0, false, 0)"},
        {"not in mode 1", 99, true, 1, 3106, ", 1, L\"\", L\"\", 0, 0, false, 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Mode 0 needs a portal row of kind 3 and mode 1 one of kind 4, hence the sum. The café
        // flag set further down is put back by TearDown.
        TB_DAILYMAZE_PORTAL daily = Daily(3 + c.mode);
        daily.dayEntries[36] = c.sundayElement;
        qmtest::LoadTableRows<TB_DAILYMAZE_PORTAL>({daily});
        CGeneral::GetInstance().m_bPCRoom = c.cafe;
        // Cleared for each case, since the check below expects exactly one SetMazeInfo call and
        // would otherwise count those of the earlier cases.
        UiMovie::ClearJournal();
        raid->RefreshMazeInfo(c.mode, kPortal, 0, 0);
        EXPECT_EQ(raid->GetChosenMaze(), c.chosen);
        const std::vector<std::string> info = Args("SetMazeInfo");
        ASSERT_EQ(info.size(), 1u);
        EXPECT_TRUE(info[0].ends_with(c.element)) << info[0];
    }
}

// The maze list names each row's difficulty the way every maze window does:
// kind 20 its own text, else normal, hard or maniac, normal for any other
// difficulty.
TEST_F(SpecialMaze, TheMazeListNamesEachRowsDifficulty) {
    // Loading a table replaces its rows, so the texts from SetUp are copied first and the
    // difficulty names are added to the copy. Loading the four new rows alone would drop the other
    // texts the window shows.
    std::vector<TB_UI_STRING> texts(CTableManager::GetTable<TB_UI_STRING>().begin(),
                                    CTableManager::GetTable<TB_UI_STRING>().end());
    for (auto [id, text] : {std::pair{735, L"Normal"}, {736, L"Hard"}, {737, L"Maniac"}, {56124, L"Special"}})
        texts.push_back(uitest::TextRow(static_cast<std::uint16_t>(id), text));
    qmtest::LoadTableRows<TB_UI_STRING>(texts);
    // Rows 4000 and 4001 share difficulty 1 and differ in kind, which shows that kind 20 wins over
    // the difficulty: one is listed as Special, the other as Hard. Difficulty 3 has no name of its
    // own and falls back to Normal.
    struct Row {
        std::uint16_t key;
        int kind, difficulty;
        const char* shown;
    } rows[] = {{3106, 0, 0, "L\"Normal\""}, {4000, 20, 1, "L\"Special\""}, {4001, 0, 1, "L\"Hard\""},
                {4002, 0, 2, "L\"Maniac\""}, {4003, 0, 3, "L\"Normal\""}};
    std::vector<TB_MAZE_INFO> mazes;
    for (const Row& r : rows) {
        TB_MAZE_INFO m = Raid(r.key);
        // All five rows, today's 3106 among them, get one share group, and the list that belongs
        // to 3106 is expected to show them all in key order.
        m.mazeGroup = 901;
        m.mazeKind = static_cast<std::uint8_t>(r.kind);
        m.difficulty = static_cast<std::uint8_t>(r.difficulty);
        mazes.push_back(m);
    }
    qmtest::LoadTableRows<TB_MAZE_INFO>(mazes);
    Open(1);  // Sunday 09:00: today's first level maze 3106
    const std::vector<std::string> listed = Args("SetMazeList");
    // This has to stop the test on a mismatch, because the loop uses the same index for the calls
    // and for the rows. The commas in the search text make the name match as a whole argument.
    ASSERT_EQ(listed.size(), std::size(rows));
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(rows[i].key);
        EXPECT_NE(listed[i].find(std::string(", ") + rows[i].shown + ", "), std::string::npos) << listed[i];
    }
}

// CountLines is given the maze, the day entry, the café flag and the time, so no window has to be
// open. What it takes from elsewhere are the used counts in the share point manager and the base
// maze's table row.
TEST_F(SpecialMaze, CountLines) {
    const CasualRaidEnterUI_cl::DayEntry today{1, 700, 3000, {3100, 0, 0}};
    CSharePointManager& points = CSharePointManager::GetInstance();
    // The record belongs to base maze 3000 with 2 entries used and 1 extra, while the maze passed
    // in is 3100. The "2 / 3" of the plain case therefore shows that uses are counted on the day's
    // base maze.
    points.UpsertEnterLimit({3000, 2, 1});
    MazeLimitGroup own{};
    // These two counts feed the last case. The base maze uses group 40 with 4 entries of its limit
    // 5, giving "Daily 4 / 5"; the level maze uses group 41 with 1 entry of limit 3, giving
    // "Weekly 1 / 3".
    own.id = 41, own.count = 1, own.extraCount = 0;
    MazeLimitGroup baseGroup{};
    baseGroup.id = 40, baseGroup.count = 4, baseGroup.extraCount = 0;
    points.UpsertEnterLimitGroup(own);
    points.UpsertEnterLimitGroup(baseGroup);
    TB_MAZE_INFO base = Raid(3000, 5);
    base.entryCountGroup = 40;
    base.limitLabelKind = 3;
    qmtest::LoadTableRows<TB_MAZE_INFO>({base});
    const std::int64_t sunday = kSunday0859 + 60;
    // The extra use counts only when the maze grants café entries: with 2 of them the line is 2 +
    // 1 = 3 used of 3 + 2 = 5, but with none it stays "2 / 3" despite the flag. In the weekday
    // mask bit 0 is Sunday and bit 1 Monday, so mask 0x02 adds nothing on this Sunday.
    struct Case {
        const char* name;
        int limit, cafeExtra, mask, bonus, labelKind;
        std::uint16_t group;
        bool cafe;
        std::vector<std::wstring> lines;
    } cases[] = {
        {"limit 0", 0, 0, 0, 0, 0, 0, false, {L"No limit"}},
        {"plain", 3, 0, 0, 0, 0, 0, false, {L"2 / 3"}},
        {"label kind 1", 3, 0, 0, 0, 1, 0, false, {L"Entries 2 / 3"}},
        {"cafe extra", 3, 2, 0, 0, 0, 0, true, {L"3 / 5(+2)"}},
        {"the cafe flag without extra entries", 3, 0, 0, 0, 0, 0, true, {L"2 / 3"}},
        {"a Sunday bonus", 3, 0, 0x01, 2, 0, 0, false, {L"2 / 5(+2)"}},
        {"a Monday bonus is not Sunday's", 3, 0, 0x02, 2, 0, 0, false, {L"2 / 3"}},
        {"two lines: the base maze counts in another group", 3, 0, 0, 0, 3, 41, false,
         {L"Daily 4 / 5", L"Weekly 1 / 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TB_MAZE_INFO maze = Raid(3100, c.limit);
        maze.netCafeExtraEntries = static_cast<std::uint8_t>(c.cafeExtra);
        maze.bonusWeekdayMask = static_cast<std::uint8_t>(c.mask);
        maze.bonusEntries = static_cast<std::uint8_t>(c.bonus);
        maze.limitLabelKind = static_cast<std::uint8_t>(c.labelKind);
        maze.entryCountGroup = c.group;
        EXPECT_EQ(CasualRaidEnterUI_cl::CountLines(maze, today, c.cafe, sunday), c.lines);
    }
}

// The names of the entry-count group's mazes go with the panel only when the
// maze counts its entries and two or more of them have a name.
TEST_F(SpecialMaze, TheGroupListNeedsAnEntryLimitAndTwoNames) {
    TB_MAZE_ENTER_COUNT_GROUP group{};
    group.key = 60;
    // The empty slot 0 and the id without a row are both passed over, and an entry after the empty
    // slot is still found. That leaves 3106 and 3206 as the mazes that can supply a name.
    group.mazeIds[0] = 3106, group.mazeIds[1] = 0, group.mazeIds[2] = 3206, group.mazeIds[3] = 3999;  // 3999: no row
    qmtest::LoadTableRows<TB_MAZE_ENTER_COUNT_GROUP>({group});
    struct Case {
        const char* name;
        int limit;
        std::uint16_t secondNameText;
        std::vector<std::string> list;
    } cases[] = {
        {"limit 3, two names", 3, 802, {"(L\"Fire Hall\", L\"Ice Hall\")"}},
        {"limit 0: no group list", 0, 802, {}},
        {"one name only", 3, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TB_MAZE_INFO shown = Raid(3106, c.limit), other = Raid(3206);
        shown.entryCountGroup = 60;
        other.nameTextId = c.secondNameText;
        // Row 3006 is there because it is Sunday's base maze. The name of 3206 is what varies
        // between the cases: text 802 makes the second name, and text 0 leaves a single one, too
        // few for a list.
        qmtest::LoadTableRows<TB_MAZE_INFO>({Raid(3006), shown, other});
        UiMovie::ClearJournal();
        raid->RefreshMazeInfo(1, kPortal, 0, 0);
        ASSERT_EQ(raid->GetChosenMaze(), 3106);
        EXPECT_EQ(WithoutArrayMarks(Args("SetMazeGroupList")), c.list);
        const std::vector<std::string> info = Args("SetMazeInfo");
        ASSERT_EQ(info.size(), 1u);
        EXPECT_EQ(info[0].find("No limit") != std::string::npos, c.limit == 0) << info[0];
    }
}

// A start time is hours and minutes written as one number, so 930 plus 45 minutes ends at 10:15.
// The end is not wrapped at midnight: 2330 plus 90 minutes is shown as 25:00.
TEST_F(SpecialMaze, OpeningTimes) {
    // Sunday (day 1): rows of maze 3106 (today's first level maze).
    CRaidOpenTimeManager::GetInstance().Release();
    TB_MAZE_OPENCONTROL r1{}, r2{}, other{};
    // The key is the maze number times 10000, plus 100, plus a running number, which makes
    // 31060101 here. Weekday 1 is Sunday, so the row with weekday 4 must not appear in the list.
    r1.key = 3106u * 10000u + 100u + 1u, r1.weekday = 1, r1.startTime = 930, r1.durationMinutes = 45;
    r2.key = 3106u * 10000u + 100u + 2u, r2.weekday = 1, r2.startTime = 2330, r2.durationMinutes = 90;
    other.key = 3106u * 10000u + 100u + 3u, other.weekday = 4, other.startTime = 1200, other.durationMinutes = 10;
    std::vector<TB_MAZE_OPENCONTROL> rows = {r1, r2, other};
    // Five more Sunday rows bring the day to seven, but the movie is expected to get four. The two
    // rows at 10:00 in the result are the first two of these.
    for (int i = 4; i <= 8; ++i) {
        TB_MAZE_OPENCONTROL extra{};
        extra.key = 3106u * 10000u + 100u + static_cast<std::uint32_t>(i);
        extra.weekday = 1, extra.startTime = 1000, extra.durationMinutes = 5;
        rows.push_back(extra);
    }
    qmtest::LoadTableRows<TB_MAZE_OPENCONTROL>(rows);
    CRaidOpenTimeManager::GetInstance().Init();
    raid->RefreshMazeInfo(1, kPortal, 0, 0);
    EXPECT_EQ(WithoutArrayMarks(Args("SetEnteranceTimeInfo")),
              std::vector<std::string>{"([L\"Sun\", L\"Sun\", L\"Sun\", L\"Sun\"], [L\"09:30\", L\"23:30\", "
                                       "L\"10:00\", L\"10:00\"], [L\"10:15\", L\"25:00\", L\"10:05\", L\"10:05\"])"});
    // Now the maze has a row, but none for Sunday, so the closed message takes the place of the
    // time list. Init is not called again; the refresh alone has to bring the change.
    qmtest::LoadTableRows<TB_MAZE_OPENCONTROL>({other});
    UiMovie::ClearJournal();
    raid->RefreshMazeInfo(1, kPortal, 0, 0);
    EXPECT_EQ(Args("SetEnteranceTimeMessage"), std::vector<std::string>{"(L\"Closed today\")"});
    EXPECT_TRUE(Args("SetEnteranceTimeInfo").empty());
}

TEST_F(SpecialMaze, TheActionsChecksAndRequests) {
    Open(1);
    // A day has three level mazes, so -1 and 3 are the indexes just outside the range. The
    // entering case must stay last, because the checks after the loop look at the state it leaves:
    // with element 0 the level index 1 is ignored and the base maze 3006 is chosen, not 3206.
    struct Case {
        const char* name;
        const char* call;
        int element, level;
        std::vector<std::pair<std::uint8_t, std::uint8_t>> sent;
    } cases[] = {
        {"level index 3 does nothing", "onClickSpecialMazeEnter", 1, 3, {}},
        {"level index -1 does nothing", "onClickSpecialMazeAutoMatch", 1, -1, {}},
        {"element 0 enters today's base maze", "onClickSpecialMazeEnter", 0, 1, {{4, 65}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!raid->IsOpenUI()) Open(1);
        Sent().clear();
        Click(c.call, {static_cast<double>(c.element), static_cast<double>(c.level)});
        EXPECT_EQ(Sent(), c.sent);
    }
    EXPECT_EQ(raid->GetChosenMaze(), 3006) << "Sunday's base maze";
    EXPECT_FALSE(raid->IsOpenUI()) << "an entry closes the window";
}

// Limit 0 does not mean unlimited here: one used entry is already refused. The bonus raises the
// limit, so 3 used is below 3 + 2 = 5 and the request goes out.
TEST_F(SpecialMaze, TheAutoMatchingLimitCountsTheDayBonus) {
    struct Case {
        const char* name;
        int used, limit, bonusMask;
        bool refused;
    } cases[] = {
        {"used 0 of limit 0 passes", 0, 0, 0, false},
        {"used 1 of limit 0 is refused", 1, 0, 0, true},
        {"used 3 of limit 3 is refused", 3, 3, 0, true},
        {"used 3 of limit 3 with a day bonus of 2 passes", 3, 3, 0x01, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The uses are stored under base maze 3005, while the bonus sits on level maze 3105. Mask
        // 0x01 is Sunday, the day on the clock, although element 6 picks Saturday's entry; the
        // bonus follows today and not the day of the entry.
        TB_MAZE_INFO base = Raid(3005, c.limit), level = Raid(3105, c.limit);
        level.bonusWeekdayMask = static_cast<std::uint8_t>(c.bonusMask);
        level.bonusEntries = 2;
        qmtest::LoadTableRows<TB_MAZE_INFO>({base, level});
        CSharePointManager::GetInstance().UpsertEnterLimit({3005, c.used, 0});
        Open(1);
        Sent().clear();
        // A box left by the case before would make the check below true for the wrong reason, so
        // it is removed before the click.
        UIManager::GetInstance().GetMessageBox()->RemoveIfOpen(55053);
        Click("onClickSpecialMazeAutoMatch", {6.0, 0.0});  // element 6: Saturday's entry
        EXPECT_EQ(BoxOpen(55053), c.refused);
        EXPECT_EQ(Sent().empty(), c.refused);
        raid->SetOpenUI(false);
    }
}

// Two runs over the same Saturday entry: first the level maze asks for a ticket the player does
// not have, then the ticket is dropped and the maze shown in the window forces matching.
TEST_F(SpecialMaze, NoTicketIsRefusedAndForcedMatchingSendsTheBaseMaze) {
    TB_MAZE_INFO base = Raid(3005), level = Raid(3105);
    level.ticketItemId = 777;  // ticket
    qmtest::LoadTableRows<TB_MAZE_INFO>({base, level});
    // The ticket's name is reached in two steps, from item 777 to script row 778 and its text, so
    // both tables need a row.
    TB_ITEM ticket{};
    ticket.key = 777;
    ticket.scriptId = 778;
    TB_ITEM_SCRIPT script{};
    script.key = 778;
    script.markedText = L"Pass";
    qmtest::LoadTableRows<TB_ITEM>({ticket});
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
    Open(1);
    Click("onClickSpecialMazeAutoMatch", {6.0, 0.0});
    EXPECT_TRUE(BoxOpen(55035));
    EXPECT_TRUE(Sent().empty());
    raid->SetOpenUI(false);

    level.ticketItemId = 0;
    // The forced matching is read from today's maze 3106, the one the window shows, even though
    // the click asks for Saturday's entry. The window is opened again after the load so that it
    // picks the new row up.
    TB_MAZE_INFO today = Raid(3106);
    today.matchingKind = 5;  // the panel's maze asks for forced matching
    qmtest::LoadTableRows<TB_MAZE_INFO>({base, level, today});
    Open(1);
    EXPECT_EQ(raid->GetMatchingType(), 1);
    Click("onClickSpecialMazeAutoMatch", {6.0, 0.0});
    ASSERT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{46, 48}}));
    // The request list is filled on the sending side, but the bytes arrive at the server later, so
    // the test waits before it reads them.
    ASSERT_TRUE(server.WaitForFrames(1, 3000));
    const auto frames = server.GetFrames();
    ASSERT_EQ(frames.size(), 1u);
    // The first two bytes of a body are the main and sub numbers and are skipped. The rest are two
    // 32-bit values with the low byte first: BD 0B is 0x0BBD = 3005, and 37 is 55. The level maze
    // 3105 would have started with 21 0C.
    EXPECT_EQ(nettest::ToHex(std::span(frames[0].body.data() + 2, frames[0].body.size() - 2)),
              "BD 0B 00 00 37 00 00 00") << "the base maze 3005 and the box id 55";
    EXPECT_TRUE(raid->IsMatching());
    EXPECT_TRUE(raid->HandleKeyName(159)) << "keys are swallowed while the request waits";
}

}  // namespace
}  // namespace special_maze_entrance_test
