#pragma once
// The follow camera: keeps the camera behind and above the target at a
// zoomable distance and runs the short timed transitions of normal play.
#include <cstdint>
#include <memory>
#include <vector>

#include "Camera/CameraModifierBase_cl.h"
#include "Engine/VLiveObjects.h"
#include "Engine/VRefCounter.h"
#include "Engine/hkvMath.h"
#include "Physics/VisPhysicsRaycast.h"

class VisBaseEntity_cl;
class VisStaticMeshInstance_cl;
class VAlphaStaticEntity_cl;
class VInputMap;
class VisPath_cl;

class CameraLookAtInputModifier : public CameraModifierBase_cl {
public:
    enum : unsigned {
        kZooming = 0x01, kCollision = 0x02, kInputLocked = 0x04, kYawLocked = 0x08, kPitchLocked = 0x10,
        kPullInBlend = 0x20, kPositionBlend = 0x40, kFovChange = 0x80,
    };
    static constexpr float kMinZoomDistance = 20.0f;

    explicit CameraLookAtInputModifier(CLogicCamera_cl* owner);
    ~CameraLookAtInputModifier() override;
    void Init() override;
    void DeInit() override;
    void OnVideoChanged() override;
    void OnBeforeSceneUnloaded() override;
    void Update(float dt) override;
    void ResetState() override;

    void LoadDefaults();
    void SetTarget(VisBaseEntity_cl* target, int classNumber, bool applyClassSettings);
    void SetCameraParams(float distance, float height, float side, float pitchMin, float pitchMax, float pitch);
    void SetYaw(float degrees);
    void StartZoom(float distanceChange, float heightChange, float duration);
    bool IsZooming() const { return (m_uiFlags & kZooming) != 0; }
    void RestoreZoom(int kind);
    void ResetZoom();
    // The distance the camera follows at now; a finite new one is taken at
    // once (an aim skill's end gives back the distance of its start).
    float GetCurrentDistance() const { return m_fCurrentDistance; }
    void SetCurrentDistance(float distance);
    void SetMaxDistance(float distance);
    void SetMaxExtraHeight(float height);
    void ResetMaxDistance();
    void StartPositionBlend(float duration);
    void StartSwing();
    // The field of view moves to `fov` over `duration` seconds (0 or less:
    // 0.01), or back to the base one over the last duration.
    void StartFovChange(float fov, float duration);
    void RestoreFov();
    bool IsFovChanging() const { return (m_uiFlags & kFovChange) != 0; }
    float GetBaseFov() const { return m_fBaseFov; }
    // Turns the camera over half a second to look the way the local
    // player's turn is heading.
    void StartYawAlignment();
    bool IsAligningYaw() const { return m_iYawAlignState != 0; }
    // While a yaw alignment or a swing runs the camera turns its yaw by
    // itself; a turn given to it from outside would be overwritten.
    bool KeepsOwnYaw() const { return IsAligningYaw() || m_bSwing; }
    // The maze the world holds now (-1: none): the extended camera reads its
    // row and the "MazeExtendCamera" option from here on. The world manager
    // calls it whenever its maze changes.
    static void SetCurrentMazeId(int mazeId);
    // One wheel or key zoom step of e (the input step's zoom).
    void ApplyZoomInput(float e);
    // Rebuilds the input map (16 triggers, 4 alternatives) from its table.
    void ResetInputState();
    const VInputMap* GetInputMap() const { return m_pInputMap.get(); }
    // The keyboard, mouse and gamepad turns and the zoom keys and wheel.
    void ProcessInput(float dt);
    // The mouse turn's sensitivity ramps up to the target (0: no ramp).
    float m_fMouseSensitivity = 0.3f, m_fSensitivityTarget = 0.0f;
    // The mouse sensitivity of the "CameraSensitivity" option: a tenth of
    // it, 0.1 below 1.
    void ApplySensitivityOption(int option) {
        m_fMouseSensitivity = option >= 1 ? static_cast<float>(option) * 0.1f : 0.1f;
    }
    // Half the video size (read on Init and OnVideoChanged).
    float m_fHalfWidth = 0.0f, m_fHalfHeight = 0.0f;
    void ClearFadedStaticMeshes();

    // Collision and fading. Marks on static mesh collision bitmasks and
    // alpha entity collision layers: the camera may fade it / faded now.
    static constexpr unsigned kFadeable = 0x20, kFaded = 0x40;
    static constexpr float kPullInStep = 25.0f, kPullInBlendSeconds = 0.05f;
    static constexpr unsigned kObstacleFilter = 0xFFFFFF61u;
    bool CheckObstacles(const hkvVec3& rayStart, const hkvVec3& targetPosition, float& hitDistance);
    bool CheckGate(const hkvVec3& rayStart, float& hitDistance);
    void PullIn(const hkvVec3& position);
    void EndPullIn();
    void AdjustLookAt(const hkvVec3& position, const hkvVec3& step, const hkvVec3& targetPosition);
    void FadeStaticMesh(VisStaticMeshInstance_cl* instance);
    void RestoreFadedStaticMeshes();
    void FadeEntity(VAlphaStaticEntity_cl* entity);
    bool IsEntityFaded(VAlphaStaticEntity_cl* entity);
    void RestoreFadedEntities();
    bool IsPulledIn() const { return m_bPulledIn; }
    int GetFadedStaticMeshCount() const { return static_cast<int>(m_fadedMeshes.size()); }
    int GetFadedEntityCount() const { return static_cast<int>(m_fadedEntities.size()); }
    bool IsSwinging() const { return m_bSwing; }

    const hkvVec3& GetViewDirection() const { return m_vView; }

    // Settings of the current maze the extended camera uses; set by the
    // scene when a maze is entered.
    struct MazeCamera {
        bool hasRow = false;
        int extendMode = 0;
        std::uint16_t cameraKey = 0;
        bool extendOption = false;  // the game option "MazeExtendCamera"
        int kind = 0;               // the maze's kind byte (6: alpha entities fade)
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

    // The followed entity (the local player or its monster form), which can
    // go while the camera follows it: looked up each frame.
    VisEntityHandle m_hTarget;
    bool m_bSettlePending = false;
    float m_fSettleTime = 0.0f;
    float m_fZoomStart = 0.0f, m_fZoomEnd = 0.0f, m_fHeightStart = 0.0f, m_fHeightEnd = 0.0f;
    float m_fZoomElapsed = 0.0f, m_fZoomDuration = 0.0f;
    float m_fBlendDuration = 0.0f, m_fBlendElapsed = 0.0f;
    hkvVec3 m_vBlendPosition, m_vBlendLookAt;
    bool m_bSwing = false;
    float m_fSwingElapsed = 0.0f, m_fSwingYaw = 0.0f;
    std::unique_ptr<VisPath_cl> m_pSwingPath;  // the swing's four nodes
    bool m_bFovMoved = false;  // a change took the view off its base
    float m_fBaseFov = 90.0f, m_fFovFrom = 50.0f, m_fFovTo = 50.0f, m_fFovDuration = 0.01f, m_fFovElapsed = 0.0f;
    int m_iYawAlignState = 0;
    float m_fYawAlignStart = 0.0f, m_fYawAlignEnd = 0.0f, m_fYawAlignProgress = 0.0f;
    void RefreshMaze();
    void CaptureMouse();

    std::unique_ptr<VInputMap> m_pInputMap;

    void Collide(const hkvVec3& rayStart, const hkvVec3& targetPosition);
    void BlendPullIn(float dt);
    void ForgetCast();
    bool LastCastHit(const void* object, int hitType) const;
    void RestoreEntity(VAlphaStaticEntity_cl* entity);
    bool m_bPulledIn = false;
    hkvVec3 m_vPullInPosition;
    float m_fBlendTarget = 0.0f, m_fBlendStart = 0.0f, m_fBlendTime = 0.0f;
    float m_fDesiredDistance = 0.0f;
    hkvVec3 m_vDesiredView;
    VisPhysicsRaycastAllResults_cl m_cast;
    bool m_bCastPending = false;
    VisPhysicsRaycastAllResults_cl m_immediate;
    struct FadedMesh {
        VisStaticMeshInstance_cl* instance;  // compared only; found again by its identifiers
        std::uint32_t id1, id2;
    };
    std::vector<FadedMesh> m_fadedMeshes;
    std::vector<VSmartPtr<VAlphaStaticEntity_cl>> m_fadedEntities;
};
