#include "Manager/CAsyncPacketProcessManager.h"

#include <chrono>
#include <span>

#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/Commands/CommandCatalogue.h"
#include "Network/XPacket.h"

bool CAsyncPacketProcessManager::Push(const XPacket& packet) {
    if (!IsSwitchedOn() || CPacketParser::GetInstance().m_iWorldEntered == 0) return false;
    const std::uint8_t mainCmd = packet.GetMainCmd();
    const std::uint8_t subCmd = packet.GetSubCmd();
    if (!CommandCatalogue::IsDeferrable(mainCmd, subCmd)) return false;
    std::vector<std::uint8_t> frame(XPacket::kHeaderSize + packet.GetBodyLength());
    std::size_t length = 0;
    if (!packet.Serialize(frame.data(), frame.size(), length)) return false;
    // A full queue makes room by handling its oldest message now: the new
    // one never overtakes those that arrived before it.
    if (m_Queue.size() >= kMaxQueued) HandBackFront();
    m_Queue.push_back(std::move(frame));
    const char* name = CommandCatalogue::GetName(mainCmd, subCmd);
    CDebugLog::ShowLog(0, "Push Async - receive_%s : Async", name ? name : "");
    return true;
}

void CAsyncPacketProcessManager::HandBackFront() {
    const std::vector<std::uint8_t> frame = std::move(m_Queue.front());
    m_Queue.pop_front();
    XPacket view{std::span<const std::uint8_t>(frame)};
    CPacketParser::GetInstance().Dispatch(view, false);
}

void CAsyncPacketProcessManager::Process(float timeStep) {
    (void)timeStep;
    m_iProcessedCount = 0;
    if (m_Queue.empty() || m_bSkipThisFrame) {
        m_bSkipThisFrame = false;
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    while (!m_Queue.empty()) {
        HandBackFront();
        ++m_iProcessedCount;
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        if (spent.count() >= kBudgetMs) break;
    }
    m_bSkipThisFrame = false;
}
