// CMySkillList: the skill sets and their slots, the EX list, the pages it
// keeps, the clean-ups and the shutdown clear.
#include "Combat/CMySkillList.h"

#include <algorithm>
#include <string>

#include "Engine/VisLoadableResources.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/GestureRecords.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_DIVIDE.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CItemCoolTimeManager.h"

namespace {

// The monster row from which SetInGamePanel takes the animation file to load and hold.
constexpr std::uint32_t kProjectileAnimMonster = 10000105;

const TB_SKILL* FindSkillRow(std::uint32_t id) { return CTableManager::FindSkill(id); }

// Before a local player exists, level 1 and promotion 0 are used, so the requirement checks still
// give an answer.
int PlayerLevel() {
    const bool me = LocalPlayer::Exists();
    return me ? LocalPlayer::GetLevel() : 1;
}
int PlayerPromotion() {
    const bool me = LocalPlayer::Exists();
    return me ? LocalPlayer::GetPromotionLevel() : 0;
}

// The assignment wipes the key along with everything else, so the key has to be written after it.
void ResetSet(ClassFormSkillSet& set, int key) {
    set = ClassFormSkillSet{};
    set.key = key;
}

}  // namespace

// The area searches' candidate list starts with room for a crowded field
// (CollectSkillCandidates makes more when the movers outgrow it).
CMySkillList::CMySkillList() { m_Candidates.reserve(kKeptCandidates); }

// The maps and event queues hold raw pointers that this class owns, so they are deleted here by
// hand.
CMySkillList::~CMySkillList() {
    for (auto& [key, set] : m_SkillSets) delete set;
    for (auto& [key, page] : m_SkillPages) delete page;
    for (auto& [key, page] : m_CardPages) delete page;
    _ClearQueuedEvents();
}

CMySkillList& CMySkillList::GetInstance() {
    // Built on the first call and destroyed at program exit.
    static CMySkillList instance;
    return instance;
}

// ---- Skill sets ----------------------------------------------------------------

ClassFormSkillSet* CMySkillList::GetSkillSet(int set) {
    // Uses find rather than the index operator, which would insert a null set for an unknown key.
    // Callers must handle null.
    auto it = m_SkillSets.find(set);
    return it == m_SkillSets.end() ? nullptr : it->second;
}
const ClassFormSkillSet* CMySkillList::GetSkillSet(int set) const {
    auto it = m_SkillSets.find(set);
    return it == m_SkillSets.end() ? nullptr : it->second;
}

int CMySkillList::GetAvailablePoints(int set) const {
    // -1 stands for the current set. An unknown set has no points to spend, so the answer is 0.
    const ClassFormSkillSet* record = GetSkillSet(set == -1 ? m_iCurSkillSet : set);
    return record ? record->availablePoints : 0;
}

int CMySkillList::GetExtensionCount() const {
    const ClassFormSkillSet* record = GetSkillSet(m_iCurSkillSet);
    return record ? record->extensionCount : 0;
}

void CMySkillList::SetSkillPoints(int set, std::uint16_t available, std::uint16_t total) {
    if (ClassFormSkillSet* record = GetSkillSet(set)) record->availablePoints = available, record->totalPoints = total;
}

void CMySkillList::SetSharedSkillPoints(int set, std::uint16_t shared) {
    if (ClassFormSkillSet* record = GetSkillSet(set)) record->sharedPoints = shared;
}

void CMySkillList::CreateSkillSet(int set) {
    // An existing set keeps its contents. CreateSkillSets can therefore be called after a delete
    // to fill just the gaps.
    if (m_SkillSets.count(set)) return;
    auto* record = new ClassFormSkillSet;
    ResetSet(*record, set);
    m_SkillSets.emplace(set, record);
}

void CMySkillList::CreateSkillSets() {
    CreateSkillSet(0);
    CreateSkillSet(1);
}

// Pointers obtained from GetSkillSet for a deleted set are dangling after this call, so callers
// have to look them up again. Clear relies on the fall-through below by passing -1, a key that
// CreateSkillSets never makes.
void CMySkillList::DeleteSkillSet(int set) {
    auto it = m_SkillSets.find(set);
    if (it != m_SkillSets.end()) {
        delete it->second;
        m_SkillSets.erase(it);
        return;
    }
    // An absent key deletes every set.
    for (auto& [key, record] : m_SkillSets) delete record;
    m_SkillSets.clear();
}

void CMySkillList::_WriteBuffBonuses(ClassFormSkillSet& set, std::uint16_t buffId) {
    const TB_BUFF* buff = CTableManager::FindBuff(buffId);
    if (!buff) return;
    const std::pair<int, std::uint32_t> pairs[3] = {{buff->statId1, static_cast<std::uint32_t>(buff->statValue1)},
                                                    {buff->statId2, static_cast<std::uint32_t>(buff->statValue2)},
                                                    {buff->statId3, static_cast<std::uint32_t>(buff->statValue3)}};
    // Values are written over the old ones, not added, so registering the same skill twice does
    // not double a bonus. Stat ids of 0 or less, or past the table, are skipped.
    for (const auto& [stat, value] : pairs)
        if (stat > 0 && stat < ClassFormSkillSet::kStatCount) set.statBonus[stat] = value;
}

// Puts a learned skill into its slot and returns the slot index, or -1 when refused. Every refusal
// comes before the first write to the slot, so a failed call leaves it as it was. For basic
// attacks the result is an index into basicAttack, not divide.
int CMySkillList::RegisterSkill(int setKey, std::uint32_t skillId) {
    const TB_SKILL* row = FindSkillRow(skillId);
    if (!row) return -1;
    // The EX list is separate from the slots: the skill is listed even if the slot is refused
    // further down.
    if (row->kind == 9) AddExSkill(skillId);
    if (row->kind == 5) return RegisterBasicAttackSkill(setKey, skillId);
    const TB_SKILL_DIVIDE* divide = CTableManager::FindSkillDivide(row->divideId);
    if (!divide) return -1;
    ClassFormSkillSet* set = GetSkillSet(setKey);
    if (!set) return -1;
    const int index = divide->slotIndex;
    // The index comes from table data and is used on a fixed array, so a row past the end is
    // logged and refused.
    if (index >= ClassFormSkillSet::kDivideSlots) {
        CDebugLog::ShowLog(0, "RegisterSkill>> divide %u has slot index %d, 40 or more is refused.",
                           static_cast<unsigned>(divide->key), index);
        return -1;
    }
    SkillSlotRecord& slot = set->divide[index];
    std::uint8_t nextCost = kNoNextCost;
    std::uint8_t learnable = 0;
    // Cost and learnable describe the next level, not the one being registered. A skill without a
    // next level keeps kNoNextCost and 0.
    if (const std::uint32_t next = row->nextSkillId; next != 0) {
        const TB_SKILL* nextRow = FindSkillRow(next);
        if (!nextRow) return -1;
        nextCost = nextRow->pointCost;
        learnable = CanLearnSkill(nextRow->key) ? 1 : 0;
    }
    slot.level = row->level;
    slot.maxLevel = row->maxLevel ? row->maxLevel : 1;
    slot.nextCost = nextCost;
    slot.learnable = learnable;
    slot.skillId = skillId;
    if (const int type = row->type; type != 0) {
        // Types beyond the table are ignored, so a new type in the data cannot write past
        // typeLevel.
        if (type < ClassFormSkillSet::kTypeCount) set->typeLevel[type] = row->level;
        if (type == 13) _WriteBuffBonuses(*set, row->buffId);
    }
    // State 1 is a learned skill that can still grow, and 4 one at its top level. Level 5 of 5
    // ends with state 4 and learnable cleared, even if the row names a next skill.
    slot.state = 1;
    if (slot.level == slot.maxLevel) slot.state = 4, slot.learnable = 0;
    return index;
}

// Basic attacks have three places of their own, with levels 1 to 3 at indexes 0 to 2. Other levels
// are refused before the array is touched. They carry no next cost and are never marked learnable.
int CMySkillList::RegisterBasicAttackSkill(int setKey, std::uint32_t skillId) {
    const TB_SKILL* row = FindSkillRow(skillId);
    ClassFormSkillSet* set = GetSkillSet(setKey);
    if (!row || row->kind != 5 || row->level < 1 || row->level > 3 || !set) return -1;
    const int n = row->level - 1;
    SkillSlotRecord& slot = set->basicAttack[n];
    slot.level = row->level;
    slot.maxLevel = row->maxLevel ? row->maxLevel : 1;
    slot.nextCost = kNoNextCost;
    slot.learnable = 0;
    slot.skillId = skillId;
    slot.state = 1;
    return n;
}

// Stores the chosen divergence in the skill's slot and returns the slot index, or -1. The skill id
// in the slot is neither checked nor changed.
int CMySkillList::SetSkillSlotValue(int setKey, std::uint32_t skillId, std::uint32_t divergenceId) {
    const TB_SKILL* row = FindSkillRow(skillId);
    if (!row) return -1;
    const TB_SKILL_DIVIDE* divide = CTableManager::FindSkillDivide(row->divideId);
    ClassFormSkillSet* set = GetSkillSet(setKey);
    if (!divide || !set) return -1;
    const int index = divide->slotIndex;
    if (index >= ClassFormSkillSet::kDivideSlots) {
        CDebugLog::ShowLog(0, "SetSkillSlotValue>> divide %u has slot index %d, 40 or more is refused.",
                           static_cast<unsigned>(divide->key), index);
        return -1;
    }
    set->divide[index].divergence = divergenceId;
    if (row->type == 0) return index;
    // A divergence of effect kind 5 replaces the skill's buff with the one in its effect value.
    // With any other kind, or an unknown divergence id, the skill's own buff is used.
    std::uint16_t buffId = row->buffId;
    if (const TB_DIVERGENCE* branch = CTableManager::FindDivergence(divergenceId); branch && branch->effectKind == 5)
        buffId = static_cast<std::uint16_t>(branch->effectValue);
    if (row->type == 13) _WriteBuffBonuses(*set, buffId);
    return index;
}

int CMySkillList::SetSkillSlotExtra(int setKey, std::uint32_t skillId, std::uint32_t value) {
    const TB_SKILL* row = FindSkillRow(skillId);
    // Only rows of usage kind 6 take an extra value. For a basic attack the slot is registered
    // again and the value is not stored.
    if (!row || row->usageKind != 6) return -1;
    if (row->kind == 5) return RegisterBasicAttackSkill(setKey, skillId);
    const TB_SKILL_DIVIDE* divide = CTableManager::FindSkillDivide(row->divideId);
    ClassFormSkillSet* set = GetSkillSet(setKey);
    if (!divide || !set || divide->slotIndex >= ClassFormSkillSet::kDivideSlots) return -1;
    set->divide[divide->slotIndex].extra = value;
    return divide->slotIndex;
}

void CMySkillList::UnregisterSkill(int setKey, std::uint32_t skillId) {
    const TB_SKILL* row = FindSkillRow(skillId);
    if (!row) return;
    if (row->kind == 5) return UnregisterBasicAttackSkill(setKey, skillId);
    const int index = FindSlotIndexByDivide(row->divideId);
    ClassFormSkillSet* set = GetSkillSet(setKey);
    // A default record has skill id 0, which ResetSkillSlots reads as empty, so its next run can
    // fill the slot again.
    if (set && index >= 0) set->divide[index] = SkillSlotRecord{};
}

void CMySkillList::UnregisterBasicAttackSkill(int setKey, std::uint32_t skillId) {
    const TB_SKILL* row = FindSkillRow(skillId);
    ClassFormSkillSet* set = GetSkillSet(setKey);
    if (!row || !set || row->level < 1 || row->level > 3) return;
    set->basicAttack[row->level - 1] = SkillSlotRecord{};
}

// Only logs and tells the quick slot bar; the slot itself is written by RegisterBasicAttackSkill.
void CMySkillList::NotifyBasicAttackLearned(std::uint32_t skillId) {
    const TB_SKILL* row = FindSkillRow(skillId);
    if (!row || row->kind != 5) return;
    CDebugLog::ShowLog(2, "NotifyBasicAttackLearned>> basic attack %u learned.", static_cast<unsigned>(skillId));
    if (QuickSlotDialog_cl* bar = _QuickSlotDialog()) bar->ShowBreakUnlock(static_cast<std::int32_t>(skillId));
}

void CMySkillList::ResetSkillSlots(int classByte) {
    m_iSlotClass = classByte;
    if (CGeneral::GetInstance().m_iTestClient != 0) {
        if (ClassFormSkillSet* set = GetSkillSet(m_iCurSkillSet)) {
            set->availablePoints = 200;
            set->totalPoints = 50;
            set->extensionCount = 4;
        }
    }
    const ClassFormSkillSet* current = GetSkillSet(m_iCurSkillSet);
    if (current && current->typeLevel[1] == 0)
        if (ClassFormSkillSet* first = GetSkillSet(0)) first->typeLevel[1] = 1;
    for (const TB_SKILL_DIVIDE& divide : CTableManager::GetTable<TB_SKILL_DIVIDE>()) {
        // Only the low byte of the class is compared, matching the width of the cast.
        if (divide.classNumber != static_cast<std::uint8_t>(classByte)) continue;
        const TB_SKILL* row = FindSkillRow(divide.skillId);
        if (!row) continue;
        const int index = divide.slotIndex;
        if (index >= ClassFormSkillSet::kDivideSlots) {
            CDebugLog::ShowLog(0, "ResetSkillSlots>> divide %u has slot index %d, 40 or more is refused.",
                               static_cast<unsigned>(divide.key), index);
            continue;
        }
        for (auto& [key, set] : m_SkillSets) {
            SkillSlotRecord& slot = set->divide[index];
            // A slot with any skill id is left alone, so learned skills survive. This also means a
            // slot filled here is not worked out again by a second call; it has to be registered
            // or emptied first.
            if (slot.skillId != 0) continue;
            slot.level = 0;
            slot.maxLevel = row->maxLevel ? row->maxLevel : 1;
            slot.nextCost = row->pointCost;
            slot.learnable = CanLearnSkill(divide.skillId) ? 1 : 0;
            // Both states describe an unlearned skill at level 0: 3 when it can be learned now, 2
            // when it can't.
            slot.state = slot.learnable ? 3 : 2;
            slot.skillId = divide.skillId;
            const TB_SKILL* divideRow = FindSkillRow(row->divideId);
            if (divideRow && divideRow->requiredDivideId != 0) {
                const int linked = FindSkillSlot(divideRow->requiredDivideId);
                if (linked >= 0) set->divide[linked].linkedSkill = slot.skillId;
            }
        }
    }
}

// Turns a divide id into a slot index that has been checked against the end of the array, or -1.
// Callers can use a result of 0 or more on divide directly.
int CMySkillList::FindSlotIndexByDivide(std::uint32_t divideId) const {
    const TB_SKILL_DIVIDE* divide = CTableManager::FindSkillDivide(divideId);
    if (!divide || divide->slotIndex >= ClassFormSkillSet::kDivideSlots) return -1;
    return divide->slotIndex;
}

int CMySkillList::FindSkillSlot(std::uint32_t skillId) const {
    const TB_SKILL* row = FindSkillRow(skillId);
    return row ? FindSlotIndexByDivide(row->divideId) : -1;
}

// Needs the exact skill id and looks through the divide slots before the basic attacks. An id of 0
// matches the first empty slot, and the pointer lasts only as long as the set.
SkillSlotRecord* CMySkillList::FindSlotBySkill(int setKey, std::uint32_t skillId) {
    ClassFormSkillSet* set = GetSkillSet(setKey);
    if (!set) return nullptr;
    for (SkillSlotRecord& slot : set->divide)
        if (slot.skillId == skillId) return &slot;
    for (SkillSlotRecord& slot : set->basicAttack)
        if (slot.skillId == skillId) return &slot;
    return nullptr;
}

// Searches the current set by the divide of the skill in each slot, so it finds the slot at
// whatever level the skill stands. FindSlotBySkill matches one exact id instead.
SkillSlotRecord* CMySkillList::FindSlotByDivide(std::uint32_t divideId) {
    ClassFormSkillSet* set = GetSkillSet(m_iCurSkillSet);
    if (!set) return nullptr;
    for (SkillSlotRecord& slot : set->divide) {
        const TB_SKILL* row = FindSkillRow(slot.skillId);
        if (row && row->divideId == divideId) return &slot;
    }
    return nullptr;
}

// Judges level, points spent, cost and prerequisite against the current set. Without a set both
// point counts are 0, so only skills that cost nothing and need no spent points can pass.
bool CMySkillList::CanLearnSkill(std::uint32_t skillId) const {
    const TB_SKILL* row = FindSkillRow(skillId);
    if (!row) return false;
    if (row->requiredLevel > PlayerLevel()) return false;
    const ClassFormSkillSet* set = GetSkillSet(m_iCurSkillSet);
    const int available = set ? set->availablePoints : 0;
    // Spent points are the total minus what is left. With a total of 10 and 4 available, 6 are
    // spent: a skill that needs 7 spent is refused, and so is one that costs 5.
    const int invested = set ? set->totalPoints - set->availablePoints : 0;
    if (row->requiredSpentPoints > invested) return false;
    if (row->pointCost > available) return false;
    if (const std::uint32_t prerequisite = row->requiredDivideId; prerequisite != 0) {
        const int index = FindSlotIndexByDivide(prerequisite);
        // A prerequisite blocks only if its slot can be found and stands at level 0; an id without
        // a usable divide row is ignored.
        if (index >= 0 && set && set->divide[index].level == 0) return false;
    }
    return true;
}

// The slot index comes from outside, so both ends are checked here before the array is read. The
// functions below rely on getting null for a bad index or an absent set.
const SkillSlotRecord* CMySkillList::_CurrentDivideSlot(int slotIndex) const {
    const ClassFormSkillSet* set = GetSkillSet(m_iCurSkillSet);
    if (!set || slotIndex < 0 || slotIndex >= ClassFormSkillSet::kDivideSlots) return nullptr;
    return &set->divide[slotIndex];
}

// Gives the state of a skill slot as a number: 0 no skill, 1 level too low, 2 promotion too low, 3
// too few points, 4 too few points spent, 5 prerequisite not learned, 6 at top level, 7 ready to
// learn.
int CMySkillList::GetQuickSlotSkillInfo(int slotIndex) const {
    const SkillSlotRecord* slot = _CurrentDivideSlot(slotIndex);
    const TB_SKILL* row = slot ? FindSkillRow(slot->skillId) : nullptr;
    if (!row) return 0;
    // The set can't be null at this point, because the slot was found in the same set.
    const ClassFormSkillSet& set = *GetSkillSet(m_iCurSkillSet);
    // One rung per state, tried in order; the first that holds answers.
    if (const std::uint32_t prerequisite = row->requiredDivideId; prerequisite != 0) {
        // Tested on the row in the slot, before the row may be swapped for the next level. It
        // outranks every rung below.
        const int index = FindSlotIndexByDivide(prerequisite);
        if (index >= 0 && set.divide[index].level == 0) return 5;
    }
    // Once a skill is learned, the requirements that matter are those of its next level. A slot at
    // level 2 is therefore judged by the row its level 2 row names as next, while a slot at level
    // 0 is judged by its own row.
    if (slot->level > 0 && row->nextSkillId != 0) {
        row = FindSkillRow(row->nextSkillId);
        if (!row) return 0;
    }
    struct Rung {
        int state;
        bool holds;
    };
    // All five tests are worked out as the array is built, so only their order matters. A skill at
    // its top level reports 6 whatever the player lacks, and missing points (3) show only when
    // nothing else stands in the way. A maximum level of 0 in the table counts as 1.
    const Rung ladder[] = {
        {6, slot->level >= (row->maxLevel ? row->maxLevel : 1)},
        {1, row->requiredLevel > PlayerLevel()},
        {2, row->requiredPromotion > PlayerPromotion()},
        {4, row->requiredSpentPoints > set.totalPoints - set.availablePoints},
        {3, row->pointCost > set.availablePoints},
    };
    for (const Rung& rung : ladder)
        if (rung.holds) return rung.state;
    return 7;
}

// Moves on to the next level's row in the same way as GetQuickSlotSkillInfo, so both speak of the
// same level. 255 means there is no skill or no row for it.
int CMySkillList::GetSlotRequiredLevel(int slotIndex) const {
    const SkillSlotRecord* slot = _CurrentDivideSlot(slotIndex);
    const TB_SKILL* row = slot ? FindSkillRow(slot->skillId) : nullptr;
    if (!row) return 255;
    if (slot->level > 0 && row->nextSkillId != 0) {
        row = FindSkillRow(row->nextSkillId);
        if (!row) return 255;
    }
    return row->requiredLevel;
}

bool CMySkillList::IsSlotLearnedOrLearnable(int slotIndex) const {
    const SkillSlotRecord* slot = _CurrentDivideSlot(slotIndex);
    const TB_SKILL* row = slot ? FindSkillRow(slot->skillId) : nullptr;
    if (!row || !CTableManager::FindSkillDivide(row->divideId)) return false;
    const int index = FindSlotIndexByDivide(row->divideId);
    const SkillSlotRecord* own = _CurrentDivideSlot(index);
    // State 7 also covers learned skills with a next level ready, but the level test comes first
    // and accepts a learned slot without working out its state.
    return (own && own->level > 0) || GetQuickSlotSkillInfo(slotIndex) == 7;
}

std::uint32_t CMySkillList::GetSkillStatBonus(int statId) const {
    const ClassFormSkillSet* set = GetSkillSet(m_iCurSkillSet);
    // Only the low byte of the id counts, so 0x105 reads stat 5. Ids past the table give 0, the
    // same answer as a stat without a bonus.
    const int index = statId & 0xFF;
    return set && index < ClassFormSkillSet::kStatCount ? set->statBonus[index] : 0;
}

// ---- EX skills -------------------------------------------------------------------

void CMySkillList::AddExSkill(std::uint32_t skillId) {
    // The list holds each id once, in the order of registration; GetExSkill's index follows that
    // order.
    if (!IsExSkill(skillId)) m_ExSkills.push_back(skillId);
}

bool CMySkillList::IsExSkill(std::uint32_t skillId) const {
    return std::find(m_ExSkills.begin(), m_ExSkills.end(), skillId) != m_ExSkills.end();
}

// On false the output is left untouched, so callers must test the result before using it.
bool CMySkillList::FindExSkillByDivide(std::uint32_t divideId, std::uint32_t& skillId) const {
    for (std::uint32_t id : m_ExSkills) {
        const TB_SKILL* row = FindSkillRow(id);
        if (row && row->divideId == divideId) {
            skillId = id;
            return true;
        }
    }
    return false;
}

// An index outside the list gives 0, so callers can count up until they get 0.
std::uint32_t CMySkillList::GetExSkill(int index) const {
    return index >= 0 && index < static_cast<int>(m_ExSkills.size()) ? m_ExSkills[static_cast<std::size_t>(index)] : 0;
}

// ---- Resets before a full skill list ------------------------------------------------

void CMySkillList::_ResetGroupsAndPoints() {
    // Each fill treats the two-dimensional array as one run of kGroups * kGroupSize entries.
    std::fill(&m_ActiveGroups[0][0], &m_ActiveGroups[0][0] + kGroups * kGroupSize, 0);
    std::fill(&m_SavedActiveGroups[0][0], &m_SavedActiveGroups[0][0] + kGroups * kGroupSize, 0);
    std::fill(&m_FlightGroups[0][0], &m_FlightGroups[0][0] + kGroups * kGroupSize, 0);
    std::fill(&m_SavedGroundGroups[0][0], &m_SavedGroundGroups[0][0] + kGroups * kGroupSize, 0);
    // Gives back every spent point of the current set. The two set resets save and restore the
    // count around this call when the current set is not the one being reset.
    if (ClassFormSkillSet* set = GetSkillSet(m_iCurSkillSet)) set->availablePoints = set->totalPoints;
}

void CMySkillList::ResetPrimarySkillSet() {
    // Pages in index order up to (not including) the first of index 5.
    for (auto it = m_SkillPages.begin(); it != m_SkillPages.end() && it->first != 5;) {
        delete it->second;
        it = m_SkillPages.erase(it);
    }
    // The default pages are made again only after the old ones are gone.
    CreateDefaultSkillPages();
    m_iCurSkillPage = 0;
    // Deleting set 0 removes every set if that key is absent, so CreateSkillSets follows to ensure
    // that both sets exist.
    DeleteSkillSet(0);
    CreateSkillSets();
    // Looked up after the delete, since an earlier pointer could be dangling. When set 0 is the
    // current one there is nothing to keep, because it has just been made anew.
    ClassFormSkillSet* current = m_iCurSkillSet != 0 ? GetSkillSet(m_iCurSkillSet) : nullptr;
    // With 12 of 50 points left in the other set, _ResetGroupsAndPoints would raise the count to
    // 50; the saved 12 is written back after it.
    const std::uint16_t kept = current ? current->availablePoints : 0;
    _ResetGroupsAndPoints();
    if (current) current->availablePoints = kept;
    // RegisterSkill fills the EX list again as the skills arrive.
    ClearExSkills();
}

// The counterpart of ResetPrimarySkillSet for page 5 and set 1. It leaves the EX list alone.
void CMySkillList::ResetSecondarySkillSet() {
    if (auto it = m_SkillPages.find(5); it != m_SkillPages.end()) {
        delete it->second;
        m_SkillPages.erase(it);
    }
    CreateDefaultSkillPages();
    m_iCurSkillPage = 0;
    DeleteSkillSet(1);
    CreateSkillSets();
    // The groups go; the points of the other set stay as they are.
    ClassFormSkillSet* current = m_iCurSkillSet != 1 ? GetSkillSet(m_iCurSkillSet) : nullptr;
    const std::uint16_t kept = current ? current->availablePoints : 0;
    _ResetGroupsAndPoints();
    if (current) current->availablePoints = kept;
}

SkillQuickSlotPage* CMySkillList::AddSkillPage(int index) {
    // One emplace both looks up and reserves the place. The null is replaced only when the entry
    // is new, so an existing page comes back with its contents. The map owns the page.
    auto [it, added] = m_SkillPages.emplace(index, nullptr);
    if (added) {
        it->second = new SkillQuickSlotPage;
        it->second->index = index;
    }
    return it->second;
}

void CMySkillList::ClearSkillPages() {
    for (auto& [key, page] : m_SkillPages) delete page;
    m_SkillPages.clear();
}

void CMySkillList::ClearAkashicPages() {
    for (auto& [key, page] : m_CardPages) delete page;
    m_CardPages.clear();
}

// ---- Panel and the preloaded projectile animations ------------------------------

void CMySkillList::SetInGamePanel(InGamePanel_cl* panel) {
    m_pInGamePanel = panel;
    // The bar shows the groups, cards and cool-downs kept here.
    if (QuickSlotDialog_cl* bar = _QuickSlotDialog()) bar->RefreshAllSlots();
    // The animation set is loaded once and held until Clear; later calls only change the panel and
    // refresh the bar. A failed load leaves the member empty, so the next call tries again.
    if (m_spAnimSet) return;
    const TB_MONSTER* monster = CTableManager::FindMonster(kProjectileAnimMonster);
    if (!monster) return;
    const TB_MONSTER_PARTS* parts = CTableManager::FindMonsterParts(monster->partsId);
    if (!parts) return;
    const std::wstring& second = parts->animationName;
    // The animation name is used unless it is empty or begins with '0'; then the model name takes
    // its place. A name of "0" falls back, while "walk" gives "walk.anim".
    const std::wstring& base = !second.empty() && second[0] != L'0' ? second : parts->modelName;
    const std::string file = TextConvert::WideToUtf8(base) + ".anim";
    VisAnimSequenceSet_cl* set = VisAnimManager_cl::GetSequenceSetManager().LoadAnimSequenceSet(file.c_str());
    if (!set) return;
    m_spAnimSet = set;
    set->AddResourceFlag(0x200);
}

// ---- Clean-ups ---------------------------------------------------------------------

void CMySkillList::RemoveSkillFromSlots(std::uint32_t skillId) {
    if (!FindSkillRow(skillId & 0xFFFFu)) return;
    if (ClassFormSkillSet* set = GetSkillSet(m_iCurSkillSet)) {
        for (SkillSlotRecord& slot : set->basicAttack)
            if (slot.skillId == 0) slot = SkillSlotRecord{};
        for (SkillSlotRecord& slot : set->divide)
            if (slot.skillId == skillId) slot = SkillSlotRecord{};
    }
    for (auto* groups : {&m_ActiveGroups, &m_SavedGroundGroups, &m_FlightGroups})
        for (auto& group : *groups)
            for (std::int32_t& id : group)
                if (id == static_cast<std::int32_t>(skillId)) id = 0;
}

void CMySkillList::RemoveSocialSlots(const std::vector<std::int32_t>& ids) {
    // Nothing to remove means no message to the server.
    if (ids.empty()) return;
    for (std::int32_t& slot : m_SocialSlots)
        if (std::find(ids.begin(), ids.end(), slot) != ids.end()) slot = 0;
    STGestureSlotInfo info;
    // The message carries the whole slot list, not just the changes, and is sent even if no slot
    // matched.
    for (int i = 0; i < kSocialSlots; ++i) info.gestureIds[i] = static_cast<std::uint32_t>(m_SocialSlots[i]);
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_GESTURE_SLOT_UPDATE(info);
}

void CMySkillList::ClearCoolTimesOfKind(int kind) {
    if (kind == 3) {
        // The inventory's item cool-down restart belongs to its window (not
        // part of this build).
        m_GroupCoolTimes.clear();
        CItemCoolTimeManager::GetInstance().Clear();
    } else {
        // Other kinds drop only their own entries; group and item cool-downs stay.
        std::erase_if(m_CoolTimes, [kind](const auto& entry) { return entry.second.kind == kind; });
    }
    // The bar ends the sweeps of that kind and drops its passive icons.
    if (QuickSlotDialog_cl* bar = _QuickSlotDialog()) bar->ResetCoolTimes(kind);
    // There are four global end times, for kinds 0 to 3. Any other kind must not reach the array.
    if (kind >= 0 && kind < 4) m_fGlobalCoolEnd[kind] = 0.0f;
}

// ---- Shutdown ------------------------------------------------------------------------

void CMySkillList::AddDeferredAttackEvent(DeferredAttackEvent* event) {
    // Ownership passes to the list: _ClearQueuedEvents deletes the event, so the caller must not.
    // Null is ignored.
    if (event) m_RepeatedEvents.push_back(event);
}

void CMySkillList::_ClearQueuedEvents() {
    // The events are deleted without being carried out, and the lists are emptied afterwards so
    // that no deleted pointer stays behind. This matters for Clear, after which the object lives
    // on.
    for (DeferredAttackEvent* e : m_RepeatedEvents) delete e;
    for (LinkedAttackEvent* e : m_LinkedEvents) delete e;
    for (PendingHitEvent* e : m_PendingHits) delete e;
    m_RepeatedEvents.clear();
    m_LinkedEvents.clear();
    m_PendingHits.clear();
}

void CMySkillList::Clear() {
    m_iCurSkillSet = 0;
    // No set has the key -1, so this deletes them all. They are not made again here: until
    // CreateSkillSets runs, RegisterSkill returns -1, and _ResetGroupsAndPoints below clears the
    // groups but finds no points to reset.
    DeleteSkillSet(-1);
    m_iCurSkillPage = 0;
    ClearSkillPages();
    m_iCurCardPage = 0;
    ClearAkashicPages();
    _ClearQueuedEvents();
    // Letting go of the animation set also makes the next SetInGamePanel load it again.
    m_spAnimSet = nullptr;
    m_pInGamePanel = nullptr;
    // The bar, the chain and the cool-downs start empty again.
    _ResetGroupsAndPoints();
    m_bySavedSet = 0;
    m_byFlightSetShown = 0;
    std::fill(m_CardSlots, m_CardSlots + kCardSlots, AkashicCardSlot{});
    // -1 means no group or position is chosen, since 0 is a valid index for both.
    m_iNaviGroup = -1;
    m_iNaviPosition = -1;
    std::fill(m_NaviSkills, m_NaviSkills + kGroupSize, 0);
    std::fill(m_DisplayedChain, m_DisplayedChain + kGroups, 0);
    m_CoolTimes.clear();
    m_GroupCoolTimes.clear();
    m_CardTimers.clear();
    std::fill(m_fGlobalCoolEnd, m_fGlobalCoolEnd + 4, 0.0f);
    m_iFreeSkill = 0;
    // The mouse aim starts over (its next point jumps).
    m_fAimTime = -1.0f;
    m_fAimSpeed = 100.0f;
    m_vAimPoint = hkvVec3();
    m_vAimTarget = hkvVec3();
}
