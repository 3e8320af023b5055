// The maze entrance over the movie journal and the wire: the listed rows and
// their difficulty locks, the share grade, the difficulty memory, keys, the
// party's whereabouts, the point checks, the create request with its box id
// and hero options, the district mode's cut-scene and the matching prompt.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "Camera/CutSceneManager_cl.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "LoopbackServer.h"
#include "ScriptedMazeEntrance.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Manager/CQuestMgr.h"
#include "Manager/CSharePointManager.h"
#include "Network/Records/RankingRecords.h"
#include "Network/CPacketParser.h"
#include "PlayMessagesFixture.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/ParserSocket.h"
#include "System/General.h"
#include "Table/Rows/TB_APPLYCHALLENGE.h"
#include "Table/Rows/TB_CHALLENGEOPTION.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MAZE_PORTAL.h"
#include "Table/Rows/TB_MAZE_SELECT.h"
#include "Table/Rows/TB_QUEST_CONDITION.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"
#include "Table/Rows/TB_QUEST_SCRIPT.h"
#include "Table/Rows/TB_DAILYMAZE_PORTAL.h"
#include "UI/Dialog/Maze/CasualRaidEnterUI_cl.h"
#include "UI/Dialog/Party/ForceDialog_cl.h"
#include "UI/Dialog/Maze/MazeEntranceRules.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Party/PartyAutoSearchDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Maze/MazeEnterUI_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace maze_entrance_window_test {
namespace {

// The portal lists 20001, 20002 and 20004 as its three difficulties and 20003 apart from them as
// the hero maze. The values also show up on the wire low byte first: 20001 is 0x4E21, so a create
// frame carries 21 4E, and 20003 carries 23 4E.
constexpr std::uint16_t kPortal = 100, kNormal = 20001, kHard = 20002, kThird = 20004, kHero = 20003;
constexpr std::int32_t kBox = 7001;
// One value serves as the current world id, the party members' zone and the key of the
// TB_MAZE_SELECT row, so these stay in step when it changes.
constexpr int kZone = 1;

// Builds one maze row with the fields the entrance checks. Every row goes into group 500, the
// group under which the tests file clear records and quest destinations. The level is narrowed to
// 8 bits, so it must stay below 256, and a prerequisite of 0 means none. The list text comes from
// the key, which is why key 20001 is expected back as "list20001".
TB_MAZE_INFO Maze(std::uint16_t key, int level, int points, std::uint32_t before) {
    TB_MAZE_INFO row{};
    row.key = key;
    row.mazeGroup = 500;  // share group
    row.requiredLevel = static_cast<std::uint8_t>(level);
    row.requiredPoints = static_cast<std::uint16_t>(points);
    row.prerequisiteMazeId = before;
    row.listString = L"list" + std::to_wstring(key);
    return row;
}

// The last three arguments are what the entry check compares with the player's own side: online,
// zone kZone and channel 1. Changing one of them makes a member who fails exactly that comparison.
SPartyInfo Member(std::uint32_t id, const wchar_t* name, bool online, int zone, int channel) {
    SPartyInfo m;
    m.dwKind = SPartyInfo::kKindPlayer;
    m.dwMemberID = id;
    m.SetName(name);
    m.bLogin = online;
    m.nMapID = zone;
    m.nChannel = channel;
    return m;
}

// Joins the entrance window to two places where its effects can be read: the movie journal for
// what it draws and the parser socket's request list for what it sends. Input goes in through the
// panel's movie, as a button press would. The managers, tables and globals it touches outlive a
// test, so SetUp fills them and TearDown empties them again.
class MazeEntrance : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        // The clear records the entrance reads live on the play scene.
        clears = new PlayScene();
        // The scene manager takes the scene over here. The raw pointer is kept just to fill in
        // clear records, and TearDown empties those records instead of deleting the scene.
        SceneManager::GetInstance().AddScene("PlayScene", clears);
        // The texts are the parts from which the expected boxes are put together. The leading
        // space in " is offline" is needed because the member names are put straight in front of
        // it, giving "Ann is offline"; text 8000 turns grade 1, maximum 5 and rate 0 into "1/5
        // 0%".
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"Ok"), uitest::TextRow(55040, L" is offline"),
                                             uitest::TextRow(55041, L" is elsewhere"),
                                             uitest::TextRow(55047, L" is on another channel"),
                                             uitest::TextRow(49600, L"Notice"), uitest::TextRow(21032, L"Too few points"),
                                             uitest::TextRow(8000, L"{0}/{1} {2}%"), uitest::TextRow(3, L"Title"),
                                             uitest::TextRow(2, L"Body"), uitest::TextRow(10, L"Yes"),
                                             uitest::TextRow(900, L"Haste")});
        std::vector<TB_UI_POPUP> popups;
        // 1493 and 29102 are the prompts of a running matching, 20030 refuses a matching for lack
        // of points and 18082 reports a reached limit. The rows get two buttons because the prompt
        // test also answers with the second one.
        for (int id : {1493, 29102, 20000, 20005, 20030, 18082}) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 3;
            row.bodyTextId = 2;
            row.buttonTextId[0] = 10;
            row.buttonTextId[1] = 10;
            row.buttonCount = 2;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        TB_MAZE_PORTAL portal{};
        portal.key = kPortal;
        // Slots 0, 4 and 8 come out in the movie calls as list 0 at difficulties 0, 1 and 2.
        // Moving a maze to a neighbouring slot would change the list it appears in and with it the
        // expected arguments.
        portal.mazes[0] = kNormal;
        portal.mazes[4] = kHard;
        portal.mazes[8] = kThird;
        portal.heroMazeId = kHero;
        portal.bannerName = L"0";
        qmtest::LoadTableRows<TB_MAZE_PORTAL>({portal});
        // By default the hard maze has level 0 and no prerequisite, so nothing locks it. Tests
        // about locks load their own values over these.
        LoadMazes(0, 0);
        TB_APPLYCHALLENGE challenge{};
        // The row has the hero maze's key, which ties options 31 and 32 to it; GetChallengeOptions
        // returns them in this order, and the hero flags are matched to them by position.
        challenge.key = kHero;
        challenge.shareGroups[0] = 31;
        challenge.shareGroups[1] = 32;
        qmtest::LoadTableRows<TB_APPLYCHALLENGE>({challenge});
        TB_CHALLENGEOPTION o1{}, o2{};
        o1.key = 31, o1.nameTextId = 900;
        o2.key = 32, o2.nameTextId = 900;
        qmtest::LoadTableRows<TB_CHALLENGEOPTION>({o1, o2});
        // Level 30 passes the fixture's mazes, the hero maze at 10 included, and stays below the
        // 99 that the row test uses for a maze out of reach.
        me().SetLevel(30);
        // The four point values count as a sum, here 10 against the 5 that each maze row asks for,
        // so entry passes unless a test lowers them.
        me().SetFashionPoint(10, 0, 0, 0);
        // The global points at a member of this fixture, so TearDown has to set it back to null
        // before the member is destroyed.
        g_pWorldResourceHandler = &world;
        world.SetCurrentWorldId(kZone);
        g_byCurrentChannel = 1;
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Connecting may leave traces on both sides. Both lists are emptied together because
        // Frames() waits for as many server frames as there are recorded requests, which works
        // only if the two start level.
        server.ClearFrames();
        Sent().clear();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        maze = FindInGameDialog<MazeEnterUI_cl>();
        ASSERT_NE(maze, nullptr);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        // The window is bound by hand to a clip of the container movie. The clip's name becomes
        // the prefix of its calls in the journal, and Args() searches for that same name.
        ScaleformListener_cl::BindMovieValue(maze, MazeEnterUI_cl::kMovieKey,
                                             UiMovie::AddClip(UiMovie::Root(movie), "MazeEnterUI"));
        // Clearing comes last so that calls made while binding and setting up are not counted by a
        // test that expects an exact list.
        UiMovie::ClearJournal();
    }
    // The window is closed first, while the panel, the player and the world it may use are still
    // in place. Going back to the lobby then drops the remembered difficulty, which would
    // otherwise select a different one in the next test.
    void TearDown() override {
        if (maze->IsOpenUI()) maze->SetOpenUI(false);
        maze->OnGoBackLobby();
        CParty::GetInstance().SetMemberList({});
        CBattleArenaManager::GetInstance().Release();
        clears->ClearMazeClearInfos();
        g_pCutSceneManager = nullptr;
        g_pWorldResourceHandler = nullptr;
        g_byCurrentChannel = 0;
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        qmtest::LoadTableRows<TB_MAZE_PORTAL>({});
        qmtest::LoadTableRows<TB_MAZE_SELECT>({});
        qmtest::LoadTableRows<TB_APPLYCHALLENGE>({});
        qmtest::LoadTableRows<TB_CHALLENGEOPTION>({});
        qmtest::ResetParserSocket();  // an entry answer may have set a connect purpose
        server.Stop();
        PlayMessagesTest::TearDown();
    }
    // Loads the whole maze table, with just the hard row open to change. The third maze always
    // requires the hard one, so the chain normal, hard, third exists when hardBefore is kNormal.
    static void LoadMazes(int hardLevel, std::uint32_t hardBefore) {
        qmtest::LoadTableRows<TB_MAZE_INFO>({Maze(kNormal, 1, 5, 0), Maze(kHard, hardLevel, 5, hardBefore),
                                             Maze(kThird, 1, 5, kHard), Maze(kHero, 10, 5, 0)});
    }
    // Gives the live list of (main, sub) pairs by reference, so a test can also clear it. A
    // request is noted there when it is sent, so checking it needs no wait for the server.
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    // Waits up to three seconds for the server to have as many frames as requests were sent, then
    // returns main, sub and the rest of the body as hex. The first two body bytes are left out, so
    // a body must hold at least two. EXPECT is used because gtest's ASSERT macros need a function
    // returning void.
    std::vector<std::tuple<int, int, std::string>> Frames() {
        EXPECT_TRUE(server.WaitForFrames(Sent().size(), 3000));
        std::vector<std::tuple<int, int, std::string>> out;
        for (const auto& frame : server.GetFrames())
            out.emplace_back(frame.Main(), frame.Sub(),
                             nettest::ToHex(std::span(frame.body.data() + 2, frame.body.size() - 2)));
        return out;
    }
    // "(args)" of each call of a function on the entrance.
    static std::vector<std::string> Args(const char* function) {
        std::vector<std::string> out;
        // The bracket belongs to the marker so that a function whose name merely begins with the
        // same letters does not match. The cut starts one character before the marker's end and so
        // keeps the bracket: "MazeEnterUI.MazeOnOff(true, 0)" gives "(true, 0)".
        const std::string marker = std::string("MazeEnterUI.") + function + "(";
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (const std::size_t at = line.find(marker); at != std::string::npos)
                out.push_back(line.substr(at + marker.size() - 1));
        return out;
    }
    // Returns whole journal lines and does not look for the entrance's prefix, because the boxes
    // are not opened as calls on the entrance clip.
    static std::vector<std::string> BoxBodies() {
        std::vector<std::string> out;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (line.find(".OpenMessageBox(") != std::string::npos) out.push_back(line);
        return out;
    }
    // Enters at the point where the movie calls into the game, so the panel's routing to the
    // window is tested too. Numbers are passed as doubles, the number type of movie values.
    void Click(const char* name, std::vector<Scaleform::GFx::Value> args) {
        UiMovie::FireExternalInterface(panel->GetMovieInstance(), name, args);
    }
    // The rows and the mode are set before the window opens, so opening already finds both. Each
    // call also adds row calls to the journal, so tests comparing exact lists clear it beforehand
    // or look at one function.
    void OpenPortal() {
        maze->ShowPortalMazes(kPortal, kBox);
        maze->SetOpenMode(MazeEnterUI_cl::kModePortal);
        maze->SetOpenUI(true);
    }

    WorldResourceHandler world;
    qmloop::LoopbackServer server;
    InGamePanel_cl* panel = nullptr;
    MazeEnterUI_cl* maze = nullptr;
    PlayScene* clears = nullptr;  // owned by the scene manager
    VScaleformMovieInstance* movie = nullptr;
};

TEST_F(MazeEntrance, RowsAndTheDifficultiesTheirPrerequisitesEnable) {
    // The difficulty switches and the row locks follow different rules. In the second case the
    // normal maze is cleared, so hard is enabled although its row stays locked, since 99 is above
    // the player's 30. In the third only the hard maze is cleared: that enables the third
    // difficulty and hard with it, while the hard row itself is still locked.
    struct Case {
        const char* name;
        int hardLevel;
        bool hardCleared;  // the hard maze's prerequisite (the normal maze) cleared
        bool thirdCleared; // the third maze's prerequisite (the hard maze) cleared
        std::string enable;
    } cases[] = {
        {"an uncleared prerequisite keeps hard off at any level", 1, false, false, "(false, false)"},
        {"a cleared prerequisite enables hard", 99, true, false, "(true, false)"},
        {"third enabled enables hard too", 1, false, true, "(true, true)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadMazes(c.hardLevel, kNormal);
        std::vector<std::uint32_t> cleared;
        if (c.hardCleared) cleared.push_back(kNormal);
        if (c.thirdCleared) cleared.push_back(kHard);
        // The records are filed under group 500, the share group in the maze rows; under another
        // number the entrance would not connect them with these mazes.
        clears->SetMazeClearInfo(500, cleared);
        UiMovie::ClearJournal();
        maze->ShowPortalMazes(kPortal, kBox);
        EXPECT_EQ(Args("SetEnableDifficulty"), std::vector<std::string>{c.enable});
        const std::vector<std::string> rows = Args("SetMazeList");
        ASSERT_EQ(rows.size(), 3u);
        // The normal row: cleared when listed, unlocked, level and points reached.
        EXPECT_EQ(rows[0], std::string("(0, 0, ") + (c.hardCleared ? "true" : "false") +
                               ", L\"list20001\", L\"\", L\"Lv.1\", true, true, 5, true)");
        // The hard row: locked without its prerequisite or above the level.
        const bool hardUnlocked = c.hardCleared && c.hardLevel <= 30;
        // The flag right after the level label is the row's lock, true for unlocked. Only this
        // part of the text is compared, since the first row already covers the full argument list.
        EXPECT_NE(rows[1].find(std::string("L\"Lv.") + std::to_string(c.hardLevel) + "\", " +
                               (hardUnlocked ? "true" : "false")),
                  std::string::npos)
            << rows[1];
    }
}

// A maze row lists the running quests that lead into it: a quest of the
// maze's share group that names no maze, or names this one among others; a
// quest of another group or naming only other mazes is not listed, and an
// episode's scan ends at its first running quest (a done one is passed
// over); a maze without a quest gets no list.
TEST_F(MazeEntrance, EachMazeRowListsTheRunningQuestsThatLeadIntoIt) {
    // The key doubles as the script text id, so condition 801 shows the text "quest801".
    // Destination slots that are not filled stay 0, which is how a condition names no maze.
    const auto condition = [](std::uint32_t key, std::uint32_t group, std::vector<std::uint32_t> mazes) {
        TB_QUEST_CONDITION row{};
        row.key = key;
        row.kind = 3;
        row.scriptTextId = key;
        row.destinationMazeGroup = group;
        for (std::size_t i = 0; i < mazes.size(); ++i) row.destinationMazes[i] = mazes[i];
        row.goalCount = 1;
        return row;
    };
    qmtest::LoadTableRows<TB_QUEST_CONDITION>({condition(801, 500, {}), condition(802, 500, {kHard, kNormal}),
                                               condition(803, 600, {}), condition(804, 500, {kHard}),
                                               condition(805, 500, {})});
    std::vector<TB_QUEST_SCRIPT> scripts;
    for (std::uint32_t key : {801u, 802u, 803u, 804u, 805u}) {
        TB_QUEST_SCRIPT script{};
        script.key = key;
        script.markedText = L"quest" + std::to_wstring(key);
        scripts.push_back(script);
    }
    qmtest::LoadTableRows<TB_QUEST_SCRIPT>(scripts);
    const auto episode = [](std::uint32_t key, std::uint8_t kind, std::vector<std::uint32_t> conditions) {
        TB_QUEST_EPISODE row{};
        row.key = key;
        row.kind = kind;
        for (std::size_t i = 0; i < conditions.size(); ++i) row.conditions[i] = conditions[i];
        return row;
    };
    // Each episode covers one way a quest is found or missed. In 72 the running quest is 803 of
    // group 600, so the scan stops there and never reaches 804; 804 is listed for the hard maze
    // through episode 73 alone. In 71 the first condition is done, so the scan moves on to 802.
    qmtest::LoadTableRows<TB_QUEST_EPISODE>({episode(70, 1, {801}), episode(71, 2, {805, 802}),
                                             episode(72, 0, {803, 804}), episode(73, 3, {804})});
    CQuestMgr& quests = CQuestMgr::GetInstance();
    // The quest manager is a singleton that may still hold quests of earlier tests, so it is
    // emptied after the tables are loaded and before any episode is accepted.
    quests.Release();
    quests.Init();
    quests.ClearAll();
    quests.ApplyAcceptedEpisode(70, 0);
    quests.ApplyAcceptedEpisode(71, 1);  // 805 done
    quests.ApplyAcceptedEpisode(72, 0);
    quests.ApplyAcceptedEpisode(73, 0);
    LoadMazes(1, 0);
    UiMovie::ClearJournal();
    maze->ShowPortalMazes(kPortal, kBox);
    std::vector<std::string> lists = Args("AddQuestList");
    // The journal gives each array a running number that depends on how many were made before.
    // Removing it leaves the contents, which are the same on every run.
    for (std::string& list : lists) list = std::regex_replace(list, std::regex("Array#[0-9]+"), "");
    // The normal maze (list 0, difficulty 0): 801 and 802; the hard one
    // (difficulty 1): 801, 802 and 804; the third maze: 801 only.
    EXPECT_EQ(lists, (std::vector<std::string>{"(0, 0, [1, 2], [L\"quest801\", L\"quest802\"])",
                                               "(0, 1, [1, 2, 3], [L\"quest801\", L\"quest802\", L\"quest804\"])",
                                               "(0, 2, [1], [L\"quest801\"])"}));
    quests.ClearAll();
    UiMovie::ClearJournal();
    maze->ShowPortalMazes(kPortal, kBox);
    EXPECT_TRUE(Args("AddQuestList").empty());
    EXPECT_EQ(Args("SetMazeList").size(), 3u);
    // The fixture's TearDown does not empty the three quest tables, so the test that filled them
    // does.
    qmtest::LoadTableRows<TB_QUEST_CONDITION>({});
    qmtest::LoadTableRows<TB_QUEST_SCRIPT>({});
    qmtest::LoadTableRows<TB_QUEST_EPISODE>({});
}

TEST_F(MazeEntrance, TheSharedGradeShown) {
    // The input numbers are chosen so that a wrong source shows. Without a list, the given 4, 9
    // and 70 must be ignored in favour of 1, 5 and 0. With one, grade 7 of 5 is cut to 5 and
    // marked as capped, and grade 0 is raised to 1.
    struct Case {
        const char* name;
        bool list;
        int grade, maximum, rate;
        int shown;
        bool capped;
    } cases[] = {
        {"no list: 1 of 5, rate 0", false, 4, 9, 70, 1, false},
        {"above the maximum: the maximum, capped", true, 7, 5, 100, 5, true},
        {"grade 0 is shown as 1", true, 0, 5, 20, 1, false},
        {"a reached grade is shown as it is", true, 3, 5, 40, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MazeEnterUI_cl::ShareProgress p = MazeEnterUI_cl::ProgressOf(c.list, c.grade, c.maximum, c.rate);
        EXPECT_EQ(p.grade, c.shown);
        EXPECT_EQ(p.capped, c.capped);
        EXPECT_EQ(p.maximum, c.list ? c.maximum : 5);
        EXPECT_EQ(p.rate, c.list ? c.rate : 0);
    }
    // The fixture loads no share progress, so the window itself has to draw the case without a
    // list: grade 1 of 5 at rate 0.
    maze->ShowPortalMazes(kPortal, kBox);
    EXPECT_EQ(Args("SetDSProgressBar"), std::vector<std::string>{"(1, 0, false, 0, L\"\", 1, 0)"});
    EXPECT_EQ(Args("SetTotalProgressText"), std::vector<std::string>{"(L\"\", L\"1/5 0%\")"});
}

TEST_F(MazeEntrance, TheDifficultyMemorySurvivesACloseNotTheLobby) {
    OpenPortal();
    EXPECT_EQ(Args("MazeOnOff"), std::vector<std::string>{"(true, 0)"});
    // Difficulty 2 reaches the window through the movie call, and the second argument of MazeOnOff
    // on the next opening shows whether it was remembered: 2 after a plain close, 0 after the
    // lobby.
    Click("onChangeMazeDifficulty", {2.0});
    maze->CloseUI();
    EXPECT_FALSE(maze->IsOpenUI());
    UiMovie::ClearJournal();
    OpenPortal();
    EXPECT_EQ(Args("MazeOnOff"), std::vector<std::string>{"(true, 2)"});
    maze->SetOpenUI(false);
    maze->OnGoBackLobby();
    UiMovie::ClearJournal();
    OpenPortal();
    EXPECT_EQ(Args("MazeOnOff"), std::vector<std::string>{"(true, 0)"});
    UiMovie::ClearJournal();
    maze->SetOpenUI(true);
    EXPECT_TRUE(Args("MazeOnOff").empty()) << "a second open does nothing";
    Click("onClickCancelBtn", {false});
    EXPECT_TRUE(maze->IsOpenUI()) << "cancel(false) in portal mode only hides the list";
    EXPECT_EQ(Args("MazeOnOff"), std::vector<std::string>{"(false, 0)"});
}

TEST_F(MazeEntrance, SteeringKeysAreSwallowedWhileBusyOrThePartySearchIsOpen) {
    OpenPortal();
    const struct {
        int code;
        const char* call;
    } keys[] = {{159, "SpaceKey"}, {192, "LeftKey"}, {195, "RightKey"}, {210, "DownKey"}, {214, "UpKey"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.call);
        UiMovie::ClearJournal();
        // The return value says whether the window took the key, and the journal says whether the
        // movie got it. While busy the answer must remain true with no call made; answering false
        // would offer the key to other handlers.
        EXPECT_TRUE(maze->HandleKeyName(k.code));
        EXPECT_EQ(Args(k.call).size(), 1u);
        maze->SetMatchingRequested(true);
        UiMovie::ClearJournal();
        EXPECT_TRUE(maze->HandleKeyName(k.code));
        EXPECT_TRUE(Args(k.call).empty());
        // The matching flag is taken back before the search window opens, so that the open search
        // alone explains why the key is held back.
        maze->SetMatchingRequested(false);
        auto* search = FindInGameDialog<PartyAutoSearchDialog_cl>();
        ASSERT_NE(search, nullptr);
        search->Open(nullptr);
        ASSERT_TRUE(search->IsOpen());
        EXPECT_TRUE(maze->HandleKeyName(k.code));
        EXPECT_TRUE(Args(k.call).empty());
        search->Close();
    }
    EXPECT_FALSE(maze->HandleKeyName(65)) << "other keys are not the entrance's";
}

TEST_F(MazeEntrance, ThePartyMustBeOnlineInThisZoneAndChannel) {
    // The first check that finds someone writes the box, and members failing another check are not
    // mentioned. Bo in zone 9 is left out because Ann is offline. The five offline members also
    // have the wrong zone and channel, yet only the offline text appears, with the names joined by
    // commas.
    struct Case {
        const char* name;
        std::vector<SPartyInfo> members;
        std::string body;
    } cases[] = {
        {"offline and another zone: only the offline name",
         {Member(2, L"Ann", false, kZone, 1), Member(3, L"Bo", true, 9, 1)},
         "L\"Ann is offline\""},
        {"two on another channel",
         {Member(2, L"Ann", true, kZone, 2), Member(3, L"Bo", true, kZone, 3)},
         "L\"Ann, Bo is on another channel\""},
        {"five offline: every name",
         {Member(2, L"A", false, 0, 0), Member(3, L"B", false, 0, 0), Member(4, L"C", false, 0, 0),
          Member(5, L"D", false, 0, 0), Member(6, L"E", false, 0, 0)},
         "L\"A, B, C, D, E is offline\""},
    };
    OpenPortal();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CParty::GetInstance().SetMemberList(c.members);
        UiMovie::ClearJournal();
        Click("onClickEnterBtn", {0.0, 0.0});
        const std::vector<std::string> boxes = BoxBodies();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("(L\"ERROR\", " + c.body), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find("L\"Ok\""), std::string::npos) << boxes[0];
        EXPECT_TRUE(Sent().empty());
        EXPECT_TRUE(maze->IsOpenUI());
        UIManager::GetInstance().GetMessageBox()->CloseCurrentMessageBox();
    }
}

TEST_F(MazeEntrance, TooFewPointsAreRefusedOnEntryAndOnMatching) {
    // The sum is 2 + 1 + 1 + 0 = 4, one short of the limit. Entering and matching refuse by
    // different routes: the first builds a box from texts 49600 and 21032, the second opens popup
    // 20030.
    me().SetFashionPoint(2, 1, 1, 0);  // 4 of the 5 needed
    OpenPortal();
    Click("onClickEnterBtn", {0.0, 0.0});
    const std::vector<std::string> boxes = BoxBodies();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("(L\"Notice\", L\"Too few points\""), std::string::npos) << boxes[0];
    UIManager::GetInstance().GetMessageBox()->CloseCurrentMessageBox();
    Click("onClickAutoMatchingBtn", {0.0, 0.0});
    EXPECT_TRUE(UIManager::GetInstance().GetMessageBox()->IsMessageBoxOpen(20030));
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(maze->IsMatchingRequested());
}

TEST_F(MazeEntrance, TheCreateRequestCarriesTheBoxIdAndTheHeroOptions) {
    OpenPortal();
    Click("onClickEnterBtn", {0.0, 0.0});
    EXPECT_FALSE(maze->IsOpenUI()) << "a create request closes the window";
    // The first request closed the window, so it is opened again for the hero request; both frames
    // are then compared together.
    OpenPortal();
    EXPECT_EQ(maze->GetChallengeOptions(), (std::vector<std::uint16_t>{31, 32}));
    Scaleform::GFx::Value flags;
    VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx")->GetGFxMovieInstance()->CreateArray(&flags);
    // The flags go by position with the options 31 and 32, so false and true choose just the
    // second.
    flags.PushBack(Scaleform::GFx::Value(false));
    flags.PushBack(Scaleform::GFx::Value(true));
    Click("onEnterHeroMode", {flags});
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 2u);
    const std::string zeros13 = "00 00 00 00 00 00 00 00 00 00 00 00 00";
    // maze id, then the box id (7001 = 0x1B59) as the target, then the list.
    EXPECT_EQ(std::get<0>(frames[0]), 4);
    EXPECT_EQ(std::get<1>(frames[0]), 65);
    EXPECT_TRUE(std::get<2>(frames[0]).starts_with(zeros13 + " 21 4E 00 00 00 00 00 00 59 1B 00 00"))
        << std::get<2>(frames[0]);
    EXPECT_TRUE(std::get<2>(frames[0]).ends_with(" 00")) << "no options";
    EXPECT_TRUE(std::get<2>(frames[1]).starts_with(zeros13 + " 23 4E 00 00 00 00 00 00 59 1B 00 00"))
        << std::get<2>(frames[1]);
    // One option was chosen: the count 01, then 32 as two bytes with the low byte first, 20 00.
    // The plain entry above ends after its count of 00.
    EXPECT_TRUE(std::get<2>(frames[1]).ends_with(" 01 20 00")) << std::get<2>(frames[1]);
}

TEST_F(MazeEntrance, ElevenOptionsOrElementsSendNothing) {
    OpenPortal();
    Scaleform::GFx::Value flags;
    VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx")->GetGFxMovieInstance()->CreateArray(&flags);
    // Eleven flags go in although the hero maze has two options. The whole list is refused, not
    // shortened, so no request leaves and the window stays open.
    for (int i = 0; i < 11; ++i) flags.PushBack(Scaleform::GFx::Value(true));
    Click("onEnterHeroMode", {flags});
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(maze->IsOpenUI());
}

TEST_F(MazeEntrance, DistrictModeSendsWhenItsCutSceneEndsOrAtOnceWithoutOne) {
    CutSceneManager_cl cutscenes;
    g_pCutSceneManager = &cutscenes;
    // A cut-scene name of "0" stands for none. With "Intro" the window closes at once but the
    // request is held as the manager's end action; with "0" the request goes out with the click.
    for (const wchar_t* cut : {L"Intro", L"0"}) {
        SCOPED_TRACE(std::string(cut, cut + std::wcslen(cut)));
        TB_MAZE_SELECT selection{};
        selection.key = kZone;
        selection.mapImage = L"map";
        selection.cutScene = cut;
        selection.portals[0] = kPortal;
        qmtest::LoadTableRows<TB_MAZE_SELECT>({selection});
        maze->BuildPortalList(kZone, nullptr);
        maze->SetOpenMode(MazeEnterUI_cl::kModeDistrict);
        maze->SetOpenUI(true);
        Click("onSelectPortal", {static_cast<double>(kPortal)});
        EXPECT_TRUE(maze->IsPortalListShown());
        Click("onClickEnterBtn", {0.0, 0.0, false});
        EXPECT_FALSE(maze->IsOpenUI());
        const bool deferred = std::wstring(cut) != L"0";
        EXPECT_EQ(cutscenes.HasEndAction(), deferred);
        EXPECT_EQ(Sent().size(), deferred ? 0u : 1u);
        if (deferred) {
            // Ending the cut runs the held action and removes it, so exactly one request is sent
            // and nothing is left to send it again.
            cutscenes.ProcessCut(CutSceneManager_cl::eProcess_End);
            EXPECT_FALSE(cutscenes.HasEndAction());
            EXPECT_EQ(Sent().size(), 1u);
        }
        ASSERT_FALSE(Sent().empty());
        EXPECT_EQ(Sent().back(), (std::pair<std::uint8_t, std::uint8_t>{4, 65}));
        Sent().clear();
    }
}

TEST_F(MazeEntrance, TheEnterActionWithNothingSelectedAnswersTrueAndSendsNothing) {
    EXPECT_FALSE(maze->EnterSelected()) << "closed";
    OpenPortal();
    // An open window with no chosen row still answers true, meaning the action was taken, while a
    // closed one answers false. After a row is chosen, confirming sends the create request (4,
    // 65).
    EXPECT_TRUE(maze->EnterSelected());
    EXPECT_TRUE(Sent().empty());
    Click("onClickMazeList", {0.0});
    EXPECT_TRUE(maze->ConfirmPadSelection());
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{4, 65}}));
}

TEST_F(MazeEntrance, TheMatchingPromptOfARunningMatching) {
    struct Case {
        int kind, box, button;
        std::vector<std::pair<std::uint8_t, std::uint8_t>> sent;
        bool open;
    } cases[] = {
        {1, 1493, 0, {{51, 50}}, true},
        {1, 1493, 1, {}, false},
        {2, 29102, 0, {{51, 3}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.button);
        // State and kind are set before the window opens because opening it is what raises the
        // prompt. Kind 1 leads to box 1493 and kind 2 to 29102. The first button sends the request
        // belonging to the kind and keeps the entrance open; the second button of 1493 sends
        // nothing and closes it.
        CBattleArenaManager::GetInstance().SetMatchingState(1);
        CBattleArenaManager::GetInstance().SetMatchingKind(c.kind);
        OpenPortal();
        ASSERT_TRUE(UIManager::GetInstance().GetMessageBox()->IsMessageBoxOpen(c.box));
        EXPECT_TRUE(uitest::AnswerBox(c.box, c.button));
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(maze->IsOpenUI(), c.open);
        if (maze->IsOpenUI()) maze->SetOpenUI(false);
        Sent().clear();
    }
}

TEST_F(MazeEntrance, TheForceWindowMakesWayWhileShownAndComesBackInAForce) {
    auto* window = panel->GetDialogAs<ForceDialog_cl>(ForceDialog_cl::kWindowIndex);
    ASSERT_NE(window, nullptr);
    // The window belongs to the panel and may already have a movie bound. It needs one to open, so
    // a movie is made only when it is not loaded yet.
    if (!window->IsLoaded()) {
        VScaleformMovieInstance* forceMovie = UiMovie::CreateMovie("GUI\\force.gfx");
        ScaleformListener_cl::BindMovieValue(window, window->GetRootValueName(),
                                             UiMovie::AddClip(UiMovie::Root(forceMovie), window->GetRootValueName()));
    }
    ASSERT_TRUE(window->IsLoaded());
    struct Case {
        const char* name;
        bool inForce;
        bool openBefore;
        bool openWhileShown;
        bool openAfter;
    };
    // What happens on closing depends on the force, not on how the window stood before. In a force
    // it opens even if it was shut earlier; without one it stays shut even if it had been open.
    const Case cases[] = {
        {"in a force, the window open", true, true, false, true},
        {"in a force, the window shut", true, false, false, true},
        {"no force, the window open", false, true, false, false},
        {"no force, the window shut", false, false, false, false},
    };
    CForceMgr& force = CForceMgr::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.inForce) {
            STPartyMemberInfo rin;
            rin.characterId = 91002;
            rin.name = L"Rin";
            rin.bLogin = 1;
            STPartyInfo info;
            info.partyValueA = 7;
            info.partyValueB = rin.characterId;
            info.members = {rin};
            force.SetForceInfo(info);
        }
        if (window->IsOpen() != c.openBefore) panel->Toggle(ForceDialog_cl::kWindowIndex, nullptr);
        ASSERT_EQ(window->IsOpen(), c.openBefore);
        OpenPortal();
        ASSERT_TRUE(maze->IsOpenUI());
        EXPECT_EQ(window->IsOpen(), c.openWhileShown);
        maze->SetOpenUI(false);
        EXPECT_EQ(window->IsOpen(), c.openAfter);
        // Leaving the force and closing the window puts the next case on neutral ground, as the
        // manager and the window are shared by all four.
        force.Clear();
        if (window->IsOpen()) panel->Toggle(ForceDialog_cl::kWindowIndex, nullptr);
    }
}

TEST_F(MazeEntrance, TheLoopbackAnswersTheSampleMazeAndThePaidReward) {
    qmloop::ScriptedMazeEntrance answers(server);
    // The callback holds a reference to the local answers object, so it is taken off the server
    // again before the journal is compared and the object goes out of scope.
    server.SetOnFrame([&answers](const qmloop::ReceivedFrame& frame) { answers.OnRequest(frame); });
    OpenPortal();
    Click("onClickEnterBtn", {0.0, 0.0});
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_MAZE_CREATE_REQ(kHard, 9, 0, {});
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_MAZE_REWARD_ITEM(0);
    ASSERT_TRUE(server.WaitForFrames(3, 3000));
    // Having received three frames does not mean the answers are finished, so the journal is
    // polled for up to 300 times 10 ms. Three requests give five lines: the one for 20001 adds the
    // move into the sample maze, and the reward request adds its result.
    for (int i = 0; i < 300 && answers.GetJournal().size() < 5; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    server.SetOnFrame(nullptr);
    EXPECT_EQ(answers.GetJournal(),
              (std::vector<std::string>{"(4, 65) maze 20001 box 7001 options 0", "(17, 68) into the sample maze",
                                        "(4, 65) maze 20002 box 9 options 0", "(8, 71) 0", "(8, 71) result 1"}));
}

TEST_F(MazeEntrance, AMapPortalOfADailyKindHandsOverToTheSpecialMaze) {
    TB_MAZE_PORTAL list{}, daily{};
    list.key = kPortal;
    list.mazes[0] = kNormal;
    list.bannerName = L"0";
    daily.key = 200;
    daily.kind = 3;
    daily.bannerName = L"banner";
    // This replaces the fixture's portal table. Portal 200 has no mazes of its own; its kind and
    // the daily row of the same key send the choice on to the special entrance.
    qmtest::LoadTableRows<TB_MAZE_PORTAL>({list, daily});
    TB_DAILYMAZE_PORTAL dailyRow{};
    dailyRow.key = 200;
    dailyRow.kind = 4;
    qmtest::LoadTableRows<TB_DAILYMAZE_PORTAL>({dailyRow});
    TB_MAZE_SELECT selection{};
    selection.key = kZone;
    selection.mapImage = L"map";
    selection.cutScene = L"0";
    selection.portals[0] = kPortal;
    selection.portals[1] = 200;
    qmtest::LoadTableRows<TB_MAZE_SELECT>({selection});
    auto* raid = FindInGameDialog<CasualRaidEnterUI_cl>();
    ASSERT_NE(raid, nullptr);
    ScaleformListener_cl::BindMovieValue(raid, CasualRaidEnterUI_cl::kMovieKey,
                                         UiMovie::AddClip(UiMovie::Root(movie), "CasualRaidEnterUI"));
    maze->BuildPortalList(kZone, nullptr);
    maze->SetOpenMode(MazeEnterUI_cl::kModeDistrict);
    maze->SetOpenUI(true);
    // One call carries the whole map, so both portals are looked for in the same text. The banner
    // name "banner" is expected with ".png" added.
    const std::vector<std::string> map = Args("SetDistrictPortal");
    ASSERT_EQ(map.size(), 1u);
    EXPECT_NE(map[0].find("nPortalID: 100"), std::string::npos) << map[0];
    EXPECT_NE(map[0].find("sBannerPath: L\"banner.png\""), std::string::npos) << map[0];
    Click("onSelectPortal", {200.0});
    EXPECT_FALSE(maze->IsOpenUI()) << "the map closes";
    EXPECT_TRUE(raid->IsOpenUI());
    EXPECT_EQ(raid->GetMode(), 1) << "the daily row's kind 4 less 3";
    // Both entrances share one input hold: it goes with the last of them.
    maze->ShowPortalMazes(kPortal, kBox);
    maze->SetOpenMode(MazeEnterUI_cl::kModePortal);
    maze->SetOpenUI(true);
    maze->SetOpenUI(false);
    EXPECT_TRUE(me().GetInputLock() & CMyPlayer::eInputLock_UI) << "the special maze still holds the input";
    raid->SetOpenUI(false);
    EXPECT_FALSE(me().GetInputLock() & CMyPlayer::eInputLock_UI);
    qmtest::LoadTableRows<TB_DAILYMAZE_PORTAL>({});
}

// The server's maze limit counts as the entrances see them: a count update
// of state 2 tells the player that the limit is reached (box 18082); a reset
// of the group counts closes the special-maze entrance that showed them.
TEST_F(MazeEntrance, TheLimitReachedBoxAndTheGroupResetClosingTheSpecialEntrance) {
    // Builds a main 4 message byte by byte, so a test states the exact body the play scene's
    // handler will read.
    const auto message = [](std::uint8_t sub, std::initializer_list<std::uint8_t> body) {
        XPacket m(4, sub);
        for (std::uint8_t byte : body) m.Write<std::uint8_t>(byte);
        return m;
    };
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    ASSERT_NE(box, nullptr);
    // State 1: the count changes, no box.
    Deliver(message(69, {0, 0, 0, 0, 1, 1, 5, 0, 2, 3}));
    EXPECT_FALSE(box->IsMessageBoxOpen(18082));
    // The fifth byte is the state. It was 1 in the message before, which opened no box, and is 2
    // here, which opens 18082.
    Deliver(message(69, {0, 0, 0, 0, 2, 1, 5, 0, 3, 3}));
    EXPECT_TRUE(box->IsMessageBoxOpen(18082));
    box->CloseCurrentMessageBox();

    auto* raid = FindInGameDialog<CasualRaidEnterUI_cl>();
    ASSERT_NE(raid, nullptr);
    ScaleformListener_cl::BindMovieValue(raid, CasualRaidEnterUI_cl::kMovieKey,
                                         UiMovie::AddClip(UiMovie::Root(movie), "CasualRaidEnterUI"));
    // The special entrance has to be open before the reset arrives, since its closing is the
    // effect being checked.
    raid->SetOpenUI(true);
    ASSERT_TRUE(raid->IsOpenUI());
    Deliver(message(71, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 9, 0}));
    EXPECT_FALSE(raid->IsOpenUI());
}

TEST_F(MazeEntrance, AutoMatchingWaitsAndTheHeroPanelHidesAboveLevelSeventySix) {
    OpenPortal();
    Click("onClickAutoMatchingBtn", {0.0, 0.0});
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{18, 48}}));
    EXPECT_TRUE(maze->IsMatchingRequested());
    Click("onClickEnterBtn", {0.0, 0.0});
    EXPECT_EQ(Sent().size(), 1u) << "busy: the enter button does nothing";
    // Closing the window also ends the wait for a matching; otherwise the next opening would still
    // count as busy and ignore its buttons.
    maze->SetOpenUI(false);
    EXPECT_FALSE(maze->IsMatchingRequested());
    // 77 is the first level past the limit of 76. The panel call is still made, but with false and
    // empty values, so the movie clears what it showed before.
    TB_MAZE_INFO hero = Maze(kHero, 77, 5, 0);
    qmtest::LoadTableRows<TB_MAZE_INFO>({Maze(kNormal, 1, 5, 0), hero});
    UiMovie::ClearJournal();
    maze->ShowPortalMazes(kPortal, kBox);
    EXPECT_EQ(Args("SetHeroModeInfo"),
              std::vector<std::string>{"(false, false, L\"\", 0, false, L\"\", L\"\", L\"\")"});
}

// The hero panel's share text: the title when the row's flag is set, the
// group point of the row's point group over the row's maximum; at an
// internet cafe the group's maximum and the row's extra entries are added.
TEST_F(MazeEntrance, TheHeroShareTextCountsTheGroupPointsAndTheCafeBonus) {
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(10119, L"Shared")});
    TB_MAZE_INFO hero = Maze(kHero, 40, 5, 0);
    hero.entryCountGroup = 77;
    hero.limitLabelKind = 1;
    hero.entryLimit = 3;
    hero.netCafeExtraEntries = 2;
    TB_MAZE_INFO untitled = hero;
    untitled.limitLabelKind = 0;
    MazeLimitGroup group;
    group.id = 77;
    group.count = 1;
    group.extraCount = 4;
    CSharePointManager::GetInstance().UpsertEnterLimitGroup(group);
    const auto shareText = [&] {
        UiMovie::ClearJournal();
        maze->ShowPortalMazes(kPortal, kBox);
        const auto shown = Args("SetHeroModeInfo");
        if (shown.empty()) return std::string("none");
        // The share text is the last argument, so the search runs from the end. Adding 2 skips the
        // comma and the space, and the result keeps its closing bracket, as in L"Shared 1/3").
        const std::size_t last = shown.back().rfind(", L\"");
        return last == std::string::npos ? shown.back() : shown.back().substr(last + 2);
    };
    qmtest::LoadTableRows<TB_MAZE_INFO>({Maze(kNormal, 1, 5, 0), hero});
    CGeneral::GetInstance().m_bPCRoom = false;
    EXPECT_EQ(shareText(), "L\"Shared 1/3\")");
    CGeneral::GetInstance().m_bPCRoom = true;
    // Both sides grow at the cafe: 1 + 4 = 5 entries counted, and 3 + 2 = 5 as the maximum.
    // Outside it the same data gives 1/3.
    EXPECT_EQ(shareText(), "L\"Shared 5/5\")");
    qmtest::LoadTableRows<TB_MAZE_INFO>({Maze(kNormal, 1, 5, 0), untitled});
    // Without the title flag the title is empty but the space after it remains, hence the text
    // begins with a blank.
    EXPECT_EQ(shareText(), "L\" 5/5\")");
    // The cafe flag and the limit groups live in singletons that TearDown does not touch, so they
    // are put back here.
    CGeneral::GetInstance().m_bPCRoom = false;
    CSharePointManager::GetInstance().ClearEnterLimitGroups();
}

}  // namespace
}  // namespace maze_entrance_window_test
