// The damage frame: combat-log lines, hit pushes, the test client's own hit
// values and the hit record handed to the target.
#include "Combat/SkillDamage.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "Combat/AttackJudgment.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Mover/SkillHitInfo.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/AttackArea.h"
#include "System/General.h"
#include "System/GeneralHelpers.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_SKILL.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "Win32/CrtRandom.h"
#include "System/FrameStageClock.h"

namespace {

// Turns one entry of the shared attack-target arrays into a log line and a hit on the target.
// ShowSkillDamage leads: it logs the damage, settles push, fly speed and yaw, fills a SkillHitInfo
// and hands it to the target. In test-client mode ComputeAttackTargetResult first writes push,
// defence type and gauge into the arrays, with ComputeHitPush giving the push; otherwise the
// arrays are read as they stand. Either way the record is filled from the same arrays, so damage,
// flags and reaction type must be in the entry before the call.
constexpr std::uint32_t kAttributeTextBase = 48330;
// An attacker with this status bit hits with damage class 4, whatever class the judgment names.
constexpr std::uint32_t kStatusForcedClass4 = 0x100000;

// Push scaling by the weight-rank difference (attacker minus target) of
// judgments that scale by weight: the first row whose range holds it.
struct WeightRankFactor {
    int low, high;
    float factor;
};
// An attacker two ranks above the target pushes 1.35 times as far, one two or three ranks below
// 0.65 times, and one four or more below not at all.
constexpr WeightRankFactor kWeightRankFactors[] = {
    {2, INT_MAX, 1.35f},
    {-3, -2, 0.65f},
    {INT_MIN, -4, 0.0f},
};

float WeightRankScale(int difference) {
    for (const WeightRankFactor& row : kWeightRankFactors)
        if (difference >= row.low && difference <= row.high) return row.factor;
    // Differences of -1, 0 and 1 match no row and leave the push unscaled.
    return 1.0f;
}

// The same range also decides that ComputeHitPush leaves the push unturned and that
// ComputeAttackTargetResult keeps it relative to the target. A change here moves all three rules.
bool IsWeightScaledKind(int kind) { return kind >= 2 && kind <= 4; }

float YawTowards(const hkvVec3& from, const hkvVec3& to) {
    return CMover::GetYawFromVector(to.x - from.x, to.y - from.y);
}

void AppendDecimal(std::wstring& out, std::int32_t value) {
    char digits[16];
    // to_chars writes no terminator, so the returned pointer marks the end. The longest value,
    // -2147483648, takes 11 of the 16 characters.
    char* const end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
    out.append(digits, end);
}

// The texts of a combat-log line, written into kept strings.
struct CombatLogTexts {
    std::wstring text;
    std::wstring amount;
    std::wstring attribute;
};

// Every hit on or by the local player writes a line: the texts are kept
// from hit to hit, with room made before the first.
struct KeptCombatLogTexts : CombatLogTexts {
    KeptCombatLogTexts() {
        text.reserve(64);
        amount.reserve(16);
        attribute.reserve(48);
    }
} g_CombatLogTexts;

// With damage 120, attribute damage 30 and flags 0x45, the top three bits give 0x45 >> 5 = 2, so
// text 48332 is formatted with "+30" and the result is "120(", that text and ")".
void FillCombatLogText(CombatLogTexts& out, std::int32_t damage, std::int32_t attributeDamage,
                       std::uint8_t damageFlags) {
    out.text.clear();
    if (damage <= 0) return;
    AppendDecimal(out.text, damage);
    if (attributeDamage < 1) return;
    out.amount.assign(L"+");
    AppendDecimal(out.amount, attributeDamage);
    // Points into out.amount, which must stay unchanged until the text has been formatted.
    const wchar_t* const texts[1] = {out.amount.c_str()};
    FormatUITextWInto(out.attribute, kAttributeTextBase + (damageFlags >> 5), 1, texts);
    out.text += L"(";
    out.text += out.attribute;
    out.text += L")";
}

void WriteCombatLog(CMoverEx& attacker, CMoverEx& target, int index) {
    auto* chat = FindInGameDialog<ChattingDialog_cl>();
    if (!chat || g_nAttackTargetDamage[index] <= 0) return;
    CombatLogTexts& texts = g_CombatLogTexts;
    FillCombatLogText(texts, g_nAttackTargetDamage[index], g_nAttackTargetAttrDamage[index],
                      g_bAttackTargetDamageFlag[index]);
    const std::wstring& text = texts.text;
    if (text.empty()) return;
    const std::uint32_t me = g_pObjectMng ? g_pObjectMng->GetMyPlayerID() : 0xFFFFFFFFu;
    // A monster's hit is logged as the local player's own when that player owns the monster.
    CMoverEx* owner = attacker.GetType() == CGameObject::TYPE_MONSTER ? attacker.GetOwner() : nullptr;
    if (attacker.IsMyPlayer() || (owner && owner->GetID() == me)) chat->ReceiveSystemMessage(0, 5, text, L"", 0);
    // A separate test and not an else: a player who hits himself gets both lines.
    if (target.IsMyPlayer()) chat->ReceiveSystemMessage(1, 6, text, L"", 0);
}

}  // namespace

std::wstring CombatLogText(std::int32_t damage, std::int32_t attributeDamage, std::uint8_t damageFlags) {
    // Uses strings of its own, so a caller never disturbs the kept texts of the running log.
    CombatLogTexts texts;
    FillCombatLogText(texts, damage, attributeDamage, damageFlags);
    // A member of a local is not moved on return by itself; without the move the text would be
    // copied.
    return std::move(texts.text);
}

// Builds the push unturned, with the distance on negative y and the height on z, scales it, and
// turns it by yaw as the last step. A refused hit returns before yaw is touched, while a judgment
// without damage factor still changes yaw but leaves the push zero.
void ComputeHitPush(hkvVec3& push, CMoverEx* attacker, CMoverEx* target, const AttackJudgmentTrigger* t,
                    const hkvVec3& origin, float& yaw) {
    push = hkvVec3();
    if (!attacker || !target || !t) return;
    // Both damage-motion bits (no knock-up, no knock-back) refuse every push.
    if ((target->GetReactionImmunity() & 3) == 3 || target->GetDefenseType() > CMoverEx::DEF_GUARD ||
        target->GetOwner() == attacker)
        return;
    yaw += t->reactionYawOffset;
    // For a monster's judgment wider than 180 degrees, the direction to the target replaces the
    // yaw, offset included.
    if (attacker->GetType() == CGameObject::TYPE_MONSTER && t->areaAngle > 180.0f)
        yaw = YawTowards(attacker->GetPosition(), target->GetPosition());
    if (t->damageFactor <= 0.0f) return;

    const int kind = static_cast<int>(t->reactionKind & 0xFFu);
    const int mode = t->pushDirectionMode;
    // Mode 3 pushes by the exact distance. The others add -20 to 20, so a distance of 100 gives a
    // y from -120 to -80.
    push.y = mode == 3 ? -t->pushDistance : -(t->pushDistance + static_cast<float>(QmRand() % 41 - 20));
    push.z = target->IsFlying() ? t->pushHeightInAir : t->pushHeightOnGround;
    // Kind 6 keeps just the height and skips the weight scaling.
    if (kind == 6) {
        push.y = 0.0f;
    } else if (t->value98 && IsWeightScaledKind(kind)) {
        push *= WeightRankScale(attacker->GetWeightRank() - target->GetWeightRank());
    }
    if (target->GetDefenseType() == CMoverEx::DEF_GUARD) push *= 0.5f;
    // The factors multiply: a y of -100 with rank difference 2, a guard and a bonus of 0.2 becomes
    // -100 * 1.35 * 0.5 * 1.2 = -81. The height is scaled alike.
    if (const float bonus = attacker->GetPushBonus(); bonus > 0.0f) push *= 1.0f + bonus;

    // These kinds hand back the push in its unturned form.
    if (IsWeightScaledKind(kind) || kind == 6) return;
    float turn = 0.0f;
    switch (mode) {
        // Spreads the direction by up to 7.5 degrees to each side, in half-degree steps.
        case 1: turn = yaw + static_cast<float>(QmRand() % 31 - 15) * 0.5f; break;
        case 2:
            // Takes the angle from the target to the origin in degrees. An origin straight along
            // +x gives 0 - 90 = -90, which the next step wraps to 270.
            turn = std::atan2(origin.y - target->GetPosition().y, origin.x - target->GetPosition().x) * 57.295776f -
                   90.0f;
            if (turn < 0.0f) turn += 360.0f;
            break;
        case 3: turn = yaw; break;
        default: return;
    }
    push = TurnByYaw(push, turn);
}

// Works out the values in order: push, fly speed, guard, then the gauge. The entry's reaction type
// must be set beforehand, as it decides whether the push stays relative.
void ComputeAttackTargetResult(hkvVec3& push, CMoverEx* attacker, CMoverEx* target, const AttackJudgmentTrigger* t,
                               const hkvVec3& origin, float& yaw, int index, float& flySpeed, bool& guard,
                               std::uint32_t skillId, std::uint8_t damageClass) {
    guard = false;
    if (!attacker || !target || !t || index < 0 || index >= kAttackTargetSlots) return;
    ComputeHitPush(push, attacker, target, t, origin, yaw);
    const int reaction = g_bAttackTargetReactionType[index];
    const bool flies = IsWeightScaledKind(reaction);
    // Other reactions get a world position in x and y, so a refused push becomes the target's own
    // place; z remains a height.
    if (!flies) push.x += target->GetPosition().x, push.y += target->GetPosition().y;
    // Comes after the position is added, so a judgment with neither class nor push ends as a true
    // zero, which ShowSkillDamage tests for.
    if (t->damageClass == 0 && t->pushDistance <= 0.0f && t->pushHeightOnGround <= 0.0f)
        push = hkvVec3();
    // Without a set speed, the horizontal length of the push serves: (0, -120) gives 120.
    if (flies) flySpeed = t->flySpeed > 0.0f ? t->flySpeed : std::sqrt(push.x * push.x + push.y * push.y);
    if (t->guardRoll == 1) {
        guard = target->RollHitGuard(attacker->GetID());
        // The record is filled from these arrays later, so a guarded hit reaches the target with
        // no damage.
        if (guard) g_nAttackTargetDamage[index] = 0, g_nAttackTargetAttrDamage[index] = 0;
    }
    g_vAttackTargetExtraMove[index] = push;
    g_fAttackTargetFlySpeed[index] = flySpeed;
    g_bAttackTargetDamageFlag[index] |= 0x08;
    g_byDefenceType[index] = target->GetDefenseType();
    g_dCurSuperArmorGage[index] = target->GetCurSuperArmorGage();

    if (g_byDefenceType[index] != CMoverEx::DEF_SUPER_ARMOUR || target->GetMaxSuperArmorGage() <= 0.0f ||
        target->GetCurSuperArmorGage() <= 0.0f)
        return;
    // Only this copy is lowered. The target's own gauge keeps its old value, and ShowSkillDamage
    // compares the two to see whether this hit broke the armour.
    double gauge = target->GetCurSuperArmorGage();
    const TB_SKILL* row = CTableManager::FindSkill(skillId);
    if (damageClass == 3 || damageClass == 4) {
        // Skills of type 9 leave the gauge to such hits.
        if (!row || row->type != 9) g_byDefenceType[index] = CMoverEx::DEF_NONE, gauge = 0.0;
    } else if (row) {
        const float value = row->superArmourDamage;
        gauge -= attacker->ComputeSkillDamage(target, value, row, t->damageFactor, 1.0f);
        // A gauge of 50 less 60 is held at 0 and ends the defence; less 20 it stays at 30 and the
        // armour holds.
        if (gauge <= 0.0) gauge = 0.0, g_byDefenceType[index] = CMoverEx::DEF_NONE;
    }
    g_dCurSuperArmorGage[index] = gauge;
}

void ShowSkillDamage(CMoverEx* attacker, CMoverEx* target, const AttackJudgmentTrigger* t, const hkvVec3& origin,
                     float yaw, float ignored, int index, std::uint32_t frameValue, std::uint32_t skillId,
                     std::uint8_t byteValue, bool forced) {
    const FrameStageClock::Scope stageScope(FrameStageClock::Stage::Combat);
    (void)ignored;
    if (!attacker || !target || index < 0 || index >= kAttackTargetSlots) return;
    // 1. The combat log.
    WriteCombatLog(*attacker, *target, index);
    // Without a judgment the entry still gets its log line, but no hit.
    if (!t) return;
    // 2, 3.
    float reactionYaw = yaw;
    std::uint8_t damageClass = static_cast<std::uint8_t>(t->damageClass & 0xFF);
    if (target->GetType() == CGameObject::TYPE_PLAYER && t->value140) damageClass = 3;
    // Tested last, so it wins over the class 3 given to a player target.
    if (attacker->IsStatus(kStatusForcedClass4)) damageClass = 4;
    // 4. The hit values.
    hkvVec3 push;
    float flySpeed = 0.0f;
    if (IsTestClientMode()) {
        bool guard = false;
        ComputeAttackTargetResult(push, attacker, target, t, origin, reactionYaw, index, flySpeed, guard, skillId,
                                  damageClass);
        // No server reports the hit here: the log does.
        CDebugLog::ShowLog(2, "TestClientHit>> %u hits %u: damage %d, HP %lld", attacker->GetID(), target->GetID(),
                           static_cast<int>(g_nAttackTargetDamage[index]), static_cast<long long>(target->GetHp()));
    } else {
        // Outside test-client mode nothing is computed into the entry; push and fly speed are
        // taken as found.
        push = g_vAttackTargetExtraMove[index];
        flySpeed = g_fAttackTargetFlySpeed[index];
        reactionYaw = GetDamageReactionYaw(attacker, target, t, yaw);
    }
    // 5.
    target->SetReactionRate(1.0f);
    const int kind = GetJudgmentKind(*t);
    // Overrides the yaw of both branches above, so the reaction follows the line from the
    // judgment's origin.
    if (kind != JUDGE_MELEE && t->pushDirectionMode == 2) reactionYaw = YawTowards(origin, target->GetPosition());
    // A height of 200 with offset 30 gives 130. Projectiles use the target's middle instead: a
    // collision height of 180 gives 70 to 110.
    float hitHeight = t->areaHeight / 2.0f + t->areaOffsetZ;
    if (kind == JUDGE_PROJECTILE || kind == JUDGE_PROJECTILE_OFFSET)
        hitHeight = RandomFloatInRange(-20.0f, 20.0f) + target->GetCollisionHeight() / 2.0f;
    // 6. The record.
    SkillHitInfo hit;
    hit.attackerId = attacker->GetID();
    hit.reactionKind = g_bAttackTargetReactionType[index];
    hit.damageClass = damageClass;
    hit.value97 = static_cast<std::uint8_t>(t->value97 & 0xFFu);
    hit.damageFlags = g_bAttackTargetDamageFlag[index];
    hit.damage = g_nAttackTargetDamage[index];
    hit.attributeDamage = g_nAttackTargetAttrDamage[index];
    hit.yaw = reactionYaw;
    hit.push[0] = push.x, hit.push[1] = push.y, hit.push[2] = push.z;
    hit.hitEffectId = static_cast<std::int32_t>(t->value64);
    hit.hitHeight = hitHeight;
    hit.value62 = t->value62;
    hit.value63 = t->value63;
    hit.flySpeed = flySpeed;
    hit.frameValue = frameValue;
    hit.skillId = skillId;
    hit.defenceType = g_byDefenceType[index];
    hit.superArmourGauge = g_dCurSuperArmorGage[index];
    hit.value100 = t->value100;
    hit.value103 = static_cast<std::uint8_t>(t->value103 & 0xFFu);
    hit.value102 = static_cast<std::uint8_t>(t->value102 & 0xFFu);
    hit.value101 = static_cast<std::uint8_t>(t->value101 & 0xFFu);
    hit.reserved2 = 0;
    hit.value104 = t->value104;
    hit.value105 = t->value105;
    hit.callerByte = byteValue;
    hit.value133 = t->value133;
    hit.damageFactor = t->damageFactor;
    hit.hitPart = g_byAttackTargetHitPart[index];
    // Set before the target handles the hit, and taken back at the end if no extra move is under
    // way.
    if (!push.isZero()) target->SetDamageMove(1);
    // 7. A forced reaction: by the caller, an armour broken by this hit, a
    // guard against a class-2 or class-4 hit, or the local player hit.
    const bool armourBroken = target->GetCurSuperArmorGage() > 0.0f && g_dCurSuperArmorGage[index] <= 0.0 &&
                              target->GetDefenseType() == CMoverEx::DEF_SUPER_ARMOUR;
    const bool guardBroken = target->GetDefenseType() == CMoverEx::DEF_GUARD && (damageClass == 2 || damageClass == 4);
    forced = forced || armourBroken || guardBroken || target->IsMyPlayer();
    // 8.
    if (forced || CGeneral::GetInstance().m_iMinimumEffect == 0) target->StartHitReaction(hit, forced);
    target->ProcessDamageInfo(hit);
    if (!target->IsExtraMoving()) target->SetDamageMove(0);
    // What the hit shows (its number, text and hit effect) is the target's
    // ProcessDamageInfo's.
}
