/*
 * Plays a second party member against the client on a loopback server, one request at a time.
 * OnRequest picks the branch by the request's main and sub number, the frame builders turn the
 * script's values into records, and _SendAll sends them and notes each one. Two flags and a
 * counter carry the state between calls: the invitation goes out once, and one acceptance counts.
 * They share m_Lock with the journal, and _Note takes that lock itself, so OnRequest has to let go
 * of it before it sends or notes.
 */
#include "ScriptedForce.h"

#include <cstring>
#include <string>

#include "Network/Commands/CommandIds.h"
#include "Network/Records/EventRecordLayouts.h"
#include "Network/Records/PartyRecordLayouts.h"
#include "Network/Records/RankingRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {
constexpr std::uint8_t kForce = 46;
constexpr std::uint8_t kForceMazeGroup = 17, kReadyCheckSub = 75, kReadyAnswerSub = 76;
constexpr std::uint8_t kForceEventGroup = 42, kScriptValuesSub = 16;

// Gives 0 when the body ends before the four bytes, so a short request yields id 0 rather than a
// read past its end. Offsets count from the main byte, which puts a request's first field at 2.
std::uint32_t U32At(const Bytes& body, std::size_t at) {
    if (body.size() < at + 4) return 0;
    std::uint32_t value = 0;
    std::memcpy(&value, body.data() + at, 4);
    return value;
}
}  // namespace

ScriptedForce::ScriptedForce(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {}

STPartyMemberInfo ScriptedForce::Rin() const {
    STPartyMemberInfo rin;
    rin.characterId = m_Script.rinId;
    rin.name = L"Rin";
    rin.byLevel = 30;
    rin.byClass = 1;
    rin.maxHp = 500;
    rin.hp = 500;
    rin.bLogin = 1;
    // The same location as in OwnRecord, so both members stand in one place.
    rin.location = m_Script.ownLocation;
    return rin;
}

STPartyMemberInfo ScriptedForce::OwnRecord() const {
    STPartyMemberInfo own;
    own.characterId = m_Script.ownId;
    own.name = L"Hero";
    own.byLevel = 20;
    own.byClass = 1;
    own.maxHp = 400;
    own.hp = 400;
    own.bLogin = 1;
    own.location = m_Script.ownLocation;
    return own;
}

std::vector<Bytes> ScriptedForce::InvitationFrames() const {
    STPartyInviteInfo invite;
    invite.nameA = L"Hero";
    invite.nameB = L"Rin";
    invite.inviterId = m_Script.rinId;
    return {ScriptedLogin::RecordFrame(kForce, 1, invite)};
}

// _SendAll pairs these frames by index with the labels listed in OnRequest, so a frame added or
// moved here needs its label added or moved there.
std::vector<Bytes> ScriptedForce::AcceptedFrames() const {
    STPartyInfo force;
    force.partyValueA = m_Script.forceId;
    force.partyValueB = m_Script.rinId;
    force.partyByteA = 1;  // join kind 1: formed
    force.members = {Rin(), OwnRecord()};
    STForceMatchingEnter matching;
    matching.members[0] = Rin();
    matching.members[1] = OwnRecord();
    matching.lastValue = 30;
    return {ScriptedLogin::RecordFrame(kForce, 9, force), ScriptedLogin::RecordFrame(kForce, 48, matching),
            ScriptedLogin::RecordFrame(kForce, 52, STOneU32{m_Script.forceId}),
            ScriptedLogin::RecordFrame(kForce, 50, STNoFields{})};
}

std::vector<Bytes> ScriptedForce::RinUpdateFrames() const {
    STPartyMemberUpdate levelUp{0, Rin()};
    levelUp.member.byLevel = 31;
    // Starts from the levelled-up member, not from Rin() again, so the level stays 31 when bLogin
    // drops to 0.
    STPartyMemberUpdate offline{0, levelUp.member};
    offline.member.bLogin = 0;
    STThreeU32 hp;
    hp.values[0] = m_Script.rinId;
    hp.values[1] = 250;
    hp.values[2] = 500;
    return {ScriptedLogin::RecordFrame(kForce, 6, levelUp), ScriptedLogin::RecordFrame(kForce, 18, hp),
            ScriptedLogin::RecordFrame(kForce, 6, offline)};
}

std::vector<Bytes> ScriptedForce::LeaveFrames() const {
    return {ScriptedLogin::RecordFrame(kForce, 5, STTwoIdsAndByte{0, m_Script.ownId, 0})};
}

bool ScriptedForce::OnRequest(const ReceivedFrame& request) {
    if (MakeCommand(request.Main(), request.Sub()) == eSUB_CMD_CHANNEL_INFO) {
        bool start = false;
        {
            std::lock_guard<std::mutex> guard(m_Lock);
            // Counts before it compares: with startAtChannelRequest 2 the first request makes the
            // counter 1 and the second makes it 2, which starts the script. Once invited, the left
            // side is false and the counter stands still.
            start = !m_bInvited && ++m_iChannelRequests == m_Script.startAtChannelRequest;
            if (start) m_bInvited = true;
        }
        // Outside the guard's block, because _SendAll ends up in _Note, which locks the same
        // mutex.
        if (start) return _SendAll(InvitationFrames(), {"(46, 1) Rin's invitation"});
        return false;
    }
    if (m_Script.mazeReady && request.Main() == kForceMazeGroup && request.Sub() == kReadyAnswerSub) {
        const Bytes& answer = request.body;
        // The number is read at 2 and the byte behind it at 6; a body too short for that byte is
        // noted with -1. The script values follow whatever the answer was.
        _Note("request (17, 76) ready " + std::to_string(U32At(answer, 2)) + " " +
              std::to_string(answer.size() > 6 ? answer[6] : -1));
        STEventLuaValues values;
        for (const std::string& text : m_Script.scriptValues) values.values.push_back({text});
        _SendAll({ScriptedLogin::RecordFrame(kForceEventGroup, kScriptValuesSub, values)}, {"(42, 16) three script values"});
        return true;
    }
    if (request.Main() != kForce) return false;
    const Bytes& body = request.body;
    switch (request.Sub()) {
    case 2: {
        // The acceptance: the target name, then the inviter's id.
        std::uint32_t inviter = 0;
        // Two texts come before the id, each led by a little-endian 16-bit byte count. A first
        // text of 6 bytes puts the second count at 4 + 6 = 10; if that count is 0, the id is at
        // 12. A body that ends early leaves the inviter 0.
        if (body.size() >= 4) {
            const std::size_t nameBytes = static_cast<std::size_t>(body[2] | (body[3] << 8));
            const std::size_t secondAt = 4 + nameBytes;
            const std::size_t secondBytes =
                body.size() >= secondAt + 2 ? static_cast<std::size_t>(body[secondAt] | (body[secondAt + 1] << 8)) : 0;
            inviter = U32At(body, secondAt + 2 + secondBytes);
        }
        _Note("request (46, 2) accept inviter " + std::to_string(inviter));
        bool accept = false;
        {
            std::lock_guard<std::mutex> guard(m_Lock);
            // A repeated acceptance, or one that names another inviter, is noted but sends
            // nothing.
            accept = !m_bAccepted && inviter == m_Script.rinId;
            if (accept) m_bAccepted = true;
        }
        if (accept)
            _SendAll(AcceptedFrames(), {"(46, 9) force 7 formed", "(46, 48) matching", "(46, 52) found",
                                        "(46, 50) ready check"});
        return true;
    }
    case 8:
        _Note("request (46, 8) cancel inviter " + std::to_string(U32At(body, 2)) + " reason " +
              std::to_string(U32At(body, 6)));
        return true;
    // The ready byte is only noted: 0 and 1 get the same updates.
    case 50:
        _Note("request (46, 50) ready " + std::to_string(body.size() > 2 ? body[2] : -1));
        _SendAll(RinUpdateFrames(), {"(46, 6) Rin at level 31", "(46, 18) Rin at 250 of 500", "(46, 6) Rin offline"});
        if (m_Script.mazeReady) {
            STIdBytePair question{m_Script.readyMazeId, 0};
            _SendAll({ScriptedLogin::RecordFrame(kForceMazeGroup, kReadyCheckSub, question)},
                     {"(17, 75) Rin's ready check for the sample maze"});
        }
        return true;
    case 5:
        _Note("request (46, 5) leave");
        _SendAll(LeaveFrames(), {"(46, 5) the client's character left"});
        return true;
    // Other subs of group 46 are claimed as well, with a line but no answer.
    default:
        _Note("request (46, " + std::to_string(request.Sub()) + ")");
        return true;
    }
}

// A failed send does not stop the rest. Each frame is tried and noted, and the result is true only
// if all of them went out. A frame without a label is noted as "frame".
bool ScriptedForce::_SendAll(const std::vector<Bytes>& frames, const std::vector<const char*>& what) {
    bool all = true;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const bool sent = m_Server.Send(frames[i]);
        all = all && sent;
        _Note(std::string("sent ") + (i < what.size() ? what[i] : "frame") + (sent ? "" : " (not sent)"));
    }
    return all;
}

void ScriptedForce::_Note(const std::string& line) {
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Journal.push_back(line);
}

std::vector<std::string> ScriptedForce::GetJournal() const {
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Journal;
}

std::size_t ScriptedForce::GetJournalSize() const {
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Journal.size();
}

}  // namespace qmloop
