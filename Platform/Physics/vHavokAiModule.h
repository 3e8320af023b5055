#pragma once
// The navigation module of the physics plug-in. Whether it is connected to
// the physics world (so that moving bodies cut the navigation mesh) is kept,
// with a count of every change.
class vHavokAiNavMeshInstance;
class VisZoneResource_cl;

class vHavokAiModule {
public:
    static vHavokAiModule* GetInstance();

    // Loads a navigation mesh file of the world and adds its instance to
    // the navigation elements; null when the file is missing or damaged.
    vHavokAiNavMeshInstance* LoadNavMeshDeprecated(const char* file, VisZoneResource_cl* zone);

    void SetConnectToPhysicsWorld(bool connect);
    bool IsConnectedToPhysicsWorld() const { return m_bConnected; }
    int GetConnectCount() const { return m_iConnects; }
    int GetDisconnectCount() const { return m_iDisconnects; }

private:
    bool m_bConnected = false;
    int m_iConnects = 0;
    int m_iDisconnects = 0;
};
