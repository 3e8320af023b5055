// The mouse aim when a wall stands between the camera and the player: the
// previous aim stays, and on request the cursor is moved to where the
// previous aim target shows on the screen.
#include "Engine/VInputManager.h"
#include "Engine/VisMeshBuffer.h"
#include "JudgmentFixture.h"
#include "Physics/VisPhysicsRaycast.h"

namespace judgetest {
namespace {

class AimCursorTest : public JudgmentTest {
protected:
    void SetUp() override {
        JudgmentTest::SetUp();
        VisPhysicsRaycastWorld::Global().Clear();
        // Without a camera the aim ray runs from the origin along +y; the
        // player stands beyond the wall below the ray.
        me->SetPosition({0, 500, -100});
        m_pTimer->SetTimeDifference(0.1f);
        m_pTimer->SetTime(1.0f);
        hkvVec3 point, target;
        (void)list.GetMouseAimPoint(point, target, false);
        previousPoint = point;
        previousTarget = target;
        VisPhysicsRaycastWorld::Collider wall;
        wall.box = hkvAlignedBBox({-500, 200, -50}, {500, 210, 50});
        wall.hitType = VisPhysicsHit_t::VIS_PHYSICSHIT_STATICGEOMETRY;
        ASSERT_TRUE(VisPhysicsRaycastWorld::Global().Add(wall));
        m_pTimer->SetTime(1.1f);
    }
    void TearDown() override {
        VisPhysicsRaycastWorld::Global().Clear();
        JudgmentTest::TearDown();
    }
    hkvVec3 previousPoint, previousTarget;
};

TEST_F(AimCursorTest, AWallBetweenCameraAndPlayerKeepsThePreviousAimAndMovesTheCursorOnRequest) {
    ASSERT_EQ(previousTarget, hkvVec3(0, 2500, -100)) << "open ground: the ray's end at the player's height";
    VMousePC& mouse = VInputManagerPC::GetMouse();
    const int movesBefore = mouse.GetSetPositionCalls();
    hkvVec3 point, target;
    EXPECT_EQ(list.GetMouseAimPoint(point, target, true), previousPoint);
    EXPECT_EQ(target, previousTarget);
    ASSERT_EQ(mouse.GetSetPositionCalls(), movesBefore + 1);
    float x = 0.0f, y = 0.0f, depth = 0.0f;
    ASSERT_TRUE(VisRenderContext_cl::GetMainRenderContext()->Project2D(previousTarget, x, y, depth));
    EXPECT_FLOAT_EQ(mouse.GetX(), x);
    EXPECT_FLOAT_EQ(mouse.GetY(), y);
}

TEST_F(AimCursorTest, WithoutTheRequestTheCursorStays) {
    VMousePC& mouse = VInputManagerPC::GetMouse();
    const int movesBefore = mouse.GetSetPositionCalls();
    hkvVec3 point, target;
    EXPECT_EQ(list.GetMouseAimPoint(point, target, false), previousPoint);
    EXPECT_EQ(mouse.GetSetPositionCalls(), movesBefore);
}

}  // namespace
}  // namespace judgetest
