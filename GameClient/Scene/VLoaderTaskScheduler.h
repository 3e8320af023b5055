#pragma once
// Polls background resource-loading jobs once per frame.

class VLoaderTaskScheduler {
public:
    void RegisterCallbacks() {}
    void Stop() {}
};

// Created by start-up, deleted by shutdown; null outside that time.
inline VLoaderTaskScheduler* g_pLoaderTaskScheduler = nullptr;
