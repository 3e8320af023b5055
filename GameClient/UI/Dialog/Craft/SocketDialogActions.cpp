// The socket window's actions: placing a soul stone on a socket with its
// checks, the clicks on a socket and its button, and the fitting, opening and
// detaching confirmations with their requests.
#include <string>

#include "Manager/CMySocketManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ItemEnhanceRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Craft/SocketItemFields.h"
#include "UI/Dialog/Craft/SocketDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace SocketActions {

// The ids go to three different places: the Box ones to the message box, kClosedSocketLine to the
// chat window as a system line, and the two MaterialText ones through GetUITextW into the movie's
// material text.
constexpr int kWrongBagBox = 18079;
constexpr int kSecondUniqueBox = 48211;
constexpr int kUniqueOnSpecialBox = 48213;
constexpr int kLevelBox = 18032;
constexpr std::uint32_t kClosedSocketLine = 817;
constexpr int kThreeStonesBox = 17000;
constexpr int kTwoOfTypeBox = 17001;
constexpr int kTypeRefusedBox = 17002;
constexpr int kActivateBox = 827;
constexpr int kDetachBox = 17003;
constexpr std::uint32_t kActivateMaterialText = 823;
constexpr std::uint32_t kDetachMaterialText = 48015;

MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
// A notice without a callback, so nothing follows the player's answer. It does nothing when there
// is no message box.
void Show(int id) {
    if (MessageBoxDialog_cl* box = Box()) box->ShowMessageBox(id, id, nullptr);
}
// Goes from item id to item row to classify row. Null means that either step failed, so callers
// have one test to make.
const TB_ITEM_CLASSIFY* ClassifyOfId(std::uint32_t itemId) {
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    return row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
}
// A socket record can exist without a stone in it: both 0 and 0xFFFFFFFF in gem count as empty, as
// does a null record.
bool HasStone(const STSocketRecord* record) { return record && record->gem != 0 && record->gem != 0xFFFFFFFFu; }
// found tells whether a script row exists, not whether its text is filled: an existing row with a
// blank text gives found = true and an empty string.
std::wstring ScriptName(std::uint32_t itemId, bool& found) {
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
    found = script != nullptr;
    return script ? script->markedText : std::wstring();
}
STItemPos PosOf(const VUserInterfaceItem& slot) {
    return STItemPos{static_cast<std::uint8_t>(slot.GetContainerKind()),
                     static_cast<std::uint16_t>(slot.GetOwnerIndex())};
}

}  // namespace SocketActions

// Selects the item by its serial instead of keeping the slot. An empty slot or one without an item
// row is refused silently. checkStateFlag tests the table row's tradeKind, not the state flag in
// the item's record.
bool SocketDialog_cl::ChooseItem(const VUserInterfaceItem& slot, bool checkStateFlag) {
    const TB_ITEM* row = slot.GetItemRow();
    if (slot.IsSlotEmpty() || !row) return false;
    if (checkStateFlag && row->tradeKind == 0) {
        SocketActions::Show(52280);
        return false;
    }
    // Set before the refresh or the toggle, so that whatever they run already reads the new
    // serial.
    m_nSelectedSerial = slot.GetItemData().serial;
    if (IsOpen()) {
        RefreshItem();
    } else if (InGamePanel_cl* panel = GetInGamePanel()) {
        panel->Toggle(kWindowIndex, nullptr);
    }
    return true;
}

// Returns the lowest numbered socket that is both opened and empty, or -1. Slot 0 holds the item
// itself, so sockets count from 1: with three sockets open and only socket 1 filled, the result is
// 2.
int SocketDialog_cl::FindFreeSocket() const {
    if (m_nSelectedSerial == 0) return -1;
    for (int n = 1; n <= kSockets; ++n)
        if (m_ItemSlots[n].IsSlotEmpty() && n <= _OpenSocketCount()) return n;
    return -1;
}

// All checks come before the first change, so a refused stone leaves the pending serials and the
// locks as they were. Some refusals show a box or a chat line, the others just return false.
bool SocketDialog_cl::PlaceSoulStone(VUserInterfaceItem* stone, int socket) {
    namespace A = SocketActions;
    if (!stone || stone->IsSlotEmpty()) return false;
    // A socket of 0 or less asks for a free one. If there is none, socket becomes -1 and the range
    // test below has to catch it.
    if (socket <= 0) socket = FindFreeSocket();
    if (!InSocketRange(socket)) return false;
    InGamePanel_cl* panel = GetInGamePanel();
    InventoryDialog_cl* inventory = _Inventory();
    ChattingDialog_cl* chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting) : nullptr;
    const TB_ITEM* row = stone->GetItemRow();
    const TB_ITEM_CLASSIFY* classify = stone->GetClassifyRow();
    if (!inventory || !chat || !row || !classify) return false;
    const int bag = stone->GetContainerKind();
    if (bag != 2 && bag != 4 && bag != 13) {
        A::Show(A::kWrongBagBox);
        return false;
    }
    if (!ItemRules::IsSoulStone(*classify)) return false;
    const bool unique = ItemRules::IsUniqueStone(*classify);
    // An ordinary item takes itemKind 16 stones that are of subKind 3 or unique. A special item
    // takes any soul stone that is not unique, without the itemKind test.
    if (!m_bSpecialItem) {
        // Equipment stones only: ordinary, or unique of category 2.
        if (classify->itemKind != 16 || (classify->subKind != 3 && !unique)) return false;
        if (unique && !CheckUniqueSoulStone(socket, classify->kind)) {
            A::Show(A::kSecondUniqueBox);
            return false;
        }
    } else if (unique) {
        A::Show(A::kUniqueOnSpecialBox);
        return false;
    }
    // Equal levels fit: a level 50 stone goes into a level 50 item, a level 51 stone does not. An
    // item slot without a row ends in the same box.
    const TB_ITEM* itemRow = m_ItemSlots[0].GetItemRow();
    if (!itemRow || row->itemLevel > itemRow->itemLevel) {
        A::Show(A::kLevelBox);
        return false;
    }
    // Only a socket named by the caller can fail here, because FindFreeSocket picks from the
    // opened ones.
    if (socket > _OpenSocketCount()) {
        chat->AddSystemMessage(A::kClosedSocketLine);
        return false;
    }
    // One stone can wait in one socket only. The loop includes the target socket, so dropping the
    // same stone on it again is refused too.
    const std::int64_t serial = stone->GetItemData().serial;
    for (int n = 1; n <= kSockets; ++n)
        if (m_nPendingStoneSerial[n] == serial) return false;
    // CheckStonePairing shows its own box for the limits it enforces, so no message is added here.
    if (!CheckStonePairing(stone->GetItemId(), socket)) return false;
    // -1 marks a socket with no pending stone. The old stone must be unlocked before its serial is
    // overwritten, since the serial is what finds its inventory slot; otherwise that slot would
    // stay locked.
    if (m_nPendingStoneSerial[socket] != -1) {
        if (VUserInterfaceItem* old = inventory->FindSlotItemBySerial(m_nPendingStoneSerial[socket]))
            old->SetItemFlag(VUserInterfaceItem::kItemLocked, false);
        inventory->RequestSlotRefresh(false);
        m_nPendingStoneSerial[socket] = -1;
    }
    m_nPendingStoneSerial[socket] = serial;
    RefreshItem();
    return true;
}

// Returns false when another socket already has a unique stone of this kind. The target socket is
// skipped, so a unique stone may replace one of its own kind.
bool SocketDialog_cl::CheckUniqueSoulStone(int socket, int uniqueKind) const {
    const VUserInterfaceItem* item = _FindItemSlot(true);
    const auto* list = item ? CMySocketManager::GetInstance().FindItemSockets(m_nSelectedSerial) : nullptr;
    const auto isSameUnique = [uniqueKind](const TB_ITEM_CLASSIFY* c) {
        return c && c->subKind == 1 && c->kind == uniqueKind;
    };
    for (int n = 1; n <= kSockets; ++n) {
        if (n == socket) continue;
        // Sockets count from 1 in the window but from 0 in the records: socket 3 is record 2. The
        // shown slot is tested as well as the record, because a pending stone is not in the
        // records yet.
        const STSocketRecord* record = CMySocketManager::FindSocket(list, n - 1);
        if (SocketActions::HasStone(record) && isSameUnique(SocketActions::ClassifyOfId(record->gem))) return false;
        if (!m_ItemSlots[n].IsSlotEmpty() && isSameUnique(m_ItemSlots[n].GetClassifyRow())) return false;
    }
    return true;
}

// Limits ordinary stones only; any other stone passes. The total of three is tested first, and the
// limits per type apply only when a stone of the partner type sits in another socket.
bool SocketDialog_cl::CheckStonePairing(std::uint32_t stoneId, int socket) const {
    namespace A = SocketActions;
    if (!_Inventory() || !_Equipment()) return false;
    const TB_ITEM_CLASSIFY* classify = A::ClassifyOfId(stoneId);
    if (!classify || !ItemRules::IsOrdinaryStone(*classify)) return true;
    if (m_nOrdinaryStoneCount >= 3) {
        A::Show(A::kThreeStonesBox);
        return false;
    }
    // Types are the classify kind less 2, so kind 4 is type 2. A kind outside the known types has
    // no pair rule, and leaving here also keeps the array reads below in range.
    const int type = classify->kind - 2;
    if (type < 0 || type >= kStoneTypes) return true;
    // Partners are looked for in the item's socket records alone, so a stone still pending in
    // another socket does not count as one.
    const auto* list = CMySocketManager::GetInstance().FindItemSockets(m_nSelectedSerial);
    bool partnerFitted = false;
    for (int n = 1; n <= kSockets; ++n) {
        if (n == socket) continue;
        const STSocketRecord* record = CMySocketManager::FindSocket(list, n - 1);
        const TB_ITEM_CLASSIFY* other = A::HasStone(record) ? A::ClassifyOfId(record->gem) : nullptr;
        if (!other) continue;
        const int k = other->kind - 2;
        // With types paired as 2-3, placing type 2 while another socket holds kind 5 (k = 3) sets
        // partnerFitted. The new stone then passes only if fewer than two of type 2 are counted
        // and the type is allowed.
        if (k >= 0 && k < kStoneTypes && SocketItemFields::PartnerType(k) == type) partnerFitted = true;
    }
    if (!partnerFitted) return true;
    if (m_nStoneTypeCount[type] >= 2) {
        A::Show(A::kTwoOfTypeBox);
        return false;
    }
    if (!m_bStoneTypeAllowed[type]) {
        A::Show(A::kTypeRefusedBox);
        return false;
    }
    return true;
}

bool SocketDialog_cl::OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) {
    // A pending stone on the target is taken back first, so that the checks in PlaceSoulStone
    // start without it. It stays out even when the dragged stone is then refused.
    if (targetSlot >= 1 && targetSlot < kSlots && !m_ItemSlots[targetSlot].IsSlotEmpty() &&
        _Source(targetSlot) && m_nPendingStoneSerial[targetSlot] != -1) {
        if (InventoryDialog_cl* inventory = _Inventory()) {
            if (VUserInterfaceItem* old = inventory->FindSlotItemBySerial(m_nPendingStoneSerial[targetSlot]))
                old->SetItemFlag(VUserInterfaceItem::kItemLocked, false);
        }
        m_nPendingStoneSerial[targetSlot] = -1;
        RefreshItem();
    }
    return PlaceSoulStone(dragged, targetSlot);
}

// ---- Clicks -------------------------------------------------------------------------

ScaleformListenerResult_t* SocketDialog_cl::onClickSocketEvent(VOnExternalInterfaceCall* call) {
    OnClickSocketEvent(UIArgInt(call, 0));
    return nullptr;
}

ScaleformListenerResult_t* SocketDialog_cl::onClickSocketBtn(VOnExternalInterfaceCall* call) {
    OnClickSocketBtn(UIArgInt(call, 0));
    return nullptr;
}

void SocketDialog_cl::OnClickSocketEvent(int n) {
    if (!InSocketRange(n)) return;
    // The closed test has to come before the empty one: a closed socket with an empty slot would
    // otherwise end the click without offering to open it.
    if (n > _OpenSocketCount()) {
        if (const TB_SOCKET* row = _SocketRow()) ConfirmActivateSocket(row, n);
        return;
    }
    if (m_ItemSlots[n].IsSlotEmpty()) return;
    // A shown stone with a source slot is still only pending, so a click takes it back without a
    // request. A stone without a source is fitted in the item, and removing it needs the detach
    // confirmation.
    if (_Source(n)) {
        if (m_nPendingStoneSerial[n] != -1) {
            _Source(n)->SetItemFlag(VUserInterfaceItem::kItemLocked, false);
            m_nPendingStoneSerial[n] = -1;
        }
        RefreshItem();
        return;
    }
    if (const TB_SOCKET* row = _SocketRow()) ConfirmDetachSocket(row, n);
}

// Acts on the stored state of the socket, but the fitted and locked cases test the slot, the
// pending serial or the open count again before they ask anything.
void SocketDialog_cl::OnClickSocketBtn(int n) {
    if (!InSocketRange(n)) return;
    switch (m_nSocketState[n]) {
        case kPending: ConfirmEquip(n); break;
        case kFitted:
            if (!m_ItemSlots[n].IsSlotEmpty() && m_nPendingStoneSerial[n] == -1)
                if (const TB_SOCKET* row = _SocketRow()) ConfirmDetachSocket(row, n);
            break;
        case kLocked:
            if (n > _OpenSocketCount())
                if (const TB_SOCKET* row = _SocketRow()) ConfirmActivateSocket(row, n);
            break;
        default: break;
    }
}

// ---- Confirmations ----------------------------------------------------------------

void SocketDialog_cl::ConfirmEquip(int n) {
    if (!InSocketRange(n)) return;
    const VUserInterfaceItem* item = _FindItemSlot(true);
    if (!item) return;
    const bool state = SocketItemFields::StateFlag(item->GetItemData());
    const auto* list = CMySocketManager::GetInstance().FindItemSockets(m_nSelectedSerial);
    // A replacement is a pending stone on a socket for which the item already has a record. It
    // changes only the question asked, not the request sent later.
    const bool replacement = _Source(n) && m_nPendingStoneSerial[n] != -1 &&
                             CMySocketManager::FindSocket(list, n - 1) != nullptr;
    bool found = false;
    const std::wstring name =
        _Source(n) ? SocketActions::ScriptName(_Source(n)->GetItemId(), found) : std::wstring();
    // Empty when the socket has no source stone or the stone has no script text. Either way no
    // question is asked.
    if (name.empty()) return;
    // The item's state flag picks the pair of texts and replacement picks within it: flag set and
    // no record gives 818, flag clear with a record gives 52090.
    const int id = state ? (replacement ? 48212 : 818) : (replacement ? 52090 : 52089);
    const std::wstring text = L"[" + name + L"]";
    if (MessageBoxDialog_cl* box = SocketActions::Box())
        box->ShowMessageBox(id, id, [this, n](int button) { OnConfirmEquip(button, n); }, text.c_str());
}

void SocketDialog_cl::OnConfirmEquip(int button, int n) {
    // Button 0 is the consent. The answer comes some time after the question, so the item and the
    // socket are tested again, and the positions are read now and not when the box opened.
    if (button != 0 || !_Source(0) || !InSocketRange(n)) return;
    STSocketEquipRequest request;
    request.item = SocketActions::PosOf(*_Source(0));
    if (!m_ItemSlots[n].IsSlotEmpty() && _Source(n))
        request.stones.push_back({SocketActions::PosOf(*_Source(n)), static_cast<std::uint8_t>(n - 1)});
    SocketActions::Socket().send_eSUB_CMD_ITEM_SOCKET_EQUIP(request);
    m_nLastEquippedStoneSerial = m_nPendingStoneSerial[n];
}

void SocketDialog_cl::ConfirmActivateSocket(const TB_SOCKET* row, int n) {
    InventoryDialog_cl* inventory = _Inventory();
    if (!row || !inventory) return;
    const std::uint32_t material = row->openMaterial;
    const int needed = row->openMaterialCount;
    const int owned = inventory->GetItemCount(material);
    bool found = false;
    const std::wstring name = SocketActions::ScriptName(material, found);
    // Sent before the count is tested, so that the movie learns of a shortage even though no box
    // opens then. With 5 needed and 3 owned the flag is true and the next line returns; owning
    // exactly 5 is enough.
    InvokeRoot("SetMaterialBoxText", {GetUITextW(SocketActions::kActivateMaterialText), needed > owned});
    if (owned < needed || name.empty()) return;
    const std::wstring count = std::to_wstring(needed);
    if (MessageBoxDialog_cl* box = SocketActions::Box())
        box->ShowMessageBox(SocketActions::kActivateBox, SocketActions::kActivateBox,
                            [this, n](int button) { OnConfirmActivate(button, n); }, name.c_str(), count.c_str());
}

void SocketDialog_cl::OnConfirmActivate(int button, int n) {
    // Declining clears the material text that ConfirmActivateSocket put into the movie.
    if (button != 0) {
        InvokeRoot("SetMaterialBoxText", {std::wstring(), false});
        return;
    }
    if (!_Source(0) || !InSocketRange(n)) return;
    const STItemPos pos = SocketActions::PosOf(*_Source(0));
    // This request takes the position packed into one slot key, where fitting and detaching send
    // the STItemPos itself. The socket goes out counted from 0.
    SocketActions::Socket().send_eSUB_CMD_ITEM_SOCKET_ACTIVE(ItemSlotKey::Of(pos.invenType, pos.slotPos),
                                                             static_cast<std::uint8_t>(n - 1));
}

void SocketDialog_cl::ConfirmDetachSocket(const TB_SOCKET* row, int n) {
    InventoryDialog_cl* inventory = _Inventory();
    if (!row || !InSocketRange(n) || m_ItemSlots[n].IsSlotEmpty() || !inventory) return;
    const std::uint32_t material = row->detachMaterial;
    const int needed = row->detachMaterialCount;
    const int owned = inventory->GetItemCount(material);
    bool found = false;
    const std::wstring plain = SocketActions::ScriptName(material, found);
    // The brackets are added only when a script row was found, so an empty materialName stands for
    // a missing row. A blank text would become "[]" and pass the test below.
    const std::wstring materialName = found ? L"[" + plain + L"]" : std::wstring();
    InvokeRoot("SetMaterialBoxText", {GetUITextW(SocketActions::kDetachMaterialText), needed > owned});
    if (owned < needed || materialName.empty()) return;
    // found is reused here only because ScriptName needs the argument; the stone's name does not
    // decide whether the box opens.
    const std::wstring stoneName = L"[" + SocketActions::ScriptName(m_ItemSlots[n].GetItemId(), found) + L"]";
    const std::wstring count = std::to_wstring(needed);
    if (MessageBoxDialog_cl* box = SocketActions::Box())
        box->ShowMessageBox(SocketActions::kDetachBox, SocketActions::kDetachBox,
                            [this, n](int button) { OnConfirmDetach(button, n); }, stoneName.c_str(),
                            materialName.c_str(), count.c_str());
}

void SocketDialog_cl::OnConfirmDetach(int button, int n) {
    if (button != 0) {
        InvokeRoot("SetMaterialBoxText", {std::wstring(), false});
        return;
    }
    // The request names the item's position and the socket counted from 0, not the stone, so n
    // must still be the socket the question was about. The callback holds it by value.
    if (!_Source(0) || !InSocketRange(n)) return;
    SocketActions::Socket().send_eSUB_CMD_ITEM_SOCKET_DETACH(
        STSocketDetachRequest{SocketActions::PosOf(*_Source(0)), static_cast<std::uint8_t>(n - 1)});
}
