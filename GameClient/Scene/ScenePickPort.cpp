#include "Scene/ScenePickPort.h"

#include "Scene/EventDirectionManager.h"
#include "Scene/GameCommonScene.h"
#include "Scene/SceneManager.h"
#include "Scene/SceneInterface.h"

ScenePickPort& ScenePickPort::GetInstance() {
    static ScenePickPort port;
    return port;
}

void ScenePickPort::OnPick(VTypedObject* object, bool press) {
    if (!object) return;
    if (auto* scene = dynamic_cast<GameCommonScene*>(SceneManager::GetInstance().GetCurrentScene()))
        (void)scene->SetPickedObject(object, press);
}

void ScenePickPort::RequestDirection(int kind) { EventDirectionManager::GetInstance().RequestDirection(kind); }

void ScenePickPort::StopDirection(int kind) { EventDirectionManager::GetInstance().StopDirection(kind); }

void ScenePickPort::Install() { SetWorldPort(&GetInstance()); }

void ScenePickPort::Remove() {
    if (&WorldPort() == &GetInstance()) SetWorldPort(nullptr);
}
