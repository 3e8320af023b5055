/*
 * Shows the quest behind an inventory scroll and sends the item use when the player confirms. The
 * dialog keeps the item's serial rather than a slot or pointer, and looks up the slot, item row
 * and episode row anew for a refresh or a confirm. SetQuestItem stores the serial without filling
 * the popup; Open fills it if the movie is ready, otherwise ProcessToggleReservation does so
 * later. RefreshQuestInfo puts the in-use mark on the slot, and Close or a change of serial takes
 * it off while the old serial is still stored.
 */
#include "UI/Dialog/Quest/QuestAcceptDialog_cl.h"

#include <array>
#include <string>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/InventoryRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/RowRules.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"
#include "Table/Rows/TB_QUEST_REWARD.h"
#include "Table/Rows/TB_QUEST_SCRIPT.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_TITLE_REWARD.h"
#include "Table/Rows/TB_TITLE_STRING.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(QuestAcceptDialog_cl);

namespace QuestAcceptPopup {

// The fixed texts of "SetText", in order.
constexpr std::uint32_t kFixedTexts[] = {600001, 49996, 8, 20008};
constexpr std::uint8_t kRewardItems = 1;
constexpr std::uint8_t kRewardByClass = 2;
constexpr int kClassColumns = 9;
constexpr std::uint8_t kUseFlag = 1;

// The class column of the rewards: the local player's class; none, or a
// class outside 1 to 9, counts as class 1.
int ClassColumn() {
    const int playerClass = LocalPlayer::Exists() ? LocalPlayer::GetClass() : 1;
    // SlotItem indexes an array with this result, so it has to stay within 1 to 9: class 9 is
    // kept, 0 or 10 becomes 1.
    return playerClass >= 1 && playerClass <= kClassColumns ? playerClass : 1;
}

// "[" + name + "]" of a tb_Title_Reward row's title for the class; empty
// when a row is missing or the name is empty.
std::wstring TitleText(std::uint32_t rewardId, int column) {
    const TB_TITLE_REWARD* reward = CTableManager::FindTitleReward(rewardId);
    // The class picks the title out of the reward row, and the title's info row holds the text id
    // of the name. A missing row is passed down as null, so the single test below covers the three
    // lookups.
    const TB_TITLE_INFO* info = reward ? CTableManager::FindTitleInfo(QmTitleForClass(*reward, column)) : nullptr;
    const TB_TITLE_STRING* name = info ? CTableManager::FindTitleString(info->nameTextId) : nullptr;
    if (!name || name->name.empty()) return std::wstring();
    return L"[" + name->name + L"]";
}

// The item a reward slot shows: by id (kind 1) or the class column of a
// tb_Quest_Reward row named by the slot's low 16 bits (kind 2).
const TB_ITEM* SlotItem(std::uint8_t kind, std::uint32_t slotValue, int column) {
    if (kind == kRewardItems) return CTableManager::FindItem(slotValue);
    if (kind != kRewardByClass) return nullptr;
    // The upper half of the slot value is dropped before the lookup: 0x00010005 finds row 5.
    const TB_QUEST_REWARD* reward = CTableManager::FindQuestReward(static_cast<std::uint16_t>(slotValue & 0xFFFFu));
    // Columns count from 1 and the array from 0, so class 3 reads classItemId[2].
    return reward ? CTableManager::FindItem(reward->classItemId[static_cast<std::size_t>(column - 1)]) : nullptr;
}

}  // namespace QuestAcceptPopup

// What _FindQuestItem hands to its callers. The pointers are borrowed, so a view is filled for one
// operation and not stored in the dialog.
struct QuestAcceptDialog_cl::QuestItemView {
    InventoryDialog_cl::SlotRef slot;
    const TB_ITEM* item = nullptr;
    const TB_QUEST_EPISODE* episode = nullptr;
};

std::span<const UICallbackEntry> QuestAcceptDialog_cl::CallbackTable() {
    // The table is static because the returned span refers to it after the call. "n" belongs to
    // the one handler that reads an argument, the item id; the "*" handlers ignore theirs.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadQuestAcceptPopup"),
        UICallback<&QuestAcceptDialog_cl::OnOverQuestAcceptItem>("onOverQuestAcceptItem", "n"),
        UICallback<&QuestAcceptDialog_cl::OnOutQuestAcceptItem>("onOutQuestAcceptItem", "*"),
        UICallback<&QuestAcceptDialog_cl::OnClickQuestAcceptConfirm>("onClickQuestAcceptConfirm", "*"),
    };
    return kTable;
}

bool QuestAcceptDialog_cl::IsQuestItem(const TB_ITEM& item) {
    const TB_ITEM_CLASSIFY* classify = CTableManager::FindItemClassify(item.classifyId);
    // The use value doubles as the episode key that _FindQuestItem looks up, so 0 means the item
    // names no quest.
    return classify && classify->useType == kQuestScrollClassifyUse &&
           item.useKind == kQuestScrollUseKind &&
           item.useValue > 0;
}

void QuestAcceptDialog_cl::OnLoadMovieValue(const char* name) {
    InGameWindow_cl::OnLoadMovieValue(name);
    if (!m_pOwnerPanel) m_pOwnerPanel = GetInGamePanel();
    if (m_pOwnerPanel) SetToolTip(m_pOwnerPanel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    // The array takes its size from kFixedTexts, but the call below names four elements; a change
    // in the number of ids needs a matching change there.
    std::array<std::wstring, std::size(QuestAcceptPopup::kFixedTexts)> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = GetUITextW(QuestAcceptPopup::kFixedTexts[i]);
    InvokeRoot("SetText", {texts[0], texts[1], texts[2], texts[3]});
}

void QuestAcceptDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kUIName);
    m_pOwnerPanel = GetInGamePanel();
}

void QuestAcceptDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    // Without this, the next Open would fill a movie that has been unloaded. The serial is kept,
    // so the item can be shown again once the movie is back.
    m_bMovieReady = false;
}

void QuestAcceptDialog_cl::ProcessToggleReservation() {
    InGameWindow_cl::ProcessToggleReservation();
    // From here on Open may fill the popup itself. An item set before the movie was ready is shown
    // now, since Open skipped it.
    m_bMovieReady = true;
    if (m_nQuestItemSerial != 0) RefreshQuestInfo();
}

void QuestAcceptDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    if (m_bMovieReady && m_nQuestItemSerial != 0) RefreshQuestInfo();
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void QuestAcceptDialog_cl::Close() {
    InGameWindow_cl::Close();
    m_dwState &= ~eDialogState_SlotHover;
    RemoveShownTooltip();
    // The mark is found through the serial, so it has to be released before the serial is zeroed.
    // With no remembered item the inventory is left alone.
    if (m_nQuestItemSerial != 0) {
        _ReleaseItemMark();
        m_nQuestItemSerial = 0;
    }
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

void QuestAcceptDialog_cl::SetQuestItem(std::uint64_t serial) {
    // The old serial is needed to find the old slot, so the release comes before the assignment.
    // Setting the same serial again keeps the mark, and setting 0 releases the item and forgets
    // it.
    if (m_nQuestItemSerial != 0 && m_nQuestItemSerial != serial) _ReleaseItemMark();
    m_nQuestItemSerial = serial;
}

InventoryDialog_cl* QuestAcceptDialog_cl::_Inventory() const {
    InGamePanel_cl* panel = m_pOwnerPanel ? m_pOwnerPanel : GetInGamePanel();
    // While dialogs are suppressed the inventory counts as absent: lookups then find no quest item
    // and marks are left as they are.
    if (!panel || panel->AreDialogsSuppressed()) return nullptr;
    return panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
}

void QuestAcceptDialog_cl::_ReleaseItemMark() {
    InventoryDialog_cl* inventory = _Inventory();
    InventoryDialog_cl::SlotRef slot;
    // The item may have left the inventory in the meantime, for example because it was used up;
    // then there is no slot to unmark.
    if (!inventory || !inventory->FindSlotBySerial(static_cast<std::int64_t>(m_nQuestItemSerial), slot)) return;
    inventory->SetSlotInUse(slot.inventoryKind, slot.slot, false);
    inventory->RequestSlotRefresh(0);
}

bool QuestAcceptDialog_cl::_FindQuestItem(QuestItemView& out) const {
    if (m_nQuestItemSerial == 0) return false;
    InventoryDialog_cl* inventory = _Inventory();
    // The result is built in a local view and copied out at the end, so the caller's view stays
    // unchanged on failure.
    QuestItemView view;
    if (!inventory || !inventory->FindSlotBySerial(static_cast<std::int64_t>(m_nQuestItemSerial), view.slot))
        return false;
    view.item = view.slot.item;
    if (!view.item || !IsQuestItem(*view.item)) return false;
    view.episode = CTableManager::FindQuestEpisode(view.item->useValue);
    if (!view.episode) return false;
    out = view;
    return true;
}

void QuestAcceptDialog_cl::RefreshQuestInfo() {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    InGamePanel_cl* panel = m_pOwnerPanel ? m_pOwnerPanel : GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    QuestItemView view;
    // These tests and the script test come before the mark and the first movie call, so a missing
    // row leaves the slot unmarked and the popup's content as it was.
    if (!root || !movie || !_FindQuestItem(view)) return;
    const TB_QUEST_EPISODE& episode = *view.episode;
    const TB_QUEST_SCRIPT* script = CTableManager::FindQuestScript(episode.scriptTextId);
    if (!script) return;

    if (InventoryDialog_cl* inventory = _Inventory()) {
        // The view's slot was looked up just above, so the mark lands where the item lies now,
        // even if it was moved since SetQuestItem.
        inventory->SetSlotInUse(view.slot.inventoryKind, view.slot.slot, true);
        inventory->RequestSlotRefresh(0);
    }
    InvokeRoot("SetQuestInfo", {static_cast<double>(episode.kind), script->markedText,
                                script->text2, script->text3, script->text5});

    const int column = QuestAcceptPopup::ClassColumn();
    const auto& titles = episode.titleRewards;
    // The amounts pass through a signed 32-bit integer, so a stored 0xFFFFFFFF reaches the movie
    // as -1. An empty title text stands for a slot without a title.
    InvokeRoot("SetQuestBasicRewardInfo",
               {QuestAcceptPopup::TitleText(titles[0], column), QuestAcceptPopup::TitleText(titles[1], column),
                static_cast<double>(static_cast<std::int32_t>(episode.rewardAmount3)),
                static_cast<double>(static_cast<std::int32_t>(episode.rewardAmount4)),
                static_cast<double>(static_cast<std::int32_t>(episode.rewardExp)),
                static_cast<double>(static_cast<std::int32_t>(episode.rewardGold)), 0.0});

    Scaleform::GFx::Value rewards;
    movie->CreateArray(&rewards);
    const std::uint8_t kind = episode.fixedRewardKind;
    const auto& slots = episode.fixedRewardIds;
    const auto& counts = episode.fixedRewardCounts;
    // The movie gets a list without gaps, so its index runs apart from the slot index. With slots
    // {A, 0, B} the rewards become elements 0 and 1, while B still takes its quantity from
    // counts[2].
    std::uint32_t position = 0;
    for (std::size_t i = 0; i < std::size(slots); ++i) {
        if (slots[i] == 0) continue;
        const TB_ITEM* item = QuestAcceptPopup::SlotItem(kind, slots[i], column);
        const TB_ITEM_SCRIPT* itemScript = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
        // The icon comes from the script row, so a reward lacking its item or script row is left
        // out and does not advance the position.
        if (!itemScript) continue;
        Scaleform::GFx::Value reward;
        movie->CreateObject(&reward);
        reward.SetMember("sIconPath", Scaleform::GFx::Value(itemScript->iconName + L".png"));
        reward.SetMember("sGradePath",
                         Scaleform::GFx::Value(UIManager::GetSlotMaskIconPathW(item->grade)));
        reward.SetMember("nQuantity", Scaleform::GFx::Value(static_cast<double>(static_cast<std::int32_t>(counts[i]))));
        // The movie passes this id back to OnOverQuestAcceptItem, which finds the item for the
        // tooltip by it.
        reward.SetMember("nId", Scaleform::GFx::Value(static_cast<double>(item->key)));
        rewards.SetElement(position++, reward);
    }
    InvokeRoot("SetQuestRewardItemInfo", {rewards});
}

void QuestAcceptDialog_cl::ConfirmQuestItem() {
    QuestItemView view;
    // The item is checked again at the click, because it may have moved or gone since the popup
    // was filled. On failure no packet is sent and the popup stays open.
    if (!_FindQuestItem(view)) return;
    STItemUseInfo use;
    use.pos.invenType = view.slot.inventoryKind;
    use.pos.slotPos = view.slot.slot;
    use.value = view.slot.serial;
    use.valueByte = QuestAcceptPopup::kUseFlag;
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_USE(use);
    if (InGamePanel_cl* panel = m_pOwnerPanel ? m_pOwnerPanel : GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
}

ScaleformListenerResult_t* QuestAcceptDialog_cl::OnOverQuestAcceptItem(VOnExternalInterfaceCall* call) {
    // The previous tooltip goes first, so moving straight from one reward to the next, or to an id
    // without a row, does not leave the old one showing.
    RemoveShownTooltip();
    const int id = UIArgInt(call, 0);
    const TB_ITEM* row = id != 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(id)) : nullptr;
    if (!row) return nullptr;
    m_dwState |= eDialogState_SlotHover;
    if (ToolTip_cl* tooltip = GetToolTip()) {
        const TB_ITEM copy = *row;
        tooltip->ShowItemTooltipByData(copy);
        m_dwState |= eDialogState_ToolTipShown;
    }
    return nullptr;
}

ScaleformListenerResult_t* QuestAcceptDialog_cl::OnOutQuestAcceptItem(VOnExternalInterfaceCall*) {
    m_dwState &= ~eDialogState_SlotHover;
    RemoveShownTooltip();
    return nullptr;
}

ScaleformListenerResult_t* QuestAcceptDialog_cl::OnClickQuestAcceptConfirm(VOnExternalInterfaceCall*) {
    ConfirmQuestItem();
    return nullptr;
}
