// The 3-D preview's backdrops and furniture: the prefab entries it makes and
// draws (entities, water drawn on its own, mirrors passed over, the particle
// groups of effects, static meshes moved to their entry), the furniture framing of fit modes 2 and 3, the depth
// write of a previewed piece's alpha entity, the preview's visibility
// collector, and the glow pass's animation filter, light-grid lighting and
// shader preference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "Engine/VType.h"
#include "Engine/VisAnimation.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisGame.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/VisStaticMeshInstance.h"
#include "Engine/VisSurfaceEffects.h"
#include "Engine/VisTextureManager.h"
#include "Engine/VPrefab.h"
#include "GameObject/Objects/CBatchObject.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/PlanarWater.h"
#include "GamePlugin/VGateEntity.h"
#include "Support/TestSupport.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"
#include "UI/Framework/MoverPreviewComponent.h"
#include "UI/Framework/VUIFakeHDR.h"
#include "UI/UITestSupport.h"

namespace mover_preview_backdrop_test {
namespace {

constexpr float kFovY = 60.0f;
const hkvVec3 kFarAway(-10000.0f, -10000.0f, -10000.0f);

// A table of the sample's furniture with a model of its own, 140 x 40 x 40
// (the mesh stand-in reads no geometry from the file).
void LoadTable(CBatchObject& table) {
    ASSERT_TRUE(table.Load(CBatchObject::KIND_MODEL, "Furniture/Table"));
    VSmartPtr<VDynamicMesh> mesh(new VDynamicMesh(1));
    mesh->SetBoundingBox(hkvAlignedBBox(hkvVec3(-70.0f, -20.0f, 0.0f), hkvVec3(70.0f, 20.0f, 40.0f)));
    table.GetModelEntity()->SetMesh(mesh.GetPtr());
}

std::vector<std::string> EngineDraws(const std::string& word) {
    std::vector<std::string> lines;
    for (const std::string& line : VisRenderLoopHelper_cl::GetDrawLog())
        if (line.rfind(word, 0) == 0) lines.push_back(line);
    return lines;
}

struct BackdropFixture : uitest::UITest {
    void SetUp() override {
        UITest::SetUp();
        V_REGISTER_CLASS(VisBaseEntity_cl);
        V_REGISTER_CLASS(PlanarWater_cl);
        V_REGISTER_CLASS(VisMirror_cl);
        V_REGISTER_CLASS(VAlphaStaticEntity_cl);
        MoverPreviewComponent::ClearDrawLog();
        MoverPreviewComponent::ClearJournal();
        VisRenderLoopHelper_cl::ClearDrawLog();
        VisTextureManager_cl::ResetRenderableTextures();
        movie = MakeMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
    }
    void TearDown() override {
        VisTextureManager_cl::ResetRenderableTextures();
        VisRenderLoopHelper_cl::SetLightGrid(nullptr);
        UITest::TearDown();
    }
    std::string File(const std::string& name, const std::string& text) {
        qmtest::WriteFile(dir / name, text);
        return dir / name;
    }
    bool InitPreview() { return preview.Init(movie, "equip_preview", 438, 424, 90.0f, kFovY, true); }

    qmtest::TempDir dir;
    VScaleformMovieInstance* movie = nullptr;
    MoverPreviewComponent preview{nullptr, 0};
};

// A backdrop of an entity, a water plane, a mirror and an effect: the entity
// is drawn in both passes, the water is taken out of the scene's drawing and
// drawn alone, the mirror is passed over and the effect's groups are drawn
// once after the passes.
TEST_F(BackdropFixture, AnEntrysObjectsAreDrawnInTheirOrder) {
    const std::string fx = File("Glitter.vpfx", "<particleeffect name=\"Glitter\"/>");
    VisParticleEffectFile_cl* effectFile = VisParticleGroupManager_cl::GlobalManager().LoadFromFile(fx.c_str());
    ASSERT_NE(effectFile, nullptr);
    effectFile->SetGroupDescs({VisParticleGroupDesc{}, VisParticleGroupDesc{}});
    const std::string path = File("Backdrop.vprefab",
                                  "<prefab><entity class=\"VisBaseEntity_cl\" key=\"Wall\"/>"
                                  "<entity class=\"PlanarWater_cl\" pos=\"0 -50 0\"/>"
                                  "<entity class=\"VisMirror_cl\" pos=\"0 10 80\"/>"
                                  "<effect file=\"" + fx + "\" pos=\"0 0 40\"/></prefab>");
    ASSERT_TRUE(InitPreview());
    preview.SpawnPrefab(path.c_str(), kFarAway);
    preview.SelectEntry(0);
    ASSERT_EQ(preview.GetPrefabCount(), 1);
    MoverPreviewComponent::Entry* entry = preview.GetCurrentEntry();
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->GetCount(), 4);
    VisBaseEntity_cl* wall = entry->GetObject(0);
    auto* water = dynamic_cast<PlanarWater_cl*>(entry->GetObject(1));
    auto* mirror = dynamic_cast<VisMirror_cl*>(entry->GetObject(2));
    ASSERT_TRUE(wall && water && mirror);
    ASSERT_NE(entry->GetParticleEffect(3), nullptr);
    EXPECT_EQ(wall->GetPosition(), kFarAway);
    EXPECT_EQ(water->GetPosition(), hkvVec3(-10000.0f, -10050.0f, -10000.0f));
    EXPECT_EQ(entry->GetParticleEffect(3)->GetPosition(), hkvVec3(-10000.0f, -10000.0f, -9960.0f));
    VSmartPtr<VDynamicMesh> mesh(new VDynamicMesh(2));
    wall->SetMesh(mesh.GetPtr());
    mirror->SetMesh(mesh.GetPtr());  // a mirror is passed over even with a model
    EXPECT_TRUE(water->IsInDefaultVisibility());

    VisRenderLoopHelper_cl::ClearDrawLog();
    VisRenderContextList_cl::RenderFrame();
    const std::string w = std::to_string(wall->GetEntityNumber()), p = std::to_string(water->GetEntityNumber());
    const std::deque<std::string> want = {"clear",
                                          "pre entry 0",
                                          "pre entry 0 entity " + w,
                                          "pre entry 0 water " + p,
                                          "post entry 0",
                                          "post entry 0 entity " + w,
                                          "post entry 0 water " + p,
                                          "particles 2"};
    EXPECT_EQ(MoverPreviewComponent::DrawLog(), want);
    EXPECT_FALSE(water->IsInDefaultVisibility()) << "the scene no longer draws the water itself";
    EXPECT_EQ(EngineDraws("RenderEntity " + w + " 2").size(), 2u);
    EXPECT_TRUE(EngineDraws("RenderEntity " + std::to_string(mirror->GetEntityNumber())).empty());
    EXPECT_EQ(EngineDraws("RenderMeshBufferObjects 1 order 0").size(), 2u);
    EXPECT_EQ(EngineDraws("RenderParticleSystems 2 ffffffff 0").size(), 1u);
    EXPECT_EQ(preview.GetGlowManager()->GetGlowParticles().GetNumEntries(), 2) << "offered to the glow once";
}

// A backdrop's static mesh is left to the preview (the scene's own pass no
// longer draws it); each preview pass moves it to where the entry stands,
// keeping its rotation and testing its placement for the identity again,
// and draws its sub-meshes with the surface shaders of pass types 1 and 2.
// Clearing the entry frees it.
TEST_F(BackdropFixture, AStaticMeshIsMovedToItsEntryAndDrawnWithBothPassTypes) {
    const std::string path = File("Floor.vprefab",
                                  "<prefab><staticmesh mesh=\"Stage_Floor\" pos=\"0 0 -5\" submeshes=\"2\"/>"
                                  "<staticmesh mesh=\"Stage_Rim\"/></prefab>");
    ASSERT_TRUE(InitPreview());
    preview.SpawnPrefab(path.c_str(), hkvVec3());
    preview.SelectEntry(0);
    MoverPreviewComponent::Entry* entry = preview.GetCurrentEntry();
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->GetCount(), 2);
    VisStaticMeshInstance_cl* floor = entry->GetStaticMesh(0);
    VisStaticMeshInstance_cl* rim = entry->GetStaticMesh(1);
    ASSERT_TRUE(floor && rim);
    EXPECT_EQ(entry->GetObject(0), nullptr);
    EXPECT_EQ(floor->GetSubmeshInstanceCount(), 2);
    EXPECT_EQ(rim->GetSubmeshInstanceCount(), 1);
    EXPECT_EQ(floor->GetTransform().translation, hkvVec3(0.0f, 0.0f, -5.0f));
    EXPECT_FALSE(floor->IsIdentityTransform());
    EXPECT_FALSE(floor->IsDrawnByScene());
    EXPECT_FALSE(rim->IsDrawnByScene());
    // The rim is turned a quarter round the Z axis.
    VisStaticMeshTransform turned = rim->GetTransform();
    const float quarter[9] = {0.0f, -1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    std::copy(std::begin(quarter), std::end(quarter), turned.rotation);
    rim->SetTransform(turned);

    VisRenderLoopHelper_cl::ClearDrawLog();
    VisRenderContextList_cl::RenderFrame();
    EXPECT_EQ(floor->GetTransform().translation, hkvVec3());
    EXPECT_TRUE(floor->IsIdentityTransform()) << "in place, unturned";
    EXPECT_TRUE(std::equal(std::begin(quarter), std::end(quarter), rim->GetTransform().rotation)) << "turn kept";
    EXPECT_FALSE(rim->IsIdentityTransform());
    const std::deque<std::string> want = {"clear",
                                          "pre entry 0",
                                          "pre entry 0 static mesh Stage_Floor",
                                          "pre entry 0 static mesh Stage_Rim",
                                          "post entry 0",
                                          "post entry 0 static mesh Stage_Floor",
                                          "post entry 0 static mesh Stage_Rim"};
    EXPECT_EQ(MoverPreviewComponent::DrawLog(), want);
    EXPECT_EQ(EngineDraws("RenderStaticGeometry"),
              (std::vector<std::string>{"RenderStaticGeometry 2 pass 1", "RenderStaticGeometry 2 pass 2",
                                        "RenderStaticGeometry 1 pass 1", "RenderStaticGeometry 1 pass 2",
                                        "RenderStaticGeometry 2 pass 1", "RenderStaticGeometry 2 pass 2",
                                        "RenderStaticGeometry 1 pass 1", "RenderStaticGeometry 1 pass 2"}));
    // An entry moved elsewhere takes its meshes along at the next pass.
    entry->m_vInstancePos = kFarAway;
    VisRenderContextList_cl::RenderFrame();
    EXPECT_EQ(floor->GetTransform().translation, kFarAway);
    EXPECT_EQ(VisStaticMeshInstance_cl::SearchByName("Stage_Floor"), floor);
    entry->Clear();
    EXPECT_EQ(VisStaticMeshInstance_cl::SearchByName("Stage_Floor"), nullptr) << "freed with the entry";
}

// A prefab that is missing, damaged or cannot be made adds no entry and
// leaves nothing in the world; the journal says why.
TEST_F(BackdropFixture, AMissingOrDamagedPrefabAddsNoEntry) {
    struct Case {
        const char* name;
        std::string path;
        const char* why;
    };
    const Case cases[] = {
        {"missing", dir / "Nowhere.vprefab", ": not loaded"},
        {"damaged", File("Damaged.vprefab", "<prefab><entity pos=\"1 2\"/></prefab>"), ": not loaded"},
        {"cut off", File("Cut.vprefab", "<prefab><entity class=\"VisBaseEntity_cl\""), ": not loaded"},
        {"unknown class",
         File("Unknown.vprefab", "<prefab><entity class=\"VisBaseEntity_cl\"/><entity class=\"NoSuchClass\"/></prefab>"),
         ": not made"},
        {"missing effect",
         File("NoEffect.vprefab",
              "<prefab><entity class=\"VisBaseEntity_cl\"/><effect file=\"" + (dir / "None.vpfx") + "\"/></prefab>"),
         ": not made"},
    };
    ASSERT_TRUE(InitPreview());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int entities = VisGame_cl::GetEntityCount();
        preview.SpawnPrefab(c.path.c_str(), kFarAway);
        EXPECT_EQ(preview.GetPrefabCount(), 0);
        EXPECT_EQ(preview.GetCurrentEntry(), nullptr);
        EXPECT_EQ(VisGame_cl::GetEntityCount(), entities) << "what was made is removed again";
        ASSERT_FALSE(MoverPreviewComponent::Journal().empty());
        EXPECT_EQ(MoverPreviewComponent::Journal().back(), "SpawnPrefab " + c.path + c.why);
    }
    MoverPreviewComponent::ClearDrawLog();
    VisRenderContextList_cl::RenderFrame();
    EXPECT_EQ(MoverPreviewComponent::DrawLog(), std::deque<std::string>{"clear"});
}

// Furniture framing: d1 = 200 (camera), d2 = 80 (pivot) along 30 degrees up
// from a table at P = (100, 200, 10) whose diameter is D = |(70, 20, 40)|;
// both raised by D/4 unless the kind is 2 to 5; the camera looks at P for
// kinds 0 and 2 to 5, else at P + (0, 0, D/4).
TEST_F(BackdropFixture, FitModesTwoAndThreeFrameTheFurnitureByItsRow) {
    ASSERT_TRUE(InitPreview());
    CBatchObject table;
    LoadTable(table);
    const hkvVec3 at(100.0f, 200.0f, 10.0f);
    table.SetPosition(at);
    const float d = hkvVec3(70.0f, 20.0f, 40.0f).getLength();
    ASSERT_FLOAT_EQ(table.GetDiameter(), d);
    const float across = std::cos(30.0f * 3.14159265358979f / 180.0f);
    struct Case {
        int kind, mode;
        bool raised, lookUp;
    };
    const Case cases[] = {{0, 2, true, false}, {1, 2, true, true}, {2, 3, false, false},
                          {5, 2, false, false}, {6, 3, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " mode " + std::to_string(c.mode));
        TB_MYROOM_FURNITURE row{};
        row.key = 40001;
        row.kind = static_cast<std::uint32_t>(c.kind);  // the furniture kind
        row.previewCameraDistance = 200;
        row.previewPivotDistance = 80;
        row.f4 = 999;  // the columns beside them are not read
        row.outfitFlag = 999;
        row.f20 = 999;
        preview.SetPreviewObject(&table, c.mode);
        preview.FitCamera(60.0f, c.mode, &row, -1.0f);
        const float raise = c.raised ? d / 4.0f : 0.0f;
        const hkvVec3 camera(0.0f, -across * 200.0f, 100.0f + raise), pivot(0.0f, -across * 80.0f, 40.0f + raise);
        EXPECT_EQ(preview.GetFitMode(), c.mode);
        EXPECT_FLOAT_EQ(preview.GetZoom(), 1.0f);
        EXPECT_NEAR(preview.GetCameraOffset().x, 0.0f, 1e-4f);
        EXPECT_NEAR(preview.GetCameraOffset().y, camera.y, 1e-3f);
        EXPECT_NEAR(preview.GetCameraOffset().z, camera.z, 1e-3f);
        EXPECT_NEAR(preview.GetPivotOffset().y, pivot.y, 1e-3f);
        EXPECT_NEAR(preview.GetPivotOffset().z, pivot.z, 1e-3f);
        const hkvVec3 eye = at + camera;
        EXPECT_NEAR(preview.GetCameraPosition().y, eye.y, 1e-3f);
        EXPECT_NEAR(preview.GetCameraPosition().z, eye.z, 1e-3f);
        hkvVec3 look = (c.lookUp ? at + hkvVec3(0.0f, 0.0f, d / 4.0f) : at) - eye;
        look.normalize();
        EXPECT_NEAR(preview.GetCameraDirection().x, look.x, 1e-4f);
        EXPECT_NEAR(preview.GetCameraDirection().y, look.y, 1e-4f);
        EXPECT_NEAR(preview.GetCameraDirection().z, look.z, 1e-4f);
        // The next frame keeps the camera where the fit put it (zoom 1).
        preview.Update(0.0f);
        EXPECT_NEAR(preview.GetCameraPosition().y, eye.y, 1e-3f);
        EXPECT_NEAR(preview.GetCameraPosition().z, eye.z, 1e-3f);
    }

    // Without the row or without the object only the mode is stored.
    TB_MYROOM_FURNITURE row{};
    row.previewCameraDistance = 500;
    row.previewPivotDistance = 300;
    preview.FitCamera(180.0f, 0, nullptr, 2.0f);
    preview.Update(0.0f);
    const hkvVec3 before = preview.GetCameraPosition(), offset = preview.GetCameraOffset();
    struct Missing {
        const char* name;
        bool object, row;
        int mode;
    };
    for (const Missing m : {Missing{"no row", true, false, 2}, Missing{"no object", false, true, 3}}) {
        SCOPED_TRACE(m.name);
        preview.SetPreviewObject(m.object ? &table : nullptr, m.mode);
        preview.FitCamera(60.0f, m.mode, m.row ? &row : nullptr, 0.5f);
        EXPECT_EQ(preview.GetFitMode(), m.mode);
        EXPECT_FLOAT_EQ(preview.GetZoom(), 2.0f);
        EXPECT_EQ(preview.GetCameraPosition(), before);
        EXPECT_EQ(preview.GetCameraOffset(), offset);
    }
    preview.SetPreviewObject(nullptr, 0);
}

// A previewed piece's own alpha entity writes depth while it is shown and
// stops when a mover (or none) takes its place; the piece is shown, framed
// to its top, and the preview's context gathers every scene element.
TEST_F(BackdropFixture, APiecesAlphaEntitySwitchesItsDepthWriteAndTheContextHasItsCollector) {
    AppearanceJournal::Enable(true);
    AppearanceJournal::Clear();
    ASSERT_TRUE(InitPreview());
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("VisibilityCollector"),
              std::vector<std::string>{"VisibilityCollector equip_preview types -1"});
    VisionVisibilityCollector_cl* collector = preview.GetContext()->GetVisibilityCollector();
    ASSERT_NE(collector, nullptr);
    EXPECT_EQ(collector->GetElementTypes(), -1);
    EXPECT_EQ(collector->GetRenderContext(), preview.GetContext());

    CBatchObject table;
    LoadTable(table);
    table.SetPosition(hkvVec3(0.0f, 0.0f, 10.0f));
    auto* alpha = dynamic_cast<VAlphaStaticEntity_cl*>(table.GetModelEntity());
    ASSERT_NE(alpha, nullptr);
    alpha->SetActive_Depth(false);
    table.SetVisible(false);
    AppearanceJournal::Clear();
    preview.SetPreviewObject(&table, 0);
    EXPECT_TRUE(alpha->IsActive_Depth());
    EXPECT_EQ(alpha->GetVisibleBitmask(), 0xFFFFFFFFu) << "shown";
    EXPECT_FLOAT_EQ(preview.GetTargetHeight(), 50.0f) << "its Z and its box's height";
    preview.SetPreviewMover(nullptr, nullptr, -1.0f);
    EXPECT_FALSE(alpha->IsActive_Depth());
    const std::string n = std::to_string(alpha->GetEntityNumber());
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("SetActive_Depth"),
              (std::vector<std::string>{"SetActive_Depth 1 " + n, "SetActive_Depth 0 " + n}));
    preview.SetPreviewObject(nullptr, 0);
    AppearanceJournal::Enable(false);
}

// A mesh whose one surface glows, with the shader flags given and lit from
// the light grid.
VDynamicMesh* GlowMesh(unsigned shaderFlags) {
    auto* mesh = new VDynamicMesh(1);
    auto* technique = new VCompiledTechnique("GlowToonEffect");
    technique->SetShaderFlags(shaderFlags);
    VisSurfaceEffects::Add(mesh, "shaders\\QMCellShading.ShaderLib", "GlowToonEffect", "")->technique = technique;
    mesh->SetLightGridLit(true);
    return mesh;
}

// The glow draws an entity skinned on the processor only once its animated
// vertices exist, lights from the grid an entity whose model and shaders
// take it, and the passes ask for the shader preference first.
TEST(MoverPreviewGlowSteps, AnimationFilterLightGridAndShaderPreference) {
    VSmartPtr<VisRenderContext_cl> source(new VisRenderContext_cl(nullptr, 90.0f, 60.0f, 438, 424, 5.0f, 30000.0f));
    VSmartPtr<VTextureObject> color(VisTextureManager_cl::CreateRenderableTexture("<color>", 438, 424, 2));
    VUIFakeHDRManager manager;
    manager.SetSources(source.GetPtr(), nullptr, color.GetPtr(), nullptr);
    manager.Begin();
    ASSERT_TRUE(manager.GetPostProcess() && manager.GetPostProcess()->IsActive());
    VSmartPtr<VDynamicMesh> lit(GlowMesh(0x1)), unlit(GlowMesh(0x8));
    VisBaseEntity_cl plain, waiting, onCard, flat;
    plain.SetMesh(lit.GetPtr());
    waiting.SetMesh(lit.GetPtr());
    onCard.SetMesh(lit.GetPtr());
    flat.SetMesh(unlit.GetPtr());
    VSmartPtr<VisAnimConfig_cl> cpu(new VisAnimConfig_cl(VisAnimConfig_cl::SKELETAL));
    cpu->SetHasResultBuffer(false);
    VSmartPtr<VisAnimConfig_cl> gpu(new VisAnimConfig_cl(VisAnimConfig_cl::SKELETAL));
    gpu->SetSkinningMode(VisAnimConfig_cl::kSkinningOnGpu);
    gpu->SetHasResultBuffer(false);
    waiting.SetAnimConfig(cpu.GetPtr());
    onCard.SetAnimConfig(gpu.GetPtr());
    for (VisBaseEntity_cl* e : {&plain, &waiting, &onCard, &flat}) ASSERT_TRUE(manager.AddGlowEntity(e));

    VisRenderLoopHelper_cl::ClearDrawLog();
    VisRenderContextList_cl::RenderFrame();
    const auto number = [](const VisBaseEntity_cl& e) { return std::to_string(e.GetEntityNumber()); };
    std::vector<std::string> glow;
    for (const std::string& line : VisRenderLoopHelper_cl::GetDrawLog())
        if (line.rfind("TrackLightGridInfo entity", 0) == 0 || line.rfind("RenderEntityByGlow", 0) == 0)
            glow.push_back(line);
    EXPECT_EQ(glow, (std::vector<std::string>{"TrackLightGridInfo entity " + number(plain),
                                              "RenderEntityByGlow " + number(plain) + " 1",
                                              "TrackLightGridInfo entity " + number(onCard),
                                              "RenderEntityByGlow " + number(onCard) + " 1",
                                              "RenderEntityByGlow " + number(flat) + " 1"}));
    // Once its animation has run, the waiting entity is drawn too.
    cpu->SetHasResultBuffer(true);
    VisRenderLoopHelper_cl::ClearDrawLog();
    VisRenderContextList_cl::RenderFrame();
    EXPECT_EQ(EngineDraws("RenderEntityByGlow " + number(waiting)).size(), 1u);

    const std::vector<std::string> log = VisRenderLoopHelper_cl::GetDrawLog();
    const auto preference = std::find(log.begin(), log.end(), "SetShaderPreference 112");
    ASSERT_NE(preference, log.end());
    ASSERT_NE(preference + 1, log.end());
    EXPECT_EQ((preference + 1)->rfind("Activate VUIFakeHDRPostProcess:PingPong", 0), 0u) << *(preference + 1);
    manager.End();
    VisSurfaceEffects::Forget(lit.GetPtr());
    VisSurfaceEffects::Forget(unlit.GetPtr());
}

}  // namespace
}  // namespace mover_preview_backdrop_test
