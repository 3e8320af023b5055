// The local player's turn and pitch, the ground marker of an aim skill (its
// effect, the centred mouse and the clipped cursor), the think's push-out
// from an overlapped monster, and the chat line naming a used skill.
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "Support/ChatWindow.h"
#include "Combat/CMySkillList.h"
#include "Engine/VAnimationEntity.h"
#include "Engine/VInputManager.h"
#include "Engine/VisFile.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisParticleEffect.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/COptionManager.h"
#include "MyPlayerFixture.h"
#include "Network/CPacketParser.h"
#include "Scene/WorldFlags.h"
#include "Support/ChatWindow.h"
#include "Support/TestSupport.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "Win32/Window.h"

namespace regtest::my_player_turn_test {
namespace {

TB_SKILL SkillRow(std::uint32_t id, std::uint8_t type = 0) {
    TB_SKILL row{};
    row.key = id;
    row.executionType = type;
    row.phaseAnims[0] = L"Attack";
    return row;
}

// ---- Turning and pitch ----------------------------------------------------------

class Turn : public MyPlayerTest {
protected:
    void SetUp() override {
        MyPlayerTest::SetUp();
        me->SetYaw(0.0f);
        me->SetTargetYaw(0.0f);
        me->UpdateTurn(0.0f);  // the turn starts from the body's yaw
    }
    static constexpr float kDt = 1.0f / 120.0f;
};

TEST_F(Turn, TheBodyTurnsAtTheTurnRateAndStopsAtTheWantedYaw) {
    me->SetTargetYaw(90.0f);
    const float step = kDt * me->GetTurnSpeed();
    me->UpdateTurn(kDt);
    EXPECT_NEAR(me->GetYaw(), step, 1e-3f);
    float last = me->GetYaw();
    for (int i = 0; i < 60; ++i) {
        me->UpdateTurn(kDt);
        EXPECT_LE(me->GetYaw() - last, step + 1e-3f);
        EXPECT_LE(me->GetYaw(), 90.0f + 1e-3f);  // never beyond
        last = me->GetYaw();
    }
    EXPECT_NEAR(me->GetYaw(), 90.0f, 1e-3f);
    // The short way round: from 170 to -170 turns through 180.
    me->SetYaw(170.0f);
    me->SetTargetYaw(-170.0f);
    me->UpdateTurn(kDt);
    EXPECT_NEAR(std::fabs(CMoverEx::WrapAngle(me->GetYaw())), 176.0f, 1e-2f);
}

TEST_F(Turn, AYawSetBySomeoneElseIsWhereTheTurnContinues) {
    me->SetTargetYaw(60.0f);
    me->UpdateTurn(kDt);
    me->ApplyYaw(60.0f, 1);  // an immediate turn
    me->UpdateTurn(kDt);
    EXPECT_NEAR(me->GetYaw(), 60.0f, 1e-3f);
}

TEST_F(Turn, TheFrameLoopTurnsAndACutSceneHoldsTheBody) {
    me->SetTargetYaw(45.0f);
    m_world.cutSceneLock = true;
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NEAR(me->GetYaw(), 0.0f, 1e-3f);
    m_world.cutSceneLock = false;
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_NEAR(me->GetYaw(), 45.0f, 1e-3f);
}

TEST_F(Turn, WhileAnActionRunsTheParticleTriggerFollowsTheLeadingAnimation) {
    auto set = std::make_shared<VAnimationSet>();
    set->RegisterAnimInfo(10, CMoverEx::MOTION_STAND, 0, "N_Stand", 0);
    set->RegisterAnimInfo(11, 60, 0, "Attack01", 0);
    set->RegisterAnimInfo(12, 61, 0, "Attack01_U", 0);
    me->GetAnimEntity().SetAnimationSet(set);
    me->GetAnimEntity().PlaySequence(10, true);
    const auto& change = me->GetParticleTriggerChange();
    // No action: the frames switch nothing.
    Frame();
    EXPECT_EQ(change.changes, 0);
    me->SetStatus(CMoverEx::ST_ACTION);
    // The full body blends into the attack: once it leads, the trigger
    // follows it, once.
    IVisAnimMixerNode_cl& lower = me->GetAnimEntity().GetLowerMixer();
    lower.SetInput(0, 10, 0.7f);
    lower.SetInput(1, 11, 0.3f);
    Frame();
    EXPECT_EQ(change.changes, 0);  // the base animation still leads (index 0, as stored)
    lower.SetInput(0, 10, 0.2f);
    lower.SetInput(1, 11, 0.8f);
    Frame();
    Frame();
    EXPECT_EQ(change.changes, 1);
    EXPECT_EQ(change.animName, "Attack01");
    EXPECT_EQ(change.baseAnimName, "N_Stand");
    // An upper-body animation: the upper blend's input leads, every frame.
    me->BlendInUpperBodyAnimation(1.0f, 12, 0, 1.0f);
    Frame();
    EXPECT_EQ(change.changes, 2);
    EXPECT_EQ(change.animName, "Attack01_U");
    Frame();
    EXPECT_EQ(change.changes, 3);
    // The action ends: the stored index is back at the base, so the base
    // leading again switches nothing.
    me->BlendOutUpperBodyAnimation();
    me->ClearStatus(CMoverEx::ST_ACTION);
    lower.SetInput(0, 10, 1.0f);
    lower.SetInput(1, 11, 0.0f);
    Frame();
    me->SetStatus(CMoverEx::ST_ACTION);
    Frame();
    EXPECT_EQ(change.changes, 3);
}

TEST_F(Turn, ARunningSkillFacesTheCameraLookJustShortOfIt) {
    COptionManager::GetInstance().m_Control.cameraMode = 0;  // the camera does not turn the player
    LoadRows<TB_SKILL>("tb_Skill", {SkillRow(7001)});
    m_world.look = hkvVec3(1.0f, 0.0f, 0.0f);
    const float look = CMover::GetYawFromVector(1.0f, 0.0f);
    me->SetCurSkillRow(7001);
    me->SetStatus(CMoverEx::ST_ACTION);
    me->UpdateTurn(kDt);
    EXPECT_NEAR(me->GetTargetYaw(), look, 1e-3f);
    EXPECT_NEAR(me->GetYaw(), CMoverEx::WrapAngle(look - 1.5f), 1e-3f);
    me->UpdateTurn(kDt);  // no drift from frame to frame
    EXPECT_NEAR(me->GetYaw(), CMoverEx::WrapAngle(look - 1.5f), 1e-3f);
}

TEST_F(Turn, NoTurnUnderCameraFlagSixteenOrWhileDead) {
    TB_SKILL row = SkillRow(7002);
    row.turnMode = 0x10;  // camera flags
    LoadRows<TB_SKILL>("tb_Skill", {row});
    me->SetCurSkillRow(7002);
    me->SetTargetYaw(90.0f);
    me->UpdateTurn(0.5f);
    EXPECT_NEAR(me->GetYaw(), 0.0f, 1e-3f);
    me->SetCurSkillRow(0);
    me->SetStatus(CMoverEx::ST_DEAD);
    me->UpdateTurn(0.5f);
    EXPECT_NEAR(me->GetYaw(), 0.0f, 1e-3f);
}

TEST_F(Turn, ThePitchMovesAtMostTwoHundredSeventyDegreesASecond) {
    me->SetPitchEnabled(true);
    LoadRows<TB_SKILL>("tb_Skill", {[] {
                           TB_SKILL row = SkillRow(7003);
                           row.turnMode = 0x10;  // the body keeps its yaw; only the pitch moves
                           return row;
                       }()});
    me->SetCurSkillRow(7003);
    me->SetTargetPitch(90.0f);
    me->UpdateTurn(0.1f);
    EXPECT_NEAR(me->GetCurrentPitch(), 27.0f, 1e-3f);
    EXPECT_NEAR(me->GetOrientation().y, 27.0f, 1e-3f);
    EXPECT_NEAR(me->GetPitchBlendWeightApplied(), 90.0f / 40.0f, 1e-4f);
    me->UpdateTurn(1.0f);
    EXPECT_NEAR(me->GetCurrentPitch(), 90.0f, 1e-3f);
    // With the switch off the body levels out; the pitch the player aims at
    // still goes out with the movement.
    me->SetPitchEnabled(false);
    me->UpdateTurn(0.1f);
    EXPECT_NEAR(me->GetTargetPitch(), 90.0f, 1e-6f);
    EXPECT_NEAR(me->GetCurrentPitch(), 63.0f, 1e-3f);
    EXPECT_NEAR(me->GetPitchBlendWeightApplied(), 0.0f, 1e-6f);
    // A plain turn levels the body too, switch or not.
    me->SetPitchEnabled(true);
    me->SetCurSkillRow(0);
    me->UpdateTurn(0.1f);
    EXPECT_NEAR(me->GetCurrentPitch(), 36.0f, 1e-3f);
}

// ---- The aim marker --------------------------------------------------------------

// A local player whose skill list finds `point` under the mouse.
class AimPointPlayer : public CMyPlayer {
public:
    bool GetAimPoint(hkvVec3& out) override {
        out = point;
        return hasPoint;
    }
    hkvVec3 point{100.0f, 200.0f, 0.0f};
    bool hasPoint = true;
};

class AimMarker : public MyPlayerTest {
protected:
    void SetUp() override {
        MyPlayerTest::SetUp();
        Win32Window::CreateMainWindow("Quillmarch");
        g_bWindowFocused = true;
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_fx.path().c_str()));
        qmtest::WriteFile(m_fx / kMarkerFile, "fx");
        TB_SKILL aim = SkillRow(7100, 4);
        aim.facingTolerance = 4;  // cross-hair kind 4: aimed at the ground
        LoadRows<TB_SKILL>("tb_Skill", {aim});
        player = std::make_unique<AimPointPlayer>();
        player->SetID(61);
        VInputManagerPC::GetMouse().Reset();
    }
    void TearDown() override {
        player.reset();
        VisFile_cl::RemoveDataDirectory(m_fx.path().c_str());
        ResetLoadableResourceManagers();
        g_bWindowFocused = false;
        Win32Window::ResetAll();
        MyPlayerTest::TearDown();
    }
    void Aim(int phase) {
        player->SetCurSkillRow(7100);
        player->SetSkillPhase(phase);
    }
    static constexpr const char* kMarkerFile = "FXs/Character/PC_B/EF_PC_B_B_Skill_Fangcoil_01_marker_00.vpfx";
    std::unique_ptr<AimPointPlayer> player;
    qmtest::TempDir m_fx;
};

TEST_F(AimMarker, AnAimSkillCentresTheMouseShowsTheMarkerAndClipsTheCursor) {
    Aim(1);
    player->UpdateAimMarker();
    VisParticleEffect_cl* marker = player->GetAimMarkerEffect();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetSourceFile(), kMarkerFile);
    EXPECT_EQ(marker->GetPosition(), hkvVec3(100.0f, 200.0f, 0.0f));
    EXPECT_EQ(marker->GetOrientation(), hkvVec3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(marker->GetObjectFlags(), 32u);
    EXPECT_EQ(VInputManagerPC::GetMouse().GetSetPositionCalls(), 1);
    EXPECT_TRUE(Win32Window::IsCursorClipped());

    // Later frames move the marker; a zero point leaves it where it is; the
    // mouse is centred only once.
    player->point = hkvVec3(120.0f, 210.0f, 0.0f);
    player->UpdateAimMarker();
    EXPECT_EQ(marker->GetPosition(), hkvVec3(120.0f, 210.0f, 0.0f));
    player->point = hkvVec3(0.0f, 0.0f, 0.0f);
    player->UpdateAimMarker();
    EXPECT_EQ(marker->GetPosition(), hkvVec3(120.0f, 210.0f, 0.0f));
    EXPECT_EQ(player->GetAimMarkerEffect(), marker);
    EXPECT_EQ(VInputManagerPC::GetMouse().GetSetPositionCalls(), 1);
}

TEST_F(AimMarker, LeavingTheAimRemovesTheMarkerAndReleasesTheCursor) {
    for (const int endPhase : {3, 0}) {
        SCOPED_TRACE(endPhase);
        Aim(2);
        player->UpdateAimMarker();
        VSmartPtr<VisParticleEffect_cl> marker = player->GetAimMarkerEffect();
        ASSERT_TRUE(marker);
        player->SetSkillPhase(endPhase);
        player->UpdateAimMarker();
        EXPECT_EQ(player->GetAimMarkerEffect(), nullptr);
        EXPECT_TRUE(marker->IsFinished());
        EXPECT_FALSE(player->IsAimMarkerShown());
        // Back to the in-game clip of a hidden cursor: the window.
        EXPECT_EQ(UIManager::GetInstance().GetCursorClipState(), std::optional<bool>(false));
    }
    // The player's end takes a marker still shown with it.
    Aim(1);
    player->UpdateAimMarker();
    VSmartPtr<VisParticleEffect_cl> marker = player->GetAimMarkerEffect();
    ASSERT_TRUE(marker);
    player->DeInitFunction();
    EXPECT_TRUE(marker->IsFinished());
    EXPECT_EQ(player->GetAimMarkerEffect(), nullptr);
}

TEST_F(AimMarker, WithoutItsOwnPointThePlayerTakesTheSkillListsAndKindElevenAimsInEveryMiddlePhase) {
    Aim(1);
    player->hasPoint = false;
    player->UpdateAimMarker();
    hkvVec3 expected, target;
    CMySkillList::GetInstance().GetMouseAimPoint(expected, target, false);
    ASSERT_NE(player->GetAimMarkerEffect(), nullptr);
    EXPECT_EQ(player->GetAimMarkerPosition(), expected);
    player->SetSkillPhase(3);
    player->UpdateAimMarker();

    TB_SKILL eleven = SkillRow(7101, 11);
    eleven.facingTolerance = 11;
    LoadRows<TB_SKILL>("tb_Skill", {eleven});
    player->hasPoint = true;
    player->SetCurSkillRow(7101);
    for (const auto& [phase, shown] : std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {4, true}, {3, false}}) {
        SCOPED_TRACE(phase);
        player->SetSkillPhase(phase);
        player->UpdateAimMarker();
        EXPECT_EQ(player->GetAimMarkerEffect() != nullptr, shown);
    }
}

// ---- The think's push-out ------------------------------------------------------

class PushOut : public MyPlayerTest {
protected:
    void SetUp() override {
        MyPlayerTest::SetUp();
        me->SetupPhysicsAndBound(20.0f, 100.0f, 1.0f);
        monster = Add<CMonster>("CMonster", 900, {10.0f, 0.0f, 0.0f});
        monster->SetupPhysicsAndBound(20.0f, 100.0f, 1.0f);
    }
    CMonster* monster = nullptr;
};

TEST_F(PushOut, AnOverlappedMonsterPushesThePlayerAwayAndIsLetGoWhenClear) {
    me->SetPushOut(0.05f, 25.0f);
    me->ResetMotionDeltaUser();
    EXPECT_TRUE(me->RunCollisionPushOut(0.01f));
    EXPECT_EQ(me->GetPushOutMover(), 900u);
    EXPECT_FALSE(monster->IsCollisionEnable());
    // Away from the monster (it stands at +x), by the push-out distance.
    EXPECT_NEAR(me->GetMotionDeltaWorldSpace().x, -25.0f, 1e-3f);
    EXPECT_NEAR(me->GetMotionDeltaWorldSpace().y, 0.0f, 1e-6f);
    EXPECT_NEAR(me->GetPushOutTime(), 0.04f, 1e-5f);

    // A second overlapping monster does not take the first one's place.
    auto* other = Add<CMonster>("CMonster", 901, {-5.0f, 0.0f, 0.0f});
    other->SetupPhysicsAndBound(20.0f, 100.0f, 1.0f);
    me->RunCollisionPushOut(0.04f);
    EXPECT_EQ(me->GetPushOutMover(), 900u);
    EXPECT_TRUE(other->IsCollisionEnable());

    // The time is out: the check finds the monster clear and lets it go.
    monster->SetPosition(hkvVec3(200.0f, 0.0f, 0.0f));
    EXPECT_FALSE(me->RunCollisionPushOut(0.01f));
    EXPECT_EQ(me->GetPushOutMover(), CPlayer::kNoObject);
    EXPECT_TRUE(monster->IsCollisionEnable());
    EXPECT_TRUE(me->IsCollisionEnable());
}

TEST_F(PushOut, AirborneThePushOutWaitsAndAStillOverlapRenewsIt) {
    me->SetPushOut(0.05f, 25.0f);
    me->SetCurMotion(CMoverEx::MOTION_JUMP_START);
    me->ResetMotionDeltaUser();
    EXPECT_FALSE(me->RunCollisionPushOut(0.01f));
    EXPECT_TRUE(me->GetMotionDeltaWorldSpace().isZero(1e-6f));
    EXPECT_NEAR(me->GetPushOutTime(), 0.05f, 1e-6f);
    me->SetCurMotion(CMoverEx::MOTION_STAND);
    EXPECT_TRUE(me->RunCollisionPushOut(0.05f));
    // Out of time but still inside: the check renews distance and time.
    EXPECT_FALSE(me->RunCollisionPushOut(0.01f));
    EXPECT_FLOAT_EQ(me->GetPushOutDistance(), 25.0f);
    EXPECT_FLOAT_EQ(me->GetPushOutTime(), 0.05f);
}

// ---- The chat line of a used skill ------------------------------------------------

TEST_F(MyPlayerTest, AGrantedSkillThatStartsNamesItselfInTheChat) {
    UIManager::GetInstance().PreInit();
    UIManager::GetInstance().Init();
    CItem weapon{5};
    g_bInMaze = true;
    me->SetClass(1);
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    me->GetEquip()->SetEquipItem(0, &weapon);
    me->ChangeBattlePose(true, false);
    CMySkillList& list = CMySkillList::GetInstance();
    list.CreateSkillSets();
    list.SetCurrentSkillSet(0);
    CMyPlayer::SetPendingSkill(0);
    TB_SKILL row = SkillRow(7200);
    row.scriptId = 7200;  // its script row
    LoadRows<TB_SKILL>("tb_Skill", {row});
    TB_SKILL_SCRIPT script{};
    script.key = 7200;
    script.markedText = L"Thorn Burst";
    LoadRows<TB_SKILL_SCRIPT>("tb_Skill_Script", {script});
    LoadRows<TB_UI_STRING>("tb_UI_String", qmtest::SystemLineTextRows());
    auto* chat = FindInGameDialog<ChattingDialog_cl>();
    ASSERT_NE(chat, nullptr);
    ASSERT_TRUE(qmtest::BindChatWindow());
    chat->ClearLines();

    EXPECT_EQ(me->UseBuffSkill(7200), 0);
    ASSERT_EQ(chat->GetLines().size(), 1u);
    EXPECT_EQ(chat->GetLines().back().text, L"You used Thorn Burst.");
    EXPECT_EQ(chat->GetLines().back().type, 7);
    EXPECT_EQ(chat->GetLines().back().channel, 8);
    // A refused grant names nothing.
    CMyPlayer::SetPendingSkill(7200);
    EXPECT_EQ(me->UseBuffSkill(7200), 0);
    EXPECT_EQ(chat->GetLines().size(), 1u);

    me->GetEquip()->SetEquipItem(0, nullptr);
    list.Clear();
    CMyPlayer::SetPendingSkill(0);
    g_bInMaze = false;
    UIManager::GetInstance().Shutdown();
}

}  // namespace
}  // namespace regtest::my_player_turn_test
