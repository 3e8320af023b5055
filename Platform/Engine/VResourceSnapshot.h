#pragma once
// Background resource loading: precache tasks that warm a file on the
// engine's loading threads, and resource snapshots that list the resources
// a file needs and create them, one entry per engine frame, once scheduled.
//
// There are no threads here: a precache task is finished when it is created
// unless tests hold precaching, and the scheduled snapshots advance when the
// engine ticks them (Vision::TickScheduledSnapshots, once per frame).
#include <cstddef>
#include <string>
#include <vector>

#include "Engine/VRefCounter.h"
#include "Engine/VType.h"

class IVResourceCreator;
class VManagedResource;

// The manager of a model's resource list ("<name>.model_data/resources.xml"):
// loading it creates the model's mesh ("<name>.model") and its animation set
// ("<name>.anim"), each when its file exists.
inline constexpr const char* kModelResourcesManager = "ModelResources";

class VThreadedTask : public VRefCounter {
public:
    // The engine's type record of the threaded tasks: the type system knows
    // task classes by name (it creates none by name). Tasks are not typed
    // objects here; only their records are.
    static VType classVThreadedTask;
    enum State { TASKSTATE_UNASSIGNED = 0, TASKSTATE_PENDING = 1, TASKSTATE_INPROGRESS = 2, TASKSTATE_FINISHED = 3 };
    int GetState() const { return m_iState; }
    // Progress in percent (0..100).
    float GetProgress() const { return m_fProgress; }
    bool IsInProgress() const { return m_iState == TASKSTATE_PENDING || m_iState == TASKSTATE_INPROGRESS; }
    bool IsFinished() const { return m_iState == TASKSTATE_FINISHED; }

protected:
    int m_iState = TASKSTATE_UNASSIGNED;
    float m_fProgress = 0.0f;
};

// The precache of one file (VisFile_cl::PrecacheFile).
class VLoadingTask : public VThreadedTask {
public:
    explicit VLoadingTask(std::string file);
    ~VLoadingTask() override;
    const std::string& GetFilename() const { return m_strFile; }
    // Finishes the task (the file has been read into the cache).
    void Finish();

    // For tests: new tasks stay in progress (50 %) until released; releasing
    // finishes every held task.
    static void SetHoldPrecache(bool hold);
    // The tasks created so far that still live, oldest first.
    static int GetLiveCount();

private:
    std::string m_strFile;
};

// A list of resource entries (file, manager, size) and their loading state.
// Loading creates each entry's resource through the resource manager of the
// entry (named, or chosen by the file's extension) and reports it through
// OnResourceCreated; after the last entry OnEntriesLoaded and then
// OnSnapshotFinished are raised.
class VResourceSnapshot {
public:
    explicit VResourceSnapshot(int usageType = 1) : m_iUsageType(usageType) {}
    virtual ~VResourceSnapshot();
    VResourceSnapshot(const VResourceSnapshot&) = delete;
    VResourceSnapshot& operator=(const VResourceSnapshot&) = delete;

    struct Entry {
        std::string file;
        std::string manager;  // empty: by extension
        std::size_t size = 0;
    };
    static constexpr std::size_t MAX_ENTRIES = 4096;

    // Adds an entry; returns its index, or -1 when the list is full.
    int AddEntry(const char* file, const char* manager, std::size_t size);
    // Assigns an entry to a manager by the manager's name.
    void SetEntryManager(int index, const char* manager);
    // Fills the snapshot from a resource file: the file's own resource is its
    // one entry. False (snapshot unchanged) when the file is missing.
    bool LoadFromBinaryFile(const char* file);
    // Starts loading the entries with the creator (which may replace file
    // names); the entry position goes to 0.
    void ScheduleResources(IVResourceCreator* creator);
    // Loads the next entry; raises the notices after the last one.
    virtual void TickFunction(float timeDelta);
    // Forgets the loading state: the position goes to -1 (entries stay).
    void Reset();

    int GetUsageType() const { return m_iUsageType; }
    int GetEntryCount() const { return static_cast<int>(m_Entries.size()); }
    // Entries processed so far; -1 before scheduling and after Reset.
    int GetEntryPosition() const { return m_iPosition; }
    const Entry* GetEntry(int i) const {
        return i >= 0 && i < GetEntryCount() ? &m_Entries[static_cast<std::size_t>(i)] : nullptr;
    }
    bool IsFinished() const { return m_iPosition >= 0 && m_iPosition == GetEntryCount(); }

    // Notices, raised while loading.
    virtual void OnProgress(float /*percentage*/) {}
    virtual void OnFileCached(const char* /*file*/) {}
    virtual void OnResourceCreated(VManagedResource* /*resource*/) {}
    virtual void OnEntriesLoaded() {}
    virtual void OnSnapshotFinished() {}
    virtual void OnError(const char* /*file*/) {}

    // Creates (or finds) the resource of a file through the named manager, or
    // the one of its extension: "Meshes" (.model), "AnimSequenceSets" (.anim),
    // "ParticleEffects" (.vpfx, .xml), "Textures" (.dds: nothing is created).
    static VManagedResource* CreateResource(const char* file, const char* manager);

private:
    int m_iUsageType;
    std::vector<Entry> m_Entries;
    int m_iPosition = -1;
    bool m_bNotified = false;
    IVResourceCreator* m_pCreator = nullptr;
};

namespace Vision {
// Hands a snapshot to the engine, which ticks it once per frame until its
// entries are loaded; scheduling it again does nothing. The caller keeps the
// snapshot alive or withdraws it (UnscheduleSnapshot) before it goes.
void ScheduleSnapshot(VResourceSnapshot* snapshot);
void UnscheduleSnapshot(VResourceSnapshot* snapshot);
// One frame of background loading: ticks each scheduled snapshot once and
// drops those that finished.
void TickScheduledSnapshots(float timeDelta);
int GetScheduledSnapshotCount();
}  // namespace Vision
