#pragma once
// The local player's value types and kinds: input locks, hook calls, the
// portrait profile, movement-report and town-report state, victory
// motions, attack kinds, charge definitions, owned-list kinds and skill
// prefab scenes. CMyPlayer names each under its own scope
// (CMyPlayer::Profile, CMyPlayer::eInputLock_UI, ...).
#include <cstdint>
#include <string>

#include "Engine/hkvMath.h"

namespace MyPlayerParts {

enum eInputLock : std::uint32_t {
    eInputLock_Modal = 0x1, eInputLock_UI = 0x2, eInputLock_CutScene = 0x4, eInputLock_ServerMove = 0x8,
};

struct ActionCall {
    std::string name;
    int a = 0, b = 0, c = 0;
    bool operator==(const ActionCall&) const = default;
};

// Profile shown beside the portrait (loading screen).
struct Profile {
    std::uint8_t characterType = 0;
    std::uint8_t portraitSet = 0;
    std::wstring name;
    int photoItemId = 0;
    int rankingPoints = 0;
};

// Movement-report state (tests and overlays read it).
struct MoveSyncState {
    float lastSentDest[2] = {0.0f, 0.0f};
    hkvVec3 lastSentPos;
    std::uint8_t lastSentKeyFlags = 0;
    bool moved = false;
    bool stopSent = true;
};

// The delayed town reports.
struct TownSync {
    bool startPending = false;
    float startTimer = 0.0f;
    hkvVec3 startPos;
    std::uint8_t moveByte = 0;
    bool jumpPending = false;
    float jumpTimer = 0.0f;
    std::uint8_t jumpArg = 0;
    bool stopPending = false;
    float stopTimer = 0.0f;
};

struct WinMotion {
    std::uint32_t id = 0;
    std::int16_t motionClass = 0;  // 0 until bound to an animation
    bool owned = false;
    bool selected = false;
};

enum eAttackKind : std::uint8_t {
    eAttack_None = 0, eAttack_Default = 1, eAttack_Special = 2, eAttack_SubWeapon = 3, eAttack_Evade = 4,
    eAttack_FromGround = 7, eAttack_DashDefault = 11, eAttack_DashSpecial = 12,
};

struct ChargeDefinition {
    float t1 = 0.0f, t2 = 0.0f;
    int l1 = 0, l2 = 0;
};

enum OwnedKind : int {
    eOwned_Gesture,
    eOwned_Equalizer,
    eOwned_Emoticon,
    eOwned_VoiceRing,
    eOwned_SocialMotion,
    eOwned_CostumeMotion,
    eOwned_WinMotion,
    eOwned_Count
};

struct SkillPrefabScene {
    int sceneKind = 0;            // 2: a prefab scene
    std::string prefabName;
    std::string directionFile;    // "0": none
    int directionFlag = 0;
};

}  // namespace MyPlayerParts
