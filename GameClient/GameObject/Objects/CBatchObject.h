#pragma once
// One placed model of the world: a single entity or the objects of a prefab
// instance, with the furniture row it stands for and, once asked for, a
// rigid body. Social items and room furniture use it; a mover can be put on
// one of its bones.
#include <memory>

#include "Engine/VisSkeleton.h"
#include "Engine/hkvMath.h"

class CMoverEx;
class VisBaseEntity_cl;
class VPrefabInstanceInfo;
class vHavokRigidBody;
struct TB_MYROOM_FURNITURE;

class CBatchObject {
public:
    enum Kind : int { KIND_MODEL = 0, KIND_PREFAB = 1 };

    CBatchObject();
    ~CBatchObject();
    CBatchObject(const CBatchObject&) = delete;
    CBatchObject& operator=(const CBatchObject&) = delete;

    // Loads a model file (kind 0) or instantiates a prefab (kind 1) after
    // releasing what was held; false when nothing could be made.
    bool Load(int kind, const char* path);
    bool IsLoaded() const { return m_pEntity || m_pPrefab; }
    VisBaseEntity_cl* GetEntity() const { return m_pEntity; }
    const VPrefabInstanceInfo* GetPrefabInstance() const { return m_pPrefab.get(); }
    void SetFurnitureRow(const TB_MYROOM_FURNITURE* row) { m_pFurniture = row; }
    const TB_MYROOM_FURNITURE* GetFurnitureRow() const { return m_pFurniture; }
    // The model's bones (models carry none of their own here).
    VisSkeleton_cl& GetSkeleton() { return m_Skeleton; }

    void CreateRigidBody();
    vHavokRigidBody* GetRigidBody() const { return m_spRigidBody.get(); }
    hkvVec3 GetPosition() const;
    void SetPosition(const hkvVec3& position);
    // Rotation by Euler angles in degrees (x, y, z); every object of the
    // model turns, the rigid body follows.
    void SetRotation(float x, float y, float z);
    void SetRotation(const hkvVec3& angles) { SetRotation(angles.x, angles.y, angles.z); }
    const hkvVec3& GetRotation() const { return m_vRotation; }
    void SetVisible(bool visible);
    // Puts the mover on the bone's world position and turns it to the
    // bone's yaw at once; nothing without a mover, name, entity or bone.
    void SnapMoverToBone(CMoverEx* mover, const char* boneName) const;
    // Clears the prefab instance and removes the entity.
    void Release();

private:
    VisBaseEntity_cl* m_pEntity = nullptr;
    std::unique_ptr<VPrefabInstanceInfo> m_pPrefab;
    const TB_MYROOM_FURNITURE* m_pFurniture = nullptr;
    std::shared_ptr<vHavokRigidBody> m_spRigidBody;
    VisSkeleton_cl m_Skeleton;
    hkvVec3 m_vRotation;
};
