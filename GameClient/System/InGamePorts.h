#pragma once
// The client's own answers to the key dispatcher's player and key-binding
// questions (the local player of the object registry and the key options)
// and to the head-up display questions of the world objects; the camera and
// registry sides of a staged performance; the own party as the players, the
// options and the world manager ask it; whether the quick-slot bar takes its
// keys.
// Installed at start-up; without a local player the player answers "absent".
#include "System/AreaPorts.h"

class InGamePlayerPort : public IPlayerPort {
public:
    bool Exists() override;
    bool InputProcess(int keyCode, int state) override;
    std::uint32_t GetObjectId() override;
    bool IsPersonalShopMode() override;
    // A key that is not the pick-up key ends a running timed interaction:
    // the local player cancels it and tells the server (nothing without one).
    void ReleaseEventObject() override;
    // A staged performance: the player stops, its input lock follows the
    // flag and it is shown or hidden.
    void SetPerformanceVisible(bool visible) override;
    // The world change's battle mode: the local player's battle pose.
    void SetBattleMode(int mode, bool stance) override;
    // The player's level, money, blocked state (its state byte 2) and the
    // player as the argument windows open with.
    int GetLevel() override;
    std::int64_t GetMoney() override;
    bool IsInBlockedState() override;
    void* GetWindowArgument() override;
    // The plug-in's fade-out objects between camera and player (entities
    // only: the player keeps entities).
    void AddAlphaObject(void* object) override;
    void RemoveAlphaObject(void* entity) override;
    // A finished district: the appearance points stored again with their own
    // three values and no bonus.
    void RefreshFashionPoint() override;
};

class InGameKeyBindingPort : public IKeyBindingPort {
public:
    // The option manager's IsActionKey: the key equals the action's key and
    // the modifier held now its modifier.
    bool IsKeyBoundToAction(int actionId, int keyCode) override;
    int GetActionKey(int actionId) override;
};

// The in-game panel's head-up display, when the panel has one.
class InGameHudPort : public IHudPort {
public:
    bool HasHeadUpDisplay() override;
    bool IsVoiceRingVisible() override;
    void SetVisibleVoiceRing(bool visible) override;
    void SetCrossHairType(int type) override;
    void SetCrossHairVisible(bool visible) override;
    // The quick-menu key: the quick menu expands or collapses.
    void ExpandQuickMenu() override;
    // The minimap's episode line; the map icons a world change drops.
    void SetMiniMapEpisode(const TB_MAZE_INFO* mazeRow) override;
    void ClearMapIcons() override;
    // The world manager's notice: the lines on the in-game panel with an
    // empty title.
    void SetNotics(const std::vector<std::string>& lines) override;
    // The dungeon entrances a portal box opens and the keys they steer with.
    bool IsMazeEnterSwitchedOn() override;
    void CloseMazeEnter() override;
    bool OpenMazeEnter(int windowId, int boxId) override;
    bool OpenCasualRaidEnter(int kind, int windowId, int boxId) override;
    // HUD piece 2 of the panel is the tooltip: its detail and description
    // keys.
    bool HandleSlot2Key(int keyCode, int state) override;
    bool MazeEnterHandleKey(int keyCode, int state) override;
    bool CasualRaidEnterHandleKey(int keyCode, int state) override;
    // The tower portal: the tower entrance opens (stepping away on close).
    bool ShowInfiniteTowerEnter() override;
    bool IsInfiniteTowerEnterOpen() override;
    // The premium shop (key action 60): whether it is shown, and showing it.
    bool IsCashShopOpen() override;
    void ShowCashShop() override;
    // A quest area box the player entered or left: the quest alarm window's
    // tracked quests whose route leads through it (in a maze) move on a step.
    void QuestAlarmEventBox(std::uint32_t boxId) override;
};

// The server's option switches as the option answers set them.
class InGameServerOptionPort : public IServerOptionPort {
public:
    std::uint8_t GetOption(int index) override;
};

// The main logic camera: its follow switch, mode, aim offset and target.
class InGameCameraPort : public ICameraPort {
public:
    bool Exists() override;
    int GetMode() override;
    float GetVerticalAimOffset() override;
    // The UI hide key in a town: the camera follows the local player again
    // (its class settings, and so the zoom, stay).
    void SetTargetToPlayer() override;
    void SetFollowCameraEnable(bool enable) override;
};

// The cutscene manager: the key dispatch's skip key and the cutscene box's
// start (by name, without ending a cinematic talk).
class InGameCutScenePort : public ICutScenePort {
public:
    bool Exists() override;
    bool IsPlay() override;
    bool HandleKey(int keyCode, int state) override;
    void PlayCutScene(const char* name) override;
};

// The registry's movers as a staged performance shows or hides them: the
// monsters first, then the NPCs (quest marks and fades), then the other
// players.
class InGameObjectRegistryPort : public IObjectRegistryPort {
public:
    void SetObjectsVisible(bool visible) override;
    void SetOtherObjectsVisible(bool visible) override;
    void ShowNpcs() override;
    void HideNpcs() override;
};

// Installs the ports (once) or takes them back.
void InstallInGamePorts();
void RemoveInGamePorts();
