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
    // Where the player is, from the world resource handler: the world type,
    // the current maze's number (its world id; 0 outside a maze) and kind.
    int GetWorldType() override;
    int GetCurrentMazeNumber() override;
    int GetCurrentMazeKind() override;
    // The running auto-matching's kind (1 versus, 2 maze; 0 none).
    int GetAutoMatchingKind() override;
    // The play scene's skill-list-ready flag: the skill window opens only
    // once the server's skill list has arrived (no play scene: allowed).
    bool IsSkillWindowAllowed() override;

    static void Install();
    static void Remove();
};
