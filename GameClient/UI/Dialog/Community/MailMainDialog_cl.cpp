/*
 * Keeps the server's mails in one list per box and shows the current tab's list in a Scaleform
 * window. Records enter through the Add methods, become MailInfo and are stored by box and mail
 * id; RefreshMailList then sorts the list and hands it to the movie row by row. Clicks in the
 * movie are checked against the lists, some are confirmed in a message box, and then go out as
 * requests; later calls such as UpdateMailState change the stored mails. Receive-all runs as a
 * chain in which one ReceiveAllStep call asks for at most one mail. Update handles expiry and the
 * refresh cool-downs.
 */
#include "UI/Dialog/Community/MailMainDialog_cl.h"

#include <algorithm>
#include <string>

#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "Manager/CHelperManager.h"
#include "Manager/CUISoundManager.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SYSTEMMAIL.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Community/MailInfo.h"
#include "UI/Dialog/Community/MailReadDialog_cl.h"
#include "UI/Dialog/Community/MailWriteDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"

QM_REGISTER_INGAME_UI(MailMainDialog_cl);

// Binds the names the movie calls to the handlers. The last string describes the arguments: "s"
// entries read a text with UIArgText, "n" entries a number with UIArgInt, and the handlers under
// "*" ignore what they get.
std::span<const UICallbackEntry> MailMainDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadMail", kValueName),
        UICallback<&MailMainDialog_cl::onClickWriteMsgEvent>("onClickWriteMsgEvent", "*"),
        UICallback<&MailMainDialog_cl::onClickOpenMsgEvent>("onClickOpenMsgEvent", "s"),
        UICallback<&MailMainDialog_cl::onChangeMailTab>("onChangeMailTab", "n"),
        UICallback<&MailMainDialog_cl::onClickDeleteMsgEvent>("onClickDeleteMsgEvent", "s"),
        UICallback<&MailMainDialog_cl::onClickAllDelMsgEvent>("onClickAllDelMsgEvent", "*"),
        UICallback<&MailMainDialog_cl::onClickAllRecMsgEvent>("onClickAllRecMsgEvent", "*"),
        UICallback<&MailMainDialog_cl::onClickMailRefresh>("onClickMailRefresh", "n"),
    };
    // The table has static storage, so the returned span stays valid after the call.
    return kTable;
}

namespace {

// Money or an item whose attachments were not taken yet.
bool MailHoldsSomething(const MailInfo& mail) {
    if (mail.AttachmentsTaken()) return false;
    if (mail.nMoney > 0) return true;
    // Here an item in whichever slot counts, while MailInfo::NothingToAccept looks at the first
    // slot: a mail with an empty first slot and an item in the second is still picked by
    // receive-all.
    return std::any_of(std::begin(mail.arrItems), std::end(mail.arrItems), MailMainDialog_cl::SlotHoldsItem);
}

// The texts of "SetText" at every open, in argument order.
constexpr std::uint32_t kOpenTextIds[] = {2201, 2202, 2203, 2204, 2253, 2245, 2246, 2247, 772, 770, 2278, 2279};
// The mailbox's help hint.
constexpr int kMailHelp = 14;

// The NPC is looked up by id at the time of use, so no pointer is kept while the window is open.
// Id 0 means the window was opened without an NPC and gives null.
CNpc* MailMainNpc(std::uint32_t id) { return id != 0 && g_pObjectMng ? g_pObjectMng->GetNpc(id) : nullptr; }

// Shows a plain notice: the null callback means that the answer has no effect.
void MailShowBox(int id) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowMessageBox(id, id, nullptr);
}

}  // namespace

void MailMainDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // Without the movie's root there is nothing to fill, so the rest is skipped, including the
    // NPC's id and the list request.
    if (!GetRootValue()) return;
    InvokeRoot("ClearList");
    // The tab survives closing, so the window opens again on the one last used.
    InvokeRoot("ChangeMailTab", {static_cast<double>(m_iCurrentTab)});
    VScaleformValueArg texts;
    for (std::uint32_t id : kOpenTextIds) texts.Add(GetUITextW(id));
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) root->Invoke("SetText", &texts);
    // Reset before the NPC is read, so opening without one leaves 0. This has to come before
    // _RequestList, which sends the id with its request.
    m_dwNpcID = 0;
    if (CNpc* npc = static_cast<CNpc*>(openData)) {
        m_dwNpcID = npc->GetID();
        npc->SetActiveFunction(kWindowIndex);
    }
    // A loaded list is drawn from memory. Otherwise the movie's list, cleared above, stays empty
    // while the request is under way.
    if (IsListLoaded(m_iCurrentTab)) RefreshMailList();
    else _RequestList(m_iCurrentTab);
    // A stamp of 0 means that no cool-down is running and the button may be used. Update reports
    // the end of a cool-down to the movie just while the window is open, so the state has to be
    // sent again here.
    InvokeRoot("SetMailRefreshEnabled", {0.0, m_fRefreshTimeRecv <= 0.0f});
    InvokeRoot("SetMailRefreshEnabled", {3.0, m_fRefreshTimeAccount <= 0.0f});
    const MailWriteDialog_cl* write = FindInGameDialog<MailWriteDialog_cl>();
    SetWriteBtnEnable(!(write && write->IsOpen()));
    // The mailbox's help hint counts as seen.
    (void)CHelperManager::GetInstance().SetHelperDone(kMailHelp);
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void MailMainDialog_cl::Close() {
    InGameWindow_cl::Close();
    // Ends a receive-all run: with the mode stopped, a later ReceiveAllStep returns at once. A
    // request that was already sent is not called back.
    SetReceiveAllMode(kReceiveAllStopped);
    // Needs the stored id, which is why m_dwNpcID is cleared at the end. The NPC may be gone by
    // now, hence the null test.
    if (CNpc* npc = CNpc::Find(m_dwNpcID)) npc->ClearActiveFunction(kWindowIndex);
    if (InGamePanel_cl* panel = GetInGamePanel()) {
        // Toggle opens a closed window as well, so both companion windows are tested for being
        // open before they are toggled shut.
        if (const auto* write = panel->GetDialogAs<MailWriteDialog_cl>(MailWriteDialog_cl::kWindowIndex);
            write && write->IsOpen())
            panel->Toggle(MailWriteDialog_cl::kWindowIndex, nullptr);
        if (const auto* read = panel->GetDialogAs<MailReadDialog_cl>(MailReadDialog_cl::kWindowIndex);
            read && read->IsOpen())
            panel->Toggle(MailReadDialog_cl::kWindowIndex, nullptr);
    }
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
    m_dwNpcID = 0;
}

// Sends the request and returns; the mails come in later through the Add method of the same box.
// An unknown box number sends nothing.
void MailMainDialog_cl::_RequestList(int box) const {
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    switch (box) {
        case kReceived: socket.send_eSUB_CMD_POST_RECV_LIST(m_dwNpcID); break;
        case kSent: socket.send_eSUB_CMD_POST_SEND_LIST(m_dwNpcID); break;
        case kStored: socket.send_eSUB_CMD_POST_SAVE_LIST(m_dwNpcID); break;
        case kAccount: socket.send_eSUB_CMD_POST_ACCOUNT_LIST(m_dwNpcID); break;
        default: break;
    }
}

ScaleformListenerResult_t* MailMainDialog_cl::onChangeMailTab(VOnExternalInterfaceCall* call) {
    if (!IsOpen()) return nullptr;
    // The number is stored before its range is tested. RefreshMailList and _Find test it again, so
    // a number outside the boxes lists and finds nothing.
    m_iCurrentTab = UIArgInt(call, 0);
    if (m_iCurrentTab < kReceived || m_iCurrentTab >= kListKinds) return nullptr;
    if (IsListLoaded(m_iCurrentTab)) RefreshMailList();
    else _RequestList(m_iCurrentTab);
    return nullptr;
}

bool MailMainDialog_cl::_HasMail(std::uint64_t mailId, int box) const { return FindMail(mailId, box) != nullptr; }

// An id that is not in the box counts as having nothing left.
bool MailMainDialog_cl::_AttachmentsLeft(std::uint64_t mailId, int box) const {
    const MailInfo* mail = FindMail(mailId, box);
    return mail && !mail->NothingToAccept();
}

ScaleformListenerResult_t* MailMainDialog_cl::onClickDeleteMsgEvent(VOnExternalInterfaceCall* call) {
    if (!GetInGamePanel()) return nullptr;
    const std::wstring text = UIArgText(call, 0, 24);
    std::uint64_t mailId = 0;
    try {
        std::size_t used = 0;
        // The whole text must be a number. "12a" parses as 12 with used = 2 against a size of 3
        // and is refused; an empty text or one too large for 64 bits throws and ends in the catch
        // below.
        mailId = static_cast<std::uint64_t>(std::stoll(text, &used, 10));
        if (used != text.size()) return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    if (!_HasMail(mailId, m_iCurrentTab)) return nullptr;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return nullptr;
    // In the received and account boxes a mail that still holds something gets a notice instead of
    // the delete question. Sent and stored mails go straight to the question, whatever they hold.
    if ((m_iCurrentTab == kReceived || m_iCurrentTab == kAccount) && _AttachmentsLeft(mailId, m_iCurrentTab)) {
        box->ShowMessageBox(kAttachmentsLeftBox, kAttachmentsLeftBox, nullptr);
        return nullptr;
    }
    // The id is captured by value since the text it came from is gone when the answer arrives. The
    // dialog itself is captured by pointer and must outlive the question.
    box->ShowMessageBox(kDeleteBox, kDeleteBox, [this, mailId](int button) { _DeleteAnswered(mailId, button); });
    return nullptr;
}

// Button 0 is the confirming answer. The tab is read again at this moment: if it was switched
// meanwhile and the new box does not hold the id, nothing is sent. The list itself is left as it
// is; this just sends the request.
void MailMainDialog_cl::_DeleteAnswered(std::uint64_t mailId, int button) const {
    // The box may have changed while the question was open.
    if (button != 0 || !_HasMail(mailId, m_iCurrentTab)) return;
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    switch (m_iCurrentTab) {
        // Received and stored mails share one delete command; its last argument tells them apart,
        // 0 for received and 1 for stored.
        case kReceived: socket.send_eSUB_CMD_POST_RECV_DEL(m_dwNpcID, mailId, 0); break;
        case kSent: socket.send_eSUB_CMD_POST_SEND_DEL(m_dwNpcID, mailId); break;
        case kStored: socket.send_eSUB_CMD_POST_RECV_DEL(m_dwNpcID, mailId, 1); break;
        case kAccount: socket.send_eSUB_CMD_POST_ACCOUNT_DEL(m_dwNpcID, mailId); break;
        default: break;
    }
}

ScaleformListenerResult_t* MailMainDialog_cl::onClickAllDelMsgEvent(VOnExternalInterfaceCall*) {
    // The range tests come first so that a tab number outside the boxes never indexes m_Lists.
    const bool any = m_iCurrentTab >= kReceived && m_iCurrentTab < kListKinds && !m_Lists[m_iCurrentTab].empty();
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!any || !box) return nullptr;
    box->ShowMessageBox(kDeleteAllBox, kDeleteAllBox, [this](int button) {
        if (button != 0 || m_iCurrentTab < kReceived || m_iCurrentTab >= kListKinds) return;
        CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_POST_DELETE_ALL(static_cast<std::uint8_t>(m_iCurrentTab));
    });
    return nullptr;
}

// Offers the run for a non-empty received or account box. In the other cases the question stays 0
// and no box appears. The mode is fixed at the click and captured, so switching tabs before
// answering does not change which box is emptied.
ScaleformListenerResult_t* MailMainDialog_cl::onClickAllRecMsgEvent(VOnExternalInterfaceCall*) {
    int question = 0;
    int mode = kReceiveAllStopped;
    if (m_iCurrentTab == kReceived && !m_Lists[kReceived].empty()) {
        question = kReceiveAllBox;
        mode = kReceiveAllReceived;
    } else if (m_iCurrentTab == kAccount && !m_Lists[kAccount].empty()) {
        question = kReceiveAllAccountBox;
        mode = kReceiveAllAccount;
    }
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (question == 0 || !box) return nullptr;
    box->ShowMessageBox(question, question, [this, mode](int button) {
        if (button == 0) StartReceiveAll(mode);
    });
    return nullptr;
}

// The engine's time for the cool-down stamps. Without a timer it is 0, which as a stamp means that
// no cool-down runs.
static float MailEngineNow() { return Vision::GetTimer() ? Vision::GetTimer()->GetTime() : 0.0f; }

ScaleformListenerResult_t* MailMainDialog_cl::onClickMailRefresh(VOnExternalInterfaceCall* call) {
    const int box = UIArgInt(call, 0);
    // The wait flag tells EndRefreshWait that the next mails for this box replace the old list
    // instead of adding to it.
    if (box == kReceived) m_bRefreshWaitRecv = true;
    if (box == kAccount) m_bRefreshWaitAccount = true;
    if (!m_bRefreshWaitRecv && !m_bRefreshWaitAccount) return nullptr;
    // The button is disabled at the click, before an answer is known. Update enables it again once
    // the cool-down, which starts with the answer or the refusal, is over.
    InvokeRoot("SetMailRefreshEnabled", {static_cast<double>(box), false});
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_POST_LIST_REFRESH(static_cast<std::uint8_t>(box));
    return nullptr;
}

// Runs before the mails of an answer are added. The first call after a refresh empties the old
// list and drops the flag, so later calls add to the new one: with 10 mails in one call and 5 in
// the next, the list is cleared once and ends with 15. The cool-down counts from the answer, not
// from the click.
void MailMainDialog_cl::EndRefreshWait(int box) {
    if (box == kReceived && m_bRefreshWaitRecv) {
        ClearRefreshedList(kReceived);
        m_fRefreshTimeRecv = MailEngineNow();
        m_bRefreshWaitRecv = false;
    } else if (box == kAccount && m_bRefreshWaitAccount) {
        ClearRefreshedList(kAccount);
        m_fRefreshTimeAccount = MailEngineNow();
        m_bRefreshWaitAccount = false;
    }
}

// A refusal does not name a box, so both waits end. The lists keep their mails, but the cool-down
// starts just as after a successful refresh.
void MailMainDialog_cl::OnRefreshRefused() {
    if (m_bRefreshWaitRecv) {
        m_fRefreshTimeRecv = MailEngineNow();
        m_bRefreshWaitRecv = false;
    }
    if (m_bRefreshWaitAccount) {
        m_fRefreshTimeAccount = MailEngineNow();
        m_bRefreshWaitAccount = false;
    }
}

void MailMainDialog_cl::ExpireMails() {
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    // While the server time is unset, now is 0 and a mail with a positive expiry stays.
    const std::int64_t now = clock.IsValid() ? clock.GetServerTime() : 0;
    VScaleformValueArg ids;
    for (int box : {kSent, kReceived, kStored, kAccount}) {
        std::vector<MailInfo>& list = m_Lists[box];
        for (auto it = list.begin(); it != list.end();) {
            // Expiry 0 means that the mail does not expire, as for those MoveMailToSaveBox
            // creates. The comparison is strict: a mail expiring at 1000 is still listed at 1000
            // and goes at 1001.
            if (it->nExpireTime != 0 && it->nExpireTime < now) {
                // The id is taken before the erase, which destroys the mail. erase returns the
                // next element, so the iterator is advanced by hand just in the other branch.
                ids.Add(std::to_wstring(it->nMailID));
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }
    // This runs on each update of the open window, so the movie is not called when nothing
    // expired.
    if (ids.GetCount() == 0) return;
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) root->Invoke("DeleteMail", &ids);
}

void MailMainDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    // With the window closed, expired mails stay in the lists until the first update after it is
    // opened again.
    if (IsOpen() && FindMovieValue(GetRootValueName())) ExpireMails();
    const float now = MailEngineNow();
    // The stamp is a reference: the loop copies the CoolDown, yet setting c.stamp to 0 resets the
    // dialog's own member.
    struct CoolDown {
        float& stamp;
        int box;
    };
    for (CoolDown c : {CoolDown{m_fRefreshTimeRecv, kReceived}, CoolDown{m_fRefreshTimeAccount, kAccount}}) {
        // Skips a box without a running cool-down and one whose time is not up. With a stamp of
        // 100, the button returns once the engine time reaches 100 + kRefreshCoolDown.
        if (c.stamp <= 0.0f || now - c.stamp < kRefreshCoolDown) continue;
        // A closed window is not told; Open sends the button's state from the stamp, which is
        // cleared below in both cases.
        if (IsOpen()) InvokeRoot("SetMailRefreshEnabled", {static_cast<double>(c.box), true});
        c.stamp = 0.0f;
    }
}

void MailMainDialog_cl::SetWriteBtnEnable(bool enable) { InvokeRoot("SetWriteBtnEnable", {enable}); }

ScaleformListenerResult_t* MailMainDialog_cl::onClickWriteMsgEvent(VOnExternalInterfaceCall*) {
    InGamePanel_cl* panel = GetInGamePanel();
    const auto* write = panel ? panel->GetDialogAs<MailWriteDialog_cl>(MailWriteDialog_cl::kWindowIndex) : nullptr;
    // Toggle would close a write window that is already open, so the click then does nothing.
    if (!write || write->IsOpen()) return nullptr;
    panel->Toggle(MailWriteDialog_cl::kWindowIndex, MailMainNpc(m_dwNpcID));
    SetWriteBtnEnable(false);
    return nullptr;
}

ScaleformListenerResult_t* MailMainDialog_cl::onClickOpenMsgEvent(VOnExternalInterfaceCall* call) {
    InGamePanel_cl* panel = GetInGamePanel();
    MailReadDialog_cl* read = panel ? panel->GetDialogAs<MailReadDialog_cl>(MailReadDialog_cl::kWindowIndex) : nullptr;
    if (!read) return nullptr;
    if (!read->IsOpen()) panel->Toggle(MailReadDialog_cl::kWindowIndex, MailMainNpc(m_dwNpcID));
    const std::wstring text = UIArgText(call, 0, 24);
    std::int64_t id = 0;
    try {
        std::size_t used = 0;
        id = std::stoll(text, &used, 10);
        if (used != text.size()) return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    const std::uint64_t mailId = static_cast<std::uint64_t>(id);
    const MailInfo* mail = FindMail(mailId, m_iCurrentTab);
    if (!mail) return nullptr;
    read->SetMailBoxType(m_iCurrentTab);
    if (m_iCurrentTab == kStored) read->ShowSavedMail(*mail);
    else read->ShowMail(*mail);
    // The flag is not set here; it changes when UpdateMailState or UpdateMailReceipt brings new
    // flags. Mails in the sent and stored boxes send no read request.
    const bool unread = (mail->byFlags & kReadFlag) == 0;
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    if (unread && m_iCurrentTab == kReceived) socket.send_eSUB_CMD_POST_READ(m_dwNpcID, mailId);
    if (unread && m_iCurrentTab == kAccount) socket.send_eSUB_CMD_POST_ACCOUNT_READ(m_dwNpcID, mailId);
    return nullptr;
}

// Called after a stored mail changed, so that an open read window does not go on showing the old
// state. A window showing another mail is left alone.
void MailMainDialog_cl::_ReshowReadMail(const MailInfo& mail) const {
    MailReadDialog_cl* read = FindInGameDialog<MailReadDialog_cl>();
    if (read && read->IsOpen() && read->GetShownMailId() == mail.nMailID) read->ShowMail(mail);
}

// Replaces both counts, then shows their sum on the quick menu: 3 character mails and 2 account
// mails give 5.
void MailMainDialog_cl::SetUnreadCounts(std::int16_t characterMails, std::uint16_t accountMails) {
    m_nCharacterMails = characterMails;
    m_nAccountMails = accountMails;
    _UpdateAlarm();
}

void MailMainDialog_cl::_UpdateAlarm() const {
    if (QuickMenuDialog_cl* menu = FindInGameDialog<QuickMenuDialog_cl>())
        menu->SetAlarmCount(kMailAlarm, static_cast<int>(m_nCharacterMails) + static_cast<int>(m_nAccountMails));
}

// Has no refresh wait to end, since refreshing exists for the received and account boxes. The
// loaded flag is overwritten on each call, so a call with 0 marks the box as not loaded.
void MailMainDialog_cl::AddSentMails(const std::vector<STMailInfo>& mails, std::uint8_t loaded) {
    for (const STMailInfo& mail : mails) AddSentMail(mail);
    m_bLoaded[kSent] = loaded != 0;
}

void MailMainDialog_cl::AddReceivedMails(const std::vector<STMailInfo>& mails, std::uint8_t loaded) {
    // Must come before the loop: it may clear the list, which would otherwise drop the mails just
    // added.
    EndRefreshWait(kReceived);
    for (const STMailInfo& mail : mails) AddReceivedMail(mail);
    m_bLoaded[kReceived] = loaded != 0;
}

void MailMainDialog_cl::AddStoredMails(const std::vector<STMailInfo>& mails, std::uint8_t loaded) {
    for (const STMailInfo& mail : mails) AddStoredMail(mail);
    m_bLoaded[kStored] = loaded != 0;
}

void MailMainDialog_cl::AddAccountMails(const std::vector<STAccountMailInfo>& mails, std::uint8_t loaded) {
    EndRefreshWait(kAccount);
    for (const STAccountMailInfo& mail : mails) AddAccountMail(mail);
    m_bLoaded[kAccount] = loaded != 0;
}

// The pointer leads into the list's vector, so it holds just until that list is next added to,
// erased from or sorted. Ids are stored signed, so the argument is cast the same way before
// comparing.
MailInfo* MailMainDialog_cl::_Find(std::uint64_t mailId, int kind) {
    if (kind < kReceived || kind >= kListKinds) return nullptr;
    for (MailInfo& mail : m_Lists[kind])
        if (mail.nMailID == static_cast<std::int64_t>(mailId)) return &mail;
    return nullptr;
}

const MailInfo* MailMainDialog_cl::FindMail(std::uint64_t mailId, int kind) const {
    // Reuses the search above; casting const away is sound since _Find changes nothing.
    return const_cast<MailMainDialog_cl*>(this)->_Find(mailId, kind);
}

// A mail with the same id in the same box is overwritten in place, so receiving it twice does not
// list it twice. The same id may be held in two boxes, as with a sent mail that came back. A box
// number out of range drops the mail.
void MailMainDialog_cl::_Insert(MailInfo mail) {
    if (MailInfo* held = _Find(static_cast<std::uint64_t>(mail.nMailID), mail.nBoxType)) *held = std::move(mail);
    else if (mail.nBoxType >= kReceived && mail.nBoxType < kListKinds) m_Lists[mail.nBoxType].push_back(std::move(mail));
}

bool MailMainDialog_cl::_Remove(int kind, std::uint64_t mailId) {
    if (kind < kReceived || kind >= kListKinds) return false;
    std::vector<MailInfo>& list = m_Lists[kind];
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const MailInfo& m) { return m.nMailID == static_cast<std::int64_t>(mailId); });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

void MailMainDialog_cl::AddReceivedMail(const STMailInfo& mail) {
    _Insert(MailInfo::From(mail, kReceived));
    // A mail sent back keeps its id, so the copy in the sent box can be found by it and marked as
    // returned too.
    if (mail.mailKind != MailInfo::kSentBack) return;
    MailInfo* sent = _Find(mail.mailId, kSent);
    if (!sent) return;
    // The type has to be set first: BuildSystemMailText chooses the prefix by it.
    sent->byMailType = mail.mailKind;
    sent->bySystemMailID = mail.iconId;
    BuildSystemMailText(*sent);
    MailReadDialog_cl* read = FindInGameDialog<MailReadDialog_cl>();
    if (read && read->IsOpen() && read->GetShownMailId() == sent->nMailID) read->ShowMail(*sent);
}

namespace {

void MailSetState(MailInfo& mail, std::uint8_t flags, std::int64_t expiry) {
    mail.byFlags = flags;
    mail.nExpireTime = expiry;
    if (!mail.AttachmentsTaken()) return;
    // Emptied so that NothingToAccept and the receive-all search see nothing left. nSentMoney
    // keeps the amount as it was sent.
    mail.nMoney = 0;
    for (STItemInfo& item : mail.arrItems) item = STItemInfo{};
}

}  // namespace

// The counter belongs to the box that holds the mail: the received box is searched first, then the
// account box. An id in neither changes nothing, the counts included. The listed rows are not
// redrawn here.
void MailMainDialog_cl::UpdateMailState(std::uint64_t mailId, std::uint8_t flags, std::int64_t expiry,
                                        std::uint16_t counter) {
    MailInfo* mail = _Find(mailId, kReceived);
    if (mail) {
        m_nCharacterMails = static_cast<std::int16_t>(counter);
    } else if ((mail = _Find(mailId, kAccount)) != nullptr) {
        m_nAccountMails = counter;
    } else {
        return;
    }
    MailSetState(*mail, flags, expiry);
    // The read window showing it follows (a receive-all run included).
    _ReshowReadMail(*mail);
    _UpdateAlarm();
}

// The same change of state without a counter, so the unread counts and the alarm stay as they are.
void MailMainDialog_cl::UpdateMailReceipt(std::uint64_t mailId, std::uint8_t flags, std::int64_t expiry) {
    MailInfo* mail = _Find(mailId, kReceived);
    if (!mail) mail = _Find(mailId, kAccount);
    if (!mail) return;
    MailSetState(*mail, flags, expiry);
    _ReshowReadMail(*mail);
}

bool MailMainDialog_cl::MoveMailToSaveBox(std::uint64_t mailId) {
    const MailInfo* received = FindMail(mailId, kReceived);
    if (!received) return false;
    // A new record: a saved mail does not expire and carries no prefix, money
    // as sent, parameter or side records.
    MailInfo saved;
    saved.nBoxType = kStored;
    saved.dwSenderKey = received->dwSenderKey;
    saved.byClass = received->byClass;
    saved.wstrName = received->wstrName;
    saved.nMailID = received->nMailID;
    saved.wstrTitle = received->wstrTitle;
    saved.wstrContent = received->wstrContent;
    saved.byFlags = received->byFlags;
    saved.nSendTime = received->nSendTime;
    saved.byMailType = received->byMailType;
    saved.bySystemMailID = received->bySystemMailID;
    // When the attachments were taken, the new record keeps its defaults: no money and empty
    // slots.
    if (!received->AttachmentsTaken()) {
        saved.nMoney = received->nMoney;
        for (int i = 0; i < kMailAttachments; ++i) saved.arrItems[i] = received->arrItems[i];
    }
    _Insert(std::move(saved));
    // The copy must be finished by now, because received points into the list this removes from.
    RemoveReceivedMail(mailId);
    RefreshMailList();
    // The read window showing it follows the mail into the saved box.
    MailReadDialog_cl* read = FindInGameDialog<MailReadDialog_cl>();
    if (read && read->IsOpen() && read->GetShownMailId() == static_cast<std::int64_t>(mailId)) {
        read->SetMailBoxType(kStored);
        // Looked up again: the record was moved into the list, and RefreshMailList may have sorted
        // it to another place.
        if (const MailInfo* kept = FindMail(mailId, kStored)) read->ShowSavedMail(*kept);
    }
    return true;
}

const std::vector<MailInfo>& MailMainDialog_cl::GetMails(int kind) const {
    // An empty list with static storage, so the returned reference is valid for an unknown kind
    // too.
    static const std::vector<MailInfo> kNone;
    return (kind >= kReceived && kind < kListKinds) ? m_Lists[kind] : kNone;
}

void MailMainDialog_cl::SortMailList(int kind) {
    if (kind < kReceived || kind >= kListKinds) return;
    // Newest first; equal times go by the smaller id, which fixes their order since std::sort is
    // not stable. Mails with time and id 200/9, 100/5 and 200/7 come out as 7, 9, 5.
    std::sort(m_Lists[kind].begin(), m_Lists[kind].end(), [](const MailInfo& a, const MailInfo& b) {
        if (a.nSendTime != b.nSendTime) return a.nSendTime > b.nSendTime;
        return a.nMailID < b.nMailID;
    });
}

void MailMainDialog_cl::ClearRefreshedList(int kind) {
    if (kind == kReceived || kind == kAccount) m_Lists[kind].clear();
}

// Sends one row to the movie. The arguments are matched by position, so their order here is part
// of the agreement with the movie.
void MailMainDialog_cl::_AddMailInfoData(const MailInfo& mail) const {
    std::wstring sender;
    if (mail.IsSystemMail()) {
        const TB_SYSTEMMAIL* row = CTableManager::FindSystemMail(mail.bySystemMailID);
        sender = row ? std::wstring(row->senderImage) : std::wstring(L"Icon/Mail/SendImage_System.png");
    } else {
        sender = GetMailSenderIcon(mail.byClass);
    }
    std::wstring itemIcon;
    bool hasItem = false;
    // The row shows the first attachment. It counts as an item if its id has an item row, even
    // when no icon can be made; the icon text is then empty.
    if (mail.arrItems[0].itemId > 0 && CTableManager::FindItem(static_cast<std::uint32_t>(mail.arrItems[0].itemId))) {
        hasItem = true;
        VUserInterfaceItem widget;
        if (widget.Init(kWindowIndex, 0, 0, mail.arrItems[0], 19, false)) {
            const std::string icon = widget.GetIconPath(0);
            // Widens the path one char at a time, which suits plain ASCII paths.
            itemIcon.assign(icon.begin(), icon.end());
        }
    }
    // The box is tested before the read flag, so stored and sent mails keep their own picture
    // whether read or not.
    const wchar_t* state = mail.nBoxType == kStored ? L"Icon/Mail/CheckMail_Lock.png"
                           : mail.nBoxType == kSent ? L"Icon/Mail/SentMail.png"
                           : (mail.byFlags & kReadFlag) ? L"Icon/Mail/CheckMail.png"
                                                        : L"Icon/Mail/Mail.png";
    // A mail without an expiry, such as one just moved to the saved box, gives 0 here.
    const std::int32_t left = mail.SecondsLeft();
    VScaleformValueArg args;
    // Passed as text because a double holds whole numbers exactly just up to 2^53, while the id
    // has 64 bits. The click handlers parse it back.
    args.Add(std::to_wstring(mail.nMailID));
    args.Add(sender);
    args.Add(itemIcon);
    args.Add(std::wstring(state));
    args.Add(GetUITextW(mail.nBoxType == kSent ? 2209 : 2216));
    args.Add(mail.wstrName);
    args.Add(mail.wstrTitlePrefix);
    args.Add(mail.wstrTitle);
    args.Add(static_cast<double>(left));
    args.Add(mail.nMoney != 0);
    args.Add(hasItem);
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) root->Invoke("AddMailInfoData", &args);
}

void MailMainDialog_cl::RefreshMailList() {
    ++m_iRefreshCount;
    InvokeRoot("ClearList");
    if (m_iCurrentTab < kReceived || m_iCurrentTab >= kListKinds) {
        // Another tab number lists nothing.
        InvokeRoot("ValidateList");
        _UpdateAlarm();
        return;
    }
    InvokeRoot("SetAllRecBtnVisible", {m_iCurrentTab == kReceived || m_iCurrentTab == kAccount});
    // The rows are sent in the list's order, so it is sorted before the loop.
    SortMailList(m_iCurrentTab);
    for (const MailInfo& mail : m_Lists[m_iCurrentTab]) _AddMailInfoData(mail);
    InvokeRoot("ValidateList");
    _UpdateAlarm();
}

void MailMainDialog_cl::StartReceiveAll(int mode) {
    if (mode != kReceiveAllReceived && mode != kReceiveAllAccount) return;
    // Asked ids belong to one run: a mail asked for earlier that still holds something is tried
    // again.
    m_ReceiveAllAsked.clear();
    SetReceiveAllMode(mode);
    // Started from a box's answer: a refusal's box waits for the next frame.
    ReceiveAllStep(true);
}

void MailMainDialog_cl::SetReceiveAllMode(int mode) {
    m_iReceiveAllMode = mode;
    // Receive-all and delete-all wait while a run is on.
    InvokeRoot("SetAllRecBtnEnable", {mode == kReceiveAllStopped});
    InvokeRoot("SetAlldelBtnEnable", {mode == kReceiveAllStopped});
}

// Asks for the first mail that still holds something and was not asked for in this run. With an
// empty mail, one with money and one with an item, the first call asks for the second mail, the
// next for the third, and the one after finds none and ends the run.
void MailMainDialog_cl::ReceiveAllStep(bool reserveBoxes) {
    if (m_iReceiveAllMode != kReceiveAllReceived && m_iReceiveAllMode != kReceiveAllAccount) return;
    InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>();
    if (!inventory) return;
    const bool account = m_iReceiveAllMode == kReceiveAllAccount;
    std::uint64_t mailId = 0;
    std::int64_t money = 0;
    std::vector<STItemInfo> items;
    bool found = false;
    for (const MailInfo& mail : m_Lists[account ? kAccount : kReceived]) {
        const auto id = static_cast<std::uint64_t>(mail.nMailID);
        if (!MailHoldsSomething(mail) || m_ReceiveAllAsked.count(id)) continue;
        mailId = id;
        money = mail.nMoney;
        for (const STItemInfo& item : mail.arrItems)
            if (SlotHoldsItem(item)) items.push_back(item);
        found = true;
        break;
    }
    if (!found) {
        SetReceiveAllMode(kReceiveAllStopped);
        return;
    }
    // Money and bag room are checked before the request; the first mail that does not fit ends the
    // whole run, even if later ones would.
    if (money > 0 && !inventory->CanTakeMoney(money)) {
        MailShowBox(kMoneyLimitBox);
        SetReceiveAllMode(kReceiveAllStopped);
        return;
    }
    const int fit = inventory->CheckRoomForItems(items, false);
    // 1 is the result that lets the mail through. Other results end the run, with a message where
    // MailRoomMessage knows one: 4 shows 52052, while 3 gives 0 and stops silently.
    if (fit != 1) {
        if (const int message = MailRoomMessage(fit)) {
            MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
            if (box && reserveBoxes) {
                MessageBoxParam param;
                param.m_iMessageId = message;
                box->ReserveMessageBoxRecord(param);
            } else {
                MailShowBox(message);
            }
        }
        SetReceiveAllMode(kReceiveAllStopped);
        return;
    }
    // Remembered as asked, so the next step moves on even if this mail's new state has not arrived
    // yet.
    m_ReceiveAllAsked.insert(mailId);
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_POST_RECEIPT_ALL(
        STMailReceiptAllRequest{mailId, static_cast<std::uint8_t>(account ? 1 : 0)});
}

void MailMainDialog_cl::ResetMailLists() {
    // The account counter, the tab and the receive-all mode keep their values.
    for (auto& list : m_Lists) list.clear();
    for (bool& loaded : m_bLoaded) loaded = false;
    m_nCharacterMails = 0;
    m_ReceiveAllAsked.clear();
    // With the waits off, the next received or account mails are added without clearing the list
    // or starting a cool-down.
    m_bRefreshWaitRecv = false;
    m_bRefreshWaitAccount = false;
    m_fRefreshTimeRecv = 0.0f;
    m_fRefreshTimeAccount = 0.0f;
}
