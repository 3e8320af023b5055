/*
 * Runs the base activation, then shows the in-game panel whatever result it returns.
 */
#include "Scene/PlayScene.h"

int PlayScene::ActivateScene() {
    const int result = AbstractScene::ActivateScene();
    ShowScenePanel("InGamePanel_cl");
    return result;
}
