#include "Scene/SceneManager.h"

#include <cstring>

#include "Engine/VisError.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/VHashString.h"
#include "Engine/VisVideo.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CGraphicOption.h"
#include "Manager/COptionManager.h"
#include "Scene/LoadingScene.h"
#include "Scene/LoginScene.h"
#include "Scene/PlayScene.h"
#include "Scene/SimpleScene.h"
#include "Scene/WorldResourceHandler.h"
#include "UI/InGame/EntityHeadUpDisplayMgr.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Dialog/System/OptionDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindows.h"
#include "UI/Framework/QuillmarchPanelBase_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "Win32/Window.h"

namespace {

constexpr const char* kLoginScene = "LoginScene";
constexpr const char* kNullScene = "NullScene";
constexpr float kDelayResidue = 1e-4f;
// A window no longer fits a changed desktop within its frame.
constexpr int kWindowFrameWidth = 8;
constexpr int kWindowFrameHeight = 30;
constexpr int kFullScreenMode = 2;
constexpr int kFallbackWidth = 1024;
constexpr int kFallbackHeight = 768;
constexpr int kDefaultGamma = 50;

// The engine callbacks the manager reacts to.
VCallback* const* ManagedCallbacks(std::size_t& count) {
    VisVideoCallbacks_cl& cb = Vision::VideoCallbacks();
    static VCallback* const callbacks[] = {
        &cb.OnBeforeVideoChanged,
        &cb.OnVideoChanged,
        &g_SceneLoadProgressCallback,
        &g_SceneLoadFinishedCallback,
        &g_WorldLoadedCallback,
        &VisRenderLoopHelper_cl::OnRenderHook(),
    };
    count = std::size(callbacks);
    return callbacks;
}

}  // namespace

void SceneManager::_RegisterCallbacks(bool on) {
    std::size_t count = 0;
    VCallback* const* callbacks = ManagedCallbacks(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (on)
            callbacks[i]->RegisterCallback(this);
        else
            callbacks[i]->DeregisterCallback(this);
    }
}

void SceneManager::Init() {
    if (m_pCurrentScene) return;
    _RegisterCallbacks(true);
    auto* nullScene = new NullScene();
    _Store(kNullScene, nullScene);
    m_pCurrentScene = nullScene;
    nullScene->ActivateScene();
    RegisterGameScenes();
    m_iDesktopWidth = GetSystemMetrics(SM_CXSCREEN);
    m_iDesktopHeight = GetSystemMetrics(SM_CYSCREEN);
}

bool SceneManager::RegisterGameScenes() {
    // Built in this order, which is also the order in which they observe the
    // server's messages.
    RegisterScene(new LoginScene());
    RegisterScene(new LoadingScene());
    RegisterScene(new PlayScene());
    RegisterScene(new SimpleScene());
    return ChangeScene(kLoginScene);
}

void SceneManager::DeInit() {
    _RegisterCallbacks(false);
    if (m_pCurrentScene) {
        m_pCurrentScene->DeactivateScene();
        m_pCurrentScene = nullptr;
    }
    std::vector<Entry> scenes = std::move(m_Scenes);
    m_Scenes.clear();
    for (Entry& entry : scenes) delete entry.scene;
    m_bPending = 0;
    m_iPendingSceneID = 0;
    m_iPendingParameter = 0;
    m_fChangeDelay = 0.0f;
    m_bDesktopSizeChanged = 0;
    m_sReservedSceneName.Reset();
}

void SceneManager::_Store(const char* name, SceneInterface* scene) {
    for (Entry& entry : m_Scenes) {
        if (entry.name.CompareNoCase(name) == 0) {
            if (entry.scene != scene) {
                if (m_pCurrentScene == entry.scene) m_pCurrentScene = scene;
                delete entry.scene;
            }
            entry.scene = scene;
            return;
        }
    }
    m_Scenes.push_back(Entry{VString(name), scene});
}

void SceneManager::AddScene(const char* name, SceneInterface* scene) {
    if (!scene) return;
    scene->SetID(VHashString::GetHash(name ? name : ""));
    _Store(name ? name : "", scene);
}

void SceneManager::RegisterScene(SceneInterface* scene) {
    if (scene) AddScene(scene->GetName().AsChar(), scene);
}

SceneInterface* SceneManager::GetScene(const char* name) const {
    for (const Entry& entry : m_Scenes)
        if (entry.name.CompareNoCase(name) == 0) return entry.scene;
    return nullptr;
}

bool SceneManager::ChangeScene(const char* name) {
    SceneInterface* scene = GetScene(name);
    if (!scene) return false;
    m_fChangeDelay = kChangeDelay;
    m_bPending = 1;
    m_iPendingSceneID = scene->GetID();
    return true;
}

bool SceneManager::ChangeSceneEx(const char* name, int parameter, float delay) {
    SceneInterface* scene = GetScene(name);
    if (!scene) return false;
    m_fChangeDelay = delay;
    m_bPending = 1;
    m_iPendingSceneID = scene->GetID();
    m_iPendingParameter = parameter;
    return true;
}

void SceneManager::ReserveScene(const char* name) {
    m_sReservedSceneName = VString(name);
    CDebugLog::ShowLog(0, "SceneManager: reserved scene '%s'", m_sReservedSceneName.AsChar());
}

bool SceneManager::ChangeToReservedScene() {
    if (m_sReservedSceneName.IsEmpty()) return false;
    const VString name = m_sReservedSceneName;
    ChangeScene(name.AsChar());
    m_sReservedSceneName.Reset();
    return true;
}

bool SceneManager::IsCurrentScene(const char* name) const {
    // Asked many times a frame (every mover's frame, every message the
    // loading scene sees): one compare of the two texts, no length first.
    return m_pCurrentScene && name && std::strcmp(m_pCurrentScene->GetName().AsChar(), name) == 0;
}

std::string SceneManager::GetCurrentSceneName() const {
    return m_pCurrentScene ? m_pCurrentScene->GetName().str() : std::string();
}

void SceneManager::Update(float dt) {
    if (m_bDesktopSizeChanged) {
        // The window follows the new desktop with the stored screen settings
        // and gamma; the option window shows its graphic page again.
        COptionManager& options = COptionManager::GetInstance();
        const CGraphicOption& graphic = options.GetGraphic();
        options.ApplyWindowMode(graphic.screenMode, graphic.resolutionIndex, graphic.vsync);
        options.SetGamma(graphic.gamma, true);
        if (OptionDialog_cl* window = InGameWindows::Dialog<OptionDialog_cl>(OptionDialog_cl::kWindowIndex))
            window->RefreshTab(OptionDialog_cl::kGraphicTab);
        m_bDesktopSizeChanged = 0;
    }
    if (m_pCurrentScene) m_pCurrentScene->DoUpdateScene(dt);
    if (m_bPending) {
        // Float steps leave a residue: 0.5 s counted down by 0.1 s is due in
        // the fifth frame, as it would be with exact steps.
        if (m_fChangeDelay <= kDelayResidue) _CarryOutChange();
        m_fChangeDelay -= dt;
    }
    // The current panel's frame, then the message box's (its reserved box and
    // timers), in every scene.
    if (QuillmarchPanelBase_cl* panel = UIManager::GetCurrentPanel()) {
        panel->UpdatePanel();
        panel->UpdatePanelScene();
    }
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->Update(dt);
    // Last, the overhead displays' drawing step (the displays themselves,
    // speech bubbles with their display time, move in the HUD's frame).
    EntityHeadUpDisplayMgr::GetInstance().Update();
}

void SceneManager::_CarryOutChange() {
    for (const Entry& entry : m_Scenes) {
        if (entry.scene->GetID() == m_iPendingSceneID) {
            _TransitScene(entry.scene);
            break;
        }
    }
    m_bPending = 0;
    m_iPendingSceneID = -1;
    m_iPendingParameter = 0;
}

int SceneManager::_TransitScene(SceneInterface* scene) {
    if (m_pCurrentScene) {
        const int result = m_pCurrentScene->DeactivateScene();
        if (result < 0) {
            VisError_cl::Warning("%s()%s :%s", "SceneManager::TransitScene", __FILE__, "deactivation failed");
            return result;
        }
    }
    m_pCurrentScene = scene;
    scene->m_bActive = 1;
    scene->m_iParameter = m_iPendingParameter;
    ++m_iSceneChangeCount;
    CDebugLog::ShowLog(0, "SceneManager: changed to scene '%s'", scene->GetName().AsChar());
    const int result = scene->ActivateScene();
    if (result < 0) {
        VisError_cl::Warning("%s()%s :%s", "SceneManager::TransitScene", __FILE__, "activation failed");
        // Never leave a half-activated scene current: undo it and fall back,
        // to the login scene, or to the null scene when the login scene is
        // the one that failed or its own activation fails too.
        scene->DeactivateScene();
        _FallBackFrom(scene, result);
        return result;
    }
    return 0;
}

void SceneManager::_MakeCurrent(SceneInterface* scene) {
    m_pCurrentScene = scene;
    scene->m_bActive = 1;
    scene->m_iParameter = 0;
    ++m_iSceneChangeCount;
}

void SceneManager::_FallBackFrom(SceneInterface* failed, int result) {
    SceneInterface* login = GetScene(kLoginScene);
    if (login && login != failed) {
        CDebugLog::ShowLog(0, "SceneManager: scene '%s' failed to activate (%d); back to '%s'",
                           failed->GetName().AsChar(), result, kLoginScene);
        _MakeCurrent(login);
        const int loginResult = login->ActivateScene();
        if (loginResult >= 0) return;
        VisError_cl::Warning("%s()%s :%s", "SceneManager::TransitScene", __FILE__, "fallback activation failed");
        login->DeactivateScene();
        failed = login;
        result = loginResult;
    }
    SceneInterface* nullScene = GetScene(kNullScene);
    CDebugLog::ShowLog(0, "SceneManager: scene '%s' failed to activate (%d); back to '%s'",
                       failed->GetName().AsChar(), result, kNullScene);
    if (!nullScene) {
        m_pCurrentScene = nullptr;
        return;
    }
    // The null scene is made current as Init makes it: its activation
    // cannot fail and its parameter and active byte are not touched.
    m_pCurrentScene = nullScene;
    ++m_iSceneChangeCount;
    nullScene->ActivateScene();
}

void SceneManager::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    // The world loading's progress and the loaded world go to the loading
    // scene while it is current and activated; the scene loader's end alone
    // changes nothing.
    if (data->m_pSender == &g_SceneLoadFinishedCallback) return;
    if (data->m_pSender == &g_SceneLoadProgressCallback) {
        if (auto* loading = dynamic_cast<LoadingScene*>(m_pCurrentScene); loading && loading->IsActivated())
            loading->SetProgress(static_cast<VSceneStreamingDataObject_cl*>(data)->m_fPercentage);
        return;
    }
    if (data->m_pSender == &g_WorldLoadedCallback) {
        auto* loading = dynamic_cast<LoadingScene*>(GetScene("LoadingScene"));
        if (loading && IsCurrentScene("LoadingScene") && loading->IsActivated()) {
            loading->SetLoadFinished();
            loading->SetFlags(AbstractScene::kFlagWorldLoaded);
        }
        return;
    }
    // The render loop's hook: the depth-stencil target of the context being
    // rendered is let go.
    if (data->m_pSender == &VisRenderLoopHelper_cl::OnRenderHook()) {
        if (VisRenderContext_cl* context = VisRenderContext_cl::GetCurrentContext()) context->SetDepthStencilTarget(nullptr);
        return;
    }
    VisVideoCallbacks_cl& cb = Vision::VideoCallbacks();
    if (data->m_pSender == &cb.OnBeforeVideoChanged) {
        if (m_pCurrentScene) m_pCurrentScene->ReleaseRenderTargets();
        const int width = GetSystemMetrics(SM_CXSCREEN);
        const int height = GetSystemMetrics(SM_CYSCREEN);
        if (width != m_iDesktopWidth || height != m_iDesktopHeight) {
            // A desktop that no longer holds the window: full screen at
            // 1024 x 768 with the default gamma.
            COptionManager& options = COptionManager::GetInstance();
            CGraphicOption& graphic = options.m_Graphic;
            if (graphic.width + kWindowFrameWidth >= width || graphic.height + kWindowFrameHeight >= height) {
                graphic.screenMode = kFullScreenMode;
                options.SelectResolution(kFallbackWidth, kFallbackHeight);
                graphic.gamma = kDefaultGamma;
            }
            m_iDesktopWidth = width;
            m_iDesktopHeight = height;
            m_bDesktopSizeChanged = 1;
        }
    } else if (data->m_pSender == &cb.OnVideoChanged) {
        if (m_pCurrentScene) m_pCurrentScene->RestoreRenderTargets();
        UIManager::GetInstance().ResizePanels();
    }
}
