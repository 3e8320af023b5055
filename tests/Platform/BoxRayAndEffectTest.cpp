// A ray entering an axis-aligned box, the ray through a screen point, and
// surface effects made from a shader library's effect name.
#include <gtest/gtest.h>

#include "Engine/VisCamera.h"
#include "Engine/VisGame.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/Vision.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/hkvAlignedBBox.h"

namespace {

// Four separate tests share this code, and three of them touch state that outlives a test. The box
// test feeds a table of rays to one call and compares the outputs. The screen test drives the
// static video size and camera, so it has to put both back. The effect test switches a static load
// failure on and has to clear it again. The particle test dirties an instance, drops the last
// reference to it and then checks what the next Make hands out.
TEST(BoxRay, EntryFractionPointAndFace) {
    const hkvAlignedBBox box(hkvVec3(0, 0, 0), hkvVec3(10, 10, 10));
    struct Case {
        const char* what;
        hkvVec3 start, dir;
        bool hit;
        float fraction;
        hkvVec3 normal;
    };
    // The fraction is measured in lengths of dir, not in world units: from x = -10 with a dir of
    // 20 the face at 0 is met after 10 / 20 = 0.5. It is not capped at 1, so from -30 it is 30 /
    // 20 = 1.5. A start inside enters at 0 and crosses no face, hence the zero normal.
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
        // No case expects a negative fraction, so a hit that left t unwritten would fail the
        // comparison.
        float t = -1.0f;
        hkvVec3 point, normal;
        ASSERT_EQ(box.getRayIntersection(c.start, c.dir, &t, &point, &normal), c.hit);
        // After a miss the outputs are not compared; the zeros in those rows are only fillers.
        if (!c.hit) continue;
        EXPECT_FLOAT_EQ(t, c.fraction);
        EXPECT_EQ(point, c.start + c.dir * c.fraction);
        EXPECT_EQ(normal, c.normal);
    }
    EXPECT_TRUE(box.getRayIntersection(hkvVec3(-1, 5, 5), hkvVec3(2, 0, 0))) << "the outputs are optional";
    EXPECT_FALSE(hkvAlignedBBox().getRayIntersection(hkvVec3(0, 0, 0), hkvVec3(1, 1, 1)))
        << "an invalid box is never met";
}

// The ray through a screen point looks through the engine camera: the
// centre along its look axis, a point right of the centre to the camera's
// right (against its left axis), a point above it towards its up axis; a
// 90 degree horizontal view over a 1000 x 600 video area.
TEST(ScreenTrace, FollowsTheCameraLookLeftAndUpAxes) {
    // Only a test that started the engine ends it again, so an engine already running for other
    // tests stays up.
    const bool started = !Vision::Video::IsInitialized();
    if (started) Vision::NoteEngineStarted("test");
    // The size has to be read before SetVideoMode replaces it, as the end of the test restores it.
    const int width = Vision::Video::GetXRes(), height = Vision::Video::GetYRes();
    Vision::Video::SetVideoMode(1000, 600);
    struct Case {
        const char* what;
        float x, y;
        hkvVec3 along;  // the unscaled ray before its length is applied
    };
    // Looking down the room: along -y and down, the camera's left is +x.
    const float c = 0.8f, d = 0.6f;
    hkvMat3 rotation;
    // The columns are look, left and up in that order. Each has length 1, since 0.8 squared plus
    // 0.6 squared is 1.
    rotation.setColumn(0, hkvVec3(0.0f, -c, -d));
    rotation.setColumn(1, hkvVec3(1.0f, 0.0f, 0.0f));
    rotation.setColumn(2, hkvVec3(0.0f, -d, c));
    // At 90 degrees the right edge lies one unit sideways for one unit ahead, so x = 750 gives
    // half a unit against the left axis, -0.5. The top edge lies 300 / 500 = 0.6 units along the
    // up axis (0, -d, c), which gives -c - 0.6d and -d + 0.6c.
    const Case placed[] = {
        {"the centre", 500.0f, 300.0f, {0.0f, -c, -d}},
        {"half way to the right edge", 750.0f, 300.0f, {-0.5f, -c, -d}},
        {"the top edge's middle", 500.0f, 0.0f, {0.0f, -c - 0.6f * d, -d + 0.6f * c}},
    };
    // These rows hold for a camera after Reset: it looks along +y with +x to its right and +z up.
    const Case unplaced[] = {
        {"the centre", 500.0f, 300.0f, {0.0f, 1.0f, 0.0f}},
        {"the right edge", 1000.0f, 300.0f, {1.0f, 1.0f, 0.0f}},
        {"the bottom edge's middle", 500.0f, 600.0f, {0.0f, 1.0f, -0.6f}},
    };
    const auto check = [](const Case& k) {
        SCOPED_TRACE(k.what);
        const hkvVec3 ray = VisGame_cl::GetTraceDirFromScreenPos(k.x, k.y, 100.0f);
        // The requested distance is the length of the whole ray, not its depth along the look
        // axis. At the right edge (1, 1, 0) has length 1.414, so x and y both become about 70.7.
        const hkvVec3 expected = k.along * (100.0f / k.along.getLength());
        EXPECT_NEAR(ray.x, expected.x, 1e-3f);
        EXPECT_NEAR(ray.y, expected.y, 1e-3f);
        EXPECT_NEAR(ray.z, expected.z, 1e-3f);
    };
    Vision::Camera().Reset();
    // The check reads the static camera, so this table must run between Reset and Set.
    for (const Case& k : unplaced) check(k);
    Vision::Camera().Set(rotation, hkvVec3(0.0f, 300.0f, 250.0f));
    for (const Case& k : placed) check(k);
    Vision::Camera().Reset();
    Vision::Video::SetVideoMode(width, height);
    if (started) Vision::NoteEngineEnded();
}

TEST(SurfaceEffect, MadeFromTheLibraryNameAndParameters) {
    VisShaders_cl::Reset();
    const auto effect = VisShaders_cl::CreateEffect("Shaders\\Lib", "Glow", "Amount=2");
    ASSERT_TRUE(effect.has_value());
    EXPECT_EQ(*effect, (VisSurface_cl::Effect{"Shaders\\Lib", "Glow", "Amount=2"}));
    EXPECT_FALSE(VisShaders_cl::CreateEffect("Shaders\\Lib", "", "").has_value()) << "no effect name";
    // The name that just succeeded now yields an empty optional, so a failed load is reported in
    // the same way as a missing name.
    VisShaders_cl::SetLoadFailing(true);
    EXPECT_FALSE(VisShaders_cl::CreateEffect("Shaders\\Lib", "Glow", "").has_value());
    VisShaders_cl::Reset();
}

}  // namespace

// An effect instance released and made again is a fresh instance: the one
// made after it starts with the new file's groups and every state reset.
TEST(ParticleEffectReuse, AReleasedInstanceComesBackAsNew) {
    // Counts are compared with this base, because effects made elsewhere may still be alive.
    const int baseLive = VisParticleEffect_cl::GetLiveCount();
    // The first use has more groups and more particles than the second, so leftovers of either
    // would show.
    const std::vector<VisParticleGroupDesc> twoGroups{{4, 10.0f, VColorRef(1, 2, 3, 4)}, {2, 5.0f, VColorRef()}};
    int parent = 0;
    const VisParticleEffect_cl* first = nullptr;
    {
        VSmartPtr<VisParticleEffect_cl> effect = VisParticleEffect_cl::Make(twoGroups, hkvVec3(1, 2, 3));
        // This pointer serves only to compare addresses after the scope has released the effect;
        // it is not dereferenced.
        first = effect.GetPtr();
        ASSERT_EQ(effect->GetParticleGroupCount(), 2);
        EXPECT_EQ(VisParticleEffect_cl::GetLiveCount(), baseLive + 1);
        // From here on each state is moved away from the value that a new instance is expected to
        // have.
        effect->GetParticleGroup(0)->GetFreeParticle()->valid = true;
        effect->GetParticleGroup(1)->GetUpdateTask()->SetBusy(true);
        effect->SetSource("Effect/first.xml", 7);
        effect->AttachToParent(&parent);
        effect->SetVisible(false);
        effect->SetPause(true);
        effect->SetObjectFlags(5);
        effect->SetRemoveWhenFinished(true);
        effect->SetFinished();
        EXPECT_TRUE(effect->IsDead());
    }
    EXPECT_EQ(VisParticleEffect_cl::GetLiveCount(), baseLive) << "a kept instance is not live";

    const std::vector<VisParticleGroupDesc> oneGroup{{3, 7.0f, VColorRef(9, 9, 9, 9)}};
    VSmartPtr<VisParticleEffect_cl> again = VisParticleEffect_cl::Make(oneGroup, hkvVec3(4, 5, 6));
    EXPECT_EQ(again.GetPtr(), first) << "the released instance is used again";
    EXPECT_EQ(VisParticleEffect_cl::GetLiveCount(), baseLive + 1);
    ASSERT_EQ(again->GetParticleGroupCount(), 1);
    EXPECT_EQ(again->GetParticleGroup(1), nullptr) << "groups kept from the earlier use are not the effect's";
    ParticleGroupBase_cl* group = again->GetParticleGroup(0);
    ASSERT_EQ(group->GetNumOfParticles(), 3);
    // One particle was marked valid in the earlier use, and a flag carried over would make a new
    // particle look taken.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(group->GetParticles()[i].valid);
    EXPECT_EQ(group->GetDescriptor()->GetDesc().size, 7.0f);
    EXPECT_TRUE(group->GetUpdateTask()->IsIdle());
    EXPECT_EQ(again->GetPosition(), hkvVec3(4, 5, 6));
    EXPECT_EQ(again->GetSourceFile(), "");
    EXPECT_EQ(again->GetSeed(), 0u);
    EXPECT_EQ(again->GetParent(), nullptr);
    EXPECT_TRUE(again->IsVisible());
    EXPECT_FALSE(again->IsPaused());
    EXPECT_FALSE(again->IsFinished());
    EXPECT_FALSE(again->GetRemoveWhenFinished());
    EXPECT_FALSE(again->IsDead());
    EXPECT_EQ(again->GetObjectFlags(), 0u);
}
