#pragma once
// The game's answers to the UI input handler's key rules, as the local
// player's world sees them: the map type, the world-entered flag, whether
// the local player's character is there, and the main camera's mode.
// Start-up installs it.
#include "UI/Framework/VUserInterfaceHandler.h"

class InGameInputState : public IUIInputGameState {
public:
    // The battle arena's matching state (2: the keys are locked).
    int GetBattleArenaState() const override;
    int GetCurrentMapType() const override;
    bool IsWorldEntered() const override;
    // 1 once the local player exists, else 0.
    int GetLocalPlayerCharacterInfo() const override;
    int GetMainCameraMode() const override;

    static InGameInputState& GetInstance();
};
