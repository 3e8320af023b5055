// The player's head top and the heights the follow camera takes from the
// local player: the head-height offset of a running action, the class
// height, the furniture in use; and the class speeds a player moves at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/VAnimationEntity.h"
#include "Engine/VisFile.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Support/LocalPlayer.h"
#include "Support/ManualTimer.h"
#include "Support/TestSupport.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"

namespace {

// A key is its head mode plus one. The modes read as two bits: 1 lets the returned top follow the
// bone, 2 the camera's offset, and 3 does both.
constexpr int kNoHeadMode = 1, kTopFollows = 2, kOffsetFollows = 3, kBothFollow = 4;

class PlayerHeadTop : public ::testing::Test {
protected:
    void SetUp() override {
        // Directories registered by earlier tests would be searched as well, so the list is
        // emptied before the temporary one goes in. TearDown empties it again because that
        // directory goes away with the fixture.
        VisFile_cl::RemoveAllDataDirectories();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_data.path().c_str()));
        m_timer.Set(1.0f);
        m_timer.SetStep(0.0f);
        // The height of 100 is part of each returned top: 260 means 160 above the position. The
        // unequal x and y let Step notice a mixed-up or shifted axis.
        m_me->SetPosition(hkvVec3(10.0f, 20.0f, 100.0f));
        // Animation keys 1 to 4 carry head modes 0 to 3.
        auto set = std::make_shared<VAnimationSet>();
        for (int mode = 0; mode < 4; ++mode) {
            ASSERT_TRUE(set->RegisterAnimInfo(kNoHeadMode + mode, 50 + mode, 0, "Pose", 0));
            // The head mode is not an argument of RegisterAnimInfo, so it is written into the
            // entry afterwards.
            set->GetInfo(kNoHeadMode + mode)->headMode = mode;
        }
        m_me->GetAnimEntity().SetAnimationSet(set);
    }
    void TearDown() override { VisFile_cl::RemoveAllDataDirectories(); }

    // The "Fx_Top" bone `above` units over the position.
    void GiveHeadBone(float above) {
        // The bone reaches the player through the ordinary loader: the XML is written under the
        // temporary data directory and then opened by its relative path. SetUp must have
        // registered that directory first.
        std::filesystem::create_directories(m_data / "Character/ActionData");
        qmtest::WriteFile(m_data / "Character/ActionData/Head.xml",
                          "<HitCollision><HitCollisionData BoneName='Fx_Top' Radius='5' HitParts='1' BoneZ='" +
                              std::to_string(above) + "'/></HitCollision>");
        // A failed ASSERT leaves only this helper. The calling test goes on and fails at its later
        // checks.
        ASSERT_TRUE(g_pObjectMng->LoadHitCollision(m_me.get(), "Character\\ActionData\\Head.xml"));
    }
    void Play(int key) { ASSERT_TRUE(m_me->ChangeMotionSequence(key, false)); }
    // One frame of `dt` seconds, then the head top.
    float Step(float dt) {
        // The clock and its step are set before the call because the head top takes its blend time
        // from them. The result is the absolute z, with the position's 100 included.
        m_now += dt;
        m_timer.Set(m_now);
        m_timer.SetStep(dt);
        hkvVec3 top;
        m_me->GetHeadTopPosition(top);
        // EXPECT is used here because ASSERT cannot stand in a function that returns a value.
        EXPECT_FLOAT_EQ(top.x, 10.0f);
        EXPECT_FLOAT_EQ(top.y, 20.0f);
        return top.z;
    }

    // Members are destroyed in reverse order, so the player goes first, while the timer and the
    // data directory still exist.
    qmtest::ScopedManualTimer m_timer;
    qmtest::TempDir m_data;
    qmtest::ScopedLocalPlayer m_me;
    float m_now = 1.0f;
};

TEST_F(PlayerHeadTop, WithoutARunningActionTheHeadTopIsTheClassHeight) {
    GiveHeadBone(150.0f);
    // A leftover pose height of 25 must be dropped when no action runs; the top is then 100 + 160
    // = 260.
    m_me->SetPoseHeadHeight(25.0f);
    EXPECT_FLOAT_EQ(Step(0.01f), 260.0f) << "160 above the position without a row";
    EXPECT_FLOAT_EQ(m_me->GetPoseHeadHeight(), 0.0f);
    EXPECT_FLOAT_EQ(m_me->GetCameraHeadOffset(), 0.0f);
}

TEST_F(PlayerHeadTop, HeadModesDecideWhatFollowsTheBone) {
    // Bone 150 above the position, pose head height 30: the bone's head top
    // is 180 above the position.
    struct Case {
        const char* what;
        int key;
        float top;           // above the position
        float cameraOffset;  // the camera's extra look-at height
    };
    const Case cases[] = {
        {"mode 0: nothing follows", kNoHeadMode, 160.0f, 0.0f},
        {"mode 1: the returned top", kTopFollows, 180.0f, 0.0f},
        {"mode 2: the camera's offset", kOffsetFollows, 160.0f, 20.0f},
        {"mode 3: both", kBothFollow, 180.0f, 20.0f},
    };
    GiveHeadBone(150.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(c.key);
        // A height already present is used as it is. Left at 0 it would be measured as 160 - 150 =
        // 10, and each top would come out at the class height. With 30 the bone's top is 180,
        // which puts the camera offset at 180 - 160 = 20.
        m_me->SetPoseHeadHeight(30.0f);
        EXPECT_FLOAT_EQ(Step(0.01f) - 100.0f, c.top);
        EXPECT_FLOAT_EQ(m_me->GetCameraHeadOffset(), c.cameraOffset);
        EXPECT_FLOAT_EQ(m_me->GetExtraCameraHeight(), c.cameraOffset);
        // Back to no action, which clears the offset.
        ASSERT_TRUE(m_me->ChangeMotionSequence(kNoHeadMode, false));
        // Returning an offset of 20 at 100 units a second takes 0.2 s and the blend lasts 0.1 s,
        // so two steps of 0.2 s leave nothing over for the next case.
        Step(0.2f);
        Step(0.2f);
    }
}

TEST_F(PlayerHeadTop, APoseMeasuresItsHeadHeightOnceAndSlidesBackWithinATenthOfASecond) {
    GiveHeadBone(150.0f);
    Play(kBothFollow);
    EXPECT_FLOAT_EQ(Step(0.01f), 260.0f) << "measured: 160 - 150 above the bone";
    EXPECT_FLOAT_EQ(m_me->GetPoseHeadHeight(), 10.0f);
    m_me->SetPoseHeadHeight(30.0f);
    // The top is 100 + 150 + 30 = 280. A second measurement would have put the height back to 10
    // and the top to 260.
    EXPECT_FLOAT_EQ(Step(0.01f), 280.0f) << "a measured height is kept";
    EXPECT_FLOAT_EQ(m_me->GetCameraHeadOffset(), 20.0f);

    // Mode 0 after mode 3: the top slides back over 0.1 s while the offset
    // returns towards the class height at 100 units a second.
    Play(kNoHeadMode);
    EXPECT_FLOAT_EQ(Step(0.05f), 260.0f) << "mode 0 returns the nominal top";
    // The offset was 180 and falls by 100 * 0.05 = 5. The camera gets what lies above the class
    // height: 175 - 160 = 15.
    EXPECT_FLOAT_EQ(m_me->GetHeadHeightOffset(), 175.0f);
    EXPECT_FLOAT_EQ(m_me->GetCameraHeadOffset(), 15.0f);
    EXPECT_FLOAT_EQ(Step(0.05f), 260.0f);
    // Sliding alone would have reached 170. The end of the 0.1 s blend sets the offset to 0 in one
    // go instead.
    EXPECT_FLOAT_EQ(m_me->GetHeadHeightOffset(), 0.0f) << "the blend ran out";
    EXPECT_FLOAT_EQ(m_me->GetCameraHeadOffset(), 0.0f);
}

TEST_F(PlayerHeadTop, ASecondCallInTheSameFrameAdvancesNoTime) {
    GiveHeadBone(150.0f);
    Play(kOffsetFollows);
    m_me->SetPoseHeadHeight(30.0f);
    Step(0.01f);
    Play(kNoHeadMode);
    Step(0.05f);
    EXPECT_FLOAT_EQ(m_me->GetHeadHeightOffset(), 175.0f);
    hkvVec3 top;
    // The timer still reports a step of 0.05 s. If these calls used it again, the offset would
    // drop to 170 and the blend would run out.
    m_me->GetHeadTopPosition(top);
    m_me->GetHeadTopPosition(top);
    EXPECT_FLOAT_EQ(m_me->GetHeadHeightOffset(), 175.0f);
}

TEST_F(PlayerHeadTop, WithoutTheBoneNothingFollows) {
    Play(kBothFollow);
    m_me->SetPoseHeadHeight(30.0f);
    // Mode 3 asks for both values to follow, but without the bone the top stays at the class
    // height and the measured offset is 0.
    EXPECT_FLOAT_EQ(Step(0.01f), 260.0f);
    EXPECT_FLOAT_EQ(m_me->GetCameraHeadOffset(), 0.0f);
    EXPECT_FLOAT_EQ(m_me->MeasureHeadTopOffset(), 0.0f);
}

TEST_F(PlayerHeadTop, TheClassHeightComesFromTheRow) {
    GiveHeadBone(150.0f);
    EXPECT_FLOAT_EQ(m_me->MeasureHeadTopOffset(), 10.0f);
    TB_CHARACTER_INFO row{};
    row.cameraHeightAtMin = 120;  // the camera's height at the minimum distance
    row.classHeight = 175;  // class height
    m_me->ApplyCharacterInfoRow(&row);
    EXPECT_FLOAT_EQ(m_me->GetClassHeight(), 175.0f);
    // The measurement is the class height minus the bone: 175 - 150 = 25, against 160 - 150 = 10
    // before the row. The 120 of the neighbouring camera column must not enter it.
    EXPECT_FLOAT_EQ(m_me->MeasureHeadTopOffset(), 25.0f);
    Play(kOffsetFollows);
    EXPECT_FLOAT_EQ(Step(0.01f), 275.0f);
    EXPECT_FLOAT_EQ(m_me->GetCameraHeadOffset(), 0.0f) << "the offset sits at the class height";
    m_me->ApplyCharacterInfoRow(nullptr);
}

TEST_F(PlayerHeadTop, TheCameraAdapterStepsTheHeadTop) {
    GiveHeadBone(150.0f);
    // InitFunction publishes the player as g_pCameraLocalPlayer, through which the camera reads
    // it. DeInitFunction at the end is its counterpart.
    m_me->InitFunction();
    ASSERT_NE(g_pCameraLocalPlayer, nullptr);
    EXPECT_FLOAT_EQ(g_pCameraLocalPlayer->GetExtraCameraHeight(), 0.0f);
    Play(kOffsetFollows);
    m_me->SetPoseHeadHeight(40.0f);
    // Moving the clock off the 1.0 of SetUp makes the next call a new frame; within the same frame
    // no time would pass.
    m_timer.Set(2.0f);
    m_timer.SetStep(0.01f);
    // No head-top call comes before this one, so the adapter computes the value itself: 150 + 40 -
    // 160 = 30. Reading the height therefore also advances the blend.
    EXPECT_FLOAT_EQ(g_pCameraLocalPlayer->GetExtraCameraHeight(), 30.0f);
    m_me->DeInitFunction();
}

// The placement layer's furniture rows by serial.
class FurnitureLayer : public ICameraHousingLayer {
public:
    bool IsPlacedAlphaEntity(const VAlphaStaticEntity_cl*) const override { return false; }
    const TB_MYROOM_FURNITURE* FindFurnitureRow(std::int64_t serial) const override {
        // The known serial needs more than 32 bits and its low half is 7. The case that asks for
        // plain 7 would find the row if the serial were cut to 32 bits on the way.
        return serial == 0x100000007LL ? &row : nullptr;
    }
    TB_MYROOM_FURNITURE row{};
};

TEST_F(PlayerHeadTop, TheFurnitureInUseGivesItsHeightToTheCamera) {
    FurnitureLayer layer;
    layer.row.usable = 3;      // the neighbour column: not the height
    layer.row.topHeight = 90;  // the height the camera takes
    m_me->InitFunction();
    ASSERT_NE(g_pCameraLocalPlayer, nullptr);
    struct Case {
        const char* what;
        ICameraHousingLayer* layer;
        std::int64_t serial;
        float height;
    };
    const Case cases[] = {
        {"nothing in use", &layer, -1, 0.0f},
        {"a placed piece", &layer, 0x100000007LL, 90.0f},
        {"a serial the layer does not know", &layer, 7, 0.0f},
        {"no placement layer", nullptr, 0x100000007LL, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_pCameraHousingLayer = c.layer;
        m_me->SetFurnitureObjectID(c.serial);
        EXPECT_FLOAT_EQ(g_pCameraLocalPlayer->GetUsedObjectCameraHeight(), c.height);
    }
    // The layer is a local object, so the global pointer has to be cleared before the test
    // returns.
    g_pCameraHousingLayer = nullptr;
    m_me->SetFurnitureObjectID(-1);
    m_me->DeInitFunction();
}

TEST_F(PlayerHeadTop, EveryClassMovesAtTheSpeedsOfAPlayerWithoutARow) {
    // The camera's columns hold other values; none of them is a speed.
    TB_CHARACTER_INFO row{};
    // A speed read from one of these eight columns would come out as 999 or a multiple of it
    // instead of the expected value.
    for (std::uint16_t* camera : {&row.cameraHeightAtMax, &row.cameraHeightAtMin, &row.cameraSideOffset, &row.cameraDefaultDistance, &row.cameraMinDistance, &row.cameraMaxDistance, &row.cameraYaw, &row.cameraPitchMax})
        *camera = 999;
    m_me->ApplyCharacterInfoRow(&row);
    struct Case {
        const char* what;
        bool run, battle, dash;
        float speed;
    };
    const Case cases[] = {
        {"walk", false, false, false, 100.0f},
        {"run", true, false, false, 300.0f},
        {"run in battle pose", true, true, false, 300.0f},
        {"dash", false, false, true, 700.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The status is set or cleared in each round because the same player runs through all the
        // cases.
        c.run ? m_me->SetStatus(CMoverEx::ST_RUN) : m_me->ClearStatus(CMoverEx::ST_RUN);
        m_me->SetStanceState(c.battle ? 1 : 0);
        m_me->SetDashing(c.dash);
        EXPECT_FLOAT_EQ(m_me->CalcMoveSpeed(), c.speed);
    }
    m_me->SetDashing(false);
    m_me->ClearStatus(CMoverEx::ST_RUN);
    // A jump motion sets the plug-in's travel speed.
    m_me->SetStanceState(0);
    m_me->SetMotion(CMoverEx::MOTION_JUMP_START, true, 1);
    // The qualified name calls CMover's own version, even if a derived class overrides it. The
    // speed is fixed when the jump motion is set, so the stance has to be chosen before SetMotion:
    // 300 in stance 0, 400 in stance 1.
    EXPECT_FLOAT_EQ(m_me->CMover::GetJumpSpeed(), 300.0f) << "jump travel";
    m_me->SetStanceState(1);
    m_me->SetMotion(CMoverEx::MOTION_JUMP_START, true, 1);
    EXPECT_FLOAT_EQ(m_me->CMover::GetJumpSpeed(), 400.0f) << "jump travel in battle pose";
    m_me->ApplyCharacterInfoRow(nullptr);
}

}  // namespace
