/*
 * Answers bank and item-service requests from a small set of books and scripted results. OnRequest
 * picks a branch by command pair, decodes the body, sends the reply and leaves a text in line,
 * which the common end puts in the journal. An early return false skips both reply and journal.
 * m_Script holds the live state, of which only the two money balances change. The lock covers just
 * the books and the journal and is released before every send.
 */
#include "ScriptedBank.h"

#include "Network/Records/CraftResultRecordLayouts.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

// The bag numbers that count as the bank's side. One end of a move in this set is enough for the
// (8, 2) branch to take it.
bool IsBankBag(int bag) { return bag == 5 || bag == 6 || bag == 14 || bag == 16 || bag == 17 || bag == 18; }

std::string BankPlaceText(const STItemPos& pos) {
    return std::to_string(pos.invenType) + "/" + std::to_string(pos.slotPos);
}

}  // namespace

ScriptedBank::ScriptedBank(LoopbackServer& server) : ScriptedBank(server, Script{}) {}
ScriptedBank::ScriptedBank(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {}

std::vector<std::string> ScriptedBank::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

std::int64_t ScriptedBank::GetBankMoney() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Script.bankMoney;
}

std::int64_t ScriptedBank::GetInventoryMoney() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Script.inventoryMoney;
}

// Both balances are copied under one lock, so the two frames describe the same moment. Call it
// without holding m_Lock, which is not recursive. Each result is stored before the &&, so the
// second frame is tried even when the first fails.
bool ScriptedBank::SendMoney() {
    std::int64_t bank = 0, inventory = 0;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        bank = m_Script.bankMoney;
        inventory = m_Script.inventoryMoney;
    }
    const bool a = m_Server.Send(ScriptedLogin::RecordFrame(8, 33, STValueBody<std::int64_t>{bank}));
    const bool b = m_Server.Send(
        ScriptedLogin::RecordFrame(8, 32, STMoneyUpdateInfo{static_cast<std::uint64_t>(inventory), 0, 0}));
    return a && b;
}

bool ScriptedBank::OnRequest(const ReceivedFrame& request) {
    XPacket view = request.View();
    const int main = request.Main(), sub = request.Sub();
    std::string line;
    if (main == 8 && sub == 36) {
        STMoneyMoveInfo move;
        if (!Wire::ReadRecord(view, move)) return false;
        // Direction 1 goes from inventory to bank, 0 the other way. Another direction still binds
        // the references below as 0 does, but valid is already false and nothing moves.
        bool valid = move.amount > 0 && (move.direction == 0 || move.direction == 1);
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            std::int64_t& from = move.direction == 1 ? m_Script.inventoryMoney : m_Script.bankMoney;
            std::int64_t& to = move.direction == 1 ? m_Script.bankMoney : m_Script.inventoryMoney;
            // The balance is tested under the same lock as the transfer, so it can't change in
            // between. Starting from 500 and 0, direction 1 with amount 200 leaves 300 and 200,
            // while amount 600 changes neither.
            valid = valid && move.amount <= from;
            if (valid) {
                from -= move.amount;
                to += move.amount;
            }
        }
        // A refused move sends no money frames. A failed send is also journaled as refused,
        // although the books have already moved by then.
        if (valid) valid = SendMoney();
        line = "(8, 36) direction " + std::to_string(move.direction) + " amount " + std::to_string(move.amount) +
               (valid ? " answered" : " refused");
    } else if (main == 8 && sub == 2) {
        STItemMoveInfo move;
        if (!Wire::ReadRecord(view, move)) return false;
        // A move between two other bags is not claimed, so it leaves neither an answer nor a
        // journal line.
        if (!IsBankBag(move.from.invenType) && !IsBankBag(move.to.invenType)) return false;
        // Answered as a move into an empty slot: nothing stays at the source.
        STTimed<STItemMoveResultList> answer;
        STItemMoveResult entry;
        entry.from = move.from;
        entry.from.itemId = static_cast<std::uint32_t>(-1);
        entry.to = move.to;
        answer.body.moves = {entry};
        const bool sent = m_Server.Send(ScriptedLogin::RecordFrame(8, 2, answer));
        line = "(8, 2) move of " + std::to_string(move.from.itemId) + " from " +
               BankPlaceText({move.from.invenType, move.from.slotPos}) + " to " +
               BankPlaceText({move.to.invenType, move.to.slotPos}) + (sent ? " answered" : " not answered");
    } else if (main == 24 && (sub == 34 || sub == 36)) {
        STItemPos first, second;
        // Both places come from the same view in sequence; the || stops after a failed first read.
        if (!Wire::ReadRecord(view, first) || !Wire::ReadRecord(view, second)) return false;
        const bool restore = sub == 34;
        STItemSerialResult answer;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            // The serial and count are the script's and do not depend on the places named, so
            // repeating a request gives the same result.
            answer.serial = restore ? m_Script.restoredSerial : m_Script.unsealedSerial;
            answer.result = restore ? m_Script.restoreCount : m_Script.unsealCount;
        }
        const bool sent = m_Server.Send(ScriptedLogin::RecordFrame(24, static_cast<std::uint8_t>(sub), answer));
        // A restore names its target first, an unseal its scroll.
        const STItemPos& target = restore ? first : second;
        const STItemPos& material = restore ? second : first;
        line = std::string(restore ? "(24, 34) restore of " : "(24, 36) unseal of ") + BankPlaceText(target) +
               " with " + BankPlaceText(material) + (sent ? " answered" : " not answered");
    } else if (main == 24 && sub == 54) {
        STItemDyeRequest dye;
        if (!Wire::ReadRecord(view, dye)) return false;
        STItemDyeResult answer;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            answer.serial = m_Script.dyedSerial;
            answer.values[0] = m_Script.ownPlayerId;
            answer.values[1] = m_Script.dyedItem;
            // Kind 3 is answered with 0, every other kind with the request's own first value.
            answer.values[2] = dye.valueByte == 3 ? 0u : dye.values[0];
            answer.values[3] = m_Script.mileageLeft;
            answer.values[4] = 0;
        }
        const bool sent = m_Server.Send(ScriptedLogin::RecordFrame(24, 54, answer));
        // The value is printed as signed, so 0xFFFFFFFF appears as -1.
        line = "(24, 54) dye of " + BankPlaceText(dye.item) + " kind " + std::to_string(dye.valueByte) + " value " +
               std::to_string(static_cast<std::int32_t>(dye.values[0])) + (sent ? " answered" : " not answered");
    } else {
        return false;
    }
    // The line is added after the send, so the client may react to a reply before its line is in
    // the journal.
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(line);
    return true;
}

}  // namespace qmloop
