// The skill window's requests of the skill group (main 6): learning,
// resets and the skill pages it changed.
#include "Combat/CMySkillList.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Requests/SendRecord.h"

namespace {
// The current skill set, read when the request is built and narrowed to the one byte the records
// hold. Learning and changing use it, while the two ticket requests take the class form from their
// caller.
std::uint8_t CurrentClassForm() { return static_cast<std::uint8_t>(CMySkillList::GetInstance().GetCurrentSkillSet()); }
}  // namespace

// The request goes out under the command whose name speaks of the result.
bool CQMSocket::SendSkillLearn(std::uint32_t skillId) {
    STStamped<STSkillLearnInfo> request;
    // The values are matched to the fields by position, so reordering STSkillLearnInfo would
    // change what is sent. The second field stays 0 here; SendSkillChange puts its value there.
    request.body = STSkillLearnInfo{skillId, 0, 0, CurrentClassForm()};
    request.stamp = NextRequestStamp();
    return SendRecord(eSUB_CMD_SKILL_LEARN_RESULT, request,
                      MakeRequestLog(2, "SendSkillLearn %u %u", static_cast<unsigned>(skillId),
                                     static_cast<unsigned>(request.body.classForm)));
}

// Sends the same record as SendSkillLearn, but with a value and under another command, so a change
// to STSkillLearnInfo affects both requests.
bool CQMSocket::SendSkillChange(std::uint32_t skillId, std::uint32_t value) {
    STStamped<STSkillLearnInfo> request;
    request.body = STSkillLearnInfo{skillId, value, 0, CurrentClassForm()};
    request.stamp = NextRequestStamp();
    return SendRecord(eSUB_CMD_SKILL_SLOT_VALUE, request,
                      MakeRequestLog(2, "SendSkillChange %u %u %u", static_cast<unsigned>(skillId),
                                     static_cast<unsigned>(value), static_cast<unsigned>(request.body.classForm)));
}

// The class form is the caller's and may differ from the current one, which allows a reset of a
// form that is not active. The ticket is named by its item position, not by an item id.
bool CQMSocket::SendSkillReset(std::uint32_t divideId, std::uint32_t divergenceId, const STItemPos& ticket,
                               std::uint8_t classForm) {
    STSkillResetRequest request;
    request.firstValue = divideId;
    request.secondValue = divergenceId;
    request.classForm = classForm;
    request.itemPos = ticket;
    request.stamp = NextRequestStamp();
    return SendRecord(eSUB_CMD_SKILL_CHANGE, request,
                      MakeRequestLog(2, "SendSkillReset %u %u %u", static_cast<unsigned>(divideId),
                                     static_cast<unsigned>(divergenceId), static_cast<unsigned>(classForm)));
}

// Carries the ticket's position and the class form but no skill id, unlike SendSkillReset, which
// names a divide and a divergence.
bool CQMSocket::SendSkillItemRequest(const STItemPos& ticket, std::uint8_t classForm) {
    STSkillItemRequest request;
    request.itemPos = ticket;
    request.stamp = NextRequestStamp();
    request.value = classForm;
    return SendRecord(eSUB_CMD_SKILL_RESET_RESULT, request,
                      MakeRequestLog(2, "SendSkillItemRequest %u %u %u", static_cast<unsigned>(ticket.invenType),
                                     static_cast<unsigned>(ticket.slotPos), static_cast<unsigned>(classForm)));
}

// The list's count is one signed byte: at most 127 keys go out (the window
// has 36 keys, so a longer list is a fault the log names).
bool CQMSocket::SendSkillQuickSlotPages(const std::vector<STSkillQuickSlotEntry>& entries) {
    STSkillQuickSlotList list;
    // A list of 130 keys gives 127, and one of 36 stays 36. An empty list is not turned back here:
    // it goes on to SendRecord with no entries.
    const std::size_t count = entries.size() > 127 ? 127 : entries.size();
    if (count < entries.size())
        CDebugLog::ShowLog(1, "SendSkillQuickSlotPages>> %zu keys, the first 127 sent", entries.size());
    // Takes the keys from the front, so the order of the caller's list decides which ones survive
    // the cut.
    list.entries.assign(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(count));
    return SendRecord(eSUB_CMD_SKILL_QUICKSLOT_UPDATE, list,
                      MakeRequestLog(2, "SendSkillQuickSlotPages %zu", list.entries.size()));
}

// Cuts at 127 decks like the quick-slot pages, but this record is stamped. The log line counts the
// decks after the cut, so 130 decks are logged as 127.
bool CQMSocket::SendSkillPageDecks(const std::vector<STSkillPageDeck>& decks) {
    STStamped<STSkillPageDeckList> request;
    const std::size_t count = decks.size() > 127 ? 127 : decks.size();
    request.body.decks.assign(decks.begin(), decks.begin() + static_cast<std::ptrdiff_t>(count));
    request.stamp = NextRequestStamp();
    return SendRecord(eSUB_CMD_SKILL_DECK_BONUS, request,
                      MakeRequestLog(2, "SendSkillPageDecks %zu", request.body.decks.size()));
}

// The names are passed on uncut. If a text or the list is over its limit, SendRecord refuses the
// whole request and returns false, with no frame sent.
bool CQMSocket::SendSkillPageNames(const STSkillPageNames& names) {
    return SendRecord(eSUB_CMD_SKILL_PAGE_RENAME, names,
                      MakeRequestLog(2, "SendSkillPageNames %zu", names.names.size()));
}
