// The local player's balances (main 8): money, bank money, soul points,
// ether, cash and the point balance go onto the local player first, then the
// windows that show them are redrawn (each 64-bit balance read as
// ServerNumbers::SignedAmount reads it, held at the signed maximum); the money and soul-point gains add a
// chat line. The item quick-slot update keeps the four item quick-slot
// records; the cool-down, item-use and production-limit lists go to their
// managers. None of these answers the server; a body that does not read whole
// changes nothing.
#include <cstdint>
#include <string>

#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CGameItemUseInfoManager.h"
#include "Manager/CItemCoolTimeManager.h"
#include "Manager/CProductionLimitManager.h"
#include "Manager/CRouletteEventManager.h"
#include "Network/Records/InventoryRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/ServerNumbers.h"
#include "PacketHandler/HandlerBody.h"
#include "UI/InGame/InGameWindows.h"
#include "Scene/PlayScene.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Craft/ProductionDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Maze/MazeResultDialog_cl.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/Dialog/Shop/ExchangeDialog_cl.h"
#include "UI/Dialog/Shop/ShopDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace BalanceHandlers {

// Currency kinds of the NPC shop's refresh and of the roulette event.
constexpr int kShopMoney = 1;
constexpr int kShopSoulPoint = 2;
constexpr int kShopPoint = 6;
constexpr int kRouletteMoney = 2;
constexpr int kRouletteEther = 3;
constexpr int kRouletteSoulPoint = 4;
constexpr int kRouletteCash = 5;
constexpr std::uint32_t kMoneyGainText = 391;
constexpr std::uint32_t kSoulPointGainText = 35200;
constexpr std::uint32_t kSoulPointSpentText = 35201;
constexpr int kSoulPointOptionKind = 2;
// The system line of a gain: kind 8, colour 10; the soul-point text line:
// type 7 on the item-gain channel 10.
constexpr int kGainLineKind = 8;
constexpr int kGainLineColour = 10;
constexpr int kTextLineType = 7;
constexpr int kItemGainChannel = 10;

using InGameWindows::Dialog;
InventoryDialog_cl* Inventory() { return Dialog<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex); }
ChattingDialog_cl* Chat() { return Dialog<ChattingDialog_cl>(InGameWindowIndex::kChatting); }
void RefreshVisibleShop(int kind) {
    ShopDialog_cl* shop = Dialog<ShopDialog_cl>(ShopDialog_cl::kWindowIndex);
    if (shop && shop->IsVisible()) shop->RefreshMoney(kind);
}
void RefreshRoulette(int kind) { CRouletteEventManager::GetInstance().UpdateDialog(kind); }

// The gain of a money message: the 64-bit difference of the two balances
// less the bonus, then " (+bonus)" when there is a bonus. A difference past
// the 64-bit range shows as its limit.
std::wstring MoneyGainText(std::int64_t previous, std::int64_t now, std::int32_t bonus) {
    const std::int64_t gain = ServerNumbers::SaturatingSub(ServerNumbers::SaturatingSub(now, previous), bonus);
    std::wstring text = std::to_wstring(gain);
    if (bonus > 0) text += L" (+" + std::to_wstring(bonus) + L")";
    return text;
}

// A use record of the use-info messages: the use kind, the count byte, then
// the two 32-bit values the wire carries as one 64-bit value (low word first).
STItemUseCountRecord UseInfoOf(const STItemSerialPair& entry) {
    STItemUseCountRecord record;
    record.useKind = entry.value;
    record.useCount = entry.valueByte;
    const auto values = static_cast<std::uint64_t>(entry.serial);
    record.value1 = static_cast<std::uint32_t>(values);
    record.value2 = static_cast<std::uint32_t>(values >> 32);
    return record;
}

// A production limit record: the recipe, the count, a 16-bit and a 64-bit
// value, as the wire carries them.
ProductionLimit LimitOf(const STProductionEntry& entry) {
    return ProductionLimit{entry.firstValue, entry.secondValue, entry.count, static_cast<std::uint64_t>(entry.value64)};
}

}  // namespace BalanceHandlers

void PlayScene::receive_eSUB_CMD_ITEM_UPDATE_MONEY(XPacket& packet) {
    namespace B = BalanceHandlers;
    STMoneyUpdateInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_UPDATE_MONEY")) return;
    const std::int64_t money = ServerNumbers::SignedAmount(body.amount);
    const auto bonus = static_cast<std::int32_t>(body.bonus);
    if (InventoryDialog_cl* inventory = B::Inventory()) inventory->SetMoney(money);
    B::RefreshVisibleShop(B::kShopMoney);
    if (auto* exchange = B::Dialog<ExchangeDialog_cl>(ExchangeDialog_cl::kWindowIndex); exchange && exchange->IsVisible())
        exchange->SetMoney(money);
    CMyPlayer* me = GetMyPlayer();
    const std::int64_t previous = me ? me->GetMoney() : 0;
    if (me) me->SetMoney(money);
    if (body.showFlag == 1)
        if (ChattingDialog_cl* chat = B::Chat()) {
            const std::wstring gain = B::MoneyGainText(previous, money, bonus);
            const std::wstring line = FormatUITextW(B::kMoneyGainText, {gain.c_str()});
            chat->ReceiveSystemMessage(B::kGainLineKind, B::kGainLineColour, line, std::wstring(), 0);
        }
    B::RefreshRoulette(B::kRouletteMoney);
}

void PlayScene::receive_eSUB_CMD_ITEM_UPDATE_BANK_MONEY(XPacket& packet) {
    STValueBody<std::uint64_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_UPDATE_BANK_MONEY")) return;
    if (auto* bank = BalanceHandlers::Dialog<BankDialog_cl>(BankDialog_cl::kWindowIndex))
        bank->SetBankMoney(ServerNumbers::SignedAmount(body.value));
}

void PlayScene::receive_eSUB_CMD_ITEM_UPDATE_SOUL_POINT(XPacket& packet) {
    namespace B = BalanceHandlers;
    STCurrencyNameInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_UPDATE_SOUL_POINT")) return;
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    // The balance is the player's; only the window steps wait for the window.
    const std::int64_t previous = me->GetSoulPoint();
    const std::int64_t now = ServerNumbers::SignedAmount(body.amount);
    me->SetSoulPoint(now);
    InventoryDialog_cl* inventory = B::Inventory();
    if (!inventory) return;
    inventory->SetSoulPoint(now);
    B::RefreshVisibleShop(B::kShopSoulPoint);
    B::RefreshRoulette(B::kRouletteSoulPoint);
    std::wstring value;
    std::wstring line;
    switch (body.flag) {
        // The lines show the change, held at the 64-bit limits as the money
        // gain is.
        case 1:
            value = UIManager::GetOptionValueTextW(B::kSoulPointOptionKind, ServerNumbers::SaturatingSub(now, previous));
            break;
        case 2:
            value = UIManager::GetOptionValueTextW(B::kSoulPointOptionKind, ServerNumbers::SaturatingSub(now, previous));
            line = FormatUITextW(B::kSoulPointGainText, {body.name.c_str(), value.c_str()});
            break;
        case 3:
            value = UIManager::GetOptionValueTextW(B::kSoulPointOptionKind, ServerNumbers::SaturatingSub(previous, now));
            line = FormatUITextW(B::kSoulPointSpentText, {body.name.c_str(), value.c_str()});
            break;
        default: return;
    }
    ChattingDialog_cl* chat = B::Chat();
    if (!chat) return;
    if (line.empty())
        chat->ReceiveSystemMessage(B::kGainLineKind, B::kGainLineColour, value, std::wstring(), 0);
    else
        chat->AddMessage(line, 0, nullptr, B::kTextLineType, B::kItemGainChannel, nullptr, std::wstring(), 0,
                         std::wstring());
}

void PlayScene::receive_eSUB_CMD_ITEM_UPDATE_ETHER(XPacket& packet) {
    STValueBody<std::uint64_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_UPDATE_ETHER")) return;
    const std::int64_t ether = ServerNumbers::SignedAmount(body.value);
    if (CMyPlayer* me = GetMyPlayer()) me->SetEther(ether);
    if (InventoryDialog_cl* inventory = BalanceHandlers::Inventory()) {
        inventory->SetEther(ether);
        BalanceHandlers::RefreshRoulette(BalanceHandlers::kRouletteEther);
    }
}

void PlayScene::receive_eSUB_CMD_ITEM_UPDATE_CASH(XPacket& packet) {
    namespace B = BalanceHandlers;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_UPDATE_CASH");
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_UPDATE_CASH")) return;
    const auto cash = static_cast<std::int32_t>(body.value);
    if (CMyPlayer* me = GetMyPlayer()) me->SetCash(cash);
    if (InventoryDialog_cl* inventory = B::Inventory()) inventory->SetCash(cash);
    if (auto* shop = B::Dialog<CashShopUI_cl>(InGameWindowIndex::kCashShop)) shop->OnUpdateCash(cash);
    B::RefreshRoulette(B::kRouletteCash);
}

void PlayScene::receive_eSUB_CMD_ITEM_UPDATE_POINT(XPacket& packet) {
    STValueBody<std::uint64_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_UPDATE_POINT")) return;
    const std::int64_t points = ServerNumbers::SignedAmount(body.value);
    if (InventoryDialog_cl* inventory = BalanceHandlers::Inventory()) inventory->SetPoint(points);
    if (CMyPlayer* me = GetMyPlayer()) me->SetPointBalance(points);
    BalanceHandlers::RefreshVisibleShop(BalanceHandlers::kShopPoint);
}

void PlayScene::receive_eSUB_CMD_ITEM_UPDATE_QUICKSLOT_ITEM(XPacket& packet) {
    STFourU32 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_UPDATE_QUICKSLOT_ITEM")) return;
    InventoryDialog_cl* inventory = BalanceHandlers::Inventory();
    if (!inventory) return;
    CMySkillList& list = CMySkillList::GetInstance();
    for (int i = 0; i < CMySkillList::kItemQuickSlots; ++i)
        list.SetItemQuickSlot(i, inventory->GetSerialOfItem(body.values[i]), body.values[i]);
    if (auto* bar = BalanceHandlers::Dialog<QuickSlotDialog_cl>(InGameWindowIndex::kQuickSlot)) {
        bar->RefreshItemSlots(false);
        CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_UPDATE_QUICKSLOT_ITEM");
    }
}

// ---- Item cool-downs, item-use records, production limits -------------------

void PlayScene::receive_eSUB_CMD_ITEM_COOL_TIME(XPacket& packet) {
    STItemCoolTimeList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_COOL_TIME")) return;
    CItemCoolTimeManager& coolTimes = CItemCoolTimeManager::GetInstance();
    InventoryDialog_cl* inventory = BalanceHandlers::Inventory();
    // An entry is the group, the remaining time, then the total.
    for (const STItemCoolTime& entry : body.coolTimes) {
        coolTimes.SetCoolTime(entry.coolTimeGroup, entry.secondTime, entry.firstTime);
        if (entry.coolTimeGroup == 0 || entry.secondTime <= 0 || !inventory) continue;
        const std::int64_t remain = coolTimes.GetCoolTimeRemain(entry.coolTimeGroup);
        const std::int64_t total = coolTimes.GetCoolTimeTotal(entry.coolTimeGroup);
        if (remain > 0 && total > 0) inventory->StartItemCoolTime(entry.coolTimeGroup, total, remain);
    }
}

void PlayScene::receive_eSUB_CMD_ITEM_USE_INFO_LOAD(XPacket& packet) {
    STValueBody<std::uint64_t> unused;
    STItemSerialPairList body;
    if (!HandlerBody::Read(packet, unused, "receive_eSUB_CMD_ITEM_USE_INFO_LOAD") ||
        !HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_USE_INFO_LOAD"))
        return;
    CGameItemUseInfoManager& infos = CGameItemUseInfoManager::GetInstance();
    infos.Clear();
    for (const STItemSerialPair& entry : body.entries) {
        const STItemUseCountRecord record = BalanceHandlers::UseInfoOf(entry);
        infos.SetUseInfo(&record);
    }
}

void PlayScene::receive_eSUB_CMD_ITEM_USE_INFO_UPDATE(XPacket& packet) {
    STItemSerialPairList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_USE_INFO_UPDATE")) return;
    CGameItemUseInfoManager& infos = CGameItemUseInfoManager::GetInstance();
    for (const STItemSerialPair& entry : body.entries) {
        const STItemUseCountRecord record = BalanceHandlers::UseInfoOf(entry);
        infos.SetUseInfo(&record);
    }
}

void PlayScene::receive_eSUB_CMD_ITEM_PRODUCTION_LIMIT_LOAD(XPacket& packet) {
    STProductionList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_PRODUCTION_LIMIT_LOAD")) return;
    CProductionLimitManager& limits = CProductionLimitManager::GetInstance();
    // Mode 0 replaces the set; mode 1 then redraws a visible production
    // window: the recipe list when no row is selected, else the selected row.
    if (body.trailer == 0) limits.Clear();
    for (const STProductionEntry& e : body.entries) limits.SetLimit(BalanceHandlers::LimitOf(e));
    if (body.trailer != 1) return;
    ProductionDialog_cl* production = BalanceHandlers::Dialog<ProductionDialog_cl>(ProductionDialog_cl::kWindowIndex);
    if (!production || !production->IsVisible()) return;
    const int selected = production->GetSelectedIndex();
    if (selected < 0)
        production->_RefreshProductionList();
    else
        production->SelectRecipe(selected);
}

void PlayScene::receive_eSUB_CMD_ITEM_PRODUCTION_LIMIT_UPDATE(XPacket& packet) {
    STProductionEntry e;
    if (!HandlerBody::Read(packet, e, "receive_eSUB_CMD_ITEM_PRODUCTION_LIMIT_UPDATE")) return;
    CProductionLimitManager::GetInstance().SetLimit(BalanceHandlers::LimitOf(e));
}

// ---- Equipment slot mask, maze reward row ------------------------------------

void PlayScene::receive_eSUB_CMD_ITEM_EQUIP_SLOT_OPEN(XPacket& packet) {
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_EQUIP_SLOT_OPEN")) return;
    if (auto* equipment = BalanceHandlers::Dialog<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex))
        equipment->SetLimitEffects(body.value);
}

void PlayScene::receive_eSUB_CMD_ITEM_MAZE_REWARD_ITEM(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_ITEM_MAZE_REWARD_ITEM");
    STValueBody<std::uint8_t> first;
    STValueBody<std::uint8_t> second;
    if (!HandlerBody::Read(packet, first, "receive_eSUB_CMD_ITEM_MAZE_REWARD_ITEM") ||
        !HandlerBody::Read(packet, second, "receive_eSUB_CMD_ITEM_MAZE_REWARD_ITEM"))
        return;
    if (auto* result = BalanceHandlers::Dialog<MazeResultDialog_cl>(MazeResultDialog_cl::kWindowIndex))
        result->OnRewardItem(first.value, second.value);
}

// ---- Owned appearances -------------------------------------------------------

void PlayScene::receive_eSUB_CMD_ITEM_APPEARANCE_UPDATE(XPacket& packet) {
    STSerialValue body;  // appearance id, 64-bit value
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_ITEM_APPEARANCE_UPDATE")) return;
    if (auto* shop = BalanceHandlers::Dialog<CashShopUI_cl>(InGameWindowIndex::kCashShop))
        shop->OnAppearanceUpdate(body.value, body.serial);
    if (auto* equipment = BalanceHandlers::Dialog<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex))
        equipment->OnAppearanceUpdate(body.value, body.serial);
}
