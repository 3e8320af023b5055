#include "Manager/CRouletteEventManager.h"

#include <iterator>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/ItemDataColumns.h"
#include "Network/Records/StateRecords.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DICE_EVENT.h"
#include "Table/Rows/TB_DICE_REWARD.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_RSP_EVENT.h"
#include "UI/Dialog/Events/RouletteEventDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Items/ItemUseColumns.h"
#include "UI/Dialog/MessageBoxDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIManager.h"
#include "UI/UIPanelLookup.h"

namespace RouletteEvents {

RouletteEventDialog_cl* Window() {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<RouletteEventDialog_cl>(RouletteEventDialog_cl::kWindowIndex) : nullptr;
}

RouletteEventDialog_cl* OpenWindow() {
    RouletteEventDialog_cl* window = Window();
    return window && window->IsOpen() ? window : nullptr;
}

const InventoryDialog_cl* Inventory() {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
}

void ShowCodeBox(std::uint32_t code) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(static_cast<int>(code), static_cast<int>(code), [](int) {});
}

bool OpenAt(std::uint64_t start, std::uint64_t end) {
    const std::int64_t now = CRouletteEventManager::ServerTime();
    return static_cast<std::int64_t>(start) <= now && now <= static_cast<std::int64_t>(end);
}

// The inventory holds at least the needed count of the item.
bool Holds(std::uint32_t itemId, int needed) {
    const InventoryDialog_cl* inventory = Inventory();
    return inventory && inventory->GetItemCount(itemId) >= needed;
}

struct ItemLook {
    std::wstring icon;
    std::wstring mask;
    int grade = 0;
    std::wstring name;
};
// False when the item or its script row is missing.
bool LookOf(std::uint32_t itemId, ItemLook& look) {
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(ItemUseColumns::ScriptId(*item)) : nullptr;
    if (!script) return false;
    look.grade = ItemDataColumns::Grade(*item);
    look.icon = script->f2 + L".png";
    look.mask = UIManager::GetSlotMaskIconPathW(look.grade);
    look.name = ItemUseColumns::DisplayName(*script);
    return true;
}

}  // namespace RouletteEvents

CRouletteEventManager& CRouletteEventManager::GetInstance() {
    static CRouletteEventManager instance;
    return instance;
}

std::int64_t CRouletteEventManager::ServerTime() {
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    return clock.IsValid() ? clock.GetServerTime() : 0;
}

void CRouletteEventManager::Reset() {
    m_bRouletteOn = false;
    m_bRouletteMine = false;
    m_bRspLoaded = false;
    m_Rsp = STRpsInfo{};
    m_bDiceLoaded = false;
    m_Dice = STDiceInfo{};
    m_nMyHand = -1;
    m_bCanPlayRoulette = false;
    m_iDialogUpdates = 0;
}

// ---- roulette -------------------------------------------------------------------------

void CRouletteEventManager::SetRouletteInfo(const STRouletteInfo& info) {
    m_szRouletteTitle = info.rouletteTitle.substr(0, kTitleUnits);
    m_nPlayCount = static_cast<std::int32_t>(info.rouletteId);
    m_bLimited = info.rouletteByte;
    m_nUseLimit = static_cast<std::int32_t>(info.rouletteValue);
    m_nStart = static_cast<std::int64_t>(info.startTime);
    m_nEnd = static_cast<std::int64_t>(info.endTime);
    m_Rewards.clear();
    m_Rewards.reserve(info.slots.size());
    for (const STRouletteSlot& slot : info.slots)
        m_Rewards.push_back(RewardEntry{slot.slotValueA, slot.slotValueB, slot.slotValueC});
    m_bRouletteOn = m_nPlayCount > 0;
    const std::int32_t ticketCount = static_cast<std::int32_t>(info.boardC);
    const bool ticketChanged =
        m_nTicketKind != info.boardA || m_nTicketId != info.boardB || m_nTicketCount != ticketCount;
    m_nTicketKind = info.boardA;
    m_nTicketId = info.boardB;
    m_nTicketCount = ticketCount;
    if (ticketChanged) UpdateDialog(0);
    if (RouletteEventDialog_cl* window = RouletteEvents::OpenWindow(); window && m_bRouletteOn)
        window->RedrawRoulettePage();
}

void CRouletteEventManager::SetRouletteMyInfo(const STU32U64& info) {
    m_nUsed = info.first;
    m_nMyValue = info.second;
    m_bRouletteMine = true;
}

void CRouletteEventManager::OnRouletteUse(const STThreeU32& use) {
    if (!m_bRouletteOn || !m_bRouletteMine) return;
    RouletteEventDialog_cl* window = RouletteEvents::Window();
    if (window) window->SetPending(false);
    const std::int32_t result = static_cast<std::int32_t>(use.values[0]);
    if (result >= 1) {
        RouletteEvents::ShowCodeBox(static_cast<std::uint32_t>(result));
        return;
    }
    m_nUsed = use.values[2];
    if (window && window->IsOpen()) window->SpinToReward(static_cast<int>(use.values[1]));
}

bool CRouletteEventManager::CanPlayRoulette() const {
    if (!m_bRouletteOn || !m_bRouletteMine || m_nPlayCount <= 0) return false;
    if (m_bLimited && static_cast<std::int64_t>(m_nUsed) >= m_nUseLimit) return false;
    const InventoryDialog_cl* inventory = RouletteEvents::Inventory();
    if (!inventory) return false;
    // What the player holds of the ticket, by its kind (1 to 5); any other
    // kind holds nothing.
    using Held = std::int64_t (*)(const InventoryDialog_cl&, std::uint32_t);
    static constexpr Held kHeld[] = {
        [](const InventoryDialog_cl& i, std::uint32_t item) -> std::int64_t { return i.GetItemCount(item); },
        [](const InventoryDialog_cl& i, std::uint32_t) { return i.GetMoney(); },
        [](const InventoryDialog_cl& i, std::uint32_t) { return i.GetEther(); },
        [](const InventoryDialog_cl& i, std::uint32_t) { return i.GetSoulPoint(); },
        [](const InventoryDialog_cl& i, std::uint32_t) -> std::int64_t { return i.GetCash(); },
    };
    const int index = m_nTicketKind - kTicketItem;
    const std::int64_t have =
        index >= 0 && index < static_cast<int>(std::size(kHeld)) ? kHeld[index](*inventory, m_nTicketId) : 0;
    return have >= static_cast<std::int64_t>(m_nTicketCount);
}

void CRouletteEventManager::UpdateDialog(int kind) {
    ++m_iDialogUpdates;
    if (kind > 0 && kind != m_nTicketKind) return;
    m_bCanPlayRoulette = CanPlayRoulette();
    if (RouletteEventDialog_cl* window = RouletteEvents::OpenWindow()) window->RefreshPlayButton(m_bCanPlayRoulette);
}

const CRouletteEventManager::RewardEntry* CRouletteEventManager::FindReward(std::uint32_t id) const {
    if (!m_bRouletteOn || !m_bRouletteMine) return nullptr;
    for (const RewardEntry& entry : m_Rewards)
        if (entry.nId == id) return &entry;
    return nullptr;
}

bool CRouletteEventManager::IsFirstEventOpen() const {
    if (!m_bRouletteOn || !m_bRouletteMine || m_nPlayCount <= 0) return false;
    const std::int64_t now = ServerTime();
    return m_nStart <= now && now <= m_nEnd;
}

// ---- rock-scissors-paper --------------------------------------------------------------

void CRouletteEventManager::SetRspInfo(const STRpsInfo& info) {
    m_Rsp = info;
    m_bRspLoaded = true;
}

bool CRouletteEventManager::IsSecondEventOpen() const {
    return m_bRspLoaded && m_Rsp.rpsEventId != 0 && RouletteEvents::OpenAt(m_Rsp.startTime, m_Rsp.endTime);
}

bool CRouletteEventManager::CanPlaySecondEvent() const {
    if (!IsSecondEventOpen() || m_Rsp.playCount >= m_Rsp.playLimit) return false;
    const auto& rows = CTableManager::GetTable<TB_RSP_EVENT>();
    if (rows.begin() == rows.end()) return false;
    const TB_RSP_EVENT& first = *rows.begin();
    return RouletteEvents::Holds(first.f11, first.f12);
}

int CRouletteEventManager::OpponentHand(int outcome) const {
    // A draw: the same hand.
    if (m_Rsp.rpsValueA != 0) return m_nMyHand;
    // No hand chosen shows hand 0 whatever the outcome.
    if (m_nMyHand < 0) return 0;
    switch (outcome) {
        case 1: return (m_nMyHand + 1) % 3;
        case 2: return (m_nMyHand + 2) % 3;
        default: return 0;
    }
}

void CRouletteEventManager::ShowRspResult(int outcome, int value) {
    RouletteEventDialog_cl* window = RouletteEvents::Window();
    if (!window) return;
    // A draw shows outcome 0 and the player's own hand.
    const int shownOutcome = m_Rsp.rpsValueA != 0 ? 0 : outcome;
    window->ShowRPSResult(shownOutcome, OpponentHand(outcome), value);
}

void CRouletteEventManager::ShowRspReward(int outcome, std::uint32_t itemId, std::uint32_t count, int value) {
    ShowRspResult(outcome, value);
    RouletteEventDialog_cl* window = RouletteEvents::Window();
    RouletteEvents::ItemLook look;
    if (!window || !RouletteEvents::LookOf(itemId, look)) return;
    window->ShowRPSReward(look.icon, look.mask, look.grade, look.name, count);
}

// ---- dice -----------------------------------------------------------------------------

void CRouletteEventManager::SetDiceInfo(const STDiceInfo& info) {
    m_Dice = info;
    m_bDiceLoaded = true;
}

bool CRouletteEventManager::IsThirdEventOpen() const {
    return m_bDiceLoaded && m_Dice.diceEventId != 0 && RouletteEvents::OpenAt(m_Dice.startTime, m_Dice.endTime);
}

bool CRouletteEventManager::CanPlayThirdEvent() const {
    if (!IsThirdEventOpen()) return false;
    const auto& rows = CTableManager::GetTable<TB_DICE_EVENT>();
    if (rows.begin() == rows.end()) return false;
    const TB_DICE_EVENT& first = *rows.begin();
    return RouletteEvents::Holds(first.f5, first.f6);
}

void CRouletteEventManager::ShowDiceResult(const STDiceTry& result) {
    RouletteEventDialog_cl* window = RouletteEvents::Window();
    if (!window) return;
    if (window->IsOpen()) window->StopDicePresentation();
    window->ShowDiceResult(result.tryByte, DicePosition(result.info));
    // Slot 0 the item itself; slots 1 and 2 the two dice rewards.
    struct Slot {
        std::uint32_t itemId;
        std::uint32_t count;
    };
    Slot slots[kDiceRewardSlots] = {{result.tryValueA, result.tryValue16}, {0, 0}, {0, 0}};
    const std::uint32_t rewardIds[2] = {result.tryValueB, result.tryValueC};
    for (int i = 0; i < 2; ++i) {
        if (rewardIds[i] == 0) continue;
        if (const TB_DICE_REWARD* row = CTableManager::FindDiceReward(rewardIds[i])) slots[i + 1] = {row->f2, row->f5};
    }
    for (int slot = 0; slot < kDiceRewardSlots; ++slot) {
        RouletteEvents::ItemLook look;
        if (slots[slot].itemId == 0 || !RouletteEvents::LookOf(slots[slot].itemId, look)) continue;
        window->SetDiceRewardSlot(slot, look.icon, look.mask, slots[slot].count);
    }
}

void CRouletteEventManager::BuildDiceCharacterImagePath(int pose, std::wstring* out) {
    if (!out) return;
    out->clear();
    const CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    static constexpr const wchar_t* kPosePrefix[] = {
        L"LocalizeImage/Dice/Character/Stand/Dice_STAND",
        L"LocalizeImage/Dice/Character/Jump/Dice_JUMP",
        L"LocalizeImage/Dice/Character/Complete/Dice_COMPLETE",
    };
    static constexpr const wchar_t* kClassPart[] = {L"PC_A", L"PC_B", L"PC_C", L"PC_D", L"PC_E",
                                                    L"PC_F", L"PC_G", L"PC_H", L"PC_I"};
    if (pose >= 0 && pose < 3) *out += kPosePrefix[pose];
    *out += L"_";
    const int characterClass = me->GetClass();
    if (characterClass >= 1 && characterClass <= 9) *out += kClassPart[characterClass - 1];
    *out += L".png";
}
