#pragma once
// Every character-like object of the client: players, monsters, NPCs and the
// world objects that move or act.
#include <string_view>

#include "GameObject/Mover/MoverExCombat.h"

// The mover as the rest of the client sees it (callers include this header):
// the combat and body concerns below (MoverExCombat, MoverExBase), and the
// per-frame update that runs them all, start and teardown, visibility and
// what it re-applies, look-at and rigid body, remote movement messages, the
// local player's skill aids, the visibility budget, forced movement,
// carrying and holding, items, equipment display, stats and markers, the
// monsters that events summon, scene changes and the debug drawing, traps
// and collect interactions.
class CMoverEx : public MoverExCombat {
    V_DECLARE_DYNCREATE(CMoverEx)

public:
    CMoverEx();
    ~CMoverEx() override;

    // Teardown when the registry lets the mover go, in order: the local
    // player forgets it and its chain objects go; the plug-in mover's part;
    // every summon is destroyed through the registry (also when no local
    // player exists) and the summon set emptied.
    virtual void Destroy();

    // Start of the entity: the plug-in mover's part, the fade reset (skill fade
    // done, alpha 1) and trace accuracy 1.
    void InitFunction() override;

    // Shows or hides the mover. A show request is ignored while status bit
    // 0x40000 holds it hidden, or while its alpha is 0 and it is not held
    // shown. Becoming visible from hidden syncs the equipment animation and
    // re-applies weapon display, item and buff effects. Summons follow; a
    // remote player outside a maze starts or stops its controller's stepping
    // when its visibility really changes.
    void SetVisible(bool visible) override;
    // The same without the summons, the equipment animation and the
    // controller.
    virtual void SetVisibleByStatus(bool visible);
    // The equipment's items animate even while not drawn (SetVisible passes
    // its request on).
    void SetEquipAlwaysUpdateAnimations(bool on);
    void SetHoldShown(bool on) { m_bHoldShown = on; }
    // Re-applies what a hidden mover dropped (the item model fills them in).
    virtual void SyncEquipAnimation();
    virtual void ReapplyItemEffects();
    virtual void ReapplyBuffEffects() { RecreateAllBuffEffects(); }

    // ===== Per-frame update ==================================================
    // The engine's hooks: before physics (pre-think) and after it (think),
    // each a fixed list of steps run in order.
    void PreThinkFunction() override;
    void ThinkFunction() override;
    // Removal from the engine runs the teardown (Destroy).
    void DeInitFunction() override;
    // Called before each step of the two lists with the step's name (a
    // recording class can follow the order).
    virtual void OnFrameStep(const char* step) { (void)step; }
    // The steps that belong to later parts of the object model; empty here.
    // The landed position of a positioned mover follows the ground under it;
    // then the snapshot's per-frame step.
    virtual void UpdateLocationSnapshot(float dt);
    virtual void UpdateLinkedMover(float dt);
    virtual void UpdatePushState(float dt);
    virtual void UpdateUpperBodyTimer(float dt);
    virtual void UpdateScreenMarkers();
    virtual void UpdateFollowingSummons() { UpdateSummonPlacement(); }
    // The think step's timers: the plug-in's held value, the own slow time,
    // the plug-in's slow time, its flagged timer and its counter.
    virtual void UpdateFrameTimers(float dt);
    // A follow-up combo window whose end time has come closes: its values
    // clear and, unless the skill is finishing, the motion ends.
    void UpdateSubComboWindow();
    // The two summon timers: each runs down by the frame time and, at 0 or
    // below, its end action runs once.
    void StartSummonTimer(int which, float seconds);
    float GetSummonTimer(int which) const;
    virtual void OnSummonTimerEnd(int which) { (void)which; }
    // A plain timer that only runs down to 0.
    void SetPlainTimer(float seconds) { m_fPlainTimer = seconds; }
    float GetPlainTimer() const { return m_fPlainTimer; }
    virtual void UpdateDying(float dt);
    virtual void UpdateEffects(float dt) { (void)dt; }
    // Every frame: each buff slot's timer work.
    virtual void UpdateBuffs(float dt);
    virtual void UpdateEventObjectCollision();
    // Every 0.5 s for a mover neither dead nor without HP: in a maze of kind 6
    // a blob shadow while visible (no real shadow), elsewhere the scene's
    // shadow rule.
    virtual void UpdateShadow(float dt);
    virtual void CheckSceneShadow() {}
    virtual void LeaveStealth() {}
    // What the HUD's target bar asks of the object: no bar at all, a bar
    // kept without its movie part, an escort, the alternative HP look, the
    // background (2 and 3 have one) and a countdown bar showing time, not HP.
    virtual bool IsNoTargetBar() const { return false; }
    virtual bool IsTargetBarHidden() const { return false; }
    virtual bool IsEscortTarget() const { return false; }
    virtual bool IsAlternativeHpType() const { return false; }
    virtual int GetTargetBackgroundType() const { return 0; }
    virtual bool IsTimerTarget() const { return false; }
    // Own slots the frame steps ask, for the derived classes: the landed
    // position is left as it is (true), two per-frame hooks after the hit
    // shake, the blob shadow's key (-1: the blob may show) and whether the
    // mover keeps the shadow it casts (true: the scene's shadow rule is not
    // asked while it casts one).
    virtual bool KeepsLandedPosition() const { return false; }
    virtual void OnPreThinkHook(float dt) { (void)dt; }
    virtual void OnPreThinkLateHook(float dt) { (void)dt; }
    virtual std::int64_t GetBlobShadowKey() const { return -1; }
    virtual bool KeepsOwnShadow() const { return false; }
    // The AI may run, the mover is a boss, the move report: answered by the
    // classes that have them.
    virtual bool IsCanAI() const { return false; }
    virtual bool IsBoss() const { return false; }
    virtual void CheckSendMovePacket(bool force) { (void)force; }
    // The class's own slots without a name of their own, by their place in
    // its table: per-class hooks that do nothing here and queries with the
    // answers they give here. Derived classes fill in those they need.
    virtual void OnClassHook4(int value) { (void)value; }
    virtual void OnClassHook12() {}
    virtual void OnClassHook13() {}
    virtual void OnClassHook15() {}
    virtual void OnClassHook18() {}
    virtual void OnClassHook19() {}
    virtual void OnClassHook43() {}
    virtual void OnClassHook62() {}
    virtual void OnClassHook63() {}
    virtual void OnClassHook64() {}
    virtual void OnClassHook82() {}
    virtual void OnClassHook83() {}
    virtual void OnClassHook90() {}
    virtual void OnClassHook99() {}
    virtual void OnClassHook100() {}
    virtual void OnClassHook101() {}
    virtual void OnClassHook102() {}
    virtual void OnClassHook103() {}
    virtual void OnClassHook107() {}
    virtual void OnClassHook108() {}
    virtual void OnClassHook109() {}
    virtual void OnClassHook118() {}
    virtual void OnClassHook139() {}
    virtual void OnClassHook145() {}
    virtual void OnClassHook146() {}
    virtual void OnClassHook75(int first, int second) { (void)first, (void)second; }
    virtual void OnClassHook113(int a, int b, int c, int d, int e, int f, int g) {
        (void)a, (void)b, (void)c, (void)d, (void)e, (void)f, (void)g;
    }
    virtual void OnClassHook114(int first, int second) { (void)first, (void)second; }
    virtual void OnClassHook115(int first, int second) { (void)first, (void)second; }
    virtual void OnClassHook135(float dt) { (void)dt; }
    virtual int ClassQuery26() const { return 0; }
    virtual int ClassQuery34() const { return 0; }
    virtual int ClassQuery35() const { return 0; }
    virtual int ClassQuery36() const { return 0; }
    virtual int ClassQuery38() const { return 0; }
    virtual int ClassQuery39() const { return 0; }
    virtual int ClassQuery40() const { return 0; }
    virtual int ClassQuery41() const { return 0; }
    virtual int ClassQuery74() const { return 0; }
    virtual int ClassQuery96() const { return 0; }
    virtual int ClassQuery116() const { return 0; }
    virtual int ClassQuery37() const { return -1; }
    virtual float ClassQuery93() const { return 0.0f; }
    virtual bool ClassQuery97() const { return false; }
    virtual bool ClassQuery127() const { return false; }
    virtual bool ClassQuery141() const { return false; }
    virtual bool ClassQuery137() const { return true; }
    virtual std::pair<std::int64_t, std::int64_t> ClassQuery144() const { return {0, 0}; }
    // The movement step of the frame runs: the plug-in's move-tick test.
    virtual bool CheckMoveTick() const { return CMover::CheckMoveTick(1) != 0; }
    virtual void UpdateSkillCharge(float dt);
    void UpdateFallCheck(float dt);
    void UpdateStealth(float dt);
    bool IsFallReported() const { return m_bFallReported; }
    int GetFallCount() const { return m_iFallCount; }
    void SetSpawnInvincible(float time) { m_fSpawnInvincible = time; }
    float GetSpawnInvincible() const { return m_fSpawnInvincible; }

    // ===== Look-at, rim light, rigid body, continuous melee =================
    // Attack judgments the plug-in keeps hitting with while they run
    // (continuous melee), by attack id and skill.
    bool GetContinuousMelee(const AttackJudgmentTrigger* trigger) const;
    void AddContinuousMelee(const AttackJudgmentTrigger* trigger, const TB_SKILL* skill);
    int GetContinuousMeleeCount() const { return static_cast<int>(m_ContinuousMelee.size()); }
    void ClearContinuousMelee() { m_ContinuousMelee.clear(); }
    // The mover's physics body, when its model has one (shared with the
    // destruction component that made it); null otherwise.
    class vHavokRigidBody* GetRigidBody() const { return m_spRigidBody.get(); }
    void SetRigidBody(std::shared_ptr<class vHavokRigidBody> body) { m_spRigidBody = std::move(body); }
    // Removes the mover's post-process rim light when it has one.
    void RemoveRimLight();
    // ===== end of look-at block ==============================================

    // ===== World objects: motion end, buff clearing, interaction support =====
    // Makes this mover the owner of an akashic object kept in its first or
    // second slot.
    void AdoptAkashicObject(CMoverEx& object, bool second) {
        object.m_uAkashicOwner = GetID();
        object.m_bAkashicSecondSlot = second;
        (second ? m_uPassiveAkashicObject : m_uAkashicObject) = object.GetID();
    }
    // Spawns the slot's object near the mover; its object ID, 0 when none.
    virtual std::uint32_t SpawnAkashicObject(float alpha, float seconds, const hkvVec3& offset, float yaw, int ignored,
                                             std::uint32_t objectId, bool second);
    // ===== end of world objects block =====

    // ===== Remote movement messages =====
    // Status bit of a dash (a special movement state is ST_STATUS_1024).
    static constexpr std::uint32_t ST_DASH = 0x800;
    using RemoteTrace = MoverExParts::RemoteTrace;
    const RemoteTrace& GetRemoteTrace() const { return m_RemoteTrace; }
    // The first six values and the first flag (the plug-in's trace setting).
    void SetTraceInfo(const float (&values)[6], std::uint8_t flag);
    // The remaining fields of a trace message and its points, which replace
    // the earlier ones.
    void SetTraceFields(std::uint8_t flag, const float (&fields)[13], std::uint16_t word,
                        std::vector<std::pair<std::uint32_t, float>> points);
    void SetTracePoint(const hkvVec3& point) { m_RemoteTrace.point = point; }
    // Attached to a carrier at an offset (kNoCarrier: free). Detaching turns
    // collision back on unless status bit 2 is set.
    static constexpr std::uint32_t kNoCarrier = MoverExParts::kNoCarrier;
    void SetAttachedTo(std::uint32_t carrierId, const hkvVec3& offset);
    std::uint32_t GetAttachedTo() const { return m_dwCarrier; }
    const hkvVec3& GetAttachOffset() const { return m_vAttachOffset; }
    // Ends a flight: not flying, falling from where it is.
    void EndFlight();
    // A dash: status 0x800 and motion 32.
    void StartDash();
    // The byte and value of the last stop-with-motion message.
    void SetStopMotionValues(std::uint8_t value, float moveValue) { m_byStopByte = value, m_fStopValue = moveValue; }
    std::uint8_t GetStopMotionByte() const { return m_byStopByte; }
    float GetStopMotionValue() const { return m_fStopValue; }
    // The last turn state a server message gave.
    void SetTurnState(std::uint32_t state) { m_dwTurnState = state; }
    std::uint32_t GetTurnState() const { return m_dwTurnState; }
    // Marked once a relayed move reached the mover (a stop then takes the
    // server's height).
    void SetRemoteMoved(bool on) { m_bRemoteMoved = on; }
    bool IsRemoteMoved() const { return m_bRemoteMoved; }
    // Engine times of the last relayed move and stop.
    void StampLastMove(float time) { m_fLastMoveTime = time; }
    void StampLastStop(float time) { m_fLastStopTime = time; }
    float GetLastMoveTime() const { return m_fLastMoveTime; }
    float GetLastStopTime() const { return m_fLastStopTime; }
    // Where the server saw the move start and its direction (zero: stopped).
    void SetMoveObserver(const hkvVec3& position, const hkvVec3& direction) {
        m_vObserverPos = position, m_vObserverDir = direction;
    }
    const hkvVec3& GetMoveObserverPos() const { return m_vObserverPos; }
    const hkvVec3& GetMoveObserverDir() const { return m_vObserverDir; }
    // The pitch of the orientation (degrees).
    void SetPitch(float pitch) {
        const hkvVec3 o = GetOrientation();
        SetOrientation(o.x, pitch, o.z);
    }
    // The animation of the class in the current stance, when it differs from
    // the playing one.
    using CMover::SetMotionClass;
    void SetMotionClass(int motionClass, int subMotion);
    // The motion an animation key plays (-1: none).
    int AnimKeyToMotion(int key) const { return GetAnimEntity().AnimKeyToMotion(key); }
    // ===== end of remote movement block =====

    // ===== Skill aids support of the local player =====
    // The control-taking states of buff effects 126 (random walk) and 125
    // (pulled towards the caster). Local player only; a repeated state is
    // ignored. While on, the player's input is locked and the control-loss
    // flag is set; UpdateControlStates (the player's think) runs them down
    // and ends them by themselves.
    void SetRandomWalkState(bool on, float seconds);
    void SetPullToCasterState(bool on, float seconds, std::uint32_t casterId);
    bool IsRandomWalkState() const { return m_bRandomWalk; }
    bool IsPullToCasterState() const { return m_bPullToCaster; }
    std::uint32_t GetPullCasterID() const { return m_dwPullCaster; }
    bool IsPullStarted() const { return m_bPullStarted; }
    void UpdateControlStates(float dt);
    // Set while a random walk or a pull of the local player runs.
    static bool IsControlLost() { return s_bControlLost; }
    // A skill row's cross-hair type and camera flags (0 for no row); an
    // akashic transformation's overrides would take their place.
    int GetSkillCrossHairType(const TB_SKILL* row) const;
    int GetSkillCameraFlags(const TB_SKILL* row) const;
    // 1 while the skill in use is of type 4 (aimed at the cross-hair point).
    virtual int IsSkillType4Active() const;
    // A skill's camera zoom: the follow camera's field of view moves by
    // `amount` from its base over `seconds`; amount 0 gives this mover's
    // zoom back once the camera has finished moving. Another amount is
    // refused while the view moves or this mover holds a zoom. False when
    // nothing changed.
    bool SetCameraZoom(float amount, float seconds);
    bool IsZoomActive() const { return m_bZoomActive; }
    // ===== end of skill aids support block =====

    // ===== Visibility budget and frame skip =====
    // Shows or hides the mover with its attachments for the registry's
    // budget and scene-wide switches (SetVisible's rules: a show is refused
    // while status 0x40000 holds the mover hidden).
    void SetVisiblePlayer(bool visible) { SetVisible(visible); }
    // Back to the stand motion (1) while status bit 1 is set.
    virtual void ResetStandMotion();
    // The squared distance to the local player at the last budget pass.
    float GetDistanceToMyPlayerSq() const { return m_fDistanceToMyPlayerSq; }
    void SetDistanceToMyPlayerSq(float distanceSq) { m_fDistanceToMyPlayerSq = distanceSq; }
    // ===== end of visibility budget block =====

    // ===== Forced movement, carry, item entities and stats =====
    // --- Dash, warp, blink, walks the client orders (CMoverExForcedMove.cpp)
    // A dash toward the target of the skill in use (without a target, or
    // beyond the skill's range when limitToRange is set: along the facing
    // for the range). The two capsule radii and then stopDistance come off
    // the distance; nothing happens when none is left. Speed 0 and time 0
    // place the mover on the ground at once; otherwise an extra movement of
    // the speed (cut so that it lasts at most longestTime) and the mover
    // message (1, 1). False when nothing moved.
    bool DashToTarget(float speed, float longestTime, float stopDistance, bool limitToRange);
    // The hook after a dash placed a mover that runs an AI script.
    virtual void OnPostWarp() {}
    // Places the mover at one of its common position boxes: mode 0 (or one
    // box) the first, mode 2 a random one never the last chosen, other modes
    // the next group in turn (the given group first). A yaw of exactly -1
    // takes the box's. False when no box is chosen.
    bool WarpToPositionBox(int mode, int group, float yaw);
    int GetLastWarpChoice() const { return m_nLastWarpChoice; }
    // Pulls a blink's destination back before a wall or a closed gate:
    // to the hit point plus its normal times (capsule radius + 10). True
    // when it was moved.
    bool ClampBlinkDestination(hkvVec3& destination);
    // Walks to the point: move target, facing, status 0x100 and the move
    // direction kind (0 ahead, 1 right, 2 left, 3 behind) from the turn.
    void MoveToPosition(const hkvVec3& point);
    // Picks a reachable point around `self` (a distance in [minDistance,
    // maxDistance], an angle in [minAngle, maxAngle] degrees) and walks
    // there along a navigation path. `ownControlLoss` lets the random walk
    // pass the control-loss lock it holds itself. False when nothing moved.
    bool Wander(const hkvVec3& self, float minDistance, float maxDistance, float minAngle, float maxAngle,
                bool ownControlLoss = false);
    // True when walking from `from` to `to` needs no real detour: a path of
    // 2 or 3 points, or a longer one at most 5 percent longer than the
    // straight line (ground plane). False without a path.
    bool IsPathDirect(const hkvVec3& from, const hkvVec3& to, bool groundTarget);
    // Watching for attackers: while the watch time runs, a skill of an
    // attacker within the range record's distances (and, for an angle other
    // than 0 and 180, more than that angle off the facing) marks the mover.
    using WatchRange = MoverExParts::WatchRange;
    void SetWatch(float seconds, const WatchRange* range) {
        m_fWatchTime = seconds, m_bHasWatchRange = range != nullptr;
        if (range) m_WatchRange = *range;
    }
    void CheckTargetedFromBehind(const CMoverEx* attacker);
    bool IsTargetedFromBehind() const { return m_bTargetedFromBehind; }
    void ClearTargetedFromBehind() { m_bTargetedFromBehind = false; }
    // Movement class: 2 and 3 are fixed movers (never block-checked by
    // weight, pulled into or released to physics).
    int GetMoveType() const { return m_nMoveType; }
    void SetMoveType(int type) { m_nMoveType = static_cast<std::uint8_t>(type); }
    bool IsFixedMoveType() const { return m_nMoveType == 2 || m_nMoveType == 3; }

    // --- Carried movers and charges (CMoverExCarry.cpp) ---
    // The AttachToAttacker event on the pusher: the active flag and the
    // first value always; the rest only when the low byte of `active` is set.
    void SetChargeParams(int active, float a, float b, float c, float offsetX, float offsetY, float offsetZ,
                         int blockRank);
    bool IsChargeActive() const { return (m_bChargeActive & 0xFF) != 0; }
    int GetChargeBlockRank() const { return m_nChargeBlockRank; }
    const hkvVec3& GetChargeCarryOffset() const { return m_vChargeCarryOffset; }
    // A charging mover that touches a mover it cannot push (weight rank at
    // least the block rank, or a fixed mover) stops its forward motion and
    // runs its stop hook. True when it was blocked.
    bool CheckChargeBlock();
    virtual void OnChargeBlocked() {}
    // Carried in front of the pusher (null ends the carry). A zero direction
    // takes the present offset from the pusher, a zero gap its length.
    void AttachToMover(CMoverEx* pusher, const hkvVec3& direction, float gap);
    // Puts the carried mover in front of its pusher; a wall on the way ends
    // the carry and tells the server where the mover stopped (5, 54).
    void FollowPusher();
    CMoverEx* GetCarryingPusher() const;
    const hkvVec3& GetCarryDirection() const { return m_vCarryDirection; }
    float GetCarryGap() const { return m_fCarryGap; }

    // --- Held and thrown movers (CMoverExCarry.cpp) ---
    // The grab block of an attack judgment: bone of the holder, offset from
    // it and rotation as Euler angles in degrees.
    using GrabBlock = MoverExParts::GrabBlock;
    // The monster's grab pins this mover to its bone. Nothing when already
    // held, without monster or grab block, or without a skeleton.
    bool StartHold(CMoverEx* monster, const void* judgment, const GrabBlock* grab);
    // Per frame: a dead mover is released; a held one follows the bone, a
    // thrown one flies.
    void UpdateHold();
    void FollowHolderBone();
    // The throw of a held mover toward its destination in `seconds`.
    bool StartThrow(const void* followUp, float seconds);
    void UpdateThrow(float dt);
    // The destination of a throw, from the server.
    void SetHoldDestination(const hkvVec3& destination);
    const hkvVec3& GetHoldDestination() const { return m_vHoldDestination; }
    bool IsNotHeld() const { return m_nHoldState == HOLD_FREE; }
    int GetHoldState() const { return m_nHoldState; }
    std::uint32_t GetHolderID() const { return m_dwHolderId; }
    std::uint32_t GetHeldPassengerID() const { return m_dwHeldPassengerId; }
    const std::string& GetHoldBone() const { return m_strHoldBone; }
    const hkvVec3& GetThrowSpeed() const { return m_vThrowSpeed; }
    const void* GetGrabTrigger() const { return m_pGrabTrigger; }
    const void* GetThrowTrigger() const { return m_pThrowTrigger; }
    float GetJumpHeightDelta() const { return m_fJumpHeightDelta; }
    using Quat = MoverExParts::Quat;
    static Quat QuatMultiply(const Quat& p, const Quat& q);
    static hkvVec3 QuatRotate(const Quat& q, const hkvVec3& v);
    static hkvMat3 TransformToMatrix(const Quat& q);
    static Quat MatrixToQuat(const hkvMat3& m);
    static Quat ConvertEulerToQuaternion_Rad(float x, float y, float z);
    // ===== end of forced movement and items block =====

    // ===== Ground clamp, stares and hit moves =====
    // Attaches the tb_ResVFX effect of the id to the mover (journalled as
    // "AttachResVfx <mover> <id> <a> <b> <c>") through CreateResVFX with the
    // loop filter a, no-attach b and owner c; the effect's handle, -1 while
    // the mover's particles are hidden or the effect makes none.
    int AttachResVfx(int effectId, int a, int b, int c);
    // ===== end of monster combat leftovers block =====

    // ===== Item loading and equipment display =====
    // A body mesh's animation catalogue was loaded: the class's standard
    // motions are registered over it (CMoverExItemLoading.cpp); the caller
    // starts the motion that plays next.
    void OnMeshAnimationsLoaded() override;
    // Builds the item's look on the mover from the item tables (set index
    // 0 a plain item, 1..5 a member of the item set); CMoverExItemLoading.cpp.
    void LoadItem(CItem* item, int setIndex);
    // The class's display steps of an equipment refresh (0, 1, 2 in this
    // order; nothing here).
    virtual void RefreshClassEquipDisplay(int step) { (void)step; }
    // Equipment display by place, the display mode (0 lobby, 1 district or
    // town, 2 field, 3 others): the
    // place's action data, the items' animations again, the weapons' display
    // (CMoverExEquipDisplay.cpp). Nothing when the place is the current one
    // and the display was built, unless forced.
    virtual void ApplyEquipDisplayMode(int place, bool force);
    // Swaps the particle-event and trigger files of the mover for the
    // place's ("_District", "_Lobby" or none).
    virtual void LoadActionDataByPlace(int place);
    // The mover's height becomes its right foot bone's; nothing without it.
    void SnapToRightFoot();
    int GetEquipDisplayPlace() const { return m_iEquipDisplayPlace; }
    // ===== end of item loading block =====

    // ===== Monster creation leftovers =====
    // Name of the controller's collision mesh, without extension ("" or "0":
    // none; the capsule stays).
    void SetCollisionMeshName(const std::string& name) { m_strCollisionMesh = name; }
    const std::string& GetCollisionMeshName() const { return m_strCollisionMesh; }
    bool HasCollisionMeshName() const { return !m_strCollisionMesh.empty() && m_strCollisionMesh != "0"; }
    // The controller takes the collision mesh as its shape (engine message
    // 16); collision radius and height follow the mesh's box.
    virtual void SetupCollisionShape();
    // A still rigid body that blocks other movers: a cylinder, or the
    // collision mesh; the controller's collision is switched off.
    virtual void CreateBlockingBody(float radius, float height);
    // The collision mesh the controller uses, or null.
    class VDynamicMesh* GetCollisionMesh() const { return m_pCollisionMesh; }
    // The general summon path of a summon event (summon mode 0): the
    // trigger's summon as a summon event with the flags (bit 0 the first flag
    // byte, bit 1 the second, bit 2 the third).
    void SummonByTrigger(const SummonMonsterTrigger& trigger, int flags);
    void ExecuteSummonEvent(const SummonEvent& event, int flags);
    // A monster a summon event creates on this client (summon mode 1 with
    // its local flag): at the offset turned by the mover's yaw, or at the
    // event box's place, facing and waypoint; it takes this mover as its
    // summoner, its skill row, modifier row and summon group. Null when the
    // registry makes none.
    CMonster* CreateTriggerSummon(const SummonMonsterTrigger& trigger);
    using MonsterModifierRow = MoverExParts::MonsterModifierRow;
    void SetModifierRow(const MonsterModifierRow& row) { m_ModifierRow = row; }
    const MonsterModifierRow& GetModifierRow() const { return m_ModifierRow; }
    // ===== end of monster creation leftovers block =====

    // ===== Item entities and stats =====
    // --- Item entities and their effects (CMoverExItems.cpp)
    // Lets the item build its entity on this mover and resets its mesh parts.
    void AttachItemEntity(CItem* item);
    // Dresses the base item of `slot` as one of the mover's fixed parts. The
    // body (item type 8) gives the mover its mesh and animation set; any
    // other part becomes an entity of its own hung on the mover, joining the
    // interaction collection `pickKind` (none when negative), so that a pick
    // of it picks the mover. Returns the item, or null when the slot has none.
    CItem* DressFixedPart(int slot, int itemType, std::uint32_t id, std::wstring_view model,
                          std::wstring_view animation, int pickKind);
    // The option's object visibility as the far-clip distance of the mover
    // and of the item's entities (flag 0x10 only on the local player).
    void ApplyItemFarClipDistance(CItem* item);
    // Whether an item keeps its model's own animation instead of following
    // the body (slots 2, 4, 5, 16; slot 3 unless the row's slot flag is 1;
    // else the model row's own-animation flag).
    static bool IsExcludedFromBodySync(int slot, const TB_ITEM* itemRow, const TB_ITEM_MODEL* modelRow);
    // Slot 16 with the row's slot flag 1.
    static bool IsSpecialType16(int slot, const TB_ITEM* itemRow);
    // Chooses the item's animation file (its first path, the model row's,
    // or the model's own ".anim") and reloads the item (type 8: the mover).
    void SetAccessoryAnimation(CItem* item, int mode);
    // Attaches a resource effect for the item and keeps its handle in the
    // item; -1 for a missing or invalid item.
    virtual int SetItemEffect(int effectId, CItem* item, int flag);
    // Detaches the item's own effect and its attached effect handles.
    void RemoveItemEffects(CItem* item);
    // Removes and re-creates the model effects of one equipment slot (slots
    // 0 and 14 are left to the item loading).
    void RefreshItemEffects(int slot);
    static constexpr int kEquipSlotCount = 18;
    // Stat id to the values the worn items and their set tiers add.
    using ItemStatEffects = std::map<int, std::vector<float>>;
    virtual void CollectItemSetEffects(ItemStatEffects& out);
    // The MeshAttachment action event's attach: a model entity put on a bone
    // under a key at an offset and rotation (an existing one is reused, a new
    // one gets the scale); false when none could be made.
    bool CreateMeshAttachment(int key, const hkvVec3& offset, const hkvVec3& rotation, const hkvVec3& scale,
                              const char* attachName, const char* model, const char* animation);

    // --- Stats, down phase, markers and scene effects (CMoverExStats.cpp)
    // The down phase: invincible for the mover's down time (5 s without one).
    void StartDownPhase();
    bool IsDownPhase() const { return m_bDownPhase != 0; }
    float GetDownPhaseTime() const { return m_fDownPhaseTime; }
    // The head-up display's lock-on ("SetAddTargeting") and auto-target
    // ("SetMonsterAutoTargeting") markers over this mover; unchanged calls
    // do nothing.
    void SetLockOnMarked(bool on);
    void SetAutoTargetMarked(bool on);
    bool IsLockOnMarked() const { return m_bTargetingMarker; }
    bool IsAutoTargetMarked() const { return m_bAutoTargetingMarker; }
    // The screen point of the markers (false when it lies off screen).
    bool GetMarkerScreenPoint(float& x, float& y) const;
    // The boss death directing of this mover for some seconds (the think
    // function counts them down).
    void SetBossDeathDirecting(bool on, float seconds);
    void UpdateBossDeathDirecting(float dt);
    // A ShaderEffect action event: skill quarter, movement object or rim
    // light by the event's type.
    void ExecuteShaderEffect(const ShaderEffectTrigger& trigger);
    // Frees the slot this mover holds around its target.
    void ReleaseTargetPositionSlot();
    // ===== end of item entities and stats block =====

    // ===== Mover core leftovers =====
    // A new scene around the mover: the landed position, the move values and
    // flying-while-moving go, the meshes attached under key 0 are dropped,
    // every summon is destroyed, a charging skill ends, the bound event
    // object is let go, the plug-in's part runs, the pitch record is
    // forgotten and the hit mesh handle and the buff motion are reset.
    // The engine calls it after every scene load.
    void SceneChanged() override;
    // The mesh a hit result attached last (-1: none).
    int GetHitMeshHandle() const { return m_iHitMeshHandle; }
    void SetHitMeshHandle(int handle) { m_iHitMeshHandle = handle; }
    // The hit effect row of the class (101 unless a class has its own) and
    // the cached row: true once a row is held.
    virtual int GetHitVFXID() const { return 101; }
    bool GetHitVFXRow();
    const TB_HITVFX* GetCachedHitVFXRow() const { return m_pHitVFXRow; }
    // Holds the row of the id instead when the held row has another key (a
    // key without a row keeps the held one).
    void SwitchHitVFXRow(int id);
    // A planar vector counts when x or y exceeds 0.001 in size.
    static bool IsPlanarVectorNonZero(const hkvVec3& v) { return std::fabs(v.x) > 0.001f || std::fabs(v.y) > 0.001f; }
    // The stance flag of a held skill (SetStanceState changes it).
    bool GetStanceFlag() const { return m_byBattleStance != 0; }
    // Debug lines of the mover's directions: to the move target (50 up), the
    // path points, the second move target (30 up), forward (20 up) and right
    // (10 up), 300 long.
    virtual void DebugDrawDirections();
    // A line the debug drawing asks for (the engine's line drawing by
    // default).
    virtual void DrawDebugLine(const hkvVec3& from, const hkvVec3& to, std::uint32_t colour);
    // The screen position of a shown marker goes to the HUD ("SetPosTargeting",
    // "SetMonsterAutoTargetingPosition") with the mover's id.
    virtual void CallHudTargetingPosition(const char* function, std::uint32_t id, float x, float y);
    // An event box of the mover's list was entered (true) or left.
    virtual void OnEventObjectCollided(VEventBox& box, bool entered) { (void)box, (void)entered; }
    const hkvVec3& GetEventTestPosition() const { return m_vEventTestPos; }
    // Combo bookkeeping of a held skill: the delay a pending combo waits,
    // its deadline, and the count against the limit (-1: none).
    void SetComboDelay(float delay) { m_fComboDelay = delay; }
    float GetComboDeadline() const { return m_fComboDeadline; }
    void SetComboCount(int count, int limit) { m_iComboCount = count, m_iComboLimit = limit; }
    int GetComboCount() const { return m_iComboCount; }
    int GetComboLimit() const { return m_iComboLimit; }
    using LinkedSkillRecord = MoverExParts::LinkedSkillRecord;
    LinkedSkillRecord& GetLinkedSkillRecord() { return m_LinkedSkill; }
    // The local player's hook before a queued upper-body follow-up blends in.
    virtual void OnUpperBodyFollowUp() {}
    // The skill-end timer: at its end the two flags clear and motion 26
    // starts.
    void SetSkillEndTimer(float time) { m_fSkillEndTimer = time, m_bSkillEndFlags[0] = m_bSkillEndFlags[1] = true; }
    float GetSkillEndTimer() const { return m_fSkillEndTimer; }
    // Think steps of the timers further on: the upper damage animation, the skill-end timer, the mesh attachments
    // outside the play scene.
    void UpdateCoreTimers(float dt);
    void UpdateLateTimers(float dt);
    // The charged total of a charge skill (grows while the charge runs).
    float GetChargedTotal() const { return m_fChargedTotal; }
    // Pitch: the weight target goes to 0, an applied weight to 0 and the arm
    // look-at rotation is restored.
    virtual void ResetPitchBlend(float dt);
    void SetPitchWeight(float weight) { m_fPitchWeightTarget = weight; }
    float GetPitchWeightTarget() const { return m_fPitchWeightTarget; }
    // Whether the target lies within the running skill's distances and,
    // for a row angle of 1-179, at least that angle off the facing.
    virtual bool IsTargetInSkillRange(const CMoverEx* target) const;
    // An attached item follows the mover's animation.
    void SyncItemAnimation(CItem* item) const;
    // ===== end of mover core leftovers block =====

    // ===== Hit effects and scripts =====
    // The mover's sound-effect handler (CMoverExSounds.cpp): made in the
    // engine start and registered on the sound and world-unload callbacks,
    // updated from the think step, destroyed with the mover. Null before the
    // engine start and after the engine end.
    class CMoverEffectHandler_cl* GetEffectHandler() const { return m_pEffectHandler; }
    void CreateEffectHandler();
    void DestroyEffectHandler();
    void UpdateEffectHandler(float dt);
    // ===== end of hit effects and scripts block =====

private:
    static inline bool s_bControlLost = false;

public:
    // ---- Skill traps the server lays ----
    // The current trap of a type-4 skill, by its session id (0: none); the
    // trap moves where the server says.
    std::uint32_t GetCurrentTrapSession() const { return m_dwCurrentTrapSession; }
    void SetCurrentTrapSession(std::uint32_t sessionId) { m_dwCurrentTrapSession = sessionId; }
    // A trap of one of the mover's skills was laid (the skill's type byte);
    // the local player keeps some for its own skill logic.
    virtual void OnSkillTrapLaid(std::uint32_t sessionId, int skillTypeByte) { (void)sessionId, (void)skillTypeByte; }

private:
    std::uint32_t m_dwCurrentTrapSession = 0;
    // ---- end of skill traps the server lays ----

public:
    // ---- Collect interactions ----
    // The server's start of a collection: the mover binds itself to the
    // event object for the seconds (nothing for 0 or less, or without an
    // object); the motion byte plays the interaction start when not 0. The
    // local player also shows its gauge (CMyPlayer).
    virtual void StartInteraction(float seconds, const VEventObject* eventObject, std::uint8_t motion);
    // Ends the current interaction (nothing when none); with send not 0 the
    // local player also asks the server to stop.
    virtual void EndInteraction(int send);
    // The event object the mover interacts with (0: none).
    std::uint32_t GetInteractionObjectId() const { return GetEventObjectID(); }
    // ---- end of collect interactions ----
};

inline CMoverEx& MoverExBase::Self() { return static_cast<CMoverEx&>(*this); }

// The equipment display mode the client is in (1 town, 2 field; 0 before
// the first); whoever applies a mode to the own player stores it here.
inline int g_nEquipDisplayMode = 0;
