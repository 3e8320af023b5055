#include "Manager/CProductionLimitManager.h"

#include "Table/CTableManager.h"
#include "Table/Rows/TB_MAKE.h"
#include "UI/Framework/UIText.h"

void CProductionLimitManager::GetLimitTexts(std::uint32_t recipeId, std::wstring& text1, std::wstring& text2) {
    text1.clear();
    text2.clear();
    const TB_MAKE* row = CTableManager::FindMake(recipeId);
    // Field 19 is the limit kind, field 21 the limit period.
    if (!row || row->f19 == 0) return;
    text1 = GetUITextW(row->f19 == 1 ? kLimitKindOneText : kLimitKindOtherText);
    if (row->f21 != 0) text2 = GetUITextW(kLimitPeriodFirstText + row->f21);
}
