#pragma once
// Tracks the sector the player stands in.

class SectorHandler {
public:
    void Init() {}
    void Release() {}
};

// Created by start-up, deleted by shutdown; null outside that time.
inline SectorHandler* g_pSectorHandler = nullptr;
