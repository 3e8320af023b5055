#pragma once
// Particle effects: instances of a loaded effect file, each with its
// particle groups. Nothing simulates or draws: a group holds a fixed array of
// particles (position, size, colour, validity) that callers take and
// initialise, and an update task that a test can hold busy so that callers
// must wait for it. Also the render hook the overlay passes run in, and the
// 2-D overlay interface that records each quad drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VColorRef.h"
#include "Engine/VRefCounter.h"
#include "Engine/VResourceSnapshot.h"
#include "Engine/VSimpleRenderState.h"
#include "Engine/hkvMath.h"

class IVObjectComponent;
class ParticleGroupBase_cl;
class VisBaseEntity_cl;
class VisMeshBufferObject_cl;
class VisScreenMask_cl;
class VisStaticGeometryInstanceCollection_cl;
class VLightGrid_cl;
class VisParticleEffectFile_cl;
class VTextureObject;

struct Particle_t {
    hkvVec3 pos;
    float size = 0.0f;
    VColorRef color;
    bool valid = false;
};

// A particle group's update task: idle unless a test holds it busy.
class VisParticleGroupUpdateTask : public VThreadedTask {
public:
    void SetBusy(bool busy) { m_iState = busy ? TASKSTATE_INPROGRESS : TASKSTATE_FINISHED; }
    bool IsIdle() const { return m_iState == TASKSTATE_UNASSIGNED || m_iState == TASKSTATE_FINISHED; }
};

class VThreadManager {
public:
    // Runs the task to its end (a group update task turns idle) and counts
    // the waits.
    static void WaitForTask(VThreadedTask* task, bool doWork);
    static int GetWaitCount();
    static void ResetWaitCount();
};

// What a group's particles start as.
struct VisParticleGroupDesc {
    int capacity = 8;
    float size = 20.0f;
    VColorRef colour{255, 255, 255, 255};
    // The descriptor's name and its own distance fade (0: not configured).
    std::string name = {};
    float fadeStart = 0.0f;
    float fadeEnd = 0.0f;
    // Groups the engine leaves out of the instance's group walk.
    bool excluded = false;
};

class VisParticleGroupDescriptor_cl {
public:
    explicit VisParticleGroupDescriptor_cl(const VisParticleGroupDesc& desc) : m_desc(desc) {}
    // Makes the particle live with the group's start size and colour.
    void InitRandomParticle(Particle_t* particle, ParticleGroupBase_cl* group, const void* spawn, int flags) const;
    const VisParticleGroupDesc& GetDesc() const { return m_desc; }
    const std::string& GetName() const { return m_desc.name; }
    float GetFadeStart() const { return m_desc.fadeStart; }
    float GetFadeEnd() const { return m_desc.fadeEnd; }
    // The descriptor's fade switched to a custom range.
    void SetCustomFade(float start, float end) {
        m_bCustomFade = true;
        m_fCustomFadeStart = start;
        m_fCustomFadeEnd = end;
    }
    bool IsCustomFade() const { return m_bCustomFade; }
    float GetCustomFadeStart() const { return m_fCustomFadeStart; }
    float GetCustomFadeEnd() const { return m_fCustomFadeEnd; }

private:
    VisParticleGroupDesc m_desc;
    bool m_bCustomFade = false;
    float m_fCustomFadeStart = 0.0f;
    float m_fCustomFadeEnd = 0.0f;
};

class ParticleGroupBase_cl {
public:
    explicit ParticleGroupBase_cl(const VisParticleGroupDesc& desc);
    // Starts the group again from a descriptor, keeping the particle
    // storage it already has.
    void Reinit(const VisParticleGroupDesc& desc);
    // A particle that is not live, or null when every one is.
    Particle_t* GetFreeParticle();
    Particle_t* GetParticles() { return m_particles.data(); }
    int GetNumOfParticles() const { return static_cast<int>(m_particles.size()); }
    const VisParticleGroupDescriptor_cl* GetDescriptor() const { return &m_descriptor; }
    VisParticleGroupDescriptor_cl* GetDescriptor() { return &m_descriptor; }
    VisParticleGroupUpdateTask* GetUpdateTask() { return &m_task; }
    bool IsExcluded() const { return m_descriptor.GetDesc().excluded; }
    // The distance fade: mode (2: the custom range) and the range.
    static constexpr int kFadeModeCustom = 2;
    void SetFadeMode(int mode) { m_iFadeMode = mode; }
    int GetFadeMode() const { return m_iFadeMode; }
    void SetCustomFadeRange(float start, float end) {
        m_fFadeStart = start;
        m_fFadeEnd = end;
    }
    float GetFadeStart() const { return m_fFadeStart; }
    float GetFadeEnd() const { return m_fFadeEnd; }

private:
    VisParticleGroupDescriptor_cl m_descriptor;
    int m_iFadeMode = 0;
    float m_fFadeStart = 0.0f;
    float m_fFadeEnd = 0.0f;
    std::vector<Particle_t> m_particles;
    VisParticleGroupUpdateTask m_task;
};

class VisParticleEffect_cl : public VRefCounter {
public:
    VisParticleEffect_cl(const std::vector<VisParticleGroupDesc>& groups, const hkvVec3& position);
    ~VisParticleEffect_cl() override;

    // An instance as if newly made, taken from the released instances kept
    // for reuse when there is one: effects are made and released every hit,
    // and a reused one keeps its storage, so making one allocates nothing.
    static VisParticleEffect_cl* Make(const std::vector<VisParticleGroupDesc>& groups, const hkvVec3& position);
    // Released instances kept for reuse (at most kReuseLimit).
    static constexpr std::size_t kReuseLimit = 1024;
    static std::size_t GetReusableCount();
    // Makes released instances until at least `count` (at most kReuseLimit)
    // are kept for reuse, each with storage for the given groups and room
    // for a usual file name and object key: a system that will show up to
    // `count` effects at once calls it when it starts, so that its first
    // effects allocate nothing either.
    static void KeepForReuse(const std::vector<VisParticleGroupDesc>& groups, std::size_t count);
    static constexpr std::size_t kNameRoom = 128;

    int GetParticleGroupCount() const { return m_iGroupCount; }
    ParticleGroupBase_cl* GetParticleGroup(int index) {
        return index >= 0 && index < GetParticleGroupCount() ? m_groups[static_cast<std::size_t>(index)].get()
                                                             : nullptr;
    }
    const hkvVec3& GetPosition() const { return m_position; }
    void SetPosition(const hkvVec3& position) { m_position = position; }
    // Yaw, pitch and roll in degrees.
    const hkvVec3& GetOrientation() const { return m_orientation; }
    void SetOrientation(const hkvVec3& orientation) { m_orientation = orientation; }
    // The file the instance was made from (empty for one made by hand) and
    // its random seed.
    const std::string& GetSourceFile() const { return m_strSourceFile; }
    unsigned GetSeed() const { return m_uSeed; }
    void SetSource(const char* file, unsigned seed) {
        m_strSourceFile = file ? file : "";
        m_uSeed = seed;
    }
    // The object the effect hangs under (not owned; null: none).
    void AttachToParent(const void* parent) { m_pParent = parent; }
    const void* GetParent() const { return m_pParent; }

    // Finishing lets the groups die out; a finished effect that is removed
    // when finished has no groups left.
    void SetFinished();
    bool IsFinished() const { return m_bFinished; }
    void SetRemoveWhenFinished(bool on) { m_bRemoveWhenFinished = on; }
    bool GetRemoveWhenFinished() const { return m_bRemoveWhenFinished; }
    // Dead: removed when finished and no groups left.
    bool IsDead() const { return m_bRemoveWhenFinished && m_iGroupCount == 0; }
    void SetVisible(bool on) { m_bVisible = on; }
    bool IsVisible() const { return m_bVisible; }
    // The instance's uniform scale.
    void SetScaling(float scale) { m_fScaling = scale; }
    float GetScaling() const { return m_fScaling; }
    void SetPause(bool on) { m_bPaused = on; }
    bool IsPaused() const { return m_bPaused; }
    // Plays from its start again: not finished, not halted.
    void Restart() {
        m_bFinished = false;
        m_bPaused = false;
    }
    void SetObjectFlags(unsigned flags) { m_uObjectFlags = flags; }
    unsigned GetObjectFlags() const { return m_uObjectFlags; }
    // The detail level the instance was made at (0 full, 2 the fewest).
    void SetDetailLevel(int level) { m_iDetailLevel = level; }
    int GetDetailLevel() const { return m_iDetailLevel; }
    // The object key the effect answers to (empty: none).
    void SetObjectKey(const char* key) { m_strObjectKey = key ? key : ""; }
    const std::string& GetObjectKey() const { return m_strObjectKey; }
    // Components added to the instance (the game plug-in's decal component).
    void AddComponent(std::shared_ptr<IVObjectComponent> component) { m_components.push_back(std::move(component)); }
    const std::vector<std::shared_ptr<IVObjectComponent>>& GetComponents() const { return m_components; }

    static int GetLiveCount();

protected:
    // The last reference gone: the instance is kept for reuse, or deleted
    // when enough are kept.
    void DeleteThis() override;

private:
    void Reset(const std::vector<VisParticleGroupDesc>& groups, const hkvVec3& position);

    // The first m_iGroupCount groups are the effect's; those after them are
    // storage kept from an earlier use.
    std::vector<std::unique_ptr<ParticleGroupBase_cl>> m_groups;
    int m_iGroupCount = 0;
    bool m_bKeptForReuse = false;
    hkvVec3 m_position;
    bool m_bFinished = false;
    bool m_bRemoveWhenFinished = false;
    bool m_bVisible = true;
    float m_fScaling = 1.0f;
    bool m_bPaused = false;
    unsigned m_uObjectFlags = 0;
    int m_iDetailLevel = 0;
    std::string m_strObjectKey;
    std::vector<std::shared_ptr<IVObjectComponent>> m_components;
    std::string m_strSourceFile;
    unsigned m_uSeed = 0;
    hkvVec3 m_orientation;
    const void* m_pParent = nullptr;
};

// Particle groups collected for one draw (not held), in the order added.
class VisParticleGroupCollection_cl {
public:
    explicit VisParticleGroupCollection_cl(int initialSize = 0) {
        m_Entries.reserve(static_cast<std::size_t>(initialSize > 0 ? initialSize : 0));
    }
    void AppendEntry(ParticleGroupBase_cl* group) {
        if (group) m_Entries.push_back(group);
    }
    void AppendCollection(const VisParticleGroupCollection_cl& other) {
        m_Entries.insert(m_Entries.end(), other.m_Entries.begin(), other.m_Entries.end());
    }
    void Clear() { m_Entries.clear(); }
    int GetNumEntries() const { return static_cast<int>(m_Entries.size()); }
    ParticleGroupBase_cl* GetEntry(int index) const {
        return index >= 0 && index < GetNumEntries() ? m_Entries[static_cast<std::size_t>(index)] : nullptr;
    }

private:
    std::vector<ParticleGroupBase_cl*> m_Entries;
};

// ---- the render hook and the 2-D overlay ----

// The render loop entry after the scene's overlays, raised once a frame.
inline constexpr unsigned kRenderHookOverlayEntry = 0x20000;

// The render hook's data: the entry point of the render loop it runs in.
class VisRenderHookDataObject_cl : public IVisCallbackDataObject_cl {
public:
    VisRenderHookDataObject_cl(VCallback* sender, unsigned entry) : IVisCallbackDataObject_cl(sender), m_iEntryConst(entry) {}
    unsigned m_iEntryConst;
};


// One quad drawn through the overlay.
struct OverlayQuad {
    const VTextureObject* texture = nullptr;
    hkvVec2 p1, p2;  // corners
    VColorRef colour;
    float depth = 0.0f;
};

class IVRender2DInterface {
public:
    void SetDepth(float depth) { m_fDepth = depth; }
    void DrawTexturedQuad(const hkvVec2& p1, const hkvVec2& p2, VTextureObject* texture, const hkvVec2& uv1,
                          const hkvVec2& uv2, VColorRef colour, const VSimpleRenderState_t& state);
    // An untextured quad (recorded with no texture).
    void DrawSolidQuad(const hkvVec2& p1, const hkvVec2& p2, VColorRef colour, const VSimpleRenderState_t& state);

private:
    float m_fDepth = 0.0f;
};

class VisRenderLoopHelper_cl {
public:
    // The overlay interface, or null while overlays are made to fail.
    static IVRender2DInterface* BeginOverlayRendering();
    static void EndOverlayRendering();
    static void SetOverlayFailing(bool failing);

    // The render hook callback (the data object is a VisRenderHookDataObject_cl).
    static VCallback& OnRenderHook();
    // Raises the render hook for one entry point.
    static void TriggerRenderHook(unsigned entry);

    // The quads drawn, oldest first (a ring of kQuadJournalSize, preallocated
    // so drawing never allocates); off while recording is disabled.
    static constexpr std::size_t kQuadJournalSize = 8192;
    static std::vector<OverlayQuad> GetQuadJournal();
    static std::size_t GetQuadCount();  // drawn since the last clear
    static void ClearQuadJournal();
    static void SetQuadJournalEnabled(bool on);
    static int GetOverlayPassCount();

    // ---- Drawing into the current context. Nothing is drawn: each call is
    // recorded in the draw log, a ring of the last kDrawLogSize lines.
    static constexpr std::size_t kDrawLogSize = 1024;
    // The light grid dynamic objects are lit by (held; null: none):
    // "SetLightGrid <name>".
    static void SetLightGrid(VLightGrid_cl* grid);
    static VLightGrid_cl* GetLightGrid();
    // Clears the buffers of the mask (1 colour, 2 depth, 4 stencil):
    // "ClearScreen <mask>".
    static void ClearScreen(unsigned buffers, VColorRef colour, float depth, int stencil);
    // The six light-grid colours the next entity is lit with:
    // "TrackLightGridInfo r,g,b ..." (six triples).
    static void TrackLightGridInfo(const hkvVec3 (&colours)[6]);
    // The light-grid colours at the entity's place: "TrackLightGridInfo
    // entity <entity number>".
    static void TrackLightGridInfo(const VisBaseEntity_cl* entity);
    // An entity with its shader list: "RenderEntity <entity number>
    // <shaders>", and with the glow technique: "RenderEntityByGlow ...".
    static void RenderEntityWithSurfaceShaderList(VisBaseEntity_cl* entity, int shaders);
    static void RenderEntityWithSurfaceShaderList_byGlow(VisBaseEntity_cl* entity, int shaders);
    // "RenderParticleSystems <groups> <include flags hex> <exclude flags hex>".
    static void RenderParticleSystems(const VisParticleGroupCollection_cl& groups, unsigned includeFlags,
                                      unsigned excludeFlags);
    // The sub-meshes of a static-geometry collection with the surface
    // shaders of a pass type: "RenderStaticGeometry <sub-meshes> pass <type>".
    static void RenderStaticGeometrySurfaceShaders(const VisStaticGeometryInstanceCollection_cl& geometry,
                                                   int passType);
    // Mesh-buffer objects drawn on their own with a render order:
    // "RenderMeshBufferObjects <count> order <order>".
    static void RenderMeshBufferObjects(VisMeshBufferObject_cl* const* objects, int count, unsigned order);
    // Each mask: "RenderScreenMask <texture> <technique> <width>x<height>
    // transparency <type>".
    static void RenderScreenMasks(VisScreenMask_cl* const* masks, int count);
    static void RecordDraw(std::string line);
    static std::vector<std::string> GetDrawLog();
    static void ClearDrawLog();
};

// The engine's shader preference of the deferred renderer, set before a pass
// of screen masks: "SetShaderPreference <preference>" in the draw log.
class DeferredShadingHelpers_cl {
public:
    static void SetShaderPreference(int preference);
};
