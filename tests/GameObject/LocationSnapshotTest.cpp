// Location snapshots: placing a mover once a loaded zone covers its target,
// floating until then, asking for placing again after sinking, and the log
// lines of each change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "GameObject/MoverTestSupport.h"
#include "GameObject/Mover/VLocationSnapshotManager.h"
#include "GamePlugin/CDebugLog.h"
#include "Physics/vHavokCharacterController.h"
#include "Scene/GameWorldManager.h"
#include "Win32/Time.h"

namespace movertest {
namespace {

// Zone source the tests fill by hand. Touching a zone only records its index: nothing loads until
// a test sets loaded itself, so the request and the finished load can be checked as separate
// steps. GetZone hands out pointers into zones, which assigning or clearing the list makes stale.
class FakeZones : public ILocationZoneSource {
public:
    int GetZoneCount() const override { return static_cast<int>(zones.size()); }
    const LocationZone* GetZone(int index) const override {
        // Null for an index outside the list, so an empty list gives null for every index.
        return index >= 0 && index < GetZoneCount() ? &zones[index] : nullptr;
    }
    void TouchZone(int index) override { touched.push_back(index); }
    std::vector<LocationZone> zones;
    std::vector<int> touched;
};

// Builds a zone with a fixed height range of -1000 to 1000 and a margin of 50; a box of -500 to
// 500 therefore covers -550 to 550 on the ground.
LocationZone Zone(float x0, float y0, float x1, float y1, bool loaded, const char* file = "Zone_A.vzone") {
    LocationZone zone;
    zone.boxMin = hkvVec3(x0, y0, -1000.0f);
    zone.boxMax = hkvVec3(x1, y1, 1000.0f);
    zone.margin = 50.0f;
    zone.loaded = loaded;
    zone.fileName = file;
    return zone;
}

// Counts history lines containing the text, each line once however often the text occurs in it.
// Counts run from the last ClearAll.
int CountLines(const char* text) {
    const auto history = CDebugLog::GetHistory();
    return static_cast<int>(std::count_if(history.begin(), history.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

class LocationSnapshot : public MoverTest {
protected:
    void SetUp() override {
        MoverTest::SetUp();
        // With the manual clock, time moves only when a test advances it, so waits can be checked
        // to the millisecond.
        Win32Clock::SetManual(true);
        Win32Clock::SetMilliseconds(10000);
        VLocationSnapshotManager_cl::GetInstance().SetZoneSource(&m_zones);
        m_pMover->SetName("Sentinel");
        m_pMover->SetID(77);
        m_pMover->SetupPhysicsAndBound(30, 180, 1);
        // Comes last so that lines logged while the mover is set up do not enter a test's counts.
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        // The manager is a singleton that outlives the fixture, so it must let go of m_zones
        // before that member is destroyed.
        VLocationSnapshotManager_cl::GetInstance().SetZoneSource(nullptr);
        Win32Clock::SetManual(false);
        MoverTest::TearDown();
    }
    // Dereferences without a check: not for use once the mover's components are removed.
    vHavokCharacterController& Controller() { return *m_pMover->GetPhysicsControl(); }
    // Places the mover at the origin on the ground (positioned, landed 0).
    void Place() {
        m_zones.zones = {Zone(-500, -500, 500, 500, true)};
        m_pMover->SetLocationPos(hkvVec3(0, 0, 20));
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_TRUE(m_pMover->UpdateLocation());
        ASSERT_TRUE(m_pMover->HasLocationFlag(VLocationSnapshot_cl::FLAG_POSITIONED));
    }
    FakeZones m_zones;
};

TEST_F(LocationSnapshot, ATargetFloatsUntilItsZoneLoadsThenDropsToTheFloor) {
    // The floor exists once its zone has loaded.
    GameWorldManager::GetInstance().SetGroundHeight(std::nullopt);
    // The covering zone is second in the list, so the touched index 1 below shows that the zone
    // was picked by position and not by order. Its box ends at y -500 and the margin reaches -550,
    // which takes in -540.
    m_zones.zones = {Zone(1000, 1000, 2000, 2000, false, "Far.vzone"), Zone(-500, -500, 500, 500, false)};
    m_pMover->SetLocationPos(hkvVec3(100, -540, 80));  // inside the second zone's margin only
    EXPECT_EQ(m_pMover->GetLocationFlags(), VLocationSnapshot_cl::FLAG_REQUESTED);
    EXPECT_EQ(CountLines("(VLocationSnapshot_cl::SetLocationPos) Sentinel:77 Location Posision value is "
                         "100.00,-540.00,80.00"),
              1);

    // No loaded zone: the covering zone is asked to load; the mover floats.
    EXPECT_FALSE(m_pMover->UpdateLocation());
    EXPECT_EQ(m_zones.touched, std::vector<int>({1}));
    EXPECT_TRUE(Controller().IsFlyState());
    EXPECT_EQ(Controller().GetFlyValue(), 0.0f);
    EXPECT_EQ(m_pMover->GetLocationFlags(), VLocationSnapshot_cl::FLAG_REQUESTED);

    // Loaded: the drop puts it on the floor under the target.
    m_zones.zones[1].loaded = true;
    GameWorldManager::GetInstance().SetGroundHeight(0.0f);
    EXPECT_TRUE(m_pMover->UpdateLocation());
    EXPECT_EQ(m_pMover->GetPosition(), hkvVec3(100, -540, 0));
    // Compares the whole flag value, so a REQUESTED flag left over after placing would fail here
    // too.
    EXPECT_EQ(m_pMover->GetLocationFlags(), VLocationSnapshot_cl::FLAG_IDLE | VLocationSnapshot_cl::FLAG_POSITIONED);
    EXPECT_FALSE(m_pMover->HasLocationTarget());
    EXPECT_EQ(m_pMover->GetLandedPos(), hkvVec3(100, -540, 0));
    EXPECT_FALSE(Controller().IsFlyState());
    EXPECT_EQ(Controller().GetFlyValue(), 1.0f);
    EXPECT_EQ(CountLines("(VLocationSnapshot_cl::ResetLocationPos) Sentinel:77 has Positioning ended."), 1);
    EXPECT_EQ(CountLines("Function Call(OnLocationComplete) Sentinel:77 has Positioned. "
                         "Position(100.000, -540.000, 0.000)."),
              1);
}

// Checks two separate refusals: first a controller but no zones, then a loaded zone but no
// controller. The request stays pending through both.
TEST_F(LocationSnapshot, WithoutAControllerOrZonesTheMoverIsNeverPlaced) {
    m_pMover->SetLocationPos(hkvVec3(0, 0, 20));
    EXPECT_FALSE(m_pMover->UpdateLocation());  // no zones at all
    m_zones.zones = {Zone(-500, -500, 500, 500, true)};
    m_pMover->RemoveAllComponents();
    ASSERT_EQ(m_pMover->GetPhysicsControl(), nullptr);
    EXPECT_FALSE(m_pMover->UpdateLocation());
    EXPECT_EQ(m_pMover->GetLocationFlags(), VLocationSnapshot_cl::FLAG_REQUESTED);
    EXPECT_EQ(CountLines("has Positioned."), 0);
}

TEST_F(LocationSnapshot, OnlyTheWideSearchDropsFromHighUpAndPlacingEndsIt) {
    m_zones.zones = {Zone(-500, -500, 500, 500, true)};
    // Height 1000 is still inside the zone, whose upper bound counts as inside, so the drop
    // distance is what refuses the placing and not the zone.
    m_pMover->SetLocationPos(hkvVec3(0, 0, 1000));
    EXPECT_FALSE(m_pMover->UpdateLocation());  // the floor is 1,005 below: out of 200
    EXPECT_EQ(Controller().GetPosition(), hkvVec3(0, 0, 0));  // back where it was
    m_pMover->SetWideSearch(true);
    EXPECT_TRUE(m_pMover->UpdateLocation());
    EXPECT_EQ(m_pMover->GetPosition().z, 0.0f);
    // The wide search lasts for one placing; a later high target would need it set again.
    EXPECT_FALSE(m_pMover->IsWideSearch());
}

struct SinkCase {
    const char* name;
    float sink;         // below the landed height
    bool localPlayer;   // waits no time
    unsigned waitedMs;  // after the first look
    bool requestedAgain;
};

class LocationSink : public LocationSnapshot, public ::testing::WithParamInterface<SinkCase> {};

// Place() lands the mover at height 0. The first update after sinking starts the wait, the clock
// advances, and the second update decides whether to ask again. POSITIONED stays set in every
// case, even beside a new REQUESTED.
TEST_P(LocationSink, ASunkMoverIsPlacedAgainOnlyAfterItsWait) {
    const SinkCase& c = GetParam();
    m_pMover->myPlayer = c.localPlayer;
    Place();
    m_zones.zones.clear();  // no drop: what the snapshot asks for stays visible
    m_pMover->SetPosition(0, 0, -c.sink);
    EXPECT_TRUE(m_pMover->UpdateLocation());
    Win32Clock::AdvanceMilliseconds(c.waitedMs);
    m_pMover->UpdateLocation();
    EXPECT_EQ(m_pMover->HasLocationFlag(VLocationSnapshot_cl::FLAG_REQUESTED), c.requestedAgain) << c.name;
    EXPECT_TRUE(m_pMover->HasLocationFlag(VLocationSnapshot_cl::FLAG_POSITIONED));
}

// The cases sit on both limits: a sink of exactly 100 counts while 99 does not even after 6000 ms,
// and the wait must exceed 5000 ms, so 5000 is too early and 5001 is enough.
INSTANTIATE_TEST_SUITE_P(Cases, LocationSink,
                         ::testing::Values(SinkCase{"99 below", 99, false, 6000, false},
                                           SinkCase{"100 below, in its wait", 100, false, 5000, false},
                                           SinkCase{"100 below, wait over", 100, false, 5001, true},
                                           SinkCase{"local player", 100, true, 1, true}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names: "99 below" becomes "99_below". Names must still differ after
                             // the replacement.
                             std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                             return name;
                         });

TEST_F(LocationSnapshot, StandingAndAFallGroundKeepOrMoveTheLandedPosition) {
    Place();
    // A positioned mover's landed position follows the ground under it.
    m_pMover->SetPosition(0, 0, 8);
    m_pMover->UpdateLocationSnapshot(0.1f);
    EXPECT_EQ(m_pMover->GetLandedPos(), hkvVec3(0, 0, 8));  // within 10: its own position
    m_pMover->SetPosition(0, 0, 40);
    m_pMover->UpdateLocationSnapshot(0.1f);
    EXPECT_EQ(m_pMover->GetLandedPos(), hkvVec3(0, 0, 0));  // the ground below
    // Standing ends a suspended placing.
    m_pMover->SetLocationFlag(VLocationSnapshot_cl::FLAG_SUSPENDED);
    EXPECT_TRUE(m_pMover->UpdateLocation());
    m_pMover->SetMotion(CMoverEx::MOTION_WALK, false);
    m_pMover->SetMotion(CMoverEx::MOTION_STAND, false);
    EXPECT_FALSE(m_pMover->HasLocationFlag(VLocationSnapshot_cl::FLAG_SUSPENDED));
}

// Of three movers only Sentinel is both waiting and inside: Outside waits at x 5000, far past the
// zone's reach of 550, and Placed is already positioned.
TEST_F(LocationSnapshot, AnUnloadingZoneLogsTheWaitingMoversInsideAndChangesNothing) {
    TestMover outside;
    outside.SetName("Outside");
    outside.SetPosition(5000, 0, 0);
    outside.SetLocationPos(hkvVec3(5000, 0, 0));
    TestMover placed;
    placed.SetName("Placed");
    placed.SetLocationFlag(VLocationSnapshot_cl::FLAG_POSITIONED);
    m_pMover->SetLocationPos(hkvVec3(10, 10, 0));
    CDebugLog::ClearAll();

    const LocationZone zone = Zone(-500, -500, 500, 500, false, "Zone_A.vzone");
    // The zone's own loaded field is false in both calls, so the second argument alone decides
    // whether lines are logged.
    VLocationSnapshotManager_cl::GetInstance().HandleLocationFlag(zone, true);
    EXPECT_EQ(CountLines("drop to Hell"), 0);
    VLocationSnapshotManager_cl::GetInstance().HandleLocationFlag(zone, false);
    // The log names the zone by its file name without the extension.
    EXPECT_EQ(CountLines("(VLocationSnapshotManager_cl::HandleLocationFlag) Sentinel drop to Hell!! : Zone_A Zone is "
                         "unloaded."),
              1);
    EXPECT_EQ(CountLines("drop to Hell"), 1);
    EXPECT_EQ(m_pMover->GetLocationFlags(), VLocationSnapshot_cl::FLAG_REQUESTED);
}

// With a box of 0 to 100 and a margin of 50, x and y reach from -50 to 150, edges included: -50 is
// inside and -50.5 is not. Height gets no margin, so 1000 is inside and 1001 is outside.
TEST(LocationZoneBox, TheMarginWidensOnlyTheGroundPlane) {
    const LocationZone zone = Zone(0, 0, 100, 100, true);
    struct Case {
        hkvVec3 point;
        bool inside;
    } cases[] = {
        {{50, 50, 0}, true},      {{-50, 50, 0}, true},    {{-50.5f, 50, 0}, false}, {{150, 150, 0}, true},
        {{150, 151, 0}, false},   {{50, 50, 1000}, true},  {{50, 50, 1001}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zone.Contains(c.point), c.inside) << c.point.x << "," << c.point.y << "," << c.point.z;
}

TEST(LocationSnapshotManager, SnapshotsJoinWhenBuiltAndLeaveWhenDestroyed) {
    VLocationSnapshotManager_cl& manager = VLocationSnapshotManager_cl::GetInstance();
    // The manager is shared by the whole test program, so counts are compared with this starting
    // value and not with zero.
    const int before = manager.GetMoverCount();
    {
        // The inner scope destroys both movers before the last count is taken.
        TestMover a, b;
        EXPECT_EQ(manager.GetMoverCount(), before + 2);
    }
    EXPECT_EQ(manager.GetMoverCount(), before);
}

}  // namespace
}  // namespace movertest
