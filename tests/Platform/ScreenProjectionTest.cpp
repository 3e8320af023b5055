// Screen points and world points agree: a point on the ray through a screen
// point projects back onto that point, whatever the camera's placement, the
// video size and the field of view; the camera starts with the main render
// context's axes; the main render context covers the video area.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Engine/VisCamera.h"
#include "Engine/VisGame.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/Vision.h"
#include "Engine/hkvMat3.h"

namespace {

// A camera rotation from its look direction with +z up (columns: look,
// left, up).
hkvMat3 Looking(hkvVec3 look) {
    // Callers may pass a direction of any length except zero, such as (1, 0.2, -0.8); the columns
    // of a rotation must be unit vectors.
    look.normalize();
    // The order of the factors gives left and not right: for a look of (0, -1, 0) the product is
    // (1, 0, 0). A look straight up or down gives a zero vector that cannot be normalised, so such
    // directions must not be passed.
    hkvVec3 left = hkvVec3(0.0f, 0.0f, 1.0f).cross(look);
    // The product is shorter than 1 as soon as the look is tilted, since its length is the sine of
    // the angle between the look and +z.
    left.normalize();
    // Needs no normalising: look and left are unit vectors at right angles. For the look (0, -1,
    // 0) and left (1, 0, 0) this gives (0, 0, 1).
    const hkvVec3 up = look.cross(left);
    hkvMat3 rotation;
    rotation.setColumn(0, look);
    rotation.setColumn(1, left);
    rotation.setColumn(2, up);
    return rotation;
}

// Works whether or not the engine is already running, and hands back the video size and field of
// view it found, so the tests may change the camera, the video mode and the angles freely.
class ScreenProjection : public ::testing::Test {
protected:
    void SetUp() override {
        // True when this fixture has to start the engine itself; TearDown ends the engine only in
        // that case and leaves one started elsewhere running.
        started = !Vision::Video::IsInitialized();
        if (started) Vision::NoteEngineStarted("test");
        width = Vision::Video::GetXRes();
        height = Vision::Video::GetYRes();
        VisRenderContext_cl::GetMainRenderContext()->GetFOV(fovX, fovY);
    }
    void TearDown() override {
        // Camera, angles and video mode are put back while the engine is still up; ending it comes
        // last.
        Vision::Camera().Reset();
        VisRenderContext_cl::GetMainRenderContext()->SetFOV(fovX, fovY);
        Vision::Video::SetVideoMode(width, height);
        if (started) Vision::NoteEngineEnded();
    }
    bool started = false;
    int width = 0, height = 0;
    float fovX = 0.0f, fovY = 0.0f;
};

// Four videos, four placements, six points and two ray lengths make 192 round trips from screen to
// world and back.
TEST_F(ScreenProjection, APointOnTheRayThroughAScreenPointProjectsBackOntoIt) {
    // The first three entries give one angle and pass 0 for the other, once for each axis; the
    // last one gives both.
    struct Video {
        int width, height;
        float fovX, fovY;
    };
    struct Placement {
        const char* what;
        hkvVec3 position;
        hkvMat3 rotation;
    };
    const Video videos[] = {{1024, 768, 90.0f, 0.0f}, {1920, 1080, 60.0f, 0.0f}, {800, 600, 0.0f, 50.0f},
                            {1280, 720, 75.0f, 40.0f}};
    const Placement placements[] = {
        {"the start axes", hkvVec3(0.0f, -1000.0f, 0.0f), VisCamera_cl::StartRotation()},
        {"down the room", hkvVec3(-50.0f, 330.0f, 253.0f), Looking(hkvVec3(0.0f, -0.94f, -0.33f))},
        {"along +x from high up", hkvVec3(500.0f, -200.0f, 900.0f), Looking(hkvVec3(1.0f, 0.2f, -0.8f))},
        {"along -y, level", hkvVec3(10.0f, 20.0f, 30.0f), Looking(hkvVec3(0.0f, -1.0f, 0.0f))},
    };
    for (const Video& video : videos) {
        Vision::Video::SetVideoMode(video.width, video.height);
        VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
        context->SetFOV(video.fovX, video.fovY);
        const float w = static_cast<float>(video.width), h = static_cast<float>(video.height);
        // Holds the centre, the first and last pixel, and points off the centre. The fixed point
        // (465, 627) lies below the 800 x 600 video, so there the round trip must also hold
        // outside the picture.
        const std::vector<std::pair<float, float>> points = {
            {w * 0.5f, h * 0.5f}, {0.0f, 0.0f}, {w - 1.0f, h - 1.0f}, {w * 0.25f, h * 0.8f}, {465.0f, 627.0f},
            {w * 0.9f, 10.0f}};
        for (const Placement& placement : placements) {
            Vision::Camera().Set(placement.rotation, placement.position);
            for (const auto& [x, y] : points) {
                SCOPED_TRACE(::testing::Message() << video.width << "x" << video.height << " fov " << video.fovX
                                                  << "/" << video.fovY << ", " << placement.what << ", (" << x
                                                  << ", " << y << ")");
                // Both lengths follow the same direction, and perspective depends on direction
                // alone, so a near and a far point must land on the same pixel.
                for (float length : {50.0f, 2500.0f}) {
                    const hkvVec3 ray = VisGame_cl::GetTraceDirFromScreenPos(x, y, length);
                    // The tolerance grows with the length: 0.005 for 50 and 0.25 for 2500, in step
                    // with float precision.
                    EXPECT_NEAR(ray.getLength(), length, length * 1e-4f);
                    // Starts at -1, more than the half-pixel tolerance away from every tested
                    // point, so outputs left unwritten would fail even for (0, 0).
                    float sx = -1.0f, sy = -1.0f, depth = 0.0f;
                    // The ray is an offset from the camera, not a world point, so the position is
                    // added before projecting.
                    ASSERT_TRUE(context->Project2D(placement.position + ray, sx, sy, depth));
                    EXPECT_NEAR(sx, x, 0.5f);
                    EXPECT_NEAR(sy, y, 0.5f);
                }
            }
        }
    }
}

TEST_F(ScreenProjection, TheCameraStartsWithTheContextsAxesAndTheContextCoversTheVideo) {
    Vision::Camera().Reset();
    const VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    const hkvMat3& start = Vision::Camera().GetRotation();
    // The columns are look, left and up, the same layout that Looking builds.
    EXPECT_EQ(start.getColumn(0), context->GetCameraLook());
    EXPECT_EQ(start.getColumn(1), context->GetCameraLeft());
    EXPECT_EQ(start.getColumn(2), context->GetCameraUp());
    // Placing the camera at its own start rotation leaves the axes as they are.
    Vision::Camera().Set(Vision::Camera().GetRotation(), hkvVec3(0.0f, -1000.0f, 0.0f));
    // Here the axes are checked against fixed values, not only against each other: look along +y,
    // left along -x, up along +z, which agrees with look x left = up.
    EXPECT_EQ(context->GetCameraLook(), hkvVec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(context->GetCameraLeft(), hkvVec3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(context->GetCameraUp(), hkvVec3(0.0f, 0.0f, 1.0f));

    struct Mode {
        int width, height;
        int contextWidth, contextHeight;
    };
    // A video of 0 x 0 must give the context its start size. That row comes after 640 x 480, so it
    // also checks that the size goes back to the start values.
    const Mode modes[] = {{1024, 768, 1024, 768},
                          {640, 480, 640, 480},
                          {0, 0, VisRenderContext_cl::kStartWidth, VisRenderContext_cl::kStartHeight}};
    for (const Mode& m : modes) {
        Vision::Video::SetVideoMode(m.width, m.height);
        int w = 0, h = 0;
        context->GetSize(w, h);
        EXPECT_EQ(w, m.contextWidth) << m.width;
        EXPECT_EQ(h, m.contextHeight) << m.height;
    }
}

// The room's camera over a 1024 x 768 video: a floor point under the mouse
// (the ray's meeting with the floor) projects back inside the video, where
// the arrange menu is put.
TEST_F(ScreenProjection, AFloorPointUnderTheMouseProjectsInsideTheVideo) {
    Vision::Video::SetVideoMode(1024, 768);
    VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
    context->SetFOV(90.0f, 0.0f);
    const hkvVec3 camera(-50.0f, 330.0f, 253.0f);
    Vision::Camera().Set(Looking(hkvVec3(0.0f, -0.94f, -0.33f)), camera);
    // All four points lie below the middle row, 384, and the camera already looks downwards, so
    // their rays go down to the floor.
    for (const auto& [x, y] : std::vector<std::pair<float, float>>{{465, 627}, {479, 499}, {512, 700}, {100, 760}}) {
        SCOPED_TRACE(::testing::Message() << "(" << x << ", " << y << ")");
        const hkvVec3 ray = VisGame_cl::GetTraceDirFromScreenPos(x, y, 2500.0f);
        // A level or rising ray does not meet the floor in front of the camera, and a z of 0 would
        // make the division below meaningless.
        ASSERT_LT(ray.z, 0.0f);
        // Scales the ray so that its fall equals the camera's height: with a ray z of -1265 the
        // factor is 253 / 1265 = 0.2, and the point lands at z = 253 - 253 = 0.
        const hkvVec3 floor = camera + ray * (-camera.z / ray.z);
        float sx = -1.0f, sy = -1.0f, depth = 0.0f;
        ASSERT_TRUE(context->Project2D(floor, sx, sy, depth));
        EXPECT_NEAR(sx, x, 0.5f);
        EXPECT_NEAR(sy, y, 0.5f);
        EXPECT_GE(sx, 0.0f);
        EXPECT_LT(sx, 1024.0f);
        EXPECT_GE(sy, 0.0f);
        EXPECT_LT(sy, 768.0f);
    }
}

}  // namespace
