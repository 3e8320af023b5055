/*
 * Holds back chosen network messages while the world is of the maze type and replays them in
 * arrival order under a time budget. Push copies a message's frame into the queue, Process hands
 * frames to the packet parser from the front, and ProcessAllNow empties the queue in one go. A
 * leaving message is queued only behind a waiting message of the same character. The processing
 * flag is set during each replay and makes Push refuse, so a replayed message cannot land in the
 * queue again.
 */
#include "Manager/CAsyncPacketProcessManager.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/Commands/CommandCatalogue.h"
#include "Network/Records/NpcRecordLayouts.h"
#include "Network/Records/NpcRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/SkillRecords.h"
#include "Network/XPacket.h"
#include "Scene/WorldResourceHandler.h"
#include "Win32/Time.h"

namespace {
constexpr int kMazeWorldType = 1;

// A character's messages keep their order: the deferred ones that are about
// a character, and the leavings that must not overtake them.
constexpr std::uint8_t kDeferMonsterMain = 23, kDeferMonsterDieSub = 17;
constexpr std::uint8_t kDeferWorldMain = 4;
constexpr std::uint8_t kDeferLeaveSubs[] = {18, 20, 22};  // a player's, an NPC's, a monster's leaving

// Both numbers must match: 4_20 counts as a leaving, 4_19 and 23_20 do not.
bool IsCharacterLeave(std::uint8_t mainCmd, std::uint8_t subCmd) {
    if (mainCmd != kDeferWorldMain) return false;
    return std::find(std::begin(kDeferLeaveSubs), std::end(kDeferLeaveSubs), subCmd) != std::end(kDeferLeaveSubs);
}

// The body of a copied frame, read as the handler reads it: whole or not at all.
template <class Body>
bool ReadQueuedBody(const std::vector<std::uint8_t>& frame, Body& body) {
    XPacket view{std::span<const std::uint8_t>(frame)};
    return Wire::ReadRecord(view, body);
}
}  // namespace

const CAsyncPacketProcessManager::DeferredPacket* CAsyncPacketProcessManager::_FindQueuedFor(
    const std::vector<std::uint32_t>& ids) const {
    // Searches from the oldest message on. Entries without a character are skipped first, so an id
    // in the list that equals kNoObject matches nothing.
    for (const DeferredPacket& queued : m_Queue)
        if (queued.objectId != kNoObject && std::find(ids.begin(), ids.end(), queued.objectId) != ids.end())
            return &queued;
    return nullptr;
}

// True means the queue has taken the message; false means nothing was queued and the caller still
// has it to handle.
bool CAsyncPacketProcessManager::Push(const XPacket& packet) {
    if (!IsSwitchedOn() || m_bBypass || m_bProcessing) return false;
    if (!g_pWorldResourceHandler || g_pWorldResourceHandler->GetWorldType() != kMazeWorldType) return false;
    const std::uint8_t mainCmd = packet.GetMainCmd();
    const std::uint8_t subCmd = packet.GetSubCmd();
    const bool deferrable = CommandCatalogue::IsDeferrable(mainCmd, subCmd);
    // With an empty queue there is nothing to overtake, so a leaving is turned away here before
    // its frame is copied.
    const bool leave = !deferrable && !m_Queue.empty() && IsCharacterLeave(mainCmd, subCmd);
    if (!deferrable && !leave) return false;
    // The whole frame as received: header (total length 7 or more, at most
    // what arrived) and body.
    DeferredPacket record{mainCmd, subCmd, std::vector<std::uint8_t>(XPacket::kHeaderSize + packet.GetBodyLength())};
    std::size_t length = 0;
    if (packet.GetBodyLength() < 2 || !packet.Serialize(record.frame.data(), record.frame.size(), length)) return false;
    record.frame.resize(length);
    if (leave) {
        // Only a leaving of a character whose message still waits: every
        // other one (and one that does not read) is handled now, as before.
        STObjectIdList body;
        if (!ReadQueuedBody(record.frame, body)) return false;
        const DeferredPacket* ahead = _FindQueuedFor(body.objectIds);
        if (!ahead) return false;
        // The leaving takes the id it matched, so a further leaving of that character finds a
        // match too. If the body lists 7 and 9 and only 9 has a message waiting, the whole message
        // waits under 9.
        record.objectId = ahead->objectId;
        char note[64];
        // The text is built before queueing because a full queue hands back its front, which may
        // be the very record this pointer refers to.
        std::snprintf(note, sizeof note, " behind %d_%d of %u", ahead->mainCmd, ahead->subCmd, ahead->objectId);
        _Queue(std::move(record), note);
        return true;
    }
    if (mainCmd == kDeferMonsterMain && subCmd == kDeferMonsterDieSub) {
        STMonsterDeath body;
        // A death whose body does not read is still queued, but without an id, so no leaving will
        // wait for it.
        if (ReadQueuedBody(record.frame, body)) record.objectId = body.objectId;
    }
    _Queue(std::move(record), "");
    return true;
}

void CAsyncPacketProcessManager::_Queue(DeferredPacket record, const char* note) {
    // Copied out now because the record is moved into the queue before the log line needs them.
    const std::uint8_t mainCmd = record.mainCmd, subCmd = record.subCmd;
    // A full queue makes room by handling its oldest message now: the new
    // one never overtakes those that arrived before it.
    if (m_Queue.size() >= kMaxQueued) HandBackFront();
    m_Queue.push_back(std::move(record));
    const char* name = CommandCatalogue::GetName(mainCmd, subCmd);
    char text[192];
    int used = std::snprintf(text, sizeof text, "Push Async - receive_%s : Async%s", name ? name : "", note);
    // snprintf returns the length it wanted, not what fitted. Without this test a cut text would
    // put the write position past the buffer and wrap the remaining size.
    if (m_bVerboseLog && used > 0 && static_cast<std::size_t>(used) < sizeof text) {
        std::snprintf(text + used, sizeof text - used, " %d_%d list cnt(%d)", mainCmd, subCmd,
                      static_cast<int>(m_Queue.size()));
    }
    CDebugLog::ShowLog(0, "%s", text);
}

void CAsyncPacketProcessManager::HandBackFront() {
    const DeferredPacket record = std::move(m_Queue.front());
    m_Queue.pop_front();
    // The view reads the local record's bytes, so the record has to live until the dispatch
    // returns.
    XPacket view{std::span<const std::uint8_t>(record.frame)};
    const bool wasProcessing = m_bProcessing;
    m_bProcessing = true;
    CPacketParser::GetInstance().Dispatch(view, false);
    // Restores the earlier value instead of clearing it: within a pass the flag stays set between
    // messages, while a hand-back caused by a full queue leaves it off again.
    m_bProcessing = wasProcessing;
}

void CAsyncPacketProcessManager::NoteLoggedPass(std::uint32_t now, std::uint32_t elapsed) {
    // The first logged pass has no predecessor and gets an interval of 0; passes logged at 5000
    // and 5250 give 250.
    if (!m_bLoggedBefore) {
        m_dwLastLogClock = now;
        m_bLoggedBefore = true;
    }
    m_dwLogInterval = now - m_dwLastLogClock;
    m_dwLastLogClock = now;
    NotePassTime(elapsed);
}

void CAsyncPacketProcessManager::NotePassTime(std::uint32_t elapsed) {
    m_dwLongestPass = std::max(m_dwLongestPass, elapsed);
    m_dwShortestPass = std::min(m_dwShortestPass, elapsed);
}

void CAsyncPacketProcessManager::Process(float timeStep) {
    (void)timeStep;
    m_dwProcessedThisPass = 0;
    m_dwQueuedAtPassStart = static_cast<std::uint32_t>(m_Queue.size());
    if (m_Queue.empty() || !g_pObjectMng || m_bSkipThisFrame) {
        // The skip request is used up here, so it holds back one call only.
        m_bSkipThisFrame = false;
        return;
    }
    const std::uint32_t start = timeGetTime();
    m_bProcessing = true;
    if (m_bVerboseLog) {
        CDebugLog::ShowLog(0, "AsyncPacket::Process - Begin : count %d, 1st pkt - main(%d) sub(%d)",
                           static_cast<int>(m_dwQueuedAtPassStart), m_Queue.front().mainCmd, m_Queue.front().subCmd);
    }
    std::uint32_t elapsed = 0;
    // At least one message is handled whatever the budget. With a budget of 10 and messages of 4
    // ms each, the elapsed times are 4, 8 and 12, so three are handled.
    do {
        HandBackFront();
        elapsed = timeGetTime() - start;
        ++m_dwProcessedThisPass;
    } while (elapsed < m_dwBudget && !m_Queue.empty());
    // A slow pass is logged even with verbose logging off.
    if ((m_bVerboseLog && m_dwProcessedThisPass > 0) || elapsed > kSlowPassMs) {
        NoteLoggedPass(timeGetTime(), elapsed);
        CDebugLog::ShowLog(0, "CAsyncPacket::Process - Count : %d/%d, Total Work time : %.3f",
                           static_cast<int>(m_dwProcessedThisPass), static_cast<int>(m_dwQueuedAtPassStart),
                           elapsed * 0.001);
    }
    m_bProcessing = false;
    m_bSkipThisFrame = false;
}

// Ignores the time budget and the skip request that Process obeys. The loop can run until the
// queue is empty because Push adds nothing while the flag is set.
void CAsyncPacketProcessManager::ProcessAllNow() {
    if (m_Queue.empty()) return;
    const std::uint32_t start = timeGetTime();
    const int total = static_cast<int>(m_Queue.size());
    CDebugLog::ShowLog(0, "CAsyncPacketProcessManager::ProcessAllNow - Begin : packet count %d, 1st pkt - main(%d) sub(%d)",
                       total, m_Queue.front().mainCmd, m_Queue.front().subCmd);
    m_bProcessing = true;
    int handled = 0;
    // Handing back takes each record off the front first, so a handler that
    // looks at the queue finds only what is still waiting.
    while (!m_Queue.empty()) {
        HandBackFront();
        ++handled;
    }
    if (m_bVerboseLog) {
        const std::uint32_t elapsed = timeGetTime() - start;
        // Only the longest and shortest times are updated; the interval between logged passes
        // belongs to Process.
        NotePassTime(elapsed);
        CDebugLog::ShowLog(0, "CAsyncPacketProcessManager::ProcessAllNow - Process Count : %d/%d, Total Work time : %.3f",
                           handled, total, elapsed * 0.001);
    }
    m_bProcessing = false;
}
