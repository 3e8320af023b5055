/*
 * Keeps the server's records for three ticket mini games and answers from them whether each is
 * open or playable, and what the shared window has to draw. Each setter replaces its record and
 * raises a received flag, and the checks read that flag before the data. The roulette needs two
 * messages, its own record and the player's, before it counts as present. Answers to a play go
 * straight to the window. The window supplies the inventory counts and item looks, so the can-play
 * checks fail without an inventory.
 */
#include "Manager/CRouletteEventManager.h"

#include <iterator>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include <cstdint>
#include "Network/Records/StateRecords.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_DICE_EVENT.h"
#include "Table/Rows/TB_DICE_REWARD.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_RSP_EVENT.h"
#include "UI/Dialog/Events/RouletteEventDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindows.h"

namespace RouletteEvents {

// Gives null for a closed window as well as a missing one, so redraws are skipped when nobody sees
// them. The result calls below fetch the dialog directly where they must also reach a closed
// window.
RouletteEventDialog_cl* OpenWindow() {
    RouletteEventDialog_cl* window = InGameWindows::Dialog<RouletteEventDialog_cl>();
    return window && window->IsOpen() ? window : nullptr;
}

void ShowCodeBox(std::uint32_t code) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(static_cast<int>(code), static_cast<int>(code), [](int) {});
}

// Compares as signed, like the server clock. With start 100 and end 200, times 100 and 200 are
// open and 201 is not.
bool OpenAt(std::uint64_t start, std::uint64_t end) {
    const std::int64_t now = CRouletteEventManager::ServerTime();
    return static_cast<std::int64_t>(start) <= now && now <= static_cast<std::int64_t>(end);
}

// The inventory exists and holds at least the needed count of the item.
bool Holds(std::uint32_t itemId, std::int64_t needed) {
    // The inventory test comes first because a needed count of 0 would otherwise pass with no
    // inventory at all.
    return RouletteEventDialog_cl::Inventory() && RouletteEventDialog_cl::HeldItems(itemId) >= needed;
}

}  // namespace RouletteEvents

CRouletteEventManager& CRouletteEventManager::GetInstance() {
    static CRouletteEventManager instance;
    return instance;
}

// An unset clock reads as 0, so an event whose start lies above 0 stays closed until the clock is
// set.
std::int64_t CRouletteEventManager::ServerTime() {
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    return clock.IsValid() ? clock.GetServerTime() : 0;
}

// The roulette's title, cost, prizes and spins used survive, but with both flags down
// IsFirstEventPresent hides them. Since the cost survives, receiving the same cost again is no
// change and causes no UpdateDialog(0).
void CRouletteEventManager::Reset() {
    m_bRouletteOn = false;
    m_bRouletteMine = false;
    m_bRspLoaded = false;
    m_Rsp = STRpsInfo{};
    m_bDiceLoaded = false;
    m_Dice = STDiceInfo{};
    m_nMyHand = -1;
    m_iDialogUpdates = 0;
}

// ---- roulette -------------------------------------------------------------------------

void CRouletteEventManager::SetRouletteInfo(const STRouletteInfo& info) {
    m_szRouletteTitle = info.rouletteTitle.substr(0, kTitleUnits);
    // The member holds the record's id, not a number of plays; the checks below only ask whether
    // it is above 0.
    m_nPlayCount = static_cast<std::int32_t>(info.rouletteId);
    m_bLimited = info.rouletteByte;
    m_nUseLimit = static_cast<std::int32_t>(info.rouletteValue);
    m_nStart = static_cast<std::int64_t>(info.startTime);
    m_nEnd = static_cast<std::int64_t>(info.endTime);
    // The list is replaced, not extended, so pointers handed out earlier by FindReward end here.
    m_Rewards.clear();
    m_Rewards.reserve(info.slots.size());
    for (const STRouletteSlot& slot : info.slots)
        m_Rewards.push_back(RewardEntry{slot.slotValueA, slot.slotValueB, slot.slotValueC});
    m_bRouletteOn = m_nPlayCount > 0;
    const std::int32_t costAmount = static_cast<std::int32_t>(info.boardC);
    // Must be compared before the three assignments below, which overwrite the old cost.
    const bool costChanged =
        m_nTicketKind != info.boardA || m_nTicketId != info.boardB || m_nTicketCount != costAmount;
    m_nTicketKind = info.boardA;
    m_nTicketId = info.boardB;
    m_nTicketCount = costAmount;
    // Runs after the new cost is stored; kind 0 passes UpdateDialog's filter whatever the cost
    // kind is now.
    if (costChanged) UpdateDialog(0);
    if (RouletteEventDialog_cl* window = RouletteEvents::OpenWindow(); window && IsFirstEventPresent())
        window->RefreshRoulette();
}

// Completes the presence test together with SetRouletteInfo; the two may arrive in either order.
void CRouletteEventManager::SetRouletteMyInfo(const STU32U64& info) {
    m_nUsed = info.first;
    m_nMyValue = info.second;
    m_bRouletteMine = true;
}

void CRouletteEventManager::OnRouletteUse(const STThreeU32& use) {
    if (!IsFirstEventPresent()) return;
    RouletteEventDialog_cl* window = InGameWindows::Dialog<RouletteEventDialog_cl>();
    // Waiting ends before the result is looked at, so a refused spin releases the window too.
    if (window) window->SetWaiting(false);
    const std::int32_t result = static_cast<std::int32_t>(use.values[0]);
    if (result >= 1) {
        RouletteEvents::ShowCodeBox(static_cast<std::uint32_t>(result));
        return;
    }
    // Reached only without an error code, so a refused spin leaves the count alone. The count is
    // stored even when the window is closed and the prize is not shown.
    m_nUsed = use.values[2];
    if (window && window->IsOpen()) window->ShowRouletteResult(static_cast<int>(use.values[1]));
}

// Does not look at the event period; IsFirstEventOpen does that. With a limit of 3, two spins used
// still pass and three do not, while m_bLimited 0 skips the limit.
bool CRouletteEventManager::CanPlayRoulette() const {
    if (!IsFirstEventPresent() || m_nPlayCount <= 0) return false;
    if (m_bLimited != 0 && static_cast<std::int64_t>(m_nUsed) >= m_nUseLimit) return false;
    if (!RouletteEventDialog_cl::Inventory()) return false;
    return RouletteEventDialog_cl::HeldOfCostKind(m_nTicketKind, m_nTicketId) >=
           static_cast<std::int64_t>(m_nTicketCount);
}

// Counts every request, including those the kind filter then drops. With a cost of kind 1, a
// request of kind 2 ends at the filter, and kinds 0 and 1 go on to redraw.
void CRouletteEventManager::UpdateDialog(int kind) {
    ++m_iDialogUpdates;
    if (kind > 0 && kind != m_nTicketKind) return;
    if (RouletteEventDialog_cl* window = RouletteEvents::OpenWindow()) window->RefreshRouletteInfo();
}

// The first entry wins when ids repeat. The pointer leads into m_Rewards, so use it before the
// next SetRouletteInfo.
const CRouletteEventManager::RewardEntry* CRouletteEventManager::FindReward(std::uint32_t id) const {
    if (!IsFirstEventPresent()) return nullptr;
    for (const RewardEntry& entry : m_Rewards)
        if (entry.nId == id) return &entry;
    return nullptr;
}

bool CRouletteEventManager::IsFirstEventOpen() const {
    if (!IsFirstEventPresent() || m_nPlayCount <= 0) return false;
    const std::int64_t now = ServerTime();
    return m_nStart <= now && now <= m_nEnd;
}

// ---- rock-scissors-paper --------------------------------------------------------------

void CRouletteEventManager::SetRspInfo(const STRpsInfo& info) {
    m_Rsp = info;
    m_bRspLoaded = true;
}

bool CRouletteEventManager::IsSecondEventOpen() const {
    // A received record with event id 0 means no event, whatever its times say.
    return m_bRspLoaded && m_Rsp.rpsEventId != 0 && RouletteEvents::OpenAt(m_Rsp.startTime, m_Rsp.endTime);
}

bool CRouletteEventManager::CanPlaySecondEvent() const {
    // A play limit of 0 blocks every play, since a count of 0 already reaches it.
    if (!IsSecondEventOpen() || m_Rsp.playCount >= m_Rsp.playLimit) return false;
    const auto& rows = CTableManager::GetTable<TB_RSP_EVENT>();
    // The cost comes from the table's first row alone; an empty table has no row to read, so play
    // is refused.
    if (rows.begin() == rows.end()) return false;
    const TB_RSP_EVENT& first = *rows.begin();
    return RouletteEvents::Holds(first.costItem, first.costCount);
}

CRouletteEventManager::ShownRpsResult CRouletteEventManager::ShownSecondEventResult(bool draw, int hand,
                                                                                    int result) {
    // Row by condition: a draw first, then results 1 and 2 by the hand
    // distance; every other result shows itself with hand 0.
    struct Row {
        int result;
        int distance;  // -1: the hand 0
    };
    static constexpr Row kByResult[] = {{1, 1}, {2, 2}};
    // Tested before the missing hand, so a draw without a chosen hand passes -1 on as the
    // opponent's hand.
    if (draw) return {0, hand};
    // No hand chosen yet: hand 0 whatever the result.
    if (hand < 0) return {result, 0};
    // Hands run in a ring of three. From hand 2, result 1 gives (2 + 3 + 1) % 3 = 0 and result 2
    // gives (2 + 3 + 2) % 3 = 1.
    for (const Row& row : kByResult)
        if (row.result == result) return {result, ((hand % 3) + 3 + row.distance) % 3};
    return {result, 0};
}

// The draw is read from the stored record and the hand from SetMyHand, not from the arguments, so
// both must be current before this call.
void CRouletteEventManager::ShowRspResult(std::uint8_t result, int step) {
    RouletteEventDialog_cl* window = InGameWindows::Dialog<RouletteEventDialog_cl>();
    if (!window) return;
    const ShownRpsResult shown = ShownSecondEventResult(IsSecondEventDraw(), m_nMyHand, result);
    window->ShowRPSResult(shown.result, shown.opponentHand, step);
}

void CRouletteEventManager::ShowRspReward(std::uint8_t result, std::uint32_t itemId, std::uint32_t count,
                                                int step) {
    // The result is shown first and does not depend on the reward: an item id missing from the
    // table drops only the reward.
    ShowRspResult(result, step);
    RouletteEventDialog_cl* window = InGameWindows::Dialog<RouletteEventDialog_cl>();
    const RouletteEventDialog_cl::ItemLook look = RouletteEventDialog_cl::LookOfItem(itemId);
    if (!window || !look.item) return;
    window->ShowRPSReward(look.icon, look.gradePath, look.grade, look.name, static_cast<int>(count));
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
    // The ticket must exist in the item table as well as be held, so a row naming an unknown item
    // makes the dice unplayable.
    return CTableManager::FindItem(first.ticketItem) && RouletteEvents::Holds(first.ticketItem, first.ticketCount);
}

// Draws from its argument and does not store the info inside it; m_Dice has to be updated through
// SetDiceInfo.
void CRouletteEventManager::ShowDiceResult(const STDiceTry& result) {
    RouletteEventDialog_cl* window = InGameWindows::Dialog<RouletteEventDialog_cl>();
    if (!window) return;
    if (window->IsOpen()) window->RefreshDiceCounters();
    window->PlayDiceRoll(result.tryByte, RouletteEventDialog_cl::TileIndex(result.info.diceByteB));
    // The tile reward names an item directly, with 0 for none. The two rewards further down name
    // reward rows, which supply the item and quantity.
    if (result.tryValueA != 0) {
        const RouletteEventDialog_cl::ItemLook look = RouletteEventDialog_cl::LookOfItem(result.tryValueA);
        window->ShowDiceGameReward(0, look.icon, look.gradePath, result.tryValue16);
    }
    // The repeat reward (kind 1), then the completion reward (kind 2).
    const std::uint32_t rewardIds[2] = {result.tryValueB, result.tryValueC};
    for (int i = 0; i < 2; ++i) {
        const TB_DICE_REWARD* row = rewardIds[i] != 0 ? CTableManager::FindDiceReward(rewardIds[i]) : nullptr;
        // Skips just this reward: an id of 0 or an unknown row for the repeat reward still lets
        // the completion reward show.
        if (!row) continue;
        const RouletteEventDialog_cl::ItemLook look = RouletteEventDialog_cl::LookOfItem(row->itemId);
        window->ShowDiceGameReward(i + 1, look.icon, look.gradePath, row->quantity);
    }
}

void CRouletteEventManager::BuildDiceCharacterImagePath(int pose, std::wstring* out) {
    if (!out) return;
    // Cleared before the player test, so a reused string does not keep an earlier path.
    out->clear();
    const bool me = LocalPlayer::Exists();
    if (!me) return;
    static constexpr const wchar_t* kPosePrefix[] = {
        L"LocalizeImage/Dice/Character/Stand/Dice_STAND",
        L"LocalizeImage/Dice/Character/Jump/Dice_JUMP",
        L"LocalizeImage/Dice/Character/Complete/Dice_COMPLETE",
    };
    static constexpr const wchar_t* kClassPart[] = {L"PC_A", L"PC_B", L"PC_C", L"PC_D", L"PC_E",
                                                    L"PC_F", L"PC_G", L"PC_H", L"PC_I"};
    // Pose 1 with class 3 gives LocalizeImage/Dice/Character/Jump/Dice_JUMP_PC_C.png. A pose out
    // of range leaves out the prefix, but the rest is still appended.
    if (pose >= 0 && pose < 3) *out += kPosePrefix[pose];
    *out += L"_";
    const int characterClass = LocalPlayer::GetClass();
    // Classes count from 1 and the array from 0. Any other class adds nothing, so the name ends in
    // "_.png".
    if (characterClass >= 1 && characterClass <= 9) *out += kClassPart[characterClass - 1];
    *out += L".png";
}
