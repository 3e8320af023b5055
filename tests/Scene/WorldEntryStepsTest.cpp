// The world entry answers and the world change as the user and the server
// see them: the market and equipment windows closed (the windows a world entry closes), the leader's consent box
// removed, the channel list asked again, the maze entry's status, motion
// class and companions, the challenge of the entry, the quick-slot set kept
// outside the battle room's maze, and the player stopped and held at the
// place the server gave.
#include "PlaySceneFixture.h"

#include "Engine/VType.h"
#include "Engine/VisGame.h"
#include "GameObject/Objects/CDropObject.h"
#include "GameObject/Objects/DropObjectHandler.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CHelperDatacontroller.h"
#include "Network/ContentsSnapshot.h"
#include "Network/Records/HelperRecords.h"
#include "Table/Rows/TB_CHALLENGEOPTION.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"

namespace play_scene_test {

namespace {

// The two window numbers are indices for the in-game panel's GetDialog. The box number is of
// another sort: it goes into a message box request and is compared with GetCurrentBoxId.
constexpr int kMarketWindow = 64;
constexpr int kEquipmentWindow = 1;
constexpr int kLeaderBox = 651;

// Starts each test in district world 10001 with one maze of kind 3 and one of kind 10 in the
// table. A test sets up windows, party, companions or player state, delivers one built answer to
// the scene and reads the state back. The state sits partly in singletons, so what a test changes
// there has to be undone in TearDown.
class WorldEntrySteps : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        // The global points at a member of this fixture, so it is only good while the test object
        // lives; TearDown sets it back to null.
        g_pWorldResourceHandler = &handler;
        handler.SetCurrentWorldId(10001);
        handler.SetWorldType(0);
        TB_MAZE_INFO maze{};
        maze.key = 20001;
        maze.mazeKind = 3;
        // Copied from the first row, so the two mazes differ in key and kind only. 20001 is the
        // ordinary maze of these tests, 20710 the one whose kind 10 sends the quick slots back to
        // set 0.
        TB_MAZE_INFO room = maze;
        room.key = 20710;
        room.mazeKind = 10;
        qmtest::LoadTableRows<TB_MAZE_INFO>({maze, room});
    }
    void TearDown() override {
        // Companions, party leader and tables outlive the test object. The challenge and text
        // tables are emptied here although only some tests fill them, so a test that stops at a
        // failed ASSERT leaves no rows in them.
        CCommunityManager::GetInstance().GetHelperDatacontroller().Reset();
        CParty::GetInstance().SetPartyLeaderID(CParty::kNoLeader);
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        qmtest::LoadTableRows<TB_CHALLENGEOPTION>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
        g_pWorldResourceHandler = nullptr;
        PlaySceneFixture::TearDown();
    }
    // The market and the equipment window loaded and open, as the user left them.
    void ShowMarketAndEquipment() {
        InGamePanel_cl* panel = scene.GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        scene.PreloadInGamePanel();
        LoadGameContainer();
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        ASSERT_NE(movie, nullptr);
        // Pairs each window index with the name of the load call its movie would make, so both
        // windows go through the same steps.
        for (const auto& [index, loadCall] :
             {std::pair<int, const char*>{kMarketWindow, "onLoadExchange"}, {kEquipmentWindow, "onLoadEquip"}}) {
            auto* window = dynamic_cast<QuillmarchDialogBase_cl*>(panel->GetDialog(index));
            ASSERT_NE(window, nullptr) << index;
            // A window counts as ready for the next step if its sub-movies start loading now or if
            // it was loaded before.
            ASSERT_TRUE(panel->LoadDialogSubMovies(index) || window->IsLoaded()) << index;
            // No real movie answers here, so the test fires the load call itself with a fresh clip
            // of the same name. IsLoaded is asserted only after this, and Open comes last.
            UiMovie::FireExternalInterface(movie, loadCall, {UiMovie::AddClip(UiMovie::Root(movie), loadCall)});
            ASSERT_TRUE(window->IsLoaded()) << index;
            window->Open(nullptr);
            ASSERT_TRUE(Shown(index)) << index;
        }
    }
    // A dialog the panel does not have counts as not shown. ShowMarketAndEquipment therefore
    // asserts that both windows are shown before a test expects them gone.
    bool Shown(int index) {
        QuillmarchUIBase_cl* window = scene.GetInGamePanel()->GetDialog(index);
        return window && window->IsVisible();
    }
    // The consent box the leader still has up.
    MessageBoxDialog_cl* OpenLeaderBox() {
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        // ASSERT macros need a void function, so this helper uses EXPECT and returns null; the
        // tests assert on the pointer where they go on to use it.
        EXPECT_NE(box, nullptr);
        if (!box) return nullptr;
        MessageBoxRequest request;
        request.m_iBoxId = kLeaderBox;
        request.m_sButton[0] = L"OK";
        EXPECT_TRUE(box->OpenMessageBox(request));
        return box;
    }
    // Makes the test's player the leader by storing its own object id; TearDown puts kNoLeader
    // back.
    void LeadTheParty() { CParty::GetInstance().SetPartyLeaderID(player->GetID()); }
    // One owned companion, out or not.
    void OwnCompanion(bool summoned) {
        // Calls differ in the summoned flag only; the id is 7001 each time.
        STHelperInfo info;
        info.helperId = 7001;
        info.summoned = summoned ? 1 : 0;
        CCommunityManager::GetInstance().GetHelperDatacontroller().AddHelper(info);
    }
    // Writes an entry answer with a list of challenge options by hand: the record first, then two
    // single bytes in the order given below.
    XPacket EnterWithChallenges(int worldId, std::vector<std::uint16_t> options) {
        STWorldEnterAnswer answer;
        // The world id fills the upper 32 bits, a 3 sits from bit 24 up and 0x77 in the low byte.
        // World 10002 (0x2712) gives 0x0000271203000077. The cast to 64 bits has to come before
        // the shift, as a 32-bit int cannot be shifted by 32.
        answer.head.enterKey = static_cast<std::int64_t>(static_cast<std::uint64_t>(worldId) << 32 | 3u << 24 | 0x77);
        answer.head.serverAddress = "127.0.0.1";
        answer.head.serverPort = 15002;
        // The map id has 16 signed bits, so a world id passed here has to stay at or below 32767.
        answer.head.position.mapId = static_cast<std::int16_t>(worldId);
        answer.list = std::move(options);
        XPacket m(4, 2);
        EXPECT_TRUE(Wire::WriteRecord(m, answer));
        // This is the 2 the challenge test later reads from m_byChallenge.
        m.Write<std::uint8_t>(2);  // challenge
        m.Write<std::uint8_t>(0);  // versus mode
        return m;
    }

    WorldResourceHandler handler;
};

TEST_F(WorldEntrySteps, AWorldEntryClosesTheMarketAndTheEquipmentWindow) {
    Activate();
    ShowMarketAndEquipment();
    Deliver(scene, WorldEnter(10002));
    EXPECT_FALSE(Shown(kMarketWindow));
    EXPECT_FALSE(Shown(kEquipmentWindow));
}

TEST_F(WorldEntrySteps, ARefusedWorldEntryLeavesTheMarketOpen) {
    Activate();
    ShowMarketAndEquipment();
    // The last argument, 7, makes this the refused answer. The world is the same as in the test
    // above, so only the refusal can account for the windows staying open.
    Deliver(scene, WorldEnter(10002, 0, 7));
    EXPECT_TRUE(Shown(kMarketWindow));
    EXPECT_TRUE(Shown(kEquipmentWindow));
}

TEST_F(WorldEntrySteps, AGameServerEntryIntoAnotherWorldClosesTheMarketAndTheEquipmentWindow) {
    Activate();
    ShowMarketAndEquipment();
    // SetUp left the player in 10001, so 20001 is a change of world.
    Deliver(scene, GameServerEntry(20001));
    EXPECT_FALSE(Shown(kMarketWindow));
    EXPECT_FALSE(Shown(kEquipmentWindow));
}

TEST_F(WorldEntrySteps, TheNextWorldsChannelsAreAskedForAgain) {
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    // Filled first, so that an empty list afterwards is the work of the entry.
    socket.SetChannelList({1, 2, 3});
    Deliver(scene, WorldEnter(10002));
    EXPECT_TRUE(socket.GetChannelList().empty());
}

TEST_F(WorldEntrySteps, AServerMoveKeepsTheChannelList) {
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    socket.SetChannelList({1, 2, 3});
    // The second argument, 1, makes the answer a server move. The comparison covers the order of
    // the channels as well as their number.
    Deliver(scene, WorldEnter(10002, 1));
    EXPECT_EQ(socket.GetChannelList(), (std::vector<std::uint16_t>{1, 2, 3}));
}

TEST_F(WorldEntrySteps, TheLeadersConsentBoxGoesOnAMazeEntryAndOnAServerMoveIntoAMaze) {
    Activate();
    LoadGameContainer();
    LeadTheParty();
    MessageBoxDialog_cl* box = OpenLeaderBox();
    ASSERT_NE(box, nullptr);
    Deliver(scene, WorldEnter(20001));
    EXPECT_NE(box->GetCurrentBoxId(), kLeaderBox);
    // The first entry took the box down, so it has to be opened again; otherwise the second check
    // would hold whatever the server move did.
    ASSERT_NE(OpenLeaderBox(), nullptr);
    Deliver(scene, WorldEnter(20001, 1));
    EXPECT_NE(box->GetCurrentBoxId(), kLeaderBox);
}

TEST_F(WorldEntrySteps, AMemberOrADistrictEntryKeepsTheConsentBox) {
    Activate();
    LoadGameContainer();
    MessageBoxDialog_cl* box = OpenLeaderBox();
    ASSERT_NE(box, nullptr);
    // Delivered before LeadTheParty, so the same maze entry that removes a leader's box meets a
    // player who does not lead.
    Deliver(scene, WorldEnter(20001));
    EXPECT_EQ(box->GetCurrentBoxId(), kLeaderBox) << "not the leader";
    LeadTheParty();
    Deliver(scene, WorldEnter(10002, 1));
    EXPECT_EQ(box->GetCurrentBoxId(), kLeaderBox) << "a server move into a district";
}

TEST_F(WorldEntrySteps, AMazeEntryRunsThePlayerOnMotionClassOne) {
    // Three unrelated bits are set beforehand. The test compares the whole status word with
    // ST_RUN, so the entry has to replace the status and not just add the running bit.
    player->SetStatus(CMoverEx::ST_ACTION | CMoverEx::ST_DEAD | 0x4000u);
    player->SetMotionClass(static_cast<short>(3));
    Deliver(scene, WorldEnter(20001));
    EXPECT_EQ(player->GetStatus(), static_cast<std::uint32_t>(CMoverEx::ST_RUN));
    EXPECT_EQ(player->GetMotionClass(), 1);
}

TEST_F(WorldEntrySteps, ADistrictEntryLeavesThePlayersStatusAndMotionClass) {
    // All 32 bits are cleared first, so a running bit found afterwards could only come from the
    // entry.
    player->ClearStatus(0xFFFFFFFFu);
    player->SetStatus(0x4000u);
    player->SetMotionClass(static_cast<short>(3));
    Deliver(scene, WorldEnter(10002));
    EXPECT_TRUE(player->IsStatus(0x4000u));
    EXPECT_FALSE(player->IsStatus(CMoverEx::ST_RUN));
    EXPECT_EQ(player->GetMotionClass(), 3);
}

TEST_F(WorldEntrySteps, AMazeEntrySendsTheCompanionsBackAndSaysSoInTheChat) {
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(21534, L"The companions went back.")});
    Activate();
    LoadGameContainer();
    auto* chat = FindInGameDialog<ChattingDialog_cl>();
    ASSERT_NE(chat, nullptr);
    // The chat may hold lines already, so the test counts from here and expects one more, not a
    // fixed number.
    const std::size_t before = chat->GetLines().size();
    // One companion is out and one is not; the single chat line expected below shows that the
    // message comes once per entry.
    OwnCompanion(true);
    OwnCompanion(false);
    CHelperDatacontroller& helpers = CCommunityManager::GetInstance().GetHelperDatacontroller();
    // Out in the world with its summon cool-down running.
    helpers.AddSummonedHelper(SummonedHelperData{});
    helpers.SetAllCooldowns(5000);
    Deliver(scene, WorldEnter(20001));
    EXPECT_EQ(helpers.GetSummonedCount(), 0);
    // Every summon and every cool-down ends with the world change.
    EXPECT_TRUE(helpers.GetSummonedHelpers().empty());
    for (const HelperData& helper : helpers.GetOwnedHelpers()) EXPECT_EQ(helper.coolDown, 0);
    ASSERT_EQ(chat->GetLines().size(), before + 1);
    EXPECT_EQ(chat->GetLines().back().text, L"The companions went back.");
}

TEST_F(WorldEntrySteps, AMazeEntryWithoutACompanionOutWritesNothing) {
    // The text is loaded here too, so the silence comes from no companion being out and not from a
    // missing row.
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(21534, L"The companions went back.")});
    Activate();
    LoadGameContainer();
    auto* chat = FindInGameDialog<ChattingDialog_cl>();
    ASSERT_NE(chat, nullptr);
    const std::size_t before = chat->GetLines().size();
    OwnCompanion(false);
    Deliver(scene, WorldEnter(20001));
    EXPECT_EQ(chat->GetLines().size(), before);
}

// An option runs when its row has 0 in f2. List {32} finds only a resting row, {32, 31} has one
// running row and that is enough, and {99} finds no row and counts as not running. The challenge
// byte is taken over even when no option runs.
TEST_F(WorldEntrySteps, TheEntrysChallengeRunsWhenAListedOptionRuns) {
    TB_CHALLENGEOPTION running{};
    running.key = 31;
    running.f2 = 0;
    TB_CHALLENGEOPTION resting{};
    resting.key = 32;
    resting.f2 = 1;
    qmtest::LoadTableRows<TB_CHALLENGEOPTION>({running, resting});
    player->m_fChallengeTimer = 12.0f;
    Deliver(scene, EnterWithChallenges(10002, {32}));
    EXPECT_EQ(player->m_byChallenge, 2);
    EXPECT_EQ(player->m_fChallengeTimer, 0.0f);
    EXPECT_FALSE(player->m_bChallengeActive);
    Deliver(scene, EnterWithChallenges(10002, {32, 31}));
    EXPECT_TRUE(player->m_bChallengeActive);
    // Set to a value other than zero again, so the check at the end shows that this entry resets
    // the timer as the first one did.
    player->m_fChallengeTimer = 5.0f;
    Deliver(scene, EnterWithChallenges(10002, {99}));
    EXPECT_FALSE(player->m_bChallengeActive) << "an option without a row";
    EXPECT_EQ(player->m_fChallengeTimer, 0.0f);
}

// ------------------------------------------------------------ the world change

class WorldChangeSteps : public WorldEntrySteps {
protected:
    // The quick-slot set 1 chosen (the skill window's second tab).
    SkillDialog_cl* ChooseSecondSet() {
        auto* skills = FindInGameDialog<SkillDialog_cl>();
        EXPECT_NE(skills, nullptr);
        if (!skills) return nullptr;
        // The pages are made before one is chosen. The check after SetQuickSlotPage shows that the
        // choice made in the dialog has reached CMySkillList, which is what the tests read.
        CMySkillList::GetInstance().CreateDefaultSkillPages();
        skills->SetQuickSlotPage(1);
        EXPECT_EQ(CMySkillList::GetInstance().GetCurrentSkillSet(), 1);
        return skills;
    }
    void TearDown() override {
        // The skill list is a singleton; releasing it keeps set 1 from reaching the next test.
        CMySkillList::GetInstance().Release();
        WorldEntrySteps::TearDown();
    }
};

TEST_F(WorldChangeSteps, AWorldChangeKeepsThePlayersQuickSlotSet) {
    Activate();
    ASSERT_NE(ChooseSecondSet(), nullptr);
    // These tests call ChangeWorld directly, with no answer packet, so they see only what the
    // change itself does.
    scene.ChangeWorld(20001, hkvVec3(0, 0, 0), 0.0f);
    EXPECT_EQ(CMySkillList::GetInstance().GetCurrentSkillSet(), 1);
    scene.ChangeWorld(10001, hkvVec3(0, 0, 0), 0.0f);
    EXPECT_EQ(CMySkillList::GetInstance().GetCurrentSkillSet(), 1) << "leaving a maze of kind 3";
}

TEST_F(WorldChangeSteps, LeavingTheBattleRoomsMazeGoesBackToSetZero) {
    Activate();
    ASSERT_NE(ChooseSecondSet(), nullptr);
    // Puts the player in the maze of kind 10 without a world change, so the one call below is the
    // leaving. The row SetUp loaded for 20710 supplies the kind.
    handler.SetCurrentWorldId(20710);
    handler.SetWorldType(1);
    scene.ChangeWorld(10001, hkvVec3(0, 0, 0), 0.0f);
    EXPECT_EQ(CMySkillList::GetInstance().GetCurrentSkillSet(), 0);
}

TEST_F(WorldChangeSteps, ThePlayerStopsAndIsHeldAtThePlaceTheServerGave) {
    // The player is on the way from (5, 5) to (400, 0) when the world changes. Both the movement
    // and its target must go, or the player would walk on toward a point of the old world.
    player->SetPosition(hkvVec3(5.0f, 5.0f, 0.0f));
    player->SetMovePosition(400.0f, 0.0f);
    player->SetMoving(true);
    scene.ChangeWorld(20001, hkvVec3(120.0f, 80.0f, 0.0f), 90.0f);
    EXPECT_FALSE(player->IsMoving());
    EXPECT_FALSE(player->HasMoveTarget());
    EXPECT_FLOAT_EQ(player->GetMoverMsgValue(), 1.0f);
    ASSERT_TRUE(player->HasLocationTarget());
    EXPECT_EQ(player->GetLocationTarget(), hkvVec3(120.0f, 80.0f, 0.0f));
}

TEST_F(WorldChangeSteps, TheAnimationDataOfTheWorldLeftGoes) {
    tagACTION_BUFFER action{};
    action.byKind = 1;
    // The buffer is asserted to be filled, so that finding it empty later means something.
    ASSERT_TRUE(player->AddActionBuffer(action));
    ASSERT_FALSE(player->GetActionBuffer().IsEmpty());
    scene.ChangeWorld(20001, hkvVec3(0, 0, 0), 0.0f);
    EXPECT_TRUE(player->GetActionBuffer().IsEmpty());
}

TEST_F(WorldChangeSteps, TheDropsOfTheWorldLeftGoFromTheGame) {
    V_REGISTER_CLASS(CDropObject);  // as the start-up registers it
    // The rows hang together by key: the drop records name item 100300, and its row names
    // classification 9.
    TB_ITEM_CLASSIFY classify{};
    classify.key = 9;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
    TB_ITEM stone{};
    stone.key = 100300u, stone.classifyId = 9;
    qmtest::LoadTableRows<TB_ITEM>({stone});
    DropObjectHandler& drops = ContentsSnapshot::GetInstance().GetDropObjectHandler();
    // Two drops lie on the ground; each has room for three records, of which only the first is
    // filled.
    const CDropObject::FollowUps lying[2] = {
        {DropFollowUpRecord{100300, 1, 1, 0, {10, 20, 0}, 0}, DropFollowUpRecord{}, DropFollowUpRecord{}},
        {DropFollowUpRecord{100300, 1, 2, 0, {30, 20, 0}, 0}, DropFollowUpRecord{}, DropFollowUpRecord{}},
    };
    drops.CreateDropObjects(lying, 2, false);
    ASSERT_EQ(drops.GetPendingCount(), 2);
    // The smart pointer holds a reference, so the object can still be asked IsRemoved after the
    // manager has let go of it.
    VSmartPtr<CDropObject> first = g_pObjectMng->GetDropObject(1);
    ASSERT_NE(first.GetPtr(), nullptr);
    const int entities = VisGame_cl::GetEntityCount();
    scene.ChangeWorld(20001, hkvVec3(0, 0, 0), 0.0f);
    // Pending and active drops are added up, so a drop that merely moved from one list to the
    // other would still be noticed.
    EXPECT_EQ(drops.GetPendingCount() + drops.GetActiveCount(), 0);
    EXPECT_EQ(g_pObjectMng->GetDropObject(1), nullptr);
    EXPECT_TRUE(first->IsRemoved()) << "a drop of the world left stays in the game";
    // An upper bound, since the world change may remove other entities as well: with 10 before, 8
    // or fewer pass.
    EXPECT_LE(VisGame_cl::GetEntityCount(), entities - 2);
    qmtest::LoadTableRows<TB_ITEM>({});
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
}

}  // namespace

}  // namespace play_scene_test
