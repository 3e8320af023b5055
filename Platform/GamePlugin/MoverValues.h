#pragma once
// The plug-in mover's own values: its state blocks by concern, skeleton and
// equipment, physics controller and collision sizes, hit volumes, shadow and
// visibility flags, the action queue, the animation entity and upper-body
// blends, motion, knock and speed values, movement and waypoints, the
// equipment, base-part and buff slots, attacker positions and the pitch and
// look-at set-ups. CMover holds them as its base and reads them as its
// members.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/VAnimationEntity.h"
#include "Engine/VRefCounter.h"
#include "Engine/VisSkeleton.h"
#include "Engine/hkvMath.h"
#include "GamePlugin/ActionBuffer.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/MoverParts.h"
#include "GamePlugin/MoverSlots.h"

class AnimationTriggerDetectorComponent;
class vHavokCharacterController;

// The particle trigger's last switch: the animation and the base animation
// it was switched to, and how often it was switched.
struct MoverParticleTriggerChange {
    std::string animName;
    std::string baseAnimName;
    int changes = 0;
};

class MoverValues {
protected:
    MoverValues() = default;
    ~MoverValues() = default;

    MoverParts::PresentationState m_Presentation;
    MoverParts::TestAbilities m_TestAbilities;
    MoverParts::CombatState m_Combat;
    MoverParts::RideState m_Ride;
    VisSkeleton_cl m_Skeleton;
    MoverParts::MoverState m_state;
    CEquipItem m_equip;
    VSmartPtr<vHavokCharacterController> m_spPhysicsControl;
    // The first animation-trigger component (CMover::OnComponentsChanged),
    // beside the controller: the frame's timeline reads it, not the list.
    AnimationTriggerDetectorComponent* m_pTriggerDetector = nullptr;
    // Beside the controller and the motion state: read by every frame.
    std::vector<hkvVec3> m_WrongPositions;
    float m_fCollisionRadius = 0.0f;
    float m_fCollisionHeight = 0.0f;
    hkvVec3 m_vCreatePos;
    bool m_bMoving = false;
    bool m_bShowHitCollision = false;
    bool m_bShowCapsuleRadius = false;
    bool m_bFlying = false;
    bool m_bHitCylinder = false;
    float m_fHitCylinderRadius = 0.0f;
    float m_fHitCylinderHeight = 0.0f;
    std::vector<MoverParts::HitCollision> m_HitCollisions;
    bool m_bShadowEnabled = true;
    bool m_bBlobShadow = false;
    bool m_bVisible = true;
    float m_fAnimSpeed = 1.0f;
    // The ring of delayed actions (52 KB) lives in a block of its own: the
    // values a frame reads stay together, a few pages per mover.
    std::unique_ptr<CActionBufferQueue> m_pActionBuffer = std::make_unique<CActionBufferQueue>();

    VAnimationEntity_cl m_AnimEntity;
    MoverParticleTriggerChange m_ParticleTrigger;
    int m_iUpperBodyBlendKey = -1;
    float m_fUpperBodyBlendLength = 0.0f;
    float m_fUpperBodyBlendTime = 0.0f;
    float m_fLastUpperBodyBlendStart = -1000.0f;
    bool m_bUpperBodyFlag = false;
    float m_fActionStartOffset = 0.0f;
    float m_fActionBlendTime = 0.0f;
    int m_iUpperLayerControl = -1;
    int m_iUpperLayerActionKey = -1;
    std::uint8_t m_byMotionLock = 0;
    bool m_bSequenceLock = false;
    std::int16_t m_sCurMotion = 1;
    std::uint8_t m_byPrevMotionVariant = 0;
    std::int16_t m_sKnockStep = 0;
    std::int16_t m_sKnockKind = 0;
    bool m_bKnockDown = false;
    std::uint8_t m_byReactionImmunity = 0;
    bool m_bDashing = false;
    float m_fAttackSpeedFactor = 1.0f;
    float m_fMoveSpeedFactor = 1.0f;
    float m_fSlowTime = 0.0f;
    MoverParts::HeldTimers m_HeldTimers;
    bool m_bLocalControl = false;
    float m_fUpperDamageTime = 0.0f;
    bool m_bCollisionEnable = true;
    bool m_bCollisionOffBySkill = false;
    bool m_bFixedMotionDelta = false;
    float m_fStoredAnimSpeed = 1.0f;
    int m_iSpeedRestoreClass = -1;
    float m_fSpeedRestore = 1.0f;

    hkvVec2 m_vMoveTarget;
    hkvVec2 m_vMoveVector;
    hkvVec2 m_Waypoints[MoverParts::kMaxWaypoints];
    int m_iWaypointNext = 0;
    int m_iWaypointCount = 0;
    float m_fMoveSpeed = 0.0f;
    std::uint8_t m_byMoveDirType = 0;
    std::uint32_t m_dwTargetId = 0xFFFFFFFFu;
    bool m_bOnGround = true;
    float m_fFallValue = 0.0f;
    float m_fVerticalValue = 0.0f;
    float m_fForcedSpeed = 0.0f;
    int m_iMoveSpeedPercent = 100;
    float m_fJumpSpeed = 0.0f;
    float m_fHeightOffset = 50.0f;
    bool m_bMovingJump = false;
    hkvVec3 m_vExpectedPos;
    hkvVec3 m_vLastCheckPos;
    bool m_bHasLastCheck = false;

    SEquipSlot m_EquipItems[SEquipSlot::SLOT_COUNT];
    SEquipSlot m_BaseParts[SEquipSlot::BASE_PART_COUNT];
    CMoverBuff m_Buffs[CMoverBuff::SLOT_COUNT];

    MoverParts::JudgmentState m_Judgment;

    MoverParts::AppearanceState m_Appearance;
    // Attacker positions, held slot and grid cell (see above).
    std::uint16_t m_wTargetPosFlags = 0;
    int m_iTargetDestPos = MoverParts::kNoTargetPos;
    int m_iCellID = -1;
    hkvVec3 m_vCellCentre;

    // ---- Members of the monster creation leftovers block ----
    std::uint8_t m_byWeightRank = 0;
    std::uint8_t m_byDmgMotionFlag = 0;
    // ---- end of monster creation leftovers members ----

    // ---- Members of the item entities and stats block ----
    int m_iPickType = 0;
    std::uint32_t m_uVisibilityFlags = 0;
    float m_fFarClipOverride = 0.0f;
    std::uint8_t m_bBossDeathDirecting = 0;
    float m_fBossDeathDirectingTime = 0.0f;
    std::uint8_t m_bShaderRimLight = 0;
    // ---- end of item entities and stats members ----

    // ---- Members of the mover core leftovers block ----
    std::string m_strPitchAnim;
    float m_fPitchAnimWeight = 0.0f;
    std::string m_strPitchSetup;
    std::string m_strLookHeadSetup;
    float m_fPitchSetupSpeed = 0.0f;
    int m_iPitchSetups = 0;
    int m_iLookHeadSetups = 0;
    int m_iPitchClears = 0;
    int m_iLookHead = 0;
    std::string m_strLookHeadAnim;
    bool m_bVertexAnimation = false;
    int m_iUpperDamageClears = 0;
    int m_iAnimationRefreshes = 0;
    int m_iQueuedUpperBodyKey = -1;
    float m_fUpperBodyRemaining = 0.0f;
    int m_iSequenceFlags = 0;
    // ---- end of mover core leftovers members ----
};
