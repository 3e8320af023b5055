#pragma once
// Stages three moments of play: the own player's death (a screen blur and a
// talk line, held until the revival), the revival that ends it, and a boss's
// death (hidden panel, slow motion and the boss's death camera). The work is
// a queue of directing entries that run one after the other, one step per
// frame; each has a start, an update and a finish step and a time-out.
#include <cstdint>
#include <functional>
#include <list>
#include <string>

#include "Engine/VCallback.h"
#include "Engine/VisCallback.h"
#include "GamePlugin/LogicTimer.h"

class CMover;
class CMonster;
class CMyPlayer;

// Raised on OnReviveDeathEvent: a mover died (kind 2) or the own player was
// revived (kind 1).
class VReviveDeathDataObject_cl : public IVisCallbackDataObject_cl {
public:
    static constexpr int kRevive = 1;
    static constexpr int kDeath = 2;
    VReviveDeathDataObject_cl(VCallback* sender, CMover* mover, int kind)
        : IVisCallbackDataObject_cl(sender), m_pMover(mover), m_iKind(kind) {}
    CMover* m_pMover;  // outlives: the event lives for one callback call, raised by the mover itself
    int m_iKind;
};

// The client's callback of deaths and revivals; the director listens to it.
inline VisCallback_cl OnReviveDeathEvent;

class GameDirector : public IVisCallbackHandler_cl {
public:
    enum eDirectState : int {
        eDirectState_None = 0,
        eDirectState_MyPlayerDeath = 100,
        eDirectState_BossDeath = 200,
    };
    // An entry that never runs out.
    static constexpr float kNoTimeOut = 3.4028235e38f;
    static constexpr float kBossHideSeconds = 0.1f;
    static constexpr float kSlowMotionFactor = 0.3f;
    static constexpr float kSlowMotionSeconds = 1.0f;
    static constexpr int kDeathBlurIn = 1;
    static constexpr int kDeathBlurOut = 2;
    static constexpr int kDeathTalkId = 10000;

    struct StatusOfDirect_t;
    using Step = std::function<bool(StatusOfDirect_t&)>;
    struct StatusOfDirect_t {
        int m_iSequence = 0;
        LogicTimer m_Timer;
        Step m_Start;
        Step m_Finish;
        Step m_Update;
        std::string m_sCameraFile;
        bool m_bStartPending = true;
        bool m_bFinished = false;
        // The seconds the entry has run since its start (counted apart from
        // the timer: an entry that never runs out has no time left to
        // count down from).
        float m_fElapsed = 0.0f;
        float GetElapsed() const { return m_fElapsed; }
    };

    GameDirector() = default;
    ~GameDirector() override;
    GameDirector(const GameDirector&) = delete;
    GameDirector& operator=(const GameDirector&) = delete;

    // Deaths (monsters and the own player) and the own player's revival.
    static void RaiseDeath(CMover* mover);
    static void RaiseMyPlayerRevive(CMyPlayer* player);

    // The per-frame update, the scene load and OnReviveDeathEvent.
    void RegisterCallbacks();
    void DeregisterCallbacks();
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;
    // One step of the front entry.
    virtual void ProcessFront();

    // Appends an entry (its sequence number the next one) and returns it.
    StatusOfDirect_t& QueueEntry(float timeOut, Step start, Step update, Step finish);
    // Ends every entry at once through its finish step only.
    void RunQueuedCallables();

    void DirectMyPlayerDeath();
    void DirectMyPlayerRevive();
    void DirectBossDeath(CMonster* boss);

    int GetState() const { return m_iState; }
    std::size_t GetQueuedCount() const { return m_Queue.size(); }
    const std::list<StatusOfDirect_t>& GetQueue() const { return m_Queue; }

private:
    int m_iState = eDirectState_None;
    int m_iSequence = 0;
    std::list<StatusOfDirect_t> m_Queue;
};

// Created by start-up, deleted by shutdown; null outside that time.
inline GameDirector* g_pGameDirector = nullptr;
