#include "Manager/CItemNameAutoCompleteManager.h"

#include <algorithm>

#include "Manager/ItemDataColumns.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/ItemUseColumns.h"

CItemNameAutoCompleteManager& CItemNameAutoCompleteManager::GetInstance() {
    static CItemNameAutoCompleteManager instance;
    return instance;
}

bool CItemNameAutoCompleteManager::IsIndexed(wchar_t c) {
    if (c >= L'1' && c <= L'9') return false;
    return c != L' ' && c != L'[' && c != L']';
}

void CItemNameAutoCompleteManager::Build() {
    m_Index.clear();
    for (const TB_ITEM& item : CTableManager::GetTable<TB_ITEM>()) {
        if (ItemDataColumns::MarketKind(item) == ItemDataColumns::kMarketKindUntradeable) continue;
        const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(ItemUseColumns::ScriptId(item));
        if (!script) continue;
        const std::wstring& name = ItemUseColumns::DisplayName(*script);
        const auto id = static_cast<std::int32_t>(item.key);
        for (const wchar_t c : name) {
            if (!IsIndexed(c)) continue;
            // A character the name holds several times stores it once.
            m_Index[std::wstring(1, c)].try_emplace(id, name);
        }
    }
}

void CItemNameAutoCompleteManager::Search(std::wstring_view text, Matches& result) const {
    result.clear();
    // The text up to its terminator, within the search buffer.
    text = text.substr(0, std::min(text.find(L'\0'), kSearchUnits));
    if (text.empty()) return;
    // Only the first indexed character chooses the candidates; those whose
    // names hold the whole text are kept, in ascending item id.
    for (const wchar_t c : text) {
        if (!IsIndexed(c)) continue;
        const auto found = m_Index.find(std::wstring(1, c));
        if (found == m_Index.end()) return;
        for (const auto& [id, name] : found->second)
            if (name.find(text) != std::wstring::npos) result.emplace_hint(result.end(), id, name);
        return;
    }
}
