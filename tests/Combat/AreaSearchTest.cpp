// Test-client judgments over a fixture of movers: the target filters, the
// target cap, the candidate rules, delayed projectiles, spreads and bones.
#include <bit>
#include <cmath>
#include <cstring>
#include <set>

#include "Engine/VisSkeleton.h"
#include "JudgmentFixture.h"
#include "Win32/CrtRandom.h"

namespace judgetest {
namespace {

// A caster whose ride binds another mover; it notes when the ride goes.
class RidingMonster : public CMonster {
public:
    std::uint32_t GetRideBoundID() const override { return ride; }
    // Only counts and leaves ride set, so a second release would show as 2.
    void DetachRide() override { ++detached; }
    std::uint32_t ride = 0;
    int detached = 0;
};

TEST_F(JudgmentTest, CandidateFilterTable) {
    AddPlayer(8, {0, -50, 0});
    AddMonster(20, {0, -60, 0});
    AddMonster(21, {0, -70, 0});
    struct Case {
        int filter;
        std::vector<std::uint32_t> ids;
    };
    // The vectors are compared in order, so the table also fixes the sequence: the caster first,
    // then the other player, then the monsters. Filter 5 takes everyone, 4 drops the caster, 3
    // leaves the monsters and 6 the other players. Values such as 0, 2 and 0x107 give the caster
    // and the other player.
    const Case cases[] = {
        {1, {kMe}},           {4, {8, 20, 21}},  {5, {kMe, 8, 20, 21}}, {3, {20, 21}},
        {6, {8}},             {0, {kMe, 8}},     {2, {kMe, 8}},         {0x107, {kMe, 8}},
    };
    for (const Case& c : cases) {
        std::vector<CMoverEx*> out;
        CollectSkillCandidates(me, c.filter, out);
        std::vector<std::uint32_t> ids;
        for (CMoverEx* m : out) ids.push_back(m->GetID());
        EXPECT_EQ(ids, c.ids) << "filter " << c.filter;
    }
}

TEST_F(JudgmentTest, CapKeepsTheNearestAndMovesHitPartsWithIds) {
    auto* far = AddMonster(20, {0, -5, 0});
    auto* nearest = AddMonster(21, {0, -1, 0});
    auto* middle = AddMonster(22, {0, -3, 0});
    // Each body has a hit part number of its own, so a part left behind when an id is replaced
    // would show up beside the wrong target.
    far->RegisterHitCollision("Body", 0.0f, 1, {});
    nearest->RegisterHitCollision("Body", 0.0f, 2, {});
    middle->RegisterHitCollision("Body", 0.0f, 3, {});
    trigger.targetFilter = 3;
    trigger.reactionKind = 0x105;
    skill.maxTargets = 2;
    EXPECT_EQ(list.ResolveSkillTarget(me, &trigger, &skill, count), 0);
    ASSERT_EQ(count, 2);
    // 22 (distance 3) displaced 20 (distance 5) at index 0; 20 was then
    // compared with index 1 (distance 1) only and dropped.
    EXPECT_EQ(Targets(2), (std::vector<std::uint32_t>{22, 21}));
    EXPECT_EQ(g_byAttackTargetHitPart[0], 3) << "the hit part moved with its id";
    EXPECT_EQ(g_byAttackTargetHitPart[1], 2);
    EXPECT_EQ(g_bAttackTargetReactionType[0], 5) << "the reaction kind's low byte";
}

TEST_F(JudgmentTest, FilterOneWritesTheCasterOnceWhateverTheCap) {
    AddMonster(20, {0, -50, 0});
    trigger.targetFilter = 1;
    // A cap of 0 does not keep the caster out, and the monster in range is not listed. No body was
    // searched, so the slot holds kNoHitPart.
    skill.maxTargets = 0;
    EXPECT_EQ(list.ResolveSkillTarget(me, &trigger, &skill, count), 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(g_dwAttackTarget[0], kMe);
    EXPECT_EQ(g_byAttackTargetHitPart[0], kNoHitPart);
}

TEST_F(JudgmentTest, CandidateRules) {
    auto* defence3 = AddMonster(20, {0, -50, 0});
    defence3->SetDefenseType(3);
    auto* dead = AddMonster(21, {0, -60, 0});
    dead->SetStatus(CMoverEx::ST_DEAD);
    auto* dying = AddMonster(22, {0, -70, 0});
    dying->SetStatus(CMoverEx::ST_DEAD);
    // A dead mover with this life state and time left on its die delay still counts as a target,
    // unlike 21, which is plainly dead.
    dying->SetLifeState(1);
    dying->SetDieDelay(0.5f);
    auto* hidden = AddMonster(23, {0, -80, 0});
    hidden->SetVisible(false);
    trigger.targetFilter = 3;
    struct Case {
        std::int16_t kind;
        std::vector<std::uint32_t> ids;
    };
    // Kind 7 drops the mover with defence type 3, while kinds 0 and 42 keep it. The dead and the
    // hidden mover are missing under all three.
    for (const Case& c : {Case{0, {20, 22}}, Case{7, {22}}, Case{42, {20, 22}}}) {
        count = 0;
        trigger.judgmentKind = c.kind;
        EXPECT_EQ(list.ResolveSkillTarget(me, &trigger, &skill, count), 0);
        EXPECT_EQ(Targets(count), c.ids) << "kind " << c.kind;
    }
}

TEST_F(JudgmentTest, RideBoundMoverOutsideTheAreaIsAddedAndTheRideReleased) {
    // The rider is not in the registry: the candidates are the local player
    // (inside the area) and the mount (far outside it).
    VSmartPtr<RidingMonster> rider = new RidingMonster;
    rider->SetID(31);
    AddMonster(32, {0, 5000, 0});
    rider->ride = 32;
    // Filter 5 lets both players and monsters through, so the mount passes the filter and only its
    // distance of 5000 would keep it out.
    trigger.targetFilter = 5;
    std::uint8_t n = 0;
    tagATTACK_AREA area{};
    // The area starts out zeroed and is filled here from the rider's position, so this has to run
    // before the search that reads it.
    ComputeSkillDirection(rider.GetPtr(), rider->GetPosition(), 0.0f, trigger.areaShape, trigger, area);
    list.SearchAreaTargets(rider.GetPtr(), area, &trigger, n, &skill);
    ASSERT_EQ(n, 2);
    // The mount comes after the target found in the area, and without a hit part because no body
    // of it was hit.
    EXPECT_EQ(Targets(2), (std::vector<std::uint32_t>{kMe, 32}));
    EXPECT_EQ(g_byAttackTargetHitPart[1], kNoHitPart);
    EXPECT_EQ(rider->detached, 1);
}

TEST_F(JudgmentTest, BlackboardWritesStopAt100Entries) {
    // Ids 100 to 229 make 130 candidates, more than the list holds, and the skill's own cap of 255
    // is higher still. The list size therefore decides, and the count stops at 100.
    for (std::uint32_t id = 100; id < 230; ++id) AddMonster(id, {0, -10, 0});
    trigger.targetFilter = 4;
    skill.maxTargets = 255;
    EXPECT_EQ(list.ResolveSkillTarget(me, &trigger, &skill, count), 0);
    EXPECT_EQ(count, 100) << "the cap is at most 100";
    std::uint8_t full = 100;
    // A push to a full list returns false and leaves the count alone, so it cannot run past the
    // last slot.
    EXPECT_FALSE(PushAttackTarget(full, 1, 0, 0));
    EXPECT_EQ(full, 100);
    EXPECT_FALSE(LogLinesWith("dropped").empty());
}

TEST_F(JudgmentTest, DelayedProjectileIsRecordedThenFiredFromItsOrigin) {
    trigger.judgmentKind = JUDGE_PROJECTILE;
    trigger.areaAngle = 2.0f;  // a missile
    trigger.projectileDelay = 0.5f;
    trigger.m_wID = 12;
    me->SetPosition({100, 200, 0});
    // While recording, the call answers -1 and stores the shot with the caster's position at that
    // moment, (100, 200, 0).
    EXPECT_EQ(list.ResolveSkillTarget(me, &trigger, &skill, count), -1);
    EXPECT_EQ(me->GetDelayedProjectileCount(), 1);
    EXPECT_TRUE(Entities<Missile>("Missile").empty()) << "nothing is fired while recording";

    me->SetPosition({0, 0, 0});
    // With the flag at 0 the same call fires the shot instead of recording it. The caster has
    // moved to the origin by now, so the missile's position tells which of the two places was
    // used.
    list.SetDelayedProjectileFlag(0);
    EXPECT_EQ(list.ResolveSkillTarget(me, &trigger, &skill, count), 0);
    EXPECT_EQ(me->GetDelayedProjectileCount(), 0);
    const auto missiles = Entities<Missile>("Missile");
    ASSERT_EQ(missiles.size(), 1u);
    EXPECT_EQ(missiles[0]->GetPosition(), hkvVec3(100, 200, 0)) << "fired from the recorded origin";
    EXPECT_EQ(missiles[0]->GetRecord().attackId, 12);
}

TEST_F(JudgmentTest, SpreadOfThreeLiesInMinusThreeToTwo) {
    auto* caster = AddMonster(20, {0, 0, 0});
    trigger.judgmentKind = JUDGE_PROJECTILE;
    trigger.areaAngle = 2.0f;
    trigger.randomSpreadX = 3;
    trigger.value21 = std::bit_cast<std::uint32_t>(100.0f);
    // With this yaw a shot without spread flies along +x, which atan2 reports as 0, so the rounded
    // angle is the spread itself.
    caster->SetYaw(90.0f);
    // The fixed seed makes the 200 shots repeatable, so seeing all six values does not depend on
    // luck.
    QmSrand(11);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(list.ResolveSkillTarget(caster, &trigger, &skill, count), 0);
        const auto missiles = Entities<Missile>("Missile");
        // Missiles of earlier rounds stay in the list, so the size grows by one per shot and the
        // last entry is the newest.
        ASSERT_EQ(missiles.size(), static_cast<std::size_t>(i + 1));
        const hkvVec3 v = missiles.back()->GetVelocity();
        seen.insert(static_cast<int>(std::lround(std::atan2(v.y, v.x) * 57.295776f)));
        EXPECT_EQ(caster->GetCurRandomShootProjectileDirX(), 0) << "the spread is set back after the shot";
    }
    // The range is half open: a spread of 3 gives -3 to 2 and not 3.
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2}));
}

TEST_F(JudgmentTest, BoneOriginOrTheMoversOwnWhenTheBoneIsMissing) {
    // The bone lies at y -400, so with a radius of 100 it reaches the monster at -450, 50 away,
    // but not the one at -30. From the mover's own position it is the other way round.
    me->RegisterHitCollision("Bip01 R Hand", 0.0f, 1, {0, -400, 0});
    AddMonster(20, {0, -450, 0});
    AddMonster(21, {0, -30, 0});
    trigger.radius = 100.0f;
    trigger.targetFilter = 3;
    struct Case {
        const char* bone;
        std::uint32_t target;
    };
    for (const Case& c : {Case{"Bip01 R Hand", 20}, Case{"Bip01 L Foot", 21}}) {
        count = 0;
        std::strncpy(trigger.boneName, c.bone, sizeof trigger.boneName - 1);
        EXPECT_EQ(list.ResolveSkillTarget(me, &trigger, &skill, count), 0);
        EXPECT_EQ(Targets(count), std::vector<std::uint32_t>{c.target}) << c.bone;
    }
}

// A skeleton bone turns the search: its yaw (third angle + 90) faces the
// area, and the mover's yaws come back afterwards.
TEST_F(JudgmentTest, ASkeletonBoneFacesTheSearchByItsTurn) {
    // The third angle is -90 degrees, and adding 90 gives a yaw of 0, which faces -y where the
    // monster stands. The mover's own yaw of 180 faces away from it.
    me->GetSkeleton().AddBone("Bip01 Spine", {0, 0, 0}, hkvEulerUtil::ConvertEulerToMat3_Rad(0, 0, -1.5707964f));
    AddMonster(20, {0, -100, 0});
    trigger.radius = 200.0f;
    trigger.areaAngle = 90.0f;
    trigger.targetFilter = 3;
    me->SetYaw(180.0f);
    // The two yaws differ, so the checks at the end would notice if one were restored from the
    // other.
    me->SetTargetYaw(170.0f);
    count = 0;
    EXPECT_EQ(list.ResolveSkillTarget(me, &trigger, &skill, count), 0);
    EXPECT_TRUE(Targets(count).empty()) << "facing away, without the bone";
    std::strncpy(trigger.boneName, "Bip01 Spine", sizeof trigger.boneName - 1);
    count = 0;
    EXPECT_EQ(list.ResolveSkillTarget(me, &trigger, &skill, count), 0);
    EXPECT_EQ(Targets(count), std::vector<std::uint32_t>{20});
    EXPECT_NEAR(me->GetYaw(), 180.0f, 1e-3f);
    EXPECT_NEAR(me->GetTargetYaw(), 170.0f, 1e-3f);
}

TEST_F(JudgmentTest, KindFourAndNoTrigger) {
    trigger.judgmentKind = JUDGE_NONE;
    // A marker in the first slot shows that this kind leaves the list as it was and does not clear
    // it.
    g_dwAttackTarget[0] = 77;
    EXPECT_EQ(list.ResolveSkillTarget(me, &trigger, &skill, count), -1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(g_dwAttackTarget[0], 77u);
    EXPECT_EQ(list.ResolveSkillTarget(me, nullptr, &skill, count), kNoJudgmentTrigger);
    // Both entry points check for the trigger themselves and answer with the same code.
    EXPECT_EQ(list.SearchSkillTargets(me, 0, 0, 0, nullptr, &skill, count), kNoJudgmentTrigger);
}

}  // namespace
}  // namespace judgetest
