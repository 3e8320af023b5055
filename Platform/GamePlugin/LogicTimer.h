#pragma once
// The game plug-in's count-down timer, stepped by its owner.
#include <cstdint>

class LogicTimer {
public:
    // Counts down by dt while enabled; at 0 it expires and stops.
    void Update(float dt);
    bool IsEnable() const { return m_enabled; }
    bool IsExpired() const { return m_expired; }
    float GetTimer() const { return m_timer; }
    float GetMaxTimer() const { return m_maxTimer; }
    // Sets the time left and the full time; with start the timer runs.
    void SetTimer(float seconds, bool start);
    // Stops; with reset the expired mark clears too.
    void Disable(bool reset);
    void Enable() { m_enabled = true; m_expired = false; }
    void SetID(int id) { m_id = id; }
    int GetID() const { return m_id; }
    void SetCustomData(std::intptr_t data) { m_customData = data; }
    std::intptr_t GetCustomData() const { return m_customData; }

private:
    float m_timer = 0.0f;
    float m_maxTimer = 0.0f;
    bool m_enabled = false;
    bool m_expired = false;
    int m_id = 0;
    std::intptr_t m_customData = 0;
};
