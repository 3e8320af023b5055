/*
 * Plays the server's side of the community commands (group 25) for a client on a loopback server,
 * from fixed rows and the ids of a script. OnRequest is the way in: it counts channel info
 * requests, and the one the script names sets off _Start, which sends the opening lists. With
 * windowSet on, later requests go through _AnswerWindowRequest and then _AnswerBoardRequest, and
 * board lists asked for too early wait until the start. Requests that are taken and frames that go
 * out leave a line in the journal, which m_Lock guards; the other state is used without that lock,
 * so requests have to come in one at a time.
 */
#include "ScriptedCommunity.h"

#include <memory>

#include "Network/Commands/CommandIds.h"
#include "Network/Records/FriendRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Requests/RequestBodies.h"
#include "Network/XPacket.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kCommunityGroup = 25;
constexpr std::uint8_t kFriendLoadSub = 1, kFriendRequestSub = 18, kFriendAnswerSub = 19, kFriendAddSub = 20,
                       kFriendUpdateSub = 49;
constexpr std::uint8_t kBlockListSub = 2, kInviteSub = 17, kBlockAddSub = 33, kBlockDelSub = 34, kFindSub = 51;
constexpr std::uint8_t kDeleteSub = GetSubCmd(eSUB_CMD_FRIEND_DELETE), kRecruitListSub = GetSubCmd(eSUB_CMD_FRIEND_RECRUIT_LIST),
                       kRecruitAddSub = GetSubCmd(eSUB_CMD_FRIEND_RECRUIT_ADD),
                       kRecruitDelSub = GetSubCmd(eSUB_CMD_FRIEND_RECRUIT_DEL),
                       kRecruitInfoSub = GetSubCmd(eSUB_CMD_FRIEND_RECRUIT_INFO),
                       kRecommendSub = GetSubCmd(eSUB_CMD_FRIEND_RECOMMAND_LIST);

// Encodes a record into the field bytes that _Send passes on to MakeFrame.
template <class R>
Bytes CommunityFields(std::uint8_t mainCmd, std::uint8_t subCmd, const R& record) {
    auto packet = std::make_unique<XPacket>(mainCmd, subCmd);
    Wire::WriteRecord(*packet, record);
    const std::uint8_t* body = packet->GetBody();
    // MakeFrame gets the command pair as arguments of its own, so the two bytes at the head of the
    // body are left out here; keeping them would shift every field by two.
    return Bytes(body + 2, body + packet->GetBodyLength());
}

// Fills the values the scripted friends share. A deadline is an absolute time on the clock of
// serverTime, and 0 is passed for rows that have none.
STFriendInfo CommunityRow(std::uint32_t id, const wchar_t* name, std::uint8_t state, std::uint64_t deadline) {
    STFriendInfo row;
    row.characterId = id;
    row.name = name;
    row.level = 30;
    row.characterClass = 2;
    row.state = state;
    row.channel = 1;
    row.online = 1;
    row.expiryTime = deadline;
    return row;
}

// Journal lines are plain ASCII: each wide character from 0x80 up becomes one '?', so a name made
// only of such characters still shows its length.
std::string CommunityNarrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

}  // namespace

ScriptedCommunity::ScriptedCommunity(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {}

// The world date goes out first because the deadlines in the friend list are counted from the same
// serverTime.
void ScriptedCommunity::_StartWindowSet() {
    const Script& s = m_Script;
    _Send(4, 3, WorldDateFields(s.serverTime), "(4, 3) world date " + std::to_string(s.serverTime));
    auto row = [](std::uint32_t id, const wchar_t* name, std::uint8_t state, std::uint8_t online,
                  std::uint16_t location, std::uint64_t deadline) {
        // CommunityRow sets every row online on channel 1, so both values are replaced here after
        // the call.
        STFriendInfo r = CommunityRow(id, name, state, deadline);
        r.online = online;
        r.locationCode = location;
        r.channel = 4;
        return r;
    };
    STFriendList list;
    // Only the rows in state 2 carry a deadline: Dana's lies 3 x 86400 + 5 x 3600 = 277200 seconds
    // after serverTime, Eli's 1800 seconds after it.
    list.friends = {row(3111, L"Dana", 2, 0, 0, s.serverTime + 3 * 86400 + 5 * 3600),
                    row(3112, L"Eli", 2, 0, 0, s.serverTime + 30 * 60),
                    row(3113, L"Alma", 1, 1, 10001, 0),
                    row(3114, L"Bert", 1, 1, 20001, 0),
                    row(3115, L"Cleo", 1, 0, 0, 0),
                    row(3116, L"Hugo", 3, 1, 10001, 0)};
    _Send(kCommunityGroup, kFriendLoadSub, CommunityFields(kCommunityGroup, kFriendLoadSub, list),
          "(25, 1) six friends");
    STBlockList blocks;
    blocks.blocks = {{s.firstBlockId, L"Mort", 20}, {s.firstBlockId + 1, L"Zeke", 31}};
    // The two listed blocks use firstBlockId and the id after it, so new blocks count on from
    // there; with 500 as the first id, the next block gets 502.
    m_dwNextBlockId = s.firstBlockId + 2;
    _Send(kCommunityGroup, kBlockListSub, CommunityFields(kCommunityGroup, kBlockListSub, blocks),
          "(25, 2) two blocks");
    // From here on board requests are answered directly. Those that came earlier were only
    // remembered and are answered now, after the friend and block lists.
    m_bStarted = true;
    if (m_bRecommendedAsked) _SendRecommended();
    // A negative value means no class was asked for, since 0 is a valid request for all classes.
    // Of several early requests only the last class is kept.
    if (m_iRecruitClassAsked >= 0) _SendRecruits(static_cast<std::uint8_t>(m_iRecruitClassAsked));
    if (m_bRecruitStateAsked) _SendRecruitState();
}

// Returns true for a request it has taken, also when the body does not read: that one is noted and
// gets no answer. False leaves the request to the next handler.
bool ScriptedCommunity::_AnswerWindowRequest(const ReceivedFrame& request) {
    if (request.Main() != kCommunityGroup) return false;
    XPacket view = request.View();
    const std::uint8_t sub = request.Sub();
    if (sub == kFindSub) {
        STWideText<20> name;
        if (!Wire::ReadRecord(view, name)) {
            _Note("(25, 51) search: unreadable");
            return true;
        }
        STFriendFindList found;
        // The name Nobody gives an empty list, which is still sent. Any other name is found once,
        // echoed back under searchResultId.
        if (name.text != L"Nobody") {
            STFriendFindResult result;
            result.characterId = m_Script.searchResultId;
            result.name = name.text;
            result.bytes[0] = 27;
            result.bytes[1] = 2;
            result.value16 = 10001;
            result.lastByte = 1;
            found.results.push_back(result);
        }
        _Note("(25, 51) search " + CommunityNarrow(name.text));
        _Send(kCommunityGroup, kFindSub, CommunityFields(kCommunityGroup, kFindSub, found),
              "(25, 51) " + std::to_string(found.results.size()) + " result(s)");
        return true;
    }
    // These three requests share one body, a single name, so they are read together and told apart
    // afterwards.
    if (sub == kInviteSub || sub == kBlockAddSub || sub == kBlockDelSub) {
        STWideText<21> name;
        const std::string label = "(25, " + std::to_string(sub) + ")";
        if (!Wire::ReadRecord(view, name)) {
            _Note(label + ": unreadable");
            return true;
        }
        _Note(label + " " + CommunityNarrow(name.text));
        if (sub == kInviteSub) {
            _Send(kCommunityGroup, kInviteSub, CommunityFields(kCommunityGroup, kInviteSub, STIdName{0, name.text}),
                  "(25, 17) invitation sent to " + CommunityNarrow(name.text));
        } else if (sub == kBlockAddSub) {
            // The id moves on with every block, so blocking one name twice gives two entries with
            // different ids.
            _Send(kCommunityGroup, kBlockAddSub,
                  CommunityFields(kCommunityGroup, kBlockAddSub, STBlockInfo{m_dwNextBlockId++, name.text, 12}),
                  "(25, 33) " + CommunityNarrow(name.text) + " blocked");
        } else {
            // No list of blocked names is kept, so the removal is confirmed for any name, even one
            // that was never blocked.
            _Send(kCommunityGroup, kBlockDelSub, CommunityFields(kCommunityGroup, kBlockDelSub, STIdName{0, name.text}),
                  "(25, 34) " + CommunityNarrow(name.text) + " unblocked");
        }
        return true;
    }
    return false;
}

void ScriptedCommunity::_SendRecommended() {
    const Script& s = m_Script;
    auto row = [](std::uint32_t id, const wchar_t* name, std::uint8_t online) {
        STFriendRecommendInfo r;
        r.characterId = id;
        r.name = name;
        r.level = 24;
        r.characterClass = 1;
        r.channel = 4;
        r.locationCode = online ? 10001 : 0;
        r.online = online;
        return r;
    };
    STFriendRecommendList list;
    // Alma has the same id, 3113, as in the friend list of the window set, so the recommendations
    // include someone who is already a friend.
    list.rows = {row(3113, L"Alma", 1), row(s.firstRecommendedId, L"Pia", 0), row(s.firstRecommendedId + 1, L"Quin", 1),
                 row(s.firstRecommendedId + 2, L"Rhea", 1), row(s.firstRecommendedId + 3, L"Sol", 1)};
    _Send(kCommunityGroup, kRecommendSub, CommunityFields(kCommunityGroup, kRecommendSub, list),
          "(25, 81) five recommended");
}

// Class 0 selects all three rows and any other value filters by class: 2 leaves only Tam, while 5
// leaves an empty list that is still sent.
void ScriptedCommunity::_SendRecruits(std::uint8_t characterClass) {
    const Script& s = m_Script;
    auto row = [](std::uint32_t id, const wchar_t* name, std::uint8_t cls, std::uint8_t icon) {
        STFriendRecruitInfo r;
        r.characterId = id;
        r.name = name;
        r.level = 40;
        r.characterClass = cls;
        r.iconByte = icon;
        r.greeting = L"Hello";
        r.channel = 4;
        r.locationCode = 10001;
        r.online = 1;
        return r;
    };
    STFriendRecruitList list;
    for (const STFriendRecruitInfo& r : {row(s.firstRecruitId, L"Tam", 2, 1), row(s.firstRecruitId + 1, L"Uma", 1, 2),
                                         row(s.firstRecruitId + 2, L"Vic", 3, 3)})
        if (characterClass == 0 || r.characterClass == characterClass) list.rows.push_back(r);
    // Each name brings its own leading space, so class 0 is noted as "class 0: Tam Uma Vic".
    std::string names;
    for (const STFriendRecruitInfo& r : list.rows) {
        names += ' ';
        names += CommunityNarrow(r.name);
    }
    _Send(kCommunityGroup, kRecruitListSub, CommunityFields(kCommunityGroup, kRecruitListSub, list),
          "(25, 65) class " + std::to_string(characterClass) + ":" + names);
}

// The value sent is fixed and does not follow the register and withdraw requests.
void ScriptedCommunity::_SendRecruitState() {
    _Send(kCommunityGroup, kRecruitInfoSub, CommunityFields(kCommunityGroup, kRecruitInfoSub, STValueBody<std::uint8_t>{0}),
          "(25, 68) not registered");
}

bool ScriptedCommunity::_AnswerBoardRequest(const ReceivedFrame& request) {
    if (request.Main() != kCommunityGroup) return false;
    XPacket view = request.View();
    const std::uint8_t sub = request.Sub();
    if (sub == kRecommendSub) {
        _Note("(25, 81) recommendations asked");
        if (m_bStarted) _SendRecommended();
        else m_bRecommendedAsked = true;
        return true;
    }
    if (sub == kRecruitListSub) {
        STFriendRecruitListRequest asked;
        if (!Wire::ReadRecord(view, asked)) {
            _Note("(25, 65) board: unreadable");
            return true;
        }
        _Note("(25, 65) board asked " + std::to_string(asked.bytes[0]) + ", " + std::to_string(asked.bytes[1]) + ", class " +
              std::to_string(asked.bytes[2]));
        // Before the start the class is stored instead of answered, and _StartWindowSet sends the
        // list later.
        if (m_bStarted) _SendRecruits(asked.bytes[2]);
        else m_iRecruitClassAsked = asked.bytes[2];
        return true;
    }
    if (sub == kRecruitInfoSub) {
        _Note("(25, 68) recruit state asked");
        if (m_bStarted) _SendRecruitState();
        else m_bRecruitStateAsked = true;
        return true;
    }
    // Both requests are confirmed at once, before the start too, without reading their body.
    if (sub == kRecruitAddSub || sub == kRecruitDelSub) {
        const std::string label = "(25, " + std::to_string(sub) + ")";
        _Note(label + (sub == kRecruitAddSub ? " register" : " withdraw"));
        _Send(kCommunityGroup, sub, CommunityFields(kCommunityGroup, sub, STIdName{0, L""}),
              label + (sub == kRecruitAddSub ? " registered" : " withdrawn"));
        return true;
    }
    if (sub == kDeleteSub) {
        STIdBytePair deleted;
        if (!Wire::ReadRecord(view, deleted)) {
            _Note("(25, 21) deletion: unreadable");
            return true;
        }
        _Note("(25, 21) delete " + std::to_string(deleted.id));
        // A repeated deletion of one id is noted but not answered again, so the client gets a
        // single removal per id. The id is not checked against the friend list.
        for (std::uint32_t gone : m_Deleted)
            if (gone == deleted.id) return true;
        m_Deleted.push_back(deleted.id);
        _Send(kCommunityGroup, kDeleteSub, CommunityFields(kCommunityGroup, kDeleteSub, STIdBytePair{deleted.id, 1}),
              "(25, 21) " + std::to_string(deleted.id) + " removed");
        return true;
    }
    return false;
}

// Without windowSet the scene is small: carl is in the loaded list with a deadline, and bob is
// added afterwards.
void ScriptedCommunity::_Start() {
    const Script& s = m_Script;
    if (s.windowSet) return _StartWindowSet();
    _Send(4, 3, WorldDateFields(s.serverTime), "(4, 3) world date " + std::to_string(s.serverTime));
    STFriendList list;
    list.friends = {CommunityRow(s.carlId, L"carl", 2, s.serverTime + static_cast<std::uint64_t>(s.carlDeadlineSeconds))};
    _Send(kCommunityGroup, kFriendLoadSub, CommunityFields(kCommunityGroup, kFriendLoadSub, list),
          "(25, 1) carl asks, deadline " + std::to_string(s.serverTime + s.carlDeadlineSeconds));
    // Bob's row goes out before the request that names him.
    _Send(kCommunityGroup, kFriendAddSub, CommunityFields(kCommunityGroup, kFriendAddSub, CommunityRow(s.bobId, L"bob", 2, 0)),
          "(25, 20) bob in state 2");
    _Send(kCommunityGroup, kFriendRequestSub, CommunityFields(kCommunityGroup, kFriendRequestSub, STFriendInvite{L"bob"}),
          "(25, 18) bob asks");
}

bool ScriptedCommunity::OnRequest(const ReceivedFrame& request) {
    // The counter rises only on channel info requests, because the left side is tested first. With
    // startAtChannelRequest at 2, the first one falls through and returns false, the second starts
    // the script, and later ones pass through again.
    if (MakeCommand(request.Main(), request.Sub()) == eSUB_CMD_CHANNEL_INFO &&
        ++m_iChannelRequests == m_Script.startAtChannelRequest) {
        _Start();
        return true;
    }
    // Neither window handler takes sub-command 19, so an answer to an invitation reaches the code
    // below in both modes.
    if (m_Script.windowSet && (_AnswerWindowRequest(request) || _AnswerBoardRequest(request))) return true;
    if (request.Main() != kCommunityGroup || request.Sub() != kFriendAnswerSub) return false;
    XPacket view = request.View();
    STFriendInviteAccept answer;
    if (!Wire::ReadRecord(view, answer)) {
        _Note("(25, 19) answer: unreadable");
        return true;
    }
    const std::string name = CommunityNarrow(answer.name);
    _Note("(25, 19) answer " + std::to_string(answer.valueByte) + " for " + name + " (" +
          std::to_string(answer.values[1]) + ")");
    // Only the value 1 together with bob's id moves bob to state 1. Any other answer, including
    // one for carl, is noted and changes nothing.
    if (answer.valueByte == 1 && answer.values[1] == m_Script.bobId)
        _Send(kCommunityGroup, kFriendUpdateSub,
              CommunityFields(kCommunityGroup, kFriendUpdateSub, CommunityRow(m_Script.bobId, L"bob", 1, 0)),
              "(25, 49) bob in state 1");
    return true;
}

// Returns a copy made under the lock, so a caller can go through it while new lines are being
// added.
std::vector<std::string> ScriptedCommunity::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

// The note follows the send so that it can tell the outcome; a frame that fails is marked "(not
// sent)" and not tried again.
void ScriptedCommunity::_Send(std::uint8_t mainCmd, std::uint8_t subCmd, const Bytes& fields, const std::string& what) {
    const bool sent = m_Server.Send(MakeFrame(mainCmd, subCmd, fields));
    _Note(what + (sent ? "" : " (not sent)"));
}

// Takes m_Lock itself, and a std::mutex cannot be locked twice by one thread, so it must not be
// called with the lock held.
void ScriptedCommunity::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back("community: " + line);
}

}  // namespace qmloop
