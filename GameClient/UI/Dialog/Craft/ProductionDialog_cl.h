#pragma once
// The production window (in-game window 21), the NPC service window in
// which the player makes items from recipes (tb_Make rows): the recipes of
// the NPC's production group, the selected recipe's product, materials and
// costs, the default material (material 1, an inventory stack registered
// before production), the production motion and the request at its end.
#include <cstdint>
#include <span>
#include <vector>

#include "UI/InGameWindow_cl.h"
#include "UI/VUserInterfaceSlot.h"

class CNpc;
class InventoryDialog_cl;
struct TB_MAKE;

class ProductionDialog_cl : public InGameWindow_cl<ProductionDialog_cl, 21> {
public:
    static constexpr const char* kClassName = "ProductionDialog_cl";
    static constexpr int kTabs = 8;
    static constexpr int kMaterials = 4;
    static std::span<const UICallbackEntry> CallbackTable();

    // Open data: the CNpc offering the service (may be null).
    void Open(void* openData) override;
    void Close() override;
    bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) override;
    // Escape is consumed while the production motion runs.
    bool OnEscKey() override { return OnEscapeEvent(); }
    bool OnEscapeEvent() const { return m_bProducing; }

    // ---- The list
    // The recipes of the NPC's production group in table order.
    void _RefreshProductionList();
    const std::vector<const TB_MAKE*>& GetSortedRecipes() const { return m_SortedRecipes; }
    // The row at the selected index, or null.
    const TB_MAKE* GetSelectedRecipe() const;
    int GetSelectedIndex() const { return m_nSelectedIndex; }
    void SetSelectedIndex(int index) { m_nSelectedIndex = index; }
    int GetTab() const { return m_nTab; }

    // ---- The selected recipe
    void SelectRecipe(int index);
    void ClearSelection();
    bool RegisterDefaultMaterial(VUserInterfaceItem* slot);
    void RefreshProduceState(bool hideCosts);
    void SetMaterialFate(std::uint16_t cost);
    void SetMaterialGold(std::uint32_t cost);
    // The largest count the number box allows: the product's count limit,
    // for a limited recipe no more than the units left; never below 0, and
    // at most 255 since the request carries the count in one byte.
    static int LargestCount(const TB_MAKE& recipe);
    const VUserInterfaceItem& GetDefaultMaterialSlot() const { return m_DefaultMaterialSlot; }

    // ---- Production
    bool CanProduceSelected() const;
    bool CanProduceRecipe(std::uint32_t recipeId) const;
    void EndProduction();
    // The answer for the local player.
    void OnProduceSucceeded();
    bool IsProducing() const { return m_bProducing; }

    // ---- Movie callbacks
    ScaleformListenerResult_t* onChangeProductionTab(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickProductionList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickProductionEvent(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* ProductionmotionEnd(VOnExternalInterfaceCall* call);

private:
    InventoryDialog_cl* _Inventory() const;
    // The needed count of material i (0..3) for one unit, discounted for
    // materials 2 to 4 by the NPC's customer grade.
    int _NeededCount(const TB_MAKE& recipe, int i) const;
    bool _MaterialsEnough(const TB_MAKE& recipe) const;
    bool _HasCustomerGrade() const;
    std::uint16_t _CustomerKey() const;

    CNpc* m_pNpc = nullptr;
    int m_nPlayerClass = 0;
    int m_nPlayerLevel = 0;
    bool m_bGoldEnough = false;
    bool m_bFateEnough = false;
    bool m_bProducing = false;
    VUserInterfaceItem m_DefaultMaterialSlot;
    int m_nTab = 0;
    int m_nDefaultMaterialSlotIndex = -1;
    int m_nDefaultMaterialContainer = -1;
    std::int64_t m_nDefaultMaterialSerial = -1;
    std::uint32_t m_dwNpcObjectID = 0;
    int m_nSelectedIndex = -1;
    std::vector<const TB_MAKE*> m_SortedRecipes;
};
