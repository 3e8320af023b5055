// A cut file: any bytes as the cut's description, parsed, then played over
// its whole duration in a few steps, taking its due messages each step.
#include <cstddef>
#include <cstdint>

#include "GamePlugin/CutScene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > CutScene::kMaxFileBytes) return 0;
    CutScene cut;
    if (!cut.ParseText(reinterpret_cast<const char*>(data), size)) return 0;
    cut.OnEvent(CutScene::kEventPlay, nullptr);
    cut.SetCurrentPlayEvent(CutScene::eCutPlayEvent_Playing);
    std::size_t handed = 0;
    for (float dt : {0.0f, 0.05f, 0.5f, 2.0f, 30.0f, 1e9f}) {
        const bool playing = cut.OnUpdate(dt);
        handed += cut.TakeDueMessages().size();
        if (!playing) break;
    }
    if (handed > cut.GetMessages().size()) __builtin_trap();
    return 0;
}
