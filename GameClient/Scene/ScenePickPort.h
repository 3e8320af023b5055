#pragma once
// Hands the picking listener's picks to the current scene: a game scene
// (town, maze, play) takes the picked object through SetPickedObject; other
// scenes take no picks. A staged performance's event direction goes to the
// event direction manager. Installed at start-up as the world port.
#include "System/AreaPorts.h"

class ScenePickPort : public IWorldPort {
public:
    static ScenePickPort& GetInstance();
    void OnPick(VTypedObject* object, bool press) override;
    void RequestDirection(int kind) override;
    void StopDirection(int kind) override;

    static void Install();
    static void Remove();
};
