// The local player's answers about its own skill list: the chosen branch of
// a skill, the class's extra skill, the deck page's first skill, the deck
// bonuses of a test character, what the worn gear adds to a skill group's
// options, and the gesture grants of the active costume sets.
#include <algorithm>
#include <set>

#include "Combat/CMySkillList.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include <cstdint>
#include <string>
#include "Table/Rows/ItemRules.h"
#include "GameObject/MyPlayer/MyPlayerWindows.h"
#include "GameObject/Player/PlayerTables.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DECK_BONUS.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_MODEL.h"
#include "Table/Rows/TB_ITEM_SETITEM.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_REINFORCE_OPTION.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_OPTION.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_WIN_POSE.h"
#include "Table/TableRow.h"

namespace {

// Compared with two different fields below: the option kinds in an item's row and the effect kinds
// of a set.
constexpr int kSetOptionKind = 2;
constexpr int kNoBonusMazeKind = 15;
constexpr int kDeckSkillType = 18;
constexpr std::uint32_t kClassExSkillBase = 5000211;
constexpr std::uint32_t kClassExSkillStep = 10000000;

const ClassFormSkillSet* LearntSet(int key) { return CMySkillList::GetInstance().GetSkillSet(key); }

}  // namespace

// ===== Divergences and learnt skills ======================================

const TB_DIVERGENCE* MyPlayerCombat::GetSkillDivergence(std::uint32_t skillId) const {
    // Finds the branch chosen for the skill's group and returns it only if it belongs to this
    // skill. Null means no branch applies, whether the skill has none, none is chosen, or the
    // chosen one is for another skill. A skill with both keys 0 cannot match and leaves early.
    const TB_SKILL* skill = CTableManager::FindSkill(skillId);
    if (!skill || (skill->divergenceKeyA == 0 && skill->divergenceKeyB == 0)) return nullptr;
    CMySkillList& list = CMySkillList::GetInstance();
    const ClassFormSkillSet* set = list.GetSkillSet(list.GetCurrentSkillSet());
    if (!set) return nullptr;
    const std::uint32_t group = skill->divideId;
    const SkillSlotRecord* learnt = nullptr;
    // Slots are matched by group and not by skill id, so the choice is found even when the slot
    // holds another skill of the same group. The first match decides.
    for (const SkillSlotRecord& slot : set->divide) {
        const TB_SKILL* row = slot.skillId != 0 ? CTableManager::FindSkill(slot.skillId) : nullptr;
        if (row && row->divideId == group) {
            learnt = &slot;
            break;
        }
    }
    if (!learnt || learnt->divergence == 0) return nullptr;
    const TB_DIVERGENCE* row = CTableManager::FindDivergence(learnt->divergence);
    if (!row) return nullptr;
    // In the second form the upgraded row replaces the chosen one; without an upgrade, or if its
    // row is not found, the chosen one stays. This must precede the key test, which looks at the
    // group of the row finally used.
    if (IsInSecondForm())
        if (const TB_DIVERGENCE* upgraded =
                row->upgradedId != 0 ? CTableManager::FindDivergence(row->upgradedId) : nullptr)
            row = upgraded;
    const std::uint32_t key = row->groupId;
    return key == skill->divergenceKeyA || key == skill->divergenceKeyB ? row : nullptr;
}

// Looks in skill set 0 whatever set is current, unlike GetSkillDivergence.
bool CMyPlayer::IsClassExSkillAvailable() const {
    const ClassFormSkillSet* set = LearntSet(0);
    if (!set) return false;
    // The id is built from the class number: class 4 gives 4 * 10000000 + 5000211 = 45000211.
    const std::uint32_t skill = static_cast<std::uint32_t>(GetClass()) * kClassExSkillStep + kClassExSkillBase;
    const auto holds = [skill](const SkillSlotRecord& slot) { return slot.skillId == skill; };
    return std::any_of(std::begin(set->divide), std::end(set->divide), holds) ||
           std::any_of(std::begin(set->basicAttack), std::end(set->basicAttack), holds);
}

bool CMyPlayer::IsDeckSkillType18(int page) {
    const std::int32_t skill = CMySkillList::GetInstance().GetUsableSkillOfGroup(page, true);
    // Zero or a negative answer means no usable skill. It is sorted out before the cast, which
    // would turn a negative into a huge id.
    const TB_SKILL* row = skill > 0 ? CTableManager::FindSkill(static_cast<std::uint32_t>(skill)) : nullptr;
    return row && row->type == kDeckSkillType;
}

// ===== Deck bonuses ========================================================

void CMyPlayer::InitDeckBonus() {
    // For each slot the first row in table order whose level the player meets is taken, so the
    // order of the table decides between several that fit. A slot with no fitting row keeps the
    // pointer it had.
    for (int slot = 0; slot < 3; ++slot)
        for (const TB_DECK_BONUS& row : CTableManager::GetTable<TB_DECK_BONUS>())
            if (row.slot == slot && row.requiredLevel <= GetLevel()) {
                m_pDeckBonus[slot] = &row;
                break;
            }
}

// ===== Equipment skill options =============================================

int CMyPlayer::GetEquipSkillOptionBonus(int optionKind, std::uint32_t skillGroup) {
    // The maze kind counts only while the player is in a maze, hence both tests. The sum has two
    // sources: the options on each worn item, and the effects of each set reached by its number of
    // pieces.
    if (g_bInMaze && g_nCurrentMazeKind == kNoBonusMazeKind) return 0;
    CEquipItem* equip = GetEquip();
    if (!equip) return 0;
    const auto matches = [&](std::uint32_t optionId) {
        const TB_SKILL_OPTION* option = CTableManager::FindSkillOption(optionId);
        return option && static_cast<int>(option->optionKind) == optionKind && option->skillGroup == skillGroup;
    };
    // Distinct items of each set in the equipment window's fashion list.
    std::vector<IMyPlayerWindows::EquipSlot> fashion;
    // Fetched once, before the loop over the gear, since piecesOf reads this list for each set it
    // is asked about.
    MyPlayerWindows().GetEquipmentSlotList(1, fashion);
    const auto piecesOf = [&fashion](std::uint32_t set) {
        // A std::set, so the same item id in two slots is one piece: ids 101, 101 and 102 of a set
        // count as 2.
        std::set<std::int64_t> items;
        for (const IMyPlayerWindows::EquipSlot& slot : fashion) {
            // Negative ids must go before the cast below, which would make them large unsigned
            // ids.
            if ((slot.flags & 2) || !slot.hasItem || slot.itemId < 0) continue;
            const TB_ITEM* row = CTableManager::FindItem(static_cast<std::uint32_t>(slot.itemId));
            if (row && row->setItemId == set) items.insert(slot.itemId);
        }
        return static_cast<int>(items.size());
    };
    int total = 0;
    std::set<std::uint32_t> countedSets;
    for (int slot = 0; slot < 18; ++slot) {
        const CItem* item = equip->GetEquipItem(slot);
        const TB_ITEM* row = item ? CTableManager::FindItem(item->GetID()) : nullptr;
        if (!row) continue;
        for (int i = 0; i < 5; ++i)
            if (row->optionKind[i] == kSetOptionKind && matches(row->optionId[i]))
                total += static_cast<int>(static_cast<float>(row->optionValue[i]));
        const std::uint32_t set = row->setItemId;
        // A set's effects are added once, at its first worn item: with three items of set 7, the
        // second and third fail the insert and go on to the next slot. Their own options were
        // already added above. The worn items only name the sets; the number of pieces comes from
        // the fashion list.
        if (set == 0 || !countedSets.insert(set).second) continue;
        const TB_ITEM_SETITEM* setRow = CTableManager::FindItemSetItem(set);
        if (!setRow) continue;
        QmForEachReachedSetEffect(*setRow, piecesOf(set), [&](const QmSetItemEffect& effect) {
            if (effect.kind == kSetOptionKind && matches(effect.stat)) total += static_cast<int>(effect.value);
        });
    }
    return total;
}

// ===== Costume sets and their gestures =====================================

const std::vector<std::uint32_t>& CMyPlayer::GetActiveCostumeSetList() {
    // An empty list means not worked out yet, so clearing it elsewhere is enough to have it
    // rebuilt here. With no active set it stays empty and is worked out again at each call. The
    // caller gets a reference to the member, which later costume changes alter.
    if (m_vecActiveCostumeSets.empty()) GetActiveCostumeSets(m_vecActiveCostumeSets);
    return m_vecActiveCostumeSets;
}

namespace {

// The ids leave the gesture slots and the six slots go to the server.
void RemoveFromGestureSlots(const std::vector<std::uint32_t>& ids) {
    CMySkillList::GetInstance().RemoveSocialSlots(std::vector<std::int32_t>(ids.begin(), ids.end()));
}

// A playing gesture that a costume set granted ends with the set.
void EndHeldGesture(CMyPlayer& player) {
    const TB_GESTURE* row = player.GetGestureRow();
    // The test is on the gesture's row alone; gestures that do not come from a costume set play
    // on.
    if (player.IsGestureActive() && row && row->costumeSetGesture == 1) player.ResetGestureState();
}

}  // namespace

void CMyPlayer::OnCostumeSetChanged(bool cleared, std::uint32_t itemId) {
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    IMyPlayerWindows& windows = MyPlayerWindows();
    // Without a skill window, or for an item that belongs to no costume set, the stored list stays
    // as it was.
    if (!item || item->costumeSetId == 0 || !windows.HasSkillWindow()) return;
    if (cleared) {
        // Left empty on purpose of the lazy getter: GetActiveCostumeSetList fills it at its next
        // call. The gesture slots are not touched on this path.
        m_vecActiveCostumeSets.clear();
        windows.RefreshSkillMotionList();
        return;
    }
    // A copy, because the member is cleared and refilled next and the old ids are needed for the
    // comparison. With {3, 5} before and {5, 8} after, only 3 leaves the gesture slots.
    const std::vector<std::uint32_t> before = m_vecActiveCostumeSets;
    m_vecActiveCostumeSets.clear();
    GetActiveCostumeSets(m_vecActiveCostumeSets);
    std::vector<std::uint32_t> gone;
    for (std::uint32_t id : before)
        if (std::find(m_vecActiveCostumeSets.begin(), m_vecActiveCostumeSets.end(), id) == m_vecActiveCostumeSets.end())
            gone.push_back(id);
    RemoveFromGestureSlots(gone);
    windows.RefreshSkillMotionList();
    EndHeldGesture(*this);
}

void CMyPlayer::OnCostumeSetRefresh(bool cleared) {
    // Here the cleared case rebuilds the list at once, while OnCostumeSetChanged leaves it empty.
    if (cleared) {
        m_vecActiveCostumeSets.clear();
        GetActiveCostumeSets(m_vecActiveCostumeSets);
        return;
    }
    // Must come before the clear: the member itself says which ids leave the slots, and once
    // emptied it would remove none.
    RemoveFromGestureSlots(m_vecActiveCostumeSets);
    m_vecActiveCostumeSets.clear();
    MyPlayerWindows().RefreshSkillMotionList();
    EndHeldGesture(*this);
}
