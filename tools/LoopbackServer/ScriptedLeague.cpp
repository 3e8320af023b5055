#include "ScriptedLeague.h"

#include <memory>
#include <utility>

#include "Network/XPacket.h"
#include "Network/Records/LeagueRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kLeagueGroup = 34;
constexpr std::uint8_t kLeagueInfoSub = 7, kLeagueKickSub = 15, kLeagueKickResSub = 40, kLeaguePositionSub = 57,
                       kLeagueAttendanceSub = 94;
constexpr std::uint8_t kLeagueChannelMain = 241, kLeagueChannelSub = 1;

LeagueMemberInfo LeagueScriptMember(std::uint32_t id, const wchar_t* name, std::uint8_t position, bool online,
                                    std::uint16_t level) {
    LeagueMemberInfo m;
    m.id = id;
    m.characterId = id;
    m.position = position;
    m.online = online ? 1 : 0;
    m.name = name;
    m.level = level;
    m.characterClass = 1;
    return m;
}

// A record's fields as the client's writer lays them out.
template <class R>
Bytes LeagueScriptFields(std::uint8_t mainCmd, std::uint8_t subCmd, const R& record) {
    auto packet = std::make_unique<XPacket>(mainCmd, subCmd);  // a large buffer: kept off the stack
    Wire::WriteRecord(*packet, record);
    const std::uint8_t* body = packet->GetBody();
    return Bytes(body + 2, body + packet->GetBodyLength());
}

}  // namespace

ScriptedLeague::ScriptedLeague(LoopbackServer& server, Script script) : m_Server(server), m_Script(std::move(script)) {}

STLeagueInfoAnswer ScriptedLeague::LeagueAnswer() const {
    STLeagueInfoAnswer answer;
    STLeagueInfo& info = answer.info;
    info.leagueId = m_Script.leagueId;
    info.leagueLevel = 2;
    info.memberCount = 4;
    info.leagueName = L"Lanterns";
    info.masterId = m_Script.ownId;
    info.masterName = m_Script.ownName;
    info.notice = L"Raid at nine.";
    info.authorityBits[7] = 0x7F;  // position 7 may do everything but the master's own
    info.authorityBits[5] = 0x02;
    LeagueMemberInfo own = LeagueScriptMember(m_Script.ownId, m_Script.ownName.c_str(), kLeagueMasterGrade, true, 30);
    own.zoneId = 10001;
    LeagueMemberInfo rin = LeagueScriptMember(m_Script.rinId, L"Rin", 7, true, 28);
    rin.zoneId = 10001;
    LeagueMemberInfo kai = LeagueScriptMember(m_Script.kaiId, L"Kai", 5, false, 25);
    kai.logoutTime = m_Script.kaiLogout;
    LeagueMemberInfo mio = LeagueScriptMember(m_Script.mioId, L"Mio", 0, true, 22);
    mio.zoneId = m_Script.mazeZone;
    mio.attendanceTime = m_Script.serverTime - 600;
    answer.members = {own, rin, kai, mio};
    const wchar_t* posts[3] = {L"Welcome, Mio.", L"Raid at nine.", L"Bring potions."};
    for (std::uint32_t i = 0; i < 3; ++i) {
        STLeagueBoardPost post;
        post.postId = 101 + i;
        post.secondId = i == 1 ? m_Script.rinId : m_Script.ownId;
        post.writerName = i == 1 ? L"Rin" : m_Script.ownName;
        post.text = posts[i];
        post.value64 = m_Script.serverTime - 3600 * (3 - i);
        answer.board.push_back(post);
    }
    answer.attendance = Attendance();
    return answer;
}

STLeagueAttendanceInfo ScriptedLeague::Attendance() const {
    STLeagueAttendanceInfo attendance;
    attendance.value = m_Script.leagueId;
    attendance.value64 = m_Script.serverTime - 600;
    attendance.secondValue = 2;
    return attendance;
}

Bytes ScriptedLeague::WorldDateFields() const {
    // Server time, then year, month, day, hour, minute, second and the
    // daylight-saving flag as 16-bit values (the script's time in UTC).
    Bytes fields;
    Put<std::uint64_t>(fields, m_Script.serverTime);
    const std::int64_t days = static_cast<std::int64_t>(m_Script.serverTime / 86400);
    const std::int64_t secondsOfDay = static_cast<std::int64_t>(m_Script.serverTime % 86400);
    // Civil date from the day count (days since 1970-01-01).
    const std::int64_t z = days + 719468;
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    const std::int16_t parts[7] = {static_cast<std::int16_t>(year),
                                   static_cast<std::int16_t>(month),
                                   static_cast<std::int16_t>(day),
                                   static_cast<std::int16_t>(secondsOfDay / 3600),
                                   static_cast<std::int16_t>(secondsOfDay / 60 % 60),
                                   static_cast<std::int16_t>(secondsOfDay % 60),
                                   0};
    for (std::int16_t part : parts) Put<std::int16_t>(fields, part);
    return fields;
}

bool ScriptedLeague::Start() {
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_bStarted) return false;
        m_bStarted = true;
    }
    const bool date = _Send(4, 3, WorldDateFields(), "(4, 3) the world date");
    const bool league = _Send(kLeagueGroup, kLeagueInfoSub,
                              LeagueScriptFields(kLeagueGroup, kLeagueInfoSub, LeagueAnswer()), "(34, 7) league Lanterns: the client its master, Rin 7, Kai 5 offline, "
                                             "Mio 0 in a maze; three posts; the attendance information");
    return date && league;
}

bool ScriptedLeague::OnRequest(const ReceivedFrame& request) {
    if (request.Main() == kLeagueChannelMain && request.Sub() == kLeagueChannelSub) {
        bool start = false;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            start = ++m_iChannelRequests == m_Script.startAtChannelRequest && !m_bStarted;
        }
        if (start) (void)Start();
        return start;
    }
    if (request.Main() != kLeagueGroup) return false;
    XPacket view = request.View();
    switch (request.Sub()) {
    case kLeagueKickSub: {
        const std::uint32_t id = view.Read<std::uint32_t>();
        if (view.HasError()) {
            _Note("(34, 15) kick: unreadable");
            return true;
        }
        _Note("(34, 15) kick " + std::to_string(id));
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Kicked.push_back(id);
        }
        Bytes fields;
        Put<std::uint32_t>(fields, id);
        (void)_Send(kLeagueGroup, kLeagueKickResSub, fields, "(34, 40) kicked " + std::to_string(id));
        return true;
    }
    case kLeaguePositionSub: {
        STIdTwoBytes change;
        change.id = view.Read<std::uint32_t>();
        change.first = view.Read<std::uint8_t>();
        change.second = view.Read<std::uint8_t>();
        if (view.HasError()) {
            _Note("(34, 57) position change: unreadable");
            return true;
        }
        const std::string what = std::to_string(change.id) + " " + std::to_string(change.first) + " " +
                                 std::to_string(change.second);
        _Note("(34, 57) position change " + what);
        (void)_Send(kLeagueGroup, kLeaguePositionSub, LeagueScriptFields(kLeagueGroup, kLeaguePositionSub, change),
                    "(34, 57) position changed " + what);
        return true;
    }
    case kLeagueAttendanceSub:
        _Note("(34, 94) attendance information asked");
        (void)_Send(kLeagueGroup, kLeagueAttendanceSub,
                    LeagueScriptFields(kLeagueGroup, kLeagueAttendanceSub, Attendance()), "(34, 94) the attendance information");
        return true;
    default:
        _Note("(34, " + std::to_string(request.Sub()) + ") not answered");
        return true;
    }
}

bool ScriptedLeague::_Send(std::uint8_t mainCmd, std::uint8_t subCmd, const Bytes& fields, const std::string& what) {
    const bool sent = m_Server.Send(MakeFrame(mainCmd, subCmd, fields));
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        Bytes plain = {mainCmd, subCmd};
        plain.insert(plain.end(), fields.begin(), fields.end());
        m_Sent.push_back(std::move(plain));
    }
    _Note(what + (sent ? "" : " (not sent)"));
    return sent;
}

std::vector<Bytes> ScriptedLeague::GetSent() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Sent;
}

void ScriptedLeague::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back("league: " + line);
}

bool ScriptedLeague::IsStarted() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_bStarted;
}

std::vector<std::string> ScriptedLeague::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

std::vector<std::uint32_t> ScriptedLeague::GetKicked() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Kicked;
}

}  // namespace qmloop
