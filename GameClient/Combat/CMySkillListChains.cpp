// CMySkillList: the skill chains of the quick-slot groups, the chain
// navigation and the per-frame choice of the skill each group shows.
#include <algorithm>

#include "Combat/CMySkillList.h"
#include "Combat/SkillLookups.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/COptionManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/Skills/SkillNaviUI_cl.h"

namespace {

// Slots hold signed ids in which 0 or less means empty, so the sign is tested before the cast; a
// negative id would otherwise become a huge unsigned key.
const TB_SKILL* SkillRow(std::int32_t id) {
    return id > 0 ? CTableManager::FindSkill(static_cast<std::uint32_t>(id)) : nullptr;
}

}  // namespace

// Asks the player for the divergence of the skill and lets GetActionEventSkill pick the row.
// Callers read null as "use the base row", which is also the answer when there is no local player.
const TB_SKILL* CMySkillList::FindAlternativeSkillRow(std::uint32_t skillId) const {
    const CMyPlayer* player = GetMyPlayer();
    if (!player) return nullptr;
    return GetActionEventSkill(player->GetSkillDivergence(skillId), player->GetExcludedDivergenceSkill(),
                               player->IsAlternativeMode());
}

// Runs CheckUseSkill with both cool-down and cost. Level and class come from the base row, while
// the alternative row, if there is one, supplies cost and cool-down.
bool CMySkillList::_IsUsableForDisplay(std::int32_t skillId, bool allowGlobalOnly) {
    const TB_SKILL* row = SkillRow(skillId);
    CMyPlayer* player = GetMyPlayer();
    if (!row || !player) return false;
    const TB_SKILL* alternative = FindAlternativeSkillRow(static_cast<std::uint32_t>(skillId));
    const int result = CheckUseSkill(player, row, alternative, true, true);
    if (result == 0) return true;
    // Only the global cool-down runs: the group's own cool-down is over.
    const TB_SKILL& use = alternative ? *alternative : *row;
    // The exact comparison with 0.0f works because GetRemainingCoolTime returns a literal 0.0f
    // when nothing runs. With 0.5 s of global time left the skill still counts; with 3 s of its
    // own group left it does not.
    return allowGlobalOnly && result == kUseCoolingDown && GetRemainingCoolTime(use.coolGroup) == 0.0f;
}

// With check the first skill usable right now wins; without it the first id that has a table row
// does. A group under navigation ignores check and answers with the next entry of the chain.
std::int32_t CMySkillList::GetUsableSkillOfGroup(int group, bool check) {
    if (group < 0 || group >= kGroups) return 0;
    // m_iNaviPosition is -1 until the first AdvanceSkillNavi, so adding 1 yields entry 0 of a
    // fresh chain.
    if (group == m_iNaviGroup && !m_byFlightSetShown)
        return m_iNaviPosition + 1 < kGroupSize ? m_NaviSkills[m_iNaviPosition + 1] : 0;
    CMyPlayer* player = GetMyPlayer();
    for (const std::int32_t id : m_ActiveGroups[group]) {
        const TB_SKILL* row = SkillRow(id);
        if (!row) continue;
        if (!check) return id;
        const TB_SKILL* alternative = FindAlternativeSkillRow(static_cast<std::uint32_t>(id));
        if (player && CheckUseSkill(player, row, alternative, true, true) == 0) return id;
    }
    return 0;
}

// The first usable skill of the whole group wins, whatever position was asked for; the position
// only decides the result when nothing in the group is usable.
std::int32_t CMySkillList::GetUsableSkillOrSlot(int group, int position) {
    if (group < 0 || group >= kGroups || position < 0 || position >= kGroupSize || !GetMyPlayer()) return 0;
    for (const std::int32_t id : m_ActiveGroups[group])
        if (_IsUsableForDisplay(id, false)) return id;
    return m_ActiveGroups[group][position];
}

// Builds m_NaviSkills from the positions after the first one and shows its first entry. A missing
// window, a missing player or a bad group leaves a running chain untouched; later failures return
// with m_iNaviGroup at -1.
bool CMySkillList::ShowSkillNavi(int group, std::int32_t firedSkill) {
    SkillNaviUI_cl* navi = _SkillNaviUI();
    QuickSlotDialog_cl* dialog = _QuickSlotDialog();
    CMyPlayer* player = GetMyPlayer();
    if (!navi || !dialog || !player || group < 0 || group >= kGroups) return false;
    // The group of the previous navigation is handed back to the bar here, because its index is
    // lost in the reset below.
    if (m_iNaviGroup >= 0 && m_iNaviGroup < kGroups && SkillRow(m_ActiveGroups[m_iNaviGroup][0]))
        dialog->ShowGroupSkill(m_iNaviGroup, 0);
    std::fill(m_NaviSkills, m_NaviSkills + kGroupSize, 0);
    m_iNaviGroup = -1;
    m_iNaviPosition = -1;
    if (!SkillRow(m_ActiveGroups[group][0])) return false;
    navi->ClearSkillNavi();

    // Kept as link 0 of the chain that IsSkillNaviChainBroken walks.
    m_iNaviFiredSkill = firedSkill;
    const bool listWindow = COptionManager::GetInstance().m_Game.skillNavigation == 0;
    // The chain runs while its entries are listed: the navigation marks the
    // group's rows as it adds them.
    m_iNaviGroup = group;
    // Position of the last accepted entry, not simply p - 1. If position 1 is skipped, the window
    // for position 2 is still measured from the skill in position 0.
    int last = 0;
    int count = 0;
    // Position 0 opens the chain and is not listed, so at most kGroupSize - 1 entries are filled
    // and the last element of m_NaviSkills stays 0 as an end mark.
    for (int p = 1; p < kGroupSize; ++p) {
        const std::int32_t id = m_ActiveGroups[group][p];
        if (id <= 0 || id == firedSkill) continue;
        const TB_SKILL* row = SkillRow(id);
        if (!row) continue;
        const TB_SKILL* alternative = FindAlternativeSkillRow(static_cast<std::uint32_t>(id));
        const TB_SKILL& use = alternative ? *alternative : *row;
        std::uint32_t reference = static_cast<std::uint32_t>(m_ActiveGroups[group][last]);
        if (player->IsAlternativeMode()) reference = GetAlternativeSkillId(reference);
        const float remaining = GetRemainCoolTime(0, use.coolGroup, use.globalCoolTimeMs) * 1000.0f;
        // Cost is left out on purpose of the listing: a later link appears even if the player
        // cannot pay for it at this moment.
        const int result = CheckUseSkill(player, row, alternative, true, false);
        // CheckUseSkill also answers kUseCoolingDown for a roguelike use count of 0. Requiring a
        // running time keeps a skill refused for that reason alone from passing as "only the
        // global cool-down".
        const bool globalOnly =
            result == kUseCoolingDown && remaining != 0.0f && GetRemainingCoolTime(use.coolGroup) == 0.0f;
        if (result != 0 && !globalOnly) continue;
        m_NaviSkills[count++] = id;
        if (listWindow) {
            // Two is added before scaling by 1000: a duration of 1.5 gives a window of 3500.
            const float window = (player->GetSkillDuration(static_cast<int>(reference)) + 2.0f) * 1000.0f;
            navi->AddNaviEntry(GetSkillNameText(static_cast<std::uint32_t>(id)),
                               MakeSkillIconPathW(static_cast<std::uint32_t>(id)), static_cast<std::uint32_t>(window),
                               m_ActiveGroups[group][p - 1]);
        }
        last = p;
    }
    if (count == 0) {
        m_iNaviGroup = -1;
        return false;
    }
    // m_iNaviPosition is still -1 here, so the entry shown is the one the first AdvanceSkillNavi
    // steps onto.
    dialog->ShowGroupSkill(group, m_NaviSkills[0]);
    return true;
}

// Steps onto the entry just shown and puts the following one on the bar. With two entries, the
// first call shows entry 1, the second shows 0, and the third finds an empty entry, ends the chain
// and returns false.
bool CMySkillList::AdvanceSkillNavi() {
    SkillNaviUI_cl* navi = _SkillNaviUI();
    QuickSlotDialog_cl* dialog = _QuickSlotDialog();
    if (!navi || !dialog) return false;
    ++m_iNaviPosition;
    // Must come before the read of m_NaviSkills below, since the position has already been
    // increased.
    if (m_iNaviPosition >= kGroupSize) {
        navi->ClearSkillNavi();
        return false;
    }
    if (m_iNaviPosition < 0 || m_NaviSkills[m_iNaviPosition] <= 0) {
        RefreshSkillNaviUI();
        return false;
    }
    const int nextPosition = m_iNaviPosition + 1;
    const std::int32_t next = nextPosition < kGroupSize && m_NaviSkills[nextPosition] > 0 ? m_NaviSkills[nextPosition] : 0;
    dialog->ShowGroupSkill(m_iNaviGroup, next);
    navi->NextSkillNavi();
    return true;
}

bool CMySkillList::IsSkillNaviGroup(int group) const {
    // The test for group >= 0 matters because m_iNaviGroup is -1 when no chain runs, and a group
    // of -1 would match it.
    return group >= 0 && group == m_iNaviGroup && !m_byFlightSetShown;
}

void CMySkillList::CheckSkillNaviEnd() {
    // True from position 3 on. ShowSkillNavi starts filling at position 1 of a group, so the
    // entries of a four-skill group end at index 2.
    if (m_iNaviPosition + 1 > 3) RefreshSkillNaviUI();
}

// Ends the navigation and resets its state. Without the windows or the player it returns before
// any of this, and the chain stays as it was.
void CMySkillList::RefreshSkillNaviUI() {
    SkillNaviUI_cl* navi = _SkillNaviUI();
    QuickSlotDialog_cl* dialog = _QuickSlotDialog();
    CMyPlayer* player = GetMyPlayer();
    if (!navi || !dialog || !player) return;
    navi->ClearSkillNavi();
    // Has to run before m_iNaviGroup is set to -1 below, as it still needs the group's index.
    dialog->ShowGroupSkill(m_iNaviGroup, 0);
    dialog->SetChainCoolTime();
    player->SetSkillNaviKeyTime(0.0f);
    player->SetUsingDeckBonus(nullptr);
    m_iNaviPosition = -1;
    m_iNaviGroup = -1;
    m_iNaviFiredSkill = 0;
    std::fill(m_NaviSkills, m_NaviSkills + kGroupSize, 0);
}

bool CMySkillList::IsSkillInNaviPages(std::int32_t skillId) const {
    // Empty positions hold 0, so an id of 0 would be "found" in any group that is not full.
    if (skillId <= 0) return false;
    for (const auto& group : m_ActiveGroups)
        if (std::find(std::begin(group), std::end(group), skillId) != std::end(group)) return true;
    return false;
}

// Looks up the skill in the chain and judges only the link after it. No running chain, or a skill
// that is not among the first three links, counts as not broken.
bool CMySkillList::IsSkillNaviChainBroken(std::int32_t skillId) {
    if (m_iNaviGroup < 0 || m_iNaviGroup >= kGroups || skillId <= 0) return false;
    const std::int32_t chain[kGroupSize + 1] = {m_iNaviFiredSkill, m_NaviSkills[0], m_NaviSkills[1], m_NaviSkills[2],
                                                m_NaviSkills[3]};
    for (int p = 0; p < 3; ++p) {
        if (chain[p] != skillId) continue;
        const TB_SKILL* next = SkillRow(chain[p + 1]);
        CMyPlayer* player = GetMyPlayer();
        // No follower means there is nothing to continue with, so the last link reports the chain
        // as broken.
        if (!next || !player) return true;
        const TB_SKILL* alternative = FindAlternativeSkillRow(static_cast<std::uint32_t>(chain[p + 1]));
        const int result = CheckUseSkill(player, next, alternative, true, true);
        // A shortage of the resource behind kUseNoValue2 does not break the chain; the other cost
        // messages do.
        if (result == 0 || result == kUseNoValue2) return false;
        if (result != kUseCoolingDown) return true;
        const TB_SKILL& use = alternative ? *alternative : *next;
        // If only the global cool-down runs, the group's own remaining time is 0 and the chain
        // holds.
        return GetRemainingCoolTime(use.coolGroup) > 0.0f;
    }
    return false;
}

void CMySkillList::UpdateQuickSlotDisplay() {
    QuickSlotDialog_cl* dialog = _QuickSlotDialog();
    if (!dialog) return;
    for (int g = 0; g < kGroups; ++g) {
        // The navigation decides what its own group shows; choosing here as well would overwrite
        // the next link.
        if (g == m_iNaviGroup) continue;
        for (const std::int32_t id : m_ActiveGroups[g]) {
            if (id == 0 || !_IsUsableForDisplay(id, true)) continue;
            // The dialog is touched only when the choice changes, since this runs for each group
            // on every call.
            if (dialog->GetShownSkill(g) != id) {
                m_DisplayedChain[g] = id;
                dialog->ShowGroupSkill(g, id);
                dialog->SetChainCoolTime();
            }
            // Positions are in order of priority: the first usable skill ends the search. If none
            // is usable, the group keeps what it shows.
            break;
        }
    }
}
