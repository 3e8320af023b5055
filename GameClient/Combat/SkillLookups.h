#pragma once
// Small shared lookups around skills: icon paths and names for the windows,
// alternative and divergence skills, simple tests on a skill row and the hit
// type monsters use.
#include <cstdint>
#include <string>

#include "Engine/VString.h"

class CMover;
struct TB_SKILL;
struct TB_DIVERGENCE;

// "<icon>.png" of the skill's script row; empty when the skill or its script
// row is missing.
VString MakeSkillIconPath(std::uint32_t skillId);
VString MakeSkillSubIconPath(std::uint32_t skillId);
std::wstring MakeSkillIconPathW(std::uint32_t skillId);
// The script row's name text (with the text-id marker when it is on).
std::wstring GetSkillNameText(std::uint32_t skillId);
// The row's alternative skill when it names one, else the skill itself.
std::uint32_t GetAlternativeSkillId(std::uint32_t skillId);
// The skill a kind-4 divergence branch replaces the skill with (its
// alternative with the flag), or null.
const TB_SKILL* GetActionEventSkill(const TB_DIVERGENCE* branch, std::uint32_t excludedSkillId, bool followAlternative);
bool IsSkillKind5Type3(std::uint32_t skillId);
bool IsSkillTypeOne(const TB_SKILL* row);
// 2 when the row's byte at offset 71 is 1, else 1.
int GetSkillHitType(const CMover* mover, const TB_SKILL* row);
