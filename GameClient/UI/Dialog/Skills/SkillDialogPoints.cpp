// SkillDialog_cl: the deck bonuses, spending points on skills and branches,
// the toggle option and the resets.
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_DECK_BONUS.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_EMOTICON.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_GESTURE_SLOT_EXTEND.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_LEVELUP_POINT.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_REINFORCE_OPTION.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_OPTION.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"
#include "Table/Rows/TB_SKILL_SLOT_EXTEND.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Table/Rows/TB_VOICERING.h"
#include "Table/Rows/TB_WIN_POSE.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/Dialog/Skills/SkillDialogRows.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "Combat/SkillLookups.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CHelperManager.h"
#include "Manager/CServerOptionManager.h"
#include "Manager/CUISoundManager.h"
#include "System/General.h"
#include <cstdint>
#include "Table/Rows/ItemRules.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/GestureRecords.h"
#include "Network/Records/SkillRecords.h"
#include "Network/Records/ItemRecords.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "Engine/TextConvert.h"
#include "Manager/COptionManager.h"
#include "UiMovie/VScaleformValue.h"
#include "UiMovie/ScaleformMovie.h"
#include "UI/Framework/VUserInterfaceMovie.h"

// ---- Deck bonuses ------------------------------------------------------------------------

void SkillDialog_cl::RefreshBonusDropdowns() {
    namespace S = SkillWindowSlots;
    const CMyPlayer* me = GetMyPlayer();
    // Without an own player the level counts as 0 and no bonus is preselected.
    const int level = me ? me->GetLevel() : 0;
    const CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    const int rows = set ? set->extensionCount : 0;
    VSmartPtr<VScaleformValue> clip = GetMovieValue(kValueName);
    Scaleform::GFx::Movie* movie = clip ? clip->GetGFxValue().GetMovie() : nullptr;
    if (!movie) return;
    const std::wstring title = GetUITextW(S::kBonusTitleText);
    const std::wstring head = GetUITextW(S::kBonusHeadText);
    for (int k = 0; k < S::kBonusDropdowns; ++k) {
        const TB_DECK_BONUS* chosen = me ? me->GetDeckBonus(k) : nullptr;
        Scaleform::GFx::Value list;
        movie->CreateArray(&list);
        int position = 0;
        int selected = 0;
        bool first = true;
        std::uint8_t group = 0;
        // Counts each row's position within its slot and starts again at 0 when the slot changes,
        // so rows of one slot must stand together in the table. Rows above the player's level are
        // counted but not listed, so positions agree with the list only while those rows follow
        // the reachable ones.
        for (const TB_DECK_BONUS& row : CTableManager::GetTable<TB_DECK_BONUS>()) {
            if (!first && row.slot != group) position = 0;
            first = false;
            group = row.slot;
            // The rate is shown as a whole percentage with the fraction cut off: 0.25 gives 25.
            if (group == k && row.requiredLevel <= level) {
                // A missing text stays as an empty entry, so the list keeps
                // the positions the selection counts.
                const std::wstring text =
                    FormatUITextNumberW(row.textId, static_cast<std::int32_t>(row.rate * 100.0f));
                list.PushBack(Scaleform::GFx::Value(text));
            }
            // Rows are compared by address, so GetDeckBonus has to hand out the table's own row to
            // be recognised. With no match the first entry stays selected.
            if (chosen == &row) selected = position;
            ++position;
        }
        const bool any = list.GetArraySize() > 0;
        InvokeMovieValue(kValueName, "SetBonusDropdownMenu", {title.c_str(), head.c_str(), static_cast<double>(k), list});
        InvokeMovieValue(kValueName, "SelectedBonusDropdownMenu", {static_cast<double>(k), static_cast<double>(selected)});
        // Dropdown k needs k + 2 opened rows and at least one entry. With three rows open,
        // dropdowns 0 and 1 are enabled and 2 is not.
        InvokeMovieValue(kValueName, "SetBonusDropdownEnabled", {static_cast<double>(k), k + 1 < rows && any});
    }
}

// Turns the movie's list index back into a table row with the same position count as
// RefreshBonusDropdowns, so the two loops must change together. The result is only written to the
// current page's record and flagged there; nothing is sent from here.
void SkillDialog_cl::ChangeDeckBonus(int menu, int choice) {
    namespace S = SkillWindowSlots;
    if (menu < 0 || menu >= S::kBonusMenus || choice < 0) {
        CDebugLog::ShowLog(1, "SkillDialog_cl::ChangeDeckBonus>> menu %d, choice %d is not a bonus choice", menu, choice);
        return;
    }
    const TB_DECK_BONUS* taken = nullptr;
    int position = 0;
    bool first = true;
    std::uint8_t group = 0;
    for (const TB_DECK_BONUS& row : CTableManager::GetTable<TB_DECK_BONUS>()) {
        // With rows of slots 0, 0, 0, 1, 1 the positions run 0, 1, 2, 0, 1, so menu 1 with choice
        // 1 takes the fifth row.
        if (!first && row.slot != group) position = 0;
        first = false;
        group = row.slot;
        if (group == menu && position == choice) {
            taken = &row;
            break;
        }
        ++position;
    }
    // A choice beyond the slot's last row matches nothing and leaves the page as it was.
    if (!taken) return;
    SkillQuickSlotPage* page = CMySkillList::GetInstance().FindSkillPage(m_iCurrentPage);
    if (!page) return;
    page->deckBonuses[menu] = taken->key;
    page->deckBonusChanged = 1;
}

// ---- Spending points ---------------------------------------------------------------------

void SkillDialog_cl::SpendPoint(int slot, bool fromInfoButton) {
    // One request at a time: the flag is raised once a learn or change request has been sent, and
    // clicks on skills and branches are ignored while it is set.
    if (m_bLearnRequested) return;
    if (slot < 0 || slot >= kSlotCount) {
        CDebugLog::ShowLog(1, "SkillDialog_cl::SpendPoint>> slot %d is not a class-skill slot", slot);
        return;
    }
    CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    if (!set) return;
    const SkillSlotRecord& record = set->divide[slot];
    const TB_SKILL* row = CTableManager::FindSkill(record.skillId);
    if (!row) return;
    const std::uint32_t nextId = row->nextSkillId;
    const TB_SKILL* next = nextId ? CTableManager::FindSkill(nextId) : nullptr;
    // Outside the info button, a skill without a following row is refused even when it is not
    // learnt yet. The info button gets past this check and may still learn such a skill.
    if (!fromInfoButton && !next) return;
    if (!CTableManager::FindSkillScript(row->scriptId)) return;
    // A test client applies the change to its own data at once, with no box and no request.
    if (CGeneral::GetInstance().m_iTestClient != 0) {
        _SpendPointLocally(slot, record.skillId, nextId, fromInfoButton);
        return;
    }
    const std::wstring name = GetSkillNameText(record.skillId);
    // An unlearnt skill is requested by its own id and cost, a learnt one by the id and cost of
    // the next row. If row 101 leads to 102, level 0 asks for 101 in the learn box, and any higher
    // level asks for 102 in the raise box.
    std::uint32_t request = record.skillId;
    int box = kLearnBox;
    int cost = row->pointCost;
    if (record.level > 0) {
        if (!next) return;  // at the end of its chain: nothing to raise
        request = nextId;
        box = kRaiseBox;
        cost = next->pointCost;
    }
    MessageBoxDialog_cl* messages = UIManager::GetInstance().GetMessageBox();
    if (!messages) return;
    const std::wstring costText = std::to_wstring(cost);
    // The answer finds the window again: it may be gone by then.
    messages->ShowMessageBox(
        box, box,
        [request](int button) {
            // Button 0 is the confirmation; any other answer ends without a request.
            if (button != 0) return;
            CPacketParser::GetInstance().GetSocket().SendSkillLearn(request);
            // The flag is set only after sending, so a cancelled box does not block the next
            // click.
            if (SkillDialog_cl* window = FindInGameDialog<SkillDialog_cl>()) window->SetLearnRequested(true);
        },
        name.c_str(), costText.c_str());
}

// Carries out on the client what SpendPoint otherwise asks the server for: it takes the points,
// registers the skill and redraws. The caller has already checked the slot range.
void SkillDialog_cl::_SpendPointLocally(int slot, std::uint32_t skillId, std::uint32_t nextId, bool fromInfoButton) {
    CMySkillList& skills = CMySkillList::GetInstance();
    const int setKey = skills.GetCurrentSkillSet();
    ClassFormSkillSet* set = skills.GetSkillSet(setKey);
    if (!set) return;
    const SkillSlotRecord& record = set->divide[slot];
    // The marker for "no next cost" must not be subtracted as a number, so it counts as free.
    const int cost = record.nextCost == CMySkillList::kNoNextCost ? 0 : record.nextCost;
    // Clamped at 0 because the field is an unsigned 16-bit number: 3 points less a cost of 5 would
    // wrap to 65534.
    set->availablePoints = static_cast<std::uint16_t>(set->availablePoints > cost ? set->availablePoints - cost : 0);
    InGamePanel_cl* panel = _Panel();
    QuickSlotDialog_cl* bar = panel ? panel->GetDialogAs<QuickSlotDialog_cl>(QuickSlotDialog_cl::kWindowIndex) : nullptr;
    if (record.level > 0 && nextId != 0) {
        // Raising moves to a new id, so bar slots that show the old step are switched to the new
        // one.
        if (bar) bar->ReplaceSkill(static_cast<std::int32_t>(skillId), static_cast<std::int32_t>(nextId));
        skills.RegisterSkill(setKey, nextId);
    } else {
        skills.RegisterSkill(setKey, skillId);
        // A first learn keeps its id. Passing the same id twice merely redraws the slots that
        // already show the skill, after the list has registered it.
        if (bar) bar->ReplaceSkill(static_cast<std::int32_t>(skillId), static_cast<std::int32_t>(skillId));
    }
    RefreshSkillSlot(slot, false);
    // A click on the info button redraws just the one slot; other callers get the whole page
    // refreshed.
    if (!fromInfoButton) RefreshClassSkillPage();
}

// ---- Spending points on a sub skill ------------------------------------------------------

void SkillDialog_cl::SpendSubPoint(int slot, int branch) {
    namespace S = SkillWindowSlots;
    if (m_bLearnRequested) return;
    if (slot < 0 || slot >= kSlotCount || branch < 0 || branch > 1) {
        CDebugLog::ShowLog(1, "SkillDialog_cl::SpendSubPoint>> slot %d, branch %d is not a sub-skill button", slot, branch);
        return;
    }
    CMySkillList& skills = CMySkillList::GetInstance();
    const int setKey = skills.GetCurrentSkillSet();
    ClassFormSkillSet* set = skills.GetSkillSet(setKey);
    if (!set) return;
    const SkillSlotRecord& record = set->divide[slot];
    const TB_SKILL* row = record.skillId ? CTableManager::FindSkill(record.skillId) : nullptr;
    if (!row) return;
    const TB_DIVERGENCE* chosen = record.divergence ? CTableManager::FindDivergence(record.divergence) : nullptr;
    // Once a branch is chosen, the clicked branch no longer matters beyond its range check: the
    // chosen one is raised. Only a skill without a branch looks up the clicked one.
    const TB_DIVERGENCE* target = chosen;
    if (chosen) {
        if (chosen->level >= chosen->maxLevel) return;  // whichever branch was clicked
    } else {
        const std::uint32_t id = S::BranchOf(*row, branch);
        target = id ? CTableManager::FindDivergence(id) : nullptr;
        if (!target) return;
    }
    const std::uint32_t skillId = record.skillId;
    if (CGeneral::GetInstance().m_iTestClient != 0) {
        const int cost = target->pointCost;
        set->availablePoints = static_cast<std::uint16_t>(set->availablePoints > cost ? set->availablePoints - cost : 0);
        // The slot stores the id of a branch step, not a level: a raise writes the next step's id,
        // a first choice the step's own key.
        skills.SetSkillSlotValue(setKey, skillId, chosen ? target->nextId : target->key);
        RefreshSkillSlot(slot, false);
        return;
    }
    const TB_SKILL_SCRIPT* script = CTableManager::FindSkillScript(target->scriptId);
    if (!script) return;
    // A first choice asks for the branch's first step. A raise replaces id, box and cost with
    // those of the next step, and stops without a box if that row does not exist.
    std::uint32_t request = target->key;
    int box = kLearnBox;
    int cost = target->pointCost;
    if (chosen) {
        const TB_DIVERGENCE* next = target->nextId ? CTableManager::FindDivergence(target->nextId) : nullptr;
        if (!next) return;
        request = next->key;
        box = kRaiseBox;
        cost = next->pointCost;
    }
    MessageBoxDialog_cl* messages = UIManager::GetInstance().GetMessageBox();
    if (!messages) return;
    const std::wstring costText = std::to_wstring(cost);
    messages->ShowMessageBox(
        box, box,
        [skillId, request](int button) {
            if (button != 0) return;
            // The request names both the skill and the wanted branch step. Both are captured by
            // value because the box is answered later, when the record may have changed.
            CPacketParser::GetInstance().GetSocket().SendSkillChange(skillId, request);
            if (SkillDialog_cl* window = FindInGameDialog<SkillDialog_cl>()) window->SetLearnRequested(true);
        },
        script->markedText.c_str(), costText.c_str());
}

void SkillDialog_cl::ShowSubSkillTooltip(int slot, int branch) {
    namespace S = SkillWindowSlots;
    // The hover flag is set before any check, so the slot counts as hovered even when no tooltip
    // follows.
    m_dwState |= eDialogState_SlotHover;
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip) return;
    // Only tabs 1 and 2 have sub-skill tooltips. On another tab a tooltip left from before is
    // taken down.
    if (m_iCurrentTab != 1 && m_iCurrentTab != 2) {
        RemoveShownTooltip();
        return;
    }
    if (slot < 0 || slot >= kSlotCount || branch < 0 || branch > 1) return;
    const CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    if (!set) return;
    const SkillSlotRecord& record = set->divide[slot];
    const TB_SKILL* row = record.skillId ? CTableManager::FindSkill(record.skillId) : nullptr;
    if (!row || !CTableManager::FindSkillScript(row->scriptId)) return;
    const std::uint32_t id =
        FindBranchId(*row, branch, "Wrong skill table data(2). Build_Up_Skill_ID and Skill_Index is same.");
    // An id of 0 or one without a row ends here, before the shown flag is set, so that flag is
    // raised only after a tooltip call was made.
    if (!id || !CTableManager::FindDivergence(id)) return;
    // The skill property tooltip shows the chosen step of this branch, or the
    // branch's first step, each with its state.
    tooltip->ShowSkillPropertyTooltip(record, static_cast<int>(id));
    m_dwState |= eDialogState_ToolTipShown;
}

// Only sends the wish; neither the slot record nor the display is changed here. The first value
// tells the tabs apart: 1 for tab 2 and 0 for tab 1.
void SkillDialog_cl::ChangeToggleOption(int slot, bool on) {
    if (m_iCurrentTab != 1 && m_iCurrentTab != 2) return;
    if (slot < 0 || slot >= kSlotCount) {
        CDebugLog::ShowLog(1, "SkillDialog_cl::ChangeToggleOption>> slot %d is not a class-skill slot", slot);
        return;
    }
    const CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    // An empty slot has no skill to toggle, so nothing is sent.
    if (!set || set->divide[slot].skillId == 0) return;
    CPacketParser::GetInstance().GetSocket().SendSkillSlotToggle(m_iCurrentTab == 2 ? 1 : 0, set->divide[slot].skillId, on);
}

void SkillDialog_cl::ShowToggleOptionTooltip(int slot) {
    if (slot < 0 || slot >= kSlotCount) {
        CDebugLog::ShowLog(1, "SkillDialog_cl::ShowToggleOptionTooltip>> slot %d is not a class-skill slot", slot);
        return;
    }
    const CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    // Set, skill, row and text are looked up in turn, and a gap at any step carries on as zero or
    // null to the single check below. A skill without a tooltip text therefore shows nothing and
    // logs nothing.
    const std::uint32_t skillId = set ? set->divide[slot].skillId : 0;
    const TB_SKILL* row = skillId ? CTableManager::FindSkill(skillId) : nullptr;
    const TB_TOOLTIP_STRING* text =
        row && row->tooltipStringId ? CTableManager::FindTooltipString(row->tooltipStringId) : nullptr;
    ToolTip_cl* tooltip = GetToolTip();
    if (!tooltip || !text) return;
    tooltip->ShowTextTooltipRecord(*text);
    m_dwState |= eDialogState_ToolTipShown;
}

void SkillDialog_cl::OnCashSkillSlotOpened(int rows) {
    if (rows < 0) rows = 0;
    // Keeps the count between 0 and the group size, so the subtraction at the end can't go
    // negative.
    if (rows > CMySkillList::kGroupSize) rows = CMySkillList::kGroupSize;
    InvokeMovieValue(kValueName, "SetCashSkillSlotOpenEffect");
    CMySkillList& skills = CMySkillList::GetInstance();
    // This is the count that decides which dropdowns RefreshBonusDropdowns enables, so a later
    // call there follows the new value.
    if (ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet()))
        set->extensionCount = static_cast<std::uint16_t>(rows);
    // The movie takes the number of rows still closed: with four rows in a group, 3 open rows send
    // 1, and 0 open rows send 4.
    InvokeMovieValue(kValueName, "SetSkillEnabled", {static_cast<double>(CMySkillList::kGroupSize - rows)});
}

// ---- Resets --------------------------------------------------------------------------------

namespace SkillWindowResets {
// The skill set current when a request is built (answers run later).
std::uint8_t ClassForm() { return static_cast<std::uint8_t>(CMySkillList::GetInstance().GetCurrentSkillSet()); }

// One row per reset button: the ticket kind and the boxes.
struct ResetRule {
    SkillDialog_cl::ResetKind kind;
    // Passed to the inventory to count and find the ticket.
    int ticketKind;
    // Shown when the player holds no ticket of that kind.
    int noTicketBox;
    // Serves as both box arguments when the reset is to be confirmed.
    int confirmBox;
};
// Single skill and branch resets share a ticket kind and boxes. A reset kind without a row here
// would do nothing when clicked, except on tab 2, which never reads this table.
constexpr ResetRule kResetRules[] = {
    {SkillDialog_cl::ResetKind::kAll, SkillDialog_cl::kAllTicketKind, SkillDialog_cl::kNoAllTicketBox,
     SkillDialog_cl::kResetAllBox},
    {SkillDialog_cl::ResetKind::kSkill, SkillDialog_cl::kOneTicketKind, SkillDialog_cl::kNoOneTicketBox,
     SkillDialog_cl::kResetOneBox},
    {SkillDialog_cl::ResetKind::kBranch, SkillDialog_cl::kOneTicketKind, SkillDialog_cl::kNoOneTicketBox,
     SkillDialog_cl::kResetOneBox},
};

// A full reset needs only the ticket and ignores both ids. The other two kinds share one request,
// in which a divergence id of 0 means the skill itself and any other value its branch.
void Send(SkillDialog_cl::ResetKind kind, std::uint32_t divideId, std::uint32_t divergenceId, const STItemPos& ticket) {
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    if (kind == SkillDialog_cl::ResetKind::kAll) socket.SendSkillItemRequest(ticket, ClassForm());
    else socket.SendSkillReset(divideId, divergenceId, ticket, ClassForm());
}
}  // namespace SkillWindowResets

// Works in three stages: read the ids and cost from the slot, check ticket and points, then ask
// for confirmation. Tab 2 leaves after the first stage and sends directly.
void SkillDialog_cl::ClickReset(ResetKind kind, int slot) {
    namespace R = SkillWindowResets;
    namespace S = SkillWindowSlots;
    InGamePanel_cl* panel = _Panel();
    auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
    // The inventory must be there even for tab 2, although no ticket is looked up for it.
    if (!inventory) return;
    CMySkillList& skills = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = skills.GetSkillSet(skills.GetCurrentSkillSet());
    if (!set) return;
    std::uint32_t divideId = 0;
    std::uint32_t divergenceId = 0;
    int cost = 0;
    // A full reset takes no slot, so the slot argument is not even range-checked and both ids and
    // the cost stay 0.
    if (kind != ResetKind::kAll) {
        if (slot < 0 || slot >= kSlotCount) {
            CDebugLog::ShowLog(1, "SkillDialog_cl::ClickReset>> slot %d is not a class-skill slot", slot);
            return;
        }
        const SkillSlotRecord& record = set->divide[slot];
        const TB_SKILL* row = record.skillId ? CTableManager::FindSkill(record.skillId) : nullptr;
        if (record.level == 0 || !row) return;
        // The request names the skill by its divide id rather than by the id of the learnt row.
        divideId = row->divideId;
        cost = row->pointCost;
        if (kind == ResetKind::kSkill && record.divergence != 0) return;  // its branch goes first
        if (kind == ResetKind::kBranch) {
            const TB_DIVERGENCE* branch = record.divergence ? CTableManager::FindDivergence(record.divergence) : nullptr;
            if (!branch) return;
            // For a branch the request carries both ids, and the cost shown is the branch step's
            // instead of the skill's.
            divergenceId = record.divergence;
            cost = branch->pointCost;
        }
    }
    // This tab needs neither ticket nor confirmation: the request goes out at once with a default
    // ticket position.
    if (m_iCurrentTab == 2) {
        R::Send(kind, divideId, divergenceId, STItemPos{});
        return;
    }
    const R::ResetRule* rule = nullptr;
    for (const R::ResetRule& r : R::kResetRules)
        if (r.kind == kind) rule = &r;
    if (!rule) return;
    // Tickets are checked before spent points, so a player who lacks both sees the missing-ticket
    // box.
    if (inventory->GetItemCountByKind(rule->ticketKind) <= 0) {
        _ShowBox(rule->noTicketBox, nullptr);
        return;
    }
    // Nothing has been spent when all points are still available, for example 40 of 40, and a
    // ticket would be used for no gain.
    if (kind == ResetKind::kAll && set->availablePoints >= set->totalPoints) {
        _ShowBox(kNothingSpentBox, nullptr);
        return;
    }
    STItemPos ticket;
    // The ticket's position is found before the box opens and copied into the answer, so the
    // confirmed request names the place found at the click.
    if (!inventory->FindItemByKind(rule->ticketKind, true, ticket)) return;
    MessageBoxDialog_cl* messages = UIManager::GetInstance().GetMessageBox();
    if (!messages) return;
    const std::wstring costText = std::to_wstring(cost);
    // A full reset passes no cost text, since its cost was never filled in.
    messages->ShowMessageBox(
        rule->confirmBox, rule->confirmBox,
        [kind, divideId, divergenceId, ticket](int button) {
            if (button == 0) R::Send(kind, divideId, divergenceId, ticket);
        },
        kind == ResetKind::kAll ? nullptr : costText.c_str());
}

// Without the inventory window both counts are sent as 0 rather than leaving old numbers on
// display.
void SkillDialog_cl::RefreshResetTicketCounts() {
    InGamePanel_cl* panel = _Panel();
    const auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
    SetSkillResetTicketNum(inventory ? inventory->GetItemCountByKind(kAllTicketKind) : 0,
                           inventory ? inventory->GetItemCountByKind(kOneTicketKind) : 0);
}

// The order matters to the movie function: tickets for a full reset first, those for a single
// reset second.
void SkillDialog_cl::SetSkillResetTicketNum(int allTickets, int oneTickets) {
    InvokeMovieValue(kValueName, "SetSkillResetTicketNum", {allTickets, oneTickets});
}
