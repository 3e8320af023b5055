#pragma once
// Processes deferred packets within a time budget per frame.

class CAsyncPacketProcessManager {
public:
    void Process(float timeStep) { (void)timeStep; }
    int GetProcessedCount() const { return 0; }
    int GetQueuedCount() const { return 0; }
};

// Created by start-up, deleted by shutdown; null outside that time.
inline CAsyncPacketProcessManager* g_pAsyncPacketProcessManager = nullptr;
