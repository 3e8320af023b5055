// The mover's start, visibility, effects, event-object binding, dying,
// shadow, the standard animation set and the engine messages 13, 15 and 17.
#include <gtest/gtest.h>

#include "GameObject/Monster/CMonster.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/MoverTestSupport.h"
#include "GameObject/RegistryFixture.h"
#include "Physics/vHavokCharacterController.h"
#include "Physics/vHavokRigidBody.h"

namespace movertest {
namespace {

// A mover whose overridable operations write a line to the journal instead of doing their work.
// Tests read the journal to see which operations ran, with which arguments and in what order, so
// the wording of each line is part of what they compare. The two public fields let a test choose
// the answers to the shadow queries.
class EffectMover : public TestMover {
public:
    void SyncEquipAnimation() override { journal.push_back("sync equipment"); }
    void RefreshWeaponVisibility() override { journal.push_back("weapon"); }
    void ReapplyItemEffects() override { journal.push_back("items"); }
    void ReapplyBuffEffects() override { journal.push_back("buffs"); }
    // The fixed handle 7 stands for a created effect. The escape-damage test expects the mover to
    // store this number and hand it back to RemoveLinkEffect, so changing it means changing the
    // expected values there.
    int CreateLinkEffect(const char* file, const char* bone, int kind, int layer) override {
        journal.push_back(std::string("effect ") + file + " " + bone + " " + std::to_string(kind) + " " +
                          std::to_string(layer));
        return 7;
    }
    void RemoveLinkEffect(int handle) override { journal.push_back("remove effect " + std::to_string(handle)); }
    void OnEventObjectInteraction(std::uint32_t id, int state) override {
        journal.push_back("interaction " + std::to_string(id) + " " + std::to_string(state));
    }
    void OnLinkedObjectEnded(std::uint32_t id) override { journal.push_back("linked ended " + std::to_string(id)); }
    void CheckSceneShadow() override { journal.push_back("scene shadow"); }
    std::int64_t GetBlobShadowKey() const override { return blobKey; }
    bool KeepsOwnShadow() const override { return keepsShadow; }
    // The default -1 is also the answer of a plain CMoverEx and leaves the blob shadow free to
    // appear; the shadow test sets 5 to keep it off.
    std::int64_t blobKey = -1;
    bool keepsShadow = false;
};

// Fixture whose mover is an EffectMover already standing. Tests that need the EffectMover fields
// cast m_pMover down to it, which is valid only because SetUp puts that type there.
class MoverLifecycle : public MoverTest {
protected:
    // The base SetUp runs first, then its mover is replaced. The animation set must be in place
    // before SetMotion asks for the standing motion.
    void SetUp() override {
        MoverTest::SetUp();
        m_pMover = std::make_unique<EffectMover>();
        m_pMover->GetAnimEntity().SetAnimationSet(SentinelSet());
        m_pMover->SetMotion(CMoverEx::MOTION_STAND, false);
    }
    std::vector<std::string>& Journal() { return m_pMover->journal; }
    // The journal lines that start with the text.
    std::vector<std::string> Lines(const std::string& start) const {
        // rfind with position 0 can match only at the start of a line, so this is a prefix test.
        // It lets a test look at one kind of entry and ignore the others that the same calls may
        // journal.
        std::vector<std::string> out;
        for (const std::string& line : m_pMover->journal)
            if (line.rfind(start, 0) == 0) out.push_back(line);
        return out;
    }
    // Runs one frame of dt seconds. Absolute time and frame difference are both moved before
    // ThinkFunction, so code reading either of them sees the same step.
    void Think(float dt) {
        m_pClock->SetTime(m_pClock->GetTime() + dt);
        m_pClock->SetTimeDifference(dt);
        m_pMover->ThinkFunction();
    }
};

// A mover as built: the initial values of its state and the answers of its
// own operations that the derived classes may replace.
TEST(MoverConstruction, StartsWithTheInitialValuesAndTheDefaultAnswers) {
    // A plain CMoverEx and not the EffectMover, whose overrides would hide the default answers
    // checked below.
    const VSmartPtr<CMoverEx> mover = new CMoverEx;
    // Every answer is turned into a double so that one table can hold numbers and flags, a flag
    // being 1.0 or 0.0. The values are compared exactly, which works because all the expected ones
    // are whole numbers.
    struct Case {
        const char* what;
        double value;
        double expected;
    };
    const Case cases[] = {
        {"turn speed", mover->GetTurnSpeed(), 720.0},
        {"maximum jump height", mover->GetMaxJumpHeight(), 300.0},
        {"idle interval", mover->GetIdleInterval(), 5.0},
        {"idle chance", static_cast<double>(mover->GetIdlePercent()), 20.0},
        {"super-armour effect", static_cast<double>(mover->GetSuperArmourEffect()), -1.0},
        {"hit mesh handle", static_cast<double>(mover->GetHitMeshHandle()), -1.0},
        {"buff motion", static_cast<double>(mover->GetBuffMotion()), -1.0},
        {"skill row", static_cast<double>(mover->GetCurSkillRow()), 0.0},
        {"skill phase", static_cast<double>(mover->GetSkillPhase()), 0.0},
        {"animation mode", static_cast<double>(mover->GetAnimationMode()), 0.0},
        {"event object", static_cast<double>(mover->GetEventObjectID()), 0.0},
        {"stealth kind", static_cast<double>(mover->GetStealthKind()), 0.0},
        {"fall counter", static_cast<double>(mover->GetFallCount()), 0.0},
        {"fall reported", mover->IsFallReported() ? 1.0 : 0.0, 0.0},
        {"spawn invincibility", mover->GetSpawnInvincible(), 0.0},
        {"summon timer 0", mover->GetSummonTimer(0), 0.0},
        {"summon timer 1", mover->GetSummonTimer(1), 0.0},
        {"plain timer", mover->GetPlainTimer(), 0.0},
        {"pick highlight", mover->IsPickHighlighted() ? 1.0 : 0.0, 0.0},
        // Own operations' answers here.
        {"hit effect id", static_cast<double>(mover->GetHitVFXID()), 101.0},
        {"AI may run", mover->IsCanAI() ? 1.0 : 0.0, 0.0},
        {"boss", mover->IsBoss() ? 1.0 : 0.0, 0.0},
        {"keeps the landed position", mover->KeepsLandedPosition() ? 1.0 : 0.0, 0.0},
        {"blob shadow key", static_cast<double>(mover->GetBlobShadowKey()), -1.0},
        {"keeps its own shadow", mover->KeepsOwnShadow() ? 1.0 : 0.0, 0.0},
        {"cleared with its summoner", mover->IsFadeWithOwner() ? 1.0 : 0.0, 0.0},
        {"motion lock for the player", mover->IsMotionLockedForPlayer(1) ? 1.0 : 0.0, 0.0},
        {"slot 26", static_cast<double>(mover->ClassQuery26()), 0.0},
        {"slot 37", static_cast<double>(mover->ClassQuery37()), -1.0},
        {"slot 93", mover->ClassQuery93(), 0.0},
        {"slot 97", mover->ClassQuery97() ? 1.0 : 0.0, 0.0},
        {"slot 137", mover->ClassQuery137() ? 1.0 : 0.0, 1.0},
        {"slot 144", static_cast<double>(mover->ClassQuery144().first + mover->ClassQuery144().second), 0.0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
    // The action kinds a mover refuses here.
    for (int kind = 0; kind <= 20; ++kind) {
        const bool refused = kind == 4 || kind == 5 || kind == 6 || kind == 8 || kind == 10 || kind == 13 ||
                             kind == 14 || kind == 17;
        EXPECT_EQ(mover->IsActionKindAllowed(kind), !refused) << kind;
    }
}

TEST_F(MoverLifecycle, StartResetsTheFadeAndTraceAccuracy) {
    // The weapons faded out completely, then a fade of the mover under way.
    m_pMover->StartAlphaFade(1.0f, 0.0f, 0.5f, CMoverEx::FADE_WEAPON_MAIN);
    // One step of 1.0 second passes the end of the 0.5 second fade, so the weapons are hidden for
    // certain before the start is tested; the ASSERT stops the test if that precondition fails.
    m_pMover->UpdateAlphaFades(1.0f);
    ASSERT_FALSE(m_pMover->IsWeaponsShown());
    m_pMover->StartAlphaFade(1.0f, 0.0f, 2.0f, 1);
    // The second fade has not been advanced yet, so the alpha is lowered by hand. Without this the
    // final check for 1.0 could pass even if InitFunction left the alpha alone.
    m_pMover->SetAlpha(0.3f);
    m_pMover->InitFunction();
    EXPECT_FALSE(m_pMover->GetAlphaFade().active);
    EXPECT_TRUE(m_pMover->IsWeaponsShown());
    EXPECT_EQ(m_pMover->GetAlpha(), 1.0f);
    EXPECT_EQ(m_pMover->GetTraceAccuracy(), 1);
}

// One request to show a hidden mover. The cases fix the precedence: the hidden lock refuses even
// when holdShown is set, while zero alpha refuses only when holdShown is clear.
struct ShowCase {
    const char* name;
    std::uint32_t status;
    float alpha;
    bool holdShown;
    bool shown;
};

class MoverShowRequest : public MoverLifecycle, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(MoverShowRequest, IsRefusedWhileHeldHiddenOrTransparent) {
    const ShowCase& c = GetParam();
    // The mover has to be hidden first, because showing a visible one reapplies nothing. The
    // journal is cleared afterwards so that only the effects of the show request remain in it.
    m_pMover->SetVisible(false);
    Journal().clear();
    m_pMover->SetStatus(c.status);
    m_pMover->SetAlpha(c.alpha);
    m_pMover->SetHoldShown(c.holdShown);
    m_pMover->SetVisible(true);
    EXPECT_EQ(m_pMover->IsVisible(), c.shown);
    // The order matters in this comparison: equipment animation first, then weapon, items and
    // buffs. A refused request must leave the journal empty, so nothing may be reapplied before
    // the refusal is decided.
    const std::vector<std::string> reapplied = {"sync equipment", "weapon", "items", "buffs"};
    EXPECT_EQ(Journal(), c.shown ? reapplied : std::vector<std::string>{});

    // By status: the alpha does not matter, the hidden lock does; no
    // equipment animation sync.
    m_pMover->SetVisible(false);
    // The hold is dropped so that it cannot be the reason the transparent mover appears. Status
    // and alpha stay as set above: in the Transparent case SetVisible(true) was refused, yet the
    // request by status succeeds.
    m_pMover->SetHoldShown(false);
    Journal().clear();
    m_pMover->SetVisibleByStatus(true);
    const bool byStatus = (c.status & CMoverEx::ST_HIDDEN_LOCK) == 0;
    EXPECT_EQ(m_pMover->IsVisible(), byStatus);
    const std::vector<std::string> byStatusReapplied = {"weapon", "items", "buffs"};
    EXPECT_EQ(Journal(), byStatus ? byStatusReapplied : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, MoverShowRequest,
                         ::testing::Values(ShowCase{"Plain", 0, 1.0f, false, true},
                                           ShowCase{"HiddenLock", CMoverEx::ST_HIDDEN_LOCK, 1.0f, true, false},
                                           ShowCase{"Transparent", 0, 0.0f, false, false},
                                           ShowCase{"TransparentHeldShown", 0, 0.0f, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The flag on the equipment entity follows the mover's visibility in both directions; the second
// hide proves that showing does not leave it set for good.
TEST_F(MoverLifecycle, TheEquipmentAnimatesAlwaysWhileTheMoverIsShown) {
    m_pMover->SetVisible(false);
    EXPECT_FALSE(m_pMover->GetEquip()->IsAlwaysUpdateAnimations());
    m_pMover->SetVisible(true);
    EXPECT_TRUE(m_pMover->GetEquip()->IsAlwaysUpdateAnimations());
    m_pMover->SetVisible(false);
    EXPECT_FALSE(m_pMover->GetEquip()->IsAlwaysUpdateAnimations());
}

TEST_F(MoverLifecycle, ShowingAVisibleMoverReappliesNothing) {
    m_pMover->SetVisible(true);
    EXPECT_TRUE(Journal().empty());
}

// Describes who the mover is and whether its controller should go on stepping while hidden. Only a
// player that is neither the local one nor in a maze stops; changing any one of these three
// conditions keeps it stepping.
struct SteppingCase {
    const char* name;
    std::uint8_t type;
    bool myPlayer;
    bool inMaze;
    bool steppingWhileHidden;
};

class MoverHiddenStepping : public MoverLifecycle, public ::testing::WithParamInterface<SteppingCase> {};

TEST_P(MoverHiddenStepping, OnlyRemotePlayersOutsideMazesStopStepping) {
    const SteppingCase& c = GetParam();
    m_pMover->SetType(c.type);
    m_pMover->myPlayer = c.myPlayer;
    m_pMover->SetInMaze(c.inMaze, false);
    // This must come before GetPhysicsControl, since the test uses the controller it sets up.
    // Type, ownership and maze state are also set before the mover is hidden, as hiding is when
    // they decide about stepping.
    m_pMover->SetupPhysicsAndBound(30, 180, 1);
    vHavokCharacterController* controller = m_pMover->GetPhysicsControl();
    m_pMover->SetVisible(false);
    EXPECT_EQ(controller->IsStepEnabled(), c.steppingWhileHidden);

    // A controller that does not step leaves its owner where it is.
    m_pMover->SetPosition(0.0f, 0.0f, 0.0f);
    // Owner and controller both start at the origin, so the x value read afterwards can come only
    // from the motion delta: 10 if the controller stepped, 0 if it did not.
    controller->SetPosition(hkvVec3(0.0f, 0.0f, 0.0f));
    m_pMover->IncMotionDeltaWorldSpace(hkvVec3(10.0f, 0.0f, 0.0f));
    controller->StepController(*m_pMover, 0.1f);
    EXPECT_EQ(m_pMover->GetPosition().x, c.steppingWhileHidden ? 10.0f : 0.0f);

    m_pMover->SetVisible(true);
    EXPECT_TRUE(controller->IsStepEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, MoverHiddenStepping,
                         ::testing::Values(SteppingCase{"RemotePlayer", CGameObject::TYPE_PLAYER, false, false, false},
                                           SteppingCase{"RemotePlayerInMaze", CGameObject::TYPE_PLAYER, false, true, true},
                                           SteppingCase{"LocalPlayer", CGameObject::TYPE_PLAYER, true, false, true},
                                           SteppingCase{"Monster", CGameObject::TYPE_MONSTER, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DamageFlashCase {
    const char* name;
    float dt;
    std::vector<float> values;  // after each frame; the last frame clears
};

class MoverDamageFlash : public MoverLifecycle, public ::testing::WithParamInterface<DamageFlashCase> {};

TEST_P(MoverDamageFlash, RisesToItsPeakThenFallsAndClearsBelowZero) {
    const DamageFlashCase& c = GetParam();
    m_pMover->SetDamageEffect(0);
    EXPECT_EQ(m_pMover->GetRenderFlags() & CMoverEx::RF_DAMAGE, CMoverEx::RF_DAMAGE);
    for (float expected : c.values) {
        // The state is checked before each frame, so the flash must still be running when the
        // frame that yields the next listed value begins. The extra Think after the loop is the
        // one that clears state and render flag together.
        EXPECT_NE(m_pMover->GetDamageEffectState(), 0) << c.name;
        Think(c.dt);
        EXPECT_NEAR(m_pMover->GetDamageEffectValue(), expected, 1e-5f) << c.name;
    }
    Think(c.dt);
    EXPECT_EQ(m_pMover->GetDamageEffectState(), 0) << c.name;
    EXPECT_EQ(m_pMover->GetRenderFlags() & CMoverEx::RF_DAMAGE, 0u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, MoverDamageFlash,
                         ::testing::Values(DamageFlashCase{"PeakCut", 0.1f, {0.7f}},
                                           DamageFlashCase{"ExactlyZeroStays", 0.05f, {0.4f, 0.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverLifecycle, EscapeDamageMakesItsEffectOnceAndEndsWithItsTime) {
    m_pMover->SetEscapeDamage(0.3f);
    // The repeated call must neither create a second effect nor add its time. Two frames of 0.2
    // use up 0.3 seconds but would not use up 0.6, so the end below shows that the times are not
    // summed.
    m_pMover->SetEscapeDamage(0.3f);
    EXPECT_EQ(Journal(), std::vector<std::string>{"effect FXs/Common/Eff_Buff_SuperArmour_01 Fx_Top 1 7"});
    EXPECT_EQ(m_pMover->GetSuperArmourEffect(), 7);
    Think(0.2f);
    EXPECT_EQ(m_pMover->GetSuperArmourEffect(), 7);
    Think(0.2f);
    EXPECT_EQ(m_pMover->GetSuperArmourEffect(), -1);
    // The time left is exactly zero although 0.4 seconds were spent on 0.3, so the overshoot is
    // not kept as a negative rest.
    EXPECT_EQ(m_pMover->GetEscapeDamageTime(), 0.0f);
    EXPECT_EQ(Journal().back(), "remove effect 7");
}

TEST_F(MoverLifecycle, EventObjectBindingPlaysTheInteractionAndEndsWithItsTime) {
    // A binding needs both a time above zero and an object id other than 0. Each of these calls
    // lacks one, and neither may bind or notify anything.
    m_pMover->SetEventObject(0.0f, 5, true);
    m_pMover->SetEventObject(1.0f, 0, true);
    EXPECT_EQ(m_pMover->GetEventObjectID(), 0u);
    EXPECT_TRUE(Journal().empty());

    m_pMover->SetEventObject(1.0f, 5, true);
    EXPECT_EQ(m_pMover->GetEventObjectID(), 5u);
    EXPECT_EQ(m_pMover->GetCurMotion(), CMoverEx::MOTION_INTERACT_START);
    // The binding lasts 1.0 second: after 0.6 it still holds, and the second frame brings the
    // total to 1.2 and ends it. The journal then shows state 0 for the start and 2 for an end by
    // time.
    Think(0.6f);
    EXPECT_EQ(m_pMover->GetEventObjectID(), 5u);
    Think(0.6f);
    EXPECT_EQ(m_pMover->GetEventObjectID(), 0u);
    EXPECT_EQ(m_pMover->GetCurMotion(), CMoverEx::MOTION_INTERACT_END);
    EXPECT_EQ(Lines("interaction"), (std::vector<std::string>{"interaction 5 0", "interaction 5 2"}));

    // Ending a binding whose start was not played leaves the motion alone.
    Journal().clear();
    // The mover is brought back to standing first, so an interaction end motion played by mistake
    // would show up in the check below.
    m_pMover->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    m_pMover->SetEventObject(2.0f, 6, false);
    m_pMover->EndEventObject();
    // The second call finds no binding and must not notify again. An end by call reports state 1,
    // unlike the 2 reported when the time runs out.
    m_pMover->EndEventObject();
    EXPECT_EQ(m_pMover->GetCurMotion(), CMoverEx::MOTION_STAND);
    EXPECT_EQ(Lines("interaction"), (std::vector<std::string>{"interaction 6 0", "interaction 6 1"}));
}

// One way of dying while knocked down. On the ground the death goes through RealDie, with 13 when
// hitDown is set and 12 otherwise; a flying mover skips RealDie and gets ST_NO_HP instead.
struct KnockDownDeathCase {
    const char* name;
    bool flying;
    bool hitDown;
    const char* journal;  // empty: no RealDie
    bool noHp;
};

class MoverKnockDownDeath : public MoverLifecycle, public ::testing::WithParamInterface<KnockDownDeathCase> {};

TEST_P(MoverKnockDownDeath, EndsWithTheShorterTimer) {
    const KnockDownDeathCase& c = GetParam();
    m_pMover->SetStatus(CMoverEx::ST_DEAD);
    m_pMover->SetHitReactionState(1);
    m_pMover->SetDeathTimers(1.0f, 0.5f);
    m_pMover->SetFlying(c.flying);
    m_pMover->SetHitDown(c.hitDown);
    // The timers are 1.0 and 0.5. After 0.3 seconds neither has run out; after 0.6 only the
    // shorter one has, and that alone must finish the death and clear ST_DEAD.
    m_pMover->UpdateDying(0.3f);
    EXPECT_TRUE(m_pMover->IsStatus(CMoverEx::ST_DEAD)) << c.name;
    EXPECT_TRUE(Journal().empty()) << c.name;
    m_pMover->UpdateDying(0.3f);
    EXPECT_FALSE(m_pMover->IsStatus(CMoverEx::ST_DEAD)) << c.name;
    EXPECT_EQ(m_pMover->IsStatus(CMoverEx::ST_NO_HP) != 0, c.noHp) << c.name;
    // Tests the first character: an empty text gives an empty list, not a list holding one empty
    // line, which would never equal an untouched journal.
    const std::vector<std::string> expected = *c.journal ? std::vector<std::string>{c.journal} : std::vector<std::string>{};
    EXPECT_EQ(Journal(), expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, MoverKnockDownDeath,
                         ::testing::Values(KnockDownDeathCase{"Standing", false, false, "die 12", false},
                                           KnockDownDeathCase{"HitDown", false, true, "die 13", false},
                                           KnockDownDeathCase{"Flying", true, false, "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverLifecycle, LinkAndCylinderMessages) {
    m_pMover->SetLinkTarget(9);
    // The id in the message must match the current link target. 8 leaves the link to 9 alone, and
    // the matching message clears it silently, while MSG_LINK_OBJECT_ENDED also calls
    // OnLinkedObjectEnded.
    m_pMover->MessageFunction(CMoverEx::MSG_LINK_TARGET_ENDED, 8, 0);
    EXPECT_EQ(m_pMover->GetLinkTarget(), 9u);
    m_pMover->MessageFunction(CMoverEx::MSG_LINK_TARGET_ENDED, 9, 0);
    EXPECT_EQ(m_pMover->GetLinkTarget(), 0u);
    EXPECT_TRUE(Journal().empty());
    m_pMover->SetLinkTarget(9);
    m_pMover->MessageFunction(CMoverEx::MSG_LINK_OBJECT_ENDED, 9, 0);
    EXPECT_EQ(m_pMover->GetLinkTarget(), 0u);
    EXPECT_EQ(Journal(), std::vector<std::string>{"linked ended 9"});

    // Message 17 builds the blocking cylinder (radius 50, height 100); the
    // hit cylinder stays the one of the hit data.
    m_pMover->SetCollisionEnable(true);
    // The last argument packs both sizes: the high 16 bits 0x0032 are the radius 50 and the low 16
    // bits 0x0064 the height 100. The top of the body's cylinder lies at 105, 5 above that height.
    m_pMover->MessageFunction(CMoverEx::MSG_CYLINDER_BODY, 0, 0x00320064);
    ASSERT_NE(m_pMover->GetRigidBody(), nullptr);
    EXPECT_EQ(m_pMover->GetRigidBody()->GetShape(), vHavokRigidBody::Shape::Cylinder);
    EXPECT_EQ(m_pMover->GetRigidBody()->GetCylinderRadius(), 50.0f);
    EXPECT_EQ(m_pMover->GetRigidBody()->GetCylinderTop().z, 105.0f);
    EXPECT_EQ(m_pMover->GetCollisionRadius(), 50.0f);
    EXPECT_EQ(m_pMover->GetCollisionHeight(), 100.0f);
    EXPECT_FALSE(m_pMover->IsCollisionEnable());
    EXPECT_FALSE(m_pMover->HasHitCylinder());
}

TEST_F(MoverLifecycle, ShadowIsCheckedEveryHalfSecondAndBlobInKindSixMazes) {
    // 0.3 seconds is short of the half second; the next frame brings the sum to 0.6 and causes one
    // check, not one per frame.
    Think(0.3f);
    EXPECT_TRUE(Journal().empty());
    Think(0.3f);
    EXPECT_EQ(Journal(), std::vector<std::string>{"scene shadow"});

    Journal().clear();
    // In this kind of maze the periodic check sets the blob and turns the cast shadow off by
    // itself, without calling CheckSceneShadow, which is why the journal stays empty.
    m_pMover->SetInMaze(true, true);
    Think(0.5f);
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(m_pMover->IsBlobShadow());
    EXPECT_FALSE(m_pMover->IsShadowEnabled());

    // A blob key of its own keeps the blob off.
    auto& mover = static_cast<EffectMover&>(*m_pMover);
    mover.blobKey = 5;
    Think(0.5f);
    EXPECT_FALSE(m_pMover->IsBlobShadow());
    mover.blobKey = -1;
    Think(0.5f);
    EXPECT_TRUE(m_pMover->IsBlobShadow());

    // Dead movers keep what they had.
    m_pMover->SetVisible(false);
    m_pMover->SetStatus(CMoverEx::ST_NO_HP);
    Think(0.5f);
    EXPECT_TRUE(m_pMover->IsBlobShadow());

    // Outside the maze a mover that keeps the shadow it casts is not asked.
    m_pMover->ClearStatus(CMoverEx::ST_NO_HP);
    // The mover is still hidden from the step above, so the scene check at the end also shows that
    // being hidden does not stop it. Skipping the check takes both conditions: keepsShadow and a
    // shadow that is being cast.
    m_pMover->SetInMaze(false, false);
    mover.keepsShadow = true;
    m_pMover->SetCastShadows(true);
    Journal().clear();
    Think(0.5f);
    EXPECT_TRUE(Journal().empty());
    m_pMover->SetCastShadows(false);
    Think(0.5f);
    EXPECT_EQ(Journal(), std::vector<std::string>{"scene shadow"});
}

TEST_F(MoverLifecycle, MotionDeltaBitNeedsAnAnimationConfiguration) {
    VAnimationEntity_cl& entity = m_pMover->GetAnimEntity();
    // With configuration flags of 0 the request is ignored. With 4 set, enabling adds bit 1 to
    // give 5, and disabling removes just that bit and leaves 4.
    m_pMover->SetMotionDeltaEnabled(true);
    EXPECT_EQ(entity.GetAnimConfigFlags(), 0u);
    entity.SetAnimConfig(4);
    m_pMover->SetMotionDeltaEnabled(true);
    EXPECT_EQ(entity.GetAnimConfigFlags(), 5u);
    m_pMover->SetMotionDeltaEnabled(false);
    EXPECT_EQ(entity.GetAnimConfigFlags(), 4u);
}

// A catalogue with every standard name under motion 99 except "B_Stun".
std::shared_ptr<VAnimationSet> StandardNames() {
    auto set = std::make_shared<VAnimationSet>();
    int key = 1;
    for (const char* name : {"N_Spawn", "N_Idle_01", "B_Idle_01", "B_Death_Stand", "B_Death_Down", "B_Death_Down_Wait",
                             "B_DMG_L", "B_DMG_R", "B_KB_Start", "B_KB_End", "B_Jump_Air_Hit"})
        set->RegisterAnimInfo(key++, 99, 0, name, 0, 1.0f);
    for (const char* prefix : {"B_KD_Str_", "B_KD_Upp_", "B_KD_Ham_F_", "B_KD_Ham_B_"})
        for (const char* part : {"Start", "End", "Down", "Down_Hit", "Air_Hit", "Raise", "Loop"})
            set->RegisterAnimInfo(key++, 99, 0, (std::string(prefix) + part).c_str(), 0, 0.5f);
    return set;
}

// A motion, variant and stance with the name expected for each type. The knock-down variants 0 to
// 6 follow the order of the parts in StandardNames, so 4 is Air_Hit and 6 is Loop. In the cases
// listed, players keep each direction's own Start but take the B_KD_Upp_ names for the later
// parts.
struct StandardCase {
    int motion;
    int variant;
    int stance;
    const char* monster;
    const char* player;
};

TEST_F(MoverLifecycle, StandardAnimationSetByType) {
    constexpr StandardCase kCases[] = {
        {0, 0, 0, "N_Spawn", "N_Spawn"},
        {0, 0, 1, "N_Spawn", "N_Spawn"},
        {2, 0, 1, "B_Idle_01", "B_Idle_01"},
        {17, 1, 1, "B_KB_End", "B_KB_End"},
        {18, 0, 1, "B_KD_Str_Start", "B_KD_Str_Start"},
        {18, 1, 1, "B_KD_Str_End", "B_KD_Upp_End"},
        {20, 6, 1, "B_KD_Ham_F_Loop", "B_KD_Upp_Loop"},
        {21, 0, 1, "B_KD_Ham_B_Start", "B_KD_Ham_B_Start"},
        {21, 4, 1, "B_KD_Ham_B_Air_Hit", "B_KD_Upp_Air_Hit"},
        {23, 0, 1, "B_Jump_Air_Hit", "B_Jump_Air_Hit"},
        {22, 0, 1, "", ""},  // not in the catalogue: skipped
    };
    for (std::uint8_t type : {CGameObject::TYPE_MONSTER, CGameObject::TYPE_PLAYER}) {
        EffectMover mover;
        mover.SetType(type);
        mover.GetAnimEntity().SetAnimationSet(StandardNames());
        mover.RegisterStandardAnimations();
        const VAnimationEntity_cl& entity = mover.GetAnimEntity();
        for (const StandardCase& c : kCases) {
            const std::string expected = type == CGameObject::TYPE_PLAYER ? c.player : c.monster;
            const int key = entity.GetAnimIndex(c.motion, c.variant, c.stance);
            // A negative key means that nothing is registered. It is turned into an empty name,
            // which is what the case for the absent motion 22 expects.
            EXPECT_EQ(key < 0 ? std::string() : entity.GetAnimName(key), expected)
                << int(type) << " " << c.motion << "/" << c.variant;
        }
        // The registered entry keeps the catalogue's length.
        EXPECT_FLOAT_EQ(entity.GetActionDesc(entity.GetAnimIndex(19, 2, 1))->length, 0.5f);
    }
}

}  // namespace
}  // namespace movertest

namespace regtest {
namespace {

// One thing that may still be playing on a corpse when its time runs out, and whether the registry
// should be asked to destroy it. A queued action, an alpha fade, hit reaction 5 and an unfinished
// die fade each hold the corpse back.
struct CorpseCase {
    const char* name;
    int queued;
    bool fading;
    int hitReaction;
    float dieFade;
    bool destroyed;
};

class MoverCorpse : public RegistryTest, public ::testing::WithParamInterface<CorpseCase> {};

TEST_P(MoverCorpse, TheRegistryDestroysItOnceNothingPlaysOnIt) {
    const CorpseCase& c = GetParam();
    auto* monster = Add<CMonster>("CMonster", 40);
    monster->SetStatus(CMoverEx::ST_DEAD);
    monster->SetCorpseTime(1.0f);
    monster->SetHitReactionState(c.hitReaction);
    monster->SetDieFade(c.dieFade, 0.5f);
    if (c.fading) monster->StartAlphaFade(1.0f, 0.0f, 5.0f, 0);
    for (int i = 0; i < c.queued; ++i) {
        tagACTION_BUFFER action;
        action.Reset();
        // The delay, like the 5 second alpha fade above, is far longer than the 1.5 seconds the
        // test runs, so the obstacle cannot expire by itself.
        action.fDelay = 10.0f;
        monster->AddActionBuffer(action);
    }
    // The corpse time of 1.0 is half spent here and reaches exactly zero with the next call, which
    // is enough for the request. The third call checks that a corpse is not requested twice and
    // that a blocked one stays blocked.
    monster->UpdateDying(0.5f);
    EXPECT_EQ(m_registry->GetDestroyRequestCount(), 0) << c.name;
    monster->UpdateDying(0.5f);
    EXPECT_EQ(m_registry->GetDestroyRequestCount(), c.destroyed ? 1 : 0) << c.name;
    monster->UpdateDying(0.5f);
    EXPECT_EQ(m_registry->GetDestroyRequestCount(), c.destroyed ? 1 : 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, MoverCorpse,
                         ::testing::Values(CorpseCase{"Plain", 0, false, 0, 0.0f, true},
                                           CorpseCase{"QueuedAction", 1, false, 0, 0.0f, false},
                                           CorpseCase{"AlphaFade", 0, true, 0, 0.0f, false},
                                           CorpseCase{"HitReaction5", 0, false, 5, 0.0f, false},
                                           CorpseCase{"DieFadeRunning", 0, false, 0, 2.0f, false},
                                           CorpseCase{"DieFadeSpent", 0, false, 0, 0.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The master stores its summons by id and both hiding and showing must reach them. The id 99
// belongs to no registered object, so the lookup has to cope with a miss without keeping summon 51
// from being updated.
TEST_F(RegistryTest, SummonsFollowTheirMastersVisibility) {
    auto* master = Add<CNpc>("CNpc", 50);
    auto* summon = Add<CMonster>("CMonster", 51);
    master->AddSummon(1, 51);
    master->AddSummon(2, 99);  // gone: nothing to do
    master->SetVisible(false);
    EXPECT_FALSE(summon->IsVisible());
    master->SetVisible(true);
    EXPECT_TRUE(summon->IsVisible());
}

}  // namespace
}  // namespace regtest
