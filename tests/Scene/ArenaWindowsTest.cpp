// The battle arena's windows as the player meets them: the arena window's
// tabs, lists and match button with its refusals, the auto-matching clock
// and cancel, the score board and kill alarm, the result window and the
// maze PvP windows. Movie calls are read from the journal, requests as wire
// bytes by an in-process loopback server, server answers go in as bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "LoopbackServer.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Engine/VAnimationEntity.h"
#include "Scene/GameWorldManager.h"
#include "Manager/CBattleArenaManager.h"
#include "Manager/CBattleOperationManager.h"
#include "Manager/CBattleRoomManager.h"
#include "Manager/CServerOptionManager.h"
#include "Manager/CSharePointManager.h"
#include "Network/Records/ModeBodyRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "PlayMessagesFixture.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/ParserSocket.h"
#include "UI/Dialog/Maze/BattleArenaAutoMatchingDialog_cl.h"
#include "UI/Dialog/Maze/BattleArenaDialog_cl.h"
#include "UI/Dialog/Maze/BattleArenaHud_cl.h"
#include "UI/Dialog/Maze/BattleArenaResultDialog_cl.h"
#include "UI/Dialog/Maze/PvpResultDialog.h"
#include "UI/Dialog/Maze/PvpScoreDialog.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Events/RankingListDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace arena_windows_test {
namespace {

using playmsgtest::kMe;
using Bytes = std::vector<std::uint8_t>;

// Key 2 is the lowest but of type 3, which the list leaves out, so a selection that merely took
// the first row would give 2 instead of 3. Key 8 points at the bare role.
constexpr std::uint16_t kPvpArena = 3, kHiddenArena = 2, kContentsArena = 5, kLaterPvpArena = 8;
// Role 40 has its columns filled in and role 41 keeps every column at zero apart from its key, so
// the two show both sides of each role switch.
constexpr std::uint16_t kRole = 40, kBareRole = 41, kArenaMaze = 20100;
// The key has bits above the low sixteen. The contents request carries two bytes of it, so the
// expected bytes are 02 70 and not the whole key.
constexpr std::uint32_t kOperation = 0x00017002;
constexpr std::uint32_t kZed = 501;

// Appends the low size bytes of a value, lowest byte first, to build the expected request bodies.
// Put(out, 0x7002, 2) adds 02 and then 70. Size must be at most 8, since a larger one would shift
// by 64 bits or more.
void Put(Bytes& out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A message box row whose text ids 3, 2 and 10 match the Title, Body and Ok strings loaded in
// SetUp. Both buttons share one text, so the tests tell them apart by index.
TB_UI_POPUP Popup(int id, int buttons) {
    TB_UI_POPUP row{};
    row.key = static_cast<std::uint16_t>(id);
    row.titleTextId = 3;
    row.bodyTextId = 2;
    row.buttonTextId[0] = 10;
    row.buttonTextId[1] = 10;
    row.buttonCount = static_cast<std::uint8_t>(buttons);
    row.time = 5;
    return row;
}

// Text ids follow from the key: arena 3 gets name 5003 (Duel) and description 5103 (Duel rules).
// The target is a role key for rows of kind 1 and a maze key for the row of kind 2.
TB_BATTLE_ARENA_INFO ArenaRow(std::uint16_t key, std::uint8_t kind, std::uint8_t type, std::uint32_t operation,
                              std::uint16_t target) {
    TB_BATTLE_ARENA_INFO row{};
    row.key = key;
    row.nameTextId = 5000u + key;  // name text
    row.descriptionTextId = 5100u + key;  // description text
    row.kind = kind;
    row.type = type;
    row.operationKey = operation;
    row.target = target;
    return row;
}

// SetUp makes one popup row for each id here, OpenBoxes looks at these ids and no others, and
// CloseBoxes and TearDown close them. A box that a new test expects must be added, or it has no
// row and goes unseen.
constexpr int kBoxes[] = {1491, 1492, 1495, 1498, 1532, 20030, 29100, 29105, 29108, 53204, 55053};

// Fixture for the arena windows. It fills the tables, joins the client socket to a loopback server
// and hands each window its movie clip. A test then drives a window and compares the journal
// (Calls) and the received requests (Frames) with exact values.
class ArenaWindows : public playmsgtest::PlayMessagesTest {
public:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        // The managers are singletons that outlive a test, so whatever an earlier test left in
        // them is dropped before anything is loaded.
        CBattleArenaManager::GetInstance().Release();
        CBattleRoomManager::GetInstance().Reset();
        CBattleOperationManager::GetInstance().Release();
        CSharePointManager::GetInstance().ClearEnterLimits();
        SceneManager& scenes = SceneManager::GetInstance();
        scenes.Init();
        scenes.AddScene("PlayScene", new playmsgtest::StandInPlayScene());
        world.SetWorldType(0);
        // The global points into this fixture object. TearDown sets it back to null, since the
        // pointer would dangle once the fixture is destroyed.
        g_pWorldResourceHandler = &world;

        // The {0} and {1} places are filled by the windows. Text 1530 with 1200 points, for
        // example, gives the "1200 pts" that the list test looks for.
        qmtest::LoadTableRows<TB_UI_STRING>(
            {uitest::TextRow(2, L"Body"), uitest::TextRow(3, L"Title"), uitest::TextRow(10, L"Ok"),
             uitest::TextRow(1490, L"Searching"), uitest::TextRow(1528, L"no limit"),
             uitest::TextRow(1530, L"{0} pts"), uitest::TextRow(5003, L"Duel"), uitest::TextRow(5005, L"Siege"),
             uitest::TextRow(5103, L"Duel rules"), uitest::TextRow(1489, L"Queued for {0}"),
             uitest::TextRow(60572, L"Maze matched"), uitest::TextRow(1509, L"Points {0}"),
             uitest::TextRow(1527, L"{0} and {1}"), uitest::TextRow(1511, L"Exit"),
             uitest::TextRow(1508, L"Ban {0}s")});
        std::vector<TB_UI_POPUP> popups;
        // Two buttons on each box let the tests answer with 0 to accept or with 1 to decline.
        for (int id : kBoxes) popups.push_back(Popup(id, 2));
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        qmtest::LoadTableRows<TB_BATTLE_ARENA_INFO>({ArenaRow(kHiddenArena, 1, 3, kOperation, kRole),
                                                     ArenaRow(kPvpArena, 1, 1, kOperation, kRole),
                                                     ArenaRow(kContentsArena, 2, 0, kOperation, kArenaMaze),
                                                     ArenaRow(kLaterPvpArena, 1, 2, kOperation, kBareRole)});
        TB_PVP_ROLE role{};
        role.key = kRole;
        // This value is the last byte of the PvP match request, where the match button test
        // expects a 9.
        role.matchingValue = 9;   // the matching byte
        role.showsPoints = 1;   // points shown
        role.rewardCounted = 1;  // reward count shown
        // All columns but the key stay zero, so the reward count test sees an empty text for the
        // arena that targets this role.
        TB_PVP_ROLE bare{};
        bare.key = kBareRole;
        qmtest::LoadTableRows<TB_PVP_ROLE>({role, bare});
        TB_MAZE_INFO maze{};
        maze.key = kArenaMaze;
        // Kind 21 is what the match button test relies on when it puts the player inside this very
        // maze and expects box 29108.
        maze.mazeKind = 21;
        maze.requiredPoints = 100;  // required points
        maze.entryLimit = 3;   // entry limit
        qmtest::LoadTableRows<TB_MAZE_INFO>({maze});
        TB_OPERATION_INFO operation{};
        operation.key = kOperation;
        qmtest::LoadTableRows<TB_OPERATION_INFO>({operation});
        // Level 55 is the lowest the contents entry accepts, as 54 is refused. The three 40s add
        // up to 120, above the 100 points the maze asks for. Tests lower one of the two to bring
        // on a refusal.
        me().SetLevel(55);
        me().SetFashionPoint(40, 40, 40, 0);
        SetOptions(true, true);

        // The server has to listen before the parser socket connects to it. A failed ASSERT ends
        // SetUp at once, and the test body is then not run.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        box = UIManager::GetInstance().GetMessageBox();
        ASSERT_NE(box, nullptr);
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        // Each callback hands a window the clip it will call. The clip's name is the prefix of its
        // journal lines, so "arena" here is why the tests expect "arena.InitTab(1, 2)".
        Fire(movie, "onLoadGameContainer", {root});
        Fire(movie, "onLoadBattleArena", {UiMovie::AddClip(root, "arena")});
        Fire(movie, "onLoadBattleAutomatching", {UiMovie::AddClip(root, "matching")});
        Fire(movie, "onLoadBattleArenaResult", {UiMovie::AddClip(root, "result")});
        Fire(movie, "onLoadPVPScore", {UiMovie::AddClip(root, "pvpscore")});
        Fire(movie, "onLoadPVPResult", {UiMovie::AddClip(root, "pvpresult")});
        arena = panel->GetDialogAs<BattleArenaDialog_cl>(90);
        matching = panel->GetDialogAs<BattleArenaAutoMatchingDialog_cl>(91);
        ASSERT_NE(arena, nullptr);
        ASSERT_NE(matching, nullptr);
        // Loading the windows may itself write calls and requests. Dropping them here lets a test
        // compare whole lists rather than search for its own part.
        ClearWire();
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // Boxes are closed while the panel and the managers still exist, so an open question
        // cannot reach into the next test.
        for (int id : kBoxes) box->RemoveIfOpen(id);
        box->ResetState();
        CBattleArenaManager::GetInstance().Release();
        CBattleRoomManager::GetInstance().Reset();
        CBattleOperationManager::GetInstance().Release();
        CSharePointManager::GetInstance().ClearEnterLimits();
        CServerOptionManager::GetInstance().Reset();
        // The client side is reset before the server stops, and the base fixture is taken down
        // last, in the reverse order of SetUp.
        qmtest::ResetParserSocket();
        server.Stop();
        g_pWorldResourceHandler = nullptr;
        // Loading an empty list replaces the table, so later tests do not find these rows.
        qmtest::LoadTableRows<TB_BATTLE_ARENA_INFO>({});
        qmtest::LoadTableRows<TB_PVP_ROLE>({});
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        qmtest::LoadTableRows<TB_OPERATION_INFO>({});
        qmtest::LoadTableRows<TB_RANK_INFO>({});
        SceneManager::GetInstance().DeInit();
        PlayMessagesTest::TearDown();
    }
    // Sets the two tab switches and leaves the other options at zero. The old values are cleared
    // before the new ones are loaded, which lets a test call this again in the middle.
    static void SetOptions(bool pvp, bool contents) {
        std::array<std::uint8_t, 15> values{};
        values[BattleArenaDialog_cl::kPvpTabOption] = pvp ? 1 : 0;
        values[BattleArenaDialog_cl::kContentsTabOption] = contents ? 1 : 0;
        CServerOptionManager::GetInstance().Clear();
        CServerOptionManager::GetInstance().Load(values);
    }
    // The (main, sub) pairs the client socket has noted as sent. It is returned by reference so
    // that ClearWire can empty it.
    static std::vector<std::pair<std::uint8_t, std::uint8_t>>& Sent() {
        return CPacketParser::GetInstance().GetSocket().m_SentRequests;
    }
    // Both sides are cleared together because Frames waits for as many frames as Sent has entries.
    // Clearing one alone would make it wait for frames that are gone, or return before the new
    // ones arrive.
    void ClearWire() {
        server.ClearFrames();
        Sent().clear();
    }
    // The requests the server received, as (main, sub, body bytes).
    std::vector<std::tuple<int, int, Bytes>> Frames() {
        // The server receives on its own time, so the frames are awaited up to the number sent. A
        // timeout marks the test as failed but still returns what did arrive, which is why callers
        // assert the count before they index.
        EXPECT_TRUE(server.WaitForFrames(Sent().size(), 3000));
        std::vector<std::tuple<int, int, Bytes>> out;
        for (const auto& frame : server.GetFrames())
            out.emplace_back(frame.Main(), frame.Sub(), Bytes(frame.body.begin() + 2, frame.body.end()));
        return out;
    }
    // The journal's calls of a function, "clip.Function(args)".
    static std::vector<std::string> Calls(const char* function) {
        std::vector<std::string> lines;
        // The dot in front and the bracket behind make the whole name match, so a function whose
        // name is only part of another is not picked up.
        const std::string part = std::string(".") + function + "(";
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke})) {
            const std::size_t at = line.find(part);
            if (at == std::string::npos) continue;
            // The search for the slash runs backwards from the function name, so a slash in the
            // arguments, as in "2 / 5", does not cut the line. Without any slash rfind gives npos,
            // npos + 1 wraps to 0, and the line is kept whole.
            const std::size_t slash = line.rfind('/', at);
            lines.push_back(line.substr(slash + 1));
        }
        return lines;
    }
    void Open() {
        // Toggle would close a window that is already open, so it is called just for a closed one.
        if (!arena->IsOpen()) panel->Toggle(90, nullptr);
    }
    // The boxes open now, among those the arena shows.
    std::vector<int> OpenBoxes() const {
        // The ids come out in the order of kBoxes. Comparing with a one-element list therefore
        // proves both that the box is open and that no other listed box is.
        std::vector<int> out;
        for (int id : kBoxes)
            if (box->IsMessageBoxOpen(id)) out.push_back(id);
        return out;
    }
    void CloseBoxes() {
        for (int id : kBoxes) box->RemoveIfOpen(id);
    }

    qmloop::LoopbackServer server;
    WorldResourceHandler world;
    // The pointers below are fetched anew in SetUp and never deleted here; the fixture only
    // borrows them.
    MessageBoxDialog_cl* box = nullptr;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Scaleform::GFx::Value root;
    BattleArenaDialog_cl* arena = nullptr;
    BattleArenaAutoMatchingDialog_cl* matching = nullptr;
};

// ---- The arena window ---------------------------------------------------------------

TEST_F(ArenaWindows, TheTabsFollowTheServerOptionsAndOnlyThePvpTabAsksForTheCount) {
    // One pair of server options with the exact tab call, the number of count requests (51, 58)
    // and the number of list calls expected on opening.
    struct Case {
        bool pvp, contents;
        const char* tabs;
        int countRequests;
        int lists;
    };
    // Tabs are packed to the left: with PvP off, the contents tab 2 moves into the first place and
    // undefined fills the second. With both off no list is sent at all.
    const Case cases[] = {
        {true, true, "arena.InitTab(1, 2)", 1, 2},
        {false, true, "arena.InitTab(2, undefined)", 0, 1},
        {false, false, "arena.InitTab(undefined, undefined)", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tabs);
        // The tabs are sent on opening, so the window left open by the case before is closed
        // first.
        if (arena->IsOpen()) panel->Toggle(90, nullptr);
        SetOptions(c.pvp, c.contents);
        // Selection 0 means none, which puts each case back where the first one started and makes
        // the opening choose for itself.
        arena->SetSelectedArenaId(0);
        ClearWire();
        UiMovie::ClearJournal();
        Open();
        EXPECT_EQ(Calls("InitTab"), std::vector<std::string>{c.tabs});
        EXPECT_EQ(Calls("SetBattleArenaList").size(), static_cast<std::size_t>(c.lists));
        int counts = 0;
        // This counts from the client's own record, so there is no wait for the server. Other
        // requests sent on opening do not disturb the count.
        for (const auto& s : Sent()) counts += s == std::make_pair<std::uint8_t, std::uint8_t>(51, 58) ? 1 : 0;
        EXPECT_EQ(counts, c.countRequests);
    }
}

TEST_F(ArenaWindows, OpeningWithoutASelectionSelectsTheFirstShownPvpEntryAndAsksItsCount) {
    // The points appear in the PvP row as its record text, "1200 pts".
    CBattleArenaManager::GetInstance().m_dwMyPvpPoint = 1200;
    Open();
    EXPECT_EQ(arena->GetSelectedArenaId(), kPvpArena) << "row 2 is of type 3";
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    Bytes key;
    // The count request carries the arena key in four bytes, 03 00 00 00, while the match requests
    // further down use two.
    Put(key, kPvpArena, 4);
    EXPECT_EQ(frames[0], std::make_tuple(51, 58, key));
    const auto lists = Calls("SetBattleArenaList");
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_NE(lists[0].find("{nType: 1, sTitle: L\"Duel\", sRecord: L\"1200 pts\", id: 3}"), std::string::npos)
        << lists[0];
    EXPECT_NE(lists[0].find("id: 8}"), std::string::npos);
    EXPECT_EQ(lists[0].find("id: 2}"), std::string::npos) << "type 3 is left out";
    // No enter limit is stored for the maze, so the remaining entries show 0 while the maximum 3
    // comes from the maze table. The 100 is the maze's required points and the name is text 5005.
    EXPECT_NE(lists[1].find("{nType: 2, sContentsName: L\"Siege\", nFP: 100, nRemainEnter: 0, nMaxEnter: 3, "
                            "bHottime: false, id: 5, sEnterCondition: L\"\"}"),
              std::string::npos)
        << lists[1];
}

// Walks through the refusals one at a time, then through the accepted path. A case expects exactly
// one box and no request, so a refusal that also sent something would fail.
TEST_F(ArenaWindows, TheMatchButtonRefusesInOrderAndSendsTheAcceptedRequests) {
    CMyPlayer& player = me();
    struct Case {
        const char* name;
        std::uint16_t key;
        std::function<void()> arrange;
        int box;
    };
    const Case cases[] = {
        {"AMazeWorldForPvp", kPvpArena, [this] { world.SetWorldType(1); }, 1498},
        {"NoWorldForPvp", kPvpArena, [this] { world.SetWorldType(2); }, 1498},
        {"EntryLimitEvenBelowTheLevel", kContentsArena,
         [&player] {
             // Two refusals apply at once. Level 54 alone would give box 53204, so box 55053
             // proves that the entry limit is checked before the level.
             player.SetLevel(54);
             CSharePointManager::GetInstance().UpsertEnterLimit({kArenaMaze, 3, 0});
         },
         55053},
        {"LevelBelow55", kContentsArena, [&player] { player.SetLevel(54); }, 53204},
        {"PointsBelowTheMaze", kContentsArena, [&player] { player.SetFashionPoint(10, 10, 10, 0); }, 20030},
        {"InAMazeOfKind21", kContentsArena,
         [this] {
             // World type 1 is not enough for this refusal: the current world must also be the
             // maze row whose kind is 21.
             world.SetWorldType(1);
             world.SetCurrentWorldId(kArenaMaze);
         },
         29108},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything is put back to values that pass, so the one condition a case arranges is the
        // only reason for its refusal.
        world.SetWorldType(0);
        player.SetLevel(55);
        player.SetFashionPoint(40, 40, 40, 0);
        CSharePointManager::GetInstance().ClearEnterLimits();
        c.arrange();
        ClearWire();
        arena->onClickBattleMatch(c.key);
        EXPECT_EQ(OpenBoxes(), std::vector<int>{c.box});
        // Accepting a refusal box must have nothing behind it, hence the check for an empty record
        // straight after the answer.
        ASSERT_TRUE(uitest::AnswerBox(c.box, 0));
        EXPECT_TRUE(Sent().empty());
        CloseBoxes();
    }
    // Level 55 with the points passes to the confirmation of the contents.
    world.SetWorldType(0);
    player.SetLevel(55);
    player.SetFashionPoint(40, 40, 40, 0);
    CSharePointManager::GetInstance().ClearEnterLimits();
    ClearWire();
    arena->onClickBattleMatch(kContentsArena);
    EXPECT_EQ(OpenBoxes(), std::vector<int>{29100});
    // The arena key is already stored when the confirmation opens, before the player has answered
    // it.
    EXPECT_EQ(CBattleArenaManager::GetInstance().m_nSelectedArenaId, kContentsArena);
    ASSERT_TRUE(uitest::AnswerBox(29100, 0));
    // A PvP entry: the confirmation, then the request.
    arena->onClickBattleMatch(kPvpArena);
    EXPECT_EQ(OpenBoxes(), std::vector<int>{1491});
    ASSERT_TRUE(uitest::AnswerBox(1491, 0));
    const auto frames = Frames();
    // The frames arrive in the order of the two answers, the contents entry first and the PvP
    // entry second.
    ASSERT_EQ(frames.size(), 2u);
    Bytes contents, pvp;
    // The contents body is the arena key and the low half of the operation key: 05 00 02 70.
    Put(contents, kContentsArena, 2), Put(contents, kOperation & 0xFFFF, 2);
    // The PvP body is the arena key, the role key and the role's matching byte: 03 00 28 00 09.
    Put(pvp, kPvpArena, 2), Put(pvp, kRole, 2), Put(pvp, 9, 1);
    EXPECT_EQ(frames[0], std::make_tuple(51, 1, contents));
    EXPECT_EQ(frames[1], std::make_tuple(51, 49, pvp));
}

TEST_F(ArenaWindows, ASocialItemInUseAsksFirstAndAMissingRoleRefusesAfterTheConfirmation) {
    // The non-zero second value is what makes the item question 1532 come first. Setting it back
    // to 0 further down brings the confirmation 1491 at once.
    me().SetSocialItemState(0, 77, 0, 0);
    arena->onClickBattleMatch(kPvpArena);
    EXPECT_EQ(OpenBoxes(), std::vector<int>{1532});
    ASSERT_TRUE(uitest::AnswerBox(1532, 1));
    // A reserved box opens in the message box's Update. Stepping it here proves that declining
    // left nothing waiting, and does not merely show that nothing is open yet.
    box->Update(0.0f);
    EXPECT_TRUE(OpenBoxes().empty()) << "another answer reserves nothing";
    arena->onClickBattleMatch(kPvpArena);
    ASSERT_TRUE(uitest::AnswerBox(1532, 0));
    EXPECT_FALSE(box->IsMessageBoxOpen(1491)) << "reserved for after this box";
    box->Update(0.0f);
    EXPECT_TRUE(box->IsMessageBoxOpen(1491));
    CloseBoxes();
    // A role the table lacks: box 1495 after the confirmation, nothing sent.
    me().SetSocialItemState(0, 0, 0, 0);
    // The role is looked up after the confirmation is accepted, so box 1491 still opens with the
    // table empty and the refusal follows the answer.
    qmtest::LoadTableRows<TB_PVP_ROLE>({});
    ClearWire();
    arena->onClickBattleMatch(kPvpArena);
    ASSERT_TRUE(uitest::AnswerBox(1491, 0));
    EXPECT_EQ(OpenBoxes(), std::vector<int>{1495});
    EXPECT_TRUE(Sent().empty());
}

// The selected arena leads to its target role, and that role decides whether a count is shown at
// all. Arena 3 uses the filled role 40, arena 8 the bare role 41.
TEST_F(ArenaWindows, TheRewardCountUsesTheRoleOfTheEntrysTarget) {
    Open();
    struct Case {
        const char* name;
        int selected;
        std::uint8_t maximum, count;
        std::string shown;
    };
    // The text puts the count before the maximum, so maximum 5 and count 2 give "2 / 5". A maximum
    // of 0 stands for no limit and takes text 1528 in place of the number.
    const Case cases[] = {
        {"CountOfMaximum", kPvpArena, 5, 2, "L\"2 / 5\""},
        {"NoMaximum", kPvpArena, 0, 2, "L\"2 / no limit\""},
        {"SwitchColumnZero", kLaterPvpArena, 5, 2, "L\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arena->SetSelectedArenaId(c.selected);
        UiMovie::ClearJournal();
        XPacket answer(51, 58);
        answer.Write<std::uint32_t>(0);
        // On the wire the maximum comes before the count, the reverse of the order in the shown
        // text.
        answer.Write<std::uint8_t>(c.maximum);
        answer.Write<std::uint8_t>(c.count);
        Deliver(answer);
        const auto calls = Calls("SetSelectedBattleRoomDesc");
        ASSERT_EQ(calls.size(), 1u);
        // The comma in front and the bracket behind pin the text down as the last argument. The
        // empty text of the third case could otherwise match anywhere.
        EXPECT_NE(calls[0].find(", " + c.shown + ")"), std::string::npos) << calls[0];
    }
    // A text 1528 longer than 31 characters is kept whole.
    const std::wstring longText(40, L'x');
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1528, longText)});
    EXPECT_EQ(BattleArenaDialog_cl::BuildRewardCountText(kPvpArena, 0, 2), L"2 / " + longText);
}

TEST_F(ArenaWindows, TheRankingButtonOpensTheLowestArenaRankingOnce) {
    TB_RANK_INFO other{}, high{}, low{};
    // Key 2 is the lowest of all but has total type 3. Of the two rows with type 4, key 6 must win
    // over key 9.
    other.key = 2, other.totalType = 3;
    high.key = 9, high.totalType = 4;
    low.key = 6, low.totalType = 4;
    qmtest::LoadTableRows<TB_RANK_INFO>({other, low, high});
    Fire(movie, "onLoadRanking", {UiMovie::AddClip(root, "ranking")});
    auto* ranking = dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(73));
    ASSERT_NE(ranking, nullptr);
    ASSERT_TRUE(ranking->IsLoaded());
    // The click passes the arena key of the row, and the window selects that arena before it opens
    // the ranking.
    Fire(movie, "onClickBattleRanking", {static_cast<int>(kContentsArena)});
    EXPECT_EQ(arena->GetSelectedArenaId(), kContentsArena);
    EXPECT_TRUE(ranking->IsOpen());
    auto* list = panel->GetDialogAs<RankingListDialog_cl>(73);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCurrentType(), 6) << "the lowest key of total type 4";
    // Already open: nothing more.
    Fire(movie, "onClickBattleRanking", {static_cast<int>(kPvpArena)});
    EXPECT_TRUE(ranking->IsOpen());
}

// ---- The auto-matching window -------------------------------------------------------------

TEST_F(ArenaWindows, TheMatchingClockKeepsWhatLiesAboveASecond) {
    // 125 seconds are 2 minutes and 5 seconds. Minutes are not folded into hours, so 6000 seconds
    // read 100:00 and the field grows to three digits.
    EXPECT_EQ(BattleArenaAutoMatchingDialog_cl::FormatElapsed(125), L"02:05");
    EXPECT_EQ(BattleArenaAutoMatchingDialog_cl::FormatElapsed(6000), L"100:00");
    // State 1 is one in which the clock runs; states 3 and 4 below hold it still.
    matching->StoreMatchingState(1);
    panel->Toggle(91, nullptr);
    UiMovie::ClearJournal();
    // One update takes a single second out of the 2.5 and keeps 1.5. The next update brings no
    // time of its own, yet it takes a second out of that rest.
    matching->Update(2.5f);
    EXPECT_EQ(matching->GetElapsedSeconds(), 1) << "one second per update at most";
    EXPECT_FLOAT_EQ(matching->GetAccumulator(), 1.5f);
    matching->Update(0.0f);
    EXPECT_EQ(matching->GetElapsedSeconds(), 2);
    matching->ClearMatching();
    // 300 frames of a thirtieth of a second make ten seconds, counted from zero again after
    // ClearMatching. The last text sent must read 00:10.
    for (int i = 0; i < 300; ++i) matching->Update(1.0f / 30.0f);
    EXPECT_EQ(Calls("SetMatchingTime").back(), "matching.SetMatchingTime(L\"00:10\")");
    // Five seconds pass in one update in each of these states, and the elapsed count must stay as
    // it was.
    for (int state : {3, 4}) {
        matching->SetMatchingState(state);
        const int before = matching->GetElapsedSeconds();
        matching->Update(5.0f);
        EXPECT_EQ(matching->GetElapsedSeconds(), before) << state;
    }
}

TEST_F(ArenaWindows, AStateSetWhileClosedShowsAtTheNextOpenAndACancelAnsweredOneSendsNothing) {
    CBattleArenaManager::GetInstance().SetMatchingKind(CBattleArenaManager::kTypeMaze);
    // With the window closed the state is just stored. No movie call goes out until the toggle
    // below opens the window and sends both the searching text and state 3.
    matching->SetMatchingState(3);
    EXPECT_TRUE(Calls("SetMatchingState").empty());
    panel->Toggle(91, nullptr);
    EXPECT_EQ(Calls("SetText"), std::vector<std::string>{"matching.SetText(L\"Searching\")"});
    EXPECT_EQ(Calls("SetMatchingState"), std::vector<std::string>{"matching.SetMatchingState(3, L\"Maze matched\", 2)"});
    Fire(movie, "onClickMatchingCancel");
    // Answer 1 declines the cancel question, so the matching goes on and no request leaves.
    ASSERT_TRUE(uitest::AnswerBox(1492, 1));
    EXPECT_TRUE(Sent().empty());
    // The matching kind picks the cancel request: kind 1 sends (51, 50) and kind 2 sends (51, 3),
    // both with an empty body.
    for (int kind : {1, 2}) {
        CBattleArenaManager::GetInstance().SetMatchingKind(kind);
        Fire(movie, "onClickMatchingCancel");
        ASSERT_TRUE(uitest::AnswerBox(1492, 0));
    }
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], std::make_tuple(51, 50, Bytes{}));
    EXPECT_EQ(frames[1], std::make_tuple(51, 3, Bytes{}));
}

// ---- The score board and the kill alarm ---------------------------------------------------

TEST_F(ArenaWindows, TheBoardsTabFlipsTheStoredFlagAndIsTakenEvenWithoutItsMovie) {
    auto* board = panel->GetDialogAs<BattleArenaScoreBoard_cl>(129);
    ASSERT_NE(board, nullptr);
    // The key counts as handled even before the clip is there, but the flag must not flip, or the
    // board would load already extended.
    EXPECT_TRUE(board->HandleTabKey()) << "no movie value yet";
    EXPECT_FALSE(board->IsExtended());
    Fire(movie, "onLoadBattleArenaScoreboard", {UiMovie::AddClip(root, "board")});
    // The third and fourth arguments reach the movie joined into one number; the others are passed
    // on unchanged.
    board->UpdateScore(1, 0, 3, 2, L"Zed", 40, true);
    EXPECT_EQ(Calls("SetBattleScore"), std::vector<std::string>{"board.SetBattleScore(1, 0, 63, L\"Zed\", 40, true)"});
    board->ToggleExtend();
    ASSERT_TRUE(board->IsExtended());
    // SetExtend shows a mode without storing it. Only the toggle and the tab key change the flag,
    // so it is still true here.
    board->SetExtend(false, 4);
    EXPECT_TRUE(board->IsExtended()) << "a shown mode leaves the flag";
    // The number of score entries is the second argument of SetExtendMode. The flag was true, so
    // the tab key turns it to false and sends (false, 3).
    CBattleOperationManager::GetInstance().m_ScoreEntries.resize(3);
    UiMovie::ClearJournal();
    EXPECT_TRUE(board->HandleTabKey());
    EXPECT_EQ(Calls("SetExtendMode"), std::vector<std::string>{"board.SetExtendMode(false, 3)"});
    // Slot 18 moves the movie only.
    const unsigned flags = board->GetFlags();
    board->SetVisible(false);
    EXPECT_EQ(Calls("SetVisible"), std::vector<std::string>{"board.SetVisible(false)"});
    EXPECT_EQ(board->GetFlags(), flags);
    // A loaded board is not loaded again.
    board->Preload();
    EXPECT_EQ(board->GetFlags() & UI_FLAG_TOGGLE_RESERVED, 0u);
}

TEST_F(ArenaWindows, KillNoticesBeforeTheAlarmLoadsStartOneLoadAndShowInOrderAfterIt) {
    auto* alarm = panel->GetDialogAs<BattleArenaKillAlarm_cl>(130);
    ASSERT_NE(alarm, nullptr);
    // The first notice finds no movie, asks for the load and marks it as reserved. The second
    // joins the queue without asking again.
    alarm->AddKillAlarm(L"**e***", 2, L"Hero", 3);
    alarm->AddKillAlarm(L"Hero", 3, L"**e***", 2);
    EXPECT_NE(alarm->GetFlags() & UI_FLAG_TOGGLE_RESERVED, 0u);
    EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "UILoad").size(), 1u) << "one load asked";
    EXPECT_TRUE(Calls("AddKillAlarm").empty());
    // With the two above, eleven notices have come in while the queue holds eight. The oldest
    // three go, both Hero notices and X0, which leaves X1 to X8.
    for (int i = 0; i < 9; ++i) alarm->AddKillAlarm(L"X" + std::to_wstring(i), 1, L"Y", 1);
    EXPECT_EQ(alarm->GetPendingCount(), BattleArenaKillAlarm_cl::kPendingNotices);
    Fire(movie, "onLoadBattleArenaKillAlarm", {UiMovie::AddClip(root, "alarm")});
    // The load callback alone does not show the waiting notices; this update plays them out in the
    // order they came.
    alarm->Update(0.0f);
    const auto shown = Calls("AddKillAlarm");
    ASSERT_EQ(shown.size(), 8u) << "the oldest went beyond eight";
    EXPECT_EQ(shown.front(), "alarm.AddKillAlarm(L\"X1\", 1, L\"Y\", 1)");
    EXPECT_EQ(shown.back(), "alarm.AddKillAlarm(L\"X8\", 1, L\"Y\", 1)");
    // Once the movie is there a notice goes straight to it, with no update in between.
    alarm->AddKillAlarm(L"Zed", 4, L"Hero", 3);
    EXPECT_EQ(Calls("AddKillAlarm").back(), "alarm.AddKillAlarm(L\"Zed\", 4, L\"Hero\", 3)");
}

// ---- The result window -------------------------------------------------------------------

TEST_F(ArenaWindows, TheResultMasksOtherNamesKeepsLeaversAndLeavesTheMapOnClose) {
    auto* result = panel->GetDialogAs<BattleArenaResultDialog_cl>(92);
    ASSERT_NE(result, nullptr);
    CBattleOperationManager& operation = CBattleOperationManager::GetInstance();
    STBattleOperationRank mine, other;
    mine.id = kMe, mine.rank = 2, mine.name = L"Hero", mine.points = 30, mine.rewardItem = 5;
    mine.level = 55, mine.characterClass = 3;
    other.id = kZed, other.rank = 1, other.name = L"ABCDE", other.points = 50, other.rewardItem = 8;
    other.left = 1, other.level = 60, other.characterClass = 4;
    // The other player's entry stands first on purpose. Rank 2 can then come only from the entry
    // whose id is the local player's, not from the first in the list.
    operation.m_ResultEntries = {other, mine};
    operation.m_nResult = 1;
    panel->Toggle(92, nullptr);
    EXPECT_EQ(Calls("SetMyRank"), std::vector<std::string>{"result.SetMyRank(2)"});
    EXPECT_EQ(Calls("SetHottime"), std::vector<std::string>{"result.SetHottime(true)"});
    const auto rows = Calls("SetRankInfo");
    ASSERT_EQ(rows.size(), 1u);
    // Another player's name is masked while the local player's stays readable. A player who left
    // keeps the row, marked by bLeave.
    EXPECT_NE(rows[0].find("{nRank: 1, nCharacter: 4, nLevel: 60, sNick: L\"**B********\", nPoint: 50, nReward: 8, "
                           "bLeave: true}"),
              std::string::npos)
        << rows[0];
    EXPECT_NE(rows[0].find("sNick: L\"Hero\""), std::string::npos);
    // Esc stops at the open result window.
    EXPECT_TRUE(panel->CloseTopPopup());
    EXPECT_TRUE(result->IsOpen());
    // Closing through the panel's toggle leaves the arena map.
    ClearWire();
    panel->Toggle(92, nullptr);
    EXPECT_FALSE(result->IsOpen());
    EXPECT_TRUE(box->IsMessageBoxOpen(29105));
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    Bytes leave;
    // The leave body is three eight-byte zeros and one last byte, 25 bytes in all. That byte is 0
    // here and 1 when the player leaves through the PvP exit button.
    Put(leave, 0, 8), Put(leave, 0, 8), Put(leave, 0, 8), Put(leave, 0, 1);
    EXPECT_EQ(frames[0], std::make_tuple(17, 35, leave));
    // An empty list: rank 0 and an empty array.
    operation.m_ResultEntries.clear();
    UiMovie::ClearJournal();
    panel->Toggle(92, nullptr);
    EXPECT_EQ(Calls("SetMyRank"), std::vector<std::string>{"result.SetMyRank(0)"});
    ASSERT_EQ(Calls("SetRankInfo").size(), 1u);
    EXPECT_NE(Calls("SetRankInfo")[0].find("[]"), std::string::npos) << Calls("SetRankInfo")[0];
}

// ---- The maze PvP windows ------------------------------------------------------------------

class PvpWindows : public ArenaWindows {
public:
    // The base fixture comes first because the match message needs its tables, socket and panel.
    // Delivering (51, 51) then makes the room active, which all tests of this fixture start from.
    void SetUp() override {
        ArenaWindows::SetUp();
        // This load replaces both roles of the base fixture, so role 41 no longer exists in these
        // tests.
        TB_PVP_ROLE role{};
        role.key = kRole;
        role.showsPoints = 1;
        role.banSeconds = 20;  // ban seconds
        role.roundSeconds = 90;  // round seconds
        role.maxWins = 3;
        role.banCount = 2;
        qmtest::LoadTableRows<TB_PVP_ROLE>({role});
        STPvpMatchList match;
        // The match names its role by this key. The ban seconds, round seconds and ban count shown
        // later come from that role's row.
        match.value16 = kRole;
        STPvpMatchEntry own, other;
        // The local player is known by the id in matchValueB. Zed's id comes back in the skill
        // layout and in the ban request.
        own.matchValueB = kMe, own.matchName = L"Hero", own.matchValueI = 1;
        other.matchValueB = kZed, other.matchName = L"Zed", other.matchValueI = 2;
        match.entries = {own, other};
        XPacket built(51, 51);
        ASSERT_TRUE(Wire::WriteRecord(built, match));
        Deliver(built);
        score = panel->GetDialogAs<PvpScoreDialog>(82);
        result = panel->GetDialogAs<PvpResultDialog>(83);
        ASSERT_NE(score, nullptr);
        ASSERT_NE(result, nullptr);
        // Without an active room the tests below would check nothing, so SetUp stops here if the
        // match was not taken.
        ASSERT_TRUE(CBattleRoomManager::GetInstance().IsActive());
        ClearWire();
        UiMovie::ClearJournal();
    }
    // (51, 55) with a state byte and, for state 8, the two scores.
    void State(std::uint8_t state, std::uint8_t a = 0, std::uint8_t b = 0) {
        // The state sits in byte 1 and the two scores in bytes 4 and 5 of the second block. A
        // failed ASSERT in this helper leaves only the helper, and the calling test goes on
        // without its message.
        STBattleRoomInfo info;
        info.bytes[1] = state;
        info.moreBytes[4] = a;
        info.moreBytes[5] = b;
        XPacket built(51, 55);
        ASSERT_TRUE(Wire::WriteRecord(built, info));
        Deliver(built);
    }
    PvpScoreDialog* score = nullptr;
    PvpResultDialog* result = nullptr;
};

TEST_F(PvpWindows, TheRoundCountdownSendsEachWholeSecondAndAScoreStopsIt) {
    // Shows the starting values from the role row, 90 round seconds and 20 ban seconds, before any
    // clock runs.
    CBattleRoomManager::GetInstance().ShowRoomInfo();
    EXPECT_EQ(Calls("SetRemainTime"), std::vector<std::string>{"pvpscore.SetRemainTime(90)"});
    EXPECT_EQ(Calls("SetSkillBanRemainTime"), std::vector<std::string>{"pvpscore.SetSkillBanRemainTime(L\"Ban 20s\")"});
    State(3);
    UiMovie::ClearJournal();
    // Five seconds at 30 frames are 150 updates. One more makes sure the fifth second is passed in
    // spite of float rounding. The 151 updates must send just five values, 89 down to 85.
    for (int i = 0; i < 5 * 30 + 1; ++i) score->Update(1.0f / 30.0f);
    std::vector<std::string> expected;
    for (int s = 89; s >= 85; --s) expected.push_back("pvpscore.SetRemainTime(" + std::to_string(s) + ")");
    EXPECT_EQ(Calls("SetRemainTime"), expected);
    // State 8 brings the score and also stops the round clock, so the three seconds that follow
    // send nothing.
    State(8, 1, 0);
    EXPECT_EQ(Calls("SetScore").back(), "pvpscore.SetScore(1, 0)");
    UiMovie::ClearJournal();
    score->Update(3.0f);
    EXPECT_TRUE(Calls("SetRemainTime").empty());
    // A full round runs to 0 and stops there.
    score->SetRemainTimeStart(3);
    score->StartRound();
    UiMovie::ClearJournal();
    // Five seconds pass against a start of 3. The values 2, 1 and 0 are sent once each, and
    // nothing below zero follows.
    for (int i = 0; i < 5; ++i) score->Update(1.0f);
    EXPECT_EQ(Calls("SetRemainTime"), (std::vector<std::string>{"pvpscore.SetRemainTime(2)", "pvpscore.SetRemainTime(1)",
                                                                "pvpscore.SetRemainTime(0)"}));
    EXPECT_FALSE(score->IsRoundRunning());
}

TEST_F(PvpWindows, TheBanPopupClosesAtItsEndAndAtStatesTwoAndThree) {
    CBattleRoomManager::GetInstance().ShowRoomInfo();
    // State 1 opens the ban popup and starts its countdown from the role's 20 seconds.
    State(1);
    EXPECT_EQ(Calls("SetVisibleSkillBanPopup"), std::vector<std::string>{"pvpscore.SetVisibleSkillBanPopup(true)"});
    UiMovie::ClearJournal();
    // The 21 steps go one second beyond the ban time. The popup is told to close once, not again
    // on the extra step, and the last text reads 0.
    for (int i = 0; i < 21; ++i) score->Update(1.0f);
    EXPECT_EQ(Calls("SetVisibleSkillBanPopup"), std::vector<std::string>{"pvpscore.SetVisibleSkillBanPopup(false)"});
    EXPECT_EQ(Calls("SetSkillBanRemainTime").back(), "pvpscore.SetSkillBanRemainTime(L\"Ban 0s\")");
    for (std::uint8_t state : {2, 3}) {
        // State 1 opens the popup anew for each round of the loop, so the close that is checked
        // belongs to the state under test.
        State(1);
        UiMovie::ClearJournal();
        State(state);
        EXPECT_EQ(Calls("SetVisibleSkillBanPopup").back(), "pvpscore.SetVisibleSkillBanPopup(false)") << int{state};
    }
}

TEST_F(PvpWindows, TheBanChoiceGoesOutWholeAndAnOutOfListSkillShowsNothing) {
    STBattleRoomEntry layout;
    // The layout belongs to Zed by id. The popup finds the name for that id among the match
    // entries.
    layout.value = kZed;
    STSkillQuickSlotEntry slot;
    slot.slotKey = 0;
    // Two skills and one empty value. The empty one still takes a place in the popup, with a blank
    // icon path and id 0.
    slot.values[0] = 700, slot.values[1] = 701, slot.values[2] = 0;
    layout.quickSlots = {slot};
    XPacket built(51, 53);
    ASSERT_TRUE(Wire::WriteRecord(built, layout));
    Deliver(built);
    const auto popup = Calls("SetSkillBanPopup");
    ASSERT_EQ(popup.size(), 1u);
    // The 2 after the name is the ban count of the role.
    EXPECT_NE(popup[0].find(", L\"Zed\", 2, "), std::string::npos) << popup[0];
    EXPECT_NE(popup[0].find("nId: 700}"), std::string::npos);
    EXPECT_NE(popup[0].find("{sIconPath: L\"\", nId: 0}"), std::string::npos);
    // Each object in the call opens with a brace, so counting braces counts the places: 18 of
    // them, though only two skills were sent.
    const std::size_t objects = static_cast<std::size_t>(std::count(popup[0].begin(), popup[0].end(), '{'));
    EXPECT_EQ(objects, 18u);
    // Index 40 lies beyond the 18 places and must be ignored, so no tooltip state is set.
    Fire(movie, "onOverBanSkill", {40});
    EXPECT_EQ(score->GetState() & eDialogState_ToolTipShown, 0u);
    // Each choice sends a request of its own. The second one repeats the whole choice, and 700
    // stands before 701 although index 1 was clicked first.
    Fire(movie, "onSelectSkillBan", {true, 1});
    Fire(movie, "onSelectSkillBan", {true, 0});
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 2u);
    Bytes both;
    // The body is the opponent's id in four bytes, the number of skills in two and then four bytes
    // for each skill, 14 bytes in all.
    Put(both, kZed, 4), Put(both, 2, 2), Put(both, 700, 4), Put(both, 701, 4);
    EXPECT_EQ(frames[1], std::make_tuple(51, 54, both));
}

TEST_F(PvpWindows, TheGameResultHidesPointsForARoleWithoutThemAndTheExitLeavesTheRoom) {
    // The message holds the outcome byte, a value byte, eight zero bytes and four numbers. The
    // points text takes the second number, 20. Text 1527 joins the value byte 4 with the first
    // number, 10.
    XPacket game(51, 57);
    game.Write<std::uint8_t>(1);
    game.Write<std::uint8_t>(4);
    game.Write<std::uint64_t>(0);
    for (std::uint32_t v : {10u, 20u, 30u, 40u}) game.Write<std::uint32_t>(v);
    Deliver(game);
    EXPECT_EQ(Calls("SetGameResult").back(),
              "pvpresult.SetGameResult(false, true, L\"Points 20\", L\"4 and 10\", L\"\", L\"Exit\")");
    TB_PVP_ROLE quiet{};
    quiet.key = kRole;
    // The role is read again at each result, so reloading the table is enough to switch the points
    // off. The same message then gives empty texts and keeps the exit text.
    qmtest::LoadTableRows<TB_PVP_ROLE>({quiet});
    Deliver(game);
    EXPECT_EQ(Calls("SetGameResult").back(), "pvpresult.SetGameResult(false, true, L\"\", L\"\", L\"\", L\"Exit\")");
    Fire(movie, "onClickPVPExit");
    EXPECT_FALSE(CBattleRoomManager::GetInstance().IsActive());
    EXPECT_FALSE(result->IsOpen());
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    Bytes leave;
    // The last byte is 1 for this exit, where closing the arena result window sends 0.
    Put(leave, 0, 8), Put(leave, 0, 8), Put(leave, 0, 8), Put(leave, 1, 1);
    EXPECT_EQ(frames[0], std::make_tuple(17, 35, leave));
    // A second close of the closed window changes nothing.
    UiMovie::ClearJournal();
    result->Close();
    EXPECT_TRUE(Calls("SetVisible").empty());
}

// The round start runs the local player's battle-start hook once; the
// other states do not.
TEST_F(PvpWindows, TheRoundStartRunsThePlayersBattleStartHookOnce) {
    // Reads the player's journal afresh at each call and counts the battle-start entries so far.
    auto hooks = [this] {
        const auto& journal = me().GetActionJournal();
        return std::count_if(journal.begin(), journal.end(),
                             [](const CMyPlayer::ActionCall& call) { return call.name == "BattleStart"; });
    };
    me().ClearActionJournal();
    // These states run first on the cleared journal, so a hook started by any of them would show
    // before state 3 is sent.
    for (std::uint8_t state : {1, 2, 4, 8}) State(state);
    EXPECT_EQ(hooks(), 0);
    State(3);
    EXPECT_EQ(hooks(), 1);
}

// The game result: the local player keeps the third value and the value
// byte; only a won game starts the victory pose.
TEST_F(PvpWindows, TheGameResultIsKeptByThePlayerAndOnlyAWinStartsTheVictoryPose) {
    // The pose tests give the world a fixed ground height and clear it at their end, since the
    // world manager is a singleton.
    GameWorldManager::GetInstance().SetGroundHeight(0.0f);
    // The lost game comes first, so no pose can be left over from the won one. The value byte (4,
    // then 5) and the third number (30, then 31) change with the outcome, so the second result
    // must replace the first.
    for (std::uint8_t outcome : {0, 1}) {
        SCOPED_TRACE(int{outcome});
        // A standing player can strike the pose at once. From another motion the first try would
        // only bring it to its feet.
        me().SetMotion(CMoverEx::MOTION_STAND, true, 1);
        XPacket game(51, 57);
        game.Write<std::uint8_t>(outcome);
        game.Write<std::uint8_t>(static_cast<std::uint8_t>(4 + outcome));
        game.Write<std::uint64_t>(0);
        for (std::uint32_t v : {10u, 20u, 30u + outcome, 40u}) game.Write<std::uint32_t>(v);
        Deliver(game);
        EXPECT_EQ(me().GetBattleRoomResultValue(), 30u + outcome);
        EXPECT_EQ(me().GetBattleRoomResultByte(), 4 + outcome);
        EXPECT_EQ(me().IsVictoryPoseActive(), outcome == 1);
    }
    // The pose is ended by hand, because this test never closes the result window that would end
    // it.
    me().EndVictoryPose();
    GameWorldManager::GetInstance().SetGroundHeight(std::nullopt);
}

// Closing the result hands the won game's player back: the pose's hold on
// its input goes (the lock word is 0 again), the HUD shows again and the
// pose ends; a close with no pose leaves another window's hold in place.
TEST_F(PvpWindows, ClosingTheResultHandsThePosedPlayerBack) {
    GameWorldManager::GetInstance().SetGroundHeight(0.0f);
    // The match's own hold (taken when the match was made) ends first: the
    // pose's hold is then the only one.
    me().SetUIInputLock(true);
    ASSERT_EQ(me().GetInputLock(), 0u);
    me().SetMotion(CMoverEx::MOTION_STAND, true, 1);
    XPacket game(51, 57);
    game.Write<std::uint8_t>(1);
    game.Write<std::uint8_t>(5);
    game.Write<std::uint64_t>(0);
    for (std::uint32_t v : {10u, 20u, 30u, 40u}) game.Write<std::uint32_t>(v);
    Deliver(game);
    ASSERT_TRUE(me().IsVictoryPoseActive());
    ASSERT_NE(me().GetInputLock() & CMyPlayer::eInputLock_UI, 0u);
    // The window is toggled only if the result has not opened it already, because a toggle would
    // close it.
    if (!result->IsOpen()) panel->Toggle(83, nullptr);
    ASSERT_TRUE(result->IsOpen());
    // Cleared right before the close, so the HudVisible entry found below can come from nowhere
    // else.
    me().ClearActionJournal();
    result->Close();
    EXPECT_FALSE(result->IsOpen());
    EXPECT_FALSE(me().IsVictoryPoseActive());
    EXPECT_EQ(me().GetInputLock(), 0u);
    EXPECT_TRUE(me().GetEnableInputProcess());
    const auto& journal = me().GetActionJournal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), CMyPlayer::ActionCall{"HudVisible", 1}), journal.end());

    // No pose: a hold another window took stays.
    static const int otherWindow = 0;
    me().SetUIInputLock(false, &otherWindow);
    panel->Toggle(83, nullptr);
    ASSERT_TRUE(result->IsOpen());
    result->Close();
    // The lock word is exactly the UI bit: closing the window neither released the other holder
    // nor added a hold of its own.
    EXPECT_EQ(me().GetInputLock(), static_cast<std::uint32_t>(CMyPlayer::eInputLock_UI));
    me().SetUIInputLock(true, &otherWindow);
    EXPECT_EQ(me().GetInputLock(), 0u);
    GameWorldManager::GetInstance().SetGroundHeight(std::nullopt);
}

// A won game while the player cannot strike the pose yet (not in a move
// motion: the first try only puts it on its feet) strikes it on a later
// frame; a room left before that drops the pose.
TEST_F(PvpWindows, AWinThePlayerCannotStrikeAtOnceIsStruckOnALaterFrameUnlessTheRoomEnds) {
    GameWorldManager::GetInstance().SetGroundHeight(0.0f);
    CBattleRoomManager& room = CBattleRoomManager::GetInstance();
    auto won = [this] {
        XPacket game(51, 57);
        game.Write<std::uint8_t>(1);
        game.Write<std::uint8_t>(2);
        game.Write<std::uint64_t>(0);
        for (std::uint32_t v : {10u, 20u, 30u, 40u}) game.Write<std::uint32_t>(v);
        Deliver(game);
    };
    // The two registered motions let the player be in the interaction loop, which is not a move
    // motion, and then be put back on its feet.
    auto anims = std::make_shared<VAnimationSet>();
    anims->RegisterAnimInfo(10, CMoverEx::MOTION_STAND, 0, "Stand", 0, 1.0f);
    anims->RegisterAnimInfo(11, CMoverEx::MOTION_INTERACT_LOOP, 0, "Interact", 0, 1.0f);
    me().GetAnimEntity().SetAnimationSet(anims);
    me().SetMotion(CMoverEx::MOTION_INTERACT_LOOP, true, 1);
    ASSERT_EQ(me().GetCurMotion(), CMoverEx::MOTION_INTERACT_LOOP);
    won();
    EXPECT_FALSE(me().IsVictoryPoseActive());
    EXPECT_EQ(me().GetCurMotion(), CMoverEx::MOTION_STAND);
    EXPECT_TRUE(room.IsWinPosePending());
    // The callback is called by hand and stands for the next frame, when the player is on its feet
    // and the waiting pose can be struck.
    room.OnHandleCallback(nullptr);
    EXPECT_TRUE(me().IsVictoryPoseActive());
    EXPECT_FALSE(room.IsWinPosePending());
    room.OnHandleCallback(nullptr);  // struck once: nothing more
    me().EndVictoryPose();
    EXPECT_FALSE(me().IsVictoryPoseActive());

    me().SetMotion(CMoverEx::MOTION_INTERACT_LOOP, true, 1);
    won();
    ASSERT_TRUE(room.IsWinPosePending());
    // Leaving the room clears the waiting pose. The callback after it must find nothing to do,
    // even though the player now stands ready.
    room.LeaveRoom();
    EXPECT_FALSE(room.IsWinPosePending());
    room.OnHandleCallback(nullptr);
    EXPECT_FALSE(me().IsVictoryPoseActive());
    GameWorldManager::GetInstance().SetGroundHeight(std::nullopt);
}

// A world change out of the room's maze or the return to the lobby ends an
// active room: both windows close and the cursor-mode lock goes. With no
// room active they change nothing.
TEST_F(PvpWindows, AWorldChangeOrTheLobbyEndsAnActiveRoomOnly) {
    // Both ways out are run twice: first with an active room that must end, then with none, where
    // the lock and the window must be left alone.
    for (const char* road : {"world change", "lobby"}) {
        SCOPED_TRACE(road);
        auto leave = [&] {
            // The road is a C string, so it is made a std::string to compare the text and not the
            // pointers.
            if (std::string(road) == "lobby") scene.TearDownForLobby();
            else scene.ChangeWorld(10, hkvVec3(0, 0, 0), 0.0f);
        };
        // The first road has ended the room made in SetUp, so the second road makes a new match
        // with the same two players.
        if (!CBattleRoomManager::GetInstance().IsActive()) {
            STPvpMatchList match;
            match.value16 = kRole;
            STPvpMatchEntry own, other;
            own.matchValueB = kMe, own.matchValueI = 1;
            other.matchValueB = kZed, other.matchValueI = 2;
            match.entries = {own, other};
            XPacket built(51, 51);
            ASSERT_TRUE(Wire::WriteRecord(built, match));
            Deliver(built);
        }
        ASSERT_TRUE(CBattleRoomManager::GetInstance().IsActive());
        // After state 2 both windows are open and the cursor mode is locked. The asserts make sure
        // that the leave below has something to undo.
        State(2);
        ASSERT_TRUE(score->IsOpen());
        ASSERT_TRUE(result->IsOpen());
        ASSERT_TRUE(panel->IsCursorModeLocked());
        leave();
        EXPECT_FALSE(CBattleRoomManager::GetInstance().IsActive());
        EXPECT_FALSE(score->IsOpen());
        EXPECT_FALSE(result->IsOpen());
        EXPECT_FALSE(panel->IsCursorModeLocked());

        // No room: a lock another window set and an open window stay.
        panel->SetCursorModeLock(true);
        panel->Toggle(CBattleRoomManager::kScoreWindow, nullptr);
        ASSERT_TRUE(score->IsOpen());
        leave();
        EXPECT_TRUE(panel->IsCursorModeLocked());
        EXPECT_TRUE(score->IsOpen());
        // The window and the lock were left alone as they should be, so they are undone by hand
        // and the next road starts clean.
        panel->Toggle(CBattleRoomManager::kScoreWindow, nullptr);
        panel->SetCursorModeLock(false);
    }
    CBattleArenaManager::GetInstance().Release();
}

TEST_F(PvpWindows, StatesFiveToSevenShowNothingAndTheRoundResultCarriesTheEndedFlag) {
    // SetUp has emptied the journal, so any call found after these three states would be theirs.
    for (std::uint8_t state : {5, 6, 7}) State(state);
    for (const char* function : {"SetVisibleSkillBanPopup", "SetScore", "SetRoundStart", "SetRemainTime"})
        EXPECT_TRUE(Calls(function).empty()) << function;
    // State 4 marks the game as ended. The first round result carries that flag and uses it up, so
    // the same message delivered again shows false.
    State(4);
    XPacket round(51, 56);
    round.Write<std::uint8_t>(1);
    Deliver(round);
    Deliver(round);
    EXPECT_EQ(Calls("SetRoundResult"), (std::vector<std::string>{"pvpresult.SetRoundResult(true, true)",
                                                                 "pvpresult.SetRoundResult(false, true)"}));
}

}  // namespace
}  // namespace arena_windows_test
