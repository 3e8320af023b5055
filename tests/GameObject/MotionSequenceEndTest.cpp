// The end of a motion's sequence in the mover core, and the body mesh's
// animation catalogue: a motion that does not loop gives way, when its
// sequence has played once, to the motion ClearMotion chooses; a looping one
// keeps playing. A body mesh whose animation path names a catalogue file
// brings that catalogue and the class's standard motions with it.
#include <gtest/gtest.h>

#include <string>

#include "Engine/VisFile.h"
#include "GameObject/Mover/MoverMotionEnd.h"
#include "GameObject/MoverTestSupport.h"
#include "Support/TestPaths.h"

namespace movertest {
namespace {

struct EndCase {
    const char* name;
    int motion;
    int stance;
    float length;  // of the motion's sequence in the sample catalogue
    int after;     // the motion once the sequence has played once
};

class MotionSequenceEnd : public MoverTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(MotionSequenceEnd, TheMotionThatFollowsStartsWhenTheSequenceHasPlayedOnce) {
    const EndCase& c = GetParam();
    TestMover& mover = *m_pMover;
    mover.SetStanceState(c.stance);
    ASSERT_EQ(mover.SetMotion(c.motion, true, 1), 0);
    ASSERT_EQ(mover.GetCurMotion(), c.motion);
    ASSERT_FLOAT_EQ(mover.GetAnimEntity().GetSequenceLength(), c.length);
    const float dt = 1.0f / 60.0f;
    // Up to just before its end the motion plays on.
    const int framesBefore = static_cast<int>(c.length / dt) - 1;
    for (int i = 0; i < framesBefore; ++i) Frame(dt);
    EXPECT_EQ(mover.GetCurMotion(), c.motion) << c.name;
    for (int i = 0; i < 3; ++i) Frame(dt);
    EXPECT_EQ(mover.GetCurMotion(), c.after) << c.name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Motions, MotionSequenceEnd, ::testing::Values(
    EndCase{"idle gives way to stand",                  2,  0, 3.0f, 1},
    EndCase{"a turn gives way to stand",                7,  1, 0.5f, 1},
    EndCase{"death standing gives way to lying dead",  12,  1, 1.5f, 14},
    EndCase{"stand loops",                              1,  1, 2.0f, 1},
    EndCase{"run loops",                                5,  0, 0.8f, 5},
    EndCase{"lying dead loops",                        14,  1, 2.0f, 14}),
    [](const ::testing::TestParamInfo<EndCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) if (ch == ' ') ch = '_';
        return name;
    });
// clang-format on

TEST_F(MoverTest, ADeadMoverKeepsItsDeathMotionAtTheEndOfItsSequence) {
    TestMover& mover = *m_pMover;
    mover.SetStanceState(1);
    ASSERT_EQ(mover.SetMotion(CMoverEx::MOTION_DEATH_STAND, true, 1), 0);
    mover.SetStatus(CMoverEx::ST_DEAD);
    for (int i = 0; i < 120; ++i) Frame(1.0f / 60.0f);
    EXPECT_EQ(mover.GetCurMotion(), CMoverEx::MOTION_DEATH_STAND);
}

TEST(MotionLoops, KnockDownStepsLoopOnlyWhileLyingOrInTheAirLoop) {
    struct Case {
        int motion, step;
        bool loops;
    };
    const Case cases[] = {{18, 0, false}, {18, 1, false}, {18, 2, true},  {19, 3, true},  {20, 5, false},
                          {21, 6, true},  {17, 0, false}, {10, 0, true},  {33, 0, true},  {15, 0, false},
                          {28, 0, false}, {44, 0, false}, {41, 0, true},  {42, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(MotionLoopsAtSequenceEnd(c.motion, c.step), c.loops) << c.motion << " step " << c.step;
}

class BodyMeshAnimations : public MoverTest {
protected:
    void SetUp() override {
        MoverTest::SetUp();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(::qmtest::InSourceDir("/sample/root")));
    }
    void TearDown() override {
        VisFile_cl::RemoveDataDirectory(::qmtest::InSourceDir("/sample/root"));
        MoverTest::TearDown();
    }
};

TEST_F(BodyMeshAnimations, TheAnimationPathsCatalogueAndTheStandardMotionsComeWithTheMesh) {
    TestMover& mover = *m_pMover;
    mover.GetAnimEntity().SetAnimationSet(nullptr);
    mover.SetMeshData("Monster\\Dummy\\Dummy.model", "Animation\\MON_Dummy.anim", 1);
    const VAnimationSet* set = mover.GetAnimEntity().GetAnimationSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetAnimName(400), "Attack01");
    // The standard registrations (death standing, first of them with a name
    // in this catalogue) were added over the file's own keys.
    bool standard = false;
    for (int key = 59000; key < 59100; ++key) standard = standard || set->GetAnimName(key) == "B_Death_Stand";
    EXPECT_TRUE(standard);
    EXPECT_STREQ(mover.GetMeshAnimPath(), "Animation\\MON_Dummy.anim");
}

TEST_F(BodyMeshAnimations, AMissingCatalogueLeavesTheAnimationsAsTheyWere) {
    TestMover& mover = *m_pMover;
    const VAnimationSet* before = mover.GetAnimEntity().GetAnimationSet();
    mover.SetMeshData("Monster\\None.model", "Animation\\None.anim", 1);
    EXPECT_EQ(mover.GetAnimEntity().GetAnimationSet(), before);
    mover.SetMeshData("Monster\\None.model", "", 1);
    EXPECT_EQ(mover.GetAnimEntity().GetAnimationSet(), before);
    EXPECT_EQ(mover.GetCurMotion(), CMoverEx::MOTION_STAND);
}

}  // namespace
}  // namespace movertest
