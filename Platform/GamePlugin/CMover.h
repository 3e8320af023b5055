#pragma once
// The game plug-in's moving object: the base of the client's players,
// monsters and NPCs. An engine entity with its game-object part (ID, type,
// name, status), its physics controller, the position it was created at,
// its movement flags and the hit volumes its hit tests use.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/VisBaseEntity.h"
#include "GamePlugin/ActionBuffer.h"
#include "GamePlugin/CGameObject.h"
#include "GamePlugin/CItem.h"

class vHavokCharacterController;

class CMover : public VisBaseEntity_cl, public CGameObject {
    V_DECLARE_DYNCREATE(CMover)

public:
    CMover();
    ~CMover() override;

    // Object IDs for movers the client places itself (spawn boxes); callers
    // take the current value and advance it.
    static std::uint32_t m_sCreateMonsterID;

    // Gives the mover a physics controller (a capsule of the radius and
    // height times the scale, replacing any earlier one) at its position.
    void SetupPhysicsAndBound(float radius, float height, float scale);
    // The physics controller while it is attached to the mover, or null.
    vHavokCharacterController* GetPhysicsControl() const;
    bool IsPhysicsControl() const { return GetPhysicsControl() != nullptr; }
    float GetCollisionRadius() const { return m_fCollisionRadius; }
    float GetCollisionHeight() const { return m_fCollisionHeight; }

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

    // Hit volumes: one body cylinder and any number of bone spheres.
    struct HitCollision {
        std::string boneName;
        float radius;
        int hitPart;
        hkvVec3 offset;  // from the bone
    };
    void SetHitCylinder(float radius, float height);
    bool HasHitCylinder() const { return m_bHitCylinder; }
    float GetHitCylinderRadius() const { return m_fHitCylinderRadius; }
    float GetHitCylinderHeight() const { return m_fHitCylinderHeight; }
    void RegisterHitCollision(const char* boneName, float radius, int hitPart, const hkvVec3& offset);
    const std::vector<HitCollision>& GetHitCollisions() const { return m_HitCollisions; }

    // The engine's own shadow of the character (on by default).
    void EnableShadow(int on) { m_bShadowEnabled = on != 0; }
    bool IsShadowEnabled() const { return m_bShadowEnabled; }

    // The animation playback rate: multiplies every timer that follows
    // animation time (a slowed mover's queued actions wait longer).
    float GetAnimSpeed() const { return m_fAnimSpeed; }
    void SetAnimSpeed(float rate) { m_fAnimSpeed = rate; }

    // The queue of delayed actions. AddActionBuffer copies the action behind
    // the last queued one; a full queue refuses it with a log line (false).
    bool AddActionBuffer(const tagACTION_BUFFER& action) { return m_ActionBuffer.Push(action); }
    CActionBufferQueue& GetActionBuffer() { return m_ActionBuffer; }
    const CActionBufferQueue& GetActionBuffer() const { return m_ActionBuffer; }

    // ---- movement the client drives itself ----

    // Sets the object's ID, its table row and its name.
    virtual void InitialObjectInfo(std::uint32_t id, std::uint32_t tableId, const char* name);
    // The row of the mover's table (0 until set) and the same as decimal text.
    std::uint32_t GetObjectIndex() const { return m_state.objectIndex; }
    const char* GetTableIDString() const { return m_state.tableIdText; }

    // Starts a move towards the ground point (x, y).
    virtual void SetMovePosition(float x, float y);
    hkvVec3 GetMovePosition() const { return m_state.movePosition; }
    // Ends a move the client started.
    void MoveingClientStop();
    // Non-zero while a client-started move is under way and `ticks` is
    // positive.
    int CheckMoveTick(short ticks) const { return m_bMoving && ticks > 0 ? 1 : 0; }
    // Turns the mover about its up axis to face the point (nothing when the
    // point is straight above or below it).
    virtual void SetDirectionTo(const hkvVec3& point);
    // Sets the position as scripts give it (the physics controller follows).
    void SetPosition_ForLua(const hkvVec3& position);

    // An extra movement (knock-back, push) applied by ProcessExtraMoving as
    // one step of the motion delta, then cleared. `kind` says what caused it.
    virtual void SetExtraMoving(float x, float y, float z, std::uint8_t kind);
    virtual void AddExtraMoving(float x, float y, float z);
    virtual void ProcessExtraMoving();
    const hkvVec3& GetExtraMoving() const { return m_state.extraMoving; }
    std::uint8_t GetExtraMovingKind() const { return m_state.extraKind; }

    // Whether a hit of the attack type plays the damage motion (yes here).
    virtual int IsDamageMotionDisplay(std::uint8_t attackType) { return 1; }

    // ---- figures kept for the game logic and the display ----

    std::uint8_t GetLevel() const { return m_state.level; }
    void SetLevel(std::uint8_t level) { m_state.level = level; }
    std::uint32_t GetHitID() const { return m_state.hitId; }
    void SetHitID(std::uint32_t id) { m_state.hitId = id; }
    std::uint32_t GetTargetID() const { return m_state.targetId; }
    void SetTargetID(std::uint32_t id) { m_state.targetId = id; }
    float GetMoveSpeed() const { return m_state.moveSpeed; }
    void SetMoveSpeed(float speed) { m_state.moveSpeed = speed; }
    // The current motion class (1: standing idle).
    short GetMotionClass() const { return m_state.motionClass; }
    void SetMotionClass(short motionClass) { m_state.motionClass = motionClass; }
    int GetClassTypeId() const { return m_state.classTypeId; }
    void SetClassTypeId(int id) { m_state.classTypeId = id; }
    // A slowed mover for `seconds` at the rate.
    void SetSlowTime(float seconds, float rate = 1.0f) {
        m_state.slowTime = seconds;
        m_state.slowRate = rate;
    }
    float GetSlowTime() const { return m_state.slowTime; }
    float GetSlowRate() const { return m_state.slowRate; }
    // The animation sequence that plays (null keeps an empty name).
    void ChangeSequence(const char* name, int loop = 1);
    const char* GetSequence() const { return m_state.sequence.c_str(); }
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

private:
    struct MoverState {
        std::uint32_t objectIndex = 0;
        char tableIdText[12] = "0";
        hkvVec3 movePosition;
        hkvVec3 extraMoving;
        std::uint8_t extraKind = 0;
        std::uint8_t level = 0;
        std::uint32_t hitId = 0;
        std::uint32_t targetId = 0;
        float moveSpeed = 0.0f;
        short motionClass = 1;
        int classTypeId = 0;
        float slowTime = 0.0f;
        float slowRate = 1.0f;
        std::string sequence;
        int sequenceLoop = 1;
        float dieFadeTime = 0.0f;
        int chatX = 0, chatY = 0, nameX = 0, nameY = 0;
    } m_state;
    CEquipItem m_equip;
    VSmartPtr<vHavokCharacterController> m_spPhysicsControl;
    float m_fCollisionRadius = 0.0f;
    float m_fCollisionHeight = 0.0f;
    hkvVec3 m_vCreatePos;
    bool m_bMoving = false;
    bool m_bFlying = false;
    bool m_bHitCylinder = false;
    float m_fHitCylinderRadius = 0.0f;
    float m_fHitCylinderHeight = 0.0f;
    std::vector<HitCollision> m_HitCollisions;
    bool m_bShadowEnabled = true;
    float m_fAnimSpeed = 1.0f;
    CActionBufferQueue m_ActionBuffer;
};
