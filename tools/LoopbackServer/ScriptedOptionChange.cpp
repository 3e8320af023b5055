/*
 * Keeps a small item store and answers the option change requests of main command 24 from it.
 * SetItem fills the store by bag and slot; OnRequest reads a request, changes or looks up the held
 * record under m_Lock, notes the request and sends the answer through _SendNoted. Re-rolls and
 * rank changes stay in the stored record, so later answers build on earlier ones. The lock is
 * released before a line is noted or a frame sent, because _Note and _SendNoted take it
 * themselves.
 */
#include "ScriptedOptionChange.h"

#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/ItemEnhanceRecords.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/ProgressRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/XPacket.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kRerollGroup = 24;
constexpr std::uint8_t kRerollSub = 39, kRerollChoiceSub = 56, kRankSub = 41, kTagSub = 55;
constexpr std::uint32_t kMileageStep = 10;

// Puts the bag above the 16 bits of the slot, so that two positions cannot share a key: bag 2,
// slot 5 gives 2 * 65536 + 5 = 131077.
std::uint32_t RerollKey(std::uint8_t bag, std::uint16_t slot) { return static_cast<std::uint32_t>(bag) << 16 | slot; }
std::string RerollPlace(std::uint8_t bag, std::uint16_t slot) { return std::to_string(bag) + "/" + std::to_string(slot); }

}  // namespace

ScriptedOptionChange::ScriptedOptionChange(LoopbackServer& server) : m_Server(server) {}

void ScriptedOptionChange::SetItem(std::uint8_t bag, std::uint16_t slot, const STItemInfo& record) {
    std::lock_guard<std::mutex> lock(m_Lock);
    // Replaces whatever the position held, including the changes that earlier requests made to it.
    m_Items[RerollKey(bag, slot)] = record;
}

bool ScriptedOptionChange::OnRequest(const ReceivedFrame& request) {
    if (request.Main() != kRerollGroup) return false;
    XPacket view = request.View();
    if (request.Sub() == kRerollSub) {
        STItemRenovateRequest reroll;
        if (!Wire::ReadRecord(view, reroll)) {
            _Note("(24, 39) re-roll: unreadable");
            return true;
        }
        STItemInfo item;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            // The map's operator[] creates a value-initialized record for a position SetItem never
            // filled, so an unknown position is answered too instead of refused.
            STItemInfo& held = m_Items[RerollKey(reroll.item.invenType, reroll.item.slotPos)];
            // Counted up before the loop, so that the first roll already adds 1. The counter is
            // shared by all items and grows with each roll: a lone item with a line at 10 goes to
            // 11 and then to 13.
            ++m_uRolls;
            for (int i = 0; i < STItemInfo::kOptions; ++i) {
                STItemOption& line = held.options[i];
                // values[0] is the NPC, so the mark for line i sits at 1 + i. A line without an
                // option id, or with a nonzero mark, keeps its value.
                if (line.optionId != 0 && reroll.values[1 + i] == 0) line.optionValue += m_uRolls;
            }
            m_uMileage += kMileageStep;
            item = held;
        }
        _Note("(24, 39) re-roll of " + RerollPlace(reroll.item.invenType, reroll.item.slotPos) + " at npc " +
              std::to_string(reroll.values[0]) + " mileage form " + std::to_string(reroll.valueByte));
        _SendNoted(ScriptedLogin::RecordFrame(kRerollGroup, kRerollSub, STItemRenovateResult{item, m_uMileage, 0}),
                   std::string("(24, 39) result, not final"));
        return true;
    }
    if (request.Sub() == kRerollChoiceSub) {
        STRenovateCompleteRequest choice;
        if (!Wire::ReadRecord(view, choice)) {
            _Note("(24, 56) choice: unreadable");
            return true;
        }
        STItemInfo item;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            item = m_Items[RerollKey(choice.bytes[1], choice.value16)];
        }
        _Note("(24, 56) choice " + std::to_string(choice.bytes[0]) + " for " +
              RerollPlace(choice.bytes[1], choice.value16));
        // The choice is answered under sub 39, not under its own 56. The last field is 1 here and
        // 0 after a re-roll, which is what tells the two answers apart. The stored record stays
        // unchanged whatever the choice byte says.
        _SendNoted(ScriptedLogin::RecordFrame(kRerollGroup, kRerollSub, STItemRenovateResult{item, m_uMileage, 1}),
                   std::string("(24, 39) result, final"));
        return true;
    }
    if (request.Sub() == kRankSub) {
        STItemRefineRequest refine;
        if (!Wire::ReadRecord(view, refine)) {
            _Note("(24, 41) rank change: unreadable");
            return true;
        }
        STItemRefineResult answer;
        answer.pos = refine.item;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            STItemInfo& held = m_Items[RerollKey(refine.item.invenType, refine.item.slotPos)];
            ++held.valueA;
            m_uMileage += kMileageStep;
            // The copy is made while the lock is held, so the item and the mileage in the answer
            // belong to the same change. The frame is then built from the copy.
            answer.item = held;
            answer.value64 = m_uMileage;
        }
        _Note("(24, 41) rank change of " + RerollPlace(refine.item.invenType, refine.item.slotPos) + " mileage form " +
              std::to_string(refine.bytes[0]));
        _SendNoted(ScriptedLogin::RecordFrame(kRerollGroup, kRankSub, answer),
                   std::string("(24, 41) base attack ") + std::to_string(answer.item.valueA));
        return true;
    }
    if (request.Sub() == kTagSub) {
        STTitleChangeRequest change;
        if (!Wire::ReadRecord(view, change)) {
            _Note("(24, 55) tag change: unreadable");
            return true;
        }
        std::int64_t serial = 0;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            // Only the serial is needed for the answer, and the stored item is not altered. The
            // extras in the request are counted for the journal but not looked up.
            serial = m_Items[RerollKey(change.first.invenType, change.first.slotPos)].serial;
        }
        _Note("(24, 55) tag change of " + RerollPlace(change.first.invenType, change.first.slotPos) + " with " +
              std::to_string(change.positions.size()) + " extras");
        _SendNoted(ScriptedLogin::RecordFrame(
            kRerollGroup, kTagSub, STMoneyUpdateInfo{static_cast<std::uint64_t>(serial), 0, 1}),
                   std::string("(24, 55) success"));
        return true;
    }
    return false;
}

std::vector<std::string> ScriptedOptionChange::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

// The answer's line goes into the journal before the answer leaves: the
// client may act on the answer (and a reader look at the journal) before
// Send returns. A failed send marks the line.
void ScriptedOptionChange::_SendNoted(const Bytes& frame, const std::string& line) {
    // Remembers the line's index, because other lines may be appended while Send runs without the
    // lock. The journal only grows, so the index still names the same line afterwards.
    std::size_t at = 0;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        at = m_Journal.size();
        m_Journal.push_back(line);
    }
    if (m_Server.Send(frame)) return;
    std::lock_guard<std::mutex> lock(m_Lock);
    if (at < m_Journal.size()) m_Journal[at] += " (not sent)";
}

void ScriptedOptionChange::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(line);
}

}  // namespace qmloop
