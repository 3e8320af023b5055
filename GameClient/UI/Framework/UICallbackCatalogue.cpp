#include "UI/Framework/UICallbackCatalogue.h"

#include <cstring>

#include "UI/InGame/InGameWindowCatalogue.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIRegistry.h"

std::vector<UICallbackTableRef> GetUICallbackCatalogue() {
    std::vector<UICallbackTableRef> tables;
    for (const UIClassRecord& record : UIClassRegistry::All())
        tables.push_back({record.className, record.callbackTable()});
    // Panels declared in a header alone have no registrar line; the UI
    // manager's panel table names them.
    for (const UIPanelRow& row : UIManager::GetPanelTable())
        if (!UIClassRegistry::FindByName(row.className)) tables.push_back({row.className, row.callbackTable()});
    // Indexes whose class is not built yet hold a placeholder that answers
    // at most its load call.
    for (const InGameUIRow& row : GetInGameUICatalogue())
        if (row.HasClass() && !UIClassRegistry::FindByIndex(row.index))
            tables.push_back({row.className, InGameUIPlaceholderCallbackTable(row.index)});
    return tables;
}
