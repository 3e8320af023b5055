// Names of the pad controls and the text form of pad bindings.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "Engine/TextConvert.h"
#include "Engine/VInputManager.h"
#include "Manager/COptionManager.h"

namespace {

// Translates pad controls and whole pad bindings to text and back. The file naming is fixed, while
// the display naming depends on the pad in use; parsing knows the file names, so only text in that
// naming is meant to be read back. A binding of kind 0 is a stick axis with a direction, kind 1 a
// button, and kind -1 none. Stick axes bypass the name tables in both directions, since their
// names are built from the stick and the sign of the direction.
struct ControlName {
    int control;
    const char* name;
};
// Exact names (compared without case) of the file naming.
constexpr ControlName kFileNames[] = {
    {80, "DPAD_UP"}, {81, "DPAD_DOWN"}, {82, "DPAD_LEFT"}, {83, "DPAD_RIGHT"}, {90, "START"}, {91, "SELECT"},
    {92, "A"},       {93, "B"},         {94, "X"},         {95, "Y"},          {96, "L2"},    {97, "R2"},
    {98, "L1"},      {99, "R1"},        {86, "LS"},        {89, "RS"},
};
// Display names of the controls 80 to 99 on an Xbox-like pad and on others
// (null: the stick axes, named with their direction).
constexpr const wchar_t* kXboxDisplay[20] = {L"D_UP", L"D_DOWN", L"D_LEFT", L"D_RIGHT", nullptr, nullptr, L"LS",
                                             nullptr, nullptr, L"RS", L"START", L"SELECT", L"A", L"B", L"X", L"Y",
                                             L"LB", L"RB", L"LT", L"RT"};
// Indexed by control - 80, so both display tables need 20 entries in the same order. Control 92 is
// entry 12: "A" on an Xbox-like pad, "X" here.
constexpr const wchar_t* kOtherDisplay[20] = {L"D_UP", L"D_DOWN", L"D_LEFT", L"D_RIGHT", nullptr, nullptr, L"LS",
                                              nullptr, nullptr, L"RS", L"START", L"SELECT", L"X", L"\u25CB",
                                              L"\u25A1", L"\u25B3", L"L1", L"R1", L"L2", L"R2"};

// Asks for the name of pad 0 at each call, so the display names follow the pad that is reported at
// that moment.
bool IsXboxLikePad() {
    std::string name = VInputManagerPC::GetPad(0).GetName();
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char may hold.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.find("xbox") != std::string::npos || name.find("edge") != std::string::npos;
}

// Widens byte by byte, which is right only for ASCII such as the names in kFileNames.
std::wstring Widen(const char* text) { return std::wstring(text, text + std::strlen(text)); }

bool SameNoCase(const std::string& a, const char* b) {
    const std::size_t n = std::strlen(b);
    // Equal lengths are required, so a name must match as a whole, and the loop cannot run past
    // either text.
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

std::wstring COptionManager::GetPadControlName(int control, int direction, int naming) {
    std::wstring out;
    // 84 and 87 are the horizontal axes, 85 and 88 the vertical ones; a negative direction means
    // left or up. Control 84 with -1 gives "LS_LEFT" in either naming. Direction 0 adds no suffix.
    if (control == 84 || control == 87) {
        out = control == 84 ? L"LS" : L"RS";
        if (direction < 0) out += L"_LEFT";
        if (direction > 0) out += L"_RIGHT";
        return out;
    }
    if (control == 85 || control == 88) {
        out = control == 85 ? L"LS" : L"RS";
        if (direction < 0) out += L"_UP";
        if (direction > 0) out += L"_DOWN";
        return out;
    }
    // Keeps the index below within 0 to 19; a control of -1 ends here with an empty name.
    if (control < 80 || control > 99) return out;
    if (naming == kPadFileNaming) {
        for (const ControlName& row : kFileNames)
            if (row.control == control) return Widen(row.name);
        return out;
    }
    const wchar_t* name = (IsXboxLikePad() ? kXboxDisplay : kOtherDisplay)[control - 80];
    return name ? std::wstring(name) : out;
}

// Returns false for an unbound action and leaves `out` untouched, so callers pass in an empty
// text. In file naming, modifier 98 with button 92 gives "L1+A".
bool COptionManager::FormatPadText(const CKeyOption::PadBinding& binding, std::wstring& out, int naming) {
    if (binding.kind == -1) return false;
    const std::wstring button = GetPadControlName(binding.button, binding.direction, naming);
    out = binding.modifierButton == -1 ? button : GetPadControlName(binding.modifierButton, 0, naming) + L"+" + button;
    return true;
}

int COptionManager::FindPadControlCode(const char* name, int& direction) {
    direction = 0;
    if (!name || !*name) return -1;
    const std::string text(name);
    // The exact names have to be tried before the suffixes: "DPAD_UP" contains "_UP" and would
    // otherwise be read as a stick axis.
    for (const ControlName& row : kFileNames)
        if (SameNoCase(text, row.name)) return row.control;
    const bool left = text.find("LS") != std::string::npos;
    const struct {
        const char* suffix;
        int leftStick, rightStick, direction;
    } axes[] = {{"_UP", 85, 88, -1}, {"_DOWN", 85, 88, 1}, {"_LEFT", 84, 87, -1}, {"_RIGHT", 84, 87, 1}};
    for (const auto& axis : axes) {
        if (text.find(axis.suffix) == std::string::npos) continue;
        direction = axis.direction;
        // A text without "LS" counts as the right stick: "LS_LEFT" gives 84 and "RS_LEFT" gives
        // 87, both with direction -1.
        return left ? axis.leftStick : axis.rightStick;
    }
    return -1;
}

void COptionManager::ParsePadText(CKeyOption::PadBinding& binding, const char* text) {
    if (!text) return;
    const std::string cut(text, std::min(std::strlen(text), kMaxPadText));
    if (cut.find('+') != std::string::npos) {
        std::vector<std::string> tokens;
        std::size_t start = 0;
        while (start <= cut.size()) {
            // find returns npos when no '+' is left, and as the largest value it is brought down
            // to the size by min.
            const std::size_t plus = std::min(cut.find('+', start), cut.size());
            if (plus > start) tokens.push_back(cut.substr(start, plus - start));
            start = plus + 1;
        }
        // A text with a '+' but fewer than two parts leaves the binding as the caller had it, as a
        // null text does.
        if (tokens.size() < 2) return;
        int ignored = 0, direction = 0;
        // A binding has a single direction, which belongs to the button, so the one found for the
        // modifier is discarded.
        binding.modifierButton = FindPadControlCode(tokens[0].c_str(), ignored);
        binding.button = FindPadControlCode(tokens[1].c_str(), direction);
        binding.direction = direction;
        binding.kind = direction == 0 ? 1 : 0;
        return;
    }
    int direction = 0;
    binding.modifierButton = -1;
    binding.button = FindPadControlCode(cut.c_str(), direction);
    binding.direction = direction;
    // The direction decides the kind: "LS_LEFT" gives kind 0, button 84 and direction -1, while
    // "A" gives kind 1, button 92 and direction 0.
    binding.kind = direction == 0 ? 1 : 0;
}

void COptionManager::GetScreenshotPadText(std::wstring& out) const {
    constexpr int kScreenShotPadAction = 81;
    constexpr std::size_t kScreenShotPadUnits = 254;
    std::wstring text;
    // The result can be ignored because `text` starts empty: with no binding for action 81, `out`
    // ends up empty too.
    FormatPadText(m_Key.GetPadBinding(kScreenShotPadAction), text, kPadDisplayNaming);
    TextConvert::CutToUtf16Units(text, kScreenShotPadUnits);
    out = text;
}
