// A ray entering an axis-aligned box, and surface effects made from a shader
// library's effect name.
#include <gtest/gtest.h>

#include "Engine/VisMeshBuffer.h"
#include "Engine/hkvAlignedBBox.h"

namespace {

TEST(BoxRay, EntryFractionPointAndFace) {
    const hkvAlignedBBox box(hkvVec3(0, 0, 0), hkvVec3(10, 10, 10));
    struct Case {
        const char* what;
        hkvVec3 start, dir;
        bool hit;
        float fraction;
        hkvVec3 normal;
    };
    const Case cases[] = {
        {"along x into the low face", {-10, 5, 5}, {20, 0, 0}, true, 0.5f, {-1, 0, 0}},
        {"down into the top face", {5, 5, 30}, {0, 0, -40}, true, 0.5f, {0, 0, 1}},
        {"starting inside", {5, 5, 5}, {1, 0, 0}, true, 0.0f, {0, 0, 0}},
        {"beside the box", {-10, 20, 5}, {20, 0, 0}, false, 0.0f, {}},
        {"pointing away", {-10, 5, 5}, {-20, 0, 0}, false, 0.0f, {}},
        {"parallel outside a slab", {-10, 5, 11}, {20, 0, 0}, false, 0.0f, {}},
        {"past the end of the segment still enters", {-30, 5, 5}, {20, 0, 0}, true, 1.5f, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float t = -1.0f;
        hkvVec3 point, normal;
        ASSERT_EQ(box.getRayIntersection(c.start, c.dir, &t, &point, &normal), c.hit);
        if (!c.hit) continue;
        EXPECT_FLOAT_EQ(t, c.fraction);
        EXPECT_EQ(point, c.start + c.dir * c.fraction);
        EXPECT_EQ(normal, c.normal);
    }
    EXPECT_TRUE(box.getRayIntersection(hkvVec3(-1, 5, 5), hkvVec3(2, 0, 0))) << "the outputs are optional";
    EXPECT_FALSE(hkvAlignedBBox().getRayIntersection(hkvVec3(0, 0, 0), hkvVec3(1, 1, 1)))
        << "an invalid box is never met";
}

TEST(SurfaceEffect, MadeFromTheLibraryNameAndParameters) {
    VisShaders_cl::Reset();
    const auto effect = VisShaders_cl::CreateEffect("Shaders\\Lib", "Glow", "Amount=2");
    ASSERT_TRUE(effect.has_value());
    EXPECT_EQ(*effect, (VisSurface_cl::Effect{"Shaders\\Lib", "Glow", "Amount=2"}));
    EXPECT_FALSE(VisShaders_cl::CreateEffect("Shaders\\Lib", "", "").has_value()) << "no effect name";
    VisShaders_cl::SetLoadFailing(true);
    EXPECT_FALSE(VisShaders_cl::CreateEffect("Shaders\\Lib", "Glow", "").has_value());
    VisShaders_cl::Reset();
}

}  // namespace
