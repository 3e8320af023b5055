#pragma once
// The navigation module of the physics plug-in. Whether it is connected to
// the physics world (so that moving bodies cut the navigation mesh) is kept,
// with a count of every change.
class vHavokAiModule {
public:
    static vHavokAiModule* GetInstance();

    void SetConnectToPhysicsWorld(bool connect);
    bool IsConnectedToPhysicsWorld() const { return m_bConnected; }
    int GetConnectCount() const { return m_iConnects; }
    int GetDisconnectCount() const { return m_iDisconnects; }

private:
    bool m_bConnected = false;
    int m_iConnects = 0;
    int m_iDisconnects = 0;
};
