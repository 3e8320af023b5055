// The plug-in mover's combat share: buff slot lookups and the buff clear.
#include "GamePlugin/CMover.h"

int CMover::GetEmptyBuffSlot() const {
    for (int slot = 0; slot < CMoverBuff::SLOT_COUNT; ++slot)
        if (m_Buffs[slot].IsFree()) return slot;
    return -1;
}

int CMover::FindBuffStatus(int buffId, std::uint32_t ownerId) const {
    if (buffId == 0) return -1;
    for (int slot = 0; slot < CMoverBuff::SLOT_COUNT; ++slot) {
        const CMoverBuff& b = m_Buffs[slot];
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
    if (buffClass < 0 || buffClass >= 8) return;
    m_Combat.buffCount[buffClass] += delta;
    if (m_Combat.buffCount[buffClass] < 0) m_Combat.buffCount[buffClass] = 0;
}

void CMover::AllBuffClear(int kind) {
    (void)kind;
    for (CMoverBuff& b : m_Buffs) b = CMoverBuff{};
    for (int& count : m_Combat.buffCount) count = 0;
}
