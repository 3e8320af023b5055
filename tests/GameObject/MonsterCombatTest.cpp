// A monster in combat over a fixture world (registry, manual clock, seeded
// generator, test-client mode unless a case says otherwise): aggro and
// target choice, damage intake of neutral monsters and gimmicks, death
// types and the staged death up to the registry's removal, part-break
// transforms, the frame tables (remaining time, particle distance, facing,
// turning, run animations) and the requests an AI-driven monster sends.
#include "MonsterCombatFixture.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

#include <fstream>

namespace regtest::monster_combat_test {
namespace {

// ---- The duel ----

TEST_F(MonsterCombat, NewMonstersGetTheTestHpWithoutAKey) {
    CMonster* m = Spawn(100, 500);
    EXPECT_EQ(m->GetMaxHp(), 10000);
    EXPECT_EQ(m->GetHp(), 10000);
    // The mode counts when a monster is made, so the switch is tried on a second monster instead
    // of on the first one.
    CGeneral::GetInstance().m_iTestClient = 0;
    EXPECT_EQ(Spawn(101, 500)->GetHp(), 100);  // the server's placeholder until it reports
}

TEST_F(MonsterCombat, EqualAggroKeepsTheFirstAttackerById) {
    CMonster* m = Spawn(100, 500);
    EXPECT_EQ(m->DamageProcessHP(901, 50, 0, 0), 0);
    EXPECT_EQ(m->GetTargetID(), 901u);  // the first attacker of a monster without a target
    m->DamageProcessHP(900, 50, 0, 0);
    // Both attackers stand at 50 now, and the tie goes to the smaller id, 900, although 901 struck
    // first and was the target. The two limits of 0 switch the distance and age tests off.
    m->SelectTargetByAggro(0.0f, 0.0f);
    EXPECT_EQ(m->GetTargetID(), 900u);
    // One more point decides it: 51 against 50. The three hits add up to the 101 HP missing below.
    m->DamageProcessHP(901, 1, 0, 0);
    m->SelectTargetByAggro(0.0f, 0.0f);
    EXPECT_EQ(m->GetTargetID(), 901u);
    EXPECT_EQ(m->GetHp(), 10000 - 101);
    EXPECT_EQ(m->m_nHitCount, 3);
    // The local player's hits open the HUD's target bar.
    EXPECT_TRUE(Journaled("CreateMonsterTarget 100"));
}

// One choice between a heavy attacker (900, 100 damage) and a light one (901, 10 damage). A limit
// of 0 is not applied; heavyKept tells whether the heavy attacker's aggro entry outlives the
// choice.
struct AggroDropCase {
    const char* name;
    float maxDistance;
    float maxAge;
    hkvVec3 heavyAt;   // the local player's place (it dealt 100 at time 0)
    std::uint32_t expectedTarget;
    bool heavyKept;
};

class AggroDrops : public MonsterCombat, public ::testing::WithParamInterface<AggroDropCase> {};

TEST_P(AggroDrops, StaleAndFarAttackersLoseTheMonster) {
    const AggroDropCase& c = GetParam();
    CMonster* m = Spawn(100, 500);
    me->SetPosition(c.heavyAt);
    m->DamageProcessHP(900, 100, 0, 0);
    m_pTimer->SetTime(8.0f);
    m->DamageProcessHP(901, 10, 0, 0);
    // At the choice the heavy hit is 10 seconds old and the light one 2. An age limit of 5
    // therefore drops 900 and keeps 901.
    m_pTimer->SetTime(10.0f);
    m->SelectTargetByAggro(c.maxDistance, c.maxAge);
    EXPECT_EQ(m->GetTargetID(), c.expectedTarget);
    // The choice also cleans up: an attacker over a limit loses its entry in the map and is not
    // merely passed over.
    EXPECT_EQ(m->m_mapAggro.count(900), c.heavyKept ? 1u : 0u);
}

// Both limits include their own value. An age of exactly 10 under a limit of 10 is kept, and so is
// a distance of exactly 500 under a limit of 500, while 1000 is dropped. Player 901 stands at 200,
// inside the reach in all cases.
INSTANTIATE_TEST_SUITE_P(
    Table, AggroDrops,
    ::testing::Values(AggroDropCase{"kept", 0.0f, 0.0f, {0, 100, 0}, 900u, true},
                      AggroDropCase{"stale", 0.0f, 5.0f, {0, 100, 0}, 901u, false},
                      AggroDropCase{"young_enough", 0.0f, 10.0f, {0, 100, 0}, 900u, true},
                      AggroDropCase{"far", 500.0f, 0.0f, {0, 1000, 0}, 901u, false},
                      AggroDropCase{"within_reach", 500.0f, 0.0f, {0, 500, 0}, 900u, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterCombat, LostTargetGivesWayToTheNextAttacker) {
    CMonster* m = Spawn(100, 500);
    m->DamageProcessHP(900, 100, 0, 0);
    m->DamageProcessHP(901, 10, 0, 0);
    m->SelectTargetByAggro(0.0f, 0.0f);
    ASSERT_EQ(m->GetTargetID(), 900u);
    // Far outside the reach of 1000 used below, while 901 stays at 200 and can take over with its
    // 10 damage.
    me->SetPosition({0, 3000, 0});
    m->CheckTargetLost(0.0f, 0.0f);  // both 0: nothing happens
    EXPECT_EQ(m->GetTargetID(), 900u);
    m->CheckTargetLost(1000.0f, 0.0f);
    EXPECT_EQ(m->GetTargetID(), 901u);
    m_pTimer->SetTime(30.0f);
    // The hit of 901 dates from time 0 and is now 30 seconds old against a limit of 5. With nobody
    // left the target goes back to 0xFFFFFFFF, the value for no target.
    m->CheckTargetLost(0.0f, 5.0f);
    EXPECT_EQ(m->GetTargetID(), 0xFFFFFFFFu);
    EXPECT_TRUE(m->m_mapAggro.empty());
}

TEST_F(MonsterCombat, NeutralMonstersTakeNothing) {
    CMonster* m = Spawn(100, 500);
    m->SetNation(3);
    EXPECT_EQ(m->DamageProcessHP(900, 500, 0, 0), 0);
    EXPECT_EQ(m->GetHp(), 10000);
    // A refused hit must leave no aggro behind either, or a later choice of target could still
    // turn the monster on the player.
    EXPECT_TRUE(m->m_mapAggro.empty());
    EXPECT_EQ(m->GetTargetID(), 0xFFFFFFFFu);
}

TEST_F(MonsterCombat, GimmicksStayAtOneHpAndOnlyAForcedDeathKillsThem) {
    CMonster* m = Spawn(100, 501);
    // 20000 is twice the monster's HP. The HP stops at 1 instead of reaching 0, and this first hit
    // also switches the monster to neutral and invincible, so the second one below changes
    // nothing.
    EXPECT_EQ(m->DamageProcessHP(900, 20000, 0, 0), 0);
    EXPECT_EQ(m->GetHp(), 1);
    EXPECT_EQ(m->GetNation(), 3);  // neutral and invincible from now on
    EXPECT_TRUE(m->IsInvincibleActor());
    EXPECT_EQ(m->DamageProcessHP(900, 20000, 0, 0), 0);
    EXPECT_EQ(m->GetHp(), 1);
    // Takes away a dead status that may be left from the hits, so that the checks below show what
    // Die itself does.
    m->ClearStatus(CMoverEx::ST_DEAD);
    // The second argument forces the death. Without it Die leaves a gimmick alive; with it the
    // gimmick dies although its HP still stands at 1.
    m->Die(12, false);
    EXPECT_FALSE(m->IsStatus(CMoverEx::ST_DEAD | CMoverEx::ST_NO_HP));
    m->Die(12, true);
    EXPECT_TRUE(m->IsStatus(CMoverEx::ST_DEAD));
}

TEST_F(MonsterCombat, AKilledMonsterDiesWithItsMotionAndLeavesAfterTheFade) {
    CMonster* m = Spawn(100, 500);
    CMoverEx::HitResult hit = Hit(900, 20000);
    // Takes the whole way of a killing hit in one call: damage, choice of the death type, dying
    // and the clean-up of the target displays. Other tests call SelectDeathType and Die on their
    // own to look at a single stage.
    m->ApplyDamageResult(hit);
    EXPECT_TRUE(m->IsStatus(CMoverEx::ST_DEAD));
    EXPECT_EQ(m->GetDeathType(), 1);
    EXPECT_TRUE(Journaled("RemoveMonsterTarget 100"));
    EXPECT_TRUE(Journaled("TargetWindowRemoved 100"));
    EXPECT_TRUE(Journaled("RemovePanelEntries 100"));
    EXPECT_TRUE(Journaled("RemoveOverheadDisplay 100 5"));
    const float fade = m->GetDieFadeTime();
    // With a fade of 0 the lower bound below would hold for any result, so the test stops here in
    // that case.
    ASSERT_GT(fade, 0.0f);
    const float gone = FramesUntilRemoved(100, 0.1f, 5.0f);
    EXPECT_GE(gone, fade);
    // The time is counted in frames of 0.1, so the removal may be seen late. The allowance of 0.25
    // is two frames and a little for rounding.
    EXPECT_LE(gone, fade + 0.25f);
}

TEST_F(MonsterCombat, ADestroyedMonsterWithoutDeathMotionsFadesInOneSecond) {
    CMonster* m = Spawn(100, 502);
    CMoverEx::HitResult hit = Hit(900, 20000);
    // The row's death type 4 becomes death type 3, the destroying death. It asks for a death
    // motion, and as none is found the log names the table id and the fade takes a fixed second.
    m->SelectDeathType(hit);
    m->Die(12, false);
    EXPECT_EQ(m->GetDeathType(), 3);
    EXPECT_FALSE(LogLinesWith("Can't find any death motion even die type is DIE_TYPE_DESTROY. - MobTable ID : 502")
                     .empty());
    EXPECT_FLOAT_EQ(m->GetDieFadeTime(), 1.0f);
    const float gone = FramesUntilRemoved(100, 0.1f, 5.0f);
    EXPECT_GE(gone, 1.0f);
    EXPECT_LE(gone, 1.25f);
}

// The number of registered death motions and the one expected to play.
struct DeathMotionCase {
    const char* name;
    int registered;      // "B_Death_01" .. registered
    const char* played;  // with the seeded generator
};

class DestroyDeathMotions : public MonsterCombat, public ::testing::WithParamInterface<DeathMotionCase> {};

// One registered death motion used to divide by zero (n / 2 == 0).
TEST_P(DestroyDeathMotions, ADestroyDeathPicksFromTheFirstHalf) {
    const DeathMotionCase& c = GetParam();
    CMonster* m = Spawn(100, 502);
    auto set = std::make_shared<VAnimationSet>();
    for (int i = 1; i <= c.registered; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "B_Death_%02d", i);
        // The motions are registered under 12, the same number the other tests hand to Die, with i
        // telling them apart. The set has to be on the monster before the killing hit.
        ASSERT_TRUE(set->RegisterAnimInfo(100 + i, 12, i, name, 1, 1.5f));
    }
    m->GetAnimEntity().SetAnimationSet(set);
    // Seeds again right before the hit, so that random numbers drawn during the spawn cannot shift
    // the pick.
    QmSrand(3);
    m->ApplyDamageResult(Hit(900, 20000));
    // With two motions the first half holds 2 / 2 = 1 candidate, so the second is not played. With
    // one motion 1 / 2 gives 0, and the only motion has to be played all the same.
    EXPECT_EQ(m->GetDeathSequence(), c.played);
}

INSTANTIATE_TEST_SUITE_P(Table, DestroyDeathMotions,
                         ::testing::Values(DeathMotionCase{"one", 1, "B_Death_01"},
                                           DeathMotionCase{"two", 2, "B_Death_01"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterCombat, DestructionWithPhysicsOffFadesAtOnceAndDropsTheComponent) {
    CMonster* m = Spawn(100, 510);
    ASSERT_NE(m->GetComponentOfType(V_RUNTIME_CLASS(VDestructionComponent)), nullptr);
    // Without the physics there is nothing to fly apart: the call sets a fade of 0.1 seconds and
    // removes the component, so a pointer taken to it earlier must not be used afterwards.
    SystemOption::GetInstance().SetDestructionPhysics(false);
    CMoverEx::HitResult hit = Hit(900, 1);
    EXPECT_TRUE(m->ApplyDeathDestruction(hit));
    EXPECT_FLOAT_EQ(m->GetDieFadeTime(), 0.1f);
    EXPECT_EQ(m->GetComponentOfType(V_RUNTIME_CLASS(VDestructionComponent)), nullptr);
    // The component is gone by now, yet the answer stays true: the monster remembers that its
    // destruction was applied, and a caller may ask more than once.
    EXPECT_TRUE(m->ApplyDeathDestruction(hit));  // once applied, always true
}

// The killing hit breaks a destructible monster apart away from it.
TEST_F(MonsterCombat, TheKillingHitBreaksADestructibleMonsterApart) {
    CMonster* m = Spawn(100, 510);
    auto* destruction =
        static_cast<VDestructionComponent*>(m->GetComponentOfType(V_RUNTIME_CLASS(VDestructionComponent)));
    ASSERT_NE(destruction, nullptr);
    // 10 of 10000 HP: the monster lives on, so the component must not receive its force yet,
    // although the hit carries a direction.
    CMoverEx::HitResult wound = Hit(900, 10);
    wound.yaw = 90.0f;
    m->ApplyDamageResult(wound);
    EXPECT_FALSE(destruction->IsForceApplied()) << "a hit that does not kill";
    CMoverEx::HitResult kill = Hit(900, 20000);
    kill.yaw = 90.0f;
    m->ApplyDamageResult(kill);
    ASSERT_TRUE(m->IsStatus(CMoverEx::ST_DEAD));
    ASSERT_TRUE(destruction->IsForceApplied());
    // A hit with yaw 90 points along +x, so the pieces are pushed that way.
    EXPECT_NEAR(destruction->GetForceDirection().x, 1.0f, 1e-5f);
}

TEST_F(MonsterCombat, DestructionPushesAwayFromTheHitAndFadesOut) {
    CMonster* m = Spawn(100, 510);
    auto* destruction =
        static_cast<VDestructionComponent*>(m->GetComponentOfType(V_RUNTIME_CLASS(VDestructionComponent)));
    ASSERT_NE(destruction, nullptr);
    // Fixes the duration, so that the two frames of 0.6 seconds below lie on both sides of it: 0.6
    // is too early for the fade and 1.2 is past the end.
    destruction->SetDuration(1.0f);
    CMoverEx::HitResult hit = Hit(900, 1);
    hit.yaw = 90.0f;
    // Called on a living monster with a hit of 1 damage: the method does not ask whether the hit
    // kills. That decision belongs to the damage path tested above.
    EXPECT_TRUE(m->ApplyDeathDestruction(hit));
    ASSERT_TRUE(destruction->IsForceApplied());
    EXPECT_NEAR(destruction->GetForceDirection().x, 1.0f, 1e-5f);
    EXPECT_NEAR(destruction->GetForceDirection().y, 0.0f, 1e-5f);
    // The strength is held to a range from 13 to 17, not to one value.
    EXPECT_GE(destruction->GetForceStrength(), 13.0f);
    EXPECT_LE(destruction->GetForceStrength(), 17.0f);
    EXPECT_FALSE(destruction->IsFadeOut());
    Frame(m, 0.6f);
    EXPECT_FALSE(destruction->IsFadeOut());
    Frame(m, 0.6f);
    EXPECT_TRUE(destruction->IsFadeOut());
    // A monster of another kind has no destruction.
    EXPECT_FALSE(Spawn(101, 500)->ApplyDeathDestruction(hit));
}

// The hit is an input and an output here: reactionAfter is the reaction the hit carries once the
// death type has been chosen.
struct DeathTypeCase {
    const char* name;
    std::uint32_t table;   // 500 light, 504 boss, 505 heavy grade 3
    std::uint8_t rowType;  // written into the row
    std::uint8_t reaction;
    int deathType;
    std::uint8_t reactionAfter;
};

class DeathTypes : public MonsterCombat, public ::testing::WithParamInterface<DeathTypeCase> {};

TEST_P(DeathTypes, FollowTheRowAndTheKillingHit) {
    const DeathTypeCase& c = GetParam();
    // SetRow replaces the whole spec, so the grade of 504 and 505 has to be given again; left out,
    // it would fall back to 1 and the boss and heavy cases would test a light monster.
    MonsterRowSpec spec{.key = c.table, .grade = static_cast<std::uint8_t>(c.table == 504 ? 4 : c.table == 505 ? 3 : 1),
                        .deathType = c.rowType};
    SetRow(spec);
    CMonster* m = Spawn(100, c.table);
    CMoverEx::HitResult hit = Hit(900, 1, c.reaction);
    // Takes the hit by reference and may rewrite it, which is why the hit is a named variable and
    // is read again below.
    m->SelectDeathType(hit);
    EXPECT_EQ(m->GetDeathType(), c.deathType);
    EXPECT_EQ(hit.reactionKind, c.reactionAfter);
}

// Row types 4 to 7 give the death type one below them, 3 to 6. With row type 0 a launching
// reaction (2 or 3) sends a light monster flying as type 2 and turns the reaction into 4, while
// grades 3 and 4 keep type 1 and their reaction. Row types 1 and 2 act on the heavy reactions
// tried here: 5 launches under row type 1, 4 destroys under row type 2, and a light 1 leaves type
// 1 in both.
INSTANTIATE_TEST_SUITE_P(
    Table, DeathTypes,
    ::testing::Values(DeathTypeCase{"row0_normal", 500, 0, 1, 1, 1},
                      DeathTypeCase{"row4_destroy", 500, 4, 1, 3, 1},
                      DeathTypeCase{"row5", 500, 5, 1, 4, 1},
                      DeathTypeCase{"row6", 500, 6, 1, 5, 1},
                      DeathTypeCase{"row7_removed", 500, 7, 1, 6, 1},
                      DeathTypeCase{"boss_keeps_row4", 504, 4, 1, 3, 1},
                      DeathTypeCase{"boss_not_launched", 504, 0, 2, 1, 2},
                      DeathTypeCase{"light_launched", 500, 0, 3, 2, 4},
                      DeathTypeCase{"heavy_monster_not_launched", 505, 0, 3, 1, 3},
                      DeathTypeCase{"row1_heavy_hit_launches", 500, 1, 5, 2, 4},
                      DeathTypeCase{"row1_light_hit_keeps", 500, 1, 1, 1, 1},
                      DeathTypeCase{"row2_heavy_destroys", 505, 2, 4, 3, 4},
                      DeathTypeCase{"row2_light_hit_keeps", 505, 2, 1, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterCombat, ALaunchedLightMonsterFliesWithTheLocalSimulationsValues) {
    CMonster* m = Spawn(100, 500);  // weight value 3
    CMoverEx::HitResult hit = Hit(900, 1, 2);
    m->SelectDeathType(hit);
    EXPECT_EQ(m->GetDeathType(), 2);
    EXPECT_EQ(hit.reactionKind, 4);
    // In test-client mode the launch values are filled in locally; 80 and 700 are those for the
    // weight value 3 of this row.
    EXPECT_FLOAT_EQ(hit.knockHeight, 80.0f);
    EXPECT_FLOAT_EQ(hit.flySpeed, 700.0f);
    CGeneral::GetInstance().m_iTestClient = 0;
    // The same hit on the same row, differing only in the mode. The zeros are what the hit came
    // with, so this shows that the choice of the death type writes no launch values of its own.
    CMoverEx::HitResult server = Hit(900, 1, 2);
    Spawn(101, 500)->SelectDeathType(server);
    EXPECT_FLOAT_EQ(server.knockHeight, 0.0f);  // the server's values stay
    EXPECT_FLOAT_EQ(server.flySpeed, 0.0f);
}

TEST_F(MonsterCombat, TypeSixIsRemovedAtOnce) {
    // Only the death type differs from the usual row 500, since the other fields of the spec keep
    // their defaults.
    SetRow({.key = 500, .deathType = 7});
    CMonster* m = Spawn(100, 500);
    CMoverEx::HitResult hit = Hit(900, 20000);
    m->SelectDeathType(hit);
    m->Die(12, false);
    EXPECT_EQ(m->GetDeathType(), 6);
    EXPECT_TRUE(m->IsStatus(CMoverEx::ST_DEAD));
    // A fade this short is over within the first ordinary frame, so the monster does not linger as
    // a corpse.
    EXPECT_FLOAT_EQ(m->GetDieFadeTime(), 0.01f);
    EXPECT_FALSE(Journaled("TargetWindowRemoved 100"));  // no death motion, no clean-up
}

TEST_F(MonsterCombat, TheLastBossTakesItsSummonsAlongAndRaisesTheDeathDirecting) {
    CMonster* boss = Spawn(100, 504);
    CMonster* minion = Spawn(101, 500);
    // The host id alone ties the minion to the boss. The bystander has the same table row but no
    // host, and therefore survives.
    minion->m_dwHostID = 100;
    CMonster* bystander = Spawn(102, 500);
    // Only the boss is hit; the minion's death has to follow from the boss's own.
    boss->ApplyDamageResult(Hit(900, 20000));
    EXPECT_TRUE(minion->IsStatus(CMoverEx::ST_DEAD));
    EXPECT_FALSE(bystander->IsStatus(CMoverEx::ST_DEAD | CMoverEx::ST_NO_HP));
    EXPECT_TRUE(Journaled("RaiseMonsterDeath 100"));
}

TEST_F(MonsterCombat, ABossWithAnotherLivingBossKeepsTheDirecting) {
    CMonster* boss = Spawn(100, 504);
    // The second boss is not linked to the first. That it lives is enough to hold back the death
    // directing.
    Spawn(103, 504);
    boss->ApplyDamageResult(Hit(900, 20000));
    EXPECT_FALSE(Journaled("RaiseMonsterDeath 100"));
}

TEST_F(MonsterCombat, LinkedDeathsEndTheHostsStealthBelowZero) {
    CMonster* host = Spawn(100, 500);
    host->SetStatus(CMoverEx::ST_STEALTH);
    // The count starts at 1, and each linked death takes one away: 1, 0, -1. The stealth ends
    // below zero, not at zero, so two linked monsters have to die here.
    host->SetLinkedStealth(1, 1);
    for (std::uint32_t id : {101u, 102u}) {
        CMonster* linked = Spawn(id, 500);
        // Set after the spawn and before the hit, because the dying monster finds its host through
        // this id.
        linked->m_dwHostID = 100;
        linked->ApplyDamageResult(Hit(900, 20000));
    }
    EXPECT_EQ(host->GetLinkedStealthCount(), -1);
    EXPECT_FALSE(host->IsStatus(CMoverEx::ST_STEALTH));
}

// framed tells whether the monster is expected to apply its own damage frame in the given mode.
struct OwnFrameCase {
    const char* name;
    int testClient;
    bool framed;
};

class OwnDamageFrames : public MonsterCombat, public ::testing::WithParamInterface<OwnFrameCase> {};

TEST_P(OwnDamageFrames, OnlyTestClientModeAppliesTheMonstersOwnFrame) {
    const OwnFrameCase& c = GetParam();
    // Set before the spawn, so the monster's HP differs from mode to mode. The test therefore
    // reads its HP below instead of expecting a number.
    CGeneral::GetInstance().m_iTestClient = c.testClient;
    TB_SKILL skill{};
    skill.key = 5000;
    skill.maxTargets = 100;
    LoadRows<TB_SKILL>("tb_Skill", {skill});
    CMonster* m = Spawn(100, 500);
    m->SetPosition({0, 0, 0});
    me->SetHitCylinder(0.0f, 100.0f);
    m->m_bAiActive = true;
    m->SetCurSkillTableIdx(5000);
    // A full circle of 500 around the monster at the origin, which holds the local player at y 100
    // and the monster itself. Only the target filter keeps the monster from hitting itself.
    AttackJudgmentTrigger trigger;
    trigger.radius = 500.0f;
    trigger.areaAngle = 360.0f;
    trigger.areaHeight = 400.0f;
    trigger.areaOffsetZ = -200.0f;
    trigger.damageFactor = 1.0f;
    trigger.targetFilter = 3;  // enemies
    me->SetMaxHP(500);
    me->SetHp(500);
    const std::int64_t ownHp = m->GetHp();
    // A time other than 0 makes an applied frame (3) easy to tell from none (-1).
    m_pTimer->SetTime(3.0f);
    // Whatever the name suggests, this call is what runs the monster's damage frame here. It
    // returns 1 in both modes, so the return value does not tell whether damage was applied, and 0
    // when the skill has no row.
    EXPECT_EQ(m->ClearBuffProcess(5000, &trigger, m->GetPosition()), 1);
    EXPECT_FLOAT_EQ(m->GetLastDamageFrameTime(), c.framed ? 3.0f : -1.0f);
    EXPECT_EQ(m->GetHp(), ownHp);  // enemies only: never itself
    EXPECT_TRUE(LogLinesWith("TestClientHit>> 100 hits 100:").empty());
    if (c.framed) {
        EXPECT_EQ(m->GetTargetID(), 900u);
        // Nobody else reports the hit: the player's HP falls by the damage
        // its line names, the line giving the HP before it.
        const std::vector<std::string> hits = LogLinesWith("TestClientHit>> 100 hits 900: damage ");
        // Checked before front() is used, which needs a line to be there; a second line would mean
        // that the player was hit twice by one frame.
        ASSERT_EQ(hits.size(), 1u);
        const std::string& line = hits.front();
        // Skips the 7 characters of "damage " and lets stoll read up to the first character that
        // is no digit. The damage is taken from the log because its amount is not fixed here.
        const long long damage = std::stoll(line.substr(line.find("damage ") + 7));
        EXPECT_GT(damage, 0);
        EXPECT_NE(line.find(", HP 500"), std::string::npos) << line;
        EXPECT_EQ(me->GetHp(), 500 - damage);
    } else {
        EXPECT_EQ(me->GetHp(), 500);  // the server reports what a hit takes
    }
    EXPECT_EQ(m->ClearBuffProcess(5999, &trigger, m->GetPosition()), 0);  // no such skill
}

// Both 1 and 2 count as test-client mode; only 0 leaves the damage to the server.
INSTANTIATE_TEST_SUITE_P(Table, OwnDamageFrames,
                         ::testing::Values(OwnFrameCase{"server", 0, false}, OwnFrameCase{"test_client", 1, true},
                                           OwnFrameCase{"test_client_2", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Breakable parts ----

TEST_F(MonsterCombat, ABrokenPartTransformsTheMonsterThroughTheRegistry) {
    CMonster* m = Spawn(100, 503, hkvVec3(400, -900, 20));
    // Led away from where it was made before its part breaks.
    m->SetPosition(hkvVec3(700, -900, 20));
    ASSERT_EQ(m->GetBreakablePart(0).partId, 31u);
    ASSERT_EQ(m->GetBreakablePart(1).partId, 32u);
    // Setting the HP to 0 does not start the transform by itself. The break is noticed with the
    // next damage the monster takes, hence the small hit that follows.
    m->SetBreakablePartHp(0, 0, m->GetBreakablePart(0).maxHp);
    m->DamageProcessHP(900, 10, 0, 0);
    // Only the arm is broken, so its first pair applies and names table row 504.
    EXPECT_EQ(m->GetPendingTransform(), 504u);
    EXPECT_TRUE(m->IsPartBreakPlaying());
    EXPECT_TRUE(m->IsInvincibleActor());
    m->DamageProcessHP(900, 10, 0, 0);
    EXPECT_EQ(m->GetHp(), 10000 - 10);  // invincible while the transform plays
    // Turned while the transform is pending, to show that the new form takes the yaw of this
    // moment and not the one at the break.
    m->SetYaw(45.0f);
    // The end of the break motion is what hands the transform to the registry; until then it is
    // only pending on the monster.
    m->ClearMotion();
    EXPECT_EQ(m_registry->GetQueuedTransformCount(), 1);
    // Only the registry's part of the frame runs: the old monster is not to think again once its
    // replacement is queued.
    Frame(nullptr, 0.1f);
    // The play scene's frame re-creates the queued monsters.
    m_registry->RecreateQueuedMonsters();
    // The new form has the old id but is another object, so it is fetched from the registry and
    // the old pointer is not used any more.
    CMonster* replaced = m_registry->GetMonster(100u);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->GetObjectIndex(), 504u);
    // The wounds carry over: the new form has 9990 HP and not a fresh 10000.
    EXPECT_EQ(replaced->GetHp(), 10000 - 10);
    EXPECT_EQ(replaced->GetTargetID(), 900u);
    EXPECT_FLOAT_EQ(replaced->GetYaw(), 45.0f);
    // The new form stands where the old one stood and keeps its spawn point.
    EXPECT_EQ(replaced->GetPosition(), hkvVec3(700, -900, 20));
    EXPECT_EQ(replaced->GetCreatePos(), hkvVec3(400, -900, 20));
}

TEST_F(MonsterCombat, BothPartsBrokenTakeTheSecondPair) {
    CMonster* m = Spawn(100, 503);
    m->SetBreakablePartHp(0, 0, 100);
    m->SetBreakablePartHp(1, 0, 100);
    // Both parts are at 0 before this one hit, so the monster goes straight to 505 and does not
    // pass through the arm's own form 504.
    m->DamageProcessHP(900, 10, 0, 0);
    EXPECT_EQ(m->GetPendingTransform(), 505u);
}

TEST_F(MonsterCombat, APairWithoutATableIdStartsNoTransform) {
    CMonster* m = Spawn(100, 503);
    m->SetBreakablePartHp(1, 0, 100);  // the leg's first pair has table id 0
    m->DamageProcessHP(900, 10, 0, 0);
    EXPECT_EQ(m->GetPendingTransform(), 0u);
    EXPECT_FALSE(m->IsPartBreakPlaying());
}

TEST_F(MonsterCombat, ServerModeNeverTransformsNorAppliesHp) {
    CGeneral::GetInstance().m_iTestClient = 0;
    CMonster* m = Spawn(100, 503);
    m->SetBreakablePartHp(0, 0, 100);
    m->DamageProcessHP(900, 10, 0, 0);
    // 100 is the value a monster has at its spawn in server mode; the hit of 10 is left to the
    // server to report.
    EXPECT_EQ(m->GetHp(), 100);
    EXPECT_EQ(m->GetPendingTransform(), 0u);
    // In test-client mode this call queues a pending transform. Here nothing is pending, so the
    // queue has to stay empty.
    m->ClearMotion();
    EXPECT_EQ(m_registry->GetQueuedTransformCount(), 0);
}

// ---- Motions, queued actions and skills ----

TEST_F(MonsterCombat, SuperArmourRefusesMotionsOutsideTheBreak) {
    CMonster* m = Spawn(100, 500);
    auto set = std::make_shared<VAnimationSet>();
    std::string catalogue;
    int key = 1000;
    // Five motions in two stances give ten lines with the keys 1000 to 1009, the first being "anim
    // 1000 1 0 0 M1_0 1". Both stances are listed so that a refused motion is not just one missing
    // from the set.
    for (int motion : {1, 17, 18, 24, 26})
        for (int stance : {0, 1})
            catalogue += "anim " + std::to_string(key++) + " " + std::to_string(motion) + " 0 " +
                         std::to_string(stance) + " M" + std::to_string(motion) + "_" + std::to_string(stance) +
                         " 1\n";
    ASSERT_EQ(set->Parse(catalogue), 0);
    m->GetAnimEntity().SetAnimationSet(set);
    // With the first flag set, motion 18 is refused and 24 still goes through. ChangeMotion
    // reports nothing useful here, so the test reads the current motion.
    m->SetSuperArmourFlags(true, false);
    m->ChangeMotion(18, 1, 1);
    EXPECT_NE(m->GetCurMotion(), 18);
    m->ChangeMotion(24, 1, 1);
    EXPECT_EQ(m->GetCurMotion(), 24);
    // The armour is taken off first, so that the refusal of 17 below can only come from the break
    // motion 26 that is playing.
    m->SetSuperArmourFlags(false, false);
    m->ChangeMotion(26, 1, 1);
    m->ChangeMotion(17, 1, 1);  // hit reactions wait for the break's end
    EXPECT_EQ(m->GetCurMotion(), 26);
    m->ChangeMotion(17, 1, 0);  // b 0 is not refused
    EXPECT_EQ(m->GetCurMotion(), 17);
    // The lock is stronger than the last argument: even a change with 0, which got past the break
    // motion above, is refused.
    m->SetMotionLock(true);
    m->ChangeMotion(1, 1, 0);
    EXPECT_EQ(m->GetCurMotion(), 17);
}

TEST_F(MonsterCombat, KindElevenSummonsReadWithinTheEntry) {
    CMonster* m = Spawn(100, 500, {5, 6, 0});
    // The summoner's target is handed on to the summon, which is checked below.
    m->SetTargetID(900);
    tagACTION_BUFFER entry;
    entry.Reset();
    entry.byKind = CMonster::kActionSummon;
    // The payload is two ids in this order: the new monster's id, then its table key. The cursor
    // goes back to 0 afterwards, because reading starts from it.
    entry.WriteDWord(120);
    entry.WriteDWord(500);
    entry.wCursor = 0;
    EXPECT_TRUE(m->ActionBufferProcess(entry));
    CMonster* summon = m_registry->GetMonster(120u);
    ASSERT_NE(summon, nullptr);
    EXPECT_EQ(summon->GetTargetID(), 900u);
    // A payload that ends inside the second id summons nothing.
    tagACTION_BUFFER cut;
    cut.Reset();
    cut.byKind = CMonster::kActionSummon;
    cut.WriteDWord(121);
    cut.wCursor = 0;
    // The first id fills bytes 0 to 3 and the second would need bytes 4 to 7, of which only 4 and
    // 5 lie within 6. The read has to stop at the capacity and not run into what follows.
    cut.wCapacity = 6;
    // True means that the entry has been dealt with, not that something was summoned.
    EXPECT_TRUE(m->ActionBufferProcess(cut));
    EXPECT_EQ(m_registry->GetMonster(121u), nullptr);
}

TEST_F(MonsterCombat, AttacksAndQueuedFollowUpsOnlyWhereTheAiRuns) {
    CMonster* m = Spawn(100, 500);
    auto& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
    sent.clear();
    // The monster has a skill and still sends nothing, as its AI is not run by this client.
    m->SetCurSkillTableIdx(7001);
    m->ActionAttack();
    EXPECT_TRUE(sent.empty());
    m->m_bAiActive = true;
    // The chance of 100 is there so that the test does not hang on a random draw. The view is
    // static on CMonster, and the tear-down clears it.
    CMonster::SetMonsterSkillView(7001, {.linkedSkill = 7002, .linkedChance = 100});
    m->ActionAttack();
    // The attack only notes the linked skill. It becomes the current one with
    // RunPendingLinkedSkill, which also empties the note.
    EXPECT_EQ(m->GetPendingLinkedSkill(), 7002u);
    m->RunPendingLinkedSkill();
    EXPECT_EQ(m->GetCurSkillTableIdx(), 7002);
    EXPECT_EQ(m->GetPendingLinkedSkill(), 0u);
    m->QueueFollowUpSkill(0, 0.5f, 7003, 100, true);
    m->QueueFollowUpSkill(1, 0.5f, 7004, 100, false);  // not armed: dropped
    // 0.4 of the 0.5 seconds have passed, so the queued skill still waits; the 0.2 below brings
    // the sum to 0.6 and starts it.
    m->UpdateQueuedSkills(0.4f);
    EXPECT_EQ(m->GetCurSkillTableIdx(), 7002);
    m->UpdateQueuedSkills(0.2f);
    EXPECT_EQ(m->GetCurSkillTableIdx(), 7003);
    int skillUses = 0;
    // Counts the requests with the numbers 6 and 8, adding 1 for each match. Three are expected:
    // the attack with 7001, the linked 7002 and the queued 7003.
    for (auto [main, sub] : sent) skillUses += main == 6 && sub == 8;
    EXPECT_EQ(skillUses, 3);
}

TEST_F(MonsterCombat, HitEffectCountsAndTheLimiter) {
    // Options 0 and 2 have ranges of their own. Option 5, which is outside the others, behaves
    // like option 1.
    struct Case {
        int option, min, max;
    } cases[] = {{0, 1, 2}, {2, 4, 7}, {1, 3, 4}, {5, 3, 4}};
    for (const Case& c : cases) {
        // The count varies between calls, so many draws are held against the range instead of one
        // against a value.
        for (int i = 0; i < 50; ++i) {
            const int n = CMonster::CHitFXMinimizer::GetHitEffectCount(c.option);
            EXPECT_GE(n, c.min) << c.option;
            EXPECT_LE(n, c.max) << c.option;
        }
    }
    CMonster::CHitFXMinimizer limiter;
    EXPECT_TRUE(limiter.TryStart(1.0f));
    // Only 0.05 seconds after the last start. The refused try must not restart the wait, or 1.1
    // would be too early as well.
    EXPECT_FALSE(limiter.TryStart(1.05f));
    EXPECT_TRUE(limiter.TryStart(1.1f));
}

// ---- Frame tables ----

struct RemainCase {
    const char* name;
    float remain;
    float after;
    bool refreshed;
    int shown;
};

class RemainTimes : public MonsterCombat, public ::testing::WithParamInterface<RemainCase> {};

TEST_P(RemainTimes, RefreshOncePerSecondOrPerMinuteAboveSixty) {
    const RemainCase& c = GetParam();
    CMonster* m = Spawn(100, 506);
    m->SetRemainTime(c.remain);
    // Setting the time may already journal a display, so the journal is emptied to leave only what
    // the update writes.
    m_journal.clear();
    // The remaining time was set at time 0, so this value is also the time that has passed.
    m_pTimer->SetTime(c.after);
    m->UpdateRemainTime();
    if (c.refreshed) {
        EXPECT_EQ(m_journal, Journal{"RemainTime 100 " + std::to_string(c.shown)});
    } else {
        EXPECT_TRUE(m_journal.empty());
    }
}

// From 60 downwards each full second refreshes: 60 - 1 shows 59. Above 60 only a change of minute
// does: 61 - 1 = 60 shows nothing, 61 - 2 = 59 does. Half a second is too short, and 0.5 - 1 is
// shown as 0 and not as a negative time.
INSTANTIATE_TEST_SUITE_P(Table, RemainTimes,
                         ::testing::Values(RemainCase{"sixty", 60.0f, 1.0f, true, 59},
                                           RemainCase{"sixty_one", 61.0f, 1.0f, false, 0},
                                           RemainCase{"sixty_one_minute_changes", 61.0f, 2.0f, true, 59},
                                           RemainCase{"below_a_second", 30.0f, 0.5f, false, 0},
                                           RemainCase{"never_below_zero", 0.5f, 1.0f, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FarCase {
    const char* name;
    int option;
    float distance;
    int visible;
};

class ParticleFar : public MonsterCombat, public ::testing::WithParamInterface<FarCase> {};

TEST_P(ParticleFar, TheExactFarDistanceHides) {
    const FarCase& c = GetParam();
    CMonster* m = Spawn(100, 500);
    SystemOption::GetInstance().SetParticleVisibility(c.option);
    // The distance is that between the local player and the monster, so moving the player along y
    // sets it.
    me->SetPosition({0, c.distance, 0});
    m->UpdateParticleVisibility();
    EXPECT_EQ(m->GetParticleVisibleArgs()[0], c.visible);
}

// The far distances are 5000, 10000 and 100000 for the options 0, 1 and 2. Particles show only
// strictly below them: 4999 is visible and 5000 is not.
INSTANTIATE_TEST_SUITE_P(Table, ParticleFar,
                         ::testing::Values(FarCase{"low_inside", 0, 4999.0f, 1}, FarCase{"low_exact", 0, 5000.0f, 0},
                                           FarCase{"mid_exact", 1, 10000.0f, 0},
                                           FarCase{"mid_inside", 1, 9999.0f, 1},
                                           FarCase{"high_exact", 2, 100000.0f, 0},
                                           FarCase{"high_inside", 2, 99000.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FacingCase {
    const char* name;
    int mode;
    int movementType;  // 2 stationary, 4 turn-locked
    bool superArmourB;
    float yaw;
    float targetYaw;
};

class Facing : public MonsterCombat, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(Facing, ModesSetYawAndTargetYaw) {
    const FacingCase& c = GetParam();
    CMonster* m = Spawn(100, 500);
    // Yaw and target yaw both start at 10, so a refused call leaves 10 and an accepted one shows
    // 90, separately for each of the two.
    m->SetYaw(10.0f);
    m->SetTargetYaw(10.0f);
    m->SetMovementType(c.movementType);
    m->SetSuperArmourFlags(false, c.superArmourB);
    m->SetFacingYaw(90.0f, c.mode);
    EXPECT_FLOAT_EQ(m->GetYaw(), c.yaw);
    EXPECT_FLOAT_EQ(m->GetTargetYaw(), c.targetYaw);
}

// Mode 0 turns even a turn-locked monster, which mode 1 respects. Mode 2 is held back by the
// second super-armour flag. Mode 3 moves only the target yaw, leaving the turning to later frames,
// and does nothing for a stationary monster.
INSTANTIATE_TEST_SUITE_P(Table, Facing,
                         ::testing::Values(FacingCase{"mode0", 0, 0, false, 90, 90},
                                           FacingCase{"mode0_turn_locked", 0, 4, false, 90, 90},
                                           FacingCase{"mode1", 1, 0, false, 90, 90},
                                           FacingCase{"mode1_turn_locked", 1, 4, false, 10, 10},
                                           FacingCase{"mode2", 2, 0, false, 90, 90},
                                           FacingCase{"mode2_super_armour", 2, 0, true, 10, 10},
                                           FacingCase{"mode3_target_only", 3, 0, false, 10, 90},
                                           FacingCase{"mode3_stationary", 3, 2, false, 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// low and high bound the head's turn; relax marks the case in which there is nothing to look at.
struct TurnCase {
    const char* name;
    float targetYaw;
    float yaw;  // TurnHead's yaw argument, 0 for a relax
    float low;
    float high;
    bool relax;
};

class HeadTurns : public MonsterCombat, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(HeadTurns, FollowTheWrappedDifference) {
    const TurnCase& c = GetParam();
    CMonster* m = Spawn(100, 507);  // turn mode 4: head-turn set 0
    m->SetYaw(0.0f);
    m->SetTargetYaw(c.targetYaw);
    Frame(m, 0.0f);  // no time: the mover's own turn leaves the yaw
    const CMover::HeadTurn& head = m->GetHeadTurn();
    EXPECT_EQ(head.relax, c.relax);
    EXPECT_FLOAT_EQ(head.yaw, c.yaw);
    EXPECT_FLOAT_EQ(head.low, c.low);
    EXPECT_FLOAT_EQ(head.high, c.high);
    EXPECT_EQ(head.speed, 6);
}

// The difference is wrapped first: 181 becomes 181 - 360 = -179 and turns the head the other way,
// while 180 itself stays positive. A positive difference gives yaw 90 with the range from -45 to
// the difference, a negative one yaw -90 with the range from the difference to 45.
INSTANTIATE_TEST_SUITE_P(Table, HeadTurns,
                         ::testing::Values(TurnCase{"left", 30.0f, 90.0f, -45.0f, 30.0f, false},
                                           TurnCase{"exactly_180_stays", 180.0f, 90.0f, -45.0f, 180.0f, false},
                                           TurnCase{"181_is_minus_179", 181.0f, -90.0f, -179.0f, 45.0f, false},
                                           TurnCase{"none", 0.0f, 0.0f, 0.0f, 0.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterCombat, PitchBlendFollowsTheDifferenceAndOutlineTheNation) {
    CMonster* m = Spawn(100, 508);  // turn mode 1
    m->SetYaw(0.0f);
    m->SetTargetYaw(-90.0f);
    Frame(m, 0.0f);
    // The sign follows the direction of the turn: a difference of -90 degrees gives a weight of
    // -2.
    EXPECT_FLOAT_EQ(m->GetPitchBlendWeightApplied(), -2.0f);
    // Hostile (2) outlines red, neutral (3) yellow.
    EXPECT_EQ(m->GetOutlineState(), 1);
    EXPECT_FLOAT_EQ(m->GetOutlineThickness(), 0.035f);
    m->SetNation(3);
    // Called by hand, as no frame runs between the change of nation and the check.
    m->UpdateOutline();
    EXPECT_EQ(m->GetOutlineState(), 2);
    EXPECT_FLOAT_EQ(m->GetOutlineColor().y, 1.0f);
    // A nation that is neither hostile nor neutral has no outline state, and its thickness goes
    // back to 0.012.
    m->SetNation(1);
    m->UpdateOutline();
    EXPECT_EQ(m->GetOutlineState(), 0);
    EXPECT_FLOAT_EQ(m->GetOutlineThickness(), 0.012f);
}

// Status, movement type, stance and knock-down are set on a fresh monster, so each case can be
// read on its own.
struct TurnRuleCase {
    const char* name;
    std::uint32_t status;
    int movementType;
    bool battle;
    bool knockedDown;
    bool canTurn;
    bool canMove;  // where the mover's own rule allows it
};

class TurnRules : public MonsterCombat, public ::testing::WithParamInterface<TurnRuleCase> {};

TEST_P(TurnRules, StatusMovementTypeAndStanceDecide) {
    const TurnRuleCase& c = GetParam();
    CMonster* m = Spawn(100, 500);
    m->SetStatus(c.status);
    m->SetMovementType(c.movementType);
    m->SetStanceState(c.battle ? 1 : 0);
    m->SetKnockDown(c.knockedDown);
    // The motion has rules of its own for turning and moving; a standing monster keeps them out of
    // the result.
    ASSERT_EQ(m->GetCurMotion(), CMoverEx::MOTION_STAND);
    EXPECT_EQ(m->IsCanTurn(), c.canTurn);
    // Only a refusal is checked. Where canMove is true the mover's own rule still has a say, so
    // the test makes no claim about the result.
    if (!c.canMove) {
        EXPECT_FALSE(m->IsCanMove());
    }
}

// Type 2 may neither turn nor move even in battle, while type 3 may turn but not move. Type 1
// depends on the stance: refused at peace, allowed in battle. Being knocked down stops the turning
// alone as far as these rules go.
INSTANTIATE_TEST_SUITE_P(
    Table, TurnRules,
    ::testing::Values(TurnRuleCase{"standing", 0, 0, false, false, true, true},
                      TurnRuleCase{"dying", CMoverEx::ST_NO_HP, 0, false, false, false, false},
                      TurnRuleCase{"bound", CMoverEx::ST_BOUND, 0, false, false, false, false},
                      TurnRuleCase{"controlled", 0x1000000, 0, false, false, false, false},
                      TurnRuleCase{"stationary", 0, 2, true, false, false, false},
                      TurnRuleCase{"no_moves", 0, 3, true, false, true, false},
                      TurnRuleCase{"guard_at_peace", 0, 1, false, false, false, false},
                      TurnRuleCase{"guard_in_battle", 0, 1, true, false, true, true},
                      TurnRuleCase{"knocked_down", 0, 0, true, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterCombat, AttackEventsNeedASkillAndAnEvent) {
    CMonster* m = Spawn(100, 500);
    EXPECT_EQ(m->ProcessAttackEvent(1), 0);  // no current skill
    // The event returned 0 for want of a skill, and yet the monster counts as processing an
    // attack.
    EXPECT_TRUE(m->IsAttackProcessing());
    m->SetCurSkillTableIdx(5000);
    EXPECT_EQ(m->ProcessAttackEvent(1), 0);  // no action data: no event
    // Skill 5000 is given no row in this test, so the damage frame ends with a log line and
    // applies nothing.
    m->ApplySkillDamageFrame(5000, 1, 1, m->GetPosition(), 0.0f);
    EXPECT_FALSE(LogLinesWith("ApplySkillDamageFrame>> Not found skill table. (5000)").empty());
}

TEST_F(MonsterCombat, RunAnimationsFallBackToTheGeneralRun) {
    struct Case {
        // Each line gives key, motion, direction, stance (1 battle, 0 normal), name and length.
        const char* catalogue;
        const char* battleRun;
        const char* normalRun;
    } cases[] = {
        {"anim 1 0 0 1 B_Run 1.0\n", "B_Run", "B_Run"},
        {"anim 1 0 0 1 B_Run 1.0\nanim 2 0 0 1 B_Run_L 1.0\nanim 3 0 0 0 N_Run 1.0\n", "B_Run", "N_Run"},
    };
    std::uint32_t id = 100;
    for (const Case& c : cases) {
        CMonster* m = Spawn(id++, 500);
        auto set = std::make_shared<VAnimationSet>();
        ASSERT_EQ(set->Parse(c.catalogue), 0);
        m->GetAnimEntity().SetAnimationSet(set);
        m->RegisterStandardAnimations();
        const VAnimationSet* result = m->GetAnimEntity().GetAnimationSet();
        ASSERT_NE(result, nullptr);
        // Motion 5 is the run, followed by direction and stance. With B_Run alone in the
        // catalogue, direction 3 at peace falls back to the battle run; once N_Run is there, the
        // normal stance takes that instead.
        EXPECT_EQ(result->GetAnimName(result->GetAnimIndex(5, 0, 1)), c.battleRun);
        EXPECT_EQ(result->GetAnimName(result->GetAnimIndex(5, 3, 0)), c.normalRun);
    }
    // The second monster, whose catalogue has a left run: direction 1 takes its own animation, so
    // the general run only fills the gaps.
    const VAnimationSet* last = m_registry->GetMonster(101u)->GetAnimEntity().GetAnimationSet();
    EXPECT_EQ(last->GetAnimName(last->GetAnimIndex(5, 1, 1)), "B_Run_L");
}

// A monster turns to its target: by its turn motions when its catalogue has
// them, by its yaw alone when it has none (it must not wait for a turn
// motion it cannot play). The gaze flags name the gaze animations it has.
TEST_F(MonsterCombat, AMonsterTurnsToItsTargetWithOrWithoutTurnAnimations) {
    struct Case {
        const char* catalogue;
        bool turnMotion;        // a turn motion plays
        // B_Gaze_F counts 1 and B_Gaze_L 2, so a catalogue with both gives 3.
        std::uint8_t gazeFlags;
    } cases[] = {
        {"anim 1 1 0 1 B_Stand 2.0\n", false, 0},
        {"anim 1 1 0 1 B_Stand 2.0\nanim 2 4 0 1 B_Gaze_F 1.0\n", false, 1},
        {"anim 1 1 0 1 B_Stand 2.0\nanim 2 0 0 1 B_Turn_L 0.5\nanim 3 0 0 1 B_Turn_R 0.5\n"
         "anim 4 0 0 1 B_Gaze_F 1.0\nanim 5 0 0 1 B_Gaze_L 1.0\n",
         true, 3},
    };
    std::uint32_t id = 100;
    for (const Case& c : cases) {
        // The player stands at x 0 and the same y, so the monster has to turn from yaw 0 to 90 to
        // face it.
        CMonster* m = Spawn(id++, 500, hkvVec3(-300, 100, 0));  // the local player 300 to its right
        auto set = std::make_shared<VAnimationSet>();
        ASSERT_EQ(set->Parse(c.catalogue), 0);
        m->GetAnimEntity().SetAnimationSet(set);
        m->RegisterStandardAnimations();
        EXPECT_EQ(m->m_byGazeAnimFlags, c.gazeFlags) << c.catalogue;
        m->SetMotion(CMoverEx::MOTION_STAND, true, 1);
        m->SetYaw(0.0f);
        m->SetTargetID(me->GetID());
        bool turnMotion = false;
        // 240 frames of a sixtieth are four seconds, time enough for the whole turn with or
        // without a motion.
        for (int frame = 0; frame < 240; ++frame) {
            Frame(m, 1.0f / 60.0f);
            const int motion = m->GetCurMotion();
            // Kept once it is true: the turn motion lasts half a second and is over long before
            // the loop ends.
            turnMotion = turnMotion || motion == CMoverEx::MOTION_TURN_L || motion == CMoverEx::MOTION_TURN_R;
        }
        EXPECT_EQ(turnMotion, c.turnMotion) << c.catalogue;
        if (!c.turnMotion) EXPECT_NEAR(m->GetYaw(), 90.0f, 1.0f) << c.catalogue;  // facing +x
        // Removed before the next case, which places its monster at the same point.
        m_registry->DestroyMonster(m->GetID());
    }
}

TEST_F(MonsterCombat, AiStateNamesAndDebugText) {
    EXPECT_STREQ(CMonster::GetAiStateString(0), "None");
    EXPECT_STREQ(CMonster::GetAiStateString(28), "Request Help");
    EXPECT_STREQ(CMonster::GetAiStateString(37), "PWait");
    // 37 is the last named state; a number past it gives an empty string instead of reading beyond
    // the names.
    EXPECT_STREQ(CMonster::GetAiStateString(38), "");
    // Only the low byte counts: 264 is 256 + 8 and names the same state as 8.
    EXPECT_STREQ(CMonster::GetAiStateString(256 + 8), "Attack");
    CMonster* m = Spawn(100, 500);
    EXPECT_EQ(m->GetAiState(), 0);
    m->DrawAiDebugText();  // no AI: nothing printed
    // Either nothing was journaled at all or the last line does not begin with "Print"; the spawn
    // may leave other lines.
    EXPECT_TRUE(m_journal.empty() || m_journal.back().rfind("Print", 0) != 0);
}

TEST_F(MonsterCombat, PortalDisplayStandsAboveTheMonster) {
    CMonster* m = Spawn(100, 500);
    m->UpdatePortalDisplay(2);
    // The line holds id, state and height; the recorder cuts the height down to a whole number.
    EXPECT_TRUE(Journaled("PortalDisplay 100 2 50"));
}

// ---- Requests on the loopback server ----

class MonsterRequests : public MonsterCombat {
protected:
    void SetUp() override {
        MonsterCombat::SetUp();
        // The server has to listen before the parser's socket connects. A failed ASSERT in the
        // set-up makes the test body be skipped, while the tear-down still runs.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
    }
    void TearDown() override {
        // Takes things down in reverse: first the client's socket, then the server, and the world
        // last.
        qmtest::ResetParserSocket();
        server.Stop();
        MonsterCombat::TearDown();
    }
    qmloop::LoopbackServer server;
};

TEST_F(MonsterRequests, AnAiDrivenMonsterSendsStanceAndPositionCorrections) {
    CMonster* m = Spawn(100, 500, {1, 2, 3});
    m->SetBattleStance(1, 0);  // not driven here: nothing sent
    // Puts the stance back to 0, so that the call with 1 further down is a real change. Left at 1,
    // it would count as unchanged and send nothing.
    m->SetBattleStance(0, 0);
    m->m_bAiActive = true;
    m->SetTargetYaw(30.0f);
    m->SetBattleStance(1, 0);
    m->SetBattleStance(1, 0);  // unchanged: nothing more
    // Only stored at this point; the correction goes out with PreThinkFunction, so the stance
    // frame comes first.
    m->PushWrongPosInfo({7, 8, 9});
    m->PreThinkFunction();
    // The frames arrive through a socket, so the test waits for them. The size check that follows
    // then catches a third one, such as a repeated stance.
    ASSERT_TRUE(server.WaitForFrames(2, 5000));
    const auto frames = server.GetFrames();
    ASSERT_EQ(frames.size(), 2u);
    // Expected layout: the two request numbers, the monster's id, its position 1, 2, 3, the target
    // yaw 30, then the two arguments of SetBattleStance. Fields are written by type, so the widths
    // matter as much as the values.
    qmloop::Bytes stance{5, 7};
    qmloop::Put<std::uint32_t>(stance, 100);
    for (float v : {1.0f, 2.0f, 3.0f, 30.0f}) qmloop::Put(stance, v);
    qmloop::Put<std::uint32_t>(stance, 1);
    qmloop::Put<std::uint32_t>(stance, 0);
    EXPECT_EQ(frames[0].body, stance);
    qmloop::Bytes wrong{23, 85};
    qmloop::Put<std::uint32_t>(wrong, 100);
    qmloop::Put<std::uint32_t>(wrong, 0);
    // This field is 16 bits wide between 32-bit ones. Writing it as a 32-bit zero would shift the
    // position by two bytes and fail the comparison.
    qmloop::Put<std::int16_t>(wrong, 0);
    for (float v : {7.0f, 8.0f, 9.0f}) qmloop::Put(wrong, v);
    EXPECT_EQ(frames[1].body, wrong);
}

// ---- Hooks of the frame, the scripts and the presentation ----

TEST_F(MonsterCombat, AStandingMonsterTheServerReportedGoneBecomesAZombieOnce) {
    // The first case meets all the conditions, and each of the others breaks one of them: the
    // report, the standing motion, being alive, or the kind.
    struct Case {
        const char* name;
        std::uint32_t table;
        bool departed;
        int motion;
        bool dead;
        bool zombie;
    };
    const Case cases[] = {
        {"reported gone and standing", 500, true, 1, false, true},
        {"not reported gone", 500, false, 1, false, false},
        {"moving", 500, true, 3, false, false},
        {"dead", 500, true, 1, true, false},
        {"a kind without the check", 501, true, 1, false, false},
    };
    std::uint32_t id = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMonster* m = Spawn(++id, c.table);
        // The player's list of departed ids is how the report of a monster gone reaches the check.
        if (c.departed) me->AddDepartedPlayer(id);
        m->SetCurMotion(c.motion);
        if (c.dead) m->SetStatus(CMoverEx::ST_DEAD);
        m->UpdateZombieCheck(0.1f);
        m->UpdateZombieCheck(1.0f);  // the next check: listed once only
        const auto& zombies = me->GetZombieList();
        // Counted instead of searched, so that an id entered twice by the two checks above fails
        // too.
        EXPECT_EQ(std::count(zombies.begin(), zombies.end(), id), c.zombie ? 1 : 0);
    }
}

TEST_F(MonsterCombat, TheZombieCheckRunsOnceASecond) {
    CMonster* m = Spawn(200, 500);
    m->SetCurMotion(1);
    m->UpdateZombieCheck(0.1f);  // checked: not reported gone yet
    me->AddDepartedPlayer(200);
    // 0.5 and 0.25 make 0.75, still short of a second. These values have exact binary forms, so
    // the next 0.25 reaches 1.0 without rounding error.
    m->UpdateZombieCheck(0.5f);
    m->UpdateZombieCheck(0.25f);
    EXPECT_TRUE(me->GetZombieList().empty());
    m->UpdateZombieCheck(0.25f);  // a second after the last check
    EXPECT_EQ(me->GetZombieList(), std::vector<std::uint32_t>{200});
}

TEST_F(MonsterCombat, AControllerGivesUpItsStepOnlyWhileNothingMovesTheMonster) {
    CMonster* m = Spawn(100, 500);
    vHavokCharacterController* controller = m->GetPhysicsControl();
    ASSERT_NE(controller, nullptr);
    m->PreThinkFunction();
    EXPECT_FALSE(controller->IsStepEnabled()) << "at rest";
    m->SetMotionDeltaAnim({0, 0, 1e-6f});
    m->PreThinkFunction();
    EXPECT_FALSE(controller->IsStepEnabled()) << "a delta within the tolerance";
    m->SetMotionDeltaAnim({0, 0, 1e-3f});
    m->PreThinkFunction();
    EXPECT_TRUE(controller->IsStepEnabled()) << "the animation's delta";
    // Clears the animation's delta, so that the step enabled next can only come from the
    // world-space delta.
    m->ResetMotionDelta();
    m->SetMotionDeltaWorldSpace({5, 0, 0});
    m->PreThinkFunction();
    EXPECT_TRUE(controller->IsStepEnabled()) << "a delta asked for";
    controller->StepController(*m, 0.1f);
    // 5 units in a step of 0.1 seconds make a speed of 50.
    EXPECT_FLOAT_EQ(controller->GetCurrentLinearVelocity().x, 50.0f);
    m->PreThinkFunction();
    EXPECT_TRUE(controller->IsStepEnabled()) << "the controller still moved in its last step";
    // This step finds no delta left to carry out, so the controller comes to rest and the next
    // PreThinkFunction switches its step off.
    controller->StepController(*m, 0.1f);
    m->PreThinkFunction();
    EXPECT_FALSE(controller->IsStepEnabled()) << "the step that did not move";
}

TEST_F(MonsterCombat, TheFramesMoveStepKeepsAMonsterItsAiMayNotMoveWhereItIs) {
    // The mover's frame runs the monster's own move-motion update: a monster
    // its AI drives that may not move (stationary) drops its move motion and
    // stays where it is instead of walking to its target, and its controller
    // steps although nothing else moves it.
    CMonster* m = Spawn(100, 500);
    vHavokCharacterController* controller = m->GetPhysicsControl();
    ASSERT_NE(controller, nullptr);
    m->m_bAiActive = true;
    // Type 2 is the stationary one, which IsCanMove refuses even in battle.
    m->SetMovementType(2);
    const hkvVec3 start = m->GetPosition();
    m->SetMotion(CMoverEx::MOTION_RUN, true, 1);
    // A target 500 units away along x makes any walking show up in the x coordinate checked below.
    m->SetMovePosition(start.x + 500.0f, start.y);
    m->PreThinkFunction();
    EXPECT_NE(m->GetCurMotion(), CMoverEx::MOTION_RUN);
    EXPECT_FLOAT_EQ(m->GetPosition().x, start.x);
    EXPECT_TRUE(controller->IsStepEnabled());
    // Moving, it is stopped: its target is gone.
    m->SetMotion(CMoverEx::MOTION_RUN, true, 1);
    // The first pass began with a monster that had only its run motion; this one is also marked as
    // moving and so has to be stopped.
    m->SetMoving(true);
    m->PreThinkFunction();
    EXPECT_FALSE(m->HasMoveTarget());
    EXPECT_NE(m->GetCurMotion(), CMoverEx::MOTION_RUN);
    EXPECT_FLOAT_EQ(m->GetPosition().x, start.x);
}

TEST_F(MonsterCombat, HidingTurnsTheParticlesOffAndKeepsTheMonsterShown) {
    CMonster* m = Spawn(100, 500);
    // Made invisible first, so that IsVisible being true below shows that SetHide itself turned
    // the monster visible again.
    m->SetVisible(false);
    m->SetHide(true);
    EXPECT_EQ(m->GetParticleVisibleArgs(), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(m->IsVisible());
    m->SetHide(false);
    // Only the first of the four values changes with hiding; it is the same one the far-distance
    // check reads.
    EXPECT_EQ(m->GetParticleVisibleArgs(), (std::array<int, 4>{1, 0, 0, 0}));
}

TEST_F(MonsterCombat, HeadAndLinkEffectValuesComeFromTheRow) {
    std::vector<TB_MONSTER> rows;
    for (const MonsterRowSpec& spec : m_rows) rows.push_back(MakeRow(spec));
    // MonsterRowSpec has no height or link-effect fields, so this row is finished by hand and
    // loaded together with the fixture's rows.
    TB_MONSTER tall = MakeRow({.key = 520});
    tall.height = 230;
    tall.linkEffectScale = 1.5f;
    tall.linkEffectOffsetZ = -12;
    rows.push_back(tall);
    LoadRows<TB_MONSTER>("tb_Monster", rows);
    CMonster* withRow = Spawn(100, 520, {1, 2, 3});
    // Added straight to the world without a table key, which leaves it without a row and makes the
    // fallback values visible.
    CMonster* withoutRow = Add<CMonster>("CMonster", 101, {1, 2, 3});
    hkvVec3 head;
    withRow->GetHeadPosition(head);
    // The head is the position raised by the row's height: 3 + 230 = 233. Without a row a height
    // of 160 is used, which gives the 163 below.
    EXPECT_EQ(head, hkvVec3(1, 2, 233));
    withoutRow->GetHeadPosition(head);
    EXPECT_EQ(head, hkvVec3(1, 2, 163));
    EXPECT_FLOAT_EQ(withRow->GetLinkEffectScale(), 1.5f);
    EXPECT_FLOAT_EQ(withRow->GetLinkEffectOffsetZ(), -12.0f);
    EXPECT_FLOAT_EQ(withoutRow->GetLinkEffectScale(), 1.0f);
    EXPECT_FLOAT_EQ(withoutRow->GetLinkEffectOffsetZ(), 0.0f);
}

TEST_F(MonsterCombat, AWinMotionClassNeedsItsAnimation) {
    CMonster* m = Spawn(100, 500);
    auto set = std::make_shared<VAnimationSet>();
    ASSERT_EQ(set->Parse("anim 1 0 0 1 B_Win_01 1.0\nanim 2 0 0 1 B_Win_02 1.0\n"), 0);
    m->GetAnimEntity().SetAnimationSet(set);
    // Files an animation the set already has, found by name, under the motion number given. The
    // lookups below use that number with direction 0 and the battle stance.
    EXPECT_TRUE(m->SetupWinMotionClass(90, "B_Win_01"));
    EXPECT_TRUE(m->SetupWinMotionClass(91, "B_Win_02"));
    EXPECT_FALSE(m->SetupWinMotionClass(92, "B_Win_03"));
    const VAnimationSet* result = m->GetAnimEntity().GetAnimationSet();
    EXPECT_EQ(result->GetAnimName(result->GetAnimIndex(90, 0, 1)), "B_Win_01");
    EXPECT_EQ(result->GetAnimName(result->GetAnimIndex(91, 0, 1)), "B_Win_02");
    // The refused class must leave no entry behind, and a negative index means that none was
    // found.
    EXPECT_LT(result->GetAnimIndex(92, 0, 1), 0);
}

TEST_F(MonsterCombat, AChangedWeaponMeshPlaysTheWeaponsChangeAnimation) {
    TB_MONSTER_WEAPON changing{};
    changing.key = 61;
    changing.changeAnimation = L"B_Weapon_Change";
    TB_MONSTER_WEAPON still = changing;
    // A copy under another key whose animation name is "0", which stands for no animation.
    still.key = 62;
    still.changeAnimation = L"0";
    LoadRows<TB_MONSTER_WEAPON>("tb_Monster_Weapon", {changing, still});
    std::vector<TB_MONSTER> rows;
    for (const MonsterRowSpec& spec : m_rows) rows.push_back(MakeRow(spec));
    TB_MONSTER a = MakeRow({.key = 521}), b = MakeRow({.key = 522});
    a.weaponId = 61;
    b.weaponId = 62;
    rows.push_back(a);
    rows.push_back(b);
    LoadRows<TB_MONSTER>("tb_Monster", rows);
    struct Case {
        const char* name;
        std::uint32_t table;
        int motion;
        int rebuilds;
    };
    // A weapon leads to one rebuild of the mesh entries whether or not it has an animation. Only a
    // real animation name also moves the monster to motion 40; without a weapon nothing happens.
    const Case cases[] = {
        {"a change animation", 521, 40, 1},
        {"the change animation \"0\"", 522, 1, 1},
        {"no weapon", 500, 1, 0},
    };
    std::uint32_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMonster* m = Spawn(++id, c.table);
        auto set = std::make_shared<VAnimationSet>();
        // Both stances are listed for standing and for the change, so the result does not depend
        // on the stance the monster spawns with.
        ASSERT_EQ(set->Parse("anim 1 1 0 0 N_Stand 1\nanim 2 1 0 1 B_Stand 1\n"
                             "anim 3 40 0 0 B_Weapon_Change 1\nanim 4 40 0 1 B_Weapon_Change_Battle 1\n"),
                  0);
        m->GetAnimEntity().SetAnimationSet(set);
        m->SetCurMotion(1);
        // Counts from here, because the spawn may have caused rebuilds already.
        const int before = m->GetMeshEntryRebuilds();
        m->NotifyWeaponMeshChanged();
        EXPECT_EQ(m->GetCurMotion(), c.motion);
        EXPECT_EQ(m->GetMeshEntryRebuilds() - before, c.rebuilds);
    }
}

// What the AI reads of a hit is the reaction that plays: a flinch (motions 15
// and 16) is a general hit, the airborne reaction (23) a hit in the air. The
// target's hit state steers the script's transitions (condition 27), and the
// escape reaction of a monster hit while it flinches stands it up.
TEST_F(MonsterCombat, TheAiReadsGeneralAndAirHitsFromTheReactionThatPlays) {
    qmtest::TempDir dir;
    const std::string script = dir / "HitWatch.lua";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before InitAi reads it. The script starts in state 1 and goes to 35 when condition 27 reads
    // 1, or to 36 when it reads 2.
    std::ofstream(script) << "function Initial_Normal(monster)\n"
                             "  local ai = monster:GetAi()\n"
                             "  ai:SetAiCheckTime(0.1)\n"
                             "  ai:SetEscapeInfo(1, 10000, 0, 0, 100, 0, '800')\n"
                             "  ai:RegisterStateFunctions(35)\n"
                             "  ai:RegisterStateFunctions(36)\n"
                             "  ai:RegisterConditions(1, 35, 27, '=', 1)\n"
                             "  ai:RegisterConditions(1, 36, 27, '=', 2)\n"
                             "  return 1\n"
                             "end\n";
    struct Case {
        const char* name;
        int targetMotion;
        int state;  // the AI's state after one check
    };
    // The knock-back is the counter-example: it is a reaction as well but neither a general nor an
    // air hit, so the AI stays in state 1.
    const Case cases[] = {
        {"flinch left", 15, 35}, {"flinch right", 16, 35}, {"hit in the air", 23, 36}, {"knock-back", 17, 1}};
    std::uint32_t id = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMonster* m = Spawn(++id, 500, {0, 0, 0});
        ASSERT_TRUE(m->InitAi(script.c_str()));
        m->m_bAiActive = true;  // as the registry sets it for a kind-9 monster
        ASSERT_NE(m->GetAi(), nullptr);
        ASSERT_EQ(m->GetAi()->GetState(), 1);
        m->SetTargetID(me->GetID());
        // The motion is set on the target, not on the monster, since the condition looks at what
        // the target goes through.
        me->SetCurMotion(c.targetMotion);
        // 0.2 seconds are longer than the script's check time of 0.1, so the AI has made its check
        // by the end of the frame.
        Frame(m, 0.2f);
        EXPECT_EQ(m->GetAi()->GetState(), c.state);
    }
    me->SetCurMotion(1);

    // Hit while it flinches, the escape reaction stands the monster up; hit
    // while it runs, it keeps running.
    auto set = std::make_shared<VAnimationSet>();
    ASSERT_EQ(set->Parse("anim 1 1 0 0 N_Stand 1\nanim 2 1 0 1 B_Stand 1\n"), 0);
    // 15 is a flinch and ends in standing (1); 5 is the run and has to stay.
    for (const int motion : {15, 5}) {
        SCOPED_TRACE(motion);
        CMonster* m = Spawn(++id, 500, {0, 0, 0});
        ASSERT_TRUE(m->InitAi(script.c_str()));
        m->GetAnimEntity().SetAnimationSet(set);
        m->SetCurMotion(motion);
        m->ApplyDamageHP(me->GetID(), 10, 0, 0);
        EXPECT_EQ(m->GetCurMotion(), motion == 15 ? 1 : 5);
    }
}

// The script's "target lies on the ground" (condition 26 = 2) holds only
// once the knock-down has laid the target down, not while it still falls;
// the motion that plays on the target writes both states.
TEST_F(MonsterCombat, TheAiSeesItsTargetDownOnlyWhenItLies) {
    qmtest::TempDir dir;
    const std::string script = dir / "DownWatch.lua";
    // The only way out of state 1 is condition 26 with the value 2, so state 35 after the frame
    // means that the AI saw the target lying.
    std::ofstream(script) << "function Initial_Normal(monster)\n"
                             "  local ai = monster:GetAi()\n"
                             "  ai:SetAiCheckTime(0.1)\n"
                             "  ai:RegisterStateFunctions(35)\n"
                             "  ai:RegisterConditions(1, 35, 26, '=', 2)\n"
                             "  return 1\n"
                             "end\n";
    auto set = std::make_shared<VAnimationSet>();
    ASSERT_EQ(set->Parse("anim 1 1 0 0 N_Stand 1\nanim 2 18 0 0 B_Knock_Down 1\n"), 0);
    // The set goes on the player: its motions are what the AI watches in this test.
    me->GetAnimEntity().SetAnimationSet(set);
    struct Case {
        const char* name;
        int animKey;
        int knockStep;
        int state;  // the AI's state after one check
    };
    // Animation 2 is the knock-down, motion 18, and the step tells its stages apart. Step 1 is
    // still the fall and does not count, while 2 and 3 both find the target on the ground.
    const Case cases[] = {{"standing", 1, 0, 1},
                          {"falling in the knock-down", 2, 1, 1},
                          {"lying down", 2, 2, 35},
                          {"hit while lying", 2, 3, 35}};
    std::uint32_t id = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMonster* m = Spawn(++id, 500, {0, 0, 0});
        ASSERT_TRUE(m->InitAi(script.c_str()));
        m->m_bAiActive = true;
        ASSERT_NE(m->GetAi(), nullptr);
        m->SetTargetID(me->GetID());
        // Set before the motion starts, because starting the motion is what writes the state the
        // AI reads, and it has to see this step.
        me->SetKnockStep(c.knockStep);
        ASSERT_TRUE(me->ChangeMotionSequence(c.animKey, false));
        Frame(m, 0.2f);
        EXPECT_EQ(m->GetAi()->GetState(), c.state);
    }
    // Puts the player back on its feet, so that the knock-down does not outlast the loop.
    me->SetKnockStep(0);
    (void)me->ChangeMotionSequence(1, false);
}

// The script's "the target's skill reaches me" (condition 25 = 1): the
// target runs a skill (status 1) whose range holds the monster, or a skill
// without range.
TEST_F(MonsterCombat, TheAiSeesWhetherItsTargetsSkillReachesIt) {
    qmtest::TempDir dir;
    const std::string script = dir / "RangeWatch.lua";
    // State 35 is entered only when condition 25 reads 1; otherwise the AI stays in state 1.
    std::ofstream(script) << "function Initial_Normal(monster)\n"
                             "  local ai = monster:GetAi()\n"
                             "  ai:SetAiCheckTime(0.1)\n"
                             "  ai:RegisterStateFunctions(35)\n"
                             "  ai:RegisterConditions(1, 35, 25, '=', 1)\n"
                             "  return 1\n"
                             "end\n";
    TB_SKILL ranged{};
    ranged.key = 6100;
    ranged.rangeMin = 0;
    ranged.rangeMax = 200;
    TB_SKILL everywhere{};
    // Its range fields stay 0, which means a skill without range and not one that reaches nobody:
    // it counts even at 5000.
    everywhere.key = 6101;
    LoadRows<TB_SKILL>("tb_Skill", {ranged, everywhere});
    struct Case {
        const char* name;
        int skill;
        bool running;
        float at;  // the monster's distance from the target
        int state;
    };
    const Case cases[] = {{"in range", 6100, true, 150.0f, 35},
                          {"out of range", 6100, true, 300.0f, 1},
                          {"a skill without range", 6101, true, 5000.0f, 35},
                          {"no skill running", 6100, false, 150.0f, 1}};
    me->SetPosition({0, 0, 0});
    std::uint32_t id = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The player is at the origin, so x is the distance. 150 lies within the range of 200 and
        // 300 beyond it.
        CMonster* m = Spawn(++id, 500, {c.at, 0, 0});
        ASSERT_TRUE(m->InitAi(script.c_str()));
        m->m_bAiActive = true;
        ASSERT_NE(m->GetAi(), nullptr);
        m->SetTargetID(me->GetID());
        // The skill row is set in the case without a running skill too. That case has the distance
        // of the first one, so only the missing status 1 can keep the AI in state 1.
        me->SetCurSkillRow(c.skill);
        if (c.running) me->SetStatus(1);
        else me->ClearStatus(1);
        Frame(m, 0.2f);
        EXPECT_EQ(m->GetAi()->GetState(), c.state);
    }
    me->ClearStatus(1);
    me->SetCurSkillRow(0);
}

TEST_F(MonsterCombat, AiDebugTextStandsAtTheMonstersScreenPoint) {
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(::qmtest::InSourceDir("/sample/root")));
    CMonster* m = Spawn(100, 500, {0, 0, 0});
    const bool started = m->InitAi("Scripts/Ai_Client/DemoMonster.lua");
    // Removed before the result is asserted, so a script that fails to start does not leave the
    // directory registered for later tests.
    VisFile_cl::RemoveDataDirectory(::qmtest::InSourceDir("/sample/root"));
    ASSERT_TRUE(started);
    VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    // The main render context is shared with other tests, so its camera position is kept here and
    // put back at the end.
    const hkvVec3 camera = context->GetCameraPosition();
    context->ResetCamera();  // looking along +y, whatever an earlier test placed
    context->SetCameraPosition({0, -1000, 0});
    m->DrawAiDebugText();
    // 10 units up at 1000 units ahead, through the view's focal length:
    // the first line that far above the centre, each next 20 pixels lower.
    int width = 0, height = 0;
    context->GetSize(width, height);
    float focalX = 0.0f, focalY = 0.0f;
    context->GetFocalLengths(focalX, focalY);
    // Screen y grows downwards, so a point above the view's centre has its height subtracted.
    const float cx = static_cast<float>(width) / 2, cy = static_cast<float>(height) / 2 - 10.0f * focalY / 1000.0f;
    const std::vector<std::pair<float, float>> lines{{cx, cy}, {cx, cy + 20}, {cx, cy + 40}};
    EXPECT_EQ(presentation.printedAt, lines);
    ASSERT_GE(m_journal.size(), 3u);
    // The last two lines are checked by their beginnings only, because the values in them depend
    // on the AI.
    EXPECT_EQ(m_journal[m_journal.size() - 2].rfind("Print State(", 0), 0u);
    EXPECT_EQ(m_journal.back().rfind("Print Fuzzy(", 0), 0u);
    presentation.printedAt.clear();
    // The camera looks along +y and now stands 500 past the monster. A projection without a test
    // for this would still give a point, mirrored through the centre.
    context->SetCameraPosition({0, 500, 0});  // the monster behind the camera
    m->DrawAiDebugText();
    EXPECT_TRUE(presentation.printedAt.empty());
    context->SetCameraPosition(camera);
}

}  // namespace
}  // namespace regtest::monster_combat_test
