// Trap scopes: while the developer scope visualizer is on, every placed trap
// leaves its scope with the caster's trigger detector (place, yaw, judgment,
// place in the series); while it is off, nothing is recorded.
#include <cstring>

#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/VScopeVisualizer.h"
#include "JudgmentFixture.h"

namespace judgetest {
namespace {

class TrapScopeTest : public JudgmentTest {
protected:
    void SetUp() override {
        JudgmentTest::SetUp();
        // The switch and its state are static, so they are reset before and after each test; a
        // visualizer left on would make later tests record scopes.
        VScopeVisualizer::Reset();
        trigger.judgmentKind = JUDGE_TRAP;
        trigger.m_wID = 61;
        trigger.radius = 50.0f;
        caster = AddMonster(20, {0, 0, 0});
        // A yaw other than zero, so that a scope which failed to take the caster's orientation
        // would show.
        caster->SetOrientation(30.0f, 0.0f, 0.0f);
        detector = new AnimationTriggerDetectorComponent("Character\\ActionData\\MON_Dummy");
        ASSERT_TRUE(caster->AddComponent(detector));
    }
    void TearDown() override {
        VScopeVisualizer::Reset();
        JudgmentTest::TearDown();
    }
    const std::deque<AnimationTriggerDetectorComponent::ScopeRecord>& Scopes() const {
        return detector->GetScopeRecords();
    }
    CMonster* caster = nullptr;
    AnimationTriggerDetectorComponent* detector = nullptr;
};

TEST_F(TrapScopeTest, NothingIsRecordedWhileTheVisualizerIsOff) {
    EXPECT_EQ(list.ResolveSkillTarget(caster, &trigger, &skill, count), 0);
    // The trap is placed all the same; the visualizer decides only whether its scope is recorded.
    EXPECT_EQ(Entities<FlareHole_cl>("FlareHole_cl").size(), 1u);
    EXPECT_TRUE(Scopes().empty());
}

TEST_F(TrapScopeTest, TheDeveloperToggleTurnsTheRecordsOn) {
    // The switch the developer keys flip is the one the records read.
    VScopeVisualizer::ToggleScopeVisualizer(true);
    EXPECT_TRUE(AnimationTriggerDetectorComponent::IsScopeVisualizerEnabled());
    EXPECT_EQ(list.ResolveSkillTarget(caster, &trigger, &skill, count), 0);
    ASSERT_EQ(Scopes().size(), 1u);
    const auto& scope = Scopes()[0];
    EXPECT_EQ(scope.kind, AnimationTriggerDetectorComponent::SCOPE_TRAP);
    EXPECT_EQ(scope.origin, Entities<FlareHole_cl>("FlareHole_cl")[0]->GetPosition());
    EXPECT_FLOAT_EQ(scope.yaw, 30.0f) << "the caster's orientation yaw";
    // The scope carries the trigger's m_wID and the caster's id, which ties a record to the
    // judgment and the mover that made it.
    EXPECT_EQ(scope.triggerId, 61);
    EXPECT_EQ(scope.moverId, 20u);
    EXPECT_EQ(scope.index, 0);
    // Turned on through the visualizer and off through the detector: both sides work on one flag,
    // so a change made by either is seen by the other.
    AnimationTriggerDetectorComponent::SetScopeVisualizerEnabled(false);
    EXPECT_FALSE(VScopeVisualizer::IsEnabled());
}

TEST_F(TrapScopeTest, EachTrapOfALineAndOfARandomSeriesHasItsScope) {
    VScopeVisualizer::ToggleScopeVisualizer(true);
    trigger.trapPattern = 2;
    trigger.shotCount = 3;
    // Each trap of the line lies a further 100 along negative y, so the three origins differ and a
    // scope paired with the wrong trap would fail.
    trigger.offsetY = -100.0f;
    EXPECT_EQ(list.ResolveSkillTarget(caster, &trigger, &skill, count), 0);
    const auto traps = Entities<FlareHole_cl>("FlareHole_cl");
    ASSERT_EQ(traps.size(), 3u);
    ASSERT_EQ(Scopes().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Scopes()[i].origin, traps[i]->GetPosition()) << i;
        EXPECT_EQ(Scopes()[i].index, 0) << "a line's scopes carry no series index";
    }
    for (FlareHole_cl* t : traps) t->End();

    trigger.trapPattern = 1;
    trigger.randomTrapMinDistance = 100.0f;
    trigger.randomTrapMaxDistance = 300.0f;
    trigger.randomTrapMaxAngle = 30.0f;
    EXPECT_EQ(list.ResolveSkillTarget(caster, &trigger, &skill, count), 0);
    // Ending the traps does not remove their scopes: the three of the line remain, and the three
    // random ones follow at positions 3 to 5.
    ASSERT_EQ(Scopes().size(), 6u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Scopes()[3 + i].index, i) << "random traps carry their index";
}

}  // namespace
}  // namespace judgetest
