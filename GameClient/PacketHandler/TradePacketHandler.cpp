// The play scene's trade group (main 10): the one-to-one trade (subs 1 to 8)
// and the personal shops (subs 9 to 15). The trade window owns the trade;
// these handlers write the server's side into it, and the request handler
// declines a request it cannot show at once (the cancel request with the
// reason). The shop handlers turn owners into booths and keep the shop
// window of the shown shop. A body that does not read whole applies nothing
// (one log line).
#include <cstdint>
#include <string>

#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "UI/InGame/InGameWindows.h"
#include "Scene/PlayScene.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/PersonalTradeDialog_cl.h"
#include "UI/Dialog/Shop/PersonalShopDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"

namespace TradeHandlers {

// Refusal and reason codes (text ids).
constexpr std::uint32_t kCodeNotPossible = 52403;
// These codes travel in both directions: Refuse sends them in a cancel request, and
// receive_eSUB_CMD_TRADE_CANCEL compares them with the reason it receives. A changed value must
// therefore still match what the server sends and accepts.
constexpr std::uint32_t kCodeOwnShop = 52413;
constexpr std::uint32_t kCodeBusy = 52414;
constexpr std::uint32_t kCodeClosed = 52401;
constexpr std::uint32_t kCodeTooFar = 52402;
// This code doubles as the id of the chat line and of the message box that the cancel handler
// shows for it.
constexpr std::uint32_t kCodeOther = 52416;
constexpr int kCardMatchWindow = 103;
constexpr int kInventoryWindow = 0;
constexpr int kMoneyAfterCheckBox = 3077;
// Shown in two cases: the partner declined the request, or a trade was cancelled for a reason
// without its own case. Both pass the partner's name as the box text.
constexpr int kPartnerRefusedBox = 3029;
constexpr int kTradeDoneBox = 3025;
constexpr int kTradeFailedBox = 3026;
constexpr std::uint32_t kOwnShopTitleText = 3007;
constexpr std::uint32_t kOwnShopBodyText = 3033;
constexpr std::uint32_t kConfirmText = 1;

// Personal shops.
constexpr std::uint8_t kShopClosed = 0;
// State byte of a shop that is open for business. It is stored on the owner's player object and,
// if the window shows that shop, in the window too.
constexpr std::uint8_t kShopSelling = 2;
// Line for the shop's owner, filled with the item name and the price; the sell notice below it
// takes the buyer's name and the item name instead.
constexpr std::uint32_t kSoldText = 3070;
constexpr std::uint32_t kSellNoticeText = 3069;
// The owner of the local player's shop input lock.
constexpr char kShopInputLockOwner = 0;

// The lookups from here to PlayerOf are repeated at each use rather than cached. The pointers they
// return can be null, so the handlers test them before use.
InGamePanel_cl* Panel() { return GetInGamePanel(); }
using InGameWindows::Dialog;
PersonalTradeDialog_cl* Trade() { return Dialog<PersonalTradeDialog_cl>(PersonalTradeDialog_cl::kWindowIndex); }
PersonalShopDialog_cl* Shop() { return Dialog<PersonalShopDialog_cl>(PersonalShopDialog_cl::kWindowIndex); }
InventoryDialog_cl* Inventory() { return Dialog<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex); }
ChattingDialog_cl* Chat() { return Dialog<ChattingDialog_cl>(InGameWindowIndex::kChatting); }
MessageBoxDialog_cl* Boxes() { return UIManager::GetInstance().GetMessageBox(); }
CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
// Gives null while there is no object registry, so callers need one test for both a missing
// registry and an unknown player.
CPlayer* PlayerOf(std::uint32_t id) { return g_pObjectMng ? g_pObjectMng->GetPlayer(id) : nullptr; }
// Accepts null, which counts as closed; callers can pass a lookup's result straight in.
bool IsOpen(const QuillmarchDialogBase_cl* dialog) { return dialog && dialog->IsOpen(); }

// Declines by sending a cancel that carries the code and no player id. This is why the request
// handler can call it before it has read who is asking.
void Refuse(std::uint32_t code) { Socket().send_eSUB_CMD_TRADE_CANCEL(code); }

// Takes down both the box of the asking side and the box of the asked side, so callers need not
// know which role this client had.
void RemoveRequestBoxes() {
    if (MessageBoxDialog_cl* box = Boxes()) {
        box->RemoveMessageBox(PersonalTradeDialog_cl::kAskingBoxId);
        box->RemoveMessageBox(PersonalTradeDialog_cl::kAskedBoxId);
    }
}

// Shows a box that needs no decision: its callback does nothing. The optional text is what the
// box's message is given to work with, such as the partner's name; without it null is passed.
void InformBox(int id, const wchar_t* text = nullptr) {
    if (MessageBoxDialog_cl* box = Boxes()) box->ShowMessageBox(id, id, [](int) {}, text);
}

// The shown shop is this owner's.
PersonalShopDialog_cl* OpenShopOf(std::uint32_t ownerId) {
    // Gives null when the window is missing, closed or showing another owner's shop. Handlers that
    // go through here therefore leave the window alone when the message concerns a shop the player
    // is not looking at.
    PersonalShopDialog_cl* shop = Shop();
    return IsOpen(shop) && shop->GetShopOwnerId() == ownerId ? shop : nullptr;
}

// Called with false when the local player's own shop starts and with true when it closes. Without
// a panel movie the call does nothing.
void SetShopHitDisable(bool disable) {
    if (const VSmartPtr<VScaleformValue> movie = GetInGamePanelValue())
        movie->Invoke("SetPersonalShopHitDisable", {disable});
}

// The item's name from its item-script row; empty without the rows.
std::wstring ItemName(std::uint32_t itemId) {
    // Goes from item id to item row to script row, and a gap at either step gives an empty string.
    // The sell notice uses that as its sign to print nothing.
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    return script ? script->markedText : std::wstring();
}

}  // namespace TradeHandlers

// ---- One-to-one trade -------------------------------------------------------------------

void PlayScene::receive_eSUB_CMD_TRADE_REQ(XPacket& packet) {
    namespace T = TradeHandlers;
    // Tests run from cheapest to most specific: a busy window, the player's own shop, the option
    // filter, then the trade window's state. The first two need no field of the message, so they
    // answer before the body is read. A request that passes every test is handed to the trade
    // window; an unreadable one is dropped without an answer.
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_TRADE_REQ");
    const bool me = LocalPlayer::Exists();
    if (me) {
        // Fetched as the base dialog type because nothing but its open state matters here.
        if (auto* cardMatch = T::Dialog<QuillmarchDialogBase_cl>(T::kCardMatchWindow); T::IsOpen(cardMatch)) {
            T::Refuse(T::kCodeBusy);
            return;
        }
        // Compares the owner id held by the shop window with the local player's id; unlike
        // OpenShopOf, it does not ask whether the window is open.
        if (PersonalShopDialog_cl* shop = T::Shop(); shop && shop->GetShopOwnerId() == LocalPlayer::GetID()) {
            T::Refuse(T::kCodeOwnShop);
            return;
        }
    }
    STTradeRequestInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_TRADE_REQ")) return;
    // The player's option settings decide by requester, and a rejected requester gets the same
    // code as a trade that cannot start.
    if (!COptionManager::GetInstance().AcceptsTradeRequestFrom(static_cast<int>(body.requesterId))) {
        T::Refuse(T::kCodeNotPossible);
        return;
    }
    PersonalTradeDialog_cl* trade = T::Trade();
    // Three things must hold: the window object exists, the requester is a known player, and no
    // other request or trade is in progress. If one fails, control falls through to the refusal at
    // the end.
    if (trade && T::PlayerOf(body.requesterId) &&
        trade->GetTradeRequestState() == PersonalTradeDialog_cl::eTradeRequest_None) {
        InGamePanel_cl* panel = T::Panel();
        // A true result means the request cannot be taken now and is answered as busy. With no
        // panel this step is skipped and the request goes on to the trade window.
        if (panel && panel->OpenTradeRequestBox()) {
            T::Refuse(T::kCodeBusy);
            return;
        }
        trade->OnTradeRequest(body.requesterId);
        return;
    }
    T::Refuse(T::kCodeNotPossible);
}

// A value of 1 starts the trade and any other value is handled as a decline. Starting sets up the
// trade state first, then opens the trade window and the inventory, and last places one beside the
// other and removes the request boxes.
void PlayScene::receive_eSUB_CMD_TRADE_ACCEPT(XPacket& packet) {
    namespace T = TradeHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_TRADE_ACCEPT");
    STTradeAcceptInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_TRADE_ACCEPT")) return;
    PersonalTradeDialog_cl* trade = T::Trade();
    InventoryDialog_cl* inventory = T::Inventory();
    InGamePanel_cl* panel = T::Panel();
    if (body.accepted == 1) {
        // The sides start empty here, not at the window's opening: the
        // partner's offer can come before the window's movie has loaded.
        if (trade) {
            trade->StartTrade();
            // The money handler ignores amounts unless the state is Trading, so this has to be set
            // before the partner's first amount arrives, whether or not the window is visible yet.
            trade->SetTradeRequestState(PersonalTradeDialog_cl::eTradeRequest_Trading);
        }
        if (panel) {
            // Toggle would close a window that is already open, hence the test; the inventory
            // below is guarded in the same way.
            if (!T::IsOpen(trade)) panel->Toggle(PersonalTradeDialog_cl::kWindowIndex, nullptr);
            panel->SetItemActionMode(InGamePanel_cl::kItemActionTrade);
        }
        if (inventory) {
            inventory->RequestSlotRefresh(true);  // forced: it waits for the window opened below
            if (panel && !inventory->IsOpen()) panel->Toggle(T::kInventoryWindow, nullptr);
        }
        // Runs after both windows were toggled, since the position depends on the inventory.
        if (trade) trade->PlaceBesideInventory();
        T::RemoveRequestBoxes();
    } else {
        T::RemoveRequestBoxes();
        if (trade) {
            trade->SetTradeRequestState(PersonalTradeDialog_cl::eTradeRequest_None);
            const CPlayer* partner = T::PlayerOf(trade->GetPartnerId());
            // The box appears when the decline came from the partner. If the message names another
            // character, such as the local player who declined, the state is reset without a box.
            if (partner && partner->GetID() == body.characterId)
                T::InformBox(T::kPartnerRefusedBox, partner->GetNameW());
        }
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_TRADE_ACCEPT");
}

// Action 1 passes the item with its sockets, broach and package to the trade window, for the side
// given by the character id. Action 2 shows the item's description. Other actions change nothing
// and are merely logged.
void PlayScene::receive_eSUB_CMD_TRADE_UPDATE_ITEM(XPacket& packet) {
    STTradeItemUpdate body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_TRADE_UPDATE_ITEM")) return;
    if (PersonalTradeDialog_cl* trade = TradeHandlers::Trade()) {
        if (body.action == 1)
            trade->OnUpdateItem(body.characterId, body.item, body.sockets, body.broach, body.package);
        else if (body.action == 2)
            trade->ShowItemDesc(body.item);
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_TRADE_UPDATE_ITEM");
}

void PlayScene::receive_eSUB_CMD_TRADE_UPDATE_MONEY(XPacket& packet) {
    namespace T = TradeHandlers;
    STTradeMoneyInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_TRADE_UPDATE_MONEY")) return;
    // Kept while a trade is under way, before the window's movie has loaded
    // too (the window draws it at its opening).
    if (PersonalTradeDialog_cl* trade = T::Trade();
        trade && trade->GetTradeRequestState() == PersonalTradeDialog_cl::eTradeRequest_Trading) {
        trade->SetTradeMoney(body.characterId, body.money);
        // Warns the local player when an amount changes after they have already set their check
        // mark. The new amount is stored before the warning, so the window holds the current
        // figure when the box appears.
        if (trade->IsMyChecked()) T::InformBox(T::kMoneyAfterCheckBox);
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_TRADE_UPDATE_MONEY");
}

void PlayScene::receive_eSUB_CMD_TRADE_CHECK(XPacket& packet) {
    STTradeCheckInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_TRADE_CHECK")) return;
    // Every check message sets a mark; the flag is not read.
    if (PersonalTradeDialog_cl* trade = TradeHandlers::Trade()) trade->SetCheckState(body.characterId, true);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_TRADE_CHECK");
}

void PlayScene::receive_eSUB_CMD_TRADE_CONFIRM(XPacket& packet) {
    (void)packet;
    // A confirm changes no state here; the trade ends through the result or cancel handler.
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_TRADE_CONFIRM");
}

// Value 0 reports success and 1 reports failure. Any other value shows no box, but the trade state
// is still reset and an open trade window closed.
void PlayScene::receive_eSUB_CMD_TRADE_RESULT(XPacket& packet) {
    namespace T = TradeHandlers;
    STValueBody<std::uint8_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_TRADE_RESULT")) return;
    PersonalTradeDialog_cl* trade = T::Trade();
    const CPlayer* partner = trade ? T::PlayerOf(trade->GetPartnerId()) : nullptr;
    // The success box needs the partner's name, so it is left out when that player is no longer
    // known; the failure box has no such need.
    if (body.value == 0 && partner) T::InformBox(T::kTradeDoneBox, partner->GetNameW());
    else if (body.value == 1) T::InformBox(T::kTradeFailedBox);
    if (trade) {
        trade->SetTradeRequestState(PersonalTradeDialog_cl::eTradeRequest_None);
        // Only the trade window is closed here. The inventory stays as it is, whereas the cancel
        // handler closes it too.
        if (trade->IsOpen())
            if (InGamePanel_cl* panel = T::Panel()) panel->Toggle(PersonalTradeDialog_cl::kWindowIndex, nullptr);
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_TRADE_RESULT");
}

// Ends the trade on this client and then explains why. The first part resets the state, closes
// both windows and removes the request boxes; the second picks a chat line and a box by reason.
// Several early returns separate them, so the cleanup can happen without any message.
void PlayScene::receive_eSUB_CMD_TRADE_CANCEL(XPacket& packet) {
    namespace T = TradeHandlers;
    STTradeCancelInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_TRADE_CANCEL")) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_TRADE_CANCEL");
    const bool me = LocalPlayer::Exists();
    if (!me) return;
    // Tells an own cancel from the partner's. It is used twice: to ignore the echo of two
    // automatic refusals before any cleanup, and later to keep most own cancels silent. Without
    // the first use, declining a newcomer as busy would reset the trade state and close the
    // windows.
    const bool mine = body.senderId == LocalPlayer::GetID();
    // The own automatic refusals come back to the refusing side: nothing to end.
    if (mine && (body.reason == T::kCodeOwnShop || body.reason == T::kCodeBusy)) return;
    PersonalTradeDialog_cl* trade = T::Trade();
    if (InGamePanel_cl* panel = T::Panel()) {
        if (trade) {
            trade->SetTradeRequestState(PersonalTradeDialog_cl::eTradeRequest_None);
            if (trade->IsOpen()) panel->Toggle(PersonalTradeDialog_cl::kWindowIndex, nullptr);
        }
        if (InventoryDialog_cl* inventory = T::Inventory(); T::IsOpen(inventory))
            panel->Toggle(T::kInventoryWindow, nullptr);
    }
    T::RemoveRequestBoxes();
    std::wstring name;
    if (trade) {
        // The partner is looked up before the target is reset to 0, because the name is needed for
        // the messages below. If that player is gone, the cleanup stands and no message follows.
        const CPlayer* partner = T::PlayerOf(trade->GetPartnerId());
        trade->SetTradeTarget(0, 0);
        if (!partner) return;
        name = partner->GetNameW();
    }
    // A player who cancelled needs no notice of it. Distance is the exception, since that cancel
    // is not a button press, so both sides are told.
    if (mine && body.reason != T::kCodeTooFar) return;
    ChattingDialog_cl* chat = T::Chat();
    // Chat line and box do not always share an id: too far uses 3013 in the chat and 3030 for the
    // box, while closed uses 3023 for both. A missing chat window drops the line but not the box.
    switch (body.reason) {
        case T::kCodeClosed:
            if (chat) chat->AddSystemMessage(3023);
            T::InformBox(3023);
            break;
        case T::kCodeTooFar:
            if (chat) chat->AddSystemMessage(3013);
            T::InformBox(3030);
            break;
        case T::kCodeOwnShop:
            // This reason builds its box by hand from a title text and a body text with the
            // partner's name filled in, under box id -1, and adds no chat line.
            if (MessageBoxDialog_cl* box = T::Boxes()) {
                MessageBoxRequest request;
                request.m_sTitle = GetUITextW(T::kOwnShopTitleText);
                request.m_sBody = FormatUITextW(T::kOwnShopBodyText, {name.c_str()});
                request.m_iBoxId = -1;
                request.m_Callback = [](int) {};
                request.m_sButton[0] = GetUITextW(T::kConfirmText);
                (void)box->OpenMessageBox(std::move(request));
            }
            break;
        case T::kCodeBusy:
            if (chat) chat->AddSystemMessage(3034);
            T::InformBox(3034);
            break;
        case T::kCodeOther:
            if (chat) chat->AddSystemMessage(T::kCodeOther);
            T::InformBox(static_cast<int>(T::kCodeOther));
            break;
        // Reasons without a case of their own land here, among them 52403, which the request
        // handler sends when a trade is not possible. The partner's name goes into both messages.
        default:
            if (chat) chat->AddSystemMessageFormat(3029, name);
            T::InformBox(T::kPartnerRefusedBox, name.c_str());
            break;
    }
}

// ---- Personal shops ---------------------------------------------------------------------

void PlayScene::receive_eSUB_CMD_PRIVATE_SHOP_START(XPacket& packet) {
    namespace T = TradeHandlers;
    STPrivateShopStartInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_PRIVATE_SHOP_START")) return;
    // The owner's player object and the shop window are updated independently: a shop can be on
    // display while its owner is not in the registry, and an owner's booth can change while the
    // window shows another shop.
    if (CPlayer* owner = T::PlayerOf(body.ownerId)) {
        owner->SetPersonalShopTitle(body.title);
        owner->SetPersonalShopState(T::kShopSelling);
        owner->SetPersonalShopShown(1);
        // Called after the title, state and shown mark are set, so the refresh works from the new
        // values.
        owner->UpdatePersonalShopTitle();
        if (owner->IsMyPlayer()) {
            if (InGamePanel_cl* panel = T::Panel()) panel->ToggleCursorMode(true);
            T::SetShopHitDisable(false);
            CDebugLog::ShowLog(1, "GetMyPlayer()->SetEnableInputProcess(FALSE) => from "
                                  "'PlayScene::receive_eSUB_CMD_PRIVATE_SHOP_START( XPacket& xPacket )' ");
            // False takes input processing away from the player while the shop runs. The lock is
            // identified by the address of kShopInputLockOwner, not by its value, and the state
            // handler must pass the same address with true to give input back.
            LocalPlayer::SetUIInputLock(false, &T::kShopInputLockOwner);
        }
    }
    if (PersonalShopDialog_cl* shop = T::OpenShopOf(body.ownerId)) {
        shop->SetShopState(T::kShopSelling);
        shop->SetShopName(body.title);
    }
}

// Puts a price on the slot named by the message; the final true marks the opposite of the sold
// handler's call, which passes price 0 and false.
void PlayScene::receive_eSUB_CMD_PRIVATE_SHOP_ITEM(XPacket& packet) {
    STPrivateShopItemPrice body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_PRIVATE_SHOP_ITEM")) return;
    if (PersonalShopDialog_cl* shop = TradeHandlers::Shop())
        shop->SetItemPrice(body.pos.invenType, static_cast<std::int16_t>(body.pos.slotPos), body.price, true);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_PRIVATE_SHOP_ITEM");
}

// Carries later state changes of a shop. Closing undoes what the start handler did: the shown mark
// goes to 0 and, for the local player, the hit switch and input lock are reversed.
void PlayScene::receive_eSUB_CMD_PRIVATE_SHOP_STATE(XPacket& packet) {
    namespace T = TradeHandlers;
    STPrivateShopStateInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_PRIVATE_SHOP_STATE")) return;
    if (CPlayer* owner = T::PlayerOf(body.ownerId)) {
        owner->SetPersonalShopState(body.state);
        owner->UpdatePersonalShopTitle();
        // The new state is already stored and the title refreshed by now; the steps inside are
        // extra ones for a closed shop.
        if (body.state == T::kShopClosed) {
            owner->SetPersonalShopShown(0);
            if (owner->IsMyPlayer()) {
                T::SetShopHitDisable(true);
                CDebugLog::ShowLog(1, "GetMyPlayer()->SetEnableInputProcess(TRUE) => from "
                                      "'receive_eSUB_CMD_PRIVATE_SHOP_STATE( XPacket& xPacket ) by "
                                      "byPersonalShopState == PERSONALSHOP_STATE_SELLEND' ");
                // Uses the same owner address as the start handler, which is what pairs this
                // release with that lock.
                LocalPlayer::SetUIInputLock(true, &T::kShopInputLockOwner);
            }
        }
        // For the local player a change to selling turns the cursor on, as the start message does.
        // It does not touch the hit switch or the input lock.
        if (owner->IsMyPlayer() && body.state == T::kShopSelling)
            if (InGamePanel_cl* panel = T::Panel()) panel->ToggleCursorMode(true);
    }
    // The window receives the raw state byte, whatever it is, even when the owner is not a known
    // player.
    if (PersonalShopDialog_cl* shop = T::OpenShopOf(body.ownerId)) shop->SetShopState(body.state);
}

void PlayScene::receive_eSUB_CMD_PRIVATE_SHOP_SELL_NOTICE(XPacket& packet) {
    namespace T = TradeHandlers;
    STPrivateShopSellNotice body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_PRIVATE_SHOP_SELL_NOTICE")) return;
    const std::wstring item = T::ItemName(body.itemId);
    ChattingDialog_cl* chat = T::Chat();
    // The line needs both names, so an item without table rows prints nothing rather than a
    // sentence with a hole in it.
    if (item.empty() || !chat) return;
    chat->AddSystemMessageArgs(T::kSellNoticeText, {body.buyerName.c_str(), item.c_str()});
}

// Finds the sold item by its serial in the shop on display, tells the owner what was sold and for
// how much, and then takes the price off its slot. If that shop is not on display or the serial is
// not listed, nothing happens, and the owner gets no line either.
void PlayScene::receive_eSUB_CMD_PRIVATE_SHOP_ITEM_SOLD(XPacket& packet) {
    namespace T = TradeHandlers;
    STPrivateShopItemSold body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_PRIVATE_SHOP_ITEM_SOLD")) return;
    PersonalShopDialog_cl* shop = T::OpenShopOf(body.ownerId);
    const PersonalShopDialog_cl::ShopEntry* listed = shop ? shop->FindShopItem(body.serial) : nullptr;
    if (!listed) return;
    // Copied because the pointer leads into the shop window's own list, which the SetItemPrice
    // call below changes.
    const PersonalShopDialog_cl::ShopEntry entry = *listed;
    const bool me = LocalPlayer::Exists();
    // Buyers and onlookers with the same shop open skip the chat line but still get the price
    // update below.
    if (me && LocalPlayer::GetID() == body.ownerId)
        if (ChattingDialog_cl* chat = T::Chat()) {
            const std::wstring name = T::ItemName(static_cast<std::uint32_t>(entry.item.itemId));
            // The whole 64-bit price.
            const std::wstring price = std::to_wstring(entry.price);
            chat->AddSystemMessageArgs(T::kSoldText, {name.c_str(), price.c_str()});
        }
    // Price 0 with false withdraws the listing; the slot comes from the copied entry, as the
    // message itself identifies the item by serial.
    shop->SetItemPrice(entry.pos.invenType, static_cast<std::int16_t>(entry.pos.slotPos), 0, false);
}

// Fills the shop window with the goods of a selected shop, records the owner, and opens it last,
// so the window has its content and owner when it appears.
void PlayScene::receive_eSUB_CMD_PRIVATE_SHOP_SELECT(XPacket& packet) {
    namespace T = TradeHandlers;
    STPrivateShopGoods body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_PRIVATE_SHOP_SELECT")) return;
    PersonalShopDialog_cl* shop = T::Shop();
    if (!shop) return;
    // The position in the list becomes the slot: the first item goes to slot 0 and the third to
    // slot 2, all under the window's own slot type. Reordering the list would move goods to other
    // slots.
    for (std::size_t i = 0; i < body.items.size(); ++i) {
        const PersonalShopDialog_cl::ShopEntry entry{
            STItemPos{static_cast<std::uint8_t>(PersonalShopDialog_cl::kSlotType), static_cast<std::uint16_t>(i)},
            body.items[i].item, body.items[i].price};
        (void)shop->AddShopItem(entry, false);
    }
    // OpenShopOf compares against this id, so later state, title and sold messages reach the
    // window only once it is set. It is stored even when the owner is unknown, in which case the
    // window is not opened here.
    shop->SetShopOwnerId(body.ownerId);
    if (const CPlayer* owner = T::PlayerOf(body.ownerId))
        shop->OpenWithShopInfo(1, -1, owner->GetNameW(), TextConvert::WideToUtf8(owner->GetPersonalShopTitle()));
}

void PlayScene::receive_eSUB_CMD_PRIVATE_SHOP_TITLE(XPacket& packet) {
    namespace T = TradeHandlers;
    STPrivateShopTitleInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_PRIVATE_SHOP_TITLE")) return;
    // As with the start message, the booth and the window are renamed separately, and the title
    // refresh follows the new text.
    if (CPlayer* owner = T::PlayerOf(body.ownerId)) {
        owner->SetPersonalShopTitle(body.title);
        owner->UpdatePersonalShopTitle();
    }
    if (PersonalShopDialog_cl* shop = T::OpenShopOf(body.ownerId)) shop->SetShopName(body.title);
}
