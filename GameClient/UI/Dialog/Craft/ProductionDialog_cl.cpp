// The production window: opening on an NPC, the recipe list of its
// production group, the selected recipe's product, costs and materials, the
// default material, and the production motion with its request.
#include "UI/Dialog/Craft/ProductionDialog_cl.h"

#include <algorithm>
#include <cstdio>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CCustomerGradeMgr.h"
#include "Manager/CProductionLimitManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ItemRecords.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAKE.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_SHOP_STRING.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Craft/UpgradeDialogText.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/InGame/InGameWindows.h"
#include "UiMovie/ScaleformMovie.h"

// Runs the crafting window: the NPC's production group picks the recipes, which are split into
// tabs, filtered, sorted and sent to the Scaleform movie as a list. The movie calls back by name,
// and those callbacks change the tab, the filters or the selection and then rebuild what depends
// on them. Selecting a recipe sets the cost flags and the default material slot, which together
// decide whether production is allowed. Producing takes two steps: a click starts the motion, and
// the motion's end sends the request. m_SortedRecipes is shared by the list, the selection and the
// tooltips, so rebuilding it drops the selection.
QM_REGISTER_INGAME_UI(ProductionDialog_cl);

namespace ProductionRecipes {

// Compared with TB_NPC's functionTypes; the value beside the matching type is the production
// group.
constexpr int kProductionFunction = 6;
// The request carries the count in one byte, so 255 is the most that can be asked for at once.
constexpr int kMaxRequestCount = 255;
constexpr std::uint32_t kMadeText = 445, kMadeSpecialText = 29062, kShortText = 52254;
constexpr std::uint32_t kFateLabel = 443, kGoldLabel = 444;
// Benefit kinds passed to CCustomerGradeMgr: one for the gold price, one for the amounts of
// materials 1 to 3.
constexpr int kGoldBenefit = 2, kMaterialBenefit = 3;
constexpr int kSpecialSubKind = 9;
constexpr int kDefaultMaterialKind = 21, kDefaultMaterialOwner = 19;

// tb_Item: the count limit of one production (the 16-bit column after the
// four 32-bit price columns).
constexpr std::uint32_t kMyRoomGroup = 3;
constexpr std::size_t kTextLength = 79;  // texts shown through 80-character buffers
// The first is the entry that filters nothing; the second replaces a category whose
// subKindNameText is 0.
constexpr std::uint32_t kNoFilterText = 430, kUnnamedCategoryText = 99;
constexpr const char* kDataProviderClass = "scaleform.clik.data.DataProvider";
// The class dropdown's order (4 and 5 swapped).
constexpr int kClassOrder[] = {1, 2, 3, 5, 4, 6, 7, 8, 9};

// The grade dropdown: its texts and values by the item kind of the tab's
// first product. Item kind 1's last three texts take 4, 5 and 6, as the
// default list does.
struct GradeChoice {
    // UI string id of the entry; BuildDropdownMenus leaves the entry out if the string is missing.
    std::uint32_t text;
    // Compared with TB_ITEM's grade by PassesFilter; the 0 of the first entry is never compared,
    // because filter position 0 switches the test off.
    int value;
};
std::span<const GradeChoice> GradeChoices(int itemKind) {
    static constexpr GradeChoice kWeapon[] = {{430, 0},   {16571, 1}, {16572, 2}, {16573, 3},
                                              {16574, 4}, {16575, 5}, {16576, 6}};
    static constexpr GradeChoice kKind52[] = {{430, 0}, {16582, 3}, {16584, 4}, {16585, 5}};
    static constexpr GradeChoice kDefault[] = {{430, 0},   {16551, 1}, {16552, 2}, {16553, 3},
                                               {16554, 4}, {16555, 5}, {16556, 6}};
    if (itemKind == 1) return kWeapon;
    if (itemKind == 52) return kKind52;
    return kDefault;
}

// 79 characters plus the terminator fill an 80-character buffer; a shorter text comes back whole.
std::wstring Cut(const std::wstring& text) { return text.substr(0, kTextLength); }

// Null while the panel or its movie instance does not exist, so callers check it before they
// create arrays or objects.
Scaleform::GFx::Movie* PanelMovie() {
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}

// The used count of a limited recipe (0 without a record).
int Used(const TB_MAKE& r) {
    // The stored 16-bit value is read as signed before it widens to int.
    const ProductionLimit* limit = CProductionLimitManager::GetInstance().FindLimit(r.key);
    return limit ? static_cast<std::int16_t>(limit->value16) : 0;
}
bool LimitBlocked(const TB_MAKE& r) {
    // A limited recipe without a record is not blocked. With a limitCount of 5, a used count of 4
    // still passes and 5 blocks.
    return r.limitType != 0 && CProductionLimitManager::GetInstance().FindLimit(r.key) && Used(r) >= r.limitCount;
}

// Id 0 stands for an empty product or material column, so it gives null without a table lookup.
const TB_ITEM* Item(std::uint32_t id) { return id ? CTableManager::FindItem(id) : nullptr; }

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

// The argument of the NPC's production function (0 without one).
std::uint32_t NpcGroup(const CNpc* npc) {
    const TB_NPC* row = npc ? npc->GetNpcRow() : nullptr;
    if (!row) return 0;
    // The first slot holding the production function wins; later slots are not looked at.
    for (int slot = 0; slot < 3; ++slot)
        if (row->functionTypes[slot] == kProductionFunction)
            return row->functionValues[slot];
    return 0;
}

}  // namespace ProductionRecipes

// Binds the names the movie calls to the methods here. The names are part of the contract with the
// movie, so renaming one on this side alone cuts that callback off. The four "out" events share
// OnToolTipOut, since leaving any slot does the same thing.
std::span<const UICallbackEntry> ProductionDialog_cl::CallbackTable() {
    using D = ProductionDialog_cl;
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadProduction"),
        UICallback<&D::onClickProductionPossible1>("onClickProductionPossible1", "b"),
        UICallback<&D::onClickProductionPossible2>("onClickProductionPossible2", "b"),
        UICallback<&D::onClickProductionPossible3>("onClickProductionPossible3", "b"),
        UICallback<&D::onChangeProductionTab>("onChangeProductionTab", "n"),
        UICallback<&D::onDropdownMenuItemChange>("onDropdownMenuItemChange", "n"),
        UICallback<&D::onDropdownMenuClassChange>("onDropdownMenuClassChange", "n"),
        UICallback<&D::onDropdownMenuGradeChange>("onDropdownMenuGradeChange", "n"),
        UICallback<&D::onOverProductionList>("onOverProductionList", "n"),
        UICallback<&D::OnToolTipOut>("onOutProductionList", "*"),
        UICallback<&D::onClickProductionList>("onClickProductionList", "n"),
        UICallback<&D::ProductionmotionEnd>("ProductionmotionEnd", "n"),
        UICallback<&D::onOverMaterialList>("onOverMaterialList", "n"),
        UICallback<&D::OnToolTipOut>("onOutMaterialList", "*"),
        UICallback<&D::onClickProductionEvent>("onClickProductionEvent", "*"),
        UICallback<&D::onOverDefaultMaterialSlot>("onOverDefaultMaterialSlot", "*"),
        UICallback<&D::OnToolTipOut>("onOutDefaultMaterialSlot", "*"),
        UICallback<&D::onOverMaterialOutputSlot>("onOverMaterialOutputSlot", "*"),
        UICallback<&D::OnToolTipOut>("onOutMaterialOutputSlot", "*"),
    };
    return kTable;
}

// ---- Load, open and close ----------------------------------------------------------

void ProductionDialog_cl::OnLoadMovieValue(const char* name) {
    // The base class runs first, because the code below works through the root value and the
    // tooltip dialog. If Open ran before the movie was bound, its calls had no root to reach, so
    // the same build steps are repeated here.
    InGameWindow_cl::OnLoadMovieValue(name);
    if (InGamePanel_cl* panel = GetInGamePanel()) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    SetProductionText();
    // Opened before its movie bound: the tabs, dropdowns and list now.
    if (!IsOpen() || !GetRootValue()) return;
    const CNpc* npc = m_Npc.Get();
    // Tabs are rebuilt only for an NPC row other than the one they were built from; the key is
    // compared, so two NPCs sharing a row share the tabs.
    if (const TB_NPC* row = npc ? npc->GetNpcRow() : nullptr; row && (!m_pNpcRow || m_pNpcRow->key != row->key))
        BuildTabs();
    BuildDropdownMenus();
    _RefreshProductionList();
}

// Sends the window's fixed labels in one call. The order of kIds is the argument order the movie
// expects, so the ids cannot be re-sorted. The strings stay in the local array until the call
// returns, which keeps the c_str pointers valid.
void ProductionDialog_cl::SetProductionText() {
    static constexpr std::uint32_t kIds[12] = {57, 434, 435, 450, 440, 436, 437, 431, 432, 433, 446, 447};
    std::wstring texts[12];
    for (int i = 0; i < 12; ++i) {
        if (!CTableManager::FindUIString(kIds[i])) return;  // all twelve or none
        texts[i] = GetUITextW(kIds[i]).substr(0, ProductionRecipes::kTextLength);
    }
    InvokeRoot("SetProductionText", {texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), texts[3].c_str(),
                                     texts[4].c_str(), texts[5].c_str(), texts[6].c_str(), texts[7].c_str(),
                                     texts[8].c_str(), texts[9].c_str(), texts[10].c_str(), texts[11].c_str()});
}

// The order matters: the player's class is read before BuildDropdownMenus preselects it, the tabs
// are built before the dropdowns that take their categories from them, and the dropdowns reset the
// filters before the list is filtered.
void ProductionDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    const CNpc* npc = m_Npc.Open(openData);
    if (const CMyPlayer* me = GetMyPlayer()) {
        m_nPlayerClass = me->GetClass();
        m_nPlayerLevel = me->GetLevel();
    }
    if (npc) {
        m_dwNpcObjectID = npc->GetID();
        const TB_NPC* row = npc->GetNpcRow();
        if (row && (!m_pNpcRow || m_pNpcRow->key != row->key)) BuildTabs();
    }
    BuildDropdownMenus();
    _RefreshProductionList();
    InGamePanel_cl* panel = GetInGamePanel();
    // Toggle is called only while the inventory is closed, so one that is already open is left as
    // it is.
    if (InventoryDialog_cl* inventory = _Inventory(); inventory && panel && !inventory->IsOpen())
        panel->Toggle(InventoryDialog_cl::kWindowIndex, nullptr);
    m_bProducing = false;
}

// Ends a running production, then takes the lock off the inventory item last used as default
// material. The item is found by its serial rather than its position, so it is still found after
// being moved to another slot.
void ProductionDialog_cl::Close() {
    InGameWindow_cl::Close();
    if (m_bProducing) EndProduction();
    if (InventoryDialog_cl* inventory = _Inventory())
        if (VUserInterfaceItem* slot = inventory->FindSlotItemBySerial(m_nDefaultMaterialSerial)) {
            slot->SetItemFlag(VUserInterfaceItem::kItemLocked, false);
            inventory->RequestSlotRefresh(false);
        }
    // The NPC's row, the tabs and the filters survive a close; the NPC
    // itself is forgotten (it may leave the district), and only this
    // window's mark comes off it.
    m_Npc.Close();
}

// Dropping an icon on the window offers it as default material; RegisterDefaultMaterial refuses
// anything but the selected recipe's material 0.
bool ProductionDialog_cl::OnMoveItemIcon(VUserInterfaceItem* dragged, int) { return RegisterDefaultMaterial(dragged); }

// ---- Tabs and dropdowns -----------------------------------------------------------------

void ProductionDialog_cl::BuildTabs() {
    namespace P = ProductionRecipes;
    // The vectors hold pointers to table rows, not copies, so they are valid only as long as the
    // TB_MAKE table keeps its rows in place.
    for (auto& tab : m_TabRecipes) tab.clear();
    const CNpc* npc = m_Npc.Get();
    const std::uint32_t group = P::NpcGroup(npc);
    InvokeRoot("SetMyRoomMode", {group == P::kMyRoomGroup});
    // Without the movie the tabs stay empty and the row is not kept, so that
    // the next Open builds them.
    if (!GetRootValue()) return;
    // Remembering the row is what lets Open and OnLoadMovieValue skip the rebuild next time.
    // Without an NPC it becomes null, which forces a rebuild for the next one.
    m_pNpcRow = npc ? npc->GetNpcRow() : nullptr;
    std::vector<const TB_MAKE*> rows;
    std::vector<std::pair<std::uint32_t, int>> numbers;  // tab key and its number, in first-met order
    // Collects the group's recipes in table order and gives each new tab key a provisional number,
    // starting at 1.
    for (const TB_MAKE& row : CTableManager::GetTable<TB_MAKE>()) {
        if (row.productionGroup != group) continue;
        rows.push_back(&row);
        const std::uint32_t key = row.tabKey;
        if (std::none_of(numbers.begin(), numbers.end(), [key](const auto& n) { return n.first == key; }))
            numbers.emplace_back(key, static_cast<int>(numbers.size()) + 1);
    }
    const int tabCount = static_cast<int>(numbers.size());
    // Tabs are shown by ascending key, not in the order met. With named keys met as 30, 10, 20 the
    // provisional numbers are 1, 2, 3; after this pass 10 has 1, 20 has 2 and 30 has 3, so recipes
    // with key 30 go to index 2.
    std::vector<std::pair<std::uint32_t, int>> byKey = numbers;
    std::sort(byKey.begin(), byKey.end());
    std::vector<std::wstring> names;
    int counter = 1;
    for (const auto& [key, unused] : byKey) {
        const TB_SHOP_STRING* name = CTableManager::FindShopString(key);
        if (!name) continue;
        for (auto& n : numbers)
            if (n.first == key) n.second = counter;
        names.push_back(name->text);
        ++counter;
    }
    for (const TB_MAKE* row : rows) {
        const std::uint32_t key = row->tabKey;
        // The search cannot fail, because the first loop entered the key of every collected row
        // into numbers.
        const auto found = std::find_if(numbers.begin(), numbers.end(), [key](const auto& n) { return n.first == key; });
        const int index = found->second - 1;
        // The movie numbers tabs from 1 here while the array starts at 0. Recipes whose number
        // lies above kTabs are not stored in any tab.
        if (index >= 0 && index < kTabs) m_TabRecipes[static_cast<std::size_t>(index)].push_back(row);
    }
    // The count, then the names; a key without a name leaves its argument
    // undefined.
    std::vector<Scaleform::GFx::Value> args(static_cast<std::size_t>(tabCount) + 1);
    args[0] = Scaleform::GFx::Value(tabCount);
    for (std::size_t i = 0; i < names.size(); ++i) args[i + 1] = Scaleform::GFx::Value(names[i].c_str());
    // Invoked on the value directly because the number of arguments varies with the tabs. The
    // values point into names, which has to outlive this call.
    if (VSmartPtr<VScaleformValue> root = GetRootValue())
        root->GetGFxValue().Invoke("InitTab", nullptr, args.data(), static_cast<unsigned>(args.size()));
}

// An index out of range gives a shared empty vector, so callers can iterate the result without
// checking the tab, and the reference never points at a temporary.
const std::vector<const TB_MAKE*>& ProductionDialog_cl::GetTabRecipes(int tab) const {
    static const std::vector<const TB_MAKE*> kNone;
    return tab >= 0 && tab < kTabs ? m_TabRecipes[static_cast<std::size_t>(tab)] : kNone;
}

// Resets every filter, then fills the three dropdowns for the current tab and preselects the
// player's class. It does not rebuild the list itself, so callers follow it with
// _RefreshProductionList.
void ProductionDialog_cl::BuildDropdownMenus() {
    namespace P = ProductionRecipes;
    m_nItemFilter = m_nClassFilter = m_nGradeFilter = 0;
    m_bLevelFilter = m_bUsableFilter = m_bProducibleFilter = false;
    m_ItemFilterEntries.clear();
    m_ClassFilterEntries.clear();
    m_GradeFilterEntries.clear();
    CGeneral& general = CGeneral::GetInstance();
    const std::vector<const TB_MAKE*>& recipes = GetTabRecipes(m_nTab);

    // Item categories whose items all suit an open class, in key order.
    std::vector<std::uint32_t> categories;
    for (const TB_MAKE* recipe : recipes) {
        bool usable = true;
        // Judged per recipe: each of its up to three products must exist and be for no class or an
        // open one. One recipe that passes is enough to list its category.
        for (const std::uint32_t id : {recipe->productItemId, recipe->secondItemId, recipe->thirdItemId}) {
            if (id == 0) continue;
            const TB_ITEM* item = P::Item(id);
            if (!item || (item->itemClass != 0 && !general.IsCharacterClassOpen(item->itemClass))) usable = false;
        }
        const std::uint32_t key = recipe->categoryKey;
        if (usable && CTableManager::FindShopString(key) &&
            std::find(categories.begin(), categories.end(), key) == categories.end())
            categories.push_back(key);
    }
    // Sorting fixes the position of each category, and the position is what the movie sends back
    // as the chosen entry.
    std::sort(categories.begin(), categories.end());
    for (const std::uint32_t key : categories)
        m_ItemFilterEntries.push_back({P::Cut(CTableManager::FindShopString(key)->text), static_cast<int>(key)});

    for (const int characterClass : P::kClassOrder) {
        const TB_UI_STRING* name = general.GetClassNameText(characterClass);
        if (general.IsCharacterClassOpen(characterClass) && name)
            m_ClassFilterEntries.push_back({P::Cut(name->text), characterClass});
    }

    // The grade list by the item kind of the tab's first product.
    int itemKind = 0;
    // With an empty tab or a missing table row itemKind stays 0, which selects the default grade
    // list.
    if (!recipes.empty())
        if (const TB_ITEM* product = P::Item(recipes.front()->productItemId))
            if (const TB_ITEM_CLASSIFY* category = CTableManager::FindItemClassify(product->classifyId))
                itemKind = category->useType;
    for (const P::GradeChoice& choice : P::GradeChoices(itemKind))
        if (CTableManager::FindUIString(choice.text))
            m_GradeFilterEntries.push_back({P::Cut(GetUITextW(choice.text)), choice.value});

    if (GetRootValue()) {
        const std::wstring none = P::Cut(GetUITextW(P::kNoFilterText));
        // Item and class lists get the "no filter" text added in front, so dropdown entry n means
        // entries[n - 1]. The grade list already has that text as its first choice, so there entry
        // n means entries[n]. PassesFilter and the change callbacks depend on this difference.
        const auto send = [&](const char* function, const std::vector<FilterEntry>& entries, bool withNone) {
            Scaleform::GFx::Movie* movie = P::PanelMovie();
            if (!movie) return;
            Scaleform::GFx::Value array;
            movie->CreateArray(&array);
            if (withNone) array.PushBack(Scaleform::GFx::Value(none.c_str()));
            for (const FilterEntry& entry : entries) array.PushBack(Scaleform::GFx::Value(entry.name.c_str()));
            InvokeRoot(function, {array});
        };
        send("SetDropdownMenuItem", m_ItemFilterEntries, true);
        send("SetDropdownMenuClass", m_ClassFilterEntries, true);
        send("SetDropdownMenuGrade", m_GradeFilterEntries, false);
    }
    // The stored value is the dropdown position, one above the vector index. With all classes open
    // and named, kClassOrder puts class 4 at index 4, so the filter becomes 5. If the class is not
    // listed, the filter stays 0 and shows all classes.
    if (m_nPlayerClass != 0)
        for (std::size_t i = 0; i < m_ClassFilterEntries.size(); ++i)
            if (m_ClassFilterEntries[i].value == m_nPlayerClass) m_nClassFilter = static_cast<int>(i) + 1;
    InvokeRoot("SetDropdownMenuSelect", {1, m_nClassFilter});
}

// ---- The filter and the sort ------------------------------------------------------------

int ProductionDialog_cl::LimitReason(const TB_MAKE& recipe) const {
    namespace P = ProductionRecipes;
    // Returns why the player cannot use the product: 0 for no reason, 1 for level, 2 for class, 3
    // for both. A level 30 player looking at a level 40 item of another class gets 3. Products of
    // item kinds 25 and 28, and those with missing rows, are never reported as limited.
    const TB_ITEM* product = P::Item(recipe.productItemId);
    const TB_ITEM_CLASSIFY* category = product ? CTableManager::FindItemClassify(product->classifyId) : nullptr;
    if (!product || !category || (category->itemKind == 25 || category->itemKind == 28)) return 0;
    const bool otherClass = product->itemClass != 0 && product->itemClass != m_nPlayerClass;
    if (m_nPlayerLevel < product->requiredLevel) return otherClass ? 3 : 1;
    return otherClass ? 2 : 0;
}

// Decides whether a recipe appears in the list. A product without an item or classify row is
// rejected before any filter is looked at, and a product of a closed class is rejected whatever
// the filters say.
bool ProductionDialog_cl::PassesFilter(const TB_MAKE& recipe) const {
    namespace P = ProductionRecipes;
    const TB_ITEM* product = P::Item(recipe.productItemId);
    if (!product || !CTableManager::FindItemClassify(product->classifyId)) return false;
    const int itemClass = product->itemClass;
    // The level filter keeps products within four levels of the player, both ends included: at
    // level 50 that is 46 to 54.
    const int level = product->requiredLevel;
    // Does no bounds check of its own; each use below compares the position with the list's size
    // first.
    const auto entry = [](const std::vector<FilterEntry>& entries, std::size_t i) { return entries[i].value; };
    // One test per row; every test must pass.
    const struct {
        // False when the filter is switched off; the row then counts as passed.
        bool applies;
        // Computed for every row while the array is built, even where applies is false. That is
        // why the rows repeat their own condition: without it an item filter of 0 would index
        // entry -1, and CanProduceRecipe would run for each recipe with its filter off.
        bool passes;
    } tests[] = {
        {itemClass >= 1 && itemClass <= 10, CGeneral::GetInstance().IsCharacterClassOpen(itemClass)},
        {m_bLevelFilter, level >= m_nPlayerLevel - 4 && level <= m_nPlayerLevel + 4},
        {m_bUsableFilter, LimitReason(recipe) == 0},
        {m_nItemFilter > 0, m_nItemFilter > 0 && static_cast<std::size_t>(m_nItemFilter) <= m_ItemFilterEntries.size() &&
                                static_cast<int>(recipe.categoryKey) ==
                                    entry(m_ItemFilterEntries, static_cast<std::size_t>(m_nItemFilter) - 1)},
        {m_nClassFilter > 0, m_nClassFilter > 0 && static_cast<std::size_t>(m_nClassFilter) <= m_ClassFilterEntries.size() &&
                                 (itemClass == 0 ||
                                  itemClass == entry(m_ClassFilterEntries, static_cast<std::size_t>(m_nClassFilter) - 1))},
        {m_nGradeFilter > 0, m_nGradeFilter > 0 && static_cast<std::size_t>(m_nGradeFilter) < m_GradeFilterEntries.size() &&
                                 product->grade ==
                                     entry(m_GradeFilterEntries, static_cast<std::size_t>(m_nGradeFilter))},
        {m_bProducibleFilter, m_bProducibleFilter && CanProduceRecipe(recipe.key)},
    };
    return std::all_of(std::begin(tests), std::end(tests), [](const auto& t) { return !t.applies || t.passes; });
}

// All keys sort in descending order. Tabs 0 and 1 compare level, grade, then sortValue, so level
// 50 grade 3 comes before level 50 grade 2, and both before level 40 grade 6. Tabs 2 and 3 leave
// out the level, and other tabs keep table order. The sort is stable, so full ties also stay in
// table order.
void ProductionDialog_cl::_SortProductionList(std::vector<const TB_MAKE*>& rows) const {
    namespace P = ProductionRecipes;
    const auto level = [](const TB_MAKE* r) {
        const TB_ITEM* item = P::Item(r->productItemId);
        // A missing item counts as level 0, which keeps the comparison consistent and puts the
        // recipe last.
        return item ? item->requiredLevel : 0;
    };
    const auto grade = [](const TB_MAKE* r) {
        const TB_ITEM* item = P::Item(r->productItemId);
        return item ? item->grade : 0;
    };
    if (m_nTab == 0 || m_nTab == 1) {
        std::stable_sort(rows.begin(), rows.end(), [&](const TB_MAKE* a, const TB_MAKE* b) {
            if (level(a) != level(b)) return level(a) > level(b);
            if (grade(a) != grade(b)) return grade(a) > grade(b);
            return a->sortValue > b->sortValue;
        });
    } else if (m_nTab == 2 || m_nTab == 3) {
        std::stable_sort(rows.begin(), rows.end(), [&](const TB_MAKE* a, const TB_MAKE* b) {
            if (grade(a) != grade(b)) return grade(a) > grade(b);
            return a->sortValue > b->sortValue;
        });
    }
}

// ---- The list ---------------------------------------------------------------------------

void ProductionDialog_cl::_RefreshProductionList() {
    namespace P = ProductionRecipes;
    using Scaleform::GFx::Value;
    // Everything below writes into the movie, so without a root the old list and selection are
    // left untouched.
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!root) return;
    InvokeRoot("SetMaterialListClear");
    InvokeRoot("SetMaterialOutputSlot", {L"", L""});
    // The selection is an index into this vector, so both are dropped together; a kept index would
    // point at another recipe after the new sort.
    m_SortedRecipes.clear();
    ClearSelection();
    std::vector<const TB_MAKE*> passed;
    for (const TB_MAKE* recipe : GetTabRecipes(m_nTab))
        if (PassesFilter(*recipe)) passed.push_back(recipe);
    Scaleform::GFx::Movie* movie = P::PanelMovie();
    Value list, rows;
    // Fetches the movie's own data array. If a part of it is missing the method stops here, with
    // m_SortedRecipes empty and nothing selected.
    if (!GetInGamePanel() || !movie || !root->GetGFxValue().GetMember("productionList", &list) || list.IsUndefined() ||
        !list.GetMember("dataArray", &rows) || !rows.IsArray())
        return;
    rows.ClearElements();
    _SortProductionList(passed);
    m_SortedRecipes = std::move(passed);
    // Counts rows really sent, apart from i, so a skipped recipe leaves no hole in the array. If
    // the second of three recipes is skipped, elements 0 and 1 carry the ids 0 and 2.
    unsigned appended = 0;
    for (std::size_t i = 0; i < m_SortedRecipes.size(); ++i) {
        const TB_MAKE& recipe = *m_SortedRecipes[i];
        const TB_ITEM* product = CTableManager::FindItem(recipe.productItemId);
        if (!product) {
            CDebugLog::ShowLog(0, "Table -> TB_ITEM (%d) is not exist.", static_cast<int>(recipe.productItemId));
            continue;
        }
        const TB_ITEM_SCRIPT* script = UpgradeText::Script(product);
        if (!script) {
            CDebugLog::ShowLog(0, "Table -> TB_ITEM_SCRIPT (%d) is not exist.", static_cast<int>(product->scriptId));
            continue;
        }
        const TB_ITEM_CLASSIFY* category = CTableManager::FindItemClassify(product->classifyId);
        if (!category) {
            CDebugLog::ShowLog(0, "Table -> TB_ITEM_CLASSIFY (%d) is not exist.", static_cast<int>(product->classifyId));
            continue;
        }
        const std::uint32_t nameText = category->subKindNameText;
        const std::uint32_t shownText = nameText ? nameText : P::kUnnamedCategoryText;
        if (!CTableManager::FindUIString(shownText)) continue;
        // These strings are kept in locals so that the pointers handed to the values stay valid
        // while the members are set.
        const std::wstring label = P::Cut(script->markedText);
        const std::wstring className = GetUITextW(shownText);
        const std::string icon = UpgradeText::Icon(*script);
        const std::wstring frame = UpgradeText::GradeFrame(*product);
        Value object;
        movie->CreateObject(&object);
        object.SetMember("label", Value(label.c_str()));
        object.SetMember("lv", Value(product->requiredLevel));
        object.SetMember("classname", Value(className.c_str()));
        object.SetMember("path", Value(icon.c_str()));
        object.SetMember("Gradepath", Value(frame.c_str()));
        // The index into m_SortedRecipes, which can differ from the row's place in the movie's
        // array.
        object.SetMember("id", Value(static_cast<int>(i)));
        // This is the reason code from LimitReason, not the recipe's own limitType column.
        object.SetMember("limitType", Value(LimitReason(recipe)));
        // Looks at the level alone; a product of another class still gets 1 when the level
        // suffices.
        object.SetMember("bIndex", Value(product->requiredLevel <= m_nPlayerLevel ? 1 : 0));
        object.SetMember("nColor", Value(product->grade));
        rows.SetElement(appended++, object);
    }
    Value tiles;
    if (!list.GetMember("StileList", &tiles) || tiles.IsUndefined()) return;
    Value provider;
    // Wraps the filled array in a CLIK DataProvider, so the rows must be complete before this
    // point.
    movie->CreateObject(&provider, P::kDataProviderClass, &rows, 1);
    if (provider.IsUndefined()) return;
    if (!tiles.SetMember("dataProvider", provider))
        CDebugLog::ShowLog(2, "_RefreshProductionList error setmember dataprovider");
    // Makes the CLIK list redraw at once instead of at its next validation.
    tiles.Invoke("validateNow", nullptr, nullptr, 0);
    // Nothing is selected now, so this disables production and hides both costs.
    RefreshProduceState(true);
}

// The one place where the selected index is checked. onClickProductionList stores the movie's
// number as it comes, so read the recipe through here and handle null.
const TB_MAKE* ProductionDialog_cl::GetSelectedRecipe() const {
    if (m_nSelectedIndex < 0 || static_cast<std::size_t>(m_nSelectedIndex) >= m_SortedRecipes.size()) return nullptr;
    return m_SortedRecipes[static_cast<std::size_t>(m_nSelectedIndex)];
}

// ---- List, filter and tab callbacks -------------------------------------------------

ScaleformListenerResult_t* ProductionDialog_cl::onClickProductionPossible1(VOnExternalInterfaceCall* call) {
    m_bLevelFilter = UIArgBool(call, 0);
    _RefreshProductionList();
    return nullptr;
}

ScaleformListenerResult_t* ProductionDialog_cl::onClickProductionPossible2(VOnExternalInterfaceCall* call) {
    m_bUsableFilter = UIArgBool(call, 0);
    _RefreshProductionList();
    return nullptr;
}

ScaleformListenerResult_t* ProductionDialog_cl::onClickProductionPossible3(VOnExternalInterfaceCall* call) {
    m_bProducibleFilter = UIArgBool(call, 0);
    _RefreshProductionList();
    return nullptr;
}

// Filters do not carry over between tabs: BuildDropdownMenus resets them, and it must run before
// the refresh because the old positions refer to the previous tab's lists.
ScaleformListenerResult_t* ProductionDialog_cl::onChangeProductionTab(VOnExternalInterfaceCall* call) {
    const int tab = UIArgInt(call, 0);
    if (tab < 0 || tab >= kTabs) return nullptr;  // the movie's tab is checked
    m_nTab = tab;
    BuildDropdownMenus();
    _RefreshProductionList();
    return nullptr;
}

// The dropdown entries from the movie are checked against their lists; an
// entry outside them is ignored.
ScaleformListenerResult_t* ProductionDialog_cl::onDropdownMenuItemChange(VOnExternalInterfaceCall* call) {
    const int entry = UIArgInt(call, 0);
    // An entry equal to the size is valid, since position 0 is the "no filter" row: four
    // categories give the entries 0 to 4.
    if (entry < 0 || static_cast<std::size_t>(entry) > m_ItemFilterEntries.size()) return nullptr;
    m_nItemFilter = entry;
    _RefreshProductionList();
    return nullptr;
}

ScaleformListenerResult_t* ProductionDialog_cl::onDropdownMenuClassChange(VOnExternalInterfaceCall* call) {
    const int entry = UIArgInt(call, 0);
    if (entry < 0 || static_cast<std::size_t>(entry) > m_ClassFilterEntries.size()) return nullptr;
    m_nClassFilter = entry;
    _RefreshProductionList();
    return nullptr;
}

ScaleformListenerResult_t* ProductionDialog_cl::onDropdownMenuGradeChange(VOnExternalInterfaceCall* call) {
    const int entry = UIArgInt(call, 0);
    // The grade list contains its own "no filter" row, so the last valid entry is size - 1: seven
    // grades give 0 to 6. Entry 0 is accepted even when the list is empty.
    if (entry < 0 || (entry > 0 && static_cast<std::size_t>(entry) >= m_GradeFilterEntries.size())) return nullptr;
    m_nGradeFilter = entry;
    _RefreshProductionList();
    return nullptr;
}

ScaleformListenerResult_t* ProductionDialog_cl::onClickProductionList(VOnExternalInterfaceCall* call) {
    // Clearing sets the index to -1, so it has to come before the assignment. The index in turn
    // has to be set before SelectRecipe, because RegisterDefaultMaterial and CanProduceSelected
    // read the recipe through it.
    ClearSelection();
    m_nSelectedIndex = UIArgInt(call, 0);
    SelectRecipe(m_nSelectedIndex);
    return nullptr;
}

// ---- Tooltips -------------------------------------------------------------------------------

bool ProductionDialog_cl::_BeginHover() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (panel && panel->IsDragging(true)) return false;
    m_dwState |= eDialogState_SlotHover;
    RemoveShownTooltip();
    return true;
}

void ProductionDialog_cl::_ShowItemRowTooltip(std::uint32_t itemId) {
    if (const TB_ITEM* row = ProductionRecipes::Item(itemId)) ShowItemToolTip(*row);
}

ScaleformListenerResult_t* ProductionDialog_cl::onOverProductionList(VOnExternalInterfaceCall* call) {
    const int index = UIArgInt(call, 0);
    // The index is tested first, so a bad one leaves the current tooltip alone.
    if (index < 0 || static_cast<std::size_t>(index) >= m_SortedRecipes.size() || !_BeginHover()) return nullptr;
    _ShowItemRowTooltip(m_SortedRecipes[static_cast<std::size_t>(index)]->productItemId);
    return nullptr;
}

ScaleformListenerResult_t* ProductionDialog_cl::onOverMaterialList(VOnExternalInterfaceCall* call) {
    // The movie's material list holds materials 2 to 4 (indexes 0 to 2).
    int index = 0;
    if (!UIArgIndex(call, 0, kMaterials - 1, index)) return nullptr;
    const TB_MAKE* recipe = GetSelectedRecipe();
    if (!recipe) return nullptr;
    // Material 0 has its own slot, so row 0 of the movie's list is material 1.
    const std::uint32_t id = QmMakeMaterialId(*recipe, index + 1);
    if (!ProductionRecipes::Item(id) || !_BeginHover()) return nullptr;
    _ShowItemRowTooltip(id);
    return nullptr;
}

ScaleformListenerResult_t* ProductionDialog_cl::onOverDefaultMaterialSlot(VOnExternalInterfaceCall*) {
    if (!_BeginHover()) return nullptr;
    // A registered material shows the tooltip of that very item; an empty slot shows the table
    // item the recipe asks for.
    if (!m_DefaultMaterialSlot.IsSlotEmpty()) {
        if (ToolTip_cl* tooltip = GetToolTip()) {
            const VUserInterfaceItem shown = m_DefaultMaterialSlot;
            tooltip->ShowItemTooltip(shown, nullptr, nullptr);
            m_dwState |= eDialogState_ToolTipShown;
        }
        return nullptr;
    }
    if (const TB_MAKE* recipe = GetSelectedRecipe()) _ShowItemRowTooltip(QmMakeMaterialId(*recipe, 0));
    return nullptr;
}

ScaleformListenerResult_t* ProductionDialog_cl::onOverMaterialOutputSlot(VOnExternalInterfaceCall*) {
    // Removes the tooltip even during a drag, when _BeginHover would return before doing so.
    RemoveShownTooltip();
    if (!_BeginHover()) return nullptr;
    if (const TB_MAKE* recipe = GetSelectedRecipe()) _ShowItemRowTooltip(recipe->productItemId);
    return nullptr;
}

// ---- The selected recipe ------------------------------------------------------------

int ProductionDialog_cl::LargestCount(const TB_MAKE& recipe) {
    // The upper bound for the number box: the product's stack limit, cut by what is left of a
    // production limit and by the one-byte request. A stack of 100 with 15 of 20 used gives 5, a
    // stack of 999 without a limit gives 255, and 22 used of 20 is raised from -2 to 0. A missing
    // product gives 0.
    const TB_ITEM* product = ProductionRecipes::Item(recipe.productItemId);
    int largest = product ? product->stackLimit : 0;
    if (recipe.limitType != 0)
        largest = std::min(largest, recipe.limitCount - ProductionRecipes::Used(recipe));
    return std::clamp(largest, 0, ProductionRecipes::kMaxRequestCount);
}

void ProductionDialog_cl::SelectRecipe(int index) {
    namespace P = ProductionRecipes;
    if (!GetRootValue()) return;
    InvokeRoot("SetMaterialListClear");
    if (index < 0 || static_cast<std::size_t>(index) >= m_SortedRecipes.size()) return;
    const TB_MAKE& recipe = *m_SortedRecipes[static_cast<std::size_t>(index)];
    // Hidden before the product is looked up, so an early return does not leave the previous
    // recipe's costs on screen.
    InvokeRoot("SetMaterialFateVisible", {false});
    InvokeRoot("SetMaterialGoldVisible", {false});
    const TB_ITEM* product = P::Item(recipe.productItemId);
    const TB_ITEM_SCRIPT* productScript = UpgradeText::Script(product);
    if (!productScript) return;
    InvokeRoot("SetMaterialOutputSlot", {UpgradeText::IconW(*productScript).c_str(), UpgradeText::GradeFrame(*product).c_str()});
    InvokeRoot("SetVisibleNumBox", {LargestCount(recipe)});
    // These two also set m_bFateEnough and m_bGoldEnough, so they must run before any
    // RefreshProduceState below reads them.
    SetMaterialFate(recipe.fateCost);
    SetMaterialGold(recipe.goldCost);
    InventoryDialog_cl* inventory = _Inventory();
    // The material benefit is only sent along for materials 1 to 3; it stays 0 without a customer
    // grade.
    const float rate =
        _HasCustomerGrade() ? CCustomerGradeMgr::GetInstance().GetBenefitRate(_CustomerKey(), P::kMaterialBenefit) : 0.0f;
    for (int i = 0; i < kMaterials; ++i) {
        const TB_ITEM* row = P::Item(QmMakeMaterialId(recipe, i));
        const TB_ITEM_SCRIPT* script = UpgradeText::Script(row);
        if (!script) continue;
        const int owned = inventory ? inventory->GetItemCount(row->key) : 0;
        // The amount from the table; _NeededCount applies the customer discount when production is
        // checked.
        const int needed = QmMakeMaterialCount(recipe, i);
        const std::wstring name = script->markedText.substr(0, 79);
        const std::string icon = UpgradeText::Icon(*script);
        const std::wstring frame = UpgradeText::GradeFrame(*row);
        const int grade = row->grade;
        if (i == 0) {
            InvokeRoot("SetDefaultMaterial", {name.c_str(), icon.c_str(), frame.c_str(), owned, needed, needed <= owned ? 1 : 0, grade});
            // A slot still filled from before is renewed from the inventory item with the
            // remembered serial, or emptied if that item is gone.
            if (!m_DefaultMaterialSlot.IsSlotEmpty()) {
                VUserInterfaceItem* held = inventory ? inventory->FindSlotItemBySerial(m_nDefaultMaterialSerial) : nullptr;
                if (held) {
                    STItemInfo copy = held->GetItemData();
                    // The slot holds a copy for display, with count 0 instead of the inventory
                    // stack's count.
                    copy.count = 0;
                    m_DefaultMaterialSlot.Init(P::kDefaultMaterialKind, 0, 0, copy, P::kDefaultMaterialOwner, true);
                    m_DefaultMaterialSlot.Show(true, 0, 0);
                } else {
                    m_DefaultMaterialSlot.Clear();
                    m_DefaultMaterialSlot.Show(false, 0, 0);
                }
            }
            STItemPos first{};
            // With enough in the inventory the first matching stack is registered without the
            // player dragging it; otherwise the slot shows only the icon of what is needed.
            if (needed <= owned && inventory && inventory->FindItemById(row->key, &first)) {
                RegisterDefaultMaterial(inventory->GetSlot(first.invenType, first.slotPos));
            } else {
                RefreshProduceState(false);
                InvokeRoot("SetDefaultMaterialIcon", {icon.c_str()});
            }
        } else {
            InvokeRoot("SetMaterialList", {name.c_str(), icon.c_str(), frame.c_str(), owned, needed, owned >= needed ? 1 : 0,
                                           grade, static_cast<double>(rate)});
        }
    }
    if (recipe.limitType != 0) {
        // Kept from going below zero. With 15 of 20 used the movie gets 5 remaining and 20 as the
        // total.
        const int remaining = std::max(0, recipe.limitCount - P::Used(recipe));
        std::wstring kindText, periodText;
        CProductionLimitManager::GetLimitTexts(recipe.key, kindText, periodText);
        const std::wstring base = GetUITextW(CProductionLimitManager::kLimitPeriodFirstText);
        InvokeRoot("SetProductionLimitInfo", {periodText.c_str(), base.c_str(), remaining,
                                              static_cast<int>(recipe.limitCount), kindText.c_str()});
    }
    // Repeated after the loop, because a recipe whose material 0 has no row never reaches the
    // refresh inside it.
    RefreshProduceState(false);
}

// Does nothing without a movie. The remembered serial of the default material is kept, and Close
// uses it to find the item to unlock.
void ProductionDialog_cl::ClearSelection() {
    if (!GetRootValue()) return;
    InvokeRoot("SetDefaultMaterialIcon");
    InvokeRoot("SetDefaultMaterial");
    m_nSelectedIndex = -1;
    m_DefaultMaterialSlot.Clear();
    m_DefaultMaterialSlot.Show(false, 0, 0);
}

// Takes an inventory slot as the selected recipe's default material and remembers where it came
// from. Returns false, changing nothing, without a recipe or a movie, or if the slot is null or
// holds another item.
bool ProductionDialog_cl::RegisterDefaultMaterial(VUserInterfaceItem* slot) {
    namespace P = ProductionRecipes;
    const TB_MAKE* recipe = GetSelectedRecipe();
    if (!recipe || !GetRootValue()) return false;
    // A recipe that needs no default material counts as registered. The position is set to 0
    // rather than -1, because ProductionmotionEnd refuses to send a request while either value is
    // -1.
    if (QmMakeMaterialCount(*recipe, 0) == 0) {
        m_nDefaultMaterialSlotIndex = m_nDefaultMaterialContainer = 0;
        m_nDefaultMaterialSerial = 0;
        RefreshProduceState(false);
        return true;
    }
    if (!slot || slot->GetItemData().itemId != static_cast<std::int32_t>(QmMakeMaterialId(*recipe, 0))) return false;
    InvokeRoot("SetDefaultMaterialIcon", {""});
    STItemInfo copy = slot->GetItemData();
    copy.count = 0;
    m_DefaultMaterialSlot.CopyFrom(*slot);
    m_DefaultMaterialSlot.Init(P::kDefaultMaterialKind, 0, 0, copy, P::kDefaultMaterialOwner, true);
    m_DefaultMaterialSlot.Show(true, 0, 0);
    // Position and serial are taken from the source slot, not from the display copy, whose Init
    // was given values of its own.
    m_nDefaultMaterialSlotIndex = slot->GetOwnerIndex();
    m_nDefaultMaterialContainer = slot->GetContainerKind();
    m_nDefaultMaterialSerial = slot->GetItemData().serial;
    RefreshProduceState(false);
    return true;
}

// Passes the result of CanProduceSelected to the movie. With hideCosts set, a failed check also
// hides both costs and clears their flags, so production stays refused until SelectRecipe sets
// them again. While a recipe is being selected false is passed, so the costs stay visible when
// something is lacking.
void ProductionDialog_cl::RefreshProduceState(bool hideCosts) {
    const bool producible = CanProduceSelected();
    InvokeRoot("SetMaterialEnabled", {producible});
    InvokeRoot("SetProductionSlotAni", {producible});
    if (!producible && hideCosts) {
        m_bFateEnough = false;
        InvokeRoot("SetMaterialFateVisible", {false});
        m_bGoldEnough = false;
        InvokeRoot("SetMaterialGoldVisible", {false});
    }
}

void ProductionDialog_cl::SetMaterialFate(std::uint16_t cost) {
    // Starts as true so that a recipe without this cost does not block CanProduceSelected.
    m_bFateEnough = true;
    if (cost == 0) {
        InvokeRoot("SetMaterialFateVisible", {false});
        return;
    }
    if (!CTableManager::FindUIString(ProductionRecipes::kFateLabel)) return;
    const std::wstring label = GetUITextW(ProductionRecipes::kFateLabel) + L" :";
    const CMyPlayer* me = GetMyPlayer();
    // Without a player the cost counts as not covered.
    if (!me || me->GetSoulPoint() < cost) m_bFateEnough = false;
    InvokeRoot("SetMaterialFate", {label.c_str(), static_cast<int>(cost), m_bFateEnough});
    InvokeRoot("SetMaterialFateVisible", {true});
}

// Shows the gold price after the customer discount and records whether the player's money covers
// it. The comparison uses the discounted price, so a grade can make a recipe affordable.
void ProductionDialog_cl::SetMaterialGold(std::uint32_t cost) {
    m_bGoldEnough = true;
    if (cost == 0) {
        InvokeRoot("SetMaterialGoldVisible", {false});
        return;
    }
    // 64 bits wide, so an unsigned cost above the int range is kept exactly when no discount
    // applies.
    std::int64_t shown = cost;
    if (_HasCustomerGrade())
        shown = CCustomerGradeMgr::GetInstance().ApplyDiscount(_CustomerKey(), ProductionRecipes::kGoldBenefit,
                                                               static_cast<int>(std::min<std::uint32_t>(cost, 0x7FFFFFFF)));
    if (!CTableManager::FindUIString(ProductionRecipes::kGoldLabel)) return;
    const std::wstring label = GetUITextW(ProductionRecipes::kGoldLabel) + L" :";
    InventoryDialog_cl* inventory = _Inventory();
    const std::int64_t money = inventory ? inventory->GetMoney() : 0;
    if (money < shown) m_bGoldEnough = false;
    // The price goes over as text and the money as a double, because neither is certain to fit the
    // int arguments used elsewhere.
    InvokeRoot("SetMaterialGold", {label.c_str(), std::to_wstring(shown).c_str(), static_cast<double>(money)});
    InvokeRoot("SetMaterialGoldVisible", {true});
}

// ---- Production -------------------------------------------------------------------------

int ProductionDialog_cl::_NeededCount(const TB_MAKE& recipe, int i) const {
    // The default material is needed in full whatever the customer grade; only materials 1 to 3
    // are discounted.
    const int count = QmMakeMaterialCount(recipe, i);
    if (i == 0 || !_HasCustomerGrade()) return count;
    return CCustomerGradeMgr::GetInstance().ApplyDiscount(_CustomerKey(), ProductionRecipes::kMaterialBenefit, count);
}

// Checks the materials for a single production. Empty material columns are skipped, and without an
// inventory everything counts as 0 owned, so any material with a needed amount above 0 fails.
bool ProductionDialog_cl::_MaterialsEnough(const TB_MAKE& recipe) const {
    InventoryDialog_cl* inventory = _Inventory();
    for (int i = 0; i < kMaterials; ++i) {
        const TB_ITEM* row = ProductionRecipes::Item(QmMakeMaterialId(recipe, i));
        if (!row) continue;
        if ((inventory ? inventory->GetItemCount(row->key) : 0) < _NeededCount(recipe, i)) return false;
    }
    return true;
}

// Depends on the flags left by the last SetMaterialFate and SetMaterialGold, so it is meaningful
// only after SelectRecipe has run for this recipe.
bool ProductionDialog_cl::CanProduceSelected() const {
    const TB_MAKE* recipe = GetSelectedRecipe();
    if (!recipe || ProductionRecipes::LimitBlocked(*recipe) || !_MaterialsEnough(*recipe)) return false;
    // Owning the default material is not enough; it must also have been registered in the slot,
    // unless the recipe needs none of it.
    if (QmMakeMaterialCount(*recipe, 0) != 0 && m_DefaultMaterialSlot.IsSlotEmpty()) return false;
    return m_bGoldEnough && m_bFateEnough;
}

// Used by the "producible" filter for recipes that are not selected. It therefore reads the costs
// from the recipe's row, as the two flags and the material slot describe only the selected one.
bool ProductionDialog_cl::CanProduceRecipe(std::uint32_t recipeId) const {
    const TB_MAKE* recipe = CTableManager::FindMake(recipeId);
    InventoryDialog_cl* inventory = _Inventory();
    const CMyPlayer* me = GetMyPlayer();
    if (!recipe || !inventory || !me || ProductionRecipes::LimitBlocked(*recipe) || !_MaterialsEnough(*recipe)) return false;
    return inventory->GetMoney() >= recipe->goldCost &&
           me->GetSoulPoint() >= recipe->fateCost;
}

// Starts the motion and disables the button so that it cannot be started twice. Nothing is sent
// yet: the request follows when the movie reports the end of the motion through
// ProductionmotionEnd.
ScaleformListenerResult_t* ProductionDialog_cl::onClickProductionEvent(VOnExternalInterfaceCall*) {
    // A closed window does not start producing: nothing would end it.
    if (!GetRootValue() || !IsOpen()) return nullptr;
    InvokeRoot("StartProductionMotion");
    InvokeRoot("SetMaterialEnabled", {false});
    CUISoundManager::PlayActSound("Create_Doing", 4);
    m_bProducing = true;
    return nullptr;
}

// Checks everything again before sending, since the NPC, the inventory and the selection can
// change while the motion plays. After a successful send m_bProducing stays true;
// OnProduceSucceeded is what clears it.
ScaleformListenerResult_t* ProductionDialog_cl::ProductionmotionEnd(VOnExternalInterfaceCall* call) {
    // The NPC gone: the window closes, which ends the production.
    if (!m_Npc.EndIfGone(kClassName, "production request")) return nullptr;
    const int count = UIArgInt(call, 0);
    // Every refusal ends the motion, or Escape would stay swallowed; the
    // request carries the count in one byte.
    if (count <= 0 || count > ProductionRecipes::kMaxRequestCount) {
        EndProduction();
        return nullptr;
    }
    const TB_MAKE* recipe = GetSelectedRecipe();
    // An index or container of -1 means that no default material has been registered.
    if (m_nDefaultMaterialSlotIndex == -1 || m_nDefaultMaterialContainer == -1 || !recipe || !IsOpen()) {
        EndProduction();
        return nullptr;
    }
    if (!_MaterialsEnough(*recipe)) {
        if (ChattingDialog_cl* chat = InGameWindows::Dialog<ChattingDialog_cl>(InGameWindowIndex::kChatting)) chat->AddSystemMessage(ProductionRecipes::kShortText);
        EndProduction();
        return nullptr;
    }
    // The cast loses nothing, because the count is already known to be 1 to 255; 256 would have
    // become 0.
    ProductionRecipes::Socket().send_eSUB_CMD_ITEM_MAKE(m_dwNpcObjectID, recipe->key, static_cast<std::uint8_t>(count));
    return nullptr;
}

// Clears the flag and tells the movie to leave its production state. It can be called when nothing
// is running.
void ProductionDialog_cl::EndProduction() {
    m_bProducing = false;
    InvokeRoot("EndProduction");
}

// Takes the product's name from the current selection, as no recipe is passed in. Without a
// selection the production is ended and no message appears.
void ProductionDialog_cl::OnProduceSucceeded() {
    const TB_MAKE* recipe = GetSelectedRecipe();
    const TB_ITEM* product = recipe ? ProductionRecipes::Item(recipe->productItemId) : nullptr;
    if (!product) {
        EndProduction();
        return;
    }
    const TB_ITEM_SCRIPT* script = UpgradeText::Script(product);
    if (ChattingDialog_cl* chat = InGameWindows::Dialog<ChattingDialog_cl>(InGameWindowIndex::kChatting); chat && script) {
        chat->AddSystemMessageFormat(ProductionRecipes::kMadeText, script->markedText);
        const TB_ITEM_CLASSIFY* classify = CTableManager::FindItemClassify(product->classifyId);
        // These products get a second message in addition to the normal one.
        if (classify && classify->subKind == ProductionRecipes::kSpecialSubKind)
            chat->AddSystemMessageFormat(ProductionRecipes::kMadeSpecialText, script->markedText);
    }
    // Runs after the materials may have been used up: if another production is not possible, the
    // button is disabled and the costs are hidden.
    RefreshProduceState(true);
    EndProduction();
}

// ---- Shared -----------------------------------------------------------------------------

InventoryDialog_cl* ProductionDialog_cl::_Inventory() const {
    // Looked up on each use instead of being stored, so no pointer to the other window can go
    // stale. Null without a panel.
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
}

// The customer grade is kept under the NPC's nameTextId, not its object id, so NPCs sharing that
// text share the grade. Gives 0 once the NPC has been forgotten.
std::uint16_t ProductionDialog_cl::_CustomerKey() const {
    const CNpc* npc = m_Npc.Get();
    const TB_NPC* row = npc ? npc->GetNpcRow() : nullptr;
    return row ? row->nameTextId : 0;
}

// Guards each use of the grade's discounts and rates. The row is tested before the lookup, so the
// fallback key 0 is never searched for.
bool ProductionDialog_cl::_HasCustomerGrade() const {
    const CNpc* npc = m_Npc.Get();
    return npc && npc->GetNpcRow() && CCustomerGradeMgr::GetInstance().FindGradeInfo(_CustomerKey()) != nullptr;
}
