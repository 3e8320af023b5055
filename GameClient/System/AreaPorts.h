#pragma once
// What the client-wide key actions, the input listeners and the general
// helpers need of game areas that are not built yet: one small interface per
// area. Each starts as "absent" (no object, nothing happens, false or 0);
// the area installs its implementation when it is built (Set...Port; null
// puts the absent one back). Areas that exist are called directly.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class hkvVec3;
class VTypedObject;
struct TB_MAZE_INFO;

// The local player (object model and players).
class IPlayerPort {
public:
    virtual ~IPlayerPort() = default;
    virtual bool Exists() { return false; }
    // The player's own key processing; true when it used the key.
    virtual bool InputProcess(int keyCode, int state) { return false; }
    // Releases the current event-object interaction.
    virtual void ReleaseEventObject() {}
    virtual std::uint32_t GetStateFlags() { return 0; }
    virtual bool IsInBlockedState() { return false; }
    // True while the personal shop is prepared or open, and without a player.
    virtual bool IsPersonalShopMode() { return true; }
    virtual bool IsOwnInputOnly() { return false; }
    virtual bool HasKeyMotion() { return false; }
    // Ends key-driven motion (key motion 0).
    virtual void EndKeyMotion() {}
    virtual std::uint8_t GetTradeState() { return 0; }
    virtual std::uint32_t GetObjectId() { return 0; }
    virtual int GetLevel() { return 0; }
    virtual std::int64_t GetMoney() { return 0; }
    // The player as the argument windows are opened with.
    virtual void* GetWindowArgument() { return nullptr; }
    // A staged performance shows or hides the player: its input mode, its
    // UI input lock (released when shown) and its visibility.
    virtual void SetPerformanceVisible(bool visible) {}
    virtual void AddAlphaObject(void* object) {}
    virtual void RemoveAlphaObject(void* entity) {}
    // World-change steps of the player: battle mode (0 off, 1 on; the flag
    // plays the stance motion), the entry state of a maze, the appearance
    // points stored again with their own values, and the stop before an
    // entrance window opens.
    virtual void SetBattleMode(int mode, bool stance) {}
    virtual void SetZoneEntryKind(int worldId) {}
    virtual void RefreshFashionPoint() {}
    virtual void StopForWindow() {}
    // While set, leaving a maze portal keeps its entrance window open.
    virtual bool IsEntranceKept() { return false; }
};

// Key bindings of the key options.
class IKeyBindingPort {
public:
    virtual ~IKeyBindingPort() = default;
    // True when the key and the current modifier equal the action's binding.
    virtual bool IsKeyBoundToAction(int actionId, int keyCode) { return false; }
    // The key bound to an action (127: none).
    virtual int GetActionKey(int actionId) { return 127; }
};

// Community managers: the personal room and the league.
class ICommunityPort {
public:
    virtual ~ICommunityPort() = default;
    virtual bool IsRoomEnterCoolTime() { return false; }
    virtual bool IsOwnRoom() { return false; }
    virtual bool HasRoom() { return false; }
    virtual bool IsLeagueMember() { return false; }
    // A party or force member already inside a dungeon (a maze portal then
    // refuses the entry).
    virtual bool IsMemberInDungeon() { return false; }
    // After a maze has loaded: the party's member states cleared, the force
    // members refreshed when their refresh flag is set.
    virtual void ClearPartyMemberStates() {}
    virtual void RefreshForceMembers() {}
    // After a district has loaded: the maze-clear and force notices that
    // arrived during the change are shown.
    virtual void ReleaseWorldChangeNotices() {}
};

// The chat window.
class IChatPort {
public:
    virtual ~IChatPort() = default;
    virtual bool Exists() { return false; }
    virtual bool IsVisible() { return false; }
    virtual bool IsWritingFocused() { return false; }
    virtual void SetDisableChattingWritableMode() {}
    virtual void SendMacroChat(int index) {}
    // A system line (type 7, channel 4, no sender).
    virtual void AddSystemLine(const std::wstring& text) {}
    virtual void AddSystemMessage(std::uint32_t textId) {}
};

// HUD pieces and the entrance lists.
class IHudPort {
public:
    virtual ~IHudPort() = default;
    // The HUD piece in slot 2; true when it used the key.
    virtual bool HandleSlot2Key(int keyCode, int state) { return false; }
    virtual bool MazeEnterHandleKey(int keyCode, int state) { return false; }
    virtual bool CasualRaidEnterHandleKey(int keyCode, int state) { return false; }
    virtual bool IsInfiniteTowerEnterOpen() { return false; }
    virtual bool IsCashShopOpen() { return false; }
    virtual void ShowCashShop() {}
    virtual void ExpandQuickMenu() {}
    virtual bool IsVoiceRingVisible() { return false; }
    virtual void SetVisibleVoiceRing(bool visible) {}
    virtual void SetCrossHairVisible(bool visible) {}
    // The in-game panel has its head-up display.
    virtual bool HasHeadUpDisplay() { return false; }
    // 0 plain, 2 an NPC under the cursor, 3 a switch NPC.
    virtual void SetCrossHairType(int type) {}
    // The dungeon entrance windows a portal opens. Each Open/Show answers
    // whether a window was shown.
    virtual bool IsMazeEnterSwitchedOn() { return false; }
    virtual void CloseMazeEnter() {}
    // The maze entrance list of the portal's window row (head-up index 12);
    // nothing when it is already visible.
    virtual bool OpenMazeEnter(int windowId, int boxId) { return false; }
    // The special-maze entrance (head-up index 20) for an entrance kind.
    virtual bool OpenCasualRaidEnter(int kind, int windowId, int boxId) { return false; }
    virtual bool ShowInfiniteTowerEnter() { return false; }
    // The quest alarm passes an event box the player entered or left to
    // every tracked quest.
    virtual void QuestAlarmEventBox(std::uint32_t boxId) {}
    // The minimap's episode line: a maze row, or null to reset it.
    virtual void SetMiniMapEpisode(const TB_MAZE_INFO* mazeRow) {}
    // Every icon of the minimap and of the world map.
    virtual void ClearMapIcons() {}
    // A notice of text lines (UTF-8) with an empty title.
    virtual void SetNotics(const std::vector<std::string>& lines) {}
};

// The main camera.
class ICameraPort {
public:
    virtual ~ICameraPort() = default;
    virtual bool Exists() { return false; }
    virtual int GetMode() { return 0; }
    virtual float GetVerticalAimOffset() { return 0.0f; }
    // Takes the local player as the follow target again.
    virtual void SetTargetToPlayer() {}
    virtual void SetFollowCameraEnable(bool enable) {}
    // The two vectors the game plug-in's camera request sets.
    virtual void SetVectors(const hkvVec3& first, const hkvVec3& second) {}
};

// The cut-scene manager.
class ICutScenePort {
public:
    virtual ~ICutScenePort() = default;
    virtual bool Exists() { return false; }
    virtual bool IsPlay() { return false; }
    // True when the playing cut-scene used the key.
    virtual bool HandleKey(int keyCode, int state) { return false; }
    virtual void PlayCutScene(const char* name) {}
};

// World and maze facts, and the event direction.
class IWorldPort {
public:
    virtual ~IWorldPort() = default;
    static constexpr int kTown = 0;
    static constexpr int kMaze = 1;
    virtual int GetWorldType() { return kTown; }
    virtual int GetCurrentMazeNumber() { return 0; }
    // The current maze's kind; 22 outside a maze.
    virtual int GetCurrentMazeKind() { return 22; }
    virtual std::uint8_t GetWorldMode() { return 0; }
    // The play scene's flag that allows the skill window.
    virtual bool IsSkillWindowAllowed() { return true; }
    virtual void RequestDirection(int kind) {}
    virtual void StopDirection(int kind) {}
    // The current scene's pick (press true, release false) when it is a
    // game scene; nothing otherwise.
    virtual void OnPick(VTypedObject* object, bool press) {}
    // The running dungeon matching: 0 none, 1 versus, 2 maze.
    virtual int GetAutoMatchingKind() { return 0; }
};

// The object registry's maps, as a staged performance shows or hides them.
class IObjectRegistryPort {
public:
    virtual ~IObjectRegistryPort() = default;
    // The objects of the first map and of the third map: visibility.
    virtual void SetObjectsVisible(bool visible) {}
    virtual void SetOtherObjectsVisible(bool visible) {}
    // Every NPC: showing re-chooses its quest mark; hiding hides the mark
    // and fades the NPC out (1.0 to 0.0 over 0.5 s).
    virtual void ShowNpcs() {}
    virtual void HideNpcs() {}
};

// Server-controlled option switches.
class IServerOptionPort {
public:
    virtual ~IServerOptionPort() = default;
    virtual std::uint8_t GetOption(int index) { return 0; }
};

// Help pop-ups, offered once per account.
class IHelpPopupPort {
public:
    virtual ~IHelpPopupPort() = default;
    virtual void ShowHelpPopup(int id) {}
};

// The windows' own state and the message boxes by message id.
class IWindowPort {
public:
    virtual ~IWindowPort() = default;
    using Answer = std::function<bool(int button)>;
    // The in-game panel's input-blocked state.
    virtual bool IsInputBlocked() { return false; }
    // Cancels or closes the top transient UI state; true when it did something.
    virtual bool HandleEscape() { return false; }
    // The UI interaction state kept by the windows (0 none).
    virtual std::uint32_t GetUIInteractionState() { return 0; }
    // The flag the quest windows read.
    virtual void SetQuestWindowFlag(int value) {}
    // Opens the message box of a message id; the answer gets the pressed
    // button (0 the first).
    virtual void ShowMessageBox(int messageId, Answer answer) {}
    // Keeps a box to be opened later.
    virtual void ReserveMessageBox(int messageId) {}
};

IPlayerPort& PlayerPort();
IKeyBindingPort& KeyBindingPort();
ICommunityPort& CommunityPort();
IChatPort& ChatPort();
IHudPort& HudPort();
ICameraPort& CameraPort();
ICutScenePort& CutScenePort();
IWorldPort& WorldPort();
IServerOptionPort& ServerOptionPort();
IHelpPopupPort& HelpPopupPort();
IWindowPort& WindowPort();
IObjectRegistryPort& ObjectRegistryPort();

void SetPlayerPort(IPlayerPort* port);
void SetKeyBindingPort(IKeyBindingPort* port);
void SetCommunityPort(ICommunityPort* port);
void SetChatPort(IChatPort* port);
void SetHudPort(IHudPort* port);
void SetCameraPort(ICameraPort* port);
void SetCutScenePort(ICutScenePort* port);
void SetWorldPort(IWorldPort* port);
void SetServerOptionPort(IServerOptionPort* port);
void SetHelpPopupPort(IHelpPopupPort* port);
void SetWindowPort(IWindowPort* port);
void SetObjectRegistryPort(IObjectRegistryPort* port);

// Whether an area installed its port (the absent one answers otherwise).
bool IsPlayerPortInstalled();
bool IsKeyBindingPortInstalled();
bool IsCommunityPortInstalled();
bool IsChatPortInstalled();
bool IsHudPortInstalled();
bool IsCameraPortInstalled();
bool IsCutScenePortInstalled();
bool IsWorldPortInstalled();
bool IsServerOptionPortInstalled();
bool IsHelpPopupPortInstalled();
bool IsWindowPortInstalled();
bool IsObjectRegistryPortInstalled();
