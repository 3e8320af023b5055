#include "UI/InGame/HeadUpPlan3DObject.h"

#include <cstring>
#include <map>
#include <string>

#include "Engine/VisMeshBuffer.h"
#include "Engine/VisTextureManager.h"
#include "Engine/hkvMath.h"
#include "UI/InGame/EntityHeadUpDisplay.h"

namespace {
std::map<std::string, VSmartPtr<VisMeshBuffer_cl>>& PlaneMeshCache() {
    static std::map<std::string, VSmartPtr<VisMeshBuffer_cl>> cache;
    return cache;
}

// The gauge quad of a texture file: the displays' unit quad, drawn with the
// plane technique and the file as base texture. Null without the shader
// library; a buffer is only cached once it is whole.
VSmartPtr<VisMeshBuffer_cl> BuildPlaneMesh(const char* textureFile) {
    if (!VisShaders_cl::LoadShaderLibrary(HeadUpPlan3DObject::kShaderLibrary)) return nullptr;
    VSmartPtr<VCompiledTechnique> technique =
        VisShaders_cl::CreateTechnique(HeadUpPlan3DObject::kShaderLibrary, HeadUpPlan3DObject::kTechnique);
    VSmartPtr<VisMeshBuffer_cl> mesh = new VisMeshBuffer_cl();
    mesh->AddResourceFlag(HeadUpPlan3DObject::kMeshResourceFlag);
    VisMBVertexDescriptor_t layout;
    layout.m_iStride = static_cast<int>(sizeof(EntityHeadUpDisplay::QuadVertex));
    layout.m_iPosOfs = 0;
    layout.m_iTexCoordOfs0 = 3 * static_cast<int>(sizeof(float));
    mesh->AllocateVertices(layout, EntityHeadUpDisplay::kQuadVertices);
    void* bytes = mesh->LockVertices();
    if (!bytes) return nullptr;
    std::memcpy(bytes, EntityHeadUpDisplay::kQuad, sizeof EntityHeadUpDisplay::kQuad);
    mesh->UnLockVertices();
    mesh->SetPrimitiveType(VisMeshPrimitiveType::TriangleStrip);
    mesh->SetDefaultTechnique(technique.GetPtr());
    // A missing texture file leaves the channel empty: the plane draws blank.
    mesh->SetChannelTexture(VisTextureManager_cl::Load2DTexture(textureFile, 0), 0);
    return mesh;
}
}  // namespace

HeadUpPlan3DObject::HeadUpPlan3DObject() = default;

HeadUpPlan3DObject::~HeadUpPlan3DObject() {
    m_spSceneObject = nullptr;
    for (float& value : m_Block) value = 0.0f;
    m_fBaseWidth = m_fBaseHeight = m_fOffsetX = m_fOffsetY = 0.0f;
}

bool HeadUpPlan3DObject::Create(const char* textureFile) {
    if (!textureFile || !*textureFile) return false;
    auto& cache = PlaneMeshCache();
    auto it = cache.find(textureFile);
    if (it == cache.end()) {
        VSmartPtr<VisMeshBuffer_cl> mesh = BuildPlaneMesh(textureFile);
        if (!mesh) return false;
        it = cache.emplace(textureFile, mesh).first;
    }
    VSmartPtr<VisMeshBufferObject_cl> object = new VisMeshBufferObject_cl(it->second.GetPtr());
    object->SetVisibleBitmask(0xFFFFFFFFu);
    object->SetShaderData(m_Block);
    object->SetOrder(kRenderOrder, kSubOrder);
    object->SetObjectFlag(kObjectFlag);
    VisMeshBufferObject_cl::SetUseSubOrderSorting(true);
    m_spSceneObject = object;
    return true;
}

void HeadUpPlan3DObject::SetGauge(float ratio) {
    // A NaN ratio counts as empty.
    if (!(ratio > 0.0f)) ratio = 0.0f;
    if (ratio > 1.0f) ratio = 1.0f;
    const float width = m_fBaseWidth * ratio;
    m_Block[kWidth] = width;
    m_Block[kHeight] = m_fBaseHeight;
    m_Block[kCentreX] = m_fOffsetX + width / 2.0f;
    m_Block[kOffsetY] = m_fOffsetY;
}

void HeadUpPlan3DObject::SetPosition(const hkvVec3& position) {
    if (m_spSceneObject) m_spSceneObject->SetPosition(position);
}

void HeadUpPlan3DObject::SetVisible(bool visible) {
    if (m_spSceneObject) m_spSceneObject->SetVisibleBitmask(visible ? 1u : 0u);
}

int HeadUpPlan3DObject::GetPlaneMeshCacheSize() { return static_cast<int>(PlaneMeshCache().size()); }

void ReleasePlaneMeshCache() { PlaneMeshCache().clear(); }
