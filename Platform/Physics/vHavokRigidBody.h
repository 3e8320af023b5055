#pragma once
// The physics rigid body of an entity: only its active switch (an inactive
// body is left out of the simulation). Recording stand-in.
class vHavokRigidBody {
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

private:
    bool m_bActive = true;
    int m_iSwitches = 0;
    int m_iSyncs = 0;
};
