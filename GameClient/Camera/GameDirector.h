#pragma once
// Runs deferred presentation calls.

class GameDirector {
public:
    void DeregisterCallbacks() {}
};

// Created by start-up, deleted by shutdown; null outside that time.
inline GameDirector* g_pGameDirector = nullptr;
