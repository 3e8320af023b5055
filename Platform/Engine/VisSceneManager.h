#pragma once
// The engine's scene manager as far as the game tells it about cutscenes: a
// cutscene sequence begins and ends. Nothing changes in the headless
// engine; the notifications are counted and the last one kept for tests.
class VisSceneManager_cl {
public:
    void OnCutsceneBegin() {
        ++m_iBegins;
        m_bInCutscene = true;
    }
    void OnCutsceneEnd() {
        ++m_iEnds;
        m_bInCutscene = false;
    }
    int GetCutsceneBeginCount() const { return m_iBegins; }
    int GetCutsceneEndCount() const { return m_iEnds; }
    // Between a begin and its end.
    bool IsInCutscene() const { return m_bInCutscene; }
    // Tests: back to the start state.
    void Reset() { *this = VisSceneManager_cl(); }

private:
    int m_iBegins = 0;
    int m_iEnds = 0;
    bool m_bInCutscene = false;
};

namespace Vision {
VisSceneManager_cl& GetSceneManager();
}  // namespace Vision
