#pragma once
// Carries out the game plug-in's requests for the scenes that own one: sound,
// camera vectors, staged performances, fade-out objects and weapon
// visibility. Registered once by RegisterCallbacks; deregistered by
// DeregisterCallbacks or the destructor.
#include "Engine/VCallback.h"

class VGamePlugInListener_cl : public IVisCallbackHandler_cl {
public:
    ~VGamePlugInListener_cl() override;
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;
    virtual void RegisterCallbacks();
    virtual void DeregisterCallbacks();
    bool IsRegistered() const { return m_bRegistered; }
    // A staged performance hides the player's world (false) or shows it
    // again (true): the in-game panel and crosshair, the local player, the
    // physics pause, the registry's movers, the performance flag, the event
    // direction and the follow camera. Also the mover message that asks for it.
    static void ApplyPerformanceTraveler(bool visible);

private:
    bool m_bRegistered = false;
};
