#pragma once
// The animation, static, path, filming, riding and batch modifiers as far as
// the main camera's switches use them: each records the calls it receives.
#include <string>
#include <vector>

#include "Camera/CameraModifierBase_cl.h"
#include "Engine/hkvMath.h"

class CameraShellModifier : public CameraModifierBase_cl {
public:
    using CameraModifierBase_cl::CameraModifierBase_cl;
    void Update(float) override { ++m_updates; }
    void SetEnable(bool enable) override;
    // The calls received, as "Name" or "Name(args)", in order (bounded).
    const std::vector<std::string>& GetCalls() const { return m_calls; }
    int GetUpdateCount() const { return m_updates; }

protected:
    void Record(std::string call);

private:
    std::vector<std::string> m_calls;
    int m_updates = 0;
};

class MaxCameraAnimationModifier : public CameraShellModifier {
public:
    explicit MaxCameraAnimationModifier(CLogicCamera_cl* owner);
    void Stop() { Record("Stop"); }
    void StopNow() { Record("StopNow"); }
    // Playback files are not available here: a play succeeds only for a name
    // a test registered as loadable.
    [[nodiscard]] bool Play(const char* file, const hkvVec3& pos, float yaw, float speed, float start,
                            const char* next, int flags);
    void ClearAnimations() { Record("ClearAnimations"); }
    void SetLoadable(std::string file) { m_loadable = std::move(file); }

private:
    std::string m_loadable;
};

class CameraStaticPosModifier : public CameraShellModifier {
public:
    using CameraShellModifier::CameraShellModifier;
    void SetPosition(const hkvVec3& position, const hkvVec3& target);
};

class CameraVisPathModifier : public CameraShellModifier {
public:
    using CameraShellModifier::CameraShellModifier;
    void Init() override { SetTypeAndOrder(8); }
};

class CameraFilmingModifier : public CameraShellModifier {
public:
    using CameraShellModifier::CameraShellModifier;
    void SetStart(const hkvVec3& position, const hkvVec3& angles);
};

class CMover;
class CameraRidingModifier : public CameraShellModifier {
public:
    explicit CameraRidingModifier(CLogicCamera_cl* owner);
    void SetTarget(CMover*) { Record("SetTarget"); }
    void LoadDefaults() { Record("LoadDefaults"); }
    void ApplySettings() { Record("ApplySettings"); }
    void StartZoom(float d, float h, float t);
    void RestoreZoom(int kind) { Record("RestoreZoom(" + std::to_string(kind) + ")"); }
    void ResetInputState() { Record("ResetInputState"); }
    unsigned m_uiLockFlags = 0;
};

class CameraBatchModifier : public CameraShellModifier {
public:
    using CameraShellModifier::CameraShellModifier;
    void Start(const hkvVec3& position, const hkvVec3& angles);
};
