// The test client's buff roll against a target's resistance, area buffs
// (auras), and the stat a buff effect kind changes.
#include <algorithm>

#include "Combat/AttackJudgment.h"
#include "GameObject/Monster/CMonster.h"
#include "GamePlugin/ActionBuffer.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BUFF.h"
#include "Win32/CrtRandom.h"

namespace {

// The buff slot holding a buff of the group, or -1.
int FindBuffByGroupID(CMoverEx& mover, std::uint16_t group) {
    // Slots are tried in order and the first match wins. A slot whose id is 0 or less counts as
    // empty and skips the table lookup, and an id without a row is passed over.
    for (int slot = 0; slot < CMoverBuff::SLOT_COUNT; ++slot) {
        const int id = mover.GetBuffSlot(slot).buffId;
        const TB_BUFF* row = id > 0 ? CTableManager::FindBuff(id) : nullptr;
        if (row && row->groupId == group) return slot;
    }
    return -1;
}

}  // namespace

void TryApplyBuffAction(CMoverEx* target, std::uint16_t buffId, std::uint32_t casterId) {
    if (!IsTestClientMode() || !target) return;
    if (const auto* monster = dynamic_cast<const CMonster*>(target); monster && monster->GetMonsterSubType() == 1) return;
    const TB_BUFF* row = CTableManager::FindBuff(buffId);
    if (!row) return;
    // Resistance stays 0 when the effect kind maps to no resistance stat (index -1), so the full
    // success rate then applies.
    float resistance = 0.0f;
    if (const int index = target->GetResistStatIndexByBuff(static_cast<std::uint8_t>(row->effectKind)); index != -1)
        resistance = target->GetStatValue(index);
    // Kind 2 buffs ignore whatever resistance was read above.
    if (row->kind == 2) resistance = 0.0f;
    // The rate is in parts of 10000 and resistance is taken off in the same unit. A rate of 7000
    // against a resistance of 1500 gives 5500, so a draw of 5499 lands and 5500 fails. A rate of 0
    // or less skips the roll, and the buff lands without a draw.
    if (const std::int32_t rate = row->successRate; rate > 0) {
        if (QmRand() % 10000 >= static_cast<int>(static_cast<float>(rate) - resistance)) return;
    }
    const float seconds = static_cast<float>(row->durationMs) * 0.001f;
    // A buff without a duration has nothing to time, so it is set on the target directly and never
    // enters the action buffer.
    if (seconds == 0.0f) {
        target->SetBuffStatus(buffId, casterId, 1);
        return;
    }
    // The payload is the buff id, low byte first, then the caster id. For id 0x1234 the bytes are
    // 0x34, 0x12. A reader has to take them in this order.
    tagACTION_BUFFER entry;
    entry.Reset();
    entry.byKind = CMoverEx::ACT_BUFF;
    entry.fDelay = seconds;
    (void)entry.WriteByte(static_cast<std::uint8_t>(buffId & 0xFF));
    (void)entry.WriteByte(static_cast<std::uint8_t>(buffId >> 8));
    (void)entry.WriteDWord(casterId);
    // With no buff of the same group on the target the entry is added at once. Otherwise
    // CanStackBuff decides, and a refusal drops the new buff silently.
    const int slot = FindBuffByGroupID(*target, row->groupId);
    if (slot < 0 || target->CanStackBuff(slot, *row)) (void)target->AddActionBuffer(entry);
}

void ApplyAreaBuff(CMoverEx* caster, const SAuraRecord& aura) {
    if (!IsTestClientMode() || !caster || !CTableManager::FindBuff(aura.buffId)) return;
    // Filter 1 touches the caster alone, so neither the candidate search nor the radius matters.
    if (aura.filter == 1) {
        TryApplyBuffAction(caster, aura.buffId, caster->GetID());
        return;
    }
    std::vector<CMoverEx*> candidates;
    CollectSkillCandidates(caster, aura.filter, candidates);
    const hkvVec3 from = caster->GetPosition();
    const float r = static_cast<float>(aura.radius);
    for (CMoverEx* candidate : candidates) {
        const hkvVec3 d = candidate->GetPosition() - from;
        // Squared lengths are compared, which avoids a square root. The test is strict: a
        // candidate exactly at the radius is left out, and a radius of 0 reaches nobody.
        if (d.x * d.x + d.y * d.y + d.z * d.z < r * r) TryApplyBuffAction(candidate, aura.buffId, caster->GetID());
    }
}

void MapBuffEffectToStat(int k, int& statIndex, int& percent) {
    statIndex = -1;
    percent = 0;
    // Effect kinds mostly come in pairs that share a stat, the even one being the percent form.
    // Kind 15 gives stat 10 with percent 0, and kind 16 gives stat 10 with percent 1.
    const int even = k % 2 == 0 ? 1 : 0;
    static constexpr int kMid[] = {1, 10, 2, 12, 3, 14, 15, 16, 17};
    static constexpr int kHigh[] = {21, 23};
    // One rule per range of effect kinds, in order.
    struct Rule {
        int first, last;
        int (*stat)(int);
        int percent;  // 0, 1, or -1 for "even"
    };
    static constexpr Rule kRules[] = {
        {-2147483647, 12, [](int k) { return (k - 1) / 2 + 4; }, -1},
        {13, 30, [](int k) { return kMid[(k - 13) / 2]; }, -1},
        {31, 32, [](int k) { return k - 13; }, 1},
        {33, 36, [](int k) { return kHigh[(k - 33) / 2]; }, -1},
        {37, 40, [](int k) { return (k - 37) / 2 + 24; }, -1},
        {41, 49, [](int k) { return k - 15; }, 0},
        {50, 53, [](int k) { return (k - 50) / 2 + 35; }, -1},
        {54, 59, [](int k) { return k - 17; }, 0},
    };
    // The ranges don't overlap, so at most one rule fits. A kind above 59 fits none and leaves -1
    // and 0.
    for (const Rule& rule : kRules) {
        if (k < rule.first || k > rule.last) continue;
        statIndex = rule.stat(k);
        percent = rule.percent < 0 ? even : rule.percent;
        return;
    }
}
