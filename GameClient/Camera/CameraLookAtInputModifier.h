#pragma once
// The follow camera: keeps the camera behind and above the target at a
// zoomable distance and runs the short timed transitions of normal play.
#include <cstdint>

#include "Camera/CameraModifierBase_cl.h"
#include "Engine/hkvMath.h"

class VisBaseEntity_cl;

class CameraLookAtInputModifier : public CameraModifierBase_cl {
public:
    enum : unsigned {
        kZooming = 0x01, kCollision = 0x02, kInputLocked = 0x04, kYawLocked = 0x08, kPitchLocked = 0x10,
        kPullInBlend = 0x20, kPositionBlend = 0x40, kFovChange = 0x80,
    };
    static constexpr float kMinZoomDistance = 20.0f;

    explicit CameraLookAtInputModifier(CLogicCamera_cl* owner);
    void Init() override;
    void Update(float dt) override;
    void ResetState() override;

    void LoadDefaults();
    void SetTarget(VisBaseEntity_cl* target, int classNumber, bool applyClassSettings);
    void SetCameraParams(float distance, float height, float side, float pitchMin, float pitchMax, float pitch);
    void SetYaw(float degrees);
    void StartZoom(float distanceChange, float heightChange, float duration);
    void RestoreZoom(int kind);
    void ResetZoom();
    void SetMaxDistance(float distance);
    void SetMaxExtraHeight(float height);
    void ResetMaxDistance();
    void StartPositionBlend(float duration);
    void StartSwing();
    // One wheel or key zoom step of e (the input step's zoom).
    void ApplyZoomInput(float e);
    void ResetInputState() {}
    void ClearFadedStaticMeshes() {}
    bool IsSwinging() const { return m_bSwing; }

    const hkvVec3& GetViewDirection() const { return m_vView; }

    // Settings of the current maze the extended camera uses; set by the
    // scene when a maze is entered.
    struct MazeCamera {
        bool hasRow = false;
        int extendMode = 0;
        std::uint16_t cameraKey = 0;
        bool extendOption = false;  // the game option "MazeExtendCamera"
    };
    MazeCamera m_maze;

    unsigned m_uiFlags = kCollision;
    float m_fDefaultDistance = 350.0f, m_fCurrentDistance = 350.0f, m_fZoomOffset = 0.0f;
    float m_fMinDistance = 260.0f, m_fMaxDistance = 400.0f;
    float m_fHeight = 135.0f, m_fExtraHeight = 0.0f, m_fMaxExtraHeight = 0.0f;
    float m_fHeightAtMax = 0.0f, m_fHeightAtMin = 0.0f;
    float m_fSideOffset = 50.0f;
    float m_fPitchMin = -75.0f, m_fPitchMax = 30.0f;
    hkvVec3 m_vPosition, m_vLookAt, m_vView{0.0f, 1.0f, 0.0f};
    float m_fFinalDistance = 0.0f;
    bool m_bTooClose = false;

private:
    enum class Rule { kSetTarget, kWheel };
    void ApplyDistanceRule(Rule rule);
    bool ExtendActive() const;
    void Settle(float dt);

    VisBaseEntity_cl* m_pTarget = nullptr;
    bool m_bSettlePending = false;
    float m_fSettleTime = 0.0f;
    float m_fZoomStart = 0.0f, m_fZoomEnd = 0.0f, m_fHeightStart = 0.0f, m_fHeightEnd = 0.0f;
    float m_fZoomElapsed = 0.0f, m_fZoomDuration = 0.0f;
    float m_fBlendDuration = 0.0f, m_fBlendElapsed = 0.0f;
    hkvVec3 m_vBlendPosition, m_vBlendLookAt;
    bool m_bSwing = false;
    float m_fSwingElapsed = 0.0f, m_fSwingYaw = 0.0f;
    hkvVec3 m_vSwingFrom, m_vSwingTo;
};
