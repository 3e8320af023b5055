#pragma once
// The test scene: a plain game scene that answers every message itself, so
// observers after it see none.
#include <ctime>

#include "Scene/AbstractScene.h"

class SimpleScene : public AbstractScene {
public:
    SimpleScene() : AbstractScene("SimpleScene") {}
    int ActivateScene() override;
    int DeactivateScene() override;
    void DoUpdateScene(float dt) override;
    bool Notify(IRemoteSnapshot& snapshot, std::uint8_t mainCmd, const STNotifyArgs& args) override;
    // The first operation of the game line: empty.
    virtual void GameLineOperation() {}

    // The day time in [0, 1) for a local wall-clock time.
    static float DayTimeOf(const std::tm& local);
    // The day time set by the last update.
    float GetDayTime() const { return m_fDayTime; }

private:
    float m_fDayTime = 0.0f;
};
