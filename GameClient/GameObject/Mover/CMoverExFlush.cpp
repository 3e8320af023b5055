// Sub-combo chains of a SubordinationCombo event: two lists of ten
// follow-up animations that the attack keys step through.
#include <cstring>

#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/ActionTrigger.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"

namespace {

// Picks and plays the follow-up animations of a sub-combo chain. PrepareSubCombo adopts a trigger
// and caches how many entries each of its lists can use; SelectSubComboEntry then steps through a
// list by skill level, while PlaySubComboByKey plays an animation key the caller already has. Both
// share the count of played steps and its limit, and reaching the limit ends the chain through
// EndSubCombo. The trigger is held by pointer, so it has to stay alive as long as the chain can
// use it.
constexpr int kListEntries = 10;

// Entry i (0..9) of a list: its animation name and required skill level.
const char* EntryName(const SubordinationComboTrigger& t, bool listA, int i) {
    // List A fills slots 0 to 9 and list B slots 10 to 19, so entry 3 of list B is slot 13,
    // comboName14. The index is not checked here; callers keep i within 0 to 9.
    const char* const names[2 * kListEntries] = {
        t.comboName1,  t.comboName2,  t.comboName3,  t.comboName4,  t.comboName5,  t.comboName6,  t.comboName7,
        t.comboName8,  t.comboName9,  t.comboName10, t.comboName11, t.comboName12, t.comboName13, t.comboName14,
        t.comboName15, t.comboName16, t.comboName17, t.comboName18, t.comboName19, t.comboName20,
    };
    return names[(listA ? 0 : kListEntries) + i];
}
std::uint32_t EntryLevel(const SubordinationComboTrigger& t, bool listA, int i) {
    const std::uint32_t levels[2 * kListEntries] = {
        t.comboValue1,  t.comboValue2,  t.comboValue3,  t.comboValue4,  t.comboValue5,  t.comboValue6,  t.comboValue7,
        t.comboValue8,  t.comboValue9,  t.comboValue10, t.comboValue11, t.comboValue12, t.comboValue13, t.comboValue14,
        t.comboValue15, t.comboValue16, t.comboValue17, t.comboValue18, t.comboValue19, t.comboValue20,
    };
    return levels[(listA ? 0 : kListEntries) + i];
}
// The last two flag bytes: list B disabled, the chain sequential.
bool IsListBDisabled(const SubordinationComboTrigger& t) { return t.value45 != 0; }
bool IsSequential(const SubordinationComboTrigger& t) { return t.value46 != 0; }

// A name of one character counts as absent, like an empty one. At most 128 bytes are read.
bool IsNamePresent(const char* name) { return strnlen(name, 128) > 1; }

}  // namespace

// Counting stops at the first absent name, so a gap hides whatever follows it: names in slots 0, 1
// and 3 give 2.
int MoverExCombat::CountSubComboEntries(const SubordinationComboTrigger& trigger, bool listA) {
    for (int i = 0; i < kListEntries; ++i)
        if (!IsNamePresent(EntryName(trigger, listA, i))) return i;
    // Ten usable names: all ten count.
    return kListEntries;
}

void MoverExCombat::PrepareSubCombo(const SubordinationComboTrigger* trigger) {
    // A null trigger, the one already held, or one without a usable entry leaves the held trigger,
    // its counts and the active flag alone; only the indices are reset.
    if (trigger && trigger != m_pSubComboTrigger) {
        const int countA = CountSubComboEntries(*trigger, true);
        const int countB = CountSubComboEntries(*trigger, false);
        if (countA > 0 || countB > 0) {
            m_pSubComboTrigger = trigger;
            m_nSubComboCountA = countA;
            m_nSubComboCountB = countB;
            m_bSubComboActive = 1;
        }
    }
    // -1 means no entry taken yet, so the next step, last + 1, is entry 0.
    m_nSubComboIndexA = m_nSubComboIndexB = -1;
}

void MoverExCombat::EndSubCombo() {
    m_nSubComboAnim = -1;
    m_bSubComboActive = 0;
    m_fSubComboValue = 0.0f;
    m_fSubComboTime = Now();
    m_nSubComboLimit = -1;
    m_nSubComboCount = 0;
    ClearMotion();
}

// Unlike EndSubCombo this leaves the playing motion alone and sets the time to 0, which
// UpdateSubComboWindow reads as no window.
void MoverExCombat::DropSubCombo() {
    m_nSubComboAnim = -1;
    m_bSubComboActive = 0;
    m_fSubComboValue = 0.0f;
    m_fSubComboTime = 0.0f;
    m_nSubComboLimit = -1;
    m_nSubComboCount = 0;
}

// Compares the playing sequence with the usable entries of both lists. The check for current >= 0
// keeps a negative key from matching a name lookup that also came out negative.
bool MoverExCombat::IsSubComboAnimation() const {
    if (!m_pSubComboTrigger) return false;
    const int current = GetAnimEntity().GetSequenceKey();
    for (bool listA : {true, false}) {
        const int count = listA ? m_nSubComboCountA : m_nSubComboCountB;
        for (int i = 0; i < count && i < kListEntries; ++i)
            if (GetAnimEntity().GetAnimIndex(EntryName(*m_pSubComboTrigger, listA, i)) == current && current >= 0)
                return true;
    }
    return false;
}

// True means the request was dealt with: either an entry started or the chain was ended here.
// False means that no entry was chosen.
bool MoverExCombat::SelectSubComboEntry(bool advance, bool listA) {
    if (m_iCurSkillRow == 0 || !m_pSubComboTrigger) return false;
    const SubordinationComboTrigger& t = *m_pSubComboTrigger;
    // A limit below 1 means no limit. With a limit of 3, the fourth request finds the count at 3
    // and ends the chain.
    if ((!listA && IsListBDisabled(t)) || (m_nSubComboLimit >= 1 && m_nSubComboCount >= m_nSubComboLimit)) {
        EndSubCombo();
        return true;
    }
    const int last = listA ? m_nSubComboIndexA : m_nSubComboIndexB;
    const int other = listA ? m_nSubComboIndexB : m_nSubComboIndexA;
    int start = 0;
    // A sequential chain goes on from its last entry and cannot change lists: once the other list
    // holds an index, this one is refused. Otherwise advance decides between the next entry and
    // entry 0.
    if (IsSequential(t)) {
        if (other >= 0) return false;
        start = last + 1;
    } else {
        start = advance ? last + 1 : 0;
    }
    const int n = listA ? m_nSubComboCountA : m_nSubComboCountB;
    const TB_SKILL* row = CTableManager::FindSkill(static_cast<std::uint32_t>(m_iCurSkillRow));
    // Without a skill row the level is 0, so only entries that require level 0 can be taken.
    const std::uint32_t level = row ? row->level : 0;
    int taken = -1;
    // Tries each entry at most once. With n = 3, start = 2 and entry 2 above the level, a free
    // chain wraps round to entries 0 and 1, whereas a sequential one stops.
    for (int step = 0, i = start; step < n; ++step, ++i) {
        if (i >= n) {
            if (IsSequential(t)) break;
            i = 0;
        }
        if (level >= EntryLevel(t, listA, i)) {
            taken = i;
            break;
        }
    }
    if (taken < 0) {
        // Forgetting both indices makes the next request start at the head and lets a sequential
        // chain use either list again.
        m_nSubComboIndexA = m_nSubComboIndexB = -1;
        return false;
    }
    const char* name = EntryName(t, listA, taken);
    m_nSubComboAnim = GetAnimEntity().GetAnimIndex(name);
    (listA ? m_nSubComboIndexA : m_nSubComboIndexB) = taken;
    (listA ? m_nSubComboIndexB : m_nSubComboIndexA) = -1;
    SyncSkillMoveIfFar(GetSkillPhase());
    m_fSubComboTime = 0.0f;
    ChangeMotion(name, true);
    ++m_nSubComboCount;
    return true;
}

bool MoverExCombat::PlaySubComboByKey(int animKey) {
    if (m_iCurSkillRow == 0) return false;
    // A key of -1 or a used-up limit ends the chain; the given key is not checked against the
    // lists or the skill level.
    if (animKey != -1 && !(m_nSubComboLimit >= 1 && m_nSubComboCount >= m_nSubComboLimit)) {
        m_nSubComboAnim = animKey;
        SyncSkillMoveIfFar(GetSkillPhase());
        m_fSubComboTime = 0.0f;
        // Over the upper body while the skill plays there, else the whole body.
        const VAnimationInfo* desc = GetAnimEntity().GetActionDesc(animKey);
        if (desc && IsUpperBodyAction()) {
            SetUpperBodyKey(animKey);
            BlendInUpperBodyAnimation(desc->length, animKey, 0, GetStoredAnimSpeed());
        } else {
            ChangeMotionSequence(animKey, true);
        }
        ++m_nSubComboCount;
        // The step is booked on list A whatever the key is, so a following sequential request for
        // list B is refused.
        ++m_nSubComboIndexA;
        return true;
    }
    EndSubCombo();
    return false;
}
