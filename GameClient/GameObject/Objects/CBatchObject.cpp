#include "GameObject/Objects/CBatchObject.h"

#include <cstring>

#include "Engine/VPrefab.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisGame.h"
#include "GameObject/Mover/CMoverEx.h"
#include "Physics/vHavokRigidBody.h"

namespace {
constexpr float kRadToDeg = 57.2957763671875f;
}  // namespace

CBatchObject::CBatchObject() = default;

CBatchObject::~CBatchObject() { Release(); }

bool CBatchObject::Load(int kind, const char* path) {
    Release();
    if (!path || !*path) return false;
    if (kind == KIND_PREFAB) {
        const VPrefab* prefab = VPrefabManager::GlobalManager().LoadPrefab(path);
        if (!prefab) return false;
        auto instance = std::make_unique<VPrefabInstanceInfo>();
        instance->m_bOutputInstances = true;
        if (!prefab->Instantiate(*instance)) {
            instance->Clear();
            return false;
        }
        m_pPrefab = std::move(instance);
        return true;
    }
    VisBaseEntity_cl* entity = VisGame_cl::CreateEntity("VisBaseEntity_cl", hkvVec3());
    if (!entity) return false;
    entity->SetMesh(VisGame_cl::LoadDynamicMesh(path, true, true));
    m_pEntity = entity;
    return true;
}

void CBatchObject::CreateRigidBody() {
    if (!m_spRigidBody) m_spRigidBody = std::make_shared<vHavokRigidBody>();
}

hkvVec3 CBatchObject::GetPosition() const {
    if (m_pPrefab) return m_pPrefab->m_vInstancePos;
    return m_pEntity ? m_pEntity->GetPosition() : hkvVec3();
}

void CBatchObject::SetPosition(const hkvVec3& position) {
    if (m_pPrefab) {
        const hkvVec3 delta = position - m_pPrefab->m_vInstancePos;
        m_pPrefab->m_vInstancePos = position;
        for (int i = 0; i < m_pPrefab->GetCount(); ++i)
            if (VisBaseEntity_cl* object = m_pPrefab->GetObject(i)) object->IncPosition(delta);
    }
    if (m_pEntity) m_pEntity->SetPosition(position);
    if (m_spRigidBody) m_spRigidBody->UpdateVision2Havok();
}

void CBatchObject::SetRotation(float x, float y, float z) {
    m_vRotation.set(x, y, z);
    // Entities keep yaw, pitch and roll: the angles about z, y and x.
    const hkvVec3 orientation(z, y, x);
    if (m_pPrefab) {
        m_pPrefab->m_vInstanceEuler = m_vRotation;
        for (int i = 0; i < m_pPrefab->GetCount(); ++i)
            if (VisBaseEntity_cl* object = m_pPrefab->GetObject(i)) object->SetOrientation(orientation);
    }
    if (m_pEntity) m_pEntity->SetOrientation(orientation);
    if (m_spRigidBody) m_spRigidBody->UpdateVision2Havok();
}

void CBatchObject::SetVisible(bool visible) {
    const unsigned mask = visible ? 0xFFFFFFFFu : 0u;
    if (m_pPrefab)
        for (int i = 0; i < m_pPrefab->GetCount(); ++i)
            if (VisBaseEntity_cl* object = m_pPrefab->GetObject(i)) object->SetVisibleBitmask(mask);
    if (m_pEntity) m_pEntity->SetVisibleBitmask(mask);
}

void CBatchObject::SnapMoverToBone(CMoverEx* mover, const char* boneName) const {
    if (!mover || !boneName || !*boneName || !m_pEntity) return;
    const VisSkeleton_cl::Bone* bone = m_Skeleton.GetBone(m_Skeleton.GetBoneIndexByName(boneName));
    if (!bone) return;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    hkvEulerUtil::ConvertMat3ToEuler_Rad(bone->rotation, x, y, z);
    mover->ApplyYaw(z * kRadToDeg, 1);
    mover->SetPosition_ForLua(m_pEntity->GetPosition() + bone->offset);
}

void CBatchObject::Release() {
    if (m_pPrefab) {
        m_pPrefab->Clear();
        m_pPrefab.reset();
    }
    if (m_pEntity) {
        VisGame_cl::RemoveEntity(m_pEntity);
        m_pEntity = nullptr;
    }
}
