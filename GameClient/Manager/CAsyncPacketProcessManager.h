#pragma once
// Processes deferred packets within a time budget per frame. While switched
// on (the "Async Packet" setting) and the player is in a maze (world type 1),
// it takes the deferrable commands out of the receive path (a copy of each)
// and hands them back to the parser's Dispatch later, in arrival order, for
// about kBudgetMs of work per frame and only in frames in which the play
// scene handled no message of its own. Times come from timeGetTime, which
// tests drive by hand (Win32Clock).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "Network/NetworkServices.h"

class XPacket;

class CAsyncPacketProcessManager : public IPacketDeferral {
public:
    static constexpr std::uint32_t kBudgetMs = 2;
    // A pass at least this long is logged even without the verbose switch.
    static constexpr std::uint32_t kSlowPassMs = 50;
    static constexpr std::uint32_t kNoPassYetMs = 10000;
    static constexpr std::size_t kMaxQueued = 4096;

    // The frame's pass: nothing but clearing the skip flag when it is set;
    // otherwise hands queued messages back until the budget is spent (tested
    // after each message, so a pass that starts hands back at least one).
    void Process(float timeStep);
    // Hands every queued message back at once (world entry does this first).
    void ProcessAllNow();
    // Messages handed back in the last Process; queue length when it began
    // (the frame profile shows both); messages waiting now.
    int GetProcessedCount() const { return static_cast<int>(m_dwProcessedThisPass); }
    int GetQueuedAtPassStart() const { return static_cast<int>(m_dwQueuedAtPassStart); }
    int GetQueuedCount() const { return static_cast<int>(m_Queue.size()); }
    // Longest and shortest logged pass, milliseconds (10000 before the first).
    std::uint32_t GetLongestPassMs() const { return m_dwLongestPass; }
    std::uint32_t GetShortestPassMs() const { return m_dwShortestPass; }
    std::uint32_t GetLogIntervalMs() const { return m_dwLogInterval; }

    // Takes a copy of a deferrable message (true); false for any other
    // message, while switched off, outside a maze, while bypassed or while
    // the manager itself hands messages back. A character's leaving (main 4,
    // subs 18, 20, 22) that names a character with a deferred message still
    // queued is taken too: it waits behind that message, so a monster's
    // death shows before its removal. With the queue full the oldest message
    // is handed back first, so messages keep their order.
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
    void SetVerboseLog(bool on) { m_bVerboseLog = on; }
    bool IsVerboseLog() const { return m_bVerboseLog; }
    void Clear() { m_Queue.clear(); }

    // Set by the play scene whenever it handled a message through its receive
    // table: the next pass only clears it.
    void SetSkipThisFrame() { m_bSkipThisFrame = true; }
    bool IsSkippingThisFrame() const { return m_bSkipThisFrame; }

    // While set, nothing is deferred: the latency buffer sets it around a
    // held-back message it hands on.
    bool m_bBypass = false;
    // True while the manager hands queued messages back.
    bool m_bProcessing = false;

private:
    static constexpr std::uint32_t kNoObject = 0xFFFFFFFFu;
    struct DeferredPacket {
        std::uint8_t mainCmd = 0, subCmd = 0;
        std::vector<std::uint8_t> frame;  // header and body as received
        // The character the message is about (a monster's death, a leaving
        // that waits), or kNoObject.
        std::uint32_t objectId = kNoObject;
    };
    // The queued message about one of the ids, or null.
    const DeferredPacket* _FindQueuedFor(const std::vector<std::uint32_t>& ids) const;
    void _Queue(DeferredPacket record, const char* note);
    void HandBackFront();
    void NoteLoggedPass(std::uint32_t now, std::uint32_t elapsed);
    void NotePassTime(std::uint32_t elapsed);

    bool m_bSwitchedOn = false;
    const bool* m_pSwitch = &m_bSwitchedOn;
    bool m_bSkipThisFrame = false;
    bool m_bVerboseLog = false;
    std::uint32_t m_dwBudget = kBudgetMs;
    std::uint32_t m_dwLongestPass = 0;
    std::uint32_t m_dwShortestPass = kNoPassYetMs;
    std::uint32_t m_dwLogInterval = 0;
    std::uint32_t m_dwLastLogClock = 0;
    bool m_bLoggedBefore = false;
    std::uint32_t m_dwProcessedThisPass = 0;
    std::uint32_t m_dwQueuedAtPassStart = 0;
    std::deque<DeferredPacket> m_Queue;
};

// Created by start-up, deleted by shutdown; null outside that time.
inline CAsyncPacketProcessManager* g_pAsyncPacketProcessManager = nullptr;
