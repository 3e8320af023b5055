/*
 * Answers the client's command group 24 requests on sockets and soul stones from item records held
 * by bag and slot. OnRequest picks by sub command: fitting, opening and detaching are answered
 * there, while exchange, upgrade and extraction go to _OnSoulStone. Both read the fields in wire
 * order, journal what they read, send one reply and journal the outcome. SetItem and
 * SetExtractionItems have to run before the request that relies on them, otherwise the reply is
 * built from default values. m_Lock guards the items, the extraction ids and the journal, and is
 * not held while a frame is sent.
 */
#include "ScriptedSockets.h"

#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/ItemEnhanceRecords.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kSocketGroup = 24;
constexpr std::uint8_t kEquipSub = 5, kActiveSub = 6, kDetachSub = 7;
constexpr std::uint8_t kExchangeSub = 48, kUpgradeSub = 49, kExtractSub = 50;
constexpr int kExtractResults = 5;
constexpr int kMaxEntries = 4;

// Packs a place into one map key, the bag above the 16 slot bits, so no two places share a key:
// bag 2, slot 7 gives 0x20007.
std::uint32_t SocketKey(std::uint8_t bag, std::uint16_t slot) { return static_cast<std::uint32_t>(bag) << 16 | slot; }
std::string SocketPlace(std::uint8_t bag, std::uint16_t slot) {
    return std::to_string(bag) + "/" + std::to_string(slot);
}

}  // namespace

void ScriptedSockets::SetItem(std::uint8_t bag, std::uint16_t slot, const STItemInfo& record) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Items[SocketKey(bag, slot)] = record;
}

// Returns a copy, so the caller can use it after the lock is gone. An unknown place gives a
// default record, not an error.
STItemInfo ScriptedSockets::_ItemAt(std::uint8_t bag, std::uint16_t slot) const {
    std::lock_guard<std::mutex> lock(m_Lock);
    const auto it = m_Items.find(SocketKey(bag, slot));
    return it == m_Items.end() ? STItemInfo{} : it->second;
}

// Takes m_Lock itself. The mutex is not recursive, so calling this with the lock held would
// deadlock.
void ScriptedSockets::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(line);
}

std::vector<std::string> ScriptedSockets::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

void ScriptedSockets::SetExtractionItems(const std::vector<std::uint32_t>& results, std::uint32_t subItem) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_ExtractionResults = results;
    m_ExtractionSubItem = subItem;
}

// Returns true even for an unreadable request: it belongs to this group and is journalled, but
// gets no reply.
bool ScriptedSockets::_OnSoulStone(const ReceivedFrame& request) {
    const std::uint8_t sub = request.Sub();
    XPacket view = request.View();
    const std::string tag = "(24, " + std::to_string(sub) + ")";
    // The three soul stone requests share this leading field, so it is read before they part.
    const std::uint32_t npc = view.Read<std::uint32_t>();
    if (sub == kExchangeSub) {
        const std::uint32_t id = view.Read<std::uint32_t>();
        const std::uint8_t count = view.Read<std::uint8_t>();
        const std::uint8_t option = view.Read<std::uint8_t>();
        // The error is checked once after the last read, before any of the values is used or
        // journalled.
        if (view.HasError()) {
            _Note(tag + " exchange: unreadable");
            return true;
        }
        _Note(tag + " exchange " + std::to_string(id) + " option " + std::to_string(option) + " count " +
              std::to_string(count) + " at npc " + std::to_string(npc));
        const bool sent = m_Server.Send(ScriptedLogin::RecordFrame(kSocketGroup, kExchangeSub, STValueBody<std::uint32_t>{0}));
        _Note(tag + " answered" + (sent ? "" : " (not sent)"));
        return true;
    }
    const std::uint8_t source = view.Read<std::uint8_t>();
    const std::uint8_t socket = view.Read<std::uint8_t>();
    const std::uint8_t list = view.Read<std::uint8_t>();
    const std::uint16_t position = view.Read<std::uint16_t>();
    // Only extraction carries this trailing byte. Reading it for an upgrade would run past that
    // request's fields.
    const std::uint8_t option = sub == kExtractSub ? view.Read<std::uint8_t>() : 0;
    if (view.HasError()) {
        _Note(tag + " unreadable");
        return true;
    }
    // Source 1 means an inventory place, where the socket byte has no meaning and is left out of
    // the line.
    std::string line = tag + (sub == kUpgradeSub ? " upgrade" : " extraction") + " of " +
                       (source == 1 ? "inventory " : "socket " + std::to_string(socket) + " of ") +
                       SocketPlace(list, position) + " at npc " + std::to_string(npc);
    if (sub == kExtractSub) line += " option " + std::to_string(option);
    _Note(line);
    bool sent = false;
    if (sub == kUpgradeSub) {
        // The stone is looked up by list and position whatever the source is; a place never set by
        // SetItem answers with the default record's serial.
        sent = m_Server.Send(ScriptedLogin::RecordFrame(
            kSocketGroup, kUpgradeSub, STSocketUpgradeResult{_ItemAt(list, position).serial, 1, 0}));
    } else {
        STSocketExtractResult answer;
        std::vector<std::uint32_t> results;
        std::uint32_t subItem = 0;
        {
            // The ids are copied out under the lock so that building and sending the answer happen
            // without it.
            std::lock_guard<std::mutex> lock(m_Lock);
            results = m_ExtractionResults;
            subItem = m_ExtractionSubItem;
        }
        // Copies at most five results. With ids {7, 8} entry 0 gets 7 with value16 1 and bytes[1]
        // 1, entry 1 gets 8 with value16 2 and bytes[1] 0, and the other three keep their
        // defaults.
        for (int i = 0; i < kExtractResults && i < static_cast<int>(results.size()); ++i) {
            answer.entries[i].value = results[static_cast<std::size_t>(i)];
            answer.entries[i].value16 = static_cast<std::uint16_t>(i + 1);
            answer.entries[i].bytes[1] = i == 0 ? 1 : 0;
        }
        answer.value = subItem;
        answer.value16 = 1;
        sent = m_Server.Send(ScriptedLogin::RecordFrame(kSocketGroup, kExtractSub, answer));
    }
    _Note(tag + " answered" + (sent ? "" : " (not sent)"));
    return true;
}

bool ScriptedSockets::OnRequest(const ReceivedFrame& request) {
    if (request.Main() != kSocketGroup) return false;
    const std::uint8_t sub = request.Sub();
    if (sub == kExchangeSub || sub == kUpgradeSub || sub == kExtractSub) return _OnSoulStone(request);
    // False tells the caller that the request was not taken; other subs of group 24, such as the
    // repairs 16 and 17, are answered by ScriptedTrade.
    if (sub != kEquipSub && sub != kActiveSub && sub != kDetachSub) return false;
    XPacket view = request.View();
    const std::uint8_t bag = view.Read<std::uint8_t>();
    const std::uint16_t slot = view.Read<std::uint16_t>();
    const std::string tag = "(24, " + std::to_string(sub) + ")";
    if (sub == kEquipSub) {
        const std::uint8_t count = view.Read<std::uint8_t>();
        STItemSocketList answer;
        std::string entries;
        // Stops at the first read error or after four entries, so a large count byte cannot make
        // the answer grow.
        for (int i = 0; i < count && i < kMaxEntries && !view.HasError(); ++i) {
            const std::uint8_t stoneBag = view.Read<std::uint8_t>();
            const std::uint16_t stoneSlot = view.Read<std::uint16_t>();
            const std::uint8_t position = view.Read<std::uint8_t>();
            STItemSocketInfo record;
            // The serial names the item being fitted, while the value below is the item id of the
            // stone, taken from the stone's own place.
            record.serial = _ItemAt(bag, slot).serial;
            record.socketValue = static_cast<std::uint32_t>(_ItemAt(stoneBag, stoneSlot).itemId);
            record.socketCount = position;
            answer.sockets.push_back(record);
            entries += " stone " + SocketPlace(stoneBag, stoneSlot) + " to " + std::to_string(position);
        }
        // A count above four is refused as a whole, although its first four entries have been read
        // by now. Nothing is sent then.
        if (view.HasError() || count > kMaxEntries) {
            _Note(tag + " fitting: unreadable");
            return true;
        }
        _Note(tag + " fitting on " + SocketPlace(bag, slot) + ":" + (entries.empty() ? " no entry" : entries));
        const bool sent = m_Server.Send(ScriptedLogin::RecordFrame(kSocketGroup, kEquipSub, answer));
        _Note(tag + " answered with " + std::to_string(answer.sockets.size()) + " record(s)" +
              (sent ? "" : " (not sent)"));
        return true;
    }
    const std::uint8_t position = view.Read<std::uint8_t>();
    if (view.HasError()) {
        _Note(tag + " unreadable");
        return true;
    }
    _Note(tag + (sub == kActiveSub ? " opening " : " detaching ") + std::to_string(position) + " on " +
          SocketPlace(bag, slot));
    bool sent = false;
    if (sub == kActiveSub) {
        STItemInfo item = _ItemAt(bag, slot);
        // The raised copy is stored back, so openings add up: an item with flagB 1 is answered
        // with 2, and with 3 the next time.
        ++item.flagB;
        SetItem(bag, slot, item);
        sent = m_Server.Send(
            ScriptedLogin::RecordFrame(kSocketGroup, kActiveSub, STSocketActiveResult{{bag, slot}, item, position}));
    } else {
        sent = m_Server.Send(ScriptedLogin::RecordFrame(kSocketGroup, kDetachSub, STItemSocketList{}));
    }
    _Note(tag + " answered" + (sent ? "" : " (not sent)"));
    return true;
}

}  // namespace qmloop
