#pragma once
// Processes deferred packets within a time budget per frame. While switched
// on and the player is in a world, it takes the deferrable commands away from
// the socket's message hook (a copy of each), and hands them back to the hook
// later, at most kBudgetMs of work per frame.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class XPacket;

class CAsyncPacketProcessManager {
public:
    static constexpr double kBudgetMs = 2.0;
    static constexpr std::size_t kMaxQueued = 4096;

    void Process(float timeStep);
    // Messages handed back in the last Process; messages waiting.
    int GetProcessedCount() const { return m_iProcessedCount; }
    int GetQueuedCount() const { return static_cast<int>(m_Queue.size()); }

    // Takes a copy of a deferrable message (true); false for any other
    // message, while switched off, outside a world, or when the queue is full.
    bool Push(const XPacket& packet);
    void SetSwitch(bool on) { m_bSwitchedOn = on; }
    bool IsSwitchedOn() const { return m_bSwitchedOn; }
    void Clear() { m_Queue.clear(); }

    // While either is set, the socket's message hook offers nothing here:
    // [0] around a delayed local message, [1] while a deferred message is
    // handed back.
    std::uint8_t m_byBusy[2] = {0, 0};
    bool IsBusy() const { return m_byBusy[0] != 0 || m_byBusy[1] != 0; }

private:
    bool m_bSwitchedOn = false;
    int m_iProcessedCount = 0;
    std::deque<std::vector<std::uint8_t>> m_Queue;  // whole frames in clear
};

// Created by start-up, deleted by shutdown; null outside that time.
inline CAsyncPacketProcessManager* g_pAsyncPacketProcessManager = nullptr;
