#pragma once
// The engine's entity: the base of every object placed in the world, a 3-D
// object with a model (a dynamic mesh) and an optional custom texture set
// that replaces the model's surface textures. The engine creates entities by
// class name (VisGame_cl::CreateEntity), runs their hooks once per frame and
// removes them (VisGame_cl::RemoveEntity):
//   InitFunction      once, right after creation;
//   PreThinkFunction  every frame, before the controllers move entities;
//   ThinkFunction     every frame, after them;
//   MessageFunction   for each message sent to the entity;
//   DeInitFunction    once, when it is removed.
// A removed entity gets no further hooks or messages; the engine frees it at
// the end of the frame once nobody else holds a reference to it.
#include <cstdint>

#include <string>
#include <utility>
#include <vector>

#include "Engine/VisMeshBuffer.h"
#include "Engine/hkvAlignedBBox.h"
#include "Engine/VisObject3D.h"

class VisBaseEntity_cl;

// Moves its entity in the engine's controller step (a physics character
// controller): it takes the entity's motion delta and places the entity.
class IVisMotionController {
public:
    virtual ~IVisMotionController() = default;
    virtual void StepController(VisBaseEntity_cl& owner, float timeDelta) = 0;
};

class VisBaseEntity_cl : public VisObject3D_cl {
    V_DECLARE_DYNCREATE(VisBaseEntity_cl)

public:
    VisBaseEntity_cl();
    ~VisBaseEntity_cl() override;
    // The entity's number: it names this entity for as long as the entity
    // exists, is never 0 and is never given to another entity in the run.
    // Code that finds an entity again in a later frame keeps the number.
    std::uint32_t GetEntityNumber() const { return m_uEntityNumber; }
    // The entity of a number; null once that entity was freed (and for 0).
    static VisBaseEntity_cl* FindByNumber(std::uint32_t number);

    VDynamicMesh* GetMesh() const { return m_spMesh.GetPtr(); }
    void SetMesh(VDynamicMesh* mesh) { m_spMesh = mesh; }
    void SetCustomTextureSet(VisSurfaceTextureSet_cl* set) { m_spCustomTextureSet = set; }
    VisSurfaceTextureSet_cl* GetCustomTextureSet() const { return m_spCustomTextureSet.GetPtr(); }

    virtual void InitFunction() {}
    virtual void PreThinkFunction() {}
    virtual void ThinkFunction() {}
    virtual void DeInitFunction() {}
    // A new scene was loaded around the entity (the engine tells every
    // entity once the scene is in).
    virtual void SceneChanged() {}
    // A variable the scene sets by name (text value); false when the entity
    // has no such variable or the value does not fit it.
    virtual bool SetVariable(const char* name, const char* value) {
        (void)name;
        (void)value;
        return false;
    }

    // The movement asked for this frame (world space); the controller step
    // or, without a controller, the end of the entity pass applies it and
    // resets it.
    const hkvVec3& GetMotionDeltaWorldSpace() const { return m_vMotionDelta; }
    void SetMotionDeltaWorldSpace(const hkvVec3& delta) {
        m_vMotionDelta = delta;
        NotePassDelta();
    }
    void IncMotionDeltaWorldSpace(const hkvVec3& delta) {
        m_vMotionDelta += delta;
        NotePassDelta();
    }
    // Resets both the delta asked for and the animation's share.
    void ResetMotionDelta() { m_vMotionDelta.setZero(); m_vMotionDeltaAnim.setZero(); }
    void ResetMotionDeltaUser() { m_vMotionDelta.setZero(); }
    // The animation's share of the movement; no animation runs here, so it
    // only holds what was set and nothing applies it.
    const hkvVec3& GetMotionDeltaAnim() const { return m_vMotionDeltaAnim; }
    void SetMotionDeltaAnim(const hkvVec3& delta) {
        m_vMotionDeltaAnim = delta;
        NotePassDelta();
    }

    // Off: the engine skips the entity's PreThinkFunction and ThinkFunction.
    void SetThinkFunctionStatus(bool on) {
        m_bThinkFunction = on;
        SyncPassSlot();
    }
    bool GetThinkFunctionStatus() const { return m_bThinkFunction; }

    // The controller that moves the entity, or null (not owned).
    IVisMotionController* GetMotionController() const { return m_pMotionController; }
    void SetMotionController(IVisMotionController* controller) {
        m_pMotionController = controller;
        SyncPassSlot();
    }

    // Which render contexts show the entity (0: hidden everywhere).
    unsigned GetVisibleBitmask() const { return m_iVisibleMask; }
    void SetVisibleBitmask(unsigned mask) { m_iVisibleMask = mask; }

    // Display settings the renderer reads (kept as set; nothing draws here).
    void SetCastShadows(bool on) { m_display.castShadows = on; }
    bool GetCastShadows() const { return m_display.castShadows; }
    void SetCastStaticShadows(bool on) { m_display.castStaticShadows = on; }
    bool GetCastStaticShadows() const { return m_display.castStaticShadows; }
    void SetAlwaysInForeGround(bool on) { m_display.alwaysInForeground = on; }
    bool IsObjectAlwaysInForegroundEnabled() const { return m_display.alwaysInForeground; }
    void SetScaling(const hkvVec3& scale) { m_display.scaling = scale; }
    const hkvVec3& GetScaling() const { return m_display.scaling; }
    void SetPrimarySortingKey(int key) { m_display.sortingKey = key; }
    int GetPrimarySortingKey() const { return m_display.sortingKey; }
    // 0: no distance limit.
    void SetFarClipDistance(float distance) { m_display.farClip = distance; }
    float GetFarClipDistance() const { return m_display.farClip; }
    // 0: none.
    void SetNearClipDistance(float distance) { m_display.nearClip = distance; }
    float GetNearClipDistance() const { return m_display.nearClip; }
    // Whether the renderer tests the entity against its clip distances
    // (kept as set).
    void SetClipTestEnabled(bool on) { m_display.clipTest = on; }
    bool IsClipTestEnabled() const { return m_display.clipTest; }

    // The box traces test instead of the model's (object space; invalid:
    // none) and the accuracy traces use (kept as set).
    void SetCustomTraceBBox(const hkvAlignedBBox& box) { m_display.traceBox = box; }
    const hkvAlignedBBox& GetCustomTraceBBox() const { return m_display.traceBox; }
    void SetTraceAccuracy(int accuracy) { m_display.traceAccuracy = accuracy; }
    int GetTraceAccuracy() const { return m_display.traceAccuracy; }
    // Which lights reach the entity (kept as set).
    void SetLightInfluenceBitmask(unsigned mask) { m_display.lightMask = mask; }
    unsigned GetLightInfluenceBitmask() const { return m_display.lightMask; }
    // The entity samples the light grid at a point relative to it instead of
    // at its origin (kept as set).
    void SetLightGridSamplePosition(bool on, const hkvVec3& relative = hkvVec3()) {
        m_display.lightGridSample = on;
        m_display.lightGridSamplePos = on ? relative : hkvVec3();
    }
    bool UsesLightGridSamplePosition() const { return m_display.lightGridSample; }
    const hkvVec3& GetLightGridSamplePosition() const { return m_display.lightGridSamplePos; }
    // The renderer's bit mask of the entity (bit 0x10: drawn into shadow
    // maps); kept as set.
    void SetRenderBitmask(unsigned mask) { m_display.renderMask = mask; }
    unsigned GetRenderBitmask() const { return m_display.renderMask; }

    // The shader set: techniques, effects and per-surface textures asked
    // for by name, kept in order (at most kMaxShaderEntries; false when
    // full, for a null or empty name, or a negative surface). "Set" starts a
    // new set, "Add" appends; nothing draws with them here.
    static constexpr std::size_t kMaxShaderEntries = 64;
    struct ShaderEntry {
        std::string kind;  // "technique", "effect" or "texture"
        std::string name;
        std::string param;  // the effect's parameters
        int surface = -1;   // the texture's surface
        bool operator==(const ShaderEntry&) const = default;
    };
    bool SetTechnique(const char* name) { return SetShader({"technique", name ? name : "", "", -1}); }
    bool AddTechnique(const char* name) { return AddShader({"technique", name ? name : "", "", -1}); }
    bool SetEffect(const char* name, const char* params) {
        return SetShader({"effect", name ? name : "", params ? params : "", -1});
    }
    bool AddEffect(const char* name, const char* params) {
        return AddShader({"effect", name ? name : "", params ? params : "", -1});
    }
    bool SetTextureForSurface(int surface, const char* textureFile) {
        return surface >= 0 && AddShader({"texture", textureFile ? textureFile : "", "", surface});
    }
    void ClearShaderSet() { m_shaderSet.clear(); }
    const std::vector<ShaderEntry>& GetShaderSet() const { return m_shaderSet; }

    // The engine's object flags word (0x40: the entity is owned elsewhere and
    // must not be disposed by whoever attached it).
    unsigned GetObjectFlags() const { return m_uObjectFlags; }
    void SetObjectFlags(unsigned flags) { m_uObjectFlags = flags; }

    // The skeletal animation the entity plays alone (attached meshes): its
    // current time and its sequence's length; no sequence while the length
    // is negative (the default). Nothing advances it but SetSkeletalAnimation.
    void SetSkeletalAnimation(float time, float length) { m_fAnimTime = time, m_fAnimLength = length; }
    bool HasSkeletalAnimation() const { return m_fAnimLength >= 0.0f; }
    float GetSkeletalAnimationTime() const { return m_fAnimTime; }
    float GetSkeletalAnimationLength() const { return m_fAnimLength; }

    // True once the entity was removed from the engine.
    bool IsRemoved() const { return m_bRemoved; }
    // How the entity's model is animated (null: not animated by a config).
    void SetAnimConfig(VisAnimConfig_cl* config) { m_spAnimConfig = config; }
    VisAnimConfig_cl* GetAnimConfig() const { return m_spAnimConfig.GetPtr(); }
    // Removes the entity from the engine (the same as VisGame_cl::RemoveEntity).
    void Remove();

private:
    friend class VisGame_cl;
    static constexpr std::uint32_t kNoPassSlot = 0xFFFFFFFFu;
    // The engine's entity pass reads what it needs of every entity (live,
    // thinking, its controller, a motion delta set since the pass last reset
    // it) from a compact list of its own, not from the entity: these keep
    // that list's entry up to date (nothing for an entity the engine did not
    // create).
    void SyncPassSlot() {
        if (m_uPassSlot != kNoPassSlot) WritePassSlot();
    }
    void NotePassDelta() {
        if (m_uPassSlot != kNoPassSlot) WritePassDelta();
    }
    void WritePassSlot();
    void WritePassDelta();
    // First and together (one cache line right after the 3D object's part):
    // what the entity pass and the setters above read and write.
    IVisMotionController* m_pMotionController = nullptr;
    hkvVec3 m_vMotionDelta;
    hkvVec3 m_vMotionDeltaAnim;
    bool m_bRemoved = false;
    bool m_bThinkFunction = true;
    std::uint32_t m_uPassSlot = kNoPassSlot;  // the entry in the engine's entity list
    std::uint32_t m_uEntityNumber = 0;
    unsigned m_iVisibleMask = 0xFFFFFFFFu;
    unsigned m_uObjectFlags = 0;
    float m_fAnimTime = 0.0f;
    float m_fAnimLength = -1.0f;
    struct DisplaySettings {
        bool castShadows = true;
        bool castStaticShadows = true;
        bool alwaysInForeground = false;
        hkvVec3 scaling{1.0f, 1.0f, 1.0f};
        int sortingKey = 0;
        float farClip = 0.0f;
        float nearClip = 0.0f;
        bool clipTest = false;
        hkvAlignedBBox traceBox;
        int traceAccuracy = 0;
        unsigned lightMask = 0xFFFFFFFFu;
        bool lightGridSample = false;
        hkvVec3 lightGridSamplePos;
        unsigned renderMask = 0xFFFFFFFFu;
    } m_display;
    std::vector<ShaderEntry> m_shaderSet;
    bool SetShader(ShaderEntry entry) {
        if (entry.name.empty()) return false;
        m_shaderSet.clear();
        return AddShader(std::move(entry));
    }
    bool AddShader(ShaderEntry entry) {
        if (entry.name.empty() || m_shaderSet.size() >= kMaxShaderEntries) return false;
        m_shaderSet.push_back(std::move(entry));
        return true;
    }
    VSmartPtr<VDynamicMesh> m_spMesh;
    VSmartPtr<VisSurfaceTextureSet_cl> m_spCustomTextureSet;
    VSmartPtr<VisAnimConfig_cl> m_spAnimConfig;
};
