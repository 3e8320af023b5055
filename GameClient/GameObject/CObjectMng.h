#pragma once
// Creates, finds and destroys game objects by id.

class CObjectMng {
public:
    void InitStartUp() {}
    void PreloadClassData() {}
    void Update(float timeStep) { (void)timeStep; }
    class CMoverEx* GetLocalPlayer() const { return nullptr; }
};

// Created by start-up, deleted by shutdown; null outside that time.
inline CObjectMng* g_pObjectMng = nullptr;
