#pragma once
// The physics rigid body of an entity: its active switch (an inactive body
// is left out of the simulation) and its debug drawing. Recording stand-in.
// A body may be attached to an entity as one of its components.
#include "Engine/VisObjectComponent.h"

class vHavokRigidBody : public IVObjectComponent {
    V_DECLARE_DYNAMIC(vHavokRigidBody)

public:
    void SetActive(bool active) {
        m_bActive = active;
        ++m_iSwitches;
    }
    bool IsActive() const { return m_bActive; }
    int GetSwitchCount() const { return m_iSwitches; }
    // Takes the owner's engine transform over (counted).
    void UpdateVision2Havok() { ++m_iSyncs; }
    int GetSyncCount() const { return m_iSyncs; }
    // Draws the body's shapes (a developer display).
    void SetDebugRendering(bool on) { m_bDebugRendering = on; }
    bool IsDebugRendering() const { return m_bDebugRendering; }

private:
    bool m_bActive = true;
    int m_iSwitches = 0;
    int m_iSyncs = 0;
    bool m_bDebugRendering = false;
};
