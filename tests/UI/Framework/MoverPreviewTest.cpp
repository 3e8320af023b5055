// The 3-D preview: its targets and context, the camera rules of each fit
// mode, the image it replaces in its movie, its light grid, the render loop
// that draws the mover with its parts, summons and particles (nothing while
// the UI holds the loops), and the glow pass's blur.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "Engine/VisBaseEntity.h"
#include "Engine/VisError.h"
#include "Engine/VisLightGrid.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/VisRendererNode.h"
#include "Engine/VisSurfaceEffects.h"
#include "Engine/VisTextureManager.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Objects/CBatchObject.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Support/ScopedWorld.h"
#include "Support/TableRows.h"
#include "Support/TestSupport.h"
#include "System/LoadTimeObjects.h"
#include "GameObject/Player/PlayerDynamicLoadingSet.h"
#include "Table/Rows/TB_CHARACTER_PARTS.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "UI/UITestSupport.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/VUIFakeHDR.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformTexture.h"
#include "Engine/Vision.h"

namespace {

// Vertical field of view in degrees. InitPreview hands it to Init and TanHalfFov halves it for the
// expected distances, so the camera table holds only while both use this one value.
constexpr float kFovY = 60.0f;
// Height given to FitCamera. The height factor scales it to the camera's Z: a factor of 0.5 puts
// the camera at 90, one of 0.8 at 144.
constexpr float kHeight = 180.0f;

// Half the visible height at distance 1, about 0.577 for 60 degrees. Dividing by it turns a height
// into a camera distance: half of 180 fills half the view from 90 / 0.577, about 156 units away.
float TanHalfFov() { return std::tan(kFovY * 0.5f * 3.14159265358979f / 180.0f); }

// The engine calls of the draw log that start with a word.
std::vector<std::string> DrawCalls(const std::string& word) {
    // Searching backwards from position 0 can match nowhere but at the start, so a word in the
    // middle of a line does not count. It is a plain prefix test: a word ending in a number also
    // takes longer numbers that begin with the same digits.
    std::vector<std::string> lines;
    for (const std::string& line : VisRenderLoopHelper_cl::GetDrawLog())
        if (line.rfind(word, 0) == 0) lines.push_back(line);
    return lines;
}

// A mesh whose one surface uses the glow technique.
VDynamicMesh* GlowingMesh() {
    // Returned as a raw pointer, so the caller has to put it in a smart pointer. The surface
    // effect is recorded under the mesh's address, which is why the fixture calls Forget for it in
    // TearDown.
    auto* mesh = new VDynamicMesh(1);
    // The effect's name alone does not make a surface glow; it needs a compiled technique as well.
    // AnEntityIsListedOnceAndOnlyWithAGlowSurface shows a surface with this same effect and no
    // technique being left off the list.
    VisSurfaceEffects::Add(mesh, "shaders\\QMCellShading.ShaderLib", "GlowToonEffect", "")->technique =
        new VCompiledTechnique("GlowToonEffect");
    return mesh;
}

struct PreviewFixture : uitest::UITest {
    void SetUp() override {
        UITest::SetUp();
        // The draw logs are static and shared by the whole process. Without clearing them, a test
        // comparing a complete log would also read the lines of the tests before it.
        MoverPreviewComponent::ClearDrawLog();
        VisRenderLoopHelper_cl::ClearDrawLog();
        VisTextureManager_cl::ResetRenderableTextures();
        movie = MakeMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
    }
    // Runs even when a failed ASSERT has left the test body early. The process-wide switches a
    // test may have set (the loop lock, failing conversions, the light grid) are therefore put
    // back here and not left to the test's last lines.
    void TearDown() override {
        UIManager::GetInstance().SetRenderLoopLock(false);
        VisTextureManager_cl::ResetRenderableTextures();
        VScaleformImages::SetConvertFailing(false);
        VisRenderLoopHelper_cl::SetLightGrid(nullptr);
        UITest::TearDown();
    }
    // A prefab file of the test's own (an absolute path).
    std::string Prefab(const std::string& name, const std::string& text) {
        qmtest::WriteFile(prefabs / name, text);
        return prefabs / name;
    }
    // Declared before the preview and so destroyed after it: the prefab files are still there for
    // as long as the preview exists.
    qmtest::TempDir prefabs;
    VScaleformMovieInstance* movie = nullptr;
    // Built without targets or context; a test that needs them calls InitPreview first. As a
    // member it is destroyed after TearDown has run, so anything it points to must either live
    // that long or be taken from it earlier.
    MoverPreviewComponent preview{nullptr, 0};
    // The name is both the context's name and the name of the image replaced in the movie, so the
    // movie has to export an image called this. The closing true asks for the glow, without which
    // the tests that read the glow manager would have nothing to look at.
    bool InitPreview() { return preview.Init(movie, "equip_preview", 438, 424, 90.0f, kFovY, true); }
};

TEST_F(PreviewFixture, InitMakesBothTargetsAndRegistersItsContext) {
    // The counter runs on through the process, so the difference is checked and not the total. It
    // grows by two, colour and depth, even with the glow asked for: the blur targets are built
    // later, by the glow manager's Begin.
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
    // Masking checks this one flag and lets the texture carry others beside it.
    EXPECT_EQ(preview.GetColorTarget()->GetResourceFlags() & 0x200u, 0x200u);
    EXPECT_EQ(preview.GetDepthTarget()->GetResourceFlags() & 0x200u, 0x200u);
    ASSERT_NE(preview.GetContext(), nullptr);
    EXPECT_STREQ(preview.GetContext()->GetName(), "equip_preview");
    EXPECT_EQ(preview.GetContext()->GetRenderTarget(0), preview.GetColorTarget());
    EXPECT_TRUE(VisRenderContextList_cl::Contains(preview.GetContext()));
}

TEST_F(PreviewFixture, ATargetThatCannotBeMadeLeavesThePreviewNotReadyAndInert) {
    // Has to come before Init, which is where the targets are made.
    VisTextureManager_cl::SetRenderableCreateFailing(true);
    EXPECT_FALSE(InitPreview());
    EXPECT_FALSE(preview.IsReady());
    preview.FitCamera(kHeight, 0, nullptr, -1.0f);
    // On a ready preview 1000 units raise the height factor to its top of 0.8, as the camera table
    // below shows. Still finding 0.5, and the zoom still at the default 1.75, proves that both
    // parts of the move were ignored.
    preview.MoveCamera(1000.0f, 1.0f);
    EXPECT_FLOAT_EQ(preview.GetHeightFactor(), 0.5f) << "nothing moves before the targets exist";
    EXPECT_FLOAT_EQ(preview.GetZoom(), 1.75f);
}

TEST_F(PreviewFixture, TheContextIsRemovedWithTheComponent) {
    // Kept outside the block so the address can still be looked up once the component is gone. By
    // then the context may be freed, so the pointer must not be followed, just compared with the
    // list.
    VisRenderContext_cl* context = nullptr;
    {
        MoverPreviewComponent other(nullptr, 0);
        ASSERT_TRUE(other.Init(movie, "dye_preview", 340, 532, 90.0f, kFovY, true));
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
    // One row of input steps and the state expected after them. A zoom of -1 asks for the mode's
    // own default, which is 1.75 in mode 0 and 1.3 in mode 1.
    struct Case {
        const char* name;
        int mode;
        float zoom;
        float heightUnits;  // MoveCamera before Update (0: none)
        bool update;
        float wantZoom, wantHeightFactor;
        hkvVec3 wantCamera;
    };
    // With the tangent at 0.577, the default zoom gives a distance of 0.6875 * 180 / 0.577, about
    // 214, and zoom 1 gives about 156. The two clamps differ: MoveCamera stops at 0.1 and 0.8,
    // while Update lifts anything lower to 0.11, so the lowered row ends at Z = 19.8. The rows
    // without Update show that MoveCamera and the fit of mode 1 place the camera themselves.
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
        // The rows share one preview, so each begins with a plain fit and an Update that wipe what
        // the row before left. The last row depends on it: it expects a factor of 0.5 right after
        // a row that ended at 0.11.
        preview.FitCamera(kHeight, 0, nullptr, -1.0f);
        preview.Update(0.0f);
        preview.FitCamera(kHeight, c.mode, nullptr, c.zoom);
        if (c.heightUnits != 0.0f) preview.MoveCamera(c.heightUnits, 0.0f);
        if (c.update) preview.Update(0.0f);
        EXPECT_EQ(preview.GetFitMode(), c.mode);
        EXPECT_FLOAT_EQ(preview.GetZoom(), c.wantZoom);
        EXPECT_FLOAT_EQ(preview.GetHeightFactor(), c.wantHeightFactor);
        const hkvVec3 at = preview.GetCameraPosition();
        EXPECT_NEAR(at.x, c.wantCamera.x, 1e-3f);
        EXPECT_NEAR(at.y, c.wantCamera.y, 1e-2f);
        EXPECT_NEAR(at.z, c.wantCamera.z, 1e-3f);
        // Mode 0 looks level along +Y whatever the camera's height, so Z stays 0 in the raised and
        // lowered rows too. The table gives no direction for mode 1.
        if (c.mode == 0) {
            EXPECT_FLOAT_EQ(preview.GetCameraDirection().y, 1.0f) << "looking along +Y";
            EXPECT_FLOAT_EQ(preview.GetCameraDirection().z, 0.0f);
        }
    }
}

TEST_F(PreviewFixture, AModeAboveThreeIsStoredAndUpdateLeavesTheCamera) {
    ASSERT_TRUE(InitPreview());
    // A known state to compare with: zoom 1.75 and a camera about 214 units back at half the
    // height. The fit in mode 5 brings a zoom of 2, so a value that leaked through would show.
    preview.FitCamera(kHeight, 0, nullptr, -1.0f);
    preview.Update(0.0f);
    const hkvVec3 before = preview.GetCameraPosition();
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
    // Each SetPreviewObject starts the yaw again from 0. If the turn were carried over, the third
    // row would read 30 and the fourth 45 instead of 15. Mode 1 ignores Rotate, so its yaw stays
    // 0.
    for (const Case c : {Case{1, 0.0f}, Case{0, 15.0f}, Case{2, 15.0f}, Case{3, 15.0f}}) {
        SCOPED_TRACE(c.mode);
        preview.SetPreviewObject(&object, c.mode);
        preview.Rotate(15.0f);
        EXPECT_FLOAT_EQ(preview.GetYaw(), c.wantYaw);
    }
}

TEST_F(PreviewFixture, SelectEntryOutOfRangeSelectsTheFirstAndNoEntryIsNull) {
    // No prefab has been spawned yet, so there is no entry to answer with. The test never calls
    // Init: entries can be added and selected without targets.
    EXPECT_EQ(preview.GetCurrentEntry(), nullptr);
    // An empty prefab still makes an entry, which keeps its position although it holds no objects.
    preview.SpawnPrefab(Prefab("stage.vprefab", "<prefab/>").c_str(), hkvVec3(-10000.0f, -10000.0f, -10000.0f));
    preview.SpawnPrefab(Prefab("backdrop.vprefab", "<prefab/>").c_str(), hkvVec3(-10000.0f, -10000.0f, -10000.0f));
    // With two entries the valid indices are 0 and 1, so -1 and 2 lie just outside each end.
    for (const int index : {-1, 2}) {
        // Moves the selection off the first entry, so that finding 0 afterwards is the work of the
        // bad index and not a leftover.
        preview.SelectEntry(1);
        preview.SelectEntry(index);
        EXPECT_EQ(preview.GetCurrentPrefabIndex(), 0) << index;
    }
    preview.SelectEntry(1);
    ASSERT_NE(preview.GetCurrentEntry(), nullptr);
    EXPECT_FLOAT_EQ(preview.GetCurrentEntry()->m_vInstancePos.x, -10000.0f);
}

TEST_F(PreviewFixture, TheRenderLoopDrawsEachPassAndNothingUnderTheLock) {
    ASSERT_TRUE(InitPreview());
    CBatchObject object;
    preview.SpawnPrefab(Prefab("stage.vprefab", "<prefab/>").c_str(), hkvVec3());
    preview.SelectEntry(0);
    preview.SetPreviewObject(&object, 2);
    // The lock stops the loop before its first step: not even the clear is logged, which an
    // unlocked frame writes first. Releasing it is enough to draw again on the next frame; nothing
    // has to be set up anew.
    UIManager::GetInstance().SetRenderLoopLock(true);
    VisRenderContextList_cl::RenderFrame();
    EXPECT_TRUE(MoverPreviewComponent::DrawLog().empty()) << "nothing drawn while the loops are held";
    UIManager::GetInstance().SetRenderLoopLock(false);
    VisRenderContextList_cl::RenderFrame();
    // Two passes over the same things, the entry before the object in each. The entry and the
    // object are logged although neither has anything to show, and no particle line follows
    // because no group was offered.
    const std::deque<std::string> want = {"clear", "pre entry 0", "pre object", "post entry 0", "post object"};
    EXPECT_EQ(MoverPreviewComponent::DrawLog(), want);
}

TEST_F(PreviewFixture, TheMoviesImageOfThePreviewsNameShowsTheColourTarget) {
    // Making the movie in SetUp may have written to the journal already; clearing it leaves the
    // entries of Init alone to be counted.
    UiMovie::ClearJournal();
    ASSERT_TRUE(InitPreview());
    const auto images = UiMovie::Find(UiMovie::EntryKind::Movie, movie, "SetImage");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].text, "SetImage GameContainer equip_preview <MoverPreviewComponent> 1,1");
    EXPECT_EQ(UiMovie::Find(UiMovie::EntryKind::Movie, movie, "Refresh").size(), 1u) << "the movie takes the image";
}

TEST_F(PreviewFixture, WithoutItsImageOrAConvertibleTargetThePreviewIsNotReady) {
    using Kind = Scaleform::GFx::Movie::ExportKind;
    struct Case {
        const char* name;
        bool withMovie;
        Kind exported;
        bool convertFails;
    };
    // Each row breaks one condition and keeps the others good, so a failure points to that
    // condition. The first row shows that a missing movie is enough by itself, even with a proper
    // image exported under the name.
    const Case cases[] = {{"no movie", false, Kind::Image, false},
                          {"no such resource", true, Kind::Missing, false},
                          {"a resource that is not an image", true, Kind::Other, false},
                          {"a target that cannot be converted", true, Kind::Image, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        movie->GetGFxMovieInstance()->SetExport("dye_preview", c.exported);
        // Set on every turn and not just for the last row, so the switch always matches the row
        // being run. TearDown turns it off after the row that leaves it on.
        VScaleformImages::SetConvertFailing(c.convertFails);
        UiMovie::ClearJournal();
        MoverPreviewComponent other(nullptr, 0);
        EXPECT_FALSE(other.Init(c.withMovie ? movie : nullptr, "dye_preview", 340, 532, 90.0f, kFovY, true));
        EXPECT_FALSE(other.IsReady());
        EXPECT_TRUE(UiMovie::Find(UiMovie::EntryKind::Movie, movie, "SetImage").empty());
        // The context is made and registered apart from the image, so a preview that is not ready
        // still has one in the list. It leaves the list when the component is destroyed at the end
        // of this turn.
        EXPECT_TRUE(VisRenderContextList_cl::Contains(other.GetContext())) << "its context stays registered";
    }
    movie->GetGFxMovieInstance()->SetExport("dye_preview", Kind::Image);
}

TEST_F(PreviewFixture, TheTargetsTakeTheFirstForwardRenderersMultisampling) {
    // Sits at a lower node than the working renderer and has mode 4 set. If it were taken, the
    // first row would give 16 samples instead of 0; its being uninitialised is what makes Init
    // pass it over.
    VSmartPtr<VForwardRenderingSystem> idle(new VForwardRenderingSystem());
    idle->SetInitialized(false);
    idle->SetMultisampling(4);
    VSmartPtr<VForwardRenderingSystem> renderer(new VForwardRenderingSystem());
    VisRendererNodes::SetRendererNode(1, idle.GetPtr());
    VisRendererNodes::SetRendererNode(3, renderer.GetPtr());
    struct Case {
        int mode, samples;
    };
    // Modes 1 to 4 give two to the power of the mode, so mode 3 gives 8 samples. Mode 0 and a mode
    // beyond the known ones, here 7, give none.
    for (const Case c : {Case{0, 0}, Case{1, 2}, Case{2, 4}, Case{3, 8}, Case{4, 16}, Case{7, 0}}) {
        SCOPED_TRACE(c.mode);
        renderer->SetMultisampling(c.mode);
        // A new component for each mode, as the sample count is read when Init makes the targets.
        // Colour and depth must agree, since they are used together in one context.
        MoverPreviewComponent other(nullptr, 0);
        ASSERT_TRUE(other.Init(movie, "dye_preview", 340, 532, 90.0f, kFovY, false));
        EXPECT_EQ(other.GetColorTarget()->GetMultiSampling(), c.samples);
        EXPECT_EQ(other.GetDepthTarget()->GetMultiSampling(), c.samples);
    }
    // The nodes belong to the process and not to the test; a renderer left in one would set the
    // sample count of targets made by later tests.
    VisRendererNodes::SetRendererNode(1, nullptr);
    VisRendererNodes::SetRendererNode(3, nullptr);
}

// A character of the registry shown by the preview, with a glowing mesh.
struct PreviewCharacterFixture : PreviewFixture {
    void SetUp() override {
        PreviewFixture::SetUp();
        // Has to run before CreatePlayer, which needs the player classes to be registered.
        RunLoadTimeList();  // the engine knows the player classes
        glowing = GlowingMesh();
        plain = new VDynamicMesh(1);
        model = world.Registry().CreatePlayer(hkvVec3(), "", 1, kModel, 0, 0, 0, false);
        ASSERT_NE(model, nullptr);
        model->SetMesh(glowing.GetPtr());
    }
    void TearDown() override {
        // The world is a member of this fixture and the preview one of its base, so the world and
        // its player are destroyed first. Taking the mover out here keeps the preview from holding
        // a pointer to a player that is gone.
        preview.SetPreviewMover(nullptr, nullptr, 0.0f);
        // Done while the smart pointer still holds the mesh, so the record of its surface does not
        // outlive the address it is kept under.
        VisSurfaceEffects::Forget(glowing.GetPtr());
        PreviewFixture::TearDown();
    }
    // A monster of a table row made for the test.
    CMonster* MakeMonster(std::uint32_t id) {
        // Three rows joined by their keys: the monster row 400 names parts row 7 and script row
        // 70. They must be loaded before CreateMonster, which is given the key 400; the id passed
        // in is the registry's number for the monster and has nothing to do with the table.
        TB_MONSTER_PARTS parts{};
        parts.key = 7;
        parts.modelName = L"MOB_Wolf";
        qmtest::LoadTableRows<TB_MONSTER_PARTS>({parts});
        TB_MONSTER_SCRIPT script{};
        script.key = 70;
        script.text = L"Grey Wolf";
        qmtest::LoadTableRows<TB_MONSTER_SCRIPT>({script});
        TB_MONSTER row{};
        row.key = 400;
        row.resourceName = L"MOB_Wolf";
        row.scriptId = 70;
        row.partsId = 7;
        qmtest::LoadTableRows<TB_MONSTER>({row});
        return world.Registry().CreateMonster(hkvVec3(), id, 400, nullptr, nullptr);
    }
    // The mover's character particle component, added when it has none.
    static VCharacterParticleComponent* Particles(CMoverEx& mover) {
        // Looked up before one is made, so a mover that already has the component keeps it and a
        // second call returns the same one.
        auto* particles = static_cast<VCharacterParticleComponent*>(
            mover.GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)));
        if (!particles) {
            particles = new VCharacterParticleComponent("FXs\\Test.XML");
            mover.AddComponent(particles);
        }
        return particles;
    }
    // The item's entity gets the mesh.
    static CItem* WithEntity(CItem* item, VDynamicMesh* mesh) {
        // The entity has to be attached first; the mesh is set on what GetEntity then returns.
        item->AttachEntity();
        item->GetEntity()->SetMesh(mesh);
        return item;
    }
    // Registry ids. Summons are joined to their owner by these numbers and not by pointer, and the
    // draw log names movers by them, as in "mover 7001".
    static constexpr std::uint32_t kModel = 7001, kSummon = 7002, kMonsterSummon = 7003;
    qmtest::ScopedWorld world{0};
    VSmartPtr<VDynamicMesh> glowing, plain;
    CPlayer* model = nullptr;
};

TEST_F(PreviewCharacterFixture, TheSixLightGridColoursLightEveryDrawAndTheEnginesGridComesBack) {
    // Hides the fixture's member of the same name for the rest of this test; the player was made
    // in that other world during SetUp. It is set before the preview begins, so there is an engine
    // grid to save.
    VSmartPtr<VLightGrid_cl> world(new VLightGrid_cl("world"));
    VisRenderLoopHelper_cl::SetLightGrid(world.GetPtr());
    ASSERT_TRUE(InitPreview());
    ASSERT_NE(preview.GetPreviewLightGrid(), nullptr);
    EXPECT_EQ(preview.GetPreviewLightGrid()->GetName(), "fullbright");
    EXPECT_FLOAT_EQ(preview.GetPreviewLightGrid()->GetBoxMax().z, 1000.0f);
    for (int i = 0; i < 6; ++i) {
        // White ambient everywhere; the white light along +Y adds to the face looking at it.
        const float want = i == 3 ? 2.0f : 1.0f;
        EXPECT_FLOAT_EQ(preview.GetLightGridColors()[i].x, want) << i;
        EXPECT_FLOAT_EQ(preview.GetLightGridColors()[i].z, want) << i;
    }
    preview.SetPreviewMover(model, nullptr, -1.0f);
    preview.BeginLightGrid();
    EXPECT_EQ(preview.GetSavedLightGrid(), world.GetPtr());
    // Cleared after BeginLightGrid, so the log starts with what the frame itself does.
    VisRenderLoopHelper_cl::ClearDrawLog();
    VisRenderContextList_cl::RenderFrame();
    const std::string lit = "TrackLightGridInfo 1,1,1 1,1,1 1,1,1 2,2,2 1,1,1 1,1,1";
    const std::string drawn = "RenderEntity " + std::to_string(model->GetEntityNumber()) + " 1";
    // One frame in order: the preview's grid goes in, the target is cleared, the mover is lit and
    // drawn once per pass, and the engine's grid comes back. The fourth triple, 2,2,2, is index 3
    // of the six colours checked above.
    const std::vector<std::string> want = {"SetLightGrid fullbright", "ClearScreen 7", lit, drawn, lit, drawn,
                                           "SetLightGrid world"};
    const std::vector<std::string> log = VisRenderLoopHelper_cl::GetDrawLog();
    // Stops the test before the iterator below could run past the end of a short log. Only the
    // front part is compared, because the glow contexts draw after the preview and add lines of
    // their own.
    ASSERT_GE(log.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + static_cast<long>(want.size())), want);
    EXPECT_EQ(VisRenderLoopHelper_cl::GetLightGrid(), world.GetPtr()) << "the world is lit by its own grid again";
    preview.EndLightGrid();
    EXPECT_EQ(preview.GetSavedLightGrid(), nullptr);
    EXPECT_EQ(VisRenderLoopHelper_cl::GetLightGrid(), world.GetPtr());

    // An engine without a grid gets none back, not the preview's.
    VisRenderLoopHelper_cl::SetLightGrid(nullptr);
    // Here the saved grid is null because the engine had none, which looks the same as nothing
    // being saved. The frame must still put null back, or the preview's grid would light the
    // world.
    preview.BeginLightGrid();
    VisRenderContextList_cl::RenderFrame();
    EXPECT_EQ(VisRenderLoopHelper_cl::GetLightGrid(), nullptr);
    preview.EndLightGrid();
    EXPECT_EQ(VisRenderLoopHelper_cl::GetLightGrid(), nullptr);
}

TEST_F(PreviewCharacterFixture, TheMoverIsDrawnWithItsSummonsPartsAndParticlesAndEachGlowsOnce) {
    CPlayer* summon = world.Registry().CreatePlayer(hkvVec3(), "", 1, kSummon, 0, 0, 0, false);
    ASSERT_NE(summon, nullptr);
    summon->SetMesh(glowing.GetPtr());
    CMonster* monster = MakeMonster(kMonsterSummon);
    ASSERT_NE(monster, nullptr);
    monster->SetMesh(glowing.GetPtr());
    // The second number is the slot, the same one the item is adopted into; the log shows it after
    // the mover's id, as in "part 7003 2". The raw pointer is kept for the checks below, while the
    // equipment owns the item from the next line on.
    CItem* horn = WithEntity(new CItem(9100, 2), glowing.GetPtr());
    monster->GetEquip()->AdoptEquipItem(2, std::unique_ptr<CItem>(horn));
    model->AddSummon(1, kSummon);
    model->AddSummon(2, kMonsterSummon);
    CEquipItem* equip = model->GetEquip();
    CItem* base = equip->GetBaseEquipItem(1);
    base->SetID(501);
    WithEntity(base, glowing.GetPtr());
    CItem* weapon = WithEntity(new CItem(9001, 0), glowing.GetPtr());
    // The sub item has an entity of its own. It is drawn under the weapon's log line and gets none
    // for itself, but it does appear as a separate entry in the glow list.
    weapon->GeneratePromoSubItem()->GetEntity()->SetMesh(glowing.GetPtr());
    CItem* hidden = WithEntity(new CItem(9002, 3), glowing.GetPtr());
    // Two ways of being left out: this item has a glowing mesh but is hidden, so it is neither
    // drawn nor offered to the glow. The next one has a plain mesh, so it is drawn but does not
    // glow.
    hidden->ShowEntity(false, 0);
    CItem* dull = WithEntity(new CItem(9003, 4), plain.GetPtr());
    equip->AdoptEquipItem(0, std::unique_ptr<CItem>(weapon));
    equip->AdoptEquipItem(3, std::unique_ptr<CItem>(hidden));
    equip->AdoptEquipItem(4, std::unique_ptr<CItem>(dull));
    VSmartPtr<VisParticleEffect_cl> effect(
        new VisParticleEffect_cl({VisParticleGroupDesc{}, VisParticleGroupDesc{}, VisParticleGroupDesc{}}, {}));
    VCharacterParticleComponent* own = Particles(*model);
    VCharacterParticleComponent* monsters = Particles(*monster);
    own->AddPreviewParticleGroup(effect->GetParticleGroup(0));
    own->AddPreviewParticleGroup(effect->GetParticleGroup(1));
    monsters->AddPreviewParticleGroup(effect->GetParticleGroup(2));

    ASSERT_TRUE(InitPreview());
    preview.SetPreviewMover(model, nullptr, -1.0f);
    preview.BeginLightGrid();
    VisRenderLoopHelper_cl::ClearDrawLog();
    VisRenderContextList_cl::RenderFrame();
    // Sixteen lines: the clear, seven lines for each of two passes, and the particles. Summons
    // come before their owner, each followed by its parts, then the mover, its base item and its
    // parts by slot.
    std::deque<std::string> want = {"clear"};
    for (const std::string pass : {"pre", "post"})
        for (const char* line : {" summon 7002", " summon 7003", " part 7003 2", " mover 7001", " base 7001 1",
                                 " part 7001 0", " part 7001 4"})
            want.push_back(pass + line);
    // The groups of the mover and of its summons are gathered into one draw after both passes: two
    // from the player and one from the monster.
    want.push_back("particles 3");
    EXPECT_EQ(MoverPreviewComponent::DrawLog(), want) << "the hidden item is not drawn; a player summon has no parts";

    VUIFakeHDRManager* glow = preview.GetGlowManager();
    // The order is that of the first offer, which follows the drawing. Both passes offer the same
    // seven entities, and the second offer of each is turned away.
    const std::vector<VisBaseEntity_cl*> wantGlow = {summon,           monster,           horn->GetEntity(),
                                                    model,            base->GetEntity(), weapon->GetEntity(),
                                                    weapon->GetPromoSubItem()->GetEntity()};
    EXPECT_EQ(glow->GetGlowEntities(), wantGlow) << "offered in both passes, listed once; the dull item not";
    EXPECT_EQ(glow->GetGlowParticles().GetNumEntries(), 3);
    // The glow context, rendered after the preview, draws exactly those.
    EXPECT_EQ(DrawCalls("RenderEntityByGlow").size(), wantGlow.size());
    EXPECT_EQ(DrawCalls("RenderParticleSystems 3 10000 80000000").size(), 1u);
    // The groups belong to a local effect, while the movers and their components live on until the
    // fixture is destroyed, so they are taken out before the effect goes.
    own->RemovePreviewParticleGroup(effect->GetParticleGroup(0));
    own->RemovePreviewParticleGroup(effect->GetParticleGroup(1));
    monsters->RemovePreviewParticleGroup(effect->GetParticleGroup(2));
    preview.EndLightGrid();
    // Ending the light grid also ends the glow, which empties its list.
    EXPECT_TRUE(glow->GetGlowEntities().empty());
}

TEST_F(PreviewCharacterFixture, APlayerWhoseNewEquipmentStillLoadsIsNotDrawn) {
    TB_CHARACTER_PARTS part{};
    part.key = 1001;  // a parts key: the change loads its parts first
    qmtest::LoadTableRows<TB_CHARACTER_PARTS>({part});
    ASSERT_TRUE(InitPreview());
    preview.SetPreviewMover(model, nullptr, -1.0f);
    preview.BeginLightGrid();
    model->GetDynamicLoadingSet().EquipItem(2, part.key, 0, 0, 0);
    // Both checks make sure the load really is under way. Without them the empty frame below could
    // pass for some other reason.
    ASSERT_TRUE(world.Registry().IsDynamicLoadRunning(part.key));
    ASSERT_TRUE(model->IsEquipChangeLoading());
    MoverPreviewComponent::ClearDrawLog();
    VisRenderContextList_cl::RenderFrame();
    const std::deque<std::string> cleared = {"clear"};
    EXPECT_EQ(MoverPreviewComponent::DrawLog(), cleared) << "nothing of the player while its parts load";
    // Bounded, so a load that never ends fails at the check after the loop instead of hanging the
    // run.
    for (int frame = 0; frame < 8 && world.Registry().IsDynamicLoadRunning(part.key); ++frame)
        world.Registry().Update(0.016f);
    ASSERT_FALSE(model->IsEquipChangeLoading());
    MoverPreviewComponent::ClearDrawLog();
    VisRenderContextList_cl::RenderFrame();
    const std::deque<std::string> log = MoverPreviewComponent::DrawLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "pre mover " + std::to_string(kModel)), log.end())
        << "drawn once the load is done";
    preview.EndLightGrid();
    // The table is shared by the process; loading an empty set takes the test's row out again.
    qmtest::LoadTableRows<TB_CHARACTER_PARTS>({});
}

// ---- Glow pass

TEST(UIGlowPass, TheBlurTargetsAreReducedByTheDownsampleRule) {
    struct Case {
        int width, height, mode, wantWidth, wantHeight;
    };
    // Mode 1 quarters the size and mode 2 halves it, and the results are whole multiples of 4:
    // 1080 / 4 = 270 becomes 268, 438 / 4 = 109.5 becomes 108, and 424 / 4 = 106 becomes 104. 1200
    // divides evenly and loses nothing.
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
    // Takes effect at once: the targets are rebuilt inside the call, without another Begin, and
    // the post-process stays the same object. Target pointers read before this line are stale.
    post->SetVariable("m_iDownsampleMode", "2");
    ASSERT_TRUE(post->IsInitialised());
    EXPECT_EQ(post->GetScratchTarget(0)->GetTextureWidth(), 600);
    EXPECT_EQ(post->GetScratchTarget(0)->GetTextureHeight(), 540);
    // Releases the targets but not the post-process itself, so the pointer can still be asked
    // about its state.
    manager.End();
    EXPECT_FALSE(post->IsActive());
    EXPECT_FALSE(post->IsInitialised());
    EXPECT_EQ(post->GetScratchTarget(0), nullptr);
    post->SetVariable("m_iDownsampleMode", "1");
    EXPECT_FALSE(post->IsInitialised()) << "a variable on a released post-process builds nothing";
}

TEST(UIGlowPass, AnEntityIsListedOnceAndOnlyWithAGlowSurface) {
    // Two surfaces, of which only the second glows: one glowing surface is enough to list the
    // entity.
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
    // False means the entity was in the list already; true does not promise that it is now. The
    // entity without a glowing surface gets true as well, so the list has to be read to know.
    EXPECT_TRUE(manager.AddGlowEntity(&a));
    EXPECT_FALSE(manager.AddGlowEntity(&a)) << "listed already";
    EXPECT_TRUE(manager.AddGlowEntity(&b)) << "answered, not listed";
    ASSERT_EQ(manager.GetGlowEntities().size(), 1u);
    EXPECT_EQ(manager.GetGlowEntities()[0], &a);
    // An entity that goes while listed (its mover left) drops out of the
    // list the glow pass reads.
    VSmartPtr<VisBaseEntity_cl> leaving = new VisBaseEntity_cl();
    leaving->SetMesh(glowing.GetPtr());
    EXPECT_TRUE(manager.AddGlowEntity(leaving.GetPtr()));
    EXPECT_EQ(manager.GetGlowEntities(), (std::vector<VisBaseEntity_cl*>{&a, leaving.GetPtr()}));
    // Drops the last reference. The manager does not keep a listed entity alive, and the list must
    // not hand out its old address.
    leaving = nullptr;
    EXPECT_EQ(manager.GetGlowEntities(), std::vector<VisBaseEntity_cl*>{&a});
    manager.End();
    EXPECT_TRUE(manager.GetGlowEntities().empty());
    EXPECT_EQ(manager.GetPostProcess(), nullptr) << "End without Begin only empties the lists";
    VisSurfaceEffects::Forget(glowing.GetPtr());
    VisSurfaceEffects::Forget(plain.GetPtr());
}

std::string StepLine(float x, float y) {
    // Uses %g, so the text has six significant digits like the log's: 1/300 becomes 0.00333333 and
    // 1/268 becomes 0.00373134. A different format here would fail the comparison although the
    // step sizes were right.
    char values[96];
    std::snprintf(values, sizeof(values), "SetConstant Blur StepSize %g,%g,0,0", static_cast<double>(x),
                  static_cast<double>(y));
    return values;
}

TEST(UIGlowPass, TheBlurRunsItsPassesOnTheReducedTargetsBeforeTheComposite) {
    VSmartPtr<VisRenderContext_cl> source(new VisRenderContext_cl(nullptr, 90.0f, 60.0f, 1200, 1080, 5.0f, 30000.0f));
    VSmartPtr<VTextureObject> color(VisTextureManager_cl::CreateRenderableTexture("<color>", 1200, 1080, 2));
    VUIFakeHDRManager manager;
    manager.SetSources(source.GetPtr(), nullptr, color.GetPtr(), nullptr);
    manager.Begin();
    VUIFakeHDRPostProcess* post = manager.GetPostProcess();
    ASSERT_TRUE(post->IsActive());
    VisRenderContext_cl* glow = post->GetGlowContext();
    VisRenderContext_cl* composite = post->GetCompositeContext();
    ASSERT_TRUE(VisRenderContextList_cl::Contains(glow));
    ASSERT_TRUE(VisRenderContextList_cl::Contains(composite));
    // The lower priority is rendered first. The glow has to come ahead of the composite, whose
    // passes blur what the glow context has just drawn.
    EXPECT_FLOAT_EQ(glow->GetPriority(), 10001990.0f) << "the glow is drawn just before it is blurred";
    EXPECT_FLOAT_EQ(composite->GetPriority(), 10002000.0f);

    VisRenderLoopHelper_cl::ClearDrawLog();
    VisRenderContextList_cl::RenderFrame();
    const std::string prt0 = "VUIFakeHDRPostProcess <<m_spPRT[0]>>", prt1 = "VUIFakeHDRPostProcess <<m_spPRT[1]>>";
    const std::string ping = "Activate VUIFakeHDRPostProcess:PingPong ";
    std::vector<std::string> want = {ping + prt0 + " 300x268",
                                     "RenderScreenMask VUIFakeHDRTargetTexture GlowDownsample4x4 300x268 transparency 0"};
    // Each pass blurs across from target 0 into target 1, then down from target 1 back into target
    // 0, one texel at a time. The result is therefore in target 0 after every pass, and that is
    // the one the composite reads. Ten passes of six lines make 60 of the 64 expected.
    for (int pass = 0; pass < 10; ++pass) {
        want.push_back(StepLine(1.0f / 300.0f, 0.0f));
        want.push_back(ping + prt1 + " 300x268");
        want.push_back("RenderScreenMask " + prt0 + " Blur 300x268 transparency 0");
        want.push_back(StepLine(0.0f, 1.0f / 268.0f));
        want.push_back(ping + prt0 + " 300x268");
        want.push_back("RenderScreenMask " + prt1 + " Blur 300x268 transparency 0");
    }
    want.push_back("Activate VUIFakeHDRPostProcess <color> 1200x1080");
    want.push_back("RenderScreenMask " + prt0 + " PositionTextureEmulateBilinear 1200x1080 transparency 3");
    const std::vector<std::string> log = VisRenderLoopHelper_cl::GetDrawLog();
    // The glow context's lines come earlier in the log, so the comparison starts at the first blur
    // target's activation. It runs to the log's end: nothing may follow the composite.
    const auto first = std::find(log.begin(), log.end(), want.front());
    ASSERT_NE(first, log.end());
    EXPECT_EQ(std::vector<std::string>(first, log.end()), want);
    // The glow context drew first: its clear of the colour only.
    EXPECT_LT(std::find(log.begin(), log.end(), "ClearScreen 1"), first);

    manager.End();
    EXPECT_FALSE(VisRenderContextList_cl::Contains(glow));
    EXPECT_FALSE(VisRenderContextList_cl::Contains(composite));
}

TEST(UIGlowPass, WithoutItsShadersTheGlowStaysOffAndTheMissingLibraryIsReportedOnce) {
    // Drops shaders that earlier tests may have loaded; with those still at hand the failing load
    // would not be noticed. The reset at the end keeps this test's state from the ones after it.
    VisShaders_cl::Reset();
    VisShaders_cl::SetLoadFailing(true);
    VisError_cl::ClearJournal();
    VSmartPtr<VisRenderContext_cl> source(new VisRenderContext_cl(nullptr, 90.0f, 60.0f, 438, 424, 5.0f, 30000.0f));
    VSmartPtr<VTextureObject> color(VisTextureManager_cl::CreateRenderableTexture("<color>", 438, 424, 2));
    VUIFakeHDRManager manager;
    manager.SetSources(source.GetPtr(), nullptr, color.GetPtr(), nullptr);
    manager.Begin();
    ASSERT_NE(manager.GetPostProcess(), nullptr);
    EXPECT_FALSE(manager.GetPostProcess()->IsActive()) << "no blur or downsample technique";
    VisRenderLoopHelper_cl::ClearDrawLog();
    // Two frames, because a single one could not tell a report made once from a report made on
    // every frame.
    VisRenderContextList_cl::RenderFrame();
    VisRenderContextList_cl::RenderFrame();
    EXPECT_TRUE(DrawCalls("ClearScreen 1").empty()) << "the glow loop draws nothing";
    EXPECT_TRUE(DrawCalls("RenderScreenMask").empty()) << "the passes stay off";
    int reports = 0;
    for (const VisError_cl::Message& m : VisError_cl::Journal())
        if (m.text.find(VUIFakeHDRRenderLoop::kMissingLibrary) != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
    manager.End();
    VisShaders_cl::Reset();
}

TEST(UIGlowPass, TheWorldsEndEndsTheGlow) {
    VUIFakeHDRManager manager;
    manager.Begin();
    ASSERT_NE(manager.GetPostProcess(), nullptr);
    // The callback is handed straight to the manager, with the world's end as its sender, so no
    // world has to be torn down. The post-process object survives it, switched off and released as
    // after End.
    IVisCallbackDataObject_cl data(&Vision::Callbacks().OnWorldDeInit);
    manager.OnHandleCallback(&data);
    EXPECT_FALSE(manager.GetPostProcess()->IsActive());
    EXPECT_FALSE(manager.GetPostProcess()->IsInitialised());
}

}  // namespace
