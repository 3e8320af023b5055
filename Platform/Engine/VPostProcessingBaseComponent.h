#pragma once
// A post-processing step of a renderer node: it reads its input textures and
// draws its passes into its target context, whose render loop
// (PostProcessRenderLoop_cl) runs them each frame while the step is active.
// Nothing is drawn here.
#include "Engine/VRefCounter.h"
#include "Engine/VisMeshBuffer.h"

class IVRendererNode;

class VPostProcessingBaseComponent : public VRefCounter {
public:
    virtual void SetActive(bool active) { m_bActive = active; }
    bool IsActive() const { return m_bActive; }
    // The passes the target context's loop runs.
    virtual void RenderPasses() = 0;

    IVRendererNode* GetOwner() const { return m_pOwner; }
    void SetOwner(IVRendererNode* node) { m_pOwner = node; }
    VisRenderContext_cl* GetTargetContext() const { return m_spTargetContext.GetPtr(); }
    void SetTargetContext(VisRenderContext_cl* context) { m_spTargetContext = context; }
    // The single input texture (not held).
    VTextureObject* GetInputTexture() const { return m_pInput; }
    void SetInputTexture(VTextureObject* texture) { m_pInput = texture; }
    float GetPriority() const { return m_fPriority; }
    void SetPriority(float priority) { m_fPriority = priority; }

private:
    bool m_bActive = false;
    IVRendererNode* m_pOwner = nullptr;
    VSmartPtr<VisRenderContext_cl> m_spTargetContext;
    VTextureObject* m_pInput = nullptr;
    float m_fPriority = 0.0f;
};

// The target context's loop: the step's passes while it is active.
class PostProcessRenderLoop_cl : public IVisRenderLoop_cl {
public:
    explicit PostProcessRenderLoop_cl(VPostProcessingBaseComponent* step) : m_pStep(step) {}
    void OnDoRenderLoop(void*) override {
        if (m_pStep && m_pStep->IsActive()) m_pStep->RenderPasses();
    }
    void Detach() { m_pStep = nullptr; }

private:
    VPostProcessingBaseComponent* m_pStep;
};
