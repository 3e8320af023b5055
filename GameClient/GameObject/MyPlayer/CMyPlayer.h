#pragma once
// The local player: the player character this client controls. On top of
// CPlayer it carries the user's input (key events, held movement keys,
// buffered attack keys), the movement reports to the server, the input-lock
// bits, the state queries the input asks and the per-frame upkeep of its
// many small timers.
//
// Features of later work (attacks and skills, jump, evade and dash step,
// pick-up, quick slots, markers, lock-on, overlays, capture, rooms) are
// hooks here: each records its call in the action journal until it lands.
//
// Files: CMyPlayer.cpp (life cycle, scene changes, locks and input
// policies), CMyPlayerFrame.cpp (pre-think and think), CMyPlayerInput.cpp
// (key events and held-key queries), CMyPlayerMove.cpp (movement keys,
// pre-attack keys and movement reports), CMyPlayerState.cpp (state queries
// and state hooks).
#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VPrefab.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/MyPlayer/MyPlayerParts.h"
#include "GameObject/MyPlayer/MyPlayerValues.h"
#include "GameObject/Player/CPlayer.h"

struct TB_DECK_BONUS;
struct TB_DIVERGENCE;
struct TB_GESTURE;
class CDropObject;
class CInteractiveObject;
class CNpc;
class CSocialItemObject;

class CMyPlayer : public CPlayer, public IVisCallbackHandler_cl, protected MyPlayerValues {
    V_DECLARE_DYNCREATE(CMyPlayer)

public:
    CMyPlayer();
    // A local-player object made by a script: it is not the client's own
    // player, so it neither reads the system mouse speed nor takes the
    // engine's scene-load callbacks.
    struct ScriptMade {};
    explicit CMyPlayer(ScriptMade);
    ~CMyPlayer() override;
    bool IsScriptMade() const { return m_bScriptMade; }

    // ===== Life cycle and scene changes (CMyPlayer.cpp) ======================
    void InitFunction() override;
    void DeInitFunction() override;
    void Destroy() override;
    void SceneChanged() override;
    void OnBeforeSceneChange() override;
    // The play scene shows the world: the player is put at the entry
    // position, its input released and its movement reports allowed.
    void ActivateInWorld();
    // The play scene's world entry (the same as ActivateInWorld).
    void OnEnterWorld() {
        ActivateInWorld();
        m_byWorldReady = 1;
        m_bySocialHold = 0;
    }
    void RefreshHudForMap();
    // Between the engine's two scene-load callbacks every message is dropped.
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;
    void MessageFunction(int id, std::intptr_t paramA, std::intptr_t paramB) override;
    bool IsMyPlayer() const override { return true; }
    // The world was entered and its map is no town (type 6).
    bool IsWorldEnteredNotType6() const override;
    // Set while a world loads (between the two scene-load callbacks).
    static inline bool s_bWorldLoading = false;

    // Forget the out-of-view players and the zombie list.
    void ClearWorldLists() {
        m_vecZombieList.clear();
        m_vecOutOfViewPlayers.clear();
    }
    // The player's event boxes: the boxes of entity type 0, then the boxes
    // the player tests (types 3, 5, 8, 11, 13, 14, 15, 17, 9, 18 and 20, in
    // this order, each once; type 11 only of object kind 0, 1 or 4), the
    // portals getting the effect their episodes give.
    void CollectEventBoxes();
    // With `test` false the stored answer; with true whether a box of type
    // 18 of the player's list holds the player (and that is stored).
    using CPlayer::IsInAreaEventBox;
    bool IsInAreaEventBox(bool test);
    bool IsInEventBoxType20(const hkvVec3& position) const;
    // Whether the player stands in an event box of type 18 (the party
    // recruit places of the special mazes); the flag is not read.
    bool IsInsideEventBox18(bool test) const;

    // ===== Per-frame work (CMyPlayerFrame.cpp) ===============================
    void PreThinkFunction() override;
    void ThinkFunction() override;

    // ===== Input (CMyPlayerInput.cpp) ========================================
    enum KeyState : int { eKeyState_Press = 0, eKeyState_Release = 1, eKeyState_DoublePress = 2,
                          eKeyState_DoubleRelease = 3 };
    // 0 refused or not handled, 1 handled.
    int InputProcess(int key, int state);
    bool IsMoveKeyHeld() const;
    int GetHeldAttackKey() const;
    int GetHeldSkillKey() const;
    int GetMoveKeyFlags() const;
    void UpdateMoveDirType(const void* data);

    // ===== Movement keys and pre-attack keys (CMyPlayerMove.cpp) =============
    void MoveKeyCheck();
    void CheckPreAttackKey();
    void BufferPreAttackKey(int key);
    bool CanCancelIntoKey(int key) const;

    // ===== Movement reports (CMyPlayerMove.cpp) ==============================
    void CheckSendMovePacket(bool force) override;
    void RequestMoveSync();
    virtual void SyncMoveField(bool force);
    virtual void SyncMoveTown();
    void ClearPendingMoveRecord();
    // 100 while dashing, else 1 with status 0x100, else 0.
    std::uint8_t GetMoveByte() const;
    // Interval profile 0..3.
    void SetMoveSyncMode(int mode) { m_nMoveSyncMode = mode; }
    int GetMoveSyncMode() const { return m_nMoveSyncMode; }
    // Movement requests may be sent (the builders send nothing while clear).
    bool IsMoveSync() const { return m_bMoveSent; }
    void SetMoveSync(bool on) { m_bMoveSent = on; }

    // ===== State queries (CMyPlayerState.cpp) ================================
    bool IsCanMove() const override;
    bool IsCanAttack() const override;
    // The second skill-use state test (one skill action of the player).
    virtual bool CanUseSkillStateSimple() const;
    virtual bool IsCanJump() const;
    virtual bool CanUseEvade() const;
    virtual bool IsHitEvadeState() const;
    virtual bool CanDashStep() const;
    // 1 widens the hit-evade states to 15..23 (else 17..23).
    static inline int s_nWideHitEvade = 0;

    // ===== State hooks (CMyPlayerState.cpp) ==================================
    void OnChangeGroundState(int state);
    int ChangeBattlePose(bool pose, bool playMotion) override;
    // Before a channel change: a player in its battle stance leaves it
    // without a motion or a request, and the quick-slot bar shows the
    // peaceful look again.
    void ResetStance();
    void StopMoving();
    // Whether the player may act now: not flying, knocked down, in a
    // control state or held by a conversation the NPC window ended itself.
    virtual bool IsFreeStanding() const;
    void OnDeath();
    void OnRevive(int withSkill);
    void ResetControlStates();
    void OnDieFade() {}
    void SetCameraYawBehind(float yaw);
    void SetHp(std::int64_t hp);

    // ===== Input locks and input policies (CMyPlayer.cpp) ====================
    using eInputLock = MyPlayerParts::eInputLock;
    using enum MyPlayerParts::eInputLock;
    // Each returns whether input is allowed afterwards.
    bool AddInputLock(std::uint32_t bits);
    bool RemoveInputLock(std::uint32_t bits);
    // Bit 2 has owners: enable false takes a hold for the owner (once per
    // owner), true gives it back; the bit stays while any owner holds it.
    bool SetUIInputLock(bool enable, const void* owner = nullptr);
    std::uint32_t GetInputLock() const { return m_nInputLock; }
    bool IsInputLocked() const { return m_nInputLock != 0; }
    bool GetEnableInputProcess() const { return m_bEnableInputProcess; }
    bool GetEnableAttackInputProcess() const { return m_bEnableAttackInputProcess; }
    void SetEnableAttackInputProcess(bool on) { m_bEnableAttackInputProcess = on; }
    // Skill and Akashic keys are refused up to and including this tick.
    void BlockSkillInputUntil(std::uint64_t tick) { m_nSkillInputBlockedUntil = tick; }
    bool GetEnableSkillAndAkashicInputProcess();
    // The tick count skill blocks compare with (milliseconds).
    static std::uint64_t TickCount();
    static void SetTickCountForTest(std::uint64_t tick);

    // The server's focus request in a maze: the play scene's next update
    // shows the focus message (ProcessMazeExitRequest: input locked, the
    // screen focused on the player, box 20035) and clears the request.
    void RequestMazeExit() { m_bMazeExitRequested = true; }
    bool IsMazeExitRequested() const { return m_bMazeExitRequested; }
    void ClearMazeExitRequest() { m_bMazeExitRequested = false; }
    bool IsMazeExitPromptShown() const { return m_bMazeExitPromptShown; }
    void ProcessMazeExitRequest();
    bool IsTutorialActionAllowed(std::uint8_t skillType) const;
    void ResetTutorialActionList() { m_vecTutorialActionList.clear(); }
    void AddTutorialActionSkill(int skillType) { m_vecTutorialActionList.push_back(static_cast<std::uint8_t>(skillType)); }
    const std::vector<std::uint8_t>& GetTutorialActionList() const { return m_vecTutorialActionList; }
    void SetTutorialLock(bool on) { m_bTutorialLock = on; }
    bool GetTutorialLock() const { return m_bTutorialLock; }
    // Sends the warp request (4, 7): current district, the portal, 0. True
    // when it went out; nothing changes here.
    bool WarpToPortal(int portalId);
    // The alpha-object list: entities faded between camera and player, each
    // once. Only compared, never dereferenced here.
    void AddAlphaObject(VisBaseEntity_cl* entity);
    void RemoveAlphaObject(VisBaseEntity_cl* entity);
    std::vector<VisBaseEntity_cl*> GetAlphaObjects() const;
    // Each frame: a registered object within 1000 units of the player turns
    // see-through (0.01 with the camera inside its box, else 0.3); with none
    // near, every object is opaque again. Objects the engine removed drop out.
    void UpdateAlphaObjects();
    // The look-at camera's alpha for the player (nothing while hidden).
    void ApplyCameraAlpha(float alpha);
    // The look pitch: the main camera's pitch, negated (degrees).
    float GetLookPitch() const;
    // The point under the mouse cursor, 2500 units out at most.
    bool GetLookAtTarget(hkvVec3& out) const;
    // Kind 1 is the direct turn: the yaw at once, kept as the direct yaw.
    void ApplyYaw(float yaw, int mode) override;
    // The learn-skill request (6, 113) for the skill; true when it went out.
    bool LearnSkill(std::uint32_t skillId);
    // True when the skill is in one of the 40 divide entries of the current
    // skill set with a level above 0.
    bool IsLearn(std::uint32_t skillId) const;
    bool IsSkillLearnt(std::uint32_t skillId) const { return IsLearn(skillId); }
    // The class's extra skill (class x 10000000 + 5000211) is among the
    // learnt list's entries or its special entries.
    bool IsClassExSkillAvailable() const;
    // The first usable skill of the deck page is of type 18.
    bool IsDeckSkillType18(int page);
    // The deck bonuses of slots 1..3 for the player's level (a test
    // character without a server).
    void InitDeckBonus();
    // What the worn items and their sets add to options of the kind for the
    // skill group (0 in map kind 15).
    int GetEquipSkillOptionBonus(int optionKind, std::uint32_t skillGroup);
    // The gesture grants of the active costume sets (computed when empty).
    const std::vector<std::uint32_t>& GetActiveCostumeSetList();
    void OnCostumeSetChanged(bool cleared, std::uint32_t itemId) override;
    void OnCostumeSetRefresh(bool cleared) override;
    // Turns the maximum height offset on (scripts have no way back).
    void SetUseMaxHeightOffSet() { m_bUseMaxHeightOffset = true; }
    bool GetUseMaxHeightOffSet() const { return m_bUseMaxHeightOffset; }
    int ApplySkillNaviKey(int key) const;
    void SetSkillNaviKeyTime(float seconds) { m_fSkillNaviKeyTime = seconds; }
    float GetSkillNaviKeyTime() const { return m_fSkillNaviKeyTime; }
    // The skill page whose slot key NaviSkill becomes.
    void SetSkillPageIndex(int index) { m_nSkillPageIndex = index; }

    // ===== Skill use (CMyPlayerState.cpp) ====================================
    // The three deck bonuses of the skill page on the bar (positions 1-3 of
    // an open chain), and the one of the skill being used.
    void SetDeckBonus(int position, const TB_DECK_BONUS* row);
    const TB_DECK_BONUS* GetDeckBonus(int position) const;
    const TB_DECK_BONUS* GetDeckBonusForSkill(std::uint32_t skillId) const;
    void SetUsingDeckBonus(const TB_DECK_BONUS* row) { m_pUsingDeckBonus = row; }
    const TB_DECK_BONUS* GetUsingDeckBonus() const { return m_pUsingDeckBonus; }
    // The duration of a skill's action in seconds; 0 without a tb_Skill row.
    // The action files give it; until they are read for it, the time set
    // here per skill (0 when none was set).
    float GetSkillActionTime(std::uint32_t skillId) const;
    void SetSkillActionTime(std::uint32_t skillId, float seconds);
    // The chosen divergence of a learned skill (current skill set), or null.
    const TB_DIVERGENCE* GetSkillDivergence(std::uint32_t skillId) const;
    bool IsAlternativeMode() const override { return m_bAlternativeMode; }
    void SetAlternativeMode(bool on) { m_bAlternativeMode = on; }
    // The id a divergence replacement must not produce.
    std::uint32_t GetExcludedDivergenceSkill() const { return m_dwExcludedDivergenceSkill; }
    void SetExcludedDivergenceSkill(std::uint32_t id) { m_dwExcludedDivergenceSkill = id; }
    // Current resource values (2 and 3: the skill resources, 16: the card
    // resource); 0 outside the array.
    static constexpr int kCurrentValueCount = MyPlayerParts::kCurrentValueCount;
    float GetCurrentValue(int index) const {
        return index >= 0 && index < kCurrentValueCount ? m_fCurrentValues[index] : 0.0f;
    }
    void SetCurrentValue(int index, float value) {
        if (index >= 0 && index < kCurrentValueCount) m_fCurrentValues[index] = value;
    }

    // ===== Hooks of later work ===============================================
    // One call of a hook: its name and up to three arguments.
    using ActionCall = MyPlayerParts::ActionCall;
    static constexpr std::size_t kActionJournalSize = 64;
    const std::deque<ActionCall>& GetActionJournal() const { return m_ActionJournal; }
    void ClearActionJournal() { m_ActionJournal.clear(); }
    virtual int ActionPickup(CDropObject* drop = nullptr);
    virtual int UseBreakSkill();
    virtual void UseAkashicCard(int slot);
    virtual void UseQuickSlotItem(int slot);
    // In a maze whose row bans items: the item quick slots are refused and
    // drawn unusable.
    static bool AreMazeItemsBanned();
    virtual void CancelInteraction(bool tellServer);
    // What the evade hook answers (tests).
    bool m_bEvadeHookStarts = false;

    // ===== Members read by windows, handlers and tests =======================
    void SetAutoRun(bool on) { m_bAutoRun = on; }
    bool IsAutoRun() const { return m_bAutoRun; }
    std::uint8_t GetMoveKeyFlagsSent() const { return m_byMoveKeyFlags; }
    void SetComboInputDeadline(float t) { m_fComboInputDeadline = t; }
    // Whether the player may climb onto an object now: alive and not on
    // another ride.
    bool CanRideObject() const { return !IsStatus(ST_DEAD | ST_NO_HP) && GetRideHostID() == 0; }
    // The combo display shows a count (the HUD's combo counter reads it).
    void ShowComboCount(int count) { m_iShownComboCount = count; }
    int GetShownComboCount() const { return m_iShownComboCount; }
    void SetInputFlags(int flags) { m_nInputFlags = flags; }
    int GetInputFlags() const { return m_nInputFlags; }
    void SetGestureActive(bool on) { m_bGestureActive = on; }
    void SetUsingDoor(int door) { m_byUsingDoor = static_cast<std::int8_t>(door); }
    void SetCursorModeLock(bool on) { m_byPadFlags[2] = on ? 1 : 0; }
    bool IsCursorModeLocked() const { return m_byPadFlags[2] == 1; }
    bool IsSteppingAway() const { return m_bSteppingAway; }
    void SetSteppingAway(bool on) { m_bSteppingAway = on; }
    void SetOnPublicTransport(bool on) { m_bOnPublicTransport = on; }
    bool IsOnPublicTransport() const { return m_bOnPublicTransport; }
    int GetEvadeKey() const { return m_nEvadeKey; }
    int GetAttackReleaseCount() const { return m_nAttackReleaseCount; }
    void SetLastJumpTime(float t) { m_fLastJumpTime = t; }
    void SetJumpRefused(bool on) { m_byPadFlags[1] = on ? 1 : 0; }
    void SetBattleLevels(int kind4, int kind5) { m_nEvadeLevel = kind4, m_nCounterLevel = kind5; }
    float GetControlTutorialTime() const { return m_fControlTutorialTime; }
    void SetControlTutorialTime(float t) { m_fControlTutorialTime = t; }
    void SetCombatTime(float t) { m_fCombatTime = t; }
    float GetCombatTime() const { return m_fCombatTime; }
    void SetPendingInputClearTime(float t) { m_fPendingInputClearTime = t; }
    float GetPendingInputClearTime() const { return m_fPendingInputClearTime; }
    void SetSkillKeepTime(float t) { m_fSkillKeepTime = t; }
    void SetCameraEventDelay(float t, int mode) { m_fCameraEventDelay = t, m_nCameraEventArg = mode; }
    void AddZombie(std::uint32_t id);
    const std::vector<std::uint32_t>& GetZombieList() const { return m_vecZombieList; }
    void SetPushOut(float time, float distance) { m_fPushOutTime = time, m_fPushOutDistance = distance; }
    void SetDeathCountdown(float t) { m_fDeathCountdown = t; }
    float GetDeathCountdown() const { return m_fDeathCountdown; }
    bool IsWaitPlacement() const { return m_bWaitPlacement; }
    void SetRoomExitReason(int reason) { m_nRoomExitReason = reason; }
    // The room door flag the server sets with door 255 (the room menu's
    // leave button asks only while it is set).
    void SetRoomDoorFlag(std::uint8_t flag) { m_byRoomDoorFlag = flag; }
    std::uint8_t GetRoomDoorFlag() const { return m_byRoomDoorFlag; }
    // Set from the server's furniture use until the fade before it ends.
    void SetFurnitureTransition(bool on) { m_byFurnitureTransition = on ? 1 : 0; }
    bool IsFurnitureTransition() const { return m_byFurnitureTransition != 0; }
    // The room value of the personal room entered (sign-extended).
    void SetMyRoomId(int id) { m_nMyRoomId = id; }
    int GetMyRoomId() const { return m_nMyRoomId; }
    float GetLastEscapeRequestTime() const { return m_fLastEscapeRequestTime; }
    void SetLastEscapeRequestTime(float t) { m_fLastEscapeRequestTime = t; }
    // The state byte the own character's answer brings.
    std::uint8_t GetPlayerState() const { return m_byPlayerState; }
    void SetPlayerState(std::uint8_t state) { m_byPlayerState = state; }
    // The three fashion values and the bonus byte; a change marks them for
    // the display.
    void SetFashionPoint(int first, int second, int third, std::uint8_t bonus);
    int GetFashionPoint(int index) const { return index >= 0 && index < 3 ? m_nFashion[index] : -1; }
    std::uint8_t GetFashionBonus() const { return m_byFashionBonus; }
    int GetSavedMouseSpeed() const { return m_nSavedMouseSpeed; }
    float GetDirectYaw() const { return m_fDirectYaw; }
    std::uint32_t GetTargetNpcID() const { return m_dwTargetNpcID; }
    void SetTargetNpcID(std::uint32_t id) { m_dwTargetNpcID = id; }
    int GetGroundStateCount() const { return m_nGroundStateCount; }
    VisObject3D_cl* GetListenerAnchor() const { return m_spSoundListener.GetPtr(); }
    void SetListenerAnchor(VisObject3D_cl* anchor) { m_spSoundListener = anchor; }
    bool IsLandedSinceEntry() const { return m_bLandedSinceEntry; }

    // Dead: status bit kStatusDead of the game object.
    static constexpr std::uint32_t kStatusDead = 2;
    bool IsDead() const { return IsStatus(kStatusDead) != 0; }

    // Room exit: set by the personal-room exit request, cleared by the enter
    // and create requests. Clear when built.
    bool IsRoomExit() const { return m_byRoomExit != 0; }
    void SetRoomExit(bool on) { m_byRoomExit = on ? 1 : 0; }
    // Social item: while set, one social-item start, use or stop request may
    // go out (it clears the flag); the answers, the error replies and a world
    // change set it again. Set when built.
    bool IsSocialItemReady() const { return m_bSocialItemRequestReady; }
    void SetSocialItemReady(bool on) {
        m_bSocialItemRequestReady = on;
        m_fSocialItemGateClosedAt = -1.0f;
    }
    // A request closes the gate at `now` (engine seconds); one left
    // unanswered for kSocialItemAnswerWait seconds no longer keeps it closed
    // (a gate closed otherwise stays closed).
    static constexpr float kSocialItemAnswerWait = 10.0f;
    void CloseSocialItemGate(float now) {
        m_bSocialItemRequestReady = false;
        m_fSocialItemGateClosedAt = now;
    }
    bool IsSocialItemAnswerOverdue(float now) const {
        return !m_bSocialItemRequestReady && m_fSocialItemGateClosedAt >= 0.0f &&
               now - m_fSocialItemGateClosedAt >= kSocialItemAnswerWait;
    }
    // The social-item state value (set to 1 once every user of an item has left).
    int GetSocialItemStateValue() const { return m_nSocialItemStateValue; }
    void SetSocialItemStateValue(int value) { m_nSocialItemStateValue = value; }

    using Profile = MyPlayerParts::Profile;
    const Profile& GetProfile() const { return m_Profile; }
    void SetProfile(Profile profile) { m_Profile = std::move(profile); }

    using MoveSyncState = MyPlayerParts::MoveSyncState;
    const MoveSyncState& GetMoveSyncState() const { return m_MoveSync; }
    using TownSync = MyPlayerParts::TownSync;
    const TownSync& GetTownSync() const { return m_Town; }
    // A town jump reported 0.7 s after it happened.
    void QueueTownJump(std::uint8_t arg) { m_Town.jumpPending = true, m_Town.jumpTimer = 0.0f, m_Town.jumpArg = arg; }

    // ---- What the play scene reads and sets on the local player ----
    // The window input lock bit (SetUIInputLock keeps its owners).
    static constexpr std::uint32_t kUIInputLock = eInputLock_UI;
    // Set by the world entry; the play scene plays the district's intro
    // camera once and clears it.
    bool m_bIntroCameraMark = false;
    // The victory pose at a maze's end: 0 asks to be called again next
    // frame, 1 is done (CMyPlayerVictory.cpp).
    int StartVictoryPose();
    bool StartWinPose() { return StartVictoryPose() == 1; }
    void EndVictoryPose();
    // True while a victory motion plays or its camera animation runs.
    bool IsCameraDirectingActive() const;
    bool IsVictoryPoseActive() const { return m_bVictoryPoseActive; }
    // Victory motions: one entry per tb_Win_Pose row of the class, owned
    // and selected as the server's list says.
    using WinMotion = MyPlayerParts::WinMotion;
    void SetWinMotionList(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& list);
    bool SelectWinMotion(std::uint32_t id, bool selected);
    void ClearWinMotionSelection();
    bool IsWinMotionUnavailable(std::uint32_t id) const;
    void PickWinMotion(int& motionClass, std::uint32_t& winPoseId) const;
    // Binds the entries to the player's animations once per player (in a
    // maze not of kind 6): all of them, or those of one animation name.
    void SetupWinMotionClass();
    void SetupWinMotionClass(const char* animation);
    bool IsWinMotion(int motionClass) const override;
    const std::map<std::uint32_t, WinMotion>& GetWinMotions() const { return m_mapWinMotion; }
    bool IsWinMotionChanged() const { return m_bWinMotionChanged; }
    void SetWinMotionChanged(bool on) { m_bWinMotionChanged = on; }
    // The developer overlays drawn by the player each frame.
    void SetShowServerInfo(bool on) { m_bShowServerInfo = on; }
    bool IsShowServerInfo() const { return m_bShowServerInfo; }
    void SetShowMemoryInfo(bool on) { m_bShowMemoryInfo = on; }
    bool IsShowMemoryInfo() const { return m_bShowMemoryInfo; }
    // (CMyPlayerDebug.cpp) The scope visualiser's text block about the
    // player, its target and the camera, and the server and memory blocks.
    void DrawDebugInfo();
    void DrawServerAndMemoryInfo();
    void DebugDrawDirections() override { DrawDebugInfo(); }
    // Allows movement and world requests; a world change clears it.
    std::uint8_t m_byWorldReady = 0;
    // Holds back social-item requests during a world change.
    std::uint8_t m_bySocialHold = 0;
    // The challenge byte of the last world entry answer.
    std::uint8_t m_byChallenge = 0;
    // The departed list is the out-of-view list: players that left the view
    // while no object of theirs existed, and monsters the server reported
    // dead (CMyPlayerRecords.cpp).
    void AddDepartedPlayer(std::uint32_t id) { AddOutOfViewPlayer(id); }
    void RemoveDepartedPlayer(std::uint32_t id) { RemoveOutOfViewPlayer(id); }
    bool IsDepartedPlayer(std::uint32_t id) const { return IsOutOfViewPlayer(id); }

    // ===== Attacks, skills, action events, skill start/end/charge, buffs ====
    // (CMyPlayerAttack.cpp and its neighbours)
    // The pending skill: the skill whose use request (6, 8) or (6, 26) of
    // this player the server has not answered yet (0: none). Attacks, jumps,
    // evades and skills wait while it is set; the skill answers and the play
    // scene's activation clear it (SetPendingSkill(0)).
    static std::uint32_t GetPendingSkill();
    static void SetPendingSkill(std::uint32_t skillId);
    static bool IsSkillRequestPending() { return GetPendingSkill() > 0; }

    // ---- Attacks and skills (CMyPlayerAttack.cpp) ----
    // Attack kinds: what an attack key means in the player's state.
    using eAttackKind = MyPlayerParts::eAttackKind;
    using enum MyPlayerParts::eAttackKind;
    // Starts the attack of an attack key: continue the combo when `combo` is
    // set, skip the hit-reaction test when `forced` is set.
    virtual void ActionAttack(int key, int combo, int forced);
    // Uses the skill of quick slot 0..5; 0, a message id or an internal value
    // (callers only test non-zero).
    virtual int ActionSkill(int slot);
    // The skill core: 0 or the use-check message id; -1 when refused before
    // the check or when a direct-action skill went to the server.
    int UseSkill(int skillId, bool formVariant, int slot, bool verify);
    // A skill a buff grants (request (6, 26)); 0 when started or not applicable.
    int UseBuffSkill(int skillId);
    std::uint8_t GetAttackKind(int key) const;
    bool IsAirAttackSet(std::uint8_t kind) const;
    // The skill of an attack key at a combo step; step and kind may change
    // (a missing step restarts at 0, a cooling dash attack falls back).
    int GetAttackSkillId(int key, std::uint8_t& step, std::uint8_t& kind, bool air);
    int GetKindSkillId(std::uint8_t kind, std::uint8_t variant, std::uint8_t step) const;
    // The level of an attack kind 1..12 in the current skill set (0: none).
    int GetKindLevel(int kind) const;
    // The motion a skill plays (-1: none).
    int GetSkillMotion(int skillId);
    void UpdateSkillFacing(int cameraMode, const TB_SKILL* row, bool forced);
    void FaceHeldMoveKeys();
    void AutoTargetNearest();
    std::uint8_t GetComboStep() const { return m_byComboStep; }
    std::uint8_t GetLastAttackKind() const { return m_byLastAttackKind; }
    int GetComboBranch() const { return m_nComboBranch; }
    int GetChargeKey() const { return m_nChargeKey; }
    float GetComboInputDeadline() const { return m_fComboInputDeadline; }
    // The skill before the current one (sent with every skill request).
    std::uint32_t GetLastSkillId() const { return m_dwLastSkillId; }
    // Whether a skill acts only on the server's answer.
    bool IsDirectActionSkill(const TB_SKILL* row) const;
    // The reason of the last refused attack (tests and the debug log).
    const char* GetLastAttackRefusal() const { return m_szLastAttackRefusal; }

    // ---- Skill start, end and charge (CMyPlayerSkill.cpp) ----
    void StartSkill(int skillId, int arg) override;
    void EndSkill() override;
    // Ends the skill in progress (a cutscene starts): EndSkill.
    void EndCurrentSkill() { EndSkill(); }
    // A forced end (hit, death, interruption, world change).
    virtual void CancelSkill();
    // Turns for a skill row; `facing` makes the turn immediate.
    void ChooseSkillFacing(const TB_SKILL* row, int facing);
    // The skill's length: first animation, middle (fixed time or animation)
    // and last animation; 0 without a row.
    float GetSkillDuration(int skillId) const;
    // The hold-to-charge attack armed by a junction event: hold thresholds
    // t1 < t2 (seconds) and the levels they give.
    using ChargeDefinition = MyPlayerParts::ChargeDefinition;
    void ArmChargeAttack(int keyMode, const ChargeDefinition& definition, float duration);
    void ClearChargeAttack();
    // Each frame: chooses the level by the hold time and starts the charged
    // attack at the release deadline.
    void UpdateChargeAttack();
    // The level a hold of `held` seconds reaches (0: none). A zero or
    // negative hold or threshold never reaches its level.
    static int ChooseChargeLevel(float held, const ChargeDefinition& definition);
    int GetChargedAttackLevel() const { return m_Charge.attackLevel; }
    bool IsChargeAttackArmed() const { return m_Charge.keyMode > 0; }
    // A skill queued to follow the ending one (0: none) and its argument.
    int GetQueuedFollowUpSkill() const { return m_nQueuedFollowUp; }
    int GetQueuedFollowUpArg() const { return m_nQueuedFollowUpArg; }
    void ClearQueuedFollowUp() { m_nQueuedFollowUp = 0, m_nQueuedFollowUpArg = 0; }
    void SetFollowUpTarget(std::uint32_t id) { m_dwFollowUpTarget = id; }
    // Whether an aim skill lowered the system mouse speed.
    static bool IsMouseSpeedLowered() { return !s_bMouseSpeedRestored; }

    // ---- Action events and motion hooks (CMyPlayerActionEvents.cpp) ----
    friend struct CMyPlayerActionEvents;
    // The player's own handling of action events (camera, junctions, input
    // flags, warps); other kinds go to the player's base handling.
    bool ActionBufferProcess(tagACTION_BUFFER& entry) override;
    // A motion change of the player: input flags, combo step and window.
    int SetMotion(int motion, bool keep, int unused = 0) override;
    int GetJunctionMode() const { return m_nJunctionMode; }
    int GetPendingBranch() const { return m_nPendingBranch; }
    float GetCameraEventDelay() const { return m_fCameraEventDelay; }
    // The end of an action: no running skill, the action-ended flag, and the
    // held Up/Down and Left/Right keys kept as the second buffered pair
    // (after motion 35, or when asked to remember them).
    void OnActionEnd(int motion) override;
    // After standing: 31 (lower-body walk) with an upper-body action, 33
    // dashing without a direction, else the walk of the held keys.
    int GetNextMotion() override;
    bool IsActionEnded() const { return m_bActionEnded; }
    void SetActionEnded(bool on) { m_bActionEnded = on; }
    void SetRememberKeysAtActionEnd(bool on) { m_bRememberKeysAtActionEnd = on; }
    // A skill whose action plays no motion of its own runs (set at its
    // start, cleared at the action's end).
    bool IsNoMotionSkill() const { return m_bNoMotionSkill; }
    void SetNoMotionSkill(bool on) { m_bNoMotionSkill = on; }
    // The key pair of a buffered dash step (0 the first pair, 1 the second).
    int GetBufferedPairKey(int pair, int index) const;
    // The hold-key flag: DefaultAttack (or SpecialAttack of a type-10 skill)
    // is held through a holding skill.
    bool IsHoldKey() const { return m_bHoldKey; }
    // The skill keep gauge: its start (user-data kind 21) sets the keep
    // time; a motion change in phase 1 starts the keep phase once; the keep
    // gauge's value shows on the head-up display.
    void StartSkillKeepGauge(int kind, float value) override;
    void OnSkillKeepStart();
    void SetSkillKeepGauge(int kind, float value) override;
    bool IsSkillKeepStarted() const { return m_bSkillKeepStarted; }
    // A skill's camera animation (action event 43) plays on the main camera;
    // the skill's end stops it.
    bool IsSkillCameraAnimation() const { return m_bSkillCameraAnimation; }
    float GetSkillKeepGaugeValue() const { return m_fSkillKeepGaugeValue; }
    float GetSkillKeepTime() const { return m_fSkillKeepTime; }

    // ---- Buffs, target and gauges (CMyPlayerBuffs.cpp) ----
    // The combo count: plays the combo effect of the tb_Combo_Buff row the
    // count passed, then stores and shows the count.
    void SetComboCount(int count) override;
    // The tb_Combo_Buff key whose effect a change from `previous` to `count`
    // plays (0: none); the grade to show goes to `grade`.
    static int FindComboEffect(int previous, int count, int& grade);
    // ===== end of attacks block ==============================================



    // ===== Skill aids, turning, damage feedback; jump, evade, dash step =====
    // (CMyPlayerJump.cpp and its neighbours)
    // Get-up jump while lying, double jump when granted, else a jump (sent
    // at once in an entered field, queued in a town).
    virtual void ActionJump();
    virtual bool CanDoubleJump() const;
    bool CanEvade() const;
    // True when an evade started (or the in-air evade attack was issued).
    virtual bool ActionEvade(int moveDirType);
    // 800 units from the player along the camera's flat look for the
    // movement key (Up, Down, Left, Right); the position for other keys.
    void GetDashStepTarget(int key, hkvVec3& out) const;
    virtual void ActionDashStep(int key, bool flag);
    // Refusals of the jump that other features answer (no by default): the
    // action lock time, a social item in use, the NPC talk window.
    virtual float GetActionLockTime() const { return 0.0f; }
    virtual bool IsSocialItemInUse() const { return false; }
    virtual bool IsTalkingToNpc() const { return false; }
    float GetLastEvadeTime() const { return m_fLastEvadeTime; }
    void SetLastEvadeTime(float t) { m_fLastEvadeTime = t; }
    const hkvVec3& GetEvadeStartPos() const { return m_vEvadeStartPos; }
    float GetEvadeYaw() const { return m_fEvadeYaw; }
    int GetDashStepKey() const { return m_nDashStepKey; }
    // Lock-on window of a multi-target skill (CMyPlayerAids.cpp): while its
    // time runs, the mover under the aim point is marked when the player may
    // attack it and it stands within [m_fLockOnMinRange, m_fLockOnMaxRange];
    // the window ends when the time runs out, or at once in skill phase 2
    // once the list is full. The end sets phase 1 without a target, and
    // hands the list on (OnLockOnEnded).
    void StartLockOn(float seconds, int maxTargets);
    void UpdateLockOnTargets(float dt);
    // The mover under the screen's aim point (the scene's ray cast answers;
    // 0: none) and the end of the window (the request and the gauge).
    virtual std::uint32_t PickLockOnCandidate();
    virtual void OnLockOnEnded(const std::vector<std::uint32_t>& targets);
    const std::vector<std::uint32_t>& GetLockOnTargets() const { return m_vecMarkedTargets; }
    float GetLockOnTime() const { return m_fLockOnTime; }
    // ===== end of aids block =================================================



    // ===== Combat replies of the play scene (pending skill, hits) ===========
    // (CMyPlayerCombatReplies.cpp)
    // The refusal that cancels a skill without a chat line.
    static constexpr std::uint16_t kSilentSkillRefusal = 56016;
    // The server's answer to the skill use the pending skill named (skillId;
    // the play scene has already released the pending skill). A message id
    // other than 0 refuses it (RefuseSkill). Otherwise the cool-down starts
    // (the divergence's event skill's, else the skill's own), and a skill
    // that does not play yet starts: a move skill at the current yaw (the
    // camera's look with camera facing on), any other one unless the player
    // is busy. Forced: the answer to a forced use: no charge, no divergence,
    // and the repeated-attack counter goes back to 0.
    void ApplySkillUseResult(std::uint32_t skillId, std::uint16_t messageId, std::uint32_t divergenceId,
                             bool chargeUsed, bool forced);
    // A refused skill: its text as a chat system line (none for 56016), the
    // running skill ends, and a player on the ground goes back to motion 18.
    void RefuseSkill(std::uint16_t messageId);
    // A refused move action puts the player back where it last reported
    // itself to the server: it stops, its motion delta and movement are
    // reset, and the body and entity stand on that position again.
    void RestoreConfirmedPosition();
    // The divergence the last accepted skill answer named (0: none).
    std::uint32_t GetAnsweredDivergenceId() const { return m_dwAnsweredDivergenceId; }
    // The repeated-attack counter that a forced use's answer resets.
    int GetRepeatedAttackCount() const { return m_iRepeatedAttackCount; }
    void SetRepeatedAttackCount(int count) { m_iRepeatedAttackCount = count; }
    // ===== end of combat replies block =======================================

    // ===== Damage feedback, turning, aim marker, lock-on request, charge, gauges, buff overrides =====
    // (CMyPlayerAidsII.cpp)
    // A hit on the player: a hit with damage starts the critical-hit blur
    // (when the scene has one and none runs) and shows the armed control
    // tutorial once; then the mover's own handling.
    void ApplyDamageResult(const HitResult& hit) override;
    // The control tutorial of a beginner map (the tutorial window's kind).
    virtual void ShowControlTutorial(int kind) { Record("ShowControlTutorial", kind); }
    // The skill aids of one frame, in the think's order: buffered dash keys,
    // buffered combo, the charged normal attack, the held skill (charge key
    // release, hold gauge, charge level display) and the aim marker.
    void UpdateSkillAids(float dt);
    // The held skill of this frame (the mover's own hold update runs in its
    // think): a charge skill (type 2 or 5) in phase 1 ends its charge when
    // neither its charge key nor NaviSkill is held; the hold gauge runs while
    // DefaultAttack is held (6, 76 empty at its start) and sends the held
    // time (6, 76) at the release.
    void UpdateHeldSkill(float dt);
    // The player's charge: the mover's start and the charging flag; the
    // end clears the charge time, reports the action state (6, 65) unless
    // interrupted and resets the charge display.
    void BeginSkillCharge();
    void StartSkillCharge() override;
    void EndSkillCharge(bool interrupted) override;
    bool IsSkillCharging() const;
    bool IsSkillChargeActive() const { return m_bSkillCharging; }
    // The aim marker of the frame: the controlled aim object's point (6, 51,
    // at most every 0.033 s), the ground marker of an aim skill and the
    // cross-hair over a monster.
    void UpdateAimMarker();
    // The controlled aim object: while set, its point goes to the server
    // when `send` is on.
    void SetAimObject(bool present, bool send) { m_bHasAimObject = present, m_bAimObjectSends = send; }
    bool IsAimMarkerShown() const { return m_bAimMarkerShown; }
    const hkvVec3& GetAimMarkerPosition() const { return m_vAimMarkerPos; }
    // The skill list's point under the mouse (false: none).
    virtual bool GetAimPoint(hkvVec3& out) { (void)out; return false; }
    // Whether the aim is on a monster, tested at most every 0.05 s (between
    // tests the last answer stands).
    bool IsAimOnMonster();
    // The scene's ray from the camera through the screen centre: whether a
    // live, targetable monster lies within the skill's two ranges ahead of
    // the player (the skill is 0 without one).
    virtual bool TraceAimOnMonster(int skillId);
    int GetAimTestCount() const { return m_nAimTestCount; }
    // The multi-target gauge: shown with the marked count (and the cross-
    // hair's target count), or hidden.
    void UpdateSkillGauge(bool show);
    // OnLockOnEnded (declared with the lock-on window): the gauge goes, the
    // marked list goes to the server (6, 54).
    // Dash steps of movement keys pressed during another action.
    void ProcessBufferedSkillKeys();
    bool ProcessBufferedSkillKeyPair();
    // The first pair (the Up or Down and the Left or Right key of an evade
    // while dashing) and the second one (held when an action ended).
    void SetBufferedKeyPair(int pair, int upDown, int leftRight, bool valid);
    bool IsBufferedPairValid(int pair) const { return pair >= 0 && pair < 2 && m_byBufferedFlags[pair] != 0; }
    // The buffered combo: a pending attack key continues the sub-combo chain
    // (6, 74) while the skill keep time runs.
    void ProcessBufferedCombo();
    void SetPendingActionKey(int key);
    // Pushes the player out of an overlapped monster or NPC: `check` tests
    // the remembered one, otherwise the first overlapping one is found.
    void UpdateCollisionPushOut(bool check);
    std::uint32_t GetPushOutMover() const { return m_dwPushOutMover; }
    float GetPushOutTime() const { return m_fPushOutTime; }
    float GetPushOutDistance() const { return m_fPushOutDistance; }
    // ===== end of skill aids II block =====

    // ===== Buff overrides, action processing, skill-linked queries =====
    // Each override runs the mover's own operation first. The buff changes
    // are mirrored on the head-up display (journalled: "AddBuffIcon",
    // "RemoveBuffIcon", "SetBuffIconTime", "SetBuffIconDotCount",
    // "ComboAddBuff", "ExSkillState"); effects 125 and 126 take the player's
    // control; a buff from a party member (or a party member's summon) sends
    // the thank-you word (auto word event 6).
    void SetBuffStatus(std::uint16_t buffId, std::uint32_t casterId, std::uint8_t show) override;
    void ClearBuffStatus(std::uint16_t buffId, std::uint8_t notifyOwner, std::uint32_t ownerId) override;
    void SetBuffTime(int slot, float seconds, std::uint8_t stack) override;
    void SetBuffDotCount(int slot, std::uint8_t count) override;
    // A buff this player gave ended with its owner skill value (journalled
    // "BuffEndSkill <value>"; the skill list takes it from there).
    void CheckBuffEndSkill(std::uint32_t skillValue) override;
    bool IsExSkillState() const { return m_bExSkillState; }
    // The combo display's texts of a buff script: its name and "<icon>.png";
    // a text starting with '0' is empty. Both at most 1023 characters.
    static void ComboBuffTexts(std::uint16_t scriptId, std::wstring& name, std::wstring& icon);
    // A new target shows on the target frame ("TargetFrame", -1 when no mover
    // has the id) and is handed to the monster form; the same id does nothing.
    void SetTargetID(std::uint32_t id) override;
    // In a versus maze the head-up gauge follows: broken when it falls to 0,
    // whole again above 0, and the amount as value / maximum.
    void SetCurSuperArmorGage(float value) override;
    // The social-item object picked as interaction target (object id).
    std::uint32_t GetDropTarget() const { return m_dwDropTarget; }
    void SetDropTarget(std::uint32_t objectId) { m_dwDropTarget = objectId; }
    // Forgets the interaction target (objectId 0: any, else only that one);
    // repick asks the pre-think for a new pick.
    void ClearDropTarget(std::uint32_t objectId, bool repick);
    // Uses of the second form's special attack (255: unlimited).
    std::uint8_t GetSpecialShotCount() const { return m_nSpecialShotCount; }
    void SetSpecialShotCount(std::uint8_t count) { m_nSpecialShotCount = count; }
    // The special mode id; the own character of class 4, 5 or 9 switches the
    // quick-slot bar's mode display on for mode 1 and off for any other.
    void SetSpecialModeId(std::uint32_t mode) override;
    // One special attack used while the form lasts; classes 4 and 9 show the
    // remaining count on the cross-hair.
    void ConsumeSpecialShot();
    bool IsRepickDropTarget() const { return m_bRepickDropTarget; }

    // A hit frame of the running skill: a trigger that resolves no targets
    // sends the action sync (6, 71) when the yaw changed since the last sync
    // or movement report; else the target search (6, 49). Never any local
    // damage. ProcessActionFrame answers 1 when it did either, else 0.
    void ActionProcess(int attackEventId) override;
    int ProcessActionFrame(int attackEventId);
    // Whether a hit-frame trigger asks for a target search.
    static bool TriggerResolvesTargets(const CMyPlayer& me, const AttackJudgmentTrigger& trigger);
    std::int16_t GetActionSyncYaw() const { return m_sActionSyncYaw; }
    // The action sync of a frame without target search: sent when the whole-
    // degree yaw differs from the last action sync and the last movement
    // report. True when it was sent.
    bool SendActionSyncIfTurned();
    // The mover's user-data handling, then: kind 14 resumes walking while a
    // movement key is held; kind 20 validates the buffered key pair.
    void OnUserDataEvent(int kind, int a, int b, float duration) override;
    // Warp of an action event (mode 5): along the yaw turned by the angle, by
    // the distance, onto the ground; the warp point goes to the server
    // (6, 69). False when no ground was found (nothing moves).
    bool WarpByEvent(float angle, float distance);
    // Camera shake of an action event (option "CameraShake", a main camera,
    // third value not 0): the shake modifier's interval, amplitude and axis
    // mode from the first, second and fifth values, for the duration.
    bool ShakeCameraByEvent(float duration, float first, float second, float third, int fifth);
    // Outside a maze a standing player is put on the ground (7000 below).
    bool SnapToLand();
    // The script hears "OnTutorialActionState" (1 lying after a hit, else 0)
    // only when the value changed.
    void NotifyTutorialActionState();
    static void ResetTutorialActionStateForTest();
    // ===== end of buff overrides block =====

    // ===== Skill action times and quick-slot support =====
    // The length in seconds of the action of that name: the action file's
    // upper-body length for an upper-body action, else the animation's
    // sequence length; 0 when neither knows the name.
    float GetActionDuration(const std::string& actionName) const;
    // The phase a skill starts in: 3 when it has no second phase action,
    // else 0 (the order the mover plays its phases in).
    static int GetSkillStartPhase(const SkillRowView& row);
    // ===== end of action times block =====

    // ===== Scene picking =====
    // Non-zero while the scene may not pick for the player (other players
    // and NPCs keep no highlight).
    std::uint16_t GetNoPickState() const { return m_wNoPickState; }
    void SetNoPickState(std::uint16_t state) { m_wNoPickState = state; }
    // 1 while the scene's mouse-over picks nothing.
    std::uint32_t GetNothingPicked() const { return m_dwNothingPicked; }
    void SetNothingPicked(bool nothing) { m_dwNothingPicked = nothing ? 1u : 0u; }
    // ===== end of scene picking block =====

    // ===== Pick-up, target change and quick-slot uses =====
    // Interaction targets (CMyPlayerPickup.cpp): at most one NPC, interaction
    // object, door, flowerpot, piece of furniture and social item, each with
    // a head-up marker. An NPC in reach suppresses every other kind.
    void UpdateTargetMarkers(bool force);
    // The pre-think's turning rule: only the facing interaction object is
    // looked at again (when nothing, an object or a door is targeted).
    void RecheckFacingTarget();
    // The pre-think's follow rule: every shown marker moves to its target's
    // screen position.
    void FollowTargetMarkers();
    // Marker ids and kinds of the head-up display, one row per target kind.
    enum TargetKind : int { TK_NPC, TK_OBJECT, TK_DOOR, TK_FLOWERPOT, TK_FURNITURE, TK_SOCIAL_ITEM, TK_COUNT };
    struct TargetMarkerRow {
        TargetKind target;
        int kind;                // kind given to SetDropTarget (flowerpot: 4 in the own room, else 5)
        std::int64_t idOffset;   // added to the index or id
        float fixedHeight;       // height above the position; < 0: from the object
    };
    static const TargetMarkerRow& GetTargetMarkerRow(TargetKind target);
    static float BoundingBoxHalfDiagonal(const hkvVec3& boxMin, const hkvVec3& boxMax);
    // Kept targets (object ids; door and flowerpot -1 none).
    std::uint32_t GetTargetDropObjectID() const { return m_dwTargetDropObject; }
    std::uint64_t GetTargetFurnitureID() const { return m_dwTargetFurniture; }
    int GetTargetDoor() const { return m_cTargetDoor; }
    int GetTargetFlowerpot() const { return m_nTargetFlowerpot; }
    // Finders.
    CNpc* FindNearestTalkableNpc(float distance) const;
    CInteractiveObject* FindFacingInteractionEntity() const;
    CSocialItemObject* FindNearInteractionEntity() const;
    // The nearest usable furniture by edge distance; false when none.
    bool FindNearestRoomObject(float distance, std::uint64_t& id) const;
    std::int8_t FindNearRoomDoor(float distance) const;
    std::int8_t FindNearRoomFlowerpot(float distance) const;
    // The battle target: the nearest unfriendly monster within 2000; the
    // (6, 67) request only when the target changed.
    void ActionTargetChange();
    void MarkPickTarget(CMoverEx* mover);
    std::uint32_t GetPickTargetID() const { return m_dwPickTargetID; }
    int TalkToNearestNpc();
    void UseRoomObject();
    void UseRoomDoor();
    void UseRoomFlowerpot();
    void UseInteractionBox();
    void UseSocialItem();
    // A random use motion among the names that do not start with "0"; 0
    // without a row or a name.
    static std::uint8_t PickRandomMotionIndex(const std::array<std::wstring, 4>* motions);
    // Steps 150 away from the used object (behind it by its yaw).
    void StepAwayFromUsedObject();
    void SetUsedObject(std::uint32_t objectId) { m_dwUsedObject = objectId; }
    bool IsFurnitureInUse() const { return m_bFurnitureInUse; }
    void SetFurnitureInUse(bool on) { m_bFurnitureInUse = on; }
    bool IsRoomObjectInUse() const { return m_bRoomObjectInUse; }
    void SetRoomObjectInUse(bool on) { m_bRoomObjectInUse = on; }
    // Whether the player stands in a shop zone, where a personal shop may be
    // opened.
    bool IsInShopZone() const { return m_bInShopZone; }
    void SetInShopZone(bool on) { m_bInShopZone = on; }
    bool IsMoveSent() const { return m_bMoveSent; }
    // The interaction gauge over the mover's event-object binding: begin
    // shows cross-hair 4 and a progress circle of time + 100 ms; cancel tells
    // the server ((37, 2) for vacuum objects, else (17, 121)); completion
    // sends the click (17, 119).
    void BeginInteraction(float time, std::uint32_t eventObjectId, bool playMotion);
    void CompleteInteraction();
    std::uint32_t GetInteractionEventID() const { return GetEventObjectID(); }
    // Quick-slot uses (CMyPlayerQuickUse.cpp).
    int UseGestureSlot(int slot);
    // Marks a gesture as playing and asks the server to show it (35, 1)
    // at the player's place, facing and look pitch.
    void SendGestureRequest(std::uint32_t gestureId);
    bool CanUseGesture(const TB_GESTURE* row);
    void ResetGestureState();
    bool IsGestureActive() const { return m_bGestureActive; }
    void SetBreakSkillBlocked(bool on) { m_bBreakSkillBlocked = on; }
    // ===== end of pick-up and quick-slot uses block =====

    // ===== Rooms, furniture, forms and transport =====
    // (CMyPlayerTransport.cpp) The local player's riding flag follows
    // boarding and getting off.
    void TakeTransport(std::uint16_t transportId, float startTime) override;
    // The transport window's confirmation sent a request: the window input
    // lock is held until the boarding releases it (or an error reply clears
    // the request).
    void SetTransportRequested(bool on);
    bool IsTransportRequested() const { return m_bTransportRequested; }
    void ToggleForm() override;
    void SetForm(int form) override;
    // The second form ends (play scene activation, channel change, party).
    void LeaveSecondForm();
    // Fashion points and their display (rebuilt by the think while dirty).
    void SetFashionPoint(int base, int added, int booster, int bonus) override;
    void RefreshFashionPointDisplay();
    bool IsFashionPointDirty() const { return m_bFashionPointDirty; }
    void PlayVoiceRing(std::uint32_t voiceRingId);
    // The ability bonuses of the worn gear by option id.
    void CollectItemSetEffects(ItemStatEffects& out) override;
    void LeaveTransport() override;
    // ===== end of rooms, forms and transport block =====

    // ===== Decks, victory pose, lock-on, records and debug =====
    // ---- Decks (CMyPlayerDecks.cpp)
    // Whether any of the six pages of four deck slots holds the skill.
    bool IsSkillInAnyDeck(std::uint32_t skillId) const;
    // Whether the deck turns to its next skill after an own skill result:
    // only slots 0 to 2 of the current page are looked at; an empty next
    // slot turns, a next skill that is usable (or lacks resource 2) does
    // not, one cooling down turns only while its group still cools.
    bool ShouldTurnDeck(std::uint32_t skillId);

    // ---- Lock-on inside mazes (CMyPlayerLockOn.cpp)
    static constexpr float kLockOnRange = 3000.0f;
    // 0 outside a maze (nothing changes), else 1.
    int SetLockOnMode(bool on);
    bool IsLockOnMode() const { return m_bLockOnMode; }
    // Steps to the next nearest unvisited target (or back to the previous).
    void SelectLockOnTarget(bool previous);
    void SetLockOnTarget(std::uint32_t id);
    std::uint32_t GetLockOnTarget() const { return m_dwLockOnTarget; }
    const std::vector<std::uint32_t>& GetLockOnVisited() const { return m_vecLockOnVisited; }
    // A mover goes away: released when locked, dropped from the visited list.
    void OnMoverGone(std::uint32_t id);
    // Every frame: ends lock-on for a gone, dead or far target, else turns
    // the follow camera towards it (factor 0.1 a frame).
    void UpdateLockOn();

    // ---- Records and lists (CMyPlayerRecords.cpp)
    // The out-of-view (departed) list serves the stale checks of the
    // players and monsters still standing: an id leaves it when its object
    // goes (OnMoverDeInit) and every world change empties it. Ignored in
    // mazes of kinds 5, 11 and 12 and for a listed id; at kMaxOutOfViewIds
    // the oldest id makes room.
    static constexpr std::size_t kMaxOutOfViewIds = 1024;
    void AddOutOfViewPlayer(std::uint32_t id);
    void RemoveOutOfViewPlayer(std::uint32_t id) { std::erase(m_vecOutOfViewPlayers, id); }
    bool IsOutOfViewPlayer(std::uint32_t id) const;
    bool IsInZombieList(std::uint32_t id) const;
    // A mover goes: the push-out mover, the lock-on target and the
    // out-of-view entry of its id are forgotten.
    void OnMoverDeInit(std::uint32_t id);
    // Owned gestures, equalizers, emoticons and voice rings: the set
    // operations replace a list, the add operations append unless listed.
    using OwnedKind = MyPlayerParts::OwnedKind;
    using enum MyPlayerParts::OwnedKind;
    void SetOwnedList(OwnedKind kind, std::vector<std::uint32_t> ids);
    void AddOwned(OwnedKind kind, std::uint32_t id);
    bool IsOwned(OwnedKind kind, std::uint32_t id) const;
    void SetOwnedGestures(std::vector<std::uint32_t> ids) { SetOwnedList(eOwned_Gesture, std::move(ids)); }
    void SetOwnedEqualizers(std::vector<std::uint32_t> ids) { SetOwnedList(eOwned_Equalizer, std::move(ids)); }
    void AddOwnedGesture(std::uint32_t id) { AddOwned(eOwned_Gesture, id); }
    void AddOwnedEqualizer(std::uint32_t id) { AddOwned(eOwned_Equalizer, id); }
    bool HasGesture(std::uint32_t id) const { return IsOwned(eOwned_Gesture, id); }
    bool HasEqualizer(std::uint32_t id) const { return IsOwned(eOwned_Equalizer, id); }
    bool HasEmoticon(std::uint32_t id) const { return IsOwned(eOwned_Emoticon, id); }
    bool HasVoiceRing(std::uint32_t id) const { return IsOwned(eOwned_VoiceRing, id); }
    // Owned social motions, costume motions and win motions (the item-use
    // checks refuse a second copy).
    bool HasSocialMotion(std::uint32_t id) const { return IsOwned(eOwned_SocialMotion, id); }
    bool HasCostumeMotion(std::uint32_t id) const { return IsOwned(eOwned_CostumeMotion, id); }
    bool HasWinMotion(std::uint32_t id) const { return IsOwned(eOwned_WinMotion, id); }
    // Releases every helper (39, 20) while one of the local player's is out
    // and no summon or recall is under way, at most once in 10 s; earlier,
    // the remaining whole seconds (at least 1) go to the chat line 22674.
    static constexpr std::uint64_t kHelperReleaseIntervalMs = 10000;
    static constexpr int kTextHelperReleaseWait = 22674;
    bool ReleaseAllHelpers();
    // The movement-report profile after a maze load: 1 for world 30021,
    // for the world of the world-entry record and for maps of type 10; 3
    // for world 30031 otherwise; else 2.
    void SetMoveSyncModeForWorld(int worldId);
    static inline int s_nWorldEntryWorldId = 0;

    // ---- Sequence capture (CMyPlayerCapture.cpp)
    // Pauses the animation and saves one picture "<prefix>_%04d.png" each
    // pre-think, stepping the animation by 1/fps (0.05 s without a rate)
    // until its end; never more than frames 0000 to 9999.
    static constexpr int kLastCaptureFrame = 9999;
    void StartSequenceCapture(const char* prefix, float fps);
    void StopSequenceCapture();
    int GetCaptureFrame() const { return m_nCaptureFrame; }
    void StepSequenceCapture();
    // The mover the single screenshot saves instead of the player: kept as
    // an object id (0 none) and looked up when used; null when unset or gone.
    void SetLinkedMoverId(std::uint32_t id) { m_dwLinkedMoverId = id; }
    std::uint32_t GetLinkedMoverId() const { return m_dwLinkedMoverId; }
    CMoverEx* FindLinkedMover() const;

    // ---- Skill prefab scenes (CMyPlayerPrefab.cpp)
    // A skill played in a scene of its own far outside the world: the prefab
    // "World\<name>.vprefab" is made at the far anchor, the player stands in
    // it, the in-game panel hides and a camera direction may run; leaving
    // disposes of it and puts the player back.
    using SkillPrefabScene = MyPlayerParts::SkillPrefabScene;
    static constexpr int kPrefabSceneKind = 2;
    // The scene of the current skill; false while the skill rows give none.
    // The prefab scene of the current skill's row (false without a row).
    virtual bool GetSkillPrefabScene(SkillPrefabScene& out) const;
    void EnterSkillPrefab() override;
    void LeaveSkillPrefab() override;
    bool EnterSkillPrefab(const SkillPrefabScene& scene);
    void LeaveSkillPrefab(const SkillPrefabScene& scene);
    bool IsSkillPrefabActive() const { return m_bSkillPrefabActive; }
    const hkvVec3& GetPrefabAnchor() const { return m_vPrefabAnchor; }
    int GetPrefabObjectCount() const { return m_PrefabInstances.GetCount(); }
    // The server refused an own skill move: back to the idle motion at the
    // saved position and yaw.
    void RevertSkillMove();
    void RestoreSavedPlacement();
    float GetLastRevertTime() const { return m_fLastRevertTime; }
    // ===== end of decks, victory and records block =====

    // ===== Fall recovery, pitch and re-equip =====
    // The cancel priority of the running skill (0 when none runs).
    int RunningCancelPriority() const;
    // Whether the physics controller stands: not flying, with ground at
    // most kStandTolerance under the feet.
    bool IsControllerStanding() const;
    static constexpr float kStandTolerance = 5.0f;
    // Pre-think fall recovery: a player that left the ground without a
    // jump starts to fall once the ground is far below.
    void RecoverFromFall();
    // The landing owed since the controller left the ground, and the
    // in-the-air mark the recovery sets when the ground is below.
    bool IsLandingPending() const { return m_bLandingPending; }
    bool IsInTheAir() const { return m_bInTheAir; }
    float GetFallStartTime() const { return m_fFallStartTime; }
    // The pitch the player aims at (whole degrees go out with the
    // movement reports).
    float GetTargetPitch() const override { return m_fTargetPitch; }
    void SetTargetPitch(float pitch) { m_fTargetPitch = pitch; }
    // The damage flash of the local player: the own-damage render flag for
    // kind 1 instead of the plain one.
    void SetDamageEffect(int kind) override;
    // SceneChanged: the stashed equipment put on again with upgrade,
    // server id, dye and set companions; then the records are zeroed.
    void ReequipStashedRecords();
    // ===== end of fall recovery and pitch block =====

    // ===== Quick-slot marks, break skill and battle mode =====
    // The world's break-skill lock (set on world entry): the bar keeps its
    // break slot off while it is set.
    bool IsBreakSkillLocked() const { return m_bBreakSkillBlocked; }
    void SetBreakSkillLocked(bool locked) { m_bBreakSkillBlocked = locked; }
    // The posture the bar shows: 1 in the second form, else 0.
    int GetPostureState() const { return GetFormState() == 1 ? 1 : 0; }
    // ===== end of quick-slot marks block =====

    // ===== Attack leftovers =====
    // (CMyPlayerTurn.cpp, CMyPlayerAidsII.cpp, CMyPlayerAttack.cpp)
    // The local player's turn of one frame, instead of the mover's: skill
    // facing or a limited turn towards the wanted yaw, then the pitch (at
    // most 270 degrees a second).
    void UpdateTurn(float dt) override;
    // The pitch switch: while off the body pitch stays level.
    void SetPitchEnabled(bool on) { m_bPitchEnabled = on; }
    bool IsPitchEnabled() const { return m_bPitchEnabled; }
    // The pitch the body shows now (moves towards the target pitch).
    float GetCurrentPitch() const { return m_fCurrentPitch; }
    // The ground marker effect of an aim skill (null while none is shown).
    VisParticleEffect_cl* GetAimMarkerEffect() const { return m_spAimMarker.GetPtr(); }
    // Removes the aim marker and releases the cursor clip.
    void RemoveAimMarker();
    // The think's push-out step: away from the overlapped mover while a
    // push-out runs (not while airborne), else the check of the remembered
    // one. True when the player was pushed this frame.
    bool RunCollisionPushOut(float dt);
    // The chat line naming a used skill (system line, kind 5, colour 8).
    void ShowSkillNameLine(const TB_SKILL& row);
    // The refusals counted for the reload rule of class 9.
    int GetReloadPressCount() const { return m_nReloadPressCount; }
    // (CMyPlayerOverlap.cpp) A motion change that finds the player standing
    // inside a monster (body state 2 or 3) or a standing NPC switches the
    // player's collision off until the collision-restore timer has run out.
    // Not during a kind-1 skill, while a restore or push-out time runs, or
    // with collision already off.
    void ResolveGroundOverlap();
    float GetCollisionRestoreTime() const { return m_fCollisionRestoreTime; }
    void SetCollisionRestoreTime(float seconds) { m_fCollisionRestoreTime = seconds; }
    // Counts the restore timer down; at its end the collision comes back.
    void UpdateCollisionRestore(float dt);
    // ===== end of attack leftovers block =====

    // ===== Character info applied to the player =====
    // Dresses the local player from its character record
    // (CMyPlayerCharInfoEquip.cpp): the equipment entries (entries 0-9 to
    // slots 2-11, 10-13 to slots 14-17) and the two weapons, each only when
    // its item has a table row; then the stance (battle in a maze whose kind
    // is not 6) and the stand motion, or death standing without HP.
    // Returns the number of items put on.
    int ApplyCharInfoEquipment(const STCharInfoEx& record);
    // ===== end of character info applied block =====

    // ===== Gestures, furniture and forms =====
    // (CMyPlayerFurniture.cpp) Furniture and loop motions of the local
    // player: the player's behaviour plus the requests to the server.
    void UseFurniture(class IFurnitureLayer* layer, std::uint32_t low, std::uint32_t high, int seat,
                      int variant) override;
    void ReleaseUsedFurniture(class IFurnitureLayer* layer, std::uint32_t low, std::uint32_t high,
                              const hkvVec3& leavePos, float leaveYaw) override;
    using CPlayer::SetLoopMotion;
    // The loop motion; with `send` the server hears of it (5, 48).
    void SetLoopMotion(const char* start, const char* loop, const char* end, const char* idle, bool send);
    // Entering the end phase of a running loop motion sends (5, 50).
    bool AdvanceLoopMotion() override;
    // The end of a plant-tending motion asks the server for the help (38, 52).
    void SetPollenMotion(int pollenId, bool on) override;
    // (38, 35) for the furniture in use, then the action state is reset.
    void ReleaseRoomItem();
    // (45, 3) for the social-item object in use.
    void StopSocialItem();
    // A held movement key ends what the player uses (every frame).
    void CheckLeaveByMovement();
    // The answer to the planting question: the first button adds the plant
    // with the first inventory item it needs (38, 49), or explains what is
    // missing; any other button does nothing.
    void OnPlantingAnswer(int pollenId, int button);
    // Room records from the room messages, kept until the room and the
    // players in it are made.
    using RoomRecord = std::array<std::uint8_t, 24>;
    void AddRoomObjects(const std::vector<RoomRecord>& records);
    void AddRoomItemUser(const RoomRecord& record);
    void AddRoomItemUsers(const std::vector<RoomRecord>& records);
    void AddRoomDoorStates(const std::vector<std::uint8_t>& states);
    const std::vector<RoomRecord>& GetRoomObjects() const { return m_vecRoomObjects; }
    const std::vector<RoomRecord>& GetRoomItemUsers() const { return m_vecRoomItemUsers; }
    // A use record of room furniture: the user's object id (4 bytes), the
    // furniture's item serial (8), seat and variant (1 each); the rest 0.
    static RoomRecord MakeRoomItemUser(std::uint32_t userId, std::int64_t serial, std::uint8_t seat,
                                       std::uint8_t variant);
    // The first pending furniture use of the player: when the layer holds
    // that furniture the player uses it and the record goes; true then.
    bool UsePendingFurniture(CPlayer& user, class IFurnitureLayer& layer);
    const std::vector<std::uint8_t>& GetRoomDoorStates() const { return m_vecDoorStates; }

    // (CMyPlayerMonsterForm.cpp) The camera follows the form; its movement
    // is reported for it as a move (5, 1) or a stop.
    bool SetMonsterForm(const hkvVec3& position, std::uint32_t objectId, int monsterId, float alpha,
                        float fadeSeconds, const char* animation, bool hide) override;
    void SendMonsterFormMove(bool force);
    // Class 2 keeps two placed skill objects (object IDs); a third is refused.
    void RegisterPlacedObject(CMoverEx* object) override;
    void UnregisterPlacedObject(CMoverEx* object) override;
    bool CanPlaceObject() const override;
    // The object ID in place 0 or 1 (kNoObject: free).
    std::uint32_t GetPlacedObjectID(int place) const {
        return place == 0 || place == 1 ? m_dwPlacedSkillObject[place] : kNoObject;
    }
    // ===== end of gestures, furniture and forms block =====

    // ===== Mover core leftovers =====
    // The last position the server gave the local player (zero: none); a
    // location snapshot without a target places the player there.
    void SetLastServerPosition(const hkvVec3& position) { m_vLastServerPosition = position; }
    const hkvVec3& GetLastServerPosition() const { return m_vLastServerPosition; }
    hkvVec3 GetLocationFallback() const override;
    // ===== end of mover core leftovers block =====

    // ===== Collect interactions =====
    // The server's start of a collection runs the interaction gauge
    // (BeginInteraction); its end takes the gauge off (CancelInteraction).
    void StartInteraction(float seconds, const VEventObject* eventObject, std::uint8_t motion) override;
    void EndInteraction(int send) override;
    // ===== end of collect interactions block =====

protected:
    void Record(const char* name, int a = 0, int b = 0, int c = 0);

private:
    // Input steps (CMyPlayerInput.cpp).
    int _InputPress(int key);
    int _InputDoublePress(int key);
    int _InputRelease(int key);
    int _InputAttackKey(int key);
    int _InputSkillKey(int key, int slot);
    bool _IsBusy() const { return IsStatus(ST_ACTION) || IsStatus(ST_STATUS_1024); }
    bool _CommonRefusal(int key) const;
    bool _RecomputeInputEnabled();
    void _StopForRelease(std::uint8_t previousFlags);

    // The local player's own values are its base (MyPlayerValues.h); the
    // script-made mark stays here, for the script's constructor sets it.
    bool m_bScriptMade = false;

    // ---- Members of the attacks block ----
    bool _IsAttackRefused(int key);
    void _SetComboWindow(int skillId);
    void _SendDirectAction(int skillId, std::uint32_t slot, std::uint16_t motion, bool variant, bool forced);
    std::uint32_t m_dwLastSkillId = 0;
    float m_fLastAttackTime = 0.0f;
    bool m_bSkipFacing = false;
    bool m_bFaceCamera = false;
    float m_fMarkingTime = 0.0f;
    const char* m_szLastAttackRefusal = "";
    void _ApplyCameraFlags(int flags, bool start);
    void _RestoreMouseSpeed();
    void _UndoSkillCamera();
    // The skill's first action has no motion of its own (or no action).
    bool _SkillPlaysNoMotion(int skillId) const;
    struct ChargeAttack {
        ChargeDefinition definition;
        int keyMode = 0;           // 1 the DefaultAttack key, 5 the SpecialAttack key
        float pressTime = 0.0f;
        bool pressed = false;      // the key went down inside the window
        float windowStart = 0.0f;
        float releaseDeadline = 0.0f;
        int level[2] = {0, 0};     // chosen for mode 1 and for mode 5
        int attackLevel = 0;       // handed to the attack
    } m_Charge;
    int m_nQueuedFollowUp = 0;
    int m_nQueuedFollowUpArg = 0;
    std::uint32_t m_dwFollowUpTarget = kNoObject;
    bool m_bDashAtSkillStart = false;
    bool m_bAimSkillActive = false;
    int m_nSkillCameraFlags = 0;
    // Set while the system mouse speed is the player's own (no aim skill
    // holds it lowered).
    static inline bool s_bMouseSpeedRestored = true;
    // Gives the system its mouse speed back when the player goes away with
    // an aim skill still running.
    struct MouseSpeedGuard {
        CMyPlayer* owner = nullptr;
        ~MouseSpeedGuard();
    } m_MouseSpeedGuard{this};
    // ---- end of attacks members ----



    // ---- Members of the aids block ----
    bool IsMoveSkillUsable(std::uint32_t skillId);
    float m_fLastEvadeTime = 0.0f;
    hkvVec3 m_vEvadeStartPos;
    std::vector<std::uint32_t> m_vecMarkedTargets;
    void _EndLockOn();
    float m_fEvadeYaw = 0.0f;
    // ---- end of aids members ----



    // ---- Members of the combat replies block ----
    std::uint32_t m_dwAnsweredDivergenceId = 0;
    int m_iRepeatedAttackCount = 0;
    // ---- end of combat replies members ----

    // ---- Members of the skill aids II block ----
    void _ShowSkillDisplays(const TB_SKILL& row);
    void _ResetSkillDisplays(bool aimSkill);
    // A multi-target skill's end: the gauge goes, the marks are removed.
    void _EndMarkedTargets(const TB_SKILL* row);
    bool m_bHasAimObject = false;
    bool m_bAimObjectSends = false;
    bool m_bAimMarkerShown = false;
    hkvVec3 m_vAimMarkerPos;
    bool m_bAimOnMonster = false;
    int m_nAimTestCount = 0;
    int m_nShownChargeStep = -1;
    std::uint32_t m_dwPushOutMover = kNoObject;
    // ---- end of skill aids II members ----

    // ---- Members of the buff overrides block ----
    std::uint8_t m_nSpecialShotCount = 255;
    // ---- end of buff overrides members ----

    // ---- Members of the scene picking block ----
    std::uint16_t m_wNoPickState = 0;
    std::uint32_t m_dwNothingPicked = 1;
    // ---- end of scene picking members ----

    // ---- Members of the pick-up and quick-slot uses block ----
    std::int64_t _ShowMarker(TargetKind target, std::int64_t id, const hkvVec3& position, float height, int kind = -1);
    void _RemoveMarker(TargetKind target);
    void _ClearTargetsBut(int keepNpc);
    std::int64_t m_nShownMarker[TK_COUNT] = {};
    bool m_bMarkerShown[TK_COUNT] = {};
    AkashicRecord m_ActiveCard;              // the card in use (first akashic slot)
    // ---- end of pick-up and quick-slot uses members ----

    // ---- Members of the decks, victory and records block ----
    std::vector<std::uint32_t> m_vecOwned[eOwned_Count];
    float m_fLockOnCameraYaw = 0.0f;
    bool m_bLockOnCameraYawSet = false;
    std::string m_strCapturePrefix;
    VPrefabInstanceInfo m_PrefabInstances;
    float m_fLastRevertTime = 0.0f;
    // ---- end of decks, victory and records members ----

    // ---- Members of the fall recovery and pitch block ----
    bool m_bLandingPending = false;
    bool m_bInTheAir = false;
    float m_fTargetPitch = 0.0f;
    // ---- end of fall recovery and pitch members ----

    // ---- Members of the attack leftovers block ----
    // The reload rule of class 9 after a refused attack (message 56005).
    void _ApplyReloadRule(const TB_SKILL& row, int msg);
    void _UpdatePitch(float dt);
    void _ShowAimMarker(const hkvVec3& point);
    VSmartPtr<VisParticleEffect_cl> m_spAimMarker;
    bool m_bCursorClipped = false;
    bool m_bPitchEnabled = false;
    float m_fCurrentPitch = 0.0f;
    float m_fCollisionRestoreTime = 0.0f;
    // ---- end of attack leftovers members ----

    // ---- Members of the mover core leftovers block ----
    hkvVec3 m_vLastServerPosition;
    // ---- end of mover core leftovers members ----

public:
    // Inside an event area (the minimap's channel menu reads it in mazes).
    bool IsInEventArea() const { return m_bInEventArea; }
    void SetInEventArea(bool inside) { m_bInEventArea = inside; }
    // ---- Balances the server gives the character; only the item messages
    // write them. Money, soul points, ether and the point balance are 64-bit,
    // cash 32-bit; the dye, option-change and rank-change mileages are the
    // player's cash mileage slots (GetCashMileage / SetCashMileage).
    static constexpr int kDyeMileage = 0;
    static constexpr int kOptionChangeMileage = 1;
    static constexpr int kRankChangeMileage = 2;
    std::int64_t GetMoney() const { return m_i64Money; }
    void SetMoney(std::int64_t money) { m_i64Money = money; }
    std::int64_t GetSoulPoint() const { return m_i64SoulPoint; }
    void SetSoulPoint(std::int64_t value) { m_i64SoulPoint = value; }
    std::int64_t GetEther() const { return m_i64Ether; }
    void SetEther(std::int64_t value) { m_i64Ether = value; }
    std::int64_t GetPointBalance() const { return m_i64PointBalance; }
    void SetPointBalance(std::int64_t value) { m_i64PointBalance = value; }
    std::int32_t GetCash() const { return m_iCash; }
    void SetCash(std::int32_t value) { m_iCash = value; }
    // The point value the point items (classify types 12 and 13) fill up
    // to 200, and the bonus value during which they are refused.
    int GetItemPoint() const { return m_iItemPoint; }
    void SetItemPoint(int value) { m_iItemPoint = value; }
    int GetItemBonusPoint() const { return m_iItemBonusPoint; }
    void SetItemBonusPoint(int value) { m_iItemBonusPoint = value; }

private:
    int m_iItemPoint = 0;
    int m_iItemBonusPoint = 0;
    std::int64_t m_i64Money = 0;
    std::int64_t m_i64SoulPoint = 0;
    std::int64_t m_i64Ether = 0;
    std::int64_t m_i64PointBalance = 0;
    std::int32_t m_iCash = 0;
public:
    // ---- Traps the server lays for the own skills ----
    // A class-2 player keeps up to two traps of type-2 skills (the oldest
    // goes), by session id, for its own skill logic.
    static constexpr std::size_t kKeptTrapCount = 2;
    void OnSkillTrapLaid(std::uint32_t sessionId, int skillTypeByte) override;
    const std::vector<std::uint32_t>& GetKeptTrapSessions() const { return m_KeptTrapSessions; }

private:
    std::vector<std::uint32_t> m_KeptTrapSessions;
    // ---- end of traps the server lays ----
    // ---- The server's revival values
public:
    // The two revival values of the revival information (the revival window
    // reads them).
    void SetRevivalValues(std::uint32_t first, std::uint32_t second) { m_RevivalValues[0] = first, m_RevivalValues[1] = second; }
    std::uint32_t GetRevivalValue(int index) const { return index >= 0 && index < 2 ? m_RevivalValues[index] : 0; }

private:
    std::uint32_t m_RevivalValues[2] = {};

    // ---- The input suppression a conversation leaves behind
public:
    // Set when the NPC window ends a conversation itself; while set the
    // player is not free-standing. The next movement-key read clears it.
    void SetInputSuppressed(bool on) { m_byInputSuppressed = on ? 1 : 0; }
    bool IsInputSuppressed() const { return m_byInputSuppressed != 0; }

private:
    std::uint8_t m_byInputSuppressed = 0;
    // ---- Card edits on the quick-slot bar
public:
    // The card-edit value of the character information: above 0 the card
    // deck may be edited in a maze outside towns.
    void SetCardEditValue(std::int32_t value) { m_iCardEditValue = value; }
    std::int32_t GetCardEditValue() const { return m_iCardEditValue; }

private:
    std::int32_t m_iCardEditValue = 0;
    // ---- Combat type
public:
    // Above 0 while a combat-type change is active (0 until a buff raises
    // it); the quick-slot bar and the chain navigation mark the skills that
    // change the combat type while it is.
    virtual float GetCombatTypeValue() const { return m_fCombatTypeValue; }
    void SetCombatTypeValue(float value) { m_fCombatTypeValue = value; }

private:
    float m_fCombatTypeValue = 0.0f;

    // ===== Expression slots and gesture preloading =====
public:
    // An owned list (gestures, equalizers, emoticons, voice rings) as held.
    const std::vector<std::uint32_t>& GetOwnedList(OwnedKind kind) const;
    // The four emoticon and five voice-ring slot ids the server last sent
    // (0 = empty); reads outside the range answer 0, writes are ignored.
    static constexpr int kEmoticonSlots = 4;
    static constexpr int kVoiceRingSlots = 5;
    std::uint32_t GetEmoticonSlot(int slot) const;
    std::uint32_t GetVoiceRingSlot(int slot) const;
    void SetEmoticonSlot(int slot, std::uint32_t id);
    void SetVoiceRingSlot(int slot, std::uint32_t id);
    // Resolves the animations of the gestures in the six gesture quick
    // slots; a missing one is logged "InAdvanceUpdateAnimSequence (%s) Find
    // Fail.". The names resolved by the last call are kept.
    void PreloadGestureAnimations();
    const std::vector<std::string>& GetPreloadedGestureAnimations() const { return m_vecPreloadedGestureAnims; }

private:
    std::uint32_t m_EmoticonSlots[kEmoticonSlots] = {};
    std::uint32_t m_VoiceRingSlots[kVoiceRingSlots] = {};
    std::vector<std::string> m_vecPreloadedGestureAnims;
    // ===== end of expression slots block =====
    // ===== PvP record block =====
public:
    // The own PvP grade and rating the server reports; the equipment window
    // shows them.
    int GetPvPGrade() const { return m_iPvPGrade; }
    int GetPvPRating() const { return m_iPvPRating; }
    void SetPvPRecord(int grade, int rating) { m_iPvPGrade = grade, m_iPvPRating = rating; }
    // The battle room's round starts (room state 3): the hook runs before
    // the room releases the cursor lock and shows its round start.
    virtual void OnBattleStart() { Record("BattleStart"); }
    // The tutorial-dependent windows (chat, the bar's hot keys, the quick
    // menu) by the tutorial map's state; the HUD's return after a hiding asks
    // for it. Recorded in the action journal.
    virtual void RefreshTutorialRestrictedUI() { Record("RefreshTutorialRestrictedUI"); }
    // The battle room's game result: its third 32-bit value and its value
    // byte, kept until the next result.
    void SetBattleRoomResult(std::uint32_t value, std::uint8_t valueByte) {
        m_uBattleRoomResultValue = value, m_byBattleRoomResultByte = valueByte;
    }
    std::uint32_t GetBattleRoomResultValue() const { return m_uBattleRoomResultValue; }
    std::uint8_t GetBattleRoomResultByte() const { return m_byBattleRoomResultByte; }
    // The three gauges the potions restore (0 health, 1 the second, 2 the
    // third), each a current and a maximum value.
    void SetGauge(int which, std::int64_t current, std::int64_t maximum) {
        if (which >= 0 && which < 3) m_Gauges[which][0] = current, m_Gauges[which][1] = maximum;
    }
    bool IsGaugeFull(int which) const {
        return which >= 0 && which < 3 && m_Gauges[which][0] >= m_Gauges[which][1];
    }
    // The weapon drawn or sheathed by the equipment window (recorded in the
    // appearance journal), the stealth-display byte, and the costume-set
    // refresh after the worn sets changed (counted, recorded).
    void SetWeaponDrawn(bool drawn, bool immediately);
    bool IsWeaponDrawn() const { return m_bWeaponDrawn; }
    std::uint8_t GetStealthDisplay() const { return m_byStealthDisplay; }
    void RefreshCostumeSets(bool force);
    // The brooch-set buff that runs on the player (0: none); the equipment
    // window's set-effect menu selects it.
    bool IsBroochBuffActive(int buffId) const { return buffId != 0 && m_iActiveBroochBuff == buffId; }
    void SetActiveBroochBuff(int buffId) { m_iActiveBroochBuff = buffId; }
    int GetCostumeSetRefreshCount() const { return m_iCostumeSetRefreshes; }

private:
    int m_iPvPGrade = 0;
    int m_iPvPRating = 0;
    std::uint32_t m_uBattleRoomResultValue = 0;
    std::uint8_t m_byBattleRoomResultByte = 0;
    bool m_bWeaponDrawn = false;
    std::uint8_t m_byStealthDisplay = 0;
    int m_iCostumeSetRefreshes = 0;
    int m_iActiveBroochBuff = 0;
    std::int64_t m_Gauges[3][2] = {{1, 1}, {1, 1}, {1, 1}};
    // ===== end of PvP record block =====
};
