// The option change window's rank change tab: the placed item's base stat
// with its tag and upgrade bonuses, its rank in the row's range, the costs,
// the four material choices, the mileage and the protect item; the change
// itself (the effect and the request at its end) and the answer.
#include <cmath>
#include <cstdio>

#include "Table/Rows/TB_ITEM_TITLE_VALUE.h"
#include "Table/Rows/TB_REINFORCE.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Npc/CNpc.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ItemEnhanceRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_RANK_CHANGE.h"
#include "UI/Dialog/Craft/RandomOptionChangeDlg_cl.h"
#include "UI/Dialog/Craft/UpgradeDialogText.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

namespace OptionChangeRank {

constexpr std::uint32_t kProtectItem = 800003001;
constexpr std::uint32_t kMileageFactorRow = 60026;
constexpr std::uint32_t kAttackLabel = 26033;
constexpr std::uint32_t kDefenceLabel = 26037;
// The rank change rows are read under keys 1 to 4, one for each material choice. Row 1 also
// supplies the money and ether factors in _PlaceOnRankTab.
constexpr int kMaterialKeys = 4;
constexpr int kMinimumGrade = 3;
// Option ids of the tag bonus: flat and percent attack, flat and percent
// defence.
constexpr std::uint32_t kFlatAttack = 76, kPercentAttack = 77, kFlatDefence = 78, kPercentDefence = 79;

// tb_Rank_Change: material item id, money factor, ether factor.
// tb_Item: the item level, the 16-bit column after the grade.

int CommonWhole(std::uint32_t key) {
    // The table holds a fraction and the caller wants a whole factor, so the value is cut toward
    // zero: 2.9 gives 2. A missing row gives 0.
    const TB_COMMON* row = CTableManager::FindCommon(key);
    return row ? static_cast<int>(std::trunc(row->value)) : 0;
}

// The id is signed in the record and unsigned in the table, so zero and negative ids are turned
// away before the cast.
const TB_ITEM* RowOf(const STItemInfo& item) {
    return item.itemId > 0 ? CTableManager::FindItem(static_cast<std::uint32_t>(item.itemId)) : nullptr;
}

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

Scaleform::GFx::Movie* PanelMovie() {
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}

// The base stat shown: the stored value, then the tag's bonus (the first
// tag option that is the stat's flat or percent bonus), then the upgrade
// level's percentage.
std::int64_t ShownStat(const TB_ITEM& row, const STItemInfo& item) {
    // A non-zero attack maximum makes the item a weapon, even if it has a defence range as well.
    // This one choice selects the stored value and the pair of tag options that may count.
    const bool weapon = row.attackMax != 0;
    std::int64_t value = weapon ? item.valueA : item.valueB;
    const std::uint32_t flat = weapon ? kFlatAttack : kFlatDefence;
    const std::uint32_t percent = weapon ? kPercentAttack : kPercentDefence;
    const std::uint32_t tag = item.valueC;
    // Tag 0 means no tag, and then no row is looked up.
    if (const TB_ITEM_TITLE_VALUE* title = tag ? CTableManager::FindItemTitleValue(tag) : nullptr)
        for (int i = 0; i < kItemTitleOptions; ++i) {
            const std::uint32_t kind = title->optionKinds[i];
            const int bonus = title->optionValues[i];
            if (kind == percent) {
                // In double: in float 100 x 15 % truncates to 14.
                value += static_cast<std::int64_t>(std::trunc(static_cast<double>(value) * (bonus * 0.01)));
                break;
            }
            if (kind == flat) {
                value += bonus;
                break;
            }
        }
    // The upgrade percentage applies to the value that already has the tag bonus, so the order of
    // the two steps matters. A stored 200 with a 10 % tag becomes 220, and an upgrade worth 20 %
    // adds 44, giving 264; the percentage of the bare 200 would add only 40.
    const int level = item.upgrade;
    if (const TB_REINFORCE* reinforce = level > 0 ? CTableManager::FindReinforce(row.reinforceId) : nullptr)
        value += static_cast<std::int64_t>(
            std::trunc(static_cast<double>(value) * (QmReinforcePercentAt(*reinforce, level) / 100.0)));
    return value;
}

}  // namespace OptionChangeRank

// ---- Placing the item --------------------------------------------------------------

bool RandomOptionChangeDlg_cl::_PlaceOnRankTab(const STItemInfo& record, std::uint32_t previousAttack,
                                               std::uint32_t previousDefence) {
    namespace R = OptionChangeRank;
    const TB_ITEM* row = R::RowOf(record);
    // Every refusal after this point empties the main slot and forgets its row together, so the
    // two can't disagree about whether an item is placed.
    const auto refuse = [this] {
        m_MainItemSlot.Clear();
        m_pRankItemRow = nullptr;
        return false;
    };
    if (!row || row->grade < R::kMinimumGrade) return refuse();
    const std::uint32_t attackMin = row->attackMin, attackMax = row->attackMax;
    const std::uint32_t defenceMin = row->defenceMin, defenceMax = row->defenceMax;
    if (attackMax == 0 && defenceMax == 0) return refuse();
    // A stat whose minimum equals its maximum, such as 100 to 100, has no range in which a rank
    // could differ. One such stat is enough to refuse the item, even if the other has a real
    // range.
    if ((attackMax != 0 && attackMax == attackMin) || (defenceMax != 0 && defenceMax == defenceMin)) return refuse();
    m_MainItemSlot.Init(kWindowIndex, 1, 1, record, VUserInterfaceItem::kDefaultContainer, true);
    m_pRankItemRow = row;
    // This check comes after the slot has been filled, so it relies on refuse() to empty it again.
    // The inventory item is locked only below, once no refusal can follow, and so a refused item
    // needs no unlocking here.
    if (!CTableManager::FindItemClassify(row->classifyId)) return refuse();
    _LockSerial(record.serial, true);
    InventoryDialog_cl* inventory = _Inventory();
    if (inventory) inventory->RequestSlotRefresh(false);

    const bool weapon = attackMax != 0;
    const std::int64_t value = R::ShownStat(*row, record);
    const std::wstring label = GetUITextW(weapon ? R::kAttackLabel : R::kDefenceLabel);
    std::wstring rank;
    float percent = 0.0f;
    GetItemStatRankText(&rank, &percent, *row, record);
    wchar_t shown[256] = {};
    std::swprintf(shown, 256, L"%ls [ %.1f%% ]", rank.c_str(), static_cast<double>(percent));

    std::int32_t money = 0, ether = 0;
    if (const TB_RANK_CHANGE* price = CTableManager::FindRankChange(1)) {
        // Both costs grow with grade times item level. Grade 4 at level 50 gives a base of 200,
        // and a money factor of 30 makes 6000. Without row 1 both costs stay 0.
        const std::int32_t base = static_cast<std::int32_t>(row->grade) * row->itemLevel;
        money = base * price->moneyFactor;
        ether = base * price->etherFactor;
    }
    // Without an inventory both tests are false, so the movie is told that the player can't pay,
    // even when the cost is 0.
    const bool enoughMoney = inventory && inventory->GetMoney() >= money;
    const bool enoughEther = inventory && inventory->GetEther() >= ether;

    int comparison = 0;
    // The comparison uses the stored values, not the shown stat with its tag and upgrade bonuses.
    // The previous attack decides which stat is compared; the previous defence counts only when
    // that attack is 0.
    const std::int64_t before = previousAttack > 0 ? previousAttack : previousDefence;
    const std::int64_t after = previousAttack > 0 ? record.valueA : record.valueB;
    // The result is 0 with nothing to compare, 1 for equal, 2 for higher and 3 for lower. A
    // previous attack of 120 and a new one of 130 give 2.
    if (previousAttack > 0 || previousDefence > 0) comparison = after == before ? 1 : after > before ? 2 : 3;
    // The flag overrides the comparison with 4 and is used up here, so it affects one placing
    // only.
    if (m_bRankChangeFlag) comparison = 4;
    m_bRankChangeFlag = false;

    InvokeRoot("SetItemRankChangeInfo", {_ItemText().c_str(), label.c_str(), static_cast<double>(value), shown, money,
                                         enoughMoney, ether, enoughEther, comparison, static_cast<double>(percent)});
    SetItemRankChangeMaterialInfo();
    RefreshMileage();
    RefreshProtectItem();
    m_MainItemSlot.Show(true, 0, 0);
    return true;
}

int RandomOptionChangeDlg_cl::_RankMileageNeeded() const {
    const TB_ITEM* row = m_MainItemSlot.IsSlotEmpty() ? nullptr : OptionChangeRank::RowOf(m_MainItemSlot.GetItemData());
    // The need is grade times item level times the whole factor: grade 4, level 50 and factor 2
    // give 400. It is 0 with an empty slot, an unknown item or no factor row.
    if (!row || !CTableManager::FindCommon(OptionChangeRank::kMileageFactorRow)) return 0;
    return row->grade * row->itemLevel *
           OptionChangeRank::CommonWhole(OptionChangeRank::kMileageFactorRow);
}

// ---- Materials, protection ---------------------------------------------------------

void RandomOptionChangeDlg_cl::SetItemRankChangeMaterialInfo() {
    ++m_iMaterialRefreshes;
    Scaleform::GFx::Movie* movie = OptionChangeRank::PanelMovie();
    InventoryDialog_cl* inventory = _Inventory();
    // The counter above has already gone up by now, so it counts calls, including those that send
    // nothing to the movie.
    if (!movie || !inventory || !GetRootValue()) return;
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    for (int key = 1; key <= OptionChangeRank::kMaterialKeys; ++key) {
        const TB_RANK_CHANGE* choice = CTableManager::FindRankChange(static_cast<std::uint32_t>(key));
        if (!choice) continue;  // a hole at its index
        const std::uint32_t material = choice->materialItem;
        // The item shown may be a substitute for the one the row names. Icon, grade and quantity
        // all belong to the substitute, while the row's own id goes along separately as
        // nOriginalId.
        const std::uint32_t shown = UIManager::GetUsableSimilarItem(material, 1);
        const TB_ITEM* row = UpgradeText::Item(shown);
        const TB_ITEM_SCRIPT* script = UpgradeText::Script(row);
        // Unlike a missing row, which only leaves its index unset, a missing script ends the whole
        // refresh before the list is sent. The item row is read only after this test.
        if (!script) return;
        Scaleform::GFx::Value entry;
        movie->CreateObject(&entry);
        entry.SetMember("Key", key);
        entry.SetMember("sIconPath", UpgradeText::IconW(*script).c_str());
        entry.SetMember("nGrade", static_cast<int>(row->grade));
        entry.SetMember("nQuantity", inventory->GetItemCount(shown));
        entry.SetMember("id", static_cast<double>(shown));
        entry.SetMember("bIsSimilarItem", UIManager::HasSimilarItems(material));
        entry.SetMember("nOriginalId", static_cast<double>(material));
        // The index comes from the key, not from a running count, so key 3 stays at index 2 even
        // if row 2 is missing.
        list.SetElement(static_cast<unsigned>(key - 1), entry);
    }
    InvokeRoot("SetItemRankChangeMaterialInfo", {list});
}

void RandomOptionChangeDlg_cl::RefreshProtectItem() {
    // Placing and request code call this freely; on another tab it does nothing.
    if (m_nTab != kRankChangePage) return;
    InventoryDialog_cl* inventory = _Inventory();
    const std::uint32_t chosen = UIManager::GetUsableSimilarItem(OptionChangeRank::kProtectItem, 0);
    const TB_ITEM* row = UpgradeText::Item(chosen);
    const TB_ITEM_SCRIPT* script = UpgradeText::Script(row);
    if (!inventory || !script) return;
    InvokeRoot("SetItemRankChangeProtectItem",
               {UpgradeText::IconW(*script).c_str(), UpgradeText::GradeFrame(*row).c_str(), inventory->GetItemCount(chosen), 1,
                static_cast<double>(chosen), UIManager::HasSimilarItems(OptionChangeRank::kProtectItem),
                static_cast<double>(OptionChangeRank::kProtectItem)});
}

// ---- The change ----------------------------------------------------------------------

ScaleformListenerResult_t* RandomOptionChangeDlg_cl::onClickItemRankChangeBtn(VOnExternalInterfaceCall* call) {
    // A second click is ignored from the start of the effect until the answer arrives or
    // EndItemRankChangeEffect gives up.
    if (m_MainItemSlot.IsSlotEmpty() || m_bRequestPending) return nullptr;
    const int material = UIArgInt(call, 0);
    if (material > 0) {
        InventoryDialog_cl* inventory = _Inventory();
        if (!inventory) return nullptr;
        // The movie's list can be older than the inventory. If the chosen material is gone, the
        // list is sent again and no effect starts.
        if (!inventory->FindItemById(static_cast<std::uint32_t>(material))) {
            SetItemRankChangeMaterialInfo();
            return nullptr;
        }
        m_pMaterialItemRow = UpgradeText::Item(static_cast<std::uint32_t>(material));
    }
    _LockCursor(true);
    InvokeRoot("StartItemRankChangeEffect");
    // Nothing is sent yet. The movie plays the effect and its end calls EndItemRankChangeEffect,
    // which looks everything up again and sends the request.
    m_bRequestPending = true;
    return nullptr;
}

ScaleformListenerResult_t* RandomOptionChangeDlg_cl::EndItemRankChangeEffect(VOnExternalInterfaceCall* call) {
    const bool mileage = UIArgBool(call, 0);
    const int material = UIArgInt(call, 1);
    const int protect = UIArgInt(call, 2);
    const CNpc* npc = _RequestNpc("rank change request");
    InventoryDialog_cl* inventory = _Inventory();
    VUserInterfaceItem* target = _PlacedInventorySlot();
    STItemPos materialAt{}, protectAt{};
    // The inventory can change while the effect plays, so the target, the NPC and the materials
    // are found anew. With mileage no material is needed.
    bool ready = target && npc && GetInGamePanel() && inventory;
    if (ready && !mileage)
        ready = material > 0 && inventory->FindItemById(static_cast<std::uint32_t>(material), &materialAt);
    // A protection chosen but not found is not sent as "no protection": the
    // change does not run without it.
    const bool useProtect = !mileage && protect != 0;
    // Testing ready first keeps a null inventory from being used here. A negative id counts as a
    // chosen protection but isn't searched for, so it stops the request below.
    const bool protectFound =
        ready && protect > 0 && inventory->FindItemById(static_cast<std::uint32_t>(protect), &protectAt);
    if (useProtect && !protectFound) ready = false;
    // The cursor is released before the result is judged, so both the refusal and the sending path
    // give it back.
    _LockCursor(false);
    if (!ready) {
        // No answer will come for a request that wasn't sent, so the pending flag must be dropped
        // here or the button would stay dead.
        m_bRequestPending = false;
        SetItemRankChangeMaterialInfo();
        RefreshProtectItem();
        return nullptr;
    }
    STItemRefineRequest request;
    request.value = npc->GetID();
    // The place is that of the item's slot in the inventory, not of the copy shown in the window.
    // The material's place stays zero when mileage pays.
    request.item = {static_cast<std::uint8_t>(target->GetContainerKind()), static_cast<std::uint16_t>(target->GetOwnerIndex())};
    if (!mileage) request.material = materialAt;
    request.bytes[0] = mileage ? 1 : 0;
    request.bytes[1] = useProtect ? 1 : 0;
    if (protectFound) {
        request.bytes[2] = protectAt.invenType;
        request.value16 = protectAt.slotPos;
    }
    OptionChangeRank::Socket().send_eSUB_CMD_ITEM_REFINE(request);
    return nullptr;
}

void RandomOptionChangeDlg_cl::ApplyRankChangeResult(const STItemRefineResult& result) {
    ++m_iResults;
    // The flag is cleared before the inventory test, so the button works again even if the rest is
    // skipped.
    m_bRequestPending = false;
    InventoryDialog_cl* inventory = _Inventory();
    if (!inventory) return;
    SetItemRankChangeMaterialInfo();
    // The new record must be in the inventory before the search by serial below, because the item
    // is placed again from that slot.
    inventory->SetSlotItem(result.pos.invenType, static_cast<std::int16_t>(result.pos.slotPos), result.item);
    // The slot took the whole record, its five options with it; placed
    // again, the item is compared with the value still in the main slot.
    if (VUserInterfaceItem* slot = inventory->FindSlotItemBySerial(result.item.serial)) OnMoveItemIcon(slot, -1);
    InvokeRoot("ResultItemRankChange");
}
