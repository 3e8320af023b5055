#include "Manager/CItemNameAutoCompleteManager.h"

#include <algorithm>

#include <cstdint>
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"

CItemNameAutoCompleteManager& CItemNameAutoCompleteManager::GetInstance() {
    static CItemNameAutoCompleteManager instance;
    return instance;
}

bool CItemNameAutoCompleteManager::IsIndexed(wchar_t c) {
    if (c >= L'1' && c <= L'9') return false;
    return c != L' ' && c != L'[' && c != L']';
}

void CItemNameAutoCompleteManager::Build() {
    Release();
    for (const TB_ITEM& item : CTableManager::GetTable<TB_ITEM>()) {
        if (item.tradeKind == ItemRules::kTradeKindNoMarket) continue;
        // An item without a name is left out of the index (nothing shows it here).
        const TB_ITEM_SCRIPT* script = CTableManager::FindItemScriptQuiet(item.scriptId);
        if (!script) continue;
        const std::wstring& name = script->markedText;
        const auto id = static_cast<std::int32_t>(item.key);
        const auto nameIndex = static_cast<std::uint32_t>(m_Names.size());
        bool used = false;
        for (const wchar_t c : name) {
            if (!IsIndexed(c)) continue;
            std::vector<Candidate>& candidates = m_Index[c];
            // A character the name holds several times stores it once.
            if (!candidates.empty() && candidates.back().name == nameIndex) continue;
            candidates.push_back({id, nameIndex});
            used = true;
        }
        if (used) m_Names.push_back(name);
    }
    // In ascending item id; of rows sharing an id, the first one read stays.
    for (auto& [c, candidates] : m_Index) {
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.id < b.id; });
        candidates.erase(std::unique(candidates.begin(), candidates.end(),
                                     [](const Candidate& a, const Candidate& b) { return a.id == b.id; }),
                         candidates.end());
        candidates.shrink_to_fit();
    }
}

void CItemNameAutoCompleteManager::Search(std::wstring_view text, Matches& result) const {
    // The previous answer's entries are refilled rather than freed and made
    // again: a search runs on every key the player types.
    Matches spare;
    spare.swap(result);
    // The text up to its terminator, within the search buffer.
    text = text.substr(0, std::min(text.find(L'\0'), kSearchUnits));
    if (text.empty()) return;
    // Only the first indexed character chooses the candidates; those whose
    // names hold the whole text are kept, in ascending item id.
    for (const wchar_t c : text) {
        if (!IsIndexed(c)) continue;
        const auto found = m_Index.find(c);
        if (found == m_Index.end()) return;
        for (const Candidate& candidate : found->second) {
            const std::wstring& name = m_Names[candidate.name];
            if (name.find(text) == std::wstring::npos) continue;
            if (spare.empty()) {
                result.emplace_hint(result.end(), candidate.id, name);
                continue;
            }
            auto entry = spare.extract(spare.begin());
            entry.key() = candidate.id;
            entry.mapped().assign(name);
            result.insert(result.end(), std::move(entry));
        }
        return;
    }
}
