// The party answer set's search: the recruit notices and the matching sent
// after the party information, the recruit board's answers and the party
// matching's entry.
#include "ScriptedParty.h"

#include "Network/Records/PartyRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kPartySearchGroup = 18;

}  // namespace

// Both notices are Kai's and differ only in their seconds, so a client that lists them gets one
// short and one long entry. SearchFrames sends this list unasked and RecruitAnswerFrames sends it
// for sub 54, so a change here shows in both.
STPartyRecruitList ScriptedParty::RecruitNotices() const {
    STPartyRecruitList notices;
    for (const std::uint32_t seconds : {61u, 3600u}) {
        STPartyRecruitInfo notice;
        notice.title = L"Crypt run";
        notice.minLevel = 1;
        notice.maxLevel = 60;
        notice.leaderName = L"Kai";
        notice.memberCount = 2;
        notice.value = seconds;
        // The duration doubles as the id, giving recruits 61 and 3600. A further duration has to
        // differ from these and from kOwnRecruitId (900), or two recruits would share an id.
        notice.recruitId = seconds;
        notice.lastValue = m_Script.kaiId;
        notice.portalId = m_Script.boardPortal;
        notice.groupKind = 1;
        notices.entries.push_back(notice);
    }
    notices.flag = 1;
    return notices;
}

// Kai takes slot 0 and the client's character slot 1. SearchFrames and _OnMatchingRequest both
// send this record, so an unasked matching and a requested one are identical.
STPartyMatchingEnterInfo ScriptedParty::Matching() const {
    STPartyMatchingEnterInfo matching;
    matching.members[0] = Kai();
    matching.members[1] = OwnRecord();
    matching.lastValue = 30;
    return matching;
}

// The order matters: 48 brings the matching with its members, while 52 after it carries only Kai's
// id and 50 no fields at all, so both rely on the matching already sent.
std::vector<Bytes> ScriptedParty::SearchFrames() const {
    const STPartyRecruitList notices = RecruitNotices();
    const STPartyMatchingEnterInfo matching = Matching();
    return {ScriptedLogin::RecordFrame(kPartySearchGroup, 54, notices), ScriptedLogin::RecordFrame(kPartySearchGroup, 48, matching),
            ScriptedLogin::RecordFrame(kPartySearchGroup, 52, STValueBody<std::uint32_t>{m_Script.kaiId}),
            ScriptedLogin::RecordFrame(kPartySearchGroup, 50, STNoFields{})};
}

// ---- the invitation road ----

STPartyRecruitInfo ScriptedParty::OwnRecruit() const {
    // Sub 56 hands this record out under kOwnRecruitId and sub 61 deletes that same id, so both
    // have to keep using the constant. As in Kai's notices, lastValue is the poster's character
    // id.
    STPartyRecruitInfo own;
    own.title = L"hunt";
    own.minLevel = 1;
    own.maxLevel = 76;
    own.leaderName = L"Hero";
    own.memberCount = 1;
    own.value = 600;
    own.recruitId = kOwnRecruitId;
    own.lastValue = m_Script.ownId;
    own.groupKind = 1;
    return own;
}

// Only builds frames; sending and journal lines are left to _OnRecruitRequest. Of the cases, just
// 57 and 64 read the body, and an unlisted sub gives an empty list.
std::vector<Bytes> ScriptedParty::RecruitAnswerFrames(std::uint8_t sub, const Bytes& body) const {
    // Reads four bytes, lowest first, and gives 0 when the body ends too early. With bytes 84 03
    // 00 00 (hex) at offset 2, u32At(2) is 0x84 + 0x03 * 256 = 132 + 768 = 900. The top byte is
    // widened before its shift because 128 or more shifted by 24 does not fit a signed int.
    const auto u32At = [&body](std::size_t at) -> std::uint32_t {
        if (body.size() < at + 4) return 0;
        return static_cast<std::uint32_t>(body[at] | (body[at + 1] << 8) | (body[at + 2] << 16) |
                                          (static_cast<std::uint32_t>(body[at + 3]) << 24));
    };
    switch (sub) {
    case 54:  // the board's list: the two recruit notices
        return {ScriptedLogin::RecordFrame(kPartySearchGroup, 54, RecruitNotices())};
    case 65: {  // the members of a recruit: Kai leading, Mio
        STPartyRecruitApplyInfo info;
        info.result = 1;
        info.values[0] = 7;  // two values the client passes over
        info.values[1] = 9;
        info.values[2] = m_Script.kaiId;  // the fourth field goes to the list: the leader
        info.members = {Kai(), Mio()};
        return {ScriptedLogin::RecordFrame(kPartySearchGroup, 65, info)};
    }
    // A body shorter than 6 bytes is still answered, with id 0.
    case 57:  // applied: one application made
        return {ScriptedLogin::RecordFrame(kPartySearchGroup, 57, STIdBytePair{u32At(2), 1})};
    case 64:  // withdrawn
        return {ScriptedLogin::RecordFrame(kPartySearchGroup, 64, STTwoU32{m_Script.ownId, u32At(2)})};
    // The posted fields are not read: whatever the client typed, the answer holds the fixed
    // OwnRecruit(). It goes ahead of Kai's application so that the recruit exists before someone
    // applies to it.
    case 56: {  // posted: the own recruit for 600 s, then Kai applies to it
        STPartyRecruitAddAnswer answer;
        answer.result = 1;
        answer.recruit = OwnRecruit();
        STPartyRecruitApplicant notice;
        notice.applicant = Kai();
        notice.value = 300;
        return {ScriptedLogin::RecordFrame(kPartySearchGroup, 56, answer), ScriptedLogin::RecordFrame(kPartySearchGroup, 66, notice)};
    }
    case 61:  // the own recruit deleted
        return {ScriptedLogin::RecordFrame(kPartySearchGroup, 61, STOneU32{kOwnRecruitId})};
    // The one answer whose frame has a different sub from its request throughout: 58 is answered
    // by a 16.
    case 58: {  // accepted: Kai joins
        return {ScriptedLogin::RecordFrame(kPartySearchGroup, 16, Kai())};
    }
    default:
        return {};
    }
}

void ScriptedParty::_OnRecruitRequest(const ReceivedFrame& request) {
    if (!m_Script.partySearch || request.Main() != kPartySearchGroup) return;
    const std::uint8_t sub = request.Sub();
    // These subs mirror the cases of RecruitAnswerFrames; a case added there stays unreached from
    // here until its number is added too.
    if (sub != 54 && sub != 56 && sub != 57 && sub != 58 && sub != 61 && sub != 64 && sub != 65) return;
    _Note("request (18, " + std::to_string(sub) + ")");
    const std::vector<Bytes> frames = RecruitAnswerFrames(sub, request.body);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // A failed send does not end the loop; it is noted and the next frame is still tried. The
        // line names the request's sub, not the frame's, so Kai's application (18, 66) appears as
        // "(18, 56) answer 2".
        const bool sent = m_Server.Send(frames[i]);
        _Note("(18, " + std::to_string(sub) + ") answer " + std::to_string(i + 1) + (sent ? "" : " (not sent)"));
    }
}

// Two independent switches apply: partySearch lets the ready answer (50) be noted, answerMatching
// covers 48 and 49. Only 48 gets a frame back.
void ScriptedParty::_OnMatchingRequest(const ReceivedFrame& request) {
    if (m_Script.partySearch && request.Main() == kPartySearchGroup && request.Sub() == 50) {
        // The ready check's answer: 1 ready, 0 not.
        XPacket view = request.View();
        const std::uint8_t ready = view.Read<std::uint8_t>();
        _Note("request (18, 50) the ready answer " + std::to_string(ready));
        return;
    }
    if (!m_Script.answerMatching || request.Main() != kPartySearchGroup) return;
    if (request.Sub() == 49) {
        _Note("request (18, 49) the matching left");
        return;
    }
    if (request.Sub() != 48) return;
    _Note("request (18, 48) matching");
    const bool sent = m_Server.Send(ScriptedLogin::RecordFrame(kPartySearchGroup, 48, Matching()));
    _Note(std::string("(18, 48) the matching with Kai") + (sent ? "" : " (not sent)"));
}

}  // namespace qmloop
