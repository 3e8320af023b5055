#include "Scene/LoadingScene.h"

#include "Engine/Vision.h"
#include "System/CKeyboardBuffer.h"

int LoadingScene::ActivateScene() {
    const int result = AbstractScene::ActivateScene();
    m_fProgress = 0.0f;
    m_bLoadFinished = false;
    if (g_pKeyboardBuffer) g_pKeyboardBuffer->ClearForLoading();
    ShowScenePanel("LoadingPanel_cl");
    // The world scene loads while this scene is current (at once here: there
    // is no world content to stream).
    Vision::Callbacks().OnBeforeSceneLoaded.TriggerCallbacks();
    Vision::Callbacks().OnAfterSceneLoaded.TriggerCallbacks();
    return result;
}

int LoadingScene::DeactivateScene() {
    if (g_pKeyboardBuffer) g_pKeyboardBuffer->ResumeAfterLoading();
    return AbstractScene::DeactivateScene();
}
