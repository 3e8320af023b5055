#pragma once
// The game plug-in's moving object: the base of the client's players,
// monsters and NPCs. An engine entity with its game-object part (ID, type,
// name, status), its physics controller, the position it was created at,
// its movement flags and the hit volumes its hit tests use.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/VisBaseEntity.h"
#include "GamePlugin/ActionBuffer.h"
#include "GamePlugin/CGameObject.h"

class vHavokCharacterController;

class CMover : public VisBaseEntity_cl, public CGameObject {
    V_DECLARE_DYNCREATE(CMover)

public:
    CMover();
    ~CMover() override;

    // Object IDs for movers the client places itself (spawn boxes); callers
    // take the current value and advance it.
    static std::uint32_t m_sCreateMonsterID;

    // Gives the mover a physics controller (a capsule of the radius and
    // height times the scale, replacing any earlier one) at its position.
    void SetupPhysicsAndBound(float radius, float height, float scale);
    // The physics controller while it is attached to the mover, or null.
    vHavokCharacterController* GetPhysicsControl() const;
    bool IsPhysicsControl() const { return GetPhysicsControl() != nullptr; }
    float GetCollisionRadius() const { return m_fCollisionRadius; }
    float GetCollisionHeight() const { return m_fCollisionHeight; }

    const hkvVec3& GetCreatePos() const { return m_vCreatePos; }
    void SetCreatePos(const hkvVec3& position) { m_vCreatePos = position; }

    // Overlap of the two movers' bounds on the ground plane (x, y): the sum
    // of their collision radii plus the margin, minus their distance; 0 when
    // that is not positive or there is no other mover.
    float IsCollision(const CMover* other, float margin) const;

    // Non-zero while the mover moves, and while it flies.
    int IsMoving() const { return m_bMoving ? 1 : 0; }
    int IsFlying() const { return m_bFlying ? 1 : 0; }
    void SetMoving(bool moving) { m_bMoving = moving; }
    void SetFlying(bool flying) { m_bFlying = flying; }

    // Hit volumes: one body cylinder and any number of bone spheres.
    struct HitCollision {
        std::string boneName;
        float radius;
        int hitPart;
        hkvVec3 offset;  // from the bone
    };
    void SetHitCylinder(float radius, float height);
    bool HasHitCylinder() const { return m_bHitCylinder; }
    float GetHitCylinderRadius() const { return m_fHitCylinderRadius; }
    float GetHitCylinderHeight() const { return m_fHitCylinderHeight; }
    void RegisterHitCollision(const char* boneName, float radius, int hitPart, const hkvVec3& offset);
    const std::vector<HitCollision>& GetHitCollisions() const { return m_HitCollisions; }

    // The engine's own shadow of the character (on by default).
    void EnableShadow(int on) { m_bShadowEnabled = on != 0; }
    bool IsShadowEnabled() const { return m_bShadowEnabled; }

    // The animation playback rate: multiplies every timer that follows
    // animation time (a slowed mover's queued actions wait longer).
    float GetAnimSpeed() const { return m_fAnimSpeed; }
    void SetAnimSpeed(float rate) { m_fAnimSpeed = rate; }

    // The queue of delayed actions. AddActionBuffer copies the action behind
    // the last queued one; a full queue refuses it with a log line (false).
    bool AddActionBuffer(const tagACTION_BUFFER& action) { return m_ActionBuffer.Push(action); }
    CActionBufferQueue& GetActionBuffer() { return m_ActionBuffer; }
    const CActionBufferQueue& GetActionBuffer() const { return m_ActionBuffer; }

private:
    VSmartPtr<vHavokCharacterController> m_spPhysicsControl;
    float m_fCollisionRadius = 0.0f;
    float m_fCollisionHeight = 0.0f;
    hkvVec3 m_vCreatePos;
    bool m_bMoving = false;
    bool m_bFlying = false;
    bool m_bHitCylinder = false;
    float m_fHitCylinderRadius = 0.0f;
    float m_fHitCylinderHeight = 0.0f;
    std::vector<HitCollision> m_HitCollisions;
    bool m_bShadowEnabled = true;
    float m_fAnimSpeed = 1.0f;
    CActionBufferQueue m_ActionBuffer;
};
