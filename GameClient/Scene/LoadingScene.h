#pragma once
// The loading scene: current while a district or maze loads. It starts the
// load of the world resource handler's target in its first frame, waits for
// the world, the loading panel and the background loader jobs, tells the
// server and changes to the play scene. With parameter 1 or 2 (back to the
// lobby) it loads nothing and changes to the login scene. It takes no keys:
// entering it forgets the presses, leaving it gives keys back.
#include "Scene/AbstractScene.h"

class LoadingScene : public AbstractScene {
public:
    // Seconds of waiting for the start zone before the first zone is forced.
    static constexpr float kZoneWaitLimit = 7.0f;

    LoadingScene() : AbstractScene("LoadingScene") {}
    int ActivateScene() override;
    int DeactivateScene() override;
    void DoUpdateScene(float dt) override;
    int RenderFrame() override;
    bool Notify(IRemoteSnapshot& snapshot, std::uint8_t mainCmd, const STNotifyArgs& args) override;
    void OnServerError(IRemoteSnapshot& snapshot, std::uint16_t errorCode) override {
        AbstractScene::OnServerError(snapshot, errorCode);
    }
    // The world loading's progress in percent, and its end.
    void SetProgress(float percent);
    void SetLoadFinished();
    void CheckLoadingComplete(float dt);
    float GetProgress() const { return m_fProgress; }
    bool IsLoadFinished() const { return m_bLoadFinished; }
    bool IsChangeRequested() const { return m_bChangeRequested; }
    float GetWaitingTime() const { return m_fWaitingTime; }

private:
    bool _IsPanelReady() const;
    // The loading screen kind of the target: a party or solo list in a maze
    // with people to show, else the normal screen.
    int _ChooseLoadingType() const;
    float m_fProgress = 0.0f;
    bool m_bLoadFinished = false;
    bool m_bChangeRequested = false;
    bool m_bFirstUpdateDone = false;
    float m_fWaitingTime = 0.0f;
};
