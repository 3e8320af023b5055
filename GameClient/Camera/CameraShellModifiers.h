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
    void Stop() {
        Record("Stop");
        m_fRemaining = 0.0f;
    }
    void StopNow() {
        Record("StopNow");
        m_fRemaining = 0.0f;
    }
    // A play runs for the loadable file's length (seconds) unless stopped.
    bool IsPlaying() const { return m_fRemaining > 0.0f; }
    void Update(float seconds) override {
        CameraShellModifier::Update(seconds);
        if (!m_bPaused && m_fRemaining > 0.0f) m_fRemaining -= seconds;
    }
    void SetPaused(bool paused) { m_bPaused = paused; }
    bool IsPaused() const { return m_bPaused; }
    // Playback files are not available here: a play succeeds only for a name
    // a test registered as loadable.
    [[nodiscard]] bool Play(const char* file, const hkvVec3& pos, float yaw, float speed, float start,
                            const char* next, int flags);
    void ClearAnimations() { Record("ClearAnimations"); }
    void SetLoadable(std::string file, float length = 0.0f) {
        m_loadable = std::move(file);
        m_fLength = length;
    }
    float GetLength() const { return m_fLength; }

private:
    std::string m_loadable;
    float m_fLength = 0.0f;
    float m_fRemaining = 0.0f;
    bool m_bPaused = false;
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
