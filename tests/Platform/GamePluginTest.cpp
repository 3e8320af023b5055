// The game plug-in's services: game objects, the mover's physics and hit
// volumes, the object manager base, event boxes, and the engine frame that
// runs and frees entities.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/VisGame.h"
#include "Engine/VisionApp.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/LogicTimer.h"
#include "GamePlugin/VDirectingOfEntityComponent.h"
#include "GamePlugin/VEventObject.h"
#include "GamePlugin/VObjectManagerBase.h"
#include "Physics/vHavokCharacterController.h"

namespace {

// Tests the game classes through their public calls, on movers created by class name as the engine
// creates them. SetUp registers the types, without which MakeMover would have no class to create;
// TearDown empties the entity list and the scene manager's event objects, both of which outlive a
// test. Movers belong to the engine and are held by plain pointers, while components that a test
// detaches and uses again are held in a VSmartPtr. The engine frame test drives the whole loop
// through VisionApp_cl, and the timer tests need no fixture because LogicTimer depends on neither
// store.
class GamePlugin : public ::testing::Test {
protected:
    void SetUp() override { RegisterGamePluginTypes(); }
    void TearDown() override {
        VisGame_cl::RemoveAllEntities();
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
    }
    // The cast is unchecked and relies on the name "CMover" being registered. The key is what the
    // object manager's removal by name looks for.
    static CMover* MakeMover(const char* key, hkvVec3 position = {}) {
        auto* mover = static_cast<CMover*>(VisGame_cl::CreateEntity("CMover", position));
        mover->SetObjectKey(key);
        return mover;
    }
};

TEST_F(GamePlugin, StatusWordAndNames) {
    CMover* mover = MakeMover("m");
    mover->SetStatus(0x1 | 0x2000);
    // IsStatus answers with a non-zero value if any bit of the mask is set: 0x2000 is set and 0x4
    // is not, and the mask of both still matches.
    EXPECT_NE(mover->IsStatus(0x2000 | 0x4), 0u);
    EXPECT_EQ(mover->IsStatus(0x4), 0u);
    // Takes away just the given bit: 0x2001 becomes 0x2000.
    mover->ClearStatus(0x1);
    EXPECT_EQ(mover->GetStatus(), 0x2000u);
    mover->ResetStatus();
    EXPECT_EQ(mover->GetStatus(), 0u);
    // Each setter feeds the getter of the other width, so the name is converted in both
    // directions. The letters outside ASCII would show a conversion that merely widens bytes.
    mover->SetName("Schöne");
    EXPECT_STREQ(mover->GetNameW(), L"Schöne");
    mover->SetNameW(L"Ænid");
    EXPECT_STREQ(mover->GetName(), "Ænid");
}

TEST_F(GamePlugin, PhysicsControllerIsReplacedAndForgottenWhenDetached) {
    CMover* mover = MakeMover("m", hkvVec3(1, 2, 3));
    EXPECT_FALSE(mover->IsPhysicsControl());
    mover->SetupPhysicsAndBound(30, 180, 2);
    vHavokCharacterController* first = mover->GetPhysicsControl();
    ASSERT_NE(first, nullptr);
    // The radius is multiplied by the third argument: 30 * 2 = 60.
    EXPECT_FLOAT_EQ(first->GetRadius(), 60);
    EXPECT_EQ(first->GetPosition(), hkvVec3(1, 2, 3));
    mover->SetupPhysicsAndBound(10, 100, 1);
    // Compares the address alone; the first controller may be gone by now and must not be read.
    EXPECT_NE(mover->GetPhysicsControl(), first);
    // Setting up again replaces the controller. If the old one stayed attached there would be two
    // components here.
    EXPECT_EQ(mover->Components().size(), 1u);
    EXPECT_FLOAT_EQ(mover->GetCollisionRadius(), 10);
    mover->RemoveAllComponents();
    // The mover must drop its pointer when the component is detached by a general call, not just
    // by its own setup.
    EXPECT_EQ(mover->GetPhysicsControl(), nullptr);
}

// The lookup follows every change of the mover's components after the first
// lookup: another controller attached and detached, its own controller taken
// off, put back, and moved to another mover.
TEST_F(GamePlugin, PhysicsControllerLookupFollowsTheComponentsAfterTheFirstLookup) {
    CMover* mover = MakeMover("m", hkvVec3(1, 2, 3));
    CMover* other = MakeMover("o");
    mover->SetupPhysicsAndBound(30, 180, 1);
    vHavokCharacterController* own = mover->GetPhysicsControl();
    ASSERT_NE(own, nullptr);
    // Holds the controller while it is attached to no mover, so that the same object can be put
    // back below.
    VSmartPtr<vHavokCharacterController> keep = own;

    VSmartPtr<vHavokCharacterController> second = new vHavokCharacterController(5.0f, 50.0f);
    ASSERT_TRUE(mover->AddComponent(second.GetPtr()));
    // The two lookups differ on purpose here: GetMotionController gives the controller attached
    // last, GetPhysicsControl the one the mover set up itself.
    EXPECT_EQ(mover->GetMotionController(), second.GetPtr()) << "the engine steps the later one";
    EXPECT_EQ(mover->GetPhysicsControl(), own) << "still attached: still the mover's own";
    ASSERT_TRUE(mover->RemoveComponent(second.GetPtr()));
    EXPECT_EQ(mover->GetPhysicsControl(), own);

    ASSERT_TRUE(mover->RemoveComponent(own));
    // Detached but alive through keep, so the answer has to come from the attachment and not from
    // whether the object still exists.
    EXPECT_EQ(mover->GetPhysicsControl(), nullptr);
    EXPECT_FALSE(mover->IsPhysicsControl());
    // The same object counts as the mover's own again, without another SetupPhysicsAndBound.
    ASSERT_TRUE(mover->AddComponent(own));
    EXPECT_EQ(mover->GetPhysicsControl(), own);
    EXPECT_TRUE(mover->IsPhysicsControlStanding());

    ASSERT_TRUE(mover->RemoveComponent(own));
    ASSERT_TRUE(other->AddComponent(own));
    EXPECT_EQ(mover->GetPhysicsControl(), nullptr) << "attached elsewhere";
    // Being attached is not enough: the other mover did not set this controller up, so its lookup
    // does not report it.
    EXPECT_EQ(other->GetPhysicsControl(), nullptr) << "not the other's own controller";
    ASSERT_TRUE(other->RemoveComponent(own));
    // Leaving the other mover does not bring it back; it would have to be attached here again.
    EXPECT_EQ(mover->GetPhysicsControl(), nullptr);
}

// The trigger component the mover keeps is always the one a lookup by type
// finds: the first attached, the next once it goes, none after all go.
TEST_F(GamePlugin, TheKeptTriggerComponentFollowsTheComponents) {
    CMover* mover = MakeMover("m");
    EXPECT_EQ(mover->GetTriggerDetector(), nullptr);
    mover->SetupPhysicsAndBound(30, 180, 1);
    // The physics controller is a component too, but of another type, and must not be taken for a
    // trigger component.
    EXPECT_EQ(mover->GetTriggerDetector(), nullptr);
    VSmartPtr<AnimationTriggerDetectorComponent> a = new AnimationTriggerDetectorComponent("Character\\ActionData\\A");
    VSmartPtr<AnimationTriggerDetectorComponent> b = new AnimationTriggerDetectorComponent("Character\\ActionData\\B");
    ASSERT_TRUE(mover->AddComponent(a.GetPtr()));
    ASSERT_TRUE(mover->AddComponent(b.GetPtr()));
    EXPECT_EQ(mover->GetTriggerDetector(), a.GetPtr());
    ASSERT_TRUE(mover->RemoveComponent(a.GetPtr()));
    EXPECT_EQ(mover->GetTriggerDetector(), b.GetPtr());
    // Attaching again puts a at the end, so the order is now b, a and the first is b.
    ASSERT_TRUE(mover->AddComponent(a.GetPtr()));
    EXPECT_EQ(mover->GetTriggerDetector(), b.GetPtr()) << "now behind the other";
    mover->RemoveAllComponents();
    EXPECT_EQ(mover->GetTriggerDetector(), nullptr);
    // Removing all components has to clear both kept pointers, the trigger's and the controller's.
    EXPECT_EQ(mover->GetPhysicsControl(), nullptr);
}

TEST_F(GamePlugin, CollisionOverlapIsPlanar) {
    CMover* a = MakeMover("a", hkvVec3(0, 0, 0));
    // 30 and 40 give a ground distance of 50. The height difference of 500 would rule out a
    // collision if it counted.
    CMover* b = MakeMover("b", hkvVec3(30, 40, 500));  // 50 apart on the ground
    a->SetupPhysicsAndBound(20, 100, 1);
    b->SetupPhysicsAndBound(25, 100, 1);
    // The overlap is both radii plus the extra range less the distance: 20 + 25 + 10 - 50 = 5.
    EXPECT_FLOAT_EQ(a->IsCollision(b, 10), 5);
    // 20 + 25 - 5 - 50 = -10, and a gap is reported as 0, not as a negative overlap.
    EXPECT_FLOAT_EQ(a->IsCollision(b, -5), 0);
    EXPECT_FLOAT_EQ(a->IsCollision(nullptr, 10), 0);
}

TEST_F(GamePlugin, HitVolumesAreKeptInOrder) {
    CMover* mover = MakeMover("m");
    // The cylinder is kept apart from the registered volumes: the list below has two entries, not
    // three.
    mover->SetHitCylinder(30, 180);
    mover->RegisterHitCollision("Head", 10, 1, hkvVec3(0, 0, 5));
    // A null bone name is accepted and kept as an empty one.
    mover->RegisterHitCollision(nullptr, 5, 2, hkvVec3());
    ASSERT_EQ(mover->GetHitCollisions().size(), 2u);
    EXPECT_EQ(mover->GetHitCollisions()[0].boneName, "Head");
    EXPECT_EQ(mover->GetHitCollisions()[1].boneName, "");
    EXPECT_TRUE(mover->HasHitCylinder());
}

TEST_F(GamePlugin, ObjectManagerBaseCollectsAndRemovesItsEntities) {
    VObjectManagerBase_cl manager;
    CMover* a = MakeMover("a");
    CMover* b = MakeMover("b");
    CMover* c = MakeMover("c");
    // a is appended twice but kept once, so the manager ends up with three entries.
    for (CMover* m : {a, b, c, a}) manager.AppendEntity(0, m);
    EXPECT_EQ(manager.GetEntityOfAll().GetNumEntries(), 3);
    // Removes the entity from the engine as well as from the manager. b can still be read below
    // because removed entities are not freed before a frame ends.
    manager.RemoveEntity("b");
    EXPECT_TRUE(b->IsRemoved());
    EXPECT_FALSE(manager.HasEntity(b));
    manager.RemoveEntity(a);
    EXPECT_TRUE(a->IsRemoved());
    // Just c is left by now; the other two went one by one above.
    manager.RemoveAllEntity();
    EXPECT_TRUE(c->IsRemoved());
    EXPECT_EQ(manager.GetEntityOfAll().GetNumEntries(), 0);
    VObjectManagerBase_cl::SetInstance(&manager);
    EXPECT_EQ(VObjectManagerBase_cl::GetInstance(), &manager);
    // The instance is a plain pointer to a local object, so it is taken back before the manager
    // goes out of scope.
    VObjectManagerBase_cl::SetInstance(nullptr);
}

TEST_F(GamePlugin, EventBoxesBySortedTypeAndCounted) {
    auto& scene = VGamePlugInSceneManager::GetInstance();
    // The scene takes over ownership. Ids 30 and 10 of type 5 are added in falling order to show
    // that the list sorts them.
    scene.AddEventObject(std::make_unique<VEventBox>(5, 30, hkvVec3()));
    // Counts as an event object, but shows up in no type list.
    scene.AddEventObject(std::make_unique<VEventObject>(2, 40, hkvVec3(), hkvVec3()));  // no box
    scene.AddEventObject(std::make_unique<VEventBox>(5, 10, hkvVec3(1, 2, 3), hkvVec3(90, 0, 0)));
    scene.AddEventObject(std::make_unique<VEventBox>(11, 20, hkvVec3()));
    // Kept, counted and found by its id 50, although no type list holds it; asking for the list of
    // type 100000 gives an empty one.
    scene.AddEventObject(std::make_unique<VEventBox>(100000, 50, hkvVec3()));  // out of the type range
    EXPECT_EQ(scene.GetEventObjectCount(), 5);
    const auto& portals = scene.GetSortedEventBoxList(5);
    ASSERT_EQ(portals.size(), 2u);
    EXPECT_EQ(portals[0]->GetID(), 10);
    EXPECT_EQ(portals[1]->GetID(), 30);
    EXPECT_EQ(portals[0]->GetRotate().x, 90);
    EXPECT_EQ(scene.GetSortedEventBoxList(11).size(), 1u);
    EXPECT_TRUE(scene.GetSortedEventBoxList(7).empty());
    // Types outside the range give an empty list instead of reading past the lists.
    EXPECT_TRUE(scene.GetSortedEventBoxList(-1).empty());
    EXPECT_TRUE(scene.GetSortedEventBoxList(100000).empty());
    ASSERT_NE(scene.SearchEventBoxID(50), nullptr);
    EXPECT_EQ(scene.SearchEventBoxID(99), nullptr);
    scene.ClearEventObjects();
    EXPECT_EQ(scene.GetEventObjectCount(), 0);
    EXPECT_TRUE(scene.GetSortedEventBoxList(5).empty());
}

// After a clear, the type lists hold only the boxes added since, by id
// (boxes of one id in the order they came), whether they come in order or not.
TEST_F(GamePlugin, EventBoxesAfterAClearListOnlyTheNewOnes) {
    auto& scene = VGamePlugInSceneManager::GetInstance();
    // Fills two types before the clear: type 5 is used again afterwards and type 7 is not, so
    // leftovers would show in either.
    for (int id : {1, 2, 3}) scene.AddEventObject(std::make_unique<VEventBox>(5, id, hkvVec3()));
    scene.AddEventObject(std::make_unique<VEventBox>(7, 9, hkvVec3()));
    scene.ClearEventObjects();
    // The first three ids come in order and 6 then arrives late, which forces the list to sort; 8
    // and 6 come twice to check the order among equals.
    const int ids[] = {4, 8, 8, 6, 9, 6};
    for (int i = 0; i < 6; ++i)
        scene.AddEventObject(std::make_unique<VEventBox>(5, ids[i], hkvVec3(static_cast<float>(i), 0, 0)));
    EXPECT_TRUE(scene.GetSortedEventBoxList(7).empty());
    const auto& boxes = scene.GetSortedEventBoxList(5);
    ASSERT_EQ(boxes.size(), 6u);
    const int sortedIds[] = {4, 6, 6, 8, 8, 9};
    // The x position holds the index at which a box was added. The two boxes of id 6 were added at
    // 3 and 5 and those of id 8 at 1 and 2, so each pair must keep that order.
    const float order[] = {0, 3, 5, 1, 2, 4};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(boxes[i]->GetID(), sortedIds[i]) << i;
        EXPECT_EQ(boxes[i]->GetPos().x, order[i]) << i;
    }
}

// Counts its thinks for each object and its destructions for the class, since a destroyed mover
// can no longer be asked.
class CountingMover : public CMover {
    V_DECLARE_DYNCREATE(CountingMover)

public:
    ~CountingMover() override { ++s_destroyed; }
    // Does not call the think of CMover, so a frame does nothing here but count.
    void ThinkFunction() override { ++m_iThinks; }
    int m_iThinks = 0;
    // Not reset between tests; compare against a value taken beforehand, as the test below does.
    static inline int s_destroyed = 0;
};
V_IMPLEMENT_DYNCREATE(CountingMover, CMover, &GetEngineModule())

TEST_F(GamePlugin, TheEngineFrameRunsEntitiesAndFreesTheRemovedAtItsEnd) {
    // The class is local to these tests, so it is registered here and not by the fixture.
    V_REGISTER_CLASS(CountingMover);
    VisionApp_cl app("test");
    ASSERT_TRUE(app.InitEngine(nullptr));
    auto* mover = static_cast<CountingMover*>(VisGame_cl::CreateEntity("CountingMover", hkvVec3()));
    // One call is one frame, hence exactly one think.
    ASSERT_TRUE(app.Run(true));
    EXPECT_EQ(mover->m_iThinks, 1);
    const int destroyed = CountingMover::s_destroyed;
    VisGame_cl::RemoveEntity(mover);
    // Removal outside a frame frees nothing yet; the mover goes at the end of the next Run.
    EXPECT_EQ(CountingMover::s_destroyed, destroyed);
    ASSERT_TRUE(app.Run(true));
    EXPECT_EQ(CountingMover::s_destroyed, destroyed + 1);

    // Entities still in the engine go with it.
    VisGame_cl::CreateEntity("CountingMover", hkvVec3());
    app.DeInitEngine();
    // One for the mover removed above and one for the mover that was still in the engine at
    // shutdown.
    EXPECT_EQ(CountingMover::s_destroyed, destroyed + 2);
    EXPECT_EQ(VisGame_cl::GetEntityCount(), 0);
}

// ---- logic timers ----

struct TimerCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    float seconds;
    bool start;
    // Each step has the expected answer at the same index in answers, so the two lists must be of
    // equal length.
    std::vector<float> steps;
    std::vector<int> answers;
};

class LogicTimerCases : public ::testing::TestWithParam<TimerCase> {};

// Update answers 1 in the step that reaches the set time and 0 before and after it, so a caller
// can act on the answer without remembering that the timer has expired.
TEST_P(LogicTimerCases, AnswersOneInTheExpiringStepOnly) {
    const TimerCase& c = GetParam();
    LogicTimer timer;
    timer.SetTimer(c.seconds, c.start);
    std::vector<int> answers;
    for (float step : c.steps) answers.push_back(timer.Update(step));
    EXPECT_EQ(answers, c.answers);
}

INSTANTIATE_TEST_SUITE_P(
    Timers, LogicTimerCases,
    ::testing::Values(TimerCase{"Expires", 1.0f, true, {0.4f, 0.4f, 0.4f, 0.4f}, {0, 0, 1, 0}},
                      TimerCase{"ExactlyAtTheEnd", 1.0f, true, {0.5f, 0.5f, 0.5f}, {0, 1, 0}},
                      TimerCase{"NotStarted", 1.0f, false, {2.0f, 2.0f}, {0, 0}},
                      TimerCase{"ZeroExpiresAtOnce", 0.0f, true, {0.0f, 0.1f}, {1, 0}},
                      TimerCase{"NegativeIsZero", -5.0f, true, {0.1f}, {1}},
                      TimerCase{"NaNStepsDoNotCount", 1.0f, true, {NAN, -1.0f, 1.0f}, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogicTimer, KeepsItsIdTextFlagsAndData) {
    LogicTimer timer;
    timer.SetID(7);
    timer.SetTimer(2.5f, true);
    timer.SetUserString("door");
    timer.SetParameterFlag(0x5);
    // With false the given bits are cleared: 0x5 becomes 0x4.
    timer.SetParameterFlag(0x1, false);
    timer.SetCustomData(42);
    EXPECT_EQ(timer.GetID(), 7);
    EXPECT_FLOAT_EQ(timer.GetMaxTimer(), 2.5f);
    EXPECT_STREQ(timer.GetUserString(), "door");
    EXPECT_TRUE(timer.IsParameterFlagSet(0x4));
    // All bits of the mask must be set, unlike the mover's IsStatus, where one is enough: 0x4 is
    // set, 0x1 is not, so 0x5 fails. An empty mask answers false too.
    EXPECT_FALSE(timer.IsParameterFlagSet(0x5));
    EXPECT_FALSE(timer.IsParameterFlagSet(0));
    EXPECT_EQ(timer.GetCustomData(), 42);
    // Null clears the text, and the getter then gives an empty string, not null.
    timer.SetUserString(nullptr);
    EXPECT_STREQ(timer.GetUserString(), "");
}

// ---- the mover's own operations ----

TEST_F(GamePlugin, MoverInitialInfoMovesAndTurns) {
    CMover* mover = MakeMover("m", hkvVec3(0, 0, 5));
    // The index is above the largest signed 32-bit value, 2147483647, so it would turn negative if
    // it passed through an int on its way to the number or its text.
    mover->InitialObjectInfo(800000001u, 4210000000u, "Wolf");
    EXPECT_EQ(mover->GetID(), 800000001u);
    EXPECT_EQ(mover->GetObjectIndex(), 4210000000u);
    EXPECT_STREQ(mover->GetTableIDString(), "4210000000");
    EXPECT_STREQ(mover->GetName(), "Wolf");

    // Takes x and y; the target's z of 5 is the mover's own height.
    mover->SetMovePosition(10, 0);
    mover->SetMoving(true);
    EXPECT_NE(mover->CheckMoveTick(1), 0);
    EXPECT_EQ(mover->CheckMoveTick(0), 0);
    EXPECT_EQ(mover->GetMovePosition(), hkvVec3(10, 0, 5));
    // Stopping drops the target as well as the moving state.
    mover->MoveingClientStop();
    EXPECT_EQ(mover->IsMoving(), 0);
    EXPECT_FALSE(mover->HasMoveTarget());

    // Yaw 0 faces -y: a point on +y is a half turn.
    mover->SetDirectionTo(hkvVec3(0, 10, 0));
    EXPECT_NEAR(mover->GetOrientation().x, 180.0f, 1e-3f);
    mover->SetDirectionTo(hkvVec3(0, 0, 50));  // straight above: unchanged
    EXPECT_NEAR(mover->GetOrientation().x, 180.0f, 1e-3f);

    // An extra move: a point and a speed; no speed, no extra move.
    mover->SetExtraMoving(1, 0, 0, 3);
    EXPECT_TRUE(mover->GetExtraMoving().isZero());
    mover->SetExtraMoving(1, 0, 0.1f, 3);
    // Adds to the point and leaves the speed, which is kept in z: (1, 0, 0.1) becomes (1, 2, 0.1).
    mover->AddExtraMoving(0, 2, 0);
    EXPECT_EQ(mover->GetExtraMoving(), hkvVec3(1, 2, 0.1f));
    EXPECT_EQ(mover->GetExtraMovingKind(), 3);
    mover->ReleaseExtraMoving();
    EXPECT_TRUE(mover->GetExtraMoving().isZero());
    EXPECT_EQ(mover->GetExtraMovingKind(), 0);

    mover->SetPosition_ForLua(hkvVec3(3, 4, 5));
    EXPECT_EQ(mover->GetPosition(), hkvVec3(3, 4, 5));
    mover->ChangeSequence("Die");
    EXPECT_STREQ(mover->GetSequence(), "Die");
    // The call above names no loop setting, and the sequence loops by default.
    EXPECT_EQ(mover->GetSequenceLoop(), 1);
    mover->SetSlowTime(2.0f);
    EXPECT_FLOAT_EQ(mover->GetSlowTime(), 2.0f);
    EXPECT_TRUE(mover->IsVisible());
    mover->SetVisible(false);
    EXPECT_FALSE(mover->IsVisible());
    EXPECT_EQ(mover->GetMotionClass(), 1);
}

TEST_F(GamePlugin, EquipmentSlotsAndItemDisplay) {
    CMover* mover = MakeMover("m");
    CItem sword(5);
    CEquipItem* equip = mover->GetEquip();
    EXPECT_FALSE(equip->IsEquip(0));
    EXPECT_TRUE(equip->SetEquipItem(0, &sword));
    // Valid slots run from 0 to kSlotCount - 1; both neighbours of that range are refused by the
    // setter and give null from the getter.
    EXPECT_FALSE(equip->SetEquipItem(CEquipItem::kSlotCount, &sword));
    EXPECT_FALSE(equip->SetEquipItem(-1, &sword));
    EXPECT_TRUE(equip->IsEquip(0));
    EXPECT_EQ(equip->GetEquipItem(0), &sword);
    EXPECT_EQ(equip->GetEquipItem(-1), nullptr);
    EXPECT_EQ(equip->GetEquipItem(CEquipItem::kSlotCount), nullptr);
    // The slot holds the item itself and not a copy, so hiding it through the slot shows on sword.
    equip->GetEquipItem(0)->ShowEntity(false, 1);
    EXPECT_FALSE(sword.IsEntityShown());
    EXPECT_EQ(sword.GetShowFlag(), 1);
}

TEST_F(GamePlugin, SpawnAndInteractionBoxesAndDirecting) {
    auto& scene = VGamePlugInSceneManager::GetInstance();
    // A plain bundle of values handed to the box. Each field gets a different value so that a
    // getter returning the wrong one is noticed.
    VMonsterSpawnBox::Spawn spawn;
    spawn.monsterBoxType = 2;
    spawn.monsterId = 9001;
    spawn.waypoint = 4;
    spawn.sector = 12;
    spawn.spawnAction = "Appear";
    spawn.monsterObjectKey = "guard";
    scene.AddEventObject(std::make_unique<VMonsterSpawnBox>(3, hkvVec3(1, 2, 3), hkvVec3(45, 0, 0), spawn));
    scene.AddEventObject(std::make_unique<VInterActionBox>(8, hkvVec3()));
    const auto& spawns = scene.GetSortedEventBoxList(VMonsterSpawnBox::BOX_TYPE);
    ASSERT_EQ(spawns.size(), 1u);
    // The list gives plain event boxes; the cast relies on boxes of this type number being spawn
    // boxes, which holds for what was added here.
    const auto* box = static_cast<const VMonsterSpawnBox*>(spawns[0]);
    EXPECT_EQ(box->GetFirstMonsterBoxType(), 2);
    EXPECT_EQ(box->GetFirstMonsterID(), 9001u);
    EXPECT_EQ(box->GetWayPoint(), 4);
    EXPECT_EQ(box->GetSector(), 12);
    EXPECT_STREQ(box->GetSpawnActionName(), "Appear");
    EXPECT_STREQ(box->GetMonsterObjectKey(), "guard");
    EXPECT_EQ(box->GetRotate().x, 45);
    const auto& interactions = scene.GetSortedEventBoxList(VInterActionBox::BOX_TYPE);
    ASSERT_EQ(interactions.size(), 1u);
    auto* interaction = static_cast<VInterActionBox*>(interactions[0]);
    // The list gives access to the stored box, so it can be hidden without going back through the
    // scene manager.
    interaction->Show(false);
    EXPECT_FALSE(interaction->IsShown());

    VDirectingOfEntityComponent directing;
    directing.PlayDirect("Bow", -1);
    EXPECT_STREQ(directing.GetDirect(), "Bow");
    // The value is signed, and -1 is kept as it is.
    EXPECT_EQ(directing.GetDirectValue(), -1);
}

}  // namespace
