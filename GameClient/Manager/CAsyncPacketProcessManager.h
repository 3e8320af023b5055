#pragma once
// Processes deferred packets within a time budget per frame. While switched
// on (the "Async Packet" setting) and the player is in a world, it takes the
// deferrable commands out of the receive path (a copy of each) and hands them
// back to the parser's Dispatch later, in arrival order, at most kBudgetMs of
// work per frame and only in frames in which the play scene handled no
// message of its own.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "Network/NetworkServices.h"

class XPacket;

class CAsyncPacketProcessManager : public IPacketDeferral {
public:
    static constexpr double kBudgetMs = 2.0;
    static constexpr std::size_t kMaxQueued = 4096;

    // The frame's pass: nothing but clearing the skip flag when it is set;
    // otherwise hands queued messages back until the budget is spent.
    void Process(float timeStep);
    // Messages handed back in the last Process; messages waiting.
    int GetProcessedCount() const { return m_iProcessedCount; }
    int GetQueuedCount() const { return static_cast<int>(m_Queue.size()); }

    // Takes a copy of a deferrable message (true); false for any other
    // message, while switched off or outside a world. With the queue full the
    // oldest message is handed back first, so messages keep their order.
    bool Push(const XPacket& packet);
    bool Defer(const XPacket& packet) override { return Push(packet); }

    // The switch: the manager's own value, or a setting it follows (start-up
    // points it at the "Async Packet" setting, which may change at run time).
    void SetSwitch(bool on) {
        m_bSwitchedOn = on;
        m_pSwitch = &m_bSwitchedOn;
    }
    void FollowSwitch(const bool* setting) { m_pSwitch = setting ? setting : &m_bSwitchedOn; }
    bool IsSwitchedOn() const { return *m_pSwitch; }
    void Clear() { m_Queue.clear(); }

    // Set by the play scene whenever it handled a message through its receive
    // table: the next pass only clears it.
    void SetSkipThisFrame() { m_bSkipThisFrame = true; }
    bool IsSkippingThisFrame() const { return m_bSkipThisFrame; }

private:
    void HandBackFront();

    bool m_bSwitchedOn = false;
    const bool* m_pSwitch = &m_bSwitchedOn;
    bool m_bSkipThisFrame = false;
    int m_iProcessedCount = 0;
    std::deque<std::vector<std::uint8_t>> m_Queue;  // whole frames in clear
};

// Created by start-up, deleted by shutdown; null outside that time.
inline CAsyncPacketProcessManager* g_pAsyncPacketProcessManager = nullptr;
