// Attack keys pressed or held while an attack runs, and the movement keys'
// refusals: a held DefaultAttack goes on to the combo's next step once the
// running action has passed the use point of its extra-input window, a press
// inside the window waits for it, a press outside it goes on at once only
// while the action lets input through, a SpecialAttack whose next step is a
// type-9 direct skill is sent at once; a kept motion, a social item or a
// knock-back holds the player where it stands, stopping a walk under an
// upper-body skill plays the skill on the whole body from where it had got
// to, and a held attack key leaves the movement keys unread until it is let
// go. Observed on the wire: the skill uses (6, 8), the skill start (6, 6)
// and the movement requests of main 5.
#include <gtest/gtest.h>

#include "ArmedPlayerFixture.h"
#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Combat/CMySkillList.h"
#include "Engine/VAnimationEntity.h"
#include "Engine/VInputCallbacks.h"
#include "Manager/CKeyOption.h"
#include "Manager/OptionNeighbours.h"
#include "Network/XPacket.h"
#include "Scene/GameWorldManager.h"
#include "Scene/WorldFlags.h"
#include "Support/TestSupport.h"
#include "System/CKeyboardBuffer.h"
#include "Table/Rows/TB_DEF_ATTACK.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "GameObject/Monster/CMonster.h"
#include "Table/Rows/TB_SKILL.h"

namespace regtest::my_player_pre_attack_test {
namespace {

constexpr int kAttackAnim = 500;
constexpr float kWindowStart = 0.1f, kWindowEnd = 0.4f, kUsePoint = 0.2f;

TB_SKILL SkillRow(std::uint32_t id, std::uint8_t type = 0) {
    TB_SKILL row{};
    row.key = id;
    row.executionType = type;
    row.phaseAnims[0] = L"Attack";
    return row;
}

TB_DEF_ATTACK AttackRow(std::uint16_t key, std::uint32_t first, std::uint32_t second) {
    TB_DEF_ATTACK row{};
    row.key = key;
    row.normalSteps[0] = first;
    row.normalSteps[1] = second;
    return row;
}

class PreAttack : public ArmedPlayerTest {
protected:
    void SetUp() override {
        ArmedPlayerTest::SetUp();
        // The action "Attack" (0.5 s) with its extra-input window and no
        // input permission: only the pre-attack keys can go on.
        ASSERT_NO_FATAL_FAILURE(Arm("PreAttack", {ExtraInputAction("Attack", kWindowStart, kWindowEnd, kUsePoint)},
                                    "anim 2 1 0 1 B_Stand 2\nanim 24 3 0 1 B_Walk_F 1\nanim 500 44 0 1 Attack 0.5 fixed\n"
                                    "anim 600 50 0 1 Gesture_Wave 2\n",
                                    1));
        CMySkillList& list = CMySkillList::GetInstance();
        list.CreateSkillSets();
        list.SetCurrentSkillSet(0);
        list.GetSkillSet(0)->typeLevel[CMyPlayer::eAttack_Default] = 1;
        list.GetSkillSet(0)->typeLevel[CMyPlayer::eAttack_Special] = 1;
    }
    void TearDown() override {
        ReleaseMouse();
        ArmedPlayerTest::TearDown();
    }
    // DefaultAttack is the left mouse button.
    void PressMouse() {
        VInputMouseButtonDataObject down(&VInputCallbacks::OnMouseButtonDown, 0);
        VInputCallbacks::OnMouseButtonDown.TriggerCallbacks(&down);
        m_bMouseHeld = true;
    }
    void ReleaseMouse() {
        if (!m_bMouseHeld) return;
        VInputMouseButtonDataObject up(&VInputCallbacks::OnMouseButtonUp, 0);
        VInputCallbacks::OnMouseButtonUp.TriggerCallbacks(&up);
        m_bMouseHeld = false;
    }
    struct Use {
        float time;
        std::uint8_t sub;
        std::uint32_t skill;
    };
    // The skill requests of main 6 with the skill id they name first.
    std::vector<Use> SkillRequests() {
        std::vector<Use> uses;
        for (const Request& r : Requests()) {
            if (r.main != 6) continue;
            XPacket view = r.frame.View();
            uses.push_back({r.time, r.sub, view.Read<std::uint32_t>()});
        }
        return uses;
    }
    bool m_bMouseHeld = false;
};

TEST_F(PreAttack, AHeldDefaultAttackGoesOnToTheNextStepAtTheWindowsUsePoint) {
    LoadRows<TB_DEF_ATTACK>("tb_Def_Attack", {AttackRow(11, 1001, 1002)});
    LoadRows<TB_SKILL>("tb_Skill", {SkillRow(1001), SkillRow(1002)});
    Frame();
    const float start = Time();
    PressMouse();
    RunAnswered(start + 0.35f);
    const std::vector<Use> uses = SkillRequests();
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].sub, 8);
    EXPECT_EQ(uses[0].skill, 1001u);
    // The second step's request, without a second press: not before the
    // window's use point, and within a few frames of it.
    EXPECT_EQ(uses[1].sub, 8);
    EXPECT_EQ(uses[1].skill, 1002u);
    EXPECT_GE(uses[1].time - start, kUsePoint);
    EXPECT_LT(uses[1].time - start, kUsePoint + 0.05f);
}

TEST_F(PreAttack, APressInsideTheWindowWaitsForTheUsePointOneOutsideItIsDropped) {
    LoadRows<TB_DEF_ATTACK>("tb_Def_Attack", {AttackRow(11, 1001, 1002)});
    LoadRows<TB_SKILL>("tb_Skill", {SkillRow(1001), SkillRow(1002)});
    Frame();
    const float start = Time();
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    // Before the window: the press is not kept.
    RunAnswered(start + 0.05f);
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    RunAnswered(start + 0.13f);
    EXPECT_EQ(SkillRequests().size(), 1u);
    // Inside the window (before its use point): kept, and sent at the point.
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    RunAnswered(start + 0.3f);
    const std::vector<Use> uses = SkillRequests();
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[1].skill, 1002u);
    EXPECT_GE(uses[1].time - start, kUsePoint);
}

TEST_F(PreAttack, OutsideTheWindowAPressStartsAgainWhileTheActionLetsInputThrough) {
    LoadRows<TB_DEF_ATTACK>("tb_Def_Attack", {AttackRow(11, 1001, 1002)});
    LoadRows<TB_SKILL>("tb_Skill", {SkillRow(1001), SkillRow(1002)});
    Frame();
    const float start = Time();
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    RunAnswered(start + 0.05f);
    me->SetInputFlags(2);
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    EXPECT_EQ(me->GetInputFlags(), 0);
    Frame();
    const std::vector<Use> uses = SkillRequests();
    ASSERT_EQ(uses.size(), 2u);
    // A new combo (its first step), and the permission is used up.
    EXPECT_EQ(uses[1].skill, 1001u);
}

TEST_F(PreAttack, ASpecialAttackWhoseNextStepIsADirectTypeNineSkillIsSentAtOnce) {
    TB_SKILL direct = SkillRow(5001, 9);
    direct.directActionKind = 1;
    LoadRows<TB_DEF_ATTACK>("tb_Def_Attack", {AttackRow(11, 1001, 1002), AttackRow(111, 5001, 0)});
    LoadRows<TB_SKILL>("tb_Skill", {SkillRow(1001), SkillRow(1002), direct});
    Frame();
    const float start = Time();
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    RunAnswered(start + 0.05f);
    Input(CKeyOption::SpecialAttack, CMyPlayer::eKeyState_Press);
    EXPECT_EQ(g_pKeyboardBuffer->GetPendingSkillInput().key, 0);
    Frame();
    const std::vector<Use> uses = SkillRequests();
    ASSERT_EQ(uses.size(), 2u);
    // The skill start (6, 6) of the type-9 skill, not a buffered key.
    EXPECT_EQ(uses[1].sub, 6);
    EXPECT_EQ(uses[1].skill, 5001u);
}

// ---- Attack refusals -----------------------------------------------------------

TEST_F(PreAttack, AnAttackKeyInMotionThirtyEightStartsNothingUntilThePlayerStands) {
    LoadRows<TB_DEF_ATTACK>("tb_Def_Attack", {AttackRow(11, 1001, 1002)});
    LoadRows<TB_SKILL>("tb_Skill", {SkillRow(1001), SkillRow(1002)});
    Frame();
    me->SetCurMotion(CPlayer::kNoActionMotion);
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    RunAnswered(Time() + 0.05f);
    EXPECT_TRUE(SkillRequests().empty());
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
    RunAnswered(Time() + 0.05f);
    const std::vector<Use> uses = SkillRequests();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].skill, 1001u);
}

// A jump within 75 of the ground below it attacks nothing; higher up the
// attack goes.
TEST_F(PreAttack, AJumpAboutToLandAttacksNothing) {
    LoadRows<TB_DEF_ATTACK>("tb_Def_Attack", {AttackRow(11, 1001, 1002)});
    TB_SKILL airborne = SkillRow(1001);
    airborne.hitReactionFlags = 1;  // may be used in the air
    LoadRows<TB_SKILL>("tb_Skill", {airborne, SkillRow(1002)});
    GameWorldManager::GetInstance().SetGroundHeight(0.0f);
    Frame();
    struct Case {
        float height;
        std::size_t uses;
    };
    for (const Case& c : {Case{50.0f, 0}, Case{200.0f, 1}}) {
        me->SetPosition_ForLua(hkvVec3(0.0f, 0.0f, c.height));
        me->SetCurMotion(10);
        Input(CKeyOption::DefaultAttack, CMyPlayer::eKeyState_Press);
        Frame();
        EXPECT_EQ(SkillRequests().size(), c.uses) << c.height;
    }
    GameWorldManager::GetInstance().SetGroundHeight(std::nullopt);
}

// Class 2's special attack puts an object down: with both places taken
// the key starts nothing; a freed place lets it through.
TEST_F(PreAttack, ClassTwosSpecialAttackWaitsForAFreePlace) {
    TB_MONSTER_PARTS parts{};
    parts.key = 7;
    parts.modelName = L"MOB_Wolf";
    LoadRows<TB_MONSTER_PARTS>("tb_Monster_Parts", {parts});
    TB_MONSTER monster{};
    monster.key = 400;
    monster.resourceName = L"MOB_Wolf";
    monster.partsId = 7;
    monster.scale = 1.0f;
    LoadRows<TB_MONSTER>("tb_Monster", {monster});
    TB_SKILL placing = SkillRow(7100);
    placing.type = 2;
    LoadRows<TB_SKILL>("tb_Skill", {SkillRow(2001), placing});
    // Class 2, level 1, kind 2: key 2 + 10 + 100.
    LoadRows<TB_DEF_ATTACK>("tb_Def_Attack", {AttackRow(112, 2001, 0)});
    me->SetClass(2);
    CMonster* placed[2];
    for (int i = 0; i < 2; ++i) {
        placed[i] = m_registry->CreateMonster(hkvVec3(5000.0f, 0.0f, 0.0f), 9000 + i, 400, nullptr, nullptr);
        ASSERT_NE(placed[i], nullptr);
        placed[i]->SetCurSkillRow(7100);
        me->RegisterPlacedObject(placed[i]);
    }
    Frame();
    Input(CKeyOption::SpecialAttack, CMyPlayer::eKeyState_Press);
    RunAnswered(Time() + 0.05f);
    EXPECT_TRUE(SkillRequests().empty());
    ASSERT_TRUE(m_registry->DestroyMonster(9000));  // the first object goes
    Input(CKeyOption::SpecialAttack, CMyPlayer::eKeyState_Press);
    RunAnswered(Time() + 0.05f);
    const std::vector<Use> uses = SkillRequests();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].skill, 2001u);
}

// ---- Skill keys ---------------------------------------------------------------

class SkillKeys : public PreAttack {
protected:
    class OpenBar : public IOptionQuickSlot {
    public:
        bool IsLocked() const override { return false; }
    };
    void SetUp() override {
        PreAttack::SetUp();
        GetOptionNeighbours().quickSlot = &m_bar;
    }
    void TearDown() override {
        GetOptionNeighbours().quickSlot = nullptr;
        CMySkillList::GetInstance().m_ActiveGroups[0][0] = 0;
        CMySkillList::GetInstance().m_ActiveGroups[1][0] = 0;
        PreAttack::TearDown();
    }
    OpenBar m_bar;
};

// The first skill key of a marking skill (type 6) opens its marking window
// for the row's duration, with the skill gauge.
TEST_F(SkillKeys, AMarkingSkillOpensItsMarkingWindow) {
    TB_SKILL marking = SkillRow(6100, 6);
    marking.markingDurationMs = 3000;
    LoadRows<TB_SKILL>("tb_Skill", {marking});
    CMySkillList::GetInstance().m_ActiveGroups[0][0] = 6100;
    Frame();
    me->SetInputFlags(8);
    EXPECT_EQ(Input(CKeyOption::UseSkill1, CMyPlayer::eKeyState_Press), 1);
    Frame();
    const std::vector<Use> uses = SkillRequests();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].skill, 6100u);
    EXPECT_NEAR(me->GetLockOnTime(), 3.0f, 0.05f);
}

// A deck skill of type 18 goes without the action's skill permission; any
// other skill waits for it.
TEST_F(SkillKeys, ATypeEighteenDeckSkillGoesWithoutTheActionsPermission) {
    TB_SKILL plain = SkillRow(6200);
    TB_SKILL deck = SkillRow(6300);
    deck.type = 18;
    LoadRows<TB_SKILL>("tb_Skill", {plain, deck});
    CMySkillList::GetInstance().m_ActiveGroups[0][0] = 6200;
    Frame();
    me->SetInputFlags(0);
    Input(CKeyOption::UseSkill1, CMyPlayer::eKeyState_Press);
    Frame();
    EXPECT_TRUE(SkillRequests().empty());
    CMySkillList::GetInstance().m_ActiveGroups[0][0] = 6300;
    Input(CKeyOption::UseSkill1, CMyPlayer::eKeyState_Press);
    Frame();
    const std::vector<Use> uses = SkillRequests();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].skill, 6300u);
}

// A skill used from a hit in the air (hit reaction 1) holds the player in
// the air for a moment.
TEST_F(SkillKeys, ASkillUsedInTheAirHangsThereForAMoment) {
    TB_SKILL air = SkillRow(6400);
    air.hitReactionKind = 1;
    LoadRows<TB_SKILL>("tb_Skill", {air});
    CMySkillList::GetInstance().m_ActiveGroups[0][0] = 6400;
    Frame();
    me->SetCurMotion(10);
    me->SetInputFlags(8);
    me->SetHangTime(0.0f);
    EXPECT_EQ(Input(CKeyOption::UseSkill1, CMyPlayer::eKeyState_Press), 1);
    EXPECT_FLOAT_EQ(me->GetHangTime(), 0.001f);
    Frame();
    const std::vector<Use> uses = SkillRequests();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].skill, 6400u);
}

// An aim skill's key turns the camera round to look at the player from a
// little below; when the skill has played out the camera is given back as it
// was, at the follow distance it had when the aim began.
TEST_F(SkillKeys, AnAimSkillTurnsTheCameraRoundAndItsEndGivesTheViewBack) {
    g_spMainCamera = new CLogicCamera_cl();
    g_spMainCamera->CreateModifiers();
    auto* follow = dynamic_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(1));
    ASSERT_NE(follow, nullptr);
    LoadRows<TB_SKILL>("tb_Skill", {SkillRow(6500, 4), SkillRow(6501)});
    CMySkillList::GetInstance().m_ActiveGroups[0][0] = 6500;
    CMySkillList::GetInstance().m_ActiveGroups[1][0] = 6501;
    Frame();
    follow->SetCurrentDistance(300.0f);
    const hkvVec3 before(20.0f, 0.0f, 5.0f);
    g_spMainCamera->SetOrientation(before);
    me->SetYaw(30.0f);
    me->SetInputFlags(8);
    EXPECT_EQ(Input(CKeyOption::UseSkill1, CMyPlayer::eKeyState_Press), 1);
    ASSERT_EQ(me->GetCurSkillRow(), 6500);
    const hkvVec3 aimed = g_spMainCamera->GetOrientation();
    EXPECT_FLOAT_EQ(aimed.x, me->GetYaw() + 180.0f);
    EXPECT_FLOAT_EQ(aimed.z, -10.0f);
    follow->SetCurrentDistance(380.0f);  // the aim's own view pulls back
    // The server has answered; the aim lets a skill in, whose key ends it.
    CMyPlayer::SetPendingSkill(0);
    me->SetInputFlags(8);
    EXPECT_EQ(Input(CKeyOption::UseSkill1 + 1, CMyPlayer::eKeyState_Press), 1);
    ASSERT_EQ(me->GetCurSkillRow(), 6501);
    EXPECT_FLOAT_EQ(follow->GetCurrentDistance(), 300.0f);
    EXPECT_FLOAT_EQ(g_spMainCamera->GetOrientation().x, before.x);
    EXPECT_FLOAT_EQ(g_spMainCamera->GetOrientation().z, before.z);
    g_spMainCamera = nullptr;
}

// An aim skill whose action plays to its end with no other key ends as a
// skill: the camera is given back as it was, at the follow distance it had,
// and a sure follow-up (none targeted: the row after it) is asked of the
// server once the action is over, not before.
TEST_F(SkillKeys, AnAimSkillPlayedToItsEndGivesTheViewBackAndAsksForItsFollowUp) {
    g_spMainCamera = new CLogicCamera_cl();
    g_spMainCamera->CreateModifiers();
    auto* follow = dynamic_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(1));
    ASSERT_NE(follow, nullptr);
    TB_SKILL aim = SkillRow(6600, 4);
    aim.followUpSkillId = 6610;
    aim.followUpChance = 100;  // in percent
    LoadRows<TB_SKILL>("tb_Skill", {aim, SkillRow(6611)});
    CMySkillList::GetInstance().m_ActiveGroups[0][0] = 6600;
    Frame();
    follow->SetCurrentDistance(300.0f);
    const hkvVec3 before(20.0f, 0.0f, 5.0f);
    g_spMainCamera->SetOrientation(before);
    me->SetInputFlags(8);
    const float start = Time();
    EXPECT_EQ(Input(CKeyOption::UseSkill1, CMyPlayer::eKeyState_Press), 1);
    ASSERT_EQ(me->GetCurSkillRow(), 6600);
    follow->SetCurrentDistance(380.0f);  // the aim's own view pulls back
    RunAnswered(start + 0.4f);
    EXPECT_EQ(me->GetCurSkillRow(), 6600) << "the action (0.5 s) still plays";
    RunAnswered(start + 0.8f);
    EXPECT_NE(me->GetCurSkillRow(), 6600);
    EXPECT_FLOAT_EQ(follow->GetCurrentDistance(), 300.0f);
    EXPECT_FLOAT_EQ(g_spMainCamera->GetOrientation().x, before.x);
    EXPECT_FLOAT_EQ(g_spMainCamera->GetOrientation().z, before.z);
    EXPECT_FALSE(CMyPlayer::IsMouseSpeedLowered());
    const std::vector<Use> uses = SkillRequests();
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].skill, 6600u);
    EXPECT_EQ(uses[1].skill, 6611u);
    EXPECT_GE(uses[1].time, start + 0.5f - 1e-3f);
    g_spMainCamera = nullptr;
}

// ---- Movement keys -----------------------------------------------------------

struct HoldCase {
    const char* name;
    void (*hold)(CMyPlayer&);
};

class MovementHeld : public PreAttack, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(MovementHeld, TheUpKeyMovesNothing) {
    TB_GESTURE wave{};
    wave.key = 77;
    wave.playKind = 1;  // one animation
    wave.anims[0] = L"Gesture_Wave";
    LoadRows<TB_GESTURE>("tb_Gesture", {wave});
    GetParam().hold(*me);
    KeyDown(kW);
    RunUntil(0.5f);
    KeyUp(kW);
    EXPECT_NEAR(me->GetPosition().y, 0.0f, 1e-3f);
    for (const Request& r : Moves()) EXPECT_NE(r.sub, 1) << "a move was sent";
}

INSTANTIATE_TEST_SUITE_P(
    Holds, MovementHeld,
    ::testing::Values(HoldCase{"kept_motion", [](CMyPlayer& p) { p.PlayGesture(77); }},
                      HoldCase{"social_item", [](CMyPlayer& p) { p.SetSocialItemState(12, 900, 0, 0); }},
                      HoldCase{"knock_back", [](CMyPlayer& p) { p.SetCurMotion(CMover::kKnockBackMotion); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A DefaultAttack held into the attack's window leaves the next step
// pending; it is let go before the window's use point. While an attack key
// is held during the attack the movement keys are not read, so for a player
// that ran into the attack the run's keys count only once the attack key is
// let go: that walk's end drops the pending step and the combo ends with the
// running one, whether W is still held or was let go meanwhile. A player
// that stood goes on to the next step.
struct LetGoCase {
    const char* name;
    bool ranIn;           // W held since before the attack
    bool upDuringAttack;  // W let go while the attack key is still held
    std::vector<std::uint32_t> skills;
    friend void PrintTo(const LetGoCase& c, std::ostream* out) { *out << c.name; }
};

class AttackLetGo : public PreAttack, public ::testing::WithParamInterface<LetGoCase> {};

TEST_P(AttackLetGo, TheRunsKeysCountOnlyOnceTheAttackKeyIsLetGo) {
    const LetGoCase& c = GetParam();
    LoadRows<TB_DEF_ATTACK>("tb_Def_Attack", {AttackRow(11, 1001, 1002)});
    LoadRows<TB_SKILL>("tb_Skill", {SkillRow(1001), SkillRow(1002)});
    if (c.ranIn) {
        KeyDown(kW);
        RunAnswered(0.2f);
        ASSERT_GT(me->GetPosition().y, 10.0f);
    } else {
        Frame();
    }
    const float start = Time();
    PressMouse();
    if (c.upDuringAttack) {
        RunAnswered(start + 0.05f);
        KeyUp(kW);
    }
    RunAnswered(start + 0.15f);
    // The held key has left the next step pending inside the window.
    ASSERT_EQ(g_pKeyboardBuffer->GetPendingSkillInput().key, Key(CKeyOption::DefaultAttack));
    ReleaseMouse();
    RunAnswered(start + 0.45f);
    if (c.ranIn && !c.upDuringAttack) KeyUp(kW);
    const std::vector<Use> uses = SkillRequests();
    std::vector<std::uint32_t> skills;
    for (const Use& use : uses) {
        EXPECT_EQ(use.sub, 8);
        skills.push_back(use.skill);
    }
    EXPECT_EQ(skills, c.skills);
    if (uses.size() == 2) {
        EXPECT_GE(uses[1].time - start, kUsePoint - 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AttackLetGo,
    ::testing::Values(LetGoCase{"stood", false, false, {1001, 1002}},
                      LetGoCase{"ran_in_and_still_runs", true, false, {1001}},
                      LetGoCase{"ran_in_and_let_go_of_the_run", true, true, {1001}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreAttack, StoppingAWalkUnderAnUpperBodySkillPlaysTheSkillWhereItHadGotTo) {
    LoadRows<TB_SKILL>("tb_Skill", {SkillRow(1001)});
    KeyDown(kW);
    RunUntil(0.2f);
    ASSERT_GT(me->GetPosition().y, 10.0f);
    // The skill plays on the upper body over the walk since 0.2 s.
    me->SetStatus(CMoverEx::ST_ACTION);
    me->SetCurSkillRow(1001);
    me->SetSkillPhase(0);
    me->BlendInUpperBodyAnimation(0.5f, kAttackAnim, 0, 1.0f);
    RunUntil(0.4f);
    KeyUp(kW);
    Frame();
    // The walk stopped, the skill's animation plays on the whole body, 0.2 s
    // (two fifths) into its half second.
    EXPECT_FALSE(me->IsMoving());
    EXPECT_EQ(me->GetUpperBodyBlendKey(), -1);
    EXPECT_EQ(me->GetCurAnimKey(), kAttackAnim);
    EXPECT_NEAR(me->GetAnimEntity().GetSequenceTime(), 0.2f, 0.02f);
    EXPECT_TRUE(me->IsStatus(CMoverEx::ST_ACTION));
}

}  // namespace
}  // namespace regtest::my_player_pre_attack_test
