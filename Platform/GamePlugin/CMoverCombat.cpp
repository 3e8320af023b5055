// The plug-in mover's combat share: buff slot lookups, the buff clear, the
// defence types buffs disable and the condition effects.
#include "GamePlugin/CMover.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/ConditionParticle.h"

// Gives the lowest free slot, or -1 when all are taken.
int CMover::GetEmptyBuffSlot() const {
    for (int slot = 0; slot < CMoverBuff::SLOT_COUNT; ++slot)
        if (m_Buffs[slot].IsFree()) return slot;
    return -1;
}

int CMover::FindBuffStatus(int buffId, std::uint32_t ownerId) const {
    if (buffId == 0) return -1;
    for (int slot = 0; slot < CMoverBuff::SLOT_COUNT; ++slot) {
        const CMoverBuff& b = m_Buffs[slot];
        // Owner 0 matches a buff from any owner, and the lowest matching slot wins.
        if (b.buffId == buffId && (ownerId == 0 || b.ownerId == ownerId)) return slot;
    }
    return -1;
}

int CMover::FindBuffByEffectType(int effectType) const {
    for (int slot = 0; slot < CMoverBuff::SLOT_COUNT; ++slot)
        if (!m_Buffs[slot].IsFree() && m_Buffs[slot].effectType == effectType) return slot;
    return -1;
}

void CMover::UpdateBuffCount(int buffClass, int delta) {
    // Classes outside 0 to 7 are ignored, which keeps the index below in range.
    if (buffClass < 0 || buffClass >= 8) return;
    m_Combat.buffCount[buffClass] += delta;
    // Counts do not go below zero: a count of 1 with a delta of -3 ends at 0.
    if (m_Combat.buffCount[buffClass] < 0) m_Combat.buffCount[buffClass] = 0;
}

void CMover::AllBuffClear(int kind) {
    (void)kind;
    // The slots are overwritten directly, without UpdateBuffCount, so the class counts have to be
    // zeroed here too.
    for (CMoverBuff& b : m_Buffs) b = CMoverBuff{};
    for (int& count : m_Combat.buffCount) count = 0;
}

int CMover::CreateConditionEffect(const VSequenceConditionParticle_t& record) {
    const std::string& n0 = record.conditionNames[0];
    const std::string& n1 = record.conditionNames[1];
    const std::string& n2 = record.conditionNames[2];
    const std::string& n3 = record.conditionNames[3];
    AppearanceJournal::Add("CreateConditionEffect %u %s %s %s;%s;%s;%s %s", GetID(), record.effectName.c_str(),
                           record.boneName.c_str(), n0.c_str(), n1.c_str(), n2.c_str(), n3.c_str(),
                           record.extraName.c_str());
    // The counter goes up on each call, so the same record made twice gets two different numbers.
    return ++m_Combat.conditionEffect;
}

void CMover::UpdateDefenseDisableBuff() {
    // The mask is rebuilt from the present buffs, so an ended buff's bits go at the next call.
    // Values 0x01 and 0x12 combine to 0x13, while 0x0C adds nothing.
    std::uint8_t bits = 0;
    for (const CMoverBuff& buff : m_Buffs)
        if (!buff.IsFree() && buff.effectType == 6) bits |= static_cast<std::uint8_t>(buff.firstValue & 0x13);
    m_Combat.disabledTypes = bits;
}
