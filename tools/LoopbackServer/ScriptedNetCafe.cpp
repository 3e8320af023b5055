/*
 * Plays the server for three requests of main command 42. OnRequest switches on the sub command,
 * reads the body, keeps a line and sends one scripted answer through _Send. A body it refuses is
 * kept as unreadable and gets no answer, yet the result is still true. False is left for other
 * main commands and other subs, so that a caller can offer those to another script.
 */
#include "ScriptedNetCafe.h"

#include "Network/Records/EventRecordLayouts.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kNetCafeEvents = 42;
constexpr std::uint8_t kNetCafeReceiveBag = 4;
constexpr std::uint64_t kNetCafeStart = 1'700'000'000;
constexpr std::uint64_t kNetCafeEnd = 2'200'000'000;
constexpr std::size_t kNetCafeMaxIds = 64;
constexpr std::size_t kCouponMaxBytes = 64;

}  // namespace

void ScriptedNetCafe::_Keep(std::string line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(std::move(line));
}

std::vector<std::string> ScriptedNetCafe::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

// A failed send shows only as a journal line; OnRequest goes on and still reports the request as
// handled.
void ScriptedNetCafe::_Send(const std::vector<std::uint8_t>& frame) {
    if (!m_Server.Send(frame)) _Keep("send failed");
}

bool ScriptedNetCafe::OnRequest(const ReceivedFrame& request) {
    if (request.Main() != kNetCafeEvents) return false;
    XPacket view = request.View();
    switch (request.Sub()) {
        case 42: {
            const auto count = view.Read<std::int16_t>();
            // The sign is tested before the cast, since -1 as a size_t would be a huge number. The
            // limit of 64 holds before the first id is read. A count of 0 passes and is answered
            // with a move list that has no entries.
            if (count < 0 || static_cast<std::size_t>(count) > kNetCafeMaxIds) {
                _Keep("client (42, 42) unreadable");
                return true;
            }
            std::vector<std::uint32_t> ids;
            std::string line = "client (42, 42) receive " + std::to_string(count) + " ids";
            for (int i = 0; i < count && view.GetError() == 0; ++i) {
                ids.push_back(view.Read<std::uint32_t>());
                line += " " + std::to_string(ids.back());
            }
            _Keep(line);
            STTimed<STItemMoveResultList> move;
            move.timing.echoKind = 2;
            for (std::size_t i = 0; i < ids.size(); ++i) {
                STItemMoveResult entry;
                // For the ids 7000 and 7001 the moves run from slots 40 and 41 to slots 0 and 1,
                // all within bag 4. The from side carries -1 in place of an id, which is
                // 0xFFFFFFFF as a 32-bit value.
                entry.from = {kNetCafeReceiveBag, static_cast<std::uint32_t>(-1), static_cast<std::uint16_t>(40 + i)};
                entry.to = {kNetCafeReceiveBag, ids[i], static_cast<std::uint16_t>(i)};
                move.body.moves.push_back(entry);
            }
            _Send(ScriptedLogin::RecordFrame(8, 2, move));
            return true;
        }
        case 44: {
            _Keep("client (42, 44) mission info");
            STNetCafeMissionInfo info;
            info.value = m_Script.accountNumber;
            STNetCafeMission mission;
            mission.missionId = 1;
            mission.missionValueA = kNetCafeStart;
            mission.missionValueB = kNetCafeEnd;
            mission.missionValueC = m_Script.missionProgress;
            info.missions.push_back(mission);
            _Send(ScriptedLogin::RecordFrame(kNetCafeEvents, 44, info));
            return true;
        }
        case 33: {
            std::string code;
            if (!view.ReadPacketString(code, kCouponMaxBytes)) {
                _Keep("client (42, 33) unreadable");
                return true;
            }
            _Keep("client (42, 33) coupon " + code);
            STCouponResult result;
            if (code == "QM-GOOD-1") {
                result.result = 0;
                result.textId = m_Script.goodTextId;
            } else {
                result.result = code == "QM-USED" ? 3 : 1;
            }
            _Send(ScriptedLogin::RecordFrame(kNetCafeEvents, 33, result));
            return true;
        }
        default: return false;
    }
}

}  // namespace qmloop
