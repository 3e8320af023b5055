/*
 * Keeps a mail form in step with its movie and turns it into one send request. Setters store a
 * value and push it to the movie, while attachments are copies of inventory items whose originals
 * are marked as in use until they are detached or the window closes. Pressing send hands the
 * movie's texts to CheckAndSend, which rebuilds the kept record, prices it and either calls
 * SendMail at once or leaves the record waiting for the trade-password step. Open relies on
 * RefreshAll to empty slots that Close leaves filled.
 */
#include "UI/Dialog/Community/MailWriteDialog_cl.h"

#include <cwctype>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Community/MailMainDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"

QM_REGISTER_INGAME_UI(MailWriteDialog_cl);

namespace MailWriteForm {

// The labels of "SetText", in order.
constexpr std::uint32_t kLabelTexts[] = {2245, 2209, 2211, 2212, 2213, 2214, 2250, 2242, 2251};
constexpr int kQuickSlotWindow = 4;
constexpr int kChatWindow = 9;
constexpr int kInventoryWindow = 0;
// Texts the movie gets are read with a margin over the record's lengths and
// cut to them before the record is filled.
constexpr std::size_t kArgumentUnits = 512;

// Amounts go to the movie as decimal text, so a 64-bit value is not squeezed into a number type on
// the way.
std::wstring Decimal(std::int64_t value) { return std::to_wstring(value); }

void ShowBox(int id) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowMessageBox(id, id, nullptr);
}

// Lowers one wchar_t at a time under the current C locale; used to compare names without regard to
// case.
std::wstring Lowered(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return text;
}

std::wstring Cut(const std::wstring& text, std::size_t units) {
    return text.size() > units ? text.substr(0, units) : text;
}

}  // namespace MailWriteForm

// The table is static, so the returned span stays valid after the call.
std::span<const UICallbackEntry> MailWriteDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadMailWrite", kValueName),
        UICallback<&MailWriteDialog_cl::onMailWriteClickInputSendMoney>("onMailWriteClickInputSendMoney", "*"),
        UICallback<&MailWriteDialog_cl::onMailWriteClickInit>("onMailWriteClickInit", "*"),
        UICallback<&MailWriteDialog_cl::onMailWriteClickSend>("onMailWriteClickSend", "???"),
        UICallback<&MailWriteDialog_cl::onMailWriteClickClose>("onMailWriteClickClose", "*"),
        UICallback<&MailWriteDialog_cl::onInputContentFocusIn>("onInputContentFocusIn", "*"),
        UICallback<&MailWriteDialog_cl::onInputContentFocusOut>("onInputContentFocusOut", "*"),
    };
    return kTable;
}

// Integer division drops the remainder of the 5 percent part. Money 1019 with 2 items gives 50 +
// 100 + 100 * 2 * 6 = 1350; an empty mail still costs 100, and five items alone add 4500.
std::int64_t MailWriteDialog_cl::CalcCommission(std::int64_t money, int attachments) {
    const std::int64_t n = attachments;
    return money / 20 + kBaseFee + 100 * n * (n + 4);
}

// Null while the panel is missing or its dialogs are suppressed, so callers must test the result
// each time.
InventoryDialog_cl* MailWriteDialog_cl::_Inventory() const {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || panel->AreDialogsSuppressed()) return nullptr;
    return panel->GetDialogAs<InventoryDialog_cl>(MailWriteForm::kInventoryWindow);
}

// Checks the range before touching the array, so any index may be passed; one outside 0 to kSlots
// - 1 counts as empty.
bool MailWriteDialog_cl::_SlotFilled(int index) const {
    return index >= 0 && index < kSlots && m_Slots[static_cast<std::size_t>(index)].HasItemData();
}

int MailWriteDialog_cl::GetFilledSlotCount() const {
    int count = 0;
    for (int i = 0; i < kSlots; ++i) count += _SlotFilled(i) ? 1 : 0;
    return count;
}

// Looks the item up by serial instead of a remembered position, so the mark follows an item that
// has moved within the inventory. An item that is no longer found is skipped silently.
void MailWriteDialog_cl::_SetItemMark(std::int64_t serial, bool inUse) const {
    InventoryDialog_cl* inventory = _Inventory();
    InventoryDialog_cl::SlotRef slot;
    if (!inventory || !inventory->FindSlotBySerial(serial, slot)) return;
    inventory->SetSlotInUse(slot.inventoryKind, slot.slot, inUse);
}

VUserInterfaceItem* MailWriteDialog_cl::GetSlotItem(int index) {
    return _SlotFilled(index) ? &m_Slots[static_cast<std::size_t>(index)] : nullptr;
}

// ---- Form setters ---------------------------------------------------------------

void MailWriteDialog_cl::SetSendMoney(std::int64_t money) {
    // The amount is stored even when the movie has no root yet; RefreshAll pushes it later. With a
    // root, the commission is worked out again because it depends on the money.
    m_i64SendMoney = money;
    if (!GetRootValue()) return;
    InvokeRoot("SetSendMoney", {MailWriteForm::Decimal(money)});
    SetCommissionMoney(CalcCommission(money, GetFilledSlotCount()));
}

void MailWriteDialog_cl::SetCommissionMoney(std::int64_t amount) {
    // This value is for display and the getter only. CheckAndSend calculates the fee anew and does
    // not read it.
    m_i64Commission = amount;
    InvokeRoot("SetCommissionMoney", {MailWriteForm::Decimal(amount)});
}

void MailWriteDialog_cl::SetInvenMoney(std::int64_t amount) {
    InvokeRoot("SetInvenMoney", {MailWriteForm::Decimal(amount)});
}

void MailWriteDialog_cl::SetMailContent(const std::wstring& text) {
    // Text typed in the movie does not come back into this member; the send callback passes the
    // typed text as arguments. The same holds for title and receiver.
    m_wstrContent = text;
    InvokeRoot("SetMailContent", {m_wstrContent});
}

void MailWriteDialog_cl::SetMailTitle(const std::wstring& text) {
    m_wstrTitle = text;
    InvokeRoot("SetMailTitle", {m_wstrTitle});
}

void MailWriteDialog_cl::SetMailReceiver(const std::wstring& text) {
    m_wstrReceiver = text;
    InvokeRoot("SetMailReceiver", {m_wstrReceiver});
}

void MailWriteDialog_cl::RefreshAll() {
    if (!GetInGamePanel()) return;
    SetSendMoney(m_i64SendMoney);
    // The slots are emptied further down, so the fee shown is that of a form without attachments.
    SetCommissionMoney(kBaseFee);
    SetMailContent(m_wstrContent);
    SetMailTitle(m_wstrTitle);
    SetMailReceiver(m_wstrReceiver);
    InventoryDialog_cl* inventory = _Inventory();
    if (inventory) SetInvenMoney(inventory->GetMoney());
    // Drops a pending money request, so an amount confirmed after the reset is ignored by
    // OnDivideBoxOK.
    m_iMoneyInputPending = 0;
    for (int i = 0; i < kSlots; ++i) {
        if (!_SlotFilled(i)) continue;
        VUserInterfaceItem& slot = m_Slots[static_cast<std::size_t>(i)];
        // The mark has to go before Clear, since the serial is read from the slot's own item data.
        _SetItemMark(slot.GetItemData().serial, false);
        slot.Show(false, 0, 0);
        slot.Clear();
    }
    if (inventory) inventory->RequestSlotRefresh(0);
}

// ---- Opening and closing ------------------------------------------------------------

void MailWriteDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    InGamePanel_cl* panel = GetInGamePanel();
    // The labels are pushed once per dialog object, not on each opening. SetText takes exactly
    // nine arguments, so a change to kLabelTexts must be matched in the call below.
    if (!m_bTextsSet) {
        if (panel) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
        std::vector<std::wstring> texts;
        for (std::uint32_t id : MailWriteForm::kLabelTexts) texts.push_back(MailWriteForm::Cut(GetUITextW(id), 79));
        InvokeRoot("SetText", {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7],
                               texts[8]});
        m_bTextsSet = true;
    }
    RefreshAll();
    // Puts the inventory into the mail context; Close sets it back to 0.
    if (panel) panel->SetItemActionMode(kInventoryContext);
    if (InventoryDialog_cl* inventory = _Inventory()) inventory->RequestSlotRefresh(0);
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
    // Reset first, so a window opened without an NPC sends id 0 and not the id of the previous
    // mailbox. Open data, when given, must point to a CNpc, as the cast does not check it.
    m_dwNpcID = 0;
    if (openData) m_dwNpcID = static_cast<CNpc*>(openData)->GetID();
}

void MailWriteDialog_cl::Close() {
    InGameWindow_cl::Close();
    RemoveShownTooltip();
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    // The divide box is shared between windows; only one opened under this window's index is
    // removed.
    if (panel->IsDivideBoxOpen() && panel->GetDivideKind() == kWindowIndex) panel->RemoveDivideBox();
    if (panel->IsDragging(true)) panel->ClearDragIcon(true);
    panel->SetItemActionMode(0);
    InventoryDialog_cl* inventory = _Inventory();
    if (inventory) inventory->RequestSlotRefresh(0);
    // Only the inventory marks are taken off here. The slots keep their item copies until
    // RefreshAll runs at the next opening.
    for (int i = 0; i < kSlots; ++i)
        if (_SlotFilled(i)) _SetItemMark(m_Slots[static_cast<std::size_t>(i)].GetItemData().serial, false);
    if (inventory) inventory->RequestSlotRefresh(0);
    if (MailMainDialog_cl* mailbox = FindInGameDialog<MailMainDialog_cl>()) mailbox->SetWriteBtnEnable(true);
    // Without this the panel would go on treating text input as focused if the window closes while
    // the body is being edited.
    if (m_bContentFocus) _SetContentFocus(false);
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
    // The kept send record is not touched here; only the form's own values are emptied.
    m_i64SendMoney = 0;
    m_wstrContent.clear();
    m_wstrTitle.clear();
    m_wstrReceiver.clear();
}

// ---- Callbacks ------------------------------------------------------------------------

ScaleformListenerResult_t* MailWriteDialog_cl::onMailWriteClickInputSendMoney(VOnExternalInterfaceCall*) {
    InGamePanel_cl* panel = GetInGamePanel();
    InventoryDialog_cl* inventory = _Inventory();
    if (!panel || !inventory) return nullptr;
    // Set before the box opens, so that OnDivideBoxOK can tell the answer belongs to a money
    // request. The money owned is handed to the box along with this window's index.
    m_iMoneyInputPending = 1;
    panel->OpenDivideBox(kWindowIndex, -1, inventory->GetMoney(), kMoneyText, kMoneyText, false);
    return nullptr;
}

bool MailWriteDialog_cl::OnDivideBoxOK(std::int64_t amount) {
    // An answer without a pending request changes nothing. The flag is cleared either way, so one
    // request accepts one amount.
    if (GetRootValue() && m_iMoneyInputPending == 1) SetSendMoney(amount);
    m_iMoneyInputPending = 0;
    return true;
}

ScaleformListenerResult_t* MailWriteDialog_cl::onMailWriteClickInit(VOnExternalInterfaceCall*) {
    m_i64SendMoney = 0;
    m_wstrContent.clear();
    m_wstrTitle.clear();
    m_wstrReceiver.clear();
    // Pushes the emptied values to the movie and also detaches the items.
    RefreshAll();
    return nullptr;
}

ScaleformListenerResult_t* MailWriteDialog_cl::onMailWriteClickSend(VOnExternalInterfaceCall* call) {
    // The movie passes receiver, title and body in this order. The 512-unit read limit is wider
    // than the longest field of 400, and CheckAndSend makes the final cuts.
    CheckAndSend(UIArgText(call, 0, MailWriteForm::kArgumentUnits), UIArgText(call, 1, MailWriteForm::kArgumentUnits),
                 UIArgText(call, 2, MailWriteForm::kArgumentUnits));
    return nullptr;
}

ScaleformListenerResult_t* MailWriteDialog_cl::onMailWriteClickClose(VOnExternalInterfaceCall*) {
    // Toggle works in both directions, so a late close click on a closed window must not reach it.
    if (IsOpen())
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
    return nullptr;
}

// The member remembers what the panel was told, which lets Close undo it.
void MailWriteDialog_cl::_SetContentFocus(bool focus) {
    m_bContentFocus = focus;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetInputTextFocused(focus);
}

ScaleformListenerResult_t* MailWriteDialog_cl::onInputContentFocusIn(VOnExternalInterfaceCall*) {
    _SetContentFocus(true);
    return nullptr;
}

ScaleformListenerResult_t* MailWriteDialog_cl::onInputContentFocusOut(VOnExternalInterfaceCall*) {
    _SetContentFocus(false);
    return nullptr;
}

// ---- The send check -------------------------------------------------------------------

void MailWriteDialog_cl::CheckAndSend(const std::wstring& receiverArg, const std::wstring& titleArg,
                                      const std::wstring& contentArg) {
    // Starts from an empty record, so attachments or money of an earlier refused attempt cannot
    // remain in it.
    m_SendRecord = STMailSendRequest{};
    InGamePanel_cl* panel = GetInGamePanel();
    ChattingDialog_cl* chat = panel && !panel->AreDialogsSuppressed()
                                  ? panel->GetDialogAs<ChattingDialog_cl>(MailWriteForm::kChatWindow)
                                  : nullptr;
    const std::wstring receiver = MailWriteForm::Cut(receiverArg, kReceiverUnits);
    m_SendRecord.receiverName = receiver;
    const bool me = LocalPlayer::Exists();
    const std::wstring ownName = me ? LocalPlayer::GetNameW() : std::wstring();
    // Mail to oneself is refused whatever the case of the letters: "ANNA" matches "Anna". The
    // comparison uses the name after its cut to 20 units.
    if (MailWriteForm::Lowered(receiver) == MailWriteForm::Lowered(ownName)) {
        MailWriteForm::ShowBox(kOwnNameBox);
        return;
    }
    // Unlike the other refusals, this one also closes the window, which empties the typed form.
    if (receiver.size() < 2) {
        MailWriteForm::ShowBox(kShortReceiverBox);
        if (panel) panel->Toggle(kWindowIndex, nullptr);
        return;
    }
    // An empty title or body is replaced by a default text, and the default is cut to the record's
    // length too.
    std::wstring title = MailWriteForm::Cut(titleArg.empty() ? GetUITextW(kDefaultTitleText) : titleArg, kTitleUnits);
    std::wstring content =
        MailWriteForm::Cut(contentArg.empty() ? GetUITextW(kDefaultContentText) : contentArg, kContentUnits);
    bool banned = false;
    if (chat) {
        // The filter rewrites the string it is given, so it works on copies and the record gets
        // the text as typed.
        std::wstring filteredTitle = title;
        std::wstring filteredContent = content;
        banned = chat->FilterBadWords(filteredTitle);
        // The call stands left of the ||, so the body is filtered even when the title has already
        // failed.
        banned = chat->FilterBadWords(filteredContent) || banned;
    }
    if (banned) {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowBannedWordNotice();
        return;
    }
    m_SendRecord.title = title;
    m_SendRecord.text = content;
    m_SendRecord.money = static_cast<std::uint64_t>(m_i64SendMoney);
    // Any money or any attachment asks for the trade password; a plain text mail goes without it.
    bool needsPassword = m_i64SendMoney != 0;

    InventoryDialog_cl* inventory = _Inventory();
    int entries = 0;
    for (int i = 0; i < kSlots; ++i) {
        if (!_SlotFilled(i)) continue;
        needsPassword = true;
        InventoryDialog_cl::SlotRef where;
        const STItemInfo& attached = m_Slots[static_cast<std::size_t>(i)].GetItemData();
        // An attachment that has left the inventory is dropped from the mail and from the fee.
        // Entries are packed without gaps: if slots 0 and 3 are filled, they become entries 0 and
        // 1.
        if (!inventory || !inventory->FindSlotBySerial(attached.serial, where)) continue;
        const STItemInfo* held = inventory->FindSlot(where.inventoryKind, where.slot);
        STMailAttachment& entry = m_SendRecord.attachments[entries++];
        entry.kind = where.inventoryKind;
        entry.first = where.slot;
        // The stack may have changed since it was attached, so the inventory's present count is
        // preferred to the copy's.
        entry.second = held ? held->count : attached.count;
    }
    // The fee comes on top of the money sent: 1000 without items needs 1000 + 150 = 1150. Without
    // an inventory the owned amount is 0, and as the fee is at least 100 for money of zero or
    // more, the mail is refused here.
    const std::int64_t total = m_i64SendMoney + CalcCommission(m_i64SendMoney, entries);
    const std::int64_t owned = inventory ? inventory->GetMoney() : 0;
    if (total > owned) {
        MailWriteForm::ShowBox(kNoMoneyBox);
        return;
    }
    // The request is not sent yet. The filled record waits in m_SendRecord, and the password step
    // calls SendMail itself once it has passed.
    if (needsPassword && inventory && inventory->GetTradePasswordState(true) != InventoryDialog_cl::kPasswordSettled) {
        inventory->CheckTradePassword(kTradePasswordContext);
        return;
    }
    SendMail();
}

void MailWriteDialog_cl::SendMail() {
    // Repeated here because SendMail can be called without CheckAndSend; a record that was never
    // filled has an empty receiver.
    if (m_SendRecord.receiverName.size() < 2) return;
    // Sending comes before the toggle, since closing resets the form.
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_POST_SEND(m_dwNpcID, m_SendRecord);
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
}

// ---- Attachments ------------------------------------------------------------------------

bool MailWriteDialog_cl::OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) {
    // Refusals come first and change nothing: quick slot icons, items in use, targets outside the
    // slots and items without a table row.
    if (!dragged || dragged->GetListIndex() == MailWriteForm::kQuickSlotWindow) return false;
    if (dragged->GetUseCount() >= 1) return false;
    if (targetSlot < 0 || targetSlot >= kSlots) return false;
    if (!dragged->GetItemRow()) return false;
    const STItemInfo& item = dragged->GetItemData();
    if (item.state != 0 || item.flagA == 2) {
        InGamePanel_cl* panel = GetInGamePanel();
        if (ChattingDialog_cl* chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(MailWriteForm::kChatWindow) : nullptr)
            chat->AddSystemMessage(kBoundItemText);
        return false;
    }
    for (int i = 0; i < kSlots; ++i) {
        const VUserInterfaceItem& held = m_Slots[static_cast<std::size_t>(i)];
        // Attachments carry bag 19 and position 0: one dragged inside the
        // window always matches.
        if (_SlotFilled(i) && held.GetBag() == dragged->GetBag() && held.GetOwnerIndex() == dragged->GetOwnerIndex())
            return false;
    }
    VUserInterfaceItem& slot = m_Slots[static_cast<std::size_t>(targetSlot)];
    // Serial 0 stands for an empty target slot.
    const std::int64_t oldSerial = _SlotFilled(targetSlot) ? slot.GetItemData().serial : 0;
    // Fill first: a drop the tables cannot show is refused and marks nothing.
    VUserInterfaceItem filled;
    if (!filled.Init(kWindowIndex, targetSlot, 0, item, kOwnBag, true)) return false;
    _SetItemMark(item.serial, true);
    // Dropping onto a filled slot replaces its item, so the old one is released. With equal
    // serials the mark just set must stay.
    if (oldSerial != 0 && oldSerial != item.serial) _SetItemMark(oldSerial, false);
    if (InventoryDialog_cl* inventory = _Inventory()) inventory->RequestSlotRefresh(0);
    slot = filled;
    slot.Show(true, 0, 0);
    // Follows the assignment to the slot, so the count includes the new item. Replacing an item
    // leaves the fee as it was.
    SetCommissionMoney(CalcCommission(m_i64SendMoney, GetFilledSlotCount()));
    if (ToolTip_cl* tooltip = GetToolTip()) {
        const VUserInterfaceItem shown = slot;
        tooltip->ShowItemTooltip(shown, nullptr, nullptr);
        m_dwState |= eDialogState_ToolTipShown;
    }
    return true;
}

bool MailWriteDialog_cl::OnRClickIcon(int index) {
    if (index < 0 || index >= kSlots) return false;
    VUserInterfaceItem& slot = m_Slots[static_cast<std::size_t>(index)];
    // The serial must be read before Clear. An empty slot skips this step, yet the click still
    // counts as handled.
    if (_SlotFilled(index)) _SetItemMark(slot.GetItemData().serial, false);
    if (InventoryDialog_cl* inventory = _Inventory()) inventory->RequestSlotRefresh(0);
    slot.Clear();
    slot.Show(false, 0, 0);
    // Recalculated after Clear; going from 2 items to 1 lowers the item part from 1200 to 500.
    SetCommissionMoney(CalcCommission(m_i64SendMoney, GetFilledSlotCount()));
    RemoveShownTooltip();
    return true;
}

// Reports the event as handled for empty slots too, without showing a tooltip.
bool MailWriteDialog_cl::OnOverSlot(int index) {
    if (_SlotFilled(index))
        if (ToolTip_cl* tooltip = GetToolTip()) {
            const VUserInterfaceItem shown = m_Slots[static_cast<std::size_t>(index)];
            tooltip->ShowItemTooltip(shown, nullptr, nullptr);
            m_dwState |= eDialogState_ToolTipShown;
        }
    return true;
}

bool MailWriteDialog_cl::OnOutSlot(int) {
    RemoveShownTooltip();
    return true;
}
