/*
 * Loads listed resource files step by step and implements the managers that hold the results.
 * Vision::TickScheduledSnapshots walks a shared list of snapshots and calls TickFunction, which
 * handles at most one entry per call and reports through the snapshot's notices. CreateResource
 * picks a manager by name or extension, and the managers share LoadOrCreate, which returns a held
 * resource or makes one for an existing file. Snapshots and loading tasks sit in static lists as
 * bare pointers, so their destructors take them out. The lists have no lock, so callers must keep
 * to one thread.
 */
#include "Engine/VResourceSnapshot.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "Engine/VisFile.h"
#include "Engine/VisGame.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisResourceCreator.h"

V_IMPLEMENT_DYNAMIC(VThreadedTask, VTypedObject, &GetEngineModule())

namespace {
struct PrecacheState {
    bool hold = false;
    std::vector<VLoadingTask*> live;  // not owned
};
PrecacheState& Precache() {
    static PrecacheState s;
    return s;
}

// Withdrawn snapshots stay as null slots until TickScheduledSnapshots drops them, so readers must
// expect nulls.
std::vector<VResourceSnapshot*>& Scheduled() {
    static std::vector<VResourceSnapshot*> s;
    return s;
}

// Gives the last extension with its dot: "A.MODEL" becomes ".model", and a name without a dot
// gives an empty string. The cast to unsigned char is needed because std::tolower is undefined for
// most negative values.
std::string LowerExtension(const char* file) {
    const char* dot = std::strrchr(file, '.');
    std::string ext = dot ? dot : "";
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}
}  // namespace

// --- Precache tasks -------------------------------------------------------------------

VLoadingTask::VLoadingTask(std::string file) : m_strFile(std::move(file)) {
    // The task reads no file data. Unless loading is held, it is finished when the constructor
    // returns; a held one stays at 50 percent until Finish runs.
    if (Precache().hold) {
        m_iState = TASKSTATE_INPROGRESS;
        m_fProgress = 50.0f;
        Precache().live.push_back(this);
    } else {
        Finish();
    }
}

VLoadingTask::~VLoadingTask() { std::erase(Precache().live, this); }

void VLoadingTask::Finish() {
    m_iState = TASKSTATE_FINISHED;
    m_fProgress = 100.0f;
    std::erase(Precache().live, this);
}

void VLoadingTask::SetHoldPrecache(bool hold) {
    Precache().hold = hold;
    if (hold) return;
    // A copy is walked because Finish erases the task from the live list.
    auto held = Precache().live;
    for (VLoadingTask* task : held) task->Finish();
}

int VLoadingTask::GetLiveCount() { return static_cast<int>(Precache().live.size()); }

VLoadingTask* VisFile_cl::PrecacheFile(const char* path) {
    if (!path || !Exists(path)) return nullptr;
    return new VLoadingTask(path);
}

// --- Snapshots ------------------------------------------------------------------------

VResourceSnapshot::~VResourceSnapshot() { Vision::UnscheduleSnapshot(this); }

int VResourceSnapshot::AddEntry(const char* file, const char* manager, std::size_t size) {
    if (!file || m_Entries.size() >= MAX_ENTRIES) return -1;
    m_Entries.push_back({file, manager ? manager : "", size});
    return GetEntryCount() - 1;
}

void VResourceSnapshot::SetEntryManager(int index, const char* manager) {
    if (index >= 0 && index < GetEntryCount()) m_Entries[static_cast<std::size_t>(index)].manager = manager ? manager : "";
}

bool VResourceSnapshot::LoadFromBinaryFile(const char* file) {
    if (!file || !VisFile_cl::Exists(file)) return false;
    // The content is not parsed: the list becomes one entry for the file itself, with no manager,
    // so its extension decides later what is made.
    m_Entries.clear();
    m_Entries.push_back({file, "", 0});
    m_iPosition = -1;
    return true;
}

// Position 0 makes the next tick start at the first entry; -1 means not started, and the entry
// count means that no entry is left.
void VResourceSnapshot::ScheduleResources(IVResourceCreator* creator) {
    m_pCreator = creator;
    m_iPosition = 0;
    m_bNotified = false;
}

VManagedResource* VResourceSnapshot::CreateResource(const char* file, const char* manager) {
    if (!file) return nullptr;
    std::string kind = manager ? manager : "";
    if (kind.empty()) {
        const std::string ext = LowerExtension(file);
        if (ext == ".model") kind = "Meshes";
        else if (ext == ".anim") kind = "AnimSequenceSets";
        else if (ext == ".vpfx" || ext == ".xml") kind = "ParticleEffects";
    }
    if (kind == "Meshes") return VisGame_cl::LoadDynamicMesh(file, true, false);
    if (kind == "AnimSequenceSets") return VisAnimManager_cl::GetSequenceSetManager().LoadAnimSequenceSet(file);
    if (kind == "ParticleEffects") return VisParticleGroupManager_cl::GlobalManager().LoadFromFile(file);
    return nullptr;  // textures and unknown kinds create no managed resource here
}

// Four entries take four ticks and report 25, 50, 75 and 100 percent; the fourth also sends the
// closing notices. An empty snapshot closes on its first tick, without a progress report.
void VResourceSnapshot::TickFunction(float) {
    if (m_iPosition < 0 || m_bNotified) return;
    if (m_iPosition < GetEntryCount()) {
        const Entry& entry = m_Entries[static_cast<std::size_t>(m_iPosition)];
        const char* replacement = m_pCreator ? m_pCreator->GetReplacementFile(entry.file.c_str()) : nullptr;
        const std::string file = replacement ? replacement : entry.file;
        OnFileCached(file.c_str());
        if (!VisFile_cl::Exists(file.c_str())) {
            // A missing file is reported and still counted, so it does not hold up the rest.
            OnError(file.c_str());
        } else if (entry.manager == kModelResourcesManager) {
            // "<name>.model_data/resources.xml": the mesh and its animation set.
            const std::string suffix = "_data/resources.xml";
            std::string model = file;
            std::replace(model.begin(), model.end(), '\\', '/');
            // For "Hero/Hero.model_data/resources.xml" the model is "Hero/Hero.model" and the set
            // "Hero/Hero.anim". A path without this ending creates nothing, yet the position moves
            // on.
            if (model.size() > suffix.size() && model.compare(model.size() - suffix.size(), suffix.size(), suffix) == 0) {
                model.resize(model.size() - suffix.size());
                const std::size_t dot = model.find_last_of('.');
                const std::string anim = (dot == std::string::npos ? model : model.substr(0, dot)) + ".anim";
                if (VManagedResource* mesh = CreateResource(model.c_str(), "Meshes")) OnResourceCreated(mesh);
                if (VManagedResource* set = CreateResource(anim.c_str(), "AnimSequenceSets")) OnResourceCreated(set);
            }
        } else if (VManagedResource* resource = CreateResource(file.c_str(), entry.manager.c_str())) {
            OnResourceCreated(resource);
        }
        ++m_iPosition;
        OnProgress(100.0f * static_cast<float>(m_iPosition) / static_cast<float>(GetEntryCount()));
    }
    if (m_iPosition == GetEntryCount()) {
        // Set before the notices, so that a Reset made inside one is not overwritten.
        m_bNotified = true;
        OnEntriesLoaded();
        OnSnapshotFinished();
    }
}

void VResourceSnapshot::Reset() {
    m_iPosition = -1;
    m_bNotified = false;
    Vision::UnscheduleSnapshot(this);
}

void Vision::ScheduleSnapshot(VResourceSnapshot* snapshot) {
    auto& list = Scheduled();
    if (snapshot && std::find(list.begin(), list.end(), snapshot) == list.end()) list.push_back(snapshot);
}

void Vision::UnscheduleSnapshot(VResourceSnapshot* snapshot) {
    auto& list = Scheduled();
    if (auto it = std::find(list.begin(), list.end(), snapshot); it != list.end()) *it = nullptr;
}

void Vision::TickScheduledSnapshots(float timeDelta) {
    auto& list = Scheduled();
    // A notice may schedule or withdraw snapshots: walk by index, withdrawn
    // ones are nulled and dropped afterwards.
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The size is read anew on each pass, so a snapshot added by a notice is reached in this
        // same walk.
        VResourceSnapshot* snapshot = list[i];
        if (!snapshot) continue;
        if (snapshot->GetEntryPosition() < 0) snapshot->ScheduleResources(nullptr);
        snapshot->TickFunction(timeDelta);
        // The slot is compared first: a notice may have deleted the snapshot, whose destructor
        // nulls the slot, and then it must not be touched.
        if (i < list.size() && list[i] == snapshot && snapshot->IsFinished()) list[i] = nullptr;
    }
    std::erase(list, nullptr);
}

int Vision::GetScheduledSnapshotCount() {
    const auto& list = Scheduled();
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](auto* s) { return s != nullptr; }));
}

// --- File-backed resources ------------------------------------------------------------

void VisFileResourceManager_cl::RemoveAll() {
    while (GetResourceCount() > 0) RemoveResource(GetResourceByIndex(GetResourceCount() - 1));
}

// The make callback runs only after the held lookup and the existence check, so a missing file
// creates nothing and is looked for again on the next call. The name is set first, so the resource
// enters the manager already named.
template <class Make>
VManagedResource* VisFileResourceManager_cl::LoadOrCreate(const char* file, Make make) {
    if (!file || !*file) return nullptr;
    if (VManagedResource* held = LoadResource(file)) return held;
    if (!VisFile_cl::Exists(file)) return nullptr;
    VManagedResource* created = make();
    created->SetFilename(file);
    AddResource(created);
    created->DoReload();
    return created;
}

VDynamicMeshManager& VDynamicMeshManager::GlobalManager() {
    static VDynamicMeshManager manager;
    return manager;
}

VDynamicMesh* VDynamicMeshManager::LoadDynamicMesh(const char* file) {
    auto* mesh = static_cast<VDynamicMesh*>(LoadOrCreate(file, [this] { return new VDynamicMesh(1, this); }));
    // A model's own animations: the sequence set "<model name>.anim" beside it.
    if (mesh && mesh->GetSequenceSetCount() == 0) {
        std::string own = mesh->GetFilename();
        if (own.size() > 6 && own.compare(own.size() - 6, 6, ".model") == 0) {
            own.replace(own.size() - 6, 6, ".anim");
            mesh->AddSequenceSet(VisAnimManager_cl::GetSequenceSetManager().LoadAnimSequenceSet(own.c_str()));
        }
    }
    return mesh;
}

// Both flags are ignored.
VDynamicMesh* VisGame_cl::LoadDynamicMesh(const char* file, bool, bool) {
    return VDynamicMeshManager::GlobalManager().LoadDynamicMesh(file);
}

VisAnimSequenceSetManager_cl& VisAnimManager_cl::GetSequenceSetManager() {
    static VisAnimSequenceSetManager_cl manager;
    return manager;
}

VisAnimSequenceSet_cl* VisAnimSequenceSetManager_cl::LoadAnimSequenceSet(const char* file) {
    return static_cast<VisAnimSequenceSet_cl*>(LoadOrCreate(file, [this] { return new VisAnimSequenceSet_cl(this); }));
}

VisParticleGroupManager_cl& VisParticleGroupManager_cl::GlobalManager() {
    static VisParticleGroupManager_cl manager;
    return manager;
}

VisParticleEffectFile_cl* VisParticleGroupManager_cl::LoadFromFile(const char* file) {
    // Counts requests, not loads: held, missing and null files count too.
    ++m_iLoadRequests;
    return static_cast<VisParticleEffectFile_cl*>(
        LoadOrCreate(file, [this] { return new VisParticleEffectFile_cl(this); }));
}

void VisParticleGroupManager_cl::AddEffect(VisParticleEffect_cl* effect) {
    if (!effect) return;
    // Old effects are cleared out on each addition. A finished one goes when its count is 1,
    // meaning that this list holds the last reference.
    std::erase_if(m_Effects, [](const VSmartPtr<VisParticleEffect_cl>& held) {
        return !held || held->IsDead() || (held->IsFinished() && held->GetRefCount() == 1);
    });
    m_Effects.emplace_back(effect);
}

VisParticleEffect_cl* VisParticleGroupManager_cl::FindEffectByKey(const char* key) const {
    // An empty key finds nothing; otherwise it would match the first effect without a key.
    if (!key || !*key) return nullptr;
    for (const VSmartPtr<VisParticleEffect_cl>& held : m_Effects)
        if (held && held->GetObjectKey() == key) return held.GetPtr();
    return nullptr;
}

void VisParticleGroupManager_cl::PurgeEffects(bool all) {
    std::erase_if(m_Effects, [all](const VSmartPtr<VisParticleEffect_cl>& held) {
        // Unlike AddEffect, this drops an effect held by the list alone even if it is not
        // finished.
        return all || !held || held->GetRefCount() == 1;
    });
}

void ResetLoadableResourceManagers() {
    // Users go before what they use: effects before effect files, meshes before their sequence
    // sets.
    VisParticleGroupManager_cl::GlobalManager().PurgeEffects(true);
    VDynamicMeshManager::GlobalManager().RemoveAll();
    VisAnimManager_cl::GetSequenceSetManager().RemoveAll();
    VisParticleGroupManager_cl::GlobalManager().RemoveAll();
}
