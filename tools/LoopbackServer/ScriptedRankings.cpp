/*
 * Answers ranking list requests and reward claims with fixed rows, and sends a raid ranking
 * unasked when the channel requests reach the script's number. OnRequest takes the received frame,
 * builds the record with the row helpers and hands it to the loopback server; true means the frame
 * was handled, even if no answer went out. The steps are noted in a journal behind m_Lock, which
 * GetJournal copies out so that it can be read while requests still come in.
 */
#include "ScriptedRankings.h"

#include "Network/Commands/CommandIds.h"
#include "Network/Records/ContentRecordLayouts.h"
#include "Network/Records/RankingRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/XPacket.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kRankingGroup = 44;

// Record and points fall as the rank number grows: rank 1 gives 39 and 990, rank 7 gives 33 and
// 930. The arithmetic is unsigned, so a rank above 40 would wrap the record to a huge value.
STRankingEntry RankingRow(std::uint16_t ranking, std::uint32_t rank, const wchar_t* name, bool eligible) {
    STRankingEntry row;
    row.rankingType = ranking;
    row.rank = rank;
    row.entryValueC = 100;
    row.characterClass = 1;
    row.record = 40 - rank;
    row.point = 1000 - rank * 10;
    row.entryByteB = eligible ? 1 : 0;
    row.nickName = name;
    row.leagueName = L"Quill";
    return row;
}

STWorldModeRank RaidRow(const wchar_t* name, std::int64_t score, std::uint8_t first, std::uint8_t second) {
    STWorldModeRank row;
    row.name = name;
    row.value64 = score;
    row.bytes[0] = first;
    row.lastByte = second;
    return row;
}

}  // namespace

ScriptedRankings::ScriptedRankings(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {}

void ScriptedRankings::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(line);
}

std::vector<std::string> ScriptedRankings::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

bool ScriptedRankings::OnRequest(const ReceivedFrame& request) {
    // The count moves only on channel requests, because the command is tested first, and the
    // equality lets the list go out once. With the default of 2 the first request is passed over
    // and the second brings the list.
    if (MakeCommand(request.Main(), request.Sub()) == eSUB_CMD_CHANNEL_INFO &&
        ++m_iChannelRequests == m_Script.startAtChannelRequest) {
        STWorldModeRankList raid;
        // The second score lies below the 32-bit range, so it comes through intact only while the
        // value stays a signed 64-bit number.
        raid.ranks = {RaidRow(L"Ash", 9000, 1, 2), RaidRow(L"Birch", -5000000000LL, 2, 3), RaidRow(L"Cedar", 12, 3, 1)};
        _Note("sent (48, 4) raid ranking, 3 rows");
        if (!m_Server.Send(ScriptedLogin::RecordFrame(48, 4, raid))) _Note("send failed");
        return true;
    }
    if (request.Main() != kRankingGroup || (request.Sub() != 1 && request.Sub() != 2)) return false;
    XPacket view = request.View();
    if (request.Sub() == 1) {
        STRankingListRequest asked;
        // An unreadable request is still claimed with true: it is noted but gets no answer.
        if (!Wire::ReadRecord(view, asked)) {
            _Note("client (44, 1) unreadable");
            return true;
        }
        const bool own = m_Script.ownId == 0 || asked.characterId == m_Script.ownId;
        _Note("client (44, 1) ranking " + std::to_string(asked.rankingType) + " type " +
              std::to_string(asked.listPage) + " class " + std::to_string(asked.characterValue) +
              (own ? "" : " of another character"));
        STRankingList list;
        list.rankingType = asked.rankingType;
        list.rankingScope = asked.listPage;
        list.listValue = asked.characterValue;
        // Without an own record myEntry stays as constructed, and hasMyEntry goes out as 0 to
        // match.
        if (own) list.myEntry = RankingRow(asked.rankingType, 7, L"Me", true);
        list.entries = {RankingRow(asked.rankingType, 1, L"Ash", false), RankingRow(asked.rankingType, 2, L"Birch", false),
                        RankingRow(asked.rankingType, 3, L"Cedar", false)};
        list.hasMyEntry = own ? 1 : 0;
        _Note(own ? "sent (44, 1) 3 rows and the own record" : "sent (44, 1) 3 rows without an own record");
        if (!m_Server.Send(ScriptedLogin::RecordFrame(kRankingGroup, 1, list))) _Note("send failed");
        return true;
    }
    STRankingRewardRequest claim;
    if (!Wire::ReadRecord(view, claim)) {
        _Note("client (44, 2) unreadable");
        return true;
    }
    _Note("client (44, 2) reward of ranking " + std::to_string(claim.rankingType));
    _Note("sent (44, 2) reward key 102");
    if (!m_Server.Send(ScriptedLogin::RecordFrame(kRankingGroup, 2, STRankingRewardResult{0, claim.rankingType, 900, 0, 102})))
        _Note("send failed");
    return true;
}

}  // namespace qmloop
