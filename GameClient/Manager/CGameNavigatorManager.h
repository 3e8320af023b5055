#pragma once
// The in-game panel's compass: it points at the current quest target (an
// event object of the plug-in's scene, kept by id) or at the nearest gate,
// and hides when the target is near, stale or not wanted. The play scene
// updates it every frame; it works at most every 0.2 s. It owns the quest
// route of its own, built at start-up.
#include <memory>

class CQuestNavigator;
class VEventObject;

class CGameNavigatorManager {
public:
    static CGameNavigatorManager& GetInstance() {
        static CGameNavigatorManager instance;
        return instance;
    }
    CGameNavigatorManager();
    ~CGameNavigatorManager();
    CGameNavigatorManager(const CGameNavigatorManager&) = delete;
    CGameNavigatorManager& operator=(const CGameNavigatorManager&) = delete;

    static constexpr float kUpdateInterval = 0.2f;
    static constexpr float kStaleSeconds = 15.0f;
    static constexpr float kNearDistance = 5.0f;  // in hundreds of units
    static constexpr float kRotationStep = 2.0f;  // degrees

    // Start-up and shutdown: closed, angle 0, no target; Init builds the route.
    void Init();
    void Release();
    // The play scene became active: the target is looked up again, the
    // compass closes.
    void Reset();
    // In a maze: the last event box of the id becomes the target (0: none).
    void SetTargetEventBox(int id);
    // In a maze with a target: a portal target's effect goes back to 1; the
    // target is cleared.
    void ClearTargetEffect();
    // The quest alarm window's navigation target of the first accepted main
    // episode; null in a maze of a kind other than 5.
    VEventObject* FindQuestTarget() const;
    void Update();
    void SetVisible(bool show);
    void SetRotation(float angle);

    bool IsShown() const { return m_bShown; }
    float GetAngle() const { return m_fAngle; }
    int GetTargetId() const { return m_iTargetId; }
    VEventObject* GetTarget() const;
    CQuestNavigator* GetNavigator() const { return m_pNavigator.get(); }

private:
    std::unique_ptr<CQuestNavigator> m_pNavigator;
    bool m_bShown = false;
    float m_fAngle = 0.0f;
    int m_iTargetId = 0;  // 0: no target
    float m_fTargetTime = 0.0f;
    float m_fLastUpdate = 0.0f;
    bool m_bRefresh = false;
};
