/*
 * Drives a one-to-one trade from the request to the point where both sides have confirmed. A
 * request stores the other character's id, may stop at the inventory's trade password, and is then
 * answered through a message box whose buttons send the reply. During the trade, offered items,
 * money and check marks are kept here and pushed to the movie after a change. Opening the window
 * clears both sides but leaves the stored partner id, which later tells whose money an update
 * carries.
 */
#include "UI/Dialog/PersonalTradeDialog_cl.h"

#include <string>

#include "UiMovie/VScaleformValue.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Script/ScriptHookJournal.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/MessageBoxDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIManager.h"
#include "UI/UIPanelLookup.h"
#include "UI/UIRegistry.h"
#include "UI/UIText.h"

QM_REGISTER_INGAME_UI(PersonalTradeDialog_cl);

std::span<const UICallbackEntry> PersonalTradeDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadPersonalTrade"),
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
constexpr int kRequestCountdown = 99;
constexpr int kInventoryGap = 20;

// Zero and negative amounts both show as "0", so a minus sign cannot reach the movie.
std::wstring MoneyText(std::int64_t money) { return money > 0 ? std::to_wstring(money) : std::wstring(L"0"); }

// Reads a number of the panel's stage object. A missing stage or a value that is not numeric gives
// -1, which PlaceBesideInventory takes as a reason not to move anything.
int StageValue(const VScaleformValue& panel, const char* name) {
    const VScaleformValueConst stage = panel.GetMember("stage");
    if (!stage.IsDefined()) return -1;
    const VScaleformValueConst value = stage.GetMember(name);
    return value.IsNumeric() ? static_cast<int>(value.GetNumber()) : -1;
}
// Unlike StageValue, a missing number counts as 0 here, because the result is added as an offset
// and 0 leaves the position as it is.
int PanelNumber(const VScaleformValue& panel, const char* name) {
    const VScaleformValueConst value = panel.GetMember(name);
    return value.IsNumeric() ? static_cast<int>(value.GetNumber()) : 0;
}
}  // namespace PersonalTradeTexts

// 0 stands for no own player; the methods that must tell the two sides apart return early on it.
std::uint32_t PersonalTradeDialog_cl::_MyId() {
    const CMyPlayer* me = GetMyPlayer();
    return me ? me->GetID() : 0;
}

// A nonzero id is stored before the password check, so the target survives the early return. A
// call with 0 skips both the storing and the check and goes on with the stored target.
void PersonalTradeDialog_cl::RequestTrade(std::uint32_t targetId) {
    if (targetId != 0) {
        m_dwRequestTarget = targetId;
        auto* inventory = FindInGameDialog<InventoryDialog_cl>();
        if (inventory && inventory->GetTradePasswordState(true) != InventoryDialog_cl::kPasswordSettled) {
            (void)inventory->CheckTradePassword(InventoryDialog_cl::eTradePassword_RequestTrade);
            return;
        }
    }
    ScriptHookJournal::Record("PersonalTradeDialog_cl.RequestTrade 0 %u", m_dwRequestTarget);
}

// Works in two passes like RequestTrade: a nonzero id stores the requester, state and countdown
// and may stop at the password, while 0 goes straight to the message box for the stored partner.
// Without an inventory nothing is stored at all.
void PersonalTradeDialog_cl::OnTradeRequest(std::uint32_t requesterId) {
    namespace T = PersonalTradeTexts;
    InGamePanel_cl* panel = GetInGamePanel();
    auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
    if (!inventory) return;
    if (requesterId != 0) {
        m_dwPartnerId = requesterId;
        m_iTradeRequestState = eTradeRequest_Asking;
        m_iCountdown = T::kRequestCountdown;
        if (inventory->GetTradePasswordState(true) != InventoryDialog_cl::kPasswordSettled) {
            (void)inventory->CheckTradePassword(InventoryDialog_cl::eTradePassword_AcceptTrade);
            return;
        }
    }
    // The requester is looked up again by id on each pass, since the player object may have gone
    // while the password was being entered; then no box is shown.
    const CPlayer* requester = g_pObjectMng ? g_pObjectMng->GetPlayer(m_dwPartnerId) : nullptr;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!requester || !box) return;
    const std::wstring name = requester->GetNameW();
    // The box's callback runs later, so it takes a copy of the id; a request arriving meanwhile
    // may change m_dwPartnerId.
    const std::uint32_t partner = m_dwPartnerId;
    // The trade password is asked once it exists; until then the first
    // button accepts at once.
    box->ShowMessageBox(kAskingBoxId, kAskingBoxId,
                        [partner](int button) {
                            CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
                            // Button 0 answers with 1 (accept) and button 1 with 0 (refuse);
                            // another button value sends nothing.
                            if (button == 0) socket.send_eSUB_CMD_TRADE_ACCEPT(partner, 1);
                            else if (button == 1) socket.send_eSUB_CMD_TRADE_ACCEPT(partner, 0);
                        },
                        name.c_str());
    const std::wstring countdown = std::to_wstring(m_iCountdown);
    // The box was opened with the name alone; this second text adds the countdown, so it has to
    // follow ShowMessageBox.
    box->UpdateMessageBox(kAskingBoxId, FormatUITextW(kAskingBoxId, {name.c_str(), countdown.c_str()}).c_str());
}

// Centres the trade window and the inventory as one pair with a gap between them, then adds the
// panel's own offset.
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
    // With a stage 1920 wide, windows 400 and 500 wide and no offset, x is (1920 - 400 - 500 - 20)
    // / 2 = 500. The inventory then starts at 500 + 400 + 20 = 920 and ends at 1420, leaving 500
    // on both sides.
    const int x = (stageWidth - w1 - w2 - T::kInventoryGap) / 2 + T::PanelNumber(*movie, "CurPosX");
    // Only the inventory's height counts, so the two windows share their top edge: a stage 1080
    // high and an inventory 600 high give 240.
    const int y = (stageHeight - h2) / 2 + T::PanelNumber(*movie, "CurPosY");
    SetPosition(x, y);
    inventory->SetPosition(x + w1 + T::kInventoryGap, y);
}

void PersonalTradeDialog_cl::OnUpdateItem(std::uint32_t characterId, const STItemInfo& item,
                                          const std::vector<STItemSocketInfo>& sockets,
                                          const STItemBroachInfo& broach, const STTradeItemInfo& package) {
    const std::uint32_t me = _MyId();
    if (me == 0) return;
    // The partner's items take slots 0 to kSideSlots - 1 and the own ones the next kSideSlots.
    // Whoever is not the own player counts as the partner.
    const int first = characterId == me ? kSideSlots : 0;
    for (int slot = first; slot < first + kSideSlots; ++slot) {
        OfferedItem& offered = m_Slots[slot];
        // The first free slot is taken, so a gap left by a withdrawn item is filled before later
        // slots.
        if (offered.filled) continue;
        offered = OfferedItem{item, sockets, broach, package, true};
        InvokeRoot("ShowItemDesc", {static_cast<double>(slot), true});
        return;
    }
    CDebugLog::ShowLog(2, "PersonalTradeDialog_cl::OnUpdateItem>> no free slot for item %d", item.itemId);
}

// Takes an item back out of the trade: slots are matched by the item's serial, emptied and hidden
// in the movie. Both sides are searched, and the loop goes on after a match.
void PersonalTradeDialog_cl::ShowItemDesc(const STItemInfo& item) {
    for (int slot = 0; slot < kSlots; ++slot) {
        OfferedItem& offered = m_Slots[slot];
        if (!offered.filled || offered.item.serial != item.serial) continue;
        offered = OfferedItem{};
        InvokeRoot("ShowItemDesc", {static_cast<double>(slot), false});
    }
}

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
    if (characterId == me) m_bMyChecked = checked;
    else m_bPartnerChecked = checked;
    _ShowStatus();
}

// Rebuilds the whole status display from the two check flags, so it can be called after either
// changes.
void PersonalTradeDialog_cl::_ShowStatus() {
    namespace T = PersonalTradeTexts;
    const std::wstring partner = GetUITextW(m_bPartnerChecked ? T::kChecked : T::kNotChecked);
    const std::wstring mine = GetUITextW(m_bMyChecked ? T::kChecked : T::kNotChecked);
    // The button's text follows the own flag only; the partner's check does not change it.
    const std::wstring button = GetUITextW(m_bMyChecked ? T::kMyChecked : T::kMyNotChecked);
    const bool both = m_bMyChecked && m_bPartnerChecked;
    const std::wstring info = GetUITextW(both ? T::kBothChecked : T::kWaiting);
    InvokeRoot("SetTargetTradeStatus", {m_bPartnerChecked, partner.c_str()});
    InvokeRoot("SetMyTradeStatus", {m_bMyChecked, mine.c_str(), button.c_str()});
    InvokeRoot("SetInfoText", {info.c_str()});
    // Finishing the trade is enabled only while both flags are set, and goes off again when one
    // side takes its check back.
    InvokeRoot("SetEnableTradeDone", {both});
}

// Brings the stored offers and the movie back to an empty trade together. The flags must be
// cleared before _ShowStatus, which draws from them.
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
    // The reset follows the base class's Open and is left out while there is no own player.
    if (_MyId() != 0) _ResetSides();
}
