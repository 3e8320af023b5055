#pragma once
// The UI manager: owns the panels and talks to the UI kit.

class UIManager {
public:
    static UIManager& GetInstance();

    void PreInit();
    void Init();
    void Shutdown();
    // Updates the in-game panel's timer-driven windows while the client is
    // inactive.
    void UpdateInBackground(float timeStep);

    bool IsSessionLocked() const { return m_bSessionLocked; }
    bool IsWindowDragging() const { return m_bWindowDrag; }

    bool m_bSessionLocked = false;
    bool m_bWindowDrag = false;
};
