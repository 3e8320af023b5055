#include "Scene/LoginScene.h"

int LoginScene::ActivateScene() {
    const int result = AbstractScene::ActivateScene();
    ShowScenePanel("LoginPanel_cl");
    return result;
}
