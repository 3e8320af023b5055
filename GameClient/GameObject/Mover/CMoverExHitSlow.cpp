// Hit slow of victims and attackers, the counter stance and the charge gauge.
#include <bit>
#include <cmath>
#include <cstring>

#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/AttackArea.h"
#include "Win32/CrtRandom.h"

namespace {

// Slow factor by hit strength; index 0 is never used (strength 0 gives no
// slow) and strengths past the table give none either.
constexpr float kHitSlowFactor[15] = {0.1f, 1.0f, 1.0f, 1.0f, 1.0f, 0.35f, 0.5f, 1.25f,
                                      0.75f, 1.25f, 0.2f, 0.25f, 0.75f, 1.5f, 1.5f};
constexpr int kHitSlowChainLength = 5;
constexpr float kHitSlowBlockSeconds = 5.0f;
constexpr float kOwnSlowRate = 0.005f;

// The judgment's hit-slow values. The file keeps the reaction rate, the
// delay and the attacker's own slow as 4-byte words (values 78, 80, 81);
// they hold floats.
float WordAsFloat(std::uint32_t word) { return std::bit_cast<float>(word); }
float ReactionRateOf(const AttackJudgmentTrigger& t) { return WordAsFloat(t.value78); }
float DelayOf(const AttackJudgmentTrigger& t) { return WordAsFloat(t.value80); }
float OwnSlowOf(const AttackJudgmentTrigger& t) { return WordAsFloat(t.value81); }

}  // namespace

void MoverExCombat::SetOwnSlowTime(float seconds) {
    m_fOwnSlowTime = seconds;
    if (seconds > 0.0f)
        CMover::SetSlowTime(seconds, kOwnSlowRate);
    else
        CMover::SetSlowTime(0.0f, GetNormalAnimationSpeed());
}

float MoverExCombat::ComputeHitSlowTime(float time, int strength, int defenseType, int ignored) {
    (void)ignored;
    if (defenseType != 0 || strength <= 0 || strength >= static_cast<int>(std::size(kHitSlowFactor))) return 0.0f;
    return time * kHitSlowFactor[strength];
}

void MoverExCombat::ApplyHitSlow(float rate, float time, float delay) {
    if (time == 0.0f || m_fHitSlowBlock > 0.0f) return;
    if (++m_nHitSlowCount >= kHitSlowChainLength) m_fHitSlowBlock = kHitSlowBlockSeconds;
    m_fHitSlowRate = rate;
    m_fHitSlowTime += time;
    if (delay > 0.0f) {
        m_fHitSlowDelay = delay;
        SetReactionRate(1.0f);
    } else {
        CMover::SetSlowTime(m_fHitSlowTime, rate);
        SetReactionRate(rate);
    }
}

void MoverExCombat::UpdateHitSlow(float dt) {
    if (m_fHitSlowBlock > 0.0f) m_fHitSlowBlock = std::fmax(0.0f, m_fHitSlowBlock - dt);
    if (m_fHitSlowDelay > 0.0f) {
        m_fHitSlowDelay -= dt;
        if (m_fHitSlowDelay <= 0.0f) {
            m_fHitSlowDelay = 0.0f;
            CMover::SetSlowTime(m_fHitSlowTime, m_fHitSlowRate);
            SetReactionRate(m_fHitSlowRate);
        }
    } else if (m_fHitSlowTime > 0.0f) {
        m_fHitSlowTime -= dt;
        if (m_fHitSlowTime <= 0.0f) {
            m_nHitSlowCount = 0;
            m_fHitSlowTime = 0.0f;
            SetReactionRate(1.0f);
        }
    }
}

void MoverExCombat::ResetHitSlow() {
    CMover::SetSlowTime(0.0f, GetNormalAnimationSpeed());
    m_nHitSlowCount = 0;
    m_fHitSlowTime = 0.0f;
    m_fHitSlowDelay = 0.0f;
    SetReactionRate(1.0f);
}

void MoverExCombat::ResumeHitSlow() {
    if (m_fHitSlowTime <= 0.0f) return;
    m_fHitSlowDelay = 0.0f;
    CMover::SetSlowTime(m_fHitSlowTime, m_fHitSlowRate);
    SetReactionRate(m_fHitSlowRate);
    // The skill ends when what is left of its animation has played at the
    // speed it runs at now.
    const float speed = GetAnimSpeed();
    if (m_fSkillEndTimer <= 0.0f || !(speed > 0.0f)) return;
    const VAnimationEntity_cl& anim = GetAnimEntity();
    const float left = anim.GetSequenceLength() - anim.GetSequenceTime();
    if (left > 0.0f) m_fSkillEndTimer = left / speed;
}

void MoverExCombat::ApplyHitSlowOf(CMoverEx& victim, const AttackJudgmentTrigger& trigger) {
    if (trigger.hitSlowTime <= 0.0f) return;
    const int strength = trigger.damageClass & 0xFF;
    const float slow =
        ComputeHitSlowTime(trigger.hitSlowTime, strength, victim.GetDefenseType(), trigger.slowLevel & 0xFF);
    if (trigger.damageClass != 0 && slow > 0.0f) victim.ApplyHitSlow(ReactionRateOf(trigger), slow, DelayOf(trigger));
}

void MoverExCombat::ApplyOwnHitSlowOf(const AttackJudgmentTrigger& trigger) {
    const float own = OwnSlowOf(trigger);
    if (own > 0.0f) SetOwnSlowTime(own);
}

// ---- Counter stance ------------------------------------------------------------

void MoverExCombat::SetCounterStance(float nearDistance, float farDistance, float width, const char* animation,
                                int chance, float time) {
    m_fCounterNear = nearDistance;
    m_fCounterFar = farDistance;
    m_fCounterWidth = width;
    std::memset(m_szCounterAnimation, 0, sizeof m_szCounterAnimation);
    if (animation) std::strncpy(m_szCounterAnimation, animation, sizeof m_szCounterAnimation - 1);
    m_nCounterChance = chance;
    m_fCounterTime = time;
    m_bCounterStance = 1;
}

bool MoverExCombat::TryCounter() {
    // The roll may equal the chance: 10000 always counters, 0 only on a
    // roll of 0.
    if (!m_bCounterStance) return false;
    if (QmRand() % 10000 > m_nCounterChance) return false;
    CMoverEx* hitter = g_pObjectMng ? g_pObjectMng->GetMoverObject(GetHitID()) : nullptr;
    if (!hitter) return false;
    // The box in front of the mover from the near to the far distance.
    const hkvVec3 position = GetPosition();
    const hkvVec3 facing = GetFacingVector();
    tagATTACK_AREA area{};
    area.shape = 1;
    area.centre[0] = position.x + facing.x * m_fCounterNear;
    area.centre[1] = position.y + facing.y * m_fCounterNear;
    area.centre[2] = position.z;
    area.facing[0] = facing.x;
    area.facing[1] = facing.y;
    area.yaw = GetYaw();
    area.width = m_fCounterWidth;
    area.length = m_fCounterFar - m_fCounterNear;
    // The height band: the mover's collision height and 200 above and below.
    area.topHeight = position.z + GetCollisionHeight() + 200.0f;
    area.bottomHeight = position.z - 200.0f;
    area.hitPart = kNoHitPart;
    return hitter->IsAttackDecision(area) == 0;
}

void MoverExCombat::EndCounterStance() {
    m_fCounterTime = 0.0f;
    m_bCounterStance = 0;
    if (m_szCounterAnimation[0] != '\0') {
        // The strike plays on: the sub-combo chain is reset, not ended (its
        // end would clear the strike's motion before its cut).
        ChangeMotion(m_szCounterAnimation, true);
        DropSubCombo();
    }
}

// ---- Charge gauge ----------------------------------------------------------------

void MoverExCombat::StartCharge(float rate, float max, float duration) {
    m_fChargeSlowRate = rate;
    m_fChargeMax = max;
    m_fChargeDuration = duration;
    m_fChargeElapsed = m_fChargeGaugeTime = m_fChargeValue = 0.0f;
}

void MoverExCombat::UpdateChargeValue() {
    // A charge of no duration holds no value.
    m_fChargeValue = m_fChargeDuration > 0.0f ? m_fChargeMax * m_fChargeGaugeTime / m_fChargeDuration : 0.0f;
}

void MoverExCombat::ApplyChargeSlow() {
    if (m_fChargeSlowRate <= 0.0f) return;
    const float speed = GetAnimSpeed();
    CMover::SetSlowTime((m_fChargeDuration - m_fChargeElapsed) * speed / m_fChargeSlowRate, m_fChargeSlowRate);
    // The animation runs at the slow rate while the slow lasts; the think's
    // countdown gives the normal speed back when it ends.
    if (GetSlowTime() > 0.0f) SetAnimSpeed(m_fChargeSlowRate);
    // A running skill-end timer moves to what is left of the animation at
    // the speed it ran at when the slow began.
    if (m_fSkillEndTimer <= 0.0f || !(speed > 0.0f)) return;
    const VAnimationEntity_cl& anim = GetAnimEntity();
    const float left = anim.GetSequenceLength() - anim.GetSequenceTime();
    if (left > 0.0f) m_fSkillEndTimer = left / speed;
}

void MoverExCombat::ResetCharge() {
    m_fChargeSlowRate = 1.0f;
    m_fChargeMax = m_fChargeDuration = m_fChargeElapsed = m_fChargeGaugeTime = m_fChargeValue = 0.0f;
}

void MoverExCombat::EndCharge() {
    CMover::SetSlowTime(0.0f, GetNormalAnimationSpeed());
    m_fChargeDuration = 0.0f;
    m_fChargedTime = 0.0f;
}
