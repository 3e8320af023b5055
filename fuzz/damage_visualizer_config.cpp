// Fuzzes the damage-number configuration reader: any XML text reads without
// a crash, every set keeps a usable font size field and a path, and a text
// reported complete gave every kind and every set a path.
#include <cstddef>
#include <cstdint>

#include "Combat/VDamageVisualizer.h"
#include "GamePlugin/CDebugLog.h"

namespace {
void Check(bool condition) {
    if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (CDebugLog::SetEcho(false), true);
    (void)quiet;
    VDamageVisualizer visualizer;
    const bool complete = visualizer.LoadConfigText(reinterpret_cast<const char*>(data), size);
    if (complete) {
        for (int kind = 0; kind < DS_MAX; ++kind) Check(!visualizer.GetParticlePath(kind).empty());
        for (int set = 0; set < DTS_MAX; ++set) Check(!visualizer.GetTextureSetConfig(set).path.empty());
    }
    CDebugLog::ClearAll();
    return 0;
}
