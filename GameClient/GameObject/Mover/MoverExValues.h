#pragma once
// The client mover's own state, in layout order, with the values a new mover
// starts with: hits and shakes, ability values, turning, speed and vertical
// motion, skills, combos, event boxes, fades, stealth, summons and akashic
// slots, visibility and dying, defence sources and hits, the skill-linked
// values, remote movement, forced movement and holds, event values and
// transformations. CMoverEx holds it as its base and reads it as its
// members.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Engine/hkvMat3.h"
#include "Engine/hkvMath.h"
#include "GameObject/Mover/MoverExParts.h"
#include "GameObject/Mover/ObjectHelpers.h"
#include "GameObject/Mover/SkillHitInfo.h"

class CMoverEffectHandler_cl;
class SubordinationComboTrigger;
class VDynamicMesh;
class VEventBox;
class vHavokRigidBody;
struct TB_HITVFX;

class MoverExValues {
protected:
    MoverExValues() = default;
    ~MoverExValues() = default;

    // ---- The mover's own state, in layout order, with the values a new
    // mover starts with (the plug-in's members are CMover's, HP and the
    // base ability values the derived classes'). ----
    // Read by every mover's frame, whatever it does (the steps' timers and
    // the flags that let a step return at once): together at the start of
    // this part, so that a frame that changes nothing touches few cache
    // lines; the rest of each step's state follows below by subject. The
    // event boxes and the last tested position, the effect handler (owned;
    // see DestroyEffectHandler), the weapon fade, the fall test; hit shake,
    // own slow time (the local-control flag is the plug-in's), the hit
    // stop's delay and block, turning and spinning, the summon set-up
    // timers, spawn invincibility, the plain timer, the idle motion, escape
    // damage, the shadow timer, the event object and the releasing
    // passenger; then the flags.
    mutable std::vector<VEventBox*> m_EventBoxes;
    CMoverEffectHandler_cl* m_pEffectHandler = nullptr;
    MoverExParts::AlphaFade m_WeaponFade;
    hkvVec3 m_vEventTestPos;
    hkvVec3 m_vFallTestPos;
    float m_fFallTimer = 0.0f;
    float m_fShakeTime = 0.0f;
    float m_fOwnSlowTime = 0.0f;
    float m_fHitSlowDelay = 0.0f;
    float m_fHitSlowBlock = 0.0f;
    float m_fTargetYaw = 0.0f;
    float m_fTurnDelay = 0.0f;
    float m_fSpinTime = 0.0f;
    float m_fSummonTimers[2] = {0.0f, 0.0f};
    float m_fSpawnInvincible = 0.0f;
    float m_fPlainTimer = 0.0f;
    float m_fIdleInterval = 5.0f;
    float m_fLastMotionStart = 0.0f;
    float m_fEscapeDamageTime = 0.0f;
    float m_fSingleImmunityTime = 0.0f;
    float m_fShadowTimer = 0.0f;
    int m_iDamageEffectState = 0;
    std::uint32_t m_uEventObjectId = 0;
    std::uint8_t m_nHoldState = MoverExParts::HOLD_FREE;
    std::uint8_t m_bSubComboActive = 0;
    bool m_bSkillEndFlags[2] = {false, false};
    bool m_bFallReported = false;
    bool m_bTurning = false;
    bool m_bTurningEnabled = true;
    bool m_bInMaze = false;
    bool m_bTurnImmediately = false;
    bool m_bFadePromotionWeapon = false;
    // Also read by every mover's frame, so kept beside the above: the hit
    // stop of the damage frames, the current skill and its timers, the event
    // boxes' batch generation, the summons (by object ID) and the buff-text
    // queue (their emptiness), the alpha fades, the reaction override time,
    // the carrier, the charge, the event move lock's end, the pose, the
    // screen markers and the turn and move-lock flags.
    int m_nHitSlowCount = 0;
    float m_fHitSlowRate = 1.0f;
    float m_fHitSlowTime = 0.0f;
    int m_iCurSkillRow = 0;
    MoverExParts::SkillState m_Skill;
    mutable std::uint32_t m_uEventBoxGeneration = 0;
    std::map<int, std::uint32_t> m_Summons;
    std::vector<std::uint16_t> m_BuffGainQueue;
    MoverExParts::AlphaFade m_AlphaFade;
    float m_fReactionOverrideTime = 0.0f;
    std::uint32_t m_dwCarrier = MoverExParts::kNoCarrier;
    int m_bChargeActive = 0;
    float m_fEventMoveLockEnd = 0.0f;
    int m_iPoseKind = 0;
    bool m_bTargetingMarker = false;
    bool m_bAutoTargetingMarker = false;
    bool m_bTurnToTarget = false;
    bool m_bRotateWhileGaze = false;
    bool m_bEventMoveLock = false;
    // The waypoint walker: the frame's arrival check reads its current id.
    CWaypointWalker m_WaypointWalker;

    // Last damage: the engine time of the last damage reaction.
    float m_fLastHitTime = 0.0f;
    // Hit shake: amplitude, time left and the counter of the side shake.
    float m_fShakeAmplitude = 0.0f;
    int m_iShakeCounter = 0;
    // Ability values the derived classes fill in and buffs change by index
    // (HP and the base values are the derived classes').
    MoverExParts::CombatStats m_CombatStats;
    float m_aStats[MoverExParts::kStatCount] = {};
    // Animation mode: the variant of a motion key and the weapon display.
    int m_iAnimationMode = 0;
    // Turning and speed.
    float m_fStuckTimer = 0.0f;
    float m_fMovePause = 0.0f;
    float m_fFinalYaw = 0.0f;
    float m_fPitchWeightTarget = 0.0f;
    float m_fWalkSpeed = 100.0f;
    float m_fRunSpeed = 300.0f;
    float m_fTurnSpeed = 720.0f;
    float m_fSavedTurnSpeed = 720.0f;
    float m_fTurnFactor1 = 1.0f;
    float m_fTurnFactor2 = 1.0f;
    // Vertical motion: jump, knock-up and fall.
    float m_fVerticalSpeed = 0.0f;
    float m_fAccumHeight = 0.0f;
    float m_fPreDelay = 0.0f;
    float m_fHangTime = 0.0f;
    float m_fElapsed = 0.0f;
    float m_fPrevHeight = 0.0f;
    float m_fVerticalDelta = 0.0f;
    float m_fGravity = 1960.0f;
    float m_fMaxJumpHeight = 300.0f;
    bool m_bVerticalActive = false;
    bool m_bSlowFall = false;
    bool m_bCurveOff = false;
    bool m_bUseCurve = false;
    // Move direction kind copied when a direction-refresh motion starts.
    std::uint8_t m_byMoveDirAtStart = 0;
    // Stance and phase.
    std::uint8_t m_byBattleStance = 0;
    int m_nSkillPhase = 0;
    int m_nSkillSubPhase = 0;
    int m_iSkillPartCount = 1;
    // Skill timers.
    int m_iSkillStep = 0;
    float m_fChargeTime = 0.0f;
    // Queue re-base flag of the next motion start.
    bool m_bRebaseOnStart = false;
    // Combo.
    int m_iComboCount = 0;
    int m_iComboLimit = -1;
    float m_fComboDelay = 0.0f;
    float m_fComboDeadline = 0.0f;
    // Hit effect row.
    const TB_HITVFX* m_pHitVFXRow = nullptr;
    // Event objects and the position of the last test. The boxes belong to
    // the scene's batch of the generation noted: a new batch lets them go,
    // and the lists are dropped before any use.
    mutable std::vector<VEventBox*> m_PositionBoxes;
    // Collision mesh.
    class VDynamicMesh* m_pCollisionMesh = nullptr;  // held by the mesh manager
    // Special damage motion, shield and the buff's motion.
    MoverExParts::SpecialDamageMotion m_SpecialDamage;
    std::map<std::uint16_t, float> m_SpecialOptions;
    int m_iShield = 0;
    std::int32_t m_nCurDurability = 0, m_nMaxDurability = 0;
    int m_iBuffMotion = -1;
    // Idle motion of the AI.
    int m_iIdlePercent = 20;
    // Mesh name.
    std::string m_strCollisionMesh;
    // Stealth.
    int m_iStealthFlags = 0;
    float m_fStealthTime = 0.0f;
    int m_iStealthKind = 0;
    int m_iStealthThreshold = 0;
    // Turn in place and the turn-speed override.
    bool m_bTurnMotionStarted = false;
    bool m_bTurnSpeedOverride = false;
    // Link target.
    std::uint32_t m_uLinkTarget = 0;
    // Weapon aim target, aura and screen markers.
    std::uint32_t m_uWeaponTarget = 0;
    int m_iAuraId = 0;
    float m_fAuraInterval = 0.0f;
    float m_fAuraEndTime = 0.0f;
    hkvVec3 m_vExtraMoveVector;
    int m_iAuraEffect = -1;
    // Super-armour effect.
    int m_iSuperArmourEffect = -1;
    // Target and buff-text queues.
    std::vector<std::uint32_t> m_TargetQueue;
    // Buff text, charge and aim.
    float m_fBuffGainDelay = 0.5f;
    float m_fChargedTotal = 0.0f;
    int m_bUseWeaponTarget = 0;
    // Event object.
    float m_fEventObjectTime = 0.0f;
    // Charge and multi-step skill state (the follow-up combo window).
    float m_fSubComboValue = 0.0f;
    float m_fSubComboTime = 0.0f;
    int m_nSubComboLimit = 0;
    int m_nSubComboCount = 0;
    int m_nSubComboAnim = -1;
    int m_nSubComboIndexA = -1;
    int m_nSubComboIndexB = -1;
    int m_nSubComboCountA = -1;
    int m_nSubComboCountB = -1;
    const SubordinationComboTrigger* m_pSubComboTrigger = nullptr;
    // Hit state.
    bool m_bSkillFreeTurn = true;
    std::uint8_t m_byHitReactionState = 0;
    // Die directing.
    bool m_bDieDirectingDone = false;
    // Motion freeze, spawn invincibility and the skill-end flags.
    std::uint8_t m_byMotionFreeze = 0;
    float m_fSkillEndTimer = 0.0f;
    // Hit mesh handle.
    int m_iHitMeshHandle = -1;
    // Skill start position and the motion being started.
    hkvVec3 m_vSkillStartPosition;
    int m_iStartingMotion = -1;
    // Flag sets and the collision filter group (-1: none).
    int m_iBuffFlagSet1 = 0;
    int m_iFlagSet2 = 0;
    int m_iFilterGroup = -1;
    // Shop preview.
    bool m_bPreview = false;
    // Pick highlight.
    std::uint8_t m_byPickHighlight = 0;
    // Fall test, its counter, flag and timer.
    int m_iFallCount = 0;
    // ---- end of the own state ----

    // Motion state.
    int m_iCurAnimKey = -1;
    std::uint8_t m_byUpperBodyState = 0;
    int m_iUpperBodyKey = -1;
    int m_iUpperActionCtrl = -1;
    std::uint8_t m_byVariantOverride = 0;
    float m_fMotionTimer = 0.0f;
    int m_iPendingHitMotion = -1;
    bool m_bEndRequest = false;
    bool m_bFollowUpPending = false;
    bool m_bKeepMotionAfterLanding = false;
    float m_fDownTimer = 3.0f;
    float m_fAirLoopTimer = 0.0f;
    bool m_bHeightJumpCollisionOff = false;
    float m_fMoverMsgValue = 0.0f;
    int m_iSkillDirectionMode = 0;
    bool m_bCarriesGrabbed = false;
    bool m_bAirborneSkill = false;

    // Movement state.
    int m_iStuckCount = 0;
    int m_iStuckLimit = 3;
    bool m_bStrafe = false;
    bool m_bHasTurnAnim = false;
    bool m_bHasBigTurnAnim = false;
    std::uint8_t m_byTurnVariant = 0;
    float m_fSpinSpeed = 0.0f;
    // Vertical motion.
    bool m_bVerticalFrozen = false;
    bool m_bInMazeKind6 = false;
    float m_fSkillMoveSpeed = 0.0f;

    int m_iCurrentWaypoint = 0;
    bool m_bSkillEffect = false;
    float m_fAlpha = 1.0f;
    // Fades.
    bool m_bWeaponsShown = true;
    int m_iShaderFadeKey = 0;
    bool m_bInvisibleMesh = false;
    // Summons and akashic slots (movers held by object ID).
    const MoverExParts::AkashicRecord* m_pAkashicRecord = nullptr;
    const MoverExParts::AkashicRecord* m_pPassiveAkashicRecord = nullptr;
    int m_nAkashicState = 0;
    std::uint32_t m_uAkashicObject = 0;
    int m_nPassiveAkashicState = 0;
    std::uint32_t m_uPassiveAkashicObject = 0;
    bool m_bTurnWithOwner = false;
    std::uint32_t m_uOwnerLink = 0;
    std::uint32_t m_uAkashicOwner = 0;
    bool m_bAkashicSecondSlot = false;
    std::string m_strAkashicDataKey;
    bool m_bAkashicParticles = false;
    bool m_bAkashicActions = false;
    bool m_bSummonHidden = false;
    bool m_bFollowOwnerOffset = false;
    hkvVec3 m_vOwnerOffset;
    bool m_bAllySummon = false;
    std::uint8_t m_bySummonAiOption = 0;
    float m_fSummonValue1 = 0.0f;
    float m_fSummonValue2 = 0.0f;
    int m_iStartedSkill = 0;
    hkvVec3 m_vJumpLanding;
    // Visibility, effects, event objects, dying.
    bool m_bHoldShown = false;
    std::uint32_t m_uRenderFlags = 0;
    float m_fDamageEffectValue = 0.0f;
    MoverExParts::ServerNoticeState m_ServerNotice;
    float m_fDeathTimer1 = 0.0f;
    float m_fDeathTimer2 = 0.0f;
    float m_fCorpseTime = 0.0f;
    std::uint8_t m_byObjectKind = 0;
    bool m_bHitDown = false;
    float m_fDieFadeTime = 0.0f;
    float m_fDieFadeElapsed = 0.0f;
    // Combat state (defence sources, hits, skills, buffs).
    MoverExParts::TimedDefense m_ActionDefense;
    MoverExParts::TimedDefense m_ServerDefense;
    std::vector<MoverExParts::TimedDefense> m_BuffDefense;
    std::uint32_t m_uDefenseBits = 0;
    int m_iActionDescDefense = 0;
    bool m_bAuxStance = false;
    std::int64_t m_iLastHitDamage = 0;
    bool m_bBreakMotion = false;
    float m_fBreakDuration = 0.0f;
    float m_fBreakTime = 0.0f;
    bool m_bHammer = false;
    float m_fHitCheckTime = 0.0f;
    bool m_bHitMark = false;
    float m_fPreDelayHit = 0.0f;
    int m_iSkillStepCount = 0;
    float m_fChargeInput[2] = {0.0f, 0.0f};
    float m_fInstantSkillTime = 0.0f;
    float m_BuffFactors[32] = {};
    float m_fBuffBonus = 0.0f;
    std::vector<std::pair<int, int>> m_ShieldMap;
    bool m_bDirectingFlag = false;
    bool m_bNoSpawn = false;
    float m_fPushYaw = 0.0f;
    float m_fPushSpeed = 0.0f;
    float m_fPushFactor = 1.0f;
    float m_fPushTotal = 0.0f;
    float m_fPushDone = 0.0f;
    // Skill hits.
    float m_fPushBonus = 0.0f;
    bool m_bDamageMove = false;
    bool m_bHitGuard = false;
    int m_iHitGuardChance = 0;
    SkillHitInfo m_LastSkillHit;
    int m_iSkillHitCount = 0;
    int m_iHitReactionCount = 0;
    bool m_bLastReactionForced = false;

    // ---- Members of the skill-linked block ----
    std::uint8_t m_bCounterStance = 0;
    float m_fCounterNear = 0.0f;
    float m_fCounterFar = 0.0f;
    float m_fCounterWidth = 0.0f;
    char m_szCounterAnimation[128] = {};
    int m_nCounterChance = 0;
    float m_fCounterTime = 0.0f;
    float m_fChargeSlowRate = 1.0f;
    float m_fChargeMax = 0.0f;
    float m_fChargeDuration = 0.0f;
    float m_fChargeElapsed = 0.0f;
    float m_fChargeGaugeTime = 0.0f;
    float m_fChargeValue = 0.0f;
    float m_fHoverTime = 0.0f;
    int m_bStanceLock = 0;
    float m_fSpeedReduction = 0.0f;
    int m_nReactionOverride = 0;
    bool m_bAimedAt = false;
    bool m_bSkillAirStatus = false;
    std::uint8_t m_bSkillStarted = 0;
    // ---- end of skill-linked members ----



    // ---- Members of the look-at block ----
    std::set<std::pair<std::uint16_t, std::uint32_t>> m_ContinuousMelee;  // (attack id, skill id)
    std::shared_ptr<class vHavokRigidBody> m_spRigidBody;
    // ---- end of look-at members ----

    // ---- Members of the remote movement block ----
    MoverExParts::RemoteTrace m_RemoteTrace;
    hkvVec3 m_vAttachOffset;
    std::uint8_t m_byStopByte = 0;
    float m_fStopValue = 0.0f;
    std::uint32_t m_dwTurnState = 0;
    bool m_bRemoteMoved = false;
    float m_fLastMoveTime = 0.0f;
    float m_fLastStopTime = 0.0f;
    hkvVec3 m_vObserverPos;
    hkvVec3 m_vObserverDir;
    // ---- end of remote movement members ----

    // ---- Members of the skill aids support block ----
    bool m_bRandomWalk = false;
    float m_fRandomWalkTime = 0.0f;
    bool m_bPullToCaster = false;
    bool m_bPullStarted = false;
    float m_fPullTime = 0.0f;
    std::uint32_t m_dwPullCaster = 0;
    bool m_bZoomActive = false;
    // ---- end of skill aids support members ----

    // ---- Members of the visibility budget block ----
    float m_fDistanceToMyPlayerSq = 0.0f;
    // ---- end of visibility budget members ----

    // ---- Members of the forced movement and items block ----
    int m_nLastWarpChoice = -1;
    float m_fRandomWalkStepTime = 0.0f;
    float m_fRandomWalkInterval = 0.0f;
    float m_fWatchTime = 0.0f;
    bool m_bHasWatchRange = false;
    MoverExParts::WatchRange m_WatchRange;
    bool m_bTargetedFromBehind = false;
    std::uint8_t m_nMoveType = 0;
    float m_fChargeParam[3] = {};
    hkvVec3 m_vChargeCarryOffset;
    int m_nChargeBlockRank = 0;
    hkvVec3 m_vCarryDirection;
    float m_fCarryGap = 0.0f;
    std::string m_strHoldBone;
    hkvVec3 m_vHoldOffset;
    MoverExParts::Quat m_qHoldRotation;
    std::uint32_t m_dwHolderId = 0;          // object IDs: a holder may go first
    std::uint32_t m_dwHeldPassengerId = 0;
    hkvVec3 m_vThrowSpeed;
    hkvVec3 m_vHoldDestination;
    float m_vThrowStartOffset[2] = {};
    const void* m_pThrowTrigger = nullptr;   // compared and handed back, never read
    hkvMat3 m_mSavedRotation = hkvMat3(0, 0, 0, 0, 0, 0, 0, 0, 0);  // zero: none saved
    const void* m_pGrabTrigger = nullptr;
    float m_fJumpHeightDelta = 0.0f;
    int m_nFallState = 0;
    // ---- end of forced movement and items members ----

    // ---- Members of the events and buffs block ----
    float m_fJumpAttackValue[2] = {0.0f, 0.0f};
    MoverExParts::AttachToAttackerState m_AttachToAttacker;
    bool m_bEventSlowTime = false;
    std::uint32_t m_uComboWindowValue = 0;
    float m_fComboWindowEnd = 0.0f;
    float m_fAutoRotation[2] = {0.0f, 0.0f};
    bool m_bDeathShaderEffect = false;
    MoverExParts::MonsterModifierRow m_ModifierRow;
    int m_iSummonGroup = 0;
    bool m_bSkillCollisionChanged = false;
    // ---- end of events and buffs members ----

    // ---- Members of the monster creation leftovers block ----
    // ---- end of monster creation leftovers members ----

    // ---- Members of the attack leftovers II block ----
    float m_fChargedTime = 0.0f;
    float m_fStepGaugeA = 0.0f;
    float m_fStepGaugeB = 0.0f;
    bool m_bTransform = false;
    MoverExParts::TransformRecord m_Transform;
    int m_nTransformSkill = 0;
    int m_nLastDamageTextKind = 0;
    int m_iBuffHitVfx = -1;
    // ---- end of attack leftovers II members ----

    // ---- Members of the item entities and stats block ----
    std::uint8_t m_bDownPhase = 0;
    float m_fDownPhaseTime = 0.0f;
    float m_fDownPhaseElapsed = 0.0f;
    float m_fDownPhaseRecover = 0.0f;
    std::uint8_t m_byDownPhaseStep = 0;
    std::uint8_t m_byDownPhaseHits = 0;
    float m_fDownPhaseHold = 0.0f;
    // ---- end of item entities and stats members ----

    // ---- Members of the buff and hit presentation block ----
    int m_iBuffValue7 = 0;
    bool m_bBuffFlag7 = false;
    bool m_bBuffFlag13 = false;
    std::uint32_t m_uBuffForcedTarget = 0;
    std::uint32_t m_uBuffFactor12Owner = 0xFFFFFFFFu;
    float m_fBuffFly[2] = {0.0f, 0.0f};
    float m_fArmourSoundTime = -1.0f;
    int m_iEquipDisplayPlace = -1;
    bool m_bEquipDisplayBuilt = false;
    // ---- end of buff and hit presentation members ----

    // ---- Members of the mover core leftovers block ----
    MoverExParts::LinkedSkillRecord m_LinkedSkill;
    int m_iLookAtKind = 0;
    // ---- end of mover core leftovers members ----
};
