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
inline const std::wstring& ResourceName(const TB_MONSTER& r) { return r.resourceName; }
inline std::uint32_t ScriptId(const TB_MONSTER& r) { return r.scriptId; }
inline std::uint32_t PartsId(const TB_MONSTER& r) { return r.partsId; }
inline const std::wstring& AiScript(const TB_MONSTER& r) { return r.aiScript; }
inline const std::wstring& CollisionMesh(const TB_MONSTER& r) { return r.collisionMesh; }
inline std::array<std::uint32_t, 3> AllPartsIds(const TB_MONSTER& r) { return {r.partsId, r.parts2Id, r.parts3Id}; }
inline std::uint8_t Level(const TB_MONSTER& r) { return r.level; }
inline std::uint8_t OwnerDamage(const TB_MONSTER& r) { return r.ownerDamage; }
inline std::uint8_t Grade(const TB_MONSTER& r) { return r.grade; }
// The kind byte (9: the client runs the monster's AI), as the spawn boxes read it.
inline std::uint8_t Kind(const TB_MONSTER& r) { return r.kind; }
inline std::uint8_t SubType(const TB_MONSTER& r) { return r.subType; }
inline std::uint8_t Flags(const TB_MONSTER& r) { return r.flags; }
inline std::uint8_t NoShadow(const TB_MONSTER& r) { return r.noShadow; }
inline std::uint8_t WeightRank(const TB_MONSTER& r) { return r.weightRank; }
inline std::uint8_t DamageMotionFlag(const TB_MONSTER& r) { return r.damageMotionFlag; }
inline const std::wstring& BaseFormText(const TB_MONSTER& r) { return r.baseFormText; }
inline const std::wstring& DeathMotion(const TB_MONSTER& r) { return r.deathMotion; }
inline std::uint8_t BaseFormByte(const TB_MONSTER& r) { return r.baseFormByte; }
inline std::uint8_t BaseAnimSet(const TB_MONSTER& r) { return r.baseAnimSet; }
inline std::uint8_t BaseMoveType(const TB_MONSTER& r) { return r.baseMoveType; }
inline std::uint32_t RimLightId(const TB_MONSTER& r) { return r.rimLightId; }
inline std::uint8_t TurnMode(const TB_MONSTER& r) { return r.turnMode; }
inline std::uint8_t StandStyle(const TB_MONSTER& r) { return r.standStyle; }
inline std::uint8_t OutlineEnabled(const TB_MONSTER& r) { return r.outlineEnabled; }
inline std::uint8_t DeathType(const TB_MONSTER& r) { return r.deathType; }
inline std::uint8_t Blocking(const TB_MONSTER& r) { return r.blocking; }
inline std::uint8_t PushOutMode(const TB_MONSTER& r) { return r.pushOutMode; }
inline std::array<std::uint16_t, 3> Size(const TB_MONSTER& r) { return {r.size[0], r.size[1], r.size[2]}; }
inline std::uint16_t WeaponId(const TB_MONSTER& r) { return r.weaponId; }
inline std::uint8_t HitVariant(const TB_MONSTER& r) { return r.hitVariant; }
inline std::uint32_t DeathPartsId(const TB_MONSTER& r) { return r.deathPartsId; }
inline std::uint16_t TargetUiType(const TB_MONSTER& r) { return r.targetUiType; }
inline std::uint8_t CollisionClass(const TB_MONSTER& r) { return r.collisionClass; }
inline std::uint8_t RotationFlag(const TB_MONSTER& r) { return r.rotationFlag; }
inline std::uint8_t ArmorBreakRevise(const TB_MONSTER& r) { return r.armorBreakRevise; }
inline std::uint8_t NoCameraFade(const TB_MONSTER& r) { return r.noCameraFade; }
// The boss's death camera: the base name of its camera-animation file, and
// the directing time in milliseconds.
inline const std::wstring& DeathCamera(const TB_MONSTER& r) { return r.iconName; }
inline std::uint32_t DeathDirectingTime(const TB_MONSTER& r) { return r.deathDirectingTimeMs; }
inline std::uint32_t PartyReviseGroup(const TB_MONSTER& r) { return r.partyReviseGroup; }
inline std::uint8_t MapIconType(const TB_MONSTER& r) { return r.mapIconType; }
// The base name of the monster's icon file (".png" is added by the reader).
inline const std::wstring& IconName(const TB_MONSTER& r) { return r.iconName; }
// The three forms.
inline const std::wstring& FormAiScript(const TB_MONSTER& r, int i) { return r.formAiScripts[i]; }
inline std::uint8_t FormByte(const TB_MONSTER& r, int i) { return std::array{r.formBytes[0], r.formBytes[1], r.formBytes[2]}[i]; }
inline const std::wstring& FormText(const TB_MONSTER& r, int i) { return r.formTexts[i]; }
inline std::uint32_t FormPartsId(const TB_MONSTER& r, int i) { return std::array{r.formPartsIds[0], r.formPartsIds[1], r.formPartsIds[2]}[i]; }
inline std::uint8_t FormAnimSet(const TB_MONSTER& r, int i) { return std::array{r.formAnimSets[0], r.formAnimSets[1], r.formAnimSets[2]}[i]; }
inline std::uint8_t FormMoveType(const TB_MONSTER& r, int i) { return std::array{r.formMoveTypes[0], r.formMoveTypes[1], r.formMoveTypes[2]}[i]; }
// The three form-change specials: type, value in milliseconds, animation.
inline std::uint8_t SpecialType(const TB_MONSTER& r, int i) { return std::array{r.specialTypes[0], r.specialTypes[1], r.specialTypes[2]}[i]; }
inline std::uint32_t SpecialValue(const TB_MONSTER& r, int i) { return std::array{r.specialValuesMs[0], r.specialValuesMs[1], r.specialValuesMs[2]}[i]; }
inline const std::wstring& SpecialAnimation(const TB_MONSTER& r, int i) { return r.specialAnims[i]; }
inline std::array<std::uint32_t, 12> SkillIds(const TB_MONSTER& r) {
    return {r.skillIds[0], r.skillIds[1], r.skillIds[2], r.skillIds[3], r.skillIds[4], r.skillIds[5], r.skillIds[6], r.skillIds[7], r.skillIds[8], r.skillIds[9], r.skillIds[10], r.skillIds[11]};
}
// The form number of each phase (phases 0 to 33).
inline int PhaseForm(const TB_MONSTER& r, int phase) {
    const std::int32_t forms[] = {r.phaseForms[0], r.phaseForms[1], r.phaseForms[2], r.phaseForms[3], r.phaseForms[4], r.phaseForms[5], r.phaseForms[6], r.phaseForms[7], r.phaseForms[8],
                                  r.phaseForms[9], r.phaseForms[10], r.phaseForms[11], r.phaseForms[12], r.phaseForms[13], r.phaseForms[14], r.phaseForms[15], r.phaseForms[16], r.phaseForms[17],
                                  r.phaseForms[18], r.phaseForms[19], r.phaseForms[20], r.phaseForms[21], r.phaseForms[22], r.phaseForms[23], r.phaseForms[24], r.phaseForms[25], r.phaseForms[26],
                                  r.phaseForms[27], r.phaseForms[28], r.phaseForms[29], r.phaseForms[30], r.phaseForms[31], r.phaseForms[32], r.phaseForms[33]};
    return phase >= 0 && phase < 34 ? forms[phase] : 0;
}
// The special entry of each form (0: none, else 1 to 3).
inline int FormSpecialIndex(const TB_MONSTER& r, int i) { return std::array{r.form1SpecialIndex, r.form2SpecialIndex, r.form3SpecialIndex}[i]; }
inline float Scale(const TB_MONSTER& r) { return r.scale; }
inline std::uint8_t Nation(const TB_MONSTER& r) { return r.nation; }
inline std::uint16_t Height(const TB_MONSTER& r) { return r.height; }
inline std::uint16_t EffectRowId(const TB_MONSTER& r) { return r.effectRowId; }
// The three level flags (the base mover's level byte 2, 3, 4).
inline std::array<std::uint8_t, 3> LevelFlags(const TB_MONSTER& r) { return {r.levelFlag2, r.levelFlag3, r.levelFlag4}; }
inline std::uint16_t PhysicsRadius(const TB_MONSTER& r) { return r.physicsRadius; }
inline std::uint16_t PhysicsHeight(const TB_MONSTER& r) { return r.physicsHeight; }
inline float LinkEffectScale(const TB_MONSTER& r) { return r.linkEffectScale; }
inline std::int16_t LinkEffectOffsetZ(const TB_MONSTER& r) { return r.linkEffectOffsetZ; }
inline std::uint8_t ReturnNation(const TB_MONSTER& r) { return r.returnNation; }
inline std::uint16_t TargetWindowValue(const TB_MONSTER& r) { return r.targetWindowValue; }
// Non-zero: a collision mesh's radius is its larger half extent rather than
// the half diagonal.
inline std::uint8_t LargerExtentRadius(const TB_MONSTER& r) { return r.largerExtentRadius; }

// tb_Monster_Parts: model and animation ("0" for the model name).
inline const std::wstring& PartModel(const TB_MONSTER_PARTS& r) { return r.modelName; }
inline const std::wstring& PartAnimation(const TB_MONSTER_PARTS& r) { return r.animationName; }

// tb_Monster_Broken_Parts: model, animation, part byte, HP rate (1/10000).
inline const std::wstring& BrokenModel(const TB_MONSTER_BROKEN_PARTS& r) { return r.modelName; }
inline const std::wstring& BrokenAnimation(const TB_MONSTER_BROKEN_PARTS& r) { return r.animationName; }
inline std::uint8_t BrokenPartByte(const TB_MONSTER_BROKEN_PARTS& r) { return static_cast<std::uint8_t>(r.partByte); }
inline std::uint32_t BrokenHpRate(const TB_MONSTER_BROKEN_PARTS& r) { return r.hpRate; }
// The two transform pairs of a broken part (table id, motion name): the
// first while the other part is intact, the second once both are broken.
inline std::uint32_t BrokenTransformId(const TB_MONSTER_BROKEN_PARTS& r, int pair) { return pair == 0 ? r.transformId1 : r.transformId2; }
inline const std::wstring& BrokenTransformMotion(const TB_MONSTER_BROKEN_PARTS& r, int pair) {
    return pair == 0 ? r.transformMotion1 : r.transformMotion2;
}

// tb_Monster_RimLight: four colour bytes and the width.
inline std::array<std::uint8_t, 4> RimColour(const TB_MONSTER_RIMLIGHT& r) { return {r.colour[0], r.colour[1], r.colour[2], r.colour[3]}; }
inline float RimWidth(const TB_MONSTER_RIMLIGHT& r) { return r.width; }

// tb_Monster_Weapon: model, two change meshes, change animation, bone,
// health and the two change thresholds.
inline const std::wstring& WeaponModel(const TB_MONSTER_WEAPON& r) { return r.modelName; }
inline std::array<const std::wstring*, 2> WeaponChangeMeshes(const TB_MONSTER_WEAPON& r) { return {&r.changeMeshes[0], &r.changeMeshes[1]}; }
inline const std::wstring& WeaponChangeAnimation(const TB_MONSTER_WEAPON& r) { return r.changeAnimation; }
inline const std::wstring& WeaponBone(const TB_MONSTER_WEAPON& r) { return r.attachBone; }
inline std::uint32_t WeaponHealth(const TB_MONSTER_WEAPON& r) { return r.health; }
inline std::array<std::int32_t, 2> WeaponThresholds(const TB_MONSTER_WEAPON& r) {
    return {static_cast<std::int32_t>(r.changeThresholds[0]), static_cast<std::int32_t>(r.changeThresholds[1])};
}

// tb_PartyRevise: revise group, party size, delay in milliseconds.
inline std::uint32_t ReviseGroup(const TB_PARTYREVISE& r) { return r.reviseGroup; }
inline std::uint8_t ReviseSize(const TB_PARTYREVISE& r) { return r.partySize; }
inline std::uint32_t ReviseDelayMs(const TB_PARTYREVISE& r) { return r.delayMs; }
}  // namespace MonsterColumns

namespace NpcColumns {
inline std::uint8_t Nation(const TB_NPC& r) { return r.nation; }
inline const std::wstring& ResourceName(const TB_NPC& r) { return r.resourceName; }
inline std::uint32_t PartsId(const TB_NPC& r) { return r.partsId; }
inline std::array<std::uint32_t, 3> AllPartsIds(const TB_NPC& r) { return {r.partsId, r.parts2Id, r.parts3Id}; }
inline std::uint32_t ScriptId(const TB_NPC& r) { return r.scriptId; }
inline std::uint16_t Radius(const TB_NPC& r) { return r.radius; }
inline std::uint16_t Height(const TB_NPC& r) { return r.height; }
inline std::uint32_t TitleScriptId(const TB_NPC& r) { return r.titleScriptId; }
inline std::uint8_t ShowDefault(const TB_NPC& r) { return r.showDefault; }
inline std::uint32_t ToggleEpisode1(const TB_NPC& r) { return r.toggleEpisode1; }
inline std::uint8_t ToggleMode1(const TB_NPC& r) { return r.toggleMode1; }
// 2 never collides; 3 and 4 are not ray picked; 4 casts its own shadow.
inline std::uint8_t NpcKind(const TB_NPC& r) { return r.npcKind; }
inline std::uint32_t ToggleEpisode2(const TB_NPC& r) { return r.toggleEpisode2; }
inline std::uint8_t ToggleMode2(const TB_NPC& r) { return r.toggleMode2; }
inline std::uint32_t StatusId(const TB_NPC& r) { return r.statusId; }
// 0: picking never opens the talk window.
inline std::uint32_t TalkId(const TB_NPC& r) { return r.talkId; }
inline std::uint16_t HeadHeight(const TB_NPC& r) { return r.headHeight; }
inline std::uint16_t TurnSpeed(const TB_NPC& r) { return r.turnSpeed; }
// The conversation window's columns: three function slots (type byte,
// signed 16-bit value), the default speech, the face-the-player byte (1:
// the NPC turns to the player), the greeting sound ("0": none) and the
// image file of the conversation ("0": none).
constexpr int kFunctionSlots = 3;
inline std::uint8_t FunctionType(const TB_NPC& r, int slot) { return std::array{r.functionTypes[0], r.functionTypes[1], r.functionTypes[2]}[slot]; }
inline std::int16_t FunctionValue(const TB_NPC& r, int slot) {
    return static_cast<std::int16_t>(std::array{r.functionValues[0], r.functionValues[1], r.functionValues[2]}[slot]);
}
inline std::uint32_t DefaultSpeech(const TB_NPC& r) { return r.defaultSpeech; }
// The NPC's affinity group (the player's affinity record and grade rows).
inline std::uint16_t AffinityGroup(const TB_NPC& r) { return r.affinityGroup; }
inline std::uint8_t FacePlayer(const TB_NPC& r) { return r.facePlayer; }
inline const std::wstring& GreetingSound(const TB_NPC& r) { return r.greetingSound; }
inline const std::wstring& TalkImage(const TB_NPC& r) { return r.talkImage; }
}  // namespace NpcColumns
