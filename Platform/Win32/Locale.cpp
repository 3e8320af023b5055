/*
 * Serves number-format queries from one settable record; the locale argument plays no part in the
 * result.
 */
#include "Win32/Locale.h"

#include <cwchar>

namespace {
struct LocaleState {
    std::wstring decimal = L".";
    std::wstring thousand = L",";
    std::wstring grouping = L"3;0";
    bool failing = false;
};
LocaleState& TheLocaleState() {
    static LocaleState s;
    return s;
}
constexpr LCID kEnglishUs = 0x0409;
}  // namespace

LCID GetThreadLocale() { return kEnglishUs; }

int GetLocaleInfoW(LCID, LCTYPE type, wchar_t* out, int count) {
    const auto& s = TheLocaleState();
    const std::wstring* value = nullptr;
    switch (type) {
    case LOCALE_SDECIMAL: value = &s.decimal; break;
    case LOCALE_STHOUSAND: value = &s.thousand; break;
    case LOCALE_SGROUPING: value = &s.grouping; break;
    default: break;
    }
    if (!value || s.failing) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Counts the terminator: the default grouping "3;0" needs 4 characters.
    const int needed = static_cast<int>(value->size()) + 1;
    // A short buffer is refused and left untouched, never filled with a cut value. A null buffer
    // or a count of 0 fails too, so this call cannot be used to ask for the needed size.
    if (!out || count < needed) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::wmemcpy(out, value->c_str(), static_cast<size_t>(needed));
    return needed;
}

namespace Win32Locale {
void SetNumberFormat(const std::wstring& decimal, const std::wstring& thousand, const std::wstring& grouping) {
    auto& s = TheLocaleState();
    s.decimal = decimal;
    s.thousand = thousand;
    s.grouping = grouping;
}
void SetFailing(bool failing) { TheLocaleState().failing = failing; }
// Assigning a fresh record restores the initial values above, so they are stated in one place
// only.
void Reset() { TheLocaleState() = LocaleState(); }
}  // namespace Win32Locale
