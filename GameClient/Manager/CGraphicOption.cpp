/*
 * Holds the graphic options as plain fields and runs nearly all work on them through one key
 * table, which says for each field its ini key, its defaults and its place in the options window.
 * Loading reads the table's keys, migrates old values and may then lay a quality preset over them;
 * saving writes the screen values to one file and the keyed values to another. Presets name their
 * fields by ini key, and the reverse search builds each preset in a scratch object and compares it
 * with the current group. A field added to the table therefore takes part in reset, copy and
 * comparison, but in a preset only when it is also listed there.
 */
#include "Manager/CGraphicOption.h"


#include "Manager/COptionManager.h"
#include "System/General.h"

using namespace OptionTable;
using GraphicOpt = CGraphicOption;

// field, ini key, text read when missing, reset, construction; indexes. The
// first four live in "General.ini" [Screen] (written by Save, read at
// start-up) and the list; the reset of the resolution index is the list
// entry of 1440 x 900 (by hand).
const Key<GraphicOpt> GraphicOpt::kKeys[26] = {
    Int(&GraphicOpt::screenMode, nullptr, nullptr, 0, -1).Display(0),
    Int(&GraphicOpt::width, nullptr, nullptr, 1440, 0),
    Int(&GraphicOpt::height, nullptr, nullptr, 900, 0),
    Int(&GraphicOpt::resolutionIndex, nullptr, nullptr, kUnchanged, 0).Display(1),
    Int(&GraphicOpt::quality, "GraphicQuality", "2", kUnchanged, 2).Display(8),
    Int(&GraphicOpt::shadowType, "ShadowType", "1", 1, -1).Display(2),
    Int(&GraphicOpt::shadowQuality, "ShadowQuality", "1", 1, 1).Step(1),
    Int(&GraphicOpt::visibilityQuality, "VisibilityQuality", "1", 1, 1),
    Int(&GraphicOpt::objectVisibilityQuality, "ObjectVisibilityQuality", "1", 1, 1).Step(2),
    Int(&GraphicOpt::terrainVisibilityQuality, "TerrainVisibilityQuality", "1", 1, 1).Step(3),
    Int(&GraphicOpt::particleQuality, "ParticleQuality", "1", kUnchanged, 1).Step(4),
    Int(&GraphicOpt::textureQuality, "TextureQuality", "2", kUnchanged, 2).Step(5),
    Int(&GraphicOpt::brightness, "Brightness", "50", 50, 50).Slider(0),
    Int(&GraphicOpt::aspectRatio, "AspectRatio", "50", 50, 50).Slider(1),
    Int(&GraphicOpt::gamma, "Gamma", "50", 50, 50).Slider(2),
    Flag(&GraphicOpt::spreadEffect, "SpreadEffect", "1", 1, 1),
    Flag(&GraphicOpt::afterimageEffect, "AfterimageEffect", "1", 1, 1),
    Flag(&GraphicOpt::glowEffect, "GlowEffect", "1", 1, 1).DisplayInverted(3),
    Flag(&GraphicOpt::outFocus, "OutFocus", "0", 0, 0).DisplayInverted(4),
    Flag(&GraphicOpt::useDestroyPhysics, "UseDestroyPhysics", "1", 1, 1).DisplayInverted(5),
    Flag(&GraphicOpt::antiAliasing, "AntiAliasing", "1", 1, 1).DisplayInverted(6),
    Flag(&GraphicOpt::vsync, "VSync", "1", 1, 1).DisplayInverted(7),
    Flag(&GraphicOpt::minimumGraphic, "MinimumGraphic", "0", 0, 0).DisplayInverted(9),
    Flag(&GraphicOpt::motionBlur, "MotionBlur", "1", 1, 0).DisplayInverted(10),
    Flag(&GraphicOpt::showOtherPlayerEffect, "ShowOtherPlayerEffect", "1", 1, 1).DisplayInverted(11),
    Flag(&GraphicOpt::showSubWeapon, "ShowSubWeapon", "1", 1, 1).DisplayInverted(12),
};

namespace {

// The quality presets: the fields each level sets, by ini key.
struct PresetRow {
    // Looked up in the key table at run time, so it must be spelled exactly as there; a name that
    // is not found is skipped without a message.
    const char* ini;
    // Indexed by the quality level 0 to 2. TextureQuality {1, 2, 2} gives 1 at level 0 and 2 at
    // the levels above.
    int level[3];
};
// Fields without a row, such as the brightness, VSync or the screen size, keep their value when a
// preset is applied.
constexpr PresetRow kPresets[] = {
    {"ShadowType", {0, 1, 1}},
    {"ShadowQuality", {0, 1, 2}},
    {"VisibilityQuality", {0, 2, 2}},
    {"ObjectVisibilityQuality", {0, 2, 2}},
    {"TerrainVisibilityQuality", {0, 2, 2}},
    {"ParticleQuality", {1, 1, 2}},
    {"TextureQuality", {1, 2, 2}},
    {"SpreadEffect", {0, 0, 1}},
    {"AfterimageEffect", {0, 1, 1}},
    {"GlowEffect", {0, 1, 1}},
    {"OutFocus", {0, 0, 1}},
    {"UseDestroyPhysics", {0, 1, 1}},
    {"AntiAliasing", {0, 1, 1}},
    {"MinimumGraphic", {0, 0, 0}},
    {"MotionBlur", {0, 1, 1}},
};

// The fields MatchesPreset compares (VisibilityQuality, SpreadEffect and
// AfterimageEffect are not among them).
constexpr const char* kPresetMatch[] = {
    "ShadowType",       "ShadowQuality",  "ObjectVisibilityQuality", "TerrainVisibilityQuality",
    "GlowEffect",       "OutFocus",       "UseDestroyPhysics",       "AntiAliasing",
    "MinimumGraphic",   "MotionBlur",     "ShowOtherPlayerEffect",   "ShowSubWeapon",
    "ParticleQuality",  "TextureQuality",
};

}  // namespace

// The construction values are not the reset values: MotionBlur starts at 0 here and becomes 1 on
// Reset, and the screen mode starts at -1 and becomes 0.
CGraphicOption::CGraphicOption() { Construct(*this, Keys()); }

void CGraphicOption::Reset() {
    OptionTable::Reset(*this, Keys());
    // Comes after the table reset, because the lookup needs the width and height which that has
    // just put back.
    resolutionIndex = COptionManager::GetInstance().FindResetResolutionIndex(width, height);
}

// The order decides which value wins: the file first, then the migration from the given version,
// last a preset chosen outside. The result is false on every path and tells nothing about the
// file.
bool CGraphicOption::Load(int version, const char* file) {
    OptionTable::Load(*this, Keys(), kSection, file);
    Migrate(*this, Keys(), eOptionGroup_Graphic, version);
    // A new quality chosen outside the client ([Screen] CHANGEINFO) wins.
    if (const CGeneral* general = COptionManager::GetConfiguration(); general && general->m_bScreenChange) {
        ApplyPreset(general->m_iQuality);
        // Must follow the preset, which sets AntiAliasing as well. With quality 0 the preset turns
        // it off, and a separately chosen true turns it on again here.
        antiAliasing = general->m_bAntiAliasing;
    }
    return false;
}

void CGraphicOption::Save() {
    const std::string general = COptionManager::GetGeneralIniPath();
    WriteNumber(kScreenSection, "WIDTH", width, general.c_str());
    WriteNumber(kScreenSection, "HEIGHT", height, general.c_str());
    WriteNumber(kScreenSection, "SCREENMODE", screenMode, general.c_str());
    // Clears the mark of an outside change. If it stayed set, the next start would lay that preset
    // over the options saved here.
    WriteNumber(kScreenSection, "CHANGEINFO", 0, general.c_str());
    // The quality and AntiAliasing also have ini keys, so they are written to both files; the copy
    // here is the one read with an outside change.
    WriteNumber(kScreenSection, "QUALITY", quality, general.c_str());
    WriteNumber(kScreenSection, "ANTIALIASING", antiAliasing ? 1 : 0, general.c_str());
    OptionTable::Save(*this, Keys(), kSection, COptionManager::GetCommonOptionPath().c_str());
}

bool CGraphicOption::IsChanged(const COptionBase* other) const {
    // Null or an option group of another class gives null here, and the answer is then false, the
    // same as for equal groups.
    const auto* o = dynamic_cast<const CGraphicOption*>(other);
    return o && Differs(*this, *o, Keys());
}

void CGraphicOption::CopyFrom(const CGraphicOption& other) { Copy(*this, other, Keys()); }

void CGraphicOption::LoadDefaults(const COptionManager& manager) {
    // These four have no ini key, so the Load below cannot supply them and they are set by hand.
    // Load may still lay an outside quality change over the default file's values.
    screenMode = 0;
    width = 1440;
    height = 900;
    resolutionIndex = manager.FindResolutionIndex(1440, 900);
    Load(-1, COptionManager::GetDefaultFilePath(COptionManager::kDefaultGameOptionFile).c_str());
}

void CGraphicOption::ApplyPreset(int level) {
    quality = level;
    // The level is stored before this test, so 3 (custom) marks the group and leaves its fields
    // alone. The test also keeps the index into the three preset columns in range.
    if (level < 0 || level > 2) return;
    for (const PresetRow& row : kPresets)
        if (const Key<GraphicOpt>* k = Find(Keys(), row.ini)) k->Set(*this, row.level[level]);
}

// Stops at the first listed field that differs. A listed name without a key counts as equal.
bool CGraphicOption::MatchesPreset(const CGraphicOption& other) const {
    for (const char* ini : kPresetMatch)
        if (const Key<GraphicOpt>* k = Find(Keys(), ini); k && !k->Same(*this, other)) return false;
    return true;
}

int CGraphicOption::FindPreset() {
    for (int level = 0; level <= 2; ++level) {
        // A fresh object, so fields that no preset sets hold their construction values.
        // ShowOtherPlayerEffect and ShowSubWeapon are compared against 1 that way, and turning
        // either off makes the group custom.
        CGraphicOption preset;
        preset.ApplyPreset(level);
        // Example: level 2 with ShadowQuality lowered to 1 fails level 0 (wants 0), level 1
        // (OutFocus is 1, wants 0) and level 2 (wants 2), so the result is 3. Only the stored
        // quality changes, never the other fields.
        if (preset.MatchesPreset(*this)) {
            quality = level;
            return level;
        }
    }
    quality = kCustomPreset;
    return kCustomPreset;
}

// The index is the number given in the key table, not the row: display 8 is the quality, which
// stands in the fifth row.
int CGraphicOption::GetDisplayValue(int index) const { return DisplayValue(*this, Keys(), index); }
int CGraphicOption::GetSliderValue(int index) const { return SliderValue(*this, Keys(), index); }
int CGraphicOption::GetStepValue(int index) const { return StepValue(*this, Keys(), index); }
