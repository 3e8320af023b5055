#pragma once
// Plays cutscenes. A typed engine object, so that scripts reach it as one.
#include "Engine/VisTypedEngineObject.h"

class CutSceneManager_cl : public VisTypedEngineObject_cl {
    V_DECLARE_DYNAMIC(CutSceneManager_cl)

public:
    // True while a cutscene plays.
    bool IsPlay() const { return m_bPlay; }
    void SetPlay(bool play) { m_bPlay = play; }

private:
    bool m_bPlay = false;
};

// Created by start-up, deleted by shutdown; null outside that time.
inline CutSceneManager_cl* g_pCutSceneManager = nullptr;
