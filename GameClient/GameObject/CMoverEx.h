#pragma once
// Every character-like object of the client: players, monsters, NPCs and the
// world objects that move or act.
#include <cstdint>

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

private:
    float m_fTargetYaw = 0.0f;
    bool m_bTurnImmediately = false;
    int m_iCurrentWaypoint = 0;
};
