/*
 * Builds and drives the render targets and contexts that lay a blurred glow over a preview
 * picture. The manager holds the sources and the glow entities; Begin makes the post-process build
 * its resources from those sources, and End switches it off and frees them. SetSources therefore
 * has to come before Begin. Engine callbacks end the effect with the world and empty the frame
 * lists before a scene is unloaded.
 */
#include "UI/VUIFakeHDR.h"

#include <cstdlib>
#include <string>

#include "Engine/VisBaseEntity.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisSurfaceEffects.h"
#include "Engine/VisTextureManager.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"

namespace {

constexpr const char* kGlowEffect = "GlowToonEffect";
constexpr int kScratchFormat = 17;
constexpr unsigned kTargetResourceFlag = 0x200;
constexpr float kNearClip = 5.0f, kFarClip = 30000.0f;
constexpr unsigned kGlowContextFlags = 0x80606, kPingPongFlags = 0x114001, kCompositeFlags = 0x2000;

}  // namespace

// ---- Post-process

VUIFakeHDRPostProcess::~VUIFakeHDRPostProcess() { ReleaseResources(); }

// Mode 1 divides by 4, any other mode by 2. The quotient is rounded to nearest, then its low bits
// are cleared so that the size is a multiple of the divisor.
int VUIFakeHDRPostProcess::ReducedSize(int source, int downsampleMode) {
    const int divisor = downsampleMode == 1 ? 4 : 2;
    const int lowBits = downsampleMode == 1 ? 3 : 1;
    if (source <= 0) return 0;
    // For 1080 in mode 1, (2 + 1080) / 4 gives 270, and clearing the low two bits gives 268; in
    // mode 2 the result is 540.
    return ((divisor / 2 + source) / divisor) & ~lowBits;
}

void VUIFakeHDRPostProcess::CreateResources() {
    // A second call while the resources exist does nothing, so new sources or a new mode need
    // ReleaseResources first.
    if (m_bInitialised || !m_pManager) return;
    VisRenderContext_cl* source = m_pManager->GetSourceContext();
    // Without a source context of its own, the effect takes size, view angles, clip planes and
    // camera from the main render context.
    if (!source) source = VisRenderContext_cl::GetMainRenderContext();
    if (!source) return;
    source->GetSize(m_iSourceWidth, m_iSourceHeight);
    float fovX = 0.0f, fovY = 0.0f, nearClip = kNearClip, farClip = kFarClip;
    source->GetFOV(fovX, fovY);
    source->GetClipPlanes(nearClip, farClip);
    m_iReducedWidth = ReducedSize(m_iSourceWidth, m_iDownsampleMode);
    m_iReducedHeight = ReducedSize(m_iSourceHeight, m_iDownsampleMode);

    // The glow target of the source size, drawn by the glow context.
    m_spGlowTarget = VisTextureManager_cl::CreateRenderableTexture("VUIFakeHDRTargetTexture", m_iSourceWidth,
                                                                   m_iSourceHeight, kScratchFormat);
    if (!m_spGlowTarget) return;
    m_spGlowTarget->AddResourceFlag(kTargetResourceFlag);
    m_spGlowContext = new VisRenderContext_cl(source->GetCamera(), fovX, fovY, m_iSourceWidth, m_iSourceHeight,
                                              nearClip, farClip);
    m_spGlowContext->SetName("UIFakeHDRRenderContext");
    m_spGlowContext->SetRenderFlags(kGlowContextFlags);
    m_spGlowContext->SetRenderTarget(0, m_spGlowTarget.GetPtr());
    m_spGlowContext->SetUserData(this);

    // The two scratch targets of reduced size the blur bounces between.
    for (int i = 0; i < 2; ++i) {
        const std::string name = "VUIFakeHDRPostProcess <<m_spPRT[" + std::to_string(i) + "]>>";
        m_spPRT[i] = VisTextureManager_cl::CreateRenderableTexture(name.c_str(), m_iReducedWidth, m_iReducedHeight,
                                                                   kScratchFormat);
        if (!m_spPRT[i]) {
            // The glow target and perhaps the first scratch pair exist by now; releasing them all
            // lets a later call start from nothing.
            ReleaseResources();
            return;
        }
        m_spPingPongContext[i] = new VisRenderContext_cl(source->GetCamera(), fovX, fovY, m_iReducedWidth,
                                                         m_iReducedHeight, nearClip, farClip);
        m_spPingPongContext[i]->SetName("VUIFakeHDRPostProcess:PingPong");
        m_spPingPongContext[i]->SetRenderFlags(kPingPongFlags);
        m_spPingPongContext[i]->SetRenderTarget(0, m_spPRT[i].GetPtr());
    }

    // The composite adds the blurred glow onto the preview's colour target.
    m_spCompositeContext = new VisRenderContext_cl(source->GetCamera(), fovX, fovY, m_iSourceWidth, m_iSourceHeight,
                                                   nearClip, farClip);
    m_spCompositeContext->SetName("VUIFakeHDRPostProcess");
    m_spCompositeContext->SetRenderFlags(kCompositeFlags);
    // The colour target is fetched once per build, so a target set later is not drawn to until the
    // resources are rebuilt.
    m_spCompositeContext->SetRenderTarget(0, m_pManager->GetSourceColorTarget());
    m_spCompositeContext->SetUserData(this);
    // Set only after every step has succeeded; the early returns above leave it false, so the next
    // call tries again.
    m_bInitialised = true;
    EnableContexts(true);
}

void VUIFakeHDRPostProcess::ReleaseResources() {
    // Target and render loop are detached before the reference is dropped, so a context still held
    // elsewhere no longer refers to them. The textures go after the contexts that draw into them.
    for (VSmartPtr<VisRenderContext_cl>* context : {&m_spCompositeContext, &m_spGlowContext}) {
        if (!*context) continue;
        (*context)->SetRenderTarget(0, nullptr);
        (*context)->SetRenderLoop(nullptr);
        *context = nullptr;
    }
    for (int i = 0; i < 2; ++i) {
        m_spPingPongContext[i] = nullptr;
        m_spPRT[i] = nullptr;
    }
    m_spGlowTarget = nullptr;
    m_bInitialised = false;
}

void VUIFakeHDRPostProcess::SetVariable(const char* name, const char* value) {
    // Only a value that reads as 1 selects mode 1; everything else, including text that is not a
    // number, selects mode 2.
    if (name && value && std::string(name) == "m_iDownsampleMode") m_iDownsampleMode = std::atoi(value) == 1 ? 1 : 2;
    // Before the resources exist the mode is just stored and used by the next build. Afterwards
    // any call rebuilds them, whichever variable it names.
    if (!m_bInitialised) return;
    ReleaseResources();
    CreateResources();
}

// Missing contexts are skipped, so this can be called even when CreateResources gave up.
void VUIFakeHDRPostProcess::EnableContexts(bool enabled) {
    for (VisRenderContext_cl* context :
         {m_spCompositeContext.GetPtr(), m_spGlowContext.GetPtr(), m_spPingPongContext[0].GetPtr(),
          m_spPingPongContext[1].GetPtr()})
        if (context) context->SetRenderingEnabled(enabled);
}

// ---- Manager

VUIFakeHDRManager::VUIFakeHDRManager() {
    Vision::Callbacks().OnWorldDeInit.RegisterCallback(this);
    Vision::Callbacks().OnBeforeSceneUnloaded.RegisterCallback(this);
}

VUIFakeHDRManager::~VUIFakeHDRManager() {
    // Both registrations must be undone here, or the engine would call a destroyed manager.
    Vision::Callbacks().OnWorldDeInit.DeregisterCallback(this);
    Vision::Callbacks().OnBeforeSceneUnloaded.DeregisterCallback(this);
}

void VUIFakeHDRManager::SetSources(VisRenderContext_cl* context, VisContextCamera_cl* camera, VTextureObject* color,
                                   VTextureObject* depth) {
    m_spSourceContext = context;
    m_spSourceCamera = camera;
    m_spSourceColorTarget = color;
    m_spSourceDepthTarget = depth;
}

void VUIFakeHDRManager::Begin() {
    if (!m_spPostProcess) m_spPostProcess = new VUIFakeHDRPostProcess(this);
    m_spPostProcess->CreateResources();
    // CreateResources enables the contexts only when it builds them; this call covers resources
    // that were already there.
    m_spPostProcess->EnableContexts(true);
    m_spPostProcess->SetActive(true);
}

void VUIFakeHDRManager::End() {
    ClearFrameLists();
    if (!m_spPostProcess) return;
    m_spPostProcess->EnableContexts(false);
    m_spPostProcess->SetActive(false);
    // The post-process object itself stays, with its downsample mode, for the next Begin.
    m_spPostProcess->ReleaseResources();
}

// False means null or already listed. True does not mean listed: an entity without a glow surface
// also returns true but is not added.
bool VUIFakeHDRManager::AddGlowEntity(VisBaseEntity_cl* entity) {
    if (!entity) return false;
    for (const VisBaseEntity_cl* listed : m_GlowEntities)
        if (listed == entity) return false;
    for (const auto& surface : VisSurfaceEffects::Of(entity->GetMesh())) {
        if (surface && surface->technique && surface->effectName == kGlowEffect) {
            m_GlowEntities.push_back(entity);
            // One matching surface is enough; going on would list the entity once for each further
            // one.
            break;
        }
    }
    return true;
}

void VUIFakeHDRManager::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    // Both events arrive through this one method, so the sender's address tells them apart.
    if (data->m_pSender == &Vision::Callbacks().OnWorldDeInit) {
        End();
        CDebugLog::ShowLog(1, "VUIFakeHDRManager Object Remove All ( OnWorldDeInit )");
    } else if (data->m_pSender == &Vision::Callbacks().OnBeforeSceneUnloaded) {
        ClearFrameLists();
    }
}
