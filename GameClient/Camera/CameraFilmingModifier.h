#pragma once
// The filming camera (mode 3): a free-flying camera steered with keyboard
// and mouse, started by a chat command.
#include <memory>

#include "Camera/CameraModifierBase_cl.h"
#include "Engine/hkvMat3.h"
#include "Engine/hkvMath.h"

class VInputMap;

class CameraFilmingModifier : public CameraModifierBase_cl {
public:
    explicit CameraFilmingModifier(CLogicCamera_cl* owner);
    ~CameraFilmingModifier() override;

    void Init() override;
    void DeInit() override;
    void Update(float dt) override;
    void OnVideoChanged() override;

    void SetStart(const hkvVec3& position, const hkvVec3& angles);
    const VInputMap* GetInputMap() const { return m_pInputMap.get(); }
    const hkvVec3& GetPosition() const { return m_vPosition; }
    const hkvVec3& GetTarget() const { return m_vTarget; }
    const hkvVec3& GetAngles() const { return m_vAngles; }

    // The look-at point stands this far ahead of the camera.
    static constexpr float kTargetDistance = 100000.0f;

private:
    std::unique_ptr<VInputMap> m_pInputMap;
    hkvVec3 m_vPosition, m_vTarget;
    hkvVec3 m_vAngles;  // degrees: x pitch, y roll-like, z yaw
    hkvMat3 m_mRotation;
    float m_fHalfWidth = 0.0f, m_fHalfHeight = 0.0f;
};
