#pragma once
// The texts both roguelike windows make of a tb_Mode_BI_Upgrade row.
#include <cstdint>
#include <string>

#include "Table/Rows/TB_MODE_BI_UPGRADE.h"
#include "Table/Rows/TB_OPTION_STRING.h"

namespace RoguelikeUpgradeTexts {

// Status upgrades name the option row of their target id plus this.
inline constexpr std::uint32_t kOptionShift = 200;
// A skill's name cut before its last blank when that blank stands after
// the first character.
std::wstring ShortSkillName(std::wstring name);
// The amount as the option's format shows it: "%d" (0), one decimal and
// "%" (1); any other format gives an empty text.
std::wstring ValueText(std::uint32_t amount, std::uint8_t format);
// The option row of a status upgrade's target, or null.
const TB_OPTION_STRING* OptionOf(const TB_MODE_BI_UPGRADE& r);

}  // namespace RoguelikeUpgradeTexts
