/*
 * A thin layer over AbstractScene that derives a day time from the local clock on each update and
 * reports messages as handled.
 */
#include "Scene/SimpleScene.h"

#include "Network/XPacket.h"

int SimpleScene::ActivateScene() { return AbstractScene::ActivateScene(); }

int SimpleScene::DeactivateScene() {
    AbstractScene::DeactivateScene();
    return 0;
}

float SimpleScene::DayTimeOf(const std::tm& local) {
    // 18:30 gives (18 + 0.5) / 24, about 0.771; seconds are ignored, so the value moves once a
    // minute.
    return (static_cast<float>(local.tm_hour) + static_cast<float>(local.tm_min) / 60.0f) / 24.0f;
}

void SimpleScene::DoUpdateScene(float dt) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    m_fDayTime = DayTimeOf(local);
    AbstractScene::DoUpdateScene(dt);
}

bool SimpleScene::Notify(IRemoteSnapshot& snapshot, std::uint8_t mainCmd, const STNotifyArgs& args) {
    AbstractScene::Notify(snapshot, mainCmd, args);
    // The base class sees the message first.
    return snapshot.TakeCurrent() != nullptr;
}
