#pragma once
// The physics rigid body of an entity: its active switch (an inactive body
// is left out of the simulation) and its debug drawing. Recording stand-in:
// the shape it was built with and its settings are kept for the caller to
// read back. A body may be attached to an entity as one of its components.
#include <string>

#include "Engine/VisObjectComponent.h"
#include "Engine/hkvAlignedBBox.h"
#include "Engine/hkvMath.h"

class VDynamicMesh;

class vHavokRigidBody : public IVObjectComponent {
    V_DECLARE_DYNAMIC(vHavokRigidBody)

public:
    // The creation values of a body: two kind values and a float.
    struct InitTemplate {
        int kind = 0;
        int quality = 0;
        float value = 0.0f;
    };
    enum class Shape { None, Cylinder, Mesh, Box };

    void SetActive(bool active) {
        m_bActive = active;
        ++m_iSwitches;
    }
    bool IsActive() const { return m_bActive; }
    int GetSwitchCount() const { return m_iSwitches; }
    // Takes the owner's engine transform over (counted).
    void UpdateVision2Havok() { ++m_iSyncs; }
    int GetSyncCount() const { return m_iSyncs; }
    // Draws the body's shapes (a developer display).
    void SetDebugRendering(bool on) { m_bDebugRendering = on; }
    bool IsDebugRendering() const { return m_bDebugRendering; }

    // A cylinder between two end points in the owner's space.
    void InitCylinderRb(const hkvVec3& top, const hkvVec3& bottom, float radius, float scale,
                        const InitTemplate& init) {
        m_eShape = Shape::Cylinder;
        m_vTop = top;
        m_vBottom = bottom;
        m_fRadius = radius;
        m_fScale = scale;
        m_Init = init;
    }
    // The shape of a mesh (its box is what this build keeps of it).
    void InitMeshRb(const VDynamicMesh* mesh, const hkvVec3& scale, const InitTemplate& init,
                    const hkvAlignedBBox& meshBox) {
        m_eShape = Shape::Mesh;
        m_pMesh = mesh;
        m_vMeshScale = scale;
        m_MeshBox = meshBox;
        m_Init = init;
    }
    // A box of the size, centred on the owner.
    void InitBoxRb(const hkvVec3& size, const InitTemplate& init) {
        m_eShape = Shape::Box;
        m_vBoxSize = size;
        m_Init = init;
    }
    const hkvVec3& GetBoxSize() const { return m_vBoxSize; }
    void SetFriction(float friction) { m_fFriction = friction; }
    void SetLinearDamping(float damping) { m_fLinearDamping = damping; }
    void SetCollisionInfo(int layer, int subsystem, int subsystemDontCollideWith, int group) {
        m_iLayer = layer;
        m_iSubsystem = subsystem;
        m_iDontCollideWith = subsystemDontCollideWith;
        m_iGroup = group;
    }

    Shape GetShape() const { return m_eShape; }
    const hkvVec3& GetCylinderTop() const { return m_vTop; }
    const hkvVec3& GetCylinderBottom() const { return m_vBottom; }
    float GetCylinderRadius() const { return m_fRadius; }
    float GetCylinderScale() const { return m_fScale; }
    const VDynamicMesh* GetMesh() const { return m_pMesh; }
    const hkvVec3& GetMeshScale() const { return m_vMeshScale; }
    const hkvAlignedBBox& GetMeshBox() const { return m_MeshBox; }
    const InitTemplate& GetInitTemplate() const { return m_Init; }
    float GetFriction() const { return m_fFriction; }
    float GetLinearDamping() const { return m_fLinearDamping; }
    int GetCollisionLayer() const { return m_iLayer; }
    int GetCollisionSubsystem() const { return m_iSubsystem; }
    int GetCollisionDontCollideWith() const { return m_iDontCollideWith; }
    int GetCollisionGroup() const { return m_iGroup; }

private:
    bool m_bActive = true;
    int m_iSwitches = 0;
    int m_iSyncs = 0;
    bool m_bDebugRendering = false;
    Shape m_eShape = Shape::None;
    hkvVec3 m_vTop;
    hkvVec3 m_vBottom;
    float m_fRadius = 0.0f;
    float m_fScale = 1.0f;
    const VDynamicMesh* m_pMesh = nullptr;
    hkvVec3 m_vMeshScale;
    hkvAlignedBBox m_MeshBox;
    hkvVec3 m_vBoxSize;
    InitTemplate m_Init;
    float m_fFriction = 0.5f;
    float m_fLinearDamping = 0.0f;
    int m_iLayer = 0;
    int m_iSubsystem = 0;
    int m_iDontCollideWith = 0;
    int m_iGroup = 0;
};
