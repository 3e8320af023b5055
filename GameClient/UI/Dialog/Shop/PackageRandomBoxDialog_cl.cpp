/*
 * Drives one window that shows the contents of packages, random boxes, select boxes and count
 * boxes, and also collects costumes to be repackaged. OpenOn parks the used slot and toggles the
 * window; Open looks that slot up again, _Fill turns the box's table row into m_Entries and a
 * window kind, and the drawing and text helpers push both to the UI root. Confirming checks the
 * bag room where items would arrive, finds the held items again by serial and sends a use, select
 * or reseal request. m_iKind decides which of these paths a click or key may take. Close releases
 * the inventory slot, cursor and selection marks and resets the shared state for the next box.
 */
#include "UI/Dialog/Shop/PackageRandomBoxDialog_cl.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string>
#include <type_traits>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CMyBroachManager.h"
#include "Manager/CMyRePackageCostumeItemManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/InventoryRecords.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_CLASSREWARD_LINK.h"
#include "Table/Rows/TB_ITEM_COUNTBOX.h"
#include "Table/Rows/TB_ITEM_COUNTBOX_GROUP.h"
#include "Table/Rows/TB_ITEM_PACKAGE.h"
#include "Table/Rows/TB_ITEM_RANDOMBOX.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_RANDOM_GET_GROUP.h"
#include "Table/Rows/TB_REPACKAGECOSTUME.h"
#include "Table/Rows/TB_SELECT_ITEM.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "UI/Dialog/Items/CubeInventoryDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include <cstdint>
#include "Table/Rows/ItemRules.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "Network/Records/ItemRecords.h"
#include "Table/Rows/ItemRules.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_RANDOM_GET_GROUP.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "UI/Dialog/Quest/RewardPopupDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/InGame/InGameWindows.h"

QM_REGISTER_INGAME_UI(PackageRandomBoxDialog_cl);

namespace PackageBoxParts {

// Message ids for a full bag. CheckPlaces returns one of these and its callers pass it to Box, so
// none may be 0, which means there is room.
constexpr int kCommonFull = 52047, kCostumeFull = 52048, kCashFull = 52049, kCubeFull = 52050;
constexpr int kCubeWindow = 52;
constexpr int kBroochJoinedBox = 52084, kRepackageBox = 55072, kSealedRepackageBox = 55073;
// Close treats this cursor and the next number up, 15 and 16, as belonging to the repackaging
// mode, so both have to stay with that mode.
constexpr int kRepackageCursor = 15;

// The classify box types and the window kind each opens.
struct BoxType {
    std::uint8_t type;
    int kind;
};
// _Fill takes the first row whose type matches, so a type should appear once. Several types may
// share a kind, as 53, 54 and 121 do; _Fill then tells 121 apart by the type itself.
constexpr BoxType kBoxTypes[] = {
    {53, PackageRandomBoxDialog_cl::kPackage},
    {54, PackageRandomBoxDialog_cl::kPackage},
    {56, PackageRandomBoxDialog_cl::kRandom},
    {113, PackageRandomBoxDialog_cl::kSelect},
    {114, PackageRandomBoxDialog_cl::kCount},
    {121, PackageRandomBoxDialog_cl::kPackage},  // a repackaged costume box
    {1, PackageRandomBoxDialog_cl::kRepackage},  // a costume to repackage
};
constexpr std::uint8_t kRepackagedBoxType = 121;
// Contents of classify kind 11 take no bag place unless their sub-kind is 6.
constexpr std::uint8_t kPlacelessKind = 11, kPlacedSubKind = 6;

// The goods of a package and a random box: gold, BP and ether (a random
// box has no ether).
std::uint32_t PackageGoods(const TB_ITEM_PACKAGE& r, int i) {
    // The order is the one GoodsIndex and kGoodsIcons use. The index is not checked, so i must be
    // 0 to 2.
    const std::uint32_t goods[] = {r.gold, r.bp, r.ether};
    return goods[i];
}
std::uint32_t RandomGoods(const TB_ITEM_RANDOMBOX& r, int i) {
    // The fixed 0 keeps the same three positions as a package; _Fill skips goods with a zero
    // amount, so no ether entry appears.
    const std::uint32_t goods[] = {r.gold, r.bp, 0};
    return goods[i];
}

// A count box lists one group per step, at most as many as it has columns.
constexpr int kCountBoxStepColumns = static_cast<int>(std::extent_v<decltype(TB_ITEM_COUNTBOX::stepGroupIds)>);
// A stepCount larger than the row's column count is cut down, so later steps cannot index past
// stepGroupIds.
int CountBoxSteps(const TB_ITEM_COUNTBOX& r) { return std::min<int>(r.stepCount, kCountBoxStepColumns); }
// Steps count from 1: step 3 reads stepGroupIds[2]. A step outside the columns gives group id 0.
std::uint16_t CountBoxGroup(const TB_ITEM_COUNTBOX& r, int step) {
    return step >= 1 && step <= kCountBoxStepColumns ? r.stepGroupIds[step - 1] : 0;
}
// The step a count box's item record has reached (0 before the first).
std::uint32_t StoredCountStep(const STItemInfo& item) { return item.value32; }

// The item's use kind and the table row its use value names.
constexpr std::uint16_t kSelectUse = 15, kCountUse = 16;

// Texts of the window: the title and description of each box, the shared
// labels, and the kind-specific labels of the select and count boxes.
constexpr std::uint32_t kPackageTitle = 3200, kRandomTitle = 3201, kPackageText = 3202, kRandomText = 3203;
constexpr std::uint32_t kSelectTitle = 18761, kCountTitle = 110002, kCountText = 110003;
constexpr std::uint32_t kRepackageTitle = 67132, kRepackageText = 67133;
constexpr std::uint32_t kSharedLabels[] = {45314, 45315};
constexpr std::uint32_t kOpenCountLabel = 45313, kLastLabel = 67134;
// Select and count boxes share six label arguments of SetText. A 0 sends an empty string for that
// position, so select fills the first two and count the last four.
constexpr std::uint32_t kSelectLabels[6] = {18763, 18764, 0, 0, 0, 0};
constexpr std::uint32_t kCountLabels[6] = {0, 0, 49606, 18037, 110000, 110001};

// Goods entries: their icons and the tooltip strings that name the amount.
constexpr std::int32_t kGold = -1, kBp = -2, kEther = -3;
// Goods use negative ids so that they can sit in the same entry list as items, whose ids are above
// 0; an id of 0 marks an empty entry.
constexpr const wchar_t* kGoodsIcons[] = {L"Icon/Item/Goods/Goods_Gold.png", L"Icon/Item/Goods/Goods_BP.png",
                                          L"Icon/Item/Goods/Goods_Ether.png"};
constexpr std::uint32_t kGoodsTooltips[] = {21001, 21002, 21003};
// Maps -1, -2, -3 to 0, 1, 2. Callers first reject ids below kEther, since anything lower would
// index past the icon and tooltip arrays.
constexpr int GoodsIndex(std::int32_t id) { return -id - 1; }

// A class box (classify type 86) names a tb_Item_Classreward_Link row (by
// the low 16 bits of its link id) holding one item per character class;
// the row has nine class columns, so classes 1 to 9 have an entry.
constexpr std::uint8_t kClassBoxType = 86;
const TB_ITEM* ClassBoxItem(const TB_ITEM& box) {
    // For example, a useValue of 0x00020005 looks up row 5, as the upper half is dropped.
    const auto key = static_cast<std::uint16_t>(box.useValue & 0xFFFF);
    const TB_ITEM_CLASSREWARD_LINK* link = CTableManager::GetTable<TB_ITEM_CLASSREWARD_LINK>().Find(key);
    const bool me = LocalPlayer::Exists();
    if (!link || !me) return nullptr;
    const int playerClass = LocalPlayer::GetClass();
    // The class counts from 1 while the array counts from 0, so class 1 reads column 0. A class
    // outside the row gives no item, and Open then closes the window.
    if (playerClass < 1 || playerClass > static_cast<int>(std::size(link->itemIdsByClass))) return nullptr;
    const std::uint32_t id = link->itemIdsByClass[playerClass - 1];
    return id != 0 ? CTableManager::FindItem(id) : nullptr;
}

// Shows message id as both ids of the message box, with a button handler that does nothing.
// Without a message box the call has no effect.
void Box(int id) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowMessageBox(id, id, [](int) {});
}

// Rounds up: 25 items in stacks of 10 give (25 + 9) / 10 = 3. It expects a non-negative a and a
// positive b, and takes long long so that openings times count is not computed in int.
int CeilDiv(long long a, long long b) { return static_cast<int>((a + b - 1) / b); }

}  // namespace PackageBoxParts

std::span<const UICallbackEntry> PackageRandomBoxDialog_cl::CallbackTable() {
    using W = PackageRandomBoxDialog_cl;
    // The table is static because the returned span merely points at it. Two script names lead to
    // OnClickConfirm, so the count box button opens one box just like the ordinary confirm button.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadPackagebox"),
        UICallback<&W::OnClickConfirm>("onClickPackageboxConfirmBtn", "*"),
        UICallback<&W::OnClickCancel>("onClickPackageboxCancelBtn", "*"),
        UICallback<&W::OnClickMultiple>("onClickPackageboxMultipleBtn", "*"),
        UICallback<&W::OnClickSelect>("onClickPackageboxSelectBtn", "s"),
        UICallback<&W::OnClickCostumeRepackage>("onClickCostumeRepackage", "*"),
        UICallback<&W::OnChangeCountBoxDropdown>("onChangeCountBoxDropdownMenu", "n"),
        UICallback<&W::OnClickConfirm>("onClickCountBoxConfirm", "*"),
    };
    return kTable;
}

// Works out how many places n openings may need in each bag. Random boxes get an upper estimate,
// because the draw is unknown; other kinds add up what the entries give. Goods, empty entries and
// items without a table or classify row take no place.
PackageRandomBoxDialog_cl::PlaceNeed PackageRandomBoxDialog_cl::EstimatePlaces(std::span<const Entry> entries, int kind,
                                                                              int n, int perOpening) {
    PlaceNeed need;
    // Returns a pointer to the counter inside need, so callers can add to it and can also compare
    // pointers to see whether two items share a bag. A null result means the item is not counted.
    auto bagOf = [&need](const TB_ITEM_CLASSIFY& classify) -> int* {
        // Kind 11 goes to no bag place, but for its sub-kind 6.
        if (classify.itemKind == PackageBoxParts::kPlacelessKind && classify.subKind != PackageBoxParts::kPlacedSubKind)
            return nullptr;
        switch (classify.inventoryType) {
            case 0: return &need.common;
            case 2: return &need.costume;
            case 13: return &need.cash;
            case 9: return &need.cube;
            default: return nullptr;
        }
    };
    // Any bag that one of the possible items belongs to could receive all the draws, so each such
    // bag is charged the full number. With 5 openings of 2 items and both common and costume items
    // listed, each of the two bags needs 10 places.
    if (kind == kRandom) {
        std::vector<int*> used;
        std::uint32_t onlyItem = 0;
        bool single = true;
        int largest = 0, limit = 1;
        for (const Entry& e : entries) {
            if (e.itemId <= 0 || e.count <= 0) continue;
            const TB_ITEM* item = CTableManager::FindItem(e.itemId);
            const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
            int* bag = classify ? bagOf(*classify) : nullptr;
            if (!bag) continue;
            if (std::find(used.begin(), used.end(), bag) == used.end()) used.push_back(bag);
            // single stays true while the counted entries name one and the same item; a second
            // item id clears it for good.
            if (onlyItem != 0 && onlyItem != static_cast<std::uint32_t>(e.itemId)) single = false;
            onlyItem = static_cast<std::uint32_t>(e.itemId);
            largest = std::max(largest, e.count);
            // This keeps the limit of the last counted entry. That is enough because limit is read
            // just when single holds, and then the entries share one item.
            limit = item->stackLimit;
        }
        int places = n * perOpening;
        // One stackable item with one draw per opening can pile up, so fewer places may do. With n
        // = 10, largest = 5 and limit = 20, ten openings give at most 50 items, so 3 places are
        // asked for instead of 10.
        if (single && onlyItem != 0 && perOpening == 1 && limit >= 2)
            places = std::min(places, PackageBoxParts::CeilDiv(static_cast<long long>(n) * largest, limit));
        for (int* bag : used) *bag += places;
        return need;
    }
    // Running total for each item id, so that entries naming the same item share their stacks
    // instead of each rounding up alone.
    std::map<std::uint32_t, long long> totals;
    for (const Entry& e : entries) {
        if (e.itemId <= 0 || e.count <= 0) continue;
        const TB_ITEM* item = CTableManager::FindItem(e.itemId);
        const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
        int* bag = classify ? bagOf(*classify) : nullptr;
        if (!bag) continue;
        const int limit = item->stackLimit;
        // An item that does not stack takes one place per opening, whatever its count says; for
        // such items a package's count can be an upgrade level, as _Fill shows.
        if (limit < 2) {
            *bag += n;
            continue;
        }
        long long& total = totals[static_cast<std::uint32_t>(e.itemId)];
        const long long before = total;
        // The places added are the stacks needed after this entry minus those needed before it.
        // With a limit of 10 and entries of 4 and 5, the first adds 1 and the second adds
        // ceil(9/10) - ceil(4/10) = 0.
        total += static_cast<long long>(n) * e.count;
        *bag += PackageBoxParts::CeilDiv(total, limit) - PackageBoxParts::CeilDiv(before, limit);
    }
    return need;
}

// Returns the message id of the first bag that lacks room, or 0 when the need fits. The order
// common, costume, cash, cube decides which message appears when several are full.
int PackageRandomBoxDialog_cl::CheckPlaces(const PlaceNeed& need) {
    namespace P = PackageBoxParts;
    const InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    // No places needed passes at once. If places are needed and there is no inventory dialog, the
    // bag counts as full.
    const auto full = [inventory](int bag, int places) {
        return places > 0 && (!inventory || inventory->FindEmptySlot(bag, places) < 0);
    };
    if (full(E_INVEN_TYPE_COMMON, need.common)) return P::kCommonFull;
    if (full(E_INVEN_TYPE_COSTUME, need.costume)) return P::kCostumeFull;
    if (full(E_INVEN_TYPE_CASH, need.cash)) return P::kCashFull;
    InGamePanel_cl* panel = GetInGamePanel();
    const auto* cube = panel ? panel->GetDialogAs<CubeInventoryDialog_cl>(P::kCubeWindow) : nullptr;
    // Cube room is tested only through the cube dialog; when the panel has none, this check is
    // passed over.
    if (cube && need.cube > 0 && cube->FindNthFreeSlot(need.cube) < 0) return P::kCubeFull;
    return 0;
}

// Reads a comma-separated list of entry indices. Order and repeats are kept, and parts that are
// not a number within the entry range are dropped: "0,x,1" yields 0 and 1.
std::vector<std::uint8_t> PackageRandomBoxDialog_cl::ParsePicks(std::string_view text) {
    std::vector<std::uint8_t> picks;
    // Bounds the work to the same length that OnClickSelect allows for the argument.
    text = text.substr(0, kSelectTextUnits);
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        int value = -1;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end comparison rejects a part such as "3a", from which from_chars would take the 3
        // and report success. An empty part fails with an error code.
        if (error == std::errc() && end == part.data() + part.size() && value >= 0 && value < kEntries)
            picks.push_back(static_cast<std::uint8_t>(value));
        // Leaving here is needed: npos + 1 wraps to 0, so remove_prefix would remove nothing and
        // the loop would not end.
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return picks;
}

// Adds an entry at the next free position, so lists built this way have no gaps. An empty id, a
// count of 0 or less, or a full list is passed over without notice.
void PackageRandomBoxDialog_cl::_Append(std::int32_t id, std::int32_t count, std::int32_t level) {
    if (id == 0 || count <= 0 || m_iFilled >= kEntries) return;
    // Goods have negative ids and no item row, so the lookup applies to real items alone.
    if (id > 0 && !CTableManager::FindItem(static_cast<std::uint32_t>(id))) return;
    Entry& e = m_Entries[m_iFilled++];
    e.itemId = id;
    e.count = count;
    e.level = level;
}

// Builds the entries and the values specific to the window kind from the table row behind the box.
// False means the box cannot be shown and makes Open close the window. It writes over entries that
// are expected to be empty, which Close provides through _ClearPlaces.
bool PackageRandomBoxDialog_cl::_Fill(const TB_ITEM& box, std::uint8_t boxType) {
    namespace P = PackageBoxParts;
    const auto* kind = std::find_if(std::begin(P::kBoxTypes), std::end(P::kBoxTypes),
                                    [boxType](const P::BoxType& t) { return t.type == boxType; });
    m_iKind = kind != std::end(P::kBoxTypes) ? kind->kind : kPackage;
    m_iFilled = 0;
    // An unlisted type still opens, as a package window without entries.
    if (kind == std::end(P::kBoxTypes)) return true;
    // Entries kept at their column (the select box sends column indices).
    auto put = [this](int index, std::uint32_t id, std::uint32_t count) {
        // A column that fails this test leaves its entry empty instead of moving later ones up.
        // m_iFilled is not touched here, so it says nothing about lists built with put.
        if (id == 0 || count == 0 || !CTableManager::FindItem(id)) return;
        m_Entries[index].itemId = static_cast<std::int32_t>(id);
        m_Entries[index].count = static_cast<std::int32_t>(count);
    };
    // Appends goods ahead of the items, with id -(i + 1) so that gold is -1 and ether -3. Zero
    // amounts are skipped, and so are amounts too large for the signed count of an entry.
    const auto goods = [this](std::uint32_t gold, std::uint32_t bp, std::uint32_t ether) {
        const std::uint32_t amounts[] = {gold, bp, ether};
        for (int i = 0; i < 3; ++i)
            if (amounts[i] != 0 && amounts[i] <= static_cast<std::uint32_t>(INT32_MAX))
                _Append(-(i + 1), static_cast<std::int32_t>(amounts[i]));
    };
    switch (m_iKind) {
        case kPackage: {
            if (boxType == P::kRepackagedBoxType) {
                // Each costume with the dye stored for this box and costume.
                const TB_REPACKAGECOSTUME* row = CTableManager::FindRepackageCostume(box.key);
                if (!row) return false;
                const CMyRePackageCostumeItemManager& stored = CMyRePackageCostumeItemManager::GetInstance();
                for (int i = 0; i < kRepackageCostumeItems && i < kEntries; ++i) {
                    const std::uint32_t costume = row->itemIds[i];
                    put(i, costume, 1);
                    // m_uBoxSeal has to be read from the held box before _Fill runs; Open does so.
                    // The seal later reaches the tooltip through the entry.
                    m_Entries[i].seal = m_uBoxSeal;
                    if (m_Entries[i].itemId > 0)
                        m_Entries[i].dyeId = static_cast<std::int32_t>(stored.GetPackageValue(m_BoxSlot.serial, costume));
                }
                return true;
            }
            const TB_ITEM_PACKAGE* row = CTableManager::FindItemPackage(box.key);
            if (!row) return false;
            goods(P::PackageGoods(*row, 0), P::PackageGoods(*row, 1), P::PackageGoods(*row, 2));
            for (int i = 0; i < kEntries; ++i) {
                const std::uint32_t id = row->itemIds[i];
                const std::uint32_t count = row->counts[i];
                const TB_ITEM* item = id ? CTableManager::FindItem(id) : nullptr;
                // The upper bound is tested before the cast, since a larger count would turn
                // negative in the signed entry field.
                if (!item || count == 0 || count > static_cast<std::uint32_t>(INT32_MAX)) continue;
                // For a flagged item that does not stack, the count column is its upgrade level: a
                // count of 7 is drawn as "+7", and the tooltip shows one item with upgrade 7.
                const bool upgraded = row->upgradeFlags[i] == 1 && item->stackLimit == 1;
                _Append(static_cast<std::int32_t>(id), static_cast<std::int32_t>(count),
                        upgraded ? static_cast<std::int32_t>(count) : 0);
            }
            return true;
        }
        case kRandom: {
            const TB_ITEM_RANDOMBOX* row = CTableManager::GetTable<TB_ITEM_RANDOMBOX>().Find(box.key);
            if (!row) return false;
            // Kept for the description text and for EstimatePlaces, which multiplies it by the
            // number of openings.
            m_iPerOpening = row->itemsPerOpening;
            goods(P::RandomGoods(*row, 0), P::RandomGoods(*row, 1), P::RandomGoods(*row, 2));
            for (int i = 0; i < kEntries; ++i)
                _Append(static_cast<std::int32_t>(row->itemIds[i]), static_cast<std::int32_t>(row->counts[i]));
            return true;
        }
        case kRepackage: {
            // The costume names the package to be made; its list is the
            // costumes to pick in the inventory.
            const std::uint32_t packageId = box.repackageKey;
            // A costume whose repackageKey is 0, or names no row, belongs to no package; the false
            // result closes the window.
            const TB_REPACKAGECOSTUME* row = packageId ? CTableManager::FindRepackageCostume(packageId) : nullptr;
            if (!row) return false;
            for (int i = 0; i < kRepackageCostumeItems && i < kEntries; ++i)
                put(i, row->itemIds[i], 1);
            // Counts the costumes still to be picked. SetSlotItem lowers it, RemoveSlotItem raises
            // it, and ConfirmRepackage goes ahead once it is 0.
            m_iMissing = static_cast<int>(std::count_if(std::begin(m_Entries), std::end(m_Entries),
                                                        [](const Entry& e) { return e.itemId > 0; }));
            m_uRepackageId = packageId;
            return true;
        }
        case kSelect: {
            if (box.useKind != P::kSelectUse) return false;
            const TB_SELECT_ITEM* row = CTableManager::GetTable<TB_SELECT_ITEM>().Find(box.useValue);
            if (!row) return false;
            m_iPickable = row->pickCount;
            m_uSelectTextId = row->descriptionTextId;
            // put rather than _Append, because the index the player picks is sent as it stands and
            // has to name the table column.
            for (int i = 0; i < kEntries; ++i) put(i, row->itemIds[i], row->counts[i]);
            return true;
        }
        case kCount: {
            if (box.useKind != P::kCountUse) return false;
            const TB_ITEM_COUNTBOX* row = CTableManager::FindItemCountBox(box.useValue);
            // Refusing a row without steps also keeps m_iCountSteps - 1 from going below zero
            // before its cast to unsigned further down.
            if (!row || P::CountBoxSteps(*row) < 1) return false;
            m_uCountBoxId = box.useValue;
            m_iCountSteps = P::CountBoxSteps(*row);
            // Stays 0 when the box cannot be found in the inventory, which makes the list start at
            // step 1.
            std::uint32_t stored = 0;
            if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>())
                if (const VUserInterfaceItem* held = inventory->FindSlotByServerID(m_BoxSlot.serial))
                    stored = P::StoredCountStep(held->GetItemData());
            // The step shown is the one after the step reached, held within the row. With 5 steps,
            // a stored 0 shows step 1, a stored 2 shows step 3, and a stored 9 is cut to 4 and
            // shows step 5.
            m_iCountStep = static_cast<int>(std::min<std::uint32_t>(stored, static_cast<std::uint32_t>(m_iCountSteps - 1))) + 1;
            const TB_ITEM_COUNTBOX_GROUP* group =
                CTableManager::GetTable<TB_ITEM_COUNTBOX_GROUP>().Find(P::CountBoxGroup(*row, m_iCountStep));
            // An unknown group leaves the list empty, yet the window still opens with its step
            // information.
            if (group)
                for (int i = 0; i < kEntries; ++i)
                    _Append(static_cast<std::int32_t>(group->itemIds[i]), group->counts[i]);
            return true;
        }
        default: return true;
    }
}

// Switches the list to another step of the open count box. This is a matter of display: the use
// request carries the slot, serial and count, not the step chosen here. A step outside 1 to
// m_iCountSteps leaves the window as it was.
void PackageRandomBoxDialog_cl::ShowCountBoxStep(int step) {
    namespace P = PackageBoxParts;
    if (!IsOpen() || m_iKind != kCount || step < 1 || step > m_iCountSteps) return;
    const TB_ITEM_COUNTBOX* row = CTableManager::FindItemCountBox(m_uCountBoxId);
    if (!row) return;
    // Must come before the refill. _DrawEntry returns without drawing for an empty entry, so a
    // shorter step would otherwise keep icons of the previous one.
    _ClearPlaces();
    m_iFilled = 0;
    m_iCountStep = step;
    if (const TB_ITEM_COUNTBOX_GROUP* group =
            CTableManager::GetTable<TB_ITEM_COUNTBOX_GROUP>().Find(P::CountBoxGroup(*row, step)))
        for (int i = 0; i < kEntries; ++i)
            _Append(static_cast<std::int32_t>(group->itemIds[i]), group->counts[i]);
    for (int i = 0; i < kEntries; ++i) _DrawEntry(i);
    InvokeRoot("SetBoxItemNum", {m_iFilled, 0});
}

// Draws the dye of one entry. An id of 0 or less, or one without a row, changes nothing on screen,
// so a dye shown earlier has to be removed by the caller. The row key is the low 16 bits of the
// id.
void PackageRandomBoxDialog_cl::_ShowDye(int index, std::int32_t dyeId) {
    const TB_DYE* dye = dyeId > 0 ? CTableManager::FindDye(static_cast<std::uint16_t>(dyeId & 0xFFFF)) : nullptr;
    if (!dye) return;
    const std::wstring& name = dye->iconName;
    const double colour = PackColorRgb(dye->red, dye->green, dye->blue);
    // An icon name of "0" stands for no icon and is sent as an empty string; other names get the
    // .png ending.
    InvokeRoot("SetDyeInfo", {kWindowIndex, index, true, colour, name == L"0" ? std::wstring() : name + L".png"});
}

// Draws one entry according to the sign of its id: nothing for 0, a goods icon below 0, and the
// item icon with grade, upgrade and dye above 0. Goods are drawn with the number 1, as their real
// amount appears in the tooltip.
void PackageRandomBoxDialog_cl::_DrawEntry(int index) {
    namespace P = PackageBoxParts;
    const Entry& e = m_Entries[index];
    if (e.itemId == 0) return;
    if (e.itemId < 0) {
        // Ids below kEther have no icon and would index past kGoodsIcons.
        if (e.itemId < P::kEther) return;
        InvokeRoot("InsertIcon", {kWindowIndex, index, std::wstring(P::kGoodsIcons[P::GoodsIndex(e.itemId)]), 1});
        return;
    }
    const TB_ITEM* item = CTableManager::FindItem(static_cast<std::uint32_t>(e.itemId));
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    InvokeRoot("InsertIcon", {kWindowIndex, index, script ? script->iconName + L".png" : std::wstring(), e.count});
    if (item) InvokeRoot("InsertGradeIcon", {kWindowIndex, index, UIManager::GetSlotMaskIconPathW(item->grade)});
    if (e.level > 0) InvokeRoot("SetUpgradeCount", {kWindowIndex, index, L"+" + std::to_wstring(e.level)});
    _ShowDye(index, e.dyeId);
}

// Resets the entries together with their icons, grades and dyes on screen. m_iFilled is left
// alone, so callers set it to 0 themselves before entries are appended again.
void PackageRandomBoxDialog_cl::_ClearPlaces() {
    for (int i = 0; i < kEntries; ++i) {
        m_Entries[i] = Entry{};
        InvokeRoot("DeleteIcon", {kWindowIndex, i});
        InvokeRoot("InsertGradeIcon", {kWindowIndex, i, std::wstring()});
        InvokeRoot("SetDyeInfo", {kWindowIndex, i, false, 0, std::wstring()});
    }
}

// Chooses title, description and labels by m_iKind and sends them in one SetText call, whose
// argument order is fixed. It needs m_iPerOpening, m_iPickable, m_uSelectTextId and m_iOpenCount,
// so Open calls it after they are set.
void PackageRandomBoxDialog_cl::_SetTexts(const TB_ITEM& box) {
    namespace P = PackageBoxParts;
    const TB_ITEM_SCRIPT* script = CTableManager::FindItemScript(box.scriptId);
    const std::wstring name = script ? script->markedText : std::wstring();
    std::wstring title, text;
    const std::uint32_t* labels = nullptr;
    switch (m_iKind) {
        case kPackage:
            title = GetUITextW(P::kPackageTitle);
            text = FormatUITextW(P::kPackageText, {name.c_str()});
            break;
        case kRandom: {
            const std::wstring perOpening = std::to_wstring(m_iPerOpening);
            title = GetUITextW(P::kRandomTitle);
            text = FormatUITextW(P::kRandomText, {name.c_str(), perOpening.c_str()});
            break;
        }
        case kSelect: {
            const std::wstring pickable = std::to_wstring(m_iPickable);
            title = GetUITextW(P::kSelectTitle);
            text = FormatUITextW(m_uSelectTextId, {pickable.c_str()});
            labels = P::kSelectLabels;
            break;
        }
        case kCount:
            title = GetUITextW(P::kCountTitle);
            text = GetUITextW(P::kCountText);
            labels = P::kCountLabels;
            break;
        case kRepackage:
            title = GetUITextW(P::kRepackageTitle);
            text = GetUITextW(P::kRepackageText);
            break;
        default: break;
    }
    const std::wstring openCount = std::to_wstring(m_iOpenCount);
    std::wstring kindLabels[6];
    // Kinds without a label table leave all six strings empty, which also overwrites labels from a
    // window shown before.
    for (int i = 0; i < 6; ++i)
        if (labels && labels[i]) kindLabels[i] = GetUITextW(labels[i]);
    InvokeRoot("SetText", {title, text, GetUITextW(P::kSharedLabels[0]), GetUITextW(P::kSharedLabels[1]),
                           FormatUITextW(P::kOpenCountLabel, {openCount.c_str()}), kindLabels[0], kindLabels[1],
                           kindLabels[2], kindLabels[3], kindLabels[4], kindLabels[5], GetUITextW(P::kLastLabel)});
}

// Toggle opens a closed window as well as closing an open one, so the IsOpen test is what makes
// this a plain close.
void PackageRandomBoxDialog_cl::_CloseSelf() {
    if (!IsOpen()) return;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
}

// Opens the window on a held box. The slot is parked in the window itself, because Toggle is given
// no open data and may act later. False means there is no panel or window, or that Toggle refused.
bool PackageRandomBoxDialog_cl::OpenOn(const InventoryDialog_cl::SlotRef& slot) {
    InGamePanel_cl* panel = GetInGamePanel();
    auto* window = panel ? panel->GetDialogAs<PackageRandomBoxDialog_cl>(kWindowIndex) : nullptr;
    if (!window) return false;
    window->m_PendingSlot = slot;
    window->m_bPendingSlot = true;
    return panel->Toggle(kWindowIndex, nullptr);
}

// Prepares the window for one box. Slot, seal and class box are resolved first, then _Fill builds
// the list, and drawing comes last. Slot data passed in goes before a slot parked by OpenOn.
void PackageRandomBoxDialog_cl::Open(void* openData) {
    namespace P = PackageBoxParts;
    InGameWindow_cl::Open(openData);
    if (!m_pToolTip)
        if (InGamePanel_cl* panel = GetInGamePanel()) m_pToolTip = panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip);
    m_bAnimating = false;
    m_fAnimationTime = 0.0f;
    m_iChosenCount = 0;
    InventoryDialog_cl::SlotRef given;
    if (openData)
        given = *static_cast<const InventoryDialog_cl::SlotRef*>(openData);
    else if (m_bPendingSlot)
        given = m_PendingSlot;
    // A parked slot serves one opening; left in place, a later opening without data would show the
    // old box.
    m_bPendingSlot = false;
    m_PendingSlot = {};
    // The slot as it is now: a reserved toggle opens frames after the use.
    m_BoxSlot = {};
    if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>(); inventory && given.serial != 0) {
        // The serial must still belong to the same item id. Otherwise the slot is emptied, no row
        // is found below and the window closes.
        if (inventory->FindSlotBySerial(given.serial, m_BoxSlot) && m_BoxSlot.itemId != given.itemId) m_BoxSlot = {};
    } else if (!inventory) {
        // With no inventory dialog to ask, the slot is taken as given.
        m_BoxSlot = given;
    }
    const TB_ITEM* row = m_BoxSlot.itemId > 0 ? CTableManager::FindItem(m_BoxSlot.itemId) : nullptr;
    const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    // Reset before _Fill, which sets just the values of its own kind; leftovers from another box
    // would otherwise steer the confirm and step methods.
    m_iMissing = 0;
    m_uRepackageId = 0;
    m_bResealSent = false;
    m_uBoxSeal = 0;
    m_uCountBoxId = 0;
    m_iCountStep = m_iCountSteps = 0;
    m_uSelectTextId = 0;
    // Read ahead of _Fill, which copies the seal into the entries of a repackaged costume box.
    if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>(); inventory && m_BoxSlot.serial != 0)
        if (const VUserInterfaceItem* held = inventory->FindSlotByServerID(m_BoxSlot.serial))
            m_uBoxSeal = SealFlag(held->GetItemData());
    // A class box lists the box of my player's class in its place.
    if (classify && classify->useType == P::kClassBoxType) {
        // From here row and classify describe the inner box, while m_BoxSlot still names the class
        // box that is held. The list thus shows the inner contents and the request uses the held
        // item.
        row = P::ClassBoxItem(*row);
        classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    }
    // The empty classify test comes first because _Fill dereferences row. _CloseSelf runs Close,
    // which resets what was set so far.
    if (!classify || !_Fill(*row, classify->useType)) {
        _CloseSelf();
        return;
    }
    // The number the multiple button opens. Ordinary boxes get the held count limited to 1 to
    // kMaxOpen, which is the range ConfirmOpen accepts; repackaged boxes and the repackaging list
    // stay at 1.
    m_iOpenCount = 1;
    bool allowed = true;
    // This has to follow _Fill: SetSlotItem refuses a pick unless m_iMissing, m_uRepackageId and
    // the entries are in place.
    if (m_iKind == kRepackage) {
        // The costume used is picked at once when it is one of the list;
        // the others are picked in the inventory with the package cursor.
        if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>())
            if (const VUserInterfaceItem* held = inventory->FindSlotByServerID(m_BoxSlot.serial))
                (void)SetSlotItem(*held);
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetRepackageId(static_cast<int>(m_uRepackageId));
        (void)UIManager::GetInstance().GetInputHandler().SetMouseCursorType(P::kRepackageCursor, true);
        if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>()) inventory->RequestSlotRefresh(true);
    } else if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>()) {
        // Marks the box's slot as in use while the window is open. Close clears the mark, using
        // the kind and slot stored in m_BoxSlot.
        inventory->SetSlotInUse(m_BoxSlot.inventoryKind, m_BoxSlot.slot, true);
        // A repackaged costume box holds its own dyes: one is opened at a time.
        if (classify->useType != P::kRepackagedBoxType)
            m_iOpenCount = std::clamp(inventory->GetItemCount(static_cast<std::uint32_t>(m_BoxSlot.itemId)), 1, kMaxOpen);
        // The result sets the state of the confirm button at the end of Open.
        allowed = inventory->CheckItemUsable(m_BoxSlot, false);
    }
    for (int i = 0; i < kEntries; ++i) _DrawEntry(i);
    _SetTexts(*row);
    // Counted from the entries, since m_iFilled misses those placed by put. The second number is
    // the pick limit, and 0 for kinds other than select.
    InvokeRoot("SetBoxItemNum", {static_cast<int>(std::count_if(std::begin(m_Entries), std::end(m_Entries),
                                                                  [](const Entry& e) { return e.itemId != 0; })),
                                 m_iKind == kSelect ? m_iPickable : 0});
    if (m_iKind == kCount) {
        std::wstring remaining;
        if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>())
            if (const VUserInterfaceItem* held = inventory->FindSlotByServerID(m_BoxSlot.serial))
                held->GetRemainPeriodText(remaining, CGameServerTimeManager::GetInstance().GetServerTime());
        // The step goes out counted from 0, so step 1 is sent as 0. Other kinds send -1 and 0
        // steps instead.
        InvokeRoot("SetCountBoxInfo", {remaining, m_iCountStep - 1, m_iCountSteps});
    } else {
        InvokeRoot("SetCountBoxInfo", {std::wstring(), -1, 0});
    }
    InvokeRoot("SetComfirmBtnEnable", {allowed});
    InvokeRoot("SetBoxType", {m_iKind});
}

// Looks the box up by its serial, because it may have moved to another slot since the window
// opened. out is meant for use only when the result is true.
bool PackageRandomBoxDialog_cl::_FindBox(InventoryDialog_cl::SlotRef& out) const {
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    return inventory && m_BoxSlot.serial != 0 && inventory->FindSlotBySerial(m_BoxSlot.serial, out) &&
           out.itemId == m_BoxSlot.itemId;
}

// Sends the use request for count boxes, from ConfirmOpen directly or from Update once the
// animation is over. If the box has gone in the meantime, a log line is written and nothing is
// sent.
void PackageRandomBoxDialog_cl::_SendUse(int count) {
    InventoryDialog_cl::SlotRef slot;
    if (!_FindBox(slot)) {
        CDebugLog::ShowLog(1, "PackageRandomBoxDialog_cl::_SendUse>> the box is no longer in the inventory");
        return;
    }
    // Set before the request goes out, so the popup already has the item id when the rewards
    // arrive.
    if (RewardPopupDialog_cl* popup = FindInGameDialog<RewardPopupDialog_cl>()) popup->SetReopenBoxItemID(slot.itemId);
    STItemUseInfo use;
    use.pos.invenType = slot.inventoryKind;
    use.pos.slotPos = slot.slot;
    use.value = slot.serial;
    // The count travels in one byte; ConfirmOpen has already limited it to kMaxOpen.
    use.valueByte = static_cast<std::uint8_t>(count);
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_USE(use);
}

// Common path of the confirm and multiple buttons and the Enter key. Select boxes and repackaging
// are turned away here, as ConfirmSelect and ConfirmRepackage handle them.
void PackageRandomBoxDialog_cl::ConfirmOpen(int n) {
    if (n < 1 || n > kMaxOpen || !IsOpen() || m_bAnimating) return;
    if (m_iKind == kSelect || m_iKind == kRepackage) return;
    // A result other than 0 is the id of the message to show, and the window stays open so the
    // player can make room.
    if (const int refusal = CheckPlaces(EstimatePlaces(m_Entries, m_iKind, n, m_iPerOpening))) {
        PackageBoxParts::Box(refusal);
        return;
    }
    m_iChosenCount = n;
    // A random box plays its animation first. The number is kept in m_iChosenCount and Update
    // sends the request later; until then m_bAnimating turns away a second confirm.
    if (m_iKind == kRandom) {
        InvokeRoot("SetOpenAni", {true});
        InvokeRoot("SetComfirmBtnEnable", {false});
        m_bAnimating = true;
        m_fAnimationTime = 0.0f;
        return;
    }
    _SendUse(n);
    InvokeRoot("SetComfirmBtnEnable", {false});
    _CloseSelf();
}

// Takes the picked indices as text, keeps those that name a filled entry, checks the room for them
// and hands them to SendSelect.
void PackageRandomBoxDialog_cl::ConfirmSelect(std::string_view text) {
    if (m_iKind != kSelect || m_BoxSlot.itemId <= 0) return;
    std::vector<std::uint8_t> picks;
    // Columns without an item stay in the list as gaps, so an index within range may still point
    // at nothing.
    for (const std::uint8_t index : ParsePicks(text))
        if (m_Entries[index].itemId > 0 && m_Entries[index].count > 0) picks.push_back(index);
    std::vector<Entry> picked;
    for (const std::uint8_t index : picks) picked.push_back(m_Entries[index]);
    // The picks are certain, so they are estimated like a package opened once. The last argument
    // is 0 because only the random estimate reads it.
    if (const int refusal = CheckPlaces(EstimatePlaces(picked, kPackage, 1, 0))) {
        PackageBoxParts::Box(refusal);
        return;
    }
    if (picks.empty()) return;
    SendSelect(picks);
}

// Sends the picks as column indices with the current place of the box. If the box is no longer
// found, nothing is sent and the window stays open.
void PackageRandomBoxDialog_cl::SendSelect(const std::vector<std::uint8_t>& choices) {
    InventoryDialog_cl::SlotRef slot;
    if (!_FindBox(slot)) return;
    if (RewardPopupDialog_cl* popup = FindInGameDialog<RewardPopupDialog_cl>()) popup->SetReopenBoxItemID(slot.itemId);
    STItemUseSelectInfo select;
    select.pos.invenType = slot.inventoryKind;
    select.pos.slotPos = slot.slot;
    select.choices = choices;
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_USE_SELECT(select);
    _CloseSelf();
}

// Counts the opening animation of a random box and sends the delayed request when kOpenSeconds
// have passed. With no animation running, it does nothing beyond the base class update.
void PackageRandomBoxDialog_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    if (!m_bAnimating) return;
    m_fAnimationTime += seconds;
    if (m_fAnimationTime < kOpenSeconds) return;
    m_bAnimating = false;
    m_fAnimationTime = 0.0f;
    // The request must go before _CloseSelf, because Close empties m_BoxSlot and _FindBox would
    // then find nothing.
    _SendUse(m_iChosenCount);
    InvokeRoot("SetOpenAni", {false});
    _CloseSelf();
}

// Undoes what Open did and returns the window to an empty package. The inventory and cursor are
// handled first, since those steps still read m_BoxSlot, m_iKind and the serials in m_Entries.
void PackageRandomBoxDialog_cl::Close() {
    InGameWindow_cl::Close();
    m_bPendingSlot = false;
    m_PendingSlot = {};
    // The animation ends with the window: no use request after a close.
    m_bAnimating = false;
    m_fAnimationTime = 0.0f;
    // Also reached for a repackaging window, whose costume slot was not marked in use; clearing
    // the mark is done the same way for both.
    if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>(); inventory && m_BoxSlot.itemId > 0) {
        inventory->SetSlotInUse(m_BoxSlot.inventoryKind, m_BoxSlot.slot, false);
        inventory->RequestSlotRefresh(true);
    }
    if (m_iKind == kRepackage) {
        // The picks' selection marks go with the list; the cursor leaves the
        // mode whether it was over a slot (its allowed form) or not.
        if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>())
            for (const Entry& e : m_Entries)
                if (VUserInterfaceItem* picked = e.itemId > 0 && e.serial >= 0 ? inventory->FindSlotByServerID(e.serial) : nullptr)
                    picked->SetItemFlag(VUserInterfaceItem::kItemLocked, false);
        VUserInterfaceHandler& input = UIManager::GetInstance().GetInputHandler();
        const int cursor = input.GetCurrentCursor();
        if (cursor == PackageBoxParts::kRepackageCursor || cursor == PackageBoxParts::kRepackageCursor + 1)
            (void)input.SetMouseCursorType(0, true);
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetRepackageId(0);
    }
    // From here on the stored state goes, so code that depends on the box, its kind or its picks
    // has to stand above this line.
    m_BoxSlot = {};
    m_iPerOpening = 0;
    m_iMissing = 0;
    m_uRepackageId = 0;
    m_iKind = kPackage;
    m_uCountBoxId = 0;
    m_iCountStep = m_iCountSteps = 0;
    m_iFilled = 0;
    m_dwState &= ~eDialogState_SlotHover;
    (void)RemoveShownTooltip();
    // Last, because the unlocking loop above needs the serials that this call wipes.
    _ClearPlaces();
}

// Shows the tooltip for the entry under the cursor and returns true if one was shown. The previous
// tooltip is removed first, so moving onto an empty entry leaves none behind.
bool PackageRandomBoxDialog_cl::OnOverSlot(int slot) {
    namespace P = PackageBoxParts;
    m_nSelectedSlot = slot;
    (void)RemoveShownTooltip();
    ToolTip_cl* tooltip = GetToolTip();
    if (!IsOpen() || !tooltip || slot < 0 || slot >= kEntries) return false;
    const Entry& e = m_Entries[slot];
    if (e.itemId == 0) return false;
    if (e.itemId < 0) {
        // Goods: the amount in its tooltip string.
        if (e.itemId < P::kEther) return false;
        const TB_TOOLTIP_STRING* row = CTableManager::FindTooltipString(P::kGoodsTooltips[P::GoodsIndex(e.itemId)]);
        if (!row) return false;
        const std::wstring amount = std::to_wstring(e.count);
        tooltip->ShowTextTooltip(row->title, FormatTextW(row->body, {amount.c_str()}));
    } else {
        const TB_ITEM* item = CTableManager::FindItem(static_cast<std::uint32_t>(e.itemId));
        const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
        if (!classify) return false;
        // Beside the worn item of the same slot type.
        InGamePanel_cl* panel = GetInGamePanel();
        auto* equipment = panel ? panel->GetDialogAs<EquipmentDialog_cl>(EquipmentDialog_cl::kWindowIndex) : nullptr;
        // Looks for a worn item in the same equipment slot for comparison; without one, compared
        // stays null and the tooltip stands alone.
        const STItemInfo* worn = equipment ? equipment->FindItemSlot(classify->equipSlot, false)
                                           : nullptr;
        const VUserInterfaceItem* compared = worn ? equipment->FindSlotByServerID(worn->serial) : nullptr;
        const VUserInterfaceItem* picked = nullptr;
        // A costume already picked is shown from its held item, with that item's own data. An
        // entry not yet picked has a serial below 0 and is described by its id.
        if (m_iKind == kRepackage && e.serial >= 0)
            if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>()) picked = inventory->FindSlotByServerID(e.serial);
        if (picked) {
            tooltip->ShowItemTooltip(*picked, nullptr, nullptr, compared);
        } else {
            // Entries that are not held items get a record made up from the entry's own values.
            STItemInfo shown;
            shown.itemId = e.itemId;
            // An upgraded item counts as one, because its count column is the level. Other counts
            // are limited to the 16-bit field, so 70000 is shown as 65535.
            shown.count = static_cast<std::uint16_t>(e.level > 0 ? 1 : std::clamp(e.count, 1, 0xFFFF));
            shown.dyeId = static_cast<std::uint32_t>(e.dyeId);
            shown.flagB = e.seal;
            shown.upgrade = static_cast<std::uint8_t>(std::clamp(e.level, 0, 0xFF));
            tooltip->ShowItemTooltipById(shown, nullptr, nullptr, compared, nullptr, ToolTip_cl::eMode_Owned, nullptr, 0, 0);
        }
    }
    m_dwState |= eDialogState_SlotHover | eDialogState_ToolTipShown;
    return true;
}

bool PackageRandomBoxDialog_cl::OnOutSlot(int) {
    m_dwState &= ~eDialogState_SlotHover;
    (void)RemoveShownTooltip();
    return false;
}

// The argument is passed on as a step counted from 1; ShowCountBoxStep ignores values outside the
// box's steps.
ScaleformListenerResult_t* PackageRandomBoxDialog_cl::OnChangeCountBoxDropdown(VOnExternalInterfaceCall* call) {
    ShowCountBoxStep(UIArgInt(call, 0));
    return nullptr;
}

// Reduces the flag to 0 or 1: a value other than 1 counts as not sealed, which lets
// ConfirmRepackage compare with 1.
std::uint8_t PackageRandomBoxDialog_cl::SealFlag(const STItemInfo& item) { return item.flagB == 1 ? 1 : 0; }

// Entries without a pick have a negative serial, so a negative argument is refused instead of
// matching them.
bool PackageRandomBoxDialog_cl::IsPicked(std::int64_t serial) const {
    return serial >= 0 && std::any_of(std::begin(m_Entries), std::end(m_Entries),
                                      [serial](const Entry& e) { return e.itemId > 0 && e.serial == serial; });
}

// Assigns a held costume to its place in the repackaging list and returns true if it was taken.
// Open offers the costume that was used through this same method, so both ways follow the same
// rules.
bool PackageRandomBoxDialog_cl::SetSlotItem(const VUserInterfaceItem& slot) {
    if (!IsOpen() || m_iKind != kRepackage || m_iMissing <= 0) return false;
    const STItemInfo& item = slot.GetItemData();
    const TB_ITEM* row = slot.GetItemRow();
    const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    // The item must be of use type 1, the costume type in kBoxTypes, must not be picked already
    // and must belong to the package being made.
    if (!classify || classify->useType != 1 || IsPicked(item.serial) ||
        !IsRepackagedCostume(static_cast<int>(m_uRepackageId), item.itemId))
        return false;
    // A costume joined with a brooch is refused with a message, unlike the other refusals, which
    // are silent.
    if (CMyBroachManager::GetInstance().FindBroach(item.serial)) {
        PackageBoxParts::Box(PackageBoxParts::kBroochJoinedBox);
        return false;
    }
    for (int i = 0; i < kEntries; ++i) {
        Entry& e = m_Entries[i];
        // Takes the first entry for this item that has no pick yet, so a list naming the same
        // costume twice accepts two different serials.
        if (e.itemId != item.itemId || e.serial >= 0) continue;
        e.serial = item.serial;
        e.seal = SealFlag(item);
        e.dyeId = static_cast<std::int32_t>(item.dyeId);
        InvokeRoot("SetRepackageCostumeState", {i, true});
        _ShowDye(i, e.dyeId);
        --m_iMissing;
        return true;
    }
    return false;
}

// Takes a pick back and restores what SetSlotItem changed: serial, seal, dye, the mark on screen
// and the missing count. Returns false if no entry holds that serial.
bool PackageRandomBoxDialog_cl::RemoveSlotItem(const VUserInterfaceItem& slot) {
    if (!IsOpen() || m_iKind != kRepackage) return false;
    const std::int64_t serial = slot.GetItemData().serial;
    for (int i = 0; i < kEntries; ++i) {
        Entry& e = m_Entries[i];
        if (e.itemId <= 0 || e.serial != serial) continue;
        e.serial = -1;
        e.seal = 0;
        e.dyeId = 0;
        InvokeRoot("SetRepackageCostumeState", {i, false});
        // _ShowDye cannot remove a dye, as it returns early for id 0, so the hidden state is sent
        // here directly.
        InvokeRoot("SetDyeInfo", {kWindowIndex, i, false, 0, std::wstring()});
        ++m_iMissing;
        return true;
    }
    return false;
}

// Asks before the costumes are turned into a package. It goes on only when no costume is missing
// and no request has been sent since the window opened.
void PackageRandomBoxDialog_cl::ConfirmRepackage() {
    if (!IsOpen() || m_iKind != kRepackage || m_iMissing != 0 || m_bResealSent || m_uRepackageId == 0) return;
    // A single sealed costume is enough to switch to the other message text.
    const bool sealed = std::any_of(std::begin(m_Entries), std::end(m_Entries),
                                    [](const Entry& e) { return e.itemId > 0 && e.seal == 1; });
    const TB_ITEM* package = CTableManager::FindItem(m_uRepackageId);
    const TB_ITEM_SCRIPT* script = package ? CTableManager::FindItemScript(package->scriptId) : nullptr;
    const std::wstring name = script ? script->markedText : std::wstring();
    const int id = sealed ? PackageBoxParts::kSealedRepackageBox : PackageBoxParts::kRepackageBox;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    // Button 0 is the consent; other buttons do nothing. The window may have changed while the
    // message was up, so SendRepackage tests its state again.
    box->ShowMessageBox(id, id, [this](int button) {
        if (button == 0) SendRepackage();
    }, name.c_str());
}

void PackageRandomBoxDialog_cl::SendRepackage() {
    if (!IsOpen() || m_iKind != kRepackage || m_bResealSent) return;
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    if (!inventory) return;
    // Each pick found again by its serial, in list order up to the first
    // entry without one; a costume no longer held is skipped.
    std::vector<STItemPos> positions;
    for (const Entry& e : m_Entries) {
        if (e.itemId <= 0) continue;
        if (e.serial < 0) break;
        InventoryDialog_cl::SlotRef ref;
        // The item id is compared too, so a serial that now belongs to something else is not sent
        // as the picked costume.
        if (!inventory->FindSlotBySerial(e.serial, ref) || ref.itemId != e.itemId) {
            CDebugLog::ShowLog(1, "PackageRandomBoxDialog_cl::SendRepackage>> a picked costume is no longer held");
            continue;
        }
        positions.push_back(STItemPos{ref.inventoryKind, ref.slot});
    }
    if (positions.empty()) return;
    // Blocks a second request for the same list. The flag is cleared by the next Open, as the
    // window does not close itself here.
    m_bResealSent = true;
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_RESEAL_PACKAGE(m_uRepackageId, positions);
}

ScaleformListenerResult_t* PackageRandomBoxDialog_cl::OnClickCostumeRepackage(VOnExternalInterfaceCall*) {
    ConfirmRepackage();
    return nullptr;
}

// Returns true when it closed the window, and false when the window was not open and the key is
// left unused.
bool PackageRandomBoxDialog_cl::OnEscKey() {
    if (!IsOpen()) return false;
    _CloseSelf();
    return true;
}

// Enter confirms one box of a package, random or count box while no
// animation runs; otherwise the key is only taken.
bool PackageRandomBoxDialog_cl::OnEnterKey() {
    if (!IsOpen()) return false;
    if (!m_bAnimating && (m_iKind == kPackage || m_iKind == kRandom || m_iKind == kCount)) ConfirmOpen(1);
    return true;
}

ScaleformListenerResult_t* PackageRandomBoxDialog_cl::OnClickConfirm(VOnExternalInterfaceCall*) {
    ConfirmOpen(1);
    return nullptr;
}

ScaleformListenerResult_t* PackageRandomBoxDialog_cl::OnClickCancel(VOnExternalInterfaceCall*) {
    _CloseSelf();
    return nullptr;
}

ScaleformListenerResult_t* PackageRandomBoxDialog_cl::OnClickMultiple(VOnExternalInterfaceCall*) {
    // Opens as many boxes as Open worked out, the number already shown in the open-count label.
    ConfirmOpen(m_iOpenCount);
    return nullptr;
}

ScaleformListenerResult_t* PackageRandomBoxDialog_cl::OnClickSelect(VOnExternalInterfaceCall* call) {
    // The picks are digits and commas, which keep their values when converted to the UTF-8 text
    // that ParsePicks reads.
    const std::wstring text = UIArgText(call, 0, kSelectTextUnits);
    if (text.empty()) return nullptr;
    ConfirmSelect(UIManager::WideToUTF8String(text.c_str()));
    return nullptr;
}
