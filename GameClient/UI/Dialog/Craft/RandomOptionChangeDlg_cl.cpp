#include "UI/Dialog/Craft/RandomOptionChangeDlg_cl.h"

#include <algorithm>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Network/Records/ItemEnhanceRecords.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIPanelLookup.h"
#include "UI/UICallback.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(RandomOptionChangeDlg_cl);

std::span<const UICallbackEntry> RandomOptionChangeDlg_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {UILoadCallback("onLoadItemOptionChange")};
    return kTable;
}

namespace {
InventoryDialog_cl* OptionChangeInventory() {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
}
void OptionChangeCopyOptions(STItemInfo& into, const STItemInfo& from) {
    std::copy(std::begin(from.options), std::end(from.options), std::begin(into.options));
}
}  // namespace

void RandomOptionChangeDlg_cl::SetItemRankChangeMaterialInfo() {
    ++m_iMaterialRefreshes;
    InvokeRoot("SetItemRankChangeMaterialInfo");
}

void RandomOptionChangeDlg_cl::OnRenovateResult(const STItemInfo& item, std::uint8_t flag) {
    ++m_iResults;
    if (InventoryDialog_cl* inventory = OptionChangeInventory()) {
        int type = 0;
        int slot = 0;
        if (inventory->FindSerial(item.serial, type, slot)) {
            STItemInfo changed = inventory->GetSlotRecord(type, slot);
            OptionChangeCopyOptions(changed, item);
            inventory->SetSlotItem(type, slot, changed);
        }
    }
    if (flag == 0) InvokeRoot("ResultItemOptionChange");
}

void RandomOptionChangeDlg_cl::OnRefineResult(const STItemRefineResult& result) {
    ++m_iResults;
    if (InventoryDialog_cl* inventory = OptionChangeInventory()) {
        const int type = result.pos.invenType;
        const int slot = static_cast<std::int16_t>(result.pos.slotPos);
        STItemInfo changed = result.item;
        OptionChangeCopyOptions(changed, result.item);
        inventory->SetSlotItem(type, slot, changed);
    }
    InvokeRoot("ResultItemRankChange");
}

void RandomOptionChangeDlg_cl::OnTitleChangeResult(std::uint8_t success, std::int64_t serial) {
    m_TitleResults.emplace_back(success, serial);
    InvokeRoot("OnTitleChangeResult", {static_cast<double>(success), static_cast<double>(serial)});
}

void RandomOptionChangeDlg_cl::RefreshMileage() {
    ++m_iMileageRefreshes;
    const CMyPlayer* me = GetMyPlayer();
    m_iShownMileage = me ? me->GetCashMileage(CMyPlayer::kOptionChangeMileage) : 0;
    InvokeRoot("RefreshMileage", {static_cast<double>(m_iShownMileage)});
}
