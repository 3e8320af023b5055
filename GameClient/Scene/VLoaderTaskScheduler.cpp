/*
 * Turns file names into background jobs and keeps the finished resources referenced.
 * ScheduleLoaderJob creates a job whose constructor starts the precache; the caller then has to
 * call Start, and from there UpdateLoaderJobs drives it each frame through precache, snapshot,
 * linger time and removal. When the snapshot ends, FinishResource loads the resource and passes it
 * back through g_pLoaderTaskScheduler to AddLoadedResource. Two lists, each with a name index
 * beside it, hold the state, so a change to a list has to be matched in its index.
 */
#include "Scene/VLoaderTaskScheduler.h"

#include <cstdio>

#include "Engine/IVTimer.h"
#include "Engine/VisFile.h"
#include "Engine/VisGame.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisMessage.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"

namespace {
// Null becomes an empty string and a longer name is cut to MAX_NAME bytes. Job names and
// m_JobIndex keys both pass through here, so an overlong name still finds its job.
std::string CapName(const char* name) {
    std::string s = name ? name : "";
    if (s.size() > IVLoaderJob::MAX_NAME) s.resize(IVLoaderJob::MAX_NAME);
    return s;
}

// The name a held resource is indexed by: without one leading '\' or '/',
// unless it starts with two backslashes (a network path).
std::string IndexName(const char* name) {
    std::string s = name ? name : "";
    if (s.rfind("\\\\", 0) == 0) return s;
    if (!s.empty() && (s[0] == '\\' || s[0] == '/')) s.erase(0, 1);
    return s;
}

// The name with its extension replaced by (or given) `ext`.
std::string WithExtension(const std::string& name, const char* ext) {
    const std::size_t slash = name.find_last_of("/\\");
    const std::size_t dot = name.find_last_of('.');
    // A dot starts an extension when it follows the last slash: "fx/fire.xml" gives
    // "fx/fire.vpfx", but "fx.old/fire" keeps its folder and gives "fx.old/fire.vpfx".
    std::string base = (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ? name.substr(0, dot)
                                                                                                 : name;
    return CapName((base + ext).c_str());
}
}  // namespace

// --- Jobs -------------------------------------------------------------------------------

IVLoaderJob::IVLoaderJob(const char* fileName, int type)
    : VResourceSnapshot(1), m_szFileName(CapName(fileName)), m_iJobType(type) {}

IVLoaderJob::~IVLoaderJob() = default;

void IVLoaderJob::StartPrecache(const char* file) {
    // A missing file leaves the task null, which ScheduleLoaderJob reads through HasPrecacheTask
    // as the sign to drop the job.
    if (!VisFile_cl::Exists(file)) return;
    m_spPrecacheTask = VisFile_cl::PrecacheFile(file);
    m_bWaiting = static_cast<bool>(m_spPrecacheTask);
}

bool IVLoaderJob::Start() {
    const int position = GetEntryPosition();
    if (m_bFinished && (position >= 0 || position == GetEntryCount())) return false;
    m_bInProgress = true;
    return true;
}

// Moves through three phases: waiting with a precache task, waiting without one while the engine
// works through the snapshot's entries, and no longer waiting, when the linger time runs down.
void IVLoaderJob::Update(float timeDelta) {
    if (!m_bInProgress) return;
    if (m_bWaiting && m_spPrecacheTask) {
        if (m_spPrecacheTask->GetState() != VThreadedTask::TASKSTATE_FINISHED) return;
        // The file is in the cache: read its snapshot and let the engine create it.
        if (LoadFromBinaryFile(GetFileName())) {
            Vision::ScheduleSnapshot(this);
        } else {
            ScheduleResources(nullptr);  // the file went away: an empty snapshot
            Vision::ScheduleSnapshot(this);
        }
        // Dropping the task while m_bWaiting stays set moves the next call on to the second phase;
        // it also silences PrintState for this job.
        m_spPrecacheTask = nullptr;
        return;
    }
    if (m_bWaiting) {
        if (GetEntryPosition() == GetEntryCount()) m_bWaiting = false;
        return;
    }
    if (m_fLingerTime > 0.0f) m_fLingerTime -= timeDelta;
}

// The count is read first because the base call may delete the job. Going from 2 to 1 the job
// survives and can be reset; going from 1 to 0 the local is false and no member is used
// afterwards.
void IVLoaderJob::Release() {
    const bool oneLeft = GetRefCount() == 2;
    VRefCounter::Release();
    if (oneLeft) Reset();
}

void IVLoaderJob::PrintState(int& line) const {
    if (!m_spPrecacheTask) return;
    char state[64];
    if (m_spPrecacheTask->IsInProgress())
        std::snprintf(state, sizeof state, "InProgress (%.1f%%)", static_cast<double>(m_spPrecacheTask->GetProgress()));
    else if (m_spPrecacheTask->IsFinished() || m_bFinished)
        std::snprintf(state, sizeof state, "Finished");
    else
        std::snprintf(state, sizeof state, "Ready");
    // PrintLoaderJobs starts at 20, so 65 jobs fit: the last goes to 788, and 800 is refused.
    if (line >= 800) return;
    const std::string text = "'" + m_szFileName + "' : " + state;
    VisMessage_cl::Print(0, 20, line, text.c_str());
    line += 12;
}

void IVLoaderJob::OnSnapshotFinished() {
    FinishResource();
    m_bFinished = true;
}

VEntityLoaderJob::VEntityLoaderJob(const char* fileName) : IVLoaderJob(fileName, JOB_ENTITY) {
    StartPrecache(m_szFileName.c_str());
}

void VEntityLoaderJob::FinishResource() {
    VDynamicMesh* mesh = VisGame_cl::LoadDynamicMesh(m_szFileName.c_str(), true, false);
    if (!mesh) return;
    if (m_iKeepMode != 2) mesh->AddResourceFlag(kResourceKeepAlways);
    if (g_pLoaderTaskScheduler) g_pLoaderTaskScheduler->AddLoadedResource(mesh);
}

VSequenceLoaderJob::VSequenceLoaderJob(const char* fileName) : IVLoaderJob(fileName, JOB_SEQUENCE) {
    StartPrecache(m_szFileName.c_str());
}

void VSequenceLoaderJob::FinishResource() {
    VisAnimSequenceSet_cl* set = VisAnimManager_cl::GetSequenceSetManager().LoadAnimSequenceSet(m_szFileName.c_str());
    if (!set) return;
    // Unlike meshes, sequence sets tell modes 0 and 1 apart: 0 survives purge modes 1 and 2, 1
    // survives mode 2 alone, and other modes add no keep flag.
    if (m_iKeepMode == 0) set->AddResourceFlag(kResourceKeepAlways);
    else if (m_iKeepMode == 1) set->AddResourceFlag(kResourceKeepWorld);
    if (g_pLoaderTaskScheduler) g_pLoaderTaskScheduler->AddLoadedResource(set);
}

// FinishResource is not overridden, so this job precaches the file and runs its snapshot but hands
// no resource to the scheduler.
VTransitionLoaderJob::VTransitionLoaderJob(const char* fileName) : IVLoaderJob(fileName, JOB_TRANSITION) {
    StartPrecache(m_szFileName.c_str());
}

VParticleLoaderJob::VParticleLoaderJob(const char* fileName)
    : IVLoaderJob(fileName, JOB_PARTICLE), m_szVpfxName(WithExtension(m_szFileName, ".vpfx")) {
    // The file chosen here is also the one GetFileName names, so Update reads the snapshot from
    // the file that was precached.
    if (VisFile_cl::Exists(m_szVpfxName.c_str())) {
        m_bVpfxExists = true;
        StartPrecache(m_szVpfxName.c_str());
    } else {
        StartPrecache(m_szFileName.c_str());
    }
}

const char* VParticleLoaderJob::GetFileName() const {
    return m_bVpfxExists ? m_szVpfxName.c_str() : m_szFileName.c_str();
}

void VParticleLoaderJob::FinishResource() {
    auto& manager = VisParticleGroupManager_cl::GlobalManager();
    VisParticleEffectFile_cl* effect = manager.LoadFromFile(m_szVpfxName.c_str());
    if (!effect) effect = manager.LoadFromFile(m_szFileName.c_str());
    if (!effect) return;
    if (m_iKeepMode != 2) effect->AddResourceFlag(kResourceKeepAlways);
    if (g_pLoaderTaskScheduler) g_pLoaderTaskScheduler->AddLoadedResource(effect);
}

// --- Scheduler --------------------------------------------------------------------------

VLoaderTaskScheduler::~VLoaderTaskScheduler() { ShutdownLoaderScheduler(); }

void VLoaderTaskScheduler::RegisterLoaderCallbacks() {
    Vision::Callbacks().OnUpdateSceneBegin.RegisterCallback(this);
    Vision::Callbacks().OnAfterSceneUnloaded.RegisterCallback(this);
}

// Callbacks go first so that no update arrives during the teardown. Jobs are released before the
// resources are purged; mode 0 ignores the keep flags.
void VLoaderTaskScheduler::ShutdownLoaderScheduler() {
    Vision::Callbacks().OnUpdateSceneBegin.DeregisterCallback(this);
    Vision::Callbacks().OnAfterSceneUnloaded.DeregisterCallback(this);
    ReleaseAllLoaderJobs();
    PurgeLoadedResources(0);
}

void VLoaderTaskScheduler::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    if (data->m_pSender == &Vision::Callbacks().OnUpdateSceneBegin) {
        const IVTimer* timer = Vision::GetTimer();
        UpdateLoaderJobs(timer ? timer->GetTimeDifference() : 0.0f);
    } else if (data->m_pSender == &Vision::Callbacks().OnAfterSceneUnloaded) {
        PurgeLoadedResources(2);
    }
}

// The scheduler owns the job it returns: the pointer is good until the job is removed, unless the
// caller adds a reference. A file already scheduled gives its existing job whatever jobType says.
IVLoaderJob* VLoaderTaskScheduler::ScheduleLoaderJob(const char* fileName, int jobType) {
    if (!fileName) return nullptr;
    if (FindLoadedResource(fileName) > 0) return nullptr;
    if (IVLoaderJob* job = FindLoaderJob(fileName)) return job;
    IVLoaderJob* job = nullptr;
    switch (jobType) {
    case IVLoaderJob::JOB_ENTITY: job = new VEntityLoaderJob(fileName); break;
    case IVLoaderJob::JOB_SEQUENCE: job = new VSequenceLoaderJob(fileName); break;
    case IVLoaderJob::JOB_PARTICLE: job = new VParticleLoaderJob(fileName); break;
    case IVLoaderJob::JOB_TRANSITION: job = new VTransitionLoaderJob(fileName); break;
    default: return nullptr;
    }
    if (!job->HasPrecacheTask()) {
        CDebugLog::ShowLog(0, "LoaderTaskScheduler (Error) : '%s' File not founds", fileName);
        // No reference has been added yet, so the job is deleted directly.
        delete job;
        return nullptr;
    }
    job->AddRef();
    m_Jobs.push_back(job);
    m_JobIndex[CapName(fileName)] = job;
    return job;
}

IVLoaderJob* VLoaderTaskScheduler::FindLoaderJob(const char* fileName) const {
    if (!fileName) return nullptr;
    auto it = m_JobIndex.find(CapName(fileName));
    return it == m_JobIndex.end() ? nullptr : it->second;
}

int VLoaderTaskScheduler::FindLoadedResource(const char* name) const {
    if (!name) return -1;
    auto it = m_LoadedIndex.find(IndexName(name));
    return it == m_LoadedIndex.end() ? -1 : it->second;
}

void VLoaderTaskScheduler::AddLoadedResource(VManagedResource* resource) {
    if (!resource) return;
    resource->AddRef();
    resource->AddResourceFlag(kResourceHeldByLoader);
    m_LoadedResources.push_back(resource);
    // The count after the push is the new entry's 1-based position. A second resource of the same
    // name is held too, and the index then points at the later one.
    m_LoadedIndex[IndexName(resource->GetFilename())] = GetLoadedResourceCount();
}

// Rebuilds the list and the index together, since letting one go shifts the rest: with three held
// and the second released, the third moves from position 3 to 2. An unknown mode lets nothing go,
// and a resource without the held flag stays in the list.
void VLoaderTaskScheduler::PurgeLoadedResources(int mode) {
    std::vector<VManagedResource*> kept;
    std::unordered_map<std::string, int> index;
    for (VManagedResource* resource : m_LoadedResources) {
        const unsigned flags = resource->GetResourceFlags();
        bool letGo = false;
        if (flags & kResourceHeldByLoader) {
            if (mode == 0) letGo = true;
            else if (mode == 1) letGo = !(flags & kResourceKeepAlways);
            else if (mode == 2) letGo = !(flags & (kResourceKeepAlways | kResourceKeepWorld));
        }
        if (letGo) {
            // Flagged before the release, which may destroy the resource.
            resource->AddResourceFlag(kResourceLetGo);
            resource->Release();
            continue;
        }
        kept.push_back(resource);
        index[IndexName(resource->GetFilename())] = static_cast<int>(kept.size());
    }
    m_LoadedResources = std::move(kept);
    m_LoadedIndex = std::move(index);
}

void VLoaderTaskScheduler::_RemoveJobAt(std::size_t index) {
    IVLoaderJob* job = m_Jobs[index];
    // Looked up by GetName, the key it was stored under; GetFileName may give the ".vpfx" name
    // instead.
    if (auto it = m_JobIndex.find(job->GetName()); it != m_JobIndex.end() && it->second == job)
        m_JobIndex.erase(it);
    m_Jobs.erase(m_Jobs.begin() + static_cast<std::ptrdiff_t>(index));
    // Last, because this may delete the job, and its name is needed above.
    job->Release();
}

void VLoaderTaskScheduler::UpdateLoaderJobs(float timeDelta) {
    if (m_bDebugDisplay) PrintLoaderJobs();
    // The index moves on when a job stays; after a removal the next job has slid into the same
    // place.
    for (std::size_t i = 0; i < m_Jobs.size();) {
        IVLoaderJob* job = m_Jobs[i];
        if (job->IsInProgress()) job->Update(timeDelta);
        // A job that never gets going (not started, or its file never
        // arrives) would hold the loading screen for ever: it is let go.
        if (!job->IsInProgress() || job->IsWaiting()) {
            job->AddIdleTime(timeDelta);
            if (job->GetIdleTime() >= IVLoaderJob::kIdleLimit) {
                CDebugLog::ShowLog(0, "LoaderTaskScheduler (Error) : '%s' idle for %.0f s, released", job->GetFileName(),
                                   static_cast<double>(IVLoaderJob::kIdleLimit));
                _RemoveJobAt(i);
                continue;
            }
        }
        // Linger time starts at 1 second and falls once waiting is over: at 0.25 seconds a frame
        // the job goes in the fourth such update.
        if (job->IsInProgress() && job->GetLingerTime() <= 0.0f) {
            _RemoveJobAt(i);
            continue;
        }
        ++i;
    }
}

void VLoaderTaskScheduler::PrintLoaderJobs() const {
    if (m_Jobs.empty()) {
        VisMessage_cl::Print(0, 10, 20, "No model files scheduled for loading...");
        return;
    }
    int line = 20;
    for (const IVLoaderJob* job : m_Jobs) job->PrintState(line);
}

void VLoaderTaskScheduler::ReleaseAllLoaderJobs() {
    // The list and index are emptied before any job is released, so a lookup made during a release
    // finds no half-gone job.
    auto jobs = std::move(m_Jobs);
    m_Jobs.clear();
    m_JobIndex.clear();
    for (IVLoaderJob* job : jobs) job->Release();
}
