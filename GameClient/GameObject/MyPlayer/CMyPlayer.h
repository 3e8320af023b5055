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
//
// The class is the top of a chain of three, each in its own header:
// MyPlayerBase.h (the journal, input locks, held keys, movement reports and
// the members windows read), MyPlayerCombat.h (state, attacks, skills and
// their aids) and this one (life cycle, frame, input, pick-up, rooms,
// records and the rest). Callers include this header and name CMyPlayer.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Engine/VPrefab.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/MyPlayer/MyPlayerCombat.h"

struct TB_GESTURE;
class CDropObject;
class CInteractiveObject;
class CNpc;
class CSocialItemObject;

class CMyPlayer : public MyPlayerCombat {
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
    // The own skill is cancelled (its camera, aim and pending input go back
    // too) before the player's reset, and no unreported move is left.
    void PrepareWarp() override;
    // The play scene shows the world: the player is put at the entry
    // position, its input released and its movement reports allowed.
    void ActivateInWorld();
    // The play scene's world entry (the same as ActivateInWorld).
    void OnEnterWorld() {
        ActivateInWorld();
        m_byWorldReady = 1;
        m_bySocialHold = 0;
    }
    // The windows the map restricts (the tutorial maze's chat, the bar's hot
    // keys and the quick menu) and the control tutorial of the beginner
    // maps; the scene change and the HUD's return after a hiding ask for it.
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
    // Safe areas (event boxes of type 18): with `test` false the stored
    // answer, which the safe-area boxes' enter and leave set; with true
    // whether a box of type 18 of the player's list holds the player.
    using CPlayer::IsInAreaEventBox;
    bool IsInAreaEventBox(bool test) const;
    void SetEventBoxState(bool inside) { m_bEventBoxState = inside; }
    bool IsInEventBoxType20(const hkvVec3& position) const;

    // ===== Per-frame work (CMyPlayerFrame.cpp) ===============================
    void PreThinkFunction() override;
    void ThinkFunction() override;

    // ===== Input (CMyPlayerInput.cpp) ========================================
    enum KeyState : int { eKeyState_Press = 0, eKeyState_Release = 1, eKeyState_DoublePress = 2,
                          eKeyState_DoubleRelease = 3 };
    // 0 refused or not handled, 1 handled.
    int InputProcess(int key, int state);

    // ===== Movement keys and pre-attack keys (CMyPlayerMove.cpp) =============
    void MoveKeyCheck();
    // The player stands: auto-run off and the movement keys read again (a
    // key still held moves it on, nothing else does).
    void HaltMovementInput();
    void CheckPreAttackKey();
    void BufferPreAttackKey(int key);
    bool CanCancelIntoKey(int key) const;

    // ===== State hooks: revival (CMyPlayerState.cpp) =====
    void OnRevive(int withSkill);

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

    // ===== Hooks of later work: pick-up and quick slots =====
    virtual int ActionPickup(CDropObject* drop = nullptr);
    virtual int UseBreakSkill();
    virtual void UseAkashicCard(int slot);
    virtual void UseQuickSlotItem(int slot);
    // In a maze whose row bans items: the item quick slots are refused and
    // drawn unusable.
    static bool AreMazeItemsBanned();
    // ===== Fashion points (CMyPlayer.cpp) =====
    // The three fashion values and the bonus byte; a change marks them for
    // the display.
    void SetFashionPoint(int first, int second, int third, std::uint8_t bonus);
    int GetFashionPoint(int index) const { return index >= 0 && index < 3 ? m_nFashion[index] : -1; }
    std::uint8_t GetFashionBonus() const { return m_byFashionBonus; }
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
    // The challenge byte of the last world entry answer, the challenge's
    // timer (seconds) and whether one of its challenge options runs.
    std::uint8_t m_byChallenge = 0;
    float m_fChallengeTimer = 0.0f;
    bool m_bChallengeActive = false;
    // The departed list is the out-of-view list: players that left the view
    // while no object of theirs existed, and monsters the server reported
    // dead (CMyPlayerRecords.cpp).
    void AddDepartedPlayer(std::uint32_t id) { AddOutOfViewPlayer(id); }
    void RemoveDepartedPlayer(std::uint32_t id) { RemoveOutOfViewPlayer(id); }
    bool IsDepartedPlayer(std::uint32_t id) const { return IsOutOfViewPlayer(id); }

    // ===== Interaction target (CMyPlayerBuffOverrides.cpp) =====
    // Forgets the interaction target (objectId 0: any, else only that one);
    // repick asks the pre-think for a new pick.
    void ClearDropTarget(std::uint32_t objectId, bool repick);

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
    // sends the click (17, 119). The mover's end of its bound event object
    // (a move motion starting, a hit reaction) is the completion here.
    void BeginInteraction(float time, std::uint32_t eventObjectId, bool playMotion);
    void CompleteInteraction();
    void EndEventObject() override { CompleteInteraction(); }
    std::uint32_t GetInteractionEventID() const { return GetEventObjectID(); }
    // Quick-slot uses (CMyPlayerQuickUse.cpp).
    int UseGestureSlot(int slot);
    // Marks a gesture as playing and asks the server to show it (35, 1)
    // at the player's place, facing and look pitch.
    void SendGestureRequest(std::uint32_t gestureId);
    bool CanUseGesture(const TB_GESTURE* row);
    void ResetGestureState();
    bool IsGestureActive() const { return m_bGestureActive; }
    bool IsMoveStopped() const { return m_bMoveStopped; }
    const hkvVec3& GetStopPosition() const { return m_vStopPosition; }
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
    // Releases every helper (39, 20) while one of the local player's is out
    // and no summon or recall is under way, at most once in 10 s; earlier,
    // the remaining whole seconds (at least 1) go to the chat line 22674.
    static constexpr std::uint64_t kHelperReleaseIntervalMs = 10000;
    static constexpr int kTextHelperReleaseWait = 22674;
    bool ReleaseAllHelpers();
    // The movement-report profile of a world: 1 for world 30021, for the
    // world of the running battle operation (`operationWorldId`, 0 for none)
    // and for maps of type 10; 3 for world 30031 otherwise; else 2.
    void SetMoveSyncModeForWorld(int worldId, int operationWorldId);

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
    // The room's build takes its placed objects and door states once: the
    // next room starts from its own messages.
    void ClearRoomRecords();

    // (CMyPlayerMonsterForm.cpp) The camera follows the form; its movement
    // is reported for it as a move (5, 1) or a stop (MyPlayerBase's
    // SendMonsterFormMove).
    bool SetMonsterForm(const hkvVec3& position, std::uint32_t objectId, int monsterId, float alpha,
                        float fadeSeconds, const char* animation, bool hide) override;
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

private:
    // Input steps (CMyPlayerInput.cpp).
    int _InputPress(int key);
    int _InputDoublePress(int key);
    int _InputRelease(int key);
    int _InputAttackKey(int key);
    int _InputSkillKey(int key, int slot);
    bool _CommonRefusal(int key) const;
    // A skill key (its slot) or the break key (slot -1) while busy: used
    // inside the running action's extra-input window (at once past its use
    // point, else kept pending).
    void _UseInExtraInputWindow(int key, int slot);
    void _StopForRelease(std::uint8_t previousFlags);
    // The running skill holds its key (its hold flag 1 and the hold key held).
    bool _IsHoldingSkillKey() const;
    // The stop of a walk under an upper-body skill: the skill's animation
    // plays on the whole body from where it had got to.
    void _ReplaySkillAnimationAtStop();
    // The mover the movement keys drive instead of the player: the public
    // transport's vehicle, or the monster form this client controls; null
    // when the keys move the player itself.
    CMoverEx* _DrivenMover() const;

    // The local player's own values are its base (MyPlayerValues.h); the
    // script-made mark stays here, for the script's constructor sets it.
    bool m_bScriptMade = false;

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

inline CMyPlayer& MyPlayerCombat::Self() { return static_cast<CMyPlayer&>(*this); }
