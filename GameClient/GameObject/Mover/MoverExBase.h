#pragma once
// The lowest of the mover's concern classes; callers include CMoverEx.h.
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameObject/Mover/CHitFXMinimizer.h"
#include "GameObject/Mover/MoverExParts.h"
#include "GameObject/Mover/MoverExValues.h"
#include "GameObject/Mover/ObjectHelpers.h"
#include "GameObject/Mover/SkillHitInfo.h"
#include "GameObject/Mover/VLocationSnapshotManager.h"
#include "GamePlugin/CMover.h"

class ActionTrigger;
class AttackJudgmentTrigger;
class SubordinationComboTrigger;
class SummonMonsterTrigger;
class CMonster;
class CMoverEx;
struct TB_SKILL;
struct TB_BUFF;
struct TB_HITVFX;
struct TB_ITEM;
struct TB_ITEM_MODEL;
class ShaderEffectTrigger;
class VEventBox;
class VEventObject;
class CMoverEffectHandler_cl;
class CItem;

// The mover's body and motion, what the other concerns stand on: the core
// (turning, waypoints, the queue of delayed actions and the engine messages),
// the fades and stealth, summons and akashic slots, body contact and event
// boxes, the motion machine and its per-class hooks, the standard
// animations, movement, jumps and the ground, render effects and link
// effects, event objects, and death and spawn presentation. It derives from
// the plug-in's mover and holds the mover's state (MoverExValues). Every
// object of it is a CMoverEx, which constructs it with its own pointer.
class MoverExBase : public CMover, public VLocationSnapshot_cl, public CHitFXMinimizer, protected MoverExValues {
protected:
    explicit MoverExBase(CMoverEx* self) : VLocationSnapshot_cl(self) {}

    // Every mover is a CMoverEx: the whole object, for the few steps of these
    // concerns that hand the mover on or ask a later concern (defined after
    // CMoverEx).
    CMoverEx& Self();

public:
    // Location snapshot: movers other than the local player and objects of
    // type 3 wait 5 s before a sunk mover is placed again.
    void BeginLocationWait() override;
    // Where a mover without a target is placed: its own position.
    virtual hkvVec3 GetLocationFallback() const { return GetPosition(); }

    // Engine messages, one rule per id (unknown ids do nothing beyond the
    // plug-in mover):
    //   2, 3   fade in / out: pointers to the float delay and duration; an
    //          alpha-blending action (0 -> 1, or 1 -> 0) is queued;
    //   10, 18 a projectile or chain lightning the mover cast ended (the
    //          skill object): the registry forgets its session ID;
    //   13, 15 an object ended: the link target is cleared when it is that
    //          object (13 also tells OnLinkedObjectEnded);
    //   17     cylinder hit body, sizes packed high 16 bits then low;
    //   100    height jump: collision off while more than 10 above the
    //          landed position;
    //   102    fly flag and integer value for the character controller.
    using MoverMessage = MoverExParts::MoverMessage;
    using enum MoverExParts::MoverMessage;
    void MessageFunction(int id, std::intptr_t paramA, std::intptr_t paramB) override;
    // A pick of the mover by the player (kind 100 a click, 102 a second pick
    // event); nothing by default.
    virtual void OnPicked(int kind) { (void)kind; }
    // The mouse-over highlight of the scene's picking; classes with their
    // own highlight (NPCs, shops, interactive objects) show it too.
    virtual void SetPickHighlight(bool on) { m_byPickHighlight = on ? 1 : 0; }
    bool IsPickHighlighted() const { return m_byPickHighlight != 0; }
    // Queues an alpha-blending action from one alpha to another over the
    // duration, after the delay.
    void QueueAlphaFade(float delay, float from, float to, float duration);
    // Message 100: above the landed position by more than 10, collision goes
    // off (remembered for movers other than the local player); a monster is
    // put at the landed height.
    void OnHeightJump();
    // Message 102: with a controller, a placed mover flies for a flag of 1 or
    // more with the value as its fly value; one not yet placed always flies.
    // The plug-in's flying flag follows the flag.
    void OnFlyMessage(int flag, int value);

    // Turning. The target yaw becomes the yaw; mode 1 sets the orientation
    // at once; other modes do so too when the facing is driven directly
    // (the turn-immediately flag) and the mode is not 3.
    virtual void ApplyYaw(float yaw, int mode);
    virtual void SetTurnImmediately(bool on) { m_bTurnImmediately = on; }
    virtual float GetTargetYaw() const { return m_fTargetYaw; }
    void SetTargetYaw(float yaw) { m_fTargetYaw = yaw; }
    void SetYaw(float yaw);
    float GetYaw() const { return GetOrientation().x; }

    // Animation mode: 1 runs between waypoints, 0 walks.
    int GetAnimationMode() const { return m_iAnimationMode; }
    void SetAnimationMode(int mode) { m_iAnimationMode = mode; }
    // Walks monsters and NPCs along waypoint chains (their constructors make
    // themselves its owner).
    CWaypointWalker& GetWaypointWalker() { return m_WaypointWalker; }

    // The waypoint the mover walks towards (0: none).
    void SetCurrentWaypoint(int waypointId) { m_iCurrentWaypoint = waypointId; }
    int GetCurrentWaypoint() const { return m_iCurrentWaypoint; }

    // Destroys every summon of the mover through the registry (by ID) and
    // empties the summon set.
    virtual void DestroyAllSummons();
    // Lets go of the mover's ride.
    virtual void DetachRide();
    using HoldState = MoverExParts::HoldState;
    using enum MoverExParts::HoldState;
    // The mover's share of an action-data reload (nothing to do).
    virtual void ReloadActionData() {}
    // Shows or hides the weapon, costume weapon and slot-1 item and their
    // upgrade effects by the mover's state (the object model fills it in).
    virtual void RefreshWeaponVisibility();

    using ActionKind = MoverExParts::ActionKind;
    using enum MoverExParts::ActionKind;
    // Timeline trigger families the re-queue operations take.
    enum : int { TRIGGER_ALPHA_BLENDING = 9, TRIGGER_MESH_ATTACHMENT = 19 };
    static constexpr std::uint32_t STATUS_DEAD = 2;
    static constexpr std::uint32_t ST_HIDDEN_LOCK = 0x40000;

    // Per-frame step of the queue: delays run down by the frame time times
    // the animation playback rate; every action whose delay is below 0 runs,
    // in queue order. One whose delay is exactly 0 waits for the next frame.
    void ProcessActionBuffer(float frameTime);
    // Runs and removes every queued action of the kind, in queue order.
    virtual void FlushActionBuffer(std::uint8_t kind);
    // What a motion start does to the queued actions (one rule per kind),
    // then the skill-effect flag, the summons and the skill fade.
    void ClearActionBufferOnMotionChange();
    // Runs one action (the argument cursor at the start); true when this
    // class handled its kind (CMoverExEvents.cpp). Subclasses call it first
    // and act on their own kinds when it answers false.
    virtual bool ActionBufferProcess(tagACTION_BUFFER& entry);
    // The plug-in's attack process of an attack event, and the process-wide
    // continuous-melee flag it reads.
    virtual void ActionProcess(int attackEventId) { (void)attackEventId; }
    static inline std::uint8_t s_byContinuousMelee = 0;
    // The share of a camera shake at a distance from the local player:
    // full up to the near distance, falling to none at the far one (-1: no
    // shake at all).
    static float CameraShakeScale(float distance, float nearDistance, float farDistance);
    // Effects and sounds the events start (overridable seams).
    virtual void CreateDelayEffect(const std::string& file) { (void)file; }
    virtual void PlayHitMaterialSound(int linkId, int materialIndex) { (void)linkId, (void)materialIndex; }
    // The armour material of hit sounds (-1: none, 0 base).
    virtual int GetArmourMaterial() const { return 0; }
    // Re-queue the current skill's remaining mesh-attachment (kind 29) or
    // alpha-blending (kind 17) events and run them at once.
    virtual void RunRemainingMeshAttachments();
    virtual void RunRemainingAlphaBlending();
    // A summon that answers true clears its queue with its summoner's motion
    // change, is hidden and fades out.
    virtual bool IsFadeWithOwner() const { return false; }
    // The trigger handles of one skill phase's animation of a family (at most
    // capacity); the skill and action data fill it in.
    virtual int GetPhaseTriggers(int phase, int family, std::uint32_t* handles, int capacity) const {
        (void)phase, (void)family, (void)handles, (void)capacity;
        return 0;
    }
    // The stealth kind the mover is in (0: none).
    virtual int GetStealthKind() const { return m_iStealthKind; }

    // The current skill (0: none) and its phase.
    virtual int GetCurSkillRow() const { return m_iCurSkillRow; }
    virtual void SetCurSkillRow(int row) { m_iCurSkillRow = row; }
    int GetSkillPhase() const { return m_nSkillPhase; }
    void SetSkillPhase(int phase) { m_nSkillPhase = phase; }
    // The step inside the phase a multi-step skill's action is at (0: none);
    // the skill's action sets it, the attack keys read it.
    int GetSkillSubPhase() const { return m_nSkillSubPhase; }
    void SetSkillSubPhase(int subPhase) { m_nSkillSubPhase = subPhase; }
    // The running action's ExtraInput windows at animation time t: inside an
    // unfiltered window, and inside one that reached its earliest input
    // time (the trigger's first value). False without a running action.
    bool IsInExtraInputWindow(float t) const;
    bool IsPastExtraInputPoint(float t) const;
    // The timeline queries of an action, named by its animation (null or
    // false without the action or its trigger): the index-th trigger of a
    // kind, the index-th attack judgment, the first ExtraInput window this
    // mover does not filter out; whether an unfiltered ExtraInput window
    // holds t, also from its earliest input time on; whether one has an
    // earliest input time above 0 (a delayed input).
    ActionTrigger* GetActionTrigger(int kind, const char* actionName, int index) const;
    AttackJudgmentTrigger* GetAttackJudgmentTrigger(const char* actionName, int index) const;
    ActionTrigger* GetFirstExtraInputTrigger(const char* actionName) const;
    bool IsInputWindowOpen(const char* actionName, float t) const;
    bool IsDelayedInputWindowOpen(const char* actionName, float t) const;
    bool HasDelayedInput(const char* actionName) const;
    bool IsSkillEffect() const { return m_bSkillEffect; }
    void SetSkillEffect(bool on) { m_bSkillEffect = on; }

    // Turn speed (degrees per second) and its temporary override.
    float GetTurnSpeed() const { return m_fTurnSpeed; }
    // A plain set of the turn speed (degrees a second), outside any override.
    void SetTurnSpeed(float speed) { m_fTurnSpeed = speed; }
    void OverrideTurnSpeed(float speed);
    bool IsTurnSpeedOverride() const { return m_bTurnSpeedOverride; }

    // ===== Fades, stealth, summons, akashic slots, body =====================
    // Two fade channels: the main one fades the whole mover (its alpha is the
    // global alpha, GetAlpha), the weapon one its held weapons only.
    using AlphaFade = MoverExParts::AlphaFade;
    enum FadeKind : int { FADE_WEAPON_MAIN = 6, FADE_WEAPON_PROMOTION = 7, FADE_WEAPON_BOTH = 8 };
    float GetAlpha() const { return m_fAlpha; }
    void SetAlpha(float alpha) { m_fAlpha = alpha; }
    // Kinds 6 (main weapon), 7 (promotion weapon) and 8 (both) drive the
    // weapon channel; every other kind the main channel. A main fade to the
    // same alpha with at least as much time left is kept; kind 2 yields to a
    // running fade of another kind. Nothing while the mesh is invisible.
    void StartAlphaFade(float from, float to, float seconds, int kind);
    const AlphaFade& GetAlphaFade() const { return m_AlphaFade; }
    const AlphaFade& GetWeaponFade() const { return m_WeaponFade; }
    bool IsFadePromotionWeapon() const { return m_bFadePromotionWeapon; }
    bool IsWeaponsShown() const { return m_bWeaponsShown; }
    // Start and end of the entity: both channels back to rest, alpha 1.
    void ResetAlphaFades();
    void ClearAlphaOnDeInit();
    // Once a frame: the weapon channel, then the main channel.
    void UpdateAlphaFades(float dt);
    // Pushes the alpha (clamped to 0..1, stored as the global alpha) onto the
    // mover's visibility, mesh, shadows and equipment.
    void ApplyAlpha(float alpha);
    // One item's entities: promotion 1 its promotion sub-weapon, 0 its own
    // entity and second entity; other values nothing.
    void ApplyItemAlpha(CItem* item, float alpha, bool castShadows, int promotion);
    // Submesh blend modes: 2 below alpha 1, the saved default otherwise.
    static void ApplyMeshAlpha(VDynamicMesh* mesh, float alpha);
    // Saves every submesh's blend mode as its default (after a mesh load).
    static void ResetMeshPartEntries(VDynamicMesh* mesh);
    // The fade bit of the shader flags and the fade kind kept under key 8.
    static constexpr std::uint32_t RF_FADE = 8;
    int GetShaderFadeKey() const { return m_iShaderFadeKey; }
    void SetShaderFadeKey(int kind) { m_iShaderFadeKey = kind; }
    // A mover whose mesh is not drawn at all does not fade.
    bool IsInvisibleMesh() const { return m_bInvisibleMesh; }
    void SetInvisibleMesh(bool on) { m_bInvisibleMesh = on; }
    // Weapon visibility hooks (the player class fills them in): before and
    // after a main weapon's visibility changed, and the promotion weapon's.
    virtual void OnWeaponVisibilityLeaving(bool wasVisible) { (void)wasVisible; }
    virtual void OnWeaponVisibilityEntered(bool visible) { (void)visible; }
    virtual void OnPromotionWeaponVisibility(bool visible) { (void)visible; }
    // Hidden state: hide sets status 0x2000 and fades out in 0.1 s (to 0.5
    // for kind 4 on the local player); options, kind and param are kept
    // (kind 0: param is the time in milliseconds, kind 1: an HP per-mille
    // threshold). Show clears all of it and fades in. Collision follows.
    void SetStealth(int hide, int options, int kind, int param);
    int GetStealthOptions() const { return m_iStealthFlags; }
    float GetStealthTimeLeft() const { return m_fStealthTime; }
    int GetStealthParam() const { return m_iStealthThreshold; }
    // While a cut scene plays, hides player or monster effects the scene
    // does not keep.
    void UpdateCutSceneEffects();

    // The mover's summons: summon id -> object ID (looked up when used).
    // A SummonMonster event as the action executor hands it over.
    using SummonEvent = MoverExParts::SummonEvent;
    enum SummonFlag : int { SUMMON_TURN_WITH_OWNER = 1, SUMMON_ON_GROUND = 2, SUMMON_LINK_OWNER = 4 };
    using ISummonSource = MoverExParts::ISummonSource;
    static inline ISummonSource* s_pSummonSource = nullptr;
    void UpdateSummonPlacement();
    void TurnSummonsWithOwner();
    void FadeOutSummons(bool all);
    void SetSummonsVisible(bool visible);
    void EraseSummon(int summonId) { m_Summons.erase(summonId); }
    void AddSummon(int summonId, std::uint32_t objectId) { m_Summons[summonId] = objectId; }
    // Object IDs of the summons, in summon-id order.
    std::vector<std::uint32_t> GetSummons() const;
    std::uint32_t FindSummon(int summonId) const {
        auto it = m_Summons.find(summonId);
        return it == m_Summons.end() ? 0u : it->second;
    }
    // Summon-side state.
    bool IsTurnWithOwner() const { return m_bTurnWithOwner; }
    std::uint32_t GetOwnerLink() const { return m_uOwnerLink; }
    bool IsSummonHidden() const { return m_bSummonHidden; }
    void SetSummonHidden(bool on) { m_bSummonHidden = on; }
    bool IsFollowOwnerOffset() const { return m_bFollowOwnerOffset; }
    const hkvVec3& GetOwnerOffset() const { return m_vOwnerOffset; }
    bool IsAllySummon() const { return m_bAllySummon; }
    void SetAllySummon(bool on) { m_bAllySummon = on; }
    std::uint8_t GetSummonAiOption() const { return m_bySummonAiOption; }
    float GetSummonValue(int index) const { return index == 0 ? m_fSummonValue1 : m_fSummonValue2; }
    // The owner is shown in a UI preview (copied to its summons).
    bool IsPreview() const { return m_bPreview; }
    void SetPreview(bool on) { m_bPreview = on; }
    // Is another character of the local player's party or force (asked of
    // the registry's world; false without one).
    bool IsPartyOrForceMember() const;

    // Akashic slots: the card record of each slot (the record's first field
    // is the akashic id, `skillId` the skill its object starts with), the
    // slot's companion value and its object.
    using AkashicRecord = MoverExParts::AkashicRecord;
    void SetAkashicRecord(bool second, const AkashicRecord* record, int state) {
        (second ? m_pPassiveAkashicRecord : m_pAkashicRecord) = record;
        (second ? m_nPassiveAkashicState : m_nAkashicState) = state;
    }
    const AkashicRecord* GetAkashicRecord(bool second) const { return second ? m_pPassiveAkashicRecord : m_pAkashicRecord; }
    int GetAkashicState(bool second) const { return second ? m_nPassiveAkashicState : m_nAkashicState; }
    std::uint32_t GetAkashicObject(bool second) const { return second ? m_uPassiveAkashicObject : m_uAkashicObject; }
    void ReleaseAkashicSlot() { m_uAkashicObject = 0, ClearAkashicSlot(); }
    void ReleasePassiveAkashicSlot() { m_uPassiveAkashicObject = 0, ClearPassiveAkashicSlot(); }
    void ClearAkashicSlot() { m_pAkashicRecord = nullptr, m_nAkashicState = 0; }
    void ClearPassiveAkashicSlot() { m_pPassiveAkashicRecord = nullptr, m_nPassiveAkashicState = 0; }
    std::uint32_t GetAkashicOwner() const { return m_uAkashicOwner; }
    bool IsAkashicSecondSlot() const { return m_bAkashicSecondSlot; }
    // Akashic action data (CMoverExAkashic.cpp): the mover switches to the
    // entry "<number>:<action name>" of the akashic data's slot 1 (the
    // slot's particle list and its trigger entry of that key). Each lookup
    // that finds nothing logs the key once. True when both were found; the
    // key is kept either way, and what was found is read through it.
    static constexpr int kAkashicDataSlot = 1;
    bool ChangeToAkashicData(int number, const char* actionName);
    const std::string& GetAkashicDataKey() const { return m_strAkashicDataKey; }
    bool HasAkashicParticleData() const { return m_bAkashicParticles; }
    bool HasAkashicActionData() const { return m_bAkashicActions; }
    // The skill an akashic object starts with (the skill code runs it).
    virtual void StartJumpSkill(int skillId, int param) { m_iStartedSkill = skillId, (void)param; }
    int GetStartedSkill() const { return m_iStartedSkill; }
    // Body contact. The registry's blocking overlap of this mover.
    virtual float GetBlockingOverlap();
    // How deep a body at the point sinks into another mover's body (0: free):
    // a player against living monsters that block bodies, a monster against
    // living players (the local player first); capsule radii plus 10.
    virtual float GetOverlapDepth(const hkvVec3& point);
    // The other mover is alive and within the ground-plane distance.
    static bool IsWithinGroundDistance(const hkvVec3& point, float distance, const CMoverEx* other);
    // Touches a living enemy: a player a shown monster of another nation, or
    // a player outside the local party and force; a monster any player.
    bool IsTouchingEnemy() const;
    // A monster that answers true is never counted as touching.
    virtual bool IgnoresContact() const { return false; }
    // The scene's event boxes of this mover: spawn (list 2) and scene
    // directing (list 4) boxes, and common position boxes (list 6), whose
    // entity type is `type` and entity id `id` (0: any). Both lists emptied
    // first; no box twice.
    void CollectEventBoxes(int type, int id);
    const std::vector<VEventBox*>& GetEventBoxes() const {
        _ForgetReplacedEventBoxes();
        return m_EventBoxes;
    }
    // Appends a box to the event-box list unless it is there already.
    void AddEventBox(VEventBox* box);
    const std::vector<VEventBox*>& GetPositionBoxes() const {
        _ForgetReplacedEventBoxes();
        return m_PositionBoxes;
    }
    // ===== end of fades, stealth, summons, akashic slots, body ================

    // ===== Motions =========================================================
    using MotionId = MoverExParts::MotionId;
    using enum MoverExParts::MotionId;
    using StatusBit = MoverExParts::StatusBit;
    using enum MoverExParts::StatusBit;

    // Starts a motion: 0 normally, the freeze value while frozen, 1 when the
    // local player's motion lock refuses it.
    virtual int SetMotion(int motion, bool keep, int unused = 0);
    virtual void ChangeMotion(const char* animName, bool flag);
    void PlayMotionKey(int key, int variant);
    virtual bool ChangeMotionSequence(int animKey, bool blend);
    void ApplyActionAnimState(const VAnimationInfo* actionDesc, int startingMotion);
    virtual void ApplyUpperBodyMotion(const VAnimationInfo* actionDesc);
    virtual void ClearMotion();
    virtual int GetNextMotion();
    virtual int GetMotionAnimIndex(int motion);
    virtual void UpdateMotionState();
    void OnLanded();
    virtual void CheckIdleTime();
    void StopSkillMotion() {
        if (IsStatus(ST_ACTION)) SetMotion(MOTION_STAND, true, 1);
    }
    virtual bool IsUpperBodyAction() const;
    // A looping sequence that wrapped around arms its action's timeline
    // again (unless it continues another sequence by a link id).
    void RearmWrappedSequence();
    // Back to the stand motion of the current stance.
    void ReturnToDefaultMotion() { SetMotion(MOTION_STAND, true, 1); }
    // The idle (stand) motion again, unless the mover is busy with an
    // action or dead.
    void ReturnToIdleMotion() {
        if (!IsStatus(ST_ACTION | ST_DEAD)) ReturnToDefaultMotion();
    }

    int GetCurAnimKey() const { return m_iCurAnimKey; }
    int GetUpperBodyState() const { return m_byUpperBodyState; }
    int GetUpperBodyKey() const { return m_iUpperBodyKey; }
    bool IsBattleStance() const { return m_byBattleStance != 0; }
    void SetStanceState(int battle);
    void SetMotionFreeze(int value) { m_byMotionFreeze = static_cast<std::uint8_t>(value); }
    void SetUpperActionControl(int index) { m_iUpperActionCtrl = index; }
    void SetVariantOverride(int variant) { m_byVariantOverride = static_cast<std::uint8_t>(variant); }
    void SetPendingHitMotion(int motion) { m_iPendingHitMotion = motion; }
    void SetRebaseOnMotionStart(bool on) { m_bRebaseOnStart = on; }
    void SetEndRequest(bool on) { m_bEndRequest = on; }
    bool IsEndRequest() const { return m_bEndRequest; }
    float GetLastMotionStartTime() const { return m_fLastMotionStart; }
    void SetKeepMotionAfterLanding(bool on) { m_bKeepMotionAfterLanding = on; }
    float GetDownTimer() const { return m_fDownTimer; }
    void SetDownTimer(float t) { m_fDownTimer = t; }
    float GetAirLoopTimer() const { return m_fAirLoopTimer; }
    float GetFrameVerticalDelta() const { return m_fVerticalDelta; }
    void SetIdleRule(float interval, int percent) { m_fIdleInterval = interval, m_iIdlePercent = percent; }
    float GetIdleInterval() const { return m_fIdleInterval; }
    int GetIdlePercent() const { return m_iIdlePercent; }
    // The landed height after a height jump that turned collision off (the
    // location snapshot's); idle within 10 of it turns collision back on.
    void SetHeightJumpLanding(float landedZ) {
        hkvVec3 landed = GetLandedPos();
        landed.z = landedZ;
        SetLandedPos(landed);
        m_bHeightJumpCollisionOff = true;
    }

    using SkillState = MoverExParts::SkillState;
    SkillState& GetSkill() { return m_Skill; }
    const SkillState& GetSkill() const { return m_Skill; }
    // The motion a skill phase plays (-1: none); the skill data fills it in.
    virtual int FindSkillAnimation(int phase) const { (void)phase; return -1; }
    // Each frame while a skill runs: lets a class play the skill on the upper
    // body over its movement. True when it handled a running skill.
    virtual bool UpdateMoveSkillMotion() { return false; }
    // The character class (players only; 0 for other movers).
    virtual int GetClass() const { return 0; }

    // Motion groups: pure predicates on a motion id (one table).
    static bool IsActionKind3To5(int motion);
    static bool IsMoveMotion(int motion);
    static bool IsSuperArmourBreakMotion(int motion);
    static bool IsDirectionRefreshMotion(int motion);
    static bool IsJumpMotion(int motion);
    static bool IsDashJumpMotion(int motion);
    static bool IsAirborneMotion(int motion);
    static bool IsLandingMotion(int motion);
    static bool IsStanceVariantMotion(int motion);

    // Per-class hooks of the motion machine.
    virtual int GetMotionAnimKey(int motion) { return GetMotionAnimIndex(motion); }
    virtual bool IsMotionLockedForPlayer(int currentMotion) const { (void)currentMotion; return false; }
    virtual void OnStatusMotionHook(int motion) { (void)motion; }
    virtual void OnDashMotionHook(int value) { (void)value; }
    virtual bool IsOnOtherMover() const { return false; }
    virtual bool CanRise() const { return true; }
    // The motion-end step with the next motion chosen: true when the class
    // finished it itself (the mover then starts nothing).
    virtual bool OnMotionEnd(int next) { return (void)next, false; }
    // Death (CMoverExDamage.cpp).
    virtual bool RefuseClearMotion() { return false; }
    virtual void OnLandingHook() {}
    virtual void OnWaypointTaken() {}
    virtual void SendKnockStep(int step) { (void)step; }
    virtual void SendMoveStop() {}
    virtual void ReportSkillMoveEnd() {}
    // Players (the own player too) answer as the player class.
    virtual bool IsPlayerClass() const { return GetType() == TYPE_PLAYER; }
    void SetHitReactionState(int state) { m_byHitReactionState = static_cast<std::uint8_t>(state); }
    void SetSkillShape(int partCount, int directionMode) { m_iSkillPartCount = partCount, m_iSkillDirectionMode = directionMode; }
    void SetCarriesGrabbed(bool on) { m_bCarriesGrabbed = on; }
    void SetAirborneSkill(bool on) { m_bAirborneSkill = on; }
    // True for the mover this client controls (the registry's local player).
    virtual bool IsMyPlayer() const;
    // Where the local player stood when its skill motion started (acting, in
    // skill phase 1); a skill step that carried it more than 100 away sends
    // its position (5, 34).
    void RecordSkillStartPosition();
    bool SyncSkillMoveIfFar(int phase);
    const hkvVec3& GetSkillStartPosition() const { return m_vSkillStartPosition; }
    // Flying on (1, fly value) or off (0, gravity scale): message 102 to the
    // mover itself with the value cut to an integer.
    virtual void SendMoverMsg(int kind, float value);
    float GetMoverMsgValue() const { return m_fMoverMsgValue; }

    // ===== Start, visibility, effects, event objects ==========================
    // Render flags of the entity's shader: 2 the damage flash, 0x10 the local
    // player's damage tint, 0x20 the mouse-over outline.
    enum RenderFlag : std::uint32_t { RF_DAMAGE = 2, RF_MY_DAMAGE = 0x10, RF_MOUSE_OVER = 0x20 };
    std::uint32_t GetRenderFlags() const { return m_uRenderFlags; }
    void SetRenderFlags(std::uint32_t flags) { m_uRenderFlags = flags; }
    // Damage flash: state 1 rises by 8 a second to 0.7, state 2 falls by 8 a
    // second and clears below 0.
    virtual void SetDamageEffect(int kind);
    virtual void ClearDamageEffect();
    int GetDamageEffectState() const { return m_iDamageEffectState; }
    float GetDamageEffectValue() const { return m_fDamageEffectValue; }
    void UpdateDamageEffect(float dt);
    virtual void SetMouseOverEffect() { m_uRenderFlags |= RF_MOUSE_OVER; }
    virtual void ClearMouseOverEffect() { m_uRenderFlags &= ~static_cast<std::uint32_t>(RF_MOUSE_OVER); }
    // Escape damage (super armour) for a time, with its link effect on the
    // "Fx_Top" bone; at the end of the time the effect goes.
    virtual void SetEscapeDamage(float time);
    virtual void ClearEscapeDamage();
    float GetEscapeDamageTime() const { return m_fEscapeDamageTime; }
    int GetSuperArmourEffect() const { return m_iSuperArmourEffect; }
    // The reaction-immunity bits become the one kind for that many seconds
    // (1 no knock-down, 2 no knock-back); at the end of the time they clear.
    virtual void SetSingleImmunity(int kind, float seconds);
    float GetSingleImmunityTime() const { return m_fSingleImmunityTime; }
    // A link effect on a bone (handle, -1 when none was made) and its removal;
    // the effect system fills them in.
    virtual int CreateLinkEffect(const char* file, const char* bone, int kind, int layer);
    virtual void RemoveLinkEffect(int handle);
    // A particle effect on the mover: the effect file (without ".xml"), a
    // bone (empty or "0": none), whether it follows the mover, whether it
    // turns with it, two values for the particle component and an offset
    // (zero: the link-effect height above the mover).
    using LinkEffectRequest = MoverExParts::LinkEffectRequest;
    // The particle's handle, -1 when refused (cut scene, particles hidden,
    // hidden mover, no particle component, no entity) (CMoverExLinkEffects.cpp).
    int CreateLinkEffect(const LinkEffectRequest& request);
    // The particle component's extra particles all go.
    void ClearExtraParticles();
    // The tb_ResVFX row as a link effect or an attached mesh. Loop filter 0
    // refuses looping rows, 1 one-shot rows, others take both; an own-only
    // row shows only for the local player. A looping particle's or a mesh's
    // handle; -1 for a one-shot particle or a refusal.
    virtual int CreateResVFX(int id, int loopFilter, bool noAttach, std::uint32_t ownerId);
    // The same placed at the target point and turned towards it.
    virtual int CreateResVFXToward(int id, const hkvVec3& target, std::uint32_t unused, bool skipLooping,
                                   bool noAttach);
    // A sound played once at the visible mover.
    virtual void PlayMoverSound(const char* name);
    // Scale and height of the mover's link effects (the player's or the
    // monster's row; 1 and 0 for others).
    float GetLinkEffectSizeOfMover() const;
    float GetLinkEffectHeightOfMover() const;

    // Binding to an interactive world object's event object for a time.
    // Start plays the interaction start (motion 40). End and Cancel tell the
    // interaction and play the interaction end (42) from 40 or 41.
    virtual void SetEventObject(float time, std::uint32_t eventObjectId, bool start);
    virtual void EndEventObject();
    virtual void CancelEventObject();
    virtual std::uint32_t GetEventObjectID() const { return m_uEventObjectId; }
    float GetEventObjectTime() const { return m_fEventObjectTime; }
    // The interaction of the bound object: 0 begins, 1 completed, 2 cancelled;
    // told to the interaction manager.
    virtual void OnEventObjectInteraction(std::uint32_t eventObjectId, int state);

    // Dying: the death timers of a knocked-down death, then the corpse time;
    // at its end the registry is asked to destroy the mover once nothing
    // still plays on it. Kind-1 objects end with OnCorpseTimeEnd instead.
    void SetDeathTimers(float first, float second) { m_fDeathTimer1 = first, m_fDeathTimer2 = second; }
    void SetCorpseTime(float time) { m_fCorpseTime = time; }
    float GetCorpseTime() const { return m_fCorpseTime; }
    void SetObjectKindByte(int kind) { m_byObjectKind = static_cast<std::uint8_t>(kind); }
    void SetHitDown(bool on) { m_bHitDown = on; }
    virtual bool HasDeathDirecting() const { return false; }
    virtual bool IsFlyingDeathMonster() const { return false; }
    virtual void OnCorpseTimeEnd() {}
    float GetDieFadeTime() const { return m_fDieFadeTime; }
    float GetDieFadeElapsed() const { return m_fDieFadeElapsed; }
    void SetDieFade(float time, float elapsed) { m_fDieFadeTime = time, m_fDieFadeElapsed = elapsed; }

    // Link target (messages 13 and 15 clear it when its object ends).
    void SetLinkTarget(std::uint32_t id) { m_uLinkTarget = id; }
    std::uint32_t GetLinkTarget() const { return m_uLinkTarget; }
    virtual void OnLinkedObjectEnded(std::uint32_t id) { (void)id; }

    // ===== Standard animations =============================================
    // Registers the standard animation set (spawn, idle, death, damage,
    // knock-back, knock-down, stun, air hit) from the class's catalogue; a
    // name the catalogue lacks is skipped.
    virtual void RegisterStandardAnimations();
    // Registers the catalogue's animation of the name under nextKey as
    // (motion, variant, stance), keeping its length, flags and events; false
    // when the catalogue lacks the name or the keys run out.
    static bool RegisterFromCatalogue(VAnimationSet& set, int& nextKey, int motion, int variant, int stance,
                                      const char* name);
    // Bit 0 of the animation configuration's flags (nothing without one).
    virtual void SetMotionDeltaEnabled(bool on);

    // The shared jump file: the action lump of the mover's trigger detector
    // takes it once. The "JumpLine" curve of that lump drives curved jumps;
    // a mover without an action lump uses its catalogue's curve.
    bool LoadJumpFile(const char* path);
    const std::vector<VAnimationSet::CurvePoint>* FindJumpLine() const;

    // ===== Movement ========================================================
    // Hooks of the movement rules.
    virtual bool IsWorldEnteredNotType6() const { return false; }
    virtual float GetStatValue(int stat) const;
    // Ability stats have ids 100 to 154; the server sends them by index
    // (id - 100).
    static constexpr int kFirstStatId = 100;
    static constexpr int kStatCount = MoverExParts::kStatCount;
    static int StatIndex(int id) { return id >= kFirstStatId && id < kFirstStatId + kStatCount ? id - kFirstStatId : -1; }
    void SetStatValue(int index, float value) {
        if (index >= 0 && index < kStatCount) m_aStats[index] = value;
    }
    // The target object's position (false without one): the registry's mover
    // of the target id.
    virtual bool GetTargetObjectPosition(hkvVec3& out) const;
    void SetSkillFreeTurn(bool on) { m_bSkillFreeTurn = on; }
    bool IsSkillFreeTurn() const { return m_bSkillFreeTurn; }
    void SetPoseKind(int kind) { m_iPoseKind = kind; }
    void SetInMaze(bool inMaze, bool kind6) { m_bInMaze = inMaze, m_bInMazeKind6 = kind6; }
    void SetSkillMoveSpeed(float speed) { m_fSkillMoveSpeed = speed; }
    void SetStealthFlags(int flags) { m_iStealthFlags = flags; }
    void SetVerticalFrozen(bool on) { m_bVerticalFrozen = on; }
    void SetSpin(float time, float speed) { m_fSpinTime = time, m_fSpinSpeed = speed; }
    // Turns to face the point at once.
    void SetDirectionTo(float x, float y) override;
    virtual bool MoveTick();
    virtual bool UpdateMoveMotion();
    int CalcMoveDirType();
    virtual float CalcMoveSpeed() const;
    virtual bool TurnToTarget(float dt);
    // The class's own turn towards its target, told by the turn update
    // (clearRequest: while gazing).
    virtual void TurnToTarget(bool clearRequest) { (void)clearRequest; }
    virtual void UpdateTurn(float dt);
    // Nothing while the vertical motion is frozen or the mover is carried
    // (its pusher places it).
    void UpdateJumpLine();
    // Attached to a pusher that places it each frame.
    bool IsCarried() const { return m_dwCarrier != MoverExParts::kNoCarrier && m_dwCarrier != 0; }
    bool PlaceOnGround();
    void UpdateHitShake(bool force);
    hkvVec3 TransformDirectionByYaw() const;
    hkvVec3 GetTargetYawVector() const;
    virtual void GetOverheadPosition(hkvVec3& out) const { out = GetPosition(), out.z += 160.0f; }
    static float RotateAngleTowards(float from, float to, float step);
    static float LerpAngle(float from, float to, float t);
    static float WrapAngle(float angle);
    // Projects a world point onto the screen (false when off screen).
    virtual bool ProjectToScreen(const hkvVec3& point, float& x, float& y) const;
    // Position queries: the look-at point (the target raised by 0.7 of its
    // capsule for look-at kind 2, else at the mover's height), the top
    // height (position plus the body height), the navigation height.
    bool GetLookAtTargetPosition(hkvVec3& out) const;
    void SetLookAtKind(int kind) { m_iLookAtKind = kind; }
    virtual float GetTopHeight() const;
    // How high above the position the mover's damage numbers stand: up to
    // its top (a monster's row gives its own height).
    virtual float GetDamageTextHeight() const { return GetTopHeight() - GetPosition().z; }
    static bool GetNavMeshHeight(hkvVec3& position, float range);
    // Height of the curve at t: linear between points, the last height after
    // the last point, 0 for an empty curve.
    static float EvaluateJumpLine(const std::vector<VAnimationSet::CurvePoint>& curve, float t);

    virtual bool IsCanMove() const;
    // The skill-use state test (the local player adds its own rules).
    virtual bool IsCanAttack() const;
    // The local player's alternative mode (the row named by a skill's
    // alternative id is used); other movers never are.
    virtual bool IsAlternativeMode() const { return false; }
    virtual bool IsActionKindAllowed(int kind) const;
    virtual bool IsStatusActive() const { return !IsStatus(0x40000000u | 0x80000000u); }

    void SetWalkSpeed(float s) { m_fWalkSpeed = s; }
    void SetRunSpeed(float s) { m_fRunSpeed = s; }
    void SetStrafe(bool on) { m_bStrafe = on; }
    void SetMovePause(float t) { m_fMovePause = t; }
    void SetFinalYaw(float yaw) { m_fFinalYaw = yaw; }
    void SetTurnToTarget(bool on) { m_bTurnToTarget = on; }
    void SetTurnAnimations(bool turn, bool bigTurn) { m_bHasTurnAnim = turn, m_bHasBigTurnAnim = bigTurn; }
    bool HasTurnAnimation() const { return m_bHasTurnAnim; }
    bool HasWideTurnAnimation() const { return m_bHasBigTurnAnim; }
    bool IsTurning() const { return m_bTurning; }
    int GetTurnVariant() const { return m_byTurnVariant; }
    // Movement lock of a camera-lock event until its end time.
    bool IsEventMoveLocked() const { return m_bEventMoveLock; }
    float GetEventMoveLockEnd() const { return m_fEventMoveLockEnd; }
    void ClearEventMoveLock() { m_bEventMoveLock = false, m_fEventMoveLockEnd = 0.0f; }
    // Closes the event window (the movement lock of an event) once the
    // animation time has passed its end.
    void ExpireEventWindow();
    // The performance lock, one for every mover: set while a staged
    // performance hides the world; idle choices and movement wait.
    static bool IsPerformanceLocked();
    static void SetPerformanceLock(bool on);
    // Vertical motion: a jump of the speed (units per second up), or a fall.
    void StartVertical(float speed, bool useCurve);
    // Starts a jump of the height (cut so that the air height stays within
    // the maximum); a jump cut to nothing is a fall from half-way along the
    // last jump's curve.
    void SetJumpVelocity(float height, int unused = 0);
    // Take-off speed for the height, sqrt(2 g h); lowers the height to what
    // the maximum leaves (0 speed when nothing is left).
    float GetJumpSpeedForHeight(float& height);
    float GetJumpHeightAt(float t) const { return m_fVerticalSpeed * t - m_fGravity * 0.5f * t * t; }
    float GetJumpSpeed() const { return m_fVerticalSpeed; }
    float GetJumpTime() const { return m_fElapsed; }
    float GetFallStartHeight() const { return m_fPrevHeight; }
    float GetAirHeight() const { return m_fAccumHeight; }
    void SetAirHeight(float h) { m_fAccumHeight = h; }
    float GetMaxJumpHeight() const { return m_fMaxJumpHeight; }
    void SetMaxJumpHeight(float height) { m_fMaxJumpHeight = height; }
    // The turn animations (motion 7, variants 0 and 1, battle set) exist;
    // the plug-in asks once the animation set is loaded.
    void DetectTurnAnimations() override;
    // Moves to the point; while flying or knocked down only x and y, and the
    // height only when it lies more than 200 below the point.
    virtual void SnapToPosition(const hkvVec3& point);
    bool IsVerticalActive() const { return m_bVerticalActive; }
    void SetHangTime(float t) { m_fHangTime = t; }
    float GetHangTime() const { return m_fHangTime; }
    void SetStuckLimit(int limit) { m_iStuckLimit = limit; }
    float GetStuckTimer() const { return m_fStuckTimer; }
    void SetHitShake(float amplitude, float time) { m_fShakeAmplitude = amplitude, m_fShakeTime = time; }
    int GetShakeCounter() const { return m_iShakeCounter; }
    // Searches the ground from the point down by range; the registry's world
    // ground.
    static bool FindGround(hkvVec3& position, float range);
    // Drops the controller from its position to the floor within range; on
    // success the owner follows, else the controller stays where it was.
    static bool DropControllerToFloor(vHavokCharacterController& controller, float range);
    // Drops the mover's controller to the floor within 200 (false without a
    // controller or a floor).
    bool DropToFloor();
    // The landing point of a jump skill: the target's position put on the
    // ground (within 200), or without a target the mover's own position.
    void SetJumpLandingToTarget(int unused = 0);
    const hkvVec3& GetJumpLanding() const { return m_vJumpLanding; }
    // The animation speed to return to after a slow or special speed: by the
    // speed class of what the mover does (1 acting, 2 moving, else 0), the
    // pending restore speed when it is for that class, else the stored
    // acting or move speed, or 1.
    float GetNormalAnimationSpeed();

    // ===== Death and spawn presentation (CMoverExDeath.cpp) =================
    // Turns the mover dead (motion -1: keep the motion); 0 when it already
    // was dead, else the after-death hook's answer.
    virtual int RealDie(int motion);
    // Lets the game script stage the death ("OnRealDie"), once per mover.
    virtual void DieDirecting();
    bool IsDieDirectingDone() const { return m_bDieDirectingDone; }
    // Entity flag 0x200000: the mover's death is staged by the script.
    void SetDirectingFlag(bool on) { m_bDirectingFlag = on; }
    virtual int AfterDeathHook() { return 0; }
    virtual void BeforeDirectingHook() {}
    void StartSpawnMotion();
    bool IsNoSpawn() const { return m_bNoSpawn; }
    // Targeting markers shown on the HUD for the mover.
    void SetTargetingMarkers(bool targeting, bool autoTargeting) {
        m_bTargetingMarker = targeting, m_bAutoTargetingMarker = autoTargeting;
    }
    void RemoveTargetingMarkers();
    // The airborne push after a hit: yaw, speed, factor and distance.
    void StartPushMotion(float yaw, float speed, float factor, float distance) {
        m_fPushYaw = yaw, m_fPushSpeed = speed, m_fPushFactor = factor, m_fPushTotal = distance, m_fPushDone = 0.0f;
    }
    float GetPushTravelled() const { return m_fPushDone; }
    float GetPushSpeed() const { return m_fPushSpeed; }
    void UpdatePushMotion();
    // The script and HUD calls of death presentation (the game script and
    // the HUD movie by default).
    virtual bool CallDieDirectingScript();
    virtual void CallHudRemoveTargeting(const char* function, int x, int y);

protected:
    // The engine clock's time and frame time (0 without a clock).
    static float Now();
    static float FrameTime();
    void SetUpperBodyKey(int key) { m_iUpperBodyKey = key; }

private:
    void _RunRemainingTriggers(int family, std::uint8_t kind);
    int _VariantKey(int motion, int variant, int stance) const;
    void _Land();
    int _AdvanceSkillPhase(bool& handled);
    void _KnockMotionState(float dt);
    void _TurnBy(float dt);
    void _LandVertical();
    void _ReleaseEventObject(int state);

protected:
    // The mover's own state is its base (MoverExValues.h).
    void _ForgetReplacedEventBoxes() const;
};
