#pragma once
// One placed model of the world: a single entity or the objects of a prefab
// instance, with the item it stands for, where it sits on the room grid, the
// furniture row and, once asked for, a rigid body. Room furniture, social
// items and previews use it; a mover can be put on one of its bones. Every
// operation tolerates an unloaded object.
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/VisSkeleton.h"
#include "Engine/hkvAlignedBBox.h"
#include "Engine/hkvMath.h"

class CMoverEx;
class VisBaseEntity_cl;
class VAlphaStaticEntity_cl;
class VPrefabInstanceInfo;
class vHavokRigidBody;
struct TB_MYROOM_FURNITURE;

class CBatchObject {
public:
    // Model kinds of the furniture row: one model file or a prefab; any
    // other kind loads nothing.
    enum Kind : int { KIND_MODEL = 0, KIND_PREFAB = 2 };

    CBatchObject();
    ~CBatchObject();
    // A copy takes the values and shares the model pointers; DetachModel
    // on the copy lets it load its own.
    CBatchObject(const CBatchObject& other);
    CBatchObject& operator=(const CBatchObject& other);

    // Serial -1/-1 and every other field zero; releases nothing.
    void Reset();
    bool IsEmpty() const { return m_dwSerialLow == 0xFFFFFFFFu && m_dwSerialHigh == 0xFFFFFFFFu; }
    // Forgets the model without releasing it.
    void DetachModel();

    // Loads a model file (kind 0) or instantiates a prefab (kind 2); false
    // when nothing was made. The caller releases a held model first.
    bool Load(int kind, const char* name);
    bool IsLoaded() const { return m_pEntity || m_pPrefab; }
    // The first entity of the prefab instance, else the single entity.
    VisBaseEntity_cl* GetEntity() const;
    VisBaseEntity_cl* GetModelEntity() const;
    VPrefabInstanceInfo* GetPrefabInstance() const { return m_pPrefab; }
    // Whether the entity is part of this object's model.
    bool ContainsEntity(const VisBaseEntity_cl* entity) const;
    void SetFurnitureRow(const TB_MYROOM_FURNITURE* row) {
        NoteChange();
        m_pFurniture = row;
    }
    const TB_MYROOM_FURNITURE* GetFurnitureRow() const { return m_pFurniture; }
    // The model's bones (models carry none of their own here).
    VisSkeleton_cl& GetSkeleton() { return m_Skeleton; }

    void CreateRigidBody();
    void DisposeRigidBody();
    vHavokRigidBody* GetRigidBody() const { return m_pRigidBody; }

    hkvVec3 GetPosition() const;
    void SetPosition(const hkvVec3& position);
    // Yaw, pitch and roll in degrees.
    hkvVec3 GetOrientation() const;
    void SetOrientation(float yaw, float pitch, float roll);
    // Rotation by Euler angles in degrees about x, y and z.
    void SetRotation(float x, float y, float z) { SetOrientation(z, y, x); }
    void SetRotation(const hkvVec3& angles) { SetRotation(angles.x, angles.y, angles.z); }
    hkvVec3 GetRotation() const {
        const hkvVec3 o = GetOrientation();
        return hkvVec3(o.z, o.y, o.x);
    }
    // Turns a loaded object for the grid surface it stands on and its
    // direction in a room turned by the yaw (degrees).
    void ApplySurfaceRotation(int surface, float roomYaw);
    void SetWaterDepthTexture(bool on);
    void SetVisible(bool visible);
    // The first entity's box; an invalid box without one.
    hkvAlignedBBox GetBoundingBox() const;
    float GetDiameter() const;
    float GetHeight() const;
    // Red and half transparent while blocked, plain otherwise.
    void SetPlacementTint(bool blocked);
    // Puts the mover on the bone's world position and turns it to the
    // bone's yaw at once; nothing without a mover, name, entity or bone.
    void SnapMoverToBone(CMoverEx* mover, const char* boneName) const;
    // Clears the prefab instance and removes the entity.
    CBatchObject& Release();

    // Counts the changes of every batch object (its model loaded or let go,
    // moved, turned, its serial or row set): a list drawn from placed
    // objects is still true while the count is the one it was drawn at.
    // Code that sets the public fields below calls NoteChange itself.
    static std::uint64_t GetChangeCount() { return s_uChanges; }
    static void NoteChange() { ++s_uChanges; }

    // The item and where it sits.
    std::int64_t GetSerial() const {
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(m_dwSerialHigh) << 32) | m_dwSerialLow);
    }
    void SetSerial(std::int64_t serial) {
        NoteChange();
        m_dwSerialLow = static_cast<std::uint32_t>(static_cast<std::uint64_t>(serial));
        m_dwSerialHigh = static_cast<std::uint32_t>(static_cast<std::uint64_t>(serial) >> 32);
    }

    std::uint32_t m_dwSerialLow = 0xFFFFFFFFu;
    std::uint32_t m_dwSerialHigh = 0xFFFFFFFFu;
    std::uint32_t m_dwItemId = 0;
    std::uint32_t m_dwCell = 0;
    std::int32_t m_iDirection = 0;
    std::int32_t m_iWidth = 0;
    std::int32_t m_iDepth = 0;
    std::uint8_t m_bChanged = 0;
    float m_fOffsetX = 0.0f;
    float m_fOffsetY = 0.0f;

private:
    static inline std::uint64_t s_uChanges = 0;
    VAlphaStaticEntity_cl* m_pEntity = nullptr;
    VPrefabInstanceInfo* m_pPrefab = nullptr;  // owned while loaded
    const TB_MYROOM_FURNITURE* m_pFurniture = nullptr;
    vHavokRigidBody* m_pRigidBody = nullptr;   // one reference held
    VisSkeleton_cl m_Skeleton;
};

