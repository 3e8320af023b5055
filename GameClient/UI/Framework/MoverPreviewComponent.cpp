/*
 * Draws a mover or an object, with a chosen prefab entry behind it, into an off-screen colour
 * target that replaces a named image of a Scaleform movie. InitWithTargetSize builds the light
 * grid, the targets and the render context; the setters and Fit then choose the subject and the
 * camera offsets. Update applies held controls and places the camera, while the context's render
 * loop calls RenderPreview to draw whatever state those calls left. The mover is kept by id and
 * looked up again at each use, but the object is a plain pointer. BeginLightGrid must run before a
 * frame if the engine's grid is to return after it.
 */
#include "UI/Framework/MoverPreviewComponent.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <cstdio>

#include "Engine/VPrefab.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisLightGrid.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/VisRendererNode.h"
#include "Engine/VisStaticMeshInstance.h"
#include "Engine/VisTextureManager.h"
#include "Engine/Vision.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Objects/CBatchObject.h"
#include "GameObject/Objects/CGachaEffectObject.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/PlanarWater.h"
#include "GamePlugin/VGateEntity.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/VUIFakeHDR.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformTexture.h"

#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerDynamicLoadingSet.h"
#include "GameObject/Player/PlayerTables.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/CMover.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"

namespace MoverPreviewJournal {

// The %g format gives six significant digits without trailing zeros, so 0.5 is written as 0.5 and
// 90 as 90. The longest result fits the buffer easily.
std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%g", static_cast<double>(v));
    return buffer;
}

// Three numbers "x,y,z" (a negative zero written as 0).
std::string Triple(const hkvVec3& v) {
    // Adding a positive zero turns -0.0 into 0.0 and changes no other number; without it %g would
    // print -0. A floating-point mode that relaxes signed zeros may drop the addition.
    return Number(v.x + 0.0f) + "," + Number(v.y + 0.0f) + "," + Number(v.z + 0.0f);
}

// The camera's limits: the drag and the wheel, then the held keys.
constexpr float kHeightPerPixel = 0.002f, kMinHeight = 0.1f, kMaxHeight = 0.8f;
constexpr float kMinDistance = 0.0f, kMaxDistance = 2.5f;
constexpr float kHeldMinHeight = 0.11f, kHeldMaxHeight = 0.8f;
// Rates are per second of held time: 0.1 seconds turns the subject by 9 degrees, or moves the zoom
// or the height factor by 0.1.
constexpr float kHeldTurnPerSecond = 90.0f, kHeldFactorPerSecond = 1.0f;
constexpr float kStartHeight = 0.5f;
constexpr float kUpdateMinHeight = 0.11f;
// Update applies these limits after MoveCamera has applied its own, so a furniture zoom that the
// wheel took to 2.5 comes back to 1.5 at the next Update.
constexpr float kMaxCharacterZoom = 2.5f, kMaxFurnitureZoom = 1.5f;
constexpr float kPi = 3.14159265358979f;
constexpr float kDegrees = kPi / 180.0f;
// Furniture framing: the camera and the pivot 30 degrees above the piece's
// level, raised by a quarter of its diameter unless it hangs on a wall or is
// a wall or floor covering (kinds 2 to 5).
constexpr float kFurnitureElevation = 30.0f * kDegrees;
constexpr float kFurnitureRaise = 0.25f;
bool FlatFurniture(int kind) { return kind >= 2 && kind <= 5; }
// The targets: an 8-bit colour target and a depth-stencil one, both kept by
// the engine's texture caches.
constexpr int kColorFormat = 2, kDepthFormat = 68;
constexpr unsigned kTargetResourceFlag = 0x200;
constexpr float kNearClip = 5.0f, kFarClip = 30000.0f;
constexpr unsigned kContextRenderFlags = 0x80606;
constexpr float kContextPriority = 100000.0f;
// The light grid: full-bright white over this box, lit from +Y.
constexpr float kLightGridExtent = 1000.0f;
// Colour, depth and stencil cleared each frame; the engine's fixed size of
// a shader assignment list.
constexpr unsigned kClearAll = 7;
constexpr int kMaxShaderAssignments = 1024;
// The scratch particle groups every preview pass collects into (the static
// geometry's collection starts empty).
constexpr int kScratchParticleGroups = 512;
// A backdrop's static mesh: the identity test of its moved placement and
// the two pass types its surfaces are drawn with.
constexpr float kIdentityTolerance = 1e-5f;
constexpr int kStaticGeometryPasses[] = {1, 2};

// The default zoom of each fit mode 0..3, and whether the mode's camera is
// placed by Update.
struct FitRule {
    // Taken by Fit when its caller passes a zoom of zero or less, as the -1 of StageCharacter and
    // SetPreviewObject.
    float defaultZoom;
    bool updated;
};
// Indexed directly by fit mode, so it needs one row for each mode up to kLastFitMode. Fit turns
// other modes away before it reads the table; a new mode needs a new row and a higher limit
// together.
constexpr FitRule kFitRules[] = {{1.75f, true}, {1.3f, false}, {1.0f, true}, {1.0f, true}};
constexpr int kLastFitMode = 3;

// Mode 1 is left out because Fit sets its camera position directly and stores no offsets.
// PlaceCamera would move that camera by the offsets of whichever mode came before.
bool Turnable(int fitMode) { return fitMode == 0 || fitMode == 2 || fitMode == 3; }

// The height a class row gives its characters on a preview.
float CharacterHeight(const CMover& mover) {
    // A mover that is no player, or a player without a row, gets 0. Fit then makes both mode 0
    // offsets zero, which puts the camera on the subject until FitCamera supplies a real height.
    const auto* player = dynamic_cast<const CPlayer*>(&mover);
    const TB_CHARACTER_INFO* row = player ? player->GetCharacterInfoRow() : nullptr;
    return row ? static_cast<float>(row->previewHeight) : 0.0f;
}

}  // namespace MoverPreviewJournal

// The preview context's loop: it draws the backdrop, the object and the
// mover of its component, or nothing while the UI holds the render loops.
class MoverPreviewRenderLoop : public IVisRenderLoop_cl {
public:
    explicit MoverPreviewRenderLoop(MoverPreviewComponent* owner) : m_pOwner(owner) {}
    void OnDoRenderLoop(void*) override {
        // While the loops are locked even the clear is skipped, so this loop leaves the target
        // with the last picture it drew.
        if (!m_pOwner || UIManager::GetInstance().IsRenderLoopLocked()) return;
        m_pOwner->RenderPreview();
    }
    // For a loop that outlives its component through another reference: with the owner gone,
    // OnDoRenderLoop returns at once.
    void Detach() { m_pOwner = nullptr; }

private:
    MoverPreviewComponent* m_pOwner;
};

MoverPreviewComponent::MoverPreviewComponent(void*, int mode)
    : m_iMode(mode), m_pGlowManager(std::make_unique<VUIFakeHDRManager>()) {
    ++g_iLivePreviewCount;
    // Outlines are drawn whatever the options while a preview is up. Its end
    // leaves the flag as it is: the intro camera sets and clears it as well.
    CMover::m_bOutlineForcedRendering = g_iLivePreviewCount > 0;
}

// Takes the preview down from the inside out: the spawned instances are cleared while their
// prefabs are still listed, and the context leaves the engine's list after its loop has been cut
// off.
MoverPreviewComponent::~MoverPreviewComponent() {
    for (const auto& entry : m_Entries) entry->Clear();
    m_Entries.clear();
    m_Prefabs.clear();
    if (m_spContext) {
        // The loop holds a plain pointer to this component, so it has to be detached before the
        // component's memory goes.
        if (auto* loop = dynamic_cast<MoverPreviewRenderLoop*>(m_spContext->GetRenderLoop())) loop->Detach();
        m_spContext->SetRenderLoop(nullptr);
        VisRenderContextList_cl::RemoveContext(m_spContext.GetPtr());
    }
    --g_iLivePreviewCount;
    Note("Delete");
}

// Drops the oldest line once kJournalCapacity is reached, so drawing each frame cannot make the
// log grow without end.
void MoverPreviewComponent::Drew(std::string line) {
    if (s_DrawLog.size() >= kJournalCapacity) s_DrawLog.pop_front();
    s_DrawLog.push_back(std::move(line));
}

namespace {
// The particle groups of one preview pass, shared by every preview.
VisParticleGroupCollection_cl& ScratchParticles() {
    // Built at first use and reused, which saves an allocation per frame. Sharing it between
    // previews works because RenderPreview clears, fills and draws it within one call; nothing may
    // rely on its content afterwards.
    static VisParticleGroupCollection_cl groups(MoverPreviewJournal::kScratchParticleGroups);
    return groups;
}
VisStaticGeometryInstanceCollection_cl& ScratchGeometry() {
    static VisStaticGeometryInstanceCollection_cl geometry;
    return geometry;
}
const char* PassName(bool preBasePass) { return preBasePass ? "pre" : "post"; }
}  // namespace

// Id 0 stands for no mover. The lookup at each call means that a mover the object manager no
// longer finds reads as none, where a kept pointer would dangle.
CMoverEx* MoverPreviewComponent::FindMover() const {
    return g_pObjectMng && m_uMoverId ? g_pObjectMng->GetMoverObject(m_uMoverId) : nullptr;
}

// Draws one frame: the preview's light grid goes in, the target is cleared, and two passes go over
// the entry, the object and the mover in that order. Particles shared by both passes are gathered
// in the first one and drawn once after the second, so they do not appear at double strength.
void MoverPreviewComponent::RenderPreview() {
    namespace J = MoverPreviewJournal;
    if (m_spPreviewLightGrid) VisRenderLoopHelper_cl::SetLightGrid(m_spPreviewLightGrid.GetPtr());
    // RenderEntity and RenderParticles add to these lists again during the frame, so what the
    // previous frame left must go first.
    if (m_bGlow) m_pGlowManager->ClearFrameLists();
    // The clear colour has zero alpha, so the parts of the target nothing draws on stay
    // transparent when the movie blends the image by its alpha.
    VisRenderLoopHelper_cl::ClearScreen(J::kClearAll, VColorRef(0, 0, 0, 0), 1.0f, 0);
    Drew("clear");
    ScratchParticles().Clear();
    ScratchGeometry().Clear();
    CMoverEx* mover = FindMover();
    for (const bool pre : {true, false}) {
        const std::string pass = PassName(pre);
        if (const Entry* entry = GetCurrentEntry()) {
            const std::string what = pass + " entry " + std::to_string(m_iCurrentEntry);
            Drew(what);
            RenderEntry(*entry, pre, what);
        }
        if (m_pObject) {
            Drew(pass + " object");
            // An object may bring a model entity, a prefab instance or both, so the two are
            // checked separately and neither excludes the other.
            if (VisBaseEntity_cl* own = m_pObject->GetModelEntity()) {
                Drew(pass + " object entity " + std::to_string(own->GetEntityNumber()));
                RenderEntity(own, pre);
            }
            if (const VPrefabInstanceInfo* prefab = m_pObject->GetPrefabInstance())
                RenderEntry(*prefab, pre, pass + " object");
        }
        if (mover) RenderMover(*mover, pre);
    }
    RenderParticles(ScratchParticles());
    // The engine's grid back, also when it had none.
    if (m_bLightGridKept) VisRenderLoopHelper_cl::SetLightGrid(m_spSavedLightGrid.GetPtr());
}

// Sorts each element of the instance into static mesh, particle effect or entity; the first match
// handles it and moves on. The text in what carries the pass and the source, and starts each log
// line.
void MoverPreviewComponent::RenderEntry(const VPrefabInstanceInfo& entry, bool preBasePass, const std::string& what) {
    for (int i = 0; i < entry.GetCount(); ++i) {
        if (VisStaticMeshInstance_cl* mesh = entry.GetStaticMesh(i)) {
            // Placed where the entry stands (its rotation kept), then its
            // sub-meshes drawn with the surface shaders of both pass types.
            VisStaticMeshTransform placed = mesh->GetTransform();
            placed.translation = entry.m_vInstancePos;
            mesh->SetTransform(placed, MoverPreviewJournal::kIdentityTolerance);
            VisStaticGeometryInstanceCollection_cl& geometry = ScratchGeometry();
            // The collection is shared and refilled for each mesh. Without this clear the draw
            // below would repeat the sub-meshes of the meshes before it.
            geometry.Clear();
            for (int n = 0; n < mesh->GetSubmeshInstanceCount(); ++n) geometry.AppendEntry(mesh->GetSubmeshInstance(n));
            Drew(what + " static mesh " + mesh->GetMeshName());
            for (const int passType : MoverPreviewJournal::kStaticGeometryPasses)
                VisRenderLoopHelper_cl::RenderStaticGeometrySurfaceShaders(geometry, passType);
            continue;
        }
        if (VisParticleEffect_cl* effect = entry.GetParticleEffect(i)) {
            // Collected once a frame: both passes see the same groups.
            if (preBasePass)
                for (int g = 0; g < effect->GetParticleGroupCount(); ++g)
                    ScratchParticles().AppendEntry(effect->GetParticleGroup(g));
            continue;
        }
        VisBaseEntity_cl* entity = entry.GetObject(i);
        if (!entity) continue;
        const std::string number = std::to_string(entity->GetEntityNumber());
        // This test has to stay ahead of the mirror test below, which skips its entity: a water
        // that is also a mirror would otherwise not be drawn at all.
        if (auto* water = dynamic_cast<PlanarWater_cl*>(entity)) {
            // Out of the scene's own drawing; drawn here alone, in its order.
            VisMirror_cl::RemoveDefaultVisibilityObject(water);
            VisMeshBufferObject_cl* surface = water->GetMeshBufferObject();
            Drew(what + " water " + number);
            VisRenderLoopHelper_cl::RenderMeshBufferObjects(&surface, 1, surface ? surface->GetOrder() : 0u);
            continue;
        }
        if (dynamic_cast<VisMirror_cl*>(entity)) continue;
        Drew(what + " entity " + number);
        RenderEntity(entity, preBasePass);
    }
}

void MoverPreviewComponent::RenderEntity(VisBaseEntity_cl* entity, bool preBasePass) {
    // An entity without a mesh or with an empty visible bitmask is left out of the glow list too,
    // since the return comes before both steps.
    if (!entity || !entity->GetMesh() || entity->GetVisibleBitmask() == 0) return;
    // Every surface of the mesh is drawn by its own shader in either pass.
    const int shaders = std::min(entity->GetMesh()->GetSurfaceCount(), MoverPreviewJournal::kMaxShaderAssignments);
    // The count is capped at the size of the assignment list, so a mesh with 1500 surfaces would
    // be drawn with 1024 shaders. A mesh with no surfaces skips the draw but still reaches the
    // glow manager.
    if (shaders > 0) {
        VisRenderLoopHelper_cl::TrackLightGridInfo(m_vLightGridColors);
        VisRenderLoopHelper_cl::RenderEntityWithSurfaceShaderList(entity, shaders);
    }
    (void)preBasePass;
    if (m_bGlow) m_pGlowManager->AddGlowEntity(entity);
}

// Covers up to three entities: the item's own, that of its second item and that of its promotion
// item. It goes one level deep, so a second item's own sub-items are not followed.
void MoverPreviewComponent::RenderItem(const CItem& item, bool preBasePass) {
    RenderEntity(item.GetEntity(), preBasePass);
    if (const CItem* second = item.GetSecondEntity()) RenderEntity(second->GetEntity(), preBasePass);
    if (const CItem* promotion = item.GetPromoSubItem()) RenderEntity(promotion->GetEntity(), preBasePass);
}

// Draws what a character wears on top of its own mesh. RenderMover asks for the base parts for
// players and leaves them out for summoned monsters.
void MoverPreviewComponent::RenderCharacterParts(CMoverEx& mover, bool preBasePass, bool baseParts) {
    auto* particles = static_cast<VCharacterParticleComponent*>(
        mover.GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)));
    const CEquipItem* equip = mover.GetEquip();
    // Both are needed: a mover that lacks the particle component gets no parts drawn either, even
    // when it has equipment.
    if (!particles || !equip) return;
    const std::string pass = PassName(preBasePass);
    const std::string id = std::to_string(mover.GetID());
    if (baseParts)
        for (int part = 1; part <= CEquipItem::kBaseParts; ++part)
            if (const CItem* item = equip->GetBaseEquipItem(part); item && item->IsValid() && item->IsEntityShown()) {
                Drew(pass + " base " + id + " " + std::to_string(part));
                RenderItem(*item, preBasePass);
            }
    // Player slots count from 0, while the base parts above count from 1 up to and including
    // kBaseParts.
    for (int slot = 0; slot < CEquipItem::kPlayerSlots; ++slot)
        if (const CItem* item = equip->GetEquipItem(slot); item && item->IsValid() && item->IsEntityShown()) {
            Drew(pass + " part " + id + " " + std::to_string(slot));
            RenderItem(*item, preBasePass);
        }
    // Gathered in the first pass alone, because RenderPreview draws the scratch groups once for
    // both passes.
    if (preBasePass) particles->GetPreviewParticleList(ScratchParticles());
}

void MoverPreviewComponent::RenderMover(CMoverEx& mover, bool preBasePass) {
    // A player whose new equipment still loads would show half dressed.
    if (const auto* player = dynamic_cast<const CPlayer*>(&mover); player && player->IsEquipChangeLoading()) return;
    const std::string pass = PassName(preBasePass);
    if (auto* gacha = dynamic_cast<CGachaEffectObject*>(&mover)) {
        // These groups go into a collection of their own and are drawn at once, ahead of the
        // mover's entity, instead of waiting for the end of the frame with the scratch groups.
        if (const CGachaEffectObject::ParticleGroups* own = gacha->CollectParticleGroups(); own && !own->empty()) {
            VisParticleGroupCollection_cl groups(static_cast<int>(own->size()));
            for (ParticleGroupBase_cl* group : *own) groups.AppendEntry(group);
            RenderParticles(groups);
        }
    }
    for (const std::uint32_t id : mover.GetSummons()) {
        CMoverEx* summon = g_pObjectMng ? g_pObjectMng->GetMoverObject(id) : nullptr;
        // The list holds ids, so a summon may be gone by now; one that is missing or hidden is
        // passed over without ending the loop.
        if (!summon || summon->GetVisibleBitmask() == 0) continue;
        Drew(pass + " summon " + std::to_string(id));
        RenderEntity(summon, preBasePass);
        if (dynamic_cast<CMonster*>(summon)) RenderCharacterParts(*summon, preBasePass, false);
    }
    Drew(pass + " mover " + std::to_string(mover.GetID()));
    RenderEntity(&mover, preBasePass);
    // A mover of another kind is drawn as its bare entity, without equipment.
    if (dynamic_cast<CPlayer*>(&mover)) RenderCharacterParts(mover, preBasePass, true);
}

void MoverPreviewComponent::RenderParticles(const VisParticleGroupCollection_cl& groups) {
    if (groups.GetNumEntries() == 0) return;
    Drew("particles " + std::to_string(groups.GetNumEntries()));
    VisRenderLoopHelper_cl::RenderParticleSystems(groups, 0xFFFFFFFFu, 0u);
    if (m_bGlow) m_pGlowManager->AddParticleGroups(groups);
}

// Without a main context the answer is the default horizontal angle and a vertical angle of 0,
// which CreateTargets takes as a request to work it out from the target's proportions.
void MoverPreviewComponent::GetMainFieldOfView(float& fovX, float& fovY) {
    fovX = VisRenderContext_cl::kDefaultFovX;
    fovY = 0.0f;
    if (const VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext()) main->GetFOV(fovX, fovY);
}

// Makes the colour target, the depth target and the context, in that order. A failure of either
// target returns before the context exists, so InitWithTargetSize can be tried again.
bool MoverPreviewComponent::CreateTargets(int width, int height, float fovX, float fovY) {
    namespace J = MoverPreviewJournal;
    const std::string base = "MoverPreviewComponent";
    VisRenderableTextureConfig_t config;
    config.m_iWidth = width;
    config.m_iHeight = height;
    config.m_eFormat = J::kColorFormat;
    // The multisampling goes into the shared config before the first texture is made and stays
    // there for the depth target, because colour and depth targets bound together must agree in
    // their sample count.
    if (const VForwardRenderingSystem* renderer = VisRendererNodes::FindFirstForwardRenderer())
        renderer->ApplyMultisampling(config);
    VTextureObject* color = VisTextureManager_cl::CreateRenderableTexture(("<" + base + ">").c_str(), config);
    if (!color) return false;
    m_spColorTarget = color;
    config.m_eFormat = J::kDepthFormat;
    config.m_bIsDepthStencilTarget = true;
    config.m_bRenderTargetOnly = true;
    VTextureObject* depth = VisTextureManager_cl::CreateRenderableTexture(("<" + base + "_ds>").c_str(), config);
    if (!depth) return false;
    m_spDepthTarget = depth;
    // Derives the vertical angle from the horizontal one by the target's proportions. With 90
    // degrees and 800x400 the tangent of 45 is 1, times 400/800 is 0.5, and twice its arc tangent
    // gives about 53.1 degrees.
    if (fovY <= 0.0f && width > 0)
        fovY = 2.0f * std::atan(std::tan(fovX * 0.5f * J::kDegrees) * static_cast<float>(height) /
                                static_cast<float>(width)) / J::kDegrees;
    m_spCamera = new VisContextCamera_cl();
    m_spContext =
        new VisRenderContext_cl(m_spCamera.GetPtr(), fovX, fovY, width, height, J::kNearClip, J::kFarClip);
    m_spContext->SetRenderFlags(J::kContextRenderFlags);
    m_spContext->SetName(m_sName.c_str());
    m_spContext->SetRenderTarget(0, color);
    m_spContext->SetDepthStencilTarget(depth);
    // Everything of the scene is visible to the preview's own collector.
    m_spContext->SetVisibilityCollector(
        new VisionVisibilityCollector_cl(VisionVisibilityCollector_cl::kAllElementTypes), true);
    AppearanceJournal::Add("VisibilityCollector %s types %d", m_sName.c_str(),
                           m_spContext->GetVisibilityCollector()->GetElementTypes());
    m_spContext->SetRenderLoop(new MoverPreviewRenderLoop(this));
    color->AddResourceFlag(J::kTargetResourceFlag);
    depth->AddResourceFlag(J::kTargetResourceFlag);
    m_spContext->SetPriority(J::kContextPriority);
    // Joins the engine's list last, when the targets, the collector, the loop and the priority are
    // set, so that no half-built context can be rendered.
    VisRenderContextList_cl::AddContext(m_spContext.GetPtr());
    return true;
}

// The extent is half a side: the box runs from -1000 to 1000 on each axis around the world's
// origin. The directional colours are worked out once here and handed over again with each entity
// RenderEntity draws.
void MoverPreviewComponent::CreateLightGrid() {
    namespace J = MoverPreviewJournal;
    const hkvVec3 white(1.0f, 1.0f, 1.0f);
    m_spPreviewLightGrid = VLightGrid_cl::CreateFullbrightLightGrid(
        hkvVec3(-J::kLightGridExtent, -J::kLightGridExtent, -J::kLightGridExtent),
        hkvVec3(J::kLightGridExtent, J::kLightGridExtent, J::kLightGridExtent), white, 1.0f);
    VLightGrid_cl::GetDirectionalLightColors(hkvVec3(0.0f, 1.0f, 0.0f).getNormalized(), white, white,
                                             m_vLightGridColors);
}

// Swaps the movie's image named m_sName for the colour target. It needs a live movie that exports
// that name as an image, and CreateTargets must have run first; otherwise it changes nothing and
// answers false.
bool MoverPreviewComponent::BindMovieTexture() {
    Scaleform::GFx::Movie* movie = m_pMovie ? m_pMovie->GetGFxMovieInstance() : nullptr;
    if (!movie || !movie->IsAlive() || !m_spColorTarget) return false;
    if (movie->FindExport(m_sName) != Scaleform::GFx::Movie::ExportKind::Image) return false;
    VSmartPtr<VScaleformTexture> texture(VScaleformManager::GlobalManager().ConvertTexture(m_spColorTarget.GetPtr()));
    if (!texture || !VScaleformImages::SetImage(movie, m_sName.c_str(), texture.GetPtr(), 1.0f, 1.0f)) return false;
    VScaleformImages::Refresh(movie);
    return true;
}

void MoverPreviewComponent::Note(std::string line) {
    CDebugLog::ShowLog(2, "MoverPreviewComponent>> %s", line.c_str());
    if (s_Journal.size() >= kJournalCapacity) s_Journal.pop_front();
    s_Journal.push_back(std::move(line));
}

bool MoverPreviewComponent::InitWithTargetSize(VScaleformMovieInstance* movie, const char* bitmapName,
                                               int textureWidth, int textureHeight, int screenWidth, int screenHeight,
                                               float fovX, float fovY, bool glow, int mode) {
    // Once a context exists, further calls build nothing and repeat the result of the first
    // attempt, whatever their arguments. This also holds when the targets were made but the
    // movie's image could not be bound.
    if (m_spContext) return m_bInitialised;
    m_pMovie = movie;
    m_sName = bitmapName ? bitmapName : "";
    m_bGlow = glow;
    // The screen size goes into this journal line and has no effect on the targets, which take the
    // texture size.
    Note("Init " + m_sName + " " + std::to_string(textureWidth) + "x" + std::to_string(textureHeight) + " screen " +
         std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + " " + std::to_string(mode));
    CreateLightGrid();
    if (!CreateTargets(textureWidth, textureHeight, fovX, fovY) || !BindMovieTexture()) return false;
    m_bInitialised = true;
    // Waits for success because the glow manager takes the context, the camera and both targets,
    // which do not exist earlier.
    if (m_bGlow)
        m_pGlowManager->SetSources(m_spContext.GetPtr(), m_spCamera.GetPtr(), m_spColorTarget.GetPtr(),
                                   m_spDepthTarget.GetPtr());
    return true;
}

bool MoverPreviewComponent::Init(VScaleformMovieInstance* movie, const char* bitmapName, int width, int height,
                                 float fovX, float fovY, bool glow) {
    return InitWithTargetSize(movie, bitmapName, width, height, width, height, fovX, fovY, glow);
}

void MoverPreviewComponent::SetUpStage(VScaleformMovieInstance* movie, const char* bitmapName, int textureWidth,
                                       int textureHeight, const hkvVec3& stage, const hkvVec3& backdrop) {
    float fovX = 0.0f, fovY = 0.0f;
    GetMainFieldOfView(fovX, fovY);
    InitWithTargetSize(movie, bitmapName, textureWidth, textureHeight, Vision::Video::GetXRes(),
                       Vision::Video::GetYRes(), fovX, fovY, true);
    // The order matters for the index: a stage that loads becomes entry 0, the one selected below,
    // and the backdrop follows it. A prefab that fails to load adds no entry, so later ones move
    // up by one.
    SpawnPrefab(kStagePrefab, stage);
    SpawnPrefab(kBackdropPrefab, backdrop);
    SelectEntry(0);
}

CPlayer* MoverPreviewComponent::CreatePreviewPlayer(const hkvVec3& at, int characterClass, std::uint32_t objectId,
                                                   std::uint32_t look, std::uint8_t grade) {
    // Classes run from 1 to 9, which also keeps the narrowing to eight bits below from changing
    // the value. Callers must expect null here and when the manager creates no player.
    if (!g_pObjectMng || characterClass < 1 || characterClass > 9) return nullptr;
    CPlayer* model = g_pObjectMng->CreatePlayer(at, "", static_cast<std::uint8_t>(characterClass), objectId, 1, grade,
                                                look, false);
    if (!model) return nullptr;
    model->SetID(objectId);
    model->SetVisible(true);
    model->ClearStatus(kPreviewHiddenStatus);
    model->SetPreviewModel(true);
    return model;
}

// Copies the nine appearance keys, then applies the look of each kind. Keys 0 to 3 hold the base
// looks, 4 to 7 the view looks that replace them, and 8 the face.
void MoverPreviewComponent::ApplyOwnLooks(CPlayer& model, const CPlayer& me) {
    constexpr int kViewLookKey = 4, kFaceKey = 8, kFaceKind = 4;
    for (int key = 0; key <= kFaceKey; ++key) model.SetAppearanceKey(key, me.GetAppearanceKey(key));
    const auto look = [&me](int kind) {
        // The face is handled apart because it has no second key. The general rule below would
        // read key 8 as well, but would answer a zero with key 4, the view look of kind 0.
        if (kind == kFaceKind) return static_cast<int>(me.GetAppearanceKey(kFaceKey));
        // A view look of 0 means none. For kind 1, key 5 holding 30 gives 30; key 5 holding 0
        // gives the base look in key 1.
        const std::uint16_t view = me.GetAppearanceKey(kViewLookKey + kind);
        return static_cast<int>(view != 0 ? view : me.GetAppearanceKey(kind));
    };
    for (const int kind : {0, kFaceKind, 1, 2, 3}) model.ChangeCustomizePart(look(kind), kind, false);
}

// The look passed at creation follows the same rule ApplyOwnLooks uses for kind 0: key 4, or key 0
// when that is zero. The model therefore starts with the hair it ends up with.
CPlayer* MoverPreviewComponent::CreateOwnPreviewPlayer(const CPlayer& me, const hkvVec3& at, int characterClass,
                                                       std::uint32_t objectId) {
    constexpr int kViewHairKey = 4;
    const std::uint16_t view = me.GetAppearanceKey(kViewHairKey);
    CPlayer* model = CreatePreviewPlayer(at, characterClass, objectId, view != 0 ? view : me.GetAppearanceKey(0));
    if (model) ApplyOwnLooks(*model, me);
    return model;
}

bool MoverPreviewComponent::CaptureWornEquipment(const CPlayer& me, WornPiece (&out)[kPreviewSlots]) {
    bool any = false;
    for (int slot = 0; slot < kPreviewSlots; ++slot) {
        // Reset before the checks, so a slot that is skipped comes out empty instead of keeping
        // what the caller's array held.
        out[slot] = WornPiece{};
        const CItem* worn = me.FindEquipItem(slot);
        if (!worn || !worn->IsValid() || worn->HasFakeID() || worn->IsSetItem()) continue;
        const TB_ITEM* row = CTableManager::FindItem(worn->GetID());
        if (!row) continue;
        // A class of 0 in the row fits everyone; another value must match the player's own class.
        const int required = row->itemClass;
        if (required != 0 && required != me.GetClass()) continue;
        if (!CTableManager::FindItemClassify(row->classifyId)) continue;
        out[slot] = WornPiece{row->key, worn->GetDyeID()};
        any = true;
    }
    return any;
}

// Puts one item on the preview model, or takes the slot's item off when there is no row. Some body
// pieces look different together with the item in slot 11, so the link between them is resolved
// whichever of the two is put on last.
void MoverPreviewComponent::DressPreviewSlot(CPlayer& model, const TB_ITEM* row, int slot, std::uint32_t dyeId) {
    constexpr int kUpperSlot = 8, kLowerSlot = 15, kLinkedGearSlot = 11;
    if (slot < 0 || slot == kNoSlot) return;
    if (!row) {
        model.GetDynamicLoadingSet().UnequipItem(slot);
        return;
    }
    const auto wornId = [&model](int at) -> std::uint32_t {
        const CItem* item = model.GetEquip()->GetEquipItem(at);
        return item && item->IsValid() ? item->GetID() : 0u;
    };
    std::uint32_t itemId = row->key;
    if (slot == kUpperSlot || slot == kLowerSlot) {
        std::uint32_t shown = itemId;
        // With nothing worn in slot 11, or no link for the pair, the item keeps its own id.
        if (const std::uint32_t gear = wornId(kLinkedGearSlot);
            gear != 0 && CTableManager::FindItemAppearanceLink(itemId, gear, shown))
            itemId = shown;
    } else if (slot == kLinkedGearSlot) {
        // The same link from the other side: the body piece already worn is replaced by its linked
        // look. The first piece with a link ends the loop, so at most one of the two changes.
        for (const int body : {kUpperSlot, kLowerSlot}) {
            const CItem* worn = model.GetEquip()->GetEquipItem(body);
            if (!worn || !worn->IsValid()) continue;
            std::uint32_t shown = worn->GetID();
            if (!CTableManager::FindItemAppearanceLink(worn->GetID(), itemId, shown)) continue;
            auto relinked = std::make_unique<CItem>(shown, body);
            relinked->SetTblItem(CTableManager::FindItem(shown));
            // The dye is read before EquipChange fills the slot, since the old item may not
            // survive that call.
            relinked->SetDyeID(worn->GetDyeID());
            model.EquipChange(std::move(relinked), 0, body);
            break;
        }
    }
    auto item = std::make_unique<CItem>(itemId, slot);
    // After a link the id differs from the row passed in, so the shown item needs its own row. The
    // companions below still come from the row that was asked for.
    item->SetTblItem(itemId == row->key ? row : CTableManager::FindItem(itemId));
    item->SetDyeID(dyeId);
    model.EquipChange(std::move(item), 0, slot);
    if (const std::uint32_t companions = row->subModelId; companions != 0)
        model.ApplyEquipSetCompanions(static_cast<int>(companions), row->key, 0, 0);
}

void MoverPreviewComponent::StageCharacter(CPlayer& model) {
    // Turned to the front first, because SetPreviewMover takes its starting yaw from the model.
    model.SetOrientation(0.0f, 0.0f, 0.0f);
    // This returns early when the model is already the preview's mover, so the camera is fitted
    // again below for a model that is staged a second time.
    SetPreviewMover(&model, nullptr, -1.0f);
    // tb_Character_Info: the preview height is the 16-bit column after the key.
    if (const TB_CHARACTER_INFO* row = model.GetCharacterInfoRow())
        FitCamera(static_cast<float>(row->previewHeight), 0, nullptr, -1.0f);
    model.LoadDefaultItems();
    model.SetVisible(true);
    BeginLightGrid();
    model.SetMotion(1, true, 1);
}

// The limit must not be negative, as std::clamp needs its lower bound below or equal to its upper
// one. With a limit of 10, a move of -30 becomes -10 and one of 4 stays 4.
float MoverPreviewComponent::ClampDragStep(float move, float limit) { return std::clamp(move, -limit, limit); }

// Loads a prefab and instantiates it at the given place without rotation. Each failure is
// journalled and leaves both lists unchanged, so callers get no other sign of it than a missing
// entry.
void MoverPreviewComponent::SpawnPrefab(const char* path, const hkvVec3& p) {
    namespace J = MoverPreviewJournal;
    if (!path || !*path) return;
    const std::string name(path);
    Note("SpawnPrefab " + name + " " + J::Number(p.x) + "," + J::Number(p.y) + "," + J::Number(p.z));
    VPrefab* prefab = VPrefabManager::GlobalManager().LoadPrefab(path);
    if (!prefab) {
        Note("SpawnPrefab " + name + ": not loaded");
        return;
    }
    auto entry = std::make_unique<VPrefabInstanceInfo>();
    entry->m_vInstancePos = p;
    entry->m_vInstanceEuler = hkvVec3();
    // Asks for the created instances to be listed in the entry; the loop below and RenderEntry
    // walk that list.
    entry->m_bOutputInstances = true;
    if (!prefab->Instantiate(*entry)) {
        // An attempt that fails may already have made some instances, so they are cleared before
        // the entry is dropped.
        entry->Clear();
        Note("SpawnPrefab " + name + ": not made");
        return;
    }
    // The backdrop's static meshes are drawn by the preview alone, its
    // alpha entities bound to the entry.
    for (int i = 0; i < entry->GetCount(); ++i) {
        if (VisStaticMeshInstance_cl* mesh = entry->GetStaticMesh(i)) mesh->SetDrawnByScene(false);
        if (auto* alpha = dynamic_cast<VAlphaStaticEntity_cl*>(entry->GetObject(i))) alpha->SetFrom(entry.get());
    }
    // Both lists grow together, one prefab for each entry, and the prefab stays listed as long as
    // its instances do.
    m_Prefabs.push_back(prefab);
    m_Entries.push_back(std::move(entry));
}

void MoverPreviewComponent::SelectEntry(int index) {
    // An index out of range falls back to 0, which GetCurrentEntry answers with null while there
    // are no entries. The journal shows the index asked for, not the one taken.
    m_iCurrentEntry = index >= 0 && index < static_cast<int>(m_Entries.size()) ? index : 0;
    Note("SelectEntry " + std::to_string(index));
}

MoverPreviewComponent::Entry* MoverPreviewComponent::GetCurrentEntry() {
    if (m_iCurrentEntry < 0 || m_iCurrentEntry >= static_cast<int>(m_Entries.size())) return nullptr;
    return m_Entries[static_cast<std::size_t>(m_iCurrentEntry)].get();
}

void MoverPreviewComponent::SwitchObjectDepth(bool on) {
    // Works on the object set at the moment and does nothing for a model that is no alpha static
    // entity. SetPreviewObject must therefore store the new object before it calls this.
    auto* alpha = m_pObject ? dynamic_cast<VAlphaStaticEntity_cl*>(m_pObject->GetModelEntity()) : nullptr;
    if (!alpha) return;
    alpha->SetActive_Depth(on);
}

void MoverPreviewComponent::SetPreviewMover(CMover* mover, void*, float zoom) {
    const std::uint32_t id = mover ? mover->GetID() : 0;
    // Setting the same mover again keeps the yaw, the zoom and the height the user has chosen. An
    // id of 0 is excluded, so clearing always goes through.
    if (id != 0 && id == m_uMoverId) {
        Note("SetPreviewMover " + std::to_string(id));
        return;
    }
    SwitchObjectDepth(false);
    // The object pointer is left alone: GetSubject prefers the mover, and the object becomes the
    // subject again once the mover is cleared.
    m_uMoverId = id;
    Note(mover ? "SetPreviewMover " + std::to_string(m_uMoverId) : std::string("SetPreviewMover none"));
    if (!mover) return;
    m_fYaw = mover->GetOrientation().x;
    Fit(MoverPreviewJournal::CharacterHeight(*mover), 0, nullptr, zoom);
}

hkvVec3 MoverPreviewComponent::GetCameraPosition() const {
    return m_spContext ? m_spContext->GetCameraPosition() : hkvVec3();
}

void MoverPreviewComponent::FitCamera(float h, int mode, const TB_MYROOM_FURNITURE* row, float zoom) {
    Note("FitCamera " + MoverPreviewJournal::Number(h));
    Fit(h, mode, row, zoom);
}

void MoverPreviewComponent::Fit(float h, int mode, const TB_MYROOM_FURNITURE* row, float zoom) {
    namespace J = MoverPreviewJournal;
    // Stored before the range check, so a mode outside 0 to 3 is still remembered, while the
    // offsets, the direction and the zoom keep their earlier values.
    m_iFitMode = mode;
    if (mode < 0 || mode > J::kLastFitMode) return;
    hkvVec3 p;
    float yaw = 0.0f;
    const bool subject = GetSubject(p, yaw);
    switch (mode) {
    case 0: {
        // Without a context the vertical angle stays 0 and so does its tangent; the check below
        // then keeps the old offsets instead of dividing by zero.
        float fovX = 0.0f, fovY = 0.0f;
        if (m_spContext) m_spContext->GetFOV(fovX, fovY);
        // At zoom 1 a height h just fills the vertical field of view.
        if (const float t = std::tan(fovY * 0.5f * J::kDegrees); t > 0.0f && std::isfinite(t)) {
            // The pivot lies at half the camera's distance. For h = 180 and a vertical angle of 60
            // degrees the tangent is 0.577, which puts the camera about 155.9 units away and the
            // pivot about 77.9.
            m_vPivotOffset = hkvVec3(0.0f, -(h * 0.25f) / t, 0.0f);
            m_vCameraOffset = hkvVec3(0.0f, -(h * 0.5f) / t, 0.0f);
        }
        m_vCameraDirection = hkvVec3(0.0f, 1.0f, 0.0f);
        m_fTargetHeight = h;
        m_fHeightFactor = J::kStartHeight;
        break;
    }
    case 1:
        if (m_spContext) m_spContext->SetCameraPosition(hkvVec3(p.x, p.y - 70.0f, p.z + 70.0f));
        // From 70 units in front and 70 above, this direction meets the subject's own level 10
        // units behind its position, so the view is not centred exactly on it.
        m_vCameraDirection = hkvVec3(0.0f, 80.0f, -70.0f);
        m_vCameraDirection.normalize();
        break;
    default: {
        // SetPreviewObject arrives here without a row. The mode is already stored, but the framing
        // and the zoom wait for a FitCamera call that brings the row.
        if (!m_pObject || !row) return;
        (void)subject;
        const float d1 = static_cast<float>(row->previewCameraDistance);
        const float d2 = static_cast<float>(row->previewPivotDistance);
        const float raise = m_pObject->GetDiameter() * J::kFurnitureRaise;
        const float across = std::cos(J::kFurnitureElevation), up = std::sin(J::kFurnitureElevation);
        // The row's distance is measured along the slope of 30 degrees: 200 gives about 173.2 back
        // and 100 up. A diameter of 80 then adds a raise of 20, so the camera stands 120 up for a
        // piece that is not flat.
        m_vCameraOffset = hkvVec3(0.0f, -across * d1, up * d1);
        m_vPivotOffset = hkvVec3(0.0f, -across * d2, up * d2);
        const int kind = static_cast<int>(row->kind);
        if (!J::FlatFurniture(kind)) {
            m_vCameraOffset.z += raise;
            m_vPivotOffset.z += raise;
        }
        const hkvVec3 at = p + m_vCameraOffset;
        // Kind 0 has its camera raised but still aims at the object's position; the other raised
        // kinds aim at the raised point.
        const hkvVec3 target = kind == 0 || J::FlatFurniture(kind) ? p : p + hkvVec3(0.0f, 0.0f, raise);
        if (m_spContext) m_spContext->SetCameraPosition(at);
        Note("FitFurniture camera " + J::Triple(m_vCameraOffset) + " pivot " + J::Triple(m_vPivotOffset));
        hkvVec3 look = target - at;
        // A camera that stands on its target has no direction to normalise, so the previous one
        // stays.
        if (look.getLength() > 0.0f) {
            look.normalize();
            m_vCameraDirection = look;
        }
        break;
    }
    }
    m_fZoom = zoom > 0.0f ? zoom : J::kFitRules[mode].defaultZoom;
}

// The mover takes precedence over the object. With neither, the position is the origin and the yaw
// 0, which callers that ignore the result then work with.
bool MoverPreviewComponent::GetSubject(hkvVec3& position, float& yaw) const {
    if (CMoverEx* mover = FindMover()) {
        position = mover->GetPosition();
        yaw = mover->GetOrientation().x;
        return true;
    }
    if (m_pObject) {
        position = m_pObject->GetPosition();
        yaw = m_pObject->GetOrientation().x;
        return true;
    }
    position = hkvVec3();
    yaw = 0.0f;
    return false;
}

// Changes the first orientation angle and writes the other two back as they were. The mover is
// turned if there is one, otherwise the object.
void MoverPreviewComponent::ApplyYaw(float yaw) {
    m_fYaw = yaw;
    if (CMoverEx* mover = FindMover()) {
        const hkvVec3 o = mover->GetOrientation();
        mover->SetOrientation(yaw, o.y, o.z);
    } else if (m_pObject) {
        // The window owns the object; turning it is the preview's job.
        auto* object = const_cast<CBatchObject*>(m_pObject);
        const hkvVec3 o = object->GetOrientation();
        object->SetOrientation(yaw, o.y, o.z);
    }
}

void MoverPreviewComponent::PlaceCamera(const hkvVec3& p, bool raised) {
    const hkvVec3 pivot = p + m_vPivotOffset;
    const hkvVec3 camera = p + m_vCameraOffset;
    // Zoom moves the camera along the line from the pivot: 0 is the pivot itself, 1 the fitted
    // offset, and more goes beyond it. With offsets of -77.9 and -155.9, a zoom of 1.75 gives
    // about -214.4.
    hkvVec3 at = pivot + (camera - pivot) * m_fZoom;
    // Lifts the camera to a share of the character's height: 0.5 of 180 adds 90.
    if (raised) at.z += m_fTargetHeight * m_fHeightFactor;
    if (m_spContext) m_spContext->SetCameraPosition(at);
}

void MoverPreviewComponent::BeginLightGrid() {
    if (m_bGlow) m_pGlowManager->Begin();
    // A second call must not save again, as it could overwrite the engine's grid with another one.
    // The flag is needed beside the pointer because the engine may have had no grid, and null is
    // then the value to put back.
    if (!m_bLightGridKept) {
        m_spSavedLightGrid = VisRenderLoopHelper_cl::GetLightGrid();
        m_bLightGridKept = true;
    }
    Note("BeginLightGrid");
}

// Lowering the flag also stops RenderPreview from putting the saved grid back after each frame. A
// call without a matching BeginLightGrid leaves the grid as it is.
void MoverPreviewComponent::EndLightGrid() {
    if (m_bGlow) m_pGlowManager->End();
    if (m_bLightGridKept) {
        VisRenderLoopHelper_cl::SetLightGrid(m_spSavedLightGrid.GetPtr());
        m_spSavedLightGrid = nullptr;
        m_bLightGridKept = false;
    }
    Note("EndLightGrid");
}

void MoverPreviewComponent::SetPreviewObject(const CBatchObject* object, int mode) {
    // Kept as a plain pointer without ownership, so the window has to set another object or null
    // before it destroys this one.
    m_pObject = object;
    Note(object ? "SetPreviewObject " + std::to_string(mode) : std::string("SetPreviewObject none"));
    if (!object) return;
    m_iFitMode = mode;
    m_fYaw = object->GetOrientation().x;
    SwitchObjectDepth(true);
    // Framed to the model's top; furniture modes wait for their row.
    if (const VisBaseEntity_cl* entity = object->GetEntity(); entity && entity->GetMesh()) {
        const hkvAlignedBBox& box = entity->GetMesh()->GetBoundingBox();
        const float height = box.isValid() ? box.m_vMax.z - box.m_vMin.z : 0.0f;
        // The height passed on is the entity's z plus the height of its box: z = 10 with a box
        // from -5 to 75 gives 90. A box that is not valid counts as 0.
        Fit(entity->GetPosition().z + height, mode, nullptr, -1.0f);
    }
    // The window owns the object; showing it is the preview's step.
    const_cast<CBatchObject*>(object)->SetVisible(true);
}

void MoverPreviewComponent::Rotate(float degrees) {
    if (!IsReady() || !MoverPreviewJournal::Turnable(m_iFitMode)) return;
    hkvVec3 p;
    float yaw = 0.0f;
    if (!GetSubject(p, yaw)) return;
    // Starts from the subject's present yaw and not from m_fYaw, so a turn made elsewhere is kept.
    ApplyYaw(yaw + degrees);
    Note("Rotate " + MoverPreviewJournal::Number(degrees));
}

void MoverPreviewComponent::MoveCamera(float heightUnits, float zoomDelta) {
    namespace J = MoverPreviewJournal;
    if (!IsReady() || !J::Turnable(m_iFitMode)) return;
    // The height is in pixels: 100 of them add 0.2, taking 0.5 to 0.7, and 400 stop at the limit
    // of 0.8.
    m_fHeightFactor = std::clamp(m_fHeightFactor + heightUnits * J::kHeightPerPixel, J::kMinHeight, J::kMaxHeight);
    m_fZoom = std::clamp(m_fZoom + zoomDelta, J::kMinDistance, J::kMaxDistance);
    hkvVec3 p;
    float yaw = 0.0f;
    GetSubject(p, yaw);
    PlaceCamera(p, true);
    Note("MoveCamera " + J::Number(m_fHeightFactor) + " " + J::Number(m_fZoom));
}

void MoverPreviewComponent::SetControlState(int code, bool pressed) {
    // The code indexes m_bControls directly, so values outside the array are dropped here.
    if (code < 0 || code >= kControls) return;
    m_bControls[code] = pressed;
    Note("ControlState " + std::to_string(code) + " " + (pressed ? "1" : "0"));
}

// Applies the held controls, limits the zoom and the height, and places the camera again, which
// makes it follow a subject that moves. Mode 1 is skipped because Fit has placed its camera for
// good.
void MoverPreviewComponent::Update(float seconds) {
    namespace J = MoverPreviewJournal;
    if (!IsReady() || m_iFitMode < 0 || m_iFitMode > 4 || m_iFitMode == 1) return;
    // The held turn and zoom buttons of the character viewer.
    if (m_iMode == 0 && seconds > 0.0f) {
        // Codes work in pairs: 0 and 1 turn, 2 and 3 change the distance, 4 and 5 raise and lower.
        // Holding both of a pair cancels out.
        const float turn = (m_bControls[1] ? 1.0f : 0.0f) - (m_bControls[0] ? 1.0f : 0.0f);
        if (turn != 0.0f) Rotate(turn * J::kHeldTurnPerSecond * seconds);
        const float distance = (m_bControls[3] ? 1.0f : 0.0f) - (m_bControls[2] ? 1.0f : 0.0f);
        const float height = (m_bControls[4] ? 1.0f : 0.0f) - (m_bControls[5] ? 1.0f : 0.0f);
        if (distance != 0.0f) m_fZoom += distance * J::kHeldFactorPerSecond * seconds;
        if (height != 0.0f) m_fHeightFactor += height * J::kHeldFactorPerSecond * seconds;
    }
    hkvVec3 p;
    float yaw = 0.0f;
    GetSubject(p, yaw);
    const bool character = m_iFitMode == 0;
    // The held changes above are added without a limit of their own, so this clamp has to come
    // after them and before PlaceCamera.
    m_fZoom = std::clamp(m_fZoom, 0.0f, character ? J::kMaxCharacterZoom : J::kMaxFurnitureZoom);
    if (character) m_fHeightFactor = std::clamp(m_fHeightFactor, J::kUpdateMinHeight, J::kHeldMaxHeight);
    PlaceCamera(p, character);
    // Writes back the yaw just read, which leaves the subject's direction alone and brings m_fYaw
    // in step with it.
    ApplyYaw(yaw);
}
