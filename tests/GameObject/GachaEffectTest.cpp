// The gacha capsule: grade files, stage chaining and the particle groups the
// preview collects.
#include "Engine/VisFile.h"
#include "Engine/VisLoadableResources.h"
#include "GameObject/Objects/CGachaEffectObject.h"
#include "RegistryFixture.h"

namespace regtest {
namespace {

// Gives each test a capsule and a temporary data directory with the ten effect files it may ask
// for, so that loading works without the game's data.
class GachaTest : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_fx.path().c_str()));
        // Three grades by three stages make nine files. The content is a dummy, since the tests
        // look at which file is used, not at what is in it.
        for (const char* grade : {"Silver", "Gold", "Bronze"})
            for (const char* stage : {"Start", "Loop", "End"})
                qmtest::WriteFile(m_fx / (std::string("FXs/Common/EF_Common_Gacha_") + grade + "_" + stage + ".vpfx"), "fx");
        qmtest::WriteFile(m_fx / "FXs/Common/EF_Common_Gacha_BG.vpfx", "fx");
        capsule = Add<CGachaEffectObject>("CGachaEffectObject", 99991, {0, 0, 0});
    }
    void TearDown() override {
        // The directory is taken off the engine's search list before m_fx, a member, is destroyed
        // after TearDown.
        VisFile_cl::RemoveDataDirectory(m_fx.path().c_str());
        ResetLoadableResourceManagers();
        RegistryTest::TearDown();
    }
    qmtest::TempDir m_fx;
    CGachaEffectObject* capsule = nullptr;
};

// The lookups are static, so no fixture is needed. Grades count from 0 but stages from 1: grade 1
// with stage 2 gives the Gold Loop file.
TEST(GachaFiles, ByGradeAndStage) {
    EXPECT_STREQ(CGachaEffectObject::GetStageFile(0, 1), "FXs\\Common\\EF_Common_Gacha_Silver_Start.vpfx");
    EXPECT_STREQ(CGachaEffectObject::GetStageFile(1, 2), "FXs\\Common\\EF_Common_Gacha_Gold_Loop.vpfx");
    EXPECT_STREQ(CGachaEffectObject::GetStageFile(2, 3), "FXs\\Common\\EF_Common_Gacha_Bronze_End.vpfx");
    // Grade 5 is past the table and stage 0 means nothing is running; both give a null pointer,
    // which callers must expect.
    EXPECT_EQ(CGachaEffectObject::GetStageFile(5, 1), nullptr);
    EXPECT_EQ(CGachaEffectObject::GetStageFile(0, 0), nullptr);
    EXPECT_STREQ(CGachaEffectObject::GetStageAnimation(3), "Gacha_Display_End");
}

TEST_F(GachaTest, StageZeroAndARepeatedStageStartNothing) {
    capsule->SetGrade(CGachaEffectObject::GRADE_GOLD);
    capsule->LoadEffects();
    capsule->Start(0);
    EXPECT_EQ(capsule->GetStage(), 0u);
    EXPECT_EQ(capsule->CollectParticleGroups(), nullptr) << "nothing in stage 0";
    // The capsule can go straight to the end stage, without passing 1 and 2.
    capsule->Start(3);
    ASSERT_NE(capsule->GetStageEffect(), nullptr);
    EXPECT_EQ(capsule->GetStageEffect()->GetSourceFile(), "FXs\\Common\\EF_Common_Gacha_Gold_End.vpfx");
    EXPECT_FLOAT_EQ(capsule->GetStageEffect()->GetOrientation().x, 45.0f);
    ASSERT_NE(capsule->GetBackgroundEffect(), nullptr);
    VisParticleEffect_cl* first = capsule->GetStageEffect();
    capsule->Start(3);
    // The same pointer shows that the second Start(3) kept the effect instead of creating a new
    // one.
    EXPECT_EQ(capsule->GetStageEffect(), first) << "the running stage is not restarted";
    auto* groups = capsule->CollectParticleGroups();
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->size(), 2u) << "the stage effect's group and the background's";
}

TEST_F(GachaTest, StagesChainIntoTheEnd) {
    capsule->LoadEffects();
    capsule->Start(1);
    ASSERT_NE(capsule->GetStageEffect(), nullptr);
    EXPECT_TRUE(capsule->GetStageEffect()->GetRemoveWhenFinished());
    // One think per stage is enough here, because no animation is playing that the stage would
    // have to wait for.
    capsule->ThinkFunction();
    EXPECT_EQ(capsule->GetStage(), 2u);
    ASSERT_NE(capsule->GetStageEffect(), nullptr);
    EXPECT_FALSE(capsule->GetStageEffect()->GetRemoveWhenFinished()) << "the loop effect is kept";
    capsule->ThinkFunction();
    EXPECT_EQ(capsule->GetStage(), 3u);
}

// Grade 5 has no stage file, so Start creates no stage effect, while the background's file does
// not depend on the grade.
TEST_F(GachaTest, AGradeOutsideTheTableShowsOnlyTheBackground) {
    capsule->SetGrade(5);
    capsule->LoadEffects();
    capsule->Start(1);
    EXPECT_EQ(capsule->GetStageEffect(), nullptr);
    EXPECT_NE(capsule->GetBackgroundEffect(), nullptr);
}

TEST_F(GachaTest, TheEndStageOverClearsTheStageEffectsAndFinishes) {
    capsule->SetGrade(CGachaEffectObject::GRADE_SILVER);
    capsule->LoadEffects();
    capsule->Start(3);
    m_pTimer->SetTimeDifference(0.5f);
    capsule->ThinkFunction();  // no animation plays: its time does not grow
    EXPECT_TRUE(capsule->IsFinished());
    EXPECT_EQ(capsule->GetStage(), 0u);
    // Stage 0 collects nothing even though the background effect still exists.
    EXPECT_EQ(capsule->CollectParticleGroups(), nullptr);
    EXPECT_NE(capsule->GetBackgroundEffect(), nullptr) << "the background stays until Reset";
    capsule->Reset();
    EXPECT_EQ(capsule->GetBackgroundEffect(), nullptr);
}

}  // namespace
}  // namespace regtest
