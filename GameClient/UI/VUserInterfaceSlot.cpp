/*
 * Fills slot widgets from table rows and draws item widgets on the movie's icon manager. Each fill
 * method stores the window and slot numbers first, then looks up its rows by id; its result tells
 * whether the needed rows were found. The numbers therefore stay set after a failed fill, while
 * the row pointers go back to null. The two drawing methods send those same numbers, so a widget
 * must be filled before it is drawn.
 */
#include "UI/VUserInterfaceSlot.h"

#include "Combat/SkillColumns.h"
#include "GamePlugin/CDebugLog.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"
#include "UI/Dialog/Items/ItemUseColumns.h"
#include "UI/UIPanelLookup.h"
#include "UiMovie/VScaleformValue.h"

bool VUserInterfaceSkill::Set(int dialog, int slot, int index, std::uint32_t skillId) {
    SetSlot(dialog, slot, index);
    // Id 0 stands for no skill and skips the lookup. The script row is reached through the skill
    // row and the name through the script row, so one missing row empties everything after it.
    m_pSkill = skillId ? CTableManager::FindSkill(skillId) : nullptr;
    m_pScript = m_pSkill ? CTableManager::FindSkillScript(SkillColumns::ScriptId(*m_pSkill)) : nullptr;
    m_Name = m_pScript ? m_pScript->f3 : std::wstring();  // the icon name column
    return m_pSkill != nullptr;
}

std::uint32_t VUserInterfaceSkill::GetSkillId() const { return m_pSkill ? m_pSkill->key : 0; }

bool VUserInterfaceSocial::Set(int dialog, int slot, int index, std::uint32_t gestureId) {
    SetSlot(dialog, slot, index);
    m_pGesture = gestureId ? CTableManager::FindGesture(gestureId) : nullptr;
    return m_pGesture != nullptr;
}

std::uint32_t VUserInterfaceSocial::GetGestureId() const { return m_pGesture ? m_pGesture->key : 0; }

bool VUserInterfaceCard::Init(int dialog, int slot, int index, std::uint32_t cardItemId) {
    SetSlot(dialog, slot, index);
    m_uCardItemId = cardItemId;
    m_pItem = cardItemId ? CTableManager::FindItem(cardItemId) : nullptr;
    m_pRecord = m_pItem ? CTableManager::FindAkashicRecords(SkillColumns::ItemKey(*m_pItem)) : nullptr;
    // An item without a card record is dropped too, so both rows are set or neither is. The
    // requested item id stays stored either way.
    if (!m_pRecord) m_pItem = nullptr;
    return m_pRecord != nullptr;
}

bool VUserInterfaceItem::Init(const ItemRecord& record, const TB_ITEM_CLASSIFY* classify, int dialog, int slot,
                              int index) {
    SetSlot(dialog, slot, index);
    m_pItem = record.itemId ? CTableManager::FindItem(record.itemId) : nullptr;
    // Without an item row the id and count fall back to 0, so a stale id cannot be read from a
    // widget flagged empty.
    m_Record = m_pItem ? record : ItemRecord{};
    m_pClassify = m_pItem ? classify : nullptr;
    m_uFlags = m_pItem ? 0 : kFlagEmpty;
    return m_pItem != nullptr;
}

// ===== worn item slot block =====
bool VUserInterfaceItem::Init(int dialog, int movieSlot, int position, const STItemInfo& data, int bag,
                              bool checkUsable) {
    (void)checkUsable;  // the worn-item windows show every item as it is
    // Clearing before the lookups means both early returns below leave an empty widget instead of
    // the previous item.
    ClearItem();
    SetSlot(dialog, movieSlot, position);
    // The sign is tested before the cast, which would turn an id of -1 into 4294967295.
    const TB_ITEM* item = data.itemId > 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(data.itemId)) : nullptr;
    if (!item) {
        CDebugLog::ShowLog(1, "VUserInterfaceItem::Init>> Wrong Item ID:%d", static_cast<int>(data.itemId));
        return false;
    }
    const TB_ITEM_CLASSIFY* classify = CTableManager::FindItemClassify(item->classifyId);
    if (!classify) {
        CDebugLog::ShowLog(1, "VUserInterfaceItem::Init>> Wrong Item Classify ID:%d", static_cast<int>(item->classifyId));
        return false;
    }
    // Members are assigned only once both the item and classify rows are known. The script row is
    // not checked, so its absence does not fail the fill.
    m_pItem = item;
    m_pClassify = classify;
    m_pScript = CTableManager::FindItemScript(ItemUseColumns::ScriptId(*item));
    m_Record = ItemRecord{static_cast<std::uint32_t>(data.itemId), data.count};
    m_Data = data;
    m_iBag = bag;
    m_uFlags = 0;
    m_uShown = 1;
    m_uPreviewUsed = 0;
    return true;
}

// The window and slot numbers and the slot marks are left as they are; only the item's own state
// is reset.
void VUserInterfaceItem::ClearItem() {
    m_Record = ItemRecord{};
    m_pItem = nullptr;
    m_pClassify = nullptr;
    m_pScript = nullptr;
    m_Data = STItemInfo{};
    m_uFlags = kFlagEmpty;
    m_iBag = -1;
    m_iLimitState = 0;
    m_iPartIndex = 0;
    m_uShown = 0;
    m_uPreviewUsed = 0;
}

void VUserInterfaceItem::SetLimitEffect(int state) {
    // The state is stored before the icon manager is asked for, so it is kept even when nothing
    // can be drawn.
    m_iLimitState = state;
    if (VSmartPtr<VScaleformValue> icons = GetIconManagerValue())
        icons->Invoke("SetLimitEffect", {static_cast<double>(m_iDialog), static_cast<double>(m_iSlot),
                                         static_cast<double>(state)});
}

void VUserInterfaceItem::Redraw(bool visible, int partIndex, int) {
    // Kept so that DrawSlot can pass the same part index again on a later redraw.
    m_iPartIndex = partIndex;
    if (VSmartPtr<VScaleformValue> icons = GetIconManagerValue())
        icons->Invoke("DrawSlot", {static_cast<double>(m_iDialog), static_cast<double>(m_iSlot), visible,
                                   static_cast<double>(IsSlotEmpty() ? 0 : m_Record.itemId),
                                   static_cast<double>(partIndex)});
}
// ===== end of worn item slot block =====
