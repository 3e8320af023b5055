// The repackaged costume's contents with their dyes, and the durability
// tooltip of the worn weapon and armour.
#include <string>
#include <vector>

#include "Table/CTableManager.h"
#include "Table/Rows/TB_DYE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/ToolTipData.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UiMovie/VScaleformValue.h"

namespace ToolTipPackageRules {
using V = Scaleform::GFx::Value;
// The durable pieces: weapon, head, shoulder, body, leg.
constexpr int kDurableKinds[] = {1, 151, 161, 171, 181};
// Longest label sent for one worn piece, counted in wchar_t units with the upgrade suffix
// included.
constexpr std::size_t kLabelUnits = 127;
// A content record: two words of serial, then the costume id and its dye.
constexpr std::size_t kCostumeWord = 2, kDyeWord = 3;
}  // namespace ToolTipPackageRules

void ToolTip_cl::SetPackageCostumeDyeInfo(int clip, const TB_ITEM*, const PackageContents* package) {
    namespace R = ToolTipPackageRules;
    namespace C = ToolTipColumns;
    using V = R::V;
    InGamePanel_cl* panel = GetInGamePanel();
    // The array and objects below are created through the panel's movie, so a missing movie has to
    // end the call before any of them is built.
    if (!package || !panel || !panel->GetMovieInstance()) return;
    V list;
    CreatePanelMovieArray(list, true);
    for (const CMyRePackageCostumeItemManager::Content& content : package->contents) {
        const std::uint32_t costumeId = content[R::kCostumeWord];
        // A zero costume id marks an unused record.
        if (costumeId == 0) continue;
        const TB_ITEM* item = CTableManager::FindItem(costumeId);
        const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
        // The dye id is in the low 16 bits of its word: 0x00050012 looks up dye 0x0012.
        const TB_DYE* dye = CTableManager::FindDye(static_cast<std::uint16_t>(content[R::kDyeWord] & 0xFFFF));
        // An entry needs both rows, so the list can be shorter than the package. A script was
        // found only through an item, which is why the item needs no null check further down.
        if (!script || !dye) continue;
        // The name "0" stands for no icon. This one test decides both icon paths, so the second
        // icon is dropped along with the first.
        const bool hasIcon = dye->iconName != L"0";
        const std::wstring r = std::to_wstring(dye->red), g = std::to_wstring(dye->green),
                           b = std::to_wstring(dye->blue);
        V entry;
        CreatePanelMovieObject(entry, true);
        entry.SetMember("sItemName", V(script->markedText));
        entry.SetMember("sIconPath", V(script->iconName + L".png"));
        entry.SetMember("sGradePath", V(UIManager::GetSlotMaskIconPathW(item->grade)));
        entry.SetMember("nDyeColor", V(static_cast<std::int32_t>(PackColorRgb(dye->red, dye->green, dye->blue))));
        entry.SetMember("sDyeColor", V(FormatUITextW(66001, {r.c_str(), g.c_str(), b.c_str()})));
        entry.SetMember("sDyeIconPath", V(hasIcon ? dye->iconName + L".png" : std::wstring()));
        entry.SetMember("sDyeIconSqrPath", V(hasIcon ? dye->secondIconName + L".png" : std::wstring()));
        list.PushBack(entry);
    }
    // Sent even when every record was skipped; the clip then gets the heading with an empty list.
    InvokeClip(clip, "SetPackageCostumeDyeInfo", {V(GetUITextW(66014)), list});
}

void ToolTip_cl::ShowDurabilityTooltip() {
    namespace R = ToolTipPackageRules;
    namespace C = ToolTipColumns;
    using V = R::V;
    VSmartPtr<VScaleformValue> panelValue = GetInGamePanelValue();
    // A pinned item tooltip takes priority and is left on screen. This test must come before
    // RemoveTooltip, which would otherwise take the pinned one down.
    if (m_iState == eTooltipState_PinnedItem || !panelValue) return;
    RemoveTooltip(false);
    auto* equipment = FindInGameDialog<EquipmentDialog_cl>();
    if (!equipment) return;
    // The arguments are one flat list: two headings, then label, grade and durability for each
    // worn piece. Two worn pieces therefore give 2 + 2 * 3 = 8 values.
    std::vector<V> args = {V(GetUITextW(466)), V(GetUITextW(774))};
    for (int kind : R::kDurableKinds) {
        const STItemInfo* worn = equipment->FindItemSlot(kind, false);
        // A negative item id marks an empty slot. Nothing is added for it, so pieces are not tied
        // to fixed positions in the list.
        if (!worn || worn->itemId < 0) continue;
        const TB_ITEM* item = CTableManager::FindItem(static_cast<std::uint32_t>(worn->itemId));
        const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
        // A worn piece without table rows still adds all three values, with an empty name and
        // grade 0, so the groups of three stay aligned.
        std::wstring label = script ? script->markedText : std::wstring();
        if (worn->upgrade > 0) label += L" + " + std::to_wstring(worn->upgrade);
        // The cut comes after the upgrade suffix is added, so a very long name loses the suffix
        // first.
        if (label.size() > R::kLabelUnits) label.resize(R::kLabelUnits);
        args.emplace_back(label);
        args.emplace_back(item ? static_cast<int>(item->grade) : 0);
        args.emplace_back(static_cast<int>(worn->durability));
    }
    InvokeClip(0, "SetItemDurabilityInfo", args);
    InvokeClip(0, "SetTooltipBG");
    m_uTooltipFlags |= kFlagShown;
    // Completion is signalled after the contents and the background have been sent. The shown flag
    // and the state are set only on this path, so the early returns above never leave the
    // durability state behind.
    panelValue->Invoke("SetTooltipComplete");
    m_iState = eTooltipState_Durability;
}
