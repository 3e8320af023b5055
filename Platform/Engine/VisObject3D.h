#pragma once
// An engine object placed in the world: position, orientation (Euler angles
// in degrees: yaw, pitch, roll) and the object key that finds it by name.
#include <string>

#include "Engine/VisTypedEngineObject.h"
#include "Engine/hkvMath.h"

class VisObject3D_cl : public VisTypedEngineObject_cl {
    V_DECLARE_DYNAMIC(VisObject3D_cl)

public:
    const hkvVec3& GetPosition() const { return m_vPosition; }
    virtual void SetPosition(const hkvVec3& position) { m_vPosition = position; }
    void SetPosition(float x, float y, float z) { SetPosition(hkvVec3(x, y, z)); }
    void IncPosition(const hkvVec3& delta) { SetPosition(m_vPosition + delta); }

    const hkvVec3& GetOrientation() const { return m_vOrientation; }
    void SetOrientation(const hkvVec3& yawPitchRoll) { m_vOrientation = yawPitchRoll; }
    void SetOrientation(float yaw, float pitch, float roll) { m_vOrientation.set(yaw, pitch, roll); }

    const char* GetObjectKey() const { return m_strObjectKey.c_str(); }
    void SetObjectKey(const char* key) { m_strObjectKey = key ? key : ""; }
    bool HasObjectKey(const char* key) const { return key && m_strObjectKey == key; }

private:
    hkvVec3 m_vPosition;
    hkvVec3 m_vOrientation;
    std::string m_strObjectKey;
};
