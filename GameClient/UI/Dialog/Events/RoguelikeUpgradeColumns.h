#pragma once
// The tb_Mode_BI_Upgrade and tb_Option_String columns the roguelike windows
// read, and the texts both windows make of an upgrade row.
#include <cstdint>
#include <string>

#include "Table/Rows/TB_MODE_BI_UPGRADE.h"
#include "Table/Rows/TB_OPTION_STRING.h"

namespace RoguelikeUpgradeColumns {

// Status upgrades name the option row of their target id plus this.
inline constexpr std::uint32_t kOptionShift = 200;

// tb_Mode_BI_Upgrade: the skill flag (the class; 0 a status upgrade), the target (a
// tb_Skill key or an option id), the amount and the icon name.
inline bool IsSkillUpgrade(const TB_MODE_BI_UPGRADE& r) { return r.f2 != 0; }
inline std::uint32_t TargetId(const TB_MODE_BI_UPGRADE& r) { return r.f5; }
inline std::uint32_t Amount(const TB_MODE_BI_UPGRADE& r) { return r.f6; }
// The class a row belongs to (0: a status upgrade for every class), its kind
// for class rows (0 base uses, 1 level, 2 uses) and its price.
inline std::uint8_t RowClass(const TB_MODE_BI_UPGRADE& r) { return r.f2; }
inline std::uint8_t RowKind(const TB_MODE_BI_UPGRADE& r) { return r.f3; }
inline std::uint32_t Price(const TB_MODE_BI_UPGRADE& r) { return r.f8; }
inline const std::wstring& IconName(const TB_MODE_BI_UPGRADE& r) { return r.f9; }
// tb_Option_String: the name text and the value format (0 whole number, 1
// percent with one decimal).

// A skill's name cut before its last blank when that blank stands after
// the first character.
std::wstring ShortSkillName(std::wstring name);
// The amount as the option's format shows it: "%d" (0), one decimal and
// "%" (1); any other format gives an empty text.
std::wstring ValueText(std::uint32_t amount, std::uint8_t format);
// The option row of a status upgrade's target, or null.
const TB_OPTION_STRING* OptionOf(const TB_MODE_BI_UPGRADE& r);

}  // namespace RoguelikeUpgradeColumns
