#pragma once
// The local player's own values and their initial values (one table):
// movement keys and reports, combo and charge steps, input locks, camera and
// aim values, deck bonuses, the prefab anchor, lock-on, interaction targets
// and used objects, buffered keys, fashion points, the personal room, the
// tutorial, victory motions, costume sets, the sound listener, the town and
// maze reports, and the values kept until their owners land. CMyPlayer holds
// them as its base and reads them as its members.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "Engine/VRefCounter.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/hkvMath.h"
#include "GameObject/MyPlayer/MyPlayerParts.h"
#include "GameObject/Player/PlayerParts.h"

struct TB_DECK_BONUS;
struct TB_DIVERGENCE;

class MyPlayerValues {
protected:
    MyPlayerValues() = default;
    ~MyPlayerValues() = default;

    // ---- Members and their initial values (one table) ----------------------
    std::uint8_t m_byMoveKeyFlags = 0;       // direction bits of the last key check
    std::uint8_t m_byComboStep = 0;
    std::uint8_t m_byLastAttackKind = 0;
    std::uint8_t m_bLastAirAttack = 0;
    bool m_bEvadeAttackIssued = false;
    float m_fMoveSyncTime = 0.0f;            // seconds since the last movement report
    std::int16_t m_sSyncYaw = 0;
    std::int16_t m_sActionSyncYaw = 0;
    std::int16_t m_sSyncPitch = 0;
    int m_nComboBranch = 0;
    int m_nChargeLevel = 0;
    int m_nPendingBranch = 0;
    int m_nQueuedBranch = 0;
    int m_nAttackReleaseCount = 0;
    int m_nJunctionMode = 0;
    int m_nChargeState[5] = {};
    bool m_bEnableInputProcess = true;
    std::uint32_t m_nInputLock = 0;
    bool m_bEnableAttackInputProcess = true;
    std::uint64_t m_nSkillInputBlockedUntil = 0;
    bool m_bAutoRun = false;
    float m_fComboInputDeadline = 0.0f;
    int m_iShownComboCount = 0;
    int m_nChargeKey = 0;
    int m_nGroundStateCount = 0;
    float m_fGroundStateHeight = 0.0f;
    float m_fSavedCameraDistance = 0.0f;
    float m_fCameraEventDelay = 0.0f;
    int m_nCameraEventArg = 0;
    std::uint32_t m_dwPickTargetID = PlayerParts::kNoObject;
    int m_nCrossHairState = 0;
    float m_fLastAimTestTime = 0.0f;
    float m_fSkillNaviKeyTime = 0.0f;
    const TB_DECK_BONUS* m_pDeckBonus[3] = {};
    const TB_DECK_BONUS* m_pUsingDeckBonus = nullptr;
    bool m_bAlternativeMode = false;
    // The current divergence: the branch the last started skill went with
    // and the skill that branch belongs to.
    const TB_DIVERGENCE* m_pCurrentDivergence = nullptr;
    std::uint32_t m_dwCurrentDivergenceSkill = 0;
    hkvVec3 m_vPrefabAnchor{-10000.0f, -10000.0f, -10000.0f};
    hkvVec3 m_vSkillStartPos;
    hkvVec3 m_vSavedOrientation;
    bool m_bSkillPrefabActive = false;       // no movement reports while set
    int m_nSavedMouseSpeed = 0;              // the system mouse speed at construction
    hkvVec3 m_vSavedCameraOrientation;
    int m_nInputFlags = 0;                   // 2 move, 4 attack, 8 skill, 0x20 jump, 0x40 dash step
    float m_fLockOnTime = 0.0f;
    int m_nLockOnMaxTargets = 1;
    float m_fLockOnMinRange = 10.0f;
    float m_fLockOnMaxRange = 1000.0f;
    int m_nProfilingElementID = -1;
    bool m_bSkillCharging = false;
    bool m_bHoldKey = false;
    bool m_bActionEnded = false;
    bool m_bRememberKeysAtActionEnd = false;
    bool m_bNoMotionSkill = false;
    bool m_bSkillKeepStarted = false;
    bool m_bSkillCameraAnimation = false;
    float m_fSkillKeepGaugeValue = 0.0f;
    std::uint32_t m_dwTargetNpcID = 0;
    // Interaction targets and used objects are object ids (PlayerParts::kNoObject: none).
    std::uint64_t m_dwTargetFurniture = PlayerParts::kNoObject;
    std::uint32_t m_dwTargetDropObject = PlayerParts::kNoObject;
    std::uint32_t m_dwDropTarget = PlayerParts::kNoObject;
    std::int8_t m_cTargetDoor = -1;
    int m_nTargetFlowerpot = -1;
    bool m_bInEventArea = false;
    float m_fFormSyncTime = 0.0f;
    std::int16_t m_nFormSentYaw = 0;
    std::int16_t m_nFormSentPitch = 0;
    float m_fDirectYaw = 0.0f;
    // The animation input that led the blend at the last particle-trigger
    // check (lower inputs 0.., upper inputs 100..).
    int m_iDominantAnimIndex = 0;
    std::uint8_t m_byCharInfoFlag = 0;
    int m_nDashStepKey = 0;
    bool m_bSteppingAway = false;
    std::uint32_t m_dwUsedObject = PlayerParts::kNoObject;
    bool m_bLockOnMode = false;
    std::vector<std::uint32_t> m_vecLockOnVisited;
    std::uint32_t m_dwLockOnTarget = PlayerParts::kNoObject;
    std::uint8_t m_byPadFlags[3] = {0, 0, 0};  // pad mode, jump refused, cursor-mode lock
    std::uint32_t m_dwPlacedSkillObject[2] = {PlayerParts::kNoObject, PlayerParts::kNoObject};
    int m_nEvadeKey = 0;
    int m_nBufferedKeys[4] = {};
    std::uint8_t m_byBufferedFlags[2] = {};
    int m_nBufferedKeyCodes[2] = {};
    float m_fControlTutorialTime = 0.0f;     // -1 armed, positive while shown
    int m_nFashion[3] = {-1, -1, -1};
    int m_nEnhancement[2] = {-1, -1};
    std::uint8_t m_byFashionBonus = 0;
    bool m_bFashionPointDirty = false;
    bool m_bShowServerInfo = false;
    bool m_bShowMemoryInfo = false;
    int m_nMyRoomId = 0;
    std::vector<std::array<std::uint8_t, 24>> m_vecRoomObjects, m_vecRoomItemUsers; std::vector<std::uint8_t> m_vecDoorStates;
    int m_nRemainCounters[2] = {0, 0};
    std::vector<std::uint8_t> m_vecTutorialActionList;
    bool m_bTutorialLock = false;
    std::vector<VSmartPtr<VisBaseEntity_cl>> m_vecAlphaObjects;
    std::map<std::uint32_t, MyPlayerParts::WinMotion> m_mapWinMotion;
    std::map<std::int16_t, std::uint32_t> m_mapWinMotionByClass;
    bool m_bWinMotionBound = false;
    bool m_bWinMotionChanged = false;
    bool m_bTransportRequested = false;
    std::vector<std::uint32_t> m_vecActiveCostumeSets;
    bool m_bUseMaxHeightOffset = false;
    float m_fLastEscapeRequestTime = 0.0f;
    std::uint8_t m_byPlayerState = 0;
    VSmartPtr<VisObject3D_cl> m_spSoundListener;
    hkvVec3 m_vVictoryPosePos;
    // The position the last pre-think pass saw (the walk's test of step 6).
    hkvVec3 m_vLastPassPos;
    float m_fVictoryPoseYaw = 0.0f;
    float m_fInteractionCheckTime = 0.0f;
    bool m_bRepickDropTarget = false;
    bool m_bVictoryPoseActive = false;
    bool m_bVictoryPoseInput = false;
    bool m_bMoveSent = false;                // movement requests may be sent
    bool m_bWaitPlacement = false;
    bool m_bSocialItemRequestReady = true;
    float m_fSocialItemGateClosedAt = -1.0f;
    int m_nSocialItemStateValue = 0;
    bool m_bFurnitureInUse = false;
    bool m_bRoomObjectInUse = false;
    bool m_bInShopZone = false;
    bool m_bLandedSinceEntry = false;
    bool m_bActionUsedThisFrame = false;
    bool m_bEventBoxState = false;
    int m_nRoomExitReason = 0;
    std::uint8_t m_byRoomDoorFlag = 0;
    std::uint8_t m_byFurnitureTransition = 0;
    MyPlayerParts::MoveSyncState m_MoveSync;
    std::uint64_t m_nLastHelperReleaseTick = 0;
    float m_fSkillKeepTime = 0.0f;
    std::int8_t m_byUsingDoor = -1;          // door animating: movement keys refused
    std::vector<std::uint32_t> m_vecZombieList;
    std::vector<std::uint32_t> m_vecOutOfViewPlayers;
    bool m_bMazeExitRequested = false;
    bool m_bMazeExitPromptShown = false;
    float m_fCombatTime = 0.0f;
    float m_fCriticalBlurTime = 0.0f;
    int m_nCaptureFrame = -1;
    std::uint32_t m_dwLinkedMoverId = 0;
    float m_fCaptureStep = 0.05f;
    MyPlayerParts::TownSync m_Town;
    int m_nMoveSyncMode = 2;
    bool m_bGestureActive = false;
    // A gesture stopped the player here (a movement key clears the flag).
    bool m_bMoveStopped = false;
    hkvVec3 m_vStopPosition;
    bool m_bExSkillState = false;
    bool m_bMyRoomRequestPending = false;
    hkvVec3 m_vForcedMoveDir;
    bool m_bForcedMoveDir = false;
    bool m_bTransportFlags[3] = {false, false, false};
    float m_fLastAttackFailTime = 0.0f;
    int m_nReloadPressCount = 0;
    float m_fPendingInputClearTime = 0.0f;
    bool m_bBreakSkillBlocked = false;

    // Kept here until their owners land.
    bool m_bOnPublicTransport = false;
    float m_fLastJumpTime = -100.0f;
    int m_nEvadeLevel = 1;
    int m_nCounterLevel = 1;
    float m_fPushOutTime = 0.0f;
    float m_fPushOutDistance = 0.0f;
    float m_fDeathCountdown = 0.0f;
    float m_fFallStartTime = 0.0f;
    int m_nSkillPageIndex = 0;
    std::uint8_t m_byRoomExit = 0;
    MyPlayerParts::Profile m_Profile;
    std::vector<const void*> m_UIInputLockOwners;
    std::deque<MyPlayerParts::ActionCall> m_ActionJournal;
};
