/*
 * Connects the equipment window to its movie in both directions. Movie events arrive through a
 * table that pairs each event name with a handler, while the remaining methods push state out
 * through the window's movie value or, for slot locks, through the icon manager. The selected tab
 * and the slot mask are remembered on the window, and the tab later decides whether a repair
 * animation is shown.
 */
#include "UI/Dialog/Items/EquipmentDialog_cl.h"

#include <algorithm>

#include "UI/Dialog/Items/EquipMovieSlot.h"
#include "UI/Dialog/Character/StatusDialog_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(EquipmentDialog_cl);

std::span<const UICallbackEntry> EquipmentDialog_cl::CallbackTable() {
    // Static because the returned span only points at the table, which must outlive the call.
    static constexpr UICallbackEntry kTable[] = {
        UICallback<&EquipmentDialog_cl::OnLoadEquip>("onLoadEquip", "o"),
        UICallback<&EquipmentDialog_cl::OnEquipChangeTab>("EquipChangeTab", "n"),
        UICallback<&EquipmentDialog_cl::OnChangeSetEffect>("onChangeSetEffect", "n"),
        UICallback<&EquipmentDialog_cl::OnVisibleAdditionalStatus>("onVisibleAdditionalStatus", "b"),
        UICallback<&EquipmentDialog_cl::OnClickEqualizerBtn>("onClickEqualizerBtn", ""),
        UICallback<&EquipmentDialog_cl::OnClickBroochManage>("onClickBroochManage", ""),
        UICallback<&EquipmentDialog_cl::OnClickViewEquipChart>("onClickViewEquipChart", ""),
        UICallback<&EquipmentDialog_cl::OnClickEquipFashionItemSelect>("onClickEquipFashionItemSelect", "ns"),
        UICallback<&EquipmentDialog_cl::OnEquipFashionIconMouseOver>("onEquipFashionIconMouseOver", "ns"),
        UICallback<&EquipmentDialog_cl::OnEquipFashionIconMouseOut>("onEquipFashionIconMouseOut", ""),
        UICallback<&EquipmentDialog_cl::OnClickEquipPreviewTurn>("onClickEquipPreviewTurn", "nb"),
        UICallback<&EquipmentDialog_cl::OnOverEquipPreviewArea>("onOverEquipPreviewArea", "b"),
    };
    return kTable;
}


void EquipmentDialog_cl::SetSelectTab(int tab) {
    // Leaving early keeps m_iEquipTab equal to the last tab sent to the movie, which
    // PlayRepairAnimation relies on.
    if (!FindMovieValue(kValueName)) return;
    m_iEquipTab = tab;
    InvokeMovieValue(kValueName, "setEquipSelectTab", {static_cast<double>(tab)});
}

void EquipmentDialog_cl::ClearCostumeViewMark() { InvokeMovieValue(kValueName, "ClearCostumeViewMark"); }


void EquipmentDialog_cl::RefreshSlotModes() { InvokeMovieValue(kValueName, "RefreshSlotModes"); }

// Repaired items are gear: list 0, drawn only while the gear tab shows it.
void EquipmentDialog_cl::PlayRepairAnimation(int index) {
    if (m_iEquipTab != kStatusTab || !GetListRecord(kGearList, index)) return;
    int position = -1;
    // Gear indexes 2 to 9 are drawn in another order than they are stored; index 2, for instance,
    // is at position 6.
    GetEquipSlotPosition(kGearList, index, position);
    InvokeMovieValue(kValueName, "SetRepairAni", {static_cast<double>(kGearList), static_cast<double>(position)});
}

void EquipmentDialog_cl::SetLimitEffects(std::uint32_t mask) {
    // Stored before the icon manager is looked up, so GetLimitMask returns the new mask even if
    // nothing could be drawn.
    m_uSlotOpenMask = mask;
    VSmartPtr<VScaleformValue> icons = GetIconManagerValue();
    if (!icons) return;
    for (int bit = 0; bit < kMaskedSlots; ++bit) {
        // A set bit means open: mask 5 has bits 0 and 2, so slots 10 and 12 open and the other
        // eight are locked.
        const bool open = (mask >> bit) & 1u;
        icons->Invoke("SetLimitEffect", {static_cast<double>(kWindowIndex), static_cast<double>(kFirstMaskedSlot + bit),
                                         static_cast<double>(open ? 0 : kLockedEffect)});
    }
}

