/*
 * Shows tooltips by calling the in-game panel's movie and remembers which kind is up. The show
 * methods send their values to the movie, then end in MarkShown, which records state, shown flag
 * and item serial; RemoveTooltip undoes all three. Without a panel value the movie call is skipped
 * but the state is still recorded. The status window tooltips first look up a text row, fill in
 * its number and go through ShowTextTooltip.
 */
#include "UI/ToolTip_cl.h"

#include "Table/Rows/TB_DIVERGENCE.h"
#include <cstdio>
#include <iterator>
#include <string>

#include "Combat/CMySkillList.h"
#include "Manager/CMySocketManager.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Table/CTableManager.h"
#include "UI/UIText.h"
#include "Network/Records/ItemRecords.h"
#include "Table/Rows/TB_HELPER.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "UI/VUserInterfaceSlot.h"
#include "UI/UIPanelLookup.h"
#include "UI/UIRegistry.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(ToolTip_cl);

// The movie is called only while the shown flag is set, so a second removal does not reach it. The
// state and the key and detail flags are reset either way. A pinned item returns before anything
// changes unless force is true.
void ToolTip_cl::RemoveTooltip(bool force) {
    if (!force && m_iState == eTooltipState_PinnedItem) return;
    if (m_uTooltipFlags & kFlagShown) {
        if (VSmartPtr<VScaleformValue> panel = GetInGamePanelValue()) panel->Invoke("RemoveTooltip");
        m_uTooltipFlags &= ~kFlagShown;
        m_uShownItemSerial = 0;
    }
    m_iState = eTooltipState_None;
    m_bDetailKey = m_bDescriptionKey = m_bDetailShown = m_bDescriptionShown = false;
}

void ToolTip_cl::MarkShown(int state, std::uint64_t itemSerial) {
    m_iState = state;
    m_uTooltipFlags |= kFlagShown;
    // Callers that pass no serial store 0 here, which clears the serial of an item shown before.
    m_uShownItemSerial = itemSerial;
}

void ToolTip_cl::ShowTextTooltip(const std::wstring& title, const std::wstring& text) {
    if (VSmartPtr<VScaleformValue> panel = GetInGamePanelValue())
        panel->Invoke("SetInfoToolTip", {title.c_str(), text.c_str()});
    MarkShown(eTooltipState_Text);
}

void ToolTip_cl::ShowTextTooltipRecord(const TB_TOOLTIP_STRING& row) { ShowTextTooltip(row.title, row.body); }

// ===== item stores block =====
void ToolTip_cl::RefreshMoveDialogs(int sourceType, int sourceSlot, int targetType, int targetSlot) {
    ++m_iMoveRefreshes;
    InvokeRoot("RefreshMoveDialogs", {static_cast<double>(sourceType), static_cast<double>(sourceSlot),
                                      static_cast<double>(targetType), static_cast<double>(targetSlot)});
}

// ---- The quick-slot bar's tooltips

void ToolTip_cl::SetTooltipComplete(const SkillSlotRecord& record) {
    if (VSmartPtr<VScaleformValue> panel = GetInGamePanelValue())
        panel->Invoke("SetTooltipComplete", {static_cast<double>(record.skillId), static_cast<double>(record.level)});
    MarkShown(eTooltipState_Skill);
}

void ToolTip_cl::ShowCompareTooltip(const VUserInterfaceCard& card, const VUserInterfaceSlot*, int mode, int flag) {
    if (VSmartPtr<VScaleformValue> panel = GetInGamePanelValue())
        panel->Invoke("ShowCompareTooltip",
                      {static_cast<double>(card.GetCardItemId()), static_cast<double>(mode), static_cast<double>(flag)});
    MarkShown(eTooltipState_AkashicCard);
}

void ToolTip_cl::ShowItemTooltipByData(const TB_ITEM& row) {
    if (VSmartPtr<VScaleformValue> panel = GetInGamePanelValue())
        panel->Invoke("ShowItemTooltipByData", {static_cast<double>(row.key)});
    MarkShown(eTooltipState_Item);
}

// ---- Reward tooltips of the quest windows -------------------------------------------------

void ToolTip_cl::ShowMonsterTooltip(const TB_HELPER& row) {
    if (VSmartPtr<VScaleformValue> panel = GetInGamePanelValue())
        panel->Invoke("ShowMonsterTooltip", {static_cast<double>(row.key), static_cast<double>(row.f2)});
    MarkShown(eTooltipState_Item);
}

void ToolTip_cl::ShowItemTooltipWithCompare(const TB_ITEM& row, const STItemInfo* compare) {
    // The movie gets 0 for the worn item both when there is no record to compare and when the
    // record holds kNoItem, so that marker never reaches it as an item id.
    const double worn = compare && compare->itemId != STItemInfo::kNoItem ? static_cast<double>(compare->itemId) : 0.0;
    if (VSmartPtr<VScaleformValue> panel = GetInGamePanelValue())
        panel->Invoke("ShowItemTooltipByData", {static_cast<double>(row.key), worn});
    MarkShown(eTooltipState_Item);
}

// ===== skill window block =====

void ToolTip_cl::ShowDivergenceTooltip(const TB_DIVERGENCE& row, int state) {
    if (VSmartPtr<VScaleformValue> panel = GetInGamePanelValue())
        panel->Invoke("ShowDivergenceTooltip", {static_cast<double>(row.key), static_cast<double>(state)});
    MarkShown(eTooltipState_Skill);
}
// ===== status window tooltips block =====
namespace StatusTooltips {
constexpr std::uint32_t kRatioTooltip = 24;
// An index into the player's floatStats; it equals the tooltip id above in number only, and the
// two are used separately.
constexpr int kRatioStat = 24;
// Indexed by category. The ids are not consecutive, category 5 being 30042 and category 6 being
// 30044, so they cannot be computed from a first id.
constexpr std::uint32_t kCategoryRows[] = {30037, 30038, 30039, 30040, 30041, 30042, 30044};
}  // namespace StatusTooltips

void ToolTip_cl::ShowValueTooltip(std::uint32_t tooltipId) {
    // Checked before anything is drawn, because the MarkShown at the end would overwrite the
    // pinned state and a later unforced removal would then succeed.
    if (m_iState == eTooltipState_PinnedItem) return;
    if (tooltipId == 0) {
        RemoveTooltip(false);
        return;
    }
    const TB_TOOLTIP_STRING* row = CTableManager::FindTooltipString(tooltipId);
    // An unknown id leaves the tooltip that is already up, unlike id 0, which removes it.
    if (!row) return;
    std::wstring body = row->body;
    if (tooltipId == StatusTooltips::kRatioTooltip) {
        double ratio = 0.0;
        if (const CMyPlayer* me = GetMyPlayer()) {
            const double m = me->GetServerNotice().floatStats[StatusTooltips::kRatioStat];
            // At level 10 with a stat of 500 the divisor is 10 x 50 + 500 = 1000, and the text
            // shows 50.00. A zero divisor, or no local player, leaves the ratio at 0.00.
            const double divisor = me->GetLevel() * 50.0 + m;
            if (divisor != 0.0) ratio = m / divisor * 100.0;
        }
        wchar_t number[64];
        // swprintf returns a negative value when it fails, for instance when the text does not
        // fit; the placeholder is then filled with an empty text.
        const int n = std::swprintf(number, 64, L"%.2f", ratio);
        body = FormatTextW(body, {n > 0 ? number : L""});
    }
    ShowTextTooltip(row->title, body);
    // ShowTextTooltip has just set the text state, so this second mark must follow it to leave the
    // table string state in place.
    MarkShown(eTooltipState_TooltipString);
}

void ToolTip_cl::ShowIndexedTooltip(int category, int percent) {
    // The upper bound comes from the array, so a row added there widens the accepted range by
    // itself.
    if (category < 0 || category >= static_cast<int>(std::size(StatusTooltips::kCategoryRows))) return;
    const TB_TOOLTIP_STRING* row =
        CTableManager::FindTooltipString(StatusTooltips::kCategoryRows[static_cast<std::size_t>(category)]);
    if (!row) return;
    // The temporary number string lives until the end of this statement, which is long enough
    // because FormatTextW returns its own copy.
    ShowTextTooltip(row->title, FormatTextW(row->body, {std::to_wstring(percent).c_str()}));
    MarkShown(eTooltipState_IndexedString);
}
// ===== end of status window tooltips block =====

// ===== other character block =====
void ToolTip_cl::ShowItemTooltip(const VUserInterfaceItem& widget, const std::map<int, STSocketRecord>* sockets,
                                 const STItemBroachInfo* brooches) {
    const STItemInfo& data = widget.GetItemData();
    if (VSmartPtr<VScaleformValue> panel = GetInGamePanelValue())
        panel->Invoke("ShowItemTooltip",
                      {static_cast<double>(data.itemId), static_cast<double>(data.serial),
                       static_cast<double>(data.upgrade), static_cast<double>(sockets ? sockets->size() : 0),
                       brooches != nullptr, m_bOtherCharacter});
    // Unlike the other show methods here, this one passes a serial, so GetShownItemSerial can tell
    // which item instance is up.
    MarkShown(eTooltipState_Item, static_cast<std::uint64_t>(data.serial));
}
// ===== end of other character block =====

// ===== guild skill tooltip block =====

void ToolTip_cl::ShowLeagueSkillTooltip(std::uint32_t slot) {
    // The slot number goes to the movie as it is; no skill is looked up on this side.
    if (VSmartPtr<VScaleformValue> panel = GetInGamePanelValue())
        panel->Invoke("ShowLeagueSkillTooltip", {static_cast<double>(slot)});
    MarkShown(eTooltipState_Skill);
}
// ===== end of guild skill tooltip block =====
