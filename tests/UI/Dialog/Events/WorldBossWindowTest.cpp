// The world boss window over the movie journal, a fixed server clock and the
// bytes it sends: the list and its selection, the boss panel, the enter
// button's countdown and the enter checks with the maze creation request.
#include "Support/ItemTooltipSeen.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "LoopbackServer.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Network/CPacketParser.h"
#include "Network/Records/RankingRecords.h"
#include "Network/CQMSocket.h"
#include "Network/NetworkTestUtil.h"
#include "Scene/CWorldModeManager.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/ScopedWorldType.h"
#include "Support/TableRows.h"
#include "System/CGameServerTimeManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MODE_DISTRICT6.h"
#include "Table/Rows/TB_MODE_DISTRICT6_DATE.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Events/WorldBossInfoDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace world_boss_window_test {
namespace {

using Scaleform::GFx::Value;

// Monday 13 November 2023, 12:00:00 UTC.
constexpr std::int64_t kNoon = 1699876800;

// Builds one schedule row. The boss id is looked up in TB_MODE_DISTRICT6 and the date id in
// TB_MODE_DISTRICT6_DATE, so the tests use 7 and 70 for a row that can be drawn. Start time and
// window start are always equal here, and no test depends on the value 42.
District6ScheduleEntry Entry(std::uint8_t boss, std::uint16_t date, std::int64_t start, std::int64_t end) {
    District6ScheduleEntry e;
    e.districtId = boss;
    e.dateId = date;
    e.startTime = start;
    e.windowStart = start;
    e.windowEnd = end;
    e.value = 42;
    return e;
}

// Fixture that joins four sides of the window: the movie journal, the server clock, the game
// singletons (schedule, party, force) and a loopback server that collects the sent frames. Each
// test starts with a level 50 player, world type 0, an empty schedule and a clock that is not yet
// valid, so a test that depends on the time must call SetClock first.
class WorldBossWindow : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        // The list shows clock times and decides what is today, both of which depend on the time
        // zone. With UTC, kNoon + 3600 reads as 13:00 on every machine; tzset makes the C library
        // take up the new value.
        setenv("TZ", "UTC", 1);
        tzset();
        me.emplace();
        (*me)->SetLevel(50);
        world.emplace(0);
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        UiMovie::FireExternalInterface(movie, "onLoadGameContainer", {root});
        window = panel->GetDialogAs<WorldBossInfoDialog_cl>(102);
        ASSERT_NE(window, nullptr);
        // The boss clip is delivered here, so the tests can call Open without playing the load
        // step themselves.
        UiMovie::FireExternalInterface(movie, "onLoadWorldBoss", {UiMovie::AddClip(root, "worldboss")});

        // The boss name is found through three tables: district 7 names monster 900, whose
        // scriptId 901 names the row "Ashen Wyrm". A break in this chain leaves the boss without a
        // name.
        TB_MODE_DISTRICT6 boss{};
        boss.key = 7;
        boss.bossMonster = 900;
        qmtest::LoadTableRows<TB_MODE_DISTRICT6>({boss});
        // The two banners differ so that a test can tell the list's picture from the info panel's.
        // The names carry no ending; the window adds ".png".
        TB_MODE_DISTRICT6_DATE date{};
        date.key = 70;
        date.listBanner = L"list_banner";
        date.infoBanner = L"info_banner";
        qmtest::LoadTableRows<TB_MODE_DISTRICT6_DATE>({date});
        TB_MONSTER monster{};
        monster.key = 900;
        monster.scriptId = 901;
        qmtest::LoadTableRows<TB_MONSTER>({monster});
        TB_MONSTER_SCRIPT name{};
        name.key = 901;
        name.text = L"Ashen Wyrm";
        qmtest::LoadTableRows<TB_MONSTER_SCRIPT>({name});
        // The element id serves as the level needed to enter. The world boss maze asks for 40 and
        // maze 100, where the player often stands, has 90, so reading the wrong maze gives a
        // visibly different result.
        TB_MAZE_INFO maze{};
        maze.key = 30031;
        maze.elementId = 40;
        TB_MAZE_INFO here{};
        here.key = 100;
        here.elementId = 90;
        // Mazes of kind 5 (entry only from the recruit places) and 6.
        TB_MAZE_INFO recruit{};
        recruit.key = 101;
        recruit.mazeKind = 5;
        TB_MAZE_INFO open{};
        open.key = 102;
        open.mazeKind = 6;
        // A party dungeon (kind 2) and force mazes of kinds 8, 21 and 9.
        std::vector<TB_MAZE_INFO> mazes{maze, here, recruit, open};
        for (auto [key, kind] : {std::pair<std::uint16_t, std::uint8_t>{20002, 2}, {20008, 8}, {20021, 21}, {20009, 9}}) {
            TB_MAZE_INFO row{};
            row.key = key;
            row.mazeKind = kind;
            mazes.push_back(row);
        }
        qmtest::LoadTableRows<TB_MAZE_INFO>(mazes);
        // The texts are templates with numbered places: the level 40 put into "Lv {0}" gives "Lv
        // 40", and "{0}:{1}" takes the two parts of a time.
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(37147, L"{0}:{1}"), uitest::TextRow(37150, L"Enter"),
                                             uitest::TextRow(37149, L"Lv {0}")});
        std::vector<TB_UI_POPUP> popups;
        // One row for each box the enter checks are expected to open. The body text has the same
        // id as the box.
        for (std::uint16_t id : {55081, 55082, 55083, 55062, 55063, 60296}) {
            TB_UI_POPUP row{};
            row.key = id;
            row.buttonTextId[0] = 1;
            row.bodyTextId = id;
            row.titleTextId = 1;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // Schedule and clock are singletons, so leftovers of an earlier test are removed before
        // this one starts.
        modes.ClearSchedule();
        CGameServerTimeManager::GetInstance().Reset();
        // The server must be listening before the parser's socket connects to it.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // The pointer is tested because a failed ASSERT in SetUp ends it early, and TearDown still
        // runs, possibly with no window found.
        if (window && window->IsOpen()) window->Close();
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveIfOpen(-1);
        modes.ClearSchedule();
        // Assigning a new CParty clears the leader and all members at once, so no party reaches
        // the enter checks of the next test.
        CParty::GetInstance() = CParty();
        CForceMgr::GetInstance().Clear();
        CGameServerTimeManager::GetInstance().Reset();
        // The client's end is reset before the server stops, so the shared parser socket isn't
        // left connected to a server that is gone.
        qmtest::ResetParserSocket();
        server.Stop();
        // The unary plus turns each lambda into a plain function pointer. Without it every lambda
        // has its own type and the braces could not form one list.
        for (auto clear : {+[] { qmtest::LoadTableRows<TB_MODE_DISTRICT6>({}); },
                           +[] { qmtest::LoadTableRows<TB_MODE_DISTRICT6_DATE>({}); },
                           +[] { qmtest::LoadTableRows<TB_MONSTER>({}); },
                           +[] { qmtest::LoadTableRows<TB_MONSTER_SCRIPT>({}); },
                           +[] { qmtest::LoadTableRows<TB_MAZE_INFO>({}); },
                           +[] { qmtest::LoadTableRows<TB_UI_POPUP>({}); },
                           +[] { qmtest::LoadTableRows<TB_UI_STRING>({}); }})
            clear();
        // The world type and the player are released in the reverse order of their creation, and
        // before the base fixture takes down the rest.
        world.reset();
        me.reset();
        UIManagerTest::TearDown();
    }
    std::vector<UiMovie::JournalEntry> Calls(const char* function) const { return UiMovie::Calls(movie, function); }
    void Fire(const char* name, const std::vector<Value>& args) { UiMovie::FireExternalInterface(movie, name, args); }
    // Writes the time straight into the manager. It stands still until the next call, so the tests
    // move it by whole seconds and Update's time step has no part in it.
    static void SetClock(std::int64_t time) {
        CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
        clock.m_bValid = true;
        clock.m_i64ServerTime = time;
    }
    // Returns the frames that arrived since the last call. It sends a marker, a target change to
    // 0x7E7E7E7E, and waits for it. The connection keeps the order, so once the marker is there,
    // everything sent before it is there too. This lets a test prove that nothing was sent without
    // waiting for a fixed time.
    std::vector<std::vector<std::uint8_t>> Received() {
        CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
        EXPECT_TRUE(socket.SendTargetChange(0x7E7E7E7E));
        // The four id bytes lie at positions 2 to 5 of the body. The first and last are compared,
        // and the size check comes first so that a short frame isn't read past its end.
        auto isMarker = [](const qmloop::ReceivedFrame& f) {
            return f.body.size() >= 6 && f.body[2] == 0x7E && f.body[5] == 0x7E;
        };
        // The search starts at the first frame not yet handed out; an older marker would otherwise
        // end the wait too soon.
        EXPECT_TRUE(nettest::WaitUntil([&] {
            const auto frames = server.GetFrames();
            return std::any_of(frames.begin() + static_cast<std::ptrdiff_t>(std::min(seen, frames.size())),
                               frames.end(), isMarker);
        }));
        std::vector<std::vector<std::uint8_t>> out;
        const auto frames = server.GetFrames();
        for (std::size_t i = seen; i < frames.size(); ++i)
            if (!isMarker(frames[i])) out.emplace_back(frames[i].body.begin(), frames[i].body.end());
        // Moves past the marker as well, so the next call starts with fresh frames.
        seen = frames.size();
        return out;
    }
    // Gives 0 when there is no message box dialog, which matches none of the box ids used here.
    static int CurrentBox() {
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        return box ? box->GetCurrentBoxId() : 0;
    }
    std::wstring LastButtonLabel() const {
        const auto calls = Calls("SetWorldBossEnterBtn");
        return calls.empty() ? L"<none>" : std::wstring(calls.back().Arg(1).GetStringW());
    }
    // This is also false when no button call was made, so the label should be checked with it to
    // tell the two apart.
    bool LastButtonEnabled() const {
        const auto calls = Calls("SetWorldBossEnterBtn");
        return !calls.empty() && calls.back().Arg(0).GetBool();
    }

    CWorldModeManager& modes = CWorldModeManager::GetInstance();
    // Optional, so that the player and the world type can be created after the base SetUp and
    // released before the base TearDown.
    std::optional<qmtest::ScopedLocalPlayer> me;
    std::optional<qmtest::ScopedWorldType> world;
    qmloop::LoopbackServer server;
    // Count of server frames already looked at by Received.
    std::size_t seen = 0;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    WorldBossInfoDialog_cl* window = nullptr;
    Value root;
};

TEST_F(WorldBossWindow, TheEnterButtonCountsWhileStartIsAtOrBeforeNowAndNowBeforeEnd) {
    struct Case {
        std::int64_t start, end;
        bool enabled;
        const wchar_t* label;
    };
    // The start is included and the end is not. With 65 s left the label is 1 minute and 5
    // seconds, "01:05"; 5400 s stay "90:00" because there is no hour part. In the last case 0 lies
    // before now and the end after it, yet the button stays off: a start of 0 counts as no entry
    // time.
    const Case cases[] = {
        {kNoon, kNoon + 90 * 60, true, L"Enter 90:00"},  // starts exactly now; minutes are not cut to two digits
        {kNoon - 60, kNoon, false, L"Enter 00:00"},      // ends exactly now
        {kNoon - 60, kNoon + 65, true, L"Enter 01:05"},
        {kNoon + 1, kNoon + 100, false, L"Enter 00:00"},  // not started
        {0, kNoon + 100, false, L"Enter 00:00"},
    };
    SetClock(kNoon);
    for (const Case& c : cases) {
        window->UpdateEnterButton(c.start, c.end);
        EXPECT_EQ(LastButtonEnabled(), c.enabled) << c.start - kNoon << ".." << c.end - kNoon;
        EXPECT_EQ(LastButtonLabel(), c.label) << c.start - kNoon << ".." << c.end - kNoon;
        // The remaining time and the kept start must agree with the button. A refused window
        // leaves both at 0, so nothing is left for Update to count down.
        EXPECT_EQ(window->GetRemaining() > 0, c.enabled);
        EXPECT_EQ(window->GetEntryStart(), c.enabled ? c.start : 0);
    }
}

TEST_F(WorldBossWindow, TheCountdownSendsANewLabelOnlyWhenTheSecondsChangeAndStopsAtTheEnd) {
    // The window began 10 s ago and ends in 3 s, so choosing entry 0 starts the countdown at
    // 00:03.
    modes.AddScheduleEntry(Entry(7, 70, kNoon - 10, kNoon + 3));
    SetClock(kNoon);
    window->Open(nullptr);
    Fire("onChangeWorldBossList", {Value(0)});
    ASSERT_EQ(LastButtonLabel(), L"Enter 00:03");
    const std::size_t shown = Calls("SetWorldBossEnterBtn").size();
    // A quarter of a second passes for the dialog but the server clock stands still, so the
    // remaining seconds are unchanged.
    window->Update(0.25f);
    EXPECT_EQ(Calls("SetWorldBossEnterBtn").size(), shown) << "same second, no new label";
    SetClock(kNoon + 1);
    window->Update(0.25f);
    EXPECT_EQ(Calls("SetWorldBossEnterBtn").size(), shown + 1);
    EXPECT_EQ(LastButtonLabel(), L"Enter 00:02");
    // The clock jumps from 2 s left to exactly the end. The end is not part of the window, so this
    // step sends the switched-off button once and the count stops.
    SetClock(kNoon + 3);
    window->Update(0.25f);
    EXPECT_FALSE(LastButtonEnabled());
    EXPECT_EQ(LastButtonLabel(), L"Enter 00:00");
    EXPECT_EQ(window->GetRemaining(), 0);
    const std::size_t stopped = Calls("SetWorldBossEnterBtn").size();
    SetClock(kNoon + 4);
    window->Update(0.25f);
    EXPECT_EQ(Calls("SetWorldBossEnterBtn").size(), stopped) << "the countdown has stopped";
}

TEST_F(WorldBossWindow, TheListSelectsTodaysRunningBossElseTheNextTodayElseTheFirst) {
    window->Open(nullptr);
    window->RefreshList();
    EXPECT_TRUE(Calls("SetWorldBossList").empty()) << "an empty schedule sends no list";

    struct Case {
        const char* what;
        std::vector<District6ScheduleEntry> entries;
        double selected;
    };
    // Times run from noon: the first row is over at 11:00, the next starts at 13:00. In the first
    // case index 1 wins although index 2 is running, because the search goes in schedule order and
    // takes the first row of today that has not ended. If all are over, or the only one is
    // tomorrow, the selection falls back to 0.
    const std::vector<Case> cases = {
        {"running now",
         {Entry(7, 70, kNoon - 7200, kNoon - 3600), Entry(7, 70, kNoon + 3600, kNoon + 7200),
          Entry(7, 70, kNoon - 60, kNoon + 60)},
         1},  // the first of today that runs or is still to come
        {"later today", {Entry(7, 70, kNoon - 7200, kNoon - 3600), Entry(7, 70, kNoon + 3600, kNoon + 7200)}, 1},
        {"all over", {Entry(7, 70, kNoon - 7200, kNoon - 3600), Entry(7, 70, kNoon - 600, kNoon - 60)}, 0},
        {"tomorrow", {Entry(7, 70, kNoon + 86400, kNoon + 90000)}, 0},
    };
    SetClock(kNoon);
    for (const Case& c : cases) {
        // AddScheduleEntry adds to what is there, so the rows of the previous case must go first.
        modes.ClearSchedule();
        for (const District6ScheduleEntry& e : c.entries) modes.AddScheduleEntry(e);
        UiMovie::ClearJournal();
        window->RefreshList();
        const auto lists = Calls("SetWorldBossList");
        ASSERT_EQ(lists.size(), 1u) << c.what;
        EXPECT_EQ(lists[0].Arg(0).GetArraySize(), c.entries.size()) << c.what;
        EXPECT_EQ(lists[0].Arg(1).GetNumber(), c.selected) << c.what;
    }
    // The running boss with an earlier finished one before it.
    modes.ClearSchedule();
    // Here the finished row comes first and the running one second, so the search has to skip
    // index 0 and select 1.
    modes.AddScheduleEntry(Entry(7, 70, kNoon - 7200, kNoon - 3600));
    modes.AddScheduleEntry(Entry(7, 70, kNoon - 60, kNoon + 60));
    UiMovie::ClearJournal();
    window->RefreshList();
    EXPECT_EQ(Calls("SetWorldBossList")[0].Arg(1).GetNumber(), 1);

    // Without the clock the list selects the first; rows without their
    // tables are left out; the row carries the name, time and banner.
    CGameServerTimeManager::GetInstance().Reset();
    modes.ClearSchedule();
    // Boss 8 has no row in TB_MODE_DISTRICT6, so this entry is dropped and the list shrinks from
    // two rows to one.
    modes.AddScheduleEntry(Entry(8, 70, kNoon, kNoon + 60));
    modes.AddScheduleEntry(Entry(7, 70, kNoon + 3600, kNoon + 7200));
    UiMovie::ClearJournal();
    window->RefreshList();
    const auto lists = Calls("SetWorldBossList");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].Arg(1).GetNumber(), 0);
    ASSERT_EQ(lists[0].Arg(0).GetArraySize(), 1u);
    Value row, field;
    lists[0].Arg(0).GetElement(0, &row);
    row.GetMember("sBossTitle", &field);
    EXPECT_EQ(std::wstring(field.GetStringW()), L"Ashen Wyrm");
    row.GetMember("sEnterTime", &field);
    EXPECT_EQ(std::wstring(field.GetStringW()), L"13:00");
    row.GetMember("sBannerPath", &field);
    EXPECT_EQ(std::wstring(field.GetStringW()), L"list_banner.png");
    row.GetMember("nId", &field);
    // The id is the row's place in the schedule, not in the drawn list. The dropped entry held
    // index 0, so the single row shown at place 0 still carries 1.
    EXPECT_EQ(field.GetNumber(), 1);
}

TEST_F(WorldBossWindow, TheManagersStateChangeRebuildsTheListOfTheOpenWindowOnly) {
    modes.AddScheduleEntry(Entry(7, 70, kNoon, kNoon + 60));
    // Goes through the manager's display link, the way a state change reaches the window, instead
    // of calling RefreshList on the window itself.
    modes.GetDisplay().RefreshWorldBossList();
    EXPECT_TRUE(Calls("SetWorldBossList").empty()) << "closed";
    window->Open(nullptr);
    // Open may have drawn the list already, so its calls are cleared and the single call counted
    // below comes from the refresh.
    UiMovie::ClearJournal();
    modes.GetDisplay().RefreshWorldBossList();
    EXPECT_EQ(Calls("SetWorldBossList").size(), 1u);
}

// The window opened before the server's schedule came (its list empty)
// draws the list when the schedule comes; a closed window draws nothing.
TEST_F(WorldBossWindow, AScheduleThatComesWhileTheWindowIsOpenDrawsItsList) {
    modes.SetSchedule({Entry(7, 70, kNoon, kNoon + 60)});
    EXPECT_TRUE(Calls("SetWorldBossList").empty()) << "closed";
    // The first schedule is removed again, so that the window opens with nothing to draw.
    modes.ClearSchedule();
    window->Open(nullptr);
    EXPECT_TRUE(Calls("SetWorldBossList").empty()) << "no schedule yet";
    // No RefreshList follows: storing the schedule has to reach the open window by itself, and
    // exactly once.
    modes.SetSchedule({Entry(7, 70, kNoon, kNoon + 60)});
    EXPECT_EQ(Calls("SetWorldBossList").size(), 1u);
}

TEST_F(WorldBossWindow, ShowingABossShowsTheLevelOfTheWorldBossMazeAndIgnoresIndicesOutsideTheSchedule) {
    modes.AddScheduleEntry(Entry(7, 70, kNoon, kNoon + 60));
    window->Open(nullptr);
    // With one entry only index 0 is valid; -1 and 1 lie just outside on either side.
    for (int index : {-1, 1}) Fire("onChangeWorldBossList", {Value(index)});
    EXPECT_TRUE(Calls("SetWorldBossInfo").empty());
    // The player stands in maze 100, whose level is 90. "Lv 40" below therefore has to come from
    // maze 30031.
    g_pWorldResourceHandler->SetCurrentWorldId(100);
    Fire("onChangeWorldBossList", {Value(0)});
    const auto info = Calls("SetWorldBossInfo");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(std::wstring(info[0].Arg(0).GetStringW()), L"Ashen Wyrm");
    EXPECT_EQ(std::wstring(info[0].Arg(2).GetStringW()), L"Lv 40");
    EXPECT_EQ(std::wstring(info[0].Arg(4).GetStringW()), L"info_banner.png");
    EXPECT_EQ(Calls("SetWorldBossTotalHuntNum").size(), 1u);
}

// Each step removes the obstacle of the step before, so the next check in line answers: transport
// 55081, already in the boss maze 55082, level 55062, place 55063, and last the question 60296.
// Every box is removed before the next check so that its id can't be mistaken for a new one.
TEST_F(WorldBossWindow, TheEnterChecksRunInOrderAndTheConfirmationSendsTheMazeRequest) {
    window->Open(nullptr);
    // Riding a transport wins even inside the world boss maze.
    (*me)->SetOnPublicTransport(true);
    g_pWorldResourceHandler->SetCurrentWorldId(30031);
    Fire("onClickWorldBossEnter", {});
    EXPECT_EQ(CurrentBox(), 55081);
    UIManager::GetInstance().GetMessageBox()->RemoveIfOpen(-1);
    (*me)->SetOnPublicTransport(false);
    EXPECT_EQ(window->CheckEnter(), 55082);
    UIManager::GetInstance().GetMessageBox()->RemoveIfOpen(-1);

    // The level check reads maze 30031 (level 40), not the current maze (90).
    g_pWorldResourceHandler->SetCurrentWorldId(100);
    (*me)->SetLevel(39);
    // Level 39 is one below the 40 needed. The next step uses exactly 40 and gets past this check,
    // so the limit itself is enough.
    EXPECT_EQ(window->CheckEnter(), 55062);
    UIManager::GetInstance().GetMessageBox()->RemoveIfOpen(-1);
    (*me)->SetLevel(40);
    world->Set(1);
    EXPECT_EQ(window->CheckEnter(), 55063);
    UIManager::GetInstance().GetMessageBox()->RemoveIfOpen(-1);
    // A maze of kind 5 outside the recruit places refuses too; one of kind 6
    // allows the entry.
    g_pWorldResourceHandler->SetCurrentWorldId(101);
    // The world type is still 1 here and in the next step. Only the kind of the current maze
    // changes, and with it the answer.
    EXPECT_EQ(window->CheckEnter(), 55063);
    UIManager::GetInstance().GetMessageBox()->RemoveIfOpen(-1);
    g_pWorldResourceHandler->SetCurrentWorldId(102);
    EXPECT_EQ(window->CheckEnter(), 60296);
    UIManager::GetInstance().GetMessageBox()->RemoveIfOpen(-1);
    g_pWorldResourceHandler->SetCurrentWorldId(100);
    // Neither the refusals nor the question that was removed without an answer may have sent a
    // request.
    EXPECT_TRUE(Received().empty());

    world->Set(0);
    Fire("onClickWorldBossEnter", {});
    ASSERT_EQ(CurrentBox(), 60296);
    EXPECT_TRUE(Received().empty()) << "nothing before the answer";
    // Answering yes is what sends the request; RemoveIfOpen, used above, closes a box without
    // giving an answer.
    UIManager::GetInstance().GetMessageBox()->AnswerCurrent(true);
    const auto sent = Received();
    ASSERT_EQ(sent.size(), 1u);
    // Bytes 15 and 16 are read below, so the frame needs at least 17.
    ASSERT_GE(sent[0].size(), 17u);
    EXPECT_EQ(sent[0][0], 4);
    EXPECT_EQ(sent[0][1], 65);
    // The destination maze, after the session fields.
    EXPECT_EQ(sent[0][15] | (sent[0][16] << 8), 30031) << nettest::ToHex(sent[0]);
}

// A party member or a force member inside a dungeon stops the entry with
// 55083 before the level check, and no request goes out.
TEST_F(WorldBossWindow, APartyMemberInADungeonStopsTheEntryBeforeTheLevelCheck) {
    window->Open(nullptr);
    g_pWorldResourceHandler->SetCurrentWorldId(100);
    (*me)->SetLevel(39);
    CParty& party = CParty::GetInstance();
    party.SetPartyLeaderID(7001);
    STPartyMemberInfo member{};
    member.characterId = 7002;
    member.name = L"Rin";
    member.byLevel = 20;
    // The upper 32 bits of the location hold the maze, the same 20002 as mazeKey, which is a maze
    // of kind 2.
    member.location = std::uint64_t{20002} << 32 | std::uint64_t{1} << 24;
    member.mazeKey = 20002;
    member.memberChannel = 1;
    member.maxHp = member.hp = 100;
    member.bLogin = 0;
    party.AddPartyUser(member);
    // Offline, the member does not count.
    Fire("onClickWorldBossEnter", {});
    // Level 39 is too low, so reaching 55062 shows that the party check ran through without
    // stopping the entry.
    EXPECT_EQ(CurrentBox(), 55062);
    UIManager::GetInstance().GetMessageBox()->RemoveIfOpen(-1);

    // The same member is added again, now online. The level is still too low, so 55083 instead of
    // 55062 shows that the party check comes first.
    member.bLogin = 1;
    party.AddPartyUser(member);
    Fire("onClickWorldBossEnter", {});
    EXPECT_EQ(CurrentBox(), 55083);
    // Even a yes to this box must not lead to a request, since it only tells the refusal.
    UIManager::GetInstance().GetMessageBox()->AnswerCurrent(true);
    EXPECT_TRUE(Received().empty());
}

TEST_F(WorldBossWindow, AForceMemberInAMazeOfKind8Or21StopsTheEntry) {
    window->Open(nullptr);
    g_pWorldResourceHandler->SetCurrentWorldId(100);
    ForceMemberInfo member;
    member.objectId = 7002;
    member.name = L"Kai";
    member.online = 1;
    member.state = ForceMemberInfo::kStateElsewhere;
    CForceMgr& force = CForceMgr::GetInstance();
    // A maze of kind 9 is no obstacle: the entry is offered.
    member.mapId = 20009;
    // SetMembers is given the whole list each time, so changing the map of the local copy has no
    // effect until it is called again.
    force.SetMembers({member});
    Fire("onClickWorldBossEnter", {});
    EXPECT_EQ(CurrentBox(), 60296);
    UIManager::GetInstance().GetMessageBox()->RemoveIfOpen(-1);
    // The level is lowered to 39 inside the loop, so that 55083 also shows the force check coming
    // before the level check, and set back to 50 afterwards.
    for (std::uint32_t map : {20008u, 20021u}) {
        member.mapId = map;
        force.SetMembers({member});
        (*me)->SetLevel(39);
        Fire("onClickWorldBossEnter", {});
        EXPECT_EQ(CurrentBox(), 55083) << map;
        UIManager::GetInstance().GetMessageBox()->AnswerCurrent(true);
        (*me)->SetLevel(50);
    }
    EXPECT_TRUE(Received().empty());
}

// A drop item's tooltip needs the item's classify row and shows the piece
// worn on the item's part beside it.
TEST_F(WorldBossWindow, ADropItemsTooltipComparesWithThePieceWornOnItsPart) {
    TB_ITEM sword{};
    sword.key = 777;
    sword.classifyId = 90;
    sword.scriptId = 7770;
    TB_ITEM loose{};
    loose.key = 778;
    loose.classifyId = 91;  // no classify row
    loose.scriptId = 7770;
    TB_ITEM helm{};
    helm.key = 555;
    helm.classifyId = 90;
    helm.scriptId = 5550;
    qmtest::LoadTableRows<TB_ITEM>({helm, sword, loose});
    TB_ITEM_SCRIPT script{}, wornScript{};
    script.key = 7770;
    script.markedText = L"Boss helm";
    wornScript.key = 5550;
    wornScript.markedText = L"Old helm";
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({wornScript, script});
    // Sword and helm share class 90, and through its equipSlot 109 the window finds the piece worn
    // in slot 18. Item 778 points to class 91, which is left out on purpose.
    TB_ITEM_CLASSIFY weapon{};
    weapon.key = 90;
    weapon.equipSlot = 109;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({weapon});
    auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(1);
    ASSERT_NE(equipment, nullptr);
    STItemInfo worn;
    worn.itemId = 555;
    worn.serial = 500;
    worn.count = 1;
    ASSERT_TRUE(equipment->SetSlotItem(1, 18, worn));
    window->Open(nullptr);
    // The tooltip clips must be there before the first hover, and the journal is cleared
    // afterwards so that their loading isn't counted as a shown tooltip.
    qmtest::DeliverTooltipClips(panel->GetMovieInstance());
    UiMovie::ClearJournal();

    Fire("onOverWorldBossItem", {Value(778)});
    EXPECT_TRUE(qmtest::ShownTooltips().empty()) << "an item without its classify row shows nothing";
    Fire("onOverWorldBossItem", {Value(777)});
    EXPECT_EQ(qmtest::ShownTooltips().size(), 1u);
    // The hovered item goes to "tip1" and the worn piece to "tip3". The names come from the script
    // rows, so 7770 and 5550 tell the two apart.
    EXPECT_EQ(qmtest::ShownItemNames("tip1"), std::vector<std::wstring>{L"Boss helm"});
    EXPECT_EQ(qmtest::ShownItemNames("tip3"), std::vector<std::wstring>{L"Old helm"}) << "the worn piece beside it";
    (void)equipment->ClearSlot(1, 18);
    // Without this the worn piece's earlier tooltip would still be in the journal, and the check
    // for an empty "tip3" would fail.
    UiMovie::ClearJournal();
    Fire("onOverWorldBossItem", {Value(777)});
    EXPECT_EQ(qmtest::ShownTooltips().size(), 1u);
    EXPECT_EQ(qmtest::ShownItemNames("tip1"), std::vector<std::wstring>{L"Boss helm"});
    EXPECT_TRUE(qmtest::ShownItemNames("tip3").empty()) << "nothing worn: no comparison";
    Fire("onOutWorldBossItem", {});
    // These three tables are filled by this test alone and TearDown doesn't empty them, so it has
    // to be done here, after the hover has ended.
    for (auto clear : {+[] { qmtest::LoadTableRows<TB_ITEM>({}); }, +[] { qmtest::LoadTableRows<TB_ITEM_SCRIPT>({}); },
                       +[] { qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({}); }})
        clear();
}

}  // namespace
}  // namespace world_boss_window_test
