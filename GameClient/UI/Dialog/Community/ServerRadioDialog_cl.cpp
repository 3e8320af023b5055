/*
 * Sends a megaphone message that is tied to one inventory item, known here only by bag and slot.
 * The item arrives either directly as open data or through ReserveToggle, which copies its
 * position for a later Open; without an item the window closes itself. On send, BuildRequest
 * resolves the chat links and filters the text, and the window closes after the request has gone
 * out.
 */
#include "UI/Dialog/Community/ServerRadioDialog_cl.h"

#include <algorithm>
#include <charconv>

#include "Engine/TextConvert.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ChatRecords.h"
#include "Network/Records/ItemRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindows.h"
#include "UiMovie/VScaleformManager.h"

QM_REGISTER_INGAME_UI(ServerRadioDialog_cl);

// BuildRequest hands an array of this class's size to the chat dialog's link functions, so both
// limits must agree.
static_assert(ServerRadioDialog_cl::kMaxLinks == ChattingDialog_cl::kMaxLinks);

namespace {

using Scaleform::GFx::Value;

}  // namespace

std::span<const UICallbackEntry> ServerRadioDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCashRadioPopup"),
        UICallback<&ServerRadioDialog_cl::onCashRadioPopupSendButton>("onCashRadioPopupSendButton", "so"),
    };
    return kTable;
}

void ServerRadioDialog_cl::OnUnload() { UnregisterCallbacks(); }

// The pointer must be a VUserInterfaceItem, as the cast cannot check it. The outputs are written
// only when true is returned.
bool ServerRadioDialog_cl::ReadSlot(const void* slot, int& bag, int& index) {
    const auto* item = static_cast<const VUserInterfaceItem*>(slot);
    if (!item || !item->HasItemData() || !item->GetItemRow() || !item->GetClassifyRow()) return false;
    bag = item->GetBag();
    index = item->GetSlotIndex();
    return true;
}

bool ServerRadioDialog_cl::ReserveToggle(int kind, int index, void* argument) {
    // The position is copied now and the pointer is not passed on, so the slot object need not
    // outlive the reservation. A null argument cancels an earlier reservation.
    m_bReservedItem = argument && ReadSlot(argument, m_iReservedBag, m_iReservedSlot);
    return InGameWindow_cl::ReserveToggle(kind, index, nullptr);
}

void ServerRadioDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // The labels are set only on the first opening; the state bit remembers it.
    if (!(m_dwState & eDialogState_Initialized)) {
        m_dwState |= eDialogState_Initialized;
        SetText3(GetUITextW(kTexts[0]), GetUITextW(kTexts[1]), GetUITextW(kTexts[2]));
    }
    m_bHasItem = false;
    int bag = 0;
    int slot = 0;
    // Open data takes precedence: if it is given but unusable, the reserved item is not used in
    // its place.
    if (openData ? ReadSlot(openData, bag, slot) : m_bReservedItem) {
        m_bHasItem = true;
        m_iItemBag = openData ? bag : m_iReservedBag;
        m_iItemSlot = openData ? slot : m_iReservedSlot;
    }
    // A reservation serves one opening, so a later Open without data does not pick up an old item.
    m_bReservedItem = false;
    if (m_bHasItem) return;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
}

void ServerRadioDialog_cl::addLink(const std::wstring& label, std::uint8_t linkType, const STItemInfo& item) {
    // Negative ids are not looked up; they and unknown ids get grade 0.
    const TB_ITEM* row = item.itemId >= 0 ? CTableManager::FindItem(item.itemId) : nullptr;
    const int grade = row ? row->grade : 0;
    // The serial travels as unsigned decimal text, so -1 would read 18446744073709551615.
    InvokeRoot("addLink", {label, static_cast<int>(linkType),
                           std::to_wstring(static_cast<std::uint64_t>(item.serial)), grade});
}

bool ServerRadioDialog_cl::BuildRequest(const std::wstring& message, const Value& links,
                                        STChatMegaphoneRequest& request) const {
    std::wstring text = message.substr(0, kMessageUnits);
    ChattingDialog_cl::ChatLink resolved[kMaxLinks];
    int count = 0;
    if (const ChattingDialog_cl* chat = InGameWindows::Dialog<ChattingDialog_cl>(InGameWindowIndex::kChatting)) {
        count = chat->ReadLinkObjects(links, resolved);
        // Links are located in the text before filtering, while their labels are still intact.
        if (count > 0) ChattingDialog_cl::LocateLinks(text, count, resolved);
        std::wstring filtered = text;
        if (chat->FilterBadWords(filtered)) {
            // Without links any filter hit refuses the message. With links, a hit is accepted if
            // it lies wholly in link labels, and those labels are then put back into the filtered
            // text.
            if (count == 0 || chat->HasBadWordsOutsideLinks(text, count, resolved)) return false;
            ChattingDialog_cl::RestoreLinkTexts(filtered, count, resolved);
        }
        text = filtered;
    }
    request = STChatMegaphoneRequest{};
    // The item's bag and slot go out as the megaphone's kind and value.
    request.megaphone.megaphoneKind = static_cast<std::uint8_t>(m_iItemBag);
    request.megaphone.megaphoneValue = static_cast<std::int16_t>(m_iItemSlot);
    request.megaphone.megaphoneId = 0;
    request.megaphone.text = text;
    for (int i = 0; i < count; ++i) request.links.push_back(resolved[i].ToWire());
    return true;
}

void ServerRadioDialog_cl::Send(const std::wstring& message, const Value& links) {
    // m_bHasItem is set only by Open, so nothing is sent before an item was accepted.
    if (!m_bHasItem) return;
    STChatMegaphoneRequest request;
    if (!BuildRequest(message, links, request)) {
        // The window stays open after a refusal, so the text can be changed and sent again.
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowBannedWordNotice();
        return;
    }
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHAT_MEGAPHONE(request);
    // Toggle would open a closed window, hence the IsOpen test.
    if (InGamePanel_cl* panel = GetInGamePanel(); panel && IsOpen()) panel->Toggle(kWindowIndex, nullptr);
}

ScaleformListenerResult_t* ServerRadioDialog_cl::onCashRadioPopupSendButton(VOnExternalInterfaceCall* call) {
    Value links;
    // Links are taken only from a call with exactly two arguments; otherwise the value stays
    // undefined.
    if (call && call->m_iArgCount == 2) links = call->m_pArgs[1].GetGFxValue();
    Send(UIArgText(call, 0, kMessageUnits), links);
    return nullptr;
}
