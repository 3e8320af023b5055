// The battle operation mode driven by the server's messages (51, 17-19) and
// the death message (3, 65) as bytes through the play scene's handlers: the
// score board, kill alarm and raid timer calls read from the movie journal,
// the local player's respawn wait, the result window opened in the first
// frame after box 29111 is gone, the reward line in the chat window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Manager/CBattleArenaManager.h"
#include "Manager/CBattleOperationManager.h"
#include "Network/Records/ModeBodyRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "PlayMessagesFixture.h"
#include "Support/ChatWindow.h"
#include "Support/ParserSocket.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "System/CGameServerTimeManager.h"
#include "UI/Dialog/Maze/CasualRaidTimerUI_cl.h"
#include "UI/Dialog/Maze/BattleArenaHud_cl.h"
#include "UI/Dialog/Maze/BattleArenaResultDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Hud/RevivalDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"
#include "Engine/TextConvert.h"
#include "UiMovie/UiMovieJournal.h"

namespace battle_operation_test {

namespace battleoperationtest {
namespace {

using playmsgtest::kMe;
// Ids of the two other players SetUp places in the world. kMe, the local player, comes from the
// base fixture. An id outside these three, such as the 999 used further down, stands for somebody
// who is not in the world.
constexpr std::uint32_t kRin = 401, kKai = 402;
// Serves both as the key of the arena's maze row and as the current world id. Tests that want a
// maze without a row, or a different row, add a small offset to it.
constexpr std::uint16_t kMazeId = 20020;
constexpr std::uint32_t kRewardItem = 530001, kRewardScript = 530001;
// The server clock is pinned to this value, so a recorded death time can be compared exactly
// instead of within a tolerance.
constexpr std::int64_t kNow = 1700000000;

// Builds one score board row. The state defaults to 1, which lets the portrait show; with 0 the
// board number keeps the class alone, so a class 2 player with portrait 5 shows as 2 instead of
// 152.
STOperationPlayer Entry(std::uint32_t id, const wchar_t* name, std::uint32_t team, std::uint32_t points,
                        std::uint16_t state = 1, std::uint8_t flag = 0) {
    STOperationPlayer e;
    e.characterId = id;
    e.name = name;
    e.team = team;
    e.points = points;
    e.value16 = state;
    e.valueByte = flag;
    return e;
}

// Builds a score message. a and b come out as the "a/b" score text, and t1 - t0 is the remaining
// time in seconds, which the timer gets in milliseconds: 100 and 400 give 300000. The first two
// values keep their defaults.
STBattleOperationInfo Scores(std::uint32_t a, std::uint32_t b, std::uint32_t t0, std::uint32_t t1,
                             std::vector<STOperationPlayer> entries) {
    STBattleOperationInfo info;
    info.values[2] = a;
    info.values[3] = b;
    info.values[4] = t0;
    info.values[5] = t1;
    info.entries = std::move(entries);
    return info;
}

class BattleOperation : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        op().Reset();
        // Neither 0, which Reset leaves, nor a real maze id, so a test can tell whether Setup or
        // Reset has touched the field.
        op().m_nMazeId = -1;
        CBattleArenaManager::GetInstance().Release();
        SceneManager& scenes = SceneManager::GetInstance();
        scenes.Init();
        playScene = new playmsgtest::StandInPlayScene();
        scenes.AddScene("PlayScene", playScene);
        // The change is only asked for here. Update has to run before the scene is checked as
        // current, and the message handlers under test belong to that scene.
        ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
        scenes.Update(0.0f);
        ASSERT_TRUE(scenes.IsCurrentScene("PlayScene"));
        // Inside the battle arena: a maze of kind 12.
        world.SetWorldType(1, 0);
        // Must match the key of the maze row loaded below: a death counts for the battle only when
        // the world is a maze and its row is of the arena kind.
        world.SetCurrentWorldId(kMazeId);
        // The global points at a member of this fixture, so TearDown has to clear it before the
        // fixture is destroyed.
        g_pWorldResourceHandler = &world;

        TB_MAZE_INFO maze{};
        maze.key = kMazeId;
        maze.mazeKind = 12;
        maze.respawnWaitSeconds = 10;  // base respawn wait
        qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
        qmtest::LoadTableRows<TB_UI_STRING>(qmtest::WithSystemLineTexts(
            {uitest::TextRow(60522, L"{0} now has {1}"), uitest::TextRow(2, L"Body"), uitest::TextRow(3, L"Title"),
             uitest::TextRow(10, L"Ok")}));
        TB_UI_POPUP popup{};
        // The box shown when a result arrives. Its title, body and button ids refer to the string
        // rows loaded just above.
        popup.key = CBattleOperationManager::kResultBox;
        popup.titleTextId = 3;
        popup.bodyTextId = 2;
        popup.buttonTextId[0] = 10;
        popup.buttonCount = 1;
        popup.time = 30;
        qmtest::LoadTableRows<TB_UI_POPUP>({popup});
        TB_ITEM item{};
        item.key = kRewardItem;
        // The reward's name is reached in two steps, from the item row to its script row, whose
        // marked text is what the chat line shows. Without either row there would be no name to
        // print.
        item.scriptId = kRewardScript;
        qmtest::LoadTableRows<TB_ITEM>({item});
        TB_ITEM_SCRIPT script{};
        script.key = kRewardScript;
        script.markedText = L"Valor Badge";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});

        CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
        // The clock has to be marked valid as well as set; while it is invalid a death is recorded
        // with time 0.
        clock.m_bValid = true;
        clock.m_i64ServerTime = kNow;

        // Portrait 2 together with the local player's class 3 gives the 63 expected on the board
        // after Setup.
        me().SetPhoto(2, 0, 0);
        rin = AddPlayer(kRin, L"Rinoa", hkvVec3(140.0f, -300.0f, 8.0f));
        kai = AddPlayer(kKai, L"Kaiden", hkvVec3(160.0f, -320.0f, 8.0f));
        ASSERT_NE(rin, nullptr);
        ASSERT_NE(kai, nullptr);
        // The two classes differ from each other and from the local player's 3, so a kill alarm
        // that swapped killer and victim would show it in its numbers.
        rin->SetClass(2);
        kai->SetClass(4);

        movie = MakeMovie("GUI\\operation.gfx");
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        board = panel->GetDialogAs<BattleArenaScoreBoard_cl>(BattleArenaScoreBoard_cl::kWindowIndex);
        alarm = panel->GetDialogAs<BattleArenaKillAlarm_cl>(BattleArenaKillAlarm_cl::kWindowIndex);
        timer = panel->GetDialogAs<CasualRaidTimerUI_cl>(CasualRaidTimerUI_cl::kWindowIndex);
        result = panel->GetDialogAs<BattleArenaResultDialog_cl>(CBattleOperationManager::kResultWindow);
        // Each dialog gets its own clip named after its class. That name begins the journalled
        // calls, which is how the tests tell a SetVisible of the board from one of the timer.
        for (QuillmarchUIBase_cl* ui : std::initializer_list<QuillmarchUIBase_cl*>{board, alarm, timer, result}) {
            ASSERT_NE(ui, nullptr);
            ScaleformListener_cl::BindMovieValue(ui, ui->GetRootValueName(),
                                                 UiMovie::AddClip(UiMovie::Root(movie), ui->GetClassName()));
        }
        if (!panel->GetRootValue())
            ScaleformListener_cl::BindMovieValue(panel, panel->GetRootValueName(),
                                                 UiMovie::AddClip(UiMovie::Root(movie), "InGamePanel"));
        box = UIManager::GetInstance().GetMessageBox();
        ASSERT_NE(box, nullptr);
        // Comes last, so that calls made while the dialogs were being prepared do not count in a
        // test.
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // A local player's death opened the revival window, whose countdown
        // would go on sending beyond this test.
        if (auto* revival = panel ? panel->GetDialogAs<RevivalDialog_cl>(RevivalDialog_cl::kWindowIndex) : nullptr)
            revival->CloseAndRestoreCursor();
        // Some tests never answer the result box. It is shared, so it is taken down here before
        // the next test looks at whether it is open.
        box->RemoveIfOpen(CBattleOperationManager::kResultBox);
        box->ResetState();
        // The world-entry answers point the socket at another server.
        qmtest::ResetParserSocket();
        op().Reset();
        // Put back by hand next to Reset, so the outcome of one test's battle cannot satisfy a
        // check in the next.
        op().m_nResult = 0;
        CBattleArenaManager::GetInstance().Release();
        CGameServerTimeManager::GetInstance().Reset();
        g_pWorldResourceHandler = nullptr;
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        SceneManager::GetInstance().DeInit();
        // Undone in the reverse order of SetUp: the base fixture was set up first and is torn down
        // last.
        PlayMessagesTest::TearDown();
    }
    static CBattleOperationManager& op() { return CBattleOperationManager::GetInstance(); }
    // Encodes the record into a packet and hands it to the handlers, so the wire layout is
    // exercised together with the logic. A failed ASSERT in here leaves only this helper, not the
    // calling test.
    template <class R>
    void Send(std::uint8_t main, std::uint8_t sub, const R& record) {
        XPacket built(main, sub);
        ASSERT_TRUE(Wire::WriteRecord(built, record));
        Deliver(built);
    }
    // Calls the manager's own callback with a scene update event. No other frame work runs, so a
    // change seen after Frame comes from the manager.
    void Frame() {
        IVisCallbackDataObject_cl data(&Vision::Callbacks().OnUpdateSceneBegin);
        op().OnHandleCallback(&data);
    }
    // The journalled calls of the given functions, as "path.Function(args)"
    // without the movie's name.
    static std::vector<std::string> MovieCalls(std::initializer_list<const char*> functions) {
        std::vector<std::string> out;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            for (const char* f : functions) {
                // The dot before and the bracket after make the match exact: asking for SetScore
                // does not pick up SetScoreTimer. The outer loop runs over the journal, so the
                // result keeps the order of the calls, not the order of the names asked for.
                const std::size_t at = line.find(std::string(".") + f + "(");
                if (at == std::string::npos) continue;
                // The search runs backwards from the function name, so a slash inside the
                // arguments, as in SetScore(L"3/1"), does not cut the line. A line without any
                // slash before the name is kept whole, which is why the notice call is expected
                // with its leading "Invoke ".
                const std::size_t slash = line.rfind('/', at);
                out.push_back(line.substr(slash == std::string::npos ? 0 : slash + 1));
            }
        return out;
    }
    // Uses the game's own masking function, so the tests require that a name is masked without
    // fixing what the mask looks like.
    static std::string Masked(const wchar_t* name) { return TextConvert::WideToUtf8(MaskNameW(name, false)); }

    playmsgtest::StandInPlayScene* playScene = nullptr;
    // Held by value because the global handler pointer refers to it. The pointers around it are
    // borrowed; the fixture deletes none of them.
    WorldResourceHandler world;
    VScaleformMovieInstance* movie = nullptr;
    InGamePanel_cl* panel = nullptr;
    BattleArenaScoreBoard_cl* board = nullptr;
    BattleArenaKillAlarm_cl* alarm = nullptr;
    CasualRaidTimerUI_cl* timer = nullptr;
    BattleArenaResultDialog_cl* result = nullptr;
    MessageBoxDialog_cl* box = nullptr;
    CPlayer* rin = nullptr;
    CPlayer* kai = nullptr;
};

TEST_F(BattleOperation, SetupLaysOutTheBoardAndStoresTheMazeOnlyWithALocalPlayer) {
    op().Setup(kMazeId);
    EXPECT_EQ(op().m_nMazeId, kMazeId);
    const std::vector<std::string> calls = MovieCalls({"SetExtendMode", "SetBattleScore"});
    // One SetExtendMode call and eight SetBattleScore calls, for slots 0 to 7. Slot 0 is the local
    // player's; the last one is checked to show that the whole board was filled.
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[0], "BattleArenaScoreBoard_cl.SetExtendMode(true, 0)");
    // Class 3 and portrait byte 2: 3 + 2 x 30.
    EXPECT_EQ(calls[1], "BattleArenaScoreBoard_cl.SetBattleScore(0, 0, 63, L\"\", 0, false)");
    EXPECT_EQ(calls[8], "BattleArenaScoreBoard_cl.SetBattleScore(7, 0, 1, L\"\", 0, false)");

    // Without a local player Setup still resets and sets the extend mode, but stops before it
    // fills the slots or stores the id.
    m_player.reset();
    UiMovie::ClearJournal();
    op().Setup(kMazeId + 1);
    EXPECT_EQ(op().m_nMazeId, 0) << "Reset ran, the maze id is not stored";
    EXPECT_EQ(MovieCalls({"SetExtendMode", "SetBattleScore"}),
              std::vector<std::string>{"BattleArenaScoreBoard_cl.SetExtendMode(true, 0)"});
}

TEST_F(BattleOperation, ScoreUpdatesStartTheHudOnceAndCompareThePointsByPosition) {
    STMatchMemberInfo member;
    member.id = kRin;
    member.name = L"Rinoa";
    // Byte 0 is the class and byte 2 the portrait. Only Rinoa is entered as a matched member, so
    // the board number of the local player stays 0 in the same message.
    member.bytes[0] = 2, member.bytes[2] = 5;
    CBattleArenaManager::GetInstance().m_MazeMembers[kRin] = member;

    // The first score message of a battle: besides the scores it starts the timer and sets the
    // extend mode, and m_bHudStarted keeps later messages from doing so again.
    Send(51, 17, Scores(3, 1, 100, 400, {Entry(kMe, L"Hero", 1, 10), Entry(kRin, L"Rinoa", 2, 20)}));
    EXPECT_TRUE(op().m_bHudStarted);
    EXPECT_EQ(op().m_nScore1, 3);
    EXPECT_EQ(op().m_nScore2, 1);
    const std::string rinoa = Masked(L"Rinoa");
    EXPECT_EQ(MovieCalls({"SetScoreTimer", "SetExtendMode", "SetUpdateTimer", "SetScore", "SetBattleScore",
                          "SetNotics"}),
              (std::vector<std::string>{
                  "CasualRaidTimerUI_cl.SetScoreTimer(300000, true)",
                  "BattleArenaScoreBoard_cl.SetExtendMode(true, 2)",
                  "CasualRaidTimerUI_cl.SetUpdateTimer(300000)",
                  "CasualRaidTimerUI_cl.SetScore(L\"3/1\")",
                  // Not a matched member: class and portrait 0.
                  "BattleArenaScoreBoard_cl.SetBattleScore(0, 1, 0, L\"Hero\", 10, false)",
                  // Class 2 + portrait 5 x 30, the name masked.
                  "BattleArenaScoreBoard_cl.SetBattleScore(1, 1, 152, L\"" + rinoa + "\", 20, false)",
              }));
    // These stored rows are what the next score message is compared with, index by index.
    ASSERT_EQ(op().m_ScoreEntries.size(), 2u);

    // The order changed: position 0 now holds Rinoa with 25 (above Hero's
    // 10 there before), position 1 Hero with 12 (below Rinoa's 20): one
    // notice, for Rinoa, though her own points rose by only 5.
    UiMovie::ClearJournal();
    // The times give 260 - 200 = 60 seconds, hence 60000. The missing SetScoreTimer and
    // SetExtendMode calls in the expected list show that the start is not repeated.
    Send(51, 17, Scores(4, 1, 200, 260, {Entry(kRin, L"Rinoa", 2, 25, 0), Entry(kMe, L"Hero", 1, 12)}));
    EXPECT_EQ(MovieCalls({"SetScoreTimer", "SetExtendMode", "SetUpdateTimer", "SetScore", "SetBattleScore",
                          "SetNotics"}),
              (std::vector<std::string>{
                  "CasualRaidTimerUI_cl.SetUpdateTimer(60000)",
                  "CasualRaidTimerUI_cl.SetScore(L\"4/1\")",
                  // State 0: no portrait.
                  "BattleArenaScoreBoard_cl.SetBattleScore(0, 0, 2, L\"" + rinoa + "\", 25, false)",
                  "BattleArenaScoreBoard_cl.SetBattleScore(1, 1, 0, L\"Hero\", 12, false)",
                  "Invoke GameContainer.SetNotics(L\"\", L\"" + rinoa + " now has 25\")",
              }));
}

TEST_F(BattleOperation, RespawnWaitGrowsWithTheDeathCountUpToItsBound) {
    struct Case {
        std::uint32_t deaths;
        std::int32_t wait;
    };
    // Base wait 10: w = 10 + 5 x deaths; above 30 gives 30, else w + 1.
    for (const Case& c : {Case{0, 11}, Case{1, 16}, Case{4, 31}, Case{5, 30}, Case{9, 30}}) {
        SCOPED_TRACE(c.deaths);
        // Setup runs Reset, so every round starts without the death count, death time and wait of
        // the round before.
        op().Setup(kMazeId);
        Send(51, 17, Scores(0, 0, 0, 60, {Entry(kMe, L"Hero", 1, 0), Entry(kRin, L"Rinoa", 2, 0)}));
        // The first number is the player and the third the death count to store. It has to arrive
        // before the death message, which works out the wait from the count already held.
        Send(51, 18, STThreeU32{{kMe, 1, c.deaths}});
        EXPECT_EQ(op().GetDeathCount(kMe), static_cast<std::int32_t>(c.deaths));
        Send(3, 65, STThreeU32{{kMe, kRin, 0}});
        EXPECT_EQ(op().m_DeathTime, kNow);
        // With 4 deaths the sum is exactly 30, which is not above the bound, so the wait is 31.
        // With 5 deaths it is 35 and becomes 30, so the longest wait belongs to the fourth death.
        EXPECT_EQ(op().m_nRespawnWait, c.wait);
    }
}

TEST_F(BattleOperation, DeathWithoutMazeRowOrClockAndOtherPlayersDeaths) {
    // No maze row: the wait stays 0; no valid clock: the death time is 0.
    CGameServerTimeManager::GetInstance().m_bValid = false;
    // No row has this key, so there is no base wait to read. The alarm still appears, because the
    // arena check looks at the current world, which is still kMazeId, and not at the id given to
    // Setup.
    op().Setup(kMazeId + 5);
    Send(3, 65, STThreeU32{{kMe, kRin, 0}});
    EXPECT_EQ(op().m_DeathTime, 0);
    EXPECT_EQ(op().m_nRespawnWait, 0);
    // The arguments are killer name and class, then victim name and class, although the message
    // carries the victim first. The local player's own name is shown unmasked.
    EXPECT_EQ(MovieCalls({"AddKillAlarm"}),
              std::vector<std::string>{"BattleArenaKillAlarm_cl.AddKillAlarm(L\"" + Masked(L"Rinoa") +
                                       "\", 2, L\"Hero\", 3)"});

    // Another player's death leaves the local player's wait alone; the
    // kill alarm masks both other names.
    CGameServerTimeManager::GetInstance().m_bValid = true;
    op().Setup(kMazeId);
    // Marker values that no death in this test would produce, so any write to the two fields is
    // noticed.
    op().m_DeathTime = 5;
    op().m_nRespawnWait = 7;
    UiMovie::ClearJournal();
    Send(3, 65, STThreeU32{{kKai, kRin, 0}});
    EXPECT_EQ(op().m_DeathTime, 5);
    EXPECT_EQ(op().m_nRespawnWait, 7);
    EXPECT_EQ(MovieCalls({"AddKillAlarm"}),
              std::vector<std::string>{"BattleArenaKillAlarm_cl.AddKillAlarm(L\"" + Masked(L"Rinoa") + "\", 2, L\"" +
                                       Masked(L"Kaiden") + "\", 4)"});

    // A killer that is not in the world: no alarm.
    UiMovie::ClearJournal();
    Send(3, 65, STThreeU32{{kKai, 999, 0}});
    EXPECT_TRUE(MovieCalls({"AddKillAlarm"}).empty());
}

TEST_F(BattleOperation, DeathsOutsideTheArenaMazeFeedNoBattle) {
    // A district, and a maze of another kind: no alarm and no respawn wait.
    TB_MAZE_INFO plain{};
    // A second maze row that differs in kind, loaded together with the arena's row. It separates
    // being in some maze from being in the arena.
    plain.key = kMazeId + 1;
    plain.mazeKind = 3;
    TB_MAZE_INFO arena{};
    arena.key = kMazeId;
    arena.mazeKind = 12;
    arena.respawnWaitSeconds = 10;
    qmtest::LoadTableRows<TB_MAZE_INFO>({arena, plain});
    struct Case {
        const char* name;
        int worldType;
        std::uint16_t worldId;
    };
    for (const Case& c : {Case{"district", 0, 10001}, Case{"maze of kind 3", 1, kMazeId + 1}}) {
        SCOPED_TRACE(c.name);
        world.SetWorldType(c.worldType, 0);
        world.SetCurrentWorldId(c.worldId);
        // The manager is set up for the real arena in both cases, so only the place the player is
        // in can hold back the alarm and the wait.
        op().Setup(kMazeId);
        UiMovie::ClearJournal();
        Send(3, 65, STThreeU32{{kMe, kRin, 0}});
        EXPECT_EQ(op().m_DeathTime, 0);
        EXPECT_EQ(op().m_nRespawnWait, 0);
        EXPECT_TRUE(MovieCalls({"AddKillAlarm"}).empty());
    }
}

TEST_F(BattleOperation, RemainingRespawnWaitNeverWraps) {
    op().m_DeathTime = kNow;
    op().m_nRespawnWait = 16;
    // The wait minus the time since death: 16 - 4 = 12. The fields are set directly, so neither a
    // message nor a maze row is involved.
    EXPECT_EQ(op().GetRemainingRespawnWait(kNow + 4), 12);
    EXPECT_EQ(op().GetRemainingRespawnWait(kNow - 50), 16) << "a clock before the death counts as no time";
    EXPECT_EQ(op().GetRemainingRespawnWait(kNow + 90), 0) << "a negative remainder is 0";
    // A death time of 0 means no death is recorded, so the answer is 0 even though the wait field
    // still holds 16.
    op().m_DeathTime = 0;
    EXPECT_EQ(op().GetRemainingRespawnWait(kNow), 0);
}

TEST_F(BattleOperation, ResultOpensTheWindowInTheFirstFrameAfterTheBoxIsGone) {
    Send(51, 17, Scores(0, 0, 0, 60, {Entry(kMe, L"Hero", 1, 0)}));
    STBattleOperationRankList list;
    STOperationResult mine, other;
    mine.id = kMe;
    mine.name = L"Hero";
    mine.rewardItem = kRewardItem;
    mine.rewardCount = 3;
    other.id = kRin;
    other.rewardItem = kRewardItem;
    other.rewardCount = 9;
    // The other player comes first and has 9 of the same item. The single chat line with "x 3"
    // therefore shows that the own entry is found by id and that other players' rewards are not
    // announced.
    list.ranks = {other, mine};
    list.trailer = 1;
    chat()->ClearLines();
    UiMovie::ClearJournal();
    Send(51, 19, list);
    EXPECT_EQ(op().m_nResult, 1);
    // State 1 means the result has arrived and its box is still to be dismissed; 2 means the
    // result window has been opened. The frame callback makes the step from 1 to 2.
    EXPECT_EQ(op().m_nResultState, 1);
    ASSERT_EQ(op().m_ResultEntries.size(), 2u);
    // Compares addresses: the lookup returns a pointer into the stored list, not a copy, so it
    // must not be kept across a change of that list.
    ASSERT_EQ(op().GetMyResultEntry(), &op().m_ResultEntries[1]);
    EXPECT_EQ(op().GetResultEntry(0), &op().m_ResultEntries[0]);
    // Both ends are checked: with two entries, index 2 is one past the last, and a negative index
    // must not reach the list either.
    EXPECT_EQ(op().GetResultEntry(2), nullptr);
    EXPECT_EQ(op().GetResultEntry(-1), nullptr);
    EXPECT_EQ(MovieCalls({"RemoveScoreTimer"}), std::vector<std::string>{"CasualRaidTimerUI_cl.RemoveScoreTimer()"});
    EXPECT_TRUE(box->IsMessageBoxOpen(CBattleOperationManager::kResultBox));
    EXPECT_EQ(Lines(), (std::vector<playmsgtest::ChatLine>{{7, 10, L"Valor Badge x 3"}}));

    // The box is still shown: nothing opens.
    Frame();
    Frame();
    EXPECT_FALSE(result->IsOpen());
    EXPECT_EQ(op().m_nResultState, 1);

    // Answering closes the box but opens nothing by itself; the manager finds it gone in the next
    // Frame.
    box->AnswerCurrent(true);
    ASSERT_FALSE(box->IsMessageBoxOpen(CBattleOperationManager::kResultBox));
    // Cleared here so that the hide calls found below come from the frame that opens the result
    // window.
    UiMovie::ClearJournal();
    Frame();
    EXPECT_TRUE(result->IsOpen());
    EXPECT_EQ(op().m_nResultState, 2);
    // The pieces hide on the movie side (their slot 18).
    const std::vector<std::string> hidden = MovieCalls({"SetVisible"});
    EXPECT_NE(std::find(hidden.begin(), hidden.end(), "BattleArenaScoreBoard_cl.SetVisible(false)"), hidden.end());
    EXPECT_NE(std::find(hidden.begin(), hidden.end(), "BattleArenaKillAlarm_cl.SetVisible(false)"), hidden.end());
    // The timer hides through its movie.
    const std::vector<std::string> timerShown = MovieCalls({"SetVisible"});
    EXPECT_NE(std::find(timerShown.begin(), timerShown.end(), "CasualRaidTimerUI_cl.SetVisible(false)"),
              timerShown.end());
    EXPECT_FALSE(timer->IsShowRequested());
    Frame();
    EXPECT_TRUE(result->IsOpen()) << "opened once, not toggled shut again";
}

TEST_F(BattleOperation, SingleRewardNamesTheItemAloneAndNoRewardAddsNoLine) {
    STBattleOperationRankList list;
    STOperationResult mine;
    mine.id = kMe;
    mine.rewardItem = kRewardItem;
    mine.rewardCount = 1;
    list.ranks = {mine};
    Send(51, 19, list);
    // A count of 1 leaves out the " x n" part that larger counts get.
    EXPECT_EQ(Lines(), (std::vector<playmsgtest::ChatLine>{{7, 10, L"Valor Badge"}}));
    // Without this the line from the first message would still be there, and the check for no line
    // would fail.
    chat()->ClearLines();
    list.ranks[0].rewardCount = 0;
    Send(51, 19, list);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(BattleOperation, ResetEmptiesTheBattleAndHideHudHidesThePieces) {
    Send(51, 17, Scores(2, 2, 0, 60, {Entry(kMe, L"Hero", 1, 0)}));
    board->SetVisible(true);
    op().SetDeathCount(kMe, 3);
    // As if the result window had already been opened, so the check for 0 below proves that Reset
    // takes the state back.
    op().m_nResultState = 2;
    op().Reset();
    // HideHud is called on its own after Reset and must still hide the pieces, though the started
    // flag is already cleared.
    op().HideHud();
    EXPECT_TRUE(op().m_ScoreEntries.empty());
    EXPECT_EQ(op().GetDeathCount(kMe), 0);
    EXPECT_EQ(op().m_nResultState, 0);
    EXPECT_EQ(op().m_nMazeId, 0);
    EXPECT_FALSE(op().m_bHudStarted);
    // The timer is the last piece to be hidden, so its call ends the list.
    EXPECT_EQ(MovieCalls({"SetVisible"}).back(), "CasualRaidTimerUI_cl.SetVisible(false)");
    const std::vector<std::string> hidden = MovieCalls({"SetVisible"});
    EXPECT_NE(std::find(hidden.begin(), hidden.end(), "BattleArenaScoreBoard_cl.SetVisible(false)"), hidden.end());
}

TEST_F(BattleOperation, WorldEntryAfterABattleResetsItAndHidesTheHud) {
    Send(51, 17, Scores(2, 2, 0, 60, {Entry(kMe, L"Hero", 1, 0)}));
    op().SetDeathCount(kMe, 3);
    // The pieces are shown first, so that the hide calls expected below have something visible to
    // act on.
    board->SetVisible(true);
    alarm->SetVisible(true);
    // The answer of a world entry on another server (no world change here).
    XPacket entry(4, 2);
    STWorldEnterAnswer answer;
    answer.mazeFlag = 1;
    answer.head.serverAddress = "127.0.0.1";
    answer.head.serverPort = 1;
    ASSERT_TRUE(Wire::WriteRecord(entry, answer));
    // The message continues past the record with two more bytes, so it is put together here
    // instead of through Send, which writes a record alone.
    entry.Write<std::uint8_t>(0);
    entry.Write<std::uint8_t>(0);
    Deliver(entry);
    EXPECT_TRUE(op().m_ScoreEntries.empty());
    EXPECT_EQ(op().GetDeathCount(kMe), 0);
    EXPECT_FALSE(op().m_bHudStarted);
    const std::vector<std::string> hidden = MovieCalls({"SetVisible"});
    EXPECT_NE(std::find(hidden.begin(), hidden.end(), "BattleArenaScoreBoard_cl.SetVisible(false)"), hidden.end());
    EXPECT_NE(std::find(hidden.begin(), hidden.end(), "BattleArenaKillAlarm_cl.SetVisible(false)"), hidden.end());

    // Without a battle behind it the entry leaves the pieces alone.
    board->SetVisible(true);
    // The same answer again. The first delivery has already emptied the battle, so this time the
    // board that was just shown has to stay visible.
    Deliver(entry);
    EXPECT_TRUE(board->IsVisible());
}

}  // namespace
}  // namespace battleoperationtest

}  // namespace battle_operation_test
