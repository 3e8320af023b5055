// Skill lookups for the windows, the local player and the monster AI.
#include "Combat/SkillLookups.h"

#include "Engine/TextConvert.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"

namespace {
// The script row of a skill, or null.
const TB_SKILL_SCRIPT* ScriptOf(std::uint32_t skillId) {
    const TB_SKILL* row = CTableManager::FindSkill(skillId);
    // Goes in two steps, skill row and then its scriptId, so a gap at either one gives null and
    // the callers return empty text.
    return row ? CTableManager::FindSkillScript(row->scriptId) : nullptr;
}
}  // namespace

VString MakeSkillIconPath(std::uint32_t skillId) {
    const TB_SKILL_SCRIPT* script = ScriptOf(skillId);
    // The table's name is wide text and is converted to UTF-8 before the suffix is added.
    return script ? VString(TextConvert::WideToUtf8(script->iconName) + ".png") : VString();
}

VString MakeSkillSubIconPath(std::uint32_t skillId) {
    const TB_SKILL_SCRIPT* script = ScriptOf(skillId);
    return script ? VString(TextConvert::WideToUtf8(script->imageName) + ".png") : VString();
}

std::wstring MakeSkillIconPathW(std::uint32_t skillId) {
    const TB_SKILL_SCRIPT* script = ScriptOf(skillId);
    return script ? script->iconName + L".png" : std::wstring();
}

std::wstring GetSkillNameText(std::uint32_t skillId) {
    const TB_SKILL_SCRIPT* script = ScriptOf(skillId);
    return script ? script->markedText : std::wstring();
}

std::uint32_t GetAlternativeSkillId(std::uint32_t skillId) {
    const TB_SKILL* row = CTableManager::FindSkill(skillId);
    // An alternativeId of 0 means none. The alternative is not looked up, so the returned ID may
    // have no row.
    return row && row->alternativeId != 0 ? row->alternativeId : skillId;
}

const TB_SKILL* GetActionEventSkill(const TB_DIVERGENCE* branch, std::uint32_t excludedSkillId, bool followAlternative) {
    // For effect kind 4, effectValue is a skill ID; the excluded skill gives null so that it is
    // not returned as its own replacement.
    if (!branch || branch->effectKind != 4 || branch->effectValue == excludedSkillId) return nullptr;
    const TB_SKILL* row = CTableManager::FindSkill(branch->effectValue);
    // Falls back to the branch's own skill when the alternative has no row.
    if (row && followAlternative)
        if (const TB_SKILL* alternative = CTableManager::FindSkill(row->alternativeId)) return alternative;
    return row;
}

bool IsSkillKind5Type3(std::uint32_t skillId) {
    const TB_SKILL* row = CTableManager::FindSkill(skillId);
    // The 3 in the name is compared with the level, not with a type.
    return row && row->kind == 5 && row->level == 3;
}

bool IsSkillTypeOne(const TB_SKILL* row) { return row && row->furtherType == 1; }

// The mover plays no part, and a null row gives 1.
int GetSkillHitType(const CMover*, const TB_SKILL* row) { return row && row->knockedDown == 1 ? 2 : 1; }
