/*
 * Turns a recipe's table row into its two display texts; the lookup is static and does not read
 * the stored limit records.
 */
#include "Manager/CProductionLimitManager.h"

#include "Table/CTableManager.h"
#include "Table/Rows/TB_MAKE.h"
#include "UI/Framework/UIText.h"

void CProductionLimitManager::GetLimitTexts(std::uint32_t recipeId, std::wstring& text1, std::wstring& text2) {
    text1.clear();
    text2.clear();
    const TB_MAKE* row = CTableManager::FindMake(recipeId);
    if (!row || row->limitType == 0) return;
    text1 = GetUITextW(row->limitType == 1 ? kLimitKindOneText : kLimitKindOtherText);
    // Period byte 2 picks text 21110.
    if (row->limitPeriodText != 0) text2 = GetUITextW(kLimitPeriodFirstText + row->limitPeriodText);
}
