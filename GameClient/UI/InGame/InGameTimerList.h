#pragma once
// The in-game panel's one-shot countdowns for scripts and a few client
// features. An expiring timer can send an engine message to the local
// player (flag 4), run the behaviour it owns (flag 2) and call the scene
// script (its named function, else "OnTimerComplete" with its ID); then it
// is removed in the same frame.
//
// Timers are named by handles, never by pointers: a handle stays valid while
// its timer exists, wherever the timer is stored. Adding, removing and
// clearing during a pass (from a script a timer called) are deferred to the
// end of the pass: an addition joins whole (flags, text, behaviour) and
// first counts down in the next frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "GamePlugin/LogicTimer.h"
#include "Script/VGameHelper.h"

class InGameTimerList {
public:
    using Handle = std::uint32_t;  // 0 names no timer
    static constexpr std::uint32_t kFlagBehavior = 2;
    static constexpr std::uint32_t kFlagSendMessage = 4;
    static constexpr std::uint32_t kNameCounterLimit = 1000000;

    InGameTimerList();
    ~InGameTimerList();
    InGameTimerList(const InGameTimerList&) = delete;
    InGameTimerList& operator=(const InGameTimerList&) = delete;

    Handle AddTimer(int id, float seconds);
    // ID: the name's string hash plus the name counter (1 ... 1000001, 0, ...).
    // During a pass the timer waits for the end of it and 0 is answered.
    Handle AddTimerEx(const char* functionName, float seconds);
    // The first timer of the ID; one that owns a behaviour runs it at once
    // (logged). During a pass the removal waits for the end of it.
    void RemoveTimer(int id);
    // Drops every timer and both pending lists; owned behaviours are freed
    // without running. During a pass the active timers go at its end.
    void ClearAllTimers();
    // Advances every timer by dt and fires the expired ones.
    void UpdateTimers(float dt);

    // The timer of a handle (null when gone); valid until the next change.
    LogicTimer* Find(Handle handle);
    bool SetParameterFlag(Handle handle, std::uint32_t bits);
    // Hands the behaviour to the timer (sets flag 2); false (the behaviour
    // freed) when the handle names no timer.
    bool AttachBehavior(Handle handle, std::unique_ptr<VObjectBehavior_t> behavior);

    std::size_t GetActiveCount() const { return m_active.size(); }
    std::size_t GetPendingAddCount() const { return m_pendingAdd.size(); }
    std::size_t GetPendingRemoveCount() const { return m_pendingRemove.size(); }
    bool IsUpdating() const { return m_bUpdating; }
    // Test hook: the next AddTimerEx counter value.
    void SetNameCounter(std::uint32_t value) { m_nameCounter = value; }

private:
    struct Entry {
        Handle handle = 0;
        LogicTimer timer;
        std::unique_ptr<VObjectBehavior_t> behavior;
    };
    struct Removal {
        bool byHandle;
        std::uint32_t value;  // handle, or the ID as unsigned
    };
    Handle _Add(LogicTimer timer);
    Entry* _FindEntry(Handle handle);
    void _Fire(Entry& entry);
    void _RemoveById(int id);
    void _RemoveByHandle(Handle handle);

    bool m_bUpdating = false;
    bool m_bClearAtEnd = false;
    std::vector<Entry> m_active;
    std::vector<Entry> m_pendingAdd;
    std::vector<Removal> m_pendingRemove;
    Handle m_nextHandle = 0;
    std::uint32_t m_nameCounter = 0;
};
