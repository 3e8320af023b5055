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

// Idle in this client: nothing enables it. It keeps its place in the update
// order and the faded identifiers it would restore.
class ColliderFadeInOut : public CameraModifierBase_cl {
public:
    using CameraModifierBase_cl::CameraModifierBase_cl;
    void Init() override { SetTypeAndOrder(6); }
    void DeInit() override { m_faded.clear(); }
    void Update(float) override { m_bStarted = true; }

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
