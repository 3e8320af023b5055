/*
 * Reads and writes option numbers as text in an ini file and supplies the table of values to apply
 * when a file comes from an older version. AppliesTo picks the rows for one option group and file
 * version; putting them into effect is left to the caller.
 */
#include "Manager/COptionBase.h"

#include <cstdio>
#include <cstdlib>

#include "Win32/Profile.h"

namespace OptionTable {

// Parsing in 64 bits lets values beyond int be clamped: "3000000000" gives INT_MAX. Text without
// leading digits gives 0, and "12abc" gives 12.
int ParseNumber(const char* text) {
    if (!text) return 0;
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The default is text too and goes through the same parsing and clamping as a stored value.
int ReadNumber(const char* section, const char* key, const char* loadDefault, const char* file) {
    char text[260];
    GetPrivateProfileStringA(section, key, loadDefault, text, sizeof(text), file);
    return ParseNumber(text);
}

void WriteNumber(const char* section, const char* key, int value, const char* file) {
    // The longest int, -2147483648, takes 11 characters plus the terminator, so 16 is enough.
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    WritePrivateProfileStringA(section, key, text, file);
}

namespace {

// group, ini key, from version, below version, value.
constexpr Migration kMigrations[] = {
    {eOptionGroup_Game, "SkillNavigation", 0, 83, 0},
    {eOptionGroup_Game, "UIScalePer", 0, 179, 130},
    {eOptionGroup_Game, "HelpPopup Show", 0, 216, 1},
    {eOptionGroup_Game, "QuestMarkLevel", 0, 218, 0},
    {eOptionGroup_Graphic, "ShadowQuality", 0, 87, 1},
    {eOptionGroup_Graphic, "VisibilityQuality", 0, 87, 1},
    {eOptionGroup_Graphic, "ObjectVisibilityQuality", 0, 87, 1},
    {eOptionGroup_Graphic, "TerrainVisibilityQuality", 0, 87, 1},
    {eOptionGroup_Graphic, "AntiAliasing", 0, 87, 1},
    {eOptionGroup_Graphic, "VSync", 0, 111, 1},
    {eOptionGroup_Graphic, "VSync", 214, kFileVersion, 1},
    {eOptionGroup_Graphic, "Brightness", 0, 112, 50},
    {eOptionGroup_Graphic, "AspectRatio", 0, 112, 50},
    {eOptionGroup_Graphic, "Gamma", 0, 113, 50},
    {eOptionGroup_Graphic, "MinimumGraphic", 0, 154, 0},
    {eOptionGroup_Graphic, "ParticleQuality", 0, 167, 1},
    {eOptionGroup_Graphic, "TextureQuality", 0, 180, 2},
    {eOptionGroup_Graphic, "ShowOtherPlayerEffect", 0, 215, 1},
    {eOptionGroup_Graphic, "ShowSubWeapon", 0, 217, 1},
    {eOptionGroup_Chat, "ChattingUIPosY", 0, 86, 400},
};

}  // namespace

std::span<const Migration> GetMigrations() { return kMigrations; }

// The range includes from and excludes below: UIScalePer is set to 130 for version 178 but not for
// 179. VSync has two rows, so versions 111 to 213 match neither.
bool AppliesTo(const Migration& m, int group, int version) {
    return m.group == group && version != -1 && version < kFileVersion && version >= m.from && version < m.below;
}

}  // namespace OptionTable
