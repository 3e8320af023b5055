#pragma once
// The combat notice a monster's damage frame raises when it hit the local
// player or a party member near it. The scene's situation-music handler
// takes it; the movers reach it through this port, without knowing the
// handler. Null while no handler is installed.
class CMoverEx;

class ICombatNotice {
public:
    virtual ~ICombatNotice() = default;
    // A hit: kind 1 counts against players, kind 2 on other targets.
    virtual void OnCombat(CMoverEx* mover, int kind) = 0;
};

inline ICombatNotice* g_pCombatNotice = nullptr;
