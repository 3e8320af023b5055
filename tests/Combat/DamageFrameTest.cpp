// The damage frame: combat-log lines in the chat window, hit pushes by
// weight rank and reaction kind, the hit record the target receives, forced
// reactions, the test client's super-armour gauge and the server's values.
#include <cmath>

#include "Combat/SkillDamage.h"
#include "JudgmentFixture.h"
#include "Support/ChatWindow.h"
#include "System/General.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "Win32/CrtRandom.h"

namespace judgetest {
namespace {

// One chat line as the tests compare it: kind comes from the dialog line's type and colour from
// its channel. The defaulted comparison lets whole vectors be checked at once, so the number and
// the order of the lines count as well as their text.
struct Line {
    int kind;
    int colour;
    std::wstring text;
    bool operator==(const Line&) const = default;
};

// The common scene: one monster at y -100 facing another at y 100, and a trigger that pushes 100
// across and 20 up. Tests change the trigger in place; a changed skill has to be loaded into
// tb_Skill again before a hit uses it.
class DamageFrameTest : public JudgmentTest {
protected:
    void SetUp() override {
        JudgmentTest::SetUp();
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        // The row that gives attribute damage its wording: with 56 put in as "+56", "Fire {0}"
        // becomes the "Fire +56" seen in the combat-log checks. It is appended to the system-line
        // rows so that one load brings both.
        TB_UI_STRING fire{};
        fire.key = 48332;
        fire.text = L"Fire {0}";
        std::vector<TB_UI_STRING> texts = qmtest::SystemLineTextRows();
        texts.push_back(fire);
        LoadRows<TB_UI_STRING>("tb_UI_String", texts);
        // The combat log's lines reach the chat once its movie is there.
        ASSERT_TRUE(qmtest::BindChatWindow());
        CGeneral::GetInstance().m_iMinimumEffect = 0;
        // The g_ arrays are globals that outlive a test, so entries left by an earlier one are
        // wiped before the scene is built.
        ClearAttackTargetBlackboard();
        trigger.damageFactor = 1.0f;
        trigger.reactionKind = 3;
        trigger.pushDirectionMode = 3;
        trigger.pushDistance = 100.0f;
        trigger.pushHeightOnGround = 20.0f;
        trigger.guardRoll = 0;
        // Both monsters share x 0 and stand 200 apart along y. An unturned push therefore shows up
        // in y alone, and any x in a result comes from a rotation.
        monster = AddMonster(20, {0, -100, 0});
        other = AddMonster(21, {0, 100, 0});
    }
    // The minimum-effect setting lives in a singleton and goes back to 0 here, because a test that
    // sets it to 1 would otherwise silence reactions in later tests. The UI goes down before the
    // base fixture, the reverse of SetUp.
    void TearDown() override {
        CGeneral::GetInstance().m_iMinimumEffect = 0;
        UIManager::GetInstance().Shutdown();
        JudgmentTest::TearDown();
    }
    ChattingDialog_cl* Chat() { return FindInGameDialog<ChattingDialog_cl>(); }
    // Without a chat dialog the result is empty, which looks the same as a hit that logged
    // nothing. Tests that expect empty logs therefore assert Chat() first.
    std::vector<Line> Lines() {
        std::vector<Line> out;
        if (ChattingDialog_cl* chat = Chat())
            for (const auto& l : chat->GetLines()) out.push_back({l.type, l.channel, l.text});
        return out;
    }
    // Fills one blackboard slot the way a hit result arrives, with the target named by its id.
    // Defence type, gauge, extra move and fly speed are not written, so they keep what the slot
    // held before. The attribute kind sits in the flags above the low five bits: 2 << 5 is the
    // Fire of the log tests.
    void Entry(int index, CMoverEx* target, std::int32_t damage, std::int32_t attribute = 0, std::uint8_t flags = 0) {
        g_dwAttackTarget[index] = target->GetID();
        g_bAttackTargetReactionType[index] = 3;
        g_nAttackTargetDamage[index] = damage;
        g_nAttackTargetAttrDamage[index] = attribute;
        g_bAttackTargetDamageFlag[index] = flags;
    }
    // Sends the slot's entry through ShowSkillDamage from the attacker's own position with yaw 0.
    // Entry must have filled the same index before, as the damage is read from there and not
    // passed in.
    void Hit(CMoverEx* attacker, CMoverEx* target, int index = 0, bool forced = false) {
        ShowSkillDamage(attacker, target, &trigger, attacker->GetPosition(), 0.0f, 0.0f, index, 0, skill.key, 0,
                        forced);
    }
    // A monster with a tb_Monster row of that weight rank.
    void GiveWeightRank(CMonster* m, std::uint32_t tableId, std::uint8_t rank) {
        TB_MONSTER row{};
        row.key = tableId;
        row.weightRank = rank;
        // The rows pile up over the calls because the whole list is loaded anew; a load with just
        // the new row would leave out the ranks given earlier.
        rows.push_back(row);
        // Sorting keeps the table in key order whatever order the ids come in. Callers pass a new
        // tableId per call, since two rows with one key would end up in an unspecified order.
        std::sort(rows.begin(), rows.end(), [](const TB_MONSTER& a, const TB_MONSTER& b) { return a.key < b.key; });
        LoadRows<TB_MONSTER>("tb_Monster", rows);
        // The monster keeps its object id and changes its table id only. The setup from the table
        // comes last, when the new row is already loaded.
        m->InitialObjectInfo(m->GetID(), tableId, "");
        m->SetupFromMonsterTable();
    }

    CMonster* monster = nullptr;
    CMonster* other = nullptr;
    // Starts empty in each test, as gtest builds a new fixture object per test.
    std::vector<TB_MONSTER> rows;
};

// The third argument carries the attribute kind in its upper bits. Damage of 0 or less gives an
// empty text even when there is attribute damage, so 0 with 56 of Fire shows nothing.
TEST_F(DamageFrameTest, CombatLogTextShowsTheAttributeDamageInItsText) {
    EXPECT_EQ(CombatLogText(1234, 0, 0), L"1234");
    EXPECT_EQ(CombatLogText(1234, 56, 2 << 5), L"1234(Fire +56)");
    EXPECT_EQ(CombatLogText(0, 56, 2 << 5), L"");
    EXPECT_EQ(CombatLogText(-5, 0, 0), L"");
}

// Damage dealt by the local player's side is logged in colour 5 and damage taken in colour 6, both
// as kind 7. A summon counts as its owner, so m_dwOwnerID decides whether its hit is logged.
TEST_F(DamageFrameTest, CombatLogLinesGoToTheChatBySide) {
    ASSERT_NE(Chat(), nullptr);
    CPlayer* stranger = AddPlayer(30, {50, 0, 0});
    CMonster* summon = AddMonster(31, {0, 50, 0});
    summon->m_dwOwnerID = kMe;
    CMonster* wild = AddMonster(32, {0, 60, 0});
    // 30 is the id of the stranger above, which makes this monster another player's summon.
    wild->m_dwOwnerID = 30;
    struct Case {
        const char* name;
        CMoverEx* attacker;
        CMoverEx* target;
        std::vector<Line> lines;
    };
    const Case cases[] = {
        {"local player hits", me, monster, {{7, 5, L"You dealt 1234 damage."}}},
        {"another player hits the local player", stranger, me, {{7, 6, L"You took 1234 damage."}}},
        {"the local player's summon hits", summon, monster, {{7, 5, L"You dealt 1234 damage."}}},
        {"another player's summon hits", wild, monster, {}},
        {"two monsters", monster, other, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The chat gathers lines over the cases, so it is emptied before each hit to leave just
        // that hit's line.
        Chat()->ClearLines();
        Entry(0, c.target, 1234);
        Hit(c.attacker, c.target);
        EXPECT_EQ(Lines(), c.lines);
    }
    Chat()->ClearLines();
    Entry(0, monster, 1234, 56, 2 << 5);
    Hit(me, monster);
    EXPECT_EQ(Lines(), (std::vector<Line>{{7, 5, L"You dealt 1234(Fire +56) damage."}}));
}

// The push of 100 is scaled by attacker rank minus target rank: two above gives 135, three below
// gives 65, five below gives nothing, and equal or one above leaves it at 100.
TEST_F(DamageFrameTest, PushesScaleByWeightRankDifference) {
    GiveWeightRank(monster, 900, 0);
    GiveWeightRank(other, 901, 0);
    trigger.value98 = 1;
    trigger.pushHeightOnGround = 0.0f;
    // An angle short of the full circle, so the monster's judgment does not turn to throwing the
    // target away from itself. With no yaw offset set, the yaw has to come back as the 10 it went
    // in with.
    trigger.areaAngle = 30.0f;
    struct Case {
        int attackerRank, targetRank;
        float pushY;
    };
    const Case cases[] = {{5, 3, -135.0f}, {1, 4, -65.0f}, {0, 5, 0.0f}, {3, 3, -100.0f}, {4, 3, -100.0f}};
    // Two new table ids per case, 910 to 919 over the five cases, keep the keys in rows unique.
    std::uint32_t nextId = 910;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.attackerRank << " against " << c.targetRank);
        GiveWeightRank(monster, nextId++, static_cast<std::uint8_t>(c.attackerRank));
        GiveWeightRank(other, nextId++, static_cast<std::uint8_t>(c.targetRank));
        hkvVec3 push;
        float yaw = 10.0f;
        ComputeHitPush(push, monster, other, &trigger, monster->GetPosition(), yaw);
        EXPECT_FLOAT_EQ(push.y, c.pushY);
        EXPECT_FLOAT_EQ(push.x, 0.0f);
        EXPECT_FLOAT_EQ(yaw, 10.0f);
    }
}

// Each case varies one input of ComputeHitPush around the base push of (0, -100, 20). A factor of
// 0 removes the push but still adds the yaw offset, while super armour (defence 2) stops both and
// leaves the yaw at 65. The bonus of 0.5 raises distance and height alike, to 150 and 30. Kind 1
// turns (0, -100) by 90 degrees into (100, 0).
TEST_F(DamageFrameTest, PushRulesByKindFactorAndTarget) {
    struct Case {
        const char* name;
        int reactionKind;
        float factor;
        int defence;
        float bonus;
        hkvVec3 push;
        float yaw;
    };
    // Mode 3 with yaw 65 + 25: kinds other than 2..4 and 6 are turned by the
    // yaw.
    const Case cases[] = {
        {"knock-up keeps its axis", 3, 1.0f, 0, 0.0f, {0, -100, 20}, 90.0f},
        {"kind 6 has no distance", 6, 1.0f, 0, 0.0f, {0, 0, 20}, 90.0f},
        {"value 70 of 0: the yaw offset only", 3, 0.0f, 0, 0.0f, {0, 0, 0}, 90.0f},
        {"a guard halves", 3, 1.0f, 1, 0.0f, {0, -50, 10}, 90.0f},
        {"super armour takes none", 3, 1.0f, 2, 0.0f, {0, 0, 0}, 65.0f},
        {"the attacker's push bonus", 3, 1.0f, 0, 0.5f, {0, -150, 30}, 90.0f},
        {"kind 1 turned by the yaw", 1, 1.0f, 0, 0.0f, {100, 0, 20}, 90.0f},
    };
    trigger.areaAngle = 30.0f;
    trigger.reactionYawOffset = 25.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trigger.reactionKind = static_cast<std::uint32_t>(c.reactionKind);
        trigger.damageFactor = c.factor;
        // Defence and bonus stay on the shared monsters from case to case, so both are set every
        // time, zeros included.
        other->SetDefenseType(static_cast<std::uint8_t>(c.defence));
        monster->SetPushBonus(c.bonus);
        hkvVec3 push;
        float yaw = 65.0f;
        ComputeHitPush(push, monster, other, &trigger, monster->GetPosition(), yaw);
        // A tolerance is needed because turning by 90 degrees in floats leaves a tiny rest where
        // the exact result is 0.
        EXPECT_NEAR(push.x, c.push.x, 1e-3f);
        EXPECT_NEAR(push.y, c.push.y, 1e-3f);
        EXPECT_NEAR(push.z, c.push.z, 1e-3f);
        EXPECT_FLOAT_EQ(yaw, c.yaw);
    }
}

// With a monster attacking over 360 degrees, the direction from attacker to target replaces the
// incoming yaw, and the offset of 40 is dropped. ComputeHitPush and GetDamageReactionYaw must
// agree on this.
TEST_F(DamageFrameTest, AMonstersAllRoundJudgmentThrowsAwayFromIt) {
    trigger.areaAngle = 360.0f;
    trigger.reactionYawOffset = 40.0f;
    const float away = CMover::GetYawFromVector(0.0f, 200.0f);  // from (0,-100) to (0,100)
    float yaw = 5.0f;
    hkvVec3 push;
    ComputeHitPush(push, monster, other, &trigger, monster->GetPosition(), yaw);
    EXPECT_FLOAT_EQ(yaw, away);
    EXPECT_FLOAT_EQ(GetDamageReactionYaw(monster, other, &trigger, 5.0f), away);
    // A player's judgment of any angle keeps the yaw plus the offset.
    EXPECT_FLOAT_EQ(GetDamageReactionYaw(me, other, &trigger, 5.0f), 45.0f);
    // The owner's own summon is not thrown.
    other->m_dwOwnerID = monster->GetID();
    EXPECT_FLOAT_EQ(GetDamageReactionYaw(monster, other, &trigger, 5.0f), 5.0f);
}

// Follows one hit from the blackboard entry, the trigger and the call's arguments into the record
// the target keeps. The odd values such as 4455, 321 and 9 differ from one another so that a
// swapped field would show.
TEST_F(DamageFrameTest, TheHitRecordCarriesTheEntryAndTheJudgment) {
    trigger.damageClass = 2;
    trigger.value64 = 4455;
    trigger.areaHeight = 100.0f;
    trigger.areaOffsetZ = 30.0f;
    trigger.value133 = 7;
    // The flags go in as 0, so the 0x08 checked further down was set while the hit was being
    // shown.
    Entry(0, monster, 900, 12, 0);
    g_byAttackTargetHitPart[0] = 2;
    ShowSkillDamage(me, monster, &trigger, me->GetPosition(), 0.0f, 0.0f, 0, 321, skill.key, 9, false);
    const SkillHitInfo& hit = monster->GetLastSkillHit();
    EXPECT_EQ(monster->GetSkillHitCount(), 1);
    EXPECT_EQ(monster->GetHitReactionCount(), 1);
    EXPECT_FALSE(monster->WasLastReactionForced());
    // The unary plus makes a separate value of the field, so the macro binds no reference to the
    // record's member and small integers are compared and printed as int.
    EXPECT_EQ(+hit.attackerId, kMe);
    EXPECT_EQ(+hit.reactionKind, 3);
    EXPECT_EQ(+hit.damageClass, 2);
    EXPECT_EQ(+hit.damage, 900);
    EXPECT_EQ(+hit.attributeDamage, 12);
    EXPECT_EQ(+hit.damageFlags & 0x08, 0x08) << "resolved by the test client";
    EXPECT_EQ(+hit.hitEffectId, 4455);
    // 80 is half the area height of 100 plus the vertical offset of 30.
    EXPECT_FLOAT_EQ(+hit.hitHeight, 80.0f);
    EXPECT_EQ(+hit.frameValue, 321u);
    EXPECT_EQ(+hit.skillId, 5000u);
    EXPECT_EQ(+hit.callerByte, 9);
    EXPECT_EQ(+hit.value133, 7);
    EXPECT_EQ(+hit.hitPart, 2);
    EXPECT_FLOAT_EQ(+hit.damageFactor, 1.0f);
    // Reaction kind 3 keeps the push as a displacement.
    EXPECT_FLOAT_EQ(+hit.push[1], -100.0f);
    EXPECT_FLOAT_EQ(+hit.push[2], 20.0f);
    EXPECT_FLOAT_EQ(+hit.flySpeed, 100.0f) << "no fly speed given: the push's horizontal length";
    EXPECT_FALSE(monster->IsDamageMove()) << "no extra move pending after the hit";
    EXPECT_FLOAT_EQ(monster->GetReactionRate(), 1.0f);
    // The hit result went on without a second reaction: the monster knows
    // its hitter and stands in its battle pose.
    EXPECT_EQ(monster->GetHitID(), kMe);
    EXPECT_TRUE(monster->IsBattleStance());
    EXPECT_EQ(monster->GetHitReactionCount(), 1);
}

// With the minimum effect on, an ordinary hit still lands but plays no reaction. Hit passes forced
// as false, so the two reactions that remain were forced inside ShowSkillDamage: one by 500 of
// armour damage against a gauge of 50, the other because the local player is the target.
TEST_F(DamageFrameTest, MinimumEffectKeepsOnlyForcedReactions) {
    CGeneral::GetInstance().m_iMinimumEffect = 1;
    struct Case {
        const char* name;
        bool localPlayerTarget;
        bool breaksArmour;
        bool reacts;
    };
    const Case cases[] = {
        {"ordinary hit", false, false, false},
        {"armour break", false, true, true},
        {"the local player hit", true, false, true},
    };
    skill.superArmourDamage = 500.0f;  // super-armour damage
    // The table receives a copy of skill, so an edit to the fixture's own object needs this load
    // to count.
    LoadRows<TB_SKILL>("tb_Skill", {skill});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMoverEx* target = c.localPlayerTarget ? static_cast<CMoverEx*>(me) : other;
        target->SetDefenseType(c.breaksArmour ? 2 : 0);
        target->SetMaxSuperArmorGage(c.breaksArmour ? 100.0f : 0.0f);
        target->SetCurSuperArmorGage(c.breaksArmour ? 50.0f : 0.0f);
        // The first two cases hit the same monster, so the counters are compared as differences
        // and not as totals.
        const int before = target->GetHitReactionCount();
        const int hitsBefore = target->GetSkillHitCount();
        Entry(0, target, 10);
        Hit(monster, target);
        EXPECT_EQ(target->GetHitReactionCount() - before, c.reacts ? 1 : 0);
        EXPECT_EQ(target->GetSkillHitCount() - hitsBefore, 1) << "the damage always applies";
        if (c.reacts) EXPECT_TRUE(target->WasLastReactionForced());
    }
}

// The test client works out the gauge itself from the target's value and the skill's armour
// damage, and writes the result to the blackboard. 80 against 50 stops at 0 and clears the defence
// type, which forces the reaction; 30 against 50 leaves 20 and the armour holds.
TEST_F(DamageFrameTest, TestClientBreaksASuperArmourGauge) {
    skill.superArmourDamage = 80.0f;
    LoadRows<TB_SKILL>("tb_Skill", {skill});
    trigger.damageClass = 2;
    other->SetDefenseType(2);
    other->SetMaxSuperArmorGage(100.0f);
    other->SetCurSuperArmorGage(50.0f);
    Entry(0, other, 10);
    Hit(monster, other);
    EXPECT_EQ(g_byDefenceType[0], 0);
    EXPECT_DOUBLE_EQ(g_dCurSuperArmorGage[0], 0.0);
    EXPECT_EQ(+other->GetLastSkillHit().defenceType, 0);
    EXPECT_DOUBLE_EQ(+other->GetLastSkillHit().superArmourGauge, 0.0);
    EXPECT_TRUE(other->WasLastReactionForced());

    // A lighter hit only lowers the gauge.
    skill.superArmourDamage = 30.0f;
    LoadRows<TB_SKILL>("tb_Skill", {skill});
    other->SetDefenseType(2);
    other->SetCurSuperArmorGage(50.0f);
    Entry(0, other, 10);
    Hit(monster, other);
    EXPECT_EQ(g_byDefenceType[0], 2);
    EXPECT_DOUBLE_EQ(g_dCurSuperArmorGage[0], 20.0);
    EXPECT_FALSE(other->WasLastReactionForced());

    // Classes 3 and 4 break it at once unless the skill is of type 9.
    trigger.damageClass = 3;
    // The skill still takes 30, which alone would leave 20 of the 50; the 0 below therefore comes
    // from the damage class.
    other->SetCurSuperArmorGage(50.0f);
    Entry(0, other, 10);
    Hit(monster, other);
    EXPECT_DOUBLE_EQ(g_dCurSuperArmorGage[0], 0.0);
    // Type 9 does more than prevent the instant break: the full 50 remains, so not even the 30 is
    // taken off.
    skill.type = 9;
    LoadRows<TB_SKILL>("tb_Skill", {skill});
    other->SetCurSuperArmorGage(50.0f);
    Entry(0, other, 10);
    Hit(monster, other);
    EXPECT_DOUBLE_EQ(g_dCurSuperArmorGage[0], 50.0);
}

// The trigger has to ask for the roll and the target has to have its guard up. With the guard off,
// the same trigger lets the full 300 through.
TEST_F(DamageFrameTest, AGuardRollTakesTheDamage) {
    trigger.guardRoll = 1;
    other->SetHitGuard(true, 10000);
    Entry(0, other, 300, 40);
    Hit(monster, other);
    EXPECT_EQ(g_nAttackTargetDamage[0], 0);
    EXPECT_EQ(g_nAttackTargetAttrDamage[0], 0);
    EXPECT_EQ(+other->GetLastSkillHit().damage, 0);
    other->SetHitGuard(false, 10000);
    // The guarded hit wrote zeros into the slot itself, so the entry is filled again before the
    // second hit.
    Entry(0, other, 300, 40);
    Hit(monster, other);
    EXPECT_EQ(+other->GetLastSkillHit().damage, 300);
}

// With the test client off, push, fly speed, defence type and gauge come from the slot, and the
// trigger's own distance of 100 plays no part. The yaw is still worked out locally: 30 from the
// call plus the offset of 15 makes 45.
TEST_F(DamageFrameTest, ServerModeTakesPushAndFlySpeedFromTheBlackboard) {
    CGeneral::GetInstance().m_iTestClient = 0;
    Entry(0, other, 10);
    g_vAttackTargetExtraMove[0] = hkvVec3(11, 22, 33);
    g_fAttackTargetFlySpeed[0] = 640.0f;
    g_byDefenceType[0] = 4;
    g_dCurSuperArmorGage[0] = 12.5;
    trigger.reactionYawOffset = 15.0f;
    ShowSkillDamage(me, other, &trigger, me->GetPosition(), 30.0f, 0.0f, 0, 0, skill.key, 0, false);
    const SkillHitInfo& hit = other->GetLastSkillHit();
    EXPECT_FLOAT_EQ(+hit.push[0], 11.0f);
    EXPECT_FLOAT_EQ(+hit.push[1], 22.0f);
    EXPECT_FLOAT_EQ(+hit.push[2], 33.0f);
    EXPECT_FLOAT_EQ(+hit.flySpeed, 640.0f);
    EXPECT_FLOAT_EQ(+hit.yaw, 45.0f);
    EXPECT_EQ(+hit.defenceType, 4);
    EXPECT_DOUBLE_EQ(+hit.superArmourGauge, 12.5);
    EXPECT_EQ(g_bAttackTargetDamageFlag[0] & 0x08, 0) << "the server's entry is left as it came";
}

// A server's push on a flinch names the point the target is moved to: the
// target goes there over the ground at the push speed of the hit (0.1 units
// a millisecond) and then stands. Without a push nothing moves it.
TEST_F(DamageFrameTest, AHitPushCarriesTheTargetToItsPointOverItsTimeThenStops) {
    CGeneral::GetInstance().m_iTestClient = 0;
    // At 0.1 units a millisecond a frame of 0.1 s covers 10 units. From y 100 to the point 160
    // that takes six frames, and 95 is reached within the first without overshooting to 90. For
    // the knock, 30 is a distance, so the target stops at 130. A zero push means no move, not a
    // move to the origin.
    struct Case {
        const char* name;
        hkvVec3 push;
        std::vector<float> ys;  // the target's y after each frame of 0.1 s
        int reaction = 1;
    };
    const Case cases[] = {
        {"60 units in 0.6 s", {0, 160, 0}, {110, 120, 130, 140, 150, 160, 160, 160}},
        {"a short push ends on arrival", {0, 95, 0}, {95, 95, 95}},
        {"no push", {0, 0, 0}, {100, 100, 100}},
        // A knock without height becomes a flinch; its push stays the
        // displacement the knock gives, from where the target stands.
        {"a knock back without height pushes on from the target", {0, 30, 0}, {110, 120, 130, 130}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one target, so a move left over from the last case is dropped and the
        // start position restored.
        other->ReleaseExtraMoving();
        other->SetPosition_ForLua(hkvVec3(0, 100, 0));
        ClearAttackTargetBlackboard();
        Entry(0, other, 10);
        // Entry writes reaction 3 into the slot, so the case's own reaction has to be stored after
        // it.
        g_bAttackTargetReactionType[0] = static_cast<std::uint8_t>(c.reaction);
        g_vAttackTargetExtraMove[0] = c.push;
        ShowSkillDamage(me, other, &trigger, me->GetPosition(), 0.0f, 0.0f, 0, 0, skill.key, 0, false);
        for (std::size_t frame = 0; frame < c.ys.size(); ++frame) {
            // The timer and the entity pass get the same 0.1 s, so that code reading either one
            // sees the same frame length.
            m_pTimer->SetTimeDifference(0.1f);
            VisGame_cl::RunEntityPass(0.1f);
            EXPECT_NEAR(other->GetPosition().y, c.ys[frame], 1e-3f) << "frame " << frame;
            EXPECT_NEAR(other->GetPosition().x, 0.0f, 1e-3f) << "frame " << frame;
        }
        EXPECT_FALSE(other->IsExtraMoving());
    }
}

// kAttackTargetSlots is the first index past the end. A refused call leaves no trace on the
// target, which the hit count of 0 shows, and a null attacker or target is refused in the same
// way.
TEST_F(DamageFrameTest, EntriesOutsideTheBlackboardAreRefused) {
    for (int index : {-1, kAttackTargetSlots, 255}) {
        SCOPED_TRACE(index);
        ShowSkillDamage(me, other, &trigger, me->GetPosition(), 0.0f, 0.0f, index, 0, skill.key, 0, false);
    }
    EXPECT_EQ(other->GetSkillHitCount(), 0);
    ShowSkillDamage(me, nullptr, &trigger, me->GetPosition(), 0.0f, 0.0f, 0, 0, skill.key, 0, false);
    ShowSkillDamage(nullptr, other, &trigger, me->GetPosition(), 0.0f, 0.0f, 0, 0, skill.key, 0, false);
    EXPECT_EQ(other->GetSkillHitCount(), 0);
}

TEST_F(DamageFrameTest, ADamageFrameReadsAtMostTheWholeBlackboard) {
    ASSERT_NE(Chat(), nullptr);
    // Damage of 1 gives every slot a line to log, since CombatLogText yields no text for 0.
    for (int i = 0; i < kAttackTargetSlots; ++i) Entry(i, other, 1);
    // The server's count reaches 255; the blackboard has 100 entries, each
    // one combat-log line of the local player. (The mover's own frame: the
    // player's frame needs the judgment, which this fixture has not.)
    me->CMoverEx::ApplySkillDamageFrame(skill.key, 0, 255, me->GetPosition(), 0.0f, 0, 0);
    EXPECT_EQ(Lines().size(), static_cast<std::size_t>(kAttackTargetSlots));
    Chat()->ClearLines();
    // A negative count reads no entries, even though the slots are still filled.
    me->CMoverEx::ApplySkillDamageFrame(skill.key, 0, -3, me->GetPosition(), 0.0f, 0, 0);
    EXPECT_TRUE(Lines().empty());
}

}  // namespace
}  // namespace judgetest
