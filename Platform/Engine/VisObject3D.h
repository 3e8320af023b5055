#pragma once
// Engine 3-D objects: a position, an orientation (Euler angles in degrees:
// yaw, pitch, roll), an object key (VisObjectKey_cl) and an optional parent. An object attached
// to a parent keeps its offset to it and moves with it; a parent that goes
// detaches its children where they stand.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/VisObjectKey.h"
#include "Engine/VisTypedEngineObject.h"
#include "Engine/hkvMat3.h"
#include "Engine/hkvMath.h"

class VisObject3D_cl : public VisTypedEngineObject_cl, public VisObjectKey_cl {
    V_DECLARE_DYNCREATE(VisObject3D_cl)

public:
    VisObject3D_cl() = default;
    VisObject3D_cl(const VisObject3D_cl&) = delete;
    VisObject3D_cl& operator=(const VisObject3D_cl&) = delete;
    ~VisObject3D_cl() override;

    // The position in the world (the parent's position plus the offset while
    // attached).
    hkvVec3 GetPosition() const { return m_pParent ? GetAttachedPosition() : m_position; }
    void SetPosition(const hkvVec3& position);
    void SetPosition(float x, float y, float z) { SetPosition(hkvVec3(x, y, z)); }
    void IncPosition(const hkvVec3& delta) { SetPosition(GetPosition() + delta); }

    const hkvVec3& GetOrientation() const { return m_orientation; }
    // The rotation matrix set directly (a held mover turned with a bone);
    // kept beside the Euler orientation, identity until set.
    const hkvMat3& GetRotationMatrix() const { return m_mRotation; }
    void SetRotationMatrix(const hkvMat3& rotation) { m_mRotation = rotation; }
    void SetOrientation(const hkvVec3& yawPitchRoll) { m_orientation = yawPitchRoll; }
    void SetOrientation(float yaw, float pitch, float roll) { m_orientation.set(yaw, pitch, roll); }
    // The orientation relative to the parent's (the world orientation
    // without one).
    hkvVec3 GetLocalOrientation() const { return m_pParent ? m_orientation - m_pParent->m_orientation : m_orientation; }
    void SetLocalOrientation(const hkvVec3& ypr) { m_orientation = m_pParent ? m_pParent->m_orientation + ypr : ypr; }
    // Puts the object at its parent's position and orientation.
    void ResetLocalTransformation() {
        SetLocalOrientation(hkvVec3());
        SetPosition(m_pParent ? m_pParent->GetPosition() : hkvVec3());
    }

    // Whether the orientation was last given as angles (true) or as a
    // rotation matrix; the renderer reads it, the angles are kept either way.
    void SetUseEulerAngles(bool on) { m_bUseEulerAngles = on; }
    bool GetUseEulerAngles() const { return m_bUseEulerAngles; }

    // The turn asked for this frame (yaw, pitch, roll), kept until reset.
    const hkvVec3& GetRotationDelta() const { return m_vRotationDelta; }
    void SetRotationDelta(const hkvVec3& delta) { m_vRotationDelta = delta; }
    void IncRotationDelta(const hkvVec3& delta) { m_vRotationDelta += delta; }
    void ResetRotationDelta() { m_vRotationDelta.setZero(); }

    // Attaches at the current world position; a null parent detaches.
    void AttachToParent(VisObject3D_cl* parent);
    void DetachFromParent();
    VisObject3D_cl* GetParent() const { return m_pParent; }
    int GetNumChildren() const { return static_cast<int>(m_children.size()); }
    // The child at the index (in the order they were attached), or null.
    VisObject3D_cl* GetChild(int index) const {
        return index >= 0 && index < GetNumChildren() ? m_children[static_cast<std::size_t>(index)] : nullptr;
    }

    // Engine messages sent with VisGame_cl::SendMsg.
    virtual void MessageFunction(int id, std::intptr_t paramA, std::intptr_t paramB) {}

private:
    // The parent's world position plus the offset.
    hkvVec3 GetAttachedPosition() const;

    // The position and the parent together: every position read needs both.
    hkvVec3 m_position;  // world position, or the offset to the parent
    VisObject3D_cl* m_pParent = nullptr;
    hkvVec3 m_orientation;
    hkvMat3 m_mRotation;
    hkvVec3 m_vRotationDelta;
    bool m_bUseEulerAngles = true;
    std::vector<VisObject3D_cl*> m_children;
};
