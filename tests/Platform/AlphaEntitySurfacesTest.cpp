// Saved surface settings: an alpha static entity keeps its surfaces' own
// settings while it is drawn with its alpha and gives them back when it
// stops; a surface that goes takes its saved settings with it.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/VKeepSurfaces.h"
#include "Engine/VisStaticMeshInstance.h"
#include "GamePlugin/VGateEntity.h"

namespace {

class KeptSurfaces : public ::testing::Test {
protected:
    void SetUp() override { VKeepSurfaces::GetInstance().Cleanup(); }
    void TearDown() override { VKeepSurfaces::GetInstance().Cleanup(); }
};

TEST_F(KeptSurfaces, AnActiveAlphaEntityKeepsItsSurfacesSettingsAndGivesThemBack) {
    VSmartPtr<VAlphaStaticEntity_cl> entity = new VAlphaStaticEntity_cl();
    ASSERT_TRUE(entity->AddSurface("Wall_0"));
    ASSERT_TRUE(entity->AddSurface("Wall_1"));
    VisSurface_cl* surface = entity->GetSurface(1);
    surface->m_iTransparency = 0;
    surface->m_blend[1] = 7;

    entity->SetActive(true);
    EXPECT_EQ(VKeepSurfaces::GetInstance().GetCount(), 2);
    surface->m_iTransparency = 2;  // drawn see-through meanwhile
    surface->m_blend[1] = 2;
    entity->SetActive(true);       // no second save over the first
    entity->SetActive(false);
    EXPECT_EQ(VKeepSurfaces::GetInstance().GetCount(), 0);
    EXPECT_EQ(surface->m_iTransparency, 0);
    EXPECT_EQ(surface->m_blend[1], 7);

    entity->SetActive(true);
    ASSERT_TRUE(entity->AddSurface("Wall_2"));
    EXPECT_EQ(VKeepSurfaces::GetInstance().GetCount(), 3) << "a surface added while active is kept too";
    entity = nullptr;  // freed while active: nothing saved is left behind
    EXPECT_EQ(VKeepSurfaces::GetInstance().GetCount(), 0);
}

TEST_F(KeptSurfaces, SurfaceIndexesOutsideTheListAndTheBoundAreRefused) {
    VSmartPtr<VAlphaStaticEntity_cl> entity = new VAlphaStaticEntity_cl();
    EXPECT_EQ(entity->GetSurface(0), nullptr);
    for (int i = 0; i < VAlphaStaticEntity_cl::kMaxSurfaces; ++i) ASSERT_TRUE(entity->AddSurface(nullptr));
    EXPECT_FALSE(entity->AddSurface("one too many"));
    EXPECT_EQ(entity->GetSurfaceCount(), VAlphaStaticEntity_cl::kMaxSurfaces);
    EXPECT_EQ(entity->GetSurface(-1), nullptr);
    EXPECT_EQ(entity->GetSurface(VAlphaStaticEntity_cl::kMaxSurfaces), nullptr);
    EXPECT_NE(entity->GetSurface(VAlphaStaticEntity_cl::kMaxSurfaces - 1), nullptr);
}

TEST_F(KeptSurfaces, AFreedSurfaceTakesItsSavedSettingsAlong) {
    auto mesh = std::make_unique<VisStaticMeshInstance_cl>(1u, 2u, hkvAlignedBBox(), "Tree", 3);
    for (int i = 0; i < 3; ++i) VKeepSurfaces::GetInstance().Set(mesh->GetSurface(i));
    EXPECT_EQ(VKeepSurfaces::GetInstance().GetCount(), 3);
    mesh.reset();
    EXPECT_EQ(VKeepSurfaces::GetInstance().GetCount(), 0)
        << "a later surface at the same address must not find an old state";
}

}  // namespace
