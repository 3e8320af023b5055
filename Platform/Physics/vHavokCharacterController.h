#pragma once
// The physics character controller of a mover: a capsule that carries its
// entity. In the engine's controller step it takes the entity's motion delta,
// moves by it and places the entity (no obstacles in this build). While
// disabled it does not move.
#include <string>

#include "Engine/VisBaseEntity.h"
#include "Engine/hkvAlignedBBox.h"
#include "Engine/VisObjectComponent.h"

class vHavokCharacterController : public IVObjectComponent, public IVisMotionController {
    V_DECLARE_DYNAMIC(vHavokCharacterController)

public:
    vHavokCharacterController(float radius, float height);
    ~vHavokCharacterController() override;

    // Attached to an entity it becomes the entity's controller and starts at
    // the entity's position.
    void SetOwner(VisTypedEngineObject_cl* owner) override;
    void StepController(VisBaseEntity_cl& owner, float timeDelta) override;

    const hkvVec3& GetPosition() const { return m_vPosition; }
    // Moves the controller at once (the entity follows on UpdateOwner or the
    // next step).
    void SetPosition(const hkvVec3& position) { m_vPosition = position; }
    // Places the owner entity at the controller's position.
    void UpdateOwner();

    float GetRadius() const { return m_fRadius; }
    float GetHeight() const { return m_fHeight; }
    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    // The developer display of the capsule shape.
    void SetDebugRendering(bool on) { m_bDebugRendering = on; }
    bool IsDebugRendering() const { return m_bDebugRendering; }
    // Stepping: while off, the controller step leaves the controller and its
    // owner where they are (the motion delta is still consumed). Hidden
    // remote players stop stepping.
    void StepEnable() { m_bStepping = true; }
    // Update ownership: whether physics simulates the controller for its
    // owner (standing NPCs give it up); only recorded here.
    void SetUpdateOwner(bool own) { m_bUpdateOwner = own; }
    bool IsUpdateOwner() const { return m_bUpdateOwner; }
    // A mover that never moves by itself: physics stops updating its owner.
    void NoUpdateOwner() { m_bUpdateOwner = false; }
    // Whether the controller turns its owner too (destructible bodies and
    // monsters whose row asks for it); only recorded here.
    void SetNeedRotationApply(bool on) { m_bRotationApply = on; }
    bool IsRotationApplied() const { return m_bRotationApply; }
    void StepDisable() { m_bStepping = false; }
    bool IsStepEnabled() const { return m_bStepping; }
    // The velocity of the last controller step (its move over its time; zero
    // for a step that did not move).
    const hkvVec3& GetCurrentLinearVelocity() const { return m_vVelocity; }

    // The collision filter: layer, group and the two subsystem values.
    void SetCollisionInfo(int layer, int group, int subsystem, int subsystemDontCollideWith);
    int GetCollisionLayer() const { return m_iCollisionLayer; }
    int GetCollisionGroup() const { return m_iCollisionGroup; }

    // Fly state: a flying controller floats (no gravity pulls it down) while
    // its owner waits for the ground under it to load. The fly value is the
    // gravity scale kept with it: 1 on the ground, 0 while floating.
    bool IsFlyState() const { return m_bFlyState; }
    void SetFlyState(bool fly) { m_bFlyState = fly; }
    float GetFlyValue() const { return m_fFlyValue; }
    void SetFlyValue(float value) { m_fFlyValue = value; }

    // The controller's shape: a mesh file (loaded by the physics kit), or a
    // mesh instance placed in the world, given by its bounding box. The
    // capsule stays until one of them is given.
    void ChangePhysicsShape(const char* meshFile, float scale) {
        m_strShapeFile = meshFile ? meshFile : "";
        m_ShapeBox = hkvAlignedBBox();
        m_fShapeScale = scale;
        ++m_iShapeChanges;
    }
    void ChangePhysicsShape(const hkvAlignedBBox& instanceBox, float scale) {
        m_strShapeFile.clear();
        m_ShapeBox = instanceBox;
        m_fShapeScale = scale;
        ++m_iShapeChanges;
    }
    const std::string& GetShapeFile() const { return m_strShapeFile; }
    const hkvAlignedBBox& GetShapeBox() const { return m_ShapeBox; }
    float GetShapeScale() const { return m_fShapeScale; }
    int GetShapeChangeCount() const { return m_iShapeChanges; }

private:
    std::string m_strShapeFile;
    hkvAlignedBBox m_ShapeBox;
    float m_fShapeScale = 1.0f;
    int m_iShapeChanges = 0;
    hkvVec3 m_vPosition;
    hkvVec3 m_vVelocity;
    float m_fRadius;
    float m_fHeight;
    bool m_bEnabled = true;
    bool m_bDebugRendering = false;
    bool m_bUpdateOwner = true;
    bool m_bRotationApply = false;
    bool m_bStepping = true;
    int m_iCollisionLayer = 0;
    int m_iCollisionGroup = 0;
    int m_iSubsystem = 0;
    int m_iSubsystemDontCollideWith = 0;
    bool m_bFlyState = false;
    float m_fFlyValue = 1.0f;
};
