#pragma once
// The game plug-in's moving object: the base of the client's players,
// monsters and NPCs. An engine entity with its game-object part (ID, type,
// name, status), its physics controller, the position it was created at,
// its movement flags and the hit volumes its hit tests use.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Engine/VAnimationEntity.h"
#include "Engine/hkvMat3.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisSkeleton.h"
#include "GamePlugin/ActionBuffer.h"
#include "GamePlugin/CGameObject.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/MoverParts.h"
#include "GamePlugin/MoverSlots.h"
#include "GamePlugin/MoverValues.h"
#include "GamePlugin/VPublicTransport_cl.h"

class AnimationTriggerDetectorComponent;
class vHavokCharacterController;
struct tagATTACK_AREA;
struct SDelayedProjectile;
struct VSequenceConditionParticle_t;

class CMover : public VisBaseEntity_cl, public CGameObject, protected MoverValues {
    V_DECLARE_DYNCREATE(CMover)

public:
    CMover();
    ~CMover() override;

    // Object IDs for movers the client places itself (spawn boxes); callers
    // take the current value and advance it.
    static std::uint32_t m_sCreateMonsterID;
    // Set while the intro camera plays: outlines are drawn regardless.
    static inline bool m_bOutlineForcedRendering = false;
    // Quarter turns about the up axis (left +90 degrees, right -90), written
    // by the local player's constructor; the movement keys turn the forward
    // direction with them.
    static hkvMat3 m_matRotLeft;
    static hkvMat3 m_matRotRight;
    // The local player's position, copied by its think every frame.
    static hkvVec3 m_vMyPlayerPos;
    // Where the portal or gate the player heads for stands; zero when none.
    static hkvVec3 m_vGateOrPortalPos;
    // Set by the own player's world activation in a world whose map loads
    // every animation file of its movers at once.
    static inline bool m_bLoadAllAnimXML = false;

    // Gives the mover a physics controller (a capsule of the radius and
    // height times the scale, replacing any earlier one) at its position,
    // and the capsule's box as its trace box (what line traces hit).
    void SetupPhysicsAndBound(float radius, float height, float scale);
    // The physics controller while it is attached to the mover, or null.
    vHavokCharacterController* GetPhysicsControl() const;
    bool IsPhysicsControl() const { return GetPhysicsControl() != nullptr; }
    // The controller stands on the ground: attached, enabled, not floating.
    bool IsPhysicsControlStanding() const;
    // The mover's first animation-trigger component (what a lookup of that
    // type finds), or null; kept as components come and go.
    AnimationTriggerDetectorComponent* GetTriggerDetector() const { return m_pTriggerDetector; }
    // Developer displays of the hit collision and the capsule radius
    // (appearance journal: "ShowHitCollision <id> <0|1>", "ShowCapsuleRadius
    // <id> <0|1>").
    void ShowHitCollision(bool show);
    void ShowCapsuleRadius(bool show);
    bool IsHitCollisionShown() const { return m_bShowHitCollision; }
    bool IsCapsuleRadiusShown() const { return m_bShowCapsuleRadius; }
    float GetCollisionRadius() const { return m_fCollisionRadius; }
    float GetCollisionHeight() const { return m_fCollisionHeight; }
    // The character controller's capsule height (the collision height).
    float GetHavokCapsuleHeight() const { return m_fCollisionHeight; }

    const hkvVec3& GetCreatePos() const { return m_vCreatePos; }
    void SetCreatePos(const hkvVec3& position) { m_vCreatePos = position; }

    // Overlap of the two movers' bounds on the ground plane (x, y): the sum
    // of their collision radii plus the margin, minus their distance; 0 when
    // that is not positive or there is no other mover.
    float IsCollision(const CMover* other, float margin) const;

    // Non-zero while the mover moves, and while it flies.
    int IsMoving() const { return m_bMoving ? 1 : 0; }
    int IsFlying() const { return m_bFlying ? 1 : 0; }
    void SetMoving(bool moving) { m_bMoving = moving; }
    void SetFlying(bool flying) { m_bFlying = flying; }

    using HitCollision = MoverParts::HitCollision;
    void SetHitCylinder(float radius, float height);
    bool HasHitCylinder() const { return m_bHitCylinder; }
    float GetHitCylinderRadius() const { return m_fHitCylinderRadius; }
    float GetHitCylinderHeight() const { return m_fHitCylinderHeight; }
    void RegisterHitCollision(const char* boneName, float radius, int hitPart, const hkvVec3& offset);
    const std::vector<HitCollision>& GetHitCollisions() const { return m_HitCollisions; }

    // Whether the mover is shown (on by default); the client's movers extend
    // what hiding does.
    bool IsVisible() const { return m_bVisible; }
    virtual void SetVisible(bool visible) { m_bVisible = visible; }

    // The engine's own shadow of the character (on by default).
    void EnableShadow(int on) { m_bShadowEnabled = on != 0; }
    bool IsShadowEnabled() const { return m_bShadowEnabled; }
    // The blob shadow under the character (mazes that draw no real shadows).
    void SetBlobShadow(bool on) { m_bBlobShadow = on; }
    bool IsBlobShadow() const { return m_bBlobShadow; }

    // The animation playback rate: multiplies every timer that follows
    // animation time (a slowed mover's queued actions wait longer).
    float GetAnimSpeed() const { return m_fAnimSpeed; }
    void SetAnimSpeed(float rate) { m_fAnimSpeed = rate; }

    // The queue of delayed actions. AddActionBuffer copies the action behind
    // the last queued one; a full queue refuses it with a log line (false).
    bool AddActionBuffer(const tagACTION_BUFFER& action) { return m_pActionBuffer->Push(action); }
    CActionBufferQueue& GetActionBuffer() { return *m_pActionBuffer; }
    // Drops every queued action.
    void ClearActionBuffer() { m_pActionBuffer->Clear(); }
    const CActionBufferQueue& GetActionBuffer() const { return *m_pActionBuffer; }
    // The animation data of the world being left goes: the queued timeline
    // actions and the upper-body blend (a world change).
    void DestroyAnimationData() {
        m_pActionBuffer->Clear();
        BlendOutUpperBodyAnimation();
    }

    // ---- movement the client drives itself ----

    // Sets the object's ID, its table row and its name.
    virtual void InitialObjectInfo(std::uint32_t id, std::uint32_t tableId, const char* name);
    // The row of the mover's table (0 until set) and the same as decimal text.
    std::uint32_t GetObjectIndex() const { return m_state.objectIndex; }
    const char* GetTableIDString() const { return m_state.tableIdText; }

    // The ground point of the current move target at the mover's height.
    hkvVec3 GetMovePosition() const { return hkvVec3(m_vMoveTarget.x, m_vMoveTarget.y, GetPosition().z); }
    // Ends a move the client started: not moving, no target.
    void MoveingClientStop();
    // Non-zero while a move is under way (moving, or a move target is set)
    // and `ticks` is positive.
    int CheckMoveTick(short ticks) const { return (m_bMoving || HasMoveTarget()) && ticks > 0 ? 1 : 0; }
    // Turns the mover about its up axis to face the point (nothing when the
    // point is straight above or below it).
    void SetDirectionTo(const hkvVec3& point);

    // An extra movement (a hit push, a slide, a dash): the mover is carried
    // over the ground to the world point (x, y) at `speed` units per
    // millisecond, one step of the motion delta per frame. It ends on
    // arrival, when the time the way takes at that speed has run out (a wall
    // held the mover back), or when released. A speed that is not a positive
    // number sets none. `kind` says what caused it.
    virtual void SetExtraMoving(float x, float y, float speed, std::uint8_t kind);
    // Shifts the point of the extra move by (x, y) and adds `speed` to its speed.
    virtual void AddExtraMoving(float x, float y, float speed);
    // The frame's step of the extra move (the mover's pre-think calls it).
    virtual void ProcessExtraMoving();
    // The point (x, y) and the speed (z) of the extra move; zero: none.
    const hkvVec3& GetExtraMoving() const { return m_state.extraMoving; }
    std::uint8_t GetExtraMovingKind() const { return m_state.extraKind; }

    // Whether a hit of the attack type plays the damage motion (yes here).
    virtual int IsDamageMotionDisplay(std::uint8_t attackType) { return 1; }

    // ---- figures kept for the game logic and the display ----

    std::uint8_t GetLevel() const { return m_state.level; }
    void SetLevel(std::uint8_t level) { m_state.level = level; }
    // Buff-given rates, percent: skill cool-down reduction and soul cost
    // reduction (the latter as a fraction).
    float GetSkillCoolDownRate() const { return m_state.skillCoolDownRate; }
    void SetSkillCoolDownRate(float rate) { m_state.skillCoolDownRate = rate; }
    float GetSoulCostDownRate() const { return m_state.soulCostDownRate; }
    void SetSoulCostDownRate(float rate) { m_state.soulCostDownRate = rate; }
    std::uint32_t GetHitID() const { return m_state.hitId; }
    void SetHitID(std::uint32_t id) { m_state.hitId = id; }
    std::uint32_t GetTargetID() const { return GetTargetId(); }
    virtual void SetTargetID(std::uint32_t id) { SetTargetId(id); }
    float GetMoveSpeed() const { return GetStoredMoveSpeed(); }
    void SetMoveSpeed(float speed) { SetStoredMoveSpeed(speed); }
    // The current motion class (1: standing idle).
    short GetMotionClass() const { return m_state.motionClass; }
    void SetMotionClass(short motionClass) { m_state.motionClass = motionClass; }
    int GetClassTypeId() const { return m_state.classTypeId; }
    void SetClassTypeId(int id) { m_state.classTypeId = id; }
    // The animation sequence that plays, by name (null keeps an empty name);
    // a sequence started by key takes its catalogue name.
    void ChangeSequence(const char* name, int loop = 1);
    const char* GetSequence() const { return m_state.sequence.c_str(); }
    // The skeletal animation control: present once the mover has an
    // animation catalogue or has played a sequence by name.
    bool HasAnimationControl() const { return m_AnimEntity.GetAnimationSet() != nullptr || !m_state.sequence.empty(); }
    int GetSequenceLoop() const { return m_state.sequenceLoop; }
    void SetDieFadeTime(float seconds) { m_state.dieFadeTime = seconds; }
    float GetDieFadeTime() const { return m_state.dieFadeTime; }
    // Screen positions of the chat balloon and the name plate (set by the
    // display pass; 0 before it ran).
    int GetChatPosX() const { return m_state.chatX; }
    int GetChatPosY() const { return m_state.chatY; }
    int GetNamePosX() const { return m_state.nameX; }
    int GetNamePosY() const { return m_state.nameY; }
    void SetChatPos(int x, int y) {
        m_state.chatX = x;
        m_state.chatY = y;
    }
    void SetNamePos(int x, int y) {
        m_state.nameX = x;
        m_state.nameY = y;
    }
    // The items the mover wears.
    CEquipItem* GetEquip() { return &m_equip; }
    const CEquipItem* GetEquip() const { return &m_equip; }
    // Shows or hides what the mover wears: its base parts and the item of
    // every player slot.
    virtual void SetVisibleEquipItem(bool visible);

    // --- Animation -------------------------------------------------------
    VAnimationEntity_cl& GetAnimEntity() { return m_AnimEntity; }
    const VAnimationEntity_cl& GetAnimEntity() const { return m_AnimEntity; }
    // Exchanges the playing sequence for the key's (from its start when
    // restart is set); the entity's rate follows the playback rate.
    void ChangeSequence(int currentKey, int animKey, bool blend, bool restart);
    // Advances the playing sequence by the frame time; true when it ended
    // (and wrapped) this frame.
    bool CheckAnimationEnd(float frameTime);
    // The upper-body animation playing over the full-body sequence (-1:
    // none). A blend in keeps its length and blend time and the engine time
    // it began.
    void BlendInUpperBodyAnimation(float length, int key, int flags, float speed, float blendTime = 0.0f);
    void BlendOutUpperBodyAnimation() {
        m_iUpperBodyBlendKey = -1;
        m_AnimEntity.GetUpperMixer().Clear();
    }
    // The upper-body action control takes the timeline of the key's action:
    // the animation-trigger component arms it on the action ring as for a
    // sequence that starts. Returns how many actions were queued.
    int ChangeActionTrigger(int animKey);
    int GetUpperBodyBlendKey() const { return m_iUpperBodyBlendKey; }
    void SetUpperBodyBlendKey(int key) { m_iUpperBodyBlendKey = key; }
    float GetUpperBodyBlendLength() const { return m_fUpperBodyBlendLength; }
    float GetUpperBodyBlendTime() const { return m_fUpperBodyBlendTime; }
    // Engine time of the last blend in (-1000 before the first).
    float GetLastUpperBodyBlendStart() const { return m_fLastUpperBodyBlendStart; }
    // Switches the particle trigger to the named animation's (the base
    // animation's name with it); the stand-in keeps the pair and counts.
    void ChangeParticleTrigger(const char* animName, const char* baseAnimName) {
        m_ParticleTrigger = {animName ? animName : "", baseAnimName ? baseAnimName : "",
                             m_ParticleTrigger.changes + 1};
    }
    const MoverParticleTriggerChange& GetParticleTriggerChange() const { return m_ParticleTrigger; }
    // Set while a skill plays on the upper body over a moving lower body.
    bool IsUpperBodyFlag() const { return m_bUpperBodyFlag; }
    void SetUpperBodyFlag(bool on) { m_bUpperBodyFlag = on; }
    // The playing action's start offset and blend time, in seconds.
    float GetActionStartOffset() const { return m_fActionStartOffset; }
    float GetActionBlendTime() const { return m_fActionBlendTime; }
    void SetActionTiming(float startOffset, float blendTime) {
        m_fActionStartOffset = startOffset;
        m_fActionBlendTime = blendTime;
    }
    // The upper-body layer's animation control (-1: none) and the action
    // key its trigger runs.
    int GetUpperLayerControl() const { return m_iUpperLayerControl; }
    void SetUpperLayerControl(int control) { m_iUpperLayerControl = control; }
    int GetUpperLayerActionKey() const { return m_iUpperLayerActionKey; }
    void SetUpperLayerActionKey(int key) { m_iUpperLayerActionKey = key; }

    // --- Motion state of the plug-in --------------------------------------
    bool IsMotionLock() const { return m_byMotionLock != 0; }
    void SetMotionLock(bool on) { m_byMotionLock = on ? 1 : 0; }
    bool IsSequenceLock() const { return m_bSequenceLock; }
    void SetSequenceLock(bool on) { m_bSequenceLock = on; }
    int GetCurMotion() const { return m_sCurMotion; }
    void SetCurMotion(int motion) { m_sCurMotion = static_cast<std::int16_t>(motion); }
    int GetPrevMotionVariant() const { return m_byPrevMotionVariant; }
    void SetPrevMotionVariant(int variant) { m_byPrevMotionVariant = static_cast<std::uint8_t>(variant); }
    int GetKnockStep() const { return m_sKnockStep; }
    void SetKnockStep(int step) { m_sKnockStep = static_cast<std::int16_t>(step); }
    int GetKnockKind() const { return m_sKnockKind; }
    void SetKnockKind(int kind) { m_sKnockKind = static_cast<std::int16_t>(kind); }
    bool IsKnockDown() const { return m_bKnockDown; }
    // A hit holds the mover where it left it: the knock-back reaction
    // (motion 17) plays; the movement keys move nothing meanwhile.
    static constexpr int kKnockBackMotion = 17;
    bool IsCantMoveHit() const { return m_sCurMotion == kKnockBackMotion; }
    // A general hit: one of the two flinches (motions 15 and 16) plays.
    bool IsGeneralHit() const { return m_sCurMotion == 15 || m_sCurMotion == 16; }
    // A hit in the air: the airborne hit reaction (motion 23) plays.
    static constexpr int kAirHitMotion = 23;
    bool IsFlyHit() const { return m_sCurMotion == kAirHitMotion; }
    void SetKnockDown(bool on) { m_bKnockDown = on; }
    int GetReactionImmunity() const { return m_byReactionImmunity; }
    void SetReactionImmunity(int bits) { m_byReactionImmunity = static_cast<std::uint8_t>(bits); }
    bool IsDashing() const { return m_bDashing; }
    void SetDashing(bool on) { m_bDashing = on; }
    float GetAttackSpeedFactor() const { return m_fAttackSpeedFactor; }
    void SetAttackSpeedFactor(float f) { m_fAttackSpeedFactor = f; }
    float GetMoveSpeedFactor() const { return m_fMoveSpeedFactor; }
    void SetMoveSpeedFactor(float f) { m_fMoveSpeedFactor = f; }
    float GetSlowTime() const { return m_fSlowTime; }
    // Slow time runs out (0) or starts; ending it restores the playback rate.
    void SetSlowTime(float time, float restoreRate = 1.0f);
    using HeldTimers = MoverParts::HeldTimers;
    HeldTimers& GetHeldTimers() { return m_HeldTimers; }
    const HeldTimers& GetHeldTimers() const { return m_HeldTimers; }
    virtual void OnCounterLimit() {}
    bool IsCollisionEnable() const { return m_bCollisionEnable; }
    void SetCollisionEnable(bool on) { m_bCollisionEnable = on; }
    bool IsCollisionOffBySkill() const { return m_bCollisionOffBySkill; }
    void SetCollisionOffBySkill(bool on) { m_bCollisionOffBySkill = on; }
    bool IsFixedMotionDelta() const { return m_bFixedMotionDelta; }
    void SetFixedMotionDelta(bool on) { m_bFixedMotionDelta = on; }
    // The animation speed kept for acting motions, and a pending restore: the
    // speed class (0 other, 1 acting, 2 moving; -1 none) whose speed is to
    // come back and the speed itself.
    float GetStoredAnimSpeed() const { return m_fStoredAnimSpeed; }
    void SetStoredAnimSpeed(float speed) { m_fStoredAnimSpeed = speed; }
    int GetSpeedRestoreClass() const { return m_iSpeedRestoreClass; }
    float GetSpeedRestore() const { return m_fSpeedRestore; }
    void SetSpeedRestore(int speedClass, float speed) { m_iSpeedRestoreClass = speedClass, m_fSpeedRestore = speed; }

    // --- Movement state of the plug-in ------------------------------------
    // The planar move target (zero: none) and the move vector set with it
    // (position minus target at that time): its products with the current
    // position-minus-target offset turn non-positive once the mover reaches
    // or passes the target.
    const hkvVec2& GetMoveTarget() const { return m_vMoveTarget; }
    const hkvVec2& GetMoveVector() const { return m_vMoveVector; }
    bool HasMoveTarget() const { return !m_vMoveTarget.isZero(); }
    void SetMovePosition(float x, float y);
    void ClearMoveTarget() { m_vMoveTarget.set(0, 0), m_vMoveVector.set(0, 0); }
    // Waypoints walked after the current target, in order.
    void AddWaypoint(float x, float y);
    bool HasWaypoints() const { return m_iWaypointNext < m_iWaypointCount; }
    int GetWaypointCount() const { return m_iWaypointCount - m_iWaypointNext; }
    // Takes the next waypoint off the list; false when there is none.
    bool PopWaypoint(hkvVec2& out);
    void ClearWaypoints() { m_iWaypointNext = m_iWaypointCount = 0; }
    static constexpr int MAX_WAYPOINTS = MoverParts::kMaxWaypoints;
    // Stops: the moving flag, target and move vector are cleared.
    void StopMoving();
    // Clears target, move vector and waypoints.
    void MoveingValueClear();
    // Places the mover (and its controller) at once.
    void SetPosition_ForLua(const hkvVec3& position);
    // Yaw (degrees) of a planar direction: 0 faces -y.
    static float GetYawFromVector(float x, float y);
    // Turns the mover to face the point at once.
    virtual void SetDirectionTo(float x, float y);
    float GetStoredMoveSpeed() const { return m_fMoveSpeed; }
    void SetStoredMoveSpeed(float speed) { m_fMoveSpeed = speed; }
    int GetMoveDirType() const { return m_byMoveDirType; }
    void SetMoveDirType(int kind) { m_byMoveDirType = static_cast<std::uint8_t>(kind); }
    std::uint32_t GetTargetId() const { return m_dwTargetId; }
    void SetTargetId(std::uint32_t id) { m_dwTargetId = id; }
    bool IsOnGround() const { return m_bOnGround; }
    void SetOnGround(bool on) { m_bOnGround = on; }
    // A model placed by hand stands on the ground (the on-ground flag).
    void SetLanded(bool landed) { m_bOnGround = landed; }
    float GetFallValue() const { return m_fFallValue; }
    void SetFallValue(float v) { m_fFallValue = v; }
    float GetVerticalValue() const { return m_fVerticalValue; }
    void SetVerticalValue(float v) { m_fVerticalValue = v; }
    float GetForcedSpeed() const { return m_fForcedSpeed; }
    void SetForcedSpeed(float s) { m_fForcedSpeed = s; }
    int GetMoveSpeedPercent() const { return m_iMoveSpeedPercent; }
    void SetMoveSpeedPercent(int p) { m_iMoveSpeedPercent = p; }
    float GetJumpSpeed() const { return m_fJumpSpeed; }
    void SetJumpSpeed(float s) { m_fJumpSpeed = s; }
    float GetHeightOffset() const { return m_fHeightOffset; }
    void SetHeightOffset(float h) { m_fHeightOffset = h; }
    bool IsMovingJump() const { return m_bMovingJump; }
    void SetMovingJump(bool on) { m_bMovingJump = on; }
    bool IsLocalControl() const { return m_bLocalControl; }
    void SetLocalControl(bool on) { m_bLocalControl = on; }
    hkvVec3& ExpectedPosition() { return m_vExpectedPos; }
    hkvVec3& LastCheckPosition() { return m_vLastCheckPos; }
    bool& HasLastCheckPosition() { return m_bHasLastCheck; }

    // --- Equipment and buffs ----------------------------------------------
    SEquipSlot& GetEquipSlot(int slot) { return m_EquipItems[slot >= 0 && slot < SEquipSlot::SLOT_COUNT ? slot : 0]; }
    SEquipSlot& GetBasePart(int part) {
        return m_BaseParts[part >= 0 && part < SEquipSlot::BASE_PART_COUNT ? part : 0];
    }
    CMoverBuff& GetBuffSlot(int slot) { return m_Buffs[slot >= 0 && slot < CMoverBuff::SLOT_COUNT ? slot : 0]; }

    // --- Actions and attack areas (CMoverAttack.cpp) -----------------------
    // Running id of chains the client creates itself; callers take the
    // current value and advance it.
    static std::uint32_t m_sCreateChainID;
    // The action record of that name in the mover's action data (its trigger
    // detector's lump), or null.
    const VAnimationInfo* GetActionDesc(const char* actionName) const;
    // The action record of the playing sequence, as GetActionDesc finds it
    // by the sequence's name; the one found is kept while the sequence, the
    // animation set and the action data's generation stay, so a frame that
    // plays on finds it without a search.
    const VAnimationInfo* GetSequenceAction();
    // 0 when the mover lies inside the area (ground distance and angle for a
    // sector, the forward box for a box, and the height band), with the hit
    // part written into the area; 1 otherwise.
    int IsAttackDecision(tagATTACK_AREA& area) const;
    // The cheap part of IsAttackDecision: true when the mover lies outside
    // the area's height band, or beyond its reach on the ground (the
    // sector's radius, the box's extent). IsAttackDecision answers 1 for
    // every mover this is true of; a search tests it first.
    bool IsBeyondAttackReach(const tagATTACK_AREA& area) const;
    // 0 when a body of this mover's height standing at the position meets
    // the area's height band; 1 otherwise.
    int IsAttackHeight(const tagATTACK_AREA& area, const hkvVec3& position) const;
    // 0 when the target does not react to this attacker; every target reacts
    // unless a mover kind says otherwise.
    virtual int CheckReactionTarget(int filter, CMover* target, bool flag);
    // Bones are the hit volumes' bones: the index of the first volume on the
    // bone, or -1.
    int GetBoneIndex(const char* boneName) const;
    // The name of the mover's skeleton bone nearest to a world position
    // (empty for a null mover or one without bones).
    static std::string FindNearBone(const CMover* mover, const hkvVec3& position);
    // The bone's place in the world (the mover's position plus the volume's
    // offset); false when the mover has no volume on that bone.
    virtual bool GetBoneWorldSpaceTransformation2(const char* boneName, hkvVec3& position) const;

    // --- Skill judgments (CMoverSkill.cpp) ---------------------------------
    // Life state (1: dying); a dying mover can still be hit while its die
    // delay (the combat share's GetDieDelay) runs. The defence type a hit
    // meets is the combat share's GetDefenseType (3: kind-7 judgments pass
    // the mover by).
    int GetLifeState() const { return m_Judgment.lifeState; }
    void SetLifeState(int state) { m_Judgment.lifeState = state; }
    // Delayed projectiles: the mover owns the records until they are
    // fetched; at most kMaxDelayedProjectiles (an older one is dropped).
    static constexpr int kMaxDelayedProjectiles = 16;
    void SetDelayedProjectile(SDelayedProjectile* record);
    // The recorded projectile of the judgment's attack id, or null.
    SDelayedProjectile* GetUsedDelayedProjectile(std::uint16_t attackId) const;
    void DeleteDelayedProjectile(SDelayedProjectile* record);
    int GetDelayedProjectileCount() const { return static_cast<int>(m_Judgment.delayed.size()); }
    // The random spread of the current shot (whole degrees).
    void SetCurRandomShootProjectileDirX(std::int16_t x) { m_Judgment.spreadX = x; }
    void SetCurRandomShootProjectileDirY(std::int16_t y) { m_Judgment.spreadY = y; }
    std::int16_t GetCurRandomShootProjectileDirX() const { return m_Judgment.spreadX; }
    std::int16_t GetCurRandomShootProjectileDirY() const { return m_Judgment.spreadY; }
    // The projectile the mover steers (a missile of target mode 2); kept by
    // its entity number, so null once it is gone.
    void SetControlledProjectile(VisBaseEntity_cl* projectile) {
        m_Judgment.controlledProjectile = projectile ? projectile->GetEntityNumber() : 0;
    }
    VisBaseEntity_cl* GetControlledProjectile() const {
        return VisBaseEntity_cl::FindByNumber(m_Judgment.controlledProjectile);
    }
    // The next index into the shared trap random table; each call moves on.
    std::uint32_t GetRandomTrapIndex() { return m_Judgment.trapIndex++; }
    void SetRandomTrapIndex(std::uint32_t index) { m_Judgment.trapIndex = index; }
    // A fresh start into the shared trap random table for a skill start: it
    // becomes the mover's running index and travels with the skill-use
    // request, so the server and the other clients place the same traps.
    std::uint32_t CreateRandomTrapIndex();
    // The stat index of a resistance kind (1..29 as they are), -1 for none.
    int GetResistStatIndexByBuff(int resistKind) const;
    // The collision filter of the current skill.
    void SetFilterData(std::uint32_t skillId, std::uint32_t mask1, std::uint32_t mask2, std::uint32_t mask3);
    std::uint32_t GetFilterSkill() const { return m_Judgment.filterSkill; }
    std::uint32_t GetFilterMask(int i) const { return i >= 0 && i < 3 ? m_Judgment.filterMasks[i] : 0; }

    // ===== Appearance, faction, collision layer and gauges ================
    // (CMoverAppearance.cpp; the calls that would draw go to the appearance
    // journal.)
    // Replaces the main mesh with the model and its animation; `flag` 0
    // keeps the previous animation state (cut-scene place).
    // A catalogue file (".anim") under the animation path becomes the
    // mover's animation set, after which OnMeshAnimationsLoaded runs; a
    // missing or unreadable file leaves the set as it was.
    void SetMeshData(const char* modelPath, const char* animPath, int flag);
    virtual void OnMeshAnimationsLoaded() {}
    // Runs once the animation set is loaded (after OnMeshAnimationsLoaded):
    // the mover notes which turn animations it has.
    virtual void DetectTurnAnimations() {}
    const char* GetMeshModelPath() const { return m_Appearance.meshModel.c_str(); }
    const char* GetMeshAnimPath() const { return m_Appearance.meshAnim.c_str(); }
    int GetMeshFlag() const { return m_Appearance.meshFlag; }
    std::uint8_t GetNation() const { return m_Appearance.nation; }
    void SetNation(std::uint8_t nation);
    // Collision layer and group of the physics controller (0, 0: none set).
    void SetCollisionLayer(int layer, int group);
    int GetCollisionLayer() const { return m_Appearance.collisionLayer; }
    int GetCollisionGroup() const { return m_Appearance.collisionGroup; }
    int GetResourceIndex() const { return m_Appearance.resourceIndex; }
    void SetResourceIndex(int index) { m_Appearance.resourceIndex = index; }
    // The three colours of a named material of a model (false, colours
    // unchanged, when the model has no such material). The stand-in's
    // models get their material colours from SetMaterialColors.
    bool GetMaterialColor2(const char* modelPath, const char* material, CEquipItem::Colour& first,
                           CEquipItem::Colour& second, CEquipItem::Colour& third, int flag) const;
    static void SetMaterialColors(const char* modelPath, const char* material, const CEquipItem::Colour& first,
                                  const CEquipItem::Colour& second, const CEquipItem::Colour& third);
    static void ClearMaterialColors();
    // Named materials of the body mesh and of worn entities (`target` null:
    // the body). ChangeTexture sets the diffuse texture, ChangeTexture2 the
    // second layer; both are journalled.
    void ChangeTexture(CItem* target, const char* material, const char* file);
    void ChangeTexture2(CItem* target, const char* material, const char* file);
    // The body's diffuse texture file of the material (empty: none).
    std::string GetDeffuseTextureFilePath(const char* material) const;
    // Switches the dye material of an equipment slot's item.
    void ChangeMaterial(int slot, const char* material, bool on);
    // The dye material last switched on for the slot (empty: none).
    std::string GetChangedMaterial(int slot) const;
    void ShowSurface(CItem* target, const char* material, bool show);
    // The same on a named entity's surface found by its key name.
    void ShowSurfaceByKeyName(CItem* target, const char* material, bool show) { ShowSurface(target, material, show); }
    MeshSurfaces& GetBodySurfaces() { return m_Appearance.body; }
    const MeshSurfaces& GetBodySurfaces() const { return m_Appearance.body; }
    // The path follower of a public transport.
    VPublicTransport_cl& GetPublicTransport() { return m_Appearance.transport; }
    const VPublicTransport_cl& GetPublicTransport() const { return m_Appearance.transport; }
    // The follower while it holds a path to follow (two points or more);
    // null for a mover without one (never boarded, or a ride without a path).
    VPublicTransport_cl* GetPublicTransportPath() {
        return m_Appearance.transport.GetPoints().size() >= 2 ? &m_Appearance.transport : nullptr;
    }
    // Super-armour gauge (current, maximum).
    float GetCurSuperArmorGage() const { return m_Appearance.curSuperArmour; }
    float GetMaxSuperArmorGage() const { return m_Appearance.maxSuperArmour; }
    virtual void SetCurSuperArmorGage(float value) { m_Appearance.curSuperArmour = value; }
    void SetMaxSuperArmorGage(float value) { m_Appearance.maxSuperArmour = value; }
    // Whether the promotion sub-weapon is hidden.
    std::uint8_t GetSubWeaponHidden() const { return m_Appearance.subWeaponHidden; }
    void SetSubWeaponHidden(std::uint8_t hidden) { m_Appearance.subWeaponHidden = hidden; }
    // Form state of two-form classes (-1: no form switching).
    int GetFormState() const { return m_Appearance.formState; }
    void SetFormState(int state) { m_Appearance.formState = state; }

    // ===== Combat share of the plug-in ====================================
    // Defence type (0 none, 1 guard, 2 super armour, 3 invincible, 4 restore,
    // 5 push only) as last decided, the restore type, the disabled types
    // (bit 1 type 1, bit 2 type 2, bit 16 type 5) and the flag that forces
    // the invincible type.
    std::uint8_t GetDefenseType() const { return m_Combat.defenseType; }
    void SetDefenseType(std::uint8_t type) { m_Combat.defenseType = type; }
    std::uint8_t GetRestoreDefenseType() const { return m_Combat.restoreType; }
    void SetRestoreDefenseType(std::uint8_t type) { m_Combat.restoreType = type; }
    std::uint8_t GetDisabledDefenseTypes() const { return m_Combat.disabledTypes; }
    void SetDisabledDefenseTypes(std::uint8_t bits) { m_Combat.disabledTypes = bits; }
    bool IsForcedInvincible() const { return m_Combat.forcedInvincible; }
    void SetForcedInvincible(bool on) { m_Combat.forcedInvincible = on; }
    // The physics actor that no hit test touches (server invincibility).
    bool IsInvincibleActor() const { return m_Combat.invincibleActor; }
    void SetInvincibleActor(int on) { m_Combat.invincibleActor = on != 0; }
    // Immunity status bits and the hit-effect status slots (index 0..7).
    bool IsImmunityStatus(std::uint32_t bits) const { return (m_Combat.immunity & bits) != 0; }
    void SetImmunityStatus(std::uint32_t bits) { m_Combat.immunity |= bits; }
    void ClearImmunityStatus(std::uint32_t bits) { m_Combat.immunity &= ~bits; }
    int GetHitEffectStatus(int index) const { return index >= 0 && index < 8 ? m_Combat.hitEffect[index] : 0; }
    void SetHitEffectStatus(int index, int value) {
        if (index >= 0 && index < 8) m_Combat.hitEffect[index] = value;
    }
    using BaseBoneMove = MoverParts::BaseBoneMove;
    void SetBaseBoneMove(float amplitude, int durationMs, float frequency, float yaw, int mode) {
        m_Combat.boneMove = {amplitude, durationMs, frequency, yaw, mode, m_Combat.boneMove.count + 1};
    }
    const BaseBoneMove& GetBaseBoneMove() const { return m_Combat.boneMove; }
    // Ends the extra move (also released before a new push is set).
    void ReleaseExtraMoving() { m_state.extraMoving = hkvVec3(), m_state.extraKind = 0, m_state.extraTime = 0.0f; }
    // Buff slots: the first free one (-1: none), the slot of a buff id given
    // by the owner (owner 0: any; -1 none) and the count per buff class.
    int GetEmptyBuffSlot() const;
    int FindBuffStatus(int buffId, std::uint32_t ownerId) const;
    int FindBuffByEffectType(int effectType) const;
    void UpdateBuffCount(int buffClass, int delta);
    int GetBuffCount(int buffClass) const { return buffClass >= 0 && buffClass < 8 ? m_Combat.buffCount[buffClass] : 0; }
    // Frees every buff slot (keep: the kind of clear, kept for callers).
    virtual void AllBuffClear(int kind);
    // The disabled defence types of the buffs of effect type 6: the bits of
    // their first values (1 type 1, 2 type 2, 16 type 5) together.
    void UpdateDefenseDisableBuff();
    // Death: the die delay (fade start) and the effect shown on the corpse.
    float GetDieDelay() const { return m_Combat.dieDelay; }
    void SetDieDelay(float seconds) { m_Combat.dieDelay = seconds; }
    // The death effect of the file, played for the seconds.
    virtual void AttachDeadEffect(const char* file, float duration) {
        m_Combat.deadEffect = file ? file : "";
        m_Combat.deadEffectDuration = duration;
    }
    const std::string& GetDeadEffect() const { return m_Combat.deadEffect; }
    float GetDeadEffectDuration() const { return m_Combat.deadEffectDuration; }
    // A condition particle effect on the mover (journalled as
    // "CreateConditionEffect <mover> <effect> <bone> <names> <extra>"); the
    // count of effects made so far.
    virtual int CreateConditionEffect(const VSequenceConditionParticle_t& record);
    int GetConditionEffectCount() const { return m_Combat.conditionEffect; }
    // Trace of the mover's combat (combat-log lines) and the damage seen last.
    bool IsTraceUser() const { return m_Combat.traceUser; }
    void SetTraceUser(bool on) { m_Combat.traceUser = on; }
    bool IsCounterAttackHit() const { return m_Combat.counterHit; }
    void SetCounterAttackHit(bool on) { m_Combat.counterHit = on; }
    int GetCurSkillTableIdx() const { return m_Combat.curSkillIdx; }
    void SetCurSkillTableIdx(int skillId) { m_Combat.curSkillIdx = skillId; }
    // The rate the next hit reaction plays at (1 by default).
    void SetReactionRate(float rate) { m_Combat.reactionRate = rate; }
    float GetReactionRate() const { return m_Combat.reactionRate; }
    // ===== End of the combat share =========================================
    // ===== Ride share (CMoverRide.cpp) =====================================
    // The mover's skeleton (bones the set-up added; none by default).
    VisSkeleton_cl& GetSkeleton() { return m_Skeleton; }
    const VisSkeleton_cl& GetSkeleton() const { return m_Skeleton; }
    // A bone's world place and rotation (false, both unchanged, when the
    // skeleton has no such bone). `local` is accepted and not used.
    bool GetBoneWorldSpaceTransformation2(const char* boneName, hkvVec3& position, hkvMat3& rotation,
                                          bool local) const;
    // The partner of a ride, by object ID (0: none): the rider of a ridden
    // mover, the host of a riding one.
    std::uint32_t GetRideHostID() const { return m_Ride.hostId; }
    void SetRideHostID(std::uint32_t id) { m_Ride.hostId = id; }
    // The bone a rider sits on (-1: none) and the rider's rotation there.
    int GetRideBoneIndex() const { return m_Ride.boneIndex; }
    void SetRideBoneIndex(int index) { m_Ride.boneIndex = index; }
    const hkvMat3& GetRideRotation() const { return m_Ride.rotation; }
    void SetRideRotation(const hkvMat3& rotation) { m_Ride.rotation = rotation; }
    // The ride-mode value and the ride time left.
    int GetRideModeValue() const { return m_Ride.mode; }
    void SetRideModeValue(int on) { m_Ride.mode = on; }
    float GetRideTimeLeft() const { return m_Ride.timeLeft; }
    void SetRideTimeLeft(float seconds) { m_Ride.timeLeft = seconds; }
    // The aim angles (degrees): the yaw and pitch the mover's arm aims at.
    float GetAimYaw() const { return m_Ride.aimYaw; }
    float GetAimPitch() const { return m_Ride.aimPitch; }
    void SetAim(float yaw, float pitch) { m_Ride.aimYaw = yaw, m_Ride.aimPitch = pitch; }
    // The arm's look-at: a mover that answers a point from GetArmLookTarget
    // turns its arm towards it (1), else nothing happens (0). Restoring
    // turns the arm back. The stand-in keeps the last point and counts both.
    virtual bool GetArmLookTarget(hkvVec3& point) { (void)point; return false; }
    int UpdateLookatArmRotation(float dt);
    void RestoreLookatArmRotation(float dt);
    const hkvVec3& GetArmLookPoint() const { return m_Ride.armPoint; }
    int GetArmLookCount() const { return m_Ride.armLooks; }
    int GetArmRestoreCount() const { return m_Ride.armRestores; }
    // --- Positions around this mover that attackers hold (the monster AI) ---
    // Twelve slots on a half ring, slot k at 15 x k degrees from the mover's
    // facing; an attacker flags the slot it takes and records it on itself.
    static constexpr int kTargetPosSlots = 12;
    static constexpr int kNoTargetPos = MoverParts::kNoTargetPos;
    // The first free slot whose angle lies in [lo, hi]; kNoTargetPos when none.
    int FindTargetPos(float lo, float hi, int flag) const;
    // The first free slot for an attacker (any angle).
    int FindTargetPos(const CMover* attacker) const;
    void SetTargetPosFlag(int slot) {
        if (slot >= 0 && slot < kTargetPosSlots) m_wTargetPosFlags |= static_cast<std::uint16_t>(1u << slot);
    }
    void ClearTargetPosFlag(int slot) {
        if (slot >= 0 && slot < kTargetPosSlots) m_wTargetPosFlags &= static_cast<std::uint16_t>(~(1u << slot));
    }
    bool IsTargetPosFlag(int slot) const {
        return slot >= 0 && slot < kTargetPosSlots && (m_wTargetPosFlags >> slot) & 1u;
    }
    float GetTargetAngle(int slot) const { return slot >= 0 && slot < kTargetPosSlots ? 15.0f * slot : 0.0f; }
    // The offset from this mover to the slot's point at a distance.
    hkvVec3 GetTargetPos(int slot, float distance) const;
    // The number of flagged slots (attackers standing around).
    int GetAttackerCount() const;
    // The slot this mover holds around its target (kNoTargetPos: none).
    void SetTargetDestPos(int slot) { m_iTargetDestPos = slot >= 0 && slot < kTargetPosSlots ? slot : kNoTargetPos; }
    int GetTargetDestPos() const { return m_iTargetDestPos; }
    // The tile-grid cell the mover was given (-1: none) and its centre.
    int GetCellID() const { return m_iCellID; }
    void SetCellID(int cell, const hkvVec3& centre = hkvVec3()) { m_iCellID = cell, m_vCellCentre = centre; }
    const hkvVec3& GetCellCentre() const { return m_vCellCentre; }

    // ---- Presentation calls (kept as state: the last values passed) ----
    void SetOutlineColor(const hkvVec3& colour) { m_Presentation.outlineColour = colour; }
    void SetOutlineThickness(float thickness) { m_Presentation.outlineThickness = thickness; }
    const hkvVec3& GetOutlineColor() const { return m_Presentation.outlineColour; }
    float GetOutlineThickness() const { return m_Presentation.outlineThickness; }
    // The pitch-blend weight of the aiming animation.
    void UpdatePitchBlendWeight(float weight) { m_Presentation.pitchBlend = weight; }
    float GetPitchBlendWeightApplied() const { return m_Presentation.pitchBlend; }
    using HeadTurn = MoverParts::HeadTurn;
    void TurnHead(float yaw, float dt, float low, float high, int speed) {
        m_Presentation.head = {yaw, dt, low, high, speed, false, m_Presentation.head.calls + 1};
    }
    void RelaxHead(float dt, int speed) {
        m_Presentation.head = {0.0f, dt, 0.0f, 0.0f, speed, true, m_Presentation.head.calls + 1};
    }
    const HeadTurn& GetHeadTurn() const { return m_Presentation.head; }
    int GetHeadTurnSet() const { return m_Presentation.headTurnSet; }
    void SetHeadTurnSet(int set) { m_Presentation.headTurnSet = set; }
    // Particles of the mover's particle component: shown, and the three
    // further flags of the call.
    // True when the shown state changed (journalled then).
    bool SetParticleVisible(int visible, int a, int b, int c);
    bool IsParticleVisible() const { return m_Presentation.particles[0] != 0; }
    std::array<int, 4> GetParticleVisibleArgs() const { return m_Presentation.particles; }
    int GetParticleVisibleCalls() const { return m_Presentation.particleCalls; }
    // Particles of every component forced on or off (cutscenes, victory
    // poses); journalled.
    void ForcedComponentParticleVisible(bool visible);
    bool IsComponentParticleForcedVisible() const { return m_Presentation.forcedParticles; }
    // Animation frame skipping: the share of frames the animation skips
    // (0 none). Journalled when the value changes.
    void SetFrameSkip(float skip);
    float GetFrameSkip() const { return m_Presentation.frameSkip; }
    int GetFrameSkipCalls() const { return m_Presentation.frameSkipCalls; }
    // Particles shown whatever the distance to the local player.
    void SetAlwaysShowParticles(bool on) { m_Presentation.alwaysShowParticles = on; }
    bool IsAlwaysShowParticles() const { return m_Presentation.alwaysShowParticles; }
    // The test client's own ability values (MoverParts::TestAbilities).
    static constexpr int kTestAbilityCount = MoverParts::kTestAbilityCount;
    using TestAbilities = MoverParts::TestAbilities;
    TestAbilities& GetTestAbilities() { return m_TestAbilities; }
    const TestAbilities& GetTestAbilities() const { return m_TestAbilities; }
    // Position corrections the movement code found (a monster reports them).
    void PushWrongPosInfo(const hkvVec3& position) { m_WrongPositions.push_back(position); }
    bool PopWrongPosInfo(hkvVec3& out) {
        if (m_WrongPositions.empty()) return false;
        out = m_WrongPositions.front();
        m_WrongPositions.erase(m_WrongPositions.begin());
        return true;
    }

    // ===== Monster creation leftovers =====
    // Weight rank and damage-motion flag the plug-in keeps for the mover
    // (set at creation from the row; the client's own rank query reads the
    // row itself).
    void SetWeightRank(int rank) { m_byWeightRank = static_cast<std::uint8_t>(rank); }
    int GetPluginWeightRank() const { return m_byWeightRank; }
    void SetDmgMotionFlag(int flag) { m_byDmgMotionFlag = static_cast<std::uint8_t>(flag); }
    int GetDmgMotionFlag() const { return m_byDmgMotionFlag; }
    // Ability recalculation; movers that keep abilities replace it.
    virtual void CalcAbility() {}
    // The collision radius and height behind the capsule queries (a mesh
    // shape or a blocking body gives new ones; the controller is kept).
    void SetCollisionSize(float radius, float height) {
        m_fCollisionRadius = radius;
        m_fCollisionHeight = height;
    }
    // ===== end of monster creation leftovers block =====

    // ===== Attack leftovers II =====
    // (CMoverInside.cpp) Whether this mover stands inside the other's
    // collision cylinder: planar distance between the two positions below the
    // other's collision radius and this mover's height within the other's
    // body (from its position up to its collision height). False for itself,
    // an other without radius, or positions that are not finite.
    bool IsInside(const CMover& other) const;
    // ===== end of attack leftovers II block =====

    // ===== Item entities and stats =====
    // The pick highlight of a mover the local player marked (0: none).
    void SetPickType(int type) { m_iPickType = type; }
    int GetPickType() const { return m_iPickType; }
    // The entity's visibility flags (0x10: drawn as the local player's,
    // 0x40: clipped by distance) and a far-clip distance of its own that
    // wins over any applied one (0: none).
    std::uint32_t GetVisibilityFlags() const { return m_uVisibilityFlags; }
    void SetVisibilityFlags(std::uint32_t flags) { m_uVisibilityFlags = flags; }
    float GetFarClipOverride() const { return m_fFarClipOverride; }
    void SetFarClipOverride(float distance) { m_fFarClipOverride = distance; }
    // The boss death directing: whether it runs and its remaining seconds.
    bool IsBossDeathDirecting() const { return m_bBossDeathDirecting != 0; }
    float GetBossDeathDirectingTime() const { return m_fBossDeathDirectingTime; }
    void SetBossDeathDirectingState(bool on, float seconds) {
        m_bBossDeathDirecting = on ? 1 : 0, m_fBossDeathDirectingTime = seconds;
    }
    // A rim light put on by a shader effect.
    bool HasShaderRimLight() const { return m_bShaderRimLight != 0; }
    void SetShaderRimLight(bool on) { m_bShaderRimLight = on ? 1 : 0; }
    // ===== end of item entities and stats block =====

    // ===== Mover core leftovers =====
    // The pitch (aiming) animation the mover carries, with its weight: a
    // motion start sets it up on the animation when the weight is positive
    // and no upper-body animation plays. Calls are kept as state.
    void SetCurrentPitchAnimation(const char* name, float weight) {
        m_strPitchAnim = name ? name : "";
        m_fPitchAnimWeight = weight;
    }
    const std::string& GetCurrentPitchAnimation() const { return m_strPitchAnim; }
    float GetCurrentPitchWeight() const { return m_fPitchAnimWeight; }
    void ForgetPitchAnimation() { m_strPitchAnim.clear(), m_fPitchAnimWeight = 0.0f; }
    void SetupPitchAnimation(const char* name, int flag, float speed) {
        (void)flag;
        m_strPitchSetup = name ? name : "", m_fPitchSetupSpeed = speed, ++m_iPitchSetups;
    }
    void SetupLookHeadAnimation(const char* name, int flag, float speed) {
        (void)flag;
        m_strLookHeadSetup = name ? name : "", m_fPitchSetupSpeed = speed, ++m_iLookHeadSetups;
    }
    void ClearPitchBlendAnimation() { m_strPitchSetup.clear(), m_strLookHeadSetup.clear(), ++m_iPitchClears; }
    const std::string& GetPitchSetup() const { return m_strPitchSetup; }
    const std::string& GetLookHeadSetup() const { return m_strLookHeadSetup; }
    int GetPitchSetupCount() const { return m_iPitchSetups; }
    int GetLookHeadSetupCount() const { return m_iLookHeadSetups; }
    int GetPitchClearCount() const { return m_iPitchClears; }
    // The look-head switch (1: idle turns the head with its own animation)
    // and the name of that animation.
    void SetLookHead(int on, const char* name) { m_iLookHead = on, m_strLookHeadAnim = name ? name : ""; }
    int GetLookHead() const { return m_iLookHead; }
    const std::string& GetLookHeadAnimation() const { return m_strLookHeadAnim; }
    // The entity's vertex-animation flag, set by every motion start.
    void SetVertexAnimation(bool on) { m_bVertexAnimation = on; }
    bool IsVertexAnimation() const { return m_bVertexAnimation; }
    // The upper-body damage animation and its remaining time.
    void SetUpperDamageAnimationTime(float time) { m_fUpperDamageTime = time; }
    float GetUpperDamageAnimationTime() const { return m_fUpperDamageTime; }
    void UpperDamageAnimationClear() { m_fUpperDamageTime = 0.0f, ++m_iUpperDamageClears; }
    int GetUpperDamageClearCount() const { return m_iUpperDamageClears; }
    // Brings the state the animation threads read up to date; counted.
    void RefreshAnimationMultiThread() { ++m_iAnimationRefreshes; }
    int GetAnimationRefreshCount() const { return m_iAnimationRefreshes; }
    // The playing upper-body animation's remaining time (its length at the
    // blend in).
    float GetUpperBodyRemaining() const { return m_fUpperBodyRemaining; }
    void SetUpperBodyRemaining(float time) { m_fUpperBodyRemaining = time; }
    // The upper-body animation queued to follow the playing one (-1: none).
    void SetQueuedUpperBodyAnimation(int key) { m_iQueuedUpperBodyKey = key; }
    int GetQueuedUpperBodyAnimation() const { return m_iQueuedUpperBodyKey; }
    // The i-th waypoint still to walk (zero past the end).
    hkvVec2 GetWaypoint(int i) const {
        const int index = m_iWaypointNext + i;
        return i >= 0 && index < m_iWaypointCount ? m_Waypoints[index] : hkvVec2(0.0f, 0.0f);
    }
    // The playing sequence's flags as the item animation copies them.
    int GetCurrentSequenceFlags() const { return m_iSequenceFlags; }
    void SetCurrentSequenceFlags(int flags) { m_iSequenceFlags = flags; }
    // ===== end of mover core leftovers block =====

protected:
    // Keeps the trigger component a type lookup finds; a mover that keeps
    // more extends it.
    void OnComponentsChanged() override;

private:
    void LoadMeshAnimations();
    struct SequenceAction {
        int key = -1;
        std::shared_ptr<const VAnimationSet> set;  // held: a set found again is the same set
        const void* lump = nullptr;
        std::uint32_t generation = 0;
        const VAnimationInfo* action = nullptr;
    };
    SequenceAction m_SequenceAction;
    // The mover's values are its base (MoverValues.h).
    using PresentationState = MoverParts::PresentationState;
    using CombatState = MoverParts::CombatState;
    using RideState = MoverParts::RideState;
    using MoverState = MoverParts::MoverState;
    using JudgmentState = MoverParts::JudgmentState;
    using AppearanceState = MoverParts::AppearanceState;
};
