#pragma once
// Plays cutscenes. A typed engine object, so that scripts reach it as one.
#include "Engine/VisTypedEngineObject.h"

class CutSceneManager_cl : public VisTypedEngineObject_cl {
    V_DECLARE_DYNAMIC(CutSceneManager_cl)

public:
    // True while a cutscene plays.
    bool IsPlay() const { return m_bPlay; }
    void SetPlay(bool play) { m_bPlay = play; }
    // A cutscene or a screen cover takes the user's control: the local
    // player's input is locked with its cut-scene bit while set.
    void SetUserLock(bool enable);
    bool IsUserLock() const { return m_bUserLock; }
    // Whether the playing cut scene keeps the players' and the monsters'
    // character effects shown.
    void SetShowEffects(bool players, bool monsters) { m_bShowPlayersEffects = players, m_bShowMonstersEffects = monsters; }
    bool IsShowPlayersEffects() const { return m_bShowPlayersEffects; }
    bool IsShowMonstersEffects() const { return m_bShowMonstersEffects; }

private:
    bool m_bPlay = false;
    bool m_bUserLock = false;
    bool m_bShowPlayersEffects = true;
    bool m_bShowMonstersEffects = true;
};

// Created by start-up, deleted by shutdown; null outside that time.
inline CutSceneManager_cl* g_pCutSceneManager = nullptr;
