// The follow camera's collision handling in a headless frame loop: walls,
// fadeable meshes, movers, gates and alpha entities placed in the ray-cast
// world, observed through the engine camera's position, the surfaces and
// marks of the placed objects, and the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Camera/CExtendCameraData.h"
#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Engine/VInputManager.h"
#include "Engine/VInputMap.h"
#include "Engine/VKeepSurfaces.h"
#include "Engine/VisCamera.h"
#include "Engine/VisStaticMeshInstance.h"
#include "Engine/VisionApp.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "GamePlugin/VGateEntity.h"
#include "Manager/CControlOption.h"
#include "Manager/COptionManager.h"
#include "Physics/VisPhysicsRaycast.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/TableRows.h"
#include "System/VisionAppAccess.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_MAZE_INFO.h"

namespace {

using Hit = VisPhysicsHit_t;

// Matches a substring of one history line, so the expected text may leave out what surrounds it.
// It must fit within a single entry, because text split over two entries isn't found.
bool LogHas(const std::string& needle) {
    for (const std::string& line : CDebugLog::GetHistory())
        if (line.find(needle) != std::string::npos) return true;
    return false;
}

// A box across the view line at y in [near, near + 10], wide in x and z.
hkvAlignedBBox Slab(float nearY) { return {{-100.0f, nearY - 10.0f, -100.0f}, {100.0f, nearY, 100.0f}}; }

// Runs the camera without its think function. A test puts obstacles on the view line, which runs
// along y from the player at 0 to the camera at -300, steps frames and reads the engine camera's
// y. A pulled-in camera stands 25 units nearer the player than the obstacle's facing side, so a
// slab at -140 gives -115.
class CameraCollision : public ::testing::Test {
protected:
    // The engine camera, log, ray-cast world, kept surfaces and application are shared by the
    // whole process, so they are reset here before a new camera is built on them.
    void SetUp() override {
        Vision::Camera().Reset();
        CDebugLog::ClearAll();
        VisPhysicsRaycastWorld::Global().Clear();
        VKeepSurfaces::GetInstance().Cleanup();
        GetOrCreateVisionApp()->SetPhysicsModule(&m_physics);
        m_camera = new CLogicCamera_cl();
        m_camera->InitFunction();
        m_player = new VisBaseEntity_cl();
        // Class 0 with the last argument true loads the default distances (350, with a minimum of
        // 260), so this has to come before SetCameraParams. In the other order the 300 units that
        // the expected positions rest on would be overwritten.
        m_camera->SetTarget(m_player.GetPtr(), 0, true);
        m_camera->ResetToFollowCamera(false);
        // Camera 300 units behind the player at its height, looking at it:
        // position (0, -300, 0), look-at and ray start (0, 0, 0).
        Follow()->SetCameraParams(300.0f, 0.0f, 0.0f, -75.0f, 30.0f, 0.0f);
        // Set last, because applying a class through SetTarget can change the pitch as well.
        m_camera->SetOrientation(0.0f, 0.0f, 0.0f);
    }
    // The shared objects hold plain pointers to meshes, entities and the physics module owned by
    // this fixture. They are emptied here, while those members still exist, as the members are
    // destroyed only after TearDown returns.
    void TearDown() override {
        m_camera->DeInitFunction();
        m_camera = nullptr;
        m_player = nullptr;
        VisPhysicsRaycastWorld::Global().Clear();
        VKeepSurfaces::GetInstance().Cleanup();
        VGamePlugInSceneManager::GetInstance().SetTargetGate(nullptr);
        GetOrCreateVisionApp()->SetPhysicsModule(nullptr);
    }
    // The cast is unchecked and relies on slot 1 of the camera holding the follow modifier.
    CameraLookAtInputModifier* Follow() { return static_cast<CameraLookAtInputModifier*>(m_camera->GetModifier(1)); }
    // One frame: the modifiers, the engine camera, then the physics step
    // that finishes the queued casts.
    void Frame(float dt = 0.03f) {
        // Modifiers run in list order and disabled ones are skipped, so only the active camera
        // mode computes a position before it is handed to the engine camera.
        for (CameraModifierBase_cl* m : m_camera->GetModifierList())
            if (m->IsEnabled()) m->Update(dt);
        m_camera->ApplyToEngineCamera(true);
        // Comes after the engine camera is set, so the answer to a cast queued in this frame can
        // move the camera in the next one at the earliest. A newly placed wall therefore shows no
        // effect in its first frame.
        VisPhysicsRaycastWorld::Global().FinishQueuedRaycasts();
    }
    // At the default step two frames make 0.06 s, enough for the 0.05 s camera move. Tests that
    // run three or more also cover the frame in which the cast is still pending.
    void Frames(int n, float dt = 0.03f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    float CameraY() const { return Vision::Camera().GetPosition().y; }
    // Returns a borrowed pointer. The fixture owns the mesh through a unique_ptr, so the address
    // stays valid when the vector grows. The bitmask belongs to the mesh and decides how the
    // camera treats it, while the ray-cast entry is always put on layer 0x01, so the cast reaches
    // the mesh whatever its bitmask.
    VisStaticMeshInstance_cl* AddMesh(float nearY, unsigned bitmask, const char* name, int submeshes = 2) {
        // The current mesh count serves as the second number, which keeps meshes added one after
        // another distinct.
        m_meshes.push_back(std::make_unique<VisStaticMeshInstance_cl>(7u, static_cast<std::uint32_t>(m_meshes.size()),
                                                                      Slab(nearY), name, submeshes));
        VisStaticMeshInstance_cl* mesh = m_meshes.back().get();
        mesh->SetCollisionBitmask(bitmask);
        VisPhysicsRaycastWorld::Global().Add({Slab(nearY), Hit::VIS_PHYSICSHIT_STATICGEOMETRY, mesh, 0x01u});
        return mesh;
    }
    // Takes a counted reference to a raw entity, so callers can pass a fresh `new` directly.
    // Passing the same entity twice is fine, as the alpha entity test does, because the references
    // share the entity's own count.
    void AddEntity(VisBaseEntity_cl* entity, float nearY) {
        m_entities.emplace_back(entity);
        VisPhysicsRaycastWorld::Global().Add({Slab(nearY), Hit::VIS_PHYSICSHIT_ENTITY, entity, 0x01u});
    }

    // The application stores only the address of this module, which is why TearDown sets the
    // application's pointer back to null.
    VisPhysicsModule_cl m_physics;
    VSmartPtr<CLogicCamera_cl> m_camera;
    VSmartPtr<VisBaseEntity_cl> m_player;
    std::vector<std::unique_ptr<VisStaticMeshInstance_cl>> m_meshes;
    std::vector<VSmartPtr<VisBaseEntity_cl>> m_entities;
};

// The baseline for the other tests: without an obstacle the camera stays at the full 300 units
// after the casts have been answered.
TEST_F(CameraCollision, NothingInTheWayKeepsTheDesiredPosition) {
    Frames(4);
    EXPECT_NEAR(CameraY(), -300.0f, 0.01f);
    EXPECT_FALSE(Follow()->IsPulledIn());
}

// Follows one wall through both directions of the move. The camera needs 0.05 s each way, so at
// 0.03 s a frame it is partway after one frame and in place after the second.
TEST_F(CameraCollision, AWallPullsInTwentyFiveUnitsBeforeItAndOutOverAFiftiethOfASecond) {
    AddMesh(-140.0f, 0x00u, "Wall");
    Frame();  // submits the deferred cast
    EXPECT_NEAR(CameraY(), -300.0f, 0.01f);
    Frame();  // the cast reports the wall: the move in starts
    EXPECT_TRUE(Follow()->IsPulledIn());
    // Both bounds are needed to show a gradual move: a jump would already be at -115, and an
    // ignored hit would still be at -300.
    EXPECT_LT(CameraY(), -115.0f);
    EXPECT_GT(CameraY(), -300.0f);
    Frame();  // 0.06 s: in place
    EXPECT_NEAR(CameraY(), -115.0f, 0.01f);
    // The camera now stands on the player's side of the wall, but the wall still blocks the
    // desired position. The extra frames check that it doesn't swing back out and in again.
    Frames(3);
    EXPECT_NEAR(CameraY(), -115.0f, 0.01f);

    VisPhysicsRaycastWorld::Global().Clear();
    Frame();  // clear: the move out starts, 0.03 of 0.05 s
    EXPECT_FALSE(Follow()->IsPulledIn());
    // The way out is 300 - 115 = 185 units. One frame covers 0.03 / 0.05 = 0.6 of it, which is
    // 111, so the camera is at -226.
    EXPECT_NEAR(CameraY(), -(115.0f + 185.0f * 0.6f), 0.01f);
    Frame();
    EXPECT_NEAR(CameraY(), -300.0f, 0.01f);
}

// What one object between the player and the camera does.
struct BlockCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* label;
    enum Kind { kMesh, kMover, kEntity } kind;
    // The bitmask and the mesh name are read only for kMesh, so the mover and entity rows fill
    // them with 0 and an empty string.
    unsigned bitmask;
    const char* meshName;
    // The two outcomes are independent flags, because an object can also do neither: it is then
    // passed through and left visible.
    bool pulledIn;
    bool faded;
};

class CameraCollisionTable : public CameraCollision, public ::testing::WithParamInterface<BlockCase> {};

// Places one object at -140 and checks position, fade count and surface state together, so an
// object that fades and also blocks would fail.
TEST_P(CameraCollisionTable, BlocksFadesOrIgnores) {
    const BlockCase& c = GetParam();
    VisStaticMeshInstance_cl* mesh = nullptr;
    if (c.kind == BlockCase::kMesh) mesh = AddMesh(-140.0f, c.bitmask, c.meshName);
    if (c.kind == BlockCase::kMover) AddEntity(new CMover(), -140.0f);
    if (c.kind == BlockCase::kEntity) AddEntity(new VisBaseEntity_cl(), -140.0f);
    // Six frames are 0.18 s, well past the delayed cast answer and the 0.05 s move, so the settled
    // state is compared and not a point on the way.
    Frames(6);
    EXPECT_EQ(Follow()->IsPulledIn(), c.pulledIn);
    EXPECT_NEAR(CameraY(), c.pulledIn ? -115.0f : -300.0f, 0.01f);
    EXPECT_EQ(Follow()->GetFadedStaticMeshCount(), c.faded ? 1 : 0);
    // The pointer stays null for movers and plain entities, which have no submeshes to look at.
    if (mesh) {
        // Fading is also recorded in the mesh's own collision bitmask, on top of the bits it
        // started with.
        EXPECT_EQ((mesh->GetCollisionBitmask() & CameraLookAtInputModifier::kFaded) != 0, c.faded);
        VisSurface_cl* surface = mesh->GetSubmeshInstance(0)->GetSurface();
        EXPECT_EQ(surface->m_iTransparency, c.faded ? 2 : 0);
        // The surface is checked on submesh 0 and the mark on submesh 1, so fading only the first
        // submesh would not pass.
        EXPECT_EQ(mesh->GetSubmeshInstance(1)->m_bMarked, c.faded);
    }
}

// The three rows with bitmask 0x20 differ only in the mesh name. They show that the bit alone
// isn't enough to fade a mesh: with a name like "Rock_Collision", or none, it is neither faded nor
// blocking.
INSTANTIATE_TEST_SUITE_P(
    Objects, CameraCollisionTable,
    ::testing::Values(BlockCase{"Wall", BlockCase::kMesh, 0x00u, "Wall", true, false},
                      BlockCase{"FadeableTree", BlockCase::kMesh, 0x20u, "Tree", false, true},
                      BlockCase{"CollisionMesh", BlockCase::kMesh, 0x20u, "Rock_Collision", false, false},
                      BlockCase{"NoMeshResource", BlockCase::kMesh, 0x20u, "", false, false},
                      BlockCase{"Mover", BlockCase::kMover, 0, "", false, false},
                      BlockCase{"PlainEntity", BlockCase::kEntity, 0, "", true, false}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.label); });

// Takes one mesh through fading, staying faded, being restored and fading again, and then ends
// with a scene unload, which drops the records where the earlier step restored from them.
TEST_F(CameraCollision, AFadedMeshIsRestoredOnceClearAndTheSceneUnloadEmptiesTheLists) {
    VisStaticMeshInstance_cl* tree = AddMesh(-140.0f, 0x20u, "Tree");
    VisSurface_cl* surface = tree->GetSubmeshInstance(0)->GetSurface();
    // The surface gets an effect and a blend value that fading changes. With default values, a
    // restore that did nothing could go unnoticed.
    const VisSurface_cl::Effect effect{"Lib", "Bark", "Shine=1"};
    surface->SetEffect(&effect);
    surface->m_blend[1] = 1;
    Frames(3);
    ASSERT_EQ(Follow()->GetFadedStaticMeshCount(), 1);
    EXPECT_FALSE(surface->m_bHasEffect);
    EXPECT_EQ(surface->m_blend[1], 2);
    // One record is kept for each submesh surface, and AddMesh makes two submeshes by default.
    EXPECT_EQ(VKeepSurfaces::GetInstance().GetCount(), 2);
    EXPECT_TRUE(LogHas("Function Log<CameraLookAtInputModifier> : Total StaticMeshInstance Counter is 1."));

    // Still in the view: stays faded.
    Frames(4);
    EXPECT_EQ(Follow()->GetFadedStaticMeshCount(), 1);

    // The camera follows the player to x = 1000, while the slab reaches only from -100 to 100 in
    // x, so the view line misses it although the mesh is still in the world.
    m_player->SetPosition(1000.0f, 0.0f, 0.0f);  // the view no longer crosses it
    Frames(4);
    EXPECT_EQ(Follow()->GetFadedStaticMeshCount(), 0);
    EXPECT_EQ(surface->m_iTransparency, 0);
    EXPECT_EQ(surface->m_blend[1], 1);
    EXPECT_TRUE(surface->m_bHasEffect);
    EXPECT_EQ(surface->m_effect, effect);
    EXPECT_FALSE(tree->GetSubmeshInstance(0)->m_bMarked);
    // Compares the whole bitmask and not just the faded bit, so the original 0x20 has to survive
    // the round trip too.
    EXPECT_EQ(tree->GetCollisionBitmask(), 0x20u);
    // Records are given back on restore. A leftover record could later be taken for the settings
    // of another fade.
    EXPECT_EQ(VKeepSurfaces::GetInstance().GetCount(), 0);
    EXPECT_TRUE(LogHas("Total StaticMeshInstance Counter is 0(0)."));

    // Faded again, then the scene goes away without restoring.
    m_player->SetPosition(0.0f, 0.0f, 0.0f);
    Frames(3);
    ASSERT_EQ(Follow()->GetFadedStaticMeshCount(), 1);
    // The world's handler hears of the unload and tells the main camera.
    WorldResourceHandler world;
    world.RegisterCallbacks();
    // The unload callback reaches the camera through this global pointer, so it is set only around
    // the trigger and cleared afterwards, which keeps it from holding the fixture's camera.
    g_spMainCamera = m_camera;
    Vision::Callbacks().OnBeforeSceneUnloaded.TriggerCallbacks();
    g_spMainCamera = nullptr;
    world.Release();
    // The count is logged before the cleanup, hence 2 here and 0 in the check of the same counter
    // at the end.
    EXPECT_TRUE(LogHas("Function Call(VKeepSurfaces.GetCount) : Surface Counter is 2. It will be cleanup."));
    EXPECT_TRUE(LogHas(
        "Function Call(CameraLookAtInputModifier) : OnBeforeSceneUnloaded(KeepSurface(2), StaticMesh(1), Entities(0))."));
    EXPECT_EQ(Follow()->GetFadedStaticMeshCount(), 0);
    EXPECT_EQ(VKeepSurfaces::GetInstance().GetCount(), 0);
}

// Destroys the mesh while the camera still lists it as faded. The list has to drop the entry
// without restoring it, since there is no surface left to restore.
TEST_F(CameraCollision, AFreedFadedMeshIsForgottenWithoutBeingTouched) {
    AddMesh(-140.0f, 0x20u, "Tree");
    Frames(3);
    ASSERT_EQ(Follow()->GetFadedStaticMeshCount(), 1);
    m_meshes.clear();  // the scene frees the instance
    Frames(2);
    EXPECT_EQ(Follow()->GetFadedStaticMeshCount(), 0);
}

// Covers the limit of ten hits from both sides: first with the wall as the eleventh hit, then with
// the wall as the nearest of twelve.
TEST_F(CameraCollision, ElevenObstaclesStillBlockAtTheNearest) {
    // Ten fadeable meshes nearest the player, then a wall: the cast keeps
    // the ten nearest, so the meshes fade and the camera stays out.
    for (int i = 0; i < 10; ++i) AddMesh(-20.0f - 10.0f * float(i), 0x20u, "Bush");
    // The bushes face the player at -20, -30 and so on down to -110, so a wall at -250 lies behind
    // all ten and is the hit that is left out.
    AddMesh(-250.0f, 0x00u, "Wall");
    Frames(4);
    EXPECT_EQ(Follow()->GetFadedStaticMeshCount(), 10);
    // Now a wall nearest of twelve objects: the camera pulls in before it.
    VisPhysicsRaycastWorld::Global().Clear();
    // Plain entities block as well, the nearest of them at -150. The wall at -100 is added last,
    // so the expected -75 comes out only if hits are chosen by distance and not by the order they
    // were added; the nearest entity would give -125.
    for (int i = 0; i < 11; ++i) AddEntity(new VisBaseEntity_cl(), -150.0f - 10.0f * float(i));
    AddMesh(-100.0f, 0x00u, "Wall");
    Frames(4);
    EXPECT_TRUE(Follow()->IsPulledIn());
    EXPECT_NEAR(CameraY(), -75.0f, 0.01f);
}

// The gates are never added to the ray-cast world, so this covers the camera's separate handling
// of gates. One gate at a time is the target gate, and losing that role gives a gate its full
// opacity back.
TEST_F(CameraCollision, GatesAreFadedAndAClosedPullInGatePullsTheCameraIn) {
    VSmartPtr<VGateEntity_cl> gate = new VGateEntity_cl(Slab(-140.0f), VGateEntity_cl::kMeshCollisionPullIn);
    // The gate carries the pull-in flag but is open, so it is only faded, to 0.3, and the camera
    // keeps its distance.
    gate->SetOpened(true);
    Frames(3);
    EXPECT_FLOAT_EQ(gate->GetTransparency(), 0.3f);
    EXPECT_FALSE(Follow()->IsPulledIn());
    EXPECT_NEAR(CameraY(), -300.0f, 0.01f);
    EXPECT_EQ(VGamePlugInSceneManager::GetInstance().GetTargetGate(), gate.GetPtr());

    // A second, closed gate nearer the player takes over.
    VSmartPtr<VGateEntity_cl> closed = new VGateEntity_cl(Slab(-60.0f), VGateEntity_cl::kMeshCollisionPullIn);
    Frames(3);
    // A closed pull-in gate is made almost invisible, and the camera moves in front of it: -60 +
    // 25 = -35.
    EXPECT_FLOAT_EQ(closed->GetTransparency(), 0.01f);
    EXPECT_FLOAT_EQ(gate->GetTransparency(), 1.0f);
    EXPECT_TRUE(Follow()->IsPulledIn());
    EXPECT_NEAR(CameraY(), -35.0f, 0.01f);

    closed = nullptr;  // removed: forgotten as the target gate, the camera goes back out
    Frames(4);
    EXPECT_FALSE(Follow()->IsPulledIn());
    // With the nearer gate gone, the open one becomes the target again and is faded a second time.
    EXPECT_FLOAT_EQ(gate->GetTransparency(), 0.3f);
}

// Uses the same entity in both settings, so only the current maze decides whether it fades or
// blocks.
TEST_F(CameraCollision, AlphaEntitiesFadeInFadingMazesAndBlockElsewhere) {
    VAlphaStaticEntity_cl* alpha = new VAlphaStaticEntity_cl();
    AddEntity(alpha, -140.0f);
    TB_MAZE_INFO fading{};
    fading.key = 5;
    fading.mazeKind = 6;
    // The row has to be in the table under the same key as the current maze id, since the maze
    // kind is looked up there.
    qmtest::LoadTableRows<TB_MAZE_INFO>({fading});
    CameraLookAtInputModifier::SetCurrentMazeId(5);
    Frames(4);
    EXPECT_FALSE(Follow()->IsPulledIn());
    EXPECT_FLOAT_EQ(alpha->GetAlpha(), 0.5f);
    // A fading entity is active and has the faded collision layer. Both are undone along with the
    // alpha once the view is clear.
    EXPECT_TRUE(alpha->IsActive());
    EXPECT_EQ(alpha->GetCollisionLayer(), CameraLookAtInputModifier::kFaded);
    EXPECT_EQ(Follow()->GetFadedEntityCount(), 1);

    VisPhysicsRaycastWorld::Global().Clear();
    Frames(4);
    EXPECT_EQ(Follow()->GetFadedEntityCount(), 0);
    EXPECT_FLOAT_EQ(alpha->GetAlpha(), 1.0f);
    EXPECT_FALSE(alpha->IsActive());
    EXPECT_EQ(alpha->GetCollisionLayer(), 0u);

    CameraLookAtInputModifier::SetCurrentMazeId(-1);
    // Clearing the world above also removed this entity's entry, so it has to be placed again
    // before it can block.
    AddEntity(alpha, -140.0f);
    Frames(4);
    EXPECT_TRUE(Follow()->IsPulledIn());
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
}

// The wall is in the ray-cast world just as in the blocking tests. Only the missing module keeps
// it from being found.
TEST_F(CameraCollision, WithoutAPhysicsModuleNothingIsCast) {
    GetOrCreateVisionApp()->SetPhysicsModule(nullptr);
    AddMesh(-140.0f, 0x00u, "Wall");
    Frames(4);
    EXPECT_FALSE(Follow()->IsPulledIn());
    EXPECT_NEAR(CameraY(), -300.0f, 0.01f);
}

// ---- input ----

TEST_F(CameraCollision, TheInputMapHoldsTheCameraTriggers) {
    const VInputMap* map = Follow()->GetInputMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetNumTriggers(), 16);
    EXPECT_EQ(map->GetNumAlternatives(), 4);
    struct Row {
        int trigger;
        unsigned control, negative;
    };
    // A negative control of 0 means that the trigger has a single control and no opposite one.
    // Only the first of the four alternatives is compared.
    const Row rows[] = {{0, 118, 0},   {4, 102, 0},   {1, 103, 104},  {2, 108, 109}, {3, 110, 111},
                        {10, 258, 0},  {9, 259, 0},   {15, 21, 0},    {13, 18, 17},  {14, 20, 19}};
    for (const Row& r : rows) {
        EXPECT_EQ(map->GetMappedControl(r.trigger, 0), r.control) << r.trigger;
        EXPECT_EQ(map->GetMappedNegativeControl(r.trigger, 0), r.negative) << r.trigger;
    }
    EXPECT_EQ(map->GetMappedDevice(0, 0), &VInputManagerPC::GetMouse());
    EXPECT_FLOAT_EQ(map->GetMappedOptions(0, 0)->fSensitivity, 0.2f);
    EXPECT_TRUE(map->GetMappedOptions(10, 0)->bOnceOnKeyDown);
    EXPECT_FLOAT_EQ(map->GetMappedOptions(13, 0)->fDeadZone, 0.25f);
    EXPECT_EQ(map->GetMappedDevice(15, 0), &VInputManagerPC::GetPad(0));
}

// A mouse drag with both buttons held: the turn's signs, the locks and the
// pitch limits.
struct MouseCase {
    // The horizontal turn is not part of a case, because neither inversion nor the pitch lock may
    // change it.
    const char* label;
    int inversion;
    unsigned locks;
    float moveY;
    float pitchAfter;  // from 0, with the sensitivity 0.3, half height 300
};

class CameraMouse : public CameraCollision, public ::testing::WithParamInterface<MouseCase> {};

// A turn is half the window size times the movement, the sensitivity and 0.5. A vertical movement
// of 0.1 gives 300 * 0.1 * 0.3 * 0.5 = 4.5 degrees, with the sign set by the inversion option.
TEST_P(CameraMouse, TurnsByTheDrag) {
    const MouseCase& c = GetParam();
    auto* control = static_cast<CControlOption*>(COptionManager::GetInstance().GetOptionGroup(eOptionGroup_Control));
    ASSERT_NE(control, nullptr);
    // The option object is shared by the process, so its value is put back at the end for later
    // tests.
    const int savedInversion = control->useCameraInversion;
    control->useCameraInversion = c.inversion;
    auto* follow = Follow();
    // Fixed by hand so that the expected angles don't depend on a real window.
    follow->m_fHalfWidth = 400.0f;
    follow->m_fHalfHeight = 300.0f;
    follow->m_uiFlags |= c.locks;
    VMousePC& mouse = VInputManagerPC::GetMouse();
    mouse.SetControlValue(118, 1.0f);
    mouse.SetControlValue(102, 1.0f);
    mouse.SetControlValue(110, c.moveY);  // vertical movement
    mouse.SetControlValue(108, 0.1f);     // horizontal movement
    m_camera->SetOrientation(0.0f, 0.0f, 0.0f);
    // Called directly and not through Frame, so that no other camera update touches the
    // orientation being checked.
    follow->ProcessInput(0.03f);
    EXPECT_NEAR(m_camera->GetOrientation().z, c.pitchAfter, 0.001f);
    // The horizontal turn is 400 * 0.1 * 0.3 * 0.5 = 6 degrees in every case.
    EXPECT_NEAR(m_camera->GetOrientation().x, -0.5f * 0.3f * 40.0f, 0.001f);
    // Without this the two buttons would still be held when the next test reads the mouse.
    VInputManagerPC::ResetDevices();
    control->useCameraInversion = savedInversion;
}

// The clamped cases overshoot the limits set up by the fixture: a movement of 1.0 would turn 45
// degrees and stops at 30, and an inverted 2.0 would turn -90 and stops at -75.
INSTANTIATE_TEST_SUITE_P(
    Drags, CameraMouse,
    ::testing::Values(MouseCase{"Inverted", 1, 0, 0.1f, -0.5f * 0.3f * 30.0f},
                      MouseCase{"NotInverted", 0, 0, 0.1f, 0.5f * 0.3f * 30.0f},
                      MouseCase{"PitchLocked", 0, CameraLookAtInputModifier::kPitchLocked, 0.1f, 0.0f},
                      MouseCase{"ClampedAtTheMaximum", 0, 0, 1.0f, 30.0f},
                      MouseCase{"ClampedAtTheMinimum", 1, 0, 2.0f, -75.0f}),
    [](const ::testing::TestParamInfo<MouseCase>& info) { return std::string(info.param.label); });

// The sensitivity gains 0.5 in the first 0.1 s. At that rate three calls would reach 1.5, so the
// third shows the cap at the target.
TEST_F(CameraCollision, TheMouseSensitivityRampsUpToItsTarget) {
    auto* follow = Follow();
    follow->m_fHalfWidth = 400.0f;
    follow->m_fHalfHeight = 300.0f;
    follow->m_fMouseSensitivity = 0.0f;
    follow->m_fSensitivityTarget = 1.0f;
    VMousePC& mouse = VInputManagerPC::GetMouse();
    mouse.SetControlValue(118, 1.0f);
    mouse.SetControlValue(102, 1.0f);
    mouse.SetControlValue(108, 0.1f);
    follow->ProcessInput(0.1f);
    EXPECT_FLOAT_EQ(follow->m_fMouseSensitivity, 0.5f);
    follow->ProcessInput(0.1f);
    follow->ProcessInput(0.1f);
    EXPECT_FLOAT_EQ(follow->m_fMouseSensitivity, 1.0f);  // capped at the target
    // The buttons stay down here, so it is the missing movement, not a release, that resets the
    // sensitivity.
    mouse.SetControlValue(108, 0.0f);
    follow->ProcessInput(0.1f);
    EXPECT_FLOAT_EQ(follow->m_fMouseSensitivity, 0.0f);  // no movement: back to 0
    VInputManagerPC::ResetDevices();
}

TEST_F(CameraCollision, AFollowedEntityThatGoesLeavesTheCameraWhereItWas) {
    // The camera follows a second entity, which is freed while followed
    // (a monster form ending, a world change): the next frames keep the
    // last place and read nothing of it; a new target is followed again.
    VSmartPtr<VisBaseEntity_cl> form = new VisBaseEntity_cl();
    form->SetPosition(hkvVec3(0.0f, 1000.0f, 0.0f));
    // The last argument is false, so the fixture's distance of 300 is kept and the camera settles
    // at 1000 - 300 = 700.
    m_camera->SetTarget(form.GetPtr(), 0, false);
    Frames(2);
    EXPECT_NEAR(CameraY(), 700.0f, 0.01f);
    form = nullptr;
    Frames(2);
    EXPECT_NEAR(CameraY(), 700.0f, 0.01f);
    Follow()->StartSwing();
    EXPECT_FALSE(Follow()->IsSwinging()) << "no swing around a gone target";
    m_camera->SetTarget(m_player.GetPtr(), 0, false);
    Frames(2);
    EXPECT_NEAR(CameraY(), -300.0f, 0.01f);
}

// ---- class rows ----

TEST_F(CameraCollision, SetTargetAppliesTheClassRowAndFallsBackToTheDefaults) {
    // Each field gets its own value, so a column read into the wrong member would show.
    TB_CHARACTER_INFO row{};
    row.key = 3000;
    row.cameraHeightAtMax = 160;  // height at the maximum distance
    row.cameraHeightAtMin = 120;  // height at the minimum distance
    row.cameraSideOffset = 40;   // side offset
    row.cameraDefaultDistance = 300;  // default distance
    row.cameraMinDistance = 200;  // minimum
    row.cameraMaxDistance = 500;  // maximum
    row.cameraYaw = 10;   // initial pitch
    row.cameraPitchMax = 35;   // pitch up
    row.cameraPitchMin = 70;   // pitch down
    row.cameraAimOffset = -12;  // aim offset
    qmtest::LoadTableRows<TB_CHARACTER_INFO>({row});
    auto* follow = Follow();
    // Class 3 finds the row with key 3000.
    m_camera->SetTarget(m_player.GetPtr(), 3, true);
    EXPECT_FLOAT_EQ(follow->m_fMinDistance, 200.0f);
    EXPECT_FLOAT_EQ(follow->m_fMaxDistance, 500.0f);
    EXPECT_FLOAT_EQ(follow->m_fCurrentDistance, 300.0f);
    // The table holds the downward limit as a positive number and it is applied negated. The
    // initial pitch changes sign in the same way, from 10 to -10, while the aim offset keeps its
    // sign.
    EXPECT_FLOAT_EQ(follow->m_fPitchMin, -70.0f);
    EXPECT_FLOAT_EQ(follow->m_fPitchMax, 35.0f);
    EXPECT_FLOAT_EQ(follow->m_fSideOffset, 40.0f);
    EXPECT_FLOAT_EQ(follow->m_fHeightAtMax, 160.0f);
    EXPECT_FLOAT_EQ(follow->m_fHeight, 160.0f);  // the height at maximum is not below the one at minimum
    EXPECT_FLOAT_EQ(m_camera->GetOrientation().z, -10.0f);
    EXPECT_FLOAT_EQ(m_camera->m_fAimOffset, -12.0f);

    // Runs after the row was applied, so the defaults must replace its values and not just leave
    // them standing.
    for (int cls : {0, 4}) {  // class 0, and a class without a row
        m_camera->SetTarget(m_player.GetPtr(), cls, true);
        EXPECT_FLOAT_EQ(follow->m_fCurrentDistance, 350.0f) << cls;
        EXPECT_FLOAT_EQ(follow->m_fMinDistance, 260.0f) << cls;
    }
    qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
}

// Checks what the modifier picks up from the maze table and the option, and then what mode 1 does
// with them when the option is off.
TEST_F(CameraCollision, TheWorldsMazeAndTheOptionDriveTheExtendedCamera) {
    TB_MAZE_INFO optional{}, plain{};
    optional.key = 1;
    optional.mazeKind = 6;
    optional.mazeGroup = 11;  // camera key
    optional.extendedCameraMode = 1;  // extended-camera mode
    plain.key = 2;
    plain.mazeGroup = 12;
    qmtest::LoadTableRows<TB_MAZE_INFO>({optional, plain});
    auto* game = static_cast<CGameOption*>(COptionManager::GetInstance().GetOptionGroup(eOptionGroup_Game));
    ASSERT_NE(game, nullptr);
    const bool saved = game->mazeExtendCamera;
    auto* follow = Follow();

    // The option is copied even when there is no maze or no row, while mode, key and kind fall
    // back to 0.
    struct Case { int maze; bool option; bool hasRow; int mode; int key; int kind; };
    const Case cases[] = {
        {1, true, true, 1, 11, 6},
        {1, false, true, 1, 11, 6},
        {2, true, true, 0, 12, 0},
        {-1, true, false, 0, 0, 0},  // a district: no maze
        {9, true, false, 0, 0, 0},   // a maze without a row
    };
    for (const Case& c : cases) {
        CameraLookAtInputModifier::SetCurrentMazeId(c.maze);
        game->mazeExtendCamera = c.option;
        // A step of zero refreshes the maze data without moving the camera in time.
        Frame(0.0f);
        EXPECT_EQ(follow->m_maze.hasRow, c.hasRow) << c.maze;
        EXPECT_EQ(follow->m_maze.extendMode, c.mode) << c.maze;
        EXPECT_EQ(follow->m_maze.cameraKey, c.key) << c.maze;
        EXPECT_EQ(follow->m_maze.kind, c.kind) << c.maze;
        EXPECT_EQ(follow->m_maze.extendOption, c.option) << c.maze;
    }
    // Mode 1 with the option off: a wider maximum settles back to the default.
    CameraLookAtInputModifier::SetCurrentMazeId(1);
    game->mazeExtendCamera = false;
    follow->SetMaxDistance(600.0f);
    // Forty frames at 1/60 s are about 0.67 s, which leaves time for a gradual return from 600.
    // The current distance must end at the same value as the maximum.
    for (int i = 0; i < 40; ++i) Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(follow->m_fMaxDistance, 300.0f);  // the fixture's default distance
    EXPECT_FLOAT_EQ(follow->m_fCurrentDistance, 300.0f);

    game->mazeExtendCamera = saved;
    CameraLookAtInputModifier::SetCurrentMazeId(-1);
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
}

// The maze table is loaded before the file because a maze's mode decides whether its line is read:
// modes 1 and 2 take part, mode 0 doesn't. The lookup key is the maze's group and not the key of
// its row.
TEST(CameraFileAtLogin, LoadsTheAccountFileForTheMazesThatTakePart) {
    TB_MAZE_INFO optional{}, none{}, forced{};
    optional.key = 1;
    optional.mazeGroup = 11;  // camera key
    optional.extendedCameraMode = 1;  // extended-camera mode
    none.key = 2;
    none.mazeGroup = 12;
    forced.key = 3;
    forced.mazeGroup = 13;
    forced.extendedCameraMode = 2;
    qmtest::LoadTableRows<TB_MAZE_INFO>({optional, none, forced});
    qmtest::TempDir root;
    std::filesystem::create_directories(root / "UserData");
    // Each line is a camera key, a distance and an optional extra height. Key 12 has a complete
    // line, so its absence afterwards comes from the maze's mode and not from the file.
    qmtest::WriteFile(root / "UserData/User_42_ExtendCamera.dat", "[Camera Info]\n11=420,35\n12=500,0\n13=380\n");
    ASSERT_TRUE(g_ExtendCameraData.LoadForAccount(root.path().c_str(), 42));
    ASSERT_NE(g_ExtendCameraData.Find(11), nullptr);
    EXPECT_FLOAT_EQ(g_ExtendCameraData.Find(11)->extraHeight, 35.0f);
    EXPECT_EQ(g_ExtendCameraData.Find(12), nullptr);  // mode 0: not read
    EXPECT_FLOAT_EQ(g_ExtendCameraData.GetDistance(13), 380.0f);
    // The camera data is a global object, so it is emptied before other tests can read these
    // distances.
    g_ExtendCameraData.Clear();
    g_ExtendCameraData.SetFilePath("");
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
}

// ---- hit kinds of rooms and instanced mazes ----

// A maze of the kind as the current maze.
void EnterMazeOfKind(std::uint8_t kind) {
    // Replaces the whole maze table with this one row, so any rows loaded earlier are gone. A test
    // that calls this has to call LeaveMaze, since TearDown resets neither the table nor the
    // current maze id.
    TB_MAZE_INFO row{};
    row.key = 40;
    row.mazeKind = kind;
    qmtest::LoadTableRows<TB_MAZE_INFO>({row});
    CameraLookAtInputModifier::SetCurrentMazeId(40);
}

void LeaveMaze() {
    CameraLookAtInputModifier::SetCurrentMazeId(-1);
    qmtest::LoadTableRows<TB_MAZE_INFO>({});
}

TEST_F(CameraCollision, InteractionBoxesCountInMazesOfKindsNineAndFiveAndBlockElsewhere) {
    struct Case {
        std::uint8_t kind;
        bool pulledIn;
    };
    bool fresh = true;
    for (const Case c : {Case{9, false}, Case{5, false}, Case{1, true}, Case{6, true}}) {
        // Rebuilds the fixture by hand between kinds. The first round uses the SetUp that the
        // framework already ran, and the framework tears down the last one.
        if (!fresh) {  // a new camera for each kind
            TearDown();
            SetUp();
        }
        fresh = false;
        VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
        auto box = std::make_unique<VInterActionBox>(70, hkvVec3(0.0f, -145.0f, 0.0f));
        // Taken before the move, after which the unique_ptr is empty. The scene owns the box from
        // then on.
        VInterActionBox* raw = box.get();
        scene.AddEventObject(std::move(box));
        VisPhysicsRaycastWorld::Global().Add({Slab(-140.0f), Hit::VIS_PHYSICSHIT_ENTITY, raw, 0x01u});
        EnterMazeOfKind(c.kind);
        Frames(4);
        EXPECT_EQ(Follow()->IsPulledIn(), c.pulledIn) << int(c.kind);
        EXPECT_NEAR(CameraY(), c.pulledIn ? -115.0f : -300.0f, 0.01f) << int(c.kind);
        LeaveMaze();
        // The world holds a plain pointer to the box, so its entry goes first and the scene frees
        // the box afterwards.
        VisPhysicsRaycastWorld::Global().Clear();
        scene.ClearEventObjects();
    }
}

// The housing layer of the play scene, answering for one placed entity.
class FakeHousingLayer : public ICameraHousingLayer {
public:
    const VAlphaStaticEntity_cl* placed = nullptr;
    // Mutable because the interface's query is const. The count proves that the camera asked the
    // layer and didn't decide on its own.
    mutable int asked = 0;
    bool IsPlacedAlphaEntity(const VAlphaStaticEntity_cl* entity) const override {
        ++asked;
        return entity == placed;
    }
};

// The entity that the layer doesn't know is the nearer of the two, so it would hold the camera at
// -115 if alpha entities could block here.
TEST_F(CameraCollision, InRoomsOnlyTheHousingLayersPlacedObjectsFadeAndNoAlphaEntityBlocks) {
    FakeHousingLayer layer;
    g_pCameraHousingLayer = &layer;
    VAlphaStaticEntity_cl* placed = new VAlphaStaticEntity_cl();
    VAlphaStaticEntity_cl* other = new VAlphaStaticEntity_cl();
    layer.placed = placed;
    AddEntity(other, -140.0f);
    AddEntity(placed, -200.0f);
    EnterMazeOfKind(6);
    Frames(4);
    EXPECT_GT(layer.asked, 0);
    EXPECT_FALSE(Follow()->IsPulledIn()) << "alpha entities never block in a room";
    EXPECT_NEAR(CameraY(), -300.0f, 0.01f);
    EXPECT_FLOAT_EQ(placed->GetAlpha(), 0.5f);
    EXPECT_EQ(placed->GetCollisionLayer(), CameraLookAtInputModifier::kFaded);
    EXPECT_FLOAT_EQ(other->GetAlpha(), 1.0f) << "not the layer's object";
    EXPECT_FALSE(other->IsActive());
    EXPECT_EQ(Follow()->GetFadedEntityCount(), 1);
    // The layer lives on this test's stack, so the global pointer must be cleared before the
    // function returns.
    g_pCameraHousingLayer = nullptr;
    LeaveMaze();
}

// Removes the kept settings behind the camera's back while the entity still blocks the view.
// Without a fresh fade there would be nothing to restore the surfaces from later.
TEST_F(CameraCollision, AFadedEntityWhoseSavedSurfacesWentIsRestoredAndFadedAfresh) {
    VAlphaStaticEntity_cl* alpha = new VAlphaStaticEntity_cl();
    ASSERT_TRUE(alpha->AddSurface("Roof_0"));
    ASSERT_TRUE(alpha->AddSurface("Roof_1"));
    alpha->GetSurface(0)->m_iTransparency = 0;
    AddEntity(alpha, -140.0f);
    EnterMazeOfKind(6);
    Frames(3);
    ASSERT_EQ(Follow()->GetFadedEntityCount(), 1);
    ASSERT_TRUE(alpha->IsActive());
    EXPECT_EQ(VKeepSurfaces::GetInstance().GetCount(), 2) << "activation keeps the surfaces' own settings";

    // The saved settings go (cleaned up) while the entity is still in the way:
    // it is restored at once and faded again, so its settings are kept anew.
    VKeepSurfaces::GetInstance().Cleanup();
    Frames(2);
    EXPECT_EQ(Follow()->GetFadedEntityCount(), 1);
    EXPECT_TRUE(alpha->IsActive());
    EXPECT_FLOAT_EQ(alpha->GetAlpha(), 0.5f);
    // Back at 2 after the cleanup took it to 0, which shows that the entity was really faded anew.
    // The alpha and the fade count alone would look the same if nothing had happened.
    EXPECT_EQ(VKeepSurfaces::GetInstance().GetCount(), 2);
    EXPECT_NE(VKeepSurfaces::GetInstance().Get(alpha->GetSurface(1)), nullptr);

    VisPhysicsRaycastWorld::Global().Clear();
    Frames(4);
    EXPECT_EQ(Follow()->GetFadedEntityCount(), 0);
    EXPECT_EQ(VKeepSurfaces::GetInstance().GetCount(), 0) << "given back when the entity stops fading";
    LeaveMaze();
}

// A module is set this time, but of the base type, so the camera has to check what the module can
// do and not only that it exists.
TEST_F(CameraCollision, AModuleThatCannotCastRaysCastsNothing) {
    IVisPhysicsModule_cl plain;
    GetOrCreateVisionApp()->SetPhysicsModule(&plain);
    AddMesh(-140.0f, 0x00u, "Wall");
    Frames(4);
    EXPECT_FALSE(Follow()->IsPulledIn());
    EXPECT_NEAR(CameraY(), -300.0f, 0.01f);
    // The wall stays in place and only the module changes, so the pull-in that follows is due to
    // the module. It also replaces the pointer to the local module before that goes out of scope.
    GetOrCreateVisionApp()->SetPhysicsModule(&m_physics);
    Frames(3);
    EXPECT_TRUE(Follow()->IsPulledIn()) << "the application's physics module casts";
}

}  // namespace
