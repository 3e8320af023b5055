// The brooch window's socket actions: unlocking a locked socket with the
// costume's material and placing a brooch from the inventory into an open
// socket, each after a confirmation box, with their requests.
#include <string>

#include "Manager/CMyBroachManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ItemEnhanceRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_COSTUME_SOCKET.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Craft/BroachDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace BroachActions {

// Ids that are passed on to the message box. 60001 asks about placing into an empty socket, 60007
// about replacing a brooch and 60009 about an unlock. BroachDialog_cl::Close compares the open box
// with its own copies of 60001 and 60009, so a change here has to be made there too.
constexpr int kPlaceBox = 60001;
constexpr int kNotBroochBox = 60003;
constexpr int kWrongPositionBox = 60004;
constexpr int kReplaceBox = 60007;
constexpr int kUnlockBox = 60009;
constexpr int kShortMaterialBox = 60010;
constexpr int kWrongBagBox = 18079;
constexpr int kMismatchBox = 18263;
constexpr std::uint8_t kBroochItemType = 52;
constexpr std::uint8_t kFirstPositionLetter = 97;
constexpr std::uint16_t kSetBroochKind = 6;

// tb_Costume_Socket: the material item id and its count.

MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
void Show(int id) {
    if (MessageBoxDialog_cl* box = Box()) box->ShowMessageBox(id, id, nullptr);
}
const TB_ITEM_SCRIPT* ScriptOf(const TB_ITEM* row) {
    return row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
}
// Returns an empty string for an empty slot or an item without a script row. OnMoveItemIcon relies
// on this: an empty name for the target socket selects the placing question instead of the
// replacing one.
std::wstring NameOf(const VUserInterfaceItem& slot) {
    if (slot.IsSlotEmpty()) return {};
    const TB_ITEM_SCRIPT* script = ScriptOf(slot.GetItemRow());
    return script ? script->markedText : std::wstring();
}
// The requests name items by bag and index, not by serial, so the position has to be taken from
// the slot just before sending. The index is cut to 16 bits and the bag kind to 8.
STItemPos PosOf(const VUserInterfaceItem& slot) {
    return STItemPos{static_cast<std::uint8_t>(slot.GetContainerKind()),
                     static_cast<std::uint16_t>(slot.GetOwnerIndex())};
}

}  // namespace BroachActions

// Compares the ids pair by pair. An id of 0 or one without an item row takes no part, so none or a
// single brooch is always compatible. Two brooches agree when both have use kind 6 and share use
// value and grade: grades 2 and 3 with the same use value give false.
bool BroachDialog_cl::IsSetCompatible(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const TB_ITEM* rows[3] = {a ? CTableManager::FindItem(a) : nullptr, b ? CTableManager::FindItem(b) : nullptr,
                              c ? CTableManager::FindItem(c) : nullptr};
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            if (!rows[i] || !rows[j]) continue;
            const TB_ITEM& x = *rows[i];
            const TB_ITEM& y = *rows[j];
            if (x.useKind != BroachActions::kSetBroochKind || y.useKind != BroachActions::kSetBroochKind || x.useValue != y.useValue ||
                x.grade != y.grade)
                return false;
        }
    }
    return true;
}

// ---- Unlocking ------------------------------------------------------------------------

ScaleformListenerResult_t* BroachDialog_cl::onClickLockBroochSlot(VOnExternalInterfaceCall* call) {
    OnClickLockBroochSlot(UIArgInt(call, 0));
    return nullptr;
}

void BroachDialog_cl::OnClickLockBroochSlot(int d) {
    namespace A = BroachActions;
    const int type = GetSocketType(d);
    // Types count from 1 while m_TypeSerial counts from 0, so type 0 must leave before the index
    // type - 1 is formed.
    if (type == 0) return;
    // With one costume on show m_CostumeSerial names it. In the view of the worn costumes it is 0
    // until a brooch is dropped, and the costume that fills this socket's type is taken instead.
    std::int64_t costumeSerial = m_CostumeSerial != 0 ? m_CostumeSerial : m_TypeSerial[type - 1];
    VUserInterfaceItem* costume = _FindCostume(costumeSerial);
    // State 2 is a locked socket, the only one that can be unlocked. State 1 is open and takes
    // brooches; 0 is a socket that has not been drawn.
    if (!costume || m_SocketState[d] != 2) return;
    const TB_ITEM* row = costume->GetItemRow();
    const TB_COSTUME_SOCKET* socket = row ? CTableManager::FindCostumeSocket(row->socketId) : nullptr;
    const TB_ITEM* materialRow = socket ? CTableManager::FindItem(socket->materialItem) : nullptr;
    const TB_ITEM_SCRIPT* materialScript = A::ScriptOf(materialRow);
    InventoryDialog_cl* inventory = _Inventory();
    // Each lookup above passes a null on to the next, so a script row here proves that the socket
    // row and the material's item row exist too. The reads of socket below depend on that.
    if (!materialScript || !GetInGamePanel() || !inventory) return;
    const int have = inventory->GetItemCount(socket->materialItem);
    const int need = socket->materialCount;
    const std::wstring& name = materialScript->markedText;
    MessageBoxDialog_cl* box = A::Box();
    if (!box) return;
    // Having exactly the needed count is enough: 5 of 5 goes on to the question, 4 of 5 ends with
    // the shortage box.
    if (have < need) {
        box->ShowMessageBox(A::kShortMaterialBox, A::kShortMaterialBox, nullptr, name.c_str(), name.c_str());
        return;
    }
    // The answer arrives later, so the callback keeps copies of the socket and the serial rather
    // than the costume pointer found above. Button 0 is the confirmation.
    box->ShowMessageBox(A::kUnlockBox, A::kUnlockBox,
                        [this, d, costumeSerial](int button) {
                            if (button != 0) return;
                            if (InGamePanel_cl* panel = GetInGamePanel())
                                if (panel->IsDragging(true)) panel->ClearDragIcon(true);
                            // The costume as it stands when the button is pressed.
                            const std::int64_t serial = m_CostumeSerial != 0 ? m_CostumeSerial : costumeSerial;
                            VUserInterfaceItem* slot = _FindCostume(serial);
                            if (!slot) return;
                            const STItemPos pos = BroachActions::PosOf(*slot);
                            BroachActions::Socket().send_eSUB_CMD_ITEM_BROACH_ACTIVE(
                                ItemSlotKey::Of(pos.invenType, pos.slotPos),
                                static_cast<std::uint8_t>(ToServerSocket(d)));
                        },
                        name.c_str());
}

// ---- Placing a brooch ----------------------------------------------------------------

bool BroachDialog_cl::OnMoveItemIcon(VUserInterfaceItem* src, int d) {
    namespace A = BroachActions;
    InventoryDialog_cl* inventory = _Inventory();
    if (!src || src->IsSlotEmpty() || !InRange(d) || !GetRootValue() || !inventory || !_Equipment()) return false;
    const int type = GetSocketType(d);
    // In the view of the worn costumes no single costume is held yet, so the drop picks the one
    // that fills this type. m_CurrentSerial is set along with it because the brooch record is
    // looked up by that serial further down.
    if (m_CostumeSerial == 0) {
        m_CostumeSerial = m_TypeSerial[type - 1];
        m_CurrentSerial = m_TypeSerial[type - 1];
        _Lock(_FindCostume(m_CostumeSerial), true);
    }
    VUserInterfaceItem* costume = _FindCostume(m_CostumeSerial);
    if (!costume) return false;
    // Only an open socket (state 1) takes a brooch, and a brooch with a use count above 0 is
    // refused without a box.
    if (m_SocketState[d] != 1 || src->GetUseCount() > 0) return false;
    const TB_ITEM_CLASSIFY* classify = src->GetClassifyRow();
    if (!classify) return false;
    if (classify->useType != A::kBroochItemType) {
        A::Show(A::kNotBroochBox);
        return false;
    }
    const int bag = src->GetContainerKind();
    if (bag != 2 && bag != 4 && bag != 13) {
        A::Show(A::kWrongBagBox);
        return false;
    }
    // The brooch must belong to the socket's column: the first column wants equip slot 97, the
    // second 98, and so on, the same in every row.
    if (classify->equipSlot != A::kFirstPositionLetter + d % kSocketsPerType) {
        A::Show(A::kWrongPositionBox);
        return false;
    }
    const std::int64_t serial = src->GetItemData().serial;
    // The dragged widget is only trusted for its serial; the slot that gets locked is looked up in
    // the inventory again. Serial 0 finds nothing and ends the drop.
    VUserInterfaceItem* source = _FindInventory(serial);
    if (!source) return false;
    // A brooch waiting on this socket goes back to the inventory.
    if (m_SocketSourceSerial[d] != 0 && m_SocketSourceSerial[d] != serial)
        _Lock(_FindInventory(m_SocketSourceSerial[d]), false);
    m_SocketSourceSerial[d] = serial;

    ClearEquipNames();
    PendingEquipNotice notice;
    // Both names are read before _FillSocket overwrites the socket widget, otherwise the old
    // brooch's name would be lost. Entry 0, the costume's name, is filled in by _SendPlacement.
    notice.texts[1] = A::NameOf(m_SocketSlots[d]);
    notice.texts[2] = A::NameOf(*source);

    // This is a preview only: the socket shows the brooch and its inventory slot is locked, but
    // nothing is sent until the question is answered. Refresh undoes both on a refusal.
    _FillSocket(d, source->GetItemData(), source->GetItemData().state != 0);
    _Lock(source, true);
    inventory->RequestSlotRefresh(false);

    bool compatible = true;
    // The test uses the brooches recorded for the row, with the new one put in its own column, so
    // a brooch about to be replaced cannot cause a mismatch. With three sockets to a row, socket 7
    // reads sockets 6 to 8 and replaces ids[1]. Without a record the placement counts as
    // compatible.
    if (const STItemBroachInfo* record = CMyBroachManager::GetInstance().FindBroach(m_CurrentSerial)) {
        const int row = d / kSocketsPerType;
        std::uint32_t ids[kSocketsPerType] = {};
        for (int k = 0; k < kSocketsPerType; ++k) {
            const std::uint32_t id = CMyBroachManager::GetSlot(*record, ToServerSocket(row * kSocketsPerType + k));
            // The empty mark 0xFFFFFFFF turns into -1 as a signed number and so becomes 0, which
            // IsSetCompatible skips.
            ids[k] = static_cast<std::int32_t>(id) > 0 ? id : 0;
        }
        ids[d % kSocketsPerType] = source->GetItemId();
        compatible = IsSetCompatible(ids[0], ids[1], ids[2]);
    }
    MessageBoxDialog_cl* box = A::Box();
    const auto answer = [this, d, compatible](int button) { OnConfirmPlacement(button, d, compatible); };
    if (notice.texts[1].empty()) {
        SetPendingEquipNotice(notice);
        if (box) box->ShowMessageBox(A::kPlaceBox, A::kPlaceBox, answer, notice.texts[2].c_str());
    } else {
        notice.flag = 1;
        SetPendingEquipNotice(notice);
        if (box)
            box->ShowMessageBox(A::kReplaceBox, A::kReplaceBox, answer, notice.texts[1].c_str(),
                                notice.texts[2].c_str());
    }
    return true;
}

// A refusal redraws the view, which releases the locked brooch and clears the preview. A mismatch
// does not forbid the placement: it asks a second question, and button 0 there sends the same
// request.
void BroachDialog_cl::OnConfirmPlacement(int button, int d, bool compatible) {
    if (button != 0) {
        Refresh();
        return;
    }
    if (compatible) {
        _SendPlacement(d);
        return;
    }
    if (MessageBoxDialog_cl* box = BroachActions::Box())
        box->ReserveMessageBox(
            BroachActions::kMismatchBox,
            [this, d](int again) {
                if (again == 0) {
                    _SendPlacement(d);
                } else {
                    Refresh();
                }
            },
            false, nullptr, 0);
}

// Runs after one or two questions, so costume and brooch are found again by serial and their
// present positions are sent. If the window let go of them meanwhile, the serials are 0, the
// lookups return null and nothing goes out.
void BroachDialog_cl::_SendPlacement(int d) {
    if (!InRange(d)) return;
    VUserInterfaceItem* costume = _FindCostume(m_CostumeSerial);
    VUserInterfaceItem* source = _FindInventory(m_SocketSourceSerial[d]);
    if (!costume || !source) return;
    PendingEquipNotice notice = GetPendingEquipNotice();
    notice.texts[0] = BroachActions::NameOf(*costume);
    SetPendingEquipNotice(notice);
    STBroachEquipRequest request;
    request.item = BroachActions::PosOf(*costume);
    request.brooch = BroachActions::PosOf(*source);
    // The server numbers sockets in its own order. The same conversion is used when brooches are
    // read from a record, so the two stay in agreement.
    request.broochIndex = static_cast<std::uint8_t>(ToServerSocket(d));
    BroachActions::Socket().send_eSUB_CMD_ITEM_BROACH_EQUIP(request);
}
