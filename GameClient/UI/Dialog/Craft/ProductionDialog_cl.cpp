// The production window: opening on an NPC, the recipe list of its
// production group, the selected recipe's product, costs and materials, the
// default material, and the production motion with its request.
#include "UI/Dialog/Craft/ProductionDialog_cl.h"

#include <algorithm>
#include <cstdio>

#include "GameObject/Monster/MonsterColumns.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "Manager/CCustomerGradeMgr.h"
#include "Manager/CProductionLimitManager.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAKE.h"
#include "Table/Rows/TB_NPC.h"
#include "UI/Dialog/ChattingDialog_cl.h"
#include "UI/Dialog/Craft/UpgradeDialogText.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/InGameWindowIndex.h"
#include "UI/UICallback.h"
#include "UI/UIManager.h"
#include "UI/UIPanelLookup.h"
#include "UI/UIRegistry.h"
#include "UI/UIText.h"

QM_REGISTER_INGAME_UI(ProductionDialog_cl);

namespace ProductionColumns {

constexpr int kProductionFunction = 6;
constexpr int kMaxRequestCount = 255;
constexpr std::uint32_t kMadeText = 445, kMadeSpecialText = 29062, kShortText = 52254;
constexpr std::uint32_t kFateLabel = 443, kGoldLabel = 444;
constexpr int kGoldBenefit = 2, kMaterialBenefit = 3;
constexpr int kSpecialSubKind = 9;
constexpr int kDefaultMaterialKind = 21, kDefaultMaterialOwner = 19;

// tb_Make: group, tab key, item category key, product, two further items,
// four materials with their counts, fate and gold costs, sort value, limit
// type, limit count and limit period text.
std::uint32_t Group(const TB_MAKE& r) { return r.f2; }
std::uint32_t Product(const TB_MAKE& r) { return r.f5; }
std::uint32_t Material(const TB_MAKE& r, int i) {
    const std::uint32_t ids[4] = {r.f8, r.f9, r.f10, r.f11};
    return i >= 0 && i < 4 ? ids[i] : 0;
}
int MaterialCount(const TB_MAKE& r, int i) {
    const std::uint16_t counts[4] = {r.f12, r.f13, r.f14, r.f15};
    return i >= 0 && i < 4 ? counts[i] : 0;
}
std::uint16_t FateCost(const TB_MAKE& r) { return r.f16; }
std::uint32_t GoldCost(const TB_MAKE& r) { return r.f17; }
std::uint8_t LimitType(const TB_MAKE& r) { return r.f19; }
std::uint16_t LimitCount(const TB_MAKE& r) { return r.f20; }
// tb_Item: the count limit of one production (the 16-bit column after the
// four 32-bit price columns).
std::uint16_t CountLimit(const TB_ITEM& r) { return r.f10; }
// tb_Item_Classify: the sub kind.
std::uint8_t SubKind(const TB_ITEM_CLASSIFY& r) { return r.f4; }

// The used count of a limited recipe (0 without a record).
int Used(const TB_MAKE& r) {
    const ProductionLimit* limit = CProductionLimitManager::GetInstance().FindLimit(r.key);
    return limit ? static_cast<std::int16_t>(limit->value16) : 0;
}
bool LimitBlocked(const TB_MAKE& r) {
    return LimitType(r) != 0 && CProductionLimitManager::GetInstance().FindLimit(r.key) && Used(r) >= LimitCount(r);
}

const TB_ITEM* Item(std::uint32_t id) { return id ? CTableManager::FindItem(id) : nullptr; }

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

ChattingDialog_cl* Chat() {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting) : nullptr;
}

// The argument of the NPC's production function (0 without one).
std::uint32_t NpcGroup(const CNpc* npc) {
    const TB_NPC* row = npc ? npc->GetNpcRow() : nullptr;
    if (!row) return 0;
    for (int slot = 0; slot < 3; ++slot)
        if (NpcColumns::FunctionType(*row, slot) == kProductionFunction)
            return static_cast<std::uint16_t>(NpcColumns::FunctionValue(*row, slot));
    return 0;
}

}  // namespace ProductionColumns

std::span<const UICallbackEntry> ProductionDialog_cl::CallbackTable() {
    using D = ProductionDialog_cl;
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadProduction"),
        UICallback<&D::onChangeProductionTab>("onChangeProductionTab", "n"),
        UICallback<&D::onClickProductionList>("onClickProductionList", "n"),
        UICallback<&D::ProductionmotionEnd>("ProductionmotionEnd", "n"),
        UICallback<&D::onClickProductionEvent>("onClickProductionEvent", "*"),
    };
    return kTable;
}

// ---- Open and close -----------------------------------------------------------------

void ProductionDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    m_pNpc = static_cast<CNpc*>(openData);
    m_dwNpcObjectID = m_pNpc ? m_pNpc->GetID() : 0;
    if (m_pNpc) m_pNpc->SetActiveFunction(kWindowIndex);
    if (const CMyPlayer* me = GetMyPlayer()) {
        m_nPlayerClass = me->GetClass();
        m_nPlayerLevel = me->GetLevel();
    }
    _RefreshProductionList();
}

void ProductionDialog_cl::Close() {
    InGameWindow_cl::Close();
    EndProduction();
    if (InventoryDialog_cl* inventory = _Inventory())
        if (VUserInterfaceItem* slot = inventory->FindSlotItemBySerial(m_nDefaultMaterialSerial))
            slot->SetItemFlag(VUserInterfaceItem::kItemLocked, false);
    if (m_pNpc) {
        m_pNpc->SetOpenUiFlags(m_pNpc->GetOpenUiFlags() & ~static_cast<std::uint32_t>(CNpc::UI_FUNCTION));
        m_pNpc = nullptr;
    }
}

bool ProductionDialog_cl::OnMoveItemIcon(VUserInterfaceItem* dragged, int) { return RegisterDefaultMaterial(dragged); }

// ---- The list ---------------------------------------------------------------------------

void ProductionDialog_cl::_RefreshProductionList() {
    m_SortedRecipes.clear();
    const std::uint32_t group = ProductionColumns::NpcGroup(m_pNpc);
    for (const TB_MAKE& row : CTableManager::GetTable<TB_MAKE>())
        if (ProductionColumns::Group(row) == group) m_SortedRecipes.push_back(&row);
    ClearSelection();
    m_nSelectedIndex = -1;
}

const TB_MAKE* ProductionDialog_cl::GetSelectedRecipe() const {
    if (m_nSelectedIndex < 0 || static_cast<std::size_t>(m_nSelectedIndex) >= m_SortedRecipes.size()) return nullptr;
    return m_SortedRecipes[static_cast<std::size_t>(m_nSelectedIndex)];
}

ScaleformListenerResult_t* ProductionDialog_cl::onChangeProductionTab(VOnExternalInterfaceCall* call) {
    const int tab = UIArgInt(call, 0);
    if (tab < 0 || tab >= kTabs) return nullptr;  // the movie's tab is checked
    m_nTab = tab;
    _RefreshProductionList();
    return nullptr;
}

ScaleformListenerResult_t* ProductionDialog_cl::onClickProductionList(VOnExternalInterfaceCall* call) {
    ClearSelection();
    m_nSelectedIndex = UIArgInt(call, 0);
    SelectRecipe(m_nSelectedIndex);
    return nullptr;
}

// ---- The selected recipe ------------------------------------------------------------

int ProductionDialog_cl::LargestCount(const TB_MAKE& recipe) {
    const TB_ITEM* product = ProductionColumns::Item(ProductionColumns::Product(recipe));
    int largest = product ? ProductionColumns::CountLimit(*product) : 0;
    if (ProductionColumns::LimitType(recipe) != 0)
        largest = std::min(largest, ProductionColumns::LimitCount(recipe) - ProductionColumns::Used(recipe));
    return std::clamp(largest, 0, ProductionColumns::kMaxRequestCount);
}

void ProductionDialog_cl::SelectRecipe(int index) {
    namespace P = ProductionColumns;
    if (!GetRootValue()) return;
    InvokeRoot("SetMaterialListClear");
    if (index < 0 || static_cast<std::size_t>(index) >= m_SortedRecipes.size()) return;
    const TB_MAKE& recipe = *m_SortedRecipes[static_cast<std::size_t>(index)];
    InvokeRoot("SetMaterialFateVisible", {false});
    InvokeRoot("SetMaterialGoldVisible", {false});
    const TB_ITEM* product = P::Item(P::Product(recipe));
    const TB_ITEM_SCRIPT* productScript = UpgradeText::Script(product);
    if (!productScript) return;
    InvokeRoot("SetMaterialOutputSlot", {UpgradeText::IconW(*productScript).c_str(), UpgradeText::GradeFrame(*product).c_str()});
    InvokeRoot("SetVisibleNumBox", {LargestCount(recipe)});
    SetMaterialFate(P::FateCost(recipe));
    SetMaterialGold(P::GoldCost(recipe));
    InventoryDialog_cl* inventory = _Inventory();
    const float rate =
        _HasCustomerGrade() ? CCustomerGradeMgr::GetInstance().GetBenefitRate(_CustomerKey(), P::kMaterialBenefit) : 0.0f;
    for (int i = 0; i < kMaterials; ++i) {
        const TB_ITEM* row = P::Item(P::Material(recipe, i));
        const TB_ITEM_SCRIPT* script = UpgradeText::Script(row);
        if (!script) continue;
        const int owned = inventory ? inventory->GetItemCount(row->key) : 0;
        const int needed = P::MaterialCount(recipe, i);
        const std::wstring name = UpgradeText::Name(*script).substr(0, 79);
        const std::string icon = UpgradeText::Icon(*script);
        const std::wstring frame = UpgradeText::GradeFrame(*row);
        const int grade = UpgradeColumns::Grade(*row);
        if (i == 0) {
            InvokeRoot("SetDefaultMaterial", {name.c_str(), icon.c_str(), frame.c_str(), owned, needed, needed <= owned ? 1 : 0, grade});
            if (!m_DefaultMaterialSlot.IsSlotEmpty()) {
                VUserInterfaceItem* held = inventory ? inventory->FindSlotItemBySerial(m_nDefaultMaterialSerial) : nullptr;
                if (held) {
                    STItemInfo copy = held->GetItemData();
                    copy.count = 0;
                    m_DefaultMaterialSlot.Init(P::kDefaultMaterialKind, 0, 0, copy, P::kDefaultMaterialOwner, true);
                    m_DefaultMaterialSlot.Show(true, 0, 0);
                } else {
                    m_DefaultMaterialSlot.Clear();
                    m_DefaultMaterialSlot.Show(false, 0, 0);
                }
            }
            STItemPos first{};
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
    if (P::LimitType(recipe) != 0) {
        const int remaining = std::max(0, P::LimitCount(recipe) - P::Used(recipe));
        std::wstring kindText, periodText;
        CProductionLimitManager::GetLimitTexts(recipe.key, kindText, periodText);
        const std::wstring base = GetUITextW(CProductionLimitManager::kLimitPeriodFirstText);
        InvokeRoot("SetProductionLimitInfo", {periodText.c_str(), base.c_str(), remaining,
                                              static_cast<int>(P::LimitCount(recipe)), kindText.c_str()});
    }
    RefreshProduceState(false);
}

void ProductionDialog_cl::ClearSelection() {
    if (!GetRootValue()) return;
    InvokeRoot("SetDefaultMaterialIcon");
    InvokeRoot("SetDefaultMaterial");
    m_nSelectedIndex = -1;
    m_DefaultMaterialSlot.Clear();
    m_DefaultMaterialSlot.Show(false, 0, 0);
}

bool ProductionDialog_cl::RegisterDefaultMaterial(VUserInterfaceItem* slot) {
    namespace P = ProductionColumns;
    const TB_MAKE* recipe = GetSelectedRecipe();
    if (!recipe || !GetRootValue()) return false;
    if (P::MaterialCount(*recipe, 0) == 0) {
        m_nDefaultMaterialSlotIndex = m_nDefaultMaterialContainer = 0;
        m_nDefaultMaterialSerial = 0;
        RefreshProduceState(false);
        return true;
    }
    if (!slot || slot->GetItemData().itemId != static_cast<std::int32_t>(P::Material(*recipe, 0))) return false;
    InvokeRoot("SetDefaultMaterialIcon", {""});
    STItemInfo copy = slot->GetItemData();
    copy.count = 0;
    m_DefaultMaterialSlot.CopyFrom(*slot);
    m_DefaultMaterialSlot.Init(P::kDefaultMaterialKind, 0, 0, copy, P::kDefaultMaterialOwner, true);
    m_DefaultMaterialSlot.Show(true, 0, 0);
    m_nDefaultMaterialSlotIndex = slot->GetOwnerIndex();
    m_nDefaultMaterialContainer = slot->GetContainerKind();
    m_nDefaultMaterialSerial = slot->GetItemData().serial;
    RefreshProduceState(false);
    return true;
}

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
    m_bFateEnough = true;
    if (cost == 0) {
        InvokeRoot("SetMaterialFateVisible", {false});
        return;
    }
    if (!CTableManager::FindUIString(ProductionColumns::kFateLabel)) return;
    const std::wstring label = GetUITextW(ProductionColumns::kFateLabel) + L" :";
    const CMyPlayer* me = GetMyPlayer();
    if (!me || me->GetSoulPoint() < cost) m_bFateEnough = false;
    InvokeRoot("SetMaterialFate", {label.c_str(), static_cast<int>(cost), m_bFateEnough});
    InvokeRoot("SetMaterialFateVisible", {true});
}

void ProductionDialog_cl::SetMaterialGold(std::uint32_t cost) {
    m_bGoldEnough = true;
    if (cost == 0) {
        InvokeRoot("SetMaterialGoldVisible", {false});
        return;
    }
    std::int64_t shown = cost;
    if (_HasCustomerGrade())
        shown = CCustomerGradeMgr::GetInstance().ApplyDiscount(_CustomerKey(), ProductionColumns::kGoldBenefit,
                                                               static_cast<int>(std::min<std::uint32_t>(cost, 0x7FFFFFFF)));
    if (!CTableManager::FindUIString(ProductionColumns::kGoldLabel)) return;
    const std::wstring label = GetUITextW(ProductionColumns::kGoldLabel) + L" :";
    InventoryDialog_cl* inventory = _Inventory();
    const std::int64_t money = inventory ? inventory->GetMoney() : 0;
    if (money < shown) m_bGoldEnough = false;
    InvokeRoot("SetMaterialGold", {label.c_str(), std::to_wstring(shown).c_str(), static_cast<double>(money)});
    InvokeRoot("SetMaterialGoldVisible", {true});
}

// ---- Production -------------------------------------------------------------------------

int ProductionDialog_cl::_NeededCount(const TB_MAKE& recipe, int i) const {
    const int count = ProductionColumns::MaterialCount(recipe, i);
    if (i == 0 || !_HasCustomerGrade()) return count;
    return CCustomerGradeMgr::GetInstance().ApplyDiscount(_CustomerKey(), ProductionColumns::kMaterialBenefit, count);
}

bool ProductionDialog_cl::_MaterialsEnough(const TB_MAKE& recipe) const {
    InventoryDialog_cl* inventory = _Inventory();
    for (int i = 0; i < kMaterials; ++i) {
        const TB_ITEM* row = ProductionColumns::Item(ProductionColumns::Material(recipe, i));
        if (!row) continue;
        if ((inventory ? inventory->GetItemCount(row->key) : 0) < _NeededCount(recipe, i)) return false;
    }
    return true;
}

bool ProductionDialog_cl::CanProduceSelected() const {
    const TB_MAKE* recipe = GetSelectedRecipe();
    if (!recipe || ProductionColumns::LimitBlocked(*recipe) || !_MaterialsEnough(*recipe)) return false;
    if (ProductionColumns::MaterialCount(*recipe, 0) != 0 && m_DefaultMaterialSlot.IsSlotEmpty()) return false;
    return m_bGoldEnough && m_bFateEnough;
}

bool ProductionDialog_cl::CanProduceRecipe(std::uint32_t recipeId) const {
    const TB_MAKE* recipe = CTableManager::FindMake(recipeId);
    InventoryDialog_cl* inventory = _Inventory();
    const CMyPlayer* me = GetMyPlayer();
    if (!recipe || !inventory || !me || ProductionColumns::LimitBlocked(*recipe) || !_MaterialsEnough(*recipe)) return false;
    return inventory->GetMoney() >= ProductionColumns::GoldCost(*recipe) &&
           me->GetSoulPoint() >= ProductionColumns::FateCost(*recipe);
}

ScaleformListenerResult_t* ProductionDialog_cl::onClickProductionEvent(VOnExternalInterfaceCall*) {
    // A closed window does not start producing: nothing would end it.
    if (!GetRootValue() || !IsOpen()) return nullptr;
    InvokeRoot("StartProductionMotion");
    InvokeRoot("SetMaterialEnabled", {false});
    CUISoundManager::PlayActSound("Create_Doing", 4);
    m_bProducing = true;
    return nullptr;
}

ScaleformListenerResult_t* ProductionDialog_cl::ProductionmotionEnd(VOnExternalInterfaceCall* call) {
    const int count = UIArgInt(call, 0);
    // Every refusal ends the motion, or Escape would stay swallowed; the
    // request carries the count in one byte.
    if (count <= 0 || count > ProductionColumns::kMaxRequestCount) {
        EndProduction();
        return nullptr;
    }
    const TB_MAKE* recipe = GetSelectedRecipe();
    if (m_nDefaultMaterialSlotIndex == -1 || m_nDefaultMaterialContainer == -1 || !recipe || !IsOpen()) {
        EndProduction();
        return nullptr;
    }
    if (!_MaterialsEnough(*recipe)) {
        if (ChattingDialog_cl* chat = ProductionColumns::Chat()) chat->AddSystemMessage(ProductionColumns::kShortText);
        EndProduction();
        return nullptr;
    }
    ProductionColumns::Socket().send_eSUB_CMD_ITEM_MAKE(m_dwNpcObjectID, recipe->key, static_cast<std::uint8_t>(count));
    return nullptr;
}

void ProductionDialog_cl::EndProduction() {
    m_bProducing = false;
    InvokeRoot("EndProduction");
}

void ProductionDialog_cl::OnProduceSucceeded() {
    const TB_MAKE* recipe = GetSelectedRecipe();
    const TB_ITEM* product = recipe ? ProductionColumns::Item(ProductionColumns::Product(*recipe)) : nullptr;
    if (!product) {
        EndProduction();
        return;
    }
    const TB_ITEM_SCRIPT* script = UpgradeText::Script(product);
    if (ChattingDialog_cl* chat = ProductionColumns::Chat(); chat && script) {
        chat->AddSystemMessageFormat(ProductionColumns::kMadeText, UpgradeText::Name(*script));
        const TB_ITEM_CLASSIFY* classify = CTableManager::FindItemClassify(product->classifyId);
        if (classify && ProductionColumns::SubKind(*classify) == ProductionColumns::kSpecialSubKind)
            chat->AddSystemMessageFormat(ProductionColumns::kMadeSpecialText, UpgradeText::Name(*script));
    }
    RefreshProduceState(true);
    EndProduction();
}

// ---- Shared -----------------------------------------------------------------------------

InventoryDialog_cl* ProductionDialog_cl::_Inventory() const {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
}

std::uint16_t ProductionDialog_cl::_CustomerKey() const {
    const TB_NPC* row = m_pNpc ? m_pNpc->GetNpcRow() : nullptr;
    return row ? row->f2 : 0;
}

bool ProductionDialog_cl::_HasCustomerGrade() const {
    return m_pNpc && m_pNpc->GetNpcRow() && CCustomerGradeMgr::GetInstance().FindGradeInfo(_CustomerKey()) != nullptr;
}
