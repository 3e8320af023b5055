#pragma once
// Passes a picked world object to the main script ("OnPick"). The game
// scenes hold one and call OnPick when the player picks a character-like
// object.
#include "Engine/VCallback.h"

class VTypedObject;

class GameScriptHandler : public IVisCallbackHandler_cl {
public:
    void OnHandleCallback(IVisCallbackDataObject_cl*) override {}
    // Calls the main script's "OnPick" with the object; nothing without a
    // game script.
    void OnPick(VTypedObject* object);
};
