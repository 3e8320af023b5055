// The engine frame's physics step: the application's physics module fills the
// casts queued before it; without that module they stay queued.
#include <gtest/gtest.h>

#include "Engine/VisionApp.h"
#include "Physics/VisPhysicsRaycast.h"

namespace {

class PhysicsStep : public ::testing::Test {
protected:
    void SetUp() override {
        VisPhysicsRaycastWorld::Global().Clear();
        ASSERT_TRUE(m_app.InitEngine(nullptr));
        // A wall across the x axis at x in [10, 11].
        ASSERT_TRUE(VisPhysicsRaycastWorld::Global().Add(
            {{{10.0f, -5.0f, -5.0f}, {11.0f, 5.0f, 5.0f}}, VisPhysicsHit_t::VIS_PHYSICSHIT_STATICGEOMETRY, nullptr,
             0x01u}));
        m_cast.Reset();
        m_cast.vRayEnd = {100.0f, 0.0f, 0.0f};
        VisPhysicsRaycastWorld::Global().EnqueueRaycast(&m_cast);
    }
    void TearDown() override {
        VisPhysicsRaycastWorld::Global().CancelRaycast(&m_cast);
        m_app.SetPhysicsModule(nullptr);
        m_app.DeInitEngine();
        VisPhysicsRaycastWorld::Global().Clear();
    }
    VisionApp_cl m_app{"test"};
    VisPhysicsRaycastAllResults_cl m_cast;
};

TEST_F(PhysicsStep, TheWorldsModuleFinishesTheQueuedCastsInTheFrame) {
    VisPhysicsModule_cl physics;
    m_app.SetPhysicsModule(&physics);
    ASSERT_TRUE(m_app.Run(false));
    EXPECT_TRUE(m_cast.bFinished);
    EXPECT_EQ(m_cast.iNumHits, 1);
}

TEST_F(PhysicsStep, APausedModuleStillFinishesThem) {
    // The login screens pause the module; the casts have no motion to hold.
    VisPhysicsModule_cl physics;
    physics.SetPaused(true);
    m_app.SetPhysicsModule(&physics);
    ASSERT_TRUE(m_app.Run(false));
    EXPECT_TRUE(m_cast.bFinished);
}

TEST_F(PhysicsStep, WithoutTheWorldsModuleTheyStayQueued) {
    ASSERT_TRUE(m_app.Run(false));
    EXPECT_FALSE(m_cast.bFinished) << "no module";
    IVisPhysicsModule_cl plain;
    m_app.SetPhysicsModule(&plain);
    ASSERT_TRUE(m_app.Run(false));
    EXPECT_FALSE(m_cast.bFinished) << "a module with nothing to step";
}

}  // namespace
