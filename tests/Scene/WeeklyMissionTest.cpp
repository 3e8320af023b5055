// The weekly missions on fixture tables and a set server clock: the day the
// clock opens, the group messages (50, 1-4) as the server sends them, the
// weekly mission window's movie calls and the minimap's alarms.
#include "Support/ItemTooltipSeen.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include <span>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CWeeklyMissionManager.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/XPacket.h"
#include "QuestMgrFixture.h"
#include "Scene/PlayScene.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "System/CGameServerTimeManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "UI/Framework/ScaleformListener.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_WEEK_DAY.h"
#include "Table/Rows/TB_WEEK_GROUP.h"
#include "Table/Rows/TB_WEEK_MISSION.h"
#include "UI/Dialog/Events/WeeklyMissionDialog_cl.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"

namespace weekly_mission_test {

namespace weeklytest {

// The server clock and the group period count in seconds, so 86400 is one step of the day index.
constexpr std::int64_t kDay = 86400;
// As a Unix time this is 2023-11-14 22:13:20 UTC, so the days in these tests open at 22:13:20
// rather than at midnight. The date text expected by the window test depends on this value.
constexpr std::int64_t kStart = 1'700'000'000;
// Fourteen days is longer than the five days of group 7, which leaves a stretch where the period
// still runs but no new day opens.
constexpr std::int64_t kEnd = kStart + 14 * kDay;

// State stands before count so that {9001, 0} gives id and state and leaves the count at 0. The
// messages write count before state, so the builders name the fields instead of relying on this
// order.
struct WireMission {
    std::uint32_t id;
    std::uint8_t state;
    std::uint16_t count = 0;
};
struct WireDay {
    std::uint16_t key;
    std::vector<WireMission> missions;
};

// Builds message (50, 1): a fixed head, a 16-bit number of days, then for each day its key, a
// 16-bit number of missions and the missions. The field widths and their order are the contract
// with the receive function, because the packet holds nothing that names a field.
XPacket GroupMessage(std::uint8_t id, std::uint8_t weekState, std::int64_t start, std::int64_t end,
                     const std::vector<WireDay>& days) {
    XPacket m(50, 1);
    m.Write<std::uint8_t>(id);
    m.Write<std::uint8_t>(0);
    m.Write<std::uint8_t>(weekState);
    m.Write<std::int64_t>(start);
    m.Write<std::int64_t>(end);
    m.Write<std::int16_t>(static_cast<std::int16_t>(days.size()));
    for (const WireDay& day : days) {
        // Both 16-bit fields carry the same number, so days.at(101) finds the day whichever of the
        // two the reader uses as the key.
        m.Write<std::uint16_t>(day.key);
        m.Write<std::uint16_t>(day.key);
        m.Write<std::int16_t>(static_cast<std::int16_t>(day.missions.size()));
        for (const WireMission& mission : day.missions) {
            m.Write<std::uint32_t>(mission.id);
            m.Write<std::uint16_t>(mission.count);
            m.Write<std::uint8_t>(mission.state);
            m.Write<std::int64_t>(0);
        }
    }
    return m;
}

// The update names neither group nor day, only the mission, so the manager has to look the id up
// in the days it holds.
XPacket MissionUpdate(std::uint32_t id, std::uint16_t count, std::uint8_t state) {
    XPacket m(50, 2);
    m.Write<std::uint32_t>(id);
    m.Write<std::uint16_t>(count);
    m.Write<std::uint8_t>(state);
    m.Write<std::int64_t>(0);
    return m;
}

// A result of 0 is success and any other value tested here is a failure. Unlike the update, this
// answer names group and day too, so a mission listed on two days can be answered for each.
XPacket RewardAnswer(std::uint8_t group, std::uint16_t day, std::uint32_t mission, std::uint32_t result) {
    XPacket m(50, 3);
    m.Write<std::uint8_t>(group);
    m.Write<std::uint16_t>(day);
    m.Write<std::uint32_t>(mission);
    m.Write<std::uint32_t>(result);
    m.Write<std::int16_t>(0);
    return m;
}

XPacket WeekRewardAnswer(std::uint8_t group, std::uint32_t result) {
    XPacket m(50, 4);
    m.Write<std::uint8_t>(group);
    m.Write<std::uint32_t>(result);
    m.Write<std::int16_t>(0);
    return m;
}

// The braces zero every field that is not set below, so a row from here has no reward item, no
// reward count and no banner until a test fills them in.
TB_WEEK_GROUP GroupRow(std::uint8_t id, std::uint8_t dayCount, std::uint32_t nameText, std::uint32_t alarmText) {
    TB_WEEK_GROUP row{};
    row.key = id;
    row.dayCount = dayCount;
    row.titleTextId = nameText;
    row.alarmTextId = alarmText;
    return row;
}

// The mission slots of the row stay 0. The tests of the base fixture take a day's missions from
// the group message; the window fixture fills the slots itself.
TB_WEEK_DAY DayRow(std::uint16_t key, std::uint8_t group) {
    TB_WEEK_DAY row{};
    row.key = key;
    row.weekGroupId = group;
    return row;
}

// Text ids, target count and rewards stay 0, which is enough for tests that only follow state and
// count.
TB_WEEK_MISSION MissionRow(std::uint16_t id, std::uint8_t group) {
    TB_WEEK_MISSION row{};
    row.key = id;
    row.weekGroupId = group;
    return row;
}

// Group 7: five days 101-105 from kStart; group 3: days 301-302; group 2:
// days 201-202. Missions 9001-9003 belong to group 7, 9101 to group 2.
class WeeklyMissionTest : public questtest::QuestMgrTest {
protected:
    // The base fixture comes first because movie, root and panel, used below, are its members.
    // Tables, clips, manager and clock follow, and the journal is cleared last so that a test sees
    // only the calls it causes itself.
    void SetUp() override {
        QuestMgrTest::SetUp();
        qmtest::LoadTableRows<TB_WEEK_GROUP>(
            {GroupRow(2, 2, 60002, 61002), GroupRow(3, 2, 60003, 61003), GroupRow(7, 5, 60007, 61007)});
        qmtest::LoadTableRows<TB_WEEK_DAY>({DayRow(101, 7), DayRow(102, 7), DayRow(103, 7), DayRow(104, 7),
                                            DayRow(105, 7), DayRow(201, 2), DayRow(202, 2), DayRow(301, 3),
                                            DayRow(302, 3)});
        // Missions 9004, 9201 and 9202 are sent by some tests but have no row here. The records
        // keep them all the same, as the checks on day 301 and on the 75 percent progress show.
        qmtest::LoadTableRows<TB_WEEK_MISSION>(
            {MissionRow(9001, 7), MissionRow(9002, 7), MissionRow(9003, 7), MissionRow(9101, 2)});
        // Of the three alarm texts only 61007 has a row, so group 7 is the one whose alarm text
        // can be checked.
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(60002, L"Second week"),
                                             uitest::TextRow(60003, L"Third week"),
                                             uitest::TextRow(60007, L"Seventh week"),
                                             uitest::TextRow(61007, L"Claim your rewards"),
                                             uitest::TextRow(41316, L"Open")});
        // Firing the load events hands the two clips to the UI. The expected journal lines name
        // them as GameContainer/helpalarm and GameContainer/weeklymission, so the clip names here
        // must match those strings.
        Fire(movie, "onLoadHelpAlarm", {UiMovie::AddClip(root, "helpalarm")});
        Fire(movie, "onLoadWeeklyMission", {UiMovie::AddClip(root, "weeklymission")});
        // The manager is a singleton, so groups, current id and entry mark from an earlier test
        // would otherwise still be there.
        weekly.Reset();
        SetClock(0);
        UiMovie::ClearJournal();
    }
    // Undoes what outlives the fixture object: singletons, a global pointer and the shared tables.
    // The base teardown runs last.
    void TearDown() override {
        weekly.Reset();
        CGameServerTimeManager::GetInstance().Reset();
        // The pointer may refer to the member world, which is destroyed together with this
        // fixture.
        g_pWorldResourceHandler = nullptr;
        // Only EnterPlayScene initialises the scene manager, and a non-null playScene is the sign
        // that it ran.
        if (playScene) SceneManager::GetInstance().DeInit();
        qmtest::LoadTableRows<TB_WEEK_GROUP>({});
        qmtest::LoadTableRows<TB_WEEK_DAY>({});
        qmtest::LoadTableRows<TB_WEEK_MISSION>({});
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        QuestMgrTest::TearDown();
    }
    // Writes the clock's fields directly, with 0 standing for "no server time yet". A test moves
    // through the period by calling this again, for example from kStart + kDay to kEnd + 1.
    static void SetClock(std::int64_t now) {
        CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
        clock.m_bValid = now != 0;
        clock.m_i64ServerTime = now;
    }
    // Sends a built packet through the same steps as a received one: serialise, read back, find
    // the function by the two command numbers, call it. A wrong command pair therefore fails here
    // and not silently later.
    void Deliver(const XPacket& built) {
        // The view below only spans these bytes, so the frame has to live until the handler has
        // returned.
        nettest::Bytes frame = nettest::Serialized(built);
        XPacket view{std::span<const std::uint8_t>(frame)};
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
        // The assertion leaves only this helper; the test itself goes on, now with a recorded
        // failure.
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }
    // The play scene current and activated, as the per-frame step needs.
    void EnterPlayScene() {
        SceneManager& scenes = SceneManager::GetInstance();
        scenes.Init();
        // The pointer is stored before the scene change is asserted, so TearDown shuts the manager
        // down even if that assertion fails. The fixture does not delete the scene itself.
        playScene = new questtest::StandInPlayScene();
        scenes.AddScene("PlayScene", playScene);
        ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
        scenes.Update(0.0f);
        // Being the current scene is not enough for the per-frame step; it also asks for this
        // flag, which one test switches off again.
        playScene->SetActivated(true);
    }
    // Calls the manager's callback directly with the data of the scene-begin event, so just this
    // one listener runs and a test decides exactly how many frames pass.
    void Frame() {
        IVisCallbackDataObject_cl data(&Vision::Callbacks().OnUpdateSceneBegin);
        weekly.OnHandleCallback(&data);
    }
    // The dialog exists while it is closed too, so tests can ask IsOpen or read the shown day
    // before anything has opened it.
    WeeklyMissionDialog_cl* window() {
        return panel->GetDialogAs<WeeklyMissionDialog_cl>(WeeklyMissionDialog_cl::kWindowIndex);
    }
    MiniMapControl_cl* miniMap() { return panel->GetDialogAs<MiniMapControl_cl>(MiniMapControl_cl::kWindowIndex); }
    // Group 7 with missions: 9001 on days 101 and 103, 9002 on day 102.
    void SendGroupSeven(std::uint8_t weekState = 0) {
        // 9001 stands on two days, 9002 is the single mission in state 1, and days 104 and 105 are
        // left out although they have rows. Tests on updates, marks and the week reward build on
        // this mix.
        Deliver(GroupMessage(7, weekState, kStart, kEnd,
                             {{101, {{9001, 0}}}, {102, {{9002, 1}}}, {103, {{9001, 0}, {9003, 0}}}}));
    }

    CWeeklyMissionManager& weekly = CWeeklyMissionManager::GetInstance();
    // Receives the delivered messages and the popup flags. It is a different object from
    // playScene, the one the scene manager holds as current.
    PlayScene scene;
    // Null unless the test called EnterPlayScene.
    questtest::StandInPlayScene* playScene = nullptr;
    // Installed as the global handler only by the maze test.
    WorldResourceHandler world;
};

// ---- The current day on the server clock -------------------------------------------

struct DayCase {
    const char* name;
    std::int64_t now;
    // The key of the open day, or -1 when no day is open.
    int day;
    // The number of days opened so far, counting the open one; 0 when none is.
    int passed;
};

class WeeklyDayTest : public WeeklyMissionTest, public ::testing::WithParamInterface<DayCase> {};

// The group arrives at its start and the clock moves only afterwards, so the result must come from
// the clock at the time of the question and not from the moment of the message.
TEST_P(WeeklyDayTest, TheClockOpensOneDayEach24Hours) {
    SetClock(kStart);
    SendGroupSeven();
    SetClock(GetParam().now);
    EXPECT_EQ(weekly.CurrentDayIndex(7), GetParam().day);
    EXPECT_EQ(weekly.CountDaysPassed(7), GetParam().passed);
}

// Three days and one hour are 262800 seconds; divided by 86400 that gives index 3, so day 104 and
// four days passed. Nine days would give index 9, which is held at the last of five rows. The end
// second still belongs to the period and the next one does not. The names become part of the test
// names, hence underscores and no spaces.
INSTANTIATE_TEST_SUITE_P(
    Days, WeeklyDayTest,
    ::testing::Values(DayCase{"at_the_start", kStart, 101, 1},
                      DayCase{"three_days_one_hour_in", kStart + 3 * kDay + 3600, 104, 4},
                      DayCase{"nine_days_in_stays_on_the_last", kStart + 9 * kDay, 105, 5},
                      DayCase{"before_the_start", kStart - 1, -1, 0},
                      DayCase{"at_the_end", kEnd, 105, 5},
                      DayCase{"after_the_end", kEnd + 1, -1, 0},
                      DayCase{"no_server_time", 0, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Separates two causes of -1: no group message at all, and a message for group 9, which has no
// table rows. In the second case the record is still stored.
TEST_F(WeeklyMissionTest, AGroupWithoutARecordOrRowHasNoDay) {
    SetClock(kStart + kDay);
    EXPECT_EQ(weekly.CurrentDayIndex(7), -1) << "no record";
    Deliver(GroupMessage(9, 0, kStart, kEnd, {{901, {{9001, 0}}}}));
    EXPECT_EQ(weekly.CurrentDayIndex(9), -1) << "a record without tb_Week_Group and day rows";
    ASSERT_NE(weekly.FindGroup(9), nullptr);
}

// ---- Group messages ------------------------------------------------------------------

TEST_F(WeeklyMissionTest, TheLowestGroupIdBecomesCurrent) {
    SetClock(kStart + kDay);
    Deliver(GroupMessage(3, 0, kStart, kEnd, {{301, {{9201, 0}}}}));
    EXPECT_EQ(weekly.GetCurrentGroup(), 3);
    Deliver(GroupMessage(2, 0, kStart, kEnd, {{201, {{9101, 0}}}}));
    EXPECT_EQ(weekly.GetCurrentGroup(), 2);
    Deliver(GroupMessage(3, 0, kStart, kEnd, {{301, {{9201, 2}}}}));
    EXPECT_EQ(weekly.GetCurrentGroup(), 2) << "a higher id never takes over";
    EXPECT_EQ(weekly.FindGroup(3)->days.at(301).missions.at(0).state, 2) << "the record is replaced";
    Deliver(GroupMessage(0, 0, kStart, kEnd, {}));
    EXPECT_EQ(weekly.FindGroup(0), nullptr) << "group 0 is ignored";
    // Group 3 sent the last message that counted, so its alarm is the last one drawn even though
    // group 2 is current.
    EXPECT_EQ(CallLines("SetVisibleWeeklyMissionAlarm").back(),
              "Invoke GameContainer/helpalarm.SetVisibleWeeklyMissionAlarm(3, true, L\"Third week\")");
    EXPECT_EQ(CallLines("SetWeeklyMissionAlarmBtnText").back(),
              "Invoke GameContainer/helpalarm.SetWeeklyMissionAlarmBtnText(3, L\"Open\")");
}

TEST_F(WeeklyMissionTest, TheGroupMessageDrawsTheOpenDayAndItsMarks) {
    // One day and 60 seconds after the start is index 1, so day 102 is open and two days have
    // passed.
    SetClock(kStart + kDay + 60);  // day 102 open
    SendGroupSeven();
    EXPECT_EQ(weekly.GetDaysPassed(), 2);
    // The argument is a zero-based position in the group's day rows: 0 is day 101 and 4 is day
    // 105.
    EXPECT_EQ(weekly.GetDayKey(0), 101);
    EXPECT_EQ(weekly.GetDayKey(4), 105);
    EXPECT_EQ(weekly.GetDayRows().GetCount(), 5u);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->GetShownDay().dayId, 102);
    // The tab is the zero-based index of the open day, so day 102 is tab 1.
    EXPECT_EQ(CallLines("SetSelectTab").back(), "Invoke GameContainer/weeklymission.SetSelectTab(1)");
    EXPECT_EQ(CallLines("SetMissionList").size(), 1u);
    // Day 102 holds a claimable mission: its new mark, none on later days.
    const std::vector<std::string> marks = CallLines("SetVisibleNewMark");
    // Each pass sets the mark of all seven tabs, also of the two beyond the five days of the
    // group. Only the final pass matters, so the last seven lines are compared.
    ASSERT_GE(marks.size(), 7u);
    const std::vector<std::string> last(marks.end() - 7, marks.end());
    EXPECT_EQ(last, (std::vector<std::string>{
                        "Invoke GameContainer/weeklymission.SetVisibleNewMark(0, false)",
                        "Invoke GameContainer/weeklymission.SetVisibleNewMark(1, true)",
                        "Invoke GameContainer/weeklymission.SetVisibleNewMark(2, false)",
                        "Invoke GameContainer/weeklymission.SetVisibleNewMark(3, false)",
                        "Invoke GameContainer/weeklymission.SetVisibleNewMark(4, false)",
                        "Invoke GameContainer/weeklymission.SetVisibleNewMark(5, false)",
                        "Invoke GameContainer/weeklymission.SetVisibleNewMark(6, false)"}));
    // The first argument is the group and the second the count: 9002 is the one mission in state
    // 1.
    EXPECT_EQ(CallLines("SetWeeklyMissionAlarmCount").back(),
              "Invoke GameContainer/helpalarm.SetWeeklyMissionAlarmCount(7, 1)");
    EXPECT_EQ(CallLines("SetWeeklyMissionAlarmText").back(),
              "Invoke GameContainer/helpalarm.SetWeeklyMissionAlarmText(7, L\"Claim your rewards\")");
}

// ---- Updates and rewards ------------------------------------------------------------

TEST_F(WeeklyMissionTest, AnUpdateChangesTheMissionInEveryDayItIsListed) {
    SetClock(kStart + 2 * kDay);
    SendGroupSeven();
    Deliver(MissionUpdate(9001, 4, 1));
    // The pointer is read again after a further update, which relies on updates changing the
    // stored record in place.
    const WeeklyMissionGroup* group = weekly.FindGroup(7);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->days.at(101).missions.at(0).state, 1);
    EXPECT_EQ(group->days.at(101).missions.at(0).count, 4);
    EXPECT_EQ(group->days.at(103).missions.at(0).state, 1);
    EXPECT_EQ(group->days.at(103).missions.at(0).count, 4);
    EXPECT_EQ(group->days.at(103).missions.at(1).state, 0) << "another mission of the day stays";
    // A mission without a row changes nothing.
    Deliver(MissionUpdate(9999, 9, 2));
    EXPECT_EQ(group->days.at(102).missions.at(0).state, 1);
}

// The movie is told and the record changed even though the window is closed, so that it shows the
// right state when it opens later.
TEST_F(WeeklyMissionTest, ARewardAnswerWithTheWindowClosedStillMarksTheMission) {
    SetClock(kStart + 2 * kDay);
    SendGroupSeven();
    ASSERT_FALSE(window()->IsOpen());
    UiMovie::ClearJournal();
    Deliver(RewardAnswer(7, 102, 9002, 0));
    EXPECT_EQ(weekly.FindGroup(7)->days.at(102).missions.at(0).state, WeeklyMission::kRewarded);
    // The journal was cleared just before, so comparing the whole list also proves that the call
    // came once.
    EXPECT_EQ(CallLines("SetCompleteMission"),
              std::vector<std::string>{"Invoke GameContainer/weeklymission.SetCompleteMission(9002)"});
    // A failed answer changes nothing.
    Deliver(RewardAnswer(7, 103, 9003, 5));
    EXPECT_EQ(weekly.FindGroup(7)->days.at(103).missions.at(1).state, 0);
    // Every mission rewarded: the week reward can be claimed, then is taken.
    Deliver(RewardAnswer(7, 101, 9001, 0));
    // The second answer for 9001, this time for its entry on day 103. With 9002 already taken,
    // this and the next answer complete all four entries.
    Deliver(RewardAnswer(7, 103, 9001, 0));
    Deliver(RewardAnswer(7, 103, 9003, 0));
    // The group was sent with week state 0 and no later group message came, so the manager itself
    // must raise the state after the last reward. Days 104 and 105 have no missions in the record
    // and do not hold it back.
    EXPECT_EQ(weekly.FindGroup(7)->weekState, WeeklyMissionGroup::kWeekClaimable);
    Deliver(WeekRewardAnswer(7, 0));
    EXPECT_EQ(weekly.FindGroup(7)->weekState, WeeklyMissionGroup::kWeekRewarded);
    EXPECT_EQ(CallLines("SetRewardState").back(), "Invoke GameContainer/weeklymission.SetRewardState(2)");
    // An empty text takes the claim notice away once nothing is left to collect.
    EXPECT_EQ(CallLines("SetWeeklyMissionAlarmText").back(),
              "Invoke GameContainer/helpalarm.SetWeeklyMissionAlarmText(7, L\"\")");
}

// Three of four is 75 percent, shown on tab 0 for day 101. The fourth mission, 9004, has no table
// row but still counts; without it the value would be 100.
TEST_F(WeeklyMissionTest, ThreeRewardedOfFourShowTheDayProgress) {
    SetClock(kStart);
    Deliver(GroupMessage(7, 0, kStart, kEnd, {{101, {{9001, 2}, {9002, 2}, {9003, 2}, {9004, 0}}}}));
    EXPECT_EQ(CallLines("CheckProgress").back(), "Invoke GameContainer/weeklymission.CheckProgress(0, 75)");
}

// ---- Per frame: maze kinds and the period's end --------------------------------------

TEST_F(WeeklyMissionTest, AMazeOfKindOneHidesEveryAlarmAndLeavingShowsThem) {
    EnterPlayScene();
    TB_MAZE_INFO maze{};
    maze.key = 5001;
    maze.mazeKind = 1;
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
    // The handler must be in place before the first frame, since the manager derives the kind from
    // the world type and id it reports.
    g_pWorldResourceHandler = &world;
    world.SetWorldType(0);
    SetClock(kStart + kDay);
    Deliver(GroupMessage(3, 0, kStart, kEnd, {{301, {{9201, 0}}}, {302, {{9202, 0}}}}));
    SendGroupSeven();
    Frame();  // a district: kind 22, as at the start
    world.SetWorldType(1);
    // The id leads to the maze row loaded above, whose kind is 1. Type and id are both needed to
    // reach it.
    world.SetCurrentWorldId(5001);
    UiMovie::ClearJournal();
    Frame();
    // Both groups are hidden, in ascending order of id, and comparing the whole list rules out a
    // repeated call.
    EXPECT_EQ(CallLines("SetVisibleWeeklyMissionAlarm"),
              (std::vector<std::string>{
                  "Invoke GameContainer/helpalarm.SetVisibleWeeklyMissionAlarm(3, false, L\"Third week\")",
                  "Invoke GameContainer/helpalarm.SetVisibleWeeklyMissionAlarm(7, false, L\"Seventh week\")"}));
    EXPECT_FALSE(miniMap()->IsWeeklyMissionAlarmTextVisible(7));
    UiMovie::ClearJournal();
    Frame();
    EXPECT_TRUE(CallLines("SetVisibleWeeklyMissionAlarm").empty()) << "only a change of kind redraws";
    // The world id stays 5001; the type alone takes the player out of the maze again.
    world.SetWorldType(0);
    Frame();
    EXPECT_TRUE(miniMap()->IsWeeklyMissionAlarmVisible(3));
    EXPECT_TRUE(miniMap()->IsWeeklyMissionAlarmVisible(7));
    EXPECT_TRUE(miniMap()->IsWeeklyMissionAlarmTextVisible(7));
}

// The frame at day 102 proves that the step leaves a running period alone, so that the closing
// afterwards can only come from the clock passing kEnd.
TEST_F(WeeklyMissionTest, ThePeriodEndingWhilePlayingClosesTheWindowAndDropsTheGroups) {
    EnterPlayScene();
    SetClock(kStart + kDay);
    SendGroupSeven();
    // With -1 the manager opens the window on the open day, as a later test checks against day
    // 102.
    weekly.RefreshDialog(-1);
    ASSERT_TRUE(window()->IsOpen());
    Frame();
    EXPECT_TRUE(window()->IsOpen()) << "day 102 is still open";
    SetClock(kEnd + 1);
    UiMovie::ClearJournal();
    Frame();
    EXPECT_FALSE(window()->IsOpen());
    EXPECT_TRUE(weekly.GetGroups().empty());
    EXPECT_FALSE(miniMap()->IsWeeklyMissionAlarmVisible(7));
    EXPECT_EQ(weekly.GetCurrentGroup(), 7) << "the current group id stays";
    // The day rows for the window are emptied while the table itself is still loaded.
    EXPECT_EQ(weekly.GetDayRows().GetCount(), 0u);
}

// The clock is past the end, which would drop the group in an active scene. It stays because the
// step returns before it looks at the period.
TEST_F(WeeklyMissionTest, NothingRunsPerFrameOutsideTheActivatedPlayScene) {
    EnterPlayScene();
    playScene->SetActivated(false);
    SetClock(kStart + kDay);
    SendGroupSeven();
    SetClock(kEnd + 1);
    Frame();
    EXPECT_EQ(weekly.GetGroups().size(), 1u);
}

// ---- The opening once after entry ------------------------------------------------------

TEST_F(WeeklyMissionTest, TheWindowOpensOnceAfterEntryWhenAGroupHasBegun) {
    SetClock(kStart - kDay);
    SendGroupSeven();
    EXPECT_FALSE(weekly.IsOpenAtEntry()) << "the group has not begun";
    // Drops the group sent too early, so the second part starts without a record or mark.
    weekly.Reset();
    SetClock(kStart + kDay);
    SendGroupSeven();
    EXPECT_TRUE(weekly.IsOpenAtEntry());
    PlaySceneServices& services = PlaySceneServices::Get();
    services.QueuePopups(scene);
    EXPECT_TRUE(scene.HasSceneFlag(PlayScene::kPopupWeeklyMission));
    EXPECT_TRUE(weekly.WasOpenedAtEntry());
    EXPECT_FALSE(weekly.IsOpenAtEntry());
    // The flag is cleared by hand so that a second request, if there were one, would be visible.
    scene.SetPopupFlags(0);
    services.QueuePopups(scene);
    EXPECT_FALSE(scene.HasSceneFlag(PlayScene::kPopupWeeklyMission)) << "once";
    // The services object is shared by the whole program run, so its flag would carry over into
    // later tests.
    services.weeklyMissionShown = false;
    // The pending step of the next update opens it on the open day.
    weekly.RefreshDialog(-1);
    EXPECT_TRUE(window()->IsOpen());
    EXPECT_EQ(window()->GetShownDay().dayId, 102);
    // Another group message of the same entry does not ask again.
    SendGroupSeven();
    EXPECT_FALSE(weekly.IsOpenAtEntry());
}


// ---- The window: week header, tabs, mission rows, tooltips, switch, Escape ----------

class WeeklyWindowTest : public WeeklyMissionTest {
protected:
    // Builds on the base tables and loads fuller rows over them. Each load replaces the whole
    // table, so groups 2 and 3 and their days are gone in these tests.
    void SetUp() override {
        WeeklyMissionTest::SetUp();
        TB_WEEK_GROUP group = GroupRow(7, 5, 60007, 61007);
        group.rewardItemId = 7100;
        group.rewardCount = 4;
        group.bannerImage = L"banner_week7";
        qmtest::LoadTableRows<TB_WEEK_GROUP>({group});
        std::vector<TB_ITEM> items;
        std::vector<TB_ITEM_SCRIPT> scripts;
        // 7202 is left out on purpose: a mission reward below points to it, so that the lookup in
        // the middle of three fails.
        for (std::uint32_t id : {7100u, 7201u, 7203u}) {
            TB_ITEM item{};
            item.key = id;
            // The script key is the item id plus one, for example 7100 to 7101, so code that
            // looked scripts up by the item id would not find the right icon.
            item.scriptId = id + 1;
            item.attachKind = 2;
            items.push_back(item);
            TB_ITEM_SCRIPT script{};
            script.key = id + 1;
            script.iconName = L"icon" + std::to_wstring(id);
            scripts.push_back(script);
        }
        qmtest::LoadTableRows<TB_ITEM>(items);
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>(scripts);
        // Day 101 lists eleven missions 9001..9011; mission 9001 rewards
        // 7201, a missing 7202, then 7203.
        TB_WEEK_DAY day = DayRow(101, 7);
        // The pointers refer to the slots of the local day row, so the loop has to fill them
        // before the row is loaded below.
        std::uint16_t* ids[] = {&day.missions[0], &day.missions[1], &day.missions[2], &day.missions[3], &day.missions[4], &day.missions[5],
                                &day.missions[6], &day.missions[7], &day.missions[8], &day.missions[9], &day.missions[10]};
        for (int i = 0; i < 11; ++i) *ids[i] = static_cast<std::uint16_t>(9001 + i);
        day.headerTextId = 41400;
        // The group row says five days, but just three day rows exist here.
        qmtest::LoadTableRows<TB_WEEK_DAY>({day, DayRow(102, 7), DayRow(103, 7)});
        std::vector<TB_WEEK_MISSION> missions;
        for (int i = 0; i < 11; ++i) {
            TB_WEEK_MISSION m = MissionRow(static_cast<std::uint16_t>(9001 + i), 7);
            m.targetCount = 5;
            m.titleTextId = 42000;
            m.descriptionTextId = 42001;
            missions.push_back(m);
        }
        // The counts are 3, 0 and 9. The 9 belongs to an item that exists, so a displayed 0 in the
        // third place can only come from the gap before it.
        missions[0].rewardItemId[0] = 7201;
        missions[0].rewardItemId[1] = 7202;
        missions[0].rewardItemId[2] = 7203;
        missions[0].rewardCount[0] = 3;
        missions[0].rewardCount[2] = 9;
        missions[0].titleTextId = 0;  // no text: "---"
        qmtest::LoadTableRows<TB_WEEK_MISSION>(missions);
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(60007, L"Seventh week"),
                                             uitest::TextRow(41000, L"Day {0}"),
                                             uitest::TextRow(41322, L"{0}-{1}-{2} {3}"),
                                             uitest::TextRow(41400, L"Today"),
                                             uitest::TextRow(42000, L"Hunt"),
                                             uitest::TextRow(42001, L"Hunt {0} wolves")});
        // The end date is turned into text in local time, so the expected "22:13" needs a fixed
        // zone. tzset makes the C library read the changed variable.
        setenv("TZ", "UTC", 1);
        tzset();
        UiMovie::ClearJournal();
    }
    // The item tables are emptied here because the base teardown clears only the week and maze
    // tables.
    void TearDown() override {
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        WeeklyMissionTest::TearDown();
    }
    // Day 101 with progress for every mission but the third and fifth.
    void SendDayWithGaps() {
        std::vector<WireMission> listed;
        // Indices 2 and 4 are missions 9003 and 9005. Index 1, mission 9002, gets state 2, and
        // every listed mission has a count of 1.
        for (int i = 0; i < 11; ++i)
            if (i != 2 && i != 4) listed.push_back({static_cast<std::uint32_t>(9001 + i), i == 1 ? std::uint8_t{2} : std::uint8_t{0}, 1});
        Deliver(GroupMessage(7, 0, kStart, kEnd, {{101, listed}}));
    }
    // Gives the calls with their typed arguments, for checks that would be clumsy on the text
    // lines of CallLines.
    std::vector<UiMovie::JournalEntry> Calls(const char* function) const { return UiMovie::Calls(movie, function); }
    static std::wstring Member(const Scaleform::GFx::Value& row, const char* name) {
        Scaleform::GFx::Value v;
        return row.GetMember(name, &v) ? v.GetStringW() : L"<none>";
    }
    // Here -1 marks a missing member, since 0 is a value the window really sets.
    static double Number(const Scaleform::GFx::Value& row, const char* name) {
        Scaleform::GFx::Value v;
        return row.GetMember(name, &v) ? v.GetNumber() : -1.0;
    }
};

// The group id is stored before the clock is asked, and nothing is drawn until there is a time to
// draw with.
TEST_F(WeeklyWindowTest, BeforeTheClockIsValidTheWeekInfoKeepsOnlyTheGroupId) {
    SetClock(0);
    window()->SetWeekInfo(7, 3, 1, 1, kEnd);
    EXPECT_EQ(window()->GetGroupId(), 7);
    EXPECT_TRUE(Calls("SetText").empty());
    EXPECT_TRUE(Calls("SetVisibleTab").empty());
    EXPECT_TRUE(Calls("SetRewardState").empty());
}

TEST_F(WeeklyWindowTest, ThreeTabsWithOneOpenShowTabsZeroToTwoAndEnableOnlyTheFirst) {
    SetClock(kStart);
    // The arguments are the group, three tabs, one open day, reward state 1 and the end time.
    // kStart serves as the end time only to get a known date.
    window()->SetWeekInfo(7, 3, 1, 1, kStart);  // 2023-11-14 22:13 UTC
    const auto texts = Calls("SetText");
    ASSERT_EQ(texts.size(), 1u);
    // Argument 0 is the title, 1 to 7 are the day labels and 11 is the end date. All seven labels
    // are filled although just three tabs are shown.
    ASSERT_EQ(texts[0].args.size(), 12u);
    EXPECT_EQ(texts[0].Arg(0).GetStringW(), L"Seventh week");
    EXPECT_EQ(texts[0].Arg(1).GetStringW(), L"Day 1");
    EXPECT_EQ(texts[0].Arg(7).GetStringW(), L"Day 7");
    // Row 41322 joins year, month, day and time; the 20 seconds of kStart are not shown.
    EXPECT_EQ(texts[0].Arg(11).GetStringW(), L"2023-11-14 22:13");
    EXPECT_EQ(CallLines("SetBannerImage"),
              std::vector<std::string>{"Invoke GameContainer/weeklymission.SetBannerImage(L\"banner_week7\")"});
    const auto reward = Calls("SetWeeklyMissionRewardItem");
    ASSERT_EQ(reward.size(), 1u);
    EXPECT_EQ(reward[0].Arg(0).GetStringW(), L"icon7100.png");
    EXPECT_EQ(reward[0].Arg(2).GetNumber(), 4);
    EXPECT_EQ(reward[0].Arg(3).GetNumber(), 7100);
    std::vector<std::string> expected;
    for (int tab = 0; tab < 7; ++tab)
        expected.push_back("Invoke GameContainer/weeklymission.SetVisibleTab(" + std::to_string(tab) + ", " +
                           (tab < 3 ? "true" : "false") + ")");
    EXPECT_EQ(CallLines("SetVisibleTab"), expected);
    expected.clear();
    for (int tab = 0; tab < 7; ++tab)
        expected.push_back("Invoke GameContainer/weeklymission.SetEnableTab(" + std::to_string(tab) + ", " +
                           (tab == 0 ? "true" : "false") + ")");
    EXPECT_EQ(CallLines("SetEnableTab"), expected);
    EXPECT_EQ(CallLines("SetRewardState").back(), "Invoke GameContainer/weeklymission.SetRewardState(1)");
}

// The day row fixes the order and the message decides which missions appear. Slots without
// progress are skipped and the later ones move up, so eleven slots give nine rows with no empty
// element.
TEST_F(WeeklyWindowTest, MissingProgressLeavesNoGapAndAMissingRewardEmptiesTheLaterOnes) {
    SetClock(kStart + 60);
    SendDayWithGaps();
    const auto lists = Calls("SetMissionList");
    ASSERT_FALSE(lists.empty());
    const auto& last = lists.back();
    EXPECT_EQ(last.Arg(0).GetStringW(), L"Today");
    const Scaleform::GFx::Value& rows = last.Arg(1);
    ASSERT_EQ(rows.GetArraySize(), 9u) << "slots 3 and 5 have no progress entry";
    std::vector<double> ids;
    for (std::uint32_t i = 0; i < rows.GetArraySize(); ++i) {
        Scaleform::GFx::Value row;
        ASSERT_TRUE(rows.GetElement(i, &row));
        ids.push_back(Number(row, "id"));
    }
    EXPECT_EQ(ids, (std::vector<double>{9001, 9002, 9004, 9006, 9007, 9008, 9009, 9010, 9011}));
    Scaleform::GFx::Value first, second;
    ASSERT_TRUE(rows.GetElement(0, &first));
    ASSERT_TRUE(rows.GetElement(1, &second));
    EXPECT_EQ(Member(first, "iconpath0"), L"icon7201.png");
    EXPECT_EQ(Number(first, "iconnum0"), 3);
    EXPECT_EQ(Member(first, "iconpath1"), L"");
    EXPECT_EQ(Member(first, "gradepath1"), L"");
    EXPECT_EQ(Member(first, "iconpath2"), L"") << "reward 2 exists but follows a missing one";
    // The row asks for 9 of item 7203, but filling stops at the missing 7202, so the count is
    // cleared together with the icon.
    EXPECT_EQ(Number(first, "iconnum2"), 0);
    EXPECT_EQ(Member(first, "txt0"), L"---");
    // The description text takes the mission's target count, 5, in place of {0}.
    EXPECT_EQ(Member(first, "txt1"), L"Hunt 5 wolves");
    EXPECT_EQ(Member(first, "label0"), L"REWARD");
    EXPECT_EQ(Member(first, "label1"), L"PENDING");
    EXPECT_EQ(Number(first, "currentValue"), 1);
    EXPECT_EQ(Number(first, "targetValue"), 5);
    Scaleform::GFx::Value complete;
    ASSERT_TRUE(second.GetMember("bComplete", &complete));
    EXPECT_TRUE(complete.GetBool()) << "mission 9002 is in state 2";
    EXPECT_EQ(Member(second, "txt0"), L"Hunt");
}

// Three clicks give two messages, because 9999 has no mission row. The journal of sent messages
// holds only the command pairs, so the day and group are checked on the window instead.
TEST_F(WeeklyWindowTest, TheRewardButtonsSendTheShownDayAndTheGroup) {
    SetClock(kStart + 60);
    SendDayWithGaps();
    Sent().clear();
    Fire(movie, "onClickMissionReward", {Scaleform::GFx::Value(9001)});
    Fire(movie, "onClickMissionReward", {Scaleform::GFx::Value(9999)});  // no row: nothing
    Fire(movie, "onClickWeeklyMissionReward", {});
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{50, 3}, {50, 4}}));
    EXPECT_EQ(window()->GetShownDay().dayId, 101);
    EXPECT_EQ(window()->GetGroupId(), 7);
}

TEST_F(WeeklyWindowTest, TheMissionItemTooltipNeedsAnIndexFromZeroToTwo) {
    SetClock(kStart + 60);
    SendDayWithGaps();
    // One value past each end of the range, to test both bounds.
    for (int index : {3, -1}) {
        UiMovie::ClearJournal();
        Fire(movie, "onOverMissionItem", {Scaleform::GFx::Value(9001), Scaleform::GFx::Value(index)});
        EXPECT_TRUE(qmtest::ShownTooltips().empty()) << index;
        EXPECT_FALSE(window()->GetState() & eDialogState_ToolTipShown) << index;
    }
    Fire(movie, "onOverMissionItem", {Scaleform::GFx::Value(9001), Scaleform::GFx::Value(0)});
    EXPECT_TRUE(window()->GetState() & eDialogState_ToolTipShown);
    Fire(movie, "onOutMissionItem", {Scaleform::GFx::Value(9001), Scaleform::GFx::Value(0)});
    EXPECT_FALSE(window()->GetState() & eDialogState_ToolTipShown);

    // While an inventory item is dragged the hover shows nothing.
    TB_ITEM_CLASSIFY classify{};
    classify.key = 3;
    classify.itemKind = 21;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
    // Loading replaces the table, so the current items are copied first. Without them reward 7201
    // would be gone and the hover would show nothing for the wrong reason.
    std::vector<TB_ITEM> items(CTableManager::GetTable<TB_ITEM>().begin(), CTableManager::GetTable<TB_ITEM>().end());
    TB_ITEM dragRow{};
    dragRow.key = 500;
    dragRow.classifyId = 3;
    items.push_back(dragRow);
    qmtest::LoadTableRows<TB_ITEM>(items);
    auto* inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    ASSERT_NE(inventory, nullptr);
    // The drag needs this clip bound to the panel before DragIcon is fired.
    ScaleformListener_cl::BindMovieValue(panel, "IconManager", UiMovie::AddClip(root, "IconManager"));
    STItemInfo dragged;
    dragged.itemId = 500;
    dragged.serial = 77;
    dragged.count = 1;
    ASSERT_TRUE(inventory->SetSlotItem(2, 3, dragged));
    Fire(movie, "DragIcon", {Scaleform::GFx::Value(0.0), Scaleform::GFx::Value(3.0)});
    // Without a running drag the next check would prove nothing, because the same hover did show a
    // tooltip above.
    ASSERT_TRUE(panel->IsDragging(false));
    UiMovie::ClearJournal();
    Fire(movie, "onOverMissionItem", {Scaleform::GFx::Value(9001), Scaleform::GFx::Value(0)});
    EXPECT_FALSE(window()->GetState() & eDialogState_ToolTipShown);
    EXPECT_TRUE(qmtest::ShownTooltips().empty());
    // Ends the drag so that the panel does not keep it after the test.
    panel->ClearDragIcon(true);
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
}

// Index 3 is tried first to show that the window reacts to its own index alone. Closing and
// disabling go together, but enabling leaves the opening to somebody else.
TEST_F(WeeklyWindowTest, SwitchEightOffClosesAndDisablesOtherIndicesChangeNothing) {
    SetClock(kStart + 60);
    SendGroupSeven();
    weekly.RefreshDialog(-1);
    ASSERT_TRUE(window()->IsOpen());
    window()->SetEnableContents(3, false);
    EXPECT_TRUE(window()->IsOpen());
    EXPECT_TRUE(window()->IsEnabled());
    window()->SetEnableContents(8, false);
    EXPECT_FALSE(window()->IsOpen());
    EXPECT_FALSE(window()->IsEnabled());
    window()->SetEnableContents(8, true);
    EXPECT_TRUE(window()->IsEnabled());
    EXPECT_FALSE(window()->IsOpen()) << "switching on does not open it";
}

TEST_F(WeeklyWindowTest, EscapeClosesTheWindowOnlyAfterItOpenedByItself) {
    SetClock(kStart + 60);
    SendGroupSeven();
    weekly.RefreshDialog(-1);  // the player's own opening
    ASSERT_TRUE(window()->IsOpen());
    EXPECT_FALSE(window()->OnEscKey());
    EXPECT_TRUE(window()->IsOpen());
    // Toggling an open window closes it, which makes room for the second opening.
    panel->Toggle(WeeklyMissionDialog_cl::kWindowIndex, nullptr);
    ASSERT_FALSE(window()->IsOpen());
    // Takes the entry request as the popup queue would and leaves the mark that makes Escape close
    // the window.
    ASSERT_TRUE(weekly.TakeOpenAtEntry());
    weekly.RefreshDialog(-1);
    ASSERT_TRUE(window()->IsOpen());
    EXPECT_TRUE(panel->HandleEscape());
    EXPECT_FALSE(window()->IsOpen());
    EXPECT_FALSE(weekly.WasOpenedAtEntry()) << "closing clears the mark";
    // With the mark gone, this opening counts as the player's own again and Escape is left
    // unhandled.
    weekly.RefreshDialog(-1);
    EXPECT_FALSE(window()->OnEscKey());
}

}  // namespace weeklytest

}  // namespace weekly_mission_test
