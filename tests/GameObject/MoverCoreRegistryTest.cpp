// The mover's scene-wide messages, scene change and teardown, the local
// player's place of last resort and the table-backed queries, with movers in
// a registry.
#include <gtest/gtest.h>

#include "Camera/CLogicCamera_cl.h"
#include "Combat/MeshAttachmentManager.h"
#include "Engine/VColorRef.h"
#include "Engine/VisionApp.h"
#include "Engine/VSceneLoader.h"
#include "Engine/VisGame.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CItem.h"
#include "Scene/WorldFlags.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Mover/MoverMessages.h"
#include "GameObject/RegistryFixture.h"
#include "Scene/EventDirectionManager.h"
#include "Scene/ScenePickPort.h"
#include "Sound/VFmodManager.h"
#include "System/General.h"
#include "System/InGamePorts.h"
#include "System/VisionAppAccess.h"
#include "Table/Rows/TB_HITVFX.h"
#include "Table/Rows/TB_SKILL.h"

namespace regtest::mover_core_registry_test {
namespace {

// Places movers in a registry and checks how one call reaches the others: messages sent to one
// mover that act on whole groups, scene changes and loads, the frame pass, and queries that read
// loaded table rows. Tests add movers by class name and id, trigger the step, and read the result
// back from the movers, the managers, the log or the appearance journal. Much of this state is
// shared through singletons and globals such as the sound manager, the mesh attachments, the main
// camera and the world flags. It is therefore put back in TearDown or at the end of the test that
// changed it.
class MoverCoreRegistry : public RegistryTest {
protected:
    // Mesh attachments are looked up by owner id, and the tests reuse ids such as 30, so entries
    // left behind would show up under another test's mover. The mute is undone for the same
    // reason.
    void TearDown() override {
        VFmodManager::GlobalManager().SetMuteAll(false);
        MeshAttachmentManager::GetInstance().Clear();
        RegistryTest::TearDown();
    }
    // The parameters are addresses passed as integers, with 0 for a missing one. The tests see the
    // effect as soon as the call returns, so pointing at local variables is enough.
    static void Send(CMoverEx* mover, int id, std::intptr_t a, std::intptr_t b) { VisGame_cl::SendMsg(mover, id, a, b); }
};

TEST_F(MoverCoreRegistry, ShowAndHideMessagesReachEveryPlayerOrEveryMonster) {
    CMyPlayer* me = AddMyPlayer(1);
    auto* other = Add<CPlayer>("CPlayer", 2);
    auto* monster = Add<CMonster>("CMonster", 3);
    auto* sender = Add<CNpc>("CNpc", 4);
    // The message takes the address of a byte, not its value. Passing the value 0 itself would
    // read as a missing parameter and not as "hide".
    const std::uint8_t hide = 0, show = 1;

    // The sender is an NPC, neither a player nor a monster, which shows that the message picks its
    // targets by kind and not by who received it. The local player is hidden along with the other
    // one.
    Send(sender, MoverMessages::MSG_SHOW_PLAYERS, reinterpret_cast<std::intptr_t>(&hide), 0);
    EXPECT_FALSE(me->IsVisible());
    EXPECT_FALSE(other->IsVisible());
    EXPECT_TRUE(monster->IsVisible());
    Send(sender, MoverMessages::MSG_SHOW_PLAYERS, reinterpret_cast<std::intptr_t>(&show), 0);
    EXPECT_TRUE(me->IsVisible());
    EXPECT_TRUE(other->IsVisible());

    Send(sender, MoverMessages::MSG_SHOW_MONSTERS, reinterpret_cast<std::intptr_t>(&hide), 0);
    EXPECT_FALSE(monster->IsVisible());
    EXPECT_TRUE(other->IsVisible());
    // A missing parameter changes nothing.
    Send(sender, MoverMessages::MSG_SHOW_MONSTERS, 0, 0);
    // The monsters are still hidden from the message before, so a missing parameter that counted
    // as "show" would be noticed here.
    EXPECT_FALSE(monster->IsVisible());
}

TEST_F(MoverCoreRegistry, TheMuteMessageMutesAndUnmutesTheSound) {
    auto* sender = Add<CMonster>("CMonster", 3);
    const std::uint8_t on = 1, off = 0;
    Send(sender, MoverMessages::MSG_MUTE_SOUND, reinterpret_cast<std::intptr_t>(&on), 0);
    EXPECT_TRUE(VFmodManager::GlobalManager().IsMutedAll());
    // Sent while the sound is muted, so that a missing parameter read as "off" would show up.
    Send(sender, MoverMessages::MSG_MUTE_SOUND, 0, 0);
    EXPECT_TRUE(VFmodManager::GlobalManager().IsMutedAll());
    Send(sender, MoverMessages::MSG_MUTE_SOUND, reinterpret_cast<std::intptr_t>(&off), 0);
    EXPECT_FALSE(VFmodManager::GlobalManager().IsMutedAll());
}

TEST_F(MoverCoreRegistry, ScreenFadeMessagesFadeInOutInOrOut) {
    auto* sender = Add<CMonster>("CMonster", 3);
    const float seconds = 1.5f;
    const VColorRef black(0, 0, 0, 255);
    const auto time = reinterpret_cast<std::intptr_t>(&seconds);
    const auto colour = reinterpret_cast<std::intptr_t>(&black);
    Send(sender, MoverMessages::MSG_SCREEN_FADE_IN, time, colour);
    Send(sender, MoverMessages::MSG_SCREEN_FADE_OUT, time, colour);
    Send(sender, MoverMessages::MSG_SCREEN_FADE_OUT, 0, colour);  // no time: nothing
    // The count of one is taken after the message without a time, so it also proves that this
    // message logged no fade. The combined fade has a log text of its own and is sent after these
    // two checks.
    EXPECT_EQ(LogLinesWith("DoScreenFadeIn : The fade in time is 1.5").size(), 1u);
    EXPECT_EQ(LogLinesWith("DoScreenFadeOut : The fade out time is 1.5").size(), 1u);
    Send(sender, MoverMessages::MSG_SCREEN_FADE_IN_OUT, time, colour);
    EXPECT_EQ(LogLinesWith("DoScreenFadeInOut : The fade in/out time is 1.5").size(), 1u);
}

TEST_F(MoverCoreRegistry, TheCameraMessageStoresBothVectorsInTheMainCamera) {
    auto* sender = Add<CMonster>("CMonster", 3);
    const float position[3] = {1.0f, 2.0f, 3.0f};
    const float target[3] = {4.0f, 5.0f, 6.0f};
    // Without a main camera nothing happens.
    Send(sender, MoverMessages::MSG_CAMERA_VECTORS, reinterpret_cast<std::intptr_t>(position),
         reinterpret_cast<std::intptr_t>(target));
    g_spMainCamera = new CLogicCamera_cl();
    // With the second vector missing, the first is not stored either: the position stays zero
    // although it was given. Both have to be present for the camera to change.
    Send(sender, MoverMessages::MSG_CAMERA_VECTORS, reinterpret_cast<std::intptr_t>(position), 0);
    EXPECT_TRUE(g_spMainCamera->m_vPosition.isZero());
    Send(sender, MoverMessages::MSG_CAMERA_VECTORS, reinterpret_cast<std::intptr_t>(position),
         reinterpret_cast<std::intptr_t>(target));
    EXPECT_EQ(g_spMainCamera->m_vPosition, hkvVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(g_spMainCamera->m_vTarget, hkvVec3(4.0f, 5.0f, 6.0f));
    // The camera is global, so it is dropped again and later tests start without one.
    g_spMainCamera = nullptr;
}

TEST_F(MoverCoreRegistry, APerformanceHidesTheWorldLocksItAndShowsItAgain) {
    // The client's own ports carry the performance out, as at start-up.
    InstallInGamePorts();
    ScenePickPort::Install();
    IVisPhysicsModule_cl physics;
    IVisApp_cl* app = GetOrCreateVisionApp();
    app->SetPhysicsModule(&physics);
    // The direction manager is shared, so it is reset here and the kind and value checked below
    // can only come from this performance.
    EventDirectionManager::GetInstance().Reset();
    CMyPlayer* me = AddMyPlayer(1);
    auto* other = Add<CPlayer>("CPlayer", 2);
    auto* monster = Add<CMonster>("CMonster", 3);
    auto* sender = Add<CMonster>("CMonster", 5);
    // The spawn rows are loaded before the NPC is created from the registry, and the two
    // assertions after it make sure that the NPC exists and is shown before anything hides it.
    LoadSpawnRows(true);
    CNpc* npc = m_registry->CreateNpc(hkvVec3(), 7, 400, "Guard");
    ASSERT_NE(npc, nullptr);
    ASSERT_TRUE(npc->IsShown());
    // Gives the local player a walk in progress, so that dropping the move target can be seen as
    // an effect of the performance.
    me->SetMovePosition(500.0f, 0.0f);
    me->SetMoving(true);
    const std::uint8_t hidden = 0, visible = 1;
    // Its address goes along with the hiding message and is left out of the showing one. Both
    // messages are carried out, so the second parameter is not required.
    const float unused = 0.0f;

    Send(sender, MoverMessages::MSG_PERFORMANCE_TRAVELER, reinterpret_cast<std::intptr_t>(&hidden),
         reinterpret_cast<std::intptr_t>(&unused));
    EXPECT_EQ(LogLinesWith("iID:GAME_MSG_PERFORMANCETRAVELER, bVisible:false").size(), 1u);
    EXPECT_FALSE(me->HasMoveTarget());
    EXPECT_FALSE(me->GetEnableInputProcess());
    EXPECT_FALSE(me->IsVisible());
    EXPECT_FALSE(other->IsVisible());
    EXPECT_FALSE(monster->IsVisible());
    EXPECT_FALSE(monster->IsCanMove());
    EXPECT_FALSE(npc->IsShown()) << "hidden: no pick, no name plate";
    // The NPC goes out by a fade from 1 to 0 over half a second, yet it already counts as not
    // shown while that fade is still active.
    EXPECT_TRUE(npc->GetAlphaFade().active);
    EXPECT_FLOAT_EQ(npc->GetAlphaFade().from, 1.0f);
    EXPECT_FLOAT_EQ(npc->GetAlphaFade().to, 0.0f);
    EXPECT_FLOAT_EQ(npc->GetAlphaFade().duration, 0.5f);
    EXPECT_TRUE(physics.IsPaused());
    EXPECT_EQ(CGeneral::GetInstance().m_byPerformanceHidden, 1);
    EXPECT_EQ(EventDirectionManager::GetInstance().GetKind(), EventDirectionManager::eKind_PathByCaller);
    EXPECT_EQ(EventDirectionManager::GetInstance().GetValue(), 3);
    // The lock is one for every mover: one that comes in meanwhile waits too.
    auto* late = Add<CMonster>("CMonster", 6);
    EXPECT_FALSE(late->IsCanMove());

    // Undoes what the first message did: input, visibility, physics, the hidden mark and the
    // direction kind are each checked again in their normal state.
    Send(sender, MoverMessages::MSG_PERFORMANCE_TRAVELER, reinterpret_cast<std::intptr_t>(&visible), 0);
    EXPECT_EQ(LogLinesWith("iID:GAME_MSG_PERFORMANCETRAVELER, bVisible:true").size(), 1u);
    EXPECT_TRUE(me->GetEnableInputProcess());
    EXPECT_TRUE(me->IsVisible());
    EXPECT_TRUE(other->IsVisible());
    EXPECT_TRUE(monster->IsVisible());
    EXPECT_TRUE(npc->IsShown());
    EXPECT_FALSE(physics.IsPaused());
    EXPECT_EQ(CGeneral::GetInstance().m_byPerformanceHidden, 0);
    EXPECT_EQ(EventDirectionManager::GetInstance().GetKind(), EventDirectionManager::eKind_None);

    // The physics module is a local variable while the application object is not, so the pointer
    // has to be cleared before this test returns. The installed ports are taken out as well, so
    // that later tests do not run with them.
    app->SetPhysicsModule(nullptr);
    ScenePickPort::Remove();
    RemoveInGamePorts();
}

TEST_F(MoverCoreRegistry, ASceneChangeDestroysTheSummonsStillAlive) {
    auto* master = Add<CMonster>("CMonster", 20);
    Add<CMonster>("CMonster", 21);
    // The master records its summon by id, and 21 is the monster added just above. After the scene
    // change that id must be gone from the registry and from the list, while the master itself
    // stays registered.
    master->AddSummon(1, 21);
    master->SceneChanged();
    EXPECT_EQ(m_registry->GetMoverObject(21), nullptr);
    EXPECT_TRUE(master->GetSummons().empty());
    EXPECT_EQ(m_registry->GetMoverObject(20), master);
}

TEST_F(MoverCoreRegistry, ASceneLoadTellsEveryMoverOfTheNewScene) {
    auto* master = Add<CMonster>("CMonster", 20);
    Add<CMonster>("CMonster", 21);
    auto* other = Add<CPlayer>("CPlayer", 22);
    master->AddSummon(1, 21);
    // The handles get values other than -1, so the -1 expected after the load has to come from the
    // scene change reaching both movers.
    master->SetHitMeshHandle(7);
    other->SetHitMeshHandle(8);
    qmtest::TempDir dir;
    // A root element with nothing in it is enough for the loader to succeed, so the load itself
    // runs without any scene content.
    qmtest::WriteFile(dir / "Scene.vscene", "<vscene/>");
    VSceneLoader loader;
    // Nobody calls SceneChanged here. The load alone has to reach each mover, which sets this test
    // apart from the direct call in the one before.
    ASSERT_TRUE(loader.LoadScene((dir / "Scene.vscene").c_str(), VSceneLoader::LF_None));
    EXPECT_EQ(m_registry->GetMoverObject(21), nullptr) << "the summon went with the scene";
    EXPECT_TRUE(master->GetSummons().empty());
    EXPECT_EQ(master->GetHitMeshHandle(), -1);
    EXPECT_EQ(other->GetHitMeshHandle(), -1);
    EXPECT_EQ(other->GetCurMotion(), CMoverEx::MOTION_STAND) << "a player's own part ran too";
    VSceneLoader::UnloadWorld();
}

TEST_F(MoverCoreRegistry, ASceneLoadRefreshesAPlayersAnimationAndSetsItsPlaceFlag) {
    auto* other = Add<CPlayer>("CPlayer", 22);
    struct Case {
        int mazeKind, flag;
    };
    for (const Case c : {Case{10, 1}, Case{3, 2}}) {
        g_bInMaze = 1;
        g_nCurrentMazeKind = static_cast<std::uint8_t>(c.mazeKind);
        // An extra flag and a combo count are set before each load to show that both are dropped.
        // In the second round the set holds the first round's 1 as well as the 4, yet exactly 2 is
        // expected, so nothing carries over.
        other->AddFlagSet2(4);
        other->SetComboCount(3);
        // Compared relatively, because the player may have refreshed its animation before and the
        // second round adds to the first.
        const int refreshes = other->GetAnimationRefreshCount();
        qmtest::TempDir dir;
        qmtest::WriteFile(dir / "Scene.vscene", "<vscene/>");
        VSceneLoader loader;
        ASSERT_TRUE(loader.LoadScene((dir / "Scene.vscene").c_str(), VSceneLoader::LF_None));
        EXPECT_EQ(other->GetFlagSet2(), c.flag) << "maze kind " << c.mazeKind << ": the set starts afresh";
        EXPECT_EQ(other->GetAnimationRefreshCount(), refreshes + 1);
        EXPECT_EQ(other->GetComboCount(), 0);
        VSceneLoader::UnloadWorld();
    }
    // The maze marks are globals, and a value left here would change the place flag in later
    // tests.
    g_bInMaze = 0;
    g_nCurrentMazeKind = 0;
}

// While a skill's timeline has the weapon aim on, each frame turns the
// attached item of slot 1 to the aim target, or takes its aim off.
TEST_F(MoverCoreRegistry, TheFrameAimsTheSecondWeaponAtTheAimTarget) {
    auto* other = Add<CPlayer>("CPlayer", 22);
    auto* target = Add<CMonster>("CMonster", 23);
    target->SetPosition(hkvVec3(300.0f, 40.0f, 5.0f));
    auto item = std::make_unique<CItem>(5100, 1);
    // The equipment takes over ownership of the item in the next line, so this plain pointer is
    // how the test still reaches it. It stays valid as long as the item remains in the slot.
    CItem* second = item.get();
    ASSERT_TRUE(other->GetEquip()->AdoptEquipItem(1, std::move(item)));
    second->WeaponAttach(other->GetID(), "LeftWeapon_Bone01", "", false, true, nullptr);
    // The old value is kept and written back at the end, since the flag is global and the frame
    // passes here run with the world active.
    const bool active = g_bWorldActive;
    g_bWorldActive = true;
    AppearanceJournal::Enable(true);
    AppearanceJournal::Clear();
    VisGame_cl::RunEntityPass(0.016f);
    EXPECT_TRUE(AppearanceJournal::LinesStartingWith("WeaponTarget").empty()) << "no aim without the timeline's mark";

    // Event 15 with 1 switches the aim on and with 0 switches it off. The target is named by its
    // id, 23, and the journal line then carries the item's number followed by that monster's
    // position, 300 40 5.
    other->OnUserDataEvent(15, 1, 0, 0.0f);
    other->SetWeaponTargetObject(23);
    VisGame_cl::RunEntityPass(0.016f);
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("WeaponTarget 5100"),
              std::vector<std::string>{"WeaponTarget 5100 300 40 5"});
    // The target gone: the aim is taken off.
    other->SetWeaponTargetObject(0);
    // Emptied so that the count of one covers this single frame, in which the aim mark is still on
    // but no target is set.
    AppearanceJournal::Clear();
    VisGame_cl::RunEntityPass(0.016f);
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("ResetWeaponTarget 5100").size(), 1u);
    // The timeline's end of the aim takes it off at once.
    AppearanceJournal::Clear();
    other->OnUserDataEvent(15, 0, 0, 0.0f);
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("ResetWeaponTarget 5100").size(), 1u);
    // The mark is off now, so the frame adds no second reset. The count stays at the one that the
    // event itself wrote.
    VisGame_cl::RunEntityPass(0.016f);
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("ResetWeaponTarget 5100").size(), 1u) << "the frame leaves it";
    AppearanceJournal::Enable(false);
    g_bWorldActive = active;
}

TEST_F(MoverCoreRegistry, TheLocalPlayersSceneChangeRunsTheMoverPartFirst) {
    CMyPlayer* me = AddMyPlayer(1);
    Add<CMonster>("CMonster", 21);
    me->AddSummon(1, 21);
    me->SetLandedPos(hkvVec3(4.0f, 5.0f, 6.0f));
    // One call has to do both parts. The summon and the landed position are dropped by the part
    // common to movers, and the standing motion is checked after it.
    me->SceneChanged();
    EXPECT_EQ(m_registry->GetMoverObject(21), nullptr);
    EXPECT_TRUE(me->GetLandedPos().isZero());
    EXPECT_EQ(me->GetCurMotion(), CMoverEx::MOTION_STAND);
}

TEST_F(MoverCoreRegistry, TeardownDropsTheMeshesAttachedToTheMover) {
    auto* monster = Add<CMonster>("CMonster", 30);
    auto* bystander = Add<CMonster>("CMonster", 31);
    MeshAttachmentManager& meshes = MeshAttachmentManager::GetInstance();
    // Meshes are kept in two separate records, one by key and one by handle, so the monster gets
    // an entry in each. The bystander's entry shows that the teardown goes by owner.
    meshes.AttachMesh(monster, 0, {}, {}, "", nullptr);
    meshes.AttachHandleMesh(monster, 7, {}, 0, 0, 0, "", nullptr);
    meshes.AttachMesh(bystander, 0, {}, {}, "", nullptr);
    ASSERT_TRUE(meshes.HasKeyedOwner(30));
    ASSERT_NE(monster->GetEffectHandler(), nullptr);  // made by the engine start
    ASSERT_TRUE(m_registry->DestroyMonster(30));
    EXPECT_FALSE(meshes.HasKeyedOwner(30));
    EXPECT_FALSE(meshes.HasHandleOwner(30));
    EXPECT_TRUE(meshes.HasKeyedOwner(31));
}

// A scene change forgets every mesh attached under the mover, keyed and by
// handle, without deleting the entities the old scene took.
TEST_F(MoverCoreRegistry, ASceneChangeForgetsTheMeshesAttachedUnderTheMover) {
    auto* monster = Add<CMonster>("CMonster", 30);
    auto* bystander = Add<CMonster>("CMonster", 31);
    MeshAttachmentManager& meshes = MeshAttachmentManager::GetInstance();
    // A real entity is attached here, not a null one, because the test asks it afterwards whether
    // it was removed.
    VisBaseEntity_cl* keyed = VisGame_cl::CreateEntity("VisBaseEntity_cl", hkvVec3());
    meshes.AttachMesh(monster, 3, {}, {}, "", keyed);
    meshes.AttachHandleMesh(monster, 7, {}, 0, 0, 0, "", nullptr);
    meshes.AttachMesh(bystander, 0, {}, {}, "", nullptr);
    monster->SceneChanged();
    EXPECT_FALSE(meshes.HasKeyedOwner(30));
    EXPECT_FALSE(meshes.HasHandleOwner(30));
    // The record is gone but the entity must not be marked as removed: a scene change lets go of
    // it without deleting it.
    EXPECT_FALSE(keyed->IsRemoved());
    EXPECT_TRUE(meshes.HasKeyedOwner(31));
}

// The end of a skill removes the meshes its timeline attached under the
// mover (the handle meshes stay).
TEST_F(MoverCoreRegistry, TheEndOfASkillRemovesTheMeshesAttachedUnderTheMover) {
    auto* monster = Add<CMonster>("CMonster", 30);
    MeshAttachmentManager& meshes = MeshAttachmentManager::GetInstance();
    VisBaseEntity_cl* keyed = VisGame_cl::CreateEntity("VisBaseEntity_cl", hkvVec3());
    meshes.AttachMesh(monster, 3, {}, {}, "", keyed);
    meshes.AttachHandleMesh(monster, 7, {}, 0, 0, 0, "", nullptr);
    // Differs from the scene change in two ways: the keyed entity is really removed, and the mesh
    // attached by handle keeps its record.
    monster->EndSkill();
    EXPECT_FALSE(meshes.HasKeyedOwner(30));
    EXPECT_TRUE(keyed->IsRemoved());
    EXPECT_TRUE(meshes.HasHandleOwner(30));
}

TEST_F(MoverCoreRegistry, TheLocalPlayerIsPlacedAtItsLastServerPosition) {
    CMyPlayer* me = AddMyPlayer(1);
    me->SetPosition(hkvVec3(10.0f, 20.0f, 30.0f));
    // No server position has been recorded yet, so the player's own position serves. Once one is
    // set it wins, even though the player still stands at (10, 20, 30).
    EXPECT_EQ(me->GetLocationFallback(), hkvVec3(10.0f, 20.0f, 30.0f));
    me->SetLastServerPosition(hkvVec3(-5.0f, 6.0f, 7.0f));
    EXPECT_EQ(me->GetLocationFallback(), hkvVec3(-5.0f, 6.0f, 7.0f));
    auto* monster = Add<CMonster>("CMonster", 3, hkvVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(monster->GetLocationFallback(), hkvVec3(1.0f, 2.0f, 3.0f));
}

TEST_F(MoverCoreRegistry, TheHitEffectRowIsLookedUpOnceAndKept) {
    auto* monster = Add<CMonster>("CMonster", 3);
    // No table is loaded at this point and the look-up fails. The failure is not kept, since the
    // same call succeeds once the rows are there.
    EXPECT_FALSE(monster->GetHitVFXRow());
    TB_HITVFX row{};
    // This is the number GetHitVFXID returns for a mover, so the row can be found.
    row.key = 101;
    LoadRows<TB_HITVFX>("tb_HitVFX", {row});
    EXPECT_TRUE(monster->GetHitVFXRow());
    ASSERT_NE(monster->GetCachedHitVFXRow(), nullptr);
    EXPECT_EQ(monster->GetCachedHitVFXRow()->key, 101);
}

TEST_F(MoverCoreRegistry, TheLookAtPointIsTheTargetRaisedForKindTwo) {
    auto* mover = Add<CMonster>("CMonster", 3, hkvVec3(0.0f, 0.0f, 10.0f));
    auto* target = Add<CMonster>("CMonster", 4, hkvVec3(100.0f, 0.0f, 50.0f));
    target->SetHitCylinder(20.0f, 200.0f);
    hkvVec3 point;
    // Without a target the call reports false, and point holds nothing to rely on. The later calls
    // are asserted before the point is read.
    EXPECT_FALSE(mover->GetLookAtTargetPosition(point));
    mover->SetTargetId(4);
    ASSERT_TRUE(mover->GetLookAtTargetPosition(point));
    EXPECT_FLOAT_EQ(point.x, 100.0f);
    EXPECT_FLOAT_EQ(point.z, 10.0f);  // at the mover's own height
    mover->SetLookAtKind(2);
    ASSERT_TRUE(mover->GetLookAtTargetPosition(point));
    // For kind 2 the height comes from the target and not from the mover: its z of 50 plus 0.7 of
    // its capsule height. A capsule 200 high would give 190.
    EXPECT_FLOAT_EQ(point.z, 50.0f + 0.7f * target->GetHavokCapsuleHeight());
}

struct RangeCase {
    // Both distances at 0 mean no limit on distance. An angle of 0 or 180 leaves the facing out of
    // the decision, while 1 to 179 makes it count.
    int minRange, maxRange, angle;
    hkvVec3 targetAt;
    bool acting;
    bool expected;
};

class SkillRange : public MoverCoreRegistry, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(SkillRange, TheTargetMustLieWithinTheRowsDistancesAndAngle) {
    const RangeCase c = GetParam();
    TB_SKILL skill{};
    skill.key = 900;
    // The row stores the distances in 16 bits and the angle in 8, so values in a case have to stay
    // within 65535 and 255 or the casts would cut them.
    skill.rangeMin = static_cast<std::uint16_t>(c.minRange);
    skill.rangeMax = static_cast<std::uint16_t>(c.maxRange);
    skill.facingTolerance = static_cast<std::uint8_t>(c.angle);
    LoadRows<TB_SKILL>("tb_Skill", {skill});
    // Added without a position, and the cases rely on it standing at the origin, so that targetAt
    // is also the offset to the target.
    auto* mover = Add<CMonster>("CMonster", 3);
    auto* target = Add<CMonster>("CMonster", 4, c.targetAt);
    mover->SetYaw(0.0f);  // facing -y
    mover->SetCurSkillRow(900);
    // The status is part of the rule: without it even a row that has no distance limit gives
    // false, as the second case shows.
    if (c.acting) mover->SetStatus(CMoverEx::ST_ACTION);
    EXPECT_EQ(mover->IsTargetInSkillRange(target), c.expected);
}

// Distances are cut to whole numbers before the comparison: 200.9 becomes 200 and passes, 201
// fails, and 99.5 becomes 99 and falls short of 100. With yaw 0 facing -y, a target straight ahead
// is 0 degrees off and fails an angle of 45, while one on the x axis is 90 degrees off and passes.
INSTANTIATE_TEST_SUITE_P(
    Rows, SkillRange,
    ::testing::Values(RangeCase{0, 0, 0, {900.0f, 0.0f, 0.0f}, true, true},     // no distances: any
                      RangeCase{0, 0, 0, {900.0f, 0.0f, 0.0f}, false, false},   // not acting
                      RangeCase{100, 200, 0, {0.0f, -100.0f, 0.0f}, true, true},  // both ends count
                      RangeCase{100, 200, 0, {0.0f, -200.9f, 0.0f}, true, true},  // truncated to 200
                      RangeCase{100, 200, 0, {0.0f, -201.0f, 0.0f}, true, false},
                      RangeCase{100, 200, 0, {0.0f, -99.5f, 0.0f}, true, false},
                      // Angle 1-179: the offset from the facing must be at least the angle.
                      RangeCase{0, 500, 45, {0.0f, -100.0f, 0.0f}, true, false},
                      RangeCase{0, 500, 45, {100.0f, 0.0f, 0.0f}, true, true},
                      RangeCase{0, 500, 180, {0.0f, -100.0f, 0.0f}, true, true}));

}  // namespace
}  // namespace regtest::mover_core_registry_test
