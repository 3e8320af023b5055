/*
 * Plays the server's part for the card book by writing packets field by field. SendLoads pushes
 * the starting state. OnRequest then picks a branch by main and sub number, reads the fields in
 * wire order, checks the view's error state and sends one answer filled from the script. The
 * script is never changed, so a repeated request gets the same answer, except that page openings
 * count on through m_iNextPage. The outcome of a recognised request, a failed send included, ends
 * as a journal line guarded by m_Lock.
 */
#include "ScriptedCards.h"

#include <algorithm>

#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/XPacket.h"
#include "ScriptedLogin.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kItemMain = 8, kCardListSub = 87, kPageOpenSub = 115, kQuickSlotLoadSub = 38;
constexpr std::uint8_t kItem2Main = 24, kLiberationSub = 21, kGroupLoadSub = 53;
constexpr std::uint8_t kComposeSub = 23, kComposeExSub = 51, kImprintSub = 37, kMadeSub = 20;
// Bounds the ids read from one liberation whatever its count byte says: with a count of 200, the
// first 127 are read and the rest of the body is left alone.
constexpr std::size_t kMaxLiberated = 127;

Bytes Frame(const XPacket& packet) { return ScriptedLogin::PacketFrame(packet); }

// Twelve bytes in this order, used by both the card list and the liberation answer, so a change
// here alters both packets.
void WriteCard(XPacket& packet, const ScriptedCards::Card& card) {
    packet.Write<std::uint32_t>(card.cardId);
    packet.Write<std::uint32_t>(card.bookIndex);
    packet.Write<std::uint32_t>(card.progress);
}

}  // namespace

ScriptedCards::ScriptedCards(LoopbackServer& server) : ScriptedCards(server, Script{}) {}
ScriptedCards::ScriptedCards(LoopbackServer& server, Script script) : m_Server(server), m_Script(std::move(script)) {}

// Locks m_Lock itself, and a std::mutex is not recursive, so it must not be called with that lock
// held.
void ScriptedCards::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back(line);
}

// The copy is made under the lock, so a caller can walk through it while new lines are added.
std::vector<std::string> ScriptedCards::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

bool ScriptedCards::SendLoads() {
    XPacket list(kItemMain, kCardListSub);
    // The count and the records behind it come from the same vector and so agree; an empty script
    // sends a bare 0.
    list.Write<std::uint32_t>(static_cast<std::uint32_t>(m_Script.cards.size()));
    for (const Card& card : m_Script.cards) WriteCard(list, card);
    XPacket groups(kItem2Main, kGroupLoadSub);
    groups.Write<std::uint32_t>(static_cast<std::uint32_t>(m_Script.collectedGroups.size()));
    for (std::uint32_t key : m_Script.collectedGroups) groups.Write<std::uint32_t>(key);
    STQuickSlotLoad deck;
    STCardDeckPage page;
    // All five entries are copied, zeros included, so each card keeps its position on the page.
    std::copy(std::begin(m_Script.deck), std::end(m_Script.deck), std::begin(page.cards));
    deck.cardPages.pages.push_back(page);
    // The chain stops at the first failure: if the groups cannot be sent, the deck is not tried.
    // The note is written either way, with one mark for the whole chain.
    const bool sent = m_Server.Send(Frame(list)) && m_Server.Send(Frame(groups)) &&
                      m_Server.Send(ScriptedLogin::RecordFrame(kItemMain, kQuickSlotLoadSub, deck));
    _Note("(8, 87) " + std::to_string(m_Script.cards.size()) + " cards and (24, 53) " +
          std::to_string(m_Script.collectedGroups.size()) + " groups, (8, 38) deck page 0" +
          (sent ? "" : " (not sent)"));
    return sent;
}

// True means that the request was recognised, not that it was answered: an unreadable body or a
// failed send also returns true, and only the journal tells these cases apart.
bool ScriptedCards::OnRequest(const ReceivedFrame& request) {
    XPacket view = request.View();
    if (request.Main() == kItem2Main && request.Sub() == kLiberationSub) {
        const std::uint8_t count = view.Read<std::uint8_t>();
        std::vector<Card> freed;
        std::string ids;
        for (std::size_t i = 0; i < std::min<std::size_t>(count, kMaxLiberated) && !view.HasError(); ++i) {
            const std::uint32_t id = view.Read<std::uint32_t>();
            // Checked again right after the read, so that an id cut short is neither noted nor
            // looked up.
            if (view.HasError()) break;
            ids += " " + std::to_string(id);
            // Ids the script does not hold stay in the journal but get no record: 70002 and 5 are
            // noted as two ids and answered with 1 record. An id sent twice gives two records.
            const auto it = std::find_if(m_Script.cards.begin(), m_Script.cards.end(),
                                         [&](const Card& c) { return c.cardId == id; });
            if (it != m_Script.cards.end()) freed.push_back(*it);
        }
        if (view.HasError()) {
            _Note("(24, 21) liberation: unreadable");
            return true;
        }
        XPacket answer(kItem2Main, kLiberationSub);
        answer.Write<std::uint8_t>(1);
        answer.Write<std::uint32_t>(static_cast<std::uint32_t>(freed.size()));
        for (const Card& card : freed) WriteCard(answer, card);
        const bool sent = m_Server.Send(Frame(answer));
        _Note("(24, 21) liberation of" + ids + " answered with " + std::to_string(freed.size()) + " records" +
              (sent ? "" : " (not sent)"));
        return true;
    }
    if (request.Main() == kItem2Main && (request.Sub() == kComposeSub || request.Sub() == kComposeExSub)) {
        const bool extended = request.Sub() == kComposeExSub;
        // The extended form carries one more byte in front. Reading it only there keeps the fields
        // after it aligned for both forms.
        const std::uint8_t kind = extended ? view.Read<std::uint8_t>() : 0;
        const std::uint32_t npc = view.Read<std::uint32_t>();
        const std::uint8_t bag = view.Read<std::uint8_t>();
        const std::uint16_t slot = view.Read<std::uint16_t>();
        const std::uint8_t count = view.Read<std::uint8_t>();
        std::string places;
        // Each material takes three bytes, a byte and a 16-bit number. The loop ends at the first
        // failed read, and the check below then drops the whole request.
        for (std::uint8_t i = 0; i < count && !view.HasError(); ++i) {
            const std::uint8_t b = view.Read<std::uint8_t>();
            const std::uint16_t s = view.Read<std::uint16_t>();
            places += " (" + std::to_string(b) + ", " + std::to_string(s) + ")";
        }
        const std::string name = extended ? "(24, 51)" : "(24, 23)";
        if (view.HasError()) {
            _Note(name + " card making: unreadable");
            return true;
        }
        // The answer goes back under the request's own sub number, but the bodies differ: 6 bytes
        // for the extended form, 13 for the plain one.
        XPacket answer(kItem2Main, request.Sub());
        if (extended) {
            answer.Write<std::uint8_t>(kind);
            answer.Write<std::uint32_t>(m_Script.composeExCard);
            answer.Write<std::uint8_t>(0);
        } else {
            answer.Write<std::int64_t>(m_Script.composeSerial);
            answer.Write<std::uint32_t>(m_Script.composeProgress);
            answer.Write<std::uint8_t>(0);
        }
        const bool sent = m_Server.Send(Frame(answer));
        _Note(name + " npc " + std::to_string(npc) + " target (" + std::to_string(bag) + ", " + std::to_string(slot) +
              ") materials" + places + (sent ? "" : " (not sent)"));
        return true;
    }
    if (request.Main() == kItem2Main && request.Sub() == kImprintSub) {
        const std::uint32_t card = view.Read<std::uint32_t>();
        const std::uint32_t npc = view.Read<std::uint32_t>();
        const std::uint8_t bag = view.Read<std::uint8_t>();
        const std::uint16_t slot = view.Read<std::uint16_t>();
        if (view.HasError()) {
            _Note("(24, 37) imprint: unreadable");
            return true;
        }
        // Unlike the other branches, this one answers under a different sub number, with the own
        // id ahead of the card.
        XPacket answer(kItem2Main, kMadeSub);
        answer.Write<std::uint32_t>(m_Script.ownId);
        answer.Write<std::uint32_t>(card);
        const bool sent = m_Server.Send(Frame(answer));
        _Note("(24, 37) imprint of " + std::to_string(card) + " at npc " + std::to_string(npc) + " target (" +
              std::to_string(bag) + ", " + std::to_string(slot) + ") answered with (24, 20) for " +
              std::to_string(m_Script.ownId) + (sent ? "" : " (not sent)"));
        return true;
    }
    if (request.Main() == kItemMain && request.Sub() == kPageOpenSub) {
        // The number is taken before the send, so a failed send uses it up too. Counting starts at
        // 1 because SendLoads has already given page 0.
        const int page = m_iNextPage++;
        XPacket answer(kItemMain, kPageOpenSub);
        answer.Write<std::uint32_t>(0);
        answer.Write<std::uint8_t>(static_cast<std::uint8_t>(page));
        answer.WritePacketWString(L"");
        for (int i = 0; i < 5; ++i) answer.Write<std::uint32_t>(0);
        const bool sent = m_Server.Send(Frame(answer));
        _Note("(8, 115) page " + std::to_string(page) + " opened" + (sent ? "" : " (not sent)"));
        return true;
    }
    return false;
}

}  // namespace qmloop
