#pragma once
// The main camera's camera-animation playback (type 3): places a file's
// placement-local camera path at a world position turned by a yaw, plays it
// over time with optional blends in and out, keeps the camera out of
// obstacles and, at the end, holds, loops, chains to a next file, blends out
// or stops and gives the camera back to the mode it had before. Every file
// loaded stays cached in the modifier.
#include <cstdint>
#include <memory>
#include <vector>

#include "Camera/CameraModifierBase_cl.h"
#include "Engine/VString.h"
#include "Engine/hkvMat3.h"
#include "Engine/hkvMath.h"
#include "Physics/VisPhysicsRaycast.h"

class MaxCameraAnimation;

// The play flags every caller of CLogicCamera_cl::PlayCameraAnimation passes.
enum eCameraAnimFlag : std::uint32_t {
    eCameraAnimFlag_HoldLastFrame = 0x01,
    eCameraAnimFlag_Loop = 0x02,
    eCameraAnimFlag_BlendIn = 0x04,
    eCameraAnimFlag_BlendOut = 0x08,
    eCameraAnimFlag_Reverse = 0x10,
    eCameraAnimFlag_AvoidCollision = 0x20,
    eCameraAnimFlag_LookAtPlacement = 0x40,
};

class MaxCameraAnimationModifier : public CameraModifierBase_cl {
public:
    static constexpr float kBlendSeconds = 0.3f;
    // AvoidCollision: how far short of an obstacle the camera stays, the
    // masks of its two casts, the meshes it may pass and the gates that
    // stop it, and how far above the target it stays at least.
    static constexpr float kObstacleGap = 25.0f;
    static constexpr unsigned kQueuedRayMask = 0xFFFFFFFFu, kBlockedRayMask = 0xFFFFFFE1u;
    static constexpr unsigned kPassableMesh = 0x20, kGateStopsCamera = 0x80;
    static constexpr float kMinHeightAboveTarget = 100.0f;

    explicit MaxCameraAnimationModifier(CLogicCamera_cl* owner);
    ~MaxCameraAnimationModifier() override;

    void Init() override;
    void DeInit() override;
    void Update(float dt) override;
    void SetEnable(bool enable) override;

    // Finds or loads the file and prepares playback; the main camera then
    // enables the modifier. False (no current animation) for a file that
    // cannot be found or read. `next`: a file to chain to, null or empty
    // for none.
    [[nodiscard]] bool Play(const char* name, const hkvVec3& position, float yaw, float speed, float startFraction,
                            const char* next, int flags);
    void Stop();
    void StopNow();
    void RequestStop();
    bool IsPlaying() const;
    // The current animation's duration in seconds (0 without one).
    float GetLength() const;

    // The name key of the cache: the sum of (signed byte) x 13 x (its index).
    static int GetNameKey(const char* name);
    // The cached animation of that name (key and name), or null.
    MaxCameraAnimation* FindAnimation(int key, const char* name) const;
    // Loads the file of the name (the name itself when it exists, else below
    // "Camera\"), caches and returns it; null when it cannot be loaded.
    MaxCameraAnimation* LoadAnimation(int key, const char* name);
    void ClearAnimations();
    bool PlayNext();
    void AvoidCollision();

    const MaxCameraAnimation* GetCurrentAnimation() const { return m_pCurrent; }
    int GetCachedCount() const { return static_cast<int>(m_Cache.size()); }
    std::uint32_t GetPlayFlags() const { return m_uiPlayFlags; }
    bool IsBlendingIn() const { return m_bBlendingIn; }
    bool IsBlendingOut() const { return m_bBlendingOut; }
    bool IsBlocked() const { return m_bBlocked; }
    bool IsRayCastPending() const { return m_bRayCastPending; }
    int GetSavedCameraMode() const { return m_iSavedCameraMode; }

    // The values the current animation writes (placement-local until
    // transformed); MaxCameraAnimation::Update fills them and raises
    // m_bEvaluated when it wrote them.
    hkvVec3 m_vPosition, m_vTarget;
    float m_fFov = 0.0f;
    hkvVec3 m_vUp{0.0f, 0.0f, 1.0f};
    bool m_bEvaluated = false;

private:
    MaxCameraAnimation* _FindOrLoad(const char* name);
    hkvVec3 _Place(const hkvVec3& p) const { return m_mPlacementRotation * p + m_vPlacementPosition; }
    // Advances the animation by dt; true when it wrote values (a track
    // without frames writes none, and the camera then stays as it is).
    bool _Evaluate(float dt, bool& more);
    void _PlaceResult();
    void _SetRendererFov(float fov) const;
    void _ApplyToCamera(const hkvVec3& position, const hkvVec3& target, float fov, const hkvVec3& up) const;
    bool _MovedByGate(const hkvVec3& d);
    void _ForgetQueuedRay();

    std::uint32_t m_uiPlayFlags = 0;
    float m_fSpeed = 1.0f;
    float m_fStartFraction = 0.0f;
    hkvMat3 m_mPlacementRotation;
    hkvVec3 m_vPlacementPosition;
    MaxCameraAnimation* m_pCurrent = nullptr;
    std::vector<std::unique_ptr<MaxCameraAnimation>> m_Cache;
    float m_fSavedFov[2] = {0.0f, 0.0f};
    float m_fSavedClip[2] = {0.0f, 0.0f};
    int m_iSavedCameraMode = 0;
    hkvVec3 m_vSavedPosition, m_vSavedTarget;
    hkvVec3 m_vStartPosition, m_vStartTarget;
    bool m_bNextPending = false;
    VString m_sNextName;
    bool m_bBlendingIn = false, m_bBlendingOut = false;
    float m_fBlendTime = 0.0f;
    bool m_bBlocked = false;
    bool m_bRayCastPending = false;
    VisPhysicsRaycastAllResults_cl m_QueuedRay;
    VisPhysicsRaycastAllResults_cl m_ImmediateRay;
};
