#pragma once
// The base of every scene: a receiver of the message fan-out. A scene
// registers itself when it is built and leaves when it is destroyed. For every
// message the base part ends the request cool-down the message answers; error
// replies are taken, logged and shown here.
#include <cstdint>

#include "Network/RemoteSnapshot.h"

class AbstractScene : public RemoteSnapshotObserver {
public:
    AbstractScene();
    ~AbstractScene() override;
    AbstractScene(const AbstractScene&) = delete;
    AbstractScene& operator=(const AbstractScene&) = delete;

    // Takes the error reply, reads its code, ends the cool-down of the request
    // it answers, logs it and shows it.
    void OnServerError(IRemoteSnapshot& snapshot, std::uint16_t errorCode) override;
    // The base part: ends the cool-down of (main, sub); true when a current
    // message is there to take.
    bool Notify(IRemoteSnapshot& snapshot, std::uint8_t mainCmd, const STNotifyArgs& args) override;

protected:
    // Shows the message for an error code; the scenes' message table fills it.
    virtual void ShowServerError(std::uint8_t mainCmd, std::uint8_t subCmd, std::uint16_t code) {}
};
