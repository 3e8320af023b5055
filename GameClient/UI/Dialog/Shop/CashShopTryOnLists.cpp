// The premium shop's try-on side panels: the fashion list (the looks the
// preview character can put on), the owned-costume list, the gesture
// buttons of the preview character and the marks of what is tried on.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Player/PlayerTables.h"
#include <cstdint>
#include "GamePlugin/GamePlugin.h"
#include "Table/Rows/ItemRules.h"
#include "Network/Records/ItemRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_APPEARANCE.h"
#include "Table/Rows/TB_BROACH_SET.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_COSTUMESET.h"
#include "Table/Rows/TB_ITEM_PACKAGE.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Shop/CashShopUI_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"

namespace CashShopTryOnListParts {

// The fashion list's kinds in list order (the face second; the equipment
// window's appearance list has an order of its own).
constexpr int kFashionOrder[] = {0, 4, 1, 2, 3};
// The face is kind 4 in the shop's lists but is read under key 8 from the player; the other kinds
// use the same number in both places.
constexpr int kFaceKind = 4, kFaceKey = 8;
constexpr int kCostumeKind = 1;
// Both pages are searched at all 14 positions, so 28 slots are looked at.
constexpr int kEquipmentPages[] = {0, 3};
constexpr int kEquipmentPositions = 14;
constexpr int kPackageKindA = 53, kPackageKindB = 54;
constexpr int kSetGestures = 3;
constexpr int kStandMotion = 1;
// tb_Gesture: the weapon byte (1: only with the weapon put away, 2: only
// with it drawn) and the button's name.
// tb_Item_CostumeSet: three (needed item count, gesture id) pairs.
inline std::uint8_t SetGestureCount(const TB_ITEM_COSTUMESET& r, int i) { return CostumeSetGestureTier(r, i).count; }
inline std::uint32_t SetGestureId(const TB_ITEM_COSTUMESET& r, int i) { return CostumeSetGestureTier(r, i).id; }
// tb_Appearance: the class that may wear it and the icon name.

std::wstring Serial(std::int64_t serial) {
    // The longest 64-bit value takes 20 characters with its sign, so 32 leave room for the
    // terminator.
    char text[32];
    std::snprintf(text, sizeof(text), "%" PRId64, serial);
    // Copying character by character is enough because the text holds digits and perhaps a minus
    // sign. As text the serial reaches the movie exactly; a double would lose low digits above 2
    // to the power of 53.
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

// Passes a missing row through as null, so callers can test item and classification with one
// check.
const TB_ITEM_CLASSIFY* ClassifyOf(const TB_ITEM* row) {
    return row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
}

bool PassesWeaponTest(const TB_GESTURE& row, bool weaponShown) {
    const int weapon = static_cast<int>(row.tryOnWeapon);
    // Value 1 fails while the weapon shows and value 2 fails while it is hidden; other values pass
    // in both states.
    return !(weapon == 1 && weaponShown) && !(weapon == 2 && !weaponShown);
}

// The costume items the player holds that a class may wear: the equipment
// window's two pages and the inventory's bags, one entry per serial in
// ascending serial order.
std::map<std::int64_t, STItemInfo> CollectOwnedCostumes(int characterClass) {
    std::map<std::int64_t, STItemInfo> kept;
    const auto keep = [&](const STItemInfo* item) {
        // Empty slots and items without a valid id are skipped before the id is made unsigned for
        // the table lookup.
        if (!item || item->itemId <= 0) return;
        const TB_ITEM* row = CTableManager::FindItem(static_cast<std::uint32_t>(item->itemId));
        const TB_ITEM_CLASSIFY* classify = ClassifyOf(row);
        if (!classify || classify->useType != kCostumeKind) return;
        const int itemClass = row->itemClass;
        // Item class 0 fits every class; otherwise the class must match exactly.
        if (itemClass != 0 && itemClass != characterClass) return;
        kept[item->serial] = *item;  // a copy seen again wins
    };
    InGamePanel_cl* panel = GetInGamePanel();
    // Without the in-game panel neither window can be reached, and the result is an empty map, not
    // an error.
    if (!panel) return kept;
    if (const auto* equipment = panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex))
        for (const int page : kEquipmentPages)
            for (int position = 0; position < kEquipmentPositions; ++position)
                keep(equipment->FindEquipSlot(page, position));
    if (const auto* inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex))
        for (const int bag : InventoryDialog_cl::kBagTypes)
            for (const InventoryDialog_cl::BagItemEntry& entry : inventory->GetBagItemList(bag)) keep(entry.item);
    return kept;
}

}  // namespace CashShopTryOnListParts

void CashShopUI_cl::_PutOnOwnedCostumes(bool costumeView) {
    namespace P = CashShopTryOnListParts;
    const CPlayer* model = GetPreviewCharacter();
    if (!model) return;
    // Collected once before the loop, since it walks both windows, and then used to look up each
    // costume's dye by serial.
    const std::map<std::int64_t, STItemInfo> held = P::CollectOwnedCostumes(model->GetClass());
    for (const CashShopPreviewCostume& owned : m_Catalog.GetTryOnState(m_iPreviewClass).costumes) {
        const TB_ITEM* row = owned.itemId ? CTableManager::FindItem(owned.itemId) : nullptr;
        const TB_ITEM_CLASSIFY* classify = P::ClassifyOf(row);
        if (!classify) continue;
        const int slot = VGamePlugInSceneManager::GenerateCItemType(classify->equipSlot);
        // Outside the costume view just slots 0, 7 and 14 are put on; other costumes stay in the
        // try-on state and come back with the view.
        if (!costumeView && slot != 0 && slot != 7 && slot != 14) continue;
        const auto found = held.find(owned.serial);
        // The try-on state knows the item and serial, while the dye comes from the item held now.
        // A costume no longer held is shown with dye 0.
        const std::uint32_t dye = found != held.end() ? found->second.dyeId : 0;
        SetPreviewSlot(row, slot, static_cast<int>(dye));
    }
}

void CashShopUI_cl::MakeFashionList() {
    namespace P = CashShopTryOnListParts;
    const CMyPlayer* me = GetMyPlayer();
    const CPlayer* model = GetPreviewCharacter();
    // Returns before the list is cleared, so a call without player, preview or movie leaves the
    // old list standing.
    if (!me || !model || !GetRootValue()) return;
    InvokeRoot("ClearFashionList");
    const int previewClass = model->GetClass();
    const bool ownClass = previewClass == me->GetClass();
    const CashShopTryOnState& state = m_Catalog.GetTryOnState(m_iPreviewClass);
    std::vector<const TB_APPEARANCE*> rows;
    for (const int kind : P::kFashionOrder) {
        // The category is added before its looks are known, so a kind with no entries still shows
        // its heading.
        InvokeRoot("AddFashionCategory", {kind, GetUITextW(CCashShopCatalog::kAppearanceCategoryTitles[kind])});
        rows.clear();
        std::uint32_t firstId = 0;
        // The first entry is the current look. For the player's own class it comes from the
        // character itself, for another class from what its preview wears; with neither, the id
        // stays 0 and the owned looks start the list.
        if (ownClass) {
            firstId = me->GetAppearanceKey(kind == P::kFaceKind ? P::kFaceKey : kind);
        } else if (const auto worn = state.wornLook.find(kind); worn != state.wornLook.end()) {
            firstId = worn->second;
        }
        if (const TB_APPEARANCE* first = firstId ? CTableManager::FindAppearance(firstId) : nullptr)
            rows.push_back(first);
        for (const CashShopAppearanceEntry& owned : m_Catalog.GetOwnedAppearances(kind)) {
            // Owned looks cover several classes; those of other classes cannot go on this preview
            // character.
            if (!owned.row || static_cast<int>(owned.row->classNumber) != previewClass) continue;
            // Compared by key, so a current look that the player also owns is listed once, at the
            // front.
            const bool listed = std::any_of(rows.begin(), rows.end(),
                                            [&](const TB_APPEARANCE* row) { return row->key == owned.row->key; });
            if (!listed) rows.push_back(owned.row);
        }
        for (const TB_APPEARANCE* row : rows) {
            const std::wstring& icon = row->icon;
            // An icon name of one character or none counts as no icon, and the movie gets an empty
            // text instead of a file name.
            InvokeRoot("AddFashionItem", {kind, std::to_wstring(row->key),
                                          icon.size() > 1 ? icon + L".png" : std::wstring()});
        }
    }
}

void CashShopUI_cl::MakeCostumeList() {
    namespace P = CashShopTryOnListParts;
    const CPlayer* model = GetPreviewCharacter();
    if (!GetMyPlayer() || !model || !GetRootValue()) return;
    // The collection already kept items with a row and a classification for this class, and its
    // map order makes the list run by ascending serial.
    for (const auto& [serial, item] : P::CollectOwnedCostumes(model->GetClass())) {
        const TB_ITEM* row = CTableManager::FindItem(static_cast<std::uint32_t>(item.itemId));
        const TB_ITEM_CLASSIFY* classify = P::ClassifyOf(row);
        if (!classify) return;  // the list ends here, incomplete
        const int slot = classify->equipSlot;
        InvokeRoot("AddCostumeCategory", {slot, GetUITextW(classify->itemKindNameText)});
        const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(row->scriptId);
        const std::wstring icon = (script ? script->iconName : std::wstring()) + L".png";
        // The dye table is keyed by 16 bits, so the item's dye id is reduced to its low half for
        // the lookup.
        const TB_DYE* dye = item.dyeId > 0 ? CTableManager::FindDye(static_cast<std::uint16_t>(item.dyeId & 0xFFFFu))
                                           : nullptr;
        const double colour = dye ? static_cast<double>(PackColorRgb(dye->red, dye->green, dye->blue)) : 0.0;
        std::wstring dyeIcon;
        // The name "0" in the dye table means that the dye has no picture; the colour is still
        // passed on.
        if (dye && dye->iconName != L"0") dyeIcon = dye->iconName + L".png";
        InvokeRoot("AddCostumeItem", {slot, P::Serial(serial), icon, item.dyeId > 0, colour, dyeIcon});
    }
    // Tells the movie that the list is finished; this also goes out when the player holds no
    // costumes.
    InvokeRoot("CompleteAddCustomizeItem");
}

// Builds the buttons from four class gestures and from the costume sets that what is tried on
// makes up. m_GestureRows and the movie's buttons share one order, so a button's position is the
// index of its row.
void CashShopUI_cl::MakeGestureBtnList(int characterClass) {
    namespace P = CashShopTryOnListParts;
    // Emptied before the early return, so no rows of an earlier preview character remain.
    m_GestureRows.clear();
    CPlayer* model = GetPreviewCharacter();
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (!model || !root) return;
    // A gesture or social pose still running ends first.
    _StopToIdle(*model);
    const bool weaponShown = m_bShowWeapon;
    const bool hasModel = model->GetMesh() != nullptr;
    std::vector<bool> setMarks;
    const auto add = [&](std::uint32_t id, bool setMark) {
        const TB_GESTURE* row = CTableManager::FindGesture(id);
        // Without a mesh no gesture is added, and the movie receives an empty list.
        if (!row || !hasModel || !P::PassesWeaponTest(*row, weaponShown)) return;
        m_GestureRows.push_back(row);
        setMarks.push_back(setMark);
    };
    if (characterClass >= 1 && characterClass <= 9) {
        // Class 3, for example, asks for gestures 3000, 3001, 3101 and 3102; those missing from
        // the table or failing the weapon test drop out in add.
        const auto base = static_cast<std::uint32_t>(characterClass) * 1000u;
        for (const std::uint32_t offset : {0u, 1u, 101u, 102u}) add(base + offset, false);
    }
    // The costume-set gestures: the tried-on rows grouped by their set.
    std::map<std::uint32_t, std::set<const TB_ITEM*>> groups;
    const auto group = [&](const TB_ITEM* row) {
        // The groups are sets of rows, so an item both worn and tried on counts once toward its
        // costume set.
        if (row && row->costumeSetId != 0) groups[row->costumeSetId].insert(row);
    };
    const CashShopTryOnState& state = m_Catalog.GetTryOnState(m_iPreviewClass);
    for (const CashShopPreviewCostume& owned : state.costumes) group(CTableManager::FindItem(owned.itemId));
    for (const CashShopItem* product : state.triedOnProducts) {
        if (!product || !product->itemRow) continue;
        const int kind = product->classifyRow ? product->classifyRow->useType : 0;
        // A package counts through its contents. Its own item row is not grouped; the items listed
        // in it are, so a package can complete a costume set by itself.
        if (kind != P::kPackageKindA && kind != P::kPackageKindB) {
            group(product->itemRow);
            continue;
        }
        if (const TB_ITEM_PACKAGE* package = CTableManager::FindItemPackage(product->itemRow->key))
            for (const std::uint32_t id : package->itemIds)
                if (id) group(CTableManager::FindItem(id));
    }
    for (const auto& [setId, rows] : groups) {
        const TB_ITEM_COSTUMESET* set = CTableManager::FindItemCostumeSet(setId);
        if (!set) continue;
        for (int i = 0; i < P::kSetGestures; ++i) {
            const std::uint32_t gesture = P::SetGestureId(*set, i);
            // A tier opens once enough different items of the set are on: with three items, tiers
            // needing 2 and 3 pass and one needing 4 does not. Id 0 is an unused tier.
            if (gesture != 0 && P::SetGestureCount(*set, i) <= rows.size()) add(gesture, true);
        }
    }
    // One flat list of pairs: icon name, then whether the gesture comes from a costume set.
    // Swapping the two calls would shift every value the movie reads.
    VScaleformValueArg args;
    for (std::size_t i = 0; i < m_GestureRows.size(); ++i) {
        args.Add(m_GestureRows[i]->iconName);
        args.Add(static_cast<bool>(setMarks[i]));
    }
    root->Invoke("MakeGestureBtnList", &args);
    // Puts the character into its stand motion when there is at least one gesture to play.
    if (!m_GestureRows.empty()) model->SetMotion(P::kStandMotion, true, 1);
}

void CashShopUI_cl::RefreshItemSelected() {
    namespace P = CashShopTryOnListParts;
    // Old marks are removed first, since the calls below can set marks but do not take away those
    // of products no longer tried on.
    InvokeRoot("ResetItemSelected");
    const CashShopTryOnState& state = m_Catalog.GetTryOnState(m_iPreviewClass);
    for (const CashShopItem* product : state.triedOnProducts)
        if (product) InvokeRoot("SetItemSelected", {static_cast<double>(product->productId), true});
    if (state.furnitureProductId != 0)
        InvokeRoot("SetItemSelected", {static_cast<double>(state.furnitureProductId), true});
    for (const CashShopPreviewCostume& owned : state.costumes) {
        const TB_ITEM_CLASSIFY* classify = owned.itemId ? P::ClassifyOf(CTableManager::FindItem(owned.itemId)) : nullptr;
        // A costume is marked by slot and serial, the same pair MakeCostumeList gave its entry, so
        // two copies of one item stay distinct.
        if (classify) InvokeRoot("SetSelectCostumeItem", {classify->equipSlot, P::Serial(owned.serial)});
    }
    // The id goes as text to match the entries that MakeFashionList added.
    for (const auto& [kind, id] : state.wornLook) InvokeRoot("SetSelectFashionItem", {kind, std::to_wstring(id)});
}
