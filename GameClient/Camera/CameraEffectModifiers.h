#pragma once
// The shake, screen-fade, collider-fade and close-up modifiers of the main
// camera.
#include <cstdint>
#include <vector>

#include "Camera/CameraModifierBase_cl.h"
#include "Engine/VRefCounter.h"
#include "Engine/hkvMath.h"
#include "GamePlugin/LogicTimer.h"

class VisScreenMask_cl;

class CameraShake : public CameraModifierBase_cl {
public:
    using CameraModifierBase_cl::CameraModifierBase_cl;
    void Init() override;
    void DeInit() override { m_timer.SetCustomData(0); }
    void Update(float dt) override;
    void StartShake(float duration);
    // Ends a running shake at once, its timer off.
    void StopShake() {
        SetEnable(false);
        m_timer.Disable(true);
    }

    float m_fFlipInterval = 1.0f / 30.0f;
    float m_fAmplitude = 1.0f;
    int m_iAxisMode = 0;  // 1 first axis only, 2 third axis only, else all three

private:
    float m_fDuration = 0.0f;
    hkvVec3 m_lastPosition, m_lastTarget;
    LogicTimer m_timer;
};

class ScreenFadeInOut : public CameraModifierBase_cl {
public:
    using CameraModifierBase_cl::CameraModifierBase_cl;
    ~ScreenFadeInOut() override;
    void Init() override;
    void DeInit() override;
    void Update(float dt) override;
    void SetEnable(bool enable) override;
    void StartFade(float startValue, float endValue, float duration, int mode);
    void ShowColor(unsigned color);
    void Stop();
    VisScreenMask_cl* GetMask() const { return m_spMask.GetPtr(); }

    bool m_bHold = false;
    unsigned char m_r = 255, m_g = 255, m_b = 255, m_a = 255;
    int m_iMode = 2;

private:
    void FitMaskToVideo();

    VSmartPtr<VisScreenMask_cl> m_spMask;
    float m_fElapsed = 0.0f;
    float m_fT = 0.0f;
    float m_fDuration = 2.0f;
    float m_fRate = 0.5f;
    float m_fStart = 1.0f;
    float m_fEnd = 1.0f;
};

// Makes the monsters standing between the camera and the local player half
// transparent while they stand there. Nothing in this client enables it;
// enabled, it tests the segment from the camera's position to the player's
// raised by kPlayerLift each update after its first: a fadeable monster on
// it fades from 1 to 0.5 over a second and is drawn in front; once nothing
// is on the segment, every monster it faded that still exists fades back to
// 1 and is drawn as before.
class ColliderFadeInOut : public CameraModifierBase_cl {
public:
    static constexpr float kPlayerLift = 100.0f;
    static constexpr float kFadedAlpha = 0.5f;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr int kFadeKind = 2;

    using CameraModifierBase_cl::CameraModifierBase_cl;
    void Init() override { SetTypeAndOrder(6); }
    void DeInit() override { m_faded.clear(); }
    void Update(float dt) override;
    // The ids of the monsters faded now, in the order they were faded.
    const std::vector<std::uint32_t>& GetFadedIds() const { return m_faded; }

private:
    std::vector<std::uint32_t> m_faded;
    bool m_bStarted = false;
};

class CameraCloseup : public CameraModifierBase_cl {
public:
    using CameraModifierBase_cl::CameraModifierBase_cl;
    void Init() override;
    void DeInit() override { m_timer.SetCustomData(0); }
    void Update(float dt) override;

    int m_iMode = 2;
    float m_fDistance = 0.0f;
    hkvVec3 m_direction;
    LogicTimer m_timer;
};
