// The local player's skill action times: the length of the action a skill
// starts with, from the player's action file (upper-body actions) and its
// animation catalogue, as the chain navigation reads them.
#include "Combat/QuickSlotFixture.h"
#include "Engine/VAnimationEntity.h"
#include "Engine/VisFile.h"
#include "GamePlugin/ActionFileWriter.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Support/TestSupport.h"
#include "System/ResourceManagers.h"

namespace {

using qmtest::SkillRow;

// Checks which source GetSkillActionTime takes a skill's length from. SetUp gives the player two
// sources that share action names: an action file read through a trigger detector component, and
// an animation set with its own lengths. The tests then load skill rows that name those actions
// and compare the seconds returned. The second test takes the sources away one after the other.
class SkillActionTime : public qmtest::QuickSlotTest {
protected:
    void SetUp() override {
        QuickSlotTest::SetUp();
        // The action file: "Cast_Upper" is an upper-body action of 0.8 s,
        // "Slash" a whole-body action (its length is the animation's).
        VAnimationInfo actions[2];
        actions[0].name = "Cast_Upper";
        actions[0].actionType = 1;
        actions[0].upperBodyLength = 0.8f;
        actions[1].name = "Slash";
        qmtest::WriteFile(m_data / "Character/ActionData/Timed.adf", WriteActionFile(257, {}, actions));
        // The file is written and its directory added before the component that names it is
        // created.
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_data.path().c_str()));
        RegisterGameResourceManagers();
        // The player's own detector goes first, so that a lookup by this class finds the one with
        // the test's action file.
        if (auto* own = player().GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)))
            player().RemoveComponent(own);
        player().AddComponent(new AnimationTriggerDetectorComponent("Character\\ActionData\\Timed"));

        auto anims = std::make_shared<VAnimationSet>();
        anims->RegisterAnimInfo(200, 70, 0, "Slash", 1, 1.25f);
        // Longer on purpose than the 0.8 s in the action file: the result tells which source was
        // read.
        anims->RegisterAnimInfo(201, 71, 0, "Cast_Upper", 1, 3.0f);
        anims->RegisterAnimInfo(202, 72, 0, "Finish", 1, 0.75f);
        anims->RegisterAnimInfo(203, 73, 0, "Start", 1, 0.4f);
        player().GetAnimEntity().SetAnimationSet(anims);
    }
    void TearDown() override {
        UnregisterGameResourceManagers();
        VisFile_cl::RemoveDataDirectory(m_data.path().c_str());
        QuickSlotTest::TearDown();
    }
    // Lives as long as the fixture, so the directory still exists when TearDown unregisters it.
    qmtest::TempDir m_data;
};

TEST_F(SkillActionTime, TheActionTheSkillStartsWith) {
    struct Case {
        const char* what;
        qmtest::SkillFields row;
        float seconds;
    };
    // A second action of "0" counts as none, so id 3 gets Finish (0.75 s) and not Start (0.4 s).
    // In id 4 "Loop" is in neither source, yet the result is still Start's 0.4 s.
    const Case cases[] = {
        {"a whole-body action: the animation's length", {.id = 1, .startAnim = L"Slash"}, 1.25f},
        {"an upper-body action: the action file's length", {.id = 2, .startAnim = L"Cast_Upper"}, 0.8f},
        {"no second phase action: the skill starts in its last phase",
         {.id = 3, .startAnim = L"Start", .secondAction = L"0", .lastAnim = L"Finish"}, 0.75f},
        {"a second phase action: the first phase", {.id = 4, .startAnim = L"Start", .secondAction = L"Loop",
                                                    .lastAnim = L"Finish"}, 0.4f},
        {"an animation neither file knows", {.id = 5, .startAnim = L"Missing"}, 0.0f},
        {"no animation named", {.id = 6}, 0.0f},
    };
    // Every case has its own id, so all rows can be loaded together and looked up one by one.
    std::vector<TB_SKILL> rows;
    for (const Case& c : cases) rows.push_back(SkillRow(c.row));
    qmtest::LoadTableRows<TB_SKILL>(rows);
    for (const Case& c : cases) EXPECT_FLOAT_EQ(player().GetSkillActionTime(c.row.id), c.seconds) << c.what;

    EXPECT_EQ(player().GetSkillActionTime(99), 0.0f) << "a skill without a row";
    EXPECT_EQ(player().GetSkillActionTime(0xFFFFFFFFu), 0.0f);
    // Comes after the loop, which needs skill 1 to still give the 1.25 s of its animation.
    player().SetSkillActionTime(1, 2.5f);
    EXPECT_FLOAT_EQ(player().GetSkillActionTime(1), 2.5f) << "a time set by hand wins over the data";
}

TEST_F(SkillActionTime, WithoutActionDataTheCatalogueAlone) {
    // With the detector gone, the same skill that gave 0.8 s above gives the catalogue's 3.0 s.
    if (auto* own = player().GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)))
        player().RemoveComponent(own);
    qmtest::LoadTableRows<TB_SKILL>({SkillRow({.id = 2, .startAnim = L"Cast_Upper"})});
    EXPECT_FLOAT_EQ(player().GetSkillActionTime(2), 3.0f);
    // Asking again for the same skill also shows that the 3.0 s just returned is not kept once the
    // set is gone.
    player().GetAnimEntity().SetAnimationSet(nullptr);
    EXPECT_EQ(player().GetSkillActionTime(2), 0.0f) << "no catalogue either";
}

}  // namespace
