// The local player's sockets, brooches and akashic cards (main 8 and 24): the
// managers take the server's records first, then the windows that show them
// are redrawn; the soul-stone, brooch and card results reach their windows
// or a message box. A body that does not read whole changes nothing (a
// brooch text outside 1 to 15 bytes is such a body: the slot keeps its text).
#include <cstdint>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CMyBroachManager.h"
#include "Manager/CMySocketManager.h"
#include "Network/Records/CraftResultRecordLayouts.h"
#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/ItemRecordLayouts.h"
#include "Network/Records/ItemRecords.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "PacketHandler/CraftEffects.h"
#include "PacketHandler/HandlerBody.h"
#include "Scene/PlayScene.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Cards/AkashicRecordBookDialog_cl.h"
#include "UI/Dialog/Cards/AkashicRecordDialog_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Craft/BroachComposeDialog_cl.h"
#include "UI/Dialog/Craft/BroachDialog_cl.h"
#include "UI/Dialog/Craft/SocketDialog_cl.h"
#include "UI/Dialog/Craft/SoulStoneManagementDialog_cl.h"
#include "UI/Dialog/Hud/UpgradeResultUI_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/InGame/InGameWindows.h"

namespace SocketHandlers {

constexpr std::uint32_t kSocketEquipLine = 819;
constexpr std::uint32_t kSocketDetachLine = 829;
constexpr std::uint32_t kSocketActiveLine = 830;
constexpr std::uint32_t kAkashicNotice = 1452;
// The container number that means the inventory. The socket activation treats any other number as
// equipment.
constexpr int kInventoryBag = 2;
constexpr int kNotableGrade = 3;
constexpr int kBroachEquipBox = 60002;
constexpr int kBroachEquipAgainBox = 60008;
// The item whose name is put into the box for removal answer 4. It is looked up in the tables at
// that moment, so the text follows the item script.
constexpr std::uint32_t kBroachRemoveMaterial = 834000016;
// The result display's kinds: one composed card, one disassembled card, a
// list of them.
constexpr int kComposeResultKind = 1;
constexpr int kDisassembleResultKind = 2;
constexpr int kDisassembleListKind = 5;
// The card window's result kinds: made, composed.
constexpr int kMadeResult = 0;
constexpr int kComposedResult = 3;

// A card slot keeps its compose progress in the record's 32-bit value.
std::uint32_t& CardProgress(STItemInfo& card) { return card.value32; }

using InGameWindows::Dialog;
using InGameWindows::VisibleDialog;
// These short finders return null when their window does not exist. They also find windows that
// are hidden, unlike VisibleDialog, so use them where the state must reach the window whether or
// not it is on screen.
InventoryDialog_cl* Inventory() { return Dialog<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex); }
EquipmentDialog_cl* Equipment() { return Dialog<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex); }
ChattingDialog_cl* Chat() { return Dialog<ChattingDialog_cl>(InGameWindowIndex::kChatting); }
MessageBoxDialog_cl* Boxes() { return UIManager::GetInstance().GetMessageBox(); }
// A box that only informs: its answer does nothing.
void InformBox(int id, const wchar_t* text = nullptr) {
    // The answer callback is an empty function, so pressing a button has no further effect. The
    // text is optional and fills in the box's message; boxes with a fixed message leave it null.
    if (MessageBoxDialog_cl* box = Boxes()) box->ShowMessageBox(id, id, [](int) {}, text);
}
// Does nothing for a hidden or missing window. The socket equip and detach handlers call it last,
// after the socket books have been changed.
void RefreshVisibleSoulStones() {
    if (auto* stones = VisibleDialog<SoulStoneManagementDialog_cl>(SoulStoneManagementDialog_cl::kWindowIndex))
        stones->RefreshTab(true, 0);
}
// Hands the records to the manager one by one in the order received. It clears nothing itself, so
// a caller that wants old records gone must remove them first.
void StoreSockets(const std::vector<STItemSocketInfo>& records) {
    for (const STItemSocketInfo& record : records) CMySocketManager::GetInstance().SetItemSockets(&record);
}
// The books after a change, one log line each.
void LogSocketBooks() {
    CDebugLog::ShowLog(2, "CMySocketManager>> records [%s]", CMySocketManager::GetInstance().Describe().c_str());
}
void LogBroachBooks() {
    CDebugLog::ShowLog(2, "CMyBroachManager>> records [%s]",
                       CMyBroachManager::GetInstance().DescribeBroaches().c_str());
}
// The flag also redraws the brooches in the equipment window. The equip answer passes false
// because it has more to change in that window and redraws it itself afterwards.
void RefreshBroachWindows(bool equipmentToo) {
    if (auto* broach = VisibleDialog<BroachDialog_cl>(BroachDialog_cl::kWindowIndex)) broach->Refresh();
    if (equipmentToo)
        if (auto* equipment = VisibleDialog<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex))
            equipment->RefreshBroochDisplay();
}
// Item ids here are already 32-bit, so no range test is needed before the lookup. The result is
// empty when the item or its script row is missing.
std::wstring SocketItemName(std::uint32_t itemId) {
    const TB_ITEM* row = CTableManager::FindItem(itemId);
    const TB_ITEM_SCRIPT* script = row ? CTableManager::FindItemScript(row->scriptId) : nullptr;
    return script ? script->markedText : std::wstring();
}

}  // namespace SocketHandlers

// ---- Socket records -----------------------------------------------------------

void PlayScene::receive_eSUB_CMD_ITEM_SOCKET_LOAD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_SOCKET_LOAD");
    STItemSocketLoad body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_SOCKET_LOAD")) return;
    // A nonzero flag empties the books before the records are stored. With 0 the records are added
    // to what is already held, so a list can be spread over several messages if only the first one
    // clears.
    if (body.clearFlag != 0) CMySocketManager::GetInstance().ClearAll();
    SocketHandlers::StoreSockets(body.sockets);
    SocketHandlers::LogSocketBooks();
}

void PlayScene::receive_eSUB_CMD_ITEM_SOCKET_UPDATE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_SOCKET_UPDATE");
    STItemSocketList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_SOCKET_UPDATE")) return;
    // Stores without clearing, so items not named in the message keep their sockets. No window is
    // redrawn from here; the equip, activation and detach answers do that for their own item.
    SocketHandlers::StoreSockets(body.sockets);
    SocketHandlers::LogSocketBooks();
}

void PlayScene::receive_eSUB_CMD_ITEM_SOCKET_EQUIP(XPacket& packet) {
    namespace S = SocketHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_SOCKET_EQUIP");
    STItemSocketList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_SOCKET_EQUIP")) return;
    S::StoreSockets(body.sockets);
    // The item to show is the first record with a serial other than 0. Serials 0, 0, 52 and 60
    // give 52. When all are 0, no item is redrawn, but the chat line and the soul-stone refresh
    // still follow.
    std::int64_t target = 0;
    for (const STItemSocketInfo& record : body.sockets)
        if (record.serial != 0) {
            target = record.serial;
            break;
        }
    if (target != 0) {
        // The redraw comes after the records were stored, so the item is drawn with its new
        // sockets.
        if (InventoryDialog_cl* inventory = S::Inventory()) inventory->RedrawSerial(target);
        if (auto* socket = S::Dialog<SocketDialog_cl>(SocketDialog_cl::kWindowIndex)) {
            // The serial is selected before the refresh, since the refresh takes no item of its
            // own and works on the selected one.
            socket->SetSelectedSerial(target);
            socket->RefreshItem();
        }
    }
    InGameWindows::AddChatSystemLine(S::kSocketEquipLine);
    S::RefreshVisibleSoulStones();
}

void PlayScene::receive_eSUB_CMD_ITEM_SOCKET_ACTIVE(XPacket& packet) {
    namespace S = SocketHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_SOCKET_ACTIVE");
    STSocketActiveResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_SOCKET_ACTIVE")) return;
    const int bag = body.pos.invenType;
    // The slot number is read as signed 16-bit, so 65535 becomes -1 instead of a large index.
    const int slot = static_cast<std::int16_t>(body.pos.slotPos);
    // The branch depends on the container alone. With container 2 and no inventory window nothing
    // is stored, and the equipment window is not tried in its place.
    if (bag == S::kInventoryBag) {
        if (InventoryDialog_cl* inventory = S::Inventory()) inventory->SetSlotItem(bag, slot, body.item);
    } else if (EquipmentDialog_cl* equipment = S::Equipment()) {
        // The packet's slot number is first converted to the equipment window's own part slot; the
        // inventory takes its number unconverted.
        equipment->SetItem(bag, EquipmentDialog_cl::PartSlot(slot), body.item);
    }
    if (auto* socket = S::Dialog<SocketDialog_cl>(SocketDialog_cl::kWindowIndex)) {
        socket->SetSelectedSerial(body.item.serial);
        socket->RefreshItem();
        // The packet counts sockets from 0 and the window from 1: a byte of 0 starts the effect on
        // slot 1, a byte of 2 on slot 3. It is set after the refresh, so redrawing the item does
        // not come on top of it.
        socket->SetSlotEffect(body.valueByte + 1, 1);
    }
    InGameWindows::AddChatSystemLine(S::kSocketActiveLine);
}

void PlayScene::receive_eSUB_CMD_ITEM_SOCKET_DETACH(XPacket& packet) {
    namespace S = SocketHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_SOCKET_DETACH");
    STItemSocketList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_SOCKET_DETACH")) return;
    auto* socket = S::Dialog<SocketDialog_cl>(SocketDialog_cl::kWindowIndex);
    // The item is taken from the window's selection, not from the records, which may be empty
    // after the last stone is gone. Without the window or a selection the target is 0, and only
    // the chat line and the soul-stone refresh remain.
    const std::int64_t target = socket ? socket->GetSelectedSerial() : 0;
    if (target != 0) {
        // Removal has to come before storing. The item's old sockets go first and the ones that
        // are left are put back; in the other order the records just stored would be deleted
        // again.
        CMySocketManager::GetInstance().RemoveItemSockets(target);
        S::StoreSockets(body.sockets);
        if (InventoryDialog_cl* inventory = S::Inventory()) inventory->RedrawSerial(target);
        // The window needs no second test, because a target other than 0 can only have come from
        // it.
        socket->SetSelectedSerial(target);
        socket->RefreshItem();
    }
    InGameWindows::AddChatSystemLine(S::kSocketDetachLine);
    S::RefreshVisibleSoulStones();
}

// ---- Soul stones ------------------------------------------------------------------

void PlayScene::receive_eSUB_CMD_ITEM_SOCKET_UPGRADE(XPacket& packet) {
    namespace S = SocketHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_SOCKET_UPGRADE");
    STSocketUpgradeResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_SOCKET_UPGRADE")) return;
    // The unsigned value is read as signed: 0 is success, 1 and above are message box ids, and a
    // pattern such as 4294967295 becomes -1, which is no success but opens no box either.
    const auto result = static_cast<std::int32_t>(body.value);
    auto* stones = S::Dialog<SoulStoneManagementDialog_cl>(SoulStoneManagementDialog_cl::kWindowIndex);
    // The window hears about the outcome before any box appears and also on failure, so it can end
    // its own waiting state or animation whatever the result was.
    if (stones) stones->OnSocketUpgradeResult(result == 0, body.valueByte != 0, body.serial);
    if (result >= 1) {
        // The result code itself is the id of the box to show, so a new failure reason needs a
        // matching box entry and no change here.
        S::InformBox(result);
        return;
    }
    // Visibility is tested by hand because the window was looked up even if hidden, so that it
    // could take the result above. The redraw is needed only while the upgrade page is showing,
    // and it names the serial of the stone concerned.
    if (stones && stones->IsVisible() && stones->GetPage() == SoulStoneManagementDialog_cl::kUpgradePage)
        stones->RefreshTab(true, body.serial);
}

void PlayScene::receive_eSUB_CMD_ITEM_SOCKET_EXTRACT(XPacket& packet) {
    namespace S = SocketHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_SOCKET_EXTRACT");
    STSocketExtractResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_SOCKET_EXTRACT")) return;
    const auto result = static_cast<std::int32_t>(body.lastValue);
    // A failure shows its box and stops, so the window keeps the state it had before the request.
    if (result >= 1) {
        S::InformBox(result);
        return;
    }
    auto* stones = S::VisibleDialog<SoulStoneManagementDialog_cl>(SoulStoneManagementDialog_cl::kWindowIndex);
    if (stones && stones->GetPage() == SoulStoneManagementDialog_cl::kExtractionPage) {
        // The tab is refreshed first and the result shown on top of it. The pointer passed next
        // refers to this function's local body and is valid only until the handler returns, so the
        // window must take what it needs during the call.
        stones->RefreshTab(false, 0);
        stones->ShowExtractionResult(true, &body);
    }
}

void PlayScene::receive_eSUB_CMD_ITEM_SOCKET_EXCHANGE(XPacket& packet) {
    namespace S = SocketHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_SOCKET_EXCHANGE");
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_SOCKET_EXCHANGE")) return;
    const auto result = static_cast<std::int32_t>(body.value);
    // Uses the same codes as the other soul-stone answers: 1 and above name a box and end the
    // handler, anything lower counts as done.
    if (result >= 1) {
        S::InformBox(result);
        return;
    }
    auto* stones = S::VisibleDialog<SoulStoneManagementDialog_cl>(SoulStoneManagementDialog_cl::kWindowIndex);
    // The tab is refreshed only when the exchange page is the one in view; a player who has
    // switched to another page meanwhile is not disturbed.
    if (stones && stones->GetPage() == SoulStoneManagementDialog_cl::kExchangePage) stones->RefreshTab(false, 0);
}

// ---- Brooches ----------------------------------------------------------------------

void PlayScene::receive_eSUB_CMD_ITEM_BROACH_LOAD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_BROACH_LOAD");
    STItemBroachLoad body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_BROACH_LOAD")) return;
    CMyBroachManager& broaches = CMyBroachManager::GetInstance();
    // As with the sockets, a nonzero flag starts the books afresh, while 0 adds these records to
    // those already held.
    if (body.clearFlag != 0) broaches.Clear();
    for (const STItemBroachInfo& record : body.broaches) broaches.AddBroach(&record);
    SocketHandlers::LogBroachBooks();
}

void PlayScene::receive_eSUB_CMD_ITEM_BROACH_UPDATE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_BROACH_UPDATE");
    STItemBroachUpdate body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_BROACH_UPDATE")) return;
    CMyBroachManager& broaches = CMyBroachManager::GetInstance();
    // Removals run before additions. A serial that appears in both lists therefore ends with its
    // new record; the other order would lose it.
    for (const std::int64_t serial : body.removed) broaches.RemoveBroach(serial);
    for (const STItemBroachInfo& record : body.broaches) broaches.AddBroach(&record);
    SocketHandlers::LogBroachBooks();
    // Both windows are redrawn after the books are complete, so neither shows a state between
    // removal and addition.
    SocketHandlers::RefreshBroachWindows(true);
}

void PlayScene::receive_eSUB_CMD_ITEM_BROACH_EQUIP(XPacket& packet) {
    namespace S = SocketHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_BROACH_EQUIP");
    STItemBroachInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_BROACH_EQUIP")) return;
    // The record enters the books before any window is asked for, so the equipped brooch is known
    // even when the brooch window has been closed.
    CMyBroachManager::GetInstance().AddBroach(&body);
    if (auto* broach = S::Dialog<BroachDialog_cl>(BroachDialog_cl::kWindowIndex)) {
        // The texts for the box were left in the window when the request was made, since the
        // answer does not carry them. This is a reference into the window, not a copy, so it must
        // be used before the notice is cleared.
        const BroachDialog_cl::PendingEquipNotice& notice = broach->GetPendingEquipNotice();
        // The answer finds the window again: it may be gone by then.
        const auto clear = [](int) {
            if (auto* window = S::Dialog<BroachDialog_cl>(BroachDialog_cl::kWindowIndex))
                window->ClearPendingEquipNotice();
        };
        if (MessageBoxDialog_cl* box = S::Boxes()) {
            // Flag 0 shows box 60002 with texts 2 and 0, any other value box 60008 with texts 1
            // and 2. The order of the arguments matters, as each fills its own place in the
            // message.
            if (notice.flag == 0)
                box->ShowMessageBox(S::kBroachEquipBox, S::kBroachEquipBox, clear, notice.texts[2].c_str(),
                                    notice.texts[0].c_str());
            else
                box->ShowMessageBox(S::kBroachEquipAgainBox, S::kBroachEquipAgainBox, clear, notice.texts[1].c_str(),
                                    notice.texts[2].c_str());
        }
    }
    // False leaves the equipment window out, because the block below first updates its name and
    // then redraws it; true would draw the brooches twice.
    S::RefreshBroachWindows(false);
    if (auto* equipment = S::VisibleDialog<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex)) {
        equipment->SetEqualizerName();
        equipment->RefreshBroochDisplay();
    }
}

void PlayScene::receive_eSUB_CMD_ITEM_BROACH_ACTIVE(XPacket& packet) {
    namespace S = SocketHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_BROACH_ACTIVE");
    STBroachActive body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_BROACH_ACTIVE")) return;
    InventoryDialog_cl* inventory = S::Inventory();
    // The item may be carried or worn. The inventory is tried first, and the equipment is asked
    // only if there is no inventory window or it reports that it does not hold the serial.
    if (!inventory || !inventory->SetBroachText(body.serial, body.broachState))
        if (EquipmentDialog_cl* equipment = S::Equipment()) equipment->SetBroachText(body.serial, body.broachState);
    if (auto* broach = S::VisibleDialog<BroachDialog_cl>(BroachDialog_cl::kWindowIndex)) broach->Refresh();
    auto* equipment = S::VisibleDialog<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex);
    // The equipment window redraws its brooches only when the changed item is the one selected
    // there; for another item its display is not affected.
    if (equipment && equipment->GetSelectedSerial() == body.serial) equipment->RefreshBroochDisplay();
}

void PlayScene::receive_eSUB_CMD_ITEM_BROACH_COMPOSE(XPacket& packet) {
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_BROACH_COMPOSE")) return;
    if (auto* compose = SocketHandlers::Dialog<BroachComposeDialog_cl>(BroachComposeDialog_cl::kWindowIndex)) {
        // The result is shown before the waiting state is lifted, so the window does not accept a
        // new request while it still lacks this answer.
        compose->ShowComposeResult(body.value);
        compose->SetWaiting(false);
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_BROACH_COMPOSE");
}

void PlayScene::receive_eSUB_CMD_ITEM_BROACH_REMOVE(XPacket& packet) {
    namespace S = SocketHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_BROACH_REMOVE");
    STTwoU32 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_BROACH_REMOVE")) return;
    // The first number is the outcome and picks the box. The second is used only by outcome 1,
    // which prints it in the text. An unknown outcome shows no box but still reaches the window
    // updates below.
    switch (body.first) {
        case 0: S::InformBox(18204); break;
        case 1: S::InformBox(18205, std::to_wstring(body.second).c_str()); break;
        case 2: S::InformBox(18207); break;
        case 3: S::InformBox(18206); break;
        case 4: {
            const TB_ITEM* row = CTableManager::FindItem(S::kBroachRemoveMaterial);
            // Without a name for the material the box would have a gap in its text, so it is not
            // shown at all.
            if (row && CTableManager::FindItemScript(row->scriptId))
                S::InformBox(18212, S::SocketItemName(S::kBroachRemoveMaterial).c_str());
            break;
        }
        default: break;
    }
    if (auto* broach = S::Dialog<BroachDialog_cl>(BroachDialog_cl::kWindowIndex)) {
        // The extraction popup is closed for every outcome, failures included, so that it does not
        // stay open over a request that has been answered.
        broach->SetExtractionPopupVisible(false);
        broach->Refresh();
    }
    // This refresh also reaches an equipment window that is hidden, unlike the one after a brooch
    // update, which is limited to a visible window.
    if (EquipmentDialog_cl* equipment = S::Equipment()) equipment->RefreshBroochDisplay();
}

// ---- Akashic cards -----------------------------------------------------------------

void PlayScene::receive_eSUB_CMD_ITEM_AKASHIC_MAKE(XPacket& packet) {
    namespace S = SocketHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_AKASHIC_MAKE");
    STTwoU32 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_AKASHIC_MAKE")) return;
    CPlayer* maker = g_pObjectMng ? g_pObjectMng->GetPlayer(body.first) : nullptr;
    // Unlike the production answer, nothing happens here without the maker as a known character,
    // not even the update of the player's own card window.
    if (!maker) return;
    CraftEffects::Play(*maker, CraftEffects::Result::AkashicSeal);
    const TB_ITEM* row = CTableManager::FindItem(body.second);
    // Grade 4 and above is announced, and only for an item that has a script row. The notice goes
    // out for any maker, the local player included.
    if (row && CTableManager::FindItemScript(row->scriptId) && row->grade > S::kNotableGrade)
        if (ChattingDialog_cl* chat = S::Chat()) {
            const std::wstring card = S::SocketItemName(body.second);
            chat->AddMessage(FormatUITextW(S::kAkashicNotice, {maker->GetNameW(), card.c_str()}), 0, nullptr,
                             ChattingDialog_cl::kSystemLineType, ChattingDialog_cl::kSystemChannel, nullptr,
                             std::wstring(), 0, std::wstring());
        }
    // Existence is asked first, so the id is read only when there is a local player to read it
    // from.
    const bool me = LocalPlayer::Exists();
    if (me && LocalPlayer::GetID() == body.first)
        if (auto* cards = S::Dialog<AkashicRecordDialog_cl>(AkashicRecordDialog_cl::kWindowIndex)) {
            // The three zeros take the places where a composition passes its value and its old and
            // new progress; a newly made card has none of these to show.
            cards->ShowResultUI(S::kMadeResult, body.second, 0, 0, 0);
            cards->OnMakeResult();
        }
}

void PlayScene::receive_eSUB_CMD_ITEM_AKASHIC_DISASSEMBLE(XPacket& packet) {
    namespace S = SocketHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_AKASHIC_DISASSEMBLE");
    STAkashicDisassembleResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_AKASHIC_DISASSEMBLE")) return;
    // An empty list ends the handler before the book or the result display is touched.
    if (body.entries.empty()) return;
    if (auto* book = S::Dialog<AkashicRecordBookDialog_cl>(AkashicRecordBookDialog_cl::kWindowIndex))
        for (const STThreeU32& entry : body.entries) book->OnDisassemble(AkashicCardRecord::BookIndex(entry));
    auto* result = S::Dialog<UpgradeResultUI_cl>(UpgradeResultUI_cl::kWindowIndex);
    // The book above is updated in any case, but the result is displayed only when the flag is
    // exactly 1.
    if (!result || body.showFlag != 1) return;
    // One card uses the single display, which needs only its card id. Two or more go as a whole
    // list to the list display with its own kind number.
    if (body.entries.size() == 1) {
        result->ShowResult(S::kDisassembleResultKind, AkashicCardRecord::CardId(body.entries.front()), 0, 0);
        return;
    }
    result->ShowMultiLiberation(S::kDisassembleListKind, body.entries);
}

void PlayScene::receive_eSUB_CMD_ITEM_AKASHIC_COMPOSE(XPacket& packet) {
    namespace S = SocketHandlers;
    STAkashicComposeResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_AKASHIC_COMPOSE")) return;
    auto* cards = S::Dialog<AkashicRecordDialog_cl>(AkashicRecordDialog_cl::kWindowIndex);
    InventoryDialog_cl* inventory = S::Inventory();
    int type = 0;
    int slot = 0;
    // The card is found by its serial, because it may have moved since the request. The search
    // writes the container type and slot into the two variables, which mean nothing when it fails,
    // so the handler stops there.
    if (!cards || !inventory || !inventory->FindSerial(body.serial, type, slot)) return;
    STItemInfo* card = inventory->FindSlot(type, slot);
    // A negative item id marks no usable card and is caught before the cast, which would turn -1
    // into 4294967295.
    const TB_AKASHIC_RECORDS* row = card && card->itemId >= 0
                                        ? CTableManager::FindAkashicRecords(static_cast<std::uint32_t>(card->itemId))
                                        : nullptr;
    if (!row) return;
    // The old progress must be saved before the next line, since CardProgress returns a reference
    // into the inventory slot itself. The result display needs both: going from 30 to 80 shows
    // where the bar starts and where it ends.
    const std::uint32_t previous = S::CardProgress(*card);
    S::CardProgress(*card) = body.progress;
    // A copy taken after the progress was written, so the calls below work with the new value and
    // do not depend on the slot pointer while the page is reset.
    const STItemInfo composed = *card;
    cards->ResetCurrentPage();
    // A card that is not yet full is put back on the page for the next composition. With a maximum
    // of 100, a progress of 80 returns it, while 100 leaves the page empty. The reset has to come
    // first, or it would clear the card just placed.
    if (body.progress < row->maxExp) cards->OnItemDrop(type, slot, composed);
    cards->ShowResultUI(S::kComposedResult, static_cast<std::uint32_t>(composed.itemId), body.value, previous,
                        body.progress);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_AKASHIC_COMPOSE");
}

void PlayScene::receive_eSUB_CMD_ITEM_AKASHIC_COMPOSE_EX(XPacket& packet) {
    namespace S = SocketHandlers;
    STAkashicComposeExResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_AKASHIC_COMPOSE_EX")) return;
    auto* cards = S::Dialog<AkashicRecordDialog_cl>(AkashicRecordDialog_cl::kWindowIndex);
    auto* result = S::Dialog<UpgradeResultUI_cl>(UpgradeResultUI_cl::kWindowIndex);
    // The inventory is only required to exist here; nothing is read from it or written to it. If
    // any of the three windows is missing, the answer changes nothing.
    if (cards && result && S::Inventory()) {
        // Byte 0 shows the card named in the answer as newly made, byte 1 shows the card on the
        // page as composed, and any other byte has no effect.
        if (body.secondByte == 0) {
            cards->ResetCurrentPage();
            cards->ShowResultUI(S::kMadeResult, body.value, 0, 0, 0);
        } else if (body.secondByte == 1) {
            // The current card is read from the page before the page is reset; the other order
            // would ask an emptied page for its card.
            result->ShowResult(S::kComposeResultKind, cards->GetCurrentCard(), 0, 0);
            cards->ResetCurrentPage();
        }
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_AKASHIC_COMPOSE_EX");
}

void PlayScene::receive_eSUB_CMD_ITEM_AKASHIC_GETINFO_ADD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_AKASHIC_GETINFO_ADD");
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_AKASHIC_GETINFO_ADD")) return;
    // Marks one more group as collected and leaves the others as they are, unlike the load below,
    // which starts from nothing.
    if (auto* book = SocketHandlers::Dialog<AkashicRecordBookDialog_cl>(AkashicRecordBookDialog_cl::kWindowIndex))
        book->SetGroupCollected(body.value);
}

void PlayScene::receive_eSUB_CMD_ITEM_AKASHIC_GETINFO_LOAD(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_AKASHIC_GETINFO_LOAD");
    STU32List body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_AKASHIC_GETINFO_LOAD")) return;
    auto* book = SocketHandlers::Dialog<AkashicRecordBookDialog_cl>(AkashicRecordBookDialog_cl::kWindowIndex);
    // The collected groups are kept in the book window and nowhere else in this handler, so
    // without it the list is dropped.
    if (!book) return;
    // The marks are cleared first, so the list replaces the old state instead of adding to it. An
    // empty list therefore leaves no group marked.
    book->ResetCollectedGroups();
    for (const std::uint32_t group : body.values) book->SetGroupCollected(group);
}
