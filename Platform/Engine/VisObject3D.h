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
    hkvVec3 GetPosition() const;
    void SetPosition(const hkvVec3& position);
    void SetPosition(float x, float y, float z) { SetPosition(hkvVec3(x, y, z)); }
    void IncPosition(const hkvVec3& delta) { SetPosition(GetPosition() + delta); }

    const hkvVec3& GetOrientation() const { return m_orientation; }
    void SetOrientation(const hkvVec3& yawPitchRoll) { m_orientation = yawPitchRoll; }
    void SetOrientation(float yaw, float pitch, float roll) { m_orientation.set(yaw, pitch, roll); }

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
    hkvVec3 m_position;  // world position, or the offset to the parent
    hkvVec3 m_orientation;
    VisObject3D_cl* m_pParent = nullptr;
    std::vector<VisObject3D_cl*> m_children;
};
