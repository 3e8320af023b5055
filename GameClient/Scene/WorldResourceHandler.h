#pragma once
// Streams the resources of the current world and zones.

class WorldResourceHandler {
public:
    void RegisterCallbacks() {}
    void Update(float timeStep, int flags) { (void)timeStep; (void)flags; }
    void Release() {}
};

// Created by start-up, deleted by shutdown; null outside that time.
inline WorldResourceHandler* g_pWorldResourceHandler = nullptr;
