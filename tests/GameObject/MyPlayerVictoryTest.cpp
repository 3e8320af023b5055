// The local player's victory motions: the owned and selected list, the
// binding to the model's animations, the pick, and the victory pose at a
// maze's end with its class camera file.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "Engine/VAnimationEntity.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "MyPlayerFixture.h"
#include "Scene/GameWorldManager.h"
#include "Scene/WorldFlags.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_WIN_POSE.h"
#include "Win32/CrtRandom.h"

using namespace regtest;

namespace {

TB_WIN_POSE Pose(std::uint32_t id, std::uint8_t playerClass, const wchar_t* animation) {
    TB_WIN_POSE row{};
    row.key = id;
    row.classNumber = playerClass;
    row.animationName = animation;
    return row;
}

class MyPlayerVictory : public MyPlayerTest {
protected:
    static constexpr int kWinA = 90, kWinB = 91, kAttack = 60;
    void SetUp() override {
        MyPlayerTest::SetUp();
        LoadRows<TB_WIN_POSE>("tb_Win_Pose", {Pose(1, 2, L"Win_A"), Pose(2, 2, L"Win_B"), Pose(3, 5, L"Win_C"),
                                              Pose(4, 2, L"Win_Missing")});
        auto anims = std::make_shared<VAnimationSet>();
        anims->RegisterAnimInfo(10, CMoverEx::MOTION_STAND, 0, "Stand", 0, 1.0f);
        anims->RegisterAnimInfo(11, kAttack, 0, "Attack", 0, 1.0f);
        anims->RegisterAnimInfo(12, kWinA, 0, "Win_A", 0, 2.0f);
        anims->RegisterAnimInfo(13, kWinB, 0, "Win_B", 0, 2.0f);
        me->GetAnimEntity().SetAnimationSet(anims);
        m_classRow.key = 2000;
        m_classRow.resourceName = L"PC_Blade";
        me->ApplyCharacterInfoRow(&m_classRow);
        me->SetClass(2);
        g_bInMaze = 1;
        g_nCurrentMazeKind = 2;
        GameWorldManager::GetInstance().SetGroundHeight(0.0f);
        me->ClearActionJournal();
    }
    void TearDown() override {
        GameWorldManager::GetInstance().SetGroundHeight(std::nullopt);
        g_bInMaze = 0;
        MyPlayerTest::TearDown();
    }
    std::vector<CMyPlayer::ActionCall> Calls(const std::string& prefix) const {
        std::vector<CMyPlayer::ActionCall> out;
        for (const auto& call : Actions())
            if (call.name.rfind(prefix, 0) == 0) out.push_back(call);
        return out;
    }
    TB_CHARACTER_INFO m_classRow{};
};

}  // namespace

TEST_F(MyPlayerVictory, TheListNamesOwnedAndSelectedMotionsOfTheClassOnly) {
    me->SetWinMotionList({{1, 1}, {3, 0}});
    EXPECT_EQ(LogLinesWith("SetWinMotionList fail - Invalid TableID(3)").size(), 1u);
    const auto& motions = me->GetWinMotions();
    ASSERT_EQ(motions.size(), 3u);  // rows 1, 2 and 4 of class 2
    EXPECT_TRUE(motions.at(1).owned);
    EXPECT_TRUE(motions.at(1).selected);
    EXPECT_FALSE(motions.at(2).owned);
    EXPECT_EQ(motions.count(3), 0u);

    EXPECT_FALSE(me->SelectWinMotion(2, true));  // not owned
    EXPECT_FALSE(me->SelectWinMotion(9, true));  // unknown
    EXPECT_FALSE(me->SelectWinMotion(1, true));  // no change
    EXPECT_FALSE(me->IsWinMotionChanged());
    EXPECT_TRUE(me->SelectWinMotion(1, false));
    EXPECT_TRUE(me->IsWinMotionChanged());
    me->SetWinMotionChanged(false);
    me->SetWinMotionList({{2, 1}});
    me->ClearWinMotionSelection();
    EXPECT_TRUE(me->IsWinMotionChanged());
    EXPECT_FALSE(me->GetWinMotions().at(2).selected);

    EXPECT_TRUE(me->IsWinMotionUnavailable(9));  // unknown
    EXPECT_TRUE(me->IsWinMotionUnavailable(1));  // owned already
    EXPECT_FALSE(me->IsWinMotionUnavailable(4));
}

TEST_F(MyPlayerVictory, BindingRunsOnceInAMazeNotOfKind6) {
    me->SetWinMotionList({{1, 0}, {2, 0}});
    for (int kind : {6}) {
        g_nCurrentMazeKind = static_cast<std::uint8_t>(kind);
        me->SetupWinMotionClass();
        EXPECT_FALSE(me->IsWinMotion(kWinA));
    }
    g_bInMaze = 0;
    me->SetupWinMotionClass();
    g_bInMaze = 1;
    g_nCurrentMazeKind = 2;
    EXPECT_FALSE(me->IsWinMotion(kWinA));
    me->SetupWinMotionClass();
    EXPECT_TRUE(me->IsWinMotion(kWinA));
    EXPECT_TRUE(me->IsWinMotion(kWinB));
    EXPECT_FALSE(me->IsWinMotion(kAttack));
    EXPECT_EQ(me->GetWinMotions().at(1).motionClass, kWinA);
    EXPECT_EQ(LogLinesWith("Setup Win MotionClass fail - Invalid Anim(Win_Missing), TableID(4)").size(), 1u);
    me->SetupWinMotionClass();  // once per player
    EXPECT_EQ(LogLinesWith("Setup Win MotionClass fail").size(), 1u);
    // Outside a maze no motion counts as a victory motion.
    g_bInMaze = 0;
    EXPECT_FALSE(me->IsWinMotion(kWinA));
}

TEST_F(MyPlayerVictory, ThePickIsAmongTheSelectedOrElseAmongTheOwned) {
    me->SetWinMotionList({{1, 0}, {2, 0}});
    me->SetupWinMotionClass();
    std::set<int> picked;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        QmSrand(seed);
        int motion = 0;
        std::uint32_t id = 0;
        me->PickWinMotion(motion, id);
        picked.insert(motion);
        EXPECT_EQ(id, motion == kWinA ? 1u : 2u);
    }
    EXPECT_EQ(picked, (std::set<int>{kWinA, kWinB}));
    me->SelectWinMotion(2, true);
    for (unsigned seed = 1; seed <= 10; ++seed) {
        QmSrand(seed);
        int motion = 0;
        std::uint32_t id = 0;
        me->PickWinMotion(motion, id);
        EXPECT_EQ(motion, kWinB);
    }
}

TEST_F(MyPlayerVictory, AnAttackingPlayerStopsFirstAndStrikesThePoseOnALaterFrame) {
    me->SetWinMotionList({{1, 1}});
    me->SetPosition({100.0f, 50.0f, 30.0f});
    me->SetMotion(kAttack, true, 1);
    ASSERT_EQ(me->GetCurMotion(), kAttack);
    EXPECT_EQ(me->StartVictoryPose(), 0);
    EXPECT_EQ(me->GetCurMotion(), CMoverEx::MOTION_STAND);
    EXPECT_FALSE(me->IsVictoryPoseActive());
    EXPECT_EQ(me->GetInputLock() & CMyPlayer::eInputLock_UI, CMyPlayer::eInputLock_UI);

    EXPECT_EQ(me->StartVictoryPose(), 1);
    EXPECT_TRUE(me->IsVictoryPoseActive());
    EXPECT_EQ(me->GetCurMotion(), kWinA);
    EXPECT_FLOAT_EQ(me->GetPosition().z, 0.0f);  // put on the ground
    EXPECT_EQ(Calls("CameraAnimation").size(), 1u);
    EXPECT_EQ(Calls("CameraAnimation")[0].name, "CameraAnimation Camera/PC_Blade/PC_Blade_Win_A.CAM");
    EXPECT_EQ(Calls("HudVisible"), (std::vector<CMyPlayer::ActionCall>{{"HudVisible", 0}}));
    EXPECT_TRUE(me->IsCameraDirectingActive());
    // The victory motion plays on: only the death motions cut it short.
    me->SetMotion(kAttack, true, 1);
    EXPECT_EQ(me->GetCurMotion(), kWinA);

    m_journal.clear();
    me->EndVictoryPose();
    EXPECT_FALSE(me->IsVictoryPoseActive());
    EXPECT_EQ(me->GetCurMotion(), CMoverEx::MOTION_STAND);
    EXPECT_EQ(me->GetInputLock() & CMyPlayer::eInputLock_UI, 0u);
    EXPECT_EQ(Calls("HudVisible").back(), (CMyPlayer::ActionCall{"HudVisible", 1}));
    EXPECT_NE(std::find(m_journal.begin(), m_journal.end(), "ResetCameraView"), m_journal.end());
    EXPECT_FALSE(me->IsCameraDirectingActive());
}

TEST_F(MyPlayerVictory, NoSkillStartsWhileAVictoryMotionPlays) {
    TB_SKILL skill{};
    skill.key = 1001;
    LoadRows<TB_SKILL>("tb_Skill", {skill});
    me->SetWinMotionList({{1, 1}});
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    ASSERT_EQ(me->StartVictoryPose(), 1);
    ASSERT_EQ(me->GetCurMotion(), kWinA);
    me->StartSkill(1001, 0);
    EXPECT_EQ(me->GetCurSkillRow(), 0);
    me->EndVictoryPose();
    me->StartSkill(1001, 0);
    EXPECT_EQ(me->GetCurSkillRow(), 1001);
}

TEST_F(MyPlayerVictory, WithoutAnOwnedMotionTheScreenIsClearedButNothingPlays) {
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    EXPECT_EQ(me->StartVictoryPose(), 1);
    EXPECT_TRUE(me->IsVictoryPoseActive());
    EXPECT_EQ(me->GetCurMotion(), CMoverEx::MOTION_STAND);
    EXPECT_EQ(Calls("HudVisible").size(), 1u);
    EXPECT_TRUE(Calls("CameraAnimation").empty());
    EXPECT_FALSE(me->IsCameraDirectingActive());
}

TEST_F(MyPlayerVictory, ADeadPlayerIsDoneAtOnceAndNoGroundMeansTryAgain) {
    me->SetStatus(CMyPlayer::kStatusDead);
    EXPECT_EQ(me->StartVictoryPose(), 1);
    EXPECT_FALSE(me->IsVictoryPoseActive());
    me->ClearStatus(CMyPlayer::kStatusDead);
    GameWorldManager::GetInstance().SetGroundHeight(-500.0f);  // out of the 200-unit search
    EXPECT_EQ(me->StartVictoryPose(), 0);
    EXPECT_FALSE(me->IsVictoryPoseActive());
}

// The skip key (154) ends a victory pose once its camera directing is over;
// while the victory motion still plays the key ends nothing.
TEST_F(MyPlayerVictory, TheSkipKeyEndsThePoseOnceItsDirectingIsOver) {
    constexpr int kSkipKey = 154;
    me->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    me->SetWinMotionList({{1, 1}});
    ASSERT_EQ(me->StartVictoryPose(), 1);
    ASSERT_TRUE(me->IsCameraDirectingActive());
    EXPECT_EQ(me->InputProcess(kSkipKey, CMyPlayer::eKeyState_Press), 0);
    EXPECT_TRUE(me->IsVictoryPoseActive());
    EXPECT_EQ(me->GetCurMotion(), kWinA);
    // The victory motion has played to its end (2 s; no camera animation
    // runs in this fixture).
    me->GetAnimEntity().SetSequenceTime(2.5f);
    ASSERT_FALSE(me->IsCameraDirectingActive());
    me->ClearActionJournal();
    EXPECT_EQ(me->InputProcess(kSkipKey, CMyPlayer::eKeyState_Press), 0);
    EXPECT_FALSE(me->IsVictoryPoseActive());
    EXPECT_EQ(me->GetCurMotion(), CMoverEx::MOTION_STAND);
    EXPECT_EQ(me->GetInputLock() & CMyPlayer::eInputLock_UI, 0u);
    EXPECT_EQ(Calls("HudVisible"), (std::vector<CMyPlayer::ActionCall>{{"HudVisible", 1}}));
}
