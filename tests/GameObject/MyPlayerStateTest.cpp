// Input locks, the maze-exit prompt, the tutorial filter, the state
// queries, the state hooks and the per-frame work of the local player.
#include <gtest/gtest.h>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Combat/CMySkillList.h"
#include "Combat/MeshAttachmentManager.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/Vision.h"
#include "GameObject/Monster/CMonster.h"
#include "GamePlugin/CItem.h"
#include "MyPlayerFixture.h"
#include "Scene/AbstractScene.h"
#include "Scene/SceneManager.h"
#include "Table/Rows/TB_SKILL.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/WorldFlags.h"
#include "Win32/Window.h"

namespace regtest {
namespace {

// ---- Locks -------------------------------------------------------------------

struct LockStep {
    // True adds the bits, false removes them.
    bool add;
    std::uint32_t bits;
    // What both the lock call and the later query must say: true means input is allowed.
    bool enabledAfter;
};

struct LockCase {
    const char* name;
    std::vector<LockStep> steps;
};

// One player goes through all steps of a case, so the bits add up from step to step.
class InputLock : public MyPlayerTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(InputLock, InputIsAllowedOnlyWithoutTheFourBits) {
    for (const LockStep& step : GetParam().steps) {
        // Adding and removing both return whether input is allowed afterwards, so the result is
        // checked against the same value as the query.
        const bool enabled = step.add ? me->AddInputLock(step.bits) : me->RemoveInputLock(step.bits);
        EXPECT_EQ(enabled, step.enabledAfter);
        EXPECT_EQ(me->GetEnableInputProcess(), step.enabledAfter);
    }
}

// In the first case removing bit 2 is not enough, because bit 4 still blocks; only the last
// removal allows input. Bit 16 is recorded without blocking, while bit 8 blocks alone.
INSTANTIATE_TEST_SUITE_P(
    Bits, InputLock,
    ::testing::Values(LockCase{"two_and_four", {{true, 2, false}, {true, 4, false}, {false, 2, false}, {false, 4, true}}},
                      LockCase{"sixteen_alone", {{true, 16, true}, {false, 16, true}}},
                      LockCase{"eight", {{true, 8, false}, {false, 8, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The local player seen dead as it comes into a maze takes the death reset:
// the windows' hold on it goes (a modal window's lock stays) and its real
// death waits five seconds at most.
TEST_F(MyPlayerTest, ADeathResetInAMazeLetsGoOfTheWindowsHoldAndStartsTheCountdown) {
    g_bInMaze = 1;
    g_nCurrentMazeKind = 1;
    me->AddInputLock(CMyPlayer::eInputLock_Modal);
    // False takes input away. Called without an owner it still counts as a hold, so the lock now
    // has both the modal and the UI bit.
    me->SetUIInputLock(false);
    ASSERT_EQ(me->GetInputLock(), static_cast<std::uint32_t>(CMyPlayer::eInputLock_Modal | CMyPlayer::eInputLock_UI));
    STCharInfoEx info;
    info.stateFlags = CPlayer::kRecordDead;
    me->ApplyCharInfo(info);
    me->RunCreationStep(info, 34);
    // The maze globals are lowered before the checks, because a failing ASSERT leaves the test at
    // once and would skip anything after it.
    g_bInMaze = 0;
    g_nCurrentMazeKind = 0;
    ASSERT_TRUE(me->IsStatus(CMoverEx::ST_NO_HP));
    // Only the UI bit is gone, so the reset takes away the windows' hold and does not clear the
    // whole mask.
    EXPECT_EQ(me->GetInputLock(), static_cast<std::uint32_t>(CMyPlayer::eInputLock_Modal));
    EXPECT_FLOAT_EQ(me->GetDeathCountdown(), 5.0f);
    me->RemoveInputLock(CMyPlayer::eInputLock_Modal);
}

TEST_F(MyPlayerTest, TheUiLockHasOwnersAndARepeatedCallCountsOnce) {
    int first = 0, second = 0;
    // The argument says whether input is enabled: true releases a hold and false takes one. The
    // return value is whether input is allowed afterwards.
    EXPECT_TRUE(me->SetUIInputLock(true, &first));  // nothing held: unchanged
    EXPECT_EQ(me->GetInputLock(), 0u);
    EXPECT_FALSE(me->SetUIInputLock(false, &first));
    // The same owner again adds no second hold. The single release further down is enough to free
    // it.
    EXPECT_FALSE(me->SetUIInputLock(false, &first));
    EXPECT_FALSE(me->SetUIInputLock(false, &second));
    me->AddInputLock(16);
    // One window's release does not free the other's hold.
    EXPECT_FALSE(me->SetUIInputLock(true, &first));
    // The second owner keeps bit 2 set: 2 | 16 = 18.
    EXPECT_EQ(me->GetInputLock(), 2u | 16u);
    // A plain removal of bit 2 leaves the held bit.
    EXPECT_FALSE(me->RemoveInputLock(2));
    // The last owner's release clears bit 2. Input is allowed again although 16 remains, since
    // that bit does not block.
    EXPECT_TRUE(me->SetUIInputLock(true, &second));
    EXPECT_EQ(me->GetInputLock(), 16u);
}

TEST_F(MyPlayerTest, MazeExitPromptOpensOnceAndSendsTheExitOnTheAnswer) {
    me->ProcessMazeExitRequest();
    me->ProcessMazeExitRequest();  // open: ignored
    EXPECT_TRUE(me->IsMazeExitPromptShown());
    EXPECT_FALSE(me->GetEnableInputProcess());
    const Journal expected = {"ScreenFocusing 1", "AddScreenFocusing 7", "MessageBox 20035"};
    // One set of lines for two requests: the second wrote nothing.
    EXPECT_EQ(m_journal, expected);
    ASSERT_TRUE(m_world.boxAnswer);
    // The callback is moved into a local before it runs, so it stays alive even if running it
    // changes the stored one.
    auto answer = std::move(m_world.boxAnswer);
    answer();
    const auto& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::make_pair(std::uint8_t{17}, std::uint8_t{35}));
    EXPECT_FALSE(me->IsMazeExitPromptShown());
    EXPECT_TRUE(me->GetEnableInputProcess());
    EXPECT_EQ(m_journal.back(), "ScreenFocusing 2");
    m_journal.clear();
    // The answer also cleared the shown state, so a new request opens the prompt again with the
    // same three lines.
    me->ProcessMazeExitRequest();
    EXPECT_EQ(m_journal, expected);
}

TEST_F(MyPlayerTest, TutorialFilterInMazeKindOne) {
    const std::uint8_t jump = 15, evade = 4, dash = 10, attack = 1, skill = 7;
    g_bInMaze = 1;
    g_nCurrentMazeKind = 1;
    // The list is still empty, and in this maze kind an empty list allows none of these actions.
    for (std::uint8_t type : {jump, evade, dash, attack, skill}) EXPECT_FALSE(me->IsTutorialActionAllowed(type));
    // 271 is 256 + 15, so the low byte is 15, the jump.
    me->AddTutorialActionSkill(271);  // cut to its low byte
    EXPECT_EQ(me->GetTutorialActionList(), (std::vector<std::uint8_t>{15}));
    EXPECT_TRUE(me->IsTutorialActionAllowed(jump));
    EXPECT_FALSE(me->IsTutorialActionAllowed(evade));
    // The list is unchanged and lacks the evade, so it is the maze kind that lifts the filter.
    g_nCurrentMazeKind = 2;
    EXPECT_TRUE(me->IsTutorialActionAllowed(evade));
    // The kind is 1 again but the player is outside a maze. The filter needs both, so even an
    // empty list refuses nothing.
    g_bInMaze = 0;
    g_nCurrentMazeKind = 1;
    me->ResetTutorialActionList();
    EXPECT_TRUE(me->IsTutorialActionAllowed(evade));
}

// ---- Queries -----------------------------------------------------------------

TEST_F(MyPlayerTest, AJumpWithinHalfASecondIsRefusedEvenWhenGranted) {
    m_pTimer->SetTime(10.0f);
    me->SetInputFlags(0x20);
    // 10.0 - 9.6 = 0.4 s, too soon. With 9.4 below it is 0.6 s, and the jump is allowed.
    me->SetLastJumpTime(9.6f);
    EXPECT_FALSE(me->IsCanJump());
    me->SetLastJumpTime(9.4f);
    EXPECT_TRUE(me->IsCanJump());
    // Time and input flags still allow the jump here, so the refusal alone turns it down.
    me->SetJumpRefused(true);
    EXPECT_FALSE(me->IsCanJump());
}

TEST_F(MyPlayerTest, HitEvadeStates) {
    struct Case {
        int motion;
        int option;
        bool hitEvade;
    };
    // The option matters for motion 15, which counts only with it on. Motions 17 and 23 count
    // without it, and 22 and 24 do not count even with it. The last case leaves the static option
    // at 0 for later tests.
    const Case cases[] = {{22, 1, false}, {22, 0, false}, {15, 0, false}, {15, 1, true}, {16, 1, true},
                          {17, 0, true},  {23, 0, true},  {24, 1, false}, {1, 0, false}};
    for (const Case& c : cases) {
        me->SetCurMotion(c.motion);
        CMyPlayer::s_nWideHitEvade = c.option;
        EXPECT_EQ(me->IsHitEvadeState(), c.hitEvade) << c.motion << " option " << c.option;
    }
}

TEST_F(MyPlayerTest, WithoutTheBattlePoseNoAttack) {
    // All eight low input flags are set, so a missing flag cannot be the reason for the refusal.
    me->SetInputFlags(0xFF);
    EXPECT_FALSE(me->IsCanAttack());
    me->SetStanceState(1);
    EXPECT_TRUE(me->IsCanAttack());
}

TEST_F(MyPlayerTest, RunEndFollowsARunOfMoreThanHalfASecond) {
    struct Case {
        float runFor;
        int next;
    };
    for (const Case& c : {Case{0.4f, CMoverEx::MOTION_STAND}, Case{0.6f, CMoverEx::MOTION_RUN_END}}) {
        // The clock starts well above zero, so that a recorded start time can be told from an
        // unset one by the check below.
        m_pTimer->SetTime(20.0f);
        // Standing first ends the run of the previous case, so the next run gets a start time of
        // its own.
        me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
        me->SetCurMotion(CMoverEx::MOTION_RUN);
        me->SetMotion(CMoverEx::MOTION_RUN, false, 1);
        ASSERT_GT(me->GetRunStartTime(), 0.0f);
        m_pTimer->SetTime(20.0f + c.runFor);
        // The expected motion depends on the loaded model: without a run-end animation the player
        // goes straight to standing, however long it ran.
        const bool hasRunEnd = me->GetAnimEntity().GetAnimIndex(CMoverEx::MOTION_RUN_END, 0, 0) >= 0;
        EXPECT_EQ(me->GetNextMotion(), hasRunEnd ? c.next : CMoverEx::MOTION_STAND) << c.runFor;
    }
}

TEST_F(MyPlayerTest, APlainJumpOfTwoHundredFiftyKeepsTheCustomHeightFlagClear) {
    me->JumpStart(false, false);
    EXPECT_FALSE(me->IsCustomJumpHeight());
    // One air jump with a height of 120. The jump that follows uses it up, which brings the count
    // to 0, and its height is not the plain one, so the flag is set.
    me->SetAirJump(1, 120.0f);
    me->JumpStart(false, true);
    EXPECT_TRUE(me->IsCustomJumpHeight());
    EXPECT_EQ(me->GetAirJumpCount(), 0);
}

TEST_F(MyPlayerTest, LobbySubPoses) {
    struct Case {
        int from;
        bool flag;
        int to;
    };
    // The flag decides only where a pose has two followers here: 3 goes to 5 or 4, and 4 goes to 0
    // or 3.
    const Case cases[] = {{2, false, 1}, {3, false, 5}, {3, true, 4}, {4, false, 0},
                          {4, true, 3},  {6, false, 7}, {9, true, 8}};
    for (const Case& c : cases) {
        me->SetLobbyPoseFlag(c.flag);
        me->SetLobbyPose(c.from);
        me->SetCurMotion(43);
        // The motion stays 43 while the pose index moves on. Asking for the next motion is what
        // advances it, so the index is read after this call.
        EXPECT_EQ(me->GetNextMotion(), 43) << c.from;
        EXPECT_EQ(me->GetLobbyPoseIndex(), c.to) << c.from << " flag " << c.flag;
    }
    // Pose 5 has no follower, so the answer is -1 and not another round of motion 43.
    me->SetLobbyPose(5);
    me->SetCurMotion(43);
    EXPECT_EQ(me->GetNextMotion(), -1);
}

TEST_F(MyPlayerTest, ABattlePoseChangeUnderThePoseLockIsOnlyRecorded) {
    me->SetPoseLock(true);
    // The call reports 1 although the stance does not change. Callers cannot take this result as
    // proof of the new pose; the wish is kept as pending.
    EXPECT_EQ(me->ChangeBattlePose(true, true), 1);
    EXPECT_FALSE(me->IsBattleStance());
    EXPECT_EQ(me->GetPendingBattlePose(), 1);
}

// ---- Hooks -------------------------------------------------------------------

TEST_F(MyPlayerTest, SetHpShowsThePercentAndZeroForNoMaximum) {
    m_world.panel = true;
    me->SetMaxHP(3000);
    // 1500 of 3000 is 50 percent.
    me->SetHp(1500);
    // With a maximum of 0 or below there is nothing to divide by, and the panel gets 0. The three
    // journal lines come from the three SetHp calls; setting the maximum writes none.
    me->SetMaxHP(0);
    me->SetHp(10);
    me->SetMaxHP(-5);
    me->SetHp(10);
    EXPECT_EQ(m_journal, (Journal{"UserHP SetHp 50", "UserHP SetHp 0", "UserHP SetHp 0"}));
}

TEST_F(MyPlayerTest, DeathByMazeKind) {
    struct Case {
        bool inMaze;
        int kind;
        bool mazeRow;
        Journal lines;
    };
    // Outside a maze the kind is ignored, so 22 opens the revival dialog there but not inside one.
    // Every case begins with the same alive line, and kind 3 adds nothing to it.
    const Case cases[] = {
        {false, 22, false, {"CharacterAlive 0", "OpenRevivalDialog"}},
        {true, 22, true, {"CharacterAlive 0"}},
        {true, 4, false, {"CharacterAlive 0", "DeathTimer 3"}},
        {true, 7, false, {"CharacterAlive 0", "InfiniteTowerResult 0"}},
        {true, 9, false, {"CharacterAlive 0", "OpenRevivalDialog"}},
        {true, 10, true, {"CharacterAlive 0"}},
        {true, 15, true, {"CharacterAlive 0", "RoguelikeFlags 2", "ChatSystemMessage 52617"}},
        {true, 3, false, {"CharacterAlive 0"}},
    };
    m_world.panel = true;
    for (const Case& c : cases) {
        // The journal is compared as a whole, so the lines of the previous death must go first.
        m_journal.clear();
        g_bInMaze = c.inMaze ? 1 : 0;
        m_world.mazeKind = c.kind;
        m_world.mazeInfoRow = c.mazeRow;
        me->OnDeath();
        EXPECT_EQ(m_journal, c.lines) << c.kind;
    }
}

TEST_F(MyPlayerTest, FreeStanding) {
    EXPECT_TRUE(me->IsFreeStanding());
    me->SetCurMotion(35);
    EXPECT_FALSE(me->IsFreeStanding());
    // The motion goes back to 1, so that only the status bit can be the reason for the second
    // refusal.
    me->SetCurMotion(1);
    me->SetStatus(0x1000000);
    EXPECT_FALSE(me->IsFreeStanding());
}

// The hold an ended conversation leaves: not free-standing until the first
// movement key; reads without one keep it, and a movement key clears it even
// while the input is off.
TEST_F(MyPlayerTest, AnEndedConversationHoldsThePlayerUntilTheFirstMovementKey) {
    ASSERT_TRUE(me->IsFreeStanding());
    me->SetInputSuppressed(true);
    EXPECT_FALSE(me->IsFreeStanding());
    // The hold is taken in the name of this fixture, so the release at the end has to pass the
    // same owner.
    me->SetUIInputLock(false, this);
    me->MoveKeyCheck();
    // A second read without a key shows that the hold does not simply wear off after one check.
    me->MoveKeyCheck();
    EXPECT_TRUE(me->IsInputSuppressed()) << "no movement key: the hold stays";
    EXPECT_FALSE(me->IsFreeStanding());
    KeyDown(kW);
    me->MoveKeyCheck();
    KeyUp(kW);
    EXPECT_FALSE(me->IsInputSuppressed());
    // The UI hold is still in place here, so a switched-off input does not by itself keep the
    // player from being free-standing.
    EXPECT_TRUE(me->IsFreeStanding());
    me->SetUIInputLock(true, this);
}

TEST_F(MyPlayerTest, ReleasedFromAHoldThePlayerAimsLevelAgain) {
    auto* holder = Add<CMonster>("CMonster", 900, {0.0f, 0.0f, 0.0f});
    holder->GetSkeleton().AddBone("Hand", {0.0f, 0.0f, 80.0f});
    me->GetSkeleton().AddBone("Root", {});
    // The grab names the bone of the holder, not of the player, which is why the monster gets a
    // "Hand" above.
    const CMoverEx::GrabBlock grab{"Hand", hkvVec3(), hkvVec3()};
    ASSERT_TRUE(me->StartHold(holder, nullptr, &grab));
    // The pitch is set while the player is held, so the 0 below has to come from the release.
    me->SetTargetPitch(25.0f);
    // The release starts on the holder's side, and the player has to notice it without a call of
    // its own.
    holder->DetachRide();
    EXPECT_TRUE(me->IsNotHeld());
    EXPECT_FLOAT_EQ(me->GetTargetPitch(), 0.0f);
}

TEST_F(MyPlayerTest, CameraYawBehind) {
    // The yaw is turned by half a circle and stays within -180 to 180: 10 becomes -170, and -170
    // becomes 10.
    me->SetCameraYawBehind(10.0f);
    me->SetCameraYawBehind(-170.0f);
    EXPECT_EQ(m_journal, (Journal{"FollowCameraYaw -170", "FollowCameraYaw 10"}));
}

// ---- Per-frame work ------------------------------------------------------------

TEST_F(MyPlayerTest, WithTheLoadingSceneActiveNeitherThinkChangesAnything) {
    // These values would show a think that ran in spite of loading: a combat time that runs down,
    // a listed zombie that is dropped and a held key that moves the player.
    me->SetControlTutorialTime(-1.0f);
    me->SetCombatTime(2.0f);
    me->AddZombie(99);
    g_bWorldActive = false;
    KeyDown(kW);
    // The same 60 frames run once with the world inactive and once active, so the flag is the only
    // difference.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FLOAT_EQ(me->GetCombatTime(), 2.0f);
    EXPECT_EQ(me->GetZombieList().size(), 1u);
    EXPECT_EQ(me->GetPosition(), hkvVec3(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(me->HasMoveTarget());
    g_bWorldActive = true;
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FLOAT_EQ(me->GetControlTutorialTime(), -1.0f);  // armed: left alone
    EXPECT_LT(me->GetCombatTime(), 2.0f);
    EXPECT_TRUE(me->GetZombieList().empty());
}

TEST_F(MyPlayerTest, APushOutWhileAirborneStillRunsTheRestOfTheThink) {
    me->SetCurMotion(CMoverEx::MOTION_JUMP_START);
    me->SetPushOut(1.0f, 50.0f);
    // The death countdown and the zombie list are handled further on in the think. They show
    // whether the push-out returns too early.
    me->SetStatus(CMoverEx::ST_NO_HP);
    me->SetDeathCountdown(0.5f);
    me->AddZombie(99);
    me->ThinkFunction();
    // The step is set between the two thinks, so the second one has 0.1 s to take from the
    // countdown of 0.5.
    m_pTimer->SetTimeDifference(0.1f);
    me->ThinkFunction();
    EXPECT_LT(me->GetDeathCountdown(), 0.5f);
    EXPECT_TRUE(me->GetZombieList().empty());
}

TEST_F(MyPlayerTest, ACameraEventsTimeRunningOutBringsTheViewDistanceBack) {
    g_spMainCamera = new CLogicCamera_cl();
    g_spMainCamera->CreateModifiers();
    auto* follow = dynamic_cast<CameraLookAtInputModifier*>(g_spMainCamera->GetModifier(1));
    ASSERT_NE(follow, nullptr);
    // A zoom that has run its course: the camera stands 100 further out.
    follow->StartZoom(100.0f, 40.0f, 0.1f);
    // The end state of the zoom is written by hand: the distance is moved and the flag is cleared.
    // The flag can then be set again only by a new zoom.
    follow->m_fCurrentDistance += 100.0f;
    follow->m_uiFlags &= ~CameraLookAtInputModifier::kZooming;
    me->SetCameraEventDelay(0.5f, 0);
    for (int i = 0; i < 50; ++i) Frame();  // 0.42 s
    EXPECT_FALSE(follow->m_uiFlags & CameraLookAtInputModifier::kZooming);
    // 70 frames in all, about 0.58 s, which is past the delay of 0.5 s.
    for (int i = 0; i < 20; ++i) Frame();
    // Kind 0: the zoom goes back to where it began.
    EXPECT_TRUE(follow->m_uiFlags & CameraLookAtInputModifier::kZooming);
    // The delay ends at exactly 0 and does not run on below it.
    EXPECT_FLOAT_EQ(me->GetCameraEventDelay(), 0.0f);
    g_spMainCamera = nullptr;
}

TEST_F(MyPlayerTest, TheSoundListenerFollowsThePlayerAndTurnsWithTheCamera) {
    VSmartPtr<VisObject3D_cl> listener(new VisObject3D_cl());
    me->SetListenerAnchor(listener.GetPtr());
    // The position is checked before this test creates a camera, so it has to follow the player
    // without one.
    me->SetPosition(hkvVec3(120.0f, -80.0f, 5.0f));
    Frame();
    EXPECT_EQ(listener->GetPosition(), hkvVec3(120.0f, -80.0f, 5.0f));
    g_spMainCamera = new CLogicCamera_cl();
    g_spMainCamera->SetOrientation(30.0f, -10.0f, 0.0f);
    Frame();
    // The listener's yaw is the camera's plus a quarter turn: 30 + 90 = 120.
    EXPECT_NEAR(listener->GetOrientation().x, 120.0f, 1e-4f);
    // An element of 1 means the vertical axis is unmoved, so the camera's pitch of -10 is not
    // passed on.
    EXPECT_NEAR(listener->GetRotationMatrix().getElement(2, 2), 1.0f, 1e-5f);  // about the vertical only
    g_spMainCamera = nullptr;
    // The player was given a plain pointer, so it has to let go before the smart pointer leaves
    // scope.
    me->SetListenerAnchor(nullptr);
}

TEST_F(MyPlayerTest, TheThinkStartsTheSkillQueuedToFollowTheOneThatEnded) {
    g_bInMaze = true;
    me->SetClass(1);
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    // The weapon lives on this test's stack, so it must be taken out of the equipment again before
    // the test returns.
    CItem weapon{5};
    me->GetEquip()->SetEquipItem(0, &weapon);
    me->ChangeBattlePose(true, false);
    CMySkillList& list = CMySkillList::GetInstance();
    list.CreateSkillSets();
    list.SetCurrentSkillSet(0);
    // The pending skill is static and shared by all players, so it is cleared here and again at
    // the end.
    CMyPlayer::SetPendingSkill(0);
    TB_SKILL first{}, second{};
    first.key = 5000, first.phaseAnims[0] = L"Attack";
    first.followUpSkillId = 6000;  // follow-up skill
    // A chance of 100 keeps the test from depending on a random roll.
    first.followUpChance = 100;   // always
    second.key = 6000, second.phaseAnims[0] = L"Attack";
    LoadRows<TB_SKILL>("tb_Skill", {first, second});
    me->SetFollowUpTarget(kMe);
    me->StartSkill(5000, 0);
    // Ending the first skill only queues the follow-up. The start itself is left to the next
    // think.
    me->EndSkill();
    ASSERT_EQ(me->GetQueuedFollowUpSkill(), 6000);
    // Earlier calls are dropped, so a start found below comes from the frame that follows.
    me->ClearActionJournal();
    Frame();
    // The queue is emptied as the skill starts, so the next think does not start it a second time.
    EXPECT_EQ(me->GetQueuedFollowUpSkill(), 0);
    bool started = false;
    for (const CMyPlayer::ActionCall& call : Actions()) started = started || (call.name == "StartSkill" && call.a == 6000);
    EXPECT_TRUE(started);
    me->GetEquip()->SetEquipItem(0, nullptr);
    list.Clear();
    CMyPlayer::SetPendingSkill(0);
    g_bInMaze = false;
}

// The scene the manager reports as the play scene, without the play
// scene's own start.
class StandInPlayScene : public AbstractScene {
public:
    // The name given to the base is the one under which the scene is added and asked for below.
    StandInPlayScene() : AbstractScene("PlayScene") {}
};

TEST_F(MyPlayerTest, InThePlaySceneTheLocalPlayersFramePlacesEveryAttachedMesh) {
    SceneManager& scenes = SceneManager::GetInstance();
    scenes.Init();
    scenes.AddScene("PlayScene", new StandInPlayScene());
    ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
    // The change was only requested above. It is checked after an update, here with no time
    // passing.
    scenes.Update(0.0f);
    ASSERT_TRUE(scenes.IsCurrentScene("PlayScene"));

    CMoverEx* monster = Add<CMoverEx>("CMonster", 20, hkvVec3(100.0f, 200.0f, 0.0f));
    VSmartPtr<VisBaseEntity_cl> onMonster(new VisBaseEntity_cl), onMe(new VisBaseEntity_cl);
    MeshAttachmentManager& attachments = MeshAttachmentManager::GetInstance();
    attachments.AttachMesh(monster, 1, {0, 0, 30}, {}, "", onMonster.GetPtr());
    attachments.AttachHandleMesh(me, 2, {0, 0, 50}, 1, 0, 0, "", onMe.GetPtr());
    // Both owners move after the meshes were attached, so the expected places can only come from
    // placing them again in the frame: the monster's (400, 200, 0) plus the offset of 30 gives a
    // height of 30.
    monster->SetPosition(hkvVec3(400.0f, 200.0f, 0.0f));
    me->SetPosition(hkvVec3(-300.0f, 40.0f, 0.0f));
    Frame();
    EXPECT_EQ(onMonster->GetPosition(), hkvVec3(400.0f, 200.0f, 30.0f));
    EXPECT_EQ(onMe->GetPosition(), hkvVec3(-300.0f, 40.0f, 50.0f));
    attachments.Clear();
    scenes.DeInit();
}

// In a field the meshes an action hung on the player stay through a stop;
// in a town (map type 6) the stop lets go of them.
TEST_F(MyPlayerTest, InATownAStopLetsGoOfTheMeshesHungOnThePlayer) {
    MeshAttachmentManager& attachments = MeshAttachmentManager::GetInstance();
    // The test holds its own reference, so the mesh can still be asked whether it was disposed
    // after the player lets go of it.
    VSmartPtr<VisBaseEntity_cl> mesh(new VisBaseEntity_cl);
    attachments.AttachMesh(me, 1, {0, 0, 30}, {}, "", mesh.GetPtr());
    me->ChangeBattlePose(true, true);
    EXPECT_TRUE(attachments.HasKeyedOwner(kMe));
    EXPECT_FALSE(mesh->IsDisposed());
    m_world.mapType = 6;
    // The same kind of call as in the field. Only the map type differs now, and the attachment
    // goes and the mesh is disposed.
    me->ChangeBattlePose(false, true);
    EXPECT_FALSE(attachments.HasKeyedOwner(kMe));
    EXPECT_TRUE(mesh->IsDisposed());
    attachments.Clear();
}

TEST_F(MyPlayerTest, ConstructionReadsTheMouseSpeedAndRuns) {
    // The setting is read during construction, so it has to be in place before the new player is
    // made.
    Win32Window::Settings().mouseSpeed = 14;
    CMyPlayer fresh;
    EXPECT_EQ(fresh.GetSavedMouseSpeed(), 14);
    EXPECT_TRUE(fresh.IsStatus(CMoverEx::ST_RUN));
    EXPECT_FALSE(fresh.IsMoveSync());
    EXPECT_TRUE(fresh.IsSocialItemReady());
    EXPECT_EQ(fresh.GetMoveSyncMode(), 2);
    EXPECT_TRUE(fresh.GetEnableInputProcess());
    // The window settings are shared by the whole test program, so they are put back.
    Win32Window::ResetAll();
}

TEST_F(MyPlayerTest, MessagesAreDroppedWhileAWorldLoads) {
    IVisCallbackDataObject_cl before(&Vision::Callbacks().OnBeforeSceneLoaded);
    // The player code learns of loading through the engine's scene callbacks. Firing them by hand
    // sets and clears the flag without loading a scene.
    Vision::Callbacks().OnBeforeSceneLoaded.TriggerCallbacks(&before);
    EXPECT_TRUE(CMyPlayer::s_bWorldLoading);
    me->MessageFunction(9, 0, 0);  // the maze exit: dropped
    EXPECT_TRUE(CPacketParser::GetInstance().GetSocket().m_SentRequests.empty());
    IVisCallbackDataObject_cl after(&Vision::Callbacks().OnAfterSceneLoaded);
    Vision::Callbacks().OnAfterSceneLoaded.TriggerCallbacks(&after);
    EXPECT_FALSE(CMyPlayer::s_bWorldLoading);
    me->MessageFunction(9, 0, 0);
    // Exactly one request: the earlier message was dropped for good, not kept and sent after
    // loading.
    ASSERT_EQ(CPacketParser::GetInstance().GetSocket().m_SentRequests.size(), 1u);
}

}  // namespace
}  // namespace regtest
