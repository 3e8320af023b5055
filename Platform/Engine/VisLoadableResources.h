#pragma once
// The engine's file-backed resources that background loading creates: animation
// sequence sets and particle effects (meshes are VDynamicMesh), each kept by
// its manager and found again by file name.
#include "Engine/VisResourceSystem.h"

class VDynamicMesh;

class VisAnimSequenceSet_cl : public VManagedResource {
public:
    using VManagedResource::VManagedResource;
};

class VisParticleEffectFile_cl : public VManagedResource {
public:
    using VManagedResource::VManagedResource;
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
    VisParticleGroupManager_cl() : VisFileResourceManager_cl("ParticleEffects") {}
    static VisParticleGroupManager_cl& GlobalManager();
    VisParticleEffectFile_cl* LoadFromFile(const char* file);
};

// Resets the three managers above (tests).
void ResetLoadableResourceManagers();
