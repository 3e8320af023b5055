// The local player's cancel priorities (which key may cut into a running
// skill, evades and jumps during a skill), the fall after walking off a
// ledge, the pitch in the movement reports, the stashed equipment put on
// again after a scene change, and the NPCs' view of the map type.
#include <gtest/gtest.h>

#include "Combat/CMySkillList.h"
#include "Engine/VisGame.h"
#include "EvadeSkillRows.h"
#include "GameObject/Npc/NpcNeighbours.h"
#include "Manager/COptionManager.h"
#include "MyPlayerFixture.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Physics/vHavokCharacterController.h"
#include "Scene/GameWorldManager.h"
#include "Scene/WorldFlags.h"
#include "System/CKeyboardBuffer.h"
#include "Table/Rows/TB_DEF_ATTACK.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SUBMODEL.h"
#include "Table/Rows/TB_SKILL.h"

namespace regtest {
namespace {

// A tb_Skill row with its cancel priority.
TB_SKILL PrioritySkill(std::uint32_t id, std::uint8_t priority, std::uint32_t middleMs = 0) {
    TB_SKILL row{};
    row.key = id;
    row.cancelPriority = priority;  // cancel priority
    row.phaseAnims[0] = L"Attack";
    row.fixedMiddleTimeMs = middleMs;  // the skill's length beside its animations
    return row;
}

// A class-1 player in a maze in battle pose with a weapon and the default
// attack at level 1, whose DefaultAttack row (key 11) walks 1001, 1002.
class CancelPriority : public MyPlayerTest {
protected:
    void SetUp() override {
        MyPlayerTest::SetUp();
        g_bInMaze = true;
        m_world.mapType = 0;
        me->SetClass(1);
        me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
        me->GetEquip()->SetEquipItem(0, &m_weapon);
        me->ChangeBattlePose(true, false);
        CMySkillList& list = CMySkillList::GetInstance();
        list.CreateSkillSets();
        list.SetCurrentSkillSet(0);
        list.GetSkillSet(0)->typeLevel[CMyPlayer::eAttack_Default] = 1;
        TB_DEF_ATTACK attack{};
        attack.key = 11;
        attack.normalSteps[0] = 1001;
        attack.normalSteps[1] = 1002;
        LoadRows<TB_DEF_ATTACK>("tb_Def_Attack", {attack});
    }
    void TearDown() override {
        me->GetEquip()->SetEquipItem(0, nullptr);
        CMySkillList::GetInstance().Clear();
        g_bInMaze = false;
        MyPlayerTest::TearDown();
    }
    // The player runs the skill (status 1 and its row current).
    void Running(std::uint32_t skill) {
        me->SetStatus(CMoverEx::ST_ACTION);
        me->SetCurSkillRow(static_cast<int>(skill));
    }
    CItem m_weapon{5};
};

TEST_F(CancelPriority, AKeyCutsInOnlyWhenItsSkillRanksAtLeastAsHigh) {
    struct Case {
        std::uint8_t running, next;
        bool cuts;
    };
    for (const Case c : {Case{2, 1, false}, Case{2, 2, true}, Case{1, 3, true}, Case{0, 0, true}}) {
        LoadRows<TB_SKILL>("tb_Skill", {PrioritySkill(900, c.running), PrioritySkill(1001, c.next)});
        Running(900);
        EXPECT_EQ(me->CanCancelIntoKey(Key(CKeyOption::DefaultAttack)), c.cuts)
            << int(c.running) << " " << int(c.next);
    }
    // Nothing runs, or the running skill has no row: nothing to cut into.
    me->SetCurSkillRow(0);
    EXPECT_FALSE(me->CanCancelIntoKey(Key(CKeyOption::DefaultAttack)));
    me->SetCurSkillRow(4242);
    EXPECT_FALSE(me->CanCancelIntoKey(Key(CKeyOption::DefaultAttack)));
    // A key without a skill cuts into nothing.
    Running(900);
    EXPECT_FALSE(me->CanCancelIntoKey(Key(CKeyOption::Jump)));
}

TEST_F(CancelPriority, TheComboStepOfTheSameKeyDecidesWhichSkillIsCompared) {
    // Step 0 ranks low, step 1 high: after a real attack of step 0 the next
    // DefaultAttack would start step 1.
    LoadRows<TB_SKILL>("tb_Skill", {PrioritySkill(1001, 1, 500), PrioritySkill(1002, 3)});
    Frame();
    ASSERT_EQ(Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press), 1);
    ASSERT_EQ(me->GetCurSkillRow(), 1001);
    ASSERT_EQ(me->GetComboStep(), 1);
    EXPECT_TRUE(me->CanCancelIntoKey(Key(CKeyOption::DefaultAttack)));
    // SpecialAttack has no level here: no skill, nothing to compare.
    EXPECT_FALSE(me->CanCancelIntoKey(Key(CKeyOption::SpecialAttack)));
}

TEST_F(CancelPriority, ABusyPlayerKeepsAPendingKeyOnlyWhenItMayCutIn) {
    struct Case {
        std::uint8_t running;
        bool kept;
    };
    for (const Case c : {Case{3, false}, Case{1, true}}) {
        LoadRows<TB_SKILL>("tb_Skill", {PrioritySkill(900, c.running), PrioritySkill(1001, 2)});
        Running(900);
        m_pKeys->SetPendingSkillInput(Key(CKeyOption::DefaultAttack), 1);
        me->CheckPreAttackKey();
        EXPECT_EQ(m_pKeys->GetPendingSkillInput().key, c.kept ? Key(CKeyOption::DefaultAttack) : 0)
            << int(c.running);
        m_pKeys->ClearPendingSkillInput();
    }
}

TEST_F(CancelPriority, AnEvadeIsRefusedDuringASkillThatRanksAboveIt) {
    GiveEvadeSkills(*me);
    struct Case {
        std::uint8_t running;
        bool allowed;
    };
    for (const Case c : {Case{3, false}, Case{0, true}}) {
        TB_SKILL evade = EvadeSkillRow(EvadeSkillIds::kEvade);
        evade.cancelPriority = 0;
        LoadRows<TB_SKILL>("tb_Skill", {evade, PrioritySkill(900, c.running)});
        Running(900);
        EXPECT_EQ(me->CanUseEvade(), c.allowed) << int(c.running);
    }
    // Without a running skill the priority is not asked.
    me->ClearStatus(CMoverEx::ST_ACTION);
    EXPECT_TRUE(me->CanUseEvade());
    RemoveEvadeSkills();
}

TEST_F(CancelPriority, AJumpIsRefusedDuringASkillOfPriorityTwoOrMore) {
    struct Case {
        std::uint8_t running;
        bool jumps;
    };
    for (const Case c : {Case{1, true}, Case{2, false}, Case{5, false}}) {
        LoadRows<TB_SKILL>("tb_Skill", {PrioritySkill(900, c.running)});
        Running(900);
        EXPECT_EQ(me->IsCanJump(), c.jumps) << int(c.running);
    }
}

// The combo deadline with the attack rows: a press at the deadline goes on
// to the next step, a press a tick later starts at step 0 again.
TEST_F(CancelPriority, APressAtTheComboDeadlineContinuesTheComboAndATickLaterStartsAnew) {
    LoadRows<TB_SKILL>("tb_Skill", {PrioritySkill(1001, 0, 500), PrioritySkill(1002, 0, 500)});
    Frame();
    auto pressAt = [&](float deadline, float now) {
        me->SetComboInputDeadline(deadline);
        m_pTimer->SetTime(now);
        EXPECT_EQ(Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press), 1);
        const int started = me->GetCurSkillRow();
        me->EndSkill();
        return started;
    };
    EXPECT_EQ(pressAt(0.0f, 1.0f), 1001);
    EXPECT_EQ(pressAt(2.0f, 2.0f), 1002) << "at the deadline";
    EXPECT_EQ(pressAt(3.0f, 3.001f), 1001) << "a tick past it";
}

// An empty tutorial list in maze kind 1 refuses the real jump; listing the
// jump's type lets it through.
TEST_F(MyPlayerTest, TheTutorialListDecidesWhetherAJumpGoesOut) {
    g_bInMaze = 1;
    g_nCurrentMazeKind = 1;
    m_world.mapType = 1;
    auto jumps = [&] {
        int n = 0;
        for (const auto& [main, sub] : CPacketParser::GetInstance().GetSocket().m_SentRequests) n += main == 5 && sub == 5;
        return n;
    };
    Frame();
    Input(CKeyOption::Jump, CMyPlayer::eKeyState_Press);
    EXPECT_EQ(jumps(), 0);
    me->AddTutorialActionSkill(15);
    RunUntil(1.0f);
    Input(CKeyOption::Jump, CMyPlayer::eKeyState_Press);
    EXPECT_EQ(jumps(), 1);
    g_bInMaze = 0;
}

// Hit-evade states: a counter stance asks only for a counter hit; a player
// hit down is never in one.
TEST_F(MyPlayerTest, CounterStanceAndHitDownDecideTheHitEvadeState) {
    me->SetCurMotion(18);
    EXPECT_TRUE(me->IsHitEvadeState());
    me->SetHitDown(true);
    EXPECT_FALSE(me->IsHitEvadeState());
    me->SetHitDown(false);
    me->SetCounterStance(0.0f, 100.0f, 50.0f, "", 0, 1.0f);
    EXPECT_FALSE(me->IsHitEvadeState());
    me->SetCounterAttackHit(true);
    EXPECT_TRUE(me->IsHitEvadeState());
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    EXPECT_TRUE(me->IsHitEvadeState()) << "any state with a counter hit";
}

// The local player's damage flash uses its own render flag for kind 1 and
// never the plain one.
TEST_F(MyPlayerTest, TheDamageFlashOfTheLocalPlayer) {
    struct Case {
        int kind;
        std::uint32_t flags;
    };
    for (const Case c : {Case{1, CMoverEx::RF_MY_DAMAGE}, Case{0, 0u}, Case{2, 0u}}) {
        me->SetRenderFlags(0);
        me->SetDamageEffect(c.kind);
        EXPECT_EQ(me->GetRenderFlags() & (CMoverEx::RF_DAMAGE | CMoverEx::RF_MY_DAMAGE), c.flags) << c.kind;
    }
}

// Another player keeps the plain damage look only for a hit of kind 1.
TEST_F(MyPlayerTest, TheDamageFlashOfAnotherPlayer) {
    auto* other = static_cast<CPlayer*>(VisGame_cl::CreateEntity("CPlayer", hkvVec3(0, 0, 0)));
    ASSERT_NE(other, nullptr);
    for (const int kind : {0, 1, 2}) {
        other->SetRenderFlags(0);
        other->SetDamageEffect(kind);
        EXPECT_EQ(other->GetRenderFlags() & CMoverEx::RF_DAMAGE, kind == 1 ? CMoverEx::RF_DAMAGE : 0u) << kind;
    }
    VisGame_cl::RemoveEntity(other);
}

// Walking off a ledge: the ground (the world's ground height) lies below
// the player, which moves along x every frame.
class FallRecovery : public MyPlayerTest {
protected:
    void SetUp() override {
        MyPlayerTest::SetUp();
        GameWorldManager::GetInstance().SetGroundHeight(0.0f);
        me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
        Frame();
    }
    void TearDown() override {
        GameWorldManager::GetInstance().SetGroundHeight(std::nullopt);
        MyPlayerTest::TearDown();
    }
    // Frames until the time, the player stepping along x at the height.
    void WalkUntil(float time, float z) {
        while (Time() + 1e-4f < time) {
            const hkvVec3 p = me->GetPosition();
            const hkvVec3 next(p.x + 1.0f, p.y, z);
            me->SetPosition(next);
            if (vHavokCharacterController* controller = me->GetPhysicsControl()) controller->SetPosition(next);
            Frame();
        }
    }
    // Jump requests (5, 5) and the time they were sent at.
    std::vector<float> Jumps() const {
        std::vector<float> times;
        for (const Sent& s : m_sent)
            if (s.main == 5 && s.sub == 5) times.push_back(s.time);
        return times;
    }
};

TEST_F(FallRecovery, AWalkOnTheGroundKeepsTheFallClockAtZero) {
    WalkUntil(2.0f, 0.0f);
    EXPECT_EQ(me->GetFallStartTime(), 0.0f);
    EXPECT_FALSE(me->IsLandingPending());
    EXPECT_TRUE(Jumps().empty());
}

TEST_F(FallRecovery, OffALedgeTheFallStartsAfterSixTenthsOfASecond) {
    WalkUntil(0.5f, 0.0f);
    WalkUntil(0.51f, 500.0f);  // the ground is 500 below now
    const float left = me->GetFallStartTime();
    EXPECT_NEAR(left, 0.51f, 0.01f);
    EXPECT_TRUE(me->IsLandingPending());
    WalkUntil(left + 0.6f, 500.0f);
    EXPECT_TRUE(Jumps().empty()) << "never within 0.6 s of leaving the ground";
    WalkUntil(left + 0.6f + 2.0f / 120.0f, 500.0f);
    const auto jumps = Jumps();
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_GT(jumps[0], left + 0.6f);
    EXPECT_EQ(me->GetFallStartTime(), -1.0f);
    EXPECT_FALSE(me->IsInTheAir());
    // The clock stays off until the player stands again.
    WalkUntil(left + 1.5f, 500.0f);
    EXPECT_EQ(Jumps().size(), 1u);
}

TEST_F(FallRecovery, GroundNearUnderTheFeetStartsNoFall) {
    WalkUntil(0.1f, 0.0f);
    WalkUntil(1.0f, 60.0f);  // 60 above the ground: the controller settles
    EXPECT_TRUE(Jumps().empty());
    EXPECT_EQ(me->GetFallStartTime(), -1.0f);
}

TEST_F(FallRecovery, GroundInsideTheBodyLiftsThePlayerOntoIt) {
    me->SetupPhysicsAndBound(30.0f, 180.0f, 1.0f);  // a body 180 high
    GameWorldManager::GetInstance().SetGroundHeight(30.0f);
    WalkUntil(0.5f, 0.0f);
    RunUntil(0.7f);
    EXPECT_FLOAT_EQ(me->GetPosition().z, 30.0f);
    EXPECT_TRUE(Jumps().empty());
}

TEST_F(FallRecovery, AKnockedDownPlayerDoesNotFallButTheMarkStays) {
    WalkUntil(0.1f, 0.0f);
    me->SetCurMotion(23);  // excluded action state
    WalkUntil(1.0f, 500.0f);
    EXPECT_TRUE(Jumps().empty());
    EXPECT_TRUE(me->IsInTheAir());
}

TEST_F(FallRecovery, ARunningAirSkillHoldsThePlayerUp) {
    WalkUntil(0.1f, 0.0f);
    me->SetCurSkillRow(9001);
    // The skill's air event keeps status 0x20 on while it runs.
    while (Time() + 1e-4f < 1.0f) {
        me->SetStatus(CMoverEx::ST_AIR_SKILL);
        WalkUntil(Time() + 1.0f / 120.0f, 500.0f);
    }
    EXPECT_TRUE(Jumps().empty());
    EXPECT_TRUE(me->IsInTheAir()) << "the mark stays";
    EXPECT_EQ(me->GetFallStartTime(), -1.0f) << "a player who does not fly stops the fall clock";
}

// On the wire the fall is a jump with the fall flag, not moving in flight.
TEST_F(MyPlayerWireTest, AFallIsReportedAsAJumpWithTheFallFlag) {
    GameWorldManager::GetInstance().SetGroundHeight(0.0f);
    Frame();
    me->SetPosition(hkvVec3(1.0f, 0.0f, 400.0f));
    RunUntil(0.7f);
    GameWorldManager::GetInstance().SetGroundHeight(std::nullopt);
    std::vector<Request> jumps;
    for (const Request& r : Requests())
        if (r.main == 5 && r.sub == 5) jumps.push_back(r);
    ASSERT_EQ(jumps.size(), 1u);
    XPacket view = jumps[0].frame.View();
    EXPECT_EQ(view.Read<std::uint32_t>(), kMe);
    for (int i = 0; i < 2; ++i) view.Read<std::uint32_t>();  // entry session
    for (int i = 0; i < 3; ++i) view.Read<float>();          // position
    view.Read<float>();                                      // yaw
    for (int i = 0; i < 2; ++i) view.Read<float>();          // landing point
    EXPECT_EQ(view.Read<std::uint32_t>(), 0u) << "not moving";
    EXPECT_EQ(view.Read<std::uint32_t>(), 1u) << "a fall";
    EXPECT_EQ(view.Read<std::uint32_t>(), 0u) << "no air jump";
}

// The pitch target goes out with every move.
TEST_F(MyPlayerWireTest, TheMoveCarriesThePitchTarget) {
    me->SetTargetPitch(-12.0f);
    KeyDown(kW);
    RunUntil(0.2f);
    KeyUp(kW);
    const auto moves = Moves();
    ASSERT_FALSE(moves.empty());
    ASSERT_EQ(moves[0].sub, 1);
    XPacket view = moves[0].frame.View();
    EXPECT_EQ(view.Read<std::uint32_t>(), kMe);
    for (int i = 0; i < 2; ++i) view.Read<std::uint32_t>();  // entry session
    for (int i = 0; i < 6; ++i) view.Read<float>();          // start, yaw, destination
    view.Read<std::uint8_t>();                               // move byte
    EXPECT_FLOAT_EQ(view.Read<float>(), -12.0f);
}

// Equipment stashed while furniture hid it is put on again after a scene
// change with its upgrade, server id and dye, and a set's companions.
class Reequip : public MyPlayerTest {
protected:
    static TB_ITEM ItemRow(std::uint32_t id, std::uint32_t classify, std::uint32_t set = 0) {
        TB_ITEM row{};
        row.key = id;
        row.classifyId = classify;
        row.subModelId = set;  // set (sub model) id
        return row;
    }
    void Stash(std::uint32_t id, int slot, int upgrade, std::uint64_t serverId, std::uint32_t dye) {
        auto item = std::make_unique<CItem>(id, slot);
        item->SetUpgrade(upgrade);
        item->SetServerID(serverId);
        item->SetDyeID(dye);
        ASSERT_EQ(me->EquipChange(std::move(item), 0, slot), 1);
        ASSERT_EQ(me->GetStashedEquip(slot).itemId, id);
    }
};

TEST_F(Reequip, RecordsComeBackWholeAndAMissingRowIsSkipped) {
    TB_ITEM_CLASSIFY gloves{};
    gloves.key = 50;
    gloves.equipSlot = 6;
    TB_ITEM_SUBMODEL set{};
    set.key = 300;
    set.memberItem1 = 5003;  // companion
    LoadRows<TB_ITEM_CLASSIFY>("tb_Item_Classify", {gloves});
    LoadRows<TB_ITEM_SUBMODEL>("tb_Item_SubModel", {set});
    LoadRows<TB_ITEM>("tb_Item", {ItemRow(5001, 0, 300), ItemRow(5002, 0), ItemRow(5003, 50)});
    me->SetFurnitureHidesEquipment(true);
    Stash(5001, 5, 3, 777, 9);
    Stash(5002, 4, 1, 778, 0);
    me->SetFurnitureHidesEquipment(false);
    // 5002 loses its row before the scene changes.
    LoadRows<TB_ITEM>("tb_Item", {ItemRow(5001, 0, 300), ItemRow(5003, 50)});
    me->SceneChanged();
    const CItem* worn = me->GetEquip()->GetEquipItem(5);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->GetID(), 5001u);
    EXPECT_EQ(worn->GetUpgrade(), 3);
    EXPECT_EQ(worn->GetServerID(), 777u);
    EXPECT_EQ(worn->GetDyeID(), 9u);
    const CItem* companion = me->GetEquip()->GetEquipItem(6);
    ASSERT_NE(companion, nullptr);
    EXPECT_TRUE(companion->IsSetItem());
    EXPECT_FALSE(me->GetEquip()->IsEquip(4)) << "the record without a row is skipped";
    for (int slot = 0; slot < 18; ++slot) EXPECT_TRUE(me->GetStashedEquip(slot).IsEmpty()) << slot;
}

// The NPCs read the map type from the same source as the local player.
TEST(NpcMapType, TheNpcsSeeTheLoadedMazesKind) {
    SetMyPlayerWorld(nullptr);
    SetNpcWorld(nullptr);
    g_bInMaze = 1;
    for (int kind : {5, 11, 0}) {
        g_nCurrentMazeKind = static_cast<std::uint8_t>(kind);
        EXPECT_EQ(NpcWorld().GetMapType(), kind);
    }
    g_bInMaze = 0;
    EXPECT_EQ(NpcWorld().GetMapType(), 6) << "a district is a town";
    g_nCurrentMazeKind = 0;
}

}  // namespace
}  // namespace regtest
