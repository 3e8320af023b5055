// A monster's look and set-up from its rows as the client builds them: the
// values the set-up copies, its physics and event boxes, when its AI may
// run, the parts that hang on it, the body of a new form after its change
// motion, the login poses that play on, and where its damage numbers stand.
#include <gtest/gtest.h>

#include <filesystem>

#include "Combat/InterActionManager.h"
#include "Combat/VDamageVisualizer.h"
#include "Engine/VisFile.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/SystemOption.h"
#include "GamePlugin/VEventBoxes.h"
#include "Physics/vHavokCharacterController.h"
#include "PlaySceneDelivery.h"
#include "RegistryFixture.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "Table/Rows/TB_MONSTER_WEAPON.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_NPC_PARTS.h"

namespace regtest::monster_parts_test {
namespace {

// Builds monsters and one NPC from hand-written table rows and checks what the set-up makes of
// them. The fixture writes small animation, effect and action files and loads the parts rows; a
// test then adjusts a TB_MONSTER row, and Create loads it and lets the registry build the monster.
// Files and rows therefore have to be in place before the monster is created. Results are read
// from the monster, its equip slots and components, and the pick collections of the
// InterActionManager. Tests about the end of a motion move the shared timer on by hand.
constexpr int kChangeMotion = 46;

// The data directory list and the InterActionManager outlive a test, so SetUp prepares both and
// TearDown undoes both before the base fixture goes.
class MonsterParts : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        // Asserted because the models, animations and effects are named by relative paths that are
        // looked up under this directory.
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_tables.path().c_str()));
        manager().Init();
        manager().Reset();
        const std::filesystem::path root = m_tables.path();
        std::filesystem::create_directories(root / "Animation");
        // The second number of a line is the motion and the name is what a table row refers to: a
        // row naming B_Rage leads to motion 46, the value of kChangeMotion.
        qmtest::WriteFile((root / "Animation" / "Wolf.anim").string(),
                          "anim 1 1 0 0 N_Stand 2.0\n"
                          "anim 460 46 0 0 B_Rage 0.5\n"
                          "anim 470 47 0 0 N_Login_Pose 0.5\n"
                          "anim 480 48 0 0 N_Howl 0.5\n");
        // The raged body's effects and action data (its model name less
        // its last character).
        std::filesystem::create_directories(root / "FXs");
        qmtest::WriteFile((root / "FXs" / "WolfRage.XML").string(), "<effects/>\n");
        std::filesystem::create_directories(root / "Character" / "ActionData");
        qmtest::WriteFile((root / "Character" / "ActionData" / "WolfRage.adf").string(), "");
        // Part 7 is the normal body and part 17 the raged or destroyed one; both use the Wolf
        // animations, so the motions remain after a body change. Parts 21 and 22 hang on as
        // extras, the latter without an animation.
        LoadRows<TB_MONSTER_PARTS>("tb_Monster_Parts", {Part(7, L"Monster/Wolf1", L"Animation/Wolf"),
                                                        Part(17, L"Monster/WolfRage2", L"Animation/Wolf"),
                                                        Part(21, L"Monster/WolfTail", L"Animation/Tail"),
                                                        Part(22, L"Monster/WolfHorn", L"")});
    }
    void TearDown() override {
        manager().DeInit();
        VisFile_cl::RemoveDataDirectory(m_tables.path().c_str());
        RegistryTest::TearDown();
    }
    static InterActionManager& manager() { return InterActionManager::GetInstance(); }
    static TB_MONSTER_PARTS Part(std::uint32_t key, const wchar_t* model, const wchar_t* animation) {
        TB_MONSTER_PARTS part{};
        part.key = key, part.modelName = model, part.animationName = animation;
        return part;
    }
    // The smallest row that gives a monster a body and physics: parts 7, scale 1, radius 30,
    // height 150. The other fields are zero or empty, so a test sets just the fields it is about.
    static TB_MONSTER Row(std::uint32_t key, std::uint8_t kind = 0) {
        TB_MONSTER row{};
        row.key = key, row.resourceName = L"MOB_Wolf", row.partsId = 7, row.kind = kind, row.scale = 1.0f;
        row.physicsRadius = 30, row.physicsHeight = 150;
        return row;
    }
    // The row is loaded first because the registry receives only its key. The result can be null,
    // so callers assert on it before use.
    CMonster* Create(const TB_MONSTER& row, std::uint32_t id = 55) {
        LoadRows<TB_MONSTER>("tb_Monster", {row});
        return m_registry->CreateMonster(hkvVec3(), id, row.key, nullptr, nullptr);
    }
    // Frames of the monster's motion until it leaves the motion (at most a
    // few seconds).
    void PlayOut(CMonster& monster, int motion) {
        // The cap is 200 steps of 0.05 s, or 10 s, far beyond the half-second motions. It also
        // ends the loop for a motion that never finishes, such as a login pose.
        for (int i = 0; i < 200 && monster.GetCurMotion() == motion; ++i) {
            // Clock and step length are both set before the update, so code reading either one
            // sees the same 0.05 s pass.
            m_pTimer->SetTime(m_pTimer->GetTime() + 0.05f);
            m_pTimer->SetTimeDifference(0.05f);
            monster.UpdateMotionState();
        }
    }
    // Entities are compared by address and not dereferenced, so the question can still be asked
    // about one that has been destroyed. A kind without a collection counts as not containing it.
    static bool InCollection(int kind, const VisBaseEntity_cl* entity) {
        const VisEntityCollection_cl* collection = manager().GetKindCollection(kind);
        if (!collection) return false;
        for (int i = 0; i < collection->GetNumEntries(); ++i)
            if (collection->GetEntry(i) == entity) return true;
        return false;
    }
};

TEST_F(MonsterParts, TheSetUpCopiesTheBaseFormSpecialAndRowValues) {
    TB_MONSTER row = Row(300);
    row.baseFormByte = 3, row.baseMoveType = 2, row.standStyle = 1, row.turnMode = 2;
    row.weaponId = 4, row.specialTypes[0] = 2;  // the first special: the weapon's health
    // These two flags together come out as levelByte 3; a row with neither gives 0, as the
    // timed-special test shows.
    row.levelFlag2 = 1, row.levelFlag3 = 1;
    row.targetWindowValue = 77, row.returnNation = 2;
    row.size[0] = 10, row.size[1] = 20, row.size[2] = 30;
    TB_MONSTER_WEAPON weapon{};
    weapon.key = 4, weapon.modelName = L"Claw", weapon.health = 90;
    // Loaded before Create, because the set-up looks up weapon 4 to turn its health into the
    // shield.
    LoadRows<TB_MONSTER_WEAPON>("tb_Monster_Weapon", {weapon});
    CMonster* monster = Create(row);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->GetFormState().formByte, 3);
    EXPECT_EQ(monster->GetFormState().standStyle, 1);
    EXPECT_EQ(monster->GetFormState().turnMode, 2);
    // Move type 2 stands still: no moves, and physics does not carry it.
    EXPECT_EQ(monster->GetMovementType(), 2);
    EXPECT_FALSE(monster->IsCanMove());
    ASSERT_NE(monster->GetPhysicsControl(), nullptr);
    EXPECT_FALSE(monster->GetPhysicsControl()->IsUpdateOwner());
    // The weapon's health shields the monster: a hit takes it first.
    EXPECT_EQ(monster->GetShield(), 90);
    EXPECT_EQ(monster->GetTableValues().weaponHealthMax, 90);
    (void)monster->DamageProcessHP(1, 30, 0, 0);
    // The shield takes the whole hit: 90 - 30 leaves 60.
    EXPECT_EQ(monster->GetShield(), 60);
    const CMonster::TableValues& values = monster->GetTableValues();
    EXPECT_EQ(values.levelByte, 3);
    EXPECT_EQ(values.targetWindowValue, 77);
    EXPECT_EQ(values.returnNation, 2);
    EXPECT_FLOAT_EQ(values.size[0], 10.0f);
    EXPECT_FLOAT_EQ(values.size[2], 30.0f);
    // The largest of the three sizes 10, 20 and 30.
    EXPECT_FLOAT_EQ(values.sizeMax, 30.0f);
}

// The set-up puts the placeholders that the server's spawn record replaces:
// HP and maximum HP 100 and attack speed 100 % (factor 1.0); a kind-9 monster
// (whose AI runs here) also moves at 100 %, another kind keeps its move
// speed. A monster new from the engine holds these values already, so the
// monster here carries the values of an earlier spawn record.
TEST_F(MonsterParts, TheSetUpPutsThePlaceholdersOfTheSpawnRecord) {
    // Both kinds start from a move speed of 60, so 100 for kind 9 and 60 for kind 0 show which one
    // the set-up overwrites.
    const struct {
        std::uint8_t kind;
        int moveSpeed;
    } cases[] = {{0, 60}, {9, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        LoadRows<TB_MONSTER>("tb_Monster", {Row(300, c.kind)});
        // Made without the registry, so that values can be put in before the set-up runs; Create
        // would hand back a monster already set up.
        CMonster* monster = Make<CMonster>("CMonster", 56);
        ASSERT_NE(monster, nullptr);
        // Gives the monster its table id 300, which SetupFromMonsterTable needs because it takes
        // no key of its own.
        monster->InitialObjectInfo(56, 300, "Wolf");
        // Each value differs from its placeholder, so one that the set-up left alone would show.
        // The maximum goes in first, which keeps 2500 HP within it.
        monster->SetMaxHP(4000);
        monster->SetHP(2500);
        monster->SetAttackSpeedFactor(1.5f);
        monster->SetMoveSpeedPercent(60);
        monster->SetupFromMonsterTable();
        EXPECT_EQ(monster->GetHP(), 100);
        EXPECT_EQ(monster->GetMaxHP(), 100);
        EXPECT_FLOAT_EQ(monster->GetAttackSpeedFactor(), 1.0f);
        EXPECT_EQ(monster->GetMoveSpeedPercent(), c.moveSpeed);
        // The next round makes its monster under the same id 56, so this one has to leave first.
        VisGame_cl::RemoveEntity(monster);
    }
}

TEST_F(MonsterParts, ATimedFirstSpecialGivesItsTimeAndNoShield) {
    TB_MONSTER row = Row(300);
    // Type 3 reads the time instead of a weapon's health: 2500 ms becomes 2.5 s, and the shield
    // stays 0.
    row.specialTypes[0] = 3, row.specialValuesMs[0] = 2500, row.specialAnims[0] = L"B_Rage";
    CMonster* monster = Create(row);
    ASSERT_NE(monster, nullptr);
    EXPECT_FLOAT_EQ(monster->GetFormState().specialTime, 2.5f);
    EXPECT_EQ(monster->GetShield(), 0);
    EXPECT_EQ(monster->GetTableValues().levelByte, 0);
    // The first special's animation is the monster's form-change motion.
    EXPECT_EQ(monster->GetFormChangeMotion(), kChangeMotion);
}

// Kind and rotationFlag go into the row; rotation and layer are what the physics controller and
// the monster must then report.
struct PhysicsCase {
    const char* name;
    std::uint8_t kind;
    std::uint8_t rotationFlag;
    bool rotation;
    int layer;  // 0: none set
};

class MonsterPhysics : public MonsterParts, public ::testing::WithParamInterface<PhysicsCase> {};

TEST_P(MonsterPhysics, RotationAndTheGimmickLayer) {
    const PhysicsCase& c = GetParam();
    TB_MONSTER row = Row(300, c.kind);
    row.rotationFlag = c.rotationFlag;
    CMonster* monster = Create(row);
    ASSERT_NE(monster, nullptr);
    ASSERT_NE(monster->GetPhysicsControl(), nullptr);
    EXPECT_EQ(monster->GetPhysicsControl()->IsRotationApplied(), c.rotation);
    EXPECT_EQ(monster->GetCollisionLayer(), c.layer);
    // With a layer, the monster and its controller have to agree on it. With 0 only the monster's
    // own value is checked.
    if (c.layer != 0) {
        EXPECT_EQ(monster->GetPhysicsControl()->GetCollisionLayer(), c.layer);
    }
    EXPECT_TRUE(monster->GetPhysicsControl()->IsUpdateOwner());
}

// Rotation comes from either the row's flag or kind 7, and layer 15 from kinds 8 and 10. The plain
// row shows that neither is on by default.
INSTANTIATE_TEST_SUITE_P(Rows, MonsterPhysics,
                         ::testing::Values(PhysicsCase{"Plain", 0, 0, false, 0},
                                           PhysicsCase{"RotationFlag", 0, 1, true, 0},
                                           PhysicsCase{"Destructible", 7, 0, true, 0},
                                           PhysicsCase{"Gimmick8", 8, 0, false, 15},
                                           PhysicsCase{"Gimmick10", 10, 0, false, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterParts, ScriptFunctionBoxesOfItsTableOrOfEveryMonsterTakeIt) {
    // Type 11 marks a script function box. Entity type 2 means monsters and 1 NPCs; an entity id
    // of 0 fits every table key of that type.
    auto box = [](int id, int entityType, int entityId) {
        auto made = std::make_unique<VEventBox>(11, id, hkvVec3());
        made->SetEntity(entityType, entityId);
        return made;
    };
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    // The boxes have to be in the scene before the monster is created, since its set-up is what
    // claims them. Afterwards they are reached by ID through the scene.
    scene.AddEventObject(box(1, 2, 0));    // every monster's
    scene.AddEventObject(box(2, 2, 300));  // this table's
    scene.AddEventObject(box(3, 2, 301));  // another table's
    scene.AddEventObject(box(4, 1, 300));  // an NPC's
    CMonster* monster = Create(Row(300));
    ASSERT_NE(monster, nullptr);
    std::vector<int> taken;
    // Only type 11 is counted, so other boxes the monster may hold do not disturb the comparison.
    // The expected list also fixes the order in which the boxes were added.
    for (const VEventBox* b : monster->GetEventBoxes())
        if (b->GetType() == 11) taken.push_back(b->GetID());
    EXPECT_EQ(taken, (std::vector<int>{1, 2}));
    for (int id : {1, 2})
        EXPECT_EQ(static_cast<VEventBox*>(scene.SearchEventBoxID(id))->GetOwnerObjectID(), 55u) << id;
    // Owner 0 means unclaimed; the boxes taken above carry 55, the object id that Create uses by
    // default.
    for (int id : {3, 4}) EXPECT_EQ(static_cast<VEventBox*>(scene.SearchEventBoxID(id))->GetOwnerObjectID(), 0u) << id;
}

TEST_F(MonsterParts, TheAiRunsOnlyWithPhysicsAndAHiddenMonsterOnlyWithItsFlag) {
    CMonster* monster = Create(Row(300));
    ASSERT_NE(monster, nullptr);
    monster->m_bAiActive = true;
    EXPECT_TRUE(monster->IsCanAI());
    // Status 0x2000 hides the monster and stops its AI although physics and m_bAiActive are
    // unchanged; flag 0x8 in the second set lifts that stop.
    monster->SetStatus(0x2000);
    EXPECT_FALSE(monster->IsCanAI());
    monster->AddFlagSet2(0x8);
    EXPECT_TRUE(monster->IsCanAI());
    monster->ClearStatus(0x2000);
    // Add makes the entity without a table set-up, so it has no physics controller, and
    // m_bAiActive alone is not enough.
    auto* bare = Add<CMonster>("CMonster", 56);  // no physics set up
    bare->m_bAiActive = true;
    EXPECT_FALSE(bare->IsCanAI());
}

TEST_F(MonsterParts, FurtherPartsHangOnTheMonsterUntilItGoes) {
    TB_MONSTER row = Row(300);
    // parts2Id fills equip slot 4 as item type 6, and parts3Id slot 5 as type 11. Models and
    // animations come from the part rows 21 and 22.
    row.parts2Id = 21, row.parts3Id = 22;
    CMonster* monster = Create(row);
    ASSERT_NE(monster, nullptr);
    EXPECT_STREQ(monster->GetMeshModelPath(), "Monster/Wolf1");
    struct Expected {
        int slot;
        std::uint32_t id;
        int type;
        const char* model;
        const char* animation;
    };
    std::vector<VisBaseEntity_cl*> entities;
    for (const Expected& e : {Expected{4, 21, 6, "Monster/WolfTail", "Animation/Tail"},
                              Expected{5, 22, 11, "Monster/WolfHorn", ""}}) {
        CItem* item = monster->GetEquip()->GetBaseEquipItem(e.slot);
        ASSERT_NE(item, nullptr) << e.slot;
        EXPECT_EQ(item->GetID(), e.id);
        EXPECT_EQ(item->GetType(), e.type);
        EXPECT_EQ(item->GetModelParts(), e.slot);
        EXPECT_STREQ(item->GetModelPath(), e.model);
        EXPECT_STREQ(item->GetAnimPath(), e.animation);
        ASSERT_NE(item->GetEntity(), nullptr) << e.slot;
        EXPECT_EQ(item->GetEntity()->GetParent(), monster);
        // A part is registered under the monster kind like the monster itself, so it has to leave
        // that collection again when the monster goes.
        EXPECT_TRUE(InCollection(InterActionManager::KIND_MONSTER, item->GetEntity())) << e.slot;
        entities.push_back(item->GetEntity());
    }
    // Loading the parts again registers nothing twice.
    monster->LoadDefaultItems();
    int registered = 0;
    const VisEntityCollection_cl* monsters = manager().GetKindCollection(InterActionManager::KIND_MONSTER);
    // Counts the entries instead of asking InCollection, which would also answer yes for an entity
    // registered twice.
    for (int i = 0; i < monsters->GetNumEntries(); ++i)
        if (monsters->GetEntry(i) == entities[0]) ++registered;
    EXPECT_EQ(registered, 1);
    // The registry takes the monster out (the engine de-initialises it at
    // once and frees it at the frame's end).
    EXPECT_TRUE(m_registry->DestroyMonster(55));
    for (const VisBaseEntity_cl* entity : entities) EXPECT_FALSE(InCollection(InterActionManager::KIND_MONSTER, entity));
    EXPECT_FALSE(InCollection(InterActionManager::KIND_MONSTER, monster));
}

TEST_F(MonsterParts, ADestroyedMonstersPartsGoWithItsBody) {
    TB_MONSTER row = Row(300);
    row.deathType = 4, row.deathPartsId = 17;  // destroyed: the body of parts 17
    row.parts2Id = 21;
    // Switched on before the death is chosen: with it, the row's deathType 4 ends as GetDeathType
    // 3 and the body of parts 17. The setting is shared, so the test resets it at the end.
    SystemOption::GetInstance().SetDestructionPhysics(true);
    CMonster* monster = Create(row);
    ASSERT_NE(monster, nullptr);
    CItem* tail = monster->GetEquip()->GetBaseEquipItem(4);
    // The address is kept now because the item loses its entity on death, and the collection has
    // to be searched for it afterwards.
    const VisBaseEntity_cl* tailEntity = tail->GetEntity();
    ASSERT_NE(tailEntity, nullptr);
    ASSERT_TRUE(InCollection(InterActionManager::KIND_MONSTER, tailEntity));
    CMoverEx::HitResult hit;
    hit.attackerId = 1, hit.damage = 1000, hit.reactionKind = 1;
    // Choosing the death type comes first; Die then carries out the choice and swaps the body.
    monster->SelectDeathType(hit);
    monster->Die(12, false);
    ASSERT_EQ(monster->GetDeathType(), 3);
    EXPECT_STREQ(monster->GetMeshModelPath(), "Monster/WolfRage2");
    // The item object stays in its slot and is only emptied, so the pointer fetched before the
    // death can still be asked.
    EXPECT_FALSE(tail->IsValid());
    EXPECT_FALSE(tail->HasEntity());
    EXPECT_FALSE(InCollection(InterActionManager::KIND_MONSTER, tailEntity));
    SystemOption::GetInstance().Reset();
}

TEST_F(MonsterParts, TheNewFormsBodyComesWhenItsChangeMotionEnds) {
    TB_MONSTER row = Row(300);
    // Applying phase 1 selects form 2 through phaseForms[1]. Form 2 takes its body from
    // formPartsIds[1], here 17, and its special index 2 counts from one, so the change motion is
    // named by specialAnims[1].
    row.phaseForms[1] = 2;
    row.formPartsIds[1] = 17;
    row.form2SpecialIndex = 2, row.specialAnims[1] = L"B_Rage";
    CMonster* monster = Create(row);
    ASSERT_NE(monster, nullptr);
    AnimationTriggerDetectorComponent* before = monster->GetTriggerDetector();
    ASSERT_NE(before, nullptr);
    // The form index changes at once, but parts 17 only waits in pendingParts until the change
    // motion has ended.
    monster->ApplyMonsterForm(1);
    EXPECT_EQ(monster->GetFormIndex(), 2);
    // The body waits for the change.
    EXPECT_STREQ(monster->GetMeshModelPath(), "Monster/Wolf1");
    monster->ChangeMotion(kChangeMotion, 1, 1);
    ASSERT_EQ(monster->GetCurMotion(), kChangeMotion);
    EXPECT_TRUE(monster->IsInFormChangeMotion());
    EXPECT_FALSE(monster->IsCanAttack());
    // Reaching the end of motion 46 puts the waiting body on, clears pendingParts and returns the
    // monster to the stand.
    PlayOut(*monster, kChangeMotion);
    EXPECT_STREQ(monster->GetMeshModelPath(), "Monster/WolfRage2");
    EXPECT_EQ(monster->GetFormState().pendingParts, 0u);
    EXPECT_EQ(monster->GetCurMotion(), CMoverEx::MOTION_STAND);
    EXPECT_EQ(monster->GetEquip()->GetBaseEquipItem(3)->GetID(), 17u);
    // The new body's effects and action data replace the old ones.
    auto* particles = static_cast<VCharacterParticleComponent*>(
        monster->GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)));
    ASSERT_NE(particles, nullptr);
    EXPECT_STREQ(particles->GetEffectPath(), "FXs\\WolfRage.XML");
    // The replacement component has been started, and exactly once.
    EXPECT_EQ(particles->GetStartCount(), 1);
    auto* triggers = static_cast<AnimationTriggerDetectorComponent*>(
        monster->GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)));
    ASSERT_NE(triggers, nullptr);
    EXPECT_STREQ(triggers->GetActionDataPath(), "Character\\ActionData\\WolfRage");
    EXPECT_NE(triggers, before);
    EXPECT_EQ(monster->GetTriggerDetector(), triggers) << "the frame's timeline reads the new action data";
}

TEST_F(MonsterParts, AnotherMotionsEndLeavesTheWaitingBody) {
    TB_MONSTER row = Row(300);
    row.phaseForms[1] = 2;
    row.formPartsIds[1] = 17;
    row.form2SpecialIndex = 2, row.specialAnims[1] = L"B_Rage";
    CMonster* monster = Create(row);
    ASSERT_NE(monster, nullptr);
    monster->ApplyMonsterForm(1);
    // Motion 48 lasts as long as the change motion and ends the same way, but it is not the form's
    // change motion, so parts 17 goes on waiting.
    monster->ChangeMotion(48, 1, 1);
    PlayOut(*monster, 48);
    EXPECT_STREQ(monster->GetMeshModelPath(), "Monster/Wolf1");
    EXPECT_EQ(monster->GetFormState().pendingParts, 17u);
    // Parts without their row keep the components.
    monster->ChangeMonsterParts(99);
    EXPECT_STREQ(static_cast<VCharacterParticleComponent*>(
                     monster->GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)))
                     ->GetEffectPath(),
                 "FXs\\MOB_Wolf.XML");
}

// after is the motion the monster is in once PlayOut returns, whether the motion ended or the step
// limit was reached.
struct SequenceEndCase {
    const char* name;
    int motion;
    int after;
};

class MonsterSequenceEnd : public MonsterParts, public ::testing::WithParamInterface<SequenceEndCase> {};

TEST_P(MonsterSequenceEnd, ALoginPosePlaysOnAndOtherMotionsEnd) {
    const SequenceEndCase& c = GetParam();
    CMonster* monster = Create(Row(300));
    ASSERT_NE(monster, nullptr);
    monster->ChangeMotion(c.motion, 1, 1);
    // Asserted before playing, because a refused change would leave the monster standing and let
    // the Howl case pass without its motion.
    ASSERT_EQ(monster->GetCurMotion(), c.motion);
    PlayOut(*monster, c.motion);
    EXPECT_EQ(monster->GetCurMotion(), c.after);
}

// The login pose is still 47 after the full 200 steps, while the howl ends and falls back to the
// stand, motion 1.
INSTANTIATE_TEST_SUITE_P(Motions, MonsterSequenceEnd,
                         ::testing::Values(SequenceEndCase{"LoginPose", 47, 47}, SequenceEndCase{"Howl", 48, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterParts, DamageNumbersStandAtTheRowsHeight) {
    TB_MONSTER row = Row(300);
    // The expected z is the monster's 5 plus the unscaled height 150, which gives 155; a scaled
    // height would give 305.
    row.scale = 2.0f;  // the body is twice as tall as its row's height
    CMonster* monster = Create(row);
    ASSERT_NE(monster, nullptr);
    monster->SetPosition(hkvVec3(10, 20, 5));
    // The visualizer is global, so it is emptied before the call to make the count of one
    // meaningful, and again afterwards for later tests.
    g_DamageVisualizer.ClearNumberCalls();
    monster->ShowDamageNumber(40, 1, false, 0);
    ASSERT_EQ(g_DamageVisualizer.GetNumberCalls().size(), 1u);
    EXPECT_FLOAT_EQ(g_DamageVisualizer.GetNumberCalls()[0].position.z, 155.0f);
    g_DamageVisualizer.ClearNumberCalls();
}


TEST_F(MonsterParts, AnNpcsBodyIsItsMeshAndItsPartsPickAsIt) {
    TB_NPC npc{};
    // The three parts ids go to equip slots 3, 4 and 5. Part 14 has no row, so slot 5 has to stay
    // empty without stopping the NPC from being created.
    npc.key = 400, npc.resourceName = L"NPC_Smith", npc.partsId = 9, npc.parts2Id = 13, npc.parts3Id = 14;
    npc.radius = 30, npc.height = 180, npc.showDefault = 1;
    LoadRows<TB_NPC>("tb_NPC", {npc});
    TB_NPC_PARTS body{}, apron{};
    body.key = 9, body.modelName = L"NPC/Smith.model", body.animationName = L"NPC/Smith";
    apron.key = 13, apron.modelName = L"NPC/Apron.model", apron.animationName = L"NPC/Apron";
    LoadRows<TB_NPC_PARTS>("tb_NPC_Parts", {body, apron});  // part 14 has no row
    AddMyPlayer(1);
    CNpc* smith = m_registry->CreateNpc(hkvVec3(0, 100, 0), 5, 400, nullptr);
    ASSERT_NE(smith, nullptr);
    EXPECT_STREQ(smith->GetMeshModelPath(), "NPC/Smith.model");
    EXPECT_STREQ(smith->GetMeshAnimPath(), "NPC/Smith");
    const CItem* bodyItem = smith->GetEquip()->GetBaseEquipItem(3);
    EXPECT_EQ(bodyItem->GetID(), 9u);
    EXPECT_EQ(bodyItem->GetType(), 8);
    // The body is the NPC's own mesh, so its item holds no entity; the apron in slot 4 gets one of
    // its own as a child.
    EXPECT_FALSE(bodyItem->HasEntity());
    CItem* apronItem = smith->GetEquip()->GetBaseEquipItem(4);
    EXPECT_EQ(apronItem->GetID(), 13u);
    EXPECT_EQ(apronItem->GetType(), 6);
    EXPECT_STREQ(apronItem->GetModelPath(), "NPC/Apron.model");
    EXPECT_STREQ(apronItem->GetAnimPath(), "NPC/Apron");
    VisBaseEntity_cl* apronEntity = apronItem->GetEntity();
    ASSERT_NE(apronEntity, nullptr);
    EXPECT_EQ(apronEntity->GetParent(), smith);
    EXPECT_TRUE(InCollection(InterActionManager::KIND_NPC, apronEntity));
    EXPECT_FALSE(smith->GetEquip()->GetBaseEquipItem(5)->IsValid());
    // A ray through the part alone (beside the NPC's body) picks the NPC.
    apronEntity->SetPosition(hkvVec3(200, 100, 0));
    apronEntity->SetCustomTraceBBox(hkvAlignedBBox(hkvVec3(-10, -10, -10), hkvVec3(10, 10, 10)));
    float distance = 0.0f;
    // The pick answers with the NPC that owns the part, not with the part's entity.
    EXPECT_EQ(manager().PickObject(hkvVec3(200, 0, 0), hkvVec3(200, 200, 0), distance), smith);
    // The NPC and its part leave the pick collection together.
    EXPECT_TRUE(m_registry->DestroyNpc(5));
    EXPECT_FALSE(InCollection(InterActionManager::KIND_NPC, apronEntity));
    EXPECT_FALSE(InCollection(InterActionManager::KIND_NPC, smith));
}

}  // namespace
}  // namespace regtest::monster_parts_test

namespace regtest::monster_parts_test {
namespace {

// A stop with a turn-in-place motion from the server: the monster turns to
// its target from the first frame, even by less than the stand's own
// threshold for a turn.
TEST_F(MonsterParts, AServerTurnMotionTurnsTheMonsterToItsTarget) {
    // A separate animation file, because the fixture's Wolf.anim has no turn. Animation 170
    // belongs to motion 7, the turn to the right.
    qmtest::WriteFile((std::filesystem::path(m_tables.path()) / "Animation" / "WolfTurn.anim").string(),
                      "anim 1 1 0 0 N_Stand 2.0\n"
                      "anim 170 7 0 1 B_Turn_R 0.5\n");
    LoadRows<TB_MONSTER_PARTS>("tb_Monster_Parts", {Part(8, L"Monster/Wolf1", L"Animation/WolfTurn")});
    TB_MONSTER row = Row(300);
    row.partsId = 8;
    CMonster* monster = Create(row);
    ASSERT_NE(monster, nullptr);
    CMoverEx* target = Add<CMonster>("CMonster", 56, hkvVec3(100.0f, 0.0f, 0.0f));
    monster->SetTargetID(target->GetID());
    const float towards = CMover::GetYawFromVector(100.0f, 0.0f);
    // Starts 30 degrees short of the direction to the target, which is straight along x at a
    // distance of 100.
    const float start = towards - 30.0f;
    PlayScene scene;
    // The values have to be written in the order the handler reads them: the monster's id, four
    // floats ending in the yaw, the animation id 170, then a byte and a float. The animation id is
    // what puts the monster into MOTION_TURN_R.
    XPacket m(5, 12);
    m.Write<std::uint32_t>(monster->GetID());
    for (float v : {0.0f, 0.0f, 0.0f, start}) m.Write<float>(v);
    m.Write<std::uint32_t>(170);
    m.Write<std::uint8_t>(0);
    m.Write<float>(0.0f);
    DeliverToPlayScene(scene, m);
    ASSERT_EQ(monster->GetCurMotion(), CMoverEx::MOTION_TURN_R);
    // Yaw and target yaw are made equal after the delivery, so no turn is left over and the
    // movement measured below comes from UpdateTurn alone.
    monster->SetYaw(start);
    monster->SetTargetYaw(start);
    monster->UpdateTurn(0.01f);
    // One step of 0.01 s has to turn the monster by more than one degree, yet not past the
    // target's direction beyond the 0.01 allowed for rounding.
    EXPECT_GT(monster->GetYaw(), start + 1.0f);
    EXPECT_LE(monster->GetYaw(), towards + 0.01f);
}

}  // namespace
}  // namespace regtest::monster_parts_test
