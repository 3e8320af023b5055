#include "Scene/SceneManager.h"

#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "System/CKeyboardBuffer.h"
#include "UI/Dialog/MessageBoxDialog_cl.h"
#include "UI/QuillmarchPanelBase_cl.h"
#include "UI/UIManager.h"

namespace {

// The scenes, the panel each one makes current (none for the test scene) and
// whether the scene loads the engine's world scene when it becomes current.
struct SceneRow {
    const char* scene;
    const char* panel;
    bool loadsWorld;
};
constexpr SceneRow kScenes[] = {
    {"LoginScene", "LoginPanel_cl", false},
    {"LoadingScene", "LoadingPanel_cl", true},
    {"PlayScene", "InGamePanel_cl", false},
    {"TestScene", nullptr, false},
};

constexpr const char* kLoadingScene = "LoadingScene";

const SceneRow* FindScene(const std::string& name) {
    for (const SceneRow& row : kScenes)
        if (name == row.scene) return &row;
    return nullptr;
}

}  // namespace

void SceneManager::Init() {
    m_bInitialized = true;
    m_sCurrentScene.clear();
    RequestScene("LoginScene");
}

bool SceneManager::RequestScene(const char* name) {
    if (!name || !FindScene(name)) {
        CDebugLog::ShowLog(2, "SceneManager::RequestScene>> unknown scene '%s'", name ? name : "");
        return false;
    }
    m_sRequestedScene = name;
    return true;
}

void SceneManager::Update(float timeStep) {
    if (!m_bInitialized) return;
    if (!m_sRequestedScene.empty()) {
        const std::string name = std::move(m_sRequestedScene);
        m_sRequestedScene.clear();
        _SwitchScene(name);
    }
    if (QuillmarchPanelBase_cl* panel = UIManager::GetCurrentPanel()) panel->UpdatePanel();
    // The message box after the current scene, in every scene.
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->Update(timeStep);
}

void SceneManager::_SwitchScene(const std::string& name) {
    const SceneRow* row = FindScene(name);
    if (!row) return;
    UIManager& ui = UIManager::GetInstance();
    ui.SetRenderLoopLock(true);
    // The loading scene takes no keys: leaving it gives them back, entering
    // it forgets the presses.
    if (g_pKeyboardBuffer && m_sCurrentScene == kLoadingScene) g_pKeyboardBuffer->ResumeAfterLoading();
    if (g_pKeyboardBuffer && name == kLoadingScene) g_pKeyboardBuffer->ClearForLoading();
    m_sCurrentScene = name;
    ++m_iSceneChangeCount;
    if (row->panel) UIManager::SetCurrentPanelByName(row->panel);
    ui.SetRenderLoopLock(false);
    if (row->loadsWorld) {
        // The world scene loads while this scene is current (at once here:
        // there is no world content to stream).
        Vision::Callbacks().OnBeforeSceneLoaded.TriggerCallbacks();
        Vision::Callbacks().OnAfterSceneLoaded.TriggerCallbacks();
    }
}

void SceneManager::DeInit() {
    m_bInitialized = false;
    m_sCurrentScene.clear();
    m_sRequestedScene.clear();
}
