/*
 * Plays the server's half of the achievement window: reward requests are answered from OnRequest,
 * while the list and its later update form a timed pair. The channel request that EnableLists
 * picked makes _SendList send the list and set a due time, and Poll sends the update once that
 * time has passed. One mutex guards both the journal and that timing. _Keep takes it as well, so
 * it must not be called while the mutex is held.
 */
#include "ScriptedAchievements.h"

#include "Network/Commands/CommandIds.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/MissionRecordLayouts.h"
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

void ScriptedAchievements::_SendList() {
    STAchievementSelect list;
    // Flags are packed eight to a byte, so flag 10 is byte 10 / 8 = 1, bit 10 % 8 = 2.
    list.flags.bytes[1] = 1u << 2;  // flag 10: 7101 rewarded
    STAchievementProgress group70, group71;
    group70.achievementId = 7004;
    group70.progress = 4;  // 7001 (1) and 7002 (3) reached
    group71.achievementId = 7102;
    group71.progress = 0;
    list.progress = {group70, group71};
    _Keep("sent (3, 112) list: 7001, 7002 claimable, 7004 in progress, 7101 rewarded");
    if (!m_Server.Send(ScriptedLogin::RecordFrame(3, 112, list))) _Keep("send failed");
    // Locked only now because _Keep above takes the same non-recursive mutex. The two seconds
    // count from after the send, so the update cannot overtake the list.
    std::lock_guard<std::mutex> lock(m_Lock);
    m_UpdateAt = std::chrono::steady_clock::now() + std::chrono::seconds(2);
}

void ScriptedAchievements::Poll() {
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // A zero due time means no list has gone out yet, so without EnableLists the update never
        // becomes due.
        if (m_bUpdateSent || m_UpdateAt == std::chrono::steady_clock::time_point{} ||
            std::chrono::steady_clock::now() < m_UpdateAt)
            return;
        // Set before sending, so the update is tried once only, even if the send fails. The block
        // then ends to free the mutex for _Keep.
        m_bUpdateSent = true;
    }
    STAchievementUpdateList update;
    STAchievementUpdate walked, slain;
    walked.achievementId = 7004;
    walked.progress = 10;
    slain.achievementId = 7102;
    slain.progress = 1;
    update.updates = {walked, slain};
    _Keep("sent (3, 113) update: 7004 and 7102 completed");
    if (!m_Server.Send(ScriptedLogin::RecordFrame(3, 113, update))) _Keep("send failed");
}

bool ScriptedAchievements::OnRequest(const ReceivedFrame& request) {
    // The counter moves only while lists are on and is compared for equality, so one request alone
    // triggers the list. With 2, the first channel request falls through and the second is
    // consumed.
    if (m_iListAt > 0 && MakeCommand(request.Main(), request.Sub()) == eSUB_CMD_CHANNEL_INFO &&
        ++m_iChannelRequests == m_iListAt) {
        _SendList();
        return true;
    }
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
    // The answer is two records back to back in one packet, the id record first. A request of kind
    // 2, id 7 gets 7, 1, 0 and then an empty item list; the kind is only journalled.
    auto packet = std::make_unique<XPacket>(3, 99);
    Wire::WriteRecord(*packet, STIdTwoBytes{body.second, 1, 0});
    Wire::WriteRecord(*packet, STRewardItemList{});
    _Keep("sent (3, 99) share reward " + std::to_string(body.second));
    if (!m_Server.Send(ScriptedLogin::PacketFrame(*packet))) _Keep("send failed");
    return true;
}

}  // namespace qmloop
