#pragma once
// Creates, finds and destroys game objects by id.

class CMoverEx;

class CObjectMng {
public:
    void InitStartUp() {}
    void PreloadClassData() {}
    void Update(float timeStep) { (void)timeStep; }
    // The local player's entity, or null before it spawns (not owned).
    CMoverEx* GetLocalPlayer() const { return m_pLocalPlayer; }
    void SetLocalPlayer(CMoverEx* player) { m_pLocalPlayer = player; }

private:
    CMoverEx* m_pLocalPlayer = nullptr;
};

// Created by start-up, deleted by shutdown; null outside that time.
inline CObjectMng* g_pObjectMng = nullptr;
