#pragma once
// Forces.

class CForceMgr {
public:
    static CForceMgr& GetInstance() {
        static CForceMgr instance;
        return instance;
    }
    void Init() {}
    void Clear() {}

    // True while the player belongs to a force and either the force-matching
    // window is open or the global switch is set: the personal-room enter
    // request then sends nothing. With showMessage the player is told so
    // (message 60292, through the message hook when one is installed).
    bool CheckForceAvailable(bool showMessage);

    void SetInForce(bool on) { m_bInForce = on; }
    bool IsInForce() const { return m_bInForce; }
    void SetMatchingWindowOpen(bool on) { m_bMatchingWindowOpen = on; }
    void SetGlobalSwitch(bool on) { m_bGlobalSwitch = on; }
    // The message the check shows (null: none).
    void SetMessageHook(void (*hook)(int textId)) { m_pMessageHook = hook; }

    static constexpr int kForceBusyTextId = 60292;

private:
    bool m_bInForce = false;
    bool m_bMatchingWindowOpen = false;
    bool m_bGlobalSwitch = false;
    void (*m_pMessageHook)(int textId) = nullptr;
};

inline bool CForceMgr::CheckForceAvailable(bool showMessage) {
    if (!m_bInForce || !(m_bMatchingWindowOpen || m_bGlobalSwitch)) return false;
    if (showMessage && m_pMessageHook) m_pMessageHook(kForceBusyTextId);
    return true;
}
