#include "ScriptedAchievements.h"

#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "ScriptedLogin.h"

namespace qmloop {

void ScriptedAchievements::_Keep(std::string line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(std::move(line));
}

std::vector<std::string> ScriptedAchievements::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

bool ScriptedAchievements::OnRequest(const ReceivedFrame& request) {
    if (request.Main() != 3 || (request.Sub() != 116 && request.Sub() != 99)) return false;
    XPacket view = request.View();
    if (request.Sub() == 116) {
        STOneU32 body;
        if (!Wire::ReadRecord(view, body)) {
            _Keep("client (3, 116) unreadable");
            return true;
        }
        _Keep("client (3, 116) achievement " + std::to_string(body.value));
        // The line goes first: the client may answer before Send returns.
        _Keep("sent (3, 116) reward " + std::to_string(body.value));
        if (!m_Server.Send(ScriptedLogin::RecordFrame(3, 116, body))) _Keep("send failed");
        return true;
    }
    STTwoU32 body;
    if (!Wire::ReadRecord(view, body)) {
        _Keep("client (3, 99) unreadable");
        return true;
    }
    _Keep("client (3, 99) share kind " + std::to_string(body.first) + " id " + std::to_string(body.second));
    auto packet = std::make_unique<XPacket>(3, 99);
    Wire::WriteRecord(*packet, STIdTwoBytes{body.second, 1, 0});
    Wire::WriteRecord(*packet, STRewardItemList{});
    _Keep("sent (3, 99) share reward " + std::to_string(body.second));
    if (!m_Server.Send(ScriptedLogin::PacketFrame(*packet))) _Keep("send failed");
    return true;
}

}  // namespace qmloop
