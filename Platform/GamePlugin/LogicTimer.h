#pragma once
// A countdown the game logic steps itself: it is set to a time in seconds,
// stepped with the frame time and answers 1 from the one step in which it
// runs out. It carries an ID, a text and a word of flags and a value for its
// owner.
#include <cstdint>
#include <string>

class LogicTimer {
public:
    void SetID(int id) { m_iID = id; }
    int GetID() const { return m_iID; }

    // Sets the time (negative or NaN counts as 0) and whether it runs now.
    void SetTimer(float seconds, bool start);
    float GetMaxTimer() const { return m_fMax; }
    float GetRemaining() const { return m_fRemaining; }
    bool IsRunning() const { return m_bRunning; }
    // The same as IsRunning / GetRemaining, by the owners' names.
    bool IsEnable() const { return m_bRunning; }
    float GetTimer() const { return m_fRemaining; }
    // True from the step in which the time ran out until it is set again,
    // enabled, or disabled with reset.
    bool IsExpired() const { return m_bExpired; }
    // Stops; with reset the expired mark clears too.
    void Disable(bool reset) {
        m_bRunning = false;
        if (reset) m_bExpired = false;
    }
    // Runs on from the time left.
    void Enable() {
        m_bRunning = true;
        m_bExpired = false;
    }

    // Counts the step down; 1 in the step in which the time runs out, else 0
    // (also before it was set, and in every step after it ran out).
    int Update(float step);

    // Null keeps an empty text.
    void SetUserString(const char* text) { m_userString = text ? text : ""; }
    const char* GetUserString() const { return m_userString.c_str(); }

    void SetParameterFlag(std::uint32_t bits, bool on = true) { m_flags = on ? (m_flags | bits) : (m_flags & ~bits); }
    // True when all of the bits are set.
    bool IsParameterFlagSet(std::uint32_t bits) const { return bits != 0 && (m_flags & bits) == bits; }

    void SetCustomData(std::intptr_t value) { m_customData = value; }
    std::intptr_t GetCustomData() const { return m_customData; }

private:
    int m_iID = 0;
    float m_fMax = 0.0f;
    float m_fRemaining = 0.0f;
    bool m_bRunning = false;
    bool m_bExpired = false;
    std::string m_userString;
    std::uint32_t m_flags = 0;
    std::intptr_t m_customData = 0;
};
