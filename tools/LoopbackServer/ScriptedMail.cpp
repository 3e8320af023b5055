/*
 * Answers a client's mail requests over a loopback server and journals the exchange as text.
 * OnRequest counts channel requests until the configured one, where _Start pushes the money, the
 * counters and the received list; requests of group 32 are decoded and answered on the spot. No
 * mail is stored, so the state that lasts is the channel count, the mail counter, the next mail id
 * and the journal. m_Lock guards the journal alone, so OnRequest has to be called from one thread
 * at a time.
 */
#include "ScriptedMail.h"

#include <memory>

#include "Network/Commands/CommandIds.h"
#include "Network/Records/MailRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"

namespace qmloop {

namespace {

constexpr std::uint8_t kMailGroup = 32;
constexpr std::uint8_t kMailSendSub = 3, kMailRecvListSub = 2, kMailInfoSub = 16, kMailReceiptAllSub = 32;
constexpr std::uint8_t kMailReadSub = 4, kMailReceiptSub = 5, kMailRecvDelSub = 7, kMailSaveSub = 18,
                       kMailAccountReceiptSub = 23;
// These are separate bits, so a receipt can send both at once: 1 | 2 = 3, the same value the (32,
// 32) answer puts in its valueByte.
constexpr std::uint8_t kMailReadFlag = 1, kMailTakenFlag = 2;
constexpr std::uint64_t kMailMoney = 5000;

// The NPC id and the mail id in front of a request's other fields; false
// when the body is shorter.
bool MailRequestIds(const ReceivedFrame& request, std::uint32_t& npc, std::uint64_t& mailId) {
    // The first two body bytes are skipped, the same two that MailFields cuts off. The npc then
    // lies at offsets 2 to 5 and the mail id at 6 to 13, so 14 bytes are the least that will do;
    // longer bodies pass and their rest is ignored.
    const auto& body = request.body;
    if (body.size() < 2 + 4 + 8) return false;
    npc = 0;
    mailId = 0;
    // Both ids are little-endian, so the loops run from the highest byte down. Mail 101 arrives as
    // 65 00 00 00 00 00 00 00 and its 65 is shifted in last.
    for (int i = 3; i >= 0; --i) npc = (npc << 8) | body[2 + static_cast<std::size_t>(i)];
    for (int i = 7; i >= 0; --i) mailId = (mailId << 8) | body[6 + static_cast<std::size_t>(i)];
    return true;
}

// For journal lines: a character outside ASCII becomes one question mark, so "Löwe" is noted as
// "L?we". The answers to the client keep the wide text.
std::string MailNarrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

template <class R>
Bytes MailFields(std::uint8_t subCmd, const R& record) {
    // The record is encoded by a temporary packet, and the bytes are copied out before that packet
    // is destroyed. The two leading body bytes are dropped because MakeFrame is given the group
    // and sub command itself; keeping them would shift each field by two.
    auto packet = std::make_unique<XPacket>(kMailGroup, subCmd);
    Wire::WriteRecord(*packet, record);
    const std::uint8_t* body = packet->GetBody();
    return Bytes(body + 2, body + packet->GetBodyLength());
}

STMailInfo MailFixture(std::uint64_t id, const wchar_t* sender, const wchar_t* title, std::uint64_t money) {
    STMailInfo mail;
    mail.mailId = id;
    // The sender's character id follows from the mail id, so the fixtures differ: mail 101 comes
    // from character 601, mail 102 from 602.
    mail.peer.characterId = 500 + static_cast<std::uint32_t>(id);
    mail.peer.characterClass = 2;
    mail.peer.name = sender;
    mail.title = title;
    mail.text = L"Hello from the marches.";
    mail.money = money;
    return mail;
}

}  // namespace

ScriptedMail::ScriptedMail(LoopbackServer& server, Script script) : m_Server(server), m_Script(script) {}

void ScriptedMail::_Start() {
    // The character's money, as the item group's money update brings it, so
    // that postage and sent money can be paid.
    {
        // _Send frames for group 32, so this update of another group is built and sent directly,
        // with its own journal line.
        auto packet = std::make_unique<XPacket>(GetMainCmd(eSUB_CMD_ITEM_UPDATE_MONEY), GetSubCmd(eSUB_CMD_ITEM_UPDATE_MONEY));
        Wire::WriteRecord(*packet, STMoneyUpdateInfo{kMailMoney, 0, 0});
        const std::uint8_t* body = packet->GetBody();
        const bool sent = m_Server.Send(MakeFrame(GetMainCmd(eSUB_CMD_ITEM_UPDATE_MONEY),
                                                  GetSubCmd(eSUB_CMD_ITEM_UPDATE_MONEY),
                                                  Bytes(body + 2, body + packet->GetBodyLength())));
        _Note("money update " + std::to_string(kMailMoney) + (sent ? "" : " (not sent)"));
    }
    // The first counter has to agree with m_iCounter, which starts at 2 and is what later answers
    // report.
    _Send(kMailInfoSub, MailFields(kMailInfoSub, STMailCounters{2, 0}), "(32, 16) counters 2 and 0");
    STMailList received;
    received.mails = {MailFixture(101, L"Wren", L"Supplies", 500), MailFixture(102, L"Oren", L"News", 0)};
    received.trailer = 1;
    _Send(kMailRecvListSub, MailFields(kMailRecvListSub, received), "(32, 2) two received mails, loaded");
}

bool ScriptedMail::OnRequest(const ReceivedFrame& request) {
    // The count goes up for channel requests alone, as && stops before the increment otherwise.
    // With startAtChannelRequest 2 the first one falls through and returns false, the second
    // starts the mail box, and later ones no longer match, so the start happens once.
    if (MakeCommand(request.Main(), request.Sub()) == eSUB_CMD_CHANNEL_INFO &&
        ++m_iChannelRequests == m_Script.startAtChannelRequest) {
        _Start();
        return true;
    }
    if (request.Main() != kMailGroup) return false;
    XPacket view = request.View();
    if (request.Sub() == kMailSendSub) {
        STMailSend sent;
        if (!Wire::ReadRecord(view, sent)) {
            _Note("(32, 3) send: unreadable");
            return true;
        }
        _Note("(32, 3) send to " + MailNarrow(sent.mail.receiverName) + " money " +
              std::to_string(sent.mail.money));
        STMailSendResult answer;
        // Ids run 9001, 9002 and so on, clear of the listed mails 101 and 102. The id lives in
        // this answer alone; later requests are answered for whatever mail id they name.
        answer.mail.mailId = m_ulNextMailId++;
        answer.mail.peer.name = sent.mail.receiverName;
        answer.mail.title = sent.mail.title;
        answer.mail.text = sent.mail.text;
        answer.mail.money = sent.mail.money;
        _Send(kMailSendSub, MailFields(kMailSendSub, answer), "(32, 3) result 0");
        return true;
    }
    // This reads the raw body and not the view, so the view still stands at its start for the
    // receipt below.
    if (_AnswerMailAction(request)) return true;
    if (request.Sub() == kMailReceiptAllSub) {
        STMailReceiptAllRequest asked;
        if (!Wire::ReadRecord(view, asked)) {
            _Note("(32, 32) receipt: unreadable");
            return true;
        }
        _Note("(32, 32) receipt of " + std::to_string(asked.mailId));
        // Stopping at zero keeps the cast below from wrapping to 65535. Three steps report 1, 0
        // and 0.
        if (m_iCounter > 0) --m_iCounter;
        STMailReceiptAllResult answer;
        answer.mailId = asked.mailId;
        answer.valueByte = 3;  // read, attachments taken
        answer.value16 = static_cast<std::uint16_t>(m_iCounter);
        _Send(kMailReceiptAllSub, MailFields(kMailReceiptAllSub, answer),
              "(32, 32) result 0, counter " + std::to_string(m_iCounter));
        return true;
    }
    // An unknown mail sub command is journalled and still counts as handled.
    _Note("(" + std::to_string(request.Main()) + ", " + std::to_string(request.Sub()) + ") unanswered");
    return true;
}

// False means the sub command is not one of these five. A body too short for the ids returns true
// as well, with a note and no answer.
bool ScriptedMail::_AnswerMailAction(const ReceivedFrame& request) {
    const std::uint8_t sub = request.Sub();
    if (sub != kMailReadSub && sub != kMailReceiptSub && sub != kMailRecvDelSub && sub != kMailSaveSub &&
        sub != kMailAccountReceiptSub)
        return false;
    const std::string what = "(32, " + std::to_string(sub) + ")";
    std::uint32_t npc = 0;
    std::uint64_t mailId = 0;
    if (!MailRequestIds(request, npc, mailId)) {
        _Note(what + ": unreadable");
        return true;
    }
    _Note(what + " mail " + std::to_string(mailId) + " at npc " + std::to_string(npc));
    if (sub == kMailReadSub) {
        // The counter is shared with the (32, 32) receipt, and it is lowered per request, not per
        // mail: reading one mail twice takes it from 2 to 0.
        if (m_iCounter > 0) --m_iCounter;
        _Send(sub, MailFields(sub, STMailStateUpdate{mailId, kMailReadFlag, 0, static_cast<std::uint16_t>(m_iCounter)}),
              what + " result: read, counter " + std::to_string(m_iCounter));
    } else if (sub == kMailReceiptSub || sub == kMailAccountReceiptSub) {
        // The money and the items go to the character.
        _Send(sub, MailFields(sub, STMailReceiptUpdate{mailId, kMailReadFlag | kMailTakenFlag, 0}),
              what + " result: attachments taken");
    } else if (sub == kMailRecvDelSub) {
        // A delete reports the counter unchanged.
        _Send(sub, MailFields(sub, STMailIdCounter{mailId, static_cast<std::uint16_t>(m_iCounter)}),
              what + " result: deleted");
    } else {
        _Send(sub, MailFields(sub, STValueBody<std::uint64_t>{mailId}), what + " result: saved");
    }
    return true;
}

std::vector<std::string> ScriptedMail::GetJournal() const {
    // The copy is made under the lock, so the caller can walk it while further lines are added.
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

void ScriptedMail::_Send(std::uint8_t subCmd, const Bytes& fields, const std::string& what) {
    // A failed send is marked in the journal and not repeated; a counter already lowered for it
    // stays lowered.
    const bool sent = m_Server.Send(MakeFrame(kMailGroup, subCmd, fields));
    _Note(what + (sent ? "" : " (not sent)"));
}

void ScriptedMail::_Note(const std::string& line) {
    // The mutex is not recursive, so this must not be called with m_Lock held.
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back("mail: " + line);
}

}  // namespace qmloop
