#pragma once
// The loading scene: shows the loading panel while the world scene loads.
// It takes no keys: entering it forgets the presses, leaving it gives keys
// back.
#include "Scene/AbstractScene.h"

class LoadingScene : public AbstractScene {
public:
    LoadingScene() : AbstractScene("LoadingScene") {}
    int ActivateScene() override;
    int DeactivateScene() override;
    void OnServerError(IRemoteSnapshot& snapshot, std::uint16_t errorCode) override {
        AbstractScene::OnServerError(snapshot, errorCode);
    }
    // The world loading's progress in percent, and its end.
    void SetProgress(float percent) { m_fProgress = percent; }
    void SetLoadFinished() { m_bLoadFinished = true; }
    float GetProgress() const { return m_fProgress; }
    bool IsLoadFinished() const { return m_bLoadFinished; }

private:
    float m_fProgress = 0.0f;
    bool m_bLoadFinished = false;
};
