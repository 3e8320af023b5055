// The key group in the option files: [Key Option] holds each action's key
// text ("F", "c+F"), [GamePad Key Option] its pad text ("L2+DPAD_LEFT"), both
// under the action's ini key. Files of older versions get the bindings that
// were added or changed since from the defaults file.
#include <string>

#include "Manager/CKeyOption.h"
#include "Manager/COptionManager.h"
#include "Win32/Profile.h"

namespace {

constexpr const char* kKeySection = "Key Option";
constexpr const char* kPadSection = "GamePad Key Option";
constexpr const char* kKeyFallback = "125";  // names no key
constexpr const char* kProbeKey = "Up Key";
constexpr int kNoIniAction = 45;
constexpr int kPadScreenshotAction = 81;
constexpr int kCurrentVersion = 222;
constexpr DWORD kTextBytes = 260;

std::string DefaultsPath() { return COptionManager::GetDefaultFilePath(COptionManager::kDefaultKeyOptionFile); }

// Whether the defaults file has the probed section: a missing file, section
// or key reads as not found.
bool HasSection(const char* section, const std::string& path) {
    char probe[kTextBytes];
    GetPrivateProfileStringA(section, kProbeKey, kKeyFallback, probe, sizeof(probe), path.c_str());
    return GetLastError() != ERROR_FILE_NOT_FOUND;
}

std::string ReadText(const char* section, const char* key, const char* fallback, const char* file) {
    char text[kTextBytes] = {};
    GetPrivateProfileStringA(section, key, fallback, text, sizeof(text), file);
    return text;
}

// The steps of older file versions, in order: below `bound` the keys of the
// listed actions take fixed values, or one entry is read again from the
// defaults file.
struct KeyValue {
    int action, key;
};
struct MigrationStep {
    int bound;
    KeyValue keys[5];
    int keyCount;
    const char* reloadKey;  // null: fixed values
    int reloadAction;
};
constexpr MigrationStep kKeySteps[] = {
    {84, {{8, 100}, {9, 102}, {10, 101}, {36, 103}, {37, 104}}, 5, nullptr, 0},
    {155, {{50, 203}, {51, 198}, {52, 127}, {53, 216}, {59, 199}}, 5, nullptr, 0},
    {166, {{33, 241}}, 1, nullptr, 0},
    {168, {}, 0, "MyRoom Key", 52},
    {169, {}, 0, "SpecialAttack Key", 9},
    {181, {}, 0, "SupporterRelease Key", 33},
    {183, {{29, 131}}, 1, nullptr, 0},
    {215, {}, 0, "AkashicRecordBook Key", 61},
    {219, {}, 0, "Ranking Key", 62},
    {221, {}, 0, "MazeRetry Key", 34},
    {222, {}, 0, "ToggleVoiceRing Key", 35},
};

}  // namespace

void CKeyOption::LoadDefaults() {
    const std::string path = DefaultsPath();
    if (!HasSection(kKeySection, path)) {
        Reset();
        return;
    }
    Load(-1, path.c_str());
}

void CKeyOption::ReloadDefaultKey(const char* iniKey, const char* fallback, int action) {
    if (!iniKey || !InRange(action)) return;
    const std::string path = DefaultsPath();
    if (!HasSection(kKeySection, path)) return;
    const std::string text = ReadText(kKeySection, iniKey, fallback, path.c_str());
    m_key[action] = COptionManager::ParseKeyText(text.c_str());
    m_modifier[action] = COptionManager::ParseModifierText(text.c_str());
}

void CKeyOption::ReloadDefaultPadKey(const char* iniKey, const char* fallback, int action) {
    if (!iniKey || !InRange(action)) return;
    const std::string path = DefaultsPath();
    if (!HasSection(kPadSection, path)) return;
    const std::string text = ReadText(kPadSection, iniKey, fallback, path.c_str());
    COptionManager::ParsePadText(m_pad[static_cast<std::size_t>(action)], text.c_str());
}

bool CKeyOption::Load(int version, const char* file) {
    if (!file) return false;
    for (int i = 0; i < kActionCount; ++i) {
        const char* iniKey = Defaults()[static_cast<std::size_t>(i)].iniKey;
        if (i == kNoIniAction || !iniKey) continue;
        const std::string text = ReadText(kKeySection, iniKey, kKeyFallback, file);
        m_key[i] = COptionManager::ParseKeyText(text.c_str());
        m_modifier[i] = COptionManager::ParseModifierText(text.c_str());
    }
    if (version != -1 && version < kCurrentVersion) {
        for (const MigrationStep& step : kKeySteps) {
            if (version >= step.bound) continue;
            for (int k = 0; k < step.keyCount; ++k) m_key[step.keys[k].action] = step.keys[k].key;
            if (step.reloadKey) ReloadDefaultKey(step.reloadKey, kKeyFallback, step.reloadAction);
        }
    }
    for (int i = 0; i < kActionCount; ++i) {
        const char* iniKey = Defaults()[static_cast<std::size_t>(i)].iniKey;
        if (i == kNoIniAction || !iniKey) continue;
        const std::string text = ReadText(kPadSection, iniKey, "", file);
        COptionManager::ParsePadText(m_pad[static_cast<std::size_t>(i)], text.c_str());
    }
    if (version < 169) ReloadDefaultPadKey("SpecialAttack Key", "", SpecialAttack);
    if (version < 181) ReloadDefaultPadKey("SupporterRelease Key", "", SupporterRelease);
    return false;
}

void CKeyOption::Save() {
    const std::string path = COptionManager::GetCurrentUserOptionPath();
    const char* file = path.c_str();
    for (int i = 0; i < kActionCount; ++i) {
        const char* iniKey = Defaults()[static_cast<std::size_t>(i)].iniKey;
        if (i == kNoIniAction || !iniKey) continue;
        if (i != kPadScreenshotAction) {
            char text[kTextBytes];
            COptionManager::FormatKeyText(m_key[i], m_modifier[i], text, sizeof(text));
            WritePrivateProfileStringA(kKeySection, iniKey, text, file);
        }
        std::wstring pad;
        COptionManager::FormatPadText(m_pad[static_cast<std::size_t>(i)], pad, COptionManager::kPadFileNaming);
        // The file naming is plain ASCII.
        const std::string narrow(pad.begin(), pad.end());
        WritePrivateProfileStringA(kPadSection, iniKey, narrow.c_str(), file);
    }
}
