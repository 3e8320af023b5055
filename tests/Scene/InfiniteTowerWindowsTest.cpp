// The infinite tower's entrance and stage HUD: opening at the portal with
// the chapter list and the entry text, the one entry request of an opening,
// the matching warning, the stage HUD's clear and fail panels, its keys,
// its request cool-down on the engine's frame callback and its lists.
// Movie calls are read from the journal, requests as wire bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "LoopbackServer.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/COptionManager.h"
#include "Manager/CSharePointManager.h"
#include "Network/RemoteSnapshot.h"
#include "PlayMessagesFixture.h"
#include "Scene/PlayScene.h"
#include "Scene/GameWorldManager.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "Scene/WorldFlags.h"
#include "Sound/VFmodManager.h"
#include "System/GeneralHelpers.h"
#include "Support/ManualTimer.h"
#include "Support/ParserSocket.h"
#include "System/General.h"
#include "UI/Dialog/Maze/InfiniteTowerDialog_cl.h"
#include "UI/Dialog/Maze/InfiniteTowerEnterUI_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace infinite_tower_windows_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The five stages in order: index 0 is stage 1, index 4 the last. Chapter puts the same five mazes
// into every chapter row, so a stage number alone tells the maze.
constexpr std::uint16_t kStageMazes[] = {20201, 20202, 20203, 20204, 20205};
// Keys that tie the rows of SetUp together: the monster and item rows each point to a script row
// that carries the displayed name.
constexpr std::uint32_t kMonster = 301, kMonsterScript = 3010, kRewardItem = 9001, kRewardScript = 9101;

// Appends the low `size` bytes of value, lowest byte first, so Put(out, 2, 4) adds 02 00 00 00.
// size may be at most 8, the width of value.
void Put(Bytes& out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Builds a chapter that differs from the others only in key, name text and share point. Stages,
// rewards (two of one item) and monster list are equal in all chapters, so a test can tell
// chapters apart by name or key only. The braces zero the fields that are not set here.
TB_INFINITE_TOWER Chapter(std::uint16_t key, std::uint16_t nameText, std::int16_t sharePoint) {
    TB_INFINITE_TOWER row{};
    row.key = key;
    row.chapterNameText = nameText;
    row.sharePoint = sharePoint;
    row.stageMazes[0] = kStageMazes[0], row.stageMazes[1] = kStageMazes[1], row.stageMazes[2] = kStageMazes[2], row.stageMazes[3] = kStageMazes[3];
    row.stageMazes[4] = kStageMazes[4];
    row.stageRewardItems[0] = row.stageRewardItems[1] = row.stageRewardItems[2] = row.stageRewardItems[3] = row.stageRewardItems[4] = kRewardItem;
    row.stageRewardCounts[0] = row.stageRewardCounts[1] = row.stageRewardCounts[2] = row.stageRewardCounts[3] = row.stageRewardCounts[4] = 2;
    row.stageMonsterLists[0] = row.stageMonsterLists[1] = row.stageMonsterLists[2] = row.stageMonsterLists[3] = row.stageMonsterLists[4] = 1;  // monster list 1
    return row;
}

// Fixture with a registered play scene, the tables both windows read, a loopback server behind the
// packet parser's socket and the game container movie. SetUp leaves both windows unloaded: a test
// calls LoadEntrance or LoadHud when it wants the load event, which lets it act before the load as
// well. Tests then fire movie events or call the windows directly and compare Calls and Frames.
class TowerWindows : public playmsgtest::PlayMessagesTest {
public:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        // Released here and again in TearDown, because the matching test sets a state and a kind
        // on this singleton.
        CBattleArenaManager::GetInstance().Release();
        SceneManager& scenes = SceneManager::GetInstance();
        scenes.Init();
        // Registered with the scene manager below; the fixture keeps a plain pointer and does not
        // delete the scene itself.
        play = new PlayScene();
        scenes.AddScene("PlayScene", play);
        // With the flag off the entrance shows "3 / 5", although the mazes below carry two extra
        // entries for the café.
        CGeneral::GetInstance().m_bPCRoom = false;
        qmtest::LoadTableRows<TB_UI_STRING>(
            {uitest::TextRow(2, L"Body"), uitest::TextRow(3, L"Title"), uitest::TextRow(10, L"Ok"),
             uitest::TextRow(46000, L"Tower"), uitest::TextRow(46001, L"Enter"), uitest::TextRow(18700, L"Free"),
             uitest::TextRow(6001, L"Chapter One"), uitest::TextRow(6002, L"Chapter Two"),
             uitest::TextRow(4600, L"Climb"), uitest::TextRow(4601, L"Detail"),
             uitest::TextRow(46202, L"Leaving in {0}"), uitest::TextRow(46104, L"Next stage"),
             uitest::TextRow(46106, L"Tower done"), uitest::TextRow(46107, L"Well fought"),
             uitest::TextRow(771, L"h"), uitest::TextRow(770, L"m"), uitest::TextRow(769, L"s"),
             uitest::TextRow(7001, L"Stage A")});
        std::vector<TB_UI_POPUP> popups;
        // 1493 and 29102 are the matching warnings for kinds 1 and 2, 40001 is the server error
        // code that the request test replies with. Each gets two buttons, since the tests answer
        // with index 0 or 1.
        for (int id : {1493, 29102, 40001}) {
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 3, row.bodyTextId = 2, row.buttonTextId[0] = 10, row.buttonTextId[1] = 10;
            row.buttonCount = 2, row.time = 5;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // Chapter 3 has name text 0. The share points 11, 12 and 13 differ so that the list test
        // can hold the first and third and leave out the second.
        qmtest::LoadTableRows<TB_INFINITE_TOWER>({Chapter(1, 6001, 11), Chapter(2, 6002, 12), Chapter(3, 0, 13)});
        std::vector<TB_MAZE_INFO> mazes;
        for (std::uint16_t key : kStageMazes) {
            TB_MAZE_INFO maze{};
            maze.key = key;
            // The kind matters to the return to town: a last maze of this kind brings up the
            // result box, a maze whose kind is left at 0 does not.
            maze.mazeKind = 7;
            maze.entryLimit = 5;  // entry limit
            maze.netCafeExtraEntries = 2;  // the café's extra entries
            maze.nameTextId = 7001;
            mazes.push_back(maze);
        }
        qmtest::LoadTableRows<TB_MAZE_INFO>(mazes);
        TB_INFINITE_TOWER_MONSTER monsters{};
        monsters.key = 1;
        // The same monster twice, so only the count differs: 0 is shown as "X ?", 4 as "X 4".
        monsters.monsterIds[0] = kMonster, monsters.monsterCounts[0] = 0;
        monsters.monsterIds[1] = kMonster, monsters.monsterCounts[1] = 4;
        qmtest::LoadTableRows<TB_INFINITE_TOWER_MONSTER>({monsters});
        TB_MONSTER monster{};
        monster.key = kMonster;
        monster.scriptId = kMonsterScript;
        monster.iconName = L"Mon_Goblin";
        qmtest::LoadTableRows<TB_MONSTER>({monster});
        TB_MONSTER_SCRIPT monsterName{};
        monsterName.key = kMonsterScript;
        monsterName.text = L"Goblin";
        qmtest::LoadTableRows<TB_MONSTER_SCRIPT>({monsterName});
        TB_ITEM item{};
        item.key = kRewardItem;
        item.scriptId = kRewardScript;
        qmtest::LoadTableRows<TB_ITEM>({item});
        TB_ITEM_SCRIPT itemName{};
        itemName.key = kRewardScript;
        itemName.markedText = L"Tower Chest";
        itemName.iconName = L"Icon/Chest";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({itemName});
        // An entry click needs a weapon in slot 0; without one it ends in a chat line and no
        // request.
        ASSERT_TRUE(me().GetEquip()->SetEquipItem(0, &weapon));
        // One chapter cleared and three entries: the entrance therefore opens on chapter 2,
        // "Chapter Two", unless a test sends another state.
        TowerState(1, 3);

        // The server has to listen before the parser's socket connects to it. Both are asserted,
        // as the request checks depend on the connection.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        box = UIManager::GetInstance().GetMessageBox();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        // Only the container's load event is fired here. The entrance and the HUD each have a load
        // event of their own, which stays with the tests.
        Fire(movie, "onLoadGameContainer", {root});
        entrance = panel->GetDialogAs<InfiniteTowerEnterUI_cl>(InfiniteTowerEnterUI_cl::kWindowIndex);
        hud = panel->GetDialogAs<InfiniteTowerDialog_cl>(InfiniteTowerDialog_cl::kWindowIndex);
        ASSERT_NE(entrance, nullptr);
        ASSERT_NE(hud, nullptr);
        // Whatever the setup sent or invoked is dropped, so each test counts from an empty wire
        // and an empty journal.
        ClearWire();
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // The same ids as the popup rows of SetUp; a box that a test left unanswered would
        // otherwise still be open for the next one.
        for (int id : {1493, 29102, 40001}) box->RemoveIfOpen(id);
        box->ResetState();
        // The slot holds a pointer to the fixture's own weapon member, so it is emptied before
        // that member is destroyed.
        me().GetEquip()->SetEquipItem(0, nullptr);
        CBattleArenaManager::GetInstance().Release();
        CSharePointManager::GetInstance().ClearDistricts();
        // The client side is reset before the server stops.
        qmtest::ResetParserSocket();
        server.Stop();
        CGeneral::GetInstance().m_bPCRoom = false;
        // The unary plus turns each lambda into a plain function pointer. Every lambda has its own
        // type, so without it the braced list would have no common type to loop over.
        for (auto* reset : {+[] { qmtest::LoadTableRows<TB_INFINITE_TOWER>({}); },
                            +[] { qmtest::LoadTableRows<TB_INFINITE_TOWER_MONSTER>({}); },
                            +[] { qmtest::LoadTableRows<TB_MAZE_INFO>({}); },
                            +[] { qmtest::LoadTableRows<TB_MONSTER>({}); },
                            +[] { qmtest::LoadTableRows<TB_MONSTER_SCRIPT>({}); },
                            +[] { qmtest::LoadTableRows<TB_ITEM>({}); },
                            +[] { qmtest::LoadTableRows<TB_ITEM_SCRIPT>({}); }})
            reset();
        SceneManager::GetInstance().DeInit();
        PlayMessagesTest::TearDown();
    }
    // The tower state (40, 1) as the registered play scene keeps it.
    void TowerState(std::int16_t cleared, std::int16_t entries) {
        XPacket info(40, 1);
        info.Write<std::int16_t>(cleared);
        info.Write<std::int16_t>(0);
        info.Write<std::uint64_t>(0);
        info.Write<std::int16_t>(entries);
        // Kept in a named local because the span below only refers to these bytes; they must live
        // until the receive function has returned.
        nettest::Bytes frame = nettest::Serialized(info);
        XPacket view{std::span<const std::uint8_t>(frame)};
        (play->*PlayScene::FindReceiveFunction(MakeReceiveKey(40, 1)))(view);
    }
    // The clip's name "enter" is the prefix of the entrance's calls in the journal, as in
    // "enter.SpaceKey()".
    void LoadEntrance() { Fire(movie, "onLoadInfiniteMazeEnterance", {UiMovie::AddClip(root, "enter")}); }
    // Loads the HUD as clip "tower" and runs one update of zero seconds. That lets a result that
    // waited for the load appear, without using up any time of a countdown.
    void LoadHud() {
        Fire(movie, "onLoadInfiniteMaze", {UiMovie::AddClip(root, "tower")});
        hud->Update(0.0f);
    }
    // The client's own record of its requests, returned by reference so that ClearWire can empty
    // it. It is filled on the sending side, so an empty list proves that nothing was sent without
    // waiting for the server.
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    // Both sides are cleared together, because Frames waits for as many server frames as the
    // client has recorded requests.
    void ClearWire() {
        server.ClearFrames();
        Sent().clear();
    }
    // Returns main number, sub number and payload of all frames since the last ClearWire, not just
    // the new ones: a second call after one more request yields two. It waits up to 3000 ms for
    // the recorded number of requests. The first two body bytes are left out, so expected values
    // hold the payload alone.
    std::vector<std::tuple<int, int, Bytes>> Frames() {
        EXPECT_TRUE(server.WaitForFrames(Sent().size(), 3000));
        std::vector<std::tuple<int, int, Bytes>> out;
        for (const auto& frame : server.GetFrames())
            out.emplace_back(frame.Main(), frame.Sub(), Bytes(frame.body.begin() + 2, frame.body.end()));
        return out;
    }
    // Collects the journal's calls of one function in order, cut down to clip name, function and
    // arguments.
    static std::vector<std::string> Calls(const char* function) {
        std::vector<std::string> lines;
        // The dot in front and the bracket behind make the match exact, so a longer function name
        // that contains this one is not counted.
        const std::string part = std::string(".") + function + "(";
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke})) {
            const std::size_t at = line.find(part);
            if (at == std::string::npos) continue;
            // The search for the slash runs backwards from the function name, so slashes in
            // arguments such as "3 / 5" or "Icon/Chest.png" do not matter. If there is no slash,
            // npos + 1 wraps to 0 and the whole line is kept.
            lines.push_back(line.substr(line.rfind('/', at) + 1));
        }
        return lines;
    }
    // One engine frame of `seconds` through the HUD's frame callback.
    void EngineFrame(float seconds) {
        timer.SetStep(seconds);
        Vision::Callbacks().OnUpdateSceneBegin.TriggerCallbacks();
    }

    qmtest::ScopedManualTimer timer;
    CItem weapon{5};
    PlayScene* play = nullptr;
    qmloop::LoopbackServer server;
    MessageBoxDialog_cl* box = nullptr;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Scaleform::GFx::Value root;
    InfiniteTowerEnterUI_cl* entrance = nullptr;
    InfiniteTowerDialog_cl* hud = nullptr;
};

// ---- The entrance ---------------------------------------------------------------------

TEST_F(TowerWindows, AnOpeningBeforeTheLoadWaitsAndOpensOnTheChapterAfterTheCleared) {
    for (std::int16_t cleared : {std::int16_t{14}, std::int16_t{20}}) {
        SCOPED_TRACE(cleared);
        TowerState(cleared, 3);
        entrance->SetOpenUI(true, true);
        if (!entrance->IsLoaded()) {
            EXPECT_FALSE(entrance->IsOpenUI()) << "the load comes first";
            LoadEntrance();
            // The update after the load carries out the opening that was waiting.
            entrance->Update(0.0f);
        }
        EXPECT_TRUE(entrance->IsOpenUI());
        EXPECT_EQ(entrance->GetChapterId(), 15);
        // Closed so that the next pass opens anew and picks its chapter from the new state.
        entrance->SetOpenUI(false, false);
    }
}

TEST_F(TowerWindows, TheChosenChapterIsWhatTheOneRequestOfAnOpeningSends) {
    LoadEntrance();
    // With nothing cleared the entrance opens on chapter 1, so the 2 sent below can only come from
    // the click.
    TowerState(0, 3);
    entrance->SetOpenUI(true, true);
    ASSERT_TRUE(entrance->IsOpenUI());
    ASSERT_EQ(Calls("SetMazeInfo").size(), 1u);
    EXPECT_NE(Calls("SetMazeInfo")[0].find("enter.SetMazeInfo(L\"Tower\", L\"Enter\", "), std::string::npos);
    // 3 is the entry count of the state packet, 5 the maze's entry limit. The texts on both sides
    // are empty because the maze rows set no text ids for them.
    EXPECT_NE(Calls("SetMazeInfo")[0].find("[L\"\", L\"3 / 5\", L\"\"])"), std::string::npos)
        << Calls("SetMazeInfo")[0];
    UiMovie::ClearJournal();
    Fire(movie, "onClickChapterList", {2});
    EXPECT_TRUE(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}).empty()) << "nothing redrawn";
    Fire(movie, "onClickInfiniteMazeEnter");
    // The second click finds the first request still pending and sends nothing.
    Fire(movie, "onClickInfiniteMazeEnter");
    auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    Bytes chapter;
    Put(chapter, 2, 4);
    EXPECT_EQ(frames[0], std::make_tuple(40, 2, chapter));
    // The world request's error reply shows its box over the visible
    // entrance; answering it lets the next click out.
    const std::uint16_t code = 40001;
    // The error code closes the reply, low byte first: 40001 is 0x9C41, so the last two bytes are
    // 41 9C.
    const std::vector<std::uint8_t> reply = {0, 0, 9, 0, 1, 4, 0x81, static_cast<std::uint8_t>(code & 0xFF),
                                             static_cast<std::uint8_t>(code >> 8)};
    XPacket error{std::span<const std::uint8_t>(reply)};
    IRemoteSnapshot snapshot;
    snapshot.SetCurrent(&error);
    play->OnServerError(snapshot, 0);
    Fire(movie, "onClickInfiniteMazeEnter");
    EXPECT_EQ(Sent().size(), 1u) << "still waiting while the box is open";
    // The pending request is released by the answer to the box, not by the arrival of the error.
    ASSERT_TRUE(uitest::AnswerBox(code, 0));
    EXPECT_FALSE(entrance->IsRequestSent());
    Fire(movie, "onClickInfiniteMazeEnter");
    // Two frames in total: the first request and the one after the answer.
    frames = Frames();
    EXPECT_EQ(frames.size(), 2u);
}

TEST_F(TowerWindows, WithoutAWeaponTheChatSaysSoAndNothingIsSent) {
    LoadEntrance();
    entrance->SetOpenUI(true, true);
    // Taken away after the opening, so it is the click that checks for the weapon.
    me().GetEquip()->SetEquipItem(0, nullptr);
    // Replaces the whole string table; the chat line is the only text this test needs.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(55016, L"Take a weapon")});
    Fire(movie, "onClickInfiniteMazeEnter");
    EXPECT_TRUE(Sent().empty());
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back().text, L"Take a weapon");
}

// Arguments are entries, limit, extra entries and whether the café counts. 3, 5, 2 in the café
// gives 5 + 2 = 7, hence "3 / 7(+2)". With no extra entries the suffix is dropped, and a limit of
// 0 shows the text "Free" even when extras exist.
TEST_F(TowerWindows, TheEntryTextCountsTheCafesExtraEntries) {
    EXPECT_EQ(InfiniteTowerEnterUI_cl::BuildEntryText(3, 5, 2, true), L"3 / 7(+2)");
    EXPECT_EQ(InfiniteTowerEnterUI_cl::BuildEntryText(3, 5, 2, false), L"3 / 5");
    EXPECT_EQ(InfiniteTowerEnterUI_cl::BuildEntryText(3, 5, 0, true), L"3 / 5");
    EXPECT_EQ(InfiniteTowerEnterUI_cl::BuildEntryText(3, 0, 2, true), L"Free");
}

// The chapter's facts show its first maze's description text (not its
// detail text).
TEST_F(TowerWindows, TheFactsShowTheFirstMazesDescription) {
    LoadEntrance();
    // Loading replaces the whole table, so the rows are copied out, changed and loaded back.
    // Description and detail get different texts, which makes a mix-up of the two visible.
    std::vector<TB_MAZE_INFO> mazes(CTableManager::GetTable<TB_MAZE_INFO>().begin(),
                                    CTableManager::GetTable<TB_MAZE_INFO>().end());
    for (TB_MAZE_INFO& maze : mazes) maze.descriptionTextId = 4600, maze.detailTextId = 4601;
    qmtest::LoadTableRows<TB_MAZE_INFO>(mazes);
    UiMovie::ClearJournal();
    entrance->SetOpenUI(true, true);
    ASSERT_EQ(Calls("SetMazeInfo").size(), 1u);
    EXPECT_NE(Calls("SetMazeInfo")[0].find("[L\"Climb\", "), std::string::npos) << Calls("SetMazeInfo")[0];
    entrance->SetOpenUI(false, false);
}

TEST_F(TowerWindows, OnlyASoundNameOfMoreThanTwoCharactersIsPlayed) {
    LoadEntrance();
    // The two sides of the limit: two characters are not played, three are.
    for (const wchar_t* name : {L"ab", L"abc"}) {
        std::vector<TB_MAZE_INFO> mazes(CTableManager::GetTable<TB_MAZE_INFO>().begin(),
                                        CTableManager::GetTable<TB_MAZE_INFO>().end());
        for (TB_MAZE_INFO& maze : mazes) {
            maze.soundName = name;
            // A different text in the neighbouring field, so a sound name taken from there would
            // not match.
            maze.mapDataFile = L"map_data";  // no sound
        }
        qmtest::LoadTableRows<TB_MAZE_INFO>(mazes);
        VFmodManager::GlobalManager().ClearJournal();
        entrance->SetOpenUI(true, true);
        int played = 0;
        // Copies character by character, which is enough for these plain ASCII names.
        const std::string narrow(name, name + std::wcslen(name));
        // Counts journal entries that end with the name, whatever path stands before it. The size
        // check comes first, because the subtraction in compare would wrap for a shorter entry.
        for (const VFmodJournalEntry& entry : VFmodManager::GlobalManager().GetJournal())
            played += entry.name.size() >= narrow.size() &&
                      entry.name.compare(entry.name.size() - narrow.size(), narrow.size(), narrow) == 0;
        EXPECT_EQ(played > 0, std::wcslen(name) > 2) << narrow;
        entrance->SetOpenUI(false, false);
    }
}

TEST_F(TowerWindows, SpaceReachesTheMovieOnlyWhileTheEntranceIsVisible) {
    LoadEntrance();
    entrance->SetOpenUI(true, true);
    UiMovie::ClearJournal();
    // The code next to the space key, to show that other keys are not passed on.
    entrance->OnPopupKey(InfiniteTowerEnterUI_cl::kSpaceKeyCode - 1);
    EXPECT_TRUE(Calls("SpaceKey").empty());
    entrance->OnPopupKey(InfiniteTowerEnterUI_cl::kSpaceKeyCode);
    EXPECT_EQ(Calls("SpaceKey"), std::vector<std::string>{"enter.SpaceKey()"});
    // Closed but still loaded: the key must now be stopped by visibility.
    entrance->SetOpenUI(false, false);
    UiMovie::ClearJournal();
    entrance->OnPopupKey(InfiniteTowerEnterUI_cl::kSpaceKeyCode);
    EXPECT_TRUE(Calls("SpaceKey").empty());
}

TEST_F(TowerWindows, ARunningMatchingWarnsOnOpeningOnlyAndItsOtherButtonCloses) {
    LoadEntrance();
    CBattleArenaManager& arena = CBattleArenaManager::GetInstance();
    arena.SetMatchingState(1);
    arena.SetMatchingKind(1);
    entrance->SetOpenUI(true, true);
    EXPECT_TRUE(box->IsMessageBoxOpen(1493));
    // Button 1 closes the entrance, while button 0 in the second half keeps it open and sends a
    // request with an empty payload.
    ASSERT_TRUE(uitest::AnswerBox(1493, 1));
    EXPECT_FALSE(entrance->IsOpenUI());
    EXPECT_FALSE(box->IsMessageBoxOpen(1493)) << "closing shows no warning";
    // The matching state is still 1; only the kind changes, and with it the box from 1493 to
    // 29102.
    arena.SetMatchingKind(2);
    entrance->SetOpenUI(true, true);
    ASSERT_TRUE(uitest::AnswerBox(29102, 0));
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], std::make_tuple(51, 3, Bytes{}));
    EXPECT_TRUE(entrance->IsOpenUI());
}

// ---- The stage HUD ------------------------------------------------------------------------

// The stage HUD (which opens in cursor mode) takes the pad only when the
// control option says a pad is in use (UseGamePad 0); with UseGamePad 1 it
// opens without pad mode or start hint.
TEST_F(TowerWindows, TheHudTakesThePadOnlyWhenAPadIsInUse) {
    COptionManager& options = COptionManager::GetInstance();
    // The options are a singleton, so the value is put back at the end. The loop uses EXPECT only,
    // so a failed check does not skip the restore.
    const int saved = options.m_Control.useGamePad;
    LoadEntrance();
    LoadHud();
    entrance->SetOpenUI(true, true);
    struct Case {
        int useGamePad;
        bool padCalls;
    } cases[] = {{1, false}, {0, true}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.useGamePad);
        options.m_Control.useGamePad = c.useGamePad;
        // Without an active panel each pass starts with the pad taken by nobody.
        VScaleformGamePadManager::GetInstance().SetActivePanel("");
        UiMovie::ClearJournal();
        hud->SetOpenUI(true, true);
        EXPECT_TRUE(panel->IsUIMode());
        EXPECT_EQ(Calls("SetPadMode"), c.padCalls ? std::vector<std::string>{"tower.SetPadMode(1)"} : std::vector<std::string>{});
        EXPECT_EQ(Calls("SetPadStart"), c.padCalls ? std::vector<std::string>{"tower.SetPadStart(0)"} : std::vector<std::string>{});
        hud->SetOpenUI(false, true);
    }
    options.m_Control.useGamePad = saved;
    // Opening the HUD switched the panel to cursor mode; it is switched back if closing has left
    // it on.
    if (panel->IsUIMode()) panel->ToggleCursorMode(false);
}

TEST_F(TowerWindows, AResultBeforeTheLoadShowsAfterIt) {
    // The window has no clip yet, so the result is kept until LoadHud and no call goes out.
    hud->ShowStageResult(false);
    EXPECT_TRUE(Calls("InfiniteMazeFailedVisible").empty());
    LoadHud();
    EXPECT_EQ(Calls("InfiniteMazeFailedVisible"), std::vector<std::string>{"tower.InfiniteMazeFailedVisible(true)"});
    EXPECT_EQ(hud->GetPadState(), kTowerPadFail);
}

TEST_F(TowerWindows, AFailCountsTenToOneThenLeavesOnceAndItsKeysAreEnterOnly) {
    LoadHud();
    hud->SetOpenUI(true, true);
    hud->ShowStageResult(false);
    EXPECT_FALSE(hud->HandleEscape()) << "Esc does nothing on the fail panel";
    // Cleared after the panel is shown, so the ten messages counted below all come from updates.
    UiMovie::ClearJournal();
    // 11 * 30 frames of 1/30 s make 11 seconds: ten for the messages 10 to 1, and one more to show
    // that leaving happens once and the countdown has ended.
    for (int frame = 0; frame < 11 * 30; ++frame) hud->Update(1.0f / 30.0f);
    const auto shown = Calls("SetInfiniteMazeFailedMessage");
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.front(), "tower.SetInfiniteMazeFailedMessage(L\"Leaving in 10\")");
    EXPECT_EQ(shown.back(), "tower.SetInfiniteMazeFailedMessage(L\"Leaving in 1\")");
    auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    Bytes leave;
    // The leave request's payload: three zero values of eight bytes and a single byte 1, 25 bytes
    // in all.
    Put(leave, 0, 8), Put(leave, 0, 8), Put(leave, 0, 8), Put(leave, 1, 1);
    EXPECT_EQ(frames[0], std::make_tuple(17, 35, leave));
    EXPECT_FALSE(hud->IsFailCountdownActive());
    // Enter on a fail panel leaves at once.
    for (int i = 0; i < 40; ++i) EngineFrame(0.05f);
    hud->ShowStageResult(false);
    ClearWire();
    EXPECT_TRUE(hud->HandleEnter());
    frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(std::get<1>(frames[0]), 35);
}

TEST_F(TowerWindows, TwoClearClicksWithinASecondSendOneRequestAndTheCoolDownWaitsWhileHidden) {
    LoadHud();
    hud->SetOpenUI(true, true);
    hud->ShowStageResult(true);
    Fire(movie, "onClickInfiniteMazeClearBtn");
    // Falls into the cool-down of the first click and is dropped.
    Fire(movie, "onClickInfiniteMazeClearBtn");
    EXPECT_EQ(Frames().size(), 1u);
    EXPECT_EQ(std::get<1>(Frames()[0]), 3);
    hud->SetVisible(false);
    // Three seconds of frames, well beyond the cool-down, yet it stays at its full 1.0 because the
    // HUD is hidden.
    for (int i = 0; i < 30; ++i) EngineFrame(0.1f);
    EXPECT_FLOAT_EQ(hud->GetCoolDown(), 1.0f) << "hidden frames do not count";
    hud->SetVisible(true);
    // 12 * 0.1 s = 1.2 s of visible frames take the cool-down from 1.0 to below zero. The callback
    // then removes itself, and the next click is sent.
    for (int i = 0; i < 12; ++i) EngineFrame(0.1f);
    EXPECT_LT(hud->GetCoolDown(), 0.0f);
    EXPECT_FALSE(Vision::Callbacks().OnUpdateSceneBegin.IsRegistered(hud)) << "deregistered once run down";
    Fire(movie, "onClickInfiniteMazeClearBtn");
    EXPECT_EQ(Frames().size(), 2u);
}

TEST_F(TowerWindows, TheLastStagesClearShowsItsTextsAndTheNextRequestFinishesTheChapter) {
    LoadEntrance();
    LoadHud();
    entrance->SetOpenUI(true, true);
    hud->SetOpenUI(true, true);
    TowerResultRecord record;
    // 754 tenths are 75.4 seconds, shown below as "01m 15s 4".
    record.clearTenths = 754;
    hud->SetResultRecord(record);
    // Four rounds lead from stage 1 to stage 5. The 12 frames in each round let the cool-down run
    // out, or the next RequestNextStage would be ignored.
    for (int stage = 1; stage < 5; ++stage) {
        hud->ShowStageResult(true);
        hud->RequestNextStage();
        for (int i = 0; i < 12; ++i) EngineFrame(0.1f);
    }
    ASSERT_EQ(hud->GetCurrentStage(), 5);
    UiMovie::ClearJournal();
    hud->ShowStageResult(true);
    const auto texts = Calls("SetInfiniteMazeClearText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("L\"Tower done\", L\"Well fought\", L\"\", L\"01m 15s 4\")"), std::string::npos)
        << texts[0];
    // "X 2" is the reward count of the chapter row, and ".png" is added to the item script's icon
    // name.
    EXPECT_NE(Calls("SetInfiniteMazeClearRewordList").at(0).find("L\"Tower Chest\", L\"X 2\", \"Icon/Chest.png\""),
              std::string::npos);
    EXPECT_FALSE(hud->IsFinished());
    // Showing the clear panel of stage 5 does not finish the chapter; the request that follows it
    // does.
    hud->RequestNextStage();
    EXPECT_TRUE(hud->IsFinished());
}

// The server's clear time in tenths overflowed the milliseconds once past
// 21474836 tenths; such a time shows as the longest the text takes.
TEST_F(TowerWindows, AClearTimePastTheTextsRangeShowsItsLimit) {
    LoadEntrance();
    LoadHud();
    entrance->SetOpenUI(true, true);
    hud->SetOpenUI(true, true);
    TowerResultRecord record;
    // A tenth is 100 ms: 21474836 tenths give 2147483600, which still fits an int, and one more
    // would not. This value lies far beyond that.
    record.clearTenths = std::numeric_limits<std::uint32_t>::max();
    hud->SetResultRecord(record);
    UiMovie::ClearJournal();
    hud->ShowStageResult(true);
    const auto texts = Calls("SetInfiniteMazeClearText");
    ASSERT_EQ(texts.size(), 1u);
    // The expected text comes from the same formatter with the largest int, so the test does not
    // depend on how that time is written out.
    const std::wstring limit =
        FormatDurationHMSById(std::numeric_limits<int>::max(), 771, 770, 769, false, true);
    EXPECT_NE(texts[0].find(UIManager::WideToString(limit.c_str())), std::string::npos) << texts[0];
}

TEST_F(TowerWindows, TheMonsterListAndTheChapterListFollowTheirRows) {
    LoadEntrance();
    LoadHud();
    entrance->SetOpenUI(true, true);
    // Stage buttons count from 1. The click draws the stage's monster list, one call per filled
    // entry.
    Fire(movie, "onClickInfiniteSelectMazeStageBtn", {1});
    EXPECT_EQ(Calls("SetInfiniteMazeMonsterList"),
              (std::vector<std::string>{"tower.SetInfiniteMazeMonsterList(L\"Goblin\", L\"X ?\", \"Mon_Goblin.png\")",
                                        "tower.SetInfiniteMazeMonsterList(L\"Goblin\", L\"X 4\", \"Mon_Goblin.png\")"}));
    // The chapter list stops at the first chapter whose share point is not held.
    CSharePointManager::GetInstance().UpsertDistrict({11, 0, 0});
    CSharePointManager::GetInstance().UpsertDistrict({13, 0, 0});
    UiMovie::ClearJournal();
    // The second argument is the in-game mode; false opens the HUD as the selection panel.
    hud->SetOpenUI(true, false);
    EXPECT_EQ(Calls("SetInfiniteMazeList"),
              std::vector<std::string>{"tower.SetInfiniteMazeList(L\"Chapter One\", 1, false)"});
}

// A stage is titled by its maze's list text; the maze's name is another text.
TEST_F(TowerWindows, TheStagesAreTitledByTheirMazesListTextNotTheirNames) {
    // The old texts are kept and five are added. "Stage A" remains as the mazes' name, so a title
    // taken from the name would show up as that.
    std::vector<TB_UI_STRING> texts(CTableManager::GetTable<TB_UI_STRING>().begin(),
                                    CTableManager::GetTable<TB_UI_STRING>().end());
    const wchar_t* floors[] = {L"Floor 1", L"Floor 2", L"Floor 3", L"Floor 4", L"Floor 5"};
    for (int i = 0; i < 5; ++i) texts.push_back(uitest::TextRow(static_cast<std::uint16_t>(7101 + i), floors[i]));
    qmtest::LoadTableRows<TB_UI_STRING>(texts);
    std::vector<TB_MAZE_INFO> mazes(CTableManager::GetTable<TB_MAZE_INFO>().begin(),
                                    CTableManager::GetTable<TB_MAZE_INFO>().end());
    // Gives the maze of each stage its own text by position: index 0 gets 7101, "Floor 1", and
    // index 4 gets 7105, "Floor 5".
    for (TB_MAZE_INFO& maze : mazes)
        for (int i = 0; i < 5; ++i)
            if (maze.key == kStageMazes[i]) maze.detailTextId = static_cast<std::uint16_t>(7101 + i);
    qmtest::LoadTableRows<TB_MAZE_INFO>(mazes);
    LoadEntrance();
    LoadHud();
    entrance->SetOpenUI(true, true);
    UiMovie::ClearJournal();
    hud->SetOpenUI(true, true);
    EXPECT_EQ(Calls("SetInfiniteMazeStage"),
              std::vector<std::string>{"tower.SetInfiniteMazeStage(L\"Floor 1\", L\"Floor 2\", L\"Floor 3\", "
                                       "L\"Floor 4\", L\"Floor 5\")"});
    EXPECT_EQ(Calls("SetInfiniteSelectMazeChapter"),
              std::vector<std::string>{"tower.SetInfiniteSelectMazeChapter(L\"Chapter Two\", L\"Floor 1\")"});
    UiMovie::ClearJournal();
    // Choosing stage 3 changes the floor in the heading and leaves the chapter as it was.
    Fire(movie, "onClickInfiniteSelectMazeStageBtn", {3});
    EXPECT_EQ(Calls("SetInfiniteSelectMazeChapter"),
              std::vector<std::string>{"tower.SetInfiniteSelectMazeChapter(L\"Chapter Two\", L\"Floor 3\")"});
}

TEST_F(TowerWindows, ADestroyedHudLeavesNoFrameCallbackBehind) {
    // A HUD of the test's own, apart from the panel's, so that the test can destroy it.
    auto spare = std::make_unique<InfiniteTowerDialog_cl>();
    // Sending a request starts the cool-down, and with it the registration for engine frames.
    spare->RequestNextStage();
    InfiniteTowerDialog_cl* raw = spare.get();
    ASSERT_TRUE(Vision::Callbacks().OnUpdateSceneBegin.IsRegistered(raw));
    spare.reset();
    // raw serves only as the key of the lookup here; the object behind it is gone.
    EXPECT_FALSE(Vision::Callbacks().OnUpdateSceneBegin.IsRegistered(raw));
    // A callback left behind would be called now, on the destroyed HUD.
    EngineFrame(0.1f);
}

TEST_F(TowerWindows, TheSelectionPanelClosesByEscapeOrItsButtonsAndGivesTheInputBack) {
    LoadHud();
    hud->SetOpenUI(true, false);
    ASSERT_TRUE(hud->IsOpenUI());
    EXPECT_EQ(hud->GetPadState(), kTowerPadSelect);
    // The open selection panel locks the player's input; closing it has to release the lock, which
    // is checked below.
    EXPECT_TRUE(me().IsInputLocked());
    Fire(movie, "onClickInfiniteSelectMazeBtn", {0});
    EXPECT_TRUE(hud->IsOpenUI()) << "button 0 closes in in-game mode only";
    EXPECT_FALSE(hud->HandleEnter()) << "Enter is not taken outside in-game mode";
    EXPECT_TRUE(hud->HandleEscape());
    EXPECT_FALSE(hud->IsOpenUI());
    EXPECT_EQ(hud->GetPadState(), kTowerPadNone);
    EXPECT_FALSE(me().IsInputLocked());
    EXPECT_EQ(Calls("InfiniteMazeVisible"),
              (std::vector<std::string>{"tower.InfiniteMazeVisible(true)", "tower.InfiniteMazeVisible(false)"}));
    // Opened a second time to show that button 1 closes the panel as Escape does.
    hud->SetOpenUI(true, false);
    Fire(movie, "onClickInfiniteSelectMazeBtn", {1});
    EXPECT_FALSE(hud->IsOpenUI());
}

// ---- Back in town ---------------------------------------------------------------------

// Back in a town after a tower floor, the activation tells the chapter the
// HUD holds: box 46300 once the chapter is finished, 46302 before; nothing
// in a maze, after another kind of maze or without a chapter.
TEST_F(TowerWindows, BackInTownTheVisitsChapterIsToldFinishedOrLeft) {
    qmtest::LoadTableRows<TB_UI_STRING>(
        {uitest::TextRow(3, L"Title"), uitest::TextRow(10, L"Ok"), uitest::TextRow(6001, L"Chapter One"),
         uitest::TextRow(6002, L"Chapter Two"), uitest::TextRow(7001, L"Stage A"),
         uitest::TextRow(46300, L"{0} conquered"), uitest::TextRow(46302, L"{0} left behind")});
    std::vector<TB_UI_POPUP> popups;
    for (int id : {46300, 46302}) {
        TB_UI_POPUP row{};
        row.key = static_cast<std::uint16_t>(id);
        // The body text has the same number as the box, so the text in the opened box shows which
        // of the two was chosen.
        row.titleTextId = 3, row.bodyTextId = static_cast<std::uint16_t>(id), row.buttonTextId[0] = 10;
        row.buttonCount = 1;
        popups.push_back(row);
    }
    qmtest::LoadTableRows<TB_UI_POPUP>(popups);
    // Its kind stays 0, which makes it the maze of another kind for the check below.
    TB_MAZE_INFO plainMaze{};
    plainMaze.key = 20300;
    std::vector<TB_MAZE_INFO> mazes = {plainMaze};
    for (std::uint16_t key : kStageMazes) {
        TB_MAZE_INFO maze{};
        maze.key = key;
        maze.mazeKind = 7;
        maze.nameTextId = 7001;
        mazes.push_back(maze);
    }
    qmtest::LoadTableRows<TB_MAZE_INFO>(mazes);
    WorldResourceHandler world;
    // The global points to a local object for the length of the test and is cleared at the end,
    // before that object goes out of scope.
    g_pWorldResourceHandler = &world;
    GameWorldManager& worlds = GameWorldManager::GetInstance();
    // Runs the return with a given world type (0 for the town, 1 for a maze) and last maze, and
    // returns the journal's box openings. The boxes and the journal are cleared first, so a box
    // from an earlier call is not counted again.
    const auto shown = [&](int worldType, std::uint32_t lastMaze) {
        for (int id : {46300, 46302}) box->RemoveIfOpen(id);
        box->ResetState();
        UiMovie::ClearJournal();
        world.SetWorldType(worldType);
        worlds.SetCurrentMazeId(lastMaze);
        play->ShowInfiniteTowerResult();
        std::vector<std::string> opened;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (line.find(".OpenMessageBox(") != std::string::npos) opened.push_back(line);
        return opened;
    };
    // The HUD has not been opened yet, so it holds no chapter to tell.
    EXPECT_TRUE(shown(0, kStageMazes[0]).empty()) << "no chapter yet";

    LoadEntrance();
    LoadHud();
    entrance->SetOpenUI(true, true);
    hud->SetOpenUI(true, true);
    // The state of SetUp has one chapter cleared, so the visit is to chapter 2.
    ASSERT_EQ(hud->GetChapterName(), L"Chapter Two");
    std::vector<std::string> opened = shown(0, kStageMazes[2]);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(box->IsMessageBoxOpen(46302));
    EXPECT_NE(opened[0].find("Chapter Two left behind"), std::string::npos) << opened[0];
    EXPECT_TRUE(shown(1, kStageMazes[2]).empty()) << "inside a maze";
    EXPECT_TRUE(shown(0, plainMaze.key).empty()) << "after a maze of another kind";
    EXPECT_TRUE(shown(0, 0).empty()) << "no maze entered";

    // The first four rounds move on to stage 5, and the fifth request finishes the chapter. The
    // frames in between let each cool-down run out.
    for (int stage = 1; stage <= 5; ++stage) {
        hud->ShowStageResult(true);
        hud->RequestNextStage();
        for (int i = 0; i < 12; ++i) EngineFrame(0.1f);
    }
    ASSERT_TRUE(hud->IsFinished());
    opened = shown(0, kStageMazes[4]);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(box->IsMessageBoxOpen(46300));
    EXPECT_NE(opened[0].find("Chapter Two conquered"), std::string::npos) << opened[0];
    // TearDown closes only the boxes set up by the fixture, so these two are closed here.
    for (int id : {46300, 46302}) box->RemoveIfOpen(id);
    worlds.SetCurrentMazeId(0);
    g_pWorldResourceHandler = nullptr;
}

}  // namespace
}  // namespace infinite_tower_windows_test
