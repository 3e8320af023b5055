// The UserData events of a skill's timeline: one handler per kind 1..23.
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Mover/CMoverEx.h"
#include "Scene/SceneManager.h"
#include "Table/CTableManager.h"

namespace {

using UserDataHandler = void (*)(CMoverEx&, int a, int b, float duration);

// Kinds that do nothing in this client: 5, 11, 13, 20, and 16 (the boss
// death directing belongs to the AI scripts of monsters).
void None(CMoverEx&, int, int, float) {}

}  // namespace

// One entry per kind, in kind order (index = kind - 1).
struct MoverExCombat::UserDataRules {
    static void Hover(CMoverEx& m, int, int, float) { m.m_fHoverTime = 0.0f; }
    static void Dash(CMoverEx& m, int a, int, float duration) {
        // Other movers ignore the event, so a dash from the timeline starts on the local player's
        // mover alone.
        if (!m.IsMyPlayer()) return;
        // a = -1 puts the mover next to the target at once; otherwise the
        // event's length is the dash's speed, within 5000 seconds.
        if (a == -1)
            m.DashToTarget(0.0f, 0.0f, 100.0f, false);
        else
            m.DashToTarget(duration, 5000.0f, 100.0f, false);
    }
    static void Guard(CMoverEx& m, int a, int, float) {
        // Changes a DEF_RESTORE defence that is already running and passes its present time back
        // in. The mask keeps the low byte, so a = 257 sets 1.
        if (m.GetDefenseType() == DEF_RESTORE) m.SetActionDefense(a & 0xFF, m.GetActionDefenseTime());
    }
    static void Sound(CMoverEx& m, int, int, float) { m.PlayGroundMaterialEffect(nullptr); }
    static void EnterPrefab(CMoverEx& m, int, int, float) { m.EnterSkillPrefab(); }
    static void LeavePrefab(CMoverEx& m, int, int, float) { m.LeaveSkillPrefab(); }
    static void JumpLanding(CMoverEx& m, int a, int, float) { m.SetJumpLandingToTarget(a); }
    static void SpeedReduction(CMoverEx& m, int a, int, float) {
        // A positive a removes the reduction; zero or less brings back the mover's base value.
        m.m_fSpeedReduction = a > 0 ? 0.0f : m.GetBaseSpeedReduction();
    }
    static void StartSkill(CMoverEx& m, int a, int, float) {
        // An unknown skill must be turned away before the writes below, or the mover would be left
        // in a skill without a row.
        if (a <= 0 || !CTableManager::FindSkill(static_cast<std::uint32_t>(a))) return;
        m.SetCurSkillTableIdx(a);
        m.SetCurSkillRow(a);
        m.SetStatus(ST_TURN_LOCK);
        m.m_bSkillStarted = 1;
        // Enters phase 3 directly and, unlike MoverExCombat::StartSkill, asks for no animation.
        m.m_nSkillPhase = 3;
    }
    static void ReactionOverride(CMoverEx& m, int a, int, float duration) {
        if (!SceneManager::GetInstance().IsCurrentScene("PlayScene")) return;
        m.m_nReactionOverride = a;
        // UpdateReactionOverride counts this down and then clears the override. With a duration of
        // zero or less it counts nothing, so the value stays until it is written again.
        m.m_fReactionOverrideTime = duration;
        if (a == 1) {
            m.SendMoverMsg(1, 0.0f);
            m.SetAirHeight(0.0f);
        }
    }
    static void AirStatus(CMoverEx& m, int, int, float) {
        // EndSkill clears this status together with the turn lock.
        if (m.m_iCurSkillRow != 0 && m.m_bSkillAirStatus) m.SetStatus(ST_AIR_SKILL);
    }
    static void WeaponTarget(CMoverEx& m, int a, int, float) {
        m.m_bUseWeaponTarget = a;
        if (a == 0) m.ResetWeaponTarget();
    }
    static void StanceLock(CMoverEx& m, int, int, float) { m.m_bStanceLock = 1; }
    // A mover that runs an AI script starts the boss death directing.
    static void BossDeath(CMoverEx& m, int, int, float duration) {
        const auto* monster = dynamic_cast<const CMonster*>(&m);
        if (monster && monster->GetAiScript()) m.SetBossDeathDirecting(true, duration);
    }
    static void TurnSpeed(CMoverEx& m, int a, int, float) {
        if (a == 1000) return;
        if (a > 0) {
            m.m_bTurnSpeedOverride = true;
            // With a turn speed of 200, an event of a = 500 stores 200 and turns at 500; a later a
            // = 0 gives 200 back. The value 1000 changes nothing.
            m.m_fSavedTurnSpeed = m.m_fTurnSpeed;
            m.m_fTurnSpeed = static_cast<float>(a);
        } else {
            m.m_bTurnSpeedOverride = false;
            m.m_fTurnSpeed = m.m_fSavedTurnSpeed;
        }
    }
    static void ClearEffects(CMoverEx& m, int, int, float) { m.ClearAlwaysContainerEffects(); }
    static void KeepGaugeStart(CMoverEx& m, int a, int, float) {
        // The event carries thousandths: a = 2500 passes 2.5.
        m.StartSkillKeepGauge(1, static_cast<float>(a) / 1000.0f);
    }
    static void KeepGauge(CMoverEx& m, int a, int, float duration) { m.SetSkillKeepGauge(a, duration); }
    static void BladeSurface(CMoverEx& m, int a, int, float) { m.ShowBladeSurface(a); }

    // The position is the kind: StartSkill stands tenth and answers kind 10. The None entries hold
    // their places, and removing one would shift every later kind. Kind 16 acts just for monsters
    // with an AI script.
    static constexpr UserDataHandler kKinds[23] = {
        Hover,          Dash,       Guard,         Sound,       None,       EnterPrefab,    LeavePrefab, JumpLanding,
        SpeedReduction, StartSkill, None,          ReactionOverride, None,  AirStatus,      WeaponTarget, BossDeath,
        StanceLock,     TurnSpeed,  ClearEffects,  None,        KeepGaugeStart, KeepGauge,  BladeSurface,
    };
};

void MoverExCombat::OnUserDataEvent(int kind, int a, int b, float duration) {
    // Keeps the index within the table: kind 1 reads entry 0 and kind 23 entry 22.
    if (kind < 1 || kind > 23) return;
    UserDataRules::kKinds[kind - 1](Self(), a, b, duration);
}

void MoverExCombat::UpdateReactionOverride(float dt) {
    if (m_fReactionOverrideTime <= 0.0f) return;
    m_fReactionOverrideTime -= dt;
    // A step may overshoot: with 0.05 left and dt 0.1 the time falls to -0.05, is set to 0, and
    // the override ends in the same call. Later calls then return at the first test.
    if (m_fReactionOverrideTime <= 0.0f) m_fReactionOverrideTime = 0.0f, m_nReactionOverride = 0;
}
