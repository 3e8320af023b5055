// Buffs of a mover: grants into the plug-in's 50 slots, their effects on
// status bits, factors and defence, ticks, removal and the damage numbers.
#include <cmath>

#include "Combat/CMySkillList.h"
#include "Combat/VDamageVisualizer.h"
#include "Engine/TextConvert.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CForceMgr.h"
#include "Manager/CHelperManager.h"
#include "Manager/COptionManager.h"
#include "Manager/CParty.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_MONSTER.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Hud/TargetUI_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// IsDamageInfoVisible treats this value and 0 alike: there is no attacker to look up.
constexpr std::uint32_t kNoAttacker = 0xFFFFFFFFu;
// Type 6 has no entry in kBuffEffects. Its effect comes from UpdateDefenseDisableBuff(), which the
// grant and the removal both call once the slot has its new content.
constexpr int kEffectTypeDisableDefence = 6;
// Type 10 has no entry in kBuffEffects either: ApplyOwnerAuras and RemoveOwnerAuras move its
// stats. The target frame shows its icon only when the own player gave the buff.
constexpr int kEffectTypeOwnerAura = 10;

// The display flags of a monster's row (bit 0 no numbers, bit 2 no buff
// texts, bit 3 no texts); 0 for other movers.
std::uint8_t DisplayFlagsOf(const MoverExCombat& mover) {
    const auto* monster = dynamic_cast<const CMonster*>(&mover);
    const TB_MONSTER* row = monster ? monster->GetMonsterRow() : nullptr;
    return row ? row->flags : 0;
}

// Gives 0 when there is no own player. SetBuffStatus replaces an owner id of 0 with the mover's
// own id, which keeps 0 from standing for a real giver in the comparisons with this result.
std::uint32_t LocalPlayerId() {
    const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    return me ? static_cast<const CMoverEx*>(me)->GetID() : 0;
}

bool IsPartyMemberOfMine(std::uint32_t id) {
    const std::uint32_t me = LocalPlayerId();
    return me != 0 && CParty::GetInstance().IsPartyMember(id);
}

// The target frame while it shows the mover, or null.
TargetUI_cl* TargetFrameShowing(const MoverExCombat& mover) {
    InGamePanel_cl* panel = GetInGamePanel();
    TargetUI_cl* frame = panel ? panel->GetDialogAs<TargetUI_cl>(TargetUI_cl::kWindowIndex) : nullptr;
    return frame && frame->IsShowingTarget(mover.GetID()) ? frame : nullptr;
}

const TB_BUFF* BuffTableRow(int buffId) {
    return buffId > 0 && buffId <= 0xFFFF ? CTableManager::FindBuff(static_cast<std::uint16_t>(buffId)) : nullptr;
}

}  // namespace

// Copies the table row into the view the other buff methods read. The range test comes before the
// narrowing cast, since an id such as 65537 would otherwise wrap to 1 and find another buff's row.
// On false, the output is left untouched.
bool MoverExCombat::LookupBuffRow(int buffId, BuffRowView& out) const {
    const TB_BUFF* row = buffId > 0 && buffId <= 0xFFFF ? CTableManager::FindBuff(static_cast<std::uint16_t>(buffId))
                                                        : nullptr;
    if (!row) return false;
    // The column map of the numbered tb_Buff fields.
    out = BuffRowView{};
    out.id = buffId;
    out.buffClass = row->displayKind;
    // Only the low byte counts, which fits the 8-bit effect type kept in the slot.
    out.effectType = row->effectKind & 0xFF;
    out.groupId = row->groupId;
    out.level = row->level;
    // The column names mislead here: effectValueMs is the buff's lifetime, and the column named
    // durationMs is the interval between ticks. SetBuffStatus turns both into seconds.
    out.durationMs = row->effectValueMs;
    out.tickMs = row->durationMs;
    out.anim = TextConvert::WideToUtf8(row->animName);
    out.changeGroup = row->changeGroup;
    out.statIds[0] = row->statId1, out.statIds[1] = row->statId2, out.statIds[2] = row->statId3;
    out.statValues[0] = static_cast<float>(row->statValue1);
    out.statValues[1] = static_cast<float>(row->statValue2);
    out.statValues[2] = static_cast<float>(row->statValue3);
    out.ownerSkill = row->ownerSkillId;
    out.showNumber = row->showNumber;
    out.everyone = row->everyone;
    return true;
}

// Grants a buff: finds a free slot, fills it from the table row, then starts the presentation, the
// effects and the displays. The slot must be complete before ApplyBuffEffects, which reads type,
// stats and owner from the slot and not from the row. An unknown id is logged and changes nothing.
void MoverExCombat::SetBuffStatus(std::uint16_t buffId, std::uint32_t ownerId, std::uint8_t show) {
    if (RefusesBuffs() == 1) return;
    BuffRowView row;
    if (!LookupBuffRow(buffId, row)) {
        CDebugLog::ShowLog(0, "SetBuffStatus>> not exist buff id. (%d)", buffId);
        return;
    }
    if (ownerId == 0) ownerId = GetID();
    // Every grant takes a slot of its own; a full mover takes no buff.
    const int slot = GetEmptyBuffSlot();
    if (slot < 0) return;
    // Counted only after a slot is found, so a refused grant leaves the count alone. ClearBuffSlot
    // takes the same amount back.
    UpdateBuffCount(row.buffClass, 1);
    CMoverBuff& b = GetBuffSlot(slot);
    b = CMoverBuff{};
    b.buffId = buffId;
    b.groupId = static_cast<std::uint16_t>(row.groupId);
    b.ownerId = ownerId;
    b.effectType = static_cast<std::uint8_t>(row.effectType);
    for (int i = 0; i < 3; ++i) b.statIds[i] = row.statIds[i], b.statValues[i] = row.statValues[i];
    // The first stat value also serves as a whole number for the effect types that need a
    // percentage, a flag mask or a type number; its fraction is cut off.
    b.firstValue = static_cast<std::int32_t>(row.statValues[0]);
    b.tickInterval = static_cast<float>(row.tickMs) * 0.001f;
    // A ticking buff starts at 1 because ApplyBuffEffects below already gives its stats once. The
    // count is thus the number of times the stats were added, which the removal multiplies by.
    b.tickCount = row.effectType == 0 && row.tickMs > 0 ? 1 : 0;
    b.remaining = static_cast<float>(row.durationMs) * 0.001f;
    b.level = static_cast<std::uint8_t>(row.level);
    b.effectShow = show;
    b.changeGroup = static_cast<std::uint16_t>(row.changeGroup);
    // Type 33 is tracked by slot number with its first value; ClearBuffSlot erases the entry by
    // the same slot number.
    if (row.effectType == 33) m_ShieldMap.emplace_back(slot, b.firstValue);
    StartBuffPresentation(slot);
    ApplyBuffEffects(slot, true);
    ShowBuffScriptText(buffId);
    // The floating text of the gain, where damage information shows (not
    // over a monster whose display flags hide buff texts).
    constexpr std::uint8_t kNoBuffText = 4;
    if (row.showNumber != 0 && IsDamageInfoVisible(ownerId) && !(DisplayFlagsOf(*this) & kNoBuffText))
        QueueBuffGainText(buffId);
    if (row.effectType == kEffectTypeDisableDefence) UpdateDefenseDisableBuff();
    if (TargetUI_cl* target = TargetFrameShowing(*this))
        if (row.effectType != kEffectTypeOwnerAura || ownerId == LocalPlayerId())
            if (const TB_BUFF* buff = BuffTableRow(buffId)) target->AddBuffIcon(GetID(), *buff);
}

// Undoes SetBuffStatus for one slot. The effects are reversed while the slot still holds its data;
// only then is it emptied, and the defence and display updates follow. A missing table row is
// logged, yet the slot is still freed. Clearing a free slot does nothing.
void MoverExCombat::ClearBuffSlot(int slot) {
    if (slot < 0 || slot >= CMoverBuff::SLOT_COUNT) return;
    CMoverBuff& b = GetBuffSlot(slot);
    if (b.IsFree()) return;
    BuffRowView row;
    const bool hasRow = LookupBuffRow(b.buffId, row);
    if (!hasRow) CDebugLog::ShowLog(0, "ClearBuffStatus>> not exist buff id. (%d)", b.buffId);
    EndBuffPresentation(slot);
    // With no time left, this slot no longer counts as a grant of its type when othersGrant looks
    // for one on behalf of another slot.
    b.remaining = 0.0f;
    ApplyBuffEffects(slot, false);
    if (b.effectType == 33) {
        for (auto it = m_ShieldMap.begin(); it != m_ShieldMap.end(); ++it) {
            if (it->first == slot) {
                m_ShieldMap.erase(it);
                break;
            }
        }
    }
    // These three are copied because the reset below wipes the slot, while the updates after it
    // still need them.
    const int type = b.effectType;
    const std::uint16_t buffId = static_cast<std::uint16_t>(b.buffId);
    const std::uint32_t owner = b.ownerId;
    b = CMoverBuff{};
    if (hasRow) UpdateBuffCount(row.buffClass, -1);
    // ApplyBuffEffects already updated the defence type, but the slot was still occupied then;
    // this second update sees it free.
    if (type == 4 || type == 5) UpdateDefenseType();
    if (type == kEffectTypeDisableDefence) UpdateDefenseDisableBuff();
    if (TargetUI_cl* target = TargetFrameShowing(*this))
        if (type != kEffectTypeOwnerAura || owner == LocalPlayerId())
            if (const TB_BUFF* buff = BuffTableRow(buffId)) target->RemoveBuffIcon(GetID(), *buff);
}

// Removes one buff found by id and owner, and does nothing when there is none. The owner is read
// from the slot before the clear, since the slot is empty afterwards.
void MoverExCombat::ClearBuffStatus(std::uint16_t buffId, std::uint8_t notifyOwner, std::uint32_t ownerId) {
    if (buffId == 0) return;
    const int slot = FindBuffStatus(buffId, ownerId);
    if (slot < 0) return;
    const std::uint32_t owner = GetBuffSlot(slot).ownerId;
    ClearBuffSlot(slot);
    // The own player hears of the end of a buff it gave whose row names a
    // skill value.
    BuffRowView row;
    if (notifyOwner && LookupBuffRow(buffId, row) && row.ownerSkill != 0 && owner == LocalPlayerId())
        if (CMyPlayer* me = g_pObjectMng->GetMyPlayer()) me->CheckBuffEndSkill(row.ownerSkill);
}

// Sets the time left and the stack count of a held buff. Equal values return early, so a repeated
// call does not replay the effects or touch the target frame. A free slot has buff id 0, fails the
// row lookup and is only logged.
void MoverExCombat::SetBuffTime(int slot, float seconds, std::uint8_t stack) {
    if (slot < 0 || slot >= CMoverBuff::SLOT_COUNT) return;
    CMoverBuff& b = GetBuffSlot(slot);
    BuffRowView row;
    if (!LookupBuffRow(b.buffId, row)) {
        CDebugLog::ShowLog(0, "SetBuffTime>> not exist buff id. (%d)", b.buffId);
        return;
    }
    if (b.stackCount == stack && b.remaining == seconds) return;
    b.remaining = seconds;
    b.stackCount = stack;
    ReplayBuffEffects(slot);
    if (TargetUI_cl* target = TargetFrameShowing(*this))
        if (const TB_BUFF* buff = BuffTableRow(b.buffId)) target->UpdateBuffTime(GetID(), *buff, stack, seconds);
}

// Changes only the count on display, in the target frame, the party and the force. The tickCount
// that the removal multiplies by stays as it is, so a count passed in from elsewhere does not
// alter the stats taken back.
void MoverExCombat::SetBuffDotCount(int slot, std::uint8_t count) {
    if (slot < 0 || slot >= CMoverBuff::SLOT_COUNT) return;
    CMoverBuff& b = GetBuffSlot(slot);
    if (b.shownTickCount == count) return;
    BuffRowView row;
    if (!LookupBuffRow(b.buffId, row)) {
        CDebugLog::ShowLog(0, "SetBuffDotCOunt>> not exist buff id. (%d)", b.buffId);
        return;
    }
    b.shownTickCount = count;
    const auto buffId = static_cast<std::uint16_t>(b.buffId);
    if (TargetUI_cl* target = TargetFrameShowing(*this))
        if (const TB_BUFF* buff = BuffTableRow(buffId)) target->UpdateBuffDotCount(GetID(), *buff, count);
    if (IsPartyMemberOfMine(GetID())) CParty::GetInstance().UpdatePartyUserBuffDot(GetID(), buffId, count);
    CForceMgr& force = CForceMgr::GetInstance();
    if (force.FindMember(GetID())) force.UpdateBuffDotCount(GetID(), buffId, count);
}

// Advances a buff over time. The loop catches up after a long frame: with an interval of 1 second
// and 2.5 seconds passed, it ticks twice and carries 0.5 over. The interval test above the loop
// matters, as an interval of 0 would never let it end.
void MoverExCombat::UpdateBuffSlot(int slot, float dt) {
    if (slot < 0 || slot >= CMoverBuff::SLOT_COUNT) return;
    CMoverBuff& b = GetBuffSlot(slot);
    if (b.IsFree() || b.effectType != 0 || b.tickInterval <= 0.0f) return;
    b.tickTimer += dt;
    while (b.tickTimer > b.tickInterval) {
        b.tickTimer -= b.tickInterval;
        // Each tick adds the positive stat values once more on top of the first grant.
        for (int i = 0; i < 3; ++i)
            if (b.statValues[i] > 0.0f) AddStat(b.statIds[i], b.statValues[i]);
        if (b.tickCount < 255) ++b.tickCount;
        SetBuffDotCount(slot, b.tickCount);
    }
}

void CMoverEx::UpdateBuffs(float dt) {
    // Only a buff over time (effect type 0 with a tick) has anything to do
    // each frame: the frame's walk over every mover's slots tests that inline.
    // Most slots of most movers are free: the walk reads the slots in place
    // and tests ten of them a step.
    const CMoverBuff* slots = &GetBuffSlot(0);
#if defined(__clang__)
#pragma clang loop unroll_count(10)
#elif defined(__GNUC__)
#pragma GCC unroll 10
#endif
    // Walking from the address of slot 0 relies on the slots lying next to each other in one
    // array. The test must stay in step with the one at the top of UpdateBuffSlot, or buffs that
    // tick would be skipped here.
    for (int slot = 0; slot < CMoverBuff::SLOT_COUNT; ++slot) {
        const CMoverBuff& b = slots[slot];
        if (b.buffId != 0 && b.effectType == 0 && b.tickInterval > 0.0f) UpdateBuffSlot(slot, dt);
    }
}

namespace {

// What one effect type does on apply and on removal.
enum class BuffOp : std::uint8_t {
    Stats, StatusBit, Defense, Invincible, Factor, ClearType, Flag, Bonus, Hold, FlagSet1,
    BonusValue, DoubleFactor, ForcedTarget, RawStats, HpDamage, LowHpBuff, FlyValues
};

// Ties an effect type to the operation that both applies and removes it, so a new type needs one
// row here and, if no operation fits, one more case in ApplyBuffEffects.
struct BuffEffectRule {
    std::uint8_t type;
    BuffOp op;
    std::uint32_t bit;  // status bit of StatusBit rows
};

// A type not listed changes nothing in ApplyBuffEffects beyond the move speed refresh. The shifted
// bits follow the type number: 121 gives 0x1000000, 122 gives 0x2000000 and 126 gives 0x20000000.
// Type 124 breaks the run, as it goes through SetHold instead of a status bit.
constexpr BuffEffectRule kBuffEffects[] = {
    {0, BuffOp::Stats, 0},
    {2, BuffOp::StatusBit, 0x100000u},
    {3, BuffOp::StatusBit, 0x200000u},
    {4, BuffOp::Defense, 0},
    {5, BuffOp::Invincible, 0},
    {7, BuffOp::BonusValue, 0},
    {8, BuffOp::Factor, 0},
    {9, BuffOp::Factor, 0},
    {11, BuffOp::ClearType, 0},
    {12, BuffOp::Factor, 0},
    {13, BuffOp::Flag, 0},
    {14, BuffOp::Factor, 0},
    {15, BuffOp::DoubleFactor, 0},
    {16, BuffOp::Factor, 0},
    {17, BuffOp::Bonus, 0},
    {18, BuffOp::Factor, 0},
    {19, BuffOp::Factor, 0},
    {21, BuffOp::ForcedTarget, 0},
    {23, BuffOp::RawStats, 0},
    {25, BuffOp::Factor, 0},
    {26, BuffOp::HpDamage, 0},
    {27, BuffOp::LowHpBuff, 0},
    {28, BuffOp::Factor, 0},
    {29, BuffOp::Factor, 0},
    {30, BuffOp::Factor, 0},
    {36, BuffOp::FlagSet1, 0},
    {37, BuffOp::FlyValues, 0},
    {38, BuffOp::FlyValues, 0},
    {39, BuffOp::FlyValues, 0},
    {121, BuffOp::StatusBit, 0x1000000u << ((121 + 7) % 32)},
    {122, BuffOp::StatusBit, 0x1000000u << ((122 + 7) % 32)},
    {123, BuffOp::StatusBit, 0x1000000u << ((123 + 7) % 32)},
    {124, BuffOp::Hold, 0},
    {125, BuffOp::StatusBit, 0x1000000u << ((125 + 7) % 32)},
    {126, BuffOp::StatusBit, 0x1000000u << ((126 + 7) % 32)},
    {131, BuffOp::StatusBit, 0x40000000u},
    {132, BuffOp::StatusBit, 0x80000000u},
};

const BuffEffectRule* FindBuffEffect(int type) {
    for (const BuffEffectRule& r : kBuffEffects)
        if (r.type == type) return &r;
    return nullptr;
}

// Factor slot of an effect type (0..31).
int FactorSlot(int type) { return type % 32; }

}  // namespace

// The type must not be negative, as it would index before the array. Types 32 apart share a slot,
// so 40 reads the factor of 8; the factor types in the table are all below 32 and do not collide.
float MoverExCombat::GetBuffFactor(int effectType) const { return m_BuffFactors[FactorSlot(effectType)]; }

// Applies or reverses the effect of one slot, chosen by its type in kBuffEffects. On removal the
// slot must still hold the values it was granted with, because the amounts to take back come from
// it. Some cases call back into SetBuffStatus or ClearBuffSlot for other slots.
void MoverExCombat::ApplyBuffEffects(int slot, bool apply) {
    if (slot < 0 || slot >= CMoverBuff::SLOT_COUNT) return;
    CMoverBuff& b = GetBuffSlot(slot);
    if (const BuffEffectRule* rule = b.IsFree() ? nullptr : FindBuffEffect(b.effectType)) {
        // Bits and defences another slot still grants stay.
        const auto othersGrant = [&](int type) {
            for (int s = 0; s < CMoverBuff::SLOT_COUNT; ++s)
                if (s != slot && !GetBuffSlot(s).IsFree() && GetBuffSlot(s).effectType == type &&
                    GetBuffSlot(s).remaining > 0.0f)
                    return true;
            return false;
        };
        switch (rule->op) {
            case BuffOp::Stats:
                for (int i = 0; i < 3; ++i) {
                    if (apply) {
                        AddStat(b.statIds[i], b.statValues[i]);
                    } else if (!(b.tickInterval > 0.0f && b.statIds[i] >= 13 && b.statIds[i] <= 30)) {
                        // Takes back every addition at once: a value of 5 granted once and ticked
                        // twice has a count of 3, so 15 is removed.
                        const float times = b.tickCount >= 2 ? b.tickCount : 1.0f;
                        RemoveStat(b.statIds[i], b.statValues[i] * times);
                    }
                }
                break;
            case BuffOp::StatusBit:
                if (apply) SetStatus(rule->bit);
                else if (!othersGrant(b.effectType)) ClearStatus(rule->bit);
                // Type 132 carries stats as well as its status bit, and these are added and
                // removed per slot even while another slot keeps the bit set.
                if (b.effectType == 132)
                    for (int i = 0; i < 3; ++i)
                        apply ? AddStat(b.statIds[i], b.statValues[i]) : RemoveStat(b.statIds[i], b.statValues[i]);
                break;
            case BuffOp::Defense:
                // The slot number identifies the source, so two buffs of this type are separate
                // sources and ending one leaves the other in place.
                if (apply) AddDefenseSource(DEFSRC_BUFF, DEF_SUPER_ARMOUR, static_cast<std::uint32_t>(slot), 0.0f);
                else RemoveDefenseSource(DEFSRC_BUFF, static_cast<std::uint32_t>(slot));
                UpdateDefenseType();
                break;
            case BuffOp::Invincible:
                if (apply) {
                    AddDefenseSource(DEFSRC_BUFF, DEF_INVINCIBLE, static_cast<std::uint32_t>(slot), 0.0f);
                    if (b.statIds[0] == 1) SetImmunityStatus(1);
                    SetHitEffectStatus(0, b.firstValue);
                } else {
                    RemoveDefenseSource(DEFSRC_BUFF, static_cast<std::uint32_t>(slot));
                    if (b.statIds[0] == 1 && !othersGrant(5)) ClearImmunityStatus(1);
                    SetHitEffectStatus(0, 0);
                }
                UpdateDefenseType();
                break;
            case BuffOp::Factor: {
                // The first value is a percentage, so 30 becomes 0.3; type 25 counts in
                // ten-thousandths, where 30 becomes 0.003.
                const float scale = b.effectType == 25 ? 0.0001f : 0.01f;
                float& f = m_BuffFactors[FactorSlot(b.effectType)];
                // Types 28 to 30 add up across buffs, each removal taking back its own share. The
                // others hold the value of the latest grant.
                if (b.effectType >= 28 && b.effectType <= 30) f += (apply ? 1.0f : -1.0f) * b.firstValue * scale;
                else if (b.effectType != 25 || apply) f = apply ? b.firstValue * scale : 0.0f;
                // Type 12's factor goes with the mover that gave it.
                if (b.effectType == 12) m_uBuffFactor12Owner = apply ? b.ownerId : 0xFFFFFFFFu;
                break;
            }
            case BuffOp::ClearType:
                // The first value names the effect type to remove. The buff's own slot is skipped
                // so that it cannot clear itself while being applied. Nothing happens when it
                // ends.
                if (apply)
                    for (int s = 0; s < CMoverBuff::SLOT_COUNT; ++s)
                        if (s != slot && !GetBuffSlot(s).IsFree() && GetBuffSlot(s).effectType == b.firstValue)
                            ClearBuffSlot(s);
                break;
            case BuffOp::Bonus:
                // Adds up across buffs: a first value of 20 raises the bonus by 0.2 and its
                // removal lowers it by the same. The own player's skill list is then told the new
                // total.
                m_fBuffBonus += (apply ? 1.0f : -1.0f) * b.firstValue * 0.01f;
                if (IsMyPlayer()) CMySkillList::GetInstance().UpdateChainSkillState(m_fBuffBonus);
                break;
            case BuffOp::Hold:
                if (apply) SetHold(true);
                else if (!othersGrant(124)) SetHold(false);
                break;
            case BuffOp::FlagSet1:
                if (apply) m_iBuffFlagSet1 |= b.firstValue;
                else m_iBuffFlagSet1 &= ~b.firstValue;
                // The own player's quick-slot bar marks the skills such a
                // buff serves while it lasts.
                if (IsMyPlayer() && b.firstValue == 1)
                    if (auto* bar = FindInGameDialog<QuickSlotDialog_cl>()) bar->SetDesireBuffMode(apply ? 1 : 0);
                break;
            case BuffOp::Flag:
                if (apply) m_bBuffFlag13 = true;
                else if (!othersGrant(13)) m_bBuffFlag13 = false;
                break;
            case BuffOp::BonusValue:
                if (!apply) {
                    m_iBuffValue7 = 0, m_bBuffFlag7 = false;
                } else if (b.statIds[0] == 66) {
                    m_iBuffValue7 = b.firstValue, m_bBuffFlag7 = true;
                }
                break;
            case BuffOp::DoubleFactor:
                // The neutral value of this factor is 1, not 0 as for the types under Factor.
                m_BuffFactors[FactorSlot(b.effectType)] = apply ? 2.0f : 1.0f;
                break;
            case BuffOp::ForcedTarget:
                // The giver of the buff becomes the forced target; 0 means there is none.
                m_uBuffForcedTarget = apply ? b.ownerId : 0;
                if (apply) OnBuffForcedTarget(b.ownerId);
                break;
            case BuffOp::RawStats:
                for (int i = 0; i < 3; ++i) {
                    if (apply) {
                        // The value arrives as a percentage and is overwritten with the amount it
                        // stands for: 10 percent of a stat of 200 is stored as 20. The removal can
                        // then take back exactly 20, even if the stat has changed in between.
                        if (b.statValues[i] != 0.0f) b.statValues[i] = b.statValues[i] / 100.0f * GetStatValue(b.statIds[i]);
                        AddStatRaw(b.statIds[i], b.statValues[i]);
                    } else if (b.tickInterval <= 0.0f) {
                        RemoveStatRaw(b.statIds[i], b.statValues[i]);
                    }
                }
                break;
            case BuffOp::HpDamage:
                if (apply) {
                    // A one-time loss of a share of the maximum health: 10 percent of 5000 is 500.
                    // The product is formed in double, as a float would lose units on large health
                    // values. The end of the buff gives nothing back.
                    const auto damage = static_cast<std::int64_t>(static_cast<double>(GetMaxHp()) * b.firstValue * 0.01);
                    if (DamageProcessHP(b.ownerId, damage, 0, 0) == 1) SetHP(0);
                }
                break;
            case BuffOp::LowHpBuff:
                // A first value of 0 would divide by zero: the grant is skipped.
                if (apply && b.firstValue == 0) {
                    CDebugLog::ShowLog(0, "ApplyBuffEffects>> buff %d of type 27 has no step value.", b.buffId);
                } else if (apply && GetMaxHp() > 0) {
                    const float percent = static_cast<float>(GetHp()) / static_cast<float>(GetMaxHp()) * 100.0f;
                    // Here the stat ids are plain numbers: the first is the health percentage at
                    // or below which the buff works, the second the base buff id.
                    if (b.statIds[0] >= percent) {
                        // The further the health is below the threshold, the higher the id. With
                        // threshold 50, step 10, base 1000 and health at 20 percent, (50 - 20) /
                        // 10 gives 3 and buff 1003 is granted. Fractions are cut off.
                        const int id = static_cast<int>((b.statIds[0] - percent) / b.firstValue) + b.statIds[1];
                        if (id > 0 && id <= 0xFFFF) SetBuffStatus(static_cast<std::uint16_t>(id), GetID(), 1);
                    }
                }
                break;
            case BuffOp::FlyValues:
                if (!IsPlayerClass()) break;
                if (apply && !(b.effectType == 37 && b.statValues[1] < 0.0f)) {
                    m_fBuffFly[0] = b.statValues[0], m_fBuffFly[1] = b.statValues[1];
                } else {
                    m_fBuffFly[0] = m_fBuffFly[1] = 0.0f;
                    // Type 37 with a negative second value ends the flight.
                    if (apply && IsFlying()) Self().EndFlight();
                }
                break;
        }
    }
    constexpr int kBuffHelpEntry = 9;
    if (apply && b.help == 1) CHelperManager::GetInstance().SetHelperDone(kBuffHelpEntry);
    // Runs for a free slot or an unlisted type too, so the stored speed is brought up to date
    // after every call with a valid slot number.
    RefreshMoveSpeed();
}

// Compares a new row with the buff held in the slot. A held level of 3 accepts another level 3,
// except for kind 21, which needs at least 4. With no valid slot or no row for the held buff there
// is nothing to compare, and the answer is yes.
bool MoverExCombat::CanStackBuff(int slot, const TB_BUFF& row) const {
    if (slot < 0 || slot >= CMoverBuff::SLOT_COUNT) return true;
    const TB_BUFF* held = CTableManager::FindBuff(const_cast<MoverExCombat*>(this)->GetBuffSlot(slot).buffId);
    if (!held) return true;
    // Buffs of kind 21 replace only a lower level.
    constexpr int kKindRaisedOnly = 21;
    return row.kind == kKindRaisedOnly ? row.level > held->level : row.level >= held->level;
}

bool MoverExCombat::IsClearBuff(std::uint16_t buffId, std::uint8_t mask) const {
    BuffRowView row;
    if (!LookupBuffRow(buffId, row)) {
        CDebugLog::ShowLog(0, "IsClearBuff>> not exist buff id. (%d)", buffId);
        return true;
    }
    return (row.clearProtection & mask) == 0;
}

// The own player can receive every buff that has a row; other movers only those whose row is
// marked for everyone.
bool MoverExCombat::CanReceiveBuff(std::uint16_t buffId) const {
    BuffRowView row;
    return LookupBuffRow(buffId, row) && (IsMyPlayer() || row.everyone == 1);
}

bool MoverExCombat::HasBuffEffectType(std::uint8_t type) const {
    return FindBuffByEffectType(type) >= 0;
}

// Adds the stats of all type 10 buffs this owner gave. Nothing records that they were added, so a
// second call adds them again: each call needs one matching RemoveOwnerAuras.
void MoverExCombat::ApplyOwnerAuras(std::uint32_t ownerId) {
    for (int s = 0; s < CMoverBuff::SLOT_COUNT; ++s) {
        CMoverBuff& b = GetBuffSlot(s);
        if (!b.IsFree() && b.effectType == 10 && b.ownerId == ownerId)
            for (int i = 0; i < 3; ++i) AddStat(b.statIds[i], b.statValues[i]);
    }
}

void MoverExCombat::RemoveOwnerAuras(std::uint32_t ownerId) {
    for (int s = 0; s < CMoverBuff::SLOT_COUNT; ++s) {
        CMoverBuff& b = GetBuffSlot(s);
        if (!b.IsFree() && b.effectType == 10 && b.ownerId == ownerId)
            for (int i = 0; i < 3; ++i) RemoveStat(b.statIds[i], b.statValues[i]);
    }
}

void MoverExCombat::RefreshMoveSpeed() {
    SetStoredMoveSpeed(CalcMoveSpeed());
}

// Decides whether the own player sees numbers and texts over this mover. With the own player or a
// party member involved, as victim or as attacking player, the matching option decides. Without an
// own player nothing is shown.
bool MoverExCombat::IsDamageInfoVisible(std::uint32_t attackerId) const {
    CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!me) return false;
    const hkvVec3 d = GetPosition() - static_cast<const CMoverEx*>(me)->GetPosition();
    // The squared distance avoids a root: the limit is 5000 units, height included.
    if (d.x * d.x + d.y * d.y + d.z * d.z > 25000000.0f) return false;
    const CGameOption& options = COptionManager::GetInstance().m_Game;
    const std::uint32_t myId = static_cast<const CMoverEx*>(me)->GetID();
    const CMoverEx* attacker =
        attackerId != kNoAttacker && attackerId != 0 ? g_pObjectMng->GetMoverObject(attackerId) : nullptr;
    const bool attackerIsPlayer = attacker && attacker->GetType() == TYPE_PLAYER;
    if (GetType() == TYPE_PLAYER) {
        if (GetID() == myId) return options.myDamageInfoShow;
        if (IsPartyMemberOfMine(GetID())) return options.allyDamageInfoShow;
        // Another player outside the party shows damage only in a versus maze, and only from a
        // known attacker that is a player or a monster whose owner is one.
        if (!CObjectMng::IsVersusMaze() || !attacker) return false;
        if (attackerIsPlayer) return true;
        const auto* summon = dynamic_cast<const CMonster*>(attacker);
        const CMoverEx* summoner = summon ? g_pObjectMng->GetMoverObject(summon->m_dwOwnerID) : nullptr;
        return summoner && summoner->GetType() == TYPE_PLAYER;
    }
    // A victim that is not a player shows all damage that does not come from a player, including
    // damage without a known attacker.
    if (!attackerIsPlayer) return true;
    if (attacker->GetID() == myId) return options.myAttackInfoShow;
    if (IsPartyMemberOfMine(attacker->GetID())) return options.allyAttackInfoShow;
    return CObjectMng::IsVersusMaze();
}

namespace {
// One number call of the damage display: style, colour, sign, scatter, follow.
struct NumberCall {
    int style, colour;
    bool sign, scatter, follow;
};
void ShowNumber(const NumberCall& call, const hkvVec3& at, std::int64_t amount) {
    hkvVec3 position = at;
    g_DamageVisualizer.ShowDamageNumber(call.style, call.colour, position, amount, call.sign, call.scatter, call.follow);
}
}  // namespace

// Draws the number and the label of one hit. A negative amount is drawn as a positive number in
// its own style and gets no label. An amount of 0 shows nothing unless the mover is invincible.
// The kinds are those GetDamageTextKind returns.
void MoverExCombat::ShowDamageNumber(std::int64_t amount, std::uint8_t kind, bool showText, std::uint32_t flags) {
    // A monster's display flags may hide its numbers (bit 0) or texts (bit 3).
    const std::uint8_t display = DisplayFlagsOf(*this);
    const bool numbers = !(display & 1), texts = !(display & 8);
    const hkvVec3 at(GetPosition().x, GetPosition().y, GetPosition().z + GetDamageTextHeight());
    if (GetDefenseType() == DEF_INVINCIBLE && amount >= 0) {
        // GetDamageTextKind makes the same test: a hit with flag 0x10 on a mover without immunity
        // is not reported as immune, so no label appears for it here.
        if ((flags & 0x10) && !IsImmunityStatus(0xFFFFFFFFu)) return;
        if (GetHitEffectStatus(8) == 0 && showText && texts) g_DamageVisualizer.ShowDamageLabel(0, 13, at);
        return;
    }
    if (amount == 0) return;
    if (amount < 0) {
        if (numbers) ShowNumber({1, 2, true, true, false}, at, -amount);
        return;
    }
    // c is false for the critical kind 4 and m is false for the second kind 1; together they
    // choose the style and colour below.
    const bool c = kind != 4, m = kind != 1;
    if (numbers) {
        if (IsMyPlayer()) {
            ShowNumber(c ? (m ? NumberCall{3, 5, true, true, true} : NumberCall{3, 3, true, true, true})
                         : NumberCall{2, 5, true, true, true},
                       at, amount);
        } else if (IsPlayerClass()) {
            if (IsPartyMemberOfMine(GetID()))
                ShowNumber(c ? NumberCall{1, 6, true, true, false} : NumberCall{2, 6, true, true, false}, at, amount);
            else
                ShowNumber(c ? NumberCall{1, 0, false, true, false} : NumberCall{2, 1, false, true, false}, at, amount);
        } else {
            ShowNumber(!c ? NumberCall{2, 1, false, true, false}
                          : (m ? NumberCall{1, 0, false, true, false} : NumberCall{0, 4, false, false, false}),
                       at, amount);
        }
    }
    if (!showText) return;
    // A critical hit gets its label only along with its number; with numbers hidden it falls to
    // the next branch, whose list does not contain kind 4.
    if (kind == 4 && numbers) {
        g_DamageVisualizer.ShowDamageLabel(0, 9, at);
    } else if (m || !numbers) {
        // The label number is the kind plus 4, so a guard of kind 6 shows label 10. Kinds 6, 7, 8
        // and 11 ignore the display flags, 12 and 13 need numbers to be allowed, and 9 and 10 need
        // texts.
        const bool shown = kind == 6 || kind == 7 || kind == 8 || kind == 11 || ((kind == 12 || kind == 13) && numbers) ||
                           ((kind == 9 || kind == 10) && texts);
        if (shown) g_DamageVisualizer.ShowDamageLabel(0, kind + 4, at);
    } else if (!IsMyPlayer()) {
        g_DamageVisualizer.ShowDamageLabel(0, 7, at);
    }
}
