#pragma once
// Meshes attached to movers during actions and effects, moved with their
// owners every frame. Two registries:
//   keyed:  meshes of the action timeline's attach events, by owner and a
//           caller-chosen key;
//   handle: meshes of the movers' effect rows, by owner and a unique handle,
//           each with its follow, rotate and remove-at-end flags.
// Owners are held by object ID and looked up in the object registry on each
// update; the meshes of an owner that is gone are deleted at the next update.
// Meshes are held by entity number (VisBaseEntity_cl::GetEntityNumber) and
// looked up when used: a record whose entity was freed or removed elsewhere
// in the meantime is forgotten, never touched. The registries own the
// entities: deleting one takes it off the fake-HDR list and, unless its
// object flags hold 0x40, disposes of it and removes it from the world.
#include <cstdint>
#include <map>
#include <string>

#include "Engine/hkvMath.h"

class CMover;
class VisBaseEntity_cl;

class MeshAttachmentManager {
public:
    static MeshAttachmentManager& GetInstance() {
        static MeshAttachmentManager instance;
        return instance;
    }
    virtual ~MeshAttachmentManager();

    struct KeyedMeshAttachment {
        hkvVec3 offset;
        hkvVec3 orientation;  // degrees (x, y, z), applied after the bone's rotation
        std::string boneName;
        std::uint32_t entityId = 0;  // the mesh's entity number (0: none)
        // The mesh, looked up now; null when it is gone or removed.
        VisBaseEntity_cl* Entity() const;
    };
    struct HandleMeshAttachment {
        hkvVec3 offset;
        hkvVec3 orientation;  // always zero
        std::string boneName;
        std::uint32_t entityId = 0;
        VisBaseEntity_cl* Entity() const;
        int follow = 0;
        int rotateWithOwner = 0;
        int removeAtEnd = 0;
    };
    static constexpr unsigned kKeepEntityFlag = 0x40;

    // Keyed registry: true when a record was added, false when one under
    // the key was updated (its old mesh deleted when the entity differs).
    bool AttachMesh(CMover* owner, int key, const hkvVec3& offset, const hkvVec3& orientation, const char* boneName,
                    VisBaseEntity_cl* entity);
    VisBaseEntity_cl* FindAttachedMesh(CMover* owner, int key) const;
    void DetachMesh(CMover* owner, int key);
    void DetachByKey(CMover* owner, bool deleteMeshes);

    // Handle registry: places the entity at once at the owner's position
    // plus the offset; returns the handle.
    int AttachHandleMesh(CMover* owner, int handle, const hkvVec3& offset, int follow, int rotateWithOwner,
                         int removeAtEnd, const char* boneName, VisBaseEntity_cl* entity);
    void DetachHandleMesh(CMover* owner, int handle);
    void DetachAllHandleMeshes(CMover* owner, bool deleteMeshes);

    void UpdateAttachments();
    void Clear();
    // Shutdown's name for Clear.
    void Release() { Clear(); }

    // ---- what tests read ----
    bool HasKeyedOwner(std::uint32_t ownerId) const { return m_Keyed.count(ownerId) != 0; }
    bool HasHandleOwner(std::uint32_t ownerId) const { return m_Handles.count(ownerId) != 0; }
    const KeyedMeshAttachment* FindKeyed(std::uint32_t ownerId, int key) const;
    const HandleMeshAttachment* FindHandle(std::uint32_t ownerId, int handle) const;
    int GetAttachmentCount() const;

    // Deletes an attached mesh as the registries do and clears the number;
    // a number whose entity is gone only clears.
    static void DeleteMesh(std::uint32_t& entityId);
    // The live entity of a number (null when freed or removed from the world).
    static VisBaseEntity_cl* FindMeshEntity(std::uint32_t entityId);

private:
    MeshAttachmentManager() = default;
    std::map<std::uint32_t, std::map<int, KeyedMeshAttachment>> m_Keyed;
    std::map<std::uint32_t, std::map<int, HandleMeshAttachment>> m_Handles;
};
