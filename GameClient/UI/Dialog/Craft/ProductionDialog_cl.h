#pragma once
// The production window (in-game window 21), the NPC service window in
// which the player makes items from recipes (tb_Make rows): the recipes of
// the NPC's production group, the selected recipe's product, materials and
// costs, the default material (material 1, an inventory stack registered
// before production), the production motion and the request at its end.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "GameObject/Npc/NpcFunctionLink.h"
#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/VUserInterfaceSlot.h"

class InventoryDialog_cl;
struct TB_MAKE;
struct TB_NPC;

class ProductionDialog_cl : public InGameWindow_cl<ProductionDialog_cl, 21> {
public:
    static constexpr const char* kClassName = "ProductionDialog_cl";
    static constexpr int kTabs = 8;
    static constexpr int kMaterials = 4;
    static std::span<const UICallbackEntry> CallbackTable();

    // A dropdown entry: its shown name and the value the filter compares.
    struct FilterEntry {
        std::wstring name;
        int value = 0;
    };

    void OnLoadMovieValue(const char* name) override;
    // "SetProductionText" with the window's twelve fixed texts; not called
    // when one of them is missing.
    void SetProductionText();
    // Open data: the CNpc offering the service (may be null).
    void Open(void* openData) override;
    void Close() override;
    bool OnMoveItemIcon(VUserInterfaceItem* dragged, int targetSlot) override;
    // Escape is consumed while the production motion runs.
    bool OnEscKey() override { return OnEscapeEvent(); }
    bool OnEscapeEvent() const { return m_bProducing; }

    // ---- Tabs, dropdowns and filters
    // The recipes of the NPC's production group sorted into tabs by their
    // tab key; "SetMyRoomMode" and "InitTab". The NPC row is kept (so that
    // the same NPC keeps its tabs) only once the tabs were built.
    void BuildTabs();
    // The item, class and grade dropdowns of the current tab; every filter
    // reset, the class dropdown on the player's own class.
    void BuildDropdownMenus();
    const std::vector<const TB_MAKE*>& GetTabRecipes(int tab) const;
    const std::vector<FilterEntry>& GetItemFilterEntries() const { return m_ItemFilterEntries; }
    const std::vector<FilterEntry>& GetClassFilterEntries() const { return m_ClassFilterEntries; }
    const std::vector<FilterEntry>& GetGradeFilterEntries() const { return m_GradeFilterEntries; }
    int GetClassFilter() const { return m_nClassFilter; }
    int GetItemFilter() const { return m_nItemFilter; }
    int GetGradeFilter() const { return m_nGradeFilter; }
    // Whether a recipe of the current tab passes the dropdowns and boxes.
    bool PassesFilter(const TB_MAKE& recipe) const;
    // Why the player cannot use the product: 0 usable, 1 level too low,
    // 2 other class, 3 both.
    int LimitReason(const TB_MAKE& recipe) const;

    // ---- The list
    // The current tab's recipes that pass the filter, sorted, written into
    // the movie's list ("productionList"."dataArray" and a new data provider
    // of its "StileList").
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
    ScaleformListenerResult_t* onClickProductionPossible1(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickProductionPossible2(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickProductionPossible3(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onDropdownMenuItemChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onDropdownMenuClassChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onDropdownMenuGradeChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverProductionList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverMaterialList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverDefaultMaterialSlot(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverMaterialOutputSlot(VOnExternalInterfaceCall* call);

private:
    InventoryDialog_cl* _Inventory() const;
    void _SortProductionList(std::vector<const TB_MAKE*>& rows) const;
    // The hover start shared by the tooltips: false while an icon is dragged.
    bool _BeginHover();
    void _ShowItemRowTooltip(std::uint32_t itemId);
    // The needed count of material i (0..3) for one unit, discounted for
    // materials 2 to 4 by the NPC's customer grade.
    int _NeededCount(const TB_MAKE& recipe, int i) const;
    bool _MaterialsEnough(const TB_MAKE& recipe) const;
    bool _HasCustomerGrade() const;
    std::uint16_t _CustomerKey() const;

    // The NPC the window is open on, by id (looked up at each use).
    NpcFunctionLink m_Npc{kWindowIndex};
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
    const TB_NPC* m_pNpcRow = nullptr;
    int m_nSelectedIndex = -1;
    int m_nItemFilter = 0;
    int m_nClassFilter = 0;
    int m_nGradeFilter = 0;
    bool m_bLevelFilter = false;
    bool m_bUsableFilter = false;
    bool m_bProducibleFilter = false;
    std::vector<const TB_MAKE*> m_SortedRecipes;
    std::array<std::vector<const TB_MAKE*>, kTabs> m_TabRecipes;
    std::vector<FilterEntry> m_ItemFilterEntries;
    std::vector<FilterEntry> m_ClassFilterEntries;
    std::vector<FilterEntry> m_GradeFilterEntries;
};
