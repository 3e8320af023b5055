/*
 * Attaches meshes to movers and moves them along with their owners. Two registries, m_Keyed and
 * m_Handles, map an owner's id to its records by key or handle. A record holds its mesh's entity
 * number instead of a pointer, so a mesh freed elsewhere is noticed at the next lookup. The attach
 * methods write records, UpdateAttachments places the meshes and drops records whose owner or mesh
 * is gone, and the detach methods and Clear end them. Meshes are deleted through DeleteMesh, which
 * also zeroes the number in the record.
 */
#include "Combat/MeshAttachmentManager.h"

#include <cmath>

#include "Engine/VisBaseEntity.h"
#include "Engine/VisGame.h"
#include "Engine/hkvMat3.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/GamePlugin.h"

namespace {

constexpr float kAttachDegToRad = 0.017453292f;

// Rotation about z, then y, then x, in radians (the engine's Euler mode 0).
hkvMat3 EulerToMat3Rad(float z, float y, float x) {
    const float cz = std::cos(z), sz = std::sin(z), cy = std::cos(y), sy = std::sin(y), cx = std::cos(x),
                sx = std::sin(x);
    hkvMat3 m;
    m.setElement(0, 0, cz * cy);
    m.setElement(0, 1, cz * sy * sx - sz * cx);
    m.setElement(0, 2, cz * sy * cx + sz * sx);
    m.setElement(1, 0, sz * cy);
    m.setElement(1, 1, sz * sy * sx + cz * cx);
    m.setElement(1, 2, sz * sy * cx - cz * sx);
    m.setElement(2, 0, -sy);
    m.setElement(2, 1, cy * sx);
    m.setElement(2, 2, cy * cx);
    return m;
}

// An object's rotation from its orientation (yaw about z, pitch about y,
// roll about x, degrees).
hkvMat3 RotationOf(const VisObject3D_cl& object) {
    // This vector holds yaw in x, pitch in y and roll in z. The orientation kept in a keyed record
    // is read by axis instead: UpdateAttachments takes its z component as the turn about z.
    const hkvVec3& ypr = object.GetOrientation();
    return EulerToMat3Rad(ypr.x * kAttachDegToRad, ypr.y * kAttachDegToRad, ypr.z * kAttachDegToRad);
}

// The inverse of EulerToMat3Rad, handing the angles back in degrees in the order RotationOf reads
// them.
void SetRotation(VisObject3D_cl& object, const hkvMat3& m) {
    constexpr float kRadToDeg = 57.29578f;
    const float sy = -m.getElement(2, 0);
    // Rounding can push the sine slightly past 1, where asin would give NaN, hence the clamp.
    const float pitch = std::asin(sy < -1.0f ? -1.0f : (sy > 1.0f ? 1.0f : sy));
    float yaw, roll;
    if (std::fabs(sy) < 0.99999f) {
        yaw = std::atan2(m.getElement(1, 0), m.getElement(0, 0));
        roll = std::atan2(m.getElement(2, 1), m.getElement(2, 2));
    } else {  // gimbal lock: put the whole turn into the yaw
        // At a pitch of 90 degrees yaw and roll turn about the same axis, so only their difference
        // can be read back (at -90 their sum). Yaw 30 with roll 10 at pitch 90 comes out as yaw
        // 20, roll 0.
        yaw = std::atan2(-m.getElement(0, 1), m.getElement(1, 1));
        roll = 0.0f;
    }
    object.SetOrientation(yaw * kRadToDeg, pitch * kRadToDeg, roll * kRadToDeg);
}

// Null for an id that is not found and also without an object manager; UpdateAttachments takes
// both as a gone owner and deletes its meshes.
CMoverEx* FindOwner(std::uint32_t id) { return g_pObjectMng ? g_pObjectMng->GetMoverObject(id) : nullptr; }

// Where a bone of the owner is and how it turns; an owner without that bone
// gives its own position and rotation.
void BoneTransform(const CMover& owner, const std::string& bone, hkvVec3& position, hkvMat3& rotation) {
    // The rotation is the owner's own with or without the bone; the bone supplies the position
    // only.
    rotation = RotationOf(owner);
    if (!owner.GetBoneWorldSpaceTransformation2(bone.c_str(), position)) position = owner.GetPosition();
}

template <class Registry>
void DeleteAll(Registry& registry) {
    for (auto& [owner, records] : registry)
        for (auto& [key, record] : records) MeshAttachmentManager::DeleteMesh(record.entityId);
    registry.clear();
}

std::uint32_t NumberOf(const VisBaseEntity_cl* entity) { return entity ? entity->GetEntityNumber() : 0; }

// Forgets an owner that is gone, deleting its meshes; the next owner.
template <class Registry>
typename Registry::iterator DropGone(Registry& registry, typename Registry::iterator gone) {
    for (auto& [key, record] : gone->second) MeshAttachmentManager::DeleteMesh(record.entityId);
    return registry.erase(gone);
}

// Deletes one record's mesh and forgets the record; unknown owners and keys
// are ignored.
template <class Registry>
void DetachOne(Registry& registry, const CMover* owner, int key) {
    if (!owner) return;
    auto found = registry.find(owner->GetID());
    if (found == registry.end()) return;
    auto record = found->second.find(key);
    if (record == found->second.end()) return;
    MeshAttachmentManager::DeleteMesh(record->second.entityId);
    // The owner's entry stays even when this was its last record; UpdateAttachments drops it once
    // the owner is gone.
    found->second.erase(record);
}

// Forgets every record of the owner, deleting the meshes when asked.
template <class Registry>
void DetachOwner(Registry& registry, const CMover* owner, bool deleteMeshes) {
    if (registry.empty() || !owner) return;
    auto found = registry.find(owner->GetID());
    if (found == registry.end()) return;
    if (deleteMeshes)
        for (auto& [key, record] : found->second) MeshAttachmentManager::DeleteMesh(record.entityId);
    registry.erase(found);
}

}  // namespace

// Deletes no mesh; Clear has to run first for that.
MeshAttachmentManager::~MeshAttachmentManager() = default;

VisBaseEntity_cl* MeshAttachmentManager::FindMeshEntity(std::uint32_t entityId) {
    VisBaseEntity_cl* entity = VisBaseEntity_cl::FindByNumber(entityId);
    return entity && !entity->IsRemoved() ? entity : nullptr;
}

VisBaseEntity_cl* MeshAttachmentManager::KeyedMeshAttachment::Entity() const { return FindMeshEntity(entityId); }

VisBaseEntity_cl* MeshAttachmentManager::HandleMeshAttachment::Entity() const { return FindMeshEntity(entityId); }

// Zeroes the caller's number in every case, even when no entity is found, so the record cannot
// lead to the old mesh again.
void MeshAttachmentManager::DeleteMesh(std::uint32_t& entityId) {
    VisBaseEntity_cl* entity = FindMeshEntity(entityId);
    entityId = 0;
    if (!entity) return;
    VGamePlugInSceneManager::GetInstance().DeleteFakeHDREntity(entity);
    // An entity with the keep flag is neither disposed nor removed, yet its number is forgotten
    // all the same.
    if (entity->GetObjectFlags() & kKeepEntityFlag) return;
    entity->DisposeObject();
    VisGame_cl::RemoveEntity(entity);
}

// Returns true for a new record, and false both when the record under the key was replaced and
// when there is no owner.
bool MeshAttachmentManager::AttachMesh(CMover* owner, int key, const hkvVec3& offset, const hkvVec3& orientation,
                                       const char* boneName, VisBaseEntity_cl* entity) {
    if (!owner) return false;
    auto& records = m_Keyed[owner->GetID()];
    auto found = records.find(key);
    if (found == records.end()) {
        // A null entity is stored as number 0 and a null bone name as an empty string, which
        // UpdateAttachments reads as no bone.
        records.emplace(key, KeyedMeshAttachment{offset, orientation, boneName ? boneName : "", NumberOf(entity)});
        return true;
    }
    KeyedMeshAttachment& record = found->second;
    // The old number has to be compared before the record is overwritten. Attaching the same
    // entity again only changes its placement; another entity, or null, deletes the old mesh.
    if (record.entityId != NumberOf(entity)) DeleteMesh(record.entityId);
    record = KeyedMeshAttachment{offset, orientation, boneName ? boneName : "", NumberOf(entity)};
    return false;
}

VisBaseEntity_cl* MeshAttachmentManager::FindAttachedMesh(CMover* owner, int key) const {
    const KeyedMeshAttachment* record = owner ? FindKeyed(owner->GetID(), key) : nullptr;
    return record ? record->Entity() : nullptr;
}

void MeshAttachmentManager::DetachMesh(CMover* owner, int key) { DetachOne(m_Keyed, owner, key); }

void MeshAttachmentManager::DetachByKey(CMover* owner, bool deleteMeshes) { DetachOwner(m_Keyed, owner, deleteMeshes); }

int MeshAttachmentManager::AttachHandleMesh(CMover* owner, int handle, const hkvVec3& offset, int follow,
                                            int rotateWithOwner, int removeAtEnd, const char* boneName,
                                            VisBaseEntity_cl* entity) {
    if (!owner) return handle;
    auto& records = m_Handles[owner->GetID()];
    // Places the mesh at once, with the offset along the world axes. Without follow,
    // UpdateAttachments leaves it there.
    if (entity) entity->SetPosition(owner->GetPosition() + offset);
    HandleMeshAttachment record{offset, hkvVec3(), boneName ? boneName : "", NumberOf(entity), follow,
                                rotateWithOwner, removeAtEnd};
    auto found = records.find(handle);
    // A record under the same handle is replaced; its mesh goes with it
    // unless it is the same entity.
    if (found != records.end()) {
        if (found->second.entityId != record.entityId) DeleteMesh(found->second.entityId);
        found->second = record;
    } else {
        records.emplace(handle, record);
    }
    return handle;
}

void MeshAttachmentManager::DetachHandleMesh(CMover* owner, int handle) { DetachOne(m_Handles, owner, handle); }

void MeshAttachmentManager::DetachAllHandleMeshes(CMover* owner, bool deleteMeshes) {
    DetachOwner(m_Handles, owner, deleteMeshes);
}

void MeshAttachmentManager::UpdateAttachments() {
    if (m_Keyed.empty() && m_Handles.empty()) return;
    // Each owner is looked up once: a gone one is forgotten with its meshes
    // (DropGone), a live one has its meshes placed.
    for (auto owners = m_Keyed.begin(); owners != m_Keyed.end();) {
        const CMoverEx* owner = FindOwner(owners->first);
        if (!owner) {
            owners = DropGone(m_Keyed, owners);
            continue;
        }
        auto& records = owners->second;
        // The iterator can move on already, because the inner loop erases from the owner's records
        // and not from the registry.
        ++owners;
        for (auto it = records.begin(); it != records.end();) {
            KeyedMeshAttachment& record = it->second;
            // Number 0 marks a record attached without a mesh; it is kept, unlike one whose entity
            // has vanished.
            if (record.entityId == 0) {
                ++it;
                continue;
            }
            VisBaseEntity_cl* entity = record.Entity();
            if (!entity) {  // freed or removed elsewhere: nothing left to place
                it = records.erase(it);
                continue;
            }
            if (!record.boneName.empty()) {
                hkvVec3 bonePosition;
                hkvMat3 boneRotation;
                BoneTransform(*owner, record.boneName, bonePosition, boneRotation);
                const hkvMat3 local = EulerToMat3Rad(record.orientation.z * kAttachDegToRad,
                                                     record.orientation.y * kAttachDegToRad,
                                                     record.orientation.x * kAttachDegToRad);
                // The offset turns with the owner: at a yaw of 90 degrees an offset of (1, 0, 0)
                // puts the mesh at (0, 1, 0) from the bone.
                entity->SetPosition(bonePosition + boneRotation * record.offset);
                // The order of the factors matters: the record's own turn applies first, in the
                // owner's frame, and the owner's rotation then carries it along.
                SetRotation(*entity, boneRotation * local);
            } else {
                const hkvMat3 rotation = RotationOf(*owner);
                entity->SetPosition(owner->GetPosition() + rotation * record.offset);
                SetRotation(*entity, rotation);
            }
            ++it;
        }
    }

    for (auto owners = m_Handles.begin(); owners != m_Handles.end();) {
        const CMoverEx* owner = FindOwner(owners->first);
        if (!owner) {
            owners = DropGone(m_Handles, owners);
            continue;
        }
        auto& records = owners->second;
        ++owners;
        for (auto it = records.begin(); it != records.end();) {
            HandleMeshAttachment& record = it->second;
            // A mesh that does not follow is skipped whole, so the removal at the animation's end
            // applies to following ones only.
            if (record.entityId == 0 || !record.follow) {
                ++it;
                continue;
            }
            VisBaseEntity_cl* entity = record.Entity();
            if (!entity) {
                it = records.erase(it);
                continue;
            }
            if (record.removeAtEnd && entity->HasSkeletalAnimation()) {
                const float length = entity->GetSkeletalAnimationLength();
                // A length of 0 counts as progress 0, which avoids the division and keeps the
                // mesh. With a length of 2, a time of 1.5 gives 0.75 and the mesh stays; a time of
                // 2 gives 1 and it goes with its record.
                const float progress = length > 0.0f ? entity->GetSkeletalAnimationTime() / length : 0.0f;
                if (progress >= 1.0f) {
                    DeleteMesh(record.entityId);
                    it = records.erase(it);
                    continue;
                }
            }
            if (!record.boneName.empty()) {
                hkvVec3 bonePosition;
                hkvMat3 boneRotation;
                BoneTransform(*owner, record.boneName, bonePosition, boneRotation);
                entity->SetPosition(bonePosition + boneRotation * record.offset);
            } else {
                // Unlike for keyed meshes, the offset is not turned with the owner here, which
                // matches the first placement in AttachHandleMesh. With a bone it is turned.
                entity->SetPosition(owner->GetPosition() + record.offset);
            }
            if (record.rotateWithOwner) SetRotation(*entity, RotationOf(*owner));
            ++it;
        }
    }
}

void MeshAttachmentManager::Clear() {
    if (m_Keyed.empty() && m_Handles.empty()) return;
    DeleteAll(m_Keyed);
    DeleteAll(m_Handles);
}

const MeshAttachmentManager::KeyedMeshAttachment* MeshAttachmentManager::FindKeyed(std::uint32_t ownerId,
                                                                                   int key) const {
    auto found = m_Keyed.find(ownerId);
    if (found == m_Keyed.end()) return nullptr;
    auto record = found->second.find(key);
    return record == found->second.end() ? nullptr : &record->second;
}

const MeshAttachmentManager::HandleMeshAttachment* MeshAttachmentManager::FindHandle(std::uint32_t ownerId,
                                                                                     int handle) const {
    auto found = m_Handles.find(ownerId);
    if (found == m_Handles.end()) return nullptr;
    auto record = found->second.find(handle);
    return record == found->second.end() ? nullptr : &record->second;
}

// Counts records, not meshes: those with number 0 are included, and so are those whose mesh is
// gone until UpdateAttachments drops them.
int MeshAttachmentManager::GetAttachmentCount() const {
    std::size_t count = 0;
    for (const auto& [owner, records] : m_Keyed) count += records.size();
    for (const auto& [owner, records] : m_Handles) count += records.size();
    return static_cast<int>(count);
}
