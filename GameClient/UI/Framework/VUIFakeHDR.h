#pragma once
// The glow of a 3-D preview: the manager collects, while the preview draws,
// the entities whose surfaces use the cel-shading glow effect and the
// particle groups drawn with them; the glow context's loop
// (VUIFakeHDRRenderLoop) draws exactly those into the glow target, depth-
// tested against the preview's depth; the post-process shrinks that target,
// blurs it in two directions on two scratch targets of reduced size and adds
// it onto the preview's colour target. One manager per preview, made and
// deleted by it.
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VLiveObjects.h"
#include "Engine/VPostProcessingBaseComponent.h"
#include "Engine/VRefCounter.h"
#include "Engine/VisParticleEffect.h"

class VisBaseEntity_cl;
class VisContextCamera_cl;
class VisRenderContext_cl;
class VisScreenMask_cl;
class VTextureObject;
class VUIFakeHDRManager;

class VUIFakeHDRPostProcess : public VPostProcessingBaseComponent {
public:
    static constexpr float kPriority = 10002000.0f;
    // The glow context renders just before the composite.
    static constexpr float kGlowContextPriority = kPriority - 10.0f;
    static constexpr int kBlurPasses = 10;
    static constexpr const char* kShaderLibrary = "\\Shaders\\PostProcess.ShaderLib";
    explicit VUIFakeHDRPostProcess(VUIFakeHDRManager* manager);
    ~VUIFakeHDRPostProcess() override;

    // The reduced size of a source side: 4 x 4 downsampling (mode 1) rounds
    // to the nearest quarter with the low two bits cleared, 2 x 2 to the
    // nearest half with the low bit cleared.
    static int ReducedSize(int source, int downsampleMode);

    // Nothing once made: the glow target and context, the two scratch
    // targets, the ping-pong and composite contexts, the four masks and
    // their techniques, then enabled.
    void CreateResources();
    void ReleaseResources();
    // An engine variable ("m_iDownsampleMode": 1 for 4 x 4, else 2 x 2):
    // stored, and the resources rebuilt when made.
    void SetVariable(const char* name, const char* value);
    void EnableContexts(bool enabled);
    // The downsample into scratch target 0, m_iBlurPasses times a horizontal
    // blur into target 1 and a vertical one back into 0, then the composite
    // added onto the target context's colour.
    void RenderPasses() override;
    // Made with every technique the passes need: a technique that could not
    // be made keeps the pass off.
    bool IsComplete() const;

    bool IsInitialised() const { return m_bInitialised; }
    int GetDownsampleMode() const { return m_iDownsampleMode; }
    int GetSourceWidth() const { return m_iSourceWidth; }
    int GetSourceHeight() const { return m_iSourceHeight; }
    int GetReducedWidth() const { return m_iReducedWidth; }
    int GetReducedHeight() const { return m_iReducedHeight; }
    VTextureObject* GetScratchTarget(int index) const {
        return index == 0 || index == 1 ? m_spPRT[index].GetPtr() : nullptr;
    }
    VTextureObject* GetGlowTarget() const { return m_spGlowTarget.GetPtr(); }
    VisRenderContext_cl* GetGlowContext() const { return m_spGlowContext.GetPtr(); }
    VisRenderContext_cl* GetCompositeContext() const { return GetTargetContext(); }

private:
    void CreateContexts();
    bool SetBlurStep(float step);
    bool SetGlowParams(float a, float b, float c);

    VUIFakeHDRManager* m_pManager;
    int m_iDownsampleMode = 1;
    float m_fBlurStep = 1.0f;
    float m_vGlowParams[3] = {0.0f, 0.01f, 0.1f};
    int m_iBlurPasses = kBlurPasses;
    bool m_bInitialised = false;
    int m_iSourceWidth = 0, m_iSourceHeight = 0, m_iReducedWidth = 0, m_iReducedHeight = 0;
    float m_fStepX = 0.0f, m_fStepY = 0.0f;
    int m_StepSizeRegister = -1;
    VSmartPtr<VTextureObject> m_spPRT[2];
    VSmartPtr<VTextureObject> m_spGlowTarget;
    VSmartPtr<VisRenderContext_cl> m_spPingPongContext[2];
    VSmartPtr<VisRenderContext_cl> m_spGlowContext;
    VSmartPtr<VisContextCamera_cl> m_spCamera;
    VSmartPtr<VisScreenMask_cl> m_spDownsampleMask, m_spBlurMaskH, m_spBlurMaskV, m_spCompositeMask;
    VSmartPtr<VCompiledTechnique> m_spCompositeTechnique;
};

// The glow context's loop: the listed entities with the glow technique and
// the listed particle groups, over a cleared colour and the preview's depth.
class VUIFakeHDRRenderLoop : public IVisRenderLoop_cl {
public:
    static constexpr const char* kShaderLibrary = "shaders\\QMCellShading.ShaderLib";
    static constexpr const char* kMissingLibrary = "Could not find required shader library QMCellShading.ShaderLib!";
    explicit VUIFakeHDRRenderLoop(VUIFakeHDRManager* manager) : m_pManager(manager) {}
    // Loads the glow technique once. A missing library is reported once and
    // leaves the loop off for good.
    bool LoadTechnique();
    bool IsTechniqueLoaded() const { return m_bTechniqueLoaded; }
    void SetContexts(VisRenderContext_cl* source, VisRenderContext_cl* glow) {
        m_pSourceContext = source;
        m_pGlowContext = glow;
    }
    void Detach() { m_pManager = nullptr; }
    void OnDoRenderLoop(void* userData) override;

private:
    VSmartPtr<VCompiledTechnique> m_spGlowTechnique;
    VisRenderContext_cl* m_pSourceContext = nullptr;
    VisRenderContext_cl* m_pGlowContext = nullptr;
    bool m_bTechniqueLoaded = false;
    bool m_bLibraryMissing = false;
    VUIFakeHDRManager* m_pManager;
};

class VUIFakeHDRManager : public IVisCallbackHandler_cl {
public:
    static constexpr int kParticleGroups = 512;
    VUIFakeHDRManager();
    ~VUIFakeHDRManager() override;
    VUIFakeHDRManager(const VUIFakeHDRManager&) = delete;
    VUIFakeHDRManager& operator=(const VUIFakeHDRManager&) = delete;

    // The preview's targets, context and camera (each may stay empty: the
    // main context stands in).
    void SetSources(VisRenderContext_cl* context, VisContextCamera_cl* camera, VTextureObject* color,
                    VTextureObject* depth);
    VisRenderContext_cl* GetSourceContext() const { return m_spSourceContext.GetPtr(); }
    VisContextCamera_cl* GetSourceCamera() const { return m_spSourceCamera.GetPtr(); }
    VTextureObject* GetSourceColorTarget() const { return m_spSourceColorTarget.GetPtr(); }
    VTextureObject* GetSourceDepthTarget() const { return m_spSourceDepthTarget.GetPtr(); }

    // The post-process made once, its resources made, enabled and active.
    void Begin();
    // The lists emptied; with a post-process: disabled, inactive, released.
    void End();
    void ClearFrameLists() {
        m_GlowEntities.clear();
        m_GlowParticles.Clear();
    }
    // False when listed already; otherwise listed when a surface of its
    // mesh has a technique of the glow effect, and true.
    bool AddGlowEntity(VisBaseEntity_cl* entity);
    // Every group of the collection glows.
    void AddParticleGroups(const VisParticleGroupCollection_cl& groups) { m_GlowParticles.AppendCollection(groups); }
    // The listed entities that still stand, in listing order.
    std::vector<VisBaseEntity_cl*> GetGlowEntities() const;
    const VisParticleGroupCollection_cl& GetGlowParticles() const { return m_GlowParticles; }
    // The number of the entity's surfaces that glow (0 without a mesh).
    static int CountGlowSurfaces(const VisBaseEntity_cl* entity);
    // The shader flags of the entity's first glowing surface (0: none).
    static unsigned GlowShaderFlags(const VisBaseEntity_cl* entity);
    VUIFakeHDRPostProcess* GetPostProcess() const { return m_spPostProcess.GetPtr(); }

    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

private:
    // By handle: a listed entity may go before the glow pass reads the list.
    std::vector<VisEntityHandle> m_GlowEntities;
    VisParticleGroupCollection_cl m_GlowParticles{kParticleGroups};
    VSmartPtr<VUIFakeHDRPostProcess> m_spPostProcess;
    VSmartPtr<VisContextCamera_cl> m_spSourceCamera;
    VSmartPtr<VisRenderContext_cl> m_spSourceContext;
    VSmartPtr<VTextureObject> m_spSourceColorTarget;
    VSmartPtr<VTextureObject> m_spSourceDepthTarget;
};
