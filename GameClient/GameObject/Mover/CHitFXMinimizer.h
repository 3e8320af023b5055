#pragma once
// Hit-effect pacing of a character-like object: one damage frame's effects
// per 0.1 s, and how many effects a hit plays by the particle option.
// A base part of every mover (CMoverEx); times are the engine time in
// seconds.
class CHitFXMinimizer {
public:
    static constexpr float kInterval = 0.1f;

    bool IsReady(float now) const { return now >= m_fLast + kInterval; }
    bool TryStart(float now) {
        if (!IsReady(now)) return false;
        m_fLast = now;
        return true;
    }
    // By the particle-visibility option: 0 gives 1-2, 2 gives 4-7, any
    // other value 3-4 (the lower bound plus rand() modulo the width).
    static int GetHitEffectCount(int particleOption);

private:
    float m_fLast = 0.0f;
};
