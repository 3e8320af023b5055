/*
 * Loads one animation catalogue for the whole test run and steps a mover through it on a
 * hand-driven clock. The global timer and ground height are set before the mover is built, and
 * given back after it is destroyed. Each frame moves the clock before the mover reads it.
 */
#include <gtest/gtest.h>

#include "GameObject/MoverTestSupport.h"
#include "Scene/GameWorldManager.h"
#include "Support/TestPaths.h"

namespace movertest {

std::shared_ptr<const VAnimationSet> SentinelSet() {
    static std::shared_ptr<const VAnimationSet> set = [] {
        auto loaded = std::make_shared<VAnimationSet>();
        int skipped = -1;
        const bool ok = loaded->Load(::qmtest::InSourceDir("/sample/root/Animation/Sentinel.anim"), &skipped);
        EXPECT_TRUE(ok);
        EXPECT_EQ(skipped, 0);
        return loaded;
    }();
    return set;
}

void MoverTest::SetUp() {
    m_pClock = new ManualClock();
    Vision::SetTimer(m_pClock);
    GameWorldManager::GetInstance().SetGroundHeight(0.0f);
    m_pMover = std::make_unique<TestMover>();
    m_pMover->GetAnimEntity().SetAnimationSet(SentinelSet());
    m_pMover->SetMotion(CMoverEx::MOTION_STAND, false);
}

void MoverTest::TearDown() {
    m_pMover.reset();
    GameWorldManager::GetInstance().SetGroundHeight(std::nullopt);
    Vision::SetTimer(nullptr);
}

void MoverTest::Frame(float dt) {
    m_pClock->SetTime(m_pClock->GetTime() + dt);
    m_pClock->SetTimeDifference(dt);
    m_pMover->UpdateMotionState();
    m_pMover->MoveTick();
    m_pMover->SetPosition(m_pMover->GetPosition() + m_pMover->GetMotionDeltaWorldSpace());
    // The delta is already in the position; if it stayed, the next frame could add it a second
    // time.
    m_pMover->ResetMotionDelta();
}

}  // namespace movertest
