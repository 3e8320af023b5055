#pragma once
// A monster's client-side AI. Scripts make one with its script constructor
// (owned and freed by Lua) before they set it up; a monster that runs its AI
// on this client makes its own (CMonster::InitAi). This is the least the
// monster needs: its owner, the running state, the parameters and timers a
// form change carries over, and the state changes.
#include <cstdint>
#include <map>

class CMonster;

class CAi {
public:
    CAi() = default;
    virtual ~CAi() = default;
    CAi(const CAi&) = delete;
    CAi& operator=(const CAi&) = delete;

    // Binds the AI to its monster.
    void Initialize(CMonster* owner) { m_pOwner = owner; }
    CMonster* GetOwner() const { return m_pOwner; }
    // Takes over another AI's parameters and timers (a form change).
    void CopyFrom(const CAi& other) {
        m_Params = other.m_Params;
        m_Timers = other.m_Timers;
    }
    // Starts the state machine in a state: no exit of the old state.
    void Start(int state) {
        m_iState = state;
        m_bStarted = true;
        ++m_iStateChanges;
    }
    // A change of state while running.
    void ChangeAiState(int state) {
        m_iState = state;
        ++m_iStateChanges;
    }
    int GetState() const { return m_iState; }
    bool IsStarted() const { return m_bStarted; }
    int GetStateChangeCount() const { return m_iStateChanges; }

    void SetParam(int key, float value) { m_Params[key] = value; }
    float GetParam(int key) const {
        auto it = m_Params.find(key);
        return it == m_Params.end() ? 0.0f : it->second;
    }
    void SetTimer(int key, float value) { m_Timers[key] = value; }
    float GetTimer(int key) const {
        auto it = m_Timers.find(key);
        return it == m_Timers.end() ? 0.0f : it->second;
    }

private:
    CMonster* m_pOwner = nullptr;
    int m_iState = 0;
    bool m_bStarted = false;
    int m_iStateChanges = 0;
    std::map<int, float> m_Params;
    std::map<int, float> m_Timers;
};
