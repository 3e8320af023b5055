#include "UI/Framework/ToolTip_cl.h"

#include "Table/Rows/TB_DIVERGENCE.h"
#include <cstdio>
#include <iterator>
#include <string>

#include "Combat/CMySkillList.h"
#include "Manager/CLeagueManager.h"
#include "Manager/CMySocketManager.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Table/CTableManager.h"
#include "UI/Framework/UIText.h"
#include "Network/Records/ItemRecords.h"
#include "Table/Rows/TB_HELPER.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(ToolTip_cl);

// ===== item stores block =====
void ToolTip_cl::RefreshMoveDialogs(int sourceType, int, int targetType, int) {
    RefreshInGameDialogSlots(sourceType, targetType);
}

void ToolTip_cl::SetFollowTarget(int container, int position) {
    m_iFollowContainer = container;
    m_iFollowPosition = position;
    m_uTooltipFlags |= kFlagFollow;
}

// ---- The quick-slot bar's tooltips

void ToolTip_cl::ShowItemTooltipByData(const TB_ITEM& row, std::uint32_t dyeId, std::uint32_t bindState) {
    ShowRowTooltip(row, nullptr, dyeId, bindState);
}

// A row's tooltip through a temporary record of one fresh piece; the shown
// serial stays 0 (the tooltip comes from table data).
void ToolTip_cl::ShowRowTooltip(const TB_ITEM& row, const VUserInterfaceItem* compared, std::uint32_t dyeId,
                                std::uint32_t bindState) {
    STItemInfo record;
    record.itemId = static_cast<std::int32_t>(row.key);
    record.count = 1;
    record.durability = row.maxDurability;
    record.dyeId = dyeId;
    record.state = static_cast<std::uint8_t>(bindState);
    ShowTemporarySlotTooltip(record, nullptr, nullptr, compared, nullptr, eMode_Owned, nullptr, false);
    m_uShownItemSerial = 0;
}

// ---- Reward tooltips of the quest windows -------------------------------------------------

void ToolTip_cl::ShowMonsterTooltip(const TB_HELPER& row) {
    // The monster of the row's id names the tooltip (its script row's name),
    // the row's text id gives the body; either is empty when missing.
    const TB_MONSTER* monster = CTableManager::FindMonster(row.key);
    const TB_MONSTER_SCRIPT* script = monster ? CTableManager::FindMonsterScript(monster->scriptId) : nullptr;
    ShowTextTooltip(script ? script->text : std::wstring(), GetUITextW(row.descriptionTextId));
}

void ToolTip_cl::ShowItemTooltipWithCompare(const TB_ITEM& row, const STItemInfo* compare) {
    VUserInterfaceItem worn;
    const bool hasWorn = compare && compare->itemId != STItemInfo::kNoItem &&
                         worn.Init(-1, -1, -1, *compare, VUserInterfaceItem::kDefaultContainer, true);
    ShowRowTooltip(row, hasWorn ? &worn : nullptr, 0, 0);
}

// ===== skill window block =====


// ===== guild skill tooltip block =====

void ToolTip_cl::ShowLeagueSkillTooltip(std::uint32_t slot) {
    // A slot without a record leaves the shown tooltip as it is.
    if (!CLeagueManager::GetInstance().FindLeagueSkill(slot) || !BeginShow()) return;
    BuildLeagueSkillTooltip(slot);
    CompleteShow(eTooltipState_Skill);
}
// ===== end of guild skill tooltip block =====
