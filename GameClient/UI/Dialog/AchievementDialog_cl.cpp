/*
 * Passes achievement and share-point data to the movie and answers the pointer and button events
 * that come back. Outgoing calls go by name through InvokeMovieValue on the value bound under
 * kValueName; incoming ones arrive through the callback table. Work put off while the window is
 * closed is kept in pending flags, which Open works through in the order rebuild, refill, share
 * refresh. The hover handlers turn a reward into an item row and show its tooltip, and the out
 * handlers remove it again. The click handlers send reward requests or set the reward popup.
 */
#include "UI/Dialog/AchievementDialog_cl.h"

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CSharePointManager.h"
#include "Network/CPacketParser.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ACHIEVEMENT.h"
#include "Table/Rows/TB_DS_POINT.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_QUEST_REWARD.h"
#include "UI/Dialog/EquipmentDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/ToolTip_cl.h"
#include "UI/UICallback.h"
#include "UI/UIPanelLookup.h"
#include "UI/UIRegistry.h"
#include "UI/VUserInterfaceSlot.h"

namespace {
// A reward of this kind carries a quest-reward key in its value, not an item id.
constexpr std::uint8_t kAchieveQuestRewardKind = 2;
// Classes count from 1: class 1 reads classItemId[0] and class 9 reads classItemId[8].
constexpr int kAchieveRewardClasses = 9;
constexpr std::uint8_t kAchieveRecipeKind = 28;
constexpr int kAchieveEquipmentDialog = 1;
}  // namespace

QM_REGISTER_INGAME_UI(AchievementDialog_cl);

std::span<const UICallbackEntry> AchievementDialog_cl::CallbackTable() {
    // The table is static because the returned span only points at it; an automatic array would be
    // gone after the return. The signatures follow what the handlers read: "nn" belongs to the one
    // that takes two arguments, "*" to the out handlers, which read none. Both share-reward
    // buttons lead to the same handler.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadGameprogressWindow"),
        UICallback<&AchievementDialog_cl::onGameprogressWindowChangeTab>("onGameprogressWindowChangeTab", "n"),
        UICallback<&AchievementDialog_cl::onOverAchievementListSlot>("onOverAchievementListSlot", "nn"),
        UICallback<&AchievementDialog_cl::onOutAchievementListSlot>("onOutAchievementListSlot", "*"),
        UICallback<&AchievementDialog_cl::onClickAchievementListBtn>("onClickAchievementListBtn", "n"),
        UICallback<&AchievementDialog_cl::onClickShareListBtn_District>("onClickShareListBtn_District", "n"),
        UICallback<&AchievementDialog_cl::onClickShareListBtn_Maze>("onClickShareListBtn_Maze", "n"),
        UICallback<&AchievementDialog_cl::OnShareRewardClickBtn>("OnShareRewardClickBtn_Maze", "n"),
        UICallback<&AchievementDialog_cl::OnShareRewardClickBtn>("OnShareRewardClickBtn_District", "n"),
        UICallback<&AchievementDialog_cl::onOverRewardItem>("onOverRewardItem", "n"),
        UICallback<&AchievementDialog_cl::onOutRewardItem>("onOutRewardItem", "*"),
    };
    return kTable;
}

void AchievementDialog_cl::RefreshForLevel() {
    if (IsVisible()) {
        RebuildList();
        return;
    }
    // Several level changes while the window is hidden collapse into this one flag, so the next
    // opening rebuilds once.
    m_bRebuildPending = true;
}

void AchievementDialog_cl::RebuildList() {
    m_bRebuildPending = false;
    ++m_iRebuilds;
    InvokeMovieValue(kValueName, "RebuildAchievementList");
}

void AchievementDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // RebuildList and FillAchievementList clear their own flags, so pending work runs once. When
    // both are pending, the refill reaches the movie after the rebuild.
    if (m_bRebuildPending) RebuildList();
    if (m_bRefillPending) FillAchievementList(0);
    if (m_bShareRefreshPending) {
        // The share lists come again from the share-point manager's refill.
        m_bShareRefreshPending = false;
        InvokeMovieValue(kValueName, "RefreshShareLists");
    }
}

void AchievementDialog_cl::ClearAchievementList() { InvokeMovieValue(kValueName, "ClearAchievementList"); }

void AchievementDialog_cl::RefreshAchievementList(int mode) {
    // A full rebuild covers one that was still waiting; without this reset the next Open would
    // rebuild again.
    m_bRebuildPending = false;
    ++m_iRebuilds;
    InvokeMovieValue(kValueName, "RebuildAchievementList", {mode});
}

void AchievementDialog_cl::FillAchievementList(int mode) {
    m_bRefillPending = false;
    InvokeMovieValue(kValueName, "FillAchievementList", {mode});
}

void AchievementDialog_cl::SelectCategory(int category) { InvokeMovieValue(kValueName, "SelectCategory", {category}); }

void AchievementDialog_cl::ClearShareList() { InvokeMovieValue(kValueName, "ClearShareList"); }

void AchievementDialog_cl::FillShareMainList(int districtId, const wchar_t* name, const wchar_t* secondName,
                                             float percent, int state) {
    // A null name goes out as an empty string, so callers may pass a missing table text directly.
    // The other share-list calls treat their texts the same way.
    InvokeMovieValue(kValueName, "FillShareMainList",
                     {districtId, name ? name : L"", secondName ? secondName : L"", static_cast<double>(percent), state});
}

void AchievementDialog_cl::FillShareSubList(int mazeKey, int mainRow, const wchar_t* name, int level, float percent,
                                            int state, int levelCount) {
    InvokeMovieValue(kValueName, "FillShareSubList",
                     {mazeKey, mainRow, name ? name : L"", level, static_cast<double>(percent), state, levelCount});
}

void AchievementDialog_cl::SelectShareMainList(int districtId, const wchar_t* name, const wchar_t* secondName,
                                               float percent, int state) {
    InvokeMovieValue(kValueName, "SelectShareMainList",
                     {districtId, name ? name : L"", secondName ? secondName : L"", static_cast<double>(percent), state});
}

void AchievementDialog_cl::SelectShareSubList(int mazeKey, const wchar_t* name, const wchar_t* extra, int level,
                                              float percent, int state, int levelCount) {
    InvokeMovieValue(kValueName, "SelectShareSubList",
                     {mazeKey, name ? name : L"", extra ? extra : L"", level, static_cast<double>(percent), state,
                      levelCount});
}

void AchievementDialog_cl::UpdateShareLists() { InvokeMovieValue(kValueName, "UpdateShareLists"); }

// ---- List callbacks

ScaleformListenerResult_t* AchievementDialog_cl::onGameprogressWindowChangeTab(VOnExternalInterfaceCall* call) {
    m_iCurrentTab = UIArgInt(call, 0);
    return nullptr;
}

// Resolves the hovered reward in steps: achievement row, reward value, item row, classification,
// then the worn item to compare with. A missing row on the way ends without a tooltip, except a
// missing quest-reward row, which leaves the raw value as the item id.
ScaleformListenerResult_t* AchievementDialog_cl::onOverAchievementListSlot(VOnExternalInterfaceCall* call) {
    const auto id = static_cast<std::uint32_t>(UIArgInt(call, 0));
    // The movie counts reward slots from 1: 1 gives index 0, and 2 gives index 1. Other values
    // also fall to index 1, so the two-entry access stays in range.
    const std::size_t slot = UIArgInt(call, 1) == 1 ? 0 : 1;
    const TB_ACHIEVEMENT* row = CTableManager::FindAchievement(id);
    if (!row) return nullptr;
    std::uint32_t itemId = row->rewardValue[slot];
    if (row->rewardKind[slot] == kAchieveQuestRewardKind) {
        // A class outside 1 to 9 keeps the raw value, as a missing row does.
        const TB_QUEST_REWARD* reward = CTableManager::FindQuestReward(static_cast<std::uint16_t>(itemId & 0xFFFFu));
        const CMyPlayer* player = GetMyPlayer();
        // Without a player the class is 0, which fails the range check below and keeps the raw
        // value.
        const int playerClass = player ? player->GetClass() : 0;
        if (reward && playerClass >= 1 && playerClass <= kAchieveRewardClasses)
            itemId = reward->classItemId[static_cast<std::size_t>(playerClass - 1)];
    }
    // Zero stands for no reward in this slot.
    if (itemId == 0) return nullptr;
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
    if (!classify) return nullptr;
    InGamePanel_cl* panel = GetInGamePanel();
    auto* equipment = panel ? panel->GetDialogAs<EquipmentDialog_cl>(kAchieveEquipmentDialog) : nullptr;
    // The worn item is optional: without the panel, the equipment dialog or an item in that slot,
    // the tooltip appears with no comparison.
    const STItemInfo* worn = equipment ? equipment->FindItemSlot(classify->equipSlot, false) : nullptr;
    // A recipe reward is shown in preview mode, other item kinds in owned mode.
    const int mode = classify->itemKind == kAchieveRecipeKind ? ToolTip_cl::eMode_Preview : ToolTip_cl::eMode_Owned;
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip) return nullptr;
    // The reward is not an item the player holds, so a temporary record stands in for it: one
    // piece, with its durability taken from the item row.
    STItemInfo record;
    record.itemId = static_cast<std::int32_t>(item->key);
    record.count = 1;
    record.durability = item->f22;
    VUserInterfaceItem compared;
    // The null test must come first, since Init dereferences worn. If Init fails, the half-filled
    // slot object is not passed on.
    const bool comparable =
        worn && compared.Init(-1, -1, -1, *worn, VUserInterfaceItem::kDefaultContainer, false);
    tooltip->ShowItemTooltipById(record, nullptr, nullptr, comparable ? &compared : nullptr, nullptr, mode, nullptr,
                                 0, 0);
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

ScaleformListenerResult_t* AchievementDialog_cl::onOutAchievementListSlot(VOnExternalInterfaceCall*) {
    RemoveShownTooltip();
    return nullptr;
}

ScaleformListenerResult_t* AchievementDialog_cl::onClickAchievementListBtn(VOnExternalInterfaceCall* call) {
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ACHIEVE_REWARD(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    return nullptr;
}

// Shared by the district and maze buttons, which differ only in the kind they pass. An id without
// a share record sends nothing to the server.
void AchievementDialog_cl::RequestShareReward(std::uint32_t kind, VOnExternalInterfaceCall* call) {
    const std::int32_t id = UIArgInt(call, 0);
    if (!CSharePointManager::GetInstance().HasShareRecord(id)) return;
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHARACTER_GET_REWARD_SHARE_POINT(
        kind, static_cast<std::uint32_t>(id));
}

ScaleformListenerResult_t* AchievementDialog_cl::onClickShareListBtn_District(VOnExternalInterfaceCall* call) {
    RequestShareReward(0, call);
    return nullptr;
}

ScaleformListenerResult_t* AchievementDialog_cl::onClickShareListBtn_Maze(VOnExternalInterfaceCall* call) {
    RequestShareReward(1, call);
    return nullptr;
}

ScaleformListenerResult_t* AchievementDialog_cl::OnShareRewardClickBtn(VOnExternalInterfaceCall* call) {
    // Share-point keys are 16 bits wide, so only the low half is kept: 0x10005 becomes 5.
    SetRewardPopup(static_cast<std::uint16_t>(static_cast<std::uint32_t>(UIArgInt(call, 0)) & 0xFFFFu));
    return nullptr;
}

void AchievementDialog_cl::SetRewardPopup(std::uint16_t key) {
    // An unknown key returns before the store, so the previous popup key stays current.
    if (!CTableManager::FindDSPoint(key)) return;
    m_iRewardPopupKey = key;
    InvokeMovieValue(kValueName, "SetRewardPopup", {static_cast<int>(key)});
}

ScaleformListenerResult_t* AchievementDialog_cl::onOverRewardItem(VOnExternalInterfaceCall* call) {
    const TB_ITEM* item = CTableManager::FindItem(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    if (!item) return nullptr;
    // The hover bit records that the pointer is over the item, not that a tooltip is up, so it is
    // set even if no tooltip object exists. onOutRewardItem clears it.
    m_dwState |= kOverRewardItem;
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip) return nullptr;
    STItemInfo record;
    record.itemId = static_cast<std::int32_t>(item->key);
    record.count = 1;
    record.durability = item->f22;
    // Unlike the achievement list, this tooltip passes no worn item for comparison and always uses
    // owned mode.
    tooltip->ShowItemTooltipById(record, nullptr, nullptr, nullptr, nullptr, ToolTip_cl::eMode_Owned, nullptr, 0, 0);
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

ScaleformListenerResult_t* AchievementDialog_cl::onOutRewardItem(VOnExternalInterfaceCall*) {
    // Clears the hover bit alone; the other state bits in m_dwState are kept.
    m_dwState &= ~kOverRewardItem;
    RemoveShownTooltip();
    return nullptr;
}
