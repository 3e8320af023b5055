#include "Manager/CAsyncPacketProcessManager.h"

#include <chrono>
#include <span>

#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/Commands/CommandCatalogue.h"
#include "Network/XPacket.h"

bool CAsyncPacketProcessManager::Push(const XPacket& packet) {
    if (!m_bSwitchedOn || CPacketParser::GetInstance().m_iWorldEntered == 0) return false;
    const std::uint8_t mainCmd = packet.GetMainCmd();
    const std::uint8_t subCmd = packet.GetSubCmd();
    if (!CommandCatalogue::IsDeferrable(mainCmd, subCmd)) return false;
    if (m_Queue.size() >= kMaxQueued) return false;  // handled at once instead
    std::vector<std::uint8_t> frame(XPacket::kHeaderSize + packet.GetBodyLength());
    std::size_t length = 0;
    if (!packet.Serialize(frame.data(), frame.size(), length)) return false;
    m_Queue.push_back(std::move(frame));
    const char* name = CommandCatalogue::GetName(mainCmd, subCmd);
    CDebugLog::ShowLog(0, "Push Async - receive_%s : Async", name ? name : "");
    return true;
}

void CAsyncPacketProcessManager::Process(float timeStep) {
    (void)timeStep;
    m_iProcessedCount = 0;
    if (m_Queue.empty()) return;
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    const auto start = std::chrono::steady_clock::now();
    while (!m_Queue.empty()) {
        const std::vector<std::uint8_t> frame = std::move(m_Queue.front());
        m_Queue.pop_front();
        XPacket view{std::span<const std::uint8_t>(frame)};
        m_byBusy[1] = 1;
        socket.OnPacket(view);
        m_byBusy[1] = 0;
        ++m_iProcessedCount;
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        if (spent.count() >= kBudgetMs) break;
    }
}
