// The in-world gauges over the movie journal and the recorded mesh buffers:
// their movies by the compiled-movie switch, the plane size from the owner's
// box, the quad's four vertices, the plane parameters, the stamina progress
// call, showing and hiding by key, and each frame's placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Engine/VHashString.h"
#include "Engine/VisFile.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/Vision.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/RegistryFixture.h"
#include "GamePlugin/SystemOption.h"
#include "Manager/COptionManager.h"
#include "Support/TestSupport.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/MinionMonsterDisplay_cl.h"
#include "UI/Framework/UIConfig.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace regtest {
namespace {

// Each test gets one mover, id 30, at (100, 0, 0) and a camera at the origin, with compiled movies
// on. The panel manager, the options, the camera and the data directories are shared by the whole
// process, so whatever a test or SetUp changes there has to be undone in TearDown.
class GaugePanels : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        // Read before the switch is forced on; read afterwards, TearDown would restore true
        // whatever the setting had been.
        m_wasCompiled = UIConfig::UsesCompiledMovies();
        UIConfig::SetCompiledMovies(true);
        // Empty files are enough, since the tests need the movies to be found and not to hold
        // anything. No normal_monster_hp.swf is written, and the null movie in the first test
        // depends on that.
        for (const char* file : {"GUI/stamina.gfx", "GUI/stamina.swf", "GUI/normal_monster_hp.gfx"})
            qmtest::WriteFile(m_root / file, "");
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_root.path().c_str()));
        ASSERT_TRUE(VisShaders_cl::LoadShaderLibrary(MinionMonsterDisplay_cl::kShaderLibrary));
        UiMovie::ClearJournal();
        m_savedVisibility = SystemOption::GetInstance().GetObjectVisibilityValue();
        SystemOption::GetInstance().SetObjectVisibilityValue(5000.0f);
        // The id 30 is also the key under which the tests look up this owner's gauge in the panel
        // manager.
        m_owner = Add<CMoverEx>("CMonster", 30, hkvVec3(100.0f, 0.0f, 0.0f));
        m_savedCamera = VisRenderContext_cl::GetMainRenderContext()->GetCameraPosition();
        // With the camera at the origin, an owner placed on the x axis is exactly x away from it,
        // which the visibility steps rely on.
        VisRenderContext_cl::GetMainRenderContext()->SetCameraPosition(hkvVec3(0.0f, 0.0f, 0.0f));
    }
    // Panels go first, while their owner still exists, and the registry goes last. The data
    // directory is taken off the search list here, before the destructor of m_root runs.
    void TearDown() override {
        Panels().RemoveAll();
        VisRenderContext_cl::GetMainRenderContext()->SetCameraPosition(m_savedCamera);
        SystemOption::GetInstance().SetObjectVisibilityValue(m_savedVisibility);
        VisFile_cl::RemoveDataDirectory(m_root.path().c_str());
        UIConfig::SetCompiledMovies(m_wasCompiled);
        RegistryTest::TearDown();
    }
    static VUserInterfaceScaleformPanelManager& Panels() { return VUserInterfaceScaleformPanelManager::GlobalManager(); }

    qmtest::TempDir m_root;
    // Not owned by the fixture. Once the registry destroys monster 30 this pointer dangles, so a
    // test that does so must clear it.
    CMoverEx* m_owner = nullptr;
    bool m_wasCompiled = false;
    float m_savedVisibility = 0.0f;
    hkvVec3 m_savedCamera;
};

TEST_F(GaugePanels, TheMovieFollowsTheCompiledMovieSwitch) {
    EXPECT_EQ(StaminaDisplay_cl().GetMoviePath(), "GUI\\stamina.gfx");
    EXPECT_EQ(MinionMonsterDisplay_cl().GetMoviePath(), "GUI\\normal_monster_hp.gfx");
    // The switch is turned off before new gauges are constructed, so the objects below pick their
    // path under the new setting.
    UIConfig::SetCompiledMovies(false);
    StaminaDisplay_cl swf;
    EXPECT_EQ(swf.GetMoviePath(), "GUI\\stamina.swf");
    ASSERT_NE(swf.GetMovie(), nullptr);
    // No such movie file: no movie, no texture, no progress call.
    MinionMonsterDisplay_cl missing;
    EXPECT_EQ(missing.GetMovie(), nullptr);
    EXPECT_EQ(missing.LoadMovieTexture("normal_monster_hp"), nullptr);
}

TEST_F(GaugePanels, ThePlaneIsSizedFromTheOwnersBoxAndCarriesTheSixParameters) {
    // One owner box and the edge length expected of the plane. When withBox is false, min and max
    // are ignored and the mesh keeps the box it was created with.
    struct Case {
        const char* name;
        bool withBox;
        hkvVec3 min, max;
        float size;
    };
    // The second box has a diagonal of sqrt(60*60 + 80*80) = 100 and gives 115, which is 1.15
    // times as much. The third has min.x = 10 above max.x = 0, so it counts as no box and falls
    // back to the same 460 as a mesh without one.
    const Case cases[] = {
        {"no box", false, {}, {}, 460.0f},
        {"box 0..(60, 80, 0)", true, {0, 0, 0}, {60, 80, 0}, 115.0f},
        {"inverted box", true, {10, 0, 0}, {0, 10, 10}, 460.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VSmartPtr<VDynamicMesh> mesh(new VDynamicMesh(1));
        if (c.withBox) {
            hkvAlignedBBox box;
            box.m_vMin = c.min;
            box.m_vMax = c.max;
            mesh->SetBoundingBox(box);
        }
        m_owner->SetMesh(mesh.GetPtr());
        MinionMonsterDisplay_cl gauge;
        ASSERT_TRUE(gauge.InitForOwner(7, m_owner, 1.0f, 2.0f, 3.0f));
        EXPECT_EQ(gauge.GetKey(), 7u);
        EXPECT_EQ(gauge.GetOwnerId(), 30u);
        EXPECT_EQ(gauge.GetOffset(), hkvVec3(1, 2, 3));
        // The values stand in field order: width, height, constantA, visibilityDistance,
        // constantB, constantC. The plane is square, so the size is given twice. The distance is
        // read from the option manager rather than written as a number, so the test follows the
        // current option.
        const GaugePlaneParameters expected{c.size, c.size, 1000.0f,
                                            COptionManager::GetInstance().GetObjectVisibility(), 1.0f, -30.0f};
        const GaugePlaneParameters& got = gauge.GetPlaneParameters();
        // The two sizes are computed and get a tolerance; the other four are passed through
        // unchanged and must match exactly.
        EXPECT_NEAR(got.width, expected.width, 1e-3f);
        EXPECT_NEAR(got.height, expected.height, 1e-3f);
        EXPECT_EQ(got.constantA, expected.constantA);
        EXPECT_EQ(got.visibilityDistance, expected.visibilityDistance);
        EXPECT_EQ(got.constantB, expected.constantB);
        EXPECT_EQ(got.constantC, expected.constantC);
        // The owner lets go of the mesh before the smart pointer of this case goes out of scope,
        // and the next case starts with an owner without a mesh.
        m_owner->SetMesh(nullptr);
    }
}

TEST_F(GaugePanels, TheQuadIsAStripOfFourTwentyByteVerticesWithTheMovieTextureOnEveryChannel) {
    MinionMonsterDisplay_cl gauge;
    ASSERT_TRUE(gauge.InitForOwner(7, m_owner, 0, 0, 0));
    const VisMeshBuffer_cl* quad = gauge.GetQuadMesh();
    ASSERT_NE(quad, nullptr);
    // Twenty bytes are five floats: x, y, z from byte 0 and u, v from byte 12.
    EXPECT_EQ(quad->GetVertexDescriptor().m_iStride, 20);
    EXPECT_EQ(quad->GetVertexDescriptor().m_iPosOfs, 0);
    EXPECT_EQ(quad->GetVertexDescriptor().m_iTexCoordOfs0, 12);
    ASSERT_EQ(quad->GetVertexCount(), 4);
    EXPECT_EQ(quad->GetPrimitiveType(), VisMeshPrimitiveType::TriangleStrip);
    // Each row is x, y, z, u, v. The corners span the unit square in strip order, and v runs
    // against y: the corners at y = 0 have v = 1 and those at y = 1 have v = 0.
    const float expected[4][5] = {{0, 0, 0, 0, 1}, {1, 0, 0, 1, 1}, {0, 1, 0, 0, 0}, {1, 1, 0, 1, 0}};
    // The index f counts floats while GetVertexFloat takes a byte offset, hence f * 4; f = 3 reads
    // byte 12, the u coordinate.
    for (int v = 0; v < 4; ++v)
        for (int f = 0; f < 5; ++f) EXPECT_EQ(quad->GetVertexFloat(v, f * 4), expected[v][f]) << v << "," << f;
    ASSERT_NE(quad->GetDefaultTechnique(), nullptr);
    EXPECT_STREQ(quad->GetDefaultTechnique()->GetName(), MinionMonsterDisplay_cl::kTechnique);
    // Asking again returns the texture the gauge already has, so it can be compared with what the
    // quad's channels hold.
    VTextureObject* texture = gauge.LoadMovieTexture("normal_monster_hp");
    ASSERT_NE(texture, nullptr);
    for (int channel = 0; channel < VisMeshBuffer_cl::kTextureChannels; ++channel)
        EXPECT_EQ(quad->GetChannelTexture(channel), texture);
    EXPECT_EQ(gauge.GetQuadStateFlags(), 3);
    const VisMeshBufferObject_cl* object = gauge.GetMeshObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetMeshBuffer(), quad);
    EXPECT_EQ(object->GetVisibleBitmask(), 0xFFFFFFFFu);
    EXPECT_EQ(object->GetOrder(), 0x80000u);
    // The engine object itself carries the sub-order, the flag and the plane
    // parameters the technique draws the plane with.
    EXPECT_EQ(object->GetSubOrder(), 0);
    // Masked, so that other flags on the object do not matter.
    EXPECT_EQ(object->GetObjectFlags() & 0x20u, 0x20u);
    // The addresses are compared, not the contents: the object points at the gauge's own
    // parameters, so these must stay in place for as long as the object uses them.
    ASSERT_EQ(object->GetShaderData(), &gauge.GetPlaneParameters());
    const auto* handed = static_cast<const GaugePlaneParameters*>(object->GetShaderData());
    EXPECT_EQ(handed->constantA, 1000.0f);
    EXPECT_EQ(handed->constantC, -30.0f);
    EXPECT_EQ(handed->width, handed->height);
}

TEST_F(GaugePanels, WithoutTheShaderLibraryOrAMovieTheGaugeStillBuildsOrFailsCleanly) {
    // A library that does not load leaves the quad without a technique; the
    // gauge is built.
    VisShaders_cl::Reset();
    // The reset drops the library SetUp loaded, and the failing flag keeps the gauge from getting
    // it by loading it again.
    VisShaders_cl::SetLoadFailing(true);
    MinionMonsterDisplay_cl gauge;
    const bool built = gauge.InitForOwner(7, m_owner, 0, 0, 0);
    // Switched back before the assertion on the result. A failing ASSERT returns from the test at
    // once and would leave loading broken for the tests after it.
    VisShaders_cl::SetLoadFailing(false);
    ASSERT_TRUE(built);
    EXPECT_EQ(gauge.GetQuadMesh()->GetDefaultTechnique(), nullptr);
    // An owner of null: the plane of 460 and no owner to follow.
    MinionMonsterDisplay_cl alone;
    ASSERT_TRUE(alone.InitForOwner(8, nullptr, 0, 0, 0));
    EXPECT_NEAR(alone.GetPlaneParameters().width, 460.0f, 1e-3f);
    alone.Update();
    EXPECT_FALSE(alone.IsShown());
}

TEST_F(GaugePanels, ShowingTwiceMakesOneGaugeAndCallsTheProgressTwiceHidingRemovesIt) {
    StaminaDisplay_cl::ShowForPlayer(m_owner, true, 2, 7);
    // The manager hands out the base panel, so the cast also checks that the gauge made for the
    // player is the stamina one.
    auto* gauge = dynamic_cast<StaminaDisplay_cl*>(Panels().FindById(30));
    ASSERT_NE(gauge, nullptr);
    // Before its movie handed over its object the call goes nowhere.
    EXPECT_TRUE(UiMovie::Calls(gauge->GetMovie(), "SetProgressCircle").empty());
    UiMovie::FireExternalInterface(gauge->GetMovie(), "onLoadStamina", {UiMovie::Root(gauge->GetMovie())});
    StaminaDisplay_cl::ShowForPlayer(m_owner, true, 3, 7);
    StaminaDisplay_cl::ShowForPlayer(m_owner, true, 4, 7);
    EXPECT_EQ(Panels().GetPanelCount(), 1);
    EXPECT_EQ(gauge->GetOffset(), hkvVec3(0, 0, 40));
    const auto calls = UiMovie::Calls(gauge->GetMovie(), "SetProgressCircle");
    // Three shows were made, but the values (2, 7) of the first came before the movie's object and
    // were dropped, not queued. Only 3 and 4 arrive.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Arg(0).GetInt(), 3);
    EXPECT_EQ(calls[0].Arg(1).GetInt(), 7);
    EXPECT_EQ(calls[1].Arg(0).GetInt(), 4);
    StaminaDisplay_cl::ShowForPlayer(m_owner, false, 0, 0);
    // Hiding removes the panel from the manager that owned it, so the gauge pointer must not be
    // used from here on.
    EXPECT_EQ(Panels().FindById(30), nullptr);
    EXPECT_EQ(Panels().GetPanelCount(), 0);
    // Hiding a gauge that does not exist changes nothing.
    StaminaDisplay_cl::ShowForPlayer(m_owner, false, 0, 0);
    EXPECT_EQ(Panels().GetPanelCount(), 0);
}

// Records the render hook's entries while alive.
struct RenderHookRecorder : IVisCallbackHandler_cl {
    // Registration is tied to the object's lifetime, so the hook never calls a recorder that has
    // gone out of scope.
    RenderHookRecorder() { VisRenderLoopHelper_cl::OnRenderHook().RegisterCallback(this); }
    ~RenderHookRecorder() override { VisRenderLoopHelper_cl::OnRenderHook().DeregisterCallback(this); }
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override {
        // The cast is unchecked and holds only because the recorder is registered on the render
        // hook alone, whose callbacks carry this data type.
        entries.push_back(static_cast<VisRenderHookDataObject_cl*>(data)->m_iEntryConst);
    }
    std::vector<unsigned> entries;
};

TEST_F(GaugePanels, TheMovieTextureHasItsOwnContextClearedAndDrawnEachFrameUntilReleased) {
    MinionMonsterDisplay_cl gauge;
    ASSERT_TRUE(gauge.InitForOwner(7, m_owner, 0, 0, 0));
    VTextureObject* texture = gauge.LoadMovieTexture("normal_monster_hp");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(gauge.LoadMovieTexture("normal_monster_hp"), texture) << "made once";
    // Both bits of the mask have to be set; a non-zero result would not be enough.
    EXPECT_EQ(texture->GetResourceFlags() & 0x500u, 0x500u);
    VisRenderContext_cl* context = gauge.GetMovieContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetRenderTarget(0), texture);
    EXPECT_TRUE(VisRenderContextList_cl::Contains(context));
    ASSERT_NE(gauge.GetMovie(), nullptr);
    EXPECT_TRUE(gauge.GetMovie()->IsAnotherRendering()) << "the movie draws into its texture's context";

    RenderHookRecorder hooks;
    // Emptied first so that the search below sees only quads from the one frame rendered next.
    VisRenderLoopHelper_cl::ClearQuadJournal();
    VisRenderContextList_cl::RenderFrame();
    EXPECT_EQ(std::count(hooks.entries.begin(), hooks.entries.end(), 0x400000u), 1) << "the UI kit's draw, once";
    bool cleared = false;
    // The frame may draw other quads too, so it is enough that one of them is untextured, opaque,
    // without red and ends at (256, 256).
    for (const OverlayQuad& quad : VisRenderLoopHelper_cl::GetQuadJournal())
        cleared = cleared || (!quad.texture && quad.p2.x == 256.0f && quad.p2.y == 256.0f && quad.colour.a == 255 &&
                              quad.colour.r == 0);
    EXPECT_TRUE(cleared) << "a solid black quad over the texture's viewport";

    gauge.ReleasePanel();
    EXPECT_FALSE(VisRenderContextList_cl::Contains(context));
    // The entries of the first frame are dropped, so the count of zero speaks only for the frame
    // after the release.
    hooks.entries.clear();
    VisRenderContextList_cl::RenderFrame();
    EXPECT_EQ(std::count(hooks.entries.begin(), hooks.entries.end(), 0x400000u), 0);
}

TEST_F(GaugePanels, EachFrameTheGaugeFollowsItsOwnerOrHides) {
    StaminaDisplay_cl::ShowForPlayer(m_owner, true, 1, 1);
    VUserInterfaceScaleformPanel* gauge = Panels().FindById(30);
    ASSERT_NE(gauge, nullptr);
    const float far = COptionManager::GetInstance().GetObjectVisibility();
    struct Step {
        const char* name;
        hkvVec3 position;
        bool visible;
        bool shown;
    };
    // The limit is inclusive: an owner at exactly far is shown, one unit more hides the gauge. The
    // offset of 40 is not counted, since the raised point (far, 0, 40) already lies slightly
    // beyond far. The last step shows that a gauge hidden by its owner's state comes back by
    // itself.
    const Step steps[] = {
        {"near", {100, 0, 0}, true, true},
        {"at the visibility distance", {far, 0, 0}, true, true},
        {"beyond it", {far + 1.0f, 0, 0}, true, false},
        {"hidden owner", {10, 0, 0}, false, false},
        {"back", {10, 20, 0}, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        m_owner->SetPosition(step.position);
        m_owner->SetVisibleBitmask(step.visible ? 0xFFFFFFFFu : 0u);
        Panels().Update();
        EXPECT_EQ(gauge->IsShown(), step.shown);
        // The position is checked only for shown steps; nothing is required of where a hidden
        // gauge stands.
        if (step.shown) EXPECT_EQ(gauge->GetPlacedPosition(), step.position + hkvVec3(0, 0, 40));
    }
    // A gone owner hides the gauge; nothing holds its address.
    m_registry->DestroyMonster(30);
    m_owner = nullptr;
    Panels().Update();
    EXPECT_FALSE(gauge->IsShown());
}

TEST_F(GaugePanels, APanelTakesOnlyItsOwnMoviesFirstCallAndPausesWhileHidden) {
    // Two panels of one file, neither initialised yet: both answer id -1.
    VUserInterfaceScaleformPanel* first = Panels().AddPanel(std::make_unique<StaminaDisplay_cl>());
    VUserInterfaceScaleformPanel* second = Panels().AddPanel(std::make_unique<StaminaDisplay_cl>());
    ASSERT_NE(first->GetMovie(), nullptr);
    ASSERT_NE(first->GetMovie(), second->GetMovie());
    // With equal ids the panel added first is the one found.
    EXPECT_EQ(Panels().FindById(VUserInterfaceScaleformPanel::kNoId), first);
    // The first movie's call: the other panel of the same file keeps waiting.
    UiMovie::FireExternalInterface(first->GetMovie(), "onLoadStamina", {UiMovie::Root(first->GetMovie())});
    EXPECT_FALSE(first->IsWaitingForRoot());
    EXPECT_TRUE(second->IsWaitingForRoot());
    const int values[2] = {5, 9};
    // The result tells whether the call reached a movie object: true for the first panel, false
    // for the second, which is still waiting for its own.
    EXPECT_TRUE(first->InvokeWithInts("SetProgressCircle", values, 2));
    EXPECT_FALSE(second->InvokeWithInts("SetProgressCircle", values, 2));
    EXPECT_TRUE(UiMovie::Calls(second->GetMovie(), "SetProgressCircle").empty());
    // A later call of its movie does not replace the object.
    UiMovie::FireExternalInterface(second->GetMovie(), "onLoadStamina", {UiMovie::Root(second->GetMovie())});
    EXPECT_FALSE(second->IsWaitingForRoot());
    // Hidden, the movie pauses; shown again, it runs.
    first->SetPanelVisible(false);
    EXPECT_FALSE(first->GetMovie()->IsVisible());
    EXPECT_TRUE(first->GetMovie()->IsPaused());
    first->SetPanelVisible(true);
    EXPECT_TRUE(first->GetMovie()->IsVisible());
    EXPECT_FALSE(first->GetMovie()->IsPaused());
    // Initialised, a panel answers its owner's id, or its name's hash.
    EXPECT_TRUE(first->InitPanel("stamina", m_owner, hkvVec3(0, 0, 40)));
    EXPECT_EQ(first->GetKey(), 30u);
    // The stamina plane is 200 wide, not the 460 that the monster gauge uses without a box.
    EXPECT_EQ(first->GetPlaneParameters().width, 200.0f);
    second->InitPanel("stamina", nullptr, hkvVec3());
    EXPECT_EQ(second->GetKey(), VHashString::GetHash("stamina"));
    // Both panels have real keys by now, so none answers to the id of an uninitialised one.
    EXPECT_EQ(Panels().FindById(VUserInterfaceScaleformPanel::kNoId), nullptr);
    // Released, it keeps no quad and no movie object.
    EXPECT_TRUE(first->ReleasePanel());
    EXPECT_EQ(first->GetQuadMesh(), nullptr);
    EXPECT_FALSE(first->InvokeWithInts("SetProgressCircle", values, 2));
}

TEST_F(GaugePanels, AHiddenPanelIsNotMovedOrShownByTheFrame) {
    StaminaDisplay_cl::ShowForPlayer(m_owner, true, 1, 1);
    VUserInterfaceScaleformPanel* gauge = Panels().FindById(30);
    ASSERT_NE(gauge, nullptr);
    Panels().Update();
    ASSERT_TRUE(gauge->IsShown());
    // Unlike hiding through the owner's bitmask or distance, this is the panel's own switch, and
    // the next frame does not undo it.
    gauge->SetPanelVisible(false);
    m_owner->SetPosition(hkvVec3(50, 0, 0));
    Panels().Update();
    EXPECT_EQ(gauge->GetPlacedPosition(), hkvVec3(100, 0, 40)) << "left where it was";
}

// The engine's frame moves the panels only while the head-up display is
// there: its creation puts the panel manager on its frame callback, its
// destruction takes it off again.
TEST_F(GaugePanels, TheHeadUpDisplayTicksThePanelsWhileItExists) {
    StaminaDisplay_cl::ShowForPlayer(m_owner, true, 1, 1);
    VUserInterfaceScaleformPanel* gauge = Panels().FindById(30);
    ASSERT_NE(gauge, nullptr);
    VCallback& frame = Vision::Callbacks().OnUpdateSceneBegin;
    frame.TriggerCallbacks();
    // Showing a gauge does not place it. Until the first tick it stands at the zero vector,
    // although its owner is at (100, 0, 0).
    EXPECT_EQ(gauge->GetPlacedPosition(), hkvVec3()) << "no head-up display, no tick";
    VSmartPtr<HeadUpDisplay_cl> hud = new HeadUpDisplay_cl;
    hud->Create();
    frame.TriggerCallbacks();
    EXPECT_EQ(gauge->GetPlacedPosition(), hkvVec3(100, 0, 40));
    m_owner->SetPosition(hkvVec3(60, 0, 0));
    frame.TriggerCallbacks();
    EXPECT_EQ(gauge->GetPlacedPosition(), hkvVec3(60, 0, 40));
    // The owner moves to x = 20 after this, and the gauge staying at x = 60 proves that the
    // callback was really taken off.
    hud->Destroy();
    m_owner->SetPosition(hkvVec3(20, 0, 0));
    frame.TriggerCallbacks();
    EXPECT_EQ(gauge->GetPlacedPosition(), hkvVec3(60, 0, 40)) << "left where the last tick put it";
}

// The in-game panel's teardown takes the world's flash panels with it.
TEST_F(GaugePanels, TheInGamePanelsTeardownRemovesEveryWorldPanel) {
    StaminaDisplay_cl::ShowForPlayer(m_owner, true, 1, 1);
    ASSERT_EQ(Panels().GetPanelCount(), 1);
    VSmartPtr<InGamePanel_cl> panel = new InGamePanel_cl("GUI\\GameContainer.gfx");
    // The panel was never created, only constructed, and its teardown still empties the global
    // manager.
    panel->Destroy();
    EXPECT_EQ(Panels().GetPanelCount(), 0);
    EXPECT_EQ(Panels().FindById(30), nullptr);
}

}  // namespace
}  // namespace regtest
