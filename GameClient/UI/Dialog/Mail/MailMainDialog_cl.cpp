/*
 * Keeps the player's received, sent, stored and account mails and mirrors the list of the current
 * tab into the mail movie. Opening the window or changing the tab draws a loaded list or requests
 * it; the answers come in through the Add and Update methods, and RefreshMailList rebuilds the
 * movie's rows. Delete clicks send requests and leave the lists alone. A receive-all run asks for
 * one mail per ReceiveAllStep call, so it goes on only when that method is called again. Update
 * removes expired mails and ends the refresh cool-downs.
 */
#include "UI/Dialog/Mail/MailMainDialog_cl.h"

#include <algorithm>
#include <string>

#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SYSTEMMAIL.h"
#include "UI/VUserInterfaceSlot.h"
#include "UI/UIText.h"
#include "UiMovie/VScaleformValue.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Mail/MailInfo.h"
#include "UI/Dialog/Mail/MailReadDialog_cl.h"
#include "UI/Dialog/Mail/MailWriteDialog_cl.h"
#include "UI/Dialog/MessageBoxDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UICallback.h"
#include "UI/UIManager.h"
#include "UI/UIPanelLookup.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(MailMainDialog_cl);

std::span<const UICallbackEntry> MailMainDialog_cl::CallbackTable() {
    // Handlers marked "s" read their argument as text, those marked "n" as an integer, and those
    // marked "*" read none, so a mark and its handler change together. Mail ids come as text
    // because a double holds whole numbers exactly only up to 2^53.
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
    return kTable;
}

namespace {

// Once the taken flag is set, the held record loses its money and items, so later checks find
// nothing to take. The socket, brooch and package records stay here; MailInfo leaves them out when
// it is built.
template <class Mail>
void MailDropTakenAttachments(Mail& mail) {
    if ((mail.stateFlags & MailMainDialog_cl::kTakenFlag) == 0) return;
    mail.money = 0;
    for (STItemInfo& item : mail.items) item = STItemInfo{};
}

// Looks at every item slot, unlike _AttachmentsLeft, which looks at the first one. The signed cast
// makes a money value with the top bit set count as none.
template <class Mail>
bool MailHoldsSomething(const Mail& mail) {
    if ((mail.stateFlags & MailMainDialog_cl::kTakenFlag) != 0) return false;
    if (static_cast<std::int64_t>(mail.money) > 0) return true;
    return std::any_of(std::begin(mail.items), std::end(mail.items),
                       MailMainDialog_cl::SlotHoldsItem);
}

// The flags must be written before the drop, which reads them. The drop is one-way: clearing the
// flag later does not bring the attachments back.
template <class Mail>
void MailSetState(Mail& mail, std::uint8_t flags, std::int64_t expiry) {
    mail.stateFlags = flags;
    mail.storageEndTime = static_cast<std::uint64_t>(expiry);
    MailDropTakenAttachments(mail);
}

// The window stores the NPC's id instead of a pointer and looks the object up at each use, since
// the NPC may be gone by then. Id 0 stands for a window opened without an NPC.
CNpc* MailMainNpc(std::uint32_t id) { return id != 0 && g_pObjectMng ? g_pObjectMng->GetNpc(id) : nullptr; }

void MailShowBox(int id) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowMessageBox(id, id, nullptr);
}

}  // namespace

// openData must be a CNpc or null; the void pointer carries no type that could be checked.
void MailMainDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // Reset first, so that opening without an NPC does not send the id of an earlier one.
    m_dwNpcID = 0;
    if (CNpc* npc = static_cast<CNpc*>(openData)) {
        m_dwNpcID = npc->GetID();
        npc->SetActiveFunction(kWindowIndex);
    }
    // A request carries m_dwNpcID, so this has to follow the NPC block above.
    if (IsListLoaded(m_iCurrentTab)) RefreshMailList();
    else _RequestList(m_iCurrentTab);
    // A stamp of 0 means that no cool-down runs. Update reports the end of a cool-down only to an
    // open window, so one that ended while the window was closed reaches the movie here.
    InvokeRoot("SetMailRefreshEnabled", {0.0, m_fRefreshTimeRecv <= 0.0f});
    InvokeRoot("SetMailRefreshEnabled", {3.0, m_fRefreshTimeAccount <= 0.0f});
    const MailWriteDialog_cl* write = FindInGameDialog<MailWriteDialog_cl>();
    SetWriteBtnEnable(!(write && write->IsOpen()));
}

void MailMainDialog_cl::Close() {
    InGameWindow_cl::Close();
    // Ends a running receive-all, so that a ReceiveAllStep call arriving after the close sends
    // nothing.
    SetReceiveAllMode(kReceiveAllStopped);
    // Clears the lowest flag bit and leaves the NPC's other flags as they are: 5 becomes 4.
    if (CNpc* npc = m_dwNpcID != 0 && g_pObjectMng ? g_pObjectMng->GetNpc(m_dwNpcID) : nullptr)
        npc->SetOpenUiFlags(npc->GetOpenUiFlags() & ~1u);
    // Both side windows are toggled only while open, because Toggle on a closed window would open
    // it.
    if (InGamePanel_cl* panel = GetInGamePanel()) {
        if (const auto* write = panel->GetDialogAs<MailWriteDialog_cl>(MailWriteDialog_cl::kWindowIndex);
            write && write->IsOpen())
            panel->Toggle(MailWriteDialog_cl::kWindowIndex, nullptr);
        if (const auto* read = panel->GetDialogAs<MailReadDialog_cl>(MailReadDialog_cl::kWindowIndex);
            read && read->IsOpen())
            panel->Toggle(MailReadDialog_cl::kWindowIndex, nullptr);
    }
    // Cleared last, as the NPC lookup above still needs the id.
    m_dwNpcID = 0;
}

// Each list has its own command, and a number outside the four sends nothing.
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
    // Stored before the range check, so an unknown number stays current. The methods that index a
    // list by the tab therefore test its range themselves.
    m_iCurrentTab = UIArgInt(call, 0);
    if (m_iCurrentTab < kReceived || m_iCurrentTab >= kListKinds) return nullptr;
    if (IsListLoaded(m_iCurrentTab)) RefreshMailList();
    else _RequestList(m_iCurrentTab);
    return nullptr;
}

bool MailMainDialog_cl::_HasMail(std::uint64_t mailId, int box) const {
    return box == kAccount ? FindAccountMail(mailId) != nullptr : FindMail(mailId, box) != nullptr;
}

// Decides whether a delete is refused. An item counts when the first slot names an id known to the
// item table, money when it is not zero, and neither once the taken flag is set. The generic
// lambda serves both record types.
bool MailMainDialog_cl::_AttachmentsLeft(std::uint64_t mailId, int box) const {
    auto left = [](const auto& mail) {
        const bool item = mail.items[0].itemId > 0 &&
                          CTableManager::FindItem(static_cast<std::uint32_t>(mail.items[0].itemId)) != nullptr;
        return (item || mail.money != 0) && (mail.stateFlags & kTakenFlag) == 0;
    };
    if (box == kAccount) {
        const STAccountMailInfo* mail = FindAccountMail(mailId);
        return mail && left(*mail);
    }
    const STMailInfo* mail = FindMail(mailId, box);
    return mail && left(*mail);
}

ScaleformListenerResult_t* MailMainDialog_cl::onClickDeleteMsgEvent(VOnExternalInterfaceCall* call) {
    if (!GetInGamePanel()) return nullptr;
    const std::wstring text = UIArgText(call, 0, 24);
    std::uint64_t mailId = 0;
    try {
        // stoll stops at the first character that is no digit: "12ab" gives 12 with `used` 2
        // against a length of 4 and is refused. Empty text and numbers out of range throw and end
        // in the catch.
        std::size_t used = 0;
        mailId = static_cast<std::uint64_t>(std::stoll(text, &used, 10));
        if (used != text.size()) return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    if (!_HasMail(mailId, m_iCurrentTab)) return nullptr;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return nullptr;
    // Sent and stored mails skip this test and go straight to the question.
    if ((m_iCurrentTab == kReceived || m_iCurrentTab == kAccount) && _AttachmentsLeft(mailId, m_iCurrentTab)) {
        box->ShowMessageBox(kAttachmentsLeftBox, kAttachmentsLeftBox, nullptr);
        return nullptr;
    }
    // The id is captured and not a pointer to the record, because the list can change or move in
    // memory before the player answers.
    box->ShowMessageBox(kDeleteBox, kDeleteBox, [this, mailId](int button) { _DeleteAnswered(mailId, button); });
    return nullptr;
}

void MailMainDialog_cl::_DeleteAnswered(std::uint64_t mailId, int button) const {
    // The box may have changed while the question was open.
    if (button != 0 || !_HasMail(mailId, m_iCurrentTab)) return;
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    // The tab is the one shown when the answer comes, which is also the one _HasMail just
    // searched. Received and stored mails share a command, told apart by its last argument, 0 or
    // 1.
    switch (m_iCurrentTab) {
        case kReceived: socket.send_eSUB_CMD_POST_RECV_DEL(m_dwNpcID, mailId, 0); break;
        case kSent: socket.send_eSUB_CMD_POST_SEND_DEL(m_dwNpcID, mailId); break;
        case kStored: socket.send_eSUB_CMD_POST_RECV_DEL(m_dwNpcID, mailId, 1); break;
        case kAccount: socket.send_eSUB_CMD_POST_ACCOUNT_DEL(m_dwNpcID, mailId); break;
        default: break;
    }
}

ScaleformListenerResult_t* MailMainDialog_cl::onClickAllDelMsgEvent(VOnExternalInterfaceCall*) {
    // Account mails live in a list of their own, so m_Mails is indexed only after the tab is known
    // to lie between received and stored. An unknown tab counts as empty.
    const bool any = m_iCurrentTab == kAccount ? !m_AccountMails.empty()
                                               : m_iCurrentTab >= kReceived && m_iCurrentTab <= kStored &&
                                                     !m_Mails[m_iCurrentTab].empty();
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!any || !box) return nullptr;
    box->ShowMessageBox(kDeleteAllBox, kDeleteAllBox, [this](int button) {
        // The tab is read again at the answer, so the request names the box shown then and not the
        // one shown at the question.
        if (button != 0 || m_iCurrentTab < kReceived || m_iCurrentTab >= kListKinds) return;
        CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_POST_DELETE_ALL(static_cast<std::uint8_t>(m_iCurrentTab));
    });
    return nullptr;
}

// Received and account mails can be taken in one run; on the other tabs `question` stays 0 and no
// box appears.
ScaleformListenerResult_t* MailMainDialog_cl::onClickAllRecMsgEvent(VOnExternalInterfaceCall*) {
    int question = 0;
    int mode = kReceiveAllStopped;
    if (m_iCurrentTab == kReceived && !m_Mails[kReceived].empty()) {
        question = kReceiveAllBox;
        mode = kReceiveAllReceived;
    } else if (m_iCurrentTab == kAccount && !m_AccountMails.empty()) {
        question = kReceiveAllAccountBox;
        mode = kReceiveAllAccount;
    }
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (question == 0 || !box) return nullptr;
    // The mode is captured when the question is asked, so changing the tab before answering does
    // not change which list the run works through.
    box->ShowMessageBox(question, question, [this, mode](int button) {
        if (button == 0) StartReceiveAll(mode);
    });
    return nullptr;
}

// Without an engine timer this gives 0, which the refresh stamps read as no cool-down.
static float MailEngineNow() { return Vision::GetTimer() ? Vision::GetTimer()->GetTime() : 0.0f; }

ScaleformListenerResult_t* MailMainDialog_cl::onClickMailRefresh(VOnExternalInterfaceCall* call) {
    const int box = UIArgInt(call, 0);
    // The wait flag marks the next list answer as a refresh, which makes EndRefreshWait throw the
    // old list away before the new mails are added.
    if (box == kReceived) m_bRefreshWaitRecv = true;
    if (box == kAccount) m_bRefreshWaitAccount = true;
    if (!m_bRefreshWaitRecv && !m_bRefreshWaitAccount) return nullptr;
    // Disabled at once, before any answer; Update enables the button again when the cool-down that
    // starts with the answer is over.
    InvokeRoot("SetMailRefreshEnabled", {static_cast<double>(box), false});
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_POST_LIST_REFRESH(static_cast<std::uint8_t>(box));
    return nullptr;
}

// Has to run before the new mails are added, or the clearing would take them too. Without a
// pending refresh it does nothing, so an ordinary answer merges into the held list. The flag falls
// with the first answer, and later batches are therefore appended.
void MailMainDialog_cl::EndRefreshWait(int box) {
    if (box == kReceived && m_bRefreshWaitRecv) {
        m_Mails[kReceived].clear();
        m_fRefreshTimeRecv = MailEngineNow();
        m_bRefreshWaitRecv = false;
    } else if (box == kAccount && m_bRefreshWaitAccount) {
        m_AccountMails.clear();
        m_fRefreshTimeAccount = MailEngineNow();
        m_bRefreshWaitAccount = false;
    }
}

// Takes no box number, so it ends whichever waits are pending. The lists stay, but the cool-down
// still starts, because Update enables the button only for a stamp that has run out.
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
    // With no valid server clock `now` is 0, no positive expiry lies below it, and no mail with
    // such an expiry is dropped.
    const std::int64_t now = clock.IsValid() ? clock.GetServerTime() : 0;
    VScaleformValueArg ids;
    auto sweep = [&](auto& list) {
        for (auto it = list.begin(); it != list.end();) {
            const auto expiry = static_cast<std::int64_t>(it->storageEndTime);
            // An expiry of 0 means the mail never expires. The comparison is strict: expiry 1000
            // survives at time 1000 and goes at 1001.
            if (expiry != 0 && expiry < now) {
                ids.Add(std::to_wstring(static_cast<std::int64_t>(it->mailId)));
                // erase returns the entry after the removed one, so the iterator advances by
                // itself only in the other branch.
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(m_Mails[kSent]);
    sweep(m_Mails[kReceived]);
    sweep(m_Mails[kStored]);
    sweep(m_AccountMails);
    // The ids of all four lists go to the movie in a single DeleteMail call, and none is made when
    // nothing expired.
    if (ids.GetCount() == 0) return;
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) root->Invoke("DeleteMail", &ids);
}

void MailMainDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    // Mails leave the lists and the movie together, so expiry waits for an open window with a
    // bound root value.
    if (IsOpen() && GetRootValue()) ExpireMails();
    const float now = MailEngineNow();
    struct CoolDown {
        // A reference, so that setting the stamp to 0 below reaches the window's own field.
        float& stamp;
        int box;
    };
    for (CoolDown c : {CoolDown{m_fRefreshTimeRecv, kReceived}, CoolDown{m_fRefreshTimeAccount, kAccount}}) {
        if (c.stamp <= 0.0f || now - c.stamp < kRefreshCoolDown) continue;
        // A closed window is not told, yet the stamp is still cleared; the next Open reads the 0
        // and enables the button.
        if (IsOpen()) InvokeRoot("SetMailRefreshEnabled", {static_cast<double>(c.box), true});
        c.stamp = 0.0f;
    }
}

void MailMainDialog_cl::SetWriteBtnEnable(bool enable) { InvokeRoot("SetWriteBtnEnable", {enable}); }

ScaleformListenerResult_t* MailMainDialog_cl::onClickWriteMsgEvent(VOnExternalInterfaceCall*) {
    InGamePanel_cl* panel = GetInGamePanel();
    const auto* write = panel ? panel->GetDialogAs<MailWriteDialog_cl>(MailWriteDialog_cl::kWindowIndex) : nullptr;
    // The test keeps Toggle from closing a write window that is already open.
    if (!write || write->IsOpen()) return nullptr;
    panel->Toggle(MailWriteDialog_cl::kWindowIndex, MailMainNpc(m_dwNpcID));
    // The write button stays off while the write window is open, the same rule Open applies.
    SetWriteBtnEnable(false);
    return nullptr;
}

ScaleformListenerResult_t* MailMainDialog_cl::onClickOpenMsgEvent(VOnExternalInterfaceCall* call) {
    InGamePanel_cl* panel = GetInGamePanel();
    MailReadDialog_cl* read = panel ? panel->GetDialogAs<MailReadDialog_cl>(MailReadDialog_cl::kWindowIndex) : nullptr;
    if (!read) return nullptr;
    // Toggled only when closed, since a second Toggle would close it; an open read window simply
    // takes the new mail.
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
    bool unread = false;
    if (m_iCurrentTab == kAccount) {
        const STAccountMailInfo* mail = FindAccountMail(mailId);
        if (!mail) return nullptr;
        // The read window keeps the box number, and ReshowReadMail later uses it to find the mail
        // again.
        read->SetMailBoxType(kAccount);
        read->ShowMail(MailInfo::From(*mail, kAccount));
        unread = (mail->stateFlags & kReadFlag) == 0;
    } else {
        const STMailInfo* mail = FindMail(mailId, m_iCurrentTab);
        if (!mail) return nullptr;
        read->SetMailBoxType(m_iCurrentTab);
        if (m_iCurrentTab == kStored) read->ShowSavedMail(MailInfo::From(*mail, kStored));
        else read->ShowMail(MailInfo::From(*mail, m_iCurrentTab));
        unread = (mail->stateFlags & kReadFlag) == 0;
    }
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    // Sent and stored mails send no read notice. The read flag is not set here: it changes when
    // UpdateMailState or UpdateMailReceipt brings new flags, so reopening the mail before that
    // sends the notice again.
    if (unread && m_iCurrentTab == kReceived) socket.send_eSUB_CMD_POST_READ(m_dwNpcID, mailId);
    if (unread && m_iCurrentTab == kAccount) socket.send_eSUB_CMD_POST_ACCOUNT_READ(m_dwNpcID, mailId);
    return nullptr;
}

// Shows the mail afresh from its current record, but only if the read window holds that very id.
// The box comes from the read window and not from the current tab, which may have changed since
// the mail was opened.
void MailMainDialog_cl::ReshowReadMail(std::uint64_t mailId) {
    MailReadDialog_cl* read = FindInGameDialog<MailReadDialog_cl>();
    if (!read || read->GetShownMailId() != static_cast<std::int64_t>(mailId)) return;
    const int box = read->GetMailBoxType();
    if (box == kAccount) {
        if (const STAccountMailInfo* mail = FindAccountMail(mailId)) read->ShowMail(MailInfo::From(*mail, kAccount));
    } else if (const STMailInfo* mail = FindMail(mailId, box)) {
        if (box == kStored) read->ShowSavedMail(MailInfo::From(*mail, kStored));
        else read->ShowMail(MailInfo::From(*mail, box));
    }
}

void MailMainDialog_cl::SetUnreadCounts(std::int16_t characterMails, std::uint16_t accountMails) {
    m_nCharacterMails = characterMails;
    m_nAccountMails = accountMails;
    _UpdateAlarm();
}

// The alarm adds two counters that are set from outside, not the list sizes, so it can be shown
// before any list is loaded: 3 character and 2 account mails give 5.
void MailMainDialog_cl::_UpdateAlarm() const {
    if (QuickMenuDialog_cl* menu = FindInGameDialog<QuickMenuDialog_cl>())
        menu->SetAlarmCount(kMailAlarm, static_cast<int>(m_nCharacterMails) + static_cast<int>(m_nAccountMails));
}

void MailMainDialog_cl::AddSentMails(const std::vector<STMailInfo>& mails, std::uint8_t loaded) {
    for (const STMailInfo& mail : mails) AddSentMail(mail);
    // A loaded list is drawn from memory by Open and onChangeMailTab; while this is false they ask
    // the server again.
    m_bLoaded[kSent] = loaded != 0;
}

void MailMainDialog_cl::AddReceivedMails(const std::vector<STMailInfo>& mails, std::uint8_t loaded) {
    // Must precede the loop, because a pending refresh clears the list here.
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

// A mail whose id is already held replaces the old record in its place, so an answer that repeats
// a mail makes no duplicate. New ids go to the end, and the order is put right by the next
// RefreshMailList.
void MailMainDialog_cl::_Add(std::vector<STMailInfo>& list, const STMailInfo& mail) {
    STMailInfo kept = mail;
    MailDropTakenAttachments(kept);
    for (STMailInfo& held : list)
        if (held.mailId == kept.mailId) {
            held = std::move(kept);
            return;
        }
    list.push_back(std::move(kept));
}

// Follows the same replace-or-append rule as _Add, for the account record type.
void MailMainDialog_cl::AddAccountMail(const STAccountMailInfo& mail) {
    STAccountMailInfo kept = mail;
    MailDropTakenAttachments(kept);
    for (STAccountMailInfo& held : m_AccountMails)
        if (held.mailId == kept.mailId) {
            held = std::move(kept);
            return;
        }
    m_AccountMails.push_back(std::move(kept));
}

// Returns false for an unknown id. Erasing shifts the later entries, so pointers from FindMail
// into this list must not be used afterwards.
bool MailMainDialog_cl::_Remove(std::vector<STMailInfo>& list, std::uint64_t mailId) {
    auto it = std::find_if(list.begin(), list.end(), [&](const STMailInfo& m) { return m.mailId == mailId; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

bool MailMainDialog_cl::RemoveAccountMail(std::uint64_t mailId) {
    auto it = std::find_if(m_AccountMails.begin(), m_AccountMails.end(),
                           [&](const STAccountMailInfo& m) { return m.mailId == mailId; });
    if (it == m_AccountMails.end()) return false;
    m_AccountMails.erase(it);
    return true;
}

void MailMainDialog_cl::AddReceivedMail(const STMailInfo& mail) {
    _Add(m_Mails[kReceived], mail);
    // A sent-back mail is matched by id with the copy in the sent list. That copy takes over its
    // kind and icon, and a read window showing the mail is filled again from it.
    if (mail.mailKind != MailInfo::kSentBack) return;
    for (STMailInfo& sent : m_Mails[kSent]) {
        if (sent.mailId != mail.mailId) continue;
        sent.mailKind = mail.mailKind;
        sent.iconId = mail.iconId;
        MailReadDialog_cl* read = FindInGameDialog<MailReadDialog_cl>();
        if (read && read->IsOpen() && read->GetShownMailId() == static_cast<std::int64_t>(sent.mailId))
            read->ShowMail(MailInfo::From(sent, kSent));
        return;
    }
}

// Searches the received list first and the account list only when no id matched there. The counter
// replaces the unread count of the kind that matched; for an unknown id neither count changes.
void MailMainDialog_cl::UpdateMailState(std::uint64_t mailId, std::uint8_t flags, std::int64_t expiry,
                                        std::uint16_t counter) {
    for (STMailInfo& mail : m_Mails[kReceived])
        if (mail.mailId == mailId) {
            MailSetState(mail, flags, expiry);
            m_nCharacterMails = static_cast<std::int16_t>(counter);
            _UpdateAlarm();
            return;
        }
    for (STAccountMailInfo& mail : m_AccountMails)
        if (mail.mailId == mailId) {
            MailSetState(mail, flags, expiry);
            m_nAccountMails = counter;
            _UpdateAlarm();
            return;
        }
}

// Same search as UpdateMailState, but without a counter, so the unread counts and the alarm stay
// as they are.
void MailMainDialog_cl::UpdateMailReceipt(std::uint64_t mailId, std::uint8_t flags, std::int64_t expiry) {
    for (STMailInfo& mail : m_Mails[kReceived])
        if (mail.mailId == mailId) return MailSetState(mail, flags, expiry);
    for (STAccountMailInfo& mail : m_AccountMails)
        if (mail.mailId == mailId) return MailSetState(mail, flags, expiry);
}

bool MailMainDialog_cl::MoveMailToSaveBox(std::uint64_t mailId) {
    const STMailInfo* received = FindMail(mailId, kReceived);
    if (!received) return false;
    // A saved mail does not expire and carries no parameter or side records.
    STMailInfo copy = *received;
    copy.storageEndTime = 0;
    copy.templateValue = 0;
    copy.sockets.clear();
    copy.brooches.clear();
    copy.packages.clear();
    AddStoredMail(copy);
    // Erasing invalidates `received`, which points into this list, so everything needed from it
    // has been copied before.
    RemoveReceivedMail(mailId);
    RefreshMailList();
    // The read window showing it follows the mail into the saved box.
    MailReadDialog_cl* read = FindInGameDialog<MailReadDialog_cl>();
    if (read && read->IsOpen() && read->GetShownMailId() == static_cast<std::int64_t>(mailId)) {
        read->SetMailBoxType(kStored);
        // Looked up again because the stored list keeps its own record, which RefreshMailList may
        // also have moved while sorting.
        if (const STMailInfo* saved = FindMail(mailId, kStored)) read->ShowSavedMail(MailInfo::From(*saved, kStored));
    }
    return true;
}

// The pointer leads into the list itself and holds only until that list is next added to, erased
// from or sorted. The account box gives null here, as its records are another type.
const STMailInfo* MailMainDialog_cl::FindMail(std::uint64_t mailId, int kind) const {
    if (kind < kReceived || kind > kStored) return nullptr;
    for (const STMailInfo& mail : m_Mails[kind])
        if (mail.mailId == mailId) return &mail;
    return nullptr;
}

const STAccountMailInfo* MailMainDialog_cl::FindAccountMail(std::uint64_t mailId) const {
    for (const STAccountMailInfo& mail : m_AccountMails)
        if (mail.mailId == mailId) return &mail;
    return nullptr;
}

const std::vector<STMailInfo>& MailMainDialog_cl::GetMails(int kind) const {
    // A static empty list, so that a number outside the range still gets a valid reference.
    static const std::vector<STMailInfo> kNone;
    return (kind >= kReceived && kind <= kStored) ? m_Mails[kind] : kNone;
}

void MailMainDialog_cl::_AddMailInfoData(const MailInfo& mail) const {
    std::wstring sender;
    if (mail.IsSystemMail()) {
        // A system mail takes its sender picture from its table row, and the general system
        // picture when no row exists.
        const TB_SYSTEMMAIL* row = CTableManager::FindSystemMail(mail.bySystemMailID);
        sender = row ? std::wstring(row->f7) : std::wstring(L"Icon/Mail/SendImage_System.png");
    } else {
        sender = GetMailSenderIcon(mail.byClass);
    }
    std::wstring itemIcon;
    bool hasItem = false;
    if (mail.arrItems[0].itemId > 0 && CTableManager::FindItem(static_cast<std::uint32_t>(mail.arrItems[0].itemId))) {
        hasItem = true;
        VUserInterfaceItem widget;
        if (widget.Init(kWindowIndex, 0, 0, mail.arrItems[0], 19, false)) {
            const std::string icon = widget.GetIconPath(0);
            // Each char is widened by itself, which is right only for plain ASCII paths.
            itemIcon.assign(icon.begin(), icon.end());
        }
    }
    // The order of the tests matters: stored and sent mails get their box's picture whether read
    // or not, and the read flag decides only for the others.
    const wchar_t* state = mail.nBoxType == kStored ? L"Icon/Mail/CheckMail_Lock.png"
                           : mail.nBoxType == kSent ? L"Icon/Mail/SentMail.png"
                           : (mail.byFlags & kReadFlag) ? L"Icon/Mail/CheckMail.png"
                                                        : L"Icon/Mail/Mail.png";
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    const std::int64_t now = clock.IsValid() ? clock.GetServerTime() : 0;
    // Seconds of life left: expiry 5000 at time 4400 gives 600, while expiry 4000 gives -600 and
    // is raised to 0. No expiry and an invalid clock give 0 as well.
    std::int64_t left = clock.IsValid() ? mail.nExpireTime - now : 0;
    if (left < 0 || mail.nExpireTime == 0) left = 0;
    // The arguments carry no names, so their order is part of the agreement with the movie. The id
    // goes as text to keep all its digits.
    VScaleformValueArg args;
    args.Add(std::to_wstring(mail.nMailID));
    args.Add(sender);
    args.Add(itemIcon);
    args.Add(std::wstring(state));
    args.Add(GetUITextW(mail.nBoxType == kSent ? 2209 : 2216));
    args.Add(mail.wstrName);
    args.Add(mail.wstrTitlePrefix);
    args.Add(mail.wstrTitle);
    args.Add(static_cast<double>(static_cast<std::int32_t>(left)));
    args.Add(mail.nMoney != 0);
    args.Add(hasItem);
    if (VSmartPtr<VScaleformValue> root = GetRootValue()) root->Invoke("AddMailInfoData", &args);
}

// Rebuilds the rows from nothing: ClearList, one AddMailInfoData per mail, then ValidateList. An
// unknown tab still runs the first and last call, which leaves an empty list.
void MailMainDialog_cl::RefreshMailList() {
    ++m_iRefreshCount;
    InvokeRoot("ClearList");
    if (m_iCurrentTab < kReceived || m_iCurrentTab >= kListKinds) {
        // Another tab number lists nothing.
        InvokeRoot("ValidateList");
        _UpdateAlarm();
        return;
    }
    // The button shows on the two tabs for which onClickAllRecMsgEvent has a question.
    InvokeRoot("SetAllRecBtnVisible", {m_iCurrentTab == kReceived || m_iCurrentTab == kAccount});
    // Newer first, then the smaller id.
    auto newerFirst = [](const auto& a, const auto& b) {
        // Times 200 and 100 put 200 first; with equal times, id 7 comes before id 9.
        if (a.mailTime != b.mailTime) return static_cast<std::int64_t>(a.mailTime) > static_cast<std::int64_t>(b.mailTime);
        return static_cast<std::int64_t>(a.mailId) < static_cast<std::int64_t>(b.mailId);
    };
    if (m_iCurrentTab == kAccount) {
        // Sorts the held list itself and not a copy, so a receive-all run after a redraw starts
        // with the newest mail.
        std::stable_sort(m_AccountMails.begin(), m_AccountMails.end(), newerFirst);
        for (const STAccountMailInfo& mail : m_AccountMails) _AddMailInfoData(MailInfo::From(mail, kAccount));
    } else {
        auto& list = m_Mails[m_iCurrentTab];
        std::stable_sort(list.begin(), list.end(), newerFirst);
        for (const STMailInfo& mail : list) _AddMailInfoData(MailInfo::From(mail, m_iCurrentTab));
    }
    InvokeRoot("ValidateList");
    _UpdateAlarm();
}

void MailMainDialog_cl::StartReceiveAll(int mode) {
    if (mode != kReceiveAllReceived && mode != kReceiveAllAccount) return;
    // Ids asked for in an earlier run are forgotten, so mails that still hold something can be
    // asked for again.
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

// Handles one mail per call: finds the first that still holds something and was not asked for in
// this run, checks money and bag room, and sends one request. The run stops when no such mail is
// left or a check fails; without an inventory window the call does nothing and the mode stays on.
void MailMainDialog_cl::ReceiveAllStep(bool reserveBoxes) {
    if (m_iReceiveAllMode != kReceiveAllReceived && m_iReceiveAllMode != kReceiveAllAccount) return;
    InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>();
    if (!inventory) return;
    const bool account = m_iReceiveAllMode == kReceiveAllAccount;
    std::uint64_t mailId = 0;
    std::int64_t money = 0;
    std::vector<STItemInfo> items;
    bool found = false;
    auto pick = [&](const auto& list) {
        for (const auto& mail : list) {
            if (!MailHoldsSomething(mail) || m_ReceiveAllAsked.count(mail.mailId)) continue;
            mailId = mail.mailId;
            money = static_cast<std::int64_t>(mail.money);
            // Empty slots are left out, so the fit check below sees only real items.
            for (const STItemInfo& item : mail.items)
                if (SlotHoldsItem(item)) items.push_back(item);
            found = true;
            return;
        }
    };
    if (account) pick(m_AccountMails);
    else pick(m_Mails[kReceived]);
    if (!found) {
        SetReceiveAllMode(kReceiveAllStopped);
        return;
    }
    // A mail whose money cannot be taken stops the whole run; it is not skipped in favour of the
    // next one.
    if (money > 0 && !inventory->CanTakeMoney(money)) {
        MailShowBox(kMoneyLimitBox);
        SetReceiveAllMode(kReceiveAllStopped);
        return;
    }
    const int fit = inventory->CheckItemsFit(items, 0);
    // Only 1 means that everything fits. A result of 4 shows message 52052, while one that
    // MailRoomMessage does not know stops the run without a box.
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
    // Remembered by id, so the next step moves on even if this mail's taken flag has not arrived
    // yet.
    m_ReceiveAllAsked.insert(mailId);
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_POST_RECEIPT_ALL(
        STMailReceiptAllRequest{mailId, static_cast<std::uint8_t>(account ? 1 : 0)});
}

void MailMainDialog_cl::ResetMailLists() {
    // The account counter, the tab and the receive-all mode keep their values.
    for (auto& list : m_Mails) list.clear();
    m_AccountMails.clear();
    // With the flags down, the next Open or tab change requests the list again instead of drawing
    // an empty one.
    for (bool& loaded : m_bLoaded) loaded = false;
    m_nCharacterMails = 0;
    m_ReceiveAllAsked.clear();
    // With the waits cancelled, a list answer that arrives late is added without clearing and
    // starts no cool-down.
    m_bRefreshWaitRecv = false;
    m_bRefreshWaitAccount = false;
    m_fRefreshTimeRecv = 0.0f;
    m_fRefreshTimeAccount = 0.0f;
}
