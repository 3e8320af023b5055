/*
 * Gives one object id and kind a texture, and builds the textured plane that shows it. The
 * constructor and destructor keep the display in the manager's registry for exactly its lifetime.
 * Redraw requests pass only the id and kind, so the manager depends on that registry to find the
 * data.
 */
#include "UI/EntityHeadUpDisplay.h"

#include <cstring>
#include <string>

#include "Engine/VisMeshBuffer.h"
#include "Engine/VisTextureManager.h"
#include "UI/EntityHeadUpDisplayMgr.h"

// Position, then texture coordinate; the unit square in the x-z plane.
const EntityHeadUpDisplay::QuadVertex EntityHeadUpDisplay::kQuad[kQuadVertices] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 1.0f},
    {1.0f, 0.0f, 0.0f, 1.0f, 1.0f},
    {0.0f, 0.0f, 1.0f, 0.0f, 0.0f},
    {1.0f, 0.0f, 1.0f, 1.0f, 0.0f},
};
// CreateQuadMesh copies kQuad as raw bytes with this size as the stride. Five floats of 4 bytes
// make 20; padding or a new field would break that layout.
static_assert(sizeof(EntityHeadUpDisplay::QuadVertex) == 20, "the plane's vertices are 20 bytes apart");

EntityHeadUpDisplay::EntityHeadUpDisplay(std::uint32_t objectId, int kind) : m_dwObjectID(objectId), m_iKind(kind) {
    EntityHeadUpDisplayMgr& manager = EntityHeadUpDisplayMgr::GetInstance();
    // These sizes stay in use when the manager has no movie for the kind, as GetMovieSize then
    // leaves them untouched.
    int width = 256, height = 64;
    manager.GetMovieSize(kind, width, height);
    // The id and kind make the name distinct: object 7 with kind 2 gets "HeadUpDisplay_7_2".
    m_pTexture = new VTextureObject("HeadUpDisplay_" + std::to_string(objectId) + "_" + std::to_string(kind), width,
                                    height, 1, 0, 0);
    manager.RegisterDisplay(this);
}

EntityHeadUpDisplay::~EntityHeadUpDisplay() {
    EntityHeadUpDisplayMgr& manager = EntityHeadUpDisplayMgr::GetInstance();
    // Drops queued requests for this id and kind as well as the registry entry, so none outlives
    // the display.
    manager.RemoveDisplay(m_dwObjectID, m_iKind);
    manager.UnregisterDisplay(this);
    m_pMesh = nullptr;
}

void EntityHeadUpDisplay::RequestRedraw() {
    if (m_iKind == kKindSpeechBubble) return;
    EntityHeadUpDisplayMgr::GetInstance().RequestDraw(m_dwObjectID, m_iKind);
}

void EntityHeadUpDisplay::SetShown(bool shown) {
    m_bShown = shown;
    SetVisibleFlag(shown);
    if (!shown) m_uPlaneVisibleMask = 0;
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
    // The strip forms two triangles from vertices 0, 1, 2 and 1, 2, 3, so the order of kQuad
    // matters.
    mesh->SetPrimitiveType(VisMeshPrimitiveType::TriangleStrip);
    VSimpleRenderState_t state;
    state.transparency = kPlaneTransparency;
    state.flags = kPlaneStateFlags;
    mesh->SetDefaultRenderState(state);
    if (technique) mesh->SetDefaultTechnique(technique);
    mesh->SetChannelTexture(m_pTexture.GetPtr(), 0);
    m_pMesh = mesh;
    // A display hidden before its mesh is built keeps its plane hidden.
    if (m_bShown) m_uPlaneVisibleMask = 0xFFFFFFFFu;
    return true;
}
