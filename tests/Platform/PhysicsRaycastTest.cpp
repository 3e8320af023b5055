// The physics module's all-hits ray casts and the line helper.
#include <gtest/gtest.h>

#include "Engine/VLine.h"
#include "Physics/VisPhysicsRaycast.h"

namespace {

class PhysicsRaycast : public ::testing::Test {
protected:
    void SetUp() override { VisPhysicsRaycastWorld::Global().Clear(); }
    void TearDown() override { VisPhysicsRaycastWorld::Global().Clear(); }
    // A thin box across the x axis at x in [at, at + 1], tagged by its index.
    void Place(int tag, float at, unsigned layer = 0x01u) {
        VisPhysicsRaycastWorld::Global().Add(
            {{{at, -5.0f, -5.0f}, {at + 1.0f, 5.0f, 5.0f}}, VisPhysicsHit_t::VIS_PHYSICSHIT_ENTITY,
             reinterpret_cast<void*>(static_cast<std::uintptr_t>(tag)), layer});
    }
    static int Tag(const VisPhysicsHit_t& hit) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(hit.pHitObject)); }
    VisPhysicsRaycastAllResults_cl Cast(float to, unsigned filter = 0xFFFFFFFFu) {
        VisPhysicsRaycastAllResults_cl r;
        r.Reset();
        r.vRayStart = {0.0f, 0.0f, 0.0f};
        r.vRayEnd = {to, 0.0f, 0.0f};
        r.iCollisionBitmask = filter;
        VisPhysicsRaycastWorld::Global().PerformRaycast(&r);
        return r;
    }
    VisPhysicsRaycastWorld& m_physics = VisPhysicsRaycastWorld::Global();
};

TEST_F(PhysicsRaycast, HitsComeNearestFirstWithFractionAndImpact) {
    Place(1, 60.0f);
    Place(2, 20.0f);
    Place(3, 150.0f);  // beyond the end
    const VisPhysicsRaycastAllResults_cl r = Cast(100.0f);
    EXPECT_TRUE(r.bFinished);
    ASSERT_EQ(r.iNumHits, 2);
    EXPECT_EQ(Tag(r.hits[0]), 2);
    EXPECT_FLOAT_EQ(r.hits[0].fHitFraction, 0.2f);
    EXPECT_FLOAT_EQ(r.hits[0].vImpactPoint.x, 20.0f);
    EXPECT_EQ(Tag(r.hits[1]), 1);
    EXPECT_EQ(r.hits[1].eHitType, VisPhysicsHit_t::VIS_PHYSICSHIT_ENTITY);
}

TEST_F(PhysicsRaycast, MoreThanTenHitsKeepTheTenNearest) {
    // Placed farthest first, so every new hit lands in front.
    for (int i = 14; i >= 1; --i) Place(i, 5.0f * float(i));
    const VisPhysicsRaycastAllResults_cl r = Cast(100.0f);
    ASSERT_EQ(r.iNumHits, VisPhysicsRaycastAllResults_cl::kMaxHits);
    for (int i = 0; i < r.iNumHits; ++i) EXPECT_EQ(Tag(r.hits[i]), i + 1) << i;
}

TEST_F(PhysicsRaycast, TheFilterSkipsLayersOutsideIt) {
    Place(1, 10.0f, 0x02u);
    Place(2, 20.0f, 0x01u);
    const VisPhysicsRaycastAllResults_cl r = Cast(100.0f, 0xFFFFFF61u);
    ASSERT_EQ(r.iNumHits, 1);
    EXPECT_EQ(Tag(r.hits[0]), 2);
}

TEST_F(PhysicsRaycast, QueuedCastsFinishInThePhysicsStepAndCancelledOnesNever) {
    Place(1, 10.0f);
    VisPhysicsRaycastAllResults_cl kept, cancelled;
    for (auto* r : {&kept, &cancelled}) {
        r->Reset();
        r->vRayEnd = {100.0f, 0.0f, 0.0f};
        m_physics.EnqueueRaycast(r);
    }
    EXPECT_FALSE(kept.bFinished);
    m_physics.CancelRaycast(&cancelled);
    m_physics.FinishQueuedRaycasts();
    EXPECT_TRUE(kept.bFinished);
    EXPECT_EQ(kept.iNumHits, 1);
    EXPECT_FALSE(cancelled.bFinished);
    EXPECT_EQ(cancelled.iNumHits, 0);
}

TEST_F(PhysicsRaycast, InvalidBoxesAreRefused) {
    EXPECT_FALSE(VisPhysicsRaycastWorld::Global().Add({}));
    EXPECT_EQ(VisPhysicsRaycastWorld::Global().GetCount(), 0u);
}

TEST(VLineTest, ClosestPoints) {
    hkvVec3 a, b;
    // Skew lines: x axis and a line along y raised by 5 at x = 3.
    ASSERT_TRUE(VLine({0, 0, 0}, {1, 0, 0}).GetClosestPoints(VLine({3, -4, 5}, {0, 2, 0}), a, b));
    EXPECT_FLOAT_EQ(a.x, 3.0f);
    EXPECT_FLOAT_EQ(a.z, 0.0f);
    EXPECT_FLOAT_EQ(b.y, 0.0f);
    EXPECT_FLOAT_EQ(b.z, 5.0f);
    // Parallel lines have no single pair.
    EXPECT_FALSE(VLine({0, 0, 0}, {1, 0, 0}).GetClosestPoints(VLine({0, 1, 0}, {-2, 0, 0}), a, b));
    // A zero direction is a point: the other line's point nearest it.
    ASSERT_TRUE(VLine({0, 0, 0}, {1, 0, 0}).GetClosestPoints(VLine({4, 2, 0}, {0, 0, 0}), a, b));
    EXPECT_FLOAT_EQ(a.x, 4.0f);
    EXPECT_FLOAT_EQ(b.y, 2.0f);
}

}  // namespace
