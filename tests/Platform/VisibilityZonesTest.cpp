// The scene manager's visibility zones: a placed static mesh is sorted into
// the zones its placed box (or, without one, its position) touches, taken
// out of all on request, and leaves them when it goes; a zone that goes
// lets its meshes go.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/VisSceneManager.h"
#include "Engine/VisStaticMeshInstance.h"

namespace visibility_zones_test {
namespace {

VisStaticMeshTransform At(const hkvVec3& where) {
    VisStaticMeshTransform placed;
    placed.translation = where;
    return placed;
}

class VisibilityZones : public ::testing::Test {
protected:
    void SetUp() override {
        scene.RemoveAllVisibilityZones();
        near = scene.AddVisibilityZone(hkvAlignedBBox(hkvVec3(0.0f, 0.0f, 0.0f), hkvVec3(100.0f, 100.0f, 100.0f)));
        far = scene.AddVisibilityZone(hkvAlignedBBox(hkvVec3(90.0f, 0.0f, 0.0f), hkvVec3(300.0f, 100.0f, 100.0f)));
    }
    void TearDown() override { scene.RemoveAllVisibilityZones(); }
    VisSceneManager_cl& scene = Vision::GetSceneManager();
    VisVisibilityZone_cl* near = nullptr;
    VisVisibilityZone_cl* far = nullptr;
};

TEST_F(VisibilityZones, AMeshIsSortedIntoTheZonesItTouchesAndLeavesThemWhenItGoes) {
    // A point mesh inside the first zone only; a boxed one across both.
    auto point = std::make_unique<VisStaticMeshInstance_cl>("Point", 1);
    point->SetTransform(At({20.0f, 20.0f, 20.0f}));
    auto boxed = std::make_unique<VisStaticMeshInstance_cl>(
        1u, 2u, hkvAlignedBBox(hkvVec3(-10.0f, 0.0f, 0.0f), hkvVec3(10.0f, 10.0f, 10.0f)), "Boxed", 1);
    boxed->SetTransform(At({90.0f, 50.0f, 50.0f}));
    EXPECT_EQ(point->GetVisibilityZoneCount(), 0) << "a new mesh is in no zone";

    point->AssignToVisibilityZones();
    boxed->AssignToVisibilityZones();
    boxed->AssignToVisibilityZones();  // a second assignment adds nothing
    ASSERT_EQ(point->GetVisibilityZoneCount(), 1);
    EXPECT_EQ(point->GetVisibilityZone(0), near);
    EXPECT_EQ(boxed->GetVisibilityZoneCount(), 2);
    EXPECT_EQ(near->GetStaticGeometryInstanceCount(), 2);
    EXPECT_EQ(far->GetStaticGeometryInstanceCount(), 1);

    point->RemoveFromAllVisibilityZones();
    EXPECT_EQ(point->GetVisibilityZoneCount(), 0);
    EXPECT_FALSE(near->HasStaticGeometryInstance(point.get()));
    boxed.reset();
    EXPECT_EQ(near->GetStaticGeometryInstanceCount(), 0);
    EXPECT_EQ(far->GetStaticGeometryInstanceCount(), 0);
}

TEST_F(VisibilityZones, ZonesThatGoLetTheirMeshesGo) {
    VisStaticMeshInstance_cl mesh("Point", 2);
    mesh.SetTransform(At({95.0f, 50.0f, 50.0f}));
    mesh.AssignToVisibilityZones();
    ASSERT_EQ(mesh.GetVisibilityZoneCount(), 2);
    scene.RemoveAllVisibilityZones();
    EXPECT_EQ(mesh.GetVisibilityZoneCount(), 0);
    EXPECT_EQ(mesh.GetVisibilityZone(0), nullptr);
}

TEST(VisibilityObject, TheSceneJudgesFromTheObjectWhileOneIsSet) {
    VisSceneManager_cl& scene = Vision::GetSceneManager();
    EXPECT_EQ(scene.GetVisibilityObject(), nullptr);
    VisVisibilityObject_cl object;
    object.SetPosition({1.0f, 2.0f, 3.0f});
    scene.SetVisibilityObject(&object);
    EXPECT_EQ(scene.GetVisibilityObject(), &object);
    scene.SetVisibilityObject(nullptr);
    EXPECT_EQ(scene.GetVisibilityObject(), nullptr);
}

}  // namespace
}  // namespace visibility_zones_test
