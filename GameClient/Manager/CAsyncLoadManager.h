#pragma once
// Loads characters over several frames.

class CAsyncLoadManager {
public:
    void Update(float timeStep) { (void)timeStep; }
};

// Created by start-up, deleted by shutdown; null outside that time.
inline CAsyncLoadManager* g_pAsyncLoadManager = nullptr;
