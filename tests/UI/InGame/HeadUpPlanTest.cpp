// The head-up gauge planes beside the name plates: their shader block as the
// gauge moves, their scene object, and the quad mesh the planes of one
// texture file share until the cache is released.
#include <gtest/gtest.h>

#include <limits>

#include "Engine/VisMeshBuffer.h"
#include "Engine/hkvMath.h"
#include "UI/InGame/HeadUpPlan3DObject.h"

namespace head_up_plan_test {

namespace {

// Exercises a gauge plane through its public calls: the float block the shader reads, the scene
// object that Create builds, and the quad mesh looked up by texture file. The block exists from
// construction, while scene object and mesh come with a successful Create. The shader library and
// the mesh cache are static and outlive a test, so both are reset before and after it; otherwise
// cache sizes and the load-failure switch could carry over. MeshOf reaches the mesh through the
// scene object and gives null for a plane that has none.
class GaugePlanes : public ::testing::Test {
protected:
    // The cache is emptied here as well as in TearDown, so the tests can compare its size with
    // plain numbers such as 2 or 1.
    void SetUp() override {
        VisShaders_cl::Reset();
        ReleasePlaneMeshCache();
    }
    void TearDown() override {
        VisShaders_cl::Reset();
        ReleasePlaneMeshCache();
    }
    static VisMeshBuffer_cl* MeshOf(const HeadUpPlan3DObject& plane) {
        return plane.GetSceneObject() ? plane.GetSceneObject()->GetMeshBuffer() : nullptr;
    }
};

TEST_F(GaugePlanes, StartWithTheirBlockAndBaseValuesAndNoSceneObject) {
    HeadUpPlan3DObject plane;
    const float* block = plane.GetBlock();
    // None of these start values comes from the base size 200 x 20 read below; the base size
    // enters the block with SetGauge.
    const float expected[HeadUpPlan3DObject::kBlockSize] = {100.0f, 30.0f, 1000.0f, 5000.0f, 0.0f, 0.0f};
    for (int i = 0; i < HeadUpPlan3DObject::kBlockSize; ++i) EXPECT_FLOAT_EQ(block[i], expected[i]) << i;
    EXPECT_FLOAT_EQ(plane.GetBaseWidth(), 200.0f);
    EXPECT_FLOAT_EQ(plane.GetBaseHeight(), 20.0f);
    EXPECT_FLOAT_EQ(plane.GetOffsetX(), -74.0f);
    EXPECT_FLOAT_EQ(plane.GetOffsetY(), 18.0f);
    EXPECT_EQ(plane.GetSceneObject(), nullptr);
    // Without a scene object the placement calls do nothing.
    plane.SetPosition(hkvVec3(1, 2, 3));
    plane.SetVisible(false);
}

TEST_F(GaugePlanes, CreateBuildsTheQuadAndASceneObjectDrawnAfterTheDisplays) {
    // Switched off first, so that the true read after Create proves that Create turns it on. The
    // switch is static and so shared by the mesh objects.
    VisMeshBufferObject_cl::SetUseSubOrderSorting(false);
    HeadUpPlan3DObject plane;
    ASSERT_TRUE(plane.Create("Textures\\HPGauge.dds"));
    VisMeshBufferObject_cl* object = plane.GetSceneObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetVisibleBitmask(), 0xFFFFFFFFu);
    // A comparison of pointers: the object reads the plane's own array, not a copy, so a later
    // SetGauge needs no second hand-over.
    EXPECT_EQ(object->GetShaderData(), plane.GetBlock());
    EXPECT_EQ(object->GetOrder(), 0x20020u);
    EXPECT_EQ(object->GetSubOrder(), -1) << "before the display quads of sub-order 0";
    EXPECT_EQ(object->GetObjectFlags(), 0x20u);
    EXPECT_TRUE(VisMeshBufferObject_cl::GetUseSubOrderSorting());

    VisMeshBuffer_cl* mesh = MeshOf(plane);
    ASSERT_NE(mesh, nullptr);
    // Masked, so other resource flags may be set beside this bit.
    EXPECT_EQ(mesh->GetResourceFlags() & 0x200u, 0x200u);
    ASSERT_EQ(mesh->GetVertexCount(), 4);
    // Five floats of 4 bytes make the stride of 20; the texture coordinate follows three position
    // floats, 3 * 4 = 12.
    EXPECT_EQ(mesh->GetVertexDescriptor().m_iStride, 20);
    EXPECT_EQ(mesh->GetVertexDescriptor().m_iTexCoordOfs0, 12);
    ASSERT_NE(mesh->GetDefaultTechnique(), nullptr);
    EXPECT_STREQ(mesh->GetDefaultTechnique()->GetName(), "Texture3DEffect");
    // Position (x, y, z) then texture coordinate (u, v), in this order.
    const float vertices[4][5] = {{0, 0, 0, 0, 1}, {1, 0, 0, 1, 1}, {0, 0, 1, 0, 0}, {1, 0, 1, 1, 0}};
    // GetVertexFloat takes a byte offset, hence f * 4: f = 3 reads offset 12, the u value. The
    // quad is a unit square with y at 0, and v runs against z.
    for (int v = 0; v < 4; ++v)
        for (int f = 0; f < 5; ++f) EXPECT_FLOAT_EQ(mesh->GetVertexFloat(v, f * 4), vertices[v][f]) << v << "," << f;

    plane.SetPosition(hkvVec3(10.0f, 20.0f, 180.0f));
    EXPECT_EQ(object->GetPosition(), hkvVec3(10.0f, 20.0f, 180.0f));
    plane.SetVisible(false);
    EXPECT_EQ(object->GetVisibleBitmask(), 0u);
    plane.SetVisible(true);
    // Showing again sets the mask to 1; it does not bring back the 0xFFFFFFFF the object had after
    // Create.
    EXPECT_EQ(object->GetVisibleBitmask(), 1u);
}

// The centre has to move with the width, as centre = offset + width / 2. Full: -77 + 75 = -2.
// Half: the width is 75, so -77 + 37.5 = -39.5.
TEST_F(GaugePlanes, GaugeRatiosKeepTheLeftEdge) {
    struct Case {
        const char* what;
        float ratio;
        float width;
        float centreX;
    };
    // The name plate's HP gauge: base 150 x 9 at offset (-77, 41).
    const Case cases[] = {
        {"full", 1.0f, 150.0f, -2.0f},
        {"above 1 gives the base width", 1.5f, 150.0f, -2.0f},
        {"half", 0.5f, 75.0f, -39.5f},
        {"below 0 gives width 0 at the left edge", -0.2f, 0.0f, -77.0f},
        {"empty", 0.0f, 0.0f, -77.0f},
    };
    HeadUpPlan3DObject plane;
    plane.SetBaseWidth(150.0f);
    plane.SetBaseHeight(9.0f);
    plane.SetOffsetX(-77.0f);
    plane.SetOffsetY(41.0f);
    // One plane serves all cases, so the half case after 1.5 also shows that the width is worked
    // out from the base, 150 * 0.5 = 75, and not from the last width.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plane.SetGauge(c.ratio);
        const float* block = plane.GetBlock();
        EXPECT_FLOAT_EQ(block[HeadUpPlan3DObject::kWidth], c.width);
        EXPECT_FLOAT_EQ(block[HeadUpPlan3DObject::kHeight], 9.0f);
        EXPECT_FLOAT_EQ(block[HeadUpPlan3DObject::kCentreX], c.centreX);
        EXPECT_FLOAT_EQ(block[HeadUpPlan3DObject::kCentreX] - block[HeadUpPlan3DObject::kWidth] / 2.0f, -77.0f);
        EXPECT_FLOAT_EQ(block[HeadUpPlan3DObject::kOffsetY], 41.0f);
        EXPECT_FLOAT_EQ(block[HeadUpPlan3DObject::kNear], 1000.0f) << "near and far stay";
        EXPECT_FLOAT_EQ(block[HeadUpPlan3DObject::kFar], 5000.0f);
    }
    // Comparisons with NaN are false, so a clamp can let it through; this holds the width to 0.
    plane.SetGauge(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(plane.GetBlock()[HeadUpPlan3DObject::kWidth], 0.0f) << "a NaN ratio draws an empty bar";
}

TEST_F(GaugePlanes, PlanesOfOneTextureShareAMeshUntilTheCacheIsReleased) {
    // The two textures alternate, so the second HP plane must find its mesh by name and not as the
    // last one built.
    HeadUpPlan3DObject hpA, saA, hpB, saB;
    ASSERT_TRUE(hpA.Create("Textures\\HPGauge.dds"));
    ASSERT_TRUE(saA.Create("Textures\\SAGauge.dds"));
    ASSERT_TRUE(hpB.Create("Textures\\HPGauge.dds"));
    ASSERT_TRUE(saB.Create("Textures\\SAGauge.dds"));
    EXPECT_EQ(HeadUpPlan3DObject::GetPlaneMeshCacheSize(), 2);
    EXPECT_EQ(MeshOf(hpA), MeshOf(hpB)) << "two plates, one HP quad";
    EXPECT_EQ(MeshOf(saA), MeshOf(saB));
    EXPECT_NE(MeshOf(hpA), MeshOf(saA));
    EXPECT_NE(hpA.GetSceneObject(), hpB.GetSceneObject()) << "each plane has its own scene object";

    // This reference keeps the old mesh alive, so the mesh built for hpC cannot land on the same
    // address and spoil the comparison of pointers below.
    VSmartPtr<VisMeshBuffer_cl> first = MeshOf(hpA);
    ReleasePlaneMeshCache();
    EXPECT_EQ(HeadUpPlan3DObject::GetPlaneMeshCacheSize(), 0);
    EXPECT_EQ(MeshOf(hpA), first.GetPtr()) << "a living plane keeps its mesh";
    EXPECT_EQ(MeshOf(hpA)->GetVertexCount(), 4);

    HeadUpPlan3DObject hpC;
    ASSERT_TRUE(hpC.Create("Textures\\HPGauge.dds"));
    EXPECT_NE(MeshOf(hpC), first.GetPtr()) << "built again after the release";
    // The SA mesh is still used by two planes but does not return to the cache; the one entry is
    // the new HP mesh.
    EXPECT_EQ(HeadUpPlan3DObject::GetPlaneMeshCacheSize(), 1);
}

TEST_F(GaugePlanes, MissingNameOrShaderLibraryFailsWithoutCachingAHalfBuiltMesh) {
    HeadUpPlan3DObject plane;
    EXPECT_FALSE(plane.Create(nullptr));
    EXPECT_FALSE(plane.Create(""));
    EXPECT_EQ(plane.GetSceneObject(), nullptr);

    VisShaders_cl::SetLoadFailing(true);
    // The name is valid here, so the shader library is the one reason left for the failure.
    EXPECT_FALSE(plane.Create("Textures\\HPGauge.dds"));
    EXPECT_EQ(plane.GetSceneObject(), nullptr);
    EXPECT_EQ(HeadUpPlan3DObject::GetPlaneMeshCacheSize(), 0) << "no empty mesh left for the next plane";

    VisShaders_cl::SetLoadFailing(false);
    // The same plane and name are tried again: a mesh cached by the failed attempt would be found
    // here and show up as missing vertices or a null technique.
    ASSERT_TRUE(plane.Create("Textures\\HPGauge.dds"));
    ASSERT_NE(MeshOf(plane), nullptr);
    EXPECT_EQ(MeshOf(plane)->GetVertexCount(), 4);
    ASSERT_NE(MeshOf(plane)->GetDefaultTechnique(), nullptr);
}

}  // namespace

}  // namespace head_up_plan_test
