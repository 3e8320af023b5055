// The animation catalogue reader: the input is a class's catalogue file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Engine/VAnimationEntity.h"

// Parses the bytes as a catalogue, then traps if the set breaks a bound: too many jump curve
// points, a time that runs backwards (equal times pass), or, for keys 0 to 63, too many events or
// an empty name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) return 0;
    VAnimationSet set;
    set.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto& curve = set.GetJumpLine();
    if (curve.size() > VAnimationSet::MAX_CURVE_POINTS) __builtin_trap();
    for (std::size_t i = 1; i < curve.size(); ++i)
        if (curve[i].time < curve[i - 1].time) __builtin_trap();
    for (int key = 0; key < 64; ++key) {
        const VAnimationInfo* info = set.GetInfo(key);
        if (info && (info->events.size() > VAnimationSet::MAX_EVENTS || info->name.empty())) __builtin_trap();
    }
    return 0;
}
