// The local player's skill aids: damage feedback, the lock-on request and
// the hold gauge on the wire, the skill displays of the head-up display,
// the aim test's rate, buffered dash keys and combo input, and the push-out
// from an overlapped monster.
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "Engine/VInputCallbacks.h"
#include "Network/CPacketParser.h"
#include "Scene/WorldFlags.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/COptionManager.h"
#include "MyPlayerFixture.h"
#include "MyPlayerWindowsFake.h"
#include "System/CKeyboardBuffer.h"
#include "Table/Rows/TB_SKILL.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "GamePlugin/ActionBuffer.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace regtest {
namespace {

using Call = CMyPlayer::ActionCall;

CMoverEx::HitResult Hit(std::int64_t damage) {
    CMoverEx::HitResult hit;
    hit.damage = damage;
    return hit;
}

// ---- Damage feedback ---------------------------------------------------------

class DamageFeedback : public MyPlayerTest {
protected:
    void TearDown() override {
        VGamePlugInSceneManager::GetInstance().SetCriticalShotedBlurType(0);
        MyPlayerTest::TearDown();
    }
};

TEST_F(DamageFeedback, TheArmedTutorialShowsOnTheFirstDamagingHitOnly) {
    std::vector<std::string> windowCalls;
    RecordingWindows windows{windowCalls};
    me->SetControlTutorialTime(-1.0f);
    me->ApplyDamageResult(Hit(0));  // no damage: stays armed
    EXPECT_FLOAT_EQ(me->GetControlTutorialTime(), -1.0f);
    EXPECT_TRUE(windowCalls.empty());

    me->ApplyDamageResult(Hit(12));
    EXPECT_FLOAT_EQ(me->GetControlTutorialTime(), 5.0f);
    EXPECT_EQ(windowCalls, (std::vector<std::string>{"ShowControlTutorial 6"}));
    me->ApplyDamageResult(Hit(12));
    EXPECT_EQ(windowCalls.size(), 1u);
}

TEST_F(DamageFeedback, ARunningBlurIsNotRestartedAndNoneWithoutABlurType) {
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    const int before = scene.GetCriticalShotedBlurCount();
    me->ApplyDamageResult(Hit(5));  // the scene has no blur
    EXPECT_EQ(scene.GetCriticalShotedBlurCount(), before);

    scene.SetCriticalShotedBlurType(1);
    me->ApplyDamageResult(Hit(5));
    me->ApplyDamageResult(Hit(5));
    EXPECT_EQ(scene.GetCriticalShotedBlurCount(), before + 1);
    // Once the think has run the half second out, the next hit blurs again.
    for (int i = 0; i < 70; ++i) Frame();
    me->ApplyDamageResult(Hit(5));
    EXPECT_EQ(scene.GetCriticalShotedBlurCount(), before + 2);
}

TEST_F(DamageFeedback, TheBlurComesOffOnceItsHalfSecondIsOver) {
    VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    scene.SetCriticalShotedBlurType(1);
    me->ApplyDamageResult(Hit(5));
    ASSERT_TRUE(scene.IsCriticalShotedBlurShown());
    for (int i = 0; i < 50; ++i) Frame();  // 0.42 s
    EXPECT_TRUE(scene.IsCriticalShotedBlurShown());
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(scene.IsCriticalShotedBlurShown());
}

// ---- On the wire ---------------------------------------------------------------

class AidsWire : public MyPlayerWireTest {
protected:
    std::vector<Request> Subs(int main, int sub) {
        std::vector<Request> out;
        for (const Request& r : Requests())
            if (r.main == main && r.sub == sub) out.push_back(r);
        return out;
    }
    // The DefaultAttack key (the left mouse button) held or let go without
    // its own attack.
    void HoldDefaultAttack(bool down) {
        CKeyboardBuffer::SetDispatcher(nullptr);
        if (down) {
            VInputMouseButtonDataObject data(&VInputCallbacks::OnMouseButtonDown, 0);
            VInputCallbacks::OnMouseButtonDown.TriggerCallbacks(&data);
        } else {
            VInputMouseButtonDataObject data(&VInputCallbacks::OnMouseButtonUp, 0);
            VInputCallbacks::OnMouseButtonUp.TriggerCallbacks(&data);
        }
    }
};

TEST_F(AidsWire, AnEmptyLockOnWindowSendsAnEmptyTargetList) {
    me->StartLockOn(0.05f, 1);
    for (int i = 0; i < 12; ++i) Frame();
    const auto sent = Subs(6, 54);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].frame.body, (qmloop::Bytes{6, 54, 0}));
    EXPECT_EQ(me->GetSkillPhase(), 1);
}

TEST_F(AidsWire, TheHoldGaugeSendsItsStartOnceAndTheHeldTimeAtTheRelease) {
    TB_SKILL row{};
    row.key = 5001;
    LoadRows<TB_SKILL>("tb_Skill", {row});
    me->SetCurSkillRow(5001);
    me->StartCharge(0.5f, 100.0f, 2.0f);
    HoldDefaultAttack(true);
    for (int i = 0; i < 30; ++i) Frame();
    HoldDefaultAttack(false);
    for (int i = 0; i < 3; ++i) Frame();
    const auto sent = Subs(6, 76);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].frame.body, (qmloop::Bytes{6, 76}));
    ASSERT_EQ(sent[1].frame.body.size(), 6u);
    float held = 0.0f;
    std::memcpy(&held, sent[1].frame.body.data() + 2, sizeof held);
    EXPECT_GT(held, 0.0f);
    EXPECT_LE(held, 30.0f / 120.0f + 1e-4f);
    EXPECT_FLOAT_EQ(me->GetChargeDuration(), 0.0f);  // the charge ended
}

TEST_F(AidsWire, AnAttackInAMonsterFormGoesToTheServerWithTheKeyFlag) {
    g_bInMaze = 1;
    me->SetStanceState(1);
    Add<CMonster>("CMonster", 910, {0.0f, 0.0f, 0.0f});
    me->SetMonsterFormObject(910);
    me->ActionAttack(Key(CKeyOption::DefaultAttack), 0, 0);
    me->ActionAttack(Key(CKeyOption::SpecialAttack), 0, 0);
    Frame();
    const auto sent = Subs(23, 82);
    g_bInMaze = 0;
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].frame.body, (qmloop::Bytes{23, 82, 0x8E, 0x03, 0, 0, 0}));
    EXPECT_EQ(sent[1].frame.body, (qmloop::Bytes{23, 82, 0x8E, 0x03, 0, 0, 1}));
}

// An attack key pressed while the form drives is its attack, but only while
// the form is not already busy with one; the key is taken either way.
TEST_F(AidsWire, AnAttackKeyReachesTheFormOnlyWhileItIsFree) {
    g_bInMaze = 1;
    me->SetStanceState(1);
    CMonster* form = Add<CMonster>("CMonster", 910, {0.0f, 0.0f, 0.0f});
    me->SetMonsterFormObject(910);
    form->SetStatus(CMoverEx::ST_ACTION);
    EXPECT_EQ(me->InputProcess(Key(CKeyOption::DefaultAttack), CMyPlayer::eKeyState_Press), 1);
    form->ClearStatus(CMoverEx::ST_ACTION);
    EXPECT_EQ(me->InputProcess(Key(CKeyOption::SpecialAttack), CMyPlayer::eKeyState_Press), 1);
    Frame();
    const auto sent = Subs(23, 82);
    g_bInMaze = 0;
    ASSERT_EQ(sent.size(), 1u) << "the busy form's press sends nothing";
    EXPECT_EQ(sent[0].frame.body, (qmloop::Bytes{23, 82, 0x8E, 0x03, 0, 0, 1}));
}

// ---- Skill displays ----------------------------------------------------------

class SkillDisplays : public MyPlayerTest {
protected:
    void SetUp() override {
        MyPlayerTest::SetUp();
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
    }
    void TearDown() override {
        UIManager::GetInstance().Shutdown();
        MyPlayerTest::TearDown();
    }
    HeadUpDisplay_cl* Hud() { return FindInGameDialog<HeadUpDisplay_cl>(); }
    static TB_SKILL Row(std::uint32_t id, std::uint8_t type) {
        TB_SKILL row{};
        row.key = id;
        row.executionType = type;
        row.phaseAnims[0] = L"Attack";
        return row;
    }
};

TEST_F(SkillDisplays, AChargeSkillShowsItsKindLevelsAndMouseImageAndTheEndResetsThem) {
    ASSERT_NE(Hud(), nullptr);
    TB_SKILL charge = Row(6001, 2);
    charge.facingTolerance = 7;    // cross-hair kind
    charge.chargeLevelCount = 3;    // charge levels
    charge.chargeLevelTimesMs[0] = 500;  // level 0 time (ms)
    charge.aimFlag = 1;    // aim cross-hair
    TB_SKILL plain = Row(6002, 2);  // a charge skill without levels
    LoadRows<TB_SKILL>("tb_Skill", {charge, plain});

    me->StartSkill(6001, 0);
    HeadUpDisplay_cl::SkillDisplay shown = Hud()->GetSkillDisplay();
    EXPECT_EQ(shown.crossHairKind, 7);
    EXPECT_EQ(shown.chargeLevels, 3);
    EXPECT_EQ(shown.chargeLevel, 0);
    EXPECT_FLOAT_EQ(shown.chargeTime, 0.5f);
    // The aim image waits for the mover's skill-started byte 4: a skill
    // started by the key leaves the cross-hair's image as it was.
    EXPECT_EQ(shown.mouseImage, 0);
    me->EndSkill();
    shown = Hud()->GetSkillDisplay();
    EXPECT_EQ(shown.crossHairKind, 0);
    EXPECT_EQ(shown.mouseImage, 0);

    me->StartSkill(6002, 0);
    shown = Hud()->GetSkillDisplay();
    EXPECT_EQ(shown.chargeLevels, 0);
    EXPECT_FLOAT_EQ(shown.chargeTime, 0.0f);
    const int resets = shown.chargeResets;
    me->EndSkillCharge(true);
    EXPECT_EQ(Hud()->GetSkillDisplay().chargeResets, resets + 1);
}

// A cut-short skill counts as begun (and its phase as the event's), so the
// next start shows no aim image either.
TEST_F(SkillDisplays, ACancelledSkillCountsAsBegunAndItsSuccessorShowsNoAimImage) {
    ASSERT_NE(Hud(), nullptr);
    TB_SKILL aim = Row(6003, 2);
    aim.aimFlag = 1;
    LoadRows<TB_SKILL>("tb_Skill", {aim});
    me->StartSkill(6003, 0);
    ASSERT_EQ(me->GetSkillStarted(), 0);
    me->CancelSkill();
    EXPECT_EQ(me->GetSkillStarted(), 1);
    EXPECT_EQ(me->GetSkillPhase(), 3);
    me->StartSkill(6003, 0);
    EXPECT_EQ(Hud()->GetSkillDisplay().mouseImage, 0);
}

// A skill started in a dash ends the dash as an action end does.
TEST_F(SkillDisplays, ASkillStartedInADashEndsTheDash) {
    LoadRows<TB_SKILL>("tb_Skill", {Row(6004, 1)});
    me->StartDash();
    ASSERT_TRUE(me->IsStatus(CMoverEx::ST_DASH));
    me->StartSkill(6004, 0);
    EXPECT_FALSE(me->IsStatus(CMoverEx::ST_DASH));
    EXPECT_FALSE(me->IsDashing());
}

TEST_F(SkillDisplays, TheMultiTargetGaugeShowsTheMarkedCountAndTheSkillEndHidesIt) {
    ASSERT_NE(Hud(), nullptr);
    LoadRows<TB_SKILL>("tb_Skill", {Row(6100, 6)});
    me->StartSkill(6100, 0);
    me->StartLockOn(5.0f, 3);
    me->UpdateSkillGauge(true);
    EXPECT_TRUE(Hud()->GetSkillDisplay().gaugeVisible);
    EXPECT_EQ(Hud()->GetSkillDisplay().crossTarget, 3);
    me->EndSkill();
    EXPECT_FALSE(Hud()->GetSkillDisplay().gaugeVisible);
}

// The cross-hair event of an action shows the cross-hair's second image.
TEST_F(SkillDisplays, TheCrossHairEventShowsTheSecondMouseImage) {
    ASSERT_NE(Hud(), nullptr);
    ASSERT_EQ(Hud()->GetSkillDisplay().mouseImage, 0);
    tagACTION_BUFFER e;
    e.Reset();
    e.byKind = 31;
    e.PushFloat(0.2f);
    me->ActionBufferProcess(e);
    EXPECT_EQ(Hud()->GetSkillDisplay().mouseImage, 2);
}

TEST_F(SkillDisplays, TheKeepPhaseStartsOnceAtAMotionChangeAndEndsWithItsTime) {
    HeadUpDisplay_cl* hud = Hud();
    ASSERT_NE(hud, nullptr);
    me->OnUserDataEvent(21, 1500, 0, 0.0f);  // the keep gauge starts: 1.5 s
    EXPECT_FLOAT_EQ(me->GetSkillKeepTime(), 1.5f);
    me->SetStatus(CMoverEx::ST_ACTION);
    me->SetSkillPhase(1);
    me->SetMotion(CMoverEx::MOTION_WALK, true, 1);
    EXPECT_TRUE(me->IsSkillKeepStarted());
    EXPECT_FLOAT_EQ(hud->GetSkillDisplay().keepTime, 1.5f);
    // A keep gauge shown (kind 22) goes at the next motion change.
    me->OnUserDataEvent(22, 5, 0, 0.8f);
    EXPECT_FLOAT_EQ(me->GetSkillKeepGaugeValue(), 0.8f);
    me->SetMotion(CMoverEx::MOTION_RUN, true, 1);
    EXPECT_FLOAT_EQ(me->GetSkillKeepGaugeValue(), 0.0f);
    // Kind 28 only shows its value.
    me->SetSkillKeepGauge(28, 0.3f);
    EXPECT_FLOAT_EQ(hud->GetSkillDisplay().keepTime, 0.3f);
    EXPECT_FLOAT_EQ(me->GetSkillKeepGaugeValue(), 0.0f);
    me->ClearStatus(CMoverEx::ST_ACTION);
    RunUntil(Time() + 1.6f);
    EXPECT_FLOAT_EQ(me->GetSkillKeepTime(), 0.0f);
    EXPECT_FALSE(me->IsSkillKeepStarted());
    EXPECT_FLOAT_EQ(hud->GetSkillDisplay().keepTime, 0.0f);
}

// A local player whose aim ray finds a monster while `onMonster` is set.
class AimTestPlayer : public CMyPlayer {
public:
    bool TraceAimOnMonster(int) override { return onMonster; }
    bool onMonster = false;
};

TEST_F(SkillDisplays, TheCrossHairTurnsToFiveOverAMonsterAndTheTestRunsTwentyTimesASecond) {
    ASSERT_NE(Hud(), nullptr);
    auto player = std::make_unique<AimTestPlayer>();
    player->SetID(60);
    player->onMonster = true;
    player->UpdateAimMarker();
    EXPECT_EQ(Hud()->GetCrossHairType(), 5);
    // Between tests the last answer stands.
    player->onMonster = false;
    player->UpdateAimMarker();
    EXPECT_EQ(Hud()->GetCrossHairType(), 5);
    m_pTimer->SetTime(0.06f);
    player->UpdateAimMarker();
    EXPECT_EQ(Hud()->GetCrossHairType(), 0);

    const int before = player->GetAimTestCount();
    for (int i = 1; i <= 120; ++i) {  // one second at 120 frames
        m_pTimer->SetTime(0.06f + static_cast<float>(i) / 120.0f);
        player->IsAimOnMonster();
    }
    const int tests = player->GetAimTestCount() - before;
    EXPECT_GE(tests, 17);
    EXPECT_LE(tests, 20);
}

// ---- Buffered keys and combo ---------------------------------------------------

class BufferedKeys : public MyPlayerTest {
protected:
    void SetUp() override {
        MyPlayerTest::SetUp();
        CKeyboardBuffer::SetDispatcher(nullptr);  // held keys only, no moves
        me->ClearActionJournal();
    }
    std::vector<int> DashSteps() const {
        std::vector<int> keys;
        for (const Call& call : me->GetActionJournal())
            if (call.name == "ActionDashStep") keys.push_back(call.a);
        return keys;
    }
};

TEST_F(BufferedKeys, APairStillHeldDashStepsWithItsFirstKeyAndIsCleared) {
    KeyDown(kW);
    KeyDown(kA);
    me->SetBufferedKeyPair(0, Key(CKeyOption::Up), Key(CKeyOption::Left), true);
    me->ProcessBufferedSkillKeys();
    EXPECT_EQ(DashSteps(), std::vector<int>{Key(CKeyOption::Up)});
    EXPECT_FALSE(me->IsBufferedPairValid(0));
    me->ProcessBufferedSkillKeys();  // nothing left
    EXPECT_EQ(DashSteps().size(), 1u);
    KeyUp(kW);
    KeyUp(kA);
}

TEST_F(BufferedKeys, APairLetGoOrNotValidStartsNothing) {
    KeyDown(kW);
    me->SetBufferedKeyPair(0, Key(CKeyOption::Up), Key(CKeyOption::Left), true);  // Left is up
    me->ProcessBufferedSkillKeys();
    me->SetBufferedKeyPair(0, Key(CKeyOption::Up), 0, false);
    me->ProcessBufferedSkillKeys();
    EXPECT_TRUE(DashSteps().empty());
    EXPECT_FALSE(me->IsBufferedPairValid(0));
    // The second pair with a key of none counts that key as held.
    me->SetBufferedKeyPair(1, Key(CKeyOption::Up), 0, true);
    me->ProcessBufferedSkillKeyPair();
    EXPECT_EQ(DashSteps(), std::vector<int>{Key(CKeyOption::Up)});
    EXPECT_FALSE(me->IsBufferedPairValid(1));
    KeyUp(kW);
}

TEST_F(BufferedKeys, ABufferedComboKeyWaitsWhileBusyAndIsDroppedWithoutAChain) {
    const int attack = Key(CKeyOption::DefaultAttack);
    me->SetPendingActionKey(attack);
    ASSERT_EQ(m_pKeys->GetPendingActionInput().key, attack);
    me->SetSkillKeepTime(1.0f);
    me->SetStatus(CMoverEx::ST_ACTION);
    me->ProcessBufferedCombo();
    EXPECT_EQ(m_pKeys->GetPendingActionInput().key, attack);
    me->ClearStatus(CMoverEx::ST_ACTION);
    me->ProcessBufferedCombo();  // no sub-combo prepared: nothing sent, key gone
    EXPECT_EQ(m_pKeys->GetPendingActionInput().key, 0);
    EXPECT_TRUE(CPacketParser::GetInstance().GetSocket().m_SentRequests.empty());
    // With the assist option on the key is not kept at all.
    COptionManager::GetInstance().m_Control.useSuboAttackAssist = 1;
    me->SetPendingActionKey(attack);
    EXPECT_EQ(m_pKeys->GetPendingActionInput().key, 0);
}

// ---- Push-out ----------------------------------------------------------------------

TEST_F(MyPlayerTest, AnOverlappedMonsterIsRememberedPushedFromAndLetGo) {
    me->SetupPhysicsAndBound(20.0f, 100.0f, 1.0f);
    auto* monster = Add<CMonster>("CMonster", 900, {10.0f, 0.0f, 0.0f});
    monster->SetupPhysicsAndBound(20.0f, 100.0f, 1.0f);
    me->UpdateCollisionPushOut(false);
    ASSERT_EQ(me->GetPushOutMover(), 900u);
    EXPECT_FALSE(monster->IsCollisionEnable());

    me->UpdateCollisionPushOut(true);  // 20 + 20 - 5 - 10 = 25 units inside
    EXPECT_FLOAT_EQ(me->GetPushOutDistance(), 25.0f);
    EXPECT_FLOAT_EQ(me->GetPushOutTime(), 0.05f);

    monster->SetPosition(hkvVec3(100.0f, 0.0f, 0.0f));
    me->UpdateCollisionPushOut(true);
    EXPECT_EQ(me->GetPushOutMover(), CPlayer::kNoObject);
    EXPECT_TRUE(monster->IsCollisionEnable());
    EXPECT_TRUE(me->IsCollisionEnable());
}

}  // namespace
}  // namespace regtest
