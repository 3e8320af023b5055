#include "ScriptedLeague.h"

#include <memory>
#include <utility>

#include "Network/XPacket.h"
#include "Network/Records/LeagueManagementRecordLayouts.h"
#include "Network/Records/LeagueRecordLayouts.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Requests/RequestBodies.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kLeagueGroup = 34;
constexpr std::uint8_t kLeagueInfoSub = 7, kLeagueKickSub = 15, kLeagueKickResSub = 40, kLeaguePositionSub = 57,
                       kLeagueAttendanceSub = 94;
constexpr std::uint8_t kLeagueChannelMain = 241, kLeagueChannelSub = 1;
constexpr std::uint8_t kLeagueInventoryMoveSub = 84, kLeagueInventoryInfoSub = 86, kLeagueInventoryCastSub = 87;
constexpr std::uint8_t kLeagueCreateSub = 1, kLeagueDeleteSub = 2, kLeagueListSub = 3, kLeagueApplySub = 5,
                       kLeagueDelegateSub = 10, kLeagueSearchSub = 32, kLeagueNameCheckSub = 33,
                       kLeagueApplyResSub = 35, kLeagueDelegateResSub = 73;
constexpr std::uint32_t kFoundedLeagueId = 61;
constexpr std::uint8_t kLeagueBoardSub = 8, kLeagueWithdrawSub = 9, kLeagueJoinSub = 23, kLeagueAcceptSub = 24,
                       kLeagueRejectSub = 25, kLeagueApplicantAddSub = 36, kLeagueRejectResSub = 37,
                       kLeagueApplicantDeleteSub = 38, kLeagueWithdrawResSub = 39, kLeagueNoticeSub = 41,
                       kLeagueAuthSub = 50, kLeaguePositionNameSub = 51, kLeaguePositionNameResSub = 52,
                       kLeagueAuthResSub = 53, kLeagueOpenSub = 70, kLeagueRecruitSub = 71;
constexpr std::uint16_t kLeagueAcceptErrorCode = 21027;
constexpr std::uint8_t kLeagueInviteSub = 19, kLeagueInviteAcceptSub = 20, kLeagueMarkSub = 68;

std::string LeagueScriptNarrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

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
    info.values64[1] = m_Script.serverTime - 7200;  // the last notice change
    info.secondValue64 = m_Script.serverTime - 7200;  // the last recruitment-notice change
    info.authorityBits[7] = 0x7F;  // position 7 may do everything but the master's own
    info.authorityBits[5] = 0x02;
    info.skillLevels[1] = 1;  // the emblem skill (slot 2) learned
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        info.secondByte = m_bySkillPoints;
        info.fund = static_cast<std::uint64_t>(m_i64Fund);
    }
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

STLeagueInvite ScriptedLeague::Invitation() const {
    STLeagueInvite invite;
    invite.leagueName = L"Loopers";
    invite.firstName = L"maya01";  // the name the answer returns
    invite.secondName = L"Maya";   // the name the box shows
    invite.values[0] = m_Script.mayaId;
    invite.values[1] = m_Script.ownId;
    invite.values[2] = 7;  // handed back with the acceptance
    return invite;
}

STLeagueInfoAnswer ScriptedLeague::InvitedLeagueAnswer() const {
    STLeagueInfoAnswer answer;
    STLeagueInfo& info = answer.info;
    info.leagueId = m_Script.invitedLeagueId;
    info.leagueLevel = 2;
    info.memberCount = 2;
    info.leagueName = L"Loopers";
    info.masterId = m_Script.mayaId;
    info.masterName = L"Maya";
    info.leagueMark = m_Script.invitedLeagueMark;
    info.fund = 800;
    info.authorityBits[0] = 0x04;  // members may take from the league inventory
    LeagueMemberInfo maya = LeagueScriptMember(m_Script.mayaId, L"Maya", kLeagueMasterGrade, true, 40);
    LeagueMemberInfo own = LeagueScriptMember(m_Script.ownId, m_Script.ownName.c_str(), 0, true, 30);
    own.joinTime = m_Script.serverTime;
    answer.members = {maya, own};
    STLeagueApplicant applicant;
    applicant.leagueId = m_Script.invitedLeagueId;
    applicant.characterId = 0x00C10021;
    applicant.name = L"Juno";
    applicant.level = 12;
    applicant.applicationTime = m_Script.serverTime - 1800;
    answer.applicants = {applicant};
    STLeagueBoardPost post;
    post.postId = 301;
    post.secondId = m_Script.mayaId;
    post.writerName = L"Maya";
    post.text = L"Welcome aboard.";
    post.value64 = m_Script.serverTime - 600;
    answer.board = {post};
    STLeagueHistory founded;
    founded.kind = 1;
    founded.value64 = m_Script.serverTime - 86400;
    founded.firstName = L"Maya";
    STLeagueHistory joined;
    joined.kind = 1;
    joined.value64 = m_Script.serverTime;
    joined.firstName = m_Script.ownName;
    answer.history = {founded, joined};  // the older first: the client sorts
    answer.attendance.value = m_Script.invitedLeagueId;
    answer.attendance.value64 = m_Script.serverTime - 600;
    answer.lastByte = 1;  // announce the joining
    return answer;
}

STLeagueAttendanceInfo ScriptedLeague::Attendance() const {
    STLeagueAttendanceInfo attendance;
    attendance.value = m_Script.leagueId;
    attendance.value64 = m_Script.serverTime - 600;
    attendance.secondValue = 2;
    return attendance;
}

Bytes ScriptedLeague::WorldDateFields() const { return qmloop::WorldDateFields(m_Script.serverTime); }

bool ScriptedLeague::Start() {
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_bStarted) return false;
        m_bStarted = true;
    }
    const bool date = _Send(4, 3, WorldDateFields(), "(4, 3) the world date");
    bool league = true;
    if (m_Script.startInLeague)
        league = _Send(kLeagueGroup, kLeagueInfoSub, LeagueScriptFields(kLeagueGroup, kLeagueInfoSub, LeagueAnswer()),
                       "(34, 7) league Lanterns: the client its master, Rin 7, Kai 5 offline, "
                       "Mio 0 in a maze; three posts; the attendance information");
    if (m_Script.startInLeague)
        for (const STLeagueApplicant& applicant : _Applicants())
            league = _Send(kLeagueGroup, kLeagueApplicantAddSub,
                           LeagueScriptFields(kLeagueGroup, kLeagueApplicantAddSub, applicant),
                           "(34, 36) applicant " + std::to_string(applicant.characterId) + " " +
                               LeagueScriptNarrow(applicant.name)) &&
                     league;
    if (m_Script.inviteAtStart)
        league = _Send(kLeagueGroup, kLeagueInviteSub, LeagueScriptFields(kLeagueGroup, kLeagueInviteSub, Invitation()),
                       "(34, 19) invitation from Maya " + std::to_string(m_Script.mayaId) + " to Loopers") &&
                 league;
    if (m_Script.startInLeague && m_Script.pushInventoryAtStart)
        league = _Send(kLeagueGroup, kLeagueInventoryInfoSub, _InventoryFields(),
                       "(34, 86) the league inventory, unasked") &&
                 league;
    bool list = true;
    if (m_Script.pushListAtStart)
        list = _Send(kLeagueGroup, kLeagueListSub, LeagueScriptFields(kLeagueGroup, kLeagueListSub, GuildList()),
                     "(34, 3) three guilds, unasked");
    return date && league && list;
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
    if (_OnGuildRequest(request)) return true;
    if (_OnOfficerRequest(request)) return true;
    if (_OnInventoryRequest(request)) return true;
    if (_OnProgressRequest(request)) return true;
    if (_OnInvitationRequest(request)) return true;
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
        // The answer: the id, the new position, the second byte and result 0.
        const STIdAndFlag answer{change.id, change.first, change.second, 0};
        (void)_Send(kLeagueGroup, kLeaguePositionSub, LeagueScriptFields(kLeagueGroup, kLeaguePositionSub, answer),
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

STLeagueList ScriptedLeague::GuildList(const std::wstring& text, int kind) const {
    struct Guild {
        std::uint32_t id;
        const wchar_t* name;
        std::uint8_t level;
        std::uint32_t members;
        const wchar_t* master;
    };
    static constexpr Guild kGuilds[] = {{71, L"Oakhall", 3, 12, L"Brann"},
                                        {72, L"Elmgate", 5, 20, L"Sefa"},
                                        {73, L"Ashford", 3, 7, L"Tovin"}};
    STLeagueList list;
    for (const Guild& g : kGuilds) {
        const std::wstring field = kind == 1 ? g.master : g.name;
        if (!text.empty() && field.find(text) == std::wstring::npos) continue;
        STLeagueListEntry row;
        row.leagueId = g.id;
        row.memberCount = g.members;
        row.leagueLevel = g.level;
        row.leagueName = g.name;
        row.masterName = g.master;
        row.recruitNotice = L"All welcome.";
        list.leagues.push_back(row);
    }
    std::lock_guard<std::mutex> lock(m_Lock);
    list.appliedLeagues = m_Applied;
    return list;
}

bool ScriptedLeague::_OnGuildRequest(const ReceivedFrame& request) {
    XPacket view = request.View();
    switch (request.Sub()) {
    case kLeagueNameCheckSub: {
        STWideText<9> name;
        if (!Wire::ReadRecord(view, name)) {
            _Note("(34, 33) name check: unreadable");
            return true;
        }
        const bool taken = name.text == L"Taken";
        _Note("(34, 33) name check " + LeagueScriptNarrow(name.text));
        (void)_Send(kLeagueGroup, kLeagueNameCheckSub, Bytes{static_cast<std::uint8_t>(taken ? 1 : 0)},
                    taken ? "(34, 33) the name is in use" : "(34, 33) the name is free");
        return true;
    }
    case kLeagueCreateSub: {
        STLeagueCreateRequest create;
        if (!Wire::ReadRecord(view, create)) {
            _Note("(34, 1) founding: unreadable");
            return true;
        }
        _Note("(34, 1) founding " + LeagueScriptNarrow(create.leagueName) + " at NPC " + std::to_string(create.value));
        STLeagueCreateAnswer answer;
        answer.info.leagueId = kFoundedLeagueId;
        answer.info.leagueName = create.leagueName;
        answer.info.memberCount = 1;
        answer.info.masterId = m_Script.ownId;
        answer.info.masterName = m_Script.ownName;
        answer.member = LeagueScriptMember(m_Script.ownId, m_Script.ownName.c_str(), kLeagueMasterGrade, true, 30);
        (void)_Send(kLeagueGroup, kLeagueCreateSub, LeagueScriptFields(kLeagueGroup, kLeagueCreateSub, answer),
                    "(34, 1) founded " + LeagueScriptNarrow(create.leagueName));
        return true;
    }
    case kLeagueListSub:
    case kLeagueSearchSub: {
        const bool search = request.Sub() == kLeagueSearchSub;
        std::wstring text;
        int kind = 0;
        if (search) {
            STLeagueSearchRequest ask;
            if (!Wire::ReadRecord(view, ask)) {
                _Note("(34, 32) search: unreadable");
                return true;
            }
            text = ask.leagueName;
            kind = ask.searchKind;
        } else {
            kind = view.Read<std::uint8_t>();
        }
        const std::string sub = search ? "(34, 32)" : "(34, 3)";
        _Note(sub + (search ? " search " + std::to_string(kind) + " " + LeagueScriptNarrow(text)
                            : " list " + std::to_string(kind)));
        const STLeagueList list = GuildList(text, search ? kind : 0);
        (void)_Send(kLeagueGroup, request.Sub(), LeagueScriptFields(kLeagueGroup, request.Sub(), list),
                    sub + " " + std::to_string(list.leagues.size()) + " guilds");
        return true;
    }
    case kLeagueApplySub: {
        STLeagueApplicant apply;
        if (!Wire::ReadRecord(view, apply)) {
            _Note("(34, 5) application: unreadable");
            return true;
        }
        _Note("(34, 5) application to " + std::to_string(apply.leagueId) + " by " + std::to_string(apply.characterId) +
              " " + LeagueScriptNarrow(apply.name) + " level " + std::to_string(apply.level));
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Applied.push_back(apply.leagueId);
        }
        apply.values[2] = 0;  // the result
        (void)_Send(kLeagueGroup, kLeagueApplyResSub, LeagueScriptFields(kLeagueGroup, kLeagueApplyResSub, apply),
                    "(34, 35) application to " + std::to_string(apply.leagueId) + " taken");
        return true;
    }
    case kLeagueDeleteSub: {
        _Note("(34, 2) dissolution");
        (void)_Send(kLeagueGroup, kLeagueDeleteSub, Bytes{0, 0, 0, 0}, "(34, 2) dissolved");
        return true;
    }
    case kLeagueDelegateSub: {
        STThreeU32 ask;
        if (!Wire::ReadRecord(view, ask)) {
            _Note("(34, 10) hand-over: unreadable");
            return true;
        }
        const std::uint32_t target = ask.values[2];
        std::wstring name;
        for (const LeagueMemberInfo& m : LeagueAnswer().members)
            if (m.characterId == target) name = m.name;
        _Note("(34, 10) hand-over to " + std::to_string(target) + " " + LeagueScriptNarrow(name));
        STLeagueDelegate answer;
        answer.firstName = name;
        answer.secondName = m_Script.ownName;
        answer.lastValue = name.empty() ? 21014 : 0;
        (void)_Send(kLeagueGroup, kLeagueDelegateResSub,
                    LeagueScriptFields(kLeagueGroup, kLeagueDelegateResSub, answer),
                    "(34, 73) handed over to " + LeagueScriptNarrow(name) +
                        (name.empty() ? " (no such member: refused)" : ""));
        return true;
    }
    default:
        return false;
    }
}

std::vector<STLeagueApplicant> ScriptedLeague::_Applicants() const {
    struct Waiting {
        std::uint32_t id;
        const wchar_t* name;
        std::uint16_t level;
        std::uint64_t hoursAgo;
    };
    const Waiting waiting[] = {{m_Script.wrenId, L"Wren", 60, 1}, {m_Script.tovaId, L"Tova", 33, 5}};
    std::vector<STLeagueApplicant> out;
    std::lock_guard<std::mutex> lock(m_Lock);
    for (const Waiting& w : waiting) {
        bool answered = false;
        for (std::uint32_t id : m_Answered) answered = answered || id == w.id;
        if (answered) continue;
        STLeagueApplicant a;
        a.leagueId = m_Script.leagueId;
        a.characterId = w.id;
        a.name = w.name;
        a.level = w.level;
        a.applicationTime = m_Script.serverTime - w.hoursAgo * 3600;
        a.characterClass = 1;
        out.push_back(a);
    }
    return out;
}

bool ScriptedLeague::_OnOfficerRequest(const ReceivedFrame& request) {
    XPacket view = request.View();
    const std::uint8_t sub = request.Sub();
    const std::string asked = "(34, " + std::to_string(sub) + ")";
    switch (sub) {
    case kLeagueNoticeSub: {
        STLeagueNoticeRequest ask;
        if (!Wire::ReadRecord(view, ask)) break;
        _Note(asked + " notice " + LeagueScriptNarrow(ask.notice));
        const STLeagueNotice answer{ask.leagueId, ask.notice.substr(0, 800), m_Script.serverTime, 0};
        (void)_Send(kLeagueGroup, sub, LeagueScriptFields(kLeagueGroup, sub, answer), asked + " the notice changed");
        return true;
    }
    case kLeagueRecruitSub: {
        STLeagueRecruitRequest ask;
        if (!Wire::ReadRecord(view, ask)) break;
        _Note(asked + " recruitment notice " + LeagueScriptNarrow(ask.recruitNotice));
        const STLeagueRecruitNotice answer{ask.leagueId, ask.recruitNotice.substr(0, 50), m_Script.serverTime, 0};
        (void)_Send(kLeagueGroup, sub, LeagueScriptFields(kLeagueGroup, sub, answer),
                    asked + " the recruitment notice changed");
        return true;
    }
    case kLeagueBoardSub: {
        STLeagueBoardRequest ask;
        if (!Wire::ReadRecord(view, ask)) break;
        _Note(asked + " board line by " + LeagueScriptNarrow(ask.writerName) + ": " + LeagueScriptNarrow(ask.text));
        STLeagueBoardPost post;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            post.postId = m_NextPostId++;
        }
        post.secondId = m_Script.ownId;
        post.writerName = ask.writerName;
        post.text = ask.text.substr(0, 60);
        post.value64 = m_Script.serverTime;
        (void)_Send(kLeagueGroup, sub, LeagueScriptFields(kLeagueGroup, sub, post),
                    asked + " post " + std::to_string(post.postId));
        return true;
    }
    case kLeagueOpenSub: {
        STIdBytePair ask;
        if (!Wire::ReadRecord(view, ask)) break;
        _Note(asked + " public " + std::to_string(ask.value));
        (void)_Send(kLeagueGroup, sub, LeagueScriptFields(kLeagueGroup, sub, STIdBytePair{m_Script.leagueId, ask.value}),
                    asked + " the public setting " + std::to_string(ask.value));
        return true;
    }
    case kLeaguePositionNameSub: {
        STLeaguePositionNameRequest ask;
        if (!Wire::ReadRecord(view, ask)) break;
        _Note(asked + " position " + std::to_string(ask.position) + " named " + LeagueScriptNarrow(ask.name));
        const STLeaguePositionNames answer{ask.position, ask.name.substr(0, 10), 0, {}};
        (void)_Send(kLeagueGroup, kLeaguePositionNameResSub,
                    LeagueScriptFields(kLeagueGroup, kLeaguePositionNameResSub, answer), "(34, 52) the name taken");
        return true;
    }
    case kLeagueAuthSub: {
        STLeagueAuthTable ask;
        if (!Wire::ReadRecord(view, ask)) break;
        _Note(asked + " authorities");
        ask.value = 0;
        (void)_Send(kLeagueGroup, kLeagueAuthResSub, LeagueScriptFields(kLeagueGroup, kLeagueAuthResSub, ask),
                    "(34, 53) the authorities taken");
        return true;
    }
    case kLeagueWithdrawSub: {
        STOneU32 ask;
        if (!Wire::ReadRecord(view, ask)) break;
        _Note(asked + " leaving " + std::to_string(ask.value));
        (void)_Send(kLeagueGroup, kLeagueWithdrawResSub, Bytes(8, 0), "(34, 39) left the guild");
        return true;
    }
    case kLeagueAcceptSub: {
        STLeagueApplicantAccept ask;
        if (!Wire::ReadRecord(view, ask)) break;
        _Note(asked + " accept " + std::to_string(ask.characterId) + " " + LeagueScriptNarrow(ask.name));
        bool refuse = false;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            refuse = m_Script.acceptError && !m_bAcceptRefused;
            if (refuse) m_bAcceptRefused = true;
            else m_Answered.push_back(ask.characterId);
        }
        if (refuse) {
            const bool sent = m_Server.Send(ScriptedLogin::ErrorReply(kLeagueGroup, sub, kLeagueAcceptErrorCode));
            _Note("(34, 24) refused with an error reply " + std::to_string(kLeagueAcceptErrorCode) +
                  (sent ? "" : " (not sent)"));
            return true;
        }
        (void)_Send(kLeagueGroup, kLeagueApplicantDeleteSub,
                    LeagueScriptFields(kLeagueGroup, kLeagueApplicantDeleteSub, STValueBody<std::uint32_t>{ask.characterId}),
                    "(34, 38) applicant " + std::to_string(ask.characterId) + " deleted");
        LeagueMemberInfo joined =
            LeagueScriptMember(ask.characterId, ask.name.c_str(), 0, true, 60);
        (void)_Send(kLeagueGroup, kLeagueJoinSub, LeagueScriptFields(kLeagueGroup, kLeagueJoinSub, joined),
                    "(34, 23) " + LeagueScriptNarrow(ask.name) + " joined");
        return true;
    }
    case kLeagueRejectSub: {
        STFourU32 ask;
        if (!Wire::ReadRecord(view, ask)) break;
        _Note(asked + " reject " + std::to_string(ask.values[1]));
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Answered.push_back(ask.values[1]);
        }
        (void)_Send(kLeagueGroup, kLeagueRejectResSub,
                    LeagueScriptFields(kLeagueGroup, kLeagueRejectResSub, STFourU32{{ask.values[0], ask.values[1], 0, 0}}),
                    "(34, 37) rejected");
        (void)_Send(kLeagueGroup, kLeagueApplicantDeleteSub,
                    LeagueScriptFields(kLeagueGroup, kLeagueApplicantDeleteSub, STValueBody<std::uint32_t>{ask.values[1]}),
                    "(34, 38) applicant " + std::to_string(ask.values[1]) + " deleted");
        return true;
    }
    default:
        return false;
    }
    _Note(asked + " unreadable");
    return true;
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

namespace qmloop {

namespace {
// The sample's costume (tb_Item 722301) and the Star Brooch in its socket.
constexpr std::int32_t kBroochCostume = 722301;
constexpr std::uint32_t kBroochItem = 721113;

STItemSlotInfo LeagueInventoryEntry(std::uint16_t pos, std::int32_t itemId, std::int64_t serial) {
    STItemSlotInfo entry;
    entry.pos = STItemPos{15, pos};
    entry.item.itemId = itemId;
    entry.item.serial = serial;
    entry.item.count = 1;
    return entry;
}
}  // namespace

Bytes ScriptedLeague::_InventoryFields() {
    STLeagueInventoryInfo info;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_Inventory.empty() && m_Script.inviteAtStart) {
            // The sample costume with its first brooch socket filled, and the
            // chest.
            m_Inventory = {LeagueInventoryEntry(0, kBroochCostume, 0x7001), LeagueInventoryEntry(5, 5101, 0x7005)};
            m_Inventory[0].item.SetBroachState("100000000000000");
        } else if (m_Inventory.empty()) {
            m_Inventory = {LeagueInventoryEntry(0, 100200, 0x7001), LeagueInventoryEntry(5, 5101, 0x7005),
                           LeagueInventoryEntry(53, 9001, 0x7053)};
            if (m_Script.unknownItems) {
                m_Inventory.push_back(LeagueInventoryEntry(1, 99901, 0x7101));
                m_Inventory.push_back(LeagueInventoryEntry(2, 99902, 0x7102));
            }
        }
        info.items = m_Inventory;
    }
    if (m_Script.inviteAtStart) {
        STItemBroachInfo brooch;
        brooch.serial = 0x7001;
        brooch.values[0][0] = kBroochItem;
        info.brooches = {brooch};
    }
    return LeagueScriptFields(kLeagueGroup, kLeagueInventoryInfoSub, info);
}

bool ScriptedLeague::_OnInventoryRequest(const ReceivedFrame& request) {
    if (request.Sub() == kLeagueInventoryInfoSub) {
        (void)_Send(kLeagueGroup, kLeagueInventoryInfoSub, _InventoryFields(), "(34, 86) the league inventory");
        return true;
    }
    if (request.Sub() != kLeagueInventoryMoveSub) return false;
    XPacket view = request.View();
    STLeagueInventoryMove move;
    if (!Wire::ReadRecord(view, move)) {
        _Note("(34, 84) move: unreadable");
        return true;
    }
    bool cast = false;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        for (STItemSlotInfo& entry : m_Inventory) {
            if (move.mode == 2 && entry.pos.slotPos == move.sourcePos) entry.pos.slotPos = move.targetPos;
            else if (move.mode == 2 && entry.pos.slotPos == move.targetPos) entry.pos.slotPos = move.sourcePos;
        }
        if (move.mode == 0) {
            STItemSlotInfo put = LeagueInventoryEntry(move.targetPos, static_cast<std::int32_t>(move.sourceItemId),
                                                      move.sourceSerial);
            m_Inventory.push_back(put);
        }
        cast = !m_bInventoryCast;
        m_bInventoryCast = true;
    }
    (void)_Send(kLeagueGroup, kLeagueInventoryMoveSub, LeagueScriptFields(kLeagueGroup, kLeagueInventoryMoveSub, move),
                "(34, 84) move mode " + std::to_string(move.mode) + " from " + std::to_string(move.sourceType) + "/" +
                    std::to_string(move.sourcePos) + " to " + std::to_string(move.targetType) + "/" +
                    std::to_string(move.targetPos));
    if (cast) {
        STLeagueInventoryMoveCast other;
        other.valueByte = 0;
        other.values16[1] = 10;
        other.item = LeagueInventoryEntry(10, 9002, 0x7010).item;
        (void)_Send(kLeagueGroup, kLeagueInventoryCastSub,
                    LeagueScriptFields(kLeagueGroup, kLeagueInventoryCastSub, other),
                    "(34, 87) another member put 9002 in at 10");
    }
    return true;
}

namespace {

constexpr std::uint8_t kLeagueCardSub = 49, kLeagueCardResSub = 80, kLeagueExpSub = 81, kLeagueLevelUpSub = 82,
                       kLeagueSkillLearnSub = 83, kLeagueRaidInfoSub = 89, kLeagueRaidOpenSub = 90,
                       kLeagueRaidRankingSub = 93, kLeagueCheckInSub = 95, kLeagueSkillResetSub = 96;
constexpr std::int64_t kLeagueResetCost = 2000;

// The sample rows' fund cost of learning the row (tb_League_Skill f9).
std::int64_t LeagueScriptLearnCost(std::uint8_t row) {
    switch (row) {
    case 11: case 21: return 500;
    case 12: return 800;
    case 22: case 31: return 1000;
    case 32: return 2000;
    default: return 0;
    }
}

}  // namespace

bool ScriptedLeague::_OnProgressRequest(const ReceivedFrame& request) {
    XPacket view = request.View();
    const std::uint8_t sub = request.Sub();
    const std::string asked = "(34, " + std::to_string(sub) + ")";
    switch (sub) {
    case kLeagueSkillLearnSub: {
        STTwoU32TwoU8 ask;
        if (!Wire::ReadRecord(view, ask)) break;
        _Note(asked + " skill learn " + std::to_string(ask.third) + " learned " + std::to_string(ask.fourth));
        STLeagueSkillLearn answer;
        answer.values[0] = ask.first;
        answer.values[1] = ask.second;
        answer.bytes[0] = ask.third;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            if (m_bySkillPoints > 0) --m_bySkillPoints;
            m_i64Fund -= LeagueScriptLearnCost(ask.third);
            answer.bytes[3] = m_bySkillPoints;
            answer.value64 = static_cast<std::uint64_t>(m_i64Fund);
        }
        (void)_Send(kLeagueGroup, sub, LeagueScriptFields(kLeagueGroup, sub, answer),
                    asked + " skill row " + std::to_string(ask.third) + " learned, points " +
                        std::to_string(answer.bytes[3]) + ", fund " + std::to_string(answer.value64));
        return true;
    }
    case kLeagueSkillResetSub: {
        STTwoU32 ask;
        if (!Wire::ReadRecord(view, ask)) break;
        _Note(asked + " skill reset");
        STLeagueSkillReset answer;
        answer.values[1] = ask.first;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            if (m_i64Fund < kLeagueResetCost) {
                answer.values[0] = 28742;
            } else {
                m_i64Fund -= kLeagueResetCost;
                m_bySkillPoints = 2;
            }
            answer.valueByte = m_bySkillPoints;
            answer.values64[1] = static_cast<std::uint64_t>(m_i64Fund);
        }
        (void)_Send(kLeagueGroup, sub, LeagueScriptFields(kLeagueGroup, sub, answer),
                    asked + (answer.values[0] ? " refused 28742" : " skills reset"));
        return true;
    }
    case kLeagueCardSub: {
        STLeagueCardChange ask;
        if (!Wire::ReadRecord(view, ask)) break;
        _Note(asked + " emblem " + std::to_string(ask.leagueMark & 0xFFFF) + "/" + std::to_string(ask.leagueMark >> 16) +
              " item at " + std::to_string(ask.value16));
        STLeagueCardChange answer;
        answer.firstValue = ask.firstValue;
        answer.leagueMark = ask.leagueMark;
        (void)_Send(kLeagueGroup, sub, LeagueScriptFields(kLeagueGroup, sub, answer), asked + " the emblem changed");
        (void)_Send(kLeagueGroup, kLeagueCardResSub, Bytes{0, 0, 0, 0}, "(34, 80) emblem change result 0");
        return true;
    }
    case kLeagueRaidRankingSub: {
        _Note(asked + " raid ranking asked");
        STLeagueRaidRanking ranking;
        ranking.values[0] = m_Script.leagueId;
        ranking.values[1] = 3;
        ranking.values[2] = 40;
        ranking.value64 = 4200;
        const wchar_t* names[3] = {L"Oakhall", L"Elmgate", L"Lanterns"};
        for (std::uint32_t i = 0; i < 3; ++i) {
            STLeagueRaidRank rank;
            rank.id = 71 + i;
            rank.ranking = i + 1;
            rank.leagueMark = 101u << 16 | (i % 2 + 1);
            rank.score = 9000 - 1000 * i;
            rank.leagueName = names[i];
            rank.masterName = L"Brann";
            ranking.ranks.push_back(rank);
        }
        (void)_Send(kLeagueGroup, sub, LeagueScriptFields(kLeagueGroup, sub, ranking),
                    asked + " the ranking: own rank 3 of 40");
        return true;
    }
    case kLeagueRaidOpenSub: {
        STLeagueRaidOpenRequest ask;
        if (!Wire::ReadRecord(view, ask)) break;
        _Note(asked + " raid " + std::to_string(ask.value16) + " opened by " + std::to_string(ask.value));
        STLeagueRaidOpen answer;
        (void)_Send(kLeagueGroup, sub, LeagueScriptFields(kLeagueGroup, sub, answer), asked + " result 0");
        STLeagueRaidInfo raid;
        raid.values[0] = m_Script.leagueId;
        raid.values64[0] = 120;
        raid.value16 = 1;  // one opening used this week
        STLeagueRaidEntry entry;
        entry.values[0] = m_Script.rinId;
        entry.value64 = 300;
        raid.entries.push_back(entry);
        (void)_Send(kLeagueGroup, kLeagueRaidInfoSub, LeagueScriptFields(kLeagueGroup, kLeagueRaidInfoSub, raid),
                    "(34, 89) the raid information: Rin scored");
        return true;
    }
    case kLeagueCheckInSub: {
        _Note(asked + " check-in");
        STLeagueAttendanceCheck check;
        check.value = m_Script.ownId;
        check.value64 = m_Script.serverTime;
        check.values[0] = 1;
        (void)_Send(kLeagueGroup, sub, LeagueScriptFields(kLeagueGroup, sub, check), asked + " checked in");
        (void)_Send(kLeagueGroup, kLeagueExpSub, Bytes{40}, "(34, 81) 40 league experience");
        Bytes levelUp;
        Put<std::uint32_t>(levelUp, m_Script.leagueId);
        levelUp.push_back(3);  // the level
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_bySkillPoints = static_cast<std::uint8_t>(m_bySkillPoints + 2);
            levelUp.push_back(m_bySkillPoints);
        }
        const std::uint8_t levels[8] = {0, 1, 0, 0, 0, 0, 0, 0};
        levelUp.insert(levelUp.end(), std::begin(levels), std::end(levels));
        (void)_Send(kLeagueGroup, kLeagueLevelUpSub, levelUp, "(34, 82) the league reached level 3");
        return true;
    }
    default:
        return false;
    }
    _Note(asked + ": unreadable");
    return true;
}

}  // namespace qmloop

namespace qmloop {

bool ScriptedLeague::_OnInvitationRequest(const ReceivedFrame& request) {
    if (request.Sub() != kLeagueInviteAcceptSub) return false;
    XPacket view = request.View();
    STLeagueInviteAccept accept;
    if (!Wire::ReadRecord(view, accept)) {
        _Note("(34, 20) accept: unreadable");
        return true;
    }
    _Note("(34, 20) accept inviter " + std::to_string(accept.values[0]) + " invitee " +
          std::to_string(accept.values[1]) + " name " + LeagueScriptNarrow(accept.name) + " value " +
          std::to_string(accept.moreValues[0]));
    if (!m_Script.inviteAtStart) return true;
    (void)_Send(kLeagueGroup, kLeagueInfoSub, LeagueScriptFields(kLeagueGroup, kLeagueInfoSub, InvitedLeagueAnswer()),
                "(34, 7) league Loopers: Maya its master, the client at position 0, one applicant, one post, "
                "two history lines; announced");
    STLeagueInfoAlert mark;
    mark.values[0] = m_Script.ownId;
    mark.values[1] = m_Script.invitedLeagueId;
    mark.thirdValue = m_Script.invitedLeagueMark;
    mark.leagueName = L"Loopers";
    (void)_Send(kLeagueGroup, kLeagueMarkSub, LeagueScriptFields(kLeagueGroup, kLeagueMarkSub, mark),
                "(34, 68) the client's league mark");
    return true;
}

}  // namespace qmloop
