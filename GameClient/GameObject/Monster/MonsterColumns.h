#pragma once
// Where the monster, NPC and related table rows keep the values the object
// model reads: one accessor per value, so a column moves in one place.
#include <array>
#include <cstdint>
#include <string>

#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_BROKEN_PARTS.h"
#include "Table/Rows/TB_MONSTER_PARTS.h"
#include "Table/Rows/TB_MONSTER_RIMLIGHT.h"
#include "Table/Rows/TB_MONSTER_WEAPON.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_NPC_PARTS.h"
#include "Table/Rows/TB_PARTYREVISE.h"

namespace MonsterColumns {
inline const std::wstring& ResourceName(const TB_MONSTER& r) { return r.f2; }
inline std::uint32_t ScriptId(const TB_MONSTER& r) { return r.f3; }
inline std::uint32_t PartsId(const TB_MONSTER& r) { return r.f4; }
inline const std::wstring& AiScript(const TB_MONSTER& r) { return r.f5; }
inline const std::wstring& CollisionMesh(const TB_MONSTER& r) { return r.f6; }
inline std::array<std::uint32_t, 3> AllPartsIds(const TB_MONSTER& r) { return {r.f4, r.f7, r.f8}; }
inline std::uint8_t Level(const TB_MONSTER& r) { return r.f22; }
inline std::uint8_t OwnerDamage(const TB_MONSTER& r) { return r.f19; }
inline std::uint8_t Grade(const TB_MONSTER& r) { return r.f21; }
// The kind byte (9: the client runs the monster's AI), as the spawn boxes read it.
inline std::uint8_t Kind(const TB_MONSTER& r) { return r.f10; }
inline std::uint8_t SubType(const TB_MONSTER& r) { return r.f23; }
inline std::uint8_t Flags(const TB_MONSTER& r) { return r.f24; }
inline std::uint8_t NoShadow(const TB_MONSTER& r) { return r.f25; }
inline std::uint8_t WeightRank(const TB_MONSTER& r) { return r.f26; }
inline std::uint8_t DamageMotionFlag(const TB_MONSTER& r) { return r.f27; }
inline const std::wstring& BaseFormText(const TB_MONSTER& r) { return r.f28; }
inline const std::wstring& DeathMotion(const TB_MONSTER& r) { return r.f29; }
inline std::uint8_t BaseFormByte(const TB_MONSTER& r) { return r.f30; }
inline std::uint8_t BaseAnimSet(const TB_MONSTER& r) { return r.f31; }
inline std::uint8_t BaseMoveType(const TB_MONSTER& r) { return r.f32; }
inline std::uint32_t RimLightId(const TB_MONSTER& r) { return r.f33; }
inline std::uint8_t TurnMode(const TB_MONSTER& r) { return r.f34; }
inline std::uint8_t StandStyle(const TB_MONSTER& r) { return r.f35; }
inline std::uint8_t OutlineEnabled(const TB_MONSTER& r) { return r.f36; }
inline std::uint8_t DeathType(const TB_MONSTER& r) { return r.f37; }
inline std::uint8_t Blocking(const TB_MONSTER& r) { return r.f38; }
inline std::uint8_t PushOutMode(const TB_MONSTER& r) { return r.f39; }
inline std::array<std::uint16_t, 3> Size(const TB_MONSTER& r) { return {r.f40, r.f41, r.f42}; }
inline std::uint16_t WeaponId(const TB_MONSTER& r) { return r.f43; }
inline std::uint8_t HitVariant(const TB_MONSTER& r) { return r.f44; }
inline std::uint32_t DeathPartsId(const TB_MONSTER& r) { return r.f45; }
inline std::uint16_t TargetUiType(const TB_MONSTER& r) { return r.f46; }
inline std::uint8_t CollisionClass(const TB_MONSTER& r) { return r.f47; }
inline std::uint8_t RotationFlag(const TB_MONSTER& r) { return r.f48; }
inline std::uint8_t ArmorBreakRevise(const TB_MONSTER& r) { return r.f50; }
inline std::uint8_t NoCameraFade(const TB_MONSTER& r) { return r.f51; }
// The boss's death camera: the base name of its camera-animation file, and
// the directing time in milliseconds.
inline const std::wstring& DeathCamera(const TB_MONSTER& r) { return r.f49; }
inline std::uint32_t DeathDirectingTime(const TB_MONSTER& r) { return r.f100; }
inline std::uint32_t PartyReviseGroup(const TB_MONSTER& r) { return r.f52; }
inline std::uint8_t MapIconType(const TB_MONSTER& r) { return r.f55; }
// The base name of the monster's icon file (".png" is added by the reader).
inline const std::wstring& IconName(const TB_MONSTER& r) { return r.f49; }
// The three forms.
inline const std::wstring& FormAiScript(const TB_MONSTER& r, int i) { return r.f61_63[i]; }
inline std::uint8_t FormByte(const TB_MONSTER& r, int i) { return std::array{r.f64, r.f65, r.f66}[i]; }
inline const std::wstring& FormText(const TB_MONSTER& r, int i) { return r.f67_69[i]; }
inline std::uint32_t FormPartsId(const TB_MONSTER& r, int i) { return std::array{r.f70, r.f71, r.f72}[i]; }
inline std::uint8_t FormAnimSet(const TB_MONSTER& r, int i) { return std::array{r.f73, r.f74, r.f75}[i]; }
inline std::uint8_t FormMoveType(const TB_MONSTER& r, int i) { return std::array{r.f79, r.f80, r.f81}[i]; }
// The three form-change specials: type, value in milliseconds, animation.
inline std::uint8_t SpecialType(const TB_MONSTER& r, int i) { return std::array{r.f57, r.f58, r.f59}[i]; }
inline std::uint32_t SpecialValue(const TB_MONSTER& r, int i) { return std::array{r.f76, r.f77, r.f78}[i]; }
inline const std::wstring& SpecialAnimation(const TB_MONSTER& r, int i) { return r.f82_84[i]; }
inline std::array<std::uint32_t, 12> SkillIds(const TB_MONSTER& r) {
    return {r.f87, r.f88, r.f89, r.f90, r.f91, r.f92, r.f93, r.f94, r.f95, r.f96, r.f97, r.f98};
}
// The form number of each phase (phases 0 to 33).
inline int PhaseForm(const TB_MONSTER& r, int phase) {
    const std::int32_t forms[] = {r.f116, r.f117, r.f118, r.f119, r.f120, r.f121, r.f122, r.f123, r.f124,
                                  r.f125, r.f126, r.f127, r.f128, r.f129, r.f130, r.f131, r.f132, r.f133,
                                  r.f134, r.f135, r.f136, r.f137, r.f138, r.f139, r.f140, r.f141, r.f142,
                                  r.f143, r.f144, r.f145, r.f146, r.f147, r.f148, r.f149};
    return phase >= 0 && phase < 34 ? forms[phase] : 0;
}
// The special entry of each form (0: none, else 1 to 3).
inline int FormSpecialIndex(const TB_MONSTER& r, int i) { return std::array{r.f56, r.f60, r.f85}[i]; }
inline float Scale(const TB_MONSTER& r) { return r.f99; }
inline std::uint8_t Nation(const TB_MONSTER& r) { return r.f101; }
inline std::uint16_t Height(const TB_MONSTER& r) { return r.f102; }
inline std::uint16_t EffectRowId(const TB_MONSTER& r) { return r.f103; }
// The three level flags (the base mover's level byte 2, 3, 4).
inline std::array<std::uint8_t, 3> LevelFlags(const TB_MONSTER& r) { return {r.f104, r.f105, r.f115}; }
inline std::uint16_t PhysicsRadius(const TB_MONSTER& r) { return r.f107; }
inline std::uint16_t PhysicsHeight(const TB_MONSTER& r) { return r.f108; }
inline float LinkEffectScale(const TB_MONSTER& r) { return r.f109; }
inline std::int16_t LinkEffectOffsetZ(const TB_MONSTER& r) { return r.f110; }
inline std::uint8_t ReturnNation(const TB_MONSTER& r) { return r.f111; }
inline std::uint16_t TargetWindowValue(const TB_MONSTER& r) { return r.f113; }
// Non-zero: a collision mesh's radius is its larger half extent rather than
// the half diagonal.
inline std::uint8_t LargerExtentRadius(const TB_MONSTER& r) { return r.f155; }

// tb_Monster_Parts: model and animation ("0" for the model name).
inline const std::wstring& PartModel(const TB_MONSTER_PARTS& r) { return r.modelName; }
inline const std::wstring& PartAnimation(const TB_MONSTER_PARTS& r) { return r.animationName; }

// tb_Monster_Broken_Parts: model, animation, part byte, HP rate (1/10000).
inline const std::wstring& BrokenModel(const TB_MONSTER_BROKEN_PARTS& r) { return r.f2; }
inline const std::wstring& BrokenAnimation(const TB_MONSTER_BROKEN_PARTS& r) { return r.f3; }
inline std::uint8_t BrokenPartByte(const TB_MONSTER_BROKEN_PARTS& r) { return static_cast<std::uint8_t>(r.f4); }
inline std::uint32_t BrokenHpRate(const TB_MONSTER_BROKEN_PARTS& r) { return r.f5; }
// The two transform pairs of a broken part (table id, motion name): the
// first while the other part is intact, the second once both are broken.
inline std::uint32_t BrokenTransformId(const TB_MONSTER_BROKEN_PARTS& r, int pair) { return pair == 0 ? r.f6 : r.f9; }
inline const std::wstring& BrokenTransformMotion(const TB_MONSTER_BROKEN_PARTS& r, int pair) {
    return pair == 0 ? r.f7 : r.f10;
}

// tb_Monster_RimLight: four colour bytes and the width.
inline std::array<std::uint8_t, 4> RimColour(const TB_MONSTER_RIMLIGHT& r) { return {r.f2, r.f3, r.f4, r.f5}; }
inline float RimWidth(const TB_MONSTER_RIMLIGHT& r) { return r.f6; }

// tb_Monster_Weapon: model, two change meshes, change animation, bone,
// health and the two change thresholds.
inline const std::wstring& WeaponModel(const TB_MONSTER_WEAPON& r) { return r.f2; }
inline std::array<const std::wstring*, 2> WeaponChangeMeshes(const TB_MONSTER_WEAPON& r) { return {&r.f3, &r.f4}; }
inline const std::wstring& WeaponChangeAnimation(const TB_MONSTER_WEAPON& r) { return r.f5; }
inline const std::wstring& WeaponBone(const TB_MONSTER_WEAPON& r) { return r.f6; }
inline std::uint32_t WeaponHealth(const TB_MONSTER_WEAPON& r) { return r.f7; }
inline std::array<std::int32_t, 2> WeaponThresholds(const TB_MONSTER_WEAPON& r) {
    return {static_cast<std::int32_t>(r.f8), static_cast<std::int32_t>(r.f9)};
}

// tb_PartyRevise: revise group, party size, delay in milliseconds.
inline std::uint32_t ReviseGroup(const TB_PARTYREVISE& r) { return r.f2; }
inline std::uint8_t ReviseSize(const TB_PARTYREVISE& r) { return r.f3; }
inline std::uint32_t ReviseDelayMs(const TB_PARTYREVISE& r) { return r.f4; }
}  // namespace MonsterColumns

namespace NpcColumns {
inline std::uint8_t Nation(const TB_NPC& r) { return r.f3; }
inline const std::wstring& ResourceName(const TB_NPC& r) { return r.f4; }
inline std::uint32_t PartsId(const TB_NPC& r) { return r.f5; }
inline std::array<std::uint32_t, 3> AllPartsIds(const TB_NPC& r) { return {r.f5, r.f6, r.f7}; }
inline std::uint32_t ScriptId(const TB_NPC& r) { return r.f8; }
inline std::uint16_t Radius(const TB_NPC& r) { return r.f19; }
inline std::uint16_t Height(const TB_NPC& r) { return r.f20; }
inline std::uint32_t TitleScriptId(const TB_NPC& r) { return r.f9; }
inline std::uint8_t ShowDefault(const TB_NPC& r) { return r.f10; }
inline std::uint32_t ToggleEpisode1(const TB_NPC& r) { return r.f11; }
inline std::uint8_t ToggleMode1(const TB_NPC& r) { return r.f12; }
// 2 never collides; 3 and 4 are not ray picked; 4 casts its own shadow.
inline std::uint8_t NpcKind(const TB_NPC& r) { return r.f13; }
inline std::uint32_t ToggleEpisode2(const TB_NPC& r) { return r.f14; }
inline std::uint8_t ToggleMode2(const TB_NPC& r) { return r.f15; }
inline std::uint32_t StatusId(const TB_NPC& r) { return r.f16; }
// 0: picking never opens the talk window.
inline std::uint32_t TalkId(const TB_NPC& r) { return r.f18; }
inline std::uint16_t HeadHeight(const TB_NPC& r) { return r.f21; }
inline std::uint16_t TurnSpeed(const TB_NPC& r) { return r.f28; }
// The conversation window's columns: three function slots (type byte,
// signed 16-bit value), the default speech, the face-the-player byte (1:
// the NPC turns to the player), the greeting sound ("0": none) and the
// image file of the conversation ("0": none).
constexpr int kFunctionSlots = 3;
inline std::uint8_t FunctionType(const TB_NPC& r, int slot) { return std::array{r.f22, r.f23, r.f24}[slot]; }
inline std::int16_t FunctionValue(const TB_NPC& r, int slot) {
    return static_cast<std::int16_t>(std::array{r.f36, r.f37, r.f38}[slot]);
}
inline std::uint32_t DefaultSpeech(const TB_NPC& r) { return r.f33; }
// The NPC's affinity group (the player's affinity record and grade rows).
inline std::uint16_t AffinityGroup(const TB_NPC& r) { return r.f29; }
inline std::uint8_t FacePlayer(const TB_NPC& r) { return r.f25; }
inline const std::wstring& GreetingSound(const TB_NPC& r) { return r.f31; }
inline const std::wstring& TalkImage(const TB_NPC& r) { return r.f35; }
}  // namespace NpcColumns
