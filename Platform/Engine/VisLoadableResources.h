#pragma once
// The engine's file-backed resources that background loading creates: animation
// sequence sets and particle effects (meshes are VDynamicMesh), each kept by
// its manager and found again by file name.
#include <cstdint>
#include <vector>

#include "Engine/VRefCounter.h"
#include "Engine/VisAnimation.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/VisResourceSystem.h"

class VDynamicMesh;

struct VisParticleGroupDesc;
class VisParticleEffect_cl;
class hkvVec3;

// An effect file: the particle groups its instances get (one group of the
// default description unless a test sets others).
class VisParticleEffectFile_cl : public VManagedResource {
public:
    explicit VisParticleEffectFile_cl(VisResourceManager_cl* owner);
    ~VisParticleEffectFile_cl() override;
    // A new instance at the position, made at the detail level (orientation
    // and seed are the engine's; nothing uses them here).
    VisParticleEffect_cl* CreateParticleEffectInstance(const hkvVec3& position, const hkvVec3& orientation,
                                                       unsigned seed, int detailLevel);
    // The file's 16-bit resource flags.
    std::uint16_t GetResourceFlags() const { return m_uResourceFlags; }
    void SetResourceFlags(std::uint16_t flags) { m_uResourceFlags = flags; }
    void SetGroupDescs(const std::vector<VisParticleGroupDesc>& groups);
    const std::vector<VisParticleGroupDesc>& GetGroupDescs() const;

private:
    std::vector<VisParticleGroupDesc> m_groups;
    std::uint16_t m_uResourceFlags = 0;
};

// A manager whose resources are made from files: loading a name gives the
// resource already held, or a new one when the file exists.
class VisFileResourceManager_cl : public VisResourceManager_cl {
public:
    using VisResourceManager_cl::VisResourceManager_cl;
    // For tests: drops every resource the manager holds.
    void RemoveAll();

protected:
    // The held resource of that name, or one made by `make` when the file
    // exists (null otherwise). The manager keeps a reference.
    template <class Make>
    VManagedResource* LoadOrCreate(const char* file, Make make);
};

class VDynamicMeshManager : public VisFileResourceManager_cl {
public:
    VDynamicMeshManager() : VisFileResourceManager_cl("Meshes") {}
    static VDynamicMeshManager& GlobalManager();
    VDynamicMesh* LoadDynamicMesh(const char* file);
};

class VisAnimSequenceSetManager_cl : public VisFileResourceManager_cl {
public:
    VisAnimSequenceSetManager_cl() : VisFileResourceManager_cl("AnimSequenceSets") {}
    VisAnimSequenceSet_cl* LoadAnimSequenceSet(const char* file);
};

class VisAnimManager_cl {
public:
    static VisAnimSequenceSetManager_cl& GetSequenceSetManager();
};

class VisParticleGroupManager_cl : public VisFileResourceManager_cl {
public:
    // Room for the effects of a busy fight: effects are added every hit.
    static constexpr std::size_t kEffectRoom = 256;
    VisParticleGroupManager_cl() : VisFileResourceManager_cl("ParticleEffects") { m_Effects.reserve(kEffectRoom); }
    static VisParticleGroupManager_cl& GlobalManager();
    VisParticleEffectFile_cl* LoadFromFile(const char* file);
    VisParticleEffectFile_cl* LoadFromFile(const char* file, bool forceUnique, bool dontLoad) {
        (void)forceUnique, (void)dontLoad;
        return LoadFromFile(file);
    }
    // The particle groups alive in the world (the stand-in's count is what
    // a test sets) and the file loads asked for so far.
    int GetCurrentParticleGroupCount() const { return m_iLiveGroups; }
    void SetCurrentParticleGroupCount(int count) { m_iLiveGroups = count; }
    int GetLoadRequestCount() const { return m_iLoadRequests; }

    // The effect collection: effects the engine owns once made (one-shot
    // effects nobody else holds). Adding sweeps out the effects that are
    // dead or finished and held by the collection alone; purging lets go of
    // every effect held by the collection alone (all of them with `all`).
    void AddEffect(VisParticleEffect_cl* effect);
    void PurgeEffects(bool all);
    // The first effect of the collection answering to the object key, or
    // null.
    VisParticleEffect_cl* FindEffectByKey(const char* key) const;
    int GetEffectCount() const { return static_cast<int>(m_Effects.size()); }

private:
    int m_iLiveGroups = 0;
    int m_iLoadRequests = 0;
    std::vector<VSmartPtr<VisParticleEffect_cl>> m_Effects;
};

// Resets the three managers above (tests).
void ResetLoadableResourceManagers();
