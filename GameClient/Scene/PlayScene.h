#pragma once
// The scene that is current while the player is inside a world (a district,
// a maze or the personal room). One object lives for the whole process; it
// is activated after every world load and deactivated before the next one
// or the return to the lobby.
//
// The play scene's side of the message fan-out: its receive table maps each
// (main, sub) key, main * 256 + sub, to a handler. The handled messages are
// listed once, in Scene/PlaySceneMessages.inc, which declares the handlers
// here and builds the table.
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/VString.h"
#include "Engine/hkvMath.h"
#include "Scene/GameCommonScene.h"
#include "Scene/ReceiveTable.h"

class CBatchLayer;
class PlaySceneRoomInteraction;
class InGamePanel_cl;
class VPortalBox;
class CMoverEx;
class XPacket;
class hkvVec3;

// A monster of a spawn box whose creation waits for its delay.
struct STDelayedSpawn {
    int eventId = 0;
    int monsterId = 0;
    float delay = 0.0f;
    hkvVec3 position;
};

// A maze-open notice: the mazes it is about, its text, its kind (false: one
// opened maze, shown through the first maze's row; true: an opened group,
// shown by its text) and whether it was shown.
struct STMazeOpenNotice {
    std::vector<int> worldIds;
    std::wstring text;
    bool kind = false;
    bool shown = false;
};

// The cleared mazes of one maze group, as the server's clear information
// gives them (ids above 0 only).
class MazeClearInfo {
public:
    MazeClearInfo() = default;
    MazeClearInfo(std::uint32_t key, const std::vector<std::uint32_t>& ids) : m_dwKey(key) { SetIds(ids); }
    // Replaces the list with the positive ids.
    void SetIds(const std::vector<std::uint32_t>& ids);
    bool HasId(std::uint32_t id) const;
    std::uint32_t GetKey() const { return m_dwKey; }
    const std::vector<std::uint32_t>& GetIds() const { return m_Ids; }

private:
    std::uint32_t m_dwKey = 0;
    std::vector<std::uint32_t> m_Ids;
};

// An object the scene owns for the process; deleted with the scene.
struct STSceneOwnedObject {
    virtual ~STSceneOwnedObject() = default;
};

class PlayScene : public GameCommonScene {
public:
    using ReceiveFunction = ReceiveEntry<PlayScene>::Handler;

    // Pop-up sequencing bits of m_nPopupFlags.
    static constexpr std::uint32_t kPopupWeeklyMission = 0x01;
    static constexpr std::uint32_t kPopupWeeklyMissionPassed = 0x02;
    static constexpr std::uint32_t kPopupNotices = 0x04;
    static constexpr std::uint32_t kPopupNoticesDone = 0x08;
    static constexpr std::uint32_t kPopupAttendance = 0x10;
    // Maze-end bits of the scene-state word while the play scene is current.
    static constexpr unsigned kStateMazeReward = 0x10000;
    static constexpr unsigned kStateExitPortal = 0x20000;
    static constexpr unsigned kStateBossCleared = 0x40000;
    static constexpr unsigned kStateWaitResult = 0x80000;
    static constexpr unsigned kStateWinPose = 0x100000;
    // Maze-end steps.
    static constexpr int kMazeEndBossCleared = 2;
    static constexpr int kMazeEndResult = 3;
    static constexpr int kMazeEndResultClosed = 4;
    static constexpr int kMazeEndWinPose = 5;
    static constexpr float kMazeEndDelay = 2.0f;
    // World ids from here on are mazes.
    static constexpr int kFirstMazeId = 20000;
    // Seconds the re-entry waits for the server's synchronisation.
    static constexpr float kReenterWait = 5.0f;

    PlayScene();
    ~PlayScene() override;

    // 0 after a complete activation; a negative value (the scene manager's
    // failure route) when the local player or the in-game panel is missing.
    int ActivateScene() override;
    int DeactivateScene() override;
    void DoUpdateScene(float dt) override;
    int RestoreRenderTargets() override;
    int ReleaseRenderTargets() override;
    void OnPadAxis(float newValue, float oldValue, int vertical) override;
    // The key of an action: bound keys go to the keyboard buffer, unbound
    // ones to OnActionKey.
    virtual int OnInputKey(int keyCallback, int action);
    virtual void OnActionKey(int action, bool pressed);

    // Takes the current message and calls the handler of its key; a key with
    // no handler is logged, except (5, 1). Counts a handled message in the
    // socket's message counter and tells the deferred-packet manager that
    // this frame dispatched one.
    bool Notify(IRemoteSnapshot& snapshot, std::uint8_t mainCmd, const STNotifyArgs& args) override;
    // An error reply while in play: the common scene handling, nothing more.
    void OnServerError(IRemoteSnapshot& snapshot, std::uint16_t errorCode) override {
        AbstractScene::OnServerError(snapshot, errorCode);
    }

    // The receive table, in ascending key order.
    static std::span<const ReceiveEntry<PlayScene>> GetReceiveTable();
    static ReceiveFunction FindReceiveFunction(std::uint16_t key);

    // ---- world change, minimap and the personal room ----
    // Leaves the current world for another through the loading scene.
    void ChangeWorld(int worldId, const hkvVec3& position, float yaw);
    void LoadWorldMiniMap();
    // Shows the name of the current zone in the in-game panel's banner.
    void ShowZoneName();
    void OnBatchMenuCommand(int command);
    void RequestMyRoomEditStart();
    void CollectBatchLayout();

    // ---- world re-entry (server move) ----
    // Ends the re-entry: releases the packet lock, asks for the character
    // information, reports the loading done (unless the lobby entry is under
    // way) and clears the deadline and the re-entry flag.
    void FinishWorldReenter();
    void FinishServerMove() { FinishWorldReenter(); }
    // Starts waiting for the server's synchronisation until now + 5 s.
    void StartWorldReenter(float now);
    float GetReenterDeadline() const { return m_fReenterDeadline; }
    void SetReenterDeadline(float deadline) { m_fReenterDeadline = deadline; }

    // ---- activation steps ----
    void InitOnFirstActivate();
    void DisableCollisionGroups();
    void RefreshInGameUI();
    void InitMyRoomData();
    // Builds (or rebuilds) the room's furniture layer from the room data.
    void SetUpRoomLayer();
    // The enter and load answers of a room each advance its loading step; the
    // second builds the room while the wait box shows.
    void CheckMyRoomLoadComplete();
    void SpawnClientMonsters();
    void LoadPhotoFrames();
    void PlaceAuraParticles(bool find);
    // Places (on) or removes the chaos aura's particle effects at the local
    // player.
    void SetChaosAuraEffect(bool on);

    // ---- per-frame pieces ----
    void PlayIntroCamera(const char* szCameraName);
    void UpdateDelayedSpawns(float dt);
    // Converts a point of the 1920 x 1080 layout to the screen, for the pad
    // focus window.
    void ToScreenFocusPosition(float point[2], int offsetX, int offsetY) const;

    // ---- game pad (Scene/PlayScenePad.cpp) ----
    // The pad's twenty controls, 80 to 99, in the scene's input map; the
    // stick axes are 84, 85 (left) and 87, 88 (right).
    static constexpr int kPadFirstControl = 80;
    static constexpr int kPadControlCount = 20;
    // A control not at rest: its number, 1 for a button (0 for an axis) and
    // an axis's direction.
    struct PadControlState {
        int reserved = 0;
        int control = 0;
        int button = 0;
        int direction = 0;
    };
    // A layout row: the pad trigger of each of the controls 92 to 99, and
    // the negative and positive triggers of the right stick's axes.
    struct PadLayout {
        unsigned buttons[8];
        unsigned rightX[2];
        unsigned rightY[2];
    };
    // The Xbox layout for a name holding "xbox", "edge" or "wireless
    // controller" (any case), else the generic one.
    static const PadLayout& FindPadLayout(const std::string& deviceName);
    static bool IsPadAxis(int control) { return control == 84 || control == 85 || control == 87 || control == 88; }
    // The 65 actions the pad chooses from, in priority order.
    static std::span<const int> GetPadPriorityList();
    // The focus name of an in-game dialog index (null when it has none).
    static const char* GetPadFocusName(int dialogIndex);
    void GamePadSetup() override;
    void ProcessPadInput() override;
    void ProcessPadCursorInput() override;
    void UpdatePadFocusWindow();
    void CheckPadFocusWindow();
    // Whether the window of a focus name still holds the pad focus.
    bool IsPadFocusWindowOpen(const std::string& name);
    void UpdatePadHelper(bool padInUse, bool cursorMode);
    bool ApplyWindowPadLayout(const std::string& name);
    bool GetPadFocusWindowPosition(const std::string& name, int& x, int& y);
    int CollectPadControlStates(PadControlState (&out)[kPadControlCount]) const;
    bool IsPadActionHeld(int action) const;

    // ---- pop-up flags ----
    void AddFlags(std::uint32_t bits) { m_nPopupFlags |= bits; }
    void RemoveFlags(std::uint32_t bits) {
        if (m_nPopupFlags != 0) m_nPopupFlags &= ~bits;
    }
    bool HasSceneFlag(std::uint32_t bits) const { return (m_nPopupFlags & bits) != 0; }
    void SetPopupFlags(std::uint32_t value) { m_nPopupFlags = value; }
    std::uint32_t GetPopupFlags() const { return m_nPopupFlags; }
    // The attendance window's turn in the sequence: it waits for a weekly
    // mission window or notices still to be shown, else it passes them.
    void QueueAttendancePopup() {
        if (!HasSceneFlag(kPopupWeeklyMission)) AddFlags(kPopupWeeklyMissionPassed);
        if (!HasSceneFlag(kPopupNotices)) AddFlags(kPopupNoticesDone);
        AddFlags(kPopupAttendance);
    }

    // ---- maze-open notices and the special-maze map ----
    void AddMazeOpenNotice(STMazeOpenNotice notice) { m_MazeOpenNotices.push_back(std::move(notice)); }
    void RemoveMazeOpenNotice(int worldId);
    bool HasMazeOpenNotice(int worldId) const;
    void ClearMazeOpenNotices() { m_MazeOpenNotices.clear(); }
    const std::vector<STMazeOpenNotice>& GetMazeOpenNotices() const { return m_MazeOpenNotices; }
    // Shows each notice not shown yet (a group's text through the general
    // message alarm, one maze through the maze alarm of its row) and marks
    // it shown.
    void ShowMazeOpenNotices();
    // ---- the maze clear records, by maze group key ----
    const MazeClearInfo* FindMazeClearInfo(std::uint32_t key) const;
    // Whether the group's record lists the maze.
    bool HasClearedMaze(std::uint32_t key, std::uint32_t mazeId) const;
    void SetMazeClearInfo(std::uint32_t key, const std::vector<std::uint32_t>& ids);
    void ClearMazeClearInfos() { m_MazeClearInfos.clear(); }
    std::size_t GetMazeClearInfoCount() const { return m_MazeClearInfos.size(); }
    // What play leaves behind before the return to the lobby.
    void TearDownForLobby();
    // The last infinite tower information: the cleared stage and three
    // values the tower entry reads.
    struct InfiniteTowerState {
        std::int16_t clearedStage = 0;
        std::int16_t value2 = 0;
        std::uint64_t value3 = 0;
        std::int16_t value4 = 0;
    };
    const InfiniteTowerState& GetInfiniteTowerState() const { return m_InfiniteTower; }
    // Back in a town from a tower floor (the last maze entered is of kind
    // 7): the tower HUD's chapter, when it holds one, in box 46300 when the
    // tower was finished, else 46302.
    void ShowInfiniteTowerResult();
    std::size_t GetMazeOpenNoticeCount() const { return m_MazeOpenNotices.size(); }
    // The opening group of a maze id, 0 when it has none.
    std::uint16_t GetSpecialMazeGroup(std::uint16_t mazeId) const;
    const std::map<std::uint16_t, std::uint16_t>& GetSpecialMazeOpenMap() const { return m_SpecialMazeOpenMap; }

    // ---- state read and set by the handlers ----
    // The in-game root panel, looked up at each use (the UI can rebuild its
    // panels between visits); null without one.
    InGamePanel_cl* GetInGamePanel() const;
    // Loads the in-game panel's movie ahead of the first play: hidden,
    // paused while hidden, its movie taking no input. Nothing without the
    // panel.
    void PreloadInGamePanel();
    bool IsFirstActivate() const { return m_bFirstActivate; }
    bool IsUpdated() const { return m_bUpdated; }
    // A character is entering from the selection: the one-time start-of-play
    // work runs again for it.
    void PrepareFirstEntry() {
        m_bFirstActivate = true;
        m_bUpdated = false;
        m_bAkashicBookCleared = false;
    }
    int GetMazeEndState() const { return m_nMazeEndState; }
    void SetMazeEndState(int state) {
        m_nMazeEndState = state;
        if (state == kMazeEndBossCleared) m_fMazeEndTimer = 0.0f;
    }
    float GetMazeEndTimer() const { return m_fMazeEndTimer; }
    // The maze's end (boss cleared, reward, exit portal) was read while the
    // scene was not activated: during the loading of the world it is for.
    // The next activation keeps it instead of starting the visit's end anew.
    bool HasMazeEndBeforeActivation() const { return m_bMazeEndBeforeActivation; }
    // The maze's exit portal is kept by its event box id: the world it was
    // announced for may still be loading, and the boxes of a world go with
    // it. GetExitPortal looks the box up in the world's event boxes now
    // (null without an exit portal, or once no portal box has that id).
    std::optional<std::uint32_t> GetExitPortalId() const { return m_ExitPortalId; }
    void SetExitPortalId(std::optional<std::uint32_t> id) { m_ExitPortalId = id; }
    VPortalBox* GetExitPortal() const;
    // The portal box of the world's event boxes with that id, or null.
    static VPortalBox* FindPortalBox(std::uint32_t id);
    CBatchLayer* GetBatchLayer() const { return m_pBatchLayer; }
    const std::list<STDelayedSpawn>& GetDelayedSpawns() const { return m_DelayedSpawns; }
    void AddDelayedSpawn(const STDelayedSpawn& spawn) { m_DelayedSpawns.push_back(spawn); }
    const VString& GetAuraEffectKey() const { return m_strAuraEffectKey; }
    void SetIntroCameraPlayAfterJob(std::function<void()> job) { m_fnIntroCameraPlayAfterJob = std::move(job); }
    bool HasIntroCameraPlayAfterJob() const { return static_cast<bool>(m_fnIntroCameraPlayAfterJob); }
    void SetShowLineUpLog(bool on) { m_bShowLineUpLog = on; }
    bool IsWorldReentering() const { return m_bWorldReenter; }
    void SetWorldReentering(bool on) { m_bWorldReenter = on; }
    std::uint16_t GetWorldEnterValue() const { return m_usWorldEnter; }
    void SetWorldEnterValue(std::uint16_t value) { m_usWorldEnter = value; }
    // The portal the server opened last (0: none yet).
    int GetLastEnabledPortal() const { return m_iLastEnabledPortal; }
    // The relocations a warp runs at its fade's midpoint or once its zone is
    // loaded: the local player alone, or every player in a maze.
    void RunZoneWarp(const hkvVec3& position, float yaw, int portalId);
    void RunMazeWarp(const hkvVec3& position, float yaw, int portalId);

    // The handlers, one per row of the list.
#define QM_RECEIVE(command) void receive_##command(XPacket& packet);
#define QM_RECEIVE_AS(command, handler) void handler(XPacket& packet);
#define QM_RECEIVE_PENDING(command) void receive_##command(XPacket& packet);
#include "Scene/PlaySceneMessages.inc"

    // The handler of the known messages that are dropped quietly.
    void EmptyMethod1Arg(XPacket& packet) {}

    // ---- Receive handlers' helpers and state (PacketHandler/) ----
    // The scripts' wait for a result: sets or clears kStateWaitResult,
    // which the scene's update consults, with its log line.
    void SetWaitResult(bool wait);
    // A character's gesture as the gesture show carries it: a blocked
    // character, an unknown gesture or player shows nothing; a gesture a
    // costume set grants plays only with the set worn. Another player is
    // turned and placed first; the chat has the gesture's line.
    void ShowGesture(std::uint32_t characterId, std::uint32_t gestureId, float x, float y, float z,
                     std::uint32_t motionValue, float direction);
    // The last value the server sent under a system event id, 0 when none came.
    std::uint32_t GetSystemEventValue(std::uint32_t id) const;
    // Another character's relayed move towards (targetX, targetY) from start,
    // and its relayed stop; force snaps to start and turns to the yaw.
    void ApplyRemoteMove(CMoverEx& mover, const hkvVec3& start, float targetX, float targetY, float yaw, float speed,
                         bool force);
    void ApplyRemoteStop(CMoverEx& mover, const hkvVec3& position, float yaw, bool force);
    // The move-direction type of a player heading along directionYaw while
    // facing yaw (degrees): 0 ahead, 1 and 2 to the sides, 3 backwards.
    static int GetMoveDirType(float directionYaw, float yaw);


    // Text kept between item receive handlers.
    std::string m_strHandlerText;

private:
    void _ActivateWorldEvents();
    void _RebuildSpecialMazeOpenMap();
    void _ClearInputState();
    bool _RunMazeEndSequence(float dt);
    // The maze-end handlers: notes a maze end read before the activation.
    void _NoteMazeEndBeforeActivation() {
        if (!IsActivated()) m_bMazeEndBeforeActivation = true;
    }
    // The room layer goes, and with it the room's answers to the local
    // player (when they are the installed ones).
    void _ReleaseRoomLayer();

    CBatchLayer* m_pBatchLayer = nullptr;
    // The local player's room uses, installed while the room layer stands.
    std::unique_ptr<PlaySceneRoomInteraction> m_pRoomInteraction;
    bool m_bFirstActivate = true;
    bool m_bUpdated = false;
    int m_nMazeEndState = 0;
    float m_fMazeEndTimer = 0.0f;
    float m_fUnread = 0.0f;
    std::optional<std::uint32_t> m_ExitPortalId;
    bool m_bMazeEndBeforeActivation = false;
    std::uint16_t m_usWorldEnter = 0;
    std::map<std::uint32_t, std::unique_ptr<STSceneOwnedObject>> m_OwnedObjects;
    std::map<std::uint16_t, std::uint16_t> m_SpecialMazeOpenMap;
    std::vector<STMazeOpenNotice> m_MazeOpenNotices;
    std::unordered_map<std::uint32_t, MazeClearInfo> m_MazeClearInfos;
    InfiniteTowerState m_InfiniteTower;
    VString m_strAuraEffectKey;
    // Held-key and pad state of the play input.
    std::uint8_t m_InputKeys[16 + 32 + 8 + 82] = {};
    float m_fInputAxis[2] = {0.0f, 0.0f};
    std::uint8_t m_InputBytes[2] = {0, 0};
    std::uint32_t m_InputWord = 0;
    // Pad state: held marks of the key-option actions, the evade hold, the
    // virtual mouse buttons, the START / SELECT / B states of cursor mode and
    // the last wheel check (0: never). The previous directions are
    // m_fInputAxis.
    std::uint8_t m_PadHeld[82] = {};
    std::uint8_t m_bPadEvadeHeld = 0;
    float m_fPadLeftClick = 0.0f;
    float m_fPadRightClick = 0.0f;
    float m_fPadKeyStates[3] = {0.0f, 0.0f, 0.0f};
    float m_fPadWheelTime = 0.0f;
    std::function<void()> m_fnIntroCameraPlayAfterJob;
    bool m_bShowLineUpLog = false;
    bool m_bAkashicBookCleared = false;
    bool m_bTransportRiding = false;
    // Terrain and object visibility saved while the local player rides a
    // public transport (-1: nothing saved).
    int m_iSavedTerrainVisibility = -1;
    int m_iSavedObjectVisibility = -1;
    bool m_bItemLineUp = false;
    bool m_bWorldReenter = false;
    bool m_bReservedHandlerState = false;
    float m_fReenterDeadline = 0.0f;
    int m_iLastEnabledPortal = 0;
    std::list<std::uint32_t> m_PendingList;
    std::uint32_t m_nPopupFlags = 0;
    std::list<STDelayedSpawn> m_DelayedSpawns;
    std::map<std::uint32_t, std::uint32_t> m_SystemEvents;
    // ---- end of the receive handlers' block ----

    // ---- The character messages' state
public:
    // The stat lines in the chat window (on by default): the local player's
    // changed stats are written as system lines.
    void SetStatLines(bool on) { m_bStatLines = on; }
    bool HasStatLines() const { return m_bStatLines; }

private:
    bool m_bStatLines = true;

    // ---- The card book (item handlers)
public:
    // Set once the server's card list filled the book; while it is off the
    // scene's activation empties the book.
    bool IsAkashicBookLoaded() const { return m_bAkashicBookCleared; }
    // ---- The escort point
public:
    // The event point of the escort whose effect is on (0: none); a failed
    // quest ends that effect.
    std::uint32_t GetEscortPointId() const { return m_dwEscortPointId; }
    void SetEscortPointId(std::uint32_t id) { m_dwEscortPointId = id; }

private:
    std::uint32_t m_dwEscortPointId = 0;

    // ---- The maze-entry confirmation
public:
    // The maze-entry box of a message id for a maze: the maze's name with
    // the cost (0 or more) or with its level and kind (below 0). Nothing
    // without the message row, the pop-up row or the maze row.
    void ShowMazeEntryConfirm(int messageId, int mazeId, std::function<void(int)> answer, int cost);

    // ---- The own skill list
public:
    // Set once the server's skill list has been taken.
    bool IsSkillListLoaded() const { return m_bSkillListLoaded; }

private:
    bool m_bSkillListLoaded = false;
};
