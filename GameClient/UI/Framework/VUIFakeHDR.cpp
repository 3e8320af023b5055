/*
 * Adds a glow around chosen entities and particles of a UI preview by drawing them apart, blurring
 * the result and adding it to the preview's picture. The manager holds the sources and the lists
 * of what glows; Begin makes the post-process build its contexts, targets and masks, and End takes
 * them down. While they exist, the glow render loop draws the listed entities into a target of the
 * source's size, and RenderPasses shrinks, blurs and composites that target. SetSources belongs
 * before Begin, because the sources are read when the contexts are built. ReleaseResources is the
 * one way down for End, failed builds and rebuilds alike.
 */
#include "UI/Framework/VUIFakeHDR.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/VisAnimation.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisError.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisRendererNode.h"
#include "Engine/VisScreenMask.h"
#include "Engine/VisSurfaceEffects.h"
#include "Engine/VisTextureManager.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "UI/Framework/UIManager.h"

namespace {

// Serves both as the technique's name in the shader library and as the surface effect name that
// marks a surface as glowing, so the two must stay the same.
constexpr const char* kGlowEffect = "GlowToonEffect";
// Shared by the glow target and both scratch targets.
constexpr int kScratchFormat = 17;
constexpr unsigned kTargetResourceFlag = 0x200;
// Starting values, replaced by the source context's own clip planes once those have been read.
constexpr float kNearClip = 5.0f, kFarClip = 30000.0f;
constexpr unsigned kGlowContextFlags = 0x80606, kPingPongFlags = 0x114001, kCompositeFlags = 0x2000;
// Screen-mask transparency: opaque for the reduced passes, additive for the
// composite.
constexpr int kOpaque = 0, kAdditive = 3;
// The glow particles: every group but those of the engine's excluded kind.
constexpr unsigned kGlowParticleInclude = 0x10000, kGlowParticleExclude = 0x80000000u;
// The deferred renderer's shader preference the passes ask for, and the bits
// of a shader set's flags that take light-grid lighting.
constexpr int kShaderPreference = 112;
constexpr unsigned kLightGridShaderBits = 0x7;

VisScreenMask_cl* MakeScreenMask(int width, int height, const VTextureObject* texture, int transparency) {
    // The mask finds its texture by file name, which is why CreateResources gives each scratch
    // texture a name of its own before the masks are made.
    auto* mask = new VisScreenMask_cl(texture ? texture->GetFilename() : "");
    mask->SetPos(0.0f, 0.0f);
    mask->SetTargetSize(static_cast<float>(width), static_cast<float>(height));
    mask->SetTransparency(transparency);
    return mask;
}

// The parameter texts of the composite and downsample techniques.
std::string InverseSizeParams(double x, double y) {
    char text[96];
    std::snprintf(text, sizeof(text), "invTexSize=%f,%f;", x, y);
    return text;
}

std::string GlowParams(double a, double b, double c, double stepX, double stepY) {
    char text[192];
    // The fourth glow parameter is fixed at 0. The step is one texel of the source: 1920 x 1080
    // gives StepSize=0.000521,0.000926,0,0.
    std::snprintf(text, sizeof(text), "GlowParams=%f,%f,%f,%f;StepSize=%f,%f,0,0;", a, b, c, 0.0, stepX, stepY);
    return text;
}

}  // namespace

// ---- Post-process

VUIFakeHDRPostProcess::VUIFakeHDRPostProcess(VUIFakeHDRManager* manager) : m_pManager(manager) {
    SetPriority(kPriority);
}

VUIFakeHDRPostProcess::~VUIFakeHDRPostProcess() { ReleaseResources(); }

// Divides with rounding and then clears the low bits, so mode 1 gives a multiple of 4 and any
// other mode an even number. A source of 1080 gives (2 + 1080) / 4 = 270, cut to 268, in mode 1
// and 540 in mode 2; 1366 in mode 2 gives 683, cut to 682. Very small sources can end at 0.
int VUIFakeHDRPostProcess::ReducedSize(int source, int downsampleMode) {
    const int divisor = downsampleMode == 1 ? 4 : 2;
    const int lowBits = downsampleMode == 1 ? 3 : 1;
    if (source <= 0) return 0;
    return ((divisor / 2 + source) / divisor) & ~lowBits;
}

void VUIFakeHDRPostProcess::CreateContexts() {
    // ReleaseResources clears the owner, so each rebuild looks the renderer up again.
    if (!GetOwner()) SetOwner(VisRendererNodes::FindFirstForwardRenderer());
    if (!m_pManager) return;
    VisRenderContext_cl* source = m_pManager->GetSourceContext();
    // Without a source set by the manager the main view is used. With neither, no context is made
    // and CreateResources backs out.
    if (!source) source = VisRenderContext_cl::GetMainRenderContext();
    if (!source) return;
    float fovX = 0.0f, fovY = 0.0f, nearClip = kNearClip, farClip = kFarClip;
    source->GetFOV(fovX, fovY);
    source->GetClipPlanes(nearClip, farClip);
    source->GetSize(m_iSourceWidth, m_iSourceHeight);
    // A camera set by the manager wins over the one of the source context.
    m_spCamera = m_pManager->GetSourceCamera() ? m_pManager->GetSourceCamera() : source->GetCamera();

    // The glow context draws the listed entities over the preview's depth.
    m_spGlowContext = new VisRenderContext_cl(m_spCamera.GetPtr(), fovX, fovY, m_iSourceWidth, m_iSourceHeight,
                                              kNearClip, kFarClip);
    m_spGlowContext->SetRenderFlags(kGlowContextFlags);
    m_spGlowContext->SetName("UIFakeHDRRenderContext");
    m_spGlowContext->SetRenderFlags(0);
    auto* loop = new VUIFakeHDRRenderLoop(m_pManager);
    m_spGlowContext->SetRenderLoop(loop);
    loop->LoadTechnique();
    // Sharing the source's depth lets the preview's own geometry hide the glowing parts behind it.
    m_spGlowContext->SetDepthStencilTarget(source->GetDepthStencilTarget());
    m_spGlowContext->SetFOV(fovX, fovY);
    m_spGlowContext->SetClipPlanes(nearClip, farClip);
    loop->SetContexts(source, m_spGlowContext.GetPtr());
    m_spGlowContext->SetPriority(kGlowContextPriority);
    VisRenderContextList_cl::AddContext(m_spGlowContext.GetPtr());

    // The glow target of the source size, with the node's multisampling.
    VisRenderableTextureConfig_t config;
    // Colour and depth targets that are bound together must agree in size and sampling. The depth
    // comes from the source, so the glow target takes the source's size and the renderer's
    // multisampling.
    config.m_iWidth = m_iSourceWidth;
    config.m_iHeight = m_iSourceHeight;
    config.m_eFormat = kScratchFormat;
    if (const auto* node = dynamic_cast<const VForwardRenderingSystem*>(GetOwner())) node->ApplyMultisampling(config);
    m_spGlowTarget = VisTextureManager_cl::CreateRenderableTexture("VUIFakeHDRTargetTexture", config);
    m_spGlowContext->SetRenderTarget(0, m_spGlowTarget.GetPtr());
    // CreateResources builds the downsample mask from this input texture, so it has to be set
    // before the masks are made.
    SetInputTexture(m_spGlowTarget.GetPtr());
    m_spGlowContext->SetUserData(this);

    // The composite adds the blurred glow onto the preview's colour target.
    VSmartPtr<VisRenderContext_cl> composite(new VisRenderContext_cl());
    composite->SetRenderFlags(kCompositeFlags);
    VTextureObject* color = m_pManager->GetSourceColorTarget();
    // Explicit targets from the manager come first; otherwise the glow lands in the source
    // context's own targets.
    composite->SetRenderTarget(0, color ? color : source->GetRenderTarget(0));
    VTextureObject* depth = m_pManager->GetSourceDepthTarget();
    composite->SetDepthStencilTarget(depth ? depth : source->GetDepthStencilTarget());
    composite->SetName("VUIFakeHDRPostProcess");
    composite->SetCamera(m_spCamera.GetPtr());
    composite->SetSize(m_iSourceWidth, m_iSourceHeight);
    composite->SetRenderLoop(new PostProcessRenderLoop_cl(this));
    composite->SetPriority(kPriority);
    composite->SetUserData(this);
    composite->SetFOV(fovX, fovY);
    composite->SetClipPlanes(nearClip, farClip);
    SetTargetContext(composite.GetPtr());
    VisRenderContextList_cl::AddContext(composite.GetPtr());

    if (m_spGlowTarget) m_spGlowTarget->AddResourceFlag(kTargetResourceFlag);
}

void VUIFakeHDRPostProcess::CreateResources() {
    // Makes repeated calls from Begin harmless: an existing set is kept, with the sizes and
    // sources it was built from.
    if (m_bInitialised || !m_pManager) return;
    CreateContexts();
    if (!m_spGlowContext || !m_spGlowTarget) {
        // The contexts may already be in the global render list at this point, so a failed build
        // has to be undone and not just left.
        ReleaseResources();
        return;
    }
    VisShaders_cl::LoadShaderLibrary(kShaderLibrary);
    m_iReducedWidth = ReducedSize(m_iSourceWidth, m_iDownsampleMode);
    m_iReducedHeight = ReducedSize(m_iSourceHeight, m_iDownsampleMode);

    // The two scratch targets of reduced size the blur bounces between.
    for (int i = 0; i < 2; ++i) {
        // The two requests differ in nothing but the index. The blur needs two separate textures,
        // because a pass reads one while drawing into the other.
        m_spPRT[i] = ScratchTexturePool_cl::GetScratchTexture(m_iReducedWidth, m_iReducedHeight, kScratchFormat, i);
        if (!m_spPRT[i]) {
            ReleaseResources();
            return;
        }
        m_spPRT[i]->SetFilename(("VUIFakeHDRPostProcess <<m_spPRT[" + std::to_string(i) + "]>>").c_str());
        m_spPingPongContext[i] = new VisRenderContext_cl(m_spCamera.GetPtr(), 0.0f, 0.0f, m_iReducedWidth,
                                                         m_iReducedHeight, kNearClip, kFarClip);
        m_spPingPongContext[i]->SetRenderFlags(kPingPongFlags);
        m_spPingPongContext[i]->SetRenderTarget(0, m_spPRT[i].GetPtr());
        m_spPingPongContext[i]->SetName("VUIFakeHDRPostProcess:PingPong");
    }

    // Textures and contexts cross over: the horizontal mask reads scratch 0 and is drawn into 1,
    // the vertical one reads 1 and is drawn into 0. The picture is therefore back in scratch 0
    // after each full pass, where the composite mask reads it.
    m_spDownsampleMask = MakeScreenMask(m_iReducedWidth, m_iReducedHeight, GetInputTexture(), kOpaque);
    m_spBlurMaskH = MakeScreenMask(m_iReducedWidth, m_iReducedHeight, m_spPRT[0].GetPtr(), kOpaque);
    m_spBlurMaskV = MakeScreenMask(m_iReducedWidth, m_iReducedHeight, m_spPRT[1].GetPtr(), kOpaque);
    m_spCompositeMask = MakeScreenMask(m_iSourceWidth, m_iSourceHeight, m_spPRT[0].GetPtr(), kAdditive);

    m_bInitialised = true;
    // Stored values are applied again here. The new masks have no technique yet, so the shortcut
    // for unchanged values in both setters does not apply. The reduced size must be known by now,
    // since the blur step is divided by it.
    SetBlurStep(m_fBlurStep);
    SetGlowParams(m_vGlowParams[0], m_vGlowParams[1], m_vGlowParams[2]);
    const std::string params =
        InverseSizeParams(1.0 / m_spPRT[0]->GetTextureWidth(), 1.0 / m_spPRT[0]->GetTextureHeight());
    m_spCompositeTechnique =
        VisShaders_cl::CreateTechnique(kShaderLibrary, "PositionTextureEmulateBilinear", params.c_str());
    m_spCompositeMask->SetTechnique(m_spCompositeTechnique.GetPtr());
    EnableContexts(true);
}

bool VUIFakeHDRPostProcess::SetBlurStep(float step) {
    // An unchanged step is a shortcut only once both masks have their technique; fresh masks go
    // through the full path.
    if (step == m_fBlurStep && m_spBlurMaskH && m_spBlurMaskH->GetTechnique() && m_spBlurMaskV &&
        m_spBlurMaskV->GetTechnique())
        return true;
    VSmartPtr<VCompiledTechnique> blur(VisShaders_cl::CreateTechnique(kShaderLibrary, "Blur", ""));
    if (!blur) {
        // The old step and techniques stay as they were, but the effect is switched off.
        SetActive(false);
        return false;
    }
    // Both masks share one technique, so RenderPasses has to set the direction before every draw.
    if (m_spBlurMaskH) m_spBlurMaskH->SetTechnique(blur.GetPtr());
    if (m_spBlurMaskV) m_spBlurMaskV->SetTechnique(blur.GetPtr());
    m_StepSizeRegister = blur->GetConstantRegister("StepSize");
    // Turns a step in texels into texture coordinates: step 2 on a width of 960 is about 0.00208.
    // Before the targets exist the size is 0 and so is the result; CreateResources calls this
    // again once it knows the size.
    m_fStepX = m_iReducedWidth > 0 ? step / static_cast<float>(m_iReducedWidth) : 0.0f;
    m_fStepY = m_iReducedHeight > 0 ? step / static_cast<float>(m_iReducedHeight) : 0.0f;
    m_fBlurStep = step;
    return true;
}

bool VUIFakeHDRPostProcess::SetGlowParams(float a, float b, float c) {
    if (a == m_vGlowParams[0] && b == m_vGlowParams[1] && c == m_vGlowParams[2] && m_spDownsampleMask &&
        m_spDownsampleMask->GetTechnique())
        return true;
    // These values are part of the technique's parameter text, so a change needs a new technique,
    // unlike the blur step, which is a constant set per draw. The texel size is the source's,
    // because the downsample reads the full-size glow target.
    const std::string params = GlowParams(a, b, c, m_iSourceWidth > 0 ? 1.0 / m_iSourceWidth : 0.0,
                                          m_iSourceHeight > 0 ? 1.0 / m_iSourceHeight : 0.0);
    VSmartPtr<VCompiledTechnique> downsample(VisShaders_cl::CreateTechnique(
        kShaderLibrary, m_iDownsampleMode == 1 ? "GlowDownsample4x4" : "GlowDownsample2x2", params.c_str()));
    if (!downsample) {
        SetActive(false);
        return false;
    }
    if (m_spDownsampleMask) m_spDownsampleMask->SetTechnique(downsample.GetPtr());
    m_vGlowParams[0] = a;
    m_vGlowParams[1] = b;
    m_vGlowParams[2] = c;
    return true;
}

bool VUIFakeHDRPostProcess::IsComplete() const {
    // The flag is tested first because the masks are null until CreateResources has finished. The
    // vertical mask needs no test of its own: SetBlurStep gives both blur masks the same
    // technique.
    return m_bInitialised && m_spDownsampleMask->GetTechnique() && m_spBlurMaskH->GetTechnique() &&
           m_spCompositeMask->GetTechnique();
}

void VUIFakeHDRPostProcess::RenderPasses() {
    if (!IsComplete()) return;
    DeferredShadingHelpers_cl::SetShaderPreference(kShaderPreference);
    VisScreenMask_cl* one = m_spDownsampleMask.GetPtr();
    // Shrinks the glow target into scratch 0, where the first blur pass expects it.
    m_spPingPongContext[0]->Activate();
    VisRenderLoopHelper_cl::RenderScreenMasks(&one, 1);
    const VCompiledTechnique* blur = m_spBlurMaskH->GetTechnique();
    // Each pass is a horizontal draw followed by a vertical one. Two passes make 1 + 2 * 2 + 1 = 6
    // mask draws in all; with none, the composite shows the unblurred reduced picture.
    for (int pass = 0; pass < m_iBlurPasses; ++pass) {
        blur->SetConstant(m_StepSizeRegister, m_fStepX, 0.0f, 0.0f, 0.0f);
        m_spPingPongContext[1]->Activate();
        one = m_spBlurMaskH.GetPtr();
        VisRenderLoopHelper_cl::RenderScreenMasks(&one, 1);
        blur->SetConstant(m_StepSizeRegister, 0.0f, m_fStepY, 0.0f, 0.0f);
        m_spPingPongContext[0]->Activate();
        one = m_spBlurMaskV.GetPtr();
        VisRenderLoopHelper_cl::RenderScreenMasks(&one, 1);
    }
    // The composite mask is additive, so this draw brightens the preview and does not replace it.
    GetTargetContext()->Activate();
    one = m_spCompositeMask.GetPtr();
    VisRenderLoopHelper_cl::RenderScreenMasks(&one, 1);
}

// Works on a half-built or already released set, since each context is tested first and clearing
// an empty pointer does nothing. Blur step, glow parameters and downsample mode are kept for the
// next CreateResources.
void VUIFakeHDRPostProcess::ReleaseResources() {
    if (VisRenderContext_cl* composite = GetTargetContext()) {
        // The loop refers to this object, so it is detached before the context lets go of it.
        // Removal from the global list comes before the last reference here is dropped.
        if (auto* loop = dynamic_cast<PostProcessRenderLoop_cl*>(composite->GetRenderLoop())) loop->Detach();
        composite->SetRenderTarget(0, nullptr);
        composite->SetRenderLoop(nullptr);
        VisRenderContextList_cl::RemoveContext(composite);
        SetTargetContext(nullptr);
    }
    if (m_spGlowContext) {
        if (auto* loop = dynamic_cast<VUIFakeHDRRenderLoop*>(m_spGlowContext->GetRenderLoop())) loop->Detach();
        m_spGlowContext->SetRenderTarget(0, nullptr);
        m_spGlowContext->SetRenderLoop(nullptr);
        VisRenderContextList_cl::RemoveContext(m_spGlowContext.GetPtr());
        m_spGlowContext = nullptr;
    }
    for (int i = 0; i < 2; ++i) {
        m_spPingPongContext[i] = nullptr;
        m_spPRT[i] = nullptr;
    }
    m_spGlowTarget = nullptr;
    SetInputTexture(nullptr);
    m_spDownsampleMask = m_spBlurMaskH = m_spBlurMaskV = m_spCompositeMask = nullptr;
    m_spCompositeTechnique = nullptr;
    m_StepSizeRegister = -1;
    m_bInitialised = false;
    SetOwner(nullptr);
}

void VUIFakeHDRPostProcess::SetVariable(const char* name, const char* value) {
    // "1" selects mode 1 and any other text mode 2, so the field holds no third value.
    if (name && value && std::string(name) == "m_iDownsampleMode") m_iDownsampleMode = std::atoi(value) == 1 ? 1 : 2;
    if (!m_bInitialised) return;
    // The mode decides target sizes and the downsample technique, so live resources are rebuilt
    // from scratch. Before the first build the stored mode is enough.
    ReleaseResources();
    CreateResources();
}

void VUIFakeHDRPostProcess::EnableContexts(bool enabled) {
    // Contexts that do not exist are skipped, so Begin can call this after a failed build.
    for (VisRenderContext_cl* context : {GetTargetContext(), m_spGlowContext.GetPtr(), m_spPingPongContext[0].GetPtr(),
                                         m_spPingPongContext[1].GetPtr()})
        if (context) context->SetRenderingEnabled(enabled);
}

// ---- Glow render loop

bool VUIFakeHDRRenderLoop::LoadTechnique() {
    // The answer is remembered both ways, which makes the call cheap enough for every frame. A
    // library that loads but yields no technique is tried again on the next call.
    if (m_bTechniqueLoaded) return true;
    if (m_bLibraryMissing) return false;
    if (!VisShaders_cl::LoadShaderLibrary(kShaderLibrary)) {
        // Reported once; the glow stays off rather than ending the client.
        m_bLibraryMissing = true;
        VisError_cl::Warning("%s", kMissingLibrary);
        return false;
    }
    m_spGlowTechnique = VisShaders_cl::CreateTechnique(kShaderLibrary, kGlowEffect);
    m_bTechniqueLoaded = static_cast<bool>(m_spGlowTechnique);
    return m_bTechniqueLoaded;
}

void VUIFakeHDRRenderLoop::OnDoRenderLoop(void*) {
    if (!LoadTechnique() || !m_pManager || !m_pGlowContext || UIManager::GetInstance().IsRenderLoopLocked()) return;
    // The preview's view can change after the contexts were built, so depth target, field of view
    // and clip planes are copied again for each frame. Otherwise the glow would drift off the
    // entities it belongs to.
    if (m_pSourceContext) {
        float fovX = 0.0f, fovY = 0.0f, nearClip = kNearClip, farClip = kFarClip;
        m_pSourceContext->GetFOV(fovX, fovY);
        m_pSourceContext->GetClipPlanes(nearClip, farClip);
        m_pGlowContext->SetDepthStencilTarget(m_pSourceContext->GetDepthStencilTarget());
        m_pGlowContext->SetFOV(fovX, fovY);
        m_pGlowContext->SetClipPlanes(nearClip, farClip);
    }
    VisRenderLoopHelper_cl::ClearScreen(1, VColorRef(0, 0, 0, 0), 1.0f, 0);
    // A copy: drawing must not see the list change under it.
    const std::vector<VisBaseEntity_cl*> entities = m_pManager->GetGlowEntities();
    for (VisBaseEntity_cl* entity : entities) {
        // An animated entity skinned on the processor has nothing to draw
        // until its animation has made the vertices.
        if (const VisAnimConfig_cl* anim = entity ? entity->GetAnimConfig() : nullptr;
            anim && anim->GetSkinningMode() != VisAnimConfig_cl::kSkinningOnGpu && !anim->HasResultBuffer())
            continue;
        // Also filters null: the count is 0 for a null entity, so the mesh is not touched below.
        const int shaders = VUIFakeHDRManager::CountGlowSurfaces(entity);
        if (shaders <= 0) continue;
        if (entity->GetMesh()->IsLightGridLit() && (VUIFakeHDRManager::GlowShaderFlags(entity) & kLightGridShaderBits))
            VisRenderLoopHelper_cl::TrackLightGridInfo(entity);
        VisRenderLoopHelper_cl::RenderEntityWithSurfaceShaderList_byGlow(entity, shaders);
    }
    VisRenderLoopHelper_cl::RenderParticleSystems(m_pManager->GetGlowParticles(), kGlowParticleInclude,
                                                  kGlowParticleExclude);
}

// ---- Manager

VUIFakeHDRManager::VUIFakeHDRManager() {
    // Both callbacks are deregistered in the destructor, as the engine would otherwise call a
    // destroyed manager.
    Vision::Callbacks().OnWorldDeInit.RegisterCallback(this);
    Vision::Callbacks().OnBeforeSceneUnloaded.RegisterCallback(this);
}

VUIFakeHDRManager::~VUIFakeHDRManager() {
    Vision::Callbacks().OnWorldDeInit.DeregisterCallback(this);
    Vision::Callbacks().OnBeforeSceneUnloaded.DeregisterCallback(this);
    // Takes the contexts out of the global render list, so that none is drawn with a manager that
    // is gone.
    if (m_spPostProcess) m_spPostProcess->ReleaseResources();
}

void VUIFakeHDRManager::SetSources(VisRenderContext_cl* context, VisContextCamera_cl* camera, VTextureObject* color,
                                   VTextureObject* depth) {
    // Just stores the sources. New ones take effect when the contexts are next built, so a running
    // effect needs End and Begin.
    m_spSourceContext = context;
    m_spSourceCamera = camera;
    m_spSourceColorTarget = color;
    m_spSourceDepthTarget = depth;
}

void VUIFakeHDRManager::Begin() {
    if (!m_spPostProcess) m_spPostProcess = new VUIFakeHDRPostProcess(this);
    m_spPostProcess->CreateResources();
    m_spPostProcess->EnableContexts(true);
    // The effect goes active only with a full set of techniques; after a failed build it stays off
    // and the preview is drawn without glow.
    m_spPostProcess->SetActive(m_spPostProcess->IsComplete());
}

void VUIFakeHDRManager::End() {
    // The lists are emptied even if Begin was never called. The post-process object itself is
    // kept, so its settings last until the next Begin.
    ClearFrameLists();
    if (!m_spPostProcess) return;
    m_spPostProcess->EnableContexts(false);
    m_spPostProcess->SetActive(false);
    m_spPostProcess->ReleaseResources();
}

unsigned VUIFakeHDRManager::GlowShaderFlags(const VisBaseEntity_cl* entity) {
    if (!entity) return 0;
    // Answers for the first glowing surface that has a technique; later ones are not looked at.
    for (const auto& surface : VisSurfaceEffects::Of(entity->GetMesh()))
        if (surface && surface->technique && surface->effectName == kGlowEffect)
            return surface->technique->GetShaderFlags();
    return 0;
}

int VUIFakeHDRManager::CountGlowSurfaces(const VisBaseEntity_cl* entity) {
    if (!entity) return 0;
    int count = 0;
    for (const auto& surface : VisSurfaceEffects::Of(entity->GetMesh()))
        if (surface && surface->technique && surface->effectName == kGlowEffect) ++count;
    return count;
}

// True means the entity was accepted, not that it was listed: one without a glowing surface also
// returns true. False is for null or an entity already in the list.
bool VUIFakeHDRManager::AddGlowEntity(VisBaseEntity_cl* entity) {
    if (!entity) return false;
    for (const VisEntityHandle& listed : m_GlowEntities)
        if (listed.Get() == entity) return false;
    if (CountGlowSurfaces(entity) > 0) m_GlowEntities.emplace_back(entity);
    return true;
}

std::vector<VisBaseEntity_cl*> VUIFakeHDRManager::GetGlowEntities() const {
    std::vector<VisBaseEntity_cl*> live;
    // The list holds handles, not pointers, and a handle whose entity is gone gives null and is
    // left out. It stays in the list until the lists are cleared.
    for (const VisEntityHandle& listed : m_GlowEntities)
        if (VisBaseEntity_cl* entity = listed.Get()) live.push_back(entity);
    return live;
}

void VUIFakeHDRManager::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    // Both callbacks arrive here and are told apart by the sender's address. The end of the world
    // takes down all resources, while a scene unload just drops the lists and keeps the contexts.
    if (data->m_pSender == &Vision::Callbacks().OnWorldDeInit) {
        End();
        CDebugLog::ShowLog(1, "VUIFakeHDRManager Object Remove All ( OnWorldDeInit )");
    } else if (data->m_pSender == &Vision::Callbacks().OnBeforeSceneUnloaded) {
        ClearFrameLists();
    }
}
