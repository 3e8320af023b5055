// The timed district mode on a server clock the test sets: the minimap
// alarms before the next event, the notice countdown in its maze, the prefab
// stages (the entities their prefabs place), the schedule queries and the
// state text ids. What the manager shows is recorded by a display of the
// test.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <utility>
#include <string>
#include <vector>

#include "Engine/VPrefab.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisFile.h"
#include "Engine/VisGame.h"
#include "Engine/VType.h"
#include "GamePlugin/GamePluginCallbacks.h"
#include "Scene/CWorldModeManager.h"
#include "Scene/WorldFlags.h"
#include "Support/TableRows.h"
#include "Support/TestSupport.h"
#include "System/CGameServerTimeManager.h"
#include "Table/Rows/TB_MODE_DISTRICT6.h"
#include "Table/Rows/TB_MODE_DISTRICT6_DATE.h"
#include "Table/Rows/TB_MODE_RESOURCES.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Framework/UIManager.h"

namespace {

// Turns the calls that show something into strings, in the order they come, so a test can compare
// a whole sequence and notice a call too many. The answers to the manager's questions are fixed,
// except for the minimap. RefreshWorldBossList leaves no trace, so no test here can tell whether
// it was called.
class RecordingDisplay : public IWorldModeDisplay {
public:
    bool HasInGamePanel() override { return true; }
    bool HasMiniMap() override { return miniMap; }
    void SetDistrictAlarmTime(std::uint8_t flags, int minutes, int seconds) override {
        // to_string takes the flags byte as a number, so 7 reads "7" and not a control character.
        // Minutes and seconds are not padded: five minutes reads "5:0".
        calls.push_back("AlarmTime " + std::to_string(flags) + " " + std::to_string(minutes) + ":" +
                        std::to_string(seconds));
    }
    void SetVisibleDistrictAlarm(bool visible, bool second) override {
        // The two digits are visible and second, in that order: "10" is visible without the second
        // flag.
        calls.push_back(std::string("AlarmVisible ") + (visible ? "1" : "0") + (second ? "1" : "0"));
    }
    // An empty text is recorded as "Notice " with the blank at the end, which is how the countdown
    // test recognises a cleared line.
    void SetNoticeLine(const std::wstring& text) override { calls.push_back("Notice " + UIManager::WideToString(text.c_str())); }
    void ReplaceCasualRaidNotice(const std::wstring& text, std::uint32_t time) override {
        calls.push_back("RaidNotice " + UIManager::WideToString(text.c_str()) + " " + std::to_string(time));
    }
    void PlayInfoMovie(const std::wstring& name) override { calls.push_back("Movie " + UIManager::WideToString(name.c_str())); }
    void StartRaidTimer(std::int64_t ms, int owner) override {
        calls.push_back("RaidTimer " + std::to_string(ms) + " " + std::to_string(owner));
    }
    void RemoveRaidTimer(int owner) override { calls.push_back("RemoveRaidTimer " + std::to_string(owner)); }
    void RefreshWorldBossList() override {}
    bool IsDirectingActive() override { return false; }

    // Hands over the calls so far and leaves the list empty, so the next check sees only what came
    // after.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
    bool miniMap = true;
};

// Local noon of today, so that a few minutes either way stay on one day.
std::int64_t TodayNoon() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = 12, local.tm_min = 0, local.tm_sec = 0;
    // With -1, mktime works out for itself whether summer time holds at noon; the value taken from
    // the present hour could be wrong on the day of a change.
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

// Each notice is a text id followed by its time, and both turn up in the record: 902 and 7 become
// "RaidNotice open 7". With staged set, the mode places the prefabs of resource row 1; without it,
// the mode uses the raid timer.
TB_MODE_DISTRICT6 ModeRow(std::uint8_t id, bool staged) {
    TB_MODE_DISTRICT6 row{};
    row.key = id;
    row.f2 = 900, row.f3 = 5;    // plain notice
    row.f4 = 901, row.f5 = 6;    // formatted notice
    row.f6 = 902, row.f7 = 7;    // open notice
    row.f8 = 903, row.f9 = 8;    // start notice
    row.f10 = 1;                 // resources
    row.f12 = L"Info.bik";
    row.f13 = L"0";
    row.f16 = staged ? 1 : 0;
    return row;
}

class WorldModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stage checks read the engine's whole entity list: none is left
        // from an earlier test.
        VisGame_cl::RemoveAllEntities();
        // The prefabs name this class as text, so it has to be registered before one of them is
        // placed.
        V_REGISTER_CLASS(VisBaseEntity_cl);
        // Each prefab places one entity with its own key, so the list of keys tells which stage is
        // out.
        qmtest::WriteFile(dir / "StageA.vprefab", "<prefab><entity class=\"VisBaseEntity_cl\" key=\"A\"/></prefab>");
        qmtest::WriteFile(dir / "StageB.vprefab", "<prefab><entity class=\"VisBaseEntity_cl\" key=\"B\"/></prefab>");
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(dir.path().c_str()));
        TB_MODE_DISTRICT6_DATE date{};
        // Schedule entries refer to this row by id 40, and its 7 is what GetNextEventFlags gives
        // back. Id 41 is left without a row on purpose.
        date.key = 40;
        date.f2 = 7;
        qmtest::LoadTableRows(std::vector<TB_MODE_DISTRICT6_DATE>{date});
        qmtest::LoadTableRows(std::vector<TB_MODE_DISTRICT6>{ModeRow(1, true), ModeRow(2, false)});
        TB_MODE_RESOURCES resources{};
        resources.key = 1;
        resources.f3_5[0] = L"StageA";
        // A name of "0" marks an unused slot. It is passed over, so StageB in the third slot
        // follows StageA directly and is reported as stage 1.
        resources.f3_5[1] = L"0";
        resources.f3_5[2] = L"StageB";
        // The durations belong to the slots in order: StageA lasts 10 seconds, the 99 goes with
        // the unused slot, and the 0 lets StageB stay without end.
        resources.f6 = 10, resources.f7 = 99, resources.f8 = 0;
        resources.f9 = 100.0f;
        qmtest::LoadTableRows(std::vector<TB_MODE_RESOURCES>{resources});
        qmtest::LoadTableRows(std::vector<TB_UI_STRING>{Text(900, L"plain"), Text(901, L"boss {0}"),
                                                        Text(902, L"open"), Text(903, L"start"),
                                                        Text(37147, L"{0}:{1}"), Text(37152, L"[{0}]")});
        // The clock is set before Initialize, so the manager starts with a valid time.
        SetClock(TodayNoon());
        manager.Initialize();
        manager.SetDisplay(&display);
        g_bInMaze = 0, g_nCurrentMazeKind = 0, g_nCurrentWorldID = 0;
    }
    void TearDown() override {
        // Comes first, while the tables, the clock and the display are still in place.
        manager.DeInitialize();
        g_bInMaze = 0, g_nCurrentMazeKind = 0, g_nCurrentWorldID = 0;
        // Without a valid clock Now() gives 0, so no later test takes over this one's time.
        CGameServerTimeManager::GetInstance().m_bValid = false;
        CGameServerTimeManager::GetInstance().m_i64ServerTime = 0;
        qmtest::LoadTableRows(std::vector<TB_MODE_DISTRICT6>{});
        qmtest::LoadTableRows(std::vector<TB_MODE_DISTRICT6_DATE>{});
        qmtest::LoadTableRows(std::vector<TB_MODE_RESOURCES>{});
        qmtest::LoadTableRows(std::vector<TB_UI_STRING>{});
        VPrefabManager::GlobalManager().RemoveAll();
        VisGame_cl::RemoveAllEntities();
        VisFile_cl::RemoveAllDataDirectories();
    }
    static TB_UI_STRING Text(std::uint32_t id, const wchar_t* text) {
        TB_UI_STRING row{};
        row.key = id;
        row.text = text;
        return row;
    }
    void SetClock(std::int64_t t) {
        // Keeps the test's own copy in step with the server clock. Calls like SetClock(now + 1)
        // therefore add up from one to the next.
        now = t;
        CGameServerTimeManager::GetInstance().m_bValid = true;
        CGameServerTimeManager::GetInstance().m_i64ServerTime = t;
    }
    // Entities the stage prefabs placed, by key.
    static std::vector<std::string> StageEntities() {
        std::vector<std::string> keys;
        for (int i = 0; i < VisGame_cl::GetEntityCount(); ++i)
            if (VisBaseEntity_cl* e = VisGame_cl::GetEntity(i)) keys.push_back(e->GetObjectKey());
        return keys;
    }
    WorldModeInfo Info(std::uint8_t mode, std::uint8_t state) {
        WorldModeInfo info;
        info.modeId = mode;
        info.state = state;
        info.noticeArgument = L"%s%n";  // the server's text is substituted, never a format
        return info;
    }

    qmtest::TempDir dir;
    CWorldModeManager manager;
    RecordingDisplay display;
    std::int64_t now = 0;
};

TEST_F(WorldModeTest, AlarmTimesAndVisibilityOnceEach) {
    District6ScheduleEntry entry;
    // One second more than five minutes, so the first update finds no alarm due yet and the loop's
    // first step meets the 5:00 one.
    entry.startTime = now + 301;
    entry.dateId = 40;
    entry.id = 5;
    manager.SetSchedule({entry});
    EXPECT_EQ(manager.GetNextEventStart(), now + 301);
    EXPECT_EQ(manager.GetNextEventFlags(), 7);
    manager.Update();
    EXPECT_EQ(display.Take(), std::vector<std::string>{"AlarmVisible 10"});  // the minimap refresh
    // SetClock changes now on every step, so the loop needs a start of its own.
    const std::int64_t start = now;
    for (std::int64_t t = start + 1; t <= start + 301; ++t) {
        SetClock(t);
        manager.Update();
        manager.Update();  // a second frame in the same second acts nowhere
    }
    // The alarms come at 300, 180, 60 and 15 seconds before the event, which are steps 1, 121, 241
    // and 286 of the loop. Each is one time followed by one showing.
    EXPECT_EQ(display.Take(), (std::vector<std::string>{"AlarmTime 7 5:0", "AlarmVisible 10", "AlarmTime 7 3:0",
                                                        "AlarmVisible 10", "AlarmTime 7 1:0", "AlarmVisible 10",
                                                        "AlarmTime 7 0:15", "AlarmVisible 10"}));
    EXPECT_EQ(manager.GetNextEventStart(), -1);  // reached: picked again, none left
}

TEST_F(WorldModeTest, NextEventSkipsClosedPastUnknownAndOtherDays) {
    // Each of the first four entries fails for one reason: closed, already past, a date id without
    // a row, or a start on another day. The closed and the undated one start before the good one,
    // so picking merely the earliest would give now + 100 instead of now + 200.
    District6ScheduleEntry closed{now + 100, District6ScheduleEntry::kClosed, 40, 1};
    District6ScheduleEntry past{now - 100, 0, 40, 2};
    District6ScheduleEntry unknownDate{now + 100, 0, 41, 3};
    District6ScheduleEntry tomorrow{now + 86400, 0, 40, 4};
    District6ScheduleEntry good{now + 200, 0, 40, 5};
    manager.SetSchedule({closed, past, unknownDate, tomorrow});
    EXPECT_EQ(manager.GetNextEventStart(), -1);
    EXPECT_EQ(manager.GetNextEventFlags(), CWorldModeManager::kNoFlags);
    manager.SetSchedule({closed, past, unknownDate, tomorrow, good});
    EXPECT_EQ(manager.GetNextEventStart(), now + 200);
    // An empty schedule also has to drop the event picked just before.
    manager.SetSchedule({});
    EXPECT_EQ(manager.GetNextEventStart(), -1);
}

TEST_F(WorldModeTest, TodayScheduleIndexIsMinusOneWhenNothingQualifies) {
    for (bool running : {true, false}) EXPECT_EQ(manager.FindTodayScheduleIndex(running), -1);
    // The last two values are the entry's window, here from 10 to 20 minutes ahead, so it is found
    // only when asking for one that is not running.
    District6ScheduleEntry later{0, 0, 40, 1, 0, now + 600, now + 1200};
    manager.SetSchedule({later});
    EXPECT_EQ(manager.FindTodayScheduleIndex(true), -1);
    EXPECT_EQ(manager.FindTodayScheduleIndex(false), 0);
    // This window runs from a minute ago to a minute ahead and holds the present, so the running
    // search passes over index 0 and returns 1.
    District6ScheduleEntry running{0, 0, 40, 2, 0, now - 60, now + 60};
    manager.SetSchedule({later, running});
    EXPECT_EQ(manager.FindTodayScheduleIndex(true), 1);
    // With two entries the valid indices are 0 and 1; one past the end and -1 both give null.
    EXPECT_EQ(manager.GetScheduleEntry(2), nullptr);
    EXPECT_EQ(manager.GetScheduleEntry(-1), nullptr);
    // Searches by the entry's id, not by its place in the list: id 2 is the entry at index 1.
    ASSERT_NE(manager.FindScheduleEntry(2), nullptr);
}

TEST_F(WorldModeTest, StagesFollowOneAnotherAndAZeroDurationStays) {
    g_bInMaze = 1, g_nCurrentMazeKind = CWorldModeManager::kStageMazeKind;
    manager.SetModeInfo(Info(1, 2));
    manager.Update();
    EXPECT_EQ(manager.GetCurrentStage(), 0);
    EXPECT_EQ(StageEntities(), std::vector<std::string>{"A"});
    EXPECT_EQ(display.Take().front(), "AlarmVisible 11");
    // Nine of StageA's ten seconds. The next step adds one to the moved clock and so reaches the
    // end exactly.
    SetClock(now + 9);
    manager.Update();
    EXPECT_EQ(StageEntities(), std::vector<std::string>{"A"});
    SetClock(now + 1);  // the stage's end: removed this frame ...
    manager.Update();
    EXPECT_TRUE(StageEntities().empty());
    // The number stays at 0 in the frame between the two stages; it changes when the next prefab
    // is placed.
    EXPECT_EQ(manager.GetCurrentStage(), 0);
    manager.Update();  // ... and the next one placed a frame later
    EXPECT_EQ(StageEntities(), std::vector<std::string>{"B"});
    EXPECT_EQ(manager.GetCurrentStage(), 1);
    // Five hours pass an hour at a time, far beyond the 99 of the unused slot, so StageB is shown
    // to use its own duration of 0.
    for (int i = 0; i < 5; ++i) {
        SetClock(now + 3600);
        manager.Update();
    }
    EXPECT_EQ(StageEntities(), std::vector<std::string>{"B"});  // no end time: stays

    // A mode update during a stage removes it; the new first stage follows
    // one frame later.
    manager.SetModeInfo(Info(1, 2));
    manager.Update();
    EXPECT_TRUE(StageEntities().empty());
    // The first stage is remembered for the next update and not placed in the frame that removes
    // the old one.
    EXPECT_TRUE(manager.IsDeferredSpawn());
    manager.Update();
    EXPECT_EQ(StageEntities(), std::vector<std::string>{"A"});

    // An update that brings no stage removes the shown one.
    manager.SetModeResult({2, L"", 0, 0, 0});
    manager.Update();
    EXPECT_TRUE(StageEntities().empty());
    // With no stage at all the number is -1, unlike the pause between two stages.
    EXPECT_EQ(manager.GetCurrentStage(), -1);
}

TEST_F(WorldModeTest, NoticeArgumentIsSubstitutedAsText) {
    manager.SetModeInfo(Info(1, 2));
    manager.Update();
    const std::vector<std::string> calls = display.Take();
    // The template "boss {0}" takes the argument "%s%n" unchanged. The test searches the list
    // because the same update makes other calls too.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "RaidNotice boss %s%n 6"), calls.end());
}

TEST_F(WorldModeTest, StateZeroShowsTheOpenNoticeAndMovieAndSendsTheEventOutsideMazes) {
    struct Recorder : IVisCallbackHandler_cl {
        void OnHandleCallback(IVisCallbackDataObject_cl* data) override {
            auto* e = static_cast<VDistrict6EventDataObject_cl*>(data);
            events.push_back(std::string(e->m_bFlag ? "1 " : "0 ") + e->m_szMovieName);
        }
        std::vector<std::string> events;
    } recorder;
    // The callback list is given the address of a local object, so it has to be taken out again
    // before the test ends.
    GamePluginCallbacks::Callbacks().OnDistrict6Event.RegisterCallback(&recorder);
    // Swaps in a row for mode 1 whose f13 holds a name instead of "0"; that name comes back in the
    // event.
    qmtest::LoadTableRows(std::vector<TB_MODE_DISTRICT6>{[] {
        TB_MODE_DISTRICT6 row = ModeRow(1, true);
        row.f13 = L"WorldBoss";
        return row;
    }()});
    manager.SetModeInfo(Info(1, 0));
    manager.Update();
    EXPECT_EQ(display.Take(), (std::vector<std::string>{"AlarmVisible 11", "RaidNotice open 7", "Movie Info.bik"}));
    EXPECT_EQ(recorder.events, std::vector<std::string>{"1 WorldBoss"});
    GamePluginCallbacks::Callbacks().OnDistrict6Event.DeregisterCallback(&recorder);
}

TEST_F(WorldModeTest, TheCountdownRunsOnlyInItsMazeOnceASecond) {
    WorldModeInfo info = Info(1, 1);
    info.countdownEnd = now + 125;
    // Both worlds count as mazes of the countdown's kind, so only the world id separates the
    // silent 30030 from the one that counts.
    for (int world : {30030, CWorldModeManager::kCountdownMaze}) {
        g_bInMaze = 1, g_nCurrentMazeKind = CWorldModeManager::kCountdownMazeKind, g_nCurrentWorldID = world;
        // The first world's pass moved the clock on by four seconds, so it is set back to 125
        // seconds before the end.
        SetClock(info.countdownEnd - 125);
        manager.SetModeInfo(info);
        manager.Update();
        // Throws away what taking in the mode shows; the first countdown line comes with the
        // update after that.
        display.Take();
        std::vector<std::string> notices;
        for (int step = 0; step < 4; ++step) {
            // Two updates within one second may give one line only. That is why four steps give
            // four lines.
            manager.Update();
            manager.Update();
            SetClock(now + 1);
            for (const std::string& call : display.Take()) notices.push_back(call);
        }
        if (world == 30030) {
            EXPECT_TRUE(notices.empty());
        } else {
            // 125 seconds are 2 minutes and 5 seconds, each padded to two digits, joined by the
            // text "{0}:{1}" and then put into "[{0}]".
            EXPECT_EQ(notices, (std::vector<std::string>{"Notice [02:05]", "Notice [02:04]", "Notice [02:03]",
                                                         "Notice [02:02]"}));
        }
    }
    // The end clears the line and the raid timer.
    SetClock(info.countdownEnd);
    manager.Update();
    EXPECT_EQ(display.Take(), (std::vector<std::string>{"Notice ", "RemoveRaidTimer 2"}));
    EXPECT_FALSE(manager.IsCountdownActive());
}

TEST_F(WorldModeTest, UnstagedModesStartTheRaidTimerOnce) {
    g_bInMaze = 1, g_nCurrentMazeKind = CWorldModeManager::kCountdownMazeKind;
    g_nCurrentWorldID = CWorldModeManager::kCountdownMaze;
    WorldModeInfo info = Info(2, 1);
    // Thirty seconds reach the display as 30000 milliseconds. Mode 2 has no stages, and the whole
    // record below is that one call: no second start and no notice lines.
    info.countdownEnd = now + 30;
    manager.SetModeInfo(info);
    manager.Update();
    display.Take();
    manager.Update();
    manager.Update();
    EXPECT_EQ(display.Take(), std::vector<std::string>{"RaidTimer 30000 2"});
}

TEST_F(WorldModeTest, StateTextIdsAndWindowQueries) {
    struct Case {
        std::uint8_t mode, state;
        int text;
    };
    // For the staged mode 1, states 2 and 3 have a text of their own, while 0 and 4 fall back to
    // 37007. Mode 9 has no row and gets the same fallback.
    const Case cases[] = {{1, 2, 37025}, {1, 3, 37025}, {1, 0, 37007}, {1, 4, 37007}, {2, 1, 37026}, {9, 0, 37007}};
    for (const Case& c : cases) {
        manager.SetModeInfo(Info(c.mode, c.state));
        // The casts make a failure print numbers, as a uint8_t would be written as a character.
        EXPECT_EQ(manager.GetModeStateTextId(), c.text) << int(c.mode) << "/" << int(c.state);
    }
    WorldModeInfo info = Info(2, 1);
    info.entryId = 8;
    info.entryStart = now - 10;
    info.entryEnd = now + 600;
    // The entry has id 8 like the mode info, so the info's window can be carried over to it.
    manager.SetSchedule({District6ScheduleEntry{0, 0, 40, 8}});
    manager.SetModeInfo(info);
    EXPECT_FALSE(manager.IsScheduleRunning());  // not processed yet
    // Until an update has taken in the mode the answer is 1; afterwards the 600 seconds left give
    // 10.
    EXPECT_EQ(manager.GetRemainingMinutes(), 1);
    manager.Update();
    EXPECT_TRUE(manager.IsScheduleRunning());
    EXPECT_EQ(manager.GetRemainingMinutes(), 10);
    EXPECT_EQ(manager.GetScheduleEntry(0)->windowEnd, now + 600);
    manager.SetModeResult({2, L"", 0, 8, 77});
    // The result names entry 8 and closes it at once, with no update in between, and its last
    // number becomes the entry's value.
    EXPECT_EQ(manager.GetScheduleEntry(0)->state, District6ScheduleEntry::kClosed);
    EXPECT_EQ(manager.GetScheduleEntry(0)->value, 77);
    // The stored time is left as it was; the flag alone makes Now() give 0.
    CGameServerTimeManager::GetInstance().m_bValid = false;
    EXPECT_FALSE(manager.IsScheduleRunning());
    EXPECT_EQ(CWorldModeManager::Now(), 0);
}

}  // namespace
