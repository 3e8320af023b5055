#pragma once

#include <cstdint>
#include <string>

// Sale dates of the shop tables are texts "YYYY-MM-DD hh:mm:ss". A valid
// text becomes local calendar seconds since 1970 (daylight saving decided by
// the system; in-range fields that overflow the calendar roll over, as the C
// library does). An invalid text is 0; each caller logs it with its own text.
std::int64_t ParseShopDateText(const std::wstring& text);

// The text narrowed to 8-bit characters for a log line (anything past 0xFF
// becomes '?').
std::string NarrowShopDateText(const std::wstring& text);
