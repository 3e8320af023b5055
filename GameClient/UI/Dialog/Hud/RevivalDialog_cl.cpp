/*
 * Offers the player a way to revive, counts down the time to choose and sends the choice to the
 * server. Open starts the countdown and Update runs it; both call RefreshKind, which picks the
 * revival kind from the maze row, buffs, bags, cash price and free revivals, and ShowKindInfo
 * draws that kind in the movie. A button click or the end of the countdown goes to Send, which
 * requests the revival or starts leaving the maze. An offer from another player arrives through
 * RecvRevivalParty and holds its place against RefreshKind until Close resets the state. The
 * methods share revivalKind, revivalItemId and countdown, so a search for an item must come before
 * its display or use.
 */
#include "UI/Dialog/Hud/RevivalDialog_cl.h"

#include <cmath>
#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraModifierBase_cl.h"
#include "Camera/GameDirector.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/CBattleOperationManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include <cstdint>
#include "Table/Rows/ItemRules.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/InventoryRecords.h"
#include "Network/Records/ItemRecords.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_CASHBILLING_INFO.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(RevivalDialog_cl);

// A revival item's use value is its revival grade (1 or 2); the cash
// revival item's use kind is 13 and its use value the key of its
// tb_CashBilling_Info row.
namespace RevivalColumns {
// A revival item's classify kind byte and use kind.
constexpr int kItemClassA = 11;
constexpr int kItemClassB = 76;
constexpr int kUseKindRevival = 2;
constexpr int kLockedFlag = 2;
}  // namespace RevivalColumns

namespace {

// Texts of the window.
constexpr std::uint32_t kTextRemain = 508, kTextLimitBody = 509, kTextTitle = 510, kTextSeconds = 511,
                        kTextOpenTitle = 512, kTextBuffBody = 513, kTextItemBody = 514, kTextInPlace = 515,
                        kTextPartyBody = 516, kTextGrade2Body = 517, kTextNoneBody = 518, kTextRule1Body = 519,
                        kTextKiller = 669, kTextLeave = 672, kTextFreeTitle = 18307, kTextFreeBody = 18308,
                        kTextCashTitle = 18309, kTextCashBody = 18310, kTextRespawnWait = 60518;
constexpr int kBuffEffectRevival = 1;
constexpr int kMazeTypeInPlace = 5;
constexpr int kZoneTypeInPlace = 11;
constexpr int kZoneTypeMasked = 12;
constexpr int kCameraAnimationModifier = 3;
constexpr int kChatWindow = 9;
constexpr int kLastDialog = 105;
constexpr unsigned kDialogFlagClose = 0x4;

// Null outside a maze, without the resource handler or for a world without a row; callers then
// apply no maze rule and no revival limit.
const TB_MAZE_INFO* RevivalMazeRow() {
    if (!g_bInMaze || !g_pWorldResourceHandler) return nullptr;
    return CTableManager::FindMazeInfo(static_cast<std::uint16_t>(static_cast<std::uint16_t>(g_pWorldResourceHandler->GetCurrentWorldId())));
}

int RevivalMazeType() {
    const TB_MAZE_INFO* row = RevivalMazeRow();
    return row ? row->mazeKind : -1;
}

std::wstring RevivalText(std::uint32_t id) { return GetUITextW(id); }

// Goes from the item row to its script row for the icon name; if either is missing the result is
// an empty string, not a bare ".png".
std::wstring RevivalItemIcon(std::uint32_t itemId) {
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    return script ? script->iconName + L".png" : std::wstring();
}

// The server clock's seconds, 0 while it is not valid.
std::int64_t RevivalServerNow() {
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    return clock.IsValid() ? clock.GetServerTime() : 0;
}

// The price of the cash revival, 0 when it cannot be bought (a client root
// without the revival item has no cash revival: nothing is missing).
std::uint32_t CashRevivalPrice() {
    const TB_ITEM* item = CTableManager::FindItemQuiet(RevivalDialog_cl::kCashRevivalItem);
    if (!item || item->useKind != RevivalDialog_cl::kCashRevivalType) return 0;
    const std::uint32_t key = item->useValue;
    // The billing table is keyed by 16 bits. Without this test the cast below would pick a wrong
    // row: 65537 would become key 1.
    if (key > 0xFFFF) return 0;
    const TB_CASHBILLING_INFO* billing = CTableManager::FindCashBillingInfo(static_cast<std::uint16_t>(key));
    return billing ? billing->optionPrices[0] : 0;
}

}  // namespace

std::span<const UICallbackEntry> RevivalDialog_cl::CallbackTable() {
    // Static storage keeps the returned span valid after the function ends.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadRevival"),
        UICallback<&RevivalDialog_cl::onRevivalBtnClick>("onRevivalBtnClick", "n"),
    };
    return kTable;
}

std::wstring RevivalDialog_cl::_TimeMessage() const {
    if (reviveInPlace == 1) return RevivalText(kTextInPlace);
    // The cast drops the fraction, so 9.7 seconds left reads as 9.
    const std::wstring seconds = std::to_wstring(static_cast<int>(countdown));
    return FormatUITextW(kTextSeconds, {seconds.c_str()});
}

std::vector<RevivalDialog_cl::RevivalEntry>& RevivalDialog_cl::PendingRevivalEntries() {
    // The list is built on first use and belongs to no single opening of the window; callers get a
    // reference and change the one shared list.
    static std::vector<RevivalEntry> entries;
    return entries;
}

void RevivalDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    infoShown = false;
    const int mazeType = RevivalMazeType();
    // Decides how leaving works later: with 1, _LeaveAction sends a revival request instead of
    // running the exit flow, and the time text becomes a fixed message.
    reviveInPlace = g_bInMaze && (mazeType == kMazeTypeInPlace || g_nCurrentMazeKind == kZoneTypeInPlace) ? 1 : 0;
    // Opening again while the box is active must not restart the countdown or repeat the work
    // below; only infoShown and reviveInPlace have been renewed by then.
    if (m_bBoxActive) return;
    m_bBoxActive = true;
    countdown = kOpenSeconds;
    RefreshKind();
    InvokeRoot("OpenRevivalBox", {static_cast<int>(countdown), RevivalText(kTextOpenTitle), _TimeMessage()});

    // Windows that close with the revival window's opening, through the
    // panel's toggle (so they leave its open stack), with their close flag
    // off meanwhile.
    if (InGamePanel_cl* panel = GetInGamePanel()) {
        for (int index = 0; index <= kLastDialog; ++index) {
            // This window is open by now, so toggling its own index would close it again.
            if (index == kWindowIndex) continue;
            auto* dialog = panel->GetDialogAs<QuillmarchDialogBase_cl>(index);
            if (!dialog || !dialog->IsOpen() || !(dialog->GetAttribute() & kDialogFlagClose)) continue;
            const unsigned attribute = dialog->GetAttribute();
            dialog->SetAttribute(attribute & ~kDialogFlagClose);
            panel->Toggle(index, nullptr);
            dialog->SetAttribute(attribute);
        }
    }

    // The killer, masked in a masked zone.
    CMyPlayer* me = GetMyPlayer();
    // No player, no object manager or no mover under the hit id gives null, and then no killer
    // line goes to the chat.
    CMoverEx* killer = me && g_pObjectMng ? g_pObjectMng->GetMoverObject(me->GetHitID()) : nullptr;
    if (killer) {
        std::wstring name = killer->GetNameW();
        if (g_bInMaze && g_nCurrentMazeKind == kZoneTypeMasked) name = MaskNameW(name.c_str(), false);
        if (auto* chat = GetInGamePanel() ? GetInGamePanel()->GetDialogAs<ChattingDialog_cl>(kChatWindow) : nullptr)
            chat->ReceiveSystemMessage(4, 8, FormatUITextW(kTextKiller, {name.c_str()}), std::wstring(), 0);
    }
    UIManager::GetInstance().ShowMouseCursor(true);
}

void RevivalDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    // A countdown below zero means the time-out has already been sent. Returning here keeps it
    // from being sent again in every later frame.
    if (!m_bBoxActive || countdown < 0.0f) return;
    // Comparing rounded-up seconds before and after the step limits the movie calls to
    // whole-second changes: going from 9.5 to 9.4 gives 10 both times and calls nothing.
    const int before = static_cast<int>(std::ceil(countdown));
    countdown -= seconds;
    if (countdown < 0.0f) {
        Send(kKindTimeOut);
    } else {
        if (static_cast<int>(std::ceil(countdown)) != before)
            InvokeRoot("SetRevivalTime", {static_cast<int>(countdown), _TimeMessage()});
        // Runs in each frame of the countdown, so a buff gained or an item lost while the window
        // is open can change the offer.
        RefreshKind();
    }
    const CBattleOperationManager& operation = CBattleOperationManager::GetInstance();
    if (operation.m_DeathTime > 0) {
        const std::wstring left = std::to_wstring(operation.GetRemainingRespawnWait(RevivalServerNow()));
        InvokeRoot("SetRevivalText", {FormatUITextW(kTextRespawnWait, {left.c_str()})});
    }
}

void RevivalDialog_cl::RefreshKind() {
    CMyPlayer* me = GetMyPlayer();
    // A party offer is final for this opening: the kind stays until Close sets it back to
    // kKindNone.
    if (!me || !GetInGamePanel() || revivalKind == kKindParty) return;
    // Starting from the present kind means that without a maze row nothing changes.
    int candidate = revivalKind;
    if (const TB_MAZE_INFO* row = RevivalMazeRow()) {
        const int rule = static_cast<int>(row->extraNumber);
        if (rule == 1) {
            candidate = kKindRule1;
        } else if (rule == 2) {
            candidate = kKindRespawnWait;
        } else {
            const bool special =
                g_bInMaze && (g_nCurrentMazeKind == kMazeTypeInPlace || g_nCurrentMazeKind == kZoneTypeInPlace);
            // The search runs even when a buff will win, and it also renews revivalItemId, which
            // ShowKindInfo and Send read.
            int c = SearchRevivalItem();
            // A buff goes before an item, and an item before the cash revival. If nothing is
            // found, the present kind stays unless cash can replace it.
            if (me->HasBuffEffectType(kBuffEffectRevival)) {
                c = kKindBuff;
            } else if (c == kKindNone) {
                c = revivalKind;
                if (!special && CashRevivalPrice() != 0) c = kKindCash;
            }
            // Value 1 is the total and value 0 the number used. A total of 3 with 1 used leaves 2,
            // so the free kind wins even over a buff; 3 of 3 leaves 0 and c stands. The 64-bit
            // difference may go below zero.
            const std::int64_t left =
                static_cast<std::int64_t>(me->GetRevivalValue(1)) - static_cast<std::int64_t>(me->GetRevivalValue(0));
            candidate = left < 1 || special ? c : kKindFree;
        }
    }
    // The kind starts as kKindNone, so a result of none would look like no change and never be
    // drawn. infoShown lets it through once, and again in later frames while ShowKindInfo still
    // lacks the movie root or the inventory.
    if (candidate != revivalKind || (candidate == kKindNone && !infoShown)) {
        revivalKind = candidate;
        ShowKindInfo(revivalKind);
    }
}

// Looks through bags 2 and 13 and returns at the first usable grade 1 item. The first grade 2 item
// is only remembered: if bag 2 holds a grade 2 item and bag 13 a grade 1 item, the id of the
// latter replaces it and kKindItem is returned.
int RevivalDialog_cl::SearchRevivalItem() {
    InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>();
    if (!inventory) return kKindNone;
    // Cleared only once the inventory is there, so a missing inventory leaves the last found id in
    // place.
    revivalItemId = 0;
    bool grade2 = false;
    for (int bag : {2, 13}) {
        for (const InventoryDialog_cl::BagItemEntry& entry : inventory->GetBagItemList(bag)) {
            if (entry.locked || !entry.row || !entry.classify) continue;
            const int itemClass = entry.classify->subKind;
            if (itemClass != RevivalColumns::kItemClassA && itemClass != RevivalColumns::kItemClassB) continue;
            if (entry.classify->useType != RevivalColumns::kUseKindRevival) continue;
            const int grade = entry.row->useValue;
            if (grade == 1) {
                revivalItemId = entry.item->itemId;
                return kKindItem;
            }
            if (grade == 2 && !grade2) {
                grade2 = true;
                revivalItemId = entry.item->itemId;
            }
        }
    }
    return grade2 ? kKindItemGrade2 : kKindNone;
}

// Gathers icon, count, title, body and the enabled state for one kind and hands them to the movie
// in a single call at the end. Without the movie root or the inventory it draws nothing and leaves
// infoShown as it was.
void RevivalDialog_cl::ShowKindInfo(int kind) {
    InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>();
    if (!GetRootValue() || !inventory) return;
    infoShown = true;
    std::wstring icon, title, body;
    int count = 0;
    bool enabled = true;
    bool limitReached = false;
    if (kind == kKindItem || kind == kKindItemGrade2) {
        const STItemInfo* item = inventory->FindItemById(static_cast<std::uint32_t>(revivalItemId));
        if (!item) {
            CDebugLog::ShowLog(2, "SetRevivalDlgInfo invalid item");
            // The remembered item has left the bags, so look for another. Only the local kind
            // changes here, not revivalKind; if nothing is found, the default case below shows the
            // text for no revival.
            kind = SearchRevivalItem();
            if (kind == kKindItem || kind == kKindItemGrade2)
                item = inventory->FindItemById(static_cast<std::uint32_t>(revivalItemId));
        }
        count = inventory->GetItemCount(static_cast<std::uint32_t>(revivalItemId));
        if (item) icon = RevivalItemIcon(static_cast<std::uint32_t>(revivalItemId));
        if (count < 1) enabled = false;
    }
    const TB_MAZE_INFO* row = RevivalMazeRow();
    const int limit = row ? static_cast<int>(row->revivalLimit) : 0;
    // A limit applies only under maze rule 0, and a limit of 0 means there is none.
    const bool hasLimit = row && static_cast<int>(row->extraNumber) == 0 && limit > 0;
    if (kind == kKindItem || kind == kKindItemGrade2 || kind == kKindCash || kind == kKindFree) {
        if (hasLimit) {
            const std::wstring used = std::to_wstring(usedRevivals), most = std::to_wstring(limit);
            InvokeRoot("SetRemainReviveNum",
                       {FormatUITextW(kTextRemain, {used.c_str(), most.c_str()}), usedRevivals, limit});
            // With a limit of 3 and 3 revivals used the button goes off, and bodyOr swaps the
            // usual body for the limit text.
            if (usedRevivals >= limit) enabled = false, limitReached = true;
        }
    }
    const auto bodyOr = [&](std::uint32_t text) { return RevivalText(limitReached ? kTextLimitBody : text); };
    switch (kind) {
    case kKindBuff: {
        // Buff and party revivals do not count against the limit, so the remaining-revivals
        // display is blanked.
        if (hasLimit) InvokeRoot("SetRemainReviveNum", {L"", 0, 0});
        CMyPlayer* me = GetMyPlayer();
        const int slot = me ? me->FindBuffByEffectType(kBuffEffectRevival) : -1;
        if (slot >= 0) {
            const TB_BUFF* buff = CTableManager::FindBuff(static_cast<std::uint16_t>(me->GetBuffSlot(slot).buffId));
            const TB_BUFF_SCRIPT* script = buff ? CTableManager::FindBuffScript(buff->scriptId) : nullptr;
            if (script) icon = script->iconName + L".png";
        }
        title = RevivalText(kTextTitle), body = RevivalText(kTextBuffBody);
        break;
    }
    case kKindItem: title = RevivalText(kTextTitle), body = bodyOr(kTextItemBody); break;
    case kKindItemGrade2: title = RevivalText(kTextTitle), body = bodyOr(kTextGrade2Body); break;
    case kKindParty: {
        if (hasLimit) InvokeRoot("SetRemainReviveNum", {L"", 0, 0});
        icon = RevivalItemIcon(static_cast<std::uint32_t>(reviverItemId));
        std::wstring name;
        const CParty& party = CParty::GetInstance();
        // The force is asked only when there is no party. A reviver found in neither leaves the
        // name empty, and the offer is still shown.
        if (party.IsParty()) {
            if (const SPartyInfo* member = party.FindPartyUser(static_cast<std::uint32_t>(reviverId)))
                name = member->GetName();
        } else if (const ForceMemberInfo* member =
                       CForceMgr::GetInstance().FindMember(static_cast<std::uint32_t>(reviverId))) {
            name = member->name;
        }
        title = RevivalText(kTextTitle), body = FormatUITextW(kTextPartyBody, {name.c_str()});
        break;
    }
    case kKindCash: {
        const std::uint32_t price = CashRevivalPrice();
        // The sign is tested before the cast, since a cash value of -1 would become 4294967295 and
        // cover any price.
        const bool purchasable = price != 0 && inventory->GetCash() >= 0 &&
                                 static_cast<std::uint32_t>(inventory->GetCash()) >= price;
        // Keeps the button off when the limit above has already disabled it, however much cash
        // there is.
        enabled = purchasable && enabled;
        icon = RevivalItemIcon(kCashRevivalItem);
        const std::wstring digits = std::to_wstring(price);
        title = FormatUITextW(kTextCashTitle, {digits.c_str()}), body = bodyOr(kTextCashBody);
        break;
    }
    case kKindFree: {
        CMyPlayer* me = GetMyPlayer();
        const std::int64_t total = me ? me->GetRevivalValue(1) : 0;
        // The same difference as in RefreshKind, shown as left over total: 3 with 1 used reads
        // "2/3".
        const std::int64_t left = me ? total - static_cast<std::int64_t>(me->GetRevivalValue(0)) : 0;
        icon = RevivalItemIcon(kFreeRevivalItem);
        const std::wstring text = std::to_wstring(left) + L"/" + std::to_wstring(total);
        title = FormatUITextW(kTextFreeTitle, {text.c_str()}), body = bodyOr(kTextFreeBody);
        break;
    }
    case kKindRule1: title = RevivalText(kTextTitle), body = RevivalText(kTextRule1Body), enabled = false; break;
    case kKindRespawnWait: {
        // This is the wait at the moment of drawing; Update rewrites the text while m_DeathTime is
        // above 0.
        const std::wstring left = std::to_wstring(
            CBattleOperationManager::GetInstance().GetRemainingRespawnWait(RevivalServerNow()));
        title = RevivalText(kTextTitle), body = FormatUITextW(kTextRespawnWait, {left.c_str()}), enabled = false;
        break;
    }
    default: title = RevivalText(kTextTitle), body = RevivalText(kTextNoneBody), enabled = false; break;
    }
    InvokeRoot("SetReviveItem", {icon, count, title, body, enabled});
}

ScaleformListenerResult_t* RevivalDialog_cl::onRevivalBtnClick(VOnExternalInterfaceCall* call) {
    const int button = UIArgInt(call, 0);
    // Button 1 takes the offer on display. Button 2 leaves, but while battle-operation score
    // entries exist it goes through the confirmation box first. Any other number is treated like a
    // time-out.
    if (button == 1) Send(revivalKind);
    else if (button == 2)
        Send(CBattleOperationManager::GetInstance().m_ScoreEntries.empty() ? kKindLeaveButton : kKindRespawnWait);
    else Send(kKindTimeOut);
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetCursorMode(false);
    return nullptr;
}

// Sends the request that fits the kind. The window stays open for the revival requests; only the
// exit flow closes it from here. Kinds without a case of their own end in _LeaveAction.
void RevivalDialog_cl::Send(int kind) {
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    switch (kind) {
    case kKindBuff: socket.SendRevivalRequest(1); break;
    case kKindParty: socket.SendRevivalAlternate(); break;
    case kKindCash: socket.SendRevivalRequest(4); break;
    case kKindFree: socket.SendRevivalRequest(3); break;
    case kKindItem:
    case kKindItemGrade2: {
        InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>();
        if (!inventory) break;
        STItemPos where;
        // The item is looked up again because the bags may have changed since it was shown, and
        // the use request needs its present position and serial.
        const STItemInfo* item = inventory->FindItemById(static_cast<std::uint32_t>(revivalItemId), &where);
        if (!item) {
            // The item is gone: choose a kind anew and send nothing, so the player has to click
            // again.
            RefreshKind();
            break;
        }
        STItemUseInfo use;
        use.pos = where;
        use.value = item->serial;
        use.valueByte = 1;
        socket.send_eSUB_CMD_ITEM_USE(use);
        break;
    }
    case kKindRespawnWait:
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(kConfirmLeaveBox, kConfirmLeaveBox, [](int button) {
                // Only button 0 confirms. The window is looked up afresh when the answer comes
                // instead of being captured, so an answer after it has gone does nothing.
                if (button != 0) return;
                if (RevivalDialog_cl* revival = FindInGameDialog<RevivalDialog_cl>()) revival->RunExitFlow();
            });
        break;
    default: _LeaveAction(); break;
    }
}

void RevivalDialog_cl::_LeaveAction() {
    // Outside an in-place maze leaving means the exit flow; inside one the player stays and asks
    // for revival type 2.
    if (reviveInPlace == 0) RunExitFlow();
    else CPacketParser::GetInstance().GetSocket().SendRevivalRequest(2);
}

void RevivalDialog_cl::RunExitFlow() {
    std::wstring text = RevivalText(kTextLeave);
    const auto& escapes = VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(kEscapeBoxList);
    // The first escape box's entity id is the key of a district row, whose name fills the leave
    // text. A missing row gives an empty name; without any box the text goes out unfilled.
    if (!escapes.empty() && escapes.front()) {
        const TB_DISTRICT* district =
            CTableManager::FindDistrict(static_cast<std::int16_t>(escapes.front()->GetEntityID()));
        const std::wstring name = district ? GetUITextW(district->nameTextId) : std::wstring();
        text = FormatUITextW(kTextLeave, {name.c_str()});
    }
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (auto* chat = panel->GetDialogAs<ChattingDialog_cl>(kChatWindow))
            chat->ReceiveSystemMessage(4, 8, text, std::wstring(), 0);
    if (g_spMainCamera)
        if (CameraModifierBase_cl* modifier = g_spMainCamera->GetModifier(kCameraAnimationModifier))
            modifier->SetEnable(false);
    if (g_pGameDirector) g_pGameDirector->RunQueuedCallables();
    // Closing resets the kind and the reviver, so nothing after this point may rely on them.
    CloseAndRestoreCursor();
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_EXIT_MAZE_REQ(0, 0, 0, 1);
}

// Replaces whatever was offered with the party kind and restarts the countdown. As RefreshKind
// returns early for this kind, later updates cannot take the offer away.
void RevivalDialog_cl::RecvRevivalParty(std::uint32_t newReviverId, std::uint32_t itemId) {
    reviverId = static_cast<int>(newReviverId);
    reviverItemId = static_cast<int>(itemId);
    revivalKind = kKindParty;
    countdown = kPartySeconds;
    VSmartPtr<VScaleformValue> root = GetRootValue();
    // The movie keeps its own full time, which has to match the restarted countdown; a failure is
    // only logged and the offer is still drawn.
    if (!root || !root->SetMember("maxTime", static_cast<double>(kPartySeconds)))
        CDebugLog::ShowLog(2, "RecvRevivalParty invalid maxTime member");
    ShowKindInfo(kKindParty);
}

void RevivalDialog_cl::_RestoreCursor() {
    InGamePanel_cl* panel = GetInGamePanel();
    // In UI mode the panel itself must leave cursor mode; otherwise hiding the mouse cursor that
    // Open showed is enough.
    if (panel && panel->IsUIMode()) {
        panel->SetCursorMode(false);
    } else {
        UIManager::GetInstance().ShowMouseCursor(false);
    }
}

void RevivalDialog_cl::Close() {
    InGameWindow_cl::Close();
    m_bBoxActive = false;
    InvokeRoot("RemoveRevivalBox");
    // Without this reset a past party offer would keep RefreshKind from choosing a kind at the
    // next opening.
    revivalKind = kKindNone;
    reviverId = 0;
    reviverItemId = 0;
    infoShown = false;
    _RestoreCursor();
    CBattleOperationManager& operation = CBattleOperationManager::GetInstance();
    // Clearing the death time ends the respawn-wait text that Update writes; without score entries
    // the value is left alone.
    if (!operation.m_ScoreEntries.empty()) operation.m_DeathTime = 0;
}

void RevivalDialog_cl::CloseAndRestoreCursor() {
    // Toggle is called only while the window is open, because it switches the state and could open
    // a closed one. The cursor is restored in either case.
    if (IsOpen() && m_bBoxActive)
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
    _RestoreCursor();
}
