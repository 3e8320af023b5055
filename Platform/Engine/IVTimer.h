#pragma once
// The engine timer base. The engine reads the current time and the time
// difference of the last update; the client installs its own timer class.
#include <cstdint>

#include "Engine/VRefCounter.h"

class IVTimer : public VRefCounter {
public:
    IVTimer() = default;
    virtual void Init() = 0;
    virtual void Update() = 0;

    float GetTime() const { return m_fCurrentTime; }
    float GetTimeDifference() const { return m_fTimeDifference; }
    void SetTimeDifference(float dt) { m_fTimeDifference = dt; }
    // Sets the current time; later updates continue from it.
    void SetTime(float t);
    std::uint64_t GetTicksPerSecond() const { return m_uiTicksPerSecond; }
    // A frozen timer steps 0: its time stands and its time difference is 0
    // until it is unfrozen (the time then goes on from where it stood).
    void SetFrozen(bool frozen) {
        m_bFrozen = frozen;
        if (frozen) m_fTimeDifference = 0.0f;
    }
    bool IsFrozen() const { return m_bFrozen; }

    bool m_bFirstUpdate = true;
    bool m_bFixedRate = false;
    bool m_bSlowMotion = false;
    bool m_bFrozen = false;
    float m_fSlowMotionFactor = 0.5f;
    double m_dSecondsPerTick = 0.0;
    std::uint64_t m_uiTicksPerSecond = 1;
    std::uint64_t m_uiLastCounter = 0;
    std::uint64_t m_uiFixedStep = 0;
    std::uint64_t m_uiAccumulatedTicks = 0;
    float m_fCurrentTime = 0.0f;
    float m_fTimeDifference = 0.0f;
    float m_fMaxTimeDifference = 1.0f;
};
