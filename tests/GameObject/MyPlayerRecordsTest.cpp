// The local player's records and lists, its maze lock-on and its deck
// questions, seen where others observe them: the registry's movers, the
// debug log, the action journal, the requests on the wire and the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "Combat/CMySkillList.h"
#include "Engine/VAnimationEntity.h"
#include "Engine/VPrefab.h"
#include "Engine/VType.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisFile.h"
#include "Engine/VisGame.h"
#include "GameObject/Monster/CMonster.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CHelperDatacontroller.h"
#include "Manager/CHelperManager.h"
#include "Manager/CKeyOption.h"
#include "Manager/COptionManager.h"
#include "MyPlayerFixture.h"
#include "PacketHandler/CombatNoticeBodies.h"
#include "Physics/vHavokAiModule.h"
#include "PlaySceneDelivery.h"
#include "Scene/PlayScene.h"
#include "System/General.h"
#include "Scene/WorldFlags.h"
#include "Support/TestSupport.h"

using namespace regtest;

namespace {

// Counts history lines, not occurrences: a line holding the text twice adds one, and a longer line
// that merely contains the text counts as well.
int CountLines(const std::string& text) {
    int n = 0;
    for (const std::string& line : CDebugLog::GetHistory()) n += line.find(text) != std::string::npos;
    return n;
}

class MyPlayerRecords : public MyPlayerTest {
protected:
    // The maze flags are globals that outlive the fixture, so they go back to zero before the base
    // tears down. A test that left them set would change how later tests list players and lock on.
    void TearDown() override {
        g_bInMaze = 0;
        g_bMazeKind5 = 0;
        MyPlayerTest::TearDown();
    }
    // Returns copies in journal order, so back() is the latest call of that name and the result
    // stays valid after ClearActionJournal.
    std::vector<CMyPlayer::ActionCall> Calls(const std::string& name) const {
        std::vector<CMyPlayer::ActionCall> out;
        for (const auto& call : Actions())
            if (call.name == name) out.push_back(call);
        return out;
    }
};

}  // namespace

// ---- Out of view and zombies ---------------------------------------------------

TEST_F(MyPlayerRecords, OutOfViewPlayersAreListedOnceExceptInMazesThatKeepEveryoneInView) {
    me->AddOutOfViewPlayer(40);
    // The repeated add is what the single removal below checks: 40 must be gone after one
    // RemoveOutOfViewPlayer, while 41 stays listed.
    me->AddOutOfViewPlayer(40);
    me->AddOutOfViewPlayer(41);
    EXPECT_TRUE(me->IsOutOfViewPlayer(40));
    me->RemoveOutOfViewPlayer(40);
    EXPECT_FALSE(me->IsOutOfViewPlayer(40));
    EXPECT_TRUE(me->IsOutOfViewPlayer(41));

    g_bInMaze = 1;
    for (int kind : {5, 11, 12}) {
        // The maze kind is set before each add because the add itself consults it. Id 50 has not
        // been listed before, so a refused add shows at once.
        g_nCurrentMazeKind = static_cast<std::uint8_t>(kind);
        me->AddOutOfViewPlayer(50);
        EXPECT_FALSE(me->IsOutOfViewPlayer(50)) << "maze kind " << kind;
    }
    // Kind 6 is the counter-example: the same id that kinds 5, 11 and 12 refused is now accepted,
    // still inside a maze.
    g_nCurrentMazeKind = 6;
    me->AddOutOfViewPlayer(50);
    EXPECT_TRUE(me->IsOutOfViewPlayer(50));
    me->ClearWorldLists();
    EXPECT_FALSE(me->IsOutOfViewPlayer(41));
}

TEST_F(MyPlayerRecords, AZombieIsListedAndLoggedOnceWithTheNameOfItsMover) {
    // Only 300 has a mover. 301 has none, yet it must still be listed, and its log line then
    // carries "null" in place of a name.
    auto* monster = Add<CMonster>("CMonster", 300);
    monster->SetName("Slime");
    me->AddZombie(300);
    me->AddZombie(300);
    me->AddZombie(301);
    // The list keeps the order of the adds and drops the repeated 300. The log counts below show
    // that the repeat wrote no second line either.
    EXPECT_EQ(me->GetZombieList(), (std::vector<std::uint32_t>{300, 301}));
    EXPECT_TRUE(me->IsInZombieList(301));
    EXPECT_EQ(CountLines("Adding to Zombie List : 300(Slime)"), 1);
    EXPECT_EQ(CountLines("Adding to Zombie List : 301(null)"), 1);
}

// ---- Owned lists ---------------------------------------------------------------

TEST_F(MyPlayerRecords, OwnedListsAreReplacedBySetsAndGrowByAddsWithoutDuplicates) {
    me->SetOwnedGestures({1, 2});
    me->AddOwnedGesture(2);
    me->AddOwnedGesture(3);
    EXPECT_TRUE(me->HasGesture(3));
    // A set throws away what was there: the list held 1, 2 and 3, and afterwards holds 9 alone.
    me->SetOwnedGestures({9});
    EXPECT_FALSE(me->HasGesture(1));
    EXPECT_TRUE(me->HasGesture(9));
    me->AddOwnedEqualizer(5);
    EXPECT_TRUE(me->HasEqualizer(5));
    EXPECT_FALSE(me->HasGesture(5));  // each kind keeps its own list
    // The general add takes the kind as an argument and must reach the same list that HasVoiceRing
    // reads, without showing up among the emoticons.
    me->AddOwned(CMyPlayer::eOwned_VoiceRing, 70);
    EXPECT_TRUE(me->HasVoiceRing(70));
    EXPECT_FALSE(me->HasEmoticon(70));
    EXPECT_FALSE(me->IsOwned(static_cast<CMyPlayer::OwnedKind>(9), 70));
}

// ---- Movement-report profile ---------------------------------------------------

TEST_F(MyPlayerRecords, MoveSyncProfileOfAWorld) {
    struct Case {
        int world, mapType, operationWorld, mode;
    };
    // Columns are world, map type, operation world and expected mode. World 30031 shows how they
    // combine: mode 3 by itself, but mode 1 when the map type is 10 or when it is the operation
    // world. World 20005 follows the same pattern from mode 2, and 30021 gives mode 1 without
    // either condition.
    const Case cases[] = {
        {30021, 0, 0, 1}, {30031, 0, 0, 3}, {30031, 10, 0, 1}, {20005, 10, 0, 1},
        {20005, 0, 0, 2}, {20005, 0, 20005, 1}, {30031, 0, 30031, 1},
    };
    for (const Case& c : cases) {
        // The map type is not an argument of the call below. It is read from the world data, so it
        // has to be in place first.
        m_world.mapType = c.mapType;
        me->SetMoveSyncModeForWorld(c.world, c.operationWorld);
        EXPECT_EQ(me->GetMoveSyncMode(), c.mode) << c.world << " type " << c.mapType;
    }
}

// ---- Lock-on -------------------------------------------------------------------

class MyPlayerLockOn : public MyPlayerRecords {
protected:
    // Lock-on works only in a maze, so the flag and kind are set here. The monsters stand 300, 600
    // and 900 away on the ground plane for ids 501, 502 and 503, which makes the expected stepping
    // order 501, 502, 503.
    void SetUp() override {
        MyPlayerRecords::SetUp();
        g_bInMaze = 1;
        g_nCurrentMazeKind = 6;
        // Three monsters ahead, nearest first by id order reversed.
        Add<CMonster>("CMonster", 503, {900.0f, 0.0f, 0.0f});
        Add<CMonster>("CMonster", 502, {0.0f, 600.0f, 0.0f});
        Add<CMonster>("CMonster", 501, {0.0f, -300.0f, 500.0f});  // height does not count
        // Drops whatever the set-up wrote, so the tests can compare the journal with exactly the
        // calls that lock-on makes.
        me->ClearActionJournal();
    }
};

TEST_F(MyPlayerLockOn, InATownLockOnAnswersZeroAndLocksNothing) {
    g_bInMaze = 0;
    // The result tells whether the mode was taken: 0 here, 1 in a maze. A refusal must leave no
    // mode, no target and no marker call behind.
    EXPECT_EQ(me->SetLockOnMode(true), 0);
    EXPECT_FALSE(me->IsLockOnMode());
    EXPECT_EQ(me->GetLockOnTarget(), CPlayer::kNoObject);
    EXPECT_TRUE(Actions().empty());
}

TEST_F(MyPlayerLockOn, ThreeMonstersAreSteppedNearestFirstAndAFourthStepEndsLockOn) {
    EXPECT_EQ(me->SetLockOnMode(true), 1);
    EXPECT_EQ(me->GetLockOnTarget(), 501u);
    // False steps forward to the nearest monster not yet visited and adds it to the visited list;
    // true walks back through that list without adding to it.
    me->SelectLockOnTarget(false);
    EXPECT_EQ(me->GetLockOnTarget(), 502u);
    me->SelectLockOnTarget(false);
    EXPECT_EQ(me->GetLockOnTarget(), 503u);
    // Stepping back walks the visited list, wrapping at its start.
    me->SelectLockOnTarget(true);
    EXPECT_EQ(me->GetLockOnTarget(), 502u);
    me->SelectLockOnTarget(true);
    EXPECT_EQ(me->GetLockOnTarget(), 501u);
    me->SelectLockOnTarget(true);
    EXPECT_EQ(me->GetLockOnTarget(), 503u);
    // 503 is the last entry of the visited list and no unvisited monster remains, so a forward
    // step has nowhere to go. It ends the mode and empties the list instead of starting again at
    // 501.
    me->SelectLockOnTarget(false);
    EXPECT_FALSE(me->IsLockOnMode());
    EXPECT_EQ(me->GetLockOnTarget(), CPlayer::kNoObject);
    EXPECT_TRUE(me->GetLockOnVisited().empty());
    // Each marker went on once and off once.
    const auto marks = Calls("AutoTargetMarked");
    // The targets ran 501, 502, 503, 502, 501, 503 and then none. Each id was therefore locked
    // twice and released twice, which gives two calls with 1 and two calls with 0 per id.
    for (int id : {501, 502, 503}) {
        EXPECT_EQ(std::count(marks.begin(), marks.end(), CMyPlayer::ActionCall{"AutoTargetMarked", id, 1}), 2) << id;
        EXPECT_EQ(std::count(marks.begin(), marks.end(), CMyPlayer::ActionCall{"AutoTargetMarked", id, 0}), 2) << id;
    }
}

TEST_F(MyPlayerLockOn, InAPlayersMazeAnEnemyBehindAWallIsPassedOverForOneInTheOpen) {
    // With this flag enemy players are the candidates instead of monsters: monster 501 stands only
    // 300 away and still must not be chosen. The differing nations, 1 against 2, make the two
    // players enemies.
    g_bMazeKind5 = 1;
    me->SetNation(1);
    Add<CPlayer>("CPlayer", 601, {0.0f, 400.0f, 0.0f})->SetNation(2);   // nearer, behind the wall
    Add<CPlayer>("CPlayer", 602, {0.0f, -800.0f, 0.0f})->SetNation(2);  // in the open
    vHavokAiModule& nav = *vHavokAiModule::GetInstance();
    // The blocker sits at y 200, on the line to 601 at y 400. Player 602 is on the opposite side
    // at y -800, so its line stays clear and it wins although it is twice as far away.
    nav.AddBlocker(0.0f, 200.0f, 60.0f);
    me->SetLockOnMode(true);
    // The target is read while the blocker still stands. The navigation module is a shared
    // instance, so its pathing is reset before the test ends.
    const std::uint32_t locked = me->GetLockOnTarget();
    nav.ResetPathing();
    EXPECT_EQ(locked, 602u);
}

TEST_F(MyPlayerLockOn, TheLockOnKeyLocksTheNearestAndAPressWithATargetReleasesIt) {
    CKeyOption& keys = COptionManager::GetInstance().m_Key;
    // The key options are shared by the whole process. The old key and modifier are kept here and
    // put back at the end, so that later tests see the usual binding.
    const int saved = keys.GetKey(CKeyOption::SetTarget), savedModifier = keys.GetModifier(CKeyOption::SetTarget);
    constexpr int kT = 84 + 127;
    keys.SetBinding(CKeyOption::SetTarget, kT, CKeyOption::kNoKey);
    EXPECT_EQ(me->InputProcess(kT, 0), 1);
    EXPECT_TRUE(me->IsLockOnMode());
    EXPECT_EQ(me->GetLockOnTarget(), 501u);
    EXPECT_EQ(Calls("AutoTargetMarked"), (std::vector<CMyPlayer::ActionCall>{{"AutoTargetMarked", 501, 1}}));
    // The same key with a target held releases it; it does not step on to 502. The marker call
    // with 0 below confirms that 501 was let go.
    EXPECT_EQ(me->InputProcess(kT, 0), 1);
    EXPECT_FALSE(me->IsLockOnMode());
    EXPECT_EQ(me->GetLockOnTarget(), CPlayer::kNoObject);
    EXPECT_EQ(Calls("AutoTargetMarked").back(), (CMyPlayer::ActionCall{"AutoTargetMarked", 501, 0}));
    // Locked again: the nearest, not the next one.
    me->InputProcess(kT, 0);
    EXPECT_EQ(me->GetLockOnTarget(), 501u);
    keys.SetBinding(CKeyOption::SetTarget, saved, savedModifier);
}

TEST_F(MyPlayerLockOn, NothingInRangeLeavesLockOnOnWithoutATarget) {
    // All three go just beyond the range, then 501 comes back to exactly 3000. This pins the limit
    // as inclusive: 3000 is found, 3001 is not.
    for (std::uint32_t id : {501u, 502u, 503u}) g_pObjectMng->GetMoverObject(id)->SetPosition({3001.0f, 0.0f, 0.0f});
    g_pObjectMng->GetMoverObject(501)->SetPosition({3000.0f, 0.0f, 0.0f});
    EXPECT_EQ(me->SetLockOnMode(true), 1);
    EXPECT_EQ(me->GetLockOnTarget(), 501u);  // exactly 3000 is in range
    g_pObjectMng->GetMoverObject(501)->SetStatus(CMoverEx::ST_DEAD);
    // Turning the mode on while it is already on searches afresh. The dead 501 no longer counts
    // and the others are out of range, so the mode stays on with no target, unlike a forward step
    // past the last monster, which ends it.
    me->SetLockOnMode(true);
    EXPECT_TRUE(me->IsLockOnMode());
    EXPECT_EQ(me->GetLockOnTarget(), CPlayer::kNoObject);
}

TEST_F(MyPlayerLockOn, TheCameraTurnsTowardsTheTargetATenthAFrame) {
    me->SetLockOnMode(true);  // 501: straight down the -y axis
    // Cleared after locking, so that only camera lines written by the two frames are collected.
    m_journal.clear();
    Frame();
    Frame();
    std::vector<std::string> turns;
    for (const std::string& line : m_journal)
        if (line.rfind("FollowCameraYaw", 0) == 0) turns.push_back(line);
    ASSERT_EQ(turns.size(), 2u);
    // A camera that snapped to the target would write the same yaw twice. Two different values
    // show that the turn is spread over frames.
    EXPECT_NE(turns[0], turns[1]);
}

TEST_F(MyPlayerLockOn, ATargetThatWalksAwayOrDiesEndsLockOnOnTheNextFrame) {
    me->SetLockOnMode(true);
    // One unit beyond the 3000 range. Nothing is expected from the move itself; the frame that
    // follows checks the target and ends the mode.
    g_pObjectMng->GetMoverObject(501)->SetPosition({0.0f, -3001.0f, 0.0f});
    Frame();
    EXPECT_FALSE(me->IsLockOnMode());
    EXPECT_EQ(me->GetLockOnTarget(), CPlayer::kNoObject);

    me->SetLockOnMode(true);
    // 501 is still out of range, so the new search finds 502 at 600 as the nearest.
    EXPECT_EQ(me->GetLockOnTarget(), 502u);
    g_pObjectMng->GetMoverObject(502)->SetStatus(CMoverEx::ST_DEAD);
    Frame();
    EXPECT_FALSE(me->IsLockOnMode());
}

TEST_F(MyPlayerLockOn, ADestroyedTargetIsReleasedAtOnceAndLeavesTheVisitedList) {
    me->SetLockOnMode(true);
    me->SelectLockOnTarget(false);
    ASSERT_EQ(me->GetLockOnTarget(), 502u);
    // No frame runs between this call and the checks: destruction itself must clear the target, or
    // the player would hold the id of an object that is gone. The visited list shrinks from 501,
    // 502 to 501.
    g_pObjectMng->DestroyMonster(502);
    EXPECT_EQ(me->GetLockOnTarget(), CPlayer::kNoObject);
    EXPECT_EQ(me->GetLockOnVisited(), (std::vector<std::uint32_t>{501}));
    // 501 is not the current target, yet it must leave the list too, otherwise a step back could
    // choose a destroyed monster.
    g_pObjectMng->DestroyMonster(501);
    EXPECT_TRUE(me->GetLockOnVisited().empty());
}

// ---- Decks ---------------------------------------------------------------------

class MyPlayerDecks : public MyPlayerRecords {
protected:
    // The skill list is a shared instance, so it is zeroed before being filled. Page 2 has a zero
    // between 100 and 300: a search that stopped at the first zero would miss 300. Page 5 holds
    // 600 in its fourth slot, so looking at one page is not enough.
    void SetUp() override {
        MyPlayerRecords::SetUp();
        CMySkillList& list = CMySkillList::GetInstance();
        std::memset(list.m_ActiveGroups, 0, sizeof(list.m_ActiveGroups));
        list.m_ActiveGroups[2][0] = 100;
        list.m_ActiveGroups[2][1] = 0;
        list.m_ActiveGroups[2][2] = 300;
        list.m_ActiveGroups[2][3] = 400;
        list.m_ActiveGroups[5][3] = 600;
    }
    void TearDown() override {
        CMySkillList& list = CMySkillList::GetInstance();
        std::memset(list.m_ActiveGroups, 0, sizeof(list.m_ActiveGroups));
        list.SetSkillNaviGroupForTest(-1);
        MyPlayerRecords::TearDown();
    }
};

TEST_F(MyPlayerDecks, AnyDeckHoldsSkillsOfEveryPage) {
    EXPECT_TRUE(me->IsSkillInAnyDeck(600));
    EXPECT_TRUE(me->IsSkillInAnyDeck(300));
    EXPECT_FALSE(me->IsSkillInAnyDeck(700));
}

// Without a guided group no page gives a deck bonus and nothing turns the
// deck (which answers turn it: SkillUseResult's DeckTurn cases).
TEST_F(MyPlayerDecks, WithoutAGuidedGroupThereIsNoDeckBonusAndNoTurn) {
    CMySkillList& list = CMySkillList::GetInstance();
    list.SetSkillNaviGroupForTest(-1);
    EXPECT_FALSE(list.IsSkillNaviChainBroken(100));
    // Skill 300 does sit in the deck on page 2, so the null answer comes from the absent guided
    // group and not from an unknown skill.
    EXPECT_EQ(me->GetDeckBonusForSkill(300), nullptr);
}

// ---- Releasing all helpers -----------------------------------------------------

class MyPlayerHelperRelease : public MyPlayerWireTest {
protected:
    // Sets up the case in which a release is allowed: one summoned helper owned by the local
    // player, and helper state 1. The data belongs to a shared manager, so TearDown has to undo
    // both.
    void SetUp() override {
        MyPlayerWireTest::SetUp();
        CCommunityManager::GetInstance().GetHelperDatacontroller().AddSummonedHelper(
            SummonedHelperData{.objectId = 77, .ownerId = kMe});
        CCommunityManager::GetInstance().GetHelperDatacontroller().SetHelperState(1);
    }
    void TearDown() override {
        CCommunityManager::GetInstance().GetHelperDatacontroller().ClearSummonedHelpers();
        CCommunityManager::GetInstance().GetHelperDatacontroller().SetHelperState(0);
        MyPlayerWireTest::TearDown();
    }
};

TEST_F(MyPlayerHelperRelease, OnlyTheOwnerOfAHelperThatIsNotBusyReleasesThem) {
    CMyPlayer::SetTickCountForTest(50000);
    CHelperDatacontroller& helpers = CCommunityManager::GetInstance().GetHelperDatacontroller();
    helpers.SetHelperState(2);
    EXPECT_FALSE(me->ReleaseAllHelpers());  // busy
    helpers.SetHelperState(1);
    helpers.ClearSummonedHelpers();
    // The id is new but the deciding part is the owner, one past the local player's. The same id
    // 78 with the right owner is accepted at the end of this test.
    helpers.AddSummonedHelper(SummonedHelperData{.objectId = 78, .ownerId = kMe + 1});
    EXPECT_FALSE(me->ReleaseAllHelpers());  // another player's helper
    helpers.ClearSummonedHelpers();
    EXPECT_FALSE(me->ReleaseAllHelpers());  // no helper at all
    // These three refusals are silent. That differs from a release asked for too early, which
    // writes a HelperReleaseWait entry.
    EXPECT_TRUE(Actions().empty());
    helpers.AddSummonedHelper(SummonedHelperData{.objectId = 78, .ownerId = kMe});
    EXPECT_TRUE(me->ReleaseAllHelpers());
}

// The SupporterRelease key releases the helpers while start-up feature 0 is
// on; with it off the key does nothing.
TEST_F(MyPlayerHelperRelease, TheSupporterReleaseKeyReleasesTheHelpersWithFeatureZeroOn) {
    CMyPlayer::SetTickCountForTest(50000);
    // Runs a frame before looking, then counts the release requests, main 39 with sub 20, among
    // those on the wire.
    const auto releases = [this] {
        Frame();
        int n = 0;
        for (const Request& r : Requests()) n += r.main == 39 && r.sub == 20;
        return n;
    };
    CGeneral::GetInstance().m_byFeatureSwitch[0] = 0;
    // The key press answers 1 whether the feature is on or off, so the result cannot tell the
    // cases apart. Only the request count can.
    EXPECT_EQ(Input(CKeyOption::SupporterRelease, CMyPlayer::eKeyState_Press), 1);
    EXPECT_EQ(releases(), 0);
    CGeneral::GetInstance().m_byFeatureSwitch[0] = 1;
    EXPECT_EQ(Input(CKeyOption::SupporterRelease, CMyPlayer::eKeyState_Press), 1);
    EXPECT_EQ(releases(), 1);
    // The switch lives in a shared instance and is put back to off for the tests that follow.
    CGeneral::GetInstance().m_byFeatureSwitch[0] = 0;
}

TEST_F(MyPlayerHelperRelease, ReleasesAreTenSecondsApartAndAnEarlyOneTellsTheWholeSecondsLeft) {
    CMyPlayer::SetTickCountForTest(50000);
    EXPECT_TRUE(me->ReleaseAllHelpers());
    struct Case {
        std::uint64_t tick;
        int secondsLeft;
    };
    // The release at 50000 opens the next one at 60000. At 53200, 6800 ms remain and 6 is told, so
    // fractions are dropped. At 59900 and 59999 less than a second remains, yet 1 is told and
    // never 0.
    for (const Case& c : {Case{53200, 6}, Case{59900, 1}, Case{59999, 1}}) {
        me->ClearActionJournal();
        CMyPlayer::SetTickCountForTest(c.tick);
        EXPECT_FALSE(me->ReleaseAllHelpers());
        ASSERT_EQ(Actions().size(), 1u);
        EXPECT_EQ(Actions()[0], (CMyPlayer::ActionCall{"HelperReleaseWait", 22674, c.secondsLeft})) << c.tick;
    }
    // Exactly ten seconds is enough. The refusal at 59999 did not restart the wait, which still
    // counts from the accepted release at 50000.
    CMyPlayer::SetTickCountForTest(60000);
    EXPECT_TRUE(me->ReleaseAllHelpers());
    Frame();
    int releases = 0;
    for (const Request& r : Requests()) releases += r.main == 39 && r.sub == 20;
    // Five attempts, two requests: the three early ones were stopped before anything was sent.
    EXPECT_EQ(releases, 2);
}

// ---- Sequence capture ----------------------------------------------------------

class MyPlayerCapture : public MyPlayerRecords {
protected:
    // The list of screenshots is static, so it is emptied before and after each test. Sequence 300
    // lasts 0.12 s, a little over two steps of 0.05 s, and 301 lasts 0.01 s, less than one.
    void SetUp() override {
        MyPlayerRecords::SetUp();
        VisGame_cl::ClearScreenShots();
        auto anims = std::make_shared<VAnimationSet>();
        anims->RegisterAnimInfo(300, 1, 0, "Idle", 1, 0.12f);
        anims->RegisterAnimInfo(301, 2, 0, "Short", 1, 0.01f);
        me->GetAnimEntity().SetAnimationSet(anims);
    }
    void TearDown() override {
        VisGame_cl::ClearScreenShots();
        MyPlayerRecords::TearDown();
    }
    // The file names saved, without the folder.
    std::vector<std::string> Saved() const {
        std::vector<std::string> names;
        for (const auto& shot : VisGame_cl::GetScreenShots()) {
            // The checks sit inside the helper, so every test that reads the names also confirms
            // that each picture was written and is not a JPEG.
            EXPECT_TRUE(shot.written) << shot.path;
            EXPECT_FALSE(shot.jpeg);
            // A path without a slash is kept whole: find_last_of then returns npos, and adding one
            // wraps to 0.
            names.push_back(shot.path.substr(shot.path.find_last_of('/') + 1));
        }
        return names;
    }
    // Looks at the file on disk and not at the screenshot record. A missing file or one shorter
    // than eight bytes answers false.
    static bool IsPng(const std::string& path) {
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return false;
        unsigned char head[8] = {};
        const bool read = std::fread(head, 1, 8, f) == 8;
        std::fclose(f);
        static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        return read && std::memcmp(head, kSignature, 8) == 0;
    }
    qmtest::TempDir m_dir;
};

TEST_F(MyPlayerCapture, AnAnimationShorterThanOneStepGivesTheFirstAndTheEndPictureThenStops) {
    me->GetAnimEntity().PlaySequence(301, true);
    me->StartSequenceCapture((m_dir / "Shot").c_str(), 20.0f);
    EXPECT_TRUE(me->GetAnimEntity().IsPaused());
    // Two pictures need only two frames. The extra ones show that the capture has stopped by
    // itself and saves nothing more.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(Saved(), (std::vector<std::string>{"Shot_0000.png", "Shot_9999.png"}));
    EXPECT_TRUE(IsPng(m_dir / "Shot_0000.png"));
    EXPECT_TRUE(IsPng(m_dir / "Shot_9999.png"));
    EXPECT_EQ(me->GetCaptureFrame(), -1);
    EXPECT_FALSE(me->GetAnimEntity().IsPaused());
}

TEST_F(MyPlayerCapture, StepsFollowTheRateAndStopAtTheEndOfTheAnimation) {
    me->GetAnimEntity().PlaySequence(300, true);
    me->StartSequenceCapture((m_dir / "Run").c_str(), 0.0f);  // no rate: 0.05 s steps
    std::vector<float> times;
    for (int i = 0; i < 6; ++i) {
        // The time is read after each frame has saved its picture and moved on. Frame one saves
        // 0000 and goes to 0.05, frame two saves 0001 and goes to 0.10, and frame three saves 0002
        // and would reach 0.15 but is held at 0.12. Frame four saves 9999, and the last two frames
        // save nothing.
        Frame();
        times.push_back(me->GetAnimEntity().GetSequenceTime());
    }
    EXPECT_EQ(Saved(), (std::vector<std::string>{"Run_0000.png", "Run_0001.png", "Run_0002.png", "Run_9999.png"}));
    EXPECT_FLOAT_EQ(times[0], 0.05f);
    EXPECT_FLOAT_EQ(times[1], 0.10f);
    EXPECT_FLOAT_EQ(times[2], 0.12f);  // held at the length for the last picture
}

TEST_F(MyPlayerCapture, StopEndsTheCaptureAndAStartFromAnEmptyPrefixStillNamesItsFiles) {
    me->GetAnimEntity().PlaySequence(300, true);
    {
        // A null prefix leaves no folder in the file name, so the picture lands in the current
        // directory. The scope moves that into the temporary folder while the capture runs.
        qmtest::ScopedCurrentDirectory here(m_dir.path());
        me->StartSequenceCapture(nullptr, 100.0f);
        Frame();
        me->StopSequenceCapture();
        // This frame would save the next picture if the capture were still running. Stopping also
        // skips the 9999 end picture, so one file remains.
        Frame();
    }
    EXPECT_EQ(Saved(), (std::vector<std::string>{"_0000.png"}));
    EXPECT_FALSE(me->GetAnimEntity().IsPaused());
}

// ---- Skill prefab scenes -------------------------------------------------------

class MyPlayerPrefab : public MyPlayerRecords {
protected:
    void SetUp() override {
        MyPlayerRecords::SetUp();
        // The prefab names its entities by class, so the class has to be registered before a
        // prefab is loaded.
        V_REGISTER_CLASS(VisBaseEntity_cl);
        qmtest::WriteFile(m_dir / "World/Stage.vprefab",
                          "<prefab><entity class=\"VisBaseEntity_cl\" pos=\"0 100 0\"/>"
                          "<entity class=\"VisBaseEntity_cl\" pos=\"-50 0 10\"/></prefab>");
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_dir.path().c_str()));
        // A position and yaw away from the defaults, so that a restore can be told from a mere
        // reset to zero.
        me->SetPosition({120.0f, 340.0f, 5.0f});
        me->SetYaw(75.0f);
        me->ClearActionJournal();
    }
    void TearDown() override {
        VPrefabManager::GlobalManager().RemoveAll();
        VisFile_cl::RemoveDataDirectory(m_dir.path().c_str());
        MyPlayerRecords::TearDown();
    }
    // Builds a scene of the prefab kind. The last value, 3, is the flag that should come back as
    // the argument of StartDirection.
    static CMyPlayer::SkillPrefabScene Scene(const char* name, const char* direction = "0") {
        return {CMyPlayer::kPrefabSceneKind, name, direction, 3};
    }
    qmtest::TempDir m_dir;
};

TEST_F(MyPlayerPrefab, AMissingPrefabChangesNeitherThePlayerNorTheWindows) {
    // The prefab must be found before anything is touched. Had the player been moved or the panel
    // hidden first, a failed entry would leave both that way.
    EXPECT_FALSE(me->EnterSkillPrefab(Scene("NoSuchStage", "Dir")));
    EXPECT_EQ(me->GetPosition(), hkvVec3(120.0f, 340.0f, 5.0f));
    EXPECT_FLOAT_EQ(me->GetYaw(), 75.0f);
    EXPECT_FALSE(me->IsSkillPrefabActive());
    EXPECT_TRUE(Actions().empty());
    // Another scene kind is not a prefab scene at all.
    CMyPlayer::SkillPrefabScene other = Scene("Stage");
    // The Stage prefab does exist, so this refusal is due to the scene kind alone.
    other.sceneKind = 1;
    EXPECT_FALSE(me->EnterSkillPrefab(other));
    EXPECT_EQ(me->GetPrefabObjectCount(), 0);
}

TEST_F(MyPlayerPrefab, EnterAndLeaveRestorePositionYawAndPanel) {
    // Taken before entering, so the test can show that exactly the two entities of the prefab
    // appear and that leaving removes both.
    const int before = VisGame_cl::GetEntityCount();
    ASSERT_TRUE(me->EnterSkillPrefab(Scene("Stage")));
    EXPECT_TRUE(me->IsSkillPrefabActive());
    EXPECT_EQ(me->GetPosition(), me->GetPrefabAnchor());
    EXPECT_EQ(me->GetPrefabAnchor(), hkvVec3(-10000.0f, -10000.0f, -10000.0f));
    EXPECT_FLOAT_EQ(me->GetYaw(), 0.0f);
    EXPECT_EQ(me->GetPrefabObjectCount(), 2);
    EXPECT_EQ(VisGame_cl::GetEntityCount(), before + 2);
    // A direction name "0" starts no direction.
    EXPECT_EQ(Actions(), (std::vector<CMyPlayer::ActionCall>{{"InGamePanelVisible", 0}}));

    // Clearing the journal here ensures that the camera reset found at the end was written by
    // leaving the scene.
    m_journal.clear();
    me->LeaveSkillPrefab(Scene("Stage"));
    EXPECT_FALSE(me->IsSkillPrefabActive());
    EXPECT_EQ(me->GetPosition(), hkvVec3(120.0f, 340.0f, 5.0f));
    EXPECT_FLOAT_EQ(me->GetYaw(), 75.0f);
    EXPECT_EQ(me->GetPrefabObjectCount(), 0);
    EXPECT_EQ(VisGame_cl::GetEntityCount(), before);
    EXPECT_EQ(Actions().back(), (CMyPlayer::ActionCall{"InGamePanelVisible", 1}));
    EXPECT_NE(std::find(m_journal.begin(), m_journal.end(), "ResetToFollowCamera"), m_journal.end());
}

TEST_F(MyPlayerPrefab, ACameraDirectionStartsWithItsFlagAndARevertPutsThePlayerBack) {
    ASSERT_TRUE(me->EnterSkillPrefab(Scene("Stage", "Dir_Skill")));
    EXPECT_EQ(Actions().back(), (CMyPlayer::ActionCall{"StartDirection", 3}));
    // A distinct time lets the test recognise when a revert was recorded: it stays 0 after the
    // zero text and becomes 12.5 after the real one.
    m_fNow = 12.5f;
    m_pTimer->SetTime(m_fNow);
    // The server refuses the skill move (6, 7): a zero text changes nothing,
    // a text puts the player back where the skill started, idle.
    PlayScene scene;
    // Sends a refusal through the scene's packet handling instead of calling the player directly.
    // The lambda returns nothing because ASSERT_TRUE may only be used in a void function.
    const auto refuse = [&](std::uint16_t textId) {
        XPacket built(6, 7);
        STMoveActionResult body;
        body.textId = textId;
        ASSERT_TRUE(Wire::WriteRecord(built, body));
        DeliverToPlayScene(scene, built);
    };
    refuse(0);
    EXPECT_EQ(me->GetPosition(), me->GetPrefabAnchor());
    EXPECT_FLOAT_EQ(me->GetLastRevertTime(), 0.0f);
    refuse(31001);
    // The player returns to the spot held before entering, not to the anchor, and the yaw of 75
    // comes back with it, although the scene itself has not been left yet.
    EXPECT_EQ(me->GetPosition(), hkvVec3(120.0f, 340.0f, 5.0f));
    EXPECT_FLOAT_EQ(me->GetYaw(), 75.0f);
    EXPECT_EQ(me->GetCurMotion(), CMoverEx::MOTION_STAND);
    EXPECT_FLOAT_EQ(me->GetLastRevertTime(), 12.5f);
    me->LeaveSkillPrefab(Scene("Stage"));
}
