/*
 * Plays the other members of a party, each road driven by requests and time. The lead road sends
 * the eight StepFrames one by one, the member road sends a party led by Rin and then changes her
 * HP, and the invitation road moves from stage to stage as the client answers. OnRequest starts
 * the clock at a chosen channel request; after that a step goes out only when Tick is called and
 * the step is due. m_iNextStep, m_bLeft, m_eInvitation and the journal are shared under m_Lock,
 * which is released before each send.
 */
#include "ScriptedParty.h"

#include "Network/Records/CharacterRecordLayouts.h"
#include "Network/Records/ContentRecordLayouts.h"
#include "Network/Records/HelperRecordLayouts.h"
#include "Network/Records/MazeResultRecordLayouts.h"
#include "Network/Records/NpcRecordLayouts.h"
#include "Network/Commands/CommandIds.h"
#include "Network/Records/PartyRecordLayouts.h"
#include "Network/Records/RankingRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Records/WorldEntryRecordLayouts.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kParty = 18;
constexpr std::uint8_t kPartyChannelMain = 241, kPartyChannelSub = 1;
// A 64-bit location carries the map above bit 32 and the channel in bits 24 to 31. The same shift
// builds the maze's enter key in ConsentFrames.
constexpr std::uint64_t kMapShift = 32;
constexpr std::uint8_t kMaze = 17, kMazeRequest = 71, kMazeConsent = 72, kMazeConsentEcho = 74, kMazeServer = 66,
                       kMazeEntry = 68;
constexpr std::uint8_t kPartyAccept = 2;
constexpr std::uint8_t kCharacter = 3, kGameServerEntry = 33;
constexpr std::uint8_t kRestart = 52, kRanking = 44;

// Builds a member record and derives the map and channel fields from the location, so that they
// agree with it. Location 0x0000271101000000 gives mazeKey 0x2711 = 10001 and memberChannel 1, the
// cast cutting off the map bits above the channel byte. A caller that changes the location
// afterwards has to set both fields again. The current HP comes before the maximum in the
// arguments.
STPartyMemberInfo Member(std::uint32_t id, const wchar_t* name, std::uint64_t location, bool online, int hp,
                         int maxHp) {
    STPartyMemberInfo m;
    m.characterId = id;
    m.name = name;
    m.byLevel = 30;
    m.byClass = 1;
    m.photoVariant = 0;
    m.location = location;
    m.mazeKey = static_cast<std::uint16_t>(location >> kMapShift);
    m.memberChannel = static_cast<std::uint8_t>(location >> 24);
    m.maxHp = maxHp;
    m.hp = hp;
    m.bLogin = online ? 1 : 0;
    return m;
}

}  // namespace

ScriptedParty::ScriptedParty(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {
    // A value of 0 asks for a default: one map id above the client's own, on the same channel.
    // From map 10001 that is map 10002, so Kai counts as being elsewhere.
    if (m_Script.elsewhere == 0) m_Script.elsewhere = m_Script.ownLocation + (std::uint64_t{1} << kMapShift);
}

STPartyMemberInfo ScriptedParty::OwnRecord() const {
    return Member(m_Script.ownId, L"Own", m_Script.ownLocation, true, 500, 500);
}
STPartyMemberInfo ScriptedParty::Rin() const {
    return Member(m_Script.rinId, L"Rin", m_Script.ownLocation, true, 300, 300);
}
STPartyMemberInfo ScriptedParty::Kai() const {
    return Member(m_Script.kaiId, L"Kai", m_Script.elsewhere, true, 200, 400);
}
STPartyMemberInfo ScriptedParty::Mio() const {
    return Member(m_Script.mioId, L"Mio", m_Script.ownLocation, false, 0, 250);
}
STPartyMemberInfo ScriptedParty::Ash() const {
    return Member(m_Script.ashId, L"Ash", m_Script.ownLocation, true, 280, 280);
}

// The position in the vector is the step number. The order must match kWhat in _Send, and the
// deletion must stay last, because Tick treats step kStepCount - 1 as the end of the party.
std::vector<Bytes> ScriptedParty::StepFrames() const {
    std::vector<Bytes> frames;
    STPartyInfo info;
    info.partyValueA = m_Script.partyId;
    info.partyValueB = m_Script.ownId;  // the client leads
    info.members = {OwnRecord(), Rin(), Kai(), Mio()};
    frames.push_back(ScriptedLogin::RecordFrame(kParty, 9, info));
    frames.push_back(ScriptedLogin::RecordFrame(kParty, 18, STThreeU32{{m_Script.rinId, 150, 300}}));
    frames.push_back(ScriptedLogin::RecordFrame(kParty, 18, STThreeU32{{m_Script.rinId, 0, 300}}));
    frames.push_back(ScriptedLogin::RecordFrame(kParty, 16, Ash()));
    frames.push_back(ScriptedLogin::RecordFrame(kParty, 3, STValueBody<std::uint32_t>{m_Script.rinId}));
    // Kai's record was derived from the other location, so the map and channel fields are set
    // again along with the new one; otherwise they would still name the old map.
    STPartyMemberUpdate kaiHere;
    kaiHere.member = Kai();
    kaiHere.member.location = m_Script.ownLocation;
    kaiHere.member.mazeKey = static_cast<std::uint16_t>(m_Script.ownLocation >> kMapShift);
    kaiHere.member.memberChannel = static_cast<std::uint8_t>(m_Script.ownLocation >> 24);
    frames.push_back(ScriptedLogin::RecordFrame(kParty, 6, kaiHere));
    frames.push_back(ScriptedLogin::RecordFrame(kParty, 5, STTwoIdsAndByte{m_Script.partyId, m_Script.ashId, 0}));
    frames.push_back(ScriptedLogin::RecordFrame(kParty, 7, OwnRecord()));
    return frames;
}

// The handlers see each request first, whatever its command, and pick out their own. Only the
// channel request goes on to the start check below.
void ScriptedParty::OnRequest(const ReceivedFrame& request) {
    _OnInvitationRequest(request);
    _OnLeaveRequest(request);
    _OnRecruitRequest(request);
    _OnMatchingRequest(request);
    if (request.Main() != kPartyChannelMain || request.Sub() != kPartyChannelSub) return;
    bool start = false;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // The counter goes up with each channel request, even after the start, and the comparison
        // is for equality: with 2 as the setting, the request that brings the count to 2 starts
        // the script and later ones do not.
        start = ++m_iChannelRequests == m_Script.startAtChannelRequest && !m_bStarted;
        if (start) {
            m_bStarted = true;
            m_Start = std::chrono::steady_clock::now();
        }
    }
    // Called after the lock's scope has ended, since Tick locks the same non-recursive mutex. Step
    // 0 is due at once, so the first frames leave with this call.
    if (start) Tick();
}

void ScriptedParty::Tick() {
    const auto now = std::chrono::steady_clock::now();
    if (m_Script.memberRoad) {
        _TickMemberRoad(now);
        return;
    }
    // Sends everything that is due, not just one step. With 2 seconds per step, a first Tick 5
    // seconds after the start sends steps 0, 1 and 2, due at 0, 2 and 4. The time is read once
    // before the loop, so a slow send does not pull in further steps.
    for (;;) {
        int step = 0;
        bool invite = false;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            if (!m_bStarted || m_iNextStep >= kStepCount) return;
            if (now < m_Start + std::chrono::seconds(m_Script.stepSeconds * m_iNextStep)) return;
            // The step is claimed under the lock before it is sent, so two calls at the same time
            // cannot send the same one.
            step = m_iNextStep++;
            // After the client's own leave the lead party is gone: none of
            // its later steps goes out; the invitation road still comes when
            // the deletion would have.
            if (m_bLeft) {
                // Skipped steps are still used up at their due time, so the last one is reached
                // when the deletion would have been sent. Step -1 then keeps _Send from running
                // while the invitation can still start.
                if (step < kStepCount - 1) continue;
                invite = m_Script.inviteAfterLead;
                step = -1;
            }
        }
        if (step >= 0) _Send(step);
        // The first half serves the normal end of the party, the second the end after the client's
        // leave. The result is dropped because StartInvitation notes a failed send itself, and
        // refuses harmlessly if an invitation is already under way.
        if ((step == kStepCount - 1 && m_Script.inviteAfterLead) || invite) (void)StartInvitation();
    }
}

void ScriptedParty::_Send(int step) {
    static constexpr const char* kWhat[kStepCount] = {
        "(18, 9) party information: led by the client, Rin here, Kai elsewhere, Mio offline",
        "(18, 18) Rin at 150 of 300",
        "(18, 18) Rin at 0 of 300",
        "(18, 16) Ash joins",
        "(18, 3) Rin leads",
        "(18, 6) Kai at the client's location",
        "(18, 5) Ash leaves",
        "(18, 7) the party is deleted",
    };
    const std::vector<Bytes> frames = StepFrames();
    const bool sent = m_Server.Send(frames[static_cast<std::size_t>(step)]);
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Journal.push_back(std::string("party: ") + kWhat[step] + (sent ? "" : " (not sent)"));
    }
    // The search frames follow the party information directly and have no due times of their own.
    // They are paired with kSearchWhat by index without a bound check, so SearchFrames may return
    // at most four frames.
    if (step != 0 || !m_Script.partySearch) return;
    static constexpr const char* kSearchWhat[] = {"(18, 54) two recruit notices", "(18, 48) a matching with Kai",
                                                  "(18, 52) Kai leads the matching", "(18, 50) the ready check"};
    const std::vector<Bytes> search = SearchFrames();
    for (std::size_t i = 0; i < search.size(); ++i) {
        const bool searchSent = m_Server.Send(search[i]);
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Journal.push_back(std::string("party: ") + kSearchWhat[i] + (searchSent ? "" : " (not sent)"));
    }
}


STPartyMemberInfo ScriptedParty::Host() const {
    return Member(m_Script.rinId, L"Rin", m_Script.ownLocation, true, 300, 300);
}

// Rin's character comes into view before her invitation, under the same id that the invitation
// names as inviter. StartInvitation passes its two labels in this order.
std::vector<Bytes> ScriptedParty::InvitationFrames() const {
    STCharInfoEx rin;
    rin.objectId = m_Script.rinId;
    rin.base.name = L"Rin";
    rin.base.charClass = 1;
    rin.level = 30;
    rin.header.mapId = static_cast<std::int16_t>(m_Script.worldId);
    rin.header.x = 180.0f;
    rin.header.y = 90.0f;
    STPartyInviteInfo invite;
    invite.nameA = L"Rin";
    invite.nameB = L"Rin";
    invite.inviterId = m_Script.rinId;
    return {ScriptedLogin::RecordFrame(4, 17, rin), ScriptedLogin::RecordFrame(kParty, 1, invite)};
}

// Forms the party, adds Kai, hands the lead to the client and back to Rin, and ends with the maze
// request, so Rin leads again when she asks. The six frames pair by position with the labels in
// _OnInvitationRequest.
std::vector<Bytes> ScriptedParty::PartyFormedFrames() const {
    STPartyInfo info;
    info.partyValueA = m_Script.partyId;
    info.partyValueB = m_Script.rinId;  // Rin leads
    info.partyByteA = 1;                // formed
    info.members = {OwnRecord(), Host()};
    STMazePartyConfirm request;
    request.value = m_Script.mazeId;
    return {ScriptedLogin::RecordFrame(kParty, 9, info),
            ScriptedLogin::RecordFrame(kParty, 16, Kai()),
            ScriptedLogin::RecordFrame(kParty, 18, STThreeU32{{m_Script.kaiId, 200, 400}}),
            ScriptedLogin::RecordFrame(kParty, 3, STValueBody<std::uint32_t>{m_Script.ownId}),
            ScriptedLogin::RecordFrame(kParty, 3, STValueBody<std::uint32_t>{m_Script.rinId}),
            ScriptedLogin::RecordFrame(kMaze, kMazeRequest, request)};
}

std::vector<Bytes> ScriptedParty::ConsentFrames() const {
    STBattleZoneEnterInfo server;
    server.head.serverAddress = m_Script.address;
    // The maze server is this same server, so the client comes back to the same port. The field is
    // signed, and a port above 32767 turns negative with the same 16 bits: 50000 is stored as
    // -15536.
    server.head.serverPort = static_cast<std::int16_t>(m_Server.GetPort());
    // The maze id is widened to 64 bits before the shift, because shifting a 32-bit value by 32 is
    // undefined. The key has the layout of a location with only the map part set.
    server.head.enterKey = static_cast<std::int64_t>(std::uint64_t{m_Script.mazeId} << kMapShift);
    server.value64 = server.head.enterKey;
    server.secondValue32 = 0;  // no refusal
    return {ScriptedLogin::RecordFrame(kMaze, kMazeConsentEcho, STValueBody<std::uint32_t>{m_Script.ownId}),
            ScriptedLogin::RecordFrame(kMaze, kMazeServer, server)};
}

std::vector<Bytes> ScriptedParty::MazeEntryFrames() const {
    STObjectInfoHeader entry;
    entry.mapId = static_cast<std::int16_t>(m_Script.mazeId);
    entry.x = m_Script.mazeEntry[0];
    entry.y = m_Script.mazeEntry[1];
    entry.z = m_Script.mazeEntry[2];
    entry.direction = m_Script.mazeEntry[3];
    STRestartUpdate restart;
    restart.entries = {STTwoU32{m_Script.kaiId, 1}};
    STRankingList ranking;
    ranking.rankingType = static_cast<std::uint16_t>(m_Script.rankingType);
    STRankingEntry first;
    first.rankingType = ranking.rankingType;
    first.rank = 1;
    first.characterClass = 1;
    first.point = 900;
    ranking.entries = {first};
    return {ScriptedLogin::RecordFrame(kMaze, kMazeEntry, entry), ScriptedLogin::RecordFrame(kRestart, 1, restart),
            ScriptedLogin::RecordFrame(kRanking, 1, ranking)};
}

bool ScriptedParty::StartInvitation() {
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // Test and change happen under one lock, so only one of two callers gets to send. The
        // stage is set before the frames leave, since the client's accept may arrive before Send
        // returns and is only taken in stage kInvited. False means either that an invitation had
        // already begun or that a frame was not sent; in the second case the stage stays kInvited.
        if (m_eInvitation != Invitation::kNone) return false;
        m_eInvitation = Invitation::kInvited;
    }
    return _SendAll(InvitationFrames(), {"(4, 17) Rin in view", "(18, 1) Rin invites"});
}

ScriptedParty::Invitation ScriptedParty::GetInvitationStage() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_eInvitation;
}

// Walks the invitation forward: (18, 2) moves kInvited to kAsked, (17, 72) moves kAsked to
// kConnecting or kRefused, and (3, 33) moves kConnecting to kEntered. A request that does not fit
// the current stage is ignored here, so a repeated accept does not form the party twice. Each
// branch sets the new stage before it sends, for the client may answer while the frames are still
// going out.
void ScriptedParty::_OnInvitationRequest(const ReceivedFrame& request) {
    Invitation stage = GetInvitationStage();
    if (stage == Invitation::kInvited && request.Main() == kParty && request.Sub() == kPartyAccept) {
        XPacket view = request.View();
        const std::uint32_t inviter = view.Read<std::uint32_t>();
        _Note("(18, 2) the client accepts " + std::to_string(inviter));
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_eInvitation = Invitation::kAsked;
        }
        _SendAll(PartyFormedFrames(),
                 {"(18, 9) the party of the client and Rin, Rin leading", "(18, 16) Kai added",
                  "(18, 18) Kai at 200 of 400", "(18, 3) the client leads", "(18, 3) Rin leads again",
                  "(17, 71) Rin asks for the maze"});
        return;
    }
    if (stage == Invitation::kAsked && request.Main() == kMaze && request.Sub() == kMazeConsent) {
        XPacket view = request.View();
        const std::uint32_t maze = view.Read<std::uint32_t>();
        const std::uint8_t answer = view.Read<std::uint8_t>();
        _Note("(17, 72) the client answers " + std::to_string(answer) + " for maze " + std::to_string(maze));
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            // Only the answer 1 counts as consent. Any other value ends in kRefused, for which
            // there is no branch here, and nothing is sent.
            m_eInvitation = answer == 1 ? Invitation::kConnecting : Invitation::kRefused;
        }
        if (answer == 1) _SendAll(ConsentFrames(), {"(17, 74) the consent echoed", "(17, 66) the maze server: this one"});
        return;
    }
    if (stage == Invitation::kConnecting && request.Main() == kCharacter && request.Sub() == kGameServerEntry) {
        _Note("(3, 33) the client enters the maze server");
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_eInvitation = Invitation::kEntered;
        }
        _SendAll(MazeEntryFrames(),
                 {"(17, 68) into the maze", "(52, 1) Kai ready to restart", "(44, 1) a ranking list"});
    }
}

bool ScriptedParty::_SendAll(const std::vector<Bytes>& frames, const std::vector<const char*>& what) {
    bool all = true;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const bool sent = m_Server.Send(frames[i]);
        // A failed frame does not stop the ones after it, and each gets its own line. The result
        // is true only when all went out, which also holds for an empty list.
        all = all && sent;
        _Note(std::string(i < what.size() ? what[i] : "frame") + (sent ? "" : " (not sent)"));
    }
    return all;
}

// Takes m_Lock itself, so it must not be called while the lock is held: std::mutex is not
// recursive and the thread would block on itself.
void ScriptedParty::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back("party: " + line);
}

bool ScriptedParty::IsStarted() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_bStarted;
}

bool ScriptedParty::IsDone() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    // The conditional covers the whole right-hand side. The member road is done only when the
    // client has left; the lead road is done after its last step or after a leave, even if the
    // invitation is still to come.
    return m_Script.memberRoad ? m_bLeft : m_iNextStep >= kStepCount || m_bLeft;
}

// ---- the member road ----

Bytes ScriptedParty::MemberPartyFrame() const {
    STPartyInfo info;
    info.partyValueA = m_Script.partyId;
    info.partyValueB = m_Script.rinId;  // Rin leads
    info.members = {OwnRecord(), Rin(), Kai(), Mio()};
    return ScriptedLogin::RecordFrame(kParty, 9, info);
}

Bytes ScriptedParty::OwnLeaveFrame() const {
    return ScriptedLogin::RecordFrame(kParty, 5, STTwoIdsAndByte{m_Script.partyId, m_Script.ownId, 0});
}

bool ScriptedParty::HasLeft() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_bLeft;
}

// Uses the same step counter and clock as the lead road, which is possible because Tick runs only
// one of the two. The client's leave stops it at once, while the lead road goes on counting its
// steps.
void ScriptedParty::_TickMemberRoad(std::chrono::steady_clock::time_point now) {
    for (;;) {
        int step = 0;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            // The comparison lets step kMemberHpSteps through: step 0 is the party information,
            // and steps 1 to kMemberHpSteps are the HP changes.
            if (!m_bStarted || m_bLeft || m_iNextStep > kMemberHpSteps) return;
            if (now < m_Start + std::chrono::seconds(m_Script.stepSeconds * m_iNextStep)) return;
            step = m_iNextStep++;
        }
        if (step == 0) {
            const bool sent = m_Server.Send(MemberPartyFrame());
            _Note(std::string("(18, 9) party information: led by Rin, Rin here, Kai elsewhere, Mio offline") +
                  (sent ? "" : " (not sent)"));
            _SendOwnHelper();
            _SendPortalOpen();
            continue;
        }
        // Odd steps lower Rin to 150 and even ones restore 300, so each update differs from the
        // one before it.
        const std::uint32_t hp = step % 2 == 1 ? 150 : 300;
        const bool sent = m_Server.Send(ScriptedLogin::RecordFrame(kParty, 18, STThreeU32{{m_Script.rinId, hp, 300}}));
        _Note("(18, 18) Rin at " + std::to_string(hp) + " of 300" + (sent ? "" : " (not sent)"));
    }
}

// The district's portal opening (4, 9): its id, enabled, not an exit
// portal. A character standing in it as a party member is carried through.
void ScriptedParty::_SendPortalOpen() {
    // An id of 0 means that the script opens no portal; neither a frame nor a line results.
    if (m_Script.openedPortal == 0) return;
    Bytes body;
    Put(body, m_Script.openedPortal);
    Put(body, std::uint8_t{1});
    Put(body, std::uint8_t{0});
    const bool sent = m_Server.Send(MakeFrame(4, 9, body));
    _Note("(4, 9) portal " + std::to_string(m_Script.openedPortal) + " opens" + (sent ? "" : " (not sent)"));
}

// The own helper companion: the helper list, its summon and its coming
// into view as a helper monster, which makes it the party's helper member.
void ScriptedParty::_SendOwnHelper() {
    constexpr std::uint8_t kHelperMain = 39;
    STHelperList list;
    // The helper id ties the three messages together: it is listed here, named in the summon
    // record and used as the monster's object id. The monster's owner is the client's character,
    // the same id the summon record carries.
    list.helpers.emplace_back().helperId = m_Script.helperId;
    list.helpers.back().summoned = 1;
    list.helpers.back().order = 1;
    bool sent = m_Server.Send(ScriptedLogin::RecordFrame(kHelperMain, 1, list));
    // The summon record: its owner (the client's character), the object the
    // helper is out as, summoned.
    STHelperSummonResult summon;
    summon.value = m_Script.ownId;
    summon.helperId = m_Script.helperId;
    summon.summon = 1;
    summon.helper = list.helpers.back();
    // Send stands on the left of the && so that it runs even after an earlier failure; the other
    // way round, short-circuiting would skip the frame.
    sent = m_Server.Send(ScriptedLogin::RecordFrame(kHelperMain, 2, summon)) && sent;
    STMonsterInList in;
    STMonsterInfo& m = in.monsters.emplace_back();
    m.objectId = m_Script.helperId;
    m.header.x = m_Script.helperPosition[0];
    m.header.y = m_Script.helperPosition[1];
    m.header.z = m_Script.helperPosition[2];
    m.hp = m.maxHp = m.monsterHp = m.monsterMaxHp = 500;
    m.tableId = m_Script.helperTable;
    m.level = 1;
    m.ownerId = m_Script.ownId;
    sent = m_Server.Send(ScriptedLogin::RecordFrame(GetMainCmd(eSUB_CMD_IN_INFO_MONSTER),
                                                    GetSubCmd(eSUB_CMD_IN_INFO_MONSTER), in)) &&
           sent;
    _Note(std::string("(39, 1) (39, 2) the own helper listed and summoned, and in view") + (sent ? "" : " (not sent)"));
}

void ScriptedParty::_OnLeaveRequest(const ReceivedFrame& request) {
    if (request.Main() != kParty || request.Sub() != 5) return;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // The lead road's party exists from its information to its deletion.
        const bool inParty = m_Script.memberRoad || (m_iNextStep > 0 && m_iNextStep < kStepCount);
        // On the lead road a leave counts while m_iNextStep is 1 to kStepCount - 1, that is, after
        // step 0 is claimed and before the deletion is. On the member road the start is enough. A
        // second leave is ignored.
        if (!m_bStarted || m_bLeft || !inParty) return;
        // Set before the answer is sent, so a Tick on another thread that has not yet claimed its
        // step sends no more party news after the leave.
        m_bLeft = true;
    }
    _Note("(18, 5) the client leaves");
    const bool sent = m_Server.Send(OwnLeaveFrame());
    _Note(std::string("(18, 5) the client's character left the party") + (sent ? "" : " (not sent)"));
}

// ---- the recruit board's requests ----

std::vector<std::string> ScriptedParty::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

}  // namespace qmloop
