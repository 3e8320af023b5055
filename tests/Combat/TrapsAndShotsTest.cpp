// Traps, projectiles, chains and the mouse aim, observed on the entities the
// judgments create, the blackboard and the debug log.
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "Camera/CutSceneManager_cl.h"
#include "Engine/VisFile.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/SystemOption.h"
#include "JudgmentFixture.h"
#include "Manager/COptionManager.h"
#include "Physics/VisPhysicsRaycast.h"
#include "Sound/VFmodManager.h"
#include "Support/PlayingCut.h"
#include "Support/TestSupport.h"
#include "System/GameSoundSystem.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "Table/Rows/TB_MONSTER.h"

namespace judgetest {
namespace {

TEST(RandomTrapPlacement, WorkedExample) {
    int d = 0, a = 0;
    ComputeRandomTrapPlacement(250, 40, 7, 100.0f, 300.0f, 30.0f, d, a);
    // The distance range counts both ends: 300 - 100 + 1 = 201, 250 modulo 201 is 49, and 49 added
    // to the minimum of 100 gives 149.
    EXPECT_EQ(d, 149);
    // The angle works the same way: 30 + 1 = 31, and 40 modulo 31 is 9. The third number only
    // picks the side, so 7 gives 9 and 8 gives -9.
    EXPECT_EQ(a, 9) << "an odd third number keeps the sign";
    ComputeRandomTrapPlacement(250, 40, 8, 100.0f, 300.0f, 30.0f, d, a);
    EXPECT_EQ(a, -9);
    // Inverted data would divide by zero or less: the divisors become 1.
    ComputeRandomTrapPlacement(250, 40, 7, 300.0f, 100.0f, -5.0f, d, a);
    // Modulo 1 leaves 0 for both numbers, so the distance is the given minimum, 300, and the angle
    // is 0.
    EXPECT_EQ(d, 300);
    EXPECT_EQ(a, 0);
}

TEST(RandomTrapPlacement, SharedTableIsFixed) {
    // Indices wrap at the table's length, so a running index may grow past the end without reading
    // outside it.
    EXPECT_EQ(SystemOption::nTrapRand(0), SystemOption::nTrapRand(SystemOption::kTrapRandCount));
    for (std::uint32_t i = 0; i < 64; ++i) {
        // The numbers must not be negative, since a negative remainder would put a trap below its
        // minimum distance.
        EXPECT_GE(SystemOption::nTrapRand(i), 0);
        EXPECT_LE(SystemOption::nTrapRand(i), 32767);
    }
}

// Sets up a plain trap trigger with two particle names and a loop sound; the tests add a pattern
// where they need more than a single trap.
class TrapTest : public JudgmentTest {
protected:
    void SetUp() override {
        JudgmentTest::SetUp();
        trigger.judgmentKind = JUDGE_TRAP;
        std::strcpy(trigger.particleName1, "Fx_Trap_A");
        std::strcpy(trigger.particleName2, "Fx_Trap_B");
        std::strcpy(trigger.loopSoundName, "Trap_Loop");
        trigger.radius = 50.0f;
        trigger.areaOffsetZ = 0.0f;
    }
    // Positions come in the order in which the entities are listed, so two results compare equal
    // only if the traps also appear in the same order.
    std::vector<hkvVec3> TrapPositions() {
        std::vector<hkvVec3> out;
        for (FlareHole_cl* t : Entities<FlareHole_cl>("FlareHole_cl")) out.push_back(t->GetPosition());
        return out;
    }
};

TEST_F(TrapTest, SameSharedIndicesGiveTwoClientsTheSameTraps) {
    trigger.trapPattern = 1;
    trigger.shotCount = 3;
    trigger.randomTrapMinDistance = 100.0f;
    trigger.randomTrapMaxDistance = 300.0f;
    trigger.randomTrapMaxAngle = 30.0f;
    // The same caster as two clients see it: the same shared indices.
    auto* first = AddPlayer(8, {0, 0, 0});
    first->SetRandomTrapIndex(40);
    EXPECT_EQ(list.ResolveSkillTarget(first, &trigger, &skill, count), 0);
    const auto mine = TrapPositions();
    ASSERT_EQ(mine.size(), 3u);
    // The first caster's traps are ended so that the next list holds only those of the second.
    for (FlareHole_cl* t : Entities<FlareHole_cl>("FlareHole_cl")) t->End();
    auto* second = AddPlayer(9, {0, 0, 0});
    // The second caster has another mover id but the same start index. Equal positions therefore
    // show that the placement depends on the index and not on who casts.
    second->SetRandomTrapIndex(40);
    EXPECT_EQ(list.ResolveSkillTarget(second, &trigger, &skill, count), 0);
    EXPECT_EQ(TrapPositions(), mine);
    for (const hkvVec3& p : mine) {
        const float d = std::hypot(p.x, p.y);
        // The distances drawn lie between 100 and 300; half a unit of slack is left at either end.
        EXPECT_GE(d, 99.5f);
        EXPECT_LE(d, 300.5f);
    }
    // Three traps take three numbers each, so the index runs from 40 to 49. Drawing more or fewer
    // would put every later trap of this caster out of step between clients.
    EXPECT_EQ(second->GetRandomTrapIndex(), 49u) << "three indices a trap";
    EXPECT_FALSE(LogLinesWith("CreateRandomTrap > [").empty());
}

TEST_F(TrapTest, LineOfThreeNowOrOneNowAndTwoDeferred) {
    trigger.trapPattern = 2;
    trigger.shotCount = 3;
    trigger.offsetY = -100.0f;
    auto* caster = AddMonster(20, {0, 0, 0});
    EXPECT_EQ(list.ResolveSkillTarget(caster, &trigger, &skill, count), 0);
    // Trap number i lies at i times offsetY, counted from 0, so the first stays at the caster.
    EXPECT_EQ(TrapPositions(), (std::vector<hkvVec3>{{0, 0, 0}, {0, -100, 0}, {0, -200, 0}}));
    EXPECT_TRUE(list.GetDeferredAttackEvents().empty());

    for (FlareHole_cl* t : Entities<FlareHole_cl>("FlareHole_cl")) t->End();
    // With an interval only the first trap is placed at once. The other two wait together in a
    // single event whose remaining count is 2, not in one event each.
    trigger.shotInterval = 0.5f;
    EXPECT_EQ(list.ResolveSkillTarget(caster, &trigger, &skill, count), 0);
    EXPECT_EQ(TrapPositions().size(), 1u);
    ASSERT_EQ(list.GetDeferredAttackEvents().size(), 1u);
    const DeferredAttackEvent& e = *list.GetDeferredAttackEvents()[0];
    EXPECT_EQ(e.remaining, 2);
    // The event names its caster by id and not by pointer, so it has to be looked up again when
    // the event runs.
    EXPECT_EQ(e.casterId, 20u);
    EXPECT_FLOAT_EQ(e.interval, 0.5f);
}

TEST_F(TrapTest, HiddenEffectsGiveNullParticlesButKeepSounds) {
    // The options are shared by the whole process, so the flag is put back at the end of the test.
    COptionManager::GetInstance().m_Graphic.showOtherPlayerEffect = false;
    auto* other = AddPlayer(8, {0, 0, 0});
    EXPECT_EQ(list.ResolveSkillTarget(other, &trigger, &skill, count), 0);
    const auto traps = Entities<FlareHole_cl>("FlareHole_cl");
    ASSERT_EQ(traps.size(), 1u);
    const SkillObjectRecord& r = traps[0]->GetRecord();
    // The slot counts as set although its name is empty: hiding an effect hands on a null name and
    // does not skip the slot.
    EXPECT_TRUE(r.particleSet[0]);
    EXPECT_EQ(r.particles[0], "") << "hidden: a null name";
    EXPECT_EQ(r.loopSound, "Trap_Loop");
    EXPECT_EQ(r.skillId, 5000u);
    EXPECT_TRUE(r.testClient);
    EXPECT_EQ(list.ResolveSkillTarget(me, &trigger, &skill, count), 0);
    // The trap of the other player is still in the list, so the local player's is the last one.
    EXPECT_EQ(Entities<FlareHole_cl>("FlareHole_cl").back()->GetRecord().particles[0], "Fx_Trap_A")
        << "the local player's effects are shown";
    COptionManager::GetInstance().m_Graphic.showOtherPlayerEffect = true;
}

// The trap keeps the loop sound it plays at its place and stops it when it
// ends, so that loop sounds do not outlive their traps.
TEST_F(TrapTest, TheTrapsLoopSoundStopsWithTheTrap) {
    qmtest::TempDir sounds;
    // The event carries the name the trigger asks for. It loops, so it would go on playing if the
    // trap did not stop it.
    qmtest::WriteFile(sounds / "Sounds/QM_Project.sndproj", "event Trap_Loop category=SFX length=5 loop=1\n");
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(sounds.path().c_str()));
    // Both sound managers are global; they are reset here and again at the end so that no event of
    // this temporary project reaches another test.
    VFmodManager::GlobalManager().ResetForTests();
    GameSoundSystem::GetInstance().ResetForTests();
    auto* caster = AddMonster(20, {0, 0, 0});
    EXPECT_EQ(list.ResolveSkillTarget(caster, &trigger, &skill, count), 0);
    const auto traps = Entities<FlareHole_cl>("FlareHole_cl");
    ASSERT_EQ(traps.size(), 1u);
    // The test holds its own reference, so the event can still be asked whether it plays after the
    // trap has let it go.
    VSmartPtr<VFmodEvent> loop = traps[0]->GetSoundObject();
    ASSERT_NE(loop, nullptr);
    EXPECT_STREQ(loop->GetName(), "Trap_Loop");
    EXPECT_TRUE(loop->IsPlaying());
    traps[0]->End();
    EXPECT_FALSE(loop->IsPlaying());
    EXPECT_EQ(traps[0]->GetSoundObject(), nullptr);
    // Given up before the managers are reset, so that the test does not hold an event across the
    // reset.
    loop = nullptr;
    GameSoundSystem::GetInstance().ResetForTests();
    VFmodManager::GlobalManager().ResetForTests();
    VisFile_cl::RemoveDataDirectory(sounds.path().c_str());
}

TEST_F(TrapTest, InstallationCasterHoldsOneTrap) {
    TB_SKILL installation{};
    installation.key = 77;
    installation.executionType = 4;  // execution type 4: an installation skill
    LoadRows<TB_SKILL>("tb_Skill", {installation});
    auto* caster = AddMonster(20, {0, 0, 0});
    // The limit depends on the caster's current skill row, which here is the installation skill,
    // and not on the trigger.
    caster->SetCurSkillRow(77);
    EXPECT_EQ(list.ResolveSkillTarget(caster, &trigger, &skill, count), 0);
    EXPECT_EQ(list.ResolveSkillTarget(caster, &trigger, &skill, count), 0);
    // Two judgments leave one trap. Only the count is checked, so the test does not settle which
    // of the two traps remains.
    EXPECT_EQ(TrapPositions().size(), 1u);
}

TEST_F(JudgmentTest, ProjectileClassBySelectorAndMinimumTime) {
    struct Case {
        float selector;
        std::uint8_t guided, curve;
        std::uint32_t rule;
        const char* className;
    };
    // A selector of exactly 1 gives a bullet and anything above it, such as 1.01, some kind of
    // missile. The guided flag wins over the curve flag when both are set, and the curve flag wins
    // over aiming rule 2, which alone gives a ground missile.
    const Case cases[] = {{1.0f, 0, 0, 0, "Bullet"},         {1.01f, 0, 0, 0, "Missile"},
                          {2.0f, 1, 1, 2, "GuidedMissile"},  {2.0f, 0, 1, 2, "CurveMissile"},
                          {2.0f, 0, 0, 2, "GroundMissile"}};
    trigger.minimumTimeFlag = 1;
    // Deliberately below the floor of 0.1, so a missile has to raise it: 0.05 becomes 0.1.
    trigger.minimumTime = 0.05f;
    for (const Case& c : cases) {
        trigger.areaAngle = c.selector;
        trigger.guidedMissile = c.guided;
        trigger.curveMissile = c.curve;
        trigger.aimingRule = c.rule;
        GameProjectile* shot = CreateProjectileEntity({0, 0, 0}, {1, 0, 0}, me, &trigger);
        ASSERT_NE(shot, nullptr);
        EXPECT_STREQ(shot->GetTypeId()->m_lpszClassName, c.className);
        if (c.selector > 1.0f) EXPECT_FLOAT_EQ(shot->GetTimeValue(), 0.1f) << "at least 0.1";
    }
    // Without a trigger there is nothing to choose a class from, and the result is null.
    EXPECT_EQ(CreateProjectileEntity({}, {}, me, nullptr), nullptr);
}

// A missile's path animation is the trigger's name only when the animation
// set the skill list preloads (from the parts row of monster 10000105, on
// taking the panel) holds a sequence of that name.
TEST_F(JudgmentTest, AMissileFollowsAPathAnimationOnlyOfThePreloadedSet) {
    qmtest::TempDir data;
    // The set holds one sequence, Path_Spiral, so any other name counts as missing.
    qmtest::WriteFile(data / "Projectile_Paths.anim", "anim 1 1 0 0 Path_Spiral 1\n");
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(data.path().c_str()));
    TB_MONSTER monster{};
    monster.key = 10000105;
    // The lookup goes from the monster row to parts row 77 and from there to the animation name,
    // which matches the file written above. The model name is different on purpose, so a set
    // looked up by the model would not be found.
    monster.partsId = 77;
    qmtest::LoadTableRows<TB_MONSTER>({monster});
    TB_MONSTER_PARTS parts{};
    parts.key = 77;
    parts.modelName = L"Unused_Model";
    parts.animationName = L"Projectile_Paths";
    qmtest::LoadTableRows<TB_MONSTER_PARTS>({parts});
    list.Clear();  // no set held yet
    // Taking a panel starts the preload even when the panel is null, so the test needs no user
    // interface.
    list.SetInGamePanel(nullptr);
    ASSERT_NE(list.GetPreloadedAnimSet(), nullptr);
    trigger.areaAngle = 2.0f;  // a missile
    struct Case {
        const char* name;
        const char* path;
    };
    // A name the set does not hold gives the same empty path as no name at all.
    for (const Case& c : {Case{"Path_Spiral", "Path_Spiral"}, Case{"Path_Missing", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.name);
        std::snprintf(trigger.pathAnimationName, sizeof trigger.pathAnimationName, "%s", c.name);
        GameProjectile* shot = CreateProjectileEntity({0, 0, 0}, {1, 0, 0}, me, &trigger);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->GetPathAnim(), c.path);
    }
    // The list lets go of its set before the directory and the table rows behind it are removed.
    list.Clear();
    VisFile_cl::RemoveDataDirectory(data.path().c_str());
    qmtest::LoadTableRows<TB_MONSTER>({});
    qmtest::LoadTableRows<TB_MONSTER_PARTS>({});
}

// A missile of the judgment: the values it hands on, the pull of its flight,
// the model of the caster's slot-1 item as its mesh, and target mode 2 that
// lets the caster's target go and keeps the missile as the one it steers.
TEST_F(JudgmentTest, AMissileTakesItsValuesTheSlotOneModelAndTargetModeTwo) {
    trigger.judgmentKind = JUDGE_PROJECTILE;
    trigger.areaAngle = 2.0f;
    // The number in each member's name is the number GetValue is asked for below. The values
    // differ from one another so that a mix-up of two of them would show.
    trigger.value129 = 3, trigger.value130 = 1300, trigger.value133 = 4, trigger.value146 = 6, trigger.value147 = 7;
    trigger.value37 = -37, trigger.value38 = 380, trigger.value39 = 39, trigger.value40 = 40;
    trigger.useEquippedItemModel = 1;
    trigger.missileTargetMode = 2;
    CMonster* caster = AddMonster(20, {0, 0, 0});
    CMonster* other = AddMonster(21, {0, 300, 0});
    // A target is needed first, so that the test can see the caster lose it when the missile
    // leaves.
    caster->SetTargetID(other->GetID());
    auto spear = std::make_unique<CItem>();
    spear->SetID(900);
    spear->SetModelPath("Item/Weapon/Spear01");
    // The equipment takes ownership of the item, so the pointer is empty afterwards and the item
    // is reached only through its slot.
    ASSERT_TRUE(caster->GetEquip()->AdoptEquipItem(1, std::move(spear)));
    EXPECT_EQ(list.ResolveSkillTarget(caster, &trigger, &skill, count), 0);
    auto shots = Entities<Missile>("Missile");
    ASSERT_EQ(shots.size(), 1u);
    const Missile* shot = shots[0];
    for (auto [number, value] : {std::pair{129, 3.0f}, {130, 1300.0f}, {133, 4.0f}, {146, 6.0f}, {147, 7.0f},
                                 {37, -37.0f}, {38, 380.0f}, {39, 39.0f}, {40, 40.0f}, {33, 2.0f}})
        EXPECT_FLOAT_EQ(shot->GetValue(number), value) << "value " << number;
    EXPECT_FLOAT_EQ(shot->GetGravity(), 980.0f);
    EXPECT_EQ(shot->GetRecord().mesh, "Item/Weapon/Spear01");
    // All bits set stands for no target.
    EXPECT_EQ(caster->GetTargetID(), 0xFFFFFFFFu);
    EXPECT_EQ(caster->GetControlledProjectile(), shot);
    // Without the slot-1 item, or with value 35 clear, the missile keeps its
    // own mesh; another target mode leaves the caster's target.
    caster->GetEquip()->ClearEquipItem(1);
    caster->SetTargetID(other->GetID());
    trigger.missileTargetMode = 0;
    EXPECT_EQ(list.ResolveSkillTarget(caster, &trigger, &skill, count), 0);
    shots = Entities<Missile>("Missile");
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1]->GetRecord().mesh, "");
    EXPECT_EQ(caster->GetTargetID(), other->GetID());
    // A missile of mode 0 does not take over the steering, so the first one is still the
    // controlled projectile.
    EXPECT_EQ(caster->GetControlledProjectile(), shot);
    // A chain takes the slot-1 model as its mesh too.
    auto staff = std::make_unique<CItem>();
    staff->SetID(901);
    staff->SetModelPath("Item/Weapon/Staff02");
    ASSERT_TRUE(caster->GetEquip()->AdoptEquipItem(1, std::move(staff)));
    trigger.judgmentKind = JUDGE_CHAIN;
    trigger.targetFilter = 3;
    EXPECT_EQ(list.ResolveSkillTarget(caster, &trigger, &skill, count), 0);
    const auto chains = Entities<ChainLightning>("ChainLightning");
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0]->GetRecord().mesh, "Item/Weapon/Staff02");
}

// A skill of execution type 6 sends each shot at the next of its queued
// locked targets.
TEST_F(JudgmentTest, ShotsOfTheLockedTargetSkillTakeTheQueuedTargetsInTurn) {
    trigger.judgmentKind = JUDGE_PROJECTILE;
    skill.executionType = 6;
    // A shot starts 120 above its caster, so a caster at z -120 fires at height 0, the height the
    // targets stand at.
    CMonster* caster = AddMonster(20, {0, 0, -120});
    CMonster* first = AddMonster(21, {500, 0, 0});
    CMonster* second = AddMonster(22, {-500, 0, 0});
    // The queue is first in, first out: the first shot takes mover 21, the second mover 22, and
    // then it is empty.
    caster->PushTargetQueue(first->GetID());
    caster->PushTargetQueue(second->GetID());
    trigger.areaAngle = 2.0f;  // a missile
    EXPECT_EQ(list.ResolveSkillTarget(caster, &trigger, &skill, count), 0);
    EXPECT_EQ(caster->GetTargetID(), first->GetID());
    // The queue serves bullets as well as missiles, so the class changes between the two shots.
    trigger.areaAngle = 1.0f;  // a bullet
    trigger.radius = 1000.0f;
    EXPECT_EQ(list.ResolveSkillTarget(caster, &trigger, &skill, count), 0);
    EXPECT_EQ(caster->GetTargetID(), second->GetID());
    EXPECT_TRUE(caster->GetTargetQueue().empty());
    // Another execution type leaves the queue alone.
    caster->PushTargetQueue(first->GetID());
    skill.executionType = 0;
    EXPECT_EQ(list.ResolveSkillTarget(caster, &trigger, &skill, count), 0);
    // The target is still the one left by the second shot, although another mover waits in the
    // queue.
    EXPECT_EQ(caster->GetTargetID(), second->GetID());
    EXPECT_EQ(caster->GetTargetQueue().size(), 1u);
}

TEST_F(JudgmentTest, BulletWritesOnlyHittableMonsters) {
    // The bullet starts 120 above the origin and flies along +y (the screen
    // centre's ray); the first entity with a trace box on the way is hit.
    trigger.judgmentKind = JUDGE_PROJECTILE;
    trigger.areaAngle = 1.0f;
    trigger.radius = 1000.0f;
    trigger.reactionKind = 9;
    const hkvAlignedBBox box({-20, -20, -20}, {20, 20, 20});
    struct Case {
        const char* what;
        int type;  // 1 player, 2 monster, 3 hidden monster
        int count;
    };
    // Ids run on across the cases and are not used twice: 20 and 21 for the first target and
    // caster, 22 and 23 for the next, 24 and 25 for the last.
    std::uint32_t id = 20;
    for (const Case& c : {Case{"monster", 2, 1}, Case{"player", 1, 0}, Case{"hidden monster", 3, 0}}) {
        // Removing everything leaves one target on the bullet's way and lets the count of bullets
        // below start from zero in each case.
        VisGame_cl::RemoveAllEntities();
        CMoverEx* target = c.type == 1 ? static_cast<CMoverEx*>(AddPlayer(id, {0, 300, 0}))
                                       : static_cast<CMoverEx*>(AddMonster(id, {0, 300, 0}));
        ++id;
        target->SetCustomTraceBBox(box);
        // A hidden monster keeps its trace box, so it is its visibility that keeps it off the
        // blackboard.
        if (c.type == 3) target->SetVisible(false);
        auto* caster = AddMonster(id++, {0, 0, -120});
        count = 0;
        EXPECT_EQ(list.ResolveSkillTarget(caster, &trigger, &skill, count), 0);
        EXPECT_EQ(count, c.count) << c.what;
        // The blackboard is read only after a hit, since without one its entries may be left from
        // an earlier judgment.
        if (c.count) {
            EXPECT_EQ(g_dwAttackTarget[0], target->GetID());
            EXPECT_EQ(g_bAttackTargetReactionType[0], 9);
        }
        // The bullet is created in every case; what it meets decides only whether a target is
        // written.
        EXPECT_EQ(Entities<Bullet>("Bullet").size(), 1u) << c.what;
    }
}

// While a cut-scene plays a projectile judgment fires nothing: no missile,
// no bullet, no blackboard entry; outside one the same judgment fires.
TEST_F(JudgmentTest, NoShotLeavesWhileACutScenePlays) {
    trigger.judgmentKind = JUDGE_PROJECTILE;
    trigger.radius = 1000.0f;
    VisGame_cl::RemoveAllEntities();  // the bullet flies from the origin along +y
    CMonster* victim = AddMonster(21, {0, 300, 0});
    victim->SetCustomTraceBBox(hkvAlignedBBox({-20, -20, -20}, {20, 20, 20}));
    CMonster* caster = AddMonster(20, {0, 0, -120});
    struct Case {
        const char* what;
        float selector;
        const char* className;
        // A bullet finds its target at the moment it is fired, so it reports one; a missile still
        // has to fly and reports none yet.
        int targets;
    };
    for (const Case& c : {Case{"bullet", 1.0f, "Bullet", 1}, Case{"missile", 2.0f, "Missile", 0}}) {
        SCOPED_TRACE(c.what);
        trigger.areaAngle = c.selector;
        const std::size_t before = Entities<GameProjectile>(c.className).size();
        count = 0;
        // Fired once without a cut-scene first, to show that the set-up does produce a shot;
        // otherwise the silence below would prove nothing.
        EXPECT_EQ(list.ResolveSkillTarget(caster, &trigger, &skill, count), 0);
        EXPECT_EQ(Entities<GameProjectile>(c.className).size(), before + 1);
        EXPECT_EQ(count, c.targets);
        CutSceneManager_cl cutscenes;
        qmtest::StartTestCut(cutscenes);
        ASSERT_TRUE(cutscenes.IsPlay());
        g_pCutSceneManager = &cutscenes;
        count = 0;
        EXPECT_EQ(list.ResolveSkillTarget(caster, &trigger, &skill, count), 0);
        // The global points at a manager local to this pass of the loop, so it has to be cleared
        // before that manager is destroyed.
        g_pCutSceneManager = nullptr;
        EXPECT_EQ(Entities<GameProjectile>(c.className).size(), before + 1) << "nothing during the cut-scene";
        EXPECT_EQ(count, 0);
    }
}

TEST(ShotDirection, YawWrapsIntoRange) {
    struct Case {
        float yaw, spread, expectDegrees;
    };
    // Yaw and spread are added and then wrapped: 350 + 2 = 352, 363 + 2 = 365 which becomes 5, and
    // -380 becomes -20.
    for (const Case& c : {Case{350, 2, 352}, Case{363, 2, 5}, Case{-380, 0, -20}}) {
        hkvVec3 out;
        CMySkillList::ComputeShotDirection(out, hkvVec3(90, 0, 0), c.yaw, 0.0f, c.spread, 0.0f);
        // The factor turns degrees into radians. Directions are compared, not angles, so two
        // angles a full turn apart would pass alike. At yaw 0 the shot points along +x, although
        // the orientation's own yaw is 90.
        EXPECT_NEAR(out.x, std::cos(c.expectDegrees * 0.017453292f), 1e-5f) << c.yaw;
        EXPECT_NEAR(out.y, std::sin(c.expectDegrees * 0.017453292f), 1e-5f) << c.yaw;
        EXPECT_NEAR(out.z, 0.0f, 1e-5f);
    }
    hkvVec3 up;
    CMySkillList::ComputeShotDirection(up, hkvVec3(90, 30, 0), 0.0f, 0.0f, 0.0f, 0.0f);
    // The sine of 30 degrees is 0.5, and the sign is turned round.
    EXPECT_NEAR(up.z, -0.5f, 1e-5f) << "a positive pitch turns the shot down";
}

TEST_F(JudgmentTest, MouseAimOncePerTimeThenSmoothed) {
    // Without a camera the aim ray runs from the origin along +y; a wall of
    // hit type 5 across it gives the aim target.
    auto wallAt = [](float y) {
        // The old wall is removed first, so the ray meets only the new one. It hits the near face,
        // and the aim target therefore lies at exactly y.
        VisPhysicsRaycastWorld::Global().Clear();
        VisPhysicsRaycastWorld::Collider wall;
        wall.box = hkvAlignedBBox({-500, y, -500}, {500, y + 10, 500});
        wall.hitType = VisPhysicsHit_t::VIS_PHYSICSHIT_TERRAIN_OR_MESH;
        ASSERT_TRUE(VisPhysicsRaycastWorld::Global().Add(wall));
    };
    hkvVec3 point, target;
    m_pTimer->SetTimeDifference(0.1f);
    m_pTimer->SetTime(1.0f);
    wallAt(1000.0f);
    EXPECT_EQ(list.GetMouseAimPoint(point, target, false), hkvVec3(0, 1000, 0)) << "the first aim jumps";
    // The wall has moved but the clock has not, so the point already worked out for this time is
    // given again.
    wallAt(2000.0f);
    EXPECT_EQ(list.GetMouseAimPoint(point, target, false), hkvVec3(0, 1000, 0)) << "one point per engine time";

    m_pTimer->SetTime(1.1f);
    // The point moves from 1000 by 240 times 0.1, which is 24, and not straight to the wall; the
    // target handed back is the unsmoothed 2000.
    EXPECT_EQ(list.GetMouseAimPoint(point, target, false), hkvVec3(0, 1024, 0)) << "speed 100 + 140 for 0.1 s";
    EXPECT_EQ(target, hkvVec3(0, 2000, 0));
    float last = 1024.0f;
    // Steps the clock from 1.2 to 1.9 so that the speed has reached its limit before it is
    // measured. At 700 a second a step of 0.1 adds 70.
    for (int i = 2; i < 10; ++i) {
        m_pTimer->SetTime(1.0f + 0.1f * static_cast<float>(i));
        last = list.GetMouseAimPoint(point, target, false).y;
    }
    m_pTimer->SetTime(2.0f);
    EXPECT_NEAR(list.GetMouseAimPoint(point, target, false).y - last, 70.0f, 0.01f) << "at most 700 a second";

    m_pTimer->SetTime(4.0f);
    VisPhysicsRaycastWorld::Global().Clear();
    // With no wall left the ray ends in the open at 2500, and the jump lands there.
    EXPECT_EQ(list.GetMouseAimPoint(point, target, false), hkvVec3(0, 2500, 0)) << "after 2 s the aim jumps";
}

TEST_F(JudgmentTest, ChainLightningRegistersAndARepeatedIdIsLogged) {
    trigger.judgmentKind = JUDGE_CHAIN;
    trigger.targetFilter = 3;
    skill.rangeMax = 600;  // chain range
    EXPECT_EQ(list.ResolveSkillTarget(me, &trigger, &skill, count), 0);
    auto chains = Entities<ChainLightning>("ChainLightning");
    ASSERT_EQ(chains.size(), 1u);
    // The skill's range gives the vector its length, here 600 along negative y.
    EXPECT_EQ(chains[0]->GetChainVector(), hkvVec3(0, -600, 0));
    EXPECT_EQ(chains[0]->GetFirstChainTarget(), 0u) << "the skill's own chain starts without a target";
    EXPECT_EQ(chains[0]->GetSessionID(), 0u);
    EXPECT_EQ(g_pObjectMng->GetChainLightning(0), chains[0]);
    ChainLightning* older = chains[0];
    // Setting the counter back makes the next chain take id 0 again, which the chain above still
    // holds.
    CMover::m_sCreateChainID = 0;
    EXPECT_EQ(list.ResolveSkillTarget(me, &trigger, &skill, count), 0);
    EXPECT_FALSE(LogLinesWith("Chain got a same SessionID - 0.").empty());
    chains = Entities<ChainLightning>("ChainLightning");
    ASSERT_EQ(chains.size(), 1u) << "the older chain goes";
    // The older pointer is only compared and never followed, since its chain has been removed.
    EXPECT_NE(chains[0], older);
    EXPECT_EQ(g_pObjectMng->GetChainLightning(0), chains[0]) << "the newer one takes the id";

    trigger.targetFilter = 1;
    EXPECT_EQ(list.ResolveSkillTarget(me, &trigger, &skill, count), 0);
    EXPECT_EQ(count, 1);
    // With target filter 1 the chain judgment writes the caster itself as its one target.
    EXPECT_EQ(g_dwAttackTarget[0], kMe);
}

TEST_F(JudgmentTest, AChainTakesItsOwnValuesAndNames) {
    trigger.value84 = 12, trigger.value138 = 3, trigger.value143 = 1;
    std::snprintf(trigger.name141, sizeof trigger.name141, "%s", "Link_Arc");
    trigger.minimumTimeFlag = 1, trigger.minimumTime = 0.75f;
    ChainLightning* chain = CreateChainLightning({0, 0, 0}, {0, -100, 0}, me, &trigger, nullptr);
    ASSERT_NE(chain, nullptr);
    // Values and names are both asked for by the number in the trigger member's name.
    EXPECT_FLOAT_EQ(chain->GetValue(84), 12.0f);
    EXPECT_FLOAT_EQ(chain->GetValue(138), 3.0f);
    EXPECT_FLOAT_EQ(chain->GetValue(143), 1.0f);
    EXPECT_EQ(chain->GetNamedValue(141), "Link_Arc");
    EXPECT_EQ(chain->GetNamedValue(142), "") << "an empty name is not handed on";
    EXPECT_FLOAT_EQ(chain->GetValue(28), 0.75f);
    // The time itself is still 0.75; with the flag clear it is ignored and the chain keeps 0.
    trigger.minimumTimeFlag = 0;
    ChainLightning* untimed = CreateChainLightning({0, 0, 0}, {0, -100, 0}, me, &trigger, nullptr);
    ASSERT_NE(untimed, nullptr);
    EXPECT_FLOAT_EQ(untimed->GetValue(28), 0.0f);
}

// The local player's debug text block draws the shot traces with it.
TEST_F(JudgmentTest, ShotTracesDrawThreeLinesEach) {
    // The player's own direction lines (and the traces an earlier case left
    // in the skill list, three lines each).
    VisGame_cl::ClearDebugLines();
    me->DrawDebugInfo();
    // Each trace draws three lines, so taking three per kept trace from the total leaves the
    // player's own. The skill list outlives a single test and may already hold traces.
    const std::size_t ownLines =
        VisGame_cl::GetDebugLines().size() - 3u * static_cast<std::size_t>(list.GetShotTraceCount());
    trigger.judgmentKind = JUDGE_PROJECTILE;
    trigger.areaAngle = 1.0f;
    trigger.radius = 1000.0f;
    auto* caster = AddMonster(20, {0, 0, -120});
    // Two shots more than the list keeps, so the limit of ten is reached whatever an earlier test
    // left behind.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(list.ResolveSkillTarget(caster, &trigger, &skill, count), 0);
    EXPECT_EQ(list.GetShotTraceCount(), 10) << "ten traces are kept";
    VisGame_cl::ClearDebugLines();
    me->DrawDebugInfo();
    const auto all = VisGame_cl::GetDebugLines();
    // Ten traces of three lines make 30 on top of the player's own.
    ASSERT_EQ(all.size(), ownLines + 30u);
    // The player's own direction lines come first, then the traces.
    const std::vector<VisGame_cl::DebugLine> lines(all.begin() + static_cast<std::ptrdiff_t>(ownLines), all.end());
    // The trigger's radius is the length of the shot, and this one meets nothing on the way, so it
    // ends at 1000.
    EXPECT_FLOAT_EQ(lines[0].to[1], 1000.0f) << "start to end";
    // The shot itself starts at height 0, because its caster stands 120 below, so the raised line
    // is found at 5.
    EXPECT_FLOAT_EQ(lines[1].from[2], 5.0f) << "raised by 5";
    EXPECT_FLOAT_EQ(lines[2].to[2] - lines[2].from[2], 2.0f) << "the vertical mark";
}

}  // namespace
}  // namespace judgetest
