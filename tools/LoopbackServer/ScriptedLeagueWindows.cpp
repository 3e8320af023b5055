// The guild answer set's window requests: the officers' notice, board,
// positions and authorities, the league inventory, the guild skills,
// raids and check-in, and the invitation's acceptance.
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
#include "SampleIds.h"

namespace qmloop {

using namespace league_wire;

// Every case reads its own record from the view. A record that doesn't decode breaks out of the
// switch to the shared "unreadable" note, and the request still counts as handled. False is left
// for sub commands without a case here, and then nothing has been noted or sent.
bool ScriptedLeague::_OnOfficerRequest(const ReceivedFrame& request) {
    XPacket view = request.View();
    const std::uint8_t sub = request.Sub();
    const std::string asked = "(34, " + std::to_string(sub) + ")";
    switch (sub) {
    case kLeagueNoticeSub: {
        STLeagueNoticeRequest ask;
        if (!Wire::ReadRecord(view, ask)) break;
        _Note(asked + " notice " + LeagueScriptNarrow(ask.notice));
        // The notice goes back cut to its first 800 characters, so one of 1000 loses its last 200
        // and a shorter or empty one returns whole: substr from position 0 accepts any length. The
        // journal line above keeps the full text.
        const STLeagueNotice answer{ask.leagueId, ask.notice.substr(0, 800), m_Script.serverTime, 0};
        (void)_Send(kLeagueGroup, sub, LeagueScriptFields(kLeagueGroup, sub, answer), asked + " the notice changed");
        return true;
    }
    case kLeagueRecruitSub: {
        STLeagueRecruitRequest ask;
        if (!Wire::ReadRecord(view, ask)) break;
        _Note(asked + " recruitment notice " + LeagueScriptNarrow(ask.recruitNotice));
        // Same shape as the notice, with the cut at 50 characters.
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
            // The lock is held for the counter alone and is released before the answer is encoded
            // and sent.
            std::lock_guard<std::mutex> lock(m_Lock);
            // The post takes the current number and the counter moves on, so after a post 5 the
            // next is 6 and no two posts of a run share an id.
            post.postId = m_NextPostId++;
        }
        // The post carries the script's own id, while the writer's name is whatever the request
        // gave.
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
        // The answer takes its league id from the script and only the setting from the request, so
        // the id the client sent isn't echoed.
        _Note(asked + " public " + std::to_string(ask.value));
        (void)_Send(kLeagueGroup, sub, LeagueScriptFields(kLeagueGroup, sub, STIdBytePair{m_Script.leagueId, ask.value}),
                    asked + " the public setting " + std::to_string(ask.value));
        return true;
    }
    case kLeaguePositionNameSub: {
        STLeaguePositionNameRequest ask;
        if (!Wire::ReadRecord(view, ask)) break;
        _Note(asked + " position " + std::to_string(ask.position) + " named " + LeagueScriptNarrow(ask.name));
        // The answer goes out under 52, not under the request's own 51. The name is cut to ten
        // characters, the value after it is 0 and the last member stays empty.
        const STLeaguePositionNames answer{ask.position, ask.name.substr(0, 10), 0, {}};
        (void)_Send(kLeagueGroup, kLeaguePositionNameResSub,
                    LeagueScriptFields(kLeagueGroup, kLeaguePositionNameResSub, answer), "(34, 52) the name taken");
        return true;
    }
    case kLeagueAuthSub: {
        // The table that was read doubles as the answer: only its value is set to 0, so the
        // authorities return just as the client sent them, under 53.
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
        // The number is only noted. The answer is eight zero bytes written directly, without a
        // record layout, so a change of that layout has to be made here by hand.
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
            // With acceptError set, only the first readable acceptance is refused. The flag is
            // tested and set under one lock, so a second try for the same applicant goes through
            // the normal way.
            refuse = m_Script.acceptError && !m_bAcceptRefused;
            // A refused applicant isn't entered in m_Answered. That happens only on the path that
            // really accepts.
            if (refuse) m_bAcceptRefused = true;
            else m_Answered.push_back(ask.characterId);
        }
        if (refuse) {
            // ErrorReply returns a finished frame with its own reply sub command, so it goes
            // straight to the server instead of through _Send, which takes bare fields. That is
            // why the outcome is noted by hand here.
            const bool sent = m_Server.Send(ScriptedLogin::ErrorReply(kLeagueGroup, sub, kLeagueAcceptErrorCode));
            _Note("(34, 24) refused with an error reply " + std::to_string(kLeagueAcceptErrorCode) +
                  (sent ? "" : " (not sent)"));
            return true;
        }
        (void)_Send(kLeagueGroup, kLeagueApplicantDeleteSub,
                    LeagueScriptFields(kLeagueGroup, kLeagueApplicantDeleteSub, STValueBody<std::uint32_t>{ask.characterId}),
                    "(34, 38) applicant " + std::to_string(ask.characterId) + " deleted");
        // The applicant's deletion has already gone out at this point, so the client drops the
        // application before it hears of the new member. The member joins at position 0, online
        // and at level 60, with the id and name from the request.
        LeagueMemberInfo joined =
            LeagueScriptMember(ask.characterId, ask.name.c_str(), 0, true, 60);
        (void)_Send(kLeagueGroup, kLeagueJoinSub, LeagueScriptFields(kLeagueGroup, kLeagueJoinSub, joined),
                    "(34, 23) " + LeagueScriptNarrow(ask.name) + " joined");
        return true;
    }
    case kLeagueRejectSub: {
        STFourU32 ask;
        if (!Wire::ReadRecord(view, ask)) break;
        // The second of the four numbers is the applicant: it is noted, entered in m_Answered,
        // echoed in the rejection and named in the deletion that follows. The first is only
        // echoed.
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
    // Only a record that failed to decode gets here, since each case that sends an answer returns
    // on its own.
    _Note(asked + " unreadable");
    return true;
}


}  // namespace qmloop

namespace qmloop {

namespace {
// The sample's costume (tb_Item 722301) and the Star Brooch in its socket.
constexpr std::int32_t kBroochCostume = sample::kBroochCostume;
constexpr std::uint32_t kBroochItem = sample::kStarBrooch;

// Slot, item id and serial vary; the first position value 15 and the count 1 are the same for each
// entry. The sample rows, the items a move puts in and the other member's item are all made here.
STItemSlotInfo LeagueInventoryEntry(std::uint16_t pos, std::int32_t itemId, std::int64_t serial) {
    STItemSlotInfo entry;
    entry.pos = STItemPos{15, pos};
    entry.item.itemId = itemId;
    entry.item.serial = serial;
    entry.item.count = 1;
    return entry;
}
}  // namespace

// The sample is laid into m_Inventory whenever that is empty, and the answer is made from what it
// holds now. Moves made in between therefore show in the next answer.
Bytes ScriptedLeague::_InventoryFields() {
    STLeagueInventoryInfo info;
    {
        // The lock covers both the filling and the copy into the record, because
        // _OnInventoryRequest edits the same vector. Encoding then works on the copy, outside the
        // lock.
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_Inventory.empty() && m_Script.inviteAtStart) {
            // The sample costume with its first brooch socket filled, and the
            // chest.
            m_Inventory = {LeagueInventoryEntry(0, kBroochCostume, 0x7001), LeagueInventoryEntry(5, sample::kOldChest, 0x7005)};
            // Index 0 is the costume only because it is listed first just above; a new order of
            // the rows must move this line's index too. The state has fifteen digits, with the
            // first one set.
            m_Inventory[0].item.SetBroachState("100000000000000");
        } else if (m_Inventory.empty()) {
            // Without the invitation the sample has three entries, in slots 0, 5 and 53.
            m_Inventory = {LeagueInventoryEntry(0, 100200, 0x7001), LeagueInventoryEntry(5, sample::kOldChest, 0x7005),
                           LeagueInventoryEntry(53, 9001, 0x7053)};
            // These two extra rows fill slots 1 and 2, which the plain sample leaves free. The
            // invitation's sample never gets them.
            if (m_Script.unknownItems) {
                m_Inventory.push_back(LeagueInventoryEntry(1, 99901, 0x7101));
                m_Inventory.push_back(LeagueInventoryEntry(2, 99902, 0x7102));
            }
        }
        info.items = m_Inventory;
    }
    if (m_Script.inviteAtStart) {
        STItemBroachInfo brooch;
        // The serial is what ties the brooch to the costume, so it must stay equal to the 0x7001
        // given to the costume's entry above.
        brooch.serial = 0x7001;
        brooch.values[0][0] = kBroochItem;
        info.brooches = {brooch};
    }
    return LeagueScriptFields(kLeagueGroup, kLeagueInventoryInfoSub, info);
}

// Handles two sub commands: 86 asks for the whole inventory, 84 moves an item. A move is applied
// to m_Inventory first and then echoed unchanged as its own answer.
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
            // One pass swaps two slots: for a move from 0 to 5 the item at 0 goes to 5 and the one
            // at 5 goes to 0. The else matters, since an entry just moved to the target would
            // otherwise match the second test and go straight back. With an empty target only the
            // first branch applies.
            if (move.mode == 2 && entry.pos.slotPos == move.sourcePos) entry.pos.slotPos = move.targetPos;
            else if (move.mode == 2 && entry.pos.slotPos == move.targetPos) entry.pos.slotPos = move.sourcePos;
        }
        // Item id and serial come from the request, so the server doesn't check them against any
        // item it knows. The new entry has a count of 1.
        if (move.mode == 0) {
            STItemSlotInfo put = LeagueInventoryEntry(move.targetPos, static_cast<std::int32_t>(move.sourceItemId),
                                                      move.sourceSerial);
            m_Inventory.push_back(put);
        }
        if (move.mode == 1)  // a take-out: the slot is empty from now on
            std::erase_if(m_Inventory, [&](const STItemSlotInfo& entry) { return entry.pos.slotPos == move.sourcePos; });
        // Only the first readable move, whatever its mode, also brings the message about another
        // member. Reading and setting the flag under the lock keeps it to one.
        cast = !m_bInventoryCast;
        m_bInventoryCast = true;
    }
    (void)_Send(kLeagueGroup, kLeagueInventoryMoveSub, LeagueScriptFields(kLeagueGroup, kLeagueInventoryMoveSub, move),
                "(34, 84) move mode " + std::to_string(move.mode) + " from " + std::to_string(move.sourceType) + "/" +
                    std::to_string(move.sourcePos) + " to " + std::to_string(move.targetType) + "/" +
                    std::to_string(move.targetPos));
    if (cast) {
        // This follows the move's own answer, so the client sees its request settled before the
        // other member's change.
        STLeagueInventoryMoveCast other;
        other.valueByte = 0;
        other.values16[1] = 10;
        // Only the item part of the helper's entry is used; the slot travels separately in
        // values16[1], so the two tens must be changed together.
        other.item = LeagueInventoryEntry(10, 9002, 0x7010).item;
        (void)_Send(kLeagueGroup, kLeagueInventoryCastSub,
                    LeagueScriptFields(kLeagueGroup, kLeagueInventoryCastSub, other),
                    "(34, 87) another member put 9002 in at 10");
    }
    return true;
}

namespace {

// 80, 81, 82 and 89 are only ever sent: _OnProgressRequest has no case for them. The others arrive
// as requests.
constexpr std::uint8_t kLeagueCardSub = 49, kLeagueCardResSub = 80, kLeagueExpSub = 81, kLeagueLevelUpSub = 82,
                       kLeagueSkillLearnSub = 83, kLeagueRaidInfoSub = 89, kLeagueRaidOpenSub = 90,
                       kLeagueRaidRankingSub = 93, kLeagueCheckInSub = 95, kLeagueSkillResetSub = 96;
constexpr std::int64_t kLeagueResetCost = 2000;

// The sample rows' fund cost of learning the row (tb_League_Skill f9).
std::int64_t LeagueScriptLearnCost(std::uint8_t row) {
    // A row that isn't listed, such as 13, costs nothing, so learning it takes a point but leaves
    // the fund as it was.
    switch (row) {
    case 11: case 21: return 500;
    case 12: return 800;
    case 22: case 31: case 71: return 1000;
    case 32: return 2000;
    default: return 0;
    }
}

}  // namespace

// Skill points and fund live on between requests: learning, resetting and checking in change them,
// so an answer depends on what was asked before. Unreadable records end in the shared note at the
// bottom, as with the officers' requests.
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
            // The count stops at 0 instead of running below it. With 2 points and a fund of 5000,
            // learning row 12 leaves 1 point and 4200.
            if (m_bySkillPoints > 0) --m_bySkillPoints;
            m_i64Fund -= LeagueScriptLearnCost(ask.third);
            // Points and fund are read under the same lock that changed them, so the answer shows
            // the state right after this very request.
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
            // A fund of exactly 2000 is enough and ends at 0; 1999 is refused.
            if (m_i64Fund < kLeagueResetCost) {
                // A first value other than 0 marks the refusal, and the journal text below tests
                // the same field. Points and fund stay as they were and are still reported.
                answer.values[0] = 28742;
            } else {
                m_i64Fund -= kLeagueResetCost;
                // The points go to a fixed 2, not to a sum of what was spent.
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
        // The mark packs two 16-bit numbers, low half first in the note: 6619137 is 101 * 65536 +
        // 1 and reads "1/101".
        _Note(asked + " emblem " + std::to_string(ask.leagueMark & 0xFFFF) + "/" + std::to_string(ask.leagueMark >> 16) +
              " item at " + std::to_string(ask.value16));
        STLeagueCardChange answer;
        // The first answer returns the value and mark from the request; the result frame under 80
        // follows it as four zero bytes.
        answer.firstValue = ask.firstValue;
        answer.leagueMark = ask.leagueMark;
        (void)_Send(kLeagueGroup, sub, LeagueScriptFields(kLeagueGroup, sub, answer), asked + " the emblem changed");
        (void)_Send(kLeagueGroup, kLeagueCardResSub, Bytes{0, 0, 0, 0}, "(34, 80) emblem change result 0");
        return true;
    }
    case kLeagueRaidRankingSub: {
        // The request's body isn't read, so this case can't end as unreadable.
        _Note(asked + " raid ranking asked");
        STLeagueRaidRanking ranking;
        ranking.values[0] = m_Script.leagueId;
        ranking.values[1] = 3;
        ranking.values[2] = 40;
        ranking.value64 = 4200;
        const wchar_t* names[3] = {L"Oakhall", L"Elmgate", L"Lanterns"};
        // The rows come out as ids 71, 72 and 73 at places 1, 2 and 3 with scores 9000, 8000 and
        // 7000.
        for (std::uint32_t i = 0; i < 3; ++i) {
            STLeagueRaidRank rank;
            rank.id = 71 + i;
            rank.ranking = i + 1;
            // The upper half is 101 in each row and the lower half alternates 1, 2, 1. The shift
            // binds tighter than the bitwise or, so no further brackets are needed.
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
        // The raid information follows unasked, right after the opening's result. It holds a
        // single entry, the script's Rin with 300.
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
        // One check-in brings three frames in order: the attendance, the experience and the
        // level-up. Nothing limits it to once, so each check-in adds two more skill points.
        STLeagueAttendanceCheck check;
        check.value = m_Script.ownId;
        check.value64 = m_Script.serverTime;
        check.values[0] = 1;
        (void)_Send(kLeagueGroup, sub, LeagueScriptFields(kLeagueGroup, sub, check), asked + " checked in");
        (void)_Send(kLeagueGroup, kLeagueExpSub, Bytes{40}, "(34, 81) 40 league experience");
        // This body is put together byte by byte: four for the league id, one for the level, one
        // for the points and eight for the levels, 14 in all. The order of the pushes is the
        // layout.
        Bytes levelUp;
        Put<std::uint32_t>(levelUp, m_Script.leagueId);
        levelUp.push_back(3);  // the level
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            // The sum is an int, hence the cast back to a byte. The new count is pushed under the
            // same lock, so the frame carries the value just set.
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

// The acceptance is noted in every case, but only a script with inviteAtStart goes on to send the
// league and then the client's own mark.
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
    // Without a scripted invitation there is no league to join, so the request counts as handled
    // with the journal line alone.
    if (!m_Script.inviteAtStart) return true;
    (void)_Send(kLeagueGroup, kLeagueInfoSub, LeagueScriptFields(kLeagueGroup, kLeagueInfoSub, InvitedLeagueAnswer()),
                "(34, 7) league Loopers: Maya its master, the client at position 0, one applicant, one post, "
                "two history lines; announced");
    // Id and mark come from the script's invited league, not from the numbers in the client's
    // acceptance.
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
