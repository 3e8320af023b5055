/*
 * Runs the window that shows one mail: it keeps a copy of the mail in m_Mail and its box in
 * m_iBox, sends texts, items and button states to the movie, and turns the movie's clicks into
 * server requests. SetMailBoxType has to come before ShowMail, which reads the box, while
 * ShowSavedMail sets fixed states for stored mails. The click handlers work from the copy and from
 * the NPC id taken in Open and zeroed in Close, so they use that id before they toggle the window
 * shut. Requests change nothing in the copy itself.
 */
#include "UI/Dialog/Community/MailReadDialog_cl.h"

#include <ctime>
#include <string>
#include <vector>

#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CMyRePackageCostumeItemManager.h"
#include "Manager/CMySocketManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SYSTEMMAIL.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Community/MailMainDialog_cl.h"
#include "UI/Dialog/Community/MailWriteDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(MailReadDialog_cl);

namespace MailReadView {

constexpr int kInventoryWindow = 0;
constexpr int kWriteWindow = 29;
// Indexed by the box number, so the order must stay received, sent, stored, account.
const char* const kModeFunctions[] = {"SetReceiveMsgMode", "SetSendMsgMode", "SetStoreMsgMode", "SetAccountMsgMode"};

// One movie function and the text ids it takes; the ids are passed in this order, so moving one
// moves a label in the movie.
struct LabelSet {
    const char* function;
    std::vector<std::uint32_t> texts;
};
const LabelSet kLabels[] = {
    {"SetTextSendMsgMode", {2203, 2209, 2218, 2211, 2223, 2250, 2247, 2251, 2248}},
    {"SetTextReceiveMsgMode", {2202, 2216, 2217, 2211, 2223, 2252, 2249, 2247, 2251, 2244, 2248}},
    {"SetTextStoreMsgMode", {2204, 2216, 2217, 2211, 2223, 2247, 2251, 2248}},
    {"SetTextAccountMsgMode", {2253, 2216, 2217, 2211, 2223, 2247, 2251, 2244}},
    {"SetTextTimeString", {772, 771, 770}},
};

// The bag-room results of the inventory check and their messages.
void ShowBox(int id, MessageBoxCallback answer = nullptr) {
    // Without a message box the question is dropped and the answer never runs, so the action
    // waiting for it does not happen.
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(id, id, std::move(answer));
}

// The window keeps an id instead of a pointer and looks the NPC up at each use. Id 0, meaning no
// NPC, gives null without a lookup.
CNpc* NpcOf(std::uint32_t id) { return id != 0 && g_pObjectMng ? g_pObjectMng->GetNpc(id) : nullptr; }

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

}  // namespace MailReadView

std::span<const UICallbackEntry> MailReadDialog_cl::CallbackTable() {
    // Static, because the returned span only points at the table and must stay valid after the
    // call.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadMailRead", kValueName),
        UICallback<&MailReadDialog_cl::onMailReadAcceptGift>("onMailReadAcceptGift", "*"),
        UICallback<&MailReadDialog_cl::onMailReadClickRewrite>("onMailReadClickRewrite", "?"),
        UICallback<&MailReadDialog_cl::onMailReadClickSendBack>("onMailReadClickSendBack", "*"),
        UICallback<&MailReadDialog_cl::onMailReadClickSaveMail>("onMailReadClickSaveMail", "*"),
        UICallback<&MailReadDialog_cl::onMailReadClickDelete>("onMailReadClickDelete", "*"),
        UICallback<&MailReadDialog_cl::onMailReadClickClose>("onMailReadClickClose", "*"),
        UICallback<&MailReadDialog_cl::onMailReflyClick>("onMailReflyClick", "*"),
    };
    return kTable;
}

// ---- Opening and closing --------------------------------------------------------------

void MailReadDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    if (InGamePanel_cl* panel = GetInGamePanel()) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    for (const MailReadView::LabelSet& set : MailReadView::kLabels) {
        // A fresh argument list per label set; a shared one would carry the earlier set's texts
        // into the next call.
        VScaleformValueArg args;
        for (std::uint32_t id : set.texts) args.Add(GetUITextW(id));
        if (VSmartPtr<VScaleformValue> root = GetRootValue()) root->Invoke(set.function, &args);
    }
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
    // openData has to be a CNpc, as the cast checks nothing. With null the id is left as it is,
    // which is 0 after a Close.
    if (openData) m_dwNpcID = static_cast<CNpc*>(openData)->GetID();
}

// m_Mail and m_iBox survive closing. The reply handler relies on this, as it reads the name and
// title after toggling the window.
void MailReadDialog_cl::Close() {
    InGameWindow_cl::Close();
    RemoveShownTooltip();
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
    m_dwNpcID = 0;
}

void MailReadDialog_cl::ProcessToggleReservation() {
    InGameWindow_cl::ProcessToggleReservation();
    // Mail id 0 means there is no mail to show again.
    if (m_Mail.nMailID == 0) return;
    // _ShowCommon assigns its argument to m_Mail, so passing a copy keeps the source apart from
    // the member being overwritten.
    const MailInfo copy = m_Mail;
    if (m_iBox == 0 || m_iBox == 1 || m_iBox == 3) {
        SetMailBoxType(m_iBox);
        ShowMail(copy);
    } else if (m_iBox == 2) {
        ShowSavedMail(copy);
        SetMailBoxType(2);
    }
}

// ---- Showing -------------------------------------------------------------------------------

void MailReadDialog_cl::SetMailBoxType(int box) {
    // Box 4 is accepted and stored but has no mode function, hence the second check; the table
    // ends at index 3. Any other number leaves the previous box in place.
    if (box < 0 || box > 4) return;
    m_iBox = box;
    if (box <= 3) InvokeRoot(MailReadView::kModeFunctions[box]);
}

std::wstring MailReadDialog_cl::FormatSendDate(std::int64_t sendTime) {
    // These values stay when the time is negative or cannot be converted: year, month and day 0,
    // hour and minute -1.
    long long year = 0, month = 0, day = 0, hour = -1, minute = -1;
    const std::time_t t = static_cast<std::time_t>(sendTime);
    std::tm local{};
    if (sendTime >= 0 && localtime_r(&t, &local)) {
        // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become year 2024, month 1. The
        // result is in the computer's own time zone.
        year = local.tm_year + 1900LL;
        month = local.tm_mon + 1;
        day = local.tm_mday;
        hour = local.tm_hour;
        minute = local.tm_min;
    }
    // The strings need names here because FormatUITextW is handed bare pointers into them.
    const std::wstring values[] = {std::to_wstring(year), std::to_wstring(month), std::to_wstring(day),
                                   std::to_wstring(hour), std::to_wstring(minute)};
    return FormatUITextW(kDateText, {values[0].c_str(), values[1].c_str(), values[2].c_str(), values[3].c_str(),
                                     values[4].c_str()});
}

// A system mail takes its picture from its table row, or the general system picture when the row
// is missing; other mails use the sender's class.
std::wstring MailReadDialog_cl::_Icon() const {
    if (m_Mail.IsSystemMail()) {
        const TB_SYSTEMMAIL* row = CTableManager::FindSystemMail(m_Mail.bySystemMailID);
        return row ? std::wstring(row->senderImage) + L".png" : std::wstring(L"Icon/Mail/SendImage_System.png");
    }
    return GetMailSenderIcon(m_Mail.byClass);
}

// The part shared by both show methods. m_Mail is replaced first, since every later step, here and
// in the callers, reads the member and not the argument.
void MailReadDialog_cl::_ShowCommon(const MailInfo& mail) {
    m_Mail = mail;
    m_i64ShownMailId = mail.nMailID;
    InvokeRoot("SetMailReceiver", {m_Mail.wstrName});
    InvokeRoot("SetMailReceiveTime", {FormatSendDate(m_Mail.nSendTime)});
    // Prefix and title go as two separate arguments; they are not joined here.
    InvokeRoot("SetMailTitle", {m_Mail.wstrTitlePrefix, m_Mail.wstrTitle});
    InvokeRoot("SetMailContent", {m_Mail.wstrContent});
    // The whole amount as decimal text, for saved mails too.
    InvokeRoot("SetSendMoney", {std::to_wstring(m_Mail.nMoney)});
}

void MailReadDialog_cl::_FillSlots() {
    for (int i = 0; i < kSlots; ++i) {
        VUserInterfaceItem& slot = m_Slots[static_cast<std::size_t>(i)];
        const STItemInfo& item = m_Mail.arrItems[i];
        // The order of the tests matters: the id is known to be above 0 before the cast, which
        // would turn an empty id of -1 into 4294967295, and Init runs only for an item the table
        // knows.
        if (item.itemId > 0 && CTableManager::FindItem(static_cast<std::uint32_t>(item.itemId)) &&
            slot.Init(kWindowIndex, i, 0, item, kOwnBag, true)) {
            slot.Show(true, 0, 0);
        } else {
            // Clearing removes what the previous mail left in the slot, so GetSlotItem returns
            // null for it.
            slot.Clear();
            slot.Show(false, 0, 0);
        }
    }
}

void MailReadDialog_cl::_ResetExtras() {
    for (SlotExtras& extras : m_Extras) extras = SlotExtras{};
}

// Hands the mail's side records to the slots by item serial. It appends, so _ResetExtras must run
// before it, and it skips slots without item data, so _FillSlots must too.
void MailReadDialog_cl::_MatchExtras() {
    for (int i = 0; i < kSlots; ++i) {
        if (!m_Slots[static_cast<std::size_t>(i)].HasItemData()) continue;
        const std::int64_t serial = m_Mail.arrItems[i].serial;
        SlotExtras& extras = m_Extras[static_cast<std::size_t>(i)];
        for (const STItemSocketInfo& e : m_Mail.vecSockets)
            if (e.serial == serial) extras.sockets.push_back(e);
        for (const STItemBroachInfo& e : m_Mail.vecBrooches)
            if (e.serial == serial) extras.brooches.push_back(e);
        for (const STTradeItemInfo& e : m_Mail.vecPackages)
            if (e.serial == serial) extras.packages.push_back(e);
    }
}

const MailReadDialog_cl::SlotExtras& MailReadDialog_cl::GetSlotExtras(int index) const {
    // A lasting empty record, so the returned reference stays valid for an index out of range.
    static const SlotExtras kNone;
    return index >= 0 && index < kSlots ? m_Extras[static_cast<std::size_t>(index)] : kNone;
}

// The box must already be set, because m_iBox decides below whether the accept state is sent.
void MailReadDialog_cl::ShowMail(const MailInfo& mail) {
    _ShowCommon(mail);
    _ResetExtras();
    _FillSlots();
    _MatchExtras();
    InvokeRoot("SetCharacterIcon", {_Icon()});
    const bool nothingLeft = m_Mail.NothingToAccept();
    // A sent mail has nothing for its sender to accept, so box 1 gets no accept state.
    if (m_iBox != 1) InvokeRoot("SetAcceptAttatchItem", {nothingLeft});
    InvokeRoot("SetStoreTime", {static_cast<double>(m_Mail.SecondsLeft())});
    // Reply is offered for a normal mail once nothing is left to accept.
    InvokeRoot("ShowMailReflyBtn", {m_Mail.byMailType == MailInfo::kNormal && nothingLeft});
}

// Stored mails have no expiry, so the time is a fixed 0, no accept state is sent, and reply
// depends on the mail type alone.
void MailReadDialog_cl::ShowSavedMail(const MailInfo& mail) {
    _ShowCommon(mail);
    InvokeRoot("SetCharacterIcon", {_Icon()});
    // The previous mail's side records never reach this mail's tooltips.
    _ResetExtras();
    _FillSlots();
    _MatchExtras();
    InvokeRoot("SetStoreTime", {0.0});
    InvokeRoot("ShowMailReflyBtn", {m_Mail.byMailType == MailInfo::kNormal});
}

// ---- Slots -------------------------------------------------------------------------------

VUserInterfaceItem* MailReadDialog_cl::GetSlotItem(int index) {
    if (index < 0 || index >= kSlots) return nullptr;
    VUserInterfaceItem& slot = m_Slots[static_cast<std::size_t>(index)];
    return slot.HasItemData() ? &slot : nullptr;
}

// False means the index is not a slot of this window. An empty slot still returns true, just
// without a tooltip.
bool MailReadDialog_cl::OnOverSlot(int index) {
    if (index < 0 || index >= kSlots) return false;
    const VUserInterfaceItem* slot = GetSlotItem(index);
    if (!slot) return true;
    if (ToolTip_cl* tooltip = GetToolTip()) {
        const VUserInterfaceItem shown = *slot;
        // The mail's own records of the attachment: its sockets by slot (a
        // later one of a slot replaces the earlier), its brooch record and
        // its package, each when the mail carried one for its serial.
        const SlotExtras& extras = m_Extras[static_cast<std::size_t>(index)];
        CMySocketManager::ItemSockets sockets;
        for (const STItemSocketInfo& socket : extras.sockets) CMySocketManager::SetSocket(&sockets, &socket);
        // With several brooch records for one serial the last one counts, and a serial of 0 there
        // counts as no record. The package below follows the same rule.
        const STItemBroachInfo* brooch =
            !extras.brooches.empty() && extras.brooches.back().serial != 0 ? &extras.brooches.back() : nullptr;
        const bool hasPackage = !extras.packages.empty() && extras.packages.back().serial != 0;
        const CMyRePackageCostumeItemManager::Entry package =
            hasPackage ? CMyRePackageCostumeItemManager::EntryOf(extras.packages.back())
                       : CMyRePackageCostumeItemManager::Entry{};
        tooltip->ShowItemTooltip(shown, sockets.empty() ? nullptr : &sockets, brooch, nullptr, nullptr,
                                 ToolTip_cl::eMode_Owned, hasPackage ? &package : nullptr);
        m_dwState |= eDialogState_ToolTipShown;
    }
    return true;
}

bool MailReadDialog_cl::OnOutSlot(int) {
    RemoveShownTooltip();
    return true;
}

// ---- Actions ------------------------------------------------------------------------------

ScaleformListenerResult_t* MailReadDialog_cl::onMailReadAcceptGift(VOnExternalInterfaceCall*) {
    if (m_Mail.AttachmentsTaken()) return nullptr;
    InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>();
    if (!inventory) return nullptr;
    if (m_Mail.nMoney > 0 && !inventory->CanTakeMoney(m_Mail.nMoney)) {
        MailReadView::ShowBox(kMoneyLimitBox);
        return nullptr;
    }
    std::vector<STItemInfo> items;
    for (const STItemInfo& item : m_Mail.arrItems)
        if (item.itemId > 0) items.push_back(item);
    // A message id of 0 means the items fit; any other id is shown and ends the attempt.
    if (const int message = MailRoomMessage(inventory->CheckRoomForItems(items, false))) {
        MailReadView::ShowBox(message);
        return nullptr;
    }
    const std::uint64_t id = static_cast<std::uint64_t>(m_Mail.nMailID);
    // The mail's own box type picks the request here, not m_iBox; 3 is the account box.
    if (m_Mail.nBoxType == 3) MailReadView::Socket().send_eSUB_CMD_POST_ACCOUNT_RECEIPT(m_dwNpcID, id);
    else MailReadView::Socket().send_eSUB_CMD_POST_RECEIPT(m_dwNpcID, id);
    return nullptr;
}

ScaleformListenerResult_t* MailReadDialog_cl::onMailReadClickRewrite(VOnExternalInterfaceCall*) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return nullptr;
    MailWriteDialog_cl* write =
        panel->AreDialogsSuppressed() ? nullptr : panel->GetDialogAs<MailWriteDialog_cl>(MailReadView::kWriteWindow);
    // Looked up before either window is toggled, since closing this one zeroes the NPC id.
    CNpc* npc = MailReadView::NpcOf(m_dwNpcID);
    if (write && !write->IsOpen()) panel->Toggle(MailReadView::kWriteWindow, npc);
    // Runs for a write window that was already open as well, so it is refreshed in both cases.
    if (write) write->RefreshAll();
    panel->Toggle(kWindowIndex, npc);
    return nullptr;
}

ScaleformListenerResult_t* MailReadDialog_cl::onMailReflyClick(VOnExternalInterfaceCall*) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return nullptr;
    MailWriteDialog_cl* write =
        panel->AreDialogsSuppressed() ? nullptr : panel->GetDialogAs<MailWriteDialog_cl>(MailReadView::kWriteWindow);
    // The write window is opened first, while m_dwNpcID still holds the NPC.
    if (write && !write->IsOpen()) panel->Toggle(MailReadView::kWriteWindow, MailReadView::NpcOf(m_dwNpcID));
    if (IsOpen()) panel->Toggle(kWindowIndex, nullptr);
    // With dialogs suppressed or no write window, the reply ends here, after the read window has
    // been toggled shut.
    if (!write) return nullptr;
    // The refresh comes before the receiver and title are filled in, so that it cannot undo them.
    write->RefreshAll();
    write->SetMailReceiver(m_Mail.wstrName);
    std::wstring title = m_Mail.wstrTitle;
    const std::wstring prefix = GetUITextW(kReplyPrefixText);
    // The prefix is added once: if it were "Re:", "Hello" would become "Re:Hello", while
    // "Re:Hello" would stay as it is when answered again.
    if (!prefix.empty() && title.compare(0, prefix.size(), prefix) != 0) title = prefix + title;
    write->SetMailTitle(title);
    return nullptr;
}

ScaleformListenerResult_t* MailReadDialog_cl::onMailReadClickSendBack(VOnExternalInterfaceCall*) {
    const std::uint8_t type = m_Mail.byMailType;
    // These types cannot go back; the player gets a chat line instead, with its own text for a
    // mail that was itself sent back.
    if (type == 1 || type == 3 || type == 4 || type == MailInfo::kSentBack) {
        if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>())
            chat->AddMessage(GetUITextW(type == MailInfo::kSentBack ? kSentBackSendBackText : kSystemSendBackText), 0,
                             nullptr, ChattingDialog_cl::kSystemLineType, ChattingDialog_cl::kSystemChannel, nullptr,
                             std::wstring(), 0, std::wstring());
        return nullptr;
    }
    if (type == MailInfo::kNormal && m_Mail.arrItems[0].itemId > 0 && m_Mail.AttachmentsTaken()) return nullptr;
    // Sent before the toggle, because closing zeroes the NPC id the request carries.
    MailReadView::Socket().send_eSUB_CMD_POST_SENDBACK(m_dwNpcID, static_cast<std::uint64_t>(m_Mail.nMailID));
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, MailReadView::NpcOf(m_dwNpcID));
    return nullptr;
}

ScaleformListenerResult_t* MailReadDialog_cl::onMailReadClickSaveMail(VOnExternalInterfaceCall*) {
    const std::uint64_t id = static_cast<std::uint64_t>(m_Mail.nMailID);
    // When the mailbox window exists, the mail must still be in its received list, so sent, stored
    // and account mails stop here.
    if (MailMainDialog_cl* mailbox = FindInGameDialog<MailMainDialog_cl>())
        if (!mailbox->FindMail(id, MailMainDialog_cl::kReceived)) return nullptr;
    if (m_Mail.byMailType == 4) return nullptr;
    if (m_Mail.arrItems[0].itemId > 0 && !m_Mail.AttachmentsTaken()) return nullptr;
    // The mail id is captured when the question is asked, so the answer saves that mail even if
    // another is shown by then.
    MailReadView::ShowBox(kSaveBox, [this, id](int button) {
        if (button != 0) return;
        MailReadView::Socket().send_eSUB_CMD_POST_SAVE(m_dwNpcID, id);
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, MailReadView::NpcOf(m_dwNpcID));
    });
    return nullptr;
}

ScaleformListenerResult_t* MailReadDialog_cl::onMailReadClickDelete(VOnExternalInterfaceCall*) {
    if (m_iBox == 0 || m_iBox == 3) {
        // Received and account mails can still hold attachments; then a notice without an answer
        // is shown and nothing can be deleted. Sent and stored mails go straight to the question.
        if (m_Mail.NothingToAccept()) MailReadView::ShowBox(kDeleteBox, [this](int button) { _Delete(button); });
        else MailReadView::ShowBox(kAttachmentsLeftBox);
    } else if (m_iBox == 1 || m_iBox == 2) {
        MailReadView::ShowBox(kDeleteBox, [this](int button) { _Delete(button); });
    }
    return nullptr;
}

void MailReadDialog_cl::_Delete(int button) {
    if (button != 0) return;
    const std::uint64_t id = static_cast<std::uint64_t>(m_Mail.nMailID);
    CQMSocket& socket = MailReadView::Socket();
    switch (m_iBox) {
        // Received and stored mails share one request; its last argument tells them apart, 0 for
        // received and 1 for stored.
        case 0: socket.send_eSUB_CMD_POST_RECV_DEL(m_dwNpcID, id, 0); break;
        case 1: socket.send_eSUB_CMD_POST_SEND_DEL(m_dwNpcID, id); break;
        case 2: socket.send_eSUB_CMD_POST_RECV_DEL(m_dwNpcID, id, 1); break;
        case 3: socket.send_eSUB_CMD_POST_ACCOUNT_DEL(m_dwNpcID, id); break;
        // Any other box sends nothing and leaves the window open.
        default: return;
    }
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
}

ScaleformListenerResult_t* MailReadDialog_cl::onMailReadClickClose(VOnExternalInterfaceCall*) {
    // Toggle works both ways, so without this check a late click could open the window again.
    if (IsOpen())
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
    return nullptr;
}
