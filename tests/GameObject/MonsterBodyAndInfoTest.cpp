// What monster creation gives the body of a monster (weight rank, first
// motion, the mesh collision shape, the blocking body) and what a monster
// record applies beyond the basics: motion and state, target bars, map icons,
// the helper's party entry and allied summons; the interaction manager's
// bag-room question.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Combat/InterActionManager.h"
#include "Combat/InteractionRoomSources.h"
#include "Engine/VisFile.h"
#include "Engine/VisGame.h"
#include "Engine/VisMeshBuffer.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Monster/MonsterPresentation.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Manager/COptionManager.h"
#include "Network/Records/NpcRecords.h"
#include "Physics/vHavokCharacterController.h"
#include "Physics/vHavokRigidBody.h"
#include "RegistryFixture.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "GameObject/Player/CPlayer.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"

namespace regtest::monster_body_and_info_test {
namespace {

// Answers the world queries from two settable ids and journals just two calls,
// AddHelperPartyMember and SendAutoWordMessage. The other void calls leave no trace, so the exact
// journal comparisons below do not see them; logging one more call here would change what those
// comparisons must list.
class WorldJournal : public IRegistryMonsterWorld {
public:
    explicit WorldJournal(Journal& journal) : m_journal(journal) {}
    int GetOtherPartyMemberCount() override { return 0; }
    int GetCurrentMazeKind() override { return 0; }
    bool IsQuestTargetMonster(std::uint32_t) override { return false; }
    void OnBossCreated(std::uint32_t, float, float, float) override {}
    void AddRimLight(std::uint32_t, float, float, std::uint32_t) override {}
    void PlaySpawnBoxEffect(int, float, float, float) override {}
    // On a miss the text and level stay as the caller passed them. Level 30 differs from the 12
    // that Info() puts into a record, so a test can tell which of the two reached the monster.
    bool FindHelper(std::uint32_t objectId, std::wstring& text, int& level) override {
        if (objectId != helperId) return false;
        text = L"Ann";
        level = 30;
        return true;
    }
    void AddHelperPartyMember(std::uint32_t objectId) override { Add("AddHelperPartyMember", objectId); }
    bool IsAllyOfLocalPlayer(std::uint32_t objectId) override { return objectId == allyId; }
    void SendAutoWordMessage(int event) override { Add("SendAutoWordMessage", static_cast<std::uint32_t>(event)); }
    std::uint32_t helperId = 0;
    // Names the owner, not the summon: the summon test sets it to 41 and expects the mark on
    // monster 51, which 41 owns.
    std::uint32_t allyId = 0;

private:
    // The inner parentheses make a std::string first; without them two character pointers would be
    // added, which does not compile. An entry reads as name, one space, decimal value, for example
    // "SendAutoWordMessage 6".
    void Add(const char* what, std::uint32_t value) { m_journal.push_back(what + (" " + std::to_string(value))); }
    Journal& m_journal;
};

// Journals mover icons only. Clearing a category or adding an icon for a plain object passes
// unseen.
class IconJournal : public IRegistryMapIcons {
public:
    explicit IconJournal(Journal& journal) : m_journal(journal) {}
    void ClearMapIconCategory(int) override {}
    void AddObjectMapIcon(VEventObject*) override {}
    void AddMoverMapIcon(std::uint32_t id) override { m_journal.push_back("AddMoverMapIcon " + std::to_string(id)); }

private:
    Journal& m_journal;
};

// Journals only the creation of a target bar. It writes to the same journal as the other two
// doubles, so a comparison also checks the order of calls between them.
class PresentationJournal : public IMonsterPresentation {
public:
    explicit PresentationJournal(Journal& journal) : m_journal(journal) {}
    void CreateMonsterTarget(std::uint32_t id) override { m_journal.push_back("CreateMonsterTarget " + std::to_string(id)); }
    void RemoveMonsterTarget(std::uint32_t) override {}
    void ShowMonsterRemainTime(std::uint32_t, float) override {}
    void ShowPortalDisplay(std::uint32_t, int, float) override {}
    void OnTargetRemoved(std::uint32_t) override {}
    void RemovePanelEntries(std::uint32_t) override {}
    void RaiseMonsterDeath(std::uint32_t) override {}
    void PrintText(float, float, const char*) override {}

private:
    Journal& m_journal;
};

class MonsterBody : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        // Tests write their meshes and animation catalogues under m_tables; with that directory
        // registered, the engine finds them by bare names such as "Rock.vmesh".
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_tables.path().c_str()));
        TB_MONSTER_PARTS parts{};
        parts.key = 7;
        parts.modelName = L"MOB_Wolf";
        LoadRows<TB_MONSTER_PARTS>("tb_Monster_Parts", {parts});
        // These globals outlive the fixture, while the doubles are its members and die with it.
        // The old pointers are kept so that TearDown can put them back before the doubles are
        // gone.
        m_savedWorld = GetObjectMngNeighbours().monsterWorld;
        m_savedIcons = GetObjectMngNeighbours().mapIcons;
        GetObjectMngNeighbours().monsterWorld = &m_world;
        GetObjectMngNeighbours().mapIcons = &m_icons;
        m_savedPresentation = g_pMonsterPresentation;
        g_pMonsterPresentation = &m_presentation;
    }
    void TearDown() override {
        g_pMonsterPresentation = m_savedPresentation;
        GetObjectMngNeighbours().monsterWorld = m_savedWorld;
        GetObjectMngNeighbours().mapIcons = m_savedIcons;
        VisFile_cl::RemoveDataDirectory(m_tables.path().c_str());
        RegistryTest::TearDown();
    }
    // A row that works without further setup: parts 7 is the entry SetUp loads. Radius 30 and
    // height 180 are the capsule values that show through whenever no mesh replaces them, so the
    // collision tests depend on these two numbers.
    static TB_MONSTER Row(std::uint32_t key, std::uint8_t kind, const wchar_t* collisionMesh = L"") {
        TB_MONSTER row{};
        row.key = key;
        row.resourceName = L"MOB_Wolf";
        row.partsId = 7;
        row.collisionMesh = collisionMesh;
        row.kind = kind;
        row.scale = 1.0f;
        row.physicsRadius = 30;
        row.physicsHeight = 180;
        return row;
    }
    // A mesh file in the data directory with the box (null: no box known).
    void WriteMesh(const std::string& file, const hkvAlignedBBox* box) {
        // The text only makes the file exist; the box is set by hand on the loaded mesh object. A
        // test sees that box only if a later load of the same file name yields this same object.
        qmtest::WriteFile(m_tables / file, "mesh");
        VDynamicMesh* mesh = VisGame_cl::LoadDynamicMesh(file.c_str(), true, true);
        // A fatal assertion leaves this helper only, not the calling test, which runs on and fails
        // at its own checks.
        ASSERT_NE(mesh, nullptr);
        if (box) mesh->SetBoundingBox(*box);
    }
    // Owner 0xFFFFFFFF is the record's way to say that there is no owner; the summon tests
    // overwrite it. A fresh record carries no buffs and no state unless the test adds them.
    static STMonsterInfo Info(std::uint32_t id, std::uint32_t tableId) {
        STMonsterInfo info;
        info.objectId = id;
        info.tableId = tableId;
        info.level = 12;
        info.ownerId = 0xFFFFFFFFu;
        info.monsterHp = 800;
        info.monsterMaxHp = 1000;
        return info;
    }

    // The journal is a member of the base class and so is constructed before these doubles take a
    // reference to it.
    WorldJournal m_world{m_journal};
    IconJournal m_icons{m_journal};
    PresentationJournal m_presentation{m_journal};
    IRegistryMonsterWorld* m_savedWorld = nullptr;
    IRegistryMapIcons* m_savedIcons = nullptr;
    IMonsterPresentation* m_savedPresentation = nullptr;
};

TEST_F(MonsterBody, CreationKeepsTheRowsRanksAndStartsTheFirstMotion) {
    TB_MONSTER row = Row(300, 0);
    row.weightRank = 3;  // weight rank
    row.damageMotionFlag = 1;  // damage-motion flag
    LoadRows<TB_MONSTER>("tb_Monster", {row});
    CMonster* monster = m_registry->CreateMonster(hkvVec3(), 55, 300, nullptr, nullptr);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->GetPluginWeightRank(), 3);
    // The rank is read through two getters, and both must give the value of the row.
    EXPECT_EQ(monster->GetWeightRank(), 3);
    EXPECT_EQ(monster->GetDmgMotionFlag(), 1);
    // The model has no sequences: motion 1 is asked for and found missing.
    EXPECT_TRUE(monster->IsNoSpawn());
}

TEST_F(MonsterBody, TheAttachedInfoFlagIsTheRowsFlagByte) {
    TB_MONSTER row = Row(300, 0);
    row.flags = 0x10;  // no damage flash
    LoadRows<TB_MONSTER>("tb_Monster", {row});
    CMonster* monster = m_registry->CreateMonster(hkvVec3(), 55, 300, nullptr, nullptr);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->GetAttachedInfoFlag(), 0x10);
    // Without a row, and for any other mover: none.
    EXPECT_EQ(Make<CMonster>("CMonster", 61)->GetAttachedInfoFlag(), 0);
    EXPECT_EQ(Make<CPlayer>("CPlayer", 62)->GetAttachedInfoFlag(), 0);
}

TEST_F(MonsterBody, TheFirstMotionIsZeroWhenTheModelHasIt) {
    // The second number of an anim line is the motion, so this catalogue offers 0 and 1. With both
    // present, the check for motion 0 shows that 0 is preferred and 1 is only the fallback.
    qmtest::WriteFile(m_tables / "Spawning.anim", "anim 0 0 0 0 Idle 1\nanim 1000 1 0 0 Stand 1\n");
    TB_MONSTER_PARTS parts{};
    parts.key = 9;
    parts.modelName = L"MOB_Wolf";
    parts.animationName = L"Spawning.anim";
    LoadRows<TB_MONSTER_PARTS>("tb_Monster_Parts", {parts});
    TB_MONSTER row = Row(300, 0);
    row.partsId = 9;
    LoadRows<TB_MONSTER>("tb_Monster", {row});

    CMonster* monster = m_registry->CreateMonster(hkvVec3(), 55, 300, nullptr, nullptr);
    ASSERT_NE(monster, nullptr);
    EXPECT_FALSE(monster->IsNoSpawn());
    EXPECT_EQ(monster->GetCurMotion(), 0);
}

TEST_F(MonsterBody, AModelWithAnAnimationConfigurationStartsWithFlagWord16) {
    // Parts 8's catalogue gives its model a configuration, parts 7's has none.
    qmtest::WriteFile(m_tables / "Configured.anim", "config 5\nanim 1000 1 0 0 Stand 1\n");
    TB_MONSTER_PARTS configured{};
    configured.key = 8;
    // Both parts entries name the same model. Only the catalogue differs, so a difference in the
    // configuration can come from nowhere else.
    configured.modelName = L"MOB_Wolf";
    configured.animationName = L"Configured.anim";
    TB_MONSTER_PARTS plain{};
    plain.key = 7;
    plain.modelName = L"MOB_Wolf";
    LoadRows<TB_MONSTER_PARTS>("tb_Monster_Parts", {plain, configured});
    TB_MONSTER row = Row(301, 0);
    row.partsId = 8;
    LoadRows<TB_MONSTER>("tb_Monster", {Row(300, 0), row});

    CMonster* with = m_registry->CreateMonster(hkvVec3(), 55, 301, nullptr, nullptr);
    ASSERT_NE(with, nullptr);
    // Checked before the flags, because a model without a configuration reports flag word 0, as
    // the second monster shows.
    ASSERT_TRUE(with->GetAnimEntity().HasAnimConfig());
    EXPECT_EQ(with->GetAnimEntity().GetAnimConfigFlags(), 16u);
    CMonster* without = m_registry->CreateMonster(hkvVec3(), 56, 300, nullptr, nullptr);
    ASSERT_NE(without, nullptr);
    EXPECT_FALSE(without->GetAnimEntity().HasAnimConfig());
    EXPECT_EQ(without->GetAnimEntity().GetAnimConfigFlags(), 0u);
}

TEST_F(MonsterBody, ACollisionMeshBecomesTheControllersShape) {
    const hkvAlignedBBox box(hkvVec3(-30, -40, 0), hkvVec3(30, 40, 100));
    WriteMesh("Rock.vmesh", &box);
    // Same mesh as row 300, other radius rule: the half extents are 30 and 40, so the flag gives
    // max(30, 40) = 40 where the default gives the diagonal, 50.
    TB_MONSTER wide = Row(303, 0, L"Rock");
    wide.largerExtentRadius = 1;  // the radius is the larger half extent
    LoadRows<TB_MONSTER>("tb_Monster",
                         {Row(300, 0, L"Rock"), Row(301, 0, L"Missing"), Row(302, 0, L"0"), wide});

    // The creation posts message 16; the shape comes from the mesh raised by 10.
    CMonster* rock = m_registry->CreateMonster(hkvVec3(), 55, 300, nullptr, nullptr);
    ASSERT_NE(rock, nullptr);
    vHavokCharacterController* controller = rock->GetPhysicsControl();
    ASSERT_NE(controller, nullptr);
    // Exactly one change: creation must not build the shape twice.
    EXPECT_EQ(controller->GetShapeChangeCount(), 1);
    // An empty file name tells that the shape came from the loaded mesh and not from the fallback
    // by name that the missing mesh takes further down.
    EXPECT_TRUE(controller->GetShapeFile().empty());
    // The box runs from 0 to 100 in z; raised by 10 it runs from 10 to 110. The height stays 110 -
    // 10 = 100, so the raise shows here but not in GetCollisionHeight().
    EXPECT_FLOAT_EQ(controller->GetShapeBox().m_vMin.z, 10.0f);
    EXPECT_FLOAT_EQ(controller->GetShapeBox().m_vMax.z, 110.0f);
    EXPECT_FLOAT_EQ(rock->GetCollisionRadius(), 50.0f);  // sqrt(30^2 + 40^2)
    EXPECT_FLOAT_EQ(rock->GetCollisionHeight(), 100.0f);
    EXPECT_NE(rock->GetCollisionMesh(), nullptr);
    CMonster* wideRock = m_registry->CreateMonster(hkvVec3(), 58, 303, nullptr, nullptr);
    ASSERT_NE(wideRock, nullptr);
    EXPECT_FLOAT_EQ(wideRock->GetCollisionRadius(), 40.0f);
    EXPECT_FLOAT_EQ(wideRock->GetCollisionHeight(), 100.0f);

    // A mesh file that is missing: the physics kit gets the file name.
    CMonster* missing = m_registry->CreateMonster(hkvVec3(), 56, 301, nullptr, nullptr);
    ASSERT_NE(missing, nullptr);
    // The row holds the bare name "Missing"; the extension is added on the way. Radius 30 is then
    // still the row's own, as there is no box to measure.
    EXPECT_EQ(missing->GetPhysicsControl()->GetShapeFile(), "Missing.vmesh");
    EXPECT_FLOAT_EQ(missing->GetCollisionRadius(), 30.0f);

    // "0" names no mesh: the capsule stays, also when asked directly.
    CMonster* none = m_registry->CreateMonster(hkvVec3(), 57, 302, nullptr, nullptr);
    ASSERT_NE(none, nullptr);
    // Called a second time by hand, after creation. A count of 0 afterwards covers both calls.
    none->SetupCollisionShape();
    EXPECT_EQ(none->GetPhysicsControl()->GetShapeChangeCount(), 0);
    EXPECT_FLOAT_EQ(none->GetCollisionHeight(), 180.0f);
}

// The blocking body comes with the mover's message 17: radius and height
// packed into one word, high 16 bits first.
static void SendBodyMessage(CMoverEx* mover, unsigned radius, unsigned height) {
    // Radius 40 and height 100 give 40 * 65536 + 100 = 2621540. The height must stay below 65536,
    // or its upper bits would run into the radius.
    mover->MessageFunction(CMoverEx::MSG_CYLINDER_BODY, 0, static_cast<std::intptr_t>((radius << 16) | height));
}

TEST_F(MonsterBody, ABlockingBodyIsACylinderOrTheMeshAndTurnsTheControllerOff) {
    const hkvAlignedBBox box(hkvVec3(-5, -5, 0), hkvVec3(5, 5, 20));
    WriteMesh("Gate.vmesh", &box);

    // Made directly and not from a row, so layer, collision state and mesh name are set by hand.
    // They must be in place before the message, since the body is built while it is handled.
    auto* cylinder = Make<CMonster>("CMonster", 60);
    cylinder->SetCollisionLayer(7, 3);
    cylinder->SetCollisionEnable(true);
    // "0" means no mesh here as well, which selects the cylinder.
    cylinder->SetCollisionMeshName("0");
    SendBodyMessage(cylinder, 40, 100);
    const vHavokRigidBody* body = cylinder->GetRigidBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetShape(), vHavokRigidBody::Shape::Cylinder);
    // The cylinder stands 5 above the origin: bottom at 5, top at 5 + 100 = 105.
    EXPECT_FLOAT_EQ(body->GetCylinderTop().z, 105.0f);
    EXPECT_FLOAT_EQ(body->GetCylinderBottom().z, 5.0f);
    EXPECT_FLOAT_EQ(body->GetCylinderRadius(), 40.0f);
    EXPECT_EQ(body->GetInitTemplate().kind, 5);
    EXPECT_EQ(body->GetInitTemplate().quality, 0);
    EXPECT_FLOAT_EQ(body->GetFriction(), 0.0f);
    // Layer and subsystem are the 7 and 3 given to the monster before the message; the body takes
    // them over.
    EXPECT_EQ(body->GetCollisionLayer(), 7);
    EXPECT_EQ(body->GetCollisionSubsystem(), 3);
    EXPECT_FALSE(cylinder->IsCollisionEnable());
    EXPECT_FLOAT_EQ(cylinder->GetCollisionRadius(), 40.0f);
    EXPECT_FLOAT_EQ(cylinder->GetCollisionHeight(), 100.0f);

    auto* gate = Make<CMonster>("CMonster", 61);
    gate->SetCollisionEnable(true);
    gate->SetCollisionMeshName("Gate");
    SendBodyMessage(gate, 10, 20);
    ASSERT_NE(gate->GetRigidBody(), nullptr);
    EXPECT_EQ(gate->GetRigidBody()->GetShape(), vHavokRigidBody::Shape::Mesh);
    // The top of the box is still 20: the blocking body uses the mesh where it is, unlike the
    // controller's shape, which is raised by 10.
    EXPECT_FLOAT_EQ(gate->GetRigidBody()->GetMeshBox().m_vMax.z, 20.0f);
    EXPECT_FALSE(gate->IsCollisionEnable());

    // A mesh that does not load: no body, the controller keeps colliding.
    auto* broken = Make<CMonster>("CMonster", 62);
    broken->SetCollisionEnable(true);
    broken->SetCollisionMeshName("NoSuchGate");
    SendBodyMessage(broken, 10, 20);
    EXPECT_EQ(broken->GetRigidBody(), nullptr);
    EXPECT_TRUE(broken->IsCollisionEnable());
}

TEST_F(MonsterBody, TheRecordSetsStateByteMotionAndBarsAndIconsByKind) {
    LoadRows<TB_MONSTER>("tb_Monster", {Row(300, 0), Row(306, 6), Row(308, 8), Row(310, 10)});
    STMonsterInfo plain = Info(55, 300);
    // 0x00070005 & 0xFFFF = 5, the motion that the repeated record starts below. The 7 in the high
    // half must not leak into it.
    plain.actionState = 0x00070005;  // the low half is the motion
    plain.monsterFlag = 9;
    m_registry->ApplyMonsterInfo(plain);
    CMonster* monster = m_registry->GetMonster(55u);
    ASSERT_NE(monster, nullptr);
    // Despite the member's name, the value comes from monsterFlag (9) and not from actionState.
    EXPECT_EQ(monster->m_byActionState, 9);

    // A repeat starts the record's motion on the model that has it.
    auto set = std::make_shared<VAnimationSet>();
    // Parse returns 0 on success. The set is installed only now, so motion 5 can first be found
    // when the record is applied again.
    ASSERT_EQ(set->Parse("anim 1000 1 0 0 Stand 1\nanim 1001 5 0 0 Walk 1\n"), 0);
    monster->GetAnimEntity().SetAnimationSet(set);
    m_registry->ApplyMonsterInfo(plain);
    EXPECT_EQ(monster->GetCurMotion(), 5);

    m_journal.clear();
    m_registry->ApplyMonsterInfo(Info(56, 306));
    m_registry->ApplyMonsterInfo(Info(57, 308));
    m_registry->ApplyMonsterInfo(Info(58, 310));  // a helper without a record: no bar, no icon
    // The comparison is exact: for kinds 6 and 8 the target bar comes before the icon, and id 58
    // must not appear at all.
    EXPECT_EQ(m_journal, (Journal{"CreateMonsterTarget 56", "AddMoverMapIcon 56", "CreateMonsterTarget 57",
                                  "AddMoverMapIcon 57"}));
    EXPECT_EQ(m_registry->GetMonster(56u)->GetPortalDisplay(), 4);

    m_journal.clear();
    // Must be set before the record arrives, as the helper is looked up while the record is
    // applied. Id 59 then gets a party entry in place of a map icon, and level 30 replaces the
    // record's 12.
    m_world.helperId = 59;
    m_registry->ApplyMonsterInfo(Info(59, 310));
    EXPECT_EQ(m_journal, (Journal{"CreateMonsterTarget 59", "AddHelperPartyMember 59"}));
    EXPECT_EQ(m_registry->GetMonster(59u)->GetLevel(), 30);
}

TEST_F(MonsterBody, ASummonFollowsItsOwnerAndAnAlliedOneIsMarked) {
    LoadRows<TB_MONSTER>("tb_Monster", {Row(300, 0), Row(301, 0)});
    CMyPlayer* me = AddMyPlayer(1);
    // The options are a singleton shared by the whole process, so the old value is kept and put
    // back on the test's last line.
    COptionManager& options = COptionManager::GetInstance();
    const bool savedShow = options.m_Graphic.showOtherPlayerEffect;
    options.m_Graphic.showOtherPlayerEffect = false;

    // Both owners are created first, because a summon's record reads target and flags from an
    // owner that already exists.
    m_registry->ApplyMonsterInfo(Info(40, 300));  // an owner that is no ally
    m_registry->ApplyMonsterInfo(Info(41, 300));  // an allied owner
    m_registry->GetMonster(40u)->SetTargetId(77);
    m_registry->GetMonster(40u)->AddFlagSet1(0x5);
    m_registry->GetMonster(40u)->AddFlagSet2(0x30);
    m_world.allyId = 41;
    // Names summon 51 before that monster exists, so the buff is already there when its record is
    // applied.
    me->GetBuffSlot(0).buffId = 5;
    me->GetBuffSlot(0).ownerId = 51;  // the local player carries a buff of the allied summon

    STMonsterInfo plain = Info(50, 301);
    plain.ownerId = 40;
    m_registry->ApplyMonsterInfo(plain);
    CMonster* summon = m_registry->GetMonster(50u);
    ASSERT_NE(summon, nullptr);
    // 77 is the target of owner 40; the summon's record names no target itself.
    EXPECT_EQ(summon->GetTargetId(), 77u);
    EXPECT_EQ(summon->m_dwOwnerID, 40u);
    EXPECT_FALSE(summon->IsSummonByAllyPlayer());
    // The owner's flag sets are added to the summon's own.
    EXPECT_EQ(summon->GetFlagSet1(), 0x5);
    EXPECT_EQ(summon->GetFlagSet2(), 0x30);
    // A bit of the summon's own. After the repeated record the result is 0x30 | 0x2 = 0x32: flags
    // are merged, and an overwrite would have lost the 0x2.
    summon->AddFlagSet2(0x2);
    m_registry->ApplyMonsterInfo(plain);
    EXPECT_EQ(summon->GetFlagSet2(), 0x32);

    m_journal.clear();
    STMonsterInfo allied = Info(51, 301);
    allied.ownerId = 41;
    m_registry->ApplyMonsterInfo(allied);
    CMonster* ally = m_registry->GetMonster(51u);
    ASSERT_NE(ally, nullptr);
    EXPECT_TRUE(ally->IsSummonByAllyPlayer());
    // Kind 0 gets no target bar even when allied; the mark brings the message and then the icon.
    EXPECT_EQ(m_journal, (Journal{"SendAutoWordMessage 6", "AddMoverMapIcon 51"}));
    auto* particles = static_cast<VCharacterParticleComponent*>(
        ally->GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)));
    ASSERT_NE(particles, nullptr);
    // Expected while showOtherPlayerEffect is off, which is why the test switches it off first.
    EXPECT_EQ(particles->GetVisibleLevel(), 1);

    // A record without the owner clears the mark again.
    m_registry->ApplyMonsterInfo(Info(51, 301));
    EXPECT_FALSE(ally->IsSummonByAllyPlayer());
    options.m_Graphic.showOtherPlayerEffect = savedShow;
}

TEST_F(MonsterBody, BuffsAreGrantedThenTimedAndUnknownOnesSkipped) {
    LoadRows<TB_MONSTER>("tb_Monster", {Row(300, 0)});
    TB_BUFF buff{};
    buff.key = 7;
    // Far from the record's 4.0, so the check on the remaining time shows that the record's value
    // wins over the row's.
    buff.effectValueMs = 10000;
    LoadRows<TB_BUFF>("tb_Buff", {buff});
    STMonsterInfo info = Info(55, 300);
    // The id 0x10007 is found again as buff 7, so the 0x10000 bit is no part of the row key. The 9
    // is the buff's owner and the 2 its stack count.
    info.buffs.push_back({0x10007, 4.0f, 0, 9, 2});
    info.buffs.push_back({8, 3.0f, 0, 9, 1});  // no row: skipped
    m_registry->ApplyMonsterInfo(info);
    CMonster* monster = m_registry->GetMonster(55u);
    ASSERT_NE(monster, nullptr);
    const int slot = monster->FindBuffStatus(7, 9);
    // FindBuffStatus gives -1 when nothing matches, so the index is checked before it is used on
    // the slots.
    ASSERT_GE(slot, 0);
    EXPECT_FLOAT_EQ(monster->GetBuffSlot(slot).remaining, 4.0f);
    EXPECT_EQ(monster->GetBuffSlot(slot).stackCount, 2);
    EXPECT_EQ(monster->FindBuffStatus(8, 9), -1);
    // A repeat times the same slot.
    info.buffs[0].remainingTime = 1.5f;
    m_registry->ApplyMonsterInfo(info);
    // The same slot with 1.5 in place of 4.0: a repeat neither takes a second slot nor keeps the
    // longer time.
    EXPECT_EQ(monster->FindBuffStatus(7, 9), slot);
    EXPECT_FLOAT_EQ(monster->GetBuffSlot(slot).remaining, 1.5f);
    LoadRows<TB_BUFF>("tb_Buff", {});
}

// --- Bag room for an interaction ---------------------------------------------------------

class RoomSources : public IInteractionRoomSources {
public:
    // Replaces the caller's list with a copy, so nothing the manager does to it changes the
    // entries here.
    void GetHeldEpisodeObjectives(std::vector<HeldEpisodeObjective>& out) override { out = entries; }
    int FindEmptySlot(int bag, int n) override {
        asked.push_back(std::to_string(bag) + ":" + std::to_string(n));
        // Returns the index of the n-th empty slot, or -1 if there are fewer. With one empty slot,
        // n = 1 gives 0 and n = 2 gives -1.
        return n <= emptySlots ? n - 1 : -1;
    }
    std::vector<HeldEpisodeObjective> entries;
    int emptySlots = 0;
    std::vector<std::string> asked;
};

class InventoryRoom : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        std::vector<TB_ITEM_SCRIPT> rows;
        // 101 and 102 serve as rewards and 201 as the consumed item. 999 is left out on purpose:
        // the case that uses it needs an item without a row.
        for (std::uint32_t key : {101u, 102u, 201u}) {
            TB_ITEM_SCRIPT row{};
            row.key = key;
            rows.push_back(row);
        }
        LoadRows<TB_ITEM_SCRIPT>("tb_item_script", rows);
        g_pInteractionRoomSources = &m_sources;
    }
    void TearDown() override {
        g_pInteractionRoomSources = nullptr;
        LoadRows<TB_ITEM_SCRIPT>("tb_item_script", {});
        RegistryTest::TearDown();
    }
    // The defaults (state 1, type 2, sub-type 4) describe an entry that counts. The last cases
    // change one of them at a time and expect it to be ignored. Item id 0 leaves a place empty.
    static HeldEpisodeObjective Entry(std::uint32_t target, std::uint32_t r1, std::uint32_t r2, std::uint32_t c1,
                                      int state = 1, std::uint8_t type = 2, std::uint8_t subType = 4) {
        HeldEpisodeObjective e;
        e.state = state, e.type = type, e.subType = subType, e.targetId = target;
        e.rewardItems[0] = r1, e.rewardItems[1] = r2, e.consumedItems[0] = c1;
        return e;
    }
    RoomSources m_sources;
};

TEST_F(InventoryRoom, RewardsBeyondConsumedItemsNeedThatManyEmptySlots) {
    InterActionManager& manager = InterActionManager::GetInstance();
    struct Case {
        const char* what;
        HeldEpisodeObjective entry;
        int emptySlots;
        bool room;
        std::vector<std::string> asked;
    };
    // Slots needed are the rewards that have a row minus the consumed items: 101 and 102 against
    // 201 give 2 - 1 = 1, asked as "2:1" for bag 2. At zero no slot is asked for, so an empty list
    // also proves that the bag was not searched.
    const std::vector<Case> cases = {
        {"two rewards, one slot", Entry(20, 101, 102, 0), 1, false, {"2:2"}},
        {"two rewards, two slots", Entry(20, 101, 102, 0), 2, true, {"2:2"}},
        {"a reward without a row counts nothing", Entry(20, 101, 999, 0), 1, true, {"2:1"}},
        {"one consumed item makes room", Entry(20, 101, 102, 201), 1, true, {"2:1"}},
        {"rewards equal to consumed: nothing asked", Entry(20, 101, 0, 201), 0, true, {}},
        {"another object", Entry(21, 101, 102, 0), 0, true, {}},
        {"a finished entry", Entry(20, 101, 102, 0, 7), 0, true, {}},
        {"another objective type", Entry(20, 101, 102, 0, 1, 3), 0, true, {}},
        {"another sub-type", Entry(20, 101, 102, 0, 1, 2, 5), 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_sources.entries = {c.entry};
        m_sources.emptySlots = c.emptySlots;
        // The log grows with each question, so it is emptied for each case.
        m_sources.asked.clear();
        EXPECT_EQ(manager.HasInventoryRoomFor(20), c.room);
        EXPECT_EQ(m_sources.asked, c.asked);
    }
    // Without the sources nothing is held: there is room.
    g_pInteractionRoomSources = nullptr;
    EXPECT_TRUE(manager.HasInventoryRoomFor(20));
}

}  // namespace
}  // namespace regtest::monster_body_and_info_test
