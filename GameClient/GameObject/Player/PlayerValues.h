/*
 * A base made of default values: the initialisers describe a fresh player before records or tables
 * fill it in, and no method guards the members, so derived code keeps them consistent. "Nothing
 * there" is not one shared value: object IDs use kNoObject, several indexes and handles use -1,
 * and others use 0. Test each member against its own starting value. The raw row pointers are
 * borrowed, since the defaulted destructor frees nothing.
 */
#pragma once
// The player's own values: the character record and its collaboration
// part, money and points, class and team, equalizers, titles and league,
// loop motions, furniture and stash, queued sounds, level-up, the origin
// stats, HP and abilities, and the motion and jump values. CPlayer holds
// them as its base and reads them as its members.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "GameObject/Player/CCollabo.h"
#include "GameObject/Player/PlayerParts.h"
#include "Network/Records/CharacterRecords.h"

struct TB_CHARACTER_INFO;
struct TB_GESTURE;

class PlayerValues {
protected:
    // Protected and non-virtual: outside code can neither create this part alone nor delete a
    // player through a pointer to it.
    PlayerValues() = default;
    ~PlayerValues() = default;

    STCharInfoEx m_CharInfo;
    CCollabo m_Collabo;
    std::int64_t m_nExp = 0;
    std::int64_t m_nGold = 0;
    std::int64_t m_nCurrency1 = 0;
    std::int64_t m_nCurrency2 = 0;
    std::int64_t m_nFriendPoint = 0;
    int m_nCash = 0;
    std::int64_t m_nCurrency3 = 0;
    int m_nCashMileage[3] = {};
    float m_fAttackSpeed = 1.0f;
    std::uint8_t m_byTeam = 2;
    std::uint8_t m_byReady = 0;
    std::uint8_t m_byGender = 0;
    std::uint8_t m_byClass = 1;
    // Starts at the final step, 38, so a player that does not go through staged creation already
    // counts as loaded.
    int m_iLoadStep = PlayerParts::kLoadStepDone;
    int m_nHairColorID = 0;
    int m_nBodyColorID = 0;
    int m_nEyeTextureID = 0;
    int m_nDyeInfo = 0;
    const TB_CHARACTER_INFO* m_pCharacterInfoRow = nullptr;
    int m_nTitleID1 = 0;
    int m_nTitleID2 = 0;
    // Object ID 0 is not the empty value here; compare with kNoObject (0xFFFFFFFF).
    std::uint32_t m_dwMonsterFormObject = PlayerParts::kNoObject;
    int m_nMonsterFormID = 0;
    std::uint16_t m_nComboCount = 0;
    std::uint16_t m_nMaxComboCount = 0;
    float m_fStanceRevertTime = 0.0f;
    std::uint8_t m_bySpecialAttackCount = 0;
    const TB_GESTURE* m_pGestureRow = nullptr;
    std::int16_t m_nLoopMotionBaseMotion = -1;
    int m_nLoopMotionBaseSet = 0;
    std::uint8_t m_byPersonalShopState = 0;
    bool m_bMonsterFormHidesPlayer = false;
    bool m_bOutGameModel = false;
    int m_nNameNumber = 0;
    int m_nRoomID = 0;
    std::uint8_t m_nEchelon = 0;
    int m_nEchelonValue = 0;
    std::uint8_t m_nPromotionLevel = 0;
    std::uint8_t m_nPrevPromotionLevel = 0;
    std::uint8_t m_byPendingPromotionLevel = 255;
    int m_nPromotionValueA = 0;
    int m_nPromotionValueB = 0;
    int m_nLeagueID = 0;
    std::wstring m_strLeagueName, m_strLeagueMark1, m_strLeagueMark2;
    int m_nSoundEqualizerID = 0;
    int m_nEffectEqualizerID = 0;
    std::string m_strEqualizerEffectFile, m_strEqualizerSoundFile, m_strClassEffectFolder, m_strEqualizerEffectFolder;
    std::map<int, int> m_mapEqualizerSummon;
    std::uint32_t m_dwTransportVehicle = PlayerParts::kNoObject;
    std::uint32_t m_dwShopObject = PlayerParts::kNoObject;
    int m_nThinkCount = 0;
    bool m_bInteractionRegistered = false;
    std::uint32_t m_nAppearance[4] = {};
    std::uint16_t m_nAppearanceFace = 0;
    bool m_bLoopMotion = false;
    std::uint8_t m_nLoopMotionPhase = 0;
    std::array<std::string, 4> m_strLoopMotion;
    std::array<int, 4> m_nLoopMotionAnim = {-1, -1, -1, -1};
    bool m_bCreateStepRun = false;
    std::int64_t m_nFurnitureObjectID = -1;
    std::uint8_t m_byFurnitureSeat = 255;
    bool m_bFurnitureHidesEquip = false;
    // One entry per slot, 0 to 17. A default entry has all four values at zero, so IsEmpty() is
    // true for it.
    PlayerParts::StashedEquip m_StashedEquip[18];
    float m_fSoundWaitTime = 0.0f;
    int m_hWaitSound = 0;
    // Starts at -1, while m_hWaitSound starts at 0; a test against 0 would take this fresh handle
    // as set.
    int m_hQueuedSound = -1;
    std::string m_strQueuedSound;
    bool m_bSocialPoseApplied = false;
    int m_nPostEffectFlags = 0;
    int m_nPollenID = 0;
    float m_fPollenTime = 0.0f;
    int m_nOperatorGrade = 0;
    float m_RimLightBackup[4] = {};
    bool m_bLevelUpPending = false;
    float m_fLevelUpTime = 0.0f;
    int m_nLevelUpShown = 0;
    bool m_bPreviewModel = false;
    bool m_bSkipWarp = false;
    float m_fCheckTimer = 0.0f;
    float m_fLastIdleTime = 0.0f;
    // Valid indexes are 0 to 76; size and index checks should both use kOriginStatCount.
    float m_aOriginStats[PlayerParts::kOriginStatCount] = {};
    // HP equals its maximum at the start, so a ratio taken before the first update is 1, and the
    // divisor is not zero.
    std::int64_t m_nHP = 3000;
    std::int64_t m_nMaxHP = 3000;
    float m_fAbility[4] = {5000.0f, 100.0f, 0.0f, 0.0f};
    // Matches m_fAbility entry by entry. The last two bounds are zero, so a ratio over them needs
    // a zero check first.
    float m_fAbilityBound[4] = {5000.0f, 100.0f, 0.0f, 0.0f};
    float m_fAbilityRate[2] = {1.0f, 1.0f};
    std::uint32_t m_dwEnemyMarked = 0;
    // Motions and movement.
    float m_fMotion5StartTime = 0.0f;
    std::uint8_t m_byLobbyPoseIndex = 0;
    std::uint8_t m_byLobbyPoseFlag = 0;
    float m_fDashSpeed = 0.0f;
    int m_nJumpCount = 0;
    float m_fPlayerJumpHeight = 0.0f;
    float m_fJumpHeightBoost = 0.0f;
    int m_nAirJumpCount = 0;
    float m_fAirJumpHeight = 0.0f;
    bool m_bLandFxPending = false;
    // A signed int in spite of its prefix, because it has to hold -1.
    int m_byPendingBattlePose = -1;
    bool m_bPoseLock = false;
    bool m_bCustomJumpHeight = false;
    std::uint8_t m_byJumpState[2] = {0, 0};
    float m_fFallFactor = 0.0f;
};
