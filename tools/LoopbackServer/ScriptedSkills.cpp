/*
 * Answers the skill window's requests from script and journals both directions. OnRequest sorts a
 * request by main and sub, reads its body into a record, notes what it carried, then builds the
 * answer and hands it to _Send, which journals it and passes the frame to the server. Expression
 * and item-slot requests branch off to handlers of their own. Little is remembered between
 * requests: the emoticon and voice-ring slots and the social expansion count change as requests
 * arrive, while the learn answer and the skill pages come from the setters.
 */
#include "ScriptedSkills.h"

#include "Network/Records/ContentRecordLayouts.h"
#include "Network/Records/GestureRecordLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/ItemRecords.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "ScriptedLogin.h"

namespace qmloop {
namespace {

// The timing echo of a stamped request: its sequence and tick.
STPacketTimeInfo EchoOf(const STRequestStamp& stamp) {
    // The stamp must be that of the request being answered: a request with sequence 4 gets echoId
    // 4 back. An answer the server sends on its own initiative has no stamp to echo, so the reset
    // after a learn borrows the learn's.
    STPacketTimeInfo timing;
    timing.echoId = stamp.sequence;
    timing.serverStamp = static_cast<std::uint64_t>(stamp.tickTime);
    return timing;
}

// (6, 114): the timed skill list, then the form it resets.
Bytes ResetFrame(const STTimed<STSkillListInfo>& answer, std::uint8_t form) {
    // The form byte is not part of the record, so the packet is put together by hand, with the
    // byte written after the record.
    XPacket packet(6, 114);
    Wire::WriteRecord(packet, answer);
    packet.Write<std::uint8_t>(form);
    return ScriptedLogin::PacketFrame(packet);
}

}  // namespace

// The lock is taken for this one append. std::mutex is not recursive, so a caller must not hold
// m_Lock already.
void ScriptedSkills::_Keep(std::string line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(std::move(line));
}

// A failed send leaves two lines, the "sent" one and then "send failed", so a "sent" line alone
// shows an attempt and not a delivery. No lock is held while the server sends.
bool ScriptedSkills::_Send(const Bytes& frame, std::string line) {
    // The line goes first: the client may answer before Send returns.
    _Keep("sent " + line);
    if (m_Server.Send(frame)) return true;
    _Keep("send failed");
    return false;
}

// Returns a copy made under the lock, so the caller can walk it while further lines are being
// added.
std::vector<std::string> ScriptedSkills::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

// Stops at the first frame that fails, so the owned win motion goes out only after the pages did.
// The pages are those of the last SetSkillPages call, or the defaults.
bool ScriptedSkills::SendSkillPages() {
    if (!_Send(SkillPagesFrame(m_Pages), "sent (6, 117) pages")) return false;
    STIdBytePairList owned;
    // The second value is the tick: 0 means owned but not ticked, against the 1 given to each id
    // in the (35, 19) answer below.
    owned.pairs.push_back({kOwnedWinMotion, 0});
    return _Send(ScriptedLogin::RecordFrame(35, 19, owned), "(35, 19) owned win motion " + std::to_string(kOwnedWinMotion));
}

// Returns false for any other sub of mains 35 and 24. A body that does not read is journaled and
// still returns true, because the request was recognised; no answer goes out and no slot or count
// changes.
bool ScriptedSkills::_OnExpressionRequest(const ReceivedFrame& request) {
    XPacket view = request.View();
    const std::string head = "client (" + std::to_string(request.Main()) + ", " + std::to_string(request.Sub()) + ") ";
    if (request.Main() == 35 && request.Sub() == 17) {
        STCommonRequestInfo slot;
        if (!Wire::ReadRecord(view, slot)) {
            _Keep(head + "unreadable");
            return true;
        }
        _Keep(head + "expression slot type " + std::to_string(slot.kind) + " slot " + std::to_string(slot.firstValue) +
              " id " + std::to_string(slot.secondValue));
        // The bounds are the array sizes and keep the writes inside them. Kind 2 with slot 4 sets
        // the last voice ring; kind 1 with slot 4 sets nothing, yet the answer still goes out with
        // the slots as they were.
        if (slot.kind == 1 && slot.firstValue < 4) m_EmoticonSlots[slot.firstValue] = slot.secondValue;
        if (slot.kind == 2 && slot.firstValue < 5) m_VoiceRingSlots[slot.firstValue] = slot.secondValue;
        // Both slot sets are sent whole, so the answer also shows what earlier requests have set.
        STEmoticonSlotInfo answer;
        for (int i = 0; i < 4; ++i) answer.firstSlots[i] = m_EmoticonSlots[i];
        for (int i = 0; i < 5; ++i) answer.secondSlots[i] = m_VoiceRingSlots[i];
        _Send(ScriptedLogin::RecordFrame(35, 17, answer),
              "(35, 17) slots type " + std::to_string(slot.kind) + " slot " + std::to_string(slot.firstValue) + " id " +
                  std::to_string(slot.secondValue));
        return true;
    }
    if (request.Main() == 35 && request.Sub() == 19) {
        STWinMotionInfo motions;
        if (!Wire::ReadRecord(view, motions)) {
            _Keep(head + "unreadable");
            return true;
        }
        std::string ids;
        // Built from this request alone, since the ticks are not stored. An empty list of ids
        // gives an empty answer.
        STIdBytePairList answer;
        for (std::uint32_t id : motions.values) {
            ids += " " + std::to_string(id);
            answer.pairs.push_back({id, 1});
        }
        _Keep(head + "win motions ucid " + std::to_string(motions.ucid) + " ticked" + ids);
        _Send(ScriptedLogin::RecordFrame(35, 19, answer), "(35, 19) win motions" + ids);
        return true;
    }
    if (request.Main() == 24 && request.Sub() == 67) {
        STValueBody<std::uint8_t> step;
        if (!Wire::ReadRecord(view, step)) {
            _Keep(head + "unreadable");
            return true;
        }
        _Keep(head + "social slot step " + std::to_string(step.value));
        // The count stops at 255, where another step would wrap the byte to 0. It is raised before
        // the answer is filled: the first request yields 1 expansion and 2 + 1 = 3 open slots, and
        // at 255 the open number stays 257.
        if (m_bySocialExpansions < 0xFF) ++m_bySocialExpansions;
        STByteU32 answer;
        answer.kind = m_bySocialExpansions;
        answer.value = static_cast<std::uint32_t>(kBaseSocialSlots + m_bySocialExpansions);
        _Send(ScriptedLogin::RecordFrame(24, 67, answer),
              "(24, 67) expansions " + std::to_string(answer.kind) + " open " + std::to_string(answer.value));
        return true;
    }
    return false;
}

bool ScriptedSkills::_OnItemSlots(const ReceivedFrame& request) {
    XPacket view = request.View();
    STFourU32 slots;
    if (!Wire::ReadRecord(view, slots)) return false;
    std::string ids;
    for (std::uint32_t id : slots.values) {
        ids += ' ';
        ids += std::to_string(id);
    }
    _Keep("client (8, 40) item slots" + ids);
    return _Send(ScriptedLogin::RecordFrame(8, 40, slots), "(8, 40) item slots" + ids);
}

// A main 6 case that cannot read its body breaks out of the switch and ends at the shared
// unreadable line, while an answered case returns from inside. A new case has to keep to this, or
// an answered request would be journaled as unreadable too.
bool ScriptedSkills::OnRequest(const ReceivedFrame& request) {
    if (request.Main() == 35 || request.Main() == 24) return _OnExpressionRequest(request);
    if (request.Main() == 8 && request.Sub() == 40) return _OnItemSlots(request);
    if (request.Main() != 6) return false;
    const int sub = request.Sub();
    XPacket view = request.View();
    const std::string head = "client (6, " + std::to_string(sub) + ") ";
    switch (sub) {
    // Learn and sub-skill requests share one body, so they are read and journaled together and
    // part only at the answer.
    case 113:
    case 119: {
        STStamped<STSkillLearnInfo> learn;
        if (!Wire::ReadRecord(view, learn)) break;
        const STSkillLearnInfo& info = learn.body;
        _Keep(head + (sub == 113 ? "learn " : "sub-skill ") + std::to_string(info.skillId) + " value " +
              std::to_string(info.value) + " set " + std::to_string(info.classForm) + " seq " +
              std::to_string(learn.stamp.sequence));
        if (sub == 113) {
            STTimed<STSkillLearnResult> answer;
            answer.timing = EchoOf(learn.stamp);
            answer.body.skillId = info.skillId;
            // kLearnedThenReset counts as learned, so the client sees a success before the reset.
            // A refusal still carries the skill and the set; only the byte at index 2 differs.
            const bool learned = m_eLearn != LearnAnswer::kRefused;
            answer.body.resultBytes[1] = 1;
            answer.body.resultBytes[2] = learned ? 1 : 0;
            answer.body.resultBytes[3] = info.classForm;
            _Send(ScriptedLogin::RecordFrame(6, 113, answer),
                  std::string("(6, 113) ") + (learned ? "learned " : "refused ") + std::to_string(info.skillId));
            if (m_eLearn == LearnAnswer::kLearnedThenReset) {
                // The form starts over with all its points free, then the
                // points change again on their own.
                STTimed<STSkillListInfo> reset;
                reset.timing = EchoOf(learn.stamp);
                reset.body.listValues[0] = 5;  // form 0 total
                reset.body.listValues[1] = 5;  // form 0 free
                _Send(ResetFrame(reset, info.classForm), "(6, 114) reset set " + std::to_string(info.classForm));
                STSkillFourValues points;
                points.values[0] = 6;  // form 0 total
                points.values[1] = 3;  // form 0 free
                points.values[2] = 2;  // form 1 total
                points.values[3] = 2;  // form 1 free
                _Send(ScriptedLogin::RecordFrame(6, 115, points), "(6, 115) points 3 of 6, 2 of 2");
            }
        } else {
            STTimed<STSkillChangeResult> answer;
            answer.timing = EchoOf(learn.stamp);
            // The skill goes to index 1 and the slot value to index 2; index 0 keeps its default.
            answer.body.values[1] = info.skillId;
            answer.body.values[2] = info.value;
            answer.body.result = info.classForm;
            _Send(ScriptedLogin::RecordFrame(6, 119, answer), "(6, 119) sub-skill " + std::to_string(info.value));
        }
        return true;
    }
    case 114: {
        STSkillItemRequest reset;
        if (!Wire::ReadRecord(view, reset)) break;
        _Keep(head + "reset all set " + std::to_string(reset.value) + " ticket " +
              std::to_string(reset.itemPos.invenType) + "/" + std::to_string(reset.itemPos.slotPos));
        // The list and its values keep their defaults here, unlike the reset after a learn, which
        // fills in 5 and 5.
        STTimed<STSkillListInfo> answer;
        answer.timing = EchoOf(reset.stamp);
        _Send(ResetFrame(answer, static_cast<std::uint8_t>(reset.value)), "(6, 114) reset");
        return true;
    }
    case 122: {
        STSkillResetRequest reset;
        if (!Wire::ReadRecord(view, reset)) break;
        _Keep(head + "reset " + std::to_string(reset.firstValue) + " branch " + std::to_string(reset.secondValue) +
              " set " + std::to_string(reset.classForm) + " ticket " + std::to_string(reset.itemPos.invenType) + "/" +
              std::to_string(reset.itemPos.slotPos));
        // Only the first value and the set come from the request. The branch and the ticket's
        // place are journaled but do not change the answer.
        STSkillFiveValues answer;
        answer.values[0] = reset.firstValue;
        answer.valueByte = reset.classForm;
        // The free-point change follows the record.
        XPacket packet(6, 122);
        Wire::WriteRecord(packet, answer);
        packet.Write<std::int16_t>(0);
        const Bytes frame = ScriptedLogin::PacketFrame(packet);
        _Send(frame, "(6, 122) reset " + std::to_string(reset.firstValue));
        return true;
    }
    case 86: {
        // The body is not read, so this case cannot end as unreadable. Repeated openings all get
        // the same page index.
        _Keep(head + "page opening");
        STQuickSlotPageList answer;
        answer.page.pageIndex = 1;
        _Send(ScriptedLogin::RecordFrame(6, 86, answer), "(6, 86) page 1 opened");
        return true;
    }
    case 84: {
        STSkillPageSelect select;
        if (!Wire::ReadRecord(view, select)) break;
        _Keep(head + "page select " + std::to_string(select.first) + " " + std::to_string(select.second));
        STSkillPageChangeAnswer answer;
        answer.kind = select.first;
        answer.page = select.second;
        _Send(ScriptedLogin::RecordFrame(6, 84, answer), "(6, 84) page " + std::to_string(select.second));
        return true;
    }
    case 117: {
        STSkillQuickSlotList keys;
        if (!Wire::ReadRecord(view, keys)) break;
        _Keep(head + "page keys " + std::to_string(keys.entries.size()));
        // The keys go straight back and m_Pages is left alone, so a later SendSkillPages still
        // sends the pages it held before.
        _Send(ScriptedLogin::RecordFrame(6, 117, keys), "(6, 117) keys " + std::to_string(keys.entries.size()));
        return true;
    }
    case 121: {
        STStamped<STSkillPageDeckList> decks;
        if (!Wire::ReadRecord(view, decks)) break;
        _Keep(head + "deck bonuses " + std::to_string(decks.body.decks.size()));
        // The request carries a stamp and the answer a timing echo around the same body, so the
        // body is copied and the head filled anew.
        STTimed<STSkillPageDeckList> answer;
        answer.timing = EchoOf(decks.stamp);
        answer.body = decks.body;
        _Send(ScriptedLogin::RecordFrame(6, 121, answer), "(6, 121) bonuses " + std::to_string(decks.body.decks.size()));
        return true;
    }
    case 85: {
        STSkillPageNames names;
        if (!Wire::ReadRecord(view, names)) break;
        _Keep(head + "page names " + std::to_string(names.names.size()));
        STSkillPageNamesAnswer answer;
        answer.names = names;
        _Send(ScriptedLogin::RecordFrame(6, 85, answer), "(6, 85) names " + std::to_string(names.names.size()));
        return true;
    }
    // An unknown sub is neither journaled nor answered; false tells the caller it was not handled.
    default:
        return false;
    }
    _Keep(head + "unreadable");
    return true;
}

}  // namespace qmloop
