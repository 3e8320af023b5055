// Crowds: the pending-player queue and its ranking against the
// visible-player budget, the mover visibility budget with frame skipping
// and particles, the scene-wide switches, and a player dressed from its
// record in numbered steps.
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "Engine/VAnimationEntity.h"
#include "Engine/VisFrustum.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/hkvAlignedBBox.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GamePlugin/SystemOption.h"
#include "PlayerFixture.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MONSTER.h"
#include "UI/Framework/MoverPreviewComponent.h"

namespace regtest {
namespace {

// The player fixture with a friend list.
class CrowdNeighbours : public RecordingPlayerNeighbours {
public:
    using RecordingPlayerNeighbours::RecordingPlayerNeighbours;
    bool IsFriend(std::uint32_t id) override { return friends.count(id) != 0; }
    // Ids a test wants ranked as friends. The set starts empty, so nobody is a friend until a test
    // fills it; the matching party set comes from the base class.
    std::set<std::uint32_t> friends;
};

// Fixture for the pending-queue tests and base of the visibility and staged-creation fixtures. It
// puts the neighbours with a friend list in place and starts each test with default options and a
// frustum that cuts nothing off.
class Crowds : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Comes after the base set-up, so that the friends and party a test writes into m_crowd
        // are the ones the registry asks about when it ranks players.
        m_crowd.Install();
        SystemOption::GetInstance().Reset();
        // A frustum without planes counts every box as inside, so no mover is hidden for being out
        // of view unless a test adds a plane.
        VisRenderContext_cl::GetMainRenderContext()->SetViewFrustum(VisFrustum_cl());
    }
    void TearDown() override {
        VisRenderContext_cl::GetMainRenderContext()->SetViewFrustum(VisFrustum_cl());
        SystemOption::GetInstance().Reset();
        // These globals and the option singleton outlive the fixture object, so a maze, versus or
        // world value left here would change how later tests in the same process behave.
        g_bInMaze = 0;
        g_byVersusMode = 0;
        g_nCurrentWorldID = 0;
        PlayerTest::TearDown();
    }
    // Only x is written to the header, so tests set distance along one axis. The queue takes a
    // pending player's position from this header. Passing class 0 gives a record whose build
    // fails.
    static STCharInfoEx Record(std::uint32_t id, float x, std::uint8_t playerClass = kClass) {
        STCharInfoEx info;
        info.objectId = id;
        info.base.charClass = playerClass;
        info.base.name = L"P" + std::to_wstring(id);
        info.header.x = x;
        return info;
    }
    // Counts finished creations rather than calls to CreatePlayer: a player built step by step
    // writes this log line at its last step, so a half-built one is not counted.
    int CreatedLogLines() const { return static_cast<int>(LogLinesWith("CreatePlayer(Created Count").size()); }

    CrowdNeighbours m_crowd{m_journal};
};

// --- Pending queue and ranking ------------------------------------------------------------

TEST_F(Crowds, PendingRecordIsKeptOnceAndBoardingsNeedAPendingPlayer) {
    EXPECT_TRUE(m_registry->AddPendingPlayer(Record(70, 100.0f)));
    // The repeated id is refused and the second record's x of 900 is thrown away, which is why the
    // position read below is still 100.
    EXPECT_FALSE(m_registry->AddPendingPlayer(Record(70, 900.0f)));
    ASSERT_TRUE(m_registry->IsPendingPlayer(70));
    EXPECT_FLOAT_EQ(m_registry->FindPendingPlayer(70)->position.x, 100.0f);  // the first record stays
    m_registry->AddTransportTake(71, 3, 0.0f);  // neither pending nor built
    EXPECT_EQ(m_registry->GetTransportTakeCount(), 0);
    m_registry->AddTransportTake(70, 3, 0.0f);
    EXPECT_EQ(m_registry->GetTransportTakeCount(), 1);
    // Clearing the queue also removes the boarding of player 70; otherwise it would be left
    // waiting for a player that is no longer queued.
    m_registry->ClearPendingPlayers();
    EXPECT_EQ(m_registry->GetTransportTakeCount(), 0);
}

TEST_F(Crowds, ARecordTakenFromTheKeptOnesStartsLikeANewOne) {
    // The registry holds a stock of ready-made records. Queuing takes one out and dropping puts it
    // back, so the count falls by one and returns to the same number in this test.
    const std::size_t kept = m_registry->GetKeptPendingRecordCount();
    EXPECT_EQ(kept, CObjectMng::kKeptPendingRecords);  // made with the registry
    ASSERT_TRUE(m_registry->AddPendingPlayer(Record(80, 100.0f)));
    EXPECT_EQ(m_registry->GetKeptPendingRecordCount(), kept - 1);
    CObjectMng::PendingPlayer* first = m_registry->FindPendingPlayer(80);
    ASSERT_NE(first, nullptr);
    // Several kinds of field, including a buff, are made dirty on purpose, so that a field missed
    // by the reset would show up on the record's next use.
    first->stats[0] = 7;
    first->floatStats[1] = 2.5f;
    first->further = 9;
    ASSERT_TRUE(m_registry->SetPendingPlayerBuff(80, 1001, 5.0f, 2, 44, 1));
    // The order is copied out now because reuse overwrites the record. The address is kept to
    // prove that player 81 gets the very same object.
    const std::uint64_t firstOrder = first->order;
    const CObjectMng::PendingPlayer* address = first;

    m_registry->DropPendingPlayer(80);
    EXPECT_FALSE(m_registry->IsPendingPlayer(80));
    EXPECT_EQ(m_registry->GetKeptPendingRecordCount(), kept);

    // The next record queued takes the dropped one: nothing of player 80 is left.
    CObjectMng::PendingPlayer& reused = m_registry->AddPendingPlayer(81);
    EXPECT_EQ(&reused, address);
    EXPECT_EQ(reused.info.objectId, 81u);
    EXPECT_TRUE(reused.info.base.name.empty());
    EXPECT_EQ(reused.stats[0], 0);
    EXPECT_FLOAT_EQ(reused.floatStats[1], 0.0f);
    EXPECT_EQ(reused.further, 0u);
    EXPECT_TRUE(reused.buffs.empty());
    // The order is the one value that must not fall back to its start: it keeps rising across
    // reuse, so a recycled record counts as queued later than its previous owner.
    EXPECT_GT(reused.order, firstOrder);
    EXPECT_FLOAT_EQ(reused.position.x, 0.0f);
    EXPECT_FALSE(m_registry->IsPendingPlayer(80));
    EXPECT_EQ(m_registry->GetPendingPlayerCount(), 1);
    // A record of an id already queued is the same record, not a kept one.
    EXPECT_EQ(&m_registry->AddPendingPlayer(81), address);
    EXPECT_EQ(m_registry->GetKeptPendingRecordCount(), kept - 1);
    m_registry->ClearPendingPlayers();
    EXPECT_EQ(m_registry->GetKeptPendingRecordCount(), kept);
}

TEST_F(Crowds, MoreRecordsThanAreKeptAreStillQueuedAndOnlyTheLimitIsKept) {
    // More than twice the stock, so the queue has to make further records once the kept ones run
    // out. The kept count then stands at zero while the queue holds all of them.
    const std::uint32_t count = static_cast<std::uint32_t>(CObjectMng::kKeptPendingRecords) * 2 + 5;
    for (std::uint32_t id = 1000; id < 1000 + count; ++id) ASSERT_TRUE(m_registry->AddPendingPlayer(Record(id, float(id))));
    EXPECT_EQ(m_registry->GetPendingPlayerCount(), static_cast<int>(count));
    EXPECT_EQ(m_registry->GetKeptPendingRecordCount(), 0u);
    for (std::uint32_t id = 1000; id < 1000 + count; ++id) {
        const CObjectMng::PendingPlayer* pending = m_registry->FindPendingPlayer(id);
        ASSERT_NE(pending, nullptr);
        EXPECT_EQ(pending->info.objectId, id);
        EXPECT_FLOAT_EQ(pending->position.x, float(id));
    }
    m_registry->ClearPendingPlayers();
    EXPECT_EQ(m_registry->GetPendingPlayerCount(), 0);
    // Twice the limit plus five records were queued, but just the limit goes back into the stock,
    // so one crowded moment does not enlarge it for good.
    EXPECT_EQ(m_registry->GetKeptPendingRecordCount(), CObjectMng::kKeptPendingRecords);
    // Queued again, each record holds its own player's values.
    for (std::uint32_t id = 2000; id < 2000 + count; ++id) ASSERT_TRUE(m_registry->AddPendingPlayer(Record(id, float(id))));
    // The second round uses other ids and mixes recycled records with new ones; id, name and x are
    // all compared, so values left from the 1000 range would be caught.
    for (std::uint32_t id = 2000; id < 2000 + count; ++id) {
        const CObjectMng::PendingPlayer* pending = m_registry->FindPendingPlayer(id);
        ASSERT_NE(pending, nullptr);
        EXPECT_EQ(pending->info.objectId, id);
        EXPECT_EQ(pending->info.base.name, L"P" + std::to_wstring(id));
        EXPECT_FLOAT_EQ(pending->position.x, float(id));
    }
    EXPECT_FALSE(m_registry->IsPendingPlayer(1000));
}

// Each group is sorted by distance inside itself. Party members 8 and 3 stand at 800 and 900,
// friends 2 and 6 at 500 and 700, league mates 5 and 4 at 50 and 300. Strangers 1 and 7 come last
// although both stand at 5.
TEST_F(Crowds, RankingPutsPartyThenFriendsThenLeagueThenDistance) {
    using C = CObjectMng::PendingCandidate;
    // id, x, league
    std::vector<C> list = {{1, {5, 0, 0}, 0, 0},   {2, {500, 0, 0}, 0, 0}, {3, {900, 0, 0}, 0, 0},
                           {4, {300, 0, 0}, 9, 0}, {5, {50, 0, 0}, 9, 0},  {6, {700, 0, 0}, 0, 0},
                           {7, {5, 0, 0}, 0, 0},   {8, {800, 0, 0}, 0, 0}};
    m_crowd.friends = {2, 6};
    m_crowd.party = {3, 8};
    // Distances are measured from the origin, and 9 is the local player's own league, which makes
    // candidates 4 and 5 league mates.
    CObjectMng::SortPendingPlayerCandidates(hkvVec3(), 9, &m_crowd, list);
    std::vector<std::uint32_t> order;
    for (const C& c : list) order.push_back(c.id);
    // Party (nearest first), friends, league mates, then strangers with the
    // equal distances in the order collected.
    EXPECT_EQ(order, (std::vector<std::uint32_t>{8, 3, 2, 6, 5, 4, 1, 7}));
    // Without a league of its own, a league id of 0 on others means nothing.
    std::vector<C> none = {{1, {5, 0, 0}, 0, 0}, {2, {1, 0, 0}, 0, 0}};
    // A null neighbours pointer is accepted and means no party and no friends. With own league 0
    // the distance decides, so candidate 2 at 1 comes before candidate 1 at 5.
    CObjectMng::SortPendingPlayerCandidates(hkvVec3(), 0, nullptr, none);
    EXPECT_EQ(none[0].id, 2u);
}

TEST_F(Crowds, BudgetFollowsTheOptionAndStrayValuesCountAsZero) {
    // Pairs of option value and expected budget. Values outside 0 to 2, negative ones included,
    // give the result of option 0 and must not index past the table.
    const int cases[][2] = {{0, 15}, {1, 30}, {2, 50}, {3, 15}, {-1, 15}, {200, 15}};
    for (const auto& c : cases) EXPECT_EQ(CObjectMng::GetVisiblePlayerBudget(c[0]), c[1]) << c[0];
    const int rows[][2] = {{0, 20}, {1, 40}, {2, 100}, {3, 20}, {-4, 20}};
    for (const auto& c : rows) EXPECT_EQ(CObjectMng::GetObjectVisibilityRow(c[0]).shownMovers, c[1]) << c[0];
    const int particles[][2] = {{0, 5}, {1, 10}, {2, 20}, {3, 5}, {-1, 5}};
    for (const auto& c : particles) EXPECT_EQ(CObjectMng::GetParticleBudget(c[0]), c[1]) << c[0];
}

// Player ids run from 100 at x 5000 down to 159 at x 4410. Fifteen places go to party member 120,
// friend 100 and the 13 nearest others, ids 147 to 159, so 146 at 4540 just misses and 45 of the
// 60 stay pending.
TEST_F(Crowds, LoopbackCrowdBuildsTheBestFifteenOnePerSecond) {
    CMyPlayer* me = AddMyPlayer(1);
    me->SetPosition(hkvVec3());
    // 60 players, nearest last; 100 a friend far away, 120 in the party.
    for (std::uint32_t id = 100; id < 160; ++id) m_registry->AddPendingPlayer(Record(id, 5000.0f - (id - 100) * 10.0f));
    m_crowd.friends = {100};
    m_crowd.party = {120};
    auto built = [&] {
        int count = 0;
        for (std::uint32_t id = 100; id < 160; ++id) count += m_registry->GetPlayer(id) != nullptr;
        return count;
    };
    // Elapsed time adds up between calls: two halves reach the full second, and the pass then
    // builds a single player.
    m_registry->UpdatePendingPlayers(0.5f);
    EXPECT_EQ(built(), 0);  // not a second yet
    m_registry->UpdatePendingPlayers(0.5f);
    ASSERT_NE(m_registry->GetPlayer(120), nullptr);  // the party member first
    EXPECT_EQ(CreatedLogLines(), 1);
    m_registry->UpdatePendingPlayers(1.0f);
    EXPECT_NE(m_registry->GetPlayer(100), nullptr);  // then the friend
    // Thirty passes are more than the 13 still needed, so the count of 15 shows that the budget
    // stops the building and not a lack of time.
    for (int second = 0; second < 30; ++second) m_registry->UpdatePendingPlayers(1.0f);
    EXPECT_EQ(built(), 15);
    EXPECT_EQ(CreatedLogLines(), 15);
    EXPECT_EQ(m_registry->GetPendingPlayerCount(), 45);
    // The 13 others built are the nearest strangers.
    for (std::uint32_t id = 147; id < 160; ++id) EXPECT_NE(m_registry->GetPlayer(id), nullptr) << id;
    EXPECT_EQ(m_registry->GetPlayer(146), nullptr);
}

// Ranks count from zero. Ids 200 to 225 stand at 10 to 260, so 225 is the twenty-sixth player and
// has rank 25. Built players are kept beyond the budget of 15, so small changes in rank do not
// make them flip between built and pending.
TEST_F(Crowds, BuiltPlayersFromRankTwentyFiveGoBackToPending) {
    CMyPlayer* me = AddMyPlayer(1);
    me->SetPosition(hkvVec3());
    for (std::uint32_t id = 200; id < 226; ++id) {
        CPlayer* p = m_registry->CreatePlayer(hkvVec3((id - 199) * 10.0f, 0, 0), "x", kClass, id, 0, 0, 0, false);
        ASSERT_NE(p, nullptr);
    }
    m_registry->UpdatePendingPlayers(1.0f);
    EXPECT_NE(m_registry->GetPlayer(224), nullptr);  // rank 24: kept
    EXPECT_EQ(m_registry->GetPlayer(225), nullptr);  // rank 25: back to pending
    ASSERT_TRUE(m_registry->IsPendingPlayer(225));
    EXPECT_FLOAT_EQ(m_registry->FindPendingPlayer(225)->position.x, 260.0f);
    // One still being built at rank 25 stays until it is complete.
    m_registry->DropPendingPlayer(225);
    CPlayer* loading = m_registry->CreatePlayer(hkvVec3(260.0f, 0, 0), "x", kClass, 226, 0, 0, 0, false);
    ASSERT_NE(loading, nullptr);
    // A step short of the last marks the player as unfinished. The plain GetPlayer does not return
    // such a player; passing true as second argument, as below, does.
    loading->m_nCreateStep = 10;
    m_registry->UpdatePendingPlayers(1.0f);
    EXPECT_EQ(m_registry->GetPlayer(226, true), loading);
    EXPECT_FALSE(m_registry->IsPendingPlayer(226));
}

// With no local player there is nothing to rank against, so the pass returns with both the record
// and the boarding untouched, however much time it is given. Once a local player exists, a single
// pass builds the rider, seats it on transport 7 and uses up the boarding.
TEST_F(Crowds, BoardingWaitsForItsPlayerAndNothingRunsWithoutALocalPlayer) {
    m_registry->AddPendingPlayer(Record(300, 10.0f));
    m_registry->AddTransportTake(300, 7, 2.0f);
    m_registry->UpdatePendingPlayers(5.0f);  // no local player
    EXPECT_EQ(m_registry->GetPlayer(300, true), nullptr);
    EXPECT_EQ(m_registry->GetTransportTakeCount(), 1);
    AddMyPlayer(1);
    m_registry->UpdatePendingPlayers(1.0f);
    CPlayer* rider = m_registry->GetPlayer(300);
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->GetBoardedTransport(), 7);
    EXPECT_EQ(m_registry->GetTransportTakeCount(), 0);
}

TEST_F(Crowds, FailedBuildDropsTheRecordAndRanksAgainNextFrame) {
    AddMyPlayer(1);
    // Nearest of the two, so it is tried first. Its record is dropped when the build fails, as it
    // would otherwise head the ranking at every pass and block player 401 behind it.
    m_registry->AddPendingPlayer(Record(400, 1.0f, 0));  // class 0: no player results
    m_registry->AddPendingPlayer(Record(401, 2.0f));
    m_registry->UpdatePendingPlayers(1.0f);
    EXPECT_FALSE(m_registry->IsPendingPlayer(400));
    // A failed build ends the pass; the next candidate is not tried in the same call.
    EXPECT_EQ(m_registry->GetPlayer(401), nullptr);
    m_registry->UpdatePendingPlayers(0.0f);  // the pace was set to run again
    EXPECT_NE(m_registry->GetPlayer(401), nullptr);
}

// --- Mover visibility budget --------------------------------------------------------------

class VisibilityBudget : public Crowds {
protected:
    // The local player stands at the origin, so a monster's x is also its distance in the ranking.
    void SetUp() override {
        Crowds::SetUp();
        m_me = AddMyPlayer(1);
        m_me->SetPosition(hkvVec3());
    }
    CMonster* Monster(std::uint32_t id, float x) {
        auto* monster = Add<CMonster>("CMonster", id, hkvVec3(x, 0, 0));
        monster->SetPosition(hkvVec3(x, 0, 0));
        return monster;
    }
    // Reads the status the budget sets, which is separate from IsVisible: a mover can be invisible
    // for another reason without carrying this status.
    bool Hidden(const CMoverEx* m) const { return m->IsStatus(CObjectMng::ST_HIDDEN_BY_BUDGET) != 0; }
    // The pass runs when the summed time is above 0.2 seconds, so 0.25 is enough for each call to
    // run it once.
    void Pass() { m_registry->UpdateMoverVisibilityBudget(0.25f); }
    CMyPlayer* m_me = nullptr;
};

// Monsters stand at 100 to 390. The first twenty, up to 290, are shown by distance; 25 and 27 are
// shown on top of them because they are in a fight with the local player. That makes 22 shown and
// 8 hidden.
TEST_F(VisibilityBudget, ShowsTheTwentyNearestAndKeepsThoseThatFightTheLocalPlayer) {
    std::vector<CMonster*> monsters;
    for (std::uint32_t i = 0; i < 30; ++i) monsters.push_back(Monster(1000 + i, 100.0f + i * 10.0f));
    monsters[25]->SetTargetID(1);                    // targets the local player
    monsters[27]->m_fLastHitByMyPlayerTime = 3.0f;  // damaged by the local player
    // Each has a queued effect (a screen blur) still to come.
    auto queueBlur = [](CMonster& monster) {
        tagACTION_BUFFER blur;
        blur.Reset();
        blur.byKind = 15;
        // The long delay keeps the effect waiting in the queue, so an empty buffer after the pass
        // can come from the reset at hiding and not from the effect having played.
        blur.fDelay = 10.0f;
        ASSERT_TRUE(monster.AddActionBuffer(blur));
    };
    for (CMonster* monster : monsters) queueBlur(*monster);
    m_registry->UpdateMoverVisibilityBudget(0.2f);  // not above the pace yet
    EXPECT_FALSE(Hidden(monsters[29]));
    m_registry->UpdateMoverVisibilityBudget(0.05f);
    for (std::uint32_t i = 0; i < 30; ++i) {
        const bool kept = i < 20 || i == 25 || i == 27;
        EXPECT_EQ(Hidden(monsters[i]), !kept) << i;
        EXPECT_EQ(monsters[i]->IsVisible(), kept) << i;
        // A hidden one's queued effects end as at a motion change.
        EXPECT_EQ(monsters[i]->GetActionBuffer().IsEmpty(), !kept) << i;
    }
    // Monster 29 is already hidden here. If the pass reset hidden movers every time, this fresh
    // effect would be gone after it.
    queueBlur(*monsters[29]);
    Pass();  // hidden once: the status and the reset are not repeated
    EXPECT_FALSE(monsters[29]->GetActionBuffer().IsEmpty());
    // Nearer room: the far ones come back when the near ones leave.
    for (std::uint32_t i = 0; i < 10; ++i) m_registry->DestroyMonster(1000 + i);
    Pass();
    for (std::uint32_t i = 10; i < 30; ++i) EXPECT_FALSE(Hidden(monsters[i])) << i;
    EXPECT_TRUE(monsters[29]->IsVisible());
}

// A mover that stands where no number is (no reader lets such a position in,
// but a script may set one) counts as the farthest: the sort keeps an order
// and the twenty nearest are still the ones shown.
TEST_F(VisibilityBudget, AMoverWithoutANumberedPositionCountsAsTheFarthest) {
    std::vector<CMonster*> monsters;
    for (std::uint32_t i = 0; i < 30; ++i) monsters.push_back(Monster(1200 + i, 100.0f + i * 10.0f));
    const std::uint32_t lost[] = {0, 7, 13};
    // Every ordered comparison with a NaN is false, so using such a distance directly would give
    // the sort an inconsistent order, which std::sort does not allow.
    for (std::uint32_t i : lost) monsters[i]->SetPosition(hkvVec3(std::nanf(""), 0, 0));
    Pass();
    int shown = 0;
    for (std::uint32_t i = 0; i < 30; ++i) {
        // Of indexes 0 to 22, three are lost, which leaves exactly twenty numbered monsters to
        // show. The lost ones are hidden even though index 0 was the nearest before its position
        // was replaced.
        const bool isLost = i == 0 || i == 7 || i == 13;
        // The nearest twenty of the numbered ones: indexes up to 22 but the lost.
        EXPECT_EQ(Hidden(monsters[i]), isLost || i > 22) << i;
        shown += Hidden(monsters[i]) ? 0 : 1;
    }
    EXPECT_EQ(shown, 20);
}

// All three are within the budget; distance and size decide the skipping. At the default option
// 2500 is too far and gets 0.1, while the large one is updated each frame from even farther away,
// at 2600.
TEST_F(VisibilityBudget, FarShownMonstersSkipFramesUnlessLarge) {
    CMonster* near = Monster(1100, 1000.0f);
    CMonster* far = Monster(1101, 2500.0f);
    CMonster* large = Monster(1102, 2600.0f);
    // The large bound is what exempts this monster; without it, it would be treated like the one
    // at 2500.
    large->SetupPhysicsAndBound(250.0f, 400.0f, 1.0f);
    Pass();
    EXPECT_FLOAT_EQ(near->GetFrameSkip(), 0.0f);
    EXPECT_FLOAT_EQ(far->GetFrameSkip(), 0.1f);
    EXPECT_FLOAT_EQ(large->GetFrameSkip(), 0.0f);
    // The wider range takes in 2500, so the pass has to set the skip back to zero and not just
    // leave the old value in place.
    SystemOption::GetInstance().SetObjectVisibility(1);  // 3000 units
    Pass();
    EXPECT_FLOAT_EQ(far->GetFrameSkip(), 0.0f);
    SystemOption::GetInstance().SetObjectVisibility(7);  // counts as 0
    Pass();
    EXPECT_FLOAT_EQ(far->GetFrameSkip(), 0.1f);
}

TEST_F(VisibilityBudget, KeptKindsStealthAndOutOfViewFollowTheirRules) {
    // Each row differs from a zeroed one in its key and a single field, so every monster is kept
    // for one reason: grade 3, grade 4, kind 6 or kind 17.
    TB_MONSTER grade3{}, grade4{}, kind6{}, kind17{};
    grade3.key = 501, grade3.grade = 3;
    grade4.key = 502, grade4.grade = 4;
    kind6.key = 503, kind6.kind = 6;
    kind17.key = 504, kind17.kind = 17;
    LoadRows<TB_MONSTER>("tb_Monster", {grade3, grade4, kind6, kind17});
    // These 25 nearer monsters use up all twenty places, so anything farther that stays shown is
    // exempt and did not win by rank.
    for (std::uint32_t i = 0; i < 25; ++i) Monster(2000 + i, 10.0f + i);  // fill the budget
    std::vector<CMonster*> kept;
    for (std::uint32_t key = 501; key <= 504; ++key) {
        CMonster* m = Monster(3000 + key, 4000.0f + key);
        m->InitialObjectInfo(3000 + key, key, "Kept");
        m->SetupFromMonsterTable();
        m->SetPosition(hkvVec3(4000.0f + key, 0, 0));
        kept.push_back(m);
    }
    CMonster* summoned = Monster(3600, 4600.0f);
    summoned->m_nSummonerGrade = 4;
    CMonster* stealth = Monster(3601, 4700.0f);
    // The budget does not put its own status on a stealthed mover, even one far outside the twenty
    // places; stealth has its own rule for what is shown.
    stealth->SetStatus(CObjectMng::ST_STEALTH);
    Pass();
    for (CMonster* m : kept) EXPECT_FALSE(Hidden(m)) << m->GetID();
    EXPECT_FALSE(Hidden(summoned));
    EXPECT_FALSE(Hidden(stealth));
    // Out of the frustum: hidden even with room in the budget.
    for (std::uint32_t i = 0; i < 25; ++i) m_registry->DestroyMonster(2000 + i);
    CMonster* behind = Monster(3700, -500.0f);
    VisFrustum_cl frustum;
    // A point is outside when the plane's value is positive. Here that value is -x, so -500 gives
    // 500 and lies outside, while the kept monster at 4501 gives a negative value.
    frustum.AddPlane({-1.0f, 0.0f, 0.0f, 0.0f});  // x below 0 lies outside
    VisRenderContext_cl::GetMainRenderContext()->SetViewFrustum(frustum);
    Pass();
    EXPECT_TRUE(Hidden(behind));
    EXPECT_FALSE(Hidden(kept[0]));
}

TEST_F(VisibilityBudget, ParticlesGoToTheFiveNearestShown) {
    std::vector<CMonster*> monsters;
    for (std::uint32_t i = 0; i < 8; ++i) monsters.push_back(Monster(4000 + i, 100.0f + i * 10.0f));
    monsters[1]->SetStatus(CObjectMng::ST_STEALTH);  // skipped, no grant used
    SystemOption::GetInstance().SetParticleVisibility(0);
    Pass();
    for (std::uint32_t i = 0; i < 8; ++i) {
        if (i == 1) continue;
        // Monster 1 is passed over without using a grant, so the five go to 0, 2, 3, 4 and 5.
        // Counting it would have left 5 without one.
        const bool granted = i <= 5;
        EXPECT_EQ(monsters[i]->IsParticleVisible(), granted) << i;
        if (granted) continue;
        // A refused mover gets an explicit call with these arguments, so particles granted in an
        // earlier pass are switched off again.
        EXPECT_EQ(monsters[i]->GetParticleVisibleArgs(), (std::array<int, 4>{0, 0, 2, 0})) << i;
    }
    SystemOption::GetInstance().SetParticleVisibility(9);  // counts as 0: five
    Pass();
    EXPECT_FALSE(monsters[7]->IsParticleVisible());
}

// An allied player's summon takes a particle grant only while the options
// show other players' effects; skipped, it is left as it is and uses none of
// the budget.
TEST_F(VisibilityBudget, AlliedSummonsGetParticlesOnlyWhenOtherPlayersEffectsShow) {
    CMonster* summon = Monster(4300, 50.0f);
    summon->m_bSummonedByAlly = 1;
    // Particles start switched off so that the first round can tell a skipped summon, which keeps
    // this state, from one that was granted. The round with the option off must therefore come
    // first.
    summon->SetParticleVisible(0, 0, 2, 0);
    std::vector<CMonster*> others;
    for (std::uint32_t i = 0; i < 5; ++i) others.push_back(Monster(4310 + i, 100.0f + i * 10.0f));
    SystemOption::GetInstance().SetParticleVisibility(0);  // five grants
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        m_crowd.showOthersEffects = shown;
        Pass();
        EXPECT_EQ(summon->IsParticleVisible(), shown);
        EXPECT_EQ(others[4]->IsParticleVisible(), !shown);  // the fifth grant goes to it only when the summon is skipped
    }
}

// While a window shows a live preview the pass waits, except in a maze.
TEST_F(VisibilityBudget, ALivePreviewPausesThePassOutsideMazes) {
    // With 25 monsters at 10 to 34 in front of it, this one is beyond the twenty places and is
    // hidden as soon as a pass really runs.
    CMonster* far = Monster(4400, 100.0f);
    for (std::uint32_t i = 0; i < 25; ++i) Monster(4500 + i, 10.0f + i);
    {
        // The preview counts as live for as long as the object exists, so the inner block ends the
        // pause, and the count is back at zero after it.
        MoverPreviewComponent preview;
        Pass();
        EXPECT_FALSE(Hidden(far));
        g_bInMaze = 1;
        Pass();
        EXPECT_TRUE(Hidden(far));
        g_bInMaze = 0;
    }
    EXPECT_EQ(MoverPreviewComponent::GetLiveCount(), 0);
}

TEST_F(VisibilityBudget, NothingChangesWithinThePaceOrForAnOperator) {
    CMonster* far = Monster(4100, 100.0f);
    for (std::uint32_t i = 0; i < 25; ++i) Monster(4200 + i, 10.0f + i);
    m_registry->UpdateMoverVisibilityBudget(0.1f);
    m_registry->UpdateMoverVisibilityBudget(0.1f);
    EXPECT_FALSE(Hidden(far));  // 0.2 s is not above the pace
    // Same id as the local player, with an admin level above zero. For such a player the pass
    // changes nothing; setting the level back to 0 lets the next pass hide the far monster.
    STCharInfoEx operatorRecord = Record(1, 0.0f);
    operatorRecord.adminLevel = 1;
    m_me->ApplyCharInfo(operatorRecord);
    Pass();
    EXPECT_FALSE(Hidden(far));
    operatorRecord.adminLevel = 0;
    m_me->ApplyCharInfo(operatorRecord);
    Pass();
    EXPECT_TRUE(Hidden(far));
}

// Uses no fixture because both functions are static and work from their arguments or from globals.
// That is also why the globals are put back by hand at the end.
TEST(CrowdGeometry, BoxInFrustumAndVersusMazeCases) {
    VisFrustum_cl frustum;
    // The normal points out of the frustum: x = 110 gives 10 and is outside, while x = 100 gives 0
    // and still counts as inside.
    frustum.AddPlane({1.0f, 0.0f, 0.0f, -100.0f});  // x above 100 outside
    frustum.AddPlane({0.0f, -1.0f, 0.0f, 0.0f});    // y below 0 outside
    struct Box {
        hkvVec3 min, max;
        bool inside;
    };
    // A box is rejected when it lies wholly beyond one plane. The box from 90 to 110 stays because
    // part of it is inside, while the one starting at x = 101 is already 1 unit out.
    const Box boxes[] = {
        {{0, 0, 0}, {10, 10, 10}, true},
        {{90, 5, 0}, {110, 6, 1}, true},       // straddles a plane
        {{101, 5, 0}, {150, 6, 1}, false},     // wholly beyond x = 100
        {{10, -20, 0}, {20, -1, 1}, false},    // wholly below y = 0
        {{100, 0, 0}, {100, 0, 0}, true},      // on the plane counts as inside
    };
    for (const Box& b : boxes)
        EXPECT_EQ(CObjectMng::IsBoxInFrustum(frustum, hkvAlignedBBox(b.min, b.max)), b.inside) << b.min.x;
    EXPECT_TRUE(CObjectMng::IsBoxInFrustum(VisFrustum_cl(), hkvAlignedBBox({1e6f, 0, 0}, {1e6f, 1, 1})));

    struct Place {
        std::uint8_t inMaze, mazeKind, versus;
        int world;
        bool versusMaze;
    };
    // Kind 5 counts when the versus mode is on, kinds 10 and 12 count without it, and kind 6 does
    // not count even with it. World 20005 counts by itself, outside a maze.
    const Place places[] = {
        {1, 5, 1, 20001, true}, {1, 5, 0, 20001, false}, {1, 10, 0, 20001, true}, {1, 12, 0, 20001, true},
        {1, 6, 1, 20001, false}, {0, 0, 1, 100, false},  {0, 0, 0, 20005, true},
    };
    for (const Place& p : places) {
        g_bInMaze = p.inMaze;
        g_nCurrentMazeKind = p.mazeKind;
        g_byVersusMode = p.versus;
        g_nCurrentWorldID = p.world;
        EXPECT_EQ(CObjectMng::IsVersusMaze(), p.versusMaze) << int(p.mazeKind) << " " << p.world;
    }
    g_bInMaze = 0, g_nCurrentMazeKind = 0, g_byVersusMode = 0, g_nCurrentWorldID = 0;
}

// --- Scene-wide switches ------------------------------------------------------------------

TEST_F(VisibilityBudget, SwitchesHideWholeGroupsAndStealthStaysHidden) {
    CPlayer* other = NewPlayer(50);
    CPlayer* sneaky = NewPlayer(51);
    sneaky->SetStatus(CObjectMng::ST_STEALTH);
    CMonster* monster = Monster(5000, 100.0f);
    // Switching off hides the other players themselves as well as their particles. For the local
    // player it is the forced component particles that are checked.
    m_registry->SetMoverParticlesVisible(0);
    EXPECT_FALSE(other->IsVisible());
    EXPECT_FALSE(other->IsComponentParticleForcedVisible());
    EXPECT_FALSE(m_me->IsComponentParticleForcedVisible());
    m_registry->SetMoverParticlesVisible(1);
    EXPECT_TRUE(other->IsVisible());
    // Switching the group on again must not reveal a stealthed player, so the switch checks the
    // status before it turns particles on.
    EXPECT_FALSE(sneaky->IsComponentParticleForcedVisible());
    EXPECT_TRUE(monster->IsVisible());
    LoadSpawnRows(true);
    CNpc* npc = m_registry->CreateNpc(hkvVec3(), 5100, 400, "Guard");
    ASSERT_NE(npc, nullptr);
    ASSERT_TRUE(npc->IsShown());
    // Despite the name, this switch hides monsters with their particles as well as the NPCs, and
    // the call with 1 brings both back.
    m_registry->SetNpcMarksVisible(0);
    EXPECT_FALSE(monster->IsVisible());
    EXPECT_FALSE(monster->IsComponentParticleForcedVisible());
    EXPECT_FALSE(npc->IsShown()) << "while a cut-scene locks the user";
    m_registry->SetNpcMarksVisible(1);
    EXPECT_TRUE(monster->IsVisible());
    EXPECT_TRUE(npc->IsShown());
}

// --- Staged creation ----------------------------------------------------------------------

class StagedCreation : public Crowds {
protected:
    // The costume uses script 61, the armour script 62, and the bare item has script id 0, for
    // which no row is loaded.
    static constexpr std::uint32_t kCostume = 6100, kArmour = 6101, kBare = 6102;
    void SetUp() override {
        Crowds::SetUp();
        auto item = [](std::uint32_t key, std::uint32_t script) {
            TB_ITEM row{};
            row.key = key;
            row.classifyId = 5;
            row.scriptId = script;
            row.slotMask = L"000000000000000000";
            return row;
        };
        LoadRows<TB_ITEM>("tb_Item", {item(kCostume, 61), item(kArmour, 62), item(kBare, 0)});
        TB_ITEM_SCRIPT covers3{}, own{};
        // Covered parts are stored as the entry number plus 11, so 14 stands for entry 3.
        covers3.key = 61, covers3.coveredParts[0] = 11 + 3;  // covers entry 3
        // The armour's script lists its own entry, so an item covering the place it is worn in
        // must not be taken as hidden by itself.
        own.key = 62, own.coveredParts[0] = 11 + 3;
        LoadRows<TB_ITEM_SCRIPT>("tb_item_script", {covers3, own});
    }
    // Goes through creation in the order the code needs: the player is made, takes its record, and
    // then runs every step with that same record.
    CPlayer* Build(const STCharInfoEx& info) {
        CPlayer* player = m_registry->CreatePlayer(hkvVec3(), "Dressed", kClass, info.objectId, 0, 0, 0, false);
        EXPECT_NE(player, nullptr);
        player->ApplyCharInfo(info);
        player->RunAllCreationSteps(info);
        return player;
    }
};

TEST_F(StagedCreation, CostumeCoveringAnEntryHidesTheEquipmentThere) {
    STCharInfoEx info = Record(600, 0.0f);
    info.equipment[3].itemId = kArmour;
    info.appearance[0].itemId = kCostume;
    EXPECT_TRUE(CPlayer::IsEquipEntryCovered(info, true, kArmour, 3));
    // Nothing in the record covers entry 5. The item is refused because without a script row there
    // is nothing to show for it.
    EXPECT_TRUE(CPlayer::IsEquipEntryCovered(info, true, kBare, 5));  // no script row: never shown
    CPlayer* player = Build(info);
    // Entry 3 maps to slot 5, which stays empty: a covered item is not put on at all. The costume
    // of appearance entry 0 sits in slot 2.
    EXPECT_EQ(player->GetEquip()->GetEquipItem(CPlayer::GetEquipSlotIndex(3)), nullptr);
    const CItem* costume = player->GetEquip()->GetEquipItem(CPlayer::GetEquipSlotIndex(0));
    ASSERT_NE(costume, nullptr);
    EXPECT_EQ(costume->GetID(), kCostume);
    // Without the costume the armour goes on.
    STCharInfoEx plain = Record(601, 0.0f);
    plain.equipment[3].itemId = kArmour;
    EXPECT_FALSE(CPlayer::IsEquipEntryCovered(plain, true, kArmour, 3));
    CPlayer* dressed = Build(plain);
    const CItem* armour = dressed->GetEquip()->GetEquipItem(5);
    ASSERT_NE(armour, nullptr);
    EXPECT_EQ(armour->GetID(), kArmour);
}

TEST_F(StagedCreation, SlotsOfEntriesAndTheStepsInOrder) {
    // Entries 0 and 9 land two slots higher, at 2 and 11, while 10 and 13 land four higher, at 14
    // and 17, so slots 12 and 13 are left out. An entry outside 0 to 13 gives -1.
    const int slots[][2] = {{0, 2}, {9, 11}, {10, 14}, {13, 17}, {14, -1}, {-1, -1}};
    for (const auto& c : slots) EXPECT_EQ(CPlayer::GetEquipSlotIndex(c[0]), c[1]) << c[0];
    STCharInfoEx info = Record(602, 0.0f);
    CPlayer* player = m_registry->CreatePlayer(hkvVec3(), "Steps", kClass, 602, 0, 0, 0, false);
    ASSERT_NE(player, nullptr);
    // Puts the player back into the unfinished state, so that the lookup below finds nothing until
    // the last step has run.
    player->m_nCreateStep = 1;
    EXPECT_EQ(m_registry->GetPlayer(602), nullptr);  // not created yet
    // Stops before the last step on purpose: up to there the player stays out of the plain lookup
    // and no creation line is logged.
    for (int step = CPlayer::kFirstCreationStep; step < CPlayer::kLastCreationStep; ++step)
        player->RunCreationStep(info, step);
    EXPECT_EQ(m_registry->GetPlayer(602), nullptr);
    EXPECT_EQ(CreatedLogLines(), 0);
    player->RunCreationStep(info, CPlayer::kLastCreationStep);
    EXPECT_EQ(m_registry->GetPlayer(602), player);
    EXPECT_TRUE(player->IsCreateStepRun());
    const auto lines = LogLinesWith("CreatePlayer(Created Count");
    ASSERT_EQ(lines.size(), 1u);
    // The player was created under another name, so P602 in the log shows that the steps took the
    // name from the record.
    EXPECT_NE(lines[0].find(">> 602(P602) "), std::string::npos) << lines[0];
    // A step number beyond the last is ignored, and the stored step stays where it was instead of
    // moving on to 37.
    player->RunCreationStep(info, 37);  // outside the steps: nothing
    EXPECT_EQ(player->GetCreateStep(), CPlayer::kLastCreationStep);
}

TEST_F(StagedCreation, HiddenRecordHidesFromOthersAndDeadEndsInMotionTwelve) {
    STCharInfoEx hidden = Record(603, 0.0f);
    hidden.stateFlags = CPlayer::kRecordHidden;
    CPlayer* other = Build(hidden);
    EXPECT_FALSE(other->IsVisible());
    STCharInfoEx dead = Record(604, 0.0f);
    dead.stateFlags = CPlayer::kRecordDead;
    // The death reset of a player depends on being in a maze, so both globals are set before the
    // corpse is built.
    g_bInMaze = 1;
    g_nCurrentMazeKind = 2;
    CPlayer* corpse = m_registry->CreatePlayer(hkvVec3(), "Corpse", kClass, 604, 0, 0, 0, false);
    ASSERT_NE(corpse, nullptr);
    auto set = std::make_shared<VAnimationSet>();
    // The motions are registered for both stances, so the stance the player ends up in does not
    // decide whether its motion is found.
    for (int stance = 0; stance < 2; ++stance) {
        set->RegisterAnimInfo(10 + stance, CMoverEx::MOTION_STAND, 0, "N_Stand", stance);
        set->RegisterAnimInfo(20 + stance, 12, 0, "B_Death", stance);
    }
    // The set has to be in place before the steps run, because the death motion is started during
    // them.
    corpse->GetAnimEntity().SetAnimationSet(set);
    corpse->ApplyCharInfo(dead);
    corpse->RunAllCreationSteps(dead);
    EXPECT_EQ(corpse->GetHP(), 0);
    EXPECT_EQ(corpse->GetCurMotion(), 12);
    // Built while the maze globals are still set, so it is the missing dead flag, and not the
    // place, that leaves this player in motion 1.
    STCharInfoEx alive = Record(605, 0.0f);
    alive.points.current[0] = 100;
    CPlayer* standing = Build(alive);
    EXPECT_EQ(standing->GetCurMotion(), 1);
}

}  // namespace
}  // namespace regtest
