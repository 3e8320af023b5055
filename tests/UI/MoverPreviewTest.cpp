// The 3-D preview: its targets and context, the camera rules of each fit
// mode and the render loop that draws nothing while the UI holds the loops.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>

#include "Engine/VisBaseEntity.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisSurfaceEffects.h"
#include "Engine/VisTextureManager.h"
#include "GameObject/Objects/CBatchObject.h"
#include "UI/MoverPreviewComponent.h"
#include "UI/UIManager.h"
#include "UI/VUIFakeHDR.h"
#include "Engine/Vision.h"

namespace {

// Drives the preview component and the glow pass through their public calls and reads back
// targets, contexts, camera values and the draw log. The fixture holds one preview that has no
// targets until a test calls InitPreview, and a camera test then goes through FitCamera, an
// optional MoveCamera and Update. The draw log, the renderable-texture state and the render loop
// lock outlive a single test, so the fixture resets them around each one. The glow tests stand
// apart from the fixture: they build their own manager on the stack and look at the post-process
// it creates in Begin and releases in End.
constexpr float kFovY = 60.0f;
constexpr float kHeight = 180.0f;

float TanHalfFov() { return std::tan(kFovY * 0.5f * 3.14159265358979f / 180.0f); }

struct PreviewFixture : ::testing::Test {
    // The log and the texture manager's state are static, so whatever an earlier test left there
    // would otherwise count in this one.
    void SetUp() override {
        MoverPreviewComponent::ClearDrawLog();
        VisTextureManager_cl::ResetRenderableTextures();
    }
    // The lock sits in the UIManager singleton, and one left set would keep the frames of later
    // tests empty. GoogleTest destroys the fixture after TearDown, so the preview is still alive
    // while the textures are reset.
    void TearDown() override {
        UIManager::GetInstance().SetRenderLoopLock(false);
        VisTextureManager_cl::ResetRenderableTextures();
    }
    MoverPreviewComponent preview{nullptr, 0};
    // Passes the same kFovY that TanHalfFov uses, so the wanted camera distances belong to this
    // preview. It hands back Init's answer, because one test expects a failure here.
    bool InitPreview() { return preview.Init(nullptr, "equip_preview", 438, 424, 90.0f, kFovY, true); }
};

TEST_F(PreviewFixture, InitMakesBothTargetsAndRegistersItsContext) {
    // The creation counter is compared as a difference, so its starting value does not matter. The
    // two new textures are the colour and the depth target.
    const int before = VisTextureManager_cl::GetRenderableCreateCount();
    ASSERT_TRUE(InitPreview());
    EXPECT_TRUE(preview.IsReady());
    EXPECT_TRUE(preview.HasGlow());
    EXPECT_EQ(VisTextureManager_cl::GetRenderableCreateCount(), before + 2);
    ASSERT_NE(preview.GetColorTarget(), nullptr);
    ASSERT_NE(preview.GetDepthTarget(), nullptr);
    EXPECT_EQ(preview.GetColorTarget()->GetTextureWidth(), 438);
    EXPECT_EQ(preview.GetColorTarget()->GetFormat(), 2);
    EXPECT_EQ(preview.GetDepthTarget()->GetFormat(), 68);
    // Masking with 0x200 tests this one bit and leaves the other resource flags open.
    EXPECT_EQ(preview.GetColorTarget()->GetResourceFlags() & 0x200u, 0x200u);
    EXPECT_EQ(preview.GetDepthTarget()->GetResourceFlags() & 0x200u, 0x200u);
    ASSERT_NE(preview.GetContext(), nullptr);
    EXPECT_STREQ(preview.GetContext()->GetName(), "equip_preview");
    EXPECT_EQ(preview.GetContext()->GetRenderTarget(0), preview.GetColorTarget());
    EXPECT_TRUE(VisRenderContextList_cl::Contains(preview.GetContext()));
}

TEST_F(PreviewFixture, ATargetThatCannotBeMadeLeavesThePreviewNotReadyAndInert) {
    // Has to be set before Init, as that is where the targets are created.
    VisTextureManager_cl::SetRenderableCreateFailing(true);
    EXPECT_FALSE(InitPreview());
    EXPECT_FALSE(preview.IsReady());
    // With targets, these same arguments would show an effect: the camera table has 1000 units of
    // height raising the factor to 0.8. Here the factor stays 0.5 and the zoom 1.75.
    preview.FitCamera(kHeight, 0, nullptr, -1.0f);
    preview.MoveCamera(1000.0f, 1.0f);
    EXPECT_FLOAT_EQ(preview.GetHeightFactor(), 0.5f) << "nothing moves before the targets exist";
    EXPECT_FLOAT_EQ(preview.GetZoom(), 1.75f);
}

TEST_F(PreviewFixture, TheContextIsRemovedWithTheComponent) {
    VisRenderContext_cl* context = nullptr;
    {
        // The inner block ends the component's life before the last check. The saved pointer is
        // only looked up in the list afterwards and not dereferenced by the test.
        MoverPreviewComponent other(nullptr, 0);
        ASSERT_TRUE(other.Init(nullptr, "dye_preview", 340, 532, 90.0f, kFovY, true));
        context = other.GetContext();
        ASSERT_TRUE(VisRenderContextList_cl::Contains(context));
    }
    EXPECT_FALSE(VisRenderContextList_cl::Contains(context));
}

// One table of the camera rules; every row starts from a fresh fit in its
// mode and then applies its steps.
TEST_F(PreviewFixture, TheCameraFollowsTheRuleOfItsFitMode) {
    ASSERT_TRUE(InitPreview());
    const float t = TanHalfFov();
    struct Case {
        const char* name;
        int mode;
        float zoom;
        float heightUnits;  // MoveCamera before Update (0: none)
        bool update;
        float wantZoom, wantHeightFactor;
        hkvVec3 wantCamera;
    };
    // With the tangent at about 0.577, the default zoom of 1.75 puts the camera at y = -0.6875 *
    // 180 / 0.577, about -214.3, and zoom 1 at about -155.9. The height factor times 180 gives z:
    // 0.5 is 90, 0.8 is 144 and 0.11 is 19.8. The two rows without Update expect the camera in
    // place already after MoveCamera or FitCamera.
    const Case cases[] = {
        {"mode 0 default zoom", 0, -1.0f, 0.0f, true, 1.75f, 0.5f,
         hkvVec3(0.0f, -0.6875f * kHeight / t, kHeight * 0.5f)},
        {"mode 0 own zoom", 0, 1.0f, 0.0f, true, 1.0f, 0.5f, hkvVec3(0.0f, -0.5f * kHeight / t, kHeight * 0.5f)},
        {"raised to the top", 0, -1.0f, 1000.0f, false, 1.75f, 0.8f,
         hkvVec3(0.0f, -0.6875f * kHeight / t, kHeight * 0.8f)},
        {"lowered to 0.1, Update raises to 0.11", 0, -1.0f, -1000.0f, true, 1.75f, 0.11f,
         hkvVec3(0.0f, -0.6875f * kHeight / t, kHeight * 0.11f)},
        {"mode 1 overview placed at once", 1, -1.0f, 0.0f, false, 1.3f, 0.5f, hkvVec3(0.0f, -70.0f, 70.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One preview serves all the rows, so a mode 0 fit with an Update comes first. Without it
        // the 0.8 of the raised row could reach the row after it.
        preview.FitCamera(kHeight, 0, nullptr, -1.0f);
        preview.Update(0.0f);
        preview.FitCamera(kHeight, c.mode, nullptr, c.zoom);
        if (c.heightUnits != 0.0f) preview.MoveCamera(c.heightUnits, 0.0f);
        if (c.update) preview.Update(0.0f);
        EXPECT_EQ(preview.GetFitMode(), c.mode);
        EXPECT_FLOAT_EQ(preview.GetZoom(), c.wantZoom);
        EXPECT_FLOAT_EQ(preview.GetHeightFactor(), c.wantHeightFactor);
        const hkvVec3 at = preview.GetCameraPosition();
        // The y value carries the division by the tangent and runs to about 214, so it gets ten
        // times the tolerance of x and z.
        EXPECT_NEAR(at.x, c.wantCamera.x, 1e-3f);
        EXPECT_NEAR(at.y, c.wantCamera.y, 1e-2f);
        EXPECT_NEAR(at.z, c.wantCamera.z, 1e-3f);
        if (c.mode == 0) {
            EXPECT_FLOAT_EQ(preview.GetCameraDirection().y, 1.0f) << "looking along +Y";
            EXPECT_FLOAT_EQ(preview.GetCameraDirection().z, 0.0f);
        }
    }
}

TEST_F(PreviewFixture, AModeAboveThreeIsStoredAndUpdateLeavesTheCamera) {
    ASSERT_TRUE(InitPreview());
    preview.FitCamera(kHeight, 0, nullptr, -1.0f);
    preview.Update(0.0f);
    // Taken after an Update, so the camera already stands where mode 0 puts it and a later change
    // would come from mode 5.
    const hkvVec3 before = preview.GetCameraPosition();
    // The zoom of 2 passed here must not arrive: the preview keeps the 1.75 of the fit before.
    preview.FitCamera(kHeight, 5, nullptr, 2.0f);
    EXPECT_EQ(preview.GetFitMode(), 5);
    EXPECT_FLOAT_EQ(preview.GetZoom(), 1.75f) << "mode 5 changes nothing but the mode";
    preview.Update(0.0f);
    EXPECT_FLOAT_EQ(preview.GetCameraPosition().y, before.y);
    EXPECT_FLOAT_EQ(preview.GetCameraPosition().z, before.z);
}

TEST_F(PreviewFixture, RotateTurnsTheObjectInTheTurnableModesOnly) {
    ASSERT_TRUE(InitPreview());
    CBatchObject object;
    struct Case {
        int mode;
        float wantYaw;
    };
    // Mode 1 comes first, while the yaw is still 0, and must leave it there. The later modes each
    // expect 15 and not 15, 30 and 45, so setting the object has to start the yaw again from 0.
    for (const Case c : {Case{1, 0.0f}, Case{0, 15.0f}, Case{2, 15.0f}, Case{3, 15.0f}}) {
        SCOPED_TRACE(c.mode);
        preview.SetPreviewObject(&object, c.mode);
        preview.Rotate(15.0f);
        EXPECT_FLOAT_EQ(preview.GetYaw(), c.wantYaw);
    }
}

TEST_F(PreviewFixture, SelectEntryOutOfRangeSelectsTheFirstAndNoEntryIsNull) {
    EXPECT_EQ(preview.GetCurrentEntry(), nullptr);
    preview.SpawnPrefab("stage.vprefab", hkvVec3(-10000.0f, -10000.0f, -10000.0f));
    preview.SpawnPrefab("backdrop.vprefab", hkvVec3(-10000.0f, -10000.0f, -10000.0f));
    // With two entries the valid indices are 0 and 1, so -1 and 2 lie just outside on either side.
    // Entry 1 is selected before each try, which makes the fall back to 0 a visible change.
    for (const int index : {-1, 2}) {
        preview.SelectEntry(1);
        preview.SelectEntry(index);
        EXPECT_EQ(preview.GetCurrentPrefabIndex(), 0) << index;
    }
    preview.SelectEntry(1);
    ASSERT_NE(preview.GetCurrentEntry(), nullptr);
    EXPECT_FLOAT_EQ(preview.GetCurrentEntry()->position.x, -10000.0f);
}

TEST_F(PreviewFixture, TheRenderLoopDrawsEachPassAndNothingUnderTheLock) {
    ASSERT_TRUE(InitPreview());
    CBatchObject object;
    preview.SpawnPrefab("stage.vprefab", hkvVec3());
    preview.SelectEntry(0);
    preview.SetPreviewObject(&object, 2);
    // The locked frame comes first and leaves the log empty. The frame after the release must then
    // give exactly five entries, with the entry ahead of the object in both passes.
    UIManager::GetInstance().SetRenderLoopLock(true);
    VisRenderContextList_cl::RenderFrame();
    EXPECT_TRUE(MoverPreviewComponent::DrawLog().empty()) << "nothing drawn while the loops are held";
    UIManager::GetInstance().SetRenderLoopLock(false);
    VisRenderContextList_cl::RenderFrame();
    const std::deque<std::string> want = {"clear", "pre entry 0", "pre object", "post entry 0", "post object"};
    EXPECT_EQ(MoverPreviewComponent::DrawLog(), want);
}

// ---- Glow pass

TEST(UIGlowPass, TheBlurTargetsAreReducedByTheDownsampleRule) {
    struct Case {
        int width, height, mode, wantWidth, wantHeight;
    };
    // Mode 1 takes a quarter and mode 2 a half, and the wanted sizes are multiples of 4. 1080 / 4
    // is 270 and becomes 268, 438 / 4 is 109.5 and becomes 108, 424 / 4 is 106 and becomes 104.
    // 1200 / 4 = 300 and 1080 / 2 = 540 need no rounding.
    const Case cases[] = {{1200, 1080, 1, 300, 268}, {1200, 1080, 2, 600, 540}, {438, 424, 1, 108, 104}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " mode " + std::to_string(c.mode));
        EXPECT_EQ(VUIFakeHDRPostProcess::ReducedSize(c.width, c.mode), c.wantWidth);
        EXPECT_EQ(VUIFakeHDRPostProcess::ReducedSize(c.height, c.mode), c.wantHeight);
    }
}

TEST(UIGlowPass, BeginBuildsTheTargetsOfThePreviewsSizeAndARebuildFollowsAVariable) {
    VSmartPtr<VisRenderContext_cl> source(new VisRenderContext_cl(nullptr, 90.0f, 60.0f, 1200, 1080, 5.0f, 30000.0f));
    VSmartPtr<VTextureObject> color(VisTextureManager_cl::CreateRenderableTexture("<color>", 1200, 1080, 2));
    VUIFakeHDRManager manager;
    // The sources are set before Begin, which sizes the scratch targets from them: 1200 x 1080 in
    // mode 1 gives 300 x 268.
    manager.SetSources(source.GetPtr(), nullptr, color.GetPtr(), nullptr);
    manager.Begin();
    VUIFakeHDRPostProcess* post = manager.GetPostProcess();
    ASSERT_NE(post, nullptr);
    ASSERT_TRUE(post->IsInitialised());
    EXPECT_TRUE(post->IsActive());
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(post->GetScratchTarget(i), nullptr);
        EXPECT_EQ(post->GetScratchTarget(i)->GetTextureWidth(), 300);
        EXPECT_EQ(post->GetScratchTarget(i)->GetTextureHeight(), 268);
    }
    ASSERT_NE(post->GetGlowContext(), nullptr);
    EXPECT_STREQ(post->GetGlowContext()->GetName(), "UIFakeHDRRenderContext");
    ASSERT_NE(post->GetCompositeContext(), nullptr);
    EXPECT_EQ(post->GetCompositeContext()->GetRenderTarget(0), color.GetPtr()) << "added onto the preview's colour";
    // The value is passed as text, and the rebuild happens inside this call without another Begin.
    // Mode 2 halves the source, so the scratch targets become 600 x 540.
    post->SetVariable("m_iDownsampleMode", "2");
    ASSERT_TRUE(post->IsInitialised());
    EXPECT_EQ(post->GetScratchTarget(0)->GetTextureWidth(), 600);
    EXPECT_EQ(post->GetScratchTarget(0)->GetTextureHeight(), 540);
    // End releases the targets but leaves the post-process object with the manager, which is why
    // the same pointer is still read below.
    manager.End();
    EXPECT_FALSE(post->IsActive());
    EXPECT_FALSE(post->IsInitialised());
    EXPECT_EQ(post->GetScratchTarget(0), nullptr);
    post->SetVariable("m_iDownsampleMode", "1");
    EXPECT_FALSE(post->IsInitialised()) << "a variable on a released post-process builds nothing";
}

TEST(UIGlowPass, AnEntityIsListedOnceAndOnlyWithAGlowSurface) {
    VSmartPtr<VDynamicMesh> glowing(new VDynamicMesh(2));
    VSmartPtr<VDynamicMesh> plain(new VDynamicMesh(1));
    VisSurfaceEffects::Add(glowing.GetPtr(), "shaders\\QMCellShading.ShaderLib", "Toon", "")->technique =
        new VCompiledTechnique("Toon");
    VisSurfaceEffects::Add(glowing.GetPtr(), "shaders\\QMCellShading.ShaderLib", "GlowToonEffect", "")->technique =
        new VCompiledTechnique("GlowToonEffect");
    VisSurfaceEffects::Add(plain.GetPtr(), "shaders\\QMCellShading.ShaderLib", "GlowToonEffect", "");  // no technique
    VisBaseEntity_cl a, b;
    a.SetMesh(glowing.GetPtr());
    b.SetMesh(plain.GetPtr());
    VUIFakeHDRManager manager;
    // The answer is false only for an entity already listed. The entity whose glow effect has no
    // technique also gets true, so the caller cannot tell from the answer whether it was listed;
    // the list itself has to be read.
    EXPECT_TRUE(manager.AddGlowEntity(&a));
    EXPECT_FALSE(manager.AddGlowEntity(&a)) << "listed already";
    EXPECT_TRUE(manager.AddGlowEntity(&b)) << "answered, not listed";
    ASSERT_EQ(manager.GetGlowEntities().size(), 1u);
    EXPECT_EQ(manager.GetGlowEntities()[0], &a);
    manager.End();
    EXPECT_TRUE(manager.GetGlowEntities().empty());
    EXPECT_EQ(manager.GetPostProcess(), nullptr) << "End without Begin only empties the lists";
    // The effects were registered by mesh pointer through static calls, so they are taken out
    // again while the smart pointers still hold the meshes.
    VisSurfaceEffects::Forget(glowing.GetPtr());
    VisSurfaceEffects::Forget(plain.GetPtr());
}

TEST(UIGlowPass, TheWorldsEndEndsTheGlow) {
    VUIFakeHDRManager manager;
    manager.Begin();
    ASSERT_NE(manager.GetPostProcess(), nullptr);
    IVisCallbackDataObject_cl data(&Vision::Callbacks().OnWorldDeInit);
    // The handler is called directly with the world's de-init event as sender, so no other
    // listener of that event runs. The post-process object outlives the event and is only switched
    // off and released.
    manager.OnHandleCallback(&data);
    EXPECT_FALSE(manager.GetPostProcess()->IsActive());
    EXPECT_FALSE(manager.GetPostProcess()->IsInitialised());
}

}  // namespace
