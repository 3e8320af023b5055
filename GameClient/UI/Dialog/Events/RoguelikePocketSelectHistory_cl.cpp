/*
 * Keeps the run's upgrade log on screen and defines text helpers that the pocket window uses too.
 * ShowUI called before the movie is loaded stores the wanted flag, reserves a toggle and starts
 * the load; ProcessToggleReservation then sets the fixed texts and calls ShowUI again with the
 * stored flag. Once loaded, ShowUI sets the visibility and writes the roguelike manager's two
 * numbers as the progress text. AddLogEntry joins an upgrade's table row with the manager's
 * current records into one line for the movie.
 */
#include "UI/Dialog/Events/RoguelikePocketSelectHistory_cl.h"

#include <cstdio>
#include <string>

#include "Combat/SkillLookups.h"
#include "Manager/CRoguelikeGameModeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_MODE_BI_UPGRADE.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "UI/Dialog/Events/RoguelikeUpgradeTexts.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(RoguelikePocketSelectHistory_cl);

namespace RoguelikeHistory {

constexpr std::uint32_t kFixedTexts[] = {37357, 37356, 2122};

}  // namespace RoguelikeHistory

// Cuts the name at its last blank: "Fire Ball 3" becomes "Fire Ball". A name without a blank, or
// whose last blank is its first character, stays whole.
std::wstring RoguelikeUpgradeTexts::ShortSkillName(std::wstring name) {
    const std::size_t blank = name.rfind(L' ');
    if (blank != std::wstring::npos && blank > 0) name.resize(blank);
    return name;
}

// Format 1 counts in tenths of a percent, so 125 gives "12.5%"; format 0 gives the plain number
// "125". Other formats give an empty text.
std::wstring RoguelikeUpgradeTexts::ValueText(std::uint32_t amount, std::uint8_t format) {
    char buffer[48];
    if (format == 1)
        std::snprintf(buffer, sizeof buffer, "%.1f%%", static_cast<double>(amount) / 10.0);
    else if (format == 0)
        std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(amount));
    else
        return std::wstring();
    return std::wstring(buffer, buffer + std::char_traits<char>::length(buffer));
}

// The shifted id is checked before it is narrowed to 16 bits: a sum of 65536 would otherwise wrap
// to 0 and look up another row.
const TB_OPTION_STRING* RoguelikeUpgradeTexts::OptionOf(const TB_MODE_BI_UPGRADE& r) {
    const std::uint32_t optionId = r.targetId + kOptionShift;
    return optionId <= 0xFFFF ? CTableManager::FindOptionString(static_cast<std::uint16_t>(optionId)) : nullptr;
}

std::span<const UICallbackEntry> RoguelikePocketSelectHistory_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadRoguelikeLog"),
    };
    return kTable;
}

void RoguelikePocketSelectHistory_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    m_uFlags = (m_uFlags | UI_FLAG_UNLOADED) & ~static_cast<unsigned>(UI_FLAG_LOADED);
}

void RoguelikePocketSelectHistory_cl::ProcessToggleReservation() {
    InvokeRoot("SetFixedText", {Scaleform::GFx::Value(GetUITextW(RoguelikeHistory::kFixedTexts[0])),
                                Scaleform::GFx::Value(GetUITextW(RoguelikeHistory::kFixedTexts[1])),
                                Scaleform::GFx::Value(GetUITextW(RoguelikeHistory::kFixedTexts[2]))});
    ShowUI(m_bReservedShow);
}

void RoguelikePocketSelectHistory_cl::ShowUI(bool show) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    if (!IsLoaded()) {
        // While a toggle is pending, further calls leave the stored flag alone, so the first
        // request is the one carried out after loading.
        if (!(m_uFlags & UI_FLAG_TOGGLE_RESERVED)) {
            // The flag is kept as a value: the caller's argument does not
            // outlive the call.
            m_bReservedShow = show;
            ReserveToggle(2, kHudPosition, nullptr);
            panel->LoadDialogUI(kHudPosition);
        }
        return;
    }
    if (!GetRootValue()) return;
    InvokeRoot("SetVisible", {Scaleform::GFx::Value(show)});
    m_bShow = show;
    SetVisible(show);
    CRoguelikeGameModeManager& manager = CRoguelikeGameModeManager::GetInstance();
    if (show) {
        const int first = manager.GetProgressFirst();
        const int second = manager.GetProgressSecond();
        // Both numbers at 1 or below count as the start of a run and empty the log: 1 and 1 clears
        // it, 1 and 2 keeps the lines.
        if (first <= 1 && second <= 1) ClearLog();
        SetProgressText(first, second);
    } else {
        SetProgressText(0, 0);
        // Hiding zeroes the manager's numbers, so the next show clears the log unless new progress
        // is set first.
        manager.SetProgress(0, 0);
    }
}

void RoguelikePocketSelectHistory_cl::SetProgressText(int first, int second) {
    std::wstring text;
    if (first > 0 || second > 0) {
        // Both strings are named variables because the format call receives just their character
        // pointers.
        const std::wstring a = std::to_wstring(first);
        const std::wstring b = std::to_wstring(second);
        text = FormatUITextW(kProgressText, {a.c_str(), b.c_str()});
    }
    InvokeRoot("SetText", {Scaleform::GFx::Value(text)});
}

void RoguelikePocketSelectHistory_cl::ClearLog() { InvokeRoot("ClearLog"); }

void RoguelikePocketSelectHistory_cl::AddLogEntry(int shopId) {
    // Checked before the cast, which would turn -1 into 4294967295.
    if (shopId < 0) return;
    const TB_MODE_BI_UPGRADE* row = CTableManager::FindModeBIUpgrade(static_cast<std::uint32_t>(shopId));
    if (!row) return;
    const std::wstring icon = row->iconName + L".png";
    std::wstring name;
    std::wstring value;
    int kind = 0;
    // Status upgrades log their own shop id and 0 uses; a skill's record replaces these values
    // below.
    double loggedShopId = static_cast<double>(shopId);
    int maxUses = 0;
    int level = 0;
    namespace C = RoguelikeUpgradeTexts;
    const CRoguelikeGameModeManager& manager = CRoguelikeGameModeManager::GetInstance();
    if ((row->characterClass != 0)) {
        name = C::ShortSkillName(GetSkillNameText(row->targetId));
        kind = 1;
        // The skill's record after the purchase: its level-up row, uses and level.
        if (const RoguelikeSkillUpgrade* record = manager.FindSkillUpgrade(row->targetId)) {
            // The line carries the skill's level-up id even when the purchase added uses. Without
            // a record the bought id, 0 uses and level 0 remain.
            loggedShopId = static_cast<double>(record->levelUpShopId);
            maxUses = record->maxUses;
            level = record->level;
        }
    } else {
        if (const TB_OPTION_STRING* option = C::OptionOf(*row)) {
            name = GetUITextW(static_cast<std::uint32_t>(option->nameTextId));
            value = C::ValueText(row->amount, option->valueFormat);
        }
        const auto& statuses = manager.StatusUpgrades();
        const auto it = statuses.find(static_cast<std::uint32_t>(shopId));
        if (it != statuses.end()) level = it->second.level;
    }
    InvokeRoot("AddLog", {Scaleform::GFx::Value(icon), Scaleform::GFx::Value(name), Scaleform::GFx::Value(value),
                          Scaleform::GFx::Value(kind), Scaleform::GFx::Value(loggedShopId),
                          Scaleform::GFx::Value(maxUses), Scaleform::GFx::Value(level)});
}
