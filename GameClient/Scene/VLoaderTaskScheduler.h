#pragma once
// Background loading of the models, animation sets, transitions and effects a
// world will need. Each file is one job: the engine precaches the file, the
// job loads the file's resource snapshot, and a step of the job's kind loads
// the resource and hands it to the scheduler, which keeps a reference so the
// resource stays in memory until a purge lets it go. The scheduler advances
// the jobs once per engine frame; the loading scene waits until none is left.
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VRefCounter.h"
#include "Engine/VResourceSnapshot.h"

class VManagedResource;

// Resource flag bits the scheduler uses.
inline constexpr unsigned kResourceHeldByLoader = 0x1000;  // held by the scheduler
inline constexpr unsigned kResourceKeepAlways = 0x4000;    // survives purges 1 and 2
inline constexpr unsigned kResourceKeepWorld = 0x0080;     // survives purge 2
inline constexpr unsigned kResourceLetGo = 0x0F00;         // set when the scheduler lets it go

class IVLoaderJob : public VRefCounter, public VResourceSnapshot {
public:
    enum JobType { JOB_ENTITY = 1, JOB_SEQUENCE = 4, JOB_TRANSITION = 8, JOB_PARTICLE = 16 };
    static constexpr std::size_t MAX_NAME = 4096;
    // A job that has not finished waiting after this long is released.
    static constexpr float kIdleLimit = 30.0f;

    IVLoaderJob(const char* fileName, int type);
    ~IVLoaderJob() override;

    // Sets the in-progress flag; false for a finished job whose snapshot was
    // not reset since.
    virtual bool Start();
    virtual void Update(float timeDelta);
    // Drops one reference (the job deletes itself at none); with one left the
    // snapshot is reset so the job can start again.
    void Release();
    // Prints the job's state line while `line` is below 800; advances it by 12.
    virtual void PrintState(int& line) const;
    virtual const char* GetFileName() const { return m_szFileName.c_str(); }
    // The name the job was scheduled with.
    const std::string& GetName() const { return m_szFileName; }

    void SetKeepMode(int mode) { m_iKeepMode = mode; }
    int GetKeepMode() const { return m_iKeepMode; }
    int GetJobType() const { return m_iJobType; }
    bool HasPrecacheTask() const { return static_cast<bool>(m_spPrecacheTask); }
    bool IsWaiting() const { return m_bWaiting; }
    bool IsFinished() const { return m_bFinished; }
    bool IsInProgress() const { return m_bInProgress; }
    float GetLingerTime() const { return m_fLingerTime; }
    // Seconds spent in progress without having finished waiting, or not started.
    float GetIdleTime() const { return m_fIdleTime; }
    void AddIdleTime(float dt) { m_fIdleTime += dt; }

    void OnEntriesLoaded() override { m_bFinished = true; }
    void OnSnapshotFinished() override;

protected:
    // The step of the job's kind once the snapshot has loaded.
    virtual void FinishResource() {}
    void StartPrecache(const char* file);

    std::string m_szFileName;
    int m_iJobType;
    int m_iKeepMode = 2;
    VSmartPtr<VLoadingTask> m_spPrecacheTask;
    bool m_bWaiting = false;
    bool m_bFinished = false;
    bool m_bInProgress = false;
    float m_fLingerTime = 1.0f;
    float m_fIdleTime = 0.0f;
};

class VEntityLoaderJob : public IVLoaderJob {
public:
    explicit VEntityLoaderJob(const char* fileName);

protected:
    void FinishResource() override;
};

class VSequenceLoaderJob : public IVLoaderJob {
public:
    explicit VSequenceLoaderJob(const char* fileName);

protected:
    void FinishResource() override;
};

class VTransitionLoaderJob : public IVLoaderJob {
public:
    explicit VTransitionLoaderJob(const char* fileName);
};

class VParticleLoaderJob : public IVLoaderJob {
public:
    explicit VParticleLoaderJob(const char* fileName);
    // The ".vpfx" file when it exists, else the plain name.
    const char* GetFileName() const override;
    bool HasVpfxFile() const { return m_bVpfxExists; }

protected:
    void FinishResource() override;

private:
    std::string m_szVpfxName;
    bool m_bVpfxExists = false;
};

class VLoaderTaskScheduler : public IVisCallbackHandler_cl {
public:
    VLoaderTaskScheduler() = default;
    ~VLoaderTaskScheduler() override;
    VLoaderTaskScheduler(const VLoaderTaskScheduler&) = delete;
    VLoaderTaskScheduler& operator=(const VLoaderTaskScheduler&) = delete;

    // Per-frame update on the engine's scene-begin callback; purge mode 2
    // after every world unload.
    void RegisterLoaderCallbacks();
    // Deregisters, releases every job and lets every held resource go.
    void ShutdownLoaderScheduler();

    // The job of that file: an existing one, a new one, or null when the
    // resource is already held, the type is unknown or the file is missing.
    IVLoaderJob* ScheduleLoaderJob(const char* fileName, int jobType);
    IVLoaderJob* FindLoaderJob(const char* fileName) const;
    // 1-based position of a held resource, or -1.
    int FindLoadedResource(const char* name) const;
    bool HasLoaderJobs() const { return !m_Jobs.empty(); }
    int GetJobCount() const { return static_cast<int>(m_Jobs.size()); }
    IVLoaderJob* GetJob(int i) const {
        return i >= 0 && i < GetJobCount() ? m_Jobs[static_cast<std::size_t>(i)] : nullptr;
    }

    void AddLoadedResource(VManagedResource* resource);
    // Lets held resources go: mode 0 all; 1 those without 0x4000; 2 those
    // without 0x4000 and 0x0080.
    void PurgeLoadedResources(int mode);
    int GetLoadedResourceCount() const { return static_cast<int>(m_LoadedResources.size()); }
    VManagedResource* GetLoadedResource(int i) const {
        return i >= 0 && i < GetLoadedResourceCount() ? m_LoadedResources[static_cast<std::size_t>(i)] : nullptr;
    }

    void UpdateLoaderJobs(float timeDelta);
    void PrintLoaderJobs() const;
    void ReleaseAllLoaderJobs();
    void SetDebugDisplay(bool on) { m_bDebugDisplay = on; }

    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

private:
    void _RemoveJobAt(std::size_t index);

    std::vector<IVLoaderJob*> m_Jobs;  // one reference each
    std::unordered_map<std::string, IVLoaderJob*> m_JobIndex;
    std::vector<VManagedResource*> m_LoadedResources;  // one reference each
    std::unordered_map<std::string, int> m_LoadedIndex;
    bool m_bDebugDisplay = false;
};

// Created by start-up, deleted by shutdown; null outside that time.
inline VLoaderTaskScheduler* g_pLoaderTaskScheduler = nullptr;
