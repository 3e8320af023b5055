#pragma once
// Every character-like object of the client: players, monsters, NPCs and the
// world objects that move or act.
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

class AttackJudgmentTrigger;
class SubordinationComboTrigger;
class SummonMonsterTrigger;
class CMonster;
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

class CMoverEx : public CMover, public VLocationSnapshot_cl, public CHitFXMinimizer, protected MoverExValues {
    V_DECLARE_DYNCREATE(CMoverEx)

public:
    CMoverEx();
    ~CMoverEx() override;

    // Teardown when the registry lets the mover go, in order: the local
    // player forgets it and its chain objects go; the plug-in mover's part;
    // every summon is destroyed through the registry (also when no local
    // player exists) and the summon set emptied.
    virtual void Destroy();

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
    virtual bool IsClearedWithSummoner() const { return false; }
    // The trigger handles of one skill phase's animation of a family (at most
    // capacity); the skill and action data fill it in.
    virtual int GetPhaseTriggers(int phase, int family, std::uint32_t* handles, int capacity) const {
        (void)phase, (void)family, (void)handles, (void)capacity;
        return 0;
    }
    // The stealth kind the mover is in (0: none).
    virtual int GetStealthKind() const { return m_iStealthKind; }
    // Camera reset of the local player's field-of-view actions.
    virtual void ResetCameraFov() {}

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
    bool IsSkillEffect() const { return m_bSkillEffect; }
    void SetSkillEffect(bool on) { m_bSkillEffect = on; }
    bool IsSkillFadeDone() const { return m_bSkillFadeDone; }
    void SetSkillFadeDone(bool done) { m_bSkillFadeDone = done; }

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
    void ExecuteSummonEvent(const SummonEvent& event, int flags);
    void UpdateSummonPlacement();
    void TurnSummonsWithOwner();
    void FadeOutSummons(bool all);
    void SetSummonsVisible(bool visible);
    void EraseSummon(int summonId) { m_Summons.erase(summonId); }
    // Forgets the summon of the object ID, whatever its summon id.
    void RemoveSummon(std::uint32_t objectId) {
        std::erase_if(m_Summons, [objectId](const auto& entry) { return entry.second == objectId; });
    }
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
    // Spawns the slot's object near the mover; its object ID, 0 when none.
    virtual std::uint32_t SpawnAkashicObject(float alpha, float seconds, const hkvVec3& offset, float yaw, int ignored,
                                             std::uint32_t objectId, bool second);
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
    void ClearMotion();
    virtual int GetNextMotion();
    virtual int GetMotionAnimIndex(int motion);
    virtual void UpdateMotionState();
    void OnLanded();
    virtual void CheckIdleTime();
    void StopSkillMotion() {
        if (IsStatus(ST_ACTION)) SetMotion(MOTION_STAND, true, 1);
    }
    virtual bool IsUpperBodyAction() const;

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
    // Death (CMoverExDamage.cpp).
    virtual bool RefuseClearMotion() { return false; }
    virtual void OnLandingHook() {}
    virtual void OnWaypointTaken() {}
    virtual void OnTurnHook(int value) { (void)value; }
    virtual void SendKnockStep(int step) { (void)step; }
    virtual void SendMoveStop() {}
    virtual void EndSkillHook() {}
    virtual void ReportSkillMoveEnd() {}
    // Players (the own player too) answer as the player class.
    virtual bool IsPlayerClass() const { return GetType() == TYPE_PLAYER; }
    void SetHitReactionState(int state) { m_byHitReactionState = static_cast<std::uint8_t>(state); }
    void SetSkillShape(int partCount, int directionMode) { m_iSkillPartCount = partCount, m_iSkillDirectionMode = directionMode; }
    void SetCarriesGrabbed(bool on) { m_bCarriesGrabbed = on; }
    void SetAirborneSkill(bool on) { m_bAirborneSkill = on; }
    // True for the mover this client controls (the registry's local player).
    virtual bool IsMyPlayer() const;
    // Flying on (1, fly value) or off (0, gravity scale): message 102 to the
    // mover itself with the value cut to an integer.
    virtual void SendMoverMsg(int kind, float value);
    float GetMoverMsgValue() const { return m_fMoverMsgValue; }

    // ===== Start, visibility, effects, event objects ==========================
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
    void SetHoldShown(bool on) { m_bHoldShown = on; }
    static constexpr std::uint32_t ST_HIDDEN_LOCK = 0x40000;
    // Re-applies what a hidden mover dropped (the item model fills them in).
    virtual void SyncEquipAnimation();
    virtual void ReapplyItemEffects();
    virtual void ReapplyBuffEffects() { RecreateAllBuffEffects(); }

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
    // A link effect on a bone (handle, -1 when none was made) and its removal;
    // the effect system fills them in.
    virtual int CreateLinkEffect(const char* file, const char* bone, int kind, int layer);
    virtual void RemoveLinkEffect(int handle);

    // Binding to an interactive world object's event object for a time.
    // Start plays the interaction start (motion 40). End and Cancel tell the
    // interaction and play the interaction end (42) from 40 or 41.
    virtual void SetEventObject(float time, std::uint32_t eventObjectId, bool start);
    virtual void EndEventObject();
    virtual void CancelEventObject();
    virtual std::uint32_t GetEventObjectID() const { return m_uEventObjectId; }
    float GetEventObjectTime() const { return m_fEventObjectTime; }
    // The interaction of the bound object: 0 begins, 1 completed, 2 cancelled.
    virtual void OnEventObjectInteraction(std::uint32_t eventObjectId, int state) { (void)eventObjectId, (void)state; }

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
    virtual void UpdateBuffs(float dt) { (void)dt; }
    virtual void UpdateEventObjectCollision();
    // Every 0.5 s for a mover neither dead nor without HP: in a maze of kind 6
    // a blob shadow while visible (no real shadow), elsewhere the scene's
    // shadow rule.
    virtual void UpdateShadow(float dt);
    virtual void CheckSceneShadow() {}
    virtual void LeaveStealth() {}
    virtual int GetHp() const { return 0; }
    virtual int GetMaxHp() const { return 0; }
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

    // ===== Movement ========================================================
    // Hooks of the movement rules.
    virtual bool IsWorldEnteredNotType6() const { return false; }
    virtual float GetStatValue(int stat) const;
    // The target object's position (false without one): the registry's mover
    // of the target id.
    virtual bool GetTargetObjectPosition(hkvVec3& out) const;
    void SetSkillFreeTurn(bool on) { m_bSkillFreeTurn = on; }
    void SetPoseKind(int kind) { m_iPoseKind = kind; }
    void SetInMaze(bool inMaze, bool kind6) { m_bInMaze = inMaze, m_bInMazeKind6 = kind6; }
    void SetSkillMoveSpeed(float speed) { m_fSkillMoveSpeed = speed; }
    void SetStealthFlags(int flags) { m_iStealthFlags = flags; }
    void SetVerticalFrozen(bool on) { m_bVerticalFrozen = on; }
    void SetSpin(float time, float speed) { m_fSpinTime = time, m_fSpinSpeed = speed; }
    // The bound event object ends (when the mover starts to move).
    virtual void EndBoundEventObject() {}
    // Turns to face the point at once.
    void SetDirectionTo(float x, float y) override;
    virtual bool MoveTick();
    virtual bool UpdateMoveMotion();
    int CalcMoveDirType();
    virtual float CalcMoveSpeed() const;
    virtual bool TurnToTarget(float dt);
    virtual void UpdateTurn(float dt);
    void UpdateJumpLine();
    bool PlaceOnGround();
    void UpdateHitShake(bool force);
    hkvVec3 TransformDirectionByYaw() const;
    hkvVec3 GetTargetYawVector() const;
    virtual void GetOverheadPosition(hkvVec3& out) const { out = GetPosition(), out.z += 160.0f; }
    static float RotateAngleTowards(float from, float to, float step);
    static float LerpAngle(float from, float to, float t);
    static float WrapAngle(float angle);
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
    bool IsTurning() const { return m_bTurning; }
    int GetTurnVariant() const { return m_byTurnVariant; }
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
    // The turn animations (motion 7, variants 0 and 1, battle set) exist.
    void DetectTurnAnimations();
    // Moves to the point; while flying or knocked down only x and y, and the
    // height only when it lies more than 200 below the point.
    virtual void SnapToPosition(const hkvVec3& point);
    bool IsVerticalActive() const { return m_bVerticalActive; }
    void SetHangTime(float t) { m_fHangTime = t; }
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

    // ===== Combat: defence, hits and damage numbers (CMoverExDamage.cpp) =====
    using DefenseKind = MoverExParts::DefenseKind;
    using enum MoverExParts::DefenseKind;
    enum DefenseSource : int { DEFSRC_ACTION = 0, DEFSRC_BUFF = 1, DEFSRC_SERVER = 2 };
    using HitResult = MoverExParts::HitResult;
    using CombatStats = MoverExParts::CombatStats;
    using SkillDamageData = MoverExParts::SkillDamageData;
    // The packed 90-byte hit record of a damage event, into the aligned form
    // (false when the bytes run short).
    static constexpr int kHitRecordBytes = 90;
    static bool ReadHitResultRecord(tagACTION_BUFFER& entry, HitResult& out);
    static void WriteHitResultRecord(const HitResult& hit, tagACTION_BUFFER& entry);
    CombatStats& GetCombatStats() { return m_CombatStats; }
    const CombatStats& GetCombatStats() const { return m_CombatStats; }

    void AddDefenseSource(int source, int type, std::uint32_t id, float time);
    void RemoveDefenseSource(int source, std::uint32_t id);
    void ClearDefenseSources();
    void CountDownDefense(float dt);
    bool RecomputeDefenseType();
    void UpdateDefenseType();
    void ResetDefenseType(int type);
    void SetActionDefense(int type, float time);
    std::uint32_t GetDefenseSourceBits() const { return m_uDefenseBits; }
    float GetActionDefenseTime() const { return m_ActionDefense.time; }
    // The defence type of the action description that plays (0: none).
    void SetActionDescDefenseType(int type) { m_iActionDescDefense = type; }
    // A non-monster's auxiliary stance (restore while no action time runs).
    void SetAuxStance(bool on) { m_bAuxStance = on; }

    bool IsHitDown() const { return m_bHitDown; }
    // Whether a hit of the kind may land on the mover at all.
    bool IsCanHit(int kind) const;
    // Whether a hit of the hit type (1 normal, 2 on the ground, 3 only on
    // the ground) from a skill of the skill type lands: the mover's hit rule.
    bool CanBeHit(int hitType, int skillType) const {
        (void)skillType;  // no skill type changes the rule yet
        return IsCanHit(hitType);
    }
    bool CanApplyHitReaction(int kind, int flags, int skillRow) const;
    virtual int ChooseHitReaction(int kind, float yaw, int attackType, int attackerFlag);
    bool SelectSpecialDamageMotion(int attackType);
    // The server's special option values by option id.
    void SetSpecialOption(std::uint16_t optionId, float value) { m_SpecialOptions[optionId] = value; }
    float GetSpecialOption(std::uint16_t optionId) const {
        const auto it = m_SpecialOptions.find(optionId);
        return it == m_SpecialOptions.end() ? 0.0f : it->second;
    }
    virtual void BeginDamageMotion();
    virtual void ApplyDamageResult(const HitResult& hit);
    // The versus maze's chat lines of a hit between players (the local
    // player's hit 35116, a hit on it 35117, a player's kill 679) and the
    // local player's combat timer.
    void ShowVersusDamageLines(const HitResult& hit, bool dead);
    // 1 when the hit leaves the mover dead.
    virtual int DamageProcessHP(std::uint32_t attackerId, std::int64_t damage, std::uint8_t resultFlags,
                                std::uint8_t kind);
    virtual void OnDeathReset(int motion);
    int GetDamageCalc(int damage, int kind, float rate) const;
    int RollAttackPower(int kind) const;
    virtual void CalcAttackDamage(CMoverEx* target, int index, const SkillDamageData& skill, float rate,
                                  float multiplier);
    virtual float CalcDamageValue(CMoverEx* target, float flatBonus, const SkillDamageData& skill, float rate,
                          float multiplier);
    // Per-class answers of the hit rules (no, nothing, 0 here).
    virtual bool BypassReactionImmunity(int attackerFlag) const { (void)attackerFlag; return false; }
    virtual bool OnDeathHook(const HitResult& hit) { (void)hit; return false; }
    virtual void OnDeathHook2() {}
    virtual void PlayFollowUpAction() {}
    virtual void SetHP(std::int64_t hp) { (void)hp; }
    using ServerNoticeState = MoverExParts::ServerNoticeState;
    ServerNoticeState& GetServerNotice() { return m_ServerNotice; }
    const ServerNoticeState& GetServerNotice() const { return m_ServerNotice; }
    void ClearAkashicDisplay() { m_ServerNotice.shownCard = 0, m_ServerNotice.cardDisplayTime = 0.0f; }
    // Shield of the special damage motion (the shield model is equipment item 0).
    int GetShield() const { return m_iShield; }
    void SetShield(int value) { m_iShield = value; }
    using SpecialDamageMotion = MoverExParts::SpecialDamageMotion;
    SpecialDamageMotion& GetSpecialDamageMotion() { return m_SpecialDamage; }
    // Hits of the last ApplyDamageResult: engine time and damage.
    float GetLastHitTime() const { return m_fLastHitTime; }
    std::int64_t GetLastHitDamage() const { return m_iLastHitDamage; }
    // Break time of a super-armour break.
    void SetBreakMotion(bool on, float duration) { m_bBreakMotion = on, m_fBreakDuration = duration; }
    float GetBreakTime() const { return m_fBreakTime; }
    // Combat-log lines and chat lines this mover produced (bounded ring).
    const std::vector<std::string>& GetCombatLog() const { return m_CombatLog; }
    void AddCombatLog(std::string line);
    // Hit-check time of an attacker (set by its events) and the mark.
    void SetHitCheckTime(float t) { m_fHitCheckTime = t; }
    bool HasHitMark() const { return m_bHitMark; }
    // Damage number shown through the damage visualiser; the call goes to
    // the overridable seam (the visualiser by default).
    virtual void ShowDamageNumber(std::int64_t amount, std::uint8_t kind, bool showText, std::uint32_t flags);
    bool IsDamageInfoVisible(std::uint32_t attackerId) const;

    // ===== Skill motions (CMoverExSkill.cpp) ===============================
    // The tb_Skill fields the motion code reads.
    using SkillRowView = MoverExParts::SkillRowView;
    // The row of the skill (false: none); tb_Skill by default.
    virtual bool LookupSkillRow(int skillId, SkillRowView& out) const;
    virtual void StartSkill(int skillId, int flag);
    virtual void EndSkill();
    virtual bool CanUseSkillInMotion(int skillId) const;
    virtual void PlayInstantSkill(int skillId, float yaw);
    // The animation name of a phase of the row.
    std::string FindSkillAnimationName(const SkillRowView& row, int phase) const;
    static bool IsTriggerMaskFiltered(std::uint32_t moverA, std::uint32_t moverB, std::uint32_t moverC,
                                      std::uint32_t trigA, std::uint32_t trigB, std::uint32_t trigC);
    virtual void StartSkillCharge();
    virtual void NextSkillChargeStep();
    virtual void EndSkillCharge(bool immediate);
    float GetChargeTime() const { return m_fChargeTime; }
    int GetSkillStep() const { return m_iSkillStep; }
    int GetSkillStepCount() const { return m_iSkillStepCount; }
    void SetChargeInputTimes(float first, float second) { m_fChargeInput[0] = first, m_fChargeInput[1] = second; }
    float GetInstantSkillTime() const { return m_fInstantSkillTime; }
    // The multi-target queue of a skill.
    void PushTargetQueue(std::uint32_t id) { m_TargetQueue.push_back(id); }
    const std::vector<std::uint32_t>& GetTargetQueue() const { return m_TargetQueue; }
    // The server's target list has been queued: an empty queue puts the
    // skill into phase 1, any other starts the queued-target run; either way
    // the mover moves on to its default motion.
    void StartQueuedTargets();
    // The front of the queue becomes the target (nothing for an empty queue).
    void PopQueuedTarget();

    // ===== Buffs (CMoverExBuff.cpp) ========================================
    // The tb_Buff fields the buff code reads.
    using BuffRowView = MoverExParts::BuffRowView;
    virtual bool LookupBuffRow(int buffId, BuffRowView& out) const;
    virtual void SetBuffStatus(std::uint16_t buffId, std::uint32_t ownerId, std::uint8_t show);
    virtual void ClearBuffStatus(std::uint16_t buffId, std::uint8_t notifyOwner, std::uint32_t ownerId);
    virtual void ClearBuffSlot(int slot);
    virtual void SetBuffTime(int slot, float seconds, std::uint8_t stack);
    virtual void SetBuffDotCount(int slot, std::uint8_t count);
    // The buff-end skill check of the own player, told by the mover whose
    // buff of its giving ended (nothing for other movers).
    virtual void CheckBuffEndSkill(std::uint32_t skillValue) { (void)skillValue; }
    void UpdateBuffSlot(int slot, float dt);
    virtual void ApplyBuffEffects(int slot, bool apply);
    bool IsClearBuff(std::uint16_t buffId, std::uint8_t mask) const;
    // Whether a buff of the row may stack on or replace the buff in the
    // slot: its level is not below the held one's (kind 21: strictly above).
    bool CanStackBuff(int slot, const TB_BUFF& row) const;
    bool CanReceiveBuff(std::uint16_t buffId) const;
    bool HasBuffEffectType(std::uint8_t type) const;
    virtual void ApplyOwnerAuras(std::uint32_t ownerId);
    virtual void RemoveOwnerAuras(std::uint32_t ownerId);
    virtual int AddStat(int stat, float value) { (void)stat, (void)value; return 0; }
    virtual int RemoveStat(int stat, float value) { (void)stat, (void)value; return 0; }
    void SetHold(bool on);
    bool IsHold() const { return m_bHold; }
    void RefreshMoveSpeed();
    // Buff factors by effect type (8, 9, 12, 14, 15, 16, 18, 19, 25, 28-30).
    float GetBuffFactor(int effectType) const;
    int GetBuffFlagSet1() const { return m_iBuffFlagSet1; }
    // The mover's two flag sets: set 1 also takes the bits of buff effect 36;
    // both feed the trigger masks and are handed on to summons.
    int GetFlagSet1() const { return m_iBuffFlagSet1; }
    void AddFlagSet1(int bits) { m_iBuffFlagSet1 |= bits; }
    int GetFlagSet2() const { return m_iFlagSet2; }
    void AddFlagSet2(int bits) { m_iFlagSet2 |= bits; }
    // The filter group that feeds the mover's collision filter (-1: none);
    // a summon takes its owner's.
    int GetFilterGroup() const { return m_iFilterGroup; }
    void SetFilterGroup(int group) { m_iFilterGroup = group; }
    float GetBuffBonusValue() const { return m_fBuffBonus; }
    const std::vector<std::pair<int, int>>& GetShieldMap() const { return m_ShieldMap; }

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
    // ===== End of the combat blocks ========================================
    // ===== Attack judgments (CMoverExJudgment.cpp) ===========================
    // Whether the judgment is carried out for this mover: a non-player by the
    // trigger's byte that lets it hit non-players (value 100); a player always.
    bool IsAttackJudgmentValid(const AttackJudgmentTrigger* trigger) const;
    // The skill (execution) type of a row (0 for none); a transformation's
    // override would take its place.
    int GetSkillType(const TB_SKILL* row) const;
    // Whether the other mover is an enemy: a monster and a non-monster are,
    // and so are two movers of different nonzero nations.
    virtual bool IsEnemyOf(const CMoverEx* other) const;
    // The unit vector the mover faces: (0, -1, 0) turned by its yaw.
    hkvVec3 GetFacingVector() const;
    // The pitch the mover aims at (movers keep none: 0).
    virtual float GetTargetPitch() const { return 0.0f; }
    // The mover bound to this one by a ride (0: none).
    virtual std::uint32_t GetRideBoundID() const { return 0; }
    // Whether the mover is the summon of a player allied with the local one.
    virtual bool IsSummonByAllyPlayer() const { return false; }
    // The stored skill target position (false, unchanged, when none).
    virtual bool GetSkillTargetPosition(hkvVec3& out) const { (void)out; return false; }
    // ===== Skill hits: what a damage frame asks of attacker and target
    // (CMoverExHits.cpp) =====================================================
    // The attack judgment of an attack id in the mover's action data, or null.
    AttackJudgmentTrigger* GetAttackEvent(int attackId) const;
    // The mover that owns this one (a monster's summoner, an akashic
    // object's player), looked up by ID; null when none.
    CMoverEx* GetOwner() const;
    // The weight rank of hit pushes: a monster's row value, 0 for others.
    int GetWeightRank() const;
    // A push bonus of the attacker (0: none): pushes it deals grow by 1 + e.
    float GetPushBonus() const { return m_fPushBonus; }
    void SetPushBonus(float e) { m_fPushBonus = e; }
    // The damage move: on while a pushed hit moves the mover.
    void SetDamageMove(int on) { m_bDamageMove = on != 0; }
    bool IsDamageMove() const { return m_bDamageMove; }
    // Whether an extra move (a push) is still pending on the mover.
    bool IsExtraMoving() const { return !GetExtraMoving().isZero(); }
    // Test client: the damage of a hit on the target from a flat value,
    // scaled by the damage factor and the scale (0 when the target takes
    // none).
    float ComputeSkillDamage(CMoverEx* target, float value, const TB_SKILL* row, float factor, float scale);
    // Test client: the target's guard roll against an attacker (true: the
    // hit deals no damage). A mover guards only while its guard flag is set,
    // with the chance out of 10000.
    bool RollHitGuard(std::uint32_t attackerId);
    void SetHitGuard(bool on, int chanceOf10000) { m_bHitGuard = on, m_iHitGuardChance = chanceOf10000; }
    // Test client: one target's dealt damage into blackboard entry `index`.
    virtual void ShowDealtDamage(CMoverEx* target, int index, const TB_SKILL* row, float factor, float scale);
    // The damage frame of a judgment: every found target of the first
    // `count` blackboard entries takes its hit (ShowSkillDamage).
    virtual void ApplySkillDamageFrame(std::uint32_t skillId, int attackId, int count, const hkvVec3& origin,
                                       float yaw, int comboCount, int comboValue);
    // The hit record's share of the target: the hit reaction (motion) and
    // the damage (gauge, defence, HP). The base keeps the last record.
    virtual void StartHitReaction(const SkillHitInfo& hit, bool forced);
    virtual void ProcessDamageInfo(const SkillHitInfo& hit);
    const SkillHitInfo& GetLastSkillHit() const { return m_LastSkillHit; }
    int GetSkillHitCount() const { return m_iSkillHitCount; }
    int GetHitReactionCount() const { return m_iHitReactionCount; }
    bool WasLastReactionForced() const { return m_bLastReactionForced; }

    // ===== Skill-linked state, user-data events, hit slow, counter, charge,
    // action-queue flushes, effect reset and sub-combos ======================
    // (CMoverExSkillState.cpp, CMoverExHitSlow.cpp, CMoverExFlush.cpp)
    // The attacker's own slow after a damage frame: above 0 slows the
    // animation to 0.005 for that long, else the normal speed returns.
    void SetOwnSlowTime(float seconds);
    float GetOwnSlowTime() const { return m_fOwnSlowTime; }
    // The slow a hit of the strength (0..14) and time causes on a victim of
    // the defence type: 0 for a defence type other than 0, strength 0 or a
    // strength the factor table does not know.
    static float ComputeHitSlowTime(float time, int strength, int defenseType, int ignored = 0);
    // A hit slow on this victim. The fifth hit of a chain opens a 5 s block
    // in which further hit slows are refused; a delay runs at rate 1 first.
    void ApplyHitSlow(float rate, float time, float delay);
    // Each frame: block, delay and slow countdowns.
    void UpdateHitSlow(float dt);
    // Ends any hit slow at once (evade starts, the server's hit-slow end).
    void ResetHitSlow();
    // The server resumes a hit slow: the slow still to run starts again and
    // a running skill-end timer moves to what is left of the animation at
    // the current speed.
    void ResumeHitSlow();
    // The hit slows of a judgment's victims: the slow of each victim by the
    // trigger's time, strength word and class byte; then, when `ownSlow`,
    // the attacker's own slow (this mover).
    void ApplyHitSlowOf(CMoverEx& victim, const AttackJudgmentTrigger& trigger);
    void ApplyOwnHitSlowOf(const AttackJudgmentTrigger& trigger);
    int GetHitSlowCount() const { return m_nHitSlowCount; }
    float GetHitSlowRate() const { return m_fHitSlowRate; }
    float GetHitSlowTime() const { return m_fHitSlowTime; }
    float GetHitSlowDelay() const { return m_fHitSlowDelay; }
    float GetHitSlowBlock() const { return m_fHitSlowBlock; }

    // Counter stance of a CounterAttack event.
    void SetCounterStance(float nearDistance, float farDistance, float width, const char* animation, int chance,
                          float time);
    // The stance answers a hit: the roll succeeds (a chance of 0 never,
    // 10000 always) and the hitter (GetHitID) stands in the box in front.
    bool TryCounter();
    void EndCounterStance();
    bool IsCounterStance() const { return m_bCounterStance != 0; }

    // Charge gauge of a ChargingInput event.
    void StartCharge(float rate, float max, float duration);
    void UpdateChargeValue();
    void ApplyChargeSlow();
    void ResetCharge();
    void EndCharge();
    float GetChargeSlowRate() const { return m_fChargeSlowRate; }
    float GetChargeDuration() const { return m_fChargeDuration; }
    float GetChargeGaugeTime() const { return m_fChargeGaugeTime; }
    void AddChargeGaugeTime(float t) { m_fChargeGaugeTime += t; }
    float GetChargeValue() const { return m_fChargeValue; }

    // A UserData event (kinds 1..23, others nothing): a and b are the
    // event's integers, duration its length in seconds.
    virtual void OnUserDataEvent(int kind, int a, int b, float duration);
    // Hooks of the user-data kinds the player classes fill in.
    virtual void PlayUserDataSound(int id) { (void)id; }
    virtual void EnterSkillPrefab() {}
    virtual void LeaveSkillPrefab() {}
    virtual void StartSkillKeepGauge(int kind, float value) { (void)kind, (void)value; }
    virtual void SetSkillKeepGauge(int value, float duration) { (void)value, (void)duration; }
    virtual void ShowBladeSurface(int value) { (void)value; }
    virtual void DashToTargetByEvent(float stopDistance, float speed, float longest) {
        (void)stopDistance, (void)speed, (void)longest;
    }
    // Kind 15 with 0: the slot-1 item stops aiming (the item model fills it
    // in); kind 19: the character effects drop their always-on containers.
    virtual void ResetWeaponTarget() {}
    // The mover's base speed reduction (kind 9 with a of 0 or less).
    virtual float GetBaseSpeedReduction() const { return 0.0f; }
    virtual void ClearAlwaysContainerEffects() {}
    // Kind 14 sets status 0x20 when the skill's row asks for it (the skill
    // start sets this from the row).
    void SetSkillAirStatus(bool on) { m_bSkillAirStatus = on; }
    bool IsSkillStartedByEvent() const { return m_bSkillStartedByEvent; }
    // Counts the kind-12 reaction override down (the think calls it).
    void UpdateReactionOverride(float dt);
    float GetHoverTime() const { return m_fHoverTime; }
    void SetHoverTime(float t) { m_fHoverTime = t; }
    bool IsStanceLock() const { return m_bStanceLock != 0; }
    float GetSpeedReduction() const { return m_fSpeedReduction; }
    // The reaction override of kind 12 (kind, seconds left).
    int GetReactionOverrideKind() const { return m_nReactionOverride; }
    float GetReactionOverrideTime() const { return m_fReactionOverrideTime; }
    // The object the held weapon aims at, by object ID (0: none), and
    // whether the think aims it.
    void SetWeaponTargetObject(std::uint32_t objectId) { m_uWeaponTarget = objectId; }
    std::uint32_t GetWeaponTargetObject() const { return m_uWeaponTarget; }
    bool IsUseWeaponTarget() const { return m_bUseWeaponTarget != 0; }
    void SetAimedAt(bool on) { m_bAimedAt = on; }
    bool IsAimedAt() const { return m_bAimedAt; }

    // Sub-combo chain of a SubordinationCombo event: list A is entries
    // 1..10, list B 11..20.
    void PrepareSubCombo(const SubordinationComboTrigger* trigger);
    // Steps the chain (the attack keys): true when a step played or the
    // chain ended.
    bool SelectSubComboEntry(bool advance, bool listA);
    // A step from a packet (-1: the chain ends).
    bool PlaySubComboByKey(int animKey);
    bool IsSubComboAnimation() const;
    void EndSubCombo();
    // The chain of a cancelled skill: dropped without a motion change or an
    // end time.
    void DropSubCombo();
    // Usable entries of a list: the index of the first name of at most one
    // character; a list of ten full names counts all ten.
    static int CountSubComboEntries(const SubordinationComboTrigger& trigger, bool listA);
    bool IsSubComboActive() const { return m_bSubComboActive != 0; }
    int GetSubComboAnim() const { return m_nSubComboAnim; }
    int GetSubComboCount() const { return m_nSubComboCount; }
    int GetSubComboLimit() const { return m_nSubComboLimit; }
    void SetSubComboLimit(int limit) { m_nSubComboLimit = limit; }
    int GetSubComboIndex(bool listA) const { return listA ? m_nSubComboIndexA : m_nSubComboIndexB; }
    int GetSubComboCountOf(bool listA) const { return listA ? m_nSubComboCountA : m_nSubComboCountB; }
    float GetSubComboEndTime() const { return m_fSubComboTime; }
    struct UserDataRules;
    // ===== end of skill-linked block =========================================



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
    // The motion-end step with the next motion chosen: true when the class
    // finished it itself (the mover then starts nothing).
    virtual bool OnMotionEnd(int next) { return (void)next, false; }
    // Makes this mover the owner of an akashic object kept in its first or
    // second slot.
    void AdoptAkashicObject(CMoverEx& object, bool second) {
        object.m_uAkashicOwner = GetID();
        object.m_bAkashicSecondSlot = second;
        (second ? m_uPassiveAkashicObject : m_uAkashicObject) = object.GetID();
    }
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
    // The position the server keeps the mover near.
    void SetAnchorPosition(const hkvVec3& p) { m_vAnchorPosition = p, m_bHasAnchor = true; }
    bool HasAnchorPosition() const { return m_bHasAnchor; }
    const hkvVec3& GetAnchorPosition() const { return m_vAnchorPosition; }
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
    // Back to the stand motion of the current stance.
    void ReturnToDefaultMotion() { SetMotion(MOTION_STAND, true, 1); }
    // The idle (stand) motion again, unless the mover is busy with an
    // action or dead.
    void ReturnToIdleMotion() {
        if (!IsStatus(ST_ACTION | ST_DEAD)) ReturnToDefaultMotion();
    }
    // The animation of the class in the current stance, when it differs from
    // the playing one.
    using CMover::SetMotionClass;
    void SetMotionClass(int motionClass, int subMotion);
    // The motion an animation key plays (-1: none).
    int AnimKeyToMotion(int key) const { return GetAnimEntity().AnimKeyToMotion(key); }
    // The value of the local player that the actor-state kind 1 sets.
    static inline std::uint32_t s_dwActorStateValue = 0;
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
    // Where the local player stood when its skill motion started (acting, in
    // skill phase 1); a skill step that carried it more than 100 away sends
    // its position (5, 34).
    void RecordSkillStartPosition();
    bool SyncSkillMoveIfFar(int phase);
    const hkvVec3& GetSkillStartPosition() const { return m_vSkillStartPosition; }
    // Camera zoom of a skill on the follow camera: amount 0 ends this
    // mover's zoom once the camera has finished it; another amount starts
    // one unless a zoom runs. False when nothing changed.
    bool SetCameraZoom(float amount, float seconds);
    bool IsZoomActive() const { return m_bZoomActive; }
    // ===== end of skill aids support block =====

    // ===== Visibility budget and frame skip =====
    // Shows or hides the mover with its attachments for the registry's
    // budget and scene-wide switches (SetVisible's rules: a show is refused
    // while status 0x40000 holds the mover hidden).
    void SetVisiblePlayer(bool visible) { SetVisible(visible); }
    // Drops the running effect states of a mover the budget hides: the
    // damage flash and the mouse-over outline (journalled).
    void ResetEffectStates();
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
    bool IsCarried() const { return m_dwCarrier != kNoCarrier && m_dwCarrier != 0; }
    const hkvVec3& GetCarryDirection() const { return m_vCarryDirection; }
    float GetCarryGap() const { return m_fCarryGap; }

    // --- Held and thrown movers (CMoverExCarry.cpp) ---
    // The grab block of an attack judgment: bone of the holder, offset from
    // it and rotation as Euler angles in degrees.
    using GrabBlock = MoverExParts::GrabBlock;
    using HoldState = MoverExParts::HoldState;
    using enum MoverExParts::HoldState;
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
    bool IsNotHeld() const { return m_nHoldState == HOLD_FREE; }
    int GetHoldState() const { return m_nHoldState; }
    std::uint32_t GetHolderID() const { return m_dwHolderId; }
    std::uint32_t GetHeldPassengerID() const { return m_dwHeldPassengerId; }
    const std::string& GetHoldBone() const { return m_strHoldBone; }
    const hkvVec3& GetThrowSpeed() const { return m_vThrowSpeed; }
    const void* GetGrabTrigger() const { return m_pGrabTrigger; }
    const void* GetThrowTrigger() const { return m_pThrowTrigger; }
    float GetJumpHeightDelta() const { return m_fJumpHeightDelta; }
    int GetFallState() const { return m_nFallState; }
    using Quat = MoverExParts::Quat;
    static Quat QuatMultiply(const Quat& p, const Quat& q);
    static hkvVec3 QuatRotate(const Quat& q, const hkvVec3& v);
    static hkvMat3 TransformToMatrix(const Quat& q);
    static Quat MatrixToQuat(const hkvMat3& m);
    static Quat ConvertEulerToQuaternion_Rad(float x, float y, float z);
    // ===== end of forced movement and items block =====

    // ===== Action events, buffs and hit presentation =====
    // (CMoverExEvents.cpp, CMoverExEventTriggers.cpp)
    // Weapon trail of a trajectory event: on or off and the trail's index
    // (the base mover draws none).
    virtual void SetWeaponTrail(bool on, int index) { (void)on, (void)index; }
    // The two values a jump-attack event leaves with the jump.
    float GetJumpAttackValue(int i) const { return m_fJumpAttackValue[i & 1]; }
    using AttachToAttackerState = MoverExParts::AttachToAttackerState;
    void SetAttachToAttacker(bool on, const float (&values)[6], int id);
    const AttachToAttackerState& GetAttachToAttacker() const { return m_AttachToAttacker; }
    // An anim-speed event slowed the mover (cleared by whoever ends it).
    bool IsEventSlowTime() const { return m_bEventSlowTime; }
    void ClearEventSlowTime() { m_bEventSlowTime = false; }
    // The combo window of a sub-combo event: its value and end time (0: none).
    std::uint32_t GetComboWindowValue() const { return m_uComboWindowValue; }
    float GetComboWindowEnd() const { return m_fComboWindowEnd; }
    // Movement lock of a camera-lock event until its end time.
    bool IsEventMoveLocked() const { return m_bEventMoveLock; }
    float GetEventMoveLockEnd() const { return m_fEventMoveLockEnd; }
    void ClearEventMoveLock() { m_bEventMoveLock = false, m_fEventMoveLockEnd = 0.0f; }
    // Auto rotation of an event: (second value, first value) as stored.
    float GetAutoRotationValue(int i) const { return m_fAutoRotation[i & 1]; }
    // A death-shader event ran (the dead effect and the die fade are set).
    bool HasDeathShaderEffect() const { return m_bDeathShaderEffect; }
    // Camera shake of an event seen from the local player at the distance:
    // false when there is no shake (no camera, option off, out of range).
    bool ShakeCameraForEvent(float duration, float first, float amplitude, float nearDistance, float farDistance,
                             int fifth);
    // The parameter string with `name=` given the value: the old value right
    // behind "name=" is replaced up to the next ";" (kept with the rest).
    // False (out unchanged) when the parameter is not in the string.
    // Jump attack: a second value below 0 scales the take-off speed and
    // restarts the climb, else a jump of the first value's height starts;
    // the third and fourth values stay with the jump.
    void ApplyJumpAttack(float first, float second, float third, float fourth);
    // Opens the combo window: value kept, end time now + time (0 when the
    // time is not positive).
    void OpenComboWindow(float time, std::uint32_t value);
    // Slows the mover for span / speed (span when the speed is not positive).
    void ApplyAnimSpeed(float span, float speed);
    // Locks movement until the end time; the local player stops at once.
    void LockMovementByEvent(float endTime);
    void SetAutoRotation(float first, float second) { m_fAutoRotation[0] = first, m_fAutoRotation[1] = second; }
    // The dead effect, the die fade over the current animation (non-players
    // fade out over it) and the death-shader flag.
    void ApplyDeathShader(const char* effect);
    // Defence of a defence-type event, only while the restore stance holds:
    // an action source of the type for the duration, immunity 2 when asked,
    // and the first hit-effect status.
    void ApplyDefenseTypeEvent(int type, bool immunity, int hitEffect, float duration);
    static bool RewriteShaderParameter(const std::string& params, const char* name, float value, std::string& out);
    // Rewrites the parameter on every surface of the mover's mesh whose
    // effect is `effectName`: false when the library does not load or a
    // technique cannot be made (logged, nothing further changes).
    bool ChangeSurfaceShaderParameter(const char* library, const char* effectName, const char* name, float value);
    // Calls `function` ("oi": the mover, its skill) in the file's script (a
    // name of under 2 characters: the game script). Only monsters and
    // players call; a missing function is logged. The call's result.
    bool CallActionScript(const char* file, const char* function);
    // The general summon path of a summon event (summon mode 0): the
    // trigger's summon as a summon event with the flags (bit 0 the first flag
    // byte, bit 1 the second, bit 2 the third).
    void SummonByTrigger(const SummonMonsterTrigger& trigger, int flags);
    // A monster a summon event creates on this client (summon mode 1 with
    // its local flag): at the offset turned by the mover's yaw, or at the
    // event box's place, facing and waypoint; it takes this mover as its
    // summoner, its skill row, modifier row and summon group. Null when the
    // registry makes none.
    CMonster* CreateTriggerSummon(const SummonMonsterTrigger& trigger);
    using MonsterModifierRow = MoverExParts::MonsterModifierRow;
    void SetModifierRow(const MonsterModifierRow& row) { m_ModifierRow = row; }
    const MonsterModifierRow& GetModifierRow() const { return m_ModifierRow; }
    // A judgment's range with the range modifier applied.
    float ApplyRangeModifier(float range) const;
    int GetSummonGroup() const { return m_iSummonGroup; }
    void SetSummonGroup(int group) { m_iSummonGroup = group; }
    // The passenger this mover carries is let go over the time: it stops
    // following the mover at once, moves down to the ground below it over
    // the time and gets its physics back when the time has run out (at once
    // for a time of 0 or less).
    void ReleasePassenger(CMoverEx* passenger, float time);
    float GetPassengerReleaseTime() const { return m_fPassengerReleaseTime; }
    void UpdatePassengerRelease(float dt);
    // A collision-change event ran during the current skill: the skill's end
    // turns collision back on.
    bool IsSkillCollisionChanged() const { return m_bSkillCollisionChanged; }
    void ChangeCollisionByEvent(bool on);
    // Relations of the registry's nation table: hostile (both players in a
    // versus maze, or nations of relation 1), friendly (not both players in
    // a versus maze, and relation 2), the same for targets (players and
    // monsters; a monster whose guard record is off or of a kind other than
    // 0, 3, 4 is neither), the party's side and monsters against monsters.
    bool IsHostileRelation(const CMoverEx* mover) const;
    bool IsFriendlyRelation(const CMoverEx* mover) const;
    bool IsHostileRelationTarget(const CMoverEx* target) const;
    bool IsFriendlyRelationTarget(const CMoverEx* target) const;
    bool IsPartySide(const CMoverEx* mover) const;
    bool IsMonsterVersusMonster(const CMoverEx* mover) const;
    // Per-class answers of the relations: monsters fighting monsters, and
    // the guard record of a monster (kind -1: none; disabled).
    virtual bool AnswersMonsterVersusMonster() const { return false; }
    virtual int GetGuardKind() const { return -1; }
    virtual bool IsGuardDisabled() const { return false; }
    // ===== end of events and buffs block =====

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
    // ===== end of item loading block =====

    // ===== Monster creation leftovers =====
    // Starts motion 0 when the mover has sequence 0, else motion 1; without
    // sequence 1 either, the mover is marked as lacking its stand sequence.
    void PlayInitialMotion();
    bool LacksStandSequence() const { return m_bLacksStandSequence; }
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
    // ===== end of monster creation leftovers block =====

    // ===== Attack leftovers II =====
    // (CMoverExAttackII.cpp)
    // The charged value of the current skill: its charge-start value plus the
    // share of the way to its charge-end value that the charged time covers
    // (clamped to the row's charge time). 0 without a row, with an end value
    // of 0 or without a charge time.
    float GetChargedValue();
    float GetChargedTime() const { return m_fChargedTime; }
    void SetChargedTime(float seconds) { m_fChargedTime = seconds; }
    // A follow-up press of a step skill: the row's step value over the time
    // of the current step (seconds), halved, fills gauge A (the default
    // attack key) or gauge B. Nothing without a skill or a step time.
    void ContinueStepSkill(bool defaultKey);
    float GetStepGaugeA() const { return m_fStepGaugeA; }
    float GetStepGaugeB() const { return m_fStepGaugeB; }
    // Whether one of the mover's buffs has the buff id the skill row names
    // (false for a null row, a row naming none, or no buffs).
    bool HasBuffOfRow(const TB_SKILL* row) const;
    using TransformRecord = MoverExParts::TransformRecord;
    // Sets (a copy of) the transformation and the skill that set it; null
    // ends it.
    void SetTransform(const TransformRecord* record, int skillId);
    const TransformRecord* GetTransform() const { return m_bTransform ? &m_Transform : nullptr; }
    int GetTransformSkill() const { return m_nTransformSkill; }
    // The collision filter group of the transformation: filter index + 100
    // when the current skill's first linked id is the transformation's,
    // + 200 for its second; else the same on the transformation skill's row;
    // else 0 (also without a skill in use or a transformation).
    virtual int GetTransformFilterGroup() const;
    // Closes the event window (the movement lock of an event) once the
    // animation time has passed its end.
    void ExpireEventWindow();
    using HitResultEntry = MoverExParts::HitResultEntry;
    // The hit result of one target: damage text and flash, the reaction
    // (ApplyDamageResult) and the buff-hit effect with showReaction, the battle
    // pose and the hitter. A hidden mover only records the hitter.
    void OnHitResult(const HitResultEntry& entry, bool showReaction);
    // The damage-text kind of an entry's hit kind and flags for this mover.
    int GetDamageTextKind(int hitKind, int hitFlags, double superArmourDamage) const;
    int GetLastDamageTextKind() const { return m_nLastDamageTextKind; }
    // A hit that arrives while the mover is down and not falling: the queued
    // hit's hook (nothing by default).
    virtual void QueueHitResult(const HitResultEntry& entry) { (void)entry; }
    int GetBuffHitVfx() const { return m_iBuffHitVfx; }
    // The flag byte of the mover's attached info: a monster's row flags
    // (bit 0x10: no damage flash), 0 for other movers and without a row.
    std::uint8_t GetAttachedInfoFlag() const;
    // ===== end of attack leftovers II block =====

    // ===== Item entities and stats =====
    // --- Item entities and their effects (CMoverExItems.cpp)
    // Lets the item build its entity on this mover and resets its mesh parts.
    void AttachItemEntity(CItem* item);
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
    // The MeshAttachment action event: a model entity attached under a key
    // (an existing one is reused); false when none could be made.
    bool CreateMeshAttachment(int key, const hkvVec3& position, int attachMode, float scale, const char* attachName,
                              const char* model, const char* animation);

    // --- Stats, down phase, markers and scene effects (CMoverExStats.cpp)
    // Ability stats have ids 100 to 154; the server sends them by index
    // (id - 100).
    static constexpr int kFirstStatId = 100;
    static constexpr int kStatCount = MoverExParts::kStatCount;
    static int StatIndex(int id) { return id >= kFirstStatId && id < kFirstStatId + kStatCount ? id - kFirstStatId : -1; }
    void SetStatValue(int index, float value) {
        if (index >= 0 && index < kStatCount) m_aStats[index] = value;
    }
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
    // Buff gains wait for their floating text, shown 0.5 s apart, oldest
    // first.
    void QueueBuffGainText(std::uint16_t buffId);
    void UpdateBuffGainTexts(float dt);
    std::size_t GetQueuedBuffGainCount() const { return m_BuffGainQueue.size(); }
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

    // ===== Buff and hit presentation =====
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

    // Buff effects of a slot (-1: the brooch buffs' shared effects), all of
    // them again when the mover is shown again, and the effect-show flag.
    void CreateBuffEffects(int slot);
    void RecreateAllBuffEffects();
    void SetBuffEffectShow(int slot, bool show);
    // A brooch buff: an id from 27000 to 29999 that the brooch manager knows.
    static bool IsBroochBuff(int buffId);
    int GetBuffMotion() const { return m_iBuffMotion; }
    // The presentation of a slot's grant (effects, sound, motion), the chat
    // text of the buff's script on the own player, the presentation's end
    // (effects and sound go, end effects play, the buff motion ends) and the
    // one-shot effects again when the server renews the buff.
    void StartBuffPresentation(int slot);
    void ShowBuffScriptText(int buffId);
    void EndBuffPresentation(int slot);
    void ReplayBuffEffects(int slot);
    // The tb_Aura row's start effect while it runs, its end effect after.
    int StartAura(int id);
    void EndAura();
    int GetAuraId() const { return m_iAuraId; }
    int GetAuraEffect() const { return m_iAuraEffect; }
    // The server's aura: the row's aura with its tick interval and end time
    // (engine seconds, 0: no end); an id without a row (0 among them) ends
    // the current one with its end effect.
    void SetAura(int id);
    float GetAuraInterval() const { return m_fAuraInterval; }
    float GetAuraEndTime() const { return m_fAuraEndTime; }
    // The vector of the server's last extra move.
    void SetExtraMoveVector(const hkvVec3& vector) { m_vExtraMoveVector = vector; }
    const hkvVec3& GetExtraMoveVector() const { return m_vExtraMoveVector; }
    // Values of the buff effect types without a factor of their own.
    int GetBuffValue7() const { return m_iBuffValue7; }
    bool GetBuffFlag7() const { return m_bBuffFlag7; }
    bool GetBuffFlag13() const { return m_bBuffFlag13; }
    std::uint32_t GetBuffForcedTarget() const { return m_uBuffForcedTarget; }
    float GetBuffFlyValue(int i) const { return i >= 0 && i < 2 ? m_fBuffFly[i] : 0.0f; }
    // A monster hook: takes the forced target of a buff as its target.
    virtual void OnBuffForcedTarget(std::uint32_t ownerId) { (void)ownerId; }
    // A monster hook: 1 refuses every buff.
    virtual int RefusesBuffs() const { return 0; }
    // Raw stat operations (this client keeps no stats: nothing changes and
    // the answers are 0).
    virtual int AddStatRaw(int stat, float value) { (void)stat, (void)value; return 0; }
    virtual int RemoveStatRaw(int stat, float value) { (void)stat, (void)value; return 0; }
    // Takes an id out of the skill's multi-target queue.
    void RemoveFromTargetQueue(std::uint32_t id);

    // Hit presentation: the defence effect and sound of a hit (1, or 0
    // where the table says), the battle-material effect and the hit effect.
    int PlayDefenseHitEffect(std::uint32_t flags, int attackKind, float rate, std::uint32_t attackerId, float yaw,
                             float height);
    void PlayHitMaterialEffect(int kind, bool raised);
    // Loads the hit-effect files the mover's attacks can make a target show
    // (the battle-material file of each attack judgment's hit kind, and the
    // low common effect), so that the first hit of a kind finds its file
    // loaded. Nothing is shown. Returns how many files were asked for.
    int LoadHitEffectFiles();
    void PlayHitEffect(int kind, float yaw, float height, bool withSecond, float secondYawA, float secondYawB,
                       bool forceLow);
    // The point of a hit effect: one capsule radius ahead along the yaw, at
    // the height kept 20 units inside the bounding box.
    hkvVec3 HitEffectPoint(float yaw, float height) const;
    // The material index of the mover's class (1-7).
    virtual int GetBattleMaterialIndex() const { return 1; }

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
    // ===== end of buff and hit presentation block =====

    // ===== Mover core leftovers =====
    // A looping sequence that wrapped around arms its action's timeline
    // again (unless it continues another sequence by a link id).
    void RearmWrappedSequence();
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
    // Projects a world point onto the screen (false when off screen).
    virtual bool ProjectToScreen(const hkvVec3& point, float& x, float& y) const;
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
    // A combo motion the server orders while the mover's skill runs: a key
    // other than -1 below the limit (none when the limit is below 1) is
    // played (on the upper body while the skill plays there) and counted;
    // -1, a reached limit or no running skill starts the combo over (key
    // and limit -1, count 0, start time now). True when it played.
    bool PlayComboMotion(int key);
    int GetComboMotionKey() const { return m_iComboMotionKey; }
    float GetComboStartTime() const { return m_fComboStartTime; }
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
    // Position queries: the look-at point (the target raised by 0.7 of its
    // capsule for look-at kind 2, else at the mover's height), the top
    // height (position plus the body height), the navigation height.
    bool GetLookAtTargetPosition(hkvVec3& out) const;
    void SetLookAtKind(int kind) { m_iLookAtKind = kind; }
    virtual float GetTopHeight() const;
    static bool GetNavMeshHeight(hkvVec3& position, float range);
    // The carry anchor; a pending offset becomes position minus anchor.
    void SetCarryAnchor(const hkvVec3& position);
    void RequestCarryOffset() { m_bCarryOffsetPending = true; }
    const hkvVec3& GetCarryAnchor() const { return m_vCarryAnchor; }
    const hkvVec3& GetCarryOffset() const { return m_vCarryOffset; }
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
    void _PlaySkillKey(int key);

    // The mover's own state is its base (MoverExValues.h).
    void _ForgetReplacedEventBoxes() const;
    using TimedDefense = MoverExParts::TimedDefense;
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

// The equipment display mode the client is in (1 town, 2 field; 0 before
// the first); whoever applies a mode to the own player stores it here.
inline int g_nEquipDisplayMode = 0;
