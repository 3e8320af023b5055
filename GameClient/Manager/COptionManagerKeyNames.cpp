// Key and modifier names, the action names of the server key string, and
// the text form of a keyboard binding ("F", "c+F") as the option files hold
// it.
#include <cstdio>
#include <cstring>
#include <string>

#include "Engine/TextConvert.h"
#include "Manager/COptionManager.h"

namespace {

// Translates between input codes, their names and the text of a keyboard binding, and keeps the
// lookup between action indexes and the names used in the server key string. The two constant
// tables serve both directions: parsing splits a text at '+' and looks the parts up by name,
// formatting looks codes up and joins the names again. The action names live in two member maps,
// which BuildInputNameTables has to fill before GetActionName and FindActionIndex can answer from
// them. A failed code lookup gives kNoKey, a failed key or modifier name lookup gives null, and an
// unknown action name gives -1.
struct KeyName {
    int code;
    const wchar_t* name;
};

// Every key with a name, by input code; 127 is the empty name (none).
constexpr KeyName kKeyNames[] = {
    {100, L"Left Click"}, {101, L"Middle Click"}, {102, L"Right Click"}, {103, L"Wheel Up"},
    {104, L"Wheel Down"}, {106, L"Extra1 Click"}, {107, L"Extra2 Click"}, {127, L""},
    {129, L"Left Shift"}, {130, L"Right Shift"}, {133, L"Left Alt"}, {134, L"Right Alt"},
    {135, L"Back Space"}, {136, L"Tab"}, {137, L"Left Window"}, {138, L"Right Window"},
    {139, L"Window Menu"}, {140, L"Enter"}, {141, L"Left Command"}, {142, L"Right Command"},
    {143, L"Special Mac"}, {144, L"Left Meta"}, {145, L"Right Meta"},
    {148, L"Insert"}, {149, L"Delete"}, {150, L"Home"}, {151, L"End"}, {152, L"Page Up"},
    {153, L"Page Down"}, {154, L"Esc"}, {155, L"Up"}, {156, L"Down"}, {157, L"Left"},
    {158, L"Right"}, {159, L"Space"}, {160, L","}, {161, L"."}, {163, L"`"},
    {175, L"0"}, {176, L"1"}, {177, L"2"}, {178, L"3"}, {179, L"4"},
    {180, L"5"}, {181, L"6"}, {182, L"7"}, {183, L"8"}, {184, L"9"},
    {185, L"Caps Lock"}, {186, L"Scroll Lock"}, {187, L"Number Lock"}, {188, L"Print Screen"},
    {189, L"Pause break"},
    {192, L"A"}, {193, L"B"}, {194, L"C"}, {195, L"D"}, {196, L"E"}, {197, L"F"}, {198, L"G"},
    {199, L"H"}, {200, L"I"}, {201, L"J"}, {202, L"K"}, {203, L"L"}, {204, L"M"}, {205, L"N"},
    {206, L"O"}, {207, L"P"}, {208, L"Q"}, {209, L"R"}, {210, L"S"}, {211, L"T"}, {212, L"U"},
    {213, L"V"}, {214, L"W"}, {215, L"X"}, {216, L"Y"}, {217, L"Z"},
    {218, L"KeyPad /"}, {219, L"KeyPad *"}, {222, L"KeyPad Enter"}, {223, L"KeyPad ."},
    {224, L"KeyPad 0"}, {225, L"KeyPad 1"}, {226, L"KeyPad 2"}, {227, L"KeyPad 3"}, {228, L"KeyPad 4"},
    {229, L"KeyPad 5"}, {230, L"KeyPad 6"}, {231, L"KeyPad 7"}, {232, L"KeyPad 8"}, {233, L"KeyPad 9"},
    {237, L"F1"}, {238, L"F2"}, {239, L"F3"}, {240, L"F4"}, {241, L"F5"}, {242, L"F6"},
    {243, L"F7"}, {244, L"F8"}, {245, L"F9"}, {246, L"F10"}, {247, L"F11"}, {248, L"F12"},
    {257, L"="}, {258, L"["}, {259, L"]"}, {260, L";"}, {261, L"'"}, {262, L"\\"}, {263, L"/"},
};

// Code 131 stands here but not in kKeyNames, so FindKeyName gives null for it and OnCaptureKey
// ignores it as a key of its own; it can only accompany another key.
constexpr KeyName kModifierNames[] = {
    {127, L""},
    {131, L"c"},
};

// Keyboard texts are read up to this many characters.
constexpr std::size_t kMaxKeyText = 511;

// Folds A to Z only and leaves other characters as they are, so the result does not depend on the
// locale.
std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return text;
}

// Both sides are lowered, so "esc" finds 154. The empty name matches the 127 row, while an unknown
// name falls through to kNoKey.
template <std::size_t N>
int FindCode(const KeyName (&table)[N], const std::wstring& name) {
    const std::wstring wanted = Lower(name);
    for (const KeyName& k : table)
        if (Lower(k.name) == wanted) return k.code;
    return COptionManager::kNoKey;
}

// Null means that the code has no row; 127 gives an empty text instead, and callers have to tell
// the two apart. The pointer refers to a literal of the table and needs no release.
template <std::size_t N>
const wchar_t* FindName(const KeyName (&table)[N], int code) {
    for (const KeyName& k : table)
        if (k.code == code) return k.name;
    return nullptr;
}

// The "+"-separated tokens of a text, empty ones skipped: the first two.
int SplitTokens(const char* text, std::wstring (&tokens)[2]) {
    std::wstring wide = TextConvert::Utf8ToWide(text);
    // The cut comes after the conversion, so the limit counts wide characters and not UTF-8 bytes.
    if (wide.size() > kMaxKeyText) wide.resize(kMaxKeyText);
    int count = 0;
    std::size_t start = 0;
    // For "c+F" the first pass takes "c" and moves start to 2, the second takes "F" and moves it
    // to 4, past the size of 3, which ends the loop. In "c++F" the empty part between the signs is
    // skipped and the same two tokens result.
    while (start <= wide.size() && count < 2) {
        std::size_t end = wide.find(L'+', start);
        if (end == std::wstring::npos) end = wide.size();
        if (end > start) tokens[count++] = wide.substr(start, end - start);
        start = end + 1;
    }
    return count;
}

}  // namespace

int COptionManager::FindKeyCode(const std::wstring& name) { return FindCode(kKeyNames, name); }
int COptionManager::FindModifierCode(const std::wstring& name) { return FindCode(kModifierNames, name); }
const wchar_t* COptionManager::FindKeyName(int keyCode) { return FindName(kKeyNames, keyCode); }
const wchar_t* COptionManager::FindModifierName(int modifierCode) { return FindName(kModifierNames, modifierCode); }

// A single token is the key; with two the key is the second. "F" and "c+F" both give 197, and "c"
// alone is the key C, 194, not the modifier.
int COptionManager::ParseKeyText(const char* text) {
    if (!text) return kNoKey;
    std::wstring tokens[2];
    const int count = SplitTokens(text, tokens);
    if (count == 0) return kNoKey;
    return FindKeyCode(tokens[count == 1 ? 0 : 1]);
}

// Needs two tokens before it looks for a modifier: "c+F" gives 131, while "F" gives kNoKey.
int COptionManager::ParseModifierText(const char* text) {
    if (!text) return kNoKey;
    std::wstring tokens[2];
    return SplitTokens(text, tokens) >= 2 ? FindModifierCode(tokens[0]) : kNoKey;
}

// Codes 197 and 131 give "c+F". A modifier without a row in kModifierNames is dropped and the key
// stands alone; a key that is unknown or has the empty name makes the whole text empty, whatever
// the modifier.
std::wstring COptionManager::FormatKeyTextW(int keyCode, int modifierCode) {
    const wchar_t* modifier = modifierCode != kNoKey ? FindModifierName(modifierCode) : nullptr;
    const wchar_t* key = FindKeyName(keyCode);
    if (!key || !*key) return std::wstring();
    return modifier && *modifier ? std::wstring(modifier) + L"+" + key : std::wstring(key);
}

void COptionManager::FormatKeyText(int keyCode, int modifierCode, char* out, std::size_t outSize) {
    if (!out || outSize == 0) return;
    // Terminated first, so a binding without a text leaves an empty string in the buffer and not
    // its old content.
    out[0] = '\0';
    const std::wstring text = FormatKeyTextW(keyCode, modifierCode);
    if (text.empty()) return;
    // snprintf cuts at outSize - 1 bytes and still terminates. The names in both tables are plain
    // ASCII, so a cut cannot split a character.
    std::snprintf(out, outSize, "%s", TextConvert::WideToUtf8(text).c_str());
}

// ---- Action names

namespace {

// The action's name in the server key string: its ini key without the
// trailing " Key"; actions 45 and 81 have none, PartySearch is written
// without the ini key's blank.
std::string ServerKeyActionName(int action) {
    constexpr int kPartySearchAction = 54;
    constexpr int kScreenShotPadAction = 81;
    if (action == kPartySearchAction) return "PartySearch";
    if (action == kScreenShotPadAction) return std::string();
    // The index is not checked here: the action must lie in 0 to kActionCount - 1, as the loop in
    // BuildInputNameTables ensures.
    const char* iniKey = CKeyOption::Defaults()[static_cast<std::size_t>(action)].iniKey;
    if (!iniKey) return std::string();
    std::string name = iniKey;
    constexpr const char* kSuffix = " Key";
    const std::size_t suffix = std::strlen(kSuffix);
    // An ini key "Up Key" becomes "Up". The size must exceed the suffix, which keeps the
    // subtraction from wrapping and never leaves an empty name.
    if (name.size() > suffix && name.compare(name.size() - suffix, suffix, kSuffix) == 0)
        name.resize(name.size() - suffix);
    return name;
}

}  // namespace

void COptionManager::BuildInputNameTables() {
    for (int action = 0; action < CKeyOption::kActionCount; ++action)
        RegisterActionName(ServerKeyActionName(action).c_str(), action);
    // The modifier and the key names are the constant tables above, in
    // the same order; FindKeyCode and its neighbours read them directly.
}

void COptionManager::RegisterActionName(const char* name, int action) {
    // Actions without a server name arrive here with an empty text and enter neither map, which is
    // how they stay out of the server key string.
    if (!name || !*name || action == -1) return;
    m_ActionNames.emplace(action, name);
    m_ActionIndexes.emplace(name, action);
}

// The pointer belongs to the string held in the map, so it is good only as long as that entry
// stays. Null tells BuildServerKeyString to leave the action out.
const char* COptionManager::GetActionName(int action) const {
    const auto found = m_ActionNames.find(action);
    return found == m_ActionNames.end() ? nullptr : found->second.c_str();
}

int COptionManager::FindActionIndex(const char* name) const {
    if (!name || !*name) return -1;
    const auto found = m_ActionIndexes.find(name);
    return found == m_ActionIndexes.end() ? -1 : found->second;
}
