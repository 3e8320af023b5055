#pragma once
// Owns the background resource-loading jobs and polls them once per frame;
// the loading scene waits until none is left.
#include <string>
#include <vector>

class VLoaderTaskScheduler {
public:
    void RegisterCallbacks() {}
    void Stop() { m_Jobs.clear(); }
    // Whether a job is still scheduled.
    bool HasLoaderJobs() const { return !m_Jobs.empty(); }

    // The scheduled jobs' file names (tests hold the loading scene with one).
    std::vector<std::string> m_Jobs;
};

// Created by start-up, deleted by shutdown; null outside that time.
inline VLoaderTaskScheduler* g_pLoaderTaskScheduler = nullptr;
