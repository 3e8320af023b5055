#pragma once
// Every character-like object of the client: players, monsters, NPCs and the
// world objects that move or act.
#include <cstdint>
#include <set>

#include "GamePlugin/CMover.h"

class CMoverEx : public CMover {
    V_DECLARE_DYNCREATE(CMoverEx)

public:
    // A projectile or chain lightning the mover cast reports its end
    // (messages 10 and 18, the skill object as the first parameter): the
    // registry forgets its session ID.
    void MessageFunction(int id, std::intptr_t paramA, std::intptr_t paramB) override;

    // Turning. Mode 1 sets the yaw at once; other modes set the target yaw
    // and, when the turn-immediately flag is set and the mode is not 3, the
    // yaw at once too.
    virtual void SetDirectionYaw(float yaw, int mode);
    virtual void SetTurnImmediately(bool on) { m_bTurnImmediately = on; }
    virtual float GetTargetYaw() const { return m_fTargetYaw; }
    void SetYaw(float yaw);

    // The waypoint the mover walks towards (0: none).
    void SetCurrentWaypoint(int waypointId) { m_iCurrentWaypoint = waypointId; }
    int GetCurrentWaypoint() const { return m_iCurrentWaypoint; }

    // Fades out and releases every summon of the mover.
    virtual void DestroyAllSummons() {}
    // Lets go of the mover's ride.
    virtual void DetachRide() {}
    // The mover's share of an action-data reload (nothing to do).
    virtual void ReloadActionData() {}
    // Shows or hides the weapon, costume weapon and slot-1 item and their
    // upgrade effects by the mover's state (the object model fills it in).
    virtual void RefreshWeaponVisibility() {}

    // Action kinds the client's own code names.
    enum ActionKind : std::uint8_t {
        ACT_BUFF = 4,
        ACT_TRAJECTORY_OFF = 13,
        ACT_ALPHA_BLENDING = 17,
        ACT_USER_DATA = 18,
        ACT_HIT_SOUND = 21,
        ACT_DEATH = 23,
        ACT_SUMMON_MONSTER = 26,
        ACT_MESH_ATTACHMENT = 29,
        ACT_CAMERA_FOV = 45,
        ACT_KIND_COUNT = 53,
    };
    // Timeline trigger families the re-queue operations take.
    enum : int { TRIGGER_ALPHA_BLENDING = 9, TRIGGER_MESH_ATTACHMENT = 19 };
    static constexpr std::uint32_t STATUS_DEAD = 2;

    // Per-frame step of the queue: delays run down by the frame time times
    // the animation playback rate; every action whose delay is below 0 runs,
    // in queue order. One whose delay is exactly 0 waits for the next frame.
    void ProcessActionBuffer(float frameTime);
    // Runs and removes every queued action of the kind, in queue order.
    void FlushActionBuffer(std::uint8_t kind);
    // What a motion start does to the queued actions (one rule per kind),
    // then the skill-effect flag, the summons and the skill fade.
    void ClearActionBufferOnMotionChange();
    // Runs one action (the argument cursor at the start).
    virtual void ActionBufferProcess(tagACTION_BUFFER& entry) { (void)entry; }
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
    virtual int GetStealthKind() const { return 0; }
    // Camera reset of the local player's field-of-view actions.
    virtual void ResetCameraFov() {}

    // The current skill (0: none) and its phase.
    int GetCurSkillRow() const { return m_iCurSkillRow; }
    void SetCurSkillRow(int row) { m_iCurSkillRow = row; }
    int GetSkillPhase() const { return m_nSkillPhase; }
    void SetSkillPhase(int phase) { m_nSkillPhase = phase; }
    bool IsSkillEffect() const { return m_bSkillEffect; }
    void SetSkillEffect(bool on) { m_bSkillEffect = on; }
    bool IsSkillFadeDone() const { return m_bSkillFadeDone; }
    void SetSkillFadeDone(bool done) { m_bSkillFadeDone = done; }

    // Turn speed (degrees per second) and its temporary override.
    float GetTurnSpeed() const { return m_fTurnSpeed; }
    void OverrideTurnSpeed(float speed);
    bool IsTurnSpeedOverride() const { return m_bTurnSpeedOverride; }

    // Alpha and the running fade (kind 6: the skill fade).
    struct AlphaFade {
        bool active = false;
        int kind = 0;
        float from = 0.0f;
        float to = 0.0f;
        float duration = 0.0f;
        float elapsed = 0.0f;
    };
    float GetAlpha() const { return m_fAlpha; }
    void SetAlpha(float alpha) { m_fAlpha = alpha; }
    void StartAlphaFade(float from, float to, float duration, int kind);
    const AlphaFade& GetAlphaFade() const { return m_AlphaFade; }
    bool IsVisible() const { return m_bVisible; }
    virtual void SetVisible(bool visible) { m_bVisible = visible; }

    // Summoned movers by object ID, looked up when used.
    void AddSummon(std::uint32_t id) { m_Summons.insert(id); }
    void RemoveSummon(std::uint32_t id) { m_Summons.erase(id); }
    const std::set<std::uint32_t>& GetSummons() const { return m_Summons; }

private:
    void _RunRemainingTriggers(int family, std::uint8_t kind);

    float m_fTargetYaw = 0.0f;
    bool m_bTurnImmediately = false;
    int m_iCurrentWaypoint = 0;
    int m_iCurSkillRow = 0;
    int m_nSkillPhase = 0;
    bool m_bSkillEffect = false;
    bool m_bSkillFadeDone = false;
    float m_fTurnSpeed = 720.0f;
    float m_fSavedTurnSpeed = 720.0f;
    bool m_bTurnSpeedOverride = false;
    float m_fAlpha = 1.0f;
    AlphaFade m_AlphaFade;
    bool m_bVisible = true;
    std::set<std::uint32_t> m_Summons;
};
