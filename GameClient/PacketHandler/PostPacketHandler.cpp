// The mail answers (main 32): lists, counters, sent, received, read,
// returned, stored and deleted mails reach the mail window (in-game window
// 28); a sent mail ends in its chat line or its failure box. Without the
// window only the send's chat line is written.
#include <string>

#include "Network/Records/MailRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "PacketHandler/HandlerBody.h"
#include "UI/InGame/InGameWindows.h"
#include "Scene/PlayScene.h"
#include "System/General.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Community/MailMainDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"

namespace PostAnswers {

// Every nonzero result of a send ends in this one box; the code itself is not shown to the player.
constexpr int kSendFailedBox = 2267;
// This text and the one for attachments take the recipient's name as their only format argument.
constexpr std::uint32_t kSentPlainText = 2271;
constexpr std::uint32_t kSentWithAttachmentText = 2272;
// Takes the name stored on the returned mail, which has to be read before that mail leaves the
// list.
constexpr std::uint32_t kSentBackText = 2274;
// Takes the number of deleted mails, already formatted as text.
constexpr std::uint32_t kDeletedAllText = 2283;

// Looks the window up anew on each call and can give null, so every handler tests the result
// before it touches a list or a counter.
MailMainDialog_cl* Window() { return InGameWindows::Dialog<MailMainDialog_cl>(MailMainDialog_cl::kWindowIndex); }

// Called after the lists or counters have changed. A closed window keeps the new data and only the
// redraw is skipped.
void RefreshIfOpen(MailMainDialog_cl& window) {
    if (window.IsOpen()) window.RefreshMailList();
}

// Writes one system line to the chat; the text is dropped when the chat dialog does not exist. The
// remaining arguments are empty because a system line has no sender or linked data here.
void ChatLine(const std::wstring& text) {
    if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>())
        chat->AddMessage(text, 0, nullptr, ChattingDialog_cl::kSystemLineType, ChattingDialog_cl::kSystemChannel,
                         nullptr, std::wstring(), 0, std::wstring());
}

// The same id is passed twice and no answer callback is given, so the box only informs and nothing
// in this file waits for its button.
void Box(int id) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowMessageBox(id, id, nullptr);
}

// The three list answers of character mails: add, then refresh an open
// window when the list is complete.
template <class AddFn>
void CharacterList(XPacket& packet, const char* name, AddFn add) {
    CDebugLog::ShowLog(2, "%s", name);
    STMailList list;
    // A body that cannot be read leaves the window untouched, so a list is never half applied.
    if (!HandlerBody::Read(packet, list, name)) return;
    MailMainDialog_cl* window = Window();
    if (!window) return;
    (window->*add)(list.mails, list.trailer);
    // The trailer marks the last part of a list that arrives in several messages. With trailers 0,
    // 0 and 1 the mails are added three times, but the open window is redrawn once, after the
    // third part. The trailer also goes to the add method, which is called for every part.
    if (window->IsOpen() && list.trailer != 0) window->RefreshMailList();
}

// The read and receipt answers of both boxes.
void StateAnswer(XPacket& packet, const char* name) {
    // Serves the character box and the account box alike: only the mail id is handed to the
    // window, not the box, so the two read answers need no separate code.
    CDebugLog::ShowLog(2, "%s", name);
    STMailStateUpdate update;
    if (!HandlerBody::Read(packet, update, name)) return;
    if (MailMainDialog_cl* window = Window()) {
        window->UpdateMailState(update.mailId, update.flags, update.expiry, update.counter);
        RefreshIfOpen(*window);
    }
}

// Differs from the read answer in that the record has no counter to pass on; flags and expiry are
// the only values updated for the mail.
void ReceiptAnswer(XPacket& packet, const char* name) {
    CDebugLog::ShowLog(2, "%s", name);
    STMailReceiptUpdate update;
    if (!HandlerBody::Read(packet, update, name)) return;
    if (MailMainDialog_cl* window = Window()) {
        window->UpdateMailReceipt(update.mailId, update.flags, update.expiry);
        RefreshIfOpen(*window);
    }
}

}  // namespace PostAnswers

void PlayScene::receive_eSUB_CMD_POST_INFO(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_POST_INFO";
    CDebugLog::ShowLog(2, "%s", kName);
    STMailCounters counters;
    if (!HandlerBody::Read(packet, counters, kName)) return;
    if (MailMainDialog_cl* window = PostAnswers::Window()) {
        // The one message that sets both counts from its own body. The other handlers know one
        // count and must read the other back from the window, because SetUnreadCounts takes the
        // pair, character count first.
        window->SetUnreadCounts(counters.characterCount, counters.accountCount);
        // Redraws without asking whether the window is open, unlike the handlers that go through
        // RefreshIfOpen.
        window->RefreshMailList();
    }
}

void PlayScene::receive_eSUB_CMD_POST_SEND_LIST(XPacket& packet) {
    // The three character lists share one routine and differ only in the member function passed
    // here, so a change to paging or refresh rules belongs in CharacterList.
    PostAnswers::CharacterList(packet, "receive_eSUB_CMD_POST_SEND_LIST", &MailMainDialog_cl::AddSentMails);
}

void PlayScene::receive_eSUB_CMD_POST_RECV_LIST(XPacket& packet) {
    PostAnswers::CharacterList(packet, "receive_eSUB_CMD_POST_RECV_LIST", &MailMainDialog_cl::AddReceivedMails);
}

void PlayScene::receive_eSUB_CMD_POST_SAVE_LIST(XPacket& packet) {
    PostAnswers::CharacterList(packet, "receive_eSUB_CMD_POST_SAVE_LIST", &MailMainDialog_cl::AddStoredMails);
}

void PlayScene::receive_eSUB_CMD_POST_ACCOUNT_LIST(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_POST_ACCOUNT_LIST";
    CDebugLog::ShowLog(2, "%s", kName);
    // Account mails have their own record type and so cannot go through CharacterList, but they
    // follow the same rule: add every part, redraw on a nonzero trailer.
    STAccountMailList list;
    if (!HandlerBody::Read(packet, list, kName)) return;
    MailMainDialog_cl* window = PostAnswers::Window();
    if (!window) return;
    window->AddAccountMails(list.mails, list.trailer);
    if (window->IsOpen() && list.trailer != 0) window->RefreshMailList();
}

void PlayScene::receive_eSUB_CMD_POST_SEND(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_POST_SEND";
    CDebugLog::ShowLog(2, "%s", kName);
    STMailSendResult answer;
    if (!HandlerBody::Read(packet, answer, kName)) return;
    // Zero means the mail was sent. On any other value the handler stops here, so the mail part of
    // the answer is used only after a success.
    if (answer.value != 0) {
        PostAnswers::Box(PostAnswers::kSendFailedBox);
        return;
    }
    const STMailInfo& mail = answer.mail;
    // The new mail is added only when the sent list has already been loaded; otherwise the list
    // stays unloaded and the mail is left out. The chat line below is written in both cases, even
    // with no window at all.
    if (MailMainDialog_cl* window = PostAnswers::Window(); window && window->IsListLoaded(MailMainDialog_cl::kSent)) {
        window->AddSentMail(mail);
        window->RefreshMailList();
    }
    // Chooses the wording by the first item slot or a positive sum of money. An empty first slot
    // with money 0 gives text 2271, while the same slot with money 500 gives 2272. The cast makes
    // a value with its top bit set count as negative, so it does not pass for money.
    const bool carries =
        MailMainDialog_cl::SlotHoldsItem(mail.items[0]) || static_cast<std::int64_t>(mail.money) > 0;
    PostAnswers::ChatLine(FormatUITextStringW(carries ? PostAnswers::kSentWithAttachmentText
                                                      : PostAnswers::kSentPlainText,
                                              mail.peer.name.c_str()));
}

void PlayScene::receive_eSUB_CMD_POST_SEND_DEL(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_POST_SEND_DEL";
    CDebugLog::ShowLog(2, "%s", kName);
    STValueBody<std::uint64_t> id;
    if (!HandlerBody::Read(packet, id, kName)) return;
    if (MailMainDialog_cl* window = PostAnswers::Window()) {
        // The body is nothing but the mail id, which is removed from the sent list alone.
        window->RemoveSentMail(id.value);
        window->RefreshMailList();
    }
}

void PlayScene::receive_eSUB_CMD_POST_RECV(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_POST_RECV";
    CDebugLog::ShowLog(2, "%s", kName);
    STMailReceived received;
    if (!HandlerBody::Read(packet, received, kName)) return;
    MailMainDialog_cl* window = PostAnswers::Window();
    if (!window) return;
    // The character count is updated before the list is checked, so the unread number is right
    // even when the received list was never loaded. The account count is read back and passed
    // through unchanged.
    window->SetUnreadCounts(static_cast<std::int16_t>(received.value16), window->GetAccountMailCount());
    // An unloaded list takes no single mail, and with nothing added there is no redraw either.
    if (!window->IsListLoaded(MailMainDialog_cl::kReceived)) return;
    window->AddReceivedMail(received.mail);
    PostAnswers::RefreshIfOpen(*window);
}

void PlayScene::receive_eSUB_CMD_POST_ACCOUNT_RECV(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_POST_ACCOUNT_RECV";
    CDebugLog::ShowLog(2, "%s", "eSUB_CMD_POST_ACCOUNT_RECV");
    STAccountMailReceived received;
    if (!HandlerBody::Read(packet, received, kName)) return;
    MailMainDialog_cl* window = PostAnswers::Window();
    if (!window) return;
    // Mirror of the character case: here the character count is kept and the account count comes
    // from the message.
    window->SetUnreadCounts(window->GetCharacterMailCount(), received.value16);
    // Only the adding depends on a loaded list; the redraw below follows in either case, since the
    // count has changed.
    if (window->IsListLoaded(MailMainDialog_cl::kAccount)) window->AddAccountMail(received.mail);
    PostAnswers::RefreshIfOpen(*window);
}

void PlayScene::receive_eSUB_CMD_POST_READ(XPacket& packet) {
    PostAnswers::StateAnswer(packet, "receive_eSUB_CMD_POST_READ");
}

void PlayScene::receive_eSUB_CMD_POST_ACCOUNT_READ(XPacket& packet) {
    PostAnswers::StateAnswer(packet, "receive_eSUB_CMD_POST_ACCOUNT_READ");
}

void PlayScene::receive_eSUB_CMD_POST_RECEIPT(XPacket& packet) {
    PostAnswers::ReceiptAnswer(packet, "receive_eSUB_CMD_POST_RECEIPT");
}

void PlayScene::receive_eSUB_CMD_POST_ACCOUNT_RECEIPT(XPacket& packet) {
    PostAnswers::ReceiptAnswer(packet, "receive_eSUB_CMD_POST_ACCOUNT_RECEIPT");
}

void PlayScene::receive_eSUB_CMD_POST_SENDBACK(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_POST_SENDBACK";
    CDebugLog::ShowLog(2, "%s", kName);
    STMailSendBack back;
    if (!HandlerBody::Read(packet, back, kName)) return;
    MailMainDialog_cl* window = PostAnswers::Window();
    if (!window) return;
    // The lookup must come before the removal, because the sender's name is taken from the stored
    // mail. A mail that is not in the received list gives no chat line, yet the removal is still
    // requested.
    if (const MailInfo* mail = window->FindMail(back.mailId, MailMainDialog_cl::kReceived))
        PostAnswers::ChatLine(FormatUITextStringW(PostAnswers::kSentBackText, mail->wstrName.c_str()));
    window->RemoveReceivedMail(back.mailId);
    PostAnswers::RefreshIfOpen(*window);
}

void PlayScene::receive_eSUB_CMD_POST_RECV_DEL(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_POST_RECV_DEL";
    CDebugLog::ShowLog(2, "%s", kName);
    STMailIdCounter deleted;
    if (!HandlerBody::Read(packet, deleted, kName)) return;
    MailMainDialog_cl* window = PostAnswers::Window();
    if (!window) return;
    window->SetUnreadCounts(static_cast<std::int16_t>(deleted.counter), window->GetAccountMailCount());
    // The message does not say which list held the mail, so the id is removed from both the
    // received and the stored list.
    window->RemoveReceivedMail(deleted.mailId);
    window->RemoveStoredMail(deleted.mailId);
    PostAnswers::RefreshIfOpen(*window);
}

void PlayScene::receive_eSUB_CMD_POST_ACCOUNT_DEL(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_POST_ACCOUNT_DEL";
    CDebugLog::ShowLog(2, "%s", kName);
    STMailIdCounter deleted;
    if (!HandlerBody::Read(packet, deleted, kName)) return;
    MailMainDialog_cl* window = PostAnswers::Window();
    if (!window) return;
    window->SetUnreadCounts(window->GetCharacterMailCount(), deleted.counter);
    window->RemoveAccountMail(deleted.mailId);
    PostAnswers::RefreshIfOpen(*window);
}

void PlayScene::receive_eSUB_CMD_POST_SAVE(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_POST_SAVE";
    CDebugLog::ShowLog(2, "%s", kName);
    STValueBody<std::uint64_t> id;
    if (!HandlerBody::Read(packet, id, kName)) return;
    if (MailMainDialog_cl* window = PostAnswers::Window()) {
        // One call moves the mail between the lists, so no separate remove and add is needed here.
        window->MoveMailToSaveBox(id.value);
        PostAnswers::RefreshIfOpen(*window);
    }
}

void PlayScene::receive_eSUB_CMD_POST_DELETE_ALL(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_POST_DELETE_ALL";
    CDebugLog::ShowLog(2, "%s", kName);
    STMailDeleteAllResult result;
    if (!HandlerBody::Read(packet, result, kName)) return;
    MailMainDialog_cl* window = PostAnswers::Window();
    // An empty id list counts as nothing deleted: no redraw and no chat line.
    if (!window || result.mailIds.empty()) return;
    for (std::uint64_t id : result.mailIds) {
        // The byte names the list and is the same for every id in the message. An unknown value
        // removes nothing, but the redraw and the chat line still follow.
        switch (result.valueByte) {
        case MailMainDialog_cl::kReceived: window->RemoveReceivedMail(id); break;
        case MailMainDialog_cl::kSent: window->RemoveSentMail(id); break;
        case MailMainDialog_cl::kStored: window->RemoveStoredMail(id); break;
        case MailMainDialog_cl::kAccount: window->RemoveAccountMail(id); break;
        default: break;
        }
    }
    PostAnswers::RefreshIfOpen(*window);
    if (ChattingDialog_cl* chat = InGameWindows::Dialog<ChattingDialog_cl>(ChattingDialog_cl::kWindowIndex)) {
        std::wstring count;
        // The number told is the count of ids in the message, not the count of mails found in the
        // local list.
        CGeneral::GetInstance().FormatNumberGrouped(count, static_cast<std::int64_t>(result.mailIds.size()));
        chat->AddMessage(FormatUITextStringW(PostAnswers::kDeletedAllText, count.c_str()), 0, nullptr,
                         ChattingDialog_cl::kSystemLineType, ChattingDialog_cl::kSystemChannel, nullptr,
                         std::wstring(), 0, std::wstring());
    }
}

void PlayScene::receive_eSUB_CMD_POST_RECEIPT_ALL(XPacket& packet) {
    constexpr const char* kName = "receive_eSUB_CMD_POST_RECEIPT_ALL";
    CDebugLog::ShowLog(2, "%s", kName);
    // The window is checked before the body is read, as every outcome of this answer, the failure
    // box included, depends on it.
    MailMainDialog_cl* window = PostAnswers::Window();
    if (!window) return;
    STMailReceiptAllResult result;
    if (!HandlerBody::Read(packet, result, kName)) return;
    if (result.value != 0) {
        // Here the result code is itself the box id, unlike the single send with its fixed box.
        PostAnswers::Box(static_cast<int>(result.value));
        // The mode has to be set before ReceiveAllStep runs below, so that the step already finds
        // the run stopped.
        window->SetReceiveAllMode(MailMainDialog_cl::kReceiveAllStopped);
    } else {
        // A success updates the one mail this answer is about, with the same four values as a read
        // answer.
        window->UpdateMailState(result.mailId, result.valueByte, static_cast<std::int64_t>(result.value64),
                                result.value16);
    }
    PostAnswers::RefreshIfOpen(*window);
    // Called after success and failure alike; each answer drives the receive-all run one step on,
    // with the mail's new state or the stopped mode already stored.
    window->ReceiveAllStep(false);
}
