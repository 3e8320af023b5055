/*
 * Answers the brooch requests of group 24 from two maps: items by position, and brooch records by
 * costume serial. Requests name positions only, so the costume is looked up first and its serial
 * then leads to the brooch record. SetItem and SetBroochRecord should therefore run before the
 * requests that depend on them; the answers then keep updating the same maps. A request that can't
 * be parsed is journaled and counted as handled, without a reply. Methods that touch shared state
 * take m_Lock themselves, so none of them may be called with it held.
 */
#include "ScriptedBrooches.h"

#include <algorithm>

#include "Network/Records/CraftResultRecordLayouts.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kBroochGroup = 24;
constexpr std::uint8_t kBroochEquipSub = 32, kBroochActiveSub = 33, kBroochComposeSub = 35;
constexpr std::uint8_t kBroochRemoveSub = 40, kBroochRemoveExSub = 57;
constexpr std::uint8_t kBroochUpdateGroup = 8, kBroochUpdateSub = 98;
constexpr int kBroochServerGroups = 5, kBroochSocketsPerGroup = 3;
// Marks an empty socket. Extraction writes it and then tests for it, so a socket holding 0 counts
// as filled.
constexpr std::uint32_t kNoBroochId = 0xFFFFFFFFu;
constexpr int kComposeMaterials = 5;
// Has to stay equal to kBroochServerGroups times kBroochSocketsPerGroup, 5 * 3.
constexpr int kBroochSockets = 15;

// The bag sits above the 16 bits of the slot, so two places never share a key: bag 2, slot 5 gives
// 0x00020005.
std::uint32_t BroochKey(std::uint8_t bag, std::uint16_t slot) { return static_cast<std::uint32_t>(bag) << 16 | slot; }
std::string BroochPlace(std::uint8_t bag, std::uint16_t slot) {
    return std::to_string(bag) + "/" + std::to_string(slot);
}

}  // namespace

void ScriptedBrooches::SetItem(std::uint8_t bag, std::uint16_t slot, const STItemInfo& record) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Items[BroochKey(bag, slot)] = record;
}

// Returns a copy, so callers can work on it without the lock. An unknown place yields a default
// record, and find adds no entry to the map.
STItemInfo ScriptedBrooches::_ItemAt(std::uint8_t bag, std::uint16_t slot) const {
    std::lock_guard<std::mutex> lock(m_Lock);
    const auto it = m_Items.find(BroochKey(bag, slot));
    return it == m_Items.end() ? STItemInfo{} : it->second;
}

void ScriptedBrooches::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(line);
}

std::vector<std::string> ScriptedBrooches::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

void ScriptedBrooches::SetBroochRecord(const STItemBroachInfo& record) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Brooches[record.serial] = record;
}

void ScriptedBrooches::SetComposeResult(std::uint32_t itemId) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_ComposeResult = itemId;
}

bool ScriptedBrooches::OnRequest(const ReceivedFrame& request) {
    if (request.Main() != kBroochGroup) return false;
    const std::uint8_t sub = request.Sub();
    if (sub == kBroochComposeSub) {
        const std::string tag = "(24, 35)";
        XPacket view = request.View();
        const std::uint8_t kitBag = view.Read<std::uint8_t>();
        const std::uint16_t kitSlot = view.Read<std::uint16_t>();
        const std::uint8_t count = view.Read<std::uint8_t>();
        std::string places;
        // The loop stops after five places however large count is. A count of 6 reads five and is
        // then rejected below, while a count under five is accepted.
        for (int i = 0; i < count && i < kComposeMaterials && !view.HasError(); ++i) {
            const std::uint8_t bag = view.Read<std::uint8_t>();
            const std::uint16_t slot = view.Read<std::uint16_t>();
            places += " " + BroochPlace(bag, slot);
        }
        if (view.HasError() || count > kComposeMaterials) {
            _Note(tag + " unreadable");
            return true;
        }
        _Note(tag + " composing with kit " + BroochPlace(kitBag, kitSlot) + ":" + places);
        // The result is whatever SetComposeResult stored last, 0 if it was never called. Kit and
        // materials are only journaled; m_Items is neither consulted nor changed.
        std::uint32_t result = 0;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            result = m_ComposeResult;
        }
        const bool sent =
            m_Server.Send(ScriptedLogin::RecordFrame(kBroochGroup, kBroochComposeSub, STValueBody<std::uint32_t>{result}));
        _Note(tag + " answered with brooch " + std::to_string(result) + (sent ? "" : " (not sent)"));
        return true;
    }
    if (sub == kBroochRemoveSub || sub == kBroochRemoveExSub) return _OnRemove(request);
    if (sub != kBroochEquipSub && sub != kBroochActiveSub) return false;
    const std::string tag = "(24, " + std::to_string(sub) + ")";
    XPacket view = request.View();
    const std::uint8_t bag = view.Read<std::uint8_t>();
    const std::uint16_t slot = view.Read<std::uint16_t>();
    // An unlock carries no brooch place, so its socket byte follows the costume's place directly
    // and these two stay 0.
    std::uint8_t broochBag = 0;
    std::uint16_t broochSlot = 0;
    if (sub == kBroochEquipSub) {
        broochBag = view.Read<std::uint8_t>();
        broochSlot = view.Read<std::uint16_t>();
    }
    const std::uint8_t socket = view.Read<std::uint8_t>();
    // This bound protects both uses of socket below, as an index into the socket text and into the
    // record's values. Valid sockets are 0 to 14.
    if (view.HasError() || socket >= kBroochSockets) {
        _Note(tag + " unreadable");
        return true;
    }
    STItemInfo costume = _ItemAt(bag, slot);
    bool sent = false;
    if (sub == kBroochActiveSub) {
        _Note(tag + " unlocking server socket " + std::to_string(socket) + " on " + BroochPlace(bag, slot));
        std::string text(costume.GetBroachState());
        // A short text is padded so that text[socket] exists. "11" with socket 4 becomes
        // "110010000000000".
        if (text.size() < kBroochSockets) text.resize(kBroochSockets, '0');
        text[socket] = '1';
        costume.SetBroachState(text);
        // Stored before the reply, so the next unlock on this costume starts from the updated
        // item.
        SetItem(bag, slot, costume);
        auto packet = std::make_unique<XPacket>(kBroochGroup, kBroochActiveSub);
        packet->Write<std::int64_t>(costume.serial);
        // The text goes out as a 16-bit length followed by one byte per character.
        packet->Write<std::uint16_t>(static_cast<std::uint16_t>(text.size()));
        for (char c : text) packet->Write<std::uint8_t>(static_cast<std::uint8_t>(c));
        sent = m_Server.Send(ScriptedLogin::PacketFrame(*packet));
        _Note(tag + " answered with socket text " + text + (sent ? "" : " (not sent)"));
        return true;
    }
    const STItemInfo placed = _ItemAt(broochBag, broochSlot);
    _Note(tag + " placing " + BroochPlace(broochBag, broochSlot) + " into server socket " + std::to_string(socket) +
          " on " + BroochPlace(bag, slot));
    STItemBroachInfo record;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // operator[] creates a record for a costume that has none yet, which is why the serial is
        // set every time.
        STItemBroachInfo& stored = m_Brooches[costume.serial];
        stored.serial = costume.serial;
        // The flat socket number is split into row and column by kValues. _OnRemove uses the same
        // split, so the two must change together.
        stored.values[socket / STItemBroachInfo::kValues][socket % STItemBroachInfo::kValues] =
            static_cast<std::uint32_t>(placed.itemId);
        // Copied so that the send below runs without the lock.
        record = stored;
    }
    sent = m_Server.Send(ScriptedLogin::RecordFrame(kBroochGroup, kBroochEquipSub, record));
    _Note(tag + " answered with brooch " + std::to_string(placed.itemId) + (sent ? "" : " (not sent)"));
    return true;
}

// Handles two body layouts. Sub 40 names one costume and a socket group, sub 57 a counted list of
// costumes whose sockets are all emptied. Payment and ticket place are read to keep the fields in
// step but only reach the journal.
bool ScriptedBrooches::_OnRemove(const ReceivedFrame& request) {
    const std::uint8_t sub = request.Sub();
    const std::string tag = "(24, " + std::to_string(sub) + ")";
    XPacket view = request.View();
    std::vector<std::pair<std::uint8_t, std::uint16_t>> costumes;
    std::uint8_t payment = 0, ticketBag = 0, oneGroup = 0;
    std::uint16_t ticketSlot = 0;
    std::uint32_t group = 0;
    if (sub == kBroochRemoveSub) {
        // Bag and slot are read in separate statements because C++ does not fix the order in which
        // function arguments are evaluated.
        const std::uint8_t bag = view.Read<std::uint8_t>();
        const std::uint16_t slot = view.Read<std::uint16_t>();
        costumes.emplace_back(bag, slot);
        payment = view.Read<std::uint8_t>();
        oneGroup = view.Read<std::uint8_t>();
        ticketBag = view.Read<std::uint8_t>();
        ticketSlot = view.Read<std::uint16_t>();
        group = view.Read<std::uint32_t>();
    } else {
        const std::uint8_t count = view.Read<std::uint8_t>();
        // A count larger than the body holds ends the loop at the first read error, and the check
        // below then drops the whole request.
        for (int i = 0; i < count && !view.HasError(); ++i) {
            const std::uint8_t bag = view.Read<std::uint8_t>();
            const std::uint16_t slot = view.Read<std::uint16_t>();
            costumes.emplace_back(bag, slot);
        }
        payment = view.Read<std::uint8_t>();
        ticketBag = view.Read<std::uint8_t>();
        ticketSlot = view.Read<std::uint16_t>();
    }
    if (view.HasError() || (sub == kBroochRemoveSub && group >= kBroochServerGroups)) {
        _Note(tag + " unreadable");
        return true;
    }
    std::string places;
    for (const auto& [bag, slot] : costumes) {
        places += ' ';
        places += BroochPlace(bag, slot);
    }
    _Note(tag + " extracting" + (sub == kBroochRemoveSub && oneGroup ? " server group " + std::to_string(group) : "") +
          " from" + places + " paid " + (payment ? "by tickets at " + BroochPlace(ticketBag, ticketSlot) : "in gold"));
    // The extracted sockets are emptied in the records this server built.
    STItemBroachUpdate update;
    for (const auto& [bag, slot] : costumes) {
        // Has to come before the lock_guard, since _ItemAt locks the same non-recursive mutex.
        const STItemInfo costume = _ItemAt(bag, slot);
        std::lock_guard<std::mutex> lock(m_Lock);
        STItemBroachInfo& stored = m_Brooches[costume.serial];
        stored.serial = costume.serial;
        for (int s = 0; s < kBroochSockets; ++s) {
            // For sub 40 only the sockets of the named group pass: group 2 covers 6, 7 and 8, as
            // each divided by 3 gives 2. Sub 57 skips this test.
            if (sub == kBroochRemoveSub && s / kBroochSocketsPerGroup != static_cast<int>(group)) continue;
            stored.values[s / STItemBroachInfo::kValues][s % STItemBroachInfo::kValues] = kNoBroochId;
        }
        const std::uint32_t* first = &stored.values[0][0];
        // A record with all 15 sockets empty is reported by serial alone, otherwise the whole
        // record is sent. After sub 57 each costume therefore lands in removed. The stored record
        // stays in the map either way.
        if (std::all_of(first, first + kBroochSockets, [](std::uint32_t id) { return id == kNoBroochId; })) {
            update.removed.push_back(costume.serial);
        } else {
            update.broaches.push_back(stored);
        }
    }
    // The changed records go out before the result, so the client has them when the answer
    // arrives.
    const bool updated = m_Server.Send(ScriptedLogin::RecordFrame(kBroochUpdateGroup, kBroochUpdateSub, update));
    // Both removal requests are answered under sub 40, also the one that came in as 57.
    auto answer = std::make_unique<XPacket>(kBroochGroup, kBroochRemoveSub);
    answer->Write<std::uint32_t>(0);
    answer->Write<std::uint32_t>(0);
    const bool sent = m_Server.Send(ScriptedLogin::PacketFrame(*answer));
    _Note(tag + " answered with result 0 after the (8, 98) update" + (updated && sent ? "" : " (not sent)"));
    return true;
}

}  // namespace qmloop
