#pragma once
// What the local player asks of the camera, the cut-scene player, the
// community, the world and the in-game panel. One interface; the installed
// service answers (start-up installs the client's own, tests a recording
// fake); the client's own reads the areas that exist (main camera, cut-scene
// manager, party, world flags, parser) and leaves the rest out.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/hkvMath.h"

class IMyPlayerWorld {
public:
    virtual ~IMyPlayerWorld() = default;

    // ---- Camera
    // The main camera's look direction (forward -y without a camera).
    virtual hkvVec3 GetCameraLookDirection() = 0;
    // The main camera's mode; 3 is free placement (room editing).
    virtual int GetCameraMode() = 0;
    // The follow camera goes back to its view behind the player.
    virtual void ResetCameraView() = 0;
    // The main camera is the follow camera again (a camera animation or
    // another camera that ran ends), left where it looks.
    virtual void ResetToFollowCamera() = 0;
    // The personal room's flowerpots show their markers again at their next
    // update (after the head-up display dropped every cultivation marker).
    virtual void ResetFlowerpotMarkers() = 0;
    // The in-game panel is the current panel (not while a loading panel
    // covers it).
    virtual bool IsInGamePanelShown() { return true; }
    // The personal room lets go of its furniture previews (a new scene).
    virtual void ReleaseRoomPreviewObjects() {}
    // The main camera has its follow camera (modifier 1).
    virtual bool HasFollowCamera() { return true; }
    // The follow camera's yaw (degrees) and the face-camera flag.
    virtual void SetFollowCameraYaw(float yaw) = 0;
    // A cutscene holds the user's control.
    virtual bool IsCutSceneUserLock() = 0;
    // The HUD and the overhead displays shown or hidden through the
    // cutscene manager.
    virtual void SetCutSceneUIVisible(bool show) = 0;

    // ---- Community
    // In a party, or in the second group service, with at least one member.
    virtual bool IsInPartyOrGroup() = 0;

    // ---- World
    virtual bool IsWorldEntered() = 0;
    // The type byte of the current map record (6: town).
    virtual int GetMapType() = 0;
    // The client has entered a world that is not a town.
    bool IsWorldEnteredNotType6() { return IsWorldEntered() && GetMapType() != 6; }
    // The current maze kind (22: none).
    virtual int GetMazeKind() = 0;
    // The current world's map id.
    virtual int GetMapId() = 0;
    // The battle-arena matching state.
    virtual int GetArenaMatchingState() = 0;

    // ---- In-game panel
    virtual bool HasInGamePanel() = 0;
    // An icon drag runs in the in-game panel.
    virtual bool IsDraggingItem() = 0;
    // The common message box with the text id; `answer` runs on any button.
    virtual void ShowMessageBox(int textId, std::function<void()> answer) = 0;
    // The same with texts for the message's placeholders "{0}", "{1}"...
    virtual void ShowMessageBoxWithTexts(int textId, const std::vector<std::wstring>& texts,
                                         std::function<void()> answer) {
        (void)texts;
        ShowMessageBox(textId, std::move(answer));
    }
    // The screen dims (state 1) or comes back (state 2); AddScreenFocusing
    // keeps the object lit.
    virtual void ShowScreenFocusing(int state, float time) = 0;
    virtual void AddScreenFocusing(std::uint32_t objectId, float time, std::uint32_t rgba) = 0;
    // The head-up display's HP percent ("UserHP" "SetHp").
    virtual void SetHpPercent(int percent) = 0;
    // The revival window (panel index 17) opens when closed; the character
    // is shown as not alive.
    virtual void OpenRevivalDialog() = 0;
    virtual void SetCharacterAlive(bool alive) = 0;
    // In-game timer 9 of the seconds with its parameter flag 4: when it runs
    // out the player gets engine message 9 (the maze's death countdown).
    static constexpr int kDeathTimerMessage = 9;
    virtual void AddDeathTimer(float seconds) = 0;
    virtual void ShowInfiniteTowerResult(int result) = 0;
    virtual void AddRoguelikeFlags(int flags) = 0;
    // The chat system message of the text id.
    virtual void ChatSystemMessage(int textId) = 0;
    // The current map has a maze-info row.
    virtual bool HasMazeInfoRow() = 0;
};

// The installed service, or the client's own (never null).
IMyPlayerWorld& MyPlayerWorld();
// The client's own answers, which start-up installs (InstallInGamePorts).
IMyPlayerWorld& ClientMyPlayerWorld();
// Installs a service (null: back to the client's own, uninstalled).
void SetMyPlayerWorld(IMyPlayerWorld* world);
bool IsMyPlayerWorldInstalled();
