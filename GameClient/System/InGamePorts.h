#pragma once
// The client's own answers to the key dispatcher's player and key-binding
// questions (the local player of the object registry and the key options)
// and to the head-up display questions of the world objects.
// Installed at start-up; without a local player the player answers "absent".
#include "System/AreaPorts.h"

class InGamePlayerPort : public IPlayerPort {
public:
    bool Exists() override;
    bool InputProcess(int keyCode, int state) override;
    std::uint32_t GetObjectId() override;
    bool IsPersonalShopMode() override;
};

class InGameKeyBindingPort : public IKeyBindingPort {
public:
    // The key equals the action's key, and the action's modifier (if any)
    // is held.
    bool IsKeyBoundToAction(int actionId, int keyCode) override;
    int GetActionKey(int actionId) override;
};

// The in-game panel's head-up display, when the panel has one.
class InGameHudPort : public IHudPort {
public:
    bool HasHeadUpDisplay() override;
    void SetCrossHairType(int type) override;
};

// Installs the ports (once) or takes them back.
void InstallInGamePorts();
void RemoveInGamePorts();
