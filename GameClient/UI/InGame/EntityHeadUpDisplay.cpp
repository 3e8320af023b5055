/*
 * Builds the textured planes over characters, portals and monsters and places them each frame.
 * Setters of drawn content change the display's record and ask the manager for a redraw; the
 * manager queues a copy and later draws it off screen into the display's texture, which the quad
 * mesh shows. Init has to come before redraw requests, because it replaces the constructor's
 * texture and makes the scene object without which Update does nothing. Update finds the target by
 * its id and sets only position, visibility and gauges, so a moving target costs no redraw.
 */
#include "UI/InGame/EntityHeadUpDisplay.h"

#include <cstring>
#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisTextureManager.h"
#include "Engine/hkvMath.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/MoverLookup.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/COptionManager.h"
#include "UI/InGame/EntityHeadUpDisplayMgr.h"
#include "UI/InGame/HeadUpPlan3DObject.h"

// Position, then texture coordinate; the unit square in the x-z plane.
const EntityHeadUpDisplay::QuadVertex EntityHeadUpDisplay::kQuad[kQuadVertices] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 1.0f},
    {1.0f, 0.0f, 0.0f, 1.0f, 1.0f},
    {0.0f, 0.0f, 1.0f, 0.0f, 0.0f},
    {1.0f, 0.0f, 1.0f, 1.0f, 0.0f},
};
// CreateQuadMesh copies kQuad byte for byte and uses this size as the stride: 3 position floats
// (12 bytes) and 2 texture floats (8 bytes). A change to the struct has to be matched in the
// vertex layout there.
static_assert(sizeof(EntityHeadUpDisplay::QuadVertex) == 20, "the plane's vertices are 20 bytes apart");

EntityHeadUpDisplay::EntityHeadUpDisplay(std::uint32_t objectId, int kind) : m_dwObjectID(objectId), m_iKind(kind) {
    // 256 x 64 holds while the kind's movie is not loaded, since GetMovieAuthoredSize then leaves
    // both values alone. SetTexture picks the block by m_iKind, so the kind must be set before
    // this body runs.
    int width = 256, height = 64;
    EntityHeadUpDisplayMgr::GetInstance().GetMovieAuthoredSize(kind, &width, &height);
    SetTexture(new VTextureObject("HeadUpDisplay_" + std::to_string(objectId) + "_" + std::to_string(kind), width,
                                  height, 1, 0, 0));
}

EntityHeadUpDisplay::~EntityHeadUpDisplay() {
    // Only this display's queued draws go (a player's plate and that
    // player's shop sign share the key).
    EntityHeadUpDisplayMgr::GetInstance().ForgetDisplay(m_dwObjectID, m_iKind, GetTexture());
    m_pMesh = nullptr;
}

VTextureObject* EntityHeadUpDisplay::GetTexture() const {
    // SetTexture has the same switch and the two must agree, or the mesh and the manager's texture
    // comparison would see another block's texture. Kinds 0 and 1, and unknown ones, use the stat
    // record.
    switch (m_iKind) {
    case kKindSpeechBubble: return m_Speech.texture.GetPtr();
    case kKindTargetMarker: return m_Marker.texture.GetPtr();
    default: return m_Character.texture.GetPtr();
    }
}

void EntityHeadUpDisplay::RequestRedraw() {
    if (m_iKind == kKindSpeechBubble) return;
    // The manager queues a copy of the record as it is now, so a field changed later is drawn only
    // after another request. The stat queues take kinds 0 and 1 only.
    EntityHeadUpDisplayMgr::GetInstance().RequestStatRedraw(m_dwObjectID, m_iKind, m_Character);
}

void EntityHeadUpDisplay::SetVisibleFlag(bool visible) {
    if (visible != m_bVisibleFlag) m_bVisibleFlag = visible;
}

bool EntityHeadUpDisplay::CreateQuadMesh(VCompiledTechnique* technique, const char* parameter) {
    VSmartPtr<VisMeshBuffer_cl> mesh = new VisMeshBuffer_cl();
    VisMBVertexDescriptor_t layout;
    layout.m_iStride = static_cast<int>(sizeof(QuadVertex));
    layout.m_iPosOfs = 0;
    layout.m_iTexCoordOfs0 = 3 * static_cast<int>(sizeof(float));
    mesh->AllocateVertices(layout, kQuadVertices);
    void* bytes = mesh->LockVertices();
    // A failed lock returns before m_pMesh is assigned, so an earlier mesh stays in place.
    if (!bytes) return false;
    std::memcpy(bytes, kQuad, sizeof kQuad);
    mesh->UnLockVertices();
    mesh->SetPrimitiveType(VisMeshPrimitiveType::TriangleStrip);
    VSimpleRenderState_t state;
    state.transparency = kPlaneTransparency;
    state.flags = kPlaneStateFlags;
    mesh->SetDefaultRenderState(state);
    if (technique) mesh->SetDefaultTechnique(technique);
    // Binds the texture the display has at this moment, so the texture must be set before the mesh
    // is made.
    mesh->SetChannelTexture(GetTexture(), 0);
    m_pMesh = mesh;
    if (m_bShown) m_uPlaneVisibleMask = 0xFFFFFFFFu;
    return true;
}

// ===== Overhead display objects =====

namespace {
// Row order must follow DisplayClass, which indexes the table. The second column is the movie slot
// and can differ from the index, as for the portal (index 2, slot 1). This constant copy keeps the
// starting sizes, because CreateRenderResources writes authored sizes into the working table
// below.
constexpr EntityHeadUpDisplay::ClassParams kListedClassParams[EntityHeadUpDisplay::kClassCount] = {
    {"CharacterHeadUpDisplay", 0, {100.0f, 100.0f, 1000.0f, 5000.0f, 0.0f, 0.0f}},
    {"SpeechBubbleHeadUpDisplay", 2, {200.0f, 200.0f, 1000.0f, 5000.0f, 0.0f, 0.0f}},
    {"PortalHeadUpDisplay", 1, {100.0f, 100.0f, 1000.0f, 20000.0f, 0.0f, 0.0f}},
    {"MonsterHeadUpDisplay", 3, {62.0f, 53.0f, 1000.0f, 20000.0f, 0.0f, 0.0f}},
};
EntityHeadUpDisplay::ClassParams g_OverheadClassParams[EntityHeadUpDisplay::kClassCount] = {
    kListedClassParams[0], kListedClassParams[1], kListedClassParams[2], kListedClassParams[3]};

float OverheadDistanceSquared(const hkvVec3& a, const hkvVec3& b) {
    // The result stays squared so that no root is needed; the limit it is compared with is squared
    // too: 4000 * 4000 = 16000000.
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// The "CharacterName Show" rule for a plate of colour types 0 to 2.
bool OverheadNameShownFor(std::uint32_t objectId) {
    return COptionManager::GetInstance().IsCharacterNameShownFor(static_cast<int>(objectId));
}
}  // namespace

void HeadUpDisplayStatInfo::Reset() {
    colour = 0;
    texture = nullptr;
    // -1 means that no state was given: DrawCharacter then skips SetStatEnemy, whereas 0 makes it
    // send false.
    enemy = -1;
    rankPoints = -1;
    texts[0].clear();
    texts[1].clear();
    gaugeVisible = false;
    hpRatio = 1.0;
    superArmourRatio = 1.0;
    pointVisible = false;
    pointInfo = 0;
}

EntityHeadUpDisplay::ClassParams& EntityHeadUpDisplay::GetClassParams(DisplayClass displayClass) {
    // An index outside the table falls back to the character row. The reference leads into the
    // shared table, so a write through it changes what later displays of the class start from.
    const int index = displayClass >= 0 && displayClass < kClassCount ? displayClass : kClassCharacter;
    return g_OverheadClassParams[index];
}

void EntityHeadUpDisplay::ResetClassParams() {
    for (int i = 0; i < kClassCount; ++i) g_OverheadClassParams[i] = kListedClassParams[i];
}

void EntityHeadUpDisplay::SetObjectID(std::uint32_t id) {
    if (id == m_dwObjectID) return;
    // Runs before the id changes, since the manager finds queued draws by the old id. Nothing is
    // queued under the new id until the next redraw request.
    EntityHeadUpDisplayMgr::GetInstance().ForgetDisplay(m_dwObjectID, m_iKind, GetTexture());
    m_dwObjectID = id;
}

void EntityHeadUpDisplay::SetVisible(bool visible) {
    m_bShown = visible;
    OnVisibleChanged(visible);
    if (visible) return;
    m_uPlaneVisibleMask = 0;
    if (m_spSceneObject) m_spSceneObject->SetVisibleBitmask(0);
}

void EntityHeadUpDisplay::SetDisplayInfo(const std::wstring& leagueText1, const std::wstring& leagueText2,
                                         const std::wstring& statText1, const std::wstring& statText2,
                                         const std::wstring& statText3, const std::wstring& statText4,
                                         int colourType, int rankPoints, const std::wstring& echelonIcon) {
    m_Character.texts[0] = leagueText1;
    m_Character.texts[1] = leagueText2;
    m_Character.texts[2] = statText1;
    m_Character.texts[3] = statText2;
    m_Character.texts[4] = statText3;
    m_Character.texts[5] = statText4;
    m_Character.colour = static_cast<std::uint32_t>(colourType);
    m_Character.rankPoints = rankPoints;
    m_Character.echelonIcon = echelonIcon;
    RequestRedraw();
    // The queued record already carries the colour. This hook hands it to CharacterHeadUpDisplay
    // as well, whose Update picks the visibility rule by it.
    OnColourTypeSet(colourType);
}

void EntityHeadUpDisplay::SetGaugeVisible(bool visible) {
    m_Character.gaugeVisible = visible;
    RequestRedraw();
}

void EntityHeadUpDisplay::SetGaugeRatios(double hp, double superArmour) {
    m_Character.hpRatio = hp;
    m_Character.superArmourRatio = superArmour;
}

void EntityHeadUpDisplay::SetPointInfo(bool visible, int value) {
    m_Character.pointVisible = visible;
    m_Character.pointInfo = value;
    RequestRedraw();
}

void EntityHeadUpDisplay::SetEnemyState(int state) {
    // At the next draw 1 sends true if the server option is on, -1 sends nothing, and other values
    // send false.
    m_Character.enemy = state;
    RequestRedraw();
}

void EntityHeadUpDisplay::ResetStat() {
    // Draws still queued into the old texture go with it.
    EntityHeadUpDisplayMgr::GetInstance().ForgetDisplay(m_dwObjectID, m_iKind, GetTexture());
    // Must follow ForgetDisplay, which matches queued draws by the texture pointer that Reset
    // clears.
    m_Character.Reset();
}

void EntityHeadUpDisplay::SetTexture(VTextureObject* texture) {
    switch (m_iKind) {
    case kKindSpeechBubble: m_Speech.texture = texture; break;
    case kKindTargetMarker: m_Marker.texture = texture; break;
    default: m_Character.texture = texture; break;
    }
}
void EntityHeadUpDisplay::SetSceneObject(VisMeshBufferObject_cl* object) { m_spSceneObject = object; }

bool EntityHeadUpDisplay::GetCameraEye(hkvVec3& eye) {
    const CLogicCamera_cl* camera = g_spMainCamera.GetPtr();
    // eye keeps its former content on false, so callers test the result before they read it.
    if (!camera) return false;
    eye = camera->GetPosition();
    return true;
}

HeadUpDisplay3D_base::HeadUpDisplay3D_base(std::uint32_t objectId, int movieSlot, std::uint32_t targetId,
                                           float heightOffset)
    : EntityHeadUpDisplay(objectId, movieSlot) {
    SetTargetID(targetId);
    SetHeightOffset(heightOffset);
}

bool HeadUpDisplay3D_base::CreateRenderResources(float* block) {
    if (!block) return false;
    // The block is both input and output. Its width and height are the default, the loaded movie's
    // authored size replaces them, and the result is written back for the shader and for later
    // displays of the class. Without the movie, a monster marker with the listed values gets a 62
    // x 53 texture.
    int width = static_cast<int>(block[0]);
    int height = static_cast<int>(block[1]);
    EntityHeadUpDisplayMgr::GetInstance().GetMovieAuthoredSize(GetKind(), &width, &height);
    block[0] = static_cast<float>(width);
    block[1] = static_cast<float>(height);
    const int format =
        VisTextureManager_cl::IsRenderableFormatSupported(kPreferredFormat) ? kPreferredFormat : kFallbackFormat;
    VSmartPtr<VTextureObject> texture = VisTextureManager_cl::CreateRenderableTexture("RenderTexture", width, height,
                                                                                      format);
    // Each failure from here on returns without setting a scene object, and the Update of a
    // display that has none leaves it alone.
    if (!texture) return false;
    texture->AddResourceFlag(kTextureResourceFlag);
    // Has to precede CreateQuadMesh, which binds GetTexture() to channel 0; otherwise the plane
    // would show the constructor's texture while redraws go into the new one.
    SetTexture(texture.GetPtr());
    if (!VisShaders_cl::LoadShaderLibrary(kShaderLibrary)) return false;
    VSmartPtr<VCompiledTechnique> technique = VisShaders_cl::CreateTechnique(kShaderLibrary, kTechnique);
    if (!CreateQuadMesh(technique.GetPtr(), nullptr)) return false;
    VSmartPtr<VisMeshBufferObject_cl> object = new VisMeshBufferObject_cl(GetMesh());
    object->SetVisibleBitmask(0xFFFFFFFFu);
    object->SetShaderData(block);
    object->SetOrder(kRenderOrder, 0);
    object->SetObjectFlag(kObjectFlag);
    SetSceneObject(object.GetPtr());
    return true;
}

// ---- Character name plates and shop signs

CharacterHeadUpDisplay::CharacterHeadUpDisplay(std::uint32_t objectId, std::uint32_t targetId, float heightOffset)
    : HeadUpDisplay3D_base(objectId, GetClassParams(kClassCharacter).movieSlot, targetId, heightOffset) {}

CharacterHeadUpDisplay::~CharacterHeadUpDisplay() = default;

bool CharacterHeadUpDisplay::Init() {
    // The planes are made once and reused if Init runs again. They come before the scene object
    // because Update uses both without a null check as soon as a scene object exists.
    if (!m_pHpPlane) {
        m_pHpPlane = std::make_unique<HeadUpPlan3DObject>();
        m_pHpPlane->Create("Textures\\HPGauge.dds");
    }
    if (!m_pSuperArmourPlane) {
        m_pSuperArmourPlane = std::make_unique<HeadUpPlan3DObject>();
        m_pSuperArmourPlane->Create("Textures\\SAGauge.dds");
    }
    const bool made = CreateRenderResources(GetClassParams(kClassCharacter).block);
    m_pHpPlane->SetBaseWidth(150.0f);
    m_pHpPlane->SetBaseHeight(9.0f);
    m_pHpPlane->SetOffsetX(-77.0f);
    m_pHpPlane->SetOffsetY(41.0f);
    m_pSuperArmourPlane->SetBaseWidth(150.0f);
    m_pSuperArmourPlane->SetBaseHeight(5.0f);
    m_pSuperArmourPlane->SetOffsetX(-77.0f);
    m_pSuperArmourPlane->SetOffsetY(29.0f);
    return made;
}

void CharacterHeadUpDisplay::SetVisible(bool visible) {
    EntityHeadUpDisplay::SetVisible(visible);
    // The planes are null until Init, so the checks allow SetVisible on a display that has not
    // been set up yet.
    if (m_pHpPlane) m_pHpPlane->SetVisible(visible);
    if (m_pSuperArmourPlane) m_pSuperArmourPlane->SetVisible(visible);
}

void CharacterHeadUpDisplay::Hide() {
    // Unlike SetVisible(false), this leaves the IsShown flag alone, so the plate returns by itself
    // in a later Update once its conditions hold again.
    if (VisMeshBufferObject_cl* object = GetSceneObject()) object->SetVisibleBitmask(0);
    if (m_pHpPlane) m_pHpPlane->SetVisible(false);
    if (m_pSuperArmourPlane) m_pSuperArmourPlane->SetVisible(false);
    _NoteShown(false);
}

void CharacterHeadUpDisplay::_NoteShown(bool shown) {
    // -1 equals neither value, so the first call writes a line even for a hidden plate. After that
    // Hide can run every frame and adds nothing until the plate has been shown.
    if (m_iShownNoted == (shown ? 1 : 0)) return;
    m_iShownNoted = shown ? 1 : 0;
    AppearanceJournal::Add("NamePlate %u shown %d", static_cast<unsigned>(GetTargetID()), m_iShownNoted);
}

bool CharacterHeadUpDisplay::Update() {
    VisMeshBufferObject_cl* object = GetSceneObject();
    if (!object || GetTargetID() == 0) return true;
    // The target is looked up again every frame: a mover that is gone hides
    // the plate.
    const CMoverEx* target = MoverLookup::Find(GetTargetID());
    hkvVec3 eye;
    // eye is filled by the last condition, after the flag and the target have passed. Without a
    // camera there is no distance to test, and the plate hides.
    if (!IsShown() || !target || !GetCameraEye(eye)) {
        Hide();
        return true;
    }
    hkvVec3 anchor;
    target->GetOverheadPosition(anchor);
    // The limit is inclusive: an anchor exactly 4000 units away gives 16000000 and still counts. A
    // target whose own visibility mask is 0 takes its plate with it.
    const bool candidate =
        OverheadDistanceSquared(anchor, eye) <= kMaxDistanceSquared && target->GetVisibleBitmask() != 0;
    bool shown = false, gauges = false;
    if (candidate) {
        // The colour type picks the rule: 0 needs the name option and HP above zero, 1 and 2 the
        // option alone, 3 the NPC name option, and other values need no option. Gauges can appear
        // for types 0 to 2 only.
        switch (m_iColourType) {
        case 0:
            shown = OverheadNameShownFor(GetObjectID()) && static_cast<std::int64_t>(target->GetHp()) > 0;
            gauges = true;
            break;
        case 1:
        case 2:
            shown = OverheadNameShownFor(GetObjectID());
            gauges = true;
            break;
        case 3:
            shown = COptionManager::GetInstance().m_Game.npcNameShow;
            break;
        default:
            shown = true;
            break;
        }
    }
    if (!shown) {
        Hide();
        return true;
    }
    const CharacterData& stat = GetCharacterData();
    const bool planes = stat.gaugeVisible && gauges;
    m_pHpPlane->SetGauge(static_cast<float>(stat.hpRatio));
    m_pHpPlane->SetPosition(anchor);
    m_pHpPlane->SetVisible(planes);
    m_pSuperArmourPlane->SetGauge(static_cast<float>(stat.superArmourRatio));
    m_pSuperArmourPlane->SetPosition(anchor);
    m_pSuperArmourPlane->SetVisible(planes);
    object->SetVisibleBitmask(1);
    _NoteShown(true);
    object->SetPosition(anchor);
    // With the point line visible both offsets drop by 24 (41 to 17 and 29 to 5), which keeps the
    // two gauges 12 apart.
    m_pHpPlane->SetOffsetY(stat.pointVisible ? 17.0f : 41.0f);
    m_pSuperArmourPlane->SetOffsetY(stat.pointVisible ? 5.0f : 29.0f);
    return true;
}

// ---- Portal names

PortalHeadUpDisplay::PortalHeadUpDisplay(std::uint32_t boxId, float heightOffset)
    : HeadUpDisplay3D_base(boxId, GetClassParams(kClassPortal).movieSlot, boxId, heightOffset) {}

bool PortalHeadUpDisplay::Init() { return CreateRenderResources(GetClassParams(kClassPortal).block); }

bool PortalHeadUpDisplay::Update() {
    VisMeshBufferObject_cl* object = GetSceneObject();
    if (!object) return true;
    // The box of the loaded world by its id (none after the world changed).
    const VEventObject* box = VGamePlugInSceneManager::GetInstance().SearchEventBoxID(static_cast<int>(GetTargetID()));
    if (!box) {
        object->SetVisibleBitmask(0);
        return true;
    }
    hkvVec3 eye;
    // The distance is measured from the box's own position, before the height offset is added. The
    // limit is exclusive here: a box exactly 4000 units away has its name hidden.
    if (IsShown() && GetCameraEye(eye) && OverheadDistanceSquared(box->GetPos(), eye) < kMaxDistanceSquared) {
        hkvVec3 position = box->GetPos();
        position.z += GetHeightOffset();
        object->SetVisibleBitmask(1);
        object->SetPosition(position);
    } else {
        object->SetVisibleBitmask(0);
    }
    return true;
}

bool PortalHeadUpDisplay::SetPortalText(const std::wstring& text) {
    CharacterData& stat = GetCharacterData();
    // DrawCharacter sends texts[4] as the third argument of SetStatText. The portal's movie slot 1
    // has its own queue, but it is drawn by the same stat movie as slot 0.
    stat.texts[4] = text;
    stat.colour = 5;
    RequestRedraw();
    return true;
}

// ---- Monster target markers

MonsterHeadUpDisplay::MonsterHeadUpDisplay(std::uint32_t objectId, float heightOffset)
    : HeadUpDisplay3D_base(objectId, GetClassParams(kClassMonster).movieSlot, objectId, heightOffset) {}

bool MonsterHeadUpDisplay::Init() { return CreateRenderResources(GetClassParams(kClassMonster).block); }

bool MonsterHeadUpDisplay::Update() {
    VisMeshBufferObject_cl* object = GetSceneObject();
    if (!object) return true;
    hkvVec3 eye;
    // Without a main camera the marker keeps its last mask and position; a monster that is gone,
    // tested next, hides it.
    if (!GetCameraEye(eye)) return true;
    const CMoverEx* monster = MoverLookup::Find(GetTargetID());
    if (!monster) {
        object->SetVisibleBitmask(0);
        return true;
    }
    const hkvVec3 at = monster->GetPosition();
    if (IsShown() && OverheadDistanceSquared(at, eye) <= kMaxDistanceSquared && monster->GetVisibleBitmask() != 0) {
        hkvVec3 position = at;
        position.z += GetHeightOffset();
        object->SetVisibleBitmask(1);
        object->SetPosition(position);
    } else {
        object->SetVisibleBitmask(0);
    }
    return true;
}

void MonsterHeadUpDisplay::SetMarkerType(int type, std::uint32_t objectId) {
    MarkerData& marker = GetMarkerData();
    marker.markerType = type;
    marker.objectId = objectId;
    // The queue key is this display's own object id, while the objectId argument only travels
    // inside the record. The fields are set first because the manager copies the record.
    EntityHeadUpDisplayMgr::GetInstance().RequestMarkerRedraw(GetObjectID(), GetKind(), marker);
    m_iMarkerType = type;
}
// ===== end of overhead display objects =====
