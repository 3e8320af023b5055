#pragma once
// The thread locale's number format as the locale functions report it. The
// values come from a settable record (by default those of the English (US)
// locale), so that what the client shows does not depend on the machine.
#include <string>

#include "Win32/WinTypes.h"

using LCID = DWORD;
using LCTYPE = DWORD;
constexpr LCTYPE LOCALE_SDECIMAL = 0x0E;
constexpr LCTYPE LOCALE_STHOUSAND = 0x0F;
constexpr LCTYPE LOCALE_SGROUPING = 0x10;

LCID GetThreadLocale();
// Copies the value with its terminator into `out` (`count` characters) and
// returns the characters written including the terminator; 0 on failure (an
// unknown type, a buffer too small, or a failure set for tests).
int GetLocaleInfoW(LCID locale, LCTYPE type, wchar_t* out, int count);

namespace Win32Locale {
void SetNumberFormat(const std::wstring& decimal, const std::wstring& thousand, const std::wstring& grouping);
// While set, GetLocaleInfoW fails.
void SetFailing(bool failing);
// The English (US) values, not failing.
void Reset();
}  // namespace Win32Locale
