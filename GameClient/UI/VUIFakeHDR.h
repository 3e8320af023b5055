#pragma once
// The glow of a 3-D preview: the manager collects, while the preview draws,
// the entities whose surfaces use the cel-shading glow effect; its
// post-process owns the glow target, the glow context that draws them and
// the two scratch targets of reduced size the blur runs on. One manager per
// preview, made and deleted by it.
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VRefCounter.h"

class VisBaseEntity_cl;
class VisContextCamera_cl;
class VisRenderContext_cl;
class VTextureObject;
class VUIFakeHDRManager;

class VUIFakeHDRPostProcess : public VRefCounter {
public:
    static constexpr float kPriority = 10002000.0f;
    static constexpr int kBlurPasses = 10;
    explicit VUIFakeHDRPostProcess(VUIFakeHDRManager* manager) : m_pManager(manager) {}
    ~VUIFakeHDRPostProcess() override;

    // The reduced size of a source side: 4 x 4 downsampling (mode 1) rounds
    // to the nearest quarter with the low two bits cleared, 2 x 2 to the
    // nearest half with the low bit cleared.
    static int ReducedSize(int source, int downsampleMode);

    // Nothing once made: the glow target and context, the two scratch
    // targets and the ping-pong and composite contexts, then enabled.
    void CreateResources();
    void ReleaseResources();
    // An engine variable ("m_iDownsampleMode": 1 for 4 x 4, else 2 x 2):
    // stored, and the resources rebuilt when made.
    void SetVariable(const char* name, const char* value);
    void SetActive(bool active) { m_bActive = active; }
    bool IsActive() const { return m_bActive; }
    void EnableContexts(bool enabled);

    bool IsInitialised() const { return m_bInitialised; }
    int GetDownsampleMode() const { return m_iDownsampleMode; }
    int GetSourceWidth() const { return m_iSourceWidth; }
    int GetSourceHeight() const { return m_iSourceHeight; }
    int GetReducedWidth() const { return m_iReducedWidth; }
    int GetReducedHeight() const { return m_iReducedHeight; }
    VTextureObject* GetScratchTarget(int index) const {
        return index == 0 || index == 1 ? m_spPRT[index].GetPtr() : nullptr;
    }
    VisRenderContext_cl* GetGlowContext() const { return m_spGlowContext.GetPtr(); }
    VisRenderContext_cl* GetCompositeContext() const { return m_spCompositeContext.GetPtr(); }

private:
    VUIFakeHDRManager* m_pManager;
    int m_iDownsampleMode = 1;
    bool m_bInitialised = false;
    bool m_bActive = false;
    int m_iSourceWidth = 0, m_iSourceHeight = 0, m_iReducedWidth = 0, m_iReducedHeight = 0;
    VSmartPtr<VTextureObject> m_spPRT[2];
    VSmartPtr<VTextureObject> m_spGlowTarget;
    VSmartPtr<VisRenderContext_cl> m_spPingPongContext[2];
    VSmartPtr<VisRenderContext_cl> m_spGlowContext;
    VSmartPtr<VisRenderContext_cl> m_spCompositeContext;
};

class VUIFakeHDRManager : public IVisCallbackHandler_cl {
public:
    VUIFakeHDRManager();
    ~VUIFakeHDRManager() override;
    VUIFakeHDRManager(const VUIFakeHDRManager&) = delete;
    VUIFakeHDRManager& operator=(const VUIFakeHDRManager&) = delete;

    // The preview's targets, context and camera (each may stay empty: the
    // main context stands in).
    void SetSources(VisRenderContext_cl* context, VisContextCamera_cl* camera, VTextureObject* color,
                    VTextureObject* depth);
    VisRenderContext_cl* GetSourceContext() const { return m_spSourceContext.GetPtr(); }
    VTextureObject* GetSourceColorTarget() const { return m_spSourceColorTarget.GetPtr(); }

    // The post-process made once, its resources made, enabled and active.
    void Begin();
    // The lists emptied; with a post-process: disabled, inactive, released.
    void End();
    void ClearFrameLists() { m_GlowEntities.clear(); }
    // False when listed already; otherwise listed when a surface of its
    // mesh has a technique of the glow effect, and true.
    bool AddGlowEntity(VisBaseEntity_cl* entity);
    const std::vector<VisBaseEntity_cl*>& GetGlowEntities() const { return m_GlowEntities; }
    VUIFakeHDRPostProcess* GetPostProcess() const { return m_spPostProcess.GetPtr(); }

    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

private:
    std::vector<VisBaseEntity_cl*> m_GlowEntities;
    VSmartPtr<VUIFakeHDRPostProcess> m_spPostProcess;
    VSmartPtr<VisContextCamera_cl> m_spSourceCamera;
    VSmartPtr<VisRenderContext_cl> m_spSourceContext;
    VSmartPtr<VTextureObject> m_spSourceColorTarget;
    VSmartPtr<VTextureObject> m_spSourceDepthTarget;
};
