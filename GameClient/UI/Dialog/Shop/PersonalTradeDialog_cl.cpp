/*
 * Runs a trade between the local player and one partner, from the request box to the final
 * confirmation. Clicks, drops and money entries only send requests; offered items, money and check
 * marks change when OnUpdateItem, ShowItemDesc, SetTradeMoney and SetCheckState are called with
 * the result. The low slots hold the partner's offer and those from kSideSlots up the player's
 * own. m_iTradeRequestState steers the timer in Update, which counts down an open request and,
 * once trading, watches the distance. StartTrade empties both sides before a trade, and Open draws
 * whatever has arrived since.
 */
#include "UI/Dialog/Shop/PersonalTradeDialog_cl.h"

#include <string>

#include "UiMovie/VScaleformValue.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Script/ScriptHookJournal.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "Manager/CHelperManager.h"
#include "Manager/CMyRePackageCostumeItemManager.h"
#include "Manager/CMySocketManager.h"
#include "UI/Dialog/Items/CubeInventoryDialog_cl.h"
#include <algorithm>

QM_REGISTER_INGAME_UI(PersonalTradeDialog_cl);

std::span<const UICallbackEntry> PersonalTradeDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadPersonalTrade"),
        UICallback<&PersonalTradeDialog_cl::onClickInputTradeMyMoney>("onClickInputTradeMyMoney", "*"),
        UICallback<&PersonalTradeDialog_cl::onClickTradeMyStatus>("onClickTradeMyStatus", "*"),
        UICallback<&PersonalTradeDialog_cl::onClickTradeDone>("onClickTradeDone", "*"),
        UICallback<&PersonalTradeDialog_cl::onClickTradeCancel>("onClickTradeCancel", "*"),
    };
    return kTable;
}

namespace PersonalTradeTexts {
constexpr std::uint32_t kNotChecked = 3002;
constexpr std::uint32_t kChecked = 3003;
constexpr std::uint32_t kMyNotChecked = 3004;
constexpr std::uint32_t kMyChecked = 3005;
constexpr std::uint32_t kWaiting = 3008;
constexpr std::uint32_t kBothChecked = 3009;
// Counted in timer ticks of slightly more than a second each, not in exact seconds.
constexpr int kRequestCountdown = 99;
constexpr int kInventoryGap = 20;
constexpr int kNpcTalkIndex = 13;
constexpr int kTradeHelp = 12;

// Zero and negative amounts both read as "0".
std::wstring MoneyText(std::int64_t money) { return money > 0 ? std::to_wstring(money) : std::wstring(L"0"); }

// Gives -1 when the stage or the value is missing or not a number, which PlaceBesideInventory
// takes as a reason to leave the windows where they are.
int StageValue(const VScaleformValue& panel, const char* name) {
    const VScaleformValueConst stage = panel.GetMember("stage");
    if (!stage.IsDefined()) return -1;
    const VScaleformValueConst value = stage.GetMember(name);
    return value.IsNumeric() ? value.GetInt() : -1;
}
// Gives 0 for a missing number, unlike StageValue, because the result is an offset that is simply
// added.
int PanelNumber(const VScaleformValue& panel, const char* name) {
    const VScaleformValueConst value = panel.GetMember(name);
    return value.IsNumeric() ? value.GetInt() : 0;
}
}  // namespace PersonalTradeTexts

// Returns 0 while there is no local player; callers treat that as a reason to ignore the update.
std::uint32_t PersonalTradeDialog_cl::_MyId() {
    const CMyPlayer* me = GetMyPlayer();
    return me ? me->GetID() : 0;
}

// Asks another player for a trade. A target of 0 keeps the partner already stored, so a request
// held up by the trade password can go on later without naming the player again.
void PersonalTradeDialog_cl::RequestTrade(std::uint32_t targetId) {
    namespace T = PersonalTradeTexts;
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel && panel->OpenTradeRequestBox()) return;
    // Stored before the password check, because the early return there would otherwise lose the
    // target.
    if (targetId != 0) m_dwRequestTarget = m_dwPartnerId = targetId;
    const CPlayer* partner = g_pObjectMng ? g_pObjectMng->GetPlayer(m_dwPartnerId) : nullptr;
    if (!partner) return;
    auto* inventory = FindInGameDialog<InventoryDialog_cl>();
    if (inventory && inventory->GetTradePasswordState(true) != InventoryDialog_cl::kPasswordSettled) {
        (void)inventory->CheckTradePassword(InventoryDialog_cl::eTradePassword_RequestTrade);
        return;
    }
    const CMyPlayer* me = GetMyPlayer();
    // A player who has a personal shop object cannot ask for a trade.
    if (!me || me->GetPersonalShopObject()) return;
    const std::wstring name = partner->GetNameW();
    if (name.empty()) return;
    // From here Update ticks although the trade window is closed; the state must be set together
    // with a fresh countdown, or the first tick would work on an old one.
    m_iTradeRequestState = eTradeRequest_Asked;
    m_iCountdown = T::kRequestCountdown;
    m_fTickAccumulator = 0.0f;
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) {
        box->ShowMessageBox(kAskedBoxId, kAskedBoxId,
                            [](int button) {
                                // Button 0 withdraws the request. The state is not changed here.
                                if (button == 0)
                                    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_TRADE_CANCEL(kCancelReason);
                            },
                            name.c_str());
        // The box is opened with the name alone, so its text is set again at once with both the
        // name and the starting count of 99.
        const std::wstring seconds = std::to_wstring(m_iCountdown);
        box->UpdateMessageBox(kAskedBoxId, FormatUITextW(kAskedBoxId, {name.c_str(), seconds.c_str()}).c_str());
    }
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_TRADE_REQ(name.c_str());
}

// Shows the box for an incoming request. An id of 0 shows it again for the stored requester and
// leaves the state and the running countdown as they are.
void PersonalTradeDialog_cl::OnTradeRequest(std::uint32_t requesterId) {
    namespace T = PersonalTradeTexts;
    InGamePanel_cl* panel = GetInGamePanel();
    auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
    if (!inventory) return;
    if (requesterId != 0) {
        m_dwPartnerId = requesterId;
        m_iTradeRequestState = eTradeRequest_Asking;
        m_iCountdown = T::kRequestCountdown;
        m_fTickAccumulator = 0.0f;
    }
    const CPlayer* requester = g_pObjectMng ? g_pObjectMng->GetPlayer(m_dwPartnerId) : nullptr;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!requester || !box) return;
    std::wstring name = requester->GetNameW();
    // Keeps the name to at most 127 characters before it goes into the box text.
    if (name.size() > 127) name.resize(127);
    // The refusal goes to the player this box was shown for, even if m_dwPartnerId has changed by
    // the time the button is pressed. The callback also holds this, so the window object has to
    // outlive the box.
    const std::uint32_t partner = m_dwPartnerId;
    box->ShowMessageBox(kAskingBoxId, kAskingBoxId,
                        [this, partner](int button) {
                            if (button == 1) {
                                (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_TRADE_ACCEPT(partner, 0);
                                return;
                            }
                            if (button != 0) return;
                            auto* bags = FindInGameDialog<InventoryDialog_cl>();
                            // With the password unsettled the accept is not sent yet. The state
                            // stays at asking, so the countdown runs on and can still end the
                            // request while the player types.
                            if (bags && bags->GetTradePasswordState(true) != InventoryDialog_cl::kPasswordSettled) {
                                (void)bags->CheckTradePassword(InventoryDialog_cl::eTradePassword_AcceptTrade);
                                return;
                            }
                            AcceptTrade();
                        },
                        name.c_str());
    const std::wstring countdown = std::to_wstring(m_iCountdown);
    box->UpdateMessageBox(kAskingBoxId, FormatUITextW(kAskingBoxId, {name.c_str(), countdown.c_str()}).c_str());
}

// Sends 1 for accept, where the refusal in the box sends 0. It reads the stored partner, so it can
// also be called after the password has been settled, when the box is gone.
void PersonalTradeDialog_cl::AcceptTrade() {
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_TRADE_ACCEPT(m_dwPartnerId, 1);
}

void PersonalTradeDialog_cl::Update(float seconds) {
    QuillmarchDialogBase_cl::Update(seconds);
    // A request counts down while the window is closed; in other states a closed window needs no
    // ticks.
    if (!IsOpen() && m_iTradeRequestState != eTradeRequest_Asked && m_iTradeRequestState != eTradeRequest_Asking) return;
    m_fTickAccumulator += seconds;
    // At most one tick per frame, and the remainder is dropped. With frames of 0.3 seconds the sum
    // passes 1.0 at 1.2, so a countdown of 99 lasts about 119 seconds, and a single frame of five
    // seconds still counts as one tick.
    if (m_fTickAccumulator <= 1.0f) return;
    m_fTickAccumulator = 0.0f;
    _Tick();
}

// One timer step. During a request it lowers the count, and cancels at zero or when the partner
// can no longer be found; during a trade it cancels when the two players stand too far apart.
void PersonalTradeDialog_cl::_Tick() {
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    const CPlayer* partner = g_pObjectMng ? g_pObjectMng->GetPlayer(m_dwPartnerId) : nullptr;
    if (m_iTradeRequestState == eTradeRequest_Asked || m_iTradeRequestState == eTradeRequest_Asking) {
        const int boxId = m_iTradeRequestState == eTradeRequest_Asked ? kAskedBoxId : kAskingBoxId;
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        --m_iCountdown;
        // The count falls before the test, so 1 is the last number shown: the tick that reaches 0
        // cancels instead of updating the box.
        if (m_iCountdown <= 0 || !partner) {
            // Remembered before the state is cleared below, since only an incoming request can
            // have an accept waiting for the password.
            const bool asking = m_iTradeRequestState == eTradeRequest_Asking;
            m_iCountdown = 0;
            (void)socket.send_eSUB_CMD_TRADE_CANCEL(kCancelReason);
            m_dwPartnerId = 0;
            m_iTradeRequestState = eTradeRequest_None;
            if (box) box->RemoveMessageBox(boxId);
            // The accept waited for the trade password: the popup goes with
            // the request, and the player reads why, as from the server's
            // cancel.
            auto* bags = asking ? FindInGameDialog<InventoryDialog_cl>() : nullptr;
            if (bags && bags->DropPendingTradeAccept()) {
                if (auto* chat = FindInGameDialog<ChattingDialog_cl>()) chat->AddSystemMessage(kCancelReason);
                if (box) box->ShowMessageBox(static_cast<int>(kCancelReason), static_cast<int>(kCancelReason), [](int) {});
            }
            return;
        }
        // The body is updated only while the box is shown: an answered box
        // (the accept waiting for the password) is gone.
        if (!box || !box->IsMessageBoxOpen(boxId)) return;
        const std::wstring name = partner->GetNameW();
        const std::wstring seconds = std::to_wstring(m_iCountdown);
        box->UpdateMessageBox(boxId, FormatUITextW(static_cast<std::uint32_t>(boxId), {name.c_str(), seconds.c_str()}).c_str());
        return;
    }
    if (m_iTradeRequestState != eTradeRequest_Trading) return;
    const CMyPlayer* me = GetMyPlayer();
    // Once trading, a partner who cannot be found does not end the trade here, unlike during the
    // request.
    if (!me || !partner) return;
    if ((me->GetPosition() - partner->GetPosition()).getLength() >= kFarDistance) {
        (void)socket.send_eSUB_CMD_TRADE_CANCEL(kFarReason);
        // Leaving the trading state makes the cancel go out once instead of at each following
        // tick. The window and the offers are not touched here.
        m_iTradeRequestState = eTradeRequest_None;
    }
}

// Centres this window and the inventory as one block with a 20-unit gap. On a stage 1280 wide,
// with widths 400 and 300 and no offset, x is (1280 - 400 - 300 - 20) / 2 = 280 and the inventory
// starts at 280 + 400 + 20 = 700, which leaves 280 on the right as well.
void PersonalTradeDialog_cl::PlaceBesideInventory() {
    namespace T = PersonalTradeTexts;
    InGamePanel_cl* panel = GetInGamePanel();
    InventoryDialog_cl* inventory =
        panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
    const VSmartPtr<VScaleformValue> movie = GetInGamePanelValue();
    if (!inventory || !movie) return;
    const int stageWidth = T::StageValue(*movie, "stageWidth");
    const int stageHeight = T::StageValue(*movie, "stageHeight");
    if (stageWidth < 0 || stageHeight < 0) return;
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    GetSize(w1, h1);
    inventory->GetSize(w2, h2);
    const int x = (stageWidth - w1 - w2 - T::kInventoryGap) / 2 + T::PanelNumber(*movie, "CurPosX");
    // The inventory's height decides y for both windows, so their top edges line up.
    const int y = (stageHeight - h2) / 2 + T::PanelNumber(*movie, "CurPosY");
    SetPosition(x, y);
    inventory->SetPosition(x + w1 + T::kInventoryGap, y);
}

// Puts an offered item into the first free slot of its side. Any id other than the local player's
// counts as the partner's.
void PersonalTradeDialog_cl::OnUpdateItem(std::uint32_t characterId, const STItemInfo& item,
                                          const std::vector<STItemSocketInfo>& sockets,
                                          const STItemBroachInfo& broach, const STTradeItemInfo& package) {
    const std::uint32_t me = _MyId();
    if (me == 0) return;
    const TB_ITEM* row = item.itemId >= 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(item.itemId)) : nullptr;
    // Checked before a slot is taken, so an item without a table row or class entry leaves both
    // sides unchanged.
    if (!row || !CTableManager::FindItemClassify(row->classifyId)) return;
    const int first = characterId == me ? kSideSlots : 0;
    for (int slot = first; slot < first + kSideSlots; ++slot) {
        OfferedItem& offered = m_Slots[slot];
        if (offered.filled) continue;
        offered = OfferedItem{item, sockets, broach, package, true};
        InvokeRoot("ShowItemDesc", {static_cast<double>(slot), true});
        // Without its script row the item shows in its slot and no more.
        const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(row->scriptId);
        if (!script) return;
        // The item's title goes before its name, with a space added only when there is a title.
        std::wstring name = GetItemTitleTextW(item.valueC);
        if (!name.empty()) name += L' ';
        name += script->markedText;
        wchar_t className[CGeneral::kClassNameLength] = {};
        // When no class name can be copied the description gets an empty one.
        if (!CGeneral::GetInstance().CopyClassName(row->itemClass, className)) className[0] = L'\0';
        InvokeRoot("SetItemDesc", {static_cast<double>(slot), name, static_cast<double>(row->requiredLevel),
                                   std::wstring(className), static_cast<double>(row->grade)});
        _MarkInUse(item.serial, true);
        return;
    }
    CDebugLog::ShowLog(2, "PersonalTradeDialog_cl::OnUpdateItem>> no free slot for item %d", item.itemId);
}

// Takes an item off the table: each slot on either side that holds its serial is emptied and
// hidden. The inventory mark is cleared even when no slot matched.
void PersonalTradeDialog_cl::ShowItemDesc(const STItemInfo& item) {
    for (int slot = 0; slot < kSlots; ++slot) {
        OfferedItem& offered = m_Slots[slot];
        if (!offered.filled || offered.item.serial != item.serial) continue;
        offered = OfferedItem{};
        InvokeRoot("ShowItemDesc", {static_cast<double>(slot), false});
    }
    _MarkInUse(item.serial, false);
}

// Works on the player's own inventory and does nothing for a serial that is not found there, so
// callers need not check whose item it is. The slot is searched by serial because the offer does
// not record its position.
void PersonalTradeDialog_cl::_MarkInUse(std::int64_t serial, bool inUse) {
    auto* inventory = FindInGameDialog<InventoryDialog_cl>();
    InventoryDialog_cl::SlotRef ref;
    if (!inventory || !inventory->FindSlotBySerial(serial, ref)) return;
    inventory->SetSlotInUse(ref.inventoryKind, ref.slot, inUse);
    inventory->RequestSlotRefresh(true);
}

// Takes the amount for either trader and ignores any other id. Both amounts are sent each time
// because the movie call takes them as a pair, the partner's first.
void PersonalTradeDialog_cl::SetTradeMoney(std::uint32_t characterId, std::int64_t money) {
    const std::uint32_t me = _MyId();
    if (me == 0) return;
    if (characterId == me) m_iMyMoney = money;
    else if (characterId == m_dwPartnerId) m_iPartnerMoney = money;
    else return;
    const std::wstring partner = PersonalTradeTexts::MoneyText(m_iPartnerMoney);
    const std::wstring mine = PersonalTradeTexts::MoneyText(m_iMyMoney);
    InvokeRoot("SetTradeMoney", {partner.c_str(), mine.c_str()});
}

void PersonalTradeDialog_cl::SetCheckState(std::uint32_t characterId, bool checked) {
    const std::uint32_t me = _MyId();
    if (me == 0) return;
    // There is no check against the partner's id here, unlike in SetTradeMoney: whoever is not the
    // local player sets the partner's mark.
    if (characterId == me) m_bMyChecked = checked;
    else m_bPartnerChecked = checked;
    _ShowStatus();
}

// Redraws everything that depends on the two check marks. The done button and the closing info
// text need both marks, while the player's own button text follows his mark alone.
void PersonalTradeDialog_cl::_ShowStatus() {
    namespace T = PersonalTradeTexts;
    const std::wstring partner = GetUITextW(m_bPartnerChecked ? T::kChecked : T::kNotChecked);
    const std::wstring mine = GetUITextW(m_bMyChecked ? T::kChecked : T::kNotChecked);
    const std::wstring button = GetUITextW(m_bMyChecked ? T::kMyChecked : T::kMyNotChecked);
    const bool both = m_bMyChecked && m_bPartnerChecked;
    const std::wstring info = GetUITextW(both ? T::kBothChecked : T::kWaiting);
    InvokeRoot("SetTargetTradeStatus", {m_bPartnerChecked, partner.c_str()});
    InvokeRoot("SetMyTradeStatus", {m_bMyChecked, mine.c_str(), button.c_str()});
    InvokeRoot("SetInfoText", {info.c_str()});
    InvokeRoot("SetEnableTradeDone", {both});
}

// Has to run before the first offer of a new trade arrives, because it empties both sides.
void PersonalTradeDialog_cl::StartTrade() { _ResetSides(); }

// Draws the stored offers without changing them, so it can be repeated safely after a late load;
// empty slots are skipped.
void PersonalTradeDialog_cl::_ShowSides() {
    for (int slot = 0; slot < kSlots; ++slot)
        if (m_Slots[slot].filled) InvokeRoot("ShowItemDesc", {static_cast<double>(slot), true});
    const std::wstring partner = PersonalTradeTexts::MoneyText(m_iPartnerMoney);
    const std::wstring mine = PersonalTradeTexts::MoneyText(m_iMyMoney);
    InvokeRoot("SetTradeMoney", {partner.c_str(), mine.c_str()});
    _ShowStatus();
}

// Clears the stored data and the movie together, so the two agree. In-use marks in the inventory
// are not touched here; Close and ShowItemDesc clear those.
void PersonalTradeDialog_cl::_ResetSides() {
    for (int slot = 0; slot < kSlots; ++slot) {
        m_Slots[slot] = OfferedItem{};
        InvokeRoot("ShowItemDesc", {static_cast<double>(slot), false});
    }
    m_iMyMoney = 0;
    m_iPartnerMoney = 0;
    m_bMyChecked = false;
    m_bPartnerChecked = false;
    const std::wstring zero = PersonalTradeTexts::MoneyText(0);
    InvokeRoot("SetTradeMoney", {zero.c_str(), zero.c_str()});
    _ShowStatus();
}

void PersonalTradeDialog_cl::Open(void* openData) {
    QuillmarchDialogBase_cl::Open(openData);
    InGamePanel_cl* panel = GetInGamePanel();
    // OnOverSlot shows nothing until this has been set.
    if (panel) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    _SetTexts();
    // The sides were emptied when the trade started; what came since (the
    // partner's offer may come before the movie is loaded) is drawn now.
    _ShowSides();
    if (panel)
        if (auto* talk = panel->GetDialogAs<QuillmarchDialogBase_cl>(PersonalTradeTexts::kNpcTalkIndex); talk && talk->IsOpen())
            (void)panel->Toggle(PersonalTradeTexts::kNpcTalkIndex, nullptr);
    (void)CHelperManager::GetInstance().SetHelperDone(PersonalTradeTexts::kTradeHelp);
    ProcessToggleReservation();
    PlaceBesideInventory();
}

void PersonalTradeDialog_cl::_SetTexts() {
    const CMyPlayer* me = GetMyPlayer();
    const CPlayer* partner = g_pObjectMng ? g_pObjectMng->GetPlayer(m_dwPartnerId) : nullptr;
    // A player who cannot be found gives an empty name, and the line is still formatted with it.
    const std::wstring myName = me ? std::wstring(me->GetNameW()) : std::wstring();
    const std::wstring partnerName = partner ? std::wstring(partner->GetNameW()) : std::wstring();
    std::wstring texts[8] = {GetUITextW(59),
                             GetUITextW(3008),
                             FormatUITextW(3001, {myName.c_str()}),
                             FormatUITextW(3001, {partnerName.c_str()}),
                             GetUITextW(3002),
                             GetUITextW(3006),
                             GetUITextW(3007),
                             GetUITextW(3035)};
    for (std::wstring& text : texts)
        if (text.size() > 512) text.resize(512);
    InvokeRoot("SetText", {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7]});
}

// Takes down what the trade left in other windows: the tooltip, the money box, the item action
// mode and the in-use marks. The check marks and the partner id keep their values; StartTrade
// resets the marks.
void PersonalTradeDialog_cl::Close() {
    QuillmarchDialogBase_cl::Close();
    RemoveShownTooltip();
    InGamePanel_cl* panel = GetInGamePanel();
    // The divide box is shared, so it is removed only when it was opened under this window's
    // index.
    if (panel && panel->IsDivideBoxOpen() && panel->GetDivideKind() == kWindowIndex) panel->RemoveDivideBox();
    if (panel) panel->SetItemActionMode(0);
    auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
    for (OfferedItem& offered : m_Slots) {
        InventoryDialog_cl::SlotRef ref;
        // The mark has to be cleared before the offer is emptied, since the serial needed to find
        // the slot is stored in it.
        if (offered.filled && inventory && inventory->FindSlotBySerial(offered.item.serial, ref))
            inventory->SetSlotInUse(ref.inventoryKind, ref.slot, false);
        offered = OfferedItem{};
    }
    // One refresh after the loop covers all the slots, where _MarkInUse asks for one per item.
    if (inventory) inventory->RequestSlotRefresh(true);
    if (auto* cube = panel ? panel->GetDialogAs<CubeInventoryDialog_cl>(CubeInventoryDialog_cl::kWindowIndex) : nullptr;
        cube && cube->IsOpen())
        cube->RefreshSlots();
    m_iMyMoney = 0;
    m_iPartnerMoney = 0;
}

// Shows the tooltip for an offer of either side from the data stored with it, since the partner's
// item is not in the player's inventory.
bool PersonalTradeDialog_cl::OnOverSlot(int slot) {
    if (slot < 0 || slot >= kSlots || !m_Slots[static_cast<std::size_t>(slot)].filled) return false;
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip) return false;
    const OfferedItem& offered = m_Slots[static_cast<std::size_t>(slot)];
    CMySocketManager::ItemSockets sockets;
    for (const STItemSocketInfo& record : offered.sockets) CMySocketManager::SetSocket(&sockets, &record);
    const CMyRePackageCostumeItemManager::Entry package = CMyRePackageCostumeItemManager::EntryOf(offered.package);
    // Empty sockets and an empty package are passed as null. Both objects are locals, so these
    // pointers are valid only during the call.
    tooltip->ShowItemTooltipById(offered.item, sockets.empty() ? nullptr : &sockets, &offered.broach, nullptr, nullptr,
                                 ToolTip_cl::eMode_Owned, package.contents.empty() ? nullptr : &package, 0, 0);
    m_dwState |= eDialogState_ToolTipShown;
    return true;
}

// Takes an item dropped on a free slot of the player's own side. The target slot serves only for
// this check and is not sent: the item later appears in the first free slot, which may be a
// different one.
bool PersonalTradeDialog_cl::OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) {
    if (!dragged || dragged->GetUseCount() > 0) return false;
    if (targetSlot < kSideSlots || targetSlot >= kSlots) return false;
    if (m_Slots[targetSlot].filled) return false;
    // After the player has checked his side the drop still counts as handled, but no request goes
    // out.
    if (!m_bMyChecked) RequestAddItem(*dragged);
    return true;
}

void PersonalTradeDialog_cl::RequestAddItem(const VUserInterfaceItem& slot) {
    if (!slot.HasItemData()) return;
    const std::int64_t serial = slot.GetItemData().serial;
    // An item already on the player's side is not offered a second time.
    for (int i = kSideSlots; i < kSlots; ++i)
        if (m_Slots[i].filled && m_Slots[i].item.serial == serial) return;
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_TRADE_UPDATE_ITEM(
        1, STItemPos{static_cast<std::uint8_t>(slot.GetContainerKind()), static_cast<std::uint16_t>(slot.GetOwnerIndex())});
}

// The tooltip goes first, whatever the outcome. Then only a filled slot on the player's own side
// can be taken out, and only while his side is unchecked.
bool PersonalTradeDialog_cl::_TakeOut(int slot) {
    RemoveShownTooltip();
    if (slot < kSideSlots || slot >= kSlots || m_bMyChecked || !m_Slots[slot].filled) return false;
    RequestRemoveItem(slot);
    return true;
}

// Sends operation 2, where adding sends 1. The slot stays filled until ShowItemDesc is called for
// the item.
void PersonalTradeDialog_cl::RequestRemoveItem(int slot) {
    if (slot < 0 || slot >= kSlots || !m_Slots[slot].filled) return;
    auto* inventory = FindInGameDialog<InventoryDialog_cl>();
    // The inventory position is looked up again by serial, so the request names the place where
    // the item lies now.
    InventoryDialog_cl::SlotRef ref;
    if (!inventory || !inventory->FindSlotBySerial(m_Slots[slot].item.serial, ref)) return;
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_TRADE_UPDATE_ITEM(2, STItemPos{ref.inventoryKind, ref.slot});
}

ScaleformListenerResult_t* PersonalTradeDialog_cl::onClickInputTradeMyMoney(VOnExternalInterfaceCall*) {
    if (m_bMyChecked) return nullptr;
    InGamePanel_cl* panel = GetInGamePanel();
    auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
    if (!inventory) return nullptr;
    // The smaller of the player's money and the box limit: with 500 in the inventory and a higher
    // limit, at most 500 can be entered.
    const std::int64_t maximum = std::min<std::int64_t>(inventory->GetMoney(), kMoneyBoxLimit);
    // Kept for OnDivideBoxOK, which checks the answer against the limit in force when the box was
    // opened.
    m_i64MoneyBoxMaximum = maximum;
    panel->OpenDivideBox(kWindowIndex, -1, maximum, 59, 362, false);
    return nullptr;
}

bool PersonalTradeDialog_cl::OnDivideBoxOK(std::int64_t amount) {
    // The box answers any number: only 0 to the maximum it was opened with
    // is offered, once per box.
    const std::int64_t maximum = m_i64MoneyBoxMaximum;
    // With -1 stored no amount passes the next test, as even 0 is greater than -1; a second answer
    // from the same box is refused.
    m_i64MoneyBoxMaximum = -1;
    if (amount < 0 || amount > maximum) return false;
    RequestMoney(amount);
    return true;
}

void PersonalTradeDialog_cl::RequestMoney(std::int64_t amount) {
    auto* inventory = FindInGameDialog<InventoryDialog_cl>();
    // Money is compared again because it may have dropped while the box was open.
    if (!inventory || inventory->GetMoney() < amount || amount < 0) return;
    // The packet carries the amount as two 32-bit halves, low half first: 5,000,000,000 goes out
    // as 705,032,704 and 1.
    const auto bits = static_cast<std::uint64_t>(amount);
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_TRADE_UPDATE_MONEY(
        static_cast<std::uint32_t>(bits & 0xFFFFFFFFu), static_cast<std::uint32_t>(bits >> 32));
}

// Asks for the opposite of the current mark. m_bMyChecked itself changes in SetCheckState, so
// until then a second click sends the same value again.
ScaleformListenerResult_t* PersonalTradeDialog_cl::onClickTradeMyStatus(VOnExternalInterfaceCall*) {
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_TRADE_CHECK(m_bMyChecked ? 0 : 1);
    return nullptr;
}

ScaleformListenerResult_t* PersonalTradeDialog_cl::onClickTradeDone(VOnExternalInterfaceCall*) {
    // Repeats the condition that enables the button, so a click that comes through after a mark
    // was withdrawn sends nothing.
    if (!m_bMyChecked || !m_bPartnerChecked) return nullptr;
    InvokeRoot("SetInfoText", {GetUITextW(3010)});
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_TRADE_CONFIRM();
    return nullptr;
}

// Asks before leaving the trade. Without a partner to name or a box to ask with, the cancel is
// sent at once, so the player can still get out.
ScaleformListenerResult_t* PersonalTradeDialog_cl::onClickTradeCancel(VOnExternalInterfaceCall*) {
    const CPlayer* partner = g_pObjectMng ? g_pObjectMng->GetPlayer(m_dwPartnerId) : nullptr;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!partner || !box) {
        (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_TRADE_CANCEL(kCancelReason);
        return nullptr;
    }
    const std::wstring name = partner->GetNameW();
    box->ShowMessageBox(kLeaveBoxId, kLeaveBoxId,
                        [](int button) {
                            // Button 0 confirms leaving; any other button lets the trade go on.
                            if (button == 0)
                                (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_TRADE_CANCEL(kCancelReason);
                        },
                        name.c_str());
    return nullptr;
}
