// The waypoint walker (the standing grid: RegistryTest, through the
// registry's update).
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "GameObject/MoverTestSupport.h"
#include "GameObject/Mover/ObjectHelpers.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Win32/CrtRandom.h"

namespace movertest {
namespace {

// --- AI condition records ---

// --- Waypoint walker ---

VWayPoint::Links Link(int mode, int prev, int next, std::vector<int> branches = {}, int waitMs = 0) {
    VWayPoint::Links links;
    links.linkMode = mode;
    links.prevId = prev;
    links.nextId = next;
    // At most three branches are copied and further ones are dropped; with fewer, the remaining
    // slots keep their defaults.
    for (std::size_t i = 0; i < branches.size() && i < 3; ++i) links.branchIds[i] = branches[i];
    links.waitMs = waitMs;
    return links;
}

class WaypointWalker : public MoverTest {
protected:
    void SetUp() override {
        MoverTest::SetUp();
        // Walker() goes through m_pMover, so the base set-up has to come first. The owner is the
        // mover whose animation mode and motion the run test checks.
        Walker().SetOwner(m_pMover.get());
    }
    void TearDown() override {
        // The scene manager is a singleton, so points left in it would still be there for the next
        // test, which uses the same small IDs.
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        MoverTest::TearDown();
    }
    void AddPoint(int id, VWayPoint::Links links, hkvVec3 position = {}) {
        // The scene manager takes ownership of the point; the walker is only ever given its ID.
        VGamePlugInSceneManager::GetInstance().AddEventObject(std::make_unique<VWayPoint>(id, position, links));
    }
    CWaypointWalker& Walker() { return m_pMover->GetWaypointWalker(); }
};

// In these cases direction 1 is forward, towards nextId, and 2 is backward, towards prevId. An
// expected ID of 0 means there is nowhere to go.
struct LinkCase {
    const char* name;
    VWayPoint::Links links;
    int direction;
    int expectedId;
    int expectedDirection;
};

class WaypointLinks : public WaypointWalker, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(WaypointLinks, NextIdFollowsTheLinkMode) {
    const LinkCase& c = GetParam();
    AddPoint(1, c.links);
    Walker().SetWaypoint(1);
    Walker().SetDirection(c.direction);
    // Without storing, the direction stays.
    EXPECT_EQ(Walker().NextId(nullptr, false), c.expectedId);
    EXPECT_EQ(Walker().GetDirection(), c.direction);
    for (int i = 0; i < 5; ++i) {  // random picks with one link are always that link
        // The storing call may have turned the direction round, so it is set again on each pass.
        // In AlternatingForward the first call stores 2, and without this line the second pass
        // would give 6 instead of 4.
        Walker().SetDirection(c.direction);
        EXPECT_EQ(Walker().NextId(nullptr, true), c.expectedId);
        EXPECT_EQ(Walker().GetDirection(), c.expectedDirection);
    }
}

// Mode 1 gives nothing backward, even with a previous point. Mode 2 turns round where the link
// behind is 0: Link(2, 0, 6) going backward gives 6 and direction 1. Mode 4 swaps on every step,
// so forward from Link(4, 4, 6) gives 4 and direction 2. Modes 0 and 3 draw a link only when going
// forward; backward, the branches 7 and 8 are ignored and 4 is taken.
INSTANTIATE_TEST_SUITE_P(
    Modes, WaypointLinks,
    ::testing::Values(LinkCase{"OneWayForward", Link(1, 4, 6), 1, 6, 1}, LinkCase{"OneWayBackward", Link(1, 4, 6), 2, 0, 2},
                      LinkCase{"BackAndForthAtTheStart", Link(2, 0, 6), 2, 6, 1},
                      LinkCase{"BackAndForthBackward", Link(2, 4, 6), 2, 4, 2},
                      LinkCase{"AlternatingForward", Link(4, 4, 6), 1, 4, 2},
                      LinkCase{"AlternatingBackward", Link(4, 4, 6), 2, 6, 1},
                      LinkCase{"RandomOneLink", Link(0, 4, 5), 1, 5, 1},
                      LinkCase{"RandomBackward", Link(3, 4, 5, {7, 8}), 2, 4, 2},
                      LinkCase{"RandomNoLinks", Link(0, 4, 0), 1, 0, 1},
                      LinkCase{"UnknownMode", Link(5, 4, 6), 1, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaypointWalker, ARandomLinkPicksAmongTheLinksAbove0InOrder) {
    // The empty first branch lies between usable links, so this also checks that a 0 is skipped
    // and does not end the search.
    AddPoint(1, Link(0, 0, 5, {0, 7, 9}));
    Walker().SetWaypoint(1);
    std::set<int> seen;
    // A fixed seed makes the 64 draws the same on every run, so the test cannot fail by an unlucky
    // sequence.
    QmSrand(7);
    for (int i = 0; i < 64; ++i) seen.insert(Walker().NextId(nullptr, false));
    EXPECT_EQ(seen, std::set<int>({5, 7, 9}));
}

TEST_F(WaypointWalker, AWaitKeepsTheWalkerWaitingThenAdvances) {
    AddPoint(1, Link(1, 0, 2, {}, 1500));
    AddPoint(2, Link(1, 1, 3), hkvVec3(100, 0, 0));
    Walker().GoTo(1);
    EXPECT_TRUE(Walker().ConsumeChanged());
    // Reading the flag resets it, so one change is reported once.
    EXPECT_FALSE(Walker().ConsumeChanged());
    // Fourteen steps of 0.1 s reach 1.4 s, just short of the 1500 ms wait, so rounding in the
    // summed time cannot decide the result.
    for (int i = 0; i < 14; ++i) {
        Walker().Update(0.1f);
        ASSERT_EQ(Walker().GetState(), CWaypointWalker::STATE_WAITING) << i;
        ASSERT_EQ(Walker().GetCurrentId(), 1);
    }
    Walker().Update(0.2f);  // 1.6 s: past the wait
    EXPECT_EQ(Walker().GetCurrentId(), 2);
    EXPECT_EQ(Walker().GetState(), CWaypointWalker::STATE_WALKING);
    EXPECT_EQ(Walker().GetWaypointPosition(), hkvVec3(100, 0, 0));
    EXPECT_TRUE(Walker().ConsumeChanged());

    // A waypoint without a wait passes on at once; the chain's end (3 is
    // missing) is logged and leaves the walker idle.
    CDebugLog::ClearAll();
    Walker().Update(0.1f);
    // The walker takes over the ID 3 although no such point exists; only the state and the
    // position show that the walk has ended.
    EXPECT_EQ(Walker().GetCurrentId(), 3);
    EXPECT_EQ(Walker().GetState(), CWaypointWalker::STATE_IDLE);
    EXPECT_EQ(Walker().GetWaypointPosition(), hkvVec3());
    bool logged = false;
    for (const std::string& line : CDebugLog::GetHistory())
        logged = logged || line.find("if( NULL==pCurInfo ) [Waypoint Update:3]") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(WaypointWalker, TheRunFlagSetsTheAnimationModeAndAWaitWithoutIdleReturnsToStand) {
    VWayPoint::Links run = Link(1, 0, 2, {}, 1000);
    run.run = true;
    AddPoint(1, run);
    Walker().GoTo(1);
    EXPECT_EQ(m_pMover->GetAnimationMode(), 1);
    // A running motion is set first so that the return to MOTION_STAND is a visible change made by
    // the update.
    m_pMover->SetMotion(CMoverEx::MOTION_RUN, false);
    Walker().Update(0.1f);
    EXPECT_EQ(m_pMover->GetAnimationMode(), 0);
    EXPECT_EQ(m_pMover->GetCurMotion(), CMoverEx::MOTION_STAND);
    // ID 0 names no waypoint, so going to it stops the walker in the middle of its wait.
    Walker().GoTo(0);
    EXPECT_EQ(Walker().GetState(), CWaypointWalker::STATE_IDLE);
    EXPECT_EQ(Walker().GetCurrentWaypoint(), nullptr);
}

TEST_F(WaypointWalker, AWaypointGoneWithTheSceneIsNotFollowed) {
    AddPoint(1, Link(1, 0, 2, {}, 1000));
    Walker().GoTo(1);
    // The point disappears while the walker is still waiting at it, so the next update has to cope
    // without it. The ID stays 1, and only the waypoint lookup gives null.
    VGamePlugInSceneManager::GetInstance().ClearEventObjects();
    Walker().Update(0.1f);
    EXPECT_EQ(Walker().GetCurrentWaypoint(), nullptr);
    EXPECT_EQ(Walker().GetCurrentId(), 1);
}

}  // namespace
}  // namespace movertest
