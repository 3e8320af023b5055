#include "Combat/MeshAttachmentManager.h"

#include "Engine/VisBaseEntity.h"

MeshAttachmentManager::~MeshAttachmentManager() = default;
bool MeshAttachmentManager::AttachMesh(CMover*, int, const hkvVec3&, const hkvVec3&, const char*, VisBaseEntity_cl*) {
    return false;
}
VisBaseEntity_cl* MeshAttachmentManager::FindAttachedMesh(CMover*, int) const { return nullptr; }
void MeshAttachmentManager::DetachMesh(CMover*, int) {}
void MeshAttachmentManager::DetachByKey(CMover*, bool) {}
int MeshAttachmentManager::AttachHandleMesh(CMover*, int handle, const hkvVec3&, int, int, int, const char*,
                                            VisBaseEntity_cl*) {
    return handle;
}
void MeshAttachmentManager::DetachHandleMesh(CMover*, int) {}
void MeshAttachmentManager::DetachAllHandleMeshes(CMover*, bool) {}
void MeshAttachmentManager::UpdateAttachments() {}
void MeshAttachmentManager::Clear() {}
const MeshAttachmentManager::KeyedMeshAttachment* MeshAttachmentManager::FindKeyed(std::uint32_t, int) const {
    return nullptr;
}
const MeshAttachmentManager::HandleMeshAttachment* MeshAttachmentManager::FindHandle(std::uint32_t, int) const {
    return nullptr;
}
int MeshAttachmentManager::GetAttachmentCount() const { return 0; }
void MeshAttachmentManager::DeleteMesh(VisBaseEntity_cl*& entity) { entity = nullptr; }
