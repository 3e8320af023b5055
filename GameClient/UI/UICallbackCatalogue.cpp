/*
 * Joins the panel table, the in-game catalogue and two dialogs from neither into one list, built
 * anew on each call. Duplicates are not filtered, so a class present in both tables appears twice.
 */
#include "UI/UICallbackCatalogue.h"

#include "UI/Dialog/ExampleDialog_cl.h"
#include "UI/Dialog/MessageBoxDialog_cl.h"
#include "UI/InGameWindowCatalogue.h"
#include "UI/UIManager.h"

std::vector<UICallbackTableRef> GetUICallbackCatalogue() {
    std::vector<UICallbackTableRef> tables;
    for (const UIPanelRow& row : UIManager::GetPanelTable()) tables.push_back({row.className, row.callbackTable()});
    for (const InGameUIRow& row : GetInGameUICatalogue()) tables.push_back({row.className, row.callbackTable()});
    // UI classes that neither table creates.
    tables.push_back({MessageBoxDialog_cl::kClassName, MessageBoxDialog_cl::CallbackTable()});
    tables.push_back({ExampleDialog_cl::kClassName, ExampleDialog_cl::CallbackTable()});
    return tables;
}
