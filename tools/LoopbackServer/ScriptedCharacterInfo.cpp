/*
 * Answers two kinds of information request with one fixed character, whichever id is asked for.
 * OnRequest decodes the request, notes it, puts a fresh Record() into the answer type that belongs
 * to the command and hands it to _Send, which frames, sends and journals it. The item ids come
 * from the script given at construction; the journal is the only state that changes, and m_Lock
 * guards it.
 */
#include "ScriptedCharacterInfo.h"

#include <memory>
#include <utility>

#include "Network/Records/FriendRecordLayouts.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/XPacket.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kCharacterInfoGroup = 3, kOtherCharacterSub = 117;
constexpr std::uint8_t kFriendGroup = 25, kFriendInfoSub = 50;

template <class R>
Bytes CharacterInfoFields(std::uint8_t mainCmd, std::uint8_t subCmd, const R& record) {
    auto packet = std::make_unique<XPacket>(mainCmd, subCmd);
    Wire::WriteRecord(*packet, record);
    const std::uint8_t* body = packet->GetBody();
    // Skips the command pair at the head of the body, since _Send passes the pair to MakeFrame
    // separately.
    return Bytes(body + 2, body + packet->GetBodyLength());
}

STItemSlotInfo CharacterInfoEntry(std::uint8_t bag, std::uint16_t position, std::uint32_t itemId, std::int64_t serial) {
    STItemSlotInfo e;
    e.pos.invenType = bag;
    e.pos.slotPos = position;
    e.item.itemId = static_cast<std::int32_t>(itemId);
    e.item.serial = serial;
    e.item.count = 1;
    e.item.SetBroachState("111000000000000");
    return e;
}

STStatValueInfo CharacterInfoStat(std::uint16_t id, float value) {
    STStatValueInfo s;
    s.statIndex = id;
    s.value = value;
    return s;
}

}  // namespace

// The server is kept by reference, so it has to outlive this object.
ScriptedCharacterInfo::ScriptedCharacterInfo(LoopbackServer& server, Script script)
    : m_Server(server), m_Script(std::move(script)) {}

STOtherCharacterInfo ScriptedCharacterInfo::Record() const {
    // Shared by the costume's item entry and its brooch record. The serial is what ties the
    // brooches to the costume, so both must use the same value.
    constexpr std::int64_t kCostumeSerial = 0x2001;
    STOtherCharacterInfo r;
    r.level = 60;
    r.charClass = 2;
    r.name = L"Wren";
    r.notice = L"Out on the marches";
    r.echelon = 2;
    r.limitFlags = 1;
    // The three entries carry different serials, so they remain distinct items even if the script
    // gives two of them the same item id.
    r.items.items = {CharacterInfoEntry(1, 2, m_Script.equipmentItem, 0x1001),
                     CharacterInfoEntry(0, 0, m_Script.costumeItem, kCostumeSerial),
                     CharacterInfoEntry(3, 3, m_Script.appearanceItem, 0x3001)};
    r.sockets.sockets = {STItemSocketInfo{}};  // serial -1/-1
    STItemBroachInfo brooches;
    brooches.serial = kCostumeSerial;
    // Fills the first three places of row 0 with the same item id; the rest of the record keeps
    // its defaults.
    for (int i = 0; i < 3; ++i) brooches.values[0][i] = m_Script.broochItem;
    r.broaches.broaches = {brooches};
    r.referenceStats.stats = {CharacterInfoStat(18, 12.30f)};
    // Stat 18 stands in both lists, 12.35 here against 12.30 in the reference, a difference of
    // 0.05. Stat 24 has no reference entry.
    r.shownStats.stats = {CharacterInfoStat(24, 600.0f), CharacterInfoStat(18, 12.35f)};
    r.statTitles[0] = 1;
    r.statTitles[1] = 3;
    r.titleId1 = 1;
    r.titleId2 = 3;
    return r;
}

bool ScriptedCharacterInfo::OnRequest(const ReceivedFrame& request) {
    // Decoded by either branch below, each with its own record type, so at most one read is made
    // from this view.
    XPacket view = request.View();
    if (request.Main() == kCharacterInfoGroup && request.Sub() == kOtherCharacterSub) {
        STOtherCharacterInfoRequest asked;
        // An unreadable body is noted and claimed with true, but gets no answer.
        if (!Wire::ReadRecord(view, asked)) {
            _Note("(3, 117) information: unreadable");
            return true;
        }
        _Note("(3, 117) information of " + std::to_string(asked.characterId) + " (" +
              std::to_string(asked.firstOption) + ", " + std::to_string(asked.secondOption) + ")");
        STOtherCharacterInfoAnswer answer;
        // The asked id reaches only the journal; nothing in this answer is taken from the request.
        answer.info = Record();
        answer.values[0] = 3;
        (void)_Send(kCharacterInfoGroup, kOtherCharacterSub,
                    CharacterInfoFields(kCharacterInfoGroup, kOtherCharacterSub, answer), "(3, 117) Wren, level 60");
        return true;
    }
    if (request.Main() == kFriendGroup && request.Sub() == kFriendInfoSub) {
        STOneU32 asked;
        if (!Wire::ReadRecord(view, asked)) {
            _Note("(25, 50) friend information: unreadable");
            return true;
        }
        _Note("(25, 50) friend information of " + std::to_string(asked.value));
        STFriendCard card;
        // Here the card does carry the asked id, while the character inside it is the same fixture
        // for any friend.
        card.characterId = asked.value;
        card.character = Record();
        card.values[0] = 1;
        card.values[1] = 3;
        (void)_Send(kFriendGroup, kFriendInfoSub, CharacterInfoFields(kFriendGroup, kFriendInfoSub, card),
                    "(25, 50) Wren, level 60");
        return true;
    }
    return false;
}

std::vector<std::string> ScriptedCharacterInfo::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

bool ScriptedCharacterInfo::_Send(std::uint8_t mainCmd, std::uint8_t subCmd, const Bytes& fields,
                                  const std::string& what) {
    const bool sent = m_Server.Send(MakeFrame(mainCmd, subCmd, fields));
    // Noted after the send, so the line can tell whether the frame went out. _Note locks by
    // itself, so the lock must not be held here.
    _Note(what + (sent ? "" : " (not sent)"));
    return sent;
}

void ScriptedCharacterInfo::_Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back("character-info: " + line);
}

}  // namespace qmloop
