// The interaction manager: kind collections, picking along a ray against
// entity trace boxes, monster traces and the nearest objects in front.
#include <gtest/gtest.h>

#include <vector>

#include "Combat/InterActionManager.h"
#include "Engine/VisBaseEntity.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GamePlugin/GamePluginCallbacks.h"
#include "RegistryFixture.h"
#include "Support/ScopedWorldType.h"
#include "Table/Rows/TB_INTERACTION_OBJECT.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"

namespace regtest {
namespace {

// Checks how InterActionManager keeps the entities a player can point at or walk up to, and how it
// chooses among them. The fixture starts the manager empty, adds a local player and holds the
// world type at 3, which some searches depend on and their tests change. Ray tests place entities
// with trace boxes and compare the entity picked; removal tests compare the manager's collections
// before and after; nearest-object tests load table rows first, because range and row type come
// from there. The manager is a singleton, so each test relies on the reset in SetUp.
class InteractionPick : public RegistryTest {
protected:
    // Init and Reset run before the player is added, so entries left by an earlier test are gone
    // before this test's own entities come in.
    void SetUp() override {
        RegistryTest::SetUp();
        manager().Init();
        manager().Reset();
        m_me = AddMyPlayer(1);
    }
    // The manager is shut down first, while the registry and its entities still exist.
    void TearDown() override {
        manager().DeInit();
        RegistryTest::TearDown();
    }
    static InterActionManager& manager() { return InterActionManager::GetInstance(); }
    // A unit trace box around the entity's position.
    static void GiveBox(VisBaseEntity_cl* entity, float half = 10.0f) {
        entity->SetCustomTraceBBox(hkvAlignedBBox(hkvVec3(-half, -half, -half), hkvVec3(half, half, half)));
    }
    // A part entity attached to a parent.
    VisBaseEntity_cl* Part(VisObject3D_cl* parent, hkvVec3 position) {
        // The part is not handed to the manager here; a test that wants it pickable calls
        // AddObject itself. The position is set after the attach, so the part ends up there
        // whatever attaching does to it.
        auto* part = VisGame_cl::CreateEntity("CDropObject", position);
        part->AttachToParent(parent);
        part->SetPosition(position);
        GiveBox(part);
        return part;
    }
    static TB_INTERACTION_OBJECT Interaction(std::uint32_t key, std::uint8_t type, std::uint32_t range) {
        TB_INTERACTION_OBJECT row{};
        row.key = key, row.type = type, row.range = range;
        return row;
    }

    CMyPlayer* m_me = nullptr;
    // Constructed with the fixture, so type 3 already holds in SetUp. The interactive-object
    // search finds nothing under it; those tests switch to 1.
    qmtest::ScopedWorldType m_world{3};
};

TEST_F(InteractionPick, AnNpcPartPicksTheNpcAndAHiddenNpcPicksNothing) {
    CNpc* npc = Add<CNpc>("CNpc", 5, hkvVec3(0, 100, 0));  // registers itself as kind 1
    // Only the part is given a trace box here, so the pick has to go from the part to its parent
    // to return the NPC.
    VisBaseEntity_cl* weapon = Part(npc, hkvVec3(0, 100, 0));
    manager().AddObject(weapon, InterActionManager::KIND_NPC);
    float distance = 0.0f;
    EXPECT_EQ(manager().PickObject(hkvVec3(0, 0, 0), hkvVec3(0, 200, 0), distance), npc);
    // An NPC pick succeeds and still leaves -1 in the distance, so the returned pointer is what
    // tells a hit from a miss.
    EXPECT_EQ(distance, -1.0f);
    // Only the NPC is hidden; the part keeps its box and its place in the manager. The empty pick
    // shows that the parent's state decides.
    npc->SetShown(false);
    EXPECT_EQ(manager().PickObject(hkvVec3(0, 0, 0), hkvVec3(0, 200, 0), distance), nullptr);
    // Without a local player nothing is picked.
    npc->SetShown(true);
    // The NPC is shown again beforehand, so the missing player alone accounts for the empty
    // result.
    m_registry->SetMyPlayer(nullptr);
    EXPECT_EQ(manager().PickObject(hkvVec3(0, 0, 0), hkvVec3(0, 200, 0), distance), nullptr);
}

TEST_F(InteractionPick, TheNearerHitAlongTheRayWins) {
    // With half-size 10 the boxes span y 140 to 160 and 50 to 70. The ray from 0 meets the nearer
    // monster first at 50; the ray from 300 meets the far one first at 160.
    auto* far = Add<CMonster>("CMonster", 6, hkvVec3(0, 150, 0));
    auto* near = Add<CMonster>("CMonster", 7, hkvVec3(0, 60, 0));
    GiveBox(far);
    GiveBox(near);
    // The far one is nearer to the player, but later along the ray.
    m_me->SetPosition(0, 160, 0);
    float distance = 0.0f;
    EXPECT_EQ(manager().PickObject(hkvVec3(0, 0, 0), hkvVec3(0, 300, 0), distance), near);
    EXPECT_EQ(manager().PickObject(hkvVec3(0, 300, 0), hkvVec3(0, 0, 0), distance), far);
    // The monster trace leaves its hits nearest first.
    ASSERT_EQ(manager().TraceMonsters(hkvVec3(0, 300, 0), hkvVec3(0, 0, 0)), 2);
    EXPECT_EQ(manager().GetHits()[0].entity, near);
    // 50 is the distance from the second point, y 0, to the near box's face at 60 - 10. Measured
    // from the first point it would be 230, so TraceMonsters counts from its second argument,
    // unlike PickObject.
    EXPECT_FLOAT_EQ(manager().GetHits()[0].distance, 50.0f);
    // At x 100 the ray passes well outside boxes reaching only to x 10.
    EXPECT_EQ(manager().TraceMonsters(hkvVec3(100, 300, 0), hkvVec3(100, 0, 0)), 0);
}

TEST_F(InteractionPick, RemovingAnNpcRemovesItsPartsButASocialItemOnlyItself) {
    CNpc* npc = Add<CNpc>("CNpc", 5);
    VisBaseEntity_cl* a = Part(npc, hkvVec3());
    VisBaseEntity_cl* b = Part(npc, hkvVec3());
    manager().AddObject(a, InterActionManager::KIND_NPC);
    manager().AddObject(b, InterActionManager::KIND_NPC);
    auto* social = Add<CSocialItemObject>("CSocialItemObject", 8);
    VisBaseEntity_cl* seat = Part(social, hkvVec3());
    manager().AddObject(seat, InterActionManager::KIND_SOCIAL_ITEM);
    // Another NPC's part, and a part moved from the NPC to the other: theirs stay.
    CNpc* other = Add<CNpc>("CNpc", 9);
    VisBaseEntity_cl* kept = Part(other, hkvVec3());
    VisBaseEntity_cl* moved = Part(npc, hkvVec3());
    manager().AddObject(kept, InterActionManager::KIND_NPC);
    manager().AddObject(moved, InterActionManager::KIND_NPC);
    // The part is moved after it was registered, so removal must go by the parent at the time of
    // removal, not at the time of AddObject.
    moved->AttachToParent(other);
    // The expected list is taken before the removal, leaving out the NPC and its two remaining
    // parts, so the later comparison checks order as well as content.
    std::vector<VisBaseEntity_cl*> staying;
    for (int i = 0; i < manager().GetAllObjects().GetNumEntries(); ++i)
        if (VisBaseEntity_cl* e = manager().GetAllObjects().GetEntry(i); e != npc && e != a && e != b)
            staying.push_back(e);
    manager().RemoveObject(npc, InterActionManager::KIND_NPC);
    std::vector<VisBaseEntity_cl*> left;
    for (int i = 0; i < manager().GetAllObjects().GetNumEntries(); ++i) left.push_back(manager().GetAllObjects().GetEntry(i));
    EXPECT_EQ(left, staying);  // the others in their order
    const VisEntityCollection_cl* npcs = manager().GetKindCollection(InterActionManager::KIND_NPC);
    ASSERT_EQ(npcs->GetNumEntries(), 3);
    EXPECT_EQ(npcs->GetEntry(0), other);
    EXPECT_EQ(npcs->GetEntry(1), kept);
    EXPECT_EQ(npcs->GetEntry(2), moved);
    // Removing the second NPC also takes its own part and the moved one: three entries drop to
    // none.
    manager().RemoveObject(other, InterActionManager::KIND_NPC);
    EXPECT_EQ(manager().GetKindCollection(InterActionManager::KIND_NPC)->GetNumEntries(), 0);
    manager().RemoveObject(social, InterActionManager::KIND_SOCIAL_ITEM);
    EXPECT_TRUE(manager().GetAllObjects().Contains(seat));
    // The one entry left is the seat, still attached to the removed social item.
    EXPECT_EQ(manager().GetKindCollection(InterActionManager::KIND_SOCIAL_ITEM)->GetNumEntries(), 1);
    manager().Reset();
    EXPECT_EQ(manager().GetAllObjects().GetNumEntries(), 0);
    // Reset empties the collections but keeps the per-kind collection objects, so they can still
    // be fetched.
    EXPECT_NE(manager().GetKindCollection(InterActionManager::KIND_NPC), nullptr);
}

TEST_F(InteractionPick, ThePlugInsRemovalCallbackTakesTheObjectOut) {
    CNpc* npc = Add<CNpc>("CNpc", 5);
    VisBaseEntity_cl* part = Part(npc, hkvVec3());
    manager().AddObject(part, InterActionManager::KIND_NPC);
    ASSERT_TRUE(manager().GetAllObjects().Contains(npc));
    VCallback& removed = GamePluginCallbacks::Callbacks().OnPickableRemoved;
    VPickableRemovedDataObject_cl data(&removed);
    data.m_pEntity = npc;
    data.m_iKind = InterActionManager::KIND_NPC;
    // The test never calls RemoveObject: the manager's handler takes entity and kind from the data
    // object, and removes the NPC's part along with it.
    removed.TriggerCallbacks(&data);
    EXPECT_FALSE(manager().GetAllObjects().Contains(npc));
    EXPECT_FALSE(manager().GetAllObjects().Contains(part));
    // After DeInit the manager no longer listens.
    manager().AddObject(npc, InterActionManager::KIND_NPC);
    manager().DeInit();
    EXPECT_FALSE(removed.IsRegistered(&manager()));
    // Initialised again so that the DeInit in TearDown has a running manager to shut down.
    manager().Init();
}

// One placement around a searcher at the origin with yaw 0; distance is compared with a row range
// of 100.
struct NearestCase {
    const char* name;
    float angle;  // degrees from the player's yaw
    float distance;
    std::uint8_t rowType;
    bool found;
};

class NearestInteractive : public InteractionPick, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(NearestInteractive, ByAngleRangeAndRowType) {
    const NearestCase& c = GetParam();
    LoadRows<TB_INTERACTION_OBJECT>("tb_Interaction_Object", {Interaction(20, c.rowType, 100)});
    // The search needs world type 1; under the fixture's 3 even the cases expected to be found
    // would fail.
    m_world.Set(1);
    // Yaw 0 looks along +x, so angle 0 at 50 gives (50, 0), 59.9 degrees gives about (25.1, 43.3)
    // and 180 gives (-50, 0).
    const float radians = c.angle * 3.14159265f / 180.0f;
    auto* object =
        Add<CInteractiveObject>("CInteractiveObject", 9, hkvVec3(std::cos(radians), std::sin(radians), 0) * c.distance);
    object->SetInteractionId(20);
    manager().AddObject(object, InterActionManager::KIND_INTERACTIVE);
    EXPECT_EQ(manager().FindNearestInteractiveObject(hkvVec3(), 0.0f) == object, c.found);
}

// Each failing case breaks a single condition: the row type 1 object is straight ahead at 10, well
// within range. The names become test names, so they must be unique and contain only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, NearestInteractive,
                         ::testing::Values(NearestCase{"Ahead", 0, 50, 0, true},
                                           NearestCase{"SixtyDegrees", 59.9f, 50, 0, true},
                                           NearestCase{"Behind", 180, 50, 0, false},
                                           NearestCase{"OutOfRange", 0, 101, 0, false},
                                           NearestCase{"RowType1NeverNearest", 0, 10, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InteractionPick, NearestInteractiveOnlyInAMazeAndTheNearerWins) {
    LoadRows<TB_INTERACTION_OBJECT>("tb_Interaction_Object", {Interaction(20, 0, 100)});
    // The farther object is added first, so returning the first match would give the wrong one.
    auto* far = Add<CInteractiveObject>("CInteractiveObject", 9, hkvVec3(80, 0, 0));
    auto* near = Add<CInteractiveObject>("CInteractiveObject", 10, hkvVec3(40, 0, 0));
    for (auto* o : {far, near}) {
        o->SetInteractionId(20);
        manager().AddObject(o, InterActionManager::KIND_INTERACTIVE);
    }
    EXPECT_EQ(manager().FindNearestInteractiveObject(hkvVec3(), 0.0f), nullptr);
    m_world.Set(1);
    EXPECT_EQ(manager().FindNearestInteractiveObject(hkvVec3(), 0.0f), near);
    // With its visible bitmask cleared the nearer object is passed over, and the search falls back
    // to the one at 80.
    near->SetVisibleBitmask(0);
    EXPECT_EQ(manager().FindNearestInteractiveObject(hkvVec3(), 0.0f), far);
}

TEST_F(InteractionPick, ASocialItemExactlyAtItsRangeIsFound) {
    TB_SOCIAL_ITEM row{};
    // The range is the 32-bit column before the user count; the placement
    // distance and the 16-bit column after it hold other values.
    row.key = 3, row.placeDistance = 120, row.useRange = 150, row.f8 = 90;
    LoadRows<TB_SOCIAL_ITEM>("tb_Social_Item", {row});
    m_world.Set(0);
    auto* item = Add<CSocialItemObject>("CSocialItemObject", 8, hkvVec3(150, 0, 0));
    item->SetSocialItemId(3);
    EXPECT_EQ(manager().FindNearestSocialItem(hkvVec3()), item);
    // From x -0.5 the distance is 150.5, just over the range, while exactly 150 above still
    // counts.
    EXPECT_EQ(manager().FindNearestSocialItem(hkvVec3(-0.5f, 0, 0)), nullptr);
    item->SetSocialItemId(4);  // no row: range 100
    EXPECT_EQ(manager().FindNearestSocialItem(hkvVec3(50, 0, 0)), item);
    // From x 49 the distance is 101, past the fallback range of 100 that x 50 meets exactly.
    EXPECT_EQ(manager().FindNearestSocialItem(hkvVec3(49, 0, 0)), nullptr);
    // Searched from the point that just found it, so only the usable flag can explain the miss.
    item->SetUsable(false);
    EXPECT_EQ(manager().FindNearestSocialItem(hkvVec3(50, 0, 0)), nullptr);
}

}  // namespace
}  // namespace regtest
