#include "UI/Dialog/Craft/ProductionDialog_cl.h"

#include "UI/UICallback.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(ProductionDialog_cl);

std::span<const UICallbackEntry> ProductionDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {UILoadCallback("onLoadProduction")};
    return kTable;
}

void ProductionDialog_cl::OnMakeComplete() {
    ++m_iMakeCompletes;
    InvokeRoot("OnMakeComplete");
}

void ProductionDialog_cl::ShowRecipe(int recipe) {
    m_iShownRecipe = recipe;
    InvokeRoot("ShowRecipe", {static_cast<double>(recipe)});
}

void ProductionDialog_cl::RefreshRecipeList() {
    ++m_iListRefreshes;
    InvokeRoot("RefreshRecipeList");
}
