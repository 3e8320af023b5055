#pragma once
// The production window (in-game window 21): the recipe row the player has
// selected, the end of a production and the redraws the item handlers ask
// for. Each is one call on the root value (skipped while it is unbound); the
// window counts them.
#include <cstdint>
#include <span>

#include "UI/InGameWindow_cl.h"

class ProductionDialog_cl : public InGameWindow_cl<ProductionDialog_cl, 21> {
public:
    static constexpr const char* kClassName = "ProductionDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();

    // The selected recipe row (below 0: none).
    int GetSelectedRecipe() const { return m_iSelectedRecipe; }
    void SetSelectedRecipe(int recipe) { m_iSelectedRecipe = recipe; }
    // A production of the local player ended ("OnMakeComplete").
    void OnMakeComplete();
    int GetMakeCompleteCount() const { return m_iMakeCompletes; }
    // Shows a recipe row ("ShowRecipe"(row)).
    void ShowRecipe(int recipe);
    int GetShownRecipe() const { return m_iShownRecipe; }
    // The recipe list drawn again, with the production limits
    // ("RefreshRecipeList").
    void RefreshRecipeList();
    int GetRecipeListRefreshCount() const { return m_iListRefreshes; }

private:
    int m_iSelectedRecipe = -1;
    int m_iShownRecipe = -1;
    int m_iMakeCompletes = 0;
    int m_iListRefreshes = 0;
};
