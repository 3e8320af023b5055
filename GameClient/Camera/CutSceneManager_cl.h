#pragma once
// Plays cutscenes.

class CutSceneManager_cl {
public:
    // True while a cutscene plays.
    bool IsPlay() const { return m_bPlay; }
    void SetPlay(bool play) { m_bPlay = play; }

private:
    bool m_bPlay = false;
};

// Created by start-up, deleted by shutdown; null outside that time.
inline CutSceneManager_cl* g_pCutSceneManager = nullptr;
