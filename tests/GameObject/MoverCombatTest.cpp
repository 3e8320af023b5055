// The mover's combat: defence sources, hit reactions, damage formulas,
// skills, buffs and death, on a mover of a small animation catalogue with a
// manual clock and table rows of its own.
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "Engine/Vision.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MoverTestSupport.h"
#include "GamePlugin/AttackArea.h"
#include "GamePlugin/CDebugLog.h"
#include "Scene/GameWorldManager.h"
#include "Win32/CrtRandom.h"

namespace {

using movertest::ManualClock;

// A line holds the animation's key, its motion, a number within the motion, the stance, the name
// and the length in seconds; two lines are marked as upper-body animations. The tests expect these
// numbers directly, for example key 602 for Skill_Cut_End, motion 17 for the knock-back and 2 s
// for the stand, so a changed line can change expected results far below.
constexpr const char* kCatalogue =
    "anim 1 1 0 0 N_Stand 2.0\n"
    "anim 2 1 0 1 B_Stand 2.0\n"
    "anim 20 3 0 0 N_Walk_F 1.0\n"
    "anim 24 3 0 1 B_Walk_F 1.0\n"
    "anim 40 5 0 0 N_Run_F 0.8\n"
    "anim 44 5 0 1 B_Run_F 0.8\n"
    "anim 120 12 0 1 B_Die 1.0\n"
    "anim 130 13 0 1 B_Die_Down 1.0\n"
    "anim 150 15 0 1 B_DMG_Front 0.4\n"
    "anim 160 16 0 1 B_DMG_Back 0.4\n"
    "anim 170 17 0 1 B_KB_Start 0.5\n"
    "anim 180 18 0 1 B_KD_Str_Start 0.5\n"
    "anim 190 19 0 1 B_KD_Up_Start 0.5\n"
    "anim 200 20 0 1 B_KD_Ham_Start 0.5\n"
    "anim 210 21 0 1 B_KD_Ham_B 0.5\n"
    "anim 220 22 0 1 B_Stun 0.5\n"
    "anim 230 23 0 1 B_Air_Hit 0.5\n"
    "anim 500 50 0 1 B_DMG_W_L 0.3 upper\n"
    "anim 501 50 1 1 B_DMG_W_R 0.3 upper\n"
    "anim 600 60 0 1 Skill_Cut_Start 0.5\n"
    "anim 601 60 1 1 Skill_Cut_Charge 0.5\n"
    "anim 602 60 2 1 Skill_Cut_End 0.7\n"
    "anim 603 60 3 1 Skill_Cut_End_02 0.7\n"
    "anim 610 61 0 1 Skill_Hold_Attack01 0.6\n";

std::shared_ptr<const VAnimationSet> CombatSet() {
    // Parsed once, on first use, and then shared as a const set by the movers of these tests. If
    // parsing failed, the EXPECT would be reported in whichever test asked first, and later tests
    // would get the same set without a message.
    static std::shared_ptr<const VAnimationSet> set = [] {
        auto parsed = std::make_shared<VAnimationSet>();
        EXPECT_EQ(parsed->Parse(kCatalogue), 0);
        return parsed;
    }();
    return set;
}

// Answers from plain members and maps where the mover asks for HP, rows or the screen, and leaves
// the combat rules to CMoverEx. A test therefore prepares a case by setting members and reads the
// outcome from the mover, the stats map or the journal.
class CombatMover : public CMoverEx {
public:
    bool IsMyPlayer() const override { return myPlayer; }
    bool IsPlayerClass() const override { return playerClass; }
    // HP is held in 64 bits and narrowed to int here, so test values have to fit an int.
    int GetHp() const override { return static_cast<int>(hp); }
    int GetMaxHp() const override { return maxHp; }
    void SetHP(std::int64_t value) override { hp = value; }
    // The entry is written before the base runs, so "die" stands ahead of whatever the death
    // itself adds to the journal. A call that the base ignores is still recorded.
    int RealDie(int motion) override {
        journal.push_back("die " + std::to_string(motion));
        return CMoverEx::RealDie(motion);
    }
    bool CallDieDirectingScript() override {
        journal.push_back("OnRealDie");
        return true;
    }
    // The screen: x from the world's x, y from its height; nothing below
    // the ground.
    bool ProjectToScreen(const hkvVec3& point, float& x, float& y) const override {
        // A point below the ground returns false and leaves x and y unset, so the caller may use
        // them only after true.
        if (point.z < 0.0f) return false;
        x = point.x + 100.0f, y = point.z;
        return true;
    }
    void CallHudRemoveTargeting(const char* function, int x, int y) override {
        journal.push_back(std::string(function) + " " + std::to_string(x) + " " + std::to_string(y));
    }
    // Additions and removals go into one running sum, so a stat that is given and taken back in
    // full ends at 0. The first access creates the entry at 0.
    int AddStat(int stat, float value) override {
        stats[stat] += value;
        return 0;
    }
    int RemoveStat(int stat, float value) override {
        stats[stat] -= value;
        return 0;
    }
    bool LookupBuffRow(int buffId, BuffRowView& out) const override {
        auto it = buffs.find(buffId);
        if (it == buffs.end()) return false;
        out = it->second;
        return true;
    }
    bool LookupSkillRow(int skillId, SkillRowView& out) const override {
        auto it = skills.find(skillId);
        if (it == skills.end()) return false;
        out = it->second;
        return true;
    }

    // Decides whether StartSkill may move on to the row's linkedSkill; false by default, so the
    // other skill tests play the skill they ask for.
    bool FollowsLinkedSkill() const override { return followsLinked; }

    bool myPlayer = false;
    bool playerClass = false;
    bool followsLinked = false;
    std::int64_t hp = 1000;
    int maxHp = 1000;
    std::map<int, float> stats;
    std::map<int, BuffRowView> buffs;
    std::map<int, SkillRowView> skills;
    std::vector<std::string> journal;
};

class CombatTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pClock = new ManualClock();
        Vision::SetTimer(m_pClock);
        // The ground belongs to a singleton that outlives the test, so TearDown clears it again;
        // otherwise a later test would inherit a floor at 0.
        GameWorldManager::GetInstance().SetGroundHeight(0.0f);
        mover = std::make_unique<CombatMover>();
        mover->SetType(CGameObject::TYPE_MONSTER);
        mover->SetID(77);
        mover->GetAnimEntity().SetAnimationSet(CombatSet());
        // The stance is set before the motion so that the stand starts from the stance 1
        // animations.
        mover->SetStanceState(1);
        mover->SetMotion(CMoverEx::MOTION_STAND, false);
        // Restarts the random sequence for each test, so draws do not depend on which tests ran
        // before.
        QmSrand(1);
    }
    void TearDown() override {
        mover.reset();
        GameWorldManager::GetInstance().SetGroundHeight(std::nullopt);
        Vision::SetTimer(nullptr);
    }
    // A hit that can trigger any of the reactions. The knock height is deliberately above 0,
    // because a knock with height 0 is turned into a flinch, and the yaw of 90 gives the hit a
    // direction.
    static CMoverEx::HitResult Hit(int kind, int attackType = 1) {
        CMoverEx::HitResult hit;
        hit.reactionKind = static_cast<std::uint8_t>(kind);
        hit.attackType = static_cast<std::uint8_t>(attackType);
        hit.damage = 10;
        hit.yaw = 90.0f;
        hit.knockHeight = 100.0f;
        return hit;
    }

    ManualClock* m_pClock = nullptr;
    std::unique_ptr<CombatMover> mover;
};

// ---- Defence -----------------------------------------------------------------

TEST_F(CombatTest, DefenceTypeFollowsItsSources) {
    // The arguments are the source, the defence type, an id and a time in seconds. Removal takes
    // the source and the id, so the id has to be the one used when adding.
    mover->AddDefenseSource(CMoverEx::DEFSRC_BUFF, 2, 5, 0.0f);
    EXPECT_EQ(mover->GetDefenseType(), 2);
    // Type 3 wins while both sources are present. Once source 9 is gone the type falls back to 2
    // and not to none, because the buff source was kept underneath. No UpdateDefenseType call is
    // needed after adding or removing.
    mover->AddDefenseSource(CMoverEx::DEFSRC_SERVER, 3, 9, 4.0f);
    EXPECT_EQ(mover->GetDefenseType(), 3);
    EXPECT_TRUE(mover->IsInvincibleActor());
    mover->RemoveDefenseSource(CMoverEx::DEFSRC_SERVER, 9);
    EXPECT_FALSE(mover->IsInvincibleActor());
    EXPECT_EQ(mover->GetDefenseType(), 2);
    mover->RemoveDefenseSource(CMoverEx::DEFSRC_BUFF, 5);
    EXPECT_EQ(mover->GetDefenseType(), 0);
    EXPECT_EQ(mover->GetDefenseSourceBits(), 0u);
}

// A motion start settles the defence type again: a super armour that a
// disabling effect switched off since (the plug-in's disabled bits change
// nothing by themselves) falls to none once the next motion starts.
TEST_F(CombatTest, AMotionStartSettlesTheDefenceTypeAgain) {
    mover->AddDefenseSource(CMoverEx::DEFSRC_BUFF, 2, 5, 0.0f);
    mover->UpdateDefenseType();
    ASSERT_EQ(mover->GetDefenseType(), 2);
    mover->SetDisabledDefenseTypes(2);
    EXPECT_EQ(mover->GetDefenseType(), 2);
    mover->SetMotion(CMoverEx::MOTION_WALK, true);
    ASSERT_EQ(mover->GetCurMotion(), CMoverEx::MOTION_WALK);
    EXPECT_EQ(mover->GetDefenseType(), 0);
    // The buff source was never removed. Clearing the disabled bits therefore brings type 2 back,
    // but again not before the next motion starts.
    mover->SetDisabledDefenseTypes(0);
    mover->SetMotion(CMoverEx::MOTION_STAND, true);
    EXPECT_EQ(mover->GetDefenseType(), 2);
}

TEST_F(CombatTest, AServerSourceOfTimeZeroLosesItsBitAtTheNextRebuild) {
    mover->AddDefenseSource(CMoverEx::DEFSRC_SERVER, 2, 1, 0.0f);
    EXPECT_EQ(mover->GetDefenseSourceBits(), 1u << 2);
    // This source is added just to be removed again, which makes the mover rebuild its bits. A
    // buff source with time 0 stays until it is removed; the server source with time 0 has nothing
    // left and is not carried over.
    mover->AddDefenseSource(CMoverEx::DEFSRC_BUFF, 1, 8, 0.0f);
    mover->RemoveDefenseSource(CMoverEx::DEFSRC_BUFF, 8);
    EXPECT_EQ(mover->GetDefenseSourceBits(), 0u);
}

TEST_F(CombatTest, TheActionSourceRunsDownAndDisabledTypesFallToNone) {
    // Two layers are set: type 1 belongs to the playing action and lasts as long as it does, while
    // type 2 is a timed defence of 0.5 s above it. When the timed one ends, type 1 shows again.
    mover->SetActionDescDefenseType(1);
    mover->SetActionDefense(2, 0.5f);
    mover->UpdateDefenseType();
    EXPECT_EQ(mover->GetDefenseType(), 2);
    // The mover's frames run the action's time down.
    for (int i = 0; i < 4; ++i) {
        m_pClock->SetTimeDifference(0.1f);
        mover->ThinkFunction();
    }
    EXPECT_EQ(mover->GetDefenseSourceBits(), 1u << 2) << "0.4 s of 0.5 s: the action's defence holds";
    // Two more frames bring the total to 0.6 s. Stopping at exactly 0.5 s would leave the result
    // to the rounding of summed 0.1 steps.
    for (int i = 0; i < 2; ++i) {
        m_pClock->SetTimeDifference(0.1f);
        mover->ThinkFunction();
    }
    EXPECT_EQ(mover->GetDefenseSourceBits(), 0u);
    // The source bits are already 0 after the frames; the type is read after this call, which
    // settles it from what is left.
    mover->UpdateDefenseType();
    EXPECT_EQ(mover->GetDefenseType(), 1);  // the playing action's own type
    mover->SetDisabledDefenseTypes(1);
    mover->UpdateDefenseType();
    EXPECT_EQ(mover->GetDefenseType(), 0);
    mover->SetDisabledDefenseTypes(0);
    // A bit-0 source holds the type at none over the action's.
    mover->AddDefenseSource(CMoverEx::DEFSRC_BUFF, 0, 3, 0.0f);
    mover->UpdateDefenseType();
    EXPECT_EQ(mover->GetDefenseType(), 0);
    // The bit-0 source from above is still present, so type 3 here shows that forced invincibility
    // ranks over it.
    mover->SetForcedInvincible(true);
    mover->UpdateDefenseType();
    EXPECT_EQ(mover->GetDefenseType(), 3);
}

struct CanHitCase {
    // The status is given as plain bits. The reaction state matters to the two cases with status
    // 4: state 0 refuses the hit and state 2 lets it through.
    const char* name;
    std::uint32_t status;
    int reactionState;
    bool lying;
    int kind;
    bool result;
};

class CanHit : public CombatTest, public ::testing::WithParamInterface<CanHitCase> {};

TEST_P(CanHit, StatusAndLyingDecide) {
    const CanHitCase& c = GetParam();
    mover->SetStatus(c.status);
    mover->SetHitReactionState(c.reactionState);
    mover->SetHitDown(c.lying);
    EXPECT_EQ(mover->IsCanHit(c.kind), c.result) << c.name;
}

// Kind 3 needs a mover that is lying, kind 1 one that is not, and kind 2 is accepted on a lying
// one. The last three statuses refuse a hit of kind 1 on a standing mover, which would otherwise
// land.
INSTANTIATE_TEST_SUITE_P(Cases, CanHit,
                         ::testing::Values(CanHitCase{"standing any kind", 0, 0, false, 1, true},
                                           CanHitCase{"standing smash refused", 0, 0, false, 3, false},
                                           CanHitCase{"lying knock-up", 0, 0, true, 2, true},
                                           CanHitCase{"lying smash", 0, 0, true, 3, true},
                                           CanHitCase{"lying flinch refused", 0, 0, true, 1, false},
                                           CanHitCase{"no hp state 0", 4, 0, false, 1, false},
                                           CanHitCase{"no hp state 2", 4, 2, false, 1, true},
                                           CanHitCase{"status 1024", 1024, 0, false, 1, false},
                                           CanHitCase{"paused", 0x8000000, 0, false, 1, false},
                                           CanHitCase{"hidden", 8192, 0, false, 1, false}));

// ---- Hit reactions -------------------------------------------------------------

TEST_F(CombatTest, FlinchesAlternateBetween15And16) {
    mover->ApplyDamageResult(Hit(1));
    const int first = mover->GetCurMotion();
    // Either motion may come first, so the test takes the first as given and checks the change
    // from it. ASSERT stops here because the later expectations are built on this value.
    ASSERT_TRUE(first == 15 || first == 16);
    mover->ApplyDamageResult(Hit(1));
    EXPECT_EQ(mover->GetCurMotion(), first == 15 ? 16 : 15);
    mover->ApplyDamageResult(Hit(1));
    EXPECT_EQ(mover->GetCurMotion(), first);
}

struct ReactionCase {
    const char* name;
    int kind;
    float knockHeight;
    int defense;
    bool walkingPlayer;
    // A negative value skips the comparison. The flinch case uses -2 because its motion may be 15
    // or 16.
    int motion;       // after the hit
    bool upperFlinch; // an upper-body flinch plays
    bool jiggle;
    bool pushed;
};

class HitReaction : public CombatTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(HitReaction, MotionPushAndJiggle) {
    const ReactionCase& c = GetParam();
    if (c.walkingPlayer) {
        // The type and the answer of IsPlayerClass are set together, since CombatMover answers
        // from its own flag and not from the type.
        mover->SetType(CGameObject::TYPE_PLAYER);
        mover->playerClass = true;
        mover->SetMotion(CMoverEx::MOTION_WALK, true);
    }
    // Type 3 is given as a buff source, the other types as the defence of the playing action, so
    // both ways into the defence type are used.
    if (c.defense == 3) mover->AddDefenseSource(CMoverEx::DEFSRC_BUFF, c.defense, 1, 0.0f);
    else if (c.defense) mover->SetActionDescDefenseType(c.defense);
    CMoverEx::HitResult hit = Hit(c.kind);
    if (c.defense) hit.defenseType = CMoverEx::DEF_RESTORE;  // the record keeps the defence
    hit.knockHeight = c.knockHeight;
    // The same push is in each record, so a case that expects no push shows that the reaction
    // withheld it.
    hit.pushX = 30.0f;
    mover->ApplyDamageResult(hit);
    if (c.motion >= 0) EXPECT_EQ(mover->GetCurMotion(), c.motion) << c.name;
    // A negative key means that no upper-body animation is playing.
    EXPECT_EQ(mover->GetUpperBodyBlendKey() >= 0, c.upperFlinch) << c.name;
    EXPECT_EQ(mover->GetBaseBoneMove().count > 0, c.jiggle) << c.name;
    EXPECT_EQ(mover->GetExtraMoving().x != 0.0f, c.pushed) << c.name;
}

// With the same push of 30, the knock-back, the stun and the flinches move the mover, while the
// knock-down and the knock-up do not. Defence 5 swaps motion and push for the jiggle, and defence
// 3 lets nothing through. The walking player keeps motion 3 and shows the flinch on the upper body
// instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitReaction,
    ::testing::Values(ReactionCase{"knock-back", 5, 100.0f, 0, false, 17, false, false, true},
                      ReactionCase{"knock-down", 4, 100.0f, 0, false, 18, false, false, false},
                      ReactionCase{"knock-up", 2, 100.0f, 0, false, 19, false, false, false},
                      ReactionCase{"stun", 6, 100.0f, 0, false, 22, false, false, true},
                      ReactionCase{"knock height 0 flinches", 4, 0.0f, 0, false, -2, false, false, true},
                      ReactionCase{"push only keeps the motion", 5, 100.0f, 5, false, 1, false, true, false},
                      ReactionCase{"invincible keeps the motion", 5, 100.0f, 3, false, 1, false, false, false},
                      ReactionCase{"walking player keeps walking", 1, 100.0f, 0, true, 3, true, false, true}),
    [](const auto& info) {
        // The names contain spaces and hyphens, which gtest does not accept in a test name, so
        // such characters become underscores. Two names that differ in nothing else would collide.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// A knock-up throws a mover to the knock height less only the height it is
// already up: the last fall's step below the ground it landed on counts for
// nothing.
TEST_F(CombatTest, AKnockUpAfterALandingThrowsTheMoverToTheKnockHeight) {
    mover->ApplyDamageResult(Hit(2));
    const float fresh = mover->GetJumpHeightAt(0.2f);
    // A reference height of 0 would make the final comparison pass without any throw.
    ASSERT_GT(fresh, 0.0f);
    // A fall of 60 units onto the ground.
    auto faller = std::make_unique<CombatMover>();
    faller->SetType(CGameObject::TYPE_MONSTER);
    faller->GetAnimEntity().SetAnimationSet(CombatSet());
    faller->SetStanceState(1);
    faller->SetMotion(CMoverEx::MOTION_STAND, false);
    faller->SetPosition(hkvVec3(0.0f, 0.0f, 60.0f));
    // No upward speed, so the mover drops from z 60. The loop below runs at most 40 steps of 0.05
    // s, or 2 s, so a fall that never lands fails the assertion instead of hanging the test.
    faller->StartVertical(0.0f, false);
    m_pClock->SetTimeDifference(0.05f);
    for (int i = 0; i < 40 && !faller->IsOnGround(); ++i) faller->UpdateJumpLine();
    ASSERT_TRUE(faller->IsOnGround());
    ASSERT_FLOAT_EQ(faller->GetPosition().z, 0.0f);
    faller->SetMotion(CMoverEx::MOTION_STAND, false);
    faller->ApplyDamageResult(Hit(2));
    // Both movers stand at z 0 when hit, so their rise after 0.2 s must be equal. A remainder of
    // the last falling step taken into the sum would make them differ.
    EXPECT_FLOAT_EQ(faller->GetJumpHeightAt(0.2f), fresh);
}

TEST_F(CombatTest, AKnockHeightOfZeroTurnsAKnockIntoAFlinch) {
    CMoverEx::HitResult hit = Hit(4);
    // Hit() gives 100. With 0 there is no height to knock to, so motion 18 of kind 4 gives way to
    // one of the two flinches; either is accepted, as which one comes first is not fixed.
    hit.knockHeight = 0.0f;
    mover->ApplyDamageResult(hit);
    EXPECT_TRUE(mover->GetCurMotion() == 15 || mover->GetCurMotion() == 16);
}

TEST_F(CombatTest, AHealIsNeverADeathAndAShieldTakesTheDamage) {
    mover->hp = -5;
    // The result is 1 for a death and 0 otherwise. A negative amount is a heal: with HP at -5 it
    // still returns 0, while a damage of 40 in the same state returns 1.
    EXPECT_EQ(mover->DamageProcessHP(1, -40, 0, 0), 0);
    EXPECT_EQ(mover->DamageProcessHP(1, 40, 0, 0), 1);
    mover->hp = 100;
    mover->SetShield(30);
    // The shield pays first: 30 - 20 leaves 10. The next hit of 50 is larger than what is left,
    // and the shield stops at 0 instead of going negative.
    EXPECT_EQ(mover->DamageProcessHP(1, 20, 0, 0), 0);
    EXPECT_EQ(mover->GetShield(), 10);
    mover->DamageProcessHP(1, 50, 0, 0);
    EXPECT_EQ(mover->GetShield(), 0);
}

TEST_F(CombatTest, ADeadMonsterResetsAndDies) {
    // The HP is gone before the hit arrives. The reaction finds this, marks the mover and calls
    // RealDie with 12, so the flinch of kind 1 does not stay as the current motion.
    mover->hp = 0;
    mover->ApplyDamageResult(Hit(1));
    EXPECT_TRUE(mover->IsStatus(CMoverEx::ST_NO_HP));
    EXPECT_EQ(mover->journal, std::vector<std::string>{"die 12"});
    EXPECT_EQ(mover->GetCurMotion(), 12);
    // Reaction state 0 ends the reaction with the short fade over RealDie's.
    EXPECT_FLOAT_EQ(mover->GetDieFadeTime(), 1.5f);
}

TEST_F(CombatTest, RealDieInReactionState2PlaysNoMotionButFades) {
    // In this state the death keeps the playing stand, so the fade is measured from the stand's
    // length. Collision is switched off right away, without waiting for the fade.
    mover->SetHitReactionState(2);
    EXPECT_EQ(mover->RealDie(12), 0);
    EXPECT_EQ(mover->GetCurMotion(), 1);
    EXPECT_FLOAT_EQ(mover->GetDieFadeTime(), 3.0f);  // standing (2 s) + 1
    EXPECT_FALSE(mover->IsCollisionEnable());
}

TEST_F(CombatTest, RealDieWithMinusOneKeepsTheMotionAndASecondCallDoesNothing) {
    mover->SetMotion(CMoverEx::MOTION_WALK, true);
    // The delay has to be set before the death, because RealDie decides on the fade time when it
    // is called.
    mover->SetDieDelay(2.0f);
    mover->RealDie(-1);
    EXPECT_EQ(mover->GetCurMotion(), 3);
    EXPECT_TRUE(mover->IsStatus(CMoverEx::ST_DEAD));
    EXPECT_FLOAT_EQ(mover->GetDieFadeTime(), 0.0f);  // a death delay keeps the fade time
    // The mover is already dead, so motion 12 is not started even though the call names one.
    mover->RealDie(12);
    EXPECT_EQ(mover->GetCurMotion(), 3);
}

TEST_F(CombatTest, OnRealDieRunsOnceAndOnlyForDirectedMovers) {
    mover->RealDie(12);
    EXPECT_EQ(mover->journal, std::vector<std::string>{"die 12"});
    CombatMover directed;
    directed.GetAnimEntity().SetAnimationSet(CombatSet());
    // The flag has to be set before RealDie, which reads it. RealDie and the direct DieDirecting
    // call together leave a single OnRealDie, so the script cannot run twice for one death.
    directed.SetDirectingFlag(true);
    directed.RealDie(12);
    directed.DieDirecting();
    EXPECT_EQ(directed.journal, (std::vector<std::string>{"die 12", "OnRealDie"}));
}

TEST_F(CombatTest, ReactionState5RemovesTheTargetingMarkersAtTheirScreenPoint) {
    mover->SetTargetingMarkers(true, true);
    mover->SetPosition(hkvVec3(10.0f, 20.0f, 0.0f));
    // The height of 60 puts the marker point 30 above the feet. The stand-alone projection adds
    // 100 to x, so the mover at x 10 gives 110 and 30. The radius is passed back unchanged.
    mover->SetCollisionSize(mover->GetCollisionRadius(), 60.0f);
    mover->SetHitReactionState(5);
    mover->RealDie(12);
    // Half the capsule up from the feet, projected.
    EXPECT_EQ(mover->journal, (std::vector<std::string>{"die 12", "RemoveTargeting 0 0",
                                                        "RemoveMonsterAutoTargeting 110 30"}));
    // Off screen the auto-targeting marker's removal is not sent.
    CombatMover under;
    under.GetAnimEntity().SetAnimationSet(CombatSet());
    under.SetTargetingMarkers(false, true);
    // Far enough below the ground that half the capsule does not lift the point above it, so
    // ProjectToScreen returns false.
    under.SetPosition(hkvVec3(10.0f, 20.0f, -500.0f));
    under.SetHitReactionState(5);
    under.RealDie(12);
    EXPECT_EQ(under.journal, std::vector<std::string>{"die 12"});
}

TEST_F(CombatTest, ThePushEndsExactlyAtItsDistance) {
    // Yaw 0, a speed of 400 and a distance of 100. The first frame of 0.01 s would cover 400 *
    // 0.01 = 4 units; the doubled start makes it 8.
    mover->StartPushMotion(0.0f, 400.0f, 1.0f, 100.0f);
    const float frames[] = {0.01f, 0.2f, 0.2f};
    float travelled = 0.0f;
    for (float dt : frames) {
        m_pClock->SetTimeDifference(dt);
        // The motion delta adds up until it is reset, so it is cleared before each step to read
        // the distance of that frame alone.
        mover->ResetMotionDelta();
        mover->UpdatePushMotion();
        // A push at yaw 0 runs along negative y, so the sign is turned to count the distance
        // upward.
        travelled += -mover->GetMotionDeltaWorldSpace().y;
        if (dt == frames[0]) EXPECT_FLOAT_EQ(travelled, 8.0f);  // twice the step at the start
    }
    // The second step would pass the distance: it is cut to land on it.
    EXPECT_FLOAT_EQ(mover->GetPushTravelled(), 100.0f);
    // The frames give 8, then 92 after the cut, then 0, because the speed is 0 once the distance
    // is reached.
    EXPECT_NEAR(travelled, 100.0f, 1e-4f);
    EXPECT_FLOAT_EQ(mover->GetPushSpeed(), 0.0f);
}

// ---- Damage numbers --------------------------------------------------------------

TEST_F(CombatTest, GetDamageCalcIsAtLeastOneExceptWhenInvincible) {
    // The second argument of GetDamageCalc picks the defence: 0 uses the 500 and 2 uses the 10. So
    // 100 - 500 is raised to 1, and (100 - 10) * 1.5 gives 135: the factor is applied after the
    // defence is taken off. A factor of 0 is raised to 1 as well.
    mover->GetCombatStats().defence[0] = 500.0f;
    mover->GetCombatStats().defence[1] = 10.0f;
    EXPECT_EQ(mover->GetDamageCalc(100, 0, 1.0f), 1);
    EXPECT_EQ(mover->GetDamageCalc(100, 2, 1.5f), 135);
    EXPECT_EQ(mover->GetDamageCalc(100, 2, 0.0f), 1);
    mover->SetActionDescDefenseType(1);
    mover->UpdateDefenseType();
    // Defence type 1 leaves a fifth of the damage: (100 - 10) / 5 = 18.
    EXPECT_EQ(mover->GetDamageCalc(100, 2, 1.0f), 18);
    // Invincibility is the exception to the minimum of 1: the answer is 0 and not 1.
    mover->AddDefenseSource(CMoverEx::DEFSRC_BUFF, 3, 2, 0.0f);
    EXPECT_EQ(mover->GetDamageCalc(100, 2, 1.0f), 0);
}

struct DamageCase {
    const char* name;
    float criticalRate;
    int damage;
    std::uint8_t flags;
};

class AttackDamage : public CombatTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(AttackDamage, FixedSeedGivesGoldenValues) {
    const DamageCase& c = GetParam();
    CombatMover attacker;
    attacker.SetID(5);
    attacker.SetLevel(30);
    mover->SetLevel(20);
    CMoverEx::CombatStats& a = attacker.GetCombatStats();
    a.attackMin[0] = 100;
    a.attackMax[0] = 200;
    a.criticalRate[0] = c.criticalRate;
    a.criticalDamage = 100.0f;
    a.defence[0] = 400.0f;
    mover->GetCombatStats().defence[0] = 20.0f;
    mover->GetCombatStats().resistance[0] = 5.0f;
    CMoverEx::SkillDamageData skill;
    skill.flatBonus1 = 10.0f;
    skill.flatBonus2 = 5.0f;
    skill.percentage = 50.0f;
    // The result arrays are globals that keep their values between tests, so slot 3 is cleared
    // before the attack writes it.
    g_nAttackTargetDamage[3] = 0;
    g_bAttackTargetDamageFlag[3] = 0;
    // Seeded directly before the call, because the attack rolls between 100 and 200 and an earlier
    // draw would shift the result.
    QmSrand(7);
    attacker.CalcAttackDamage(mover.get(), 3, skill, 1.0f, 2.0f);
    EXPECT_EQ(g_nAttackTargetDamage[3], c.damage) << c.name;
    EXPECT_EQ(g_bAttackTargetDamageFlag[3], c.flags) << c.name;
    // An index outside the blackboard writes nothing.
    attacker.CalcAttackDamage(mover.get(), 100, skill, 1.0f, 2.0f);
}

// Seed and stats are the same in both rows; just the critical rate goes from 0 to 100. The damages
// are recorded results, so a change to the formula or to the number or order of random draws calls
// for new values here.
INSTANTIATE_TEST_SUITE_P(Cases, AttackDamage,
                         ::testing::Values(DamageCase{"plain", 0.0f, 452, 0}, DamageCase{"critical", 100.0f, 760, 1}));

// ---- Skills ------------------------------------------------------------------------

struct MaskCase {
    std::uint32_t moverA, moverB, moverC, trigA, trigB, trigC;
    bool filtered;
};

class TriggerMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(TriggerMask, Rules) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(CMoverEx::IsTriggerMaskFiltered(c.moverA, c.moverB, c.moverC, c.trigA, c.trigB, c.trigC), c.filtered);
}

// Each word is compared in groups of bits. A group filters when mover and trigger both have bits
// in it but share none: 1 against 2 is filtered, 3 against 2 shares bit 2 and passes. A side
// without bits in a group sets no condition, so in the last row the low byte 1 against 0 does not
// filter, and the higher bits share 0x200.
INSTANTIATE_TEST_SUITE_P(Cases, TriggerMask,
                         ::testing::Values(MaskCase{1, 0, 0, 0, 0, 0, false},          // trigger without masks
                                           MaskCase{0, 0, 0, 1, 0, 0, false},          // mover without masks
                                           MaskCase{1, 0, 0, 2, 0, 0, true},           // weapon bits apart
                                           MaskCase{3, 0, 0, 2, 0, 0, false},          // weapon bit shared
                                           MaskCase{0x1000000, 0, 0, 0x2000000, 0, 0, true},
                                           MaskCase{0x10000, 0, 0, 0x20000, 0, 0, true},
                                           MaskCase{1, 2, 0, 1, 4, 0, true},           // B apart
                                           MaskCase{1, 6, 0, 1, 4, 0, false},
                                           MaskCase{1, 0, 0x1, 1, 0, 0x2, true},       // C low byte apart
                                           MaskCase{1, 0, 0x201, 1, 0, 0x200, false}));

TEST_F(CombatTest, SkillUseInMotionByKind) {
    CMoverEx::SkillRowView row;
    row.id = 9;
    for (int kind : {0, 1, 2, 3}) {
        row.useInMotion = kind;
        mover->skills[9] = row;
        // The previous round left the action status set, so it has to go before the moving case is
        // measured.
        mover->ClearStatus(CMoverEx::ST_ACTION);
        mover->SetMotion(CMoverEx::MOTION_RUN, true);
        const bool moving = mover->CanUseSkillInMotion(9);
        // The run motion goes on while the status is added. Kind 1 is refused while merely running
        // and accepted once the action status is set; kind 0 is refused both times.
        mover->SetStatus(CMoverEx::ST_ACTION);
        const bool acting = mover->CanUseSkillInMotion(9);
        EXPECT_EQ(moving, kind == 2 || kind == 3) << kind;
        EXPECT_EQ(acting, kind == 1 || kind == 2 || kind == 3) << kind;
    }
    // No row exists for id 10, and without a row the answer is no.
    EXPECT_FALSE(mover->CanUseSkillInMotion(10));
}

TEST_F(CombatTest, ASkillWithoutASecondActionStartsInItsFinishingPhase) {
    CMoverEx::SkillRowView row;
    row.id = 11;
    row.phaseAnim[0] = "Skill_Cut_Start";
    row.phaseAnim[3] = "Skill_Cut_End";
    // The text "0" counts as no action. With nothing at index 1, StartSkill goes straight to phase
    // 3 and plays Skill_Cut_End, key 602, although a start animation is named as well.
    row.phaseAction[0] = "0";
    row.phaseAction[1] = "0";
    row.phaseAction[2] = "0";
    mover->skills[11] = row;
    mover->StartSkill(11, 0);
    EXPECT_EQ(mover->GetSkillPhase(), 3);
    EXPECT_EQ(mover->GetCurAnimKey(), 602);
    EXPECT_EQ(mover->GetCurSkillTableIdx(), 11);
    EXPECT_TRUE(mover->IsStatus(CMoverEx::ST_TURN_LOCK));
    // Ending the skill has to undo both marks that starting it left: the current skill id and the
    // turn lock.
    mover->EndSkill();
    EXPECT_EQ(mover->GetCurSkillTableIdx(), 0);
    EXPECT_FALSE(mover->IsStatus(CMoverEx::ST_TURN_LOCK));
}

// The finishing-only rows of the skill-start tests: 11 ends with the cut,
// 14 with the hold attack.
void AddFinishingRows(CombatMover& mover) {
    // The rows have an animation for phase 3 alone and "0" for every action, so StartSkill reaches
    // the finishing phase at once, and the current animation key tells which skill was really
    // played: 602 for 11 and 610 for 14.
    for (const auto& [id, anim] : {std::pair<int, const char*>{11, "Skill_Cut_End"}, {14, "Skill_Hold_Attack01"}}) {
        CMoverEx::SkillRowView row;
        row.id = id;
        row.phaseAnim[3] = anim;
        for (std::string& action : row.phaseAction) action = "0";
        mover.skills[id] = row;
    }
}

TEST_F(CombatTest, ASkillOptionOfKindFourPlaysItsOwnSkillInstead) {
    AddFinishingRows(*mover);
    CMoverEx::TransformRecord option;
    // Kind 4 reads overrideValue as a skill id, so a request for 11 plays 14. The replacement must
    // have a row of its own: with 99, which has none, 11 is played as asked.
    option.overrideKind = 4;
    option.overrideValue = 14;
    mover->SetTransform(&option, 900);
    mover->StartSkill(11, 0);
    EXPECT_EQ(mover->GetCurSkillTableIdx(), 14);
    EXPECT_EQ(mover->GetCurAnimKey(), 610);
    // An option naming a skill without a row leaves the skill asked for.
    mover->EndSkill();
    option.overrideValue = 99;
    mover->SetTransform(&option, 900);
    mover->StartSkill(11, 0);
    EXPECT_EQ(mover->GetCurSkillTableIdx(), 11);
}

TEST_F(CombatTest, TheLinkedSkillIsPlayedOnlyByAMoverThatFollowsIt) {
    AddFinishingRows(*mover);
    // The link alone changes nothing. The first start plays 11; the second, with the same row,
    // plays 14 because the mover now follows links.
    mover->skills[11].linkedSkill = 14;
    mover->StartSkill(11, 0);
    EXPECT_EQ(mover->GetCurSkillTableIdx(), 11);
    mover->EndSkill();
    mover->followsLinked = true;
    mover->StartSkill(11, 0);
    EXPECT_EQ(mover->GetCurSkillTableIdx(), 14);
    EXPECT_EQ(mover->GetCurAnimKey(), 610);
}

TEST_F(CombatTest, ASkillOptionOfKindThreeGivesTheFreeTurn) {
    AddFinishingRows(*mover);
    mover->StartSkill(11, 0);
    EXPECT_FALSE(mover->IsSkillFreeTurn()) << "the row's turn flag is 0";
    mover->EndSkill();
    CMoverEx::TransformRecord option;
    // For kind 3 the value 1 takes the place of the row's turn flag, so the same skill 11 that
    // locked the turn before now turns freely.
    option.overrideKind = 3;
    option.overrideValue = 1;
    mover->SetTransform(&option, 900);
    mover->StartSkill(11, 0);
    EXPECT_TRUE(mover->IsSkillFreeTurn());
}

TEST_F(CombatTest, AJumpSkillTellsTheMoverAndHoldsItsLocationSnapshotTenSeconds) {
    AddFinishingRows(*mover);
    mover->skills[11].jumpKind = 1;
    // A value of 5 is left behind and the mover is put on the ground first, so the 0 and the loss
    // of ground contact after StartSkill are the jump's doing.
    mover->SendMoverMsg(1, 5.0f);
    mover->SetOnGround(true);
    mover->StartSkill(11, 0);
    EXPECT_FLOAT_EQ(mover->GetMoverMsgValue(), 0.0f);
    EXPECT_FALSE(mover->IsOnGround());
    EXPECT_EQ(mover->GetWaitLimit(), 10000u);
}

TEST_F(CombatTest, AGroundSkillLeavesTheMoverMessageAndTheSnapshot) {
    AddFinishingRows(*mover);
    mover->SendMoverMsg(1, 5.0f);
    mover->StartSkill(11, 0);
    // Without a jump kind the 5 from before is still there, and the wait limit stays 0 instead of
    // 10000 ms.
    EXPECT_FLOAT_EQ(mover->GetMoverMsgValue(), 5.0f);
    EXPECT_EQ(mover->GetWaitLimit(), 0u);
}

TEST_F(CombatTest, ChargeStepsAndTheirEnd) {
    CMoverEx::SkillRowView row;
    row.id = 12;
    row.skillType = 2;
    row.stepCount = 2;
    row.stepTimeMs[0] = 500;
    row.stepTimeMs[1] = 800;
    row.phaseAnim[0] = "Skill_Cut_Start";
    row.phaseAnim[2] = "Skill_Cut_Charge";
    row.phaseAnim[3] = "Skill_Cut_End";
    // Any text other than "0" would do; it makes phases 0 and 1 count as present, so the skill
    // does not skip to its finish.
    row.phaseAction[0] = "x";
    row.phaseAction[1] = "x";
    row.phaseAction[2] = "0";
    mover->skills[12] = row;
    mover->StartSkill(12, 0);
    EXPECT_EQ(mover->GetSkill().phaseKind, 3);
    EXPECT_TRUE(mover->GetSkill().charging);
    EXPECT_FLOAT_EQ(mover->GetChargeTime(), 0.5f);
    // Each step has its own time from the row, turned from milliseconds into seconds: 500 gives
    // 0.5 and 800 gives 0.8. Moving on also switches to the animation named for phase 2, key 601.
    mover->NextSkillChargeStep();
    EXPECT_EQ(mover->GetSkillStep(), 1);
    EXPECT_FLOAT_EQ(mover->GetChargeTime(), 0.8f);
    EXPECT_EQ(mover->GetCurAnimKey(), 601);
    // The last step ends the charge and plays the finishing animation of
    // the step reached ("_02").
    mover->NextSkillChargeStep();
    EXPECT_FALSE(mover->GetSkill().charging);
    EXPECT_EQ(mover->GetSkillPhase(), 3);
    EXPECT_EQ(mover->GetCurAnimKey(), 603);
}

TEST_F(CombatTest, EndingAChargeInPhaseZeroLeavesOneStep) {
    CMoverEx::SkillRowView row;
    row.id = 13;
    row.skillType = 5;
    row.stepCount = 4;
    row.phaseAnim[0] = "Skill_Cut_Start";
    row.phaseAction[0] = "x";
    row.phaseAction[1] = "x";
    row.phaseAction[2] = "0";
    mover->skills[13] = row;
    mover->StartSkill(13, 0);
    // The charge is stopped while phase 0 still plays. The four steps shrink to one and the time
    // left becomes 0.05 s, so the phase is not cut off here but runs out shortly.
    mover->EndSkillCharge(false);
    EXPECT_EQ(mover->GetSkillStepCount(), 1);
    EXPECT_FLOAT_EQ(mover->GetChargeTime(), 0.05f);
    EXPECT_EQ(mover->GetSkillPhase(), 0);
}

TEST_F(CombatTest, AType8SkillFinishesWithAttack01WhenTheFirstInputReachedTheThreshold) {
    CMoverEx::SkillRowView row;
    row.skillType = 8;
    // The threshold is 300 ms. A first input time of 0.4 s reaches it and picks "_Attack01"; 0.1 s
    // does not and asks for the other ending, which falls back to the bare name because the
    // catalogue lacks it.
    row.stepTimeMs[4] = 300;
    row.phaseAnim[3] = "Skill_Hold";
    mover->SetChargeInputTimes(0.4f, 0.5f);
    EXPECT_EQ(mover->FindSkillAnimationName(row, 3), "Skill_Hold_Attack01");
    mover->SetChargeInputTimes(0.1f, 0.5f);
    EXPECT_EQ(mover->FindSkillAnimationName(row, 3), "Skill_Hold");  // "_Attack02" does not exist
    row.skillType = 0;
    // Phase 0 has no name in this row, so the result is just the direction suffix: move direction
    // 3 gives "_B".
    row.directionByMove = 1;
    mover->SetMoveDirType(3);
    EXPECT_EQ(mover->FindSkillAnimationName(row, 0), "_B");
}

TEST(ActionBufferWriters, PushAdvancesByTheValueSizeAndRefusesPastTheEnd) {
    tagACTION_BUFFER entry;
    entry.Reset();
    EXPECT_TRUE(entry.PushByte(7));
    EXPECT_TRUE(entry.PushShort(-2));
    EXPECT_TRUE(entry.PushInt(123456));
    EXPECT_TRUE(entry.PushFloat(1.5f));
    // 1 + 2 + 4 + 4 = 11 bytes, without padding. No type marks are stored, so the values have to
    // be read in the order in which they were written.
    EXPECT_EQ(static_cast<int>(entry.wCursor), 11);
    entry.wCursor = 0;
    EXPECT_EQ(entry.ReadByte(), 7);
    EXPECT_EQ(entry.ReadShort(), -2);
    EXPECT_EQ(entry.ReadInt(), 123456);
    EXPECT_FLOAT_EQ(entry.ReadFloat(), 1.5f);
    // One byte of room is left. The refused short must not move the cursor, or the byte after it
    // would no longer fit; that byte then fills the buffer and the next one is refused.
    entry.wCursor = tagACTION_BUFFER::kCapacity - 1;
    EXPECT_FALSE(entry.PushShort(1));
    EXPECT_TRUE(entry.PushByte(1));
    EXPECT_FALSE(entry.PushByte(1));
}

// ---- Buffs ---------------------------------------------------------------------------

CMoverEx::BuffRowView BuffRow(int id, int effectType, float first, std::uint8_t stat = 0) {
    CMoverEx::BuffRowView row;
    row.id = id;
    row.effectType = effectType;
    // Ten seconds is longer than any test here runs its frames, so a buff ends because it is
    // cleared and not because it ran out.
    row.durationMs = 10000;
    row.statIds[0] = stat;
    row.statValues[0] = first;
    return row;
}

struct BuffEffectCase {
    int effectType;
    std::uint8_t stat;
    float first;
};

class BuffEffects : public CombatTest, public ::testing::WithParamInterface<BuffEffectCase> {};

// The status and the defence are noted before the grant, and the same list of getters is checked
// for each type, whether it uses them or not. An effect that writes somewhere unexpected and does
// not take it back is caught that way.
TEST_P(BuffEffects, ApplyThenRemoveRestoresTheMover) {
    const BuffEffectCase& c = GetParam();
    mover->buffs[100] = BuffRow(100, c.effectType, c.first, c.stat);
    const std::uint32_t status = mover->GetStatus();
    const int defense = mover->GetDefenseType();
    mover->SetBuffStatus(100, 0, 1);
    ASSERT_EQ(mover->FindBuffStatus(100, 0), 0);
    // A giver of 0 in SetBuffStatus stands for the mover itself, so the slot holds its own id 77.
    // In ClearBuffStatus a giver of 0 sets no condition, as the later tests clear buffs given by 9
    // with it.
    EXPECT_EQ(mover->GetBuffSlot(0).ownerId, 77u);
    mover->ClearBuffStatus(100, 0, 0);
    EXPECT_EQ(mover->GetStatus(), status);
    EXPECT_EQ(mover->GetDefenseType(), defense);
    EXPECT_FLOAT_EQ(mover->GetBuffFactor(c.effectType), 0.0f);
    EXPECT_FALSE(mover->IsHold());
    EXPECT_FALSE(mover->IsImmunityStatus(1));
    EXPECT_EQ(mover->GetBuffFlagSet1(), 0);
    EXPECT_FLOAT_EQ(mover->GetBuffBonusValue(), 0.0f);
    // Covers the stats the buff touched; a type that never calls AddStat leaves the map empty.
    for (const auto& [stat, value] : mover->stats) EXPECT_FLOAT_EQ(value, 0.0f) << "stat " << stat;
    EXPECT_EQ(mover->GetBuffValue7(), 0);
    EXPECT_FALSE(mover->GetBuffFlag7());
    EXPECT_FALSE(mover->GetBuffFlag13());
    EXPECT_EQ(mover->GetBuffForcedTarget(), 0u);
    EXPECT_FLOAT_EQ(mover->GetBuffFlyValue(0), 0.0f);
    EXPECT_TRUE(mover->GetBuffSlot(0).IsFree());
}

// These rows check the way back. What some of the types hold while they are applied, such as 7,
// 12, 13, 37 and 38, is checked in the tests that follow.
INSTANTIATE_TEST_SUITE_P(Types, BuffEffects,
                         ::testing::Values(BuffEffectCase{0, 3, 25.0f}, BuffEffectCase{2, 0, 1.0f},
                                           BuffEffectCase{3, 0, 1.0f}, BuffEffectCase{4, 0, 1.0f},
                                           BuffEffectCase{5, 1, 1.0f}, BuffEffectCase{8, 0, 30.0f},
                                           BuffEffectCase{9, 0, 30.0f}, BuffEffectCase{12, 0, 30.0f},
                                           BuffEffectCase{14, 0, 30.0f}, BuffEffectCase{16, 0, 30.0f},
                                           BuffEffectCase{17, 0, 30.0f}, BuffEffectCase{18, 0, 30.0f},
                                           BuffEffectCase{19, 0, 30.0f}, BuffEffectCase{28, 0, 30.0f},
                                           BuffEffectCase{29, 0, 30.0f}, BuffEffectCase{30, 0, 30.0f},
                                           BuffEffectCase{36, 0, 6.0f}, BuffEffectCase{121, 0, 1.0f},
                                           BuffEffectCase{122, 0, 1.0f}, BuffEffectCase{124, 0, 1.0f},
                                           BuffEffectCase{131, 0, 1.0f}, BuffEffectCase{132, 4, 5.0f},
                                           BuffEffectCase{7, 66, 40.0f}, BuffEffectCase{13, 0, 1.0f},
                                           BuffEffectCase{21, 0, 1.0f}, BuffEffectCase{23, 5, 50.0f},
                                           BuffEffectCase{37, 0, 3.0f}, BuffEffectCase{38, 0, 3.0f}));

TEST_F(CombatTest, BuffTypesWithValuesOfTheirOwnHoldThemWhileApplied) {
    mover->playerClass = true;
    mover->buffs[110] = BuffRow(110, 7, 40.0f, 66);
    mover->buffs[111] = BuffRow(111, 13, 1.0f);
    mover->buffs[112] = BuffRow(112, 21, 1.0f);
    mover->buffs[113] = BuffRow(113, 15, 1.0f);
    mover->buffs[114] = BuffRow(114, 38, 3.0f);
    mover->buffs[114].statValues[1] = 4.0f;
    for (int id = 110; id <= 114; ++id) mover->SetBuffStatus(static_cast<std::uint16_t>(id), 9, 1);
    EXPECT_EQ(mover->GetBuffValue7(), 40);
    EXPECT_TRUE(mover->GetBuffFlag7());
    EXPECT_TRUE(mover->GetBuffFlag13());
    // The forced target is the giver's id, which is why the buffs are granted by 9 and not by the
    // mover itself.
    EXPECT_EQ(mover->GetBuffForcedTarget(), 9u);
    EXPECT_FLOAT_EQ(mover->GetBuffFactor(15), 2.0f);
    EXPECT_FLOAT_EQ(mover->GetBuffFlyValue(0), 3.0f);
    EXPECT_FLOAT_EQ(mover->GetBuffFlyValue(1), 4.0f);
    mover->ClearBuffStatus(113, 0, 0);
    // The factor of type 15 rests at 1: a value of 1 made it 2, and removal brings it back to 1.
    // The types listed for BuffEffects rest at 0 instead, so type 15 would not pass there.
    EXPECT_FLOAT_EQ(mover->GetBuffFactor(15), 1.0f);
}

TEST_F(CombatTest, TheType12FactorKeepsItsGiverAndType37WithANegativeValueEndsTheFlight) {
    mover->playerClass = true;
    mover->buffs[130] = BuffRow(130, 12, 30.0f);
    mover->SetBuffStatus(130, 9, 1);
    // The row gives a percentage and the factor is kept as a fraction: 30 becomes 0.3. The giver
    // is stored beside it, and 0xFFFFFFFF stands for no giver after removal.
    EXPECT_FLOAT_EQ(mover->GetBuffFactor(12), 0.3f);
    EXPECT_EQ(mover->GetBuffFactor12Owner(), 9u);
    mover->ClearBuffStatus(130, 0, 0);
    EXPECT_EQ(mover->GetBuffFactor12Owner(), 0xFFFFFFFFu);
    // A flying player: type 37 with a negative second value lands it.
    mover->SetFlying(true);
    mover->buffs[131] = BuffRow(131, 37, 3.0f);
    mover->buffs[131].statValues[1] = 4.0f;
    mover->SetBuffStatus(131, 0, 1);
    EXPECT_TRUE(mover->IsFlying());
    EXPECT_FLOAT_EQ(mover->GetBuffFlyValue(1), 4.0f);
    mover->buffs[132] = BuffRow(132, 37, 3.0f);
    // The sign of the second value decides. With 4 the flight went on and the value could be read;
    // with -1 the flight ends and the first fly value reads 0 although the row says 3.
    mover->buffs[132].statValues[1] = -1.0f;
    mover->SetBuffStatus(132, 0, 1);
    EXPECT_FALSE(mover->IsFlying());
    EXPECT_FLOAT_EQ(mover->GetBuffFlyValue(0), 0.0f);
}

TEST_F(CombatTest, HpStepBuffWithoutAStepValueIsSkippedAndLogged) {
    // The log is shared, so older lines are dropped before the test searches it for its own
    // message.
    CDebugLog::ClearAll();
    mover->hp = 100;
    CMoverEx::BuffRowView row = BuffRow(120, 27, 0.0f, 50);
    mover->buffs[120] = row;
    mover->SetBuffStatus(120, 0, 1);
    // Only the effect is skipped: the buff itself still takes slot 0. For a buff that is not held
    // the answer is -1.
    EXPECT_EQ(mover->FindBuffStatus(120, 0), 0);
    EXPECT_EQ(mover->FindBuffStatus(121, 0), -1);
    bool logged = false;
    for (const std::string& line : CDebugLog::GetHistory())
        logged = logged || line.find("ApplyBuffEffects>> buff 120 of type 27 has no step value.") != std::string::npos;
    EXPECT_TRUE(logged);
    // With a step: HP at 10 % of 1000, threshold 50, step 20: buff (50 - 10) / 20 + 3 = 5.
    mover->buffs[5] = BuffRow(5, 2, 1.0f);
    row = BuffRow(122, 27, 20.0f, 50);
    row.statIds[1] = 3;
    mover->buffs[122] = row;
    mover->SetBuffStatus(122, 0, 1);
    EXPECT_GE(mover->FindBuffStatus(5, 0), 0);
}

TEST_F(CombatTest, ASecondGrantTakesASecondSlotAndRemovingOneKeepsTheOther) {
    mover->buffs[200] = BuffRow(200, 2, 1.0f);
    mover->SetBuffStatus(200, 5, 1);
    mover->SetBuffStatus(200, 6, 1);
    EXPECT_EQ(mover->FindBuffStatus(200, 5), 0);
    EXPECT_EQ(mover->FindBuffStatus(200, 6), 1);
    // The third argument names the giver, so just the slot given by 5 is freed. The status bit has
    // to stay while the slot given by 6 still carries the same effect, and it goes with the last
    // one.
    mover->ClearBuffStatus(200, 0, 5);
    EXPECT_TRUE(mover->IsStatus(0x100000));
    mover->ClearBuffStatus(200, 0, 6);
    EXPECT_FALSE(mover->IsStatus(0x100000));
}

TEST_F(CombatTest, TheShieldEntryGoesWithItsBuffAndAFullMoverRefuses) {
    mover->buffs[300] = BuffRow(300, 33, 400.0f);
    mover->SetBuffStatus(300, 0, 1);
    ASSERT_EQ(mover->GetShieldMap().size(), 1u);
    // The second number of the entry is the row's first value, the 400 points of shield.
    EXPECT_EQ(mover->GetShieldMap()[0], (std::pair<int, int>{0, 400}));
    mover->ClearBuffSlot(0);
    EXPECT_TRUE(mover->GetShieldMap().empty());
    mover->buffs[301] = BuffRow(301, 2, 1.0f);
    // The same buff from the same giver takes a new slot at each grant instead of renewing the old
    // one, which is how one row fills the mover. The shield buff granted after that finds no slot
    // and is dropped.
    for (int i = 0; i < CMoverBuff::SLOT_COUNT; ++i) mover->SetBuffStatus(301, 0, 1);
    EXPECT_EQ(mover->GetEmptyBuffSlot(), -1);
    mover->SetBuffStatus(300, 0, 1);
    EXPECT_EQ(mover->FindBuffStatus(300, 0), -1);
    mover->ClearBuffSlot(50);  // outside the slots: nothing
}

TEST_F(CombatTest, ATickingBuffAddsItsStatsEachIntervalAndCountsTheTicks) {
    CMoverEx::BuffRowView row = BuffRow(400, 0, 15.0f, 20);
    row.tickMs = 1000;
    mover->buffs[400] = row;
    mover->SetBuffStatus(400, 0, 1);
    // The first tick happens at the grant and not after the first interval.
    EXPECT_EQ(mover->GetBuffSlot(0).tickCount, 1);
    EXPECT_FLOAT_EQ(mover->stats[20], 15.0f);
    // The mover's frames run the slot's timer.
    for (int i = 0; i < 25; ++i) {
        m_pClock->SetTimeDifference(0.1f);
        mover->ThinkFunction();
    }
    EXPECT_EQ(mover->GetBuffSlot(0).tickCount, 3);
    EXPECT_EQ(mover->GetBuffSlot(0).shownTickCount, 3);
    EXPECT_FLOAT_EQ(mover->stats[20], 45.0f);
    // Stats 13-30 of a ticking buff are not taken back.
    mover->ClearBuffSlot(0);
    EXPECT_FLOAT_EQ(mover->stats[20], 45.0f);
}

TEST_F(CombatTest, UnknownBuffsAreLoggedAndCleared) {
    mover->SetBuffStatus(999, 0, 1);
    // Slot 0 is still the first free one: a buff without a row takes no slot.
    EXPECT_EQ(mover->GetEmptyBuffSlot(), 0);
    EXPECT_TRUE(mover->IsClearBuff(999, 1));
    mover->buffs[500] = BuffRow(500, 2, 1.0f);
    mover->buffs[500].clearProtection = 2;
    // A protection of 2 refuses a clearing of kind 2 and allows one of kind 1. An id without a row
    // can be cleared, so nothing unknown is held on to.
    EXPECT_FALSE(mover->IsClearBuff(500, 2));
    EXPECT_TRUE(mover->IsClearBuff(500, 1));
    EXPECT_FALSE(mover->CanReceiveBuff(500));
    // This mover is a monster and not of the player class; it may receive the buff once the row is
    // marked for everyone.
    mover->buffs[500].everyone = 1;
    EXPECT_TRUE(mover->CanReceiveBuff(500));
}

}  // namespace

// ---- Action events ------------------------------------------------------------------

namespace {

class EventMover : public CombatMover {
public:
    // Yaw, skill and the melee flag are written down at the moment of the attack, because yaw and
    // skill are set for this call and restored before the test could look at them. The yaw is cut
    // to a whole number.
    void ActionProcess(int attackEventId) override {
        journal.push_back("attack " + std::to_string(attackEventId) + " yaw " +
                          std::to_string(static_cast<int>(GetYaw())) + " skill " +
                          std::to_string(GetCurSkillTableIdx()) + " melee " +
                          std::to_string(CMoverEx::s_byContinuousMelee));
    }
    void CreateDelayEffect(const std::string& file) override { journal.push_back("effect " + file); }
    void PlayHitMaterialSound(int linkId, int index) override {
        journal.push_back("hit sound " + std::to_string(linkId) + " " + std::to_string(index));
    }
    int GetArmourMaterial() const override { return material; }
    int material = 9;
};

// Makes an event without a payload. The test pushes the values in the order in which the kind
// reads them, and Run rewinds the cursor.
tagACTION_BUFFER Event(std::uint8_t kind) {
    tagACTION_BUFFER entry;
    entry.Reset();
    entry.byKind = kind;
    return entry;
}

class EventTest : public CombatTest {
protected:
    void SetUp() override {
        // The base goes first, since it installs the clock and the ground that ev needs; in
        // TearDown ev is destroyed before the base removes them.
        CombatTest::SetUp();
        ev = std::make_unique<EventMover>();
        ev->SetType(CGameObject::TYPE_MONSTER);
        ev->GetAnimEntity().SetAnimationSet(CombatSet());
        ev->SetStanceState(1);
        ev->SetMotion(CMoverEx::MOTION_STAND, false);
    }
    void TearDown() override {
        ev.reset();
        CombatTest::TearDown();
    }
    // Takes the entry by reference, so a test can still read how far the cursor went. Pushing
    // leaves the cursor at the end, hence the rewind.
    bool Run(tagACTION_BUFFER& entry) {
        entry.wCursor = 0;
        return ev->ActionBufferProcess(entry);
    }
    std::unique_ptr<EventMover> ev;
};

TEST_F(EventTest, TheDamageRecordRoundTripsThroughItsNinetyBytes) {
    CMoverEx::HitResult hit;
    // Four different bytes show the byte order: the lowest, 0x04, has to come first in the record.
    hit.attackerId = 0x01020304;
    hit.reactionKind = 5;
    hit.attackType = 1;
    hit.resultFlags = 4;
    // Larger than 32 bits can hold, so a damage cut to an int anywhere on the way would show.
    hit.damage = 123456789012LL;
    hit.yaw = -45.5f;
    hit.pushX = 12.0f;
    hit.knockHeight = 80.0f;
    hit.defenseType = 4;
    hit.superArmourGauge = 0.25;
    hit.gateA = 1;
    hit.gateB = 1;
    hit.hpKind = 3;
    tagACTION_BUFFER entry = Event(0);
    CMoverEx::WriteHitResultRecord(hit, entry);
    EXPECT_EQ(static_cast<int>(entry.wCursor), 90);
    // Golden bytes at the packed offsets.
    EXPECT_EQ(entry.abyData[0], 0x04);
    EXPECT_EQ(entry.abyData[4], 5);
    EXPECT_EQ(entry.abyData[7], 4);
    EXPECT_EQ(entry.abyData[52], 4);
    EXPECT_EQ(entry.abyData[61], 1);
    EXPECT_EQ(entry.abyData[83], 3);
    entry.wCursor = 0;
    CMoverEx::HitResult back;
    ASSERT_TRUE(CMoverEx::ReadHitResultRecord(entry, back));
    EXPECT_EQ(back.attackerId, hit.attackerId);
    EXPECT_EQ(back.damage, hit.damage);
    EXPECT_FLOAT_EQ(back.yaw, hit.yaw);
    EXPECT_DOUBLE_EQ(back.superArmourGauge, 0.25);
    EXPECT_EQ(back.hpKind, 3);
    // Run as an event: a knock-back on the monster.
    EXPECT_TRUE(Run(entry));
    // Reaction kind 5 leads to motion 17. Both gates are 1 here and the reaction is allowed; gate
    // A without gate B is refused, as one of the payload cases shows.
    EXPECT_EQ(ev->GetCurMotion(), 17);
    EXPECT_EQ(ev->GetLastHitDamage(), hit.damage);
}

// Damage events as their 90 bytes arrive, on a monster and on a walking
// player: the motion, the push, the turn and the jiggle the record leads to.
// The bytes are written at their packed offsets: attacker 0, reaction 4,
// attack type 5, result flags 7, damage 8, yaw 16, push 20 and 24, knock
// height 28, defence type 52, gauge 53, gate bytes 61 and 70, HP kind 83.
constexpr float kNoYaw = -1000.0f;

struct PayloadCase {
    const char* name;
    bool walkingPlayer;
    std::uint8_t reaction, attackType, defence, gateA, gateB;
    float yaw, pushX, knockHeight;
    // 0 stands for the motion that was playing before the event, and other values are compared as
    // they are.
    int motion;  // -1: a flinch, 15 or 16
    bool pushed, jiggle, upperFlinch;
    float targetYaw;  // kNoYaw: not compared
    bool flying = false, lying = false;
    int knockStep = -1;  // -1: not compared
};

// gtest finds this by argument lookup and prints the case's name; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const PayloadCase& c, std::ostream* os) { *os << c.name; }

class DamagePayloads : public EventTest, public ::testing::WithParamInterface<PayloadCase> {};

TEST_P(DamagePayloads, BytesInReactionOut) {
    const PayloadCase& c = GetParam();
    if (c.walkingPlayer) {
        ev->SetType(CGameObject::TYPE_PLAYER);
        ev->playerClass = true;
        ev->SetMotion(CMoverEx::MOTION_WALK, true);
    }
    // The push-only defence comes with the playing action; the record keeps it.
    if (c.defence == 5) ev->SetActionDescDefenseType(5);
    ev->SetFlying(c.flying);
    ev->SetHitDown(c.lying);
    // A starting step that no case expects, so 4 and 0 can only come from the hit.
    ev->SetKnockStep(2);
    ev->ApplyYaw(0.0f, 1);
    std::uint8_t bytes[90] = {};
    // Copies byte by byte, because the offsets are packed: the gauge is a double at 53, which a
    // direct write through a double pointer could not reach with proper alignment.
    const auto put = [&](int offset, const auto& value) { std::memcpy(bytes + offset, &value, sizeof value); };
    put(0, std::uint32_t{0});
    bytes[4] = c.reaction;
    bytes[5] = c.attackType;
    put(8, std::int64_t{40});
    put(16, c.yaw);
    put(20, c.pushX);
    put(28, c.knockHeight);
    // Defence 5 is set on the mover above, and its record carries 4, the value that keeps the
    // mover's own defence.
    bytes[52] = c.defence == 5 ? 4 : c.defence;
    put(53, 1.0);
    bytes[61] = c.gateA;
    bytes[70] = c.gateB;
    tagACTION_BUFFER entry = Event(0);
    for (std::uint8_t b : bytes) entry.PushByte(b);
    const int before = ev->GetCurMotion();
    EXPECT_TRUE(Run(entry));
    EXPECT_EQ(static_cast<int>(entry.wCursor), 90);
    if (c.motion == -1) EXPECT_TRUE(ev->GetCurMotion() == 15 || ev->GetCurMotion() == 16) << ev->GetCurMotion();
    else EXPECT_EQ(ev->GetCurMotion(), c.motion == 0 ? before : c.motion);
    EXPECT_EQ(ev->GetExtraMoving().x != 0.0f, c.pushed);
    EXPECT_EQ(ev->GetBaseBoneMove().count > 0, c.jiggle);
    if (c.jiggle) EXPECT_FLOAT_EQ(ev->GetBaseBoneMove().yaw, c.yaw);
    EXPECT_EQ(ev->GetUpperBodyBlendKey() >= 0, c.upperFlinch);
    if (c.targetYaw != kNoYaw) EXPECT_FLOAT_EQ(ev->GetTargetYaw(), c.targetYaw);
    // The damage is remembered in each case, including the ones where the reaction is refused.
    EXPECT_EQ(ev->GetLastHitDamage(), 40);
    if (c.knockStep >= 0) EXPECT_EQ(ev->GetKnockStep(), c.knockStep);
}

// The target yaw is the hit's yaw with the sign turned: 90 gives -90 and -90 gives 90. Knock-back
// normally gives 17, yet defence 5 and gate A alone both leave the motion as it was; the jiggle
// tells the two apart. The knock step starts at 2, so the last two rows show it set to 4 for the
// flying monster and to 0 for the lying one.
INSTANTIATE_TEST_SUITE_P(
    Golden, DamagePayloads,
    ::testing::Values(
        PayloadCase{"knock_back_pushes_and_turns_to_the_hit", false, 5, 1, 4, 0, 0, 90.0f, 30.0f, 100.0f, 17, true,
                    false, false, -90.0f},
        PayloadCase{"a_flinch_turns_too", false, 1, 1, 4, 0, 0, -90.0f, 0.0f, 100.0f, -1, false, false, false, 90.0f},
        PayloadCase{"knock_height_0_flinches", false, 4, 1, 4, 0, 0, 0.0f, 30.0f, 0.0f, -1, true, false, false, kNoYaw},
        PayloadCase{"push_only_keeps_the_motion_and_jiggles", false, 5, 1, 5, 0, 0, 45.0f, 30.0f, 100.0f, 0, false,
                    true, false, kNoYaw},
        PayloadCase{"gate_a_without_b_allows_no_reaction", false, 5, 1, 4, 1, 0, 90.0f, 30.0f, 100.0f, 0, false,
                    false, false, kNoYaw},
        PayloadCase{"a_walking_player_keeps_walking_with_the_upper_flinch", true, 1, 1, 4, 0, 0, 90.0f, 0.0f, 100.0f, 0,
                    false, false, true, kNoYaw},
        // Knocked down in the air at step 4; its motion waits for the pre-delay.
        PayloadCase{"a_flying_monster_is_knocked_down_at_step_4", false, 1, 1, 4, 0, 0, 90.0f, 0.0f, 100.0f, 0, false,
                    false, false, kNoYaw, true, false, 4},
        PayloadCase{"a_lying_monster_knocked_up_rises_at_step_0", false, 2, 1, 4, 0, 0, 90.0f, 0.0f, 100.0f, 19, false,
                    false, false, kNoYaw, false, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventTest, AShortDamageRecordEndsTheEventUnchanged) {
    tagACTION_BUFFER entry = Event(0);
    entry.wCursor = 0;
    // Forty bytes are left and the record needs 90, so a read runs past the end and the failure is
    // remembered in the entry. The event is not handed to ev, whose last damage stays 0.
    entry.wCursor = tagACTION_BUFFER::kCapacity - 40;
    CMoverEx::HitResult hit;
    EXPECT_FALSE(CMoverEx::ReadHitResultRecord(entry, hit));
    EXPECT_TRUE(entry.ReadFailed());
    EXPECT_EQ(ev->GetLastHitDamage(), 0);
}

struct EventCase {
    const char* name;
    std::uint8_t kind;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*fill)(tagACTION_BUFFER&);
    bool result;
    std::vector<std::string> journal;
};

class Events : public EventTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(Events, PayloadInJournalOut) {
    const EventCase& c = GetParam();
    // A yaw of 30 differs from the -1000 and the 90 in the payloads, so both keeping it during the
    // attack and restoring it afterwards can be seen.
    ev->ApplyYaw(30.0f, 1);
    tagACTION_BUFFER entry = Event(c.kind);
    c.fill(entry);
    EXPECT_EQ(Run(entry), c.result) << c.name;
    EXPECT_EQ(ev->journal, c.journal) << c.name;
    EXPECT_FLOAT_EQ(ev->GetYaw(), 30.0f) << c.name;  // every event restores the yaw
    EXPECT_EQ(ev->GetCurSkillTableIdx(), 0) << c.name;
}

// A frame carries the attack id, the skill, a byte, the melee flag and the yaw: 2 + 4 + 1 + 1 + 4
// = 12 bytes. With a capacity of 5 it cannot be read, and the event ends with true but without an
// attack. For the hit sound the link is the low byte, so 0x1203 gives 3; the last byte set to 1
// picks index 7, and otherwise material 9 leads to 6. Kinds 51 and 16 return false and leave no
// trace.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Events,
    ::testing::Values(
        EventCase{"frame keeps the yaw at -1000", 1,
                  [](tagACTION_BUFFER& e) {
                      e.PushShort(3), e.PushInt(44), e.PushByte(0), e.PushByte(0), e.PushFloat(-1000.0f);
                  },
                  true, {"attack 3 yaw 30 skill 44 melee 0"}},
        EventCase{"frame turns to its yaw", 1,
                  [](tagACTION_BUFFER& e) {
                      e.PushShort(4), e.PushInt(0), e.PushByte(0), e.PushByte(1), e.PushFloat(90.0f);
                  },
                  true, {"attack 4 yaw 90 skill 0 melee 1"}},
        EventCase{"short frame payload ends the event", 1,
                  [](tagACTION_BUFFER& e) { e.wCapacity = 5; }, true, {}},
        EventCase{"delay effect", 3, [](tagACTION_BUFFER& e) { (void)e.WriteString("Hit_A.vpfx"); }, true,
                  {"effect FXs/Hit_A.vpfx"}},
        EventCase{"hit sound critical uses index 7", 21,
                  [](tagACTION_BUFFER& e) { e.PushInt(0x1203), e.PushInt(0), e.PushByte(1); }, true,
                  {"hit sound 3 7"}},
        EventCase{"hit sound material 9 plays 6", 21,
                  [](tagACTION_BUFFER& e) { e.PushInt(5), e.PushInt(0), e.PushByte(0); }, true,
                  {"hit sound 5 6"}},
        EventCase{"kind above 50", 51, [](tagACTION_BUFFER&) {}, false, {}},
        EventCase{"left to classes", 16, [](tagACTION_BUFFER&) {}, false, {}}),
    [](const auto& info) {
        // The same replacement as for the hit reactions: spaces and the minus sign are not
        // accepted in a test name.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(EventTest, AlphaBlendingWithoutATriggerFadesFromTheCurrentAlpha) {
    ev->SetAlpha(0.4f);
    tagACTION_BUFFER entry = Event(CMoverEx::ACT_ALPHA_BLENDING);
    // The payload says start 1, end 0 and 2 s, but the fade begins at the mover's present 0.4, so
    // there is no jump in its look. The event returns false even though the fade has been started.
    entry.PushFloat(1.0f), entry.PushFloat(0.0f), entry.PushFloat(2.0f);
    EXPECT_FALSE(Run(entry));
    EXPECT_TRUE(ev->GetAlphaFade().active);
    EXPECT_FLOAT_EQ(ev->GetAlphaFade().from, 0.4f);
    EXPECT_FLOAT_EQ(ev->GetAlphaFade().to, 0.0f);
    EXPECT_FLOAT_EQ(ev->GetAlphaFade().duration, 2.0f);
}

TEST_F(EventTest, ABuffEventGrantsTheBuff) {
    ev->buffs[12] = BuffRow(12, 2, 1.0f);
    tagACTION_BUFFER entry = Event(CMoverEx::ACT_BUFF);
    // The buff id goes first as a short and the giver second as an int; the giver is needed again
    // to find the slot.
    entry.PushShort(12), entry.PushInt(900);
    EXPECT_TRUE(Run(entry));
    EXPECT_EQ(ev->FindBuffStatus(12, 900), 0);
}

TEST(CameraShake, FullAtTheNearDistanceAndNoneAtTheFarOne) {
    EXPECT_FLOAT_EQ(CMoverEx::CameraShakeScale(50.0f, 100.0f, 300.0f), 1.0f);
    EXPECT_FLOAT_EQ(CMoverEx::CameraShakeScale(100.0f, 100.0f, 300.0f), 1.0f);
    // Between the distances the scale falls evenly: (300 - 250) / (300 - 100) = 0.25. From the far
    // distance on the answer is -1 and not 0, so callers can tell "no shake" from a weak one.
    EXPECT_FLOAT_EQ(CMoverEx::CameraShakeScale(250.0f, 100.0f, 300.0f), 0.25f);
    EXPECT_FLOAT_EQ(CMoverEx::CameraShakeScale(300.0f, 100.0f, 300.0f), -1.0f);
    // Here the near distance is larger than the far one. The near test comes first, so 150 is
    // still full strength, and 250 is beyond both and gives -1; no division by the negative span
    // takes place.
    EXPECT_FLOAT_EQ(CMoverEx::CameraShakeScale(150.0f, 200.0f, 100.0f), 1.0f);
    EXPECT_FLOAT_EQ(CMoverEx::CameraShakeScale(250.0f, 200.0f, 100.0f), -1.0f);
}

}  // namespace
