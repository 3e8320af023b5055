#pragma once
// The foundation of the local player (CMyPlayer.h): what every concern of
// the player builds on. It holds the action journal every hook records
// in, the input locks and input policies, the held-key queries, the
// movement reports to the server, scene picking, the quick-slot marks and
// the many small members the windows, handlers and tests read and set.
// Nothing here calls into the concerns above it (MyPlayerCombat.h, then
// CMyPlayer.h).
#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Engine/VCallback.h"
#include "GameObject/MyPlayer/MyPlayerParts.h"
#include "GameObject/MyPlayer/MyPlayerValues.h"
#include "GameObject/Player/CPlayer.h"

class MyPlayerCombat;
class CMyPlayer;

class MyPlayerBase : public CPlayer, public IVisCallbackHandler_cl, protected MyPlayerValues {
    // The concerns above work with these members as their own.
    friend class MyPlayerCombat;
    friend class CMyPlayer;

public:
    // ===== Held keys (CMyPlayerInput.cpp) =====
    bool IsMoveKeyHeld() const;
    int GetHeldAttackKey() const;
    int GetHeldSkillKey() const;
    int GetMoveKeyFlags() const;
    void UpdateMoveDirType(const void* data);
    // ===== Movement reports (CMyPlayerMove.cpp) ==============================
    // The form the player drives reports for it (CheckSendMovePacket); a
    // player held by a monster reports nothing, a carried one its position.
    void CheckSendMovePacket(bool force) override;
    // The driven form's movement: a move (5, 1) for the form when its target
    // changed, a stop when it turned or halted.
    void SendMonsterFormMove(bool force);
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
    // ===== Hooks of later work ===============================================
    // One call of a hook: its name and up to three arguments.
    using ActionCall = MyPlayerParts::ActionCall;
    static constexpr std::size_t kActionJournalSize = 64;
    const std::deque<ActionCall>& GetActionJournal() const { return m_ActionJournal; }
    void ClearActionJournal() { m_ActionJournal.clear(); }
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


    // ===== Scene picking =====
    // Non-zero while the scene may not pick for the player (other players
    // and NPCs keep no highlight).
    std::uint16_t GetNoPickState() const { return m_wNoPickState; }
    void SetNoPickState(std::uint16_t state) { m_wNoPickState = state; }
    // 1 while the scene's mouse-over picks nothing.
    std::uint32_t GetNothingPicked() const { return m_dwNothingPicked; }
    void SetNothingPicked(bool nothing) { m_dwNothingPicked = nothing ? 1u : 0u; }
    // ===== end of scene picking block =====

    // ===== Quick-slot marks, break skill and battle mode =====
    // The world's break-skill lock (set on world entry): the bar keeps its
    // break slot off while it is set.
    bool IsBreakSkillLocked() const { return m_bBreakSkillBlocked; }
    void SetBreakSkillLocked(bool locked) { m_bBreakSkillBlocked = locked; }
    // The posture the bar shows: 1 in the second form, else 0.
    int GetPostureState() const { return GetFormState() == 1 ? 1 : 0; }
    // ===== end of quick-slot marks block =====

protected:
    void Record(const char* name, int a = 0, int b = 0, int c = 0);

private:
    // ===== Input steps (CMyPlayerInput.cpp, CMyPlayer.cpp) =====
    bool _IsBusy() const { return IsStatus(ST_ACTION) || IsStatus(ST_STATUS_1024); }
    bool _RecomputeInputEnabled();

    // ---- Members of the scene picking block ----
    std::uint16_t m_wNoPickState = 0;
    std::uint32_t m_dwNothingPicked = 1;
    // ---- end of scene picking members ----
};
