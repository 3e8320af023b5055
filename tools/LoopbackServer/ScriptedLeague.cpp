/*
 * Plays the server's side of the league protocol from a fixed script, so that a client can be
 * driven with known data. Requests enter through OnRequest, which starts the league at the
 * scripted channel request and hands group 34 to a chain of handlers until one takes it. A handler
 * reads the body, notes the request, builds a record and passes its fields to _Send, which frames
 * them, keeps a plain copy and notes the result. The journal, the copies and the counters are
 * shared under m_Lock. _Send and _Note take that lock themselves, so a caller must have released
 * it first.
 */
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
#include "ScriptedLeagueWire.h"

namespace qmloop {

using namespace league_wire;

// The server is held by reference and must outlive this object, while the script is taken by value
// and moved in. The points are set here without the lock, because no other thread can hold the
// object yet.
ScriptedLeague::ScriptedLeague(LoopbackServer& server, Script script) : m_Server(server), m_Script(std::move(script)) {
    // A level-2 guild holds two points (tb_League_Info): the emblem skill
    // took one, the repair discount the other.
    if (m_Script.repairSkill) m_bySkillPoints = 0;
}

// Builds the record anew at each call from the script, plus the current skill points and fund.
// Start sends it, and the hand-over answer searches its members for the new master, so a change to
// the roster here also changes who can be named there.
STLeagueInfoAnswer ScriptedLeague::LeagueAnswer() const {
    STLeagueInfoAnswer answer;
    STLeagueInfo& info = answer.info;
    info.leagueId = m_Script.leagueId;
    info.leagueLevel = 2;
    // Set by hand, so it must be kept in step with the four entries put into answer.members below.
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
    // The index is one less than the slot. This has to agree with the constructor, which takes the
    // remaining point away under the same flag.
    if (m_Script.repairSkill) info.skillLevels[6] = 1;  // the repair discount (slot 7) learned
    {
        // Both values are copied under one lock, so the record shows points and fund from the same
        // moment. The block ends the lock before the rest of the record is built.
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
    // The posts run from oldest to newest: 101 by the own character three hours back, 102 by Rin
    // two hours back, 103 by the own character one hour back. The index is unsigned, so 3 - i
    // relies on i staying below 3.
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

// Depends on the script alone and so needs no lock: the fund is a constant here, not m_i64Fund.
// The member count must match the two members listed below.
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
    // The own character joins at position 0, so the authority bits set for index 0 above are the
    // ones that apply to it.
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

// The same record travels inside the league information and as the answer to an attendance
// request, so the two agree. Its time, ten minutes before the server time, is also Mio's
// attendance time in LeagueAnswer.
STLeagueAttendanceInfo ScriptedLeague::Attendance() const {
    STLeagueAttendanceInfo attendance;
    attendance.value = m_Script.leagueId;
    attendance.value64 = m_Script.serverTime - 600;
    attendance.secondValue = 2;
    return attendance;
}

// The qualifier is needed: inside the class the plain name finds this member, which takes no
// argument, and hides the free function of the same name.
Bytes ScriptedLeague::WorldDateFields() const { return qmloop::WorldDateFields(m_Script.serverTime); }

bool ScriptedLeague::Start() {
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_bStarted) return false;
        // The flag is set in the same locked step that tests it, so of two callers one sends and
        // the other gets false. It is set before the first frame and stays set when a send fails,
        // so calling Start again does not repeat the frames.
        m_bStarted = true;
    }
    const bool date = _Send(4, 3, WorldDateFields(), "(4, 3) the world date");
    bool league = true;
    if (m_Script.startInLeague)
        league = _Send(kLeagueGroup, kLeagueInfoSub, LeagueScriptFields(kLeagueGroup, kLeagueInfoSub, LeagueAnswer()),
                       "(34, 7) league Lanterns: the client its master, Rin 7, Kai 5 offline, "
                       "Mio 0 in a maze; three posts; the attendance information");
    // In this and the next two steps _Send stands to the left of && on purpose. With league first,
    // one failed frame would short-circuit the expression and the later frames would not be tried;
    // this way each is sent and a failure is still remembered.
    if (m_Script.startInLeague)
        for (const STLeagueApplicant& applicant : _Applicants())
            league = _Send(kLeagueGroup, kLeagueApplicantAddSub,
                           LeagueScriptFields(kLeagueGroup, kLeagueApplicantAddSub, applicant),
                           "(34, 36) applicant " + std::to_string(applicant.characterId) + " " +
                               LeagueScriptNarrow(applicant.name)) &&
                     league;
    // This does not look at startInLeague, so a script that sets both flags gets the league and
    // the invitation. The inventory push below, in contrast, needs startInLeague as well.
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
            // The count goes up before the comparison, and also once the league has started. With
            // the default 2 the first request gives 1 == 2 and the second 2 == 2, which starts it;
            // -1 is not reached by a count rising from 0. An earlier direct call of Start leaves
            // this false.
            start = ++m_iChannelRequests == m_Script.startAtChannelRequest && !m_bStarted;
        }
        // Called after the lock has ended, because Start locks the same mutex and std::mutex is
        // not recursive. A failed send does not change the return value: the request still counts
        // as the one that started the league.
        if (start) (void)Start();
        return start;
    }
    if (request.Main() != kLeagueGroup) return false;
    // The first handler to return true ends the search, so a sub command handled in two places is
    // answered by the earlier one. The switch below gets what all of them declined.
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
            // The id is stored before the answer goes out, so whoever has seen the kick result
            // also finds the id in GetKicked. Any readable id is taken, repeated ones included;
            // the roster is not consulted.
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
        // One check covers all three reads, and none of the values is used before it. A body that
        // is too short is noted and counts as handled, but gets no answer.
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
        // An unknown sub command of the group is still claimed with true. It leaves a journal line
        // and no frame, so a client waiting for a reply gets none.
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
        // An empty text keeps every guild. Otherwise the match is a case-sensitive substring: "a"
        // with kind 0 keeps Oakhall and Elmgate but not Ashford, whose only A is a capital, and
        // with kind 1 it keeps the guilds of Brann and Sefa. Any kind other than 1 searches the
        // guild name.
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
    // Only the applied ids are shared state; the guild table is constant and needs no lock. The
    // ids are copied whole, whatever the filter left in the rows, so a search without a match
    // still reports them.
    std::lock_guard<std::mutex> lock(m_Lock);
    list.appliedLeagues = m_Applied;
    return list;
}

// True means the request is used up, which includes an unreadable one that is noted and left
// without an answer. False comes from the default case alone and must stay free of side effects,
// since the next handler then tries the same request.
bool ScriptedLeague::_OnGuildRequest(const ReceivedFrame& request) {
    XPacket view = request.View();
    switch (request.Sub()) {
    case kLeagueNameCheckSub: {
        STWideText<9> name;
        if (!Wire::ReadRecord(view, name)) {
            _Note("(34, 33) name check: unreadable");
            return true;
        }
        // The comparison is exact, so "taken" in small letters counts as free.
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
        // The new league lives in this answer alone. Nothing is stored, so LeagueAnswer goes on
        // describing the scripted league after a founding.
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
            // For a plain list this byte is just noted in the journal. GuildList is called with an
            // empty text and kind 0, so the three guilds come back whatever the client asked for.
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
            // Stored before the answer, so a list request that follows the result already shows
            // this id. Applying twice to one guild stores its id twice.
            m_Applied.push_back(apply.leagueId);
        }
        // The request record doubles as the answer: apart from this value, its fields go back as
        // they were read.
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
        // The loop binds to a member of the temporary answer, which keeps the whole temporary
        // alive until the loop ends. An accessor function returning a reference would not extend
        // its life in this way.
        for (const LeagueMemberInfo& m : LeagueAnswer().members)
            if (m.characterId == target) name = m.name;
        _Note("(34, 10) hand-over to " + std::to_string(target) + " " + LeagueScriptNarrow(name));
        STLeagueDelegate answer;
        answer.firstName = name;
        answer.secondName = m_Script.ownName;
        // An empty name means that no member has the asked id. The refusal uses the same sub
        // command as the success, so this value is what tells them apart.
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

// Returns the scripted applicants whose ids are not in m_Answered. The result is a separate vector
// and the lock ends with the call, so Start can loop over it while _Send takes the lock for each
// frame.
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
        // The hours are held in 64 bits, so the whole calculation is done in the width of the
        // server time. Tova's 5 hours give 18000 seconds before it.
        a.applicationTime = m_Script.serverTime - w.hoursAgo * 3600;
        a.characterClass = 1;
        out.push_back(a);
    }
    return out;
}

// Sends first and records afterwards, with the lock free during the send. The return value reports
// whether the server took the frame.
bool ScriptedLeague::_Send(std::uint8_t mainCmd, std::uint8_t subCmd, const Bytes& fields, const std::string& what) {
    const bool sent = m_Server.Send(MakeFrame(mainCmd, subCmd, fields));
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // The copy starts with the two command bytes, followed by the fields: the answer for a
        // name in use is kept as 34, 33, 1. It is kept even when the send failed; the journal line
        // then ends in "(not sent)".
        Bytes plain = {mainCmd, subCmd};
        plain.insert(plain.end(), fields.begin(), fields.end());
        m_Sent.push_back(std::move(plain));
    }
    // This has to stay outside the block above, since _Note locks the same mutex. As these are two
    // separate locks, entries from another thread may fall between the copy and its journal line.
    _Note(what + (sent ? "" : " (not sent)"));
    return sent;
}

// Returns a copy made under the lock, as GetJournal and GetKicked do, so the caller can read it at
// leisure while further requests add entries.
std::vector<Bytes> ScriptedLeague::GetSent() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Sent;
}

// Must be called without m_Lock held. The handlers note a request before they send its answer, so
// the journal reads in the order of the exchange.
void ScriptedLeague::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back("league: " + line);
}

// True as soon as Start has claimed the start, which is before its first frame is sent. To know
// that the frames have gone out, look at GetSent or the journal instead.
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
