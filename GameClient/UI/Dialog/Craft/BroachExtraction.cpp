// The brooch window's extraction: the yield of one group or of every group
// shown, the room it needs in bags 2 and 13, the popup with both payments
// and the requests (24, 40) and (24, 57).
#include <algorithm>
#include <string>
#include <vector>

#include "Manager/CMyBroachManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ItemEnhanceRecords.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_EXTRACTION.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Craft/BroachDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"

namespace BroachExtraction {

constexpr int kNoRoomBag2 = 18207;
constexpr int kNoRoomBag13 = 18206;
constexpr std::uint32_t kSummaryText = 18211;
constexpr std::uint32_t kPriceText = 18203;
// IdAt reads a stored id as signed, so a socket whose 32 bits are all set compares equal to this
// value.
constexpr int kEmptyBrooch = -1;

std::int32_t IdAt(const STItemBroachInfo& record, int serverSocket) {
    return static_cast<std::int32_t>(CMyBroachManager::GetSlot(record, serverSocket));
}

}  // namespace BroachExtraction

// ---- Counting ------------------------------------------------------------------------

void BroachDialog_cl::_CountGroup(const VUserInterfaceItem& costume, const STItemBroachInfo& record, int type,
                                  ExtractionYield& yield) const {
    namespace X = BroachExtraction;
    // Adds one type's group of one costume to the running yield, so the caller can pass the same
    // yield for several types. Both extractions count through here.
    const TypeInfo* info = FindType(type);
    if (!info) return;
    bool counted = false;
    for (int k = 0; k < kSocketsPerType; ++k) {
        // Only open sockets (digit 1) count; missing and locked ones add neither price nor needed
        // room.
        if (GetSocketStateDigit(type, k, &costume.GetItemData()) != 1) continue;
        // The record is read by server socket, so the display index is converted first. Type 2
        // sits on display row 3, so its sockets 9 to 11 are read as server sockets 6 to 8.
        const std::int32_t id = X::IdAt(record, ToServerSocket(info->displayRow * kSocketsPerType + k));
        if (id == X::kEmptyBrooch) continue;
        const TB_ITEM* row = CTableManager::FindItem(static_cast<std::uint32_t>(id));
        const TB_ITEM_EXTRACTION* price =
            row ? CTableManager::GetTable<TB_ITEM_EXTRACTION>().Find(static_cast<std::uint32_t>(id)) : nullptr;
        // A brooch without an item row, extraction price or script row is left out of price, count
        // and room alike, which keeps brooches equal to toBag2 + toBag13.
        if (!price || !CTableManager::FindItemScript(row->scriptId)) continue;
        yield.price += price->goldPrice;
        ++yield.brooches;
        // The item's service kind picks the bag that must have room: kind 1 goes to bag 13, any
        // other to bag 2.
        ++((row->serviceKind == 1) ? yield.toBag13 : yield.toBag2);
        counted = true;
    }
    // A group counts once however many brooches it holds, because the ticket price is one per
    // group. A group with nothing to count costs no ticket.
    if (counted) ++yield.groups;
}

void BroachDialog_cl::PreparePartExtraction(int type) {
    // FindType must pass before the next line, which uses type - 1 as an index into the five type
    // serials.
    if (!_Inventory() || !_Equipment() || !FindType(type)) return;
    // With the equipped costumes shown, each type may belong to a different costume, so the
    // current serial moves to the one recorded for this type. In view mode 0 the current serial
    // already names the costume.
    if (m_ViewMode == 1) m_CurrentSerial = m_TypeSerial[type - 1];
    const VUserInterfaceItem* costume = _FindCostume(m_CurrentSerial);
    if (!costume || !costume->GetItemRow()) return;
    const STItemBroachInfo* record = CMyBroachManager::GetInstance().FindBroach(m_CurrentSerial);
    if (!record) return;
    ExtractionYield yield;
    _CountGroup(*costume, *record, type, yield);
    yield.groups = 1;
    // An empty group, or one whose prices add up to 0, ends here without a popup or message.
    if (yield.brooches > 0 && yield.price > 0) _ShowExtractionPopup(yield, costume, type);
}

void BroachDialog_cl::PrepareWholeExtraction() {
    if (!_Inventory() || !_Equipment()) return;
    ExtractionYield yield;
    // Each type is counted on the costume recorded for it. A costume recorded for three types is
    // visited three times, one group each time, so it can cost up to three tickets.
    for (int t = 1; t <= kTypes; ++t) {
        const VUserInterfaceItem* costume = _FindCostume(m_TypeSerial[t - 1]);
        const STItemBroachInfo* record =
            costume ? CMyBroachManager::GetInstance().FindBroach(m_TypeSerial[t - 1]) : nullptr;
        if (!record || !costume->GetItemRow()) continue;
        _CountGroup(*costume, *record, t, yield);
    }
    // A null costume with type 0 tells the popup that this is the whole extraction.
    if (yield.brooches > 0 && yield.price > 0 && yield.groups > 0) _ShowExtractionPopup(yield, nullptr, 0);
}

// ---- The popup -----------------------------------------------------------------------

void BroachDialog_cl::_ShowExtractionPopup(const ExtractionYield& yield, const VUserInterfaceItem* costume, int type) {
    namespace X = BroachExtraction;
    // Checks room, fills the popup and remembers what PayExtraction will send. The inventory is
    // used without a null check because both Prepare methods return early when it is missing.
    InventoryDialog_cl* inventory = _Inventory();
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    // Each bag is checked for its own share: with four brooches for bag 2 and two for bag 13, bag
    // 2 must take four and bag 13 two. A full bag returns before any member changes, so the
    // earlier request and yield stay as they were.
    if (yield.toBag2 > 0 && inventory->FindEmptySlot(2, yield.toBag2) == -1) {
        if (box) box->ShowMessageBox(X::kNoRoomBag2, X::kNoRoomBag2, nullptr);
        return;
    }
    if (yield.toBag13 > 0 && inventory->FindEmptySlot(13, yield.toBag13) == -1) {
        if (box) box->ShowMessageBox(X::kNoRoomBag13, X::kNoRoomBag13, nullptr);
        return;
    }
    const std::wstring groups = std::to_wstring(yield.groups);
    const std::wstring brooches = std::to_wstring(yield.toBag2 + yield.toBag13);
    const std::wstring summary = FormatUITextW(X::kSummaryText, {groups.c_str(), brooches.c_str()});
    // These stay empty when the ticket has no item or script row; the popup is still shown,
    // without the ticket's icon and name.
    std::wstring icon, frame, name;
    const TB_ITEM* ticket = CTableManager::FindItem(kExtractionTicket);
    if (const TB_ITEM_SCRIPT* script = ticket ? CTableManager::FindItemScript(ticket->scriptId) : nullptr) {
        icon = script->iconName + L".png";
        frame = UIManager::GetSlotMaskIconPathW(ticket->grade);
        name = script->markedText;
    }
    const int held = inventory->GetItemCount(kExtractionTicket);
    std::wstring total;
    CGeneral::GetInstance().FormatNumberGrouped(total, yield.price);
    const std::wstring price = FormatUITextW(X::kPriceText, {name.c_str(), total.c_str(), name.c_str()});
    // For one group, the costume's bag and slot are stored now and the payment fields follow in
    // PayExtraction. For the whole extraction only the flag is set, and PayExtraction collects the
    // costumes itself.
    if (costume) {
        m_RemoveRequest.costumeBag = static_cast<std::uint8_t>(costume->GetContainerKind());
        m_RemoveRequest.costumeSlot = static_cast<std::uint16_t>(costume->GetOwnerIndex());
        m_RemoveRequest.oneGroup = 1;
        // The type was checked by PreparePartExtraction, so FindType cannot return null here. The
        // server receives its own group number, not the display row: type 4 is drawn on row 2 but
        // sent as group 3.
        m_RemoveRequest.serverGroup = static_cast<std::uint32_t>(FindType(type)->serverGroup);
        m_bWholeExtraction = false;
    } else {
        m_bWholeExtraction = true;
    }
    m_Yield = yield;
    // The last two values tell the movie whether the tickets and the gold suffice. With three
    // groups and two tickets held, the first of them is false.
    InvokeRoot("SetExtractionPopup", {summary, icon, frame, name, held, yield.groups, price, held >= yield.groups,
                                      inventory->GetMoney() >= yield.price});
    SetExtractionPopupVisible(true);
}

// ---- Paying --------------------------------------------------------------------------

void BroachDialog_cl::PayExtraction(bool tickets) {
    namespace X = BroachExtraction;
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory || !_Equipment()) return;
    STItemPos ticket{};
    // The ticket is searched for only when paying with tickets; for gold the position stays zero
    // and haveTicket is false.
    const bool haveTicket = tickets && inventory->FindItemById(kExtractionTicket, &ticket) != nullptr;
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    // The last popup shown decides which of the two requests is built.
    if (m_bWholeExtraction) {
        STBroachRemoveExRequest request;
        // The request lists costumes, not groups, so each serial may enter only once. If types 1
        // and 2 belong to costume A and type 3 to costume B, the positions are A, then B.
        std::vector<std::int64_t> taken;
        for (int t = 1; t <= kTypes; ++t) {
            const std::int64_t serial = m_TypeSerial[t - 1];
            const VUserInterfaceItem* costume = _FindCostume(serial);
            const STItemBroachInfo* record = costume ? CMyBroachManager::GetInstance().FindBroach(serial) : nullptr;
            if (!record) continue;
            const int row = FindType(t)->displayRow;
            bool holds = false;
            for (int k = 0; k < kSocketsPerType; ++k)
                holds = holds || X::IdAt(*record, ToServerSocket(row * kSocketsPerType + k)) > 0;
            if (!holds || std::find(taken.begin(), taken.end(), serial) != taken.end()) continue;
            taken.push_back(serial);
            request.positions.push_back(STItemPos{static_cast<std::uint8_t>(costume->GetContainerKind()),
                                                  static_cast<std::uint16_t>(costume->GetOwnerIndex())});
        }
        // The byte layout differs from the single-group request: here the ticket bag is byte 1,
        // while below byte 1 is the one-group flag and the ticket bag is byte 2.
        request.bytes[0] = tickets ? 1 : 0;
        request.bytes[1] = haveTicket ? ticket.invenType : 0;
        request.value16 = haveTicket ? ticket.slotPos : 0;
        socket.send_eSUB_CMD_ITEM_BROACH_REMOVE_EX(request);
        return;
    }
    if (tickets) {
        if (haveTicket) {
            m_RemoveRequest.ticketBag = ticket.invenType;
            m_RemoveRequest.ticketSlot = ticket.slotPos;
        }
        m_RemoveRequest.payment = 1;
    } else {
        // The request is a member that outlives a payment, so paying with gold clears the ticket
        // position left by an earlier ticket payment.
        m_RemoveRequest.ticketBag = 0;
        m_RemoveRequest.ticketSlot = 0;
        m_RemoveRequest.payment = 0;
    }
    STBroachRemoveRequest request;
    request.item = STItemPos{m_RemoveRequest.costumeBag, m_RemoveRequest.costumeSlot};
    request.bytes[0] = m_RemoveRequest.payment;
    request.bytes[1] = m_RemoveRequest.oneGroup;
    request.bytes[2] = m_RemoveRequest.ticketBag;
    request.value16 = m_RemoveRequest.ticketSlot;
    request.value = m_RemoveRequest.serverGroup;
    socket.send_eSUB_CMD_ITEM_BROACH_REMOVE(request);
}

// ---- Movie callbacks -----------------------------------------------------------------

ScaleformListenerResult_t* BroachDialog_cl::onClickBroochExtraction(VOnExternalInterfaceCall*) {
    PrepareWholeExtraction();
    return nullptr;
}

ScaleformListenerResult_t* BroachDialog_cl::onClickPartExtraction(VOnExternalInterfaceCall* call) {
    // The movie sends a display row, which is not the type number: row 0 is type 3. A row outside
    // 0 to 4 gives type 0 and is ignored.
    if (const int type = GetRowType(UIArgInt(call, 0))) PreparePartExtraction(type);
    return nullptr;
}

ScaleformListenerResult_t* BroachDialog_cl::onOverExtractionItem(VOnExternalInterfaceCall*) {
    InGamePanel_cl* panel = GetInGamePanel();
    // While something is being dragged, the hover is ignored and the shown tooltip stays.
    if (panel && panel->IsDragging(true)) return nullptr;
    m_dwState |= eDialogState_SlotHover;
    RemoveShownTooltip();
    if (const TB_ITEM* row = CTableManager::FindItem(kExtractionTicket)) ShowItemToolTip(*row);
    return nullptr;
}

// The cash button pays with extraction tickets; the zeny button below pays the gold price.
ScaleformListenerResult_t* BroachDialog_cl::onClickExtractionCash(VOnExternalInterfaceCall*) {
    PayExtraction(true);
    return nullptr;
}

ScaleformListenerResult_t* BroachDialog_cl::onClickExtractionZeny(VOnExternalInterfaceCall*) {
    PayExtraction(false);
    return nullptr;
}
