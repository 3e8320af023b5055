/*
 * Answers the client's inventory requests with records built from the script and keeps a line for
 * each. OnRequest compares the main and sub pairs in turn; the matching branch reads its record,
 * sends an answer through _Answer where there is one, and composes the line that the end of the
 * method appends. A request that matches nothing or does not parse returns false before anything
 * is sent or noted. The trade password is the one script value that changes, so it is used under
 * m_Lock like the journal.
 */
#include "ScriptedItemUse.h"

#include <algorithm>
#include <memory>

#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/LeagueManagementRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/Records/RecordCodec.h"

namespace qmloop {

namespace {

// Writes the record into a scratch packet and drops the two bytes at the front, since MakeFrame
// takes main and sub as arguments. Several records can then be joined into one body.
template <class R>
Bytes UseRecordFields(const R& record) {
    auto packet = std::make_unique<XPacket>(0, 0);
    Wire::WriteRecord(*packet, record);
    const std::uint8_t* body = packet->GetBody();
    return Bytes(body + 2, body + packet->GetBodyLength());
}

void AppendUseBytes(Bytes& to, const Bytes& from) { to.insert(to.end(), from.begin(), from.end()); }

std::string PlaceText(const STItemPos& pos) { return std::to_string(pos.invenType) + "/" + std::to_string(pos.slotPos); }

// A wide text as the requests carry it: a byte count, then UTF-16 units.
bool ReadWide(XPacket& view, std::wstring& out) {
    // An odd count would split a unit and is refused, as is anything above 512 bytes (256 units).
    // A count of 6 gives three units.
    const auto bytes = view.Read<std::uint16_t>();
    if (view.HasError() || bytes % 2 != 0 || bytes > 512) return false;
    out.clear();
    for (int i = 0; i < bytes / 2; ++i) out.push_back(static_cast<wchar_t>(view.Read<std::uint16_t>()));
    return !view.HasError();
}

// For the journal only: each unit from 0x80 up becomes one '?', so the length survives but the
// name does not.
std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

}  // namespace

ScriptedItemUse::ScriptedItemUse(LoopbackServer& server) : ScriptedItemUse(server, Script{}) {}
ScriptedItemUse::ScriptedItemUse(LoopbackServer& server, Script script) : m_Server(server), m_Script(std::move(script)) {}

std::vector<std::string> ScriptedItemUse::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

// The result decides between " answered" and " not answered" in the line.
bool ScriptedItemUse::_Answer(const Bytes& frame) { return m_Server.Send(frame); }

bool ScriptedItemUse::OnRequest(const ReceivedFrame& request) {
    XPacket view = request.View();
    std::string line;
    const int main = request.Main(), sub = request.Sub();
    if (main == 8 && sub == 17) {
        STItemUseInfo use;
        if (!Wire::ReadRecord(view, use)) return false;
        if (std::find(m_Script.leftSerials.begin(), m_Script.leftSerials.end(), use.value) != m_Script.leftSerials.end())
            return false;
        // Three records back to back: the item id, the use result at its defaults, then the 64-bit
        // stamp. Nothing marks where one ends, so their order is the layout.
        Bytes fields = UseRecordFields(STValueBody<std::uint32_t>{m_Script.usedItem});
        AppendUseBytes(fields, UseRecordFields(STItemUseResult{}));
        AppendUseBytes(fields, UseRecordFields(STValueBody<std::uint64_t>{m_Script.useStamp}));
        line = "use of " + PlaceText(use.pos) + " serial " + std::to_string(use.value) +
               (_Answer(MakeFrame(8, 17, fields)) ? " answered" : " not answered");
    } else if (main == 8 && sub == 5) {
        STItemBreakInfo discard;
        if (!Wire::ReadRecord(view, discard)) return false;
        line = "discard of " + PlaceText(discard.pos) + " count " + std::to_string(discard.count) +
               (_Answer(MakeFrame(8, 5, UseRecordFields(discard.pos))) ? " answered" : " not answered");
    } else if (main == 8 && sub == 3) {
        // Merges and splits are noted without an answer, so their lines have no "answered" ending.
        STItemCombineInfo merge;
        if (!Wire::ReadRecord(view, merge)) return false;
        line = "merge of " + std::to_string(merge.from.invenType) + "/" + std::to_string(merge.from.slotPos) + " onto " +
               std::to_string(merge.to.invenType) + "/" + std::to_string(merge.to.slotPos) + " count " +
               std::to_string(merge.count);
    } else if (main == 8 && sub == 4) {
        STItemDivideInfo split;
        if (!Wire::ReadRecord(view, split)) return false;
        line = "split of " + std::to_string(split.from.invenType) + "/" + std::to_string(split.from.slotPos) + " to " +
               std::to_string(split.targetInvenType) + "/" + std::to_string(split.targetSlot) + " count " +
               std::to_string(split.count);
    } else if (main == 8 && sub == 83) {
        std::wstring name;
        if (!ReadWide(view, name)) return false;
        // The name has no fixed length and comes first, so the position can only be found by
        // reading the name before it.
        STItemPos pos;
        if (!Wire::ReadRecord(view, pos)) return false;
        line = "rename to \"" + Narrow(name) + "\" with " + PlaceText(pos) +
               (_Answer(MakeFrame(8, 83, UseRecordFields(STIdName{m_Script.ownPlayerId, name}))) ? " answered"
                                                                                                : " not answered");
    } else if (main == 34 && sub == 48) {
        STLeagueNameChange change;
        if (!Wire::ReadRecord(view, change)) return false;
        STLeagueNameResult result;
        result.value = change.value;
        result.leagueName = change.leagueName;
        line = "league rename to \"" + Narrow(change.leagueName) + "\" with " + std::to_string(change.valueByte) + "/" +
               std::to_string(change.value16) +
               (_Answer(MakeFrame(34, 48, UseRecordFields(result))) ? " answered" : " not answered");
    } else if (main == 24 && sub == 65) {
        STCostumeExtractionRequest extraction;
        if (!Wire::ReadRecord(view, extraction)) return false;
        STRewardItemList reward;
        // One reward of count 1, however many pieces were handed in.
        reward.rewards.push_back({m_Script.extractionReward, 1, 0});
        line = "extraction of " + std::to_string(extraction.positions.size()) + " pieces" +
               (_Answer(MakeFrame(24, 65, UseRecordFields(reward))) ? " answered" : " not answered");
    } else if (main == 3 && sub == 24) {
        // Here the text is one byte per character, unlike the wide names, and a length above 16 is
        // refused.
        const auto operation = view.Read<std::uint8_t>();
        const auto length = view.Read<std::uint16_t>();
        if (view.HasError() || length > 16) return false;
        std::string digits;
        for (int i = 0; i < length; ++i) digits.push_back(static_cast<char>(view.Read<std::uint8_t>()));
        if (view.HasError()) return false;
        // The pair is result, then state. With "1234" kept, operation 2 with "1234" leaves {0, 2},
        // and "9999" gives {49730, 1}. Operations other than 1 and 2 get state 3 and leave the
        // kept digits alone.
        STIdBytePair answer{0, 2};
        if (operation == 1) {
            // Held for this branch only: the journal's lock further down is the same mutex, which
            // a thread cannot take twice.
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Script.tradePassword = digits;
        } else if (operation == 2) {
            std::lock_guard<std::mutex> lock(m_Lock);
            if (digits != m_Script.tradePassword) answer = {49730, 1};
        } else {
            answer = {0, 3};
        }
        line = "trade password " + std::to_string(operation) + " \"" + digits + "\" state " +
               std::to_string(answer.value) + " result " + std::to_string(answer.id) +
               (_Answer(MakeFrame(3, 24, UseRecordFields(answer))) ? " answered" : " not answered");
    } else {
        return false;
    }
    // Taken after the answer went out, so no send runs under the lock.
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(line);
    return true;
}

}  // namespace qmloop
