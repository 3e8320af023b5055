// The mover's per-frame update: the order of the pre-think and think steps,
// the fall check and the stealth timer.
#include <gtest/gtest.h>

#include "GameObject/MoverTestSupport.h"
#include "GamePlugin/CDebugLog.h"

namespace movertest {
namespace {

class RecordingFrameMover : public TestMover {
public:
    void OnFrameStep(const char* step) override { steps.push_back(step); }
    void LeaveStealth() override { journal.push_back("leave stealth"); }
    int GetHp() const override { return hp; }
    int GetMaxHp() const override { return maxHp; }
    std::vector<std::string> steps;
    int hp = 0;
    int maxHp = 0;
};

class MoverFrame : public MoverTest {
protected:
    void SetUp() override {
        MoverTest::SetUp();
        m_pMover = std::make_unique<RecordingFrameMover>();
        m_pMover->GetAnimEntity().SetAnimationSet(SentinelSet());
        m_pMover->SetMotion(CMoverEx::MOTION_STAND, false);
        Mover().steps.clear();
    }
    RecordingFrameMover& Mover() { return static_cast<RecordingFrameMover&>(*m_pMover); }
    void Tick(float dt) {
        m_pClock->SetTime(m_pClock->GetTime() + dt);
        m_pClock->SetTimeDifference(dt);
        m_pMover->PreThinkFunction();
        m_pMover->ThinkFunction();
    }
};

TEST_F(MoverFrame, PreThinkThenThinkRunTheirStepsInOrder) {
    Tick(0.1f);
    const std::vector<std::string> expected = {
        "base", "location snapshot", "spawn invincibility", "linked mover", "push state", "upper body", "movement",
        "motion state", "skill charge", "hit shake", "screen markers", "following summons", "fall check",
        "base", "idle", "action queue", "timers", "dying", "stealth", "effects", "buffs", "turn", "event objects",
        "shadow"};
    EXPECT_EQ(Mover().steps, expected);

    // The performance lock skips the idle check.
    Mover().steps.clear();
    m_pMover->SetPerformanceLock(true);
    Tick(0.1f);
    EXPECT_EQ(std::count(Mover().steps.begin(), Mover().steps.end(), std::string("idle")), 0);
    EXPECT_FALSE(m_pMover->IsCanMove());
}

TEST_F(MoverFrame, AFrameWalksRunsQueuedActionsAndTurns) {
    tagACTION_BUFFER action;
    action.Reset();
    action.byKind = CMoverEx::ACT_HIT_SOUND;
    action.fDelay = 0.05f;
    m_pMover->AddActionBuffer(action);
    m_pMover->SetMovePosition(0.0f, -100.0f);
    m_pMover->SetMoving(true);
    Tick(0.1f);
    EXPECT_EQ(m_pMover->GetCurMotion(), CMoverEx::MOTION_WALK);
    EXPECT_EQ(m_pMover->GetActionBuffer().GetCount(), 0);
    EXPECT_NEAR(m_pMover->GetMotionDeltaWorldSpace().y, -10.0f, 1e-4f);
}

TEST_F(MoverFrame, AFallBelowZeroIsReportedOnceAfterTwentyLongDrops) {
    CDebugLog::ClearAll();
    EXPECT_EQ(m_pMover->GetFallCount(), 0);
    EXPECT_FALSE(m_pMover->IsFallReported());
    float z = 1500.0f;
    m_pMover->SetPosition(0.0f, 0.0f, z);
    for (int i = 0; i < 60 && !m_pMover->IsFallReported(); ++i) {
        m_pMover->UpdateFallCheck(0.55f);
        z -= 60.0f;  // 109 per test of 1.1 s
        m_pMover->SetPosition(0.0f, 0.0f, z);
    }
    ASSERT_TRUE(m_pMover->IsFallReported());
    EXPECT_LT(m_pMover->GetPosition().z + 60.0f, 0.0f);
    int lines = 0;
    for (const std::string& line : CDebugLog::GetHistory())
        if (line.find("CheckLandZPos Name:") != std::string::npos && line.find("Droping Occur Z:") != std::string::npos)
            ++lines;
    EXPECT_EQ(lines, 1);
    for (int i = 0; i < 60; ++i) m_pMover->UpdateFallCheck(0.55f);
    lines = 0;
    for (const std::string& line : CDebugLog::GetHistory())
        if (line.find("CheckLandZPos Name:") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

struct StealthCase {
    const char* name;
    int hp;
    int maxHp;
    bool leaves;
};

class StealthByHp : public MoverFrame, public ::testing::WithParamInterface<StealthCase> {};

TEST_P(StealthByHp, LeavesAtOrBelowTheThreshold) {
    Mover().hp = GetParam().hp;
    Mover().maxHp = GetParam().maxHp;
    m_pMover->SetStealth(0.0f, 1, 300);
    m_pMover->UpdateStealth(0.1f);
    EXPECT_EQ(m_pMover->IsStatus(CMoverEx::ST_STEALTH) == 0, GetParam().leaves) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, StealthByHp,
                         ::testing::Values(StealthCase{"above", 31, 100, false}, StealthCase{"at", 30, 100, true},
                                           StealthCase{"below", 1, 100, true},
                                           StealthCase{"no_maximum", 0, 0, false},
                                           StealthCase{"negative_maximum", 5, -10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverFrame, TimedStealthEndsWithItsTime) {
    m_pMover->SetStealth(0.3f, 0, 0);
    m_pMover->UpdateStealth(0.2f);
    EXPECT_NE(m_pMover->IsStatus(CMoverEx::ST_STEALTH), 0u);
    m_pMover->UpdateStealth(0.2f);
    EXPECT_EQ(m_pMover->IsStatus(CMoverEx::ST_STEALTH), 0u);
    EXPECT_EQ(Mover().journal, std::vector<std::string>{"leave stealth"});
}

}  // namespace
}  // namespace movertest
