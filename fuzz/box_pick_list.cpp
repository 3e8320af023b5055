// The box window's pick list as the movie sends it: any text, split at ","
// into decimal indices; every pick is an index of the 15 entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "UI/Dialog/Shop/PackageRandomBoxDialog_cl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto picks = PackageRandomBoxDialog_cl::ParsePicks(text);
    if (picks.size() > PackageRandomBoxDialog_cl::kSelectTextUnits) std::abort();
    for (const std::uint8_t pick : picks)
        if (pick >= PackageRandomBoxDialog_cl::kEntries) std::abort();
    return 0;
}
