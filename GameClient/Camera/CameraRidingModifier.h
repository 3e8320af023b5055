#pragma once
// The riding camera (mode 4): looks at the local player while it rides a
// public transport along a path, with the distance, height, side offset and
// turning limits of the ride's table row.
#include <cstdint>
#include <memory>

#include "Camera/CameraModifierBase_cl.h"
#include "Engine/hkvMath.h"

class CMover;
class VInputMap;

// The camera values of a ride, in this order, filled from the ride's
// tb_Transport_Info row (RideCameraSettings::FromRow).
struct RideCameraSettings {
    std::int16_t height = 0;
    std::int16_t distance = 0;
    std::int16_t sideOffset = 0;
    std::int16_t pitch = 0;
    std::int16_t pitchMin = 0;
    std::int16_t pitchMax = 0;
    std::uint8_t inFront = 0;  // any value but 0: in front of the ride
    std::uint8_t turnSpeed = 0;
};

class CameraRidingModifier : public CameraModifierBase_cl {
public:
    // Flags: a zoom transition runs; the lock bits set by the main camera.
    static constexpr unsigned kZooming = 0x01, kInputLocked = 0x04, kYawLocked = 0x08, kPitchLocked = 0x10;
    static constexpr unsigned kDefaultFlags = 0x02;
    // The input map's triggers.
    enum Trigger : int {
        kTriggerRightButton = 0, kTriggerWheel = 1, kTriggerMouseX = 2, kTriggerMouseY = 3, kTriggerLeftButton = 4,
        kTriggerRotateUp = 5, kTriggerRotateDown = 6, kTriggerRotateLeft = 7, kTriggerRotateRight = 8,
        kTriggerZoomIn = 9, kTriggerZoomOut = 10, kTriggerCount = 14,
    };

    explicit CameraRidingModifier(CLogicCamera_cl* owner);
    ~CameraRidingModifier() override;

    void Init() override;
    void DeInit() override;
    void Update(float dt) override;
    void ResetState() override;
    void OnVideoChanged() override;
    void SetEnable(bool enable) override;

    // The rider is kept by its object id and looked up every update.
    void SetTarget(CMover* mover);
    void LoadDefaults();
    void ApplySettings(const RideCameraSettings& settings);
    void ResetInputState();
    void ProcessInput(float dt);
    // The timed zoom and its return, as the follow camera's.
    void StartZoom(float distanceChange, float heightChange, float duration);
    void RestoreZoom(int kind);

    std::uint32_t GetTargetId() const { return m_uiTargetId; }
    const VInputMap* GetInputMap() const { return m_pInputMap.get(); }
    const hkvVec3& GetPosition() const { return m_vPosition; }
    const hkvVec3& GetTarget() const { return m_vTarget; }
    const hkvVec3& GetViewDirection() const { return m_vViewDirection; }

    unsigned m_uiFlags = kDefaultFlags;
    float m_fBaseDistance = 500.0f;
    float m_fDistance = 500.0f;
    float m_fZoomOffset = 0.0f;
    float m_fMinDistance = 5.0f, m_fMaxDistance = 1000.0f;
    float m_fHeight = 135.0f;
    float m_fHeightAtMax = 135.0f, m_fHeightAtMin = 135.0f;
    float m_fSideOffset = 50.0f;
    float m_fTurnSpeed = 0.0f;
    float m_fCurrentTurnSpeed = 0.3f;
    float m_fYaw = 0.0f, m_fPitch = 0.0f;
    float m_fYawLimit = 45.0f;
    float m_fPitchMin = 0.0f, m_fPitchMax = 45.0f;
    bool m_bInFront = false;

private:
    static constexpr std::uint32_t kNoTarget = 0xFFFFFFFFu;
    struct ZoomTransition {
        float startDistance = 0.0f, endDistance = 0.0f, startHeight = 0.0f, endHeight = 0.0f;
        float duration = 0.0f, elapsed = 0.0f;
    };
    void _CaptureMouse() const;
    void _StepZoom(float dt);
    void _ApplyZoomInput(float e);

    std::uint32_t m_uiTargetId = kNoTarget;
    hkvVec3 m_vPosition, m_vTarget, m_vViewDirection{0.0f, 1.0f, 0.0f};
    ZoomTransition m_Zoom;
    std::unique_ptr<VInputMap> m_pInputMap;
    float m_fHalfWidth = 0.0f, m_fHalfHeight = 0.0f;
};
