// A camera-animation file: any bytes as the ".CAM" file, loaded, then played
// forwards and backwards over its whole duration in a few steps.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Camera/MaxCameraAnimation.h"
#include "Camera/MaxCameraAnimationModifier.h"
#include "FuzzRoot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 16384) return 0;
    const std::string path = qmfuzz::FuzzRoot() + "/fuzz.CAM";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    const bool written = std::fwrite(data, 1, size, f) == size;
    std::fclose(f);
    if (!written) return 0;
    MaxCameraAnimationModifier owner(nullptr);
    for (bool reverse : {false, true}) {
        MaxCameraAnimation animation(&owner, MaxCameraAnimationModifier::GetNameKey("fuzz.CAM"), path.c_str());
        if (!animation.Load()) return 0;
        animation.SetStart(0.0f, reverse);
        for (float dt : {0.0f, 0.05f, 0.5f, 2.0f, 30.0f, 1e9f})
            if (!animation.Update(dt)) break;
        animation.SetStart(0.5f, reverse);
        (void)animation.Update(0.1f);
    }
    return 0;
}
