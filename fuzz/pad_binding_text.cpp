// A pad binding's text as the option files hold it ("L2+DPAD_LEFT"): any
// bytes are read into a binding, whose controls are then none or 80 to 99;
// the binding formats back without fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Manager/COptionManager.h"

namespace {
bool IsControlOrNone(int control) { return control == -1 || (control >= 80 && control <= 99); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);  // stops at an embedded NUL as the reader does
    CKeyOption::PadBinding binding{0, 85, 85, 1};
    COptionManager::ParsePadText(binding, text.c_str());
    if (!IsControlOrNone(binding.button) || !IsControlOrNone(binding.modifierButton)) __builtin_trap();
    if (binding.direction < -1 || binding.direction > 1) __builtin_trap();
    std::wstring out;
    for (int naming : {COptionManager::kPadDisplayNaming, COptionManager::kPadFileNaming})
        COptionManager::FormatPadText(binding, out, naming);
    return 0;
}
