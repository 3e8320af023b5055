// The event windows' table date texts: any input, read as a wide text, turns
// into a time that shows as a date of the years 2000 to 2040 (local time).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "UI/Dialog/Events/RouletteEventDialog_cl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool zoned = [] {
        setenv("TZ", "UTC", 1);
        tzset();
        return true;
    }();
    (void)zoned;
    std::wstring text;
    for (std::size_t i = 0; i < size && text.size() < 256; ++i) text.push_back(static_cast<wchar_t>(data[i]));
    const std::int64_t seconds = RouletteEventDialog_cl::ParseDateText(text);
    const std::wstring shown = RouletteEventDialog_cl::LocalDate(seconds, false);
    if (shown.size() < 10) __builtin_trap();
    const int year = std::stoi(shown.substr(0, 4));
    if (year < 2000 || year > 2040) __builtin_trap();
    return 0;
}
