#include "UI/VUserInterfaceSlot.h"

#include "Combat/SkillColumns.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"

bool VUserInterfaceSkill::Set(int dialog, int slot, int index, std::uint32_t skillId) {
    SetSlot(dialog, slot, index);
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
    if (!m_pRecord) m_pItem = nullptr;
    return m_pRecord != nullptr;
}

bool VUserInterfaceItem::Init(const ItemRecord& record, const TB_ITEM_CLASSIFY* classify, int dialog, int slot,
                              int index) {
    SetSlot(dialog, slot, index);
    m_pItem = record.itemId ? CTableManager::FindItem(record.itemId) : nullptr;
    m_Record = m_pItem ? record : ItemRecord{};
    m_pClassify = m_pItem ? classify : nullptr;
    return m_pItem != nullptr;
}
