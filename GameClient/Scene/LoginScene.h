#pragma once
// The login scene: the log-in, server-select and character panels.
#include "Scene/AbstractScene.h"

class LoginScene : public AbstractScene {
public:
    LoginScene() : AbstractScene("LoginScene") {}
    // Makes the login panel current.
    int ActivateScene() override;
    void OnServerError(IRemoteSnapshot& snapshot, std::uint16_t errorCode) override {
        AbstractScene::OnServerError(snapshot, errorCode);
    }
    // The first operation of the login line: a query that answers false.
    virtual bool IsLoginQuery() const { return false; }
};
