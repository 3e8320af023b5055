// The attendance event and the play-time reward on fixture tables and a
// manual engine timer: the attendance messages (42, 1-5) as the server sends
// them, the day slots, the per-frame countdown, the quick menu's alarm 59,
// the attendance window, and the net-cafe mission list (42, 44).
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CAttendanceCheckManager.h"
#include "Manager/CNetCafeBenefitManager.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/XPacket.h"
#include "QuestMgrFixture.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldResourceHandler.h"
#include "System/General.h"
#include "Table/Rows/TB_CHECK_ACCESS_REWARD.h"
#include "Table/Rows/TB_CHECK_ATTENDANCE_INFO.h"
#include "Table/Rows/TB_CHECK_ATTENDANCE_REWARD.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Dialog/Events/AttendanceCheckDialog_cl.h"
#include "UI/Dialog/Events/NetCafeBenefitDialog_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"

namespace attendance_test {

namespace attendancetest {

// Reward keys are built as event * 100 + day, so day 5 of event 7 has key 705; the fixture rows
// and the expectations both rely on this.
constexpr std::uint32_t kEvent = 7;
constexpr std::uint32_t kLongEvent = 8;  // 20 days: 14 slots at most

// Lays out one attendance record in the order the handler reads it. The fourteen 64-bit values are
// written whatever the event's day count is, so the attended count comes at the same place for a
// 5-day and a 20-day event.
void WriteAttendance(XPacket& m, std::uint32_t event, std::uint8_t attended) {
    m.Write<std::uint32_t>(event);
    for (int i = 0; i < 14; ++i) m.Write<std::uint64_t>(0);
    m.Write<std::uint8_t>(attended);
    m.Write<std::uint8_t>(0);
    m.Write<std::uint32_t>(0);
}

// Only the first byte carries a value; Load passes 4, which the first test reads back as
// m_nContinueReward.
void WriteContinue(XPacket& m, std::uint8_t value) {
    m.Write<std::uint8_t>(value);
    m.Write<std::uint64_t>(0);
    m.Write<std::uint8_t>(0);
    m.Write<std::uint32_t>(0);
}

// The played time is in seconds and counts against the threshold of the given step: step 0 with
// 590 played leaves 600 - 590 = 10 seconds.
void WritePlayTime(XPacket& m, std::uint8_t step, std::uint64_t played) {
    m.Write<std::uint8_t>(step);
    m.Write<std::uint64_t>(played);
    m.Write<std::uint64_t>(0);
    m.Write<std::uint8_t>(0);
    m.Write<std::uint32_t>(0);
}

// Packs the three records into one message, and their order is part of the layout. Reward and
// PlayTimeReward send the first and the last record alone, through the same writers, so a layout
// change is made in one place.
XPacket Load(std::uint32_t event, std::uint8_t attended, std::uint8_t step, std::uint64_t played) {
    XPacket m(42, 1);
    WriteAttendance(m, event, attended);
    WriteContinue(m, 4);
    WritePlayTime(m, step, played);
    return m;
}

XPacket Reward(std::uint32_t event, std::uint8_t attended) {
    XPacket m(42, 2);
    WriteAttendance(m, event, attended);
    return m;
}

XPacket PlayTimeReward(std::uint8_t step, std::uint64_t played) {
    XPacket m(42, 4);
    WritePlayTime(m, step, played);
    return m;
}

// The attendance and net-cafe managers are singletons that outlive a test, while the scene and the
// world are built anew for each one. SetUp and TearDown therefore both put the shared state back,
// so that no test depends on the one before it.
class AttendanceTest : public questtest::QuestMgrTest {
protected:
    void SetUp() override {
        QuestMgrTest::SetUp();
        TB_CHECK_ATTENDANCE_INFO event{};
        event.key = kEvent;
        event.dayCount = 5;
        TB_CHECK_ATTENDANCE_INFO longEvent{};
        longEvent.key = kLongEvent;
        longEvent.dayCount = 20;
        qmtest::LoadTableRows<TB_CHECK_ATTENDANCE_INFO>({event, longEvent});
        std::vector<TB_CHECK_ATTENDANCE_REWARD> rewards;
        for (std::uint32_t day = 1; day <= 5; ++day) rewards.push_back(RewardRow(kEvent * 100 + day));
        // All twenty days get a reward row, keys 801 to 820, so a limit of fourteen slots can't be
        // mistaken for missing rows.
        for (std::uint32_t day = 1; day <= 20; ++day) rewards.push_back(RewardRow(kLongEvent * 100 + day));
        qmtest::LoadTableRows<TB_CHECK_ATTENDANCE_REWARD>(rewards);
        TB_CHECK_ACCESS_REWARD access{};
        access.key = 1;
        // The index is the play-time step: 600 s for step 0, 1800 s for step 1 and 3600 s for step
        // 2. Step 3 has no threshold set here, and the tests treat it as the end of the countdown.
        access.thresholds[0] = 600;
        access.thresholds[1] = 1800;
        access.thresholds[2] = 3600;
        qmtest::LoadTableRows<TB_CHECK_ACCESS_REWARD>({access});
        // Hands the clip to the game's movie callback; the calls checked later are journalled
        // under this clip's path, GameContainer/attendancecheck.
        Fire(movie, "onLoadAttendanceCheck", {UiMovie::AddClip(root, "attendancecheck")});
        attendance.Reset();
        // The slots are blanked by hand rather than relying on Reset, because a leftover bRewarded
        // would show up in RewardedDays.
        for (AttendanceDaySlot& slot : attendance.m_Days) slot = AttendanceDaySlot{};
        // Every test starts at 100 s on the manual timer, so a frame at 101.3 means 1.3 s after a
        // message delivered at the start.
        timer.Set(100.0f);
        // Comes last, so the journal holds nothing from the setup steps above.
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        attendance.Reset();
        for (AttendanceDaySlot& slot : attendance.m_Days) slot = AttendanceDaySlot{};
        CNetCafeBenefitManager::GetInstance().Release();
        CGeneral::GetInstance().m_dwAccountNumber = 0;
        // Some tests point this global at the fixture's own world member, which is destroyed after
        // TearDown; the pointer must be cleared first or it would dangle.
        g_pWorldResourceHandler = nullptr;
        // Loading an empty list leaves the table without rows, so the fixture's events don't reach
        // other tests.
        qmtest::LoadTableRows<TB_CHECK_ATTENDANCE_INFO>({});
        qmtest::LoadTableRows<TB_CHECK_ATTENDANCE_REWARD>({});
        qmtest::LoadTableRows<TB_CHECK_ACCESS_REWARD>({});
        QuestMgrTest::TearDown();
    }
    static TB_CHECK_ATTENDANCE_REWARD RewardRow(std::uint32_t key) {
        TB_CHECK_ATTENDANCE_REWARD row{};
        row.key = key;
        return row;
    }
    // Sends a message the way a received one goes: it is serialized, viewed again over the raw
    // bytes, and passed to the handler that PlayScene has registered for its command pair. The
    // view only refers to the bytes, so frame has to live until the handler returns.
    void Deliver(const XPacket& built) {
        nettest::Bytes frame = nettest::Serialized(built);
        XPacket view{std::span<const std::uint8_t>(frame)};
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }
    // Takes an absolute time, not a step; the elapsed time is the difference to the manager's
    // m_fLastTick.
    void FrameAt(float seconds) {
        timer.Set(seconds);
        attendance.UpdatePlayTime();
    }
    // Gives -1 when the menu doesn't exist, so a missing menu can't pass for an alarm count of 0.
    int Alarm() {
        auto* menu = panel->GetDialogAs<QuickMenuDialog_cl>(QuickMenuDialog_cl::kWindowIndex);
        return menu ? menu->GetAlarmCount(59) : -1;
    }
    AttendanceCheckDialog_cl* window() {
        return panel->GetDialogAs<AttendanceCheckDialog_cl>(AttendanceCheckDialog_cl::kWindowIndex);
    }
    // Collects zero-based slot indexes, so two attended days read as {0, 1}. Slots past the
    // event's days come back null and are skipped.
    std::vector<int> RewardedDays() {
        std::vector<int> days;
        for (int i = 0; i < CAttendanceCheckManager::kMaxDays; ++i)
            if (const AttendanceDaySlot* slot = attendance.GetDaySlot(i); slot && slot->bRewarded) days.push_back(i);
        return days;
    }

    CAttendanceCheckManager& attendance = CAttendanceCheckManager::GetInstance();
    PlayScene scene;
    WorldResourceHandler world;
};

// ---- Attendance days --------------------------------------------------------------------

TEST_F(AttendanceTest, TheLoadSetsTheEventItsDaysAndTheContinueReward) {
    Deliver(Load(kEvent, 2, 0, 0));
    EXPECT_TRUE(attendance.m_bAttendanceLoaded);
    EXPECT_EQ(attendance.m_nDayCount, 5);
    EXPECT_EQ(attendance.m_nAttendedDays, 2);
    EXPECT_EQ(attendance.m_nContinueReward, 4);
    EXPECT_EQ(RewardedDays(), (std::vector<int>{0, 1}));
    ASSERT_NE(attendance.GetDaySlot(4), nullptr);
    EXPECT_EQ(attendance.GetDaySlot(4)->nRewardKey, kEvent * 100 + 5);
    EXPECT_EQ(attendance.GetDaySlot(5), nullptr) << "past the event's days";
}

TEST_F(AttendanceTest, ARecordWithNoAttendedDaysKeepsTheCountAndMarksNoDay) {
    Deliver(Load(kEvent, 3, 0, 0));
    // The marks set by the load are wiped by hand, so any day the next record marked would be
    // seen.
    for (AttendanceDaySlot& slot : attendance.m_Days) slot.bRewarded = false;
    Deliver(Reward(kEvent, 0));
    EXPECT_EQ(attendance.m_nAttendedDays, 3);
    EXPECT_TRUE(RewardedDays().empty());
    // A count of 4 marks slots 0 to 3 again, including those just wiped, and not only the newest
    // day.
    Deliver(Reward(kEvent, 4));
    EXPECT_EQ(attendance.m_nAttendedDays, 4);
    EXPECT_EQ(RewardedDays(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(AttendanceTest, AnUnknownEventChangesNothingAndALongEventFillsFourteenSlots) {
    Deliver(Reward(99, 2));
    EXPECT_FALSE(attendance.m_bAttendanceLoaded) << "no event row";
    Deliver(Reward(kLongEvent, 20));
    EXPECT_TRUE(attendance.m_bAttendanceLoaded);
    // The day count keeps the table's 20; only the slots stop at fourteen.
    EXPECT_EQ(attendance.m_nDayCount, 20);
    EXPECT_EQ(RewardedDays().size(), 14u) << "fourteen slots, never more";
    EXPECT_EQ(attendance.GetDaySlot(14), nullptr);
    attendance.SetDaySlot(14, kLongEvent * 100 + 15, true);
    attendance.SetDaySlot(-1, kLongEvent * 100 + 1, true);
    EXPECT_EQ(attendance.GetDaySlot(14), nullptr);
    // The slot was marked by the record above, so a call that took effect would clear the mark; it
    // staying true shows that an unknown key leaves the slot alone.
    attendance.SetDaySlot(0, 123456, false);  // a key the reward table lacks
    EXPECT_TRUE(attendance.GetDaySlot(0)->bRewarded);
}

// ---- Play time ---------------------------------------------------------------------------

TEST_F(AttendanceTest, PlayedTimePastTheThresholdGivesZeroAtTheNextFrameAndRaisesTheAlarm) {
    Deliver(Load(kEvent, 1, 1, 2000));  // step 1: 1800 s
    // 1800 - 2000 is below zero, and the load may leave it so; exactly 0 is required only after
    // the next frame.
    EXPECT_LE(attendance.m_nRemainSeconds, 0);
    EXPECT_EQ(Alarm(), 1) << "the load's alarm rule";
    auto* menu = panel->GetDialogAs<QuickMenuDialog_cl>(QuickMenuDialog_cl::kWindowIndex);
    ASSERT_NE(menu, nullptr);
    // The load has already raised the alarm, so it is set back to 0 to show that the frame raises
    // it by itself.
    menu->SetAlarmCount(59, 0);
    FrameAt(100.1f);
    EXPECT_EQ(attendance.m_nRemainSeconds, 0);
    EXPECT_EQ(Alarm(), 1);
    menu->SetAlarmCount(59, 0);
    FrameAt(105.0f);
    EXPECT_EQ(Alarm(), 0) << "announced once";
}

TEST_F(AttendanceTest, CountdownTakesWholeSecondsAndCarriesTheFraction) {
    Deliver(Load(kEvent, 1, 0, 590));  // step 0: 600 s, 10 s left at 100 s
    ASSERT_EQ(attendance.m_nRemainSeconds, 10);
    EXPECT_EQ(Alarm(), 0);
    window()->SetVisible(true);
    ASSERT_TRUE(window()->IsOpen());
    // Cleared after the window opens, so the time calls checked below can come only from the
    // frames.
    UiMovie::ClearJournal();
    FrameAt(100.6f);
    EXPECT_EQ(attendance.m_nRemainSeconds, 10) << "0.6 s: nothing";
    EXPECT_TRUE(CallLines("SetAccessRewardItemTime").empty());
    // 1.3 s have passed since 100.0: one whole second is taken, and the tick moves to 101.0 rather
    // than 101.3. The frame at 101.9 is then 0.9 s later and takes nothing.
    FrameAt(101.3f);
    EXPECT_EQ(attendance.m_nRemainSeconds, 9);
    EXPECT_NEAR(attendance.m_fLastTick, 101.0f, 1e-4f) << "0.3 s carried";
    EXPECT_EQ(CallLines("SetAccessRewardItemTime"),
              std::vector<std::string>{"Invoke GameContainer/attendancecheck.SetAccessRewardItemTime(L\"00:09\")"});
    FrameAt(101.9f);
    EXPECT_EQ(attendance.m_nRemainSeconds, 9);
    // 11 s have passed since 101.0 with 9 left; the result stops at 0 instead of going to -2, the
    // tick is reset and the alarm goes up.
    FrameAt(112.0f);
    EXPECT_EQ(attendance.m_nRemainSeconds, 0);
    EXPECT_EQ(attendance.m_fLastTick, 0.0f);
    EXPECT_EQ(Alarm(), 1);
}

TEST_F(AttendanceTest, StepThreeEndsTheCountdownAndItsRewardClearsTheAlarm) {
    // Step 2 needs 3600 s and 4000 are played, so the alarm is up before the reward arrives to
    // clear it.
    Deliver(Load(kEvent, 1, 2, 4000));
    EXPECT_EQ(Alarm(), 1);
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(8313, L"Play-time reward")});
    Deliver(PlayTimeReward(3, 0));
    EXPECT_EQ(attendance.m_nPlayTimeStep, 3);
    EXPECT_EQ(attendance.m_nRemainSeconds, 0);
    EXPECT_EQ(Alarm(), 0);
    const float tick = attendance.m_fLastTick;
    FrameAt(200.0f);
    EXPECT_EQ(attendance.m_nRemainSeconds, 0);
    EXPECT_EQ(attendance.m_fLastTick, tick) << "no countdown in step 3";
}

TEST_F(AttendanceTest, TheRestartBeginsStepZeroAgain) {
    Deliver(Load(kEvent, 1, 3, 0));
    // The restart message has no body; step 0 and the 600 s come from the manager and the table.
    // Loading step 3 first makes the change visible.
    XPacket init(42, 5);
    Deliver(init);
    EXPECT_EQ(attendance.m_nPlayTimeStep, 0);
    EXPECT_EQ(attendance.m_nRemainSeconds, 600);
    // 2.5 s take two whole seconds: 600 - 2 = 598.
    FrameAt(102.5f);
    EXPECT_EQ(attendance.m_nRemainSeconds, 598);
}

TEST_F(AttendanceTest, WithoutTheAccessRowPlayTimeIsIgnored) {
    // With the row, 100 s played would leave 500; without it the record still counts as loaded,
    // but the remaining time stays 0.
    qmtest::LoadTableRows<TB_CHECK_ACCESS_REWARD>({});
    Deliver(Load(kEvent, 1, 0, 100));
    EXPECT_TRUE(attendance.m_bPlayTimeLoaded);
    EXPECT_EQ(attendance.m_nRemainSeconds, 0);
    FrameAt(150.0f);
    EXPECT_EQ(attendance.m_nRemainSeconds, 0);
}

// ---- The automatic opening ---------------------------------------------------------------

TEST_F(AttendanceTest, ARewardInATownAsksForTheWindowAndTheWindowOpensOnce) {
    g_pWorldResourceHandler = &world;
    world.SetWorldType(0);
    Deliver(Load(kEvent, 1, 0, 0));
    Deliver(Reward(kEvent, 2));
    EXPECT_TRUE(attendance.m_bOpenPending);
    EXPECT_TRUE(attendance.m_bAutoOpened);
    EXPECT_TRUE(scene.HasSceneFlag(PlayScene::kPopupAttendance));
    EXPECT_TRUE(attendance.OpenPendingWindow());
    EXPECT_TRUE(window()->IsOpen());
    EXPECT_FALSE(attendance.m_bOpenPending);
    EXPECT_FALSE(attendance.OpenPendingWindow()) << "already open";
    // Toggling the open window closes it.
    panel->Toggle(AttendanceCheckDialog_cl::kWindowIndex, nullptr);
    EXPECT_FALSE(window()->IsOpen());
    EXPECT_FALSE(attendance.m_bAutoOpened) << "closing clears the flag";
}

TEST_F(AttendanceTest, ARewardInAMazeDoesNotAskForTheWindow) {
    g_pWorldResourceHandler = &world;
    // Unlike the maze cases below, this test sets neither a maze row nor a current world id.
    world.SetWorldType(1);
    Deliver(Load(kEvent, 1, 0, 0));
    Deliver(Reward(kEvent, 2));
    EXPECT_FALSE(attendance.m_bOpenPending);
    EXPECT_FALSE(scene.HasSceneFlag(PlayScene::kPopupAttendance));
}

// Where a reward arrives decides whether the window is scheduled: a town
// (world type 0), no world (type 2) and a maze of kind 5 open it on the play
// scene's next update; a maze of kind 7 (the tower) updates the data only.
struct RewardPlace {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    int worldType;
    std::uint8_t mazeKind;  // of the current maze's row when the type is 1
    bool opens;
};

class AttendanceRewardPlace : public AttendanceTest, public ::testing::WithParamInterface<RewardPlace> {};

TEST_P(AttendanceRewardPlace, TheWindowOpensOnTheNextUpdateOnlyWhereItIsScheduled) {
    const RewardPlace& c = GetParam();
    TB_MAZE_INFO maze{};
    // The key equals the current world id set below, which ties the maze kind to the world the
    // player is in.
    maze.key = 20070, maze.mazeKind = c.mazeKind;
    qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
    g_pWorldResourceHandler = &world;
    world.SetWorldType(c.worldType);
    world.SetCurrentWorldId(20070);
    Deliver(Load(kEvent, 1, 0, 0));
    Deliver(Reward(kEvent, 2));
    EXPECT_EQ(RewardedDays(), (std::vector<int>{0, 1})) << "the data follows everywhere";
    EXPECT_EQ(attendance.m_bOpenPending, c.opens);
    // Compared as a whole, so an extra flag fails the test as well as a missing one.
    EXPECT_EQ(scene.GetPopupFlags(), c.opens ? PlayScene::kPopupWeeklyMissionPassed | PlayScene::kPopupNoticesDone |
                                                   PlayScene::kPopupAttendance
                                             : 0u);
    EXPECT_FALSE(window()->IsOpen()) << "not from the handler";
    // The update uses up the flags: none is left afterwards, whether or not the window opened.
    scene.DoUpdateScene(0.1f);
    EXPECT_EQ(window()->IsOpen(), c.opens);
    EXPECT_EQ(scene.GetPopupFlags(), 0u);
    // TearDown doesn't empty the maze table, so it is done here.
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
}

INSTANTIATE_TEST_SUITE_P(Places, AttendanceRewardPlace,
                         ::testing::Values(RewardPlace{"Town", 0, 0, true}, RewardPlace{"NoWorld", 2, 0, true},
                                           RewardPlace{"MazeOfKind5", 1, 5, true},
                                           RewardPlace{"MazeOfKind7", 1, 7, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A weekly mission window still to be shown keeps its turn: the reward does
// not pass it, so the attendance window waits behind it.
TEST_F(AttendanceTest, ARewardWaitsBehindAWeeklyMissionWindowStillToBeShown) {
    g_pWorldResourceHandler = &world;
    world.SetWorldType(0);
    // Must be set before the reward arrives, since the handler decides then whether to pass the
    // weekly window's turn.
    scene.AddFlags(PlayScene::kPopupWeeklyMission);
    Deliver(Load(kEvent, 1, 0, 0));
    Deliver(Reward(kEvent, 2));
    EXPECT_FALSE(scene.HasSceneFlag(PlayScene::kPopupWeeklyMissionPassed));
    EXPECT_TRUE(scene.HasSceneFlag(PlayScene::kPopupNoticesDone));
    EXPECT_TRUE(scene.HasSceneFlag(PlayScene::kPopupAttendance));
    // The attendance flag is set, but without the passed flag this update leaves the window
    // closed; the second update opens it.
    scene.DoUpdateScene(0.1f);
    EXPECT_FALSE(window()->IsOpen());
    // The weekly window's close passes the turn on.
    scene.AddFlags(PlayScene::kPopupWeeklyMissionPassed);
    scene.DoUpdateScene(0.1f);
    EXPECT_TRUE(window()->IsOpen());
}

// ---- Net-cafe missions ------------------------------------------------------------------

XPacket NetCafeList(std::uint32_t account, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& missions) {
    // Account first, then a signed 16-bit count, then the missions one after another. The two
    // fixed values differ, so a test can tell them apart: 2000 comes back as missionValueB and the
    // caller's value as missionValueC.
    XPacket m(42, 44);
    m.Write<std::uint32_t>(account);
    m.Write<std::int16_t>(static_cast<std::int16_t>(missions.size()));
    for (const auto& [id, value] : missions) {
        m.Write<std::uint32_t>(id);
        m.Write<std::uint64_t>(1000);
        m.Write<std::uint64_t>(2000);
        m.Write<std::uint32_t>(value);
        m.Write<std::uint64_t>(77);
    }
    return m;
}

TEST_F(AttendanceTest, NetCafeMissionsOfTheOwnAccountOnly) {
    CGeneral& general = CGeneral::GetInstance();
    const std::uint32_t savedAccount = general.m_dwAccountNumber;
    // The handler compares the list's account with this number, so it is set before any list is
    // delivered.
    general.m_dwAccountNumber = 70001;
    const std::uint32_t own = 70001;
    CNetCafeBenefitManager& netCafe = CNetCafeBenefitManager::GetInstance();
    Deliver(NetCafeList(own + 1, {{1, 9}}));
    EXPECT_EQ(netCafe.FindMission(1), nullptr) << "another account's list is ignored";
    Deliver(NetCafeList(me->GetID(), {{1, 9}}));
    EXPECT_EQ(netCafe.FindMission(1), nullptr) << "the character's id names no account";
    Deliver(NetCafeList(own, {{1, 9}, {2, 3}}));
    ASSERT_NE(netCafe.FindMission(1), nullptr);
    EXPECT_EQ(netCafe.FindMission(1)->missionValueC, 9u);
    EXPECT_EQ(netCafe.FindMission(2)->missionValueB, 2000u);
    // This list names only mission 1, yet mission 2 remains: a list is merged by id and doesn't
    // replace the earlier one, so the size stays 2.
    Deliver(NetCafeList(own, {{1, 11}}));
    EXPECT_EQ(netCafe.FindMission(1)->missionValueC, 11u) << "overwritten";
    EXPECT_EQ(netCafe.GetMissions().size(), 2u);
    general.m_dwAccountNumber = savedAccount;
}

}  // namespace attendancetest

}  // namespace attendance_test
